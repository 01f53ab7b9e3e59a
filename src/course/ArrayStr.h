#pragma once
// The pieces of a page being assembled; joined into one HTML text.
#include <QStringList>

namespace zv {

class TArrayStr {
public:
    int Add(const QString& text);
    QString Get(int index) const;  // raises ListIndexError outside the list
    int Count() const { return int(texts_.size()); }
    void Clear() { texts_.clear(); }
    // Every text followed by CR LF.
    QString JoinLines() const;

private:
    QStringList texts_;
};

}  // namespace zv
