#pragma once
// What both panel kinds add to their widget: a size given in percent of the
// parent's client area and centring in the parent.
#include <QString>

class QWidget;

namespace zv {

class PanelPlacement {
public:
    explicit PanelPlacement(QWidget* panel) : panel_(panel) {}

    int percentWidth = 0;   // 0: fixed width
    int percentHeight = 0;  // 0: fixed height
    bool centerHorz = false;
    bool centerVert = false;

    // "N" sets N pixels; "N%..." stores N percent and applies it. A value that is
    // not a whole number throws ConversionError.
    void SetWidthSpec(const QString& text);
    void SetHeightSpec(const QString& text);
    // (parent client extent div 100) * percent, the division first; skipped while
    // the parent's client extent is 0.
    void ApplyPercentSize();
    void SetCenterHorz(bool on);
    void SetCenterVert(bool on);
    // Centres in the parent's full width/height; a panel larger than its parent
    // gets a negative position.
    void Recenter();

private:
    QWidget* panel_;
};

}  // namespace zv
