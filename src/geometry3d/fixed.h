// Element access of the fixed-size 3D operands (packed floats, any address),
// their 4-lane moves, and the vector arithmetic the view matrices share with
// the vector exports.
#pragma once

#include <smmintrin.h>

#include <cmath>
#include <cstring>

#include "frame/access.h"
#include "vlkm.h"

namespace vlkm {
namespace g3 {

inline float ld(const float* p, idx i) { return load<float>(p + i); }
inline void st(float* p, idx i, float v) { store<float>(p + i, v); }
inline const float* byteAt(const float* p, idx bytes) {
  return reinterpret_cast<const float*>(reinterpret_cast<const char*>(p) + bytes);
}
inline float* byteAt(float* p, idx bytes) {
  return reinterpret_cast<float*>(reinterpret_cast<char*>(p) + bytes);
}
// The 16 elements of a 4x4 matrix, row-major.
struct M4 {
  float m[16];
  explicit M4(const float* p) {
    for (int i = 0; i < 16; ++i) m[i] = ld(p, i);
  }
  M4() : m{} {}
  float operator[](int i) const { return m[i]; }
};

// ---- 4-lane moves ------------------------------------------------------------------
// A vector of N floats in lanes 0..N-1 with +0 in the spare lanes; a move never
// touches a byte past the N floats. For operations whose +0 lanes raise nothing
// (sums, differences, minimum and maximum of two vectors).
template <int N>
inline __m128 ldz(const float* p) {
  static_assert(N >= 2 && N <= 4, "2 to 4 floats");
  if constexpr (N == 4) {
    return _mm_loadu_ps(p);
  } else {
    const __m128 lo = _mm_castsi128_ps(_mm_loadu_si64(p));  // (x, y, 0, 0)
    if constexpr (N == 2) return lo;
    else return _mm_insert_ps(lo, _mm_castsi128_ps(_mm_loadu_si32(p + 2)), 0x20);  // (x, y, z, 0)
  }
}
// The same vector with spare lanes that repeat used lanes, (x, y, x, y) and
// (x, y, z, z), so lane-wise arithmetic on them raises no exception that the used
// lanes do not raise as well.
template <int N>
inline __m128 ldv(const float* p) {
  const __m128 v = ldz<N == 4 ? 4 : 2>(p);
  if constexpr (N == 2) return _mm_movelh_ps(v, v);
  else if constexpr (N == 3) return _mm_shuffle_ps(v, _mm_castsi128_ps(_mm_loadu_si32(p + 2)), _MM_SHUFFLE(0, 0, 1, 0));
  else return v;
}
template <int N>
inline void stv(float* p, __m128 v) {
  static_assert(N >= 2 && N <= 4, "2 to 4 floats");
  if constexpr (N == 4) {
    _mm_storeu_ps(p, v);
  } else {
    _mm_storeu_si64(p, _mm_castps_si128(v));
    if constexpr (N == 3) {
      const int z = _mm_extract_ps(v, 2);
      std::memcpy(p + 2, &z, 4);
    }
  }
}
// The lanes of v reordered by an _MM_SHUFFLE pattern (pshufd: a separate
// destination, no register copy), and lane i of v in every lane.
template <int Pattern>
inline __m128 perm(__m128 v) {
  return _mm_castsi128_ps(_mm_shuffle_epi32(_mm_castps_si128(v), Pattern));
}
template <int I>
inline __m128 lane(__m128 v) {
  return perm<_MM_SHUFFLE(I, I, I, I)>(v);
}
inline __m128 splat(float x) { return _mm_set1_ps(x); }
// The correctly rounded square root (sqrtss); unlike std::sqrt it has no error
// branch for negative operands, which a sum of squares never is.
inline float squareRoot(float x) { return _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(x))); }
inline __m128 mul(__m128 a, __m128 b) { return _mm_mul_ps(a, b); }
inline __m128 add(__m128 a, __m128 b) { return _mm_add_ps(a, b); }
inline __m128 sub(__m128 a, __m128 b) { return _mm_sub_ps(a, b); }
inline __m128 div(__m128 a, __m128 b) { return _mm_div_ps(a, b); }

