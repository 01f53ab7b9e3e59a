#pragma once
// Checks one action string the way the dispatcher will run it: the engine's own
// commands with their objects and arguments, then the first command the engine
// does not know, which goes to the window's host (or nowhere, in a dialog).
#include "Catalogue.h"
#include "Findings.h"

#include <QHash>
#include <QString>
#include <functional>

namespace zv::check {

class CourseSource;

struct ActionScope {
    CourseSource& course;
    const Host* host = nullptr;             // none: a dialog, whose engine drops unknown commands
    const QHash<QString, QString>* objects = nullptr;  // lower-cased object name -> type, of the engine
    // Description files that form_show opens from here, for checking them too.
    std::function<void(const QString& file)> dialogOpened;
    // Whether a topic number has a page of that kind ("info", "memra"); unset: not checked.
    std::function<bool(const QString& command, const QString& topic)> topicHasPage;
};

struct ActionPlace {
    QString file;
    int line = 0;
    bool valueAppended = false;  // the control puts its value after the action's last command
};

void CheckAction(const QString& action, const ActionScope& scope, const ActionPlace& place, Findings& out);

}  // namespace zv::check
