// Cross products of 3-vectors: d0 = a1*b2 - a2*b1, d1 = a2*b0 - a0*b2,
// d2 = a0*b1 - a1*b0, each product and difference rounded to the element type.
// A single vector of an array call is read once before the first object; each
// object's six source values are read before its three results are written
// (d0, d1, d2), so a destination over its own sources gives the true product.
#include <cstdint>

#include "frame/access.h"
#include "frame/check.h"
#include "frame/measure.h"
#include "frame/parallel.h"
#include "vector/road.h"
#include "vlkm.h"

namespace vlkm {
namespace {

template <class T>
struct V3 {
  T x[3];
};

template <class T>
V3<T> cross(const V3<T>& a, const V3<T>& b) {
  return {{T(a.x[1] * b.x[2]) - T(a.x[2] * b.x[1]), T(a.x[2] * b.x[0]) - T(a.x[0] * b.x[2]),
           T(a.x[0] * b.x[1]) - T(a.x[1] * b.x[0])}};
}

template <class T, class A>
V3<T> read3(const A& a, idx m) {
  return {{a.ld(m, 0), a.ld(m, 1), a.ld(m, 2)}};
}
template <class D, class T>
void write3(const D& d, idx m, const V3<T>& v) {
  d.st(m, 0, v.x[0]);
  d.st(m, 1, v.x[1]);
  d.st(m, 2, v.x[2]);
}

// Objects one at a time in ascending order; `pairs` objects (a multiple of 4)
// first in pairs, both objects of a pair read before either is written.
template <class T, class A, class B, class D>
VlkStatusCode crossRun(const A& a, const B& b, const D& d, idx count, idx pairs = 0) {
  const bool sa = isSingle<A>, sb = isSingle<B>;
  const V3<T> a0 = sa ? read3<T>(a, 0) : V3<T>{}, b0 = sb ? read3<T>(b, 0) : V3<T>{};
  auto src = [&](idx m) { return cross(sa ? a0 : read3<T>(a, m), sb ? b0 : read3<T>(b, m)); };
  idx m = 0;
  for (; m < pairs; m += 2) {
    const V3<T> r0 = src(m), r1 = src(m + 1);
    write3(d, m, r0);
    write3(d, m + 1, r1);
  }
  for (; m < count; ++m) write3(d, m, src(m));
  return vlkStatusOk;
}

constexpr std::int64_t kOneArrayThreshold = 2999;  // measure 2 * count
constexpr std::int64_t kTwoArraysThreshold = 3000;  // measure 3 * count

// ---- entry points ------------------------------------------------------------------
template <class T>
VlkStatusCode crossVv(const T* p1, int es1, const T* p2, int es2, T* pDst, int esd) {
  if (VlkStatusCode st = Check<T>().null(p1, p2, pDst).stride(es1, es2, esd)) return st;
  return crossRun<T>(vec1(p1, es1), vec1(p2, es2), vec1(pDst, esd), 1);
}
template <class T>
VlkStatusCode crossVvP(const T** pp1, int off1, const T** pp2, int off2, T** ppd, int offd) {
  if (VlkStatusCode st = Check<T>().null(pp1, pp2, ppd).offset(off1, off2, offd)) return st;
  return crossRun<T>(vec1P(ptrs(pp1), off1), vec1P(ptrs(pp2), off2), vec1P(ptrs(ppd), offd), 1);
}

// One array with a single vector: `single1` tells which source is the single one.
template <class T, bool Single1, class Make>
VlkStatusCode crossOne(idx count, const Make& make) {
  return road(work(2) * count, kOneArrayThreshold, count, [&](idx s, idx len) {
    return make([&](auto a, auto b, auto d) {
      if constexpr (Single1) return crossRun<T>(single(a), b.at(s), d.at(s), len);
      else return crossRun<T>(a.at(s), single(b), d.at(s), len);
    });
  });
}

template <class T>
VlkStatusCode crossVav(const T* p1, int obj1, int es1, const T* p2, int es2, T* pd, int objd, int esd, int count) {
  if (VlkStatusCode st = Check<T>().null(p1, p2, pd).stride(obj1, es1, es2, objd, esd).count(count)) return st;
  return crossOne<T, false>(count, [&](auto k) { return k(vecS(p1, obj1, es1), vec1(p2, es2), vecS(pd, objd, esd)); });
}
template <class T>
VlkStatusCode crossVavL(const T** pp1, int off1, int es1, const T* p2, int es2, T** ppd, int offd, int esd, int count) {
  if (VlkStatusCode st = Check<T>().null(pp1, p2, ppd).stride(es1, es2, esd).offset(off1, offd).count(count)) return st;
  return crossOne<T, false>(count, [&](auto k) {
    return k(vecL(ptrs(pp1), off1, es1), vec1(p2, es2), vecL(ptrs(ppd), offd, esd));
  });
}
template <class T>
VlkStatusCode crossVavP(const T** pp1, int off1, int obj1, const T** pp2, int off2, T** ppd, int offd, int objd, int count) {
  if (VlkStatusCode st = Check<T>().null(pp1, pp2, ppd).stride(obj1, objd).count(count).offset(off1, off2, offd)) return st;
  return crossOne<T, false>(count, [&](auto k) {
    return k(vecP(ptrs(pp1), off1, obj1), vec1P(ptrs(pp2), off2), vecP(ptrs(ppd), offd, objd));
  });
}
template <class T>
VlkStatusCode crossVva(const T* p1, int es1, const T* p2, int obj2, int es2, T* pd, int objd, int esd, int count) {
  if (VlkStatusCode st = Check<T>().null(p1, p2, pd).count(count).stride(es1, obj2, es2, objd, esd)) return st;
  return crossOne<T, true>(count, [&](auto k) { return k(vec1(p1, es1), vecS(p2, obj2, es2), vecS(pd, objd, esd)); });
}
template <class T>
VlkStatusCode crossVvaL(const T* p1, int es1, const T** pp2, int off2, int es2, T** ppd, int offd, int esd, int count) {
  if (VlkStatusCode st = Check<T>().null(p1, pp2, ppd).count(count).stride(es1, es2, esd).offset(off2, offd)) return st;
  return crossOne<T, true>(count, [&](auto k) {
    return k(vec1(p1, es1), vecL(ptrs(pp2), off2, es2), vecL(ptrs(ppd), offd, esd));
  });
}
template <class T>
VlkStatusCode crossVvaP(const T** pp1, int off1, const T** pp2, int off2, int obj2, T** ppd, int offd, int objd, int count) {
  if (VlkStatusCode st = Check<T>().null(pp1, pp2, ppd).count(count).stride(obj2, objd).offset(off1, off2, offd)) return st;
  return crossOne<T, true>(count, [&](auto k) {
    return k(vec1P(ptrs(pp1), off1), vecP(ptrs(pp2), off2, obj2), vecP(ptrs(ppd), offd, objd));
  });
}

template <class T, class A, class B, class D>
VlkStatusCode crossTwo(idx count, const A& a, const B& b, const D& d, bool pairs) {
  return road(work(3) * count, kTwoArraysThreshold, count, [&](idx s, idx len) {
    return crossRun<T>(a.at(s), b.at(s), d.at(s), len, pairs ? len / 4 * 4 : 0);
  });
}
template <class T>
VlkStatusCode crossVava(const T* p1, int obj1, int es1, const T* p2, int obj2, int es2, T* pd, int objd, int esd, int count) {
  if (VlkStatusCode st = Check<T>().null(p1, p2, pd).count(count).stride(obj1, es1, obj2, es2, objd, esd)) return st;
  // Float contiguous arrays take their first objects in pairs (groups of four).
  const bool pairs = isF<T> && contiguous<T>(es1, es2, esd);
  return crossTwo<T>(count, vecS(p1, obj1, es1), vecS(p2, obj2, es2), vecS(pd, objd, esd), pairs);
}
template <class T>
VlkStatusCode crossVavaL(const T** pp1, int off1, int es1, const T** pp2, int off2, int es2, T** ppd, int offd, int esd, int count) {
  if (VlkStatusCode st = Check<T>().null(pp1, pp2, ppd).count(count).stride(es1, es2, esd).offset(off1, off2, offd)) return st;
  return crossTwo<T>(count, vecL(ptrs(pp1), off1, es1), vecL(ptrs(pp2), off2, es2), vecL(ptrs(ppd), offd, esd), false);
}
template <class T>
VlkStatusCode crossVavaP(const T** pp1, int off1, int obj1, const T** pp2, int off2, int obj2, T** ppd, int offd, int objd, int count) {
  if (VlkStatusCode st = Check<T>().null(pp1, pp2, ppd).count(count).stride(obj1, obj2, objd).offset(off1, off2, offd)) return st;
  return crossTwo<T>(count, vecP(ptrs(pp1), off1, obj1), vecP(ptrs(pp2), off2, obj2), vecP(ptrs(ppd), offd, objd), false);
}

}  // namespace
}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmCrossProduct_vv_32f(const float* pSrc1, int src1ElemStride, const float* pSrc2, int src2ElemStride, float* pDst, int dstElemStride) { return crossVv(pSrc1, src1ElemStride, pSrc2, src2ElemStride, pDst, dstElemStride); }
VLKM_API VlkStatusCode vlkmCrossProduct_vv_64f(const double* pSrc1, int src1ElemStride, const double* pSrc2, int src2ElemStride, double* pDst, int dstElemStride) { return crossVv(pSrc1, src1ElemStride, pSrc2, src2ElemStride, pDst, dstElemStride); }
VLKM_API VlkStatusCode vlkmCrossProduct_vv_32f_P(const float** ppSrc1, int src1PtrOffset, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset) { return crossVvP(ppSrc1, src1PtrOffset, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset); }
VLKM_API VlkStatusCode vlkmCrossProduct_vv_64f_P(const double** ppSrc1, int src1PtrOffset, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset) { return crossVvP(ppSrc1, src1PtrOffset, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset); }
VLKM_API VlkStatusCode vlkmCrossProduct_vav_32f(const float* pSrc1, int src1ObjStride, int src1ElemStride, const float* pSrc2, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int count) { return crossVav(pSrc1, src1ObjStride, src1ElemStride, pSrc2, src2ElemStride, pDst, dstObjStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vav_64f(const double* pSrc1, int src1ObjStride, int src1ElemStride, const double* pSrc2, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int count) { return crossVav(pSrc1, src1ObjStride, src1ElemStride, pSrc2, src2ElemStride, pDst, dstObjStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vav_32f_L(const float** ppSrc1, int src1PtrOffset, int src1ElemStride, const float* pSrc2, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstElemStride, int count) { return crossVavL(ppSrc1, src1PtrOffset, src1ElemStride, pSrc2, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vav_64f_L(const double** ppSrc1, int src1PtrOffset, int src1ElemStride, const double* pSrc2, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstElemStride, int count) { return crossVavL(ppSrc1, src1PtrOffset, src1ElemStride, pSrc2, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vav_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset, int dstObjStride, int count) { return crossVavP(ppSrc1, src1PtrOffset, src1ObjStride, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vav_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset, int dstObjStride, int count) { return crossVavP(ppSrc1, src1PtrOffset, src1ObjStride, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vva_32f(const float* pSrc1, int src1ElemStride, const float* pSrc2, int src2ObjStride, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int count) { return crossVva(pSrc1, src1ElemStride, pSrc2, src2ObjStride, src2ElemStride, pDst, dstObjStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vva_64f(const double* pSrc1, int src1ElemStride, const double* pSrc2, int src2ObjStride, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int count) { return crossVva(pSrc1, src1ElemStride, pSrc2, src2ObjStride, src2ElemStride, pDst, dstObjStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vva_32f_L(const float* pSrc1, int src1ElemStride, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstElemStride, int count) { return crossVvaL(pSrc1, src1ElemStride, ppSrc2, src2PtrOffset, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vva_64f_L(const double* pSrc1, int src1ElemStride, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstElemStride, int count) { return crossVvaL(pSrc1, src1ElemStride, ppSrc2, src2PtrOffset, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vva_32f_P(const float** ppSrc1, int src1PtrOffset, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int count) { return crossVvaP(ppSrc1, src1PtrOffset, ppSrc2, src2PtrOffset, src2ObjStride, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vva_64f_P(const double** ppSrc1, int src1PtrOffset, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int count) { return crossVvaP(ppSrc1, src1PtrOffset, ppSrc2, src2PtrOffset, src2ObjStride, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vava_32f(const float* pSrc1, int src1ObjStride, int src1ElemStride, const float* pSrc2, int src2ObjStride, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int count) { return crossVava(pSrc1, src1ObjStride, src1ElemStride, pSrc2, src2ObjStride, src2ElemStride, pDst, dstObjStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vava_64f(const double* pSrc1, int src1ObjStride, int src1ElemStride, const double* pSrc2, int src2ObjStride, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int count) { return crossVava(pSrc1, src1ObjStride, src1ElemStride, pSrc2, src2ObjStride, src2ElemStride, pDst, dstObjStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vava_32f_L(const float** ppSrc1, int src1PtrOffset, int src1ElemStride, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstElemStride, int count) { return crossVavaL(ppSrc1, src1PtrOffset, src1ElemStride, ppSrc2, src2PtrOffset, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vava_64f_L(const double** ppSrc1, int src1PtrOffset, int src1ElemStride, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstElemStride, int count) { return crossVavaL(ppSrc1, src1PtrOffset, src1ElemStride, ppSrc2, src2PtrOffset, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vava_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int count) { return crossVavaP(ppSrc1, src1PtrOffset, src1ObjStride, ppSrc2, src2PtrOffset, src2ObjStride, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vava_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int count) { return crossVavaP(ppSrc1, src1PtrOffset, src1ObjStride, ppSrc2, src2PtrOffset, src2ObjStride, ppDst, dstPtrOffset, dstObjStride, count); }
}
