// The input controls and the pop-up menu on their own: typing, entries with
// values, clamping, menu items, favourites and history items.
#include "controls/SkCheckBox.h"
#include "controls/SkComboBox.h"
#include "controls/SkEditBox.h"
#include "controls/SkListBox.h"
#include "controls/SkPopMenu.h"
#include "controls/SkSpinEdit.h"
#include "engine/Dispatcher.h"
#include "platform/core/Codec.h"
#include "platform/core/FileSystem.h"
#include "support/Files.h"
#include "support/MessageLog.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace zv {
namespace {

using test::MessageLog;
using test::writeFile;

// Texts of every combo box entry, in order, for comparing with an expected list.
QStringList texts(const QComboBox& box) {
    QStringList list;
    for (int i = 0; i < box.count(); ++i) list << box.itemText(i);
    return list;
}

// Shown captions of the menu items in menu order; actions below gives each item's stored action
// text.
QStringList captions(const TSkPopMenu& menu) {
    QStringList list;
    for (int i = 0; i < menu.ItemCount(); ++i) list << menu.ItemAt(i)->text();
    return list;
}

QStringList actions(const TSkPopMenu& menu) {
    QStringList list;
    for (int i = 0; i < menu.ItemCount(); ++i) list << menu.ItemAt(i)->actionText;
    return list;
}

// A list file in a temporary folder, as the program names it (Windows path).
class ListFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    // Text is encoded with the program's codec before writing, so Cyrillic lines read back as
    // written. The returned name is in Windows form.
    QString write(const QString& name, const QString& text) {
        writeFile(dir_.filePath(name), codec::encode(text));
        return fs::toWindows(dir_.filePath(name));
    }
    QString missing() const { return fs::toWindows(dir_.filePath("missing.txt")); }
    // Messages the controls logged during the test, one per line.
    QString messages() const { return log_.messages().join(u'\n'); }
    QTemporaryDir dir_;
    MessageLog log_;
};

// ---- edit box ----------------------------------------------------------------

struct TypingCase {
    bool onlyNumbers;
    const char* typed;
    bool backspaceAfter;
    const char* expected;
};

class EditBoxTyping : public ::testing::TestWithParam<TypingCase> {};

// Typing goes through real key events, so in digits-only mode every non-digit key is dropped, and
// 3.5-x gives 35. The plain box keeps everything, and Backspace deletes there.
TEST_P(EditBoxTyping, KeepsWhatTheModeAllows) {
    const TypingCase& c = GetParam();
    TSkEditBox box(nullptr);
    box.onlyNumbers = c.onlyNumbers;
    QTest::keyClicks(&box, QString::fromUtf8(c.typed));
    if (c.backspaceAfter) QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, EditBoxTyping,
                         ::testing::Values(TypingCase{true, "1a2", false, "12"},
                                           TypingCase{true, "12", true, "12"},   // Backspace is a character too
                                           TypingCase{true, "3.5-x ", false, "35"},
                                           TypingCase{false, "1a2", false, "1a2"},
                                           TypingCase{false, "12", true, "1"}));

// Delete is not filtered like typed characters, so it still removes the digit after the cursor.
TEST(EditBox, DeleteStillWorksInDigitsOnlyBox) {
    TSkEditBox box(nullptr);
    box.onlyNumbers = true;
    QTest::keyClicks(&box, "123");
    QTest::keyClick(&box, Qt::Key_Home);
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(box.text(), "23");
}

TEST(EditBox, ReportsReleasedKeysEnterIncluded) {
    TSkEditBox box(nullptr);
    box.onlyNumbers = true;
    // Released keys are reported with their key code, Return included, even in a digits-only box.
    QSignalSpy released(&box, &TSkEditBox::keyReleased);
    QTest::keyClick(&box, Qt::Key_Return);
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(released.at(0).at(0).toInt(), int(Qt::Key_Return));
}

