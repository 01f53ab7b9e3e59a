#include "archive/ArchiveFile.h"

#include "archive/Archive.h"
#include "platform/core/Codec.h"

#include <QFile>
#include <QtEndian>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

namespace zv {
namespace {

constexpr int kEntryFixedBytes = 1 + 4 + 4 + 1;  // length, size, offset, flag

quint32 readLe32(const char* p) {
    quint32 value;
    std::memcpy(&value, p, 4);
    return qFromLittleEndian(value);
}

// Eight bytes at a time: names are short and an open hashes every one of them.
quint32 hashName(QByteArrayView name) {
    quint64 h = 0x9E3779B97F4A7C15ull ^ quint64(name.size());
    const char* p = name.data();
    qsizetype left = name.size();
    for (; left >= 8; p += 8, left -= 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    quint64 tail = 0;
    std::memcpy(&tail, p, size_t(left));
    h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
    return quint32(h ^ (h >> 29));
}

constexpr std::array<std::pair<ArchiveError, const char16_t*>, 6> kErrorTexts{{
    {ArchiveError::CannotOpen, u"Не удаётся открыть файл архива"},
    {ArchiveError::ShortHeader, u"Файл короче заголовка архива"},
    {ArchiveError::DirectoryOutOfRange, u"Каталог архива лежит за концом файла"},
    {ArchiveError::DirectoryTooLarge, u"Каталог архива слишком велик"},
    {ArchiveError::CutEntry, u"Каталог архива обрезан"},
    {ArchiveError::None, u""},
}};

}  // namespace

QString describe(ArchiveError error) {
    if (error == ArchiveError::BadSignature) return kMsgBadSignature;
    for (const auto& [code, text] : kErrorTexts)
        if (code == error) return QString::fromUtf16(text);
    return {};
}

std::optional<QByteArray> memberKey(const QString& request) {
    const QString lowered = codec::lower(request);
    QByteArray key = codec::encode(lowered);
    // The codec writes '?' for what it cannot hold; more of them than asked means such a character.
    if (key.count('?') != lowered.count(u'?')) return std::nullopt;
    return key;
}

void scrambleBytes(QByteArray& bytes) {
    constexpr quint64 kWideKey = 0x0101010101010101ull * kScrambleKey;
    char* p = bytes.data();
    qsizetype left = bytes.size();
    for (; left >= 8; p += 8, left -= 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        word ^= kWideKey;
        std::memcpy(p, &word, 8);
    }
    for (; left > 0; ++p, --left) *p = char(*p ^ kScrambleKey);
}

// --- directory ---

std::optional<ArchiveDirectory> ArchiveDirectory::parse(QByteArray bytes) {
    ArchiveDirectory directory;
    const char* data = bytes.constData();
    const qsizetype end = bytes.size();
    directory.items_.reserve(size_t(end / (kEntryFixedBytes + 8)));
    qsizetype pos = 0;
    // At least one entry is read, so an empty directory counts as cut.
    do {
        if (pos >= end) return std::nullopt;
        const quint8 length = quint8(data[pos]);
        if (end - pos < kEntryFixedBytes + length) return std::nullopt;
        const char* fixed = data + pos + 1 + length;
        directory.items_.push_back(Item{quint32(pos + 1), readLe32(fixed + 4), readLe32(fixed), length,
                                        quint8(fixed[8])});
        pos += kEntryFixedBytes + length;
    } while (pos < end);
    directory.bytes_ = std::move(bytes);
    directory.buildIndex();
    return directory;
}

QByteArrayView ArchiveDirectory::nameOf(const Item& item) const {
    return QByteArrayView(bytes_.constData() + item.nameAt, item.nameLength);
}

ArchiveEntry ArchiveDirectory::entry(int index) const {
    const Item& item = items_[size_t(index)];
    return ArchiveEntry{nameOf(item), item.offset, item.size, item.flag};
}

// Open addressing at most half full; a later equal name takes over the slot,
// which gives the answers of a scan from the end of the directory.
void ArchiveDirectory::buildIndex() {
    if (items_.empty()) return;
    slots_.assign(std::bit_ceil(items_.size() * 2), Slot{-1, 0});
    const size_t mask = slots_.size() - 1;
    for (size_t i = 0; i < items_.size(); ++i) {
        const QByteArrayView name = nameOf(items_[i]);
        const quint32 hash = hashName(name);
        for (size_t s = hash & mask;; s = (s + 1) & mask) {
            Slot& slot = slots_[s];
            if (slot.index < 0 || (slot.hash == hash && nameOf(items_[size_t(slot.index)]) == name)) {
                slot = Slot{qint32(i), hash};
                break;
            }
        }
    }
}

int ArchiveDirectory::find(QByteArrayView key) const {
    if (slots_.empty()) return -1;
    const quint32 hash = hashName(key);
    const size_t mask = slots_.size() - 1;
    for (size_t s = hash & mask;; s = (s + 1) & mask) {
        const Slot& slot = slots_[s];
        if (slot.index < 0) return -1;
        if (slot.hash == hash && nameOf(items_[size_t(slot.index)]) == key) return slot.index;
    }
}

// --- file ---

ArchiveFile::ArchiveFile(std::unique_ptr<QIODevice> device, ArchiveDirectory directory)
    : device_(std::move(device)), directory_(std::move(directory)) {}

std::unique_ptr<ArchiveFile> ArchiveFile::open(const QString& hostPath, ArchiveError& error) {
    // Unbuffered: members are read whole, straight into their destination.
    auto file = std::make_unique<QFile>(hostPath);
    if (hostPath.isEmpty() || !file->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        error = ArchiveError::CannotOpen;
        return nullptr;
    }
    return open(std::move(file), error);
}

std::unique_ptr<ArchiveFile> ArchiveFile::open(std::unique_ptr<QIODevice> device, ArchiveError& error) {
    const auto fail = [&error](ArchiveError why) {
        error = why;
        return nullptr;
    };
    error = ArchiveError::None;
    const qint64 fileSize = device->size();
    if (fileSize == 0) return std::unique_ptr<ArchiveFile>(new ArchiveFile(std::move(device), {}));

    const QByteArray header = device->read(kArchiveHeaderSize);
    if (header.size() < kArchiveHeaderSize) return fail(ArchiveError::ShortHeader);
    if (!header.startsWith(kArchiveSignature)) return fail(ArchiveError::BadSignature);
    const qint64 directoryOffset = readLe32(header.constData() + 7);  // the high half is unused
    if (directoryOffset >= fileSize) return fail(ArchiveError::DirectoryOutOfRange);
    if (fileSize - directoryOffset > kMaxDirectoryBytes) return fail(ArchiveError::DirectoryTooLarge);

    QByteArray bytes;
    if (!device->seek(directoryOffset)) return fail(ArchiveError::CutEntry);
    CopyStreamBytes(*device, bytes, fileSize - directoryOffset);
    auto directory = ArchiveDirectory::parse(std::move(bytes));
    if (!directory) return fail(ArchiveError::CutEntry);
    return std::unique_ptr<ArchiveFile>(new ArchiveFile(std::move(device), std::move(*directory)));
}

bool ArchiveFile::readMember(int index, QByteArray& destination) {
    const ArchiveEntry entry = directory_.entry(index);
    if (qint64(entry.offset) + entry.size > device_->size() || !device_->seek(entry.offset)) return false;
    CopyStreamBytes(*device_, destination, entry.size);
    if (entry.scrambled()) scrambleBytes(destination);
    return true;
}

// A short read is no error: the rest stays zero (the caller checked the range first).
void CopyStreamBytes(QIODevice& source, QByteArray& destination, qint64 count) {
    count = qMax<qint64>(count, 0);
    destination.resize(count);
    const qint64 got = qMax<qint64>(source.read(destination.data(), count), 0);
    if (got < count) std::memset(destination.data() + got, 0, size_t(count - got));
}

}  // namespace zv
