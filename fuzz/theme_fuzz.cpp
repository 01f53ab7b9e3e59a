// Any bytes as a theme file, stored plain or compressed: reading gives a style
// sheet or an error, never both; compressing a text and reading it back gives
// what reading the plain text gives; the class-name rewriting only adds the
// prefix to names, never changes or drops a character of the text.
#include "platform/theme/ThemeFile.h"

#include <cstdint>
#include <cstdlib>

using namespace zv;

namespace {

QString withoutPrefix(QString text) { return text.remove(QStringLiteral("zv--")); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const ThemeText read = parseThemeFile(bytes);
    if (!read.ok() && !read.styleSheet.isEmpty()) std::abort();

    if (!bytes.startsWith(kCompressedMagic)) {
        const ThemeText again = parseThemeFile(compressThemeText(bytes));
        if (again.ok() != read.ok() || again.styleSheet != read.styleSheet) std::abort();
    }

    const QString text = QString::fromUtf8(bytes);
    if (withoutPrefix(qualifyClassNames(text)) != withoutPrefix(text)) std::abort();
    return 0;
}
