#pragma once
// Keeps windows usable on small or scaled screens: a described or restored
// geometry is made to fit the work area of a screen, so no window opens larger
// than the screen or with its title bar out of reach.
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace zv {

// The size is reduced to the area (never below `minimum` while the minimum
// fits; a larger minimum yields to the area), then the rectangle is moved the
// least distance that puts it wholly inside the area.
QRect FitIntoArea(const QRect& window, const QSize& minimum, const QRect& area);

// The screen that shows most of the rectangle; the primary screen when none does.
QScreen* ScreenShowing(const QRect& window);

// Fits a top-level window to the work area of its screen; a minimum size
// larger than the area is lowered to it.
void KeepOnScreen(QWidget& window);

}  // namespace zv
