#pragma once
// How the view reaches course files. The platform layer stands below the
// archive, so the layer that holds the archive installs its rules at start
// (useArchiveForPages); until then loose files are read through the file-system
// mapping and relative names are taken from the current folder.
#include <QByteArray>
#include <QString>
#include <functional>

namespace zv::html {

struct PageFiles {
    // The course folder: a Windows path with a trailing backslash.
    std::function<QString()> courseFolder;
    // A name as the course writes it -> an absolute Windows path.
    std::function<QString(const QString& name)> absolute;
    // A name relative to `baseFolder` (the course folder when empty); "..\" climbs.
    std::function<QString(const QString& name, const QString& baseFolder)> resolve;
    // Whether the name is a course file, in the archive or on disk.
    std::function<bool(const QString& name)> exists;
    // Its bytes; empty when it is found nowhere.
    std::function<QByteArray(const QString& name)> read;
};

// Members left empty keep the loose-file rule.
void setPageFiles(PageFiles files);
const PageFiles& pageFiles();

}  // namespace zv::html
