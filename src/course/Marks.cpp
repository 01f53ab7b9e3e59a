/*
 * Implements the grading helpers. TraceTextAnswer lower-cases both answers, reads an optional
 * "$digit" mode, and then compares either whole or piece by piece against each "#" alternative,
 * recording every step. CompareTextAnswer keeps only the verdict. MarkOf maps the integer
 * percentage of right answers to a mark. TimeText formats seconds, and JournalRow builds a table
 * row that ends in the marker again, so the next row lands after it.
 */
#include "course/Marks.h"

#include <QStringList>
#include <array>

namespace zv {
namespace {

// Only the space character is removed; tabs and other whitespace stay.
QString withoutBlanks(QString text) { return text.remove(u' '); }

QStringList pieces(const QString& text, const QString& separator) {
    QStringList out;
    for (const QString& piece : text.split(separator)) {
        const QString trimmed = piece.trimmed();
        // Empty pieces from doubled or trailing separators are dropped, so "a,,b," gives "a" and
        // "b".
        if (!trimmed.isEmpty()) out.append(trimmed);
    }
    return out;
}

// Quotation marks around a piece do not make it a different answer.
QString bare(QString piece) {
    return piece.remove(u'«').remove(u'»').remove(u'"').toLower();
}

AnswerAlternative traceAlternative(const QString& alternative, const QStringList& given, const QString& separator) {
    AnswerAlternative out;
    out.pieces = pieces(withoutBlanks(alternative.trimmed()), separator);
    QStringList accepted;
    for (const QString& piece : out.pieces) accepted.append(bare(piece));
    out.accepts = true;
    for (const QString& piece : given) {
        // Each given piece is looked up on its own, so a repeated piece can match the same
        // accepted piece twice, and not every accepted piece has to be given: with "$1a,b", a
        // given "a" is accepted.
        const int at = int(accepted.indexOf(bare(piece)));
        out.matches.append(at);
        if (at < 0) out.accepts = false;
    }
    return out;
}

}  // namespace

AnswerTrace TraceTextAnswer(const QString& rightAnswer, const QString& givenAnswer, const QString& separator) {
    AnswerTrace t;
    t.separator = separator.trimmed();
    if (t.separator.isEmpty()) t.separator = QStringLiteral(",");
    QString right = rightAnswer.trimmed().toLower();
    t.givenCompared = withoutBlanks(givenAnswer.trimmed().toLower());

    // The size must exceed 2, so "$1" alone stays a plain answer that is compared whole.
    if (right.size() > 2 && right[0] == u'$' && right[1] >= u'0' && right[1] <= u'9') {
        t.modeDigit = right[1];
        t.listMode = right[1] == u'1';
        right = right.mid(2);
    }
    t.rightCompared = right;
    // An empty given answer is never right, in either mode.
    if (t.givenCompared.isEmpty()) return t;
    if (!t.listMode) {
        t.right = t.givenCompared == withoutBlanks(right);
        return t;
    }
    t.givenPieces = pieces(t.givenCompared, t.separator);
    for (const QString& alternative : right.split(u'#')) {
        t.alternatives.append(traceAlternative(alternative, t.givenPieces, t.separator));
        // Every alternative is traced even after one accepts. A given answer made only of
        // separators, such as ",", has no pieces and is never right.
        if (!t.givenPieces.isEmpty() && t.alternatives.back().accepts) t.right = true;
    }
    return t;
}

bool CompareTextAnswer(const QString& rightAnswer, const QString& givenAnswer, const QString& separator) {
    return TraceTextAnswer(rightAnswer, givenAnswer, separator).right;
}

QString MarkOf(int right, int total) {
    struct Band {
        int fromPercent;
        const char* mark;
    };
    static constexpr std::array<Band, 3> kBands{{{75, "5"}, {50, "4"}, {25, "3"}}};
    if (total <= 0) return QStringLiteral("2");
    // qint64 keeps right*100 from overflowing, and the division floors: 3 of 4 is 75, which gives
    // "5"; 2 of 3 is 66, which gives "4".
    const qint64 percent = qint64(right) * 100 / total;
    for (const Band& band : kBands)
        if (percent >= band.fromPercent) return QString::fromLatin1(band.mark);
    return QStringLiteral("2");
}

QString TimeText(int seconds) {
    // Negative time shows as zero. Hours do not wrap: 90061 seconds gives "25:01:01".
    seconds = qMax(0, seconds);
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds % 3600 / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString JournalRow(int right, int total, const QDate& date, int elapsedSeconds, const QLocale& locale) {
    // The row ends in CR LF followed by kJournalMarker, so replacing the marker with this row
    // keeps a marker for the next one.
    return QStringLiteral("<tr align=\"center\"> <td>%1/%2</td> <td>%3</td> <td>%4</td> <td>%5</td> </tr>\r\n")
               .arg(right)
               .arg(total)
               .arg(MarkOf(right, total), locale.toString(date, QLocale::ShortFormat), TimeText(elapsedSeconds)) +
           kJournalMarker;
}

}  // namespace zv
