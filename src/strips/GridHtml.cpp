/*
 * Keeps a grid of cell texts in memory and writes it out as the lines of an HTML table. Load fills
 * rows_ and columns_ from a "rows#columns" line followed by one line per cell. SetRowCount and
 * SetColumnCount reshape the grid so that every row holds exactly columns_ cells, which Build
 * relies on when it indexes each row by column. Build works out the table width from the column
 * widths or from the width field, colours each cell by the parity of its row or column, and puts
 * width attributes only on the cells of the first row.
 */
#include "strips/GridHtml.h"

#include "archive/Readers.h"
#include "archive/Values.h"
#include "engine/ValueForms.h"
#include "platform/core/Codec.h"
#include "platform/core/Services.h"

#include <algorithm>

namespace zv {
namespace {

// 0 gives "100%", a negative value no attribute, any other the number.
std::optional<QString> sizeText(int value) {
    if (value == 0) return QStringLiteral("100%");
    if (value < 0) return std::nullopt;
    return QString::number(value);
}

}  // namespace

// New rows get as many cells as the other rows, so every row can be written.
void TGridHtml::SetRowCount(int n) {
    rows_.resize(size_t(std::max(0, n)), QStringList(columns_, QStringLiteral(" ")));
}

void TGridHtml::SetColumnCount(int n) {
    columns_ = std::max(0, n);
    for (QStringList& row : rows_) {
        while (row.size() > columns_) row.removeLast();
        while (row.size() < columns_) row.append(QStringLiteral(" "));
    }
}

QStringList* TGridHtml::Row(int i) {
    if (i >= 0 && i < RowCount()) return &rows_[size_t(i)];
    services().message(kMsgGridRowOutOfRange.arg(i).arg(RowCount()).arg(columns_));
    return nullptr;
}

void TGridHtml::Load(const QStringList& lines) {
    if (lines.isEmpty()) return;
    QString counts = lines.first();
    // counts is a copy that each SplitFirst call reads from, so the two calls must stay in this
    // order: rows come first, then columns.
    const int rows = ReadInteger(SplitFirst(counts, QStringLiteral("#")));
    const int columns = ReadInteger(SplitFirst(counts, QStringLiteral("#")));
    // The product is taken in qint64 so that large counts cannot overflow. For example, "3#4"
    // needs at least 12 cell lines after the counts line, so lines.size() must be 13 or more. Any
    // extra lines are ignored, and on failure the model keeps its old contents.
    if (rows < 0 || columns < 0 || qint64(lines.size() - 1) < qint64(rows) * columns) return;
    rows_.assign(size_t(rows), QStringList());
    columns_ = columns;
    int next = 1;
    for (QStringList& row : rows_)
        for (int c = 0; c < columns; ++c) row.append(lines[next++]);
}

void TGridHtml::LoadBytes(const QByteArray& windows1251) { Load(SplitLines(codec::decode(windows1251))); }

QStringList TGridHtml::Build() const {
    if (rows_.empty() || columns_ == 0) return {};
    // For example, firstColumnWidth 100, columnWidth 50 and 4 columns give 100 + 3*50 = 250, while
    // without a first width the same grid gives 4*50 = 200. When both widths are 0, fixedWidth is
    // 0 and the width field decides the attribute through sizeText.
    const int fixedWidth = firstColumnWidth != 0 ? firstColumnWidth + (columns_ - 1) * columnWidth
                                                 : columns_ * columnWidth;
    const std::optional<QString> tableWidth = fixedWidth != 0 ? QString::number(fixedWidth) : sizeText(width);
    const std::optional<QString> tableHeight = sizeText(height);
    QString table = QStringLiteral("<table");
    if (tableWidth) table += QStringLiteral(" width=\"%1\"").arg(*tableWidth);
    if (tableHeight) table += QStringLiteral(" height=\"%1\"").arg(*tableHeight);
    table += QStringLiteral(" border=\"0\" cellpadding=\"5\" cellspacing=\"%1\">").arg(cellSpacing);
    QStringList out{table};
    // Rows and columns are counted from 1, so the first band is odd. With ByRows, row 1 gets
    // oddColor and row 2 gets evenColor. With any other stripes value, colour stays empty and the
    // cell is written with bgcolor="".
    for (int r = 1; r <= RowCount(); ++r) {
        out << QStringLiteral("<tr>");
        for (int c = 1; c <= columns_; ++c) {
            const int band = stripes == ByRows ? r : c;
            const QString colour =
                stripes == ByRows || stripes == ByColumns ? (band % 2 == 0 ? evenColor : oddColor) : QString();
            QString attributes;
            // Only cells of the first row carry Width, and the browser applies it to the whole
            // column.
            if (r == 1 && c == 1 && firstColumnWidth != 0)
                attributes = QStringLiteral("Width=\"%1\" ").arg(firstColumnWidth);
            else if (r == 1 && columnWidth != 0)
                attributes = QStringLiteral("Width=\"%1\" ").arg(columnWidth);
            // The loops count from 1 for the stripe parity, so each index is shifted back by one
            // here.
            const QString& text = rows_[size_t(r - 1)][c - 1];
            out << QStringLiteral("<td %1bgcolor=\"%2\">%3</td>")
                       .arg(attributes, colour, text.isEmpty() ? QStringLiteral("&nbsp;") : text);
        }
        out << QStringLiteral("</tr>");
    }
    out << QStringLiteral("</table>");
    return out;
}

}  // namespace zv
