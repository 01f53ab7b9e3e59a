// Arbitrary bytes as a course picture: read through ReadMemberBitmap as a loose
// file named .jpg or .bmp (the first byte chooses), then the same bytes decoded
// at a reduced size, which must agree with the full decode's size.
#include "archive/Paths.h"
#include "archive/Readers.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Jpeg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>

namespace {

// A folder in memory when the system has one: every input is written once.
const QString& folder() {
    static const QString path = [] {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        const QString dir = base + QStringLiteral("/zorvan-fuzz-picture-%1").arg(QCoreApplication::applicationPid());
        QDir().mkpath(dir);
        zv::SetProgramFolder(dir);
        return dir;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const bool bitmap = data[0] & 1;
    const QSize atLeast(1 + data[1] * 4, 1 + data[2] * 4);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));
    const QString name = bitmap ? QStringLiteral("p.BMP") : QStringLiteral("p.jpg");
    {
        QFile file(folder() + u'/' + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) std::abort();
    }
    QImage picture;
    try {
        picture = zv::ReadMemberBitmap(name);
        if (picture.isNull()) std::abort();  // failures must throw
    } catch (const zv::PictureError&) {
    }
    if (bitmap) return 0;
    const std::optional<QImage> full = zv::jpeg::decode(bytes);
    if (full.has_value() != !picture.isNull()) std::abort();
    const std::optional<QSize> header = zv::jpeg::readSize(bytes);
    if (full && (!header || *header != full->size())) std::abort();
    const std::optional<QImage> reduced = zv::jpeg::decode(bytes, atLeast);
    if (reduced && full) {
        const int m = zv::jpeg::scaleEighthsFor(full->size(), atLeast);
        const QSize expected((full->width() * m + 7) / 8, (full->height() * m + 7) / 8);
        if (reduced->size() != expected) std::abort();
    }
    return 0;
}
