#include "platform/theme/ThemeLink.h"

#include "platform/core/Services.h"
#include "platform/theme/ThemeFile.h"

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

// Setting a sheet re-polishes everything the widget holds, hidden or not, and Qt
// keeps rule caches for each of them; a window linked again to the theme it
// already has (each description of the main window names its theme) is left as is.
void TTeThemeLink::linkTo(QWidget* widget) {
    if (widget && loaded_ && widget->styleSheet() != styleSheet_) widget->setStyleSheet(styleSheet_);
}

}  // namespace zv
