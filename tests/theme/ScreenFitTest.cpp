// Fitting a window's geometry into a screen's work area.
#include "platform/theme/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

using namespace zv;

namespace {

// A 1366 x 768 screen at scale 2 is 683 x 384; a panel takes 24 pixels at the top.
const QRect kArea(0, 24, 683, 360);

TEST(ScreenFit, GeometryIsBroughtIntoTheWorkArea) {
    struct Case {
        const char* what;
        QRect window;
        QSize minimum;
        QRect fitted;
    } const cases[] = {
        {"fits: unchanged", {10, 40, 300, 200}, {0, 0}, {10, 40, 300, 200}},
        {"larger than the area", {-376, -358, 2120, 1440}, {0, 0}, {0, 24, 683, 360}},
        {"a minimum larger than the area yields", {0, 0, 1060, 720}, {960, 640}, {0, 24, 683, 360}},
        {"a minimum that fits is kept", {100, 100, 200, 100}, {300, 150}, {100, 100, 300, 150}},
        {"wider only: centred height kept", {-130, 50, 1000, 200}, {0, 0}, {0, 50, 683, 200}},
        {"title bar above the area", {50, -11, 400, 300}, {0, 0}, {50, 24, 400, 300}},
        {"past the right and bottom", {600, 300, 400, 300}, {0, 0}, {283, 84, 400, 300}},
        {"far away", {5000, 5000, 100, 100}, {0, 0}, {583, 284, 100, 100}},
    };
    for (const Case& c : cases) EXPECT_EQ(FitIntoArea(c.window, c.minimum, kArea), c.fitted) << c.what;
}

TEST(ScreenFit, AnEmptyAreaLeavesTheWindowAlone) {
    EXPECT_EQ(FitIntoArea({-5, -5, 50, 50}, {}, QRect()), QRect(-5, -5, 50, 50));
}

// A window with a minimum larger than its screen still fits it, minimum lowered.
TEST(ScreenFit, KeepOnScreenLowersAMinimumThatCannotFit) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window(nullptr, Qt::Window);
    window.setMinimumSize(area.width() + 300, area.height() + 200);
    window.setGeometry(area.x() - 50, area.y() - 40, area.width() + 400, area.height() + 300);
    KeepOnScreen(window);
    EXPECT_EQ(window.geometry(), area);
    EXPECT_EQ(window.minimumSize(), area.size());
}

}  // namespace
