// Inverses of contiguous float matrices of orders 3 to 6 without division.
//
// Reciprocals are the SSE estimate refined by one Newton-Raphson step; the
// singularity tests compare |value| in double with 2*n^3 * FLT_MIN. Order 3
// uses its 2x2 cofactor table, order 4 the four-lane cofactor scheme (column
// vectors with swapped lanes, adjugate rows accumulated four at a time), and
// orders 5 and 6 one or two column-pivoted elimination steps followed by the
// four-lane scheme on the trailing 4x4 block and block back-substitution.
// Orders 5 and 6 keep intermediate rows in the leading destination rows, which
// a failing matrix leaves behind.
//
// Where the refined reciprocal of a finite nonzero value is infinite or zero
// (magnitudes beyond about 2^63 or 2^126 from 1), the quotient 1/x is used in
// its place.
#include <smmintrin.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "frame/access.h"
#include "solvers/invert_kernels.h"

namespace vlkm {
namespace {

constexpr double kMin32 = 1.1754943508222875e-38;  // 2^-126

inline float rcpEstimate(float x) { return _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(x))); }
inline float exactIfOut(float r, float x) {
  if ((std::isinf(r) || r == 0.0f) && std::isfinite(x) && x != 0.0f) return 1.0f / x;
  return r;
}
// (e + e) - (x * (e * e))
inline float recipSq(float x) {
  const float e = rcpEstimate(x);
  return exactIfOut((e + e) - (x * (e * e)), x);
}
// (e + e) - ((x * e) * e)
inline float recipLin(float x) {
  const float e = rcpEstimate(x);
  return exactIfOut((e + e) - ((x * e) * e), x);
}
inline bool singular(float x, double tol) { return tol > std::fabs(double(x)); }

inline float ldf(const char* p) { return load<float>(p); }
inline void stf(char* p, float v) { store<float>(p, v); }

// ---- four-lane cofactor scheme ---------------------------------------------------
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
inline void lanes(__m128 x, float (&v)[4]) { _mm_storeu_ps(v, x); }

struct Dense4 {
  const char* p;
  idx row;
  float operator()(int i, int j) const { return ldf(p + i * row + j * 4); }
};

}  // namespace

// ---- order 3 --------------------------------------------------------------------------
VlkStatusCode ownInvert_m_32f_Contig_3x3(const float* pSrc, int srcRowStride, float*, float* pDst, int dstRowStride) {
  const char* s = reinterpret_cast<const char*>(pSrc);
  float a[3][3], b[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) a[i][j] = ldf(s + i * idx(srcRowStride) + j * 4);
  adj3(a, b);
  const float det = (a[1][0] * b[0][1] + a[2][0] * b[0][2]) + a[0][0] * b[0][0];
  if (singular(det, 54 * kMin32)) return vlkStatusSingular;
  const float r = recipLin(det);
  char* d = reinterpret_cast<char*>(pDst);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) stf(d + i * idx(dstRowStride) + j * 4, b[i][j] * r);
  return vlkStatusOk;
}

// ---- order 4 and pairs ------------------------------------------------------------------
namespace {
void putRow4(char* row, __m128 v) {
  float x[4];
  lanes(v, x);
  std::memcpy(row, x, sizeof x);
}
}  // namespace

VlkStatusCode ownInvert_m_32f_Contig_4x4(const float* pSrc, int srcRowStride, float*, float* pDst, int dstRowStride) {
  const Adj4 A = adj4(Dense4{reinterpret_cast<const char*>(pSrc), srcRowStride});
  if (singular(A.det, 128 * kMin32)) return vlkStatusSingular;
  const __m128 r = _mm_set1_ps(recipSq(A.det));
  char* d = reinterpret_cast<char*>(pDst);
  for (int i = 0; i < 4; ++i) putRow4(d + i * idx(dstRowStride), _mm_mul_ps(A.M[i], r));
  return vlkStatusOk;
}

VlkStatusCode ownInvert_ma_32f_Contig_Pair4x4(const float* pSrc, int, int srcObjStride, float*, float* pDst, int,
                                              int dstObjStride) {
  const char* s = reinterpret_cast<const char*>(pSrc);
  const Adj4 A = adj4(Dense4{s, 16});
  const Adj4 B = adj4(Dense4{s + srcObjStride, 16});
  if (singular(A.det, 128 * kMin32)) return vlkStatusSingular;
  if (singular(B.det, 128 * kMin32)) return vlkStatusSingular;
  const __m128 ra = _mm_set1_ps(recipSq(A.det));
  const __m128 rb = _mm_set1_ps(recipSq(B.det));
  char* da = reinterpret_cast<char*>(pDst);
  char* db = da + dstObjStride;
  for (int i : {3, 0, 1, 2}) putRow4(da + 16 * i, _mm_mul_ps(A.M[i], ra));
  for (int i = 0; i < 4; ++i) putRow4(db + 16 * i, _mm_mul_ps(B.M[i], rb));
  return vlkStatusOk;
}

