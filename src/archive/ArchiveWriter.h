#pragma once
// Writes an archive of the layout ArchiveFile reads: the header, the members in
// the order they are added, then the directory. The packer builds course
// archives with it; tests build their fixtures with it.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <vector>

namespace zv {

class ArchiveWriter {
public:
    // `out` must be open for writing and seekable; the header is written with
    // the first member, so an archive without members is an empty file.
    explicit ArchiveWriter(QIODevice& out);

    // `name` is stored byte for byte (callers lower-case and encode it); flag 1
    // scrambles the data, any other flag stores it as is. False with error() set
    // when the name is longer than 255 bytes or the archive would pass 2 GiB.
    bool add(QByteArrayView name, QByteArrayView data, quint8 flag = 0);
    // Writes the directory and puts its offset in the header.
    bool finish();
    QString error() const { return error_; }

    // The complete archive of the given members, for tests.
    struct Member {
        QByteArray name;
        QByteArray data;
        quint8 flag = 0;
    };
    static QByteArray build(const std::vector<Member>& members);

private:
    bool fail(const QString& why);
    bool writeHeader();
    bool write(QByteArrayView bytes);

    struct Entry {
        QByteArray name;
        quint32 offset;
        quint32 size;
        quint8 flag;
    };
    QIODevice& out_;
    std::vector<Entry> entries_;
    qint64 position_ = 0;
    QString error_;
};

}  // namespace zv
