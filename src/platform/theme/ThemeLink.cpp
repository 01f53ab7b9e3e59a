#include "platform/theme/ThemeLink.h"

#include "platform/core/Services.h"
#include "platform/theme/ThemeFile.h"
#include "platform/theme/ThemeScope.h"

#include <QSet>
#include <QWidget>

namespace zv {

namespace {

// A damaged theme named by several descriptions of one window is reported once;
// the same name with other bytes (the author saved it again) is reported anew.
bool firstReportOf(const QString& fileName, const QByteArray& bytes) {
    static QSet<QString> reported;
    const QString key = fileName.toLower() + u'\n' + QString::number(qHash(bytes), 16);
    if (reported.contains(key)) return false;
    reported.insert(key);
    return true;
}

}  // namespace

TTeThemeLink::TTeThemeLink(QObject* owner, const QString& fileName) : QObject(owner), fileName_(fileName) {
    const std::optional<QByteArray> bytes = readThemeFileBytes(fileName);
    if (!bytes) {
        error_ = QStringLiteral("файл не найден");
        return;  // the reader has told the user
    }
    const ThemeText theme = parseThemeFile(*bytes);
    if (!theme.ok()) {
        error_ = theme.error;
        if (firstReportOf(fileName, *bytes))
            services().message(kMsgBadTheme + QStringLiteral("\r\n") + fileName +
                               QStringLiteral(" (") + error_ + QStringLiteral(")"));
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
