/*
 * Reads style-sheet declarations into a Look and paints a box from it. Look::apply takes one
 * property and value at a time; a value it cannot read leaves the field as it was, so later
 * declarations only overwrite what they can read. The look holds the background, text colour, four
 * border edges, radius, padding, font, minimum content size and qproperty list. sizeFor and
 * contentRect add or remove the border widths and padding. paintBox draws a uniform rounded border
 * as one filled ring and any other border as four straight strips.
 */
#include "platform/theme/ThemeLook.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <array>

namespace zv::theme {
namespace {

// "1px solid rgb(1, 2, 3)" gives "1px", "solid" and "rgb(1, 2, 3)". Runs of blanks produce no
// empty words.
QStringList words(const QString& value) {
    // Commas inside rgb(...) belong to the colour: split on blanks outside brackets.
    QStringList out;
    QString current;
    int depth = 0;
    for (QChar ch : value) {
        if (ch == u'(') ++depth;
        if (ch == u')') --depth;
        if (ch.isSpace() && depth == 0) {
            if (!current.isEmpty()) out << current;
            current.clear();
        } else {
            current += ch;
        }
    }
    if (!current.isEmpty()) out << current;
    return out;
}

// A length in pixels ("4px", "4", "0"); points are for fonts only.
std::optional<qreal> readLength(const QString& text) {
    // "4px" and "4" both give 4. A "pt" suffix fails to parse, and values outside 0 to 10000 are
    // rejected.
    QString number = text.trimmed().toLower();
    if (number.endsWith(QStringLiteral("px"))) number.chop(2);
    bool ok = false;
    const qreal value = number.toDouble(&ok);
    // Any comparison with NaN is false, so the negated range test rejects it.
    if (!ok || !(value >= 0 && value <= 10000)) return std::nullopt;  // NaN too
    return value;
}

bool isBorderStyle(const QString& word) {
    static const QStringList styles = {"none",   "hidden", "solid",    "dashed",
                                       "dotted", "double", "groove",   "ridge",
                                       "inset",  "outset", "dot-dash", "dot-dot-dash"};
    // The style word is matched in any letter case.
    return styles.contains(word.toLower());
}

// One to four values for top, right, bottom, left, as CSS spreads them.
template <typename T, typename Read>
std::optional<std::array<T, 4>> readFour(const QString& value, Read read) {
    // The result is in CSS order: top, right, bottom, left. One unreadable word rejects the whole
    // value.
    const QStringList parts = words(value);
    if (parts.isEmpty() || parts.size() > 4) return std::nullopt;
    std::vector<T> got;
    for (const QString& part : parts) {
        const std::optional<T> one = read(part);
        if (!one) return std::nullopt;
        got.push_back(*one);
    }
    static constexpr int kSpread[4][4] = {{0, 0, 0, 0}, {0, 1, 0, 1}, {0, 1, 2, 1}, {0, 1, 2, 3}};
    std::array<T, 4> out;
    // The row is chosen by the count of values: "1 2" gives top 1, right 2, bottom 1, left 2, and
    // "1 2 3" gives top 1, right 2, bottom 3, left 2.
    for (int side = 0; side < 4; ++side) out[side] = got[kSpread[got.size() - 1][side]];
    return out;
}

struct SideName {
    const char* name;
    Look::Side side;
};
constexpr SideName kSides[] = {
    {"top", Look::Top}, {"right", Look::Right}, {"bottom", Look::Bottom}, {"left", Look::Left}};

// "1px solid #abc" in any order; a style of none hides the edge.
void applyBorderShorthand(Edge& edge, const QString& value) {
    // Starts from width 1 and the edge's current colour, or black if it has none, so "solid" alone
    // gives a 1px line in the old colour.
    Edge next{1, edge.color.isValid() ? edge.color : QColor(Qt::black)};
    for (const QString& word : words(value)) {
        if (isBorderStyle(word)) {
            // Only none and hidden act by zeroing the width; any other style word is just
            // accepted.
            if (word.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0 ||
                word.compare(QLatin1String("hidden"), Qt::CaseInsensitive) == 0)
                next.width = 0;
        } else if (const std::optional<qreal> width = readLength(word);
                   width && word.front().isDigit()) {
            // Once the edge is hidden, a later width does not show it again, so "none 2px" and
            // "2px none" both hide the edge.
            if (next.width != 0) next.width = *width;
        } else if (const std::optional<QColor> color = readColor(word)) {
            next.color = *color;
        } else {
            // Returning here drops the whole shorthand, including words already read.
            return;  // unreadable: the edge stays as it was
        }
    }
    edge = next;
}

// "bold" and "normal" map to QFont's weights. Any number from 1 to 1000 is taken as it is.
std::optional<int> readFontWeight(const QString& text) {
    const QString v = text.trimmed().toLower();
    if (v == u"bold") return int(QFont::Bold);
    if (v == u"normal") return int(QFont::Normal);
    bool ok = false;
    const int weight = v.toInt(&ok);
    if (!ok || weight < 1 || weight > 1000) return std::nullopt;
    return weight;
}

// "12px" sets a pixel size and accepts whole numbers only, so "12.5px" is ignored. "10pt" or a
// bare "10" sets the point size. Values outside 0 to 1000 change nothing.
void applyFontSize(QFont& font, const QString& text) {
    QString v = text.trimmed().toLower();
    bool ok = false;
    if (v.endsWith(QStringLiteral("px"))) {
        const int px = v.chopped(2).toInt(&ok);
        if (ok && px > 0 && px < 1000) font.setPixelSize(px);
        return;
    }
    if (v.endsWith(QStringLiteral("pt"))) v.chop(2);
    const qreal pt = v.toDouble(&ok);
    if (ok && pt > 0 && pt < 1000) font.setPointSizeF(pt);
}

// Strips one pair of matching quotes: "\"Arial\"" gives Arial, while "\"Arial'" is kept whole.
QString unquoted(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() >= 2 && (t.front() == u'"' || t.front() == u'\'') && t.back() == t.front())
        return t.mid(1, t.size() - 2);
    return t;
}

}  // namespace

