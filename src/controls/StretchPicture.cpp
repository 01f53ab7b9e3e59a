/*
 * Scales a QImage into a destination whose size is already set, working on 32-bit pixels in
 * integer fixed point. StretchPicture converts the source to ARGB32 or RGB32 and copies it when
 * the sizes match. Otherwise it picks one of two paths. enlarge blends the two nearest pixels on
 * each axis, with weights from linearSteps. resample runs a triangle kernel whose taps come from
 * triangleTaps, first along rows and then along columns. Both paths pack two colour channels into
 * one integer, so one multiply weighs both.
 */
#include "controls/StretchPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace zv {
namespace {

// ---- bilinear enlargement ----------------------------------------------------

// Where each destination pixel falls: the source index on its left (above) and
// the weight of the next one in 256ths. The ends map onto the ends.
struct LinearStep {
    int index;
    uint32_t weight;
};

std::vector<LinearStep> linearSteps(int sourceLength, int destinationLength) {
    std::vector<LinearStep> steps(destinationLength);
    for (int x = 0; x < destinationLength; ++x) {
        // This is x*(sourceLength-1)/(destinationLength-1) in 16.16 fixed point, so the last
        // destination pixel lands exactly on the last source pixel. For example, with source 3 and
        // destination 5, x = 1 gives 32768, which is index 0 with weight 128. The divisor is never
        // zero here, because enlarge runs only when the destination is larger than a source of at
        // least one pixel, so the destination has at least two.
        const int64_t fixed = int64_t(x) * (sourceLength - 1) * 65536 / (destinationLength - 1);
        int index = int(fixed >> 16);
        uint32_t weight = uint32_t(fixed >> 8) & 0xFF;
        // Only the last destination pixel can reach this, since every smaller x gives fixed below
        // (sourceLength-1)*65536.
        if (index >= sourceLength - 1) {
            index = sourceLength - 1;
            weight = 0;
        }
        steps[x] = {index, weight};
    }
    return steps;
}

// Both channel pairs of a pixel at once: each 16-bit lane holds at most 255 * 256.
inline QRgb lerp(QRgb a, QRgb b, uint32_t w) {
    const uint32_t keep = 256 - w;
    // Red and blue sit in separate 16-bit lanes. Adding 0x00800080 puts half of 256 into each
    // lane, so the shift back by 8 rounds to nearest.
    const uint32_t rb = (((a & 0x00FF00FF) * keep + (b & 0x00FF00FF) * w + 0x00800080) >> 8) & 0x00FF00FF;
    // Alpha and green are shifted down into the same lanes first, so their weighted sums come out
    // 8 bits higher. Masking with 0xFF00FF00 then puts their high bytes straight back in place
    // with no shift.
    const uint32_t ag = ((((a >> 8) & 0x00FF00FF) * keep + ((b >> 8) & 0x00FF00FF) * w + 0x00800080)) & 0xFF00FF00;
    return rb | ag;
}

void enlarge(const QImage& source, QImage& destination) {
    const int sw = source.width(), sh = source.height();
    const std::vector<LinearStep> xs = linearSteps(sw, destination.width());
    const std::vector<LinearStep> ys = linearSteps(sh, destination.height());
    for (int y = 0; y < destination.height(); ++y) {
        const auto* upper = reinterpret_cast<const QRgb*>(source.constScanLine(ys[y].index));
        // On the last row the lower row clamps to itself; its weight is 0 there anyway.
        const auto* lower = reinterpret_cast<const QRgb*>(source.constScanLine(std::min(ys[y].index + 1, sh - 1)));
        auto* out = reinterpret_cast<QRgb*>(destination.scanLine(y));
        const uint32_t wy = ys[y].weight;
        for (int x = 0; x < destination.width(); ++x) {
            const int left = xs[x].index, right = std::min(left + 1, sw - 1);
            const uint32_t wx = xs[x].weight;
            const QRgb top = lerp(upper[left], upper[right], wx);
            // A zero vertical weight skips the second blend; the result is the same, because lerp
            // with weight 0 returns the first pixel exactly.
            out[x] = wy == 0 ? top : lerp(top, lerp(lower[left], lower[right], wx), wy);
        }
    }
}

// ---- triangle-kernel resampling -------------------------------------------------

constexpr uint32_t kUnit = 65536;  // weights of one destination pixel add up to this

// The source pixels one destination pixel takes, as a run of indices (edges
// repeat the outermost pixel) with their weights.
struct Taps {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<int> offset;  // into weights
    std::vector<uint32_t> weights;
};

Taps triangleTaps(int sourceLength, int destinationLength) {
    const double scale = double(destinationLength) / sourceLength;
    // Reducing, the kernel widens so that it spans every source pixel it covers.
    const double radius = scale < 1 ? 1 / scale : 1;
    const double slope = scale < 1 ? scale : 1;
    Taps taps;
    std::vector<double> raw;
    for (int x = 0; x < destinationLength; ++x) {
        // This is the centre of destination pixel x in source coordinates, with pixel centres at
        // .5. For example, with source 4 and destination 2, scale is 0.5, radius 2 and slope 0.5,
        // and x = 0 gives a centre of 0.5.
        const double centre = (x + 0.5) / scale - 0.5;
        // The taps are the integers strictly inside the radius; in the example, low = -1 and high
        // = 2.
        const int low = int(std::floor(centre - radius)) + 1;
        const int high = int(std::ceil(centre + radius)) - 1;
        const int first = std::clamp(low, 0, sourceLength - 1);
        const int last = std::clamp(high, 0, sourceLength - 1);
        raw.assign(size_t(last - first + 1), 0.0);
        double total = 0;
        for (int j = low; j <= high; ++j) {
            // In the example, j = -1..2 give 0.25, 0.75, 0.75 and 0.25. Tap -1 clamps onto pixel
            // 0, so raw becomes [1.0, 0.75, 0.25] with a total of 2.0.
            const double w = 1 - std::abs(centre - j) * slope;
            if (w <= 0) continue;
            raw[size_t(std::clamp(j, 0, sourceLength - 1) - first)] += w;
            total += w;
        }
        taps.first.push_back(first);
        taps.count.push_back(last - first + 1);
        taps.offset.push_back(int(taps.weights.size()));
        // Whole units: the rounding remainder goes to the heaviest tap.
        uint32_t given = 0;
        size_t heaviest = 0;
        for (size_t i = 0; i < raw.size(); ++i) {
            // Weights are scaled to kUnit; the example gives 32768, 24576 and 8192, which sum to
            // 65536.
            const auto w = uint32_t(std::lround(raw[i] / total * kUnit));
            taps.weights.push_back(w);
            given += w;
            if (raw[i] > raw[heaviest]) heaviest = i;
        }
        // Because the weights add up to exactly kUnit, a flat colour comes out unchanged. Each
        // lane's total also stays within 255 * kUnit plus the rounding half, so it never carries
        // into the neighbouring lane.
        taps.weights[taps.offset.back() + heaviest] += kUnit - given;
    }
    return taps;
}

// A pixel's channels in 32-bit lanes of two words, so one multiply weighs two.
inline uint64_t lanesRB(QRgb p) { return (uint64_t(p & 0x00FF0000) << 16) | (p & 0xFF); }
// Alpha moves to bits 32..39 and green stays in bits 0..7, the same layout lanesRB gives red and
// blue. After a kUnit-weighted sum, each channel sits in bits 16..23 of its 32-bit lane, which is
// where packLanes reads it.
inline uint64_t lanesAG(QRgb p) { return (uint64_t(p & 0xFF000000) << 8) | ((p >> 8) & 0xFF); }

// This is half a unit in each 32-bit lane, added before the shift so the result rounds to nearest.
constexpr uint64_t kHalf = (uint64_t(kUnit / 2) << 32) | (kUnit / 2);

inline QRgb packLanes(uint64_t rb, uint64_t ag) {
    rb += kHalf;
    ag += kHalf;
    const uint32_t r = uint32_t(rb >> 48) & 0xFF, b = uint32_t(rb >> 16) & 0xFF;
    const uint32_t a = uint32_t(ag >> 48) & 0xFF, g = uint32_t(ag >> 16) & 0xFF;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

void resampleRows(const QImage& source, QImage& target, const Taps& taps) {
    // The loop runs over the source's rows, so the target must have the source's height; only the
    // width changes.
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < target.width(); ++x) {
            const QRgb* run = in + taps.first[x];
            const uint32_t* w = taps.weights.data() + taps.offset[x];
            uint64_t rb = 0, ag = 0;
            for (int i = 0; i < taps.count[x]; ++i) {
                rb += lanesRB(run[i]) * w[i];
                ag += lanesAG(run[i]) * w[i];
            }
            out[x] = packLanes(rb, ag);
        }
    }
}

