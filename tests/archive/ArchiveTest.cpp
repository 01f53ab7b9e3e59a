/*
 * Tests the course archive: how its reader and writer lay out and read members, how it refuses
 * damaged files, how it finds lowered Windows-1251 names, how it unscrambles flag-1 members, and
 * how it falls back to loose files on disk. The fixture makes a temporary course folder and sets
 * it as the program folder. Each test writes its archive to course/interface.dat and opens it
 * through its Windows-style path, so every test uses the same global open and close state. Message
 * boxes are caught by a log and compared. TearDown closes the archive and clears the folder so
 * nothing carries over to the next test.
 */
#include "archive/Archive.h"
#include "archive/ArchiveFile.h"
#include "archive/ArchiveWriter.h"
#include "archive/Paths.h"
#include "platform/core/Codec.h"
#include "platform/core/FileSystem.h"
#include "support/Files.h"
#include "support/MessageLog.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <memory>

using namespace zv;
using Member = ArchiveWriter::Member;

namespace {

QByteArray cp1251(const QString& text) { return codec::encode(text); }

// Where the size field of directory entry `index` lies in a built archive.
qsizetype sizeFieldOf(const QByteArray& archive, int index) {
    // Starts at the directory offset, a little-endian 32-bit value at byte 7 of the header. Each
    // entry takes 10 bytes plus its name: a length byte, the name, size, offset and flag. For
    // entry 0 named "big.htm", the size field lies at directory + 1 + 7.
    qsizetype pos = qFromLittleEndian<quint32>(archive.constData() + 7);
    for (int i = 0; i < index; ++i) pos += 10 + quint8(archive[pos]);
    // The size field comes right after the name and before the offset, as entry() lays it out.
    return pos + 1 + quint8(archive[pos]);
}

// A course folder in a temporary directory, its archive, and a log of message boxes.
class ArchiveTest : public ::testing::Test {
protected:
    // The ASSERT stops the test if the temporary directory could not be made. The program folder
    // must be set before the open attempt so that base paths resolve inside it.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        QDir(dir_.path()).mkpath("course");
        SetProgramFolder(hostPath("course"));
        // As at start: an open attempt sets the base folder even when there is no archive.
        OpenArchive(winPath("course/interface.dat"));
    }
    // Archive and program folder are global, so both are reset here for the next test's SetUp.
    void TearDown() override {
        CloseArchive();
        SetProgramFolder({});
    }

    QString hostPath(const QString& relative) const { return dir_.path() + '/' + relative; }
    // "course/pics/a.jpg" as the program names it: Z:\...\course\pics\a.jpg
    QString winPath(const QString& relative) const { return fs::toWindows(hostPath(relative)); }

    void writeFile(const QString& relative, const QByteArray& bytes) const {
        test::writeFile(hostPath(relative), bytes);
    }
    // Always the same file name, so a second call reopens the same name with new contents.
    bool openArchive(const QByteArray& bytes) {
        writeFile("course/interface.dat", bytes);
        return OpenArchive(winPath("course/interface.dat"));
    }
    bool openArchive(const std::vector<Member>& members) { return openArchive(ArchiveWriter::build(members)); }

    QStringList messages() const { return log_.messages(); }
    // The preset "untouched" shows whether LoadMember replaced the buffer at all; an empty name
    // leaves it as is.
    QByteArray load(const QString& name) const {
        QByteArray bytes("untouched");
        LoadMember(bytes, name);
        return bytes;
    }

    QTemporaryDir dir_;
    test::MessageLog log_;
};

// The order matters: "a.txt" appears at 0 and 2, and lookups must return 2. "Caps.txt" is stored
// with a capital and so is never matched by a lowered request. The two 255-byte names sit at 8 and
// 10 to test the longest length a single length byte holds. Flag 1 is scrambled; 0 and 2 are
// stored as is.
const std::vector<Member> kSample = {
    {"a.txt", "first", 0},
    {"pics\\a.jpg", "jpeg bytes", 1},
    {"a.txt", "later", 0},
    {"Caps.txt", "capital", 0},
    {cp1251("темы\\тема 1.htm"), "<p>", 1},
    {"?.txt", "question", 0},
    {"raw.bin", "\x01\x02\x5A", 2},
    {"empty.txt", "", 0},
    {QByteArray(255, 'n'), "longest name", 0},
    {cp1251("ёлка і їжак.txt"), "Russian and Ukrainian letters", 0},
    {QByteArray(255, '\xFF'), "longest Russian name", 0},
    {cp1251("ёж и язь.txt"), "Russian letters only", 0},
};

}  // namespace

