// QR back-substitution of order 2 with one factor, a register of vectors at a
// time, a lane each: the general steps on the scratch with the order known,
// one reflector (v = A(1, 0), sigma = 1 + v * v, t = (-2 / sigma) * (c(0) +
// v * c(1)), c(0) + t, v * t + c(1)), then x(1) = c(1) / R(1, 1) and
// x(0) = (c(0) - (+0 + R(0, 1) * x(1))) / R(0, 0); the factor's values and
// -2 / sigma formed once. Without a NaN in the factor or a group's vectors no
// operation meets a NaN the caller gave, so each lane has its system's bits
// whatever the order of an operation's operands. The scratch is left to the
// steps of the systems the lanes do not take (the last among them). Apart
// from the general road's translation unit, whose code it leaves as the
// compiler laid it out.
#include "solvers/qrbacksubst_order2.h"


#include "solvers/roads.h"
#include "solvers/tiles.h"

namespace vlkm {
namespace qr {

template <class F, class B, class X>
[[gnu::flatten]] idx ownQRBackSubst_Lanes2(const F& a, const B& b, const X& x, idx m, idx count, void* scratch) {
  using T = typename F::value_type;
  using V = tiles::Reg<T>;
  constexpr int L = tiles::kLanes<T>;
  if (count - 1 - m < L || !roads::orderedMat<2, 2>(a, 0)) return m;
  // The factor read once, the scratch written by the steps alone: no
  // solution of a group may change the factor, and the scratch meets none of
  // its vectors (for vectors at their own pointers tested group by group,
  // below; else once).
  const roads::Span buf = roads::spanAt(scratch, 2 * idx(sizeof(T))), fac = roads::hullOf<2, 2>(a, 0);
  if (buf.meets(fac)) return m;
  const B b0 = b.at(m);
  const X x0 = x.at(m);
  constexpr bool perGroup = roads::perObjectVec<X>;
  idx bExt = 0, xExt = 0;  // bytes of a vector
  if constexpr (perGroup) bExt = roads::footOf(b0, 1, 2).in.ext, xExt = roads::footOf(x0, 1, 2).in.ext;
  if constexpr (!perGroup) {
    const idx n = count - m;
    if (!roads::vectorsApart<2>(b0, n, buf) || !roads::vectorsApart<2>(x0, n, buf, fac)) return m;
  }
  const T v = a.ld(0, 1, 0);
  const T sigma = T(1) + v * v;
  const V vv = tiles::splat(v), beta = tiles::splat(T(-2) / sigma);
  const V r00 = tiles::splat(T(a.ld(0, 0, 0))), r01 = tiles::splat(T(a.ld(0, 0, 1)));
  const V r11 = tiles::splat(T(a.ld(0, 1, 1)));
  // (The groups end before the last system.)
  return m + roads::vectorGroupsUntil<2, T>(b0, x0, count - 1 - m, [&](const auto& gb, const auto& gx, idx q) {
    if constexpr (perGroup) {
      // The hulls of the group's right-hand sides and solutions.
      const roads::Span bh = roads::hullOfFirst<L>([&](int l) { return roads::at(b0.addr(q + l, 0)); }, bExt);
      const roads::Span xh = roads::hullOfFirst<L>([&](int l) { return roads::at(x0.addr(q + l, 0)); }, xExt);
      if (buf.meets(bh) || buf.meets(xh) || fac.meets(xh)) return false;
    }
    V c[1][2], y[1][2];
    tiles::groupOf(gb, q).template load<1, 2, false>(c);
    if (tiles::nanLanes<false>(c)) return false;
    const V t = beta * (c[0][0] + vv * c[0][1]);
    const V c0 = c[0][0] + t, c1 = vv * t + c[0][1];
    y[0][1] = c1 / r11;
    y[0][0] = (c0 - (V{} + r01 * y[0][1])) / r00;
    tiles::groupOf(gx, q).template store<1, 2, false>(y);
    return true;
  });
}

// The operands of the one-factor runs: standard and pointer-per-object
// vectors (dense or strided elements, the factor's alike), pointer-per-element
// vectors and factor.
#define VLKM_QR2(T, C)                                                                                     \
  template idx ownQRBackSubst_Lanes2(const MatS<T, C>&, const VecS<T, C>&, const VecS<T, C>&, idx, idx, void*); \
  template idx ownQRBackSubst_Lanes2(const MatS<T, C>&, const VecL<T, C>&, const VecL<T, C>&, idx, idx, void*);
VLKM_QR2(float, true)
VLKM_QR2(float, false)
VLKM_QR2(double, true)
VLKM_QR2(double, false)
#undef VLKM_QR2
template idx ownQRBackSubst_Lanes2(const MatP<float>&, const VecP<float>&, const VecP<float>&, idx, idx, void*);
template idx ownQRBackSubst_Lanes2(const MatP<double>&, const VecP<double>&, const VecP<double>&, idx, idx, void*);

}  // namespace qr
}  // namespace vlkm
