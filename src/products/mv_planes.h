// Matrix-vector products and Gaxpy on dense element planes: pointer-per-element
// operands whose array objects lie next to each other (ObjStride the element
// size) and whose element pointers step evenly, so that element (r, k) of
// object m lies at base + r * row + k * el + m * sizeof(T). Lane l of a
// register holds object m + l; every result element of L objects is one
// register, formed with the same operations in the same order as its object's
// own sum:
//
//   s = p(t0) [+ y] + p(t1) + ... + p(t(n-1)) [+ y] [+ 0],   p(k) = A(r, k) * x(k)
//
// (a chain: the square orders' own bracketings, or the sum from +0 of the
// general path, its zero added last: (+0 + a) + b = (a + b) + 0 for every a
// and b). The run goes in blocks of objects, and in each block one result
// position at a time over all its objects, so that x and y are met again
// from the caches (blockOf).
//
// Where two NaN operands meet, which one an operation passes on is the
// compiled code's choice; a block with a NaN among its results is therefore
// done again on the road the call would take without planes, so its NaN
// payloads are that road's. The road is taken only where the results lie apart
// from every source element and from each other: the sources of a block done
// again are as they were, and no order of reads and stores can matter. Objects
// past the last whole register are left to the caller.
#pragma once

#include <smmintrin.h>

#include <cstdint>
#include <type_traits>

#include "frame/access.h"
#include "frame/planes.h"
#include "frame/simd.h"
#include "frame/steps.h"
#include "products/mv_lanes.h"

