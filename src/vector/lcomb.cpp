// Linear combinations dst = scale1*src1 + scale2*src2: both products and the
// sum each rounded to the element type (no fused multiply-add); the same bits
// on every road.
#include "vector/elementwise.h"

namespace vlkm {
namespace {

// All eight wrappers below build this one operation, so a change of arithmetic reaches every
// access form at once. The braces fill it by position: first the scale of src1, then that of src2.
// Separate rounding shows in float with src1 = scale1 = 1 + 2^-12, src2 = 1 + 2^-11 and scale2 =
// -1: the first product rounds to 1 + 2^-11 and the sum is 0, where a fused multiply-add would
// leave 2^-24.
template <class T>
using LCombOp = ew::Comb<T>;

// Thresholds of the measure 2*n*count + n (vav) or 3*n*count (vava): float
// pointer-per-object strided calls go parallel earlier.
template <class T>
constexpr Thr kStd{4500, 4500};
// Float and double differ in the second member only. With length 3 and 450 objects the vava
// measure is 3*3*450 = 4050, which lies above 3750 but below 4500. By the rule that every road
// gives the same bits, tuning these numbers may change speed but not results.
template <class T>
constexpr Thr kL = isF<T> ? Thr{4500, 3750} : Thr{4500, 4500};
// The pointer forms that take an object stride use this single limit for both element types,
// instead of a Thr pair. It is 64 bits wide, and the measure can outgrow an int: length 1000 with
// 1000000 objects gives 3*10^9 for vava.
constexpr std::int64_t kP = 4500;

// One vector against one vector: there is no object count, so no threshold is handed on. The
// status comes straight from the ew call, as in all the wrappers here.
template <class T>
VlkStatusCode lcombVv(const T* p1, int es1, T s1, const T* p2, int es2, T s2, T* pd, int esd, int n) {
  return ewVv<T>(LCombOp<T>{s1, s2}, p1, es1, p2, es2, pd, esd, n);
}
// Pointer arrays with an offset each replace the base pointers, and no element stride is left to
// pass.
template <class T>
VlkStatusCode lcombVvP(const T** pp1, int off1, T s1, const T** pp2, int off2, T s2, T** ppd, int offd, int n) {
  return ewVvP<T>(LCombOp<T>{s1, s2}, pp1, off1, pp2, off2, ppd, offd, n);
}
// src2 has no object stride because its one vector serves all c objects. That is why the measure
// counts it once: n = 4 and c = 1000 give 2*4*1000 + 4 = 8004.
template <class T>
VlkStatusCode lcombVav(const T* p1, int obj1, int es1, T s1, const T* p2, int es2, T s2, T* pd, int objd, int esd, int n, int c) {
  return ewVav<T>(LCombOp<T>{s1, s2}, kStd<T>, p1, obj1, es1, p2, es2, pd, objd, esd, n, c);
}
// Only src1 and dst are pointer arrays here; src2 stays a plain pointer with an element stride,
// since it is a single vector. The arrays take the place of the object strides, so element strides
// remain.
template <class T>
VlkStatusCode lcombVavL(const T** pp1, int off1, int es1, T s1, const T* p2, int es2, T s2, T** ppd, int offd, int esd, int n, int c) {
  return ewVavL<T>(LCombOp<T>{s1, s2}, kL<T>, pp1, off1, es1, p2, es2, ppd, offd, esd, n, c);
}
// Unlike the L form, src2 is a pointer array too, with an offset but no object stride. Here the
// element strides are gone and the object strides of src1 and dst remain.
template <class T>
VlkStatusCode lcombVavP(const T** pp1, int off1, int obj1, T s1, const T** pp2, int off2, T s2, T** ppd, int offd, int objd, int n, int c) {
  return ewVavP<T>(LCombOp<T>{s1, s2}, kP, pp1, off1, obj1, pp2, off2, ppd, offd, objd, n, c);
}
// src2 now advances per object as well, so it has an object stride and counts in full: n = 4 and c
// = 1000 give a measure of 3*4*1000 = 12000.
template <class T>
VlkStatusCode lcombVava(const T* p1, int obj1, int es1, T s1, const T* p2, int obj2, int es2, T s2, T* pd, int objd, int esd, int n, int c) {
  return ewVava<T>(LCombOp<T>{s1, s2}, kStd<T>, p1, obj1, es1, p2, obj2, es2, pd, objd, esd, n, c);
}
// All three operands are pointer arrays with an element stride, and the threshold depends on the
// element type through kL.
template <class T>
VlkStatusCode lcombVavaL(const T** pp1, int off1, int es1, T s1, const T** pp2, int off2, int es2, T s2, T** ppd, int offd, int esd, int n, int c) {
  return ewVavaL<T>(LCombOp<T>{s1, s2}, kL<T>, pp1, off1, es1, pp2, off2, es2, ppd, offd, esd, n, c);
}
// The parameter types match those of lcombVavaL exactly, but the second int of each operand is an
// object stride here, not an element stride.
template <class T>
VlkStatusCode lcombVavaP(const T** pp1, int off1, int obj1, T s1, const T** pp2, int off2, int obj2, T s2, T** ppd, int offd, int objd, int n, int c) {
  return ewVavaP<T>(LCombOp<T>{s1, s2}, kP, pp1, off1, obj1, pp2, off2, obj2, ppd, offd, objd, n, c);
}

}  // namespace
}  // namespace vlkm

