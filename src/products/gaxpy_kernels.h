// Gaxpy kernels, dst = A·x + y, written once on accessors.
//
// A kernel is a summation scheme (the bracketing of one result element) run
// over accessors of A, x, y and dst for a given element type and order.
// Square matrices of order 3 to 6 take a size path whose bracketing the
// scheme fixes; every other shape sums from +0 in ascending k and adds y last.
//
// Every path carries its running sum in a register and stores each result
// element once, after it has read y(r); so dst may be the very memory of y
// (same addresses, element by element) and the result is still A·x + y.
#pragma once

#include <xmmintrin.h>

#include <cstdint>
#include <type_traits>

#include "frame/access.h"
#include "vlkm.h"

namespace vlkm {
namespace gaxpy {

// Bracketings of one row of a size path. p[k] = A(r, k)·x(k), y = y(r).
enum class Sum {
  Split,  // even/odd split: float, contiguous elements
  Pair,   // pairs in ascending k: double, contiguous elements
  Quad,   // order 6 of the aligned float path with one addend vector
  Far,    // from p0 + p[N-1]: strided and pointer-per-element, own addends
  Lead,   // from p[N-1] + y (order 3: p0 + y): strided and pointer-per-element, one addend
};

template <Sum S, int N, class T>
inline T rowSum(const T (&p)[N], T y, bool last) {
  static_assert(N >= 3 && N <= 6, "size paths are orders 3 to 6");
  if constexpr (S == Sum::Split) {
    if constexpr (N == 3)
      return ((p[0] + p[1]) + p[2]) + y;
    else if constexpr (N == 4)
      return ((p[0] + p[2]) + (p[1] + p[3])) + y;
    else if constexpr (N == 5)
      return last ? (((p[0] + p[2]) + p[4]) + (p[1] + p[3])) + y : (((p[0] + p[1]) + p[4]) + (p[2] + p[3])) + y;
    else
      return (((p[0] + p[2]) + p[4]) + ((p[1] + p[3]) + p[5])) + y;
  } else if constexpr (S == Sum::Pair) {
    if constexpr (N == 3)
      return ((p[0] + p[1]) + p[2]) + y;
    else if constexpr (N == 4)
      return ((p[0] + p[1]) + (p[2] + p[3])) + y;
    else if constexpr (N == 5)
      return (((p[0] + p[1]) + (p[2] + p[3])) + p[4]) + y;
    else
      return (((p[0] + p[1]) + (p[2] + p[3])) + (p[4] + p[5])) + y;
  } else if constexpr (S == Sum::Quad) {
    static_assert(N == 6, "order 6 only");
    return (((p[0] + p[1]) + p[4]) + ((p[2] + p[3]) + p[5])) + y;
  } else if constexpr (S == Sum::Far) {
    if constexpr (N == 3) {
      return ((p[0] + p[1]) + p[2]) + y;
    } else {
      // The last row joins y to its last product first; the others add y last.
      T s = last ? p[0] + (p[N - 1] + y) : p[0] + p[N - 1];
      for (int k = 1; k < N - 1; ++k) s = s + p[k];
      return last ? s : s + y;
    }
  } else {
    if constexpr (N == 3) {
      return ((p[0] + y) + p[1]) + p[2];
    } else {
      T s = p[N - 1] + y;
      for (int k = 0; k < N - 1; ++k) s = s + p[k];
      return s;
    }
  }
}

// One vector for every object (the addend y of mvav): read at object 0.
template <class V>
struct One {
  using value_type = typename V::value_type;
  static constexpr bool contig = V::contig;
  V v;
  char* addr(idx, idx i) const { return v.addr(0, i); }
  value_type ld(idx, idx i) const { return v.ld(0, i); }
  One at(idx) const { return *this; }
};
template <class V>
struct IsOne : std::false_type {};
template <class V>
struct IsOne<One<V>> : std::true_type {};

// Float operands whose elements lie contiguously: four of them move as one.
template <class... V>
constexpr bool packedFloats = ((std::is_same_v<typename V::value_type, float> && V::contig) && ...);

template <bool Aligned>
inline __m128 load4(const char* p) {
  const float* f = reinterpret_cast<const float*>(p);
  return Aligned ? _mm_load_ps(f) : _mm_loadu_ps(f);
}
template <bool Aligned>
inline void store4(char* p, __m128 v) {
  float* f = reinterpret_cast<float*>(p);
  if constexpr (Aligned)
    _mm_store_ps(f, v);
  else
    _mm_storeu_ps(f, v);
}

// Order 4 in four lanes, one lane per row: c_k = column k of A times x(k), so
// lane r of c_k is p_k of row r. Split sums ((c0 + c2) + (c1 + c3)) + y, Pair
// ((c0 + c1) + (c2 + c3)) + y. Each x_m, y_m and dst_m moves as exactly its
// four elements; `Aligned`: x_m and dst_m lie on 16-byte boundaries.
template <Sum S, bool Aligned, class A, class X, class Y, class D>
void lanes4x4(const A& a, const X& x, const Y& y, const D& d, idx count) {
  static_assert(S == Sum::Split || S == Sum::Pair, "two bracketings of order 4");
  __m128 col[4];
  for (int k = 0; k < 4; ++k) col[k] = _mm_setr_ps(a.ld(0, 0, k), a.ld(0, 1, k), a.ld(0, 2, k), a.ld(0, 3, k));
  __m128 y0 = _mm_setzero_ps();
  if constexpr (IsOne<Y>::value) y0 = load4<false>(y.addr(0, 0));
  for (idx m = 0; m < count; ++m) {
    const __m128 xv = load4<Aligned>(x.addr(m, 0));
    const __m128 c0 = _mm_mul_ps(col[0], _mm_shuffle_ps(xv, xv, _MM_SHUFFLE(0, 0, 0, 0)));
    const __m128 c1 = _mm_mul_ps(col[1], _mm_shuffle_ps(xv, xv, _MM_SHUFFLE(1, 1, 1, 1)));
    const __m128 c2 = _mm_mul_ps(col[2], _mm_shuffle_ps(xv, xv, _MM_SHUFFLE(2, 2, 2, 2)));
    const __m128 c3 = _mm_mul_ps(col[3], _mm_shuffle_ps(xv, xv, _MM_SHUFFLE(3, 3, 3, 3)));
    const __m128 yv = IsOne<Y>::value ? y0 : load4<false>(y.addr(m, 0));
    const __m128 s = S == Sum::Split ? _mm_add_ps(_mm_add_ps(c0, c2), _mm_add_ps(c1, c3))
                                     : _mm_add_ps(_mm_add_ps(c0, c1), _mm_add_ps(c2, c3));
    store4<Aligned>(d.addr(m, 0), _mm_add_ps(s, yv));
  }
}

// Size path of order N: A (and a shared y) read once, each result stored once.
template <Sum S, int N, class A, class X, class Y, class D>
void sizePath(const A& a, const X& x, const Y& y, const D& d, idx count) {
  using T = typename A::value_type;
  if constexpr (S == Sum::Split && N == 4 && packedFloats<A, X, Y, D>) {
    lanes4x4<S, false>(a, x, y, d, count);
    return;
  }
  T am[N][N];
  for (int r = 0; r < N; ++r)
    for (int k = 0; k < N; ++k) am[r][k] = a.ld(0, r, k);
  T ys[N] = {};
  if constexpr (IsOne<Y>::value)
    for (int r = 0; r < N; ++r) ys[r] = y.ld(0, r);
  for (idx m = 0; m < count; ++m) {
    T xv[N];
    for (int k = 0; k < N; ++k) xv[k] = x.ld(m, k);
    T out[N];
    for (int r = 0; r < N; ++r) {
      T p[N];
      for (int k = 0; k < N; ++k) p[k] = am[r][k] * xv[k];
      const T yr = IsOne<Y>::value ? ys[r] : y.ld(m, r);
      out[r] = rowSum<S, N>(p, yr, r == N - 1);
    }
    for (int r = 0; r < N; ++r) d.st(m, r, out[r]);
  }
}

// General path: ((+0 + p0) + p1) + ... + p[W-1], then + y(r).
template <class A, class X, class Y, class D>
void generalPath(const A& a, const X& x, const Y& y, const D& d, idx w, idx h, idx count) {
  using T = typename A::value_type;
  for (idx m = 0; m < count; ++m)
    for (idx r = 0; r < h; ++r) {
      T s = T(0);
      for (idx k = 0; k < w; ++k) s = s + a.ld(0, r, k) * x.ld(m, k);
      d.st(m, r, s + y.ld(m, r));
    }
}

// The size path of order n if there is one (orders N to 6 tried in turn).
template <Sum S, int N, class A, class X, class Y, class D>
bool sizePathOf(idx n, const A& a, const X& x, const Y& y, const D& d, idx count) {
  if (n == N) {
    sizePath<S, N>(a, x, y, d, count);
    return true;
  }
  if constexpr (N < 6) return sizePathOf<S, N + 1>(n, a, x, y, d, count);
  return false;
}

// Path choice: the size path of order N when the matrix is N x N, 3 <= N <= 6.
template <Sum S, class A, class X, class Y, class D>
VlkStatusCode run(const A& a, const X& x, const Y& y, const D& d, idx w, idx h, idx count) {
  if (w != h || !sizePathOf<S, 3>(w, a, x, y, d, count)) generalPath(a, x, y, d, w, h, count);
  return vlkStatusOk;
}

// Scheme of the contiguous-element size paths by element type.
template <class T>
constexpr Sum contigSum() {
  return sizeof(T) == 4 ? Sum::Split : Sum::Pair;
}

// ---- aligned float path with one addend vector ------------------------------
// Every x_m and dst_m starts on a 16-byte boundary. Order 4 and 5 sum pairs in
// ascending k, ((p0 + p1) + (p2 + p3)) [+ p4], order 6
// (((p0 + p1) + p4) + ((p2 + p3) + p5)); y last.
using MatF = MatS<float, true>;
using VecF = VecS<float, true>;
inline void ownGaxpy_mvav_32f_Contig_4x4(const MatF& a, const VecF& x, const One<VecF>& y, const VecF& d, idx count) {
  lanes4x4<Sum::Pair, true>(a, x, y, d, count);
}
inline void ownGaxpy_mvav_32f_Contig_5x5(const MatF& a, const VecF& x, const One<VecF>& y, const VecF& d, idx count) {
  sizePath<Sum::Pair, 5>(a, x, y, d, count);
}
inline void ownGaxpy_mvav_32f_Contig_6x6(const MatF& a, const VecF& x, const One<VecF>& y, const VecF& d, idx count) {
  sizePath<Sum::Quad, 6>(a, x, y, d, count);
}

inline bool on16(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % 16 == 0; }

// Contiguous float kernel with one addend vector, standard layout: the aligned
// path for orders 4 to 6 over at least 12 aligned vectors, else the scheme of
// the other contiguous kernels.
inline VlkStatusCode runOneAddendFloat(const MatF& a, const VecF& x, const One<VecF>& y, const VecF& d, idx w, idx h,
                                       idx count) {
  const bool aligned =
      w == h && w >= 4 && w <= 6 && count >= 12 && on16(x.base) && x.obj % 16 == 0 && on16(d.base) && d.obj % 16 == 0;
  if (!aligned) return run<Sum::Split>(a, x, y, d, w, h, count);
  if (w == 4)
    ownGaxpy_mvav_32f_Contig_4x4(a, x, y, d, count);
  else if (w == 5)
    ownGaxpy_mvav_32f_Contig_5x5(a, x, y, d, count);
  else
    ownGaxpy_mvav_32f_Contig_6x6(a, x, y, d, count);
  return vlkStatusOk;
}

}  // namespace gaxpy
}  // namespace vlkm
