// Matrix–vector product kernels: y(r) = sum over k of A(r, k) * x(k), for one
// object or a run of objects, written once on operand accessors.
//
// What varies between the kernels is only the order in which the W products
// of one result element are added. That order is a value (`Order`) chosen per
// element by a small policy type from the shape, the element's row, the
// object's place in the run it was given (objects go in pairs; a last object
// of an odd run is done alone) and, for some kernels, an operand address.
// Square shapes of order 3 to 6 take unrolled size paths whose orders are
// fixed at compile time (`Fixed`); on contiguous elements they run on
// register lanes (mv_lanes.h), as do the pairs of the kernels without a size
// path, whose orders are then known at compile time too (and whose sums from
// +0 are formed without their zeros, see Lifted). Order 2, where every order
// is the sum from +0, is unrolled in that sum. Gaxpy adds y inside
// its sums, so its brackets differ and it has kernels of its own on the same
// lanes.
#pragma once

#include <smmintrin.h>

#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "frame/access.h"
#include "frame/parallel.h"
#include "products/mv_lanes.h"
#include "products/mv_planes.h"
#include "products/mv_two.h"
#include "vlkm.h"

namespace vlkm {
namespace mv {

// ---- orders of one general-path element ------------------------------------------
enum class Sum {
  Zero,     // ((+0 + p0) + p1) + ...
  First,    // (p0 + p1) + p2 ...
  EvenOdd,  // (+0 + p0 + p2 ...) + (+0 + p1 + p3 ...), then the odd last product
  Lanes,    // four lane sums over blocks of G products after q peeled ones
  Split,    // four lanes, each the sum of two interleaved half-lanes (blocks of 8)
  Vec,      // `lanes` lanes over steps of g products after q peeled ones; runs of
            // `lanes` products in a step go to one accumulator, or alternate
            // between two (`two`) that are added lane by lane at the end
};

struct Order {
  Sum sum = Sum::Zero;
  int q = 0;           // peeled products summed into lane 0 (Lanes, Split)
  int g = 8;           // block granularity (Lanes)
  bool cross = false;  // Lanes combine: (L0 + L2) + (L1 + L3) instead of (L0 + L1) + (L2 + L3)
  int lanes = 4;       // Vec: 4 (combined (L0 + L1) + (L2 + L3)) or 2 (L0 + L1)
  bool two = false;    // Vec: two alternating accumulators
};

constexpr Order zero() { return Order{Sum::Zero}; }
constexpr Order evenOdd() { return Order{Sum::EvenOdd}; }

constexpr bool operator==(const Order& a, const Order& b) {
  return a.sum == b.sum && a.q == b.q && a.g == b.g && a.cross == b.cross && a.lanes == b.lanes && a.two == b.two;
}

// Lane sums whose step G, lane count V and accumulators are known at compile
// time: the products before q into lane 0, then p(k) into lane (k - q) mod V
// of the first accumulator, or of the second for the odd runs of V products
// in a step; the accumulators added lane by lane, the lanes combined
// ((L0 + L1) + (L2 + L3), across: (L0 + L2) + (L1 + L3)), then the products
// from e on one by one. The caller has checked w >= q + G.
template <int G, int Vn, bool Two, bool Cross, class T, class P>
[[gnu::always_inline]] inline T laneSum(idx q, P& p, idx w) {
  T u[4] = {}, u2[4] = {};
  for (idx k = 0; k < q; ++k) u[0] = u[0] + p(k);
  const idx e = w - (w - q) % G;
  for (idx k0 = q; k0 < e; k0 += G)
    lanes::staticFor<G / Vn>([&](auto j) {
      constexpr int run = decltype(j)::value;
      T* t = (Two && run % 2) ? u2 : u;
      lanes::staticFor<Vn>([&](auto i) { t[i] = t[i] + p(k0 + run * Vn + decltype(i)::value); });
    });
  if constexpr (Two) lanes::staticFor<Vn>([&](auto i) { u[i] = u[i] + u2[i]; });
  T s;
  if constexpr (Vn == 4) s = Cross ? (u[0] + u[2]) + (u[1] + u[3]) : (u[0] + u[1]) + (u[2] + u[3]);
  else s = u[0] + u[1];
  for (idx k = e; k < w; ++k) s = s + p(k);
  return s;
}
// The same for any step and lane count (Lanes: four lanes; Vec: its lanes).
template <class T, class P>
inline T lanesAnyStep(const Order& o, P& p, idx w) {
  const idx q = o.q, g = o.g, v = o.sum == Sum::Lanes ? 4 : o.lanes;
  T u[4] = {}, u2[4] = {};
  for (idx k = 0; k < q; ++k) u[0] = u[0] + p(k);
  const idx e = w - (w - q) % g;
  for (idx k0 = q; k0 < e; k0 += g)
    for (idx j = 0; j < g / v; ++j) {
      T* t = (o.two && j % 2) ? u2 : u;
      for (idx i = 0; i < v; ++i) t[i] = t[i] + p(k0 + j * v + i);
    }
  if (o.two)
    for (idx i = 0; i < v; ++i) u[i] = u[i] + u2[i];
  T s = v == 4 ? (o.cross ? (u[0] + u[2]) + (u[1] + u[3]) : (u[0] + u[1]) + (u[2] + u[3])) : u[0] + u[1];
  for (idx k = e; k < w; ++k) s = s + p(k);
  return s;
}

// Sum of p(0) ... p(w - 1) in the given order. T is the element type, or a
// register of lanes that each add in that order; with an order and a length
// known at compile time the whole sum unrolls into straight-line code.
template <class T, class P>
[[gnu::always_inline]] inline T sumOf(const Order& o, P&& p, idx w) {
  switch (o.sum) {
    case Sum::First: {
      T s = p(0);
#pragma GCC unroll 8
      for (idx k = 1; k < w; ++k) s = s + p(k);
      return s;
    }
    case Sum::EvenOdd: {
      T e{}, od{};
      const idx pairs = w / 2;
#pragma GCC unroll 8
      for (idx j = 0; j < pairs; ++j) {
        e = e + p(2 * j);
        od = od + p(2 * j + 1);
      }
      T s = e + od;
      if (w % 2) s = s + p(w - 1);
      return s;
    }
    case Sum::Lanes:
      if (w < o.q + o.g) break;
      if (o.g == 4) return o.cross ? laneSum<4, 4, false, true, T>(o.q, p, w) : laneSum<4, 4, false, false, T>(o.q, p, w);
      if (o.g == 8) return o.cross ? laneSum<8, 4, false, true, T>(o.q, p, w) : laneSum<8, 4, false, false, T>(o.q, p, w);
      return lanesAnyStep<T>(o, p, w);
    case Sum::Split:
      // Two accumulators over blocks of eight: the four-lane sum of step 8
      // whose second four products of a block go to the second accumulator.
      if (w < o.q + 8) break;
      return laneSum<8, 4, true, false, T>(o.q, p, w);
    case Sum::Vec:
      if (w < o.q + o.g) break;
      if (o.lanes == 4 && o.g == 4 && !o.two) return laneSum<4, 4, false, false, T>(o.q, p, w);
      if (o.lanes == 4 && o.g == 8) return o.two ? laneSum<8, 4, true, false, T>(o.q, p, w) : laneSum<8, 4, false, false, T>(o.q, p, w);
      if (o.lanes == 2 && o.g == 2 && !o.two) return laneSum<2, 2, false, false, T>(o.q, p, w);
      if (o.lanes == 2 && o.g == 8) return o.two ? laneSum<8, 2, true, false, T>(o.q, p, w) : laneSum<8, 2, false, false, T>(o.q, p, w);
      return lanesAnyStep<T>(o, p, w);
    case Sum::Zero:
      break;
  }
  T s{};
#pragma GCC unroll 8
  for (idx k = 0; k < w; ++k) s = s + p(k);
  return s;
}

// ---- orders of the unrolled size paths (N = 3 ... 6) --------------------------------
enum class Fixed {
  None,        // no size path: every shape takes the general path
  First,       // sequential from the first product
  Pairwise,    // (p0 + p1) + (p2 + p3), then p4 or (p4 + p5)
  Interleave,  // even and odd columns first: (p0 + p2) + (p1 + p3) ...
  FifthEarly,  // pairwise, but order 5 as ((p0 + p1) + p4) + (p2 + p3)
  Zero,        // from +0 in ascending k, written (p0 + p1 ...) + 0 (see Lifted)
};

template <Fixed F, int N, class T>
T fixedSum(const T* p, idx r) {
  if constexpr (F == Fixed::Pairwise) {
    if constexpr (N == 3) return (p[0] + p[1]) + p[2];
    if constexpr (N == 4) return (p[0] + p[1]) + (p[2] + p[3]);
    if constexpr (N == 5) return ((p[0] + p[1]) + (p[2] + p[3])) + p[4];
    if constexpr (N == 6) return ((p[0] + p[1]) + (p[2] + p[3])) + (p[4] + p[5]);
  } else if constexpr (F == Fixed::FifthEarly) {
    if constexpr (N == 5) return ((p[0] + p[1]) + p[4]) + (p[2] + p[3]);
    else return fixedSum<Fixed::Pairwise, N>(p, r);
  } else if constexpr (F == Fixed::Interleave) {
    if constexpr (N == 3) return (p[0] + p[1]) + p[2];
    if constexpr (N == 4) return (p[0] + p[2]) + (p[1] + p[3]);
    if constexpr (N == 5) {
      // Rows 0..3 go four at a time, row 4 alone.
      if (r < 4) return ((p[0] + p[1]) + p[4]) + (p[2] + p[3]);
      return ((p[0] + p[2]) + p[4]) + (p[1] + p[3]);
    }
    if constexpr (N == 6) return ((p[0] + p[2]) + p[4]) + ((p[1] + p[3]) + p[5]);
  } else if constexpr (F == Fixed::Zero) {
    T s = p[0];
    for (int k = 1; k < N; ++k) s = vlkm::addInOrder(s, p[k]);
    return vlkm::addInOrder(s, T{});
  } else {
    T s = p[0];
    for (int k = 1; k < N; ++k) s = s + p[k];
    return s;
  }
}

// ---- where an object stands in its run ------------------------------------------------
struct Place {
  idx m, len;
  constexpr bool paired() const { return m < len / 2 * 2; }
  constexpr bool second() const { return m % 2 == 1; }
};

// Rows of an object done alone in blocks of eight: the blocks and a remainder
// of four to seven rows from zero, a remainder of one to three rows by the
// even/odd split.
constexpr Order blocksOfEight(idx r, idx h) {
  const idx rem = h % 8;
  return (r >= h - rem && rem <= 3) ? evenOdd() : zero();
}

// Peel count of a four-lane sum from the address of x(0): the products before
// the next 16-byte boundary go into lane 0. -1: x is not aligned to its
// element size, no lane sum.
template <class T>
int peel(const void* x) {
  const auto a = reinterpret_cast<std::uintptr_t>(x);
  if (a % sizeof(T) != 0) return -1;
  return int(((16 - a % 16) % 16) / sizeof(T));
}
// A vector that stands for every vector of peel Q (-1: none) where the
// orders of a kernel are worked out at compile time.
template <int Q>
struct PeelAt {
  static constexpr int q = Q;
};
template <class X>
constexpr bool isPeelAt = false;
template <int Q>
constexpr bool isPeelAt<PeelAt<Q>> = true;
// The peel of object m's vector x.
template <class T, class X>
constexpr int peelOf(const X& x, idx m) {
  if constexpr (isPeelAt<X>) return X::q;
  else return peel<T>(x.addr(m, 0));
}

template <class T>
constexpr Fixed squareOrder() {
  return sizeof(T) == 4 ? Fixed::Interleave : Fixed::Pairwise;
}

// ---- policies: the order of every element of a kernel ----------------------------------
// size(n, x, y, count): the size-path order for W = H = n.
// general(x, place, r, h, w): the order of element r of the object at `place`.

// Strided and pointer-per-element kernels: independent of place and address.
struct StridedOrders {
  static constexpr Fixed square = Fixed::First;
  template <class X, class Y>
  Fixed size(idx, const X&, const Y&, idx) const { return square; }
  template <class X>
  constexpr Order general(const X&, Place, idx, idx, idx) const { return zero(); }
};

// One matrix, contiguous elements: rows in blocks of eight.
template <class T>
struct SingleContigOrders {
  static constexpr Fixed square = sizeof(T) == 4 ? Fixed::First : Fixed::Pairwise;
  template <class X, class Y>
  Fixed size(idx, const X&, const Y&, idx) const { return square; }
  template <class X>
  constexpr Order general(const X&, Place, idx r, idx h, idx) const { return blocksOfEight(r, h); }
};

// Pairs of objects in blocks of four rows, all from zero; a last object alone.
// `lastRowSplit`: a single remainder row of a pair is the even/odd split.
template <class T, bool lastRowSplit>
struct PairedOrders {
  static constexpr Fixed square = squareOrder<T>();
  template <class X, class Y>
  Fixed size(idx, const X&, const Y&, idx) const { return square; }
  template <class X>
  constexpr Order general(const X&, Place pl, idx r, idx h, idx) const {
    if (!pl.paired()) return blocksOfEight(r, h);
    return (lastRowSplit && h % 4 == 1 && r == h - 1) ? evenOdd() : zero();
  }
};

// Matrix array times one vector, pointer-per-object: pairs take four-lane sums
// peeled to the 16-byte boundary of x.
template <class T>
struct LanePairedOrders {
  static constexpr Fixed square = squareOrder<T>();
  template <class X, class Y>
  Fixed size(idx, const X&, const Y&, idx) const { return square; }
  template <class X>
  constexpr Order general(const X& x, Place pl, idx r, idx h, idx) const {
    if (!pl.paired()) return blocksOfEight(r, h);
    const int q = peelOf<T>(x, 0);
    if (q < 0) return zero();
    int g = 8;
    if (sizeof(T) == 4) {
      const idx rem = h % 4, tail = h - rem;
      g = 4;
      if (rem == 1 && r == tail) g = 8;
      if (rem == 3 && pl.second() && r > tail) g = 8;
    }
    return Order{Sum::Lanes, q, g, sizeof(T) == 8};
  }
};

// Matrix and vector arrays, pointer-per-object: pairs of W >= 8 take four-lane
// sums (float: the last row of the second object of a pair with H mod 4 = 3 a
// split four-lane sum).
template <class T>
struct WidePairedOrders {
  static constexpr Fixed square = squareOrder<T>();
  template <class X, class Y>
  Fixed size(idx, const X&, const Y&, idx) const { return square; }
  template <class X>
  constexpr Order general(const X&, Place pl, idx r, idx h, idx w) const {
    if (!pl.paired()) return blocksOfEight(r, h);
    if (w < 8) return zero();
    if (sizeof(T) == 4 && h % 4 == 3 && pl.second() && r == h - 1) return Order{Sum::Split, 0, 8, false};
    return Order{Sum::Lanes, 0, 8, sizeof(T) == 8};
  }
};

// One matrix times float vectors, standard layout: every general element a
// split four-lane sum peeled to the 16-byte boundary of its own x; the 5x5
// size path adds pairwise for runs of five or more 16-byte-aligned vectors.
struct PeeledOrders {
  static constexpr Fixed square = Fixed::Interleave;
  template <class X, class Y>
  Fixed size(idx n, const X& x, const Y& y, idx count) const {
    if (n == 5 && count >= 5 && aligned16(x.base, x.obj) && aligned16(y.base, y.obj)) return Fixed::Pairwise;
    return square;
  }
  template <class X>
  constexpr Order general(const X& x, Place pl, idx, idx, idx) const {
    const int q = peel<float>(x.addr(pl.m, 0));
    return q < 0 ? zero() : Order{Sum::Split, q, 8, false};
  }
  static bool aligned16(const char* p, idx stride) {
    return reinterpret_cast<std::uintptr_t>(p) % 16 == 0 && stride % 16 == 0;
  }
};

// One matrix times vector arrays, pointer-per-object: pairs with even/odd
// remainder rows (float: no size path).
template <class T>
struct RemainderPairedOrders {
  static constexpr Fixed square = sizeof(T) == 4 ? Fixed::None : Fixed::Pairwise;
  template <class X, class Y>
  Fixed size(idx, const X&, const Y&, idx) const { return square; }
  template <class X>
  constexpr Order general(const X&, Place pl, idx r, idx h, idx) const {
    if (!pl.paired()) return blocksOfEight(r, h);
    const idx rem = h % 4;
    if (rem == 1 && r == h - 1) return evenOdd();
    if (rem == 3 && pl.second() && r >= h - 2) return evenOdd();
    return zero();
  }
};

// One stored matrix read transposed times one vector, contiguous elements:
// output columns in groups (blocks of eight, then a remainder of W mod 8),
// each summed in vector lanes peeled to the 16-byte boundary of x.
template <class T>
constexpr Order transGrouped(int q, idx c, idx width) {
  if (q < 0) return zero();
  const idx k = width % 8;
  const bool rem = c >= width - k;
  Order o{Sum::Vec, q, sizeof(T) == 4 ? 4 : 2, false, int(16 / sizeof(T)), false};
  if (rem && k <= 3) {
    o.g = 8;
    o.two = k == 1;
  }
  return o;
}
template <class T>
struct TransContigOrders {
  static constexpr Fixed square = Fixed::First;
  template <class X, class Y>
  Fixed size(idx, const X&, const Y&, idx) const { return square; }
  template <class X>
  constexpr Order general(const X& x, Place, idx c, idx width, idx) const {
    return transGrouped<T>(peel<T>(x.addr(0, 0)), c, width);
  }
};

// Transposed matrix array times one vector, contiguous elements: pairs of
// objects in blocks of four columns, a last object of an odd run grouped as
// a single matrix; vector lanes peeled to the 16-byte boundary of x. `L`:
// the pointer-per-object grouping (float: a three-column pair remainder split
// after the first column of the second object; double: every pair output in
// steps of eight rows with two accumulators, and a pairwise size path).
template <class T, bool L>
struct TransPairedOrders {
  static constexpr bool f32 = sizeof(T) == 4;
  static constexpr Fixed square = f32 ? Fixed::FifthEarly : L ? Fixed::Pairwise : Fixed::First;
  template <class X, class Y>
  Fixed size(idx, const X&, const Y&, idx) const { return square; }
  template <class X>
  constexpr Order general(const X& x, Place pl, idx c, idx width, idx) const {
    const int q = peelOf<T>(x, 0);
    if (!pl.paired()) return transGrouped<T>(q, c, width);
    if (q < 0) return zero();
    Order o{Sum::Vec, q, f32 ? 4 : 2, false, int(16 / sizeof(T)), false};
    const idx k = width % 4;
    const bool rem = c >= width - k;
    if (!f32 && L) {
      o.g = 8;
      o.two = true;
    } else if (rem && k == 1) {
      o.g = 8;
    } else if (f32 && L && rem && k == 3 && pl.second() && c > width - 3) {
      o.g = 8;
    }
    return o;
  }
};

// Transposed matrix arrays times vector arrays, contiguous elements: pairs
// of objects take no peel (standard layout: sequential, a one-column
// remainder by the even/odd split in float, in two lanes in double;
// pointer-per-object: steps of eight rows); a last object of an odd run is
// grouped as a single matrix, peeled to the 16-byte boundary of its own
// vector. Double pointer-per-object has no size path.
template <class T, bool L>
struct TransBothPairedOrders {
  static constexpr bool f32 = sizeof(T) == 4;
  static constexpr Fixed square = f32 ? Fixed::FifthEarly : L ? Fixed::None : Fixed::First;
  template <class X, class Y>
  Fixed size(idx, const X&, const Y&, idx) const { return square; }
  template <class X>
  constexpr Order general(const X& x, Place pl, idx c, idx width, idx) const {
    if (!pl.paired()) return transGrouped<T>(peelOf<T>(x, pl.m), c, width);
    const idx k = width % 4;
    const bool lastRem = k == 1 && c == width - 1;
    const int lanes = int(16 / sizeof(T));
    if (L) {
      const bool two = !f32 || (k == 3 && pl.second() && c == width - 1);
      return Order{Sum::Vec, 0, 8, false, lanes, two};
    }
    if (!lastRem) return zero();
    return f32 ? evenOdd() : Order{Sum::Vec, 0, 2, false, lanes, false};
  }
};

// One stored matrix read transposed times vector arrays, contiguous elements:
// pairs of vectors sequential (standard layout; a one-column remainder by the
// even/odd split; double pointer-per-object also the last two columns of the
// second vector of a three-column remainder) or, float pointer-per-object,
// four lanes without a peel; a last vector of an odd run grouped as a single
// product, peeled to its own 16-byte boundary. No size path for
// pointer-per-object.
template <class T, bool L>
struct TransVecPairedOrders {
  static constexpr bool f32 = sizeof(T) == 4;
  static constexpr Fixed square = L ? Fixed::None : f32 ? Fixed::FifthEarly : Fixed::First;
  template <class X, class Y>
  Fixed size(idx, const X&, const Y&, idx) const { return square; }
  template <class X>
  constexpr Order general(const X& x, Place pl, idx c, idx width, idx) const {
    if (!pl.paired()) return transGrouped<T>(peelOf<T>(x, pl.m), c, width);
    const idx k = width % 4;
    const bool rem = c >= width - k;
    const bool lastTwoOfSecond = rem && k == 3 && pl.second() && c > width - 3;
    if (f32 && L) return Order{Sum::Vec, 0, (rem && k == 1) || lastTwoOfSecond ? 8 : 4, false, 4, false};
    if ((rem && k == 1) || (L && lastTwoOfSecond)) return evenOdd();
    return zero();
  }
};

// ---- the runner -------------------------------------------------------------------------
// y_m = A_m * x_m for m in [0, count), every element stored once. Operands
// that serve every object are `Single` accessors; they are read once per
// unrolled run. Sources of an unrolled object, and of a general object of up
// to eight rows, are all read before its first result is stored; sums are
// formed in registers.

// Square orders a policy takes: its own, and for float vectors times one
// matrix the pairwise 5 x 5 order.
template <class Pol>
constexpr bool pairsAtFive = false;
template <>
constexpr bool pairsAtFive<PeeledOrders> = true;

template <Fixed F>
using FixedC = std::integral_constant<Fixed, F>;

// fn(Int<N>, FixedC<f>) for the square order f of an N x N run, if the policy
// has one; false when it has none.
template <class Pol, int N, class Fn>
bool onSquare(Fixed f, Fn& fn) {
  if constexpr (Pol::square != Fixed::None)
    if (f == Pol::square) {
      fn(lanes::Int<N>{}, FixedC<Pol::square>{});
      return true;
    }
  if constexpr (N == 5 && pairsAtFive<Pol>)
    if (f == Fixed::Pairwise) {
      fn(lanes::Int<N>{}, FixedC<Fixed::Pairwise>{});
      return true;
    }
  return false;
}
template <class Pol, class Fn>
bool withSquare(Fixed f, idx n, Fn&& fn) {
  switch (n) {
    case 3: return onSquare<Pol, 3>(f, fn);
    case 4: return onSquare<Pol, 4>(f, fn);
    case 5: return onSquare<Pol, 5>(f, fn);
    case 6: return onSquare<Pol, 6>(f, fn);
    default: return false;
  }
}

// A square order as a tree of the lanes: the same for every result of a lane
// group (the 5 x 5 interleaved order changes at row 4, which starts a group).
template <Fixed F, int N>
struct FixedTree {
  template <int r0, class V>
  V sum(const V* t, V) const {
    return fixedSum<F, N>(t, idx(r0));
  }
};
// The standard layout's float runs of order 4: the even/odd columns' order
// (A as stored) and the pairwise one (A read transposed).
template <>
constexpr bool lanes::wholeVectorTree<FixedTree<Fixed::Interleave, 4>, false> = true;
template <>
constexpr bool lanes::wholeVectorTree<FixedTree<Fixed::FifthEarly, 4>, true> = true;

// Order 2 has no size-path order of its own: every policy's general order
// sums two products from +0 there (no lane sum fits two products, and the
// even/odd split of two is that sum), so its unrolled kernels take that sum
// whatever order F the policy gives orders 3 to 6.
template <Fixed F, int N>
constexpr Fixed unrolledOrder = N == 2 ? Fixed::Zero : F;
template <Fixed F, int N>
using SquareTree = FixedTree<unrolledOrder<F, N>, N>;

// A pair's general-path orders at N x N as trees of the lanes, known at
// compile time: no order of a paired object depends on an address. The lanes
// of a group whose results take different orders are each formed in their own
// order and picked.
//
// Sums that start from +0 are formed without their zeros: +0 + a is a with -0
// turned into +0, and (a + 0) + b = (a + b) + 0 for every a and b (the sum is
// -0 only when both addends are), so a zero added anywhere in a bracketing
// gives the bracketing of the products alone followed by one + 0. `Lifted`
// keeps that + 0 as a flag (and a sum with no product yet as empty) and adds
// it once at the end: every bit of the result stays, one add per zero less.
template <class V>
struct Lifted {
  V v{};
  bool empty = true, zero = false;  // no product yet (the value is +0); + 0 owed
  Lifted() = default;
  explicit Lifted(V p) : v(p), empty(false) {}
  friend Lifted operator+(const Lifted& a, const Lifted& b) {
    if (a.empty || b.empty) {
      Lifted r = a.empty ? b : a;
      r.zero = !r.empty;
      return r;
    }
    Lifted r(a.v + b.v);
    r.zero = a.zero || b.zero;
    return r;
  }
  V value(V z) const { return empty ? z : zero ? v + z : v; }
};

// The order a sum of w products in order o takes as written out by sumOf with
// its zeros lifted: lane sums too short for a step are sums from +0, two
// lanes in steps of two without a peel are the even/odd split, and at w <= 3
// the even/odd split is the sum from +0 ((p0 + p1) + p2, then + 0).
constexpr Order liftedOrder(Order o, idx w) {
  const bool laned = o.sum == Sum::Lanes || o.sum == Sum::Split || o.sum == Sum::Vec;
  if (laned && w < o.q + (o.sum == Sum::Split ? 8 : o.g)) o = zero();
  if (o.sum == Sum::Vec && o.lanes == 2 && o.g == 2 && o.q == 0 && !o.two) o = evenOdd();
  if (o.sum == Sum::EvenOdd && w <= 3) o = zero();
  return o;
}

// The order of result r of the first or second object of a pair whose
// vector x has peel Q (pairs of an array of vectors: their orders take none).
template <class Pol, int N, int Q>
constexpr Order pairOrder(int r, bool second) {
  return liftedOrder(Pol{}.general(PeelAt<Q>{}, Place{second ? 1 : 0, 2}, r, N, N), N);
}
template <class T, class Pol, int N, bool second, int Q = 0>
struct PairTree {
  template <int r0, class V>
  V sum(const V* t, V) const {
    using R = lanes::Reg<T>;
    auto term = [t](idx k) { return Lifted<V>(t[k]); };
    auto lifted = [&](const Order& o) { return sumOf<Lifted<V>>(o, term, N).value(R::zero()); };
    constexpr Order o0 = pairOrder<Pol, N, Q>(r0, second);
    V s = lifted(o0);
    lanes::staticFor<R::L>([&](auto i) {
      constexpr int lane = decltype(i)::value, r = r0 + lane;
      if constexpr (lane > 0 && r < N) {
        constexpr Order o = pairOrder<Pol, N, Q>(r, second);
        if constexpr (!(o == o0)) s = R::template pick<(1 << lane)>(s, lifted(o));
      }
    });
    return s;
  }
};

template <class... Acc>
constexpr bool allContig = (Acc::contig && ...);
template <class Acc>
constexpr bool elemP = !std::is_same_v<lanes::Standard<Acc>, Acc>;

template <int... I, class F>
inline void unrolled(std::integer_sequence<int, I...>, F&& f) {
  (f(std::integral_constant<int, I>{}), ...);
}

// Unrolled run of operands with element strides: scalar, one element at a time.
template <Fixed F, int N, class A, class X, class Y>
[[gnu::noinline]] void sizeRun(const A a, const X x, const Y y, idx count) {  // copies: no aliasing with stores
  using T = typename A::value_type;
  constexpr auto seq = std::make_integer_sequence<int, N>{};
  T av[N][N] = {}, xv[N] = {};
  auto loadA = [&](idx m) {
    unrolled(seq, [&](auto r) { unrolled(seq, [&](auto k) { av[r][k] = a.ld(m, r, k); }); });
  };
  auto loadX = [&](idx m) { unrolled(seq, [&](auto k) { xv[k] = x.ld(m, k); }); };
  if constexpr (isSingle<A>) loadA(0);
  if constexpr (isSingle<X>) loadX(0);
  for (idx m = 0; m < count; ++m) {
    if constexpr (!isSingle<X>) loadX(m);
    if constexpr (!isSingle<A>) loadA(m);
    T out[N];
    unrolled(seq, [&](auto r) {
      T p[N];
      unrolled(seq, [&](auto k) { p[k] = lanes::termOf<N>(av[r][k], xv[k]); });
      out[r] = fixedSum<F, N>(p, r);
    });
    unrolled(seq, [&](auto r) { y.st(m, idx(r), out[r]); });
  }
}

// General path: every element in the order its policy gives it.
template <class Pol, class A, class X, class Y>
[[gnu::noinline]] void generalRun(const Pol& pol, const A a, const X x, const Y y, idx w, idx h, idx count) {
  using T = typename A::value_type;
  // An object of up to eight rows is summed whole before its first result is
  // stored (a destination over its own sources then reads them intact).
  constexpr idx held = 8;
  for (idx m = 0; m < count; ++m) {
    T v[held] = {};  // zeroed: -O3 cannot see that rows below h are set before they are read
    for (idx r = 0; r < h; ++r) {
      const Order o = pol.general(x, Place{m, count}, r, h, w);
      const T s = sumOf<T>(o, [&](idx k) { return a.ld(m, r, k) * x.ld(m, k); }, w);
      if (h > held) y.st(m, r, s);
      else v[r] = s;
    }
    if (h <= held)
      for (idx r = 0; r < h; ++r) y.st(m, r, v[r]);
  }
}

// ---- general path on contiguous elements -------------------------------------------
// A^T x: the output columns of an object go in runs of up to a register's
// width that take the same order; the terms of a run (row r of A times x(r))
// are one register, summed down the rows in that order, lane by lane.
// A x: row by row; the four-lane orders take four products of a row at once,
// each lane adding exactly the products its scalar lane would.
template <class T, int n>
typename lanes::Reg<T>::V columnRun(const Order& o, const char* pa, idx row, const char* px, idx w) {
  using R = lanes::Reg<T>;
  auto p = [&](idx r) { return R::template load<n>(pa + r * row) * R::splat(px + r * idx(sizeof(T))); };
  return sumOf<typename R::V>(o, p, w);
}
// The register f(Int<n>) of a run of n results (1 ... L), its n lanes stored
// at pd.
template <class T, class F>
[[gnu::always_inline]] inline void storeRun(int n, char* pd, F&& f) {
  lanes::withWidth<T>(n, [&](auto k) { lanes::Reg<T>::template store<decltype(k)::value>(pd, f(k)); });
}

// n lanes (1 ... L) of a run at pd, summed in order o.
template <class T>
void columnRun(const Order& o, int n, const char* pa, idx row, const char* px, idx w, char* pd) {
  storeRun<T>(n, pd, [&](auto k) { return columnRun<T, decltype(k)::value>(o, pa, row, px, w); });
}

// nb whole runs of columns side by side (nb * L columns from pa), each
// column's sum from +0 in ascending rows: one pass down the rows, x(r) splat
// once for all of them.
template <class T, int nb>
void zeroColumns(const char* pa, idx row, const char* px, idx w, char* pd) {
  using R = lanes::Reg<T>;
  using V = typename R::V;
  constexpr int L = R::L;
  constexpr idx es = idx(sizeof(T));
  V acc[nb];
  lanes::staticFor<nb>([&](auto j) { acc[j] = R::zero(); });
  for (idx r = 0; r < w; ++r) {
    const V xs = R::splat(px + r * es);
    const char* ra = pa + r * row;
    lanes::staticFor<nb>([&](auto j) { acc[j] = acc[j] + R::template load<L>(ra + j * L * es) * xs; });
  }
  lanes::staticFor<nb>([&](auto j) { R::template store<L>(pd + j * L * es, acc[j]); });
}

// One row of A times x in a four-lane order (Lanes, Split; w >= q + its
// step): the lanes in registers along the row.
template <class T>
[[gnu::always_inline]] inline T laneRow(const Order& o, const char* ra, const char* rx, idx w) {
  constexpr idx es = idx(sizeof(T));
  auto p = [&](idx k) { return load<T>(ra + k * es) * load<T>(rx + k * es); };
  const bool split = o.sum == Sum::Split;
  const idx q = o.q, e = w - (w - q) % (split ? 8 : o.g);
  T u0{};
  for (idx k = 0; k < q; ++k) u0 = u0 + p(k);
  T l[4];
  if constexpr (sizeof(T) == 4) {
    auto p4 = [&](idx k) { return _mm_loadu_ps(reinterpret_cast<const float*>(ra + k * es)) *
                                  _mm_loadu_ps(reinterpret_cast<const float*>(rx + k * es)); };
    __m128 acc = _mm_set_ss(u0), acc2 = _mm_setzero_ps();
    if (split) {
      for (idx k0 = q; k0 < e; k0 += 8) {
        acc = acc + p4(k0);
        acc2 = acc2 + p4(k0 + 4);
      }
      acc = acc + acc2;
    } else {
      for (idx k0 = q; k0 < e; k0 += 4) acc = acc + p4(k0);
    }
    _mm_storeu_ps(l, acc);
  } else {
    auto p2 = [&](idx k) { return _mm_loadu_pd(reinterpret_cast<const double*>(ra + k * es)) *
                                  _mm_loadu_pd(reinterpret_cast<const double*>(rx + k * es)); };
    __m128d lo = _mm_set_sd(u0), hi = _mm_setzero_pd(), lo2 = hi, hi2 = hi;
    if (split) {
      for (idx k0 = q; k0 < e; k0 += 8) {
        lo = lo + p2(k0);
        hi = hi + p2(k0 + 2);
        lo2 = lo2 + p2(k0 + 4);
        hi2 = hi2 + p2(k0 + 6);
      }
      lo = lo + lo2;
      hi = hi + hi2;
    } else {
      for (idx k0 = q; k0 < e; k0 += 4) {
        lo = lo + p2(k0);
        hi = hi + p2(k0 + 2);
      }
    }
    _mm_storeu_pd(l, lo);
    _mm_storeu_pd(l + 2, hi);
  }
  T s = o.cross ? (l[0] + l[2]) + (l[1] + l[3]) : (l[0] + l[1]) + (l[2] + l[3]);
  for (idx k = e; k < w; ++k) s = s + p(k);
  return s;
}
template <class T>
bool laneOrder(const Order& o, idx w) {
  return (o.sum == Sum::Lanes && w >= o.q + o.g) || (o.sum == Sum::Split && w >= o.q + 8);
}

// n consecutive rows of A (n <= a register's width) in one four-lane order o
// (laneOrder(o, w)), each row's lanes summed along it exactly as laneRow does:
// the products before q into lane 0, four consecutive products per step into
// the four lanes (Split: the second four of a block into a second
// accumulator, added at the end), x read once per step for all rows. The
// lane sums of the rows are then transposed so that one register holds lane
// j of every row, the combine and the products from e on run on all rows at
// once; lane i of the result is row i's sum.
template <class T, int n>
typename lanes::Reg<T>::V laneRows(const Order& o, const char* pa, idx row, const char* px, idx w) {
  using R = lanes::Reg<T>;
  using V = typename R::V;
  constexpr idx es = idx(sizeof(T));
  const bool split = o.sum == Sum::Split;
  const idx q = o.q, step = split ? 8 : o.g;
  const idx e = w - ((step & (step - 1)) ? (w - q) % step : (w - q) & (step - 1));
  T u0[n];  // the peel: q < L products (the caller checks)
  lanes::staticFor<n>([&](auto i) {
    T u{};
    lanes::staticFor<R::L - 1>([&](auto k) {
      if (decltype(k)::value < q) u = u + load<T>(pa + i * row + k * es) * load<T>(px + k * es);
    });
    u0[i] = u;
  });
  V l[4];
  if constexpr (sizeof(T) == 4) {
    auto ld = [](const char* p) { return _mm_loadu_ps(reinterpret_cast<const float*>(p)); };
    V acc[4], acc2[4];
    lanes::staticFor<4>([&](auto i) {
      if constexpr (decltype(i)::value < n) acc[i] = _mm_set_ss(u0[i]);
      else acc[i] = R::zero();
      acc2[i] = R::zero();
    });
    if (split) {
      for (idx k0 = q; k0 < e; k0 += 8) {
        const V x0 = ld(px + k0 * es), x1 = ld(px + (k0 + 4) * es);
        lanes::staticFor<n>([&](auto i) {
          acc[i] = acc[i] + ld(pa + i * row + k0 * es) * x0;
          acc2[i] = acc2[i] + ld(pa + i * row + (k0 + 4) * es) * x1;
        });
      }
      lanes::staticFor<n>([&](auto i) { acc[i] = acc[i] + acc2[i]; });
    } else {
      for (idx k0 = q; k0 < e; k0 += 4) {
        const V x0 = ld(px + k0 * es);
        lanes::staticFor<n>([&](auto i) { acc[i] = acc[i] + ld(pa + i * row + k0 * es) * x0; });
      }
    }
    R::transpose(acc);
    lanes::staticFor<4>([&](auto j) { l[j] = acc[j]; });
  } else {
    auto ld = [](const char* p) { return _mm_loadu_pd(reinterpret_cast<const double*>(p)); };
    V lo[2], hi[2], lo2[2], hi2[2];
    lanes::staticFor<2>([&](auto i) {
      if constexpr (decltype(i)::value < n) lo[i] = _mm_set_sd(u0[i]);
      else lo[i] = R::zero();
      hi[i] = lo2[i] = hi2[i] = R::zero();
    });
    if (split) {
      for (idx k0 = q; k0 < e; k0 += 8) {
        const V x0 = ld(px + k0 * es), x1 = ld(px + (k0 + 2) * es), x2 = ld(px + (k0 + 4) * es),
                x3 = ld(px + (k0 + 6) * es);
        lanes::staticFor<n>([&](auto i) {
          const char* ra = pa + i * row + k0 * es;
          lo[i] = lo[i] + ld(ra) * x0;
          hi[i] = hi[i] + ld(ra + 2 * es) * x1;
          lo2[i] = lo2[i] + ld(ra + 4 * es) * x2;
          hi2[i] = hi2[i] + ld(ra + 6 * es) * x3;
        });
      }
      lanes::staticFor<n>([&](auto i) {
        lo[i] = lo[i] + lo2[i];
        hi[i] = hi[i] + hi2[i];
      });
    } else {
      for (idx k0 = q; k0 < e; k0 += 4) {
        const V x0 = ld(px + k0 * es), x1 = ld(px + (k0 + 2) * es);
        lanes::staticFor<n>([&](auto i) {
          const char* ra = pa + i * row + k0 * es;
          lo[i] = lo[i] + ld(ra) * x0;
          hi[i] = hi[i] + ld(ra + 2 * es) * x1;
        });
      }
    }
    l[0] = _mm_unpacklo_pd(lo[0], lo[1]);
    l[1] = _mm_unpackhi_pd(lo[0], lo[1]);
    l[2] = _mm_unpacklo_pd(hi[0], hi[1]);
    l[3] = _mm_unpackhi_pd(hi[0], hi[1]);
  }
  V s = o.cross ? (l[0] + l[2]) + (l[1] + l[3]) : (l[0] + l[1]) + (l[2] + l[3]);
  for (idx k = e; k < w; ++k) {
    T c[R::L] = {};
    for (int i = 0; i < n; ++i) c[i] = load<T>(pa + i * row + k * es);
    V col;
    std::memcpy(&col, c, sizeof(col));
    s = s + col * R::splat(px + k * es);
  }
  return s;
}

// One row of A times x in order o.
template <class T>
T alongRow(const Order& o, const char* ra, const char* rx, idx w) {
  if (laneOrder<T>(o, w)) return laneRow<T>(o, ra, rx, w);
  constexpr idx es = idx(sizeof(T));
  return sumOf<T>(o, [&](idx k) { return load<T>(ra + k * es) * load<T>(rx + k * es); }, w);
}

// n consecutive rows of A (row stride `row`) times x as the lanes of one
// register, each lane a row's sum from +0 in ascending k (`EvenOdd`: its even
// and odd products apart, then the odd last one); A's columns reach the lanes
// by transposing blocks of rows.
template <class T, int n, bool EvenOdd>
typename lanes::Reg<T>::V rowRun(const char* pa, idx row, const char* px, idx w) {
  using R = lanes::Reg<T>;
  using V = typename R::V;
  constexpr int L = R::L;
  constexpr idx es = idx(sizeof(T));
  auto column = [&](idx k) {  // A(0 ... n-1, k)
    T c[L] = {};
    for (int i = 0; i < n; ++i) c[i] = load<T>(pa + i * row + k * es);
    V v;
    std::memcpy(&v, c, sizeof(v));
    return v;
  };
  auto term = [&](idx k, V col) { return col * R::splat(px + k * es); };
  V even = R::zero(), odd = R::zero();
  const idx chain = EvenOdd ? w / 2 * 2 : w;  // products in the lanes' chains
  idx k0 = 0;
  for (; k0 + L <= chain; k0 += L) {
    V b[L];
    lanes::staticFor<L>([&](auto i) {
      if constexpr (decltype(i)::value < n) b[i] = R::template load<L>(pa + decltype(i)::value * row + k0 * es);
      else b[i] = R::zero();
    });
    R::transpose(b);
    lanes::staticFor<L>([&](auto t) {
      const V p = term(k0 + decltype(t)::value, b[t]);
      if (EvenOdd && decltype(t)::value % 2) odd = odd + p;
      else even = even + p;
    });
  }
  for (; k0 < chain; ++k0) {
    const V p = term(k0, column(k0));
    if (EvenOdd && k0 % 2) odd = odd + p;
    else even = even + p;
  }
  if constexpr (!EvenOdd) {
    return even;
  } else {
    V sum = even + odd;
    if (w % 2) sum = sum + term(w - 1, column(w - 1));
    return sum;
  }
}
// A run of n rows (1 ... L) of one order o: in lanes when o is a chain from
// +0, else row by row.
// `grouped`: the rows of a four-lane order may be summed all before the first
// of them is stored (else each is stored as soon as it is summed, as a
// destination over its sources needs).
template <class T>
[[gnu::always_inline]] inline void rowsRun(const Order& o, int n, const char* pa, idx row, const char* px, idx w,
                                           char* pd, bool grouped) {
  using R = lanes::Reg<T>;
  constexpr idx es = idx(sizeof(T));
  if (laneOrder<T>(o, w)) {
    if (!grouped || o.q >= R::L) {
      for (int i = 0; i < n; ++i) store<T>(pd + i * es, laneRow<T>(o, pa + i * row, px, w));
      return;
    }
    storeRun<T>(n, pd, [&](auto k) { return laneRows<T, decltype(k)::value>(o, pa, row, px, w); });
    return;
  }
  if (o.sum != Sum::Zero && o.sum != Sum::EvenOdd) {
    for (int i = 0; i < n; ++i) store<T>(pd + i * es, alongRow<T>(o, pa + i * row, px, w));
    return;
  }
  storeRun<T>(n, pd, [&](auto k) {
    constexpr int N = decltype(k)::value;
    return o.sum == Sum::Zero ? rowRun<T, N, false>(pa, row, px, w) : rowRun<T, N, true>(pa, row, px, w);
  });
}

// The orders of an object's results depend on the object only through its
// place (paired, first or second of its pair) and the address of its x modulo
// 16 (the peel of the lane sums): the orders of up to 64 results are worked
// out once for each such class and kept, with the runs of equal neighbours
// and whether any run is of a four-lane order. A table of the 64 classes
// names the slot that holds each, so that an object finds its orders in one
// look.
// Up to four classes of objects (an object's place in its pair and the
// address of its x modulo 16) held at once, a new one taking the place of the
// oldest; a table of the 64 classes names the slot that holds each.
template <class Slot>
struct ClassSlots {
  Slot slot[4];
  signed char held[64];  // slot of each class, -1: none
  int next = 0;

