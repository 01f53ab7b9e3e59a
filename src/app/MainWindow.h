#pragma once
// The main window and the courseware itself: three description engines build
// its pages (start screen, other page, working screen); it reads the course
// options, answers the course commands the engines hand over (lists, pages,
// tests, journal, print) and switches the working screen between its views.
#include "app/Dump.h"
#include "app/Views.h"
#include "controls/SkForm.h"
#include "engine/Dispatcher.h"
#include "course/Journal.h"
#include "course/KeepData.h"
#include "course/TestSession.h"
#include "course/Topics.h"
#include "search/FindHost.h"

#include <QPointer>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

class QLineEdit;

namespace zv {

class TSkStract;
class TSkHtml;
class TSkLabel;
class TfrmProgress;
class TfrmFind;

class TfrmMain : public TSkForm, private ViewControls, private TestHost, private JournalView,
                 private JournalButton, private FindHost {
    Q_OBJECT
public:
    TfrmMain();
    ~TfrmMain() override;

    // False when the start-up found no course in the folder (the learner was told).
    bool CourseFound() const { return courseFound_; }

    // The course command handler of all three engines.
    void HostAction(const RHelpAction& record);
    // The course commands HostAction answers, for the course checker and the reference.
    static QList<CommandInfo> HostCommands();
    // Dispatches an action as a hot key would: in the open modal described
    // window when there is one, otherwise on the current page's engine.
    void RunOnCurrentPage(const QString& action);

    bool ShowInfoPage(const QString& topic);
    bool ShowMemraPage(const QString& topic);
    // The list at the part holding `topic`; without one, at the topic last read or listed.
    void ShowInfoList(std::optional<int> topic = {});
    void ShowMemraList(std::optional<int> topic = {});
    void GoNext();
    void GoPrevious();

    // This window, its progress window and the windows it shows modally, for inspection.
    QList<DumpedWindow> dumpedWindows() const;
    TSkStract* currentEngine() const { return current_; }
    PrintMode printMode() const { return printMode_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    std::array<TSkStract*, 3> engines() const { return {mainEngine_.get(), otherEngine_.get(), showEngine_.get()}; }
    void dropLiftBeforeSaving();
    void readOptions();
    std::unique_ptr<TSkStract> buildEngine(const QString& file);
    void activate(TSkStract& engine);
    void applyView(View view, const ViewContext& context = {});
    void pressButton(const QString& name);
    bool buttonDown(const QString& name);
    void showList(PageKind kind, std::optional<int> topic);
    bool showPage(PageKind kind, const QString& topic);
    void enterPageView(PageKind kind);
    void showPageHeading(const TopicPage& page, PageKind kind);
    void followShownPage();
    void walk(int step);
    void showModalWindow(const QString& description, const std::function<void(TSkStract&)>& fill);
    void playInDemoWindow(const QString& file);
    void print();
    void PrintMemra();
    void showProgressWindow();
    void dropTestLeavingTheView();
    TestSession& session();

    // ViewControls
    void setVisible(const QString& name, bool visible) override;
    void setEnabled(const QString& name, bool enabled) override;
    void clearCaption(const QString& name) override;
    void attachPageMenu(bool attached) override;
    void setSelectionAllowed(bool allowed) override;
    void setPrintMode(PrintMode mode) override;
    void stopTimer() override;
    void restartTimer() override;
    void updateJournalButton() override;
    // TestHost
    void showProgress(bool shown) override;
    void setBeforeTestView(const QString& page) override;
    void setTestView() override;
    void setTimerText(const QString& text) override;
    void setTimerVisible(bool visible) override;
    void showDocument(const QString& html) override;
    void showTestButtons() override;
    void hideTestButtons() override;
    void dropFocus() override;
    void relayout() override;
    void setReportView() override;
    FormControls& formControls() override;
    // JournalView / JournalButton
    void setJournalView() override;
    void loadJournalFile(const QString& windowsPath) override;
    void loadCourseFile(const QString& name) override;
    void setJournalEnabled(bool enabled) override;
    // FindHost (MainFind.cpp)
    QString InfoFolder() const override { return infoFolder_; }
    QString CurrentTopicText() const override { return currentTopicText_; }
    bool IsButtonDown(const QString& name) override { return buttonDown(name); }
    void PressButton(const QString& name) override { pressButton(name); }
    bool OpenInfoPage(const QString& topic) override;
    bool OpenMemraPage(const QString& topic) override;
    bool FindInPage(const QString& text) override;
    void showFindWindow();

    struct HostCommand;
    static const HostCommand kHostCommands[];

    std::unique_ptr<TSkStract> mainEngine_, otherEngine_, showEngine_;
    TSkStract* current_ = nullptr;
    TSkHtml* html_ = nullptr;
    TSkLabel* timerLabel_ = nullptr;
    QLineEdit* focusSink_ = nullptr;
    QPointer<TfrmProgress> progress_;
    QPointer<TfrmFind> find_;  // created once at start, kept
    QList<DumpedWindow> modalWindows_;  // open reading and demo windows
    TKeepData options_;
    QString infoFolder_;
    ArchiveCourseFiles files_;
    std::unique_ptr<TopicBook> topics_;
    std::unique_ptr<Journal> journal_;
    std::unique_ptr<TestSession> session_;
    PageKind pageKind_ = PageKind::Info;
    QString currentTopicText_;
    int currentTopic_ = 0;
    // By PageKind: the topic whose part of the list to show, and the part last
    // shown with where it was left for a page, so going back returns there.
    int listTopic_[2] = {0, 0};
    struct ListPlace {
        int part = 0;  // the topic of its first item
        int position = 0;
    } listPlace_[2];
    bool hasNext_ = false;
    bool hasPrevious_ = false;
    bool navigationBusy_ = false;
    bool showingTestDocument_ = false;  // the test's own page or report is being shown
    bool openingPage_ = false;  // a topic command is loading its page
    bool courseFound_ = false;
    bool activatedOnce_ = false;
    struct Lift {
        QPoint from, to;
    };
    std::optional<Lift> lift_;  // the first show's move, while the window stays there
    PrintMode printMode_ = PrintMode::None;
};

}  // namespace zv
