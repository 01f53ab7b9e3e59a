/*
 * Two helpers for simple controls: one builds a click action anchored at a control's screen
 * corner, the other toggles visibility and restores the position saved when hiding.
 */
#include "controls/ControlHelpers.h"

#include "platform/theme/Layout.h"

#include <QWidget>

namespace zv {

RHelpAction anchoredAction(const QWidget* control, const QString& action) {
    const QPoint corner = control->mapToGlobal(QPoint(0, 0));
    return {action, control->height(), corner.x(), corner.y()};
}

void toggleVisibleKeepingPlace(QWidget* control, std::optional<QPoint>& saved) {
    if (!control->isHidden()) {
        saved = control->pos();
        control->hide();
        return;
    }
    control->show();
    // The saved point is kept after use, so every later show puts the control back there until the
    // next hide saves a new one.
    if (saved) layout::setBounds(control, QRect(*saved, control->size()));
}

}  // namespace zv
