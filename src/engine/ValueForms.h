#pragma once
// The value forms that description keys share, each read in one place: font,
// skin and placement specifications, cursors (integers: archive/Values). A number
// or colour that cannot be read throws ConversionError, which ends the building
// of a window.
#include "archive/Values.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QString>
#include <optional>

class QWidget;

namespace zv {

// "name*size*colour*style": empty parts leave that part of the font alone; a
// non-empty style is any mix of the letters i, b, u and replaces the old style.
struct FontSpec {
    QString name;
    std::optional<int> pointSize;
    std::optional<TColor> colour;
    std::optional<QString> style;
};
FontSpec ReadFontSpec(const QString& text);  // throws ConversionError
// Changes `font` (and `colour`, the font colour) as the font text says.
void ParseFont(QFont& font, QColor& colour, const FontSpec& wanted);
// A widget's font and its text colour (the foreground roles of its palette).
void ApplyFont(QWidget& widget, const FontSpec& wanted);

// "theme object*extra theme file" for controls; the window reads its fields the
// other way round.
struct SkinSpec {
    QString first;
    QString second;
};
SkinSpec ReadSkinSpec(const QString& text);

// "left top right bottom": four fields separated by single blanks, each an
// integer or "*" (absent).
struct AnchorSpec {
    std::optional<int> left, top, right, bottom;
};
AnchorSpec ReadAnchorSpec(const QString& text);  // throws ConversionError

// A VCL cursor identifier (crHandPoint ...) or its number; 140..144 are the
// engine's own cursors. Anything else throws ConversionError.
int ReadCursorId(const QString& text);
QCursor CursorFromId(int id);

}  // namespace zv
