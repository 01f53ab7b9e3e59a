/*
 * Checks how shortcut texts become the combined key codes that ShortCut holds, and that real key
 * presses give the same codes as their texts. It also checks the TSkHotKey list, which splits each
 * entry written as "shortcut*action" and keeps a page number with it. A code of 0 stands for "no
 * shortcut" throughout, and it is also what the list returns for any index outside it.
 */
#include "engine/HotKey.h"

#include <gtest/gtest.h>
#include <QKeyCombination>

namespace zv {
namespace {

// Packs modifiers and a key into one int, the same way QKeyCombination::toCombined does, so
// expected values compare directly with what TextToShortCut returns.
ShortCut combo(Qt::KeyboardModifiers m, Qt::Key k) {
    return QKeyCombination(m, k).toCombined();
}

struct ShortCutCase {
    const char* text;
    ShortCut expected;
};

// Modifier names may come in any order and any case, and the abbreviations used by menus (PgUp,
// BkSp, Ins, Esc) are accepted. Anything else, such as F13, a bare modifier, a trailing "+", a
// two-letter key, "-" as separator, a leading blank or a repeated modifier, must give 0.
TEST(HotKeyText, ReadsShortcutsAsMenusWriteThem) {
    const ShortCutCase cases[] = {
        {"F5", combo({}, Qt::Key_F5)},
        {"F12", combo({}, Qt::Key_F12)},
        {"Ctrl+F", combo(Qt::ControlModifier, Qt::Key_F)},
        {"ctrl+f", combo(Qt::ControlModifier, Qt::Key_F)},
        {"Shift+Ctrl+Alt+Del",
         combo(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, Qt::Key_Delete)},
        {"Alt+Shift+1", combo(Qt::ShiftModifier | Qt::AltModifier, Qt::Key_1)},
        {"PgUp", combo({}, Qt::Key_PageUp)},
        {"PgDn", combo({}, Qt::Key_PageDown)},
        {"Enter", combo({}, Qt::Key_Return)},
        {"Esc", combo({}, Qt::Key_Escape)},
        {"BkSp", combo({}, Qt::Key_Backspace)},
        {"Ins", combo({}, Qt::Key_Insert)},
        {"Space", combo({}, Qt::Key_Space)},
        {"Tab", combo({}, Qt::Key_Tab)},
        {"Home", combo({}, Qt::Key_Home)},
        {"End", combo({}, Qt::Key_End)},
        {"Left", combo({}, Qt::Key_Left)},
        {"Right", combo({}, Qt::Key_Right)},
        {"Up", combo({}, Qt::Key_Up)},
        {"Down", combo({}, Qt::Key_Down)},
        {"Z", combo({}, Qt::Key_Z)},
        {"0", combo({}, Qt::Key_0)},
        // Not shortcuts: nothing may match them.
        {"", 0},
        {"F13", 0},
        {"F0", 0},
        {"Ctrl+", 0},
        {"Ctrl", 0},
        {"Ctrl+FF", 0},
        {"Ctrl-F", 0},
        {" F5", 0},
        {"Ctrl+Ctrl", 0},
        {"\xD0\xAF", 0},
    };
    // The texts are byte literals, so they are decoded as UTF-8 before parsing.
    for (const auto& c : cases)
        EXPECT_EQ(TextToShortCut(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// The keypad Enter matches "Enter" even though it carries KeypadModifier, and Backtab with Shift
// matches "Shift+Tab". An extra modifier is enough to stop a match.
TEST(HotKeyText, KeyPressesMatchTheTexts) {
    EXPECT_EQ(ShortCutFromKey(Qt::Key_Enter, Qt::KeypadModifier), TextToShortCut("Enter"));
    EXPECT_EQ(ShortCutFromKey(Qt::Key_Backtab, Qt::ShiftModifier), TextToShortCut("Shift+Tab"));
    EXPECT_EQ(ShortCutFromKey(Qt::Key_P, Qt::ControlModifier), TextToShortCut("Ctrl+P"));
    EXPECT_NE(ShortCutFromKey(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier),
              TextToShortCut("Ctrl+P"));
}

// Only the first star separates the shortcut from the action, so the action may contain further
// stars. An unreadable shortcut still keeps its action but gets code 0, an entry with no star gets
// an empty action, and the page is stored exactly as given, -1 included.
TEST(HotKeyList, SplitsShortcutFromActionAtFirstStar) {
    TSkHotKey keys;
    keys.Add("Ctrl+F*menu_show*menu_find", 2);
    keys.Add("F1*help*help.hlp//html_load*a.htm", -1);
    keys.Add("Nonsense*html_print", 0);
    keys.Add("F7", 1);
    ASSERT_EQ(keys.Count(), 4);
    EXPECT_EQ(keys.ShortCutAt(0), combo(Qt::ControlModifier, Qt::Key_F));
    EXPECT_EQ(keys.ActionAt(0), "menu_show*menu_find");
    EXPECT_EQ(keys.PageAt(0), 2);
    EXPECT_EQ(keys.ActionAt(1), "help*help.hlp//html_load*a.htm");
    EXPECT_EQ(keys.PageAt(1), -1);
    EXPECT_EQ(keys.ShortCutAt(2), 0);
    EXPECT_EQ(keys.ActionAt(2), "html_print");
    EXPECT_EQ(keys.ShortCutAt(3), combo({}, Qt::Key_F7));
    EXPECT_EQ(keys.ActionAt(3), "");
}

// Reading past either end of the list gives 0, 0 and an empty action rather than failing.
TEST(HotKeyList, IndexesOutsideTheListGiveEmptyFields) {
    TSkHotKey keys;
    keys.Add("F5*x", 3);
    for (int i : {-1, 1, 100}) {
        EXPECT_EQ(keys.ShortCutAt(i), 0);
        EXPECT_EQ(keys.PageAt(i), 0);
        EXPECT_EQ(keys.ActionAt(i), "");
    }
}

}  // namespace
}  // namespace zv
