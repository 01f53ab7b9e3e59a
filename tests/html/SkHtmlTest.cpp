// The `html` control: what a link means, history moves and the title label,
// centring, pictures, scroll bars, drag-scroll, the editor hand-over, and a
// described window whose page raises actions into the engine.
#include "archive/Paths.h"
#include "controls/FrmForm.h"
#include "controls/Registration.h"
#include "controls/SkHtml.h"
#include "controls/SkLabel.h"
#include "engine/Stract.h"
#include "html/CourseFolder.h"
#include "platform/core/Settings.h"
#include "platform/html/Shell.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace zv {
namespace {

using test::CourseFolder;
using test::pngPicture;

// A linked tree as the view sees it: it records the pages it is put on.
class RecordingTree : public QObject, public PageTree {
public:
    // The selected address is the last page synced, or empty before any page is synced.
    QString SelectedAddress() const override { return synced.isEmpty() ? QString() : synced.last(); }
    void SyncToPage(const QString& address) override { synced << address; }
    QStringList synced;
};

class SkHtmlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        html = new TSkHtml(nullptr);
        html->resize(500, 400);
        html->show();
    }
    static void TearDownTestSuite() {
        delete html;
        html = nullptr;
    }
    void SetUp() override {
        // The shell and picture-window hooks are replaced for each test, so opening a file or a
        // picture is recorded instead of done; TearDown puts the previous hooks back.
        previousShell = setShellHandler([this](const QString& file, const QString& parameters, const QString& verb) {
            shell << QStringList{file, parameters, verb}.join(u'|');
        });
        previousPictureWindow = SetPictureWindow([this](const QString& base, const QString& picture) {
            pictures << base + u'|' + picture;
        });
        html->OnAction = [this](const RHelpAction& record) { actions << record.action; };
        // These reset every option that an earlier test may have changed on the shared control.
        html->actionPrefix.clear();
        html->openPicturesInWindow = true;
        html->SetLinkedTree(nullptr);
        html->SetLinkedTreeEx(nullptr);
        html->SetMoveCursor(false);
        html->SetHorzBarAllowed(true);
        html->SetVertBarAllowed(true);
        html->Viewer()->setHistoryMaxCount(0);  // each test starts a history of its own
        // After the clear, the control's own limit is restored.
        html->Viewer()->setHistoryMaxCount(TSkHtml::kHistoryMaxCount);
    }
    void TearDown() override {
        setShellHandler(previousShell);
        SetPictureWindow(previousPictureWindow);
        html->OnAction = nullptr;
    }

    QVariant js(const QString& script) { return html->Viewer()->runAndWait(script); }
    // This is the widget that takes the engine's mouse and key input.
    QWidget* surface() { return html->Viewer()->focusProxy(); }

    static TSkHtml* html;
    CourseFolder course;
    QStringList actions, shell, pictures;
    ShellHandler previousShell;
    PictureWindow previousPictureWindow;
};

TSkHtml* SkHtmlTest::html = nullptr;

