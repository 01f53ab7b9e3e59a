/*
 * Builds action byte code by appending to one buffer. A single-byte action is written as its code
 * alone. An action with data becomes a record: a code byte, a 16-bit little-endian length, then
 * the data. Every method returns the builder, so calls chain in execution order, and each push
 * makes its own one-value record that starts with a PushType byte.
 */
#include "media/swf/Actions.h"

#include "media/swf/SwfBytes.h"

namespace zv::swf {
namespace {

// The type bytes that lead each pushed value; only these four kinds are ever written.
enum PushType { kString = 0, kNull = 2, kBoolean = 5, kInteger = 7 };

}  // namespace

Actions& Actions::op(int code) {
    code_.append(static_cast<char>(code));
    return *this;
}

// The data must stay under 65536 bytes, since its length field is 16 bits. For example, pushInt
// gives 8 bytes: the code, a length of 5, the type byte and four value bytes.
Actions& Actions::record(int code, const QByteArray& data) {
    ByteWriter w;
    w.u8(code);
    w.u16(static_cast<int>(data.size()));
    w.append(data);
    code_.append(w.bytes());
    return *this;
}

Actions& Actions::pushString(const QByteArray& text) {
    ByteWriter w;
    w.u8(kString);
    w.string(text);
    return record(0x96, w.bytes());
}

Actions& Actions::pushInt(qint32 value) {
    ByteWriter w;
    w.u8(kInteger);
    w.u32(static_cast<quint32>(value));
    return record(0x96, w.bytes());
}

Actions& Actions::pushNull() { return record(0x96, QByteArray(1, char(kNull))); }

Actions& Actions::pushBool(bool value) {
    ByteWriter w;
    w.u8(kBoolean);
    w.u8(value ? 1 : 0);
    return record(0x96, w.bytes());
}

Actions& Actions::getUrl(const QByteArray& url, const QByteArray& target) {
    ByteWriter w;
    w.string(url);
    w.string(target);
    return record(0x83, w.bytes());
}

// The count is written as a signed 16-bit value. For example, ifTrue(1) followed by stop() skips
// only that one-byte stop.
Actions& Actions::ifTrue(int bytes) {
    ByteWriter w;
    w.s16(bytes);
    return record(0x9d, w.bytes());
}

Actions& Actions::function(const QList<QByteArray>& parameters, const Actions& body) {
    ByteWriter w;
    w.string({});  // no name: the function stays on the stack
    w.u16(static_cast<int>(parameters.size()));
    for (const QByteArray& p : parameters) w.string(p);
    // The length here must equal the body's code size exactly, because the body bytes are appended
    // straight after this header record.
    w.u16(static_cast<int>(body.code().size()));
    record(0x9b, w.bytes());
    code_.append(body.code());
    return *this;
}

}  // namespace zv::swf
