// Cholesky back-substitution of order 2 with one factor, a register of vectors
// at a time, a lane each. At order 2 every sum has at most one term, which
// every grouping of the sums subtracts from the start value alone:
// y(0) = b(0) * D(0), y(1) = (b(1) - L(1, 0) * y(0)) * D(1),
// x(1) = y(1) * D(1), x(0) = (y(0) - L(1, 0) * x(1)) * D(0), as the lanes of
// orders 3 to 6 take them. Without a NaN in the factor no operation meets two
// NaNs in an order the compiler chose, so each lane has its vector's bits.
// Apart from the general road's translation unit, whose code it leaves as
// the compiler laid it out.
#include "solvers/choleskybacksubst_order2.h"

#include "solvers/cholesky_kernels.h"
#include "solvers/roads.h"

namespace vlkm {
namespace chol {

template <class F, class B, class D>
[[gnu::flatten]] bool ownCholeskyBackSubst_Lanes2(const F& fac, const B& b, const D& dst, idx count) {
  using T = typename D::value_type;
  using V = tiles::Reg<T>;
  if (count < tiles::kLanes<T> || !roads::orderedLower<2>(fac, 0)) return false;
  T f[2][2];
  V fv[2][2];
  loadFactor<2>(fac, 0, f);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j <= i; ++j) fv[i][j] = tiles::splat(f[i][j]);
  // The factor read once: groups while no solution meets it.
  return roads::vectorGroupsOnce<2, T>(
      b, dst, count, roads::hullOf<2, 2>(fac, 0), roads::Span{},
      [&](const V (&x)[2], V (&y)[2]) { solveInline<2, Descending>(fv, x, y); },
      [&](idx from, idx to) {
        for (idx m = from; m < to; ++m) solveGeneral<Sequential, Sequential>(fac, 0, b, dst, m, roads::Fixed<2>{}, 0);
      });
}

template <class F, class B, class D>
[[gnu::flatten]] idx ownCholeskyBackSubst_Pairs2(const F& fac, const B& b, const D& dst, idx m, idx count) {
  using T = typename D::value_type;
  using V = tiles::Reg<T>;
  return m + roads::pairGroupsUntil<2, T, true>(fac.at(m), b.at(m), dst.at(m), count - m,
                                          [&](const auto& gf, const auto& gb, const auto& gd, idx q) {
                                            V f[2][2], x[1][2], y[1][2];
                                            tiles::groupOf(gf, q).template load<2, 2, true>(f);
                                            if (tiles::nanLanes<true>(f)) return false;
                                            tiles::groupOf(gb, q).template load<1, 2, false>(x);
                                            solveInline<2, Descending>(f, x[0], y[0]);
                                            tiles::groupOf(gd, q).template store<1, 2, false>(y);
                                            return true;
                                          });
}

// The operands of the one-factor runs: standard and pointer-per-object
// vectors (dense or strided elements, the factor's alike), pointer-per-element
// vectors and factor.
#define VLKM_CHOL2(T, C)                                                                                  \
  template bool ownCholeskyBackSubst_Lanes2(const MatS<T, C>&, const VecS<T, C>&, const VecS<T, C>&, idx); \
  template bool ownCholeskyBackSubst_Lanes2(const MatS<T, C>&, const VecL<T, C>&, const VecL<T, C>&, idx);
VLKM_CHOL2(float, true)
VLKM_CHOL2(float, false)
VLKM_CHOL2(double, true)
VLKM_CHOL2(double, false)
#undef VLKM_CHOL2
template bool ownCholeskyBackSubst_Lanes2(const MatP<float>&, const VecP<float>&, const VecP<float>&, idx);
template bool ownCholeskyBackSubst_Lanes2(const MatP<double>&, const VecP<double>&, const VecP<double>&, idx);


// The operands of the pair runs: standard and pointer-per-object (dense or
// strided elements), pointer per element.
#define VLKM_CHOLP2(T, C)                                                                                \
  template idx ownCholeskyBackSubst_Pairs2(const MatS<T, C>&, const VecS<T, C>&, const VecS<T, C>&, idx, idx); \
  template idx ownCholeskyBackSubst_Pairs2(const MatL<T, C>&, const VecL<T, C>&, const VecL<T, C>&, idx, idx);
VLKM_CHOLP2(float, true)
VLKM_CHOLP2(float, false)
VLKM_CHOLP2(double, true)
VLKM_CHOLP2(double, false)
#undef VLKM_CHOLP2
template idx ownCholeskyBackSubst_Pairs2(const MatP<float>&, const VecP<float>&, const VecP<float>&, idx, idx);
template idx ownCholeskyBackSubst_Pairs2(const MatP<double>&, const VecP<double>&, const VecP<double>&, idx, idx);
}  // namespace chol
}  // namespace vlkm
