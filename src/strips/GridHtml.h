#pragma once
// A small table model that writes itself as an HTML table: rows of cell texts,
// stripes of two colours by rows or by columns, fixed column widths.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zv {

inline const QString kMsgGridRowOutOfRange =
    QStringLiteral("Ошибка при обращение к таблице.\r\nСтрока: %1. Размер таблицы: %2,%3");

class TGridHtml {
public:
    enum Stripes { ByColumns = 0, ByRows = 1 };  // any other value: no colour

    int width = 0;   // 0: "100%", negative: no attribute, positive: the number
    int height = 0;  // the same rule
    int cellSpacing = 1;
    QString oddColor = QStringLiteral("#CCCCCC");
    QString evenColor = QStringLiteral("#FFFFFF");
    int stripes = ByRows;
    int firstColumnWidth = 0;  // 0: none
    int columnWidth = 0;       // of every other column; 0: none

    int RowCount() const { return int(rows_.size()); }
    int ColumnCount() const { return columns_; }
    // Rows added hold one space per column; rows beyond n go from the end.
    void SetRowCount(int n);
    // Each row cut to n cells or filled up with cells of one space.
    void SetColumnCount(int n);
    // Row i (from 0); a row that does not exist is reported and gives none.
    QStringList* Row(int i);

    // "rows#columns", then the cells row by row. Too few cell lines (or an empty
    // list) leave the model as it was; counts that are no numbers raise ConversionError.
    void Load(const QStringList& lines);
    void LoadBytes(const QByteArray& windows1251);
    // The table as lines; none without rows or columns.
    QStringList Build() const;

private:
    std::vector<QStringList> rows_;
    int columns_ = 0;
};

}  // namespace zv