  ClassSlots() { std::memset(held, -1, sizeof(held)); }
  template <class X>
  static int key(const X& x, Place pl) {
    return int(reinterpret_cast<std::uintptr_t>(x.addr(pl.m, 0)) % 16) * 4 + pl.paired() * 2 + pl.second();
  }
  Slot* find(int key) { return held[key] >= 0 ? &slot[held[key]] : nullptr; }
  // The slot of the class of the object at pl, filled by Plan::fill where it
  // is new.
  template <class T, class Plan, class Pol, class X>
  const Slot& of(const Pol& pol, const X& x, Place pl, idx h, idx w) {
    const int k = key(x, pl);
    if (const Slot* s = find(k)) return *s;
    Slot& s = take(k);
    Plan::template fill<T>(pol, x, pl, h, w, s);
    return s;
  }
  // The slot for a new class, to be filled.
  Slot& take(int key) {
    Slot& s = slot[next];
    if (s.key >= 0) held[s.key] = -1;
    held[key] = static_cast<signed char>(next);
    next = (next + 1) % 4;
    s.key = key;
    return s;
  }
};

struct OrderCache {
  static constexpr idx kMax = 64;
  // Whole runs from +0 side by side from result `start` (n = minus their
  // number), or one run of n results.
  struct Group {
    idx start, n;
  };
  struct Slot {
    int key = -1;
    bool laned = false;  // some run sums in four lanes (laneOrder)
    idx runs = 0, groups = 0;
    idx start[kMax], len[kMax];
    Group group[kMax];
    alignas(Order) unsigned char orders[kMax * sizeof(Order)];  // filled before read: no set-up per call
    const Order& o(idx r) const { return *std::launder(reinterpret_cast<const Order*>(orders) + r); }
    void set(idx r, const Order& v) { new (orders + r * sizeof(Order)) Order(v); }
  };
  ClassSlots<Slot> slots;

