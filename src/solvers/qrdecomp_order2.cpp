// QR factorisation of order 2, a register of matrices at a time: the one
// reflection of the general steps with the order known (the square roads'
// reflectSquare), each lane with one matrix's operations. A group stores its
// factors only where no column stops or overflows and no factor holds a NaN
// (every value a step forms ends in the factor, so then no operation met a
// NaN, and which of two NaN operands one passes on cannot show), and then
// leaves the scratch as the steps of its last matrix leave it; the steps
// take the last matrix and every group the lanes decline. Apart from the
// general road's translation unit, whose code it leaves as the compiler laid
// it out.
#include "solvers/qrdecomp_order2.h"

#include "solvers/order2.h"
#include "solvers/qr_kernels.h"
#include "solvers/roads.h"

namespace vlkm {
namespace qr {
namespace {

template <class V>
struct Quad {
  V a00, a01, a10, a11;
};

// Element (r, c) of the group from m: a register in one move where the
// planes lie side by side, else lane by lane.
template <class T, class A, class V>
[[gnu::always_inline]] inline void storeLanes(const order2::View2<A>& d, idx m, bool planes, int r, int c, V v) {
  constexpr int L = lanes::kL<T>;
  if (planes) {
    Simd<T>::store(d.at(d.object(m), r, c), L, typename Simd<T>::V(v));
    return;
  }
  for (int l = 0; l < L; ++l) store<T>(d.at(d.object(m + l), r, c), v[l]);
}

}  // namespace

template <class S, class D>
idx ownQRDecomp_Lanes2(const S& src, const D& dst, void* buffer, idx m, idx count, bool& more) {
  using T = typename D::value_type;
  using V = lanes::Vec<T>;
  constexpr int L = lanes::kL<T>;
  more = false;
  if (count - 1 - m < L) return m;
  const roads::Road<2, S, D> road(src, dst, count, roads::FootPlain{});
  if (!road.any()) return m;
  // The scratch meets no matrix of the groups (for pointer-per-object
  // operands tested group by group, below; else once).
  const roads::Span buf = roads::spanAt(buffer, 2 * idx(sizeof(T)));
  const auto vs = order2::view2(src);
  const auto vd = order2::view2(dst);
  constexpr bool perGroup = walk::perGroup<S>;
  if constexpr (!perGroup) {
    walk::Span s{}, d{};
    if (!order2::span2(src, m, count, s) || !order2::span2(dst, m, count, d) || buf.meets(roads::Span{s.lo, s.hi}) ||
        buf.meets(roads::Span{d.lo, d.hi}))
      return m;
  }
  bool planesIn = false, planesOut = false;
  if constexpr (std::is_same_v<S, MatP<T>>) planesIn = vs.obj == idx(sizeof(T)), planesOut = vd.obj == idx(sizeof(T));
  more = true;
  for (; m + L < count; m += L) {
    if (m + roads::kAhead + L < count) road.ahead(src, dst, m + roads::kAhead);
    if (!road.group(m)) return m;
    if constexpr (perGroup) {
      const roads::Span sh = roads::hullOfFirst<L>([&](int l) { return walk::at(vs.object(m + l)); }, vs.extent());
      const roads::Span dh = roads::hullOfFirst<L>([&](int l) { return walk::at(vd.object(m + l)); }, vd.extent());
      if (buf.meets(sh) || buf.meets(dh)) return m;
    }
    Quad<V> x;
    order2::lanesOf<T>(vs, m, planesIn, x);
    V a[2][2] = {{x.a00, x.a01}, {x.a10, x.a11}};
    if (reflectSquare<2>(a) >= 0 || nanIn<2>(a)) return m;
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 2; ++c) storeLanes<T>(vd, m, planesOut, r, c, a[r][c]);
    lastScratch<2>(scratch<T>(buffer), a);
  }
  more = false;
  return m;
}

// The operands of the runs: standard and pointer-per-object (dense or
// strided elements), pointer per element.
#define VLKM_QRD2(T)                                                                        \
  template idx ownQRDecomp_Lanes2(const MatS<T, true>&, const MatS<T, true>&, void*, idx, idx, bool&);   \
  template idx ownQRDecomp_Lanes2(const MatS<T, false>&, const MatS<T, false>&, void*, idx, idx, bool&); \
  template idx ownQRDecomp_Lanes2(const MatL<T, true>&, const MatL<T, true>&, void*, idx, idx, bool&);   \
  template idx ownQRDecomp_Lanes2(const MatL<T, false>&, const MatL<T, false>&, void*, idx, idx, bool&); \
  template idx ownQRDecomp_Lanes2(const MatP<T>&, const MatP<T>&, void*, idx, idx, bool&);
VLKM_QRD2(float)
VLKM_QRD2(double)
#undef VLKM_QRD2

}  // namespace qr
}  // namespace vlkm
