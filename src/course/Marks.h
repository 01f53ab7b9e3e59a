#pragma once
// The small rules of grading: typed answers, marks, times and the journal row.
#include <QDate>
#include <QLocale>
#include <QString>

namespace zv {

// A typed answer against the right answer of its field. A right answer
// "$1..." is a list answer: alternatives split at "#", pieces at the separator
// (empty: ","); every piece given must be one of an alternative's pieces, in
// any order, quotation marks and letter case ignored. Anything else (also a
// mode digit 2..9, or "$" and no digit) is compared whole. Blanks are
// dropped from both sides, so a right answer with a blank inside can be met.
bool CompareTextAnswer(const QString& rightAnswer, const QString& givenAnswer, const QString& separator);

// "2" .. "5" by the share of right answers; a total of 0 gives "2".
QString MarkOf(int right, int total);

// "hh:nn:ss".
QString TimeText(int seconds);

// One row of the journal, followed by CR LF and the insertion marker again; the
// date in the locale's short format (the system's, in the program).
QString JournalRow(int right, int total, const QDate& date, int elapsedSeconds, const QLocale& locale);

inline const QString kJournalMarker = QStringLiteral("<insert>");

}  // namespace zv
