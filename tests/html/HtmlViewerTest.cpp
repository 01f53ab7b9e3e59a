// The viewer facade on the web engine: what it reads (only the archive and
// loose course files), what it refuses (scripts, network, file: reads), and its
// own history, find and link reporting.
#include "archive/Paths.h"
#include "html/CourseFolder.h"
#include "platform/core/Codec.h"
#include "platform/html/HtmlScheme.h"
#include "platform/html/HtmlViewer.h"
#include "platform/html/PageFiles.h"

#include <QHash>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace zv {
namespace {

using test::CourseFolder;
using test::pngPicture;

// A fresh CourseFolder is made for each test, while the viewer is shared, so SetUp must undo
// whatever an earlier test changed on it.
class HtmlViewerTest : public ::testing::Test {
protected:
    // One view for the suite: the web engine is slow to start.
    static void SetUpTestSuite() {
        viewer = new HtmlViewer;
        viewer->resize(640, 480);
        viewer->show();
    }
    static void TearDownTestSuite() {
        delete viewer;
        viewer = nullptr;
    }
    void SetUp() override {
        // A limit of zero keeps no history, so every test starts with an empty list, and a test
        // that checks history raises the limit itself.
        viewer->setHistoryMaxCount(0);
        // This drops any link handler left by an earlier test, whose captured locals are gone by
        // now.
        viewer->onHotSpotClick = nullptr;
        viewer->setNoSelect(false);
    }

    QVariant js(const QString& script) { return viewer->runAndWait(script); }
    // naturalWidth stays 0 when a picture did not load, so the width doubles as a check that it
    // loaded.
    int pictureWidth(const QString& id) {
        return js(QStringLiteral("document.getElementById('%1').naturalWidth").arg(id)).toInt();
    }
    // Clicks the middle of an element the way a user does.
    void clickElement(const QString& id) {
        // The script returns the element's centre in page coordinates, which the click then uses
        // as coordinates on the surface.
        const QVariantList centre =
            js(QStringLiteral("(function(){var r=document.getElementById('%1').getBoundingClientRect();"
                              "return [r.left+r.width/2,r.top+r.height/2];})()")
                   .arg(id))
                .toList();
        ASSERT_EQ(centre.size(), 2);
        // The mouse is sent to the focus proxy, the widget that takes the engine's input, not to
        // the viewer object.
        QWidget* surface = viewer->focusProxy();
        ASSERT_NE(surface, nullptr);
        QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(centre[0].toInt(), centre[1].toInt()));
    }

    static HtmlViewer* viewer;
    CourseFolder course;
};

HtmlViewer* HtmlViewerTest::viewer = nullptr;

TEST_F(HtmlViewerTest, SchemeRoundTripsWindowsPaths) {
    // Cyrillic, a space and '#' would otherwise be encoded or read as a fragment in an address;
    // the round trip must return them unchanged.
    const QString path = QStringLiteral("Z:\\opt\\Курс\\pics\\a b#1.jpg");
    const QUrl url = html::urlForPath(path);
    EXPECT_EQ(url.scheme(), QStringLiteral("zorvan"));
    EXPECT_EQ(html::pathForUrl(url), path);
    // An address of any other scheme maps to an empty path.
    EXPECT_EQ(html::pathForUrl(QUrl(QStringLiteral("https://example.org/a"))), QString());
}