// Accepts transparent, rgb() and rgba() in any case, and anything QColor::fromString reads, such
// as names and #hex. Anything else gives nullopt.
std::optional<QColor> readColor(const QString& text) {
    const QString v = text.trimmed().toLower();
    if (v.isEmpty()) return std::nullopt;
    if (v == u"transparent") return QColor(Qt::transparent);
    // The text is lower-cased first, so "RGB(" matches too. The anchors stop trailing text from
    // being accepted.
    static const QRegularExpression function(QStringLiteral(R"(^(rgba?)\s*\(([^)]*)\)$)"));
    if (const QRegularExpressionMatch m = function.match(v); m.hasMatch()) {
        const QStringList parts = m.captured(2).split(u',');
        const bool withAlpha = m.captured(1) == u"rgba";
        if (parts.size() != (withAlpha ? 4 : 3)) return std::nullopt;
        int channel[4] = {0, 0, 0, 255};
        for (int i = 0; i < parts.size(); ++i) {
            QString part = parts[i].trimmed();
            const bool percent = part.endsWith(u'%');
            if (percent) part.chop(1);
            bool ok = false;
            const double number = part.toDouble(&ok);
            if (!ok || !(number >= 0)) return std::nullopt;  // NaN too
            // Only the alpha channel can be a fraction, and only when written with a dot and at
            // most 1: "0.5" gives 0.5*255+0.5, cut to 128. A bare "1" stays 1 out of 255.
            const bool fraction = i == 3 && part.contains(u'.') && number <= 1.0;
            // Clamped before the cast: a number beyond int is no channel value.
            channel[i] = int(std::min(percent    ? number * 2.55 + 0.5
                                      : fraction ? number * 255 + 0.5
                                                 : number,
                                      255.0));
        }
        return QColor(channel[0], channel[1], channel[2], channel[3]);
    }
    const QColor named = QColor::fromString(v);
    if (!named.isValid()) return std::nullopt;
    return named;
}

