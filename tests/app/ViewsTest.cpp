// The eight views of the working page, checked control by control against the
// views table: a recording ViewControls collects what ApplyView did, and the
// expected state of every control is written below as the table reads.
#include "app/Views.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace zv {
namespace {

// A flag left empty means the view never set it; the defaulted comparison tells an unset flag from
// one set to either value.
struct ControlState {
    std::optional<bool> visible;
    std::optional<bool> enabled;
    bool captionCleared = false;
    bool operator==(const ControlState&) const = default;
};

// Holds the whole page as one view leaves it, both as recorded and as expected. The map orders
// controls by name, so two states compare and print in the same order.
struct PageState {
    std::map<QString, ControlState> controls;
    std::optional<bool> pageMenu;
    std::optional<bool> selectionAllowed;
    std::optional<PrintMode> printMode;
    QString timer;  // "stopped", "restarted" or empty
    int journalButtonUpdates = 0;
    bool operator==(const PageState&) const = default;
};

// Keeps the last setting of each control; a second setting of the same flag
// in one view would hide a contradiction in the table, so it is counted too.
class RecordingControls : public ViewControls {
public:
    // Filled only by the calls ApplyView makes on this object.
    PageState state;
    // One entry for every second setting of the same flag in one view, even when both settings
    // agree.
    QStringList setTwice;

