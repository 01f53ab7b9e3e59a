#pragma once
// Handing a file or an address to the desktop: the program opens documents and
// addresses with the desktop's own opener and starts programs directly, never
// through a command line, so nothing in a course can change what is run.
#include <QString>
#include <functional>

namespace zv {

// verb "open" or "edit". With parameters the file is a program started with
// them as one argument; without, the file (a Windows path, resolved against the
// program folder when relative) or address goes to the desktop's opener.
void ShellOpen(const QString& file, const QString& parameters, const QString& verb);

// Tests and headless runs replace what ShellOpen does; returns the previous handler.
using ShellHandler = std::function<void(const QString& file, const QString& parameters, const QString& verb)>;
ShellHandler setShellHandler(ShellHandler handler);

}  // namespace zv
