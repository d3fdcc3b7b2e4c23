// Multiplication by a constant: Mul for mc, mac, tc, tac, vc, vac, vca, vaca,
// as declarations over the element-wise engine.
//
// Each entry checks its arguments in its fixed order, picks the road from the
// work measure (array forms: parallel when the measure exceeds the threshold
// of its layout, type and contiguity) and hands the engine its operands: the
// source (first operand of the product, see ops.h) and the constant. Every
// path gives the same bits: one IEEE multiplication per element.
#include <cstdint>

#include "elementwise/engine.h"
#include "elementwise/ops.h"
#include "frame/access.h"
#include "frame/check.h"
#include "frame/measure.h"
#include "frame/parallel.h"
#include "vlkm.h"

namespace vlkm {
namespace {

using i64 = std::int64_t;
using ew::Shape;
using ew::Walk;

// dst = src * val over the objects of the call, matrices or vectors.
template <bool Vec, class D, class V, class S>
VlkStatusCode scale(bool parallel, const Shape& sh, const D& d, const V& v, const S& s) {
  // The order changes here: this function takes the constant before the source, but the engine
  // gets s before v because ew::Mul is op(element, constant). Swapping them would leave ordinary
  // products alone, yet when element and constant are both NaN the result would carry the
  // constant's NaN instead of the element's.
  return ew::road<Walk::Whole, Vec>(parallel, ew::Mul{}, sh, d, s, v);
}

// Thresholds of the matrix forms (measure 2 * width * height * count).
constexpr i64 kMatS = 3500, kMatContig = 3500, kMatL32Strided = 1500, kMatL64Strided = 3500, kMatP = 1700;
// Thresholds of Mul_vac (measure 2 * length * count).
constexpr i64 kVacS32Contig = 2500, kVacContig = 3600, kVacStrided = 1440, kVacP = 1440;
// Thresholds of Mul_vca and Mul_vaca, by layout.
constexpr i64 kValsS = 2100, kValsL = 1200, kValsP = 650;

// work(2) stands leftmost because multiplication groups left to right, so each partial product has
// work's result as an operand. Written as w * h * count * 2, the first products would be plain int
// and could overflow for large batches. A 50 x 35 matrix with count 1 measures 3500, which equals
// kMatS and so does not exceed it; count 2 measures 7000 and does.
inline std::int64_t matMeasure(int w, int h, int count) { return work(2) * w * h * count; }
// The vector counterpart of matMeasure, with the same need to keep work(2) in front. Length 100
// with count 18 gives 3600: above the strided threshold of 1440, but only equal to kVacContig.
inline std::int64_t vacMeasure(int length, int count) { return work(2) * length * count; }
// Each vector counts 2 * length + 1, so the number of vectors weighs in even when they are short.
// Length 10 with count 100 gives 100 * 21 = 2100, just equal to kValsS; count 101 gives 2121 and
// exceeds it.
inline std::int64_t vacaMeasure(int length, int count) { return work(count) * (work(2) * length + 1); }
// The source vector is shared by the whole batch, so its length is added once instead of once per
// object, as vacaMeasure does. Length 20 with count 100 gives 2000 + 20 + 100 = 2120, against 4100
// from vacaMeasure. With count 1 both formulas give 2 * length + 1.
inline std::int64_t vcaMeasure(int length, int count) { return work(length) * count + length + count; }
// Threshold for the L layout of the matrix forms, the one matrix layout here whose threshold
// depends on contiguity and element type.
template <class T>
i64 matLThreshold(bool contig) {
  // Contiguous data has one threshold for both element types, so the element size matters only
  // past this line.
  if (contig) return kMatContig;
  // The size tells float (4 bytes) from double. A strided 40 x 20 matrix with count 1 measures
  // 1600: more than 1500 for float, so it goes parallel, but less than 3500 for double, so it
  // stays serial.
  return sizeof(T) == 4 ? kMatL32Strided : kMatL64Strided;
}

// Source read as stored (Mul_mc, Mul_mac) or transposed (Mul_tc, Mul_tac).
template <bool Tr, class A>
auto readAs(A a) {
  // The two returns may have different types, and a function returning auto must deduce a single
  // one. if constexpr discards the branch not taken, so an ordinary if would not do here.
  if constexpr (Tr) return trans(a);
  else return a;
}

// ---- Mul_mc, Mul_mac; with Tr, Mul_tc and Mul_tac: dst (height x width) =
// val * src^T, the source stored width x height ------------------------------------
template <bool Tr, class T>
VlkStatusCode mul_mc(const T* pSrc, int sRow, int sEl, T val, T* pDst, int dRow, int dEl, int w, int h) {
  // A nonzero status leaves the function before an accessor is built or the engine called, so no
  // element is multiplied with arguments that failed the check. The status of the check is handed
  // to the caller unchanged.
  if (VlkStatusCode st = Check<T>().null(pSrc, pDst).size(w, h).stride(sRow, sEl, dRow, dEl)) return st;
  // One flag answers for source and destination together, since both element strides go into the
  // same test. The accessors below therefore share the same compile-time choice.
  return ew::byContig(contiguous<T>(sEl, dEl), [&](auto C) {
    // The runtime flag comes back as the type of C. The value is taken from decltype(C) because
    // mat1<c> needs a constant expression, which an ordinary bool parameter could not supply.
    constexpr bool c = decltype(C)::value;
    // A single matrix does not consult a threshold: parallel is fixed to false and the count to 1.
    // w and h describe the destination. With w = 3 and h = 2 under Tr, the destination has 2 rows
    // of 3, the source is stored as 3 rows of 2, and dst(1, 2) comes from stored row 2, column 1.
    return scale<false>(false, Shape{w, h, 1}, mat1<c>(pDst, dRow, dEl), ValC<T>{val},
                        readAs<Tr>(mat1<c>(pSrc, sRow, sEl)));
  });
}
// The P form of mul_mc: both operands come through pointer tables with an offset, so there are no
// row or element strides to check and no contiguity to choose by.
template <bool Tr, class T>
VlkStatusCode mul_mcP(const T** ppSrc, int sOff, T val, T** ppDst, int dOff, int w, int h) {
  // Offsets take the place that strides have in the check of mul_mc.
  if (VlkStatusCode st = Check<T>().null(ppSrc, ppDst).size(w, h).offset(sOff, dOff)) return st;
  // The last argument of mat1P is the operand's own stored row length. The destination has rows of
  // w, while a transposed source has stored rows of h, hence Tr ? h : w. For w = 3 and h = 2 these
  // are 3 and 2; giving w to both would describe a transposed source wrongly unless the matrix is
  // square.
  return scale<false>(false, Shape{w, h, 1}, mat1P(ptrs(ppDst), dOff, w), ValC<T>{val},
                      readAs<Tr>(mat1P(ptrs(ppSrc), sOff, Tr ? h : w)));
}
// Batch form of mul_mc with one constant for all matrices; an object stride on each side leads
// from one matrix to the next.
template <bool Tr, class T>
VlkStatusCode mul_mac(const T* pSrc, int sObj, int sRow, int sEl, T val, T* pDst, int dObj, int dRow, int dEl, int w,
                      int h, int count) {
  // The count is checked between the pointers and the size, and the object strides join the row
  // and element strides in one call. Keep this sequence, as it is the entry's fixed checking
  // order.
  if (VlkStatusCode st =
          Check<T>().null(pSrc, pDst).count(count).size(w, h).stride(sObj, sRow, sEl, dObj, dRow, dEl))
    return st;
  // Measured only after the check has accepted the sizes and the count. This layout uses a single
  // threshold, so neither the element type nor the strides affect the choice of road.
  const bool par = goesParallel(matMeasure(w, h, count), kMatS);
  return ew::byContig(contiguous<T>(sEl, dEl), [&](auto C) {
    constexpr bool c = decltype(C)::value;
    // par was settled before the dispatch on contiguity, so both instantiations of this lambda
    // take the same road for the same call.
    return scale<false>(par, Shape{w, h, count}, matS<c>(pDst, dObj, dRow, dEl), ValC<T>{val},
                        readAs<Tr>(matS<c>(pSrc, sObj, sRow, sEl)));
  });
}
// The L form replaces the object stride of mul_mac with pointer tables and an offset, while row
// and element strides still describe each matrix.
template <bool Tr, class T>
VlkStatusCode mul_macL(const T** ppSrc, int sOff, int sRow, int sEl, T val, T** ppDst, int dOff, int dRow, int dEl,
                       int w, int h, int count) {
  if (VlkStatusCode st =
          Check<T>().null(ppSrc, ppDst).count(count).size(w, h).stride(sRow, sEl, dRow, dEl).offset(sOff, dOff))
    return st;
  // Kept in a variable because it is used twice: to pick the threshold and to pick the accessors.
  // Both uses must see the same answer.
  const bool contig = contiguous<T>(sEl, dEl);
  const bool par = goesParallel(matMeasure(w, h, count), matLThreshold<T>(contig));
  return ew::byContig(contig, [&](auto C) {
    constexpr bool c = decltype(C)::value;
    return scale<false>(par, Shape{w, h, count}, matL<c>(ptrs(ppDst), dOff, dRow, dEl), ValC<T>{val},
                        readAs<Tr>(matL<c>(ptrs(ppSrc), sOff, sRow, sEl)));
  });
}
// In the P form the object stride is back, next to the pointer offset, and row and element strides
// are gone.
template <bool Tr, class T>
VlkStatusCode mul_macP(const T** ppSrc, int sOff, int sObj, T val, T** ppDst, int dOff, int dObj, int w, int h,
                       int count) {
  // Strides are checked ahead of offsets, although the parameter list names each offset first.
  if (VlkStatusCode st = Check<T>().null(ppSrc, ppDst).count(count).size(w, h).stride(sObj, dObj).offset(sOff, dOff))
    return st;
  // With no element stride there is no contiguous case, so one threshold serves both types. A 50 x
  // 17 matrix with count 1 measures 1700 and stays serial; 50 x 18 measures 1800 and goes
  // parallel.
  const bool par = goesParallel(matMeasure(w, h, count), kMatP);
  // As in mul_mcP, the row length follows how the operand is stored: w for the destination, h for
  // a transposed source.
  return scale<false>(par, Shape{w, h, count}, matP(ptrs(ppDst), dOff, dObj, w), ValC<T>{val},
                      readAs<Tr>(matP(ptrs(ppSrc), sOff, sObj, Tr ? h : w)));
}

// ---- Mul_vc, Mul_vac: vectors times one constant -------------------------------------
template <class T>
VlkStatusCode mul_vc(const T* pSrc, int sEl, T val, T* pDst, int dEl, int length) {
  // A vector has one size and no count, so the check is that of mul_mc with length in place of
  // width and height.
  if (VlkStatusCode st = Check<T>().null(pSrc, pDst).size(length).stride(sEl, dEl)) return st;
  return ew::byContig(contiguous<T>(sEl, dEl), [&](auto C) {
    constexpr bool c = decltype(C)::value;
    // A vector is passed as a shape of height 1 with its length as the width. The template
    // argument true tells the engine that the accessors are vector accessors, so it must agree
    // with the ew::vec family used here.
    return scale<true>(false, Shape{length, 1, 1}, ew::vec1<c>(pDst, dEl), ValC<T>{val}, ew::vec1<c>(pSrc, sEl));
  });
}
template <class T>
VlkStatusCode mul_vcP(const T** ppSrc, int sOff, T val, T** ppDst, int dOff, int length) {
  // No strides are checked because the P form takes none.
  if (VlkStatusCode st = Check<T>().null(ppSrc, ppDst).size(length).offset(sOff, dOff)) return st;
  // Both operands get the same length; vectors have no transposed form, so nothing like the Tr ? h
  // : w of the matrices is needed.
  return scale<true>(false, Shape{length, 1, 1}, ew::vec1P(ptrs(ppDst), dOff, length), ValC<T>{val},
                     ew::vec1P(ptrs(ppSrc), sOff, length));
}
template <class T>
VlkStatusCode mul_vac(const T* pSrc, int sObj, int sEl, T val, T* pDst, int dObj, int dEl, int length, int count) {
  if (VlkStatusCode st = Check<T>().null(pSrc, pDst).count(count).size(length).stride(sObj, sEl, dObj, dEl)) return st;
  const bool contig = contiguous<T>(sEl, dEl);
  // Strided data is settled first, whatever the type; only contiguous data asks for the element
  // size. Length 64 with count 20 measures 2560, which goes parallel for strided data of either
  // type and for contiguous float (2500), but not for contiguous double (3600).
  const i64 t = !contig ? kVacStrided : sizeof(T) == 4 ? kVacS32Contig : kVacContig;
  const bool par = goesParallel(vacMeasure(length, count), t);
  return ew::byContig(contig, [&](auto C) {
    constexpr bool c = decltype(C)::value;
    // The constant is wrapped in ValC, which takes no stride or offset: the whole batch shares one
    // value, unlike the valS and valL of the forms below.
    return scale<true>(par, Shape{length, 1, count}, ew::vecS<c>(pDst, dObj, dEl), ValC<T>{val},
                       ew::vecS<c>(pSrc, sObj, sEl));
  });
}
template <class T>
VlkStatusCode mul_vacL(const T** ppSrc, int sOff, int sEl, T val, T** ppDst, int dOff, int dEl, int length,
                       int count) {
  if (VlkStatusCode st =
          Check<T>().null(ppSrc, ppDst).count(count).size(length).stride(sEl, dEl).offset(sOff, dOff))
    return st;
  const bool contig = contiguous<T>(sEl, dEl);
  // Unlike mul_vac, this layout does not single out contiguous float. The measure of 2560 that
  // goes parallel there stays below 3600 here, so contiguous float vectors of that size remain
  // serial.
  const bool par = goesParallel(vacMeasure(length, count), contig ? kVacContig : kVacStrided);
  return ew::byContig(contig, [&](auto C) {
    constexpr bool c = decltype(C)::value;
    return scale<true>(par, Shape{length, 1, count}, ew::vecL<c>(ptrs(ppDst), dOff, dEl), ValC<T>{val},
                       ew::vecL<c>(ptrs(ppSrc), sOff, sEl));
  });
}
template <class T>
VlkStatusCode mul_vacP(const T** ppSrc, int sOff, int sObj, T val, T** ppDst, int dOff, int dObj, int length,
                       int count) {
  if (VlkStatusCode st =
          Check<T>().null(ppSrc, ppDst).count(count).size(length).stride(sObj, dObj).offset(sOff, dOff))
    return st;
  // Length 72 with count 10 measures 1440 and stays serial, since the threshold must be exceeded;
  // length 73 measures 1460 and goes parallel.
  const bool par = goesParallel(vacMeasure(length, count), kVacP);
  return scale<true>(par, Shape{length, 1, count}, ew::vecP(ptrs(ppDst), dOff, dObj, length), ValC<T>{val},
                     ew::vecP(ptrs(ppSrc), sOff, sObj, length));
}

// ---- Mul_vaca, Mul_vca: one constant per destination vector -----------------------------
template <class T>
VlkStatusCode mul_vaca(const T* pSrc, int sObj, int sEl, const T* pVals, int vStride, T* pDst, int dObj, int dEl,
                       int length, int count) {
  // The constants are an input like the source, so pVals is part of the null check and vStride of
  // the stride check, each at its place in the parameter order.
  if (VlkStatusCode st =
          Check<T>().null(pSrc, pVals, pDst).count(count).size(length).stride(sObj, sEl, vStride, dObj, dEl))
    return st;
  // A single threshold for both element types and any element stride, so contiguity affects only
  // the accessors here, not the road.
  const bool par = goesParallel(vacaMeasure(length, count), kValsS);
  // Only the element strides of the vectors are tested. vStride is left out, so widely spaced
  // constants do not keep the vectors from being treated as contiguous.
  return ew::byContig(contiguous<T>(sEl, dEl), [&](auto C) {
    constexpr bool c = decltype(C)::value;
    return scale<true>(par, Shape{length, 1, count}, ew::vecS<c>(pDst, dObj, dEl), valS(pVals, vStride),
                       ew::vecS<c>(pSrc, sObj, sEl));
  });
}
template <class T>
VlkStatusCode mul_vacaL(const T** ppSrc, int sOff, int sEl, const T** ppVals, int vOff, T** ppDst, int dOff, int dEl,
                        int length, int count) {
  // In this layout the constants also come through a pointer table, so vOff is checked with the
  // offsets and there is no value stride.
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc, ppVals, ppDst)
                             .count(count)
                             .size(length)
                             .stride(sEl, dEl)
                             .offset(sOff, vOff, dOff))
    return st;
  // With length 10 each vector counts 21: count 57 gives 1197 and stays serial, count 58 gives
  // 1218 and goes parallel.
  const bool par = goesParallel(vacaMeasure(length, count), kValsL);
  return ew::byContig(contiguous<T>(sEl, dEl), [&](auto C) {
    constexpr bool c = decltype(C)::value;
    return scale<true>(par, Shape{length, 1, count}, ew::vecL<c>(ptrs(ppDst), dOff, dEl), valL(ptrs(ppVals), vOff),
                       ew::vecL<c>(ptrs(ppSrc), sOff, sEl));
  });
}
template <class T>
VlkStatusCode mul_vacaP(const T** ppSrc, int sOff, int sObj, const T* pVals, int vStride, T** ppDst, int dOff,
                        int dObj, int length, int count) {
  // The vectors come through pointer tables but the constants remain a plain strided array.
  // vStride is therefore checked as a stride, and the offsets belong to source and destination
  // alone.
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc, pVals, ppDst)
                             .count(count)
                             .size(length)
                             .stride(sObj, vStride, dObj)
                             .offset(sOff, dOff))
    return st;
  // The lowest of the three kVals thresholds. With length 12 each vector counts 25, so count 26
  // gives exactly 650 and stays serial, while count 27 gives 675.
  const bool par = goesParallel(vacaMeasure(length, count), kValsP);
  return scale<true>(par, Shape{length, 1, count}, ew::vecP(ptrs(ppDst), dOff, dObj, length), valS(pVals, vStride),
                     ew::vecP(ptrs(ppSrc), sOff, sObj, length));
}
template <class T>
VlkStatusCode mul_vca(const T* pSrc, int sEl, const T* pVals, int vStride, T* pDst, int dObj, int dEl, int length,
                      int count) {
  // The source is one vector, so it has an element stride but no object stride; the destination
  // has both.
  if (VlkStatusCode st =
          Check<T>().null(pSrc, pVals, pDst).count(count).size(length).stride(sEl, vStride, dObj, dEl))
    return st;
  // Uses the measure that counts the shared source once, but the same threshold as mul_vaca in
  // this layout.
  const bool par = goesParallel(vcaMeasure(length, count), kValsS);
  return ew::byContig(contiguous<T>(sEl, dEl), [&](auto C) {
    constexpr bool c = decltype(C)::value;
    // vec1 describes one vector, while the shape asks for count objects. single adapts it so that
    // each object reads the same source, scaled by its own constant.
    return scale<true>(par, Shape{length, 1, count}, ew::vecS<c>(pDst, dObj, dEl), valS(pVals, vStride),
                       single(ew::vec1<c>(pSrc, sEl)));
  });
}
template <class T>
VlkStatusCode mul_vcaL(const T* pSrc, int sEl, const T** ppVals, int vOff, T** ppDst, int dOff, int dEl, int length,
                       int count) {
  // Only constants and destinations come through pointer tables. The source is a direct pointer,
  // so it brings an element stride to the check but no offset.
  if (VlkStatusCode st =
          Check<T>().null(pSrc, ppVals, ppDst).count(count).size(length).stride(sEl, dEl).offset(vOff, dOff))
    return st;
  // Length 30 with count 37 gives 1110 + 67 = 1177 and stays serial; count 38 gives 1140 + 68 =
  // 1208 and goes parallel.
  const bool par = goesParallel(vcaMeasure(length, count), kValsL);
  return ew::byContig(contiguous<T>(sEl, dEl), [&](auto C) {
    constexpr bool c = decltype(C)::value;
    return scale<true>(par, Shape{length, 1, count}, ew::vecL<c>(ptrs(ppDst), dOff, dEl), valL(ptrs(ppVals), vOff),
                       single(ew::vec1<c>(pSrc, sEl)));
  });
}
template <class T>
VlkStatusCode mul_vcaP(const T** ppSrc, int sOff, const T* pVals, int vStride, T** ppDst, int dOff, int dObj,
                       int length, int count) {
  // Here the source is reached through pointers as well and has an offset, yet still no object
  // stride, because there is only one source vector.
  if (VlkStatusCode st =
          Check<T>().null(ppSrc, pVals, ppDst).count(count).size(length).stride(vStride, dObj).offset(sOff, dOff))
    return st;
  // Length 24 with count 25 gives 600 + 49 = 649, just under the threshold; count 26 gives 624 +
  // 50 = 674 and goes parallel.
  const bool par = goesParallel(vcaMeasure(length, count), kValsP);
  return scale<true>(par, Shape{length, 1, count}, ew::vecP(ptrs(ppDst), dOff, dObj, length), valS(pVals, vStride),
                     single(ew::vec1P(ptrs(ppSrc), sOff, length)));
}

}  // namespace
}  // namespace vlkm