    // operator[] creates the control's entry on its first call, so a control that is only touched
    // still shows up in the recorded state.
    void setVisible(const QString& name, bool visible) override { set(name, state.controls[name].visible, visible); }
    void setEnabled(const QString& name, bool enabled) override { set(name, state.controls[name].enabled, enabled); }
    // Clearing twice is not counted, since a second clearing cannot contradict the first.
    void clearCaption(const QString& name) override { state.controls[name].captionCleared = true; }
    void attachPageMenu(bool attached) override { set("page menu", state.pageMenu, attached); }
    void setSelectionAllowed(bool allowed) override { set("selection", state.selectionAllowed, allowed); }
    // Kept apart from set() because the mode is not a bool, yet it counts a second setting the
    // same way.
    void setPrintMode(PrintMode mode) override {
        if (state.printMode) setTwice << "print mode";
        state.printMode = mode;
    }
    // Stopping and restarting share one slot, so a view that does both is reported as a timer set
    // twice.
    void stopTimer() override { setTimer("stopped"); }
    void restartTimer() override { setTimer("restarted"); }
    void updateJournalButton() override { ++state.journalButtonUpdates; }

private:
    // Shared by the bool flags; `what` names the flag in setTwice.
    void set(const QString& what, std::optional<bool>& flag, bool value) {
        if (flag) setTwice << what;
        flag = value;
    }
    void setTimer(const QString& what) {
        if (!state.timer.isEmpty()) setTwice << "timer";
        state.timer = what;
    }
};

// Indexed by table column: kViews, kViewNames, the cells of each Row and kViewRows all use the
// same order.
constexpr View kViews[] = {View::TheoryList, View::SummaryList, View::TheoryPage, View::SummaryPage,
                           View::BeforeTest, View::TestInProgress, View::Report, View::Journal};
const char* const kViewNames[] = {"theory list", "summary list", "theory page", "summary page",
                                  "before-test", "test in progress", "report", "journal"};

// The table as it reads. "-" leaves the control as it was. Cells the page
// operations or the test fill in themselves (the topic title, the cross-over
// buttons, the test buttons "shown at the end") are what the view sets before
// them: "-" for the page's own cells, "hidden" for the test's.
struct Row {
    const char* control;
    // One cell per view, in kViews order; the words in a cell are separated by single spaces.
    const char* cells[kViewCount];
};

// Only controls listed here may appear in the expected state, so any other control the view
// touches makes the states differ.
const Row kTable[] = {
    {"panel_div0", {"shown", "shown", "shown", "shown", "hidden", "-", "hidden", "hidden"}},
    {"label_title", {"empty hidden", "empty hidden", "-", "-", "empty hidden", "empty hidden", "-", "empty hidden"}},
    {"but_go_info", {"shown off", "shown off", "shown on", "shown on", "hidden", "hidden", "hidden", "hidden"}},
    {"but_go_prev", {"shown off", "shown off", "shown on-if-previous", "shown on-if-previous", "hidden", "hidden", "hidden", "hidden"}},
    {"but_go_next", {"shown off", "shown off", "shown on-if-next", "shown on-if-next", "hidden", "hidden", "hidden", "hidden"}},
    {"but_info_go_memra", {"hidden", "hidden", "-", "hidden", "hidden", "hidden", "-", "hidden"}},
    {"but_memra_go_info", {"hidden", "hidden", "hidden", "-", "hidden", "hidden", "-", "hidden"}},
    {"but_test_go", {"hidden", "hidden", "hidden", "hidden", "shown", "hidden", "-", "hidden"}},
    {"but_test_examen", {"hidden", "hidden", "hidden", "hidden", "hidden", "hidden", "hidden", "hidden"}},
    {"but_no_test", {"-", "hidden", "-", "-", "hidden", "hidden", "hidden", "hidden"}},
    {"but_rep_test", {"hidden", "hidden", "hidden", "hidden", "hidden", "hidden", "shown", "hidden"}},
    {"but_find", {"-", "-", "-", "-", "on", "off", "on", "-"}},
    {"but_go_home", {"-", "-", "-", "-", "on", "off", "on", "-"}},
    {"but_info", {"-", "-", "-", "-", "on", "off", "on", "-"}},
    {"but_memra", {"-", "-", "-", "-", "on", "off", "on", "-"}},
    {"but_examen", {"-", "-", "-", "-", "on", "off", "on", "-"}},
    {"but_diary", {"-", "-", "-", "-", "journal", "off", "journal", "-"}},
    {"label_timer", {"hidden", "hidden", "-", "-", "hidden", "shown", "hidden", "hidden"}},
};

// Page-wide settings of each view, written as words in the same way as the control cells.
struct ViewRow {
    const char* pageMenu;   // "menu_html", "none", "-"
    const char* timer;      // "stopped", "restarted", "-"
    const char* selection;  // "allowed", "forbidden", "-"
    const char* printMode;  // "none", "view", "summary", "-"
};

const ViewRow kViewRows[kViewCount] = {
    {"menu_html", "-", "allowed", "none"},      // theory list
    {"menu_html", "-", "allowed", "none"},      // summary list
    {"-", "-", "-", "view"},                    // theory page
    {"-", "-", "-", "summary"},                 // summary page
    {"none", "stopped", "-", "view"},           // before-test
    {"-", "restarted", "forbidden", "-"},       // test in progress
    {"-", "stopped", "-", "none"},              // report
    {"menu_html", "-", "forbidden", "view"},    // journal
};

// Turns one column of the table into a PageState. For example, the theory page cell of
// but_go_prev, "shown on-if-previous", with hasPrevious false gives visible true and enabled
// false.
PageState expected(int column, const ViewContext& context) {
    PageState page;
    for (const Row& row : kTable) {
        const QStringList words = QString::fromLatin1(row.cells[column]).split(u' ');
        // A "-" cell adds no map entry, so ApplyView must not touch that control at all, or the
        // recorded map gains an entry and the states differ.
        if (words == QStringList{"-"}) continue;
        // A "journal" cell adds no control entry and stands for one updateJournalButton call: the
        // before-test and report columns each expect exactly one.
        if (words.contains("journal")) {
            ++page.journalButtonUpdates;
            continue;
        }
        ControlState& control = page.controls[row.control];
        for (const QString& word : words) {
            if (word == "shown") control.visible = true;
            else if (word == "hidden") control.visible = false;
            else if (word == "empty") control.captionCleared = true;
            else if (word == "on") control.enabled = true;
            else if (word == "off") control.enabled = false;
            else if (word == "on-if-previous") control.enabled = context.hasPrevious;
            else if (word == "on-if-next") control.enabled = context.hasNext;
            else ADD_FAILURE() << "unknown cell word " << word.toStdString();
        }
    }
    // "-" here also leaves the optional empty, so ApplyView must not make that call.
    const ViewRow& view = kViewRows[column];
    const QString menu = view.pageMenu, timer = view.timer, selection = view.selection, print = view.printMode;
    if (menu != "-") page.pageMenu = menu == "menu_html";
    if (timer != "-") page.timer = timer;
    if (selection != "-") page.selectionAllowed = selection == "allowed";
    // A word other than the three names leaves printMode unset, the same as "-".
    if (print == "none") page.printMode = PrintMode::None;
    if (print == "view") page.printMode = PrintMode::View;
    if (print == "summary") page.printMode = PrintMode::Summary;
    return page;
}

// Prints "-" for unset flags and 1 or 0 for set ones; the print mode is shown as its integer
// value.
std::string describe(const PageState& page) {
    const auto flag = [](const std::optional<bool>& f) { return f ? (*f ? "1" : "0") : "-"; };
    std::string text;
    for (const auto& [name, c] : page.controls)
        text += "  " + name.toStdString() + ": visible " + flag(c.visible) + ", enabled " + flag(c.enabled) +
                (c.captionCleared ? ", caption cleared" : "") + "\n";
    text += std::string("  page menu ") + flag(page.pageMenu) + ", selection " + flag(page.selectionAllowed) +
            ", print mode " + (page.printMode ? std::to_string(int(*page.printMode)) : "-") + ", timer '" +
            page.timer.toStdString() + "', journal button updates " + std::to_string(page.journalButtonUpdates) + "\n";
    return text;
}

// Covers 8 views times 4 contexts, 32 runs in all, so the on-if-previous and on-if-next cells are
// checked with each combination of neighbours.
TEST(Views, EachViewSetsExactlyTheControlsOfItsColumn) {
    const ViewContext contexts[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (int column = 0; column < kViewCount; ++column) {
        for (const ViewContext& context : contexts) {
            SCOPED_TRACE(std::string(kViewNames[column]) + ", has previous " + (context.hasPrevious ? "yes" : "no") +
                         ", has next " + (context.hasNext ? "yes" : "no"));
            // Made anew for each run, so its state and setTwice start empty.
            RecordingControls controls;
            ApplyView(kViews[column], controls, context);
            const PageState want = expected(column, context);
            // The whole state is compared, so an extra setting fails just as a missing one does.
            EXPECT_EQ(controls.state, want) << "got:\n" << describe(controls.state) << "want:\n" << describe(want);
            EXPECT_TRUE(controls.setTwice.isEmpty()) << controls.setTwice.join(", ").toStdString();
        }
    }
}

}  // namespace
}  // namespace zv
