// Packs of the eigen kernels: W elements of T in one SSE register (four
// floats or two doubles), each element taking exactly the scalar operations
// of its own, so that a loop over independent elements (the rows of a column
// update, the columns of a row update) runs W at a time with the bits of the
// scalar loop. Elements are moved at any address, each load and store
// covering only the elements of its pack.
#pragma once

#include <smmintrin.h>

#include <cstring>

#include "frame/access.h"

namespace vlkm {
namespace eig {

template <class T>
struct Pack {
  // The SSE register of T; its operators are the lane-wise IEEE operations.
  typedef T V __attribute__((vector_size(16)));
  static constexpr int W = int(sizeof(V) / sizeof(T));
  static V splat(T x) {
    if constexpr (W == 4) return V(_mm_set1_ps(x));
    else return V(_mm_set1_pd(x));
  }
  static V add(V a, V b) { return a + b; }
  static V sub(V a, V b) { return a - b; }
  static V mul(V a, V b) { return a * b; }
  // W consecutive elements from p.
  static V load(const char* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  static void store(char* p, V v) { std::memcpy(p, &v, sizeof v); }
  // Lane q from p + q*stride.
  static V gather(const char* p, idx stride) {
    V v = splat(vlkm::load<T>(p));
    for (int q = 1; q < W; ++q) v[q] = vlkm::load<T>(p + q * stride);
    return v;
  }
  static void scatter(char* p, idx stride, V v) {
    for (int q = 0; q < W; ++q) vlkm::store<T>(p + q * stride, v[q]);
  }
};

// Elements 0 .. len-1 of a run: packed(r) for r = 0, W, 2W, ... while W
// elements remain, then scalar(r) for each of the rest.
template <class T, class P, class S>
inline void inPacks(idx len, P packed, S scalar) {
  constexpr idx w = Pack<T>::W;
  const idx whole = len - len % w;
  for (idx r = 0; r < whole; r += w) packed(r);
  for (idx r = whole; r < len; ++r) scalar(r);
}

// x(r) <- x(r) - a * y(r) on len consecutive elements of T from x and y.
template <class T>
inline void subScaled(char* x, const char* y, idx len, T a) {
  using L = Pack<T>;
  constexpr idx es = idx(sizeof(T));
  const typename L::V va = L::splat(a);
  inPacks<T>(
      len, [&](idx r) { L::store(x + r * es, L::sub(L::load(x + r * es), L::mul(va, L::load(y + r * es)))); },
      [&](idx r) { store<T>(x + r * es, load<T>(x + r * es) - a * load<T>(y + r * es)); });
}

// x(r) <- x(r) * a, or a * x(r) when AFirst, on len consecutive elements.
template <class T, bool AFirst = false>
inline void scaleRun(char* x, idx len, T a) {
  using L = Pack<T>;
  constexpr idx es = idx(sizeof(T));
  const typename L::V va = L::splat(a);
  inPacks<T>(
      len,
      [&](idx r) {
        const typename L::V xv = L::load(x + r * es);
        L::store(x + r * es, AFirst ? L::mul(va, xv) : L::mul(xv, va));
      },
      [&](idx r) {
        const T xv = load<T>(x + r * es);
        store<T>(x + r * es, AFirst ? a * xv : xv * a);
      });
}

// (x(r), y(r)) <- (c * x(r) + s * y(r), c * y(r) - s * x(r)) on len
// consecutive elements of two runs.
template <class T>
inline void rotateRuns(char* x, char* y, idx len, T c, T s) {
  using L = Pack<T>;
  using V = typename L::V;
  constexpr idx es = idx(sizeof(T));
  const V vc = L::splat(c), vs = L::splat(s);
  inPacks<T>(
      len,
      [&](idx r) {
        const V xv = L::load(x + r * es), yv = L::load(y + r * es);
        L::store(x + r * es, L::add(L::mul(vc, xv), L::mul(vs, yv)));
        L::store(y + r * es, L::sub(L::mul(vc, yv), L::mul(vs, xv)));
      },
      [&](idx r) {
        const T xv = load<T>(x + r * es), yv = load<T>(y + r * es);
        store<T>(x + r * es, c * xv + s * yv);
        store<T>(y + r * es, c * yv - s * xv);
      });
}

}  // namespace eig
}  // namespace vlkm
