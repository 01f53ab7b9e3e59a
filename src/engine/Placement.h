#pragma once
// The placement key (`anchor`): distances to the parent's edges, and which edges
// the control follows from then on.
#include "engine/ValueForms.h"

class QWidget;

namespace zv {

// The axes the placement left open: a panel stays centred along them.
struct OpenAxes {
    bool horizontal = false;
    bool vertical = false;
};

OpenAxes ApplyAnchor(QWidget& control, const AnchorSpec& wanted);

}  // namespace zv
