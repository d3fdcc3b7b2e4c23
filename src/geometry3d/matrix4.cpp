// Single 4x4 float matrices: identity, transpose, products, determinant,
// inverse, and the transform, view and projection matrices.
#include <smmintrin.h>

#include <cmath>
#include <cstring>

#include "frame/check.h"
#include "geometry3d/fixed.h"
#include "solvers/invert_lanes.h"

namespace vlkm {
namespace {
using g3::ld;
using g3::M4;
using g3::st;

void storeAll(float* d, const float (&v)[16]) {
  for (int i = 0; i < 16; ++i) st(d, i, v[i]);
}

// c_ij = ((a_i0 b_0j + a_i1 b_1j) + a_i2 b_2j) + a_i3 b_3j; all sources read first.
void product(const float* pA, const float* pB, float (&c)[16]) {
  const M4 a(pA), b(pB);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      c[4 * i + j] = ((a[4 * i] * b[j] + a[4 * i + 1] * b[4 + j]) + a[4 * i + 2] * b[8 + j]) + a[4 * i + 3] * b[12 + j];
}

// Cofactor expansion along row 0 with the 2x2 minors of rows 2 and 3.
float det4(const M4& m) {
  const float* b = m.m + 4;
  const float* c = m.m + 8;
  const float* d = m.m + 12;
  auto D = [&](int p, int q) { return c[p] * d[q] - c[q] * d[p]; };
  auto M = [&](int j, int k, int l) { return (b[j] * D(k, l) - b[k] * D(j, l)) + b[l] * D(j, k); };
  return (m[0] * M(1, 2, 3) - m[1] * M(0, 2, 3)) + (m[2] * M(0, 1, 3) - m[3] * M(0, 1, 2));
}

}  // namespace

// Adjugate by six stages of lane products, determinant from column 0, reciprocal
// estimate refined by one Newton step (the four-lane scheme of the solvers). A
// finite matrix whose refinement is out of range (|det| far from 1) is inverted
// again from 2^-e * A and its result scaled back, so every scale with a normal
// inverse gives it; pDstDet then receives det as computed, or where that is
// not finite the rescaled determinant times 2^(4e).
VlkStatusCode ownInvert_m4_32f(const float* pSrc, int srcRowStride, float* pDstDet, float* pDst, int dstRowStride) {
  auto m = [&](int r) { return g3::byteAt(pSrc, idx(r) * srcRowStride); };
  const lanes4::Adj4 adj = lanes4::adj4(m);
  if (std::fabs(adj.d()) < 0x1p-119f) {  // a NaN determinant is not singular
    if (pDstDet) st(pDstDet, 0, 0.0f);
    return vlkStatusSingular;
  }
  __m128 x[4];
  const float det = lanes4::rows4(adj, m, x);
  if (pDstDet) st(pDstDet, 0, det);
  for (int row = 0; row < 4; ++row) std::memcpy(g3::byteAt(pDst, idx(row) * dstRowStride), &x[row], 16);
  return vlkStatusOk;
}

namespace {

// Sine and cosine of an angle, in double, each rounded once to float.
struct SinCos {
  float s, c;
  explicit SinCos(float angle) : s(float(std::sin(double(angle)))), c(float(std::cos(double(angle)))) {}
};

enum class Hand { L, R };

template <Hand H>
VlkStatusCode lookAt(const float* eye, const float* at, const float* up, float* pDst) {
  float d[3], z[3], x[3], y[3], u[3];
  for (int i = 0; i < 3; ++i) d[i] = H == Hand::L ? ld(at, i) - ld(eye, i) : ld(eye, i) - ld(at, i);
  vlkmNormalize_v3_32f(d, z);
  vlkmCrossProduct_v3_32f(up, z, u);
  vlkmNormalize_v3_32f(u, x);
  vlkmCrossProduct_v3_32f(z, x, y);
  for (int i = 0; i < 3; ++i) {
    st(pDst, 4 * i, x[i]);
    st(pDst, 4 * i + 1, y[i]);
    st(pDst, 4 * i + 2, z[i]);
    st(pDst, 4 * i + 3, 0.0f);
  }
  const float* axes[3] = {x, y, z};
  for (int c = 0; c < 3; ++c) {
    vlkmDotProduct_v3_32f(axes[c], eye, pDst + 12 + c);
    st(pDst, 12 + c, 0.0f - ld(pDst, 12 + c));
  }
  st(pDst, 15, 1.0f);
  return vlkStatusOk;
}

// A matrix of +0 with the listed elements set.
struct Fill {
  float v[16] = {};
  Fill& at(int r, int c, float x) {
    v[4 * r + c] = x;
    return *this;
  }
  VlkStatusCode to(float* d) const {
    storeAll(d, v);
    return vlkStatusOk;
  }
};

template <Hand H>
VlkStatusCode orthoOffCenter(float l, float r, float b, float t, float n, float f, float* d) {
  Fill m;
  m.at(0, 0, 2.0f / (r - l)).at(1, 1, 2.0f / (t - b)).at(2, 2, 1.0f / (H == Hand::L ? f - n : n - f));
  m.at(3, 0, (l + r) / (l - r)).at(3, 1, (b + t) / (b - t));
  return m.at(3, 2, n / (n - f)).at(3, 3, 1.0f).to(d);
}
VlkStatusCode orthoWH(float w, float h, float n, float f, bool lh, float* d) {
  Fill m;
  m.at(0, 0, 2.0f / w).at(1, 1, 2.0f / h).at(2, 2, 1.0f / (lh ? f - n : n - f));
  return m.at(3, 2, n / (n - f)).at(3, 3, 1.0f).to(d);
}

// Rows 2 and 3 shared by the perspective projections (row 3, column 2 = n*f / (n - f)).
Fill& perspectiveDepth(Fill& m, float n, float f, bool lh) {
  return m.at(2, 2, f / (lh ? f - n : n - f)).at(2, 3, lh ? 1.0f : -1.0f).at(3, 2, (n * f) / (n - f));
}

}  // namespace
}  // namespace vlkm

