// Matrix–vector product kernels: y(r) = sum over k of A(r, k) * x(k), for one
// object or a run of objects, written once on operand accessors.
//
// What varies between the kernels is only the order in which the W products
// of one result element are added. That order is a value (`Order`) chosen per
// element by a small policy type from the shape, the element's row, the
// object's place in the run it was given (objects go in pairs; a last object
// of an odd run is done alone) and, for some kernels, an operand address.
// Square shapes of order 3 to 6 take unrolled size paths whose orders are
// fixed at compile time (`Fixed`).
//
// `forEachResult` hands every finished element to a callback instead of
// storing it. (Gaxpy adds y inside its sums, so its brackets differ and it has
// kernels of its own.)
#pragma once

#include <smmintrin.h>

#include <cstdint>
#include <type_traits>
#include <utility>

#include "frame/access.h"
#include "frame/parallel.h"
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

// Sum of p(0) ... p(w - 1) in the given order.
template <class T, class P>
T sumOf(const Order& o, P&& p, idx w) {
  switch (o.sum) {
    case Sum::First: {
      T s = p(0);
      for (idx k = 1; k < w; ++k) s = s + p(k);
      return s;
    }
    case Sum::EvenOdd: {
      T e = T(0), od = T(0);
      const idx pairs = w / 2;
      for (idx j = 0; j < pairs; ++j) {
        e = e + p(2 * j);
        od = od + p(2 * j + 1);
      }
      T s = e + od;
      if (w % 2) s = s + p(w - 1);
      return s;
    }
    case Sum::Lanes:
    case Sum::Split: {
      const idx q = o.q, g = o.sum == Sum::Split ? 8 : o.g;
      if (w < q + g) break;
      T u[4] = {T(0), T(0), T(0), T(0)}, v[4] = {T(0), T(0), T(0), T(0)};
      for (idx k = 0; k < q; ++k) u[0] = u[0] + p(k);
      const idx e = w - (w - q) % g;
      if (o.sum == Sum::Lanes) {
        for (idx k = q; k < e; ++k) u[(k - q) % 4] = u[(k - q) % 4] + p(k);
      } else {
        for (idx k0 = q; k0 + 8 <= e; k0 += 8)
          for (idx j = 0; j < 4; ++j) {
            u[j] = u[j] + p(k0 + j);
            v[j] = v[j] + p(k0 + 4 + j);
          }
        for (idx j = 0; j < 4; ++j) u[j] = u[j] + v[j];
      }
      T s = o.cross ? (u[0] + u[2]) + (u[1] + u[3]) : (u[0] + u[1]) + (u[2] + u[3]);
      for (idx k = e; k < w; ++k) s = s + p(k);
      return s;
    }
    case Sum::Vec: {
      const idx q = o.q, g = o.g, v = o.lanes;
      if (w < q + g) break;
      T u[4] = {T(0), T(0), T(0), T(0)}, u2[4] = {T(0), T(0), T(0), T(0)};
      for (idx k = 0; k < q; ++k) u[0] = u[0] + p(k);
      const idx e = w - (w - q) % g;
      for (idx k0 = q; k0 < e; k0 += g)
        for (idx j = 0; j < g / v; ++j) {
          T* t = (o.two && j % 2) ? u2 : u;
          for (idx i = 0; i < v; ++i) t[i] = t[i] + p(k0 + j * v + i);
        }
      if (o.two)
        for (idx i = 0; i < v; ++i) u[i] = u[i] + u2[i];
      T s = v == 4 ? (u[0] + u[1]) + (u[2] + u[3]) : u[0] + u[1];
      for (idx k = e; k < w; ++k) s = s + p(k);
      return s;
    }
    case Sum::Zero:
      break;
  }
  T s = T(0);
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
  } else {
    T s = p[0];
    for (int k = 1; k < N; ++k) s = s + p[k];
    return s;
  }
}

