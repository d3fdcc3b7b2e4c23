// Inverses of float matrix arrays in the standard layout (the runs: invert_runs.h).
#include "solvers/invert_runs.h"

namespace vlkm {

// Kernel and wrapper names.
inline constexpr auto ownInvert_ma_32f_Contig = ownInvert_ma_Contig<float>;
inline constexpr auto ownInvert_ma_32f_Strided = ownInvert_ma_Strided<float>;
inline constexpr auto ownOMP_vlkmInvert_ma_32f = ownOMP_vlkmInvert_ma<float>;
}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmInvert_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float* pBuffer, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int order, int count) { return invMa(pSrc, srcObjStride, srcRowStride, srcElemStride, pBuffer, pDst, dstObjStride, dstRowStride, dstElemStride, order, count); }
}