using namespace vlkm;
using vlkm::g3::ld;
using vlkm::g3::st;

extern "C" {
VLKM_API VlkStatusCode vlkmIdentity_m4_32f(float* pDst) {
  return Fill().at(0, 0, 1.0f).at(1, 1, 1.0f).at(2, 2, 1.0f).at(3, 3, 1.0f).to(pDst);
}
VLKM_API VlkStatusCode vlkmIsIdentity_m4_32f(const float* pSrc, int* pDst) {
  int is = ld(pSrc, 0) == 1.0f;
  for (int i = 0; is && i < 16; ++i) is = ld(pSrc, i) == (i % 5 == 0 ? 1.0f : 0.0f);
  store<int>(pDst, is);
  return vlkStatusOk;
}
VLKM_API VlkStatusCode vlkmTranspose_m4_32f(const float* pSrc, float* pDst) {
  const g3::M4 a(pSrc);
  float t[16];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) t[4 * r + c] = a[4 * c + r];
  storeAll(pDst, t);
  return vlkStatusOk;
}
VLKM_API VlkStatusCode vlkmMul_mm4x4_32f(const float* pSrc1, const float* pSrc2, float* pDst) {
  if (VlkStatusCode st = Check<float>().null(pSrc1, pSrc2, pDst)) return st;
  float c[16];
  product(pSrc1, pSrc2, c);
  storeAll(pDst, c);
  return vlkStatusOk;
}
VLKM_API VlkStatusCode vlkmMulTranspose_m4_32f(const float* pSrc1, const float* pSrc2, float* pDst) {
  float c[16], t[16];
  product(pSrc1, pSrc2, c);
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) t[4 * r + k] = c[4 * k + r];
  storeAll(pDst, t);
  return vlkStatusOk;
}
VLKM_API VlkStatusCode vlkmDet_m4_32f(const float* pSrc, float* pDst) {
  st(pDst, 0, det4(g3::M4(pSrc)));
  return vlkStatusOk;
}
VLKM_API VlkStatusCode vlkmInvert_m4_32f(const float* pSrc, float* pDstDet, float* pDst) {
  return ownInvert_m4_32f(pSrc, 16, pDstDet, pDst, 16);
}

