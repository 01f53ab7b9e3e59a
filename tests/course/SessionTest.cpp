/*
 * Tests TestSession end to end over in-memory course files, a FakeHost and a Journal in a
 * temporary data folder. FakeHost records every host call and turns the shown page into form
 * controls. Each test starts a test from two question files, one of choice questions and one of
 * typed answers. It sets answers on the fake controls, then grades by a direct call or by the
 * countdown. It checks the host calls, the report page, the coloured controls and the journal row.
 * Services come from ServicesScope, so messages and questions are recorded and the clock is fixed.
 */
#include "FakeForm.h"
#include "Fixtures.h"
#include "course/TestSession.h"
#include "support/Files.h"

#include <QFile>
#include <functional>
#include <utility>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zv;
using zv::test::FakeControl;
using zv::test::FakeForm;

namespace {

// Folder of the page templates, joined to their names with a backslash.
const QString kFolder = QStringLiteral("test\\");

// Pages are not rendered: showDocument turns the page's input tags into FakeForm controls, which
// the session reads and edits through formControls.
struct FakeHost : TestHost {
    QStringList calls;
    QString document;
    FakeForm form;

    // What the learner or the countdown does while the progress window processes events.
    std::function<void()> whileProgressShown;

    void showProgress(bool shown) override {
        calls.append(shown ? "progress shown" : "progress hidden");
        // std::exchange clears the hook before running it, so it runs once, and a showProgress
        // call made inside it does not run it again.
        if (shown && whileProgressShown) std::exchange(whileProgressShown, nullptr)();
    }
    void setBeforeTestView(const QString& page) override { calls.append("before-test " + page); }
    void setTestView() override { calls.append("test view"); }
    void setTimerText(const QString& text) override { calls.append("timer " + text); }
    void setTimerVisible(bool visible) override { calls.append(visible ? "timer shown" : "timer hidden"); }
    void showDocument(const QString& html) override {
        calls.append("document");
        document = html;
        form.loadInputs(html);
    }
    void showTestButtons() override { calls.append("test buttons"); }
    void hideTestButtons() override { calls.append("no test buttons"); }
    void dropFocus() override { calls.append("focus"); }
    void relayout() override { calls.append("layout"); }
    void setReportView() override { calls.append("report view"); }
    FormControls& formControls() override { return form; }

    // The control whose attribute has the value.
    FakeControl& with(const QString& attribute, const QString& value) {
        for (FakeControl& c : form.controls)
            if (c.attribute(attribute) == value) return c;
        // Throwing makes a test that looks for a missing control fail instead of going on with the
        // wrong one.
        throw std::runtime_error("no such control");
    }
};

// A choice question: the text, then the answers in order. The tests take the first answer as the
// right one (R1, R2).
QString choiceQuestion(const QString& text, const QStringList& answers) {
    QString xml = "<Q><QUESTBLOCK1><TEXT>" + text + "</TEXT></QUESTBLOCK1><QUESTBLOCK2>";
    for (const QString& a : answers) xml += "<TEXT>" + a + "</TEXT>";
    return xml + "</QUESTBLOCK2></Q>";
}

// A typed question with an empty answer block; separ is the separator of list answers.
QString typedQuestion(const QString& text, const QString& right, const QString& separ) {
    return "<Q><QUESTBLOCK1><TEXT>" + text + "</TEXT></QUESTBLOCK1><QUESTBLOCK2/><RIGHTANSWER separ=\"" + separ +
           "\">" + right + "</RIGHTANSWER></Q>";
}

// The file names its question template and report template after the prefix, e.g. choice.htm and
// choice_rep.htm.
QString listData(const QString& prefix, const QString& questions) {
    return "<LISTDATA template=\"" + prefix + ".htm\" rep_body=\"" + prefix + "_rep.htm\">" + questions + "</LISTDATA>";
}

class Session : public ::testing::Test {
protected:
    test::ServicesScope scope;
    QTemporaryDir dir;
    test::MemoryFiles files;
    FakeHost host;
    TKeepData options;
    std::unique_ptr<Journal> journal;
    std::unique_ptr<TestSession> session;

