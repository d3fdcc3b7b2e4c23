// Frame of the nonsymmetric eigenvector kernels shared by the left and right
// families: the order-1 shortcut, the copy of each matrix into the scratch
// as its transpose (scaled by a power of four when its elements all lie below
// 1, eigen/scale.h; the values scaled back at the end), the Hessenberg
// reduction with the orthogonal factor, the QR iteration to real Schur form
// with the values written as blocks split off, the family's vector step, the
// normalisation and the copy-out; matrices of an array one after another,
// stopping at the first failure; and the argument checks of the exports.
//
// A one-set family is a type with
//   template <class T, Form F> using Rules = ...;   the kernel group of a form
//   template <class R, class T> static VlkStatusCode run(scratch, z, consts);
// that fills the columns of z; the both-sets kernels run both steps.
#pragma once

#include <cstddef>

#include "eigen/schur_kernels.h"
#include "frame/access.h"
#include "frame/check.h"
#include "frame/prefetch.h"
#include "vlkm.h"

namespace vlkm {
namespace eigframe {

// The five forms of an eigenvector export.
enum class Form { M, MP, MA, MAL, MAP };

// The values of matrix m by position; `low` follows the lowest position
// written (the values are written from the last position upward).
template <class T>
struct ValuesAt {
  Plain<T> p;
  idx m;
  idx* low;
  void set(idx i, T v) const {
    p.st(m, i, v);
    if (i < *low) *low = i;
  }
  T operator()(idx i) const { return p.ld(m, i); }
};

// A scaled run keeps the values of the scaled matrix until its vectors are
// found (the normalisation reads them); then the values written, positions
// low .. n-1, are scaled back.
template <class T>
void scaleBack(const eigscale::Scale<T>& sc, const Plain<T>& re, const Plain<T>& im, idx m, idx low, idx n) {
  if (!sc.active()) return;
  for (idx i = low; i < n; ++i) {
    re.st(m, i, sc.down(re.ld(m, i)));
    im.st(m, i, sc.down(im.ld(m, i)));
  }
}
// Copy-out of the vector block z: dst(i, j) = z(i, j).
template <class D, class T, int N>
void copyOut(const D& dst, idx m, const eig::ColMajor<T, N> z) {
  const idx n = z.n;
  for (idx i = 0; i < n; ++i)
    for (idx j = 0; j < n; ++j) dst.st(m, i, j, z(i, j));
}

// Order 1: each matrix's A(0, 0) is read before anything of that matrix is
// written (a destination may be the source): Re = A(0, 0), Im = +0, the
// vector 1 in every destination.
template <class A, class T, class... D>
void orderOne(const A& src, const Plain<T>& re, const Plain<T>& im, idx count, const D&... dst) {
  for (idx m = 0; m < count; ++m) {
    const T a = src.ld(m, 0, 0);
    (dst.st(m, 0, 0, T(1)), ...);
    re.st(m, 0, a);
    im.st(m, 0, T(0));
  }
}

// Copy-out of the vector sets: the first destination from z, the second
// (both sets) from z2.
template <class T, int N, class D>
void copyOutSets(idx m, const eig::RightScratch<T, N>& s, const D& d) {
  copyOut(d, m, s.z);
}
template <class T, int N, class D, class E>
void copyOutSets(idx m, const eig::RightScratch<T, N>& s, const D& first, const E& second) {
  copyOut(first, m, s.z);
  copyOut(second, m, s.z2);
}

// The phases of one matrix of order n >= 2 copied into the scratch: values
// written as blocks split off, the vector sets left in the scratch. One
// function per family, kernel group and order, whatever the layout (out of
// line: every form of the group calls the same code).
template <class Fam, class R, class T, int N>
__attribute__((noinline)) VlkStatusCode phases(const eig::RightScratch<T, N>& s, const eig::OrderConsts<T>& oc,
                                               const ValuesAt<T> re, const ValuesAt<T> im) {
  eig::hessenbergWithZ<R>(s);
  if (VlkStatusCode st = eig::qrSchur<R>(s, oc, re, im)) return st;
  return Fam::template vectors<R>(s, oc, im);
}

// A run of matrices of order N (0: any order >= 2) on one scratch region;
// the destinations of a matrix written only when every vector is final; the
// first matrix that fails ends the run.
template <class Fam, class R, int N, class A, class T, class... D>
VlkStatusCode vectorsRunOf(const A& src, const Plain<T>& re, const Plain<T>& im, idx n, idx count, T* pBuffer,
                           const D&... dst) {
  const eig::OrderConsts<T> oc(n);
  const eig::RightScratch<T, N> s(reinterpret_cast<char*>(pBuffer), n, sizeof...(D) == 2);
  for (idx m = 0; m < count; ++m) {
    if (m + 1 < count) {
      prefetchMatrix(src, m + 1, n, n);
      (prefetchMatrix(dst, m + 1, n, n), ...);
    }
    const eigscale::Scale<T> sc = eig::copyInScaled(src, m, s.h);
    idx low = n;
    const VlkStatusCode st = phases<Fam, R>(s, oc, ValuesAt<T>{re, m, &low}, ValuesAt<T>{im, m, &low});
    scaleBack(sc, re, im, m, low, n);
    if (st) return st;
    copyOutSets(m, s, dst...);
  }
  return vlkStatusOk;
}

// Orders with kernels of their own: the phases compile with the order fixed.
template <class Fam, class R, class A, class T, class... D>
VlkStatusCode vectorsRun(const A& src, const Plain<T>& re, const Plain<T>& im, idx n, idx count, T* pBuffer,
                         const D&... dst) {
  if (n == 1) {
    orderOne(src, re, im, count, dst...);
    return vlkStatusOk;
  }
  if (count < 1) return vlkStatusOk;
  switch (n) {
    case 3: return vectorsRunOf<Fam, R, 3>(src, re, im, n, count, pBuffer, dst...);
    case 4: return vectorsRunOf<Fam, R, 4>(src, re, im, n, count, pBuffer, dst...);
    case 5: return vectorsRunOf<Fam, R, 5>(src, re, im, n, count, pBuffer, dst...);
    case 6: return vectorsRunOf<Fam, R, 6>(src, re, im, n, count, pBuffer, dst...);
    case 7: return vectorsRunOf<Fam, R, 7>(src, re, im, n, count, pBuffer, dst...);
    case 8: return vectorsRunOf<Fam, R, 8>(src, re, im, n, count, pBuffer, dst...);
    default: return vectorsRunOf<Fam, R, 0>(src, re, im, n, count, pBuffer, dst...);
  }
}

// The vector step of a one-set family (Step: the family's substitution into
// z), the set normalised when complete.
template <class Step>
struct OneSet {
  template <class R, class T, int N>
  static VlkStatusCode vectors(const eig::RightScratch<T, N>& s, const eig::OrderConsts<T>& oc, const ValuesAt<T>& im) {
    if (VlkStatusCode st = Step::template run<R>(s, s.z, oc)) return st;
    eig::normalise<R>(s.z, im);
    return vlkStatusOk;
  }
};
template <class Fam, class T, Form F>
using RulesOf = typename Fam::template Rules<T, F>;

// ---- kernels -------------------------------------------------------------------
template <class Fam, class T>
VlkStatusCode ownEigenVectors_m(const T* pSrc, int sRow, int sEl, T* pDst, int dRow, int dEl, T* re, T* im, int order,
                                T* pBuffer) {
  return vectorsRun<OneSet<Fam>, RulesOf<Fam, T, Form::M>>(mat1(pSrc, sRow, sEl), plain(re, order), plain(im, order),
                                                           order, 1, pBuffer,
                                                           mat1(static_cast<const T*>(pDst), dRow, dEl));
}
template <class Fam, class T>
VlkStatusCode ownEigenVectors_m_P(const T** ppSrc, int sOff, T** ppDst, int dOff, T* re, T* im, int order,
                                  T* pBuffer) {
  return vectorsRun<OneSet<Fam>, RulesOf<Fam, T, Form::MP>>(mat1P(ptrs(ppSrc), sOff, order), plain(re, order),
                                                            plain(im, order), order, 1, pBuffer,
                                                            mat1P(ptrs(ppDst), dOff, order));
}
template <class Fam, class T>
VlkStatusCode ownEigenVectors_ma(const T* pSrc, int sObj, int sRow, int sEl, T* pDst, int dObj, int dRow, int dEl,
                                 T* re, T* im, int order, int count, T* pBuffer) {
  return vectorsRun<OneSet<Fam>, RulesOf<Fam, T, Form::MA>>(matS(pSrc, sObj, sRow, sEl), plain(re, order),
                                                            plain(im, order), order, count, pBuffer,
                                                            matS(static_cast<const T*>(pDst), dObj, dRow, dEl));
}
template <class Fam, class T>
VlkStatusCode ownEigenVectors_ma_L(const T** ppSrc, int sOff, int sRow, int sEl, T** ppDst, int dOff, int dRow,
                                   int dEl, T* re, T* im, int order, int count, T* pBuffer) {
  return vectorsRun<OneSet<Fam>, RulesOf<Fam, T, Form::MAL>>(matL(ptrs(ppSrc), sOff, sRow, sEl), plain(re, order),
                                                             plain(im, order), order, count, pBuffer,
                                                             matL(ptrs(ppDst), dOff, dRow, dEl));
}
template <class Fam, class T>
VlkStatusCode ownEigenVectors_ma_P(const T** ppSrc, int sOff, int sObj, T** ppDst, int dOff, int dObj, T* re, T* im,
                                   int order, int count, T* pBuffer) {
  return vectorsRun<OneSet<Fam>, RulesOf<Fam, T, Form::MAP>>(matP(ptrs(ppSrc), sOff, sObj, order), plain(re, order),
                                                             plain(im, order), order, count, pBuffer,
                                                             matP(ptrs(ppDst), dOff, dObj, order));
}

// ---- entry points ------------------------------------------------------------------

template <class Fam, class T>
VlkStatusCode vectorsM(const T* pSrc, int sRow, int sEl, T* pDst, int dRow, int dEl, T* re, T* im, int order,
                       T* pBuffer) {
  if (VlkStatusCode st = Check<T>().null(pSrc, pBuffer, re, im, pDst).size(order).stride(sRow, sEl, dRow, dEl))
    return st;
  return ownEigenVectors_m<Fam>(pSrc, sRow, sEl, pDst, dRow, dEl, re, im, order, pBuffer);
}
template <class Fam, class T>
VlkStatusCode vectorsMP(const T** ppSrc, int sOff, T** ppDst, int dOff, T* re, T* im, int order, T* pBuffer) {
  if (VlkStatusCode st = Check<T>().null(ppSrc, pBuffer, re, im, ppDst).size(order).offset(sOff, dOff)) return st;
  return ownEigenVectors_m_P<Fam>(ppSrc, sOff, ppDst, dOff, re, im, order, pBuffer);
}
template <class Fam, class T>
VlkStatusCode vectorsMa(const T* pSrc, int sObj, int sRow, int sEl, T* pDst, int dObj, int dRow, int dEl, T* re,
                        T* im, int order, int count, T* pBuffer) {
  if (VlkStatusCode st = Check<T>()
                             .null(pSrc, pBuffer, re, im, pDst)
                             .size(order)
                             .count(count)
                             .stride(sObj, sRow, sEl, dObj, dRow, dEl))
    return st;
  return ownEigenVectors_ma<Fam>(pSrc, sObj, sRow, sEl, pDst, dObj, dRow, dEl, re, im, order, count, pBuffer);
}
template <class Fam, class T>
VlkStatusCode vectorsMaL(const T** ppSrc, int sOff, int sRow, int sEl, T** ppDst, int dOff, int dRow, int dEl, T* re,
                         T* im, int order, int count, T* pBuffer) {
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc, pBuffer, re, im, ppDst)
                             .size(order)
                             .count(count)
                             .offset(sOff)
                             .stride(sRow, sEl)
                             .offset(dOff)
                             .stride(dRow, dEl))
    return st;
  return ownEigenVectors_ma_L<Fam>(ppSrc, sOff, sRow, sEl, ppDst, dOff, dRow, dEl, re, im, order, count, pBuffer);
}
template <class Fam, class T>
VlkStatusCode vectorsMaP(const T** ppSrc, int sOff, int sObj, T** ppDst, int dOff, int dObj, T* re, T* im, int order,
                         int count, T* pBuffer) {
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc, pBuffer, re, im, ppDst)
                             .size(order)
                             .count(count)
                             .offset(sOff)
                             .stride(sObj)
                             .offset(dOff)
                             .stride(dObj))
    return st;
  return ownEigenVectors_ma_P<Fam>(ppSrc, sOff, sObj, ppDst, dOff, dObj, re, im, order, count, pBuffer);
}

}  // namespace eigframe
}  // namespace vlkm
