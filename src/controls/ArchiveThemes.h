#pragma once
// Points the theme engine's file reader at the resource archive, so theme files
// may lie in interface.dat or beside the program like every course file.
namespace zv {

// Idempotent; every skinned window calls it.
void useArchiveForThemes();

}  // namespace zv
