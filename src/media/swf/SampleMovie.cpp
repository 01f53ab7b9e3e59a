#include "media/swf/SampleMovie.h"

#include "media/swf/Actions.h"
#include "media/swf/SwfBytes.h"
#include "media/swf/SwfMovie.h"

#include <QPointF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace zv::swf {
namespace {

constexpr int kTwips = 20;
constexpr int kDepthDisk = 1;
constexpr int kDepthLight = 2;
constexpr int kFillerTag = 1000;  // unknown to every player: skipped

struct Rgb {
    int r, g, b;
};

// One filled closed path as a DefineShape body; points in twips around (0, 0).
class ShapeBuilder {
public:
    ShapeBuilder(int id, Rgb fill, int radius) : id_(id), fill_(fill), radius_(radius) {}

    void moveTo(QPointF p) {
        at_ = round(p);
        BitWriter& w = records_;
        w.ub(6, 0b000011);  // style change: fill style 0, move to
        const int bits = SignedBits({at_.first, at_.second});
        w.ub(5, bits);
        w.sb(bits, at_.first);
        w.sb(bits, at_.second);
        w.ub(1, 1);  // fill style 0 is the first style
    }

    void curveTo(QPointF control, QPointF anchor) {
        const auto c = round(control), a = round(anchor);
        const qint32 cx = c.first - at_.first, cy = c.second - at_.second;
        const qint32 ax = a.first - c.first, ay = a.second - c.second;
        const int bits = std::max(2, SignedBits({cx, cy, ax, ay}));
        records_.ub(2, 0b10);
        records_.ub(4, bits - 2);
        for (qint32 v : {cx, cy, ax, ay}) records_.sb(bits, v);
        at_ = a;
    }

    QByteArray body() {
        records_.ub(6, 0);  // end of shape
        ByteWriter w;
        w.u16(id_);
        w.append(Rect(-radius_, radius_, -radius_, radius_));
        w.u8(1);  // one fill style: solid
        w.u8(0x00);
        w.u8(fill_.r);
        w.u8(fill_.g);
        w.u8(fill_.b);
        w.u8(0);           // no line styles
        w.u8(0x10);        // 1 fill bit, 0 line bits
        w.append(records_.finish());
        return w.bytes();
    }

private:
    static std::pair<qint32, qint32> round(QPointF p) {
        return {static_cast<qint32>(std::lround(p.x())), static_cast<qint32>(std::lround(p.y()))};
    }
    int id_;
    Rgb fill_;
    int radius_;
    BitWriter records_;
    std::pair<qint32, qint32> at_{0, 0};
};

// An elliptic arc from angle `from` to `to` (degrees, y down) in 45-degree
// quadratic curves; rx may be negative (mirrored).
void arc(ShapeBuilder& s, double rx, double ry, double from, double to) {
    const double step = (to > from ? 45.0 : -45.0);
    const double k = 1.0 / std::cos(std::numbers::pi / 8);
    for (double a = from; (step > 0 ? a < to : a > to); a += step) {
        const double m = (a + step / 2) * std::numbers::pi / 180, e = (a + step) * std::numbers::pi / 180;
        s.curveTo({rx * k * std::cos(m), ry * k * std::sin(m)}, {rx * std::cos(e), ry * std::sin(e)});
    }
}

QByteArray diskShape(int id, int radius) {
    ShapeBuilder s(id, {52, 58, 78}, radius);
    s.moveTo({double(radius), 0});
    arc(s, radius, radius, 0, 360);
    return Tag(kDefineShape, s.body());
}

// The lit part at phase p (0 new, 0.5 full): the outer half circle on the lit
// side, back along the terminator, a half ellipse whose width follows cos(2πp).
QByteArray lightShape(int id, int radius, double p) {
    ShapeBuilder s(id, {246, 238, 196}, radius);
    const double side = p < 0.5 ? 1.0 : -1.0;
    const double terminator = side * radius * std::cos(2 * std::numbers::pi * p);
    s.moveTo({0, -double(radius)});
    arc(s, side * radius, radius, -90, 90);
    arc(s, terminator, radius, 90, -90);
    return Tag(kDefineShape, s.body());
}

QByteArray placeObject(int depth, int id, bool replace, int x, int y) {
    ByteWriter w;
    w.u8(0x06 | (replace ? 0x01 : 0));  // matrix, character, move
    w.u16(depth);
    w.u16(id);
    BitWriter m;
    m.ub(2, 0);  // no scale, no rotation
    const int bits = SignedBits({x, y});
    m.ub(5, bits);
    m.sb(bits, x);
    m.sb(bits, y);
    w.append(m.finish());
    return Tag(kPlaceObject2, w.bytes());
}

}  // namespace

QByteArray MakeMoonMovie(const SampleMovieRecipe& recipe) {
    const int width = recipe.width * kTwips, height = recipe.height * kTwips;
    const int radius = std::min(width, height) * 2 / 5;
    ByteWriter tags;
    if (recipe.version >= 8) tags.append(Tag(kFileAttributes, QByteArray(4, '\0')));
    tags.append(Tag(kSetBackgroundColor, QByteArray("\x10\x16\x2c", 3)));
    if (recipe.padding > 0) tags.append(Tag(kFillerTag, QByteArray(recipe.padding, 'x')));
    tags.append(diskShape(1, radius));
    tags.append(placeObject(kDepthDisk, 1, false, width / 2, height / 2));
    for (int f = 1; f <= recipe.frames; ++f) {
        const int id = f + 1;
        tags.append(lightShape(id, radius, double(f - 1) / recipe.frames));
        tags.append(placeObject(kDepthLight, id, f > 1, width / 2, height / 2));
        for (const FrameCommand& c : recipe.commands) {
            if (c.frame != f) continue;
            Actions a;
            a.getUrl("FSCommand:" + c.command, c.argument);
            tags.append(Tag(kDoAction, a.doActionBody()));
        }
        tags.append(Tag(kShowFrame, {}));
    }
    return WriteMovie(recipe.version, Rect(0, width, 0, height), recipe.framesPerSecond << 8, recipe.frames, tags.bytes(),
                      recipe.compressed);
}

}  // namespace zv::swf
