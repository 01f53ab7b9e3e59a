// The skinned form: hot keys per page against hot keys for every page, Esc,
// the restart chord, dialog and size switches, moving, help, size callback.
#include "controls/FrmForm.h"
#include "platform/theme/TeForm.h"
#include "platform/theme/TeNotebook.h"

#include <QLineEdit>
#include <QScreen>
#include <QGuiApplication>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace zv;

namespace {

// Fixture shared by the form tests. Each test gets a new form whose action callback appends every
// raised action's text to a list, so a test compares that list with what it expects.
struct FormFixture : ::testing::Test {
    TfrmFORM form;
    // Actions in the order the form raised them. Empty means nothing reached the callback.
    QStringList raised;

    void SetUp() override {
        // The lambda captures this. It feeds this list only for the fixture's own form, and only
        // until a test replaces OnAction.
        form.OnAction = [this](const RHelpAction& a) { raised << a.action; };
    }
    // The restart handler is set through the class rather than on this form. Without clearing it
    // here, a handler installed by one test would still be in place for the next.
    void TearDown() override { TSkForm::setRestartHandler(nullptr); }
    // Three pages; hot keys are bound to the page current when added.
    void addPages() {
        // The book starts with a page named Default at index 0, so p1 and p2 land on indices 1 and
        // 2.
        TTeNotebook* book = form.createPageBook();
        book->addPage("p1");
        book->addPage("p2");
    }
    // Sends a press and release of one key. With no target the key goes to the form; otherwise it
    // goes to the given child, which lets a test check that the form sees keys its controls
    // receive.
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, QWidget* target = nullptr) {
        QTest::keyClick(target ? target : &form, Qt::Key(key), mods);
    }
};

// One row of the page test. name becomes the test's suffix, page is the index made current before
// F5 is pressed, and expected is the list of actions that must be raised.
struct HotKeyCase {
    const char* name;
    int page;
    QStringList expected;
};

class PageHotKeyTest : public FormFixture, public ::testing::WithParamInterface<HotKeyCase> {};

// Both hot keys use F5. The first is added while page 2 is current, so it is bound to page 2; the
// second is added with page -1, for every page. On page 2 only on_page_two is raised, so a match
// for the page ends the search. On pages 0 and 1 the page-two entry does not match, and the
// every-page entry is the first match.
TEST_P(PageHotKeyTest, FirstMatchForThePageWins) {
    addPages();
    // The page must be current before AddHotKey, because the binding takes the page current at the
    // time of adding.
    form.pageBook()->setCurrentIndex(2);
    form.AddHotKey("F5*on_page_two");
    form.hotKeys().Add("F5*everywhere", -1);
    form.pageBook()->setCurrentIndex(GetParam().page);
    press(Qt::Key_F5);
    EXPECT_EQ(raised, GetParam().expected);
}

