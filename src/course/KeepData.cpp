/*
 * Holds option lines and looks values up by name. LoadFromBytes or SetLines must fill the lines
 * before ReadText or ReadInt can find anything.
 */
#include "course/KeepData.h"

#include "archive/Values.h"
#include "platform/core/Codec.h"

#include <QRegularExpression>

namespace zv {

void TKeepData::LoadFromBytes(const QByteArray& bytes) {
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    lines_ = codec::decode(bytes).split(lineEnd);
    // A final line end leaves one empty piece after split; dropping it keeps a trailing newline
    // from adding a blank line.
    if (!lines_.isEmpty() && lines_.back().isEmpty()) lines_.removeLast();
}

QString TKeepData::ReadText(const QString& key) const {
    const QString wanted = codec::lower(key);
    for (const QString& line : lines_) {
        const qsizetype equals = line.indexOf(u'=');
        // Lines without "=" are skipped, and a line "=x" has an empty name.
        if (equals >= 0 && codec::lower(QStringView(line).left(equals)) == wanted)
            return line.mid(equals + 1);
    }
    return {};
}

int TKeepData::ReadInt(const QString& key) const { return TryReadInteger(ReadText(key)).value_or(0); }

}  // namespace zv
