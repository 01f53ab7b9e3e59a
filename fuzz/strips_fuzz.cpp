// Any bytes as one of the strips' files, picked by the first byte: the image
// strip's list file, the table file of a grid (then written as a table, with its
// size changed), or a bar chart's data file (then laid out as bars).
#include "archive/Readers.h"
#include "archive/Values.h"
#include "strips/Diagram.h"
#include "strips/GridHtml.h"
#include "strips/ListImg.h"
#include "FuzzApplication.h"

#include <cstdlib>

using namespace zv;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startOffscreenApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const QByteArray bytes = fuzz::bytesOf(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            for (const TListImg::Item& item : ReadImageList(bytes, QStringLiteral("Z:\\course\\")))
                if (item.target != item.target.toLower() || item.picture != item.picture.toLower()) std::abort();
            break;
        case 1: {
            TGridHtml grid;
            try {
                grid.LoadBytes(bytes);
            } catch (const ConversionError&) {
                return 0;
            }
            // A table read from its file is no bigger than the file has cells.
            if (qint64(grid.RowCount()) * grid.ColumnCount() > bytes.size() + 1 && grid.RowCount() > 0) std::abort();
            grid.Build();
            grid.stripes = (data[0] >> 2) % 3;
            grid.firstColumnWidth = data[0] & 0x20 ? 40 : 0;
            grid.columnWidth = data[0] & 0x40 ? 30 : 0;
            grid.SetRowCount(grid.RowCount() + 1);
            grid.SetColumnCount(grid.ColumnCount() / 2);
            grid.Build();
            break;
        }
        case 2: {
            TskDiagram diagram;
            diagram.resize(300, 200);
            diagram.Build(SplitLines(codec::decode(bytes)));
            diagram.show();
            QCoreApplication::processEvents();
            break;
        }
    }
    return 0;
}
