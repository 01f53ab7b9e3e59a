#pragma once
// The constructor and the setters that many control types share in their key
// tables, written once for every registration file:
//
//   ControlClass cls = ControlOf<ObjectKind::Button>(createOn<TSkButton>);
//   cls.keys = KeysOf<TSkButton>().add("anchor", read::Placement{}, placeOnly)
//                                 .add("hint", read::Text{}, setHint).table();
#include "archive/Readers.h"
#include "engine/KeyReaders.h"
#include "platform/core/Services.h"
#include "platform/theme/Layout.h"

#include <QAbstractButton>
#include <QString>
#include <QWidget>

namespace zv {

// The plain constructor of a type row: the control on its parent, nothing else set.
template <class T>
T* createOn(QWidget* parent, QWidget*, const QString&) {
    return new T(parent);
}

// The control's own action string, run when it is clicked.
template <class T>
void setActionText(T& control, const QString& action) {
    control.actionText = action;
}

inline void setHint(QWidget& control, const QString& hint) { control.setToolTip(hint); }
inline void setCaption(QAbstractButton& button, const QString& caption) { button.setText(caption); }

// The anchor key of a control that does nothing more with the sides left open.
inline void placeOnly(QWidget& control, const AnchorSpec& anchor) { ApplyAnchor(control, anchor); }

// The skin key: the theme object only, or also a theme file of the control's own.
inline void themeObjectOnly(QWidget& control, const SkinSpec& skin, TSkStract& engine) {
    ApplySkin(control, skin, engine, false);
}
inline void skinWithFile(QWidget& control, const SkinSpec& skin, TSkStract& engine) {
    ApplySkin(control, skin, engine, true);
}

// A load key whose picture cannot be read: the reason is shown and the window
// is still built with what was read so far.
template <class Control, void (Control::*load)(const QString&)>
void loadQuietly(Control& control, const QString& file) {
    try {
        (control.*load)(file);
    } catch (const PictureError& error) {
        services().message(error.text);
    }
}

// min_width, max_height ...: one limit changed, the others kept.
template <int SizeConstraints::*Field>
void setConstraint(QWidget& control, int value) {
    SizeConstraints limits = layout::constraints(&control);
    limits.*Field = value;
    layout::setConstraints(&control, limits);
}

}  // namespace zv
