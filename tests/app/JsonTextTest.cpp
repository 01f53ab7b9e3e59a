// JSON text written by hand must read exactly as QJsonDocument writes it: the
// dump's readers (tests, tools, scripts) see no difference.
#include "app/JsonText.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace zv::json {
namespace {

// QJsonDocument writes only arrays or objects, so the string goes into a one-element array;
// compact output is ["…"], and mid(1, size - 2) drops the first and last byte. For "a" that is
// ["a"], 5 bytes, and mid(1, 3) leaves "a" with its quotes.
QByteArray qtString(const QString& text) {
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);  // without the brackets
}

TEST(JsonText, StringsReadAsQtWritesThem) {
    // Cases cover the empty string, Cyrillic, quotes, backslashes, control characters with short
    // escapes and without them, the edges where UTF-8 grows from one to four bytes, surrogate
    // pairs, lone and reversed surrogates, and a string ending on a high surrogate.
    const QString cases[] = {
        QString(),
        QStringLiteral("plain ascii 123"),
        QStringLiteral("Глава 1. Введение"),
        QStringLiteral("say \"hi\""),
        QStringLiteral("C:\\курс\\info\\01.htm"),
        QStringLiteral("tab\tnewline\nreturn\rback\bfeed\f"),
        QString::fromUtf16(u"\u0001\u001f\u007f end"),
        QString::fromUtf16(u"\u00e9\u07ff\u0800\u2028\uffff"),
        QString::fromUtf16(u"emoji \U0001F642 and math \U0001D400"),
        QString::fromUtf16(u"lone \xd800 high, lone \xdc00 low, reversed \xdc00\xd800"),
        QString::fromUtf16(u"ends on a high \xd83d"),
        QStringLiteral("/slash/ and {braces} [brackets]"),
    };
    for (const QString& text : cases) {
        QByteArray ours;
        appendString(ours, text);
        // Each case must match Qt's bytes exactly; on a mismatch the case itself is printed.
        EXPECT_EQ(ours, qtString(text)) << text.toStdString();
    }
}

// appendString adds to the bytes already there rather than replacing them, and writes the Cyrillic
// letter as its two raw UTF-8 bytes, not as an escape.
TEST(JsonText, AppendsToWhatIsThere) {
    QByteArray out("[");
    appendString(out, u"а");
    out.append(',');
    appendString(out, u"b");
    EXPECT_EQ(out, QByteArray("[\"\xd0\xb0\",\"b\""));
}

// Numbers: Qt writes a whole number a double holds exactly as an integer, other
// doubles in their shortest form, and what is not finite as null.
TEST(JsonText, ValuesReadAsQtWritesThem) {
    // Cases cover signed zero, the edge of exact integers in a double (9007199254740992 is 2^53,
    // and the next double is 2 above it), qint64 extremes, non-finite values, every value kind,
    // and nested containers whose object keys are given out of order.
    const QJsonValue cases[] = {
        0.0, -0.0, 3.0, -2.5, 0.1, 1.5, 1e-7, 123456.789, 1e15, 1e16, 9007199254740992.0, 9007199254740994.0, 1e20,
        9.3e18, -1e300, std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        QJsonValue(qint64(10000000000000000)), QJsonValue(std::numeric_limits<qint64>::min()),
        QJsonValue(std::numeric_limits<qint64>::max()), 0, -1, true, false, QJsonValue::Null, QJsonValue::Undefined,
        QStringLiteral("Глава \"1\"\n"), QJsonArray{}, QJsonObject{},
        QJsonArray{1, 2.5, "а", QJsonArray{true, QJsonValue::Null}, QJsonObject{{"b", 1}, {"a", QJsonArray{}}}},
        QJsonObject{{"zeta", 1}, {"Alpha", 2}, {"a_b", 3}, {"aB", 4}, {"ab", QJsonObject{{"y", "\u00e9"}, {"x", 0.5}}}}};
    for (const QJsonValue& value : cases) {
        QByteArray ours;
        appendValue(ours, value);
        // A value that is not a container can only be written inside an array, so ours is wrapped
        // in brackets the same way; comparing std::string makes a failure print readable text.
        const QByteArray qt = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        EXPECT_EQ(("[" + ours + "]").toStdString(), qt.toStdString());
    }
}

