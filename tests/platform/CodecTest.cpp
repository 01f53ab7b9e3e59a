/*
 * Checks the single-byte text codec. Cyrillic text encodes at one byte per character and decodes
 * back. Every byte except 0x98 survives a decode then encode. Characters with no byte become '?',
 * 0x98 decodes to the replacement character, and lower() folds Cyrillic capitals as well as Latin
 * ones.
 */
#include "platform/core/Codec.h"

#include <gtest/gtest.h>

using namespace zv;

TEST(Codec, CyrillicRoundTrip) {
    const QString text = QStringLiteral("Теория: Ёжик, №5 — «ёлка»");
    const QByteArray bytes = codec::encode(text);
    // One byte per character, so the byte count equals the character count.
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xD2);  // Т
    EXPECT_EQ(codec::decode(bytes), text);
}

TEST(Codec, EveryByteDecodesAndMapsBack) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        if (b != 0x98) all.append(char(b));
    EXPECT_EQ(codec::encode(codec::decode(all)), all);
}

TEST(Codec, UnmappableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(codec::encode(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
    EXPECT_EQ(codec::decode(QByteArray("\x98", 1)), QString(QChar(0xFFFD)));
}

TEST(Codec, LowerFoldsCyrillic) { EXPECT_EQ(codec::lower(u"ТЕМА_1.HTM"), QStringLiteral("тема_1.htm")); }
