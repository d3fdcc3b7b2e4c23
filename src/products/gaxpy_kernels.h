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

#include <emmintrin.h>

#include <cstdint>
#include <type_traits>
#include <utility>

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


// f(0), f(1), ..., f(N - 1), written out: the loops of a size path run to a
// compile-time order, so their values stay in registers.
template <class F, int... I>
inline void eachOf(F&& f, std::integer_sequence<int, I...>) {
  (f(I), ...);
}
template <int N, class F>
inline void each(F&& f) {
  eachOf(f, std::make_integer_sequence<int, N>{});
}

// ---- rows in lanes -----------------------------------------------------------
// Contiguous operands: L consecutive rows of a result move and add as one
// register (four floats, two doubles); lane i of the products of column k is
// p_k of row r + i, so a bracketing of the p_k gives every lane its row's sum.
// Rows past the last full group are summed one by one; every move covers
// exactly its rows' elements.
template <class T>
struct Lanes;
template <>
struct Lanes<float> {
  using V = __m128;
  static constexpr int n = 4;
  static V load(const char* p) { return _mm_loadu_ps(reinterpret_cast<const float*>(p)); }
  static void store(char* p, V v) { _mm_storeu_ps(reinterpret_cast<float*>(p), v); }
  static V splat(float v) { return _mm_set1_ps(v); }
  static V set(const float* v) { return _mm_setr_ps(v[0], v[1], v[2], v[3]); }
};
template <>
struct Lanes<double> {
  using V = __m128d;
  static constexpr int n = 2;
  static V load(const char* p) { return _mm_loadu_pd(reinterpret_cast<const double*>(p)); }
  static void store(char* p, V v) { _mm_storeu_pd(reinterpret_cast<double*>(p), v); }
  static V splat(double v) { return _mm_set1_pd(v); }
  static V set(const double* v) { return _mm_setr_pd(v[0], v[1]); }
};

template <class... V>
constexpr bool allContig = (V::contig && ...);

// The bracketings whose rows may share a register: the same for every row but
// the last of order 5 of the split, which stays alone in either lane width.
constexpr bool rowsInLanes(Sum s) { return s == Sum::Split || s == Sum::Pair || s == Sum::Quad; }

template <Sum S, int N, class A, class X, class Y, class D>
void lanesSizePath(A a, X x, Y y, D d, idx count) {
  using T = typename A::value_type;
  using L = Lanes<T>;
  using V = typename L::V;
  constexpr int G = N / L::n;   // full groups of rows
  constexpr int R0 = G * L::n;  // first row summed alone
  static_assert(!(S == Sum::Split && N == 5 && R0 == N), "the last row of order 5 is summed alone");
  T am[N][N];
  each<N>([&](int r) { each<N>([&](int k) { am[r][k] = a.ld(0, r, k); }); });
  V col[G > 0 ? G : 1][N];
  each<G>([&](int g) {
    each<N>([&](int k) {
      T c[L::n];
      each<L::n>([&](int i) { c[i] = am[g * L::n + i][k]; });
      col[g][k] = L::set(c);
    });
  });
  T ys[N] = {};
  V yg[G > 0 ? G : 1] = {};
  if constexpr (isSingle<Y>) {
    each<N>([&](int r) { ys[r] = y.ld(0, r); });
    each<G>([&](int g) { yg[g] = L::load(y.addr(0, g * L::n)); });
  }
  for (idx m = 0; m < count; ++m) {
    T xv[N];
    V xs[N];
    each<N>([&](int k) {
      xv[k] = x.ld(m, k);
      xs[k] = L::splat(xv[k]);
    });
    V out[G > 0 ? G : 1];
    each<G>([&](int g) {
      V p[N];
      each<N>([&](int k) { p[k] = col[g][k] * xs[k]; });
      out[g] = rowSum<S, N>(p, isSingle<Y> ? yg[g] : L::load(y.addr(m, g * L::n)), false);
    });
    T rest[N - R0 > 0 ? N - R0 : 1];
    each<N - R0>([&](int i) {
      const int r = R0 + i;
      T p[N];
      each<N>([&](int k) { p[k] = am[r][k] * xv[k]; });
      rest[i] = rowSum<S, N>(p, isSingle<Y> ? ys[r] : y.ld(m, r), r == N - 1);
    });
    each<G>([&](int g) { L::store(d.addr(m, g * L::n), out[g]); });
    each<N - R0>([&](int i) { d.st(m, R0 + i, rest[i]); });
  }
}

// Size path of order N: A (and a shared y) read once, each result stored once.
// Accessors come by value: no store through dst can change them.
template <Sum S, int N, class A, class X, class Y, class D>
void sizePath(A a, X x, Y y, D d, idx count) {
  using T = typename A::value_type;
  if constexpr (rowsInLanes(S) && allContig<A, X, Y, D>) {
    lanesSizePath<S, N>(a, x, y, d, count);
  } else {
    T am[N][N];
    each<N>([&](int r) { each<N>([&](int k) { am[r][k] = a.ld(0, r, k); }); });
    T ys[N] = {};
    if constexpr (isSingle<Y>) each<N>([&](int r) { ys[r] = y.ld(0, r); });
    for (idx m = 0; m < count; ++m) {
      T xv[N];
      each<N>([&](int k) { xv[k] = x.ld(m, k); });
      T out[N];
      each<N>([&](int r) {
        T p[N];
        each<N>([&](int k) { p[k] = am[r][k] * xv[k]; });
        out[r] = rowSum<S, N>(p, isSingle<Y> ? ys[r] : y.ld(m, r), r == N - 1);
      });
      each<N>([&](int r) { d.st(m, r, out[r]); });
    }
  }
}

// General path: ((+0 + p0) + p1) + ... + p[W-1], then + y(r).
template <class A, class X, class Y, class D>
void generalPath(A a, X x, Y y, D d, idx w, idx h, idx count) {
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
// Taken when every x_m and dst_m starts on a 16-byte boundary and the run holds
// at least 12 vectors; what it changes is the bracketing: orders 4 and 5 sum
// pairs in ascending k, ((p0 + p1) + (p2 + p3)) [+ p4], order 6
// (((p0 + p1) + p4) + ((p2 + p3) + p5)); y last. Rows move in lanes as on the
// other contiguous paths.
using MatF = MatS<float, true>;
using VecF = VecS<float, true>;
inline void ownGaxpy_mvav_32f_Contig_4x4(const MatF& a, const VecF& x, const Single<VecF>& y, const VecF& d, idx count) {
  sizePath<Sum::Pair, 4>(a, x, y, d, count);
}
inline void ownGaxpy_mvav_32f_Contig_5x5(const MatF& a, const VecF& x, const Single<VecF>& y, const VecF& d, idx count) {
  sizePath<Sum::Pair, 5>(a, x, y, d, count);
}
inline void ownGaxpy_mvav_32f_Contig_6x6(const MatF& a, const VecF& x, const Single<VecF>& y, const VecF& d, idx count) {
  sizePath<Sum::Quad, 6>(a, x, y, d, count);
}

inline bool on16(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % 16 == 0; }

// Contiguous float kernel with one addend vector, standard layout: the aligned
// path for orders 4 to 6 over at least 12 aligned vectors, else the scheme of
// the other contiguous kernels.
inline VlkStatusCode runOneAddendFloat(const MatF& a, const VecF& x, const Single<VecF>& y, const VecF& d, idx w, idx h,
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
