#pragma once
// The one mapping between the Windows paths the course speaks and the Linux
// file system, in the manner of Wine: drive Z: is the root of the file system,
// backslashes become slashes at the boundary, and a component missing in its
// exact letter case matches an existing entry equal in any case.
#include <QByteArray>
#include <QString>
#include <optional>

namespace zv::fs {

// "Z:\opt\course\a.htm" -> "/opt/course/a.htm"; a relative path is taken from the
// current directory. Components are matched in any case where the exact one is
// missing; the tail that does not exist is kept as written. Empty for other drives.
QString toHost(const QString& winPath);
// "/opt/course/" -> "Z:\opt\course\".
QString toWindows(const QString& hostPath);

bool fileExists(const QString& winPath);
bool dirExists(const QString& winPath);
std::optional<QByteArray> readFile(const QString& winPath);

}  // namespace zv::fs
