/*
 * Resolves the Windows-style paths that course data uses. The program folder lives in a
 * function-local static that stays empty until needed and is then filled with the executable's
 * folder, and relative paths are joined to it. ResolveRelativePath climbs "..\" steps by cutting
 * path components. ResourceExists looks both in the archive and on disk. Special folders and drive
 * kinds are asked of services() and of the file system that holds the program folder.
 */
#include "archive/Paths.h"

#include "archive/Archive.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Services.h"

#include <QCoreApplication>
#include <QDir>
#include <QStorageInfo>
#include <array>
#include <utility>

namespace zv {
namespace {

// Only the second character is checked, so "C:" and "x:foo" count as absolute and a one-character
// path never does.
bool hasDriveLetter(const QString& path) { return path.size() >= 2 && path[1] == u':'; }

// An empty value means "not set"; ProgramFolder fills it on its next call.
QString& programFolderSetting() {
    static QString folder;
    return folder;
}

QString defaultProgramFolder() {
    // Tools and fuzzers run without an application object; they get the current folder.
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    // The trailing backslash lets callers write ProgramFolder() + name with no separator of their
    // own.
    return WithTrailingBackslash(fs::toWindows(dir));
}

// One folder up; a drive root stays where it is, a relative top folder leaves nothing.
QString parentFolder(const QString& folder) {
    // Examples: "Z:" stays "Z:", "Z:\opt" gives "Z:", and "opt" gives an empty string.
    if (folder.size() == 2 && hasDriveLetter(folder)) return folder;
    const qsizetype cut = folder.lastIndexOf(u'\\');
    return cut < 0 ? QString() : folder.left(cut);
}

// Only these three CSIDL numbers are known; SpecialFolderPath returns an empty string for any
// other number.
constexpr std::array<std::pair<int, SpecialFolder>, 3> kSpecialFolders{{
    {CSIDL_APPDATA, SpecialFolder::AppData},
    {CSIDL_PERSONAL, SpecialFolder::Documents},
    {CSIDL_DESKTOP, SpecialFolder::Desktop},
}};

// Matched exactly against QStorageInfo::fileSystemType(); a type not listed here is reported by
// DriveKindOf as Fixed.
constexpr std::array<std::pair<const char*, DriveKind>, 13> kFileSystemKinds{{
    {"iso9660", DriveKind::CdRom},    {"udf", DriveKind::CdRom},
    {"tmpfs", DriveKind::RamDisk},    {"ramfs", DriveKind::RamDisk},
    {"nfs", DriveKind::Remote},       {"nfs4", DriveKind::Remote},
    {"cifs", DriveKind::Remote},      {"smb3", DriveKind::Remote},
    {"smbfs", DriveKind::Remote},     {"fuse.sshfs", DriveKind::Remote},
    {"9p", DriveKind::Remote},        {"afs", DriveKind::Remote},
    {"ceph", DriveKind::Remote},
}};

}  // namespace

QString ProgramFolder() {
    QString& folder = programFolderSetting();
    // The default is cached on first use, so SetProgramFolder can replace it, and after
    // SetProgramFolder("") it is computed again.
    if (folder.isEmpty()) folder = defaultProgramFolder();
    return folder;
}

void SetProgramFolder(const QString& folder) {
    if (folder.isEmpty()) {
        programFolderSetting().clear();
        return;
    }
    // A path with a drive letter is taken as Windows already and kept as written; any other path
    // is made absolute against the current folder, cleaned and converted.
    const QString windows = hasDriveLetter(folder) ? folder : fs::toWindows(QDir::cleanPath(QDir(folder).absolutePath()));
    programFolderSetting() = WithTrailingBackslash(windows);
}

// Linux has no Windows folder; the one file the program puts there (the wallpaper
// bitmap) goes to a folder of its own in the user's data folder.
QString WindowsFolder() {
    // Without a user data folder the result is empty and no folder is made.
    const QString data = services().specialFolder(SpecialFolder::AppData);
    if (data.isEmpty()) return {};
    const QString folder = QDir(data).filePath(QStringLiteral("zorvan"));
    // The folder is created on every call if it is missing, so callers can write into it at once.
    QDir().mkpath(folder);
    return WithTrailingBackslash(fs::toWindows(folder));
}

QString SpecialFolderPath(int csidl) {
    for (const auto& [number, folder] : kSpecialFolders) {
        if (number != csidl) continue;
        const QString path = services().specialFolder(folder);
        return path.isEmpty() ? QString() : fs::toWindows(path);
    }
    return {};
}

QString WithTrailingBackslash(const QString& path) {
    // An empty path stays empty rather than becoming a root "\".
    if (path.isEmpty() || path.endsWith(u'\\')) return path;
    return path + u'\\';
}

QString WithoutTrailingBackslash(const QString& path) {
    // Only one trailing backslash is removed.
    return path.endsWith(u'\\') ? path.chopped(1) : path;
}

QString AbsolutePath(const QString& path) {
    if (path.isEmpty() || hasDriveLetter(path)) return path;
    // The leading backslash is dropped because ProgramFolder already ends in one: "\img\a.bmp"
    // gives "Z:\opt\course\img\a.bmp".
    return ProgramFolder() + (path.startsWith(u'\\') ? path.mid(1) : path);
}

// With base "Z:\opt\course\", "..\..\pic.bmp" loses one "..\" per step, leaving levels 2 and
// "pic.bmp"; the folder climbs to "Z:\opt" and then "Z:", giving "Z:\pic.bmp".
QString ResolveRelativePath(const QString& path, const QString& baseFolder) {
    if (path.isEmpty() || hasDriveLetter(path)) return path;
    const QString base = baseFolder.isEmpty() ? ProgramFolder() : baseFolder;
    static const QString kUp = QStringLiteral("..\\");
    QString kept = QString(path).replace(u'/', u'\\');
    int levels = 0;
    // Whatever stands before a "..\" is dropped; a final "..\" with nothing after it does not climb.
    for (qsizetype at = kept.indexOf(kUp); at >= 0; at = kept.indexOf(kUp)) {
        kept = kept.mid(at + kUp.size());
        if (!kept.isEmpty()) ++levels;
    }
    // The trailing backslash must go first, since parentFolder cuts at the last backslash and
    // would otherwise only remove that backslash.
    QString folder = levels > 0 ? WithoutTrailingBackslash(base) : base;
    for (int i = 0; i < levels; ++i) folder = parentFolder(folder);
    return WithTrailingBackslash(folder) + kept;
}

QString PathBelowProgramFolder(const QString& path) {
    // Any ':' marks the path as absolute, and the program folder's length is cut off:
    // "Z:\opt\course\img\a.bmp" gives "img\a.bmp".
    return path.contains(u':') ? path.mid(ProgramFolder().size()) : path;
}

QString AddSuffixBeforeExt(const QString& fileName, const QString& suffix) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // A dot inside a folder name does not count: "dir.v2\file" with "_x" gives "dir.v2\file_x",
    // while "a.bmp" with "_1" gives "a_1.bmp".
    const qsizetype folderEnd = qMax(fileName.lastIndexOf(u'\\'), fileName.lastIndexOf(u':'));
    if (dot <= folderEnd) return fileName + suffix;
    return fileName.left(dot) + suffix + fileName.mid(dot);
}

