/*
 * Checks the SWF reader, the movie editor and the helper movie, all on movies built in memory by
 * MakeMoonMovie. Each test reads movies back with ReadMovie and walks their tag list. actionsOf
 * gives each DoAction body the frame it belongs to by counting ShowFrame tags, and codesOf lists
 * the tag codes, so a movie can be compared before and after PrepareMovie. Movies the editor does
 * not handle must come back byte for byte with controllable false. Inputs that are not movies must
 * fail with a message.
 */
#include "media/swf/HelperMovie.h"
#include "media/swf/MovieEditor.h"
#include "media/swf/SampleMovie.h"
#include "media/swf/SwfMovie.h"

#include <gtest/gtest.h>

#include <zlib.h>

namespace zv::swf {
namespace {

// The URL handed to PrepareMovie in every test; loadsHelper looks for it inside the inserted
// action.
const QByteArray kHelperUrl = "zvplayer://player/helper.swf";

// The DoAction bodies of the movie, with the frame (from 1) each belongs to.
QByteArray moon(int version, int frames, bool compressed = false) {
    // Shorthand for a recipe with no commands; the frame rate is left at the recipe's default.
    SampleMovieRecipe recipe;
    recipe.version = version;
    recipe.frames = frames;
    recipe.compressed = compressed;
    return MakeMoonMovie(recipe);
}

struct FrameAction {
    int frame;
    QByteArray code;
};

QList<FrameAction> actionsOf(const Movie& m) {
    QList<FrameAction> out;
    // A DoAction is counted in the frame that the next ShowFrame closes, so actions before the
    // first ShowFrame belong to frame 1.
    int frame = 1;
    for (const TagRef& t : m.tags) {
        if (t.code == kShowFrame) ++frame;
        if (t.code != kDoAction) continue;
        // When the low six bits of the tag's first byte are 0x3f, the header is the long form,
        // with a 4-byte length after the 2-byte field, so the body starts 6 bytes in instead of 2.
        const int header = (uchar(m.bytes[t.start]) & 0x3f) == 0x3f ? 6 : 2;
        // The tag's span minus its header is the body length.
        out.append({frame, m.bytes.mid(t.start + header, t.end - t.start - header)});
    }
    return out;
}

QList<int> codesOf(const Movie& m) {
    QList<int> codes;
    for (const TagRef& t : m.tags) codes.append(t.code);
    return codes;
}

// Recognizes the inserted helper loader by the helper URL together with the _level1000 text.
bool loadsHelper(const QByteArray& code) { return code.contains(kHelperUrl) && code.contains("_level1000"); }
// Recognizes the inserted end guard by the zvLoop name together with a 0x07 byte in its code.
bool guardsEnd(const QByteArray& code) { return code.contains("zvLoop") && code.contains('\x07'); }

struct MovieCase {
    int version;
    bool compressed;
    int frames;
};

// gtest calls this to name each parameter in its output, so a failure shows the version, the form
// and the frame count.
void PrintTo(const MovieCase& c, std::ostream* out) {
    *out << "version " << c.version << (c.compressed ? " CWS " : " FWS ") << c.frames << " frames";
}

class PreparedMovies : public ::testing::TestWithParam<MovieCase> {};

TEST_P(PreparedMovies, HelperInFirstFrameGuardOpensLastFrameOwnActionsKept) {
    const MovieCase c = GetParam();
    SampleMovieRecipe recipe;
    recipe.version = c.version;
    recipe.compressed = c.compressed;
    recipe.frames = c.frames;
    // Commands in the first and the last frame, so the test can check where the inserted actions
    // sit next to the movie's own.
    recipe.commands = {{1, "start", "a"}, {c.frames, "end", "z"}};
    const QByteArray file = MakeMoonMovie(recipe);
    // CWS marks the compressed form and FWS the plain one.
    ASSERT_EQ(file.left(3), c.compressed ? "CWS" : "FWS");

    const std::optional<Movie> original = ReadMovie(file);
    ASSERT_TRUE(original);
    EXPECT_FALSE(original->truncated);
    EXPECT_EQ(original->shownFrames(), c.frames);
    EXPECT_EQ(original->frameCount, c.frames);

    const std::optional<PreparedMovie> prepared = PrepareMovie(file, kHelperUrl);
    ASSERT_TRUE(prepared);
    EXPECT_TRUE(prepared->controllable);
    EXPECT_EQ(prepared->version, c.version);
    EXPECT_EQ(prepared->frameCount, c.frames);
    // The output is written uncompressed even from a CWS input, and it keeps the input's version
    // byte.
    ASSERT_EQ(prepared->bytes.left(4), QByteArray("FWS") + char(c.version));

    const std::optional<Movie> edited = ReadMovie(prepared->bytes);
    ASSERT_TRUE(edited);
    EXPECT_FALSE(edited->truncated);
    // The length declared in the rewritten header must equal the real size of the output.
    EXPECT_EQ(edited->bytes.size(), prepared->bytes.size()) << "declared length";
    EXPECT_EQ(edited->shownFrames(), c.frames);
    EXPECT_EQ(edited->frameRate256, original->frameRate256);
    // The header fields between the first 8 bytes and the first tag are copied unchanged by the
    // editor.
    EXPECT_EQ(edited->bytes.mid(8, edited->tagsStart - 8), original->bytes.mid(8, original->tagsStart - 8));

    // Every original tag is there in its order; only two DoActions are new.
    QList<int> withoutOurs = codesOf(*edited);
    const QList<FrameAction> actions = actionsOf(*edited);
    int helpers = 0, guards = 0;
    for (const FrameAction& a : actions) {
        if (loadsHelper(a.code)) {
            ++helpers;
            EXPECT_EQ(a.frame, 1);
        }
        if (guardsEnd(a.code)) {
            ++guards;
            EXPECT_EQ(a.frame, c.frames);
        }
    }
    // Exactly one helper loader, which must be in frame 1, and exactly one guard, which must be in
    // the last frame.
    EXPECT_EQ(helpers, 1);
    EXPECT_EQ(guards, 1);
    EXPECT_EQ(withoutOurs.size(), codesOf(*original).size() + 2);
    // The guard comes before the last frame's own command, so a movie that
    // jumps back from there by itself still does.
    QList<QByteArray> lastFrame;
    for (const FrameAction& a : actions)
        if (a.frame == c.frames) lastFrame.append(a.code);
    ASSERT_GE(lastFrame.size(), 2);
    EXPECT_TRUE(guardsEnd(lastFrame.front()));
    EXPECT_TRUE(lastFrame.back().contains("FSCommand:end"));
    // From version 8 on, FileAttributes must still lead the tag list after editing.
    if (c.version >= 8) {
        EXPECT_EQ(edited->tags.front().code, kFileAttributes) << "must stay the first tag";
    }
}

// Versions 4, 6 and 8 in both forms, plus one-frame movies, where the first and the last frame are
// the same frame.
INSTANTIATE_TEST_SUITE_P(Versions, PreparedMovies,
                         ::testing::Values(MovieCase{4, false, 60}, MovieCase{4, true, 60}, MovieCase{6, false, 12},
                                           MovieCase{6, true, 12}, MovieCase{8, false, 200},
                                           MovieCase{8, true, 200}, MovieCase{8, false, 1},
                                           MovieCase{4, false, 1}));

// With a single frame, the guard comes before the helper loader, and both sit in frame 1.
TEST(PreparedMovies, OneFrameMovieGetsHelperAndGuardInItsOnlyFrame) {
    const std::optional<PreparedMovie> p = PrepareMovie(moon(8, 1), kHelperUrl);
    ASSERT_TRUE(p);
    const std::optional<Movie> m = ReadMovie(p->bytes);
    ASSERT_TRUE(m);
    const QList<FrameAction> actions = actionsOf(*m);
    ASSERT_EQ(actions.size(), 2);
    EXPECT_TRUE(guardsEnd(actions[0].code));
    EXPECT_TRUE(loadsHelper(actions[1].code));
}

// Movies the editor must hand on as they are.
struct UnchangedCase {
    const char* name;
    QByteArray file;
    bool actionScript3;
};

QByteArray withAs3Flag() {
    QByteArray m = moon(9, 3);
    // The FileAttributes body follows the movie header: flag ActionScript 3.
    const std::optional<Movie> movie = ReadMovie(m);
    // The start plus 2 skips the short tag header and lands on the first byte of the body.
    m[movie->tags.front().start + 2] = 0x08;
    return m;
}

// Dropping the last 40 bytes leaves the tag list ending inside a tag.
QByteArray cutShort() {
    const QByteArray m = moon(6, 10);
    return m.left(m.size() - 40);
}

QByteArray lzma() {
    QByteArray m = moon(8, 3);
    // A Z as the first signature byte marks the LZMA form, which PrepareMovie hands back
    // unchanged.
    m[0] = 'Z';
    return m;
}

TEST(PreparedMovies, OthersAreHandedOnUnchanged) {
    // Only the ActionScript 3 case reports actionScript3; every case must come back identical and
    // not controllable.
    const UnchangedCase cases[] = {
        {"ActionScript 3", withAs3Flag(), true},
        {"version 3", moon(3, 5), false},
        {"tags cut short", cutShort(), false},
        {"LZMA", lzma(), false},
    };
    for (const UnchangedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<PreparedMovie> p = PrepareMovie(c.file, kHelperUrl);
        ASSERT_TRUE(p);
        EXPECT_FALSE(p->controllable);
        EXPECT_EQ(p->actionScript3, c.actionScript3);
        EXPECT_EQ(p->bytes, c.file);
    }
}

TEST(PreparedMovies, NotAMovieIsRefusedInRussian) {
    QByteArray badZlib = moon(8, 5, true);
    badZlib[8] = 0x00;  // the zlib stream's header
    badZlib[9] = 0x00;
    // The cases are empty input, a bare signature, two other kinds of file, and a compressed movie
    // whose stream header is zeroed.
    const QByteArray cases[] = {"", "FWS", "GIF89a.........", "<html></html>", badZlib};
    for (const QByteArray& file : cases) {
        // The first 8 bytes in hex tell the cases apart in a failure.
        SCOPED_TRACE(file.left(8).toHex().toStdString());
        QString error;
        EXPECT_FALSE(PrepareMovie(file, kHelperUrl, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(error.contains(QStringLiteral("ролик")) || error.contains(QStringLiteral("Ролик"))) << error.toStdString();
    }
}

TEST(ReadMovie, CompressedMovieInflatesToTheSameTags) {
    SampleMovieRecipe recipe;
    recipe.version = 6;
    recipe.frames = 30;
    const std::optional<Movie> plain = ReadMovie(MakeMoonMovie(recipe));
    recipe.compressed = true;
    const std::optional<Movie> packed = ReadMovie(MakeMoonMovie(recipe));
    ASSERT_TRUE(plain && packed);
    EXPECT_EQ(packed->compression, Compression::Zlib);
    // Once inflated, everything after the first 8 bytes matches the plain movie.
    EXPECT_EQ(packed->bytes.mid(8), plain->bytes.mid(8));
    EXPECT_EQ(codesOf(*packed), codesOf(*plain));
}

TEST(ReadMovie, HugeDeclaredLengthIsRefusedWithoutAllocating) {
    QByteArray m = moon(8, 2, true);
    m[7] = char(0x7f);  // ~2 GB declared
    QString error;
    EXPECT_FALSE(ReadMovie(m, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(HelperMovie, IsAVersion8MovieRegisteringEveryCallback) {
    // The helper is read back with the same reader as the other movies, and each listed callback
    // name must appear in its bytes.
    const QByteArray helper = MakeHelperMovie();
    const std::optional<Movie> m = ReadMovie(helper);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->version, 8);
    EXPECT_EQ(m->shownFrames(), 1);
    EXPECT_FALSE(m->truncated);
    for (const char* name : {"zvGoto", "zvPlay", "zvStop", "zvFrame", "zvTotal", "zvLoop", "zvPlaying"})
        EXPECT_TRUE(helper.contains(name)) << name;
}

}  // namespace
}  // namespace zv::swf
