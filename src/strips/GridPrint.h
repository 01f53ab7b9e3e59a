#pragma once
// Printing a grid: its cells as a page of tables, each holding the first
// column and a band of the others, opened in the print preview.
#include <QStringList>
#include <utility>
#include <vector>

namespace zv {

class TSkGrid;

// The bands of columns after the first: each starts at the last column of the
// band before it; `columnsPerPage` 0 puts every column in one band.
std::vector<std::pair<int, int>> GridPrintBands(int lastColumn, int columnsPerPage);
QStringList GridPrintLines(const TSkGrid& grid);
// The grid_print command: a hidden view on the grid's parent shows the page for the preview.
void PrintGrid(TSkGrid& grid);

}  // namespace zv
