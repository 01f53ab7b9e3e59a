/*
 * Exercises the dispatcher, which splits an action string at "//" into commands of the form
 * name*arg*arg and carries each out against a DispatchEngine. FakeControl, FakeWindow and
 * FakeEngine append every operation they receive to one shared QStringList, so a test compares the
 * whole ordered log at once. DispatcherTest swaps the global dispatchHooks for logging lambdas and
 * points the program folder at a temporary directory, then restores both in TearDown. The later
 * tests hand the real dialog hooks a minimal EngineWindow to build modal dialogs, and the last
 * group runs actions on a window built by TSkStract from a written description.
 */
#include "engine/Dispatcher.h"

#include "archive/Paths.h"
#include "controls/FrmForm.h"
#include "controls/Registration.h"
#include "engine/ActionTargets.h"
#include "engine/EngineWindow.h"
#include "engine/InputTargets.h"
#include "engine/Stract.h"
#include "platform/core/FileSystem.h"
#include "platform/theme/TeNotebook.h"
#include "support/Files.h"
#include "support/MessageLog.h"
#include "support/ScopedEnv.h"

#include <QCloseEvent>
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <gtest/gtest.h>

#include <map>

namespace zv {
namespace {

// Every operation the dispatcher calls is written to one log, in order.
class FakeControl : public QWidget,
                    public ActionHolder,
                    public VisibilityToggle,
                    public DownState,
                    public CheckState,
                    public HtmlCommands {
public:
    // The log is held by reference, so it must outlive the control; FakeEngine::add sets the
    // object name that prefixes each entry.
    FakeControl(QWidget* parent, QStringList& log) : QWidget(parent), log_(log) {}

    // Test-set state: action is what Action() returns, checked what Checked() returns, controlled
    // the names a check box enables or disables.
    QString action;
    bool checked = false;
    QStringList controlled;

    QString Action() const override { return action; }
    void ToggleVisible() override { note("ToggleVisible"); }
    void SetDown(bool down) override { note(QStringLiteral("SetDown(%1)").arg(down)); }
    void ToggleDown() override { note("ToggleDown"); }
    bool Checked() const override { return checked; }
    QStringList ControlledNames() const override { return controlled; }
    void HistoryBack() override { note("HistoryBack"); }
    void HistoryForward() override { note("HistoryForward"); }
    void CopySelection() override { note("CopySelection"); }
    void SelectAllText() override { note("SelectAllText"); }
    void SyncLinkedTree(const QString& page) override { note("SyncLinkedTree(" + page + ")"); }
    void LoadFile(const QString& page) override { note("LoadFile(" + page + ")"); }
    void SetPosition(int position) override { note(QStringLiteral("SetPosition(%1)").arg(position)); }
    void SetHistoryIndex(int index) override { note(QStringLiteral("SetHistoryIndex(%1)").arg(index)); }

private:
    // Prefixing the object name makes entries read like "html.LoadFile(a.htm)", which keeps calls
    // to different controls apart in one log.
    void note(const QString& what) { log_ << objectName() + "." + what; }
    QStringList& log_;
};

// closeEvent logs "window.close" and then runs the base handler, so the widget really hides;
// FormCloseWithResultClosesOnlyTheWindow checks isVisible afterwards.
class FakeWindow : public QWidget, public WindowCommands {
public:
    explicit FakeWindow(QStringList& log) : log_(log) {}
    void SetModalResult(int result) override { log_ << QStringLiteral("window.SetModalResult(%1)").arg(result); }
    void Minimize() override { log_ << "window.Minimize"; }
    void ToggleMaximized() override { log_ << "window.ToggleMaximized"; }

protected:
    void closeEvent(QCloseEvent* event) override {
        log_ << "window.close";
        QWidget::closeEvent(event);
    }

private:
    QStringList& log_;
};

// The engine's side of the dispatcher: named objects of description types,
// lookups in any letter case, reports and the host callback.
class FakeEngine : public DispatchEngine {
public:
    // The window is given a size so that child geometry and mapToGlobal give stable anchors;
    // window is constructed from the log argument, not from log_, which is declared after it.
    explicit FakeEngine(QStringList& log) : window(log), log_(log) { window.resize(400, 300); }

    // Each control is a Qt child of window, which owns and deletes it. Height 25 is the
    // anchorHeight the click tests expect, and the registered type is what typed commands and
    // TypeOf compare against.
    FakeControl* add(const QString& name, const QString& type) {
        auto* control = new FakeControl(&window, log_);
        control->setObjectName(name);
        control->setGeometry(10, 20, 80, 25);
        objects_.push_back({name, type, control});
        return control;
    }

