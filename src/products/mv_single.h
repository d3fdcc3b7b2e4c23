// One matrix times one vector on the calling thread: the shapes without a
// size path, straight from the operands' addresses.
//
// The array runner works out the orders of an object's results once per
// class of objects and keeps them; one object has nothing to share them with,
// so here each run of neighbouring results of one order (up to a register's
// width) takes its order from the policy as it is reached and goes through
// the same lane kernels as the runner's (rowsRun, columnRun, zeroColumns):
// every result gets exactly the bits the runner gives it. An object of up to
// eight results is summed whole before its first store; a larger one is
// taken here only when its results lie apart from both sources, else the
// caller keeps the runner's road.
#pragma once

#include <cstring>

#include "frame/access.h"
#include "products/mv_kernels.h"
#include "products/square_path.h"

namespace vlkm {
namespace mv {
namespace solo {

constexpr idx kHeld = 8;  // results summed before the first store

// The results from r on that share the order of result r (o), at most `most`
// of them. The orders of one object change only where a block of eight
// results starts or where the remainder after the last whole block does: a
// span that ends there is taken whole when its last result agrees with its
// first, else result by result.
template <class Pol, class X>
[[gnu::always_inline]] inline idx sameOrder(const Pol& pol, const X& x, idx r, idx h, idx w, idx most, Order& o) {
  o = pol.general(x, Place{0, 1}, r, h, w);
  const idx tail = h - h % 8;
  idx end = r < tail ? (r / 8 + 1) * 8 : h;
  if (end - r > most) end = r + most;
  if (end - r > 1 && !(pol.general(x, Place{0, 1}, end - 1, h, w) == o)) {
    idx n = 1;
    while (r + n < end && pol.general(x, Place{0, 1}, r + n, h, w) == o) ++n;
    return n;
  }
  return end - r;
}

// Lane i of the register of L lanes at v, in every lane.
template <int i>
[[gnu::always_inline]] inline __m128 lane(__m128 v) {
  return _mm_shuffle_ps(v, v, _MM_SHUFFLE(i, i, i, i));
}
template <int i>
[[gnu::always_inline]] inline __m128d lane(__m128d v) {
  return _mm_shuffle_pd(v, v, i ? 3 : 0);
}

// Eight consecutive rows of A times x, each row's sum from +0 in ascending k,
// the rows the lanes of 8 / L registers: A's columns reach the lanes by
// transposing blocks of L rows, x is read L elements at a time and each
// element spread over the lanes. Every source is read before the first of
// the eight results is stored.
template <class T>
void eightRows(const char* pa, idx row, const char* px, idx w, char* pd) {
  using R = lanes::Reg<T>;
  using V = typename R::V;
  constexpr int L = R::L, G = 8 / L;
  constexpr idx es = idx(sizeof(T));
  V acc[G];
  lanes::staticFor<G>([&](auto g) { acc[g] = R::zero(); });
  idx k = 0;
  for (; k + L <= w; k += L) {
    const V xv = R::template load<L>(px + k * es);
    lanes::staticFor<G>([&](auto g) {
      V b[L];
      lanes::staticFor<L>([&](auto i) { b[i] = R::template load<L>(pa + (g * L + i) * row + k * es); });
      R::transpose(b);
      lanes::staticFor<L>([&](auto i) { acc[g] = acc[g] + b[i] * lane<decltype(i)::value>(xv); });
    });
  }
  for (; k < w; ++k) {
    const V xs = R::splat(px + k * es);
    lanes::staticFor<G>([&](auto g) {
      T c[L];
      lanes::staticFor<L>([&](auto i) { c[i] = load<T>(pa + (g * L + i) * row + k * es); });
      V col;
      std::memcpy(&col, c, sizeof(col));
      acc[g] = acc[g] + col * xs;
    });
  }
  lanes::staticFor<G>([&](auto g) { R::template store<L>(pd + g * L * es, acc[g]); });
}

// Eight consecutive columns of A (stored rows `row` bytes apart) times x down
// the w rows, the columns the lanes of 8 / L registers, each column summed in
// G lane sums: the rows before q into sum 0, then row q + j*G + i into sum i,
// the sums combined ((s0 + s1) + (s2 + s3), or s0 + s1), then the rows from
// w - (w - q) mod G on one by one (the caller has checked w >= q + G). Every
// source is read before the first of the eight results is stored.
template <class T, int G>
void eightColumns(idx q, const char* pa, idx row, const char* px, idx w, char* pd) {
  using R = lanes::Reg<T>;
  using V = typename R::V;
  constexpr int L = R::L, B = 8 / L;
  constexpr idx es = idx(sizeof(T));
  V acc[G][B];
  lanes::staticFor<G>([&](auto i) { lanes::staticFor<B>([&](auto j) { acc[i][j] = R::zero(); }); });
  auto add = [&](V(&s)[B], idx r) {
    const V xs = R::splat(px + r * es);
    const char* ra = pa + r * row;
    lanes::staticFor<B>([&](auto j) { s[j] = s[j] + R::template load<L>(ra + j * L * es) * xs; });
  };
  for (idx r = 0; r < q; ++r) add(acc[0], r);
  const idx e = w - (w - q) % G;
  for (idx r = q; r < e; r += G) lanes::staticFor<G>([&](auto i) { add(acc[i], r + decltype(i)::value); });
  V s[B];
  lanes::staticFor<B>([&](auto j) {
    if constexpr (G == 4) s[j] = (acc[0][j] + acc[1][j]) + (acc[2][j] + acc[3][j]);
    else if constexpr (G == 2) s[j] = acc[0][j] + acc[1][j];
    else s[j] = acc[0][j];
  });
  for (idx r = e; r < w; ++r) add(s, r);
  lanes::staticFor<B>([&](auto j) { R::template store<L>(pd + j * L * es, s[j]); });
}

// A block of eight results of order o by a kernel written out for it: rows
// from +0, columns from +0 or in lane sums of a register's width without a
// second accumulator. False (nothing done) for any other order.
template <class T, bool Tr>
[[gnu::always_inline]] inline bool eight(const Order& o, const char* pa, idx row, const char* px, idx w, char* pd) {
  constexpr int L = lanes::Reg<T>::L;
  if constexpr (Tr) {
    if (o.sum == Sum::Vec && !o.two && o.g == L && o.lanes == L && w >= o.q + L) {
      eightColumns<T, L>(o.q, pa, row, px, w, pd);
      return true;
    }
    if (o.sum == Sum::Zero || (o.sum == Sum::Vec && w < o.q + o.g)) {
      eightColumns<T, 1>(0, pa, row, px, w, pd);
      return true;
    }
    return false;
  } else {
    if (o.sum != Sum::Zero) return false;
    eightRows<T>(pa, row, px, w, pd);
    return true;
  }
}

// y = A x (Tr: A^T x) for h results of w products each, A's stored rows
// `row` bytes apart, x and y contiguous; orders from pol.
//
// Every whole block of eight results takes one order in the policies served
// here (the orders change only where the remainder after the last block
// starts): where the first and the last result of the blocks agree and a
// kernel is written out for their order, the blocks go through it.
// The results from r on, after the whole blocks the caller has done: runs
// of one order by the lane kernels, up to kHeld results summed before the
// first store.
template <class T, bool Tr, class Pol>
[[gnu::noinline]] void generalRest(const Pol pol, const char* pa, idx row, const char* px, char* pd, idx w, idx h,
                                   idx r) {
  constexpr int L = lanes::Reg<T>::L;
  constexpr idx es = idx(sizeof(T));
  const VecS<T, true> x{mut(px), 0, {}};
  T v[kHeld] = {};  // zeroed: -O3 cannot see that the results below h are set before they are read
  char* const out = h <= kHeld ? reinterpret_cast<char*>(v) : pd;
  for (; r < h;) {
    Order o;
    const idx n = sameOrder(pol, x, r, h, w, 4 * L, o);
    char* const d = out + r * es;
    if constexpr (Tr) {
      // Whole runs of columns from +0 go up to four side by side.
      const char* const a = pa + r * es;
      switch (o.sum == Sum::Zero ? n / L : 0) {
        case 0:
          for (idx j = 0; j < n; j += L) columnRun<T>(o, int(n - j < L ? n - j : L), a + j * es, row, px, w, d + j * es);
          r += n;
          break;
        case 1: zeroColumns<T, 1>(a, row, px, w, d); r += L; break;
        case 2: zeroColumns<T, 2>(a, row, px, w, d); r += 2 * L; break;
        case 3: zeroColumns<T, 3>(a, row, px, w, d); r += 3 * L; break;
        default: zeroColumns<T, 4>(a, row, px, w, d); r += 4 * L; break;
      }
    } else {
      for (idx j = 0; j < n; j += L)
        rowsRun<T>(o, int(n - j < L ? n - j : L), pa + (r + j) * row, row, px, w, d + j * es, true);
      r += n;
    }
  }
  if (h <= kHeld) putHeld<T>(pd, v, h);
}

// y = A x (Tr: A^T x) for h results of w products each, A's stored rows
// `row` bytes apart, x and y contiguous; orders from pol.
//
// Every whole block of eight results takes one order in the policies served
// here (the orders change only where the remainder after the last block
// starts): where the first and the last result of the blocks agree and a
// kernel is written out for their order, the blocks go through it. A shape
// of whole blocks only is done here without a call of the remainder's road.
template <class T, bool Tr, class Pol>
[[gnu::always_inline]] inline void general(const Pol& pol, const char* pa, idx row, const char* px, char* pd, idx w,
                                           idx h) {
  constexpr idx es = idx(sizeof(T));
  const VecS<T, true> x{mut(px), 0, {}};
  const idx blocks = h - h % 8;
  idx r = 0;
  if (blocks > 0) {
    const Order o = pol.general(x, Place{0, 1}, 0, h, w);
    if (o == pol.general(x, Place{0, 1}, blocks - 1, h, w) && eight<T, Tr>(o, pa, row, px, w, pd))
      for (r = 8; r < blocks; r += 8) eight<T, Tr>(o, pa + r * (Tr ? es : row), row, px, w, pd + r * es);
  }
  if (r < h) generalRest<T, Tr>(pol, pa, row, px, pd, w, h, r);
}

// The same where it gives the runner's bits: false (nothing done) for more
// than kHeld results when they share a byte with A or x.
template <class T, bool Tr, class Pol>
[[gnu::always_inline]] inline bool generalApart(const Pol& pol, const char* pa, idx row, const char* px, char* pd,
                                                idx w, idx h) {
  if (h > kHeld) {
    constexpr idx es = idx(sizeof(T));
    const auto [a, na] = Tr ? matBytes<T>(pa, row, w, h) : matBytes<T>(pa, row, h, w);
    if (!bytesApart(pd, h * es, px, w * es) || !bytesApart(pd, h * es, a, na)) return false;
  }
  general<T, Tr>(pol, pa, row, px, pd, w, h);
  return true;
}

// Up to kHeld results of one object whose every element has its own pointer
// (entry i of a pointer array plus its offset), each from +0 in ascending k:
// B groups of a register's width, lane i of group j result j*L + i, the
// column of a group gathered element by element (A(r, k) at entry r*cols + k,
// transposed k*cols + r). Every source is read before the first store; the
// results are stored in ascending order, each destination entry read when
// its result is stored.
template <class T, bool Tr, int B>
[[gnu::noinline]] void heldP(const void* ppa, idx offA, idx cols, const void* ppx, idx offX, const void* ppd, idx offD,
                             idx w, idx h) {
  using R = lanes::Reg<T>;
  using V = typename R::V;
  constexpr int L = R::L;
  const int last = int(h - (B - 1) * L);  // results of the last group
  auto lanesOf = [&](int j) { return j + 1 < B ? L : last; };
  V acc[B];
  lanes::staticFor<B>([&](auto j) { acc[j] = R::zero(); });
  for (idx k = 0; k < w; ++k) {
    const V xs = R::splat(entry(ppx, k) + offX);
    lanes::staticFor<B>([&](auto jj) {
      constexpr int j = decltype(jj)::value;
      auto at = [&](int i) {
        const idx r = j * L + i;
        return entry(ppa, Tr ? k * cols + r : r * cols + k) + offA;
      };
      const V col = lanes::withWidth<T>(lanesOf(j), [&](auto n) {
        constexpr int N = decltype(n)::value;
        if constexpr (N == 1) return R::template load<1>(at(0));
        else return lanes::Elems<T>::template gather<N>(at);
      });
      acc[j] = acc[j] + col * xs;
    });
  }
  lanes::staticFor<B>([&](auto jj) {
    constexpr int j = decltype(jj)::value;
    T c[L];
    std::memcpy(c, &acc[j], sizeof(c));
    for (int i = 0; i < lanesOf(j); ++i) store<T>(entry(ppd, j * L + i) + offD, c[i]);
  });
}

// More than kHeld results of one object whose every element has its own
// pointer, each from +0 in ascending k, one result at a time: its row (Tr:
// column) of A and x read, then the result stored before the next one reads
// anything, so that a destination over a source reads what the element-by-
// element road reads. x is read once for all results where no result lies
// over it.
template <class T, bool Tr>
[[gnu::noinline]] void eachP(const void* ppa, idx offA, idx cols, const void* ppx, idx offX, const void* ppd,
                             idx offD, idx w, idx h) {
  constexpr idx es = idx(sizeof(T));
  constexpr idx kKept = 32;  // elements of x read once
  auto range = [](const void* pp, idx off, idx n, std::uintptr_t& lo, std::uintptr_t& hi) {
    lo = UINTPTR_MAX;
    hi = 0;
    for (idx i = 0; i < n; ++i) {
      const auto a = reinterpret_cast<std::uintptr_t>(entry(pp, i) + off);
      lo = a < lo ? a : lo;
      hi = a > hi ? a : hi;
    }
  };
  auto sumAt = [&](idx r, auto&& xk) {
    const idx a0 = Tr ? r : r * cols, step = Tr ? cols : 1;
    T s{};
#pragma GCC unroll 4
    for (idx k = 0; k < w; ++k) s = s + load<T>(entry(ppa, a0 + k * step) + offA) * xk(k);
    store<T>(entry(ppd, r) + offD, s);
  };
  if (w <= kKept) {
    std::uintptr_t xlo, xhi, ylo, yhi;
    range(ppx, offX, w, xlo, xhi);
    range(ppd, offD, h, ylo, yhi);
    if (yhi + es <= xlo || xhi + es <= ylo) {
      T xv[kKept];
      for (idx k = 0; k < w; ++k) xv[k] = load<T>(entry(ppx, k) + offX);
      for (idx r = 0; r < h; ++r) sumAt(r, [&](idx k) { return xv[k]; });
      return;
    }
  }
  for (idx r = 0; r < h; ++r) sumAt(r, [&](idx k) { return load<T>(entry(ppx, k) + offX); });
}

}  // namespace solo

// A shape without a size path: straight from the arguments, the runner only
// for a large object whose results share bytes with its sources. Its own
// function, so that the squares pay no register frame of it.
template <class T, bool Tr, class Pol>
[[gnu::noinline]] VlkStatusCode mulOneGeneral(const Pol pol, const char* pa, idx row, const char* px, char* pd, idx w,
                                              idx h) {
  if (solo::generalApart<T, Tr>(pol, pa, row, px, pd, w, h)) return vlkStatusOk;
  const auto a = mat1<true>(reinterpret_cast<const T*>(pa), int(row));
  const auto x = vec1<true>(reinterpret_cast<const T*>(px));
  const auto y = vec1<true>(reinterpret_cast<T*>(pd));
  if constexpr (Tr) return mulRun(pol, trans(a), x, y, w, h, 1);
  else return mulRun(pol, a, x, y, w, h, 1);
}

// The unrolled kernels of orders 2 to 6 of one object of contiguous
// elements, by order - 2, the sums of orders 3 to 6 in the fixed order F.
template <class T, bool Tr, Fixed F>
struct Squares {
  static_assert(F != Fixed::None, "a fixed order of the square paths");
  using K = VlkStatusCode (*)(const char*, idx, const char*, const char*, char*);
  static constexpr K at[5] = {lanes::one<T, 2, Tr, SquareTree<F, 2>>, lanes::one<T, 3, Tr, FixedTree<F, 3>>,
                              lanes::one<T, 4, Tr, FixedTree<F, 4>>, lanes::one<T, 5, Tr, FixedTree<F, 5>>,
                              lanes::one<T, 6, Tr, FixedTree<F, 6>>};
};

// One object of contiguous elements (A's stored rows `row` bytes apart, read
// transposed where Tr): the square paths and every other shape straight from
// the arguments; the runner only for a large object whose results share bytes
// with its sources.
template <class T, bool Tr, class Pol>
[[gnu::always_inline]] inline VlkStatusCode mulOne(const Pol& pol, const char* pa, idx row, const char* px, char* pd,
                                                   idx w, idx h) {
  if constexpr (Pol::square != Fixed::None) {
    if (unrolledPath(int(w), int(h))) return Squares<T, Tr, Pol::square>::at[w - 2](pa, row, px, nullptr, pd);
  }
  return mulOneGeneral<T, Tr>(pol, pa, row, px, pd, w, h);
}

// One object of pointers per element, a shape without a size path, each
// result from +0 in ascending k: up to kHeld results gathered through the
// entries; more where the entries step evenly on the contiguous road, else
// element by element.
template <class A, class X, class Y>
VlkStatusCode mulOneP(const A& a, const X& x, const Y& y, idx w, idx h) {
  using St = lanes::Stored<A>;
  using T = typename A::value_type;
  constexpr int L = lanes::Reg<T>::L;
  if (h <= solo::kHeld) {
    const auto& m = St::of(a);
    constexpr bool tr = St::trans;
    switch ((h + L - 1) / L) {
      case 1: solo::heldP<T, tr, 1>(m.pp, m.off, m.w, x.pp, x.off, y.pp, y.off, w, h); return vlkStatusOk;
      case 2: solo::heldP<T, tr, 2>(m.pp, m.off, m.w, x.pp, x.off, y.pp, y.off, w, h); return vlkStatusOk;
      case 3: solo::heldP<T, tr, 3>(m.pp, m.off, m.w, x.pp, x.off, y.pp, y.off, w, h); return vlkStatusOk;
      default: solo::heldP<T, tr, 4>(m.pp, m.off, m.w, x.pp, x.off, y.pp, y.off, w, h); return vlkStatusOk;
    }
  }
  const auto& m = St::of(a);
  solo::eachP<T, St::trans>(m.pp, m.off, m.w, x.pp, x.off, y.pp, y.off, w, h);
  return vlkStatusOk;
}
}  // namespace mv
}  // namespace vlkm
