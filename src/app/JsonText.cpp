#include "app/JsonText.h"

#include <QCborValue>
#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>

namespace zv::json {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void appendUnicodeEscape(QByteArray& out, char16_t u) {
    const char escaped[] = {'\\', 'u', kHex[(u >> 12) & 0xf], kHex[(u >> 8) & 0xf], kHex[(u >> 4) & 0xf], kHex[u & 0xf]};
    out.append(escaped, sizeof escaped);
}

// The short escapes JSON has; every other control character is \u00XX.
char shortEscape(char16_t u) {
    switch (u) {
    case u'"': return '"';
    case u'\\': return '\\';
    case u'\b': return 'b';
    case u'\f': return 'f';
    case u'\n': return 'n';
    case u'\r': return 'r';
    case u'\t': return 't';
    default: return 0;
    }
}

// Two keys in the order QJsonObject keeps them (by code unit, which for the
// plain ASCII keys is by byte); inline, as it runs a few dozen times an object.
int compareKeys(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return static_cast<unsigned char>(*a) - static_cast<unsigned char>(*b);
}

}  // namespace

void appendString(QByteArray& out, QStringView text) {
    out.reserve(out.size() + text.size() + 2);
    out.append('"');
    const char16_t* at = text.utf16();
    const char16_t* const end = at + text.size();
    while (at != end) {
        const char16_t u = *at++;
        if (u < 0x80) {
            if (u >= 0x20 && u != u'"' && u != u'\\') {
                out.append(static_cast<char>(u));
            } else if (const char escape = shortEscape(u)) {
                out.append('\\').append(escape);
            } else {
                appendUnicodeEscape(out, u);
            }
        } else if (u < 0x800) {
            out.append(static_cast<char>(0xc0 | (u >> 6))).append(static_cast<char>(0x80 | (u & 0x3f)));
        } else if (QChar::isHighSurrogate(u) && at != end && QChar::isLowSurrogate(*at)) {
            const char32_t code = QChar::surrogateToUcs4(u, *at++);
            const char bytes[] = {static_cast<char>(0xf0 | (code >> 18)), static_cast<char>(0x80 | ((code >> 12) & 0x3f)),
                                  static_cast<char>(0x80 | ((code >> 6) & 0x3f)), static_cast<char>(0x80 | (code & 0x3f))};
            out.append(bytes, sizeof bytes);
        } else if (QChar::isSurrogate(u)) {
            appendUnicodeEscape(out, u);  // not a character: UTF-8 has no form for it
        } else {
            const char bytes[] = {static_cast<char>(0xe0 | (u >> 12)), static_cast<char>(0x80 | ((u >> 6) & 0x3f)),
                                  static_cast<char>(0x80 | (u & 0x3f))};
            out.append(bytes, sizeof bytes);
        }
    }
    out.append('"');
}

void appendValue(QByteArray& out, const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        out.append("null");
        return;
    case QJsonValue::Bool:
        out.append(value.toBool() ? "true" : "false");
        return;
    case QJsonValue::Double: {
        // Qt keeps a whole number that a double holds exactly as an integer,
        // and writes the two kinds apart.
        if (const QCborValue number = QCborValue::fromJsonValue(value); number.isInteger())
            out.append(QByteArray::number(number.toInteger()));
        else if (const double d = value.toDouble(); qIsFinite(d))
            out.append(QByteArray::number(d, 'g', QLocale::FloatingPointShortest));
        else
            out.append("null");
        return;
    }
    case QJsonValue::String:
        appendString(out, value.toString());
        return;
    case QJsonValue::Array: {
        out.append('[');
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            if (i) out.append(',');
            appendValue(out, array.at(i));
        }
        out.append(']');
        return;
    }
    case QJsonValue::Object: {
        out.append('{');
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it != object.begin()) out.append(',');
            appendString(out, it.key());
            out.append(':');
            appendValue(out, it.value());
        }
        out.append('}');
        return;
    }
    }
}

QByteArray& ObjectText::start(const char* key) {
    fields_.push_back({key, static_cast<qsizetype>(std::strlen(key)), values_.size(), 0});
    return values_;
}

