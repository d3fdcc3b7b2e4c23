// QR back-substitution of order 2 with one factor, or with a factor per
// system, a register of systems at a time, a lane each: the general steps on
// the scratch with the order known, one reflector (v = A(1, 0), sigma = 1 +
// v * v, t = (-2 / sigma) * (c(0) + v * c(1)), c(0) + t, v * t + c(1)), then
// x(1) = c(1) / R(1, 1) and x(0) = (c(0) - (+0 + R(0, 1) * x(1))) / R(0, 0);
// with one factor its values and -2 / sigma formed once. Without a NaN in the
// factors or a group's vectors no operation meets a NaN the caller gave, so
// each lane has its system's bits whatever the order of an operation's
// operands. The scratch is left to the steps of the systems the lanes do not
// take (the last among them). Apart from the general road's translation
// unit, whose code it leaves as the compiler laid it out.
#include "solvers/qrbacksubst_order2.h"


#include "solvers/roads.h"
#include "solvers/tiles.h"

namespace vlkm {
namespace qr {

template <class F, class B, class X>
[[gnu::flatten]] idx ownQRBackSubst_Lanes2(const F& a, const B& b, const X& x, idx m, idx count, void* scratch,
                                           idx& clear) {
  using T = typename F::value_type;
  using V = tiles::Reg<T>;
  constexpr int L = tiles::kLanes<T>;
  if (count - 1 - m < L || !roads::orderedMat<2, 2>(a, 0)) return m;
  // The factor read once, the scratch written by the steps alone: no
  // solution of the run meets the factor, and the scratch meets no vector of
  // the run, the last system's included (the lanes leave out the writes to
  // the scratch of the systems they take, which a later system would
  // otherwise read).
  const roads::Span buf = roads::spanAt(scratch, 2 * idx(sizeof(T))), fac = roads::hullOf<2, 2>(a, 0);
  if (buf.meets(fac)) return m;
  const B b0 = b.at(m);
  const X x0 = x.at(m);
  constexpr bool perObject = roads::perObjectVec<X>;
  if constexpr (perObject) {
    if (clear < 0) {  // once per run: the systems from m on
      const roads::FootL fb = roads::footOf(b0, 1, 2), fx = roads::footOf(x0, 1, 2);
      const idx last = roads::lastMeeting(buf, 0, count - m, fb, fx), onFac = roads::lastMeeting(fac, 0, count - m, fx);
      clear = m + (last > onFac ? last : onFac) + 1;
    }
    if (m < clear) return m;
  } else {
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

// Whether the scratch meets no factor, right-hand side or solution of the
// pairs [0, n) (pointer-per-object operands: roads::lastMeeting, below).
template <class T, bool C>
bool pairsApartFrom(const roads::Span& buf, const MatS<T, C>& a, const VecS<T, C>& b, const VecS<T, C>& x, idx n) {
  return !buf.meets(roads::footOf(a, 2, 2).all(n)) && roads::vectorsApart<2>(b, n, buf) &&
         roads::vectorsApart<2>(x, n, buf);
}
template <class T>
bool pairsApartFrom(const roads::Span& buf, const MatP<T>& a, const VecP<T>& b, const VecP<T>& x, idx n) {
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) {
      const std::uintptr_t lo = roads::at(a.addr(0, r, c)), hi = roads::at(a.addr(n - 1, r, c));
      if (buf.meets(roads::Span{lo < hi ? lo : hi, (lo < hi ? hi : lo) + sizeof(T)})) return false;
    }
  return roads::vectorsApart<2>(b, n, buf) && roads::vectorsApart<2>(x, n, buf);
}

template <class F, class B, class X>
[[gnu::flatten]] idx ownQRBackSubst_Pairs2(const F& a, const B& b, const X& x, idx m, idx count, void* scratch,
                                           idx& clear) {
  using T = typename F::value_type;
  using V = tiles::Reg<T>;
  constexpr int L = tiles::kLanes<T>;
  if (count - 1 - m < L) return m;
  const roads::Span buf = roads::spanAt(scratch, 2 * idx(sizeof(T)));
  const F a0 = a.at(m);
  const B b0 = b.at(m);
  const X x0 = x.at(m);
  const idx n = count - 1 - m;  // (the groups end before the last system)
  constexpr bool perObject = roads::perObjectVec<X>;
  // The scratch meets no factor, right-hand side or solution of the run (at
  // their own pointers: every system's, the last one's included, as in
  // ownQRBackSubst_Lanes2).
  if constexpr (perObject) {
    if (clear < 0)  // once per run: the systems from m on
      clear = m + roads::lastMeeting(buf, 0, n + 1, roads::footOf(a0, 2, 2), roads::footOf(b0, 1, 2),
                                     roads::footOf(x0, 1, 2)) + 1;
    if (m < clear) return m;
  } else {
    if (!pairsApartFrom(buf, a0, b0, x0, n)) return m;
  }
  const V one = tiles::splat(T(1)), minusTwo = tiles::splat(T(-2));
  return m + roads::pairGroupsUntil<2, T, false>(a0, b0, x0, n, [&](const auto& gf, const auto& gb, const auto& gx,
                                                                     idx q) {
    V f[2][2], c[1][2], y[1][2];
    tiles::groupOf(gf, q).template load<2, 2, false>(f);
    if (tiles::nanLanes<false>(f)) return false;
    tiles::groupOf(gb, q).template load<1, 2, false>(c);
    if (tiles::nanLanes<false>(c)) return false;
    const V v = f[1][0];
    const V sigma = one + v * v;
    const V t = (minusTwo / sigma) * (c[0][0] + v * c[0][1]);
    const V c0 = c[0][0] + t, c1 = v * t + c[0][1];
    y[0][1] = c1 / f[1][1];
    y[0][0] = (c0 - (V{} + f[0][1] * y[0][1])) / f[0][0];
    tiles::groupOf(gx, q).template store<1, 2, false>(y);
    return true;
  });
}

// The operands of the runs: one factor with standard or pointer-per-object
// vectors, a factor per system in the standard or pointer-per-object layout
// (dense or strided elements, the factor's alike), and pointer-per-element
// factors and vectors.
#define VLKM_QR2(T, C)                                                                                                \
  template idx ownQRBackSubst_Lanes2(const MatS<T, C>&, const VecS<T, C>&, const VecS<T, C>&, idx, idx, void*, idx&); \
  template idx ownQRBackSubst_Lanes2(const MatS<T, C>&, const VecL<T, C>&, const VecL<T, C>&, idx, idx, void*, idx&); \
  template idx ownQRBackSubst_Pairs2(const MatS<T, C>&, const VecS<T, C>&, const VecS<T, C>&, idx, idx, void*, idx&); \
  template idx ownQRBackSubst_Pairs2(const MatL<T, C>&, const VecL<T, C>&, const VecL<T, C>&, idx, idx, void*, idx&);
#define VLKM_QR2P(T)                                                                                         \
  template idx ownQRBackSubst_Lanes2(const MatP<T>&, const VecP<T>&, const VecP<T>&, idx, idx, void*, idx&); \
  template idx ownQRBackSubst_Pairs2(const MatP<T>&, const VecP<T>&, const VecP<T>&, idx, idx, void*, idx&);
VLKM_QR2(float, true)
VLKM_QR2(float, false)
VLKM_QR2(double, true)
VLKM_QR2(double, false)
VLKM_QR2P(float)
VLKM_QR2P(double)
#undef VLKM_QR2
#undef VLKM_QR2P

}  // namespace qr
}  // namespace vlkm
