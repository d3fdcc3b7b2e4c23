// Order 2 with the order known, a register of matrices at a time, a lane
// each: what the roads of the families share (the lanes, the operands'
// elements, the spans of an array's matrices).
#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "frame/access.h"
#include "frame/simd.h"
#include "solvers/det_walk.h"

namespace vlkm {
namespace order2 {

// |x| (each lane's, the sign bit cleared).
template <class V>
[[gnu::always_inline]] inline V magnitude(const V& x) {
  if constexpr (std::is_floating_point_v<V>) {
    return std::fabs(x);
  } else {
    using I = decltype(x < x);  // the integer lanes of the same width
    V sign{};
    sign = -sign;  // -0 in every lane: the sign bits
    return V(I(x) & ~I(sign));
  }
}
// A register of T (four floats, two doubles), and which of its lanes
// matrices take the road (bit l for lane l).
template <class T>
struct Reg2 {
  typedef T V __attribute__((vector_size(16)));
};
template <class M>
int bitsOf(M t) {
  if constexpr (std::is_same_v<M, bool>) return t ? 1 : 0;
  else if constexpr (sizeof(t[0]) == 4) return _mm_movemask_ps(_mm_castsi128_ps(__m128i(t)));
  else return _mm_movemask_pd(_mm_castsi128_pd(__m128i(t)));
}

// An operand's elements with the address formula taken apart once: an
// object's handle (its first element; for pointer-per-element operands its
// offset from the first object), then element (r, c) from it; nothing that
// a store through the operand can change is read again.
template <class A>
struct View2 {  // standard and pointer-per-object operands
  using H = char*;
  using T = typename A::value_type;
  A a;
  explicit View2(const A& x) : a(x) {}
  H object(idx m) const { return a.addr(m, 0, 0); }
  char* at(H h, idx r, idx c) const { return h + r * a.row + c * a.el.get(); }
  // Bytes from an object's first element to the end of its last (strides >= 1).
  std::uintptr_t extent() const { return std::uintptr_t(a.row + a.el.get()) + sizeof(T); }
  walk::Span bytes(H h) const { return {walk::at(h), walk::at(h) + extent()}; }
};
template <class T>
struct View2<MatP<T>> {
  using H = idx;
  char* e[4];
  idx obj;
  explicit View2(const MatP<T>& a)
      : e{a.addr(0, 0, 0), a.addr(0, 0, 1), a.addr(0, 1, 0), a.addr(0, 1, 1)}, obj(a.obj) {}
  H object(idx m) const { return m * obj; }
  char* at(H h, idx r, idx c) const { return e[2 * r + c] + h; }
};
template <class A>
View2<A> view2(const A& a) {
  return View2<A>(a);
}

// The elements of a register of matrices from m, lane l matrix m + l, into
// x.a00, x.a01, x.a10, x.a11: element planes side by side (`planes`: object
// stride one element) a register in one move; rows of two contiguous
// elements a row of each matrix, then each column's lanes; else element by
// element.
template <class T, class A, class X>
[[gnu::always_inline]] inline void lanesOf(const View2<A>& src, idx m, bool planes, X& x) {
  using R = Simd<T>;
  using V = typename Reg2<T>::V;
  constexpr int L = R::lanes;
  typename View2<A>::H h[L];
  for (int l = 0; l < L; ++l) h[l] = src.object(m + l);
  if constexpr (A::contig && !std::is_same_v<A, MatP<T>>) {
    for (int r = 0; r < 2; ++r) {
      V c0, c1;
      if constexpr (sizeof(T) == 4) {
        const __m128 lo = _mm_movelh_ps(R::ld8(src.at(h[0], r, 0)), R::ld8(src.at(h[1], r, 0)));
        const __m128 hi = _mm_movelh_ps(R::ld8(src.at(h[2], r, 0)), R::ld8(src.at(h[3], r, 0)));
        c0 = V(_mm_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0)));
        c1 = V(_mm_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1)));
      } else {
        const __m128d u = R::load(src.at(h[0], r, 0), 2), w = R::load(src.at(h[1], r, 0), 2);
        c0 = V(_mm_unpacklo_pd(u, w));
        c1 = V(_mm_unpackhi_pd(u, w));
      }
      (r == 0 ? x.a00 : x.a10) = c0;
      (r == 0 ? x.a01 : x.a11) = c1;
    }
  } else {
    auto at = [&](idx r, idx c) {
      if (planes) return V(R::load(src.at(h[0], r, c), L));
      return V(R::gather(L, [&](int l) { return load<T>(src.at(h[l], r, c)); }));
    };
    x.a00 = at(0, 0), x.a01 = at(0, 1), x.a10 = at(1, 0), x.a11 = at(1, 1);
  }
}
// Bytes the matrices [m, count) of an operand occupy (standard and
// pointer-per-element layouts; other layouts: false).
template <class T, bool C>
bool span2(const MatS<T, C>& a, idx m, idx count, walk::Span& s) {
  s = walk::spanOf(a.at(m), 2, count - m);
  return true;
}
template <class T>
bool span2(const MatP<T>& a, idx m, idx count, walk::Span& s) {
  if (a.obj <= 0) return false;
  std::uintptr_t lo = UINTPTR_MAX, hi = 0;
  for (idx k = 0; k < 4; ++k) {
    const std::uintptr_t p = walk::at(a.addr(m, k / 2, k % 2));
    lo = p < lo ? p : lo, hi = p > hi ? p : hi;
  }
  s = {lo, hi + std::uintptr_t((count - 1 - m) * a.obj) + sizeof(T)};
  return true;
}
template <class A>
bool span2(const A&, idx, idx, walk::Span&) {
  return false;
}
constexpr unsigned kFlushToZero = 0x8000, kDenormalsAreZero = 0x40;  // MXCSR

// The work buffer of order 2: the working copy, then the row order.
template <class T>
walk::Span buffer2(void* buffer) {
  const std::uintptr_t b = reinterpret_cast<std::uintptr_t>(buffer);
  return {b, b + 4 * sizeof(T) + 2 * sizeof(int)};
}
}  // namespace order2
}  // namespace vlkm