// ---- orders 5 and 6 ---------------------------------------------------------------------
namespace {
inline float absf(float x) {
  std::uint32_t u;
  std::memcpy(&u, &x, 4);
  u &= 0x7fffffffu;
  std::memcpy(&x, &u, 4);
  return x;
}
inline float maxf(float x, float y) { return x > y ? x : y; }

struct Rows {
  char* base;
  idx row;
  void put(int i, const float* v, int n) const {
    for (int j = 0; j < n; ++j) stf(base + i * row + j * 4, v[j]);
  }
};
}  // namespace

VlkStatusCode ownInvert_m_32f_Contig_5x5(const float* pSrc, int srcRowStride, float*, float* pDst, int dstRowStride) {
  const double tol = 250 * kMin32;
  const char* s = reinterpret_cast<const char*>(pSrc);
  float B[5][5];
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) B[i][j] = ldf(s + i * idx(srcRowStride) + j * 4);
  const Rows out{reinterpret_cast<char*>(pDst), dstRowStride};
  const float a00 = B[0][0];
  out.put(0, B[0], 5);
  float ab[5];
  for (int j = 0; j < 5; ++j) ab[j] = absf(B[0][j]);
  const float M = maxf(maxf(maxf(ab[0], ab[2]), maxf(ab[1], ab[3])), ab[4]);
  int c = 4;
  for (int j = 0; j < 4; ++j)
    if (ab[j] == M) c = j;
  if (singular(B[0][c], tol)) return vlkStatusSingular;
  for (int i = 0; i < 5; ++i) std::swap(B[i][0], B[i][c]);
  const float p = B[0][0];
  float u[5];
  for (int j = 1; j < 5; ++j) u[j] = B[0][j];
  const float r = recipSq(p);
  stf(out.base + c * 4, a00);
  stf(out.base, r);
  float m[5], Sm[4][4];
  for (int i = 1; i < 5; ++i) m[i] = r * B[i][0];
  for (int i = 1; i < 5; ++i)
    for (int j = 1; j < 5; ++j) Sm[i - 1][j - 1] = B[i][j] - u[j] * m[i];
  const Adj4 A = adj4([&](int i, int j) { return Sm[i][j]; });
  if (singular(A.det, tol)) return vlkStatusSingular;
  const __m128 q = _mm_set1_ps(recipSq(A.det));
  float N[4][4];
  for (int k = 0; k < 4; ++k) lanes(_mm_mul_ps(A.M[k], q), N[k]);
  float w[4], z[4];
  for (int k = 0; k < 4; ++k)
    w[k] = ((N[k][0] * (-m[1]) + N[k][1] * (-m[2])) + N[k][2] * (-m[3])) + N[k][3] * (-m[4]);
  for (int l = 0; l < 4; ++l) z[l] = ((u[1] * N[0][l] + u[2] * N[1][l]) + u[3] * N[2][l]) + u[4] * N[3][l];
  const float sv = ((u[1] * w[0] + u[2] * w[1]) + u[3] * w[2]) + u[4] * w[3];
  float Y[5][5];
  Y[0][0] = r - sv * r;
  for (int l = 0; l < 4; ++l) Y[0][l + 1] = -(z[l] * r);
  for (int k = 0; k < 4; ++k) {
    Y[k + 1][0] = w[k];
    for (int l = 0; l < 4; ++l) Y[k + 1][l + 1] = N[k][l];
  }
  for (int j = 0; j < 5; ++j) std::swap(Y[0][j], Y[c][j]);
  for (int i = 0; i < 5; ++i) out.put(i, Y[i], 5);
  return vlkStatusOk;
}

