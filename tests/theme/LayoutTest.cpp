// The layout routine: edges in creation order, anchors across parent resizes,
// constraints, and splitters resizing the neighbour they follow.
#include "platform/theme/Layout.h"
#include "platform/theme/TeControls.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace zv;

namespace {

// One child is placed at start and then given align; expected is its geometry after the 300 by 200
// parent is arranged.
struct Child {
    Align align;
    QRect start;
    QRect expected;
    bool hidden = false;
};

struct AlignCase {
    const char* name;
    std::vector<Child> children;
};

class AlignTest : public ::testing::TestWithParam<AlignCase> {};

TEST_P(AlignTest, PlacesChildrenInCreationOrder) {
    QWidget parent;
    parent.resize(300, 200);
    std::vector<QWidget*> made;
    for (const Child& c : GetParam().children) {
        auto* w = new QWidget(&parent);
        w->setGeometry(c.start);
        if (c.hidden) w->hide();
        layout::setAlign(w, c.align);
        made.push_back(w);
    }
    layout::arrange(&parent);
    for (size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(made[i]->geometry(), GetParam().children[i].expected) << "child " << i;
}

// In the edges case, tops of 20 and 30 take y 0 and 20 and the bottom of 10 takes y 190, leaving y
// 50 to 190. The left edge takes 40 of that, the right takes 50 from x 250, and the client gets x
// 40, width 210, height 140. A hidden child keeps its own geometry, so the next top starts at 0.
INSTANTIATE_TEST_SUITE_P(
    Layout, AlignTest,
    ::testing::Values(
        AlignCase{"EdgesStackThenClientTakesTheRest",
                  {{Align::Top, {0, 0, 10, 20}, {0, 0, 300, 20}},
                   {Align::Top, {0, 0, 10, 30}, {0, 20, 300, 30}},
                   {Align::Bottom, {0, 0, 10, 10}, {0, 190, 300, 10}},
                   {Align::Left, {0, 0, 40, 10}, {0, 50, 40, 140}},
                   {Align::Right, {0, 0, 50, 10}, {250, 50, 50, 140}},
                   {Align::Client, {5, 5, 5, 5}, {40, 50, 210, 140}}}},
        AlignCase{"CreationOrderNotPositionDecidesStacking",
                  {{Align::Left, {200, 0, 30, 10}, {0, 0, 30, 200}},
                   {Align::Left, {0, 0, 20, 10}, {30, 0, 20, 200}}}},
        AlignCase{"HiddenChildTakesNoRoom",
                  {{Align::Top, {0, 0, 10, 40}, {0, 0, 10, 40}, true},
                   {Align::Top, {0, 0, 10, 25}, {0, 0, 300, 25}},
                   {Align::Client, {}, {0, 25, 300, 175}}}},
        AlignCase{"NoneAndCustomStayPut",
                  {{Align::None, {7, 8, 9, 10}, {7, 8, 9, 10}}, {Align::Custom, {1, 2, 3, 4}, {1, 2, 3, 4}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The parent grows by 100 by 60. Right-anchored, x moves by 100 to 120; left and right add 100 to
// the width, and bottom adds 60. With no anchors the box moves half the growth, to 70, 60.
struct AnchorCase {
    const char* name;
    Anchors anchors;
    QRect expected;  // after the parent grows from 300x200 to 400x260
};

class AnchorTest : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorTest, KeepsDistancesToAnchoredEdges) {
    QWidget parent;
    parent.resize(300, 200);
    auto* w = new QWidget(&parent);
    layout::setBounds(w, QRect(20, 30, 100, 50));
    layout::setAnchors(w, GetParam().anchors);
    parent.resize(400, 260);
    layout::arrange(&parent);
    EXPECT_EQ(w->geometry(), GetParam().expected);
    // Back to the first size gives the first place: distances, not drift.
    parent.resize(300, 200);
    layout::arrange(&parent);
    EXPECT_EQ(w->geometry(), QRect(20, 30, 100, 50));
}

INSTANTIATE_TEST_SUITE_P(
    Layout, AnchorTest,
    ::testing::Values(AnchorCase{"LeftTopStays", kDefaultAnchors, {20, 30, 100, 50}},
                      AnchorCase{"RightFollows", Anchors(Anchor::Right) | Anchor::Top, {120, 30, 100, 50}},
                      AnchorCase{"LeftAndRightStretch", Anchors(Anchor::Left) | Anchor::Right | Anchor::Top,
                                 {20, 30, 200, 50}},
                      AnchorCase{"AllFourStretchBothWays",
                                 Anchors(Anchor::Left) | Anchor::Right | Anchor::Top | Anchor::Bottom,
                                 {20, 30, 200, 110}},
                      AnchorCase{"BottomOnlyFollowsDown", Anchors(Anchor::Left) | Anchor::Bottom, {20, 90, 100, 50}},
                      AnchorCase{"NoneKeepsTheCentre", Anchors(), {70, 60, 100, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

// Distances are taken from the parent's size when setBounds runs, not when the anchors were set.
// At width 500, x 380 and width 100 leave 20 on the right, so at 600 the child sits at 600 - 20 -
// 100 = 480.
TEST(Layout, AnchorsCountFromWherePlacedWhileParentWasOtherSize) {
    QWidget parent;
    parent.resize(300, 200);
    auto* w = new QWidget(&parent);
    layout::setAnchors(w, Anchors(Anchor::Right) | Anchor::Top);
    parent.resize(500, 200);  // hidden: no resize event has laid it out yet
    layout::setBounds(w, QRect(380, 0, 100, 20));  // 20 from the right of 500
    parent.resize(600, 200);
    layout::arrange(&parent);
    EXPECT_EQ(w->x(), 480);
}

// A plain move outside the routine becomes the new base. At x 200 in a 300-wide parent the right
// gap is 50, so at 350 x is 350 - 50 - 50 = 250.
TEST(Layout, ChildMovedBehindTheRoutineIsTakenFromItsNewPlace) {
    QWidget parent;
    parent.resize(300, 200);
    auto* w = new QWidget(&parent);
    layout::setBounds(w, QRect(10, 10, 50, 50));
    layout::setAnchors(w, Anchors(Anchor::Right) | Anchor::Top);
    layout::arrange(&parent);
    w->move(200, 10);
    parent.resize(350, 200);
    layout::arrange(&parent);
    EXPECT_EQ(w->x(), 250);
}

// The expected rectangles read limits as min width, min height, max width, max height, with zero
// setting no bound. Max height 120 cuts the 300 by 200 client to 120, max width 250 narrows a top
// edge, min width 150 widens a left edge, and a 120 by 110 minimum grows an unaligned 100 by 100
// box.
struct ConstraintCase {
    const char* name;
    Align align;
    SizeConstraints limits;
    QRect expected;
};

class ConstraintTest : public ::testing::TestWithParam<ConstraintCase> {};

TEST_P(ConstraintTest, ClampEveryPlacement) {
    QWidget parent;
    parent.resize(300, 200);
    auto* w = new QWidget(&parent);
    layout::setBounds(w, QRect(0, 0, 100, 100));
    layout::setConstraints(w, GetParam().limits);
    layout::setAlign(w, GetParam().align);
    // No arrange call comes before this check, because setAlign lays the child out at once;
    // constraints then reads back what was set.
    EXPECT_EQ(w->geometry(), GetParam().expected);
    EXPECT_EQ(layout::constraints(w), GetParam().limits);
}

INSTANTIATE_TEST_SUITE_P(
    Layout, ConstraintTest,
    ::testing::Values(ConstraintCase{"ClientWithMaxHeight", Align::Client, {0, 0, 0, 120}, {0, 0, 300, 120}},
                      ConstraintCase{"TopWithMaxWidth", Align::Top, {0, 0, 250, 0}, {0, 0, 250, 100}},
                      ConstraintCase{"LeftWithMinWidth", Align::Left, {150, 0, 0, 0}, {0, 0, 150, 200}},
                      ConstraintCase{"UnalignedWithMin", Align::None, {120, 110, 0, 0}, {0, 0, 120, 110}}),
    [](const auto& info) { return std::string(info.param.name); });

// The top edge is clamped from 80 to 40, so the client starts at y 40 and gets the remaining 160.
TEST(Layout, ClientAfterConstrainedEdgeUsesTheClampedSize) {
    QWidget parent;
    parent.resize(300, 200);
    auto* top = new QWidget(&parent);
    layout::setBounds(top, QRect(0, 0, 10, 80));
    layout::setConstraints(top, {0, 0, 0, 40});
    layout::setAlign(top, Align::Top);
    auto* client = new QWidget(&parent);
    layout::setAlign(client, Align::Client);
    EXPECT_EQ(client->geometry(), QRect(0, 40, 300, 160));
}

// Hiding and showing relay the parent without an arrange call. The client fills all 200 while the
// top is hidden, then starts at 50.
TEST(Layout, ShowingAnAlignedChildRelaysTheParent) {
    QWidget parent;
    parent.resize(300, 200);
    auto* top = new QWidget(&parent);
    layout::setBounds(top, QRect(0, 0, 10, 50));
    layout::setAlign(top, Align::Top);
    auto* client = new QWidget(&parent);
    layout::setAlign(client, Align::Client);
    top->hide();
    EXPECT_EQ(client->geometry(), QRect(0, 0, 300, 200));
    top->show();
    EXPECT_EQ(client->geometry(), QRect(0, 50, 300, 150));
}

// As a left edge the bar keeps its width of 5 and spans the full height. Turned into a top edge,
// that 5 becomes its height, giving 300 by 5 rather than the 100 it started with.
TEST(Layout, SwitchingBetweenVerticalAndHorizontalEdgesSwapsTheExtents) {
    QWidget parent;
    parent.resize(300, 200);
    auto* bar = new QWidget(&parent);
    layout::setBounds(bar, QRect(0, 0, 5, 100));
    layout::setAlign(bar, Align::Left);
    layout::setAlign(bar, Align::Top);
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 300, 5));
}

// No resize events reach a never-shown window, so setBounds itself must relay. The client page
// widens to 500, and the button, 20 from the right at width 300, moves to 500 - 20 - 80 = 400.
TEST(Layout, HiddenContainersAreLaidOutAtOnce) {
    QWidget window;  // never shown: no resize events reach anything
    layout::setBounds(&window, QRect(0, 0, 300, 200));
    auto* page = new QWidget(&window);
    layout::setAlign(page, Align::Client);
    auto* button = new QWidget(page);
    layout::setBounds(button, QRect(200, 10, 80, 20));
    layout::setAnchors(button, Anchors(Anchor::Right) | Anchor::Top);
    layout::setBounds(&window, QRect(0, 0, 500, 200));
    EXPECT_EQ(page->width(), 500);
    EXPECT_EQ(button->x(), 400);
}

// The client fills the rectangle inside the margins: 300 - 5 - 5 = 290 wide and 200 - 30 - 5 = 165
// high, starting at (5, 30).
TEST(Layout, ContentsMarginsBoundTheClientArea) {
    QWidget parent;
    parent.resize(300, 200);
    parent.setContentsMargins(5, 30, 5, 5);
    auto* client = new QWidget(&parent);
    layout::setAlign(client, Align::Client);
    EXPECT_EQ(client->geometry(), QRect(5, 30, 290, 165));
}

// ---------------------------------------------------------------- splitter

struct SplitterFixture : ::testing::Test {
    QWidget parent;
    QWidget* side = nullptr;
    TTeSplitter* splitter = nullptr;
    QWidget* rest = nullptr;

    // Builds side, 100 across, then a 6-pixel splitter on the same edge, then a client. The window
    // is shown and exposed so the mouse events below reach the splitter.
    void build(Align edge) {
        parent.resize(400, 300);
        side = new QWidget(&parent);
        layout::setBounds(side, QRect(0, 0, 100, 100));
        layout::setAlign(side, edge);
        splitter = new TTeSplitter(&parent);
        layout::setBounds(splitter, QRect(0, 0, 6, 6));
        layout::setAlign(splitter, edge);
        rest = new QWidget(&parent);
        layout::setAlign(rest, Align::Client);
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    }
    void drag(QPoint by) {
        const QPoint from = splitter->rect().center();
        QTest::mousePress(splitter, Qt::LeftButton, {}, from);
        QTest::mouseMove(splitter, from + by);
        QTest::mouseRelease(splitter, Qt::LeftButton, {}, from + by);
    }
};

// Dragging 40 to the right widens side to 140. The splitter follows it, and the client starts 6
// further on, at 146.
TEST_F(SplitterFixture, LeftSplitterWidensTheNeighbourBeforeIt) {
    build(Align::Left);
    EXPECT_EQ(splitter->x(), 100);
    drag({40, 0});
    EXPECT_EQ(side->width(), 140);
    EXPECT_EQ(splitter->x(), 140);
    EXPECT_EQ(rest->x(), 146);
}

// A right edge of 100 in a 400-wide parent starts at x 300, so dragging 30 to the left gives width
// 130 at x 270.
TEST_F(SplitterFixture, RightSplitterGrowsItsNeighbourLeftwards) {
    build(Align::Right);
    drag({-30, 0});
    EXPECT_EQ(side->width(), 130);
    EXPECT_EQ(side->x(), 270);
}

TEST_F(SplitterFixture, TopSplitterResizesHeights) {
    build(Align::Top);
    drag({0, 25});
    EXPECT_EQ(side->height(), 125);
}

// Each drag goes far past one end, and the splitter stops so that the client, then side, keeps
// exactly minSize.
TEST_F(SplitterFixture, LeavesMinimumToBothSides) {
    build(Align::Left);
    drag({1000, 0});
    EXPECT_EQ(rest->width(), splitter->minSize());
    drag({-1000, 0});
    EXPECT_EQ(side->width(), splitter->minSize());
}

// With side hidden, no visible aligned sibling comes before the splitter, so it has no neighbour
// to resize.
TEST_F(SplitterFixture, NeighbourIsTheVisibleOneBefore) {
    build(Align::Left);
    EXPECT_EQ(layout::precedingAligned(splitter), side);
    side->hide();
    EXPECT_EQ(layout::precedingAligned(splitter), nullptr);
}

}  // namespace
