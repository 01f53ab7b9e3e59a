/*
 * Points the program's message log at messages.log in a temporary folder, reads that file back as
 * lines, and deletes it to clear.
 */
#include "support/MessageLog.h"

#include <QFile>

namespace zv::test {

// dir_ is declared before setting_, so the folder already exists when its path is taken here.
MessageLog::MessageLog() : setting_("ZORVAN_MESSAGE_LOG", dir_.filePath(QStringLiteral("messages.log")).toLocal8Bit()) {}

QString MessageLog::path() const { return dir_.filePath(QStringLiteral("messages.log")); }

QStringList MessageLog::messages() const {
    QFile log(path());
    // A missing file, because nothing was logged yet or the log was cleared, gives an empty list.
    if (!log.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QStringList MessageLog::take() {
    const QStringList lines = messages();
    clear();
    return lines;
}

void MessageLog::clear() { QFile::remove(path()); }

}  // namespace zv::test