// Fields given in any order come out as a QJsonObject with the same fields
// writes them, byte for byte; a key given twice keeps its later value.
TEST(JsonText, ObjectTextWritesFieldsAsQJsonObjectDoes) {
    const QString strange = QString::fromUtf16(u"\"кавычки\" \\ C:\\путь \t\u0001 \U0001F642 \xd800");
    // Fields go in unsorted and of mixed C++ types, so the test checks both key order and the
    // writing of each kind.
    ObjectText text;
    text.add("top", 7);
    text.add("name", strange);
    text.add("total_frames", qint64(1) << 40);
    text.add("columns", 3u);
    text.add("columnWidths", QJsonArray{90, 70});
    text.add("visible", true);
    text.add("Zed", 2.5);
    text.add("enabled", false);
    text.add("forms", nullptr);
    text.add("type", "check");
    text.add("nodes", QStringView(u"first"));
    // "nodes" was first a string; the raw JSON text given later replaces it, and the expected
    // object holds it as a parsed array.
    text.addText("nodes", "[{\"caption\":\"a\"}]");
    // Given a second time, "top" ends up -1, not 7.
    text.add("top", -1);
    text.add("history", QJsonArray{"a", "б"});
    // A whole 0.0 is written as the integer 0, as Qt writes it.
    text.add("historyPosition", 0.0);
    QByteArray ours("[");
    text.writeTo(ours);
    ours.append(',');
    text.writeTo(ours);  // the first object's fields are gone: an empty one
    ours.append(']');

    const QJsonObject expected{{"top", -1},
                               {"name", strange},
                               {"total_frames", qint64(1) << 40},
                               {"columns", 3},
                               {"columnWidths", QJsonArray{90, 70}},
                               {"visible", true},
                               {"Zed", 2.5},
                               {"enabled", false},
                               {"forms", QJsonValue::Null},
                               {"type", "check"},
                               {"nodes", QJsonArray{QJsonObject{{"caption", "a"}}}},
                               {"history", QJsonArray{"a", "б"}},
                               {"historyPosition", 0}};
    // Both objects are compared in one compact array, so the emptied second write is checked too.
    EXPECT_EQ(ours.toStdString(), QJsonDocument(QJsonArray{expected, QJsonObject{}}).toJson(QJsonDocument::Compact).toStdString());
}

TEST(JsonText, SplicedTextsTakeTheirPlaceholdersPlaces) {
    SplicedTexts spliced;
    // placeholder returns a string value; after splice, that quoted string in the text is replaced
    // by the raw JSON given here.
    const QJsonValue first = spliced.placeholder("[1,2]");
    const QJsonValue second = spliced.placeholder("{\"a\":\"\xd0\xb0\"}");
    // A course string shaped like a placeholder, without this dump's key.
    const QString lookalike = first.toString().replace(QRegularExpression("-[0-9a-f]{32}-"), "-" + QString(32, '0') + "-");
    // If the pattern had not matched, lookalike would equal the real placeholder and the test
    // would prove nothing.
    ASSERT_NE(lookalike, first.toString());
    const QJsonObject document{{"x", second}, {"list", QJsonArray{first, lookalike, "zv-spliced-"}}};
    // Indented output checks that splicing finds placeholders wherever the layout puts them.
    const QByteArray text = spliced.splice(QJsonDocument(document).toJson(QJsonDocument::Indented));

    QJsonParseError error;
    const QJsonObject read = QJsonDocument::fromJson(text, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
    // The raw text held UTF-8 bytes, which read back as the Cyrillic letter.
    EXPECT_EQ(read["x"], QJsonObject({{"a", QStringLiteral("а")}}));
    // The lookalike and the bare prefix stay plain strings.
    EXPECT_EQ(read["list"], QJsonArray({QJsonArray{1, 2}, lookalike, "zv-spliced-"}));
}

TEST(JsonText, DocumentWithoutPlaceholdersStaysAsItIs) {
    const QByteArray document = QJsonDocument(QJsonObject{{"a", "zv-spliced-"}}).toJson();
    // With no placeholders made, splice returns the bytes unchanged.
    EXPECT_EQ(SplicedTexts().splice(document), document);
    SplicedTexts unused;
    // A placeholder made but absent from the document leaves the text unchanged too.
    unused.placeholder("[]");
    EXPECT_EQ(unused.splice(document), document);
}

}  // namespace
}  // namespace zv::json