bool ResourceExists(const QString& fileName) {
    if (fileName.isEmpty()) return false;
    // An absolute name is looked for on disk first, then as an archive member under its path below
    // the archive's base folder; a relative name is looked for in the archive first, then on disk
    // below the program folder.
    if (hasDriveLetter(fileName))
        return fs::fileExists(fileName) || FindMember(StripBaseFolder(fileName, ArchiveBaseFolder())) >= 0;
    return FindMember(fileName) >= 0 || fs::fileExists(AbsolutePath(fileName));
}

// Drive Z: is the whole Linux tree; for it the question that matters is what
// holds the course, so the program folder's file system answers for it.
DriveKind DriveKindOf(QChar driveLetter) {
    if (driveLetter.toUpper() != u'Z') return DriveKind::Unknown;
    const QString folder = ProgramFolder();
    // If the program folder is on Z:, its own file system is probed; otherwise the root of Z: is
    // probed.
    const QString probe = folder.startsWith(QStringLiteral("Z:"), Qt::CaseInsensitive) ? folder : QStringLiteral("Z:\\");
    const QStorageInfo storage(fs::toHost(probe));
    if (!storage.isValid()) return DriveKind::Unknown;
    const QByteArray type = storage.fileSystemType();
    for (const auto& [name, kind] : kFileSystemKinds)
        if (type == name) return kind;
    return DriveKind::Fixed;
}

}  // namespace zv
