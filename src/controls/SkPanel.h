#pragma once
// A themed container that can size itself in percent of its parent, stay centred
// in it, and raise its action on a double click. It never shows a caption.
#include "controls/PanelPlacement.h"
#include "engine/ActionTargets.h"
#include "platform/theme/TeControls.h"

#include <QPoint>
#include <optional>

namespace zv {

class TSkPanel : public TTePanel, public ActionHolder, public VisibilityToggle {
    Q_OBJECT
public:
    explicit TSkPanel(QWidget* parent);

    PanelPlacement placement{this};
    QString actionText;
    std::optional<QPoint> savedPlace;  // set while hidden by ToggleVisible

    void SetWidthSpec(const QString& text) { placement.SetWidthSpec(text); }
    void SetHeightSpec(const QString& text) { placement.SetHeightSpec(text); }
    void ApplyPercentSize() { placement.ApplyPercentSize(); }
    void SetCenterHorz(bool on) { placement.SetCenterHorz(on); }
    void SetCenterVert(bool on) { placement.SetCenterVert(on); }
    void Recenter() { placement.Recenter(); }
    QString Action() const override { return actionText; }
    void ToggleVisible() override;
};

}  // namespace zv
