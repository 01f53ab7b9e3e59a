#include "search/HtmlParser.h"

#include "search/HtmlEntities.h"

#include <array>
#include <cstring>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zv {
namespace {

constexpr QByteArrayView kLineEnd("\r\n");

// What ends a name or a value inside a tag, one lookup a byte.
enum : unsigned char { kWhite = 1, kGreater = 2, kEquals = 4 };
constexpr auto kClasses = [] {
    std::array<unsigned char, 256> classes{};
    for (const unsigned char c : {' ', '\t', '\n', '\r'}) classes[c] = kWhite;
    classes['>'] = kGreater;
    classes['='] = kEquals;
    return classes;
}();
inline bool is(char c, unsigned char classes) { return kClasses[static_cast<unsigned char>(c)] & classes; }
inline bool isWhite(char c) { return is(c, kWhite); }
// Trimming takes away every byte up to and including the blank.
inline bool trimmable(char c) { return static_cast<unsigned char>(c) <= ' '; }
inline char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// True when every CR is followed by LF and every LF follows a CR, from `from` on.
bool breaksAreCrLf(const unsigned char* s, size_t from, size_t n) {
    for (size_t i = from; i < n; ++i) {
        if (s[i] == '\r' && (i + 1 >= n || s[i + 1] != '\n')) return false;
        if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r')) return false;
    }
    return true;
}

// True when every line break is CR LF and the text ends with one: the text is
// then its own joined form. Every page passes here, so 16 bytes go at a time.
bool alreadyJoined(const QByteArray& bytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.constData());
    const size_t n = size_t(bytes.size());
    if (n == 0) return true;
    if (n < 2 || s[n - 2] != '\r' || s[n - 1] != '\n') return false;
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    unsigned crBefore = 0;  // a CR ended the previous 16 bytes
    for (; i + 17 <= n; i += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 1));
        const unsigned crAt = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(here, cr)));
        const unsigned lfAt = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(here, lf)));
        const unsigned lfAfter = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(next, lf)));
        if ((crAt & ~lfAfter) | (lfAt & ~((crAt << 1) | crBefore))) return false;
        crBefore = (crAt >> 15) & 1u;
    }
#endif
    return breaksAreCrLf(s, i, n);
}

// The bytes as lines (ended by CR LF, a lone CR or a lone LF), each followed by CR LF.
QByteArray joinLines(const QByteArray& bytes) {
    if (alreadyJoined(bytes)) return bytes;
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 16 + 2);
    const char* s = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype e = i;
        while (e < n && s[e] != '\r' && s[e] != '\n') ++e;
        out.append(s + i, e - i);
        out.append(kLineEnd);
        if (e < n && s[e] == '\r') ++e;
        if (e < n && s[e] == '\n') ++e;
        i = e;
    }
    return out;
}

QList<QByteArray> splitJoined(const QByteArray& joined) {
    QList<QByteArray> lines;
    qsizetype from = 0;
    while (from < joined.size()) {
        const qsizetype end = joined.indexOf(kLineEnd, from);
        lines.append(joined.mid(from, end - from));
        from = end + kLineEnd.size();
    }
    return lines;
}

qsizetype find(const char* s, qsizetype from, qsizetype to, char c) {
    if (from >= to) return -1;
    const void* hit = std::memchr(s + from, c, size_t(to - from));
    return hit ? static_cast<const char*>(hit) - s : -1;
}

}  // namespace

// One pass: the position, the mode and a pending error live here, so a
// handler that changes Content mid-pass cannot pull the text from under it.
class TLegHtmlParser::Pass {
public:
    explicit Pass(TLegHtmlParser& parser)
        : p_(parser), text_(parser.text_), s_(text_.constData()), n_(text_.size()) {}

    void run() {
        while (pos_ < n_ && pos_ < p_.end_) {
            p_.attributes_.clear();
            switch (mode_) {
                case Mode::Normal:
                    if (s_[pos_] == '<')
                        readTag();
                    else
                        readText();
                    break;
                case Mode::Script:
                    readScript();
                    break;
                case Mode::ScriptComment:  // reached only through readScript
                    readComment(pos_);
                    break;
            }
            if (error_ && !reportError()) break;
        }
    }

private:
    enum class Mode { Normal, Script, ScriptComment };

    // Returns false when the handler asked to abort.
    bool reportError() {
        const int code = error_;
        error_ = 0;
        if (!p_.OnError) return true;
        bool abort = false;
        p_.OnError(p_, code, errorPos_, abort);
        return !abort;
    }

    void fail(int code, qsizetype index) {
        error_ = code;
        errorPos_ = index + 1;
    }
    // The text ran out: the error is placed on its last character and the pass ends.
    void failAtEnd(int code) {
        fail(code, n_ - 1);
        pos_ = n_;
    }

    qsizetype skipWhite(qsizetype i) const {
        while (i < n_ && isWhite(s_[i])) ++i;
        return i;
    }
    bool startsAt(qsizetype i, QByteArrayView what) const {
        return n_ - i >= what.size() && std::memcmp(s_ + i, what.data(), size_t(what.size())) == 0;
    }
    QByteArrayView slice(qsizetype from, qsizetype to) const { return QByteArrayView(s_ + from, to - from); }

