/*
 * Opens the course when constructed, builds three described engines (main, other and the working
 * "show" screen) and switches which one is on view. It also dispatches every course command the
 * engines raise through one table of rows. Topic lists and pages are shown in the show engine's
 * "html" view, while the window keeps the current topic, the topic listed per kind and the scroll
 * place to restore in each list. It hosts the test session, the journal, a progress window and
 * modal described windows, and lists all of them for a dump. Nothing but the title and size is set
 * up unless OpenCourse reports the course found, and the destructor tears down the session before
 * the engines and closes the archive last.
 */
#include "app/MainWindow.h"

#include "app/CourseStart.h"
#include "app/ProgressWindow.h"
#include "archive/Archive.h"
#include "archive/Paths.h"
#include "archive/Readers.h"
#include "archive/Values.h"
#include "controls/FrmForm.h"
#include "controls/Registration.h"
#include "controls/SkLabel.h"  // before SkHtml.h, which keeps a pointer to one
#include "controls/SkHtml.h"
#include "controls/SkSpeedButton.h"
#include "course/SummarySheet.h"
#include "engine/Command.h"
#include "engine/ModalRun.h"
#include "engine/Stract.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Services.h"
#include "platform/core/Xml.h"
#include "platform/html/HtmlViewer.h"
#include "platform/theme/ScreenFit.h"
#include "print/PrintHelpers.h"
#include "search/FindWindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>
#include <algorithm>