  template <class Pol, class X>
  const Slot* of(const Pol& pol, const X& x, Place pl, idx h, idx w, int width) {
    if (h > kMax) return nullptr;
    const int key = slots.key(x, pl);
    if (const Slot* held = slots.find(key)) return held;
    Slot& s = slots.take(key);
    s.runs = 0;
    s.laned = false;
    for (idx r = 0; r < h; ++r) {
      s.laned = s.laned || laneOrder<double>(pol.general(x, pl, r, h, w), w);
      s.set(r, pol.general(x, pl, r, h, w));
      if (s.runs > 0 && s.o(r) == s.o(r - 1) && s.len[s.runs - 1] < width &&
          s.start[s.runs - 1] + s.len[s.runs - 1] == r) {
        ++s.len[s.runs - 1];
      } else {
        s.start[s.runs] = r;
        s.len[s.runs] = 1;
        ++s.runs;
      }
    }
    // Whole runs from +0 side by side, up to four of them: one group.
    s.groups = 0;
    for (idx j = 0; j < s.runs;) {
      idx nb = 0;
      while (nb < 4 && j + nb < s.runs && s.len[j + nb] == width && s.o(s.start[j + nb]).sum == Sum::Zero) ++nb;
      s.group[s.groups] = Group{s.start[j], nb > 0 ? -nb : s.len[j]};
      ++s.groups;
      j += nb > 0 ? nb : 1;
    }
    return &s;
  }
};

// ---- transposed objects of a size known at compile time --------------------------------
// An object of A^T x whose W products per result and H <= 8 results are
// fixed and whose results all take one order: straight-line code, the order
// a type (`FixedOrder`), each column run of a register's width summed down
// the rows exactly as columnRun sums it, with the zeros of the sums from +0
// lifted (see Lifted). All results are summed before the first is stored.
template <Sum S, int Q, int G, int Vn>
struct FixedOrder {};

// The lane sums of laneSum on one accumulator written out: products before Q
// into lane 0, then p(k) into lane (k - Q) mod Vn, the lanes combined, the
// products from e on one by one. Sum::Zero: from +0 in ascending k. Written
// out rather than through laneSum or sumOf: through them the compiler puts
// the operands of some adds and products the other way round, and which NaN
// payload comes out of an operation on two NaNs follows that order.
template <int W, class V, class P, Sum S, int Q, int G, int Vn>
[[gnu::always_inline]] inline V fixedColumn(FixedOrder<S, Q, G, Vn>, P&& p) {
  using Lv = Lifted<V>;
  if constexpr (S == Sum::Zero || W < Q + G) {
    Lv s;
    lanes::staticFor<W>([&](auto k) { s = s + Lv(p(idx(decltype(k)::value))); });
    return s.value(V{});
  } else {
    constexpr int e = W - (W - Q) % G;
    Lv u[4];
    lanes::staticFor<Q>([&](auto k) { u[0] = u[0] + Lv(p(idx(decltype(k)::value))); });
    lanes::staticFor<(e - Q) / G>([&](auto step) {
      constexpr int k0 = Q + decltype(step)::value * G;
      lanes::staticFor<G / Vn>([&](auto j) {
        constexpr int run = decltype(j)::value;
        lanes::staticFor<Vn>([&](auto i) {
          constexpr int l = decltype(i)::value;
          const Lv pk(p(idx(k0 + run * Vn + l)));
          u[l] = u[l] + pk;
        });
      });
    });
    Lv s;
    if constexpr (Vn == 4) s = (u[0] + u[1]) + (u[2] + u[3]);
    else s = u[0] + u[1];
    lanes::staticFor<W - e>([&](auto k) { s = s + Lv(p(idx(e + decltype(k)::value))); });
    return s.value(V{});
  }
}

template <class T, int W, int H, class O>
[[gnu::noinline]] void transFixed(const char* pa, idx row, const char* px, char* pd) {
  static_assert(H <= 8, "results summed whole before the first store");
  using R = lanes::Reg<T>;
  using V = typename R::V;
  constexpr int L = R::L, runs = H / L;
  constexpr idx es = idx(sizeof(T));
  // x is read by every run (a destination over x then reads as it does on
  // that road); with no store in between the reads are shared.
  V out[runs];
  lanes::staticFor<runs>([&](auto j) {
    constexpr int c = decltype(j)::value * L;
    out[j] = fixedColumn<W, V>(
        O{}, [&](idx r) { return R::template load<L>(pa + r * row + c * es) * R::splat(px + r * es); });
  });
  lanes::staticFor<runs>([&](auto j) { R::template store<L>(pd + decltype(j)::value * L * es, out[j]); });
}

// The straight-line kernel of one object, or none: an order from +0 or of
// lane sums on one accumulator in steps of the register's lane count, peeled
// by fewer products than a register holds, or in float steps of eight with
// no peel. Steps of eight on one accumulator over a whole 8 x 8 object come
// only so (pairs of pointer-per-object calls, whose orders take no peel):
// only that kernel of them is built, any other takes the road's own kernel.
template <class T>
using TransFixedFn = void (*)(const char*, idx, const char*, char*);
template <class T, int W, int H>
TransFixedFn<T> transFixedOf(const Order& o) {
  constexpr int L = lanes::Reg<T>::L;
  if (o.sum == Sum::Zero) return transFixed<T, W, H, FixedOrder<Sum::Zero, 0, 1, 1>>;
  if (o.sum != Sum::Vec || o.lanes != L || o.q < 0 || o.q >= L) return nullptr;
  // Two accumulators (steps of eight in double through pointers per object)
  // run slower straight-line than on the road's own kernel: measured.
  if (o.two || (o.g != L && o.g != 8)) return nullptr;
  TransFixedFn<T> fn = nullptr;
  lanes::staticFor<L>([&](auto q) {
    constexpr int Q = decltype(q)::value;
    if (Q != o.q) return;
    if (o.g == L) fn = transFixed<T, W, H, FixedOrder<Sum::Vec, Q, L, L>>;
    else if constexpr (sizeof(T) == 4 && Q == 0) fn = transFixed<T, W, H, FixedOrder<Sum::Vec, Q, 8, L>>;
  });
  return fn;
}
// Only 8 x 8 objects take the straight-line kernels: at 16 x 16 they run
// fewer instructions but no quicker than the road's own kernels (measured).
template <class T>
TransFixedFn<T> transFixedFor(const Order& o, idx w, idx h) {
  if (w == 8 && h == 8) return transFixedOf<T, 8, 8>(o);
  return nullptr;
}

// A run of transposed objects on the straight-line kernels: taken only where
// every object's results take one order that has a kernel. The order of an
// object depends on its place and the address of its own x modulo 16 (its
// class; one vector for all objects, or one per object): each class is worked
// out once per call, and the run is not started unless every class has its
// kernel. Pairs whose orders take no peel (Mul_tva through pointers per
// object) are then one class whatever their vectors' addresses.
template <class Pol, class A, class X, class Y>
[[gnu::noinline]] bool transFixedRun(const Pol& pol, const A a, const X x, const Y y, idx w, idx h, idx count) {
  using T = typename A::value_type;
  using St = lanes::Stored<A>;
  if (w != 8 || h != 8) return false;
  auto classOf = [&](idx m) {
    const Place pl{m, count};
    return int(reinterpret_cast<std::uintptr_t>(x.addr(m, 0)) % 16) * 4 + pl.paired() * 2 + pl.second();
  };
  TransFixedFn<T> fn[64];
  std::uint64_t known = 0;
  for (idx m = 0; m < count; ++m) {
    const int key = classOf(m);
    if (known >> key & 1) continue;
    const Place pl{m, count};
    const Order o = pol.general(x, pl, 0, h, w);
    for (idx c = 1; c < h; ++c)
      if (!(pol.general(x, pl, c, h, w) == o)) return false;
    fn[key] = transFixedFor<T>(o, w, h);
    if (!fn[key]) return false;
    known |= std::uint64_t(1) << key;
  }
  const auto& s = St::of(a);
  const idx row = lanes::rowOf(s);
  for (idx m = 0; m < count; ++m) fn[classOf(m)](s.addr(m, 0, 0), row, x.addr(m, 0), y.addr(m, 0));
  return true;
}

// The bytes of a stored matrix of `rows` rows of `cols` elements at p, rows
// `row` bytes apart: [first, first + n).
template <class T>
inline std::pair<const char*, idx> matBytes(const char* p, idx row, idx rows, idx cols) {
  const idx last = (rows - 1) * row;
  return {last < 0 ? p + last : p, (last < 0 ? -last : last) + cols * idx(sizeof(T))};
}

// The n held results at v moved to p, whole registers where they fill one.
template <class T>
inline void putHeld(char* p, const T* v, idx n) {
  using R = lanes::Reg<T>;
  constexpr idx es = idx(sizeof(T));
  const char* src = reinterpret_cast<const char*>(v);
  idx i = 0;
  for (; i + R::L <= n; i += R::L) R::template store<R::L>(p + i * es, R::template load<R::L>(src + i * es));
  if constexpr (R::L == 4) {
    if (n - i >= 2) {
      R::template store<2>(p + i * es, R::template load<2>(src + i * es));
      i += 2;
    }
  }
  if (i < n) store<T>(p + i * es, v[i]);
}

template <class Pol, class A, class X, class Y>
[[gnu::noinline]] void generalLanes(const Pol& pol, const A a, const X x, const Y y, idx w, idx h, idx count) {
  using T = typename A::value_type;
  using St = lanes::Stored<A>;
  constexpr int L = lanes::Reg<T>::L;
  constexpr idx es = idx(sizeof(T));
  const auto& s = St::of(a);
  const idx row = lanes::rowOf(s);
  OrderCache cache;
  // An object of up to eight results is summed whole before its first result
  // is stored (a destination over its own sources then reads them intact).
  constexpr idx held = 8;
  for (idx m = 0; m < count; ++m) {
    T v[held] = {};  // zeroed: -O3 cannot see that results below h are set before they are read
    const char* px = x.addr(m, 0);
    const Place pl{m, count};
    const OrderCache::Slot* k = cache.of(pol, x, pl, h, w, L);
    auto result = [&](idx r) { return h > held ? y.addr(m, r) : reinterpret_cast<char*>(v + r); };
    // Rows of a four-lane order, and whole column runs from +0, go several
    // at once where the object holds its results or none of them lies over
    // its sources (else each goes as the road one result or run at a time).
    auto grouped = [&] {
      if (h <= held) return true;
      const char* py = y.addr(m, 0);
      const auto [pa, na] = St::trans ? matBytes<T>(s.addr(m, 0, 0), row, w, h) : matBytes<T>(s.addr(m, 0, 0), row, h, w);
      return bytesApart(py, h * es, px, w * es) && bytesApart(py, h * es, pa, na);
    };
    if constexpr (St::trans) {
      const char* pa = s.addr(m, 0, 0);
      if (k) {
        // Whole runs from +0 side by side go up to four at once where the
        // object's results may all be summed before the first is stored.
        if (grouped()) {
          for (idx j = 0; j < k->groups; ++j) {
            const OrderCache::Group& gr = k->group[j];
            const idx c = gr.start;
            char* const pd = result(c);
            switch (gr.n) {
              case -1: zeroColumns<T, 1>(pa + c * es, row, px, w, pd); break;
              case -2: zeroColumns<T, 2>(pa + c * es, row, px, w, pd); break;
              case -3: zeroColumns<T, 3>(pa + c * es, row, px, w, pd); break;
              case -4: zeroColumns<T, 4>(pa + c * es, row, px, w, pd); break;
              default: columnRun<T>(k->o(c), int(gr.n), pa + c * es, row, px, w, pd); break;
            }
          }
        } else {
          for (idx j = 0; j < k->runs; ++j) {
            const idx c = k->start[j];
            columnRun<T>(k->o(c), int(k->len[j]), pa + c * es, row, px, w, result(c));
          }
        }
      } else {
        for (idx c = 0; c < h; ++c) columnRun<T>(pol.general(x, pl, c, h, w), 1, pa + c * es, row, px, w, result(c));
      }
    } else if (k) {
      const bool g = !k->laned || grouped();
      const char* pa = s.addr(m, 0, 0);
      for (idx j = 0; j < k->runs; ++j) {
        const idx r = k->start[j];
        rowsRun<T>(k->o(r), int(k->len[j]), pa + r * row, row, px, w, result(r), g);
      }
    } else {
      for (idx r = 0; r < h; ++r) store<T>(result(r), alongRow<T>(pol.general(x, pl, r, h, w), s.addr(m, r, 0), px, w));
    }
    if (h <= held) putHeld<T>(y.addr(m, 0), v, h);
  }
}

// The bytes of the objects of an operand that steps evenly, [first, first + n).
template <class M>
std::pair<const char*, idx> stdBytes(const M& m, idx rows, idx cols, idx count) {
  if constexpr (isSingle<M>) {
    return stdBytes(m.a, rows, cols, 1);
  } else {
    using T = typename M::value_type;
    const idx last = (count - 1) * m.obj;
    const char* lo = last < 0 ? m.base + last : m.base;
    const auto [p, n] = matBytes<T>(lo, m.row, rows, cols);
    return {p, n + (last < 0 ? -last : last)};
  }
}
template <class V>
std::pair<const char*, idx> vecBytes(const V& v, idx n, idx count) {
  if constexpr (isSingle<V>) {
    return vecBytes(v.a, n, 1);
  } else {
    const idx last = (count - 1) * v.obj;
    return {last < 0 ? v.base + last : v.base, (last < 0 ? -last : last) + n * idx(sizeof(typename V::value_type))};
  }
}

// ---- general path, A x: rows side by side ----------------------------------------------
// The runner above sums the rows of an order from +0 one register's width at
// a time, a call per run, and a lane order too short for its step one row at
// a time. Here the rows of an object that are sums from +0 (or EvenOdd) go up
// to four registers side by side, each row's sum the same adds of the same
// products in the same order, and an object of one such run goes through the
// kernel inline. Which NaN an add or product of two NaNs passes on follows
// how the compiler laid out the runner's code, so a block of objects with a
// NaN among its results is done again by the runner.

// An order as the sums take it: a lane order too short for its step is the
// sum from +0 (see sumOf).
constexpr Order plain(Order o, idx w) {
  const bool laned = o.sum == Sum::Lanes || o.sum == Sum::Split || o.sum == Sum::Vec;
  return laned && w < o.q + (o.sum == Sum::Split ? 8 : o.g) ? zero() : o;
}

// f(Int<NB>) for the registers that n rows (1 ... 4 L) take.
template <class T, class F>
[[gnu::always_inline]] inline decltype(auto) withBlocks(idx n, F&& f) {
  constexpr int L = lanes::Reg<T>::L;
  switch ((n + L - 1) / L) {
    case 1: return f(lanes::Int<1>{});
    case 2: return f(lanes::Int<2>{});
    case 3: return f(lanes::Int<3>{});
    default: return f(lanes::Int<4>{});
  }
}

// The products of columns k ... k + C - 1 (C <= L) of NB blocks of a
// register's width of rows (row i at rp[i]) with x's piece at px + k,
// transposed: f(Int<j>, b) with lane i of b[t] the product of row j * L + i
// and column k + t.
template <class T, int NB, int C, class F>
[[gnu::always_inline]] inline void productColumns(const char* const* rp, const char* px, idx k, F&& f) {
  using R = lanes::Reg<T>;
  using V = typename R::V;
  constexpr int L = R::L;
  constexpr idx es = idx(sizeof(T));
  const V xk = R::template load<C>(px + k * es);
  lanes::staticFor<NB>([&](auto j) {
    constexpr int b0 = decltype(j)::value * L;
    V b[L];
    lanes::staticFor<L>([&](auto i) { b[i] = R::template load<C>(rp[b0 + decltype(i)::value] + k * es) * xk; });
    R::transpose(b);
    f(j, b);
  });
}
// The columns k ... w - 1 (fewer than L) as productColumns takes them.
template <class T, int NB, class F>
[[gnu::always_inline]] inline void lastColumns(const char* const* rp, const char* px, idx k, idx w, F&& f) {
  if constexpr (lanes::Reg<T>::L == 4) {
    switch (w - k) {
      case 1: return productColumns<T, NB, 1>(rp, px, k, f);
      case 2: return productColumns<T, NB, 2>(rp, px, k, f);
      case 3: return productColumns<T, NB, 3>(rp, px, k, f);
      default: return;
    }
  } else {
    if (w - k == 1) productColumns<T, NB, 1>(rp, px, k, f);
  }
}
// The NB registers of n results (the last one's first n - (NB - 1) L lanes)
// stored at pd; true if one of them is NaN (the lanes past the results
// repeat a result).
template <class T, int NB, class V>
[[gnu::always_inline]] inline bool putRows(char* pd, int n, const V (&v)[NB]) {
  using R = lanes::Reg<T>;
  constexpr int L = R::L;
  constexpr idx es = idx(sizeof(T));
  lanes::staticFor<NB - 1>([&](auto j) { R::template store<L>(pd + decltype(j)::value * L * es, v[j]); });
  storeRun<T>(n - (NB - 1) * L, pd + (NB - 1) * L * es, [&](auto) { return v[NB - 1]; });
  int bad = 0;
  lanes::staticFor<NB>([&](auto j) {
    if constexpr (L == 4) bad |= _mm_movemask_ps(_mm_cmpunord_ps(v[j], v[j]));
    else bad |= _mm_movemask_pd(_mm_cmpunord_pd(v[j], v[j]));
  });
  return bad != 0;
}
// Row i of n (clamped: the rows past n - 1 repeat it) of A at pa.
template <int N>
[[gnu::always_inline]] inline void clampedRows(const char* pa, idx row, int n, const char* (&rp)[N]) {
  // Without branches: a branch per row on n, taken alike for every object,
  // shares the predictor with the branches of the code around it.
  const idx last = idx(n - 1) * row;
  for (int i = 0; i < N; ++i) {
    const idx at = idx(i) * row;
    rp[i] = pa + (i < n ? at : last);
  }
}

// n rows of A from pa (1 <= n <= NB * L) times x, each from +0 in ascending
// k (EvenOdd: its even and odd products apart, then the odd last one), in NB
// registers side by side: lane i of register j is row j * L + i, its
// products reached by transposing the products of pieces of the rows with
// x's piece (the lanes past row n - 1 read that row again and are not
// stored). The n results are stored at pd; true if one is NaN.
template <class T, int NB, bool EvenOdd = false>
[[gnu::always_inline]] inline bool rowLanes(const char* pa, idx row, const char* px, idx w, int n, char* pd) {
  using R = lanes::Reg<T>;
  using V = typename R::V;
  constexpr int L = R::L;
  const char* rp[NB * L];
  clampedRows(pa, row, n, rp);
  V acc[NB], odd[NB];
  lanes::staticFor<NB>([&](auto j) { acc[j] = odd[j] = R::zero(); });
  // Columns k ... k + C - 1 (k even: EvenOdd takes the odd columns apart
  // while `split`).
  auto step = [&](auto c, idx k, auto split) {
    constexpr int C = decltype(c)::value;
    productColumns<T, NB, C>(rp, px, k, [&](auto j, const V(&b)[L]) {
      lanes::staticFor<C>([&](auto t) {
        if (decltype(split)::value && decltype(t)::value % 2) odd[j] = odd[j] + b[t];
        else acc[j] = acc[j] + b[t];
      });
    });
  };
  const std::integral_constant<bool, EvenOdd> split;
  const idx chain = EvenOdd ? w / 2 * 2 : w;  // the products of the chains
  const idx e = chain - chain % L;
  for (idx k = 0; k < e; k += L) step(lanes::Int<L>{}, k, split);
  if constexpr (L == 4) {
    switch (chain % 4) {
      case 1: step(lanes::Int<1>{}, e, split); break;
      case 2: step(lanes::Int<2>{}, e, split); break;
      case 3: step(lanes::Int<3>{}, e, split); break;
      default: break;
    }
  } else {
    if (chain % 2) step(lanes::Int<1>{}, e, split);
  }
  if constexpr (EvenOdd) {
    lanes::staticFor<NB>([&](auto j) { acc[j] = acc[j] + odd[j]; });
    if (w % 2) step(lanes::Int<1>{}, w - 1, std::false_type{});
  }
  return putRows<T, NB>(pd, n, acc);
}
template <class T, int NB, bool EvenOdd>
[[gnu::noinline]] bool rowLanesCall(const char* pa, idx row, const char* px, idx w, int n, char* pd) {
  return rowLanes<T, NB, EvenOdd>(pa, row, px, w, n, pd);
}
template <class T>
[[gnu::always_inline]] inline bool rowLanes(bool evenOdd, idx n, const char* pa, idx row, const char* px, idx w,
                                            char* pd) {
  return withBlocks<T>(n, [&](auto nb) {
    constexpr int NB = decltype(nb)::value;
    return evenOdd ? rowLanesCall<T, NB, true>(pa, row, px, w, int(n), pd)
                   : rowLanesCall<T, NB, false>(pa, row, px, w, int(n), pd);
  });
}

// Rows from +0 summed side by side: two registers' width of float rows (more
// run no quicker), four of double rows.
template <class T>
constexpr idx sideRows = (sizeof(T) == 4 ? 2 : 4) * lanes::Reg<T>::L;

// The rows a run of a four-lane order takes at once: two registers' width
// (Split: one).
template <class T>
constexpr idx laneRowsMax(const Order& o) {
  return (o.sum == Sum::Split ? 1 : 2) * lanes::Reg<T>::L;
}

// The rows of an object as runs: rows from +0 or EvenOdd up to sideRows at
// a time (rowLanes), rows of one four-lane order up to a register's width
// (the runner's kernels), any other row alone. Worked out once for
// each class of objects, as the runner's orders are (OrderCache).
struct RowPlan {
  static constexpr idx kMax = OrderCache::kMax;
  enum Kind : unsigned char { Chains, ChainsEvenOdd, Laned, Alone };
  struct Run {
    idx start, n;
    Kind kind;
  };
  struct Slot {
    int key = -1;
    bool whole = false;   // one run from +0 of all the results
    bool fast = false;    // every run from +0, EvenOdd or in four lanes (not Split)
    idx runs = 0;
    Run run[kMax];
    alignas(Order) unsigned char orders[kMax * sizeof(Order)];  // filled before read: no set-up per call
    const Order& o(idx r) const { return *std::launder(reinterpret_cast<const Order*>(orders) + r); }
  };
  template <class T, class Pol, class X>
  [[gnu::noinline]] static void fill(const Pol& pol, const X& x, Place pl, idx h, idx w, Slot& s) {
    s.runs = 0;
    for (idx r = 0; r < h; ++r) new (s.orders + r * sizeof(Order)) Order(plain(pol.general(x, pl, r, h, w), w));
    for (idx r = 0; r < h;) {
      const Order& o = s.o(r);
      const bool chains = o.sum == Sum::Zero || o.sum == Sum::EvenOdd, laned = laneOrder<T>(o, w);
      const idx most = chains ? sideRows<T> : laned ? laneRowsMax<T>(o) : 1;
      idx n = 1;
      while (n < most && r + n < h && s.o(r + n) == o) ++n;
      const Kind kind = chains ? (o.sum == Sum::Zero ? Chains : ChainsEvenOdd) : laned ? Laned : Alone;
      s.run[s.runs++] = Run{r, n, kind};
      r += n;
    }
    s.fast = true;
    // (Split lane sums: the runner's own kernel is as quick, measured.)
    for (idx j = 0; j < s.runs; ++j)
      s.fast = s.fast && s.run[j].kind != Alone && !(s.run[j].kind == Laned && s.o(s.run[j].start).sum == Sum::Split);
    s.whole = s.runs == 1 && s.run[0].kind == Chains;
  }
};

// Whether one of the n elements at p is NaN.
template <class T>
bool anyNaN(const char* p, idx n) {
  using R = lanes::Reg<T>;
  constexpr idx es = idx(sizeof(T));
  idx i = 0;
  int bits = 0;
  if constexpr (sizeof(T) == 4) {
    __m128 u = _mm_setzero_ps();
    for (; i + 4 <= n; i += 4) {
      const __m128 v = R::template load<4>(p + i * es);
      u = _mm_or_ps(u, _mm_cmpunord_ps(v, v));
    }
    bits = _mm_movemask_ps(u);
  } else {
    __m128d u = _mm_setzero_pd();
    for (; i + 2 <= n; i += 2) {
      const __m128d v = R::template load<2>(p + i * es);
      u = _mm_or_pd(u, _mm_cmpunord_pd(v, v));
    }
    bits = _mm_movemask_pd(u);
  }
  for (; i < n; ++i) {
    const T v = load<T>(p + i * es);
    bits |= v != v;
  }
  return bits != 0;
}

// Whether one of the first n lanes of v is NaN.
template <int n>
inline bool nanLanes(__m128 v) {
  return (_mm_movemask_ps(_mm_cmpunord_ps(v, v)) & ((1 << n) - 1)) != 0;
}
template <int n>
inline bool nanLanes(__m128d v) {
  return (_mm_movemask_pd(_mm_cmpunord_pd(v, v)) & ((1 << n) - 1)) != 0;
}

// A run of n rows (1 ... L) of a four-lane order by the runner's kernels (rowsRun, rows summed before they are stored); true if a
// result is NaN.
template <class T>
[[gnu::always_inline]] inline bool runnerRows(const Order& o, int n, const char* pa, idx row, const char* px, idx w,
                                              char* pd) {
  using R = lanes::Reg<T>;
  if (laneOrder<T>(o, w) && o.q < R::L)
    return lanes::withWidth<T>(n, [&](auto k) {
      constexpr int N = decltype(k)::value;
      const auto v = laneRows<T, N>(o, pa, row, px, w);
      R::template store<N>(pd, v);
      return nanLanes<N>(v);
    });
  rowsRun<T>(o, n, pa, row, px, w, pd, true);
  return anyNaN<T>(pd, n);
}

// n rows of A from pa (1 <= n <= NB * L) in a four-lane order o (laneOrder,
// o.q < L), NB blocks of a register's width of rows side by side: each row's
// four lane sums along it as laneRow forms them (the products before q into
// lane 0, four consecutive products a step; Split: the second four of each
// block of eight apart, added lane by lane at the end), a block's lane sums
// transposed so that one register holds lane j of its rows, combined, and the
// products from e on added a register's width of columns at a time by
// transposing the products of the rows' pieces with x's piece (the lanes past
// row n - 1 read that row again and are not stored). The n results are
// stored at pd; true if one is NaN.
template <class T, int NB, bool Split>
bool laneBlocks(const Order& o, const char* pa, idx row, const char* px, idx w, int n, char* pd) {
  using R = lanes::Reg<T>;
  using V = typename R::V;
  constexpr int L = R::L, P = 4 / L;  // registers of a row's four lanes
  constexpr idx es = idx(sizeof(T));
  const char* rp[NB * L];
  clampedRows(pa, row, n, rp);
  const idx q = o.q, step = Split ? 8 : o.g;
  const idx e = w - (w - q) % step;
  // acc[r][h]: lanes h * L ... of row r (acc2: Split's second four).
  V acc[NB * L][P], acc2[NB * L][P];
  lanes::staticFor<NB * L>([&](auto r) {
    T u{};  // the peel: q < L products into lane 0
    lanes::staticFor<L - 1>([&](auto k) {
      if (decltype(k)::value < q) u = u + load<T>(rp[r] + k * es) * load<T>(px + k * es);
    });
    lanes::staticFor<P>([&](auto h) { acc[r][h] = acc2[r][h] = R::zero(); });
    if constexpr (L == 4) acc[r][0] = _mm_set_ss(u);
    else acc[r][0] = _mm_set_sd(u);
  });
  auto four = [&](V(&t)[NB * L][P], idx k) {
    V xk[P];
    lanes::staticFor<P>([&](auto h) { xk[h] = R::template load<L>(px + (k + decltype(h)::value * L) * es); });
    lanes::staticFor<NB * L>([&](auto r) {
      lanes::staticFor<P>([&](auto h) {
        constexpr int H = decltype(h)::value;
        t[r][H] = t[r][H] + R::template load<L>(rp[r] + (k + H * L) * es) * xk[H];
      });
    });
  };
  for (idx k0 = q; k0 < e; k0 += Split ? 8 : 4) {
    four(acc, k0);
    if constexpr (Split) four(acc2, k0 + 4);
  }
  V sum[NB];
  lanes::staticFor<NB>([&](auto j) {
    constexpr int r0 = decltype(j)::value * L;
    V l[4];
    if constexpr (Split)
      lanes::staticFor<L>([&](auto i) {
        lanes::staticFor<P>([&](auto h) { acc[r0 + i][h] = acc[r0 + i][h] + acc2[r0 + i][h]; });
      });
    if constexpr (L == 4) {
      V b[4] = {acc[r0][0], acc[r0 + 1][0], acc[r0 + 2][0], acc[r0 + 3][0]};
      R::transpose(b);
      lanes::staticFor<4>([&](auto t) { l[t] = b[t]; });
    } else {
      l[0] = _mm_unpacklo_pd(acc[r0][0], acc[r0 + 1][0]);
      l[1] = _mm_unpackhi_pd(acc[r0][0], acc[r0 + 1][0]);
      l[2] = _mm_unpacklo_pd(acc[r0][1], acc[r0 + 1][1]);
      l[3] = _mm_unpackhi_pd(acc[r0][1], acc[r0 + 1][1]);
    }
    sum[j] = o.cross ? (l[0] + l[2]) + (l[1] + l[3]) : (l[0] + l[1]) + (l[2] + l[3]);
  });
  // The products from e on, a register's width of columns at a time.
  auto add = [&](auto j, const V(&b)[L], auto c) {
    lanes::staticFor<decltype(c)::value>([&](auto t) { sum[j] = sum[j] + b[t]; });
  };
  idx k = e;
  for (; k + L <= w; k += L)
    productColumns<T, NB, L>(rp, px, k, [&](auto j, const V(&b)[L]) { add(j, b, lanes::Int<L>{}); });
  const idx left = w - k;
  lastColumns<T, NB>(rp, px, k, w, [&](auto j, const V(&b)[L]) {
    lanes::staticFor<L - 1>([&](auto t) {
      if (decltype(t)::value < left) sum[j] = sum[j] + b[t];
    });
  });
  return putRows<T, NB>(pd, n, sum);
}
template <class T, int NB, bool Split>
[[gnu::noinline]] bool laneBlocksCall(const Order& o, const char* pa, idx row, const char* px, idx w, int n,
                                      char* pd) {
  return laneBlocks<T, NB, Split>(o, pa, row, px, w, n, pd);
}
// The results of one object (h <= RowPlan::kMax) at pd, contiguous; true if
// one is NaN.
template <class T>
[[gnu::always_inline]] inline bool planRows(const RowPlan::Slot& k, const char* pa, idx row, const char* px, idx w, char* pd) {
  constexpr idx es = idx(sizeof(T));
  bool nan = false;
  for (idx j = 0; j < k.runs; ++j) {
    const RowPlan::Run& u = k.run[j];
    const char* a = pa + u.start * row;
    char* out = pd + u.start * es;
    switch (u.kind) {
      case RowPlan::Chains: nan |= rowLanes<T>(false, u.n, a, row, px, w, out); break;
      case RowPlan::ChainsEvenOdd: nan |= rowLanes<T>(true, u.n, a, row, px, w, out); break;
      case RowPlan::Laned: {
        const Order& o = k.o(u.start);
        if (o.q >= lanes::Reg<T>::L) {
          nan |= runnerRows<T>(o, int(u.n), a, row, px, w, out);
        } else if (o.sum == Sum::Split) {
          nan |= laneBlocksCall<T, 1, true>(o, a, row, px, w, int(u.n), out);
        } else {
          nan |= u.n > lanes::Reg<T>::L ? laneBlocksCall<T, 2, false>(o, a, row, px, w, int(u.n), out)
                                        : laneBlocksCall<T, 1, false>(o, a, row, px, w, int(u.n), out);
        }
        break;
      }
      default: {
        const T r = alongRow<T>(k.o(u.start), a, px, w);
        store<T>(out, r);
        nan |= r != r;
      }
    }
  }
  return nan;
}

// The bytes from the lowest to the highest that objects [m0, m0 + n) of an
// operand take, each `bytes` long at addr(m): [first, first + n).
template <class F>
inline std::pair<const char*, idx> hull(F&& addr, idx m0, idx n, idx bytes) {
  const char* lo = addr(m0);
  const char* hi = lo;
  for (idx m = m0 + 1; m < m0 + n; ++m) {
    const char* p = addr(m);
    lo = p < lo ? p : lo;
    hi = p > hi ? p : hi;
  }
  return {lo, hi - lo + bytes};
}

// Whether the results of objects [m0, m0 + n) lie apart from all their
// sources.
template <class A, class X, class Y>
[[gnu::always_inline]] inline bool blockApart(const A& a, const X& x, const Y& y, idx w, idx h, idx m0, idx n) {
  using T = typename A::value_type;
  using St = lanes::Stored<A>;
  using S = typename St::type;
  constexpr idx es = idx(sizeof(T));
  const S& s = St::of(a);
  const idx row = lanes::rowOf(s), rows = St::trans ? w : h, cols = St::trans ? h : w;
  if constexpr (lanes::isVecS<Y> && lanes::evenSteps<X> && lanes::evenSteps<S>) {
    const auto [py, ny] = vecBytes(y.at(m0), h, n);
    const auto [px, nx] = vecBytes(x.at(m0), w, n);
    const auto [pa, na] = stdBytes(s.at(m0), rows, cols, n);
    return bytesApart(py, ny, px, nx) && bytesApart(py, ny, pa, na);
  } else {
    const auto [ma, nm] = matBytes<T>(s.addr(m0, 0, 0), row, rows, cols);
    const idx back = ma - s.addr(m0, 0, 0);  // a matrix's bytes start `back` from its address
    const auto [py, ny] = hull([&](idx m) { return y.addr(m, 0); }, m0, n, h * es);
    const auto [px, nx] = hull([&](idx m) { return x.addr(m, 0); }, m0, n, w * es);
    const auto [pa, na] = hull([&](idx m) { return s.addr(m, 0, 0) + back; }, m0, n, nm);
    return bytesApart(py, ny, px, nx) && bytesApart(py, ny, pa, na);
  }
}

// The general path on contiguous elements in blocks of objects from even
// places, each object's results planned once per class (Plan::fill, a Slot
// that says whether its object is `fast`): a block whose results all lie
// apart from all its sources, and one of whose first two objects is fast, is
// summed and stored by object(m, slot) (true if a result of object m is NaN,
// or to give the block up), and done again by the runner (which places the
// objects of the block as in the whole run) if a result is NaN; any other
// block goes to the runner as it is, and a run whose first two objects are
// not fast goes to it whole.
template <class Plan, class Pol, class A, class X, class Y, class Object>
[[gnu::always_inline]] inline void fastBlocks(const Pol& pol, const A& a, const X& x, const Y& y, idx w, idx h,
                                              idx count, Object&& object) {
  using T = typename A::value_type;
  if (h > Plan::kMax) return generalLanes(pol, a, x, y, w, h, count);
  ClassSlots<typename Plan::Slot> plan;
  auto planOf = [&](idx m) -> const typename Plan::Slot& {
    return plan.template of<T, Plan>(pol, x, Place{m, count}, h, w);
  };
  auto fast = [&](idx m0, idx n) { return planOf(m0).fast || (n > 1 && planOf(m0 + 1).fast); };
  auto apart = [&](idx m0, idx n) { return blockApart(a, x, y, w, h, m0, n); };
  if (!fast(0, count)) return generalLanes(pol, a, x, y, w, h, count);
  constexpr idx block = 32;
  for (idx m0 = 0; m0 < count; m0 += block) {
    const idx n = count - m0 < block ? count - m0 : block;
    if (!fast(m0, n) || !apart(m0, n)) {
      generalLanes(pol, a.at(m0), x.at(m0), y.at(m0), w, h, n);
      continue;
    }
    bool nan = false;
    for (idx m = m0; m < m0 + n; ++m) nan |= object(m, planOf(m));
    if (nan) generalLanes(pol, a.at(m0), x.at(m0), y.at(m0), w, h, n);
  }
}

// A x: objects that sum every result from +0 or EvenOdd (one of the first
// two of a block) by rowLanes, an object of one such run inline; a run whose
// first two objects take other orders is no quicker here.
template <class Pol, class A, class X, class Y>
[[gnu::noinline]] void generalRows(const Pol& pol, const A a, const X x, const Y y, idx w, idx h, idx count) {
  using T = typename A::value_type;
  const auto& s = lanes::Stored<A>::of(a);
  const idx row = lanes::rowOf(s);
  // NB: the registers of an object of one run.
  withBlocks<T>(h < sideRows<T> ? h : sideRows<T>, [&](auto nb) {
    constexpr int NB = decltype(nb)::value;
    auto object = [&](idx m, const RowPlan::Slot& k) __attribute__((always_inline)) {
      if (k.whole) return rowLanes<T, NB>(s.addr(m, 0, 0), row, x.addr(m, 0), w, int(h), y.addr(m, 0));
      return planRows<T>(k, s.addr(m, 0, 0), row, x.addr(m, 0), w, y.addr(m, 0));
    };
    fastBlocks<RowPlan>(pol, a, x, y, w, h, count, object);
  });
}

// ---- general path, A^T x: column runs side by side --------------------------------------
// The runner sums the results of A^T x a register's width of columns at a
// time down the rows (whole runs from +0 up to four side by side), each run a
// call that reads its order. Here the columns of one order go up to four
// registers side by side through a kernel of that order picked once per
// class of objects, its lanes' sums the runner's adds of the same products.

// n = (NB - 1) * L + C columns of the stored A from pa, each summed down the
// w rows in the lane order (Vn, G, Two) after q rows (sumOf's Vec; Vn = 1,
// G = 1: from +0; Vn = 2, G = 2, q = 0: EvenOdd), stored at pd; true if one is
// NaN.
template <class T, int NB, int C, int Vn, int G, bool Two>
bool colSums(int q, const char* pa, idx row, const char* px, idx w, char* pd) {
  using R = lanes::Reg<T>;
  using V = typename R::V;
  constexpr int L = R::L;
  constexpr idx es = idx(sizeof(T));
  V u[Vn][NB], u2[Vn][NB];
  lanes::staticFor<Vn>([&](auto i) { lanes::staticFor<NB>([&](auto j) { u[i][j] = u2[i][j] = R::zero(); }); });
  constexpr auto width = [](int j) { return j == NB - 1 ? C : L; };
  auto add = [&](V(&t)[NB], idx k) {
    const V xs = R::splat(px + k * es);
    lanes::staticFor<NB>([&](auto j) {
      constexpr int J = decltype(j)::value;
      t[J] = t[J] + R::template load<width(J)>(pa + k * row + J * L * es) * xs;
    });
  };
  for (idx k = 0; k < q; ++k) add(u[0], k);
  const idx e = w - (w - q) % G;
  for (idx k0 = q; k0 < e; k0 += G)
    lanes::staticFor<G / Vn>([&](auto r) {
      constexpr int run = decltype(r)::value;
      lanes::staticFor<Vn>([&](auto i) {
        constexpr int I = decltype(i)::value;
        if constexpr (Two && run % 2) add(u2[I], k0 + run * Vn + I);
        else add(u[I], k0 + run * Vn + I);
      });
    });
  V sum[NB];
  lanes::staticFor<NB>([&](auto j) {
    if constexpr (Two) lanes::staticFor<Vn>([&](auto i) { u[i][j] = u[i][j] + u2[i][j]; });
    if constexpr (Vn == 4) sum[j] = (u[0][j] + u[1][j]) + (u[2][j] + u[3][j]);
    else if constexpr (Vn == 2) sum[j] = u[0][j] + u[1][j];
    else sum[j] = u[0][j];
  });
  for (idx k = e; k < w; ++k) add(sum, k);
  bool nan = false;
  lanes::staticFor<NB>([&](auto j) {
    constexpr int J = decltype(j)::value;
    R::template store<width(J)>(pd + J * L * es, sum[J]);
    nan |= nanLanes<width(J)>(sum[J]);
  });
  return nan;
}
using ColFn = bool (*)(int, const char*, idx, const char*, idx, char*);

// The registers of a run of columns in order o (plain): four from +0, else
// as many as keep the lanes' sums within eight registers.
template <class T>
constexpr int colRegs(const Order& o) {
  if (o.sum == Sum::Zero) return 4;
  if (o.sum == Sum::Vec && o.two) return sizeof(T) == 4 ? 1 : 2;
  return 2;
}

// The kernel of n columns (1 ... colRegs(o) registers' width) in order o
// (plain), or null.
template <class T>
ColFn colKernel(const Order& o, idx n) {
  constexpr int L = lanes::Reg<T>::L;
  auto of = [&](auto vn, auto g, auto two) -> ColFn {
    constexpr int Vn = decltype(vn)::value, G = decltype(g)::value;
    constexpr bool Two = decltype(two)::value;
    const int nb = int((n + L - 1) / L);
    return lanes::withWidth<T>(int(n - (nb - 1) * L), [&](auto c) -> ColFn {
      constexpr int C = decltype(c)::value;
      switch (nb) {
        case 1: return &colSums<T, 1, C, Vn, G, Two>;
        case 2: return &colSums<T, 2, C, Vn, G, Two>;
        case 3:
          if constexpr (Vn == 1) return &colSums<T, 3, C, Vn, G, Two>;
          return nullptr;
        default:
          if constexpr (Vn == 1) return &colSums<T, 4, C, Vn, G, Two>;
          return nullptr;
      }
    });
  };
  using lanes::Int;
  using No = std::false_type;
  using Yes = std::true_type;
  if (o.sum == Sum::Zero) return of(Int<1>{}, Int<1>{}, No{});
  if (o.sum == Sum::EvenOdd) return of(Int<2>{}, Int<2>{}, No{});
  if (o.sum != Sum::Vec || o.lanes != L) return nullptr;
  if (o.g == L && !o.two) return of(Int<L>{}, Int<L>{}, No{});
  if (o.g == 8) return o.two ? of(Int<L>{}, Int<8>{}, Yes{}) : of(Int<L>{}, Int<8>{}, No{});
  return nullptr;
}

// The columns of an object as runs of one order up to colRegs registers'
// width, each with its kernel; worked out once for each class of objects.
struct ColPlan {
  static constexpr idx kMax = OrderCache::kMax;
  struct Run {
    idx start;
    int q;
    ColFn fn;
  };
  struct Slot {
    int key = -1;
    bool fast = false;  // every run has a kernel
    idx runs = 0;
    Run run[kMax];
  };
  template <class T, class Pol, class X>
  [[gnu::noinline]] static void fill(const Pol& pol, const X& x, Place pl, idx h, idx w, Slot& s) {
    s.runs = 0;
    s.fast = true;
    bool zeros = true;  // every column from +0
    for (idx c = 0; c < h;) {
      const Order o = plain(pol.general(x, pl, c, h, w), w);
      zeros = zeros && o.sum == Sum::Zero;
      idx n = 1;
      const idx most = colRegs<T>(o) * lanes::Reg<T>::L;
      while (n < most && c + n < h && plain(pol.general(x, pl, c + n, h, w), w) == o) ++n;
      const ColFn fn = colKernel<T>(o, n);
      s.fast = s.fast && fn;
      s.run[s.runs++] = Run{c, o.q, fn};
      c += n;
    }
    // Columns from +0 in whole registers only: the runner's own kernel is
    // as quick (measured).
    if (zeros && h % lanes::Reg<T>::L == 0) s.fast = false;
  }
};

// A^T x: objects with a kernel for each of their column runs (a block with
// another object goes to the runner).
template <class Pol, class A, class X, class Y>
[[gnu::noinline]] void generalCols(const Pol& pol, const A a, const X x, const Y y, idx w, idx h, idx count) {
  using T = typename A::value_type;
  constexpr idx es = idx(sizeof(T));
  const auto& s = lanes::Stored<A>::of(a);
  const idx row = lanes::rowOf(s);
  auto object = [&](idx m, const ColPlan::Slot& k) __attribute__((always_inline)) {
    if (!k.fast) return true;  // the block to the runner
    const char* pa = s.addr(m, 0, 0);
    const char* px = x.addr(m, 0);
    char* pd = y.addr(m, 0);
    bool nan = false;
    for (idx j = 0; j < k.runs; ++j) {
      const ColPlan::Run& u = k.run[j];
      nan |= u.fn(u.q, pa + u.start * es, row, px, w, pd + u.start * es);
    }
    return nan;
  };
  fastBlocks<ColPlan>(pol, a, x, y, w, h, count, object);
}

// The general path on contiguous elements.
template <class Pol, class A, class X, class Y>
void generalContig(const Pol& pol, const A& a, const X& x, const Y& y, idx w, idx h, idx count) {
  if constexpr (lanes::Stored<A>::trans) generalCols(pol, a, x, y, w, h, count);
  else generalRows(pol, a, x, y, w, h, count);
}

// Pointers per element that step evenly: the general path on the standard
// form's lanes, each element in the order the policy gives it. Every result
// of an object is then summed before its first store only up to eight
// results, and runs of rows or columns are summed before theirs: taken where
// the results lie apart from every source or an object has at most eight
// results, which is where the element-by-element road gives the same bits.
template <class Pol, class A, class X, class Y>
bool standardGeneral(const Pol& pol, const A& a, const X& x, const Y& y, idx w, idx h, idx count) {
  using St = lanes::Stored<A>;
  const idx rows = St::trans ? w : h, cols = St::trans ? h : w;
  lanes::Standard<A> sa;
  lanes::Standard<X> sx;
  lanes::Standard<Y> sy;
  if (!lanes::standard(a, rows, sa) || !lanes::standard(x, w, sx) || !lanes::standard(y, h, sy)) return false;
  if (h > 8) {
    const auto [py, ny] = vecBytes(sy, h, count);
    const auto [px, nx] = vecBytes(sx, w, count);
    const auto [pa, na] = stdBytes(lanes::Stored<lanes::Standard<A>>::of(sa), rows, cols, count);
    if (!bytesApart(py, ny, px, nx) || !bytesApart(py, ny, pa, na)) return false;
  }
  generalContig(pol, sa, sx, sy, w, h, count);
  return true;
}

// Order 2 on contiguous elements. An operand of every object is read once
// per call where no result of an object before the last lies over it
// (destination vectors that step evenly: their span), else for each object.
template <class T, class A, class X, class Y>
void twoByObject(const A& a, const X& x, const Y& y, idx count) {
  using Tree = SquareTree<Fixed::None, 2>;
  if constexpr ((isSingle<A> || isSingle<X>) && lanes::isVecS<Y>) {
    bool apart = true;
    if (count > 1) {
      const auto [py, ny] = vecBytes(y, 2, count - 1);
      if constexpr (isSingle<A>) {
        const auto [pa, na] = stdBytes(lanes::Stored<A>::of(a), 2, 2, 1);
        apart = bytesApart(py, ny, pa, na);
      }
      if constexpr (isSingle<X>) {
        const auto [px, nx] = vecBytes(x, 2, 1);
        apart = apart && bytesApart(py, ny, px, nx);
      }
    }
    if (apart) return lanes::run<T, 2>(Tree{}, a, x, lanes::NoAddend{}, y, count);
  }
  lanes::run<T, 2>(Tree{}, lanes::eachObject(a), lanes::eachObject(x), lanes::NoAddend{}, y, count);
}

// Float standard-layout runs two objects at a time where that reads what the
// object-by-object road reads (mv_two.h); the rest, and every other run, by
// object.
template <class T, class A, class X, class Y>
void unrolledTwo(const A& a, const X& x, const Y& y, idx count) {
  const idx m = lanes::pairsOfTwo<true>(a, x, lanes::NoAddend{}, y, count);
  if (m < count) twoByObject<T>(a.at(m), x.at(m), y.at(m), count - m);
}

// ---- pairs at orders 7 and 8, orders known at compile time ------------------------------
// The pointer-per-object kernels' pairs of objects at orders 7 and 8 run on
// the lanes of the size paths (mv_lanes.h), each result in the order its
// policy gives it, known at compile time: the orders of a pair depend only on
// its place and, where one vector serves every object, on that vector's peel.
// The orders a policy takes so, a bit each (double matrices of order 7 times
// one vector: the rows' own road is quicker, measured).
template <class Pol>
constexpr unsigned constantPairs = 0;
constexpr unsigned kPairs78 = 1u << 7 | 1u << 8;
template <class T>
constexpr unsigned constantPairs<LanePairedOrders<T>> = sizeof(T) == 4 ? kPairs78 : 1u << 8;
template <class T>
constexpr unsigned constantPairs<WidePairedOrders<T>> = kPairs78;
template <class T>
constexpr unsigned constantPairs<RemainderPairedOrders<T>> = kPairs78;
template <class T>
constexpr unsigned constantPairs<TransPairedOrders<T, true>> = kPairs78;
template <class T>
constexpr unsigned constantPairs<TransBothPairedOrders<T, true>> = kPairs78;
template <class T>
constexpr unsigned constantPairs<TransVecPairedOrders<T, true>> = kPairs78;

// Objects from m0 (even) up to end (even) in blocks of pairs whose results
// lie apart from all their sources; returns where it stopped: end, or the
// first object of a block that the runner is to do (its results overlap its
// sources, or one is NaN: which NaN an operation on two NaNs passes on
// follows how the runner's code was compiled). Built in its own translation
// units (mv_pairs.h).
template <class Pol, class A, class X, class Y>
idx pairsAtOrder(const Pol& pol, const A& a, const X& x, const Y& y, idx n, idx m0, idx end);

// An N x N run of an order constantPairs names: the pairs by
// pairsAtOrder, a block it gives back and the last object of an odd run as
// the general path does them.
template <class Pol, class A, class X, class Y>
[[gnu::noinline]] void pairsRun(const Pol& pol, const A a, const X x, const Y y, idx n, idx count) {
  constexpr idx block = 32;
  const idx pairs = count / 2 * 2;
  for (idx m = 0; m < pairs;) {
    m = pairsAtOrder(pol, a, x, y, n, m, pairs);
    if (m == pairs) break;
    const idx b = pairs - m < block ? pairs - m : block;
    generalLanes(pol, a.at(m), x.at(m), y.at(m), n, n, b);
    m += b;
  }
  if (count % 2) generalContig(pol, a.at(pairs), x.at(pairs), y.at(pairs), n, n, 1);
}

template <class Pol, class A, class X, class Y>
VlkStatusCode mulRun(const Pol& pol, const A& a, const X& x, const Y& y, idx w, idx h, idx count) {
  using T = typename A::value_type;
  if (w == 2 && h == 2) {
    // Order 2 unrolled, every result from +0 as the general path sums it, and
    // an operand of every object read as that path reads it (for each object)
    // wherever a result may lie over it.
    using lanes::eachObject;
    if constexpr (allContig<A, X, Y>) {
      unrolledTwo<T>(a, x, y, count);
      return vlkStatusOk;
    } else if constexpr (elemP<A> && elemP<X> && elemP<Y>) {
      lanes::Standard<A> sa;
      lanes::Standard<X> sx;
      lanes::Standard<Y> sy;
      if (lanes::standard(a, 2, sa) && lanes::standard(x, 2, sx) && lanes::standard(y, 2, sy)) {
        unrolledTwo<T>(sa, sx, sy, count);
        return vlkStatusOk;
      }
    } else {
      sizeRun<Fixed::Zero, 2>(eachObject(a), eachObject(x), y, count);
      return vlkStatusOk;
    }
  }
  if (w == h && w >= 3 && w <= 6) {
    const bool done = withSquare<Pol>(pol.size(w, x, y, count), w, [&](auto n, auto f) {
      constexpr int N = decltype(n)::value;
      constexpr Fixed F = decltype(f)::value;
      if constexpr (allContig<A, X, Y>) {
        lanes::run<T, N>(FixedTree<F, N>{}, a, x, lanes::NoAddend{}, y, count);
      } else if constexpr (elemP<A> && elemP<X> && elemP<Y>) {
        // Pointers per element that step evenly: the standard form's lanes.
        lanes::Standard<A> sa;
        lanes::Standard<X> sx;
        lanes::Standard<Y> sy;
        if (lanes::standard(a, N, sa) && lanes::standard(x, N, sx) && lanes::standard(y, N, sy)) {
          lanes::run<T, N>(FixedTree<F, N>{}, sa, sx, lanes::NoAddend{}, sy, count);
        } else {
          // Dense element planes: across the objects, each in its own order
          // (from the first product), the rest one by one.
          idx done = 0;
          if constexpr (F == Fixed::First)
            done = planes::run(planes::Rule::Product, a, x, lanes::NoAddend{}, y, N, N, count,
                               [&](idx m0, idx n) { sizeRun<F, N>(a.at(m0), x.at(m0), y.at(m0), n); });
          if (done < count) sizeRun<F, N>(a.at(done), x.at(done), y.at(done), count - done);
        }
      } else {
        sizeRun<F, N>(a, x, y, count);
      }
    });
    if (done) return vlkStatusOk;
    // No square path: pairs by their compile-time orders, a last object of an
    // odd run by the general path alone.
    if constexpr (allContig<A, X, Y> && Pol::square == Fixed::None) {
      auto pairs = [&](auto n) {
        constexpr int N = decltype(n)::value;
        lanes::runPairs<T, N>(PairTree<T, Pol, N, false>{}, PairTree<T, Pol, N, true>{}, a, x, lanes::NoAddend{}, y,
                              count / 2);
      };
      switch (w) {
        case 3: pairs(lanes::Int<3>{}); break;
        case 4: pairs(lanes::Int<4>{}); break;
        case 5: pairs(lanes::Int<5>{}); break;
        default: pairs(lanes::Int<6>{}); break;
      }
      if (count % 2) generalLanes(pol, a.at(count - 1), x.at(count - 1), y.at(count - 1), w, h, 1);
      return vlkStatusOk;
    }
  }
  if constexpr (allContig<A, X, Y>) {
    if constexpr (lanes::Stored<A>::trans)
      if (transFixedRun(pol, a, x, y, w, h, count)) return vlkStatusOk;
    if constexpr (constantPairs<Pol> != 0)
      if (w == h && (w == 7 || w == 8) && (constantPairs<Pol> >> w & 1)) {
        pairsRun(pol, a, x, y, w, count);
        return vlkStatusOk;
      }
    generalContig(pol, a, x, y, w, h, count);
  } else {
    idx done = 0;
    if constexpr (elemP<A> && elemP<X> && elemP<Y>) {
      if (standardGeneral(pol, a, x, y, w, h, count)) return vlkStatusOk;
      // Dense element planes: across the objects, each sum from +0.
      if constexpr (std::is_same_v<Pol, StridedOrders>)
        done = planes::run(planes::Rule::Product, a, x, lanes::NoAddend{}, y, w, h, count,
                           [&](idx m0, idx n) { generalRun(pol, a.at(m0), x.at(m0), y.at(m0), w, h, n); });
    }
    if (done < count) generalRun(pol, a.at(done), x.at(done), y.at(done), w, h, count - done);
  }
  return vlkStatusOk;
}

// ---- roads of the array products ----------------------------------------------------------
// A road runs a policy on operand accessors over the whole array: on the
// calling thread, or split over the team with each chunk a run of its own.
struct Serial {
  template <class Pol, class A, class X, class Y>
  VlkStatusCode operator()(const Pol& pol, const A& a, const X& x, const Y& y, idx w, idx h, idx count) const {
    return mulRun(pol, a, x, y, w, h, count);
  }
};
struct Parallel {
  template <class Pol, class A, class X, class Y>
  VlkStatusCode operator()(const Pol& pol, const A& a, const X& x, const Y& y, idx w, idx h, idx count) const {
    return runChunks(count, {}, [&](idx s, idx n, void*) { return mulRun(pol, a.at(s), x.at(s), y.at(s), w, h, n); });
  }
};

enum class Layout { S, L, P };

// Parallel thresholds of the array products (the measure must exceed them).
template <class T>
constexpr std::int64_t threshold(Layout l, bool contig) {
  if (l == Layout::P || !contig) return 1440;
  return (l == Layout::S && sizeof(T) == 4) ? 2500 : 3600;
}

}  // namespace mv
}  // namespace vlkm
