/*
 * Packs a folder into an archive in three steps. write checks the folder, collect gathers and
 * sorts the files, and then every file is streamed into an ArchiveWriter over a QSaveFile, which
 * is committed only after finish succeeds. Every failure passes through fail, which stores the
 * text for error() and returns false. Whether a file is scrambled depends on the globs prepared in
 * the constructor.
 */
#include "FolderPacker.h"

#include "archive/ArchiveFile.h"
#include "archive/ArchiveWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace zv::pack {

// Backslashes are turned into '/' before the '/' test, so "topics\*.htm" behaves as a path glob.
// Matching ignores case.
FolderPacker::FolderPacker(const QString& folder, const QStringList& scrambleGlobs) : folder_(QDir(folder).absolutePath()) {
    for (QString glob : scrambleGlobs) {
        glob.replace(u'\\', u'/');
        globs_.emplace_back(QRegularExpression::fromWildcard(glob, Qt::CaseInsensitive), glob.contains(u'/'));
    }
}

bool FolderPacker::write(const QString& archivePath) {
    if (!QFileInfo(folder_).isDir()) return fail(QStringLiteral("Нет папки %1").arg(folder_));
    std::vector<File> files;
    // The archive's absolute path is passed so that an archive written inside the folder is not
    // packed into itself.
    if (!collect(QFileInfo(archivePath).absoluteFilePath(), files)) return false;

    // Written to a temporary file first: a failed run leaves the old archive as it was.
    QSaveFile out(archivePath);
    if (!out.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("Не удаётся создать %1: %2").arg(archivePath, out.errorString()));
    ArchiveWriter writer(out);
    const QDir root(folder_);
    for (const File& file : files) {
        QFile in(root.filePath(file.relativePath));
        if (!in.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("Не удаётся прочитать %1: %2").arg(in.fileName(), in.errorString()));
        // Flag 1 marks a scrambled member, 0 a plain one.
        if (!writer.add(file.storedName, in.readAll(), file.scrambled ? 1 : 0)) return fail(writer.error());
    }
    if (!writer.finish()) return fail(writer.error());
    if (!out.commit()) return fail(QStringLiteral("Не удаётся записать %1: %2").arg(archivePath, out.errorString()));
    return true;
}

bool FolderPacker::collect(const QString& skipPath, std::vector<File>& files) {
    const QDir root(folder_);
    // Hidden is included, so dot files are packed too.
    QDirIterator it(folder_, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).absoluteFilePath() == skipPath) continue;  // the archive being made
        const QString relative = root.relativeFilePath(path);
        const MemberKey name(QString(relative).replace(u'/', u'\\'));
        if (!name.valid())
            return fail(QStringLiteral("Имя %1 не записать в архив: оно длиннее 255 байт или в нём есть знаки вне "
                                       "кодировки Windows-1251").arg(relative));
        files.push_back(File{relative, name.bytes().toByteArray(), scrambles(relative)});
    }
    // Sorting by stored bytes gives a fixed order and puts equal names next to each other. That
    // lets adjacent_find catch names differing only in case, such as "A.htm" and "a.htm".
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.storedName < b.storedName; });
    const auto twin = std::adjacent_find(files.begin(), files.end(),
                                         [](const File& a, const File& b) { return a.storedName == b.storedName; });
    if (twin != files.end())
        return fail(QStringLiteral("%1 и %2 различаются только регистром букв, в архиве у них одно имя")
                        .arg(twin->relativePath, std::next(twin)->relativePath));
    return true;
}

bool FolderPacker::scrambles(const QString& relativePath) const {
    // The last path component, e.g. "a.htm" from "topics/a.htm".
    const QString fileName = relativePath.section(u'/', -1);
    return std::any_of(globs_.begin(), globs_.end(), [&](const auto& glob) {
        return glob.first.match(glob.second ? relativePath : fileName).hasMatch();
    });
}

bool FolderPacker::fail(const QString& why) {
    error_ = why;
    return false;
}

}  // namespace zv::pack
