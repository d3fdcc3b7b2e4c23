// Arithmetic and interpolation of single 2-, 3- and 4-component float vectors.
// Every function reads all of its sources before its first store, so a
// destination over a source gives the result of separate memory. Component-wise
// work runs on the components as the lanes of one 4-lane vector, each lane the
// scalar operation of its component.
#include "geometry3d/fixed.h"

namespace vlkm {
namespace {
using namespace g3;

template <int N, class Op>
VlkStatusCode each2(const float* a, const float* b, float* d, Op op) {
  stv<N>(d, op(ldz<N>(a), ldz<N>(b)));
  return vlkStatusOk;
}
struct AddOp { __m128 operator()(__m128 x, __m128 y) const { return add(x, y); } };
struct SubOp { __m128 operator()(__m128 x, __m128 y) const { return sub(x, y); } };
// minps / maxps give x < y ? x : y and x > y ? x : y: the second operand
// whenever the comparison is false (ties, NaN).
struct MinOp { __m128 operator()(__m128 x, __m128 y) const { return _mm_min_ps(x, y); } };
struct MaxOp { __m128 operator()(__m128 x, __m128 y) const { return _mm_max_ps(x, y); } };

template <int N>
VlkStatusCode mulC(const float* a, float v, float* d) {
  stv<N>(d, mul(ldv<N>(a), splat(v)));
  return vlkStatusOk;
}

// Sum of products from left to right.
template <int N>
inline float dot(const float* a, const float* b) {
  float s = a[0] * b[0];
  for (int i = 1; i < N; ++i) s = s + a[i] * b[i];
  return s;
}
// The correctly rounded length Normalize divides by; for 4 components the squares
// are summed in the order y, z, w, x.
template <int N>
inline float length(const float* a) {
  if constexpr (N == 4) return squareRoot(((a[1] * a[1] + a[2] * a[2]) + a[3] * a[3]) + a[0] * a[0]);
  else return squareRoot(dot<N>(a, a));
}
template <int N>
struct Vec {
  float v[N];
  explicit Vec(const float* p) {
    for (int i = 0; i < N; ++i) v[i] = ld(p, i);
  }
};
template <int N>
VlkStatusCode dotP(const float* a, const float* b, float* d) {
  st(d, 0, dot<N>(Vec<N>(a).v, Vec<N>(b).v));
  return vlkStatusOk;
}
template <int N>
VlkStatusCode lenSqr(const float* a, float* d) {
  const Vec<N> x(a);
  st(d, 0, dot<N>(x.v, x.v));
  return vlkStatusOk;
}
template <int N>
VlkStatusCode len(const float* a, float* d) {
  const Vec<N> x(a);
  st(d, 0, squareRoot(dot<N>(x.v, x.v)));
  return vlkStatusOk;
}
// One true division per component by the length.
template <int N>
VlkStatusCode normalize(const float* a, float* d) {
  const __m128 x = ldv<N>(a);
  if constexpr (N == 3) stv<3>(d, normalized3(x));
  else stv<N>(d, div(x, splat(length<N>(Vec<N>(a).v))));
  return vlkStatusOk;
}

VlkStatusCode cross3v(const float* a, const float* b, float* d) {
  stv<3>(d, cross3(ldv<3>(a), ldv<3>(b)));
  return vlkStatusOk;
}
// Lane i is s_i = (a_j m_j - a_k m_k) + a_l m_l over the minors of b and c;
// components 1 and 3 are +0 - s_i.
VlkStatusCode cross4v(const float* a, const float* b, const float* c, float* d) {
  const __m128 s = minorSums(ldv<4>(a), ldv<4>(b), ldv<4>(c));
  stv<4>(d, _mm_blend_ps(s, sub(_mm_setzero_ps(), s), 0xA));
  return vlkStatusOk;
}

template <int N>
VlkStatusCode lerp(const float* a, const float* b, float f, float* d) {
  const __m128 x = ldv<N>(a);
  stv<N>(d, add(x, mul(sub(ldv<N>(b), x), splat(f))));
  return vlkStatusOk;
}
template <int N>
VlkStatusCode bary(const float* a, const float* b, const float* c, float f2, float f3, float* d) {
  const __m128 x = ldv<N>(a);
  stv<N>(d, add(add(mul(sub(ldv<N>(b), x), splat(f2)), x), mul(sub(ldv<N>(c), x), splat(f3))));
  return vlkStatusOk;
}
// Cubic Hermite weights from the float powers of s, combined in double.
struct HermiteWeights {
  __m128 h1, k, h2;
  explicit HermiteWeights(float s) {
    const float s2 = s * s, s3 = s2 * s;
    const double ds = s, ds2 = s2, ds3 = s3;
    h1 = splat(float(((ds - ds2) - ds2) + ds3));
    k = splat(float((ds3 - 3.0 * ds2) + ds3));
    h2 = splat(float(ds3 - ds2));
  }
  // (a - c) k + ((a + b h1) + e h2) in every lane.
  __m128 at(__m128 a, __m128 b, __m128 c, __m128 e) const {
    return add(mul(sub(a, c), k), add(add(a, mul(b, h1)), mul(e, h2)));
  }
};
template <int N>
VlkStatusCode hermite(const float* a, const float* b, const float* c, const float* e, float s, float* d) {
  const HermiteWeights w(s);
  stv<N>(d, w.at(ldv<N>(a), ldv<N>(b), ldv<N>(c), ldv<N>(e)));
  return vlkStatusOk;
}
// Tangents (c - a) / 2 and (e - b) / 2, then the Hermite segment from b to c.
template <int N>
VlkStatusCode catmullRom(const float* a, const float* b, const float* c, const float* e, float s, float* d) {
  const __m128 pa = ldv<N>(a), pb = ldv<N>(b), pc = ldv<N>(c), pe = ldv<N>(e), half = splat(0.5f);
  const HermiteWeights w(s);
  stv<N>(d, w.at(pb, mul(sub(pc, pa), half), pc, mul(sub(pe, pb), half)));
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
VLKM_API VlkStatusCode vlkmCrossProduct_v3_32f(const float* a, const float* b, float* d) { return cross3v(a, b, d); }
VLKM_API VlkStatusCode vlkmCrossProduct_v4_32f(const float* a, const float* b, const float* c, float* d) { return cross4v(a, b, c, d); }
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
VLKM_API VlkStatusCode vlkmInterpolationCatmullRom_v2_32f(const float* a, const float* b, const float* c, const float* e, float f, float* d) { return catmullRom<2>(a, b, c, e, f, d); }
VLKM_API VlkStatusCode vlkmInterpolationCatmullRom_v3_32f(const float* a, const float* b, const float* c, const float* e, float f, float* d) { return catmullRom<3>(a, b, c, e, f, d); }
VLKM_API VlkStatusCode vlkmInterpolationCatmullRom_v4_32f(const float* a, const float* b, const float* c, const float* e, float f, float* d) { return catmullRom<4>(a, b, c, e, f, d); }
}
