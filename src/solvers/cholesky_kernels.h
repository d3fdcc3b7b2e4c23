// Cholesky factorisation and solves: the arithmetic, written once on accessors
// and on "lane" types (a scalar, or four floats or two doubles of as many
// objects side by side).
//
// Factor storage: L below the diagonal, D_i = 1 / L_ii on it; the strict upper
// triangle is never read or written.
//
// Every sum is s0 - p_0 - p_1 - ... - p_(m-1) over rounded products, grouped by
// one of the policies below (the grouping decides the last bits):
//   Sequential   left to right;
//   Parity       even terms onto s0, odd terms onto +0, then the two added, an
//                odd last term subtracted last;
//   Blocked4x2   float: a lead of q terms (q from an address: up to the next
//                16-byte boundary, 4 bytes per term), then blocks of eight into
//                two four-lane accumulators, then the rest one by one;
//   Blocked2x4   double: blocks of eight into two two-lane accumulators.
#pragma once

#include <smmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "frame/access.h"
#include "frame/simd.h"
#include "solvers/roads.h"
#include "solvers/det_lanes.h"
#include "vlkm.h"

namespace vlkm {
namespace chol {

// ---- groupings of the sums -------------------------------------------------------
template <class T, class P>
T subtractRun(T s, idx from, idx to, const P& p) {
  for (idx k = from; k < to; ++k) s = s - p(k);
  return s;
}

struct Sequential {
  template <class T, class P>
  static T sum(T s0, idx m, const P& p, std::uintptr_t) {
    return subtractRun(s0, 0, m, p);
  }
};

struct Parity {
  template <class T, class P>
  static T sum(T s0, idx m, const P& p, std::uintptr_t) {
    if (m < 2) return subtractRun(s0, 0, m, p);
    const idx h = m / 2;
    T e = s0, o = T(0);
    for (idx k = 0; k < h; ++k) {
      e = e - p(2 * k);
      o = o - p(2 * k + 1);
    }
    T s = e + o;
    if (m % 2 != 0) s = s - p(m - 1);
    return s;
  }
};

// Float blocks: `a` is the alignment address (0 gives no lead).
struct Blocked4x2 {
  template <class T, class P>
  static T sum(T s0, idx m, const P& p, std::uintptr_t a) {
    if (a % 4 != 0) return subtractRun(s0, 0, m, p);
    const idx q = a % 16 == 0 ? 0 : idx((16 - a % 16) / 4);
    if (m < q + 8) return subtractRun(s0, 0, m, p);
    T A[4] = {subtractRun(s0, 0, q, p), T(0), T(0), T(0)}, B[4] = {T(0), T(0), T(0), T(0)};
    const idx e = m - (m - q) % 8;
    for (idx b = q; b < e; b += 8)
      for (idx l = 0; l < 4; ++l) {
        A[l] = A[l] - p(b + l);
        B[l] = B[l] - p(b + 4 + l);
      }
    T C[4];
    for (int l = 0; l < 4; ++l) C[l] = A[l] + B[l];
    return subtractRun((C[0] + C[1]) + (C[2] + C[3]), e, m, p);
  }
};

struct Blocked2x4 {
  template <class T, class P>
  static T sum(T s0, idx m, const P& p, std::uintptr_t) {
    if (m < 8) return subtractRun(s0, 0, m, p);
    T A[2] = {s0, T(0)}, B[2] = {T(0), T(0)};
    const idx e = m - m % 8;
    for (idx b = 0; b < e; b += 8) {
      for (idx l = 0; l < 2; ++l) A[l] = A[l] - p(b + l);
      for (idx l = 0; l < 2; ++l) B[l] = B[l] - p(b + 2 + l);
      for (idx l = 0; l < 2; ++l) A[l] = A[l] - p(b + 4 + l);
      for (idx l = 0; l < 2; ++l) B[l] = B[l] - p(b + 6 + l);
    }
    return subtractRun((A[0] + B[0]) + (A[1] + B[1]), e, m, p);
  }
};

// ---- lanes: four floats or two doubles of as many objects side by side ---------------
// The solvers' lane types (det_lanes.h): every lane the scalar's operations.
using F4 = lanes::F4;
using D2 = lanes::D2;

// Objects m .. m+3 of an accessor, one per lane, gathered and scattered element
// by element. Matrices: (r, c); vectors: (i).
template <class A>
struct Four {
  A a;
  idx m;
  F4 ld(idx r, idx c) const {
    return F4{_mm_setr_ps(a.ld(m, r, c), a.ld(m + 1, r, c), a.ld(m + 2, r, c), a.ld(m + 3, r, c))};
  }
  F4 ld(idx i) const { return F4{_mm_setr_ps(a.ld(m, i), a.ld(m + 1, i), a.ld(m + 2, i), a.ld(m + 3, i))}; }
  void st(idx r, idx c, F4 v) const {
    float t[4];
    _mm_storeu_ps(t, v.v);
    for (idx l = 0; l < 4; ++l) a.st(m + l, r, c, t[l]);
  }
  void st(idx i, F4 v) const {
    float t[4];
    _mm_storeu_ps(t, v.v);
    for (idx l = 0; l < 4; ++l) a.st(m + l, i, t[l]);
  }
};
// Matrices m and m+1 of a double accessor, one per lane. Each matrix's
// origin is resolved once (standard and pointer-per-object layouts); a
// pointer-per-element entry is read once for both matrices.
inline D2 pairLoad(const char* p, const char* q) { return D2{_mm_setr_pd(load<double>(p), load<double>(q))}; }
inline void pairStore(char* p, char* q, D2 v) {
  store<double>(p, _mm_cvtsd_f64(v.v));
  store<double>(q, _mm_cvtsd_f64(_mm_unpackhi_pd(v.v, v.v)));
}
template <class A>
struct Two {
  char *p, *q;
  idx row, el;
  Two(const A& a, idx m) : p(a.addr(m, 0, 0)), q(a.addr(m + 1, 0, 0)), row(a.row), el(a.elemStride()) {}
  D2 ld(idx r, idx c) const { return pairLoad(p + r * row + c * el, q + r * row + c * el); }
  void st(idx r, idx c, D2 v) const { pairStore(p + r * row + c * el, q + r * row + c * el, v); }
};
template <class T>
struct Two<MatP<T>> {
  MatP<T> a;
  idx m;
  Two(const MatP<T>& a_, idx m_) : a(a_), m(m_) {}
  D2 ld(idx r, idx c) const {
    const char* p = a.addr(m, r, c);
    return pairLoad(p, p + a.obj);
  }
  void st(idx r, idx c, D2 v) const {
    char* p = a.addr(m, r, c);
    pairStore(p, p + a.obj, v);
  }
};
// Object m of an accessor.
template <class A>
struct One {
  A a;
  idx m;
  auto ld(idx r, idx c) const { return a.ld(m, r, c); }
  auto ld(idx i) const { return a.ld(m, i); }
  template <class T>
  void st(idx r, idx c, T v) const {
    a.st(m, r, c, v);
  }
  template <class T>
  void st(idx i, T v) const {
    a.st(m, i, v);
  }
};

// ---- reciprocal square roots -----------------------------------------------------
inline float rsqrtEstimate(float d) { return _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(d))); }

