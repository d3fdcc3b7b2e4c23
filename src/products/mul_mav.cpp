// Mul mav: an array of matrices times one vector, y_m = A_m * x.
//
// Contiguous kernels: square shapes of order 3 to 6 unrolled (float: even and
// odd columns first, double: pairwise); other shapes take objects in pairs,
// rows in blocks of four from +0 (standard layout: a single remainder row by
// the even/odd split; pointer-per-object: four-lane sums peeled to the 16-byte
// boundary of x), and a last object of an odd run in blocks of eight rows.
// Strided and pointer-per-element kernels: sequential, object by object.
#include "frame/measure.h"
#include "products/mv_entries.h"
#include "vlkm.h"

namespace vlkm {
namespace {

struct Form : mv::AsStored {
  template <class T>
  using ContigOrders = mv::PairedOrders<T, true>;
  template <class T>
  using ContigOrdersL = mv::LanePairedOrders<T>;
  static std::int64_t measure(int w, int h, int count) {
    return (work(w) * h + h) * count + w;
  }
};
using Ops = mv::MatsOps<Form>;

}  // namespace

VLKM_MV_ARRAY_NAMES(mav, Ops)

}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmMul_mav_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ElemStride, int src2Length, float* pDst, int dstObjStride, int dstElemStride, int count) { return Ops::entry(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_mav_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ElemStride, int src2Length, double* pDst, int dstObjStride, int dstElemStride, int count) { return Ops::entry(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_mav_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ElemStride, int src2Length, float** ppDst, int dstPtrOffset, int dstElemStride, int count) { return Ops::entryL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_mav_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ElemStride, int src2Length, double** ppDst, int dstPtrOffset, int dstElemStride, int count) { return Ops::entryL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_mav_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2Length, float** ppDst, int dstPtrOffset, int dstObjStride, int count) { return Ops::entryP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Length, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmMul_mav_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2Length, double** ppDst, int dstPtrOffset, int dstObjStride, int count) { return Ops::entryP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Length, ppDst, dstPtrOffset, dstObjStride, count); }
}
