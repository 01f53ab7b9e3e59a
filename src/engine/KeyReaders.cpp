/*
 * Out-of-line parts of the key readers: text alignment and the skin key.
 */
#include "engine/KeyReaders.h"

#include "platform/theme/TeControls.h"
#include "platform/theme/ThemeLink.h"

namespace zv {

// Left and Right are centred vertically; Center leaves the switch and yields full centring.
Qt::Alignment read::TextAlignment::operator()(const QString& v, TSkStract&) const {
    switch (TextAlignmentFromName(v)) {
        case TextAlign::Left:
            return Qt::AlignLeft | Qt::AlignVCenter;
        case TextAlign::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case TextAlign::Center:
            break;
    }
    return Qt::AlignCenter;
}

void ApplySkin(QWidget& control, const SkinSpec& wanted, TSkStract& engine, bool extraFile) {
    // An empty theme object name leaves the control's current theme object in place.
    if (!wanted.first.isEmpty()) setThemeObject(&control, wanted.first);
    // A file the holder loaded before leaves the control's theme as it is.
    if (extraFile && engine.Skins().AddSkin(wanted.second))
        engine.Skins().FindLink(wanted.second)->linkTo(&control);
}

}  // namespace zv
