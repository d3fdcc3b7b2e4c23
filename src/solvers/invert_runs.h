// Inverses of one matrix or of every matrix of an array.
//
// Orders 2 and 7+: adjugate of minors. The determinant comes from pivoted
// elimination in the caller's work buffer (one reciprocal per column); every
// cofactor is then the determinant of its minor, eliminated the same way, and
// is written times 1/det to the transposed position, column by column. A
// minor eliminated to its end counts with its value, one whose own pivot is
// below the tolerance counts as 0. Orders up to 16 work from a local copy of
// the source, so the destination may be the source; there the minors of one
// row of the matrix share the steps of their eliminations up to the column
// each lacks (rowMinors), which are the same operations.
//
// Orders 3 to 6 on strided and pointer-per-element operands (and the double
// contiguous orders 5 and 6): closed forms from shared minors built by fixed
// expansion steps, one division, every result adjugate * r. A single-matrix
// form and an array form, which accumulate some sums in other term orders.
//
// A finite matrix whose determinant overflows is inverted again from 2^-e * A
// and its results scaled by 2^-e (invert_scale.h). Where a result of a finite
// matrix is still infinite, NaN or a zero that the range may have made, it is
// the same steps' result with an unbounded exponent (unbounded.h).
//
// The runs of every layout, shared by the translation units of the exports
// (invert_m_<type>.cpp: one matrix; invert_ma_<type>.cpp, invert_ma_l_<type>.cpp,
// invert_ma_p_<type>.cpp: arrays in the three layouts), each of which
// instantiates its own part.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

#include "frame/access.h"
#include "frame/check.h"
#include "frame/measure.h"
#include "frame/parallel.h"
#include "solvers/det_block.h"
#include "solvers/det_work.h"
#include "solvers/det_minors.h"
#include "solvers/det_walk.h"
#include "solvers/invert_closed.h"
#include "solvers/invert_kernels.h"
#include "solvers/invert_lanes.h"
#include "solvers/invert_scale.h"
#include "solvers/rows.h"
#include "vlkm.h"

