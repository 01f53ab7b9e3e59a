/*
 * Computes the preview's zoom, panel placement, click steps and caption texts without touching any
 * widget. LayOutSurfaces asks chooseFactor for a factor (fit page, fit width, manual, or a fixed
 * percentage from the list), converts the paper's printer pixels to screen pixels at that factor,
 * and centres one or two panels on a background never smaller than the client area. FormatCaption
 * walks its format once and takes values strictly in order.
 */
#include "print/PreviewGeometry.h"

#include <algorithm>

namespace zv {
namespace {

// List order matches ZoomPosition: entries 0..2 hold factor 0 and are computed in chooseFactor,
// while 3..11 carry their percentage.
struct ZoomItem {
    const char* caption;
    double factor;  // 0 for the positions computed from the paper
};

const ZoomItem kZoomItems[] = {
    {"Страница целиком", 0}, {"По ширине страницы", 0}, {"Вручную", 0}, {"25%", 0.25}, {"50%", 0.5},
    {"75%", 0.75},           {"100%", 1.0},            {"125%", 1.25}, {"150%", 1.5},  {"200%", 2.0},
    {"300%", 3.0},           {"400%", 4.0},
};
constexpr int kZoomItemCount = int(std::size(kZoomItems));

// Between the panels, and around them on the background.
constexpr int kGap = 20;
constexpr int kEdge = 10;

// Screen inches available divided by paper inches: 780 px at 96 dpi is 8.125 in, and A4 at 600 dpi
// is 4960 px or 8.27 in, so the factor is about 0.98.
double fitWidth(const SurfaceInput& in, double width) {
    return (width / in.screenDpi) / (in.paper.width / in.paper.dpiX);
}

double chooseFactor(const SurfaceInput& in) {
    // One gap is taken off each dimension so the fitted page keeps a margin inside the client
    // area.
    const double h = in.client.height() - kGap;
    const double w = in.client.width() - kGap;
    const bool paperKnown = in.paper.width > 0 && in.paper.height > 0 && in.paper.dpiX > 0 && in.paper.dpiY > 0;
    // A position of -1 (no list) is treated as fit page.
    switch (in.zoomPosition < 0 ? int(kZoomFitPage) : in.zoomPosition) {
    case kZoomFitPage: {
        // Without a paper size there is nothing to fit: the page keeps its zoom.
        if (!paperKnown) return in.keptFactor;
        const double byHeight = (h / in.screenDpi) / (in.paper.height / in.paper.dpiY);
        // The smaller of the height and width ratios keeps the whole page visible.
        return std::min(byHeight, fitWidth(in, w));
    }
    case kZoomFitWidth:
        return paperKnown ? fitWidth(in, w) : in.keptFactor;
    case kZoomManual:
        return in.keptFactor;
    default:
        return ZoomListFactor(in.zoomPosition);
    }
}

}  // namespace

QStringList ZoomListItems() {
    QStringList items;
    for (const ZoomItem& item : kZoomItems) items << QString::fromUtf8(item.caption);
    return items;
}

double ZoomListFactor(int position) {
    // Positions 0..2 and anything past the list give 1.0, not the 0 stored in the table.
    if (position < kZoomManual + 1 || position >= kZoomItemCount) return 1.0;
    return kZoomItems[position].factor;
}

SurfaceLayout LayOutSurfaces(const SurfaceInput& in) {
    SurfaceLayout out;
    out.factor = chooseFactor(in);
    // A missing paper dpi falls back to the screen's, which avoids dividing by zero. A panel is
    // screenDpi × factor × paper pixels / dpi, so 96 × 0.5 × 4960 / 600 gives about 396 px.
    const double dpiX = in.paper.dpiX > 0 ? in.paper.dpiX : in.screenDpi;
    const double dpiY = in.paper.dpiY > 0 ? in.paper.dpiY : in.screenDpi;
    out.panel = QSize(int(in.screenDpi * out.factor * in.paper.width / dpiX),
                      int(in.screenDpi * out.factor * in.paper.height / dpiY));
    out.panel2Visible = in.twoPages;

    // Each panel counts with one gap after it. The background grows past the client area only when
    // the panels need more room.
    const int total = out.panel.width() + kGap + (in.twoPages ? out.panel.width() + kGap : 0);
    out.background = QSize(std::max(total, in.client.width() - 1),
                           std::max(out.panel.height() + kGap, in.client.height() - 1));
    // Centred vertically when it fits, otherwise kEdge from the top. For example, a background of
    // 600 and a panel of 400 give a top of 100.
    const int top = out.panel.height() + kGap < out.background.height()
                        ? out.background.height() / 2 - out.panel.height() / 2
                        : kEdge;
    // Centring uses total − kGap, the span without the trailing gap. Two 300 px panels give total
    // 640 and span 620, so on a 1000 px background left = 500 − 310 = 190.
    const int left = total < out.background.width() ? out.background.width() / 2 - (total - kGap) / 2 : kEdge;
    out.panel1 = QPoint(left, top);
    // Panel 2 gets a position even when it is hidden.
    out.panel2 = QPoint(left + out.panel.width() + kGap, top);
    return out;
}

double NextPrintScale(double scale, Qt::MouseButton button) {
    // 100 / scale is the printed percentage. The bound is checked before the step, so the last
    // step can pass it: scale 1.953 (51%) still grows to about 2.44 (41%).
    if (button == Qt::RightButton && 100 / scale > 50) return scale * 1.25;
    if (button == Qt::LeftButton && 100 / scale < 150) return scale / 1.25;
    return scale;
}

double NextScreenZoom(double factor, Qt::MouseButton button) {
    if (button == Qt::LeftButton && factor < 20) return factor * 1.25;
    if (button == Qt::RightButton && factor > 0.1) return factor / 1.25;
    return factor;
}

}  // namespace zv

