// Inverses of contiguous float matrices of orders 3 to 6 without division.
//
// Reciprocals are the SSE estimate refined by one Newton-Raphson step; the
// singularity tests compare |value| in double with 2*n^3 * FLT_MIN. Order 3
// uses its 2x2 cofactor table, order 4 the four-lane cofactor scheme (column
// vectors with swapped lanes, adjugate rows accumulated four at a time), and
// orders 5 and 6 one or two column-pivoted elimination steps followed by the
// four-lane scheme on the trailing 4x4 block and block back-substitution.
// Every kernel reads its whole source before the first store and stores
// nothing of a singular matrix.
//
// The refinement needs its estimate (3x3) or the estimate's square (the
// others) in the normal range; out of it the reciprocal is the quotient 1/x.
// A finite matrix whose determinant overflows is inverted again as 2^-e * A
// (invert_scale.h); the tests of orders 5 and 6 then compare the values the
// plain run would have had.
#include <smmintrin.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <utility>

#include "frame/access.h"
#include "solvers/invert_closed.h"
#include "solvers/invert_kernels.h"
#include "solvers/invert_lanes.h"
#include "solvers/invert_scale.h"

namespace vlkm {
namespace {
using namespace lanes4;

constexpr double kMin32 = 1.1754943508222875e-38;  // 2^-126
constexpr float kMax32 = std::numeric_limits<float>::max();

inline float ldf(const char* p) { return load<float>(p); }
inline void stf(char* p, float v) { store<float>(p, v); }

struct Dense4 {
  const char* p;
  idx row;
  float operator()(int i, int j) const { return ldf(p + i * row + j * 4); }
};

}  // namespace

// ---- order 3 --------------------------------------------------------------------------
VlkStatusCode ownInvert_m_32f_Contig_3x3(const float* pSrc, int srcRowStride, float*, float* pDst, int dstRowStride) {
  return closed::invertOne<closed::kAdjugate3f>(mat1<true>(pSrc, srcRowStride), mat1<true>(pDst, dstRowStride), 0,
                                                float(54 * kMin32), RefineLin());
}

// ---- order 4 and pairs ------------------------------------------------------------------
namespace {
void putRow4(char* row, __m128 v) {
  float x[4];
  toArray(v, x);
  std::memcpy(row, x, sizeof x);
}

}  // namespace

VlkStatusCode ownInvert_m_32f_Contig_4x4(const float* pSrc, int srcRowStride, float*, float* pDst, int dstRowStride) {
  const Dense4 src{reinterpret_cast<const char*>(pSrc), srcRowStride};
  const Adj4 A = adj4(src);
  if (singular(A.det, 128 * kMin32)) return vlkStatusSingular;
  __m128 x[4];
  rows4(A, src, x);
  char* d = reinterpret_cast<char*>(pDst);
  for (int i = 0; i < 4; ++i) putRow4(d + i * idx(dstRowStride), x[i]);
  return vlkStatusOk;
}

VlkStatusCode ownInvert_ma_32f_Contig_Pair4x4(const float* pSrc, int, int srcObjStride, float*, float* pDst, int,
                                              int dstObjStride) {
  const char* s = reinterpret_cast<const char*>(pSrc);
  const Dense4 sa{s, 16}, sb{s + srcObjStride, 16};
  const Adj4 A = adj4(sa);
  const Adj4 B = adj4(sb);
  if (singular(A.det, 128 * kMin32)) return vlkStatusSingular;
  if (singular(B.det, 128 * kMin32)) return vlkStatusSingular;
  __m128 xa[4], xb[4];
  rows4(A, sa, xa);
  rows4(B, sb, xb);
  char* da = reinterpret_cast<char*>(pDst);
  char* db = da + dstObjStride;
  for (int i : {3, 0, 1, 2}) putRow4(da + 16 * i, xa[i]);
  for (int i = 0; i < 4; ++i) putRow4(db + 16 * i, xb[i]);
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

// The steps of one pass: plain, on the caller's values, or rescaled, on the
// finite matrix 2^-e * A, where a value of degree d in the matrix entries is
// tested as the plain pass would have it (times 2^(d*e), in double). A
// refinement out of range gives the quotient. The plain pass is redone
// rescaled where the determinant of the 4x4 block or a result is not finite
// for a finite matrix.
struct Pass {
  bool rescaled;
  int e;
  double tol;
  bool fails(float x, int degree) const {
    if (rescaled) return tol > std::fabs(double(x)) * std::ldexp(1.0, degree * e);
    return singular(x, tol);
  }
  static float recip(float x) { return recipSq(x).orQuotient(x); }
};
enum class Step { Done, Singular, Rescale };

// Runs the plain pass and, where it stops, the rescaled pass; stores the
// finished result (nothing for a singular matrix).
template <int N, class Kernel>
VlkStatusCode pivoted(const float* pSrc, int srcRowStride, float* pDst, int dstRowStride, double tol, Kernel run) {
  float A[N][N], X[N][N];
  loadAll(Dense4{reinterpret_cast<const char*>(pSrc), srcRowStride}, A);
  Step st = run(A, Pass{false, 0, tol}, X);
  if (st == Step::Done) {
    bool finite = true;
    for (int i = 0; i < N; ++i)
      for (int j = 0; j < N; ++j) finite &= std::fabs(X[i][j]) <= kMax32;
    if (!finite && allFinite(A, N)) st = Step::Rescale;
  }
  int e = 0;
  if (st == Step::Rescale) {
    e = scaleExp(A, N);
    scaleBy(A, N, e);
    st = run(A, Pass{true, e, tol}, X);
  }
  if (st == Step::Singular) return vlkStatusSingular;
  const float f = pow2<float>(-e);
  char* d = reinterpret_cast<char*>(pDst);
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) stf(d + i * idx(dstRowStride) + j * 4, e ? X[i][j] * f : X[i][j]);
  return vlkStatusOk;
}

// The 4x4 block's determinant test; Rescale where the plain pass has to stop.
template <int N>
Step blockTest(float det, const float (&A)[N][N], const Pass& ps) {
  if (ps.fails(det, 4)) return Step::Singular;
  if (!ps.rescaled && !std::isfinite(det) && allFinite(A, N)) return Step::Rescale;
  return Step::Done;
}

// One column-pivoted step on row 0, then the four-lane scheme on the 4x4
// Schur complement and block back-substitution; X is the inverse.
Step inverse5(const float (&A)[5][5], const Pass& ps, float (&X)[5][5]) {
  float B[5][5];
  std::memcpy(B, A, sizeof B);
  float ab[5];
  for (int j = 0; j < 5; ++j) ab[j] = absf(B[0][j]);
  const float M = maxf(maxf(maxf(ab[0], ab[2]), maxf(ab[1], ab[3])), ab[4]);
  int c = 4;
  for (int j = 0; j < 4; ++j)
    if (ab[j] == M) c = j;
  if (ps.fails(B[0][c], 1)) return Step::Singular;
  for (int i = 0; i < 5; ++i) std::swap(B[i][0], B[i][c]);
  const float p = B[0][0];
  float u[5];
  for (int j = 1; j < 5; ++j) u[j] = B[0][j];
  const float r = ps.recip(p);
  float m[5], Sm[4][4];
  for (int i = 1; i < 5; ++i) m[i] = r * B[i][0];
  for (int i = 1; i < 5; ++i)
    for (int j = 1; j < 5; ++j) Sm[i - 1][j - 1] = B[i][j] - u[j] * m[i];
  const Adj4 A4 = adj4(Local<4>{Sm});
  if (const Step st = blockTest(A4.det, A, ps); st != Step::Done) return st;
  const float q = ps.recip(A4.det);
  float N[4][4];
  for (int k = 0; k < 4; ++k) toArray(_mm_mul_ps(A4.M[k], _mm_set1_ps(q)), N[k]);
  float w[4], z[4];
  for (int k = 0; k < 4; ++k)
    w[k] = ((N[k][0] * (-m[1]) + N[k][1] * (-m[2])) + N[k][2] * (-m[3])) + N[k][3] * (-m[4]);
  for (int l = 0; l < 4; ++l) z[l] = ((u[1] * N[0][l] + u[2] * N[1][l]) + u[3] * N[2][l]) + u[4] * N[3][l];
  const float sv = ((u[1] * w[0] + u[2] * w[1]) + u[3] * w[2]) + u[4] * w[3];
  X[0][0] = r - sv * r;
  for (int l = 0; l < 4; ++l) X[0][l + 1] = -(z[l] * r);
  for (int k = 0; k < 4; ++k) {
    X[k + 1][0] = w[k];
    for (int l = 0; l < 4; ++l) X[k + 1][l + 1] = N[k][l];
  }
  for (int j = 0; j < 5; ++j) std::swap(X[0][j], X[c][j]);
  return Step::Done;
}

// Two column-pivoted steps on rows 0 and 1, then as order 5.
Step inverse6(const float (&A)[6][6], const Pass& ps, float (&X)[6][6]) {
  float B[6][6];
  std::memcpy(B, A, sizeof B);
  float ab[6];
  for (int j = 0; j < 6; ++j) ab[j] = absf(B[0][j]);
  const float M1 = maxf(maxf(maxf(ab[2], ab[3]), maxf(ab[0], ab[4])), maxf(0.0f, maxf(ab[1], ab[5])));
  int c1 = 0;
  for (int j = 0; j < 6; ++j)
    if (ab[j] == M1) c1 = j;
  if (ps.fails(B[0][c1], 1)) return Step::Singular;
  for (int i = 0; i < 6; ++i) std::swap(B[i][0], B[i][c1]);
  const float r1 = ps.recip(B[0][0]);
  float u[6], m[6], b[6];
  for (int j = 1; j < 6; ++j) u[j] = B[0][j];
  for (int i = 1; i < 6; ++i) m[i] = B[i][0] * r1;
  for (int j = 1; j < 6; ++j) b[j] = B[1][j] - u[j] * m[1];
  for (int i = 2; i < 6; ++i)
    for (int j = 1; j < 6; ++j) B[i][j] = B[i][j] - u[j] * m[i];
  for (int j = 1; j < 6; ++j) ab[j] = absf(b[j]);
  const float M2 = maxf(maxf(maxf(ab[1], ab[4]), maxf(ab[2], 0.0f)), maxf(maxf(0.0f, ab[5]), maxf(ab[3], 0.0f)));
  int c2 = 1;
  for (int j = 1; j < 6; ++j)
    if (ab[j] == M2) c2 = j;
  if (ps.fails(b[c2], 1)) return Step::Singular;
  std::swap(u[1], u[c2]);
  std::swap(b[1], b[c2]);
  for (int i = 2; i < 6; ++i) std::swap(B[i][1], B[i][c2]);
  const float r2 = ps.recip(b[1]);
  float mp[6], Sm[4][4], L[6][2];
  for (int i = 2; i < 6; ++i) mp[i] = r2 * B[i][1];
  for (int i = 2; i < 6; ++i)
    for (int j = 2; j < 6; ++j) Sm[i - 2][j - 2] = B[i][j] - b[j] * mp[i];
  for (int i = 2; i < 6; ++i) {
    L[i][0] = -(m[i] - m[1] * mp[i]);
    L[i][1] = -mp[i];
  }
  const Adj4 A4 = adj4(Local<4>{Sm});
  if (const Step st = blockTest(A4.det, A, ps); st != Step::Done) return st;
  const float q = ps.recip(A4.det);
  float N[4][4], P[4][2];
  for (int k = 0; k < 4; ++k) toArray(_mm_mul_ps(A4.M[k], _mm_set1_ps(q)), N[k]);
  for (int k = 0; k < 4; ++k)
    for (int t = 0; t < 2; ++t) {
      if (k == 0 || k == 2)
        P[k][t] = ((N[k][0] * L[2][t] + N[k][1] * L[3][t]) + N[k][2] * L[4][t]) + N[k][3] * L[5][t];
      else
        P[k][t] = ((N[k][1] * L[3][t] + N[k][2] * L[4][t]) + N[k][3] * L[5][t]) + N[k][0] * L[2][t];
    }
  float(&Y)[6][6] = X;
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
  return Step::Done;
}
}  // namespace

VlkStatusCode ownInvert_m_32f_Contig_5x5(const float* pSrc, int srcRowStride, float*, float* pDst, int dstRowStride) {
  return pivoted<5>(pSrc, srcRowStride, pDst, dstRowStride, 250 * kMin32, inverse5);
}
VlkStatusCode ownInvert_m_32f_Contig_6x6(const float* pSrc, int srcRowStride, float*, float* pDst, int dstRowStride) {
  return pivoted<6>(pSrc, srcRowStride, pDst, dstRowStride, 432 * kMin32, inverse6);
}

}  // namespace vlkm
