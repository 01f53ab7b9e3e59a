// Described pop-up menus and the input controls inside a built window: items
// from the menu section, hot keys from item keys, menu_show and its anchor, the
// check box switching controls, value-carrying boxes raising their actions.
#include "engine/EngineFixture.h"
#include "archive/Values.h"
#include "controls/SkButton.h"
#include "controls/SkCheckBox.h"
#include "controls/SkComboBox.h"
#include "controls/SkEditBox.h"
#include "controls/SkListBox.h"
#include "controls/SkPopMenu.h"
#include "controls/SkSpinEdit.h"
#include "platform/theme/TeForm.h"

#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

namespace zv::test {
namespace {

const QString kForm = QStringLiteral("[frm]\ntype=form\nwidth=500\nheight=400\n");

class DescribedMenus : public DescribedWindow {
protected:
    // Builds the form plus the given sections and routes every host callback into host, keeping
    // only each record's action string, so a test can compare the raised actions in the order they
    // came.
    TSkStract& buildWithHost(const QString& text) {
        TSkStract& engine = build(kForm + text);
        engine.SetHostCallback([this](const RHelpAction& record) { host << record.action; });
        return engine;
    }
    // Collects each item's action text in menu order; an item with no action gives an empty
    // string, which is what the default-action test checks.
    static QStringList actionsOf(const TSkPopMenu& menu) {
        QStringList list;
        for (int i = 0; i < menu.ItemCount(); ++i) list << menu.ItemAt(i)->actionText;
        return list;
    }
    // Collects captions as the items show them, after any shortening by the length key.
    static QStringList captionsOf(const TSkPopMenu& menu) {
        QStringList list;
        for (int i = 0; i < menu.ItemCount(); ++i) list << menu.ItemAt(i)->text();
        return list;
    }
    // Actions received by the host callback, in arrival order; tests clear it between phases so
    // each check sees only its own actions.
    QStringList host;
};

// One case: the key lines put under the menu section and whether the build must report the
// missing-parameter message for m1.
struct MissingKeysCase {
    const char* keys;
    bool reported;
};

class MenuKeys : public DescribedMenus, public ::testing::WithParamInterface<MissingKeysCase> {};

// A menu needs glob_action, or else both caption and action; a caption alone, an action alone or
// no keys at all must report. The expected text holds a literal backslash followed by n, not a
// line break, because the string escapes the backslash.
TEST_P(MenuKeys, NeedGlobActionOrCaptionAndAction) {
    TSkStract& engine = build(kForm + "[m1]\ntype=pop_menu\n" + QString::fromUtf8(GetParam().keys));
    const QString message =
        QStringLiteral("Для меню m1 надо указать все параметры:\\nCaption, Action и можно Key");
    EXPECT_EQ(messages().contains(message), GetParam().reported) << messages().join('|').toStdString();
    // The menu object exists even when the message is reported; only then must it be left with no
    // items.
    ASSERT_NE(engine.GetPopMenu("m1"), nullptr) << "the menu exists either way";
    if (GetParam().reported) {
        EXPECT_EQ(engine.GetPopMenu("m1")->ItemCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuKeys,
                         ::testing::Values(MissingKeysCase{"caption=A;B\n", true},
                                           MissingKeysCase{"action=go\n", true}, MissingKeysCase{"", true},
                                           MissingKeysCase{"glob_action=go\n", false},
                                           MissingKeysCase{"caption=A\naction=go\n", false}));

// m1's second caption has no action of its own and no glob_action, so its action is empty; in m2
// glob_action fills that gap with go, while the first item keeps html_print*html in both.
TEST_F(DescribedMenus, ItemsWithoutActionTakeTheDefaultOne) {
    TSkStract& engine = build(kForm +
                              "[m1]\ntype=pop_menu\ncaption=Открыть;Печать\naction=html_print*html\n"
                              "[m2]\ntype=pop_menu\ncaption=Открыть;Печать\naction=html_print*html\nglob_action=go\n");
    EXPECT_EQ(actionsOf(*engine.GetPopMenu("m1")), QStringList({"html_print*html", ""}));
    EXPECT_EQ(actionsOf(*engine.GetPopMenu("m2")), QStringList({"html_print*html", "go"}));
}

// Key names match regardless of case here (Caption, Action). length=10 shortens the 13-character
// "one two three" to whole words plus dots, "one two...", exactly 10 characters. check=1 checks
// the item at index 1. fixedCount counts the two caption items, lastCount the one last_caption
// item appended after them.
TEST_F(DescribedMenus, StateKeysLastItemsAndCheckedItem) {
    TSkStract& engine = build(kForm +
                              "[m1]\ntype=pop_menu\nCaption=one two three;Два\nAction=a1;a2\n"
                              "last_caption=Последний\nlast_action=a9\ncheck=1\nlength=10\n");
    TSkPopMenu& menu = *engine.GetPopMenu("m1");
    EXPECT_EQ(captionsOf(menu), QStringList({"one two...", "Два", "Последний"}));
    EXPECT_EQ(menu.fixedCount, 2);
    EXPECT_EQ(menu.lastCount, 1);
    EXPECT_FALSE(menu.ItemAt(0)->isChecked());
    EXPECT_TRUE(menu.ItemAt(1)->isChecked());
}

// A check value that is not a number gives exactly one message, and that message names both the
// section and the key with its value.
TEST_F(DescribedMenus, ABadNumberEndsTheBuild) {
    engineFor(kForm + "[m1]\ntype=pop_menu\nglob_action=go\ncheck=first\n").Build();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("[m1], ключ check=first")) << messages()[0].toStdString();
}

// The item's key=F5 also works as a window shortcut: after Activate and show, pressing F5 on the
// form raises go_refresh with the menu closed, and triggering the item itself raises the same
// action again.
TEST_F(DescribedMenus, ItemKeyIsAlsoAWindowHotKey) {
    TSkStract& engine = buildWithHost("[m1]\ntype=pop_menu\ncaption=Обновить\naction=go_refresh\nkey=F5\n");
    engine.Activate();
    form->show();
    QTest::keyClick(form.get(), Qt::Key_F5);
    EXPECT_EQ(host, QStringList({"go_refresh"})) << "works while the menu is closed";
    host.clear();
    engine.GetPopMenu("m1")->ItemAt(0)->trigger();
    EXPECT_EQ(host, QStringList({"go_refresh"})) << "and as the item";
}

// menu_system=1 makes m1 the form's system menu; a later build from another file with
// menu_system=0 leaves a system menu that is neither m1 nor null.
TEST_F(DescribedMenus, SystemMenuReplacesTheFramesOwnAndCanBePutBack) {
    TSkStract& engine = build(kForm + "[m1]\ntype=pop_menu\nglob_action=go\nmenu_system=1\n");
    EXPECT_EQ(form->systemMenu(), engine.GetPopMenu("m1"));
    build(kForm + "[m2]\ntype=pop_menu\nglob_action=go\nmenu_system=0\n", "other.txt");
    EXPECT_NE(form->systemMenu(), engine.GetPopMenu("m1"));
    EXPECT_NE(form->systemMenu(), nullptr);
}

// The expected anchor is the screen point at the button's bottom-left corner: its local point (0,
// 25) mapped through the form, which is moved to (100, 100) and shown first so that the mapping is
// final.
TEST_F(DescribedMenus, MenuShowDropsBelowTheAnchorControl) {
    TSkStract& engine = buildWithHost(
        "[m1]\ntype=pop_menu\ncaption=A\naction=go\n"
        "[b1]\ntype=button\nleft=10\ntop=20\nwidth=80\nheight=25\naction=menu_show*m1\n");
    engine.Activate();
    form->move(100, 100);
    form->show();
    TSkButton* button = engine.GetButton("b1");
    TSkPopMenu* menu = engine.GetPopMenu("m1");
    const QPoint below = button->mapToGlobal(QPoint(0, button->height()));

    button->click();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->pos(), below) << "a button's click carries its own anchor";
    menu->hide();

    // The third part of the action names the anchor control; "B1" finds b1, so the control lookup
    // ignores case.
    engine.RunAction("menu_show*m1*B1");
    EXPECT_EQ(menu->pos(), below) << "an action without anchor takes the named control's";
    menu->hide();

    // An unknown control still shows the menu, placed near the screen origin, and reports a
    // message naming the control.
    engine.RunAction("menu_show*m1*nope");
    EXPECT_LT(menu->pos().manhattanLength(), 10) << "the screen's top-left corner, give or take the menu's margin";
    EXPECT_TRUE(messages().contains("menu_show. Не найден контрол nope")) << messages().join('|').toStdString();
    menu->hide();
}

// enable_control names are kept lower-cased and in order, including one with no control behind it,
// which only draws a warning. The first click checks the box and enables the listed controls, the
// second unchecks and disables them; each click also raises set_sound with the new state appended,
// 1 then 0.
TEST_F(DescribedMenus, CheckBoxSwitchesItsControlsThenRaisesItsState) {
    TSkStract& engine = buildWithHost(
        "[Panel1]\ntype=panel\n[Button2]\ntype=button\n"
        "[chk]\ntype=check_box\naction=set_sound\nenable_control=Panel1;Button2;Missing\n");
    auto* box = engine.Find<ObjectKind::CheckBox>("chk");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->ControlledNames(), QStringList({"panel1", "button2", "missing"}));
    QWidget* panel = qobject_cast<QWidget*>(engine.GetControl("panel1"));
    QWidget* button = qobject_cast<QWidget*>(engine.GetControl("button2"));

