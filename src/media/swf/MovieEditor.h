#pragma once
// Prepares a course's Flash movie for our player. The player can play, pause
// and report a movie's frame count, but cannot tell or set the current frame,
// nor stop at the end. For ActionScript 1/2 movies (versions 4 to 8 and later
// AVM1 movies) the bytes are edited so that:
//   - the first frame loads our helper movie into a high level once; the helper
//     registers script callbacks acting on level 0 (see HelperMovie.h);
//   - the last frame begins with a guard that stops there unless the helper
//     has switched looping on.
// Other movies (ActionScript 3, LZMA-compressed, older than version 4, or with
// damaged tags) are handed on as they are and cannot be positioned.
#include <QByteArray>
#include <QString>
#include <optional>

namespace zv::swf {

struct PreparedMovie {
    QByteArray bytes;           // what the player loads
    int version = 0;
    int frameCount = 0;         // as the header declares it
    bool controllable = false;  // the helper is wired in: frames can be read and set
    bool actionScript3 = false;
};

// None, with the Russian reason in *error, when the bytes are no Flash movie.
std::optional<PreparedMovie> PrepareMovie(const QByteArray& file, const QByteArray& helperUrl,
                                          QString* error = nullptr);

}  // namespace zv::swf