    // Matches a name of any type; a miss reports the exact message the tests compare and returns
    // null.
    QObject* GetControl(const QString& name) override {
        if (QObject* found = find(name, {})) return found;
        ReportError("GetControl. Не найден контрол: " + name);
        return nullptr;
    }
    // Needs an exact type match besides the case-insensitive name, so a "panel" named obj is not
    // found for "button_show_or_hide*obj" and is reported.
    QObject* GetComponent(const QString& name, const QString& type) override {
        if (QObject* found = find(name, type)) return found;
        ReportError("GetComponent. Не найден контрол: " + name);
        return nullptr;
    }
    void ReportError(const QString& message) override { reports << message; }
    // Linear scan by pointer identity; an object not added here yields an empty type.
    QString TypeOf(const QObject* object) const override {
        for (const Entry& e : objects_)
            if (e.object == object) return e.type;
        return {};
    }
    ActionCallback HostCallback() const override { return host; }
    QString HelpTopic() const override { return helpTopic; }
    void SetHelpTopic(const QString& topic) override { helpTopic = topic; }
    // Window() is const but hands out a mutable widget, hence the const_cast of the member window.
    QWidget* Window() const override { return const_cast<FakeWindow*>(&window); }

    FakeWindow window;
    ActionCallback host;
    QString helpTopic;
    QStringList reports;

private:
    struct Entry {
        QString name;
        QString type;
        QObject* object;
    };
    // Both names are lower-cased before comparing, and an empty type matches any entry; with
    // duplicate names the first added wins.
    QObject* find(const QString& name, const QString& type) const {
        for (const Entry& e : objects_)
            if (e.name.toLower() == name.toLower() && (type.isEmpty() || e.type == type)) return e.object;
        return nullptr;
    }
    std::vector<Entry> objects_;
    QStringList& log_;
};

// Waits for something a started program does, without blocking the event loop.
bool waitFor(const std::function<bool()>& done, int timeoutMs) {
    // Checks the condition before the timeout, so a condition already true returns at once.
    // Between checks it processes events and sleeps 20 ms, so queued signals of a started process
    // can arrive; it returns false once more than timeoutMs has passed.
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return true;
}

class DispatcherTest : public ::testing::Test {
protected:
    // The original hooks are saved before any are replaced, so TearDown restores them exactly.
    // showDialog logs 1 when the owner is the engine's window. The program folder is the temporary
    // directory, so relative file names in actions resolve there.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        savedHooks = dispatchHooks();
        dispatchHooks().exitProgram = [this](int code) { log << QStringLiteral("exit(%1)").arg(code); };
        dispatchHooks().showHelp = [this](const QString& f, const QString& t) { log << "help(" + f + "," + t + ")"; };
        dispatchHooks().runFile = [this](const QString& f, const QString& p) { log << "run(" + f + "," + p + ")"; };
        dispatchHooks().showDialog = [this](QWidget* owner, const QString& f) {
            log << QStringLiteral("dialog(%1,%2)").arg(owner == engine.Window()).arg(f);
        };
        savedFolder = ProgramFolder();
        SetProgramFolder(dir.path());
    }
    void TearDown() override {
        dispatchHooks() = savedHooks;
        SetProgramFolder(savedFolder);
    }

    // Stores each action handed to the host and the whole last record, so tests can check the
    // anchor fields.
    void recordHost() {
        engine.host = [this](const RHelpAction& r) {
            hosted << r.action;
            lastAnchor = r;
        };
    }
    QStringList messages() const { return messageLog.messages(); }

