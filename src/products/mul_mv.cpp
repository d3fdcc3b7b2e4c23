// Mul mv: one matrix times one vector, y = A * x, always on the calling thread.
//
// Square shapes of order 3 to 6 are unrolled: float contiguous and every
// strided or pointer-per-element kernel add sequentially from the first
// product, double contiguous adds pairwise. Other shapes: contiguous kernels
// go in blocks of eight rows from +0 (remainders of one to three rows by the
// even/odd split), strided and pointer-per-element kernels from +0 row by row.
#include "products/mv_entries.h"
#include "vlkm.h"

namespace vlkm {
namespace {

struct Form : mv::AsStored {
  template <class T>
  using ContigOrders = mv::SingleContigOrders<T>;
};
using Ops = mv::SingleOps<Form>;

}  // namespace

VLKM_MV_SINGLE_NAMES(mv, Ops)

}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmMul_mv_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ElemStride, int src2Length, float* pDst, int dstElemStride) { return Ops::entry(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ElemStride, src2Length, pDst, dstElemStride); }
VLKM_API VlkStatusCode vlkmMul_mv_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ElemStride, int src2Length, double* pDst, int dstElemStride) { return Ops::entry(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ElemStride, src2Length, pDst, dstElemStride); }
VLKM_API VlkStatusCode vlkmMul_mv_32f_P(const float** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2Length, float** ppDst, int dstPtrOffset) { return Ops::entryP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Length, ppDst, dstPtrOffset); }
VLKM_API VlkStatusCode vlkmMul_mv_64f_P(const double** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2Length, double** ppDst, int dstPtrOffset) { return Ops::entryP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Length, ppDst, dstPtrOffset); }
}
