// zorvan-pack: the course author's tool for resource archives. See kUsage.
#include "Commands.h"

#include <QString>
#include <array>
#include <cstdio>

namespace {

using Command = int (*)(const QStringList&);

// The first argument must match one of these names exactly; any other name ends with kFailed.
constexpr std::array<std::pair<const char*, Command>, 4> kCommands{{
    {"create", zv::pack::create},
    {"list", zv::pack::list},
    {"cat", zv::pack::cat},
    {"extract", zv::pack::extract},
}};

}  // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromUtf8(argv[i]);
    // With no arguments the usage goes to stderr with exit code 2, while --help prints it to
    // stdout and exits 0.
    if (args.isEmpty()) {
        std::fputs(zv::pack::kUsage, stderr);
        return zv::pack::kFailed;
    }
    if (args[0] == u"--help" || args[0] == u"-h") {
        std::fputs(zv::pack::kUsage, stdout);
        return zv::pack::kDone;
    }
    for (const auto& [name, command] : kCommands)
        if (args[0] == QLatin1String(name)) return command(args.mid(1));
    zv::pack::complain(QStringLiteral("неизвестная команда %1; справка: zorvan-pack --help").arg(args[0]));
    return zv::pack::kFailed;
}