namespace vlkm {
namespace {

// ---- adjugate of minors -----------------------------------------------------------
// The operations of an elimination and its pivot test, as a policy:
//  - PlainOps: the plain steps; a pivot fails where tol > |pivot|.
//  - WatchedOps: the same operations, recording whether the value they give
//    may differ from the same steps' with an unbounded exponent: a
//    reciprocal, multiplier or final product that is not normal (but the
//    zero of a zero factor), a step whose products may fall below the normal
//    range (the least nonzero magnitudes of its pivot row and of its
//    multipliers have a product below twice the smallest normal; a
//    difference below the normal range is exact), a pivot that fails
//    without being zero (the minor need not be zero), and the running
//    product of pivots where the elimination runs to its end (after a
//    failing pivot the value is 0 whatever it is). Overflow of the updates
//    is the caller's bound (mendMinors).
//  - CarrierOps: the plain operations on a carrier, where only a zero pivot
//    fails: tol stands for the range of the element type, which the carrier
//    does not have.
struct PlainOps {
  template <class V>
  static bool fails(V tol, V a) { return tol > absValue(a); }
  template <class V>
  static V product(V x, V y) { return x * y; }
  template <class V>
  static V multiplier(V x, V r) { return x * r; }
  template <class V>
  static V quotient(V x, V y) { return x / y; }
  template <class V>
  static V pivotProduct(V x, V y) { return x * y; }
  template <class Wk>
  static void pivotRow(const Wk&, idx, idx, idx) {}
  static void stepEnd() {}
  static void ended(bool) {}
};
template <class T>
struct WatchedOps {
  static constexpr T inf = std::numeric_limits<T>::infinity();
  bool seen = false;
  bool pivots = false;
  T rowLeast = inf, fLeast = inf;
  static bool lost(T x, bool zeroKept) { return !(normal(x) || (x == T(0) && zeroKept)); }
  bool fails(T tol, T a) {
    const bool f = tol > std::fabs(a);
    seen |= f && a != T(0);
    return f;
  }
  T product(T x, T y) {
    const T p = x * y;
    seen |= lost(p, x == T(0) || y == T(0));
    return p;
  }
  T multiplier(T x, T r) {
    const T f = product(x, r);
    fLeast = f != T(0) && std::fabs(f) < fLeast ? std::fabs(f) : fLeast;
    return f;
  }
  T quotient(T x, T y) {
    const T q = x / y;
    seen |= lost(q, x == T(0));
    return q;
  }
  T pivotProduct(T x, T y) {
    const T p = x * y;
    pivots |= lost(p, false);
    return p;
  }
  template <class Wk>
  void pivotRow(const Wk& wb, idx pk, idx k, idx mm) {
    rowLeast = fLeast = inf;
    for (idx c = k + 1; c < mm; ++c) {
      const T v = std::fabs(wb.w(pk, c));
      rowLeast = v != T(0) && v < rowLeast ? v : rowLeast;
    }
  }
  void stepEnd() {
    if (rowLeast < inf && fLeast < inf) seen |= !(rowLeast * fLeast >= 2 * std::numeric_limits<T>::min());
  }
  void ended(bool whole) { seen |= whole && pivots; }
};
template <class T>
struct CarrierOps : PlainOps {
  template <class V>
  static bool fails(V, V a) { return Unbounded<T>::zero(a); }
};

// The general path's working copies in local memory (det_block.h), rows
// of whole registers: one for the determinant's elimination (block::lessRows)
// and two for the minors of one row of the matrix at a time (rowMinors): the
// matrix without that row, and the trailing block of one minor.
constexpr int kBlocks = 2;
constexpr idx kHeld = 16;  // the largest order of a local copy
template <class T>
struct LocalState {
  alignas(16) T det[kHeld * kHeld];  // rows of a whole number of registers
  alignas(16) T minor[kBlocks][kHeld * kHeld];
  int detPerm[kHeld];
  int minorPerm[kBlocks][kHeld];
  T value[kHeld];
  idx first = 0, ready = 0;  // the minors [first, ready) of the row-major order have their values
  int last = -1;             // the block that holds the working copy of the latest minor (-1: none since copyIn)
};
// The determinant's copy with the interface of the caller's buffer (Work).
template <class T>
struct LocalRows {
  block::Block<T> b;
  LocalState<T>* s;
  T w(idx i, idx j) const { return b.row(int(i))[j]; }
  void setW(idx i, idx j, T v) const { b.row(int(i))[j] = v; }
  idx perm(idx i) const { return idx(b.perm[i]); }
  void setPerm(idx i, idx v) const { b.perm[i] = int(v); }
};
template <class Wk>
constexpr bool kLocalRows = false;
template <class T>
constexpr bool kLocalRows<LocalRows<T>> = true;

// The pivoted elimination of a working copy wb of values V (the element type
// or its carrier).
template <class V, class Wk, class Ops = PlainOps>
struct Elim {
  const Wk& wb;
  V tol;
  Ops& ops;
  int sigma = 1;
  V P = lanes::Lanes<V>::all(1);
  // Eliminates the leading mm x mm block; false at the first failing pivot
  // (with `stop` false a failing pivot is used like any other).
  [[gnu::always_inline]] bool run(idx mm, bool stop = true) {
    if constexpr (kLocalRows<Wk> && std::is_same_v<Ops, PlainOps>) {
      // The same steps, each row update a register of columns at a time.
      const block::Block<V>& b = wb.b;
      for (idx k = 0; k + 1 < mm; ++k) {
        if (block::pivot(b, k, mm)) sigma = -sigma;
        const int pk = b.perm[k];
        const V a = b.row(pk)[k];
        if (stop && ops.fails(tol, a)) return false;
        const V r = V(1) / a;
        V f[kHeld];
        for (idx p = k + 1; p < mm; ++p) f[p - k - 1] = b.at(p, k) * r;
        block::lessRows(b, k, mm, f);
        P = P * a;
      }
      return true;
    }
    for (idx k = 0; k + 1 < mm; ++k) {
      if (pivotToFront(wb, k, mm)) sigma = -sigma;
      const idx pk = wb.perm(k);
      const V a = wb.w(pk, k);
      if (stop && ops.fails(tol, a)) return false;
      const V r = ops.quotient(lanes::Lanes<V>::all(1), a);
      ops.pivotRow(wb, pk, k, mm);
      for (idx p = k + 1; p < mm; ++p) {
        const idx rp = wb.perm(p);
        const V f = ops.multiplier(wb.w(rp, k), r);
        for (idx c = k + 1; c < mm; ++c) wb.setW(rp, c, wb.w(rp, c) - wb.w(pk, c) * f);
      }
      ops.stepEnd();
      P = ops.pivotProduct(P, a);
    }
    return true;
  }
};

// Element access of the general path (ld(r, c) of one matrix): matrix m of
// the caller's operand; a local copy (orders up to kHeld, read before any
// store); values times f (2^-e, the rescaled run); values on the carrier of
// their type.
template <class S>
struct Element {
  using value_type = typename S::value_type;
  S s;
  idx m;
  value_type ld(idx r, idx c) const { return s.ld(m, r, c); }
};
template <class T>
struct Held {
  using value_type = T;
  const T* a;
  idx n;
  T ld(idx r, idx c) const { return a[r * n + c]; }
};
template <class A>
struct Scaled {
  using value_type = typename A::value_type;
  A a;
  value_type f;
  value_type ld(idx r, idx c) const { return a.ld(r, c) * f; }
};
template <class A>
struct Carried {
  using C = Unbounded<typename A::value_type>;
  using value_type = typename C::V;
  A a;
  value_type ld(idx r, idx c) const { return C::of(a.ld(r, c)); }
};

// Step 1: the matrix into the working copy, every row at its own position.
template <class A, class Wk>
[[gnu::always_inline]] inline void copyIn(const A& a, const Wk& wb, idx n) {
  for (idx r = 0; r < n; ++r) {
    for (idx c = 0; c < n; ++c) wb.setW(r, c, a.ld(r, c));
    wb.setPerm(r, r);
  }
  if constexpr (kLocalRows<Wk>) {
    using T = std::remove_pointer_t<decltype(wb.b.w)>;
    const idx ld = block::aligned<T>(n);
    for (idx r = 0; r < n; ++r) {
      for (idx c = n; c < wb.b.ld; ++c) wb.setW(r, c, 0);  // the padding
      for (int q = 0; q < kBlocks; ++q)
        for (idx c = n - 1; c < ld; ++c) wb.s->minor[q][r * ld + c] = T(0);
    }
    wb.s->first = wb.s->ready = 0;
    wb.s->last = -1;
  }
}
// The determinant's elimination of the working copy: det = (P * last) *
// sigma; false where a pivot fails (with `stop`).
template <class V, class Wk>
[[gnu::always_inline]] inline bool detOf(const Wk& wb, idx n, V tol, bool stop, V& det) {
  PlainOps plain;
  Elim<V, Wk> e{wb, tol, plain};
  if (!e.run(n, stop)) return false;
  const V last = wb.w(wb.perm(n - 1), n - 1);
  det = (e.P * last) * lanes::Lanes<V>::all(e.sigma);
  return true;
}
// The minor of element (i, j) into the working copy, and its value: a minor
// eliminated to its end counts (last * sigma) * P, one whose own pivot fails
// counts as 0.
template <class A, class Wk>
[[gnu::always_inline]] inline void minorIn(const A& a, const Wk& wb, idx n, idx i, idx j) {
  for (idx r = 0, wr = 0; r < n; ++r) {
    if (r == i) continue;
    for (idx c = 0, wc = 0; c < n; ++c) {
      if (c == j) continue;
      wb.setW(wr, wc++, a.ld(r, c));
    }
    ++wr;
  }
  for (idx p = 0; p < n; ++p) wb.setPerm(p, p);
}
template <class V, class Wk, class Ops>
[[gnu::always_inline]] inline V minorValue(const Wk& wb, idx n, V tol, Ops& ops) {
  using L = lanes::Lanes<V>;
  Elim<V, Wk, Ops> me{wb, tol, ops};
  const bool whole = n < 3 || me.run(n - 1);
  ops.ended(whole);
  const V ml = wb.w(wb.perm(n - 2), n - 2);
  return whole ? ops.product(ml * L::all(me.sigma), me.P) : L::all(0);
}
// Row r of a without column j into d (row r of a held copy a register at a
// time, the columns before j, then those after it one to the left over what
// the first moves wrote past j; the moves run up to a register past the
// row, which the held copy and the block have room for; a rescaled copy
// element by element).
constexpr idx kHeldSpare = 4;  // elements a held copy holds past its matrix
template <class A, class T>
[[gnu::always_inline]] inline void minorRow(const A& a, idx r, idx n, idx j, T* d) {
  if constexpr (std::is_same_v<A, Held<T>>) {
    using R = block::Reg<T>;
    const T* p = a.a + r * n;
    auto move = [](T* to, const T* from) {
      typename R::V v = R::load(from);
      __asm__("" : "+x"(v));  // moves, not a call of memmove
      R::store(to, v);
    };
    for (idx c = 0; c < j; c += R::lanes) move(d + c, p + c);
    for (idx c = j; c + 1 < n; c += R::lanes) move(d + c, p + c + 1);
  } else {
    for (idx c = 0; c < j; ++c) d[c] = a.ld(r, c);
    for (idx c = j + 1; c < n; ++c) d[c - 1] = a.ld(r, c);
  }
}

// One step k of a pivoted elimination of the rows at positions [0, mm) (the
// row at position p at w[p], perm its row order) over the columns
// [k + 1, cols), each row update a register of columns at a time: the
// exchange that the pivot search of column k (best, big) found, the pivot
// test (false where it fails: nothing else done), the multipliers and
// updates, the running product P = P * pivot; the pivot search of column
// k + 1 made as the updates yield its candidates, in the same order.
template <class T>
[[gnu::always_inline]] inline bool stepOn(T** w, int* perm, idx k, idx mm, idx cols, T tol, idx& best, T& big,
                                          int& sigma, T& P) {
  if (best != k) {
    std::swap(perm[k], perm[best]);
    std::swap(w[k], w[best]);
    sigma = -sigma;
  }
  const T* y = w[k];
  const T x = y[k];
  if (tol > std::fabs(x)) return false;
  const T r = T(1) / x;
  const idx rest = cols - k - 1;
  for (idx p = k + 1; p < mm; ++p) {
    T* z = w[p];
    const T v = std::fabs(rows::lessScaled(reinterpret_cast<char*>(z + k + 1),
                                           reinterpret_cast<const char*>(y + k + 1), z[k] * r, rest));
    if (p == k + 1 || v > big) {
      big = v;
      best = p;
    }
  }
  P = P * x;
  return true;
}
// The pivot search of column 0 of those rows.
template <class T>
[[gnu::always_inline]] inline void firstColumn(T* const* w, idx mm, idx& best, T& big) {
  best = 0;
  big = std::fabs(w[0][0]);
  for (idx p = 1; p < mm; ++p)
    if (std::fabs(w[p][0]) > big) big = std::fabs(w[p][0]), best = p;
}

// The n minors of row i (the minors i * n ... i * n + n - 1 of the row-major
// order) into s.value, each by the steps of minorIn and minorValue
// (PlainOps). The minor of (i, j) is the matrix R without row i, less its
// column j; up to step j its elimination is that of R (the same pivot
// searches, tests, multipliers and running product; the updates of R's
// column j are the only ones it lacks, and nothing else reads them). So R is
// eliminated once, and the trailing block of minor j (positions j on,
// columns j + 1 on) is taken from R as it stands before step j and
// eliminated on its own; minors n - 2 and n - 1 end with R (their last
// element in R's last row, columns n - 1 and n - 2). R's working copy holds,
// over its first n - 1 columns, the working copy of minor (i, n - 1), which
// is the caller's buffer's state after the last minor.
template <class A, class T>
[[gnu::always_inline]] inline void rowMinors(const A& a, LocalState<T>& s, idx n, idx i, T tol) {
  const idx mm = n - 1, ld = block::aligned<T>(n);
  T* w[kHeld];
  int* perm = s.minorPerm[0];
  for (idx r = 0, wr = 0; r < n; ++r) {
    if (r == i) continue;
    minorRow(a, r, n, n, s.minor[0] + ld * wr);  // the whole row (no column left out)
    w[wr] = s.minor[0] + ld * wr;
    ++wr;
  }
  for (idx p = 0; p < n; ++p) perm[p] = int(p);
  T* value = s.value;
  for (idx j = 0; j < n; ++j) value[j] = T(0);
  idx best;
  T big;
  firstColumn(w, mm, best, big);
  int sigma = 1;
  T P = T(1);
  bool whole = true;
  for (idx j = 0; j + 2 < n && whole; ++j) {
    // Minor j from R before its step j: its trailing block, by its own steps.
    const idx sz = mm - j;
    T* c[kHeld];
    int cperm[kHeld];
    for (idx p = 0; p < sz; ++p) {
      c[p] = s.minor[1] + ld * p;
      cperm[p] = int(p);
      std::memcpy(c[p], w[j + p] + j + 1, std::size_t(sz) * sizeof(T));
    }
    idx cb;
    T cbig;
    firstColumn(c, sz, cb, cbig);
    int cs = sigma;
    T cP = P;
    bool cw = true;
    for (idx k = 0; k + 1 < sz && cw; ++k) cw = stepOn(c, cperm, k, sz, sz, tol, cb, cbig, cs, cP);
    if (cw) value[j] = (c[sz - 1][sz - 1] * T(cs)) * cP;
    // R's step j (its last, j = n - 3, ends minors n - 2 and n - 1).
    whole = stepOn(w, perm, j, mm, n, tol, best, big, sigma, P);
  }
  if (whole) {
    value[n - 2] = (w[mm - 1][n - 1] * T(sigma)) * P;
    value[n - 1] = (w[mm - 1][mm - 1] * T(sigma)) * P;
  }
  s.first = i * n, s.ready = i * n + n, s.last = 0;
}
// The value of minor (i, j), its elimination in the working copy (minors
// are asked for in row-major order).
template <class A, class Wk, class T>
[[gnu::always_inline]] inline T minorOf(const A& a, const Wk& wb, idx n, idx i, idx j, T tol) {
  if constexpr (kLocalRows<Wk>) {
    LocalState<T>& s = *wb.s;
    const idx t = i * n + j;
    if (t >= s.ready) rowMinors(a, s, n, i, tol);
    return s.value[t - s.first];
  } else {
    PlainOps plain;
    minorIn(a, wb, n, i, j);
    return minorValue(wb, n, tol, plain);
  }
}

// x times the cofactor sign of (i, j).
template <class V>
[[gnu::always_inline]] inline V withSign(V x, idx i, idx j) {
  return x * lanes::Lanes<V>::all(((i + j) & 1) ? -1 : 1);
}

enum class Run { Plain, Rescued };

// One run of the adjugate of minors: determinant by elimination, then every
// cofactor from the elimination of its minor, times 1/det, put to the
// transposed position (put(j, i, v)), column by column. The plain run makes
// the determinant's tests; for a finite matrix whose det or a result is not
// finite it returns false, and its stores are overwritten by the rescaled
// run (values 2^-e A, tol scaled alike), which makes no verdict, scales every
// result by f = 2^-e and divides by det where even its 1/det is out of range.
template <Run R, class A, class Wk, class Put, class T = typename A::value_type>
bool minorsRun(const A& a, const Wk& wb, idx n, T tol, T f, Put&& put, VlkStatusCode& st, bool& suspect) {
  copyIn(a, wb, n);
  st = vlkStatusSingular;
  T det = T(0);
  if (!detOf(wb, n, tol, R == Run::Plain, det)) return true;
  if (R == Run::Plain && tol >= std::fabs(det)) return true;
  const T rdet = T(1) / det;
  const bool quotient = R == Run::Rescued && !normal(rdet);
  auto finiteSource = [&] {
    bool finite = true;
    for (idx r = 0; r < n; ++r)
      for (idx c = 0; c < n; ++c) finite = finite && std::isfinite(a.ld(r, c));
    return finite;
  };
  if (R == Run::Plain && !std::isfinite(det) && finiteSource()) return false;
  // The least magnitude of the results and the sum of their v - v (NaN where
  // one is infinite or NaN): a zero, infinite or NaN result is suspect.
  T least = std::numeric_limits<T>::infinity(), nonFinite = T(0);
  for (idx i = 0; i < n; ++i) {
    for (idx j = 0; j < n; ++j) {
      const T mu = minorOf(a, wb, n, i, j, tol);
      T v = withSign(quotient ? mu / det : mu * rdet, i, j);
      if (R == Run::Rescued) v = v * f;
      if (R == Run::Plain && !std::isfinite(v) && std::isfinite(det) && finiteSource()) return false;
      least = std::fabs(v) < least ? std::fabs(v) : least;
      nonFinite = nonFinite + (v - v);
      put(j, i, v);
    }
  }
  st = vlkStatusOk;
  suspect = !(least > T(0) && nonFinite == T(0));
  return true;
}

// Results that the range took. Where a finite matrix gives a result that is
// infinite, NaN or zero, the result is the same steps' with an unbounded
// exponent (unbounded.h), converted back, wherever that is finite (and, for
// a zero, not zero); every other result keeps its bits. On the carrier a
// minor's pivot fails only where it is zero (CarrierOps). A zero whose
// minor's plain elimination, watched, gives zero and nothing the carrier
// could change is the carrier's zero too and stays without it. The
// carrier's working copy lies on the stack up to order kHeld and on the
// heap above; where that allocation fails, the plain results stay (a cold
// path for inputs the plain steps already lost). (Not marked cold: matrices
// with zero results, such as triangular ones, take the watched runs, which
// should run at the speed of the plain steps; the operands come by value,
// so that no store through them can change them.)
template <class A, class Dst, class T = typename A::value_type>
[[gnu::noinline]] void mendMinors(const A a, const Dst dst, idx m, idx n, const Work<T> wb, T tol) {
  for (idx r = 0; r < n; ++r)
    for (idx c = 0; c < n; ++c)
      if (!std::isfinite(a.ld(r, c))) return;
  using C = Unbounded<T>;
  using V = typename C::V;
  constexpr T big = std::numeric_limits<T>::max();
  alignas(16) char local[kHeld * kHeld * sizeof(V) + kHeld * sizeof(int)];
  void* heap = nullptr;
  const Carried<A> ca{a};
  Work<V> cw = work<V>(local, n);
  const V ctol = C::of(tol);
  V rdet{};
  bool ready = false;
  CarrierOps<T> carrier;
  // No update of an elimination overflows where the entries are at most
  // max / 2^(n + 2): with partial pivoting every multiplier is at most
  // 1 + 2^-52 or so in magnitude, so a step at most doubles (and a little)
  // the largest magnitude. Past that bound every zero takes the carrier.
  T top = T(0);
  for (idx r = 0; r < n; ++r)
    for (idx c = 0; c < n; ++c) top = std::fabs(a.ld(r, c)) > top ? std::fabs(a.ld(r, c)) : top;
  const bool bounded = n < std::numeric_limits<T>::max_exponent - 2 && top <= big * pow2<T>(-int(n) - 2);
  for (idx i = 0; i < n; ++i)
    for (idx j = 0; j < n; ++j) {
      const T x = dst.ld(m, j, i);
      if (x != T(0) && std::fabs(x) <= big) continue;
      if (x == T(0)) {
        minorIn(a, wb, n, i, j);
        WatchedOps<T> w;
        if (bounded && minorValue(wb, n, tol, w) == T(0) && !w.seen) continue;
      }
      if (!ready) {
        if (n > kHeld) {
          const std::size_t bytes = workBytes<V>(int(n));
          heap = bytes == std::numeric_limits<std::size_t>::max() ? nullptr : std::malloc(bytes);
          if (!heap) return;
          cw.b = static_cast<char*>(heap);
        }
        copyIn(ca, cw, n);
        V det = ctol;
        detOf(cw, n, ctol, false, det);
        rdet = lanes::Lanes<V>::all(1) / det;
        ready = true;
      }
      minorIn(ca, cw, n, i, j);
      const T u = C::back(withSign(minorValue(cw, n, ctol, carrier) * rdet, i, j));
      if (std::fabs(u) <= big && (x != T(0) || u != T(0))) dst.st(m, j, i, u);
    }
  std::free(heap);
}

template <class A, class Dst, class T = typename A::value_type>
VlkStatusCode minorsInverse(const A& a, const Dst& dst, idx m, idx n, void* buffer) {
  const Work<T> wb = work<T>(buffer, n);
  const T tol = tol2n3<T>(n);
  VlkStatusCode st;
  bool suspect = false;
  auto put = [&](idx j, idx i, T v) { dst.st(m, j, i, v); };
  if (!minorsRun<Run::Plain>(a, wb, n, tol, T(1), put, st, suspect)) {
    T top = T(0);
    for (idx r = 0; r < n; ++r)
      for (idx c = 0; c < n; ++c) top = std::fabs(a.ld(r, c)) > top ? std::fabs(a.ld(r, c)) : top;
    const T f = pow2<T>(top > T(0) ? -std::ilogb(top) : 0);
    minorsRun<Run::Rescued>(Scaled<A>{a, f}, wb, n, tol * f, f, put, st, suspect);
  }
  if (__builtin_expect(suspect, 0)) mendMinors(a, dst, m, n, wb, tol);
  return st;
}

// The caller's buffer receives the state that the element-by-element steps
// leave in it: the last minor's rows and row order over the leading block,
// the determinant's elimination in row and column n - 1 (or that
// elimination alone, where no minor was reached).
template <class T>
void flush(const LocalRows<T>& lw, const Work<T>& wb, idx n) {
  const LocalState<T>& s = *lw.s;
  for (idx r = 0; r < n; ++r) {
    std::memcpy(wb.wa(r, 0), lw.b.row(int(r)), std::size_t(n) * sizeof(T));
    if (s.last < 0) wb.setPerm(r, lw.perm(r));
  }
  if (s.last >= 0)
    for (idx p = 0; p < n; ++p) {
      const idx r = s.minorPerm[s.last][p];  // the row at position p
      if (p + 1 < n)
        std::memcpy(wb.wa(r, 0), s.minor[s.last] + r * block::aligned<T>(n), std::size_t(n - 1) * sizeof(T));
      wb.setPerm(p, r);
    }
}

}  // namespace

// The runs of minorsInverse on local rows (invert_local.cpp), for a dense
// held copy a of order 7 to kHeld (n * n elements and kHeldSpare more): the
// results into out (result (j, i) at out[j * n + i]), the caller's buffer as
// the element-by-element runs leave it. False, with nothing written, where a
// is or a result came out NaN: which NaN an operation passes on, and the sign
// a NaN keeps through the cofactor sign, follow how the compiler laid out the
// element-by-element runs, so that such a matrix is done again by them (in
// the translation units of the exports, which this code stays out of so as
// not to change their layout).
template <class T>
bool ownInvert_Local(const T* a, idx n, void* buffer, T* out, VlkStatusCode& st, bool& suspect);

// Order 2 by its own road (invert_order2.cpp): the matrices from m on that
// it takes, up to the first it declines (returned; count where it takes
// them all), each with the general run's results and status, and the buffer
// as the general run leaves it after the last one taken; every other matrix
// goes to the general run. One matrix of order 2 (the one-matrix exports):
// true, with the status, where the road takes it (arguments that fail a
// check go on to the entry, which reports them). (A translation unit of its
// own, which leaves the code of the other roads as the compiler laid it out.)
template <class S, class Dst>
idx ownInvert_Until2(const S& src, const Dst& dst, idx m, idx count, void* buffer);
template <class T>
bool ownInvert_M2(const T* pSrc, int srcRowS, int srcElS, T* pBuffer, T* pDst, int dstRowS, int dstElS,
                  VlkStatusCode& st);
template <class T>
bool ownInvert_MP2(const T** ppSrc, int srcOff, T* pBuffer, T** ppDst, int dstOff, VlkStatusCode& st);

namespace {

// The general path on local rows, for a destination that lies apart from the
// caller's buffer (so that the order of the stores cannot matter): the
// results stored in the order of the runs, then mended as there. False where
// it does not apply.
template <class S, class Dst, class T = typename S::value_type>
bool localInverse(const S& src, const Dst& dst, idx m, idx n, void* buffer, VlkStatusCode& st) {
  const std::uintptr_t b = reinterpret_cast<std::uintptr_t>(buffer);
  const std::pair<std::uintptr_t, std::uintptr_t> buf{
      b, b + std::uintptr_t(n * n * idx(sizeof(T)) + n * idx(sizeof(int)))};
  for (idx r = 0; r < n; ++r)
    for (idx c = 0; c < n; ++c) {
      const std::uintptr_t p = reinterpret_cast<std::uintptr_t>(dst.addr(m, r, c));
      if (!rangesApart(buf, {p, p + sizeof(T)})) return false;
    }
  T a[kHeld * kHeld + kHeldSpare], out[kHeld * kHeld];
  for (idx r = 0; r < n; ++r)
    for (idx c = 0; c < n; ++c) a[r * n + c] = src.ld(m, r, c);
  for (idx k = n * n; k < n * n + kHeldSpare; ++k) a[k] = T(0);
  bool suspect = false;
  if (!ownInvert_Local(a, n, buffer, out, st, suspect)) return false;
  if (st == vlkStatusOk)
    for (idx i = 0; i < n; ++i)
      for (idx j = 0; j < n; ++j) dst.st(m, j, i, out[j * n + i]);
  if (__builtin_expect(suspect, 0)) mendMinors(Held<T>{a, n}, dst, m, n, work<T>(buffer, n), tol2n3<T>(n));
  return true;
}

// The runs of order 2 and of orders 7 to kHeld matrix by matrix: order 2 by
// its own road as far as it takes the matrices, orders 7 to kHeld on local
// rows where that road applies; every other matrix by old(s, d, c), the
// element-by-element runs on the c matrices from s and d, for that matrix
// alone (the runs as a road of their own, with their count unknown at
// compile time, so as to keep their code as it is: both roads hand them
// their matrices through this one call). Other orders by old for the whole
// array. Serial runs stop at the first singular matrix, as there.
template <class S, class Dst, class Old>
[[gnu::noinline]] VlkStatusCode localRun(const S& src, const Dst& dst, int n, void* buffer, idx count, Old&& old) {
  for (idx m = 0; m < count; ++m) {
    VlkStatusCode st = vlkStatusOk;
    if (n == 2) m = ownInvert_Until2(src, dst, m, count, buffer);
    if (m == count) break;
    if (n == 2 || !localInverse(src, dst, m, n, buffer, st)) {
      idx one = 1;
      __asm__("" : "+r"(one));
      st = old(src.at(m), dst.at(m), one);
    }
    if (st != vlkStatusOk) return st;
  }
  return vlkStatusOk;
}
inline bool localOrder(int n) { return n >= 7 && n <= kHeld; }

template <class S, class Dst, class Old>
VlkStatusCode generalFirst(const S& src, const Dst& dst, int n, void* buffer, idx count, Old&& old) {
  if (localOrder(n) || n == 2) return localRun(src, dst, n, buffer, count, old);
  return old(src, dst, count);
}

template <class S, class Dst>
VlkStatusCode invGen(const S& src, const Dst& dst, idx m, idx n, void* buffer) {
  using T = typename S::value_type;
  if (n <= kHeld) {
    T a[kHeld * kHeld];
    for (idx r = 0; r < n; ++r)
      for (idx c = 0; c < n; ++c) a[r * n + c] = src.ld(m, r, c);
    return minorsInverse(Held<T>{a, n}, dst, m, n, buffer);
  }
  return minorsInverse(Element<S>{src, m}, dst, m, n, buffer);
}

// ---- closed forms of orders 3 to 6 ----------------------------------------------------
// The single-matrix and array forms on strided and pointer-per-element
// operands (and on contiguous double matrices of orders 5 and 6); the
// contiguous double forms of orders 3 (2x2 cofactor table) and 4 (six-term
// rule).
using closed::kForm;

constexpr double kMin64 = std::numeric_limits<double>::min();
constexpr double kMin32 = std::numeric_limits<float>::min();

// Lanes of the element type: four floats or two doubles per register.
template <class T>
using LanesOf = std::conditional_t<std::is_same_v<T, float>, lanes::F4, lanes::D2>;

template <int N, bool Array, class S, class Dst, class T = typename S::value_type>
VlkStatusCode formRun(const S& src, const Dst& dst, idx count) {
  const auto s = walk::listed(src, N);
  const auto d = walk::listed(dst, N);
  const T tol = tol2n3<T>(N);
  // Pointer-per-element arrays whose entries step evenly: the groups on the
  // standard-layout view of both operands (the same addresses, each group
  // from one base per operand rather than an entry per element). Not for
  // float order 6, whose four-lane groups address their 36 elements more
  // cheaply from the list (an entry, then one offset per lane) than from
  // four bases and a row stride.
  constexpr bool viaStride = !(std::is_same_v<T, float> && N == 6);
  if constexpr (Array && viaStride && std::is_same_v<decltype(s), const walk::ListP<T>>) {
    MatS<T> ss, ds;
    if (walk::stepped(s, N, ss) && walk::stepped(d, N, ds)) {
      if (ss.obj == idx(sizeof(T)) && ds.obj == idx(sizeof(T)))
        return closed::invertArray<kForm<N, Array>, LanesOf<T>>(closed::Via{s, walk::adjacent(ss)},
                                                                 closed::Via{d, walk::adjacent(ds)}, count, tol,
                                                                 closed::Divide<T>(), closed::DivideLanes<T>());
      if (ss.elemStride() == idx(sizeof(T)) && ds.elemStride() == idx(sizeof(T)))
        return closed::invertArray<kForm<N, Array>, LanesOf<T>>(closed::Via{s, walk::dense(ss)},
                                                                 closed::Via{d, walk::dense(ds)}, count, tol,
                                                                 closed::Divide<T>(), closed::DivideLanes<T>());
      return closed::invertArray<kForm<N, Array>, LanesOf<T>>(closed::Via{s, walk::strided(ss)},
                                                               closed::Via{d, walk::strided(ds)}, count, tol,
                                                               closed::Divide<T>(), closed::DivideLanes<T>());
    }
  }
  return closed::invertArray<kForm<N, Array>, LanesOf<T>>(s, d, count, tol, closed::Divide<T>(),
                                                           closed::DivideLanes<T>());
}

// Strided and pointer-per-element runs: order switch once, then matrix by
// matrix, stopping at the first singular one.
template <bool Array, class S, class Dst>
VlkStatusCode invRunGeneric(const S& src, const Dst& dst, int n, void* buffer, idx count) {
  if (count < 1) return vlkStatusOk;
  switch (n) {
    case 3: return formRun<3, Array>(src, dst, count);
    case 4: return formRun<4, Array>(src, dst, count);
    case 5: return formRun<5, Array>(src, dst, count);
    case 6: return formRun<6, Array>(src, dst, count);
    default:
      for (idx m = 0; m < count; ++m)
        if (VlkStatusCode st = invGen(src, dst, m, n, buffer)) return st;
      return vlkStatusOk;
  }
}

// Contiguous double matrices of order N.
template <int N>
constexpr const auto& contig64() {
  if constexpr (N == 3) return closed::kAdjugate3d;
  else if constexpr (N == 4) return closed::kAdjugate4d;
  else return kForm<N, false>;
}
template <int N>
constexpr double tolContig64() {
  return (N <= 4 ? 4 : 2) * N * N * N * kMin64;
}
template <int N, class S, class Dst>
VlkStatusCode contig64Run(const S& src, const Dst& dst, idx count) {
  if constexpr (N == 4)
    return closed::invertArray4d(src, dst, count, tolContig64<4>());
  else
    return closed::invertArray<contig64<N>(), lanes::D2>(src, dst, count, tolContig64<N>(),
                                                          closed::Divide<double>(), closed::DivideLanes<double>());
}
template <int N>
VlkStatusCode contig64One(const double* pSrc, int srcRowStride, double* pDst, int dstRowStride) {
  if constexpr (N == 4)
    return closed::invertSingle4d(mat1<true>(pSrc, srcRowStride), mat1<true>(pDst, dstRowStride), 0,
                                  tolContig64<4>());
  return closed::invertOne<contig64<N>()>(mat1<true>(pSrc, srcRowStride), mat1<true>(pDst, dstRowStride), 0,
                                          tolContig64<N>(), closed::Divide<double>());
}

}  // namespace

// ---- general kernels ------------------------------------------------------------------
template <class T>
VlkStatusCode ownInvert_m_Contig_Gen(const T* pSrc, int srcRowS, int order, T* pBuffer, T* pDst, int dstRowS) {
  return invGen(mat1<true>(pSrc, srcRowS), mat1<true>(pDst, dstRowS), 0, order, pBuffer);
}
template <class T>
VlkStatusCode ownInvert_m_Strided_Gen(const T* pSrc, int srcRowS, int srcElS, int order, T* pBuffer, T* pDst,
                                      int dstRowS, int dstElS) {
  return invGen(mat1(pSrc, srcRowS, srcElS), mat1(pDst, dstRowS, dstElS), 0, order, pBuffer);
}
template <class T>
VlkStatusCode ownInvert_m_P_Gen(const T** ppSrc, int srcOff, int order, T* pBuffer, T** ppDst, int dstOff) {
  return invGen(mat1P(ptrs(ppSrc), srcOff, order), mat1P(ptrs(ppDst), dstOff, order), 0, order,
                              pBuffer);
}

// ---- contiguous runs -------------------------------------------------------------------
namespace {
// One contiguous float matrix of order 4 to 6 at a time, by its named kernel.
template <class Kernel, class S, class Dst>
VlkStatusCode eachMatrix32(const S& src, const Dst& dst, idx m, idx count, Kernel kernel) {
  for (; m < count; ++m)
    if (VlkStatusCode st = kernel(reinterpret_cast<const float*>(src.addr(m, 0, 0)), int(src.row), nullptr,
                                  reinterpret_cast<float*>(dst.addr(m, 0, 0)), int(dst.row)))
      return st;
  return vlkStatusOk;
}

// Standard-layout float arrays: the array form at order 3 and 4x4 pairs.
enum class Std { Plain, Float };

template <Std K, class S, class Dst>
VlkStatusCode invRunContig(const S& src, const Dst& dst, int n, void* buffer, idx count) {
  using T = typename S::value_type;
  if (count < 1) return vlkStatusOk;
  if constexpr (std::is_same_v<T, double>) {
    switch (n) {
      case 3: return contig64Run<3>(src, dst, count);
      case 4: return contig64Run<4>(src, dst, count);
      case 5: return contig64Run<5>(src, dst, count);
      case 6: return contig64Run<6>(src, dst, count);
      default: break;
    }
  } else {
    idx m = 0;
    switch (n) {
      case 3:
        if constexpr (K == Std::Float) return formRun<3, true>(src, dst, count);
        return closed::invertArray<closed::kAdjugate3f, lanes::F4>(src, dst, count, float(54 * kMin32),
                                                                    lanes4::RefineLin(), lanes4::RefineLin());
      case 4: {
        if constexpr (K == Std::Float) {
          // Aligned dense rows of the standard layout go in pairs (faster than
          // the groups below: the scheme's own lanes, no transposes; the
          // same bits), the odd last one alone.
          const bool pairs = ((reinterpret_cast<std::uintptr_t>(src.base) | reinterpret_cast<std::uintptr_t>(dst.base) |
                               std::uintptr_t(src.obj) | std::uintptr_t(dst.obj)) & 15u) == 0 &&
                             (src.row | dst.row) == 16;
          if (pairs) {
            const idx n2 = count / 2;
            const T* s0 = reinterpret_cast<const T*>(src.addr(0, 0, 0));
            T* d0 = reinterpret_cast<T*>(dst.addr(0, 0, 0));
            if (VlkStatusCode st = ownInvert_ma_32f_Contig_Pairs4x4(s0, int(src.obj), d0, int(dst.obj), n2)) return st;
            return eachMatrix32(src, dst, 2 * n2, count, ownInvert_m_32f_Contig_4x4);
          }
        }
        // Pointer-per-object matrices two at a time, each by the one-matrix
        // kernel's operations (its common case, two matrices' steps side by
        // side), where the first one's destination does not meet the second
        // one's source; other pairs go one matrix at a time.
        if constexpr (walk::perGroup<S>) {
          for (; m + 2 <= count; m += 2) {
            const walk::StridedView in[2] = {walk::viewOf(src, m), walk::viewOf(src, m + 1)};
            const walk::StridedView out[2] = {walk::viewOf(dst, m), walk::viewOf(dst, m + 1)};
            if (walk::apart(in, walk::extentOf(in[0], 4, 4), out, walk::extentOf(out[0], 4, 4)) &&
                ownInvert_32f_Contig_Plain4x4Pair(in[0].p, in[0].row, in[1].p, in[1].row, out[0].p, out[0].row,
                                                  out[1].p, out[1].row))
              continue;
            if (VlkStatusCode st = eachMatrix32(src, dst, m, m + 2, ownInvert_m_32f_Contig_4x4)) return st;
          }
          return eachMatrix32(src, dst, m, count, ownInvert_m_32f_Contig_4x4);
        }
        // Four matrices at a time, one per lane, by the same operations; a
        // group that declines goes one matrix at a time.
        bool grouped = true;
        if constexpr (!walk::perGroup<S>)
          grouped = !walk::spanOf(src, 4, count).meets(walk::spanOf(dst, 4, count)) || walk::inPlaceApart(src, dst, 4);
        const lanes::F4 tol = lanes::Lanes<lanes::F4>::all(float(128 * kMin32));
        if (grouped)
          for (; m + 4 <= count; m += 4)
            if (!closed::invertGroup<closed::kFourLane4>(src, dst, m, tol, lanes4::RefineSq4()))
              if (VlkStatusCode st = eachMatrix32(src, dst, m, m + 4, ownInvert_m_32f_Contig_4x4)) return st;
        return eachMatrix32(src, dst, m, count, ownInvert_m_32f_Contig_4x4);
      }
      case 5: return eachMatrix32(src, dst, m, count, ownInvert_m_32f_Contig_5x5);
      case 6: {
        // Four matrices at a time, one per lane, where the walk allows it.
        bool grouped = true;
        if constexpr (!walk::perGroup<S>)
          grouped = !walk::spanOf(src, 6, count).meets(walk::spanOf(dst, 6, count)) || walk::inPlaceApart(src, dst, 6);
        if (grouped)
          for (; m + 4 <= count; m += 4) {
            walk::StridedView in[4], out[4];
            const char* s4[4];
            char* d4[4];
            for (int l = 0; l < 4; ++l) {
              in[l] = walk::viewOf(src, m + l), out[l] = walk::viewOf(dst, m + l);
              s4[l] = in[l].p, d4[l] = out[l].p;
            }
            const bool apart = !walk::perGroup<S> || walk::apart(in, walk::extentOf(in[0], 6, 4), out,
                                                                  walk::extentOf(out[0], 6, 4));
            if (!apart || !ownInvert_ma_32f_Contig_Lanes6x6(s4, in[0].row, d4, out[0].row))
              if (VlkStatusCode st = eachMatrix32(src, dst, m, m + 4, ownInvert_m_32f_Contig_6x6)) return st;
          }
        return eachMatrix32(src, dst, m, count, ownInvert_m_32f_Contig_6x6);
      }
      default: break;
    }
  }
  for (idx m = 0; m < count; ++m)
    if (VlkStatusCode st = invGen(src, dst, m, n, buffer)) return st;
  return vlkStatusOk;
}
}  // namespace

// ---- serial kernels --------------------------------------------------------------------
template <class T>
VlkStatusCode ownInvert_m_Contig(const T* pSrc, int srcRowS, int order, T* pBuffer, T* pDst, int dstRowS) {
  if constexpr (std::is_same_v<T, double>) {
    // The fixed-order kernels (what an array run gives a matrix that goes
    // alone), so that only the array runs instantiate the group kernels.
    switch (order) {
      case 3: return ownInvert_m_64f_Contig_3x3(pSrc, srcRowS, pBuffer, pDst, dstRowS);
      case 4: return ownInvert_m_64f_Contig_4x4(pSrc, srcRowS, pBuffer, pDst, dstRowS);
      case 5: return ownInvert_m_64f_Contig_5x5(pSrc, srcRowS, pBuffer, pDst, dstRowS);
      case 6: return ownInvert_m_64f_Contig_6x6(pSrc, srcRowS, pBuffer, pDst, dstRowS);
      default: return invGen(mat1<true>(pSrc, srcRowS), mat1<true>(pDst, dstRowS), 0, order, pBuffer);
    }
  } else {
    return invRunContig<Std::Plain>(mat1<true>(pSrc, srcRowS), mat1<true>(pDst, dstRowS), order, pBuffer, 1);
  }
}
template <class T>
VlkStatusCode ownInvert_m_Strided(const T* pSrc, int srcRowS, int srcElS, int order, T* pBuffer, T* pDst,
                                  int dstRowS, int dstElS) {
  return invRunGeneric<false>(mat1(pSrc, srcRowS, srcElS), mat1(pDst, dstRowS, dstElS), order,
                                                   pBuffer, 1);
}
template <class T>
VlkStatusCode ownInvert_m_P(const T** ppSrc, int srcOff, int order, T* pBuffer, T** ppDst, int dstOff) {
  return invRunGeneric<false>(mat1P(ptrs(ppSrc), srcOff, order),
                                                   mat1P(ptrs(ppDst), dstOff, order), order, pBuffer, 1);
}
template <class T>
VlkStatusCode ownInvert_ma_Contig(const T* pSrc, int srcObjS, int srcRowS, int order, T* pBuffer, T* pDst,
                                  int dstObjS, int dstRowS, int count) {
  constexpr Std K = std::is_same_v<T, float> ? Std::Float : Std::Plain;
  return generalFirst(matS<true>(pSrc, srcObjS, srcRowS), matS<true>(pDst, dstObjS, dstRowS), order, pBuffer, count,
                      [&](const auto& s, const auto& d, idx c) { return invRunContig<K>(s, d, order, pBuffer, c); });
}
template <class T>
VlkStatusCode ownInvert_ma_L_Contig(const T** ppSrc, int srcOff, int srcRowS, int order, T* pBuffer, T** ppDst,
                                    int dstOff, int dstRowS, int count) {
  return generalFirst(matL<true>(ptrs(ppSrc), srcOff, srcRowS), matL<true>(ptrs(ppDst), dstOff, dstRowS), order,
                      pBuffer, count, [&](const auto& s, const auto& d, idx c) {
                        return invRunContig<Std::Plain>(s, d, order, pBuffer, c);
                      });
}
template <class T>
VlkStatusCode ownInvert_ma_Strided(const T* pSrc, int srcObjS, int srcRowS, int srcElS, int order, T* pBuffer,
                                   T* pDst, int dstObjS, int dstRowS, int dstElS, int count) {
  return generalFirst(matS(pSrc, srcObjS, srcRowS, srcElS), matS(pDst, dstObjS, dstRowS, dstElS), order, pBuffer,
                      count, [&](const auto& s, const auto& d, idx c) {
                        return invRunGeneric<true>(s, d, order, pBuffer, c);
                      });
}
template <class T>
VlkStatusCode ownInvert_ma_L_Strided(const T** ppSrc, int srcOff, int srcRowS, int srcElS, int order, T* pBuffer,
                                     T** ppDst, int dstOff, int dstRowS, int dstElS, int count) {
  return generalFirst(matL(ptrs(ppSrc), srcOff, srcRowS, srcElS), matL(ptrs(ppDst), dstOff, dstRowS, dstElS), order,
                      pBuffer, count, [&](const auto& s, const auto& d, idx c) {
                        return invRunGeneric<true>(s, d, order, pBuffer, c);
                      });
}
template <class T>
VlkStatusCode ownInvert_ma_P(const T** ppSrc, int srcOff, int srcObjS, int order, T* pBuffer, T** ppDst,
                             int dstOff, int dstObjS, int count) {
  return generalFirst(matP(ptrs(ppSrc), srcOff, srcObjS, order), matP(ptrs(ppDst), dstOff, dstObjS, order), order,
                      pBuffer, count, [&](const auto& s, const auto& d, idx c) {
                        return invRunGeneric<true>(s, d, order, pBuffer, c);
                      });
}

// ---- parallel wrappers: chunks with a work buffer slice each, statuses merged -------
namespace {
template <class Run, class T>
VlkStatusCode invChunks(int order, T* pBuffer, int count, Run&& run) {
  return runChunks(count, Frame{true, workBytes<T>(order), pBuffer}, run);
}
// Pointer-per-object arrays, with hints (a serial run stops at its first
// singular matrix).
template <class S, class D, class Run, class T>
VlkStatusCode invChunksAhead(const S& s, const D& d, int order, T* pBuffer, int count, Run&& run) {
  return runChunksAhead(count, Frame{true, workBytes<T>(order), pBuffer},
                        Ahead(kHeavyHintBytes, count, aheadOf(s, order, order), aheadOf(d, order, order)), run);
}
}  // namespace

template <class T>
VlkStatusCode ownOMP_vlkmInvert_ma(const T* pSrc, int srcObjS, int srcRowS, int srcElS, T* pBuffer, T* pDst,
                                   int dstObjS, int dstRowS, int dstElS, int order, int count) {
  if (contiguous<T>(srcElS, dstElS)) {
    constexpr Std K = std::is_same_v<T, float> ? Std::Float : Std::Plain;
    const auto s = matS<true>(pSrc, srcObjS, srcRowS);
    const auto d = matS<true>(pDst, dstObjS, dstRowS);
    return invChunks(order, pBuffer, count,
                     [&](idx st, idx len, void* b) {
                       return generalFirst(s.at(st), d.at(st), order, b, len,
                                           [&](const auto& s1, const auto& d1, idx c) {
                                             return invRunContig<K>(s1, d1, order, b, c);
                                           });
                     });
  }
  const auto s = matS(pSrc, srcObjS, srcRowS, srcElS);
  const auto d = matS(pDst, dstObjS, dstRowS, dstElS);
  return invChunks(order, pBuffer, count, [&](idx st, idx len, void* b) {
    return generalFirst(s.at(st), d.at(st), order, b, len, [&](const auto& s1, const auto& d1, idx c) {
      return invRunGeneric<true>(s1, d1, order, b, c);
    });
  });
}
template <class T>
VlkStatusCode ownOMP_vlkmInvert_ma_L(const T** ppSrc, int srcOff, int srcRowS, int srcElS, T* pBuffer, T** ppDst,
                                     int dstOff, int dstRowS, int dstElS, int order, int count) {
  if (contiguous<T>(srcElS, dstElS)) {
    const auto s = matL<true>(ptrs(ppSrc), srcOff, srcRowS);
    const auto d = matL<true>(ptrs(ppDst), dstOff, dstRowS);
    return invChunksAhead(s, d, order, pBuffer, count, [&](idx st, idx len, void* b) {
      return generalFirst(s.at(st), d.at(st), order, b, len, [&](const auto& s1, const auto& d1, idx c) {
        return invRunContig<Std::Plain>(s1, d1, order, b, c);
      });
    });
  }
  const auto s = matL(ptrs(ppSrc), srcOff, srcRowS, srcElS);
  const auto d = matL(ptrs(ppDst), dstOff, dstRowS, dstElS);
  return invChunksAhead(s, d, order, pBuffer, count, [&](idx st, idx len, void* b) {
    return generalFirst(s.at(st), d.at(st), order, b, len, [&](const auto& s1, const auto& d1, idx c) {
      return invRunGeneric<true>(s1, d1, order, b, c);
    });
  });
}
template <class T>
VlkStatusCode ownOMP_vlkmInvert_ma_P(const T** ppSrc, int srcOff, int srcObjS, T* pBuffer, T** ppDst, int dstOff,
                                     int dstObjS, int order, int count) {
  const auto s = matP(ptrs(ppSrc), srcOff, srcObjS, order);
  const auto d = matP(ptrs(ppDst), dstOff, dstObjS, order);
  return invChunks(order, pBuffer, count, [&](idx st, idx len, void* b) {
    return generalFirst(s.at(st), d.at(st), order, b, len, [&](const auto& s1, const auto& d1, idx c) {
      return invRunGeneric<true>(s1, d1, order, b, c);
    });
  });
}

// ---- entry points ---------------------------------------------------------------------
namespace {
// Order 1: 1/a when |a| > 2 * smallest normal, else singular (NaN included).
template <class S, class Dst>
VlkStatusCode invOrder1(const S& src, const Dst& dst, idx count) {
  using T = typename S::value_type;
  const T tol = tol2n3<T>(1);
  for (idx m = 0; m < count; ++m) {
    const T a = src.ld(m, 0, 0);
    if (!(std::fabs(a) > tol)) return vlkStatusSingular;
    dst.st(m, 0, 0, T(1) / a);
  }
  return vlkStatusOk;
}

template <class T>
bool invParallel(int order, int count, bool contigFloatStd) {
  return goesParallel(work(2) * order * count, contigFloatStd ? 3600 : 2500);
}

// One matrix of order 7 to kHeld on local rows, ahead of the entries of the
// one-matrix exports (invert_local.cpp): true, with the status, where that
// road took the call (arguments that fail a check go on to the entry, which
// reports them).
template <class T>
[[gnu::noinline]] bool invMLocal(const T* pSrc, int srcRowS, int srcElS, T* pBuffer, T* pDst, int dstRowS,
                                 int dstElS, int order, VlkStatusCode& st) {
  if (!localOrder(order) ||
      Check<T>().null(pSrc, pDst, pBuffer).size(order).stride(srcRowS, srcElS, dstRowS, dstElS) != vlkStatusOk)
    return false;
  return localInverse(mat1(pSrc, srcRowS, srcElS), mat1(pDst, dstRowS, dstElS), 0, order, pBuffer, st);
}
template <class T>
[[gnu::noinline]] bool invMPLocal(const T** ppSrc, int srcOff, T* pBuffer, T** ppDst, int dstOff, int order,
                                  VlkStatusCode& st) {
  if (!localOrder(order) || Check<T>().null(ppSrc, ppDst, pBuffer).size(order).offset(srcOff, dstOff) != vlkStatusOk)
    return false;
  return localInverse(mat1P(ptrs(ppSrc), srcOff, order), mat1P(ptrs(ppDst), dstOff, order), 0, order, pBuffer, st);
}

template <class T>
VlkStatusCode invM(const T* pSrc, int srcRowS, int srcElS, T* pBuffer, T* pDst, int dstRowS, int dstElS, int order) {
  if (VlkStatusCode st = Check<T>().null(pSrc, pDst, pBuffer).size(order).stride(srcRowS, srcElS, dstRowS, dstElS))
    return st;
  if (order == 1) return invOrder1(mat1(pSrc, srcRowS, srcElS), mat1(pDst, dstRowS, dstElS), 1);
  if (contiguous<T>(srcElS, dstElS)) return ownInvert_m_Contig(pSrc, srcRowS, order, pBuffer, pDst, dstRowS);
  return ownInvert_m_Strided(pSrc, srcRowS, srcElS, order, pBuffer, pDst, dstRowS, dstElS);
}
template <class T>
VlkStatusCode invMP(const T** ppSrc, int srcOff, T* pBuffer, T** ppDst, int dstOff, int order) {
  if (VlkStatusCode st = Check<T>().null(ppSrc, ppDst, pBuffer).size(order).offset(srcOff, dstOff)) return st;
  if (order == 1) return invOrder1(mat1P(ptrs(ppSrc), srcOff, 1), mat1P(ptrs(ppDst), dstOff, 1), 1);
  return ownInvert_m_P(ppSrc, srcOff, order, pBuffer, ppDst, dstOff);
}
template <class T>
VlkStatusCode invMa(const T* pSrc, int srcObjS, int srcRowS, int srcElS, T* pBuffer, T* pDst, int dstObjS,
                    int dstRowS, int dstElS, int order, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(pSrc, pDst, pBuffer)
                             .count(count)
                             .size(order)
                             .stride(srcObjS, srcRowS, srcElS, dstObjS, dstRowS, dstElS))
    return st;
  if (order == 1)
    return invOrder1(matS(pSrc, srcObjS, srcRowS, srcElS), matS(pDst, dstObjS, dstRowS, dstElS), count);
  const bool contig = contiguous<T>(srcElS, dstElS);
  if (invParallel<T>(order, count, contig && std::is_same_v<T, float>))
    return ownOMP_vlkmInvert_ma(pSrc, srcObjS, srcRowS, srcElS, pBuffer, pDst, dstObjS, dstRowS, dstElS, order,
                                count);
  if (contig) return ownInvert_ma_Contig(pSrc, srcObjS, srcRowS, order, pBuffer, pDst, dstObjS, dstRowS, count);
  return ownInvert_ma_Strided(pSrc, srcObjS, srcRowS, srcElS, order, pBuffer, pDst, dstObjS, dstRowS, dstElS,
                              count);
}
template <class T>
VlkStatusCode invMaL(const T** ppSrc, int srcOff, int srcRowS, int srcElS, T* pBuffer, T** ppDst, int dstOff,
                     int dstRowS, int dstElS, int order, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc, ppDst, pBuffer)
                             .count(count)
                             .size(order)
                             .stride(srcRowS, srcElS, dstRowS, dstElS)
                             .offset(srcOff, dstOff))
    return st;
  if (order == 1)
    return invOrder1(matL(ptrs(ppSrc), srcOff, srcRowS, srcElS), matL(ptrs(ppDst), dstOff, dstRowS, dstElS), count);
  if (invParallel<T>(order, count, false))
    return ownOMP_vlkmInvert_ma_L(ppSrc, srcOff, srcRowS, srcElS, pBuffer, ppDst, dstOff, dstRowS, dstElS, order,
                                  count);
  if (contiguous<T>(srcElS, dstElS))
    return ownInvert_ma_L_Contig(ppSrc, srcOff, srcRowS, order, pBuffer, ppDst, dstOff, dstRowS, count);
  return ownInvert_ma_L_Strided(ppSrc, srcOff, srcRowS, srcElS, order, pBuffer, ppDst, dstOff, dstRowS, dstElS,
                                count);
}
template <class T>
VlkStatusCode invMaP(const T** ppSrc, int srcOff, int srcObjS, T* pBuffer, T** ppDst, int dstOff, int dstObjS,
                     int order, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc, ppDst, pBuffer)
                             .count(count)
                             .size(order)
                             .stride(srcObjS, dstObjS)
                             .offset(srcOff, dstOff))
    return st;
  if (order == 1)
    return invOrder1(matP(ptrs(ppSrc), srcOff, srcObjS, 1), matP(ptrs(ppDst), dstOff, dstObjS, 1), count);
  if (invParallel<T>(order, count, false))
    return ownOMP_vlkmInvert_ma_P(ppSrc, srcOff, srcObjS, pBuffer, ppDst, dstOff, dstObjS, order, count);
  return ownInvert_ma_P(ppSrc, srcOff, srcObjS, order, pBuffer, ppDst, dstOff, dstObjS, count);
}
}  // namespace
}  // namespace vlkm
