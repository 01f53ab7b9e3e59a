/*
 * Sets the bar to range from 0 to 100, starting at 0, with no text.
 */
#include "controls/SkProgressBar.h"

namespace zv {

TSkProgressBar::TSkProgressBar(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

}  // namespace zv
