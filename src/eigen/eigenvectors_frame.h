// Frame of the nonsymmetric eigenvector kernels shared by the left and right
// families: the order-1 shortcut, the copy of each matrix into the scratch
// as its transpose, the Hessenberg reduction with the orthogonal factor, the
// QR iteration to real Schur form with the values written as blocks split
// off, the family's vector step (`Step::run(scratch, consts)`), the
// normalisation and the copy-out; matrices of an array one after another,
// stopping at the first failure; and the argument checks of the exports.
#pragma once

#include <cstddef>

#include "eigen/eigenright_kernels.h"
#include "frame/access.h"
#include "frame/check.h"
#include "vlkm.h"

namespace vlkm {
namespace eigframe {

template <class T>
struct ValuesAt {
  Plain<T> p;
  idx m;
  void set(idx i, T v) const { p.st(m, i, v); }
  T operator()(idx i) const { return p.ld(m, i); }
};

// One matrix of order n >= 2: values written as blocks split off; the
// destination written only when every vector is final.
template <class Step, class A, class D, class T>
VlkStatusCode vectorsOne(const A& src, const D& dst, idx m, const Plain<T>& re, const Plain<T>& im, idx n,
                         const eig::OrderConsts<T>& oc, char* buf) {
  const eig::RightScratch<T> s(buf, n);
  for (idx i = 0; i < n; ++i)
    for (idx j = 0; j < n; ++j) store<T>(buf + (i * n + j) * idx(sizeof(T)), src.ld(m, i, j));
  eig::hessenbergWithZ(s);
  const ValuesAt<T> vre{re, m}, vim{im, m};
  if (VlkStatusCode st = eig::qrSchur(s, oc, vre, vim)) return st;
  if (VlkStatusCode st = Step::run(s, oc)) return st;
  eig::normalise(s.z, vim);
  for (idx i = 0; i < n; ++i)
    for (idx j = 0; j < n; ++j) dst.st(m, i, j, s.z(i, j));
  return vlkStatusOk;
}

template <class Step, class A, class D, class T>
VlkStatusCode vectorsRun(const A& src, const D& dst, const Plain<T>& re, const Plain<T>& im, idx n, idx count,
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
    if (VlkStatusCode st = vectorsOne<Step>(src, dst, m, re, im, n, oc, reinterpret_cast<char*>(pBuffer))) return st;
  return vlkStatusOk;
}

// ---- kernels -------------------------------------------------------------------
template <class Step, class T>
VlkStatusCode ownEigenVectors_m(const T* pSrc, int sRow, int sEl, T* pDst, int dRow, int dEl, T* re,
                                           T* im, int order, T* pBuffer) {
  return vectorsRun<Step>(mat1(pSrc, sRow, sEl), mat1(static_cast<const T*>(pDst), dRow, dEl), plain(re, order), plain(im, order), order, 1,
                    pBuffer);
}
template <class Step, class T>
VlkStatusCode ownEigenVectors_m_P(const T** ppSrc, int sOff, T** ppDst, int dOff, T* re, T* im,
                                             int order, T* pBuffer) {
  return vectorsRun<Step>(mat1P(ptrs(ppSrc), sOff, order), mat1P(ptrs(ppDst), dOff, order), plain(re, order),
                    plain(im, order), order, 1, pBuffer);
}
template <class Step, class T>
VlkStatusCode ownEigenVectors_ma(const T* pSrc, int sObj, int sRow, int sEl, T* pDst, int dObj, int dRow,
                                            int dEl, T* re, T* im, int order, int count, T* pBuffer) {
  return vectorsRun<Step>(matS(pSrc, sObj, sRow, sEl), matS(static_cast<const T*>(pDst), dObj, dRow, dEl), plain(re, order),
                    plain(im, order), order, count, pBuffer);
}
template <class Step, class T>
VlkStatusCode ownEigenVectors_ma_L(const T** ppSrc, int sOff, int sRow, int sEl, T** ppDst, int dOff,
                                              int dRow, int dEl, T* re, T* im, int order, int count, T* pBuffer) {
  return vectorsRun<Step>(matL(ptrs(ppSrc), sOff, sRow, sEl), matL(ptrs(ppDst), dOff, dRow, dEl), plain(re, order),
                    plain(im, order), order, count, pBuffer);
}
template <class Step, class T>
VlkStatusCode ownEigenVectors_ma_P(const T** ppSrc, int sOff, int sObj, T** ppDst, int dOff, int dObj,
                                              T* re, T* im, int order, int count, T* pBuffer) {
  return vectorsRun<Step>(matP(ptrs(ppSrc), sOff, sObj, order), matP(ptrs(ppDst), dOff, dObj, order), plain(re, order),
                    plain(im, order), order, count, pBuffer);
}

// ---- entry points ------------------------------------------------------------------

template <class Step, class T>
VlkStatusCode vectorsM(const T* pSrc, int sRow, int sEl, T* pDst, int dRow, int dEl, T* re, T* im, int order,
                       T* pBuffer) {
  if (VlkStatusCode st = Check<T>().null(pSrc, pBuffer, re, im, pDst).size(order).stride(sRow, sEl, dRow, dEl))
    return st;
  return ownEigenVectors_m<Step>(pSrc, sRow, sEl, pDst, dRow, dEl, re, im, order, pBuffer);
}
template <class Step, class T>
VlkStatusCode vectorsMP(const T** ppSrc, int sOff, T** ppDst, int dOff, T* re, T* im, int order, T* pBuffer) {
  if (VlkStatusCode st = Check<T>().null(ppSrc, pBuffer, re, im, ppDst).size(order).offset(sOff, dOff)) return st;
  return ownEigenVectors_m_P<Step>(ppSrc, sOff, ppDst, dOff, re, im, order, pBuffer);
}
template <class Step, class T>
VlkStatusCode vectorsMa(const T* pSrc, int sObj, int sRow, int sEl, T* pDst, int dObj, int dRow, int dEl, T* re,
                        T* im, int order, int count, T* pBuffer) {
  if (VlkStatusCode st = Check<T>()
                             .null(pSrc, pBuffer, re, im, pDst)
                             .size(order)
                             .count(count)
                             .stride(sObj, sRow, sEl, dObj, dRow, dEl))
    return st;
  return ownEigenVectors_ma<Step>(pSrc, sObj, sRow, sEl, pDst, dObj, dRow, dEl, re, im, order, count, pBuffer);
}
template <class Step, class T>
VlkStatusCode vectorsMaL(const T** ppSrc, int sOff, int sRow, int sEl, T** ppDst, int dOff, int dRow, int dEl,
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
  return ownEigenVectors_ma_L<Step>(ppSrc, sOff, sRow, sEl, ppDst, dOff, dRow, dEl, re, im, order, count,
                                         pBuffer);
}
template <class Step, class T>
VlkStatusCode vectorsMaP(const T** ppSrc, int sOff, int sObj, T** ppDst, int dOff, int dObj, T* re, T* im,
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
  return ownEigenVectors_ma_P<Step>(ppSrc, sOff, sObj, ppDst, dOff, dObj, re, im, order, count, pBuffer);
}

}  // namespace eigframe
}  // namespace vlkm
