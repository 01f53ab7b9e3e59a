#pragma once
// TfrmFind, the course's full-text search. Built from struct_searching.txt; the
// learner types a word or phrase, picks the scope (the page on view, theory
// pages, summary pages, or both), and gets the topics whose pages hold it under
// "Теория" and "Конспект". Choosing a result opens the page in the main window
// with the first occurrence selected. Created once at start and kept.
#include "controls/SkForm.h"
#include "engine/Dispatcher.h"
#include "search/FindTopics.h"

#include <QPointer>
#include <memory>

class QTreeWidgetItem;

namespace zv {

class FindHost;
class PageSearch;
class TSkStract;
class TSkTree;
class TSkProgressBar;

inline const QString kFindNoMatches = QStringLiteral("Соответствий не найдено");
inline const QString kFindTheory = QStringLiteral("Теория");
inline const QString kFindSummary = QStringLiteral("Конспект");
inline const QString kFindStop = QStringLiteral("Стоп");
inline const QString kFindStart = QStringLiteral("Поиск");

class TfrmFind : public TSkForm {
    Q_OBJECT
public:
    // Scope bits, read from the radio buttons.
    enum Scope { kShownPage = 1, kTheory = 2, kSummary = 4 };

    TfrmFind(FindHost& host, QWidget* owner);
    ~TfrmFind() override;

    // The main window's go_to_find: the results tree white, the window shown
    // (not modally), the focus in "ed_find".
    void ShowFind();
    // The window's host callback: work_find, show, resize_form.
    void HostAction(const RHelpAction& record);
    // The commands HostAction answers, for the course checker and the reference.
    static QList<CommandInfo> HostCommands();

    TSkStract& engine() { return *engine_; }
    bool isRunning() const { return running_; }
    int scope() const { return scope_; }
    // The query of the last search: trimmed and lower-cased.
    QString query() const { return query_; }

private:
    struct HostCommand;
    static const HostCommand kHostCommands[];

    void WorkFind();
    void findInShownPage();
    void searchTopics();
    void scanPage(const QString& kind, const FoundPageRef& page, int index, PageSearch& search);
    void finishTopics();
    void ShowResult(const QString& kind, const QString& index);
    int readScope() const;
    void setScopeButtonsEnabled(bool enabled);
    void setButtonCaption(const QString& caption);
    void addNoMatches();

    FindHost& host_;
    std::unique_ptr<TSkStract> engine_;
    QPointer<TSkProgressBar> progress_;
    QPointer<TSkTree> tree_;
    QList<FindTopic> topics_;
    QString query_;
    int scope_ = 0;
    bool running_ = false;
    QTreeWidgetItem* theoryNode_ = nullptr;
    QTreeWidgetItem* summaryNode_ = nullptr;
    // The results so far, kind first, for rebuilding the tree without an empty group.
    struct Found {
        QString caption;
        QString data;
    };
    QList<Found> theoryFound_, summaryFound_;
};

}  // namespace zv
