// Determinants whose plain steps leave the range of the element type.
//
// A finite matrix whose plain result is infinite, NaN or a zero that may come
// from underflow is computed again on a carrier: the same operations in the
// same order with an unbounded exponent (float: double values rounded to
// 24 bits; see det_lanes.h), converted back. Where that is out of range too
// (the true determinant is), the result is the infinity or the zero of the
// carried sign, never the NaN of an infinity less an infinity; ordinary
// matrices never take this road, so their bits are those of the plain steps.
// NaN results whose payload depends on the operand order: detnan below.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include <smmintrin.h>

#include "solvers/det_lanes.h"
#include "solvers/det_minors.h"
#include "solvers/unbounded.h"

namespace vlkm {
namespace detcarry {
// Zero, infinite or NaN: the magnitude bits less one, unsigned, at or past
// those of the largest finite value (zero wraps round to all ones).
template <class T>
inline bool suspect(T x) {
  using U = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
  U u;
  std::memcpy(&u, &x, sizeof u);
  const T big = std::numeric_limits<T>::max();
  U m;
  std::memcpy(&m, &big, sizeof m);
  return U(U(u << 1) - 1) >= U(m << 1);
}
// Some lane of a group's results (as T) suspect.
template <class T>
inline bool anySuspect(lanes::F4 v) {
  const __m128 a = _mm_andnot_ps(_mm_set1_ps(-0.0f), v.v);
  const __m128 ok = _mm_and_ps(_mm_cmple_ps(a, _mm_set1_ps(std::numeric_limits<float>::max())),
                               _mm_cmpneq_ps(a, _mm_setzero_ps()));
  return _mm_movemask_ps(ok) != 15;
}
template <class T>
inline bool anySuspect(lanes::D2 v) {
  if constexpr (std::is_same_v<T, float>) {
    const __m128 a = _mm_andnot_ps(_mm_set1_ps(-0.0f), _mm_cvtpd_ps(v.v));
    const __m128 ok = _mm_and_ps(_mm_cmple_ps(a, _mm_set1_ps(std::numeric_limits<float>::max())),
                                 _mm_cmpneq_ps(a, _mm_setzero_ps()));
    return (_mm_movemask_ps(ok) & 3) != 3;
  } else {
    const __m128d a = _mm_andnot_pd(_mm_set1_pd(-0.0), v.v);
    const __m128d ok = _mm_and_pd(_mm_cmple_pd(a, _mm_set1_pd(std::numeric_limits<double>::max())),
                                  _mm_cmpneq_pd(a, _mm_setzero_pd()));
    return _mm_movemask_pd(ok) != 3;
  }
}
// Some lane of four float results suspect, in the integer unit: twice the
// bits less one, at or past twice those of the largest finite value, unsigned
// (the compare made signed by a bias of 2^31 folded into the "less one").
// The same test as anySuspect(F4) above; where four pointer-per-object
// results are checked at once, this form is the faster one (the compare
// form made those calls 6% slower).
inline bool anySuspectBits(__m128 v) {
  const __m128i u = _mm_castps_si128(v);
  const __m128i w = _mm_add_epi32(_mm_add_epi32(u, u), _mm_set1_epi32(0x7fffffff));
  return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(w, _mm_set1_epi32(0x7efffffd)))) != 0;
}
// The carried value v converted back, against the plain result: past the
// range it is an infinity of the carried sign, below it a zero of that sign.
// Where the carried value is an exact zero, a plain zero stands (the same
// operations gave it, the sign of an exact cancellation included); a NaN
// carried value (none comes from finite elements) leaves the plain result.
template <class K, class T>
inline T mended(T plain, typename K::V v) {
  const T r = K::back(v);
  if (std::isnan(r) || (K::zero(v) && plain == T(0))) return plain;
  return r;
}
// The carrier of a computation in W on elements of T (void: none), with its
// conversions: of(x) holds x exactly, back(v) rounds v to T. A computation in
// the element type runs on Unbounded<T>; the double computation of a float
// closed form on double values with its float roundings kept (lanes::Wide),
// converted back by the float rounding of the plain result.
struct FloatInDouble {
  using V = lanes::Wide;
  static V of(double x) { return {x}; }
  static float back(V x) { return float(x.v); }
  static bool zero(V x) { return x.v == 0; }
};
template <class W, class T>
struct CarrierOf {
  using type = void;
};
template <>
struct CarrierOf<float, float> {
  using type = Unbounded<float>;
};
template <>
struct CarrierOf<double, float> {
  using type = FloatInDouble;
};
template <>
struct CarrierOf<double, double> {
  using type = Unbounded<double>;
};
template <class W, class T>
using Carrier = typename CarrierOf<W, T>::type;
template <class W, class T>
inline constexpr bool carried = !std::is_void_v<Carrier<W, T>>;

