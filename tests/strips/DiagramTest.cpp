// The bar chart: data lines to bars, their layout in pixels, the shared
// maximum, and the keys that shape it, built from description files.
#include "engine/EngineFixture.h"
#include "platform/core/Services.h"
#include "strips/Diagram.h"
#include "strips/StripRegistration.h"

#include <QImage>

namespace zv::test {
namespace {

// Russian number formats, whatever the machine's locale.
class RussianServices : public Services {
public:
    // A fixed Russian locale makes values print with a decimal comma ("2,5") whatever the host's
    // locale, and the value strings below are compared against that form.
    QLocale locale() const override { return QLocale(QLocale::Russian, QLocale::Russia); }
};

class DiagramTest : public DescribedWindow {
protected:
    // Strip types are registered once per suite, after the base setup, so that "type=diagram" in a
    // description can be built.
    static void SetUpTestSuite() {
        DescribedWindow::SetUpTestSuite();
        RegisterStripTypes();
    }
    void SetUp() override {
        DescribedWindow::SetUp();
        // The previous services are kept and restored in TearDown before the base teardown, so
        // later suites run with the original locale.
        previous_ = setServices(std::make_unique<RussianServices>());
    }
    void TearDown() override {
        setServices(std::move(previous_));
        DescribedWindow::TearDown();
    }
    // A chart built from its keys (written before and after `load` as given).
    TskDiagram& chart(const QString& keys, const QString& data = QStringLiteral("a=10\r\nb=5\r\nc=2,5\r\n")) {
        // The data file is written first and its path replaces $DATA, so keys written before or
        // after load keep their order in the section.
        const QString file = write("data.txt", data);
        TSkStract& engine =
            build("[main]\ntype=form\n[chart]\ntype=diagram\nwidth=200\n" + QString(keys).replace("$DATA", file) + "\n");
        return *engine.Find<ObjectKind::Diagram>("chart");
    }
    std::unique_ptr<Services> previous_;
};

TEST_F(DiagramTest, BarsAreLaidOutInProportionToTheLargestValue) {
    TskDiagram& d = chart("load=$DATA");
    ASSERT_EQ(d.Bars().size(), 3u);
    // Three bars of 20 pixels each make the chart 3 × 20 = 60 pixels tall.
    EXPECT_EQ(d.height(), 60);
    EXPECT_EQ(d.Maximum(), 10);
    // Width 200, margin 2, strip 2, bar height 20: 19.6 pixels a unit.
    const struct {
        const char* caption;
        QRect bar;
        const char* value;
        int top;
    } expected[] = {
        {"a", RectByEdges(2, 2, 196, 16), "10", 0},
        {"b", RectByEdges(2, 2, 98, 16), "5", 20},
        {"c", RectByEdges(2, 2, 49, 16), "2,5", 40},
    };
    // Each bar scales by value × 19.6: a is 10 × 19.6 = 196, b is 5 × 19.6 = 98 and c is 2.5 ×
    // 19.6 = 49. Every bar's top steps down by its 20-pixel height.
    for (size_t i = 0; i < 3; ++i) {
        const TPoloska& bar = *d.Bars()[i];
        SCOPED_TRACE(expected[i].caption);
        EXPECT_EQ(bar.caption, expected[i].caption);
        EXPECT_EQ(bar.BarRect(), expected[i].bar);
        EXPECT_EQ(bar.TextRect(), RectByEdges(7, 2, 196, 16));
        EXPECT_EQ(bar.StripRect(), RectByEdges(0, 18, 200, 20));
        EXPECT_EQ(bar.ValueText(), expected[i].value);
        EXPECT_EQ(bar.geometry(), QRect(0, expected[i].top, 200, 20));
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(DiagramTest, UnreadableValuesCountAsZeroAndAZeroMaximumDrawsNoBar) {
    // "abc" reads as 0 and prints "0". "4.5", written with a point, is still read although the
    // locale uses a comma.
    TskDiagram& d = chart("load=$DATA", "x=abc\r\ny=4.5\r\nz=0\r\n");
    ASSERT_EQ(d.Bars().size(), 3u);
    EXPECT_EQ(d.Bars()[0]->caption, "x");
    EXPECT_EQ(d.Bars()[0]->ValueText(), "0");
    EXPECT_EQ(d.Bars()[1]->value, 4.5) << "a point is read as well";

    // With only 0 and −3 the maximum stays 0, and every bar's scale is then 0.
    TskDiagram& zeros = chart("load=$DATA", "a=0\r\nb=-3\r\n");
    EXPECT_EQ(zeros.Maximum(), 0);
    for (const TPoloska* bar : zeros.Bars()) EXPECT_EQ(bar->Scale(), 0);
}

TEST_F(DiagramTest, KeysBeforeLoadShapeTheBarsAndMaxAfterItRaisesTheScale) {
    // Keys before load reach each bar: a line height of 30 makes the chart 3 × 30 = 90 tall.
    TskDiagram& tall = chart("height_line=30\ncolor_polosa=#00FF00\nmargin=4\nseparate=3\nload=$DATA");
    EXPECT_EQ(tall.height(), 90);
    for (const TPoloska* bar : tall.Bars()) {
        EXPECT_EQ(bar->height(), 30);
        EXPECT_EQ(bar->barColor, QColor(0, 255, 0));
        EXPECT_EQ(bar->margin, 4);
        EXPECT_EQ(bar->stripHeight, 3);
    }
    // max=100 after load sets the scale. Resized to 400, the bar area is 396 pixels, and value 10
    // is a tenth of 100, so the bar's edge lands at 39.6, which rounds to 40.
    TskDiagram& late = chart("color_polosa=#00FF00\nload=$DATA\nmax=100\ncolor_separat=#0000FF");
    EXPECT_NE(late.Bars()[0]->stripColor, QColor(0, 0, 255)) << "colours after load reach no bar";
    form->show();  // a hidden control takes its new size only when shown
    late.resize(400, late.height());
    EXPECT_EQ(late.Bars()[0]->BarRect().right() + 1, 40) << "a tenth of 396 pixels";
    // A max given before load is replaced by the data's own maximum, 10.
    TskDiagram& early = chart("max=100\nload=$DATA");
    EXPECT_EQ(early.Maximum(), 10) << "a maximum before load is dropped by it";
}

TEST_F(DiagramTest, MissingDataFileIsReportedAndLeavesNoBars) {
    // The data path is never written, so the build gives one message naming the path and a chart
    // with no bars.
    TSkStract& engine = build("[main]\ntype=form\n[chart]\ntype=diagram\nload=nowhere\\data.txt\n");
    EXPECT_TRUE(engine.Find<ObjectKind::Diagram>("chart")->Bars().empty());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("nowhere")) << qPrintable(messages()[0]);
}

// The painted bar: the filled part in the bar colour, the strip at the bottom.
TEST_F(DiagramTest, BarsPaintTheirFillAndStrip) {
    TskDiagram& d = chart("color_polosa=#00FF00\ncolor_separat=#0000FF\nload=$DATA");
    // Bar b holds 5 of 10, so its fill covers about half of the 200 pixels. x=50 is green, x=150
    // shows the gray ground, and row 19 lies in the blue strip.
    const QImage half = d.Bars()[1]->grab().toImage();
    EXPECT_EQ(half.pixelColor(50, 8), QColor(0, 255, 0));
    EXPECT_EQ(half.pixelColor(150, 8).rgb(), QColor(Qt::gray).rgb());
    EXPECT_EQ(half.pixelColor(100, 19), QColor(0, 0, 255));
}

}  // namespace
}  // namespace zv::test