TEST_F(HtmlViewerTest, DrivePathsInPagesBecomeOurAddresses) {
    const QByteArray page = "<img src=\"C:\\pics\\a.jpg\"><a HREF='z:/x.htm'>x</a><a href=\"$go*C:\\a\">";
    EXPECT_EQ(html::rewriteDrivePaths(page),
              "<img src=\"zorvan://C/pics\\a.jpg\"><a HREF='zorvan://z/x.htm'>x</a><a href=\"$go*C:\\a\">");
    // unrewriteTarget undoes the rewrite, so a clicked target can be reported as the page wrote
    // it.
    EXPECT_EQ(html::unrewriteTarget(QStringLiteral("zorvan://C/pics\\a.jpg")), QStringLiteral("C:\\pics\\a.jpg"));
    const struct {
        QByteArray page, served;
    } cases[] = {
        {"<img src = 'D:/a.png'>", "<img src = 'zorvan://D/a.png'>"},
        {"<body\nbackground=\nC:\\b.gif>", "<body\nbackground=\nzorvan://C/b.gif>"},
        {"<a data-href=\"C:\\x\">", "<a data-href=\"zorvan://C/x\">"},
        {"<a x_src=\"C:\\x\" metadata=C:/y>", "<a x_src=\"C:\\x\" metadata=C:/y>"},
        {"<p>C:\\ and href:C:/ and src=CC:/</p>", "<p>C:\\ and href:C:/ and src=CC:/</p>"},
        {"src=\"C:", "src=\"C:"},
    };
    for (const auto& c : cases) EXPECT_EQ(html::rewriteDrivePaths(c.page), c.served) << c.page.constData();
}

// A huge page goes to the engine as it was read: no copy when it names no
// drive, one rewritten copy when it does.
TEST_F(HtmlViewerTest, HugePagesAreServedWithoutCopies) {
    // The page grows to 50 MiB of rows whose "10:30" has a colon after a digit, which is not a
    // drive.
    QByteArray page = "<html><body>";
    const QByteArray row = "<p>Строка текста с <a href=\"page.htm\">ссылкой</a>: 10:30</p>\n";
    while (page.size() < 50 * 1024 * 1024) page += row;
    page += "</body></html>";
    const QByteArray served = html::rewriteDrivePaths(page);
    // The same data pointer shows that the input's buffer was handed back shared rather than
    // copied when nothing needed rewriting.
    EXPECT_EQ(served.constData(), page.constData());

    page.insert(page.size() / 2, "<img src=\"C:\\big.png\">");
    const QByteArray rewritten = html::rewriteDrivePaths(page);
    EXPECT_EQ(rewritten.size(), page.size() + 8);
    EXPECT_TRUE(rewritten.contains("<img src=\"zorvan://C/big.png\">"));
}

TEST_F(HtmlViewerTest, PageFromArchiveShowsLoosePictureAndArchiveStyleSheet) {
    // Archive members use backslashes, but the page names "Pics/Packed.PNG" for the member
    // "pics\packed.png", so the lookup has to ignore both case and separator.
    course.writeArchive({{QStringLiteral("pages\\lesson.htm"),
                          "<html><head><title>Lesson</title><link rel=stylesheet href=\"look.css\"></head>"
                          "<body><p id=p>text</p><img id=pic src=\"pics/photo.png\">"
                          "<img id=packed src=\"Pics/Packed.PNG\"></body></html>"},
                         {QStringLiteral("pages\\look.css"), "p{color:rgb(1,2,3)}"},
                         {QStringLiteral("pages\\pics\\packed.png"), pngPicture(8, 3)}});
    // The photo exists only as a loose file beside the archive, yet the archived page must still
    // show it.
    course.writeFile(QStringLiteral("pages/pics/photo.png"), pngPicture(37, 11));

    ASSERT_TRUE(viewer->loadFile(QStringLiteral("pages\\lesson.htm")));
    // currentFile is the full Windows path, with a backslash for every separator.
    EXPECT_EQ(viewer->currentFile(), course.windowsPath(QStringLiteral("pages\\lesson.htm")).replace(u'/', u'\\'));
    EXPECT_EQ(viewer->documentTitle(), QStringLiteral("Lesson"));
    // The widths 37 and 8 are the ones written, so each picture came from its own source: the
    // loose file and the archive member.
    EXPECT_EQ(pictureWidth(QStringLiteral("pic")), 37);
    EXPECT_EQ(pictureWidth(QStringLiteral("packed")), 8);
    EXPECT_EQ(js(QStringLiteral("getComputedStyle(document.getElementById('p')).color")).toString(),
              QStringLiteral("rgb(1, 2, 3)"));
    // An empty message log means nothing was reported missing.
    EXPECT_TRUE(course.takeMessages().isEmpty());
}