using namespace vlkm;

extern "C" {
// Only Tr is written out; T is deduced from the pointers and val, so a mix of float and double
// would not compile. The strides and sizes are all int, however, so two of them swapped in a
// forwarding call would compile without complaint. Check the order against the template when
// editing an entry.
VLKM_API VlkStatusCode vlkmMul_mc_32f(const float* pSrc, int srcRowStride, int srcElemStride, float val, float* pDst, int dstRowStride, int dstElemStride, int width, int height) { return mul_mc<false>(pSrc, srcRowStride, srcElemStride, val, pDst, dstRowStride, dstElemStride, width, height); }
VLKM_API VlkStatusCode vlkmMul_mc_64f(const double* pSrc, int srcRowStride, int srcElemStride, double val, double* pDst, int dstRowStride, int dstElemStride, int width, int height) { return mul_mc<false>(pSrc, srcRowStride, srcElemStride, val, pDst, dstRowStride, dstElemStride, width, height); }
VLKM_API VlkStatusCode vlkmMul_mc_32f_P(const float** ppSrc, int srcPtrOffset, float val, float** ppDst, int dstPtrOffset, int width, int height) { return mul_mcP<false>(ppSrc, srcPtrOffset, val, ppDst, dstPtrOffset, width, height); }
VLKM_API VlkStatusCode vlkmMul_mc_64f_P(const double** ppSrc, int srcPtrOffset, double val, double** ppDst, int dstPtrOffset, int width, int height) { return mul_mcP<false>(ppSrc, srcPtrOffset, val, ppDst, dstPtrOffset, width, height); }
// The tc entries differ from mc only in the template argument true. width and height keep
// describing the destination, so the caller's source is stored as width rows of height elements.
VLKM_API VlkStatusCode vlkmMul_tc_32f(const float* pSrc, int srcRowStride, int srcElemStride, float val, float* pDst, int dstRowStride, int dstElemStride, int width, int height) { return mul_mc<true>(pSrc, srcRowStride, srcElemStride, val, pDst, dstRowStride, dstElemStride, width, height); }
VLKM_API VlkStatusCode vlkmMul_tc_64f(const double* pSrc, int srcRowStride, int srcElemStride, double val, double* pDst, int dstRowStride, int dstElemStride, int width, int height) { return mul_mc<true>(pSrc, srcRowStride, srcElemStride, val, pDst, dstRowStride, dstElemStride, width, height); }
VLKM_API VlkStatusCode vlkmMul_tc_32f_P(const float** ppSrc, int srcPtrOffset, float val, float** ppDst, int dstPtrOffset, int width, int height) { return mul_mcP<true>(ppSrc, srcPtrOffset, val, ppDst, dstPtrOffset, width, height); }
VLKM_API VlkStatusCode vlkmMul_tc_64f_P(const double** ppSrc, int srcPtrOffset, double val, double** ppDst, int dstPtrOffset, int width, int height) { return mul_mcP<true>(ppSrc, srcPtrOffset, val, ppDst, dstPtrOffset, width, height); }
VLKM_API VlkStatusCode vlkmMul_mac_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float val, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count) { return mul_mac<false>(pSrc, srcObjStride, srcRowStride, srcElemStride, val, pDst, dstObjStride, dstRowStride, dstElemStride, width, height, count); }
VLKM_API VlkStatusCode vlkmMul_mac_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double val, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count) { return mul_mac<false>(pSrc, srcObjStride, srcRowStride, srcElemStride, val, pDst, dstObjStride, dstRowStride, dstElemStride, width, height, count); }
VLKM_API VlkStatusCode vlkmMul_mac_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float val, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count) { return mul_macL<false>(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, val, ppDst, dstPtrOffset, dstRowStride, dstElemStride, width, height, count); }
VLKM_API VlkStatusCode vlkmMul_mac_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double val, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count) { return mul_macL<false>(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, val, ppDst, dstPtrOffset, dstRowStride, dstElemStride, width, height, count); }
// In the P layout the pointer offset comes before the object stride, for source and destination
// alike, matching the parameters of mul_macP.
VLKM_API VlkStatusCode vlkmMul_mac_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float val, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count) { return mul_macP<false>(ppSrc, srcPtrOffset, srcObjStride, val, ppDst, dstPtrOffset, dstObjStride, width, height, count); }
VLKM_API VlkStatusCode vlkmMul_mac_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double val, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count) { return mul_macP<false>(ppSrc, srcPtrOffset, srcObjStride, val, ppDst, dstPtrOffset, dstObjStride, width, height, count); }
VLKM_API VlkStatusCode vlkmMul_tac_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float val, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count) { return mul_mac<true>(pSrc, srcObjStride, srcRowStride, srcElemStride, val, pDst, dstObjStride, dstRowStride, dstElemStride, width, height, count); }
VLKM_API VlkStatusCode vlkmMul_tac_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double val, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count) { return mul_mac<true>(pSrc, srcObjStride, srcRowStride, srcElemStride, val, pDst, dstObjStride, dstRowStride, dstElemStride, width, height, count); }
VLKM_API VlkStatusCode vlkmMul_tac_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float val, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count) { return mul_macL<true>(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, val, ppDst, dstPtrOffset, dstRowStride, dstElemStride, width, height, count); }
VLKM_API VlkStatusCode vlkmMul_tac_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double val, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count) { return mul_macL<true>(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, val, ppDst, dstPtrOffset, dstRowStride, dstElemStride, width, height, count); }
VLKM_API VlkStatusCode vlkmMul_tac_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float val, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count) { return mul_macP<true>(ppSrc, srcPtrOffset, srcObjStride, val, ppDst, dstPtrOffset, dstObjStride, width, height, count); }
VLKM_API VlkStatusCode vlkmMul_tac_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double val, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count) { return mul_macP<true>(ppSrc, srcPtrOffset, srcObjStride, val, ppDst, dstPtrOffset, dstObjStride, width, height, count); }
// The vector templates have no Tr parameter, so from here on no template argument is written and
// the element type is deduced entirely.
VLKM_API VlkStatusCode vlkmMul_vc_32f(const float* pSrc, int srcElemStride, float val, float* pDst, int dstElemStride, int length) { return mul_vc(pSrc, srcElemStride, val, pDst, dstElemStride, length); }
VLKM_API VlkStatusCode vlkmMul_vc_64f(const double* pSrc, int srcElemStride, double val, double* pDst, int dstElemStride, int length) { return mul_vc(pSrc, srcElemStride, val, pDst, dstElemStride, length); }
VLKM_API VlkStatusCode vlkmMul_vc_32f_P(const float** ppSrc, int srcPtrOffset, float val, float** ppDst, int dstPtrOffset, int length) { return mul_vcP(ppSrc, srcPtrOffset, val, ppDst, dstPtrOffset, length); }
VLKM_API VlkStatusCode vlkmMul_vc_64f_P(const double** ppSrc, int srcPtrOffset, double val, double** ppDst, int dstPtrOffset, int length) { return mul_vcP(ppSrc, srcPtrOffset, val, ppDst, dstPtrOffset, length); }
VLKM_API VlkStatusCode vlkmMul_vac_32f(const float* pSrc, int srcObjStride, int srcElemStride, float val, float* pDst, int dstObjStride, int dstElemStride, int length, int count) { return mul_vac(pSrc, srcObjStride, srcElemStride, val, pDst, dstObjStride, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vac_64f(const double* pSrc, int srcObjStride, int srcElemStride, double val, double* pDst, int dstObjStride, int dstElemStride, int length, int count) { return mul_vac(pSrc, srcObjStride, srcElemStride, val, pDst, dstObjStride, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vac_32f_L(const float** ppSrc, int srcPtrOffset, int srcElemStride, float val, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count) { return mul_vacL(ppSrc, srcPtrOffset, srcElemStride, val, ppDst, dstPtrOffset, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vac_64f_L(const double** ppSrc, int srcPtrOffset, int srcElemStride, double val, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count) { return mul_vacL(ppSrc, srcPtrOffset, srcElemStride, val, ppDst, dstPtrOffset, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vac_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float val, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count) { return mul_vacP(ppSrc, srcPtrOffset, srcObjStride, val, ppDst, dstPtrOffset, dstObjStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vac_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double val, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count) { return mul_vacP(ppSrc, srcPtrOffset, srcObjStride, val, ppDst, dstPtrOffset, dstObjStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vaca_32f(const float* pSrc, int srcObjStride, int srcElemStride, const float* pVals, int valStride, float* pDst, int dstObjStride, int dstElemStride, int length, int count) { return mul_vaca(pSrc, srcObjStride, srcElemStride, pVals, valStride, pDst, dstObjStride, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vaca_64f(const double* pSrc, int srcObjStride, int srcElemStride, const double* pVals, int valStride, double* pDst, int dstObjStride, int dstElemStride, int length, int count) { return mul_vaca(pSrc, srcObjStride, srcElemStride, pVals, valStride, pDst, dstObjStride, dstElemStride, length, count); }
// ppVals is a table of pointers in the L entries, while the plain and P entries of vaca take pVals
// with valStride.
VLKM_API VlkStatusCode vlkmMul_vaca_32f_L(const float** ppSrc, int srcPtrOffset, int srcElemStride, const float** ppVals, int valPtrOffset, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count) { return mul_vacaL(ppSrc, srcPtrOffset, srcElemStride, ppVals, valPtrOffset, ppDst, dstPtrOffset, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vaca_64f_L(const double** ppSrc, int srcPtrOffset, int srcElemStride, const double** ppVals, int valPtrOffset, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count) { return mul_vacaL(ppSrc, srcPtrOffset, srcElemStride, ppVals, valPtrOffset, ppDst, dstPtrOffset, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vaca_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, const float* pVals, int valStride, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count) { return mul_vacaP(ppSrc, srcPtrOffset, srcObjStride, pVals, valStride, ppDst, dstPtrOffset, dstObjStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vaca_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, const double* pVals, int valStride, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count) { return mul_vacaP(ppSrc, srcPtrOffset, srcObjStride, pVals, valStride, ppDst, dstPtrOffset, dstObjStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vca_32f(const float* pSrc, int srcElemStride, const float* pVals, int valStride, float* pDst, int dstObjStride, int dstElemStride, int length, int count) { return mul_vca(pSrc, srcElemStride, pVals, valStride, pDst, dstObjStride, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vca_64f(const double* pSrc, int srcElemStride, const double* pVals, int valStride, double* pDst, int dstObjStride, int dstElemStride, int length, int count) { return mul_vca(pSrc, srcElemStride, pVals, valStride, pDst, dstObjStride, dstElemStride, length, count); }
// pSrc is a single pointer even in this L entry, because all destinations share one source vector;
// the P entries below take ppSrc with an offset instead.
VLKM_API VlkStatusCode vlkmMul_vca_32f_L(const float* pSrc, int srcElemStride, const float** ppVals, int valPtrOffset, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count) { return mul_vcaL(pSrc, srcElemStride, ppVals, valPtrOffset, ppDst, dstPtrOffset, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vca_64f_L(const double* pSrc, int srcElemStride, const double** ppVals, int valPtrOffset, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count) { return mul_vcaL(pSrc, srcElemStride, ppVals, valPtrOffset, ppDst, dstPtrOffset, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vca_32f_P(const float** ppSrc, int srcPtrOffset, const float* pVals, int valStride, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count) { return mul_vcaP(ppSrc, srcPtrOffset, pVals, valStride, ppDst, dstPtrOffset, dstObjStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vca_64f_P(const double** ppSrc, int srcPtrOffset, const double* pVals, int valStride, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count) { return mul_vcaP(ppSrc, srcPtrOffset, pVals, valStride, ppDst, dstPtrOffset, dstObjStride, length, count); }
}
