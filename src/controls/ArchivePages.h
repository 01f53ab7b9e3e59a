#pragma once
// Points the HTML view's file hook at the resource archive and the course's
// path rules, so pages, pictures and style sheets may lie in interface.dat or
// beside the program like every course file.
namespace zv {

// Idempotent; the program calls it at start, and so does registering the control types.
void useArchiveForPages();

}  // namespace zv