// The view knows nothing of archives: whatever the layer above installs as its
// file hook is where every page and picture comes from.
TEST_F(HtmlViewerTest, PagesAndPicturesComeThroughTheFileHook) {
    // The installed hook is kept so it can be restored as soon as the results are read, before any
    // ASSERT can end the test with the fake hook still in place.
    const html::PageFiles installed = html::pageFiles();
    const QHash<QString, QByteArray> files = {
        {QStringLiteral("Q:\\course\\lesson.htm"), "<title>Hooked</title><img id=pic src=\"pics/dot.png\">"},
        {QStringLiteral("Q:\\course\\pics\\dot.png"), pngPicture(13, 2)},
    };
    const auto absolute = [](const QString& name) {
        return name.contains(u':') ? name : QStringLiteral("Q:\\course\\") + name;
    };
    QStringList read;
    // The fields are, in order: the folder, a name made absolute, a name resolved against a base,
    // exists and read. They serve only the two files in the hash, under a Q: drive that has no
    // real files.
    html::setPageFiles({
        [] { return QStringLiteral("Q:\\course\\"); },
        absolute,
        [absolute](const QString& name, const QString& base) { return base.isEmpty() ? absolute(name) : base + name; },
        [&files, absolute](const QString& name) { return files.contains(absolute(name)); },
        [&files, &read, absolute](const QString& name) {
            read << name;
            return files.value(absolute(name));
        },
    });
    // Results are captured while the hook is installed; the assertions run only after it is
    // restored.
    const bool loaded = viewer->loadFile(QStringLiteral("lesson.htm"));
    const QString title = viewer->documentTitle();
    const int width = pictureWidth(QStringLiteral("pic"));
    html::setPageFiles(installed);

    ASSERT_TRUE(loaded);
    EXPECT_EQ(title, QStringLiteral("Hooked"));
    EXPECT_EQ(width, 13);
    // The read log must hold absolute names, which shows that "pics/dot.png" was resolved against
    // the page's folder before it was read.
    EXPECT_TRUE(read.contains("Q:\\course\\lesson.htm")) << read.join(u' ').toStdString();
    EXPECT_TRUE(read.contains("Q:\\course\\pics\\dot.png")) << read.join(u' ').toStdString();
    EXPECT_TRUE(course.takeMessages().isEmpty());
}

TEST_F(HtmlViewerTest, MissingPictureIsLeftOutAndBareNameFallsBackToProgramFolder) {
    // No "nowhere/x.png" exists anywhere, and "deep/logo.png" exists neither under t/ nor under
    // the root; only logo.png lies in the program folder.
    course.writePage(QStringLiteral("t/page.htm"),
                     QStringLiteral("<img id=gone src=\"nowhere/x.png\"><img id=bare src=\"deep/logo.png\">"));
    course.writeFile(QStringLiteral("logo.png"), pngPicture(5, 6));
    ASSERT_TRUE(viewer->loadFile(QStringLiteral("t\\page.htm")));
    EXPECT_EQ(pictureWidth(QStringLiteral("gone")), 0);
    // Width 5 shows that "deep/logo.png" was found by its bare name, logo.png, in the program
    // folder.
    EXPECT_EQ(pictureWidth(QStringLiteral("bare")), 5);
    EXPECT_TRUE(course.takeMessages().isEmpty()) << "a missing picture is silent";
}

TEST_F(HtmlViewerTest, PagesWithoutCharsetAreReadAsWindows1251OthersAsTheySay) {
    const QString page = QStringLiteral("<title>Урок 2</title><p id=t>Привет, мир</p>");
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"plain.htm", codec::encode(page)},
        {"utf8.htm", "<meta charset=\"utf-8\">" + page.toUtf8()},
        {"bom.htm", "\xEF\xBB\xBF" + page.toUtf8()},
    };
    for (const auto& c : cases) {
        course.writeFile(QLatin1String(c.name), c.bytes);
        ASSERT_TRUE(viewer->loadFile(QLatin1String(c.name)));
        SCOPED_TRACE(c.name);
        EXPECT_EQ(viewer->documentTitle(), QStringLiteral("Урок 2"));
        EXPECT_EQ(js(QStringLiteral("document.getElementById('t').textContent")).toString(),
                  QStringLiteral("Привет, мир"));
    }
}

