// Any text as a format template over a fixed mix of arguments: a result or a
// ConversionError, never a fault.
#include "archive/Format.h"
#include "archive/Values.h"
#include "platform/core/Codec.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QVariantList arguments = {QStringLiteral("Тема"), -42, 2.5, QString(), qint64(1) << 40};
    const QString pattern =
        zv::codec::decode(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    try {
        zv::Format(pattern, arguments);
    } catch (const zv::ConversionError&) {
    }
    return 0;
}
