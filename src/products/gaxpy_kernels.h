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

#include <cstdint>
#include <type_traits>
#include <utility>

#include "frame/access.h"
#include "products/mv_lanes.h"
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
inline T rowSum(const T* p, T y, bool last) {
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

// A bracketing as a tree of the lanes of a group of rows starting at r0: the
// last row of the strided bracketings joins y first, so when it shares a
// group with other rows both sums are formed and its lane picked; or, from
// p0 + p[N-1], each lane adds y where its own row does and -0 at the other
// place (x + -0 is x for every x, -0 and NaN included): one sum for all.
template <Sum S, int N, class T>
struct RowTree {
  template <int r0, class V>
  V sum(const V* t, V y) const {
    using R = mv::lanes::Reg<T>;
    constexpr int lastLane = N - 1 - r0;
    if constexpr (lastLane >= R::L) {
      return rowSum<S, N>(t, y, false);
    } else if constexpr (lastLane == 0) {
      return rowSum<S, N>(t, y, true);
    } else if constexpr (S == Sum::Far && N > 3) {
      const V none = R::negZero();
      const V early = R::template pick<(1 << lastLane)>(none, y), late = R::template pick<(1 << lastLane)>(y, none);
      V s = t[0] + (t[N - 1] + early);
      for (int k = 1; k < N - 1; ++k) s = s + t[k];
      return s + late;
    } else {
      return R::template pick<(1 << lastLane)>(rowSum<S, N>(t, y, false), rowSum<S, N>(t, y, true));
    }
  }
};

template <class... V>
constexpr bool allContig = (V::contig && ...);

// Size path of operands with element strides: scalar, A read once.
template <Sum S, int N, class A, class X, class Y, class D>
[[gnu::noinline]] void scalarSizePath(const A a, const X x, const Y y, const D d, idx count) {
  using T = typename A::value_type;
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

// Size path of order N: A (and a shared y) read once, each result stored once.
// Accessors come by value: no store through dst can change them. Contiguous
// operands move and add rows in lanes.
template <Sum S, int N, class A, class X, class Y, class D>
void sizePath(A a, X x, Y y, D d, idx count) {
  using T = typename A::value_type;
  using mv::lanes::Standard;
  if constexpr (allContig<A, X, Y, D>) {
    mv::lanes::run<T, N>(RowTree<S, N, T>{}, a, x, y, d, count);
  } else {
    if constexpr (!std::is_same_v<Standard<A>, A> && !std::is_same_v<Standard<X>, X> &&
                  !std::is_same_v<Standard<Y>, Y> && !std::is_same_v<Standard<D>, D>) {
      // Pointers per element that step evenly: the standard form's lanes.
      Standard<A> sa;
      Standard<X> sx;
      Standard<Y> sy;
      Standard<D> sd;
      if (mv::lanes::standard(a, N, sa) && mv::lanes::standard(x, N, sx) && mv::lanes::standard(y, N, sy) &&
          mv::lanes::standard(d, N, sd)) {
        mv::lanes::run<T, N>(RowTree<S, N, T>{}, sa, sx, sy, sd, count);
        return;
      }
    }
    scalarSizePath<S, N>(a, x, y, d, count);
  }
}

// General path: ((+0 + p0) + p1) + ... + p[W-1], then + y(r).
template <class A, class X, class Y, class D>
[[gnu::noinline]] void generalPath(A a, X x, Y y, D d, idx w, idx h, idx count) {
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
using MatF = Single<MatS<float, true>>;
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
