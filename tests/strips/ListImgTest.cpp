// The image strip: the page it writes for each state, choosing items by
// thumbnail, arrow, key and bound button, and its list file.
#include "archive/Paths.h"
#include "engine/EngineFixture.h"
#include "strips/ListImg.h"
#include "strips/StripRegistration.h"

#include <QPushButton>

namespace zv::test {
namespace {

const QString kHead[] = {"<html>", "<head></head>", "<body Link=FFFFFF leftMargin=0 topMargin=1 rigthMargin=0>"};
const QString kTableOpen = "<table border=\"0\"><tr>";
// framed draws the chosen item's thumbnail with a red border and no link. linked draws every other
// item with a white border, linked to its target.
QString framed(const QString& picture) {
    return "<table width=\"52\" height=\"52\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\" bordercolor=\"#FF0000\">"
           "<tr><td><img src=\"" + picture + "\"></td></tr></table>";
}
QString linked(const QString& target, const QString& picture) {
    return "<table width=\"52\" height=\"52\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\"  bordercolor=\"#FFFFFF\">"
           "<tr><td><a href=\"" + target + "\"><img src=\"" + picture + "\"></a></td></tr></table>";
}

class ListImgTest : public DescribedWindow {
protected:
    static void SetUpTestSuite() {
        DescribedWindow::SetUpTestSuite();
        RegisterStripTypes();
    }
    void SetUp() override {
        DescribedWindow::SetUp();
        // Each test gets a fresh three-item strip with no parent. OnAction records every raised
        // action string for comparison.
        strip = std::make_unique<TListImg>(nullptr);
        strip->OnAction = [this](const RHelpAction& r) { raised << r.action; };
        strip->SetItems({{"a.jpg", "ta.jpg", "A"}, {"b.jpg", "tb.jpg", "B"}, {"c.jpg", "tc.jpg", "C"}});
    }
    void TearDown() override {
        strip.reset();
        DescribedWindow::TearDown();
    }
    std::unique_ptr<TListImg> strip;
    QStringList raised;
};

TEST_F(ListImgTest, PageLinesForEachState) {
    // Before any choice the page holds the head, the table opening, three lines per item (<td>,
    // the linked picture, </td>), then the closing lines.
    QStringList fresh(std::begin(kHead), std::end(kHead));
    fresh << kTableOpen;
    for (const char* item : {"a", "b", "c"})
        fresh << "<td>" << linked(QString(item) + ".jpg", "t" + QString(item) + ".jpg") << "</td>";
    fresh << "</tr></table>" << "</body>" << "</html>";
    EXPECT_EQ(strip->BuildLines(), fresh) << "nothing is framed before a choice";

    strip->prevPicture = "l.gif";
    strip->prevEndPicture = "l0.gif";
    strip->nextPicture = "r.gif";
    strip->nextEndPicture = "r0.gif";
    strip->centered = true;
    strip->SelectIndex(2);
    const QStringList last = strip->BuildLines();
    EXPECT_EQ(last[3], "<center>");
    EXPECT_EQ(last[5], "<td><a href=\"$prev\"><img src=\"l.gif\" Active></a></td>");
    EXPECT_EQ(last[13], framed("tc.jpg"));
    EXPECT_EQ(last[15], "<td><img src=\"r0.gif\"></td>") << "the end picture, without a link, at the last item";
    EXPECT_EQ(last[17], "</center>");
    // At the first item the prev arrow becomes its end picture, with no link.
    strip->SelectIndex(0);
    EXPECT_EQ(strip->BuildLines()[5], "<td><img src=\"l0.gif\"></td>");

    strip->centered = false;
    strip->prevPicture.clear();
    strip->SetItems({{"", "bare.jpg", ""}});
    EXPECT_EQ(strip->BuildLines()[5], "<img src=\"bare.jpg\">") << "an item without a target";
}

TEST_F(ListImgTest, ChoicesRaiseTheTargetWithThePrefixAndStopAtTheEnds) {
    strip->actionPrefix = "img_show";
    // Each raised string is prefix, '*', then target. "next" at the last item stays there and
    // raises c again.
    strip->RaiseItem("b.jpg");
    EXPECT_EQ(strip->CurrentIndex(), 1);
    strip->RaiseItem("next");
    strip->RaiseItem("next");  // at the end: c again
    strip->RaiseItem("prev");
    EXPECT_EQ(raised, QStringList({"img_show*b.jpg", "img_show*c.jpg", "img_show*c.jpg", "img_show*b.jpg"}));
    // A target not in the list leaves the current item as it was.
    strip->SelectTarget("nowhere.jpg");
    EXPECT_EQ(strip->CurrentTarget(), "b.jpg") << "an unknown name changes nothing";
}

TEST_F(ListImgTest, BoundButtonsMoveAndFollowTheEnds) {
    QPushButton next, prev;
    // Two next clicks raise b and then c, so stepping starts from the first item. With no prefix
    // the action is the bare target, and each button is disabled at its end.
    strip->BindNextButton(&next);
    strip->BindPrevButton(&prev);
    EXPECT_FALSE(prev.isEnabled());
    next.click();
    next.click();
    EXPECT_EQ(raised, QStringList({"b.jpg", "c.jpg"}));
    EXPECT_FALSE(next.isEnabled());
    EXPECT_TRUE(prev.isEnabled());
}

TEST_F(ListImgTest, ListFileLinesAreResolvedAndLowered) {
    // A line reads picture=target;hint. Both paths are joined to the program folder and
    // lower-cased, while the hint keeps its case. A line without '=' gives an empty target.
    const QString list = write("list.txt", "pics\\T1.jpg=pics\\Big1.JPG;Первая\r\nbare.jpg\r\n");
    TSkStract& engine = build("[main]\ntype=form\n[strip]\ntype=list_img\naction=img_show\nload=" + list + "\n");
    const TListImg& built = *engine.Find<ObjectKind::ListImg>("strip");
    ASSERT_EQ(built.Items().size(), 2u);
    EXPECT_EQ(built.Items()[0].target, (ProgramFolder() + "pics\\big1.jpg").toLower());
    EXPECT_EQ(built.Items()[0].picture, (ProgramFolder() + "pics\\t1.jpg").toLower());
    EXPECT_EQ(built.Items()[0].hint, QString::fromUtf8("Первая"));
    EXPECT_EQ(built.Items()[1].target, "") << "a line without '=' is a bare picture";
    EXPECT_EQ(built.actionPrefix, "img_show");
}

}  // namespace
}  // namespace zv::test
