#pragma once
// A plain container without skin or caption, painted in its own colour; sizes
// itself in percent of its parent and stays centred like TSkPanel.
#include "controls/PanelPlacement.h"
#include "engine/ActionTargets.h"

#include <QPoint>
#include <optional>
#include <QWidget>

namespace zv {

class TParentPanel : public QWidget, public VisibilityToggle {
    Q_OBJECT
public:
    explicit TParentPanel(QWidget* parent);

    PanelPlacement placement{this};
    QString actionText;
    std::optional<QPoint> savedPlace;  // set while hidden by ToggleVisible

    void setColor(const QColor& color);
    void SetWidthSpec(const QString& text) { placement.SetWidthSpec(text); }
    void SetHeightSpec(const QString& text) { placement.SetHeightSpec(text); }
    void ApplyPercentSize() { placement.ApplyPercentSize(); }
    void SetCenterHorz(bool on) { placement.SetCenterHorz(on); }
    void SetCenterVert(bool on) { placement.SetCenterVert(on); }
    void Recenter() { placement.Recenter(); }
    void ToggleVisible() override;
};

}  // namespace zv
