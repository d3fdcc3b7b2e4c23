// LU back-substitution of factor and vector pairs, orders 3 to 6, a register of
// pairs at a time, a lane each. Lane l of a group holds pair m + l; where the
// group's pairs share their pivot array, row p(i) of every lane's factor sits
// in the same registers, so the substitution form runs on the registers as it
// runs on one pair: y(0) = beta(0), y(i) = (beta(i) - L(i, 1) y(1) - ... -
// L(i, i-1) y(i-1)) - L(i, 0) y(0), x(i) = (y(i) - U(i, n-1) x(n-1) - ... -
// U(i, i+1) x(i+1)) / U(i, i). Every factor element the form reads and every
// value it forms reaches a result through subtractions, products and
// quotients, which all pass a NaN on: a group whose results hold no NaN met
// none, so each lane has its pair's bits whatever the order of a product's
// operands; a group with one is dropped and its pairs solved alone. Pairs at
// their own pointers first go in blocks whose pointer lists step evenly, from
// one base per operand as the standard layout's do. Double lanes read each
// factor element where the form takes it. Apart from the general road's
// translation unit, whose code it leaves as the compiler laid it out; the
// pairs no group takes go back to it.
#include "solvers/lubacksubst_pairs.h"

#include "solvers/lubacksubst_kernels.h"
#include "solvers/roads.h"

