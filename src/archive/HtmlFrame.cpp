/*
 * Wraps a control's lines in the HTML frame in place; prepending in reverse order leaves html,
 * head, body first.
 */
#include "archive/HtmlFrame.h"

namespace zv {

void AddHtmlHead(QStringList& lines, const QString& bodyAttributes) {
    lines.prepend(QStringLiteral("<body ") + bodyAttributes + u'>');
    lines.prepend(QStringLiteral("<head></head>"));
    lines.prepend(QStringLiteral("<html>"));
}

void AddHtmlTail(QStringList& lines) { lines << QStringLiteral("</body>") << QStringLiteral("</html>"); }

}  // namespace zv
