#include "controls/SkSpinEdit.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace zv {
namespace {

int toValue(double x) { return static_cast<int>(std::clamp(std::round(x), double(INT_MIN), double(INT_MAX))); }

}  // namespace

TSkSpinEdit::TSkSpinEdit(QWidget* parent) : QSpinBox(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setRange(INT_MIN, INT_MAX);  // the base sets no limit of its own
    connect(this, &QSpinBox::valueChanged, this, &TSkSpinEdit::clamp);
}

void TSkSpinEdit::SetMinimum(double x) {
    minimum_ = x;
    if (x > value()) setValue(toValue(x));
}

void TSkSpinEdit::SetMaximum(double x) {
    maximum_ = x;
    if (value() > x) setValue(toValue(x));
}

// The value set here changes the value again; that change is already clamped.
void TSkSpinEdit::clamp() {
    if (clamping_) return;
    double v = value();
    if (v < minimum_) v = minimum_;
    if (v > maximum_) v = maximum_;
    clamping_ = true;
    setValue(toValue(v));
    clamping_ = false;
}

}  // namespace zv
