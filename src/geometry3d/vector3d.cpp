// Arithmetic and interpolation of single 2-, 3- and 4-component float vectors.
#include <cmath>

#include "geometry3d/fixed.h"

namespace vlkm {
namespace {
using g3::ld;
using g3::st;

// Component-wise binary operations, one component read, computed and stored at a time.
template <int N, class Op>
VlkStatusCode each2(const float* a, const float* b, float* d, Op op) {
  for (int i = 0; i < N; ++i) st(d, i, op(ld(a, i), ld(b, i)));
  return vlkStatusOk;
}
struct AddOp { float operator()(float x, float y) const { return x + y; } };
struct SubOp { float operator()(float x, float y) const { return x - y; } };
// The second operand wins whenever the comparison is false (ties, NaN).
struct MinOp { float operator()(float x, float y) const { return x < y ? x : y; } };
struct MaxOp { float operator()(float x, float y) const { return x > y ? x : y; } };

template <int N>
VlkStatusCode mulC(const float* a, float v, float* d) {
  for (int i = 0; i < N; ++i) st(d, i, ld(a, i) * v);
  return vlkStatusOk;
}

// Sum of products from left to right.
template <int N>
float dot(const float* a, const float* b) {
  float s = ld(a, 0) * ld(b, 0);
  for (int i = 1; i < N; ++i) s = s + ld(a, i) * ld(b, i);
  return s;
}
template <int N>
VlkStatusCode dotP(const float* a, const float* b, float* d) {
  st(d, 0, dot<N>(a, b));
  return vlkStatusOk;
}
template <int N>
VlkStatusCode lenSqr(const float* a, float* d) {
  st(d, 0, dot<N>(a, a));
  return vlkStatusOk;
}
template <int N>
VlkStatusCode len(const float* a, float* d) {
  st(d, 0, std::sqrt(dot<N>(a, a)));
  return vlkStatusOk;
}
// Divides by the length; the 4-component sum of squares runs y, z, w, x.
template <int N>
VlkStatusCode normalize(const float* a, float* d) {
  float s;
  if constexpr (N == 4) {
    const float x = ld(a, 0), y = ld(a, 1), z = ld(a, 2), w = ld(a, 3);
    s = ((y * y + z * z) + w * w) + x * x;
  } else {
    s = dot<N>(a, a);
  }
  const float L = std::sqrt(s);
  for (int i = 0; i < N; ++i) st(d, i, ld(a, i) / L);
  return vlkStatusOk;
}

// All sources are read before the first store, so the destination may overlap
// any of them and still receive the cross product of the values on entry.
VlkStatusCode cross3(const float* pa, const float* pb, float* d) {
  const float a0 = ld(pa, 0), a1 = ld(pa, 1), a2 = ld(pa, 2);
  const float b0 = ld(pb, 0), b1 = ld(pb, 1), b2 = ld(pb, 2);
  st(d, 0, a1 * b2 - a2 * b1);
  st(d, 1, a2 * b0 - a0 * b2);
  st(d, 2, a0 * b1 - a1 * b0);
  return vlkStatusOk;
}
// Component i of the 4D cross product from the other three indices j < k < l.
float cross4At(const float (&a)[4], const float (&b)[4], const float (&c)[4], int j, int k, int l) {
  const float mj = b[k] * c[l] - b[l] * c[k];
  const float mk = b[j] * c[l] - b[l] * c[j];
  const float ml = b[j] * c[k] - b[k] * c[j];
  return (a[j] * mj - a[k] * mk) + a[l] * ml;
}
VlkStatusCode cross4(const float* pa, const float* pb, const float* pc, float* d) {
  float a[4], b[4], c[4];
  for (int i = 0; i < 4; ++i) {
    a[i] = ld(pa, i);
    b[i] = ld(pb, i);
    c[i] = ld(pc, i);
  }
  const float d0 = cross4At(a, b, c, 1, 2, 3);
  const float d1 = 0.0f - cross4At(a, b, c, 0, 2, 3);
  const float d2 = cross4At(a, b, c, 0, 1, 3);
  const float d3 = 0.0f - cross4At(a, b, c, 0, 1, 2);
  st(d, 0, d0);
  st(d, 1, d1);
  st(d, 2, d2);
  st(d, 3, d3);
  return vlkStatusOk;
}

template <int N>
VlkStatusCode lerp(const float* a, const float* b, float f, float* d) {
  for (int i = 0; i < N; ++i) {
    const float ai = ld(a, i);
    st(d, i, ai + (ld(b, i) - ai) * f);
  }
  return vlkStatusOk;
}
template <int N>
VlkStatusCode bary(const float* a, const float* b, const float* c, float f2, float f3, float* d) {
  for (int i = 0; i < N; ++i) {
    const float ai = ld(a, i), bi = ld(b, i), ci = ld(c, i);
    st(d, i, ((bi - ai) * f2 + ai) + (ci - ai) * f3);
  }
  return vlkStatusOk;
}
// Cubic Hermite curve; the weights come from the float powers of s, combined in double.
template <int N>
VlkStatusCode hermite(const float* a, const float* b, const float* c, const float* e, float s, float* d) {
  const float s2 = s * s, s3 = s2 * s;
  const double ds = s, ds2 = s2, ds3 = s3;
  const float h1 = float(((ds - ds2) - ds2) + ds3);
  const float k = float((ds3 - 3.0 * ds2) + ds3);
  const float h2 = float(ds3 - ds2);
  for (int i = 0; i < N; ++i) {
    const float ai = ld(a, i), bi = ld(b, i), ci = ld(c, i), ei = ld(e, i);
    st(d, i, (ai - ci) * k + ((ai + bi * h1) + ei * h2));
  }
  return vlkStatusOk;
}

}  // namespace
}  // namespace vlkm

