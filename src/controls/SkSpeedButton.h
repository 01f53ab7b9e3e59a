#pragma once
// A speed button that raises its action when clicked and can be held down by
// actions, with a hint for each of its two states.
#include "engine/ActionTargets.h"
#include "platform/theme/TeControls.h"

namespace zv {

class TSkSpeedButton : public TTeSpeedButton, public ActionHolder, public VisibilityToggle, public DownState {
    Q_OBJECT
public:
    explicit TSkSpeedButton(QWidget* parent);

    QString actionText;
    // Our own record of being held down, apart from the base's down state, which a
    // group click may change by itself.
    bool latched = false;
    QString hintDown;
    QString hintUp;

    QString Action() const override { return actionText; }
    void ToggleDown() override;
    void UpdateHint();
    // The description key and `spbutton_down`: the base state, copied into latched;
    // the hint stays as it is.
    void SetDown(bool down) override;
    void ToggleVisible() override;
};

}  // namespace zv
