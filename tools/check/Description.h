#pragma once
// Checks one interface description file as the engine builds it: sections and
// their types, keys and their values, parents, objects named by keys and the
// order the engine creates them in, hot keys and every action string.
#include "Actions.h"

namespace zv::check {

struct DescriptionResult {
    bool found = false;
    QHash<QString, QString> objects;  // lower-cased name -> type
};

// `topicHasPage` (may be unset) checks "info*N" and "memra*N".
DescriptionResult CheckDescription(const QString& file, CourseSource& course, Findings& out,
                                   const std::function<void(const QString&)>& dialogOpened,
                                   const std::function<bool(const QString&, const QString&)>& topicHasPage);

}  // namespace zv::check
