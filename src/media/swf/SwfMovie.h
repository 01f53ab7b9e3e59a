#pragma once
// A Flash movie file read far enough to edit it: the header and the list of
// top-level tags. Compressed movies ("CWS") are inflated first; the result
// always describes the uncompressed form.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace zv::swf {

enum TagCode {
    kEnd = 0,
    kShowFrame = 1,
    kDefineShape = 2,
    kPlaceObject2 = 26,
    kDoAction = 12,
    kSetBackgroundColor = 9,
    kFileAttributes = 69,
    kMetadata = 77,
    kDoAbc = 82,
    kDoAbcOld = 72,
};

struct TagRef {
    int code = 0;
    qsizetype start = 0;  // the tag's header, from the start of the uncompressed file
    qsizetype end = 0;    // just past its body
};

enum class Compression { None, Zlib, Lzma };

struct Movie {
    QByteArray bytes;  // the whole file, uncompressed, with its declared length
    Compression compression = Compression::None;
    int version = 0;
    qsizetype tagsStart = 0;  // after the frame size, rate and count
    int frameRate256 = 0;     // frames per second times 256
    int frameCount = 0;       // as the header declares it
    QList<TagRef> tags;       // up to and without the End tag
    bool truncated = false;   // the tags ran past the data or had no End tag
    bool actionScript3() const;
    int shownFrames() const;  // ShowFrame tags at the top level
};

// Largest uncompressed movie accepted; courses never come near it.
inline constexpr qsizetype kMaxMovieBytes = 256 * 1024 * 1024;

// Reads the movie; none, with a Russian reason in *error, when the bytes are
// not a Flash movie or its compressed data is damaged. A movie whose tags are
// cut short is read up to the damage and flagged truncated.
std::optional<Movie> ReadMovie(const QByteArray& file, QString* error = nullptr);

// The 8-byte header, frame size, rate and count followed by the tags, with the
// file length filled in; compressed with zlib ("CWS") when asked.
QByteArray WriteMovie(int version, const QByteArray& frameRect, int frameRate256, int frameCount,
                      const QByteArray& tags, bool compress);

}  // namespace zv::swf