// A finite positive pivot for which the refined estimate is not finite (a
// subnormal pivot, whose estimate is +inf): the reciprocal square root is
// taken by a square root and a division instead. A pivot of +inf keeps what
// the Newton step gives (NaN: its estimate is 0).
inline float mendRsqrt(float d, float r) {
  return d > 0.0f && d < std::numeric_limits<float>::infinity() && !std::isfinite(r) ? 1.0f / std::sqrt(d) : r;
}

// mendRsqrt lane by lane (the estimate of each lane is the single-lane one).
inline F4 mendRsqrt(F4 d, __m128 r) {
  const __m128 z = _mm_sub_ps(r, r);  // NaN where r is not finite
  if (_mm_movemask_ps(_mm_and_ps(_mm_cmpgt_ps(d.v, _mm_setzero_ps()), _mm_cmpunord_ps(z, z)))) {
    float dv[4], rv[4];
    _mm_storeu_ps(dv, d.v);
    _mm_storeu_ps(rv, r);
    for (int l = 0; l < 4; ++l) rv[l] = mendRsqrt(dv[l], rv[l]);
    r = _mm_loadu_ps(rv);
  }
  return F4{r};
}

// Single-matrix form: t = (d*y)*y - 3, R = (y*t)*(-0.5).
struct RsqrtNewton {
  static float of(float d) {
    const float y = rsqrtEstimate(d);
    const float t = (d * y) * y - 3.0f;
    return mendRsqrt(d, (y * t) * -0.5f);
  }
  static F4 of(F4 d) {
    const __m128 y = _mm_rsqrt_ps(d.v);
    const __m128 t = _mm_sub_ps(_mm_mul_ps(_mm_mul_ps(d.v, y), y), _mm_set1_ps(3.0f));
    return mendRsqrt(d, _mm_mul_ps(_mm_mul_ps(y, t), _mm_set1_ps(-0.5f)));
  }
  static double of(double d) { return 1.0 / std::sqrt(d); }
  static D2 of(D2 d) { return D2{_mm_div_pd(_mm_set1_pd(1.0), _mm_sqrt_pd(d.v))}; }
};
// Four-matrix form: t = (y*y)*d, R = (y*(3 - t))*0.5.
struct RsqrtNewtonQ {
  static float of(float d) {
    const float y = rsqrtEstimate(d);
    const float t = (y * y) * d;
    return mendRsqrt(d, (y * (3.0f - t)) * 0.5f);
  }
  static F4 of(F4 d) {
    const __m128 y = _mm_rsqrt_ps(d.v);
    const __m128 t = _mm_mul_ps(_mm_mul_ps(y, y), d.v);
    return mendRsqrt(d, _mm_mul_ps(_mm_mul_ps(y, _mm_sub_ps(_mm_set1_ps(3.0f), t)), _mm_set1_ps(0.5f)));
  }
};

