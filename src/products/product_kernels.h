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
// Square products of orders 3 to 6 run the fixed-order code of
// product_square.h whatever the kind: each row takes the sum the kind gives it
// (FromFirst where the order is unrolled, else the sum of the general path for
// that row), in packed arithmetic with the same operations per element, so
// the same bits. Every other shape takes the general path: its sums, formed
// along the columns of each row of C for objects whose result lies apart from
// their sources and is at least a register wide (generalColumns; square
// orders 7 to 16 of standard and pointer-per-object operands with the order
// as a constant, product_fixed.h), otherwise by the loops written per element
// below. Every path keeps
// its sums in registers and stores each result element once: on the square
// orders after every source element that result may overwrite has been read,
// on the general paths after the element's own sources.
#pragma once

#include <smmintrin.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "frame/access.h"
#include "frame/planes.h"
#include "frame/simd.h"
#include "products/product_order2.h"
#include "products/product_square.h"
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
// The dimensions of an N x N by N x N product as constants: the general paths
// taken on them run the same operations in the same order, their loops
// unrolled.
template <int N>
struct SquareDims {
  static constexpr idx H = N, K = N, W = N;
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

// ---- square orders 3 to 6 ----------------------------------------------------------------
// The sum of row i of an n x n product: from the first product where the kind
// unrolls n; otherwise the sum its general path gives that row.
constexpr int evenOddRows(General g) {
  return g == General::Blocked ? 2 : g == General::BlockedLastEvenOdd ? 1 : 0;
}
template <Orders O, General G>
struct RowSums {
  static constexpr Sum of(int n, int i) {
    if ((O >> n) & 1u) return Sum::FromFirst;
    const int r4 = n / 4 * 4;
    return i >= r4 && n - r4 <= evenOddRows(G) ? Sum::EvenOdd : Sum::FromZero;
  }
};

template <int N, Orders O, General G, class A, class B, class C>
void squareOrder(const A& a, const B& b, const C& c, idx count) {
  squareAny<N, RowSums<O, G>>(a, b, c, count);
}

// ---- general paths --------------------------------------------------------------------
template <class A, class B, class C, class D>
void runningObject(const A& a, const B& b, const C& c, idx m, const D& d) {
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
template <int EvenOddRows, class A, class B, class C, class D>
void blockedObject(const A& a, const B& b, const C& c, idx m, const D& d) {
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

template <General G, class A, class B, class C, class D>
void generalRun(const A& a, const B& b, const C& c, const D& d, idx count) {
  for (idx m = 0; m < count; ++m) {
    if constexpr (G == General::Blocked) blockedObject<2>(a, b, c, m, d);
    else if constexpr (G == General::BlockedZero) blockedObject<0>(a, b, c, m, d);
    else if constexpr (G == General::BlockedLastEvenOdd) blockedObject<1>(a, b, c, m, d);
    else runningObject(a, b, c, m, d);
  }
}

// ---- the general path across columns ------------------------------------------------
// Row i of C as lanes along its columns: segments of L columns starting at
// 0, L, 2L, ..., the last at W - L (it may overlap the one before it; both
// give the overlapping elements the same bits), each lane the sum its row
// takes on the general path (the rows evenOddFrom gives on EvenOdd, the
// others FromZero), a few rows at a time so that each load of B serves them
// all (eight sums in registers at most).
// For objects whose result lies apart from both sources and is at least L
// columns wide. Where a result element comes out NaN the object is done
// again by the general path itself, whose compiled code decides which of two
// NaN operands passes on; without a NaN result no NaN was met, and every
// element has the bits of its scalar sum.

// The first row whose elements sum EvenOdd (H: none).
template <General G>
idx evenOddFrom(idx H) {
  const idx r4 = H / 4 * 4;
  return G != General::Running && H - r4 <= evenOddRows(G) ? r4 : H;
}

// The bytes of object 0 of an h x w view, as objectBytes gives them: for
// rows of contiguous elements the first elements of the first and the last
// row bound them (objectBytes takes the four corners of any view).
template <class X>
[[gnu::always_inline]] inline std::pair<std::uintptr_t, std::uintptr_t> viewBytes(const X& x, idx h, idx w) {
  if constexpr (IsTrans<X>::value) {
    return viewBytes(x.a, w, h);
  } else if constexpr (isSingle<X>) {
    return viewBytes(x.a, h, w);
  } else if constexpr (std::is_same_v<X, MatS<typename X::value_type, true>>) {
    const auto p = reinterpret_cast<std::uintptr_t>(x.addr(0, 0, 0)), q = reinterpret_cast<std::uintptr_t>(x.addr(0, h - 1, 0));
    return {p < q ? p : q, (p < q ? q : p) + std::uintptr_t(w) * sizeof(typename X::value_type)};
  } else {
    return objectBytes(x, 0, h, w);
  }
}

template <class X, class Y>
[[gnu::always_inline]] inline bool spansApart(const X& x, idx xh, idx xw, const Y& y, idx yh, idx yw) {
  return rangesApart(viewBytes(x, xh, xw), viewBytes(y, yh, yw));
}

// Rows i ... i+R-1 of C at the NS segments starting at js; whether a result is NaN.
// (The views are taken by value: stores through a result cannot then be
// taken to change them.)
template <int R, int NS, bool EO, class A, class B, class C>
[[gnu::always_inline]] inline bool laneRows(const A a, const B b, const C c, idx i, const idx* js, idx K) {
  using T = typename C::value_type;
  using S = Simd<T>;
  using V = typename S::V;
  constexpr int L = S::lanes;
  // Dense rows of B: their addresses formed on each pass from B's first
  // element and its row step, which the register barrier hides from the
  // compiler (hoisted out of the pass over the rows of C, the K * NS
  // segment addresses spill to the stack).
  const char* b0 = b.addr(0, 0, 0);
  idx brow = 0;
  if constexpr (denseRows<B>) {
    brow = b.addr(0, 1, 0) - b0;
    asm("" : "+r"(b0), "+r"(brow));
  }
  const auto seg = [&](idx k, int q) -> V {
    if constexpr (denseRows<B>) return S::load(b0 + k * brow + js[q] * idx(sizeof(T)), L);
    else return S::gather(L, [&](int l) { return b.ld(0, k, js[q] + l); });
  };
  V s[R][NS];
  VLKM_UNROLL for (int r = 0; r < R; ++r) VLKM_UNROLL for (int q = 0; q < NS; ++q) s[r][q] = S::zero();
  const auto step = [&](V (&acc)[R][NS], idx k) {
    V ak[R];
    VLKM_UNROLL for (int r = 0; r < R; ++r) ak[r] = S::bcast(a.ld(0, i + r, k));
    VLKM_UNROLL for (int q = 0; q < NS; ++q) {
      const V bk = seg(k, q);
      VLKM_UNROLL for (int r = 0; r < R; ++r) acc[r][q] = S::add(acc[r][q], S::mul(ak[r], bk));
    }
  };
  if constexpr (!EO) {
    for (idx k = 0; k < K; ++k) step(s, k);
  } else {
    V o[R][NS];
    VLKM_UNROLL for (int r = 0; r < R; ++r) VLKM_UNROLL for (int q = 0; q < NS; ++q) o[r][q] = S::zero();
    const idx pairs = K / 2;
    for (idx t = 0; t < pairs; ++t) {
      step(s, 2 * t);
      step(o, 2 * t + 1);
    }
    if (pairs > 0)
      VLKM_UNROLL for (int r = 0; r < R; ++r) VLKM_UNROLL for (int q = 0; q < NS; ++q) s[r][q] = S::add(s[r][q], o[r][q]);
    if (K % 2 != 0) step(s, K - 1);
  }
  // NaN lanes, two sums to a test.
  V nan = S::zero();
  VLKM_UNROLL for (int f = 0; f < R * NS; f += 2) {
    const V x = s[f / NS][f % NS], y = s[(f + 1 < R * NS ? f + 1 : f) / NS][(f + 1 < R * NS ? f + 1 : f) % NS];
    nan = S::either(nan, S::nanOf(x, y));
  }
  VLKM_UNROLL for (int r = 0; r < R; ++r) VLKM_UNROLL for (int q = 0; q < NS; ++q) {
    if constexpr (denseRows<C>) {
      S::store(c.addr(0, i + r, js[q]), L, s[r][q]);
    } else {
      T e[L];
      S::store(reinterpret_cast<char*>(e), L, s[r][q]);
      VLKM_UNROLL for (int l = 0; l < L; ++l) c.st(0, i + r, js[q] + l, e[l]);
    }
  }
  return S::anySet(nan);
}

// Whether the road across columns takes one row at a time: where the
// dimensions are constants, a row's segments are one group and its sums are
// short, the unrolled sums of successive rows overlap, and blocks of rows
// would only hold more registers.
template <class D, class T>
constexpr bool rowAtATime() {
  if constexpr (std::is_same_v<D, Dims>) {
    return false;
  } else {
    constexpr idx L = Simd<T>::lanes;
    return (D::W + L - 1) / L <= 4 && D::K <= 11;
  }
}

// Every row of the NS segments at js.
template <General G, int NS, class A, class B, class C, class D>
bool laneSegments(const A a, const B b, const C c, const D d, const idx* js) {
  const idx eo = evenOddFrom<G>(d.H);
  bool nan = false;
  idx i = 0;
  if constexpr (rowAtATime<D, typename C::value_type>())
    for (; i < eo; ++i) nan |= laneRows<1, NS, false>(a, b, c, i, js, d.K);
  if constexpr (NS <= 2)
    for (; i + 3 < eo; i += 4) nan |= laneRows<4, NS, false>(a, b, c, i, js, d.K);
  for (; i + 1 < eo; i += 2) nan |= laneRows<2, NS, false>(a, b, c, i, js, d.K);
  if (i < eo) nan |= laneRows<1, NS, false>(a, b, c, i, js, d.K);
  for (i = eo; i < d.H; ++i) nan |= laneRows<1, NS, true>(a, b, c, i, js, d.K);
  return nan;
}

// One object across columns, up to four segments at a time; whether a result is NaN.
template <General G, class A, class B, class C, class D>
bool laneObject(const A& a, const B& b, const C& c, const D& d) {
  constexpr idx L = Simd<typename C::value_type>::lanes;
  const idx segs = (d.W + L - 1) / L;
  bool nan = false;
  for (idx g = 0; g < segs; g += 4) {
    idx js[4];
    const idx n = segs - g < 4 ? segs - g : 4;
    for (idx q = 0; q < n; ++q) js[q] = (g + q) * L < d.W - L ? (g + q) * L : d.W - L;
    switch (n) {
      case 1: nan |= laneSegments<G, 1>(a, b, c, d, js); break;
      case 2: nan |= laneSegments<G, 2>(a, b, c, d, js); break;
      case 3: nan |= laneSegments<G, 3>(a, b, c, d, js); break;
      default: nan |= laneSegments<G, 4>(a, b, c, d, js); break;
    }
  }
  return nan;
}

// The layout accessor of a run's operand, seen through Single<> and Trans<>.
template <class X>
struct LeafOf {
  using type = X;
};
template <class X>
struct LeafOf<Single<X>> : LeafOf<X> {};
template <class X>
struct LeafOf<Trans<X>> : LeafOf<X> {};
template <class X>
using Leaf = typename LeafOf<X>::type;

// Operands of a run whose objects are Blocked (standard and pointer-per-object
// layouts), in the pointer-per-element layout, in the standard layout.
template <class X>
using RunBlocked = Blocked<Leaf<X>>;
template <class X>
struct IsMatP : std::false_type {};
template <class T>
struct IsMatP<MatP<T>> : std::true_type {};
template <class X>
using RunListed = IsMatP<Leaf<X>>;
template <class X>
constexpr bool stdRun = isStdMat<Leaf<X>>;

// The bytes of object m of a pointer-per-element operand: those of object 0
// (the lowest and one past the highest, over every element pointer) moved
// by m object strides (none for a single operand).
struct ListedSpan {
  std::uintptr_t lo, hi;
  idx step;
  std::pair<std::uintptr_t, std::uintptr_t> at(idx m) const {
    const std::uintptr_t s = std::uintptr_t(m * step);
    return {lo + s, hi + s};
  }
};
template <class T>
idx objStep(const MatP<T>& x) {
  return x.obj;
}
template <class T, bool C>
idx objStep(const MatS<T, C>& x) {
  return x.obj;
}
template <class X>
idx objStep(const Single<X>&) {
  return 0;
}
template <class X>
idx objStep(const Trans<X>& x) {
  return objStep(x.a);
}
template <class X>
ListedSpan listedSpan(const X& x, idx h, idx w) {
  ListedSpan s{~std::uintptr_t(0), 0, objStep(x)};
  for (idx r = 0; r < h; ++r)
    for (idx q = 0; q < w; ++q) {
      const auto p = reinterpret_cast<std::uintptr_t>(x.addr(0, r, q));
      s.lo = p < s.lo ? p : s.lo;
      s.hi = p > s.hi ? p : s.hi;
    }
  s.hi += sizeof(typename X::value_type);
  return s;
}

// Operands of a run read transposed.
template <class X>
struct RunTrans : std::false_type {};
template <class X>
struct RunTrans<Single<X>> : RunTrans<X> {};
template <class X>
struct RunTrans<Trans<X>> : std::true_type {};

// Operands the road across columns does not read in place are first copied
// to dense rows on the stack, where each has at most kStaged elements: a B
// read transposed (its elements would otherwise be gathered one by one for
// every few rows of C), and in the pointer-per-element layout A and B, with
// the result formed there and then stored through its element pointers. A
// source is copied for each object, or once for a single one until an object
// takes the general path (whose result may lie over it).
constexpr idx kStaged = 1024;

template <class T, bool On>
struct StagedRows {
  alignas(16) T e[On ? kStaged : 1];
  MatS<T, true> view(idx w) { return MatS<T, true>{reinterpret_cast<char*>(e), 0, w * idx(sizeof(T)), {}}; }
};
template <class X, class Y>
void copyObject(const X& from, idx m, const Y& to, idx h, idx w) {
  for (idx r = 0; r < h; ++r)
    for (idx q = 0; q < w; ++q) to.st(0, r, q, from.ld(m, r, q));
}

// Pointer-per-element runs on dense element planes (arrays: object stride
// one element; single operands: their one object) whose result planes lie
// apart from one another and from every source plane: each result element
// over all objects, a register of objects a lane each, every lane the
// element's own sum (FromZero, EvenOdd on the rows evenOddFrom gives) in the
// order of its terms, four registers side by side. True where no result came
// out NaN; false where the run does not go this way or a result is NaN (the
// caller then runs it again from the sources, which no store has reached).
// The bytes of a standard-layout run's h x w objects (of object 0 alone for a
// single operand): the last object's are the first's moved by count - 1
// object strides, in integers, so no pointer is formed past the objects the
// run reaches.
template <class X>
std::pair<std::uintptr_t, std::uintptr_t> runSpan(const X& x, idx count, idx h, idx w) {
  auto r = objectBytes(x, 0, h, w);
  if constexpr (!isSingle<X>) {
    const std::uintptr_t s = std::uintptr_t(count - 1) * std::uintptr_t(objStep(x));
    const std::uintptr_t lo = r.first + s, hi = r.second + s;
    r = {lo < r.first ? lo : r.first, hi > r.second ? hi : r.second};
  }
  return r;
}

template <General G, class A, class B, class C>
[[gnu::noinline]] bool planeColumns(const A& a, const B& b, const C& c, const Dims& d, idx count) {
  using T = typename C::value_type;
  using S = Simd<T>;
  using V = typename S::V;
  constexpr idx es = idx(sizeof(T));
  constexpr int L = S::lanes;
  if (d.H * d.K > kStaged || d.K * d.W > kStaged || d.H * d.W > kStaged || count < L) return false;
  const idx sa = objStep(a), sb = objStep(b);
  if ((sa != 0 && sa != es) || (sb != 0 && sb != es) || objStep(c) != es) return false;
  {
    const std::uintptr_t run = std::uintptr_t(count * es);
    const auto pc = planesOf<kStaged>(c, d.H, d.W, run);
    if (!pc.disjoint() || !apart(planesOf<kStaged>(a, d.H, d.K, sa ? run : es), pc) ||
        !apart(planesOf<kStaged>(b, d.K, d.W, sb ? run : es), pc))
      return false;
  }
  const idx K = d.K, eo = evenOddFrom<G>(d.H);
  const char* pa[kStaged];
  const char* pb[kStaged];
  // Term k of w objects from object m: an array's plane, a single's element in every lane.
  const auto term = [&](idx k, idx m, int w) {
    const V x = sa ? S::load(pa[k] + m * es, w) : S::bcast(load<T>(pa[k]));
    const V y = sb ? S::load(pb[k] + m * es, w) : S::bcast(load<T>(pb[k]));
    return S::mul(x, y);
  };
  V nan = S::zero();
  for (idx i = 0; i < d.H; ++i) {
    for (idx k = 0; k < K; ++k) pa[k] = a.addr(0, i, k);
    const bool split = i >= eo;
    for (idx j = 0; j < d.W; ++j) {
      for (idx k = 0; k < K; ++k) pb[k] = b.addr(0, k, j);
      char* const out = c.addr(0, i, j);
      // R registers of w objects each from object m.
      const auto run = [&](auto r, idx m, int w) {
        constexpr int R = decltype(r)::value;
        V e[R], o[R];
        VLKM_UNROLL for (int q = 0; q < R; ++q) e[q] = o[q] = S::zero();
        if (!split) {
          for (idx k = 0; k < K; ++k) VLKM_UNROLL for (int q = 0; q < R; ++q) e[q] = S::add(e[q], term(k, m + q * L, w));
        } else {
          const idx pairs = K / 2;
          for (idx t = 0; t < pairs; ++t) VLKM_UNROLL for (int q = 0; q < R; ++q) {
              e[q] = S::add(e[q], term(2 * t, m + q * L, w));
              o[q] = S::add(o[q], term(2 * t + 1, m + q * L, w));
            }
          VLKM_UNROLL for (int q = 0; q < R; ++q) {
            if (pairs > 0) e[q] = S::add(e[q], o[q]);
            if (K % 2 != 0) e[q] = S::add(e[q], term(K - 1, m + q * L, w));
          }
        }
        VLKM_UNROLL for (int q = 0; q < R; ++q) {
          nan = S::either(nan, S::nanOf(e[q], e[q]));
          S::store(out + (m + q * L) * es, w, e[q]);
        }
      };
      idx m = 0;
      for (; m + 4 * L <= count; m += 4 * L) run(std::integral_constant<int, 4>{}, m, L);
      for (; m + L <= count; m += L) run(std::integral_constant<int, 1>{}, m, L);
      if (m < count) run(std::integral_constant<int, 1>{}, m, int(count - m));
    }
  }
  return !S::anySet(nan);
}

// D: Dims, or SquareDims for the square orders that run with their order as
// a constant (the same sums, in the same order; the loops unrolled).
template <General G, class A, class B, class C, class D>
void generalColumns(const A& a, const B& b, const C& c, const D& d, idx count) {
  using T = typename C::value_type;
  constexpr bool blocked = RunBlocked<A>::value && RunBlocked<B>::value && RunBlocked<C>::value;
  constexpr bool listed = RunListed<A>::value && RunListed<B>::value && RunListed<C>::value;
  if constexpr (listed)
    if (planeColumns<G>(a, b, c, Dims{d.H, d.K, d.W}, count)) return;
  if constexpr (blocked || listed) {
    const bool fits = d.K * d.W <= kStaged && (blocked || (d.H * d.K <= kStaged && d.H * d.W <= kStaged));
    if (d.W >= Simd<T>::lanes && (blocked || fits)) {
      constexpr bool transB = blocked && RunTrans<B>::value;
      constexpr bool stagesA = listed, stagesB = listed || transB;
      const bool stagingB = transB && fits;
      StagedRows<T, stagesA> sa;
      StagedRows<T, stagesB> sb;
      StagedRows<T, listed> sc;
      bool freshA = false, freshB = false;  // the copies hold the single sources
      ListedSpan spans[listed ? 3 : 1];
      if constexpr (listed) {
        spans[0] = listedSpan(a, d.H, d.K);
        spans[1] = listedSpan(b, d.K, d.W);
        spans[2] = listedSpan(c, d.H, d.W);
      }
      // Standard-layout results whose whole run lies apart from the sources'
      // runs need no test of their own.
      bool runApart = false;
      if constexpr (stdRun<A> && stdRun<B> && stdRun<C>) {
        const auto rc = runSpan(c, count, d.H, d.W);
        runApart = rangesApart(rc, runSpan(a, count, d.H, d.K)) && rangesApart(rc, runSpan(b, count, d.K, d.W));
      }
      for (idx m = 0; m < count; ++m) {
        bool apart, nan = true;
        if constexpr (listed) {
          apart = rangesApart(spans[2].at(m), spans[0].at(m)) && rangesApart(spans[2].at(m), spans[1].at(m));
        } else if (runApart) {
          apart = true;
        } else {
          const auto cm = objectAt(c, m);
          apart = spansApart(cm, d.H, d.W, objectAt(a, m), d.H, d.K) &&
                  spansApart(cm, d.H, d.W, objectAt(b, m), d.K, d.W);
        }
        if (apart) {
          const auto av = [&] {
            if constexpr (stagesA) {
              if (!isSingle<A> || !freshA) copyObject(a, m, sa.view(d.K), d.H, d.K);
              freshA = true;
              return sa.view(d.K);
            } else {
              return objectAt(a, m);
            }
          };
          const auto bStaged = [&] {
            if (!isSingle<B> || !freshB) copyObject(b, m, sb.view(d.W), d.K, d.W);
            freshB = true;
            return sb.view(d.W);
          };
          const auto cv = [&] {
            if constexpr (listed) return sc.view(d.W);
            else return objectAt(c, m);
          }();
          const auto run = [&](const auto& bv) { return laneObject<G>(av(), bv, cv, d); };
          if constexpr (listed) nan = run(bStaged());
          else if constexpr (transB) nan = stagingB ? run(bStaged()) : run(objectAt(b, m));
          else nan = run(objectAt(b, m));
          if (!nan) {
            if constexpr (listed) copyObject(cv, 0, c.at(m), d.H, d.W);
            continue;
          }
        }
        // The general path's own code, out of line.
        auto loops = &generalRun<G, A, B, C, Dims>;
        asm("" : "+r"(loops));
        loops(a.at(m), b.at(m), c.at(m), Dims{d.H, d.K, d.W}, 1);
        freshA = freshB = false;
      }
      return;
    }
  }
  generalRun<G>(a, b, c, Dims{d.H, d.K, d.W}, count);
}

// Square orders 7 to 16 of operands of stored rows (standard and
// pointer-per-object layouts) across columns with the order as a constant:
// generalColumns on SquareDims. Compiled apart (product_fixed.h), so the
// kernels of every other order compile as they did; false for any other order.
template <General G, class A, class B, class C>
bool fixedSquare(const A& a, const B& b, const C& c, idx n, idx count);

// ---- square order 2 -----------------------------------------------------------------
// The general path with the order as a constant: every element's sum and the
// order of its loads and stores those of generalRun, the loops unrolled.
// Which of two NaN operands an operation passes on is the compiled code's
// choice, and the unrolled code chooses otherwise than the loops in places;
// so an object with a NaN among its sources and its result apart from them
// is done by the loops themselves (without one, every NaN a result can meet
// is the default NaN, whichever operand passes it on).
// Pointer-per-element operands have their element pointers read once per
// run, and each object is reached through a view of its own (objectAt), so
// the stores of one object do not make the kernel fetch its addresses again.

// Whether an object's result is stored in exactly the elements of a source
// (the same first element and the same row and element steps; a transposed
// source by its stored elements).
template <class X, class Y>
bool sameStored(const X& x, const Y& y) {
  return x.addr(0, 0, 0) == y.addr(0, 0, 0) && x.addr(0, 0, 1) == y.addr(0, 0, 1) &&
         x.addr(0, 1, 0) == y.addr(0, 1, 0);
}
template <class X, class Y>
bool sameStored(const Trans<X>& x, const Y& y) {
  return sameStored(x.a, y);
}
// Whether a source element of the object is NaN: then so is the sum of all
// of them (which is also NaN where infinities of both signs meet; those
// objects only take the loops as well).
template <int N, class A, class B>
__attribute__((always_inline)) inline bool sourcesNaN(const A& a, const B& b) {
  using T = typename A::value_type;
  T sa = T(0), sb = T(0);
  for (idx r = 0; r < N; ++r)
    for (idx q = 0; q < N; ++q) {
      sa = sa + a.ld(0, r, q);
      sb = sb + b.ld(0, r, q);
    }
  const T s = sa + sb;
  return s != s;
}
// Only whether an element is NaN, for an object of stored rows (Blocked), a
// packed test per row (infinities of both signs take the unrolled loops: their
// NaN is the default one either way).
template <int N, class X>
__attribute__((always_inline)) inline bool rowsNaN(const X& x) {
  using S = Simd<typename X::value_type>;
  bool nan = false;
  for (idx r = 0; r < N; ++r) {
    if constexpr (DenseRows<X>::value) nan |= S::anyNaN(S::load(x.addr(0, r, 0), N));
    else nan |= S::anyNaN(S::gather(N, [&](int q) { return x.ld(0, r, q); }));
  }
  return nan;
}
template <int N, class X>
__attribute__((always_inline)) inline bool rowsNaN(const Trans<X>& x) {
  return rowsNaN<N>(x.a);
}
// The bytes of a run's N x N objects (of object 0 alone for a single operand).
template <int N, class X>
std::pair<std::uintptr_t, std::uintptr_t> runBytes(const X& x, idx count) {
  return runSpan(x, count, N, N);
}
// Out of line, so the kernels of the other orders compile as they did; the
// loops of one object inlined whole (flatten).
template <int N, General G, class A, class B, class C>
__attribute__((noinline, flatten)) void squareGeneral(const A& a0, const B& b0, const C& c0, idx count) {
  const auto a = resolved<N>(a0);
  const auto b = resolved<N>(b0);
  const auto c = resolved<N>(c0);
  using RA = std::decay_t<decltype(a)>;
  using RB = std::decay_t<decltype(b)>;
  using RC = std::decay_t<decltype(c)>;
  using T = typename RC::value_type;
  // Objects whose result lies apart from both sources read them in no
  // particular order: those take the packed road of the fixed orders, whose
  // rows sum as the general path's (RowSums). So do objects whose result is
  // stored over a source's own elements: the packed road reads every source
  // element a result overwrites first, so the result is the product of the
  // sources as they were (element by element, it would not be).
  constexpr bool packed = Blocked<std::decay_t<decltype(objectAt(a, 0))>>::value &&
                          Blocked<std::decay_t<decltype(objectAt(b, 0))>>::value &&
                          Blocked<std::decay_t<decltype(objectAt(c, 0))>>::value;
  // Pointer-per-element arrays of objects next to each other whose results
  // lie apart from each other and from every source: the fixed orders' road
  // for the whole run (objects across the lanes), kept where no result
  // element is NaN (a NaN source makes one); otherwise the whole run again
  // object by object below, from the sources as they were.
  if constexpr (IsPN<RA>::value && IsPN<RB>::value && IsPN<RC>::value) {
    const auto adjacent = [](const auto& x, bool single) { return single || x.obj == idx(sizeof(T)); };
    if (count >= Simd<T>::lanes && allP(a, adjacent) && allP(b, adjacent) && allP(c, adjacent) &&
        positionsApart(a, b, c, count)) {
      squareAny<N, RowSums<0, G>>(a0, b0, c0, count);
      // Each element's plane of results is count elements in a row.
      bool nan = false;
      for (const char* e : c.e) nan |= anyNaNIn<T>(e, count);
      if (!nan) return;
    }
  }
  RowsA<N, T, RA> av;
  RowsB<N, T> bv;
  if constexpr (packed && isSingle<RA>) av.all(objectAt(a, 0));
  if constexpr (packed && isSingle<RB>) bv.load(objectAt(b, 0), 0);
  // Standard-layout results whose whole run lies apart from the sources' runs
  // need no test of their own.
  bool runApart = false;
  if constexpr (packed && stdRun<RA> && stdRun<RB> && stdRun<RC>)
    runApart = rangesApart(runBytes<N>(c, count), runBytes<N>(a, count)) &&
               rangesApart(runBytes<N>(c, count), runBytes<N>(b, count));
  // Objects of dense rows: in registers while their results lie apart from
  // their sources and hold no NaN (product_order2.h); from the first other
  // object, that one by the steps below, then in registers again.
  constexpr bool inRegs = N == 2 && pair2Dense<decltype(objectAt(a, 0))> && pair2Dense<decltype(objectAt(b, 0))> &&
                          pair2Dense<decltype(objectAt(c, 0))>;
  bool tight = false;
  if constexpr (inRegs) tight = tightRows(objectAt(a, 0)) && tightRows(objectAt(b, 0)) && tightRows(objectAt(c, 0));
  [[maybe_unused]] const auto singles = [&] {
    if constexpr (inRegs) return Singles<RA, RB>(a, b);
    else return 0;
  }();
  const auto pairs = [&](auto t, idx m) {
    if constexpr (inRegs) {
      constexpr bool tt = decltype(t)::value;
      return runApart ? pair2Run<true, tt>(a, b, c, singles, m, count) : pair2Run<false, tt>(a, b, c, singles, m, count);
    } else {
      return m;
    }
  };
  for (idx m = 0; m < count; ++m) {
    if constexpr (inRegs) {
      m = tight ? pairs(std::true_type{}, m) : pairs(std::false_type{}, m);
      if (m == count) break;
    }
    const auto am = objectAt(a, m);
    const auto bm = objectAt(b, m);
    bool nan = false;
    if constexpr (packed) {
      const auto cm = objectAt(c, m);
      bool overA = false, overB = false, separate = runApart;
      if (!separate) {
        overA = !isSingle<RA> && sameStored(am, cm);
        overB = !isSingle<RB> && sameStored(bm, cm);
        separate = (overA || apart<N>(am, cm)) && (overB || apart<N>(bm, cm));
      }
      if (separate) {
        squareObject<N, RowSums<0, G>, false, false, RA, RB, RC>(av, bv, am, bm, cm);
        // A NaN result from apart sources: the loops again (without a NaN
        // result, no NaN was met).
        if (overA || overB || !rowsNaN<N>(cm)) continue;
        nan = true;
      } else {
        nan = rowsNaN<N>(am) || rowsNaN<N>(bm);
      }
    } else {
      nan = sourcesNaN<N>(am, bm);
    }
    if (nan) {
      // Through an opaque pointer: a call the compiler sees with constant
      // dimensions would let it specialise the loops' own code.
      auto loops = &generalRun<G, A, B, C, Dims>;
      asm("" : "+r"(loops));
      loops(a0.at(m), b0.at(m), c0.at(m), Dims{N, N, N}, 1);
    } else {
      generalRun<G>(am, bm, objectAt(c, m), SquareDims<N>{}, 1);
    }
  }
}

// The orders without unrolled kernels: square orders 7 to 16 of stored rows
// with the order as a constant, every other shape with runtime dimensions.
// Out of line, so the product runs around it compile as they did.
template <General G, class A, class B, class C>
[[gnu::noinline]] void generalOrders(const A& a, const B& b, const C& c, const Dims& d, idx count) {
  if constexpr (RunBlocked<A>::value && RunBlocked<B>::value && RunBlocked<C>::value)
    if (d.H == d.K && d.K == d.W && fixedSquare<G>(a, b, c, d.H, count)) return;
  generalColumns<G>(a, b, c, d, count);
}

// ---- one kernel: case selection once per run, then every object ------------------------
template <Orders O, General G, class A, class B, class C>
VlkStatusCode productRun(const A& a, const B& b, const C& c, const Dims& d, idx count) {
  if (count < 1) return vlkStatusOk;
  const bool square = d.H == d.K && d.K == d.W;
  switch (square ? d.H : 0) {
    case 2: squareGeneral<2, G>(a, b, c, count); break;
    case 3: squareOrder<3, O, G>(a, b, c, count); break;
    case 4: squareOrder<4, O, G>(a, b, c, count); break;
    case 5: squareOrder<5, O, G>(a, b, c, count); break;
    case 6: squareOrder<6, O, G>(a, b, c, count); break;
    default: generalOrders<G>(a, b, c, d, count); break;
  }
  return vlkStatusOk;
}

inline Dims dims(int src1Width, int src1Height, int src2Width) {
  return Dims{idx(src1Height), idx(src1Width), idx(src2Width)};
}

}  // namespace prod
}  // namespace vlkm
