#pragma once
// The fixed frame of every page a control writes as HTML: "<html>",
// "<head></head>", "<body " + attributes + ">", the control's lines, "</body>",
// "</html>".
#include <QStringList>

namespace zv {

void AddHtmlHead(QStringList& lines, const QString& bodyAttributes);
void AddHtmlTail(QStringList& lines);

}  // namespace zv
