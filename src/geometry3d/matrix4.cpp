// Single 4x4 float matrices: identity, transpose, products, determinant,
// inverse, and the transform, view and projection matrices.
#include <smmintrin.h>

#include <cmath>
#include <cstring>

#include "frame/check.h"
#include "geometry3d/fixed.h"
#include "solvers/det_carry.h"
#include "solvers/invert_lanes.h"

namespace vlkm {
using g3::st;

namespace {
// det (where asked for) and the rows of the inverse.
inline VlkStatusCode putInverse(float* pDstDet, float det, float* pDst, int dstRowStride, const __m128 (&x)[4]) {
  if (pDstDet) st(pDstDet, 0, det);
  char* d = reinterpret_cast<char*>(pDst);
  for (int row = 0; row < 4; ++row) lanes::storeRow(d + idx(row) * dstRowStride, x[row]);
  return vlkStatusOk;
}
// The rows and det where the refinement is out of range or a result is not
// finite: the rescaling road of the solvers.
[[gnu::noinline, gnu::cold]] VlkStatusCode invertM4Rescaled(const float* pSrc, int srcRowStride, float* pDstDet,
                                                           float* pDst, int dstRowStride) {
  auto m = [&](int r) { return g3::byteAt(pSrc, idx(r) * srcRowStride); };
  __m128 x[4];
  const float det = lanes4::rows4Slow(m, x);
  return putInverse(pDstDet, det, pDst, dstRowStride, x);
}
// Results the quick test could not vouch for, with det: stored where the
// one-by-one test keeps them (check), else the rescaling road. Out of line
// and called last, so that the common case saves nothing for it.
[[gnu::noinline, gnu::cold]] VlkStatusCode invertM4Checked(const float* pSrc, int srcRowStride, float* pDstDet,
                                                          float* pDst, int dstRowStride, bool check, float det,
                                                          __m128 x0, __m128 x1, __m128 x2, __m128 x3) {
  auto m = [&](int r) { return g3::byteAt(pSrc, idx(r) * srcRowStride); };
  if (!check || !lanes4::rows4Checked(m, x0, x1, x2, x3))
    return invertM4Rescaled(pSrc, srcRowStride, pDstDet, pDst, dstRowStride);
  return putInverse(pDstDet, det, pDst, dstRowStride, {x0, x1, x2, x3});
}
}  // namespace

// Adjugate by six stages of lane products, determinant from column 0, reciprocal
// estimate refined by one Newton step (the four-lane scheme of the solvers). A
// finite matrix whose refinement is out of range (|det| far from 1) is inverted
// again from 2^-e * A and its result scaled back, so every scale with a normal
// inverse gives it; pDstDet then receives det as computed, or where that is
// not finite the rescaled determinant times 2^(4e). The common case stays in
// registers from the loads to the stores.
VlkStatusCode ownInvert_m4_32f(const float* pSrc, int srcRowStride, float* pDstDet, float* pDst, int dstRowStride) {
  const idx sr = srcRowStride;
  auto m = [pSrc, sr](int r) { return g3::byteAt(pSrc, r * sr); };  // by value: no memory for the common case
  const lanes4::Adj4 adj = lanes4::adj4(m);
  if (std::fabs(adj.d()) < 0x1p-119f) {  // a NaN determinant is not singular
    if (pDstDet) st(pDstDet, 0, 0.0f);
    return vlkStatusSingular;
  }
  __m128 x[4];
  if (const lanes4::Quick q = lanes4::rows4Quick(adj, x); __builtin_expect(q != lanes4::Quick::Plain, 0))
    return invertM4Checked(pSrc, srcRowStride, pDstDet, pDst, dstRowStride, q == lanes4::Quick::Check, adj.d(), x[0],
                           x[1], x[2], x[3]);
  return putInverse(pDstDet, adj.d(), pDst, dstRowStride, x);
}

namespace {
using namespace g3;

// Sine and cosine of an angle, in double, each rounded once to float.
struct SinCos {
  float s, c;
  explicit SinCos(float angle) : s(float(std::sin(double(angle)))), c(float(std::cos(double(angle)))) {}
};
// The same two values, and n = +0 - s, each alone in lane 0 over +0 lanes, so the
// rows of an axis rotation are a shuffle each.
struct SinCosLanes {
  __m128 s, c, n;
  explicit SinCosLanes(float angle) {
    const double x = angle;
    const double sd = std::sin(x), cd = std::cos(x);
    s = _mm_cvtsd_ss(_mm_setzero_ps(), _mm_set_sd(sd));
    c = _mm_cvtsd_ss(_mm_setzero_ps(), _mm_set_sd(cd));
    n = _mm_sub_ss(_mm_setzero_ps(), s);
  }
};

// Matrices are built in registers and stored as four 16-byte rows; quotients are
// formed four at a time, each lane one IEEE division (spare lanes divide 1 by 1).
inline __m128 row(float a, float b, float c, float d) { return _mm_setr_ps(a, b, c, d); }
inline VlkStatusCode put(float* d, __m128 r0, __m128 r1, __m128 r2, __m128 r3) {
  Rows(r0, r1, r2, r3).store(d);
  return vlkStatusOk;
}
// Lane I of v alone, the other lanes +0.
template <int I>
inline __m128 only(__m128 v) {
  return _mm_blend_ps(_mm_setzero_ps(), v, 1 << I);
}
// v moved up by one lane, +0 into lane 0.
inline __m128 up1(__m128 v) { return _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(v), 4)); }
// Row r with lane 2 replaced by lane 3 of q.
inline __m128 withLane3At2(__m128 r, __m128 q) { return _mm_insert_ps(r, q, (3 << 6) | (2 << 4)); }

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

