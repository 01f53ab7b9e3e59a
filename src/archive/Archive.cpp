/*
 * Holds the process's single open archive in a function-local state and serves course files by
 * name. LoadMember tries the archive member under the lower-cased name relative to the base
 * folder, then the name as a disk path, then that relative name resolved against the base folder.
 * OpenArchiveSilently replaces the state, and CloseArchive empties it but keeps the base folder.
 * TPack wraps a loaded file as a readable stream.
 */
#include "archive/Archive.h"

#include "archive/ArchiveFile.h"
#include "archive/Paths.h"
#include "platform/core/Codec.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Services.h"

#include <QFileInfo>

namespace zv {
namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// The one archive of the process; Closed while `file` is empty.
struct OpenArchiveState {
    std::unique_ptr<ArchiveFile> file;
    QString name;
    QString baseFolder;
};

OpenArchiveState& state() {
    static OpenArchiveState instance;
    return instance;
}

// The message names the file as requested, not the path that was read; a failed read leaves
// destination empty.
void readLooseFile(QByteArray& destination, const QString& path, const QString& requested) {
    if (auto bytes = fs::readFile(path)) {
        destination = std::move(*bytes);
        return;
    }
    destination.clear();
    services().message(kMsgCannotReadFile + kLineBreak + requested);
}

}  // namespace

TPack::TPack(const QString& name) {
    QByteArray bytes;
    LoadMember(bytes, name);
    setData(bytes);
    open(QIODevice::ReadOnly);
}

ArchiveError OpenArchiveSilently(const QString& path) {
    OpenArchiveState& s = state();
    // Reset before any check, so a path that fails the checks below still leaves the program
    // folder as base.
    s.baseFolder = ProgramFolder();
    // The path is mapped to the host once: each mapping asks the file system about every folder.
    const QString hostPath = fs::toHost(path);
    if (hostPath.isEmpty() || !QFileInfo(hostPath).isFile()) return ArchiveError::CannotOpen;
    // Also when `path` is the open archive: its directory is then read afresh.
    CloseArchive();
    s.name = path;
    // The base becomes the archive's folder with its trailing backslash: for C:\courses\a.dat it
    // is C:\courses\.
    const qsizetype folderEnd = path.lastIndexOf(u'\\');
    if (folderEnd >= 0) s.baseFolder = path.left(folderEnd + 1);
    ArchiveError error = ArchiveError::None;
    s.file = ArchiveFile::open(hostPath, error);
    // Clears the name too, so a failed open leaves the state Closed.
    if (!s.file) CloseArchive();
    return s.file ? ArchiveError::None : error;
}

bool OpenArchive(const QString& path) {
    const ArchiveError error = OpenArchiveSilently(path);
    // Only a bad signature is reported; other failures just return false.
    if (error == ArchiveError::BadSignature) services().message(kMsgBadSignature);
    return error == ArchiveError::None;
}

void CloseArchive() {
    OpenArchiveState& s = state();
    s.file.reset();
    s.name.clear();
}

int FindMember(const QString& name) {
    const OpenArchiveState& s = state();
    if (!s.file) return -1;
    const MemberKey key(name);
    // An invalid key, too long or not writable in Windows-1251, can match no stored name, so the
    // directory is not searched.
    return key.valid() ? s.file->directory().find(key.bytes()) : -1;
}

void ExtractMember(QByteArray& destination, int index) {
    ArchiveFile* file = state().file.get();
    // An index outside the directory leaves destination as it was, with no message.
    if (index < 0 || !file || index >= file->directory().count()) return;
    if (file->readMember(index, destination)) return;
    destination.clear();
    services().message(kMsgDamagedMember + kLineBreak + codec::decode(file->directory().entry(index).name));
}

void LoadMember(QByteArray& destination, const QString& name) {
    // An empty name leaves destination untouched and shows nothing.
    if (name.isEmpty()) return;
    const QString& base = state().baseFolder;
    const QString relative = codec::lower(StripBaseFolder(name, base));
    const int index = FindMember(relative);
    if (index >= 0) return ExtractMember(destination, index);
    // The name as given is tried before the base-relative path, so an existing absolute path is
    // read from disk.
    if (fs::fileExists(name)) return readLooseFile(destination, name, name);
    const QString diskPath = ResolveRelativePath(relative, base);
    if (fs::fileExists(diskPath)) return readLooseFile(destination, diskPath, name);
    destination.clear();
    services().message(kMsgFileNotFound + kLineBreak + name);
}

std::unique_ptr<TPack> OpenMember(const QString& name) { return std::make_unique<TPack>(name); }

QString StripBaseFolder(const QString& path, const QString& base) {
    if (path.isEmpty() || base.isEmpty() || path.size() < 2 || path[1] != u':' || path.size() < base.size())
        return path;
    return path.mid(base.size());
}

QString ArchiveName() { return state().name; }
QString ArchiveBaseFolder() { return state().baseFolder; }
int ArchiveMemberCount() {
    const OpenArchiveState& s = state();
    return s.file ? s.file->directory().count() : 0;
}

}  // namespace zv
