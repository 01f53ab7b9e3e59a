#include "course/Marks.h"

#include <QStringList>
#include <array>

namespace zv {
namespace {

enum class AnswerMode { Plain, List };

QString withoutBlanks(QString text) { return text.remove(u' '); }

QStringList pieces(const QString& text, const QString& separator) {
    QStringList out;
    for (const QString& piece : text.split(separator)) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty()) out.append(trimmed);
    }
    return out;
}

// Quotation marks around a piece do not make it a different answer.
QString bare(QString piece) {
    return piece.remove(u'«').remove(u'»').remove(u'"').toLower();
}

bool alternativeAccepts(const QString& alternative, const QStringList& given, const QString& separator) {
    QStringList accepted;
    for (const QString& piece : pieces(withoutBlanks(alternative.trimmed()), separator))
        accepted.append(bare(piece));
    for (const QString& piece : given)
        if (!accepted.contains(bare(piece))) return false;
    return true;
}

bool listAnswerRight(const QString& right, const QString& given, const QString& separator) {
    const QStringList givenPieces = pieces(given, separator);
    if (givenPieces.isEmpty()) return false;
    for (const QString& alternative : right.split(u'#'))
        if (alternativeAccepts(alternative, givenPieces, separator)) return true;
    return false;
}

}  // namespace

bool CompareTextAnswer(const QString& rightAnswer, const QString& givenAnswer, const QString& separator) {
    QString separ = separator.trimmed();
    if (separ.isEmpty()) separ = QStringLiteral(",");
    QString right = rightAnswer.trimmed().toLower();
    const QString given = withoutBlanks(givenAnswer.trimmed().toLower());
    if (given.isEmpty()) return false;

    AnswerMode mode = AnswerMode::Plain;
    if (right.size() > 2 && right[0] == u'$' && right[1] >= u'0' && right[1] <= u'9') {
        if (right[1] == u'1') mode = AnswerMode::List;
        right = right.mid(2);
    }
    return mode == AnswerMode::List ? listAnswerRight(right, given, separ) : given == withoutBlanks(right);
}

QString MarkOf(int right, int total) {
    struct Band {
        int fromPercent;
        const char* mark;
    };
    static constexpr std::array<Band, 3> kBands{{{75, "5"}, {50, "4"}, {25, "3"}}};
    if (total <= 0) return QStringLiteral("2");
    const qint64 percent = qint64(right) * 100 / total;
    for (const Band& band : kBands)
        if (percent >= band.fromPercent) return QString::fromLatin1(band.mark);
    return QStringLiteral("2");
}

QString TimeText(int seconds) {
    seconds = qMax(0, seconds);
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds % 3600 / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString JournalRow(int right, int total, const QDate& date, int elapsedSeconds, const QLocale& locale) {
    return QStringLiteral("<tr align=\"center\"> <td>%1/%2</td> <td>%3</td> <td>%4</td> <td>%5</td> </tr>\r\n")
               .arg(right)
               .arg(total)
               .arg(MarkOf(right, total), locale.toString(date, QLocale::ShortFormat), TimeText(elapsedSeconds)) +
           kJournalMarker;
}

}  // namespace zv
