#pragma once
// The input controls' and pop-up menus' entries in the engine's type table.
namespace zv {

// Called by RegisterControlTypes.
void RegisterInputTypes();

}  // namespace zv
