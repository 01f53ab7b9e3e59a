// The contents tree (TSkTree) and the tree with check boxes (TSkTreeEx) on their
// own: tree list files, history, next/previous buttons, check rules.
#include "archive/Readers.h"
#include "controls/SkTreeView.h"
#include "controls/SkTreeViewEx.h"
#include "platform/core/Codec.h"
#include "platform/core/FileSystem.h"
#include "support/Files.h"
#include "support/MessageLog.h"
#include "TreeTestPrinting.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

namespace zv {
namespace {

using test::MessageLog;
using test::writeFile;

// Every node in order as "depth:caption=address", with "#picture" when it has one.
template <class Tree, class AddressOf>
QStringList shapeOf(Tree& tree, AddressOf address) {
    // QTreeWidgetItemIterator visits every item in pre-order, including children of collapsed
    // items. For example, a child Уравнения with address info\alg1.htm gives
    // "1:Уравнения=info\alg1.htm".
    QStringList shape;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        shape << QStringLiteral("%1:%2=%3").arg(depthOf(*it)).arg((*it)->text(0), address(*it));
    return shape;
}

// Adds "#n" where NodeImage is not negative, n being the node's index in the tree's pictures. The
// second walk uses the same order, so i lines up with the entry made by the first walk.
QStringList shapeOf(TSkTree& tree) {
    QStringList shape = shapeOf(tree, [&tree](QTreeWidgetItem* n) { return tree.AddressOf(n); });
    int i = 0;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it, ++i)
        if (tree.NodeImage(*it) >= 0)
            shape[i] += QStringLiteral("#%1").arg(tree.NodeImage(*it));
    return shape;
}

// Gives each test its own temporary folder, removed with the fixture. The log collects the
// messages shown during the test so they can be counted.
class TreeFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString write(const QString& name, const QByteArray& bytes) {
        writeFile(dir_.filePath(name), bytes);
        // Returns the Windows form of the path, which is the form the tree code is given.
        return fs::toWindows(dir_.filePath(name));
    }
    // Encodes the text as list files are read, so Cyrillic captions survive the round trip.
    QString writeText(const QString& name, const QString& text) { return write(name, codec::encode(text)); }
    QString writePicture(const QString& name) {
        // A filled 16x16 image saved as BMP gives a picture file the tree can read.
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        picture.save(dir_.filePath(name), "BMP");
        return fs::toWindows(dir_.filePath(name));
    }
    QStringList messages() const { return log_.messages(); }

    QTemporaryDir dir_;
    MessageLog log_;
};

// ---- tree list files -------------------------------------------------------------------

struct ShapeCase {
    const char* what;
    QStringList lines;
    QStringList shape;
};

class TreeListShape : public ::testing::TestWithParam<ShapeCase> {};

// The lines go straight to LoadTreeLines, with no file involved.
TEST_P(TreeListShape, LevelsComeFromLeadingTabsAndBlanks) {
    TSkTree tree(nullptr);
    tree.LoadTreeLines(GetParam().lines);
    EXPECT_EQ(shapeOf(tree), GetParam().shape) << GetParam().what;
}

