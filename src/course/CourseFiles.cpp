/*
 * Forwards course file reads to the archive readers: open returns a member's raw bytes and
 * readText returns a member's text.
 */
#include "course/CourseFiles.h"

#include "archive/Archive.h"
#include "archive/Readers.h"

namespace zv {

QByteArray ArchiveCourseFiles::open(const QString& name) { return OpenMember(name)->data(); }

QString ArchiveCourseFiles::readText(const QString& name) { return ReadMemberText(name); }

}  // namespace zv
