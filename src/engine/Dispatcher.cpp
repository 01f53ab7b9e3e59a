/*
 * Runs action strings. ExecAction parses each string with TSkCommand and looks every command name
 * up in a fixed table. It then finds the row's object from argument 0 and calls the row's handler,
 * which reaches the control through small interfaces by dynamic_cast. The first name not in the
 * table goes, together with the rest of the string, to the engine's host callback, and that ends
 * the dispatch. Clicks and keys are first turned into an action by per-type builder tables. Steps
 * that leave the program or reach the desktop go through the replaceable dispatchHooks.
 */
#include "engine/Dispatcher.h"

#include "archive/Paths.h"
#include "archive/Values.h"
#include "engine/ActionTargets.h"
#include "engine/Command.h"
#include "engine/EngineWindow.h"
#include "engine/Favorites.h"
#include "engine/InputTargets.h"
#include "engine/ModalRun.h"
#include "engine/Stract.h"
#include "engine/ValueForms.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Services.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QUrl>
#include <QWidget>

namespace zv {
namespace {

const QString kNotFound = QStringLiteral("Не найден файл ");
const QString kCannotRun = QStringLiteral("Не удалось запустить ");
const QString kCheckBoxEnableError = QStringLiteral("Проверте параметр enable_control для чекьокса ");
const QString kMenuAnchorMissing = QStringLiteral("menu_show. Не найден контрол ");
const QString kMsgDialogOpen = QStringLiteral("form_show. Окно %1 уже открыто, второй раз оно не открывается");

// ---- one command in progress ---------------------------------------------------

struct CommandCall {
    Dispatcher& dispatcher;
    DispatchEngine& engine;
    const RCommand& command;
    // The command's first and second arguments, taken from ActionArgument. Where a row has a
    // target type, A0 names the object.
    QString a0;
    QString a1;
    QObject* target = nullptr;  // the object the row's finder found from A0
    bool stop = false;          // the program is ending: nothing after this runs
    RHelpAction anchor{};       // where the dispatched action came from
};

using Handler = void (*)(CommandCall&);

// How a row finds its object from A0: not at all, any object (GetControl), or
// the typed list of one description type.
struct CommandRow {
    const char* name;
    const char* targetType;  // nullptr: no object; "": GetControl; else GetComponent
    Handler run;
    int arguments = -1;  // the fewest arguments the command works with; -1: 1 with an object, else 0
};

// A null or mismatched object gives nullptr, so each handler below does nothing when its target
// lacks the interface.
template <class Interface>
Interface* as(QObject* object) {
    return dynamic_cast<Interface*>(object);
}

QWidget* widget(QObject* object) { return qobject_cast<QWidget*>(object); }

// ---- handlers ------------------------------------------------------------------

void doNothing(CommandCall&) {}

// This re-enters the dispatcher: the named control's own action runs nested inside the current
// dispatch.
void clickTarget(CommandCall& c) { c.dispatcher.ControlClick(c.target); }

void setDown(CommandCall& c) {
    if (auto* button = as<DownState>(c.target)) button->SetDown(ParseBool(c.a1, true));
}

void toggleDown(CommandCall& c) {
    if (auto* button = as<DownState>(c.target)) button->ToggleDown();
}

void toggleVisible(CommandCall& c) {
    if (auto* control = as<VisibilityToggle>(c.target)) control->ToggleVisible();
}

void setVisible(CommandCall& c) {
    // visible, enabled and img_visible accept any widget; a target that is not a widget is
    // ignored.
    if (QWidget* w = widget(c.target)) w->setVisible(ParseBool(c.a1, true));
}

void setEnabled(CommandCall& c) {
    if (QWidget* w = widget(c.target)) w->setEnabled(ParseBool(c.a1, true));
}

// Image controls stop fitting their pictures while the window changes size.
template <void (PictureCommands::*operation)()>
void forEachPicture(QWidget* window) {
    if (!window) return;
    for (QWidget* child : window->findChildren<QWidget*>())
        if (auto* picture = as<PictureCommands>(child)) (picture->*operation)();
}

// Without A0 the window closes and the program exits, and stop ends the dispatch so no later
// command touches the closed window. With A0 the number becomes the window's modal result and only
// the window closes. Picture scaling is suspended first in both cases.
void formClose(CommandCall& c) {
    QWidget* window = c.engine.Window();
    forEachPicture<&PictureCommands::SuspendScale>(window);
    if (c.a0.isEmpty()) {
        if (window) window->close();
        dispatchHooks().exitProgram(0);
        c.stop = true;
        return;
    }
    const int result = ReadInteger(c.a0);
    if (auto* commands = as<WindowCommands>(window)) commands->SetModalResult(result);
    if (window) window->close();
}

void formMinimize(CommandCall& c) {
    if (auto* window = as<WindowCommands>(c.engine.Window())) window->Minimize();
}

// Scaling is suspended before the maximise toggle and resumed right after it.
void formMaximize(CommandCall& c) {
    QWidget* window = c.engine.Window();
    forEachPicture<&PictureCommands::SuspendScale>(window);
    if (auto* commands = as<WindowCommands>(window)) commands->ToggleMaximized();
    forEachPicture<&PictureCommands::ResumeScale>(window);
}

void formShow(CommandCall& c) {
    // An empty A0 is ignored. The default hook shows the dialog modally, so this returns only
    // after the dialog has closed.
    if (!c.a0.isEmpty()) dispatchHooks().showDialog(c.engine.Window(), c.a0);
}

void runFile(CommandCall& c) {
    // An empty path from AbsolutePath means nothing runs; A1 is passed on as the parameter string.
    const QString file = AbsolutePath(c.a0);
    if (!file.isEmpty()) dispatchHooks().runFile(file, c.a1);
}

void setHelpTopic(CommandCall& c) { c.engine.SetHelpTopic(c.a0); }

void showHelp(CommandCall& c) {
    const QString file = AbsolutePath(c.a0);
    if (file.isEmpty()) return;
    // An explicit A1 topic wins over the one stored by help_id.
    dispatchHooks().showHelp(file, c.a1.isEmpty() ? c.engine.HelpTopic() : c.a1);
}

void gridPrint(CommandCall& c) {
    if (auto* grid = as<GridCommands>(c.target)) grid->PrintGrid();
}

template <void (PictureCommands::*operation)()>
void picture(CommandCall& c) {
    if (auto* image = as<PictureCommands>(c.target)) (image->*operation)();
}

void imgLoad(CommandCall& c) {
    if (auto* image = as<PictureCommands>(c.target)) image->LoadPicture(c.a1);
}

// test shows its first two arguments joined by "*", for example "a*b".
void showTest(CommandCall& c) { services().message(c.a0 + u'*' + c.a1); }

template <void (HtmlCommands::*operation)()>
void html(CommandCall& c) {
    if (auto* view = as<HtmlCommands>(c.target)) (view->*operation)();
}

void htmlLoad(CommandCall& c) {
    if (auto* view = as<HtmlCommands>(c.target)) {
        view->SyncLinkedTree(c.a1);
        view->LoadFile(c.a1);
    }
}

void htmlGoTop(CommandCall& c) {
    if (auto* view = as<HtmlCommands>(c.target)) view->SetPosition(0);
}

void htmlGoHistory(CommandCall& c) {
    // A1 is read as an integer history index.
    if (auto* view = as<HtmlCommands>(c.target)) view->SetHistoryIndex(ReadInteger(c.a1));
}

void comboLoad(CommandCall& c) {
    if (auto* box = as<ItemsReload>(c.target)) box->ReloadItems(c.a1);
}

void deleteFavorite(CommandCall& c) {
    // The whole text after the first "*" is used, so a value holding "*" still matches. For
    // example, menu_del_favore*toc*12 deletes "toc*12".
    if (TSkFavorites* favorites = c.engine.Favorites()) favorites->DeleteFavorite(c.command.text);
}

// Without an anchor of its own (a hot key), the menu drops below the control
// named in A1; failing that, it opens at the screen's top-left corner.
void menuShow(CommandCall& c) {
    auto* menu = as<MenuTarget>(c.target);
    if (!menu) return;
    menu->FillHistoryMenu(c.engine);
    RHelpAction& at = c.anchor;
    // Any nonzero field counts as an anchor. A record from RunAction carries only the action text.
    const bool anchored = at.anchorHeight != 0 || at.anchorLeft != 0 || at.anchorTop != 0;
    if (!anchored && !c.a1.isEmpty()) {
        // Quiet lookups: the anchor control may be a button or a speed button.
        QObject* control = findQuietly(c.engine, c.a1, QStringLiteral("button"));
        if (!control) control = findQuietly(c.engine, c.a1, QStringLiteral("sp_button"));
        if (const QWidget* w = widget(control)) {
            // Global coordinates: the menu opens at the control's left edge, at its top plus its
            // height, just under it.
            const QPoint origin = w->mapToGlobal(QPoint(0, 0));
            at.anchorHeight = w->height();
            at.anchorLeft = origin.x();
            at.anchorTop = origin.y();
        } else {
            services().message(kMenuAnchorMissing + c.a1);
        }
    }
    // When there is no anchor and no control was found, the menu opens at (0,0).
    menu->PopupAt(QPoint(at.anchorLeft, at.anchorTop + at.anchorHeight));
}

// The trees' commands: tree_go_history reads its entry as an integer.
template <class Tree, void (Tree::*operation)()>
void onTree(CommandCall& c) {
    if (auto* target = as<Tree>(c.target)) (target->*operation)();
}

template <class Tree>
void treeGo(CommandCall& c) {
    if (auto* target = as<Tree>(c.target)) target->GoToAddress(c.a1);
}

void treeGoHistory(CommandCall& c) {
    if (auto* target = as<TreeCommands>(c.target)) target->GoHistory(ReadInteger(c.a1));
}

// A favourite of the contents tree names its node by the tree's action and the
// node's index over the whole tree; one of the extended tree by its address.
QString treeFavoriteValue(CommandCall& c, const TreeCommands& tree) {
    const auto* holder = as<ActionHolder>(c.target);
    // For example, a tree whose action is "toc" with absolute index 3 selected gives "toc*3".
    // tree_add_favorite stores that as caption=toc*3.
    return (holder ? holder->Action() : QString()) + u'*' + QString::number(tree.SelectedAbsoluteIndex());
}

void treeAddFavorite(CommandCall& c) {
    const auto* tree = as<TreeCommands>(c.target);
    TSkFavorites* favorites = c.engine.Favorites();
    // A negative index means no node is selected, and nothing is added.
    if (tree && favorites && tree->SelectedAbsoluteIndex() >= 0)
        favorites->AddFavorite(tree->SelectedCaption() + u'=' + treeFavoriteValue(c, *tree));
}

void treeDelFavorite(CommandCall& c) {
    const auto* tree = as<TreeCommands>(c.target);
    TSkFavorites* favorites = c.engine.Favorites();
    if (tree && favorites && tree->SelectedAbsoluteIndex() >= 0) favorites->DeleteFavorite(treeFavoriteValue(c, *tree));
}

void treeExAddFavorite(CommandCall& c) {
    const auto* tree = as<TreeExCommands>(c.target);
    const auto* page = as<PageTree>(c.target);
    TSkFavorites* favorites = c.engine.Favorites();
    // Both interfaces must be on the same object, and an empty address adds nothing.
    if (!tree || !page || !favorites || page->SelectedAddress().isEmpty()) return;
    favorites->AddFavorite(tree->FocusedCaption() + u'=' + page->SelectedAddress());
}

void htmlPrint(CommandCall& c) {
    // While the printing hooks are unset, html_print and html_preview do nothing.
    if (c.target && dispatchHooks().printHtml) dispatchHooks().printHtml(c.target);
}

void htmlPreview(CommandCall& c) {
    if (c.target && dispatchHooks().previewHtml) dispatchHooks().previewHtml(c.engine.Window(), c.target);
}

template <class Interface, void (Interface::*operation)()>
void onPlayer(CommandCall& c) {
    if (auto* player = as<Interface>(c.target)) (player->*operation)();
}

void flashLoad(CommandCall& c) {
    if (auto* player = as<FlashCommands>(c.target)) player->LoadAndPlay(c.a1);
}

void mediaLoad(CommandCall& c) {
    if (auto* player = as<MediaCommands>(c.target)) player->LoadMedia(c.a1);
}

// Names must be lower-case because TSkCommand lower-cases what it parses. EngineCommands reports
// the rows in this order.
const CommandRow kCommands[] = {
    {"nil", nullptr, doNothing},
    {"test", nullptr, showTest},
    {"visible", "", setVisible},
    {"enabled", "", setEnabled},
    {"click_but", "button", clickTarget},
    {"click_spbut", "sp_button", clickTarget},
    {"spbutton_down", "sp_button", setDown},
    {"sbutton_down", "sp_button", toggleDown},
    {"split_show_or_hide", "split", toggleVisible},
    {"panel_show_or_hide", "panel", toggleVisible},
    {"parpanel_show_or_hide", "parent_panel", toggleVisible},
    {"spbutton_show_or_hide", "sp_button", toggleVisible},
    {"button_show_or_hide", "button", toggleVisible},
    {"tree_show_or_hide", "tree", toggleVisible},
    {"treeex_show_or_hide", "tree_ex", toggleVisible},
    {"form_close", nullptr, formClose},
    {"form_mini", nullptr, formMinimize},
    {"form_maxi", nullptr, formMaximize},
    {"form_show", nullptr, formShow, 1},
    {"run", nullptr, runFile, 1},
    {"help_id", nullptr, setHelpTopic, 1},
    {"help", nullptr, showHelp, 1},
    {"html_back", "html", html<&HtmlCommands::HistoryBack>},
    {"html_forward", "html", html<&HtmlCommands::HistoryForward>},
    {"html_copy", "html", html<&HtmlCommands::CopySelection>},
    {"html_sel_all", "html", html<&HtmlCommands::SelectAllText>},
    {"html_load", "html", htmlLoad, 2},
    {"html_go_top", "html", htmlGoTop},
    {"html_go_history", "html", htmlGoHistory, 2},
    {"html_print", "html", htmlPrint},
    {"html_preview", "html", htmlPreview},
    {"menu_del_favore", nullptr, deleteFavorite, 1},
    {"menu_show", "pop_menu", menuShow},
    {"media_load", "media", mediaLoad, 2},
    {"media_pause", "media", onPlayer<MediaCommands, &MediaCommands::Pause>},
    {"media_stop", "media", onPlayer<MediaCommands, &MediaCommands::Stop>},
    {"media_play", "media", onPlayer<MediaCommands, &MediaCommands::Play>},
    {"flash_load", "flash", flashLoad, 2},
    {"flash_pause", "flash", onPlayer<FlashCommands, &FlashCommands::PauseOrResume>},
    {"flash_play", "flash", onPlayer<FlashCommands, &FlashCommands::Play>},
    {"flash_stop", "flash", onPlayer<FlashCommands, &FlashCommands::StopAndRewind>},
    {"grid_print", "grid", gridPrint},
    {"combo_load", "combo_box", comboLoad, 2},
    {"tree_go_history", "tree", treeGoHistory, 2},
    {"tree_back", "tree", onTree<TreeCommands, &TreeCommands::HistoryBack>},
    {"tree_forward", "tree", onTree<TreeCommands, &TreeCommands::HistoryForward>},
    {"tree_del_favorite", "tree", treeDelFavorite},
    {"tree_add_favorite", "tree", treeAddFavorite},
    {"tree_go", "tree", treeGo<TreeCommands>, 2},
    {"tree_next", "tree", onTree<TreeCommands, &TreeCommands::SelectNext>},
    {"tree_prev", "tree", onTree<TreeCommands, &TreeCommands::SelectPrev>},
    {"tree_expand", "tree", onTree<TreeCommands, &TreeCommands::ExpandEverything>},
    {"tree_collapse", "tree", onTree<TreeCommands, &TreeCommands::CollapseEverything>},
    {"treeex_add_favorite", "tree_ex", treeExAddFavorite},
    {"treeex_go", "tree_ex", treeGo<TreeExCommands>, 2},
    {"treeex_check_all", "tree_ex", onTree<TreeExCommands, &TreeExCommands::CheckAll>},
    {"treeex_un_check_all", "tree_ex", onTree<TreeExCommands, &TreeExCommands::UncheckAll>},
    {"treeex_next", "tree_ex", onTree<TreeExCommands, &TreeExCommands::SelectNext>},
    {"treeex_prev", "tree_ex", onTree<TreeExCommands, &TreeExCommands::SelectPrev>},
    {"img_load", "image", imgLoad, 2},
    {"img_save_as", "image", picture<&PictureCommands::SaveAsJpeg>},
    {"img_wallpaper", "image", picture<&PictureCommands::SetAsWallpaper>},
    {"img_print", "image", picture<&PictureCommands::PrintPicture>},
    {"img_visible", "image", setVisible},
};

}  // namespace

QList<CommandInfo> EngineCommands() {
    QList<CommandInfo> all;
    for (const CommandRow& row : kCommands) {
        const bool target = row.targetType != nullptr;
        // An arguments value of -1 becomes 1 for rows with an object and 0 otherwise. So html_load
        // keeps 2, html_back gets 1 and form_close gets 0. The argument field stays empty for
        // these rows.
        all.append({QString::fromLatin1(row.name), target ? QString::fromLatin1(row.targetType) : QString(),
                    target, row.arguments >= 0 ? row.arguments : int(target), {}});
    }
    return all;
}

namespace {

const CommandRow* findCommand(const QString& name) {
    // Built once from kCommands on the first lookup; a repeated name would keep the later row.
    static const QHash<QString, const CommandRow*> index = [] {
        QHash<QString, const CommandRow*> byName;
        for (const CommandRow& row : kCommands) byName.insert(QString::fromLatin1(row.name), &row);
        return byName;
    }();
    return index.value(name, nullptr);
}

// The row's object; nullptr when it names one that the engine does not have.
QObject* findTarget(const CommandRow& row, DispatchEngine& engine, const QString& name) {
    const QString type = QString::fromLatin1(row.targetType);
    // With an empty type, visible*x searches every control; click_but*x searches only the button
    // list.
    return type.isEmpty() ? engine.GetControl(name) : engine.GetComponent(name, type);
}

// ---- what a click raises, by description type -----------------------------------

QString actionOf(QObject* control) {
    const auto* holder = as<ActionHolder>(control);
    // An object without ActionHolder yields an empty action, which parses to no commands at all.
    return holder ? holder->Action() : QString();
}

using ClickBuilder = RHelpAction (*)(Dispatcher&, QObject*);

RHelpAction plainAction(Dispatcher&, QObject* control) { return {actionOf(control)}; }

// Anchored at the button so a menu it opens drops just below it.
RHelpAction anchoredAction(Dispatcher&, QObject* control) {
    // The record's anchor fields are filled only when the control is a widget; otherwise they stay
    // zero.
    RHelpAction record{actionOf(control)};
    if (const QWidget* button = widget(control)) {
        const QPoint origin = button->mapToGlobal(QPoint(0, 0));
        record.anchorHeight = button->height();
        record.anchorLeft = origin.x();
        record.anchorTop = origin.y();
    }
    return record;
}

// The controls named by enable_control follow the box, even when one is missing.
RHelpAction checkBoxAction(Dispatcher& dispatcher, QObject* control) {
    const auto* box = as<CheckState>(control);
    // An object that is not a check box gives an empty record, so nothing runs.
    if (!box) return {};
    DispatchEngine& engine = dispatcher.engine();
    for (const QString& name : box->ControlledNames()) {
        QObject* controlled = engine.GetControl(name);
        // A name that resolves to an object that is not a widget is skipped silently; only a name
        // that finds nothing is reported.
        if (QWidget* w = widget(controlled)) {
            w->setEnabled(box->Checked());
        } else if (!controlled) {
            engine.ReportError(kCheckBoxEnableError + control->objectName());
        }
    }
    // The box's state, "1" or "0", is put into its action through InsertIntoAction.
    return {InsertIntoAction(actionOf(control), box->Checked() ? QStringLiteral("1") : QStringLiteral("0"), true)};
}

// Combo boxes, list boxes and trees put their chosen value into their action.
RHelpAction chosenValueAction(Dispatcher&, QObject* control) {
    const auto* choice = as<ValueChoice>(control);
    return {choice ? choice->ChosenAction() : QString()};
}

const QHash<QString, ClickBuilder>& clickBuilders() {
    // Types that are not listed here, such as edit_box, raise nothing when clicked.
    static const QHash<QString, ClickBuilder> table = {
        {QStringLiteral("button"), anchoredAction},
        {QStringLiteral("sp_button"), anchoredAction},
        {QStringLiteral("panel"), plainAction},
        {QStringLiteral("image"), plainAction},
        {QStringLiteral("menu_item"), plainAction},
        {QStringLiteral("check_box"), checkBoxAction},
        {QStringLiteral("combo_box"), chosenValueAction},
        {QStringLiteral("list_box"), chosenValueAction},
        {QStringLiteral("tree"), chosenValueAction},
        {QStringLiteral("tree_ex"), chosenValueAction},
    };
    return table;
}

// ---- what a key raises, by description type -------------------------------------

using KeyHandler = QString (*)(QObject*, int key);

QString editBoxKey(QObject* control, int key) {
    // Only Return or Enter raise the edit box's action. Any other key gives an empty string, which
    // runs nothing.
    return key == Qt::Key_Return || key == Qt::Key_Enter ? actionOf(control) : QString();
}

// Space flips the focused item's check box; it raises nothing.
QString treeExKey(QObject* control, int key) {
    if (auto* tree = as<TreeExCommands>(control); tree && key == Qt::Key_Space) tree->ToggleItemChecked();
    return {};
}

const QHash<QString, KeyHandler>& keyHandlers() {
    static const QHash<QString, KeyHandler> table = {
        {QStringLiteral("edit_box"), editBoxKey},
        {QStringLiteral("tree_ex"), treeExKey},
    };
    return table;
}

// ---- default hooks ----------------------------------------------------------------

void endProgram(int exitCode) {
    QCoreApplication::exit(exitCode);
    // A start action runs before the event loop does; end the loop as soon as it starts.
    QTimer::singleShot(0, QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); });
}

