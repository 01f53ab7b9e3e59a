#pragma once
// What the dispatcher, the favourites and history menus ask of input controls,
// pop-up menus and the controls whose history a menu lists. The classes one
// layer up implement these; the engine reaches them with dynamic_cast.
#include <QPoint>
#include <QString>

namespace zv {

class DispatchEngine;

// A control whose click raises its action with the chosen entry's value put in
// (combo and list boxes, trees).
class ValueChoice {
public:
    virtual ~ValueChoice() = default;
    // The action to raise; empty when nothing usable is chosen.
    virtual QString ChosenAction() const = 0;
};

// combo_load: the box is filled from a list file, then its first entry is chosen
// so that the change is raised.
class ItemsReload {
public:
    virtual ~ItemsReload() = default;
    virtual void ReloadItems(const QString& file) = 0;
};

// A described pop-up menu (TSkPopMenu).
class MenuTarget {
public:
    virtual ~MenuTarget() = default;
    // A history menu takes its items anew from its linked control (menu_show).
    virtual void FillHistoryMenu(DispatchEngine& engine) = 0;
    virtual void PopupAt(QPoint screenPos) = 0;

    // The menu's glob_action: the template of favourite items; "nil" makes the
    // favourite's value the whole action.
    virtual QString DefaultAction() const = 0;
    // One favourite put just below the fixed items; an item with the same action
    // leaves first, and the oldest favourite leaves beyond 20.
    virtual void ShowFavorite(const QString& caption, const QString& action, const QString& value) = 0;
    // Removes the favourite item whose value is `value` (any letter case).
    virtual void HideFavorite(const QString& value) = 0;
};

// The visited pages of an HTML view, newest first (index 0).
class PageHistory {
public:
    virtual ~PageHistory() = default;
    virtual int HistoryIndex() const = 0;
    virtual int HistoryCount() const = 0;
    virtual QString HistoryFile(int n) const = 0;
    virtual QString HistoryTitle(int n) const = 0;
};

// The selection history of a tree, newest first (index 0).
class SelectionHistory {
public:
    virtual ~SelectionHistory() = default;
    virtual int HistoryPosition() const = 0;
    virtual int HistoryCount() const = 0;
    virtual QString HistoryCaption(int n) const = 0;
    // Whether entry n still leads to a node, and whether that node is the selected one.
    virtual bool HasHistoryNode(int n) const = 0;
    virtual bool IsHistoryNodeSelected(int n) const = 0;
};

}  // namespace zv
