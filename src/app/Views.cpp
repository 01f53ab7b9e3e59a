#include "app/Views.h"

#include <array>
#include <optional>

namespace zv {
namespace {

// One cell: what a view does to a control. "Keep" leaves it as it was.
enum Cell {
    Keep,
    Show,
    Hide,
    ShowOn,             // shown and enabled
    ShowOff,            // shown and disabled
    ShowOnIfPrevious,   // shown, enabled when an earlier topic has a page
    ShowOnIfNext,       // shown, enabled when a later topic has a page
    EmptyHidden,        // caption emptied, hidden
    On,
    Off,
    JournalButton,      // enabled when a journal exists
};

struct Row {
    const char* control;
    std::array<Cell, kViewCount> cells;
};

// Columns: theory list, summary list, theory page, summary page, before-test,
// test in progress, report, journal. Cells that depend on the topic's pages
// (title, cross-over buttons) are set by the page operations themselves, and
// the test buttons "shown at the end" by the test when it is composed.
constexpr std::array kRows = {
    Row{"panel_div0", {Show, Show, Show, Show, Hide, Keep, Hide, Hide}},
    Row{"label_title", {EmptyHidden, EmptyHidden, Keep, Keep, EmptyHidden, EmptyHidden, Keep, EmptyHidden}},
    Row{"but_go_info", {ShowOff, ShowOff, ShowOn, ShowOn, Hide, Hide, Hide, Hide}},
    Row{"but_go_prev", {ShowOff, ShowOff, ShowOnIfPrevious, ShowOnIfPrevious, Hide, Hide, Hide, Hide}},
    Row{"but_go_next", {ShowOff, ShowOff, ShowOnIfNext, ShowOnIfNext, Hide, Hide, Hide, Hide}},
    Row{"but_info_go_memra", {Hide, Hide, Keep, Hide, Hide, Hide, Keep, Hide}},
    Row{"but_memra_go_info", {Hide, Hide, Hide, Keep, Hide, Hide, Keep, Hide}},
    Row{"but_test_go", {Hide, Hide, Hide, Hide, Show, Hide, Keep, Hide}},
    Row{"but_test_examen", {Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide}},
    Row{"but_no_test", {Keep, Hide, Keep, Keep, Hide, Hide, Hide, Hide}},
    Row{"but_rep_test", {Hide, Hide, Hide, Hide, Hide, Hide, Show, Hide}},
    Row{"but_find", {Keep, Keep, Keep, Keep, On, Off, On, Keep}},
    Row{"but_go_home", {Keep, Keep, Keep, Keep, On, Off, On, Keep}},
    Row{"but_info", {Keep, Keep, Keep, Keep, On, Off, On, Keep}},
    Row{"but_memra", {Keep, Keep, Keep, Keep, On, Off, On, Keep}},
    Row{"but_examen", {Keep, Keep, Keep, Keep, On, Off, On, Keep}},
    Row{"but_diary", {Keep, Keep, Keep, Keep, JournalButton, Off, JournalButton, Keep}},
    Row{"label_timer", {Hide, Hide, Keep, Keep, Hide, Show, Hide, Hide}},
};

enum class Menu { Keep, Attach, Detach };
enum class Timer { Keep, Stop, Restart };
enum class Selection { Keep, Allow, Forbid };

struct ViewSettings {
    Menu pageMenu;
    Timer timer;
    Selection selection;
    std::optional<PrintMode> printMode;
};

constexpr std::array<ViewSettings, kViewCount> kSettings = {{
    {Menu::Attach, Timer::Keep, Selection::Allow, PrintMode::None},      // theory list
    {Menu::Attach, Timer::Keep, Selection::Allow, PrintMode::None},      // summary list
    {Menu::Keep, Timer::Keep, Selection::Keep, PrintMode::View},         // theory page
    {Menu::Keep, Timer::Keep, Selection::Keep, PrintMode::Summary},      // summary page
    {Menu::Detach, Timer::Stop, Selection::Keep, PrintMode::View},       // before-test
    {Menu::Keep, Timer::Restart, Selection::Forbid, std::nullopt},       // test in progress
    {Menu::Keep, Timer::Stop, Selection::Keep, PrintMode::None},         // report
    {Menu::Attach, Timer::Keep, Selection::Forbid, PrintMode::View},     // journal
}};

void applyCell(Cell cell, const QString& name, ViewControls& controls, const ViewContext& context) {
    const auto showEnabled = [&](bool enabled) {
        controls.setVisible(name, true);
        controls.setEnabled(name, enabled);
    };
    switch (cell) {
        case Keep: break;
        case Show: controls.setVisible(name, true); break;
        case Hide: controls.setVisible(name, false); break;
        case ShowOn: showEnabled(true); break;
        case ShowOff: showEnabled(false); break;
        case ShowOnIfPrevious: showEnabled(context.hasPrevious); break;
        case ShowOnIfNext: showEnabled(context.hasNext); break;
        case EmptyHidden:
            controls.clearCaption(name);
            controls.setVisible(name, false);
            break;
        case On: controls.setEnabled(name, true); break;
        case Off: controls.setEnabled(name, false); break;
        case JournalButton: controls.updateJournalButton(); break;
    }
}

}  // namespace

void ApplyView(View view, ViewControls& controls, const ViewContext& context) {
    const int column = static_cast<int>(view);
    for (const Row& row : kRows) applyCell(row.cells[column], row.control, controls, context);

    const ViewSettings& settings = kSettings[column];
    if (settings.pageMenu != Menu::Keep) controls.attachPageMenu(settings.pageMenu == Menu::Attach);
    if (settings.selection != Selection::Keep) controls.setSelectionAllowed(settings.selection == Selection::Allow);
    if (settings.timer == Timer::Stop) controls.stopTimer();
    if (settings.timer == Timer::Restart) controls.restartTimer();
    if (settings.printMode) controls.setPrintMode(*settings.printMode);
}

}  // namespace zv
