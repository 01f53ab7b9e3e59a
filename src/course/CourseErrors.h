#pragma once
// Errors and number reading shared by the course containers.
#include "archive/Values.h"

#include <QString>
#include <optional>
#include <stdexcept>

namespace zv {

// Reading an entry outside a list: a fault in the caller, never in course data.
class ListIndexError : public std::out_of_range {
public:
    explicit ListIndexError(int index)
        : std::out_of_range(QStringLiteral("Индекс списка вне границ (%1)").arg(index).toStdString()) {}
};

inline void CheckListIndex(int index, qsizetype count) {
    if (index < 0 || index >= count) throw ListIndexError(index);
}

// A decimal integer as course options write it: leading blanks allowed, nothing after.
std::optional<int> OptionInteger(const QString& text);
// The same, raising the conversion error for anything that is not a number.
int IntegerOrThrow(const QString& text);

}  // namespace zv
