#pragma once
// The engine's dispatcher: runs the commands of an action string that name the
// engine's own operations and hands the first unknown one, with everything after
// it, to the host callback. Re-entrant: a command may dispatch again (click_but,
// a form_show dialog) while this dispatch waits.
#include "engine/Action.h"

#include <QList>
#include <QString>
#include <functional>

#include <memory>

class QObject;
class QTreeWidgetItem;
class QWidget;

namespace zv {

class EngineWindow;
class TSkFavorites;

// What the dispatcher needs of the engine that owns it; TSkStract implements it.
class DispatchEngine {
public:
    virtual ~DispatchEngine() = default;
    // The engine's lookups; a missing name is reported while ShowErrors is on.
    virtual QObject* GetControl(const QString& name) = 0;
    // GetComponent over the typed list of one description type ("button", "html" ...).
    virtual QObject* GetComponent(const QString& name, const QString& type) = 0;
    virtual void ReportError(const QString& message) = 0;
    // The description type an object was created as ("button", "check_box" ...);
    // "menu_item" for the items of pop-up menus; empty for anything else.
    virtual QString TypeOf(const QObject* object) const = 0;
    virtual ActionCallback HostCallback() const = 0;
    virtual QString HelpTopic() const = 0;
    virtual void SetHelpTopic(const QString& topic) = 0;
    // The window the engine builds on.
    virtual QWidget* Window() const = 0;
    // Whether lookups report a missing name; callers that may miss turn it off.
    virtual bool ShowErrors() const { return true; }
    virtual void SetShowErrors(bool) {}
    // The window's bookmarks (favourite commands); none for engines without them.
    virtual TSkFavorites* Favorites() { return nullptr; }
};

// The steps that leave the program or reach the desktop. Tests and headless runs
// replace them; each has a working default except newDialogWindow.
struct DispatchHooks {
    // form_close without a result: the program ends with this exit code.
    std::function<void(int exitCode)> exitProgram;
    // help: show a help file (Windows path) at a topic.
    std::function<void(const QString& file, const QString& topic)> showHelp;
    // run: open a file (Windows path) with parameters in its folder; never through a shell.
    std::function<void(const QString& file, const QString& parameters)> runFile;
    // form_show: a dialog window owned by `owner`, built by a new engine from the
    // description file, shown modally and destroyed with its engine when it closes.
    std::function<void(QWidget* owner, const QString& descriptionFile)> showDialog;
    // The empty dialog window (TfrmFORM) that showDialog builds on. The controls
    // layer installs it, as only it knows the window class; unset, form_show does nothing.
    std::function<std::unique_ptr<EngineWindow>(QWidget* owner)> newDialogWindow;
    // html_print and html_preview of an HTML view; the printing layer installs
    // them, and unset they do nothing.
    std::function<void(QObject* view)> printHtml;
    std::function<void(QWidget* owner, QObject* view)> previewHtml;
};
DispatchHooks& dispatchHooks();

// GetComponent without reporting a miss, for lookups that may rightly find nothing.
QObject* findQuietly(DispatchEngine& engine, const QString& name, const QString& type);

// One command a dispatcher or a host runs, as the course checker and the
// generated reference see it.
struct CommandInfo {
    QString name;
    QString targetType;   // the description type of the object argument 1 names; empty: any object
    bool hasTarget = false;
    int minArguments = 0;
    QString argument;     // a host row that answers one first argument only ("goto" "1")
};
// The dispatcher's own commands, in table order.
QList<CommandInfo> EngineCommands();

class Dispatcher {
public:
    explicit Dispatcher(DispatchEngine& engine) : engine_(engine) {}

    void ExecAction(const RHelpAction& record);
    // ExecAction of a record without anchor.
    void RunAction(const QString& text);
    // The click, double-click and change handler of controls.
    void ControlClick(QObject* control);
    // Key up of edit boxes, key down of extended trees; `key` is a Qt::Key.
    void ControlKey(QObject* control, int key);
    // The selection change of extended trees.
    void TreeExSelected(QObject* tree, QTreeWidgetItem* item);

    DispatchEngine& engine() const { return engine_; }

private:
    DispatchEngine& engine_;
};

}  // namespace zv
