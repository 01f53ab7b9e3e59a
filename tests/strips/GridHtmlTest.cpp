// The HTML table model: its size rules, loading a table file, the table it
// writes for each width and stripe rule, and the html_grid control built from keys.
#include "engine/EngineFixture.h"
#include "archive/Values.h"
#include "platform/html/HtmlViewer.h"
#include "strips/GridHtml.h"
#include "strips/HtmlGrid.h"
#include "strips/StripRegistration.h"
#include "support/MessageLog.h"

#include <QTest>

namespace zv::test {
namespace {

QStringList cells(TGridHtml& model, int row) {
    const QStringList* r = model.Row(row);
    return r ? *r : QStringList{"<none>"};
}

TEST(GridHtml, RowsAndColumnsResizeKeepingWhatFits) {
    TGridHtml model;
    // The header "5#2" means five rows of two cells, filled row by row, so after cutting to three
    // rows, row 2 holds e,f.
    model.Load({"5#2", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
    model.SetRowCount(3);
    EXPECT_EQ(model.RowCount(), 3);
    EXPECT_EQ(cells(model, 2), QStringList({"e", "f"}));
    // Widening pads each row with " " cells and narrowing keeps the leading cells. A row added
    // later gets one " " per current column.
    model.SetColumnCount(4);
    EXPECT_EQ(cells(model, 0), QStringList({"a", "b", " ", " "}));
    model.SetColumnCount(1);
    EXPECT_EQ(cells(model, 1), QStringList({"c"}));
    model.SetRowCount(4);
    EXPECT_EQ(cells(model, 3), QStringList({" "})) << "a new row can be written like the others";
}

TEST(GridHtml, LoadingNeedsEveryCell) {
    TGridHtml model;
    // A "2#3" header with only two cells, and an empty list, both leave the earlier 2×2 table. A
    // header that is not a number throws ConversionError.
    model.Load({"2#2", "a", "b", "c", "d"});
    EXPECT_EQ(cells(model, 0), QStringList({"a", "b"}));
    EXPECT_EQ(cells(model, 1), QStringList({"c", "d"}));
    model.Load({"2#3", "x", "y"});
    model.Load({});
    EXPECT_EQ(model.RowCount(), 2) << "too few lines, or none, change nothing";
    EXPECT_EQ(cells(model, 1), QStringList({"c", "d"}));
    EXPECT_THROW(model.Load({"two#2", "a"}), ConversionError);
}

TEST(GridHtml, MissingRowIsReported) {
    test::MessageLog log;
    TGridHtml model;
    // Asking for row 5 of a 2×3 table returns null and logs one message giving the row and the
    // size as rows,columns.
    model.SetColumnCount(3);
    model.SetRowCount(2);
    EXPECT_EQ(model.Row(5), nullptr);
    EXPECT_EQ(log.messages(),
              QStringList{QString::fromUtf8("Ошибка при обращение к таблице.\\nСтрока: 5. Размер таблицы: 2,3")});
}

TEST(GridHtml, TableLinesFollowTheWidthAndStripeRules) {
    // Each case loads the same 2×3 table with one empty cell, applies its change, then compares
    // the lines Build returns.
    const auto modelWith = [](auto change) {
        TGridHtml m;
        m.Load({"2#3", "a", "", "c", "d", "e", "f"});
        change(m);
        return m.Build();
    };
    // The example of two rows and three columns of 100 pixels.
    EXPECT_EQ(modelWith([](TGridHtml& m) { m.columnWidth = 100; }),
              QStringList({"<table width=\"300\" height=\"100%\" border=\"0\" cellpadding=\"5\" cellspacing=\"1\">",
                           "<tr>", "<td Width=\"100\" bgcolor=\"#CCCCCC\">a</td>",
                           "<td Width=\"100\" bgcolor=\"#CCCCCC\">&nbsp;</td>",
                           "<td Width=\"100\" bgcolor=\"#CCCCCC\">c</td>", "</tr>", "<tr>",
                           "<td bgcolor=\"#FFFFFF\">d</td>", "<td bgcolor=\"#FFFFFF\">e</td>",
                           "<td bgcolor=\"#FFFFFF\">f</td>", "</tr>", "</table>"}));
    // Only cells of the first row carry Width. The table width is the sum, 50 + 80 + 80 = 210. A
    // height of -1 drops the height attribute.
    const struct {
        const char* what;
        std::function<void(TGridHtml&)> change;
        int line;
        const char* expected;
    } cases[] = {
        {"first column width", [](TGridHtml& m) { m.firstColumnWidth = 50; m.columnWidth = 80; }, 0,
         "<table width=\"210\" height=\"100%\" border=\"0\" cellpadding=\"5\" cellspacing=\"1\">"},
        {"its cell", [](TGridHtml& m) { m.firstColumnWidth = 50; m.columnWidth = 80; }, 2,
         "<td Width=\"50\" bgcolor=\"#CCCCCC\">a</td>"},
        {"no widths, sizes given", [](TGridHtml& m) { m.width = 400; m.height = -1; m.cellSpacing = 3; }, 0,
         "<table width=\"400\" border=\"0\" cellpadding=\"5\" cellspacing=\"3\">"},
        {"stripes by columns", [](TGridHtml& m) { m.stripes = TGridHtml::ByColumns; }, 3,
         "<td bgcolor=\"#FFFFFF\">&nbsp;</td>"},
        {"no stripes", [](TGridHtml& m) { m.stripes = 7; }, 2, "<td bgcolor=\"\">a</td>"},
        {"own colours", [](TGridHtml& m) { m.oddColor = "red"; }, 2, "<td bgcolor=\"red\">a</td>"},
    };
    // By default stripes go by rows: row 0 is #CCCCCC and row 1 is #FFFFFF. With ByColumns, column
    // 1 of row 0 takes #FFFFFF. An unknown stripe rule writes an empty bgcolor, and an empty cell
    // becomes &nbsp;.
    for (const auto& c : cases)
        EXPECT_EQ(modelWith(c.change).value(c.line), QString::fromUtf8(c.expected)) << c.what;
    // A model that was never loaded builds no lines at all.
    TGridHtml empty;
    EXPECT_TRUE(empty.Build().isEmpty());
}

class HtmlGridTest : public DescribedWindow {
protected:
    static void SetUpTestSuite() {
        DescribedWindow::SetUpTestSuite();
        RegisterStripTypes();
    }
};

TEST_F(HtmlGridTest, KeysShapeTheTableShownOnceAfterTheLastKey) {
    // The file holds 2×2 cells. line=3 after load makes three rows, and width_row=120 gives a
    // table width of 2 × 120 = 240.
    const QString table = write("table.txt", "2#2\r\nПланета\r\nМасса\r\nЗемля\r\n1\r\n");
    TSkStract& engine = build("[main]\ntype=form\n[grid]\ntype=html_grid\nwidth=300\nheight=200\nload=" + table +
                              "\nwidth_row=120\ncolor_noteven=#E0E0FF\nline=3\n");
    auto* grid = engine.Find<ObjectKind::HtmlGrid>("grid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Model().RowCount(), 3);
    EXPECT_EQ(grid->Model().ColumnCount(), 2);
    // The markup is read back from the viewer's document, so the checks cover what was shown, not
    // only the model.
    const QString shown = grid->Viewer()->runAndWait("document.body.innerHTML").toString();
    EXPECT_EQ(shown.count("<tr>"), 3) << qPrintable(shown);
    EXPECT_TRUE(shown.contains(QString::fromUtf8("Планета")));
    EXPECT_TRUE(shown.contains("width=\"240\"")) << "the widths given after load still count";
    EXPECT_TRUE(messages().isEmpty());
}

}  // namespace
}  // namespace zv::test
