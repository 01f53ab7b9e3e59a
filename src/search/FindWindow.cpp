/*
 * Runs the search window. A TSkStract engine builds its controls from a script, and the engine's
 * host callback routes commands to HostAction, which picks a handler by name from kHostCommands.
 * work_find either searches the page on view through the FindHost or walks the topics read at
 * construction, testing pages with one PageSearch and adding hits to the results tree; a second
 * work_find during the walk stops it. show opens a hit's page in the main window, and query_ and
 * scope_ carry over from the last search.
 */
#include "search/FindWindow.h"

#include "archive/Archive.h"
#include "archive/Values.h"
#include "controls/Registration.h"
#include "controls/SkEditBox.h"
#include "controls/SkProgressBar.h"
#include "controls/SkRadioButton.h"
#include "controls/SkSpeedButton.h"
#include "controls/SkTreeView.h"
#include "engine/Command.h"
#include "engine/Stract.h"
#include "platform/core/Services.h"
#include "platform/core/Xml.h"
#include "search/FindHost.h"
#include "search/PageSearch.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace zv {
namespace {

const QString kKindInfo = QStringLiteral("info");
const QString kKindMemra = QStringLiteral("memra");

// The radio buttons in the order they are read; the first checked one wins.
struct ScopeButton {
    const char* name;
    int scope;
};
// rb_all sets both kTheory and kSummary, so searchTopics scans both pages of each topic.
constexpr ScopeButton kScopeButtons[] = {
    {"rb_curent", TfrmFind::kShownPage},
    {"rb_all", TfrmFind::kTheory | TfrmFind::kSummary},
    {"rb_info", TfrmFind::kTheory},
    {"rb_memra", TfrmFind::kSummary},
};
// Disabled while a search runs, so the scope cannot change midway.
constexpr const char* kTopicScopeButtons[] = {"rb_all", "rb_info", "rb_memra"};

// Pending window messages are handled between topics, at most this often:
// often enough for the button and the progress bar, rarely enough that a
// search over thousands of small pages is not spent in the event loop.
constexpr int kEventsEveryMs = 15;

}  // namespace

struct TfrmFind::HostCommand {
    const char* name;
    void (*run)(TfrmFind& window, const RCommand& command);
    int arguments = 0;  // the fewest the command works with
};

// show needs two arguments, the kind and the topic index that scanPage writes into a result's
// data; the others take none.
const TfrmFind::HostCommand TfrmFind::kHostCommands[] = {
    {"work_find", [](TfrmFind& w, const RCommand&) { w.WorkFind(); }},
    {"show", [](TfrmFind& w, const RCommand& c) {
         w.ShowResult(ActionArgument(c.arguments, 0), ActionArgument(c.arguments, 1));
     }, 2},
    {"resize_form", [](TfrmFind&, const RCommand&) {}},
};

QList<CommandInfo> TfrmFind::HostCommands() {
    QList<CommandInfo> all;
    for (const HostCommand& row : kHostCommands)
        all.append({QString::fromLatin1(row.name), {}, false, row.arguments, {}});
    return all;
}

TfrmFind::TfrmFind(FindHost& host, QWidget* owner) : TSkForm(owner), host_(host) {
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(kFindStart);
    resize(696, 480);
    // The engine builds the controls; the progress bar and tree are then looked up by name and
    // held in QPointer, so each may be null and is tested before every use.
    engine_ = std::make_unique<TSkStract>(WindowOf(*this), QStringLiteral("struct_searching.txt"));
    engine_->Build();
    engine_->SetHostCallback([this](const RHelpAction& record) { HostAction(record); });
    engine_->Activate();
    progress_ = engine_->GetProgressBar(QStringLiteral("progress"));
    tree_ = engine_->GetTree(QStringLiteral("tree_rez"));
    try {
        topics_ = ReadFindTopics(host_.InfoFolder());
    } catch (const XmlError& error) {
        services().message(error.text);
    }
}

TfrmFind::~TfrmFind() = default;

void TfrmFind::ShowFind() {
    if (tree_) {
        TreeColours colours = tree_->Colours();
        colours.background = QColor(Qt::white);
        tree_->SetColours(colours);
    }
    show();
    raise();
    activateWindow();
    if (auto* edit = engine_->GetEditBox(QStringLiteral("ed_find"))) edit->setFocus();
}

void TfrmFind::HostAction(const RHelpAction& record) {
    const TSkCommand parsed(record.action);
    // Only the first command of the action is run; a name with no row is shown as a message.
    if (parsed.Count() == 0) return;
    const RCommand& command = parsed.At(0);
    for (const HostCommand& row : kHostCommands) {
        if (command.name != QLatin1String(row.name)) continue;
        try {
            row.run(*this, command);
        } catch (const ConversionError& error) {
            services().message(error.text);
        }
        return;
    }
    services().message(command.name);
}

// --- work_find ----------------------------------------------------------------

void TfrmFind::WorkFind() {
    if (running_) {  // the button while a search runs: it ends after the topic in hand
        running_ = false;
        return;
    }
    running_ = true;
    TSkEditBox* edit = engine_->GetEditBox(QStringLiteral("ed_find"));
    // The query is the typed text after TextQuery; when that is empty, running_ is cleared so the
    // next press starts a search.
    query_ = TextQuery(edit ? edit->text() : QString()).text();
    if (query_.isEmpty()) {
        running_ = false;
        return;
    }
    // When no radio button is checked the previous scope_ stays; if none has ever been read,
    // scope_ is 0 and searchTopics walks the topics but scans no page.
    if (const int chosen = readScope()) scope_ = chosen;
    if (scope_ == kShownPage)
        findInShownPage();
    else
        searchTopics();
}

