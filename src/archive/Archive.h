#pragma once
// The resource archive interface.dat and the one way every part of the program
// obtains a course file by name: the archive member first, the loose file second.
//
// Archive layout (little-endian): "BMA", 4 reserved bytes, 8-byte directory offset
// (low 32 bits used); member data; then directory entries up to the end of the
// file: name length (1), name (Windows-1251), size (4), offset (4), flag (1; 1 =
// scrambled with kScrambleKey).
#include "archive/ArchiveFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <memory>

namespace zv {

// XOR key of scrambled members; the packer and the reader share it.
inline constexpr unsigned char kScrambleKey = 0x5A;

inline const QString kMsgBadSignature = QStringLiteral("Неверная сигнатура архива");
inline const QString kMsgFileNotFound = QStringLiteral("Не найден файл ");
// A member whose bytes would lie past the end of the archive is refused whole.
inline const QString kMsgDamagedMember = QStringLiteral("Повреждён файл в архиве ");
inline const QString kMsgCannotReadFile = QStringLiteral("Не удаётся прочитать файл ");

// An in-memory stream filled with the bytes of a course file at construction,
// positioned at 0, opened for reading; empty when the name was found nowhere.
class TPack : public QBuffer {
public:
    explicit TPack(const QString& name);
};

bool OpenArchive(const QString& path);
// The same without a message box: why the archive did not open (CannotOpen
// also when there is no such file), None when it did.
ArchiveError OpenArchiveSilently(const QString& path);
void CloseArchive();
// Index of the entry whose stored name equals the lower-cased request, the later of
// equal names winning; -1 when none.
int FindMember(const QString& name);
// Fills destination with the member's bytes, unscrambled; nothing for an index
// outside the directory. A member reaching past the end of the file, or one the
// file no longer holds whole (it shrank while open), gives an empty destination
// and a message.
void ExtractMember(QByteArray& destination, int index);
// The lookup with the loose-file fallback and the "not found" message.
void LoadMember(QByteArray& destination, const QString& name);
std::unique_ptr<TPack> OpenMember(const QString& name);
QString StripBaseFolder(const QString& path, const QString& base);
// Reads `count` bytes; a short source leaves the rest zero. Returns the bytes read.
qint64 CopyStreamBytes(QIODevice& source, QByteArray& destination, qint64 count);

// State of the open archive, for tools and tests.
QString ArchiveName();
QString ArchiveBaseFolder();
int ArchiveMemberCount();

}  // namespace zv
