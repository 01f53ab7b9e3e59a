/*
 * Implements the grid control as a QTableWidget with hidden headers, where row 0 and column 0
 * count as fixed. GridCellPainter takes over cell painting only while DrawsItself is true, using
 * CellColor and the fixed or cell font; otherwise the default delegate paints. LoadTable reads the
 * file through TGridHtml, copies its cells into items and reapplies the column widths. PrintGrid
 * hands the grid to GridPrint.
 */
#include "strips/SkGrid.h"

#include "archive/Archive.h"
#include "strips/GridHtml.h"
#include "strips/GridPrint.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace zv {
namespace {

// Fills the cell with its colour and writes its text word-wrapped, a pixel
// down and three to the right, in the fixed or the cell font.
class GridCellPainter : public QStyledItemDelegate {
public:
    explicit GridCellPainter(TSkGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Until a colour is set, cells are painted the default way and the grid's own fonts are
        // not used.
        if (!grid_.DrawsItself()) return QStyledItemDelegate::paint(painter, option, index);
        const bool fixed = grid_.IsFixed(index.row(), index.column());
        painter->save();
        painter->fillRect(option.rect, grid_.CellColor(index.row(), index.column()));
        painter->setFont(fixed ? grid_.fixedFont : grid_.cellFont);
        const QColor pen = fixed ? grid_.fixedFontColor : grid_.cellFontColor;
        // An unset font colour falls back to the palette's text colour.
        painter->setPen(pen.isValid() ? pen : option.palette.color(QPalette::Text));
        painter->drawText(option.rect.adjusted(3, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                          index.data().toString());
        painter->restore();
    }

private:
    TSkGrid& grid_;
};

}  // namespace

TSkGrid::TSkGrid(QWidget* parent) : QTableWidget(parent) {
    fixedFont = font();
    cellFont = font();
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new GridCellPainter(*this));
    setRowCount(5);
    setColumnCount(5);
}

void TSkGrid::SetDefaultColumnWidth(int width) {
    horizontalHeader()->setDefaultSectionSize(width);
    for (int c = 0; c < columnCount(); ++c) setColumnWidth(c, width);
    // Column 0 is set again after the loop has overwritten it. A firstColumnWidth of 0 or less
    // leaves column 0 at the default width.
    if (firstColumnWidth > 0 && columnCount() > 0) setColumnWidth(0, firstColumnWidth);
}

void TSkGrid::SetFirstColumnWidth(int width) {
    firstColumnWidth = width;
    if (columnCount() > 0) setColumnWidth(0, width);
}

void TSkGrid::LoadTable(const QString& file) {
    TGridHtml table;
    table.LoadBytes(OpenMember(file)->data());
    // TGridHtml stays empty on a failed load or on "0#0", so the grid keeps its old cells in those
    // cases.
    if (table.RowCount() == 0) return;
    setRowCount(table.RowCount());
    setColumnCount(table.ColumnCount());
    for (int r = 0; r < table.RowCount(); ++r)
        for (int c = 0; c < table.ColumnCount(); ++c) setItem(r, c, new QTableWidgetItem(table.Row(r)->at(c)));
    // setColumnCount may have added columns at the default width, so all widths, including the
    // first column's, are applied again.
    SetDefaultColumnWidth(horizontalHeader()->defaultSectionSize());
}

QString TSkGrid::Cell(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

QColor TSkGrid::CellColor(int row, int column) const {
    // Unset colours paint white, so when only one colour is set, the other cells are white.
    const auto orWhite = [](const QColor& c) { return c.isValid() ? c : QColor(Qt::white); };
    if (IsFixed(row, column)) return orWhite(fixedColor);
    // Parity counts from 0. With stripeByRows, row 1, the first row that is not fixed, gets
    // oddColor, and row 2 gets evenColor.
    const int band = stripeByRows ? row : column;
    return orWhite(band % 2 == 0 ? evenColor : oddColor);
}

void TSkGrid::PrintGrid() { zv::PrintGrid(*this); }

}  // namespace zv
