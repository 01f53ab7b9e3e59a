/*
 * Checks one action string command by command, in the order the dispatcher runs them, and writes
 * errors and warnings into Findings at the given place. For a command the engine knows, it checks
 * the argument count, the target object against scope.objects and any file arguments, then moves
 * on to the next command. The first command the engine does not know goes to the host's rows and
 * ends the walk, with a warning if commands follow it. Without a host, that command is reported
 * and the walk continues. Arguments holding "insert" on a control that appends its value are left
 * unchecked.
 */
#include "Actions.h"

#include "CourseSource.h"
#include "engine/Command.h"

namespace zv::check {
namespace {

QString argumentsText(int n) { return QString::number(n); }

// Candidates for the typo hint: the engine's commands, plus the host's when there is one, each
// name listed once.
QStringList knownCommandNames(const ActionScope& scope) {
    QStringList names;
    for (const CommandInfo& c : EngineCommands()) names.append(c.name);
    if (scope.host)
        for (const CommandInfo& c : scope.host->commands) names.append(c.name);
    names.removeDuplicates();
    return names;
}

// A control that puts its value into its action replaces "insert" with it.
bool isPlaceholder(const QString& argument, const ActionPlace& place) {
    // E.g. a list box's "html_load frame insert": the second argument becomes the chosen item, so
    // it is not checked as a file.
    return place.valueAppended && argument.contains(QStringLiteral("insert"));
}

// The arguments a command names files with, by position.
struct FileArgument {
    const char* command;
    int index;
};
// Indexes are zero-based: html_load names its file with its second argument, form_show with its
// first.
constexpr FileArgument kFileArguments[] = {
    {"html_load", 1}, {"form_show", 0}, {"read", 0}, {"play_other", 0}, {"flash_load", 1}, {"media_load", 1},
};

void checkFiles(const RCommand& command, const ActionScope& scope, const ActionPlace& place, Findings& out) {
    for (const FileArgument& f : kFileArguments) {
        // Too few arguments is reported by the count check, so here such a command is simply
        // skipped.
        if (command.name != QLatin1String(f.command) || command.arguments.size() <= f.index) continue;
        const QString file = command.arguments[f.index];
        if (isPlaceholder(file, place)) continue;
        // A form_show file that exists is passed to dialogOpened so that the dialog's own
        // description gets checked too.
        if (!scope.course.exists(file))
            out.error(place.file, place.line,
                      QStringLiteral("%1: файл %2 не найден ни в архиве, ни рядом с ним").arg(command.name, file));
        else if (command.name == u"form_show" && scope.dialogOpened)
            scope.dialogOpened(file);
    }
}

void checkEngineCommand(const CommandInfo& info, const RCommand& command, bool last, const ActionScope& scope,
                        const ActionPlace& place, Findings& out) {
    const int given = int(command.arguments.size());
    // An appended value (a tree node's address) may hold several arguments.
    const int needed = last && place.valueAppended ? 0 : info.minArguments;
    if (given < needed) {
        out.error(place.file, place.line,
                  QStringLiteral("%1: нужно аргументов не меньше %2, а дано %3")
                      .arg(command.name, argumentsText(info.minArguments), argumentsText(given)));
        return;
    }
    // The target is checked only when the engine's objects are known; names are matched
    // lower-cased, as the table's keys are.
    if (info.hasTarget && given > 0 && scope.objects) {
        const QString name = command.arguments[0];
        if (isPlaceholder(name, place)) return;
        const auto found = scope.objects->constFind(name.toLower());
        // An empty targetType accepts an object of any type.
        if (found == scope.objects->cend())
            out.error(place.file, place.line, QStringLiteral("%1: нет объекта %2").arg(command.name, name));
        else if (!info.targetType.isEmpty() && *found != info.targetType)
            out.error(place.file, place.line,
                      QStringLiteral("%1: объект %2 имеет тип %3, а команда работает с типом %4")
                          .arg(command.name, name, *found, info.targetType));
    }
    checkFiles(command, scope, place, out);
}

void checkHostCommand(const QList<const CommandInfo*>& rows, const RCommand& command, const ActionScope& scope,
                      const ActionPlace& place, Findings& out) {
    // value(0) gives an empty string for a command without arguments.
    const QString first = command.arguments.value(0);
    QStringList fixed;
    // Rows with a fixed argument name the pages a command opens (goto has several rows), and the
    // first argument must be one of them. When no row fixes one, any first argument passes.
    for (const CommandInfo* row : rows)
        if (!row->argument.isEmpty()) fixed.append(row->argument);
    if (!fixed.isEmpty() && !fixed.contains(first)) {
        out.error(place.file, place.line,
                  QStringLiteral("%1*%2: такой страницы нет; есть %3").arg(command.name, first, fixed.join(u", ")));
        return;
    }
    // rows is never empty here, because CheckAction calls this only for names the host knows. An
    // appended value waives the minimum whether or not the command is last, unlike the engine
    // check.
    const int needed = place.valueAppended ? 0 : rows.front()->minArguments;
    if (int(command.arguments.size()) < needed) {
        out.error(place.file, place.line,
                  QStringLiteral("%1: нужно аргументов не меньше %2, а дано %3")
                      .arg(command.name, argumentsText(rows.front()->minArguments),
                           argumentsText(int(command.arguments.size()))));
        return;
    }
    // The topic check runs only when the caller supplies topicHasPage and a first argument is
    // present.
    if (scope.topicHasPage && !first.isEmpty() && !scope.topicHasPage(command.name, first))
        out.error(place.file, place.line,
                  QStringLiteral("%1*%2: у темы %2 нет такой страницы в topic.xml").arg(command.name, first));
    checkFiles(command, scope, place, out);
}

}  // namespace

void CheckAction(const QString& action, const ActionScope& scope, const ActionPlace& place, Findings& out) {
    const TSkCommand commands(action);
    for (int i = 0; i < commands.Count(); ++i) {
        const RCommand& command = commands.At(i);
        // The control's value takes the place of the whole command (a list of actions to choose from).
        if (command.name.isEmpty() || isPlaceholder(command.name, place)) continue;
        const bool last = i == commands.Count() - 1;
        // Engine commands are looked up first, so a name that both tables hold is checked as the
        // engine's.
        if (const CommandInfo* info = EngineCommand(command.name)) {
            checkEngineCommand(*info, command, last, scope, place, out);
            continue;
        }
        const QList<const CommandInfo*> rows = scope.host ? HostCommands(*scope.host, command.name)
                                                          : QList<const CommandInfo*>();
        if (rows.isEmpty()) {
            const QString nearest = Nearest(command.name, knownCommandNames(scope));
            const QString hint = nearest.isEmpty() ? QString() : QStringLiteral(" (может быть, %1?)").arg(nearest);
            const QString who = scope.host ? QStringLiteral("ни движок, ни %1").arg(scope.host->name)
                                            : QStringLiteral("движок этого окна (у него нет хозяина)");
            out.error(place.file, place.line,
                      QStringLiteral("команду %1 не выполняет %2%3").arg(command.name, who, hint));
            // Without a host, the engine drops the unknown command and runs the rest, so the walk
            // goes on.
            if (scope.host) return;  // the host got it and everything after it
            continue;
        }
        checkHostCommand(rows, command, scope, place, out);
        if (!last)
            out.warning(place.file, place.line,
                        QStringLiteral("команды после %1 не выполняются: окно выполняет только первую "
                                       "переданную ему команду")
                            .arg(command.name));
        // A host command ends the walk, whether or not other commands follow it.
        return;
    }
}

}  // namespace zv::check