// Traces: " B" is depth 1 and "  C" is depth 2; "\t C" is depth 2 as well. An indented first line
// goes to the top, and the next line at the same indent becomes its child. A line two levels
// deeper adds no node and moves its address onto the node before it. E at depth 1 after D at depth
// 3 joins B under A. The address is trimmed on both sides; the caption is not.
INSTANTIATE_TEST_SUITE_P(
    Lines, TreeListShape,
    ::testing::Values(
        ShapeCase{"two top-level nodes, the first with two children",
                  {"Алгебра", "\tУравнения;info\\alg1.htm", "\tНеравенства;info\\alg2.htm", "Геометрия;info\\geo.htm"},
                  {"0:Алгебра=", "1:Уравнения=info\\alg1.htm", "1:Неравенства=info\\alg2.htm",
                   "0:Геометрия=info\\geo.htm"}},
        ShapeCase{"blanks count as tabs do",
                  {"A", " B;b.htm", "  C;c.htm", " D;d.htm"},
                  {"0:A=", "1:B=b.htm", "2:C=c.htm", "1:D=d.htm"}},
        ShapeCase{"a tab and a blank make two levels", {"A", "\tB", "\t C;c.htm"}, {"0:A=", "1:B=", "2:C=c.htm"}},
        ShapeCase{"a first line indented still goes to the top", {"\tA;a.htm", "\tB;b.htm"}, {"0:A=a.htm", "1:B=b.htm"}},
        ShapeCase{"two levels deeper re-addresses the node before",
                  {"A;a.htm", "\t\tX;x.htm", "B;b.htm"},
                  {"0:A=x.htm", "0:B=b.htm"}},
        ShapeCase{"several levels shallower joins the ancestor's siblings",
                  {"A", "\tB", "\t\tC", "\t\t\tD", "\tE", "F"},
                  {"0:A=", "1:B=", "2:C=", "3:D=", "1:E=", "0:F="}},
        ShapeCase{"the caption keeps trailing blanks, the address is trimmed",
                  {"Тема  ; info\\t.htm  "},
                  {"0:Тема  =info\\t.htm"}},
        ShapeCase{"no lines, no nodes", {}, {}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

using TreeListFiles = TreeFiles;

// A and B name the same file, once in upper case with a trailing blank. Only one picture is
// loaded, and both nodes use index 0. C has no picture field, so it gets no "#".
TEST_F(TreeListFiles, PicturesAreReadOncePerNameInAnyCase) {
    writePicture("leaf.bmp");
    const QString folder = fs::toWindows(dir_.path()) + "\\";
    TSkTree tree(nullptr);
    tree.LoadTreeLines({"A;a.htm;" + folder + "leaf.bmp", "B;b.htm;" + folder + "LEAF.BMP ", "C;c.htm"});
    EXPECT_EQ(tree.PictureCount(), 1);
    EXPECT_EQ(shapeOf(tree), QStringList({"0:A=a.htm#0", "0:B=b.htm#0", "0:C=c.htm"}));
}

// A deeper line's picture moves to the node it re-addresses (row 1). A deeper line without a
// picture drops the earlier one, so there is neither an index nor an icon (row 2). Rows 3 and 4
// are the plain cases, kept for comparison.
TEST_F(TreeListFiles, TwoLevelsDeeperAlsoHandsOverThePicture) {
    const QString leaf = writePicture("leaf.bmp");
    const struct {
        QStringList lines;
        QString shape;
        bool shown;  // whether the node draws a picture
    } cases[] = {
        {{"A;a.htm", "\t\tX;x.htm;" + leaf}, "0:A=x.htm#0", true},
        {{"A;a.htm;" + leaf, "\t\tX;x.htm"}, "0:A=x.htm", false},
        {{"A;a.htm;" + leaf}, "0:A=a.htm#0", true},
        {{"A;a.htm"}, "0:A=a.htm", false},
    };
    for (const auto& c : cases) {
        TSkTree tree(nullptr);
        tree.LoadTreeLines(c.lines);
        EXPECT_EQ(shapeOf(tree), QStringList{c.shape}) << c.lines.join(" | ").toStdString();
        EXPECT_EQ(!tree.topLevelItem(0)->icon(0).isNull(), c.shown) << c.lines.join(" | ").toStdString();
    }
}

// The readers' PictureError leaves LoadTreeLines unhandled. A count of 2 shows node B was added
// before its picture failed.
TEST_F(TreeListFiles, APictureThatCannotBeReadRaisesTheReadersError) {
    const QString broken = write("broken.bmp", "not a picture");
    TSkTree tree(nullptr);
    EXPECT_THROW(tree.LoadTreeLines({"A;a.htm", "B;b.htm;" + broken}), PictureError);
    EXPECT_EQ(tree.topLevelItemCount(), 2);  // nodes read so far stay
}

// Each load removes the earlier nodes. FileName keeps the path exactly as it was passed.
TEST_F(TreeListFiles, LoadingReplacesTheTreeAndRemembersTheName) {
    const QString first = writeText("one.txt", "A;a.htm\r\nB;b.htm\r\n");
    const QString second = writeText("two.txt", "C;c.htm\r\n");
    TSkTree tree(nullptr);
    tree.LoadTreeFile(first);
    tree.LoadTreeFile(second);
    EXPECT_EQ(tree.FileName(), second);
    EXPECT_EQ(shapeOf(tree), QStringList({"0:C=c.htm"}));
    EXPECT_EQ(tree.FindNode("a.htm"), nullptr);
}

// The old node is gone even though the new file does not exist, and one message starting "Не
// найден файл " is shown.
TEST_F(TreeListFiles, AMissingFileLeavesAnEmptyTreeAfterTheMessage) {
    TSkTree tree(nullptr);
    tree.LoadTreeLines({"Old;old.htm"});
    tree.LoadTreeFile("Z:\\nowhere\\toc.txt");
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith("Не найден файл ")) << messages().first().toStdString();
}

// A large generated list file: every node is placed and found by its address
// in any case; a repeated address finds its first node; a node re-addressed by
// a line two levels deeper is found by its new address only.
TEST_F(TreeListFiles, LargeListsAreFilledAndFoundByAddress) {
    // Line i gets i % 4 tabs, so depths run 0,1,2,3 over and over. Every fourth line is top-level,
    // which makes 25000 top-level nodes. Twin and Old add two more.
    constexpr int kLines = 100000;
    QByteArray text;
    for (int i = 0; i < kLines; ++i)
        text += QByteArray(i % 4, '\t') + "Node " + QByteArray::number(i) + ";info\\p" + QByteArray::number(i) + ".htm\r\n";
    // Twin repeats node 7's address, yet lookup still returns node 7, the first one. "\t\tX" sits
    // two levels below Old, so it moves Old to new.htm and adds no node.
    text += "Twin;info\\p7.htm\r\nOld;old.htm\r\n\t\tX;new.htm\r\n";
    const QString file = write("big.txt", text);
    TSkTree tree(nullptr);
    TSkTreeEx treeEx(nullptr);
    tree.LoadTreeFile(file);
    treeEx.LoadTreeFile(file);
    EXPECT_EQ(tree.topLevelItemCount(), kLines / 4 + 2);
    EXPECT_EQ(treeEx.topLevelItemCount(), kLines / 4 + 2);
    for (int i = 0; i < kLines; ++i) {
        // The upper-case address checks that every single node is found in any case.
        const QString address = QStringLiteral("INFO\\P%1.HTM").arg(i);
        const QString caption = QStringLiteral("Node %1").arg(i);
        QTreeWidgetItem* node = tree.FindNode(address);
        QTreeWidgetItem* item = treeEx.FindNode(address);
        ASSERT_TRUE(node && item) << i;
        ASSERT_EQ(node->text(0), caption);
        ASSERT_EQ(item->text(0), caption);
        ASSERT_EQ(depthOf(node), i % 4);
    }
    for (auto* found : {tree.FindNode("new.htm"), treeEx.FindNode("new.htm")}) {
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->text(0), "Old");
    }
    EXPECT_EQ(tree.FindNode("old.htm"), nullptr);
    EXPECT_EQ(treeEx.FindNode("old.htm"), nullptr);
    EXPECT_TRUE(messages().isEmpty());
}

// 150 lines, each one tab deeper than the last. Levels 0 to 99 are kept and levels 100 to 149 are
// dropped. "Top" becomes a second top-level node, giving 101 nodes. Each tree reports once, and
// the message names the file.
TEST_F(TreeListFiles, NestingDeeperThanAHundredLevelsIsCutWithOneMessage) {
    QByteArray text;
    for (int level = 0; level < 150; ++level)
        text += QByteArray(level, '\t') + "L" + QByteArray::number(level) + ";l" + QByteArray::number(level) + ".htm\r\n";
    text += "Top;top.htm\r\n";
    const QString file = write("deep.txt", text);
    TSkTree tree(nullptr);
    TSkTreeEx treeEx(nullptr);
    tree.LoadTreeFile(file);
    treeEx.LoadTreeFile(file);
    for (QTreeWidget* each : std::initializer_list<QTreeWidget*>{&tree, &treeEx}) {
        int nodes = 0;
        for (QTreeWidgetItemIterator it(each); *it; ++it) ++nodes;
        EXPECT_EQ(nodes, 101);  // levels 0 to 99, and the last line
        EXPECT_EQ(each->topLevelItemCount(), 2);
    }
    EXPECT_NE(tree.FindNode("l99.htm"), nullptr);
    EXPECT_EQ(tree.FindNode("l100.htm"), nullptr);
    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), 2);  // one per tree
    EXPECT_TRUE(shown[0].contains("deep.txt")) << shown[0].toStdString();
}

