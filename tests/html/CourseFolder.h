#pragma once
// A course folder made in a test: loose files, an optional archive beside them,
// the program folder pointing at it, and message boxes captured.
#include "support/MessageLog.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <utility>
#include <vector>

namespace zv::test {

class CourseFolder {
public:
    CourseFolder();
    ~CourseFolder();

    // `relative` uses "/"; text is written in Windows-1251.
    void writeFile(const QString& relative, const QByteArray& bytes);
    void writePage(const QString& relative, const QString& html);
    // Builds interface.dat of these members (names as the course writes them) and opens it.
    void writeArchive(const std::vector<std::pair<QString, QByteArray>>& members);

    QString hostPath(const QString& relative = {}) const;
    // The Windows path of a course file: "Z:\tmp\...\relative".
    QString windowsPath(const QString& relative = {}) const;
    // Message boxes shown since the folder was made (or since the last call).
    QStringList takeMessages();

private:
    QTemporaryDir dir_;
    MessageLog log_;
};

// A PNG of the given size and colour.
QByteArray pngPicture(int width, int height, const char* colour = "#3070c0");

}  // namespace zv::test
