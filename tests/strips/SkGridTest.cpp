// The themed grid: filled from a table file, its widths, and the colours it
// paints its fixed and striped cells with.
#include "engine/EngineFixture.h"
#include "strips/GridPrint.h"
#include "strips/SkGrid.h"
#include "strips/StripRegistration.h"

#include <QApplication>
#include <QImage>

namespace zv::test {
namespace {

class SkGridTest : public DescribedWindow {
protected:
    static void SetUpTestSuite() {
        DescribedWindow::SetUpTestSuite();
        RegisterStripTypes();
    }
    // Every grid is built from the same 3×3 table, a header row then Earth and Mars, followed by
    // the given keys after load.
    TSkGrid& grid(const QString& keys) {
        const QString table = write("table.txt", "3#3\r\nПланета\r\nМасса\r\nСпутники\r\nЗемля\r\n1\r\n1\r\nМарс\r\n0,1\r\n2\r\n");
        TSkStract& engine = build("[main]\ntype=form\n[grid]\ntype=grid\nwidth=400\nheight=200\nload=" + table +
                                  "\n" + keys + "\n");
        return *engine.Find<ObjectKind::Grid>("grid");
    }
};

TEST_F(SkGridTest, TableFileFillsTheCellsAndWidthsApply) {
    // width_fix sets fixed column 0 to 120, width_cell sets the other columns to 90, and
    // print_column becomes columnsPerPage.
    TSkGrid& g = grid("width_cell=90\nwidth_fix=120\nprint_column=2");
    EXPECT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.columnCount(), 3);
    EXPECT_EQ(g.Cell(2, 0), QString::fromUtf8("Марс"));
    EXPECT_EQ(g.columnWidth(0), 120);
    EXPECT_EQ(g.columnWidth(2), 90);
    EXPECT_EQ(g.columnsPerPage, 2);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(SkGridTest, StripesFollowRowsOrColumnsAndFixedCellsTheirOwnColour) {
    // With draw_line=1, stripes follow rows: row 1 is odd, row 2 even. With draw_line=0 they
    // follow columns. Row 0 and column 0 take the fixed colour.
    const QColor fixed(200, 200, 200), even(255, 255, 255), odd(250, 230, 220);
    const struct {
        const char* keys;
        int row, column;
        QColor expected;
    } cases[] = {
        {"draw_line=1", 0, 2, fixed}, {"draw_line=1", 2, 0, fixed}, {"draw_line=1", 1, 1, odd},
        {"draw_line=1", 2, 1, even},  {"draw_line=0", 1, 2, even},  {"draw_line=0", 2, 1, odd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " " + std::to_string(c.row) + "," + std::to_string(c.column));
        // The previous case's engine is dropped, so each case builds its grid afresh.
        engines_.clear();
        TSkGrid& g = grid(QStringLiteral("color_fix=#C8C8C8\ncolor_even=#FFFFFF\ncolor_noteven=#FAE6DC\n") + c.keys);
        ASSERT_TRUE(g.DrawsItself());
        EXPECT_EQ(g.CellColor(c.row, c.column), c.expected);
        form->show();
        QApplication::processEvents();
        // Sampling two pixels in from the cell's bottom-right corner checks the painting itself,
        // not only CellColor's answer.
        const QRect cell = g.visualRect(g.model()->index(c.row, c.column));
        const QImage shot = g.viewport()->grab().toImage();
        EXPECT_EQ(shot.pixelColor(cell.right() - 2, cell.bottom() - 2).rgb(), c.expected.rgb());
    }
}

}  // namespace
}  // namespace zv::test

namespace zv::test {
namespace {

// Bands are inclusive column ranges starting at 1, since column 0 is repeated in each table. Each
// band starts at the previous band's last column. A page size of 0 gives one band, and a last
// column of 0 gives none.
TEST(GridPrint, ColumnsGoInBandsThatRepeatTheirLastColumn) {
    using Bands = std::vector<std::pair<int, int>>;
    const struct {
        int lastColumn, perPage;
        Bands bands;
    } cases[] = {
        {9, 4, {{1, 4}, {4, 7}, {7, 9}}},  // 10 columns, 4 a page: 0,1-4 / 0,4-7 / 0,7-9
        {6, 3, {{1, 3}, {3, 5}, {5, 6}}},  // 7 columns, 3 a page
        {9, 0, {{1, 9}}},                  // 0: every column in one table
        {3, 1, {{1, 2}, {2, 3}}},          // one a page still moves on
        {0, 4, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(GridPrintBands(c.lastColumn, c.perPage), c.bands) << c.lastColumn << "/" << c.perPage;
}

TEST_F(SkGridTest, PrintedPageHasTheFirstColumnInEveryTableAndItsColours) {
    TSkGrid& g = grid("print_column=2\ncolor_fix=#FF0000\ncolor_even=#FFFFFF\ncolor_noteven=#00FF00\ndraw_line=1");
    const QStringList lines = GridPrintLines(g);
    EXPECT_EQ(lines.mid(0, 3), QStringList({"<html>", "<head></head>", "<body >"}));
    EXPECT_EQ(lines.count("<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\">"), 1) << "columns 0 and 1-2";
    EXPECT_EQ(lines[5], "     <td bgcolor=\"#FF0000\">");
    EXPECT_EQ(lines[6], QString::fromUtf8("Планета"));
    EXPECT_TRUE(lines.contains("     <td bgcolor=\"#00FF00\">")) << "row 1 is odd";
    EXPECT_EQ(lines.last(), "</html>");
}

}  // namespace
}  // namespace zv::test
