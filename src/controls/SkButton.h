#pragma once
// A push button that raises its action when clicked.
#include "platform/theme/TeControls.h"

namespace zv {

class TSkButton : public TTeButton {
    Q_OBJECT
public:
    explicit TSkButton(QWidget* parent);
    QString actionText;
    void ToggleVisible();
};

}  // namespace zv
