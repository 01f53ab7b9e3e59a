/*
 * Builds the report for zorvan-check answer. ExplainAnswers removes the --separ pair from the
 * arguments and treats the first remaining one as the right answer. It passes each other argument,
 * with that right answer, to explainOne, which renders the trace TraceTextAnswer returns. For list
 * answers the report shows, for each alternative, which right piece each given piece matched.
 */
#include "Answer.h"

#include "course/Marks.h"

namespace zv::check {
namespace {

QString explainOne(const QString& right, const QString& given, const QString& separator, bool& isRight) {
    const AnswerTrace t = TraceTextAnswer(right, given, separator);
    isRight = t.right;
    QString out = QStringLiteral("«%1»: %2\n").arg(given, t.right ? QStringLiteral("верно") : QStringLiteral("неверно"));
    // An answer that compares as empty ends its report here, before either the whole or the list
    // comparison is shown.
    if (t.givenCompared.isEmpty()) return out + QStringLiteral("  пустой ответ всегда неверен\n");
    if (!t.listMode) {
        return out + QStringLiteral("  сравнивается целиком: «%1» и «%2»\n")
                         .arg(t.givenCompared, QString(t.rightCompared).remove(u' '));
    }
    out += QStringLiteral("  список через «%1»; части ответа: %2\n")
               .arg(t.separator, t.givenPieces.isEmpty() ? QStringLiteral("нет") : t.givenPieces.join(QStringLiteral(" | ")));
    for (qsizetype a = 0; a < t.alternatives.size(); ++a) {
        const AnswerAlternative& alt = t.alternatives[a];
        out += QStringLiteral("  вариант %1 [%2]: %3\n")
                   .arg(a + 1)
                   .arg(alt.pieces.join(QStringLiteral(" | ")),
                        alt.accepts && !t.givenPieces.isEmpty() ? QStringLiteral("принимает") : QStringLiteral("не принимает"));
        for (qsizetype p = 0; p < t.givenPieces.size(); ++p) {
            // For each given piece, matches holds the index of the alternative's piece it equals;
            // a missing entry reads as -1, meaning no match.
            const int match = alt.matches.value(p, -1);
            out += match >= 0 ? QStringLiteral("    «%1» = «%2»\n").arg(t.givenPieces[p], alt.pieces[match])
                              : QStringLiteral("    «%1» — нет в варианте\n").arg(t.givenPieces[p]);
        }
    }
    return out;
}

}  // namespace

QString ExplainAnswers(const QStringList& args, bool& allRight, QString& error) {
    QStringList rest = args;
    QString separator;
    // --separ may stand anywhere, and only its first occurrence and the word after it are removed.
    // E.g. "a;b" "b;a" --separ ";" leaves separator ";" and rest "a;b", "b;a".
    const qsizetype separ = rest.indexOf(QStringLiteral("--separ"));
    if (separ >= 0) {
        if (separ + 1 >= rest.size()) {
            error = QStringLiteral("после --separ нужен разделитель");
            return {};
        }
        separator = rest[separ + 1];
        rest.remove(separ, 2);
    }
    if (rest.size() < 2) {
        error = QStringLiteral("нужны правильный ответ и хотя бы один ответ ученика");
        return {};
    }
    const QString right = rest.takeFirst();
    // allRight is set only once the arguments are valid; on an error the caller's value is left as
    // it was.
    allRight = true;
    QString out = QStringLiteral("правильный ответ: «%1»\n").arg(right);
    for (const QString& given : rest) {
        bool isRight = false;
        out += explainOne(right, given, separator, isRight);
        allRight = allRight && isRight;
    }
    return out;
}

}  // namespace zv::check
