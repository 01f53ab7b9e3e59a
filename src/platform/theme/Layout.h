#pragma once
// The one layout routine of every container, in the manner of the VCL: children
// aligned to an edge stack along it in creation order, a client-aligned child takes
// the rest, unaligned children keep their distances to the anchored edges of the
// parent, and size constraints clamp every placement.
//
// A widget joins the routine on its first call to any setter here; its parent then
// lays it out on every resize, show or hide, with no help from the parent's class.
// Positions that the routine must remember (anchor distances) are taken from
// setBounds & co.; a child moved behind the routine's back is picked up on the next
// pass relative to the parent size of the previous pass.
#include <QFlags>
#include <QRect>

class QWidget;

namespace zv {

// Same order as the description engine's ControlAlign, so it converts by value.
enum class Align { None, Top, Bottom, Left, Right, Client, Custom };

enum class Anchor { Left = 1, Top = 2, Right = 4, Bottom = 8 };
Q_DECLARE_FLAGS(Anchors, Anchor)
Q_DECLARE_OPERATORS_FOR_FLAGS(Anchors)
inline constexpr Anchors kDefaultAnchors = Anchors(Anchor::Left) | Anchor::Top;

// 0 means no limit, as in the description keys.
struct SizeConstraints {
    int minWidth = 0;
    int minHeight = 0;
    int maxWidth = 0;
    int maxHeight = 0;
    bool operator==(const SizeConstraints&) const = default;
};

namespace layout {

void setAlign(QWidget* w, Align align);
Align align(const QWidget* w);
// Changing the anchors re-takes the distances from where the widget is now.
void setAnchors(QWidget* w, Anchors anchors);
Anchors anchors(const QWidget* w);
void setConstraints(QWidget* w, const SizeConstraints& constraints);
SizeConstraints constraints(const QWidget* w);

// Explicit placement: remembered as the widget's anchor origin, then the parent is
// laid out again (an aligned widget keeps only the extent its edge does not fix).
void setBounds(QWidget* w, const QRect& bounds);
void setLeft(QWidget* w, int left);
void setTop(QWidget* w, int top);
void setWidth(QWidget* w, int width);
void setHeight(QWidget* w, int height);

// Lays out the children of `container` now. Runs by itself on resizes and on
// children's show/hide; call it after changing many children at once.
void arrange(QWidget* container);

// The visible child aligned to the same edge just before `w` in creation order:
// the neighbour a splitter resizes. Null when there is none.
QWidget* precedingAligned(const QWidget* w);
// What the last pass left after the edge-aligned children (the client child's area).
QRect freeArea(const QWidget* container);

}  // namespace layout
}  // namespace zv
