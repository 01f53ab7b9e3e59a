#pragma once
// ZORVAN_REPORT_PAINTED=1: the program writes "painted" to standard error when
// its main window first paints, so a start-up benchmark can time the launch.
// The window's pages load to the end while it is built, before it is shown, so
// this paint comes after the start page has loaded.
class QWidget;

namespace zv {

void ReportFirstPaint(QWidget& window);

}  // namespace zv