namespace zv {
namespace {

// Pixels the centred window is moved up on its first show.
constexpr int kFirstShowLift = 11;

// Stands in for formControls() when the show screen has no "html" view: it reports no fields and
// ignores edits.
class NoFormControls : public FormControls {
public:
    QList<FormControl> read() override { return {}; }
    void apply(const QList<FormEdit>&) override {}
};

}  // namespace

// The course commands, compared top to bottom with the first command's name
// (and, where given, its first argument); the first match acts.
struct TfrmMain::HostCommand {
    const char* name;
    const char* argument;  // null: any
    // Called with the window and the command's first argument, or an empty text when it has none.
    void (*run)(TfrmMain& window, const QString& argument);
    bool needsArgument = false;  // the command does nothing useful without its argument
};
// A named value so table rows read as needing their argument rather than as a bare true.
constexpr bool kNeedsArgument = true;

// Row order matters: HostAction acts on the first row whose name matches and whose fixed argument,
// if any, equals the given one. So "goto*3" reaches the third goto row, and a goto with an
// argument outside 1–4 matches none and is reported by name. The show_* rows call HostAction again
// with a goto text, so they act exactly as those rows do.
const TfrmMain::HostCommand TfrmMain::kHostCommands[] = {
    {"resize_form", nullptr, [](TfrmMain& w, const QString&) { if (w.html_) w.html_->update(); }},
    {"go_info", nullptr, [](TfrmMain& w, const QString& topic) { w.ShowInfoList(TryReadInteger(topic)); }},
    {"play_other", nullptr, [](TfrmMain& w, const QString& file) { w.playInDemoWindow(file); }, kNeedsArgument},
    // A page's link to a movie plays it in the same window.
    {"swf", nullptr, [](TfrmMain& w, const QString& file) { w.playInDemoWindow(file); }, kNeedsArgument},
    {"go_examen", nullptr, [](TfrmMain& w, const QString&) { w.session().StartTest(); }},
    {"go_memra", nullptr, [](TfrmMain& w, const QString& topic) { w.ShowMemraList(TryReadInteger(topic)); }},
    {"goto", "1", [](TfrmMain& w, const QString&) {
         // The working screen must be active before its button is pressed and the list is loaded
         // into its view.
         w.activate(*w.showEngine_);
         w.pressButton("but_info");
         w.ShowInfoList();
     }},
    {"goto", "2", [](TfrmMain& w, const QString&) {
         w.activate(*w.showEngine_);
         w.pressButton("but_examen");
         // The first use of session() creates the test session.
         w.session().ShowBeforeTest();
     }},
    {"goto", "3", [](TfrmMain& w, const QString&) {
         w.activate(*w.showEngine_);
         w.pressButton("but_memra");
         w.ShowMemraList();
     }},
    {"goto", "4", [](TfrmMain& w, const QString&) { w.activate(*w.otherEngine_); }},
    {"clear_diary", nullptr, [](TfrmMain& w, const QString&) { w.journal_->ClearJournal(w); }},
    {"read", nullptr, [](TfrmMain& w, const QString& file) {
         // The file is captured by reference, which holds because the lambda runs inside
         // showModalWindow, before this command returns.
         w.showModalWindow("struct_read.txt", [&file](TSkStract& engine) {
             if (TSkHtml* view = engine.GetHtml("html")) view->LoadFile(file);
         });
     }, kNeedsArgument},
    {"go_diary", nullptr, [](TfrmMain& w, const QString&) { w.journal_->ShowJournal(w); }},
    {"go_back", nullptr, [](TfrmMain& w, const QString&) {
         // The summary list when the summary button is down, otherwise the theory list.
         w.buttonDown("but_memra") ? w.ShowMemraList() : w.ShowInfoList();
     }},
    {"info", nullptr, [](TfrmMain& w, const QString& topic) { w.ShowInfoPage(topic); }, kNeedsArgument},
    {"print", nullptr, [](TfrmMain& w, const QString&) { w.print(); }},
    {"test_examen", nullptr, [](TfrmMain& w, const QString&) { w.session().GradeTest(); }},
    {"test_rep", nullptr, [](TfrmMain& w, const QString&) { w.session().StartTest(); }},
    {"memra", nullptr, [](TfrmMain& w, const QString& topic) { w.ShowMemraPage(topic); }, kNeedsArgument},
    {"go_to_memra", nullptr, [](TfrmMain& w, const QString&) {
         w.pressButton("but_memra");
         // currentTopicText_ is the last topic shown, so this opens the summary page of the topic
         // being read.
         w.ShowMemraPage(w.currentTopicText_);
     }},
    {"go_to_info", nullptr, [](TfrmMain& w, const QString&) {
         w.pressButton("but_info");
         w.ShowInfoPage(w.currentTopicText_);
     }},
    {"go_to_find", nullptr, [](TfrmMain& w, const QString&) { w.showFindWindow(); }},
    {"go_next", nullptr, [](TfrmMain& w, const QString&) { w.GoNext(); }},
    {"go_prev", nullptr, [](TfrmMain& w, const QString&) { w.GoPrevious(); }},
    {"test_go", nullptr, [](TfrmMain& w, const QString&) { w.session().ShowBeforeTest(); }},
    {"show_teor", nullptr, [](TfrmMain& w, const QString&) { w.HostAction({"goto*1"}); }},
    {"show_test", nullptr, [](TfrmMain& w, const QString&) { w.HostAction({"goto*2"}); }},
    {"show_memra", nullptr, [](TfrmMain& w, const QString&) { w.HostAction({"goto*3"}); }},
    {"show_main", nullptr, [](TfrmMain& w, const QString&) { w.activate(*w.mainEngine_); }},
};

// The demo window's Flash control "flash_show" plays the file.
void TfrmMain::playInDemoWindow(const QString& file) {
    // The action text joins the action, the control and the file with "*"; errors are muted only
    // while it runs.
    showModalWindow("struct_demo.txt", [&file](TSkStract& engine) {
        engine.SetShowErrors(false);
        engine.RunAction("flash_load*flash_show*" + file);
        engine.SetShowErrors(true);
    });
}

// One entry per table row, so "goto" is listed four times, once for each fixed argument. A row
// counts one argument if it needs one or fixes one, otherwise none.
QList<CommandInfo> TfrmMain::HostCommands() {
    QList<CommandInfo> all;
    for (const HostCommand& row : kHostCommands)
        all.append({QString::fromLatin1(row.name), {}, false, row.needsArgument || row.argument ? 1 : 0,
                    row.argument ? QString::fromLatin1(row.argument) : QString()});
    return all;
}

TfrmMain::TfrmMain() {
    setObjectName("frmMain");
    setWindowTitle("Zorvan");
    resize(688, 453);
    FormCreate();
    // Only with a course found, because otherwise FormCreate built no engines for the search
    // window to use.
    if (courseFound_) find_ = new TfrmFind(static_cast<FindHost&>(*this), this);
}

TfrmMain::~TfrmMain() {
    // Done first, so whatever keeps the window's position sees the place before the first-show
    // lift.
    dropLiftBeforeSaving();
    // The session was given this window and the journal, so it goes before the engines it shows
    // through.
    session_.reset();
    showEngine_.reset();
    mainEngine_.reset();
    otherEngine_.reset();
    CloseArchive();
}

void TfrmMain::FormCreate() {
    // The message is shown whether or not the course was found.
    const CourseStart start = OpenCourse(fs::toHost(ProgramFolder()));
    if (!start.message.isEmpty()) services().message(start.message);
    courseFound_ = start.found;
    if (!courseFound_) return;  // the program ends; nothing is built
    // A hidden line edit that dropFocus briefly shows to take the focus.
    focusSink_ = new QLineEdit(this);
    focusSink_->hide();
    // Options come before the engines: topics_ and journal_ are needed by updateJournalButton
    // below and by every topic command.
    readOptions();

    mainEngine_ = buildEngine("struct_main.txt");
    otherEngine_ = buildEngine("struct_other.txt");
    showEngine_ = buildEngine("struct_show.txt");

    html_ = showEngine_->GetHtml("html");
    if (html_) {
        // Pages start with selection off; setSelectionAllowed turns it on for pages opened from
        // search.
        html_->Viewer()->setNoSelect(true);
        connect(html_->Viewer(), &HtmlViewer::documentReplacing, this, [this] { dropTestLeavingTheView(); });
        // Layout progress goes to the progress window only while it is visible. Events are
        // processed without user input, so the bar repaints but no click can start other work.
        connect(html_->Viewer(), &HtmlViewer::layoutProgressChanged, this, [this](int percent) {
            if (progress_ && progress_->isVisible()) {
                progress_->SetProgress(percent);
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
        });
        connect(html_->Viewer(), &HtmlViewer::pageLoaded, this, &TfrmMain::followShownPage);
    }
    // The main engine is the first screen on view; current_ is set with it.
    activate(*mainEngine_);
    timerLabel_ = showEngine_->GetLabel("label_timer");
    updateJournalButton();
    setPrintMode(PrintMode::None);
    showEngine_->CloseSplash();
    updateJournalButton();
}

void TfrmMain::readOptions() {
    const auto pack = OpenMember("options.txt");
    options_.LoadFromBytes(pack->data());
    infoFolder_ = options_.ReadText("dir_info");
    topics_ = std::make_unique<TopicBook>(files_, infoFolder_);
    journal_ = std::make_unique<Journal>(options_.ReadText("dir_journal"));
    // The test options are read at start so a bad value is reported once, here;
    // the course still opens for reading.
    QStringList problems;
    // Problems that still leave usable options are collected in the list, and a ConversionError
    // adds its text. All are shown once here, and session() reads the options again later without
    // a list.
    try {
        TestOptions::FromOptions(options_, &problems);
    } catch (const ConversionError& error) {
        problems.append(error.text);
    }
    for (const QString& problem : problems) services().message(problem);
}

std::unique_ptr<TSkStract> TfrmMain::buildEngine(const QString& file) {
    auto engine = std::make_unique<TSkStract>(WindowOf(*this), file);
    engine->Build();
    // Every command an engine raises ends in HostAction.
    engine->SetHostCallback([this](const RHelpAction& record) { HostAction(record); });
    return engine;
}

QList<DumpedWindow> TfrmMain::dumpedWindows() const {
    // The main window first, its three engines paired with their description files in the same
    // order.
    QList<DumpedWindow> windows{{const_cast<TfrmMain*>(this),
                                 {mainEngine_.get(), otherEngine_.get(), showEngine_.get()},
                                 {"struct_main.txt", "struct_other.txt", "struct_show.txt"}}};
    // The progress and search windows are listed only once they have been created.
    if (progress_) windows.append({progress_.data(), {&progress_->engine()}, {"struct_progress.txt"}});
    if (find_) windows.append({find_.data(), {&find_->engine()}, {"struct_searching.txt"}});
    windows += modalWindows_;
    // Dialogs that described windows opened themselves (form_show), on top.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        TSkStract* engine = TSkStract::ActiveEngineOf(top);
        const bool listed = std::any_of(windows.cbegin(), windows.cend(),
                                        [top](const DumpedWindow& w) { return w.window == top; });
        // Only visible top-level windows with an active engine are added, and none already listed.
        if (engine && !listed && top->isVisible()) windows.append({top, {engine}, {engine->window().DescriptionFile()}});
    }
    return windows;
}

void TfrmMain::activate(TSkStract& engine) {
    // current_ records the engine on view; RunOnCurrentPage and the show-screen checks read it.
    engine.Activate();
    current_ = &engine;
}

void TfrmMain::showEvent(QShowEvent* event) {
    TSkForm::showEvent(event);
    // The lift happens once, on the first show only.
    if (activatedOnce_) return;
    activatedOnce_ = true;
    // A window placed where the learner left it stays there; a centred one sits
    // a little higher, once.
    const auto all = engines();
    const bool restored =
        std::any_of(all.begin(), all.end(), [](TSkStract* engine) { return engine && engine->PositionRestored(); });
    // If any engine restored a saved position, the window stays exactly there.
    if (restored) return;
    const QPoint centred = pos();
    move(x(), y() - kFirstShowLift);
    // KeepOnScreen may move it back. Example: centred at y=200, the window goes to 189 and lift_
    // becomes {200 → 189}, unless the screen edge changes that.
    KeepOnScreen(*this);
    lift_ = {centred, pos()};
}

// The lift is a way of showing, not a place the learner chose: the position
// kept for the next start is the one before it.
void TfrmMain::dropLiftBeforeSaving() {
    // Undone only if the window is still where the lift put it; once the learner has moved it,
    // their place is kept.
    if (lift_ && pos() == lift_->to) move(lift_->from);
}

// The window the learner works in: a modal described window while one is open
// (as a hot key pressed in it would act), otherwise the page shown here.
void TfrmMain::RunOnCurrentPage(const QString& action) {
    // Falls back to the page on view when the active modal widget has no engine.
    TSkStract* engine = TSkStract::ActiveEngineOf(QApplication::activeModalWidget());
    if (!engine) engine = current_;
    if (engine) engine->ExecAction({action});
}

void TfrmMain::HostAction(const RHelpAction& record) {
    const TSkCommand parsed(record.action);
    // An empty action does nothing; only the first command of the text is used.
    if (parsed.Count() == 0) return;
    const RCommand& command = parsed.At(0);
    const QString argument = ActionArgument(command.arguments, 0);
    for (const HostCommand& row : kHostCommands) {
        if (command.name != QLatin1String(row.name)) continue;
        if (row.argument && argument != QLatin1String(row.argument)) continue;
        try {
            // Bad numbers and malformed XML raised by a command become messages instead of leaving
            // this handler.
            row.run(*this, argument);
        } catch (const ConversionError& error) {
            services().message(error.text);
        } catch (const XmlError& error) {
            services().message(error.text);
        }
        return;
    }
    // No row matched: the command's name is shown as a message.
    services().message(command.name);
}

// --- Topics -----------------------------------------------------------------

void TfrmMain::ShowInfoList(std::optional<int> topic) { showList(PageKind::Info, topic); }

void TfrmMain::ShowMemraList(std::optional<int> topic) {
    // The summary list activates the working screen itself; the info list relies on its caller.
    activate(*showEngine_);
    showList(PageKind::Memra, topic);
}

void TfrmMain::showList(PageKind kind, std::optional<int> topic) {
    applyView(kind == PageKind::Info ? View::TheoryList : View::SummaryList);
    // A given topic replaces the one remembered for this kind, so the list opens at it next time
    // too.
    int& listed = listTopic_[static_cast<int>(kind)];
    if (topic) listed = *topic;
    const TopicListPart part = topics_->BuildListPart(kind, listed);
    if (!html_) return;
    html_->LoadLines(part.lines);
    ListPlace& place = listPlace_[static_cast<int>(kind)];
    // The saved scroll place is used only when the list part starts at the same topic. It is then
    // reset to 0, so it is restored once. Example: part from topic 20 saved at 350 gives 350 back,
    // then {20, 0}.
    html_->SetPosition(place.part == part.firstTopic ? place.position : 0);
    place = {part.firstTopic, 0};
    html_->setFocus();
}

bool TfrmMain::ShowInfoPage(const QString& topic) { return showPage(PageKind::Info, topic); }
bool TfrmMain::ShowMemraPage(const QString& topic) { return showPage(PageKind::Memra, topic); }

bool TfrmMain::showPage(PageKind kind, const QString& topic) {
    pageKind_ = kind;
    currentTopic_ = ReadInteger(topic);
    currentTopicText_ = topic;
    int& saved = listPlace_[static_cast<int>(kind)].position;
    // Only the first page opened from a list saves the list's scroll place; pages walked to
    // afterwards keep it.
    if (saved == 0 && html_) saved = html_->Position();
    listTopic_[static_cast<int>(kind)] = currentTopic_;
    QCoreApplication::processEvents();

    enterPageView(kind);
    const auto page = topics_->Page(currentTopic_, kind);
    // False when the topic has no page of this kind, after the view is already entered; walk then
    // tries the next topic.
    if (!page) return false;
    showPageHeading(*page, kind);
    if (html_) {
        // While set, followShownPage ignores the page load that this call itself starts.
        const QScopedValueRollback opening(openingPage_, true);
        html_->LoadFile(page->file);
        html_->SyncLinkedTree(page->file);
    }
    return true;
}

// The page view of the current topic: on the working screen (a link on another
// page may open a topic), its mode button down, the neighbour buttons its own.
void TfrmMain::enterPageView(PageKind kind) {
    if (current_ != showEngine_.get()) activate(*showEngine_);
    pressButton(kind == PageKind::Info ? "but_info" : "but_memra");
    // walk reads these two flags to decide whether a step is possible at all.
    hasPrevious_ = topics_->HasPrevious(currentTopic_, kind);
    hasNext_ = topics_->HasNext(currentTopic_, kind);
    applyView(kind == PageKind::Info ? View::TheoryPage : View::SummaryPage, {hasPrevious_, hasNext_});
}

void TfrmMain::showPageHeading(const TopicPage& page, PageKind kind) {
    if (auto* title = showEngine_->GetLabel("label_title")) {
        title->SetFullCaption(page.title);
        title->show();
    }
    // The button to the same topic's other kind of page shows only when that page exists.
    setVisible(kind == PageKind::Info ? "but_info_go_memra" : "but_memra_go_info", page.hasOtherKind);
}

// Whatever loaded a topic's page (the contents tree, a link, the history), the
// window takes that topic as current, so the buttons walk from it.
void TfrmMain::followShownPage() {
    if (openingPage_ || !html_) return;
    std::optional<TopicRef> shown;
    try {
        // The current topic and kind are passed along with the file to TopicOfPage.
        shown = topics_->TopicOfPage(html_->Viewer()->currentFile(), {currentTopic_, pageKind_});
    } catch (const XmlError&) {
        return;  // the topic lists report a malformed topic file when they are opened
    }
    // A file that belongs to no topic leaves the window's state as it was.
    if (!shown) return;
    pageKind_ = shown->kind;
    currentTopic_ = shown->number;
    currentTopicText_ = QString::number(shown->number);
    listTopic_[static_cast<int>(shown->kind)] = shown->number;
    enterPageView(shown->kind);
    if (const auto page = topics_->Page(shown->number, shown->kind)) showPageHeading(*page, shown->kind);
}

void TfrmMain::GoNext() { walk(+1); }
void TfrmMain::GoPrevious() { walk(-1); }

void TfrmMain::walk(int step) {
    // showPage processes events, so a second click could re-enter walk while it is still stepping;
    // the busy flag drops that click.
    if (navigationBusy_ || !(step > 0 ? hasNext_ : hasPrevious_)) return;
    navigationBusy_ = true;
    const int last = topics_->count() - 1;
    // The kind walked is the one whose mode button is down, not pageKind_.
    const bool theory = buttonDown("but_info");
    // Steps past topics without a page of that kind. Example: from 5 forward, if 6 has no summary
    // the loop goes on to 7, and it stops at the bounds.
    for (int n = currentTopic_ + step; n >= 0 && n <= last; n += step) {
        if (theory ? ShowInfoPage(QString::number(n)) : ShowMemraPage(QString::number(n))) break;
    }
    navigationBusy_ = false;
}

// --- Windows of the course --------------------------------------------------

void TfrmMain::showModalWindow(const QString& description,
                               const std::function<void(TSkStract&)>& fill) {
    // The window and the engine live on the stack. Their entry in modalWindows_ is removed when
    // RunModal returns, before they are destroyed.
    const ModalDescription open(description);  // its own start may not open it again
    TfrmFORM window(showEngine_->Window());
    TSkStract engine(WindowOf(window), description);
    // Nothing is appended or run when the description fails to build.
    if (!engine.Build()) return;  // told why; there is no window to show
    engine.Activate();
    fill(engine);
    modalWindows_.append({&window, {&engine}, {description}});
    RunModal(&window);
    modalWindows_.removeLast();
}

void TfrmMain::print() {
    // The print mode comes from setPrintMode; None prints nothing.
    if (printMode_ == PrintMode::View && html_) PreviewHtmlView(this, *html_->Viewer(), false);
    if (printMode_ == PrintMode::Summary) PrintMemra();
}

// The summary on view printed as its sheet of pictures, previewed with the print menu.
void TfrmMain::PrintMemra() {
    if (PrinterMissing(kMsgNoPrinter)) return;
    const XmlNode memra = topics_->PageNode(currentTopic_, PageKind::Memra);
    // A topic with no summary node prints nothing.
    if (memra.isNull()) return;
    // A bad count is reported alone, before any template is read.
    SummaryPictureCount(memra.attribute("count"));
    const SummaryTemplates templates{ReadMemberText(kSummaryHeader), ReadMemberText(kSummaryFooter),
                                     ReadMemberText(kSummaryFirstBody), ReadMemberText(kSummarySecondBody)};
    const QString sheet =
        BuildSummarySheet(templates, infoFolder_ + memra.attribute("file"), memra.attribute("count"));
    PreviewHtmlText(this, sheet, {}, true);
}

void TfrmMain::showProgressWindow() {
    if (!progress_) progress_ = new TfrmProgress(this);
}

TestSession& TfrmMain::session() {
    // Created on first use, with the test options read again and a seed from the services.
    if (!session_) {
        session_ = std::make_unique<TestSession>(static_cast<TestHost&>(*this), files_, *journal_,
                                                 TestOptions::FromOptions(options_),
                                                 services().randomSeed());
    }
    return *session_;
}

void TfrmMain::pressButton(const QString& name) {
    // A missing button is passed over.
    if (auto* button = showEngine_->GetSpButton(name)) button->SetDown(true);
}

bool TfrmMain::buttonDown(const QString& name) {
    auto* button = showEngine_->GetSpButton(name);
    // A missing button counts as up.
    return button && button->downState();
}

// --- View controls ------------------------------------------------------------

void TfrmMain::applyView(View view, const ViewContext& context) {
    // A test left for another view is dropped: its countdown must not grade
    // whatever page the view shows by then.
    const bool testView = view == View::TestInProgress || view == View::Report;
    // Leaving the test or report view abandons any running test first.
    if (!testView && session_ && session_->hasTest()) session_->AbandonTest();
    ApplyView(view, *this, context);
}

void TfrmMain::setVisible(const QString& name, bool visible) {
    if (auto* widget = qobject_cast<QWidget*>(showEngine_->GetControl(name))) widget->setVisible(visible);
}

void TfrmMain::setEnabled(const QString& name, bool enabled) {
    if (auto* widget = qobject_cast<QWidget*>(showEngine_->GetControl(name))) widget->setEnabled(enabled);
}

void TfrmMain::clearCaption(const QString& name) {
    if (auto* label = showEngine_->GetLabel(name)) label->SetFullCaption({});
}

void TfrmMain::attachPageMenu(bool attached) {
    if (!html_) return;
    // Errors are muted so a description without "menu_html" detaches the menu silently.
    showEngine_->SetShowErrors(false);
    html_->SetPopupMenu(attached ? qobject_cast<QMenu*>(showEngine_->GetControl("menu_html")) : nullptr);
    showEngine_->SetShowErrors(true);
}

void TfrmMain::setSelectionAllowed(bool allowed) {
    if (html_) html_->Viewer()->setNoSelect(!allowed);
}

// Whatever replaces the composed test's page in the view (a tree, a link, a
// command) drops the test first: only that page is ever graded.
void TfrmMain::dropTestLeavingTheView() {
    // Loads started by showDocument set showingTestDocument_, so the test's own page does not drop
    // it.
    if (showingTestDocument_ || !session_ || !session_->hasTest()) return;
    session_->AbandonTest();
    hideTestButtons();
}

void TfrmMain::setPrintMode(PrintMode mode) {
    printMode_ = mode;
    setEnabled("but_print", mode != PrintMode::None);
}

void TfrmMain::stopTimer() {
    // Without a session there is no countdown to stop.
    if (session_) session_->countdown().stop();
}

// The test starts its own countdown once its page is shown.
void TfrmMain::restartTimer() {}

void TfrmMain::updateJournalButton() { journal_->UpdateJournalButton(*this); }

// --- The test's host ----------------------------------------------------------

void TfrmMain::showProgress(bool shown) {
    // Created on first need.
    showProgressWindow();
    if (shown) {
        progress_->SetProgress(0);
        progress_->show();
        // Paints the window but takes no clicks or keys: nothing the learner does
        // may start other work in the middle of composing or grading a test.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    } else {
        // Hiding leaves the window in place for the next showProgress.
        progress_->hide();
    }
}

void TfrmMain::setBeforeTestView(const QString& page) {
    applyView(View::BeforeTest);
    if (html_) html_->LoadFile(page);
}

void TfrmMain::setTestView() { applyView(View::TestInProgress); }

void TfrmMain::setTimerText(const QString& text) {
    if (timerLabel_) timerLabel_->SetFullCaption(text);
}

void TfrmMain::setTimerVisible(bool visible) {
    if (timerLabel_) timerLabel_->setVisible(visible);
}

void TfrmMain::showDocument(const QString& html) {
    if (!html_) return;
    const QScopedValueRollback ours(showingTestDocument_, true);
    // The test's links are resolved against the program folder plus the "dir_test" option.
    html_->Viewer()->loadHtml(html, ProgramFolder() + options_.ReadText("dir_test"));
    html_->SetPosition(0);
}

void TfrmMain::showTestButtons() {
    setVisible("but_test_examen", true);
    setVisible("but_no_test", true);
    if (html_) html_->SetPosition(0);
}

void TfrmMain::hideTestButtons() {
    setVisible("label_timer", false);
    setVisible("but_test_examen", false);
    setVisible("but_no_test", false);
}

void TfrmMain::dropFocus() {
    focusSink_->show();
    // Showing, focusing and hiding the hidden edit takes the focus from whatever control held it.
    focusSink_->setFocus();
    focusSink_->hide();
}

void TfrmMain::relayout() {
    if (html_) html_->update();
}

void TfrmMain::setReportView() {
    applyView(View::Report);
    updateJournalButton();
}

FormControls& TfrmMain::formControls() {
    // One shared empty instance, returned by reference.
    static NoFormControls none;  // a course without an "html" view has no fields
    return html_ ? html_->Viewer()->formControls() : static_cast<FormControls&>(none);
}

// --- The journal's view -------------------------------------------------------

void TfrmMain::setJournalView() { applyView(View::Journal); }

void TfrmMain::loadJournalFile(const QString& windowsPath) {
    if (html_) html_->LoadFile(windowsPath);
}

void TfrmMain::loadCourseFile(const QString& name) {
    if (html_) html_->LoadFile(name);
}

// The diary button follows the journal's state.
void TfrmMain::setJournalEnabled(bool enabled) { setEnabled("but_diary", enabled); }

}  // namespace zv