    // Past '>' and one line break that begins with CR.
    void moveAfter(qsizetype close) {
        pos_ = close + 1;
        if (pos_ < n_ && s_[pos_] == '\r') {
            ++pos_;
            if (pos_ < n_ && s_[pos_] == '\n') ++pos_;
        }
    }

    QByteArrayView decoded(QByteArrayView raw, QByteArray& scratch) const {
        if (!p_.Translate || !raw.contains('&')) return raw;
        scratch.resize(0);
        AppendDecodedEntities(raw, scratch);
        return scratch;
    }

    void fire(const THtmlTokenEvent& event, QByteArrayView token) {
        if (event) event(p_, token);
    }

    // The next '<' at or after `from`. A tag looks for a stray '<' up to its '>'
    // and the run after it looks from there on: one search serves both.
    qsizetype nextLess(qsizetype from) {
        if (from < lessFrom_ || (lessAt_ >= 0 && from > lessAt_)) {
            lessFrom_ = from;
            lessAt_ = find(s_, from, n_, '<');
        }
        return lessAt_;
    }

    void readText() {
        const qsizetype start = pos_;
        qsizetype lt = nextLess(start);
        if (lt < 0) lt = n_;
        const qsizetype gt = find(s_, start, lt, '>');
        pos_ = lt;
        if (gt >= 0) return fail(kHtmlErrorGreaterInText, gt);

        qsizetype end = lt;
        if (end - start >= 2 && s_[end - 2] == '\r' && s_[end - 1] == '\n')
            end -= 2;
        else if (end > start && (s_[end - 1] == '\n' || s_[end - 1] == '\r'))
            end -= 1;
        if (end == start) return;
        fire(p_.OnBlock, slice(start, end));
        if (!p_.OnText) return;
        qsizetype from = start, to = end;
        while (from < to && trimmable(s_[from])) ++from;
        while (to > from && trimmable(s_[to - 1])) --to;
        const QByteArrayView text = decoded(slice(from, to), p_.textScratch_);
        if (!text.isEmpty()) p_.OnText(p_, text);
    }

    void readTag() {
        const qsizetype open = pos_;
        if (startsAt(open + 1, "!--")) return readComment(open);
        qsizetype i = skipWhite(open + 1);
        if (i >= n_) return failAtEnd(kHtmlErrorEndOfText);

        const bool declaration = s_[i] == '!';
        qsizetype nameFrom = i, nameTo = i, close = -1;
        if (declaration) {
            nameFrom = nameTo = i + 1;
            close = find(s_, i + 1, n_, '>');
            if (close < 0) return failAtEnd(kHtmlErrorEndOfText);
        } else {
            while (i < n_ && !is(s_[i], kWhite | kGreater)) ++i;
            if (i >= n_) return failAtEnd(kHtmlErrorEndOfText);
            nameTo = i;
            if (nameTo > nameFrom && !readAttributes(i)) return failAtEnd(kHtmlErrorEndOfText);
            close = i < n_ && s_[i] == '>' ? i : find(s_, i, n_, '>');
            if (close < 0) return failAtEnd(kHtmlErrorEndOfText);
        }

        const qsizetype stray = nextLess(open + 1);
        if (stray >= 0 && stray < close) {
            fail(kHtmlErrorLessInTag, stray);
            pos_ = close;  // the '>' then starts a run of text
            return;
        }
        fire(p_.OnBlock, slice(open, close + 1));
        if (declaration) {
            if (p_.OnDTDTag) p_.OnDTDTag(p_, decoded(slice(nameFrom, close), p_.nameScratch_));
        } else {
            if (p_.OnTag) p_.OnTag(p_, decoded(slice(nameFrom, nameTo), p_.nameScratch_), p_.attributes_);
            if (isScriptName(slice(nameFrom, nameTo))) mode_ = Mode::Script;
        }
        moveAfter(close);
    }

    static bool isScriptName(QByteArrayView name) {
        return name.size() == 6 && name.compare(QByteArrayView("script"), Qt::CaseInsensitive) == 0;
    }

    // From just after the tag name to the '>' (or the character that ended the
    // list); false when the text ran out. Entries are built only for a listener.
    bool readAttributes(qsizetype& i) {
        const bool listed = bool(p_.OnTag);
        for (;;) {
            i = skipWhite(i);
            if (i >= n_) return false;
            const qsizetype nameFrom = i;
            while (i < n_ && !is(s_[i], kWhite | kGreater | kEquals)) ++i;
            if (i >= n_) return false;
            if (i == nameFrom) return true;
            const qsizetype nameTo = i;
            i = skipWhite(i);
            if (i >= n_) return false;
            if (s_[i] != '=') continue;  // no value: not listed
            i = skipWhite(i + 1);
            if (i >= n_) return false;
            qsizetype valueFrom, valueTo;
            if (s_[i] == '\'' || s_[i] == '"') {
                valueFrom = i + 1;
                valueTo = find(s_, valueFrom, n_, s_[i]);
                if (valueTo < 0) return false;
                i = valueTo + 1;
            } else {
                valueFrom = i;
                while (i < n_ && !is(s_[i], kWhite | kGreater)) ++i;
                if (i >= n_) return false;
                valueTo = i;
            }
            if (listed) addAttribute(slice(nameFrom, nameTo), slice(valueFrom, valueTo));
        }
    }