// TSkTreeEx takes everything after the first ";" as the address, including the second ";" and the
// trailing blank. TSkTree instead trims the address and reads a third field as a picture.
TEST_F(TreeListFiles, TreeExAddressIsEverythingAfterTheFirstSemicolonUntrimmed) {
    const QString file = writeText("plan.txt", "Раздел\r\n\tУрок 1;info\\a.htm;x \r\n\tУрок 2\r\n");
    TSkTreeEx tree(nullptr);
    tree.SetShowCheckBoxes(true);
    tree.LoadTreeFile(file);
    EXPECT_EQ(shapeOf(tree, [&tree](QTreeWidgetItem* i) { return tree.AddressOf(i); }),
              QStringList({"0:Раздел=", "1:Урок 1=info\\a.htm;x ", "1:Урок 2="}));
}

// ---- finding and choosing nodes -------------------------------------------------------

class TreeOfPages : public ::testing::Test {
protected:
    // Part 1 and Part 2 have no address, and Page D is top-level. Expanding everything makes every
    // node visible to next and previous.
    void SetUp() override {
        tree.LoadTreeLines({"Part 1", "\tPage A;info\\a.htm", "\tPage B;info\\b.htm", "Part 2", "\tPage C;info\\c.htm",
                            "Page D;info\\d.htm"});
        tree.expandAll();
    }
    QTreeWidgetItem* node(const QString& address) { return tree.FindNode(address); }

