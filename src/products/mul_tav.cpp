// Mul tav: an array of stored matrices, each read transposed, times one
// vector, y_m = A_m^T * x, on the matrix-vector runner with the matrix
// accessor transposed.
//
// Contiguous kernels: square shapes of order 3 to 6 unrolled (float:
// pairwise with order 5 as ((p0 + p1) + p4) + (p2 + p3); double: from the
// first product, pointer-per-object pairwise); other shapes take objects in
// pairs, columns in blocks of four, and a last object of an odd run grouped
// as a single matrix, with vector lane sums peeled to the 16-byte boundary of
// x (see TransPairedOrders). Strided and pointer-per-element kernels:
// sequential, object by object.
#include "frame/measure.h"
#include "products/mv_entries.h"
#include "vlkm.h"

namespace vlkm {
namespace {

struct Form : mv::Transposed {
  template <class T>
  using ContigOrders = mv::TransPairedOrders<T, false>;
  template <class T>
  using ContigOrdersL = mv::TransPairedOrders<T, true>;
  static std::int64_t measure(int w, int h, int count) {
    return (work(w) * h + w) * count + h;
  }
};
using Ops = mv::MatsOps<Form>;

}  // namespace

VLKM_MV_ARRAY_NAMES(tav, Ops)

}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmMul_tav_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ElemStride, int src2Length, float* pDst, int dstObjStride, int dstElemStride, int count) { return Ops::entry(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tav_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ElemStride, int src2Length, double* pDst, int dstObjStride, int dstElemStride, int count) { return Ops::entry(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tav_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ElemStride, int src2Length, float** ppDst, int dstPtrOffset, int dstElemStride, int count) { return Ops::entryL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tav_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ElemStride, int src2Length, double** ppDst, int dstPtrOffset, int dstElemStride, int count) { return Ops::entryL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tav_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2Length, float** ppDst, int dstPtrOffset, int dstObjStride, int count) { return Ops::entryP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Length, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmMul_tav_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2Length, double** ppDst, int dstPtrOffset, int dstObjStride, int count) { return Ops::entryP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Length, ppDst, dstPtrOffset, dstObjStride, count); }
}
