#pragma once
// A splitter that can be hidden and shown again in its place.
#include "engine/ActionTargets.h"
#include "platform/theme/TeControls.h"

#include <QPoint>
#include <optional>

namespace zv {

class TSkSplitter : public TTeSplitter, public VisibilityToggle {
    Q_OBJECT
public:
    explicit TSkSplitter(QWidget* parent);
    QString actionText;  // kept, never raised
    std::optional<QPoint> savedPlace;  // set while hidden by ToggleVisible
    void ToggleVisible() override;
};

}  // namespace zv