    TSkTree tree{nullptr};
};

TEST_F(TreeOfPages, FindNodeMatchesAddressesInAnyCase) {
    ASSERT_NE(node("INFO\\B.HTM"), nullptr);
    EXPECT_EQ(node("INFO\\B.HTM")->text(0), "Page B");
    EXPECT_EQ(node("info\\zzz.htm"), nullptr);
    // An empty address finds the first node without one, Part 1.
    EXPECT_EQ(node(""), tree.topLevelItem(0));  // a node without address
}

// SyncToPage chooses a node without emitting picked. The unknown page clears the choice. Only the
// successful sync made a history entry.
TEST_F(TreeOfPages, SyncToPageChoosesTheNodeOfThePageAndRaisesNothing) {
    QSignalSpy picked(&tree, &TSkTree::picked);
    tree.SyncToPage("Info\\C.htm");
    EXPECT_EQ(tree.SelectedAddress(), "info\\c.htm");
    tree.SyncToPage("info\\missing.htm");
    EXPECT_EQ(tree.SelectedNode(), nullptr);
    EXPECT_EQ(picked.count(), 0);
    EXPECT_EQ(tree.HistoryCount(), 1);  // choices from code are recorded all the same
}

// Visible order is Part 1, A, B, Part 2, C, D. From B, next gives Part 2, whose ChosenAction is
// empty. Two steps back reach A, and ChosenAction becomes actionText, "*", then the address.
// picked counts the three moves, so Select itself emits nothing.
TEST_F(TreeOfPages, NextAndPreviousMoveThroughVisibleNodesAndRaiseTheAction) {
    tree.actionText = "html_load*html";
    QSignalSpy picked(&tree, &TSkTree::picked);
    tree.Select(node("info\\b.htm"));
    tree.SelectNext();
    EXPECT_EQ(tree.SelectedNode()->text(0), "Part 2");
    EXPECT_EQ(tree.ChosenAction(), "");  // no address, nothing to raise
    tree.SelectPrev();
    tree.SelectPrev();
    EXPECT_EQ(tree.ChosenAction(), "html_load*html*info\\a.htm");
    EXPECT_EQ(picked.count(), 3);
    // After collapseAll Part 1's children are hidden, so next from Part 1 jumps to Part 2.
    tree.collapseAll();
    tree.Select(tree.topLevelItem(0));
    tree.SelectNext();  // Part 1's pages are hidden now
    EXPECT_EQ(tree.SelectedNode()->text(0), "Part 2");
}

