// EigenValues: real and imaginary parts of all eigenvalues of a general real
// square matrix, or of each matrix of an array, and the scratch-size queries of
// the nonsymmetric eigen functions.
//
// Each matrix is copied into the scratch as its transpose (element i*n + j =
// A(i, j), read column-major), scaled by a power of four when its elements
// all lie below 1 (eigen/scale.h; the values scaled back), reduced to upper
// Hessenberg form and run through the double-shift QR iteration
// (hessenberg_qr.h). Value j belongs to
// diagonal position j of the final quasi-triangular form; values are not
// sorted. Scratch: the working matrix (n*n), reflector factors (n - 1) and a
// work vector (n) at n*n + n; n*n + 2n elements for n >= 2, one for n = 1.
#include <climits>
#include <cstddef>
#include <cstdint>

#include "eigen/hessenberg_qr.h"
#include "frame/access.h"
#include "frame/check.h"
#include "frame/measure.h"
#include "frame/parallel.h"
#include "frame/prefetch.h"
#include "vlkm.h"

namespace vlkm {
namespace {

// Scratch bytes of the two queries: order * (k*order + 5) * elemSize, exact
// (saturating far above INT_MAX); false when the count does not fit in an int.
bool bufBytes(int order, int k, int elemSize, int* bytes) {
  const std::int64_t b = work(order) * (work(k) * order + 5) * elemSize;
  if (b > INT_MAX) return false;
  *bytes = int(b);
  return true;
}

VlkStatusCode bufSizeQuery(int order, int k, int elemSize, int* pBufSize) {
  if (VlkStatusCode st = Check<char>().null(pBufSize).size(order)) return st;
  int bytes = 0;
  if (!bufBytes(order, k, elemSize, &bytes)) return vlkStatusBadSize;
  *pBufSize = bytes;
  return vlkStatusOk;
}

// Per-thread scratch of a parallel run: the byte count of the eigenvector
// query, in size_t; SIZE_MAX (no block can be had) when it overflows.
template <class T>
std::size_t threadScratch(int order) {
  std::size_t a = 0, b = 0;
  const std::size_t n = std::size_t(order);
  if (__builtin_mul_overflow(n, std::size_t(3), &a) || __builtin_add_overflow(a, std::size_t(5), &a) ||
      __builtin_mul_overflow(n, a, &b) || __builtin_mul_overflow(b, sizeof(T), &b))
    return SIZE_MAX;
  return b;
}

// The values of matrix m, written by position, scaled back by the matrix's
// power of four.
template <class T>
struct ValuesOf {
  Plain<T> p;
  idx m;
  eigscale::Scale<T> sc;
  void set(idx i, T v) const { p.st(m, i, sc.down(v)); }
};

// One matrix: copy-in as the transpose (scaled), reduction, QR iteration.
template <class A, class T>
VlkStatusCode valuesOne(const A& src, idx m, const Plain<T>& re, const Plain<T>& im, idx n, char* buf) {
  const eig::ColMajor<T> h{buf, n};
  const eigscale::Scale<T> sc = eig::copyInScaled(src, m, h);
  if (n >= 2)
    eig::reduceToHessenberg(h, eig::ScratchVec<T>{buf + bytesOf<T>(work(n) * n)},
                            eig::ScratchVec<T>{buf + bytesOf<T>(work(n) * n + n)});
  return eig::qrValues(h, ValuesOf<T>{re, m, sc}, ValuesOf<T>{im, m, sc});
}

// A run of matrices on one scratch region, the next matrix asked for while
// one is solved; the first that does not converge ends the run.
template <class A, class T>
VlkStatusCode valuesRun(const A& src, const Plain<T>& re, const Plain<T>& im, idx n, idx count, void* buf) {
  if (count < 1) return vlkStatusOk;
  for (idx m = 0; m < count; ++m) {
    if (m + 1 < count) prefetchMatrix(src, m + 1, n, n);
    if (VlkStatusCode st = valuesOne(src, m, re, im, n, static_cast<char*>(buf))) return st;
  }
  return vlkStatusOk;
}

// Parallel: chunks of the array on the team, each with its own scratch slice;
// statuses merged under the library lock.
template <class A, class T>
VlkStatusCode valuesChunks(const A& src, const Plain<T>& re, const Plain<T>& im, idx n, idx count, void* buf) {
  return runChunks(count, Frame{true, threadScratch<T>(int(n)), buf}, [&](idx s, idx len, void* slice) {
    return valuesRun(src.at(s), re.at(s), im.at(s), n, len, slice);
  });
}

constexpr std::int64_t kEigenValuesThreshold = 250;

}  // namespace

// ---- kernels -------------------------------------------------------------------
template <class T>
VlkStatusCode ownEigenValues_m(const T* pSrc, int rowS, int elS, T* re, T* im, int order, T* pBuffer) {
  return valuesRun(mat1(pSrc, rowS, elS), plain(re, order), plain(im, order), order, 1, pBuffer);
}
template <class T>
VlkStatusCode ownEigenValues_m_P(const T** ppSrc, int off, T* re, T* im, int order, T* pBuffer) {
  return valuesRun(mat1P(ptrs(ppSrc), off, order), plain(re, order), plain(im, order), order, 1, pBuffer);
}
template <class T>
VlkStatusCode ownEigenValues_ma(const T* pSrc, int objS, int rowS, int elS, T* re, T* im, int order, int count,
                                T* pBuffer) {
  return valuesRun(matS(pSrc, objS, rowS, elS), plain(re, order), plain(im, order), order, count, pBuffer);
}
template <class T>
VlkStatusCode ownEigenValues_ma_L(const T** ppSrc, int off, int rowS, int elS, T* re, T* im, int order, int count,
                                  T* pBuffer) {
  return valuesRun(matL(ptrs(ppSrc), off, rowS, elS), plain(re, order), plain(im, order), order, count, pBuffer);
}
template <class T>
VlkStatusCode ownEigenValues_ma_P(const T** ppSrc, int off, int objS, T* re, T* im, int order, int count,
                                  T* pBuffer) {
  return valuesRun(matP(ptrs(ppSrc), off, objS, order), plain(re, order), plain(im, order), order, count, pBuffer);
}

// ---- parallel wrappers -----------------------------------------------------------
template <class T>
VlkStatusCode ownOMP_vlkmEigenValues_ma(const T* pSrc, int objS, int rowS, int elS, T* re, T* im, int order,
                                        int count, T* pBuffer) {
  return valuesChunks(matS(pSrc, objS, rowS, elS), plain(re, order), plain(im, order), order, count, pBuffer);
}
template <class T>
VlkStatusCode ownOMP_vlkmEigenValues_ma_L(const T** ppSrc, int off, int rowS, int elS, T* re, T* im, int order,
                                          int count, T* pBuffer) {
  return valuesChunks(matL(ptrs(ppSrc), off, rowS, elS), plain(re, order), plain(im, order), order, count,
                      pBuffer);
}
template <class T>
VlkStatusCode ownOMP_vlkmEigenValues_ma_P(const T** ppSrc, int off, int objS, T* re, T* im, int order, int count,
                                          T* pBuffer) {
  return valuesChunks(matP(ptrs(ppSrc), off, objS, order), plain(re, order), plain(im, order), order, count,
                      pBuffer);
}

// Kernel and wrapper names by element type.
inline constexpr auto ownEigenValues_m_32f = ownEigenValues_m<float>;
inline constexpr auto ownEigenValues_m_64f = ownEigenValues_m<double>;
inline constexpr auto ownEigenValues_m_32f_P = ownEigenValues_m_P<float>;
inline constexpr auto ownEigenValues_m_64f_P = ownEigenValues_m_P<double>;
inline constexpr auto ownEigenValues_ma_32f = ownEigenValues_ma<float>;
inline constexpr auto ownEigenValues_ma_64f = ownEigenValues_ma<double>;
inline constexpr auto ownEigenValues_ma_32f_L = ownEigenValues_ma_L<float>;
inline constexpr auto ownEigenValues_ma_64f_L = ownEigenValues_ma_L<double>;
inline constexpr auto ownEigenValues_ma_32f_P = ownEigenValues_ma_P<float>;
inline constexpr auto ownEigenValues_ma_64f_P = ownEigenValues_ma_P<double>;
inline constexpr auto ownOMP_vlkmEigenValues_ma_32f = ownOMP_vlkmEigenValues_ma<float>;
inline constexpr auto ownOMP_vlkmEigenValues_ma_64f = ownOMP_vlkmEigenValues_ma<double>;
inline constexpr auto ownOMP_vlkmEigenValues_ma_32f_L = ownOMP_vlkmEigenValues_ma_L<float>;
inline constexpr auto ownOMP_vlkmEigenValues_ma_64f_L = ownOMP_vlkmEigenValues_ma_L<double>;
inline constexpr auto ownOMP_vlkmEigenValues_ma_32f_P = ownOMP_vlkmEigenValues_ma_P<float>;
inline constexpr auto ownOMP_vlkmEigenValues_ma_64f_P = ownOMP_vlkmEigenValues_ma_P<double>;

// ---- entry points ------------------------------------------------------------------
namespace {

// Work measure of an array call, exact or saturating: (order*order + order) * count.
bool valuesParallel(int order, int count) {
  return goesParallel((work(order) * order + order) * count, kEigenValuesThreshold);
}

template <class T>
VlkStatusCode valuesM(const T* pSrc, int rowS, int elS, T* re, T* im, int order, T* pBuffer) {
  if (VlkStatusCode st = Check<T>().null(pSrc, pBuffer, re, im).size(order).stride(rowS, elS)) return st;
  return ownEigenValues_m(pSrc, rowS, elS, re, im, order, pBuffer);
}
template <class T>
VlkStatusCode valuesMP(const T** ppSrc, int off, T* re, T* im, int order, T* pBuffer) {
  if (VlkStatusCode st = Check<T>().null(ppSrc, pBuffer, re, im).size(order).offset(off)) return st;
  return ownEigenValues_m_P(ppSrc, off, re, im, order, pBuffer);
}
template <class T>
VlkStatusCode valuesMa(const T* pSrc, int objS, int rowS, int elS, T* re, T* im, int order, int count, T* pBuffer) {
  if (VlkStatusCode st =
          Check<T>().null(pSrc, pBuffer, re, im).size(order).count(count).stride(objS, rowS, elS))
    return st;
  if (valuesParallel(order, count))
    return ownOMP_vlkmEigenValues_ma(pSrc, objS, rowS, elS, re, im, order, count, pBuffer);
  return ownEigenValues_ma(pSrc, objS, rowS, elS, re, im, order, count, pBuffer);
}
template <class T>
VlkStatusCode valuesMaL(const T** ppSrc, int off, int rowS, int elS, T* re, T* im, int order, int count,
                        T* pBuffer) {
  if (VlkStatusCode st =
          Check<T>().null(ppSrc, pBuffer, re, im).size(order).count(count).offset(off).stride(rowS, elS))
    return st;
  if (valuesParallel(order, count))
    return ownOMP_vlkmEigenValues_ma_L(ppSrc, off, rowS, elS, re, im, order, count, pBuffer);
  return ownEigenValues_ma_L(ppSrc, off, rowS, elS, re, im, order, count, pBuffer);
}
template <class T>
VlkStatusCode valuesMaP(const T** ppSrc, int off, int objS, T* re, T* im, int order, int count, T* pBuffer) {
  if (VlkStatusCode st = Check<T>().null(ppSrc, pBuffer, re, im).size(order).count(count).offset(off).stride(objS))
    return st;
  if (valuesParallel(order, count))
    return ownOMP_vlkmEigenValues_ma_P(ppSrc, off, objS, re, im, order, count, pBuffer);
  return ownEigenValues_ma_P(ppSrc, off, objS, re, im, order, count, pBuffer);
}

}  // namespace
}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmEigenValuesGetBufSize_32f(int order, int* pBufSize) { return bufSizeQuery(order, 1, 4, pBufSize); }
VLKM_API VlkStatusCode vlkmEigenValuesGetBufSize_64f(int order, int* pBufSize) { return bufSizeQuery(order, 1, 8, pBufSize); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsGetBufSize_32f(int order, int* pBufSize) { return bufSizeQuery(order, 3, 4, pBufSize); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsGetBufSize_64f(int order, int* pBufSize) { return bufSizeQuery(order, 3, 8, pBufSize); }

VLKM_API VlkStatusCode vlkmEigenValues_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, float* pDstValuesRe, float* pDstValuesIm, int order, float* pBuffer) { return valuesM(pSrc, srcRowStride, srcElemStride, pDstValuesRe, pDstValuesIm, order, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValues_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, double* pDstValuesRe, double* pDstValuesIm, int order, double* pBuffer) { return valuesM(pSrc, srcRowStride, srcElemStride, pDstValuesRe, pDstValuesIm, order, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValues_m_32f_P(const float** ppSrc, int srcPtrOffset, float* pDstValuesRe, float* pDstValuesIm, int order, float* pBuffer) { return valuesMP(ppSrc, srcPtrOffset, pDstValuesRe, pDstValuesIm, order, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValues_m_64f_P(const double** ppSrc, int srcPtrOffset, double* pDstValuesRe, double* pDstValuesIm, int order, double* pBuffer) { return valuesMP(ppSrc, srcPtrOffset, pDstValuesRe, pDstValuesIm, order, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValues_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float* pDstValuesRe, float* pDstValuesIm, int order, int count, float* pBuffer) { return valuesMa(pSrc, srcObjStride, srcRowStride, srcElemStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValues_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double* pDstValuesRe, double* pDstValuesIm, int order, int count, double* pBuffer) { return valuesMa(pSrc, srcObjStride, srcRowStride, srcElemStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValues_ma_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float* pDstValuesRe, float* pDstValuesIm, int order, int count, float* pBuffer) { return valuesMaL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValues_ma_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double* pDstValuesRe, double* pDstValuesIm, int order, int count, double* pBuffer) { return valuesMaL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValues_ma_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float* pDstValuesRe, float* pDstValuesIm, int order, int count, float* pBuffer) { return valuesMaP(ppSrc, srcPtrOffset, srcObjStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
VLKM_API VlkStatusCode vlkmEigenValues_ma_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double* pDstValuesRe, double* pDstValuesIm, int order, int count, double* pBuffer) { return valuesMaP(ppSrc, srcPtrOffset, srcObjStride, pDstValuesRe, pDstValuesIm, order, count, pBuffer); }
}
