// The square shapes that the entries of one matrix and one vector (Mul_mv,
// Mul_tv, Gaxpy_mv) send straight to their unrolled kernels.
#pragma once

namespace vlkm {
namespace mv {

// Whether a matrix of w x h is a square of an order the square kernels serve
// (3 to 6).
inline bool squarePath(int w, int h) { return w == h && unsigned(w) - 3u < 4u; }

}  // namespace mv
}  // namespace vlkm