// With nothing chosen, next chooses nothing. Before the first node and after the last, Page D, the
// choice stays. A count of zero shows that SelectFirst, Select and these moves emit no picked.
TEST_F(TreeOfPages, NextAndPreviousAtTheEndsAndWithoutChoiceDoNothing) {
    QSignalSpy picked(&tree, &TSkTree::picked);
    tree.SelectNext();
    EXPECT_EQ(tree.SelectedNode(), nullptr);
    tree.SelectFirst();
    tree.SelectPrev();
    tree.Select(node("info\\d.htm"));
    tree.SelectNext();
    EXPECT_EQ(tree.SelectedAddress(), "info\\d.htm");
    EXPECT_EQ(picked.count(), 0);
}

// A button is on only when a visible node exists on its side. Part 1 (found by "") is first, B is
// in the middle, D is last.
TEST_F(TreeOfPages, ButtonsAreEnabledOnlyWhenANeighbourIsVisible) {
    QToolButton next, prev;
    tree.SetNextButton(&next);
    tree.SetPrevButton(&prev);
    struct Step {
        const char* address;
        bool nextEnabled;
        bool prevEnabled;
    };
    for (const Step step : {Step{"", true, false}, Step{"info\\b.htm", true, true}, Step{"info\\d.htm", false, true}}) {
        tree.Select(node(step.address));
        EXPECT_EQ(next.isEnabled(), step.nextEnabled) << step.address;
        EXPECT_EQ(prev.isEnabled(), step.prevEnabled) << step.address;
    }
}

// B's child C is hidden while B is collapsed, so B has no visible next. Expanding enables next and
// collapsing disables it again, with no new Select.
TEST(TreeButtons, ExpandingAndCollapsingUpdateTheButtons) {
    TSkTree tree(nullptr);
    tree.LoadTreeLines({"A;a.htm", "B;b.htm", "\tC;c.htm"});
    QToolButton next;
    tree.SetNextButton(&next);
    tree.Select(tree.FindNode("b.htm"));
    EXPECT_FALSE(next.isEnabled());
    tree.topLevelItem(1)->setExpanded(true);
    EXPECT_TRUE(next.isEnabled());
    tree.topLevelItem(1)->setExpanded(false);
    EXPECT_FALSE(next.isEnabled());
}

// Select(nullptr) leaves the buttons' state untouched, here off.
TEST_F(TreeOfPages, ClearingTheSelectionLeavesTheButtonsAsTheyWere) {
    QToolButton next;
    tree.SetNextButton(&next);
    tree.Select(node("info\\d.htm"));
    ASSERT_FALSE(next.isEnabled());
    tree.Select(nullptr);
    EXPECT_FALSE(next.isEnabled());
}

// With nothing chosen the index is -1. Counting all nodes, hidden ones included: Part 1 is 0, A 1,
// B 2, Part 2 3, C 4, D 5.
TEST_F(TreeOfPages, AbsoluteIndexCountsEveryNodeFromTheTop) {
    EXPECT_EQ(tree.SelectedAbsoluteIndex(), -1);
    tree.collapseAll();  // hidden nodes count too
    tree.Select(node("info\\d.htm"));
    EXPECT_EQ(tree.SelectedAbsoluteIndex(), 5);
    EXPECT_EQ(tree.SelectedCaption(), "Page D");
}

// ---- history ------------------------------------------------------------------------------

class TreeHistory : public ::testing::Test {
protected:
    // Thirty top-level pages, p1.htm to p30.htm, none with children.
    void SetUp() override {
        QStringList lines;
        for (int i = 1; i <= 30; ++i)
            lines << QStringLiteral("Page %1;p%1.htm").arg(i);
        tree.LoadTreeLines(lines);
        tree.actionText = "open";
    }
    // Chooses pages 1..count, as the learner would one after another.
    void choose(int count) {
        for (int i = 1; i <= count; ++i)
            tree.Select(tree.FindNode(QStringLiteral("p%1.htm").arg(i)));
    }

    TSkTree tree{nullptr};
};

// After 25 choices only the newest 20 are kept: entry 0 is Page 25 and entry 19 is Page 6. Indices
// outside 0..19 give null.
TEST_F(TreeHistory, KeepsTheNewestTwentyChoices) {
    choose(25);
    ASSERT_EQ(tree.HistoryCount(), 20);
    for (int n = 0; n < 20; ++n) {
        ASSERT_NE(tree.HistoryNode(n), nullptr) << n;
        EXPECT_EQ(tree.HistoryNode(n)->text(0), QStringLiteral("Page %1").arg(25 - n));
        EXPECT_EQ(tree.HistoryCaption(n), QStringLiteral("Page %1").arg(25 - n));
    }
    EXPECT_EQ(tree.HistoryNode(20), nullptr);
    EXPECT_EQ(tree.HistoryNode(-1), nullptr);
}

