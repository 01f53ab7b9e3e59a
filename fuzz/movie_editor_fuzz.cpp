// Course movies are outside input: any bytes must be refused with a reason or
// prepared, and a movie the editor changed must read back whole, with its
// frames and length intact.
#include "media/swf/MovieEditor.h"
#include "media/swf/SwfMovie.h"

#include <cstdint>

using namespace zv::swf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const std::optional<PreparedMovie> prepared = PrepareMovie(file, "zvplayer://player/helper.swf", &error);
    if (!prepared) {
        if (error.isEmpty()) __builtin_trap();  // refused without a reason
        return 0;
    }
    if (!prepared->controllable) {
        if (prepared->bytes != file) __builtin_trap();  // handed on must mean unchanged
        return 0;
    }
    const std::optional<Movie> original = ReadMovie(file);
    const std::optional<Movie> edited = ReadMovie(prepared->bytes);
    if (!original || !edited || edited->truncated) __builtin_trap();
    if (edited->bytes.size() != prepared->bytes.size()) __builtin_trap();  // declared length
    if (edited->shownFrames() != original->shownFrames()) __builtin_trap();
    if (edited->tags.size() != original->tags.size() + 2) __builtin_trap();
    return 0;
}
