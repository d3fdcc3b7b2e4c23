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

// y = A x (Tr: A^T x) for h results of w products each, A's stored rows
// `row` bytes apart, x and y contiguous; orders from pol.
template <class T, bool Tr, class Pol>
[[gnu::noinline]] void general(const Pol pol, const char* pa, idx row, const char* px, char* pd, idx w, idx h) {
  constexpr int L = lanes::Reg<T>::L;
  constexpr idx es = idx(sizeof(T));
  const VecS<T, true> x{mut(px), 0, {}};
  T v[kHeld];
  char* const out = h <= kHeld ? reinterpret_cast<char*>(v) : pd;
  for (idx r = 0; r < h;) {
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

}  // namespace solo

// One object of contiguous elements: the square paths and every other shape
// straight from the arguments; the runner only for a large object whose
// results share bytes with its sources.
template <class Pol, class A, class X, class Y>
VlkStatusCode mulOne(const Pol& pol, const A& a, const X& x, const Y& y, idx w, idx h) {
  using St = lanes::Stored<A>;
  using T = typename A::value_type;
  const auto& m = St::of(a);
  if constexpr (Pol::square != Fixed::None) {
    constexpr Fixed F = Pol::square;
    if (w == h) switch (w) {
        case 3: lanes::one<T, 3, St::trans, FixedTree<F, 3>>(m.base, m.row, x.base, nullptr, y.base); return vlkStatusOk;
        case 4: lanes::one<T, 4, St::trans, FixedTree<F, 4>>(m.base, m.row, x.base, nullptr, y.base); return vlkStatusOk;
        case 5: lanes::one<T, 5, St::trans, FixedTree<F, 5>>(m.base, m.row, x.base, nullptr, y.base); return vlkStatusOk;
        case 6: lanes::one<T, 6, St::trans, FixedTree<F, 6>>(m.base, m.row, x.base, nullptr, y.base); return vlkStatusOk;
        default: break;
      }
  }
  if (solo::generalApart<T, St::trans>(pol, m.base, m.row, x.base, y.base, w, h)) return vlkStatusOk;
  return mulRun(pol, a, x, y, w, h, 1);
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
  lanes::Standard<typename St::type> sa;
  lanes::Standard<X> sx;
  lanes::Standard<Y> sy;
  if (lanes::standard(St::of(a), St::trans ? w : h, sa) && lanes::standard(x, w, sx) && lanes::standard(y, h, sy) &&
      solo::generalApart<T, St::trans>(StridedOrders{}, sa.base, sa.row, sx.base, sy.base, w, h))
    return vlkStatusOk;
  generalRun(StridedOrders{}, a, x, y, w, h, 1);
  return vlkStatusOk;
}
}  // namespace mv
}  // namespace vlkm
