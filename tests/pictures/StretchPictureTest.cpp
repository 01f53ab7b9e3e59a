// The resampler against pixels worked out by hand: bilinear enlargement with
// the ends mapped onto the ends (weights in 256ths), the widened triangle kernel
// when reducing or enlarging one way only, plain copies for equal sizes.
#include "controls/StretchPicture.h"

#include <gtest/gtest.h>
#include <vector>

namespace zv {
namespace {

using Rows = std::vector<std::vector<int>>;

QImage grey(const Rows& rows) {
    QImage image(int(rows.front().size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int v = rows[size_t(y)][size_t(x)];
            image.setPixel(x, y, qRgb(v, v, v));
        }
    return image;
}

Rows greyOf(const QImage& image) {
    Rows rows(size_t(image.height()), std::vector<int>(size_t(image.width())));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            EXPECT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << x << "," << y;
            rows[size_t(y)][size_t(x)] = qRed(p);
        }
    return rows;
}

TEST(StretchPicture, HandComputedPixels) {
    struct Case {
        const char* what;
        Rows source;
        QSize to;
        Rows expected;
    } const cases[] = {
        // Triangle of radius 2 (reduction 1/2), centre 0.5: taps -1..2 weigh
        // 1/8, 3/8, 3/8, 1/8; the tap left of the edge repeats pixel 0.
        {"halving a row", {{0, 80, 160, 240}}, {2, 1}, {{50, 190}}},
        // The same weights down the columns after the rows; halves round up.
        {"halving both ways",
         {{0, 20, 40, 60}, {60, 80, 100, 120}, {120, 140, 160, 180}, {180, 200, 220, 240}},
         {2, 2},
         {{51, 86}, {156, 191}}},
        // Both directions larger: bilinear, step (2-1)/(3-1), the middle at weight 128/256.
        {"enlarging 2x2 to 3x3", {{0, 100}, {200, 255}}, {3, 3}, {{0, 50, 100}, {100, 139, 178}, {200, 228, 255}}},
        {"a single pixel everywhere", {{77}}, {3, 2}, {{77, 77, 77}, {77, 77, 77}}},
        // Wider only: the general resampler, triangle of radius 1 at centres
        // -0.25, 0.25, 0.75, 1.25.
        {"widening one row", {{0, 200}}, {4, 1}, {{0, 50, 150, 200}}},
        {"same size copies", {{1, 2}, {3, 4}}, {2, 2}, {{1, 2}, {3, 4}}},
    };
    for (const Case& c : cases) {
        QImage destination(c.to, QImage::Format_RGB32);
        StretchPicture(grey(c.source), destination);
        EXPECT_EQ(destination.size(), c.to) << c.what;
        EXPECT_EQ(greyOf(destination), c.expected) << c.what;
    }
}

TEST(StretchPicture, AlphaIsAveragedLikeAnyChannel) {
    QImage source(2, 1, QImage::Format_ARGB32);
    source.setPixel(0, 0, qRgba(0, 0, 0, 0));
    source.setPixel(1, 0, qRgba(200, 200, 200, 255));
    QImage destination(1, 1, QImage::Format_ARGB32);
    StretchPicture(source, destination);
    EXPECT_EQ(destination.pixel(0, 0), qRgba(100, 100, 100, 128));
}

TEST(StretchPicture, NullSourceOrEmptyDestinationChangeNothing) {
    QImage destination(2, 2, QImage::Format_RGB32);
    destination.fill(Qt::red);
    StretchPicture(QImage(), destination);
    EXPECT_EQ(destination.pixel(1, 1), QColor(Qt::red).rgb());
    QImage empty;
    StretchPicture(grey({{1}}), empty);
    EXPECT_TRUE(empty.isNull());
}

// Large reductions keep every source pixel in: a one-pixel line still shows.
TEST(StretchPicture, StrongReductionKeepsThinLines) {
    QImage source(40, 1, QImage::Format_RGB32);
    source.fill(Qt::black);
    source.setPixel(21, 0, qRgb(255, 255, 255));
    QImage destination(4, 1, QImage::Format_RGB32);
    StretchPicture(source, destination);
    EXPECT_GT(qRed(destination.pixel(2, 0)), 0);
}

}  // namespace
}  // namespace zv
