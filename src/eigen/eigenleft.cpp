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
#include <cstddef>

#include "eigen/eigenleft_kernels.h"
#include "frame/access.h"
#include "frame/check.h"
#include "vlkm.h"

namespace vlkm {
namespace {

template <class T>
struct LeftValuesAt {
  Plain<T> p;
  idx m;
  void set(idx i, T v) const { p.st(m, i, v); }
  T operator()(idx i) const { return p.ld(m, i); }
};

// One matrix of order n >= 2: values written as blocks split off; the
// destination written only when every vector is final.
template <class A, class D, class T>
VlkStatusCode leftOne(const A& src, const D& dst, idx m, const Plain<T>& re, const Plain<T>& im, idx n,
                         const eig::OrderConsts<T>& oc, char* buf) {
  const eig::RightScratch<T> s(buf, n);
  for (idx i = 0; i < n; ++i)
    for (idx j = 0; j < n; ++j) store<T>(buf + (i * n + j) * idx(sizeof(T)), src.ld(m, i, j));
  eig::hessenbergWithZ(s);
  const LeftValuesAt<T> vre{re, m}, vim{im, m};
  if (VlkStatusCode st = eig::qrSchur(s, oc, vre, vim)) return st;
  if (VlkStatusCode st = eig::leftVectors(s, oc)) return st;
  eig::normalise(s.z, vim);
  for (idx i = 0; i < n; ++i)
    for (idx j = 0; j < n; ++j) dst.st(m, i, j, s.z(i, j));
  return vlkStatusOk;
}

template <class A, class D, class T>
VlkStatusCode leftRun(const A& src, const D& dst, const Plain<T>& re, const Plain<T>& im, idx n, idx count,
                         T* pBuffer) {
  if (n == 1) {
    for (idx m = 0; m < count; ++m) {
      dst.st(m, 0, 0, T(1));
      re.st(m, 0, src.ld(m, 0, 0));
      im.st(m, 0, T(0));
    }
    return vlkStatusOk;
  }
  if (count < 1) return vlkStatusOk;
  const eig::OrderConsts<T> oc(n);
  for (idx m = 0; m < count; ++m)
    if (VlkStatusCode st = leftOne(src, dst, m, re, im, n, oc, reinterpret_cast<char*>(pBuffer))) return st;
  return vlkStatusOk;
}

}  // namespace

// ---- kernels -------------------------------------------------------------------
template <class T>
VlkStatusCode ownEigenValuesVectorsLeft_m(const T* pSrc, int sRow, int sEl, T* pDst, int dRow, int dEl, T* re,
                                           T* im, int order, T* pBuffer) {
  return leftRun(mat1(pSrc, sRow, sEl), mat1(static_cast<const T*>(pDst), dRow, dEl), plain(re, order), plain(im, order), order, 1,
                    pBuffer);
}
template <class T>
VlkStatusCode ownEigenValuesVectorsLeft_m_P(const T** ppSrc, int sOff, T** ppDst, int dOff, T* re, T* im,
                                             int order, T* pBuffer) {
  return leftRun(mat1P(ptrs(ppSrc), sOff, order), mat1P(ptrs(ppDst), dOff, order), plain(re, order),
                    plain(im, order), order, 1, pBuffer);
}
template <class T>
VlkStatusCode ownEigenValuesVectorsLeft_ma(const T* pSrc, int sObj, int sRow, int sEl, T* pDst, int dObj, int dRow,
                                            int dEl, T* re, T* im, int order, int count, T* pBuffer) {
  return leftRun(matS(pSrc, sObj, sRow, sEl), matS(static_cast<const T*>(pDst), dObj, dRow, dEl), plain(re, order),
                    plain(im, order), order, count, pBuffer);
}
template <class T>
VlkStatusCode ownEigenValuesVectorsLeft_ma_L(const T** ppSrc, int sOff, int sRow, int sEl, T** ppDst, int dOff,
                                              int dRow, int dEl, T* re, T* im, int order, int count, T* pBuffer) {
  return leftRun(matL(ptrs(ppSrc), sOff, sRow, sEl), matL(ptrs(ppDst), dOff, dRow, dEl), plain(re, order),
                    plain(im, order), order, count, pBuffer);
}
template <class T>
VlkStatusCode ownEigenValuesVectorsLeft_ma_P(const T** ppSrc, int sOff, int sObj, T** ppDst, int dOff, int dObj,
                                              T* re, T* im, int order, int count, T* pBuffer) {
  return leftRun(matP(ptrs(ppSrc), sOff, sObj, order), matP(ptrs(ppDst), dOff, dObj, order), plain(re, order),
                    plain(im, order), order, count, pBuffer);
}

inline constexpr auto ownEigenValuesVectorsLeft_m_32f = ownEigenValuesVectorsLeft_m<float>;
inline constexpr auto ownEigenValuesVectorsLeft_m_64f = ownEigenValuesVectorsLeft_m<double>;
inline constexpr auto ownEigenValuesVectorsLeft_m_32f_P = ownEigenValuesVectorsLeft_m_P<float>;
inline constexpr auto ownEigenValuesVectorsLeft_m_64f_P = ownEigenValuesVectorsLeft_m_P<double>;
inline constexpr auto ownEigenValuesVectorsLeft_ma_32f = ownEigenValuesVectorsLeft_ma<float>;
inline constexpr auto ownEigenValuesVectorsLeft_ma_64f = ownEigenValuesVectorsLeft_ma<double>;
inline constexpr auto ownEigenValuesVectorsLeft_ma_32f_L = ownEigenValuesVectorsLeft_ma_L<float>;
inline constexpr auto ownEigenValuesVectorsLeft_ma_64f_L = ownEigenValuesVectorsLeft_ma_L<double>;
inline constexpr auto ownEigenValuesVectorsLeft_ma_32f_P = ownEigenValuesVectorsLeft_ma_P<float>;
inline constexpr auto ownEigenValuesVectorsLeft_ma_64f_P = ownEigenValuesVectorsLeft_ma_P<double>;

// ---- entry points ------------------------------------------------------------------
namespace {

template <class T>
VlkStatusCode leftM(const T* pSrc, int sRow, int sEl, T* pDst, int dRow, int dEl, T* re, T* im, int order,
                       T* pBuffer) {
  if (VlkStatusCode st = Check<T>().null(pSrc, pBuffer, re, im, pDst).size(order).stride(sRow, sEl, dRow, dEl))
    return st;
  return ownEigenValuesVectorsLeft_m(pSrc, sRow, sEl, pDst, dRow, dEl, re, im, order, pBuffer);
}
template <class T>
VlkStatusCode leftMP(const T** ppSrc, int sOff, T** ppDst, int dOff, T* re, T* im, int order, T* pBuffer) {
  if (VlkStatusCode st = Check<T>().null(ppSrc, pBuffer, re, im, ppDst).size(order).offset(sOff, dOff)) return st;
  return ownEigenValuesVectorsLeft_m_P(ppSrc, sOff, ppDst, dOff, re, im, order, pBuffer);
}
template <class T>
VlkStatusCode leftMa(const T* pSrc, int sObj, int sRow, int sEl, T* pDst, int dObj, int dRow, int dEl, T* re,
                        T* im, int order, int count, T* pBuffer) {
  if (VlkStatusCode st = Check<T>()
                             .null(pSrc, pBuffer, re, im, pDst)
                             .size(order)
                             .count(count)
                             .stride(sObj, sRow, sEl, dObj, dRow, dEl))
    return st;
  return ownEigenValuesVectorsLeft_ma(pSrc, sObj, sRow, sEl, pDst, dObj, dRow, dEl, re, im, order, count, pBuffer);
}
template <class T>
VlkStatusCode leftMaL(const T** ppSrc, int sOff, int sRow, int sEl, T** ppDst, int dOff, int dRow, int dEl,
                         T* re, T* im, int order, int count, T* pBuffer) {
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc, pBuffer, re, im, ppDst)
                             .size(order)
                             .count(count)
                             .offset(sOff)
                             .stride(sRow, sEl)
                             .offset(dOff)
                             .stride(dRow, dEl))
    return st;
  return ownEigenValuesVectorsLeft_ma_L(ppSrc, sOff, sRow, sEl, ppDst, dOff, dRow, dEl, re, im, order, count,
                                         pBuffer);
}
template <class T>
VlkStatusCode leftMaP(const T** ppSrc, int sOff, int sObj, T** ppDst, int dOff, int dObj, T* re, T* im,
                         int order, int count, T* pBuffer) {
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc, pBuffer, re, im, ppDst)
                             .size(order)
                             .count(count)
                             .offset(sOff)
                             .stride(sObj)
                             .offset(dOff)
                             .stride(dObj))
    return st;
  return ownEigenValuesVectorsLeft_ma_P(ppSrc, sOff, sObj, ppDst, dOff, dObj, re, im, order, count, pBuffer);
}

}  // namespace
}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, float* pDst, int dstRowStride, int dstElemStride, float* pDstValuesRe, float* pDstValuesIm, int order, float* pBuffer) { return leftM(pSrc, srcRowStride, srcElemStride, pDst, dstRowStride, dstElemStride, pDstValuesRe, pDstValuesIm, order, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, double* pDst, int dstRowStride, int dstElemStride, double* pDstValuesRe, double* pDstValuesIm, int order, double* pBuffer) { return leftM(pSrc, srcRowStride, srcElemStride, pDst, dstRowStride, dstElemStride, pDstValuesRe, pDstValuesIm, order, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_m_32f_P(const float** ppSrc, int srcPtrOffset, float** ppDst, int dstPtrOffset, float* pDstValuesRe, float* pDstValuesIm, int order, float* pBuffer) { return leftMP(ppSrc, srcPtrOffset, ppDst, dstPtrOffset, pDstValuesRe, pDstValuesIm, order, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_m_64f_P(const double** ppSrc, int srcPtrOffset, double** ppDst, int dstPtrOffset, double* pDstValuesRe, double* pDstValuesIm, int order, double* pBuffer) { return leftMP(ppSrc, srcPtrOffset, ppDst, dstPtrOffset, pDstValuesRe, pDstValuesIm, order, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, float* pDstValuesRe, float* pDstValuesIm, int order, int count, float* pBuffer) { return leftMa(pSrc, srcObjStride, srcRowStride, srcElemStride, pDst, dstObjStride, dstRowStride, dstElemStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, double* pDstValuesRe, double* pDstValuesIm, int order, int count, double* pBuffer) { return leftMa(pSrc, srcObjStride, srcRowStride, srcElemStride, pDst, dstObjStride, dstRowStride, dstElemStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_ma_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, float* pDstValuesRe, float* pDstValuesIm, int order, int count, float* pBuffer) { return leftMaL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, ppDst, dstPtrOffset, dstRowStride, dstElemStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_ma_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, double* pDstValuesRe, double* pDstValuesIm, int order, int count, double* pBuffer) { return leftMaL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, ppDst, dstPtrOffset, dstRowStride, dstElemStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_ma_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, float* pDstValuesRe, float* pDstValuesIm, int order, int count, float* pBuffer) { return leftMaP(ppSrc, srcPtrOffset, srcObjStride, ppDst, dstPtrOffset, dstObjStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_ma_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, double* pDstValuesRe, double* pDstValuesIm, int order, int count, double* pBuffer) { return leftMaP(ppSrc, srcPtrOffset, srcObjStride, ppDst, dstPtrOffset, dstObjStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
}
