/*
 * Turns a TSkGrid into HTML for printing. GridPrintBands splits the columns after the first into
 * overlapping bands. GridPrintLines writes one bordered table per band, repeating column 0 beside
 * that band's columns for every row. PrintGrid loads those lines into a hidden HTML view using the
 * grid's cell font, opens the print preview on it, and then deletes the view.
 */
#include "strips/GridPrint.h"

#include "archive/HtmlFrame.h"
#include "controls/PictureHelpers.h"
#include "controls/SkLabel.h"  // before SkHtml.h, which keeps a pointer to one
#include "controls/SkHtml.h"
#include "strips/SkGrid.h"

#include <algorithm>

namespace zv {
namespace {

// " bgcolor=\"#RRGGBB\"" for a colour that is set, nothing otherwise.
QString bgcolor(const QColor& colour) {
    // QColor::name gives "#rrggbb"; mid(1) drops the '#' so the digits can be upper-cased and the
    // '#' added again, turning "#ff0000" into " bgcolor=\"#FF0000\"".
    return colour.isValid() ? QStringLiteral(" bgcolor=\"#%1\"").arg(colour.name(QColor::HexRgb).mid(1).toUpper())
                            : QString();
}

}  // namespace

std::vector<std::pair<int, int>> GridPrintBands(int lastColumn, int columnsPerPage) {
    if (lastColumn < 1) return {};
    // A band of one column would never move on: every band holds two at least.
    int width = columnsPerPage > 0 ? std::max(1, columnsPerPage - 1) : lastColumn;
    std::vector<std::pair<int, int>> bands;
    for (int start = 1;;) {
        // The last band is clipped so that it ends exactly at lastColumn.
        if (start + width > lastColumn) width = lastColumn - start;
        bands.emplace_back(start, start + width);
        if (start + width >= lastColumn) break;
        start += width;
    }
    return bands;
}

QStringList GridPrintLines(const TSkGrid& grid) {
    QStringList lines;
    // The argument is the index of the last column, so a grid with only one column passes 0 and
    // gets no bands.
    auto bands = GridPrintBands(grid.columnCount() - 1, grid.columnsPerPage);
    // The band (1,0) adds no columns in the loop below, which leaves only column 0 in the table.
    if (bands.empty()) bands.emplace_back(1, 0);  // one column: a table of it alone
    for (const auto& [first, last] : bands) {
        lines << QStringLiteral("<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\">");
        for (int row = 0; row < grid.rowCount(); ++row) {
            lines << QStringLiteral("  <tr>");
            // Column 0 is repeated in every band so that each printed table keeps the row labels.
            std::vector<int> columns{0};
            for (int c = first; c <= last; ++c) columns.push_back(c);
            for (int column : columns) {
                // Fixed cells use fixedColor. An unset colour writes no bgcolor at all, because
                // bgcolor() returns an empty string for it.
                const bool fixed = column == 0 || row == 0;
                // Here parity counts from 0, as it does in CellColor, so printed stripes match the
                // on-screen ones. Row 1 is odd and gets oddColor.
                const int band = grid.stripeByRows ? row : column;
                const QColor& colour = fixed ? grid.fixedColor : (band % 2 == 0 ? grid.evenColor : grid.oddColor);
                const QString text = grid.Cell(row, column);
                lines << QStringLiteral("     <td") + bgcolor(colour) + u'>'
                      << (text.isEmpty() ? QStringLiteral("&nbsp") : text) << QStringLiteral("      </td>");
            }
            lines << QStringLiteral("  </tr>");
        }
        lines << QStringLiteral("</table><p>");
    }
    AddHtmlTail(lines);
    AddHtmlHead(lines, QString());
    return lines;
}

void PrintGrid(TSkGrid& grid) {
    QWidget* owner = grid.parentWidget();
    auto* view = new TSkHtml(owner);
    view->hide();
    // QFont::pointSize is -1 for a font sized in pixels, so the size is clamped to 0.
    view->Viewer()->setDefaultFont(grid.cellFont.family(), std::max(0, grid.cellFont.pointSize()));
    view->LoadLines(GridPrintLines(grid));
    // The view is deleted as soon as this call returns, so the preview must be finished with it by
    // then.
    PreviewPictureView(owner, view);
    delete view;
}

}  // namespace zv
