#include "platform/theme/ThemeLink.h"

#include "platform/core/Services.h"
#include "platform/theme/ThemeFile.h"
#include "platform/theme/ThemeScope.h"

#include <QWidget>

namespace zv {

TTeThemeLink::TTeThemeLink(QObject* owner, const QString& fileName) : QObject(owner), fileName_(fileName) {
    const std::optional<QByteArray> bytes = readThemeFileBytes(fileName);
    if (!bytes) {
        error_ = QStringLiteral("файл не найден");
        return;  // the reader has told the user
    }
    const ThemeText theme = parseThemeFile(*bytes);
    if (!theme.ok()) {
        error_ = theme.error;
        services().message(kMsgBadTheme + QStringLiteral("\r\n") + fileName + QStringLiteral(" (") + error_ +
                           QStringLiteral(")"));
        return;
    }
    styleSheet_ = theme.styleSheet;
    loaded_ = true;
}

// Without the theme scope (a control tested alone) the sheet goes on the widget.
void TTeThemeLink::linkTo(QWidget* widget) {
    if (!widget || !loaded_) return;
    if (theme::ThemeScope* scope = theme::ThemeScope::active()) scope->link(widget, styleSheet_);
    else if (widget->styleSheet() != styleSheet_) widget->setStyleSheet(styleSheet_);
}

}  // namespace zv
