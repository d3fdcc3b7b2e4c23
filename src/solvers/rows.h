// Pivoted eliminations on rows reached through their addresses (at[i]: the
// first element of the row at position i of the row order), a register of
// columns at a time, each element by the scalar steps' operations in their
// order.
#pragma once

#include <cmath>

#include "frame/access.h"
#include "frame/simd.h"

namespace vlkm {
namespace rows {

// x(j) = x(j) - y(j) * l for j in [0, w), w >= 1, the product rounded, then
// the difference (the scalar steps of an elimination, a register of columns
// at a time); returns the new x(0).
template <class T>
[[gnu::always_inline]] inline T lessScaled(char* x, const char* y, T l, idx w) {
  using S = Simd<T>;
  constexpr idx es = idx(sizeof(T));
  const auto lv = S::bcast(l);
  const int t0 = w < S::lanes ? int(w) : S::lanes;
  const auto v0 = S::sub(S::load(x, t0), S::mul(S::load(y, t0), lv));
  S::store(x, t0, v0);
  idx j = t0;
  for (; j + S::lanes <= w; j += S::lanes) {
    char* p = x + j * es;
    S::store(p, S::lanes, S::sub(S::load(p, S::lanes), S::mul(S::load(y + j * es, S::lanes), lv)));
  }
  if (j < w) {
    const int t = int(w - j);
    char* p = x + j * es;
    S::store(p, t, S::sub(S::load(p, t), S::mul(S::load(y + j * es, t), lv)));
  }
  return S::lane(v0, 0);
}

// The pivot search of column 0 over positions [0, n), n >= 1: the first
// largest magnitude (strict >: a NaN candidate never wins, a NaN at position
// 0 stays), its position into best and its magnitude into big.
template <class T>
[[gnu::always_inline]] inline void firstLargest(char* const* at, idx n, idx& best, T& big) {
  best = 0;
  big = std::fabs(load<T>(at[0]));
  for (idx i = 1; i < n; ++i) {
    const T a = std::fabs(load<T>(at[i]));
    if (a > big) {
      big = a;
      best = i;
    }
  }
}

}  // namespace rows
}  // namespace vlkm
