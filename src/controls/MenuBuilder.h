#pragma once
// Builds a described pop-up menu from its `pop_menu` section: its state keys,
// the fixed items at the top and the "last" items at the bottom. An item's
// shortcut is also a hot key of the window, so it works while the menu is closed.
#include "engine/KeyTable.h"

#include <QString>

namespace zv {

class TSkPopMenu;
class TSkStract;

inline const QString kMsgMenuKeysMissing = QStringLiteral("Для меню %1 надо указать все параметры:\r\nCaption, Action и можно Key");

// A section with neither glob_action nor both caption and action shows
// kMsgMenuKeysMissing and leaves the menu empty. A number that cannot be read
// (check, length) throws ConversionError.
void MakeMenu(TSkPopMenu& menu, const QString& name, TSkStract& engine);

// The keys MakeMenu reads, with their kinds, for the pop_menu row of the type table.
KeyTable MenuKeys();

}  // namespace zv