// The closed form P again on the carrier from the elements e (of the type W
// the plain form computed in), after the suspect plain result `plain`.
template <const auto& P, class T, class W, int N>
[[gnu::noinline, gnu::cold]] T closedCarried(const W (&e)[N][N], T plain) {
  using K = Carrier<W, T>;
  if constexpr (std::is_void_v<K>) {
    return plain;
  } else {
    typename K::V c[N][N];
    for (int i = 0; i < N; ++i)
      for (int j = 0; j < N; ++j) {
        if (!std::isfinite(e[i][j])) return plain;
        c[i][j] = K::of(e[i][j]);
      }
    typename K::V v[P.count];
    minors::evalProgram<P>(c, v);
    return mended<K>(plain, v[P.det]);
  }
}
}  // namespace detcarry

// NaN results of the determinant closed forms.
//
// Where both operands of an SSE operation are NaN, the result is the first
// operand, quieted; so the payload of a NaN determinant with several NaN
// elements (or an element NaN and one made by inf * 0) depends on which
// operand each product and sum of two values takes first. The array roads
// have a fixed order for that, per road; a road that evaluates the same
// program with its operands placed otherwise takes a NaN result again through
// evalOrdered(), which keeps a recorded order: one bit per product and per
// sum of two values of the program, in program order, set where the right
// operand is the first. Results that are not NaN do not depend on the order.
namespace detnan {

// A NaN quieted, as an operation returns it (a sum with +0 is not folded
// away, since it turns -0 into +0).
template <class W>
inline W quieted(W x) {
  return x + W(0);
}
// r = x op y, but for two NaN operands the one `second` names (the right one when set).
template <class W>
inline W met(W x, W y, W r, bool second) {
  if (std::isnan(x) && std::isnan(y)) return quieted(second ? y : x);
  return r;
}

// The value of program P on the elements a, NaN operands met in `order`.
template <const auto& P, class W, int N>
[[gnu::noinline, gnu::cold]] W evalOrdered(const W (&a)[N][N], std::uint64_t order) {
  static_assert(P.n == N, "program and matrix of one order");
  W v[P.count];
  int b = 0;
  auto first = [&] { return ((order >> b++) & 1u) != 0; };
  for (int i = 0; i < P.count; ++i) {
    const minors::Node& x = P.node[i];
    W s{};
    if (x.kind == minors::Kind::Two) {
      const W p0 = a[x.r0][x.c0], p1 = a[x.r1][x.c1], q0 = a[x.r0][x.c1], q1 = a[x.r1][x.c0];
      const W p = met(p0, p1, p0 * p1, first());
      const W q = met(q0, q1, q0 * q1, first());
      s = met(p, q, p - q, false);
    } else if (x.kind == minors::Kind::Prod) {
      const W p0 = a[x.r0][x.c0], p1 = a[x.r1][x.c1];
      s = met(p0, p1, p0 * p1, first());
    } else {
      for (int q = 0; q < x.terms; ++q) {
        const minors::Term& t = x.t[q];
        W u = v[t.sub];
        if (t.row >= 0) {
          const W e = a[t.row][t.col];
          u = met(e, u, e * u, first());
        }
        if (q == 0) s = !t.neg ? u : x.negFirst ? -u : W(0) - u;
        else if (t.neg) s = met(s, u, s - u, false);
        else s = met(s, u, s + u, first());
      }
    }
    if (x.round) s = W(float(s));
    v[i] = s;
  }
  return v[P.det];
}

}  // namespace detnan
}  // namespace vlkm