TEST_F(HtmlViewerTest, MissingPageReportsAndKeepsThePageShownBefore) {
    course.writePage(QStringLiteral("a.htm"), QStringLiteral("<p id=a>A</p>"));
    ASSERT_TRUE(viewer->loadFile(QStringLiteral("a.htm")));
    const QString shown = viewer->currentFile();
    // The "#top" fragment is dropped, so the message names only the file.
    EXPECT_FALSE(viewer->loadFile(QStringLiteral("missing.htm#top")));
    EXPECT_EQ(course.takeMessages(), QStringList{QStringLiteral("Не найден файл: missing.htm")});
    // A failed load leaves the earlier page, and the path it reports, in place.
    EXPECT_EQ(viewer->currentFile(), shown);
    EXPECT_EQ(js(QStringLiteral("document.getElementById('a').textContent")).toString(), QStringLiteral("A"));
}

TEST_F(HtmlViewerTest, PageScriptsDoNotRun) {
    // Script gets four chances here: a head script, onload, a body script and onerror on a missing
    // picture. Any of them would change the title or the text.
    course.writePage(QStringLiteral("s.htm"),
                     QStringLiteral("<html><head><title>quiet</title><script>document.title='ran';</script></head>"
                                    "<body onload=\"document.title='onload'\"><p id=p>x</p>"
                                    "<script>document.getElementById('p').textContent='changed'</script>"
                                    "<img src=nothing.png onerror=\"document.title='onerror'\"></body></html>"));
    ASSERT_TRUE(viewer->loadFile(QStringLiteral("s.htm")));
    // This pause lets any handler fire, if one were going to, before the checks.
    QTest::qWait(200);
    EXPECT_EQ(js(QStringLiteral("document.title")).toString(), QStringLiteral("quiet"));
    EXPECT_EQ(js(QStringLiteral("document.getElementById('p').textContent")).toString(), QStringLiteral("x"));
}

TEST_F(HtmlViewerTest, NetworkAndFileAddressesAreNotFetched) {
    // A listening local server catches any request the page makes over the network.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    course.writeFile(QStringLiteral("outside.png"), pngPicture(9, 9));
    const QString net = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());
    // The file: address points at a picture that really exists, so a width of zero means the read
    // was refused, not that the file was missing.
    const QString file = QUrl::fromLocalFile(course.hostPath(QStringLiteral("outside.png"))).toString();
    course.writePage(QStringLiteral("net.htm"),
                     QStringLiteral("<link rel=stylesheet href=\"%1s.css\"><img id=net src=\"%1p.png\">"
                                    "<img id=file src=\"%2\"><iframe src=\"%1frame.htm\"></iframe>")
                         .arg(net, file));
    ASSERT_TRUE(viewer->loadFile(QStringLiteral("net.htm")));
    QTest::qWait(300);
    // The two checks cover a connection already queued and one arriving within another 100 ms.
    EXPECT_FALSE(server.hasPendingConnections());
    EXPECT_FALSE(server.waitForNewConnection(100));
    EXPECT_EQ(pictureWidth(QStringLiteral("net")), 0);
    EXPECT_EQ(pictureWidth(QStringLiteral("file")), 0);
}

