/*
 * Tests the journal of results, a file under the services' data folder. The file starts from an
 * HTML template and gets one row per graded test, placed before the <insert> marker. Each test
 * builds a Journal over a temporary data folder and drives it with a RecordingView. It then checks
 * the file bytes, the view and button calls, the question asked before clearing and the messages
 * reported on failure. The file is written in the codec's encoding with CR LF line ends. A failed
 * write or a folder that cannot be made is reported by message, and the old file stays.
 */
#include "Fixtures.h"
#include "course/Journal.h"
#include "course/Marks.h"
#include "platform/core/FileSystem.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace zv;

namespace {

// The template uses LF line ends, but the journal file holds them as CR LF, as the expected bytes
// below show.
const QString kTemplate = QStringLiteral("<html><table><tr><th>Оценка</th></tr>\n<insert>\n</table></html>\n");

// One object stands for both the view and the button, so a test sees the calls of both in one
// ordered list.
struct RecordingView : JournalView, JournalButton {
    QStringList calls;
    void setJournalView() override { calls.append("view"); }
    void loadJournalFile(const QString& path) override { calls.append("file " + path); }
    void loadCourseFile(const QString& name) override { calls.append("course " + name); }
    void setJournalEnabled(bool enabled) override { calls.append(enabled ? "enabled" : "disabled"); }
};

// A row for 4 questions graded on 9 March 2026 in 90 seconds, in the Russian locale. JournalRow
// ends it with CR LF and the marker, so the marker stays behind each inserted row.
QString row(int right) { return JournalRow(right, 4, QDate(2026, 3, 9), 90, QLocale(QLocale::Russian, QLocale::Russia)); }
// The expected cells of row(right) without the marker: 90 seconds read 00:01:30 and the mark comes
// from MarkOf, so cells(3) holds 3/4 and 5.
QString cells(int right) {
    return QStringLiteral("<tr align=\"center\"> <td>%1/4</td> <td>%2</td> <td>09.03.2026</td> <td>00:01:30</td> </tr>")
        .arg(right)
        .arg(MarkOf(right, 4));
}

class JournalFile : public ::testing::Test {
protected:
    test::ServicesScope scope;
    QTemporaryDir dir;
    QString templateText = kTemplate;
    RecordingView view;

    // Every journal folder resolves under this data folder inside the temporary directory, which
    // goes away with the fixture.
    void SetUp() override { scope.services->dataFolder = dir.filePath("data"); }
    // The folder name uses Windows separators. The template is read through the lambda, so a test
    // may change templateText before calling journal(). The lambda captures the fixture, so a
    // Journal must not outlive it.
    Journal journal(const QString& folderName = QStringLiteral("Zorvan\\Журнал\\")) {
        return Journal(folderName, [this] { return templateText; });
    }
    static QByteArray bytesOf(const Journal& j) { return test::readFile(j.filePath()); }
};

}  // namespace

TEST_F(JournalFile, FirstGradingStartsFromTheTemplate) {
    Journal j = journal();
    EXPECT_EQ(j.filePath(), dir.filePath(QStringLiteral("data/Zorvan/Журнал/Journal.htm")));
    // With no file yet the button is disabled and false is returned; after the first row it is
    // enabled and true is returned.
    EXPECT_FALSE(j.UpdateJournalButton(view));
    ASSERT_TRUE(j.AppendJournalRow(row(3)));
    EXPECT_TRUE(j.UpdateJournalButton(view));
    EXPECT_EQ(view.calls, QStringList({"disabled", "enabled"}));
    // The first row lands just before the marker, and every line end in the file becomes CR LF.
    EXPECT_EQ(bytesOf(j), codec::encode("<html><table><tr><th>Оценка</th></tr>\r\n" + cells(3) +
                                        "\r\n<insert>\r\n</table></html>\r\n"));
    EXPECT_TRUE(scope.messages.isEmpty());
}

TEST_F(JournalFile, RowsStandInTheOrderOfGrading) {
    Journal j = journal();
    for (int right : {1, 4, 2}) ASSERT_TRUE(j.AppendJournalRow(row(right)));
    const QString text = codec::decode(bytesOf(j));
    EXPECT_LT(text.indexOf(cells(1)), text.indexOf(cells(4)));
    EXPECT_LT(text.indexOf(cells(4)), text.indexOf(cells(2)));
    EXPECT_LT(text.indexOf(cells(2)), text.indexOf("<insert>"));
    // Rows keep the order of grading, and the file still holds a single marker after three
    // appends.
    EXPECT_EQ(text.count("<insert>"), 1);
}

