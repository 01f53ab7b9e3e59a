#pragma once
// Shows a window modally and returns when it is hidden or destroyed, the way a
// dialog waits, so sequential operations can open described windows.
class QWidget;

namespace zv {

void RunModal(QWidget* window);

}  // namespace zv
