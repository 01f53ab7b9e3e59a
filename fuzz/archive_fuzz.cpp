// Arbitrary bytes as a whole archive file: open it, check every lookup against a
// scan from the end of the directory, and read every member it lists.
#include "archive/ArchiveFile.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>

namespace {

int lastIndexOf(const zv::ArchiveDirectory& directory, QByteArrayView name) {
    for (int i = directory.count() - 1; i >= 0; --i)
        if (directory.entry(i).name == name) return i;
    return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(reinterpret_cast<const char*>(data), qsizetype(size));
    buffer->open(QIODevice::ReadOnly);
    zv::ArchiveError error = zv::ArchiveError::None;
    const auto archive = zv::ArchiveFile::open(std::move(buffer), error);
    if (!archive) {
        if (error == zv::ArchiveError::None) std::abort();
        return 0;
    }
    const zv::ArchiveDirectory& directory = archive->directory();
    QByteArray member;
    for (int i = 0; i < directory.count(); ++i) {
        const zv::ArchiveEntry entry = directory.entry(i);
        if (directory.find(entry.name) != lastIndexOf(directory, entry.name)) std::abort();
        const QByteArrayView shorter = entry.name.chopped(entry.name.isEmpty() ? 0 : 1);  // often a miss
        if (directory.find(shorter) != lastIndexOf(directory, shorter)) std::abort();
        const bool inside = qint64(entry.offset) + entry.size <= qint64(size);
        if (archive->readMember(i, member) != inside) std::abort();
        if (inside && member.size() != qsizetype(entry.size)) std::abort();
    }
    return 0;
}