VlkStatusCode ownInvert_m_32f_Contig_6x6(const float* pSrc, int srcRowStride, float*, float* pDst, int dstRowStride) {
  const double tol = 432 * kMin32;
  const char* s = reinterpret_cast<const char*>(pSrc);
  float B[6][6];
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) B[i][j] = ldf(s + i * idx(srcRowStride) + j * 4);
  const Rows out{reinterpret_cast<char*>(pDst), dstRowStride};
  out.put(0, B[0], 6);
  out.put(1, B[1], 6);
  float ab[6];
  for (int j = 0; j < 6; ++j) ab[j] = absf(B[0][j]);
  const float M1 = maxf(maxf(maxf(ab[2], ab[3]), maxf(ab[0], ab[4])), maxf(0.0f, maxf(ab[1], ab[5])));
  int c1 = 0;
  for (int j = 0; j < 6; ++j)
    if (ab[j] == M1) c1 = j;
  if (singular(B[0][c1], tol)) return vlkStatusSingular;
  for (int i = 0; i < 6; ++i) std::swap(B[i][0], B[i][c1]);
  const float r1 = recipSq(B[0][0]);
  float u[6], m[6], b[6];
  for (int j = 1; j < 6; ++j) u[j] = B[0][j];
  for (int i = 1; i < 6; ++i) m[i] = B[i][0] * r1;
  for (int j = 1; j < 6; ++j) b[j] = B[1][j] - u[j] * m[1];
  for (int i = 2; i < 6; ++i)
    for (int j = 1; j < 6; ++j) B[i][j] = B[i][j] - u[j] * m[i];
  float row0[6] = {r1, u[1], u[2], u[3], u[4], u[5]};
  float row1[6] = {m[1], b[1], b[2], b[3], b[4], b[5]};
  out.put(0, row0, 6);
  out.put(1, row1, 6);
  for (int j = 1; j < 6; ++j) ab[j] = absf(b[j]);
  const float M2 = maxf(maxf(maxf(ab[1], ab[4]), maxf(ab[2], 0.0f)),
                        maxf(maxf(0.0f, ab[5]), maxf(ab[3], 0.0f)));
  int c2 = 1;
  for (int j = 1; j < 6; ++j)
    if (ab[j] == M2) c2 = j;
  if (singular(b[c2], tol)) return vlkStatusSingular;
  std::swap(u[1], u[c2]);
  std::swap(b[1], b[c2]);
  for (int i = 2; i < 6; ++i) std::swap(B[i][1], B[i][c2]);
  const float r2 = recipSq(b[1]);
  float row0b[6] = {r1, u[1], u[2], u[3], u[4], u[5]};
  float row1b[6] = {m[1], r2, b[2], b[3], b[4], b[5]};
  out.put(0, row0b, 6);
  out.put(1, row1b, 6);
  float mp[6], Sm[4][4], L[6][2];
  for (int i = 2; i < 6; ++i) mp[i] = r2 * B[i][1];
  for (int i = 2; i < 6; ++i)
    for (int j = 2; j < 6; ++j) Sm[i - 2][j - 2] = B[i][j] - b[j] * mp[i];
  for (int i = 2; i < 6; ++i) {
    L[i][0] = -(m[i] - m[1] * mp[i]);
    L[i][1] = -mp[i];
  }
  const Adj4 A = adj4([&](int i, int j) { return Sm[i][j]; });
  if (singular(A.det, tol)) return vlkStatusSingular;
  const __m128 q = _mm_set1_ps(recipSq(A.det));
  float N[4][4], P[4][2];
  for (int k = 0; k < 4; ++k) lanes(_mm_mul_ps(A.M[k], q), N[k]);
  for (int k = 0; k < 4; ++k)
    for (int t = 0; t < 2; ++t) {
      if (k == 0 || k == 2)
        P[k][t] = ((N[k][0] * L[2][t] + N[k][1] * L[3][t]) + N[k][2] * L[4][t]) + N[k][3] * L[5][t];
      else
        P[k][t] = ((N[k][1] * L[3][t] + N[k][2] * L[4][t]) + N[k][3] * L[5][t]) + N[k][0] * L[2][t];
    }
  float Y[6][6];
  for (int l = 0; l < 4; ++l)
    Y[1][l + 2] = ((((-(b[2] * N[0][l])) - b[3] * N[1][l]) - b[4] * N[2][l]) - b[5] * N[3][l]) * r2;
  Y[1][0] = (((((0.0f - P[0][0] * b[2]) - P[1][0] * b[3]) - P[2][0] * b[4]) - P[3][0] * b[5]) - m[1]) * r2;
  Y[1][1] = ((((1.0f - P[0][1] * b[2]) - P[1][1] * b[3]) - P[2][1] * b[4]) - P[3][1] * b[5]) * r2;
  for (int l = 0; l < 4; ++l)
    Y[0][l + 2] =
        (((((-(u[1] * Y[1][l + 2])) - u[2] * N[0][l]) - u[3] * N[1][l]) - u[4] * N[2][l]) - u[5] * N[3][l]) * r1;
  Y[0][0] = (((((1.0f - Y[1][0] * u[1]) - P[0][0] * u[2]) - P[1][0] * u[3]) - P[2][0] * u[4]) - P[3][0] * u[5]) * r1;
  Y[0][1] = (((((0.0f - Y[1][1] * u[1]) - P[0][1] * u[2]) - P[1][1] * u[3]) - P[2][1] * u[4]) - P[3][1] * u[5]) * r1;
  for (int k = 0; k < 4; ++k) {
    for (int t = 0; t < 2; ++t) Y[k + 2][t] = P[k][t];
    for (int l = 0; l < 4; ++l) Y[k + 2][l + 2] = N[k][l];
  }
  for (int j = 0; j < 6; ++j) std::swap(Y[1][j], Y[c2][j]);
  for (int j = 0; j < 6; ++j) std::swap(Y[0][j], Y[c1][j]);
  for (int i = 0; i < 6; ++i) out.put(i, Y[i], 6);
  return vlkStatusOk;
}

}  // namespace vlkm
