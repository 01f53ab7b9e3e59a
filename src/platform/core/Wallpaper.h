#pragma once
// The desktop wallpaper of the running Linux desktop, set through the desktop's
// own setting: GNOME and its relatives through their background settings key,
// KDE Plasma through its scripting interface, Xfce through its settings channel.
// The desktop's tool is started directly with an argument list, never through a
// shell, so no file name can change what runs.
#include <QString>

namespace zv {

// The desktop families told apart by XDG_CURRENT_DESKTOP.
enum class DesktopKind { None, Gnome, Cinnamon, Mate, Kde, Xfce };

// The first supported entry of a XDG_CURRENT_DESKTOP value ("ubuntu:GNOME").
DesktopKind DesktopKindOf(const QString& currentDesktop);

// `file` is a program (Windows) path of a picture; tiled or not where the
// desktop has the choice. False when no supported desktop runs or its tool
// failed; the caller tells the user.
bool SetDesktopWallpaper(const QString& file, bool tile);

}  // namespace zv
