// Fixed-order inverse kernels of contiguous matrices (row stride in bytes,
// elements adjacent). Each returns vlkStatusSingular, writing nothing (float
// orders 5 and 6: see invert_contig32.cpp), or vlkStatusOk. pBuffer is not
// used and may be null. ownInvert_m_64f_Contig_4x4 also serves the 3D
// Unproject functions.
#pragma once

#include "frame/access.h"
#include "vlkm.h"

namespace vlkm {

VlkStatusCode ownInvert_m_32f_Contig_3x3(const float* pSrc, int srcRowStride, float* pBuffer, float* pDst,
                                         int dstRowStride);
VlkStatusCode ownInvert_m_32f_Contig_4x4(const float* pSrc, int srcRowStride, float* pBuffer, float* pDst,
                                         int dstRowStride);
VlkStatusCode ownInvert_m_32f_Contig_5x5(const float* pSrc, int srcRowStride, float* pBuffer, float* pDst,
                                         int dstRowStride);
VlkStatusCode ownInvert_m_32f_Contig_6x6(const float* pSrc, int srcRowStride, float* pBuffer, float* pDst,
                                         int dstRowStride);
// Two dense 4x4 matrices at pSrc and pSrc + srcObjStride bytes; destinations
// 16-byte aligned. Writes nothing unless both are regular.
VlkStatusCode ownInvert_ma_32f_Contig_Pair4x4(const float* pSrc, int srcRowStride, int srcObjStride, float* pBuffer,
                                              float* pDst, int dstRowStride, int dstObjStride);
// `pairs` such pairs one after the other (matrices 2k and 2k + 1 at 2k and
// 2k + 1 object strides), each as the pair kernel gives it; the status of
// the first pair that is not regular, nothing written from that pair on.
VlkStatusCode ownInvert_ma_32f_Contig_Pairs4x4(const float* pSrc, int srcObjStride, float* pDst, int dstObjStride,
                                               idx pairs);

// Two contiguous float 4x4 matrices at sa and sb (rows sRowA, sRowB bytes
// apart) into da and db, each by the operations of
// ownInvert_m_32f_Contig_4x4 where its quick test is plain (which implies a
// regular matrix): both read before A's rows are stored, then B's. False,
// nothing written, where either is not plain. The caller sees to it that da
// does not meet sb.
bool ownInvert_32f_Contig_Plain4x4Pair(const char* sa, idx sRowA, const char* sb, idx sRowB, char* da, idx dRowA,
                                       char* db, idx dRowB);

// Four contiguous float 6x6 matrices at src[l] (rows srcRow bytes apart)
// into dst[l], one per lane, by the operations of ownInvert_m_32f_Contig_6x6.
// false, nothing written, where a matrix needs the one-matrix road (a test
// fails, a reciprocal or result out of range, a result zero). The caller sees to it that no
// destination meets the source of a later matrix of the four.
bool ownInvert_ma_32f_Contig_Lanes6x6(const char* const (&src)[4], idx srcRow, char* const (&dst)[4], idx dstRow);

// The steps of ownInvert_m_32f_Contig_5x5 / _6x6 on the dense order x order
// matrix pSrc with an unbounded exponent, rounded to float, into pDst (dense),
// with no singularity test; false, nothing written, where they meet a zero
// pivot or determinant, or for another order. The kernels take these results
// where the range took theirs.
bool ownInvert_32f_Contig_Unbounded(const float* pSrc, int order, float* pDst);

VlkStatusCode ownInvert_m_64f_Contig_3x3(const double* pSrc, int srcRowStride, double* pBuffer, double* pDst,
                                         int dstRowStride);
VlkStatusCode ownInvert_m_64f_Contig_4x4(const double* pSrc, int srcRowStride, double* pBuffer, double* pDst,
                                         int dstRowStride);
VlkStatusCode ownInvert_m_64f_Contig_5x5(const double* pSrc, int srcRowStride, double* pBuffer, double* pDst,
                                         int dstRowStride);
VlkStatusCode ownInvert_m_64f_Contig_6x6(const double* pSrc, int srcRowStride, double* pBuffer, double* pDst,
                                         int dstRowStride);

// The entries of the one-matrix exports, which the exports (invert_local.cpp)
// call where the general path on local rows does not take the matrix.
VlkStatusCode ownInvert_m_32f_Entry(const float* pSrc, int srcRowStride, int srcElemStride, float* pBuffer,
                                    float* pDst, int dstRowStride, int dstElemStride, int order);
VlkStatusCode ownInvert_m_32f_P_Entry(const float** ppSrc, int srcPtrOffset, float* pBuffer, float** ppDst,
                                      int dstPtrOffset, int order);
VlkStatusCode ownInvert_m_64f_Entry(const double* pSrc, int srcRowStride, int srcElemStride, double* pBuffer,
                                    double* pDst, int dstRowStride, int dstElemStride, int order);
VlkStatusCode ownInvert_m_64f_P_Entry(const double** ppSrc, int srcPtrOffset, double* pBuffer, double** ppDst,
                                      int dstPtrOffset, int order);

// The nine 2x2 cofactors b(i, j) = p - q of a 3x3 adjugate (b = adj(A),
// each a difference of two rounded products), shared by the float and double
// contiguous order-3 kernels.
template <class A, class T>
void adj3(const A& a, T (&b)[3][3]) {
  b[0][0] = a[1][1] * a[2][2] - a[1][2] * a[2][1];
  b[0][1] = a[0][2] * a[2][1] - a[0][1] * a[2][2];
  b[0][2] = a[0][1] * a[1][2] - a[0][2] * a[1][1];
  b[1][0] = a[1][2] * a[2][0] - a[1][0] * a[2][2];
  b[1][1] = a[0][0] * a[2][2] - a[0][2] * a[2][0];
  b[1][2] = a[0][2] * a[1][0] - a[0][0] * a[1][2];
  b[2][0] = a[1][0] * a[2][1] - a[1][1] * a[2][0];
  b[2][1] = a[0][1] * a[2][0] - a[0][0] * a[2][1];
  b[2][2] = a[0][0] * a[1][1] - a[0][1] * a[1][0];
}

}  // namespace vlkm