// Pivot test, ordered (a NaN pivot passes): the mask of failing lanes.
inline unsigned failing(float d, float thr) { return thr >= d ? 1u : 0u; }
inline unsigned failing(double d, double thr) { return thr >= d ? 1u : 0u; }
inline unsigned failing(F4 d, float thr) { return unsigned(_mm_movemask_ps(_mm_cmple_ps(d.v, _mm_set1_ps(thr)))); }
inline unsigned failing(D2 d, double thr) { return unsigned(_mm_movemask_pd(_mm_cmple_pd(d.v, _mm_set1_pd(thr)))); }

// ---- factorisation of orders 3 to 6 in locals ---------------------------------------
// When the elements of a factor reach memory. Elements are written in row-major
// order of the lower triangle, so a schedule is the number of elements written
// before and after the pivot test of each row. Schedules are types, so every
// store of the straight-line code is placed at compile time.
template <bool Immediate, bool Pair01, bool Early3, bool AtEnd>
struct Schedule {
  static constexpr int lin(int i, int j) { return i * (i + 1) / 2 + j; }
  static constexpr int before(int r) {
    if (Immediate) return lin(r, r);
    if (Pair01 && r <= 1) return 0;
    if (Early3 && r == 3) return lin(3, 3);
    return AtEnd ? 0 : lin(r, 0);
  }
  static constexpr int after(int r, int n) {
    if (AtEnd) return r == n - 1 ? lin(r, r) + 1 : 0;
    return Pair01 && r == 0 ? 0 : lin(r, r) + 1;
  }
  // Elements written by the end of step k (2r: before the test of row r,
  // 2r + 1: after it); k = -1 is the start.
  static constexpr int written(int k, int n) {
    int w = 0;
    for (int s = 0; s <= k; ++s) w = std::max(w, s % 2 ? after(s / 2, n) : before(s / 2));
    return w;
  }
};
using Immediate = Schedule<true, false, false, false>;    // every element as soon as it is computed
using ByRow = Schedule<false, false, false, false>;       // a row after its test
using ByRowPaired = Schedule<false, true, false, false>;  // and rows 0 and 1 together
using FourMatrix = Schedule<false, true, true, false>;    // and row 3's L before its test
using AtEnd = Schedule<false, false, false, true>;        // nothing before the last test has passed

