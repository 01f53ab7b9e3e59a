/*
 * Checks that XmlDocument::load turns raw bytes into a tree whose root text and attributes come
 * out the same whichever way the bytes were encoded, and that queries on missing nodes and broken
 * input behave predictably. Four encodings of one text are loaded in turn. Without a declaration,
 * the bytes from codec::encode must still decode correctly. A UTF-8 byte-order mark alone also
 * selects UTF-8.
 */
#include "platform/core/Codec.h"
#include "platform/core/Xml.h"

#include <gtest/gtest.h>

using namespace zv;

TEST(Xml, DecodesByTheDeclaredEncoding) {
    const QString text = QStringLiteral("<a t=\"ёж\">Привет <b>мир</b>!</a>");
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"no declaration", codec::encode(text)},
        {"windows-1251", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n" + codec::encode(text)},
        {"utf-8", "<?xml version='1.0' encoding='UTF-8'?>" + text.toUtf8()},
        {"utf-8 mark", "\xEF\xBB\xBF" + text.toUtf8()},
    };
    for (const Case& c : cases) {
        XmlDocument doc;
        doc.load(c.bytes);
        // The root's text joins its own text with the text of the nested b element, so "Привет "
        // and "мир" and "!" become one string.
        EXPECT_EQ(doc.root().text(), QStringLiteral("Привет мир!")) << c.what;
        EXPECT_EQ(doc.root().attribute("t"), QStringLiteral("ёж")) << c.what;
    }
}

TEST(Xml, ChildrenAndMissingNodes) {
    XmlDocument doc;
    // Elements only: the comment, the bare "text" node and the self-closed b sit among the
    // children, but only the three elements are counted.
    doc.load("<r><a>1</a><!-- c --><b/>text<a>2</a></r>");
    const auto children = doc.root().children();
    ASSERT_EQ(children.size(), 3u);
    // Index 2 is the second a, after a and b, so children keep document order.
    EXPECT_EQ(children[2].text(), "2");
    // child returns the first element with that name, so this is the a holding "1", not the one
    // holding "2".
    EXPECT_EQ(doc.root().child("a").text(), "1");
    EXPECT_TRUE(doc.root().child("A").isNull()) << "names are case-sensitive";
    // A lookup on a null node gives another null node with empty text, so lookups can be chained
    // without checking each step.
    EXPECT_EQ(doc.root().child("zz").child("y").text(), "");
    EXPECT_FALSE(doc.root().hasAttribute("x"));
}

TEST(Xml, BrokenDocumentRaisesInRussian) {
    XmlDocument doc;
    try {
        // The tags are mismatched on the second input line, so the error text must name "строка
        // 2".
        doc.load("<r>\n<a></b></r>");
        FAIL() << "no error";
    } catch (const XmlError& e) {
        EXPECT_TRUE(e.text.contains(QStringLiteral("строка 2"))) << qPrintable(e.text);
    }
    // Empty input is an error too, not an empty document.
    EXPECT_THROW(doc.load(""), XmlError);
}
