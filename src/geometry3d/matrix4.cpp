// Single 4x4 float matrices: identity, transpose, products, determinant,
// inverse, and the transform, view and projection matrices.
#include <smmintrin.h>

#include <cmath>
#include <cstring>

#include "frame/check.h"
#include "geometry3d/fixed.h"
#include "solvers/invert_lanes.h"

namespace vlkm {
using g3::st;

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
using namespace g3;

// Sine and cosine of an angle, in double, each rounded once to float.
struct SinCos {
  float s, c;
  explicit SinCos(float angle) : s(float(std::sin(double(angle)))), c(float(std::cos(double(angle)))) {}
};

// Matrices are built in registers and stored as four 16-byte rows; quotients are
// formed four at a time, each lane one IEEE division (spare lanes divide 1 by 1).
inline __m128 row(float a, float b, float c, float d) { return _mm_setr_ps(a, b, c, d); }
inline VlkStatusCode put(float* d, __m128 r0, __m128 r1, __m128 r2, __m128 r3) {
  Rows(r0, r1, r2, r3).store(d);
  return vlkStatusOk;
}
// Lane i of v.
template <int I>
inline float at(__m128 v) {
  return _mm_cvtss_f32(lane<I>(v));
}

enum class Hand { L, R };

// All sources are read first, so the destination may overlap any of them. The axes
// x, y, z are the columns of rows 0..2; row 3 is +0 - (axis . eye), each dot
// product summed from left to right.
template <Hand H>
VlkStatusCode lookAt(const float* pEye, const float* pAt, const float* pUp, float* pDst) {
  const __m128 eye = ldv<3>(pEye), at3 = ldv<3>(pAt), up = ldv<3>(pUp);
  const __m128 z = normalized3(H == Hand::L ? sub(at3, eye) : sub(eye, at3));
  const __m128 x = normalized3(cross3(up, z));
  const __m128 y = cross3(z, x);
  Rows m = transposed(Rows(x, y, z, _mm_setzero_ps()));
  const __m128 dots = add(add(mul(lane<0>(eye), m.r[0]), mul(lane<1>(eye), m.r[1])), mul(lane<2>(eye), m.r[2]));
  m.r[3] = _mm_blend_ps(sub(_mm_setzero_ps(), dots), row(0.0f, 0.0f, 0.0f, 1.0f), 0x8);
  m.store(pDst);
  return vlkStatusOk;
}

// (2 / w, 2 / h, 1 / depth, n / (n - f)) on the diagonal, the last in row 3.
VlkStatusCode ortho(__m128 q, __m128 row3xy, float* d) {
  return put(d, row(at<0>(q), 0.0f, 0.0f, 0.0f), row(0.0f, at<1>(q), 0.0f, 0.0f), row(0.0f, 0.0f, at<2>(q), 0.0f),
             _mm_blend_ps(row3xy, row(0.0f, 0.0f, at<3>(q), 1.0f), 0xC));
}
template <Hand H>
VlkStatusCode orthoWH(float w, float h, float n, float f, float* d) {
  const __m128 q = div(row(2.0f, 2.0f, 1.0f, n), row(w, h, H == Hand::L ? f - n : n - f, n - f));
  return ortho(q, _mm_setzero_ps(), d);
}
template <Hand H>
VlkStatusCode orthoOffCenter(float l, float r, float b, float t, float n, float f, float* d) {
  const __m128 q = div(row(2.0f, 2.0f, 1.0f, n), row(r - l, t - b, H == Hand::L ? f - n : n - f, n - f));
  const __m128 p = div(row(l + r, b + t, 1.0f, 1.0f), row(l - r, b - t, 1.0f, 1.0f));
  return ortho(q, p, d);
}

// Rows 0..3 of a perspective projection from (x scale, y scale, row 2 x, row 2 y)
// and (f / depth, row 3 z); column 3 of row 2 is 1 (LH) or -1 (RH).
template <Hand H>
VlkStatusCode perspective(__m128 xy, __m128 zz, float* d) {
  return put(d, row(at<0>(xy), 0.0f, 0.0f, 0.0f), row(0.0f, at<1>(xy), 0.0f, 0.0f),
             row(at<2>(xy), at<3>(xy), at<0>(zz), H == Hand::L ? 1.0f : -1.0f), row(0.0f, 0.0f, at<1>(zz), 0.0f));
}
// f / (f - n) (LH) or f / (n - f) (RH), and n f / (n - f).
template <Hand H>
__m128 depthTerms(float n, float f) {
  return div(row(f, n * f, 1.0f, 1.0f), row(H == Hand::L ? f - n : n - f, n - f, 1.0f, 1.0f));
}
template <Hand H>
VlkStatusCode perspectiveWH(float w, float h, float n, float f, float* d) {
  const __m128 xy = div(row(n + n, n + n, 0.0f, 0.0f), row(w, h, 1.0f, 1.0f));
  return perspective<H>(xy, depthTerms<H>(n, f), d);
}
template <Hand H>
VlkStatusCode perspectiveOffCenter(float l, float r, float b, float t, float n, float f, float* d) {
  const __m128 xy = H == Hand::L ? div(row(n + n, n + n, l + r, b + t), row(r - l, t - b, l - r, b - t))
                                 : div(row(n + n, n + n, l + r, b + t), row(r - l, t - b, r - l, t - b));
  return perspective<H>(xy, depthTerms<H>(n, f), d);
}
// k = cot(fovY / 2) from one single-precision sine and cosine; k / a, k, and the depth terms
// (LH: f / (f - n) and (+0 - n f) / (f - n)).
template <Hand H>
VlkStatusCode perspectiveFov(float fovY, float a, float n, float f, float* d) {
  const __m128 depth = H == Hand::L ? div(row(f, 0.0f - n * f, 1.0f, 1.0f), row(f - n, f - n, 1.0f, 1.0f))
                                    : depthTerms<Hand::R>(n, f);
  const float half = 0.5f * fovY;
  const float k = std::cos(half) / std::sin(half);
  return perspective<H>(row(k / a, k, 0.0f, 0.0f), depth, d);
}

}  // namespace
}  // namespace vlkm

