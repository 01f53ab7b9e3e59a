/*
 * Presents a course folder so that every name resolves the way the program resolves it. load
 * checks the folder, sets the program folder, and packs an archive/ subfolder into a temporary
 * archive if there is one; otherwise it uses interface.dat, or only loose files when neither
 * exists. The archive is opened with OpenArchive and also read directly to list its members, with
 * their stored and shown names. exists and open then go through ResourceExists and FindMember, and
 * the destructor calls CloseArchive.
 */
#include "CourseSource.h"

#include "archive/Archive.h"
#include "archive/ArchiveFile.h"
#include "archive/ArchiveWriter.h"
#include "archive/Paths.h"
#include "archive/Readers.h"
#include "platform/core/Codec.h"
#include "platform/core/FileSystem.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace zv::check {
namespace {

const QString kArchiveName = QStringLiteral("interface.dat");
const QString kArchiveFolder = QStringLiteral("archive");

// Returns sorted paths relative to folder, with '/' separators. A non-empty skipFolder leaves out
// that subtree.
QStringList filesBelow(const QString& folder, const QString& skipFolder) {
    QStringList out;
    const QDir root(folder);
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = root.relativeFilePath(it.next());
        if (!skipFolder.isEmpty() && relative.startsWith(skipFolder + u'/')) continue;
        out.append(relative);
    }
    out.sort();
    return out;
}

}  // namespace

// The constructor is private, so this is the only way to build a source. It returns null when load
// fails, with error set.
std::unique_ptr<CourseSource> CourseSource::open(const QString& folder, QString& error) {
    std::unique_ptr<CourseSource> source(new CourseSource);
    if (!source->load(folder, error)) return nullptr;
    return source;
}

// The temporary packed archive is removed when packed_ is destroyed, since QTemporaryFile removes
// its file by default.
CourseSource::~CourseSource() { CloseArchive(); }

bool CourseSource::load(const QString& folder, QString& error) {
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable() || !QDir(folder).isReadable()) {
        error = QStringLiteral("не удаётся прочитать папку курса %1").arg(folder);
        return false;
    }
    folder_ = info.absoluteFilePath();
    // Set before the archive is opened so that AbsolutePath and loose-file lookups resolve against
    // this course.
    SetProgramFolder(folder_);
    const QDir dir(folder_);
    // The unpacked folder is what the author edits; interface.dat is then built from it.
    const bool unpacked = QFileInfo(dir.filePath(kArchiveFolder)).isDir();
    QString archivePath = dir.filePath(kArchiveName);
    if (unpacked) {
        if (!packFolder(dir.filePath(kArchiveFolder), error)) return false;
        archivePath = packed_->fileName();
    } else if (!QFileInfo(archivePath).isFile()) {
        archivePath.clear();  // loose files only
    }
    if (!archivePath.isEmpty()) {
        ArchiveError why = ArchiveError::None;
        // The file is opened once to read its directory of names and once through OpenArchive for
        // the lookup; both must succeed.
        const auto file = ArchiveFile::open(archivePath, why);
        if (!file || !OpenArchive(fs::toWindows(archivePath))) {
            error = QStringLiteral("не удаётся прочитать %1: %2").arg(archivePath, describe(why));
            return false;
        }
        for (int i = 0; i < file->directory().count(); ++i) {
            const QString stored = codec::decode(file->directory().entry(i).name);
            const QString shown = unpacked ? kArchiveFolder + u'/' + QString(stored).replace(u'\\', u'/') : stored;
            members_.append({stored, shown});
        }
        // Maps each real file's lower-cased, backslash-separated path to its actual path, so that
        // "archive/Info/Topic.xml" is shown for the member "info\topic.xml".
        if (unpacked) {
            // The packer lower-cases names; the author knows the files by their own case.
            const QDir archiveDir(dir.filePath(kArchiveFolder));
            for (const QString& relative : filesBelow(archiveDir.path(), {})) {
                const QString key = codec::lower(QString(relative).replace(u'/', u'\\'));
                shownByKey_.insert(key, kArchiveFolder + u'/' + relative);
            }
            // Members with no matching file on disk keep their default shown name.
            for (Member& m : members_) m.shown = shownByKey_.value(codec::lower(m.stored), m.shown);
        } else {
            for (const Member& m : members_) shownByKey_.insert(codec::lower(m.stored), m.shown);
        }
    }
    // When the course is unpacked, the archive/ subtree is not counted as loose. Only a top-level
    // interface.dat is removed, because removeAll needs an exact match.
    loose_ = filesBelow(folder_, unpacked ? kArchiveFolder : QString());
    loose_.removeAll(kArchiveName);
    return true;
}

bool CourseSource::packFolder(const QString& archiveFolder, QString& error) {
    // QTemporaryFile fills in the XXXXXX part of the name, in the system temporary folder.
    packed_ = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("zorvan-check-XXXXXX.dat")));
    if (!packed_->open()) {
        error = QStringLiteral("не удаётся создать временный файл");
        return false;
    }
    ArchiveWriter writer(*packed_);
    for (const QString& relative : filesBelow(archiveFolder, {})) {
        QFile file(QDir(archiveFolder).filePath(relative));
        if (!file.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("не удаётся прочитать %1").arg(file.fileName());
            return false;
        }
        // Member names use '\'. A name the key rejects, or one the writer refuses, stops packing
        // with an error that names the file.
        const MemberKey key(QString(relative).replace(u'/', u'\\'));
        if (!key.valid() || !writer.add(key.bytes(), file.readAll())) {
            error = QStringLiteral("имя %1 не записать в архив").arg(relative);
            return false;
        }
    }
    // Finished and flushed so that reopening the file by its path sees the whole archive.
    if (!writer.finish() || !packed_->flush()) {
        error = writer.error();
        return false;
    }
    return true;
}

bool CourseSource::exists(const QString& name) const { return ResourceExists(name); }

// Names not found in the map are shown with '/' in place of '\': "info\x.htm" becomes
// "info/x.htm".
QString CourseSource::shown(const QString& name) const {
    const QString key = codec::lower(name);
    if (const auto it = shownByKey_.constFind(key); it != shownByKey_.cend()) return *it;
    return QString(name).replace(u'\\', u'/');
}

// The lookup of ResourceExists: the member, else the loose file in the course folder.
QByteArray CourseSource::open(const QString& name) {
    // An empty name yields empty bytes. A member is preferred, and a missing loose file also
    // yields empty bytes.
    QByteArray bytes;
    if (name.isEmpty()) return bytes;
    if (const int index = FindMember(name); index >= 0) {
        ExtractMember(bytes, index);
        return bytes;
    }
    return fs::readFile(AbsolutePath(name)).value_or(QByteArray());
}

QString CourseSource::readText(const QString& name) {
    // The lines are joined with CRLF, and one also follows the last line.
    QString text;
    for (const QString& line : SplitLines(codec::decode(open(name)))) text += line + QStringLiteral("\r\n");
    return text;
}

}  // namespace zv::check
