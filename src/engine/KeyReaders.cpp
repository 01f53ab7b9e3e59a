#include "engine/KeyReaders.h"

#include "platform/theme/TeControls.h"
#include "platform/theme/ThemeLink.h"

namespace zv {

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

void ApplySkin(QWidget& control, const SkinSpec& spec, TSkStract& engine, bool extraFile) {
    if (!spec.first.isEmpty()) setThemeObject(&control, spec.first);
    // A file the holder loaded before leaves the control's theme as it is.
    if (extraFile && engine.Skins().AddSkin(spec.second))
        engine.Skins().FindLink(spec.second)->linkTo(&control);
}

}  // namespace zv
