#pragma once
// Small pieces the simple controls share.
#include "engine/Action.h"

#include <QPoint>
#include <optional>

class QWidget;

namespace zv {

// The action a click on `control` raises: the text, the control's height and the
// screen position of its client area's top-left corner, so a menu opens below it.
RHelpAction anchoredAction(const QWidget* control, const QString& action);

// Flips the control's own visibility. A control that is hidden remembers its
// place in `saved`, and is put back there when shown again, undoing whatever a
// layout pass did to it meanwhile. A control never hidden this way stays where
// it is when shown.
void toggleVisibleKeepingPlace(QWidget* control, std::optional<QPoint>& saved);

}  // namespace zv
