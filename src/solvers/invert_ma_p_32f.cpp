// Inverses of float matrix arrays in the pointer-per-element layout (the runs: invert_runs.h).
#include "solvers/invert_runs.h"

namespace vlkm {

// Kernel and wrapper names.
inline constexpr auto ownInvert_ma_32f_P = ownInvert_ma_P<float>;
inline constexpr auto ownOMP_vlkmInvert_ma_32f_P = ownOMP_vlkmInvert_ma_P<float>;
}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmInvert_ma_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float* pBuffer, float** ppDst, int dstPtrOffset, int dstObjStride, int order, int count) { return invMaP(ppSrc, srcPtrOffset, srcObjStride, pBuffer, ppDst, dstPtrOffset, dstObjStride, order, count); }
}
