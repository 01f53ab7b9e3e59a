/*
 * Sizes and centres a panel inside its parent. A width or height spec is either a plain pixel
 * count, applied at once, or a percentage. A percentage is stored and turned into pixels of the
 * parent's client area by ApplyPercentSize. The Axis table lets both dimensions share one code
 * path. The centring flags are stored and applied by Recenter.
 */
#include "controls/PanelPlacement.h"

#include "archive/Values.h"
#include "engine/ValueForms.h"
#include "platform/theme/Layout.h"

#include <QWidget>

namespace zv {
namespace {

struct Axis {
    int PanelPlacement::*percent;
    void (*setExtent)(QWidget*, int);
    int (*clientExtent)(const QWidget* parent);
};
const Axis kWidth{&PanelPlacement::percentWidth, layout::setWidth,
                  [](const QWidget* p) { return p->contentsRect().width(); }};
const Axis kHeight{&PanelPlacement::percentHeight, layout::setHeight,
                   [](const QWidget* p) { return p->contentsRect().height(); }};

}  // namespace

static void setSpec(PanelPlacement& placement, QWidget* panel, const Axis& axis, const QString& text) {
    // Example: "120" sets 120 pixels at once; "50%" stores 50 and resizes by percent, and any text
    // after the % is ignored.
    if (!text.contains(u'%')) {
        axis.setExtent(panel, ReadInteger(text));
        return;
    }
    QString rest = text;
    placement.*axis.percent = ReadInteger(SplitFirst(rest, QStringLiteral("%")));
    placement.ApplyPercentSize();
}

void PanelPlacement::SetWidthSpec(const QString& text) { setSpec(*this, panel_, kWidth, text); }
void PanelPlacement::SetHeightSpec(const QString& text) { setSpec(*this, panel_, kHeight, text); }

void PanelPlacement::ApplyPercentSize() {
    const QWidget* parent = panel_->parentWidget();
    // Without a parent there is no client area, so nothing changes; the stored percentages wait
    // for a later call.
    if (!parent) return;
    for (const Axis* axis : {&kWidth, &kHeight}) {
        const int percent = this->*axis->percent;
        const int client = axis->clientExtent(parent);
        // Dividing before multiplying truncates the client extent to whole hundreds, so 450 at 50%
        // gives 4 * 50 = 200, not 225. A zero percent or zero extent leaves that dimension alone.
        if (percent != 0 && client != 0) axis->setExtent(panel_, client / 100 * percent);
    }
}

void PanelPlacement::SetCenterHorz(bool on) {
    centerHorz = on;
    if (on) Recenter();
}

void PanelPlacement::SetCenterVert(bool on) {
    centerVert = on;
    if (on) Recenter();
}

void PanelPlacement::Recenter() {
    const QWidget* parent = panel_->parentWidget();
    if (!parent) return;
    // C++ division truncates toward zero, as the placement rule wants.
    if (centerHorz) layout::setLeft(panel_, (parent->width() - panel_->width()) / 2);
    if (centerVert) layout::setTop(panel_, (parent->height() - panel_->height()) / 2);
}

}  // namespace zv
