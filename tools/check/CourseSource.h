#pragma once
// The course as the program reads it: every name goes through the program's own
// lookup (archive member first, loose file beside it second). A course kept
// unpacked in an `archive/` folder (as the demo is) is packed into a temporary
// archive first, exactly as the build packs it, so the lookup is the same.
#include "course/CourseFiles.h"

#include <QHash>
#include <QStringList>
#include <QTemporaryFile>
#include <memory>

namespace zv::check {

struct Member {
    QString stored;  // the name as the archive holds it (Windows-1251 decoded)
    QString shown;   // where the author edits it
};

class CourseSource : public CourseFiles {
public:
    // Opens the course folder; none (and `error` in Russian) when it cannot be read.
    static std::unique_ptr<CourseSource> open(const QString& folder, QString& error);
    ~CourseSource() override;

    bool exists(const QString& name) const;  // ResourceExists
    // What a report names for a course file: the file the author edits.
    QString shown(const QString& name) const;
    const QList<Member>& members() const { return members_; }
    // Loose files beside the archive, relative to the course folder.
    const QStringList& looseFiles() const { return loose_; }
    QString folder() const { return folder_; }

    // CourseFiles: bytes of a file that exists; empty for a missing one (no message).
    QByteArray open(const QString& name) override;
    QString readText(const QString& name) override;

private:
    CourseSource() = default;
    bool load(const QString& folder, QString& error);
    bool packFolder(const QString& archiveFolder, QString& error);

    QString folder_;
    std::unique_ptr<QTemporaryFile> packed_;
    QList<Member> members_;
    QHash<QString, QString> shownByKey_;  // lower-cased member name -> shown
    QStringList loose_;
};

}  // namespace zv::check