void ObjectText::add(const char* key, QStringView text) { appendString(start(key), text); }

void ObjectText::add(const char* key, const char* latin1) { appendString(start(key), QString::fromLatin1(latin1)); }

void ObjectText::add(const char* key, bool flag) { start(key).append(flag ? "true" : "false"); }

void ObjectText::addInteger(const char* key, qint64 number) {
    char digits[24];  // written in place: a QByteArray per number would cost an allocation each
    const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    start(key).append(digits, end - digits);
}

void ObjectText::add(const char* key, const QJsonValue& value) { appendValue(start(key), value); }

void ObjectText::addText(const char* key, QByteArrayView json) { start(key).append(json); }

void ObjectText::writeTo(QByteArray& out) {
    const size_t count = fields_.size();
    for (size_t i = 0; i < count; ++i) fields_[i].to = i + 1 < count ? fields_[i + 1].from : values_.size();
    // An insertion sort: stable (the later of two equal keys stays later) and
    // quick for the dozen fields an object has.
    for (size_t i = 1; i < count; ++i)
        for (size_t j = i; j > 0 && compareKeys(fields_[j - 1].key, fields_[j].key) > 0; --j)
            std::swap(fields_[j - 1], fields_[j]);
    // The fields kept (of a key set twice, the later) and the size of their
    // text, which goes in at once: thousands of small appends cost more.
    size_t kept = 0;
    qsizetype size = 1;  // the closing brace
    for (size_t i = 0; i < count; ++i) {
        if (i + 1 < count && compareKeys(fields_[i].key, fields_[i + 1].key) == 0) continue;
        const Field& field = fields_[kept++] = fields_[i];
        size += 4 + field.keySize + (field.to - field.from);  // `{` or `,`, `"key":`, the value
    }
    if (kept == 0) ++size;  // `{}`
    const qsizetype at = out.size();
    if (out.capacity() < at + size) out.reserve(qMax(at + size, 2 * out.capacity()));
    out.resize(at + size);
    char* write = out.data() + at;
    const auto put = [&write](const char* from, qsizetype n) { write = std::copy_n(from, n, write); };
    *write++ = '{';
    for (size_t i = 0; i < kept; ++i) {
        const Field& field = fields_[i];
        if (i) *write++ = ',';
        *write++ = '"';
        put(field.key, field.keySize);
        *write++ = '"';
        *write++ = ':';
        put(values_.constData() + field.from, field.to - field.from);
    }
    *write++ = '}';
    Q_ASSERT(write == out.constData() + out.size());
    fields_.clear();
    values_.truncate(0);  // keeps its capacity for the next object
}

SplicedTexts::SplicedTexts() {
    quint64 key[2];
    QRandomGenerator::system()->fillRange(key);
    prefix_ = "\"zv-spliced-" + QByteArray(reinterpret_cast<const char*>(key), sizeof key).toHex() + '-';
}

QJsonValue SplicedTexts::placeholder(QByteArray text) {
    texts_.push_back(std::move(text));
    return QString::fromLatin1(prefix_.mid(1) + QByteArray::number(texts_.size() - 1));
}

QByteArray SplicedTexts::splice(const QByteArray& document) const {
    if (texts_.empty())
        return document;
    qsizetype total = document.size();
    for (const QByteArray& text : texts_) total += text.size();
    QByteArray out;
    out.reserve(total);
    qsizetype from = 0;
    for (qsizetype at = document.indexOf(prefix_); at >= 0; at = document.indexOf(prefix_, from)) {
        const qsizetype numberAt = at + prefix_.size();
        const qsizetype close = document.indexOf('"', numberAt);
        bool ok = false;
        const qsizetype n = document.mid(numberAt, close - numberAt).toLongLong(&ok);
        if (close < 0 || !ok || n < 0 || n >= static_cast<qsizetype>(texts_.size()))
            break;  // cannot happen: placeholders come only from this instance
        out.append(document.constData() + from, at - from).append(texts_[static_cast<size_t>(n)]);
        from = close + 1;
    }
    out.append(document.constData() + from, document.size() - from);
    return out;
}

}  // namespace zv::json
