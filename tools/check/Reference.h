#pragma once
// The reference of every object type (its keys, what each takes, its default)
// and every command (its arguments and who runs it), as Markdown, generated
// from the tables the program runs on. docs/reference.md is this output.
#include <QString>

namespace zv::check {

QString ReferenceMarkdown();

}  // namespace zv::check
