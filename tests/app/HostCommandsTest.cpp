// The main window's course commands on a small course written in the test:
// page switching, unknown commands, lists, pages, walking, going back to the
// list, and the print mode. One window serves the whole suite (the web engine
// is slow to start); each test first puts it in the state it needs.
#include "TestCourse.h"

#include "app/MainWindow.h"
#include "archive/Archive.h"
#include "archive/Paths.h"
#include "controls/Registration.h"
#include "controls/SkLabel.h"  // before SkHtml.h, which keeps a pointer to one
#include "controls/SkHtml.h"
#include "controls/SkSpeedButton.h"
#include "controls/SkTreeView.h"
#include "engine/Stract.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Services.h"
#include "platform/html/HtmlViewer.h"
#include "platform/theme/TeNotebook.h"
#include "print/PreviewForm.h"
#include "support/Files.h"
#include "support/MessageLog.h"
#include "support/ScopedEnv.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace zv {
namespace {

// Keeps the journal inside the test's folder; answers questions as told when
// no message log takes them.
class TestServices : public Services {
public:
    explicit TestServices(QString appData) : appData_(std::move(appData)) {}
    QString specialFolder(SpecialFolder folder) const override {
        return folder == SpecialFolder::AppData ? appData_ : Services::specialFolder(folder);
    }
    bool showQuestionBox(const QString& text, bool) override {
        questions << text;
        return answer;
    }

    bool answer = false;
    QStringList questions;

private:
    QString appData_;
};

class HostCommands : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        ASSERT_TRUE(dir_->isValid());
        test::WriteTestCourse(dir_->path());
        log_ = new test::MessageLog;
        auto testServices = std::make_unique<TestServices>(dir_->filePath("appdata"));
        services_ = testServices.get();
        previousServices_ = setServices(std::move(testServices)).release();
        RegisterControlTypes();
        SetProgramFolder(dir_->path());
        window_ = new TfrmMain;
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
        setServices(std::unique_ptr<Services>(previousServices_));
        delete log_;
        log_ = nullptr;
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override { log_->clear(); }

    static QStringList messages() { return log_->messages(); }

    static void run(const QString& action) { window_->HostAction({action}); }
    static TSkStract& engine() { return *window_->currentEngine(); }
    static QStringList objectNames() {
        QStringList names;
        for (QObject* object : engine().AllObjects()) names << object->objectName().toLower();
        return names;
    }
    // The working screen's controls; the show page must be current.
    static TSkHtml& html() { return *engine().GetHtml("html"); }
    static TSkSpeedButton& button(const char* name) { return *engine().GetSpButton(name); }
    static TSkLabel& label(const char* name) { return *engine().GetLabel(name); }
    static QWidget& widget(const char* name) { return *qobject_cast<QWidget*>(engine().GetControl(name)); }
    static QString shownFile() { return html().Viewer()->currentFile(); }
    static QStringList links() {
        return html().Viewer()
            ->runAndWait("Array.from(document.links).map(a => a.getAttribute('href')).join(' ')")
            .toString()
            .split(u' ', Qt::SkipEmptyParts);
    }
    static int scrolled() { return html().Viewer()->runAndWait("Math.round(window.scrollY)").toInt(); }

    static QTemporaryDir* dir_;
    static test::MessageLog* log_;
    static TfrmMain* window_;
    static Services* previousServices_;
    static TestServices* services_;
};

QTemporaryDir* HostCommands::dir_ = nullptr;
test::MessageLog* HostCommands::log_ = nullptr;
TfrmMain* HostCommands::window_ = nullptr;
Services* HostCommands::previousServices_ = nullptr;
TestServices* HostCommands::services_ = nullptr;

// The first show lifts the window a little; later shows leave it where it is.
TEST_F(HostCommands, LaterShowsDoNotMoveTheWindow) {
    const QPoint shown = window_->pos();
    for (int i = 0; i < 2; ++i) {
        window_->hide();
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
        EXPECT_EQ(window_->pos(), shown);
    }
}

