#include "search/Cp1251.h"

#include "platform/core/Codec.h"

#include <QString>
#include <array>

namespace zv::cp1251 {

const unsigned char* LowerTable() {
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString lower = codec::decode(QByteArrayView(&byte, 1)).toLower();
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
    if (code > 0xFFFF) return std::nullopt;
    const QChar ch{char16_t(code)};
    if (ch.isSurrogate()) return std::nullopt;
    const QByteArray byte = codec::encode(QStringView(&ch, 1));
    if (byte.size() != 1 || codec::decode(byte) != QStringView(&ch, 1)) return std::nullopt;
    return static_cast<unsigned char>(byte[0]);
}

}  // namespace zv::cp1251