void resampleColumns(const QImage& source, QImage& target, const Taps& taps) {
    const int width = target.width();
    const auto lanes = static_cast<size_t>(width);
    std::vector<uint64_t> rb(lanes), ag(lanes);
    for (int y = 0; y < target.height(); ++y) {
        std::fill(rb.begin(), rb.end(), 0);
        std::fill(ag.begin(), ag.end(), 0);
        // Each target row adds its weighted source rows, whole, into per-column accumulators, so
        // source scan lines are read along their length. The target must have the source's width.
        for (int i = 0; i < taps.count[y]; ++i) {
            const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(taps.first[y] + i));
            const uint64_t w = taps.weights[size_t(taps.offset[y] + i)];
            for (int x = 0; x < width; ++x) {
                rb[size_t(x)] += lanesRB(in[x]) * w;
                ag[size_t(x)] += lanesAG(in[x]) * w;
            }
        }
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < width; ++x) out[x] = packLanes(rb[size_t(x)], ag[size_t(x)]);
    }
}

void resample(const QImage& source, QImage& destination) {
    const QSize from = source.size(), to = destination.size();
    // When only one direction changes, a single pass does the work and no intermediate image is
    // made.
    if (from.width() == to.width()) {
        resampleColumns(source, destination, triangleTaps(from.height(), to.height()));
        return;
    }
    if (from.height() == to.height()) {
        resampleRows(source, destination, triangleTaps(from.width(), to.width()));
        return;
    }
    // Rows go first, into an image with the new width and the old height; then its columns go into
    // the destination.
    QImage rows(to.width(), from.height(), destination.format());
    resampleRows(source, rows, triangleTaps(from.width(), to.width()));
    resampleColumns(rows, destination, triangleTaps(from.height(), to.height()));
}

}  // namespace

void StretchPicture(const QImage& source, QImage& destination, StretchFilter) {
    if (source.isNull() || destination.isNull()) return;
    const QImage::Format format = source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const QImage pixels = source.convertToFormat(format);
    // A destination of another format is replaced by a new image of the same size, and its old
    // pixels are not kept.
    if (destination.format() != format) destination = QImage(destination.size(), format);
    if (pixels.size() == destination.size()) {
        destination = pixels.copy();
        return;
    }
    // Enlarging in only one direction, or reducing in either, goes through resample. Along an
    // enlarged axis, the kernel there has radius 1.
    if (destination.width() > pixels.width() && destination.height() > pixels.height())
        enlarge(pixels, destination);
    else
        resample(pixels, destination);
}

}  // namespace zv
