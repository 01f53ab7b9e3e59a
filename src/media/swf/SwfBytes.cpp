/*
 * Implements the bit-level helpers. BitWriter fills each byte from its high bit down, SignedBits
 * finds the narrowest two's-complement width, and Rect and Tag combine these into the format's
 * records.
 */
#include "media/swf/SwfBytes.h"

#include <algorithm>
#include <utility>

namespace zv::swf {

void BitWriter::ub(int bits, quint32 value) {
    for (int i = bits - 1; i >= 0; --i) {
        if (used_ == 0) bytes_.append('\0');
        // Bit i of the value lands at mask 0x80 >> used_. For example, ub(5, 3) on a fresh writer
        // gives the byte 0x18.
        if ((value >> i) & 1u) bytes_.back() = static_cast<char>(bytes_.back() | (0x80 >> used_));
        used_ = (used_ + 1) % 8;
    }
}

QByteArray BitWriter::finish() {
    used_ = 0;
    return std::exchange(bytes_, {});
}

int SignedBits(qint32 value) {
    int bits = 1;
    while (bits < 32 && (value < -(qint64(1) << (bits - 1)) || value >= (qint64(1) << (bits - 1)))) ++bits;
    return bits;
}

int SignedBits(std::initializer_list<qint32> values) {
    int bits = 1;
    for (qint32 v : values) bits = std::max(bits, SignedBits(v));
    return bits;
}

QByteArray Rect(qint32 xMin, qint32 xMax, qint32 yMin, qint32 yMax) {
    const int bits = SignedBits({xMin, xMax, yMin, yMax});
    BitWriter w;
    w.ub(5, bits);
    for (qint32 v : {xMin, xMax, yMin, yMax}) w.sb(bits, v);
    return w.finish();
}

QByteArray Tag(int code, const QByteArray& body) {
    ByteWriter w;
    // Only bodies under 63 bytes use the short form, because 63 in the 6-bit field marks the long
    // form. So a 63-byte body gets a 32-bit length.
    if (body.size() < 0x3f) {
        w.u16((code << 6) | static_cast<int>(body.size()));
    } else {
        w.u16((code << 6) | 0x3f);
        w.u32(static_cast<quint32>(body.size()));
    }
    w.append(body);
    return w.bytes();
}

}  // namespace zv::swf
