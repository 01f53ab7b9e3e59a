/*
 * Collects texts in order and joins them with CR LF after each one. Get checks its index first and
 * raises ListIndexError outside the list.
 */
#include "course/ArrayStr.h"

#include "course/CourseErrors.h"

namespace zv {

int TArrayStr::Add(const QString& text) {
    texts_.append(text);
    // The count after appending, so the first Add returns 1.
    return Count();
}

QString TArrayStr::Get(int index) const {
    CheckListIndex(index, texts_.size());
    return texts_[index];
}

QString TArrayStr::JoinLines() const {
    QString joined;
    for (const QString& text : texts_) joined += text + QStringLiteral("\r\n");
    return joined;
}

}  // namespace zv