    void addAttribute(QByteArrayView name, QByteArrayView value) {
        QByteArray entry;
        entry.reserve(name.size() + 1 + value.size());
        if (p_.Translate) {
            AppendDecodedEntities(name, entry);
            entry.append('=');
            AppendDecodedEntities(value, entry);
        } else {
            entry.append(name).append('=').append(value);
        }
        p_.attributes_.append(std::move(entry));
    }

    // At "<!--". The comment ends at a run of '-' (at least two) followed by
    // blanks and '>'; a "--" followed by anything else is part of the body.
    void readComment(qsizetype open) {
        const bool inScript = mode_ == Mode::ScriptComment;
        const qsizetype bodyFrom = open + 4;
        qsizetype dashes = findDashes(bodyFrom);
        qsizetype close = -1;
        while (dashes >= 0) {
            qsizetype i = dashes;
            while (i < n_ && s_[i] == '-') ++i;
            i = skipWhite(i);
            if (i >= n_) return failAtEnd(kHtmlErrorEndOfText);
            if (s_[i] == '>') {
                close = i;
                break;
            }
            dashes = findDashes(i);
        }
        if (close < 0) return failAtEnd(kHtmlErrorNoCommentEnd);

        fire(p_.OnBlock, slice(open, close + 1));
        fire(inScript ? p_.OnScript : p_.OnComment, slice(bodyFrom, dashes));
        mode_ = Mode::Normal;
        moveAfter(close);
    }

    qsizetype findDashes(qsizetype from) const {
        for (qsizetype i = find(s_, from, n_, '-'); i >= 0; i = find(s_, i + 1, n_, '-'))
            if (i + 1 < n_ && s_[i + 1] == '-') return i;
        return -1;
    }

    void readScript() {
        const qsizetype start = pos_;
        const qsizetype i = skipWhite(start);
        if (i >= n_) return failAtEnd(kHtmlErrorNoScriptEnd);
        if (startsAt(i, "<!--")) {
            mode_ = Mode::ScriptComment;
            pos_ = i;
            return readComment(i);
        }
        const qsizetype close = findScriptEnd(start);
        if (close < 0) return failAtEnd(kHtmlErrorNoScriptEnd);
        fire(p_.OnBlock, slice(start, close));
        fire(p_.OnScript, slice(start, close));
        pos_ = close;
        mode_ = Mode::Normal;
    }

    qsizetype findScriptEnd(qsizetype from) const {
        static constexpr QByteArrayView kEnd("</SCRIPT>");
        for (qsizetype i = find(s_, from, n_, '<'); i >= 0; i = find(s_, i + 1, n_, '<')) {
            if (n_ - i < kEnd.size()) return -1;
            qsizetype k = 1;
            while (k < kEnd.size() && asciiUpper(s_[i + k]) == kEnd[k]) ++k;
            if (k == kEnd.size()) return i;
        }
        return -1;
    }

    TLegHtmlParser& p_;
    const QByteArray text_;  // shares the parser's text for the whole pass
    const char* s_;
    qsizetype n_;
    qsizetype pos_ = 0;
    Mode mode_ = Mode::Normal;
    int error_ = 0;
    qsizetype errorPos_ = 0;
    // nextLess: where the last search began and what it found (-1: no '<' to the end).
    qsizetype lessFrom_ = std::numeric_limits<qsizetype>::max(), lessAt_ = -1;
};

TLegHtmlParser::TLegHtmlParser() { attributes_.reserve(kAttributeRoom); }

const QList<QByteArray>& TLegHtmlParser::Content() const {
    if (!linesValid_) {
        lines_ = splitJoined(joined_);
        linesValid_ = true;
    }
    return lines_;
}

void TLegHtmlParser::SetContent(const QList<QByteArray>& lines) {
    lines_ = lines;
    linesValid_ = true;
    joined_.clear();
    joinedValid_ = false;
    text_.clear();
}

void TLegHtmlParser::LoadContent(const QByteArray& bytes) {
    joined_ = joinLines(bytes);
    joinedValid_ = true;
    lines_.clear();
    linesValid_ = false;
    text_.clear();
}

QByteArray TLegHtmlParser::joinedContent() const {
    if (joinedValid_) return joined_;
    QByteArray text;
    for (const QByteArray& line : lines_) text.append(line).append(kLineEnd);
    return text;
}

void TLegHtmlParser::Parse() {
    if (running_) return;  // a handler may not start a pass inside a pass
    if (text_.isEmpty() && !EndParser) text_ = joinedContent();
    end_ = text_.size();
    running_ = true;
    Pass(*this).run();
    running_ = false;
}

QByteArray TLegHtmlParser::DecodeEntities(QByteArrayView text) {
    QByteArray out;
    out.reserve(text.size());
    AppendDecodedEntities(text, out);
    return out;
}

}  // namespace zv
