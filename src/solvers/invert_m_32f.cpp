// Inverses of one float matrix (the runs: invert_runs.h).
#include "solvers/invert_runs.h"

namespace vlkm {

// Kernel and wrapper names by element type.
inline constexpr auto ownInvert_m_32f_Contig_Gen = ownInvert_m_Contig_Gen<float>;
inline constexpr auto ownInvert_m_32f_Strided_Gen = ownInvert_m_Strided_Gen<float>;
inline constexpr auto ownInvert_m_32f_P_Gen = ownInvert_m_P_Gen<float>;
inline constexpr auto ownInvert_m_32f_Contig = ownInvert_m_Contig<float>;
inline constexpr auto ownInvert_m_32f_Strided = ownInvert_m_Strided<float>;
inline constexpr auto ownInvert_m_32f_P = ownInvert_m_P<float>;

// The one-matrix exports' entries (the exports: invert_local.cpp).
VlkStatusCode ownInvert_m_32f_Entry(const float* pSrc, int srcRowStride, int srcElemStride, float* pBuffer, float* pDst, int dstRowStride, int dstElemStride, int order) { return invM(pSrc, srcRowStride, srcElemStride, pBuffer, pDst, dstRowStride, dstElemStride, order); }
VlkStatusCode ownInvert_m_32f_P_Entry(const float** ppSrc, int srcPtrOffset, float* pBuffer, float** ppDst, int dstPtrOffset, int order) { return invMP(ppSrc, srcPtrOffset, pBuffer, ppDst, dstPtrOffset, order); }
}  // namespace vlkm
