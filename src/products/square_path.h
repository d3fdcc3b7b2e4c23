// The square shapes that the entries of one matrix and one vector (Mul_mv,
// Mul_tv, Gaxpy_mv) send straight to their unrolled kernels.
#pragma once

namespace vlkm {
namespace mv {

// Whether a matrix of w x h is a square the unrolled kernels serve: orders 3
// to 6 in their fixed orders, and order 2 in the sums its general path takes.
inline bool unrolledPath(int w, int h) { return w == h && unsigned(w) - 2u < 5u; }

}  // namespace mv
}  // namespace vlkm