namespace zv {

// Each '%' opens a place: flag, width and precision are parsed, then the conversion letter. For
// example, "Page %d of %d" with [3] gives "Page 3 of %d".
QString FormatCaption(const QString& format, const QVariantList& values) {
    QString out;
    int next = 0;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c != u'%') {
            out += c;
            continue;
        }
        // %[-][width][.precision]conversion
        int j = i + 1;
        const bool left = j < format.size() && format[j] == u'-';
        if (left) ++j;
        int width = 0;
        while (j < format.size() && format[j].isDigit()) width = width * 10 + format[j++].digitValue();
        int precision = -1;
        if (j < format.size() && format[j] == u'.') {
            precision = 0;
            ++j;
            while (j < format.size() && format[j].isDigit()) precision = precision * 10 + format[j++].digitValue();
        }
        // When the format ends inside a place, the rest is copied verbatim.
        if (j >= format.size()) {
            out += format.mid(i);
            break;
        }
        const QChar kind = format[j].toLower();
        QString piece;
        bool ok = next < values.size();
        // "%%" counts only directly after the '%', so "%5%" is copied as written.
        if (kind == u'%' && j == i + 1) {
            out += u'%';
            i = j;
            continue;
        }
        // A value that fails to convert leaves the place as written and is not consumed, so the
        // next place receives it.
        if (ok && kind == u'd') piece = QString::number(values[next].toLongLong(&ok));
        else if (ok && kind == u'f') piece = QString::number(values[next].toDouble(&ok), 'f', precision < 0 ? 2 : precision);
        else if (ok && kind == u's') piece = values[next].toString();
        else ok = false;
        if (!ok) {
            out += format.mid(i, j - i + 1);
            i = j;
            continue;
        }
        ++next;
        // Width is capped at 64. "%-6d" with 42 gives "42" padded to six characters, and "%f" with
        // 12.5 gives "12.50".
        width = std::min(width, 64);
        out += left ? piece.leftJustified(width) : piece.rightJustified(width);
        i = j;
    }
    return out;
}

}  // namespace zv