using namespace vlkm;
using vlkm::g3::ld;
using vlkm::g3::st;

extern "C" {
VLKM_API VlkStatusCode vlkmIdentity_m4_32f(float* pDst) {
  return put(pDst, row(1.0f, 0.0f, 0.0f, 0.0f), row(0.0f, 1.0f, 0.0f, 0.0f), row(0.0f, 0.0f, 1.0f, 0.0f),
             row(0.0f, 0.0f, 0.0f, 1.0f));
}
VLKM_API VlkStatusCode vlkmIsIdentity_m4_32f(const float* pSrc, int* pDst) {
  int is = ld(pSrc, 0) == 1.0f;
  for (int i = 0; is && i < 16; ++i) is = ld(pSrc, i) == (i % 5 == 0 ? 1.0f : 0.0f);
  store<int>(pDst, is);
  return vlkStatusOk;
}
VLKM_API VlkStatusCode vlkmTranspose_m4_32f(const float* pSrc, float* pDst) {
  g3::transposed(g3::Rows(pSrc)).store(pDst);
  return vlkStatusOk;
}
// All 32 source elements are loaded before the first store.
VLKM_API VlkStatusCode vlkmMul_mm4x4_32f(const float* pSrc1, const float* pSrc2, float* pDst) {
  if (VlkStatusCode st = Check<float>().null(pSrc1, pSrc2, pDst)) return st;
  g3::product(g3::Rows(pSrc1), g3::Rows(pSrc2)).store(pDst);
  return vlkStatusOk;
}
VLKM_API VlkStatusCode vlkmMulTranspose_m4_32f(const float* pSrc1, const float* pSrc2, float* pDst) {
  g3::transposed(g3::product(g3::Rows(pSrc1), g3::Rows(pSrc2))).store(pDst);
  return vlkStatusOk;
}
// Row 0 times the minors of rows 1..3: (a0 M0 - a1 M1) + (a2 M2 - a3 M3).
VLKM_API VlkStatusCode vlkmDet_m4_32f(const float* pSrc, float* pDst) {
  const g3::Rows m(pSrc);
  const __m128 t = g3::mul(m.r[0], g3::minorSums(m.r[1], m.r[2], m.r[3]));
  const __m128 u = g3::sub(t, g3::perm<_MM_SHUFFLE(2, 3, 0, 1)>(t));
  st(pDst, 0, _mm_cvtss_f32(g3::add(u, _mm_movehl_ps(u, u))));
  return vlkStatusOk;
}
VLKM_API VlkStatusCode vlkmInvert_m4_32f(const float* pSrc, float* pDstDet, float* pDst) {
  return ownInvert_m4_32f(pSrc, 16, pDstDet, pDst, 16);
}

VLKM_API VlkStatusCode vlkmScaling_m4_32f(float sx, float sy, float sz, float* pDst) {
  return put(pDst, row(sx, 0.0f, 0.0f, 0.0f), row(0.0f, sy, 0.0f, 0.0f), row(0.0f, 0.0f, sz, 0.0f),
             row(0.0f, 0.0f, 0.0f, 1.0f));
}
VLKM_API VlkStatusCode vlkmTranslation_m4_32f(float tx, float ty, float tz, float* pDst) {
  return put(pDst, row(1.0f, 0.0f, 0.0f, 0.0f), row(0.0f, 1.0f, 0.0f, 0.0f), row(0.0f, 0.0f, 1.0f, 0.0f),
             row(tx, ty, tz, 1.0f));
}
VLKM_API VlkStatusCode vlkmRotationX_m4_32f(float angle, float* pDst) {
  const SinCos a(angle);
  return put(pDst, row(1.0f, 0.0f, 0.0f, 0.0f), row(0.0f, a.c, a.s, 0.0f), row(0.0f, 0.0f - a.s, a.c, 0.0f),
             row(0.0f, 0.0f, 0.0f, 1.0f));
}
VLKM_API VlkStatusCode vlkmRotationY_m4_32f(float angle, float* pDst) {
  const SinCos a(angle);
  return put(pDst, row(a.c, 0.0f, 0.0f - a.s, 0.0f), row(0.0f, 1.0f, 0.0f, 0.0f), row(a.s, 0.0f, a.c, 0.0f),
             row(0.0f, 0.0f, 0.0f, 1.0f));
}
VLKM_API VlkStatusCode vlkmRotationZ_m4_32f(float angle, float* pDst) {
  const SinCos a(angle);
  return put(pDst, row(a.c, a.s, 0.0f, 0.0f), row(0.0f - a.s, a.c, 0.0f, 0.0f), row(0.0f, 0.0f, 1.0f, 0.0f),
             row(0.0f, 0.0f, 0.0f, 1.0f));
}
// The axis is read whole before anything is written, so it may lie in the destination.
VLKM_API VlkStatusCode vlkmRotationAxis_v3m4_32f(const float* pSrc, float angle, float* pDst) {
  float x = ld(pSrc, 0), y = ld(pSrc, 1), z = ld(pSrc, 2);
  const SinCos a(angle);
  const float s = a.s, c = a.c, t = 1.0f - c;
  const float L = std::sqrt((x * x + y * y) + z * z);
  x = x / L;
  y = y / L;
  z = z / L;
  const float tx = t * x, ty = t * y, tz = t * z;
  return put(pDst, row(tx * x + c, ty * x + s * z, tz * x - s * y, 0.0f),
             row(tx * y - s * z, ty * y + c, tz * y + s * x, 0.0f),
             row(tx * z + s * y, ty * z - s * x, tz * z + c, 0.0f), row(0.0f, 0.0f, 0.0f, 1.0f));
}
VLKM_API VlkStatusCode vlkmRotationYawPitchRoll_m4_32f(float yaw, float pitch, float roll, float* pDst) {
  const SinCos a1(yaw), a2(pitch), a3(roll);
  const float s1 = a1.s, c1 = a1.c, s2 = a2.s, c2 = a2.c, s3 = a3.s, c3 = a3.c;
  const float p = s1 * s2, q = s2 * c1;
  return put(pDst, row(s3 * p + c1 * c3, s3 * c2, s3 * q - s1 * c3, 0.0f),
             row(p * c3 - c1 * s3, c3 * c2, s1 * s3 + c3 * q, 0.0f), row(s1 * c2, 0.0f - s2, c1 * c2, 0.0f),
             row(0.0f, 0.0f, 0.0f, 1.0f));
}

VLKM_API VlkStatusCode vlkmLookAtLH_m4_32f(const float* pEye, const float* pAt, const float* pUp, float* pDst) { return lookAt<Hand::L>(pEye, pAt, pUp, pDst); }
VLKM_API VlkStatusCode vlkmLookAtRH_m4_32f(const float* pEye, const float* pAt, const float* pUp, float* pDst) { return lookAt<Hand::R>(pEye, pAt, pUp, pDst); }
VLKM_API VlkStatusCode vlkmOrthoLH_m4_32f(float w, float h, float n, float f, float* pDst) { return orthoWH<Hand::L>(w, h, n, f, pDst); }
VLKM_API VlkStatusCode vlkmOrthoRH_m4_32f(float w, float h, float n, float f, float* pDst) { return orthoWH<Hand::R>(w, h, n, f, pDst); }
VLKM_API VlkStatusCode vlkmOrthoOffCenterLH_m4_32f(float l, float r, float b, float t, float n, float f, float* pDst) { return orthoOffCenter<Hand::L>(l, r, b, t, n, f, pDst); }
VLKM_API VlkStatusCode vlkmOrthoOffCenterRH_m4_32f(float l, float r, float b, float t, float n, float f, float* pDst) { return orthoOffCenter<Hand::R>(l, r, b, t, n, f, pDst); }
VLKM_API VlkStatusCode vlkmPerspectiveFovLH_m4_32f(float fovY, float a, float n, float f, float* pDst) { return perspectiveFov<Hand::L>(fovY, a, n, f, pDst); }
VLKM_API VlkStatusCode vlkmPerspectiveFovRH_m4_32f(float fovY, float a, float n, float f, float* pDst) { return perspectiveFov<Hand::R>(fovY, a, n, f, pDst); }
VLKM_API VlkStatusCode vlkmPerspectiveLH_m4_32f(float w, float h, float n, float f, float* pDst) { return perspectiveWH<Hand::L>(w, h, n, f, pDst); }
VLKM_API VlkStatusCode vlkmPerspectiveRH_m4_32f(float w, float h, float n, float f, float* pDst) { return perspectiveWH<Hand::R>(w, h, n, f, pDst); }
VLKM_API VlkStatusCode vlkmPerspectiveOffCenterLH_m4_32f(float l, float r, float b, float t, float n, float f, float* pDst) { return perspectiveOffCenter<Hand::L>(l, r, b, t, n, f, pDst); }
VLKM_API VlkStatusCode vlkmPerspectiveOffCenterRH_m4_32f(float l, float r, float b, float t, float n, float f, float* pDst) { return perspectiveOffCenter<Hand::R>(l, r, b, t, n, f, pDst); }
}
