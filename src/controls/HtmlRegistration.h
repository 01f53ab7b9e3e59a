#pragma once
// The HTML view's entry in the engine's type table.
namespace zv {

// Called by RegisterControlTypes.
void RegisterHtmlType();

}  // namespace zv
