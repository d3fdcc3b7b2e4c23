// EigenValuesVectorsRight: real and imaginary parts of all eigenvalues of a
// general real square matrix (or of each matrix of an array) and one
// eigenvector per value, written as the columns of the destination.
//
// Each matrix is copied into the scratch as its transpose, reduced to upper
// Hessenberg form with the orthogonal factor formed, brought to real Schur
// form by the double-shift QR iteration with the Schur vectors accumulated,
// and its eigenvectors are found by back substitution and carried back
// through the Schur vectors (eigenright_kernels.h). Column j of the
// destination is therefore an eigenvector of the transpose of the source for
// value j. Serial in every form; an array call stops at the first matrix that
// fails and leaves the later ones untouched.
#include <type_traits>

#include "eigen/eigenvectors_frame.h"
#include "eigen/eigenright_kernels.h"

namespace vlkm {
namespace {

// The family's vector step in the shared frame, and the kernel group of each
// form: the double arrays run the double pipeline of the Left family's phases
// (shifts in double); every other form forms the shifts of a double kernel
// from entries rounded to float.
struct RightStep {
  template <class T, eigframe::Form F>
  using Rules = std::conditional_t<sizeof(T) == 8 && F != eigframe::Form::M && F != eigframe::Form::MP,
                                   eig::LeftRules<T>, eig::RightRules<T>>;
  template <class R, class T>
  static VlkStatusCode run(const eig::RightScratch<T>& s, const eig::ColMajor<T>& z, const eig::OrderConsts<T>& oc) {
    return eig::schurVectors<R>(s, z, oc);
  }
};
using Step = RightStep;

}  // namespace

// Kernels of the family.
inline constexpr auto ownEigenValuesVectorsRight_m_32f = eigframe::ownEigenVectors_m<RightStep, float>;
inline constexpr auto ownEigenValuesVectorsRight_m_64f = eigframe::ownEigenVectors_m<RightStep, double>;
inline constexpr auto ownEigenValuesVectorsRight_m_32f_P = eigframe::ownEigenVectors_m_P<RightStep, float>;
inline constexpr auto ownEigenValuesVectorsRight_m_64f_P = eigframe::ownEigenVectors_m_P<RightStep, double>;
inline constexpr auto ownEigenValuesVectorsRight_ma_32f = eigframe::ownEigenVectors_ma<RightStep, float>;
inline constexpr auto ownEigenValuesVectorsRight_ma_64f = eigframe::ownEigenVectors_ma<RightStep, double>;
inline constexpr auto ownEigenValuesVectorsRight_ma_32f_L = eigframe::ownEigenVectors_ma_L<RightStep, float>;
inline constexpr auto ownEigenValuesVectorsRight_ma_64f_L = eigframe::ownEigenVectors_ma_L<RightStep, double>;
inline constexpr auto ownEigenValuesVectorsRight_ma_32f_P = eigframe::ownEigenVectors_ma_P<RightStep, float>;
inline constexpr auto ownEigenValuesVectorsRight_ma_64f_P = eigframe::ownEigenVectors_ma_P<RightStep, double>;

}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmEigenValuesVectorsRight_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, float* pDst, int dstRowStride, int dstElemStride, float* pDstValuesRe, float* pDstValuesIm, int order, float* pBuffer) { return eigframe::vectorsM<Step>(pSrc, srcRowStride, srcElemStride, pDst, dstRowStride, dstElemStride, pDstValuesRe, pDstValuesIm, order, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsRight_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, double* pDst, int dstRowStride, int dstElemStride, double* pDstValuesRe, double* pDstValuesIm, int order, double* pBuffer) { return eigframe::vectorsM<Step>(pSrc, srcRowStride, srcElemStride, pDst, dstRowStride, dstElemStride, pDstValuesRe, pDstValuesIm, order, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsRight_m_32f_P(const float** ppSrc, int srcPtrOffset, float** ppDst, int dstPtrOffset, float* pDstValuesRe, float* pDstValuesIm, int order, float* pBuffer) { return eigframe::vectorsMP<Step>(ppSrc, srcPtrOffset, ppDst, dstPtrOffset, pDstValuesRe, pDstValuesIm, order, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsRight_m_64f_P(const double** ppSrc, int srcPtrOffset, double** ppDst, int dstPtrOffset, double* pDstValuesRe, double* pDstValuesIm, int order, double* pBuffer) { return eigframe::vectorsMP<Step>(ppSrc, srcPtrOffset, ppDst, dstPtrOffset, pDstValuesRe, pDstValuesIm, order, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsRight_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, float* pDstValuesRe, float* pDstValuesIm, int order, int count, float* pBuffer) { return eigframe::vectorsMa<Step>(pSrc, srcObjStride, srcRowStride, srcElemStride, pDst, dstObjStride, dstRowStride, dstElemStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsRight_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, double* pDstValuesRe, double* pDstValuesIm, int order, int count, double* pBuffer) { return eigframe::vectorsMa<Step>(pSrc, srcObjStride, srcRowStride, srcElemStride, pDst, dstObjStride, dstRowStride, dstElemStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsRight_ma_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, float* pDstValuesRe, float* pDstValuesIm, int order, int count, float* pBuffer) { return eigframe::vectorsMaL<Step>(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, ppDst, dstPtrOffset, dstRowStride, dstElemStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsRight_ma_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, double* pDstValuesRe, double* pDstValuesIm, int order, int count, double* pBuffer) { return eigframe::vectorsMaL<Step>(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, ppDst, dstPtrOffset, dstRowStride, dstElemStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsRight_ma_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, float* pDstValuesRe, float* pDstValuesIm, int order, int count, float* pBuffer) { return eigframe::vectorsMaP<Step>(ppSrc, srcPtrOffset, srcObjStride, ppDst, dstPtrOffset, dstObjStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsRight_ma_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, double* pDstValuesRe, double* pDstValuesIm, int order, int count, double* pBuffer) { return eigframe::vectorsMaP<Step>(ppSrc, srcPtrOffset, srcObjStride, ppDst, dstPtrOffset, dstObjStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
}
