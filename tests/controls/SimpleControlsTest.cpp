// Speed-button groups and states, percent sizes and centring of panels, hiding
// and showing in place, and the label's caption shortening.
#include "archive/Values.h"
#include "controls/ControlHelpers.h"
#include "controls/SkLabel.h"
#include "controls/SkPanel.h"
#include "controls/SkParPanel.h"
#include "controls/SkSpeedButton.h"
#include "controls/SkSplitter.h"
#include "platform/theme/DefaultTheme.h"
#include "platform/theme/Layout.h"

#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>

using namespace zv;

namespace {

// ---------------------------------------------------------------- speed buttons

struct SpeedButtons : ::testing::Test {
    // The buttons are owned through Qt parenting and are deleted with parent at the end of each
    // test.
    QWidget parent;
    TSkSpeedButton* a = new TSkSpeedButton(&parent);
    TSkSpeedButton* b = new TSkSpeedButton(&parent);
    TSkSpeedButton* other = new TSkSpeedButton(&parent);
    // a and b share group 1; other is alone in group 2, so it must not react to clicks in group 1.
    void SetUp() override {
        a->setGroupIndex(1);
        b->setGroupIndex(1);
        other->setGroupIndex(2);
    }
};

// Clicking in group 1 latches the clicked button and releases its partner, while other, set down
// beforehand in group 2, stays down.
TEST_F(SpeedButtons, ClickInAGroupReleasesTheOthersOfThatGroupOnly) {
    other->SetDown(true);
    a->click();
    EXPECT_TRUE(a->downState());
    b->click();
    EXPECT_TRUE(b->downState());
    EXPECT_FALSE(a->downState());
    EXPECT_TRUE(other->downState());
}

// A second click on the down button of a group does not release it.
TEST_F(SpeedButtons, ClickOnTheDownButtonOfAGroupKeepsItDown) {
    a->click();
    a->click();
    EXPECT_TRUE(a->downState());
}

// With no group index set, a click leaves the button up.
TEST_F(SpeedButtons, WithoutGroupAClickDoesNotLatch) {
    auto* plain = new TSkSpeedButton(&parent);
    plain->click();
    EXPECT_FALSE(plain->downState());
}

// SetDown records the state in latched and does not apply hintDown to the tooltip. When b goes
// down, a is released on screen but latched stays true, so latched follows only a's own calls.
TEST_F(SpeedButtons, SetDownCopiesIntoLatchedAndLeavesTheHint) {
    a->hintDown = "down";
    a->hintUp = "up";
    a->setToolTip("start");
    a->SetDown(true);
    EXPECT_TRUE(a->latched);
    EXPECT_EQ(a->toolTip(), "start");
    b->SetDown(true);  // the group takes a down, but a's own record stays
    EXPECT_FALSE(a->downState());
    EXPECT_TRUE(a->latched);
}

// ToggleDown flips both the shown state and latched, and sets the tooltip to the hint of the new
// state each time.
TEST_F(SpeedButtons, ToggleDownFlipsAndShowsTheHintOfTheState) {
    auto* t = new TSkSpeedButton(&parent);
    t->hintDown = "Скрыть оглавление";
    t->hintUp = "Показать оглавление";
    t->ToggleDown();
    EXPECT_TRUE(t->downState());
    EXPECT_TRUE(t->latched);
    EXPECT_EQ(t->toolTip(), "Скрыть оглавление");
    t->ToggleDown();
    EXPECT_FALSE(t->downState());
    EXPECT_FALSE(t->latched);
    EXPECT_EQ(t->toolTip(), "Показать оглавление");
}

// Toggling down with an empty hintDown keeps the current tooltip, even though hintUp is set.
TEST_F(SpeedButtons, EmptyHintForTheStateLeavesTheHint) {
    auto* t = new TSkSpeedButton(&parent);
    t->hintUp = "up";
    t->setToolTip("kept");
    t->ToggleDown();
    EXPECT_EQ(t->toolTip(), "kept");
}

// anchoredAction records the control's top-left corner in screen coordinates and its height of 30,
// from which a menu can drop below it; the window must be exposed first so that mapToGlobal gives
// final positions.
TEST(ControlAction, AnchorIsBelowTheControlOnScreen) {
    QWidget window;
    window.move(100, 50);
    auto* b = new TSkSpeedButton(&window);
    layout::setBounds(b, QRect(10, 20, 80, 30));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const RHelpAction a = anchoredAction(b, "menu_show*favorites");
    const QPoint corner = b->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(a.action, "menu_show*favorites");
    EXPECT_EQ(a.anchorHeight, 30);
    EXPECT_EQ(QPoint(a.anchorLeft, a.anchorTop), corner);
}

// ---------------------------------------------------------------- panels

template <typename Panel>
struct PanelTest : ::testing::Test {
    QWidget parent;
    Panel* panel = nullptr;
    void SetUp() override {
        // A width of 199 makes dividing first differ from multiplying first: 199 / 100 * 50 = 50,
        // while 199 * 50 / 100 = 99.
        parent.resize(199, 300);
        panel = new Panel(&parent);
        layout::setBounds(panel, QRect(0, 0, 60, 40));
    }
};
using PanelTypes = ::testing::Types<TSkPanel, TParentPanel>;
// Each typed test below runs once for each of the two panel kinds.
TYPED_TEST_SUITE(PanelTest, PanelTypes);

TYPED_TEST(PanelTest, PercentWidthDividesFirst) {
    this->panel->SetWidthSpec("50%");
    EXPECT_EQ(this->panel->width(), 50);  // 199 div 100 * 50, not 99
    EXPECT_EQ(this->panel->placement.percentWidth, 50);
    this->panel->SetHeightSpec("10%");
    // The height works the same way: 300 / 100 * 10 = 30.
    EXPECT_EQ(this->panel->height(), 30);
}

// A pixel spec sets the width directly, while the percentage stored by the earlier spec stays at
// 50.
TYPED_TEST(PanelTest, PixelSpecKeepsTheStoredPercentage) {
    this->panel->SetWidthSpec("50%");
    this->panel->SetWidthSpec("120");
    EXPECT_EQ(this->panel->width(), 120);
    EXPECT_EQ(this->panel->placement.percentWidth, 50);
}

// Letters, a bare percent sign, an empty spec or a trailing unit each throw ConversionError.
TYPED_TEST(PanelTest, BadSpecsThrowTheConversionError) {
    for (const char* wanted : {"abc", "x%", "", "12px"})
        EXPECT_THROW(this->panel->SetWidthSpec(wanted), ConversionError) << wanted;
}

// With a parent width of 0 the percentage is stored but the width stays at 60; ApplyPercentSize
// later applies it to the new parent: 400 / 100 * 50 = 200.
TYPED_TEST(PanelTest, PercentWaitsForAParentWithArea) {
    this->parent.resize(0, 300);
    this->panel->SetWidthSpec("50%");
    EXPECT_EQ(this->panel->width(), 60);
    this->parent.resize(400, 300);
    this->panel->ApplyPercentSize();
    EXPECT_EQ(this->panel->width(), 200);
}

TYPED_TEST(PanelTest, CentringUsesTheParentsFullSizeAndMayGoNegative) {
    this->parent.resize(200, 100);
    this->parent.setContentsMargins(10, 10, 10, 10);  // ignored: full size counts
    layout::setBounds(this->panel, QRect(0, 0, 301, 20));
    this->panel->SetCenterHorz(true);
    this->panel->SetCenterVert(true);
    // Worked through: x = (200 - 301) / 2 = -50 with integer division, and y = (100 - 20) / 2 =
    // 40.
    EXPECT_EQ(this->panel->pos(), QPoint(-50, 40));
}

// Hiding through ToggleVisible stores the place, and showing puts it back, undoing a move made
// while the panel was hidden.
TYPED_TEST(PanelTest, ToggleVisibleRestoresThePlaceALayoutChanged) {
    layout::setBounds(this->panel, QRect(30, 40, 60, 40));
    this->panel->ToggleVisible();
    EXPECT_TRUE(this->panel->isHidden());
    layout::setLeft(this->panel, 0);  // some layout pass moved it meanwhile
    this->panel->ToggleVisible();
    EXPECT_FALSE(this->panel->isHidden());
    EXPECT_EQ(this->panel->pos(), QPoint(30, 40));
}

// A panel hidden some other way has no stored place, so ToggleVisible shows it where it already
// stands.
TYPED_TEST(PanelTest, ShowingAPanelNeverHiddenByToggleKeepsItsPlace) {
    layout::setBounds(this->panel, QRect(30, 40, 60, 40));
    this->panel->hide();  // hidden by the description, not by ToggleVisible
    this->panel->ToggleVisible();
    EXPECT_EQ(this->panel->pos(), QPoint(30, 40));
}

TEST(ParentPanel, StartsAtOneHundredByFifty) {
    QWidget parent;
    TParentPanel panel(&parent);
    EXPECT_EQ(panel.size(), QSize(100, 50));
}

// Align::None keeps any alignment from placing the splitter, so only ToggleVisible's restore can
// bring x back to 120.
TEST(Splitter, ToggleVisibleRestoresItsPlace) {
    QWidget parent;
    parent.resize(300, 200);
    auto* split = new TSkSplitter(&parent);
    layout::setAlign(split, Align::None);
    layout::setBounds(split, QRect(120, 0, 5, 200));
    split->ToggleVisible();
    layout::setLeft(split, 0);
    split->ToggleVisible();
    EXPECT_EQ(split->x(), 120);
}

// ---------------------------------------------------------------- label

struct LabelCase {
    const char* name;
    int extraPixels;  // label width = width of the expected text + this
    const char* expected;
    bool cut = true;
};

class LabelCut : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelCut, DropsWholeWordsUntilTheRestFits) {
    QWidget parent;
    auto* label = new TSkLabel(&parent);
    const QString full = "Законы сохранения импульса";
    const QFontMetrics fm(label->font());
    // The width is the pixel width of the expected text plus extraPixels, so the cut has to land
    // on exactly that text; the earlier caption "before" must be replaced.
    const int width = fm.horizontalAdvance(QString::fromUtf8(GetParam().expected)) + GetParam().extraPixels;
    layout::setBounds(label, QRect(0, 0, width, 20));
    label->setText("before");
    label->SetCut(GetParam().cut);
    label->SetFullCaption(full);
    EXPECT_EQ(label->text(), QString::fromUtf8(GetParam().expected));
    EXPECT_EQ(label->fullCaption(), full);
}

