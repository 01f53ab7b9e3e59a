/*
 * Keeps the full caption apart from the text shown. Caption, cut and every resize go through
 * RefreshCaption, which shows the caption whole or cuts it by words to the label's width.
 * SetLinkLook switches between an underlined blue caption with a hand cursor and a plain one.
 */
#include "controls/SkLabel.h"

#include "archive/Values.h"

#include <QApplication>
#include <QFontMetrics>

namespace zv {
namespace {
const QString kEllipsis = QStringLiteral("...");
}

TSkLabel::TSkLabel(QWidget* parent) : TTeLabel(parent) {}

void TSkLabel::SetFullCaption(const QString& text) {
    fullCaption_ = text;
    RefreshCaption();
}

void TSkLabel::SetCut(bool on) {
    cut_ = on;
    RefreshCaption();
}

void TSkLabel::SetLinkLook(bool on) {
    QFont f = font();
    if (on) {
        f.setUnderline(true);
        setFontColor(this, QColor(0, 0, 255));  // clBlue
        setCursor(Qt::PointingHandCursor);
    } else {
        // Turning the look off clears bold, italic and strike-out as well as the underline.
        f.setBold(false);
        f.setItalic(false);
        f.setUnderline(false);
        f.setStrikeOut(false);
        setFontColor(this, QApplication::palette().color(QPalette::WindowText));
        unsetCursor();
    }
    setFont(f);
}

// Drops whole words from the end until the rest and "..." fit; when not even
// "..." fits, the caption shown before stays.
void TSkLabel::RefreshCaption() {
    if (fullCaption_.isEmpty() || !cut_) return setShownText(fullCaption_);
    const QFontMetrics metrics(font());
    const int room = width();
    // A caption that fits is shown whole: with 100 pixels of room, an 80-pixel caption loses no
    // word.
    if (metrics.horizontalAdvance(fullCaption_) <= room) return setShownText(fullCaption_);
    QString kept = fullCaption_;
    bool fits = false;
    do {
        kept = SplitLast(kept, QStringLiteral(" "));
        fits = metrics.horizontalAdvance(kept + kEllipsis) <= room;
    } while (!fits && !kept.isEmpty());
    if (fits) setShownText(kept + kEllipsis);
}

void TSkLabel::resizeEvent(QResizeEvent* event) {
    TTeLabel::resizeEvent(event);
    RefreshCaption();
}

}  // namespace zv