// Property names are compared exactly and in lower case. A property no branch knows is ignored.
void Look::apply(const QString& property, const QString& value) {
    const QString p = property;
    if (p == u"background" || p == u"background-color") {
        // A shorthand may name an image too; only a plain colour is drawn here.
        for (const QString& word : words(value))
            if (const std::optional<QColor> c = readColor(word)) background = c;
    } else if (p == u"color") {
        if (const std::optional<QColor> c = readColor(value)) color = c;
    } else if (p == u"border") {
        // Each edge applies the shorthand separately, so one without a colour in the value keeps
        // its own colour.
        for (Edge& edge : border) applyBorderShorthand(edge, value);
    } else if (p == u"border-width") {
        if (const auto four = readFour<qreal>(value, readLength))
            for (int s = 0; s < 4; ++s) border[s].width = (*four)[s];
    } else if (p == u"border-color") {
        if (const auto four = readFour<QColor>(value, readColor))
            for (int s = 0; s < 4; ++s) border[s].color = (*four)[s];
    } else if (p == u"border-style") {
        // Only none and hidden act here, by zeroing that side's width. A later border-width shows
        // the side again, so declaration order matters.
        if (const auto four = readFour<QString>(value, [](const QString& w) {
                return isBorderStyle(w) ? std::optional<QString>(w.toLower()) : std::nullopt;
            }))
            for (int s = 0; s < 4; ++s)
                if ((*four)[s] == u"none" || (*four)[s] == u"hidden") border[s].width = 0;
    } else if (p == u"border-radius") {
        // Only the first radius is used; a second value is ignored.
        const QStringList parts = words(value);
        if (!parts.isEmpty())
            if (const std::optional<qreal> r = readLength(parts.front())) radius = *r;
    } else if (p == u"padding") {
        // Fractional padding is cut toward zero: 2.7 gives 2.
        if (const auto four = readFour<qreal>(value, readLength))
            padding = QMargins(int((*four)[Left]), int((*four)[Top]), int((*four)[Right]),
                               int((*four)[Bottom]));
    } else if (p == u"font-size") {
        applyFontSize(font, value);
    } else if (p == u"font-weight") {
        if (const std::optional<int> w = readFontWeight(value)) font.setWeight(QFont::Weight(*w));
    } else if (p == u"font-style") {
        // Any other value, including "normal", turns italic off.
        font.setItalic(value.trimmed().toLower() == u"italic" ||
                       value.trimmed().toLower() == u"oblique");
    } else if (p == u"font-family") {
        // The whole value becomes one family, so "Arial, sans" is a single name and is not split
        // into a list.
        font.setFamilies({unquoted(value)});
    } else if (p == u"min-width" || p == u"min-height") {
        // The minimum is cut to whole pixels and used by sizeFor as the lower bound of the content
        // size.
        if (const std::optional<qreal> v = readLength(value))
            (p == u"min-width" ? minContent.rwidth() : minContent.rheight()) = int(*v);
    } else if (p.startsWith(QStringLiteral("qproperty-"))) {
        // "qproperty-" is 10 characters long. The rest becomes the property name, and entries are
        // kept in order, duplicates included.
        properties.emplace_back(p.mid(10).toLatin1(), unquoted(value));
    } else {
        // Handles the per-side forms such as border-top, border-top-color, border-top-width and
        // padding-top.
        for (const SideName& side : kSides) {
            const QString prefix = QStringLiteral("border-") + QLatin1String(side.name);
            const QString padName = QStringLiteral("padding-") + QLatin1String(side.name);
            Edge& edge = border[side.side];
            if (p == prefix) {
                applyBorderShorthand(edge, value);
            } else if (p == prefix + QStringLiteral("-color")) {
                if (const std::optional<QColor> c = readColor(value)) edge.color = *c;
            } else if (p == prefix + QStringLiteral("-width")) {
                if (const std::optional<qreal> w = readLength(value)) edge.width = *w;
            } else if (p == padName) {
                if (const std::optional<qreal> w = readLength(value)) {
                    // The table is indexed by side.side, so it relies on Look::Side numbering the
                    // sides top, right, bottom, left.
                    static constexpr void (QMargins::*kSet[])(int) = {
                        &QMargins::setTop, &QMargins::setRight, &QMargins::setBottom,
                        &QMargins::setLeft};
                    (padding.*kSet[side.side])(int(*w));
                }
            }
        }
    }
}

