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
struct Pack;

template <>
struct Pack<float> {
  using V = __m128;
  static constexpr int W = 4;
  static V splat(float x) { return _mm_set1_ps(x); }
  static V add(V a, V b) { return _mm_add_ps(a, b); }
  static V sub(V a, V b) { return _mm_sub_ps(a, b); }
  static V mul(V a, V b) { return _mm_mul_ps(a, b); }
  // W consecutive elements from p.
  static V load(const char* p) { return _mm_loadu_ps(reinterpret_cast<const float*>(p)); }
  static void store(char* p, V v) { _mm_storeu_ps(reinterpret_cast<float*>(p), v); }
  // Lane q from p + q*stride.
  static V gather(const char* p, idx stride) {
    return _mm_setr_ps(vlkm::load<float>(p), vlkm::load<float>(p + stride), vlkm::load<float>(p + 2 * stride),
                       vlkm::load<float>(p + 3 * stride));
  }
  static void scatter(char* p, idx stride, V v) {
    vlkm::store<int>(p, _mm_extract_ps(v, 0));
    vlkm::store<int>(p + stride, _mm_extract_ps(v, 1));
    vlkm::store<int>(p + 2 * stride, _mm_extract_ps(v, 2));
    vlkm::store<int>(p + 3 * stride, _mm_extract_ps(v, 3));
  }
};

template <>
struct Pack<double> {
  using V = __m128d;
  static constexpr int W = 2;
  static V splat(double x) { return _mm_set1_pd(x); }
  static V add(V a, V b) { return _mm_add_pd(a, b); }
  static V sub(V a, V b) { return _mm_sub_pd(a, b); }
  static V mul(V a, V b) { return _mm_mul_pd(a, b); }
  static V load(const char* p) { return _mm_loadu_pd(reinterpret_cast<const double*>(p)); }
  static void store(char* p, V v) { _mm_storeu_pd(reinterpret_cast<double*>(p), v); }
  static V gather(const char* p, idx stride) {
    return _mm_setr_pd(vlkm::load<double>(p), vlkm::load<double>(p + stride));
  }
  static void scatter(char* p, idx stride, V v) {
    vlkm::store<double>(p, _mm_cvtsd_f64(v));
    vlkm::store<double>(p + stride, _mm_cvtsd_f64(_mm_unpackhi_pd(v, v)));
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

// x(r) <- a * x(r) on len consecutive elements.
template <class T>
inline void scaleBy(char* x, idx len, T a) {
  using L = Pack<T>;
  constexpr idx es = idx(sizeof(T));
  const typename L::V va = L::splat(a);
  inPacks<T>(
      len, [&](idx r) { L::store(x + r * es, L::mul(va, L::load(x + r * es))); },
      [&](idx r) { store<T>(x + r * es, a * load<T>(x + r * es)); });
}

// x(r) <- x(r) * a on len consecutive elements.
template <class T>
inline void scaleRun(char* x, idx len, T a) {
  using L = Pack<T>;
  constexpr idx es = idx(sizeof(T));
  const typename L::V va = L::splat(a);
  inPacks<T>(
      len, [&](idx r) { L::store(x + r * es, L::mul(L::load(x + r * es), va)); },
      [&](idx r) { store<T>(x + r * es, load<T>(x + r * es) * a); });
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
