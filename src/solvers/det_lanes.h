// Value types of the determinant and inverse closed forms (and of the
// Cholesky lanes): a scalar of T, or one SSE register holding the same value
// of several matrices, one matrix per lane (D2: two doubles, F4: four floats). Every lane makes exactly the
// IEEE operations of the scalar evaluation, so a matrix gets the same bits
// alone or in a group.
//
//   x + y, x - y, x * y, x / y   lane-wise, each rounded
//   neg(x)      the sign bit inverted (-x)
//   zminus(x)   0 - x (an exact zero gives +0)
//   toFloat(x)  a double rounded to float and widened again
#pragma once

#include <smmintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "frame/access.h"
#include "solvers/invert_scale.h"

namespace vlkm {
namespace lanes {

inline float neg(float x) { return -x; }
inline double neg(double x) { return -x; }
inline float zminus(float x) { return 0.0f - x; }
inline double zminus(double x) { return 0.0 - x; }
inline double toFloat(double x) { return double(float(x)); }

// The lane-wise operations of both register types.
inline __m128d plus(__m128d x, __m128d y) { return _mm_add_pd(x, y); }
inline __m128 plus(__m128 x, __m128 y) { return _mm_add_ps(x, y); }
inline __m128d minus(__m128d x, __m128d y) { return _mm_sub_pd(x, y); }
inline __m128 minus(__m128 x, __m128 y) { return _mm_sub_ps(x, y); }
inline __m128d times(__m128d x, __m128d y) { return _mm_mul_pd(x, y); }
inline __m128 times(__m128 x, __m128 y) { return _mm_mul_ps(x, y); }
inline __m128d over(__m128d x, __m128d y) { return _mm_div_pd(x, y); }
inline __m128 over(__m128 x, __m128 y) { return _mm_div_ps(x, y); }
template <int L>
struct RegOf;
template <>
struct RegOf<2> {
  using R = __m128d;
};
template <>
struct RegOf<4> {
  using R = __m128;
};
// L lanes in one register.
template <int L>
struct Vec {
  typename RegOf<L>::R v;
  friend Vec operator+(Vec x, Vec y) { return {plus(x.v, y.v)}; }
  friend Vec operator-(Vec x, Vec y) { return {minus(x.v, y.v)}; }
  friend Vec operator*(Vec x, Vec y) { return {times(x.v, y.v)}; }
  friend Vec operator/(Vec x, Vec y) { return {over(x.v, y.v)}; }
};
using D2 = Vec<2>;
using F4 = Vec<4>;
inline D2 neg(D2 x) { return {_mm_xor_pd(x.v, _mm_set1_pd(-0.0))}; }
inline F4 neg(F4 x) { return {_mm_xor_ps(x.v, _mm_set1_ps(-0.0f))}; }
inline D2 zminus(D2 x) { return {_mm_sub_pd(_mm_setzero_pd(), x.v)}; }
inline F4 zminus(F4 x) { return {_mm_sub_ps(_mm_setzero_ps(), x.v)}; }
inline D2 toFloat(D2 x) { return {_mm_cvtps_pd(_mm_cvtpd_ps(x.v))}; }

// Carriers of a float computation past the float range: a double value,
// so the exponent is bounded only by the double range, far beyond every
// value a float matrix of the closed-form orders can produce.
//   Wide32 (unbounded.h) every operation rounded to the 24-bit significand
//         of float;
//   Wide  double operations, with the float roundings of the contiguous
//         float closed forms kept at 24 bits (roundedTo below).
struct Wide {
  double v;
  friend Wide operator+(Wide x, Wide y) { return {x.v + y.v}; }
  friend Wide operator-(Wide x, Wide y) { return {x.v - y.v}; }
  friend Wide operator*(Wide x, Wide y) { return {x.v * y.v}; }
};
inline Wide neg(Wide x) { return {-x.v}; }
inline Wide zminus(Wide x) { return {0.0 - x.v}; }
// What the elimination asks of the float carrier besides its arithmetic.
inline Wide32 absValue(Wide32 x) { return {std::fabs(x.v)}; }
inline bool operator>(Wide32 x, Wide32 y) { return x.v > y.v; }
// The float rounding of a contiguous float closed form on the carrier
// (found from minors::node by argument-dependent lookup).
inline Wide roundedTo(Wide x) { return {floatSignificand(x.v)}; }
// What the elimination asks of the carriers with an exponent of their own
// (the double carrier, the float one past the double range) besides their
// arithmetic.
template <class W>
inline constexpr bool withExponent = std::is_same_v<W, Wide64> || std::is_same_v<W, Wide32x>;
template <class W, std::enable_if_t<withExponent<W>, int> = 0>
inline W absValue(W x) {
  return {std::fabs(x.m), x.e};
}
template <class W, std::enable_if_t<withExponent<W>, int> = 0>
inline bool operator>(W x, W y) {
  if (x.m == 0 || y.m == 0 || !std::isfinite(x.m) || !std::isfinite(y.m) || std::signbit(x.m) != std::signbit(y.m))
    return x.m > y.m;
  if (x.e != y.e) return (x.e > y.e) != std::signbit(x.m);
  return x.m > y.m;
}

// Lanes of a value type: how many matrices, the value of every lane, the
// lanes of a comparison, element m read from or written to memory.
template <class V>
struct Lanes;
template <>
struct Lanes<float> {
  static constexpr int count = 1;
  using Scalar = float;
  static float all(float x) { return x; }
};
template <>
struct Lanes<double> {
  static constexpr int count = 1;
  using Scalar = double;
  static double all(double x) { return x; }
};
template <>
struct Lanes<Wide32> {
  static constexpr int count = 1;
  using Scalar = double;
  static Wide32 all(double x) { return {x}; }
};
template <>
struct Lanes<Wide> {
  static constexpr int count = 1;
  using Scalar = double;
  static Wide all(double x) { return {x}; }
};
template <>
struct Lanes<Wide64> {
  static constexpr int count = 1;
  using Scalar = double;
  static Wide64 all(double x) { return Wide64::normalized(x, 0); }
};
template <>
struct Lanes<Wide32x> {
  static constexpr int count = 1;
  using Scalar = double;
  static Wide32x all(double x) { return Wide32x::normalized(x, 0); }  // 0, 1 and signs: exact
};
// What both register types share, from their one-line primitives.
inline __m128d splat(double x) { return _mm_set1_pd(x); }
inline __m128 splat(float x) { return _mm_set1_ps(x); }
inline __m128d magnitude(__m128d x) { return _mm_andnot_pd(_mm_set1_pd(-0.0), x); }
inline __m128 magnitude(__m128 x) { return _mm_andnot_ps(_mm_set1_ps(-0.0f), x); }
inline int greater(__m128d x, __m128d y) { return _mm_movemask_pd(_mm_cmpgt_pd(x, y)); }
inline int greater(__m128 x, __m128 y) { return _mm_movemask_ps(_mm_cmpgt_ps(x, y)); }
inline int unordered(__m128d x) { return _mm_movemask_pd(_mm_cmpunord_pd(x, x)); }
inline int unordered(__m128 x) { return _mm_movemask_ps(_mm_cmpunord_ps(x, x)); }
template <class V, int L, class S>
struct Packed {
  static constexpr int count = L;
  using Scalar = S;
  static V all(S x) { return {splat(x)}; }
  // Lanes where tol > |x|, as bits 0 .. L-1.
  static int below(V x, V tol) { return greater(tol.v, magnitude(x.v)); }
  // Lanes that are infinite or NaN.
  static int nonFinite(V x) { return unordered(minus(x.v, x.v)); }
};

template <>
struct Lanes<D2> : Packed<D2, 2, double> {
  template <class M>
  static D2 load(const char* const (&p)[2], idx off) {
    if constexpr (std::is_same_v<M, float>)
      return {_mm_cvtps_pd(_mm_setr_ps(vlkm::load<float>(p[0] + off), vlkm::load<float>(p[1] + off), 0.0f, 0.0f))};
    else {
      return {_mm_setr_pd(vlkm::load<double>(p[0] + off), vlkm::load<double>(p[1] + off))};
    }
  }
  static double lane(D2 x, int l) { return _mm_cvtsd_f64(l ? _mm_unpackhi_pd(x.v, x.v) : x.v); }
  template <int l>
  static double laneAt(D2 x) {
    return _mm_cvtsd_f64(l ? _mm_unpackhi_pd(x.v, x.v) : x.v);
  }
};
template <>
struct Lanes<F4> : Packed<F4, 4, float> {
  template <class M>
  static F4 load(const char* const (&p)[4], idx off) {
    return {_mm_setr_ps(vlkm::load<float>(p[0] + off), vlkm::load<float>(p[1] + off),
                        vlkm::load<float>(p[2] + off), vlkm::load<float>(p[3] + off))};
  }
  static float lane(F4 x, int l) {
    switch (l) {
      case 0: return _mm_cvtss_f32(x.v);
      case 1: return _mm_cvtss_f32(_mm_shuffle_ps(x.v, x.v, 1));
      case 2: return _mm_cvtss_f32(_mm_shuffle_ps(x.v, x.v, 2));
      default: return _mm_cvtss_f32(_mm_shuffle_ps(x.v, x.v, 3));
    }
  }
  template <int l>
  static float laneAt(F4 x) {
    return _mm_cvtss_f32(_mm_shuffle_ps(x.v, x.v, l));
  }
};

// Two matrices per register from whole blocks of memory: Bytes bytes at p
// (a row, or a matrix whose rows follow one another without a gap) read by
// 16-byte moves and an exact-width tail, so nothing past the block is read.
template <int Bytes>
struct Block {
  static constexpr int chunks = (Bytes + 15) / 16;
  __m128 r[chunks];
};
template <int Bytes>
inline Block<Bytes> block(const char* p) {
  static_assert(Bytes % 4 == 0 && Bytes > 0, "whole elements");
  Block<Bytes> b;
  for (int c = 0; c < Bytes / 16; ++c) std::memcpy(&b.r[c], p + 16 * c, 16);
  constexpr int tail = Bytes % 16;
  const char* t = p + (Bytes - tail);
  if constexpr (tail == 4) {
    b.r[Bytes / 16] = _mm_set_ss(vlkm::load<float>(t));
  } else if constexpr (tail == 8) {
    b.r[Bytes / 16] = _mm_castpd_ps(_mm_set_sd(vlkm::load<double>(t)));
  } else if constexpr (tail == 12) {
    const __m128 lo = _mm_castpd_ps(_mm_set_sd(vlkm::load<double>(t)));
    b.r[Bytes / 16] = _mm_movelh_ps(lo, _mm_set_ss(vlkm::load<float>(t + 8)));
  }
  return b;
}
// Element k (of T) of two blocks as one pair: lane 0 from x, lane 1 from y;
// float elements widened to double (exactly).
template <class T, int K, int Bytes>
inline D2 pairAt(const Block<Bytes>& x, const Block<Bytes>& y) {
  if constexpr (std::is_same_v<T, float>) {
    constexpr int c = K / 4, w = K % 4;
    const __m128 u = w < 2 ? _mm_unpacklo_ps(x.r[c], y.r[c]) : _mm_unpackhi_ps(x.r[c], y.r[c]);
    return {_mm_cvtps_pd(w % 2 ? _mm_movehl_ps(u, u) : u)};
  } else {
    constexpr int c = K / 2;
    const __m128d a = _mm_castps_pd(x.r[c]), b = _mm_castps_pd(y.r[c]);
    return {K % 2 ? _mm_unpackhi_pd(a, b) : _mm_unpacklo_pd(a, b)};
  }
}

// Row i (four floats) of four matrices, one matrix per lane: out[j] holds
// element (i, j) of lane l's matrix in lane l. Views give row addresses.
template <class View>
inline void transposed(const View (&in)[4], int i, F4 (&out)[4]) {
  __m128 r[4];
  for (int l = 0; l < 4; ++l) {
    float v[4];
    std::memcpy(v, in[l].at(i, 0), sizeof v);
    r[l] = _mm_loadu_ps(v);
  }
  _MM_TRANSPOSE4_PS(r[0], r[1], r[2], r[3]);
  for (int j = 0; j < 4; ++j) out[j] = F4{r[j]};
}
// The reverse: x[j] holds element (i, j) of each lane; row[l][i] receives
// row i of lane l.
inline void untransposed(const F4* x, int i, __m128 (&row)[4][4]) {
  __m128 r0 = x[0].v, r1 = x[1].v, r2 = x[2].v, r3 = x[3].v;
  _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
  row[0][i] = r0, row[1][i] = r1, row[2][i] = r2, row[3][i] = r3;
}
inline void storeRow(char* p, __m128 v) {
  float x[4];
  _mm_storeu_ps(x, v);
  std::memcpy(p, x, sizeof x);
}

}  // namespace lanes
}  // namespace vlkm
