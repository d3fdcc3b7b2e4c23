// The four-lane cofactor scheme of 4x4 float matrices and the refined
// reciprocal estimate, shared by the contiguous float inverses and the 3D
// 4x4 inverse.
//
// S(x) swaps the lanes within each pair, H(x) swaps the halves. The columns
// are loaded with two of them half-swapped, and six stages of pair products
// accumulate the adjugate rows four cofactors at a time; det is the first
// column times the first adjugate row, (d1 + d3) + (d0 + d2).
#pragma once

#include <smmintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "solvers/det_lanes.h"
#include "solvers/invert_scale.h"

namespace vlkm {
namespace lanes4 {

inline float rcpEstimate(float x) { return _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(x))); }

// A refined reciprocal and whether its refinement stayed in range.
struct Recip {
  float r;
  bool ok;
  // r where the refinement held (or x is not finite), else the quotient 1/x.
  float orQuotient(float x) const { return ok || !std::isfinite(x) ? r : 1.0f / x; }
};
// (e + e) - (x * (e * e)): needs e * e normal.
inline Recip recipSq(float x) {
  const float e = rcpEstimate(x), ee = e * e;
  return {(e + e) - (x * ee), normal(ee)};
}
// (e + e) - ((x * e) * e): needs e normal.
inline Recip recipLin(float x) {
  const float e = rcpEstimate(x);
  return {(e + e) - ((x * e) * e), normal(e)};
}
inline bool singular(float x, double tol) { return tol > std::fabs(double(x)); }

// The refined reciprocal of the 4x4 kernel, one matrix or one per lane (ok
// cleared where an estimate's square is out of range).
struct RefineSq {
  static constexpr bool divides = false;
  float operator()(float x) const { return recipSq(x).orQuotient(x); }
  lanes::F4 operator()(lanes::F4 x, bool& ok) const {
    const __m128 e = _mm_rcp_ps(x.v), ee = _mm_mul_ps(e, e), m = _mm_andnot_ps(_mm_set1_ps(-0.0f), ee);
    const __m128 in = _mm_and_ps(_mm_cmpge_ps(m, _mm_set1_ps(std::numeric_limits<float>::min())),
                                 _mm_cmple_ps(m, _mm_set1_ps(std::numeric_limits<float>::max())));
    ok = ok && _mm_movemask_ps(in) == 15;
    return {_mm_sub_ps(_mm_add_ps(e, e), _mm_mul_ps(x.v, ee))};
  }
};

// The refined reciprocal of the 3x3 kernel, one matrix or one per lane (ok
// cleared where an estimate is out of range).
struct RefineLin {
  static constexpr bool divides = false;
  float operator()(float x) const { return recipLin(x).orQuotient(x); }
  lanes::F4 operator()(lanes::F4 x, bool& ok) const {
    const __m128 e = _mm_rcp_ps(x.v), m = _mm_andnot_ps(_mm_set1_ps(-0.0f), e);
    const __m128 in = _mm_and_ps(_mm_cmpge_ps(m, _mm_set1_ps(std::numeric_limits<float>::min())),
                                 _mm_cmple_ps(m, _mm_set1_ps(std::numeric_limits<float>::max())));
    ok = ok && _mm_movemask_ps(in) == 15;
    return {_mm_sub_ps(_mm_add_ps(e, e), _mm_mul_ps(_mm_mul_ps(x.v, e), e))};
  }
};

inline __m128 S(__m128 x) { return _mm_castsi128_ps(_mm_shuffle_epi32(_mm_castps_si128(x), _MM_SHUFFLE(2, 3, 0, 1))); }
inline __m128 H(__m128 x) { return _mm_castsi128_ps(_mm_shuffle_epi32(_mm_castps_si128(x), _MM_SHUFFLE(1, 0, 3, 2))); }
// Row i of a 4x4 float matrix, four elements from any address.
inline __m128 row4(const void* p) {
  float v[4];
  std::memcpy(v, p, sizeof v);
  return _mm_loadu_ps(v);
}

