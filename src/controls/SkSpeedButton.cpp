/*
 * A transparent speed button whose latched flag follows its down state when toggled or set, with
 * the hint switched to match.
 */
#include "controls/SkSpeedButton.h"

namespace zv {

TSkSpeedButton::TSkSpeedButton(QWidget* parent) : TTeSpeedButton(parent) { setTransparent(true); }

void TSkSpeedButton::ToggleDown() {
    latched = !latched;
    setDownState(latched);
    UpdateHint();
}

void TSkSpeedButton::UpdateHint() {
    // With no hint for the current state, the tooltip keeps its last text.
    if (!hintDown.isEmpty() && downState())
        setToolTip(hintDown);
    else if (!hintUp.isEmpty() && !downState())
        setToolTip(hintUp);
}

void TSkSpeedButton::SetDown(bool down) {
    setDownState(down);
    latched = downState();
}

void TSkSpeedButton::ToggleVisible() { setVisible(isHidden()); }

}  // namespace zv
