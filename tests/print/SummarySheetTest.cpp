// The summary sheet's slots on the generated HTML, and the page frame of the
// HTML-writing controls.
#include "archive/HtmlFrame.h"
#include "archive/Values.h"
#include "course/SummarySheet.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace zv {
namespace {

// Bodies with slots 1..10 in order, so what fills each slot can be read back.
QString body(const char* name) {
    QString text = QStringLiteral("<%1>").arg(QLatin1String(name));
    // Brackets around each placeholder mark where its replacement begins and ends, so slotContents
    // can read the slots back in order.
    for (int k = 1; k <= 10; ++k) text += QStringLiteral("[<x%1>]").arg(k);
    return text + QStringLiteral("</%1>").arg(QLatin1String(name));
}

// The header and footer are single markers, so DocumentIsTwoFramedPages can check exactly where
// each one lands around the two bodies.
const SummaryTemplates kTemplates{"<h>", "<f>", body("first"), body("second")};

// What fills slots 1..10 of one body: a picture number, "nil", or "-" for an empty slot.
QStringList slotContents(const QString& sheet, const char* name) {
    const QString tag = QLatin1String(name);
    // Cuts from the opening tag of the named body to just before its closing tag, so the slots of
    // the other body are not counted.
    const int from = sheet.indexOf(u'<' + tag + u'>');
    const QString part = sheet.mid(from, sheet.indexOf(QStringLiteral("</") + tag, from) - from);
    QStringList result;
    static const QRegularExpression slot(QStringLiteral("\\[([^\\]]*)\\]"));
    for (auto it = slot.globalMatch(part); it.hasNext();) {
        const QString content = it.next().captured(1);
        // A picture path has its number placed after %23 and before .jpg, e.g. "a%2317.jpg" reads
        // back as "17".
        static const QRegularExpression picture(QStringLiteral("a%23(\\d+)\\.jpg"));
        const auto match = picture.match(content);
        // Slots holding neither a numbered picture nor nil.jpg read as "-".
        result << (match.hasMatch() ? match.captured(1) : content.contains("nil.jpg") ? "nil" : "-");
    }
    return result;
}

// Pictures alternate between the bodies: odd numbers go to the first and even to the second. Slots
// 1 to 8 of each body take nil.jpg when the pictures run out, but slots 9 and 10 are left without
// a picture, as counts 3 and 0 show. A count of 20 fills all ten slots of both. The count " 2 "
// shows that surrounding blanks are ignored.
TEST(SummarySheetTest, PicturesFillTheSlotsInTurn) {
    const struct {
        const char* count;
        QStringList first;
        QStringList second;
    } cases[] = {
        {"3",
         {"1", "3", "nil", "nil", "nil", "nil", "nil", "nil", "-", "-"},
         {"2", "nil", "nil", "nil", "nil", "nil", "nil", "nil", "-", "-"}},
        {"0",
         {"nil", "nil", "nil", "nil", "nil", "nil", "nil", "nil", "-", "-"},
         {"nil", "nil", "nil", "nil", "nil", "nil", "nil", "nil", "-", "-"}},
        {"20",
         {"1", "3", "5", "7", "9", "11", "13", "15", "17", "19"},
         {"2", "4", "6", "8", "10", "12", "14", "16", "18", "20"}},
        {" 2 ",
         {"1", "nil", "nil", "nil", "nil", "nil", "nil", "nil", "-", "-"},
         {"2", "nil", "nil", "nil", "nil", "nil", "nil", "nil", "-", "-"}},
    };
    for (const auto& c : cases) {
        const QString sheet = BuildSummarySheet(kTemplates, "info\\print\\a.jpg", c.count);
        EXPECT_EQ(slotContents(sheet, "first"), c.first) << c.count;
        EXPECT_EQ(slotContents(sheet, "second"), c.second) << c.count;
    }
}

TEST(SummarySheetTest, DocumentIsTwoFramedPages) {
    // With a count of 1, the first body holds picture 1 and the rest of the first 8 slots hold
    // nil.jpg, so both img forms appear.
    const QString sheet = BuildSummarySheet(kTemplates, "info\\print\\a.jpg", "1");
    // Each page is header, body, footer on lines of their own, the second page following the
    // first's footer directly.
    EXPECT_TRUE(sheet.startsWith("<h>\n<first>"));
    EXPECT_TRUE(sheet.contains("</first>\n<f>\n<h>\n<second>"));
    EXPECT_TRUE(sheet.endsWith("</second>\n<f>"));
    // The picture path keeps its backslashes; only the number is inserted.
    EXPECT_TRUE(sheet.contains(R"(<img height="206" width="305" src="info\print\a%231.jpg">)"));
    EXPECT_TRUE(sheet.contains(R"(<img height="206" width="305" src="nil.jpg">)"));
}

TEST(SummarySheetTest, CountThatIsNoNumberIsAConversionError) {
    // Empty text, a non-number, a decimal and a hex literal are each refused with ConversionError
    // rather than read as some count.
    for (const char* bad : {"", "три", "3.5", "0x10"})
        EXPECT_THROW(BuildSummarySheet(kTemplates, "a.jpg", bad), ConversionError) << bad;
}

TEST(HtmlFrameTest, HeadAndTailFrameTheLines) {
    QStringList lines{"one", "two"};
    // Three lines go in front of the existing ones, and the attribute text is placed inside the
    // body tag.
    AddHtmlHead(lines, "Link=FFFFFF");
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "<html>");
    EXPECT_EQ(lines[1], "<head></head>");
    EXPECT_EQ(lines[2], "<body Link=FFFFFF>");
    EXPECT_EQ(lines[3], "one");
    AddHtmlTail(lines);
    // The tail appends the closing body and html lines after everything already there.
    EXPECT_EQ(lines.mid(5), (QStringList{"</body>", "</html>"}));

    QStringList empty;
    AddHtmlHead(empty, {});
    // With no attributes the body tag still keeps its blank before the '>'.
    EXPECT_EQ(empty, (QStringList{"<html>", "<head></head>", "<body >"}));
}

}  // namespace
}  // namespace zv
