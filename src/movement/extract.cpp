// Extract: one matrix, transposed matrix or vector, or an array of them, from
// any layout into dense row-major storage (`width` elements per row, objects
// back to back), element by element as raw bit patterns.
//
// A transposed source is written as the matrix it stands for: result element
// (r, c) is stored element (c, r). Sizes are tested before `count`, and the
// object stride of an array is tested whatever `count` is. The pointer-per-
// element single forms test the sizes before the pointers, except the float
// vector, which tests the pointers first.
#include <type_traits>

#include "elementwise/engine.h"
#include "elementwise/ops.h"
#include "frame/move.h"

namespace vlkm {
namespace {

// Gathers a matrix, a transposed matrix or a vector, or an array of them, into one dense block.
// Exported functions describe the source layout and call one of three checking functions:
// extractOne for a single strided object, extractOneP for a single object with a pointer per
// element, and extractArray for arrays in any layout. Each returns an error status before touching
// pDst, or ends in extractObjects, where all the writing happens. Transposition is a compile-time
// flag that changes how the source is read, never how the result is laid out. Order concerns
// extractOneP alone and decides whether null pointers or bad sizes are answered for when both
// occur.
enum class Order { SizesFirst, PointersFirst };

// Object-major: object by object, row by row, so pDst fills from the start.
// Pointer-per-element arrays read as stored go position-major instead: each
// entry (plus the offset) is taken once and its element of every object moved.
template <class T, bool Transposed, class G>
void extractObjects(const G& src, T* pDst, idx width, idx height, idx count) {
  // Chosen at compile time from the group's exact type. With width 2, height 2 and count 3,
  // Positions fills pDst[0], [4], [8] from entry 0, then [1], [5], [9] from entry 1, while Each
  // fills 0 to 11 in turn. The finished block is the same either way, unless pDst overlaps the
  // source, where the order decides which values are read.
  constexpr ew::Walk walk = std::is_same_v<G, GroupP<T>> && !Transposed ? ew::Walk::Positions : ew::Walk::Each;
  // The lambda returns nothing and the callers report success themselves, so all validation has to
  // be finished before this point.
  src.visit([&](const auto& s) {
    const ew::Shape sh{width, height, count};
    // Only the source view is turned; the shape and the dense destination stay in terms of the
    // result. With width 3 and height 2, result element (0, 2) goes to pDst[2] and is read from
    // stored element (2, 0), so the stored matrix has 2 columns and 3 rows.
    if constexpr (Transposed) ew::run<walk, false>(ew::Move{}, sh, denseOf(pDst, width, height), trans(s));
    else ew::run<walk, false>(ew::Move{}, sh, denseOf(pDst, width, height), s);
  });
}

// Serves the strided single forms, which have no count or pointer offset to test. Their groups
// carry an object stride of 0, a filler that is never stepped because the count is fixed at 1.
template <class T, bool Transposed, class G>
VlkStatusCode extractOne(const G& src, T* pDst, int width, int height) {
  Check<T> c;
  c.null(src.ptr(), pDst).size(width, height);
  src.inner(c);
  if (VlkStatusCode st = c) return st;
  extractObjects<T, Transposed>(src, pDst, width, height, 1);
  return vlkStatusOk;
}

// Single object, pointer-per-element layout; the entries are row-major over
// the stored matrix (`height` columns when transposed).
template <class T, bool Transposed, class PP>
VlkStatusCode extractOneP(PP ppSrc, int off, T* pDst, int width, int height, Order order) {
  Check<T> c;
  // For PointersFirst the null test has to run ahead of the size test. The chain below then
  // repeats it on the same two pointers, which adds nothing; for SizesFirst the chain holds the
  // only null test.
  if (order == Order::PointersFirst) c.null(ppSrc, pDst);
  c.size(width, height).null(ppSrc, pDst).offset(off);
  if (VlkStatusCode st = c) return st;
  // The group is built after the checks, with the column count of the stored matrix. For a
  // transposed result of width 4 and height 3 that is 3 columns: result element (1, 2) is stored
  // element (2, 1), entry 2 * 3 + 1 = 7. Using the width would pick entry 9.
  extractObjects<T, Transposed>(groupP<T>(ppSrc, off, 0, Transposed ? height : width), pDst, width, height, 1);
  return vlkStatusOk;
}

// The group arrives ready-made, so for a transposed pointer-per-element source the caller must
// already have given it the stored column count. Width and height are those of the result.
template <class T, bool Transposed, class G>
VlkStatusCode extractArray(const G& src, T* pDst, int width, int height, int count) {
  Check<T> c;
  c.null(src.ptr(), pDst).size(width, height).count(count);
  // Run from left to right: pointer offset, object stride, then row and element strides. A bad
  // srcObjStride together with a bad srcElemStride is answered for the object stride.
  src.offsets(c), src.objects(c, true), src.inner(c);
  if (VlkStatusCode st = c) return st;
  extractObjects<T, Transposed>(src, pDst, width, height, count);
  return vlkStatusOk;
}

}  // namespace
}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmExtract_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, float* pDst, int width, int height) { return extractOne<float, false>(groupS(pSrc, 0, srcRowStride, srcElemStride), pDst, width, height); }
VLKM_API VlkStatusCode vlkmExtract_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, double* pDst, int width, int height) { return extractOne<double, false>(groupS(pSrc, 0, srcRowStride, srcElemStride), pDst, width, height); }
// The strides describe the matrix as stored, but width and height describe the result, so the
// source must hold width rows of height elements.
VLKM_API VlkStatusCode vlkmExtract_t_32f(const float* pSrc, int srcRowStride, int srcElemStride, float* pDst, int width, int height) { return extractOne<float, true>(groupS(pSrc, 0, srcRowStride, srcElemStride), pDst, width, height); }
VLKM_API VlkStatusCode vlkmExtract_t_64f(const double* pSrc, int srcRowStride, int srcElemStride, double* pDst, int width, int height) { return extractOne<double, true>(groupS(pSrc, 0, srcRowStride, srcElemStride), pDst, width, height); }
VLKM_API VlkStatusCode vlkmExtract_m_32f_P(const float** ppSrc, int srcPtrOffset, float* pDst, int width, int height) { return extractOneP<float, false>(ppSrc, srcPtrOffset, pDst, width, height, Order::SizesFirst); }
VLKM_API VlkStatusCode vlkmExtract_m_64f_P(const double** ppSrc, int srcPtrOffset, double* pDst, int width, int height) { return extractOneP<double, false>(ppSrc, srcPtrOffset, pDst, width, height, Order::SizesFirst); }
VLKM_API VlkStatusCode vlkmExtract_t_32f_P(const float** ppSrc, int srcPtrOffset, float* pDst, int width, int height) { return extractOneP<float, true>(ppSrc, srcPtrOffset, pDst, width, height, Order::SizesFirst); }
VLKM_API VlkStatusCode vlkmExtract_t_64f_P(const double** ppSrc, int srcPtrOffset, double* pDst, int width, int height) { return extractOneP<double, true>(ppSrc, srcPtrOffset, pDst, width, height, Order::SizesFirst); }
// A vector is extracted as a matrix of one row, leaving its elements side by side in pDst.
VLKM_API VlkStatusCode vlkmExtract_v_32f(const float* pSrc, int srcElemStride, float* pDst, int length) { return extractOne<float, false>(groupSv(pSrc, 0, srcElemStride), pDst, length, 1); }
VLKM_API VlkStatusCode vlkmExtract_v_64f(const double* pSrc, int srcElemStride, double* pDst, int length) { return extractOne<double, false>(groupSv(pSrc, 0, srcElemStride), pDst, length, 1); }
// The one caller that asks for PointersFirst: a null pointer combined with a bad length is
// answered for the pointer here, and for the length in the double form.
VLKM_API VlkStatusCode vlkmExtract_v_32f_P(const float** ppSrc, int srcPtrOffset, float* pDst, int length) { return extractOneP<float, false>(ppSrc, srcPtrOffset, pDst, length, 1, Order::PointersFirst); }
VLKM_API VlkStatusCode vlkmExtract_v_64f_P(const double** ppSrc, int srcPtrOffset, double* pDst, int length) { return extractOneP<double, false>(ppSrc, srcPtrOffset, pDst, length, 1, Order::SizesFirst); }
// The caller provides room for width * height * count elements: 4 by 4 matrices with a count of 10
// fill 160.
VLKM_API VlkStatusCode vlkmExtract_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float* pDst, int width, int height, int count) { return extractArray<float, false>(groupS(pSrc, srcObjStride, srcRowStride, srcElemStride), pDst, width, height, count); }
VLKM_API VlkStatusCode vlkmExtract_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double* pDst, int width, int height, int count) { return extractArray<double, false>(groupS(pSrc, srcObjStride, srcRowStride, srcElemStride), pDst, width, height, count); }
VLKM_API VlkStatusCode vlkmExtract_ta_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float* pDst, int width, int height, int count) { return extractArray<float, true>(groupS(pSrc, srcObjStride, srcRowStride, srcElemStride), pDst, width, height, count); }
VLKM_API VlkStatusCode vlkmExtract_ta_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double* pDst, int width, int height, int count) { return extractArray<double, true>(groupS(pSrc, srcObjStride, srcRowStride, srcElemStride), pDst, width, height, count); }
// Each object starts at its own pointer, so scattered matrices end up adjacent in pDst, in the
// order of the pointers.
VLKM_API VlkStatusCode vlkmExtract_ma_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float* pDst, int width, int height, int count) { return extractArray<float, false>(groupL<float>(ppSrc, srcPtrOffset, srcRowStride, srcElemStride), pDst, width, height, count); }
VLKM_API VlkStatusCode vlkmExtract_ma_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double* pDst, int width, int height, int count) { return extractArray<double, false>(groupL<double>(ppSrc, srcPtrOffset, srcRowStride, srcElemStride), pDst, width, height, count); }
VLKM_API VlkStatusCode vlkmExtract_ta_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float* pDst, int width, int height, int count) { return extractArray<float, true>(groupL<float>(ppSrc, srcPtrOffset, srcRowStride, srcElemStride), pDst, width, height, count); }
VLKM_API VlkStatusCode vlkmExtract_ta_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double* pDst, int width, int height, int count) { return extractArray<double, true>(groupL<double>(ppSrc, srcPtrOffset, srcRowStride, srcElemStride), pDst, width, height, count); }
VLKM_API VlkStatusCode vlkmExtract_ma_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float* pDst, int width, int height, int count) { return extractArray<float, false>(groupP<float>(ppSrc, srcPtrOffset, srcObjStride, width), pDst, width, height, count); }
VLKM_API VlkStatusCode vlkmExtract_ma_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double* pDst, int width, int height, int count) { return extractArray<double, false>(groupP<double>(ppSrc, srcPtrOffset, srcObjStride, width), pDst, width, height, count); }
// Passes height as the column count where the untransposed form passes width. The transposed read
// also goes object by object, so the pointer table is gone through again for each object.
VLKM_API VlkStatusCode vlkmExtract_ta_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float* pDst, int width, int height, int count) { return extractArray<float, true>(groupP<float>(ppSrc, srcPtrOffset, srcObjStride, height), pDst, width, height, count); }
VLKM_API VlkStatusCode vlkmExtract_ta_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double* pDst, int width, int height, int count) { return extractArray<double, true>(groupP<double>(ppSrc, srcPtrOffset, srcObjStride, height), pDst, width, height, count); }
VLKM_API VlkStatusCode vlkmExtract_va_32f(const float* pSrc, int srcObjStride, int srcElemStride, float* pDst, int length, int count) { return extractArray<float, false>(groupSv(pSrc, srcObjStride, srcElemStride), pDst, length, 1, count); }
VLKM_API VlkStatusCode vlkmExtract_va_64f(const double* pSrc, int srcObjStride, int srcElemStride, double* pDst, int length, int count) { return extractArray<double, false>(groupSv(pSrc, srcObjStride, srcElemStride), pDst, length, 1, count); }
VLKM_API VlkStatusCode vlkmExtract_va_32f_L(const float** ppSrc, int srcPtrOffset, int srcElemStride, float* pDst, int length, int count) { return extractArray<float, false>(groupLv<float>(ppSrc, srcPtrOffset, srcElemStride), pDst, length, 1, count); }
VLKM_API VlkStatusCode vlkmExtract_va_64f_L(const double** ppSrc, int srcPtrOffset, int srcElemStride, double* pDst, int length, int count) { return extractArray<double, false>(groupLv<double>(ppSrc, srcPtrOffset, srcElemStride), pDst, length, 1, count); }
// Takes the position-major walk too: with length 3 and count 2, pDst is filled in the order 0, 3,
// 1, 4, 2, 5.
VLKM_API VlkStatusCode vlkmExtract_va_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float* pDst, int length, int count) { return extractArray<float, false>(groupP<float>(ppSrc, srcPtrOffset, srcObjStride, length), pDst, length, 1, count); }
VLKM_API VlkStatusCode vlkmExtract_va_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double* pDst, int length, int count) { return extractArray<double, false>(groupP<double>(ppSrc, srcPtrOffset, srcObjStride, length), pDst, length, 1, count); }
}
