/*
 * Cuts an action string into commands by taking each "//" piece off the front, then its name
 * before the first "*". GetCommandText rebuilds one command from its lower-cased name and kept
 * arguments.
 */
#include "engine/Command.h"

#include "archive/Values.h"

namespace zv {

TSkCommand::TSkCommand(const QString& action) {
    QString remainder = action;
    while (!remainder.isEmpty()) {
        QString command = SplitFirst(remainder, QStringLiteral("//"));
        const QString name = SplitFirst(command, QStringLiteral("*"));
        if (name.isEmpty()) continue;  // a leading or doubled "//", or a bare "*..."
        commands_.push_back({name.toLower(), command,
                             command.split(u'*', Qt::SkipEmptyParts), remainder});
    }
}

// Dropped empty arguments stay dropped: "Go**x" comes back as "go*x".
QString TSkCommand::GetCommandText(int i) const {
    const RCommand& command = At(i);
    QString text = command.name;
    for (const QString& argument : command.arguments) text += u'*' + argument;
    return text;
}

}  // namespace zv