TEST_F(ArchiveTest, DamagedFilesAreRefusedAndLeaveTheArchiveClosed) {
    const QByteArray good = ArchiveWriter::build(kSample);
    QByteArray offsetPastEnd = good;
    // An offset one past the file end, and below one exactly at the end, must both be refused.
    qToLittleEndian<quint32>(quint32(good.size() + 1), offsetPastEnd.data() + 7);
    QByteArray offsetAtEnd = good;
    qToLittleEndian<quint32>(quint32(good.size()), offsetAtEnd.data() + 7);
    QByteArray nameRunsOff = ArchiveWriter::build({{"a", "x", 0}});
    // For the name "a" the last entry is length byte, name, 4, 4 and 1 bytes, so its length byte
    // sits at size - 11. A value of 200 makes the name run past the directory.
    nameRunsOff[nameRunsOff.size() - 11] = char(200);  // the name length of the only entry

    const struct {
        const char* what;
        QByteArray bytes;
        QStringList messages;
    } cases[] = {
        {"wrong signature", QByteArray("ZIP").append(good.mid(3)), {kMsgBadSignature}},
        {"shorter than the header", good.left(14), {}},
        {"directory offset past the end", offsetPastEnd, {}},
        {"directory offset at the end", offsetAtEnd, {}},
        {"last entry cut", good.chopped(1), {}},
        {"name longer than the directory", nameRunsOff, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Opening the sample first proves that a refused file also closes the archive that was
        // open, not just fails.
        ASSERT_TRUE(openArchive(kSample));
        log_.clear();
        EXPECT_FALSE(openArchive(c.bytes));
        EXPECT_EQ(messages(), c.messages);
        EXPECT_TRUE(ArchiveName().isEmpty());
        EXPECT_EQ(ArchiveMemberCount(), 0);
        EXPECT_EQ(FindMember("a.txt"), -1);
    }
}

namespace {

// An archive laid out byte by byte from the format, not by our writer, so a
// fault the writer and the reader share (size and offset swapped, the whole
// eight-byte directory offset read, scrambling off) cannot hide: members in any
// order and overlapping, a reserved field and high offset bytes that are not zero.
QByteArray le32(quint32 value) {
    // Writes the value little-endian into four fresh bytes.
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}
QByteArray scrambledByHand(QByteArray bytes) {
    // Scrambles each byte on its own with kScrambleKey, without the writer's code. XOR undoes
    // itself, so the reader must give back the plain page.
    for (char& c : bytes) c = char(quint8(c) ^ kScrambleKey);
    return bytes;
}
QByteArray entry(const QByteArray& name, quint32 size, quint32 offset, quint8 flag) {
    // Entry layout: name length byte, name, size, offset, then flag.
    return char(name.size()) + name + le32(size) + le32(offset) + char(flag);
}
const QByteArray kPlain = "hello, world";  // at 15, then the scrambled page
// The header is "BMA", four non-zero bytes, the directory offset, then four more non-zero bytes.
// An eight-byte offset read would then see garbage. Data starts at 15: the 12-byte plain text
// covers 15 to 26, and the page starts at 27. "world.txt" at 22 with size 5 is the tail "world" of
// the plain text.
QByteArray handMadeArchive() {
    const QByteArray page = codec::encode(QString::fromUtf8("<p>Луна</p>"));
    const quint32 pageAt = 15 + quint32(kPlain.size());
    const quint32 directoryAt = pageAt + quint32(page.size());
    return "BMA" + QByteArray("\x01\x02\x03\x04", 4) + le32(directoryAt) + QByteArray("\xAA\xBB\xCC\xDD", 4) +
           kPlain + scrambledByHand(page) +
           entry(cp1251(QString::fromUtf8("темы\\луна.htm")), quint32(page.size()), pageAt, 1) +
           entry("a.txt", quint32(kPlain.size()), 15, 0) +
           entry("world.txt", 5, 22, 0) +        // inside another member
           entry("flag2.bin", 5, 15, 2) +        // any flag but 1 is stored as is
           entry("empty.txt", 0, 15, 0);
}

}  // namespace

TEST_F(ArchiveTest, ArchiveLaidOutByHandFromTheFormatReads) {
    ASSERT_TRUE(openArchive(handMadeArchive()));
    EXPECT_EQ(ArchiveMemberCount(), 5);
    // The request is upper-case Cyrillic; the stored name is lower-case, so the match depends on
    // lowering the request through Windows-1251.
    EXPECT_EQ(load(QString::fromUtf8("ТЕМЫ\\Луна.htm")), codec::encode(QString::fromUtf8("<p>Луна</p>")));
    EXPECT_EQ(load("a.txt"), kPlain);
    EXPECT_EQ(load("world.txt"), "world");
    EXPECT_EQ(load("flag2.bin"), "hello");
    EXPECT_EQ(load("empty.txt"), "");
    EXPECT_TRUE(messages().isEmpty());
}

// Our writer lays members and entries out exactly as the format says.
TEST(ArchiveWriter, WritesTheLayoutOfTheFormat) {
    const QByteArray page = codec::encode(QString::fromUtf8("<p>Луна</p>"));
    const QByteArray written = ArchiveWriter::build({{"a.txt", "hello", 0}, {"b.htm", page, 1}});
    // The writer puts zeros where the hand-made header had non-zero filler. Its data starts at 15,
    // so the page follows the 5 bytes of "hello" at 20.
    const quint32 directoryAt = 15 + 5 + quint32(page.size());
    const QByteArray expected = "BMA" + QByteArray(4, '\0') + le32(directoryAt) + QByteArray(4, '\0') + "hello" +
                                scrambledByHand(page) + entry("a.txt", 5, 15, 0) +
                                entry("b.htm", quint32(page.size()), 20, 1);
    // Comparing hex dumps shows which byte differs when the test fails.
    EXPECT_EQ(written.toHex(' '), expected.toHex(' '));
}

TEST_F(ArchiveTest, OpeningSetsTheBaseFolderAndAMissingFileChangesNothingElse) {
    ASSERT_TRUE(openArchive(kSample));
    EXPECT_EQ(ArchiveName(), winPath("course/interface.dat"));
    EXPECT_EQ(ArchiveBaseFolder(), winPath("course/"));
    EXPECT_EQ(ArchiveMemberCount(), int(kSample.size()));

    // A missing file returns false but leaves the open archive as it was, unlike the damaged files
    // above, which close it.
    EXPECT_FALSE(OpenArchive(winPath("course/none.dat")));
    EXPECT_EQ(ArchiveName(), winPath("course/interface.dat"));
    EXPECT_EQ(FindMember("a.txt"), 2);
    EXPECT_TRUE(messages().isEmpty());

    // Closing clears the name and members but keeps the base folder.
    CloseArchive();
    EXPECT_TRUE(ArchiveName().isEmpty());
    EXPECT_EQ(ArchiveBaseFolder(), winPath("course/"));
    EXPECT_EQ(FindMember("a.txt"), -1);
}

TEST_F(ArchiveTest, ReopeningTheSameNameReadsTheDirectoryAfresh) {
    ASSERT_TRUE(openArchive(kSample));
    ASSERT_TRUE(openArchive(std::vector<Member>{{"new.txt", "n", 0}}));
    EXPECT_EQ(ArchiveMemberCount(), 1);
    EXPECT_EQ(FindMember("new.txt"), 0);
    EXPECT_EQ(FindMember("a.txt"), -1);
}

TEST_F(ArchiveTest, EmptyFileOpensWithNoMembersAndNamesComeFromDisk) {
    // An empty file is accepted with no members, while a file of 14 bytes is refused as damaged.
    ASSERT_TRUE(openArchive(QByteArray()));
    EXPECT_EQ(ArchiveMemberCount(), 0);
    writeFile("course/loose.txt", "loose");
    EXPECT_EQ(load("loose.txt"), "loose");
}

TEST_F(ArchiveTest, FindMemberLowersTheRequestAndTheLaterEqualNameWins) {
    ASSERT_TRUE(openArchive(kSample));
    const struct {
        QString request;
        int index;
    } cases[] = {
        {"a.txt", 2},
        {"A.TXT", 2},
        {"Pics\\A.JPG", 1},
        {"ТЕМЫ\\Тема 1.HTM", 4},
        {"Caps.txt", -1},  // stored with a capital: never found
        {"caps.txt", -1},
        {"✓.txt", -1},  // not writable in Windows-1251, so not the member "?.txt"
        {"?.txt", 5},
        {"pics/a.jpg", -1},
        {"", -1},
        {QString(255, 'N'), 8},
        {QString(256, 'n'), -1},
        {"ЁЖ И ЯЗЬ.TXT", 11},
        {"Ёж и Язь.txt", 11},
        {"ЁЛКА І ЇЖАК.TXT", 9},  // Ukrainian letters, lowered by the general rules
        {"Ёлка і їжак.txt", 9},
        {"ёлка i їжак.txt", -1},  // a Latin i
        {"ёлка ✓ їжак.txt", -1},
        {QString(255, u'Я'), 10},
        {QString(256, u'я'), -1},
    };
    for (const auto& c : cases) EXPECT_EQ(FindMember(c.request), c.index) << c.request.toStdString();
}

TEST_F(ArchiveTest, IndexGivesTheAnswersOfAScanFromTheEnd) {
    // Few distinct names over many entries: duplicates, capitals and hash neighbours abound.
    QRandomGenerator random(7);
    std::vector<Member> members;
    for (int i = 0; i < 3000; ++i) {
        QByteArray name;
        // Names of 1 to 4 characters drawn from 8 bytes, so 3000 entries repeat a few distinct
        // names many times.
        for (int n = random.bounded(1, 5); n > 0; --n) name += "aAbB\\\xe0\xc0."[random.bounded(8)];
        members.push_back({name, QByteArray::number(i), 0});
    }
    ASSERT_TRUE(openArchive(members));
    for (const Member& m : members) {
        const QString request = codec::decode(m.name);
        const QByteArray lowered = cp1251(request.toLower());
        // The expected index comes from a plain scan from the end for the exact lowered bytes.
        // Stored names with capitals never equal a lowered name and are never expected.
        int expected = -1;
        for (int i = int(members.size()) - 1; i >= 0 && expected < 0; --i)
            if (members[size_t(i)].name == lowered) expected = i;
        ASSERT_EQ(FindMember(request), expected) << m.name.toStdString();
        // The upper-cased request must give the same answer, since FindMember lowers it first.
        ASSERT_EQ(FindMember(request.toUpper()), expected) << m.name.toStdString();
    }
}

TEST_F(ArchiveTest, EveryDirectorySizeAnswersMissesToo) {
    // Small directories fill their index most; a miss must still end.
    std::vector<Member> members;
    // The archive is reopened with 1 to 9 members, so every directory size is checked for both
    // hits and a miss.
    for (int n = 1; n <= 9; ++n) {
        members.push_back({"m" + QByteArray::number(n), "x", 0});
        ASSERT_TRUE(openArchive(members));
        for (int i = 0; i < n; ++i) EXPECT_EQ(FindMember(codec::decode(members[size_t(i)].name)), i);
        EXPECT_EQ(FindMember("missing"), -1) << n;
    }
}

TEST_F(ArchiveTest, ExtractMemberUnscramblesOnlyFlagOne) {
    ASSERT_TRUE(openArchive(kSample));
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"pics\\a.jpg", "jpeg bytes"},
        {"raw.bin", "\x01\x02\x5A"},
        {"empty.txt", ""},
        {"a.txt", "later"},
    };
    for (const auto& c : cases) {
        QByteArray bytes("stale content");
        // The stale prefill shows that ExtractMember replaces the buffer rather than appending to
        // it.
        ExtractMember(bytes, FindMember(c.name));
        EXPECT_EQ(bytes, c.bytes) << c.name;
    }
    // Index -1 and one past the last member are both out of range; the buffer stays as it was and
    // no message is shown.
    for (int outside : {-1, int(kSample.size())}) {
        QByteArray bytes("stale");
        ExtractMember(bytes, outside);
        EXPECT_EQ(bytes, "stale");
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ArchiveTest, MemberReachingPastTheEndIsRefusedWithAMessage) {
    QByteArray bytes = ArchiveWriter::build({{"big.htm", "0123456789", 0}, {"ok.txt", "ok", 0}});
    // The first entry now claims 1000 bytes, far past the file end. Opening still succeeds, so the
    // check happens per member on load.
    qToLittleEndian<quint32>(1000, bytes.data() + sizeFieldOf(bytes, 0));
    ASSERT_TRUE(openArchive(bytes));
    // A loose copy with the same name is not used: a refused member gives an empty result rather
    // than falling back to disk.
    writeFile("course/big.htm", "loose copy");
    EXPECT_EQ(load("big.htm"), "");
    EXPECT_EQ(load("ok.txt"), "ok");
    EXPECT_EQ(messages(), QStringList{kMsgDamagedMember + "\\nbig.htm"});
}

