#pragma once
// The program's own tables as the checker reads them: the type table with each
// type's keys, the dispatcher's commands and the commands of each host window.
// Nothing here is a copy: every list is asked of the table the program runs on.
#include "engine/Dispatcher.h"
#include "engine/KeyTable.h"
#include "engine/TypeTable.h"

#include <QStringList>

namespace zv::check {

// A window whose engines hand the commands they do not know to a host handler.
struct Host {
    QString name;
    QStringList files;  // the description files its engines build (lower case)
    QList<CommandInfo> commands;
};

// Registers the control types (as the program does at start); call once.
void LoadTables();

const QList<Host>& Hosts();
// The host of the engine building `file`; none for dialogs (form_show, the
// reading window), whose engines drop what they do not know.
const Host* HostOf(const QString& file);

const CommandInfo* EngineCommand(const QString& lowerName);
// The rows of a host for a command name (several for "goto").
QList<const CommandInfo*> HostCommands(const Host& host, const QString& lowerName);

// The keys a section of that type is read with, "type" and "master" included;
// empty for types whose keys are free (hot keys, none).
QStringList KeysOfType(const TypeRow& row);
const KeyInfo* KeyOfType(const TypeRow& row, const QString& lowerKey);
bool FreeKeys(const TypeRow& row);
// The key's kind, with the "action" keys (read as text) seen as action strings.
ValueKind KindOfKey(const TypeRow& row, const QString& lowerKey, const KeyInfo& info);
// Types whose click or key puts a value (the chosen item, the check state)
// into the action: in place of "insert", else after its last command.
bool AppendsValue(const QString& type);
QStringList TypeNames();

// The candidate closest to `word` when it is close enough to be a likely typo.
QString Nearest(const QString& word, const QStringList& candidates);

}  // namespace zv::check
