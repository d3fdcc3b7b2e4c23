// Homogeneous transform of a point array by one matrix (column vectors, standard
// layout with byte strides), with the perspective divide.
#include <cfloat>
#include <cmath>

#include "frame/check.h"
#include "frame/measure.h"
#include "frame/parallel.h"
#include "geometry3d/fixed.h"

namespace vlkm {
namespace {

// The matrix in locals, read once before the first point.
struct Mat3DH {
  // Each m[r] holds the coefficients of output component r, and row 3 yields the divisor. Because
  // it is a copy, stores to a destination that overlaps the matrix cannot change later points.
  float m[4][4];
  // Both strides are in bytes, and idx is applied before multiplying. With rowS 16 and elS 4,
  // m[2][3] is read from byte 2 * 16 + 3 * 4 = 44.
  Mat3DH(const float* p, int rowS, int elS) {
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) m[r][c] = load<float>(g3::byteAt(p, idx(r) * rowS + idx(c) * elS));
  }
};

// Addition orders of the two kernels.
struct SumContig {
  // r[3] is added unmultiplied because the point's fourth component is an implied 1.
  static float t(const float (&r)[4], float x, float y, float z) { return (x * r[0] + y * r[1]) + (z * r[2] + r[3]); }
};
// Float addition is not associative, so the two orders are not interchangeable. With terms x 2^24,
// y 1, z 0 and r[3] -2^24, SumContig loses the 1 and gives 0, while this order cancels first and
// gives 1.
struct SumStrided {
  static float t(const float (&r)[4], float x, float y, float z) { return ((x * r[0] + r[3]) + y * r[1]) + z * r[2]; }
};

// Every point is processed; |w| <= FLT_MIN (or NaN) gives FLT_MAX components and
// vlkStatusZeroDivisor at the end.
template <class S>
VlkStatusCode run3DH(const Mat3DH& M, const float* pSrc, idx srcObj, idx srcEl, float* pDst, idx dstObj, idx dstEl,
                     idx count) {
  // Never reset to ok, so one bad point marks the whole run even when later points succeed.
  VlkStatusCode st = vlkStatusOk;
  for (idx k = 0; k < count; ++k) {
    const float* p = g3::byteAt(pSrc, k * srcObj);
    // The whole point is loaded before its result is stored, so a point may be transformed in
    // place.
    const float x = load<float>(p), y = load<float>(g3::byteAt(p, srcEl)), z = load<float>(g3::byteAt(p, 2 * srcEl));
    float t[4];
    for (int r = 0; r < 4; ++r) t[r] = S::t(M.m[r], x, y, z);
    float out[3];
    // The comparison is false for NaN, which sends it to the else branch. An infinite t[3] passes
    // and turns finite components into 0.
    if (std::fabs(t[3]) > FLT_MIN) {
      // One reciprocal serves three products, so the last bit can differ from a direct division.
      // For t = (2, 4, 6, 2), q is 0.5 and the output is (1, 2, 3).
      const float q = 1.0f / t[3];
      for (int r = 0; r < 3; ++r) out[r] = t[r] * q;
    } else {
      out[0] = out[1] = out[2] = FLT_MAX;
      st = vlkStatusZeroDivisor;
    }
    float* d = g3::byteAt(pDst, k * dstObj);
    for (int r = 0; r < 3; ++r) store<float>(g3::byteAt(d, r * dstEl), out[r]);
  }
  return st;
}

constexpr std::int64_t kThreshold3DH = 784;

}  // namespace

// The literal 4s are the byte size of a float: callers must already know that all elements are
// adjacent. Rows and points may still be padded.
VlkStatusCode ownAffineTransform3DH_mva_32f_Contig(const float* pSrc1, int src1RowStride, const float* pSrc2,
                                                   int src2ObjStride, float* pDst, int dstObjStride, int count) {
  return run3DH<SumContig>(Mat3DH(pSrc1, src1RowStride, 4), pSrc2, src2ObjStride, 4, pDst, dstObjStride, 4, count);
}
VlkStatusCode ownAffineTransform3DH_mva_32f_Strided(const float* pSrc1, int src1RowStride, int src1ElemStride,
                                                    const float* pSrc2, int src2ObjStride, int src2ElemStride,
                                                    float* pDst, int dstObjStride, int dstElemStride, int count) {
  return run3DH<SumStrided>(Mat3DH(pSrc1, src1RowStride, src1ElemStride), pSrc2, src2ObjStride, src2ElemStride, pDst,
                            dstObjStride, dstElemStride, count);
}

// Chunks across the team; the first failing status is kept under the library lock.
VlkStatusCode ownOMP_vlkmAffineTransform3DH_mva_32f(const float* pSrc1, int src1RowStride, int src1ElemStride,
                                                    const float* pSrc2, int src2ObjStride, int src2ElemStride,
                                                    float* pDst, int dstObjStride, int dstElemStride, int count) {
  const Mat3DH M(pSrc1, src1RowStride, src1ElemStride);
  // The same test as in the entry point, so a given layout gets the same addition order with or
  // without the team.
  const bool contig = contiguous<float>(src1ElemStride, src2ElemStride, dstElemStride);
  return runChunks(count, Frame{true, 0, nullptr}, [&](idx s, idx n, void*) {
    // s is the index of the chunk's first point and n its length. With s = 100 and an object
    // stride of 12, the chunk starts 1200 bytes in.
    const float* src = g3::byteAt(pSrc2, s * src2ObjStride);
    float* dst = g3::byteAt(pDst, s * dstObjStride);
    return contig ? run3DH<SumContig>(M, src, src2ObjStride, 4, dst, dstObjStride, 4, n)
                  : run3DH<SumStrided>(M, src, src2ObjStride, src2ElemStride, dst, dstObjStride, dstElemStride, n);
  });
}

}  // namespace vlkm

using namespace vlkm;

extern "C" VLKM_API VlkStatusCode vlkmAffineTransform3DH_mva_32f(const float* pSrc1, int src1RowStride,
                                                                 int src1ElemStride, const float* pSrc2,
                                                                 int src2ObjStride, int src2ElemStride, float* pDst,
                                                                 int dstObjStride, int dstElemStride, int count) {
  // The kernels below test no arguments, so this has to come before them.
  if (VlkStatusCode st = Check<float>()
                             .null(pSrc1, pSrc2, pDst)
                             .count(count)
                             .stride(src1RowStride, src1ElemStride, src2ObjStride, src2ElemStride, dstObjStride,
                                     dstElemStride))
    return st;
  if (goesParallel(work(6) * count, kThreshold3DH))
    return ownOMP_vlkmAffineTransform3DH_mva_32f(pSrc1, src1RowStride, src1ElemStride, pSrc2, src2ObjStride,
                                                 src2ElemStride, pDst, dstObjStride, dstElemStride, count);
  if (contiguous<float>(src1ElemStride, src2ElemStride, dstElemStride))
    return ownAffineTransform3DH_mva_32f_Contig(pSrc1, src1RowStride, pSrc2, src2ObjStride, pDst, dstObjStride, count);
  return ownAffineTransform3DH_mva_32f_Strided(pSrc1, src1RowStride, src1ElemStride, pSrc2, src2ObjStride,
                                               src2ElemStride, pDst, dstObjStride, dstElemStride, count);
}
