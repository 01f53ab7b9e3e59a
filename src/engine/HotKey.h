#pragma once
// A window's hot keys: each binds a keyboard shortcut to an action string, for
// every page of the window (-1) or for one page of its page book.
//
// Hot key text: "<shortcut>*<action>", e.g. "Ctrl+F*menu_show*menu_find". The
// shortcut is written as menus write it: any of "Shift+", "Ctrl+", "Alt+" then a
// key name (F1..F12, A..Z, 0..9, Ins, Del, Home, End, PgUp, PgDn, Enter, Esc,
// Space, Tab, BkSp, Left, Right, Up, Down), in any letter case. Anything else
// gives the shortcut 0, which no key press matches.
#include <QString>
#include <Qt>
#include <vector>

namespace zv {

// A key plus its Shift/Ctrl/Alt modifiers, as QKeyCombination::toCombined();
// 0 means "no shortcut".
using ShortCut = int;

ShortCut TextToShortCut(const QString& text);
// The shortcut a key press gives, for matching against hot keys: the keypad
// Enter counts as Enter, Backtab as Shift+Tab, and modifiers other than
// Shift/Ctrl/Alt are dropped.
ShortCut ShortCutFromKey(int key, Qt::KeyboardModifiers modifiers);

class TSkHotKey {
public:
    void Add(const QString& text, int page);
    int Count() const { return static_cast<int>(entries_.size()); }
    // Out-of-range indexes give 0, 0 and an empty action.
    ShortCut ShortCutAt(int i) const;
    int PageAt(int i) const;
    QString ActionAt(int i) const;

private:
    struct Entry {
        int page;
        QString action;
        ShortCut shortCut;
    };
    const Entry* at(int i) const;
    std::vector<Entry> entries_;
};

}  // namespace zv
