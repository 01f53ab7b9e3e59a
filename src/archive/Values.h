#pragma once
// How text in description files, options and action strings is read: integers,
// alignments, booleans, colours, field lists, action arguments. Free functions, no state.
#include <QColor>
#include <QStringList>
#include <Qt>
#include <functional>
#include <optional>
#include <stdexcept>

namespace zv {

// The "conversion error" of a number or colour that cannot be read; it ends the
// building of a window where it is caught.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& message)
        : std::runtime_error(message.toStdString()), text(message) {}
    QString text;
};

enum class TextAlign { Left, Right, Center };
enum class ControlAlign { None, Top, Bottom, Left, Right, Client, Custom };

// A colour as the course writes it: $00BBGGRR, lowest byte red.
using TColor = quint32;
inline QColor toQColor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The platform's integer conversion, the one rule for every number the course
// writes: blanks may lead, then an optional sign, then decimal digits or "$" and
// hexadecimal ones (32 bits: $FFFFFFFF is -1); nothing may follow.
std::optional<int> TryReadInteger(const QString& text);
int ReadInteger(const QString& text);  // throws ConversionError

TextAlign TextAlignmentFromName(const QString& text);
ControlAlign ControlAlignFromName(const QString& text);
bool ParseBool(const QString& text, bool defaultValue);
QString BoolToFlag(bool value);
TColor ParseColor(const QString& text);  // throws ConversionError
QString NthField(const QString& text, int n);
QString SplitFirst(QString& text, const QString& separator);
QString SplitLast(const QString& text, const QString& separator);
QString TextBefore(const QString& text, const QString& separator);
QString TakeChars(QString& text, int n);
QString ActionArgument(const QStringList& arguments, int index);
QString AskOpenFileName(const QString& filter);
QString InsertIntoAction(const QString& actionTemplate, const QString& value, bool append);
// `progress` (may be empty) is told the index after each visited entry, so a
// caller can move its progress bar; the archive layer links no widgets.
int FindInList(const QStringList& list, const QString& text, int start,
               const std::function<void(int)>& progress, bool prefix);
QString ShortenAtWord(const QString& text, int n);
QString CollapseSpaces(const QString& text);
bool IsEven(qint64 n);

}  // namespace zv
