// Matrix product kernels, written once on accessors.
//
// A product run computes C_m = A_m * B_m for m in [0, count). A and B may be
// single operands (wrapped in Single<>, read at object 0 for every m) or
// arrays; any accessor of frame/access.h serves, Trans<> included, so the
// transposed products use the same kernels.
//
// What decides the bits of a result element is its summation scheme:
//   FromFirst  p0 + p1 + ... + p(K-1), from the first product (unrolled orders)
//   FromZero   +0 + p0 + p1 + ... + p(K-1)
//   EvenOdd    (+0 + p0 + p2 + ...) + (+0 + p1 + p3 + ...), then + p(K-1) if K is odd
// A kernel is fixed by the square orders it unrolls (FromFirst for every
// element of an n x n by n x n product) and by its general path:
//   General::Blocked   rows in blocks of four, FromZero; when one or two rows
//                      are left over, those rows EvenOdd (dense-element kernels)
//   General::Running   FromZero for every element (strided and pointer kernels)
//   General::BlockedZero  the blocks of Blocked, with every left-over row
//                      FromZero as well (the same bits as Running)
//   General::BlockedLastEvenOdd  the blocks of Blocked; one row left over is
//                      EvenOdd, two or three left-over rows FromZero
// The dense-element kernels form the unrolled rows with packed arithmetic (one
// lane per column, the same operations in the same order as the scalar form,
// so the same bits); rows of 16-byte-aligned operands move with aligned moves.
// Every path keeps its sums in registers and stores each result element once,
// after all sources of the object have been read (unrolled orders) or after
// the element's own sources (general paths).
#pragma once

#include <smmintrin.h>

#include <cstdint>
#include <cstring>

#include "frame/access.h"
#include "vlkm.h"

namespace vlkm {
namespace prod {

// Sets of unrolled square orders (bit n set: order n is unrolled).
using Orders = unsigned;
constexpr Orders kOrder3 = 1u << 3;
constexpr Orders kOrders345 = kOrder3 | 1u << 4 | 1u << 5;
constexpr Orders kOrders3456 = kOrders345 | 1u << 6;

enum class General { Blocked, Running, BlockedZero, BlockedLastEvenOdd };

struct Dims {
  idx H, K, W;  // rows of A and C, inner dimension, columns of B and C
};


// ---- summation schemes of one element, p(k) the k-th product ----------------------
template <class T, class P>
T fromZero(P p, idx K) {
  T s = T(0);
  for (idx k = 0; k < K; ++k) s = s + p(k);
  return s;
}
template <class T, class P>
T evenOdd(P p, idx K) {
  T e = T(0), o = T(0);
  const idx pairs = K / 2;
  for (idx t = 0; t < pairs; ++t) {
    e = e + p(2 * t);
    o = o + p(2 * t + 1);
  }
  T s = pairs > 0 ? e + o : e;
  if (K % 2 != 0) s = s + p(K - 1);
  return s;
}

// ---- unrolled square order N --------------------------------------------------------
// The N x N sources of an object are read into registers before its first
// result element is stored; a single operand is read once per run.
template <int N, class X, class T>
inline void loadSquare(const X& x, idx m, T (&v)[N][N]) {
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c) v[r][c] = x.ld(m, r, c);
}

template <int N, class T>
inline void squareProduct(const T (&a)[N][N], const T (&b)[N][N], T (&c)[N][N]) {
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) {
      T s = a[i][0] * b[0][j];
      for (int k = 1; k < N; ++k) s = s + a[i][k] * b[k][j];
      c[i][j] = s;
    }
}

// Rows whose elements lie next to each other (dense accessors, not transposed).
template <class X>
struct DenseRows {
  static constexpr bool value = false;
};
template <class T>
struct DenseRows<MatS<T, true>> {
  static constexpr bool value = true;
};
template <class T>
struct DenseRows<MatL<T, true>> {
  static constexpr bool value = true;
};
template <class A>
struct DenseRows<Single<A>> {
  static constexpr bool value = DenseRows<A>::value;
};
template <class X>
constexpr bool denseRows = DenseRows<X>::value;

