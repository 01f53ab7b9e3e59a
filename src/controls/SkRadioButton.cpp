#include "controls/SkRadioButton.h"

namespace zv {

TSkRadioButton::TSkRadioButton(QWidget* parent) : QRadioButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);  // the parent shows through
}

}  // namespace zv