    QTemporaryDir dir;
    test::MessageLog messageLog;
    QString savedFolder;
    DispatchHooks savedHooks;
    QStringList log;
    // Member order matters: log is constructed before engine, which keeps a reference to it, and
    // engine before dispatcher, which is built on it.
    FakeEngine engine{log};
    Dispatcher dispatcher{engine};
    QStringList hosted;
    RHelpAction lastAnchor;
};

// ---- the host hand-over -----------------------------------------------------------

struct HandOverCase {
    // The action string dispatched, taken as UTF-8 so Cyrillic arguments survive.
    const char* action;
    QStringList hosted;  // what the host receives; at most one call per dispatch
    QStringList log;     // what the engine carried out
};

class HandOver : public DispatcherTest, public ::testing::WithParamInterface<HandOverCase> {};

// A control named "html" of type "html" exists so that html_* commands in the cases resolve; the
// rest of each action goes only to the recorded host.
TEST_P(HandOver, FirstUnknownCommandReachesHostOnceWithTheRest) {
    engine.add("html", "html");
    recordHost();
    dispatcher.RunAction(QString::fromUtf8(GetParam().action));
    EXPECT_EQ(hosted, GetParam().hosted);
    EXPECT_EQ(log, GetParam().log);
}

// Traces: in the first case html_load runs on html, then go_info is unknown, so it and everything
// after it reach the host as one string and visible is never run. "go_info**3" drops the empty
// argument; "GO_Info" is lower-cased while its arguments keep their case; nil and empty commands
// do nothing.
INSTANTIATE_TEST_SUITE_P(
    Actions, HandOver,
    ::testing::Values(
        HandOverCase{"html_load*html*a.htm//go_info*3//visible*x*0",
                     {"go_info*3//visible*x*0"},
                     {"html.SyncLinkedTree(a.htm)", "html.LoadFile(a.htm)"}},
        HandOverCase{"go_info**3", {"go_info*3"}, {}},
        HandOverCase{"GO_Info*Тема*3//nil", {"go_info*Тема*3//nil"}, {}},
        HandOverCase{"//nil//", {}, {}},
        HandOverCase{"nil//html_go_top*html", {}, {"html.SetPosition(0)"}},
        // A real command whose control arrives later never reaches the host.
        HandOverCase{"media_play*html", {}, {}},
        HandOverCase{"", {}, {}}));

// The brace order is action, anchorHeight, anchorLeft, anchorTop, as the three checks below show;
// ExecAction passes the record's anchor through unchanged.
TEST_F(DispatcherTest, HostReceivesTheAnchorOfTheRecord) {
    recordHost();
    dispatcher.ExecAction({"menu_go*1", 25, 100, 200});
    ASSERT_EQ(hosted, QStringList{"menu_go*1"});
    EXPECT_EQ(lastAnchor.anchorHeight, 25);
    EXPECT_EQ(lastAnchor.anchorLeft, 100);
    EXPECT_EQ(lastAnchor.anchorTop, 200);
}

// With no host callback the unknown go_info is dropped without a report, and visible*x*0 still
// hides x.
TEST_F(DispatcherTest, UnknownCommandWithoutHostIsSkippedAndTheNextOneRuns) {
    FakeControl* x = engine.add("x", "panel");
    engine.window.show();
    dispatcher.RunAction("go_info*3//visible*x*0");
    EXPECT_FALSE(x->isVisible());
    EXPECT_TRUE(engine.reports.isEmpty());
}

// The file prompt of an argument is answered before the command runs; a cancelled
// prompt gives an empty argument and the command still runs.
TEST_F(DispatcherTest, OpenFileArgumentAsksForAFile) {
    // The file prompt is answered from the ZORVAN_OPEN_FILE variable; an empty value stands for a
    // cancelled prompt. Open_File(.HTM) and open_file(.htm) are both recognised, so the
    // placeholder is matched in any case.
    engine.add("html", "html");
    test::ScopedEnv answer("ZORVAN_OPEN_FILE", "C:\\pages\\chosen.htm");
    dispatcher.RunAction("html_load*html*Open_File(.HTM)");
    answer.set("");
    dispatcher.RunAction("html_load*html*open_file(.htm)");
    EXPECT_EQ(log, (QStringList{"html.SyncLinkedTree(C:\\pages\\chosen.htm)", "html.LoadFile(C:\\pages\\chosen.htm)",
                                "html.SyncLinkedTree()", "html.LoadFile()"}));
}

// ---- looking up objects -----------------------------------------------------------

TEST_F(DispatcherTest, VisibleMatchesCommandAndObjectInAnyCase) {
    // Flag traces: "0" and "false" give false, a missing flag and "yes" give true; both command
    // and object name match in any case.
    FakeControl* panel = engine.add("Panel1", "panel");
    engine.window.show();
    dispatcher.RunAction("Visible*PANEL1*0");
    EXPECT_FALSE(panel->isVisible());
    dispatcher.RunAction("visible*panel1");  // the flag defaults to true
    EXPECT_TRUE(panel->isVisible());
    dispatcher.RunAction("enabled*panel1*false//enabled*panel1*yes");  // "yes" is the default, true
    EXPECT_TRUE(panel->isEnabled());
    dispatcher.RunAction("enabled*panel1*0");
    EXPECT_FALSE(panel->isEnabled());
}

// nope is reported by GetControl; click_but needs a "button", so the panel x is reported by
// GetComponent. Neither report stops the dispatch: x is still hidden and the unknown "after"
// reaches the host.
TEST_F(DispatcherTest, MissingObjectIsReportedAndTheRestStillRuns) {
    FakeControl* x = engine.add("x", "panel");
    engine.window.show();
    recordHost();
    dispatcher.RunAction("visible*nope*0//click_but*x//visible*x*0//after");
    EXPECT_EQ(engine.reports, (QStringList{"GetControl. Не найден контрол: nope",
                                           "GetComponent. Не найден контрол: x"}));
    EXPECT_FALSE(x->isVisible());
    EXPECT_EQ(hosted, QStringList{"after"});
}

struct TargetCase {
    const char* action;
    const char* type;  // the description type of the object named "obj"
    const char* call;  // what the dispatcher asks of it
};

class TargetCommands : public DispatcherTest, public ::testing::WithParamInterface<TargetCase> {};

// Each command must produce exactly one call on obj, with no host hand-over and no report.
TEST_P(TargetCommands, ReachTheObjectOfTheirType) {
    engine.add("obj", GetParam().type);
    recordHost();
    dispatcher.RunAction(GetParam().action);
    EXPECT_EQ(log, QStringList{QString("obj.") + GetParam().call});
    EXPECT_TRUE(hosted.isEmpty());
    EXPECT_TRUE(engine.reports.isEmpty());
}

// Notable cases: "$10" is read as hexadecimal, giving 16; any spbutton_down flag other than a
// false value, here "maybe", sets the button down; sbutton_down toggles rather than sets.
INSTANTIATE_TEST_SUITE_P(
    Commands, TargetCommands,
    ::testing::Values(TargetCase{"split_show_or_hide*obj", "split", "ToggleVisible"},
                      TargetCase{"panel_show_or_hide*OBJ", "panel", "ToggleVisible"},
                      TargetCase{"parpanel_show_or_hide*obj", "parent_panel", "ToggleVisible"},
                      TargetCase{"spbutton_show_or_hide*obj", "sp_button", "ToggleVisible"},
                      TargetCase{"button_show_or_hide*obj", "button", "ToggleVisible"},
                      TargetCase{"tree_show_or_hide*obj", "tree", "ToggleVisible"},
                      TargetCase{"treeex_show_or_hide*obj", "tree_ex", "ToggleVisible"},
                      TargetCase{"spbutton_down*obj*0", "sp_button", "SetDown(0)"},
                      TargetCase{"spbutton_down*obj", "sp_button", "SetDown(1)"},
                      TargetCase{"spbutton_down*obj*maybe", "sp_button", "SetDown(1)"},
                      TargetCase{"sbutton_down*obj", "sp_button", "ToggleDown"},
                      TargetCase{"html_back*obj", "html", "HistoryBack"},
                      TargetCase{"html_forward*obj", "html", "HistoryForward"},
                      TargetCase{"html_copy*obj", "html", "CopySelection"},
                      TargetCase{"html_sel_all*obj", "html", "SelectAllText"},
                      TargetCase{"html_go_top*obj", "html", "SetPosition(0)"},
                      TargetCase{"html_go_history*obj*2", "html", "SetHistoryIndex(2)"},
                      TargetCase{"html_go_history*obj*$10", "html", "SetHistoryIndex(16)"}));

// On a type mismatch no method is called; only the GetComponent report appears.
TEST_F(DispatcherTest, TypedCommandIgnoresAnObjectOfAnotherType) {
    engine.add("obj", "panel");
    dispatcher.RunAction("button_show_or_hide*obj");
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(engine.reports, QStringList{"GetComponent. Не найден контрол: obj"});
}

// "two" is not a number for html_go_history and "abc" not one for form_close. Each failure shows
// one message and abandons its dispatch, so neither html_go_top runs and the window stays open.
TEST_F(DispatcherTest, ConversionErrorIsShownAndEndsTheDispatch) {
    engine.add("html", "html");
    engine.window.show();
    dispatcher.RunAction("html_go_history*html*two//html_go_top*html");
    dispatcher.RunAction("form_close*abc//html_go_top*html");
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(engine.window.isVisible());
    EXPECT_EQ(messages().size(), 2);
}

// ---- clicks -----------------------------------------------------------------------

TEST_F(DispatcherTest, ClickOfAButtonIsAnchoredAtTheButton) {
    // The anchor is the button's global top-left corner and its height, which is 25 from
    // FakeEngine::add.
    FakeControl* button = engine.add("b1", "button");
    button->action = "menu_open*m1";
    engine.window.show();
    recordHost();
    dispatcher.ControlClick(button);
    ASSERT_EQ(hosted, QStringList{"menu_open*m1"});
    const QPoint origin = button->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(lastAnchor.anchorLeft, origin.x());
    EXPECT_EQ(lastAnchor.anchorTop, origin.y());
    EXPECT_EQ(lastAnchor.anchorHeight, 25);
}

// A panel's action reaches the host with all anchor fields zero, while a label's action is not
// raised at all.
TEST_F(DispatcherTest, ClickOfAPanelHasNoAnchorAndOtherTypesRaiseNothing) {
    engine.add("p1", "panel")->action = "go*p";
    engine.add("l1", "label")->action = "go*l";
    recordHost();
    dispatcher.ControlClick(engine.GetControl("p1"));
    dispatcher.ControlClick(engine.GetControl("l1"));
    ASSERT_EQ(hosted, QStringList{"go*p"});
    EXPECT_EQ(lastAnchor.anchorHeight + lastAnchor.anchorLeft + lastAnchor.anchorTop, 0);
}

// Each click hands the host the action followed by *1 or *0 and enables the controlled controls to
// match the state; names match in any case. The missing name yields a GetControl report and then
// the check box message on each click, hence the list appears twice.
TEST_F(DispatcherTest, CheckBoxRaisesItsStateAndDrivesItsControls) {
    FakeControl* box = engine.add("Sound", "check_box");
    box->action = "set_sound";
    box->controlled = {"edit1", "missing", "button2"};
    FakeControl* edit = engine.add("Edit1", "edit_box");
    FakeControl* button = engine.add("Button2", "button");
    recordHost();

    box->checked = true;
    dispatcher.ControlClick(box);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(button->isEnabled());
    box->checked = false;
    dispatcher.ControlClick(box);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(button->isEnabled());

    EXPECT_EQ(hosted, (QStringList{"set_sound*1", "set_sound*0"}));
    const QStringList missing = {"GetControl. Не найден контрол: missing",
                                 "Проверте параметр enable_control для чекьокса Sound"};
    EXPECT_EQ(engine.reports, missing + missing);
}

// The "insert" argument is replaced by the state, 1 here, instead of the state being appended.
TEST_F(DispatcherTest, CheckBoxPutsItsStateIntoAnInsertPlaceholder) {
    FakeControl* box = engine.add("c", "check_box");
    box->action = "opt*insert*x";
    box->checked = true;
    recordHost();
    dispatcher.ControlClick(box);
    EXPECT_EQ(hosted, QStringList{"opt*1*x"});
}

// Expected order: click_but runs the button's html_go_top, then hands host_cmd*1 to the host,
// anchored at the button. The host's own nested RunAction runs html_copy at once, and only then
// does the outer dispatch go on to hide y and run html_back.
TEST_F(DispatcherTest, ClickButInsideADispatchRunsTheButtonAndThenTheRest) {
    FakeControl* button = engine.add("b1", "button");
    button->action = "html_go_top*html//host_cmd*1";
    engine.add("html", "html");
    FakeControl* y = engine.add("y", "panel");
    engine.window.show();
    engine.host = [&](const RHelpAction& r) {
        hosted << r.action;
        lastAnchor = r;
        dispatcher.RunAction("html_copy*html");  // the host dispatches again
    };
    dispatcher.RunAction("click_but*B1//visible*y*0//html_back*html");
    EXPECT_EQ(hosted, QStringList{"host_cmd*1"});
    EXPECT_EQ(lastAnchor.anchorHeight, 25);  // anchored at the clicked button
    EXPECT_EQ(log, (QStringList{"html.SetPosition(0)", "html.CopySelection", "html.HistoryBack"}));
    EXPECT_FALSE(y->isVisible());
}

// click_spbut needs a "sp_button" object and raises its action to the host.
TEST_F(DispatcherTest, ClickSpButRaisesTheSpeedButtonsAction) {
    engine.add("sb", "sp_button")->action = "go*sb";
    recordHost();
    dispatcher.RunAction("click_spbut*sb");
    EXPECT_EQ(hosted, QStringList{"go*sb"});
}

// Only Return and the keypad Enter raise the action; Key_A raises nothing.
TEST_F(DispatcherTest, EnterInAnEditBoxRaisesItsAction) {
    FakeControl* edit = engine.add("e", "edit_box");
    edit->action = "find_text";
    recordHost();
    dispatcher.ControlKey(edit, Qt::Key_A);
    dispatcher.ControlKey(edit, Qt::Key_Return);
    dispatcher.ControlKey(edit, Qt::Key_Enter);
    EXPECT_EQ(hosted, (QStringList{"find_text", "find_text"}));
}

// An extended tree raises its chosen item's action only when a selection change
// leaves an item selected.
TEST_F(DispatcherTest, TreeExSelectionRaisesTheChosenItemsAction) {
    // A local tree supplies the chosen item's action, and a derived engine types that tree as
    // "tree_ex". Trace: the first call has an unselected item and the second no item, so only the
    // third, after setSelected, raises.
    struct Tree : QTreeWidget, ValueChoice {
        QString ChosenAction() const override { return "go_page*info\\a.htm"; }
    } tree;
    struct Engine : FakeEngine {
        using FakeEngine::FakeEngine;
        const QObject* tree = nullptr;
        QString TypeOf(const QObject* object) const override {
            return object == tree ? "tree_ex" : FakeEngine::TypeOf(object);
        }
    } treeEngine(log);
    treeEngine.tree = &tree;
    treeEngine.host = [this](const RHelpAction& r) { hosted << r.action; };
    Dispatcher treeDispatcher(treeEngine);
    auto* item = new QTreeWidgetItem(&tree, {"a"});

    treeDispatcher.TreeExSelected(&tree, item);
    treeDispatcher.TreeExSelected(&tree, nullptr);
    item->setSelected(true);
    treeDispatcher.TreeExSelected(&tree, item);
    EXPECT_EQ(hosted, QStringList{"go_page*info\\a.htm"});
}

// ---- the window -------------------------------------------------------------------

TEST_F(DispatcherTest, FormCloseWithoutResultEndsTheProgramAndRunsNothingAfter) {
    // form_close without a result closes the window and then calls the exitProgram hook with 0;
    // the commands after it, including the unknown "after", are dropped.
    engine.add("html", "html");
    engine.window.show();
    recordHost();
    dispatcher.RunAction("form_close//html_go_top*html//after");
    EXPECT_EQ(log, (QStringList{"window.close", "exit(0)"}));
    EXPECT_TRUE(hosted.isEmpty());
}

// With a result, SetModalResult(2) comes before the close, and the dispatch continues, so help_id
// still sets the topic.
TEST_F(DispatcherTest, FormCloseWithResultClosesOnlyTheWindow) {
    engine.window.show();
    dispatcher.RunAction("form_close*2//help_id*after");
    EXPECT_EQ(log, (QStringList{"window.SetModalResult(2)", "window.close"}));
    EXPECT_FALSE(engine.window.isVisible());
    EXPECT_EQ(engine.helpTopic, "after");
}

// form_maxi toggles on each call, and an extra argument to it is ignored.
TEST_F(DispatcherTest, FormMaxiAndMiniReachTheWindow) {
    dispatcher.RunAction("form_maxi//form_mini//form_maxi*ignored");
    EXPECT_EQ(log, (QStringList{"window.ToggleMaximized", "window.Minimize", "window.ToggleMaximized"}));
}

// form_show with no file does nothing; with a file it calls the showDialog hook with the engine's
// window as owner.
TEST_F(DispatcherTest, FormShowHandsTheDescriptionFileToTheDialogHook) {
    dispatcher.RunAction("form_show//form_show*Dlg.txt");
    EXPECT_EQ(log, QStringList{"dialog(1,Dlg.txt)"});
}

// A dialog window as the controls layer makes it, reduced to what building needs.
class DialogWindow : public EngineWindow {
public:
    // The widget is a separate top-level window whose Qt parent is the owner, so it is deleted
    // with the owner if not before.
    explicit DialogWindow(QWidget* owner) : widget_(new QWidget(owner, Qt::Window)) {
        widget_->setObjectName("dialog");
    }
    QWidget* Widget() override { return widget_; }
    QString DescriptionFile() const override { return file_; }
    void SetDescriptionFile(const QString& name) override { file_ = name; }
    // This start runs in the dialog's own engine: host_only finds no host there, and help_id
    // changes that engine's topic, not the outer one.
    QString StartAction() const override { return "host_only*1//help_id*from_dialog"; }
    TTeNotebook* PageBook() const override { return book_; }
    // Keeps the created notebook so PageBook returns it afterwards.
    TTeNotebook* CreatePageBook() override { return book_ = new TTeNotebook(widget_); }
    std::optional<QColor> PageColor() const override { return {}; }
    void SetPageColor(const QColor&) override {}
    bool MoveByDragging() const override { return false; }
    void InstallMoveHandler(QWidget*) override {}
    void AddHotKey(const QString&) override {}
    QString MaximizedOnlyButtons() const override { return {}; }
    QString NormalOnlyButtons() const override { return {}; }
    void SetOnAction(ActionCallback) override {}
    void SetOnSizeChanged(std::function<void(int, int)>) override {}
    void SuspendPainting() override {}
    void ResumePainting() override {}
    void SetOnMaximizeToggle(std::function<void()>) override {}
    void SetOnFrameResized(std::function<void()>) override {}
    bool IsMaximized() const override { return false; }
    bool IsMinimized() const override { return false; }

private:
    QWidget* widget_;
    TTeNotebook* book_ = nullptr;
    QString file_;
};

// This uses the real showDialog hook, which builds a dialog from dlg.txt through the
// newDialogWindow hook. The outer dispatch resumes only after the dialog ends, which is why
// help_id*after is seen afterwards and the QPointer is already null.
TEST_F(DispatcherTest, FormShowBuildsAModalDialogAndDestroysItWhenItCloses) {
    test::writeFile(dir.filePath("dlg.txt"), "[dlg]\r\ntype=form\r\n[settings]\r\ntype=none\r\n");

    dispatchHooks().showDialog = savedHooks.showDialog;
    QPointer<QWidget> dialog;
    bool wasModal = false;
    dispatchHooks().newDialogWindow = [&](QWidget* owner) {
        auto window = std::make_unique<DialogWindow>(owner);
        dialog = window->Widget();
        // The learner closes the dialog once it is up.
        QTimer::singleShot(0, dialog, [&] {
            wasModal = dialog->isVisible() && QApplication::activeModalWidget() == dialog;
            dialog->close();
        });
        return window;
    };
    engine.window.show();
    recordHost();

    dispatcher.RunAction("form_show*dlg.txt//help_id*after");
    EXPECT_TRUE(wasModal);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(hosted.isEmpty());  // the dialog's engine has no host
    EXPECT_EQ(engine.helpTopic, "after");
    EXPECT_TRUE(messages().isEmpty());
}

// After the message about a description without sections (or without a form
// section) nothing is left on screen that could not be seen or closed.
TEST_F(DispatcherTest, FormShowOfADescriptionWithoutAWindowShowsNoWindow) {
    // One description has no section at all, the other only a button section and no form section.
    const struct {
        const char* what;
        const char* text;
    } cases[] = {{"no sections", "no section here\r\n"}, {"no form section", "[b]\r\ntype=button\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::writeFile(dir.filePath("empty.txt"), c.text);
        dispatchHooks().showDialog = savedHooks.showDialog;
        QPointer<QWidget> dialog;
        bool shown = false;
        dispatchHooks().newDialogWindow = [&](QWidget* owner) {
            auto window = std::make_unique<DialogWindow>(owner);
            dialog = window->Widget();
            // Should the window be shown after all, the test still ends.
            QTimer::singleShot(2000, dialog, [&] {
                shown = true;
                dialog->close();
            });
            return window;
        };
        dispatcher.RunAction("form_show*empty.txt//help_id*after");
        EXPECT_FALSE(shown);
        EXPECT_TRUE(dialog.isNull());
        EXPECT_EQ(engine.helpTopic, "after");
        EXPECT_EQ(messages().size(), 1);
        messageLog.clear();
    }
}

// Minimizing a modal dialog puts it away for a while; only closing ends it.
TEST_F(DispatcherTest, MinimizingAModalDialogKeepsIt) {
    // The dialog is minimized at once and checked 300 ms later; closing it there lets the modal
    // call return.
    test::writeFile(dir.filePath("dlg.txt"), "[dlg]\r\ntype=form\r\n");
    dispatchHooks().showDialog = savedHooks.showDialog;
    QPointer<QWidget> dialog;
    bool aliveAfterMinimize = false;
    dispatchHooks().newDialogWindow = [&](QWidget* owner) {
        auto window = std::make_unique<DialogWindow>(owner);
        dialog = window->Widget();
        QTimer::singleShot(0, dialog, [&] { dialog->showMinimized(); });
        QTimer::singleShot(300, dialog, [&] {
            aliveAfterMinimize = !dialog.isNull();
            if (dialog) dialog->close();
        });
        return window;
    };
    engine.window.show();
    // Had the minimize ended the dialog, it would be gone with its timer before the check.
    dispatcher.RunAction("form_show*dlg.txt");
    EXPECT_TRUE(aliveAfterMinimize);
    EXPECT_TRUE(dialog.isNull());
}


// Dialogs whose start opens themselves, or each other: the file already open
// is refused with one message and the chain ends; every dialog then closes.
TEST_F(DispatcherTest, FormShowOfADescriptionAlreadyOpenIsRefusedOnce) {
    // Each case's dialog count equals its file count: every file opens once, and the attempt to
    // reopen the first is refused with one message that names it.
    struct Case {
        const char* name;
        QStringList files;  // each file's start opens the next, the last the first
        int dialogs;
    };
    const Case cases[] = {{"itself", {"self.txt"}, 1}, {"each other", {"a.txt", "B.TXT"}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messageLog.clear();
        QHash<QString, QString> startOf;  // lower-cased file -> its start action
        for (qsizetype i = 0; i < c.files.size(); ++i) {
            test::writeFile(dir.filePath(c.files[i].toLower()), "[dlg]\r\ntype=form\r\n");
            // The modulo closes the chain: with one file it opens itself, with two a.txt opens
            // B.TXT and b.txt opens a.txt.
            startOf.insert(c.files[i].toLower(), "form_show*" + c.files[(i + 1) % c.files.size()]);
        }
        class OpeningDialog : public DialogWindow {
        public:
            OpeningDialog(QWidget* owner, const QHash<QString, QString>& starts)
                : DialogWindow(owner), starts_(starts) {}
            // Looks up the start by the lower-cased description file, so B.TXT and b.txt find the
            // same entry.
            QString StartAction() const override { return starts_.value(DescriptionFile().toLower()); }

        private:
            // A reference to startOf, which lives for the whole loop iteration and so outlives
            // every dialog made in it.
            const QHash<QString, QString>& starts_;
        };
        dispatchHooks().showDialog = savedHooks.showDialog;
        QList<QPointer<QWidget>> opened;
        dispatchHooks().newDialogWindow = [&](QWidget* owner) {
            auto window = std::make_unique<OpeningDialog>(owner, startOf);
            opened.append(window->Widget());
            return window;
        };
        // The learner closes each dialog once it is up.
        QTimer closer;
        // A repeating 10 ms timer is used because the nested dialogs come up one after another;
        // each tick closes any opened dialog that is visible.
        QObject::connect(&closer, &QTimer::timeout, [&] {
            for (const QPointer<QWidget>& dialog : opened)
                if (dialog && dialog->isVisible()) dialog->close();
        });
        closer.start(10);
        engine.window.show();

        dispatcher.RunAction("form_show*" + c.files.first() + "//help_id*after");
        EXPECT_EQ(opened.size(), c.dialogs);
        const QStringList shown = messages();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].contains(c.files.first())) << shown[0].toStdString();
        EXPECT_EQ(engine.helpTopic, "after");
        for (const QPointer<QWidget>& dialog : opened) EXPECT_TRUE(dialog.isNull());
    }
}

// Without a window factory form_show builds nothing, and the dispatch still runs help_id.
TEST_F(DispatcherTest, FormShowWithoutAWindowClassDoesNothing) {
    dispatchHooks().showDialog = savedHooks.showDialog;
    dispatchHooks().newDialogWindow = nullptr;
    dispatcher.RunAction("form_show*dlg.txt//help_id*after");
    EXPECT_EQ(engine.helpTopic, "after");
}

// ---- help, run, test --------------------------------------------------------------

TEST_F(DispatcherTest, HelpUsesTheEngineTopicUnlessOneIsGiven) {
    // Traces: help_id sets the topic "intro"; a relative file is appended to the program folder,
    // and a leading backslash is dropped, giving folder + "h.chm". A given topic replaces the
    // engine topic, and a bare "help" reaches no hook.
    const QString folder = ProgramFolder();
    dispatcher.RunAction("help_id*intro//help*Help\\course.htm//help*\\h.chm*Topic2//help");
    EXPECT_EQ(engine.helpTopic, "intro");
    EXPECT_EQ(log, (QStringList{"help(" + folder + "Help\\course.htm,intro)", "help(" + folder + "h.chm,Topic2)"}));
}

// An absolute path is used as it is, with empty parameters; a bare "run" reaches no hook.
TEST_F(DispatcherTest, RunTakesTheFileFromTheProgramFolderUnlessAbsolute) {
    dispatcher.RunAction("run*tools\\calc.exe*-a b//run*C:\\x.exe//run");
    EXPECT_EQ(log, (QStringList{"run(" + ProgramFolder() + "tools\\calc.exe,-a b)", "run(C:\\x.exe,)"}));
}

// The two arguments are shown joined by "*", with a missing second one as empty, giving "only*".
TEST_F(DispatcherTest, TestShowsBothArguments) {
    dispatcher.RunAction("test*Привет*мир//test*only");
    EXPECT_EQ(messages(), (QStringList{"Привет*мир", "only*"}));
}

// The default run hook: parameters are split like a command line but no shell
// reads them, so nothing in them can start another program.
TEST_F(DispatcherTest, DefaultRunStartsTheProgramWithoutAShell) {
    // The file is named tools\ECHO.sh while it lies at Tools/echo.sh, so the default hook finds it
    // despite case and separators. The script writes args.txt in its working directory, which the
    // check expects inside Tools. Quotes group "a b", and the semicolon, ${IFS} and backquotes
    // arrive literally.
    dispatchHooks().runFile = savedHooks.runFile;
    const QString script = dir.filePath("Tools/echo.sh");
    test::writeFile(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > args.txt\n");
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);

    dispatcher.RunAction(R"(run*tools\ECHO.sh*"a b" ;touch${IFS}pwned `id`)");
    const QString args = dir.filePath("Tools/args.txt");
    ASSERT_TRUE(waitFor([&] { return QFile(args).size() > 0; }, 5000));
    QThread::msleep(100);  // the script may still be writing
    EXPECT_EQ(QString::fromUtf8(test::readFile(args)), "a b\n;touch${IFS}pwned\n`id`\n");
    EXPECT_FALSE(QFile::exists(dir.filePath("Tools/pwned")));
}

// Each default hook shows "Не найден файл" followed by the full path it resolved.
TEST_F(DispatcherTest, DefaultRunAndHelpReportAMissingFile) {
    dispatchHooks().runFile = savedHooks.runFile;
    dispatchHooks().showHelp = savedHooks.showHelp;
    dispatcher.RunAction("run*nothing.exe//help*none.chm");
    EXPECT_EQ(messages(), (QStringList{"Не найден файл " + ProgramFolder() + "nothing.exe",
                                       "Не найден файл " + ProgramFolder() + "none.chm"}));
}


// ---- on a window built from a description -------------------------------------------

class DispatcherOnBuiltWindow : public DispatcherTest {
protected:
    // The description is written into the temporary program folder set by the base SetUp, and is
    // built on a real form. b1 lies inside Panel1, referring to it as panel1, and both b1 and sb
    // carry actions for the tests below.
    void SetUp() override {
        DispatcherTest::SetUp();
        RegisterControlTypes();
        test::writeFile(dir.filePath("main.txt"), 
            "[main]\r\ntype=form\r\n"
            "[Panel1]\r\ntype=panel\r\nleft=0\r\ntop=0\r\nwidth=200\r\nheight=100\r\n"
            "[b1]\r\ntype=button\r\nmaster=panel1\r\nleft=5\r\ntop=5\r\nheight=30\r\n"
            "action=panel_show_or_hide*panel1//host_cmd*1\r\n"
            "[sb]\r\ntype=sp_button\r\naction=go*sb\r\n");
        built = std::make_unique<TSkStract>(WindowOf(form), "main.txt");
        built->Build();
        // A host callback is set so actions the built engine does not know are recorded like those
        // of the fake engine.
        built->SetHostCallback([this](const RHelpAction& r) {
            hosted << r.action;
            lastAnchor = r;
        });
        form.show();
    }
    // The built engine is destroyed before the base restores the hooks and program folder.
    void TearDown() override {
        built.reset();
        DispatcherTest::TearDown();
    }

