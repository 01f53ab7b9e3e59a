#include "search/HtmlEntities.h"

#include "search/Cp1251.h"

#include <array>
#include <cstring>
#include <string_view>
#include <vector>

namespace zv {
namespace {

// The HTML 4 names of ISO 8859-1 codes 160..255, in the standard's order.
constexpr std::array<std::string_view, 96> kLatin1Names = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
    "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
    "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
    "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
    "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
    "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
    "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

struct EntityTable {
    std::array<std::string_view, 256> names{};
    // The codes of the names, by the name's first byte: a handful to compare each.
    std::array<std::vector<unsigned char>, 256> byFirst;

    EntityTable() {
        names[34] = "quot";
        names[38] = "amp";
        names[60] = "lt";
        names[62] = "gt";
        for (size_t i = 0; i < kLatin1Names.size(); ++i) names[160 + i] = kLatin1Names[i];
        for (size_t code = 0; code < names.size(); ++code)
            if (!names[code].empty())
                byFirst[static_cast<unsigned char>(names[code][0])].push_back(static_cast<unsigned char>(code));
    }
};

const EntityTable& table() {
    static const EntityTable t;
    return t;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Digits only, at least one, within the Unicode range; anything else cannot be read.
std::optional<char32_t> readNumber(QByteArrayView digits, int base) {
    if (digits.isEmpty()) return std::nullopt;
    char32_t value = 0;
    for (char c : digits) {
        const int d = base == 16 ? hexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (d < 0) return std::nullopt;
        value = value * char32_t(base) + char32_t(d);
        if (value > 0x10FFFF) return std::nullopt;
    }
    return value;
}

// The byte a numeric reference stands for, or none when it stays as written.
std::optional<unsigned char> numericByte(QByteArrayView name) {
    std::optional<char32_t> code;
    if (name.size() >= 2 && (name[1] == 'x' || name[1] == 'X'))
        code = readNumber(name.sliced(2), 16);
    else
        code = readNumber(name.sliced(1), 10);
    if (!code) return std::nullopt;
    if (*code <= 0xFF) return static_cast<unsigned char>(*code);
    return cp1251::FromUnicode(*code);
}

qsizetype indexOf(QByteArrayView text, char c, qsizetype from) {
    if (from >= text.size()) return -1;
    const void* hit = std::memchr(text.data() + from, c, size_t(text.size() - from));
    return hit ? static_cast<const char*>(hit) - text.data() : -1;
}

}  // namespace

QByteArrayView EntityName(int code) {
    if (code < 0 || code > 255) return {};
    const std::string_view name = table().names[size_t(code)];
    return QByteArrayView(name.data(), qsizetype(name.size()));
}

std::optional<unsigned char> EntityCode(QByteArrayView name) {
    if (name.isEmpty()) return std::nullopt;
    const EntityTable& t = table();
    const std::string_view key(name.data(), size_t(name.size()));
    for (const unsigned char code : t.byFirst[static_cast<unsigned char>(name[0])])
        if (t.names[code] == key) return code;
    return std::nullopt;
}

void AppendDecodedEntities(QByteArrayView text, QByteArray& out) {
    // A reference never decodes to more bytes than it is written with.
    const qsizetype base = out.size();
    out.resize(base + text.size());
    char* o = out.data() + base;
    const auto copy = [&o, &text](qsizetype from, qsizetype to) {
        std::memcpy(o, text.data() + from, size_t(to - from));
        o += to - from;
    };
    const char* s = text.data();
    const qsizetype n = text.size();
    qsizetype from = 0;
    while (from < n) {
        const qsizetype amp = indexOf(text, '&', from);
        if (amp < 0) break;
        copy(from, amp);
        // Up to the next ';' or '&'. An '&' with no ';' after it is plain text, as
        // is an '&' with another one before the next ';': either way the text up to
        // that next '&' goes out as written, so one sweep serves both.
        qsizetype end = amp + 1;
        while (end < n && s[end] != ';' && s[end] != '&') ++end;
        if (end >= n || s[end] == '&') {
            copy(amp, end);
            from = end;
            continue;
        }
        const QByteArrayView name = text.sliced(amp + 1, end - amp - 1);
        const std::optional<unsigned char> byte = name.startsWith('#') ? numericByte(name) : EntityCode(name);
        if (byte)
            *o++ = char(*byte);
        else
            copy(amp, end + 1);
        from = end + 1;
    }
    copy(from, n);
    out.resize(o - out.data());
}

}  // namespace zv