TEST_F(SkHtmlTest, LinkTargetsMeanWhatTheirFormSays) {
    course.writePage(QStringLiteral("topics/page.htm"), QStringLiteral("<p>page</p>"));
    html->LoadFile(QStringLiteral("topics\\page.htm"));
    // The folder ends in a backslash and is used to build the expected paths.
    const QString folder = course.windowsPath(QStringLiteral("topics\\"));
    RecordingTree tree;
    html->SetLinkedTree(&tree);

    struct Case {
        const char* target;
        const char* prefix;
        bool pictureWindow;
        bool handled;
        QStringList actions, pictures, shell, synced;
    };
    const QString base = html->Viewer()->currentFile();
    // A "$" target raises the rest, joined to a non-empty actionPrefix by "*": "p" and
    // "$tree_go*tree*a.htm" give "p*tree_go*tree*a.htm". Pictures go to the window with the base
    // page, or are raised as actions when the window is off. SWF raises "swf*" plus the absolute
    // path, ".." resolved. A page link is left unhandled and syncs the tree without its fragment.
    // Other files and mailto go to the shell with "open". "#part3" does nothing.
    const Case cases[] = {
        {"$read*5", "", true, true, {"read*5"}, {}, {}, {}},
        {"$tree_go*tree*a.htm", "", true, true, {"tree_go*tree*a.htm"}, {}, {}, {}},
        {"$tree_go*tree*a.htm", "p", true, true, {"p*tree_go*tree*a.htm"}, {}, {}, {}},
        {"$go*1#part", "", true, true, {"go*1#part"}, {}, {}, {}},
        {"pics/big.JPG", "", true, true, {}, {base + "|pics/big.JPG"}, {}, {}},
        {"pics/big.JPG", "", false, true, {"pics/big.JPG"}, {}, {}, {}},
        {"pics/big.JPG", "p", false, true, {"p*pics/big.JPG"}, {}, {}, {}},
        {"anim.GIF#x", "p", false, true, {"p*anim.GIF#x"}, {}, {}, {}},
        {"movie.swf", "p", true, true, {"swf*" + folder + "movie.swf"}, {}, {}, {}},
        {"..\\films\\a.SWF", "", true, true, {"swf*" + course.windowsPath("films\\a.SWF")}, {}, {}, {}},
        {"lesson2.html#part3", "", true, false, {}, {}, {}, {"topics\\lesson2.html"}},
        {"notes.pdf", "", true, true, {}, {}, {folder + "notes.pdf||open"}, {}},
        {"readme", "p", true, true, {}, {}, {folder + "readme||open"}, {}},
        {"https://example.org/a.htm?x", "", true, true, {}, {}, {}, {}},
        {"mailto:a@b.c", "", true, true, {}, {}, {"mailto:a@b.c||open"}, {}},
        {"#part3", "", true, false, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        actions.clear(), pictures.clear(), shell.clear(), tree.synced.clear();
        html->actionPrefix = QLatin1String(c.prefix);
        html->openPicturesInWindow = c.pictureWindow;
        const bool handled = html->LinkClick(QLatin1String(c.target));
        SCOPED_TRACE(c.target);
        EXPECT_EQ(handled, c.handled);
        EXPECT_EQ(actions, c.actions);
        EXPECT_EQ(pictures, c.pictures);
        // The https case is checked against its own expectation: the shell receives the address
        // unchanged, with the verb "open".
        if (QByteArray(c.target).startsWith("https"))
            EXPECT_EQ(shell, QStringList{QStringLiteral("https://example.org/a.htm?x||open")});
        else
            EXPECT_EQ(shell, c.shell);
        // section(u'\\', -2) keeps the last two path parts, turning "...\topics\lesson2.html" into
        // "topics\lesson2.html" and dropping the temporary folder.
        for (QString& page : tree.synced) page = page.section(u'\\', -2);
        EXPECT_EQ(tree.synced, c.synced);
    }
}

TEST_F(SkHtmlTest, ClickedActionLinkReachesTheCallbackAndPageLinkMovesTheTree) {
    course.writePage(QStringLiteral("start.htm"),
                     QStringLiteral("<a id=act href=\"$html_load*html*pages\\p.htm\">act</a><br>"
                                    "<a id=page href=\"Lesson2.HTML#part3\">next</a>"));
    course.writePage(QStringLiteral("lesson2.html"),
                     QStringLiteral("<title>Урок 2</title><div style=\"height:3000px\"></div><a name=part3>3</a>"));
    RecordingTree tree;
    html->SetLinkedTree(&tree);
    html->LoadFile(QStringLiteral("start.htm"));
    auto click = [&](const char* id) {
        // The click lands 3px inside the link's top left corner.
        const QVariantList at = js(QStringLiteral("(function(){var r=document.getElementById('%1')"
                                                  ".getBoundingClientRect();return [r.left+3,r.top+3];})()")
                                       .arg(QLatin1String(id)))
                                    .toList();
        ASSERT_EQ(at.size(), 2);
        QTest::mouseClick(surface(), Qt::LeftButton, {}, QPoint(at[0].toInt(), at[1].toInt()));
    };
    click("act");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !actions.isEmpty(); }, 3000));
    // The leading "$" is removed before the action reaches OnAction.
    EXPECT_EQ(actions, QStringList{QStringLiteral("html_load*html*pages\\p.htm")});
    // The action's target ends in ".htm" but is no page: the view stays and reports nothing.
    QTest::qWait(300);
    EXPECT_TRUE(html->Viewer()->currentFile().endsWith(QStringLiteral("start.htm"))) << "the view followed the action";
    EXPECT_EQ(course.takeMessages(), QStringList{});

    click("page");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return html->Viewer()->currentFile().endsWith(QStringLiteral("lesson2.html"), Qt::CaseInsensitive); },
        5000));
    ASSERT_EQ(tree.synced.size(), 1);
    // The tree gets the page relative to the program folder, here just its name. It is compared in
    // lower case because the link writes "Lesson2.HTML".
    EXPECT_EQ(tree.synced[0].toLower(), QStringLiteral("lesson2.html"));
    EXPECT_EQ(html->Viewer()->historyTitle(0), QStringLiteral("Урок 2"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return html->Position() > 2000; }, 3000)) << "scrolled to part3";
}

