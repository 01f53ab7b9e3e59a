#pragma once
// The small ActionScript 2 movie (version 8) that the edited course movie loads
// into level kHelperLevel. It registers these script callbacks on the player
// element, all acting on level 0:
//   zvGoto(frame)  go to the frame (counted from 1) and stop there
//   zvPlay()       play on;  zvStop()  stop where it stands
//   zvFrame()      the current frame;  zvTotal()  the number of frames
//   zvLoop(on)     whether the last frame goes on to the first
//   zvPlaying()    whether level 0 moved between the last two frames
#include <QByteArray>

namespace zv::swf {

inline constexpr int kHelperLevel = 1000;
// The variable of level 0 that the end-of-movie guard reads.
inline constexpr char kLoopVariable[] = "zvLoop";
// Set on level 0 once the helper has been asked for, so a loop back to the
// first frame does not load it again.
inline constexpr char kHelperLoadedVariable[] = "zvHelper";

QByteArray MakeHelperMovie();

}  // namespace zv::swf