using namespace vlkm;

#define VLKM_V_BIN(Name, Op)                                                                                     \
  VLKM_API VlkStatusCode vlkm##Name##_v2_32f(const float* a, const float* b, float* d) { return each2<2>(a, b, d, Op()); } \
  VLKM_API VlkStatusCode vlkm##Name##_v3_32f(const float* a, const float* b, float* d) { return each2<3>(a, b, d, Op()); } \
  VLKM_API VlkStatusCode vlkm##Name##_v4_32f(const float* a, const float* b, float* d) { return each2<4>(a, b, d, Op()); }

extern "C" {
VLKM_V_BIN(Add, AddOp)
VLKM_V_BIN(Sub, SubOp)
VLKM_V_BIN(Min, MinOp)
VLKM_V_BIN(Max, MaxOp)
VLKM_API VlkStatusCode vlkmMulC_v2_32f(const float* pSrc, float val, float* pDst) { return mulC<2>(pSrc, val, pDst); }
VLKM_API VlkStatusCode vlkmMulC_v3_32f(const float* pSrc, float val, float* pDst) { return mulC<3>(pSrc, val, pDst); }
VLKM_API VlkStatusCode vlkmMulC_v4_32f(const float* pSrc, float val, float* pDst) { return mulC<4>(pSrc, val, pDst); }
VLKM_API VlkStatusCode vlkmDotProduct_v2_32f(const float* a, const float* b, float* d) { return dotP<2>(a, b, d); }
VLKM_API VlkStatusCode vlkmDotProduct_v3_32f(const float* a, const float* b, float* d) { return dotP<3>(a, b, d); }
VLKM_API VlkStatusCode vlkmDotProduct_v4_32f(const float* a, const float* b, float* d) { return dotP<4>(a, b, d); }
VLKM_API VlkStatusCode vlkmCrossProduct_v2_32f(const float* a, const float* b, float* d) {
  st(d, 0, ld(a, 0) * ld(b, 1) - ld(a, 1) * ld(b, 0));
  return vlkStatusOk;
}
VLKM_API VlkStatusCode vlkmCrossProduct_v3_32f(const float* a, const float* b, float* d) { return cross3(a, b, d); }
VLKM_API VlkStatusCode vlkmCrossProduct_v4_32f(const float* a, const float* b, const float* c, float* d) { return cross4(a, b, c, d); }
VLKM_API VlkStatusCode vlkmLenSqr_v2_32f(const float* pSrc, float* pDst) { return lenSqr<2>(pSrc, pDst); }
VLKM_API VlkStatusCode vlkmLenSqr_v3_32f(const float* pSrc, float* pDst) { return lenSqr<3>(pSrc, pDst); }
VLKM_API VlkStatusCode vlkmLenSqr_v4_32f(const float* pSrc, float* pDst) { return lenSqr<4>(pSrc, pDst); }
VLKM_API VlkStatusCode vlkmLen_v2_32f(const float* pSrc, float* pDst) { return len<2>(pSrc, pDst); }
VLKM_API VlkStatusCode vlkmLen_v3_32f(const float* pSrc, float* pDst) { return len<3>(pSrc, pDst); }
VLKM_API VlkStatusCode vlkmLen_v4_32f(const float* pSrc, float* pDst) { return len<4>(pSrc, pDst); }
VLKM_API VlkStatusCode vlkmNormalize_v2_32f(const float* pSrc, float* pDst) { return normalize<2>(pSrc, pDst); }
VLKM_API VlkStatusCode vlkmNormalize_v3_32f(const float* pSrc, float* pDst) { return normalize<3>(pSrc, pDst); }
VLKM_API VlkStatusCode vlkmNormalize_v4_32f(const float* pSrc, float* pDst) { return normalize<4>(pSrc, pDst); }

VLKM_API VlkStatusCode vlkmInterpolationLinear_v2_32f(const float* a, const float* b, float f, float* d) { return lerp<2>(a, b, f, d); }
VLKM_API VlkStatusCode vlkmInterpolationLinear_v3_32f(const float* a, const float* b, float f, float* d) { return lerp<3>(a, b, f, d); }
VLKM_API VlkStatusCode vlkmInterpolationLinear_v4_32f(const float* a, const float* b, float f, float* d) { return lerp<4>(a, b, f, d); }
VLKM_API VlkStatusCode vlkmBaryCentric_v2_32f(const float* a, const float* b, const float* c, float f2, float f3, float* d) { return bary<2>(a, b, c, f2, f3, d); }
VLKM_API VlkStatusCode vlkmBaryCentric_v3_32f(const float* a, const float* b, const float* c, float f2, float f3, float* d) { return bary<3>(a, b, c, f2, f3, d); }
VLKM_API VlkStatusCode vlkmBaryCentric_v4_32f(const float* a, const float* b, const float* c, float f2, float f3, float* d) { return bary<4>(a, b, c, f2, f3, d); }
VLKM_API VlkStatusCode vlkmHermite_v2_32f(const float* a, const float* b, const float* c, const float* e, float f, float* d) { return hermite<2>(a, b, c, e, f, d); }
VLKM_API VlkStatusCode vlkmHermite_v3_32f(const float* a, const float* b, const float* c, const float* e, float f, float* d) { return hermite<3>(a, b, c, e, f, d); }
VLKM_API VlkStatusCode vlkmHermite_v4_32f(const float* a, const float* b, const float* c, const float* e, float f, float* d) { return hermite<4>(a, b, c, e, f, d); }
}

