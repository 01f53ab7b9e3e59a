// Any bytes as a description file: parsing must not fault, and every section and
// key the file lists must be readable under its listed name.
#include "archive/IniFile.h"
#include "platform/core/Codec.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto ini = zv::TPakIniFile::fromText(
        zv::codec::decode(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size))));
    const QString absent = QStringLiteral("\n");  // no value can hold a line break
    for (const QString& section : ini.ReadSections()) {
        if (!ini.SectionExists(section)) std::abort();
        for (const QString& key : ini.ReadSection(section))
            if (ini.ReadString(section, key, absent) == absent) std::abort();
    }
    return 0;
}
