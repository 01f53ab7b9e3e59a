/*
 * Turns hot key texts into Qt key combinations, and key presses into the same form, so a press
 * matches a stored TSkHotKey entry by plain integer comparison. The name table is built once, on
 * first use, and shared by every parse.
 */
#include "engine/HotKey.h"

#include "archive/Values.h"

#include <QHash>
#include <QKeyCombination>
#include <array>

namespace zv {
namespace {

const QHash<QString, Qt::Key>& namedKeys() {
    static const QHash<QString, Qt::Key> keys = [] {
        QHash<QString, Qt::Key> k{
            {"ins", Qt::Key_Insert},   {"del", Qt::Key_Delete},     {"home", Qt::Key_Home},
            {"end", Qt::Key_End},      {"pgup", Qt::Key_PageUp},    {"pgdn", Qt::Key_PageDown},
            {"enter", Qt::Key_Return}, {"esc", Qt::Key_Escape},     {"space", Qt::Key_Space},
            {"tab", Qt::Key_Tab},      {"bksp", Qt::Key_Backspace}, {"left", Qt::Key_Left},
            {"right", Qt::Key_Right},  {"up", Qt::Key_Up},          {"down", Qt::Key_Down},
        };
        // Qt numbers F1..F12, A..Z and 0..9 consecutively, so each name is an offset from the
        // first. Names are lower case because lookups lower the text first.
        for (int i = 0; i < 12; ++i)
            k.insert(QStringLiteral("f%1").arg(i + 1), Qt::Key(Qt::Key_F1 + i));
        for (char c = 'a'; c <= 'z'; ++c)
            k.insert(QString(QChar(c)), Qt::Key(Qt::Key_A + (c - 'a')));
        for (char c = '0'; c <= '9'; ++c)
            k.insert(QString(QChar(c)), Qt::Key(Qt::Key_0 + (c - '0')));
        return k;
    }();
    return keys;
}

struct Prefix {
    QLatin1StringView text;
    Qt::KeyboardModifier modifier;
};
constexpr std::array<Prefix, 3> kPrefixes{{
    {QLatin1StringView("shift+"), Qt::ShiftModifier},
    {QLatin1StringView("ctrl+"), Qt::ControlModifier},
    {QLatin1StringView("alt+"), Qt::AltModifier},
}};

}  // namespace

ShortCut TextToShortCut(const QString& text) {
    QStringView rest(text);
    Qt::KeyboardModifiers modifiers;
    // Prefixes may come in any order, as menus accept them.
    for (bool found = true; found;) {
        found = false;
        for (const Prefix& p : kPrefixes) {
            if (rest.startsWith(p.text, Qt::CaseInsensitive)) {
                modifiers |= p.modifier;
                rest = rest.mid(p.text.size());
                found = true;
            }
        }
    }
    const auto key = namedKeys().constFind(rest.toString().toLower());
    // An unknown name, or nothing left after the prefixes, gives 0.
    if (key == namedKeys().constEnd()) return 0;
    return QKeyCombination(modifiers, *key).toCombined();
}

ShortCut ShortCutFromKey(int key, Qt::KeyboardModifiers modifiers) {
    // Keypad, Meta and other modifiers would make a press differ from every parsed shortcut.
    modifiers &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (key == Qt::Key_Enter) key = Qt::Key_Return;
    if (key == Qt::Key_Backtab) {
        key = Qt::Key_Tab;
        modifiers |= Qt::ShiftModifier;
    }
    return QKeyCombination(modifiers, Qt::Key(key)).toCombined();
}

void TSkHotKey::Add(const QString& text, int page) {
    QString action = text;
    // SplitFirst takes the shortcut text off the copy; what remains is kept as the action. Entries
    // keep their adding order, and duplicates stay.
    const QString shortCutText = SplitFirst(action, QStringLiteral("*"));
    entries_.push_back({page, action, TextToShortCut(shortCutText)});
}

const TSkHotKey::Entry* TSkHotKey::at(int i) const {
    return i >= 0 && i < Count() ? &entries_[static_cast<size_t>(i)] : nullptr;
}

ShortCut TSkHotKey::ShortCutAt(int i) const {
    return at(i) ? at(i)->shortCut : 0;
}
int TSkHotKey::PageAt(int i) const {
    return at(i) ? at(i)->page : 0;
}
QString TSkHotKey::ActionAt(int i) const {
    return at(i) ? at(i)->action : QString();
}

}  // namespace zv
