#pragma once
// Text formatting as course templates and captions write it, after Delphi's Format:
//   %[index:][-][width][.precision]conversion     and %% for a percent sign
// index counts arguments from 0 and the next specifier without one takes the
// argument after it; '-' pads on the right; conversions (any case):
//   s  a string; precision = most characters shown
//   d  an integer; precision = fewest digits, padded with zeros
//   f  a floating-point number; precision = digits after the decimal point (2 if
//      none), with the decimal point of the current locale
#include <QString>
#include <QVariantList>

namespace zv {

// Throws ConversionError ("Неверный формат строки: " and the template) when the
// template does not fit its arguments: a missing argument, an argument of another
// type than its conversion, an unknown conversion, a '%' at the end.
QString Format(const QString& pattern, const QVariantList& arguments);

}  // namespace zv
