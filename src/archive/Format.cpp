/*
 * Expands a printf-like template with QVariant arguments. %% gives a percent sign, and any other %
 * starts a specifier [index:][-][width][.precision] ending in s, d or f of either case.
 * SpecifierReader parses one specifier, the converter matched by its letter turns the argument
 * into text, and Format pads that text with spaces to the width. Arguments are taken in order, and
 * an explicit index continues the sequence from itself. A malformed specifier, a missing argument
 * or a value of the wrong type throws ConversionError naming the template.
 */
#include "archive/Format.h"

#include "archive/Values.h"

#include <QLocale>
#include <algorithm>
#include <optional>

namespace zv {
namespace {

// Widths and precisions beyond this are a damaged template, not a layout; refusing
// them keeps a stray "%999999999d" from allocating gigabytes.
constexpr int kMaxWidth = 65535;

// Only these integer types count: a bool, char or double given to %d is refused.
bool isInteger(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return true;
        default:
            return false;
    }
}

std::optional<QString> asString(const QVariant& value, std::optional<int> precision) {
    if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QChar) return std::nullopt;
    const QString text = value.toString();
    // Precision truncates: %.3s of hello gives hel.
    return precision ? text.left(*precision) : text;
}

std::optional<QString> asDecimal(const QVariant& value, std::optional<int> precision) {
    if (!isInteger(value)) return std::nullopt;
    // A ULongLong is never negative; read as qint64, values above the qint64 range would look
    // negative.
    const bool negative = value.typeId() != QMetaType::ULongLong && value.toLongLong() < 0;
    // The magnitude of the smallest qint64 does not fit a qint64; unsigned arithmetic does.
    const qulonglong magnitude = negative ? 0 - qulonglong(value.toLongLong()) : value.toULongLong();
    QString digits = QString::number(magnitude);
    // Precision is the minimum digit count, with the sign added after: -7 with %.3d gives -007.
    if (precision && digits.size() < *precision) digits = QString(*precision - digits.size(), u'0') + digits;
    return negative ? u'-' + digits : digits;
}

std::optional<QString> asFixed(const QVariant& value, std::optional<int> precision) {
    if (value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float) return std::nullopt;
    // Two decimals without a precision, and the point follows the current locale: 2.5 gives 2,50
    // where the decimal point is a comma.
    QString text = QString::number(value.toDouble(), 'f', precision.value_or(2));
    return text.replace(u'.', QLocale().decimalPoint());
}

using Converter = std::optional<QString> (*)(const QVariant&, std::optional<int>);
struct Conversion {
    char16_t letter;
    Converter convert;
};
constexpr Conversion kConversions[] = {{u's', asString}, {u'd', asDecimal}, {u'f', asFixed}};

Converter converterFor(QChar letter) {
    for (const Conversion& conversion : kConversions)
        if (conversion.letter == letter.toLower().unicode()) return conversion.convert;
    return nullptr;
}

// One "%..." specifier, read from just after its '%'.
struct Specifier {
    std::optional<int> index;
    bool leftJustify = false;
    int width = 0;
    std::optional<int> precision;
    Converter convert = nullptr;
};

class SpecifierReader {
public:
    SpecifierReader(const QString& pattern, qsizetype position) : pattern_(pattern), pos_(position) {}

    std::optional<Specifier> read() {
        Specifier specifier;
        std::optional<int> number = digits();
        // A number is an argument index only when ':' follows; otherwise it is the width, and no
        // '-' may come after it.
        if (number && peek() == u':') {
            specifier.index = number;
            ++pos_;
            number.reset();
        }
        if (!number) {
            if (peek() == u'-') {
                specifier.leftJustify = true;
                ++pos_;
            }
            number = digits();
        }
        specifier.width = number.value_or(0);
        if (peek() == u'.') {
            ++pos_;
            // A '.' without digits means precision 0.
            specifier.precision = digits().value_or(0);
        }
        // Fails on a too-large number, a pattern ending inside the specifier, or an unknown
        // letter. %1:-8.2f reads index 1, left-justified, width 8, precision 2, letter f.
        if (failed_ || pos_ >= pattern_.size()) return std::nullopt;
        specifier.convert = converterFor(pattern_[pos_++]);
        if (!specifier.convert) return std::nullopt;
        return specifier;
    }

    qsizetype position() const { return pos_; }

private:
    // Past the end this gives a null QChar, which matches no digit, ':', '-' or '.'.
    QChar peek() const { return pos_ < pattern_.size() ? pattern_[pos_] : QChar(); }

    std::optional<int> digits() {
        std::optional<int> value;
        for (; peek() >= u'0' && peek() <= u'9'; ++pos_) {
            // Clamped at kMaxWidth + 1 so a long digit run cannot overflow int; reaching it marks
            // the read failed.
            value = std::min(value.value_or(0) * 10 + (peek().unicode() - u'0'), kMaxWidth + 1);
            failed_ = failed_ || *value > kMaxWidth;
        }
        return value;
    }

    const QString& pattern_;
    qsizetype pos_;
    bool failed_ = false;
};

[[noreturn]] void badTemplate(const QString& pattern) {
    throw ConversionError(QStringLiteral("Неверный формат строки: ") + pattern);
}

}  // namespace

QString Format(const QString& pattern, const QVariantList& arguments) {
    QString result;
    result.reserve(pattern.size());
    int nextArgument = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != u'%') {
            result += pattern[i];
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == u'%') {
            result += u'%';
            ++i;
            continue;
        }
        SpecifierReader reader(pattern, i + 1);
        const std::optional<Specifier> specifier = reader.read();
        if (!specifier) badTemplate(pattern);
        const int argument = specifier->index.value_or(nextArgument);
        // Indexes are zero-based: %1:s uses the second argument, and a following %s the third.
        if (argument >= arguments.size()) badTemplate(pattern);
        nextArgument = argument + 1;
        const std::optional<QString> text = specifier->convert(arguments[argument], specifier->precision);
        if (!text) badTemplate(pattern);
        // Justification pads but never truncates a longer text.
        result += specifier->leftJustify ? text->leftJustified(specifier->width) : text->rightJustified(specifier->width);
        // Minus one because the loop's ++i moves onto the character after the specifier.
        i = reader.position() - 1;
    }
    return result;
}

}  // namespace zv
