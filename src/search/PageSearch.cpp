#include "search/PageSearch.h"

#include "platform/core/Codec.h"
#include "search/Cp1251.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zv {
namespace {

// How often a letter turns up in running Russian or English text, per mille;
// a blank more than any; digits, signs and other letters count as 10.
int typicalFrequency(char16_t c) {
    static const struct {
        char16_t letter;
        short perMille;
    } kLetters[] = {
        {u'о', 110}, {u'е', 85}, {u'а', 80}, {u'и', 74}, {u'н', 67}, {u'т', 63}, {u'с', 55}, {u'р', 47},
        {u'в', 45},  {u'л', 44}, {u'к', 35}, {u'м', 32}, {u'д', 30}, {u'п', 28}, {u'у', 26}, {u'я', 20},
        {u'ы', 19},  {u'ь', 17}, {u'г', 17}, {u'з', 16}, {u'б', 16}, {u'ч', 14}, {u'й', 12}, {u'х', 10},
        {u'ж', 9},   {u'ш', 7},  {u'ю', 6},  {u'ц', 5},  {u'щ', 4},  {u'э', 3},  {u'ф', 3},  {u'ъ', 1},
        {u'ё', 1},   {u'e', 40}, {u't', 30}, {u'a', 27}, {u'o', 25}, {u'i', 23}, {u'n', 22}, {u's', 21},
        {u'h', 20},  {u'r', 20}, {u'd', 14}, {u'l', 13}, {u'c', 9},  {u'u', 9},  {u'm', 8},  {u'w', 8},
        {u'f', 7},   {u'g', 7},  {u'y', 7},  {u'p', 6},  {u'b', 5},  {u'v', 3},  {u'k', 3},  {u'j', 1},
        {u'x', 1},   {u'q', 1},  {u'z', 1},  {u' ', 150},
    };
    for (const auto& entry : kLetters)
        if (entry.letter == c) return entry.perMille;
    return 10;
}

bool holdsAnyOf(QByteArrayView run, QByteArrayView bytes) {
    for (const char b : bytes)
        if (std::memchr(run.data(), b, size_t(run.size()))) return true;
    return false;
}

}  // namespace

TextQuery::TextQuery(const QString& typed) : text_(typed.trimmed().toLower()) {
    needle_ = codec::encode(text_);
    searchable_ = !text_.isEmpty() && codec::decode(needle_) == text_;
    if (!searchable_) return;
    searcher_.emplace(needle_.constBegin(), needle_.constEnd());
    qsizetype rarest = 0;
    for (qsizetype i = 1; i < text_.size(); ++i)
        if (typicalFrequency(text_[i].unicode()) < typicalFrequency(text_[rarest].unicode())) rarest = i;
    const unsigned char key = static_cast<unsigned char>(needle_[rarest]);
    for (int b = 0; b < 256; ++b)
        if (cp1251::Lower(static_cast<unsigned char>(b)) == key) keyBytes_.append(char(b));
}

namespace {

// Collapsing and lower-casing in one sweep (no byte lower-cases to a blank or a
// line break): line breaks dropped, a blank after a kept blank dropped.
// `kept` is the last byte written. Returns the end of what was written.
char* foldBytes(const unsigned char* in, size_t n, char* out, char& kept) {
    const unsigned char* lower = cp1251::LowerTable();
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = in[i];
        if (c == '\r' || c == '\n' || (c == ' ' && kept == ' ')) continue;
        kept = char(lower[c]);
        *out++ = kept;
    }
    return out;
}

// The same, 16 bytes at a time where a block holds nothing to drop and no byte
// of the code page's upper half but its capital letters А-Я, whose lower case
// is 32 further on, as for A-Z.
char* fold(QByteArrayView run, char* out) {
    const auto* in = reinterpret_cast<const unsigned char*>(run.data());
    const size_t n = size_t(run.size());
    char kept = 0;
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), blank = _mm_set1_epi8(' ');
    const __m128i caseBit = _mm_set1_epi8(0x20);
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const unsigned breaks = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        const unsigned blanks = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, blank)));
        const unsigned doubled = blanks & ((blanks << 1) | (kept == ' ' ? 1u : 0u));
        // Signed compares after a shift place each range at the bottom of the byte's scale.
        const __m128i latin = _mm_cmplt_epi8(_mm_add_epi8(v, _mm_set1_epi8(char(0x80 - 'A'))), _mm_set1_epi8(char(0x80 + 26)));
        const __m128i cyrillic = _mm_cmplt_epi8(_mm_sub_epi8(v, _mm_set1_epi8(0x40)), _mm_set1_epi8(char(0x80 + 32)));
        const __m128i otherUpper = _mm_cmplt_epi8(v, _mm_set1_epi8(char(0xC0)));  // 0x80-0xBF
        if ((breaks | doubled) != 0 || _mm_movemask_epi8(otherUpper) != 0) {
            out = foldBytes(in + i, 16, out, kept);
            continue;
        }
        const __m128i folded = _mm_or_si128(v, _mm_and_si128(_mm_or_si128(latin, cyrillic), caseBit));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), folded);
        out += 16;
        kept = char(cp1251::Lower(in[i + 15]));
    }
#endif
    return foldBytes(in + i, n - i, out, kept);
}

}  // namespace

QByteArray FoldRun(QByteArrayView run) {
    QByteArray folded(run.size(), Qt::Uninitialized);
    folded.resize(fold(run, folded.data()) - folded.constData());
    return folded;
}

bool TextQuery::FoundIn(QByteArrayView run) {
    if (!searchable_ || run.size() < needle_.size() || !holdsAnyOf(run, keyBytes_)) return false;
    folded_.resize(run.size());
    const char* begin = folded_.data();
    const char* end = fold(run, folded_.data());
    return std::search(begin, end, *searcher_) != end;
}

PageSearch::PageSearch(const QString& typedQuery) : query_(typedQuery) {
    parser_.OnText = [this](TLegHtmlParser& parser, QByteArrayView text) {
        if (!query_.FoundIn(text)) return;
        found_ = true;
        parser.StopParse();
    };
}

bool PageSearch::PageContains(const QByteArray& pageBytes) {
    found_ = false;
    parser_.LoadContent(pageBytes);
    parser_.Parse();
    return found_;
}

}  // namespace zv