TEST_F(HtmlViewerTest, HistoryKeepsVisitedPagesNewestFirstWithTitles) {
    viewer->setHistoryMaxCount(20);
    // Twenty-three pages are written so that the later loads go past the limit of 20.
    for (int i = 0; i < 23; ++i)
        course.writePage(QStringLiteral("h%1.htm").arg(i), QStringLiteral("<title>Page %1</title>%1").arg(i));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(viewer->loadFile(QStringLiteral("h%1.htm").arg(i)));

    // History lists the newest page first, so index 0 is h2 and index 2 is h0.
    EXPECT_EQ(viewer->historyCount(), 3);
    EXPECT_EQ(viewer->historyIndex(), 0);
    EXPECT_EQ(viewer->historyTitle(0), QStringLiteral("Page 2"));
    EXPECT_EQ(viewer->historyTitle(2), QStringLiteral("Page 0"));

    viewer->setHistoryIndex(1);  // back
    EXPECT_EQ(viewer->historyIndex(), 1);
    EXPECT_TRUE(viewer->currentFile().endsWith(QStringLiteral("h1.htm")));
    EXPECT_EQ(js(QStringLiteral("document.title")).toString(), QStringLiteral("Page 1"));
    // Index 7 lies past the three entries.
    viewer->setHistoryIndex(7);  // outside: ignored
    EXPECT_EQ(viewer->historyIndex(), 1);
    viewer->setHistoryIndex(0);  // forward
    EXPECT_TRUE(viewer->currentFile().endsWith(QStringLiteral("h2.htm")));

    // Going back to index 2 (h0) and then loading h3 drops h1 and h2, which leaves h3 followed by
    // h0, a count of 2.
    viewer->setHistoryIndex(2);
    ASSERT_TRUE(viewer->loadFile(QStringLiteral("h3.htm")));  // drops the pages ahead
    EXPECT_EQ(viewer->historyCount(), 2);
    EXPECT_EQ(viewer->historyTitle(1), QStringLiteral("Page 0"));

    // Loading h4 to h21 adds 18 pages, which makes 2 + 18 = 20 entries with h0 still the oldest.
    for (int i = 4; i < 22; ++i) ASSERT_TRUE(viewer->loadFile(QStringLiteral("h%1.htm").arg(i)));
    EXPECT_EQ(viewer->historyCount(), 20);
    EXPECT_EQ(viewer->historyTitle(19), QStringLiteral("Page 0"));
    // The twenty-first entry pushes h0 out, so h3 becomes the oldest and h22 the newest.
    ASSERT_TRUE(viewer->loadFile(QStringLiteral("h22.htm")));  // the oldest goes
    EXPECT_EQ(viewer->historyCount(), 20);
    EXPECT_EQ(viewer->historyTitle(0), QStringLiteral("Page 22"));
    EXPECT_EQ(viewer->historyTitle(19), QStringLiteral("Page 3"));
}

TEST_F(HtmlViewerTest, FindWrapsToTheTopAndKeepsSelectionWhenNothingIsFound) {
    course.writePage(QStringLiteral("f.htm"),
                     QStringLiteral("<p>Альфа начало</p><div style=\"height:3000px\"></div><p>бета конец</p>"));
    ASSERT_TRUE(viewer->loadFile(QStringLiteral("f.htm")));
    // The search ignores case: "БЕТА" finds "бета", and the selection holds the text as the page
    // writes it.
    EXPECT_TRUE(viewer->findText(QStringLiteral("БЕТА")));
    EXPECT_EQ(viewer->runAndWait(QStringLiteral("String(window.getSelection())")).toString(), QStringLiteral("бета"));
    // The 3000px spacer puts "бета" below the first screen, so a scroll past 1000 shows it was
    // brought into view.
    EXPECT_GT(viewer->runAndWait(QStringLiteral("window.scrollY")).toInt(), 1000) << "scrolled into view";
    // The search goes on from the selection at "бета", finds nothing below it and wraps to the
    // top.
    EXPECT_TRUE(viewer->findText(QStringLiteral("альфа"))) << "found above the caret by wrapping";
    EXPECT_EQ(viewer->runAndWait(QStringLiteral("String(window.getSelection())")).toString(), QStringLiteral("Альфа"));
    EXPECT_FALSE(viewer->findText(QStringLiteral("гамма")));
    EXPECT_EQ(viewer->runAndWait(QStringLiteral("String(window.getSelection())")).toString(), QStringLiteral("Альфа"));
}

