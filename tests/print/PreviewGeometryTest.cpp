// The preview's arithmetic: where the page panels go for a paper, a zoom and a
// scroll box; the zoom list; the click zoom steps; captions from the course.
#include "print/PreviewGeometry.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

// A4 at 600 printer pixels per inch, as the document reports it.
constexpr PaperMetrics kA4{4961, 7016, 600, 600};
// Same resolution as kA4 with the pixel width and height swapped, so only the panel's shape
// changes.
constexpr PaperMetrics kA4Landscape{7016, 4961, 600, 600};

// One row of the table. The inputs are the client box, the paper, the zoom list position and the
// factor kept from before. The expectations are the factor, the size of one page panel, the first
// panel's top-left corner and the background size. The second panel's place is not listed because
// it is derived from the first.
struct LayoutCase {
    const char* what;
    QSize client;
    PaperMetrics paper;
    int position;
    double kept;
    bool two;
    double factor;
    QSize panel;
    QPoint panel1;
    QSize background;
};

// Parameterised over the LayoutCase rows, so each row runs as its own test and fails on its own.
class SurfaceLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Worked row "100% A4 on 96 dpi": 4961/600*96 = 793.76 and 7016/600*96 = 1122.56 truncate to
// 793x1122. The panel is narrower than 899, so x = (899-793)/2 = 53. It is taller than 699, so y =
// 10 and the background height is 1122+20 = 1142. In every row the expected background is the
// larger of the client less one and the panels plus 20, e.g. two pages at 100% give 793*2+20+20 =
// 1626.
TEST_P(SurfaceLayoutTest, PlacesThePanels) {
    const LayoutCase& c = GetParam();
    SurfaceInput in;
    in.client = c.client;
    in.paper = c.paper;
    in.zoomPosition = c.position;
    in.keptFactor = c.kept;
    in.twoPages = c.two;
    // Fit page, height deciding: (680/96)/(7016/600) = 0.605758, so the panel is 480x679 and x =
    // (899-480)/2 = 209. Manual 0.3 keeps the factor, giving 238x336 at ((899-238)/2, (699-336)/2)
    // = (330, 181).
    const SurfaceLayout out = LayOutSurfaces(in);
    // The expected factors in the table are rounded to six places, hence the tolerance rather than
    // exact equality.
    EXPECT_NEAR(out.factor, c.factor, 1e-3) << c.what;
    EXPECT_EQ(out.panel, c.panel) << c.what;
    EXPECT_EQ(out.panel1, c.panel1) << c.what;
    // The second panel is expected 20 pixels right of the first panel's right edge at the same
    // height, even in rows where it is hidden. For two pages at 25% that is 241+198+20 = 459.
    EXPECT_EQ(out.panel2, c.panel1 + QPoint(c.panel.width() + 20, 0)) << c.what;
    // Visibility of the second panel follows the two-pages flag and nothing else.
    EXPECT_EQ(out.panel2Visible, c.two) << c.what;
    EXPECT_EQ(out.background, c.background) << c.what;
}

// Factors: fit page is the smaller of (H/D)/(PH/YD) and (W/D)/(PW/XD), with H
// and W the client less 20; panels are truncated; a page smaller than the box
// is centred, a larger one sits 10 pixels in.
INSTANTIATE_TEST_SUITE_P(
    Table, SurfaceLayoutTest,
    ::testing::Values(
        LayoutCase{"100% A4 on 96 dpi is 793 wide", {900, 700}, kA4, 6, 1.0, false, 1.0, {793, 1122}, {53, 10},
                   {899, 1142}},
        LayoutCase{"fit page: the height decides", {900, 700}, kA4, kZoomFitPage, 1.0, false, 0.605758,
                   {480, 679}, {209, 10}, {899, 699}},
        LayoutCase{"fit page: the width decides", {400, 900}, kA4, kZoomFitPage, 1.0, false, 0.478734,
                   {380, 537}, {10, 181}, {400, 899}},
        LayoutCase{"fit width", {900, 700}, kA4, kZoomFitWidth, 1.0, false, 1.108647, {880, 1244}, {10, 10},
                   {900, 1264}},
        LayoutCase{"manual keeps the factor", {900, 700}, kA4, kZoomManual, 0.3, false, 0.3, {238, 336},
                   {330, 181}, {899, 699}},
        LayoutCase{"two pages at 25% stand centred", {900, 700}, kA4, 3, 1.0, true, 0.25, {198, 280},
                   {241, 209}, {899, 699}},
        LayoutCase{"two pages wider than the box", {900, 700}, kA4, 6, 1.0, true, 1.0, {793, 1122}, {10, 10},
                   {1626, 1142}},
        LayoutCase{"landscape at 50%", {900, 700}, kA4Landscape, 4, 1.0, false, 0.5, {561, 396}, {169, 151},
                   {899, 699}},
        LayoutCase{"unknown position is 100%", {900, 700}, kA4, 17, 1.0, false, 1.0, {793, 1122}, {53, 10},
                   {899, 1142}},
        LayoutCase{"no paper: fit keeps the zoom", {900, 700}, PaperMetrics{}, kZoomFitPage, 0.7, false, 0.7,
                   {0, 0}, {449, 349}, {899, 699}}));

