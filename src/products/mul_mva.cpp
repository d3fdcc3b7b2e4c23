// Mul mva: one matrix times an array of vectors, y_m = A * x_m.
//
// Contiguous kernels: square shapes of order 3 to 6 unrolled (float standard
// layout: even and odd columns first, pairwise at 5x5 for runs of five or more
// 16-byte-aligned vectors; double: pairwise; float pointer-per-object: none).
// Other shapes: float standard layout sums every element in split four lanes
// peeled to the 16-byte boundary of its own x_m; the other kernels take
// objects in pairs (blocks of four rows from +0, pointer-per-object remainder
// rows partly by the even/odd split) and a last object in blocks of eight
// rows. Strided and pointer-per-element kernels: sequential, object by object.
#include "frame/measure.h"
#include "products/mv_entries.h"
#include "vlkm.h"

namespace vlkm {
namespace {

// Float vectors in the standard layout sum in peeled split lanes; double
// vectors go in pairs.
struct Form : mv::AsStored {
  template <class T>
  using ContigOrders = std::conditional_t<sizeof(T) == 4, mv::PeeledOrders, mv::PairedOrders<T, false>>;
  template <class T>
  using ContigOrdersL = mv::RemainderPairedOrders<T>;
  static std::int64_t measure(int w, int h, int count) {
    return work(w) * h + (work(w) + h) * count;
  }
};
using Ops = mv::VecsOps<Form>;

}  // namespace

VLKM_MV_ARRAY_NAMES(mva, Ops)

}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmMul_mva_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ObjStride, int src2ElemStride, int src2Length, float* pDst, int dstObjStride, int dstElemStride, int count) { return Ops::entry(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride, src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_mva_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ObjStride, int src2ElemStride, int src2Length, double* pDst, int dstObjStride, int dstElemStride, int count) { return Ops::entry(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride, src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_mva_32f_L(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, int src2Length, float** ppDst, int dstPtrOffset, int dstElemStride, int count) { return Ops::entryL(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_mva_64f_L(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, int src2Length, double** ppDst, int dstPtrOffset, int dstElemStride, int count) { return Ops::entryL(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_mva_32f_P(const float** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Length, float** ppDst, int dstPtrOffset, int dstObjStride, int count) { return Ops::entryP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride, src2Length, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmMul_mva_64f_P(const double** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Length, double** ppDst, int dstPtrOffset, int dstObjStride, int count) { return Ops::entryP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride, src2Length, ppDst, dstPtrOffset, dstObjStride, count); }
}
