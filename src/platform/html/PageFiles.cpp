/*
 * Holds one process-wide set of file-access rules for the view. Until something else is installed,
 * these rules read loose files from disk and take relative names from the current folder.
 * setPageFiles replaces the whole set, filling every member left empty with its loose-file
 * counterpart, so no member of the set in force is ever empty. pageFiles hands out that set.
 */
#include "platform/html/PageFiles.h"

#include "platform/core/FileSystem.h"

#include <QDir>

namespace zv::html {
namespace {

// A colon as the second character counts as a drive, so "C:x" is taken as absolute; a name of one
// character never is.
bool hasDrive(const QString& name) { return name.size() >= 2 && name[1] == u':'; }

QString withBackslash(const QString& folder) {
    return folder.isEmpty() || folder.endsWith(u'\\') ? folder : folder + u'\\';
}

QString currentFolder() { return withBackslash(fs::toWindows(QDir::currentPath())); }

// An empty name stays empty instead of becoming the bare current folder; with current folder
// "C:\course\" the name "page.htm" gives "C:\course\page.htm".
QString looseAbsolute(const QString& name) {
    return name.isEmpty() || hasDrive(name) ? name : currentFolder() + name;
}

PageFiles looseFiles() {
    PageFiles files;
    files.courseFolder = currentFolder;
    files.absolute = looseAbsolute;
    files.resolve = [](const QString& name, const QString& base) {
        if (name.isEmpty() || hasDrive(name)) return name;
        return (base.isEmpty() ? currentFolder() : withBackslash(base)) + name;
    };
    files.exists = [](const QString& name) { return !name.isEmpty() && fs::fileExists(looseAbsolute(name)); };
    files.read = [](const QString& name) { return fs::readFile(looseAbsolute(name)).value_or(QByteArray()); };
    return files;
}

// A function-local static, so the loose rules are built on first use.
PageFiles& current() {
    static PageFiles files = looseFiles();
    return files;
}

}  // namespace

void setPageFiles(PageFiles files) {
    // Built fresh so each empty member of the new set falls back to a loose rule.
    const PageFiles loose = looseFiles();
    current() = {
        files.courseFolder ? std::move(files.courseFolder) : loose.courseFolder,
        files.absolute ? std::move(files.absolute) : loose.absolute,
        files.resolve ? std::move(files.resolve) : loose.resolve,
        files.exists ? std::move(files.exists) : loose.exists,
        files.read ? std::move(files.read) : loose.read,
    };
}

const PageFiles& pageFiles() { return current(); }

}  // namespace zv::html