// q = (2 / w, 2 / h, 1 / depth, n / (n - f)): the first three on the diagonal, the
// last in row 3 after its lanes 0 and 1 (from row3xy).
VlkStatusCode ortho(__m128 q, __m128 row3xy, float* d) {
  return put(d, only<0>(q), only<1>(q), only<2>(q), withLane3At2(_mm_blend_ps(row3xy, row(0.0f, 0.0f, 0.0f, 1.0f), 0xC), q));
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

// Rows of a perspective projection from q = (x scale, y scale, f / depth, row 3 z)
// and (row 2 x, row 2 y) in lanes 0 and 1 of xy; column 3 of row 2 is 1 (LH) or
// -1 (RH).
template <Hand H>
VlkStatusCode perspective(__m128 q, __m128 xy, float* d) {
  const __m128 r2 = _mm_blend_ps(_mm_blend_ps(xy, row(0.0f, 0.0f, 0.0f, H == Hand::L ? 1.0f : -1.0f), 0xC), q, 0x4);
  return put(d, only<0>(q), only<1>(q), r2, withLane3At2(_mm_setzero_ps(), q));
}
// Numerators and divisors of the depth terms f / (f - n) (LH) or f / (n - f) (RH),
// and n f / (n - f), in lanes 2 and 3.
template <Hand H>
__m128 depthQuotients(float n, float f, float x0, float x1, float y0, float y1) {
  return div(row(x0, x1, f, n * f), row(y0, y1, H == Hand::L ? f - n : n - f, n - f));
}
template <Hand H>
VlkStatusCode perspectiveWH(float w, float h, float n, float f, float* d) {
  return perspective<H>(depthQuotients<H>(n, f, n + n, n + n, w, h), _mm_setzero_ps(), d);
}
template <Hand H>
VlkStatusCode perspectiveOffCenter(float l, float r, float b, float t, float n, float f, float* d) {
  const __m128 xy = H == Hand::L ? div(row(l + r, b + t, 1.0f, 1.0f), row(l - r, b - t, 1.0f, 1.0f))
                                 : div(row(l + r, b + t, 1.0f, 1.0f), row(r - l, t - b, 1.0f, 1.0f));
  return perspective<H>(depthQuotients<H>(n, f, n + n, n + n, r - l, t - b), xy, d);
}
// k = cot(fovY / 2) from one single-precision sine and cosine; k / a and k, and the
// depth terms (LH: f / (f - n) and (+0 - n f) / (f - n)). The depth lanes are
// prepared before the sine and cosine, k / a joins them in lane 0, k goes to row 1
// as it is (lane 1 divides 1 by 1).
template <Hand H>
VlkStatusCode perspectiveFov(float fovY, float a, float n, float f, float* d) {
  const float depth = H == Hand::L ? f - n : n - f;
  const __m128 num = row(0.0f, 1.0f, f, H == Hand::L ? 0.0f - n * f : n * f);
  const __m128 den = row(a, 1.0f, depth, H == Hand::L ? depth : n - f);
  const float half = 0.5f * fovY;
  const __m128 k = _mm_div_ss(_mm_set_ss(std::cos(half)), _mm_set_ss(std::sin(half)));
  const __m128 q = div(_mm_blend_ps(num, k, 0x1), den);
  return perspective<H>(_mm_blend_ps(q, _mm_unpacklo_ps(k, k), 0x2), _mm_setzero_ps(), d);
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
namespace {
// The same expansion element by element, for the carried run (a result out of
// the float range for a finite matrix whose determinant is in it).
inline constexpr auto kRowOneMinors = minors::rowOneMinors4<32>();
[[gnu::noinline, gnu::cold]] VlkStatusCode det4Carried(const float* pSrc, float plain, float* pDst) {
  float e[4][4];
  std::memcpy(e, pSrc, sizeof e);
  st(pDst, 0, detcarry::closedCarried<kRowOneMinors>(e, plain));
  return vlkStatusOk;
}
}  // namespace

// Row 0 times the minors of rows 1..3: (a0 M0 - a1 M1) + (a2 M2 - a3 M3).
VLKM_API VlkStatusCode vlkmDet_m4_32f(const float* pSrc, float* pDst) {
  const g3::Rows m(pSrc);
  const __m128 t = g3::mul(m.r[0], g3::minorSums(m.r[1], m.r[2], m.r[3]));
  const __m128 u = g3::sub(t, g3::perm<_MM_SHUFFLE(2, 3, 0, 1)>(t));
  const float d = _mm_cvtss_f32(g3::add(u, _mm_movehl_ps(u, u)));
  if (__builtin_expect(detcarry::suspect(d), 0)) return det4Carried(pSrc, d, pDst);
  st(pDst, 0, d);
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
// Rows (0, c, s, 0), (0, n, c, 0); (c, 0, n, 0), (s, 0, c, 0); (c, s, 0, 0), (n, c, 0, 0).
VLKM_API VlkStatusCode vlkmRotationX_m4_32f(float angle, float* pDst) {
  const SinCosLanes a(angle);
  return put(pDst, row(1.0f, 0.0f, 0.0f, 0.0f), up1(_mm_unpacklo_ps(a.c, a.s)), up1(_mm_unpacklo_ps(a.n, a.c)),
             row(0.0f, 0.0f, 0.0f, 1.0f));
}
VLKM_API VlkStatusCode vlkmRotationY_m4_32f(float angle, float* pDst) {
  const SinCosLanes a(angle);
  return put(pDst, _mm_movelh_ps(a.c, a.n), row(0.0f, 1.0f, 0.0f, 0.0f), _mm_movelh_ps(a.s, a.c),
             row(0.0f, 0.0f, 0.0f, 1.0f));
}
VLKM_API VlkStatusCode vlkmRotationZ_m4_32f(float angle, float* pDst) {
  const SinCosLanes a(angle);
  return put(pDst, _mm_unpacklo_ps(a.c, a.s), _mm_unpacklo_ps(a.n, a.c), row(0.0f, 0.0f, 1.0f, 0.0f),
             row(0.0f, 0.0f, 0.0f, 1.0f));
}
// The axis is read whole before anything is written, so it may lie in the destination.
VLKM_API VlkStatusCode vlkmRotationAxis_v3m4_32f(const float* pSrc, float angle, float* pDst) {
  float x = ld(pSrc, 0), y = ld(pSrc, 1), z = ld(pSrc, 2);
  const SinCos a(angle);
  const float s = a.s, c = a.c, t = 1.0f - c;
  const float L = squareRoot((x * x + y * y) + z * z);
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