namespace vlkm {
namespace {
// Tangents (c - a) / 2 and (e - b) / 2 of all components, then the Hermite segment from b to c.
template <int N, class H>
VlkStatusCode catmullRom(const float* a, const float* b, const float* c, const float* e, float f, float* d, H herm) {
  float t1[N], t2[N];
  for (int i = 0; i < N; ++i) t1[i] = (ld(c, i) - ld(a, i)) * 0.5f;
  for (int i = 0; i < N; ++i) t2[i] = (ld(e, i) - ld(b, i)) * 0.5f;
  return herm(b, t1, c, t2, f, d);
}
}  // namespace
}  // namespace vlkm

extern "C" {
VLKM_API VlkStatusCode vlkmInterpolationCatmullRom_v2_32f(const float* a, const float* b, const float* c, const float* e, float f, float* d) { return catmullRom<2>(a, b, c, e, f, d, vlkmHermite_v2_32f); }
VLKM_API VlkStatusCode vlkmInterpolationCatmullRom_v3_32f(const float* a, const float* b, const float* c, const float* e, float f, float* d) { return catmullRom<3>(a, b, c, e, f, d, vlkmHermite_v3_32f); }
VLKM_API VlkStatusCode vlkmInterpolationCatmullRom_v4_32f(const float* a, const float* b, const float* c, const float* e, float f, float* d) { return catmullRom<4>(a, b, c, e, f, d, vlkmHermite_v4_32f); }
}
