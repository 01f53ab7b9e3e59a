// Arbitrary description text through the value and path rules. The first byte
// picks the function and its small arguments; a line break splits two texts.
#include "archive/Paths.h"
#include "archive/Values.h"
#include "platform/core/Codec.h"

#include <cstdint>
#include <cstdlib>

using namespace zv;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetProgramFolder(QStringLiteral("Z:\\course\\"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t pick = data[0];
    const QByteArrayView bytes(data + 1, qsizetype(size - 1));
    // Both spellings: course bytes, and Unicode that Windows-1251 cannot hold.
    const QString text = (pick & 0x40) ? QString::fromUtf8(bytes) : codec::decode(bytes);
    const qsizetype cut = text.indexOf(u'\n');
    const QString first = text.left(cut);
    const QString second = cut < 0 ? QString() : text.mid(cut + 1);
    const bool flag = pick & 0x80;

    switch (pick % 5) {
        case 0:
            try {
                ParseColor(text);
            } catch (const ConversionError&) {
            }
            break;
        case 1:
            ParseBool(text, flag);
            break;
        case 2: {
            // The fields put back together with '*' give the text again.
            QStringList fields;
            for (int n = 1; n <= text.count(u'*') + 1; ++n) fields << NthField(text, n);
            if (fields.join(u'*') != text || !NthField(text, int(text.count(u'*')) + 2).isEmpty()) std::abort();
            NthField(text, (pick >> 3) - 4);
            break;
        }
        case 3: {
            const QString resolved = ResolveRelativePath(first, second);
            if (first.size() >= 2 && first[1] == u':' && resolved != first) std::abort();
            break;
        }
        case 4: {
            const QString action = InsertIntoAction(first, second, flag);
            if (first.isEmpty() && !action.isEmpty()) std::abort();
            const bool appended = flag && !first.isEmpty() && !first.contains(QStringLiteral("insert"));
            if (appended && !(action.startsWith(first) && action.endsWith(second))) std::abort();
            break;
        }
    }
    return 0;
}
