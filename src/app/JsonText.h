#pragma once
// JSON text written straight into a byte buffer, for answers with many
// thousand entries (a tree of 100,000 nodes, a window of 20,000 objects),
// where a QJsonObject per entry costs far more time and memory than the text.
#include <QByteArray>
#include <QJsonValue>
#include <QStringView>
#include <concepts>
#include <vector>

namespace zv::json {

// `text` quoted and escaped exactly as QJsonDocument writes it: quotes,
// backslashes and control characters escaped, the rest as UTF-8, a lone
// surrogate as \uXXXX.
void appendString(QByteArray& out, QStringView text);

// `value` as QJsonDocument writes it (compact): numbers that Qt keeps as
// integers without a fraction, other numbers in their shortest form, a number
// that is not finite as null, an object's keys in its own (sorted) order.
void appendValue(QByteArray& out, const QJsonValue& value);

// One JSON object's fields, given in any order and written in the order a
// QJsonObject keeps its keys (sorted), a later field of the same key in place
// of an earlier one. Kept between objects, so writing thousands of them
// allocates next to nothing.
class ObjectText {
public:
    // `key`: a literal of plain ASCII letters, digits and underscores (it is
    // written as it is, and only its pointer is kept until `writeTo`).
    void add(const char* key, QStringView text);
    void add(const char* key, const QString& text) { add(key, QStringView(text)); }
    void add(const char* key, const char* latin1);
    void add(const char* key, bool flag);
    void add(const char* key, double number) { add(key, QJsonValue(number)); }
    template <std::integral Int>
        requires(!std::same_as<Int, bool>)
    void add(const char* key, Int number) {
        addInteger(key, static_cast<qint64>(number));
    }
    void add(const char* key, const QJsonValue& value);
    void add(const char* key, std::nullptr_t) { add(key, QJsonValue(QJsonValue::Null)); }
    // `json`: the value's text, already written.
    void addText(const char* key, QByteArrayView json);
    // Appends `{...}` to `out` and starts the next object empty.
    void writeTo(QByteArray& out);

private:
    struct Field {
        const char* key;
        qsizetype keySize;
        qsizetype from, to;  // the value's text in values_
    };
    QByteArray& start(const char* key);
    void addInteger(const char* key, qint64 number);

    std::vector<Field> fields_;
    QByteArray values_;
};

// Texts written apart and put into a QJsonDocument's output afterwards: the
// document carries a placeholder string for each, unguessable (a fresh random
// key per instance), so no string of the course can be taken for one.
class SplicedTexts {
public:
    SplicedTexts();
    QJsonValue placeholder(QByteArray text);
    // `document` (QJsonDocument::toJson) with every placeholder replaced.
    QByteArray splice(const QByteArray& document) const;

private:
    QByteArray prefix_;  // `"` + the key: what each placeholder starts with
    std::vector<QByteArray> texts_;
};

}  // namespace zv::json