// The position counts back from the newest entry. Back from 0 to 1 gives p24, and a back followed
// by a forward returns there. GoHistory(19) reaches p6, the oldest entry, and back from it stays
// at 19. Each real move emits picked once.
TEST_F(TreeHistory, BackAndForwardMoveThroughTheEntriesAndRaiseTheAction) {
    choose(25);
    QSignalSpy picked(&tree, &TSkTree::picked);
    tree.HistoryForward();  // at the newest: nothing
    EXPECT_EQ(tree.HistoryPosition(), 0);
    EXPECT_EQ(picked.count(), 0);
    tree.HistoryBack();
    EXPECT_EQ(tree.SelectedAddress(), "p24.htm");
    EXPECT_EQ(tree.HistoryPosition(), 1);
    EXPECT_EQ(picked.count(), 1);
    tree.HistoryBack();
    tree.HistoryForward();
    EXPECT_EQ(tree.SelectedAddress(), "p24.htm");
    EXPECT_EQ(tree.HistoryCount(), 20);  // moving in the history records nothing
    EXPECT_TRUE(tree.IsHistoryNodeSelected(1));
    tree.GoHistory(19);
    EXPECT_EQ(tree.SelectedAddress(), "p6.htm");
    tree.HistoryBack();  // past the oldest: nothing
    EXPECT_EQ(tree.HistoryPosition(), 19);
}

// A new choice made at position 3 becomes entry 0 and resets the position. The five older entries
// stay, giving six in all.
TEST_F(TreeHistory, ANewChoiceStartsAgainFromTheNewest) {
    choose(5);
    tree.GoHistory(3);
    tree.Select(tree.FindNode("p30.htm"));
    EXPECT_EQ(tree.HistoryPosition(), 0);
    EXPECT_EQ(tree.HistoryCaption(0), "Page 30");
    EXPECT_EQ(tree.HistoryCount(), 6);
}

// Entries point to nodes, so after ClearTree they remain counted but lead to null. After the two
// new choices, entry 0 is new, entry 1 is other, and entry 2 is a removed node. The second back
// targets entry 2, so the position stays at 1 with no picked.
TEST_F(TreeHistory, EntriesOfRemovedNodesLeadNowhere) {
    choose(3);
    tree.ClearTree();
    tree.LoadTreeLines({"New;new.htm", "Other;other.htm"});
    EXPECT_EQ(tree.HistoryCount(), 3);  // clearing does not touch the history ...
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(tree.HistoryNode(n), nullptr);  // ... but its nodes are gone
    tree.Select(tree.FindNode("other.htm"));
    tree.Select(tree.FindNode("new.htm"));
    QSignalSpy picked(&tree, &TSkTree::picked);
    tree.HistoryBack();
    EXPECT_EQ(tree.SelectedAddress(), "other.htm");
    tree.HistoryBack();  // the next entry's node was removed: nothing happens
    EXPECT_EQ(tree.SelectedAddress(), "other.htm");
    EXPECT_EQ(tree.HistoryPosition(), 1);
    EXPECT_EQ(picked.count(), 1);
    EXPECT_FALSE(tree.HasHistoryNode(2));
}

// Going to a history entry in an empty tree chooses nothing.
TEST_F(TreeHistory, AnEmptyTreeGoesNowhere) {
    choose(2);
    tree.ClearTree();
    tree.GoHistory(0);
    EXPECT_EQ(tree.SelectedNode(), nullptr);
}

// ---- open block, double click, visibility -----------------------------------------------

TEST(TreeLook, OpenBlockKeepsEverythingExpandedWithoutButtons) {
    // Open block set before loading still expands every branch loaded afterwards. It also turns
    // off the root decoration, which comes back when open block is turned off.
    TSkTree tree(nullptr);
    tree.SetOpenBlock(true);
    tree.LoadTreeLines({"A", "\tB", "\t\tC", "D", "\tE"});
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        if ((*it)->childCount() > 0) {
            EXPECT_TRUE((*it)->isExpanded()) << (*it)->text(0).toStdString();
        }
    }
    EXPECT_FALSE(tree.rootIsDecorated());
    tree.SetOpenBlock(false);
    EXPECT_TRUE(tree.rootIsDecorated());
}

