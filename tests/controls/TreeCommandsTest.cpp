// Trees built from a description: their keys, the tree_* and treeex_* commands,
// and the actions their clicks, keys and selections raise.
#include "engine/EngineFixture.h"
#include "TreeTestPrinting.h"

#include "controls/SkSpeedButton.h"
#include "controls/SkTreeView.h"
#include "controls/SkTreeViewEx.h"
#include "platform/core/Settings.h"
#include "platform/theme/Layout.h"

#include <QTest>
#include <QTreeWidgetItemIterator>

namespace zv::test {
namespace {

// Fixture that builds one described window: a form, two speed buttons that drive the toc tree, the
// toc tree loaded from a tab-indented list, and a plan tree_ex with check boxes. Every action the
// engine passes to the host is appended to host.
class DescribedTrees : public DescribedWindow {
protected:
    void SetUp() override {
        DescribedWindow::SetUp();
        // Lines end in CRLF, a leading tab makes a child, and the text after ";" is the address.
        // toc therefore has two top-level parts without addresses: Страница A and B under the
        // first, C under the second.
        const QString tocFile = write("toc.txt",
                                  "Часть 1\r\n\tСтраница A;info\\a.htm\r\n\tСтраница B;info\\b.htm\r\n"
                                  "Часть 2\r\n\tСтраница C;info\\c.htm\r\n");
        // The last line has no ";", so Заметка is a top-level item without an address. Раздел is
        // top-level with the two lessons under it.
        const QString planFile = write("plan.txt", "Раздел;s.htm\r\n\tУрок 1;l1.htm\r\n\tУрок 2;l2.htm\r\nЗаметка\r\n");
        // toc raises "open*" followed by the chosen address. sb_prev names the tree in upper case
        // ("TOC") and still links, as the button test shows. font_select "*14*#00FF00*b" gives
        // size 14, colour #00FF00 and bold. bordur=0 leaves the plan without a frame.
        engine = &build("[main]\ntype=form\n"
                        "[sb_next]\ntype=sp_button\naction=tree_next*toc\n"
                        "[toc]\ntype=tree\nload=" + tocFile + "\naction=open*insert\nbut_next=sb_next\n"
                        "open_block=1\ncolor_select=#FF0000\nfont_select=*14*#00FF00*b\nmax_height=300\n"
                        "width=200\nheight=200\n"
                        "[sb_prev]\ntype=sp_button\naction=tree_prev*toc\nbut_prev_tree=TOC\n"
                        "[plan]\ntype=tree_ex\nload=" + planFile + "\ncheck=1\naction=lesson\nbordur=0\n"
                        "color_bg_select=#102030\n");
        engine->SetHostCallback([this](const RHelpAction& record) { host << record.action; });
        toc = engine->GetTree("toc");
        plan = engine->GetTreeEx("plan");
        ASSERT_NE(toc, nullptr);
        ASSERT_NE(plan, nullptr);
    }
    // Goes through the engine's action runner, where "//" separates commands that run one after
    // another.
    void run(const QString& action) { engine->RunAction(action); }
    // Searches captions on all levels. value(0) gives null when nothing matches.
    QTreeWidgetItem* planItem(const QString& caption) {
        return plan->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive).value(0);
    }

