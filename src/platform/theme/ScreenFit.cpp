/*
 * Fits window rectangles into a screen's work area. FitIntoArea limits the size and then shifts
 * the position, ScreenShowing picks the screen by overlap, and KeepOnScreen applies both to a live
 * window.
 */
#include "platform/theme/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zv {
namespace {

// Shifts [start, start + length) the least into [low, low + room); length <= room.
int shiftInto(int start, int length, int low, int room) {
    // With low 0, room 100 and length 30, a start of 90 becomes 70 and a start of -5 becomes 0.
    return qBound(low, start, low + room - length);
}

}  // namespace

QRect FitIntoArea(const QRect& window, const QSize& minimum, const QRect& area) {
    if (area.isEmpty()) return window;
    // A minimum larger than the area gives way to the area size, so the result always fits.
    const QSize floor = minimum.boundedTo(area.size());
    const QSize size = window.size().boundedTo(area.size()).expandedTo(floor);
    return {shiftInto(window.x(), size.width(), area.x(), area.width()),
            shiftInto(window.y(), size.height(), area.y(), area.height()), size.width(), size.height()};
}

QScreen* ScreenShowing(const QRect& window) {
    QScreen* best = nullptr;
    qint64 bestArea = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect shared = screen->geometry().intersected(window);
        const qint64 area = qint64(shared.width()) * shared.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    // The primary screen is the fallback when the rectangle overlaps no screen.
    return best ? best : QGuiApplication::primaryScreen();
}

void KeepOnScreen(QWidget& window) {
    const QScreen* screen = ScreenShowing(window.geometry());
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // The minimum is lowered first; otherwise setGeometry would push a fitted size back up to the
    // old minimum.
    window.setMinimumSize(window.minimumSize().boundedTo(area.size()));
    const QRect fitted = FitIntoArea(window.geometry(), window.minimumSize(), area);
    if (fitted != window.geometry()) window.setGeometry(fitted);
}

}  // namespace zv
