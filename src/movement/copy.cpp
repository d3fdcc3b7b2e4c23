// Copy: matrix or vector arrays from one layout into the same or another, as
// raw bit patterns, on the calling thread: the element-wise engine's move,
// walked in object, row, column order where source and destination share
// memory (so an overlapping call sees each element read, then written,
// before the next is read).
//
// Checks: pointers, sizes, count, then the row and element strides, the
// pointer offsets and, only for two or more objects, the object strides, the
// source's before the destination's. The float vector copies into the
// pointer-per-element layout from S or L test the offsets before the strides.
#include "elementwise/engine.h"
#include "elementwise/ops.h"
#include "frame/move.h"

namespace vlkm {
namespace {

// Copies arrays of matrices or vectors between all nine pairings of three layouts: one base
// pointer with strides (S), one pointer per object (L) and one pointer per element (P). An
// exported function wraps its raw arguments in a source group and a destination group and passes
// both to copyArray. That function tests them, resolves each group to a concrete view and runs one
// shared element loop, so the layouts differ only in the groups built. A vector travels as a
// matrix one row high. Order selects whether strides or pointer offsets are tested first, which
// shows only in the status returned when both are invalid.
enum class Order { StridesFirst, OffsetsFirst };

// Callers spell out T because it appears only in Check<T> and cannot be deduced from the groups.
// Src and Dst are deduced independently, which lets any two layouts meet without a function per
// pair. One width, height and count serve both sides, so a copy can change the spacing of elements
// but not the shape.
template <class T, class Src, class Dst>
VlkStatusCode copyArray(const Src& src, const Dst& dst, int width, int height, int count,
                        Order order = Order::StridesFirst) {
  Check<T> c;
  c.null(src.ptr(), dst.ptr()).size(width, height).count(count);
  // The comma operator runs the four calls from left to right and keeps them one statement, so the
  // unbraced if and else each govern all four; split by semicolons, the else would lose its if.
  // When a source element stride and a destination offset are both bad, this branch meets the
  // offset first and the other branch meets the stride first.
  if (order == Order::OffsetsFirst) src.offsets(c), dst.offsets(c), src.inner(c), dst.inner(c);
  else src.inner(c), dst.inner(c), src.offsets(c), dst.offsets(c);
  // With a count of 1 there is no second object to step to, so the object strides go untested and
  // a caller may pass 0 for them. From a count of 2 on, both are tested.
  src.objects(c, count > 1), dst.objects(c, count > 1);
  // The one gate between the tests and the copy: a refused call returns before any element is
  // written. The condition relies on the success status being zero.
  if (VlkStatusCode st = c) return st;
  // Each visit calls back with the concrete view behind its group, so the inner lambda is compiled
  // for every pair of view types the two groups can yield. The status from the engine travels out
  // through both lambdas, so both must keep their return.
  return src.visit([&](const auto& s) {
    return dst.visit([&](const auto& d) {
      // The destination view comes before the source view, the reverse of copyArray's own
      // parameters. Width 3, height 2 and count 2 make 12 moves; where memory is shared they start
      // at object 0, row 0, column 0 and end at object 1, row 1, column 2. Changing the walk would
      // change what an overlapping copy leaves behind.
      return ew::run<ew::Walk::Each, false>(ew::Move{}, ew::Shape{width, height, count}, d, s);
    });
  });
}

}  // namespace
}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmCopy_ma_32f_SS(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count) { return copyArray<float>(groupS(pSrc, srcObjStride, srcRowStride, srcElemStride), groupS(pDst, dstObjStride, dstRowStride, dstElemStride), width, height, count); }
// The length becomes the width and the height is fixed at 1, which is why groupSv takes no row
// stride. Length 3 and count 5 move 15 elements.
VLKM_API VlkStatusCode vlkmCopy_va_32f_SS(const float* pSrc, int srcObjStride, int srcElemStride, float* pDst, int dstObjStride, int dstElemStride, int length, int count) { return copyArray<float>(groupSv(pSrc, srcObjStride, srcElemStride), groupSv(pDst, dstObjStride, dstElemStride), length, 1, count); }
// The element type named here must match the pointers, since the checks are built from it and not
// from the groups.
VLKM_API VlkStatusCode vlkmCopy_ma_64f_SS(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count) { return copyArray<double>(groupS(pSrc, srcObjStride, srcRowStride, srcElemStride), groupS(pDst, dstObjStride, dstRowStride, dstElemStride), width, height, count); }
VLKM_API VlkStatusCode vlkmCopy_va_64f_SS(const double* pSrc, int srcObjStride, int srcElemStride, double* pDst, int dstObjStride, int dstElemStride, int length, int count) { return copyArray<double>(groupSv(pSrc, srcObjStride, srcElemStride), groupSv(pDst, dstObjStride, dstElemStride), length, 1, count); }
// The destination has no object stride because ppDst gives the start of each object, so the
// results may lie apart and in any order. The single dstPtrOffset applies to all of them.
VLKM_API VlkStatusCode vlkmCopy_ma_32f_SL(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count) { return copyArray<float>(groupS(pSrc, srcObjStride, srcRowStride, srcElemStride), groupL<float>(ppDst, dstPtrOffset, dstRowStride, dstElemStride), width, height, count); }
VLKM_API VlkStatusCode vlkmCopy_va_32f_SL(const float* pSrc, int srcObjStride, int srcElemStride, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count) { return copyArray<float>(groupSv(pSrc, srcObjStride, srcElemStride), groupLv<float>(ppDst, dstPtrOffset, dstElemStride), length, 1, count); }
VLKM_API VlkStatusCode vlkmCopy_ma_64f_SL(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count) { return copyArray<double>(groupS(pSrc, srcObjStride, srcRowStride, srcElemStride), groupL<double>(ppDst, dstPtrOffset, dstRowStride, dstElemStride), width, height, count); }
VLKM_API VlkStatusCode vlkmCopy_va_64f_SL(const double* pSrc, int srcObjStride, int srcElemStride, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count) { return copyArray<double>(groupSv(pSrc, srcObjStride, srcElemStride), groupLv<double>(ppDst, dstPtrOffset, dstElemStride), length, 1, count); }
// groupP needs the width because the entries of ppDst form a row-major table of width by height
// pointers. With width 3 and height 2, element (1, 2) uses entry 1 * 3 + 2 = 5, the last of 6. All
// objects share these entries, and dstObjStride leads from one object to the next.
VLKM_API VlkStatusCode vlkmCopy_ma_32f_SP(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count) { return copyArray<float>(groupS(pSrc, srcObjStride, srcRowStride, srcElemStride), groupP<float>(ppDst, dstPtrOffset, dstObjStride, width), width, height, count); }
// The order is passed explicitly: a call with both a bad srcElemStride and a bad dstPtrOffset is
// answered for the offset. Dropping the last argument would still compile and copy the same data,
// but would change that status.
VLKM_API VlkStatusCode vlkmCopy_va_32f_SP(const float* pSrc, int srcObjStride, int srcElemStride, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count) { return copyArray<float>(groupSv(pSrc, srcObjStride, srcElemStride), groupP<float>(ppDst, dstPtrOffset, dstObjStride, length), length, 1, count, Order::OffsetsFirst); }
VLKM_API VlkStatusCode vlkmCopy_ma_64f_SP(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count) { return copyArray<double>(groupS(pSrc, srcObjStride, srcRowStride, srcElemStride), groupP<double>(ppDst, dstPtrOffset, dstObjStride, width), width, height, count); }
// Keeps the default order, so the same two mistakes are answered for the stride here. A shared
// helper for the float and double forms would have to carry the order along.
VLKM_API VlkStatusCode vlkmCopy_va_64f_SP(const double* pSrc, int srcObjStride, int srcElemStride, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count) { return copyArray<double>(groupSv(pSrc, srcObjStride, srcElemStride), groupP<double>(ppDst, dstPtrOffset, dstObjStride, length), length, 1, count); }
// A pointer repeated in ppSrc is harmless: the same object is read again and written to the next
// destination slot.
VLKM_API VlkStatusCode vlkmCopy_ma_32f_LS(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count) { return copyArray<float>(groupL<float>(ppSrc, srcPtrOffset, srcRowStride, srcElemStride), groupS(pDst, dstObjStride, dstRowStride, dstElemStride), width, height, count); }
VLKM_API VlkStatusCode vlkmCopy_va_32f_LS(const float** ppSrc, int srcPtrOffset, int srcElemStride, float* pDst, int dstObjStride, int dstElemStride, int length, int count) { return copyArray<float>(groupLv<float>(ppSrc, srcPtrOffset, srcElemStride), groupSv(pDst, dstObjStride, dstElemStride), length, 1, count); }
VLKM_API VlkStatusCode vlkmCopy_ma_64f_LS(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count) { return copyArray<double>(groupL<double>(ppSrc, srcPtrOffset, srcRowStride, srcElemStride), groupS(pDst, dstObjStride, dstRowStride, dstElemStride), width, height, count); }
VLKM_API VlkStatusCode vlkmCopy_va_64f_LS(const double** ppSrc, int srcPtrOffset, int srcElemStride, double* pDst, int dstObjStride, int dstElemStride, int length, int count) { return copyArray<double>(groupLv<double>(ppSrc, srcPtrOffset, srcElemStride), groupSv(pDst, dstObjStride, dstElemStride), length, 1, count); }
// A pointer repeated in ppDst puts two objects in the same memory, so only one of them can
// survive. Entries need to be distinct, and the objects behind them disjoint, for every result to
// be kept.
VLKM_API VlkStatusCode vlkmCopy_ma_32f_LL(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count) { return copyArray<float>(groupL<float>(ppSrc, srcPtrOffset, srcRowStride, srcElemStride), groupL<float>(ppDst, dstPtrOffset, dstRowStride, dstElemStride), width, height, count); }
VLKM_API VlkStatusCode vlkmCopy_va_32f_LL(const float** ppSrc, int srcPtrOffset, int srcElemStride, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count) { return copyArray<float>(groupLv<float>(ppSrc, srcPtrOffset, srcElemStride), groupLv<float>(ppDst, dstPtrOffset, dstElemStride), length, 1, count); }
VLKM_API VlkStatusCode vlkmCopy_ma_64f_LL(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count) { return copyArray<double>(groupL<double>(ppSrc, srcPtrOffset, srcRowStride, srcElemStride), groupL<double>(ppDst, dstPtrOffset, dstRowStride, dstElemStride), width, height, count); }
VLKM_API VlkStatusCode vlkmCopy_va_64f_LL(const double** ppSrc, int srcPtrOffset, int srcElemStride, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count) { return copyArray<double>(groupLv<double>(ppSrc, srcPtrOffset, srcElemStride), groupLv<double>(ppDst, dstPtrOffset, dstElemStride), length, 1, count); }
VLKM_API VlkStatusCode vlkmCopy_ma_32f_LP(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count) { return copyArray<float>(groupL<float>(ppSrc, srcPtrOffset, srcRowStride, srcElemStride), groupP<float>(ppDst, dstPtrOffset, dstObjStride, width), width, height, count); }
// Both sides have an offset here, so the tests run srcPtrOffset, dstPtrOffset, then srcElemStride.
VLKM_API VlkStatusCode vlkmCopy_va_32f_LP(const float** ppSrc, int srcPtrOffset, int srcElemStride, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count) { return copyArray<float>(groupLv<float>(ppSrc, srcPtrOffset, srcElemStride), groupP<float>(ppDst, dstPtrOffset, dstObjStride, length), length, 1, count, Order::OffsetsFirst); }
VLKM_API VlkStatusCode vlkmCopy_ma_64f_LP(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count) { return copyArray<double>(groupL<double>(ppSrc, srcPtrOffset, srcRowStride, srcElemStride), groupP<double>(ppDst, dstPtrOffset, dstObjStride, width), width, height, count); }
// With the default order srcElemStride is tested ahead of both offsets, unlike the float form.
VLKM_API VlkStatusCode vlkmCopy_va_64f_LP(const double** ppSrc, int srcPtrOffset, int srcElemStride, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count) { return copyArray<double>(groupLv<double>(ppSrc, srcPtrOffset, srcElemStride), groupP<double>(ppDst, dstPtrOffset, dstObjStride, length), length, 1, count); }
// The width goes both to groupP and to copyArray, and the two must agree. If the table were given
// 4 columns for a matrix of width 3, element (1, 0) would be read through entry 4 instead of entry
// 3, and each row after the first would be shifted.
VLKM_API VlkStatusCode vlkmCopy_ma_32f_PS(const float** ppSrc, int srcPtrOffset, int srcObjStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count) { return copyArray<float>(groupP<float>(ppSrc, srcPtrOffset, srcObjStride, width), groupS(pDst, dstObjStride, dstRowStride, dstElemStride), width, height, count); }
// With a single row the entry index is simply the column, so length entries describe the whole
// vector.
VLKM_API VlkStatusCode vlkmCopy_va_32f_PS(const float** ppSrc, int srcPtrOffset, int srcObjStride, float* pDst, int dstObjStride, int dstElemStride, int length, int count) { return copyArray<float>(groupP<float>(ppSrc, srcPtrOffset, srcObjStride, length), groupSv(pDst, dstObjStride, dstElemStride), length, 1, count); }
VLKM_API VlkStatusCode vlkmCopy_ma_64f_PS(const double** ppSrc, int srcPtrOffset, int srcObjStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count) { return copyArray<double>(groupP<double>(ppSrc, srcPtrOffset, srcObjStride, width), groupS(pDst, dstObjStride, dstRowStride, dstElemStride), width, height, count); }
VLKM_API VlkStatusCode vlkmCopy_va_64f_PS(const double** ppSrc, int srcPtrOffset, int srcObjStride, double* pDst, int dstObjStride, int dstElemStride, int length, int count) { return copyArray<double>(groupP<double>(ppSrc, srcPtrOffset, srcObjStride, length), groupSv(pDst, dstObjStride, dstElemStride), length, 1, count); }
// The two sides reach an object differently: for object 2 the source goes two srcObjStride steps
// from the address in each entry, while the destination takes pointer 2 of ppDst.
VLKM_API VlkStatusCode vlkmCopy_ma_32f_PL(const float** ppSrc, int srcPtrOffset, int srcObjStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count) { return copyArray<float>(groupP<float>(ppSrc, srcPtrOffset, srcObjStride, width), groupL<float>(ppDst, dstPtrOffset, dstRowStride, dstElemStride), width, height, count); }
VLKM_API VlkStatusCode vlkmCopy_va_32f_PL(const float** ppSrc, int srcPtrOffset, int srcObjStride, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count) { return copyArray<float>(groupP<float>(ppSrc, srcPtrOffset, srcObjStride, length), groupLv<float>(ppDst, dstPtrOffset, dstElemStride), length, 1, count); }
VLKM_API VlkStatusCode vlkmCopy_ma_64f_PL(const double** ppSrc, int srcPtrOffset, int srcObjStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count) { return copyArray<double>(groupP<double>(ppSrc, srcPtrOffset, srcObjStride, width), groupL<double>(ppDst, dstPtrOffset, dstRowStride, dstElemStride), width, height, count); }
VLKM_API VlkStatusCode vlkmCopy_va_64f_PL(const double** ppSrc, int srcPtrOffset, int srcObjStride, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count) { return copyArray<double>(groupP<double>(ppSrc, srcPtrOffset, srcObjStride, length), groupLv<double>(ppDst, dstPtrOffset, dstElemStride), length, 1, count); }
// The two tables are independent, so their entries can list elements in different orders and the
// copy then permutes them. It does not swap in place: with width 2, height 1, count 1, source
// entries {p, q} and destination entries {q, p}, the first move writes *p over *q and the second
// reads that new value back, leaving both equal to the old *p.
VLKM_API VlkStatusCode vlkmCopy_ma_32f_PP(const float** ppSrc, int srcPtrOffset, int srcObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count) { return copyArray<float>(groupP<float>(ppSrc, srcPtrOffset, srcObjStride, width), groupP<float>(ppDst, dstPtrOffset, dstObjStride, width), width, height, count); }
// Neither side takes a row or element stride, so there is nothing for the offsets to be tested
// ahead of and the default order serves.
VLKM_API VlkStatusCode vlkmCopy_va_32f_PP(const float** ppSrc, int srcPtrOffset, int srcObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count) { return copyArray<float>(groupP<float>(ppSrc, srcPtrOffset, srcObjStride, length), groupP<float>(ppDst, dstPtrOffset, dstObjStride, length), length, 1, count); }
VLKM_API VlkStatusCode vlkmCopy_ma_64f_PP(const double** ppSrc, int srcPtrOffset, int srcObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count) { return copyArray<double>(groupP<double>(ppSrc, srcPtrOffset, srcObjStride, width), groupP<double>(ppDst, dstPtrOffset, dstObjStride, width), width, height, count); }
VLKM_API VlkStatusCode vlkmCopy_va_64f_PP(const double** ppSrc, int srcPtrOffset, int srcObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count) { return copyArray<double>(groupP<double>(ppSrc, srcPtrOffset, srcObjStride, length), groupP<double>(ppDst, dstPtrOffset, dstObjStride, length), length, 1, count); }
}