// Packed lanes of one element type. A row of N elements is held in segments of
// `lanes` elements, the last one narrower; segments move with exact-width
// accesses (a 3-float segment as 8 + 4 bytes), so no byte after a row is touched.
template <class T>
struct Simd;
template <>
struct Simd<float> {
  using V = __m128;
  static constexpr int lanes = 4;
  static V bcast(float x) { return _mm_set1_ps(x); }
  static V madd(V s, float a, V b) { return _mm_add_ps(s, _mm_mul_ps(bcast(a), b)); }
  static V mul(float a, V b) { return _mm_mul_ps(bcast(a), b); }
  static V ld8(const char* p) {
    double d;
    std::memcpy(&d, p, 8);
    return _mm_castpd_ps(_mm_set_sd(d));
  }
  static V ld4(const char* p) { return _mm_set_ss(vlkm::load<float>(p)); }
  static void st8(char* p, V v) { vlkm::store<double>(p, _mm_cvtsd_f64(_mm_castps_pd(v))); }
  static void st4(char* p, V v) { vlkm::store<float>(p, _mm_cvtss_f32(v)); }
  template <bool Al>
  static V load(const char* p, int w) {
    switch (w) {
      case 4:
        if constexpr (Al) return _mm_load_ps(reinterpret_cast<const float*>(p));
        else return _mm_loadu_ps(reinterpret_cast<const float*>(p));
      case 3: return _mm_movelh_ps(ld8(p), ld4(p + 8));
      case 2: return ld8(p);
      default: return ld4(p);
    }
  }
  template <bool Al>
  static void store(char* p, int w, V v) {
    switch (w) {
      case 4:
        if constexpr (Al) _mm_store_ps(reinterpret_cast<float*>(p), v);
        else _mm_storeu_ps(reinterpret_cast<float*>(p), v);
        break;
      case 3:
        st8(p, v);
        st4(p + 8, _mm_movehl_ps(v, v));
        break;
      case 2: st8(p, v); break;
      default: st4(p, v); break;
    }
  }
};
template <>
struct Simd<double> {
  using V = __m128d;
  static constexpr int lanes = 2;
  static V bcast(double x) { return _mm_set1_pd(x); }
  static V madd(V s, double a, V b) { return _mm_add_pd(s, _mm_mul_pd(bcast(a), b)); }
  static V mul(double a, V b) { return _mm_mul_pd(bcast(a), b); }
  template <bool Al>
  static V load(const char* p, int w) {
    if (w == 1) return _mm_set_sd(vlkm::load<double>(p));
    if constexpr (Al) return _mm_load_pd(reinterpret_cast<const double*>(p));
    else return _mm_loadu_pd(reinterpret_cast<const double*>(p));
  }
  template <bool Al>
  static void store(char* p, int w, V v) {
    if (w == 1) {
      vlkm::store<double>(p, _mm_cvtsd_f64(v));
    } else if constexpr (Al) {
      _mm_store_pd(reinterpret_cast<double*>(p), v);
    } else {
      _mm_storeu_pd(reinterpret_cast<double*>(p), v);
    }
  }
};

// An object's rows of B in packed segments.
template <int N, class T>
struct PackedRows {
  using S = Simd<T>;
  static constexpr int segs = (N + S::lanes - 1) / S::lanes;
  static constexpr int width(int s) { return N - s * S::lanes < S::lanes ? N - s * S::lanes : S::lanes; }
  typename S::V v[N][segs];
  template <bool Al, class X>
  void load(const X& x, idx m) {
    for (int k = 0; k < N; ++k)
      for (int s = 0; s < segs; ++s)
        v[k][s] = S::template load<Al>(x.addr(m, k, s * S::lanes), width(s));
  }
};

// Both the rows and their first elements on 16-byte boundaries.
template <class X>
bool rowsAligned(const X& x, idx m) {
  const auto a0 = reinterpret_cast<std::uintptr_t>(x.addr(m, 0, 0));
  const auto a1 = reinterpret_cast<std::uintptr_t>(x.addr(m, 1, 0));
  return ((a0 | (a1 - a0)) & 15u) == 0;
}

