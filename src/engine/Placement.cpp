/*
 * Turns a control's wanted distances to its parent's edges into bounds and followed edges. Each
 * axis is worked out on its own, then both go to the layout routines. An axis with neither
 * distance keeps the control where it is and is reported open.
 */
#include "engine/Placement.h"

#include "platform/theme/Layout.h"

#include <QWidget>

namespace zv {
namespace {

struct Edges {
    int low;
    int high;
    Anchors anchors;
    bool open;
};

// One axis: the near and far distances, the control's extent and position, the
// parent's client extent.
Edges placeAxis(std::optional<int> nearDistance, std::optional<int> farDistance, int extent,
                int position, int clientExtent, Anchor nearAnchor, Anchor farAnchor) {
    if (!nearDistance && !farDistance) return {position, position + extent, {}, true};
    // With client width 400 and extent 100: near 10 alone gives 10..110; far 20 alone gives
    // 280..380; both give 10..380, so the control stretches.
    const int low = nearDistance ? *nearDistance : clientExtent - *farDistance - extent;
    const int high = farDistance ? clientExtent - *farDistance : *nearDistance + extent;
    Anchors anchors;
    if (nearDistance) anchors |= nearAnchor;
    if (farDistance) anchors |= farAnchor;
    return {low, high, anchors, false};
}

}  // namespace

OpenAxes ApplyAnchor(QWidget& control, const AnchorSpec& wanted) {
    const QWidget* parent = control.parentWidget();
    const QRect client = parent ? parent->contentsRect() : QRect();
    const Edges h = placeAxis(wanted.left, wanted.right, control.width(), control.x(), client.width(),
                              Anchor::Left, Anchor::Right);
    const Edges v = placeAxis(wanted.top, wanted.bottom, control.height(), control.y(), client.height(),
                              Anchor::Top, Anchor::Bottom);
    layout::setBounds(&control, QRect(h.low, v.low, h.high - h.low, v.high - v.low));
    layout::setAnchors(&control, h.anchors | v.anchors);
    return {h.open, v.open};
}

}  // namespace zv
