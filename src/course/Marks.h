#pragma once
// The small rules of grading: typed answers, marks, times and the journal row.
#include <QDate>
#include <QList>
#include <QLocale>
#include <QStringList>
#include <QString>

namespace zv {

// A typed answer against the right answer of its field. A right answer
// "$1..." is a list answer: alternatives split at "#", pieces at the separator
// (empty: ","); every piece given must be one of an alternative's pieces, in
// any order, quotation marks and letter case ignored. Anything else (also a
// mode digit 2..9, or "$" and no digit) is compared whole. Blanks are
// dropped from both sides, so a right answer with a blank inside can be met.
bool CompareTextAnswer(const QString& rightAnswer, const QString& givenAnswer, const QString& separator);

// How CompareTextAnswer reached its answer, for authors testing their right
// answers (zorvan-check answer).
struct AnswerAlternative {
    QStringList pieces;  // as compared: trimmed, without blanks
    QList<int> matches;  // per given piece: the index of the piece it equals here, -1 none
    bool accepts = false;
};
struct AnswerTrace {
    bool right = false;
    QChar modeDigit;         // the digit after "$", null when the answer has none
    bool listMode = false;   // "$1"
    QString separator;       // as used: trimmed, "," when empty
    QString rightCompared;   // lower-cased, without the mode; plain mode compares it without blanks
    QString givenCompared;   // lower-cased, without blanks
    QStringList givenPieces; // list mode
    QList<AnswerAlternative> alternatives;  // list mode, in order
};
AnswerTrace TraceTextAnswer(const QString& rightAnswer, const QString& givenAnswer, const QString& separator);

// "2" .. "5" by the share of right answers; a total of 0 gives "2".
QString MarkOf(int right, int total);

// "hh:nn:ss".
QString TimeText(int seconds);

// One row of the journal, followed by CR LF and the insertion marker again; the
// date in the locale's short format (the system's, in the program).
QString JournalRow(int right, int total, const QDate& date, int elapsedSeconds, const QLocale& locale);

inline const QString kJournalMarker = QStringLiteral("<insert>");

}  // namespace zv
