#pragma once
// Action byte code (ActionScript 1 and 2) for the few small scripts the player
// puts into movies: loading the helper movie, the end-of-movie guard, the
// helper's callbacks and the sample movies' FSCommands.
#include <QByteArray>
#include <QList>

namespace zv::swf {

class Actions {
public:
    // Pushing values.
    Actions& pushString(const QByteArray& text);
    Actions& pushInt(qint32 value);  // movies of version 5 and later
    Actions& pushNull();
    Actions& pushBool(bool value);
    // Single-byte actions.
    Actions& play() { return op(0x06); }
    Actions& stop() { return op(0x07); }
    Actions& getVariable() { return op(0x1c); }
    Actions& setVariable() { return op(0x1d); }
    Actions& pop() { return op(0x17); }
    Actions& getMember() { return op(0x4e); }
    Actions& setMember() { return op(0x4f); }
    Actions& callMethod() { return op(0x52); }
    Actions& equals() { return op(0x49); }
    Actions& logicalNot() { return op(0x12); }
    Actions& returnValue() { return op(0x3e); }
    // GetURL: with a target "_levelN" it loads a movie into that level; with a
    // URL "FSCommand:command" it sends the command to the host.
    Actions& getUrl(const QByteArray& url, const QByteArray& target);
    // Skips the next `bytes` bytes when the popped value is true.
    Actions& ifTrue(int bytes);
    // An anonymous function, left on the stack.
    Actions& function(const QList<QByteArray>& parameters, const Actions& body);

    const QByteArray& code() const { return code_; }
    // The code closed by the end action, as a DoAction tag's body.
    QByteArray doActionBody() const { return code_ + QByteArray(1, '\0'); }

private:
    Actions& op(int code);
    Actions& record(int code, const QByteArray& data);
    QByteArray code_;
};

}  // namespace zv::swf