// A theme colour wins. Without one, the palette's ButtonText is used for the active or disabled
// group, depending on the widget.
QColor Look::captionColor(const QWidget* w) const {
    if (color) return *color;
    return w->palette().color(w->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
}

// True when any one edge is shown.
bool Look::hasBorder() const {
    return std::any_of(std::begin(border), std::end(border),
                       [](const Edge& e) { return e.shown(); });
}

QMargins Look::borderWidths() const {
    // Widths are rounded to whole pixels (1.5 gives 2), and a zero or negative width gives 0.
    const auto w = [this](Side s) { return border[s].width > 0 ? int(border[s].width + 0.5) : 0; };
    return QMargins(w(Left), w(Top), w(Right), w(Bottom));
}

QSize Look::sizeFor(QSize content) const {
    const QMargins around = borderWidths() + padding;
    // The content is first raised to minContent, then grown. Content 10x10 with a minimum of 20x0,
    // border 1 and padding 2 gives 20+6 by 10+6, that is 26x16.
    return content.expandedTo(minContent).grownBy(around);
}

QRect Look::contentRect(const QRect& r) const {
    // The reverse of sizeFor, without the minimum: border widths and padding are removed from the
    // rectangle.
    return r.marginsRemoved(borderWidths()).marginsRemoved(padding);
}

void paintBox(QPainter& painter, const QRectF& r, const Look& look) {
    // A look with neither fill nor border paints nothing, and the painter's state is not touched.
    if (!look.fillsBackground() && !look.hasBorder()) return;
    painter.save();
    // The border is uniform when all four edges compare equal to the top one.
    const bool uniform = std::all_of(std::begin(look.border), std::end(look.border),
                                     [&](const Edge& e) { return e == look.border[0]; });
    if (look.radius > 0) painter.setRenderHint(QPainter::Antialiasing);
    if (uniform && look.radius > 0) {
        // One rounded outline: the fill reaches the middle of the border, the
        // border is the ring between the outer and the inner outline, filled:
        // filling a ring costs a fraction of stroking the same outline.
        const qreal w = look.border[0].shown() ? look.border[0].width : 0;
        const auto rounded = [&r, &look](qreal inset) {
            QPainterPath path;
            // Each outline's radius shrinks by its inset, but not below 0. With radius 6 and width
            // 2, the ring lies between radius 6 and radius 4, and the fill outline is at radius 5.
            const qreal radius = std::max<qreal>(0, look.radius - inset);
            path.addRoundedRect(r.adjusted(inset, inset, -inset, -inset), radius, radius);
            return path;
        };
        // A 10px-high box with a 5px border is all border: there is no fill and the ring has no
        // hole.
        const bool hollow = 2 * w < std::min(r.width(), r.height());  // else all border
        if (look.fillsBackground() && hollow) painter.fillPath(rounded(w / 2), *look.background);
        if (w > 0) {
            QPainterPath ring = rounded(0);
            if (hollow) ring.addPath(rounded(w));
            // The odd-even rule makes the inner outline a hole in the ring.
            ring.setFillRule(Qt::OddEvenFill);
            painter.fillPath(ring, look.border[0].color);
        }
    } else {
        if (look.fillsBackground()) {
            // Here the radius rounds only the fill; the edges below are straight strips that
            // overlap at the corners.
            if (look.radius > 0) {
                QPainterPath path;
                path.addRoundedRect(r, look.radius, look.radius);
                painter.fillPath(path, *look.background);
            } else {
                painter.fillRect(r, *look.background);
            }
        }
        const auto& b = look.border;
        if (b[Look::Top].shown())
            painter.fillRect(QRectF(r.left(), r.top(), r.width(), b[Look::Top].width),
                             b[Look::Top].color);
        // QRectF::bottom() is top plus height, so the strip ends on the box's lower edge.
        if (b[Look::Bottom].shown())
            painter.fillRect(QRectF(r.left(), r.bottom() - b[Look::Bottom].width, r.width(),
                                    b[Look::Bottom].width),
                             b[Look::Bottom].color);
        if (b[Look::Left].shown())
            painter.fillRect(QRectF(r.left(), r.top(), b[Look::Left].width, r.height()),
                             b[Look::Left].color);
        if (b[Look::Right].shown())
            painter.fillRect(
                QRectF(r.right() - b[Look::Right].width, r.top(), b[Look::Right].width, r.height()),
                b[Look::Right].color);
    }
    // The restore also clears the antialiasing hint set above.
    painter.restore();
}

}  // namespace zv::theme
