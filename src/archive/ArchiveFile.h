#pragma once
// One archive file held open: its directory read once, a name index built at
// open, members read whole on request. It shows no message boxes, so the program
// and the command-line packer each report failures their own way.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace zv {

enum class ArchiveError { None, CannotOpen, ShortHeader, BadSignature, DirectoryOutOfRange, DirectoryTooLarge, CutEntry };
QString describe(ArchiveError error);

inline constexpr int kArchiveHeaderSize = 15;
inline constexpr char kArchiveSignature[] = "BMA";
// No course comes near it; it keeps a damaged directory offset from asking for gigabytes.
inline constexpr qint64 kMaxDirectoryBytes = 64 << 20;
inline constexpr qsizetype kMaxMemberNameBytes = 255;

struct ArchiveEntry {
    QByteArrayView name;  // as stored (Windows-1251); lives as long as the directory
    quint32 offset = 0;
    quint32 size = 0;
    quint8 flag = 0;
    bool scrambled() const { return flag == 1; }
};

// The bytes a requested name is compared with: lower-cased, Windows-1251.
class MemberKey {
public:
    explicit MemberKey(QStringView request);
    // False when no stored name can equal the request: it is longer than a
    // stored name can be, or holds a character Windows-1251 cannot write.
    bool valid() const { return valid_; }
    QByteArrayView bytes() const { return encoded_.isNull() ? QByteArrayView(direct_, directSize_) : encoded_; }

private:
    char direct_[kMaxMemberNameBytes];
    qsizetype directSize_ = 0;
    QByteArray encoded_;
    bool valid_ = true;
};

// The directory entries in file order and an index of their names.
class ArchiveDirectory {
public:
    ArchiveDirectory() = default;
    // The bytes from the directory offset to the end of the file; none when an entry is cut short.
    static std::optional<ArchiveDirectory> parse(QByteArray bytes);

    int count() const { return int(items_.size()); }
    ArchiveEntry entry(int index) const;
    // Index of the entry stored exactly as `key`; the later of equal names; -1 when none.
    int find(QByteArrayView key) const;

private:
    // Where the name starts, its hash and the entry before it in its bucket: the
    // rest of an entry is read from the directory bytes on request, so an open
    // writes little fresh memory.
    struct Item {
        quint32 nameAt;
        quint32 hash;
        quint32 previous;
    };
    static constexpr quint32 kNoItem = ~quint32(0);
    QByteArrayView nameOf(const Item& item) const;

    QByteArray bytes_;
    std::vector<Item> items_;
    // Entries bucketed by the top bits of their hash, a few per bucket; each
    // bucket's last entry in directory order, kNoItem when empty.
    std::vector<quint32> bucketLast_;
    int bucketShift_ = 32;
};

class ArchiveFile {
public:
    static std::unique_ptr<ArchiveFile> open(const QString& hostPath, ArchiveError& error);
    // `device` must be open for reading and seekable.
    static std::unique_ptr<ArchiveFile> open(std::unique_ptr<QIODevice> device, ArchiveError& error);

    const ArchiveDirectory& directory() const { return directory_; }
    // The member's bytes, unscrambled, into `destination`; false (and `destination`
    // empty) when the member reaches past the end of the file or cannot be read whole.
    bool readMember(int index, QByteArray& destination);

private:
    ArchiveFile(std::unique_ptr<QIODevice> device, qint64 size, ArchiveDirectory directory);
    bool readAt(qint64 offset, QByteArray& destination, qint64 count);

    std::unique_ptr<QIODevice> device_;
    qint64 size_ = 0;  // taken at open: the archive is not expected to change under the program
    int handle_ = -1;  // the file's descriptor when it is a plain file, for one positioned read a member
    ArchiveDirectory directory_;
};

// XOR with kScrambleKey, in place; scrambling and unscrambling are the same.
void scrambleBytes(QByteArray& bytes);

}  // namespace zv
