/*
 * Exercises the JPEG wrapper. Qt images are encoded at a chosen quality and bytes are decoded back
 * to RGB32. Grey and CMYK inputs are written straight through libjpeg, because the wrapper's
 * encoder never produces them. Empty, foreign or cut-off headers must fail with an error text.
 * Cut-off scan data must still give a full-size picture, and forged huge dimensions must be
 * refused. Small helpers build fixture images and compare colours within a tolerance, since JPEG
 * is lossy.
 */
#include "platform/core/Jpeg.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

using namespace zv;

namespace {

// Fixtures in colour spaces our encoder never writes (grey, CMYK with and without
// the Adobe marker), compressed with plain libjpeg.
QByteArray compressRaw(int width, int height, J_COLOR_SPACE space, int components,
                       const std::vector<uchar>& samples, bool adobeMarker) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    // Keeps the stored colour space equal to the input one.
    jpeg_set_colorspace(&info, space);
    // Must follow jpeg_set_colorspace, which turns the Adobe marker on for CMYK; setting it
    // afterwards is what makes the marker-less CMYK case possible.
    info.write_Adobe_marker = adobeMarker;
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // Rows are packed with no padding, so row y starts y * width * components bytes in; for
        // example, row 3 of an 8-wide CMYK image starts at byte 96.
        JSAMPROW row = const_cast<uchar*>(samples.data()) + info.next_scanline * width * components;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    // jpeg_mem_dest allocated the buffer with malloc, so it is released with free once copied into
    // the QByteArray.
    std::free(out);
    return bytes;
}

std::vector<uchar> repeated(std::vector<uchar> pixel, int count) {
    std::vector<uchar> all;
    for (int i = 0; i < count; ++i) all.insert(all.end(), pixel.begin(), pixel.end());
    return all;
}

// Compares each channel within a tolerance because JPEG is lossy, but alpha must be exactly
// opaque.
void expectNear(QRgb actual, QColor expected, int tolerance = 6) {
    EXPECT_NEAR(qRed(actual), expected.red(), tolerance);
    EXPECT_NEAR(qGreen(actual), expected.green(), tolerance);
    EXPECT_NEAR(qBlue(actual), expected.blue(), tolerance);
    EXPECT_EQ(qAlpha(actual), 255);
}

QImage quadrants() {
    QImage image(32, 16, QImage::Format_RGB32);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::white};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colours[(y / 8) * 2 + x / 16].rgb());
    return image;
}

}  // namespace

TEST(Jpeg, RoundTripKeepsSizeAndColours) {
    const auto bytes = jpeg::encode(quadrants(), 90);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->startsWith("\xFF\xD8"));
    const auto image = jpeg::decode(*bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(32, 16));
    EXPECT_EQ(image->format(), QImage::Format_RGB32);
    // Samples sit inside each block, away from the edges where compression blends neighbouring
    // colours.
    expectNear(image->pixel(4, 4), Qt::red, 12);
    expectNear(image->pixel(28, 4), Qt::green, 12);
    expectNear(image->pixel(4, 12), Qt::blue, 12);
    expectNear(image->pixel(28, 12), Qt::white, 12);
}

TEST(Jpeg, QualityIsHonoured) {
    QImage noise(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) noise.setPixel(x, y, qRgb(x * 37 % 256, y * 91 % 256, (x * y) % 256));
    EXPECT_LT(jpeg::encode(noise, 10)->size(), jpeg::encode(noise, 95)->size());
}

TEST(Jpeg, TransparencyIsLaidOverWhite) {
    QImage clear(8, 8, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    // Fully transparent pixels must come out white rather than black.
    expectNear(jpeg::decode(*jpeg::encode(clear, 90))->pixel(3, 3), Qt::white, 3);
}

TEST(Jpeg, OtherColourSpacesDecodeToRgb) {
    struct Case {
        const char* name;
        J_COLOR_SPACE space;
        std::vector<uchar> pixel;
        bool adobe;
        QColor expected;
    };
    const Case cases[] = {
        {"grey", JCS_GRAYSCALE, {128}, false, QColor(128, 128, 128)},
        {"cmyk plain", JCS_CMYK, {0, 255, 255, 0}, false, Qt::red},
        {"cmyk adobe inverted", JCS_CMYK, {255, 0, 0, 255}, true, Qt::red},
        {"cmyk with black", JCS_CMYK, {0, 0, 0, 128}, false, QColor(127, 127, 127)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes =
            compressRaw(8, 8, c.space, int(c.pixel.size()), repeated(c.pixel, 64), c.adobe);
        QString error;
        const auto image = jpeg::decode(bytes, &error);
        ASSERT_TRUE(image) << error.toStdString();
        expectNear(image->pixel(4, 4), c.expected);
    }
}

TEST(Jpeg, BadInputIsAnErrorNotACrash) {
    const QByteArray good = *jpeg::encode(quadrants(), 90);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"bitmap", QByteArray("BM\x36\x00\x00\x00", 6)},
        {"only the start marker", good.left(2)},
        {"header cut short", good.left(20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(jpeg::decode(c.bytes, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(Jpeg, DataCutShortStillGivesTheWholePicture) {
    const QByteArray good = *jpeg::encode(quadrants(), 90);
    // Start of the scan data; everything before it is headers.
    const qsizetype scanStart = good.indexOf("\xFF\xDA");
    ASSERT_GE(scanStart, 0);
    QString error;
    // Cuts halfway between the scan start and the end, so all headers survive but part of the scan
    // is lost; with a start at 600 and 1000 bytes, 800 bytes are kept.
    const auto image = jpeg::decode(good.left((scanStart + good.size()) / 2), &error);
    ASSERT_TRUE(image) << error.toStdString();
    EXPECT_EQ(image->size(), QSize(32, 16));
}

TEST(Jpeg, ForgedHugeDimensionsAreRefusedBeforeAllocating) {
    QByteArray bytes = *jpeg::encode(quadrants(), 90);
    const qsizetype sof = bytes.indexOf("\xFF\xC0");
    ASSERT_GE(sof, 0);
    // SOF0: marker, length (2), precision (1), height (2), width (2); 60000 x 60000.
    for (int i : {5, 7}) bytes[sof + i] = char(0xEA);
    for (int i : {6, 8}) bytes[sof + i] = char(0x60);
    QString error;
    EXPECT_FALSE(jpeg::decode(bytes, &error));
    // The refusal must carry the size error text, not a generic decode failure.
    EXPECT_TRUE(error.contains(QStringLiteral("велик"))) << error.toStdString();
}

TEST(Jpeg, NullImageIsNotEncoded) {
    QString error;
    // A null image yields no bytes and a non-empty error.
    EXPECT_FALSE(jpeg::encode(QImage(), 90, &error));
    EXPECT_FALSE(error.isEmpty());
}
