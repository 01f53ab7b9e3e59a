#pragma once
// Resampling a picture into a destination of a given size with the linear
// filter: bilinear interpolation when enlarging in both directions (the first and
// last pixels of each row and column meet the source's, weights in 256ths), a
// triangle kernel otherwise, widened with the reduction so that every covered
// source pixel contributes. Equal sizes copy.
#include <QImage>

namespace zv {

// The only filter courses ever ask for.
enum class StretchFilter { Linear };

// `destination` must already have its size; it receives the whole source
// resampled to the whole destination, as 32-bit pixels (alpha kept). A null
// source or an empty destination leaves the destination as it is.
void StretchPicture(const QImage& source, QImage& destination, StretchFilter filter = StretchFilter::Linear);

}  // namespace zv