TEST_F(HtmlViewerTest, LinkClickReportsTheTargetAsWrittenInThePage) {
    course.writePage(QStringLiteral("links.htm"),
                     QStringLiteral("<a id=act href=\"$read*5\">act</a><br><a id=pic href=\"pics\\Big.JPG\">pic</a>"
                                    "<br><a id=abs href=\"C:\\docs\\a.pdf\">abs</a>"));
    ASSERT_TRUE(viewer->loadFile(QStringLiteral("links.htm")));
    QStringList targets;
    // Returning true tells the view the link was handled, so it stays on the page.
    viewer->onHotSpotClick = [&](const QString& target) {
        targets << target;
        return true;
    };
    for (const char* id : {"act", "pic", "abs"}) {
        // Click reports arrive asynchronously, so each click waits for the list to grow before the
        // next one.
        const int before = int(targets.size());
        clickElement(QLatin1String(id));
        ASSERT_TRUE(QTest::qWaitFor([&] { return targets.size() > before; }, 3000)) << id;
    }
    // Targets come through exactly as written in the page, with their backslashes and case, and
    // are not resolved.
    EXPECT_EQ(targets, (QStringList{QStringLiteral("$read*5"), QStringLiteral("pics\\Big.JPG"),
                                    QStringLiteral("C:\\docs\\a.pdf")}));
    EXPECT_TRUE(viewer->currentFile().endsWith(QStringLiteral("links.htm")));
}

TEST_F(HtmlViewerTest, UnhandledPageLinkIsFollowedAndEntersHistory) {
    viewer->setHistoryMaxCount(20);
    course.writePage(QStringLiteral("from.htm"), QStringLiteral("<a id=go href=\"sub/to.htm#end\">go</a>"));
    course.writePage(QStringLiteral("sub/to.htm"),
                     QStringLiteral("<title>To</title><div style=\"height:4000px\"></div><a name=end>end</a>"));
    ASSERT_TRUE(viewer->loadFile(QStringLiteral("from.htm")));
    // Returning false leaves the link to the view, which then loads the page itself.
    viewer->onHotSpotClick = [](const QString&) { return false; };
    clickElement(QStringLiteral("go"));
    // "sub/to.htm" is resolved against from.htm's folder, and the "#end" fragment then scrolls
    // past the 4000px spacer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->currentFile().endsWith(QStringLiteral("to.htm")); }, 5000));
    EXPECT_EQ(viewer->historyTitle(0), QStringLiteral("To"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer->position() > 3000; }, 3000)) << "scrolled to the anchor";
}

TEST_F(HtmlViewerTest, MemoryPageKeepsCyrillicAndShowsPicturesByAbsolutePath) {
    course.writeFile(QStringLiteral("img/photo.png"), pngPicture(21, 4));
    // A page held in memory has no file, so the absolute Windows path and the relative
    // "img/photo.png" must both reach the same picture in the course folder.
    viewer->loadHtml(QStringLiteral("<p id=t>Тест</p><img id=abs src=\"%1\"><img id=rel src=\"img/photo.png\">")
                         .arg(course.windowsPath(QStringLiteral("img\\photo.png"))));
    EXPECT_EQ(viewer->currentFile(), QString());
    EXPECT_EQ(js(QStringLiteral("document.getElementById('t').textContent")).toString(), QStringLiteral("Тест"));
    EXPECT_EQ(pictureWidth(QStringLiteral("abs")), 21);
    EXPECT_EQ(pictureWidth(QStringLiteral("rel")), 21);
}

