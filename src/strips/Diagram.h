#pragma once
// The `diagram` control: a horizontal bar chart, one TPoloska per line of a
// data file ("caption=value"), stacked from the top, sharing one maximum.
#include "strips/Poloska.h"

#include <QStringList>
#include <vector>

namespace zv {

// One line of a data file: the caption before the first "=", the value after
// it in the system's number format (or with a point); unreadable: 0.
struct DiagramLine {
    QString caption;
    double value = 0;
};
DiagramLine ReadDiagramLine(const QString& line);

class TskDiagram : public QWidget {
    Q_OBJECT
public:
    explicit TskDiagram(QWidget* parent = nullptr);

    int barHeight = 20;
    QColor background = Qt::gray;
    QColor barColor = Qt::red;
    QColor stripColor = QColor(0xC0, 0xC0, 0xC0);
    int stripHeight = 2;
    int margin = 2;
    QFont captionFont;
    QColor captionColor = Qt::white;
    QFont valueFont;
    QColor valueColor = Qt::white;

    void Clear();
    // Raises the shared maximum to x (never lowers it); bars use it at their next layout.
    void RaiseMaximum(double x);
    void SetBarHeight(int height);
    // The data file, read from disk (not the archive), Windows-1251; a missing
    // file is reported and leaves the chart empty.
    void Load(const QString& file);
    void Build(const QStringList& lines);

    double Maximum() const { return maximum_; }
    const std::vector<TPoloska*>& Bars() const { return bars_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeBars();

    std::vector<TPoloska*> bars_;
    double maximum_ = 0;
};

}  // namespace zv
