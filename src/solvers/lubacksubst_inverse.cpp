// LU back-substitution in the inverse-factor form, a register of vectors at a
// time. The formulas add values that may both hold a NaN, and which payload
// such an addition keeps follows how the compiler laid out the one-vector
// code; a group whose results hold a NaN therefore ends the lanes, and the
// one-vector code, in the general road's translation unit and laid out as
// the compiler laid it out there, takes it and every vector after it. Every
// lane before has its vector's bits: the same operations in the same order,
// on entries made by the same formulas (an entry that is a NaN makes every
// result one).
#include "solvers/lubacksubst_inverse.h"

#include <type_traits>

#include "solvers/lubacksubst_kernels.h"
#include "solvers/roads.h"

namespace vlkm {
namespace lubs {
namespace {

template <int N, class F, class B, class D>
idx inverseLanes(const F& lu, const Plain<int>& piv, const B& b, const D& dst, idx count) {
  using T = typename D::value_type;
  using V = tiles::Reg<T>;
  constexpr idx L = tiles::kLanes<T>;
  if (count < L) return 0;
  Small<T, N> s{};
  s.template load<true>(Factor<F>{lu, piv, 0});
  if (s.anyOverflow || !s.permutation()) return 0;
  // The run's kernel reads the factor and pivots again for the vectors left.
  const roads::Span pivots = roads::spanAt(piv.addr(0, 0), N * idx(sizeof(int)));
  if (!roads::vectorsApart<N>(dst, count, roads::hullOf<N, N>(lu, 0), pivots)) return 0;
  const InverseFactor<T, N> inv(s);
  // Pivots in their own rows (the common factor), known when compiled: the
  // vector's registers in place of a shuffle through memory.
  bool inOrder = true;
  for (int i = 0; i < N; ++i) inOrder = inOrder && s.piv[i] == i;
  auto groups = [&](auto known) {
    constexpr bool InOrder = decltype(known)::value;
    return roads::vectorGroupsUntil<N, T>(b, dst, count, [&](const auto& gb, const auto& gd, idx m) {
      const idx left = count - (m + L);
      if (left > 0 && left < 3) return false;  // the kernel's form needs three vectors
      V x[1][N], y[1][N], beta[N];
      tiles::groupOf(gb, m).template load<1, N, false>(x);
      for (int i = 0; i < N; ++i) beta[i] = x[0][InOrder ? i : s.piv[i]];
      inv.eval(beta, [&](int k, V v) { y[0][k] = v; });
      if (tiles::nanLanes(y)) return false;
      tiles::groupOf(gd, m).template store<1, N, false>(y);
      return true;
    });
  };
  return inOrder ? groups(std::true_type{}) : groups(std::false_type{});
}

}  // namespace

template <class F, class B, class D>
idx ownLUBackSubst_InverseLanes(const F& lu, const Plain<int>& piv, const B& b, const D& dst, idx n, idx count) {
  switch (n) {
    case 3: return inverseLanes<3>(lu, piv, b, dst, count);
    case 4: return inverseLanes<4>(lu, piv, b, dst, count);
    case 5: return inverseLanes<5>(lu, piv, b, dst, count);
    case 6: return inverseLanes<6>(lu, piv, b, dst, count);
    default: return 0;
  }
}

template idx ownLUBackSubst_InverseLanes(const MatS<float, true>&, const Plain<int>&, const VecS<float, true>&,
                                         const VecS<float, true>&, idx, idx);

}  // namespace lubs
}  // namespace vlkm
