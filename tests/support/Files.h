#pragma once
// Files written and read by tests, by host path ("/tmp/x/info/a.htm").
#include <QByteArray>
#include <QString>

namespace zv::test {

// Makes the missing folders on the way; fails the running test when the file
// cannot be written.
void writeFile(const QString& path, const QByteArray& bytes);
// Empty when the file cannot be read.
QByteArray readFile(const QString& path);

}  // namespace zv::test
