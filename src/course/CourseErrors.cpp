/*
 * Parses integer text: leading spaces are skipped and trailing blanks are rejected. IntegerOrThrow
 * turns a failed parse into ConversionError.
 */
#include "course/CourseErrors.h"

namespace zv {

std::optional<int> OptionInteger(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ') ++start;
    const QStringView digits = QStringView(text).mid(start);
    // Empty or all-space text gives nothing, and so does a trailing blank: "  7" parses, "7 " does
    // not.
    if (digits.isEmpty() || digits.back().isSpace()) return std::nullopt;
    bool ok = false;
    const int value = digits.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

int IntegerOrThrow(const QString& text) {
    if (const auto value = OptionInteger(text)) return *value;
    throw ConversionError(QStringLiteral("\"%1\" не является целым числом").arg(text));
}

}  // namespace zv
