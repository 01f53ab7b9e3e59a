#pragma once
// The trees' entries in the engine's type table, and the speed-button keys that
// make a button a tree's "next" or "previous" button.
namespace zv {

// Called by RegisterControlTypes, after the speed buttons are registered.
void RegisterTreeTypes();

}  // namespace zv
