// Any bytes as the course's option lines: every name read gives the value after
// its first "=", the first matching line winning, in any letter case; numbers
// read as the option rules say or give 0.
#include "archive/Values.h"
#include "course/KeepData.h"
#include "platform/core/Codec.h"

#include <QRegularExpression>
#include <cstdint>
#include <cstdlib>

using namespace zv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TKeepData options;
    options.LoadFromBytes(bytes);
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : codec::decode(bytes).split(lineEnd)) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0) continue;
        const QString name = line.left(equals);
        // Names compare lower-cased; upper-casing is no inverse (the micro sign
        // upper-cases to a Greek capital that lower-cases to another letter).
        const QString value = options.ReadText(codec::lower(name));
        if (value != options.ReadText(name)) std::abort();
        const std::optional<int> number = TryReadInteger(value);
        if (options.ReadInt(name) != number.value_or(0)) std::abort();
    }
    return 0;
}