TEST_F(JournalFile, ClearLeavesTheTemplateAndShowsIt) {
    Journal j = journal();
    j.AppendJournalRow(row(1));
    j.AppendJournalRow(row(2));
    ASSERT_TRUE(j.ClearJournal(view));
    EXPECT_EQ(codec::decode(bytesOf(j)), QString(kTemplate).replace("\n", "\r\n"));
    // Clearing switches to the journal view and loads the file by its Windows-form path.
    EXPECT_EQ(view.calls, QStringList({"view", "file " + fs::toWindows(j.filePath())}));
    EXPECT_TRUE(j.UpdateJournalButton(view)) << "the file still exists";
}

// Clearing erases every result, so it is asked first; only Да clears.
TEST_F(JournalFile, ClearAsksFirstAndNoKeepsTheResults) {
    Journal j = journal();
    ASSERT_TRUE(j.AppendJournalRow(row(3)));
    const QByteArray before = bytesOf(j);
    // With the answer No nothing is written, and the view gets no call.
    scope.services->answer = false;
    EXPECT_FALSE(j.ClearJournal(view));
    EXPECT_EQ(bytesOf(j), before);
    EXPECT_EQ(view.calls, QStringList{}) << "the view stays as it was";
    EXPECT_EQ(scope.services->questions, QStringList{QStringLiteral("Очистить журнал? Все результаты будут удалены.")});

    scope.services->answer = true;
    EXPECT_TRUE(j.ClearJournal(view));
    EXPECT_FALSE(codec::decode(bytesOf(j)).contains(cells(3)));
    // Each clear asks again; the earlier No is not remembered.
    EXPECT_EQ(scope.services->questions.size(), 2);
}

TEST_F(JournalFile, WithoutAFileTheTemplateIsShown) {
    journal().ShowJournal(view);
    // With no journal file, the course's own content\Journal.htm is loaded instead.
    EXPECT_EQ(view.calls, QStringList({"view", "course content\\Journal.htm"}));
}

TEST_F(JournalFile, MarkerTwiceTakesEachRowTwice) {
    // Every marker takes each row, so two markers give two copies of each row.
    templateText = "<insert><hr><insert>";
    Journal j = journal();
    j.AppendJournalRow(row(1));
    j.AppendJournalRow(row(2));
    const QString text = codec::decode(bytesOf(j));
    EXPECT_EQ(text.count(cells(1)), 2);
    EXPECT_EQ(text.count(cells(2)), 2);
}

TEST_F(JournalFile, FolderStaysInsideTheDataFolder) {
    struct Case {
        const char* option;
        const char* folder;
    };
    const Case cases[] = {{"Zorvan\\", "data/Zorvan/"},
                          {"..\\..\\etc\\", "data/etc/"},
                          {"C:\\Courses\\", "data/Courses/"},
                          {"/tmp/x", "data/tmp/x/"},
                          {"", "data/"}};
    for (const Case& c : cases) EXPECT_EQ(journal(c.option).folder(), dir.filePath(c.folder)) << c.option;
}

TEST_F(JournalFile, FailedWriteKeepsTheOldJournal) {
    Journal j = journal();
    ASSERT_TRUE(j.AppendJournalRow(row(4)));
    const QByteArray before = bytesOf(j);

    // A file size limit makes the write fail even for root, as a full disk would.
    rlimit old{};
    // The limit is set to the current file size, so the longer journal cannot be written. SIGXFSZ
    // is ignored because going past the limit would otherwise end the process. Both are restored
    // at once so the checks below run normally.
    getrlimit(RLIMIT_FSIZE, &old);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = rlim_t(before.size());
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = j.AppendJournalRow(row(1));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(bytesOf(j), before);
    ASSERT_EQ(scope.messages.size(), 1);
    EXPECT_TRUE(scope.messages[0].startsWith(QStringLiteral("Не удалось сохранить результат теста в журнал.")));
    // After the failed write, only Journal.htm is left in the folder.
    EXPECT_EQ(QDir(j.folder()).entryList(QDir::Files), QStringList{"Journal.htm"}) << "no half-written file left";
}

TEST_F(JournalFile, FolderThatCannotBeMadeIsReported) {
    // A plain file named data sits where the data folder must be made, so creating the journal
    // folder fails.
    QFile blocker(dir.filePath("data"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    RecordingView unused;
    // The default answer Yes lets ClearJournal reach folder creation; it reports that failure in
    // one message and returns false.
    EXPECT_FALSE(journal().ClearJournal(unused));
    ASSERT_EQ(scope.messages.size(), 1);
    EXPECT_TRUE(scope.messages[0].startsWith(QStringLiteral("Не удалось очистить журнал.\r\nНе удалось создать папку")));
}