    void SetUp() override {
        scope.services->dataFolder = dir.path();
        // Three answer slots, but the slot of a missing answer is dropped. So c2 shows two radios,
        // and the page has 3 + 2 radios and 2 text fields, 7 controls in all.
        files.put(kFolder + "choice.htm",
                  "<p>Q<num></p><ans1><input type=\"radio\" id=\"<id1>\" need=\"<need1>\" value=\"<answer1>\"></ans1>"
                  "<ans2><input type=\"radio\" id=\"<id2>\" need=\"<need2>\" value=\"<answer2>\"></ans2>"
                  "<ans3><input type=\"radio\" id=\"<id3>\" need=\"<need3>\" value=\"<answer3>\"></ans3>");
        // In the report, each tdparamN is replaced according to how that answer was chosen and
        // whether it is right.
        files.put(kFolder + "choice_rep.htm",
                  "<tr><ans1><td tdparam1><answer1></td></ans1><ans2><td tdparam2><answer2></td></ans2>"
                  "<ans3><td tdparam3><answer3></td></ans3></tr>");
        files.put(kFolder + "typed.htm", "<p><quest></p><input type=\"text\" id=\"<id_textfield>\" title=\"<quest>\">");
        // The rans block carries the right answer in a control whose id is show followed by the
        // question text.
        files.put(kFolder + "typed_rep.htm",
                  "<input type=\"text\" inputparam1 need=\"<need>\" separ=\"<separ>\" title=\"<quest>\">"
                  "<rans><input type=\"text\" id=\"show<quest>\" value=\"<rightanswer>\"></rans>");
        files.put("choice.xml", listData("choice", choiceQuestion("c1", {"R1", "W1a", "W1b"}) +
                                                       choiceQuestion("c2", {"R2", "W2a"})));
        files.put("typed.xml", listData("typed", typedQuestion("city", QStringLiteral("Москва"), "") +
                                                     typedQuestion("trees", QStringLiteral("$1дуб;клён#берёза"), ";")));
        setOptions("20");
    }

    // Recreates the journal and the session, so a test can start afresh with another timer. The
    // timer is in minutes (20 shows 00:20:00), and count_test asks two questions from each file.
    void setOptions(const QString& timer) {
        options.SetLines({"dir_test=" + kFolder, "before_test=test\\before.htm", "color_true=green",
                          "color_false=#FF0000", "color_text=#000080", "timer=" + timer, "count_test=2;2",
                          "file_test=choice.xml;typed.xml", "type_test=5;0"});
        // Folder Zorvan under the data folder, with a bare template holding only the marker.
        journal = std::make_unique<Journal>("Zorvan", [] { return QStringLiteral("<table><insert></table>"); });
        session = std::make_unique<TestSession>(host, files, *journal, TestOptions::FromOptions(options), 5);
    }

    // Two of four right: R1 right, W2a wrong, city right despite blanks and case, trees wrong.
    // MarkOf(2, 4) gives 4.
    void answer() {
        host.with("value", "R1").checked = true;
        host.with("value", "W2a").checked = true;
        host.with("title", "city").text = QStringLiteral("  моСКва ");
        host.with("title", "trees").text = QStringLiteral("сосна");
    }

    QString journalText() { return codec::decode(test::readFile(journal->filePath())); }
};

}  // namespace

TEST_F(Session, StartShowsTheTestWithTheCountdown) {
    ASSERT_TRUE(session->StartTest());
    // The progress window wraps the page load, and the timer text is set before the test view is
    // shown.
    EXPECT_EQ(host.calls, QStringList({"progress shown", "timer 00:20:00", "test view", "timer shown", "document",
                                       "progress hidden", "test buttons"}));
    EXPECT_TRUE(session->countdown().isRunning());
    EXPECT_EQ(host.form.controls.size(), 7);
    for (const FakeControl& c : host.form.controls) EXPECT_FALSE(c.checked);
    EXPECT_EQ(host.with("value", "R1").attribute("need"), "1") << "kind 5 keeps file order";

    // Starting again replaces the page, and control ids are numbered from 1 again.
    ASSERT_TRUE(session->StartTest());
    QStringList ids;
    for (const FakeControl& c : host.form.controls) ids.append(c.id);
    ids.sort();
    EXPECT_EQ(ids, QStringList({"1", "2", "3", "4", "5", "6", "7"})) << "a new test numbers afresh";
}

TEST_F(Session, AbandonedTestIsNeverGraded) {
    ASSERT_TRUE(session->StartTest());
    // Abandoning stops the countdown, and a later GradeTest writes no journal row.
    session->AbandonTest();
    EXPECT_FALSE(session->countdown().isRunning());
    session->GradeTest();
    EXPECT_FALSE(journal->exists());
}

