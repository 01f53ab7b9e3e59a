// zorvan-pack as a course author runs it: a process with arguments, exit code,
// standard output and standard error.
#include "archive/ArchiveWriter.h"
#include "platform/core/Codec.h"
#include "support/Files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zv;

namespace {

// The result of one run; exitCode stays -1 when the tool did not exit normally, so a crash never
// passes for success or for an expected failure code.
struct PackRun {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

PackRun pack(const QStringList& args) {
    QProcess process;
    // ZORVAN_PACK is the tool's path, given as a macro; the tool runs as a separate process, as it
    // would from a shell.
    process.start(QStringLiteral(ZORVAN_PACK), args);
    // Waits at most 60000 ms, so a hanging tool fails the test instead of stalling the suite.
    process.waitForFinished(60000);
    // Standard output stays raw bytes because cat writes member contents to it; standard error is
    // decoded as UTF-8 because tests search it for Cyrillic messages.
    return PackRun{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
               QString::fromUtf8(process.readAllStandardError())};
}

class PackTest : public ::testing::Test {
protected:
    // Every path lies inside the fixture's temporary directory, a fresh one for each test, which
    // QTemporaryDir removes when the fixture is destroyed.
    QString path(const QString& relative) const { return dir_.filePath(relative); }
    void writeFile(const QString& relative, const QByteArray& bytes) const { test::writeFile(path(relative), bytes); }
    QByteArray readFile(const QString& relative) const {
        // A missing file reads as "<missing>" rather than as empty bytes, so a test expecting the
        // empty archive cannot pass when no archive was written.
        return QFile::exists(path(relative)) ? test::readFile(path(relative)) : QByteArray("<missing>");
    }
    // Every file below `folder`: path relative to it, lower-cased -> bytes.
    std::map<QString, QByteArray> tree(const QString& folder) const {
        std::map<QString, QByteArray> files;
        // QDir::Hidden picks up ".hidden"; only files are listed, so empty folders do not count.
        QDirIterator it(path(folder), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            // Keys are lower-cased because the archive stores names in lower case, so extracted
            // files need not keep the original capitals to compare equal.
            files[QDir(path(folder)).relativeFilePath(file).toLower()] = test::readFile(file);
        }
        return files;
    }
    // A course folder with what courses hold: sub-folders, Cyrillic and capitals,
    // an empty file, binary data larger than any buffer.
    void makeCourse(const QString& folder) const {
        QByteArray binary;
        // Bytes 0..250 in a pattern that repeats only every 251 bytes, since 7 and 251 share no
        // factor; e.g. i=36 gives 252 % 251 = 1.
        for (int i = 0; i < 300000; ++i) binary += char(i * 7 % 251);
        writeFile(folder + "/struct_main.txt", "[main]\r\ncaption=Курс\r\n");
        writeFile(folder + "/Info/Тема 1.HTM", "<p>Теория</p>");
        writeFile(folder + "/pics/Logo.jpg", binary);
        writeFile(folder + "/info/pics/b.jpg", "picture");
        writeFile(folder + "/empty.txt", "");
        writeFile(folder + "/.hidden", "h");
    }

    QTemporaryDir dir_;
};

}  // namespace

TEST_F(PackTest, CreateAndExtractGiveTheFolderBackByteForByte) {
    makeCourse("course");
    const PackRun created = pack({"create", path("a.dat"), path("course"), "--scramble", "*.htm", "--scramble", "pics/*"});
    ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
    const PackRun extracted = pack({"extract", path("a.dat"), path("out")});
    ASSERT_EQ(extracted.exitCode, 0) << extracted.err.toStdString();
    // Guards against a vacuous comparison: all six course files must exist, the hidden and the
    // empty ones included.
    ASSERT_EQ(tree("course").size(), 6u);
    EXPECT_EQ(tree("out"), tree("course"));

    // Sorted by stored name; a glob without '/' matches names anywhere, one with '/' the path from the top.
    const PackRun listed = pack({"list", path("a.dat")});
    EXPECT_EQ(listed.exitCode, 0);
    QStringList namesAndFlags;
    for (const QString& line : QString::fromUtf8(listed.out).split('\n', Qt::SkipEmptyParts))
        namesAndFlags << line.section('\t', 0, 0) + ' ' + line.section('\t', 3, 3);
    EXPECT_EQ(namesAndFlags, (QStringList{".hidden 0", "empty.txt 0", "info\\pics\\b.jpg 0", "info\\тема 1.htm 1",
                                          "pics\\logo.jpg 1", "struct_main.txt 0"}));
}

TEST_F(PackTest, SameFolderGivesTheSameArchiveAndTheArchiveLeavesItselfOut) {
    makeCourse("course");
    // The archive is written into the very folder it packs, so the second run finds the first
    // archive among the course files.
    ASSERT_EQ(pack({"create", path("course/interface.dat"), path("course")}).exitCode, 0);
    const QByteArray first = readFile("course/interface.dat");
    ASSERT_EQ(pack({"create", path("course/interface.dat"), path("course")}).exitCode, 0);
    // Equal bytes show that nothing differs between runs and that the earlier archive was not
    // packed into the new one.
    EXPECT_EQ(readFile("course/interface.dat"), first);
    EXPECT_FALSE(pack({"list", path("course/interface.dat")}).out.contains("interface.dat"));
}

// An empty folder packs into the empty file, which opens as an archive with no members.
TEST_F(PackTest, EmptyFolderGivesAnEmptyArchiveThatOpens) {
    // writeFile makes folders only on the way to a file, so the empty folder has to be made
    // directly.
    QDir().mkpath(path("empty"));
    const PackRun created = pack({"create", path("a.dat"), path("empty")});
    ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
    // Zero bytes, not even a header; yet the three-byte short.dat below is refused as shorter than
    // the header, so the empty file is a case of its own.
    EXPECT_EQ(readFile("a.dat"), QByteArray());
    const PackRun listed = pack({"list", path("a.dat")});
    EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    EXPECT_TRUE(listed.out.isEmpty());
}

TEST_F(PackTest, CatReadsAMemberInAnyCase) {
    makeCourse("course");
    ASSERT_EQ(pack({"create", path("a.dat"), path("course"), "--scramble", "*.htm"}).exitCode, 0);
    // Upper-case folder name, backslash separator and Cyrillic file name; the member was scrambled
    // at creation and comes back as the original UTF-8 text.
    const PackRun page = pack({"cat", path("a.dat"), "INFO\\тема 1.htm"});
    EXPECT_EQ(page.exitCode, 0);
    EXPECT_EQ(page.out, QString("<p>Теория</p>").toUtf8());
    EXPECT_EQ(pack({"cat", path("a.dat"), "pics\\logo.JPG"}).out, readFile("course/pics/Logo.jpg"));

    const PackRun missing = pack({"cat", path("a.dat"), "info\\нет.htm"});
    // A missing member exits with 1, distinct from the 2 used for unusable archives and for bad
    // usage.
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.out.isEmpty());
    EXPECT_TRUE(missing.err.contains("info\\нет.htm")) << missing.err.toStdString();
}