// Runs with open block off and on. The double click toggles only the chosen node A, never its
// child B. collapseAll still closes branches while open block is on.
TEST(TreeLook, DoubleClickOpensOrClosesTheChosenNodeByOneLevel) {
    for (const bool openBlock : {false, true}) {
        TSkTree tree(nullptr);
        // Sizing and showing the tree give visualItemRect a real position to click.
        tree.resize(300, 200);
        tree.LoadTreeLines({"A", "\tB", "\t\tC"});
        tree.SetOpenBlock(openBlock);
        tree.show();
        QTreeWidgetItem* a = tree.topLevelItem(0);
        QTreeWidgetItem* b = a->child(0);
        tree.collapseAll();
        tree.Select(a);
        const QPoint at = tree.visualItemRect(a).center();
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, at);
        EXPECT_TRUE(a->isExpanded()) << openBlock;
        EXPECT_FALSE(b->isExpanded()) << openBlock;  // one level only
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, at);
        EXPECT_FALSE(a->isExpanded()) << openBlock;
    }
}

// ToggleVisible brings the tree back where it was when hidden, undoing the move made in between.
TEST(TreeLook, ToggleVisibleHidesAndPutsTheTreeBack) {
    QWidget parent;
    parent.resize(400, 300);
    auto* tree = new TSkTree(&parent);
    tree->setGeometry(10, 20, 100, 100);
    parent.show();
    tree->ToggleVisible();
    EXPECT_TRUE(tree->isHidden());
    tree->move(50, 50);
    tree->ToggleVisible();
    EXPECT_FALSE(tree->isHidden());
    EXPECT_EQ(tree->pos(), QPoint(10, 20));
}

// Only a release is sent, and picked fires once for it.
TEST(TreeLook, KeyReleaseRaisesTheAction) {
    TSkTree tree(nullptr);
    tree.LoadTreeLines({"A;a.htm", "B;b.htm"});
    tree.SelectFirst();
    QSignalSpy picked(&tree, &TSkTree::picked);
    QTest::keyRelease(&tree, Qt::Key_Down);
    EXPECT_EQ(picked.count(), 1);
}

// ---- tree with check boxes -----------------------------------------------------------------

class CheckTree : public TreeFiles {
protected:
    // Раздел 1 has no address, Раздел 2 has s2.htm, and Заметка has none. Check boxes are turned
    // on before loading.
    void SetUp() override {
        TreeFiles::SetUp();
        file = writeText("plan.txt",
                         "Раздел 1\r\n\tУрок 1;a.htm\r\n\tУрок 2;b.htm\r\n"
                         "Раздел 2;s2.htm\r\n\tУрок 3;c.htm\r\n\tЗаметка\r\n");
        tree.SetShowCheckBoxes(true);
        tree.LoadTreeFile(file);
        tree.resize(300, 300);
    }
    // Returns null when no item has the caption.
    QTreeWidgetItem* item(const QString& caption) {
        const auto found = tree.findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    QStringList checked() {
        QStringList list;
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            if (tree.IsChecked(*it))
                list << (*it)->text(0);
        return list;
    }

    QString file;
    TSkTreeEx tree{nullptr};
};

// HasCheckBox agrees with Qt's check-state data on each item. Exactly the four items with an
// address get a box.
TEST_F(CheckTree, OnlyItemsWithAnAddressHaveACheckBox) {
    QStringList withBox;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        EXPECT_EQ(tree.HasCheckBox(*it), (*it)->data(0, Qt::CheckStateRole).isValid());
        if (tree.HasCheckBox(*it))
            withBox << (*it)->text(0);
    }
    EXPECT_EQ(withBox, QStringList({"Урок 1", "Урок 2", "Раздел 2", "Урок 3"}));
    EXPECT_TRUE(checked().isEmpty());
}

