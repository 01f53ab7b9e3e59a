#pragma once
// Shows a window modally and returns when it is hidden or destroyed, the way a
// dialog waits, so the sequential course operations can open described windows.
class QWidget;

namespace zv {

void ShowModal(QWidget& window);

}  // namespace zv