TEST_F(Session, GradingColoursTheReportAndWritesTheJournal) {
    ASSERT_TRUE(session->StartTest());
    answer();
    const QString w1a = host.with("value", "W1a").id;
    // 90 ticks give the time 00:01:30 written in the journal.
    for (int i = 0; i < 90; ++i) session->countdown().tick();
    host.calls.clear();
    session->GradeTest();

    EXPECT_EQ(host.calls, QStringList({"progress shown", "no test buttons", "document", "focus", "layout",
                                       "progress hidden", "report view"}));
    // The right answer is green whether chosen (R1) or not (R2), and a chosen wrong one is red. An
    // unchosen wrong one keeps a tdparam mark with its control id.
    EXPECT_TRUE(host.document.contains("<td bgcolor=\"green\">R1</td>"));
    EXPECT_TRUE(host.document.contains("<td bgcolor=\"green\">R2</td>")) << "right but not chosen";
    EXPECT_TRUE(host.document.contains("<td bgcolor=\"#FF0000\">W2a</td>"));
    EXPECT_TRUE(host.document.contains("<td tdparam" + w1a + "id>W1a</td>"));

    const FakeControl& city = host.with("title", "city");
    // The typed text is put back as given, coloured by rightness, drawn in color_text and made
    // read-only.
    EXPECT_EQ(city.text, QStringLiteral("  моСКва ")) << "the typed answer reappears";
    EXPECT_EQ(city.background, QColor("green"));
    EXPECT_EQ(city.fontColor, QColor("#000080"));
    EXPECT_TRUE(city.readOnly);
    const FakeControl& trees = host.with("title", "trees");
    EXPECT_EQ(trees.background, QColor("#FF0000"));

    // A right answer hides and empties its right-answer block. A wrong one shows the right answer,
    // up to the #, on green.
    const FakeControl& cityAnswer = host.form.byId("showcity");
    EXPECT_TRUE(cityAnswer.blockHidden) << "answered rightly: its right answer is hidden";
    EXPECT_EQ(cityAnswer.text, "");
    EXPECT_FALSE(cityAnswer.border);
    const FakeControl& treesAnswer = host.form.byId("showtrees");
    EXPECT_FALSE(treesAnswer.blockHidden);
    EXPECT_EQ(treesAnswer.text, QStringLiteral("$1дуб;клён"));
    EXPECT_EQ(treesAnswer.background, QColor("green"));

    EXPECT_EQ(session->rightAnswers(), 2);
    EXPECT_EQ(journalText(), "<table><tr align=\"center\"> <td>2/4</td> <td>4</td> <td>09.03.2026</td> "
                             "<td>00:01:30</td> </tr>\r\n<insert></table>\r\n");
    EXPECT_TRUE(scope.messages.isEmpty());

    // A second GradeTest of the same test adds no row.
    session->GradeTest();
    EXPECT_EQ(journalText().count("<tr"), 1) << "a test is graded once";
}

// The progress window processes events while grading runs: a double-click on
// the check button or the countdown's last tick arrives inside the grading.
TEST_F(Session, GradingThatIsReenteredGradesOnce) {
    // Each intruder runs inside showProgress(true) during grading: either a second GradeTest, or
    // 1200 ticks that end the 20-minute countdown.
    const std::pair<const char*, std::function<void(TestSession&)>> intruders[] = {
        {"second click", [](TestSession& s) { s.GradeTest(); }},
        {"countdown ends", [](TestSession& s) { for (int i = 0; i < 1200; ++i) s.countdown().tick(); }},
    };
    for (const auto& [what, intrude] : intruders) {
        SCOPED_TRACE(what);
        // Each round starts with no journal file, so its single row can be counted.
        QFile::remove(journal->filePath());
        ASSERT_TRUE(session->StartTest());
        answer();
        host.calls.clear();
        // The hook holds intrude by reference; it is run and cleared during the GradeTest below,
        // while the loop variable still lives.
        host.whileProgressShown = [this, &intrude] { intrude(*session); };
        session->GradeTest();
        EXPECT_EQ(host.calls.count("document"), 1) << "one graded report";
        EXPECT_EQ(host.calls.count("report view"), 1);
        EXPECT_EQ(journalText().count("<tr"), 1) << "one journal row";
        EXPECT_TRUE(journalText().contains("<td>2/4</td>"));
    }
}

TEST_F(Session, CountdownGradesAtZero) {
    ASSERT_TRUE(session->StartTest());
    // 1199 ticks leave one second. The 1200th reaches zero and grades with nothing answered: 0/4,
    // mark 2, time 00:20:00.
    for (int i = 0; i < 1199; ++i) session->countdown().tick();
    EXPECT_EQ(host.calls.filter("timer 0").last(), "timer 00:00:01");
    EXPECT_FALSE(journal->exists());
    session->countdown().tick();
    EXPECT_FALSE(session->countdown().isRunning());
    EXPECT_TRUE(journalText().contains("<td>0/4</td> <td>2</td> <td>09.03.2026</td> <td>00:20:00</td>"));
}