// The four rows of a 4x4 matrix.
struct Rows {
  __m128 r[4];
  explicit Rows(const float* p) : r{ldv<4>(p), ldv<4>(p + 4), ldv<4>(p + 8), ldv<4>(p + 12)} {}
  Rows(__m128 a, __m128 b, __m128 c, __m128 d) : r{a, b, c, d} {}
  void store(float* p) const {
    for (int i = 0; i < 4; ++i) stv<4>(p + 4 * i, r[i]);
  }
};

// Row vector times B with the product's grouping: ((v0 B0 + v1 B1) + v2 B2) + v3 B3.
inline __m128 timesRows(__m128 v, const Rows& b) {
  return add(add(add(mul(lane<0>(v), b.r[0]), mul(lane<1>(v), b.r[1])), mul(lane<2>(v), b.r[2])),
             mul(lane<3>(v), b.r[3]));
}
inline Rows product(const Rows& a, const Rows& b) {
  return Rows(timesRows(a.r[0], b), timesRows(a.r[1], b), timesRows(a.r[2], b), timesRows(a.r[3], b));
}
inline Rows transposed(Rows m) {
  _MM_TRANSPOSE4_PS(m.r[0], m.r[1], m.r[2], m.r[3]);
  return m;
}

// Lane i, with j < k < l the other three indices:
//   (p_j D(k, l) - p_k D(j, l)) + p_l D(j, k),  D(u, v) = q_u r_v - q_v r_u.
// The cofactor expansion of the 4x4 determinant (rows 1..3) and the 4D cross product.
inline __m128 minorSums(__m128 p, __m128 q, __m128 r) {
  auto J = [](__m128 v) { return perm<_MM_SHUFFLE(0, 0, 0, 1)>(v); };  // (1, 0, 0, 0)
  auto K = [](__m128 v) { return perm<_MM_SHUFFLE(1, 1, 2, 2)>(v); };  // (2, 2, 1, 1)
  auto L = [](__m128 v) { return perm<_MM_SHUFFLE(2, 3, 3, 3)>(v); };  // (3, 3, 3, 2)
  const __m128 qj = J(q), qk = K(q), ql = L(q), rj = J(r), rk = K(r), rl = L(r);
  const __m128 dkl = sub(mul(qk, rl), mul(ql, rk));
  const __m128 djl = sub(mul(qj, rl), mul(ql, rj));
  const __m128 djk = sub(mul(qj, rk), mul(qk, rj));
  return add(sub(mul(J(p), dkl), mul(K(p), djl)), mul(L(p), djk));
}

// ---- 3-component vector arithmetic shared by the vector exports and the view matrices
// The cross product of the first three lanes; lane 3 repeats lane 2.
inline __m128 cross3(__m128 a, __m128 b) {
  const __m128 a120 = perm<_MM_SHUFFLE(0, 0, 2, 1)>(a), a201 = perm<_MM_SHUFFLE(1, 1, 0, 2)>(a);
  const __m128 b120 = perm<_MM_SHUFFLE(0, 0, 2, 1)>(b), b201 = perm<_MM_SHUFFLE(1, 1, 0, 2)>(b);
  return sub(mul(a120, b201), mul(a201, b120));
}
// The first three lanes divided by their length, the root of (x^2 + y^2) + z^2.
inline __m128 normalized3(__m128 v) {
  const __m128 q = mul(v, v);
  const __m128 L = _mm_sqrt_ss(_mm_add_ss(_mm_add_ss(q, lane<1>(q)), _mm_movehl_ps(q, q)));
  return div(v, lane<0>(L));
}

}  // namespace g3
}  // namespace vlkm