struct Adj4 {
  __m128 M[4];
  __m128 det;  // det in every lane
  float d() const { return _mm_cvtss_f32(det); }
};
// The adjugate from the columns of the matrix, two of them half-swapped:
// C0 = (a00, a10, a20, a30), C1 = (a21, a31, a01, a11),
// C2 = (a02, a12, a22, a32), C3 = (a23, a33, a03, a13). M[i] lane j is entry (i, j).
inline Adj4 adj4Columns(__m128 C0, __m128 C1, __m128 C2, __m128 C3) {
  auto mul = _mm_mul_ps;
  auto add = _mm_add_ps;
  auto sub = _mm_sub_ps;
  __m128 M0, M1, M2, M3, t;
  t = S(mul(C2, C3));
  M0 = sub(mul(C1, H(t)), mul(C1, t));
  M1 = H(sub(mul(C0, H(t)), mul(C0, t)));
  t = S(mul(C1, C2));
  M0 = sub(add(mul(C3, t), M0), mul(C3, H(t)));
  M3 = H(sub(mul(C0, H(t)), mul(C0, t)));
  C2 = H(C2);
  t = S(mul(H(C1), C3));
  M0 = sub(add(mul(C2, t), M0), mul(C2, H(t)));
  M2 = H(sub(mul(C0, H(t)), mul(C0, t)));
  t = S(mul(C0, C1));
  M2 = sub(mul(C3, H(t)), add(mul(C3, t), M2));
  M3 = sub(sub(mul(C2, t), M3), mul(C2, H(t)));
  t = S(mul(C0, C3));
  M1 = add(sub(M1, mul(C2, t)), mul(C2, H(t)));
  M2 = sub(add(mul(C1, t), M2), mul(C1, H(t)));
  t = S(mul(C0, C2));
  M1 = sub(add(mul(C3, t), M1), mul(C3, H(t)));
  M3 = add(sub(M3, mul(C1, t)), mul(C1, H(t)));
  // det = (d1 + d3) + (d0 + d2), d = C0 * M0: e = d + H(d) holds d0 + d2 and
  // d1 + d3, and e + S(e) their sum in every lane (a sum of two is the same
  // either way round).
  const __m128 d = mul(C0, M0), e = add(d, H(d));
  return Adj4{{M0, M1, M2, M3}, add(S(e), e)};
}
// The adjugate of the matrix with rows R0 .. R3.
inline Adj4 adj4(__m128 R0, __m128 R1, __m128 R2, __m128 R3) {
  const __m128 lo01 = _mm_unpacklo_ps(R0, R1), lo23 = _mm_unpacklo_ps(R2, R3);
  const __m128 hi01 = _mm_unpackhi_ps(R0, R1), hi23 = _mm_unpackhi_ps(R2, R3);
  return adj4Columns(_mm_movelh_ps(lo01, lo23), _mm_movehl_ps(lo01, lo23), _mm_movelh_ps(hi01, hi23),
                     _mm_movehl_ps(hi01, hi23));
}
// The adjugate of a(i, j) for a matrix with contiguous rows: rowAt(i).
template <class Rows>
Adj4 adj4(const Rows& rowAt) {
  return adj4(row4(rowAt(0)), row4(rowAt(1)), row4(rowAt(2)), row4(rowAt(3)));
}
inline void toArray(__m128 x, float (&v)[4]) { _mm_storeu_ps(v, x); }

// Rows of a local matrix.
template <int N>
struct Local {
  const float (&a)[N][N];
  const float* operator()(int i) const { return a[i]; }
};
template <int N, class Rows>
void loadAll(const Rows& rowAt, float (&a)[N][N]) {
  for (int i = 0; i < N; ++i) std::memcpy(a[i], rowAt(i), sizeof a[i]);
}

