#pragma once
// Turns a folder into an archive: every file below it under its relative path
// with backslashes, lower-cased, in Windows-1251, sorted by that name so the
// same folder always gives the same bytes.
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

namespace zv::pack {

class FolderPacker {
public:
    // A glob without '/' matches a file's name, one with '/' its path below the folder.
    FolderPacker(const QString& folder, const QStringList& scrambleGlobs);
    // False with error() set when a file cannot be named in or read into the archive.
    bool write(const QString& archivePath);
    QString error() const { return error_; }

private:
    struct File {
        QString relativePath;  // with '/'
        QByteArray storedName;
        bool scrambled;
    };
    bool collect(const QString& skipPath, std::vector<File>& files);
    bool scrambles(const QString& relativePath) const;
    bool fail(const QString& why);

    QString folder_;
    std::vector<std::pair<QRegularExpression, bool>> globs_;  // pattern, matches the whole path
    QString error_;
};

}  // namespace zv::pack