namespace vlkm {
namespace lubs {
namespace {

// The most pairs left to `alone` after a declined group before groups are
// tried again.
constexpr idx kBackMax = 64;

// solve(row) with the rows in pivot order p (the identity: known when
// compiled).
template <int N, class S>
[[gnu::always_inline]] inline void inPivotOrder(const int (&p)[N], const S& solve) {
  bool identity = true;
  #pragma GCC unroll 6
  for (int i = 0; i < N; ++i) identity = identity && p[i] == i;
  if (identity) solve([](int i) { return i; });
  else solve([&](int i) { return p[i]; });
}

// Double lanes: the substitution form with each factor element read from the
// group's factors where the form takes it (a register per element of the
// whole factor spills, and the loads of the stack slots cost more than the
// lanes save), the pivot rows p.
template <int N, class G, class V>
[[gnu::always_inline]] inline void readAsUsed(const G& g, const int (&p)[N], const V (&beta)[N], V (&x)[N]) {
  inPivotOrder(p, [&](auto row) {
    auto f = [&](int r, int c) { return g.template ld<N>(row(r), c); };
    V y[N];
    y[0] = beta[row(0)];
    #pragma GCC unroll 6
    for (int i = 1; i < N; ++i) {
      V v = beta[row(i)];
      #pragma GCC unroll 6
      for (int j = 1; j < i; ++j) v = v - f(i, j) * y[j];
      y[i] = v - f(i, 0) * y[0];
    }
    #pragma GCC unroll 6
    for (int i = N - 1; i >= 0; --i) {
      V v = y[i];
      #pragma GCC unroll 6
      for (int j = N - 1; j > i; --j) v = v - f(i, j) * x[j];
      x[i] = v / f(i, i);
    }
  });
}

// The pivot array of the group at m in p: true where its L pairs share it
// and its entries lie in [0, N).
template <int N, int L>
[[gnu::always_inline]] inline bool sharedPivots(const Plain<int>& piv, idx m, int (&p)[N]) {
  bool shared = true;
  #pragma GCC unroll 6
  for (int i = 0; i < N; ++i) {
    p[i] = piv.ld(m, i);
    shared = shared && unsigned(p[i]) < unsigned(N);
  }
  #pragma GCC unroll 4
  for (int l = 1; l < L; ++l)
    #pragma GCC unroll 6
    for (int i = 0; i < N; ++i) shared = shared && piv.ld(m + l, i) == p[i];
  return shared;
}

// The solutions y of group t of the tiles gf (factors) and gb (right-hand
// sides, read into x) with the pivot rows p.
template <int N, class T, class GF, class GB, class V>
[[gnu::always_inline]] inline void solveGroup(const GF& gf, const GB& gb, idx t, const int (&p)[N], V (&x)[1][N],
                                              V (&y)[N]) {
  if constexpr (tiles::kLanes<T> == 2) {
    tiles::groupOf(gb, t).template load<1, N, false>(x);
    readAsUsed<N>(tiles::groupOf(gf, t), p, x[0], y);
  } else {
    V f[N][N];
    tiles::groupOf(gf, t).template load<N, N, false>(f);
    tiles::groupOf(gb, t).template load<1, N, false>(x);
    inPivotOrder(p, [&](auto row) {
      Small<V, N> s;
      V beta[N];
      #pragma GCC unroll 6
      for (int i = 0; i < N; ++i) {
        beta[i] = x[0][row(i)];
        #pragma GCC unroll 6
        for (int j = 0; j < N; ++j) {
          if (j < i) s.L[i][j] = f[row(i)][j];
          else s.U[i][j] = f[row(i)][j];
        }
      }
      s.template substitute<false>(beta, y);
    });
  }
}

template <int N, class F, class B, class D>
bool pairsN(const F& lu, const Plain<int>& piv, const B& b, const D& dst, idx count, PairsAlone<F, B, D> alone) {
  using T = typename D::value_type;
  using V = tiles::Reg<T>;
  constexpr int L = tiles::kLanes<T>;
  if constexpr (!roads::PairRoad<N, F, B, D, false>::possible) {
    return false;
  } else {
    if (count < L) return false;
    const roads::PairRoad<N, F, B, D, false> road(lu, b, dst, count);
    if (!road.any()) return false;
    // The pivots of the pairs, which a group reads before it writes: apart
    // from the solutions (vectors at their own pointers: group by group).
    const roads::Span pivots{roads::at(piv.addr(0, 0)), roads::at(piv.addr(count - 1, N - 1)) + sizeof(int)};
    constexpr bool perGroup = roads::perObjectVec<D>;
    idx dExt = 0;  // bytes of a solution
    if constexpr (perGroup) dExt = roads::footOf(dst, 1, N).in.ext;
    else if (!roads::vectorsApart<N>(dst, count, pivots)) return false;
    idx q = 0;  // the first pair not yet done
    // (Pointer-per-object pairs: first the blocks whose entries step evenly,
    // with the pivots apart from their solutions, up to the first group that
    // declines.)
    if constexpr (perGroup)
      q = roads::steppedPairBlocks<T>(
          road, count,
          [&](const auto& ds) { return !pivots.meets(roads::spanAt(ds.base, (roads::kBlock - 1) * ds.obj + dExt)); },
          [&](const auto& fs, const auto& bs, const auto& ds, idx j, idx m) __attribute__((always_inline)) {
            int p[N];
            if (!sharedPivots<N, L>(piv, m, p)) return false;
            V x[1][N], y[1][N];
            solveGroup<N, T>(fs, bs, j, p, x, y[0]);
            if (tiles::nanLanes(y)) return false;
            tiles::groupOf(ds, j).template store<1, N, false>(y);
            return true;
          });
    roads::withPairTiles<N>(lu, b, dst, [&](const auto& gf, const auto& gb, const auto& gd) {
      // After a group declined for its pivots or a NaN, the next groups go
      // to `alone` with it, twice as many after each further decline.
      idx next = 0, back = L;
      auto decline = [&](idx m) {
        next = m + back;
        back = back < kBackMax ? 2 * back : back;
      };
      for (idx m = perGroup ? q : 0; m + L <= count; m += L) {
        if (m < next) continue;
        if constexpr (perGroup && L == 2) {
          if (!road.group(m, pivots)) continue;
        } else {
          if (!road.group(m)) continue;
          if constexpr (perGroup)
            if (pivots.meets(roads::hullOfFirst<L>([&](int l) { return roads::at(dst.addr(m + l, 0)); }, dExt)))
              continue;
        }
        if (q < m) alone(lu, piv, b, dst, N, q, m);
        q = m;
        int p[N];
        if (!sharedPivots<N, L>(piv, m, p)) {
          decline(m);
          continue;
        }
        V x[1][N], y[1][N];
        solveGroup<N, T>(gf, gb, m, p, x, y[0]);
        if (tiles::nanLanes(y)) {
          decline(m);
          continue;
        }
        tiles::groupOf(gd, m).template store<1, N, false>(y);
        q = m + L;
        back = L;
      }
    });
    if (q < count) alone(lu, piv, b, dst, N, q, count);
    return true;
  }
}

}  // namespace

template <class F, class B, class D>
bool ownLUBackSubst_PairsN(const F& lu, const Plain<int>& piv, const B& b, const D& dst, idx n, idx count,
                           PairsAlone<F, B, D> alone) {
  switch (n) {
    case 3:
      // (Double pairs at their own pointers: the group tests cost more than
      // two lanes save at this order.)
      if constexpr (sizeof(typename D::value_type) == 8 && roads::perObjectVec<D>) return false;
      else return pairsN<3>(lu, piv, b, dst, count, alone);
    case 4: return pairsN<4>(lu, piv, b, dst, count, alone);
    case 5: return pairsN<5>(lu, piv, b, dst, count, alone);
    case 6: return pairsN<6>(lu, piv, b, dst, count, alone);
    default: return false;
  }
}

// Standard and pointer-per-object operands with contiguous elements, and the
// pointer-per-element ones.
template bool ownLUBackSubst_PairsN(const MatS<float, true>&, const Plain<int>&, const VecS<float, true>&,
                                    const VecS<float, true>&, idx, idx,
                                    PairsAlone<MatS<float, true>, VecS<float, true>, VecS<float, true>>);
template bool ownLUBackSubst_PairsN(const MatL<float, true>&, const Plain<int>&, const VecL<float, true>&,
                                    const VecL<float, true>&, idx, idx,
                                    PairsAlone<MatL<float, true>, VecL<float, true>, VecL<float, true>>);
template bool ownLUBackSubst_PairsN(const MatS<double, true>&, const Plain<int>&, const VecS<double, true>&,
                                    const VecS<double, true>&, idx, idx,
                                    PairsAlone<MatS<double, true>, VecS<double, true>, VecS<double, true>>);
template bool ownLUBackSubst_PairsN(const MatL<double, true>&, const Plain<int>&, const VecL<double, true>&,
                                    const VecL<double, true>&, idx, idx,
                                    PairsAlone<MatL<double, true>, VecL<double, true>, VecL<double, true>>);
template bool ownLUBackSubst_PairsN(const MatP<float>&, const Plain<int>&, const VecP<float>&, const VecP<float>&, idx,
                                    idx, PairsAlone<MatP<float>, VecP<float>, VecP<float>>);
template bool ownLUBackSubst_PairsN(const MatP<double>&, const Plain<int>&, const VecP<double>&, const VecP<double>&,
                                    idx, idx, PairsAlone<MatP<double>, VecP<double>, VecP<double>>);

}  // namespace lubs
}  // namespace vlkm