// The reading window is modal: it is looked at and closed from the event loop
// once it is listed among the open windows.
TEST_F(HostCommands, ReadShowsTheFileInAModalWindow) {
    QString description, file;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        const QList<DumpedWindow> windows = window_->dumpedWindows();
        if (windows.size() < 2 || !windows.last().window->isVisible()) return;
        watcher.stop();
        const DumpedWindow& read = windows.last();
        description = read.descriptions.join(';');
        if (!read.engines.isEmpty())
            if (TSkHtml* view = read.engines.first()->GetHtml("html")) file = view->Viewer()->currentFile();
        read.window->close();
    });
    watcher.start(50);
    // Should the window never be seen, the test still ends.
    QTimer::singleShot(20000, &watcher, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isModal() && w->isVisible()) w->close();
    });
    run("read*info\\t1.htm");
    EXPECT_FALSE(watcher.isActive()) << "the reading window was never listed";
    EXPECT_EQ(description, "struct_read.txt");
    EXPECT_TRUE(file.endsWith("t1.htm")) << file.toStdString();
    for (const DumpedWindow& listed : window_->dumpedWindows())
        EXPECT_NE(listed.descriptions.join(';'), "struct_read.txt") << "the reading window is still listed";
    EXPECT_EQ(messages(), QStringList{});
}