namespace vlkm {
namespace mv {
namespace planes {

using lanes::Reg;

// ---- operands --------------------------------------------------------------------------
// A pointer-per-element operand as base and steps: element (r, c) of object m
// at base + r * row + c * el + m * sizeof(T) (a single operand: object 0).
struct Stepped {
  char* base;
  idx row, el;
};

template <class X>
struct Leaf {
  using type = X;
  static constexpr bool trans = false;
  static const X& of(const X& x) { return x; }
};
template <class A>
struct Leaf<Trans<A>> {
  using type = typename Leaf<A>::type;
  static constexpr bool trans = !Leaf<A>::trans;
  static const type& of(const Trans<A>& x) { return Leaf<A>::of(x.a); }
};
template <class A>
struct Leaf<Single<A>> {
  using type = typename Leaf<A>::type;
  static constexpr bool trans = Leaf<A>::trans;
  static const type& of(const Single<A>& x) { return Leaf<A>::of(x.a); }
};

template <class X>
constexpr bool isElemP = false;
template <class T>
constexpr bool isElemP<MatP<T>> = true;
template <class T>
constexpr bool isElemP<VecP<T>> = true;
template <class X>
constexpr bool planed = isElemP<typename Leaf<X>::type>;

inline std::uintptr_t at(const void* pp, idx k) { return reinterpret_cast<std::uintptr_t>(entry(pp, k)); }
// A step the run may multiply by an index of an int-sized shape.
inline bool bounded(std::uintptr_t s) { return s + (kRunStepBound - 1) <= 2 * (kRunStepBound - 1); }

// The stepped form of a matrix operand of rows x cols elements as read (a
// transposed one: its stored rows are the columns read), when its entries
// step evenly and an array's objects lie next to each other.
template <class A>
bool stepped(const A& a, idx rows, idx cols, Stepped& s) {
  using T = typename A::value_type;
  const auto& p = Leaf<A>::of(a);
  constexpr bool tr = Leaf<A>::trans;
  if (!isSingle<A> && p.obj != idx(sizeof(T))) return false;
  const idx sr = tr ? cols : rows, sc = tr ? rows : cols;  // as stored
  const auto entryAt = [&](idx r, idx c) { return at(p.pp, r * p.w + c); };
  const Steps st = stepsOf(entryAt, sr, sc);
  if (!bounded(st.row) || !bounded(st.el) || !stepsEvenly(entryAt, sr, sc, st)) return false;
  s.base = reinterpret_cast<char*>(st.e0) + p.off;
  s.row = idx(tr ? st.el : st.row);
  s.el = idx(tr ? st.row : st.el);
  return true;
}
template <class V>
bool steppedVec(const V& v, idx n, Stepped& s) {
  using T = typename V::value_type;
  const auto& p = Leaf<V>::of(v);
  if (!isSingle<V> && p.obj != idx(sizeof(T))) return false;
  const auto entryAt = [&](idx, idx k) { return at(p.pp, k); };
  const Steps st = stepsOf(entryAt, 1, n);
  if (!bounded(st.el) || !stepsEvenly(entryAt, 1, n, st)) return false;
  s.base = reinterpret_cast<char*>(st.e0) + p.off;
  s.row = 0;
  s.el = idx(st.el);
  return true;
}

// The bytes of an operand's elements, one range per element position (each
// `len` bytes: the run's objects of an array, one element of a single),
// added in the order of their addresses where the steps allow (a transposed
// operand column by column), so that sorting them costs a pass.
constexpr int kMaxPlanes = 1024;
template <int Max>
void addPlanes(Planes<Max>& p, const Stepped& s, idx rows, idx cols) {
  if (s.el > s.row && rows > 1) {
    for (idx c = 0; c < cols; ++c)
      for (idx r = 0; r < rows; ++r) p.add(s.base + r * s.row + c * s.el);
    return;
  }
  for (idx r = 0; r < rows; ++r)
    for (idx c = 0; c < cols; ++c) p.add(s.base + r * s.row + c * s.el);
}

// ---- result chains ----------------------------------------------------------------------
// The sum of one result: n products in the order t[0 .. n-1], y added after
// the first yAt of them (1 or n; 0: no y), and + 0 last where the sum starts
// from +0.
constexpr int kMaxTerms = 64;
struct Chain {
  int n = 0, yAt = 0;
  bool zero = false;
  int t[kMaxTerms];
};

// The sums of the pointer-per-element kernels. Square orders 3 to 6 of the
// products: from the first product; of Gaxpy with y per object (Far): the
// last row from p(N-1) + y, then p0, p1, ...; the other rows from p0 + p(N-1),
// then p1, ..., y last (order 3: ascending, y last); of Gaxpy with one y
// (Lead): from p(N-1) + y, then p0, p1, ... (order 3: p0 + y, then p1, p2).
// Other shapes: from +0 in ascending k, y last.
enum class Rule { Product, Far, Lead };
inline void chainOf(Rule rule, bool hasY, bool square, idx r, idx h, idx w, Chain& c) {
  c.n = int(w);
  c.zero = !square;
  c.yAt = hasY ? int(w) : 0;
  for (int k = 0; k < int(w); ++k) c.t[k] = k;
  if (!square || rule == Rule::Product || w == 3) {
    if (square && rule == Rule::Lead) c.yAt = 1;  // order 3: p0 + y first
    return;
  }
  const bool last = r == h - 1;
  if (rule == Rule::Lead || last) {
    c.t[0] = int(w) - 1;
    for (int k = 1; k < int(w); ++k) c.t[k] = k - 1;
    c.yAt = 1;
  } else {
    c.t[1] = int(w) - 1;
    for (int k = 2; k < int(w); ++k) c.t[k] = k - 1;
  }
}

// ---- one result position over a span of objects ---------------------------------------
// The operands of result r: A's row and x as element addresses of object 0
// in the chain's order (with the order known only at run time, which is
// then ascending: the first and the step), or, for a single operand, its
// values in every lane; y and the result as the addresses of their element r.
template <class T>
struct Row {
  using V = typename Reg<T>::V;
  const char* a[kMaxTerms];
  const char* x[kMaxTerms];
  V av[kMaxTerms], xv[kMaxTerms];
  idx aStep, xStep;
  const char* y;
  V yv;
  char* d;
};

// The objects [m0, m1) of result r, G registers of L objects at a step (NT:
// the chain's products, 0 when known only at run time); seen[] gains every
// result.
template <class T, int NT, bool SA, bool SX, int YK, int G>
[[gnu::always_inline]] inline void span(const Row<T>& row, const Chain& ch, idx m0, idx m1, bool past,
                                        typename Reg<T>::V (&seen)[G]) {
  using R = Reg<T>;
  using V = typename R::V;
  constexpr int L = R::L;
  constexpr idx es = idx(sizeof(T));
  constexpr int K = NT > 0 ? NT : 1;
  const int n = NT > 0 ? NT : ch.n;
  const int yAt = ch.yAt;
  const bool zero = ch.zero;
  // Locals: the stores of the results cannot reach them.
  const char* a[K];
  const char* x[K];
  V av[SA ? K : 1], xv[SX ? K : 1];
  lanes::staticFor<K>([&](auto i) {
    a[i] = row.a[i];
    x[i] = row.x[i];
    if constexpr (SA) av[i] = row.av[i];
    if constexpr (SX) xv[i] = row.xv[i];
  });
  const idx aStep = row.aStep, xStep = row.xStep;
  const char* const y = row.y;
  const V yv = row.yv;
  char* const d = row.d;
  for (idx m = m0; m < m1; m += G * L) {
    const idx o = m * es;
    // Term i of register g: with the order known at compile time from the
    // locals, else from the row (a single's values) or the first and the step.
    const auto term = [&](int i, int g, const char* pa, const char* px) {
      const idx og = o + g * L * es;
      V ai, xi;
      if constexpr (SA) ai = NT > 0 ? av[i] : row.av[i];
      else ai = R::template load<L>(pa + og);
      if constexpr (SX) xi = NT > 0 ? xv[i] : row.xv[i];
      else xi = R::template load<L>(px + og);
      return ai * xi;
    };
    const auto addY = [&](V& s, int g) {
      if constexpr (YK == 1) s = s + yv;
      else if constexpr (YK == 2) s = s + R::template load<L>(y + o + g * L * es);
    };
    V s[G];
    lanes::staticFor<G>([&](auto g) { s[g] = term(0, g, a[0], x[0]); });
    if (yAt == 1) lanes::staticFor<G>([&](auto g) { addY(s[g], g); });
    if constexpr (NT > 0) {
      lanes::staticFor<K - 1>([&](auto j) {
        constexpr int i = decltype(j)::value + 1;
        lanes::staticFor<G>([&](auto g) { s[g] = s[g] + term(i, g, a[i], x[i]); });
      });
    } else {
      const char* pa = a[0];
      const char* px = x[0];
      for (int i = 1; i < n; ++i) {
        pa += aStep;
        px += xStep;
        lanes::staticFor<G>([&](auto g) { s[g] = s[g] + term(i, g, pa, px); });
      }
    }
    if (yAt == n && n > 1) lanes::staticFor<G>([&](auto g) { addY(s[g], g); });
    if (zero) lanes::staticFor<G>([&](auto g) { s[g] = s[g] + R::zero(); });
    lanes::staticFor<G>([&](auto g) {
      if (past) streamStore(d + o + g * L * es, s[g]);
      else R::template store<L>(d + o + g * L * es, s[g]);
      seen[g] = seen[g] + s[g];
    });
  }
}

inline bool anyNaN(__m128 v) { return _mm_movemask_ps(_mm_cmpunord_ps(v, v)) != 0; }
inline bool anyNaN(__m128d v) { return _mm_movemask_pd(_mm_cmpunord_pd(v, v)) != 0; }

// ---- the run --------------------------------------------------------------------------
// Objects per block: x's planes (and a row's planes of A, y and the result)
// of a block within about half the level-1 cache where A is one matrix for
// all; where A has a matrix per object, within about half the level-2 cache:
// A's planes, each read once, then stream in stretches long enough for the
// processor to foresee them.
template <class T>
idx blockOf(idx w, bool aPerObject) {
  constexpr idx step = 4 * Reg<T>::L;
  const idx budget = aPerObject ? idx(256) << 10 : idx(16) << 10;
  const idx b = budget / ((2 * w + 2) * idx(sizeof(T)));
  return b < step ? step : b / step * step;
}

// y_m (+)= A_m x_m over objects [0, done) of one block after another; a
// block with a NaN among its results goes again through old(m0, n), the
// road without planes on objects [m0, m0 + n). `past`: the results stored
// past the caches (d's planes at 16-byte boundaries).
template <class T, int NT, bool SA, bool SX, int YK, class Old>
void blocks(const Stepped& a, const Stepped& x, const Stepped& y, const Stepped& d, Rule rule, bool square, idx w,
            idx h, idx done, bool past, Old&& old) {
  using R = Reg<T>;
  using V = typename R::V;
  constexpr int L = R::L;
  const idx block = blockOf<T>(w, !SA);
  Chain ch;
  Row<T> row;
  for (idx m0 = 0; m0 < done; m0 += block) {
    const idx m1 = done - m0 < block ? done : m0 + block;
    const idx wide = m0 + (m1 - m0) / (4 * L) * (4 * L);
    V seen[4] = {R::zero(), R::zero(), R::zero(), R::zero()};
    V seen1[1] = {R::zero()};
    for (idx r = 0; r < h; ++r) {
      chainOf(rule, YK != 0, square, r, h, w, ch);
      for (int i = 0; i < ch.n; ++i) {
        const int k = ch.t[i];
        const char* pa = a.base + r * a.row + k * a.el;
        const char* px = x.base + k * x.el;
        row.a[i] = pa;
        row.x[i] = px;
        if constexpr (SA) row.av[i] = R::splat(pa);
        if constexpr (SX) row.xv[i] = R::splat(px);
      }
      row.aStep = a.el;
      row.xStep = x.el;
      row.y = y.base + r * y.el;
      if constexpr (YK == 1) row.yv = R::splat(row.y);
      row.d = d.base + r * d.el;
      span<T, NT, SA, SX, YK, 4>(row, ch, m0, wide, past, seen);
      span<T, NT, SA, SX, YK, 1>(row, ch, wide, m1, past, seen1);
    }
    if (past) streamFence();
    const V all = (seen[0] + seen[1]) + ((seen[2] + seen[3]) + seen1[0]);
    if (anyNaN(all)) old(m0, m1 - m0);
  }
}

// The run of a call on dense element planes, when its operands are such and
// its results lie apart: the objects done (a multiple of L; 0 where the road
// does not fit). A, x, y: the sources (y an addend, or NoAddend), d: the
// result; h x w as read.
template <class A, class X, class Y, class D, class Old>
idx run(Rule rule, const A& a, const X& x, const Y& y, const D& d, idx w, idx h, idx count, Old&& old) {
  using T = typename D::value_type;
  constexpr bool hasY = lanes::hasAddend<Y>;
  constexpr int L = Reg<T>::L;
  if constexpr (!planed<A> || !planed<X> || !planed<D> || (hasY && !planed<Y>)) {
    return 0;
  } else {
    if (count < L || w > kMaxTerms || w * h > kMaxPlanes || h > kMaxPlanes) return 0;
    Stepped sa, sx, sy{}, sd;
    if (!stepped(a, h, w, sa) || !steppedVec(x, w, sx) || !steppedVec(d, h, sd)) return 0;
    if constexpr (hasY)
      if (!steppedVec(y, h, sy)) return 0;
    const std::uintptr_t len = std::uintptr_t(count) * sizeof(T);
    Planes<kMaxPlanes> pd(len), ps(len), p1(sizeof(T));
    addPlanes(pd, sd, 1, h);
    addPlanes(isSingle<A> ? p1 : ps, sa, h, w);
    addPlanes(isSingle<X> ? p1 : ps, sx, 1, w);
    if constexpr (hasY) addPlanes(isSingle<Y> ? p1 : ps, sy, 1, h);
    pd.sort();
    ps.sort();
    p1.sort();
    if (!pd.disjoint() || !apart(pd, ps) || !apart(pd, p1)) return 0;
    const idx done = count / L * L;
    const bool square = w == h && w >= 3 && w <= 6;
    const idx planes = idx(pd.size() + ps.size());
    const bool past = planes * idx(len) > kStreamBytes && reinterpret_cast<std::uintptr_t>(sd.base) % 16 == 0 &&
                      (h == 1 || sd.el % 16 == 0);
    constexpr bool SA = isSingle<A>, SX = isSingle<X>;
    constexpr int YK = !hasY ? 0 : isSingle<Y> ? 1 : 2;
    switch (w) {
      case 2: blocks<T, 2, SA, SX, YK>(sa, sx, sy, sd, rule, square, w, h, done, past, old); break;
      case 3: blocks<T, 3, SA, SX, YK>(sa, sx, sy, sd, rule, square, w, h, done, past, old); break;
      case 4: blocks<T, 4, SA, SX, YK>(sa, sx, sy, sd, rule, square, w, h, done, past, old); break;
      case 5: blocks<T, 5, SA, SX, YK>(sa, sx, sy, sd, rule, square, w, h, done, past, old); break;
      case 6: blocks<T, 6, SA, SX, YK>(sa, sx, sy, sd, rule, square, w, h, done, past, old); break;
      default: blocks<T, 0, SA, SX, YK>(sa, sx, sy, sd, rule, square, w, h, done, past, old); break;
    }
    return done;
  }
}

}  // namespace planes
}  // namespace mv
}  // namespace vlkm
