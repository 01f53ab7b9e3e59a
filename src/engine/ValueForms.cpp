/*
 * Turns the text values of description keys into font, skin, anchor and cursor settings, and
 * applies fonts and cursors to widgets. A font value is first read into a FontSpec whose fields
 * stay unset when not given. ParseFont and ApplyFont then change only the parts that are set.
 * Cursor values are either names from a fixed list or integers, and both become ids that
 * CursorFromId turns into a QCursor.
 */
#include "engine/ValueForms.h"

#include "engine/Cursors.h"

#include <QHash>
#include <QPalette>
#include <QWidget>

namespace zv {
// The name, size and colour are split off the front at each '*', and whatever remains is the
// style. For example, "Arial*12" gives name Arial and size 12, and leaves colour and style unset.
FontSpec ReadFontSpec(const QString& text) {
    QString rest = text;
    FontSpec wanted;
    wanted.name = SplitFirst(rest, QStringLiteral("*"));
    const QString size = SplitFirst(rest, QStringLiteral("*"));
    const QString colour = SplitFirst(rest, QStringLiteral("*"));
    if (!size.isEmpty()) wanted.pointSize = ReadInteger(size);
    if (!colour.isEmpty()) wanted.colour = ParseColor(colour);
    if (!rest.isEmpty()) wanted.style = rest.toLower();
    return wanted;
}

// A given style sets each of italic, bold and underline from the letters i, b and u, and clears
// any flag whose letter is missing. So "b" turns bold on and turns italic and underline off.
void ParseFont(QFont& font, QColor& colour, const FontSpec& wanted) {
    if (!wanted.name.isEmpty()) font.setFamily(wanted.name);
    // Qt refuses sizes below 1 point; such a size leaves the font as it was.
    if (wanted.pointSize && *wanted.pointSize > 0) font.setPointSize(*wanted.pointSize);
    if (wanted.colour) colour = toQColor(*wanted.colour);
    if (wanted.style) {
        font.setItalic(wanted.style->contains(u'i'));
        font.setBold(wanted.style->contains(u'b'));
        font.setUnderline(wanted.style->contains(u'u'));
    }
}

// The colour goes to the text roles of plain widgets, buttons and entry fields alike. When no
// colour is given, the palette is left untouched.
void ApplyFont(QWidget& widget, const FontSpec& wanted) {
    QFont font = widget.font();
    QPalette palette = widget.palette();
    QColor colour = palette.color(QPalette::WindowText);
    ParseFont(font, colour, wanted);
    widget.setFont(font);
    if (wanted.colour) {
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            palette.setColor(role, colour);
        widget.setPalette(palette);
    }
}

SkinSpec ReadSkinSpec(const QString& text) {
    return {NthField(text, 1), NthField(text, 2)};
}

// Reads four space-separated fields in the order left, top, right, bottom, where "*" leaves that
// side unset. For example, "10 * 5 *" sets left to 10 and right to 5.
AnchorSpec ReadAnchorSpec(const QString& text) {
    QString rest = text;
    AnchorSpec wanted;
    for (std::optional<int>* field : {&wanted.left, &wanted.top, &wanted.right, &wanted.bottom}) {
        const QString value = SplitFirst(rest, QStringLiteral(" "));
        if (value != QLatin1String("*")) *field = ReadInteger(value);
    }
    return wanted;
}

namespace {

// Keys are lower case. Both "crsize" and "crsizeall" give -22.
const QHash<QString, int>& cursorNames() {
    static const QHash<QString, int> names{
        {"crdefault", 0},     {"crnone", -1},       {"crarrow", -2},    {"crcross", -3},
        {"cribeam", -4},      {"crsize", -22},      {"crsizenesw", -6}, {"crsizens", -7},
        {"crsizenwse", -8},   {"crsizewe", -9},     {"cruparrow", -10}, {"crhourglass", -11},
        {"crdrag", -12},      {"crnodrop", -13},    {"crhsplit", -14},  {"crvsplit", -15},
        {"crmultidrag", -16}, {"crsqlwait", -17},   {"crno", -18},      {"crappstart", -19},
        {"crhelp", -20},      {"crhandpoint", -21}, {"crsizeall", -22},
    };
    return names;
}

// No shape is listed for -5, so that id falls back to the arrow.
const QHash<int, Qt::CursorShape>& cursorShapes() {
    static const QHash<int, Qt::CursorShape> shapes{
        {0, Qt::ArrowCursor},       {-1, Qt::BlankCursor},      {-2, Qt::ArrowCursor},
        {-3, Qt::CrossCursor},      {-4, Qt::IBeamCursor},      {-6, Qt::SizeBDiagCursor},
        {-7, Qt::SizeVerCursor},    {-8, Qt::SizeFDiagCursor},  {-9, Qt::SizeHorCursor},
        {-10, Qt::UpArrowCursor},   {-11, Qt::WaitCursor},      {-12, Qt::DragMoveCursor},
        {-13, Qt::ForbiddenCursor}, {-14, Qt::SplitHCursor},    {-15, Qt::SplitVCursor},
        {-16, Qt::DragCopyCursor},  {-17, Qt::WaitCursor},      {-18, Qt::ForbiddenCursor},
        {-19, Qt::BusyCursor},      {-20, Qt::WhatsThisCursor}, {-21, Qt::PointingHandCursor},
        {-22, Qt::SizeAllCursor},
    };
    return shapes;
}

}  // namespace

// A name is matched in any letter case; any other text is read as an integer id.
int ReadCursorId(const QString& text) {
    const auto named = cursorNames().constFind(text.toLower());
    return named != cursorNames().constEnd() ? *named : ReadInteger(text);
}

// Engine cursors take precedence over the shape table. An id found in neither gives the arrow
// cursor.
QCursor CursorFromId(int id) {
    if (IsEngineCursor(id)) return EngineCursor(id);
    return QCursor(cursorShapes().value(id, Qt::ArrowCursor));
}

}  // namespace zv