// Elements From .. To-1 (row-major over the lower triangle) of f to dst.
template <int N, int From, int To, class Dst, class V>
[[gnu::always_inline]] inline void storeRange(const Dst& dst, const V (&f)[N][N]) {
  if constexpr (From < To) {
#pragma GCC unroll 6
    for (int r = 0; r < N; ++r)
#pragma GCC unroll 6
      for (int c = 0; c <= r; ++c) {
        const int l = r * (r + 1) / 2 + c;
        if (l >= From && l < To) dst.st(r, c, f[r][c]);
      }
  }
}

template <int... I, class F>
[[gnu::always_inline]] inline bool eachWhile(std::integer_sequence<int, I...>, F&& f) {
  return (f(std::integral_constant<int, I>{}) && ...);
}

// Source and destination are lane views (One / Two / Four). Sums are
// sequential. Returns the failing lanes of the first row whose pivot test
// fails, else 0.
template <int N, class V, class Rsqrt, class Sc, class Src, class Dst, class Thr>
[[gnu::always_inline]] inline unsigned factorSmall(const Src& src, const Dst& dst, Thr thr) {
  V f[N][N];
  unsigned bad = 0;
  eachWhile(std::make_integer_sequence<int, N>{}, [&](auto row) {
    constexpr int i = decltype(row)::value;
    V a[N];
#pragma GCC unroll 6
    for (int j = 0; j <= i; ++j) a[j] = src.ld(i, j);
#pragma GCC unroll 6
    for (int j = 0; j < i; ++j) {
      V s = a[j];
#pragma GCC unroll 6
      for (int k = 0; k < j; ++k) s = s - f[i][k] * f[j][k];
      f[i][j] = s * f[j][j];
    }
    V d = a[i];
#pragma GCC unroll 6
    for (int k = 0; k < i; ++k) d = d - f[i][k] * f[i][k];
    storeRange<N, Sc::written(2 * i - 1, N), Sc::written(2 * i, N)>(dst, f);
    if ((bad = failing(d, thr))) return false;
    f[i][i] = Rsqrt::of(d);
    storeRange<N, Sc::written(2 * i, N), Sc::written(2 * i + 1, N)>(dst, f);
    return true;
  });
  return bad;
}

// ---- factorisation of any order on the destination ------------------------------------
// Row by row, each element stored when computed and read back from the
// destination. `rowAddr(j)` is the alignment address of the sums that pair a
// row with row j (used by the address-dependent grouping only). n: the order,
// an idx or a compile-time constant (roads::Fixed).
template <class G, class Rsqrt, class Src, class Dst, class Nn, class RowAddr, class T>
unsigned factorGeneral(const Src& src, const Dst& dst, idx m, Nn n, T thr, const RowAddr& rowAddr) {
  for (idx i = 0; i < n; ++i) {
    for (idx j = 0; j < i; ++j) {
      const T s = G::sum(src.ld(m, i, j), j, [&](idx k) { return dst.ld(m, i, k) * dst.ld(m, j, k); }, rowAddr(j));
      dst.st(m, i, j, s * dst.ld(m, j, j));
    }
    const T d = G::sum(src.ld(m, i, i), i, [&](idx k) {
      const T l = dst.ld(m, i, k);
      return l * l;
    }, rowAddr(i));
    if (failing(d, thr)) return 1;
    dst.st(m, i, i, Rsqrt::of(d));
  }
  return 0;
}

