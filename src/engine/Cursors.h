#pragma once
// The engine's own mouse cursors, numbered as description keys and image
// controls name them: 140 zoom, 141 zoom in, 142 zoom out, 143 open hand,
// 144 closed hand. Drawn once, on first use.
#include <QCursor>

namespace zv {

inline constexpr int kCursorZoom = 140;
inline constexpr int kCursorZoomIn = 141;
inline constexpr int kCursorZoomOut = 142;
inline constexpr int kCursorHandOpened = 143;
inline constexpr int kCursorHandClosed = 144;

bool IsEngineCursor(int id);
QCursor EngineCursor(int id);

}  // namespace zv
