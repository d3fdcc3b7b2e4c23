// Value types of the determinant and inverse closed forms: a scalar of T, or
// one SSE register holding the same value of several matrices, one matrix
// per lane (D2: two doubles, F4: four floats). Every lane makes exactly the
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

namespace vlkm {
namespace lanes {

inline float neg(float x) { return -x; }
inline double neg(double x) { return -x; }
inline float zminus(float x) { return 0.0f - x; }
inline double zminus(double x) { return 0.0 - x; }
inline double toFloat(double x) { return double(float(x)); }

struct D2 {
  __m128d v;
  friend D2 operator+(D2 x, D2 y) { return {_mm_add_pd(x.v, y.v)}; }
  friend D2 operator-(D2 x, D2 y) { return {_mm_sub_pd(x.v, y.v)}; }
  friend D2 operator*(D2 x, D2 y) { return {_mm_mul_pd(x.v, y.v)}; }
  friend D2 operator/(D2 x, D2 y) { return {_mm_div_pd(x.v, y.v)}; }
};
inline D2 neg(D2 x) { return {_mm_xor_pd(x.v, _mm_set1_pd(-0.0))}; }
inline D2 zminus(D2 x) { return {_mm_sub_pd(_mm_setzero_pd(), x.v)}; }
inline D2 toFloat(D2 x) { return {_mm_cvtps_pd(_mm_cvtpd_ps(x.v))}; }

struct F4 {
  __m128 v;
  friend F4 operator+(F4 x, F4 y) { return {_mm_add_ps(x.v, y.v)}; }
  friend F4 operator-(F4 x, F4 y) { return {_mm_sub_ps(x.v, y.v)}; }
  friend F4 operator*(F4 x, F4 y) { return {_mm_mul_ps(x.v, y.v)}; }
  friend F4 operator/(F4 x, F4 y) { return {_mm_div_ps(x.v, y.v)}; }
};
inline F4 neg(F4 x) { return {_mm_xor_ps(x.v, _mm_set1_ps(-0.0f))}; }
inline F4 zminus(F4 x) { return {_mm_sub_ps(_mm_setzero_ps(), x.v)}; }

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
struct Lanes<D2> {
  static constexpr int count = 2;
  using Scalar = double;
  static D2 all(double x) { return {_mm_set1_pd(x)}; }
  // Lanes where tol > |x|, as bits 0 and 1.
  static int below(D2 x, D2 tol) {
    return _mm_movemask_pd(_mm_cmpgt_pd(tol.v, _mm_andnot_pd(_mm_set1_pd(-0.0), x.v)));
  }
  // Lanes that are infinite or NaN.
  static int nonFinite(D2 x) {
    const __m128d z = _mm_sub_pd(x.v, x.v);
    return _mm_movemask_pd(_mm_cmpunord_pd(z, z));
  }
  template <class M>
  static D2 load(const char* const (&p)[2], idx off) {
    if constexpr (std::is_same_v<M, float>)
      return {_mm_cvtps_pd(_mm_setr_ps(vlkm::load<float>(p[0] + off), vlkm::load<float>(p[1] + off), 0.0f, 0.0f))};
    else {
      const double x0 = vlkm::load<double>(p[0] + off), x1 = vlkm::load<double>(p[1] + off);
      return {_mm_loadh_pd(_mm_load_sd(&x0), &x1)};
    }
  }
  static double lane(D2 x, int l) { return _mm_cvtsd_f64(l ? _mm_unpackhi_pd(x.v, x.v) : x.v); }
};
template <>
struct Lanes<F4> {
  static constexpr int count = 4;
  using Scalar = float;
  static F4 all(float x) { return {_mm_set1_ps(x)}; }
  static int below(F4 x, F4 tol) {
    return _mm_movemask_ps(_mm_cmpgt_ps(tol.v, _mm_andnot_ps(_mm_set1_ps(-0.0f), x.v)));
  }
  static int nonFinite(F4 x) {
    const __m128 z = _mm_sub_ps(x.v, x.v);
    return _mm_movemask_ps(_mm_cmpunord_ps(z, z));
  }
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
};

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

// An accumulator of "some value was infinite or NaN": x - x is 0 for a
// finite x and NaN otherwise, and a NaN stays in the sum.
template <class V>
struct FiniteCheck {
  V acc = Lanes<V>::all(0);
  void add(V x) { acc = acc + (x - x); }
};

}  // namespace lanes
}  // namespace vlkm
