// EigenValuesVectors, float exports (the family is in eigenvectors_both.h;
// one file per element type keeps each translation unit small).
#include "eigen/eigenvectors_both.h"

namespace vlkm {

// Kernel and wrapper names.
inline constexpr auto ownEigenValuesVectors_m_32f = ownEigenValuesVectors_m<float>;
// For float the single-matrix pointer form falls under the same BothRules<float, false> as the
// strided one; only for double do the two use different rule groups.
inline constexpr auto ownEigenValuesVectors_m_32f_P = ownEigenValuesVectors_m_P<float>;
// Par keeps its default of false, so bothRun works through the array serially in the caller's
// buffer. In float all three array layouts share one rule group, ArrayRules<float>.
inline constexpr auto ownEigenValuesVectors_ma_32f = ownEigenValuesVectors_ma<float>;
inline constexpr auto ownEigenValuesVectors_ma_32f_L = ownEigenValuesVectors_ma_L<float>;
inline constexpr auto ownEigenValuesVectors_ma_32f_P = ownEigenValuesVectors_ma_P<float>;
// Par = true picks bothChunks over bothRun behind an identical signature, which lets bothMa choose
// between them with one conditional. A thread's slice has the size the float query reports: order
// 10 gives 10 * (3 * 10 + 5) * 4 = 1400 bytes.
inline constexpr auto ownOMP_vlkmEigenValuesVectors_ma_32f = ownEigenValuesVectors_ma<float, true>;
inline constexpr auto ownOMP_vlkmEigenValuesVectors_ma_32f_L = ownEigenValuesVectors_ma_L<float, true>;
inline constexpr auto ownOMP_vlkmEigenValuesVectors_ma_32f_P = ownEigenValuesVectors_ma_P<float, true>;

}  // namespace vlkm

using namespace vlkm;

extern "C" {
// Both vector destinations are in the null check, so a null pointer is no way to ask for one set
// only. A call that fails the checks returns before the kernel starts and writes no output.
VLKM_API VlkStatusCode vlkmEigenValuesVectors_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, float* pDstRight, int dstRightRowStride, int dstRightElemStride, float* pDstLeft, int dstLeftRowStride, int dstLeftElemStride, float* pDstValuesRe, float* pDstValuesIm, int order, float* pBuffer) { return bothM(pSrc, srcRowStride, srcElemStride, pDstRight, dstRightRowStride, dstRightElemStride, pDstLeft, dstLeftRowStride, dstLeftElemStride, pDstValuesRe, pDstValuesIm, order, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectors_m_32f_P(const float** ppSrc, int srcPtrOffset, float** ppDstRight, int dstRightPtrOffset, float** ppDstLeft, int dstLeftPtrOffset, float* pDstValuesRe, float* pDstValuesIm, int order, float* pBuffer) { return bothMP(ppSrc, srcPtrOffset, ppDstRight, dstRightPtrOffset, ppDstLeft, dstLeftPtrOffset, pDstValuesRe, pDstValuesIm, order, pBuffer); }
// The work measure decides between serial and parallel: order 4 with count 10 gives (3 * 4 * 4 +
// 4) * 10 = 520, over the threshold of 500, while count 9 gives 468 and stays below it.
VLKM_API VlkStatusCode vlkmEigenValuesVectors_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float* pDstRight, int dstRightObjStride, int dstRightRowStride, int dstRightElemStride, float* pDstLeft, int dstLeftObjStride, int dstLeftRowStride, int dstLeftElemStride, float* pDstValuesRe, float* pDstValuesIm, int order, int count, float* pBuffer) { return bothMa(pSrc, srcObjStride, srcRowStride, srcElemStride, pDstRight, dstRightObjStride, dstRightRowStride, dstRightElemStride, pDstLeft, dstLeftObjStride, dstLeftRowStride, dstLeftElemStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectors_ma_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float** ppDstRight, int dstRightPtrOffset, int dstRightRowStride, int dstRightElemStride, float** ppDstLeft, int dstLeftPtrOffset, int dstLeftRowStride, int dstLeftElemStride, float* pDstValuesRe, float* pDstValuesIm, int order, int count, float* pBuffer) { return bothMaL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, ppDstRight, dstRightPtrOffset, dstRightRowStride, dstRightElemStride, ppDstLeft, dstLeftPtrOffset, dstLeftRowStride, dstLeftElemStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
// Order 13376 is the largest whose float scratch size fits in an int. From 13377 on the size query
// fails, and a call sent to bothChunks then runs serially in pBuffer.
VLKM_API VlkStatusCode vlkmEigenValuesVectors_ma_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float** ppDstRight, int dstRightPtrOffset, int dstRightObjStride, float** ppDstLeft, int dstLeftPtrOffset, int dstLeftObjStride, float* pDstValuesRe, float* pDstValuesIm, int order, int count, float* pBuffer) { return bothMaP(ppSrc, srcPtrOffset, srcObjStride, ppDstRight, dstRightPtrOffset, dstRightObjStride, ppDstLeft, dstLeftPtrOffset, dstLeftObjStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
}