TEST_F(PackTest, ArchivesThatDoNotOpenGiveTheReason) {
    // Long enough for a header but with a wrong signature; none.dat is never written, so it covers
    // a file that cannot be opened at all.
    writeFile("bad.dat", "PK\x03\x04 not an archive at all");
    writeFile("short.dat", "BMA");
    const struct {
        QString file;
        QString reason;
    } cases[] = {
        {"bad.dat", "Неверная сигнатура архива"},
        {"short.dat", "Файл короче заголовка архива"},
        {"none.dat", "Не удаётся открыть файл архива"},
    };
    for (const auto& c : cases) {
        // Each of list, cat and extract must refuse the archive the same way, with exit code 2 and
        // the reason in standard error.
        const QList<QStringList> runs = {{"list", path(c.file)}, {"cat", path(c.file), "a.txt"},
                                         {"extract", path(c.file), path("out")}};
        for (const QStringList& args : runs) {
            const PackRun run = pack(args);
            EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
            EXPECT_TRUE(run.err.contains(c.reason)) << run.err.toStdString();
        }
    }
}

TEST_F(PackTest, ExtractRefusesNamesLandingOutsideTheFolder) {
    // ArchiveWriter::build writes members directly, so the archive can hold names that create
    // would never store.
    writeFile("evil.dat", ArchiveWriter::build({
                              {"..\\escaped.txt", "x", 0},
                              {"sub\\..\\..\\escaped2.txt", "x", 0},
                              {"", "x", 0},
                              {"sub\\ok.txt", "ok", 1},
                              {"sub\\..\\fine.txt", "fine", 0},
                          }));
    const PackRun run = pack({"extract", path("evil.dat"), path("out")});
    EXPECT_EQ(run.exitCode, 2);
    // The whole temporary folder is compared: ..\escaped.txt and sub\..\..\escaped2.txt would both
    // resolve to its root, one level above out, while sub\..\fine.txt resolves to out/fine.txt and
    // is allowed. Refusing some members does not stop the valid ones from being written.
    EXPECT_EQ(tree("."), (std::map<QString, QByteArray>{{"evil.dat", readFile("evil.dat")},
                                                         {"out/fine.txt", "fine"},
                                                         {"out/sub/ok.txt", "ok"}}));
    EXPECT_TRUE(run.err.contains("..\\escaped.txt")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("sub\\..\\..\\escaped2.txt")) << run.err.toStdString();
}

// Names equal but for case, a path longer than the archive allows, a name with a check-mark
// character and a missing folder must each be refused.
TEST_F(PackTest, CreateRefusesWhatAnArchiveCannotHold) {
    writeFile("twins/A.txt", "1");
    writeFile("twins/a.TXT", "2");
    writeFile("longname/" + QString(200, 'x') + "/" + QString(60, 'y'), "1");  // 261 bytes in all
    writeFile("foreign/✓.txt", "1");
    writeFile("keep.dat", "old archive");
    for (const QString folder : {"twins", "longname", "foreign", "no-such-folder"}) {
        const PackRun run = pack({"create", path("keep.dat"), path(folder)});
        EXPECT_EQ(run.exitCode, 2) << folder.toStdString();
        EXPECT_FALSE(run.err.isEmpty()) << folder.toStdString();
        // On refusal, the existing archive at the target path keeps its old bytes.
        EXPECT_EQ(readFile("keep.dat"), "old archive") << folder.toStdString();
    }
}

TEST_F(PackTest, BadUsageExitsWithTwoAndHelpExplainsEveryCommand) {
    // No command, an unknown command, each command with a missing or extra argument, and
    // --scramble without its pattern.
    const QList<QStringList> bad = {{}, {"frob"}, {"list"}, {"create", "a.dat"}, {"cat", "a.dat"},
                                    {"create", "a.dat", "dir", "--scramble"}, {"extract", "a", "b", "c"}};
    for (const QStringList& args : bad) EXPECT_EQ(pack(args).exitCode, 2) << args.join(' ').toStdString();
    const PackRun help = pack({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // Help goes to standard output with exit code 0 and names every command and the option.
    for (const char* word : {"create", "list", "cat", "extract", "--scramble"})
        EXPECT_TRUE(help.out.contains(word)) << word;
}
