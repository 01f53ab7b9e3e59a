#pragma once
// How the course logic reaches course files: the resource archive in the
// program, an in-memory set in tests.
#include <QByteArray>
#include <QString>

namespace zv {

class CourseFiles {
public:
    virtual ~CourseFiles() = default;
    // The file's bytes; empty when it was found nowhere (the reader says so to the user).
    virtual QByteArray open(const QString& name) = 0;
    // The file as text, each line followed by CR LF; empty when missing.
    virtual QString readText(const QString& name) = 0;
};

// Archive members first, loose files second.
class ArchiveCourseFiles : public CourseFiles {
public:
    QByteArray open(const QString& name) override;
    QString readText(const QString& name) override;
};

}  // namespace zv