// A partner is kept only when it is a digits-only box; any other box sets partner back to null.
TEST(EditBox, PartnerOnlyWhenItTakesDigitsOnly) {
    TSkEditBox box(nullptr), digits(nullptr), any(nullptr);
    digits.onlyNumbers = true;
    box.SetPartner(&digits);
    EXPECT_EQ(box.partner, &digits);
    box.SetPartner(&any);
    EXPECT_EQ(box.partner, nullptr);
}

// ---- combo box ---------------------------------------------------------------

struct ComboCase {
    QStringList lines;
    QStringList texts;
    QStringList values;
};

class ComboBoxLines : public ::testing::TestWithParam<ComboCase> {};

// Each line is split at its first semicolon into shown text and value. A line with empty text is
// skipped, and a line without a semicolon gets an empty value. Loading leaves nothing selected.
TEST_P(ComboBoxLines, SplitAtFirstSemicolon) {
    TSkComboBox box(nullptr);
    box.LoadItems(GetParam().lines);
    EXPECT_EQ(texts(box), GetParam().texts);
    EXPECT_EQ(box.Values(), GetParam().values);
    EXPECT_EQ(box.currentIndex(), -1) << "filling chooses nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComboBoxLines,
    ::testing::Values(ComboCase{{"Первый;1", "Второй;2"}, {"Первый", "Второй"}, {"1", "2"}},
                      ComboCase{{"без значения"}, {"без значения"}, {""}},
                      ComboCase{{";skipped", "a;b;c"}, {"a"}, {"b;c"}},
                      ComboCase{{}, {}, {}}));

struct ChosenCase {
    const char* action;
    const char* expected;
};

class ComboBoxAction : public ::testing::TestWithParam<ChosenCase> {};

// ChosenAction puts the chosen value in place of insert but never appends it, so an action without
// insert comes back unchanged. With nothing chosen it is empty.
TEST_P(ComboBoxAction, PutsTheValueInWithoutAppending) {
    TSkComboBox box(nullptr);
    box.actionText = QString::fromUtf8(GetParam().action);
    box.LoadItems({"Первый;1", "Второй;2"});
    EXPECT_EQ(box.ChosenAction(), "") << "nothing chosen yet";
    box.setCurrentIndex(1);
    EXPECT_EQ(box.ChosenAction(), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, ComboBoxAction,
                         ::testing::Values(ChosenCase{"go*insert", "go*2"}, ChosenCase{"go", "go"},
                                           ChosenCase{"", ""}));

// An entry with empty text is not added, and LoadItems adds after the existing entries. After
// clearing, SelectedValue is empty.
TEST(ComboBox, AddItemSkipsEmptyTextAndLoadingAppends) {
    TSkComboBox box(nullptr);
    box.AddItem("", "x");
    box.AddItem("a", "1");
    box.LoadItems({"b;2"});
    EXPECT_EQ(texts(box), QStringList({"a", "b"}));
    EXPECT_EQ(box.Values(), QStringList({"1", "2"}));
    box.ClearItems();
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(box.SelectedValue(), "");
}

TEST(ComboBox, ReadOnlyStyleIsAListToChooseFrom) {
    TSkComboBox box(nullptr);
    // The box starts editable; read-only turns it into a pick list.
    EXPECT_TRUE(box.isEditable());
    box.SetReadOnly(true);
    EXPECT_FALSE(box.isEditable());
}

TEST(ComboBox, WheelDoesNotChangeTheChoice) {
    TSkComboBox box(nullptr);
    box.LoadItems({"a;1", "b;2", "c;3"});
    box.setCurrentIndex(1);
    // One notch of the wheel (delta -120) is sent at a point inside the box.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&box, &wheel);
    // The choice stays on entry 1.
    EXPECT_EQ(box.currentIndex(), 1);
    EXPECT_TRUE(wheel.isAccepted()) << "the wheel must not reach what lies behind";
}

TEST_F(ListFiles, ComboLoadFromFileChoosesTheFirstAndReportsTheChange) {
    TSkComboBox box(nullptr);
    box.LoadItems({"old;0"});
    // The spy starts after the first load, so only signals from the reload are counted.
    QSignalSpy changed(&box, &QComboBox::currentIndexChanged);
    // ReloadItems replaces the old entries and selects the first, so the last change signal
    // carries index 0.
    box.ReloadItems(write("combo.txt", "Первый;1\r\nВторой;2\r\n"));
    EXPECT_EQ(texts(box), QStringList({"Первый", "Второй"}));
    EXPECT_EQ(box.currentIndex(), 0);
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().at(0).toInt(), 0);
}