VLKM_API VlkStatusCode vlkmScaling_m4_32f(float sx, float sy, float sz, float* pDst) {
  return Fill().at(0, 0, sx).at(1, 1, sy).at(2, 2, sz).at(3, 3, 1.0f).to(pDst);
}
VLKM_API VlkStatusCode vlkmTranslation_m4_32f(float tx, float ty, float tz, float* pDst) {
  return Fill().at(0, 0, 1.0f).at(1, 1, 1.0f).at(2, 2, 1.0f).at(3, 0, tx).at(3, 1, ty).at(3, 2, tz).at(3, 3, 1.0f).to(pDst);
}
VLKM_API VlkStatusCode vlkmRotationX_m4_32f(float angle, float* pDst) {
  const SinCos a(angle);
  return Fill().at(0, 0, 1.0f).at(1, 1, a.c).at(1, 2, a.s).at(2, 1, 0.0f - a.s).at(2, 2, a.c).at(3, 3, 1.0f).to(pDst);
}
VLKM_API VlkStatusCode vlkmRotationY_m4_32f(float angle, float* pDst) {
  const SinCos a(angle);
  return Fill().at(0, 0, a.c).at(0, 2, 0.0f - a.s).at(1, 1, 1.0f).at(2, 0, a.s).at(2, 2, a.c).at(3, 3, 1.0f).to(pDst);
}
VLKM_API VlkStatusCode vlkmRotationZ_m4_32f(float angle, float* pDst) {
  const SinCos a(angle);
  return Fill().at(0, 0, a.c).at(0, 1, a.s).at(1, 0, 0.0f - a.s).at(1, 1, a.c).at(2, 2, 1.0f).at(3, 3, 1.0f).to(pDst);
}
VLKM_API VlkStatusCode vlkmRotationAxis_v3m4_32f(const float* pSrc, float angle, float* pDst) {
  float x = ld(pSrc, 0), y = ld(pSrc, 1), z = ld(pSrc, 2);
  const SinCos a(angle);
  const float s = a.s, c = a.c, t = 1.0f - c;
  const float L = std::sqrt((x * x + y * y) + z * z);
  x = x / L;
  y = y / L;
  z = z / L;
  const float v[3] = {x, y, z};
  Fill m;
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) m.at(r, k, (t * v[k]) * v[r]);
  m.at(0, 0, m.v[0] + c).at(0, 1, m.v[1] + s * z).at(0, 2, m.v[2] - s * y);
  m.at(1, 0, m.v[4] - s * z).at(1, 1, m.v[5] + c).at(1, 2, m.v[6] + s * x);
  m.at(2, 0, m.v[8] + s * y).at(2, 1, m.v[9] - s * x).at(2, 2, m.v[10] + c);
  return m.at(3, 3, 1.0f).to(pDst);
}
VLKM_API VlkStatusCode vlkmRotationYawPitchRoll_m4_32f(float yaw, float pitch, float roll, float* pDst) {
  const SinCos a1(yaw), a2(pitch), a3(roll);
  const float s1 = a1.s, c1 = a1.c, s2 = a2.s, c2 = a2.c, s3 = a3.s, c3 = a3.c;
  const float p = s1 * s2, q = s2 * c1;
  Fill m;
  m.at(0, 0, s3 * p + c1 * c3).at(0, 1, s3 * c2).at(0, 2, s3 * q - s1 * c3);
  m.at(1, 0, p * c3 - c1 * s3).at(1, 1, c3 * c2).at(1, 2, s1 * s3 + c3 * q);
  m.at(2, 0, s1 * c2).at(2, 1, 0.0f - s2).at(2, 2, c1 * c2);
  return m.at(3, 3, 1.0f).to(pDst);
}

