// LU back-substitution of order 2, a register of vectors (one factor) or of
// factor and vector pairs at a time, a lane each: the general steps with every sum of one term (+0 plus
// the term), y(1) = beta(1) - (0 + L(1, 0) * beta(0)), x(1) = y(1) / U(1, 1),
// x(0) = (beta(0) - (0 + U(0, 1) * x(1))) / U(0, 0), the factor's elements
// read once. Without a NaN in the factor no operation meets two NaNs, so each
// lane has its vector's bits whatever the order of a product's operands.
// Apart from the general road's translation unit, whose code it leaves as the
// compiler laid it out.
#include "solvers/lubacksubst_order2.h"

#include "solvers/lubacksubst_kernels.h"
#include "solvers/roads.h"

namespace vlkm {
namespace lubs {

template <class F, class B, class D>
[[gnu::flatten]] bool ownLUBackSubst_Lanes2(const F& lu, const Plain<int>& piv, const B& b, const D& dst, idx count) {
  using T = typename D::value_type;
  using V = tiles::Reg<T>;
  if (count < tiles::kLanes<T>) return false;
  const Factor<F> f{lu, piv, 0};
  const int p0 = f.p(0), p1 = f.p(1);
  if (unsigned(p0) > 1u || p0 + p1 != 1 || !roads::orderedMat<2, 2>(lu, 0)) return false;
  // The factor and pivots read once: groups while no solution meets them.
  const roads::Span pivots = roads::spanAt(piv.addr(0, 0), 2 * idx(sizeof(int)));
  const V l10 = tiles::splat(T(f.ld(p1, 0))), u11 = tiles::splat(T(f.ld(p1, 1)));
  const V u01 = tiles::splat(T(f.ld(p0, 1))), u00 = tiles::splat(T(f.ld(p0, 0)));
  return roads::vectorGroupsOnce<2, T>(
      b, dst, count, roads::hullOf<2, 2>(lu, 0), pivots,
      [&](const V (&x)[2], V (&y)[2]) {
        const V zero{};
        const V b0 = p0 ? x[1] : x[0], b1 = p0 ? x[0] : x[1];
        y[1] = (b1 - (zero + l10 * b0)) / u11;
        y[0] = (b0 - (zero + u01 * y[1])) / u00;
      },
      [&](idx from, idx to) {
        // (Every grouping of the sums takes a sum of one term as +0 plus it.)
        for (idx m = from; m < to; ++m) solveGeneral<Sum<Paired>>(f, b, dst, m, roads::Fixed<2>{});
      });
}

template <class F, class B, class D>
[[gnu::flatten]] idx ownLUBackSubst_Pairs2(const F& lu, const Plain<int>& piv, const B& b, const D& dst, idx m, idx count) {
  using T = typename D::value_type;
  using V = tiles::Reg<T>;
  using I = decltype(V{} < V{});  // integer lanes of T's width
  constexpr int L = tiles::kLanes<T>;
  const Plain<int> p0 = piv.at(m);
  const D d0 = dst.at(m);
  // The pivots of the pairs, which a group reads before it writes: apart
  // from the solutions (vectors at their own pointers: group by group).
  if (count - m < L) return m;
  const roads::Span pivots{roads::at(p0.addr(0, 0)), roads::at(p0.addr(count - m - 1, 1)) + sizeof(int)};
  constexpr bool perGroup = roads::perObjectVec<D>;
  idx dExt = 0;  // bytes of a solution
  if constexpr (perGroup) dExt = roads::footOf(d0, 1, 2).in.ext;
  else if (!roads::vectorsApart<2>(d0, count - m, pivots)) return m;
  return m + roads::pairGroupsUntil<2, T, false>(lu.at(m), b.at(m), d0, count - m, [&](const auto& gf, const auto& gb,
                                                                                   const auto& gd, idx q) {
    if constexpr (perGroup) {
      if (pivots.meets(roads::hullOfFirst<L>([&](int l) { return roads::at(d0.addr(q + l, 0)); }, dExt))) return false;
    }
    // Each lane's pivots 0, 1 or 1, 0: lanes of `swap` set where row 1 leads.
    I swap{};
    bool permutation = true;
    for (int l = 0; l < L; ++l) {
      const int a = p0.ld(q + l, 0), c = p0.ld(q + l, 1);
      permutation = permutation && unsigned(a) <= 1u && a + c == 1;
      swap[l] = a == 1 ? -1 : 0;
    }
    if (!permutation) return false;
    V f[2][2], x[1][2], y[1][2];
    tiles::groupOf(gf, q).template load<2, 2, false>(f);
    if (tiles::nanLanes<false>(f)) return false;
    tiles::groupOf(gb, q).template load<1, 2, false>(x);
    // Rows p(0) and p(1) of each lane's factor, and its b in pivot order.
    const V f00 = swap ? f[1][0] : f[0][0], f01 = swap ? f[1][1] : f[0][1];
    const V f10 = swap ? f[0][0] : f[1][0], f11 = swap ? f[0][1] : f[1][1];
    const V b0 = swap ? x[0][1] : x[0][0], b1 = swap ? x[0][0] : x[0][1];
    const V zero{};
    y[0][1] = (b1 - (zero + f10 * b0)) / f11;
    y[0][0] = (b0 - (zero + f01 * y[0][1])) / f00;
    tiles::groupOf(gd, q).template store<1, 2, false>(y);
    return true;
  });
}

// The operands of the one-factor runs: standard and pointer-per-object
// vectors (dense or strided elements, the factor's alike), pointer-per-element
// vectors and factor.
#define VLKM_LU2(T, C)                                                                                     \
  template bool ownLUBackSubst_Lanes2(const MatS<T, C>&, const Plain<int>&, const VecS<T, C>&,             \
                                      const VecS<T, C>&, idx);                                             \
  template bool ownLUBackSubst_Lanes2(const MatS<T, C>&, const Plain<int>&, const VecL<T, C>&,             \
                                      const VecL<T, C>&, idx);
VLKM_LU2(float, true)
VLKM_LU2(float, false)
VLKM_LU2(double, true)
VLKM_LU2(double, false)
#undef VLKM_LU2
template bool ownLUBackSubst_Lanes2(const MatP<float>&, const Plain<int>&, const VecP<float>&, const VecP<float>&, idx);
template bool ownLUBackSubst_Lanes2(const MatP<double>&, const Plain<int>&, const VecP<double>&, const VecP<double>&,
                                    idx);


// The operands of the pair runs: standard and pointer-per-object (dense or
// strided elements), pointer per element.
#define VLKM_LUP2(T, C)                                                                                  \
  template idx ownLUBackSubst_Pairs2(const MatS<T, C>&, const Plain<int>&, const VecS<T, C>&, const VecS<T, C>&, \
                                     idx, idx);                                                          \
  template idx ownLUBackSubst_Pairs2(const MatL<T, C>&, const Plain<int>&, const VecL<T, C>&, const VecL<T, C>&, \
                                     idx, idx);
VLKM_LUP2(float, true)
VLKM_LUP2(float, false)
VLKM_LUP2(double, true)
VLKM_LUP2(double, false)
#undef VLKM_LUP2
template idx ownLUBackSubst_Pairs2(const MatP<float>&, const Plain<int>&, const VecP<float>&, const VecP<float>&, idx,
                                   idx);
template idx ownLUBackSubst_Pairs2(const MatP<double>&, const Plain<int>&, const VecP<double>&, const VecP<double>&,
                                   idx, idx);

}  // namespace lubs
}  // namespace vlkm
