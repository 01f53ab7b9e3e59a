#include "media/swf/MovieEditor.h"

#include "media/swf/Actions.h"
#include "media/swf/HelperMovie.h"
#include "media/swf/SwfBytes.h"
#include "media/swf/SwfMovie.h"

namespace zv::swf {
namespace {

constexpr int kFirstEditableVersion = 4;  // conditional actions arrived with version 4

// if (!zvHelper) { zvHelper = "1"; loadMovieNum(helperUrl, kHelperLevel); }
QByteArray loadHelperAction(const QByteArray& helperUrl) {
    Actions load;
    load.pushString(kHelperLoadedVariable).pushString("1").setVariable();
    load.getUrl(helperUrl, "_level" + QByteArray::number(kHelperLevel));
    Actions a;
    a.pushString(kHelperLoadedVariable).getVariable().ifTrue(static_cast<int>(load.code().size()));
    return Tag(kDoAction, (a.code() + load.code()) + QByteArray(1, '\0'));
}

// if (!zvLoop) stop();  Runs before the frame's own actions, so a movie that
// jumps back by itself from its last frame still does so.
QByteArray endGuardAction() {
    Actions a;
    a.pushString(kLoopVariable).getVariable().ifTrue(1).stop();
    return Tag(kDoAction, a.doActionBody());
}

}  // namespace

std::optional<PreparedMovie> PrepareMovie(const QByteArray& file, const QByteArray& helperUrl, QString* error) {
    std::optional<Movie> movie = ReadMovie(file, error);
    if (!movie) return std::nullopt;
    PreparedMovie out;
    out.version = movie->version;
    out.frameCount = movie->frameCount;
    out.actionScript3 = movie->compression != Compression::Lzma && movie->actionScript3();
    out.bytes = file;
    if (movie->compression == Compression::Lzma || movie->version < kFirstEditableVersion || out.actionScript3 ||
        movie->truncated || movie->shownFrames() == 0)
        return out;

    const QList<TagRef>& tags = movie->tags;
    qsizetype firstShow = -1, lastShow = -1, beforeLast = -1;
    for (qsizetype i = 0; i < tags.size(); ++i) {
        if (tags[i].code != kShowFrame) continue;
        if (firstShow < 0) firstShow = i;
        beforeLast = lastShow;
        lastShow = i;
    }
    // The last frame starts after the ShowFrame before it; a one-frame movie
    // starts after its file attributes, which must stay the first tag.
    qsizetype lastFrameStart = beforeLast + 1;
    if (beforeLast < 0 && !tags.isEmpty() && tags[0].code == kFileAttributes) lastFrameStart = 1;

    const QByteArray& b = movie->bytes;
    ByteWriter body;
    auto copyTags = [&](qsizetype from, qsizetype to) {
        if (from < to) body.append(b.mid(tags[from].start, tags[to - 1].end - tags[from].start));
    };
    if (lastFrameStart <= firstShow) {  // one frame: guard, helper, then the frame's own tags
        copyTags(0, lastFrameStart);
        body.append(endGuardAction());
        body.append(loadHelperAction(helperUrl));
        copyTags(lastFrameStart, tags.size());
    } else {
        copyTags(0, firstShow);
        body.append(loadHelperAction(helperUrl));
        copyTags(firstShow, lastFrameStart);
        body.append(endGuardAction());
        copyTags(lastFrameStart, tags.size());
    }
    body.append(Tag(kEnd, {}));

    ByteWriter result;
    result.append("FWS");
    result.u8(movie->version);
    result.u32(static_cast<quint32>(movie->tagsStart + body.size()));
    result.append(b.mid(8, movie->tagsStart - 8));
    result.append(body.bytes());
    out.bytes = result.bytes();
    out.controllable = true;
    return out;
}

}  // namespace zv::swf
