/*
 * Builds two Windows-1251 lookups from the program's codec, each once, as a function-local static
 * filled on first call and shared afterwards: a byte-to-lower-case-byte table for case folding,
 * and a sorted list mapping Unicode characters back to upper-half bytes.
 */
#include "search/Cp1251.h"

#include "platform/core/Codec.h"

#include <QString>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace zv::cp1251 {

const unsigned char* LowerTable() {
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString lower = codec::decode(QByteArrayView(&byte, 1)).toLower();
            // Each byte goes out to text, is lower-cased there, and comes back through the
            // encoder, so the fold follows the codec and Qt's case rules instead of a hand-written
            // table.
            const QByteArray back = codec::encode(lower);
            // A letter whose lower case the code page lacks keeps its byte.
            const bool kept = back.size() == 1 && codec::decode(back) == lower;
            t[size_t(b)] = kept ? static_cast<unsigned char>(back[0]) : static_cast<unsigned char>(b);
        }
        return t;
    }();
    return table.data();
}

std::optional<unsigned char> FromUnicode(char32_t code) {
    // ASCII maps to itself without a lookup.
    if (code < 0x80) return static_cast<unsigned char>(code);
    // The upper half of the code page by character, sorted, taken from the codec once.
    using Entry = std::pair<char32_t, unsigned char>;
    static const std::vector<Entry> upper = [] {
        std::vector<Entry> entries;
        for (int b = 0x80; b < 0x100; ++b) {
            const char byte = char(b);
            const QString ch = codec::decode(QByteArrayView(&byte, 1));
            // A byte enters the list only if it decodes to one UTF-16 unit that encodes back to
            // that same byte, so a byte the codec cannot carry in both directions gets no entry.
            if (ch.size() == 1 && codec::encode(ch) == QByteArrayView(&byte, 1))
                entries.emplace_back(ch[0].unicode(), static_cast<unsigned char>(b));
        }
        std::sort(entries.begin(), entries.end());
        return entries;
    }();
    // Entry{code, 0} sorts at or before any entry for the same character, so lower_bound lands on
    // it when the character is present.
    const auto it = std::lower_bound(upper.begin(), upper.end(), Entry{code, 0});
    if (it == upper.end() || it->first != code) return std::nullopt;
    return it->second;
}

}  // namespace zv::cp1251
