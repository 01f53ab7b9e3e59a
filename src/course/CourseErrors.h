#pragma once
// Errors shared by the course containers.
#include "archive/Values.h"

#include <QString>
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

}  // namespace zv
