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

#include <cerrno>
#include <unistd.h>

namespace zv {
namespace {

constexpr int kEntryFixedBytes = 1 + 4 + 4 + 1;  // length, size, offset, flag
// Directory bytes per index bucket: with the usual names of 20-40 bytes about
// one entry per bucket, and a few for the shortest.
constexpr qsizetype kBytesPerBucket = 64;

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

namespace {

// The Windows-1251 byte of a lower-cased ASCII or Russian letter; 0 for any
// other character, which takes the codec's general path.
char lowerRussianByte(char16_t u) {
    if (u < 0x80) return char(u >= u'A' && u <= u'Z' ? u + 32 : u);
    if (u >= u'\u0410' && u <= u'\u042F') return char(0xE0 + (u - u'\u0410'));  // А..Я
    if (u >= u'\u0430' && u <= u'\u044F') return char(0xE0 + (u - u'\u0430'));  // а..я
    if (u == u'\u0401' || u == u'\u0451') return char(0xB8);                      // Ё, ё
    return 0;
}

}  // namespace

MemberKey::MemberKey(QStringView request) {
    // Course names are ASCII and Russian: those are lowered and encoded here
    // without the Unicode case tables or an allocation, as a lookup is far more
    // frequent than an open. NUL is not a name character, so 0 can mean "other".
    if (request.size() > kMaxMemberNameBytes) {
        valid_ = false;
        return;
    }
    for (QChar c : request) {
        const char byte = lowerRussianByte(c.unicode());
        if (byte == 0) {
            const QString lowered = codec::lower(request);
            encoded_ = codec::encode(lowered);
            // The codec writes '?' for what it cannot hold; more of them than asked means such a character.
            valid_ = encoded_.size() <= kMaxMemberNameBytes && encoded_.count('?') == lowered.count(u'?');
            return;
        }
        direct_[directSize_++] = byte;
    }
}

void scrambleBytes(QByteArray& bytes) {
    constexpr quint64 kWideKey = 0x0101010101010101ull * kScrambleKey;
    char* p = bytes.data();
    qsizetype left = bytes.size();
    // Four words a step, which the compiler turns into vector operations.
    for (; left >= 32; p += 32, left -= 32) {
        quint64 words[4];
        std::memcpy(words, p, 32);
        for (quint64& word : words) word ^= kWideKey;
        std::memcpy(p, words, 32);
    }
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
    const char* data = bytes.constData();
    const qsizetype end = bytes.size();
    ArchiveDirectory directory;
    // No entry is shorter than its fixed part: the reservation is never outgrown,
    // and the pages past the last record are never touched.
    directory.items_.reserve(size_t(end / kEntryFixedBytes) + 1);
    // The bucket count follows the directory's size, known before its entries are
    // counted, so one walk checks, records, hashes and indexes every entry.
    const size_t buckets = std::max<size_t>(2, std::bit_ceil(size_t(end / kBytesPerBucket)));
    directory.bucketShift_ = 32 - std::countr_zero(buckets);
    directory.bucketLast_.assign(buckets, kNoItem);
    quint32* bucketLast = directory.bucketLast_.data();
    const int shift = directory.bucketShift_;
    qsizetype pos = 0;
    // At least one entry is read, so an empty directory counts as cut.
    do {
        if (pos >= end) return std::nullopt;
        const quint8 length = quint8(data[pos]);
        if (end - pos < kEntryFixedBytes + length) return std::nullopt;
        const quint32 hash = hashName(QByteArrayView(data + pos + 1, length));
        // Each entry links to the one it follows in its bucket: a walk from the
        // bucket's last entry is the scan from the end of the directory.
        quint32& last = bucketLast[hash >> shift];
        const quint32 index = quint32(directory.items_.size());
        directory.items_.push_back(Item{quint32(pos + 1), hash, std::exchange(last, index)});
        pos += kEntryFixedBytes + length;
    } while (pos < end);
    directory.bytes_ = std::move(bytes);
    return directory;
}

QByteArrayView ArchiveDirectory::nameOf(const Item& item) const {
    const char* name = bytes_.constData() + item.nameAt;
    return QByteArrayView(name, quint8(name[-1]));
}

ArchiveEntry ArchiveDirectory::entry(int index) const {
    const QByteArrayView name = nameOf(items_[size_t(index)]);
    const char* fixed = name.data() + name.size();
    return ArchiveEntry{name, readLe32(fixed + 4), readLe32(fixed), quint8(fixed[8])};
}

int ArchiveDirectory::find(QByteArrayView key) const {
    if (items_.empty()) return -1;
    const quint32 hash = hashName(key);
    for (quint32 at = bucketLast_[hash >> bucketShift_]; at != kNoItem;) {
        const Item& candidate = items_[at];
        if (candidate.hash == hash && nameOf(candidate) == key) return int(at);
        at = candidate.previous;
    }
    return -1;
}

// --- file ---

ArchiveFile::ArchiveFile(std::unique_ptr<QIODevice> device, qint64 size, ArchiveDirectory directory)
    : device_(std::move(device)), size_(size), directory_(std::move(directory)) {
    if (auto* file = qobject_cast<QFile*>(device_.get())) handle_ = file->handle();
}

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
    if (fileSize == 0) return std::unique_ptr<ArchiveFile>(new ArchiveFile(std::move(device), 0, {}));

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
    return std::unique_ptr<ArchiveFile>(new ArchiveFile(std::move(device), fileSize, std::move(*directory)));
}

bool ArchiveFile::readMember(int index, QByteArray& destination) {
    const ArchiveEntry entry = directory_.entry(index);
    if (qint64(entry.offset) + entry.size > size_ || !readAt(entry.offset, destination, entry.size)) {
        destination.clear();
        return false;
    }
    if (entry.scrambled()) scrambleBytes(destination);
    return true;
}

// A plain file is read with one system call a member, and no seek, as members are
// read whole and often. A short read means the file shrank since it was opened
// (an author copied a new archive over it): the member is not handed out.
bool ArchiveFile::readAt(qint64 offset, QByteArray& destination, qint64 count) {
    if (handle_ < 0) return device_->seek(offset) && CopyStreamBytes(*device_, destination, count) == count;
    destination.resize(count);
    qint64 got = 0;
    while (got < count) {
        const ssize_t n = ::pread(handle_, destination.data() + got, size_t(count - got), off_t(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += n;
    }
    return got == count;
}

qint64 CopyStreamBytes(QIODevice& source, QByteArray& destination, qint64 count) {
    count = qMax<qint64>(count, 0);
    destination.resize(count);
    const qint64 got = qMax<qint64>(source.read(destination.data(), count), 0);
    if (got < count) std::memset(destination.data() + got, 0, size_t(count - got));
    return got;
}

}  // namespace zv
