// Lanes of the reductions: the values of several objects side by side, one
// object per lane (four floats or two doubles in a 128-bit register), their
// loads from the layouts, and the tests a lane road makes before it reads a
// group of objects ahead of the results of the ones before.
//
// A sum written once as a template on its value type runs on one object (T)
// or on a group of objects (Vals<T>): every lane does the scalar operations in
// the same order, so each gives the bits the object alone gets, in every
// rounding mode and flush or denormal setting, wherever no NaN meets another
// in a sum (which of two NaN operands an addition passes on is the compiled
// code's choice, so a road hands an object with a NaN result to the kernel it
// stands in for).
//
//   Vals<T>, Lane<T>::n     lanes of T, and how many
//   Lane<T>::load(p)        n consecutive elements at p (an element plane)
//   Lane<T>::gather(p)      one element from each of n addresses
//   rowsOf, stridedOf, positionsOf
//                           a group's elements, one object per lane, from
//                           objects with rows of side-by-side elements (row
//                           loads transposed), of any element stride, or from
//                           element pointers
//   zeroOf<V>()             +0 in every lane (or the scalar +0)
#pragma once

#include <smmintrin.h>

#include <cstdint>
#include <limits>

#include "frame/access.h"
#include "reductions/norm_range.h"

namespace vlkm {
namespace red {

struct F4 {
  __m128 v;
};
struct D2 {
  __m128d v;
};
inline F4 operator+(F4 a, F4 b) { return {_mm_add_ps(a.v, b.v)}; }
inline D2 operator+(D2 a, D2 b) { return {_mm_add_pd(a.v, b.v)}; }
inline F4 operator*(F4 a, F4 b) { return {_mm_mul_ps(a.v, b.v)}; }
inline D2 operator*(D2 a, D2 b) { return {_mm_mul_pd(a.v, b.v)}; }

template <class V>
inline V zeroOf() {
  return V(0);
}
template <>
inline F4 zeroOf<F4>() {
  return {_mm_setzero_ps()};
}
template <>
inline D2 zeroOf<D2>() {
  return {_mm_setzero_pd()};
}

// The element type of a value type (itself for scalars).
template <class V>
struct ElemOf {
  using type = V;
};
template <>
struct ElemOf<F4> {
  using type = float;
};
template <>
struct ElemOf<D2> {
  using type = double;
};
template <class V>
using elemOf = typename ElemOf<V>::type;

template <class T>
struct Lane;
template <>
struct Lane<float> {
  using V = F4;
  static constexpr int n = 4;
  static V load(const char* p) { return {_mm_loadu_ps(reinterpret_cast<const float*>(p))}; }
  static V gather(const char* const (&p)[n]) {
    return {_mm_setr_ps(vlkm::load<float>(p[0]), vlkm::load<float>(p[1]), vlkm::load<float>(p[2]),
                        vlkm::load<float>(p[3]))};
  }
  static void store(char* p, V x) { _mm_storeu_ps(reinterpret_cast<float*>(p), x.v); }
  static V sqrt(V x) { return {_mm_sqrt_ps(x.v)}; }
  // Lanes holding a NaN (in either of two); lanes whose sums are NaN or at the range limits
  // (norm_range.h).
  static int nan(V s) { return _mm_movemask_ps(_mm_cmpunord_ps(s.v, s.v)); }
  static int unordered(V a, V b) { return _mm_movemask_ps(_mm_cmpunord_ps(a.v, b.v)); }
  static int nanOrOffRange(V s) {
    return _mm_movemask_ps(_mm_or_ps(_mm_cmpnge_ps(s.v, _mm_set1_ps(norm::Range<float>::low)),
                                     _mm_cmpeq_ps(s.v, _mm_set1_ps(std::numeric_limits<float>::infinity()))));
  }
  static float at(V x, int l) {
    float v[n];
    _mm_storeu_ps(v, x.v);
    return v[l];
  }
  static V with(V x, int l, float s) {
    float v[n];
    _mm_storeu_ps(v, x.v);
    v[l] = s;
    return {_mm_loadu_ps(v)};
  }
  static void transpose(V (&x)[n]) { _MM_TRANSPOSE4_PS(x[0].v, x[1].v, x[2].v, x[3].v); }
};
template <>
struct Lane<double> {
  using V = D2;
  static constexpr int n = 2;
  static V load(const char* p) { return {_mm_loadu_pd(reinterpret_cast<const double*>(p))}; }
  static V gather(const char* const (&p)[n]) {
    return {_mm_setr_pd(vlkm::load<double>(p[0]), vlkm::load<double>(p[1]))};
  }
  static void store(char* p, V x) { _mm_storeu_pd(reinterpret_cast<double*>(p), x.v); }
  static V sqrt(V x) { return {_mm_sqrt_pd(x.v)}; }
  static int nan(V s) { return _mm_movemask_pd(_mm_cmpunord_pd(s.v, s.v)); }
  static int unordered(V a, V b) { return _mm_movemask_pd(_mm_cmpunord_pd(a.v, b.v)); }
  static int nanOrOffRange(V s) {
    return _mm_movemask_pd(_mm_or_pd(_mm_cmpnge_pd(s.v, _mm_set1_pd(norm::Range<double>::low)),
                                     _mm_cmpeq_pd(s.v, _mm_set1_pd(std::numeric_limits<double>::infinity()))));
  }
  static double at(V x, int l) {
    double v[n];
    _mm_storeu_pd(v, x.v);
    return v[l];
  }
  static V with(V x, int l, double s) {
    double v[n];
    _mm_storeu_pd(v, x.v);
    v[l] = s;
    return {_mm_loadu_pd(v)};
  }
  static void transpose(V (&x)[n]) {
    const __m128d lo = _mm_unpacklo_pd(x[0].v, x[1].v), hi = _mm_unpackhi_pd(x[0].v, x[1].v);
    x[0].v = lo, x[1].v = hi;
  }
};
template <class T>
using Vals = typename Lane<T>::V;

// ---- loads of a group of objects: x[j * W + i] holds element (j, i) of each ----------------
// Objects whose rows hold their elements side by side: object l at o[l], rows
// `row` bytes apart. Whole tiles of n columns are n row loads transposed, the
// columns after the last tile one element per lane; no load reaches past the
// end of a row.
template <class T, int H, int W>
[[gnu::always_inline]] inline void rowsOf(const char* const (&o)[Lane<T>::n], idx row, Vals<T> (&x)[H * W]) {
  using L = Lane<T>;
  constexpr int n = L::n;
  constexpr idx es = idx(sizeof(T));
  for (int j = 0; j < H; ++j) {
    int c = 0;
    for (; c + n <= W; c += n) {
      Vals<T> t[n];
      for (int l = 0; l < n; ++l) t[l] = L::load(o[l] + j * row + c * es);
      L::transpose(t);
      for (int l = 0; l < n; ++l) x[j * W + c + l] = t[l];
    }
    for (; c < W; ++c) {
      const char* p[n];
      for (int l = 0; l < n; ++l) p[l] = o[l] + j * row + c * es;
      x[j * W + c] = L::gather(p);
    }
  }
}
// Objects of any element stride: element (j, i) of object l at o[l] + j*row + i*el.
template <class T, int H, int W>
[[gnu::always_inline]] inline void stridedOf(const char* const (&o)[Lane<T>::n], idx row, idx el,
                                             Vals<T> (&x)[H * W]) {
  using L = Lane<T>;
  for (int j = 0; j < H; ++j)
    for (int i = 0; i < W; ++i) {
      const char* p[L::n];
      for (int l = 0; l < L::n; ++l) p[l] = o[l] + j * row + i * el;
      x[j * W + i] = L::gather(p);
    }
}
// Element positions e[k] (row-major) of objects `obj` bytes apart, from the
// group's first object: dense element planes (obj = sizeof(T)) load n
// neighbours at once, other strides one element per lane.
template <class T, int K>
[[gnu::always_inline]] inline void positionsOf(const char* const (&e)[K], idx at, idx obj, Vals<T> (&x)[K]) {
  using L = Lane<T>;
  if (obj == idx(sizeof(T))) {
    for (int k = 0; k < K; ++k) x[k] = L::load(e[k] + at);
  } else {
    for (int k = 0; k < K; ++k) {
      const char* p[L::n];
      for (int l = 0; l < L::n; ++l) p[l] = e[k] + at + l * obj;
      x[k] = L::gather(p);
    }
  }
}

// ---- what a lane road tests before it reads a group ahead of the stores before it ----------
inline std::uintptr_t uaddr(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }
// Byte spans [lo, hi).
struct Span {
  std::uintptr_t lo, hi;
};
inline bool apart(const Span& a, const Span& b) { return a.hi <= b.lo || b.hi <= a.lo; }
inline Span spanOf(const void* p, idx bytes) { return {uaddr(p), uaddr(p) + std::uintptr_t(bytes)}; }

// Element positions e[k] of `count` objects one element apart (dense planes)
// and the results at d, one element apart too: a block of `ahead` objects (n
// by default) read before its results are stored gives what objects read one
// by one give unless a result lands on a later object of its own block, that
// is unless d lies less than `ahead` elements after a position's first element
// (d on it exactly is each object's own element, read before it is written).
template <class T>
bool planesLaneSafe(const char* const* e, idx positions, const void* d, idx ahead = Lane<T>::n) {
  const std::uintptr_t reach = std::uintptr_t(ahead) * sizeof(T);
  for (idx k = 0; k < positions; ++k) {
    const std::uintptr_t delta = uaddr(d) - uaddr(e[k]);
    if (delta != 0 && delta < reach) return false;
  }
  return true;
}

}  // namespace red
}  // namespace vlkm