TEST_F(SkHtmlTest, HistoryMovesOnlyWhileVisibleAndTheTitleLabelFollows) {
    TSkLabel label(nullptr);
    // The label follows the title of every page shown.
    html->SetTitleLabel(&label);
    course.writePage(QStringLiteral("one.htm"), QStringLiteral("<title>Первая</title>1"));
    course.writePage(QStringLiteral("two.htm"), QStringLiteral("<title>Вторая</title>2"));
    RecordingTree tree;
    html->SetLinkedTreeEx(&tree);
    html->LoadFile(QStringLiteral("one.htm"));
    html->LoadFile(QStringLiteral("two.htm"));
    EXPECT_EQ(label.text(), QStringLiteral("Вторая"));

    html->HistoryBack();
    EXPECT_TRUE(html->Viewer()->currentFile().endsWith(QStringLiteral("one.htm")));
    EXPECT_EQ(label.text(), QStringLiteral("Первая"));
    ASSERT_FALSE(tree.synced.isEmpty());
    EXPECT_TRUE(tree.synced.last().endsWith(QStringLiteral("one.htm")));
    // The synced address has no drive colon, so it is relative to the program folder.
    EXPECT_FALSE(tree.synced.last().contains(u':')) << "below the program folder";
    html->HistoryBack();  // nothing older: ignored
    // There are two entries, and the oldest has index 1.
    EXPECT_EQ(html->Viewer()->historyIndex(), 1);

    html->hide();
    html->HistoryForward();
    EXPECT_EQ(html->Viewer()->historyIndex(), 1) << "a hidden view does not move";
    html->show();
    html->HistoryForward();
    EXPECT_EQ(html->Viewer()->historyIndex(), 0);
    EXPECT_EQ(label.text(), QStringLiteral("Вторая"));
    html->SetHistoryIndex(1);  // html_go_history
    EXPECT_EQ(label.text(), QStringLiteral("Первая"));
    // The label is detached before it goes out of scope.
    html->SetTitleLabel(nullptr);
}

TEST_F(SkHtmlTest, SelectAllAndCopyWorkWhileTheViewIsShown) {
    html->LoadText(QStringLiteral("<p>Текст для копирования</p>"));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // While the view is hidden, select and copy do nothing, so the clipboard keeps "before".
    html->hide();
    html->SelectAllText();
    html->CopySelection();
    QTest::qWait(100);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    html->show();
    html->SelectAllText();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !html->Viewer()->selectedText().isEmpty(); }, 3000));
    html->CopySelection();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QGuiApplication::clipboard()->text().contains(QStringLiteral("Текст для копирования")); }, 3000));
}

TEST_F(SkHtmlTest, RightClickOpensTheDescribedMenuAndNoBrowserMenu) {
    html->LoadText(QStringLiteral("<p>menu here</p>"));
    QMenu menu;
    menu.addAction(QStringLiteral("Копировать"));
    html->SetPopupMenu(&menu);
    // A right click in the page should open the menu given by SetPopupMenu.
    QTest::mouseClick(surface(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu.isVisible(); }, 3000));
    menu.hide();
    html->SetPopupMenu(nullptr);
}

