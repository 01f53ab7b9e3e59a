#pragma once
// The commands of zorvan-pack. Each takes the arguments after its name and
// returns the exit code; messages go to standard error, never to a message box.
#include <QStringList>

namespace zv::pack {

enum ExitCode { kDone = 0, kNotAMember = 1, kFailed = 2 };

int create(const QStringList& args);
int list(const QStringList& args);
int cat(const QStringList& args);
int extract(const QStringList& args);

// Standard error, as UTF-8, one line.
void complain(const QString& text);
extern const char* const kUsage;

}  // namespace zv::pack
