#pragma once
// The search window's description (struct_searching.txt) as a course writes it:
// the query field and its button, the four scope buttons with "all topics"
// chosen, the progress bar and the result tree, under the names the window
// looks for.
namespace zv::test {

extern const char* const kSearchWindowDescription;

}  // namespace zv::test
