/*
 * Implements the zorvan-pack commands on top of ArchiveFile. Each command checks its argument
 * count, opens the archive through openOrComplain and returns one of the ExitCode values, with
 * every message sent through complain. create hands the work to FolderPacker. list, cat and
 * extract walk the archive directory and read members with readMember. Member bytes go to stdout
 * exactly as read, so cat can be piped into a file.
 */
#include "Commands.h"

#include "FolderPacker.h"
#include "archive/ArchiveFile.h"
#include "platform/core/Codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <memory>

namespace zv::pack {
namespace {

// Raw bytes with no text conversion or added newline, so binary members reach stdout intact.
void writeOut(QByteArrayView bytes) { std::fwrite(bytes.data(), 1, size_t(bytes.size()), stdout); }

// Prints the reason, then the help hint, and always yields kFailed (2).
int usageError(const QString& text) {
    complain(text);
    complain(QStringLiteral("Справка: zorvan-pack --help"));
    return kFailed;
}

// On failure the path and the text from describe(error) are printed and null is returned, so
// callers only need to test for null.
std::unique_ptr<ArchiveFile> openOrComplain(const QString& path) {
    ArchiveError error = ArchiveError::None;
    auto archive = ArchiveFile::open(path, error);
    if (!archive) complain(QStringLiteral("%1: %2").arg(path, describe(error)));
    return archive;
}

QString nameOf(const ArchiveEntry& entry) { return codec::decode(entry.name); }

}  // namespace

void complain(const QString& text) { std::fprintf(stderr, "zorvan-pack: %s\n", text.toUtf8().constData()); }

// Each --scramble takes the next argument as a glob and may repeat anywhere; every other argument
// is positional in order. For example "create a.dat dir --scramble *.htm" gives positional [a.dat,
// dir] and globs [*.htm]. A --scramble with nothing after it is a usage error.
int create(const QStringList& args) {
    QStringList positional;
    QStringList globs;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] != u"--scramble") {
            positional << args[i];
        } else if (i + 1 < args.size()) {
            globs << args[++i];
        } else {
            return usageError(QStringLiteral("после --scramble нужен шаблон имён"));
        }
    }
    // positional[0] is the archive to write, positional[1] the folder to pack.
    if (positional.size() != 2) return usageError(QStringLiteral("create: нужны АРХИВ и ПАПКА"));
    FolderPacker packer(positional[1], globs);
    if (packer.write(positional[0])) return kDone;
    complain(packer.error());
    return kFailed;
}

int list(const QStringList& args) {
    if (args.size() != 1) return usageError(QStringLiteral("list: нужен АРХИВ"));
    const auto archive = openOrComplain(args[0]);
    if (!archive) return kFailed;
    const ArchiveDirectory& directory = archive->directory();
    for (int i = 0; i < directory.count(); ++i) {
        const ArchiveEntry e = directory.entry(i);
        // One tab-separated line per entry in directory order: name, size, offset, flag.
        writeOut(QStringLiteral("%1\t%2\t%3\t%4\n").arg(nameOf(e)).arg(e.size).arg(e.offset).arg(e.flag).toUtf8());
    }
    return kDone;
}

int cat(const QStringList& args) {
    if (args.size() != 2) return usageError(QStringLiteral("cat: нужны АРХИВ и ИМЯ"));
    const auto archive = openOrComplain(args[0]);
    if (!archive) return kFailed;
    // A name that cannot be made into a key is reported exactly like one that is absent, and both
    // return kNotAMember (1).
    const MemberKey key(args[1]);
    const int index = key.valid() ? archive->directory().find(key.bytes()) : -1;
    if (index < 0) {
        complain(QStringLiteral("%1: нет в архиве").arg(args[1]));
        return kNotAMember;
    }
    QByteArray bytes;
    if (!archive->readMember(index, bytes)) {
        complain(QStringLiteral("%1: данные лежат за концом архива").arg(args[1]));
        return kFailed;
    }
    writeOut(bytes);
    return kDone;
}

int extract(const QStringList& args) {
    if (args.size() != 2) return usageError(QStringLiteral("extract: нужны АРХИВ и ПАПКА"));
    const auto archive = openOrComplain(args[0]);
    if (!archive) return kFailed;
    // The trailing slash in inside makes the prefix test exact: with root "/out", a target
    // "/out2/x" does not pass. A root of "/" already ends in a slash and is kept as it is.
    const QString root = QDir::cleanPath(QDir(args[1]).absolutePath());
    const QString inside = root.endsWith(u'/') ? root : root + u'/';
    const ArchiveDirectory& directory = archive->directory();
    int skipped = 0;
    QByteArray bytes;
    // In file order, so of two equal names the later one stays on disk, as FindMember reads it.
    for (int i = 0; i < directory.count(); ++i) {
        const QString name = nameOf(directory.entry(i));
        // Backslashes become '/' and cleanPath resolves "..", so a name like "..\x" lands outside
        // inside and fails the startsWith check below.
        const QString target = QDir::cleanPath(inside + QString(name).replace(u'\\', u'/'));
        QString problem;
        if (!target.startsWith(inside) || name.contains(QChar(0)))
            problem = QStringLiteral("имя ведёт за пределы папки");
        else if (!archive->readMember(i, bytes))
            problem = QStringLiteral("данные лежат за концом архива");
        else if (QFile out(target); !QDir().mkpath(QFileInfo(target).path()) || !out.open(QIODevice::WriteOnly) ||
                                    out.write(bytes) != bytes.size())
            problem = QStringLiteral("не удаётся записать %1").arg(target);
        // A failed entry does not stop the loop; it is counted, and any skip turns the result into
        // kFailed.
        if (problem.isEmpty()) continue;
        complain(QStringLiteral("%1: %2, пропущено").arg(name, problem));
        ++skipped;
    }
    return skipped == 0 ? kDone : kFailed;
}

const char* const kUsage = R"(zorvan-pack: архивы ресурсов курса (interface.dat) для Zorvan.

  zorvan-pack create АРХИВ ПАПКА [--scramble ШАБЛОН]...
      Записывает в АРХИВ все файлы из ПАПКИ и её подпапок. Имя в архиве - путь
      от ПАПКИ через обратную косую черту, строчными буквами, в Windows-1251;
      файлы идут по порядку имён, так что одна и та же папка даёт один и тот же
      архив. Файлы, подходящие под ШАБЛОН (* ? [...]), хранятся зашифрованными;
      шаблон без "/" сравнивается с именем файла (*.htm - все страницы), шаблон
      с "/" - с путём от ПАПКИ (topics/*.htm). Регистр букв не важен. Пустая
      ПАПКА даёт пустой файл: это архив без файлов, и программа его открывает.
  zorvan-pack list АРХИВ
      Строка на запись каталога в порядке файла: имя (UTF-8), размер, смещение,
      флаг (1 - зашифрован), через табуляцию.
  zorvan-pack cat АРХИВ ИМЯ
      Выводит байты файла ИМЯ из архива (расшифрованные). ИМЯ - в UTF-8, в любом
      регистре, с обратной косой чертой: "темы\тема 1.htm".
  zorvan-pack extract АРХИВ ПАПКА
      Записывает все файлы архива в ПАПКУ. Имя, ведущее за пределы ПАПКИ,
      отвергается с сообщением и пропускается.
  zorvan-pack --help
      Эта справка.

Коды выхода: 0 - готово; 1 - (cat) такого файла нет в архиве; 2 - неверный
вызов, архив не открывается (причина - в сообщении), файл не прочитать или не
записать, или extract пропустил какие-то файлы.
)";

}  // namespace zv::pack
