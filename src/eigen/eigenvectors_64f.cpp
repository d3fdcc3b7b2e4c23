// EigenValuesVectors, double exports (the family is in eigenvectors_both.h;
// one file per element type keeps each translation unit small).
#include "eigen/eigenvectors_both.h"

namespace vlkm {

// Kernel and wrapper names.
inline constexpr auto ownEigenValuesVectors_m_64f = ownEigenValuesVectors_m<double>;
// In double this form uses ArrayRules<double, true>, whereas the strided single-matrix kernel uses
// BothRules<double, true>, so the two need not agree bit for bit on the same matrix.
inline constexpr auto ownEigenValuesVectors_m_64f_P = ownEigenValuesVectors_m_P<double>;
inline constexpr auto ownEigenValuesVectors_ma_64f = ownEigenValuesVectors_ma<double>;
// The pointer-based double arrays take RoundedArrayRules, with shifts rounded to float; the
// strided array above stays on ArrayRules<double>. A change to one group therefore does not reach
// the other layouts.
inline constexpr auto ownEigenValuesVectors_ma_64f_L = ownEigenValuesVectors_ma_L<double>;
inline constexpr auto ownEigenValuesVectors_ma_64f_P = ownEigenValuesVectors_ma_P<double>;
// Serial and parallel runs take their rules from the same Rules<T, F>, so crossing the threshold
// changes how matrices are shared out, not the arithmetic applied to each one.
inline constexpr auto ownOMP_vlkmEigenValuesVectors_ma_64f = ownEigenValuesVectors_ma<double, true>;
inline constexpr auto ownOMP_vlkmEigenValuesVectors_ma_64f_L = ownEigenValuesVectors_ma_L<double, true>;
inline constexpr auto ownOMP_vlkmEigenValuesVectors_ma_64f_P = ownEigenValuesVectors_ma_P<double, true>;

}  // namespace vlkm

using namespace vlkm;

extern "C" {
// The scratch is counted in doubles: for order 4 the query reports 4 * (3 * 4 + 5) * 8 = 544
// bytes, of which the phases use 3 * 16 + 12 = 60 elements, or 480 bytes.
VLKM_API VlkStatusCode vlkmEigenValuesVectors_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, double* pDstRight, int dstRightRowStride, int dstRightElemStride, double* pDstLeft, int dstLeftRowStride, int dstLeftElemStride, double* pDstValuesRe, double* pDstValuesIm, int order, double* pBuffer) { return bothM(pSrc, srcRowStride, srcElemStride, pDstRight, dstRightRowStride, dstRightElemStride, pDstLeft, dstLeftRowStride, dstLeftElemStride, pDstValuesRe, pDstValuesIm, order, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectors_m_64f_P(const double** ppSrc, int srcPtrOffset, double** ppDstRight, int dstRightPtrOffset, double** ppDstLeft, int dstLeftPtrOffset, double* pDstValuesRe, double* pDstValuesIm, int order, double* pBuffer) { return bothMP(ppSrc, srcPtrOffset, ppDstRight, dstRightPtrOffset, ppDstLeft, dstLeftPtrOffset, pDstValuesRe, pDstValuesIm, order, pBuffer); }
// The work measure counts elements, not bytes, so double switches to the team at the same order
// and count as float.
VLKM_API VlkStatusCode vlkmEigenValuesVectors_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double* pDstRight, int dstRightObjStride, int dstRightRowStride, int dstRightElemStride, double* pDstLeft, int dstLeftObjStride, int dstLeftRowStride, int dstLeftElemStride, double* pDstValuesRe, double* pDstValuesIm, int order, int count, double* pBuffer) { return bothMa(pSrc, srcObjStride, srcRowStride, srcElemStride, pDstRight, dstRightObjStride, dstRightRowStride, dstRightElemStride, pDstLeft, dstLeftObjStride, dstLeftRowStride, dstLeftElemStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
// Right-hand arguments come before left-hand ones throughout. The offsets and strides are all
// plain ints, so two swapped by mistake would still compile.
VLKM_API VlkStatusCode vlkmEigenValuesVectors_ma_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double** ppDstRight, int dstRightPtrOffset, int dstRightRowStride, int dstRightElemStride, double** ppDstLeft, int dstLeftPtrOffset, int dstLeftRowStride, int dstLeftElemStride, double* pDstValuesRe, double* pDstValuesIm, int order, int count, double* pBuffer) { return bothMaL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, ppDstRight, dstRightPtrOffset, dstRightRowStride, dstRightElemStride, ppDstLeft, dstLeftPtrOffset, dstLeftRowStride, dstLeftElemStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
// The eigenvalue arrays take no offset or stride even here. In a parallel run bothChunks advances
// them with at(s) together with the source and both destinations, which keeps each chunk's values
// matched to its matrices.
VLKM_API VlkStatusCode vlkmEigenValuesVectors_ma_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double** ppDstRight, int dstRightPtrOffset, int dstRightObjStride, double** ppDstLeft, int dstLeftPtrOffset, int dstLeftObjStride, double* pDstValuesRe, double* pDstValuesIm, int order, int count, double* pBuffer) { return bothMaP(ppSrc, srcPtrOffset, srcObjStride, ppDstRight, dstRightPtrOffset, dstRightObjStride, ppDstLeft, dstLeftPtrOffset, dstLeftObjStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
}