    box->click();
    EXPECT_TRUE(panel->isEnabled());
    box->click();
    EXPECT_FALSE(panel->isEnabled());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(host, QStringList({"set_sound*1", "set_sound*0"}));
    const QString all = messages().join('|');
    EXPECT_TRUE(all.contains("Проверте параметр enable_control для чекьокса chk")) << all.toStdString();
}

// Combo lines are caption;value pairs and loading selects entry 0. Choosing index 1 raises go*2,
// so the value takes the place of the action's insert part. combo_load refills the box from
// other.txt and, by selecting its first entry, raises go*3. List lines split at the first #;#
// only, so "a#;#b#;#c" carries the value "b#;#c", and the line without a separator raises nothing
// when double-clicked.
TEST_F(DescribedMenus, ComboAndListBoxesRaiseTheChosenValue) {
    const QString combo = write("combo.txt", "Первый;1\r\nВторой;2\r\n");
    const QString other = write("other.txt", "Третий;3\r\n");
    const QString list = write("list.txt", "a#;#b#;#c\r\nбез значения\r\n");
    TSkStract& engine = buildWithHost(QStringLiteral("[cb]\ntype=combo_box\naction=go*insert\nload=%1\n"
                                                     "[lb]\ntype=list_box\naction=open\nload=%2\n"
                                                     "left=10\ntop=60\nwidth=200\nheight=100\n")
                                          .arg(combo, list));
    engine.Activate();
    form->show();
    TSkComboBox* cb = engine.GetComboBox("cb");
    EXPECT_EQ(cb->currentIndex(), 0) << "the load key chooses the first entry";
    cb->setCurrentIndex(1);
    engine.RunAction("combo_load*cb*" + other);
    EXPECT_EQ(host, QStringList({"go*2", "go*3"}));

    host.clear();
    auto* lb = engine.Find<ObjectKind::ListBox>("lb");
    ASSERT_EQ(lb->count(), 2);
    QTest::mouseDClick(lb->viewport(), Qt::LeftButton, {}, lb->visualItemRect(lb->item(0)).center());
    QTest::mouseDClick(lb->viewport(), Qt::LeftButton, {}, lb->visualItemRect(lb->item(1)).center());
    EXPECT_EQ(host, QStringList({"open*b#;#c"})) << "an entry without value raises nothing";
}

// An empty load file leaves no entries and no current index, so the build chooses nothing and
// raises nothing.
TEST_F(DescribedMenus, ComboWithAnEmptyFileChoosesNothing) {
    TSkStract& engine = build(kForm + "[cb]\ntype=combo_box\nload=" + write("empty.txt", "") + "\n");
    EXPECT_EQ(engine.GetComboBox("cb")->count(), 0);
    EXPECT_EQ(engine.GetComboBox("cb")->currentIndex(), -1);
}

// A list entry wider than its box shows whole as the hint.
TEST_F(DescribedMenus, LongListEntryShowsWholeAsHint) {
    const QString list = write("list.txt", "Короткая#;#1\r\nЗвёзды и созвездия северного полушария зимой#;#2\r\n");
    TSkStract& engine =
        build(kForm + QStringLiteral("[lb]\ntype=list_box\nload=%1\nleft=10\ntop=10\nwidth=120\nheight=100\n").arg(list));
    engine.Activate();
    form->show();
    auto* lb = engine.Find<ObjectKind::ListBox>("lb");
    // Sends the same tooltip help event a hovering mouse would send at the row's centre and
    // returns the visible tooltip text, or an empty string if no hint appeared.
    const auto hintAt = [lb](int row) {
        const QPoint at = lb->visualItemRect(lb->item(row)).center();
        QHelpEvent help(QEvent::ToolTip, at, lb->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(lb->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(hintAt(1), "Звёзды и созвездия северного полушария зимой");
}

// only_number drops the typed letter, so "4a" leaves "4"; typing raises nothing and Enter raises
// go_find once. min_link=ed sets ed2's partner to the ed control.
TEST_F(DescribedMenus, EditBoxRaisesItsActionOnEnterOnly) {
    TSkStract& engine = buildWithHost("[ed]\ntype=edit_box\naction=go_find\nonly_number=1\n"
                                      "[ed2]\ntype=edit_box\nmin_link=ed\n");
    auto* edit = engine.GetEditBox("ed");
    EXPECT_TRUE(edit->onlyNumbers);
    EXPECT_EQ(engine.GetEditBox("ed2")->partner, edit);
    QTest::keyClicks(edit, "4a");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), "4");
    EXPECT_EQ(host, QStringList({"go_find"}));
}

// With min=5 applied before max=3 the range collapses to 3..3, so setValue(4) gives 3; applying
// max first would have left 5..5. A second build with a non-numeric max adds exactly one message.
TEST_F(DescribedMenus, SpinEditKeysClampWithTheMinimumFirst) {
    TSkStract& engine = build(kForm + "[sp]\ntype=spin_edit\nmin=5\nmax=3\n");
    auto* spin = engine.Find<ObjectKind::SpinEdit>("sp");
    spin->setValue(4);
    EXPECT_EQ(spin->value(), 3);
    const qsizetype before = messages().size();
    engineFor(kForm + "[sp]\ntype=spin_edit\nmax=many\n", "bad.txt").Build();
    EXPECT_EQ(messages().size(), before + 1);
}

}  // namespace
}  // namespace zv::test