// FitsWhole and DropsTwoWords give the exact width of the expected text, so an exact fit counts;
// CutOffShowsAll is 30 pixels too narrow but has cutting off, so the full caption shows anyway.
// The last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    SkLabel, LabelCut,
    ::testing::Values(LabelCase{"FitsWhole", 0, "Законы сохранения импульса"},
                      LabelCase{"DropsOneWord", 1, "Законы сохранения..."},
                      LabelCase{"DropsTwoWords", 0, "Законы..."},
                      LabelCase{"CutOffShowsAll", -30, "Законы сохранения импульса", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Four pixels cannot hold even the dots, so the label keeps the text it had.
TEST(SkLabel, WhenNotEvenTheDotsFitTheOldCaptionStays) {
    QWidget parent;
    auto* label = new TSkLabel(&parent);
    layout::setBounds(label, QRect(0, 0, 4, 20));
    label->SetCut(true);
    label->setText("old");
    label->SetFullCaption("три слова тут");
    EXPECT_EQ(label->text(), "old");
}

// One pixel more than the width of "один..." gives that text; after widening, the label cuts again
// from the stored full caption, not from its shortened text.
TEST(SkLabel, ResizingRecutsFromTheFullCaption) {
    QWidget parent;
    auto* label = new TSkLabel(&parent);
    const QString full = "один два три";
    layout::setBounds(label, QRect(0, 0, QFontMetrics(label->font()).horizontalAdvance("один...") + 1, 20));
    label->SetCut(true);
    label->SetFullCaption(full);
    EXPECT_EQ(label->text(), "один...");
    parent.show();  // resizes reach a widget once it is shown
    layout::setWidth(label, 1000);
    EXPECT_EQ(label->text(), full);
}

// The link look underlines the font, colours it pure blue and sets a pointing cursor; turning it
// off removes the underline and colour and unsets the cursor rather than setting another shape.
TEST(SkLabel, LinkLookComesAndGoes) {
    theme::installDefaultTheme();  // its style sheet must not wash the link look out
    QWidget parent;
    TSkLabel label(&parent);
    label.SetLinkLook(true);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    EXPECT_TRUE(label.font().underline());
    EXPECT_EQ(fontColor(&label), QColor(0, 0, 255));
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    label.SetLinkLook(false);
    EXPECT_FALSE(label.font().underline());
    EXPECT_NE(fontColor(&label), QColor(0, 0, 255));
    EXPECT_FALSE(label.testAttribute(Qt::WA_SetCursor));
}

}  // namespace