// ---- where an object stands in its run ------------------------------------------------
struct Place {
  idx m, len;
  bool paired() const { return m < len / 2 * 2; }
  bool second() const { return m % 2 == 1; }
};

// Rows of an object done alone in blocks of eight: the blocks and a remainder
// of four to seven rows from zero, a remainder of one to three rows by the
// even/odd split.
inline Order blocksOfEight(idx r, idx h) {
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

template <class T>
constexpr Fixed squareOrder() {
  return sizeof(T) == 4 ? Fixed::Interleave : Fixed::Pairwise;
}

// ---- policies: the order of every element of a kernel ----------------------------------
// size(n, x, y, count): the size-path order for W = H = n.
// general(x, place, r, h, w): the order of element r of the object at `place`.

// Strided and pointer-per-element kernels: independent of place and address.
struct StridedOrders {
  template <class X, class Y>
  Fixed size(idx, const X&, const Y&, idx) const { return Fixed::First; }
  template <class X>
  Order general(const X&, Place, idx, idx, idx) const { return zero(); }
};

// One matrix, contiguous elements: rows in blocks of eight.
template <class T>
struct SingleContigOrders {
  template <class X, class Y>
  Fixed size(idx, const X&, const Y&, idx) const { return sizeof(T) == 4 ? Fixed::First : Fixed::Pairwise; }
  template <class X>
  Order general(const X&, Place, idx r, idx h, idx) const { return blocksOfEight(r, h); }
};

// Pairs of objects in blocks of four rows, all from zero; a last object alone.
// `lastRowSplit`: a single remainder row of a pair is the even/odd split.
template <class T, bool lastRowSplit>
struct PairedOrders {
  template <class X, class Y>
  Fixed size(idx, const X&, const Y&, idx) const { return squareOrder<T>(); }
  template <class X>
  Order general(const X&, Place pl, idx r, idx h, idx) const {
    if (!pl.paired()) return blocksOfEight(r, h);
    return (lastRowSplit && h % 4 == 1 && r == h - 1) ? evenOdd() : zero();
  }
};

// Matrix array times one vector, pointer-per-object: pairs take four-lane sums
// peeled to the 16-byte boundary of x.
template <class T>
struct LanePairedOrders {
  template <class X, class Y>
  Fixed size(idx, const X&, const Y&, idx) const { return squareOrder<T>(); }
  template <class X>
  Order general(const X& x, Place pl, idx r, idx h, idx) const {
    if (!pl.paired()) return blocksOfEight(r, h);
    const int q = peel<T>(x.addr(0, 0));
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
  template <class X, class Y>
  Fixed size(idx, const X&, const Y&, idx) const { return squareOrder<T>(); }
  template <class X>
  Order general(const X&, Place pl, idx r, idx h, idx w) const {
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
  template <class X, class Y>
  Fixed size(idx n, const X& x, const Y& y, idx count) const {
    if (n == 5 && count >= 5 && aligned16(x.base, x.obj) && aligned16(y.base, y.obj)) return Fixed::Pairwise;
    return Fixed::Interleave;
  }
  template <class X>
  Order general(const X& x, Place pl, idx, idx, idx) const {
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
  template <class X, class Y>
  Fixed size(idx, const X&, const Y&, idx) const { return sizeof(T) == 4 ? Fixed::None : Fixed::Pairwise; }
  template <class X>
  Order general(const X&, Place pl, idx r, idx h, idx) const {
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
Order transGrouped(int q, idx c, idx width) {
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
  template <class X, class Y>
  Fixed size(idx, const X&, const Y&, idx) const { return Fixed::First; }
  template <class X>
  Order general(const X& x, Place, idx c, idx width, idx) const {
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
  template <class X, class Y>
  Fixed size(idx, const X&, const Y&, idx) const {
    return f32 ? Fixed::FifthEarly : L ? Fixed::Pairwise : Fixed::First;
  }
  template <class X>
  Order general(const X& x, Place pl, idx c, idx width, idx) const {
    const int q = peel<T>(x.addr(0, 0));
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
  template <class X, class Y>
  Fixed size(idx, const X&, const Y&, idx) const {
    return f32 ? Fixed::FifthEarly : L ? Fixed::None : Fixed::First;
  }
  template <class X>
  Order general(const X& x, Place pl, idx c, idx width, idx) const {
    if (!pl.paired()) return transGrouped<T>(peel<T>(x.addr(pl.m, 0)), c, width);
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
  template <class X, class Y>
  Fixed size(idx, const X&, const Y&, idx) const {
    return L ? Fixed::None : f32 ? Fixed::FifthEarly : Fixed::First;
  }
  template <class X>
  Order general(const X& x, Place pl, idx c, idx width, idx) const {
    if (!pl.paired()) return transGrouped<T>(peel<T>(x.addr(pl.m, 0)), c, width);
    const idx k = width % 4;
    const bool rem = c >= width - k;
    const bool lastTwoOfSecond = rem && k == 3 && pl.second() && c > width - 3;
    if (f32 && L) return Order{Sum::Vec, 0, (rem && k == 1) || lastTwoOfSecond ? 8 : 4, false, 4, false};
    if ((rem && k == 1) || (L && lastTwoOfSecond)) return evenOdd();
    return zero();
  }
};

// ---- the runner -------------------------------------------------------------------------
// Every element of y_m = A_m * x_m for m in [0, count), handed to
// emit(m, r, value). Single operands are accessors of object stride 0.
// Sources of an unrolled object, and of a general object of up to eight rows,
// are all read before its first result is handed on; the single operand of
// an unrolled run is read once; general elements are summed in registers.
template <int... I, class F>
inline void unrolled(std::integer_sequence<int, I...>, F&& f) {
  (f(std::integral_constant<int, I>{}), ...);
}

// A single operand is an accessor of object stride 0 (array strides are at
// least one element); pointer-per-object accessors are always arrays.
template <class T, bool C>
bool sameForAll(const MatS<T, C>& a) { return a.obj == 0; }
template <class T, bool C>
bool sameForAll(const VecS<T, C>& a) { return a.obj == 0; }
template <class T>
bool sameForAll(const MatP<T>& a) { return a.obj == 0; }
template <class T>
bool sameForAll(const VecP<T>& a) { return a.obj == 0; }
template <class Acc>
bool sameForAll(const Acc&) { return false; }

// The single operand (x of mav, A of mva) is read once per call, before the
// first store; array operands once per object.
template <Fixed F, int N, class A, class X, class E>
void sizeRun(const A a, const X x, idx count, E&& emit) {  // copies: no aliasing with stores
  using T = typename A::value_type;
  constexpr auto seq = std::make_integer_sequence<int, N>{};
  const bool aOnce = sameForAll(a), xOnce = sameForAll(x);
  if constexpr (N == 4 && F == Fixed::Interleave && std::is_same_v<T, float> && A::contig && X::contig) {
    // Four rows at once: the product rows transposed into columns c0..c3,
    // then (c0 + c2) + (c1 + c3) in every lane, the order of each row.
    auto row = [&](idx m, idx r) { return _mm_loadu_ps(reinterpret_cast<const float*>(a.addr(m, r, 0))); };
    auto vec = [&](idx m) { return _mm_loadu_ps(reinterpret_cast<const float*>(x.addr(m, 0))); };
    __m128 xv = xOnce ? vec(0) : _mm_setzero_ps();
    __m128 a0 = _mm_setzero_ps(), a1 = a0, a2 = a0, a3 = a0;
    if (aOnce) a0 = row(0, 0), a1 = row(0, 1), a2 = row(0, 2), a3 = row(0, 3);
    for (idx m = 0; m < count; ++m) {
      if (!xOnce) xv = vec(m);
      if (!aOnce) a0 = row(m, 0), a1 = row(m, 1), a2 = row(m, 2), a3 = row(m, 3);
      __m128 c0 = _mm_mul_ps(a0, xv), c1 = _mm_mul_ps(a1, xv), c2 = _mm_mul_ps(a2, xv), c3 = _mm_mul_ps(a3, xv);
      _MM_TRANSPOSE4_PS(c0, c1, c2, c3);
      alignas(16) float y[4];
      _mm_store_ps(y, _mm_add_ps(_mm_add_ps(c0, c2), _mm_add_ps(c1, c3)));
      unrolled(seq, [&](auto r) { emit(m, idx(r), y[r]); });
    }
    return;
  }
  T av[N][N] = {}, xv[N] = {};
  auto loadA = [&](idx m) {
    unrolled(seq, [&](auto r) { unrolled(seq, [&](auto k) { av[r][k] = a.ld(m, r, k); }); });
  };
  auto loadX = [&](idx m) { unrolled(seq, [&](auto k) { xv[k] = x.ld(m, k); }); };
  if (aOnce) loadA(0);
  if (xOnce) loadX(0);
  for (idx m = 0; m < count; ++m) {
    if (!xOnce) loadX(m);
    if (!aOnce) loadA(m);
    T y[N];
    unrolled(seq, [&](auto r) {
      T p[N];
      unrolled(seq, [&](auto k) { p[k] = av[r][k] * xv[k]; });
      y[r] = fixedSum<F, N>(p, r);
    });
    unrolled(seq, [&](auto r) { emit(m, idx(r), y[r]); });
  }
}

template <int N, class A, class X, class E>
bool sizeDispatch(Fixed f, const A& a, const X& x, idx count, E& emit) {
  switch (f) {
    case Fixed::First: sizeRun<Fixed::First, N>(a, x, count, emit); return true;
    case Fixed::Pairwise: sizeRun<Fixed::Pairwise, N>(a, x, count, emit); return true;
    case Fixed::Interleave: sizeRun<Fixed::Interleave, N>(a, x, count, emit); return true;
    case Fixed::FifthEarly: sizeRun<Fixed::FifthEarly, N>(a, x, count, emit); return true;
    case Fixed::None: break;
  }
  return false;
}

template <class Pol, class A, class X, class Y, class E>
void forEachResult(const Pol& pol, const A a, const X x, const Y& y, idx w, idx h, idx count, E&& emit) {
  using T = typename A::value_type;
  if (w == h && w >= 3 && w <= 6) {
    const Fixed f = pol.size(w, x, y, count);
    if (w == 3 && sizeDispatch<3>(f, a, x, count, emit)) return;
    if (w == 4 && sizeDispatch<4>(f, a, x, count, emit)) return;
    if (w == 5 && sizeDispatch<5>(f, a, x, count, emit)) return;
    if (w == 6 && sizeDispatch<6>(f, a, x, count, emit)) return;
  }
  // An object of up to eight rows is summed whole before its first result is
  // handed on (a destination over its own sources then reads them intact).
  constexpr idx held = 8;
  for (idx m = 0; m < count; ++m) {
    T v[held];
    for (idx r = 0; r < h; ++r) {
      const Order o = pol.general(x, Place{m, count}, r, h, w);
      const T s = sumOf<T>(o, [&](idx k) { return a.ld(m, r, k) * x.ld(m, k); }, w);
      if (h > held) emit(m, r, s);
      else v[r] = s;
    }
    if (h <= held)
      for (idx r = 0; r < h; ++r) emit(m, r, v[r]);
  }
}

// y_m = A_m * x_m, every element stored once.
template <class Pol, class A, class X, class Y>
VlkStatusCode mulRun(const Pol& pol, const A& a, const X& x, const Y& y, idx w, idx h, idx count) {
  forEachResult(pol, a, x, y, w, h, count, [y](idx m, idx r, typename A::value_type v) { y.st(m, r, v); });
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