// The same factor with sequential sums (Sequential) for orders up to
// kColumnsMax, a column at a time in local memory: after column k is final,
// every running sum of the columns after it less its term k (in the order of
// k, so each sum is the row-by-row one, term for term), a register of rows
// at a time. The lower triangle of the source is read whole first and the
// factor written in row-major order at the end, up to where the row-by-row
// steps stop (a failing pivot): for a destination apart from the source or
// the very same memory, the row-by-row result. -1, nothing written, where
// the source holds a NaN (which of two NaN operands a product passes on is
// the row-by-row code's compiled choice; without one, every NaN met is the
// default NaN); else 0, or 1 at a failing pivot.
constexpr idx kColumnsMax = 16;
// From this order on the columns are faster than the rows (float order 7:
// the rows' chains are the shorter).
template <class T>
constexpr idx kColumnsFrom = sizeof(T) == 4 ? 8 : 7;
template <class Rsqrt, class Src, class Dst, class T>
int factorColumns(const Src& src, const Dst& dst, idx m, idx n, T thr) {
  using S = Simd<T>;
  constexpr idx es = idx(sizeof(T));
  // c[j][i], i >= j: the running sum of element (i, j), then L(i, j); c[j][j]
  // the pivot, then D_j.
  alignas(16) T c[kColumnsMax][kColumnsMax];
  bool nan = false;
  for (idx i = 0; i < n; ++i)
    for (idx j = 0; j <= i; ++j) {
      const T x = src.ld(m, i, j);
      nan |= x != x;
      c[j][i] = x;
    }
  if (nan) return -1;
  idx done = n;  // the first failing pivot's row
  for (idx j = 0; j < n; ++j) {
    const T d = c[j][j];
    if (failing(d, thr)) {
      done = j;
      break;
    }
    const T dj = Rsqrt::of(d);
    c[j][j] = dj;
    char* const col = reinterpret_cast<char*>(c[j]);
    const auto dv = S::bcast(dj);
    for (idx i = j + 1; i < n; i += S::lanes) {
      const int w = n - i < S::lanes ? int(n - i) : S::lanes;
      S::store(col + i * es, w, S::mul(S::load(col + i * es, w), dv));
    }
    for (idx q = j + 1; q < n; ++q) {
      char* const to = reinterpret_cast<char*>(c[q]);
      const auto lq = S::bcast(c[j][q]);
      for (idx i = q; i < n; i += S::lanes) {
        const int w = n - i < S::lanes ? int(n - i) : S::lanes;
        S::store(to + i * es, w, S::sub(S::load(to + i * es, w), S::mul(S::load(col + i * es, w), lq)));
      }
    }
  }
  for (idx i = 0; i < n && i <= done; ++i)
    for (idx j = 0; j <= i && !(i == done && j == i); ++j) dst.st(m, i, j, c[j][i]);
  return done < n ? 1 : 0;
}

// ---- solves ------------------------------------------------------------------------
// Orders 3 to 6 in locals: f holds the factor (D on the diagonal), b the right-
// hand side; forward sums ascending, backward sums in the order `Bwd` gives
// (term t of row i is column k = Bwd::k(N, i, t)).
struct Descending {
  static constexpr int k(int N, int, int t) { return N - 1 - t; }
};
// The single-vector contiguous float order of the backward sums.
struct ContigFloatOrder {
  static constexpr int k(int N, int i, int t) {
    constexpr int o4[3][3] = {{2, 1, 3}, {2, 3, 0}, {3, 0, 0}};
    constexpr int o5[4][4] = {{2, 1, 3, 4}, {2, 3, 4, 0}, {3, 4, 0, 0}, {4, 0, 0, 0}};
    constexpr int o6[5][5] = {{5, 2, 1, 3, 4}, {5, 2, 3, 4, 0}, {5, 3, 4, 0, 0}, {5, 4, 0, 0, 0}, {5, 0, 0, 0, 0}};
    return N == 4 ? o4[i][t] : N == 5 ? o5[i][t] : N == 6 ? o6[i][t] : N - 1 - t;
  }
};

