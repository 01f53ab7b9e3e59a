#pragma once
// A push button that raises its action when clicked.
#include "engine/ActionTargets.h"
#include "platform/theme/TeControls.h"

namespace zv {

class TSkButton : public TTeButton, public ActionHolder, public VisibilityToggle {
    Q_OBJECT
public:
    explicit TSkButton(QWidget* parent);
    QString actionText;
    QString Action() const override { return actionText; }
    void ToggleVisible() override;
};

}  // namespace zv