// The generator returns each case's name, so a run shows as e.g. OnItsPage instead of a number.
INSTANTIATE_TEST_SUITE_P(SkForm, PageHotKeyTest,
                         ::testing::Values(HotKeyCase{"OnItsPage", 2, {"on_page_two"}},
                                           HotKeyCase{"OnAnotherPage", 0, {"everywhere"}},
                                           HotKeyCase{"OnTheMiddlePage", 1, {"everywhere"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a page book, AddHotKey stores page -1. Everything after the first asterisk becomes the
// action, later asterisks included. Plain F without Ctrl must not match, which leaves exactly one
// entry.
TEST_F(FormFixture, HotKeysWithoutPageBookActEverywhere) {
    form.AddHotKey("Ctrl+F*menu_show*menu_find");
    EXPECT_EQ(form.hotKeys().PageAt(0), -1);
    press(Qt::Key_F, Qt::ControlModifier);
    press(Qt::Key_F);
    EXPECT_EQ(raised, QStringList{"menu_show*menu_find"});
}

// The line edit is a child of the form and receives F2 itself, yet the hot key still fires. The
// form owns the edit, so the edit is freed with the form.
TEST_F(FormFixture, KeysReachTheFormBeforeItsControls) {
    auto* edit = new QLineEdit(&form);
    form.AddHotKey("F2*from_edit");
    press(Qt::Key_F2, Qt::NoModifier, edit);
    EXPECT_EQ(raised, QStringList{"from_edit"});
}

// "Hyper+Q" is not a valid shortcut. The entry must not fall back to matching plain Q.
TEST_F(FormFixture, InvalidShortcutMatchesNothing) {
    form.AddHotKey("Hyper+Q*never");
    press(Qt::Key_Q);
    EXPECT_TRUE(raised.isEmpty());
}

// With closeOnEsc on and Esc also bound as a hot key, the action is raised first and the form is
// hidden afterwards.
TEST_F(FormFixture, EscThatIsAlsoAHotKeyRaisesThenCloses) {
    form.closeOnEsc = true;
    form.AddHotKey("Esc*before_close");
    form.show();
    press(Qt::Key_Escape);
    EXPECT_EQ(raised, QStringList{"before_close"});
    EXPECT_FALSE(form.isVisible());
}

// closeOnEsc is left as the form sets it, and Esc then leaves the form shown.
TEST_F(FormFixture, EscClosesOnlyWhenAsked) {
    form.show();
    press(Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
}

// With OnAction cleared, a matched hot key has no callback to call.
TEST_F(FormFixture, HotKeyWithoutCallbackDoesNothing) {
    form.OnAction = nullptr;
    form.AddHotKey("F5*x");
    press(Qt::Key_F5);  // must not crash
    SUCCEED();
}

// This form is made on the heap, because its own action deletes it while it is still handling the
// key. After the callback returns, the key handling must not go on to the Esc close. The fixture's
// form takes no part.
TEST_F(FormFixture, ActionThatFreesTheWindowEndsKeyHandling) {
    auto* dialog = new TfrmFORM;
    dialog->closeOnEsc = true;
    dialog->AddHotKey("Esc*close_me");
    dialog->OnAction = [dialog](const RHelpAction&) { delete dialog; };
    QTest::keyClick(dialog, Qt::Key_Escape);  // must not touch the freed form
    SUCCEED();
}

// One row of the chord test: the modifiers held with Q and whether the restart handler must run.
struct ChordCase {
    const char* name;
    Qt::KeyboardModifiers mods;
    bool restarts;
};

class RestartChordTest : public FormFixture, public ::testing::WithParamInterface<ChordCase> {};

// Only exactly Ctrl+Alt+Q calls the restart handler. Adding Shift, dropping Alt, or holding
// nothing must not call it.
TEST_P(RestartChordTest, OnlyCtrlAltQRestarts) {
    // A button another test left pressed would spoil the chord: let it go first.
    form.show();
    // The window must be on screen before mouse releases can be sent to its native window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (QGuiApplication::mouseButtons() & b) QTest::mouseRelease(form.windowHandle(), b);
    int restarts = 0;
    // Counting calls lets the restarting case demand exactly one call, not just some call.
    TSkForm::setRestartHandler([&] { ++restarts; });
    press(Qt::Key_Q, GetParam().mods);
    EXPECT_EQ(restarts, GetParam().restarts ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    SkForm, RestartChordTest,
    ::testing::Values(ChordCase{"CtrlAlt", Qt::ControlModifier | Qt::AltModifier, true},
                      ChordCase{"CtrlAltShift", Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, false},
                      ChordCase{"CtrlOnly", Qt::ControlModifier, false}, ChordCase{"Plain", Qt::NoModifier, false}),
    [](const auto& info) { return std::string(info.param.name); });

// SetDialog turns closeOnEsc on and makes the border fixed. A later SetSizeable(true) makes the
// border sizeable again and brings back maximize, but minimize stays off.
TEST_F(FormFixture, DialogThenSizeableKeepsMaximizeButNotMinimize) {
    form.SetDialog(true);
    EXPECT_TRUE(form.closeOnEsc);
    EXPECT_FALSE(form.frame()->isSizeable());
    form.SetSizeable(true);
    EXPECT_TRUE(form.frame()->isSizeable());
    EXPECT_TRUE(form.frame()->borderIcons() & BorderIcon::Maximize);
    EXPECT_FALSE(form.frame()->borderIcons() & BorderIcon::Minimize);
}

// The help button raises helpTopic as the action, word for word. Turning help off hides the same
// button object.
TEST_F(FormFixture, HelpButtonRaisesTheHelpTopicAtTheCursor) {
    form.helpTopic = "help*theory.htm";
    form.SetHelpButton(true);
    form.show();
    QToolButton* help = form.frame()->titleBar()->button(BorderIcon::Help);
    ASSERT_TRUE(help->isVisible());
    help->click();
    EXPECT_EQ(raised, QStringList{"help*theory.htm"});
    form.SetHelpButton(false);
    EXPECT_FALSE(help->isVisible());
}

// tryMove calls the form's mouse-down handler at (5,5) and counts the form grabbing the mouse as
// the start of a move. It then lets go of the button and the grab so the next try starts fresh.
// Expected results: off gives no grab, allowed gives a grab, and maximized gives no grab even
// though moving is allowed.
TEST_F(FormFixture, MovingStartsOnlyWhenAllowedAndNotMaximized) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto tryMove = [&] {
        form.MoveMouseDown(&form, Qt::LeftButton, {}, 5, 5);
        const bool moving = QWidget::mouseGrabber() == &form;
        if (moving) QTest::mouseRelease(&form, Qt::LeftButton);
        form.releaseMouse();
        return moving;
    };
    EXPECT_FALSE(tryMove());  // moving by dragging is off
    form.moveByDragging = true;
    EXPECT_TRUE(tryMove());
    form.frame()->maximize();
    EXPECT_FALSE(tryMove());
}

// OnSizeChanged receives the contents rect, not the outer size. After resizing to 500x400 the
// reported height is under 400.
TEST_F(FormFixture, SizeCallbackGetsTheClientArea) {
    QSize reported;
    form.OnSizeChanged = [&](int w, int h) { reported = QSize(w, h); };
    form.show();
    form.resize(500, 400);
    // Lets pending resize and layout events run before the reported size is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(reported, form.contentsRect().size());
    EXPECT_LT(reported.height(), 400);  // the title bar is not client area
}

// The book starts with one page named Default and covers exactly the contents rect. A second
// createPageBook returns the same book rather than making another.
TEST_F(FormFixture, PageBookFillsTheClientAreaAndStartsWithDefault) {
    TTeNotebook* book = form.createPageBook();
    EXPECT_EQ(book->pageName(0), "Default");
    EXPECT_EQ(book->geometry(), form.contentsRect());
    EXPECT_EQ(form.createPageBook(), book);
}

// maximizing is emitted before the state changes, so the handler sees Normal on the first toggle.
// It is emitted on every toggle, including the one back to Normal, which makes two in all.
TEST_F(FormFixture, MaximizeTogglesAndAnnouncesFirst) {
    form.show();
    int announced = 0;
    WindowState stateWhenAnnounced{};
    QObject::connect(form.frame(), &TTeForm::maximizing, [&] {
        ++announced;
        stateWhenAnnounced = form.frame()->windowState();
    });
    form.frame()->toggleMaximized();
    EXPECT_EQ(form.frame()->windowState(), WindowState::Maximized);
    EXPECT_EQ(stateWhenAnnounced, WindowState::Normal);
    form.frame()->toggleMaximized();
    EXPECT_EQ(form.frame()->windowState(), WindowState::Normal);
    EXPECT_EQ(announced, 2);
}

// An unknown effect name is still stored and animation stays enabled, but the form shows at full
// opacity. "Fade" sets a duration of 500 and starts the form below full opacity.
TEST_F(FormFixture, OpeningAnimationOnlyForKnownEffects) {
    form.effectName = "no_such_effect";
    form.show();
    EXPECT_TRUE(form.frame()->animationEnabled());
    EXPECT_EQ(form.frame()->animationEffect(), "no_such_effect");
    EXPECT_EQ(form.windowOpacity(), 1.0);
    form.hide();
    form.effectName = "Fade";
    form.show();
    EXPECT_EQ(form.frame()->animationDuration(), 500);
    EXPECT_LT(form.windowOpacity(), 1.0);  // fading in from transparent
}

// A geometry at (0,0) counts as not placed, so the first show centres the form in its screen's
// available area. Any other position set before showing is kept as it is.
TEST_F(FormFixture, FirstShowCentresUnlessPlaced) {
    form.setGeometry(0, 0, 300, 200);  // sized by the description, not placed
    form.show();
    EXPECT_EQ(form.geometry().center(), form.screen()->availableGeometry().center());
    TfrmFORM placed;
    placed.setGeometry(40, 50, 300, 200);
    placed.show();
    EXPECT_EQ(placed.pos(), QPoint(40, 50));
}

// Turning the border off hides the title bar and zeroes the contents margins, so the client area
// is the whole form.
TEST_F(FormFixture, BorderNoneDropsTitleBarAndFrame) {
    form.frame()->setBorder(false);
    EXPECT_TRUE(form.frame()->titleBar()->isHidden());
    EXPECT_EQ(form.contentsMargins(), QMargins());
}

}  // namespace
