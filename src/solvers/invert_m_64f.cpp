// Inverses of one double matrix (the runs: invert_runs.h), and the contiguous
// double kernels of orders 3 to 6.
#include "solvers/invert_runs.h"

namespace vlkm {

// Inverts a double matrix through shared templates, either by a kernel of fixed order 3 to 6 or by
// a general entry that takes the order at run time. The fixed kernels pass source, destination and
// row strides straight to contig64One and return its status. The entries forward every argument to
// invM or invMP.
VlkStatusCode ownInvert_m_64f_Contig_3x3(const double* pSrc, int srcRowStride, double*, double* pDst,
                                         int dstRowStride) {
  return contig64One<3>(pSrc, srcRowStride, pDst, dstRowStride);
}
// The order is a template argument and no parameter carries it, so the caller must pick the kernel
// that matches its matrix. The unnamed scratch pointer is ignored.
VlkStatusCode ownInvert_m_64f_Contig_4x4(const double* pSrc, int srcRowStride, double*, double* pDst,
                                         int dstRowStride) {
  return contig64One<4>(pSrc, srcRowStride, pDst, dstRowStride);
}
VlkStatusCode ownInvert_m_64f_Contig_5x5(const double* pSrc, int srcRowStride, double*, double* pDst,
                                         int dstRowStride) {
  return contig64One<5>(pSrc, srcRowStride, pDst, dstRowStride);
}
VlkStatusCode ownInvert_m_64f_Contig_6x6(const double* pSrc, int srcRowStride, double*, double* pDst,
                                         int dstRowStride) {
  return contig64One<6>(pSrc, srcRowStride, pDst, dstRowStride);
}

// Kernel and wrapper names by element type.
inline constexpr auto ownInvert_m_64f_Contig_Gen = ownInvert_m_Contig_Gen<double>;
// Each constant is a function pointer whose type auto deduces, so it follows the template's
// signature.
inline constexpr auto ownInvert_m_64f_Strided_Gen = ownInvert_m_Strided_Gen<double>;
inline constexpr auto ownInvert_m_64f_P_Gen = ownInvert_m_P_Gen<double>;
inline constexpr auto ownInvert_m_64f_Contig = ownInvert_m_Contig<double>;
inline constexpr auto ownInvert_m_64f_Strided = ownInvert_m_Strided<double>;
inline constexpr auto ownInvert_m_64f_P = ownInvert_m_P<double>;

// The one-matrix exports' entries (the exports: invert_local.cpp).
VlkStatusCode ownInvert_m_64f_Entry(const double* pSrc, int srcRowStride, int srcElemStride, double* pBuffer, double* pDst, int dstRowStride, int dstElemStride, int order) { return invM(pSrc, srcRowStride, srcElemStride, pBuffer, pDst, dstRowStride, dstElemStride, order); }
// invertOneP calls this last, after invMPLocal returns false; order 2 has tried ownInvert_MP2
// before that, while order 3 skips it.
VlkStatusCode ownInvert_m_64f_P_Entry(const double** ppSrc, int srcPtrOffset, double* pBuffer, double** ppDst, int dstPtrOffset, int order) { return invMP(ppSrc, srcPtrOffset, pBuffer, ppDst, dstPtrOffset, order); }
}  // namespace vlkm
