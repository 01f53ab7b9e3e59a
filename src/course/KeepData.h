#pragma once
// Option lines "name=value" (options.txt). The name is the text before the
// first "=", matched in any letter case; the first matching line wins; the
// value is everything after that "=", untrimmed.
#include <QByteArray>
#include <QStringList>

namespace zv {

class TKeepData {
public:
    // Windows-1251 bytes, any line ends.
    void LoadFromBytes(const QByteArray& bytes);
    void SetLines(const QStringList& lines) { lines_ = lines; }
    QString ReadText(const QString& key) const;  // empty when missing
    int ReadInt(const QString& key) const;       // 0 when missing or not a number

private:
    QStringList lines_;
};

}  // namespace zv
