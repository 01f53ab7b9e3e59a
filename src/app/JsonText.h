#pragma once
// JSON text written straight into a byte buffer, for answers with many
// thousand entries (a tree of 100,000 nodes), where a QJsonObject per entry
// costs far more time and memory than the text itself.
#include <QByteArray>
#include <QJsonValue>
#include <QStringView>
#include <vector>

namespace zv::json {

// `text` quoted and escaped exactly as QJsonDocument writes it: quotes,
// backslashes and control characters escaped, the rest as UTF-8, a lone
// surrogate as \uXXXX.
void appendString(QByteArray& out, QStringView text);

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
