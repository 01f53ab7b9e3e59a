/*
 * An unskinned container with its own fill colour, a 100 by 50 default size and no alignment;
 * toggling visibility keeps its place.
 */
#include "controls/SkParPanel.h"

#include "controls/ControlHelpers.h"
#include "platform/theme/Layout.h"
#include "platform/theme/TeControls.h"

namespace zv {

TParentPanel::TParentPanel(QWidget* parent) : QWidget(parent) {
    resize(100, 50);
    setAutoFillBackground(true);  // painted in its own colour, never skinned
    layout::setAlign(this, Align::None);
}

void TParentPanel::setColor(const QColor& color) { setBackgroundColor(this, color); }

void TParentPanel::ToggleVisible() { toggleVisibleKeepingPlace(this, savedPlace); }

}  // namespace zv
