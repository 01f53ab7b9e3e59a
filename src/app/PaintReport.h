#pragma once
// ZORVAN_REPORT_PAINTED=1: the program writes "painted" to standard error when
// its main window first paints, so a start-up benchmark can time the launch.
class QWidget;

namespace zv {

void ReportFirstPaint(QWidget& window);

}  // namespace zv
