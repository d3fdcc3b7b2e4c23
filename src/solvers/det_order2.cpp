// Determinants of order 2, a register of matrices at a time: the elimination's
// one step (the pivot search, the multiplier as a quotient, the update of the
// row below the pivot) and the product (last * sign) * pivot, each lane's
// operations one matrix's. A matrix keeps its lane's result where the pivot
// and the last element pass the elimination's tests and the result is a
// finite normal number: there the general run stores the same operations'
// result and mends nothing. Every other matrix (one with a NaN, an infinity,
// a pivot or a last element under the tolerance, a result that is zero,
// subnormal or out of range) goes back to the general run, which takes it
// alone. Apart from the general run's translation unit, whose code it leaves
// as the compiler laid it out.
// The lanes are internal values of inlined functions, never arguments of a
// call, so the ABI note on 32-byte vectors does not concern them.
#pragma GCC diagnostic ignored "-Wpsabi"

#include <limits>

#include "solvers/det_order2.h"
#include "solvers/order2.h"

namespace vlkm {
namespace {

using order2::bitsOf;
using order2::magnitude;

template <class V, class T>
struct Det2 {
  V a00, a01, a10, a11;
  V r;
  int taken;  // bit l: lane l's matrix keeps r
  [[gnu::always_inline]] void run() {
    constexpr T tol = T(16) * std::numeric_limits<T>::min();  // 2 * 2^3 times the least normal value
    constexpr T least = std::numeric_limits<T>::min(), big = std::numeric_limits<T>::max();
    // The first largest magnitude of column 0 (strict >: row 0 keeps ties).
    const auto swap = magnitude(a10) > magnitude(a00);
    const V p = swap ? a10 : a00, pr = swap ? a11 : a01;
    const V q = swap ? a00 : a10, qr = swap ? a01 : a11;
    const V f = q / p;
    const V last = qr - pr * f;
    const V one = V{} + T(1);
    const V sign = swap ? -one : one;
    // (The pivots' running product starts as 1; pivot * 1 is the pivot for
    // every pivot that passes.)
    r = (last * sign) * p;
    const V d = magnitude(r);
    taken = bitsOf(magnitude(p) >= tol) & bitsOf(magnitude(last) > tol) & bitsOf(d >= least) & bitsOf(d <= big);
  }
};

// Whether the group from m reads nothing the results or the buffer hold:
// for pointer-per-object operands, from the hull of the objects (the other
// layouts: the whole call's spans, below).
template <int K, class A>
bool groupApart(const order2::View2<A>& src, idx m, walk::Span buf, walk::Span out) {
  if constexpr (!walk::perGroup<A>) {
    return true;
  } else {
    std::uintptr_t lo = UINTPTR_MAX, hi = 0;
    for (int l = 0; l < K; ++l) {
      const std::uintptr_t p = walk::at(src.object(m + l));
      lo = p < lo ? p : lo, hi = p > hi ? p : hi;
    }
    const walk::Span h{lo, hi + src.extent()};
    return !h.meets(buf) && !h.meets(out);
  }
}

}  // namespace

template <class A, class T>
idx ownDet_Until2(const A& a, idx m, idx count, const Plain<T>& dst, void* buffer, unsigned& declined) {
  using R = Simd<T>;
  using V = typename order2::Reg2<T>::V;
  constexpr int L = R::lanes, G = 4, K = G * L;
  static_assert(K == kDetGroup2<T>);
  const auto src = order2::view2(a);
  const walk::Span buf = order2::buffer2<T>(buffer), out = walk::spanOf(dst.at(m), count - m);
  declined = 0;
  if (buf.meets(out)) return m;
  if constexpr (!walk::perGroup<A>) {
    walk::Span in{};
    if (!order2::span2(a, m, count, in) || in.meets(buf) || in.meets(out)) return m;
  }
  // Element planes side by side (object stride one element): a register of
  // lanes in one move.
  bool planes = false;
  if constexpr (std::is_same_v<A, MatP<T>>) planes = src.obj == idx(sizeof(T));
  // Groups while a whole group ends before the last matrix.
  for (; m + K < count; m += K) {
    if (!groupApart<K>(src, m, buf, out)) return m;
    Det2<V, T> x[G];
    int bits = 0;
    for (int g = 0; g < G; ++g) {
      order2::lanesOf<T>(src, m + g * L, planes, x[g]);
      x[g].run();
      bits |= x[g].taken << (g * L);
    }
    declined = ~unsigned(bits) & ((1u << K) - 1);
    if (!declined && dst.per == 1) {
      for (int g = 0; g < G; ++g) R::store(dst.addr(m + g * L), L, typename R::V(x[g].r));
      continue;
    }
    for (int g = 0; g < G; ++g)
      for (int l = 0; l < L; ++l)
        if (bits >> (g * L + l) & 1) dst.st(m + g * L + l, x[g].r[l]);
    if (declined) return m;
  }
  return m;
}

// The operand types of the runs: standard (dense or strided elements),
// pointer per object (likewise), pointer per element.
#define VLKM_DET2(T)                                                                                          \
  template idx ownDet_Until2(const MatS<T, true>&, idx, idx, const Plain<T>&, void*, unsigned&);  \
  template idx ownDet_Until2(const MatS<T, false>&, idx, idx, const Plain<T>&, void*, unsigned&); \
  template idx ownDet_Until2(const MatL<T, true>&, idx, idx, const Plain<T>&, void*, unsigned&);  \
  template idx ownDet_Until2(const MatL<T, false>&, idx, idx, const Plain<T>&, void*, unsigned&); \
  template idx ownDet_Until2(const MatP<T>&, idx, idx, const Plain<T>&, void*, unsigned&);
VLKM_DET2(float)
VLKM_DET2(double)
#undef VLKM_DET2

}  // namespace vlkm