using namespace vlkm;

extern "C" {
// C linkage rules out overloads, so each element type and access form needs its own name. T is
// deduced from every pointer and scale together, so mixing float and double in one call does not
// compile.
VLKM_API VlkStatusCode vlkmLComb_vv_32f(const float* pSrc1, int src1ElemStride, float scale1, const float* pSrc2, int src2ElemStride, float scale2, float* pDst, int dstElemStride, int length) { return lcombVv(pSrc1, src1ElemStride, scale1, pSrc2, src2ElemStride, scale2, pDst, dstElemStride, length); }
VLKM_API VlkStatusCode vlkmLComb_vv_64f(const double* pSrc1, int src1ElemStride, double scale1, const double* pSrc2, int src2ElemStride, double scale2, double* pDst, int dstElemStride, int length) { return lcombVv(pSrc1, src1ElemStride, scale1, pSrc2, src2ElemStride, scale2, pDst, dstElemStride, length); }
VLKM_API VlkStatusCode vlkmLComb_vv_32f_P(const float** ppSrc1, int src1PtrOffset, float scale1, const float** ppSrc2, int src2PtrOffset, float scale2, float** ppDst, int dstPtrOffset, int length) { return lcombVvP(ppSrc1, src1PtrOffset, scale1, ppSrc2, src2PtrOffset, scale2, ppDst, dstPtrOffset, length); }
VLKM_API VlkStatusCode vlkmLComb_vv_64f_P(const double** ppSrc1, int src1PtrOffset, double scale1, const double** ppSrc2, int src2PtrOffset, double scale2, double** ppDst, int dstPtrOffset, int length) { return lcombVvP(ppSrc1, src1PtrOffset, scale1, ppSrc2, src2PtrOffset, scale2, ppDst, dstPtrOffset, length); }
// Strides are plain ints, so a swapped pair would still compile; the object stride goes before the
// element stride.
VLKM_API VlkStatusCode vlkmLComb_vav_32f(const float* pSrc1, int src1ObjStride, int src1ElemStride, float scale1, const float* pSrc2, int src2ElemStride, float scale2, float* pDst, int dstObjStride, int dstElemStride, int length, int count) { return lcombVav(pSrc1, src1ObjStride, src1ElemStride, scale1, pSrc2, src2ElemStride, scale2, pDst, dstObjStride, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmLComb_vav_64f(const double* pSrc1, int src1ObjStride, int src1ElemStride, double scale1, const double* pSrc2, int src2ElemStride, double scale2, double* pDst, int dstObjStride, int dstElemStride, int length, int count) { return lcombVav(pSrc1, src1ObjStride, src1ElemStride, scale1, pSrc2, src2ElemStride, scale2, pDst, dstObjStride, dstElemStride, length, count); }
// Passing this call on to lcombVavP by mistake would not compile, because pSrc2 is a single-level
// pointer.
VLKM_API VlkStatusCode vlkmLComb_vav_32f_L(const float** ppSrc1, int src1PtrOffset, int src1ElemStride, float scale1, const float* pSrc2, int src2ElemStride, float scale2, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count) { return lcombVavL(ppSrc1, src1PtrOffset, src1ElemStride, scale1, pSrc2, src2ElemStride, scale2, ppDst, dstPtrOffset, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmLComb_vav_64f_L(const double** ppSrc1, int src1PtrOffset, int src1ElemStride, double scale1, const double* pSrc2, int src2ElemStride, double scale2, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count) { return lcombVavL(ppSrc1, src1PtrOffset, src1ElemStride, scale1, pSrc2, src2ElemStride, scale2, ppDst, dstPtrOffset, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmLComb_vav_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, float scale1, const float** ppSrc2, int src2PtrOffset, float scale2, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count) { return lcombVavP(ppSrc1, src1PtrOffset, src1ObjStride, scale1, ppSrc2, src2PtrOffset, scale2, ppDst, dstPtrOffset, dstObjStride, length, count); }
VLKM_API VlkStatusCode vlkmLComb_vav_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, double scale1, const double** ppSrc2, int src2PtrOffset, double scale2, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count) { return lcombVavP(ppSrc1, src1PtrOffset, src1ObjStride, scale1, ppSrc2, src2PtrOffset, scale2, ppDst, dstPtrOffset, dstObjStride, length, count); }
VLKM_API VlkStatusCode vlkmLComb_vava_32f(const float* pSrc1, int src1ObjStride, int src1ElemStride, float scale1, const float* pSrc2, int src2ObjStride, int src2ElemStride, float scale2, float* pDst, int dstObjStride, int dstElemStride, int length, int count) { return lcombVava(pSrc1, src1ObjStride, src1ElemStride, scale1, pSrc2, src2ObjStride, src2ElemStride, scale2, pDst, dstObjStride, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmLComb_vava_64f(const double* pSrc1, int src1ObjStride, int src1ElemStride, double scale1, const double* pSrc2, int src2ObjStride, int src2ElemStride, double scale2, double* pDst, int dstObjStride, int dstElemStride, int length, int count) { return lcombVava(pSrc1, src1ObjStride, src1ElemStride, scale1, pSrc2, src2ObjStride, src2ElemStride, scale2, pDst, dstObjStride, dstElemStride, length, count); }
// The compiler cannot tell this forward from one to lcombVavaP, as both take the same types; the L
// in the name must be matched by hand.
VLKM_API VlkStatusCode vlkmLComb_vava_32f_L(const float** ppSrc1, int src1PtrOffset, int src1ElemStride, float scale1, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, float scale2, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count) { return lcombVavaL(ppSrc1, src1PtrOffset, src1ElemStride, scale1, ppSrc2, src2PtrOffset, src2ElemStride, scale2, ppDst, dstPtrOffset, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmLComb_vava_64f_L(const double** ppSrc1, int src1PtrOffset, int src1ElemStride, double scale1, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, double scale2, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count) { return lcombVavaL(ppSrc1, src1PtrOffset, src1ElemStride, scale1, ppSrc2, src2PtrOffset, src2ElemStride, scale2, ppDst, dstPtrOffset, dstElemStride, length, count); }
// Likewise, this must reach the P wrapper: lcombVavaL would accept the object strides as element
// strides and use the kL threshold.
VLKM_API VlkStatusCode vlkmLComb_vava_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, float scale1, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float scale2, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count) { return lcombVavaP(ppSrc1, src1PtrOffset, src1ObjStride, scale1, ppSrc2, src2PtrOffset, src2ObjStride, scale2, ppDst, dstPtrOffset, dstObjStride, length, count); }
VLKM_API VlkStatusCode vlkmLComb_vava_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, double scale1, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double scale2, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count) { return lcombVavaP(ppSrc1, src1PtrOffset, src1ObjStride, scale1, ppSrc2, src2PtrOffset, src2ObjStride, scale2, ppDst, dstPtrOffset, dstObjStride, length, count); }
}
