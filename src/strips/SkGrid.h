#pragma once
// The `grid` control: a themed table whose first row and column are fixed
// cells, drawn cell by cell with its own fonts and striped colours once a
// colour is set; rows and columns are sized by the user. It is filled from a
// table file, as `html_grid` is.
#include "engine/ActionTargets.h"

#include <QColor>
#include <QFont>
#include <QTableWidget>

namespace zv {

class TSkGrid : public QTableWidget, public GridCommands {
    Q_OBJECT
public:
    explicit TSkGrid(QWidget* parent);

    int firstColumnWidth = 0;
    int columnsPerPage = 0;  // print_column; 0: all
    QFont fixedFont;
    QColor fixedFontColor;
    QFont cellFont;
    QColor cellFontColor;
    QColor oddColor, evenColor, fixedColor;  // invalid: not set
    bool stripeByRows = true;

    // Any colour set: the grid draws its cells itself.
    bool DrawsItself() const { return oddColor.isValid() || evenColor.isValid() || fixedColor.isValid(); }
    void SetDefaultColumnWidth(int width);
    void SetFirstColumnWidth(int width);
    // "rows#columns" then the cells row by row; too few lines change nothing.
    void LoadTable(const QString& file);
    QString Cell(int row, int column) const;
    // The colour a cell is filled with when the grid draws itself.
    QColor CellColor(int row, int column) const;
    bool IsFixed(int row, int column) const { return row == 0 || column == 0; }

    // GridCommands
    void PrintGrid() override;
};

}  // namespace zv
