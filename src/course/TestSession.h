#pragma once
// A test from composition to its graded report: the course side of the main
// window's "go_examen", "test_rep" and "test_examen" commands and of its
// countdown. The window plugs in through TestHost; the page's form controls
// through FormControls.
#include "course/ArrayInt.h"
#include "course/Countdown.h"
#include "course/CourseFiles.h"
#include "course/Journal.h"
#include "course/KeepData.h"
#include "course/ListControl.h"
#include "course/TestComposer.h"
#include "platform/core/FormControls.h"

#include <QColor>
#include <QRandomGenerator>
#include <optional>

namespace zv {

// What the main window does for a test: its controls, progress window and HTML view.
class TestHost {
public:
    virtual ~TestHost() = default;
    // Progress window: shown with its bar at 0 and pending events processed, or hidden.
    virtual void showProgress(bool shown) = 0;
    virtual void setBeforeTestView(const QString& page) = 0;  // the view and LoadFile of the page
    virtual void setTestView() = 0;                           // the "test in progress" controls
    virtual void setTimerText(const QString& text) = 0;       // caption of "label_timer"
    virtual void setTimerVisible(bool visible) = 0;
    // The viewer shows the text with the program folder followed by the test
    // folder as base, scrolled to the top, scroll bars brought up to date.
    virtual void showDocument(const QString& html) = 0;
    virtual void showTestButtons() = 0;  // "but_test_examen", "but_no_test"; position 0
    virtual void hideTestButtons() = 0;  // "label_timer", "but_test_examen", "but_no_test"
    virtual void dropFocus() = 0;        // no report field keeps the keyboard focus
    virtual void relayout() = 0;         // the viewer lays the document out again
    // The report controls, then UpdateJournalButton.
    virtual void setReportView() = 0;
    virtual FormControls& formControls() = 0;
};

struct TestOptions {
    QString testFolder;  // dir_test
    QString beforeTest;  // before_test
    QString rightColor;  // color_true, verbatim into the report's HTML
    QString wrongColor;  // color_false
    QColor answerTextColor = Qt::black;  // color_text
    int timeLimitMinutes = 0;  // timer; 0 = no limit
    TArrayInt entries;         // count_test, file_test, type_test

    // Raises ConversionError for a count or kind that is not a number. A bad
    // color_text keeps the default colour; its error text goes to `problems`,
    // so start-up can report it once rather than every test.
    static TestOptions FromOptions(const TKeepData& options, QStringList* problems = nullptr);
};

class TestSession {
public:
    // The program seeds with services().randomSeed(); tests fix it.
    TestSession(TestHost& host, CourseFiles& files, Journal& journal, TestOptions options, quint32 seed);

    void ShowBeforeTest();
    // Composes a new test and shows it; false when a test file could not be read.
    bool StartTest();
    void GradeTest();
    // Leaving the test for another view: the countdown stops and the test is
    // dropped, so it can no longer grade whatever page is shown then.
    void AbandonTest();
    bool hasTest() const { return composed_.has_value(); }
    int rightAnswers() const { return rightAnswers_; }
    Countdown& countdown() { return countdown_; }

private:
    QString markChoices(FormControls& forms, QString report);
    void markTypedAnswers(FormControls& forms, std::vector<bool>& answeredRight);
    void showRightAnswers(FormControls& forms, const std::vector<bool>& answeredRight);

    TestHost& host_;
    CourseFiles& files_;
    Journal& journal_;
    TestOptions options_;
    QRandomGenerator random_;
    Countdown countdown_;
    std::optional<ComposedTest> composed_;
    TListControl fieldStore_;
    std::optional<QColor> rightColor_;
    std::optional<QColor> wrongColor_;
    int rightAnswers_ = 0;
};

}  // namespace zv
