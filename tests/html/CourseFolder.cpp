/*
 * Turns a temporary folder into the program folder, writes pages and files into it encoded by
 * codec, and can pack files into "interface.dat" and open that as the archive pages are read from.
 * The constructor closes any open archive and switches page reading to the archive, and the
 * destructor closes the archive again. Messages shown meanwhile are collected by log_ and handed
 * over by takeMessages.
 */
#include "html/CourseFolder.h"

#include "archive/Archive.h"
#include "archive/ArchiveWriter.h"
#include "archive/Paths.h"
#include "controls/ArchivePages.h"
#include "platform/core/Codec.h"
#include "platform/core/FileSystem.h"
#include "support/Files.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

namespace zv::test {

CourseFolder::CourseFolder() {
    SetProgramFolder(dir_.path());
    CloseArchive();
    useArchiveForPages();
}

CourseFolder::~CourseFolder() { CloseArchive(); }

void CourseFolder::writeFile(const QString& relative, const QByteArray& bytes) {
    test::writeFile(hostPath(relative), bytes);
}

void CourseFolder::writePage(const QString& relative, const QString& html) {
    writeFile(relative, codec::encode(html));
}

void CourseFolder::writeArchive(const std::vector<std::pair<QString, QByteArray>>& members) {
    std::vector<ArchiveWriter::Member> list;
    // Member names are lowercased and then encoded before the archive is built.
    for (const auto& [name, data] : members) list.push_back({codec::encode(codec::lower(name)), data, 0});
    writeFile(QStringLiteral("interface.dat"), ArchiveWriter::build(list));
    // The archive is opened by its Windows path, the form the program's other paths use.
    OpenArchive(windowsPath(QStringLiteral("interface.dat")));
}

QString CourseFolder::hostPath(const QString& relative) const { return dir_.filePath(relative); }

QString CourseFolder::windowsPath(const QString& relative) const {
    QString path = fs::toWindows(dir_.path() + u'/' + relative);
    return path;
}

QStringList CourseFolder::takeMessages() { return log_.take(); }

// Returns PNG bytes of a solid image made in memory, with the colour given as a name or any string
// QColor accepts.
QByteArray pngPicture(int width, int height, const char* colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(colour));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace zv::test
