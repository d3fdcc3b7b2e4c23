// Mul tva: one stored matrix read transposed times an array of vectors,
// y_m = A^T * x_m, on the matrix-vector runner with the matrix accessor
// transposed.
//
// Contiguous kernels: square shapes of order 3 to 6 unrolled in the standard
// layout (float: pairwise with order 5 as ((p0 + p1) + p4) + (p2 + p3);
// double: from the first product), none for pointer-per-object; other shapes
// take vectors in pairs and a last vector of an odd run grouped as a single
// product (see TransVecPairedOrders). Strided and pointer-per-element
// kernels: sequential, vector by vector.
#include "frame/measure.h"
#include "products/mv_entries.h"
#include "vlkm.h"

namespace vlkm {
namespace {

struct Form : mv::Transposed {
  template <class T>
  using ContigOrders = mv::TransVecPairedOrders<T, false>;
  template <class T>
  using ContigOrdersL = mv::TransVecPairedOrders<T, true>;
  static std::int64_t measure(int w, int h, int count) {
    return work(w) * h + (work(w) + h) * count;
  }
};
using Ops = mv::VecsOps<Form>;

}  // namespace

VLKM_MV_ARRAY_NAMES(tva, Ops)

}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmMul_tva_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ObjStride, int src2ElemStride, int src2Length, float* pDst, int dstObjStride, int dstElemStride, int count) { return Ops::entry(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride, src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tva_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ObjStride, int src2ElemStride, int src2Length, double* pDst, int dstObjStride, int dstElemStride, int count) { return Ops::entry(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride, src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tva_32f_L(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, int src2Length, float** ppDst, int dstPtrOffset, int dstElemStride, int count) { return Ops::entryL(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tva_64f_L(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, int src2Length, double** ppDst, int dstPtrOffset, int dstElemStride, int count) { return Ops::entryL(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tva_32f_P(const float** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Length, float** ppDst, int dstPtrOffset, int dstObjStride, int count) { return Ops::entryP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride, src2Length, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmMul_tva_64f_P(const double** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Length, double** ppDst, int dstPtrOffset, int dstObjStride, int count) { return Ops::entryP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride, src2Length, ppDst, dstPtrOffset, dstObjStride, count); }
}
