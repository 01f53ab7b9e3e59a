/*
 * Reads and reshapes the text values that courses write. Names are looked up in small tables after
 * lower-casing, and unknown names get a fallback. Integers and colours accept '$' hexadecimal with
 * explicit range and length checks and throw ConversionError through ReadInteger and ParseColor.
 * The string helpers cut '*'-separated fields and action strings, and only AskOpenFileName, and
 * ActionArgument through it, reach outside through services().
 */
#include "archive/Values.h"

#include "platform/core/Codec.h"
#include "platform/core/Services.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace zv {
namespace {

// Names are lower-case because lookUpName lowers its input before comparing; unknown names give
// the caller's fallback.
constexpr std::array<std::pair<const char16_t*, TextAlign>, 3> kTextAligns{{
    {u"center", TextAlign::Center},
    {u"left", TextAlign::Left},
    {u"right", TextAlign::Right},
}};

constexpr std::array<std::pair<const char16_t*, ControlAlign>, 7> kControlAligns{{
    {u"bottom", ControlAlign::Bottom},
    {u"client", ControlAlign::Client},
    {u"custom", ControlAlign::Custom},
    {u"left", ControlAlign::Left},
    {u"none", ControlAlign::None},
    {u"right", ControlAlign::Right},
    {u"top", ControlAlign::Top},
}};

template <typename Table, typename Value>
Value lookUpName(const Table& table, const QString& text, Value fallback) {
    const QString lowered = codec::lower(text);
    for (const auto& [name, value] : table)
        if (lowered == QStringView(name)) return value;
    return fallback;
}

// Blanks and control characters, the way description values are trimmed.
bool isTrimmed(QChar c) { return c.unicode() <= u' '; }

// Every character up to U+0020 counts, so tabs and CR go but a no-break space stays.
QString trimControls(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isTrimmed(text[first])) ++first;
    while (last > first && isTrimmed(text[last - 1])) --last;
    return text.mid(first, last - first);
}

// "#RRGGBB..." -> "$BBGGRR"; five or fewer characters after '#' stay as written.
QString htmlToPlatformOrder(const QString& digits) {
    // "#112233" gives "$332211" and "#FFF" gives "$FFF"; with seven or more digits only the first
    // six are used.
    if (digits.size() <= 5) return u'$' + digits;
    return u'$' + digits.mid(4, 2) + digits.mid(2, 2) + digits.mid(0, 2);
}

// Digits only: the number reader would also take a sign or blanks.
bool isHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// A platform colour is a 32-bit value, so at most eight hexadecimal digits.
constexpr qsizetype kMaxColorDigits = 8;

bool isDecimalDigit(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

std::optional<int> TryReadInteger(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace()) ++start;
    QStringView digits = QStringView(text).mid(start);
    bool negative = false;
    if (digits.startsWith(u'-') || digits.startsWith(u'+')) {
        negative = digits.startsWith(u'-');
        digits = digits.mid(1);
    }
    const bool hex = digits.startsWith(u'$');
    // The sign comes before '$': "-$10" is -16, while "$-10" fails.
    if (hex) digits = digits.mid(1);
    const bool wellFormed =
        !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), hex ? isHexDigit : isDecimalDigit);
    bool ok = false;
    // Too many digits make toLongLong fail, leaving ok false, so the result is nullopt rather than
    // a wrapped value.
    const qint64 magnitude = wellFormed ? digits.toLongLong(&ok, hex ? 16 : 10) : 0;
    const qint64 value = negative ? -magnitude : magnitude;
    // Decimal values must fit in int, while hexadecimal ones may reach $FFFFFFFF.
    const qint64 high = hex ? std::numeric_limits<quint32>::max() : std::numeric_limits<int>::max();
    if (!ok || value > high || value < std::numeric_limits<int>::min()) return std::nullopt;
    // Hexadecimal values above int's range wrap through quint32: "$FFFFFFFF" gives -1 and
    // "$80000000" gives the int minimum, while "-$FFFFFFFF" is below the minimum and gives
    // nullopt.
    return static_cast<int>(static_cast<quint32>(value));
}

int ReadInteger(const QString& text) {
    if (const std::optional<int> value = TryReadInteger(text)) return *value;
    throw ConversionError(QStringLiteral("\"%1\" не является целым числом").arg(text));
}

TextAlign TextAlignmentFromName(const QString& text) {
    // An unknown name centres the text.
    return lookUpName(kTextAligns, text, TextAlign::Center);
}

ControlAlign ControlAlignFromName(const QString& text) {
    return lookUpName(kControlAligns, text, ControlAlign::None);
}

bool ParseBool(const QString& text, bool defaultValue) {
    // " TRUE " and "1" read as true; any other word, such as "yes", gives defaultValue.
    const QString value = codec::lower(trimControls(text));
    if (value == u"true" || value == u"1") return true;
    if (value == u"false" || value == u"0") return false;
    return defaultValue;
}

