#pragma once
// What a theme says about one control in one state, in the box model of Qt's
// style sheets: a background and a border (each side its own width and colour,
// corners rounded), padding inside it, the text colour and font.
// Declarations it has no field for are left to Qt's sheet where Qt draws the
// widget, and ignored for controls the program paints itself.
#include <QColor>
#include <QFont>
#include <QMargins>
#include <QRectF>
#include <QSize>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

class QPainter;
class QWidget;

namespace zv::theme {

struct Edge {
    qreal width = 0;
    QColor color;
    bool shown() const { return width > 0 && color.alpha() > 0; }
    bool operator==(const Edge&) const = default;
};

struct Look {
    enum Side { Top, Right, Bottom, Left };

    std::optional<QColor> background;  // unset or transparent: nothing is filled
    std::optional<QColor> color;       // the text; unset: the palette's
    Edge border[4];
    qreal radius = 0;
    QMargins padding;
    QSize minContent;  // min-width, min-height: of the content, inside padding and border
    QFont font;  // only what the theme sets (QFont::resolveMask)
    std::vector<std::pair<QByteArray, QString>> properties;  // qproperty-NAME: value

    // Applies one declaration; a value it cannot read leaves the look as it was.
    void apply(const QString& property, const QString& value);

    // The caption's colour: the look's, else the widget's button text for its state.
    QColor captionColor(const QWidget* w) const;

    bool fillsBackground() const { return background && background->alpha() > 0; }
    bool hasBorder() const;
    bool hasFont() const { return font.resolveMask() != 0; }
    QMargins borderWidths() const;
    // The rectangle left for the content: inside the border and the padding.
    QRect contentRect(const QRect& r) const;
    // The whole size for content of `content`, as a style sheet sizes a button.
    QSize sizeFor(QSize content) const;
};

// Paints the background and border of `look` over `r`.
void paintBox(QPainter& painter, const QRectF& r, const Look& look);

// Colours as style sheets write them: #rgb, #rrggbb, #aarrggbb, names,
// `transparent`, rgb(r, g, b), rgba(r, g, b, a) with a from 0 to 255 or a fraction.
std::optional<QColor> readColor(const QString& text);

}  // namespace zv::theme
