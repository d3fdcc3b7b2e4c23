// Sums of the Trace and FrobNorm kernels written once on their value type, so
// that one object (T) or a lane group of objects (lanes.h) goes through the
// same operations in the same order.
//
//   traceSum<S, N>(d, n)     the trace from the diagonal d(0) .. d(n-1)
//   rowRuleOf<L64>(w, h, packed), rowRuleSum<R>(q, w, h)
//                            the strided FrobNorm rules of rows of 3 to 6
//                            squares, q(j, i) the square of element (j, i)
//   pairSum(e), chainSum(e)  the pointer-per-element FrobNorm rules over the
//                            squares e.t(k) of elements k < e.len, row-major
#pragma once

#include "frame/access.h"
#include "reductions/lanes.h"

namespace vlkm {
namespace red {

// ---- Trace -------------------------------------------------------------------------
// Orders 1, 2 and 7+ add from +0 in index order (Z); orders 3 to 6 in one of
// three orders: N (from d0, in index order), R (from the far end of the
// diagonal) and Q (orders 4 and 5, pairs of the strided array kernel).
enum class Sum { N, R, Q };

// N > 0: the order, known when compiled; 0: the order n.
template <Sum S, int N, class D>
[[gnu::always_inline]] inline auto traceSum(const D& d, idx n) {
  using V = decltype(d(0));
  const idx order = N > 0 ? N : n;
  if (order >= 3 && order <= 6) {
    if constexpr (S == Sum::N) {
      V s = d(0) + d(1);
      for (idx k = 2; k < order; ++k) s = s + d(k);
      return s;
    } else if constexpr (S == Sum::R) {
      switch (order) {
        case 3: return (d(1) + d(2)) + d(0);
        case 4: return ((d(2) + d(3)) + d(1)) + d(0);
        case 5: return (((d(3) + d(4)) + d(2)) + d(0)) + d(1);
        default: return ((((d(4) + d(5)) + d(3)) + d(0)) + d(1)) + d(2);
      }
    } else {  // Q: orders 4 and 5 only
      if (order == 4) return ((d(1) + d(0)) + d(2)) + d(3);
      if (order == 5) return (((d(2) + d(0)) + d(1)) + d(3)) + d(4);
      return traceSum<Sum::N, N>(d, n);
    }
  }
  V s = zeroOf<V>();
  for (idx k = 0; k < order; ++k) s = s + d(k);
  return s;
}

// ---- FrobNorm, strided rules of short rows ----------------------------------------------
// A running sum from +0 of the squares in row-major order (RowMajor: 3 x 3
// matrices, rows not packed of 4 to 6), of each row's sum of four (Sums4: rows
// packed of 4), or of each row's last square and then the others (LastFirst:
// rows packed of 5 and 6, and of 4 in the double pointer-per-object strided
// kernel, L64).
enum class RowRule { None, RowMajor, Sums4, LastFirst };
template <bool L64>
inline RowRule rowRuleOf(idx w, idx h, bool packed) {
  if (w == 3 && h == 3) return RowRule::RowMajor;
  if (w < 4 || w > 6) return RowRule::None;
  if (!packed) return RowRule::RowMajor;
  return w == 4 && !L64 ? RowRule::Sums4 : RowRule::LastFirst;
}
template <RowRule R, class Q>
[[gnu::always_inline]] inline auto rowRuleSum(const Q& q, idx w, idx h) {
  using V = decltype(q(0, 0));
  V s = zeroOf<V>();
  for (idx j = 0; j < h; ++j) {
    if constexpr (R == RowRule::RowMajor) {
      for (idx i = 0; i < w; ++i) s = s + q(j, i);
    } else if constexpr (R == RowRule::Sums4) {
      s = s + (((q(j, 0) + q(j, 1)) + q(j, 2)) + q(j, 3));
    } else {
      s = s + q(j, w - 1);
      for (idx i = 0; i + 1 < w; ++i) s = s + q(j, i);
    }
  }
  return s;
}

// ---- FrobNorm, pointer per element ------------------------------------------------------
// Pair sums (e(2t) + e(2t+1)): the first 8 * floor(P / 8) pairs through four
// (float) or two (double) interleaved sums, the rest and an odd last element
// chained onto the total.
template <class E>
auto pairSum(const E& e) {
  using V = decltype(e.t(0));
  const idx n = e.len, pairs = n / 2, vec = 8 * (pairs / 8);
  auto pr = [&](idx k) { return e.t(k) + e.t(k + 1); };
  V s = zeroOf<V>();
  if (vec > 0) {
    if constexpr (sizeof(elemOf<V>) == 4) {
      V g[4] = {zeroOf<V>(), zeroOf<V>(), zeroOf<V>(), zeroOf<V>()};
      for (idx b = 0; b < 2 * vec; b += 16) {
        for (idx k = 0; k < 4; ++k) g[k] = g[k] + pr(b + 2 * k);
        for (idx k = 0; k < 4; ++k) g[k] = g[k] + pr(b + 8 + 2 * k);
      }
      s = (g[0] + g[1]) + (g[2] + g[3]);
    } else {
      V g0 = zeroOf<V>(), g1 = zeroOf<V>();
      for (idx b = 0; b < 2 * vec; b += 4) {
        g0 = g0 + pr(b);
        g1 = g1 + pr(b + 2);
      }
      s = g0 + g1;
    }
  }
  for (idx t = vec; t < pairs; ++t) s = s + pr(2 * t);
  if (n % 2) s = s + e.t(n - 1);
  return s;
}
// The running sum from +0 of every square in row-major order (3 x 3).
template <class E>
auto chainSum(const E& e) {
  using V = decltype(e.t(0));
  V s = zeroOf<V>();
  for (idx k = 0; k < e.len; ++k) s = s + e.t(k);
  return s;
}

}  // namespace red
}  // namespace vlkm
