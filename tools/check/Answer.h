#pragma once
// zorvan-check answer: the typed-answer comparison of grading, run on the
// command line, with what matched what in list answers.
#include <QStringList>

namespace zv::check {

// Arguments: RIGHT GIVEN... [--separ S]. Returns the report text; `allRight`
// tells whether every given answer was right.
QString ExplainAnswers(const QStringList& args, bool& allRight, QString& error);

}  // namespace zv::check