TEST_F(HtmlViewerTest, NoSelectSwitchesTextSelectionOff) {
    course.writePage(QStringLiteral("sel.htm"), QStringLiteral("<p>some words here</p>"));
    ASSERT_TRUE(viewer->loadFile(QStringLiteral("sel.htm")));
    // Select-all first proves that selection works on this page, so the later empty result is not
    // vacuous.
    viewer->selectAllText();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !viewer->selectedText().isEmpty(); }, 3000));
    viewer->setNoSelect(true);
    // The page is loaded again after noSelect is switched on, and select-all then yields nothing.
    ASSERT_TRUE(viewer->loadFile(QStringLiteral("sel.htm")));
    viewer->selectAllText();
    // The pause gives an asynchronous selection time to appear if it were going to.
    QTest::qWait(200);
    EXPECT_EQ(viewer->selectedText(), QString());
}

TEST_F(HtmlViewerTest, FormControlsAreReadInDocumentOrderAndChangedInOneBatch) {
    // The div shares q1's id and is the block that hideBlock hides. The upper-case NEED is read
    // back as "Need", and the button counts as Other. The div is no control, so the page holds
    // six.
    course.writePage(QStringLiteral("form.htm"),
                     QStringLiteral("<input id=q1 type=text NEED=\"Москва\" value=\"ответ\">"
                                    "<div id=q1>правильный ответ</div>"
                                    "<input id=c1 type=checkbox checked><input id=r1 type=radio name=g>"
                                    "<select id=s1><option>один<option selected>два</select>"
                                    "<textarea id=t1>много</textarea><input type=button value=b>"));
    ASSERT_TRUE(viewer->loadFile(QStringLiteral("form.htm")));
    FormControls& forms = viewer->formControls();
    // read lists controls in document order, and the index in each FormEdit refers to that order.
    const QList<FormControl> controls = forms.read();
    ASSERT_EQ(controls.size(), 6);
    const FormControlKind kinds[] = {FormControlKind::Edit, FormControlKind::CheckBox, FormControlKind::Radio,
                                     FormControlKind::ComboBox, FormControlKind::Edit, FormControlKind::Other};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(controls[i].kind, kinds[i]) << i;
    EXPECT_EQ(controls[0].id, QStringLiteral("q1"));
    EXPECT_EQ(controls[0].attribute(QStringLiteral("Need")), QStringLiteral("Москва"));
    EXPECT_EQ(controls[0].text, QStringLiteral("ответ"));
    EXPECT_TRUE(controls[1].checked);
    EXPECT_FALSE(controls[2].checked);
    EXPECT_EQ(controls[3].text, QStringLiteral("два"));
    EXPECT_EQ(controls[4].text, QStringLiteral("много"));

    // All edits go in one apply call; each FormEdit names its control by index and sets only the
    // fields it gives.
    forms.apply({FormEdit{.index = 0, .text = QStringLiteral("Москва"), .background = QColor(0, 255, 0),
                          .readOnly = true, .border = false, .hideBlock = true},
                 FormEdit{.index = 1, .checked = false, .enabled = false},
                 FormEdit{.index = 2, .checked = true},
                 FormEdit{.index = 3, .selectItem = QStringLiteral("один")}});
    const QList<FormControl> after = forms.read();
    EXPECT_EQ(after[0].text, QStringLiteral("Москва"));
    EXPECT_FALSE(after[1].checked);
    EXPECT_TRUE(after[2].checked);
    EXPECT_EQ(after[3].text, QStringLiteral("один"));
    // This checks what read cannot see: readOnly, the green background, the removed border, the
    // div with the same id hidden, the disabled checkbox, and the edited field shown as
    // inline-block.
    EXPECT_EQ(js(QStringLiteral("(function(){var e=document.querySelector('input');return [e.readOnly,"
                                "getComputedStyle(e).backgroundColor,e.style.borderStyle,"
                                "getComputedStyle(document.querySelector('div')).display,"
                                "document.getElementById('c1').disabled,getComputedStyle(e).display];})()"))
                  .toList(),
              (QVariantList{true, QStringLiteral("rgb(0, 255, 0)"), QStringLiteral("none"), QStringLiteral("none"),
                            true, QStringLiteral("inline-block")}));
}

}  // namespace
}  // namespace zv
