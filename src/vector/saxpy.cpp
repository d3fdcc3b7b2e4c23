// Saxpy: dst = src1 * scale + src2, the product and the sum each rounded to
// the element type (no fused multiply-add); the same bits on every road.
#include "vector/elementwise.h"

namespace vlkm {
namespace {

// One name for the operation, so that each wrapper below hands the ew calls the same functor.
// SaxpyOp<T>{sc} is built afresh from the caller's scale in every call, so no scale is kept from
// one call to the next.
template <class T>
using SaxpyOp = ew::Axpy<T>;

// Thresholds of the measure 2*n*count + n (vav, vva) or 3*n*count (vava).
template <class T>
constexpr Thr kStd = isF<T> ? Thr{3000, 2000} : Thr{3000, 1200};
// Pair for the vav and vava calls on lists with one pointer per object. Both wrappers read it, so
// a change made for one moves the other as well.
template <class T>
constexpr Thr kVavL = isF<T> ? Thr{1500, 1000} : Thr{1000, 1000};
// Pair for the vva calls on the same kind of lists. It differs from kVavL for float alone, in the
// second number (1500 against 1000); the double pairs are equal, so merging the two would change
// float calls.
template <class T>
constexpr Thr kVvaL = isF<T> ? Thr{1500, 1500} : Thr{1000, 1000};
// One number instead of a pair, shared by float and double and by the three array forms on
// per-element lists. For n = 3 the vav measure is 1197 at 199 objects and 1203 at 200, the first
// count past it; the vava measure passes it at 134 objects (3*3*134 = 1206).
constexpr std::int64_t kP = 1200;

// A single vector has no object count, so no threshold goes along. The scale multiplies src1 alone
// and the sources cannot trade places: src1 = 2, scale = 3, src2 = 4 gives 10, while the sources
// swapped give 14.
template <class T>
VlkStatusCode saxpyVv(const T* p1, int es1, T sc, const T* p2, int es2, T* pd, int esd, int n) {
  return ewVv<T>(SaxpyOp<T>{sc}, p1, es1, p2, es2, pd, esd, n);
}
// No operand has an element stride here: each element is found through its own list entry, and one
// offset serves the operand's whole list.
template <class T>
VlkStatusCode saxpyVvP(const T** pp1, int off1, T sc, const T** pp2, int off2, T** ppd, int offd, int n) {
  return ewVvP<T>(SaxpyOp<T>{sc}, pp1, off1, pp2, off2, ppd, offd, n);
}
// Src2 has no object stride, so its n elements are added to every object. They enter the measure
// once, as the lone n: for n = 4 and c = 100 it is 2*4*100 + 4 = 804.
template <class T>
VlkStatusCode saxpyVav(const T* p1, int obj1, int es1, T sc, const T* p2, int es2, T* pd, int objd, int esd, int n, int c) {
  return ewVav<T>(SaxpyOp<T>{sc}, kStd<T>, p1, obj1, es1, p2, es2, pd, objd, esd, n, c);
}
// An offset stands where the object stride stood for src1 and dst, while src2 stays a plain
// strided vector. Offsets and strides are all int, so a swapped pair still compiles; the order is
// offset first, then element stride.
template <class T>
VlkStatusCode saxpyVavL(const T** pp1, int off1, int es1, T sc, const T* p2, int es2, T** ppd, int offd, int esd, int n, int c) {
  return ewVavL<T>(SaxpyOp<T>{sc}, kVavL<T>, pp1, off1, es1, p2, es2, ppd, offd, esd, n, c);
}
// All three operands are lists, even the shared src2. Its missing object stride is what marks it
// as shared, whereas obj1 and objd lead from one object to the next under the same list entries.
template <class T>
VlkStatusCode saxpyVavP(const T** pp1, int off1, int obj1, T sc, const T** pp2, int off2, T** ppd, int offd, int objd, int n, int c) {
  return ewVavP<T>(SaxpyOp<T>{sc}, kP, pp1, off1, obj1, pp2, off2, ppd, offd, objd, n, c);
}
// Mirror of saxpyVav: the scaled operand is now the shared one and src2 varies by object. One
// operand is still a single vector, so the measure keeps its form and the same kStd applies.
template <class T>
VlkStatusCode saxpyVva(const T* p1, int es1, T sc, const T* p2, int obj2, int es2, T* pd, int objd, int esd, int n, int c) {
  return ewVva<T>(SaxpyOp<T>{sc}, kStd<T>, p1, es1, p2, obj2, es2, pd, objd, esd, n, c);
}
// The one wrapper that takes kVvaL. Here p1 is the plain vector and only src2 and dst come as
// lists.
template <class T>
VlkStatusCode saxpyVvaL(const T* p1, int es1, T sc, const T** pp2, int off2, int es2, T** ppd, int offd, int esd, int n, int c) {
  return ewVvaL<T>(SaxpyOp<T>{sc}, kVvaL<T>, p1, es1, pp2, off2, es2, ppd, offd, esd, n, c);
}
// Src1 has just a list and an offset, so every object reads the same first source; obj2 and objd
// do the stepping for the other two.
template <class T>
VlkStatusCode saxpyVvaP(const T** pp1, int off1, T sc, const T** pp2, int off2, int obj2, T** ppd, int offd, int objd, int n, int c) {
  return ewVvaP<T>(SaxpyOp<T>{sc}, kP, pp1, off1, pp2, off2, obj2, ppd, offd, objd, n, c);
}
// Each object has a source pair of its own, so all three operands count in full: for n = 3 the
// measure is 2997 at 333 objects and 3006 at 334.
template <class T>
VlkStatusCode saxpyVava(const T* p1, int obj1, int es1, T sc, const T* p2, int obj2, int es2, T* pd, int objd, int esd, int n, int c) {
  return ewVava<T>(SaxpyOp<T>{sc}, kStd<T>, p1, obj1, es1, p2, obj2, es2, pd, objd, esd, n, c);
}
// Uses the vav pair although src2 is an array too. For n = 4 and c = 100 the measure is 1200 here
// against 804 for vav, so the same pair is reached with fewer objects.
template <class T>
VlkStatusCode saxpyVavaL(const T** pp1, int off1, int es1, T sc, const T** pp2, int off2, int es2, T** ppd, int offd, int esd, int n, int c) {
  return ewVavaL<T>(SaxpyOp<T>{sc}, kVavL<T>, pp1, off1, es1, pp2, off2, es2, ppd, offd, esd, n, c);
}
// Every operand is a list, an offset and an object stride. The list entries place the elements, so
// the lists grow with n and not with c.
template <class T>
VlkStatusCode saxpyVavaP(const T** pp1, int off1, int obj1, T sc, const T** pp2, int off2, int obj2, T** ppd, int offd, int objd, int n, int c) {
  return ewVavaP<T>(SaxpyOp<T>{sc}, kP, pp1, off1, obj1, pp2, off2, obj2, ppd, offd, objd, n, c);
}

}  // namespace
}  // namespace vlkm