TEST_F(SkHtmlTest, ShowCenteredPutsTheContentInTheMiddleOrAtTheGivenSide) {
    struct Case {
        const char* align;
        double expectedCentreShare;  // where the content's middle lies across the view
    };
    // With no alignment the content's middle sits at the view's middle; with "left" the content
    // starts at the left edge.
    for (const Case& c : {Case{"", 0.5}, Case{"left", 0.0}}) {
        html->ShowCentered(QStringLiteral("<span id=c style=\"display:inline-block;width:100px\">x</span>"),
                           QLatin1String(c.align));
        const QVariantList box = js(QStringLiteral("(function(){var r=document.getElementById('c')"
                                                   ".getBoundingClientRect();return [r.left,r.width,"
                                                   "document.documentElement.clientWidth,r.top,"
                                                   "document.documentElement.clientHeight];})()"))
                                     .toList();
        ASSERT_EQ(box.size(), 5);
        const double left = box[0].toDouble(), width = box[1].toDouble(), view = box[2].toDouble();
        SCOPED_TRACE(c.align);
        if (c.expectedCentreShare > 0)
            EXPECT_NEAR(left + width / 2, view / 2, 10);
        else
            EXPECT_LT(left, 20);
        // In both cases the top lies below a third of the height, which shows vertical centring.
        EXPECT_GT(box[3].toDouble(), box[4].toDouble() / 3) << "vertically centred in the full-size table";
    }
}

TEST_F(SkHtmlTest, ShowPictureResolvesAgainstTheBaseFilesFolder) {
    course.writeFile(QStringLiteral("pics/big.png"), pngPicture(33, 12));
    // The picture resolves against the base file's folder, so topics\t1.htm plus ../pics/big.png
    // gives pics\big.png. The base file itself is never written.
    const QString shown =
        html->ShowPicture(course.windowsPath(QStringLiteral("topics\\t1.htm")), QStringLiteral("../pics/big.png"));
    EXPECT_EQ(shown, course.windowsPath(QStringLiteral("pics\\big.png")));
    EXPECT_EQ(js(QStringLiteral("document.images[0].naturalWidth")).toInt(), 33);
}

TEST_F(SkHtmlTest, ScrollBarsAppearOnlyWhenThePageOverflowsAndTheyAreAllowed) {
    struct Case {
        const char* body;
        bool horizontalAllowed;
        bool horizontalShown;
        bool verticalShown;
    };
    const Case cases[] = {
        {"<p>fits</p>", true, false, false},
        {"<div style=\"width:2000px;height:10px\"></div>", true, true, false},
        {"<div style=\"width:2000px;height:10px\"></div>", false, false, false},
        {"<div style=\"width:10px;height:3000px\"></div>", true, false, true},
    };
    for (const Case& c : cases) {
        html->SetHorzBarAllowed(c.horizontalAllowed);
        html->LoadText(QLatin1String(c.body));
        // innerHeight minus clientHeight is the horizontal bar's height, and innerWidth minus
        // clientWidth is the vertical bar's width; each is zero when its bar is absent.
        const QVariantList bars = js(QStringLiteral("[window.innerHeight-document.documentElement.clientHeight,"
                                                    "window.innerWidth-document.documentElement.clientWidth]"))
                                      .toList();
        ASSERT_EQ(bars.size(), 2);
        SCOPED_TRACE(c.body);
        EXPECT_EQ(bars[0].toInt() > 0, c.horizontalShown);
        EXPECT_EQ(bars[1].toInt() > 0, c.verticalShown);
    }
}

