/*
 * Streams an archive to a seekable device. The first add writes a zeroed header, and each member's
 * data follows at the current position while its entry is kept in memory. finish appends the
 * directory and then seeks back to patch the directory offset into the header. The first failure
 * is kept in error_, after which every call returns false.
 */
#include "archive/ArchiveWriter.h"

#include "archive/ArchiveFile.h"
#include "platform/core/Codec.h"

#include <QBuffer>
#include <QtEndian>

namespace zv {
namespace {

// Offsets and sizes are read as 32-bit values below 2^31.
constexpr qint64 kMaxArchiveBytes = 0x7FFFFFFF;

QByteArray le32(quint32 value) {
    QByteArray bytes(4, Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

}  // namespace

ArchiveWriter::ArchiveWriter(QIODevice& out) : out_(out) {}

// Written with the first member: an archive of no members is a file of no
// bytes, the one empty archive a reader opens (a header and an empty
// directory would put the directory at the end of the file).
bool ArchiveWriter::writeHeader() {
    // Any byte written means the header is already there.
    if (position_ > 0) return true;
    QByteArray header(kArchiveHeaderSize, '\0');
    header.replace(0, 3, kArchiveSignature);
    return write(header);
}

bool ArchiveWriter::add(QByteArrayView name, QByteArrayView data, quint8 flag) {
    if (!error_.isEmpty() || !writeHeader()) return false;
    if (name.size() > kMaxMemberNameBytes)
        return fail(QStringLiteral("Имя длиннее %1 байт: %2").arg(kMaxMemberNameBytes).arg(codec::decode(name)));
    if (position_ + data.size() > kMaxArchiveBytes) return fail(QStringLiteral("Архив превысил бы 2 ГБ"));
    // The entry's offset is the position before the data: 15 for the first member, right after the
    // header.
    entries_.push_back(Entry{name.toByteArray(), quint32(position_), quint32(data.size()), flag});
    if (flag != 1) return write(data);
    // A copy is scrambled, so the caller's data stays as given.
    QByteArray scrambled = data.toByteArray();
    scrambleBytes(scrambled);
    return write(scrambled);
}

bool ArchiveWriter::finish() {
    if (!error_.isEmpty()) return false;
    // No members: nothing is written, leaving the empty file.
    if (entries_.empty()) return true;
    const qint64 directoryOffset = position_;
    QByteArray directory;
    for (const Entry& e : entries_) {
        directory += char(e.name.size());
        directory += e.name;
        // Size before offset, the order the reader takes them in.
        directory += le32(e.size);
        directory += le32(e.offset);
        directory += char(e.flag);
    }
    if (directoryOffset + directory.size() > kMaxArchiveBytes) return fail(QStringLiteral("Архив превысил бы 2 ГБ"));
    if (!write(directory)) return false;
    QByteArray offset(8, '\0');
    qToLittleEndian(quint64(directoryOffset), offset.data());
    // Byte 7 holds the offset as eight little-endian bytes. One member named a of 3 bytes puts the
    // directory at 18 and makes a 29-byte file.
    if (!out_.seek(7) || out_.write(offset) != offset.size())
        return fail(QStringLiteral("Не удаётся записать заголовок архива: %1").arg(out_.errorString()));
    return true;
}

QByteArray ArchiveWriter::build(const std::vector<Member>& members) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ArchiveWriter writer(buffer);
    // Results are not checked: after a failure later calls do nothing, and the bytes written so
    // far are returned.
    for (const Member& m : members) writer.add(m.name, m.data, m.flag);
    writer.finish();
    return bytes;
}

bool ArchiveWriter::fail(const QString& why) {
    error_ = why;
    return false;
}

bool ArchiveWriter::write(QByteArrayView bytes) {
    if (!error_.isEmpty()) return false;
    if (out_.write(bytes.data(), bytes.size()) != bytes.size())
        return fail(QStringLiteral("Ошибка записи архива: %1").arg(out_.errorString()));
    // Advanced only by a complete write, so it stays the next member's offset.
    position_ += bytes.size();
    return true;
}

}  // namespace zv
