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
#include "frame/access.h"
#include "frame/check.h"
#include "frame/parallel.h"
#include "products/mv_kernels.h"
#include "vlkm.h"

namespace vlkm {
namespace {

constexpr mv::Parallel parallel;

std::int64_t measure(int w, int h, int count) {
  return mv::addSat(mv::mulSat(std::int64_t(w) * h + w, count), h);
}

}  // namespace

// ---- kernels: the whole array on the calling thread, or on a team's chunks -------------
template <class T, class Road = mv::Serial>
VlkStatusCode ownMul_tav_Contig(const T* pSrc1, int src1ObjStride, int src1RowStride, int src1Width, int src1Height,
                                const T* pSrc2, int, T* pDst, int dstObjStride, int count, Road road = {}) {
  return road(mv::TransPairedOrders<T, false>{}, trans(matS<true>(pSrc1, src1ObjStride, src1RowStride)), vec1<true>(pSrc2),
              vecS<true>(pDst, dstObjStride), src1Height, src1Width, count);
}
template <class T, class Road = mv::Serial>
VlkStatusCode ownMul_tav_Strided(const T* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride,
                                 int src1Width, int src1Height, const T* pSrc2, int src2ElemStride, int, T* pDst,
                                 int dstObjStride, int dstElemStride, int count, Road road = {}) {
  return road(mv::StridedOrders{}, trans(matS(pSrc1, src1ObjStride, src1RowStride, src1ElemStride)),
              vec1(pSrc2, src2ElemStride), vecS(pDst, dstObjStride, dstElemStride), src1Height, src1Width, count);
}
template <class T, class Road = mv::Serial>
VlkStatusCode ownMul_tav_L_Contig(const T** ppSrc1, int src1PtrOffset, int src1RowStride, int src1Width,
                                  int src1Height, const T* pSrc2, int, T** ppDst, int dstPtrOffset, int count,
                                  Road road = {}) {
  return road(mv::TransPairedOrders<T, true>{}, trans(matL<true>(ptrs(ppSrc1), src1PtrOffset, src1RowStride)), vec1<true>(pSrc2),
              vecL<true>(ptrs(ppDst), dstPtrOffset), src1Height, src1Width, count);
}
template <class T, class Road = mv::Serial>
VlkStatusCode ownMul_tav_L_Strided(const T** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride,
                                   int src1Width, int src1Height, const T* pSrc2, int src2ElemStride, int,
                                   T** ppDst, int dstPtrOffset, int dstElemStride, int count, Road road = {}) {
  return road(mv::StridedOrders{}, trans(matL(ptrs(ppSrc1), src1PtrOffset, src1RowStride, src1ElemStride)),
              vec1(pSrc2, src2ElemStride), vecL(ptrs(ppDst), dstPtrOffset, dstElemStride), src1Height, src1Width,
              count);
}
template <class T, class Road = mv::Serial>
VlkStatusCode ownMul_tav_P(const T** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height,
                           const T** ppSrc2, int src2PtrOffset, int, T** ppDst, int dstPtrOffset, int dstObjStride,
                           int count, Road road = {}) {
  return road(mv::StridedOrders{}, trans(matP(ptrs(ppSrc1), src1PtrOffset, src1ObjStride, src1Width)),
              vec1P(ptrs(ppSrc2), src2PtrOffset), vecP(ptrs(ppDst), dstPtrOffset, dstObjStride), src1Height,
              src1Width, count);
}

// ---- parallel wrappers: the contiguous or the strided kernel on every chunk ------------
template <class T>
VlkStatusCode ownOMP_vlkmMul_tav(const T* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride,
                                 int src1Width, int src1Height, const T* pSrc2, int src2ElemStride, int src2Length,
                                 T* pDst, int dstObjStride, int dstElemStride, int count) {
  if (contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride))
    return ownMul_tav_Contig(pSrc1, src1ObjStride, src1RowStride, src1Width, src1Height, pSrc2, src2Length, pDst,
                             dstObjStride, count, parallel);
  return ownMul_tav_Strided(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2,
                            src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count, parallel);
}
template <class T>
VlkStatusCode ownOMP_vlkmMul_tav_L(const T** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride,
                                   int src1Width, int src1Height, const T* pSrc2, int src2ElemStride, int src2Length,
                                   T** ppDst, int dstPtrOffset, int dstElemStride, int count) {
  if (contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride))
    return ownMul_tav_L_Contig(ppSrc1, src1PtrOffset, src1RowStride, src1Width, src1Height, pSrc2, src2Length, ppDst,
                               dstPtrOffset, count, parallel);
  return ownMul_tav_L_Strided(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2,
                              src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count, parallel);
}
template <class T>
VlkStatusCode ownOMP_vlkmMul_tav_P(const T** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width,
                                   int src1Height, const T** ppSrc2, int src2PtrOffset, int src2Length, T** ppDst,
                                   int dstPtrOffset, int dstObjStride, int count) {
  return ownMul_tav_P(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Length,
                      ppDst, dstPtrOffset, dstObjStride, count, parallel);
}

