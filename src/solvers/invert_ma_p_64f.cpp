// Inverses of double matrix arrays in the pointer-per-element layout (the runs: invert_runs.h).
#include "solvers/invert_runs.h"

namespace vlkm {

// Kernel and wrapper names.
inline constexpr auto ownInvert_ma_64f_P = ownInvert_ma_P<double>;
inline constexpr auto ownOMP_vlkmInvert_ma_64f_P = ownOMP_vlkmInvert_ma_P<double>;
}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmInvert_ma_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double* pBuffer, double** ppDst, int dstPtrOffset, int dstObjStride, int order, int count) { return invMaP(ppSrc, srcPtrOffset, srcObjStride, pBuffer, ppDst, dstPtrOffset, dstObjStride, order, count); }
}
