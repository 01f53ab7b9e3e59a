// History menus: each time such a menu opens, its items are taken anew from the
// visited pages of an HTML view or the selection history of a tree.
#include "archive/Values.h"
#include "controls/SkPopMenu.h"
#include "engine/Dispatcher.h"

namespace zv {
namespace {

// The bounds are inclusive; a range whose last is below its first adds nothing, as when the
// current entry is at either end.
struct Range {
    int first;
    int last;  // inclusive
};

void addPages(TSkPopMenu& menu, const PageHistory& view, Range range) {
    for (int n = range.first; n <= range.last; ++n) {
        // Example: linked control "page" and entry 2 give html_go_history*page*2// followed by the
        // default action with that entry's file inserted by InsertIntoAction.
        const QString go = QStringLiteral("html_go_history*%1*%2//").arg(menu.linkedControl).arg(n);
        menu.AddItem(view.HistoryTitle(n), go + InsertIntoAction(menu.defaultAction, view.HistoryFile(n), true),
                     QString());
    }
}

void addSelections(TSkPopMenu& menu, const SelectionHistory& tree, Range range, bool markSelected) {
    for (int n = range.first; n <= range.last; ++n) {
        // Entries the tree no longer has are skipped, so the menu can hold fewer items than the
        // range.
        if (!tree.HasHistoryNode(n)) continue;
        const QString go = QStringLiteral("tree_go_history*%1*%2").arg(menu.linkedControl).arg(n);
        TSkItem* item = menu.AddItem(tree.HistoryCaption(n), go, QString());
        if (markSelected && tree.IsHistoryNodeSelected(n)) {
            item->setCheckable(true);
            item->setChecked(true);
        }
    }
}

}  // namespace

void TSkPopMenu::FillHistoryMenu(DispatchEngine& engine) {
    // A menu with no history flag keeps its described items; only history menus are cleared and
    // refilled.
    if (!historyBack && !historyForward && !historyFull) return;
    ClearItems();
    if (const auto* view = dynamic_cast<PageHistory*>(findQuietly(engine, linkedControl, QStringLiteral("html")))) {
        const int at = view->HistoryIndex();
        // Example: with 5 entries and the current index at 2, back lists entries 3 to 4 and
        // forward lists entries 0 to 1.
        if (historyBack) addPages(*this, *view, {at + 1, view->HistoryCount() - 1});
        if (historyForward) addPages(*this, *view, {0, at - 1});
    }
    // Both lookups run, so if the linked name is found as a tree, its selection items are added
    // after any page items.
    if (const auto* tree = dynamic_cast<SelectionHistory*>(findQuietly(engine, linkedControl, QStringLiteral("tree")))) {
        const int at = tree->HistoryPosition();
        const int last = tree->HistoryCount() - 1;
        if (historyBack) addSelections(*this, *tree, {at + 1, last}, false);
        if (historyForward) addSelections(*this, *tree, {0, at - 1}, false);
        // Only the full list marks the selected nodes with a check.
        if (historyFull) addSelections(*this, *tree, {0, last}, true);
    }
}

}  // namespace zv