// An author copies a new archive over the one the program has open: the file
// shrinks under it. A member it no longer holds whole is refused, never filled.
TEST_F(ArchiveTest, MemberOfAnArchiveThatShrankWhileOpenIsRefusedWithAMessage) {
    const QByteArray page(4096, 'p');
    const QByteArray bytes = ArchiveWriter::build({{"ok.txt", "ok", 0}, {"page.htm", page, 1}});
    ASSERT_TRUE(openArchive(bytes));
    {
        QFile file(hostPath("course/interface.dat"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The header plus 2 bytes keeps "ok" whole; only 100 bytes of the 4096-byte page remain.
        ASSERT_TRUE(file.resize(kArchiveHeaderSize + 2 + 100));  // "ok" stays, the page is cut
    }
    EXPECT_EQ(load("ok.txt"), "ok");
    EXPECT_EQ(load("page.htm"), "");
    EXPECT_EQ(messages(), QStringList{kMsgDamagedMember + "\\npage.htm"});
}

TEST(ArchiveFile, StreamThatShrankWhileOpenHandsOutNoMember) {
    QByteArray bytes = ArchiveWriter::build({{"page.htm", QByteArray(300, 'p'), 1}});
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    ASSERT_TRUE(buffer->open(QIODevice::ReadOnly));
    // The raw pointer is kept before ownership moves into ArchiveFile, so the buffer can be cut
    // after the open.
    QBuffer* device = buffer.get();
    ArchiveError error = ArchiveError::None;
    auto archive = ArchiveFile::open(std::move(buffer), error);
    ASSERT_TRUE(archive);
    // Only the header and 10 bytes of the 300-byte member remain.
    device->buffer().truncate(kArchiveHeaderSize + 10);
    QByteArray member("stale");
    EXPECT_FALSE(archive->readMember(0, member));
    // A failed read also empties the output, not just returns false.
    EXPECT_TRUE(member.isEmpty());
}

TEST_F(ArchiveTest, LoadMemberPrefersTheArchiveThenTheLooseFile) {
    ASSERT_TRUE(openArchive(kSample));
    // The loose a.txt is never read, because the archive has that member.
    writeFile("course/a.txt", "loose a");
    writeFile("course/sub/only.txt", "only on disk");
    writeFile("outside.txt", "outside");
    writeFile("elsewhere/longer/path/x.txt", "elsewhere");
    const struct {
        QString name;
        QByteArray bytes;
    } cases[] = {
        {"a.txt", "later"},
        {"A.TXT", "later"},
        {winPath("course/PICS/A.JPG"), "jpeg bytes"},
        {"sub\\only.txt", "only on disk"},
        {"SUB/Only.TXT", "only on disk"},
        {"..\\outside.txt", "outside"},
        {winPath("elsewhere/longer/path/x.txt"), "elsewhere"},
    };
    // These cases cover full paths under the base that reach members, relative names on disk in
    // either slash style, ".." out of the base, and absolute paths elsewhere.
    for (const auto& c : cases) EXPECT_EQ(load(c.name), c.bytes) << c.name.toStdString();
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ArchiveTest, NameFoundNowhereGivesAnEmptyStreamAndOneMessage) {
    ASSERT_TRUE(openArchive(kSample));
    EXPECT_EQ(load("pics\\none.jpg"), "");
    // An empty name leaves the buffer untouched and raises no message; only the first, missing
    // name is reported.
    EXPECT_EQ(load(""), "untouched");
    EXPECT_EQ(messages(), QStringList{kMsgFileNotFound + "\\npics\\none.jpg"});
}

TEST_F(ArchiveTest, ClosedArchiveServesLooseFiles) {
    // No archive is open here, yet the base folder set by SetUp's failed open attempt still points
    // loose names at the course folder.
    writeFile("course/page.htm", "<html>");
    EXPECT_EQ(load("page.htm"), "<html>");
    EXPECT_EQ(FindMember("page.htm"), -1);
}

TEST_F(ArchiveTest, PackIsPositionedAtTheStartAndReadable) {
    ASSERT_TRUE(openArchive(kSample));
    // The returned device must already be readable and at position 0. A missing member gives an
    // empty device, not null.
    const auto pack = OpenMember("темы\\тема 1.htm");
    EXPECT_TRUE(pack->isReadable());
    EXPECT_EQ(pack->pos(), 0);
    EXPECT_EQ(pack->readAll(), "<p>");
    EXPECT_EQ(OpenMember("missing.txt")->size(), 0);
}

TEST_F(ArchiveTest, ResourceExistsAsksTheArchiveAndTheDisk) {
    ASSERT_TRUE(openArchive(kSample));
    writeFile("course/disk.txt", "d");
    writeFile("other.txt", "o");
    const struct {
        QString name;
        bool exists;
    } cases[] = {
        {"A.TXT", true},
        {"disk.txt", true},
        {"\\disk.txt", true},
        {winPath("course/pics/a.jpg"), true},
        {winPath("course/disk.txt"), true},
        {winPath("other.txt"), true},
        {"Caps.txt", false},
        {"none.txt", false},
        {"C:\\Windows\\a.txt", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ResourceExists(c.name), c.exists) << c.name.toStdString();
}

TEST(StripBaseFolder, CutsAsManyCharactersAsTheBaseHasFromDrivePaths) {
    const struct {
        QString path, base, result;
    } cases[] = {
        {"C:\\c\\pics\\a.jpg", "C:\\c\\", "pics\\a.jpg"},
        {"D:\\x\\pics\\a.jpg", "C:\\c\\", "pics\\a.jpg"},  // the prefix is not compared
        {"pics\\a.jpg", "C:\\c\\", "pics\\a.jpg"},
        {"C:\\a", "C:\\course\\", "C:\\a"},
        {"C:\\c\\a", "", "C:\\c\\a"},
        {"", "C:\\c\\", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(StripBaseFolder(c.path, c.base), c.result) << c.path.toStdString();
}

TEST(CopyStreamBytes, ShortSourceLeavesTheRestZero) {
    QByteArray source("abc");
    QBuffer buffer(&source);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(1);
    QByteArray destination("previous content");
    // Copies 5 bytes from position 1 of "abc". Only "bc" is available, so the destination becomes
    // exactly 5 bytes with three zeros at the end.
    CopyStreamBytes(buffer, destination, 5);
    EXPECT_EQ(destination, QByteArray("bc\0\0\0", 5));
}

TEST(ArchiveWriter, RefusesNamesLongerThan255Bytes) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ArchiveWriter writer(buffer);
    // A 255-byte name fits the one-byte length field; 256 is refused, sets an error, and makes
    // finish fail.
    EXPECT_TRUE(writer.add(QByteArray(255, 'a'), "x"));
    EXPECT_FALSE(writer.add(QByteArray(256, 'a'), "x"));
    EXPECT_FALSE(writer.error().isEmpty());
    EXPECT_FALSE(writer.finish());
}