// solveInline is the same, inline where it is called (the lane roads).
template <int N, class Bwd, class V>
[[gnu::always_inline]] inline void solveInline(const V (&f)[N][N], const V (&b)[N], V (&x)[N]) {
  V y[N];
#pragma GCC unroll 6
  for (int i = 0; i < N; ++i) {
    V s = b[i];
#pragma GCC unroll 6
    for (int k = 0; k < i; ++k) s = s - f[i][k] * y[k];
    y[i] = s * f[i][i];
  }
  x[N - 1] = y[N - 1] * f[N - 1][N - 1];
#pragma GCC unroll 6
  for (int i = N - 2; i >= 0; --i) {
    V s = y[i];
#pragma GCC unroll 6
    for (int t = 0; t < N - 1 - i; ++t) {
      const int k = Bwd::k(N, i, t);
      s = s - f[k][i] * x[k];
    }
    x[i] = s * f[i][i];
  }
}
// The same on a group of factors read where the steps use them (g.template
// ld<N>(r, c): element (r, c) of every lane's factor; double lanes, which
// spill a whole factor held in registers); false where an element the
// forward steps read (every one) holds a NaN. Written apart from solveInline:
// every form of one body for both tried compiled the other lane roads'
// products with their operands exchanged, and of two NaN operands a product
// passes on the first.
template <int N, class Bwd, class G, class V>
[[gnu::always_inline]] inline bool solveRead(const G& g, const V (&b)[N], V (&x)[N]) {
  V u{};  // NaN lanes of the elements read
  auto f = [&](int r, int c) { return g.template ld<N>(r, c); };
  V y[N];
#pragma GCC unroll 6
  for (int i = 0; i < N; ++i) {
    V s = b[i];
#pragma GCC unroll 6
    for (int k = 0; k < i; ++k) {
      const V l = f(i, k);
      u = tiles::either(u, tiles::unordered(l, l));
      s = s - l * y[k];
    }
    const V d = f(i, i);
    u = tiles::either(u, tiles::unordered(d, d));
    y[i] = s * d;
  }
  x[N - 1] = y[N - 1] * f(N - 1, N - 1);
#pragma GCC unroll 6
  for (int i = N - 2; i >= 0; --i) {
    V s = y[i];
#pragma GCC unroll 6
    for (int t = 0; t < N - 1 - i; ++t) {
      const int k = Bwd::k(N, i, t);
      s = s - f(k, i) * x[k];
    }
    x[i] = s * f(i, i);
  }
  return tiles::bitsOf(u) == 0;
}
template <int N, class Bwd, class V>
void solveSmall(const V (&f)[N][N], const V (&b)[N], V (&x)[N]) {
  solveInline<N, Bwd>(f, b, x);
}

// Lower triangle of factor object fm into locals.
template <int N, class F, class V>
void loadFactor(const F& fac, idx fm, V (&f)[N][N]) {
#pragma GCC unroll 6
  for (int i = 0; i < N; ++i)
#pragma GCC unroll 6
    for (int j = 0; j <= i; ++j) f[i][j] = fac.ld(fm, i, j);
}

// One vector (lane view), all reads before the first store, x stored ascending.
template <int N, class Bwd, class V, class B, class D>
void solveOne(const V (&f)[N][N], const B& b, const D& dst) {
  V bv[N], x[N];
#pragma GCC unroll 6
  for (int i = 0; i < N; ++i) bv[i] = b.ld(i);
  solveSmall<N, Bwd>(f, bv, x);
#pragma GCC unroll 6
  for (int i = 0; i < N; ++i) dst.st(i, x[i]);
}

// Any order: y stored into the destination as formed, then overwritten by x
// from the last element up. `fwdAddr` places the forward blocks (see above);
// the backward sums start their blocks at the first term.
template <class Fwd, class Bwd, class F, class B, class D, class Nn>
void solveGeneral(const F& fac, idx fm, const B& b, const D& dst, idx m, Nn n, std::uintptr_t fwdAddr) {
  using T = typename D::value_type;
  for (idx i = 0; i < n; ++i) {
    const T s = Fwd::sum(b.ld(m, i), i, [&](idx k) { return fac.ld(fm, i, k) * dst.ld(m, k); }, fwdAddr);
    dst.st(m, i, s * fac.ld(fm, i, i));
  }
  for (idx i = n - 1; i >= 0; --i) {
    const T s = Bwd::sum(dst.ld(m, i), n - 1 - i, [&](idx t) {
      const idx k = n - 1 - t;
      return fac.ld(fm, k, i) * dst.ld(m, k);
    }, std::uintptr_t(0));
    dst.st(m, i, s * fac.ld(fm, i, i));
  }
}

}  // namespace chol
}  // namespace vlkm
