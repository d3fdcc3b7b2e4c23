// EigenValuesVectors: real and imaginary parts of all eigenvalues of a
// general real square matrix (or of each matrix of an array) with both
// eigenvector sets: column j of dstRight solves A^T v = lambda_j v, column j
// of dstLeft solves A u = lambda_j u (complex pairs as in the Right and Left
// families).
//
// Each matrix runs the phases of the Right and Left families in one scratch
// of 3n*n + 3n elements: copy-in as the transpose, Hessenberg reduction with
// the orthogonal factor, QR iteration to real Schur form, a copy of the Schur
// vectors for the second set, the first set by back substitution (normalised
// at once), the second set by forward substitution (normalised), then both
// destinations, dstRight first. An array call stops at the first matrix that
// fails; above the work measure the matrices are split over a team, each
// thread with a scratch slice of the size the size query reports, and the
// first failure to reach the library lock is returned.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "eigen/eigenleft_kernels.h"
#include "eigen/eigenright_kernels.h"
#include "eigen/eigenvectors_frame.h"
#include "frame/access.h"
#include "frame/check.h"
#include "frame/measure.h"
#include "frame/parallel.h"
#include "vlkm.h"

namespace vlkm {
namespace {

using eigframe::Form;

// Both vector sets: the Schur vectors copied to z2, the backward substitution
// into z, the forward one into z2, each set normalised when complete.
struct BothSets {
  template <class R, class T, int N>
  static VlkStatusCode vectors(const eig::RightScratch<T, N>& s, const eig::OrderConsts<T>& oc,
                               const eigframe::ValuesAt<T>& im) {
    const idx n = s.h.n;
    for (idx c = 0; c < n; ++c)
      for (idx r = 0; r < n; ++r) s.z2.set(r, c, s.z(r, c));
    if (VlkStatusCode st = eig::schurVectors<R>(s, s.z, oc)) return st;
    eig::normalise<R>(s.z, im);
    if (VlkStatusCode st = eig::leftVectors<R>(s, s.z2, oc)) return st;
    eig::normalise<R>(s.z2, im);
    return vlkStatusOk;
  }
};

// The kernel group of each form: the single-matrix kernels with the phases
// of the Left family's arrays (the double standard one in quotient form),
// the double pointer-per-element one and the arrays with those of the arrays
// (double pointer-per-element single: quotient form), the double
// pointer-per-object and pointer-per-element arrays with float-rounded shifts.
template <class T, Form F>
struct GroupOf {
  using type = std::conditional_t<
      F == Form::M || (F == Form::MP && sizeof(T) == 4), eig::BothRules<T, sizeof(T) == 8>,
      std::conditional_t<F == Form::MP, eig::ArrayRules<T, true>,
                         std::conditional_t<sizeof(T) == 8 && F != Form::MA, eig::RoundedArrayRules,
                                            eig::ArrayRules<T>>>>;
};
template <class T, Form F>
using Rules = typename GroupOf<T, F>::type;

template <class T, Form F, class A, class D>
VlkStatusCode bothRun(const A& src, const D& dr, const D& dl, T* re, T* im, int order, int count, T* pBuffer) {
  return eigframe::vectorsRun<BothSets, Rules<T, F>>(src, plain(re, order), plain(im, order), order, count, pBuffer,
                                                     dr, dl);
}

// Parallel: chunks of the array on the team, each thread with a scratch slice
// of the bytes the size query reports (a query that fails, or a block that
// cannot be had, takes the serial road with the caller's buffer); statuses
// merged under the library lock.
template <class T, Form F, class A, class D>
VlkStatusCode bothChunks(const A& src, const D& dr, const D& dl, T* re, T* im, int order, int count, T* pBuffer) {
  int bytes = 0;
  const VlkStatusCode q = sizeof(T) == 4 ? vlkmEigenValuesVectorsGetBufSize_32f(order, &bytes)
                                         : vlkmEigenValuesVectorsGetBufSize_64f(order, &bytes);
  const std::size_t slice = q == vlkStatusOk ? std::size_t(bytes) : SIZE_MAX;
  const Plain<T> pre = plain(re, order), pim = plain(im, order);
  return runChunks(count, Frame{true, slice, pBuffer}, [&](idx s, idx len, void* scratch) {
    return eigframe::vectorsRun<BothSets, Rules<T, F>>(src.at(s), pre.at(s), pim.at(s), order, len,
                                                       static_cast<T*>(scratch), dr.at(s), dl.at(s));
  });
}

constexpr std::int64_t kBothThreshold = 500;

// Work measure of an array call, exact: ((3 * order) * order + order) * count.
bool bothParallel(int order, int count) {
  return goesParallel((work(order) * 3 * order + order) * count, kBothThreshold);
}

}  // namespace

// ---- kernels -------------------------------------------------------------------
template <class T>
VlkStatusCode ownEigenValuesVectors_m(const T* pSrc, int sRow, int sEl, T* pR, int rRow, int rEl, T* pL, int lRow,
                                      int lEl, T* re, T* im, int order, T* pBuffer) {
  return bothRun<T, Form::M>(mat1(pSrc, sRow, sEl), mat1(static_cast<const T*>(pR), rRow, rEl),
                             mat1(static_cast<const T*>(pL), lRow, lEl), re, im, order, 1, pBuffer);
}
template <class T>
VlkStatusCode ownEigenValuesVectors_m_P(const T** ppSrc, int sOff, T** ppR, int rOff, T** ppL, int lOff, T* re, T* im,
                                        int order, T* pBuffer) {
  return bothRun<T, Form::MP>(mat1P(ptrs(ppSrc), sOff, order), mat1P(ptrs(ppR), rOff, order),
                              mat1P(ptrs(ppL), lOff, order), re, im, order, 1, pBuffer);
}
template <class T, bool Par = false>
VlkStatusCode ownEigenValuesVectors_ma(const T* pSrc, int sObj, int sRow, int sEl, T* pR, int rObj, int rRow,
                                       int rEl, T* pL, int lObj, int lRow, int lEl, T* re, T* im, int order,
                                       int count, T* pBuffer) {
  const auto run = Par ? bothChunks<T, Form::MA, MatS<T>, MatS<T>> : bothRun<T, Form::MA, MatS<T>, MatS<T>>;
  return run(matS(pSrc, sObj, sRow, sEl), matS(static_cast<const T*>(pR), rObj, rRow, rEl),
             matS(static_cast<const T*>(pL), lObj, lRow, lEl), re, im, order, count, pBuffer);
}
template <class T, bool Par = false>
VlkStatusCode ownEigenValuesVectors_ma_L(const T** ppSrc, int sOff, int sRow, int sEl, T** ppR, int rOff, int rRow,
                                         int rEl, T** ppL, int lOff, int lRow, int lEl, T* re, T* im, int order,
                                         int count, T* pBuffer) {
  const auto run = Par ? bothChunks<T, Form::MAL, MatL<T>, MatL<T>> : bothRun<T, Form::MAL, MatL<T>, MatL<T>>;
  return run(matL(ptrs(ppSrc), sOff, sRow, sEl), matL(ptrs(ppR), rOff, rRow, rEl), matL(ptrs(ppL), lOff, lRow, lEl),
             re, im, order, count, pBuffer);
}
template <class T, bool Par = false>
VlkStatusCode ownEigenValuesVectors_ma_P(const T** ppSrc, int sOff, int sObj, T** ppR, int rOff, int rObj, T** ppL,
                                         int lOff, int lObj, T* re, T* im, int order, int count, T* pBuffer) {
  const auto run = Par ? bothChunks<T, Form::MAP, MatP<T>, MatP<T>> : bothRun<T, Form::MAP, MatP<T>, MatP<T>>;
  return run(matP(ptrs(ppSrc), sOff, sObj, order), matP(ptrs(ppR), rOff, rObj, order),
             matP(ptrs(ppL), lOff, lObj, order), re, im, order, count, pBuffer);
}

// ---- entry points ------------------------------------------------------------------
namespace {

template <class T>
VlkStatusCode bothM(const T* pSrc, int sRow, int sEl, T* pR, int rRow, int rEl, T* pL, int lRow, int lEl, T* re,
                    T* im, int order, T* pBuffer) {
  if (VlkStatusCode st =
          Check<T>().null(pSrc, pBuffer, re, im, pR, pL).size(order).stride(sRow, sEl, rRow, rEl, lRow, lEl))
    return st;
  return ownEigenValuesVectors_m(pSrc, sRow, sEl, pR, rRow, rEl, pL, lRow, lEl, re, im, order, pBuffer);
}
template <class T>
VlkStatusCode bothMP(const T** ppSrc, int sOff, T** ppR, int rOff, T** ppL, int lOff, T* re, T* im, int order,
                     T* pBuffer) {
  if (VlkStatusCode st = Check<T>().null(ppSrc, pBuffer, re, im, ppR, ppL).size(order).offset(sOff, rOff, lOff))
    return st;
  return ownEigenValuesVectors_m_P(ppSrc, sOff, ppR, rOff, ppL, lOff, re, im, order, pBuffer);
}
template <class T>
VlkStatusCode bothMa(const T* pSrc, int sObj, int sRow, int sEl, T* pR, int rObj, int rRow, int rEl, T* pL, int lObj,
                     int lRow, int lEl, T* re, T* im, int order, int count, T* pBuffer) {
  if (VlkStatusCode st = Check<T>()
                             .null(pSrc, pBuffer, re, im, pR, pL)
                             .size(order)
                             .count(count)
                             .stride(sObj, sRow, sEl, rObj, rRow, rEl, lObj, lRow, lEl))
    return st;
  const auto run = bothParallel(order, count) ? ownEigenValuesVectors_ma<T, true> : ownEigenValuesVectors_ma<T>;
  return run(pSrc, sObj, sRow, sEl, pR, rObj, rRow, rEl, pL, lObj, lRow, lEl, re, im, order, count, pBuffer);
}
template <class T>
VlkStatusCode bothMaL(const T** ppSrc, int sOff, int sRow, int sEl, T** ppR, int rOff, int rRow, int rEl, T** ppL,
                      int lOff, int lRow, int lEl, T* re, T* im, int order, int count, T* pBuffer) {
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc, pBuffer, re, im, ppR, ppL)
                             .size(order)
                             .count(count)
                             .offset(sOff)
                             .stride(sRow, sEl)
                             .offset(rOff, lOff)
                             .stride(rRow, lRow, rEl, lEl))
    return st;
  const auto run = bothParallel(order, count) ? ownEigenValuesVectors_ma_L<T, true> : ownEigenValuesVectors_ma_L<T>;
  return run(ppSrc, sOff, sRow, sEl, ppR, rOff, rRow, rEl, ppL, lOff, lRow, lEl, re, im, order, count, pBuffer);
}
template <class T>
VlkStatusCode bothMaP(const T** ppSrc, int sOff, int sObj, T** ppR, int rOff, int rObj, T** ppL, int lOff, int lObj,
                      T* re, T* im, int order, int count, T* pBuffer) {
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc, pBuffer, re, im, ppR, ppL)
                             .size(order)
                             .count(count)
                             .offset(sOff)
                             .stride(sObj)
                             .offset(rOff, lOff)
                             .stride(rObj, lObj))
    return st;
  const auto run = bothParallel(order, count) ? ownEigenValuesVectors_ma_P<T, true> : ownEigenValuesVectors_ma_P<T>;
  return run(ppSrc, sOff, sObj, ppR, rOff, rObj, ppL, lOff, lObj, re, im, order, count, pBuffer);
}

}  // namespace
}  // namespace vlkm
