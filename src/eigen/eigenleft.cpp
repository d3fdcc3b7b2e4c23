// EigenValuesVectorsLeft: real and imaginary parts of all eigenvalues of a
// general real square matrix (or of each matrix of an array) and one
// eigenvector per value, written as the columns of the destination: column k
// solves A u = lambda_k u; a complex pair in columns k, k+1 (positive
// imaginary part at k) holds x and y with A (x - iy) = lambda_k (x - iy).
//
// Each matrix is copied into the scratch as its transpose, reduced to upper
// Hessenberg form with the orthogonal factor formed, brought to real Schur
// form by the double-shift QR iteration with the Schur vectors accumulated
// (the phases shared with EigenValuesVectorsRight), and its eigenvectors are
// found by forward substitution on the transposed factor and carried back
// through the Schur vectors (eigenleft_kernels.h). Serial in every form; an
// array call stops at the first matrix that fails and leaves the later ones
// untouched.
#include <type_traits>

#include "eigen/eigenvectors_frame.h"
#include "eigen/eigenleft_kernels.h"

namespace vlkm {
namespace {

// The family's vector step in the shared frame, and the kernel group of each
// form: the float pointer-per-element and the double arrays run the phases
// of the both-sets kernels; the other forms those of the Left family.
struct LeftStep {
  template <class T, eigframe::Form F>
  using Rules = std::conditional_t<F == eigframe::Form::MAP || (sizeof(T) == 8 && F != eigframe::Form::M &&
                                                                F != eigframe::Form::MP),
                                   eig::BothRules<T>, eig::LeftRules<T>>;
  template <class R, class T>
  static VlkStatusCode run(const eig::RightScratch<T>& s, const eig::ColMajor<T>& z, const eig::OrderConsts<T>& oc) {
    return eig::leftVectors<R>(s, z, oc);
  }
};
using Step = LeftStep;

}  // namespace

// Kernels of the family.
inline constexpr auto ownEigenValuesVectorsLeft_m_32f = eigframe::ownEigenVectors_m<LeftStep, float>;
inline constexpr auto ownEigenValuesVectorsLeft_m_64f = eigframe::ownEigenVectors_m<LeftStep, double>;
inline constexpr auto ownEigenValuesVectorsLeft_m_32f_P = eigframe::ownEigenVectors_m_P<LeftStep, float>;
inline constexpr auto ownEigenValuesVectorsLeft_m_64f_P = eigframe::ownEigenVectors_m_P<LeftStep, double>;
inline constexpr auto ownEigenValuesVectorsLeft_ma_32f = eigframe::ownEigenVectors_ma<LeftStep, float>;
inline constexpr auto ownEigenValuesVectorsLeft_ma_64f = eigframe::ownEigenVectors_ma<LeftStep, double>;
inline constexpr auto ownEigenValuesVectorsLeft_ma_32f_L = eigframe::ownEigenVectors_ma_L<LeftStep, float>;
inline constexpr auto ownEigenValuesVectorsLeft_ma_64f_L = eigframe::ownEigenVectors_ma_L<LeftStep, double>;
inline constexpr auto ownEigenValuesVectorsLeft_ma_32f_P = eigframe::ownEigenVectors_ma_P<LeftStep, float>;
inline constexpr auto ownEigenValuesVectorsLeft_ma_64f_P = eigframe::ownEigenVectors_ma_P<LeftStep, double>;

}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, float* pDst, int dstRowStride, int dstElemStride, float* pDstValuesRe, float* pDstValuesIm, int order, float* pBuffer) { return eigframe::vectorsM<Step>(pSrc, srcRowStride, srcElemStride, pDst, dstRowStride, dstElemStride, pDstValuesRe, pDstValuesIm, order, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, double* pDst, int dstRowStride, int dstElemStride, double* pDstValuesRe, double* pDstValuesIm, int order, double* pBuffer) { return eigframe::vectorsM<Step>(pSrc, srcRowStride, srcElemStride, pDst, dstRowStride, dstElemStride, pDstValuesRe, pDstValuesIm, order, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_m_32f_P(const float** ppSrc, int srcPtrOffset, float** ppDst, int dstPtrOffset, float* pDstValuesRe, float* pDstValuesIm, int order, float* pBuffer) { return eigframe::vectorsMP<Step>(ppSrc, srcPtrOffset, ppDst, dstPtrOffset, pDstValuesRe, pDstValuesIm, order, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_m_64f_P(const double** ppSrc, int srcPtrOffset, double** ppDst, int dstPtrOffset, double* pDstValuesRe, double* pDstValuesIm, int order, double* pBuffer) { return eigframe::vectorsMP<Step>(ppSrc, srcPtrOffset, ppDst, dstPtrOffset, pDstValuesRe, pDstValuesIm, order, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, float* pDstValuesRe, float* pDstValuesIm, int order, int count, float* pBuffer) { return eigframe::vectorsMa<Step>(pSrc, srcObjStride, srcRowStride, srcElemStride, pDst, dstObjStride, dstRowStride, dstElemStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, double* pDstValuesRe, double* pDstValuesIm, int order, int count, double* pBuffer) { return eigframe::vectorsMa<Step>(pSrc, srcObjStride, srcRowStride, srcElemStride, pDst, dstObjStride, dstRowStride, dstElemStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_ma_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, float* pDstValuesRe, float* pDstValuesIm, int order, int count, float* pBuffer) { return eigframe::vectorsMaL<Step>(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, ppDst, dstPtrOffset, dstRowStride, dstElemStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_ma_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, double* pDstValuesRe, double* pDstValuesIm, int order, int count, double* pBuffer) { return eigframe::vectorsMaL<Step>(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, ppDst, dstPtrOffset, dstRowStride, dstElemStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_ma_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, float* pDstValuesRe, float* pDstValuesIm, int order, int count, float* pBuffer) { return eigframe::vectorsMaP<Step>(ppSrc, srcPtrOffset, srcObjStride, ppDst, dstPtrOffset, dstObjStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_ma_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, double* pDstValuesRe, double* pDstValuesIm, int order, int count, double* pBuffer) { return eigframe::vectorsMaP<Step>(ppSrc, srcPtrOffset, srcObjStride, ppDst, dstPtrOffset, dstObjStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
}
