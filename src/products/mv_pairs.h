// Pairs of objects of the pointer-per-object matrix-vector kernels at orders
// 7 and 8 on the lanes of the size paths: straight-line code per object, each
// result's sum the tree of its order (PairTree), so every result is the one
// the general path forms. Included only by the translation units that build
// these kernels (mv_pairs_*.cpp), so the other kernels compile as they do
// without them.
#pragma once

#include "products/mv_kernels.h"

namespace vlkm {
namespace mv {

// Pairs from m0 to end in blocks whose results lie apart from all their
// sources, x's peel Q; see pairsAtOrder.
template <class T, int N, int Q, class Pol, class A, class X, class Y>
[[gnu::noinline]] idx pairsOfOrder(const A a, const X x, const Y y, idx m0, idx end) {
  constexpr idx block = 32;
  const PairTree<T, Pol, N, false, Q> first;
  const PairTree<T, Pol, N, true, Q> second;
  // Operands that serve every object are read once, here: the blocks this
  // call takes store nothing over any source, and a block left to the
  // runner ends the call.
  auto r = lanes::runner<T, N>(a, x, lanes::NoAddend{}, y);
  for (; m0 < end; m0 += block) {
    const idx n = end - m0 < block ? end - m0 : block;
    if (!blockApart(a, x, y, N, N, m0, n)) return m0;
    bool nan = false;
    auto object = [&](idx m, const auto& tree) {
      r.object(m, tree);
      nan |= anyNaN<T>(y.addr(m, 0), N);  // the results as stored (apart from every source)
    };
    for (idx m = m0; m < m0 + n; m += 2) {
      object(m, first);
      object(m + 1, second);
    }
    if (nan) return m0;
  }
  return end;
}

template <class Pol, class A, class X, class Y>
idx pairsAtOrder(const Pol&, const A& a, const X& x, const Y& y, idx n, idx m0, idx end) {
  using T = typename A::value_type;
  auto of = [&](auto order) {
    constexpr int N = decltype(order)::value;
    if constexpr (isSingle<X>) {
      // One vector for all: its peel, known per call.
      const int q = peel<T>(x.addr(0, 0));
      idx done = q < 0 ? pairsOfOrder<T, N, -1, Pol>(a, x, y, m0, end) : m0;
      lanes::staticFor<lanes::Reg<T>::L>([&](auto k) {
        if (q == decltype(k)::value) done = pairsOfOrder<T, N, decltype(k)::value, Pol>(a, x, y, m0, end);
      });
      return done;
    } else {
      return pairsOfOrder<T, N, 0, Pol>(a, x, y, m0, end);
    }
  };
  if constexpr ((constantPairs<Pol> >> 7 & 1) != 0)
    if (n == 7) return of(lanes::Int<7>{});
  return of(lanes::Int<8>{});
}

// The kernels of one element type, each policy with the operands its
// pointer-per-object entries give it.
#define VLKM_MV_PAIRS(T)                                                                                            \
  template idx pairsAtOrder(const LanePairedOrders<T>&, const MatL<T, true>&, const Single<VecS<T, true>>&,         \
                            const VecL<T, true>&, idx, idx, idx);                                                   \
  template idx pairsAtOrder(const WidePairedOrders<T>&, const MatL<T, true>&, const VecL<T, true>&,                 \
                            const VecL<T, true>&, idx, idx, idx);                                                   \
  template idx pairsAtOrder(const RemainderPairedOrders<T>&, const Single<MatS<T, true>>&, const VecL<T, true>&,    \
                            const VecL<T, true>&, idx, idx, idx);                                                   \
  template idx pairsAtOrder(const TransPairedOrders<T, true>&, const Trans<MatL<T, true>>&,                         \
                            const Single<VecS<T, true>>&, const VecL<T, true>&, idx, idx, idx);                     \
  template idx pairsAtOrder(const TransBothPairedOrders<T, true>&, const Trans<MatL<T, true>>&,                     \
                            const VecL<T, true>&, const VecL<T, true>&, idx, idx, idx);                             \
  template idx pairsAtOrder(const TransVecPairedOrders<T, true>&, const Trans<Single<MatS<T, true>>>&,              \
                            const VecL<T, true>&, const VecL<T, true>&, idx, idx, idx);

}  // namespace mv
}  // namespace vlkm
