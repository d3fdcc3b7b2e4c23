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
// the same bits. Every other shape takes the general path. Every path keeps
// its sums in registers and stores each result element once: on the square
// orders after every source element that result may overwrite has been read,
// on the general paths after the element's own sources.
#pragma once

#include <smmintrin.h>

#include <cstdint>
#include <cstring>

#include "frame/access.h"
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
  // lie apart from each other and from every source, and no NaN source:
  // the fixed orders' road for the whole run (objects across the lanes).
  if constexpr (IsPN<RA>::value && IsPN<RB>::value && IsPN<RC>::value) {
    const auto adjacent = [](const auto& x, bool single) { return single || x.obj == idx(sizeof(T)); };
    if (count >= Simd<T>::lanes && allP(a, adjacent) && allP(b, adjacent) && allP(c, adjacent) &&
        positionsApart(a, b, c, count)) {
      bool nan = false;
      for (idx m = 0; m < count; ++m) nan |= sourcesNaN<N>(objectAt(a, m), objectAt(b, m));
      if (!nan) {
        squareAny<N, RowSums<0, G>>(a0, b0, c0, count);
        return;
      }
    }
  }
  RowsA<N, T, RA> av;
  RowsB<N, T> bv;
  if constexpr (packed && isSingle<RA>) av.all(objectAt(a, 0));
  if constexpr (packed && isSingle<RB>) bv.load(objectAt(b, 0), 0);
  for (idx m = 0; m < count; ++m) {
    const auto am = objectAt(a, m);
    const auto bm = objectAt(b, m);
    bool nan = false;
    if constexpr (packed) {
      nan = rowsNaN<N>(am) || rowsNaN<N>(bm);
      const auto cm = objectAt(c, m);
      const bool overA = !isSingle<RA> && sameStored(am, cm), overB = !isSingle<RB> && sameStored(bm, cm);
      if ((!nan || overA || overB) && (overA || apart<N>(am, cm)) && (overB || apart<N>(bm, cm))) {
        squareObject<N, RowSums<0, G>, false, false, RA, RB, RC>(av, bv, am, bm, cm);
        continue;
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
    default: generalRun<G>(a, b, c, d, count); break;
  }
  return vlkStatusOk;
}

inline Dims dims(int src1Width, int src1Height, int src2Width) {
  return Dims{idx(src1Height), idx(src1Width), idx(src2Width)};
}

}  // namespace prod
}  // namespace vlkm
