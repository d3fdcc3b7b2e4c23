// Mul tv: one stored matrix read transposed times one vector, y = A^T * x,
// always on the calling thread. The products run on the matrix-vector runner
// with the matrix accessor transposed (result c sums over the stored rows).
//
// Square shapes of order 3 to 6 add sequentially from the first product in
// every kernel. Other shapes: strided and pointer-per-element kernels add
// from +0 row by row; the contiguous kernel sums column groups in vector
// lanes from the 16-byte boundary of x (see TransContigOrders).
#include "frame/access.h"
#include "frame/check.h"
#include "products/mv_kernels.h"
#include "vlkm.h"

namespace vlkm {

// ---- kernels -------------------------------------------------------------------
template <class T>
VlkStatusCode ownMul_tv_Contig(const T* pSrc1, int src1RowStride, int src1Width, int src1Height, const T* pSrc2,
                               int, T* pDst) {
  return mv::mulRun(mv::TransContigOrders<T>{}, trans(mat1<true>(pSrc1, src1RowStride)), vec1<true>(pSrc2),
                    vec1<true>(pDst), src1Height, src1Width, 1);
}
template <class T>
VlkStatusCode ownMul_tv_Strided(const T* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height,
                                const T* pSrc2, int src2ElemStride, int, T* pDst, int dstElemStride) {
  return mv::mulRun(mv::StridedOrders{}, trans(mat1(pSrc1, src1RowStride, src1ElemStride)),
                    vec1(pSrc2, src2ElemStride), vec1(pDst, dstElemStride), src1Height, src1Width, 1);
}
template <class T>
VlkStatusCode ownMul_tv_P(const T** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const T** ppSrc2,
                          int src2PtrOffset, int, T** ppDst, int dstPtrOffset) {
  return mv::mulRun(mv::StridedOrders{}, trans(mat1P(ptrs(ppSrc1), src1PtrOffset, src1Width)),
                    vec1P(ptrs(ppSrc2), src2PtrOffset), vec1P(ptrs(ppDst), dstPtrOffset), src1Height, src1Width, 1);
}

inline constexpr auto ownMul_tv_32f_Contig = ownMul_tv_Contig<float>;
inline constexpr auto ownMul_tv_64f_Contig = ownMul_tv_Contig<double>;
inline constexpr auto ownMul_tv_32f_Strided = ownMul_tv_Strided<float>;
inline constexpr auto ownMul_tv_64f_Strided = ownMul_tv_Strided<double>;
inline constexpr auto ownMul_tv_32f_P = ownMul_tv_P<float>;
inline constexpr auto ownMul_tv_64f_P = ownMul_tv_P<double>;

// ---- entry points ------------------------------------------------------------------
template <class T>
VlkStatusCode mulTv(const T* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height,
                    const T* pSrc2, int src2ElemStride, int src2Length, T* pDst, int dstElemStride) {
  if (VlkStatusCode st = Check<T>()
                             .null(pSrc1, pSrc2, pDst)
                             .size(src2Length, src1Width, src1Height)
                             .relation(src1Height == src2Length)
                             .stride(src1RowStride, src1ElemStride, src2ElemStride, dstElemStride))
    return st;
  if (contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride))
    return ownMul_tv_Contig(pSrc1, src1RowStride, src1Width, src1Height, pSrc2, src2Length, pDst);
  return ownMul_tv_Strided(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ElemStride,
                           src2Length, pDst, dstElemStride);
}
template <class T>
VlkStatusCode mulTvP(const T** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const T** ppSrc2,
                     int src2PtrOffset, int src2Length, T** ppDst, int dstPtrOffset) {
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc1, ppSrc2, ppDst)
                             .size(src2Length, src1Width, src1Height)
                             .relation(src1Height == src2Length)
                             .offset(src1PtrOffset, src2PtrOffset, dstPtrOffset))
    return st;
  return ownMul_tv_P(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Length, ppDst,
                     dstPtrOffset);
}

}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmMul_tv_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ElemStride, int src2Length, float* pDst, int dstElemStride) { return mulTv(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ElemStride, src2Length, pDst, dstElemStride); }
VLKM_API VlkStatusCode vlkmMul_tv_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ElemStride, int src2Length, double* pDst, int dstElemStride) { return mulTv(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ElemStride, src2Length, pDst, dstElemStride); }
VLKM_API VlkStatusCode vlkmMul_tv_32f_P(const float** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2Length, float** ppDst, int dstPtrOffset) { return mulTvP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Length, ppDst, dstPtrOffset); }
VLKM_API VlkStatusCode vlkmMul_tv_64f_P(const double** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2Length, double** ppDst, int dstPtrOffset) { return mulTvP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Length, ppDst, dstPtrOffset); }
}
