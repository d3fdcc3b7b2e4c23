// Inverses of double matrix arrays in the standard layout (the runs: invert_runs.h).
#include "solvers/invert_runs.h"

namespace vlkm {

// Kernel and wrapper names.
inline constexpr auto ownInvert_ma_64f_Contig = ownInvert_ma_Contig<double>;
inline constexpr auto ownInvert_ma_64f_Strided = ownInvert_ma_Strided<double>;
inline constexpr auto ownOMP_vlkmInvert_ma_64f = ownOMP_vlkmInvert_ma<double>;
}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmInvert_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double* pBuffer, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int order, int count) { return invMa(pSrc, srcObjStride, srcRowStride, srcElemStride, pBuffer, pDst, dstObjStride, dstRowStride, dstElemStride, order, count); }
}
