#pragma once
// JPEG pictures through libjpeg-turbo: decoding course pictures and encoding the
// pictures a user saves. Damaged input never ends the program; it yields an error.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace zv::jpeg {

// Pictures larger than this (in decoded bytes) are refused before any allocation,
// so a forged header cannot exhaust memory.
inline constexpr qint64 kMaxDecodedBytes = 256LL * 1024 * 1024;

// A QImage in Format_RGB32; nullopt with a reason in *error when the bytes are not
// a JPEG picture this decoder can read. A picture cut short decodes with its
// missing part grey, as libjpeg does.
std::optional<QImage> decode(QByteArrayView bytes, QString* error = nullptr);
// The same, decoded straight at the smallest of the sizes libjpeg scales to
// (eighths of the full size) that is still at least `atLeast` in both
// directions, which is much faster for pictures shown reduced. An invalid or
// larger `atLeast` gives the full size.
std::optional<QImage> decode(QByteArrayView bytes, QSize atLeast, QString* error = nullptr);

// The picture's full size from its header; nullopt when there is no readable header.
std::optional<QSize> readSize(QByteArrayView bytes);

// The eighths (1..8) of the full size that decode(bytes, atLeast) uses.
int scaleEighthsFor(QSize full, QSize atLeast);

// Quality 1..100 (clamped). Transparent parts are laid over white.
std::optional<QByteArray> encode(const QImage& image, int quality, QString* error = nullptr);

}  // namespace zv::jpeg
