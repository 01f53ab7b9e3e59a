// A course of 2,500 topics on the main window: its lists come in parts the web
// view lays out at once, the link at a part's end is followed by a click, and
// reading a topic then going back returns to that topic's part, where it was
// left only when it is the same part.
#include "TestCourse.h"

#include "app/MainWindow.h"
#include "archive/Paths.h"
#include "controls/Registration.h"
#include "controls/SkLabel.h"  // before SkHtml.h, which keeps a pointer to one
#include "controls/SkHtml.h"
#include "course/Topics.h"
#include "engine/Stract.h"
#include "platform/core/Codec.h"
#include "platform/html/HtmlViewer.h"
#include "support/Files.h"
#include "support/MessageLog.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace zv {
namespace {

constexpr int kTopicCount = 2500;
constexpr int kPart = TopicBook::kTopicsPerPart;

class LongList : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        test::WriteTestCourse(dir_->path());
        QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n");
        // Topic 2100 alone has its own page, so a link to it names the topic.
        for (int i = 0; i < kTopicCount; ++i)
            xml += QStringLiteral("<t><name>Тема %1</name><html file=\"%2\"/></t>\r\n")
                       .arg(i)
                       .arg(i == 2100 ? "t3.htm" : "t0.htm");
        test::writeFile(dir_->filePath("info/topic.xml"), codec::encode(xml + "</root>"));
        log_ = new test::MessageLog;
        RegisterControlTypes();
        SetProgramFolder(dir_->path());
        window_ = new TfrmMain;
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
        delete log_;
        log_ = nullptr;
        delete dir_;
        dir_ = nullptr;
    }

    static void run(const QString& action) { window_->HostAction({action}); }
    static TSkHtml& html() { return *window_->currentEngine()->GetHtml("html"); }
    static QVariant js(const QString& script) { return html().Viewer()->runAndWait(script); }
    // The links of the page, as text, so a difference reads plainly.
    static std::string links() {
        return js("Array.from(document.links).map(a => a.getAttribute('href')).join(' ')").toString().toStdString();
    }
    static std::string expectedPart(int first, bool previous, bool next) {
        QStringList expected;
        if (previous) expected << "$go_info*" + QString::number(first - kPart);
        for (int i = first; i < std::min(first + kPart, kTopicCount); ++i) expected << "$info*" + QString::number(i);
        if (next) expected << "$go_info*" + QString::number(first + kPart);
        return expected.join(u' ').toStdString();
    }

    static QTemporaryDir* dir_;
    static test::MessageLog* log_;
    static TfrmMain* window_;
};

QTemporaryDir* LongList::dir_ = nullptr;
test::MessageLog* LongList::log_ = nullptr;
TfrmMain* LongList::window_ = nullptr;

TEST_F(LongList, PartsFollowTheTopicReadAndTheLinksClicked) {
    run("goto*1");
    EXPECT_EQ(links(), expectedPart(0, false, true));

    // The user scrolls to the end of the part and clicks its last link.
    const QVariantList at = js("(function(){var a=document.links[document.links.length-1];a.scrollIntoView();"
                               "var r=a.getBoundingClientRect();return [r.left+5,r.top+5];})()")
                                .toList();
    ASSERT_EQ(at.size(), 2);
    QTest::mouseClick(html().Viewer()->focusProxy(), Qt::LeftButton, {}, QPoint(at[0].toInt(), at[1].toInt()));
    ASSERT_TRUE(QTest::qWaitFor([] { return links().find("$go_info*0 $info*1000 ") == 0; }, 10000));
    EXPECT_EQ(links(), expectedPart(kPart, true, true));

    // Reading a topic of this part and going back: the same part, where it was left.
    html().SetPosition(700);
    QTRY_COMPARE_WITH_TIMEOUT(js("Math.round(window.scrollY)").toInt(), 700, 5000);
    run("info*1500");
    run("go_back");
    EXPECT_EQ(links(), expectedPart(kPart, true, true));
    EXPECT_EQ(html().Position(), 700);

    // A topic of another part read: back shows that part, from its top.
    html().SetPosition(700);
    run("info*2400");
    run("go_back");
    EXPECT_EQ(links(), expectedPart(2 * kPart, true, false));
    EXPECT_EQ(html().Position(), 0);

    // A topic's page opened by a link on another page: back shows that topic's part.
    run("go_info*0");
    run("info*5");
    window_->RunOnCurrentPage("html_load*html*info\\t3.htm");
    run("go_back");
    EXPECT_EQ(links(), expectedPart(2 * kPart, true, false));
    EXPECT_EQ(log_->messages(), QStringList{});
}

}  // namespace
}  // namespace zv
