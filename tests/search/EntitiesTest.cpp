// Character references and the code page facts the search stands on.
#include "platform/core/Codec.h"
#include "search/Cp1251.h"
#include "search/HtmlEntities.h"
#include "search/HtmlParser.h"

#include <gtest/gtest.h>

using namespace zv;

namespace {
// Turns a UTF-8 literal into the bytes codec::encode produces, which the cases compare as
// Windows-1251 bytes.
QByteArray cp(const char* utf8) { return codec::encode(QString::fromUtf8(utf8)); }
}  // namespace

// Named references must match the table exactly, in lower case, and end with ';'. Numeric ones
// take decimal or hex with x or X. A code up to 255 becomes that byte. A code above 255 becomes
// its Windows-1251 byte, or stays as written if it has none. In "&&amp;" the first '&' stays and
// the second one starts the reference.
TEST(HtmlEntities, DecodeEntitiesReplacesTheReferencesItCanRead) {
    const struct {
        QByteArray text;
        QByteArray decoded;
    } cases[] = {
        {"x &lt; y", "x < y"},
        {"&#65;&#x42;&#X43;", "ABC"},
        {"&quot;&amp;&lt;&gt;", "\"&<>"},
        {"&nbsp;|&copy;|&yuml;", "\xA0|\xA9|\xFF"},
        {"&#9;&#160;&#255;", "\t\xA0\xFF"},
        // Above 255: the Windows-1251 byte of that character, when it has one.
        {"&#1047;&#x401;&#8364;&#8470;", cp("ЗЁ€№")},
        {"&#20013;&#256;&#x1F600;", "&#20013;&#256;&#x1F600;"},
        // What cannot be read stays as written.
        {"&#zz;&#;&#x;&#-5;&#+5;&# 5;&#5 ;&#x4G;", "&#zz;&#;&#x;&#-5;&#+5;&# 5;&#5 ;&#x4G;"},
        {"&#99999999999999999999;&#x110000;", "&#99999999999999999999;&#x110000;"},
        {"a &amp b; c", "a &amp b; c"},  // the name is "amp b"
        {"&AMP;&Lt;&apos;&nbsp", "&AMP;&Lt;&apos;&nbsp"},
        {"&unknown;&;", "&unknown;&;"},
        {"tail &amp", "tail &amp"},
        {"&&amp;", "&&"},
        {"&a&lt;b&", "&a<b&"},
        {"a;b&c", "a;b&c"},
        {"&Eacute;&eacute;", "\xC9\xE9"},  // by slot: the bytes of É and é
        {"", ""},
    };
    // The input doubles as the failure label.
    for (const auto& c : cases) EXPECT_EQ(TLegHtmlParser::DecodeEntities(c.text), c.decoded) << c.text.constData();
}

// Walks all 256 codes and checks that every named one maps back through EntityCode to the same
// code.
TEST(HtmlEntities, TheTableHoldsFourMarkupNamesAndTheLatin1Names) {
    int filled = 0;
    for (int code = 0; code < 256; ++code) {
        const QByteArrayView name = EntityName(code);
        if (name.isEmpty()) continue;
        ++filled;
        EXPECT_EQ(EntityCode(name), code) << name.data();
    }
    // The 96 Latin-1 names are codes 160 to 255. The 4 markup names are those checked next; the
    // apostrophe is not among them.
    EXPECT_EQ(filled, 4 + 96);
    EXPECT_EQ(EntityName(34), "quot");
    EXPECT_EQ(EntityName(38), "amp");
    EXPECT_EQ(EntityName(60), "lt");
    EXPECT_EQ(EntityName(62), "gt");
    EXPECT_EQ(EntityName(160), "nbsp");
    EXPECT_EQ(EntityName(215), "times");
    EXPECT_EQ(EntityName(255), "yuml");
    EXPECT_TRUE(EntityName(39).isEmpty());
    // Lookup by name is case-sensitive and knows only the table, so "apos" and "Nbsp" are not
    // found.
    EXPECT_FALSE(EntityCode("apos"));
    EXPECT_FALSE(EntityCode("Nbsp"));
}

TEST(Cp1251, LowerCaseFoldsLatinAndCyrillicLetters) {
    // Pairs each capital with its small letter at the same index: Latin, the main Cyrillic range,
    // and the Cyrillic letters outside it.
    const QByteArray upper = cp("ABCXYZАБВЭЮЯЁЂЃЉЊЌЋЏЎЈҐЄЇІЅ");
    const QByteArray lower = cp("abcxyzабвэюяёђѓљњќћџўјґєїіѕ");
    ASSERT_EQ(upper.size(), lower.size());
    for (qsizetype i = 0; i < upper.size(); ++i) {
        // Lowering a capital gives its pair, and lowering a small letter leaves it unchanged.
        EXPECT_EQ(cp1251::Lower(uchar(upper[i])), uchar(lower[i])) << i;
        EXPECT_EQ(cp1251::Lower(uchar(lower[i])), uchar(lower[i])) << i;
    }
    // Digits, ASCII punctuation on both sides of the letter ranges, no-break space and some
    // typographic signs have no case and stay as they are.
    for (const char c : cp(" 09@[`{\u00A0«»—№"))
        EXPECT_EQ(cp1251::Lower(uchar(c)), uchar(c));
    EXPECT_EQ(cp1251::FromUnicode(U'Ё'), 0xA8);
    EXPECT_EQ(cp1251::FromUnicode(U'a'), 'a');
    // A character with no Windows-1251 byte, the replacement character and a lone surrogate all
    // give no result.
    EXPECT_FALSE(cp1251::FromUnicode(U'中'));
    EXPECT_FALSE(cp1251::FromUnicode(0xFFFD));
    EXPECT_FALSE(cp1251::FromUnicode(0xD800));
}
