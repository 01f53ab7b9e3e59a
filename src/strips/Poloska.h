#pragma once
// One bar of a bar chart: a caption on the left, the value on the right and a
// filled bar whose length is the value in proportion to the maximum, over a
// thin strip along the bottom edge. It paints itself.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QWidget>

namespace zv {

class TPoloska : public QWidget {
    Q_OBJECT
public:
    explicit TPoloska(QWidget* parent = nullptr);

    double value = 0;
    double maximum = 100;
    QString caption = QStringLiteral("TPoloska");
    QFont captionFont;
    QColor captionColor = Qt::white;
    QFont valueFont;
    QColor valueColor = Qt::white;
    QColor background = Qt::gray;
    QColor barColor = Qt::red;
    QColor stripColor = QColor(0xC0, 0xC0, 0xC0);  // silver
    int stripHeight = 2;
    int margin = 2;

    void SetValue(double x);
    // The rectangles of the bar, the texts and the strip for a control of that size.
    void Layout(int width, int height);
    void Refresh();

    double Scale() const { return scale_; }
    QRect BarRect() const { return barRect_; }
    QRect TextRect() const { return textRect_; }
    QRect StripRect() const { return stripRect_; }
    // The value as the bar writes it: shortest form, the system's decimal separator.
    QString ValueText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double scale_ = 0;
    QRect barRect_, textRect_, stripRect_;
};

// Rectangles given by their edges, the right and bottom edges outside them.
inline QRect RectByEdges(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

}  // namespace zv