using namespace vlkm;

extern "C" {
// C linkage allows no overloads, so type and layout are spelled in each name and T is deduced from
// the arguments. Both sources, the scale and the destination must agree on T, or the call does not
// compile. The wrapper's status is returned unchanged.
VLKM_API VlkStatusCode vlkmSaxpy_vv_32f(const float* pSrc1, int src1ElemStride, float scale, const float* pSrc2, int src2ElemStride, float* pDst, int dstElemStride, int length) { return saxpyVv(pSrc1, src1ElemStride, scale, pSrc2, src2ElemStride, pDst, dstElemStride, length); }
VLKM_API VlkStatusCode vlkmSaxpy_vv_64f(const double* pSrc1, int src1ElemStride, double scale, const double* pSrc2, int src2ElemStride, double* pDst, int dstElemStride, int length) { return saxpyVv(pSrc1, src1ElemStride, scale, pSrc2, src2ElemStride, pDst, dstElemStride, length); }
// A float** does not convert to const float** by itself, so a caller holding a list of writable
// pointers has to cast it for the sources.
VLKM_API VlkStatusCode vlkmSaxpy_vv_32f_P(const float** ppSrc1, int src1PtrOffset, float scale, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset, int length) { return saxpyVvP(ppSrc1, src1PtrOffset, scale, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset, length); }
VLKM_API VlkStatusCode vlkmSaxpy_vv_64f_P(const double** ppSrc1, int src1PtrOffset, double scale, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset, int length) { return saxpyVvP(ppSrc1, src1PtrOffset, scale, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset, length); }
// The array exports end in length, then count: elements per vector first, number of vectors
// second. Both are int, so the order is the caller's to keep.
VLKM_API VlkStatusCode vlkmSaxpy_vav_32f(const float* pSrc1, int src1ObjStride, int src1ElemStride, float scale, const float* pSrc2, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int length, int count) { return saxpyVav(pSrc1, src1ObjStride, src1ElemStride, scale, pSrc2, src2ElemStride, pDst, dstObjStride, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmSaxpy_vav_64f(const double* pSrc1, int src1ObjStride, int src1ElemStride, double scale, const double* pSrc2, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int length, int count) { return saxpyVav(pSrc1, src1ObjStride, src1ElemStride, scale, pSrc2, src2ElemStride, pDst, dstObjStride, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmSaxpy_vav_32f_L(const float** ppSrc1, int src1PtrOffset, int src1ElemStride, float scale, const float* pSrc2, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count) { return saxpyVavL(ppSrc1, src1PtrOffset, src1ElemStride, scale, pSrc2, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmSaxpy_vav_64f_L(const double** ppSrc1, int src1PtrOffset, int src1ElemStride, double scale, const double* pSrc2, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count) { return saxpyVavL(ppSrc1, src1PtrOffset, src1ElemStride, scale, pSrc2, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmSaxpy_vav_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, float scale, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count) { return saxpyVavP(ppSrc1, src1PtrOffset, src1ObjStride, scale, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset, dstObjStride, length, count); }
VLKM_API VlkStatusCode vlkmSaxpy_vav_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, double scale, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count) { return saxpyVavP(ppSrc1, src1PtrOffset, src1ObjStride, scale, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset, dstObjStride, length, count); }
VLKM_API VlkStatusCode vlkmSaxpy_vva_32f(const float* pSrc1, int src1ElemStride, float scale, const float* pSrc2, int src2ObjStride, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int length, int count) { return saxpyVva(pSrc1, src1ElemStride, scale, pSrc2, src2ObjStride, src2ElemStride, pDst, dstObjStride, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmSaxpy_vva_64f(const double* pSrc1, int src1ElemStride, double scale, const double* pSrc2, int src2ObjStride, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int length, int count) { return saxpyVva(pSrc1, src1ElemStride, scale, pSrc2, src2ObjStride, src2ElemStride, pDst, dstObjStride, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmSaxpy_vva_32f_L(const float* pSrc1, int src1ElemStride, float scale, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count) { return saxpyVvaL(pSrc1, src1ElemStride, scale, ppSrc2, src2PtrOffset, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmSaxpy_vva_64f_L(const double* pSrc1, int src1ElemStride, double scale, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count) { return saxpyVvaL(pSrc1, src1ElemStride, scale, ppSrc2, src2PtrOffset, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmSaxpy_vva_32f_P(const float** ppSrc1, int src1PtrOffset, float scale, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count) { return saxpyVvaP(ppSrc1, src1PtrOffset, scale, ppSrc2, src2PtrOffset, src2ObjStride, ppDst, dstPtrOffset, dstObjStride, length, count); }
VLKM_API VlkStatusCode vlkmSaxpy_vva_64f_P(const double** ppSrc1, int src1PtrOffset, double scale, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count) { return saxpyVvaP(ppSrc1, src1PtrOffset, scale, ppSrc2, src2PtrOffset, src2ObjStride, ppDst, dstPtrOffset, dstObjStride, length, count); }
VLKM_API VlkStatusCode vlkmSaxpy_vava_32f(const float* pSrc1, int src1ObjStride, int src1ElemStride, float scale, const float* pSrc2, int src2ObjStride, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int length, int count) { return saxpyVava(pSrc1, src1ObjStride, src1ElemStride, scale, pSrc2, src2ObjStride, src2ElemStride, pDst, dstObjStride, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmSaxpy_vava_64f(const double* pSrc1, int src1ObjStride, int src1ElemStride, double scale, const double* pSrc2, int src2ObjStride, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int length, int count) { return saxpyVava(pSrc1, src1ObjStride, src1ElemStride, scale, pSrc2, src2ObjStride, src2ElemStride, pDst, dstObjStride, dstElemStride, length, count); }
// This export and its _P counterpart have identical parameter types. The int after each offset is
// an element stride here and an object stride there, so calling the wrong one compiles and reads
// the lists differently.
VLKM_API VlkStatusCode vlkmSaxpy_vava_32f_L(const float** ppSrc1, int src1PtrOffset, int src1ElemStride, float scale, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count) { return saxpyVavaL(ppSrc1, src1PtrOffset, src1ElemStride, scale, ppSrc2, src2PtrOffset, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmSaxpy_vava_64f_L(const double** ppSrc1, int src1PtrOffset, int src1ElemStride, double scale, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count) { return saxpyVavaL(ppSrc1, src1PtrOffset, src1ElemStride, scale, ppSrc2, src2PtrOffset, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmSaxpy_vava_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, float scale, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count) { return saxpyVavaP(ppSrc1, src1PtrOffset, src1ObjStride, scale, ppSrc2, src2PtrOffset, src2ObjStride, ppDst, dstPtrOffset, dstObjStride, length, count); }
VLKM_API VlkStatusCode vlkmSaxpy_vava_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, double scale, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count) { return saxpyVavaP(ppSrc1, src1PtrOffset, src1ObjStride, scale, ppSrc2, src2PtrOffset, src2ObjStride, ppDst, dstPtrOffset, dstObjStride, length, count); }
}
