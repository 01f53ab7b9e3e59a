// go_to_find and the search window with the main window on the course written
// in the test: the window shows only while "but_find" is enabled, and a result
// chosen from any screen opens on the working screen with the word selected,
// also where the page view had text selection switched off.
#include "TestCourse.h"

#include "app/MainWindow.h"
#include "archive/Paths.h"
#include "controls/Registration.h"
#include "controls/SkEditBox.h"
#include "controls/SkLabel.h"  // before SkHtml.h, which keeps a pointer to one
#include "controls/SkHtml.h"
#include "controls/SkRadioButton.h"
#include "controls/SkSpeedButton.h"
#include "controls/SkTreeView.h"
#include "engine/Stract.h"
#include "platform/html/HtmlViewer.h"
#include "search/FindWindow.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace zv {
namespace {

class FindCommand : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        test::WriteTestCourse(dir_->path());
        RegisterControlTypes();
        SetProgramFolder(dir_->path());
        window_ = new TfrmMain;
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
        for (const DumpedWindow& dumped : window_->dumpedWindows())
            if (dumped.descriptions == QStringList{"struct_searching.txt"}) find_ = qobject_cast<TfrmFind*>(dumped.window);
        ASSERT_TRUE(find_);
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
        find_ = nullptr;
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override { find_->hide(); }

    static TSkStract& findEngine() { return find_->engine(); }
    static TSkTree& results() { return *findEngine().GetTree("tree_rez"); }
    // The page's own selection (the view's copy of it follows only while it has the focus).
    static QString selection(TSkHtml& html) {
        return html.Viewer()->runAndWait("String(window.getSelection())").toString();
    }
    // The working screen: the third engine of the main window.
    static TSkStract& show() { return *window_->dumpedWindows().first().engines.at(2); }

    static QTemporaryDir* dir_;
    static TfrmMain* window_;
    static TfrmFind* find_;
};

QTemporaryDir* FindCommand::dir_ = nullptr;
TfrmMain* FindCommand::window_ = nullptr;
TfrmFind* FindCommand::find_ = nullptr;

TEST_F(FindCommand, GoToFindShowsTheWindowOnlyWhileTheSearchButtonIsEnabled) {
    window_->HostAction({"goto*1"});
    auto* button = show().GetSpButton("but_find");
    button->setEnabled(false);
    window_->HostAction({"go_to_find"});
    EXPECT_FALSE(find_->isVisible());

    button->setEnabled(true);
    window_->HostAction({"go_to_find"});
    EXPECT_TRUE(find_->isVisible());
    EXPECT_EQ(results().Colours().background, QColor(Qt::white));
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == findEngine().GetEditBox("ed_find"); }));
}

TEST_F(FindCommand, AResultOpensOnTheWorkingScreenWithTheWordSelected) {
    window_->HostAction({"show_main"});  // the start screen is on view
    findEngine().GetEditBox("ed_find")->setText(QStringLiteral("ВЁРТ"));
    findEngine().GetRButton("rb_all")->setChecked(true);
    find_->HostAction({"work_find"});
    QTreeWidgetItem* node = results().FindNode("memra*3");
    ASSERT_TRUE(node);
    EXPECT_EQ(node->text(0), QStringLiteral("Четвёртый конспект"));
    ASSERT_TRUE(results().FindNode("info*3"));

    find_->HostAction({"show*memra*3"});
    EXPECT_EQ(window_->currentEngine(), &show());
    EXPECT_TRUE(show().GetSpButton("but_memra")->downState());
    TSkHtml& html = *show().GetHtml("html");
    EXPECT_TRUE(html.Viewer()->currentFile().endsWith(QStringLiteral("m3.htm")));
    EXPECT_EQ(selection(html), QStringLiteral("вёрт"));
    EXPECT_EQ(show().GetLabel("label_title")->fullCaption(), QStringLiteral("Четвёртый конспект"));

    find_->HostAction({"show*info*3"});
    EXPECT_TRUE(show().GetSpButton("but_info")->downState());
    EXPECT_TRUE(html.Viewer()->currentFile().endsWith(QStringLiteral("t3.htm")));
    EXPECT_EQ(selection(html), QStringLiteral("вёрт"));
}

}  // namespace
}  // namespace zv
