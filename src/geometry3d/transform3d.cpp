// Vectors transformed by a 4x4 float matrix (row-vector convention), and
// Project / Unproject between object space and a viewport.
#include <cstring>

#include "geometry3d/fixed.h"
#include "solvers/invert_kernels.h"

namespace vlkm {
namespace {
using g3::byteAt;
using g3::ld;
using g3::M4;
using g3::Rows;
using g3::st;
using g3::stv;
using g3::add;
using g3::mul;
using g3::div;

// One vector through the matrix rows R0..R3, the four components of the product
// as four lanes; each kind reads its source whole, then stores.
inline __m128 comp(const float* s, int i) { return g3::splat(ld(s, i)); }
// Treats the source as (x, y, 0, 1): row 2 drops out and row 3 is added whole. Two floats are read
// but four are written, so the destination needs room for four. With identity rows above a row 3
// of (5, 6, 7, 1), (1, 2) becomes (6, 8, 7, 1).
struct Affine2 {
  static void apply(const Rows& m, const float* s, float* d) {
    const __m128 x = comp(s, 0), y = comp(s, 1);
    stv<4>(d, add(add(mul(x, m.r[0]), m.r[3]), mul(y, m.r[1])));
  }
};
// The source counts as (x, y, z, 1). The fourth lane is stored undivided; Coord3 is the kind that
// divides by it.
struct Affine3 {
  static void apply(const Rows& m, const float* s, float* d) {
    const __m128 x = comp(s, 0), y = comp(s, 1), z = comp(s, 2);
    stv<4>(d, add(add(add(mul(x, m.r[0]), m.r[3]), mul(y, m.r[1])), mul(z, m.r[2])));
  }
};
// Here w comes from the source and scales row 3, so a vector with w = 0 ignores finite
// translation.
struct Affine4 {
  static void apply(const Rows& m, const float* s, float* d) {
    const __m128 x = comp(s, 0), y = comp(s, 1), z = comp(s, 2), w = comp(s, 3);
    stv<4>(d, add(add(mul(x, m.r[0]), mul(y, m.r[1])), add(mul(z, m.r[2]), mul(w, m.r[3]))));
  }
};
// The homogeneous divide: every lane t_c / t3, one true division each.
inline __m128 divideByW(__m128 t) { return div(t, g3::lane<3>(t)); }
// Same sum as Affine2, then the divide, with two lanes kept. A zero divisor is not tested: it
// gives infinities or NaN under IEEE rules, and the status stays vlkStatusOk.
struct Coord2 {
  static void apply(const Rows& m, const float* s, float* d) {
    const __m128 x = comp(s, 0), y = comp(s, 1);
    stv<2>(d, divideByW(add(add(mul(x, m.r[0]), m.r[3]), mul(y, m.r[1]))));
  }
};
struct Coord3 {
  static void apply(const Rows& m, const float* s, float* d) {
    const __m128 x = comp(s, 0), y = comp(s, 1), z = comp(s, 2);
    // The terms are grouped differently from Affine3, so dividing an Affine3 result by its fourth
    // lane may differ from this in the last bits.
    stv<3>(d, divideByW(add(add(m.r[3], mul(z, m.r[2])), add(mul(x, m.r[0]), mul(y, m.r[1])))));
  }
};
// Row 3 is left out, so translation has no effect. The matrix is used as given and the result is
// not renormalised: a uniform scale of 2 doubles the length.
struct Normal2 {
  static void apply(const Rows& m, const float* s, float* d) {
    const __m128 x = comp(s, 0), y = comp(s, 1);
    stv<2>(d, add(mul(x, m.r[0]), mul(y, m.r[1])));
  }
};
struct Normal3 {
  static void apply(const Rows& m, const float* s, float* d) {
    const __m128 x = comp(s, 0), y = comp(s, 1), z = comp(s, 2);
    stv<3>(d, add(add(mul(x, m.r[0]), mul(y, m.r[1])), mul(z, m.r[2])));
  }
};

// K fixes the kind at compile time. Pointers are not checked here, and the status is vlkStatusOk
// on every call.
template <class K>
VlkStatusCode one(const float* pM, const float* pSrc, float* pDst) {
  K::apply(Rows(pM), pSrc, pDst);
  return vlkStatusOk;
}
// Array forms: the matrix read once, vectors in increasing order.
template <class K>
VlkStatusCode many(const float* pM, const float* pSrc, int srcObjStride, float* pDst, int dstObjStride, int count) {
  // Returns before the matrix is loaded, so with a zero or negative count no pointer is read.
  if (count < 1) return vlkStatusOk;
  const Rows m(pM);
  // Strides are in bytes. Each vector may be transformed in place, but a destination that overlaps
  // a later source vector changes that vector before it is read.
  for (idx k = 0; k < count; ++k) K::apply(m, byteAt(pSrc, k * srcObjStride), byteAt(pDst, k * dstObjStride));
  return vlkStatusOk;
}

// P row i = ((A[i][0] B row 0 + A[i][1] B row 1) + A[i][2] B row 2) + A[i][3] B row 3.
M4 combine(const M4& a, const M4& b) {
  // Row-major, with element (i, j) at 4 * i + j. For i = 1, j = 2, p.m[6] sums a[4] * b[2], a[5] *
  // b[6], a[6] * b[10] and a[7] * b[14].
  M4 p;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      p.m[4 * i + j] = ((a[4 * i] * b[j] + a[4 * i + 1] * b[4 + j]) + a[4 * i + 2] * b[8 + j]) + a[4 * i + 3] * b[12 + j];
  return p;
}

// Row-vector times matrix with the grouping (r0 + r1) + (r2 + r3) of the scaled rows.
void rowTimes(const float (&v)[4], const M4& m, float (&out)[4]) {
  // v is read again for every column, so out must be a different array; Project passes t, u and s
  // in turn for this reason.
  for (int c = 0; c < 4; ++c) out[c] = (v[0] * m[c] + v[1] * m[4 + c]) + (v[2] * m[8 + c] + v[3] * m[12 + c]);
}

// The viewport starts at the origin, with no x or y offset. With w = 640, ndcX maps x = 160 to 320
// / 640 - 1 = -0.5.
struct Viewport {
  float w, h, minZ, maxZ;
};

// Normalised device coordinates of a viewport point.
float ndcX(float x, const Viewport& v) { return (2.0f * x) / v.w - 1.0f; }
// The sign is flipped because viewport y grows downward. With h = 480, y = 0 gives 1, y = 240
// gives 0 and y = 480 gives -1.
float ndcY(float y, const Viewport& v) { return (-2.0f * y) / v.h + 1.0f; }

void ownConvert_m4_64f32f(const double* pSrc, float* pDst) {
  for (int i = 0; i < 16; ++i) pDst[i] = float(pSrc[i]);
}

// C = (M3 M2) M1, widened, inverted in double and rounded back to float.
VlkStatusCode combinedInverse(const float* pM1, const float* pM2, const float* pM3, float (&inv)[16]) {
  // With row vectors the leftmost factor acts first, so this is M3, then M2, then M1. The products
  // are rounded to float; only the inversion runs in double.
  const M4 c = combine(combine(M4(pM3), M4(pM2)), M4(pM1));
  alignas(16) double wide[16], dinv[16];
  for (int i = 0; i < 16; ++i) wide[i] = c[i];
  // 32 is the byte length of a row of four doubles, and the null pointer means no determinant is
  // wanted. On failure inv is left unwritten, so callers must test the status before using it.
  if (VlkStatusCode st = ownInvert_m_64f_Contig_4x4(wide, 32, nullptr, dinv, 32)) return st;
  ownConvert_m4_64f32f(dinv, inv);
  return vlkStatusOk;
}

}  // namespace
}  // namespace vlkm