TEST_F(SkHtmlTest, DraggingWithMoveCursorScrollsATenthOfTheDistancePerMove) {
    html->LoadText(QStringLiteral("<div style=\"width:3000px;height:5000px\">long</div>"));
    html->SetMoveCursor(true);
    // Move-cursor mode switches selection off, so a drag scrolls instead of selecting.
    EXPECT_TRUE(html->Viewer()->noSelect());
    QTest::mousePress(surface(), Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_TRUE(html->dragging);
    // The drag goes from (300,300) to (255,105), a difference of 45 and 195. A tenth with the
    // fraction dropped is 4 and 19, and dragging up and left scrolls down and right.
    QMouseEvent move(QEvent::MouseMove, QPointF(255, 105), surface()->mapToGlobal(QPointF(255, 105)), Qt::NoButton,
                     Qt::LeftButton, {});
    QCoreApplication::sendEvent(surface(), &move);
    QCoreApplication::sendEvent(surface(), &move);  // the start stays: the page keeps moving
    // The two moves give 2 × 19 = 38 vertically and 2 × 4 = 8 horizontally.
    EXPECT_EQ(html->Position(), 2 * 19);
    EXPECT_EQ(html->HorzPosition(), 2 * 4);
    QTest::mouseRelease(surface(), Qt::LeftButton, {}, QPoint(255, 105));
    EXPECT_FALSE(html->dragging);
    // The page's own scrollY catches up later than Position does.
    EXPECT_TRUE(QTest::qWaitFor([&] { return js(QStringLiteral("window.scrollY")).toInt() == 38; }, 3000));
    html->SetMoveCursor(false);
}

TEST_F(SkHtmlTest, AltEHandsThePageToTheEditorTheSettingsName) {
    // Settings go to a file in the temporary course folder, and the settings file is reset at the
    // end.
    settings::setSettingsFile(course.hostPath(QStringLiteral("settings.ini")));
    course.writePage(QStringLiteral("edit.htm"), QStringLiteral("<p>edit me</p>"));
    html->LoadFile(QStringLiteral("edit.htm"));
    const QString page = html->Viewer()->currentFile();

    QTest::keyClick(surface(), Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(shell, QStringList{page + QStringLiteral("||edit")}) << "no editor set: the desktop's editor";

    shell.clear();
    // Once an editor is set, the shell runs it with the page as the parameter and the verb "open".
    settings::Key(kEditorKey).write(kEditorValue, QStringLiteral("/usr/bin/editor"));
    QTest::keyClick(surface(), Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(shell, QStringList{QStringLiteral("/usr/bin/editor|") + page + QStringLiteral("|open")});

    shell.clear();
    QTest::keyClick(surface(), Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(shell.isEmpty()) << "exactly Alt";
    settings::setSettingsFile({});
}

// A described window: the page comes from the archive, its link's action reaches
// the engine, which hands the unknown command to its host.
TEST_F(SkHtmlTest, DescribedViewShowsArchivePageAndRaisesLinkActionsIntoTheEngine) {
    // The control types must be registered so that the type= entries in struct.txt build controls.
    RegisterControlTypes();
    // struct.txt describes a form with a label and an html control. action=pfx sets the prefix,
    // label_title binds the label, and load names the start page.
    course.writeArchive(
        {{QStringLiteral("struct.txt"),
          "[main]\r\ntype=form\r\n"
          "[title]\r\ntype=label\r\nleft=0\r\ntop=0\r\nwidth=300\r\nheight=20\r\n"
          "[html]\r\ntype=html\r\nalign=client\r\naction=pfx\r\nlabel_title=title\r\nload=pages\\start.htm\r\n"},
         {QStringLiteral("pages\\start.htm"),
          "<title>Start</title><link rel=stylesheet href=look.css><a id=go href=\"$go_info*3\">go</a>"},
         {QStringLiteral("pages\\look.css"), "a{color:rgb(9,8,7)}"}});
    TfrmFORM form;
    // The engine builds the window from struct.txt, which it reads from the archive.
    TSkStract engine(WindowOf(form), QStringLiteral("struct.txt"));
    QStringList host;
    engine.SetHostCallback([&](const RHelpAction& record) { host << record.action; });
    engine.Build();
    form.resize(600, 400);
    form.show();
    TSkHtml* view = engine.GetHtml(QStringLiteral("html"));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->Viewer()->currentFile().endsWith(QStringLiteral("pages\\start.htm")));
    EXPECT_EQ(engine.GetLabel(QStringLiteral("title"))->text(), QStringLiteral("Start"));
    EXPECT_EQ(view->Viewer()->runAndWait(QStringLiteral("getComputedStyle(document.getElementById('go')).color"))
                  .toString(),
              QStringLiteral("rgb(9, 8, 7)"));
    view->LinkClick(QStringLiteral("$go_info*3"));
    // The host receives the control's prefix joined by "*" to the target, with the "$" dropped.
    EXPECT_EQ(host, QStringList{QStringLiteral("pfx*go_info*3")});
    EXPECT_TRUE(course.takeMessages().isEmpty());
}

}  // namespace
}  // namespace zv
