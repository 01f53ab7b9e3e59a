#pragma once
// Little-endian byte and bit writers for the Flash file format: tags, records
// and action byte code are all built from these.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace zv::swf {

class ByteWriter {
public:
    void u8(int v) { bytes_.append(static_cast<char>(v & 0xff)); }
    void u16(int v) { u8(v); u8(v >> 8); }
    void u32(quint32 v) { u16(static_cast<int>(v & 0xffff)); u16(static_cast<int>(v >> 16)); }
    void s16(int v) { u16(v & 0xffff); }
    // A zero-terminated string in the movie's 8-bit text.
    void string(const QByteArray& text) { bytes_.append(text); u8(0); }
    void append(const QByteArray& more) { bytes_.append(more); }
    int size() const { return static_cast<int>(bytes_.size()); }
    const QByteArray& bytes() const { return bytes_; }
    QByteArray& bytes() { return bytes_; }

private:
    QByteArray bytes_;
};

// Fields packed most significant bit first, as RECT, MATRIX and shape records are.
class BitWriter {
public:
    void ub(int bits, quint32 value);
    void sb(int bits, qint32 value) { ub(bits, static_cast<quint32>(value)); }
    // Pads the last byte with zero bits.
    QByteArray finish();

private:
    QByteArray bytes_;
    int used_ = 0;  // bits used in the last byte; 0 when it is full or there is none
};

// Bits a signed field needs for this value (at least 1 for the sign).
int SignedBits(qint32 value);
int SignedBits(std::initializer_list<qint32> values);

// A RECT record in twips.
QByteArray Rect(qint32 xMin, qint32 xMax, qint32 yMin, qint32 yMax);

// One tag: the short header when it fits, the long one otherwise.
QByteArray Tag(int code, const QByteArray& body);

}  // namespace zv::swf