VLKM_API VlkStatusCode vlkmLookAtLH_m4_32f(const float* pEye, const float* pAt, const float* pUp, float* pDst) { return lookAt<Hand::L>(pEye, pAt, pUp, pDst); }
VLKM_API VlkStatusCode vlkmLookAtRH_m4_32f(const float* pEye, const float* pAt, const float* pUp, float* pDst) { return lookAt<Hand::R>(pEye, pAt, pUp, pDst); }
VLKM_API VlkStatusCode vlkmOrthoLH_m4_32f(float w, float h, float n, float f, float* pDst) { return orthoWH(w, h, n, f, true, pDst); }
VLKM_API VlkStatusCode vlkmOrthoRH_m4_32f(float w, float h, float n, float f, float* pDst) { return orthoWH(w, h, n, f, false, pDst); }
VLKM_API VlkStatusCode vlkmOrthoOffCenterLH_m4_32f(float l, float r, float b, float t, float n, float f, float* pDst) { return orthoOffCenter<Hand::L>(l, r, b, t, n, f, pDst); }
VLKM_API VlkStatusCode vlkmOrthoOffCenterRH_m4_32f(float l, float r, float b, float t, float n, float f, float* pDst) { return orthoOffCenter<Hand::R>(l, r, b, t, n, f, pDst); }
VLKM_API VlkStatusCode vlkmPerspectiveFovLH_m4_32f(float fovY, float a, float n, float f, float* pDst) {
  const float half = 0.5f * fovY;
  const float k = std::cos(half) / std::sin(half);
  Fill m;
  m.at(0, 0, k / a).at(1, 1, k).at(2, 2, f / (f - n)).at(2, 3, 1.0f).at(3, 2, (0.0f - n * f) / (f - n));
  return m.to(pDst);
}
VLKM_API VlkStatusCode vlkmPerspectiveFovRH_m4_32f(float fovY, float a, float n, float f, float* pDst) {
  const float half = 0.5f * fovY;
  const float k = std::cos(half) / std::sin(half);
  Fill m;
  m.at(0, 0, k / a).at(1, 1, k);
  return perspectiveDepth(m, n, f, false).to(pDst);
}
VLKM_API VlkStatusCode vlkmPerspectiveLH_m4_32f(float w, float h, float n, float f, float* pDst) {
  Fill m;
  m.at(0, 0, (n + n) / w).at(1, 1, (n + n) / h);
  return perspectiveDepth(m, n, f, true).to(pDst);
}
VLKM_API VlkStatusCode vlkmPerspectiveRH_m4_32f(float w, float h, float n, float f, float* pDst) {
  Fill m;
  m.at(0, 0, (n + n) / w).at(1, 1, (n + n) / h);
  return perspectiveDepth(m, n, f, false).to(pDst);
}
VLKM_API VlkStatusCode vlkmPerspectiveOffCenterLH_m4_32f(float l, float r, float b, float t, float n, float f, float* pDst) {
  Fill m;
  m.at(0, 0, (n + n) / (r - l)).at(1, 1, (n + n) / (t - b)).at(2, 0, (l + r) / (l - r)).at(2, 1, (b + t) / (b - t));
  return perspectiveDepth(m, n, f, true).to(pDst);
}
VLKM_API VlkStatusCode vlkmPerspectiveOffCenterRH_m4_32f(float l, float r, float b, float t, float n, float f, float* pDst) {
  Fill m;
  m.at(0, 0, (n + n) / (r - l)).at(1, 1, (n + n) / (t - b)).at(2, 0, (l + r) / (r - l)).at(2, 1, (b + t) / (t - b));
  return perspectiveDepth(m, n, f, false).to(pDst);
}
}
