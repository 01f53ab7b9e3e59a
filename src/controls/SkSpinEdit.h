#pragma once
// A spin edit that keeps its value between its own minimum and maximum: every
// change is clamped, the minimum first, so a minimum above the maximum leaves
// the value at the maximum.
#include <QSpinBox>

namespace zv {

class TSkSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit TSkSpinEdit(QWidget* parent);

    double Minimum() const { return minimum_; }
    double Maximum() const { return maximum_; }
    // Each moves the value inside the new bound at once.
    void SetMinimum(double x);
    void SetMaximum(double x);

private:
    void clamp();
    double minimum_ = -1;
    double maximum_ = 1000000;
    bool clamping_ = false;
};

}  // namespace zv
