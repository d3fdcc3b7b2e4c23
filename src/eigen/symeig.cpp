// EigenValuesSym and EigenValuesVectorsSym of one matrix: checks, then one
// serial kernel on the calling thread (no parallel road). The algorithm is in
// symeig_kernels.h.
#include "eigen/symeig_kernels.h"
#include "frame/access.h"
#include "frame/check.h"
#include "frame/parallel.h"
#include "vlkm.h"

namespace vlkm {
namespace {

using symeig::NoVectors;
using symeig::solveRun;
using symeig::ValuesOne;
using symeig::VectorsOne;

}  // namespace

// ---- kernels -------------------------------------------------------------------
template <class T>
VlkStatusCode ownEigenValuesSym_m_Contig(const T* pSrc, int srcRowS, T* pBuffer, T* pDstValues, int order) {
  // The buffer becomes the order x order work matrix, so order 5 needs 25 elements of T; order 1
  // leaves it untouched. The true in ValuesOne matters for float only, where it takes the QL shift
  // radius in double.
  return solveRun<ValuesOne<T, true>>(mat1<true>(pSrc, srcRowS), NoVectors{}, plain(pDstValues, order), pBuffer,
                                      order, 1);
}
template <class T>
VlkStatusCode ownEigenValuesSym_m_Strided(const T* pSrc, int srcRowS, int srcElS, T* pBuffer, T* pDstValues,
                                          int order) {
  // With false the float shift radius stays in float, so a matrix solved by QL sweeps may differ
  // in its last bits from the contiguous kernel. For double both settings give the same policy
  // type.
  return solveRun<ValuesOne<T, false>>(mat1(pSrc, srcRowS, srcElS), NoVectors{}, plain(pDstValues, order),
                                       pBuffer, order, 1);
}
// Elements are reached through a table of pointers, so this follows the strided policy even when
// the elements happen to lie side by side.
template <class T>
VlkStatusCode ownEigenValuesSym_m_P(const T** ppSrc, int srcOff, T* pBuffer, T* pDstValues, int order) {
  return solveRun<ValuesOne<T, false>>(mat1P(ptrs(ppSrc), srcOff, order), NoVectors{}, plain(pDstValues, order),
                                       pBuffer, order, 1);
}
// Column i of pDst belongs to pDstValues[i], because the final sort swaps columns together with
// values. From order 3, pDstValues also holds the reflector during the reduction, so it must not
// overlap pBuffer or pDst, and after vlkStatusNotConverged its contents are not a result.
template <class T>
VlkStatusCode ownEigenValuesVectorsSym_m_Contig(const T* pSrc, int srcRowS, T* pBuffer, T* pDst, int dstRowS,
                                                T* pDstValues, int order) {
  // pDst may be pSrc itself with the same row stride: each source row is copied into the buffer
  // before the identity row is written over it. A pDst shifted against pSrc could overwrite rows
  // not yet read.
  return solveRun<VectorsOne<T>>(mat1<true>(pSrc, srcRowS), mat1<true>(pDst, dstRowS), plain(pDstValues, order),
                                 pBuffer, order, 1);
}
template <class T>
VlkStatusCode ownEigenValuesVectorsSym_m_Strided(const T* pSrc, int srcRowS, int srcElS, T* pBuffer, T* pDst,
                                                 int dstRowS, int dstElS, T* pDstValues, int order) {
  // VectorsOne has no contiguity switch, so the layout changes only the addressing here, not the
  // rounding rules.
  return solveRun<VectorsOne<T>>(mat1(pSrc, srcRowS, srcElS), mat1(pDst, dstRowS, dstElS),
                                 plain(pDstValues, order), pBuffer, order, 1);
}
template <class T>
VlkStatusCode ownEigenValuesVectorsSym_m_P(const T** ppSrc, int srcOff, T* pBuffer, T** ppDst, int dstOff,
                                           T* pDstValues, int order) {
  // Working in place needs both tables to name the same elements in the same order, with equal
  // offsets.
  return solveRun<VectorsOne<T>>(mat1P(ptrs(ppSrc), srcOff, order), mat1P(ptrs(ppDst), dstOff, order),
                                 plain(pDstValues, order), pBuffer, order, 1);
}

// Kernel names by element type.
inline constexpr auto ownEigenValuesSym_m_32f_Contig = ownEigenValuesSym_m_Contig<float>;
inline constexpr auto ownEigenValuesSym_m_64f_Contig = ownEigenValuesSym_m_Contig<double>;
inline constexpr auto ownEigenValuesSym_m_32f_Strided = ownEigenValuesSym_m_Strided<float>;
inline constexpr auto ownEigenValuesSym_m_64f_Strided = ownEigenValuesSym_m_Strided<double>;
inline constexpr auto ownEigenValuesSym_m_32f_P = ownEigenValuesSym_m_P<float>;
inline constexpr auto ownEigenValuesSym_m_64f_P = ownEigenValuesSym_m_P<double>;
inline constexpr auto ownEigenValuesVectorsSym_m_32f_Contig = ownEigenValuesVectorsSym_m_Contig<float>;
inline constexpr auto ownEigenValuesVectorsSym_m_64f_Contig = ownEigenValuesVectorsSym_m_Contig<double>;
inline constexpr auto ownEigenValuesVectorsSym_m_32f_Strided = ownEigenValuesVectorsSym_m_Strided<float>;
inline constexpr auto ownEigenValuesVectorsSym_m_64f_Strided = ownEigenValuesVectorsSym_m_Strided<double>;
inline constexpr auto ownEigenValuesVectorsSym_m_32f_P = ownEigenValuesVectorsSym_m_P<float>;
inline constexpr auto ownEigenValuesVectorsSym_m_64f_P = ownEigenValuesVectorsSym_m_P<double>;

// ---- entry points ------------------------------------------------------------------
namespace {

// vlkStatusSingular does not mean the same output at every order. From order 3 the values are
// stored but left unsorted: diag(1, 0, 2) has product 0 and gives 1, 0, 2. Order 2 returns before
// storing anything, and order 1 reports success even for a zero element.
template <class T>
VlkStatusCode valuesM(const T* pSrc, int rowS, int elS, T* pBuffer, T* pDstValues, int order) {
  // The solver tests no pointer or size itself, so this must come before any kernel call. A
  // nonzero status returns with the outputs unwritten.
  if (VlkStatusCode st = Check<T>().null(pSrc, pBuffer, pDstValues).size(order).stride(rowS, elS)) return st;
  // For float this choice also selects the arithmetic of the QL shift, not just the addressing.
  return contiguous<T>(elS) ? ownEigenValuesSym_m_Contig(pSrc, rowS, pBuffer, pDstValues, order)
                            : ownEigenValuesSym_m_Strided(pSrc, rowS, elS, pBuffer, pDstValues, order);
}
template <class T>
VlkStatusCode valuesMP(const T** ppSrc, int off, T* pBuffer, T* pDstValues, int order) {
  // null is given the table but no length, so it cannot walk the entries; the caller must supply
  // order * order usable pointers.
  if (VlkStatusCode st = Check<T>().null(ppSrc, pBuffer, pDstValues).size(order).offset(off)) return st;
  return ownEigenValuesSym_m_P(ppSrc, off, pBuffer, pDstValues, order);
}
// Order 2 example, rows (2, 1) and (1, 2): the determinant is 3, the trace 4 and the root 2, so
// the values are (2 + 4) / 2 = 3 and 3 / 3 = 1. Column 0 of pDst is (0.707, 0.707) and column 1 is
// (-0.707, 0.707).
template <class T>
VlkStatusCode vectorsM(const T* pSrc, int srcRowS, int srcElS, T* pBuffer, T* pDst, int dstRowS, int dstElS,
                       T* pDstValues, int order) {
  if (VlkStatusCode st = Check<T>()
                             .null(pSrc, pBuffer, pDstValues, pDst)
                             .size(order)
                             .stride(srcRowS, srcElS)
                             .stride(dstRowS, dstElS))
    return st;
  // The contiguous kernel receives no element stride, so source and destination must both be
  // packed to use it.
  if (contiguous<T>(srcElS, dstElS))
    return ownEigenValuesVectorsSym_m_Contig(pSrc, srcRowS, pBuffer, pDst, dstRowS, pDstValues, order);
  return ownEigenValuesVectorsSym_m_Strided(pSrc, srcRowS, srcElS, pBuffer, pDst, dstRowS, dstElS, pDstValues,
                                            order);
}
// Unlike the values-only path, a singular matrix of order 3 or more still gets its values and
// vectors sorted.
template <class T>
VlkStatusCode vectorsMP(const T** ppSrc, int srcOff, T* pBuffer, T** ppDst, int dstOff, T* pDstValues, int order) {
  if (VlkStatusCode st = Check<T>().null(ppSrc, ppDst, pBuffer, pDstValues).size(order).offset(srcOff, dstOff))
    return st;
  return ownEigenValuesVectorsSym_m_P(ppSrc, srcOff, pBuffer, ppDst, dstOff, pDstValues, order);
}

}  // namespace
}  // namespace vlkm

