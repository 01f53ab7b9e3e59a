#include "platform/core/Jpeg.h"

#include <QPainter>
#include <csetjmp>
#include <cstdio>  // jpeglib.h uses FILE without including it
#include <cstdlib>
#include <jpeglib.h>

namespace zv::jpeg {
namespace {

// Byte orders that match QImage::Format_RGB32 (0xAARRGGBB in a native word). The
// alpha variants make libjpeg write 0xFF there, which RGB32 requires.
constexpr J_COLOR_SPACE kDecodeSpace = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
constexpr J_COLOR_SPACE kEncodeSpace = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// libjpeg's own error handler calls exit(); this one jumps back into the call that
// set it up, keeping the text of the error.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jumpBack(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    info->err->format_message(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Warnings (data cut short, stray bytes) do not fail a picture and must not reach stderr.
void ignoreMessage(j_common_ptr, int) {}

jpeg_error_mgr* installErrorManager(ErrorManager& manager) {
    jpeg_error_mgr* base = jpeg_std_error(&manager.base);
    base->error_exit = jumpBack;
    base->emit_message = ignoreMessage;
    manager.message[0] = '\0';
    return base;
}

// CMYK pixels, decoded into the image's own 4-byte pixels, become RGB in place.
// Adobe applications store the inks inverted.
void convertCmykInPlace(QImage& image, bool adobeInverted) {
    for (int y = 0; y < image.height(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const auto* ink = reinterpret_cast<const uchar*>(pixels + x);
            int c = ink[0], m = ink[1], ye = ink[2], k = ink[3];
            if (!adobeInverted) {
                c = 255 - c;
                m = 255 - m;
                ye = 255 - ye;
                k = 255 - k;
            }
            pixels[x] = qRgb(c * k / 255, m * k / 255, ye * k / 255);
        }
    }
}

// The functions holding setjmp keep only plain C objects in their own frame, so a
// jump out of libjpeg skips no destructor; results live in the caller's frame.
enum class Inks { None, Plain, AdobeInverted };

bool decompress(QByteArrayView bytes, QSize atLeast, QImage* image, Inks* inks, QString* error) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = installErrorManager(errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        *error = QString::fromLatin1(errors.message);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : kDecodeSpace;
    info.scale_num = unsigned(scaleEighthsFor(QSize(int(info.image_width), int(info.image_height)), atLeast));
    info.scale_denom = 8;
    jpeg_calc_output_dimensions(&info);
    if (qint64(info.image_width) * info.image_height * 4 > kMaxDecodedBytes) {
        *error = QStringLiteral("рисунок слишком велик (%1 x %2)").arg(info.image_width).arg(info.image_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    *image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    if (image->isNull()) {
        *error = QStringLiteral("недостаточно памяти для рисунка");
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image->scanLine(int(info.output_scanline));
        if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
    }
    // A memory source never suspends, so rows left unread mean a fault; never hand
    // out a picture with uninitialised rows.
    const bool complete = info.output_scanline == info.output_height;
    *inks = !cmyk ? Inks::None : info.saw_Adobe_marker ? Inks::AdobeInverted : Inks::Plain;
    jpeg_destroy_decompress(&info);  // whatever follows the last row is not needed
    if (!complete) *error = QStringLiteral("рисунок прочитан не полностью");
    return complete;
}

void readHeaderSize(QByteArrayView bytes, QSize* size) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = installErrorManager(errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    *size = QSize(int(info.image_width), int(info.image_height));
    jpeg_destroy_decompress(&info);
}

struct CompressedBuffer {
    unsigned char* data = nullptr;  // malloc'ed and grown by libjpeg
    unsigned long size = 0;
    ~CompressedBuffer() { std::free(data); }
};

bool compress(const QImage& rgb32, int quality, CompressedBuffer* out, QString* error) {
    jpeg_compress_struct info;
    ErrorManager errors;
    info.err = installErrorManager(errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        *error = QString::fromLatin1(errors.message);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &out->data, &out->size);
    info.image_width = JDIMENSION(rgb32.width());
    info.image_height = JDIMENSION(rgb32.height());
    info.input_components = 4;
    info.in_color_space = kEncodeSpace;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uchar*>(rgb32.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

QImage opaqueRgb32(const QImage& image) {
    if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB32);
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

}  // namespace

std::optional<QImage> decode(QByteArrayView bytes, QString* error) { return decode(bytes, QSize(), error); }

int scaleEighthsFor(QSize full, QSize atLeast) {
    if (!atLeast.isValid() || atLeast.isEmpty()) return 8;
    // libjpeg rounds a scaled size up: ceil(full * m / 8).
    auto covers = [](int fullLength, int m, int wanted) { return (qint64(fullLength) * m + 7) / 8 >= wanted; };
    for (int m = 1; m < 8; ++m)
        if (covers(full.width(), m, atLeast.width()) && covers(full.height(), m, atLeast.height())) return m;
    return 8;
}

std::optional<QSize> readSize(QByteArrayView bytes) {
    QSize size;
    readHeaderSize(bytes, &size);
    if (size.isEmpty()) return std::nullopt;
    return size;
}

std::optional<QImage> decode(QByteArrayView bytes, QSize atLeast, QString* error) {
    QImage image;
    Inks inks = Inks::None;
    QString reason;
    if (!decompress(bytes, atLeast, &image, &inks, &reason)) {
        if (error) *error = reason;
        return std::nullopt;
    }
    if (inks != Inks::None) convertCmykInPlace(image, inks == Inks::AdobeInverted);
    return image;
}

std::optional<QByteArray> encode(const QImage& image, int quality, QString* error) {
    if (image.isNull()) {
        if (error) *error = QStringLiteral("пустой рисунок");
        return std::nullopt;
    }
    const QImage rgb32 = opaqueRgb32(image);
    CompressedBuffer buffer;
    QString reason;
    if (!compress(rgb32, qBound(1, quality, 100), &buffer, &reason)) {
        if (error) *error = reason;
        return std::nullopt;
    }
    return QByteArray(reinterpret_cast<const char*>(buffer.data), qsizetype(buffer.size));
}

}  // namespace zv::jpeg
