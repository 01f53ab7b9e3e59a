#pragma once
// The arithmetic of the preview window, kept apart from its widgets: the zoom
// list, where the page panels go for a paper and a scroll box, and the steps of
// the screen and print zoom clicks.
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <QVariantList>
#include <Qt>

namespace zv {

// Positions of the zoom list that are not fixed percentages.
enum ZoomPosition { kZoomFitPage = 0, kZoomFitWidth = 1, kZoomManual = 2 };

// The zoom list's captions, in list order.
QStringList ZoomListItems();
// The factor of a fixed position (3..11); 1.0 for any other.
double ZoomListFactor(int position);

// The paper in printer pixels and the printer's pixels per inch.
struct PaperMetrics {
    double width = 0;
    double height = 0;
    double dpiX = 0;
    double dpiY = 0;
};

struct SurfaceInput {
    QSize client;         // the scroll box's client area
    double screenDpi = 96;
    PaperMetrics paper;
    int zoomPosition = kZoomFitPage;  // the zoom list's position; -1 without a list
    double keptFactor = 1.0;          // the factor last set (manual zoom)
    bool twoPages = false;
};

struct SurfaceLayout {
    double factor = 1.0;
    QSize panel;           // each page panel
    QPoint panel1;         // top left of panel 1 on the background
    QPoint panel2;         // top left of panel 2, beside panel 1
    bool panel2Visible = false;
    QSize background;
};

// Sizes and places the page panels for the zoom chosen.
SurfaceLayout LayOutSurfaces(const SurfaceInput& in);

// A click in print zoom mode: the right button shrinks the printed content
// (scale × 1.25 while 100 / scale > 50), the left one enlarges it (scale ÷ 1.25
// while 100 / scale < 150); any other click, or one past the bound, keeps it.
double NextPrintScale(double scale, Qt::MouseButton button);
// A click in zoom mode: the left button zooms in (× 1.25 below 20), the right one
// out (÷ 1.25 above 0.1).
double NextScreenZoom(double factor, Qt::MouseButton button);

}  // namespace zv

namespace zv {

// A caption with printf-style places filled in order: %d takes an integer,
// %f (with optional width and precision, 2 decimals by default) a number, %s a
// text, %% a percent sign. A place without a value, or one it cannot take,
// stays as written, so a caption from a course can never misread its values.
QString FormatCaption(const QString& format, const QVariantList& values);

}  // namespace zv