TEST_F(HostCommands, UnknownCommandsShowTheirNameAndChangeNothing) {
    run("goto*4");
    struct Case {
        const char* action;
        const char* shown;
    } const cases[] = {
        {"no_such_command", "no_such_command"},
        {"no_such_command*1*2//goto*1", "no_such_command"},  // later commands are not looked at
        {"goto*7", "goto"},
        {"goto", "goto"},
        {"GOTO*0", "goto"},
        {"Print_Everything", "print_everything"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        log_->clear();
        run(c.action);
        EXPECT_EQ(messages(), QStringList{c.shown});
        EXPECT_TRUE(objectNames().contains("lbl_other")) << "the page changed";
    }
}

TEST_F(HostCommands, PagesSwitchByGotoAndShow) {
    struct Case {
        const char* action;
        const char* markerObject;  // an object of the page that must be current
        const char* downButton;    // the mode button pressed, if any
    } const cases[] = {
        {"goto*4", "lbl_other", nullptr},       {"show_main", "lbl_start", nullptr},
        {"goto*1", "html", "but_info"},         {"show_main", "lbl_start", nullptr},
        {"goto*3", "html", "but_memra"},        {"GOTO*4", "lbl_other", nullptr},
        {"goto*2", "html", "but_examen"},       {"show_teor", "html", "but_info"},
        {"show_test", "html", "but_examen"},    {"show_memra", "html", "but_memra"},
        {"show_main", "lbl_start", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        run(c.action);
        EXPECT_TRUE(objectNames().contains(c.markerObject));
        EXPECT_EQ(engine().window().PageBook()->currentIndex(), engine().OwnPage()) << "page not on view";
        if (!c.downButton) continue;
        for (const char* mode : {"but_info", "but_memra", "but_examen"})
            EXPECT_EQ(button(mode).downState(), qstrcmp(mode, c.downButton) == 0) << mode;
    }
    EXPECT_EQ(messages(), QStringList{});
}

TEST_F(HostCommands, ListsLinkEveryTopicWithATitle) {
    run("goto*1");
    EXPECT_EQ(links(), (QStringList{"$info*0", "$info*1", "$info*3"}));
    // The fourth topic names its own item template.
    EXPECT_EQ(html().Viewer()->runAndWait("Array.from(document.querySelectorAll('li.x a')).map(a => a.getAttribute('href')).join()").toString(),
              "$info*3");
    EXPECT_TRUE(label("label_title").isHidden());
    EXPECT_EQ(label("label_title").fullCaption(), "");
    EXPECT_FALSE(widget("but_go_info").isHidden());
    EXPECT_FALSE(widget("but_go_info").isEnabled());

    run("go_memra");
    EXPECT_EQ(links(), (QStringList{"$memra*0", "$memra*3"}));
    EXPECT_EQ(messages(), QStringList{});
}

TEST_F(HostCommands, OpeningAPageSetsTitleButtonsAndPrintMode) {
    struct Case {
        const char* action;
        const char* file;
        const char* title;
        const char* crossButton;  // shown when the topic has the other kind of page
        bool crossShown;
        bool previous;
        bool next;
        PrintMode printMode;
    } const cases[] = {
        {"info*0", "t0.htm", "Первая тема", "but_info_go_memra", true, false, true, PrintMode::View},
        {"info*1", "t1.htm", "Вторая тема", "but_info_go_memra", false, true, true, PrintMode::View},
        {"info*3", "t3.htm", "Четвёртая тема", "but_info_go_memra", true, true, false, PrintMode::View},
        {"memra*0", "m0.htm", "Первый конспект", "but_memra_go_info", true, false, true, PrintMode::Summary},
        {"memra*3", "m3.htm", "Четвёртый конспект", "but_memra_go_info", true, true, false, PrintMode::Summary},
    };
    run("goto*1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        run(c.action);
        EXPECT_TRUE(shownFile().endsWith(c.file)) << shownFile().toStdString();
        EXPECT_EQ(label("label_title").fullCaption(), QString::fromUtf8(c.title));
        EXPECT_FALSE(label("label_title").isHidden());
        EXPECT_EQ(widget(c.crossButton).isHidden(), !c.crossShown);
        EXPECT_FALSE(widget("panel_div0").isHidden());
        EXPECT_TRUE(widget("but_go_info").isEnabled());
        EXPECT_EQ(widget("but_go_prev").isEnabled(), c.previous);
        EXPECT_EQ(widget("but_go_next").isEnabled(), c.next);
        EXPECT_EQ(window_->printMode(), c.printMode);
        EXPECT_TRUE(widget("but_print").isEnabled());
    }
    EXPECT_EQ(messages(), QStringList{});
}

TEST_F(HostCommands, PageBeyondTheLastTopicLoadsNothing) {
    run("goto*1");
    run("info*0");
    EXPECT_FALSE(window_->ShowInfoPage("9"));
    EXPECT_TRUE(shownFile().endsWith("t0.htm"));
    // The buttons describe the topic that failed: earlier topics have pages, later none.
    EXPECT_TRUE(widget("but_go_prev").isEnabled());
    EXPECT_FALSE(widget("but_go_next").isEnabled());
    EXPECT_FALSE(window_->ShowMemraPage("2"));  // a topic without pages
    EXPECT_EQ(messages(), QStringList{});

    run("info*abc");
    EXPECT_EQ(messages().size(), 1) << "a topic that is not a number is reported";
}

TEST_F(HostCommands, WalkingSkipsTopicsWithoutPages) {
    struct Step {
        const char* action;
        const char* file;
    } const steps[] = {
        {"goto*1", nullptr}, {"info*0", "t0.htm"},  {"go_next", "t1.htm"}, {"go_next", "t3.htm"},
        {"go_next", "t3.htm"}, {"go_prev", "t1.htm"}, {"go_prev", "t0.htm"}, {"go_prev", "t0.htm"},
        {"go_to_memra", "m0.htm"}, {"go_to_info", "t0.htm"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        run(step.action);
        if (step.file) {
            EXPECT_TRUE(shownFile().endsWith(step.file)) << shownFile().toStdString();
        }
    }
    EXPECT_EQ(messages(), QStringList{});
}

TEST_F(HostCommands, GoBackReturnsToTheListWhereItWasLeft) {
    run("goto*3");
    html().SetPosition(500);
    QTRY_COMPARE_WITH_TIMEOUT(scrolled(), 500, 5000);
    run("memra*3");
    run("go_back");
    ASSERT_FALSE(links().isEmpty());
    EXPECT_EQ(links().first(), "$memra*0");
    EXPECT_EQ(html().Position(), 500);
    QTRY_COMPARE_WITH_TIMEOUT(scrolled(), 500, 5000);
    // Building the list again without opening a page starts at the top.
    run("go_memra");
    EXPECT_EQ(html().Position(), 0);
    EXPECT_EQ(scrolled(), 0);
    EXPECT_EQ(messages(), QStringList{});
}

// The mode button pressed last decides which list "go_back" shows and which
// pages "go_next" and "go_prev" walk. Disabled: pressing a mode button leaves
// the others of its group latched, and the window asks the latched flag
// instead of the down state, so after "goto*3" every walk opens theory pages
// and after "goto*1" every "go_back" shows the summary list.
TEST_F(HostCommands, TheModeButtonPressedLastDecidesBackAndWalk) {
    struct Step {
        const char* action;
        const char* file;       // the page shown after it, if any
        const char* firstLink;  // the first link of the list shown after it, if any
    } const steps[] = {
        {"goto*3", nullptr, "$memra*0"}, {"memra*0", "m0.htm", nullptr}, {"go_next", "m3.htm", nullptr},
        {"go_prev", "m0.htm", nullptr},  {"go_back", nullptr, "$memra*0"}, {"goto*1", nullptr, "$info*0"},
        {"info*3", "t3.htm", nullptr},   {"go_prev", "t1.htm", nullptr},  {"go_back", nullptr, "$info*0"},
        {"goto*3", nullptr, "$memra*0"}, {"goto*1", nullptr, "$info*0"},  {"info*0", "t0.htm", nullptr},
        {"go_back", nullptr, "$info*0"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        run(step.action);
        if (step.file) {
            EXPECT_TRUE(shownFile().endsWith(step.file)) << shownFile().toStdString();
        }
        if (step.firstLink) {
            EXPECT_EQ(links().value(0), step.firstLink);
        }
    }
}

// However a topic's page comes on view (a command, the contents tree, the
// view's history, a link on another page), the window takes its topic as
// current: title, mode button, neighbour and cross-over buttons are that
// topic's, the arrows walk from it, and the tree shows where the arrows led.
TEST_F(HostCommands, TheShownPageDecidesTheCurrentTopic) {
    enum Route { Command, OnThePage };
    struct Step {
        Route route;
        const char* action;
        const char* file;       // shown after the step
        const char* title;      // of "label_title"
        const char* modeDown;   // "but_info" or "but_memra"
        bool previous, next;    // the arrows enabled
        bool crossShown;        // the button to the topic's other page
        const char* treeNode;   // the contents tree's selection, when it must follow
    } const steps[] = {
        {Command, "info*0", "t0.htm", "Первая тема", "but_info", false, true, true, "info\\t0.htm"},
        {OnThePage, "html_load*html*info\\t3.htm", "t3.htm", "Четвёртая тема", "but_info", true, false, true, nullptr},
        {Command, "go_prev", "t1.htm", "Вторая тема", "but_info", true, true, false, "info\\t1.htm"},
        {Command, "memra*0", "m0.htm", "Первый конспект", "but_memra", false, true, true, "info\\m0.htm"},
        {OnThePage, "html_load*html*info\\t1.htm", "t1.htm", "Вторая тема", "but_info", true, true, false, nullptr},
        {Command, "go_next", "t3.htm", "Четвёртая тема", "but_info", true, false, true, "info\\t3.htm"},
        {OnThePage, "html_back*html", "t1.htm", "Вторая тема", "but_info", true, true, false, "info\\t1.htm"},
        {OnThePage, "html_load*html*info\\m3.htm", "m3.htm", "Четвёртый конспект", "but_memra", true, false, true, nullptr},
        {Command, "go_prev", "m0.htm", "Первый конспект", "but_memra", false, true, true, "info\\m0.htm"},
        {Command, "go_to_info", "t0.htm", "Первая тема", "but_info", false, true, true, "info\\t0.htm"},
        {Command, "goto*4", nullptr, nullptr, nullptr, false, false, false, nullptr},
        // A topic link on another page brings the working screen back with the topic.
        {Command, "memra*3", "m3.htm", "Четвёртый конспект", "but_memra", true, false, true, "info\\m3.htm"},
    };
    run("goto*1");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        if (step.route == Command)
            run(step.action);
        else
            window_->RunOnCurrentPage(step.action);
        if (!step.file) continue;
        ASSERT_TRUE(objectNames().contains("html")) << "the working screen is not on view";
        EXPECT_TRUE(shownFile().endsWith(step.file)) << shownFile().toStdString();
        EXPECT_EQ(label("label_title").fullCaption(), QString::fromUtf8(step.title));
        EXPECT_TRUE(button(step.modeDown).downState());
        EXPECT_EQ(widget("but_go_prev").isEnabled(), step.previous);
        EXPECT_EQ(widget("but_go_next").isEnabled(), step.next);
        const bool theory = qstrcmp(step.modeDown, "but_info") == 0;
        EXPECT_EQ(widget(theory ? "but_info_go_memra" : "but_memra_go_info").isHidden(), !step.crossShown);
        EXPECT_TRUE(widget(theory ? "but_memra_go_info" : "but_info_go_memra").isHidden());
        EXPECT_EQ(window_->printMode(), theory ? PrintMode::View : PrintMode::Summary);
        if (step.treeNode) {
            EXPECT_EQ(engine().GetTree("tree")->SelectedAddress(), step.treeNode);
        }
    }
    EXPECT_EQ(messages(), QStringList{});
}

TEST_F(HostCommands, PrintModeEnablesThePrintButton) {
    struct Case {
        const char* action;
        PrintMode mode;
    } const cases[] = {
        {"goto*1", PrintMode::None},  {"info*0", PrintMode::View},   {"memra*0", PrintMode::Summary},
        {"go_memra", PrintMode::None}, {"goto*2", PrintMode::View},  {"go_info", PrintMode::None},
        {"print", PrintMode::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        run(c.action);
        EXPECT_EQ(window_->printMode(), c.mode);
        EXPECT_EQ(widget("but_print").isEnabled(), c.mode != PrintMode::None);
    }
    EXPECT_EQ(messages(), QStringList{});
}

// "print" previews the page on view in view mode; in summary mode it prints
// the summary's picture sheet, and a summary without a picture count is
// reported, with nothing shown.
TEST_F(HostCommands, PrintPreviewsThePageOrTheSummarySheet) {
    test::writeFile(dir_->filePath("struct_print.txt"),
                    "[frm_print]\ntype=form\n[ScrollBox]\ntype=scroll_box\nalign=client\n");
    struct Seen {
        int previews = 0;
        int pages = 0;
        bool menuFlag = true;
    } seen;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&seen] {
        for (TfrmPreviewForm* preview : TfrmPreviewForm::OpenWindows())
            if (preview->isVisible()) {
                ++seen.previews;
                seen.pages = preview->PageCount();
                seen.menuFlag = preview->MenuFlag();
                preview->close();
            }
    });
    watch.start();
    run("goto*1");
    run("info*0");
    run("print");
    EXPECT_EQ(seen.previews, 1);
    EXPECT_EQ(seen.pages, 1);
    EXPECT_FALSE(seen.menuFlag);

    run("memra*0");
    run("print");
    EXPECT_EQ(seen.previews, 1);
    EXPECT_EQ(messages(), QStringList{QString::fromUtf8("\"\" не является целым числом")});
    run("goto*1");
}

TEST_F(HostCommands, BeforeTestShowsItsPage) {
    run("goto*2");
    EXPECT_TRUE(shownFile().endsWith("before.htm")) << shownFile().toStdString();
    EXPECT_FALSE(widget("but_test_go").isHidden());
    EXPECT_TRUE(widget("panel_div0").isHidden());
    for (const char* name : {"but_find", "but_go_home", "but_info", "but_memra", "but_examen"})
        EXPECT_TRUE(widget(name).isEnabled()) << name;
    EXPECT_EQ(messages(), QStringList{});
}

// A test graded from the test page writes one row; a test whose page was
// replaced by another (a tree, a link, a command loading a page into the same
// view) is dropped, so the other page is never graded as a test without answers.
TEST_F(HostCommands, OnlyTheComposedTestPageIsGraded) {
    const QString journalPath = dir_->filePath("appdata/ZorvanTest/Journal.htm");
    const auto journalRows = [&journalPath] { return int(test::readFile(journalPath).count("<tr")); };
    const struct {
        const char* what;
        std::function<void()> replacePage;
        int rows;
    } cases[] = {
        {"graded on its page", [] {}, 1},
        {"page loaded by a link or tree", [] { html().LoadFile("info\\t1.htm"); }, 0},
        {"page loaded by a command", [] { engine().ExecAction({"html_load*html*info\\t0.htm"}); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(journalPath);
        run("goto*2");
        run("go_examen");
        ASSERT_FALSE(widget("but_test_examen").isHidden());
        c.replacePage();
        run("test_examen");
        EXPECT_EQ(journalRows(), c.rows);
        EXPECT_TRUE(widget("but_test_examen").isHidden()) << "no check button is left for a dropped test";
    }
    EXPECT_EQ(messages(), QStringList{});
}

// The journal through the main window's commands: the course's own template
// before any grading, a row per graded test, and clearing only when the learner
// says yes.
TEST_F(HostCommands, JournalFlowsThroughTheHostCommands) {
    const QString journalPath = dir_->filePath("appdata/ZorvanTest/Journal.htm");
    const auto shownRows = [] { return html().Viewer()->runAndWait("document.querySelectorAll('tr').length").toInt(); };
    QFile::remove(journalPath);

    run("goto*1");
    run("go_diary");
    EXPECT_TRUE(shownFile().endsWith("content\\Journal.htm", Qt::CaseInsensitive)) << shownFile().toStdString();
    EXPECT_EQ(shownRows(), 0);

    for (int graded = 1; graded <= 2; ++graded) {
        run("goto*2");
        run("go_examen");
        run("test_examen");
        run("go_diary");
        EXPECT_EQ(QFileInfo(fs::toHost(shownFile())), QFileInfo(journalPath)) << shownFile().toStdString();
        EXPECT_EQ(shownRows(), graded);
    }

    run("clear_diary");  // the message log answers the question with its default, "no"
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(shownRows(), 2) << "a refused clearing keeps every row";

    {
        const test::ScopedEnv asked("ZORVAN_MESSAGE_LOG");  // the question reaches the test's services
        services_->answer = true;
        run("clear_diary");
        services_->answer = false;
    }
    EXPECT_EQ(services_->questions, messages()) << "the same question, now answered yes";
    EXPECT_EQ(shownRows(), 0);
    QFile journal(journalPath);
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly)) << "the cleared journal stays, as the template";
    EXPECT_EQ(journal.readAll().toStdString(), "<html><body><table><insert></table></body></html>\r\n")
        << "the template, written as lines";
}

}  // namespace
}  // namespace zv
