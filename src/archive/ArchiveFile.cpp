#include "archive/ArchiveFile.h"

#include "archive/Archive.h"
#include "platform/core/Codec.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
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

quint64 load64(const char* p) {
    quint64 word;
    std::memcpy(&word, p, 8);
    return word;
}

// Two lanes of eight bytes per multiply, the last words read overlapping the
// ones before, so names of any length take no byte loop and the multiplies of
// the lanes overlap: an open hashes every name it holds.
inline quint32 hashName(QByteArrayView name) {
    constexpr quint64 kMultiplier = 0x9FB21C651E98DF25ull;
    const char* p = name.data();
    const qsizetype n = name.size();
    quint64 a = quint64(n) * kMultiplier;
    quint64 b = 0x2545F4914F6CDD1Dull;
    if (n >= 16) {
        for (qsizetype at = 0; at + 16 < n; at += 16) {
            a = (a ^ load64(p + at)) * kMultiplier;
            b = (b ^ load64(p + at + 8)) * kMultiplier;
        }
        a = (a ^ load64(p + n - 16)) * kMultiplier;
        b = (b ^ load64(p + n - 8)) * kMultiplier;
    } else if (n >= 8) {
        a = (a ^ load64(p)) * kMultiplier;
        b = (b ^ load64(p + n - 8)) * kMultiplier;
    } else {
        quint64 tail = 0;
        for (qsizetype i = 0; i < n; ++i) tail |= quint64(quint8(p[i])) << (8 * i);
        a = (a ^ tail) * kMultiplier;
    }
    quint64 h = a ^ (b >> 31) ^ (b << 33);
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return quint32(h >> 32);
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

MemberKey::MemberKey(QStringView request) {
    // Most requests are plain ASCII, where Windows-1251 is ASCII: lowered here
    // without the Unicode case tables, as a lookup is far more frequent than an open.
    if (request.size() > kMaxMemberNameBytes) {
        valid_ = false;
        return;
    }
    for (QChar c : request) {
        const char16_t u = c.unicode();
        if (u >= 0x80) {
            const QString lowered = codec::lower(request);
            encoded_ = codec::encode(lowered);
            // The codec writes '?' for what it cannot hold; more of them than asked means such a character.
            valid_ = encoded_.size() <= kMaxMemberNameBytes && encoded_.count('?') == lowered.count(u'?');
            return;
        }
        ascii_[asciiSize_++] = char(u >= u'A' && u <= u'Z' ? u + 32 : u);
    }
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
        const QByteArrayView name(data + pos + 1, length);
        directory.items_.push_back(
            Item{hashName(name), quint32(pos + 1), readLe32(fixed + 4), readLe32(fixed), length, quint8(fixed[8])});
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

// Entries grouped by the top bits of their hash, about one per bucket, in
// directory order inside each bucket: built by counting and placing, which
// costs an open no branchy probing, and a scan of a bucket from its end gives
// the answer of a scan from the end of the directory.
void ArchiveDirectory::buildIndex() {
    if (items_.empty()) return;
    const size_t buckets = std::max<size_t>(2, std::bit_ceil(items_.size()));
    bucketShift_ = 32 - std::countr_zero(buckets);
    bucketEnd_.assign(buckets, 0);
    for (const Item& item : items_) ++bucketEnd_[item.hash >> bucketShift_];
    quint32 start = 0;
    for (quint32& end : bucketEnd_) start = std::exchange(end, start) + start;  // now each bucket's start
    byBucket_.resize(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
        const quint32 hash = items_[i].hash;
        byBucket_[bucketEnd_[hash >> bucketShift_]++] = Hashed{hash, qint32(i)};  // start moves to the end
    }
}

int ArchiveDirectory::find(QByteArrayView key) const {
    if (byBucket_.empty()) return -1;
    const quint32 hash = hashName(key);
    const size_t bucket = hash >> bucketShift_;
    const quint32 begin = bucket == 0 ? 0 : bucketEnd_[bucket - 1];
    for (quint32 at = bucketEnd_[bucket]; at > begin; --at) {
        const Hashed& candidate = byBucket_[at - 1];
        if (candidate.hash == hash && nameOf(items_[size_t(candidate.index)]) == key) return candidate.index;
    }
    return -1;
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