TEST_F(Session, NoTimeLimitMeansNoCountdown) {
    // Zero, empty and unreadable time limits all hide the timer and start no countdown, and a tick
    // grades nothing.
    for (const char* timer : {"0", "", "abc"}) {
        setOptions(timer);
        host.calls.clear();
        ASSERT_TRUE(session->StartTest());
        EXPECT_TRUE(host.calls.contains("timer hidden")) << timer;
        EXPECT_TRUE(host.calls.filter("timer 0").isEmpty()) << timer;
        EXPECT_FALSE(session->countdown().isRunning()) << timer;
        session->countdown().tick();
        EXPECT_FALSE(journal->exists()) << timer << ": not graded by itself";
    }
    // With no countdown, the time is the clock at grading less the clock at start: 95 seconds give
    // 00:01:35.
    scope.services->clock = scope.services->clock.addSecs(95);
    session->GradeTest();
    EXPECT_TRUE(journalText().contains("<td>00:01:35</td>")) << "time taken from the clock";
}

TEST_F(Session, BrokenTestFileIsReported) {
    // A typed.xml that does not parse makes StartTest fail with one message naming the file. The
    // host goes back to the before-test page.
    files.put("typed.xml", "<LISTDATA><Q></LISTDATA>");
    EXPECT_FALSE(session->StartTest());
    ASSERT_EQ(scope.messages.size(), 1);
    EXPECT_TRUE(scope.messages[0].startsWith(QStringLiteral("Не удалось составить тест.\r\ntyped.xml: Ошибка")))
        << qPrintable(scope.messages[0]);
    EXPECT_EQ(host.calls.last(), "before-test test\\before.htm");
    EXPECT_FALSE(session->hasTest());
    EXPECT_FALSE(session->countdown().isRunning());
}

TEST_F(Session, BadColourLeavesFieldsUncolouredButGrades) {
    // No timer and one file of two typed questions, with a color_true that cannot be read.
    options.SetLines({"dir_test=" + kFolder, "color_true=notacolour", "color_false=#FF0000", "color_text=#000080",
                      "count_test=2", "file_test=typed.xml"});
    session = std::make_unique<TestSession>(host, files, *journal, TestOptions::FromOptions(options), 5);
    ASSERT_TRUE(session->StartTest());
    host.with("title", "city").text = QStringLiteral("Москва");
    session->GradeTest();
    // The right city answer gets no background, yet the row 1/2 is still written.
    EXPECT_FALSE(host.with("title", "city").background.isValid());
    EXPECT_TRUE(journalText().contains("<td>1/2</td>"));
}

// A colour for typed answers that cannot be read is a problem of the course,
// told once at start; every test still starts, with answers in black.
TEST_F(Session, BadAnswerTextColourIsAProblemToReportNotAnError) {
    options.SetLines({"dir_test=" + kFolder, "color_true=green", "color_false=red", "color_text=zzz",
                      "count_test=2", "file_test=typed.xml"});
    QStringList problems;
    // Parsing collects one problem naming the bad value and falls back to black for typed answers.
    const TestOptions parsed = TestOptions::FromOptions(options, &problems);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains("zzz")) << qPrintable(problems[0]);
    EXPECT_EQ(parsed.answerTextColor, QColor(Qt::black));

    session = std::make_unique<TestSession>(host, files, *journal, TestOptions::FromOptions(options), 5);
    ASSERT_TRUE(session->StartTest());
    session->GradeTest();
    EXPECT_EQ(host.with("title", "city").fontColor, QColor(Qt::black));
    // The bad colour is not shown as a message when the session starts or grades.
    EXPECT_TRUE(scope.messages.isEmpty());
}

// The total in the journal is what the options ask for (the sum of the counts),
// not the number of questions the files could give.
TEST_F(Session, TotalIsTheSumOfTheCountsAskedFor) {
    // Three choice questions are asked from a file of two, yet the total is 3 + 2 = 5. Only city
    // is right, and 1 of 5 gives mark 2.
    options.SetLines({"dir_test=" + kFolder, "color_true=green", "color_false=red", "color_text=#000000",
                      "count_test=3;2", "file_test=choice.xml;typed.xml", "type_test=5;0"});
    session = std::make_unique<TestSession>(host, files, *journal, TestOptions::FromOptions(options), 5);
    ASSERT_TRUE(session->StartTest());
    host.with("title", "city").text = QStringLiteral("Москва");
    session->GradeTest();
    EXPECT_TRUE(journalText().contains("<td>1/5</td> <td>2</td>")) << qPrintable(journalText());
}
