// Inverses of float matrix arrays in the pointer-per-object layout (the runs: invert_runs.h).
#include "solvers/invert_runs.h"

namespace vlkm {

// Kernel and wrapper names.
inline constexpr auto ownInvert_ma_32f_L_Contig = ownInvert_ma_L_Contig<float>;
inline constexpr auto ownInvert_ma_32f_L_Strided = ownInvert_ma_L_Strided<float>;
inline constexpr auto ownOMP_vlkmInvert_ma_32f_L = ownOMP_vlkmInvert_ma_L<float>;
}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmInvert_ma_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float* pBuffer, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int order, int count) { return invMaL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, pBuffer, ppDst, dstPtrOffset, dstRowStride, dstElemStride, order, count); }
}
