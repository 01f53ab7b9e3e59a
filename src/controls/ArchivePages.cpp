/*
 * Installs, once per process, the HTML view's page-file hooks as the archive's path and member
 * functions; any later call finds the static already set and does nothing.
 */
#include "controls/ArchivePages.h"

#include "archive/Archive.h"
#include "archive/Paths.h"
#include "platform/html/PageFiles.h"

namespace zv {

void useArchiveForPages() {
    static const bool installed = [] {
        html::setPageFiles({
            ProgramFolder,
            AbsolutePath,
            ResolveRelativePath,
            ResourceExists,
            [](const QString& name) { return OpenMember(name)->data(); },
        });
        return true;
    }();
    (void)installed;
}

}  // namespace zv