int TfrmFind::readScope() const {
    for (const ScopeButton& button : kScopeButtons) {
        const TSkRadioButton* radio = engine_->GetRButton(QLatin1String(button.name));
        if (radio && radio->isChecked()) return button.scope;
    }
    return 0;
}

void TfrmFind::findInShownPage() {
    if (tree_) tree_->ClearTree();
    // This search completes within the call, so running_ is cleared at once; a miss leaves only
    // the no-matches node in the cleared tree.
    if (!host_.FindInPage(query_)) addNoMatches();
    running_ = false;
}

void TfrmFind::searchTopics() {
    // The tree stays hidden while it fills and is shown in finishTopics; both group nodes are made
    // first so hits can be appended as they come.
    if (tree_) tree_->hide();
    setScopeButtonsEnabled(false);
    if (progress_) progress_->setMaximum(int(topics_.size()));
    setButtonCaption(kFindStop);
    theoryFound_.clear();
    summaryFound_.clear();
    if (tree_) {
        tree_->ClearTree();
        theoryNode_ = tree_->AddNode(nullptr, kFindTheory, QString());
        summaryNode_ = tree_->AddNode(nullptr, kFindSummary, QString());
    }

    PageSearch search(query_);
    // The topics are copied: a message box shown for a missing page runs events.
    const QList<FindTopic> topics = topics_;
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    for (int i = 0; i < topics.size(); ++i) {
        if (progress_) progress_->setValue(i + 1);
        // Events run on the first topic, then once 15 ms have passed; a Stop press handled here
        // clears running_ through WorkFind, and the loop ends after this topic's pages.
        if (i == 0 || sinceEvents.elapsed() >= kEventsEveryMs) {
            QCoreApplication::processEvents();
            sinceEvents.restart();
        }
        if ((scope_ & kTheory) && topics[i].info) scanPage(kKindInfo, *topics[i].info, i, search);
        if ((scope_ & kSummary) && topics[i].memra) scanPage(kKindMemra, *topics[i].memra, i, search);
        if (!running_) break;
    }
    finishTopics();
}

void TfrmFind::scanPage(const QString& kind, const FoundPageRef& page, int index, PageSearch& search) {
    // A page found nowhere has been reported by the archive and reads as empty.
    if (!search.PageContains(OpenMember(page.file)->data())) return;
    const bool theory = kind == kKindInfo;
    // Result data joins the kind, '*' and the topic index from 0: the summary page of the fourth
    // topic gives "memra*3".
    const Found found{page.caption, kind + u'*' + QString::number(index)};
    (theory ? theoryFound_ : summaryFound_).append(found);
    if (tree_) tree_->AddNode(theory ? theoryNode_ : summaryNode_, found.caption, found.data);
}

void TfrmFind::finishTopics() {
    if (tree_) {
        // A group without results goes: the tree is laid out again with the others.
        if (theoryFound_.isEmpty() || summaryFound_.isEmpty()) {
            tree_->ClearTree();
            for (const auto& [caption, found] : {std::pair{kFindTheory, &theoryFound_},
                                                 std::pair{kFindSummary, &summaryFound_}}) {
                if (found->isEmpty()) continue;
                QTreeWidgetItem* group = tree_->AddNode(nullptr, caption, QString());
                for (const Found& f : *found) tree_->AddNode(group, f.caption, f.data);
            }
        }
        theoryNode_ = summaryNode_ = nullptr;
        if (tree_->topLevelItemCount() == 0) addNoMatches();
    }
    // This undoes the setup of searchTopics: the button is enabled with its start caption, and the
    // scope buttons are enabled again.
    if (auto* button = engine_->GetSpButton(QStringLiteral("but_find"))) button->setEnabled(true);
    setButtonCaption(kFindStart);
    setScopeButtonsEnabled(true);
    running_ = false;
    if (progress_) progress_->setValue(0);
    if (tree_) {
        tree_->expandAll();
        tree_->SelectFirst();
        tree_->show();
    }
}

void TfrmFind::addNoMatches() {
    if (tree_) tree_->AddNode(nullptr, kFindNoMatches, QString());
}

void TfrmFind::setScopeButtonsEnabled(bool enabled) {
    for (const char* name : kTopicScopeButtons)
        if (auto* radio = engine_->GetRButton(QLatin1String(name))) radio->setEnabled(enabled);
}

void TfrmFind::setButtonCaption(const QString& caption) {
    if (auto* button = engine_->GetSpButton(QStringLiteral("but_find"))) button->setText(caption);
}

// --- show -----------------------------------------------------------------------

void TfrmFind::ShowResult(const QString& kind, const QString& index) {
    // A kind other than info or memra skips the page switch and searches only the page on view.
    const bool memra = kind == kKindMemra;
    if (memra || kind == kKindInfo) {
        const QString button = memra ? QStringLiteral("but_memra") : QStringLiteral("but_info");
        // The page is switched only when another topic is on view or the matching button is up:
        // index "3" with topic 3 shown and but_info down goes straight to FindInPage.
        if (host_.CurrentTopicText() != index || !host_.IsButtonDown(button)) {
            host_.PressButton(button);
            memra ? host_.OpenMemraPage(index) : host_.OpenInfoPage(index);
        }
    }
    // The last search's query is found again in the page now on view and selected there.
    host_.FindInPage(query_);
}

}  // namespace zv
