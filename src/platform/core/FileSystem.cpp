/*
 * Maps the course's Windows-style paths onto host paths and back, and answers existence and read
 * queries through that mapping. toHost walks a path one component at a time and asks matchEntry
 * about each one inside the directory built so far, so case folding happens per directory against
 * what really exists. fileExists, dirExists and readFile all go through toHost and treat its empty
 * result as absent. toWindows goes the other way by making the path absolute, turning slashes into
 * backslashes and putting "Z:" in front.
 */
#include "platform/core/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zv::fs {
namespace {

// Any character followed by a colon counts as a drive path here; toHost then refuses every letter
// but Z.
bool isDriveLetterPath(const QString& p) { return p.size() >= 2 && p[1] == u':'; }

// Finds the entry of `dir` named `name` in any case; the exact name when none matches.
QString matchEntry(const QString& dir, const QString& name) {
    // The exact name is tried first, so an existing entry costs one lookup. Once one component is
    // missing, the later directories do not exist, entryList comes back empty and each later name
    // is kept as written.
    if (name == u"." || name == u".." || QFileInfo::exists(dir + u'/' + name)) return name;
    const QString lowered = name.toLower();
    const QStringList entries =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // When several entries differ only in case, the first one in entryList order wins.
    for (const QString& entry : entries)
        if (entry.toLower() == lowered) return entry;
    return name;
}

}  // namespace

QString toHost(const QString& winPath) {
    if (winPath.isEmpty()) return {};
    QString rest;
    QString host;
    // "Z:\opt\a.htm" leaves rest "\opt\a.htm" under host "/"; a path without a drive is resolved
    // from the current directory.
    if (isDriveLetterPath(winPath)) {
        if (winPath[0].toUpper() != u'Z') return {};
        rest = winPath.mid(2);
        host = QStringLiteral("/");
    } else {
        rest = winPath;
        host = QDir::currentPath();
    }
    // The trailing separator is remembered here because splitting with SkipEmptyParts drops it.
    const bool trailing = rest.endsWith(u'\\') || rest.endsWith(u'/');
    const QStringList parts = QString(rest).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        // This avoids a double slash when host is still the root "/".
        const QString base = host.endsWith(u'/') ? host : host + u'/';
        host = base + matchEntry(host, part);
    }
    if (trailing && !host.endsWith(u'/')) host += u'/';
    return host;
}

QString toWindows(const QString& hostPath) {
    QString abs = QDir::isAbsolutePath(hostPath) ? hostPath : QDir::current().absoluteFilePath(hostPath);
    return QStringLiteral("Z:") + abs.replace(u'/', u'\\');
}

bool fileExists(const QString& winPath) {
    const QString host = toHost(winPath);
    return !host.isEmpty() && QFileInfo(host).isFile();
}

bool dirExists(const QString& winPath) {
    const QString host = toHost(winPath);
    return !host.isEmpty() && QFileInfo(host).isDir();
}

std::optional<QByteArray> readFile(const QString& winPath) {
    QFile file(toHost(winPath));
    // An empty file name means toHost refused the drive, so the path is reported unreadable
    // without opening anything.
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

}  // namespace zv::fs
