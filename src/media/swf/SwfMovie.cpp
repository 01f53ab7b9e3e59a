/*
 * Reads and writes Flash movie containers. ReadMovie checks the signature, inflates zlib bodies
 * and parses the frame rectangle, rate and count. It then indexes each tag by code and byte range
 * up to the End tag, and marks the movie truncated if the tags run out before that. Movie's
 * queries scan this index. WriteMovie assembles a file from a rectangle, header fields and tag
 * bytes, and can zlib-compress everything after the 8-byte header.
 */
#include "media/swf/SwfMovie.h"

#include "media/swf/SwfBytes.h"

#include <zlib.h>

namespace zv::swf {
namespace {

const QString kNotMovie = QStringLiteral("Файл не является роликом Flash");
const QString kDamaged = QStringLiteral("Сжатые данные ролика повреждены");
const QString kTooLarge = QStringLiteral("Ролик слишком велик");

quint32 readU32(const QByteArray& b, qsizetype at) {
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
    // The value is read little-endian, with the top byte widened first so the shift by 24 stays
    // unsigned. The caller must ensure four bytes exist at `at`.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (quint32(p[3]) << 24);
}

int readU16(const QByteArray& b, qsizetype at) {
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
    return p[0] | (p[1] << 8);
}

bool fail(QString* error, const QString& why) {
    if (error) *error = why;
    return false;
}

// Inflates the body after the 8-byte header. The output grows only as data
// arrives, so a header that claims a huge length costs nothing by itself.
bool inflateBody(const QByteArray& file, quint32 declared, QByteArray& out, QString* error) {
    // The declared length includes the 8-byte header, and it is checked against the cap before any
    // inflating.
    if (declared > kMaxMovieBytes) return fail(error, kTooLarge);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return fail(error, kDamaged);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(file.constData() + 8));
    z.avail_in = static_cast<uInt>(file.size() - 8);
    // The uncompressed header is copied first, so out's size can be compared directly with the
    // declared total.
    out = file.left(8);
    int status = Z_OK;
    char chunk[64 * 1024];
    while (status == Z_OK && out.size() < qsizetype(declared)) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        status = inflate(&z, Z_NO_FLUSH);
        out.append(chunk, static_cast<qsizetype>(sizeof chunk - z.avail_out));
        // Z_BUF_ERROR with no input left means the stream stopped early. The bytes so far are
        // kept, and the tag scan later marks the movie truncated.
        if (status == Z_BUF_ERROR && z.avail_in == 0) break;  // cut short: keep what came
    }
    inflateEnd(&z);
    // Any other zlib status, such as corrupt data, fails the read.
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) return fail(error, kDamaged);
    // The last chunk can overshoot the declared length, so the excess is dropped.
    if (out.size() > qsizetype(declared)) out.truncate(declared);
    return true;
}

}  // namespace

bool Movie::actionScript3() const {
    for (const TagRef& t : tags) {
        if (t.code == kDoAbc || t.code == kDoAbcOld) return true;
        if (t.code != kFileAttributes) continue;
        // The tag header is 2 bytes, or 6 when the short length field holds the long-form marker
        // 0x3f; the flags byte follows it.
        const qsizetype header = (readU16(bytes, t.start) & 0x3f) == 0x3f ? 6 : 2;
        if (t.end > t.start + header && (uchar(bytes[t.start + header]) & 0x08)) return true;  // ActionScript 3 flag
    }
    return false;
}

int Movie::shownFrames() const {
    int n = 0;
    for (const TagRef& t : tags) n += t.code == kShowFrame;
    return n;
}

std::optional<Movie> ReadMovie(const QByteArray& file, QString* error) {
    // The signature is F, C or Z followed by WS, then a version byte and a 32-bit total length.
    if (file.size() < 8 || file.mid(1, 2) != "WS" || !QByteArray("FCZ").contains(file[0])) {
        fail(error, kNotMovie);
        return std::nullopt;
    }
    Movie m;
    m.version = uchar(file[3]);
    const quint32 declared = readU32(file, 4);
    switch (file[0]) {
    case 'F':
        m.compression = Compression::None;
        // An uncompressed file longer than its declared length is cut down to that length. A
        // declared length below 8, or one not below the file size, leaves the file whole.
        m.bytes = file.size() > qsizetype(declared) && declared >= 8 ? file.left(declared) : file;
        break;
    case 'C':
        m.compression = Compression::Zlib;
        if (!inflateBody(file, declared, m.bytes, error)) return std::nullopt;
        break;
    default:
        // LZMA movies are played as they are; nothing here reads inside them.
        m.compression = Compression::Lzma;
        m.bytes = file;
        return m;
    }
    const QByteArray& b = m.bytes;
    if (b.size() < 9) {
        fail(error, kNotMovie);
        return std::nullopt;
    }
    // The RECT starts with a 5-bit field width, followed by four fields of that width. For
    // example, a width of 15 takes 65 bits, so 9 bytes, and the tags then start at 8+9+4 = 21.
    const int rectBits = uchar(b[8]) >> 3;
    const qsizetype rectBytes = (5 + 4 * rectBits + 7) / 8;
    m.tagsStart = 8 + rectBytes + 4;
    if (m.tagsStart > b.size()) {
        fail(error, kNotMovie);
        return std::nullopt;
    }
    m.frameRate256 = readU16(b, 8 + rectBytes);
    m.frameCount = readU16(b, 8 + rectBytes + 2);
    qsizetype at = m.tagsStart;
    // The movie counts as truncated until an End tag is met. Breaking out on a short header or an
    // oversized length leaves this set.
    m.truncated = true;
    while (at + 2 <= b.size()) {
        const int head = readU16(b, at);
        qsizetype length = head & 0x3f;
        qsizetype bodyAt = at + 2;
        if (length == 0x3f) {
            if (at + 6 > b.size()) break;
            length = readU32(b, at + 2);
            bodyAt = at + 6;
        }
        // The check uses subtraction so that a huge 32-bit length cannot overflow the sum.
        if (length > b.size() - bodyAt) break;
        const int code = head >> 6;
        if (code == kEnd) {
            m.truncated = false;
            break;
        }
        // Each TagRef runs from the start of its header to the end of its body; the End tag itself
        // is never stored.
        m.tags.append({code, at, bodyAt + length});
        at = bodyAt + length;
    }
    return m;
}

QByteArray WriteMovie(int version, const QByteArray& frameRect, int frameRate256, int frameCount,
                      const QByteArray& tags, bool compress) {
    ByteWriter body;
    body.append(frameRect);
    body.u16(frameRate256);
    body.u16(frameCount);
    body.append(tags);
    body.append(Tag(kEnd, {}));
    ByteWriter file;
    // The declared length covers the whole uncompressed file, header included, even when the body
    // is written compressed.
    file.append(compress ? "CWS" : "FWS");
    file.u8(version);
    file.u32(static_cast<quint32>(8 + body.size()));
    if (!compress) {
        file.append(body.bytes());
        return file.bytes();
    }
    uLongf packedSize = compressBound(static_cast<uLong>(body.size()));
    QByteArray packed(static_cast<qsizetype>(packedSize), '\0');
    // This uses level 9, the strongest compression. Afterwards packedSize holds the real size, and
    // the buffer is cut to it.
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(body.bytes().constData()), static_cast<uLong>(body.size()), 9);
    packed.truncate(static_cast<qsizetype>(packedSize));
    file.append(packed);
    return file.bytes();
}

}  // namespace zv::swf