    TSkStract* engine = nullptr;
    TSkTree* toc = nullptr;
    TSkTreeEx* plan = nullptr;
    QStringList host;
};

// Checks that each described key reached its property and that building logged no message.
// open_block leaves even the second part expanded.
TEST_F(DescribedTrees, KeysReachTheTrees) {
    EXPECT_EQ(toc->topLevelItemCount(), 2);
    EXPECT_TRUE(toc->OpenBlock());
    EXPECT_TRUE(toc->topLevelItem(1)->isExpanded());
    EXPECT_EQ(toc->SelectedColor(), QColor("#FF0000"));
    EXPECT_EQ(toc->selectedFont.pointSize(), 14);
    EXPECT_TRUE(toc->selectedFont.bold());
    EXPECT_EQ(toc->selectedFontColor, QColor("#00FF00"));
    EXPECT_EQ(layout::constraints(toc).maxHeight, 300);
    EXPECT_TRUE(plan->ShowCheckBoxes());
    EXPECT_EQ(plan->frameShape(), QFrame::NoFrame);
    EXPECT_TRUE(plan->styleSheet().contains("#102030"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

// Each row: the actions run in turn, then the chosen address, the history
// position and what reached the host.
struct CommandCase {
    const char* what;
    QStringList actions;
    QString selected;
    int historyPosition;
    QStringList host;
};

class TreeCommand : public DescribedTrees, public ::testing::WithParamInterface<CommandCase> {};

// Each case starts from a newly built window, so history and host are empty before its first
// action.
TEST_P(TreeCommand, MovesTheTreeAndRaisesItsAction) {
    for (const QString& action : GetParam().actions)
        run(action);
    EXPECT_EQ(toc->SelectedAddress(), GetParam().selected) << GetParam().what;
    EXPECT_EQ(toc->HistoryPosition(), GetParam().historyPosition) << GetParam().what;
    EXPECT_EQ(host, GetParam().host) << GetParam().what;
}

// Tree names and addresses match in any case, while SelectedAddress returns the address as the
// list wrote it. tree_go never raises the action. tree_prev from Страница A lands on Часть 1,
// which has no address, so nothing is raised. History positions count back from the newest: after
// a, b and c, position 2 is a. In the last case the unknown tree is reported, but "go*1" after the
// "//" still runs and reaches the host.
INSTANTIATE_TEST_SUITE_P(
    Commands, TreeCommand,
    ::testing::Values(
        CommandCase{"tree_go chooses the node in any case and raises nothing",
                    {"tree_go*TOC*INFO\\B.HTM"}, "info\\b.htm", 0, {}},
        CommandCase{"tree_go to an unknown page leaves no node chosen",
                    {"tree_go*toc*info\\a.htm", "tree_go*toc*info\\zzz.htm"}, "", 0, {}},
        CommandCase{"tree_next raises the action with the next address",
                    {"tree_go*toc*info\\a.htm", "tree_next*toc"}, "info\\b.htm", 0, {"open*info\\b.htm"}},
        CommandCase{"tree_prev onto a node without address raises nothing",
                    {"tree_go*toc*info\\a.htm", "tree_prev*toc"}, "", 0, {}},
        CommandCase{"tree_back goes to the choice before",
                    {"tree_go*toc*info\\a.htm", "tree_go*toc*info\\c.htm", "tree_back*toc"},
                    "info\\a.htm", 1, {"open*info\\a.htm"}},
        CommandCase{"tree_forward at the newest does nothing",
                    {"tree_go*toc*info\\a.htm", "tree_forward*toc"}, "info\\a.htm", 0, {}},
        CommandCase{"tree_go_history goes to an entry by number",
                    {"tree_go*toc*info\\a.htm", "tree_go*toc*info\\b.htm", "tree_go*toc*info\\c.htm",
                     "tree_go_history*toc*2"},
                    "info\\a.htm", 2, {"open*info\\a.htm"}},
        CommandCase{"a missing tree is reported and the commands after it still run",
                    {"tree_next*nothing//go*1"}, "", 0, {"go*1"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// A history index that is not a number ("x") leaves the choice as it was and logs exactly one
// message.
TEST_F(DescribedTrees, TreeGoHistoryWithoutANumberIsAConversionError) {
    run("tree_go*toc*info\\a.htm");
    run("tree_go_history*toc*x");
    EXPECT_EQ(toc->SelectedAddress(), "info\\a.htm");
    EXPECT_EQ(messages().size(), 1);
}

// tree_collapse closes every branch and tree_expand opens both top-level parts again.
TEST_F(DescribedTrees, ExpandAndCollapseTheWholeTree) {
    run("tree_collapse*toc");
    EXPECT_FALSE(toc->topLevelItem(0)->isExpanded());
    EXPECT_TRUE(toc->isVisible() == form->isVisible());  // visibility is left as it was
    run("tree_expand*toc");
    EXPECT_TRUE(toc->topLevelItem(0)->isExpanded());
    EXPECT_TRUE(toc->topLevelItem(1)->isExpanded());
}

// Each show_or_hide flips the hidden state, so a second run restores it. One action string drives
// both kinds of tree.
TEST_F(DescribedTrees, ShowOrHideFlipsBothTrees) {
    run("tree_show_or_hide*toc//treeex_show_or_hide*plan");
    EXPECT_TRUE(toc->isHidden());
    EXPECT_TRUE(plan->isHidden());
    run("tree_show_or_hide*toc//treeex_show_or_hide*plan");
    EXPECT_FALSE(toc->isHidden());
    EXPECT_FALSE(plan->isHidden());
}

// Страница C is the last node, so next is off and prev is on. tree_go without an address picks
// Часть 1, which has nothing before it. Clicking next runs tree_next*toc: it moves to Страница A
// and raises open with that address. That is the only host entry, so the two tree_go calls raised
// nothing.
TEST_F(DescribedTrees, ButtonKeysOfBothSidesLinkTheButtons) {
    auto* next = engine->GetSpButton("sb_next");
    auto* prev = engine->GetSpButton("sb_prev");
    run("tree_go*toc*info\\c.htm");
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(prev->isEnabled());
    run("tree_go*toc");  // no address: the first node without one
    EXPECT_TRUE(next->isEnabled());
    EXPECT_FALSE(prev->isEnabled());
    next->click();
    EXPECT_EQ(toc->SelectedAddress(), "info\\a.htm");
    EXPECT_EQ(host, QStringList({"open*info\\a.htm"}));
}

// The form is shown and the engine activated so the click falls on a laid-out item. Other entries
// may reach the host as well, so only containment is checked.
TEST_F(DescribedTrees, AClickOnANodeRaisesTheActionWithItsAddress) {
    form->show();
    engine->Activate();
    QTreeWidgetItem* b = toc->FindNode("info\\b.htm");
    QTest::mouseClick(toc->viewport(), Qt::LeftButton, {}, toc->visualItemRect(b).center());
    EXPECT_EQ(toc->SelectedAddress(), "info\\b.htm");
    EXPECT_TRUE(host.contains("open*info\\b.htm")) << host.join(' ').toStdString();
}

// Unlike tree_go, treeex_go raises "lesson*" followed by the address; "L2.HTM" matches in any
// case. Space toggles the focused item's box.
TEST_F(DescribedTrees, TreeExSelectionRaisesTheActionAndSpaceChecks) {
    run("treeex_go*plan*L2.HTM");
    EXPECT_EQ(plan->FocusedItem(), planItem("Урок 2"));
    EXPECT_EQ(host, QStringList({"lesson*l2.htm"}));
    QTest::keyClick(plan, Qt::Key_Space);
    EXPECT_TRUE(plan->IsChecked(planItem("Урок 2")));
    QTest::keyClick(plan, Qt::Key_Space);
    EXPECT_FALSE(plan->IsChecked(planItem("Урок 2")));
    run("treeex_prev*plan");
    EXPECT_EQ(host.last(), "lesson*l1.htm");
    run("treeex_next*plan//treeex_next*plan");  // onto an item without address
    EXPECT_EQ(plan->FocusedItem(), planItem("Заметка"));
    // Trace: prev to Урок 1 raised the second entry. The first next returned to Урок 2 and raised
    // the third. The second next reached Заметка, which has no address and raises nothing, so the
    // count stays at three.
    EXPECT_EQ(host.size(), 3);
    QTest::keyClick(plan, Qt::Key_Space);  // no check box: nothing
    EXPECT_FALSE(plan->IsChecked(planItem("Заметка")));
}

// check_all checks the three items that have an address (Раздел, Урок 1 and Урок 2) and leaves out
// Заметка.
TEST_F(DescribedTrees, TreeExCheckAllAndUncheckAll) {
    run("treeex_check_all*plan");
    int checked = 0;
    for (QTreeWidgetItemIterator it(plan); *it; ++it)
        checked += plan->IsChecked(*it) ? 1 : 0;
    EXPECT_EQ(checked, 3);
    run("treeex_un_check_all*plan");
    for (QTreeWidgetItemIterator it(plan); *it; ++it)
        EXPECT_FALSE(plan->IsChecked(*it));
}

// A list line's third field is a picture path. The unreadable file produces exactly one message
// with the shown beginning, and the button declared after the tree is still built.
TEST_F(DescribedTrees, APictureThatCannotBeReadIsShownAndTheWindowStillBuilds) {
    write("bad.bmp", "garbage");
    const QString list = write("pics.txt", "A;a.htm;" + fs::toWindows(dir_.filePath("bad.bmp")) + "\r\nB;b.htm\r\n");
    TSkStract& other = build("[second]\ntype=form\n[pics]\ntype=tree\nload=" + list + "\n[after]\ntype=button\n",
                             "second.txt");
    EXPECT_NE(other.GetButton("after"), nullptr);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith("Не удалось прочитать рисунок")) << messages().first().toStdString();
}

// The HTML view keeps both kinds of tree on the page it shows, linked from
// either side (link_tree on the view, link_html on the tree).
TEST_F(DescribedTrees, TheShownPageChoosesItsNodeInLinkedTrees) {
    // Built from the toc.txt and plan.txt written in SetUp. The view names pages through
    // link_tree, and lessons names the view through link_html.
    TSkStract& viewer = build("[third]\ntype=form\n"
                              "[pages]\ntype=tree\nload=" + fs::toWindows(dir_.filePath("toc.txt")) + "\n"
                              "[view]\ntype=html\nlink_tree=pages\n"
                              "[lessons]\ntype=tree_ex\nload=" + fs::toWindows(dir_.filePath("plan.txt")) +
                              "\naction=lesson\nlink_html=view\n",
                              "third.txt");
    auto* view = dynamic_cast<HtmlCommands*>(viewer.GetControl("view"));
    ASSERT_NE(view, nullptr);
    TSkTree* pages = viewer.GetTree("pages");
    TSkTreeEx* lessons = viewer.GetTreeEx("lessons");
    QStringList raised;
    viewer.SetHostCallback([&raised](const RHelpAction& record) { raised << record.action; });

    view->SyncLinkedTree("L1.HTM");  // the extended tree wins while it is linked
    EXPECT_EQ(lessons->SelectedAddress(), "l1.htm");
    EXPECT_EQ(raised, QStringList({"lesson*l1.htm"}));
    EXPECT_EQ(pages->SelectedNode(), nullptr);

    // The setter is reached through the TreeLinkHost interface. With the extended tree unlinked,
    // the plain tree is the one synced.
    dynamic_cast<TreeLinkHost*>(view)->SetLinkedTreeEx(nullptr);
    view->SyncLinkedTree("info\\c.htm");
    EXPECT_EQ(pages->SelectedAddress(), "info\\c.htm");
    // An unknown page clears the choice rather than keeping Страница C.
    view->SyncLinkedTree("info\\nothing.htm");
    EXPECT_EQ(pages->SelectedNode(), nullptr);
    EXPECT_EQ(raised.size(), 1);  // the simple tree raises nothing from code
}

// Favourites remember a node by the tree's action and its index over the whole
// tree, an item of the extended tree by its address.
TEST_F(DescribedTrees, FavouritesOfBothTrees) {
    // Favourites go to a settings file in the test folder. The file is reset at the end so later
    // tests do not use it.
    settings::setSettingsFile(dir_.filePath("settings.ini"));
    // The pop_menu with favorite=1 is the store returned by Favorites(); reg_dat gives the key its
    // entries are kept under.
    TSkStract& marked = build("[fourth]\ntype=form\nreg_dat=Software\\Zorvan\\TreeTest\n"
                              "[fav]\ntype=pop_menu\nglob_action=nil\nfavorite=1\n"
                              "[pages]\ntype=tree\nload=" + fs::toWindows(dir_.filePath("toc.txt")) +
                              "\naction=tree_fav*pages\n"
                              "[lessons]\ntype=tree_ex\nload=" + fs::toWindows(dir_.filePath("plan.txt")) + "\n",
                              "fourth.txt");
    const auto run = [&marked](const QString& action) { marked.RunAction(action); };
    run("tree_add_favorite*pages//treeex_add_favorite*lessons");  // nothing chosen: nothing kept
    EXPECT_TRUE(marked.Favorites()->Entries().isEmpty());
    run("tree_go*pages*info\\c.htm//tree_add_favorite*pages");
    run("treeex_go*lessons*l2.htm//treeex_add_favorite*lessons");
    run("treeex_go*lessons//treeex_add_favorite*lessons");  // an item without address
    // Entries read "caption=target", newest first. The extended tree stores the address. The plain
    // tree stores its action and the node's absolute index: Часть 1 is 0, A 1, B 2, Часть 2 3, C
    // 4. The lesson without an address added no entry.
    EXPECT_EQ(marked.Favorites()->Entries(), QStringList({"Урок 2=l2.htm", "Страница C=tree_fav*pages*4"}));
    // Removes the entry of the node currently chosen, Страница C, and leaves the lesson's entry.
    run("tree_del_favorite*pages");
    EXPECT_EQ(marked.Favorites()->Entries(), QStringList({"Урок 2=l2.htm"}));
    // The engines are destroyed while the test's settings file is still current, and only then is
    // the file reset.
    engines_.clear();
    settings::setSettingsFile({});
}

}  // namespace
}  // namespace zv::test
