/*
 * Paints the engine's magnifier and hand cursors into 32-pixel transparent pixmaps with
 * antialiased paths. The five cursors go into a function-local table, built on the first
 * EngineCursor call and reused after that. Each shape gets a white outline under its black
 * strokes, and any id outside the table falls back to the standard arrow.
 */
#include "engine/Cursors.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zv {
namespace {

constexpr int kSize = 32;

// Draws with a white outline under black strokes so the cursor shows on any background.
void strokeTwice(QPainter& p, const QPainterPath& path, qreal width) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, width + 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

// A sign of 0 draws a plain lens, a negative sign adds the horizontal bar for a minus, and a
// positive sign adds both bars for a plus.
QCursor magnifier(int sign) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath lens;
    lens.addEllipse(QPointF(12, 12), 8, 8);
    p.setPen(Qt::NoPen);
    // The lens is filled with mostly opaque white (alpha 200) before its outline is stroked on top
    // of the fill.
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawPath(lens);
    QPainterPath handle;
    handle.moveTo(18, 18);
    handle.lineTo(27, 27);
    strokeTwice(p, lens, 2);
    strokeTwice(p, handle, 4);
    QPainterPath mark;
    if (sign != 0) {
        mark.moveTo(8, 12);
        mark.lineTo(16, 12);
    }
    if (sign > 0) {
        mark.moveTo(12, 8);
        mark.lineTo(12, 16);
    }
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(mark);
    // The hot spot is the lens centre (12,12), so the click lands where the lens points.
    return QCursor(pixmap, 12, 12);
}

QCursor hand(bool closed) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath palm;
    // A closed hand gets a shorter palm at y 13 and fingers that start at 10 instead of 4, with
    // the outer two 2 pixels lower. Only the open hand gets the thumb rectangle.
    palm.addRoundedRect(QRectF(8, closed ? 13 : 15, 16, closed ? 13 : 12), 5, 5);
    const int fingerTop = closed ? 10 : 4;
    for (int i = 0; i < 4; ++i)
        palm.addRoundedRect(QRectF(8 + i * 4, fingerTop + (i == 0 || i == 3 ? 2 : 0), 4, 14), 2, 2);
    if (!closed) palm.addRoundedRect(QRectF(3, 14, 8, 4), 2, 2);
    // Merging the overlapping rectangles into one outline keeps the seams between fingers and palm
    // from being stroked.
    palm = palm.simplified();
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(Qt::white);
    p.drawPath(palm);
    p.setPen(QPen(Qt::black, 1.2));
    p.drawPath(palm);
    return QCursor(pixmap, 16, 16);
}

}  // namespace

bool IsEngineCursor(int id) {
    return id >= kCursorZoom && id <= kCursorHandClosed;
}

QCursor EngineCursor(int id) {
    static const QHash<int, QCursor> cursors{
        {kCursorZoom, magnifier(0)},     {kCursorZoomIn, magnifier(1)},
        {kCursorZoomOut, magnifier(-1)}, {kCursorHandOpened, hand(false)},
        {kCursorHandClosed, hand(true)},
    };
    // An unknown id yields the arrow cursor; IsEngineCursor tells a caller beforehand whether an
    // id lies in 140..144.
    return cursors.value(id, QCursor(Qt::ArrowCursor));
}

}  // namespace zv