using namespace vlkm;

extern "C" {
// Symmetry is assumed, not tested. Fill both triangles: order 2 takes the element above the
// diagonal, while larger orders transform the full matrix.
VLKM_API VlkStatusCode vlkmEigenValuesSym_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, float* pBuffer, float* pDstValues, int order) { return valuesM(pSrc, srcRowStride, srcElemStride, pBuffer, pDstValues, order); }
VLKM_API VlkStatusCode vlkmEigenValuesSym_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, double* pBuffer, double* pDstValues, int order) { return valuesM(pSrc, srcRowStride, srcElemStride, pBuffer, pDstValues, order); }
VLKM_API VlkStatusCode vlkmEigenValuesSym_m_32f_P(const float** ppSrc, int srcPtrOffset, float* pBuffer, float* pDstValues, int order) { return valuesMP(ppSrc, srcPtrOffset, pBuffer, pDstValues, order); }
VLKM_API VlkStatusCode vlkmEigenValuesSym_m_64f_P(const double** ppSrc, int srcPtrOffset, double* pBuffer, double* pDstValues, int order) { return valuesMP(ppSrc, srcPtrOffset, pBuffer, pDstValues, order); }
// From order 3 pDst is written before the sweeps start, so an in-place source is already lost if
// they fail to converge.
VLKM_API VlkStatusCode vlkmEigenValuesVectorsSym_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, float* pBuffer, float* pDst, int dstRowStride, int dstElemStride, float* pDstValues, int order) { return vectorsM(pSrc, srcRowStride, srcElemStride, pBuffer, pDst, dstRowStride, dstElemStride, pDstValues, order); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsSym_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, double* pBuffer, double* pDst, int dstRowStride, int dstElemStride, double* pDstValues, int order) { return vectorsM(pSrc, srcRowStride, srcElemStride, pBuffer, pDst, dstRowStride, dstElemStride, pDstValues, order); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsSym_m_32f_P(const float** ppSrc, int srcPtrOffset, float* pBuffer, float** ppDst, int dstPtrOffset, float* pDstValues, int order) { return vectorsMP(ppSrc, srcPtrOffset, pBuffer, ppDst, dstPtrOffset, pDstValues, order); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsSym_m_64f_P(const double** ppSrc, int srcPtrOffset, double* pBuffer, double** ppDst, int dstPtrOffset, double* pDstValues, int order) { return vectorsMP(ppSrc, srcPtrOffset, pBuffer, ppDst, dstPtrOffset, pDstValues, order); }
}