bool openWithDesktop(const QString& hostPath) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(hostPath));
}

void openHelp(const QString& file, const QString&) {
    // The desktop's opener has no notion of a help topic; it shows the file.
    const QString host = fs::toHost(file);
    // A missing file is reported, and the desktop opener is never asked.
    if (!QFileInfo(host).isFile()) return services().message(kNotFound + file);
    openWithDesktop(host);
}

// Programs start directly with their arguments split as a command line is, but no
// shell ever reads them; documents go to the desktop's opener.
void startFile(const QString& file, const QString& parameters) {
    const QFileInfo info(fs::toHost(file));
    if (!info.isFile()) return services().message(kNotFound + file);
    // Executables start detached in their own folder, with the parameters split as on a command
    // line: -a "b c" becomes the two arguments -a and b c. Any other file goes to the desktop
    // opener.
    const bool started = info.isExecutable()
                             ? QProcess::startDetached(info.absoluteFilePath(), QProcess::splitCommand(parameters),
                                                       info.absolutePath())
                             : openWithDesktop(info.absoluteFilePath());
    if (!started) services().message(kCannotRun + file);
}

// The dialog's engine has no host callback, so its unknown commands are dropped.
// Both go when the dialog closes: nothing uses the engine afterwards, and its
// destructor saves the dialog's favourites and position.
void runDialog(QWidget* owner, const QString& descriptionFile) {
    // Without a window factory, form_show does nothing at all.
    if (!dispatchHooks().newDialogWindow) return;
    const ModalDescription open(descriptionFile);
    // A description that ModalDescription does not accept is reported, and no second dialog opens.
    if (!open.accepted()) return services().message(kMsgDialogOpen.arg(descriptionFile));
    std::unique_ptr<EngineWindow> window = dispatchHooks().newDialogWindow(owner);
    const QPointer<QWidget> widget = window->Widget();
    // The guard is declared before the engine, so it is destroyed after it. The engine's
    // destructor runs first, then the widget is deleted, and this order also holds on the early
    // return. The QPointer gives null if the widget is already gone.
    struct DeleteWidget {
        const QPointer<QWidget>& widget;
        ~DeleteWidget() { delete widget.data(); }
    } deleteWidget{widget};
    TSkStract engine(std::move(window), descriptionFile);
    if (!engine.Build()) return;  // told why; there is no window to show
    engine.Activate();
    RunModal(widget);
}

}  // namespace

