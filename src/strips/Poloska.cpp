/*
 * A widget that draws one bar of a bar chart. Layout works out the bar, text and bottom strip
 * rectangles from the widget's size, the value and the maximum, and paintEvent fills and writes
 * them. SetValue and Refresh re-run Layout and then schedule a repaint; resizeEvent only re-runs
 * Layout, because Qt repaints after a resize on its own.
 */
#include "strips/Poloska.h"

#include "platform/core/Services.h"

#include <QPainter>
#include <cmath>

namespace zv {

TPoloska::TPoloska(QWidget* parent) : QWidget(parent) {
    resize(150, 20);
    captionFont.setFamily(QStringLiteral("Verdana"));
    valueFont.setFamily(QStringLiteral("Verdana"));
}

void TPoloska::SetValue(double x) {
    value = x;
    Refresh();
}

void TPoloska::Layout(int width, int height) {
    const int m = margin;
    const int s = stripHeight;
    // For example, width 150, margin 2 and maximum 100 give 146/100 = 1.46 pixels per unit. Value
    // 50 then puts the bar's right edge at lround(73) = 73, measured from the widget's left side
    // rather than from the margin. A maximum of 0 gives scale 0.
    scale_ = maximum != 0 ? (width - 2.0 * m) / maximum : 0;
    barRect_ = RectByEdges(m, m, int(std::lround(scale_ * value)), height - m - s);
    textRect_ = RectByEdges(m + 5, m, width - 2 * m, height - m - s);
    stripRect_ = RectByEdges(0, height - s, width, height);
}

void TPoloska::Refresh() {
    Layout(width(), height());
    update();
}

QString TPoloska::ValueText() const {
    QLocale locale = services().locale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Format 'g' with 15 digits writes 0.1 as "0.1" and 50 as "50", with the locale's decimal
    // separator.
    return locale.toString(value, 'g', 15);
}

void TPoloska::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout(width(), height());
}

void TPoloska::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background);
    // A bar whose right edge is at or left of the margin gives an invalid rectangle and is
    // skipped.
    if (value != 0 && barRect_.isValid()) p.fillRect(barRect_, barColor);
    p.fillRect(stripRect_, stripColor);
    p.setFont(captionFont);
    p.setPen(captionColor);
    // The caption and the value share textRect_, one aligned left and the other aligned right, so
    // a long caption can run into the value.
    p.drawText(textRect_, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
    p.setFont(valueFont);
    p.setPen(valueColor);
    p.drawText(textRect_, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, ValueText());
}

}  // namespace zv
