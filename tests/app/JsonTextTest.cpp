// JSON text written by hand must read exactly as QJsonDocument writes it: the
// dump's readers (tests, tools, scripts) see no difference.
#include "app/JsonText.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace zv::json {
namespace {

QByteArray qtString(const QString& text) {
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);  // without the brackets
}

TEST(JsonText, StringsReadAsQtWritesThem) {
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
        EXPECT_EQ(ours, qtString(text)) << text.toStdString();
    }
}

TEST(JsonText, AppendsToWhatIsThere) {
    QByteArray out("[");
    appendString(out, u"а");
    out.append(',');
    appendString(out, u"b");
    EXPECT_EQ(out, QByteArray("[\"\xd0\xb0\",\"b\""));
}

TEST(JsonText, SplicedTextsTakeTheirPlaceholdersPlaces) {
    SplicedTexts spliced;
    const QJsonValue first = spliced.placeholder("[1,2]");
    const QJsonValue second = spliced.placeholder("{\"a\":\"\xd0\xb0\"}");
    // A course string shaped like a placeholder, without this dump's key.
    const QString lookalike = first.toString().replace(QRegularExpression("-[0-9a-f]{32}-"), "-" + QString(32, '0') + "-");
    ASSERT_NE(lookalike, first.toString());
    const QJsonObject document{{"x", second}, {"list", QJsonArray{first, lookalike, "zv-spliced-"}}};
    const QByteArray text = spliced.splice(QJsonDocument(document).toJson(QJsonDocument::Indented));

    QJsonParseError error;
    const QJsonObject read = QJsonDocument::fromJson(text, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
    EXPECT_EQ(read["x"], QJsonObject({{"a", QStringLiteral("а")}}));
    EXPECT_EQ(read["list"], QJsonArray({QJsonArray{1, 2}, lookalike, "zv-spliced-"}));
}

TEST(JsonText, DocumentWithoutPlaceholdersStaysAsItIs) {
    const QByteArray document = QJsonDocument(QJsonObject{{"a", "zv-spliced-"}}).toJson();
    EXPECT_EQ(SplicedTexts().splice(document), document);
    SplicedTexts unused;
    unused.placeholder("[]");
    EXPECT_EQ(unused.splice(document), document);
}

}  // namespace
}  // namespace zv::json