// Rows of the inverse from the adjugate of the source `a`: M[i] * r with the
// refined reciprocal of det (the quotient 1/det where the refinement is out of
// range), or, where det or a result is not finite for a finite matrix, the
// rows of the rescaled inverse times 2^-e. Returns the determinant of the
// caller's matrix: det as computed where it is finite, else the rescaled
// determinant times 2^(4e) (infinite where it overflows).
// The adjugate is formed again from the rows (the same bits), so that the
// common case need not keep it in memory.
template <class Rows>
[[gnu::noinline, gnu::cold]] float rows4Slow(const Rows& rowAt, __m128 (&x)[4]) {
  const Adj4 adj = adj4(rowAt);
  const float det = adj.d();
  const __m128 r = _mm_set1_ps(recipSq(det).orQuotient(det));
  for (int i = 0; i < 4; ++i) x[i] = _mm_mul_ps(adj.M[i], r);
  // x - x is 0 for finite lanes and NaN for the others.
  const __m128 z = _mm_add_ps(_mm_add_ps(_mm_sub_ps(x[0], x[0]), _mm_sub_ps(x[1], x[1])),
                              _mm_add_ps(_mm_sub_ps(x[2], x[2]), _mm_sub_ps(x[3], x[3])));
  if (std::isfinite(det) && _mm_movemask_ps(_mm_cmpunord_ps(z, z)) == 0) return det;
  float s[4][4];
  loadAll(rowAt, s);
  if (!allFinite(s, 4)) return det;
  const int sc = scaleExp(s, 4);
  scaleBy(s, 4, sc);
  const Adj4 b = adj4(Local<4>{s});
  const __m128 q = _mm_set1_ps(recipSq(b.d()).orQuotient(b.d())), f = _mm_set1_ps(pow2<float>(-sc));
  for (int i = 0; i < 4; ++i) x[i] = _mm_mul_ps(_mm_mul_ps(b.M[i], q), f);
  return std::isfinite(det) ? det : float(double(b.d()) * std::ldexp(1.0, 4 * sc));
}
// The common case in registers: the refined reciprocal in every lane (each
// lane the same operations on det as the scalar refinement), and true where
// the estimate's square is normal (so det is finite and not zero) and the
// sum of the results is finite (so is every result), so that x is what
// rows4Slow gives. Otherwise false (also for finite results whose sum
// overflows), and the caller takes rows4Slow.
inline bool rows4Fast(const Adj4& adj, __m128 (&x)[4]) {
  const __m128 d = adj.det, e = _mm_rcp_ps(d), ee = _mm_mul_ps(e, e);
  const __m128 r = _mm_sub_ps(_mm_add_ps(e, e), _mm_mul_ps(d, ee));
  for (int i = 0; i < 4; ++i) x[i] = _mm_mul_ps(adj.M[i], r);
  // Every lane holds the same e * e: normal where its exponent field is 1 to 254.
  const std::uint32_t b = std::uint32_t(_mm_cvtsi128_si32(_mm_castps_si128(ee)));
  // z - z is 0 for a finite z and NaN otherwise.
  const __m128 z = _mm_add_ps(_mm_add_ps(x[0], x[1]), _mm_add_ps(x[2], x[3]));
  return ((b & 0x7f800000u) - 0x00800000u) < 0x7f000000u && _mm_movemask_ps(_mm_cmpunord_ps(_mm_sub_ps(z, z), z)) == 0;
}
// Only the rare road takes the address of its operands, so the common case
// keeps the adjugate and the rows in registers.
template <class Rows>
inline float rows4(const Adj4& adj, const Rows& rowAt, __m128 (&x)[4]) {
  if (rows4Fast(adj, x)) return adj.d();
  __m128 y[4];
  const float det = rows4Slow(rowAt, y);
  for (int i = 0; i < 4; ++i) x[i] = y[i];
  return det;
}
}  // namespace lanes4
}  // namespace vlkm
