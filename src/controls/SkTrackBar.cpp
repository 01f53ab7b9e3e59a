/*
 * A horizontal slider that takes keyboard focus and is drawn without ticks.
 */
#include "controls/SkTrackBar.h"

namespace zv {

TSkTrackBar::TSkTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setFocusPolicy(Qt::StrongFocus);
    setTickPosition(QSlider::NoTicks);
}

}  // namespace zv