inline constexpr auto ownMul_tav_32f_Contig = ownMul_tav_Contig<float>;
inline constexpr auto ownMul_tav_64f_Contig = ownMul_tav_Contig<double>;
inline constexpr auto ownMul_tav_32f_Strided = ownMul_tav_Strided<float>;
inline constexpr auto ownMul_tav_64f_Strided = ownMul_tav_Strided<double>;
inline constexpr auto ownMul_tav_32f_L_Contig = ownMul_tav_L_Contig<float>;
inline constexpr auto ownMul_tav_64f_L_Contig = ownMul_tav_L_Contig<double>;
inline constexpr auto ownMul_tav_32f_L_Strided = ownMul_tav_L_Strided<float>;
inline constexpr auto ownMul_tav_64f_L_Strided = ownMul_tav_L_Strided<double>;
inline constexpr auto ownMul_tav_32f_P = ownMul_tav_P<float>;
inline constexpr auto ownMul_tav_64f_P = ownMul_tav_P<double>;
inline constexpr auto ownOMP_vlkmMul_tav_32f = ownOMP_vlkmMul_tav<float>;
inline constexpr auto ownOMP_vlkmMul_tav_64f = ownOMP_vlkmMul_tav<double>;
inline constexpr auto ownOMP_vlkmMul_tav_32f_L = ownOMP_vlkmMul_tav_L<float>;
inline constexpr auto ownOMP_vlkmMul_tav_64f_L = ownOMP_vlkmMul_tav_L<double>;
inline constexpr auto ownOMP_vlkmMul_tav_32f_P = ownOMP_vlkmMul_tav_P<float>;
inline constexpr auto ownOMP_vlkmMul_tav_64f_P = ownOMP_vlkmMul_tav_P<double>;

// ---- entry points ------------------------------------------------------------------
template <class T>
VlkStatusCode mulTav(const T* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width,
                     int src1Height, const T* pSrc2, int src2ElemStride, int src2Length, T* pDst, int dstObjStride,
                     int dstElemStride, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(pSrc1, pSrc2, pDst)
                             .count(count)
                             .size(src2Length, src1Width, src1Height)
                             .relation(src1Height == src2Length)
                             .stride(src1ObjStride, src1RowStride, src1ElemStride, src2ElemStride, dstObjStride,
                                     dstElemStride))
    return st;
  const bool c = contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride);
  if (goesParallel(measure(src1Width, src1Height, count), mv::threshold<T>(mv::Layout::S, c)))
    return ownOMP_vlkmMul_tav(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2,
                              src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count);
  if (c)
    return ownMul_tav_Contig(pSrc1, src1ObjStride, src1RowStride, src1Width, src1Height, pSrc2, src2Length, pDst,
                             dstObjStride, count);
  return ownMul_tav_Strided(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2,
                            src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count);
}
template <class T>
VlkStatusCode mulTavL(const T** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width,
                      int src1Height, const T* pSrc2, int src2ElemStride, int src2Length, T** ppDst,
                      int dstPtrOffset, int dstElemStride, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc1, pSrc2, ppDst)
                             .count(count)
                             .size(src2Length, src1Width, src1Height)
                             .relation(src1Height == src2Length)
                             .stride(src1RowStride, src1ElemStride, src2ElemStride, dstElemStride)
                             .offset(src1PtrOffset, dstPtrOffset))
    return st;
  const bool c = contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride);
  if (goesParallel(measure(src1Width, src1Height, count), mv::threshold<T>(mv::Layout::L, c)))
    return ownOMP_vlkmMul_tav_L(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2,
                                src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count);
  if (c)
    return ownMul_tav_L_Contig(ppSrc1, src1PtrOffset, src1RowStride, src1Width, src1Height, pSrc2, src2Length,
                               ppDst, dstPtrOffset, count);
  return ownMul_tav_L_Strided(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2,
                              src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count);
}
template <class T>
VlkStatusCode mulTavP(const T** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height,
                      const T** ppSrc2, int src2PtrOffset, int src2Length, T** ppDst, int dstPtrOffset,
                      int dstObjStride, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc1, ppSrc2, ppDst)
                             .count(count)
                             .size(src2Length, src1Width, src1Height)
                             .relation(src1Height == src2Length)
                             .stride(src1ObjStride, dstObjStride)
                             .offset(src1PtrOffset, src2PtrOffset, dstPtrOffset))
    return st;
  if (goesParallel(measure(src1Width, src1Height, count), mv::threshold<T>(mv::Layout::P, false)))
    return ownOMP_vlkmMul_tav_P(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset,
                                src2Length, ppDst, dstPtrOffset, dstObjStride, count);
  return ownMul_tav_P(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Length,
                      ppDst, dstPtrOffset, dstObjStride, count);
}

}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmMul_tav_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ElemStride, int src2Length, float* pDst, int dstObjStride, int dstElemStride, int count) { return mulTav(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tav_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ElemStride, int src2Length, double* pDst, int dstObjStride, int dstElemStride, int count) { return mulTav(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tav_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ElemStride, int src2Length, float** ppDst, int dstPtrOffset, int dstElemStride, int count) { return mulTavL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tav_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ElemStride, int src2Length, double** ppDst, int dstPtrOffset, int dstElemStride, int count) { return mulTavL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tav_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2Length, float** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulTavP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Length, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmMul_tav_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2Length, double** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulTavP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Length, ppDst, dstPtrOffset, dstObjStride, count); }
}
