/*
 * A transparent theme button that takes keyboard focus.
 */
#include "controls/SkButton.h"

namespace zv {

TSkButton::TSkButton(QWidget* parent) : TTeButton(parent) {
    setTransparent(true);
    setFocusPolicy(Qt::StrongFocus);
}

// Uses isHidden, so a button inside a hidden parent still flips its own flag.
void TSkButton::ToggleVisible() { setVisible(isHidden()); }

}  // namespace zv