// Each row of C_m: the packed sum over k of a(i,k) in every lane times row k of B.
template <int N, bool Al, class T, class C>
inline void packedObject(const T (&av)[N][N], const PackedRows<N, T>& b, const C& c, idx m) {
  using S = Simd<T>;
  using R = PackedRows<N, T>;
  for (int i = 0; i < N; ++i) {
    typename S::V acc[R::segs];
    for (int s = 0; s < R::segs; ++s) acc[s] = S::mul(av[i][0], b.v[0][s]);
    for (int k = 1; k < N; ++k)
      for (int s = 0; s < R::segs; ++s) acc[s] = S::madd(acc[s], av[i][k], b.v[k][s]);
    for (int s = 0; s < R::segs; ++s) S::template store<Al>(c.addr(m, i, s * S::lanes), R::width(s), acc[s]);
  }
}

template <int N, class A, class B, class C>
void unrolledPacked(const A& a, const B& b, const C& c, idx count) {
  using T = typename C::value_type;
  T av[N][N];
  PackedRows<N, T> bv;
  bool bAl = false;
  if constexpr (isSingle<A>) loadSquare<N>(a, 0, av);
  if constexpr (isSingle<B>) {
    bAl = rowsAligned(b, 0);
    if (bAl) bv.template load<true>(b, 0);
    else bv.template load<false>(b, 0);
  }
  for (idx m = 0; m < count; ++m) {
    if constexpr (!isSingle<A>) loadSquare<N>(a, m, av);
    if constexpr (!isSingle<B>) {
      bAl = rowsAligned(b, m);
      if (bAl) bv.template load<true>(b, m);
      else bv.template load<false>(b, m);
    }
    if (bAl && rowsAligned(c, m)) packedObject<N, true>(av, bv, c, m);
    else packedObject<N, false>(av, bv, c, m);
  }
}

template <int N, class A, class B, class C>
void unrolledRun(const A& a, const B& b, const C& c, idx count) {
  using T = typename C::value_type;
  if constexpr (denseRows<B> && denseRows<C>) {
    unrolledPacked<N>(a, b, c, count);
  } else {
    T av[N][N], bv[N][N], cv[N][N];
    if constexpr (isSingle<A>) loadSquare<N>(a, 0, av);
    if constexpr (isSingle<B>) loadSquare<N>(b, 0, bv);
    for (idx m = 0; m < count; ++m) {
      if constexpr (!isSingle<A>) loadSquare<N>(a, m, av);
      if constexpr (!isSingle<B>) loadSquare<N>(b, m, bv);
      squareProduct<N>(av, bv, cv);
      for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) c.st(m, i, j, cv[i][j]);
    }
  }
}

// ---- general paths --------------------------------------------------------------------
template <class A, class B, class C>
void runningObject(const A& a, const B& b, const C& c, idx m, const Dims& d) {
  using T = typename C::value_type;
  for (idx i = 0; i < d.H; ++i)
    for (idx j = 0; j < d.W; ++j)
      c.st(m, i, j, fromZero<T>([&](idx k) { return a.ld(m, i, k) * b.ld(m, k, j); }, d.K));
}

// Four rows of one result column, one lane per row: the sums of a block held
// in packed registers and advanced by one packed multiply and add per k, each
// lane the scalar operation s = s + a * b of its own element. Every element is
// loaded on its own, so no access reaches past it. (Written out rather than
// left to the loop vectoriser: at -O3 it formed the pair of B loads of a block
// as one vector that read the next row's pair too, past the end of B on the
// last k.)
template <class T>
struct Rows4;
template <>
struct Rows4<float> {
  __m128 v = _mm_setzero_ps();
  static __m128 of(float a0, float a1, float a2, float a3) { return _mm_setr_ps(a0, a1, a2, a3); }
  void add(__m128 a, float b) { v = _mm_add_ps(v, _mm_mul_ps(a, _mm_set1_ps(b))); }
  void to(float (&o)[4]) const { _mm_storeu_ps(o, v); }
};
template <>
struct Rows4<double> {
  struct Pair {
    __m128d lo, hi;
  };
  __m128d lo = _mm_setzero_pd(), hi = _mm_setzero_pd();
  static Pair of(double a0, double a1, double a2, double a3) { return {_mm_setr_pd(a0, a1), _mm_setr_pd(a2, a3)}; }
  void add(const Pair& a, double b) {
    const __m128d bb = _mm_set1_pd(b);
    lo = _mm_add_pd(lo, _mm_mul_pd(a.lo, bb));
    hi = _mm_add_pd(hi, _mm_mul_pd(a.hi, bb));
  }
  void to(double (&o)[4]) const {
    _mm_storeu_pd(o, lo);
    _mm_storeu_pd(o + 2, hi);
  }
};