    // qobject_cast yields null when the named object is missing or not a widget.
    QWidget* control(const QString& name) { return qobject_cast<QWidget*>(built->GetControl(name)); }

    TfrmFORM form;
    std::unique_ptr<TSkStract> built;
};

// The built engine's missing-object report reaches the message log, ending with the GetControl
// text.
TEST_F(DispatcherOnBuiltWindow, NamesMatchInAnyCaseAndMissingOnesAreReported) {
    built->RunAction("Visible*PANEL1*0//visible*nope*0//host_cmd");
    EXPECT_FALSE(control("panel1")->isVisible());
    EXPECT_EQ(hosted, QStringList{"host_cmd"});
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].endsWith("GetControl. Не найден контрол: nope"));
}

// The origin is taken before the click because the click hides panel1, and with it b1.
TEST_F(DispatcherOnBuiltWindow, ClickButRunsTheButtonsActionAnchoredAtIt) {
    QWidget* button = control("b1");
    const QPoint origin = button->mapToGlobal(QPoint(0, 0));
    built->RunAction("click_but*B1");
    EXPECT_FALSE(control("panel1")->isVisible());
    ASSERT_EQ(hosted, QStringList{"host_cmd*1"});
    EXPECT_EQ(lastAnchor.anchorLeft, origin.x());
    EXPECT_EQ(lastAnchor.anchorTop, origin.y());
    EXPECT_EQ(lastAnchor.anchorHeight, button->height());
}

// A speed button may show its down state as pressed or as checked, so both are accepted.
// sbutton_down toggles, so after spbutton_down it brings the button up again.
TEST_F(DispatcherOnBuiltWindow, SpeedButtonDownStateFollowsTheCommands) {
    auto* button = qobject_cast<QAbstractButton*>(control("sb"));
    ASSERT_NE(button, nullptr);
    built->RunAction("spbutton_down*sb");
    EXPECT_TRUE(button->isDown() || button->isChecked());
    built->RunAction("sbutton_down*sb");  // latched, so it comes up
    EXPECT_FALSE(button->isDown() || button->isChecked());
    built->RunAction("click_spbut*sb");
    EXPECT_EQ(hosted, QStringList{"go*sb"});
}

}  // namespace
}  // namespace zv
