#pragma once
// What the start-up finds in the course folder: a course whose windows can be
// built (its struct_main.txt in interface.dat or beside it), or why there is
// none. A learner who starts the program on a wrong or broken folder is told
// once, in one message that names the folder and the reason.
#include <QString>

namespace zv {

inline const QString kMsgNoCourse = QStringLiteral("Не удаётся открыть курс из папки\n%1\n\nПричина: %2.");
inline const QString kReasonNoFolder = QStringLiteral("такой папки нет");
inline const QString kReasonNoArchive = QStringLiteral("в папке нет файла interface.dat");
inline const QString kReasonDamagedArchive = QStringLiteral("файл interface.dat повреждён (%1)");
inline const QString kReasonNoDescriptions =
    QStringLiteral("в файле interface.dat и в папке нет описаний окон курса (struct_main.txt)");
inline const QString kMsgArchiveDamaged =
    QStringLiteral("Файл interface.dat в папке\n%1\nповреждён (%2).\n\nКурс открыт из файлов, лежащих в папке.");

struct CourseStart {
    bool found = false;  // the windows can be built
    QString message;     // what to tell the learner; empty when all is well
};

// Opens the archive of the program folder (a host path for the messages) and
// looks for the course in it and beside it.
CourseStart OpenCourse(const QString& hostFolder);

// The message for a folder without a course.
QString NoCourseMessage(const QString& hostFolder, const QString& reason);

}  // namespace zv
