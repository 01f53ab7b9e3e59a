#pragma once
// Message boxes captured instead of shown: for its lifetime the program writes
// every message and question to a log file of this object's own, one a line
// (line breaks inside a message written as "\n"); the previous log setting
// comes back after.
#include "support/ScopedEnv.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zv::test {

class MessageLog {
public:
    MessageLog();

    QString path() const;
    // Every message since the log was made or last cleared, as logged.
    QStringList messages() const;
    // The same, then forgets them.
    QStringList take();
    void clear();

private:
    QTemporaryDir dir_;
    ScopedEnv setting_;
};

}  // namespace zv::test