using namespace vlkm;
using vlkm::g3::byteAt;
using vlkm::g3::ld;
using vlkm::g3::M4;
using vlkm::g3::st;

extern "C" {
VLKM_API VlkStatusCode vlkmAffineTransform_m4v2_32f(const float* pM, const float* pSrc, float* pDst) { return one<Affine2>(pM, pSrc, pDst); }
VLKM_API VlkStatusCode vlkmAffineTransform_m4v3_32f(const float* pM, const float* pSrc, float* pDst) { return one<Affine3>(pM, pSrc, pDst); }
VLKM_API VlkStatusCode vlkmAffineTransform_m4v4_32f(const float* pM, const float* pSrc, float* pDst) { return one<Affine4>(pM, pSrc, pDst); }
VLKM_API VlkStatusCode vlkmAffineTransformCoord_m4v3_32f(const float* pM, const float* pSrc, float* pDst) { return one<Coord3>(pM, pSrc, pDst); }
VLKM_API VlkStatusCode vlkmAffineTransformNormal_m4v2_32f(const float* pM, const float* pSrc, float* pDst) { return one<Normal2>(pM, pSrc, pDst); }
VLKM_API VlkStatusCode vlkmAffineTransformCoord_m4v2_32f(const float* pM, const float* pSrc, float* pDst) { return one<Coord2>(pM, pSrc, pDst); }
VLKM_API VlkStatusCode vlkmAffineTransformNormal_m4v3_32f(const float* pM, const float* pSrc, float* pDst) { return one<Normal3>(pM, pSrc, pDst); }
// Defines one exported array function per vector kind, all forwarding to many, so count and stride
// rules are shared.
#define VLKM_AT_ARRAY(Name, K)                                                                                    \
  VLKM_API VlkStatusCode Name(const float* pM, const float* pSrc, int srcObjStride, float* pDst, int dstObjStride, \
                              int count) {                                                                        \
    return many<K>(pM, pSrc, srcObjStride, pDst, dstObjStride, count);                                            \
  }
VLKM_AT_ARRAY(vlkmAffineTransform_m4v2a_32f, Affine2)
VLKM_AT_ARRAY(vlkmAffineTransform_m4v3a_32f, Affine3)
VLKM_AT_ARRAY(vlkmAffineTransform_m4v4a_32f, Affine4)
VLKM_AT_ARRAY(vlkmAffineTransformCoord_m4v2a_32f, Coord2)
VLKM_AT_ARRAY(vlkmAffineTransformCoord_m4v3a_32f, Coord3)
VLKM_AT_ARRAY(vlkmAffineTransformNormal_m4v2a_32f, Normal2)
VLKM_AT_ARRAY(vlkmAffineTransformNormal_m4v3a_32f, Normal3)

VLKM_API VlkStatusCode vlkmProject_m4v3_32f(const float* pM1, const float* pM2, const float* pM3, const float* pSrc,
                                            float viewportWidth, float viewportHeight, float minZ, float maxZ,
                                            float* pDst) {
  const M4 m1(pM1), m2(pM2), m3(pM3);
  const float x = ld(pSrc, 0), y = ld(pSrc, 1), z = ld(pSrc, 2);
  float t[4], u[4], s[4];
  // The point, with an implied w of 1, goes through M3 here and then through M2 and M1, so no
  // matrix product is formed for a single point.
  for (int c = 0; c < 4; ++c) t[c] = (m3[12 + c] + z * m3[8 + c]) + (x * m3[c] + y * m3[4 + c]);
  rowTimes(t, m2, u);
  rowTimes(u, m1, s);
  // The divide waits until all three matrices have been applied. s[3] is not tested for zero.
  const float xn = s[0] / s[3], yn = s[1] / s[3], zn = s[2] / s[3];
  const float hw = viewportWidth * 0.5f, hh = viewportHeight * 0.5f;
  // Maps -1..1 to 0..width, and y to height..0. In a 640 by 480 viewport, xn = yn = 0.5 gives x =
  // 320 + 160 = 480 and y = 240 - 120 = 120.
  st(pDst, 0, hw + hw * xn);
  st(pDst, 1, hh + (0.0f - hh) * yn);
  // zn = 0 lands on minZ and zn = 1 on maxZ.
  st(pDst, 2, minZ + (maxZ - minZ) * zn);
  return vlkStatusOk;
}
VLKM_API VlkStatusCode vlkmProject_m4v3a_32f(const float* pM1, const float* pM2, const float* pM3, const float* pSrc,
                                             int srcObjStride, float viewportWidth, float viewportHeight, float minZ,
                                             float maxZ, float* pDst, int dstObjStride, int count) {
  // Multiplied once for all points. Rounding therefore falls in other places than in the
  // single-point form, and the last bits may differ between the two.
  const M4 q = combine(M4(pM3), combine(M4(pM2), M4(pM1)));
  const float hw = viewportWidth * 0.5f, hh = viewportHeight * 0.5f;
  // The same viewport mapping as the single form, written as scale and offset per component; the
  // negative y scale does the flip.
  const float scale[3] = {hw, 0.0f - hh, maxZ - minZ}, offset[3] = {hw, hh, minZ};
  for (idx k = 0; k < count; ++k) {
    const float* p = byteAt(pSrc, k * srcObjStride);
    const float x = ld(p, 0), y = ld(p, 1), z = ld(p, 2);
    float s[4];
    for (int c = 0; c < 4; ++c) s[c] = (z * q[8 + c] + q[12 + c]) + (x * q[c] + y * q[4 + c]);
    float r[3];
    for (int c = 0; c < 3; ++c) r[c] = (s[c] / s[3]) * scale[c] + offset[c];
    float* d = byteAt(pDst, k * dstObjStride);
    for (int c = 0; c < 3; ++c) st(d, c, r[c]);
  }
  return vlkStatusOk;
}
VLKM_API VlkStatusCode vlkmUnproject_m4v3_32f(const float* pM1, const float* pM2, const float* pM3, const float* pSrc,
                                              float viewportWidth, float viewportHeight, float minZ, float maxZ,
                                              float* pDst) {
  // The point and the matrices are read before the first store; the normalised
  // coordinates stay in pDst when the combined matrix is singular.
  const Viewport v{viewportWidth, viewportHeight, minZ, maxZ};
  const float x = ld(pSrc, 0), y = ld(pSrc, 1), z = ld(pSrc, 2);
  float inv[16];
  // The status is held back rather than returned at once, because the three stores below happen in
  // either case.
  const VlkStatusCode status = combinedInverse(pM1, pM2, pM3, inv);
  st(pDst, 0, ndcX(x, v));
  st(pDst, 1, ndcY(y, v));
  // Takes minZ..maxZ to 0..1, the reverse of the depth step in Project. Equal limits divide by
  // zero.
  st(pDst, 2, (z - minZ) / (maxZ - minZ));
  if (status != vlkStatusOk) return status;
  // pDst is both source and destination, which works because Coord3 loads all three components
  // before storing.
  return vlkmAffineTransformCoord_m4v3_32f(inv, pDst, pDst);
}
VLKM_API VlkStatusCode vlkmUnproject_m4v3a_32f(const float* pM1, const float* pM2, const float* pM3, const float* pSrc,
                                               int srcObjStride, float viewportWidth, float viewportHeight, float minZ,
                                               float maxZ, float* pDst, int dstObjStride, int count) {
  float inv[16];
  // Unlike the single form, a failed inversion leaves pDst untouched. It is reported even when
  // count is zero.
  if (VlkStatusCode st = combinedInverse(pM1, pM2, pM3, inv)) return st;
  const Viewport v{viewportWidth, viewportHeight, minZ, maxZ};
  const float dz = maxZ - minZ;
  for (idx k = 0; k < count; ++k) {
    const float* p = byteAt(pSrc, k * srcObjStride);
    // The normalised point stays in a local, so pDst receives final results only.
    const float n[3] = {ndcX(ld(p, 0), v), ndcY(ld(p, 1), v), (ld(p, 2) - minZ) / dz};
    // The returned status can be dropped because this call yields only vlkStatusOk.
    vlkmAffineTransformCoord_m4v3_32f(inv, n, byteAt(pDst, k * dstObjStride));
  }
  return vlkStatusOk;
}
}
