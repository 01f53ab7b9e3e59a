/*
 * Decides at start-up whether the course windows can be built and what to tell the learner.
 * OpenCourse opens interface.dat without reporting, then looks for struct_main.txt. If the
 * description is found but the archive is damaged, the result carries a warning. If it is not
 * found, the single message names the folder and the first reason that holds: no archive, a
 * damaged archive, or no descriptions.
 */
#include "app/CourseStart.h"

#include "archive/Archive.h"
#include "archive/Paths.h"
#include "platform/core/FileSystem.h"

#include <QDir>

namespace zv {
namespace {

const QString kArchiveName = QStringLiteral("interface.dat");
const QString kMainDescription = QStringLiteral("struct_main.txt");

QString shownFolder(const QString& hostFolder) {
    return QDir::toNativeSeparators(QDir::cleanPath(hostFolder));
}

// The archive's reasons read as sentences; inside ours they continue one.
QString asClause(QString text) {
    if (!text.isEmpty()) text[0] = text[0].toLower();
    return text;
}

}  // namespace

QString NoCourseMessage(const QString& hostFolder, const QString& reason) {
    return kMsgNoCourse.arg(shownFolder(hostFolder), reason);
}

CourseStart OpenCourse(const QString& hostFolder) {
    const QString archive = AbsolutePath(kArchiveName);
    const bool archivePresent = fs::fileExists(archive);
    const ArchiveError error = OpenArchiveSilently(archive);
    // A missing archive is never reported as damaged, whatever the open returned. For example, no
    // interface.dat plus a struct_main.txt beside it gives a found course with an empty message.
    const bool damaged = archivePresent && error != ArchiveError::None;
    const QString damage = damaged ? asClause(describe(error)) : QString();

    if (ResourceExists(kMainDescription))
        return {true, damaged ? kMsgArchiveDamaged.arg(shownFolder(hostFolder), damage) : QString()};
    const QString reason = !archivePresent ? kReasonNoArchive
                           : damaged       ? kReasonDamagedArchive.arg(damage)
                                           : kReasonNoDescriptions;
    return {false, NoCourseMessage(hostFolder, reason)};
}

}  // namespace zv
