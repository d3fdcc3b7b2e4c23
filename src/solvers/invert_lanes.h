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

inline __m128 S(__m128 x) { return _mm_shuffle_ps(x, x, _MM_SHUFFLE(2, 3, 0, 1)); }
inline __m128 H(__m128 x) { return _mm_shuffle_ps(x, x, _MM_SHUFFLE(1, 0, 3, 2)); }
inline __m128 v4(float x0, float x1, float x2, float x3) { return _mm_setr_ps(x0, x1, x2, x3); }

struct Adj4 {
  __m128 M[4];
  float det;
};
// a(i, j) of the 4x4 matrix; M[i] lane j is the adjugate entry (i, j).
template <class A>
Adj4 adj4(const A& a) {
  __m128 C0 = v4(a(0, 0), a(1, 0), a(2, 0), a(3, 0));
  __m128 C1 = v4(a(2, 1), a(3, 1), a(0, 1), a(1, 1));
  __m128 C2 = v4(a(0, 2), a(1, 2), a(2, 2), a(3, 2));
  __m128 C3 = v4(a(2, 3), a(3, 3), a(0, 3), a(1, 3));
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
  float d[4];
  _mm_storeu_ps(d, mul(C0, M0));
  return Adj4{{M0, M1, M2, M3}, (d[1] + d[3]) + (d[0] + d[2])};
}
inline void toArray(__m128 x, float (&v)[4]) { _mm_storeu_ps(v, x); }

template <int N>
struct Local {
  const float (&a)[N][N];
  float operator()(int i, int j) const { return a[i][j]; }
};
template <int N, class A>
void loadAll(const A& src, float (&a)[N][N]) {
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) a[i][j] = src(i, j);
}

// Rows of the inverse from the adjugate of the source `a`: M[i] * r with the
// refined reciprocal of det (the quotient 1/det where the refinement is out of
// range), or, where det or a result is not finite for a finite matrix, the
// rows of the rescaled inverse times 2^-e. Returns the determinant of the
// caller's matrix: det as computed where it is finite, else the rescaled
// determinant times 2^(4e) (infinite where it overflows).
template <class A>
float rows4(const Adj4& adj, const A& a, __m128 (&x)[4]) {
  const __m128 r = _mm_set1_ps(recipSq(adj.det).orQuotient(adj.det));
  for (int i = 0; i < 4; ++i) x[i] = _mm_mul_ps(adj.M[i], r);
  // x - x is 0 for finite lanes and NaN for the others.
  const __m128 z = _mm_add_ps(_mm_add_ps(_mm_sub_ps(x[0], x[0]), _mm_sub_ps(x[1], x[1])),
                              _mm_add_ps(_mm_sub_ps(x[2], x[2]), _mm_sub_ps(x[3], x[3])));
  if (std::isfinite(adj.det) && _mm_movemask_ps(_mm_cmpunord_ps(z, z)) == 0) return adj.det;
  float s[4][4];
  loadAll(a, s);
  if (!allFinite(s, 4)) return adj.det;
  const int e = scaleExp(s, 4);
  scaleBy(s, 4, e);
  const Adj4 b = adj4(Local<4>{s});
  const __m128 q = _mm_set1_ps(recipSq(b.det).orQuotient(b.det)), f = _mm_set1_ps(pow2<float>(-e));
  for (int i = 0; i < 4; ++i) x[i] = _mm_mul_ps(_mm_mul_ps(b.M[i], q), f);
  return std::isfinite(adj.det) ? adj.det : float(double(b.det) * std::ldexp(1.0, 4 * e));
}
}  // namespace lanes4
}  // namespace vlkm
