// Cholesky factorisation of order 2, a register of matrices at a time: every
// lane has the one-matrix steps, whose sums have at most one term at this
// order (so the groupings of every kernel agree), with the one-matrix
// reciprocal square root. A pass reads its lower triangles whole and stores
// its factors once every lane has passed both pivot tests; a pass with a NaN
// among its inputs (whose payloads the one-matrix code combines as it was
// compiled) or a failing pivot stores nothing and ends the road, and the
// one-matrix road, in its own translation unit as it has always been
// compiled, goes on from there. Passes go only where the road (roads.h) lets
// the matrices' places give the one-by-one result.
#include "solvers/choleskydecomp_order2.h"

#include "solvers/cholesky_kernels.h"
#include "solvers/cholesky_lanes.h"
#include "solvers/roads.h"
#include "solvers/tiles.h"

namespace vlkm {
namespace {

// Float: four matrices a pass through register tiles.
template <class S, class D>
idx quads(const S& src, const D& dst, idx count, float thr) {
  using V = tiles::Reg<float>;
  const roads::Road<2, S, D> road(src, dst, count, roads::FootPlain{});
  if (!road.any()) return 0;
  return roads::withTiles<2>(src, dst, [&](const auto& gs, const auto& gd) {
    idx m = 0;
    for (; m + 4 <= count; m += 4) {
      if (m + roads::kAhead + 4 <= count) road.ahead(src, dst, m + roads::kAhead);
      if (!road.group(m)) break;
      V x[2][2], y[2][2];
      tiles::groupOf(gs, m).template load<2, 2, true>(x);
      if (tiles::nanLanes<true>(x) ||
          chol::factorSmall<2, chol::F4, chol::RsqrtNewton, chol::AtEnd>(chol::TileIn<2>{x}, chol::TileOut<2>{y}, thr))
        break;
      tiles::groupOf(gd, m).template store<2, 2, true>(y);
    }
    return m;
  });
}

// Double: two matrices a pass, element by element.
template <class S, class D>
idx pairs(const S& src, const D& dst, idx count, double thr) {
  if (count < 2 || !chol::pairsApart<2>(src, dst, count)) return 0;
  auto ordered = [&](idx k) {
    const double a = src.ld(k, 0, 0), b = src.ld(k, 1, 0), c = src.ld(k, 1, 1);
    return a == a && b == b && c == c;
  };
  idx m = 0;
  for (; m + 2 <= count; m += 2) {
    if (!chol::nextApart<2>(src, dst, m) || !ordered(m) || !ordered(m + 1) ||
        chol::factorSmall<2, chol::D2, chol::RsqrtNewton, chol::AtEnd>(chol::Two<S>{src, m}, chol::Two<D>{dst, m}, thr))
      break;
  }
  return m;
}

}  // namespace

template <class S, class D, class T>
idx ownCholeskyDecomp_Lanes2(const S& src, const D& dst, idx count, T thr) {
  if constexpr (sizeof(T) == 4) return quads(src, dst, count, thr);
  else return pairs(src, dst, count, thr);
}

#define VLKM_CHOL2(T)                                                                                  \
  template idx ownCholeskyDecomp_Lanes2(const MatS<T, true>&, const MatS<T, true>&, idx, T);   \
  template idx ownCholeskyDecomp_Lanes2(const MatS<T, false>&, const MatS<T, false>&, idx, T); \
  template idx ownCholeskyDecomp_Lanes2(const MatL<T, true>&, const MatL<T, true>&, idx, T);   \
  template idx ownCholeskyDecomp_Lanes2(const MatL<T, false>&, const MatL<T, false>&, idx, T); \
  template idx ownCholeskyDecomp_Lanes2(const MatP<T>&, const MatP<T>&, idx, T);
VLKM_CHOL2(float)
VLKM_CHOL2(double)
#undef VLKM_CHOL2

}  // namespace vlkm