DispatchHooks& dispatchHooks() {
    // The last three hooks start empty; the controls and printing layers fill them in.
    static DispatchHooks hooks{endProgram, openHelp, startFile, runDialog, {}, {}, {}};
    return hooks;
}

QObject* findQuietly(DispatchEngine& engine, const QString& name, const QString& type) {
    // The previous flag is restored rather than set to true, so a lookup made while reporting is
    // off leaves it off.
    const bool reporting = engine.ShowErrors();
    engine.SetShowErrors(false);
    QObject* found = engine.GetComponent(name, type);
    engine.SetShowErrors(reporting);
    return found;
}

void Dispatcher::ExecAction(const RHelpAction& record) {
    const RHelpAction anchor = record;  // the caller's record may change while we run
    const TSkCommand commands(anchor.action);
    try {
        for (int i = 0; i < commands.Count(); ++i) {
            const RCommand& command = commands.At(i);
            CommandCall call{*this, engine_, command, ActionArgument(command.arguments, 0),
                             ActionArgument(command.arguments, 1)};
            call.anchor = anchor;
            const CommandRow* row = findCommand(command.name);
            // For example, "nil//goto*2//help_id*x" runs nil, then passes "goto*2//help_id*x" to
            // the host and returns, so help_id never runs here. Without a host callback the
            // unknown command is skipped and the loop goes on.
            if (!row) {
                const ActionCallback host = engine_.HostCallback();
                if (!host) continue;
                QString text = commands.GetCommandText(i);
                if (!command.rest.isEmpty()) text += QStringLiteral("//") + command.rest;
                // The host gets the anchor of the original record, so a menu it opens can still
                // drop below the clicked button.
                host({text, anchor.anchorHeight, anchor.anchorLeft, anchor.anchorTop});
                return;
            }
            if (row->targetType) {
                call.target = findTarget(*row, engine_, call.a0);
                // A target that is not found skips only this command; the lookup reports the miss
                // while ShowErrors is on.
                if (!call.target) continue;
            }
            row->run(call);
            // After form_close without a result, no later command in the string runs.
            if (call.stop) return;
        }
    } catch (const ConversionError& error) {
        // Nothing may unwind through Qt's event handlers: an error ends this
        // dispatch and is shown, as the platform's handler would.
        services().message(error.text);
    } catch (const std::exception& error) {
        services().message(QString::fromStdString(error.what()));
    }
}

void Dispatcher::RunAction(const QString& text) { ExecAction(RHelpAction{text}); }

void Dispatcher::ControlClick(QObject* control) {
    if (!control) return;
    // An unmapped type gives a null builder, and nothing runs.
    const ClickBuilder build = clickBuilders().value(engine_.TypeOf(control), nullptr);
    if (build) ExecAction(build(*this, control));
}

void Dispatcher::ControlKey(QObject* control, int key) {
    if (!control) return;
    const KeyHandler handle = keyHandlers().value(engine_.TypeOf(control), nullptr);
    if (handle) RunAction(handle(control, key));
}

void Dispatcher::TreeExSelected(QObject* tree, QTreeWidgetItem* item) {
    // Only an item becoming selected counts as a click on the tree; a deselection raises nothing.
    if (item && item->isSelected()) ControlClick(tree);
}

}  // namespace zv