// Three modes come first, then nine percentages. A position outside 0..11, above or below, yields
// a factor of 1.0.
TEST(ZoomListTest, TwelvePositionsWithTheirFactors) {
    const QStringList items = ZoomListItems();
    ASSERT_EQ(items.size(), 12);
    EXPECT_EQ(items[0], QStringLiteral("Страница целиком"));
    EXPECT_EQ(items[1], QStringLiteral("По ширине страницы"));
    EXPECT_EQ(items[2], QStringLiteral("Вручную"));
    const double factors[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
    for (int i = 0; i < 9; ++i) {
        // QString::number drops trailing zeros, so 0.25*100 becomes "25%" and 1.0*100 becomes
        // "100%".
        EXPECT_EQ(items[3 + i], QString::number(factors[i] * 100) + u'%');
        EXPECT_DOUBLE_EQ(ZoomListFactor(3 + i), factors[i]);
    }
    // One past the last position and negative positions both give 100%.
    EXPECT_DOUBLE_EQ(ZoomListFactor(12), 1.0);
    EXPECT_DOUBLE_EQ(ZoomListFactor(-1), 1.0);
}

// The label shows 100 / scale: the left button climbs 125, 156.25 and stops
// (156.25 is not below 150); the right one falls 80, 64, 51.2, 40.96 and stops.
TEST(PrintZoomTest, StepsStopAtTheirBounds) {
    // Each run names a mouse button and the labels expected after each click, until the scale
    // stops changing.
    const struct {
        Qt::MouseButton button;
        std::vector<double> shown;
    } runs[] = {{Qt::LeftButton, {125, 156.25}}, {Qt::RightButton, {80, 64, 51.2, 40.96}}};
    for (const auto& run : runs) {
        double scale = 1.0;
        std::vector<double> shown;
        // Eight clicks is more than either run needs; the cap only ends the loop if the scale
        // never settles.
        for (int click = 0; click < 8; ++click) {
            const double next = NextPrintScale(scale, run.button);
            // Exact comparison works because at a bound the function returns the scale it was
            // given unchanged.
            if (next == scale) break;
            scale = next;
            // The label is the reciprocal, so the left button multiplies the scale by 0.8 (100/0.8
            // = 125, 100/0.64 = 156.25), and the right one by 1.25 (100/1.25 = 80).
            shown.push_back(100 / scale);
        }
        ASSERT_EQ(shown.size(), run.shown.size());
        for (size_t i = 0; i < shown.size(); ++i) EXPECT_NEAR(shown[i], run.shown[i], 1e-9);
    }
    // Buttons other than left and right leave the scale as it is.
    EXPECT_DOUBLE_EQ(NextPrintScale(1.0, Qt::MiddleButton), 1.0);
}

// The left button multiplies by 1.25 and the right by 0.8. At 20 and at 0.1 a click changes
// nothing.
TEST(ScreenZoomTest, ClicksZoomWithinBounds) {
    EXPECT_DOUBLE_EQ(NextScreenZoom(1.0, Qt::LeftButton), 1.25);
    EXPECT_DOUBLE_EQ(NextScreenZoom(1.0, Qt::RightButton), 0.8);
    EXPECT_DOUBLE_EQ(NextScreenZoom(20.0, Qt::LeftButton), 20.0);
    EXPECT_DOUBLE_EQ(NextScreenZoom(0.1, Qt::RightButton), 0.1);
    // 19.9*1.25 = 24.875 is accepted though it passes 20, so the upper bound is checked against
    // the zoom before the step, not after.
    EXPECT_DOUBLE_EQ(NextScreenZoom(19.9, Qt::LeftButton), 19.9 * 1.25);
}

// Printf-style specs with width, left alignment and precision are filled from the values in order.
// A bare %f gives two decimals. %% gives one percent sign. A spec with no value left, or one the
// function cannot read, such as %x or a trailing %, stays in the text as written. An empty format
// gives an empty caption whatever the values.
TEST(FormatCaptionTest, FillsPlacesAndKeepsWhatItCannotFill) {
    const struct {
        const char* format;
        QVariantList values;
        const char* expected;
    } cases[] = {
        {"Страница %d из %d", {3, 12}, "Страница 3 из 12"},
        {"%3.0f", {62.4}, " 62"},
        {"%f", {80}, "80.00"},
        {"%.2f", {156.25}, "156.25"},
        {"%-5d|", {7}, "7    |"},
        {"100%%", {}, "100%"},
        {"%d из %d", {3}, "3 из %d"},
        {"%s %d", {"стр.", 2}, "стр. 2"},
        {"%x and %", {1}, "%x and %"},
        {"", {1}, ""},
    };
    // The format doubles as the failure label, so a failing row names its own case.
    for (const auto& c : cases)
        EXPECT_EQ(FormatCaption(QString::fromUtf8(c.format), c.values), QString::fromUtf8(c.expected)) << c.format;
}

}  // namespace
}  // namespace zv
