#pragma once
// The whole course: options.txt, the description files and the windows they
// open, topic.xml with its pages and the links and pictures inside them, the
// test files with their templates, the journal template, archive member names
// and the encoding of every text file.
#include "Findings.h"

#include <QString>

namespace zv::check {

enum class CheckOutcome { Clean = 0, Errors = 1, Unreadable = 2 };

// Checks the course folder into `out`; Unreadable (and `error`) when the folder
// or its archive cannot be read.
CheckOutcome CheckCourse(const QString& folder, Findings& out, QString& error);

}  // namespace zv::check
