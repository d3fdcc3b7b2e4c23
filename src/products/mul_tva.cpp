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
#include "frame/access.h"
#include "frame/check.h"
#include "frame/parallel.h"
#include "products/mv_kernels.h"
#include "vlkm.h"

namespace vlkm {
namespace {

constexpr mv::Parallel parallel;

std::int64_t measure(int w, int h, int count) {
  return mv::addSat(std::int64_t(w) * h, mv::mulSat(std::int64_t(w) + h, count));
}

}  // namespace

// ---- kernels: the whole array on the calling thread, or on a team's chunks -------------
template <class T, class Road = mv::Serial>
VlkStatusCode ownMul_tva_Contig(const T* pSrc1, int src1RowStride, int src1Width, int src1Height, const T* pSrc2,
                                int src2ObjStride, int, T* pDst, int dstObjStride, int count, Road road = {}) {
  return road(mv::TransVecPairedOrders<T, false>{}, trans(mat1<true>(pSrc1, src1RowStride)), vecS<true>(pSrc2, src2ObjStride),
              vecS<true>(pDst, dstObjStride), src1Height, src1Width, count);
}
template <class T, class Road = mv::Serial>
VlkStatusCode ownMul_tva_Strided(const T* pSrc1, int src1RowStride, int src1ElemStride, int src1Width,
                                 int src1Height, const T* pSrc2, int src2ObjStride, int src2ElemStride, int,
                                 T* pDst, int dstObjStride, int dstElemStride, int count, Road road = {}) {
  return road(mv::StridedOrders{}, trans(mat1(pSrc1, src1RowStride, src1ElemStride)),
              vecS(pSrc2, src2ObjStride, src2ElemStride), vecS(pDst, dstObjStride, dstElemStride), src1Height,
              src1Width, count);
}
template <class T, class Road = mv::Serial>
VlkStatusCode ownMul_tva_L_Contig(const T* pSrc1, int src1RowStride, int src1Width, int src1Height,
                                  const T** ppSrc2, int src2PtrOffset, int, T** ppDst, int dstPtrOffset, int count,
                                  Road road = {}) {
  return road(mv::TransVecPairedOrders<T, true>{}, trans(mat1<true>(pSrc1, src1RowStride)),
              vecL<true>(ptrs(ppSrc2), src2PtrOffset), vecL<true>(ptrs(ppDst), dstPtrOffset), src1Height, src1Width,
              count);
}
template <class T, class Road = mv::Serial>
VlkStatusCode ownMul_tva_L_Strided(const T* pSrc1, int src1RowStride, int src1ElemStride, int src1Width,
                                   int src1Height, const T** ppSrc2, int src2PtrOffset, int src2ElemStride, int,
                                   T** ppDst, int dstPtrOffset, int dstElemStride, int count, Road road = {}) {
  return road(mv::StridedOrders{}, trans(mat1(pSrc1, src1RowStride, src1ElemStride)),
              vecL(ptrs(ppSrc2), src2PtrOffset, src2ElemStride), vecL(ptrs(ppDst), dstPtrOffset, dstElemStride),
              src1Height, src1Width, count);
}
template <class T, class Road = mv::Serial>
VlkStatusCode ownMul_tva_P(const T** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const T** ppSrc2,
                           int src2PtrOffset, int src2ObjStride, int, T** ppDst, int dstPtrOffset, int dstObjStride,
                           int count, Road road = {}) {
  return road(mv::StridedOrders{}, trans(mat1P(ptrs(ppSrc1), src1PtrOffset, src1Width)),
              vecP(ptrs(ppSrc2), src2PtrOffset, src2ObjStride), vecP(ptrs(ppDst), dstPtrOffset, dstObjStride),
              src1Height, src1Width, count);
}

// ---- parallel wrappers: the contiguous or the strided kernel on every chunk ------------
template <class T>
VlkStatusCode ownOMP_vlkmMul_tva(const T* pSrc1, int src1RowStride, int src1ElemStride, int src1Width,
                                 int src1Height, const T* pSrc2, int src2ObjStride, int src2ElemStride,
                                 int src2Length, T* pDst, int dstObjStride, int dstElemStride, int count) {
  if (contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride))
    return ownMul_tva_Contig(pSrc1, src1RowStride, src1Width, src1Height, pSrc2, src2ObjStride, src2Length, pDst,
                             dstObjStride, count, parallel);
  return ownMul_tva_Strided(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride,
                            src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count, parallel);
}
template <class T>
VlkStatusCode ownOMP_vlkmMul_tva_L(const T* pSrc1, int src1RowStride, int src1ElemStride, int src1Width,
                                   int src1Height, const T** ppSrc2, int src2PtrOffset, int src2ElemStride,
                                   int src2Length, T** ppDst, int dstPtrOffset, int dstElemStride, int count) {
  if (contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride))
    return ownMul_tva_L_Contig(pSrc1, src1RowStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Length, ppDst,
                               dstPtrOffset, count, parallel);
  return ownMul_tva_L_Strided(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset,
                              src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count, parallel);
}
template <class T>
VlkStatusCode ownOMP_vlkmMul_tva_P(const T** ppSrc1, int src1PtrOffset, int src1Width, int src1Height,
                                   const T** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Length,
                                   T** ppDst, int dstPtrOffset, int dstObjStride, int count) {
  return ownMul_tva_P(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride, src2Length,
                      ppDst, dstPtrOffset, dstObjStride, count, parallel);
}

