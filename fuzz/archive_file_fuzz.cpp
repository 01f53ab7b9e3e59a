// Any bytes as interface.dat on disk, opened through its real path the way the
// program opens it (positioned reads from the file): every member the directory
// lists reads whole or not at all, and the loose-file fallback never fakes a
// member of the archive.
#include "archive/Archive.h"
#include "archive/ArchiveFile.h"
#include "archive/Paths.h"
#include "FuzzSupport.h"

#include <cstdlib>

using namespace zv;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceQtMessages();
    qputenv("ZORVAN_MESSAGE_LOG", "/dev/null");
    SetProgramFolder(fs::toWindows(fuzz::folder().path()) + u'\\');
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::writeFile(QStringLiteral("interface.dat"), fuzz::bytesOf(data, size));
    const QString hostPath = fuzz::folder().filePath(QStringLiteral("interface.dat"));

    ArchiveError error = ArchiveError::None;
    const auto file = ArchiveFile::open(hostPath, error);
    if (!file != (error != ArchiveError::None)) std::abort();

    if (OpenArchiveSilently(path) != error) std::abort();
    if (!file) return 0;
    if (ArchiveMemberCount() != file->directory().count()) std::abort();
    QByteArray direct, member;
    for (int i = 0; i < file->directory().count(); ++i) {
        const ArchiveEntry entry = file->directory().entry(i);
        const bool whole = file->readMember(i, direct);
        const bool inside = qint64(entry.offset) + entry.size <= qint64(size);
        if (whole != inside) std::abort();
        ExtractMember(member, i);
        if (member != direct) std::abort();
    }
    CloseArchive();
    return 0;
}