// Rows in blocks of four by column pairs (eight sums), the odd last column of
// each block, then the rows left over: up to EvenOddRows of them EvenOdd,
// more FromZero.
template <int EvenOddRows, class A, class B, class C>
void blockedObject(const A& a, const B& b, const C& c, idx m, const Dims& d) {
  using T = typename C::value_type;
  using R4s = Rows4<T>;
  const idx R4 = d.H / 4 * 4, W2 = d.W / 2 * 2;
  const auto rows = [&](idx i, idx k) {
    return R4s::of(a.ld(m, i, k), a.ld(m, i + 1, k), a.ld(m, i + 2, k), a.ld(m, i + 3, k));
  };
  const auto put = [&](idx i, idx j, const R4s& s) {
    T o[4];
    s.to(o);
    for (int r = 0; r < 4; ++r) c.st(m, i + r, j, o[r]);
  };
  for (idx i = 0; i < R4; i += 4) {
    for (idx j = 0; j < W2; j += 2) {
      R4s s0, s1;
      for (idx k = 0; k < d.K; ++k) {
        const auto ar = rows(i, k);
        const T b0 = b.ld(m, k, j), b1 = b.ld(m, k, j + 1);
        s0.add(ar, b0);
        s1.add(ar, b1);
      }
      put(i, j, s0);
      put(i, j + 1, s1);
    }
    if (W2 < d.W) {
      const idx j = d.W - 1;
      R4s s;
      for (idx k = 0; k < d.K; ++k) s.add(rows(i, k), b.ld(m, k, j));
      put(i, j, s);
    }
  }
  const idx left = d.H - R4;
  if (left > EvenOddRows) {
    for (idx j = 0; j < d.W; ++j) {
      T s[3] = {};
      for (idx k = 0; k < d.K; ++k) {
        const T bk = b.ld(m, k, j);
        for (idx r = 0; r < left; ++r) s[r] = s[r] + a.ld(m, R4 + r, k) * bk;
      }
      for (idx r = 0; r < left; ++r) c.st(m, R4 + r, j, s[r]);
    }
  } else {
    for (idx i = R4; i < d.H; ++i)
      for (idx j = 0; j < d.W; ++j)
        c.st(m, i, j, evenOdd<T>([&](idx k) { return a.ld(m, i, k) * b.ld(m, k, j); }, d.K));
  }
}

template <General G, class A, class B, class C>
void generalRun(const A& a, const B& b, const C& c, const Dims& d, idx count) {
  for (idx m = 0; m < count; ++m) {
    if constexpr (G == General::Blocked) blockedObject<2>(a, b, c, m, d);
    else if constexpr (G == General::BlockedZero) blockedObject<0>(a, b, c, m, d);
    else if constexpr (G == General::BlockedLastEvenOdd) blockedObject<1>(a, b, c, m, d);
    else runningObject(a, b, c, m, d);
  }
}

// ---- one kernel: case selection once per run, then every object ------------------------
template <Orders O, General G, class A, class B, class C>
VlkStatusCode productRun(const A& a, const B& b, const C& c, const Dims& d, idx count) {
  if (count < 1) return vlkStatusOk;
  const bool square = d.H == d.K && d.K == d.W;
  const idx n = square && d.H <= 6 && ((O >> d.H) & 1u) ? d.H : 0;
  switch (n) {
    case 3: unrolledRun<3>(a, b, c, count); break;
    case 4: unrolledRun<4>(a, b, c, count); break;
    case 5: unrolledRun<5>(a, b, c, count); break;
    case 6: unrolledRun<6>(a, b, c, count); break;
    default: generalRun<G>(a, b, c, d, count); break;
  }
  return vlkStatusOk;
}

inline Dims dims(int src1Width, int src1Height, int src2Width) {
  return Dims{idx(src1Height), idx(src1Width), idx(src2Width)};
}

}  // namespace prod
}  // namespace vlkm