QString BoolToFlag(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

TColor ParseColor(const QString& text) {
    QString hex;
    // Three spellings are accepted: "#RRGGBB" is reordered, "$BBGGRR" is kept, and bare digits are
    // read as hexadecimal, so "#FF0000" and "$0000FF" are both red.
    if (text.startsWith(u'#'))
        hex = htmlToPlatformOrder(text.mid(1));
    else if (text.startsWith(u'$'))
        hex = text;
    else
        hex = u'$' + text;
    const QStringView digits = QStringView(hex).mid(1);
    // An empty value, "#" alone and nine or more digits are all rejected.
    const bool valid = !digits.isEmpty() && digits.size() <= kMaxColorDigits &&
                       std::all_of(digits.begin(), digits.end(), isHexDigit);
    if (!valid) throw ConversionError(QStringLiteral("\"%1\" не является допустимым значением цвета").arg(text));
    // At most eight hexadecimal digits always fit in 32 bits.
    return digits.toUInt(nullptr, 16);
}

QString NthField(const QString& text, int n) {
    // Fields are numbered from 1: NthField("a*b*c", 2) gives "b", and n past the last field gives
    // an empty string.
    if (n <= 0) return {};
    qsizetype start = 0;
    for (int field = 1; field < n; ++field) {
        const qsizetype star = text.indexOf(u'*', start);
        if (star < 0) return {};
        start = star + 1;
    }
    const qsizetype end = text.indexOf(u'*', start);
    // The last field runs to the end of the text.
    return text.mid(start, end < 0 ? -1 : end - start);
}

QString SplitFirst(QString& text, const QString& separator) {
    const qsizetype at = separator.isEmpty() ? -1 : text.indexOf(separator);
    // With no separator, or an empty one, the whole text is returned and the caller's text is
    // emptied.
    if (at < 0) return std::exchange(text, QString());
    const QString head = text.left(at);
    // The caller's text keeps what follows the separator: "a*b*c" with "*" returns "a" and leaves
    // "b*c".
    text.remove(0, at + separator.size());
    return head;
}

QString SplitLast(const QString& text, const QString& separator) {
    if (separator.isEmpty()) return {};
    // "a*b*c" with "*" gives "a*b", and a text without the separator gives an empty string.
    const qsizetype at = text.lastIndexOf(separator);
    return at >= separator.size() ? text.left(at) : QString();
}

QString TextBefore(const QString& text, const QString& separator) {
    const qsizetype at = separator.isEmpty() ? -1 : text.indexOf(separator);
    // Without the separator the whole text is returned.
    return at < 0 ? text : text.left(at);
}

QString TakeChars(QString& text, int n) {
    if (n <= 0) return {};
    // Asking for at least the whole length takes everything and empties the caller's text.
    if (text.size() <= n) return std::exchange(text, QString());
    const QString head = text.left(n);
    text.remove(0, n);
    return head;
}

QString ActionArgument(const QStringList& arguments, int index) {
    if (index < 0 || index >= arguments.size()) return {};
    const QString& argument = arguments[index];
    const QString lowered = codec::lower(argument);
    const qsizetype open = lowered.indexOf(u'(');
    // Only an argument named open_file before '(', in any case, is replaced; any other argument is
    // returned as written.
    if (QStringView(lowered).left(open) != u"open_file") return argument;
    QString tail;
    if (open >= 0) {
        const qsizetype close = lowered.indexOf(u')', open + 1);
        // The filter comes from the lower-cased text, so "Open_File(.TXT)" asks with "*.txt";
        // without ')' the filter runs to the end.
        tail = lowered.mid(open + 1, close < 0 ? -1 : close - open - 1);
    }
    return AskOpenFileName(u'*' + tail);
}

QString AskOpenFileName(const QString& filter) { return services().askOpenFileName(filter); }

QString InsertIntoAction(const QString& actionTemplate, const QString& value, bool append) {
    if (actionTemplate.isEmpty()) return {};
    static const QString kPlaceholder = QStringLiteral("insert");
    // Every "insert" is replaced; the match is case-sensitive.
    if (actionTemplate.contains(kPlaceholder)) return QString(actionTemplate).replace(kPlaceholder, value);
    if (!append) return actionTemplate;
    // "go" with "x" gives "go*x", and so does "go*", since no second '*' is added.
    return actionTemplate + (actionTemplate.endsWith(u'*') ? QString() : QStringLiteral("*")) + value;
}

int FindInList(const QStringList& list, const QString& text, int start,
               const std::function<void(int)>& progress, bool prefix) {
    const QString wanted = codec::lower(text);
    // A negative start counts from 0, and matching ignores case on both sides.
    for (int i = qMax(start, 0); i < list.size(); ++i) {
        const QString entry = codec::lower(list[i]);
        const bool match = prefix ? entry.startsWith(wanted) : entry.contains(wanted);
        // Progress is reported before the match test, so a match at index 3 reports 4.
        if (progress) progress(i + 1);
        if (match) return i;
    }
    return -1;
}

QString ShortenAtWord(const QString& text, int n) {
    // Text shorter than n comes back unchanged. With n 10, "hello world!" is cut to "hello wor",
    // then back to its last space, giving "hello..."; a cut text with no space is returned without
    // dots.
    if (n <= 0 || text.size() < n) return text;
    const QString head = text.left(n - 1);
    const qsizetype space = head.lastIndexOf(u' ');
    return space < 0 ? head : head.left(space) + QStringLiteral("...");
}

QString CollapseSpaces(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        // Line breaks are removed rather than turned into spaces, so "a\r\nb" gives "ab"; runs of
        // spaces become one space, and tabs are kept.
        if (c == u'\r' || c == u'\n') continue;
        if (c == u' ' && result.endsWith(u' ')) continue;
        result += c;
    }
    return result;
}

// Negative odd numbers give -1 here, not 0, so they are still reported as odd.
bool IsEven(qint64 n) { return n % 2 == 0; }

}  // namespace zv
