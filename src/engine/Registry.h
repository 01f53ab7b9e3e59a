#pragma once
// The window's values in the user's settings store, under the key its form
// section names (`reg_dat`): single string values, and the window's position.
#include <QString>

class QWidget;

namespace zv {

class TSkStract;

inline const QString kMsgNoRegistryPath = QStringLiteral("WriteReg. Укажите путь в реестре (reg_dat для form)");

// Without reg_dat both report kMsgNoRegistryPath; ReadReg then gives "".
void WriteReg(TSkStract& engine, const QString& name, const QString& value);
QString ReadReg(TSkStract& engine, const QString& name);

// Windows name themselves after their class when not named otherwise, as a
// form streamed from its class does: zv::TfrmMain -> frmMain.
QString WindowName(const QWidget& window);
// "pos_" + the window's name: top;left;width;height;maximized (1 or 0).
QString PositionValueName(TSkStract& engine);
void SavePosition(TSkStract& engine);
// Restores top, left, width and height; the maximized flag is not applied. A
// missing, short or damaged value leaves the window as built. True when restored.
bool ReadPosition(TSkStract& engine);

}  // namespace zv
