#include "controls/ArchiveThemes.h"

#include "archive/Archive.h"
#include "archive/Paths.h"
#include "platform/theme/ThemeFile.h"

namespace zv {

void useArchiveForThemes() {
    static const bool installed = [] {
        setThemeFileReader([](const QString& name) -> std::optional<QByteArray> {
            // The archive reports a name found nowhere and hands back an empty stream.
            const QByteArray bytes = OpenMember(name)->data();
            if (bytes.isEmpty() && !ResourceExists(name)) return std::nullopt;
            return bytes;
        });
        return true;
    }();
    (void)installed;
}

}  // namespace zv
