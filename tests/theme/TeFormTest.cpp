// The skinned frame with the mouse: moving by the title bar, resizing by the
// border band only when sizeable, maximizing to the screen's work area.
#include "platform/theme/TeForm.h"

#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace zv;

namespace {

struct FrameFixture : ::testing::Test {
    QWidget window;
    TTeForm* frame = new TTeForm(&window);

    void SetUp() override {
        window.setGeometry(100, 100, 400, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Through the native window, as the window system delivers the mouse.
    void drag(QPoint from, QPoint by) {
        QWindow* native = window.windowHandle();
        const QPoint startPos = window.pos();
        QTest::mousePress(native, Qt::LeftButton, {}, from);
        QTest::mouseMove(native, from + by);
        // The release happens where the cursor is on the screen; the window may have moved under it.
        QTest::mouseRelease(native, Qt::LeftButton, {}, from + by - (window.pos() - startPos));
    }
};

TEST_F(FrameFixture, TitleBarMovesTheWindow) {
    const QPoint start = window.pos();
    drag(QPoint(120, 12), QPoint(60, 40));
    EXPECT_EQ(window.pos(), start + QPoint(60, 40));
}

TEST_F(FrameFixture, BorderBandResizesWhenSizeable) {
    drag(QPoint(window.width() - 2, 150), QPoint(50, 0));
    EXPECT_EQ(window.width(), 450);
    frame->setSizeable(false);
    drag(QPoint(window.width() - 2, 150), QPoint(50, 0));
    EXPECT_EQ(window.width(), 450);
}

TEST_F(FrameFixture, MinimumSizeHoldsWhileDragging) {
    frame->setMinWidth(380);
    drag(QPoint(2, 150), QPoint(100, 0));  // left edge inwards
    EXPECT_EQ(window.width(), 380);
    EXPECT_EQ(window.x(), 120);
}

TEST_F(FrameFixture, MaximizeTakesTheWorkAreaAndRestoreGivesItBack) {
    const QRect normal = window.geometry();
    frame->maximize();
    EXPECT_EQ(window.geometry(), window.screen()->availableGeometry());
    EXPECT_EQ(window.contentsMargins().left(), 0);  // no border line when maximized
    drag(QPoint(120, 12), QPoint(60, 40));
    EXPECT_EQ(window.geometry(), window.screen()->availableGeometry());  // a maximized window stays put
    frame->restore();
    EXPECT_EQ(window.geometry(), normal);
}

TEST_F(FrameFixture, DoubleClickOnTitleTogglesOnlyWithMaximizeButton) {
    QTest::mouseDClick(frame->titleBar(), Qt::LeftButton, {}, QPoint(120, 12));
    EXPECT_EQ(frame->windowState(), WindowState::Maximized);
    frame->restore();
    frame->setBorderIcon(BorderIcon::Maximize, false);
    QTest::mouseDClick(frame->titleBar(), Qt::LeftButton, {}, QPoint(120, 12));
    EXPECT_EQ(frame->windowState(), WindowState::Normal);
}

TEST_F(FrameFixture, CaptionFollowsTheWindowTitle) {
    window.setWindowTitle("Поиск");
    EXPECT_EQ(frame->titleBar()->caption(), "Поиск");
}

TEST_F(FrameFixture, StayOnTopKeepsTheWindowShown) {
    frame->setStayOnTop(true);
    EXPECT_TRUE(frame->stayOnTop());
    EXPECT_TRUE(window.isVisible());
}

}  // namespace
