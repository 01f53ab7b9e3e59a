// Any description value through the engine's value readers: integers, fonts,
// skins, anchors and cursors give a value or raise ConversionError, and what
// they give obeys the form's rules. The first byte picks the reader.
#include "engine/ValueForms.h"
#include "FuzzApplication.h"

#include <QFont>
#include <cstdlib>

using namespace zv;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startOffscreenApplication();  // fonts and cursors want a GUI application
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const QString text = codec::decode(QByteArrayView(data + 1, qsizetype(size - 1)));
    try {
        switch (data[0] % 5) {
            case 0: {
                // A number read and written back in decimal reads the same again.
                const int value = ReadInteger(text);
                if (ReadInteger(QString::number(value)) != value) std::abort();
                break;
            }
            case 1: {
                const FontSpec described = ReadFontSpec(text);
                QFont font;
                QColor colour;
                ParseFont(font, colour, described);
                break;
            }
            case 2: {
                // The first field and the second, split at the first "*".
                const SkinSpec described = ReadSkinSpec(text);
                if (!text.startsWith(described.first)) std::abort();
                break;
            }
            case 3:
                ReadAnchorSpec(text);
                break;
            case 4:
                CursorFromId(ReadCursorId(text));
                break;
        }
    } catch (const ConversionError&) {
    }
    return 0;
}