// Turning boxes on after loading adds them to the items that already have an address, but not to
// Раздел 1.
TEST_F(CheckTree, CheckBoxesAppearWhenTurnedOnAfterLoading) {
    TSkTreeEx later(nullptr);
    later.LoadTreeFile(file);
    EXPECT_FALSE(later.HasCheckBox(later.FindNode("a.htm")));
    later.SetShowCheckBoxes(true);
    EXPECT_TRUE(later.HasCheckBox(later.FindNode("a.htm")));
    EXPECT_FALSE(later.HasCheckBox(later.topLevelItem(0)));
}

TEST_F(CheckTree, CheckAllAndUncheckAllTouchOnlyItemsWithBoxes) {
    tree.CheckAll();
    EXPECT_EQ(checked(), QStringList({"Урок 1", "Урок 2", "Раздел 2", "Урок 3"}));
    tree.UncheckAll();
    EXPECT_TRUE(checked().isEmpty());
}

// Trace: setting checks Урок 2, and two toggles leave it checked. Заметка has no box, and with no
// focused item the toggle does nothing.
TEST_F(CheckTree, SetAndToggleWorkOnTheFocusedItemWithABox) {
    tree.FocusItem(item("Урок 2"));
    tree.SetItemChecked(true);
    tree.ToggleItemChecked();
    tree.ToggleItemChecked();
    tree.FocusItem(item("Заметка"));
    tree.ToggleItemChecked();  // no box: nothing
    tree.FocusItem(nullptr);
    tree.ToggleItemChecked();
    EXPECT_EQ(checked(), QStringList({"Урок 2"}));
}

// A double click on the focused row toggles its box once.
TEST_F(CheckTree, DoubleClickTogglesTheFocusedItem) {
    tree.show();
    tree.FocusItem(item("Урок 3"));
    const QPoint at = tree.visualItemRect(item("Урок 3")).center() + QPoint(40, 0);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(checked(), QStringList({"Урок 3"}));
}

// Expanding Раздел 2 closes Раздел 1.
TEST_F(CheckTree, OnlyOneTopLevelBranchIsOpen) {
    item("Раздел 1")->setExpanded(true);
    item("Раздел 2")->setExpanded(true);
    EXPECT_FALSE(item("Раздел 1")->isExpanded());
    EXPECT_TRUE(item("Раздел 2")->isExpanded());
}

// Focusing Раздел 1 opens it. Next from Урок 2 moves to Раздел 2 without opening it and leaves
// Раздел 1 open, so previous returns to Урок 2.
TEST_F(CheckTree, FocusingABranchOpensItButNextAndPreviousDoNot) {
    tree.FocusItem(item("Раздел 1"));
    EXPECT_TRUE(item("Раздел 1")->isExpanded());
    tree.FocusItem(item("Урок 2"));
    tree.SelectNext();
    EXPECT_EQ(tree.FocusedItem(), item("Раздел 2"));
    EXPECT_FALSE(item("Раздел 2")->isExpanded());
    EXPECT_TRUE(item("Раздел 1")->isExpanded());
    tree.SelectPrev();
    EXPECT_EQ(tree.FocusedItem(), item("Урок 2"));
}

// GoToAddress matches "B.HTM" in any case and reports the item once. Syncing to the page already
// shown reports nothing more. An item without an address gives an empty ChosenAction.
TEST_F(CheckTree, EveryChangeOfTheSelectionIsReportedWithTheItem) {
    tree.actionText = "html_load*html";
    QSignalSpy moved(&tree, &TSkTreeEx::selectionMoved);
    tree.GoToAddress("B.HTM");
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(0).value<QTreeWidgetItem*>(), item("Урок 2"));
    EXPECT_EQ(tree.ChosenAction(), "html_load*html*b.htm");
    tree.SyncToPage("b.htm");  // already there
    EXPECT_EQ(moved.count(), 1);
    tree.FocusItem(item("Заметка"));
    EXPECT_EQ(tree.ChosenAction(), "");  // without address nothing is raised
}

// Space emits keyDown once and leaves every box unchecked, so checking is left to whoever handles
// keyDown.
TEST_F(CheckTree, SpaceIsLeftToTheEngine) {
    tree.FocusItem(item("Урок 1"));
    QSignalSpy keys(&tree, &TSkTreeEx::keyDown);
    QTest::keyClick(&tree, Qt::Key_Space);
    EXPECT_EQ(keys.count(), 1);
    EXPECT_TRUE(checked().isEmpty());  // the view's own Space handling is off
}

}  // namespace
}  // namespace zv
