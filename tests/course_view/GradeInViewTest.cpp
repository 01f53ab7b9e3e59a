// A test composed, answered and graded in a real HTML view: the page's fields
// are what the learner changes and what the report colours.
#include "Fixtures.h"
#include "course/TestSession.h"
#include "platform/html/HtmlViewer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zv;

namespace {

// The folder prefix uses a backslash, and the same string is given to dir_test below, so template
// names resolve to these in-memory keys.
const QString kFolder = QStringLiteral("test\\");

// A TestHost whose only real work is rendering: showDocument loads the HTML into a live
// HtmlViewer, and formControls exposes that viewer's fields. All other host callbacks do nothing.
struct ViewHost : TestHost {
    HtmlViewer view;
    void showProgress(bool) override {}
    void setBeforeTestView(const QString&) override {}
    void setTestView() override {}
    void setTimerText(const QString&) override {}
    void setTimerVisible(bool) override {}
    void showDocument(const QString& html) override { view.loadHtml(html); }
    void showTestButtons() override {}
    void hideTestButtons() override {}
    void dropFocus() override {}
    void relayout() override {}
    void setReportView() override {}
    FormControls& formControls() override { return view.formControls(); }
};

// Returns the position of the first control whose attribute equals value, or -1 when none does.
int indexOf(const QList<FormControl>& controls, const QString& attribute, const QString& value) {
    for (int i = 0; i < controls.size(); ++i)
        if (controls[i].attribute(attribute) == value) return i;
    return -1;
}

}  // namespace

TEST(GradeInView, AnswersSetInThePageAreGradedAndColoured) {
    test::ServicesScope scope;
    QTemporaryDir dir;
    scope.services->dataFolder = dir.path();
    test::MemoryFiles files;
    // The <...> placeholders are filled in by the session from the question file. Each answer
    // becomes a radio button in the group q<num>.
    files.put(kFolder + "choice.htm",
              "<p><quest></p><ans1><input type=\"radio\" name=\"q<num>\" id=\"<id1>\" need=\"<need1>\" "
              "value=\"<answer1>\"></ans1><ans2><input type=\"radio\" name=\"q<num>\" id=\"<id2>\" "
              "need=\"<need2>\" value=\"<answer2>\"></ans2>");
    files.put(kFolder + "choice_rep.htm", "<p><quest></p>");
    files.put(kFolder + "typed.htm", "<p><quest></p><input type=\"text\" id=\"<id_textfield>\" title=\"<quest>\">");
    files.put(kFolder + "typed_rep.htm", "<input type=\"text\" inputparam1 need=\"<need>\" separ=\"<separ>\" title=\"<quest>\">");
    // One question with text c1 and two answers, R1 and W1. The expected score below depends on R1
    // being graded as right.
    files.put("choice.xml", "<LISTDATA template=\"choice.htm\" rep_body=\"choice_rep.htm\"><Q><QUESTBLOCK1>"
                            "<TEXT>c1</TEXT></QUESTBLOCK1><QUESTBLOCK2><TEXT>R1</TEXT><TEXT>W1</TEXT>"
                            "</QUESTBLOCK2></Q></LISTDATA>");
    // The right answer for the typed question is "Москва", with an empty separator.
    files.put("typed.xml", QStringLiteral("<LISTDATA template=\"typed.htm\" rep_body=\"typed_rep.htm\"><Q><QUESTBLOCK1>"
                                          "<TEXT>city</TEXT></QUESTBLOCK1><QUESTBLOCK2/><RIGHTANSWER separ=\"\">Москва"
                                          "</RIGHTANSWER></Q></LISTDATA>"));
    TKeepData options;
    // One question is taken from each of the two files. color_true must come back as the report
    // colour of a right answer.
    options.SetLines({"dir_test=" + kFolder, "color_true=#00FF00", "color_false=#FF0000", "color_text=#000080",
                      "timer=0", "count_test=1;1", "file_test=choice.xml;typed.xml", "type_test=5;0"});
    // The journal fills a table template; the saved file is checked for the result row at the end.
    Journal journal("Zorvan", [] { return QStringLiteral("<table><insert></table>"); });
    ViewHost host;
    // The viewer is sized and shown before the session renders into it, so the page's fields exist
    // when read.
    host.view.resize(800, 600);
    host.view.show();
    TestSession session(host, files, journal, TestOptions::FromOptions(options), 3);

    ASSERT_TRUE(session.StartTest());
    QList<FormControl> page = host.formControls().read();
    // Two radio buttons from the choice question and one text field from the typed question.
    ASSERT_EQ(page.size(), 3);
    const int right = indexOf(page, "value", "R1");
    const int city = indexOf(page, "title", "city");
    ASSERT_GE(right, 0);
    ASSERT_GE(city, 0);
    // apply changes the page by control index: it checks the R1 radio and types the city answer,
    // with spaces and lower case.
    host.formControls().apply({{.index = right, .checked = true}, {.index = city, .text = QStringLiteral(" москва ")}});

    // Grading replaces the page with the report through showDocument, so the next read sees the
    // report's fields.
    session.GradeTest();
    // " москва " is counted right against "Москва", so the typed answer is compared without regard
    // to case or surrounding spaces.
    EXPECT_EQ(session.rightAnswers(), 2);
    const QList<FormControl> report = host.formControls().read();
    const int reportCity = indexOf(report, "title", "city");
    ASSERT_GE(reportCity, 0);
    // The report template's field has no value of its own, so this text can only come from the
    // session copying the learner's answer back, spaces kept.
    EXPECT_EQ(report[reportCity].text, QStringLiteral(" москва ")) << "the typed answer comes back into the report";
    // The field is coloured with color_true, #00FF00, which the view reports as rgb(0, 255, 0).
    EXPECT_EQ(report[reportCity].color, "rgb(0, 255, 0)");
    QFile saved(journal.filePath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("<td>2/2</td> <td>5</td>"));
}