TEST_F(ListFiles, ComboMissingFileLeavesItEmptyWithTheMessage) {
    TSkComboBox box(nullptr);
    box.LoadItems({"old;0"});
    // For a missing file the combo box loses its old entries and logs the not-found message,
    // unlike the list box below.
    box.LoadItemsFile(missing());
    EXPECT_EQ(box.count(), 0);
    EXPECT_TRUE(messages().contains(QStringLiteral("Не найден файл "))) << messages().toStdString();
}

// ---- list box ----------------------------------------------------------------

struct ListCase {
    const char* line;
    const char* text;
    const char* value;
};

class ListBoxLines : public ::testing::TestWithParam<ListCase> {};

// The separator is the three characters #;#, split at its first occurrence. The value keeps any
// later ones, and a line without the separator has an empty value.
TEST_P(ListBoxLines, SplitAtFirstSeparator) {
    TSkListBox box(nullptr);
    box.LoadItems({QString::fromUtf8(GetParam().line)});
    ASSERT_EQ(box.count(), 1);
    EXPECT_EQ(box.item(0)->text(), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(box.ValueAt(0), QString::fromUtf8(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(Cases, ListBoxLines,
                         ::testing::Values(ListCase{"a#;#b#;#c", "a", "b#;#c"}, ListCase{"plain", "plain", ""},
                                           ListCase{"Тема 1#;#info*1", "Тема 1", "info*1"},
                                           ListCase{"#;#v", "", "v"}));

// The list box appends the value to the action after an asterisk, so open gives open*1. An entry
// with an empty value, or no chosen row, gives no action. Out-of-range indexes give an empty
// value.
TEST(ListBox, ActionNeedsAChosenEntryWithAValue) {
    TSkListBox box(nullptr);
    box.actionText = "open";
    box.LoadItems({"a#;#1", "b#;#"});
    EXPECT_EQ(box.ChosenAction(), "");
    box.setCurrentRow(0);
    EXPECT_EQ(box.ChosenAction(), "open*1");
    box.setCurrentRow(1);
    EXPECT_EQ(box.ChosenAction(), "") << "an empty value raises nothing";
    EXPECT_EQ(box.ValueAt(5), "");
    EXPECT_EQ(box.ValueAt(-1), "");
}

// An empty or missing file leaves the previous entries in place; only a file with lines replaces
// them.
TEST_F(ListFiles, ListBoxKeepsItsEntriesWhenTheFileIsEmptyOrMissing) {
    TSkListBox box(nullptr);
    box.LoadItems({"a#;#1"});
    box.LoadItemsFile(write("empty.txt", ""));
    box.LoadItemsFile(missing());
    EXPECT_EQ(box.Entries(), QStringList({"a#;#1"}));
    box.LoadItemsFile(write("list.txt", "x#;#1\r\ny#;#2\r\n"));
    EXPECT_EQ(box.Entries(), QStringList({"x#;#1", "y#;#2"}));
}

// ---- check box -----------------------------------------------------------------

struct ControlledCase {
    const char* text;
    QStringList names;
};

class CheckBoxControlled : public ::testing::TestWithParam<ControlledCase> {};

// Names are split at semicolons and lowered. A trailing empty name is dropped, but one between two
// semicolons is kept.
TEST_P(CheckBoxControlled, SplitsAndLowerCases) {
    TSkCheckBox box(nullptr);
    box.AddControlled(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(box.ControlledNames(), GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckBoxControlled,
                         ::testing::Values(ControlledCase{"Panel1;Button2", {"panel1", "button2"}},
                                           ControlledCase{"Edit1;", {"edit1"}},
                                           ControlledCase{"a;;b", {"a", "", "b"}},
                                           ControlledCase{"", {}}));

// ---- spin edit -----------------------------------------------------------------

struct SpinCase {
    std::optional<double> minimum;
    std::optional<double> maximum;
    int typed;
    int expected;
};

class SpinEditClamping : public ::testing::TestWithParam<SpinCase> {};

// The minimum is applied first and the maximum second, so when the minimum (5) is above the
// maximum (3) every value ends at 3. With no bounds set, the value is held between -1 and 1000000,
// as the last two cases show.
TEST_P(SpinEditClamping, MinimumFirstThenMaximum) {
    const SpinCase& c = GetParam();
    TSkSpinEdit spin(nullptr);
    if (c.minimum) spin.SetMinimum(*c.minimum);
    if (c.maximum) spin.SetMaximum(*c.maximum);
    spin.setValue(c.typed);
    EXPECT_EQ(spin.value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpinEditClamping,
                         ::testing::Values(SpinCase{5, 3, 4, 3}, SpinCase{5, 3, 10, 3}, SpinCase{5, 3, 0, 3},
                                           SpinCase{0, 10, -5, 0}, SpinCase{0, 10, 20, 10},
                                           SpinCase{0, 10, 7, 7}, SpinCase{{}, {}, -7, -1},
                                           SpinCase{{}, {}, 2000000, 1000000}));

// Changing a bound clamps the current value at once. The minimum 5 lifts it to 5, and after
// setting 50 a maximum of 20 lowers it to 20.
TEST(SpinEdit, NewBoundsMoveTheValueAtOnce) {
    TSkSpinEdit spin(nullptr);
    spin.SetMinimum(5);
    EXPECT_EQ(spin.value(), 5);
    spin.setValue(50);
    spin.SetMaximum(20);
    EXPECT_EQ(spin.value(), 20);
}

// ---- pop-up menu -----------------------------------------------------------------

struct CaptionCase {
    int length;
    const char* caption;
    const char* shown;
};

class MenuCaptions : public ::testing::TestWithParam<CaptionCase> {};

// When captionLength is above zero, captions are shortened by the same rule as ShortenAtWord, for
// AddItem and InsertItem alike. With 12, the Cyrillic caption is cut after its first word.
TEST_P(MenuCaptions, ShortenedAtAWord) {
    TSkPopMenu menu(nullptr);
    menu.captionLength = GetParam().length;
    EXPECT_EQ(menu.AddItem(QString::fromUtf8(GetParam().caption), "a", "")->text(),
              QString::fromUtf8(GetParam().shown));
    EXPECT_EQ(menu.InsertItem(0, QString::fromUtf8(GetParam().caption), "", "b")->text(),
              QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuCaptions,
                         ::testing::Values(CaptionCase{10, "one two three", "one two..."},
                                           CaptionCase{0, "one two three", "one two three"},
                                           CaptionCase{10, "short", "short"},
                                           CaptionCase{12, "Звёздное небо осенью", "Звёздное..."}));

// The item list follows the menu's own action order: InsertItem at 1 places B between A and C.
// ItemAt gives null outside the list.
TEST(PopMenu, ItemsKeepMenuOrderAndDeleteByActionOrKeyInAnyCase) {
    TSkPopMenu menu(nullptr);
    EXPECT_EQ(menu.DeleteByAction("x"), -1);
    EXPECT_EQ(menu.DeleteByKey("x"), -1);
    menu.AddItem("A", "Go*1", "Ctrl+F");
    menu.AddItem("C", "go*3", "");
    menu.InsertItem(1, "B", "", "go*2")->key = "Key2";
    EXPECT_EQ(captions(menu), QStringList({"A", "B", "C"}));
    EXPECT_EQ(menu.actions().size(), 3);
    EXPECT_EQ(menu.ItemAt(0)->shortcut(), QKeySequence("Ctrl+F"));
    EXPECT_TRUE(menu.ItemAt(1)->shortcut().isEmpty());
    EXPECT_EQ(menu.ItemAt(3), nullptr);
    EXPECT_EQ(menu.ItemAt(-1), nullptr);

    // Deleting by key or action ignores case and returns the index the item had, or -1 when
    // nothing matched. Once B is gone from 1, A is found at 0.
    EXPECT_EQ(menu.DeleteByKey("KEY2"), 1);
    EXPECT_EQ(menu.DeleteByAction("GO*1"), 0);
    EXPECT_EQ(menu.DeleteByAction("nothing"), -1);
    EXPECT_EQ(captions(menu), QStringList({"C"}));
    menu.DeleteAt(7);
    menu.ClearItems();
    EXPECT_EQ(menu.ItemCount(), 0);
    // Clearing removes the menu actions too, not only the item list.
    EXPECT_TRUE(menu.actions().isEmpty());
}

TEST(PopMenu, ChoosingAnItemNamesIt) {
    TSkPopMenu menu(nullptr);
    TSkItem* item = menu.AddItem("A", "go", "");
    // itemClicked carries the triggered item itself.
    QSignalSpy clicked(&menu, &TSkPopMenu::itemClicked);
    item->trigger();
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).value<TSkItem*>(), item);
}

TEST(PopMenu, FavouritesSitBetweenFixedAndLastItemsNewestFirstAtMostTwenty) {
    TSkPopMenu menu(nullptr);
    menu.AddItem("fixed", "f", "");
    menu.AddItem("last", "l", "");
    // One fixed item stays at the top and one last item at the bottom, and favourites go between
    // them.
    menu.fixedCount = 1;
    menu.lastCount = 1;
    for (int i = 1; i <= 21; ++i)
        menu.ShowFavorite(QStringLiteral("p%1").arg(i), QStringLiteral("go*%1").arg(i), QString::number(i));
    // Twenty-one favourites were shown, but at most twenty are kept, newest first, so p1 is
    // dropped: 1 fixed + 20 + 1 last = 22 items.
    ASSERT_EQ(menu.ItemCount(), 22);
    EXPECT_EQ(menu.ItemAt(0)->text(), "fixed");
    EXPECT_EQ(menu.ItemAt(1)->text(), "p21");
    EXPECT_EQ(menu.ItemAt(20)->text(), "p2") << "the oldest favourite left";
    EXPECT_EQ(menu.ItemAt(21)->text(), "last");

    // A favourite whose action matches an existing one in any case replaces it, taking the new
    // caption and moving to the top.
    menu.ShowFavorite("renamed", "GO*5", "5");
    EXPECT_EQ(menu.ItemAt(1)->text(), "renamed");
    EXPECT_EQ(menu.ItemCount(), 22) << "one item per action";
    // Favourites are hidden by their key, the third argument of ShowFavorite.
    menu.HideFavorite("5");
    EXPECT_FALSE(captions(menu).contains("renamed"));
}

// ---- history menus -----------------------------------------------------------------

class FakeHtml : public QObject, public PageHistory {
public:
    // Page history of a viewer: index is the page on view, and files lists the visited pages.
    int index = 0;
    QStringList files;
    int HistoryIndex() const override { return index; }
    int HistoryCount() const override { return static_cast<int>(files.size()); }
    QString HistoryFile(int n) const override { return files[n]; }
    QString HistoryTitle(int n) const override { return "title " + files[n]; }
};

class FakeTree : public QObject, public SelectionHistory {
public:
    // Selection history of a tree: position is the current entry, gone marks one removed node, and
    // selected is the node selected now.
    int position = 0;
    QStringList captions;
    int gone = -1;      // an entry whose node was removed
    int selected = -1;
    int HistoryPosition() const override { return position; }
    int HistoryCount() const override { return static_cast<int>(captions.size()); }
    QString HistoryCaption(int n) const override { return captions[n]; }
    bool HasHistoryNode(int n) const override { return n != gone; }
    bool IsHistoryNodeSelected(int n) const override { return n == selected; }
};

class HistoryEngine : public DispatchEngine {
public:
    // GetComponent returns linked only for the name view with the matching type, and it records a
    // miss in reports while errors are shown.
    QObject* linked = nullptr;
    QString linkedType;
    QStringList reports;
    QObject* GetControl(const QString&) override { return nullptr; }
    QObject* GetComponent(const QString& name, const QString& type) override {
        if (name == "view" && type == linkedType) return linked;
        if (ShowErrors()) reports << name;
        return nullptr;
    }
    void ReportError(const QString& message) override { reports << message; }
    QString TypeOf(const QObject*) const override { return {}; }
    ActionCallback HostCallback() const override { return {}; }
    QString HelpTopic() const override { return {}; }
    void SetHelpTopic(const QString&) override {}
    QWidget* Window() const override { return nullptr; }
    bool ShowErrors() const override { return showErrors_; }
    void SetShowErrors(bool on) override { showErrors_ = on; }

private:
    bool showErrors_ = true;
};

struct PageHistoryCase {
    bool back;
    bool forward;
    QStringList captions;
    QStringList actions;
};

class HtmlHistoryMenu : public ::testing::TestWithParam<PageHistoryCase> {};

// Four visited pages, the second newest on view.
TEST_P(HtmlHistoryMenu, ListsOlderOrNewerPages) {
    FakeHtml view;
    view.files = {"p0.htm", "p1.htm", "p2.htm", "p3.htm"};
    view.index = 1;
    HistoryEngine engine;
    engine.linked = &view;
    engine.linkedType = "html";
    TSkPopMenu menu(nullptr);
    menu.AddItem("stale", "x", "");
    menu.linkedControl = "view";
    menu.defaultAction = "show*insert";
    menu.historyBack = GetParam().back;
    menu.historyForward = GetParam().forward;
    // FillHistoryMenu drops the stale item and fills the menu from the linked view.
    menu.FillHistoryMenu(engine);
    EXPECT_EQ(captions(menu), GetParam().captions);
    EXPECT_EQ(actions(menu), GetParam().actions);
    EXPECT_TRUE(engine.reports.isEmpty()) << "the tree lookup that misses is quiet";
}

// With the page at index 1, back lists entries 2 and 3 and forward lists entry 0. Each action goes
// to that history entry of view, then runs the default action with the page's file in place of
// insert.
INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlHistoryMenu,
    ::testing::Values(PageHistoryCase{true, false, {"title p2.htm", "title p3.htm"},
                                      {"html_go_history*view*2//show*p2.htm", "html_go_history*view*3//show*p3.htm"}},
                      PageHistoryCase{false, true, {"title p0.htm"}, {"html_go_history*view*0//show*p0.htm"}}));

TEST(HistoryMenu, WithoutHistoryFlagsItKeepsItsItems) {
    HistoryEngine engine;
    TSkPopMenu menu(nullptr);
    menu.AddItem("kept", "x", "");
    // Without any history flag the menu is not touched, so its own items remain.
    menu.FillHistoryMenu(engine);
    EXPECT_EQ(captions(menu), QStringList({"kept"}));
}

TEST(HistoryMenu, TreeHistorySkipsRemovedNodesAndChecksTheSelectedOne) {
    FakeTree tree;
    tree.captions = {"n0", "n1", "n2", "n3"};
    tree.position = 1;
    tree.gone = 2;
    tree.selected = 1;
    HistoryEngine engine;
    engine.linked = &tree;
    engine.linkedType = "tree";
    TSkPopMenu menu(nullptr);
    menu.linkedControl = "view";

    // Back from position 1 would list entries 2 and 3, but entry 2 has no node, so only 3 remains.
    menu.historyBack = true;
    menu.FillHistoryMenu(engine);
    EXPECT_EQ(actions(menu), QStringList({"tree_go_history*view*3"}));

    menu.historyBack = false;
    // Full history lists every entry that still has a node and checks the one that is selected.
    menu.historyFull = true;
    menu.FillHistoryMenu(engine);
    EXPECT_EQ(captions(menu), QStringList({"n0", "n1", "n3"}));
    EXPECT_FALSE(menu.ItemAt(0)->isChecked());
    EXPECT_TRUE(menu.ItemAt(1)->isChecked());
}

}  // namespace
}  // namespace zv
