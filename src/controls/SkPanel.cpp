/*
 * A themed panel with no frame; hiding and showing it keeps its place in savedPlace.
 */
#include "controls/SkPanel.h"

#include "controls/ControlHelpers.h"

namespace zv {

TSkPanel::TSkPanel(QWidget* parent) : TTePanel(parent) {
    setFrameShape(QFrame::NoFrame);
    setLineWidth(0);
}

void TSkPanel::ToggleVisible() { toggleVisibleKeepingPlace(this, savedPlace); }

}  // namespace zv
