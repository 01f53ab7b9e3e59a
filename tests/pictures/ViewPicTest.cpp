// The enlarged-picture window: caption files, growing to the picture or going
// full-screen, the full-screen toggle, Esc only after the delay, printing, and
// picture links of a page opening it.
#include "archive/Paths.h"
#include "controls/PictureHelpers.h"
#include "controls/Registration.h"
#include "controls/SkHtml.h"
#include "controls/ViewPic.h"
#include "html/CourseFolder.h"
#include "platform/html/HtmlViewer.h"
#include "platform/theme/TeControls.h"
#include "platform/theme/TeForm.h"

#include <QApplication>
#include <QBuffer>
#include <QScreen>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace zv {
namespace {

using test::CourseFolder;
using test::pngPicture;


// `work` is the usable area of the primary screen. huge.png is 200 pixels larger each way, so it
// cannot fit in a window there. small.cap is the caption file beside small.png, and only its first
// line is expected as the title.
class ViewPic : public ::testing::Test {
protected:
    void SetUp() override {
        work = QGuiApplication::primaryScreen()->availableGeometry();
        course.writeFile(QStringLiteral("pics/small.png"), pngPicture(120, 90));
        course.writeFile(QStringLiteral("pics/huge.png"), pngPicture(work.width() + 200, work.height() + 200));
        course.writePage(QStringLiteral("pics/small.cap"), QStringLiteral("Туманность Ориона\r\nвторая строка\r\n"));
    }
    CourseFolder course;
    QRect work;
};

TEST_F(ViewPic, CaptionComesFromTheCaptionFileBesideThePicture) {
    TfrmViewPic window;
    // The link is resolved against the page's folder, so topics/t1.htm with ../pics/small.png
    // names pics\small.png. PictureFile is compared with backslashes and in any case.
    window.OpenPicture(course.windowsPath(QStringLiteral("topics/t1.htm")), QStringLiteral("../pics/small.png"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Туманность Ориона"));
    EXPECT_TRUE(window.PictureFile().endsWith(QStringLiteral("pics\\small.png"), Qt::CaseInsensitive))
        << window.PictureFile().toStdString();

    TfrmViewPic other;
    // huge.png has no .cap file, so the title falls back to kCaption.
    other.OpenPicture(QString(), QStringLiteral("pics\\huge.png"));  // no caption file; the program folder as base
    EXPECT_EQ(other.windowTitle(), TfrmViewPic::kCaption);
}

TEST_F(ViewPic, GrowsToShowASmallPicture) {
    TfrmViewPic window;
    window.OpenPicture(QString(), QStringLiteral("pics\\small.png"));
    EXPECT_FALSE(window.IsFullScreen());
    window.show();
    // The whole picture and the page's margins fit in the view.
    EXPECT_GE(window.View()->width(), 120 + 16);
    EXPECT_GE(window.View()->height(), 90 + 16);
    EXPECT_LT(window.View()->width(), 250);
    EXPECT_EQ(window.butFullScrin->toolTip(), TfrmViewPic::kHintFullScreen);
}

TEST_F(ViewPic, APictureLargerThanTheWorkAreaGoesFullScreenAndBack) {
    TfrmViewPic window;
    window.OpenPicture(QString(), QStringLiteral("pics\\huge.png"));
    // A picture too large for the work area opens full-screen: maximized, kept on top, and with
    // button tooltips that offer the windowed view.
    EXPECT_TRUE(window.IsFullScreen());
    EXPECT_TRUE(window.frame()->stayOnTop());
    EXPECT_EQ(window.frame()->windowState(), WindowState::Maximized);
    EXPECT_EQ(window.butFullScrin->toolTip(), TfrmViewPic::kHintWindowed);
    EXPECT_EQ(window.sbFullScrin->toolTip(), TfrmViewPic::kHintWindowed);
    EXPECT_EQ(themeObject(window.butFullScrin), QStringLiteral("ButtonRes"));

    window.butFullScrin->click();
    EXPECT_FALSE(window.IsFullScreen());
    EXPECT_FALSE(window.frame()->stayOnTop());
    EXPECT_EQ(window.frame()->windowState(), WindowState::Normal);
    EXPECT_EQ(window.butFullScrin->toolTip(), TfrmViewPic::kHintFullScreen);
    EXPECT_EQ(themeObject(window.butFullScrin), QStringLiteral("ButtonMax"));

    window.sbFullScrin->click();  // the tool bar's button does the same
    EXPECT_TRUE(window.IsFullScreen());
}

TEST_F(ViewPic, EscClosesOnlyAfterTheDelay) {
    QElapsedTimer opening;
    opening.start();
    TfrmViewPic window;
    window.OpenPicture(QString(), QStringLiteral("pics\\small.png"));
    window.show();
    // On a busy machine opening may outlast the delay; then there is no "right after".
    if (opening.elapsed() < TfrmViewPic::kEscDelayMs / 2) {
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_TRUE(window.isVisible()) << "Esc right after opening";
    }
    QTest::qWait(TfrmViewPic::kEscDelayMs + 200);
    // Once the delay has run out the timer is stopped, and Esc then closes the window.
    EXPECT_FALSE(window.Timer->isActive());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ViewPic, PrintButtonsAndCtrlPOpenThePreviewOfTheView) {
    QList<TSkHtml*> previewed;
    // The hook records every view sent to preview. The previous hook is put back before the
    // checks, so a failing check cannot leave behind a hook that refers to this test's local list.
    const PreviewHtmlHook previous = SetPreviewHtmlHook([&](QWidget*, TSkHtml* view) { previewed << view; });
    TfrmViewPic window;
    window.OpenPicture(QString(), QStringLiteral("pics\\huge.png"));
    window.show();
    window.activateWindow();
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(window.frame()->stayOnTop()) << "Ctrl+P leaves stay-on-top";
    window.butPrint->click();
    EXPECT_FALSE(window.frame()->stayOnTop()) << "the print button ends stay-on-top";
    window.sbPrint->click();
    SetPreviewHtmlHook(previous);
    // Ctrl+P, the print button and the tool-bar button each preview the same view, three times in
    // all.
    EXPECT_EQ(previewed, (QList<TSkHtml*>{window.View(), window.View(), window.View()}));
}

TEST_F(ViewPic, WithoutThePrintPreviewPrintingSaysItIsUnavailable) {
    // An empty hook stands for a missing print preview. The print button then reports
    // kMsgPrintUnavailable instead.
    const PreviewHtmlHook previous = SetPreviewHtmlHook({});
    TfrmViewPic window;
    window.OpenPicture(QString(), QStringLiteral("pics\\small.png"));
    window.butPrint->click();
    SetPreviewHtmlHook(previous);
    EXPECT_EQ(course.takeMessages(), QStringList{kMsgPrintUnavailable});
}

// The real window behind a page's picture links: it opens modally on the
// picture resolved against the page, and the view raises nothing.
TEST_F(ViewPic, APictureLinkOpensTheWindowOnThePicture) {
    RegisterControlTypes();
    course.writePage(QStringLiteral("pics/page.htm"), QStringLiteral("<a href=\"small.png\">x</a>"));
    TSkHtml html(nullptr);
    html.resize(300, 200);
    html.LoadFile(course.windowsPath(QStringLiteral("pics/page.htm")));
    QStringList actions;
    html.OnAction = [&](const RHelpAction& record) { actions << record.action; };
    QString seenPicture, seenCaption;
    // Loading the picture waits in an event loop of its own: look until the window is up.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<TfrmViewPic*>(top); window && window->isVisible()) {
                seenPicture = window->PictureFile();
                seenCaption = window->windowTitle();
                // Closing the window ends its modal loop, which lets LinkClick below return.
                window->close();
            }
    });
    watcher.start(50);
    EXPECT_TRUE(html.LinkClick(QStringLiteral("small.png")));
    watcher.stop();
    EXPECT_TRUE(seenPicture.endsWith(QStringLiteral("pics\\small.png"), Qt::CaseInsensitive))
        << seenPicture.toStdString();
    EXPECT_EQ(seenCaption, QStringLiteral("Туманность Ориона"));
    // Opening the window raises no action for the link.
    EXPECT_TRUE(actions.isEmpty());

    // With the window turned off, a picture link is passed on as an action: the prefix, "*" and
    // the link, as in "show*small.png".
    html.openPicturesInWindow = false;
    html.actionPrefix = QStringLiteral("show");
    EXPECT_TRUE(html.LinkClick(QStringLiteral("small.png")));
    EXPECT_EQ(actions, QStringList{QStringLiteral("show*small.png")});
}

}  // namespace
}  // namespace zv
