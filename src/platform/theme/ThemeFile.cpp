/*
 * Turns stored theme bytes into a style sheet that Qt can apply. Bytes that begin with the magic
 * are inflated first. The text is then capped in size, decoded by byte-order mark or by the course
 * codec, and checked so that its comments, quotes and braces close. Finally, bare program class
 * names in the selectors get the "zv--" prefix. The file reader is one shared function object that
 * setThemeFileReader replaces, and compressThemeText writes the compressed form that
 * parseThemeFile reads back.
 */
#include "platform/theme/ThemeFile.h"

#include "platform/core/Codec.h"
#include "platform/core/FileSystem.h"

#include <zlib.h>

#include <cstring>

namespace zv {
namespace {

// sizeof counts the terminating NUL, so one is taken off to get the magic's own length.
constexpr qsizetype kMagicSize = sizeof(kCompressedMagic) - 1;

ThemeFileReader& reader() {
    // A function-local static is built on first use; until it is replaced, it reads files through
    // fs::readFile.
    static ThemeFileReader current = [](const QString& name) { return fs::readFile(name); };
    return current;
}

struct Inflated {
    QByteArray data;
    QString error;
};

// Inflates one zlib stream in 16 KiB chunks, appending each chunk's output. It gives either the
// whole text or an error message, never both.
Inflated inflateStream(QByteArrayView stream) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return {{}, QStringLiteral("zlib не запускается")};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    z.avail_in = static_cast<uInt>(stream.size());
    QByteArray out;
    char chunk[16384];
    int rc = Z_OK;
    // The loop runs while inflate returns Z_OK. Z_STREAM_END leaves it after the last chunk has
    // been appended.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(chunk, static_cast<qsizetype>(sizeof chunk - z.avail_out));
        // The size is checked after each chunk, so no more than kMaxThemeSize plus one chunk is
        // ever held before giving up.
        if (out.size() > kMaxThemeSize) {
            inflateEnd(&z);
            return {{}, QStringLiteral("распакованный текст слишком велик")};
        }
        // When all input is used and output space is left but the stream has not ended, its end is
        // missing. Z_BUF_ERROR stops the loop, and the data is reported as damaged.
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) rc = Z_BUF_ERROR;  // stream cut short
    }
    inflateEnd(&z);
    // Anything but a proper stream end counts as damage, including data errors and truncation.
    if (rc != Z_STREAM_END) return {{}, QStringLiteral("сжатые данные испорчены")};
    return {out, {}};
}

QString decodeText(const QByteArray& bytes) {
    static const QByteArray bom("\xEF\xBB\xBF");
    // The mark is dropped before UTF-8 decoding; text without it goes to codec::decode.
    if (bytes.startsWith(bom)) return QString::fromUtf8(bytes.mid(bom.size()));
    return codec::decode(bytes);
}

// A style sheet is text with balanced braces; NUL bytes or unbalanced braces mean
// a binary or cut file, which Qt would apply half-way without a word.
QString textProblem(const QString& text) {
    if (text.contains(QChar(0))) return QStringLiteral("это не текст");
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // Inside a quoted string every character is skipped until the same quote character closes
        // it, so braces in strings are not counted.
        if (!quote.isNull()) {
            if (ch == quote) quote = QChar();
            continue;
        }
        if (ch == u'/' && i + 1 < text.size() && text[i + 1] == u'*') {
            const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0) return QStringLiteral("комментарий не закрыт");
            i = end + 1;
        } else if (ch == u'"' || ch == u'\'') {
            quote = ch;
        } else if (ch == u'{') {
            ++depth;
        } else if (ch == u'}' && --depth < 0) {
            return QStringLiteral("лишняя «}»");
        }
    }
    if (!quote.isNull()) return QStringLiteral("кавычка не закрыта");
    if (depth != 0) return QStringLiteral("не закрыта «{»");
    return {};
}

bool startsClassName(const QString& s, qsizetype i) {
    // A class name is 'T' followed by a capital: "TTeButton" and "TSkPanel" match, "Text" does
    // not. The caller must pass a valid index i.
    return s[i] == u'T' && i + 1 < s.size() && s[i + 1].isUpper();
}

bool partOfName(QChar ch) { return ch.isLetterOrNumber() || ch == u'_' || ch == u'-'; }

}  // namespace

// Scans like textProblem and copies every character, inserting "zv--" before a class name found at
// brace depth 0, outside quotes and comments. For example, `TTeButton[themeObject="x"] {` becomes
// `zv--TTeButton[themeObject="x"] {`.
QString qualifyClassNames(const QString& css) {
    QString out;
    out.reserve(css.size() + 64);
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < css.size(); ++i) {
        const QChar ch = css[i];
        if (!quote.isNull()) {
            if (ch == quote) quote = QChar();
            out += ch;
            continue;
        }
        if (ch == u'/' && i + 1 < css.size() && css[i + 1] == u'*') {
            const qsizetype end = css.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? css.size() : end + 2;
            out += css.mid(i, stop - i);
            // stop - 1, so that the loop's ++i lands on the first character after the comment.
            i = stop - 1;
            continue;
        }
        if (ch == u'"' || ch == u'\'') quote = ch;
        if (ch == u'{') ++depth;
        if (ch == u'}') --depth;
        // Only selectors name classes; '#' names objects and ':' states.
        const QChar before = i > 0 ? css[i - 1] : QChar(u' ');
        // The character before must not continue a name, so "ATTeButton" is left as it is, and
        // names after '#' or ':' are object names or states.
        if (depth == 0 && startsClassName(css, i) && !partOfName(before) && before != u'#' && before != u':')
            out += QStringLiteral("zv--");
        out += ch;
    }
    return out;
}

// The order matters: inflate, cap the size, decode, check the structure, and only then qualify
// names. Any failure returns an empty sheet with the reason.
ThemeText parseThemeFile(const QByteArray& bytes) {
    QByteArray plain = bytes;
    // Only bytes that start with the magic are inflated; all other bytes are taken as plain text.
    if (bytes.startsWith(QByteArrayView(kCompressedMagic, kMagicSize))) {
        Inflated inflated = inflateStream(QByteArrayView(bytes).sliced(kMagicSize));
        if (!inflated.error.isEmpty()) return {{}, inflated.error};
        plain = inflated.data;
    }
    // This cap mainly catches plain files, since inflated text was already bounded while it was
    // inflated.
    if (plain.size() > kMaxThemeSize) return {{}, QStringLiteral("файл слишком велик")};
    const QString text = decodeText(plain);
    if (const QString problem = textProblem(text); !problem.isEmpty()) return {{}, problem};
    return {qualifyClassNames(text), {}};
}

QByteArray compressThemeText(const QByteArray& text) {
    // compressBound gives the worst-case output size. compress2 overwrites size with the real
    // length, which the resize then trims to.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    QByteArray out(kMagicSize + static_cast<qsizetype>(size), Qt::Uninitialized);
    std::memcpy(out.data(), kCompressedMagic, kMagicSize);
    compress2(reinterpret_cast<Bytef*>(out.data() + kMagicSize), &size,
              reinterpret_cast<const Bytef*>(text.constData()), static_cast<uLong>(text.size()), Z_BEST_COMPRESSION);
    out.resize(kMagicSize + static_cast<qsizetype>(size));
    return out;
}

// Every later read goes through the new reader, including those made by TTeThemeLink and
// TTePicture.
void setThemeFileReader(ThemeFileReader next) { reader() = std::move(next); }

// nullopt from the reader means the file was not found.
std::optional<QByteArray> readThemeFileBytes(const QString& name) { return reader()(name); }

}  // namespace zv
