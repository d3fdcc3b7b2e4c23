// Mul tv: one stored matrix read transposed times one vector, y = A^T * x,
// always on the calling thread. The products run on the matrix-vector runner
// with the matrix accessor transposed (result c sums over the stored rows).
//
// Square shapes of order 3 to 6 add sequentially from the first product in
// every kernel. Other shapes: strided and pointer-per-element kernels add
// from +0 row by row; the contiguous kernel sums column groups in vector
// lanes from the 16-byte boundary of x (see TransContigOrders).
#include "products/mv_entries.h"
#include "vlkm.h"

namespace vlkm {
namespace {

struct Form : mv::Transposed {
  template <class T>
  using ContigOrders = mv::TransContigOrders<T>;
};
using Ops = mv::SingleOps<Form>;

}  // namespace

VLKM_MV_SINGLE_NAMES(tv, Ops)

}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmMul_tv_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ElemStride, int src2Length, float* pDst, int dstElemStride) { return Ops::entry(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ElemStride, src2Length, pDst, dstElemStride); }
VLKM_API VlkStatusCode vlkmMul_tv_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ElemStride, int src2Length, double* pDst, int dstElemStride) { return Ops::entry(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ElemStride, src2Length, pDst, dstElemStride); }
VLKM_API VlkStatusCode vlkmMul_tv_32f_P(const float** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2Length, float** ppDst, int dstPtrOffset) { return Ops::entryP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Length, ppDst, dstPtrOffset); }
VLKM_API VlkStatusCode vlkmMul_tv_64f_P(const double** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2Length, double** ppDst, int dstPtrOffset) { return Ops::entryP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Length, ppDst, dstPtrOffset); }
}
