#include "course/Journal.h"

#include "archive/Readers.h"
#include "course/Marks.h"
#include "platform/core/Codec.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Services.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace zv {
namespace {

const QString kFileName = QStringLiteral("Journal.htm");
const QString kAppendFailed = QStringLiteral("Не удалось сохранить результат теста в журнал.");
const QString kClearFailed = QStringLiteral("Не удалось очистить журнал.");

// The folder name comes from the course; "..", "." and absolute forms are dropped
// so the journal always stays inside the user's data folder.
QString safeFolderName(const QString& name) {
    QStringList kept;
    for (const QString& part : QString(name).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts))
        if (part != u"." && part != u".." && !part.contains(u':')) kept.append(part);
    return kept.join(u'/');
}

QString readArchiveTemplate() { return ReadMemberList(kJournalTemplate).join(QStringLiteral("\r\n")); }

// Lines end in CR LF, the last one too, whatever the template used.
QByteArray journalBytes(const QString& text) {
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineEnd);
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    QString joined;
    for (const QString& line : lines) joined += line + QStringLiteral("\r\n");
    return codec::encode(joined);
}

QString reasonOf(QFileDevice::FileError error, const QString& path) {
    switch (error) {
        case QFileDevice::PermissionsError: return QStringLiteral("Нет прав на запись в файл «%1».").arg(path);
        case QFileDevice::ResourceError: return QStringLiteral("Недостаточно места на диске для файла «%1».").arg(path);
        default: return QStringLiteral("Ошибка записи в файл «%1».").arg(path);
    }
}

}  // namespace

Journal::Journal(const QString& journalFolderName, TemplateReader readTemplate)
    : readTemplate_(readTemplate ? std::move(readTemplate) : TemplateReader(readArchiveTemplate)) {
    QString base = services().specialFolder(SpecialFolder::AppData);
    if (!base.endsWith(u'/')) base += u'/';
    const QString name = safeFolderName(journalFolderName);
    folder_ = name.isEmpty() ? base : base + name + u'/';
}

QString Journal::folder() const { return folder_; }
QString Journal::filePath() const { return folder_ + kFileName; }
bool Journal::exists() const { return QFile::exists(filePath()); }

bool Journal::write(const QString& text, const QString& failure) {
    if (!QDir().mkpath(folder_)) {
        services().message(failure + QStringLiteral("\r\nНе удалось создать папку «%1».").arg(folder_));
        return false;
    }
    // Unbuffered, so a short write (a full disk) shows here instead of vanishing
    // in a flush that reports success for the part it managed.
    const QByteArray bytes = journalBytes(text);
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size()) {
        const QFileDevice::FileError error = file.error();
        file.cancelWriting();
        services().message(failure + QStringLiteral("\r\n") + reasonOf(error, filePath()));
        return false;
    }
    if (!file.commit()) {
        services().message(failure + QStringLiteral("\r\n") + reasonOf(file.error(), filePath()));
        return false;
    }
    return true;
}

bool Journal::AppendJournalRow(const QString& row) {
    QString text;
    if (exists()) {
        QFile file(filePath());
        // An unreadable journal is left alone: writing the template over it would lose its rows.
        if (!file.open(QIODevice::ReadOnly)) {
            services().message(kAppendFailed + QStringLiteral("\r\nНе удалось прочитать файл «%1».").arg(filePath()));
            return false;
        }
        text = codec::decode(file.readAll());
    } else {
        text = readTemplate_();
    }
    return write(text.replace(kJournalMarker, row), kAppendFailed);
}

// Every result goes at once, so the learner is asked first; Нет is the default.
bool Journal::ClearJournal(JournalView& view) {
    if (!services().confirm(kAskClear, false)) return false;
    const bool written = write(readTemplate_(), kClearFailed);
    ShowJournal(view);
    return written;
}

void Journal::ShowJournal(JournalView& view) const {
    view.setJournalView();
    if (exists())
        view.loadJournalFile(fs::toWindows(filePath()));
    else
        view.loadCourseFile(kJournalTemplate);
}

bool Journal::UpdateJournalButton(JournalButton& button) const {
    const bool present = exists();
    button.setJournalEnabled(present);
    return present;
}

}  // namespace zv