inline constexpr auto ownMul_tva_32f_Contig = ownMul_tva_Contig<float>;
inline constexpr auto ownMul_tva_64f_Contig = ownMul_tva_Contig<double>;
inline constexpr auto ownMul_tva_32f_Strided = ownMul_tva_Strided<float>;
inline constexpr auto ownMul_tva_64f_Strided = ownMul_tva_Strided<double>;
inline constexpr auto ownMul_tva_32f_L_Contig = ownMul_tva_L_Contig<float>;
inline constexpr auto ownMul_tva_64f_L_Contig = ownMul_tva_L_Contig<double>;
inline constexpr auto ownMul_tva_32f_L_Strided = ownMul_tva_L_Strided<float>;
inline constexpr auto ownMul_tva_64f_L_Strided = ownMul_tva_L_Strided<double>;
inline constexpr auto ownMul_tva_32f_P = ownMul_tva_P<float>;
inline constexpr auto ownMul_tva_64f_P = ownMul_tva_P<double>;
inline constexpr auto ownOMP_vlkmMul_tva_32f = ownOMP_vlkmMul_tva<float>;
inline constexpr auto ownOMP_vlkmMul_tva_64f = ownOMP_vlkmMul_tva<double>;
inline constexpr auto ownOMP_vlkmMul_tva_32f_L = ownOMP_vlkmMul_tva_L<float>;
inline constexpr auto ownOMP_vlkmMul_tva_64f_L = ownOMP_vlkmMul_tva_L<double>;
inline constexpr auto ownOMP_vlkmMul_tva_32f_P = ownOMP_vlkmMul_tva_P<float>;
inline constexpr auto ownOMP_vlkmMul_tva_64f_P = ownOMP_vlkmMul_tva_P<double>;

// ---- entry points ------------------------------------------------------------------
template <class T>
VlkStatusCode mulTva(const T* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height,
                     const T* pSrc2, int src2ObjStride, int src2ElemStride, int src2Length, T* pDst,
                     int dstObjStride, int dstElemStride, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(pSrc1, pSrc2, pDst)
                             .count(count)
                             .size(src2Length, src1Width, src1Height)
                             .relation(src1Height == src2Length)
                             .stride(src1RowStride, src1ElemStride, src2ObjStride, src2ElemStride, dstObjStride,
                                     dstElemStride))
    return st;
  const bool c = contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride);
  if (goesParallel(measure(src1Width, src1Height, count), mv::threshold<T>(mv::Layout::S, c)))
    return ownOMP_vlkmMul_tva(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride,
                              src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count);
  if (c)
    return ownMul_tva_Contig(pSrc1, src1RowStride, src1Width, src1Height, pSrc2, src2ObjStride, src2Length, pDst,
                             dstObjStride, count);
  return ownMul_tva_Strided(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride,
                            src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count);
}
template <class T>
VlkStatusCode mulTvaL(const T* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height,
                      const T** ppSrc2, int src2PtrOffset, int src2ElemStride, int src2Length, T** ppDst,
                      int dstPtrOffset, int dstElemStride, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(pSrc1, ppSrc2, ppDst)
                             .count(count)
                             .size(src2Length, src1Width, src1Height)
                             .relation(src1Height == src2Length)
                             .stride(src1RowStride, src1ElemStride, src2ElemStride, dstElemStride)
                             .offset(src2PtrOffset, dstPtrOffset))
    return st;
  const bool c = contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride);
  if (goesParallel(measure(src1Width, src1Height, count), mv::threshold<T>(mv::Layout::L, c)))
    return ownOMP_vlkmMul_tva_L(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset,
                                src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count);
  if (c)
    return ownMul_tva_L_Contig(pSrc1, src1RowStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Length, ppDst,
                               dstPtrOffset, count);
  return ownMul_tva_L_Strided(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset,
                              src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count);
}
template <class T>
VlkStatusCode mulTvaP(const T** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const T** ppSrc2,
                      int src2PtrOffset, int src2ObjStride, int src2Length, T** ppDst, int dstPtrOffset,
                      int dstObjStride, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc1, ppSrc2, ppDst)
                             .count(count)
                             .size(src2Length, src1Width, src1Height)
                             .relation(src1Height == src2Length)
                             .stride(src2ObjStride, dstObjStride)
                             .offset(src1PtrOffset, src2PtrOffset, dstPtrOffset))
    return st;
  if (goesParallel(measure(src1Width, src1Height, count), mv::threshold<T>(mv::Layout::P, false)))
    return ownOMP_vlkmMul_tva_P(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride,
                                src2Length, ppDst, dstPtrOffset, dstObjStride, count);
  return ownMul_tva_P(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride, src2Length,
                      ppDst, dstPtrOffset, dstObjStride, count);
}

}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmMul_tva_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ObjStride, int src2ElemStride, int src2Length, float* pDst, int dstObjStride, int dstElemStride, int count) { return mulTva(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride, src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tva_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ObjStride, int src2ElemStride, int src2Length, double* pDst, int dstObjStride, int dstElemStride, int count) { return mulTva(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride, src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tva_32f_L(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, int src2Length, float** ppDst, int dstPtrOffset, int dstElemStride, int count) { return mulTvaL(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tva_64f_L(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, int src2Length, double** ppDst, int dstPtrOffset, int dstElemStride, int count) { return mulTvaL(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tva_32f_P(const float** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Length, float** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulTvaP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride, src2Length, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmMul_tva_64f_P(const double** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Length, double** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulTvaP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride, src2Length, ppDst, dstPtrOffset, dstObjStride, count); }
}
