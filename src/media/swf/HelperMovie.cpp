/*
 * Generates the helper movie: one frame whose single DoAction registers callbacks through
 * flash.external.ExternalInterface.addCallback, installs an onEnterFrame handler on the helper's
 * own level, then stops. Small helpers push either _level0 or the helper's own level as a
 * variable. Each callback body is built as a separate Actions, which addCallback wraps in an
 * anonymous function. The per-frame handler keeps the members moving and last on the helper's
 * level, and zvPlay and zvPlaying use the same members.
 */
#include "media/swf/HelperMovie.h"

#include "media/swf/Actions.h"
#include "media/swf/SwfBytes.h"
#include "media/swf/SwfMovie.h"

namespace zv::swf {
namespace {

// The path of the helper's own level, for example _level1000 when kHelperLevel is 1000.
const QByteArray kSelf = "_level" + QByteArray::number(kHelperLevel);

Actions& level0(Actions& a) { return a.pushString("_level0").getVariable(); }
Actions& self(Actions& a) { return a.pushString(kSelf).getVariable(); }

// _level0.<method>(<argument variable>), result dropped.
Actions callOnLevel0(const QByteArray& method, const QByteArray& argument = {}) {
    Actions a;
    // A method call needs its arguments pushed first, then the argument count, then the object,
    // then the method name. With an argument, the function parameter of that name is read as a
    // variable.
    if (!argument.isEmpty()) a.pushString(argument).getVariable();
    a.pushInt(argument.isEmpty() ? 0 : 1);
    level0(a).pushString(method).callMethod().pop();
    return a;
}

Actions& setOnSelf(Actions& a, const QByteArray& name, bool value) {
    self(a).pushString(name).pushBool(value).setMember();
    return a;
}

Actions returnOfLevel0(const QByteArray& property) {
    Actions a;
    level0(a).pushString(property).getMember().returnValue();
    return a;
}

// ExternalInterface.addCallback(name, null, function(parameters) { body })
void addCallback(Actions& a, const QByteArray& name, const QList<QByteArray>& parameters, const Actions& body) {
    // The stack, from the bottom, holds the function, null, the name, the count 3, then the object
    // flash.external.ExternalInterface and the method name. Because the arguments are pushed in
    // reverse, the call receives name, null, function.
    a.function(parameters, body).pushNull().pushString(name).pushInt(3);
    a.pushString("flash").getVariable().pushString("external").getMember();
    a.pushString("ExternalInterface").getMember().pushString("addCallback").callMethod().pop();
}

Actions helperScript() {
    Actions a;
    Actions go = callOnLevel0("gotoAndStop", "f");
    setOnSelf(go, "moving", false);
    addCallback(a, "zvGoto", {"f"}, go);

    Actions play = callOnLevel0("play");
    // Setting last to -1, a frame that is never reached, makes the next tick see a change, so
    // zvPlaying reports movement at once.
    self(play).pushString("last").pushInt(-1).setMember();
    setOnSelf(play, "moving", true);
    addCallback(a, "zvPlay", {}, play);

    Actions stop = callOnLevel0("stop");
    setOnSelf(stop, "moving", false);
    addCallback(a, "zvStop", {}, stop);

    addCallback(a, "zvFrame", {}, returnOfLevel0("_currentframe"));
    addCallback(a, "zvTotal", {}, returnOfLevel0("_totalframes"));

    Actions loop;
    level0(loop).pushString(kLoopVariable).pushString("on").getVariable().setMember();
    addCallback(a, "zvLoop", {"on"}, loop);

    Actions playing;
    self(playing).pushString("moving").getMember().returnValue();
    addCallback(a, "zvPlaying", {}, playing);

    // Every frame: moving = (level 0's frame != last); last = that frame.
    Actions tick;
    // The target and member name for setMember are pushed first, then the value: level 0's frame
    // compared with last and inverted. So moving is true only when the frame has changed.
    self(tick).pushString("moving");
    level0(tick).pushString("_currentframe").getMember();
    self(tick).pushString("last").getMember().equals().logicalNot().setMember();
    // last is updated after moving, so the comparison above still sees the previous frame.
    self(tick).pushString("last");
    level0(tick).pushString("_currentframe").getMember().setMember();
    // The handler is stored on the helper's own level; the stop() that follows keeps the helper on
    // its only frame.
    self(a).pushString("onEnterFrame").function({}, tick).setMember();
    a.stop();
    return a;
}

}  // namespace

QByteArray MakeHelperMovie() {
    ByteWriter tags;
    // The FileAttributes tag comes first with every flag clear, so Movie::actionScript3 does not
    // treat the helper as ActionScript 3.
    tags.append(Tag(kFileAttributes, QByteArray(4, '\0')));
    tags.append(Tag(kDoAction, helperScript().doActionBody()));
    tags.append(Tag(kShowFrame, {}));
    // This is version 8 with a 20-twip square stage, 12 frames a second in 8.8 fixed point, one
    // frame, and no compression.
    return WriteMovie(8, Rect(0, 20, 0, 20), 12 << 8, 1, tags.bytes(), false);
}

}  // namespace zv::swf
