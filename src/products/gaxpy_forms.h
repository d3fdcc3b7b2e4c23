// Gaxpy: dst = A·x + y for one matrix A and
//   mv    one x, one y;
//   mva   arrays of x_m and y_m (dst_m = A·x_m + y_m);
//   mvav  an array of x_m and one y (dst_m = A·x_m + y).
//
// Kernels by operand kind (bracketings in gaxpy_kernels.h):
//   contiguous elements   float: even/odd split; double: pairs in ascending k;
//                         mvav float standard layout: an aligned path for
//                         orders 4 to 6 over at least 12 16-byte aligned vectors;
//   strided, pointer-per-element   mv, mva: from p0 + p[N-1];
//                                  mvav: from p[N-1] + y.
// Other shapes sum from +0 in ascending k and add y last (order 2 unrolled in
// that sum). Array forms go parallel when their measure exceeds the threshold
// of their type and layout.
//
// Shared by the translation units of the mv and mva exports (gaxpy.cpp) and
// of the mvav exports (gaxpy_mvav.cpp); each instantiates only what its
// exports call.
#pragma once
#include "frame/access.h"
#include "frame/check.h"
#include "frame/measure.h"
#include "frame/parallel.h"
#include "products/gaxpy_kernels.h"
#include "products/square_path.h"
#include "vlkm.h"

namespace vlkm {
namespace {

using gaxpy::Sum;

// ---- kernels as callables on accessors ---------------------------------------------
template <Sum S>
struct Scheme {
  // Wraps gaxpy::run as a callable whose bracketing is part of its type. The serial kernels call
  // it directly and the parallel wrappers hand it to chunks, so both roads run the same
  // instantiation. It holds no data, so building a fresh one per call costs nothing.
  template <class A, class X, class Y, class D>
  VlkStatusCode operator()(const A& a, const X& x, const Y& y, const D& d, idx w, idx h, idx count) const {
    return gaxpy::run<S>(a, x, y, d, w, h, count);
  }
};
// Stands in for a Scheme in the mvav standard layout: the same argument list, but it leads to
// runOneAddendFloat. It has no element type parameter of its own; OneAddendContigK selects it
// where sizeof(T) is 4.
struct AlignedFloat {
  template <class A, class X, class Y, class D>
  VlkStatusCode operator()(const A& a, const X& x, const Y& y, const D& d, idx w, idx h, idx count) const {
    return gaxpy::runOneAddendFloat(a, x, y, d, w, h, count);
  }
};
// The bracketing follows from the element type at compile time. It fixes the order of the
// additions, so exchanging one of these aliases for another can change the last bits of results
// even though the formula stays the same.
template <class T>
using ContigK = Scheme<gaxpy::contigSum<T>()>;
using FarK = Scheme<Sum::Far>;
using LeadK = Scheme<Sum::Lead>;
// mvav, standard layout, contiguous elements.
template <class T>
using OneAddendContigK = std::conditional_t<sizeof(T) == 4, AlignedFloat, ContigK<T>>;

// Each parallel region runs the serial kernel on its chunk; A (and the one y of
// mvav, a `Single` accessor) stay as they are.
template <class K, class A, class X, class Y, class D>
VlkStatusCode chunks(K k, const A& a, const X& x, const Y& y, const D& d, idx w, idx h, idx count) {
  // s is the first object of a chunk and n its number of objects. With s = 40 and n = 20 the
  // kernel gets x, y and dst moved on to object 40 and a count of 20, while the matrix goes in
  // unshifted because all objects share it. The kernel counts from 0 again, so forgetting one
  // at(s) would pair vectors of different objects.
  return runChunks(count, {}, [&](idx s, idx n, void*) { return k(a, x.at(s), y.at(s), d.at(s), w, h, n); });
}

// ---- thresholds ------------------------------------------------------------------------
// Measures: mva (W + 2H)·count, mvav (W + H)·count + H, exact or saturating; the
// same thresholds serve both forms. The float pointer-per-object strided limit
// is 500, a tenth of its neighbours, on purpose.
struct Limits {
  // The prefix names the operand layout: s for one base pointer with an object stride, l for a
  // pointer per object, p for a pointer per element. The first two are split by whether the
  // elements are contiguous; p has a single limit because that layout has no element stride.
  std::int64_t sContig, sStrided, lContig, lStrided, p;
};
// The first set belongs to 4-byte elements, the second to the others. The numbers are compared
// with the measures below, not with a count of objects, so a change to a measure formula shifts
// the meaning of all of them.
template <class T>
constexpr Limits kLimits = sizeof(T) == 4 ? Limits{7000, 5000, 7000, 500, 4500} : Limits{5000, 5000, 6000, 5000, 7000};

// Example: a 4x4 matrix gives 4 + 2*4 = 12 per object, so 583 objects measure 6996 and stay under
// the contiguous float limit of 7000, while 584 measure 7008 and pass it. The sum starts from work
// values because a plain int product of large sizes and counts could overflow.
std::int64_t measureMva(int w, int h, int count) { return (work(w) + work(2) * h) * count; }
// Here y is counted once for the whole call instead of once per object. A 4x4 matrix with 600
// vectors measures 8*600 + 4 = 4804, whereas mva measures 7200 for the same sizes, so mvav needs
// more objects to reach the same limit.
std::int64_t measureMvav(int w, int h, int count) { return (work(w) + h) * count + h; }

}  // namespace

// ---- serial kernels ------------------------------------------------------------------
template <class T>
VlkStatusCode ownGaxpy_mv_Contig(const T* pSrc1, int rowS, const T* pSrc2, const T* pSrc3, T* pDst, int w, int h) {
  // No element strides come in: the caller must have found all four operands contiguous, since the
  // true accessors step by the element size. The row stride remains free, so rows may have gaps
  // between them. The final 1 is the object count.
  return ContigK<T>()(mat1<true>(pSrc1, rowS), vec1<true>(pSrc2), vec1<true>(pSrc3), vec1<true>(pDst), w, h, 1);
}
template <class T>
VlkStatusCode ownGaxpy_mv_Strided(const T* pSrc1, int rowS, int el1, const T* pSrc2, int el2, const T* pSrc3, int el3,
                                  T* pDst, int elD, int w, int h) {
  // One operand with an element stride other than the element size brings the whole call here,
  // even if the other three are contiguous. Such a call is therefore summed in the Far bracketing
  // and may differ in the last bits from the same numbers stored contiguously.
  return FarK()(mat1(pSrc1, rowS, el1), vec1(pSrc2, el2), vec1(pSrc3, el3), vec1(pDst, elD), w, h, 1);
}
// One square object straight from its pointers (the bracketing of the strided
// size path; y read with the sources, before the first store). Its own
// function, so that the common call pays no register frame of the general road.
template <class T, int N>
[[gnu::noinline]] VlkStatusCode gaxpySquareP(const T** pp1, idx off1, const T** pp2, idx off2, const T** pp3, idx off3,
                                             T** ppD, idx offD) {
  // The order is known from N alone and no sizes are passed, so the caller must have established w
  // == h == N. The tables then need N*N matrix pointers and N pointers for each vector.
  mv::lanes::oneP<T, N, false, true>(pp1, off1, pp2, off2, pp3, off3, ppD, offD,
                                     gaxpy::RowTree<gaxpy::schemeAt<Sum::Far, N>, N, T>{});
  // The arguments were checked before this point, so the status is a constant. Returning it lets
  // the callers end with a plain return and lets the function fit the table in gaxpyMvP.
  return vlkStatusOk;
}
template <class T>
VlkStatusCode ownGaxpy_mv_P(const T** pp1, int off1, const T** pp2, int off2, const T** pp3, int off3, T** ppD,
                            int offD, int w, int h) {
  // The order has to become a template argument, hence one case per size. Squares outside 2 to 6,
  // such as 1x1 or 7x7, leave the switch and are treated like rectangles below.
  if (w == h) switch (w) {
      case 2: return gaxpySquareP<T, 2>(pp1, off1, pp2, off2, pp3, off3, ppD, offD);
      case 3: return gaxpySquareP<T, 3>(pp1, off1, pp2, off2, pp3, off3, ppD, offD);
      case 4: return gaxpySquareP<T, 4>(pp1, off1, pp2, off2, pp3, off3, ppD, offD);
      case 5: return gaxpySquareP<T, 5>(pp1, off1, pp2, off2, pp3, off3, ppD, offD);
      case 6: return gaxpySquareP<T, 6>(pp1, off1, pp2, off2, pp3, off3, ppD, offD);
      default: break;
    }
  // The limit concerns the rows alone; the width may be anything the checks admit. A wide, flat
  // matrix therefore takes this road, while a tall, narrow one can go on to the accessor loop.
  if (h <= gaxpy::general::kRowsHeld<T>) {
    gaxpy::general::oneP<T>(pp1, off1, pp2, off2, pp3, off3, ppD, offD, w, h);
    return vlkStatusOk;
  }
  // The matrix accessor needs w because its pointers lie in one table row after row: element (r,
  // c) is entry r*w + c. The vector accessors index their tables directly and need no size.
  return FarK()(mat1P(ptrs(pp1), off1, w), vec1P(ptrs(pp2), off2), vec1P(ptrs(pp3), off3), vec1P(ptrs(ppD), offD), w, h,
                1);
}

template <class T>
VlkStatusCode ownGaxpy_mva_Contig(const T* pSrc1, int rowS, const T* pSrc2, int obj2, const T* pSrc3, int obj3, T* pDst,
                                  int objD, int w, int h, int count) {
  // single makes the one matrix usable where the kernel expects an array, giving the same matrix
  // for all objects. The vectors advance by their object strides, which are independent of w and
  // h, so neighbouring vectors may have gaps between them.
  return ContigK<T>()(single(mat1<true>(pSrc1, rowS)), vecS<true>(pSrc2, obj2), vecS<true>(pSrc3, obj3), vecS<true>(pDst, objD),
                      w, h, count);
}
template <class T>
VlkStatusCode ownGaxpy_mva_Strided(const T* pSrc1, int rowS, int el1, const T* pSrc2, int obj2, int el2, const T* pSrc3,
                                   int obj3, int el3, T* pDst, int objD, int elD, int w, int h, int count) {
  // Uses the same bracketing as the strided mv kernel, so object m of an array gets the sum a
  // single strided call on it would ask for.
  return FarK()(single(mat1(pSrc1, rowS, el1)), vecS(pSrc2, obj2, el2), vecS(pSrc3, obj3, el3), vecS(pDst, objD, elD), w, h,
                count);
}
template <class T>
VlkStatusCode ownGaxpy_mva_L_Contig(const T* pSrc1, int rowS, const T** pp2, int off2, const T** pp3, int off3, T** ppD,
                                    int offD, int w, int h, int count) {
  // pp2, pp3 and ppD hold one pointer per object, so the vectors need not be evenly spaced and no
  // object stride exists. The offset is common to all objects of an operand. The matrix is still
  // reached through one plain pointer.
  return ContigK<T>()(single(mat1<true>(pSrc1, rowS)), vecL<true>(ptrs(pp2), off2), vecL<true>(ptrs(pp3), off3),
                      vecL<true>(ptrs(ppD), offD), w, h, count);
}
template <class T>
VlkStatusCode ownGaxpy_mva_L_Strided(const T* pSrc1, int rowS, int el1, const T** pp2, int off2, int el2, const T** pp3,
                                     int off3, int el3, T** ppD, int offD, int elD, int w, int h, int count) {
  // The element stride applies inside a vector, after its pointer and the offset have been
  // resolved; all objects of an operand share it.
  return FarK()(single(mat1(pSrc1, rowS, el1)), vecL(ptrs(pp2), off2, el2), vecL(ptrs(pp3), off3, el3),
                vecL(ptrs(ppD), offD, elD), w, h, count);
}
template <class T>
VlkStatusCode ownGaxpy_mva_P(const T** pp1, int off1, const T** pp2, int off2, int obj2, const T** pp3, int off3,
                             int obj3, T** ppD, int offD, int objD, int w, int h, int count) {
  // These tables hold a pointer per element, not per object: x has w entries and y and dst have h,
  // whatever the count. Later objects are reached by adding the object stride, so with obj2 = 32
  // the elements of object 3 lie 96 bytes beyond those of object 0. The matrix has no such stride
  // because there is one.
  return FarK()(single(mat1P(ptrs(pp1), off1, w)), vecP(ptrs(pp2), off2, obj2), vecP(ptrs(pp3), off3, obj3),
                vecP(ptrs(ppD), offD, objD), w, h, count);
}

template <class T>
VlkStatusCode ownGaxpy_mvav_Contig(const T* pSrc1, int rowS, const T* pSrc2, int obj2, const T* pSrc3, T* pDst,
                                   int objD, int w, int h, int count) {
  // The one y is wrapped by single just like the matrix, so all objects add the same vector. For
  // float this is the kernel with the aligned path, for double the ordinary contiguous one.
  return OneAddendContigK<T>()(single(mat1<true>(pSrc1, rowS)), vecS<true>(pSrc2, obj2), single(vec1<true>(pSrc3)),
                               vecS<true>(pDst, objD), w, h, count);
}
template <class T>
VlkStatusCode ownGaxpy_mvav_Strided(const T* pSrc1, int rowS, int el1, const T* pSrc2, int obj2, int el2,
                                    const T* pSrc3, int el3, T* pDst, int objD, int elD, int w, int h, int count) {
  // The Lead bracketing begins with the last product plus y, unlike the Far one of the mva form.
  // Calling mva with count copies of one y may therefore give results that differ from these in
  // the last bits.
  return LeadK()(single(mat1(pSrc1, rowS, el1)), vecS(pSrc2, obj2, el2), single(vec1(pSrc3, el3)), vecS(pDst, objD, elD), w, h,
                 count);
}
template <class T>
VlkStatusCode ownGaxpy_mvav_L_Contig(const T* pSrc1, int rowS, const T** pp2, int off2, const T* pSrc3, T** ppD,
                                     int offD, int w, int h, int count) {
  // ContigK and not OneAddendContigK: float vectors behind a pointer per object do not use
  // AlignedFloat. The parallel wrapper for this layout makes the same choice.
  return ContigK<T>()(single(mat1<true>(pSrc1, rowS)), vecL<true>(ptrs(pp2), off2), single(vec1<true>(pSrc3)),
                      vecL<true>(ptrs(ppD), offD), w, h, count);
}
template <class T>
VlkStatusCode ownGaxpy_mvav_L_Strided(const T* pSrc1, int rowS, int el1, const T** pp2, int off2, int el2,
                                      const T* pSrc3, int el3, T** ppD, int offD, int elD, int w, int h, int count) {
  // Two kinds of pointer meet here: x and dst go through tables of object pointers and take an
  // offset, while the matrix and y are plain pointers without one.
  return LeadK()(single(mat1(pSrc1, rowS, el1)), vecL(ptrs(pp2), off2, el2), single(vec1(pSrc3, el3)), vecL(ptrs(ppD), offD, elD),
                 w, h, count);
}
template <class T>
VlkStatusCode ownGaxpy_mvav_P(const T** pp1, int off1, const T** pp2, int off2, int obj2, const T** pp3, int off3,
                              T** ppD, int offD, int objD, int w, int h, int count) {
  // y is a single vector but still comes as a table of h element pointers, so it keeps its offset
  // and lacks only an object stride.
  return LeadK()(single(mat1P(ptrs(pp1), off1, w)), vecP(ptrs(pp2), off2, obj2), single(vec1P(ptrs(pp3), off3)),
                 vecP(ptrs(ppD), offD, objD), w, h, count);
}

// ---- parallel wrappers: the contiguous or strided region, or the one region of _P ------
template <class T>
VlkStatusCode ownOMP_vlkmGaxpy_mva(const T* pSrc1, int rowS, int el1, const T* pSrc2, int obj2, int el2, const T* pSrc3,
                                   int obj3, int el3, T* pDst, int objD, int elD, int w, int h, int count) {
  // The wrapper repeats the contiguity test of gaxpyMva and must pair it with the same kernels as
  // the serial branch there. Otherwise the bracketing, and so the last bits of a result, would
  // depend on whether the measure passed the threshold.
  if (contiguous<T>(el1, el2, el3, elD))
    return chunks(ContigK<T>(), single(mat1<true>(pSrc1, rowS)), vecS<true>(pSrc2, obj2), vecS<true>(pSrc3, obj3),
                  vecS<true>(pDst, objD), w, h, count);
  return chunks(FarK(), single(mat1(pSrc1, rowS, el1)), vecS(pSrc2, obj2, el2), vecS(pSrc3, obj3, el3), vecS(pDst, objD, elD),
                w, h, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmGaxpy_mva_L(const T* pSrc1, int rowS, int el1, const T** pp2, int off2, int el2, const T** pp3,
                                     int off3, int el3, T** ppD, int offD, int elD, int w, int h, int count) {
  // Same pairing as in the standard layout: contiguous elements take ContigK, the rest FarK. at(s)
  // on these accessors moves to the chunk's first object, so all chunks use the caller's pointer
  // tables.
  if (contiguous<T>(el1, el2, el3, elD))
    return chunks(ContigK<T>(), single(mat1<true>(pSrc1, rowS)), vecL<true>(ptrs(pp2), off2), vecL<true>(ptrs(pp3), off3),
                  vecL<true>(ptrs(ppD), offD), w, h, count);
  return chunks(FarK(), single(mat1(pSrc1, rowS, el1)), vecL(ptrs(pp2), off2, el2), vecL(ptrs(pp3), off3, el3),
                vecL(ptrs(ppD), offD, elD), w, h, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmGaxpy_mva_P(const T** pp1, int off1, const T** pp2, int off2, int obj2, const T** pp3,
                                     int off3, int obj3, T** ppD, int offD, int objD, int w, int h, int count) {
  // There is no element stride to test, so one region covers all shapes. The element tables serve
  // all chunks; a chunk differs in the object it starts from.
  return chunks(FarK(), single(mat1P(ptrs(pp1), off1, w)), vecP(ptrs(pp2), off2, obj2), vecP(ptrs(pp3), off3, obj3),
                vecP(ptrs(ppD), offD, objD), w, h, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmGaxpy_mvav(const T* pSrc1, int rowS, int el1, const T* pSrc2, int obj2, int el2,
                                    const T* pSrc3, int el3, T* pDst, int objD, int elD, int w, int h, int count) {
  // chunks hands the kernel the chunk's own start and count. Whatever runOneAddendFloat decides
  // from addresses or from the number of vectors is thus decided per chunk, not once for the call.
  if (contiguous<T>(el1, el2, el3, elD))
    return chunks(OneAddendContigK<T>(), single(mat1<true>(pSrc1, rowS)), vecS<true>(pSrc2, obj2), single(vec1<true>(pSrc3)),
                  vecS<true>(pDst, objD), w, h, count);
  return chunks(LeadK(), single(mat1(pSrc1, rowS, el1)), vecS(pSrc2, obj2, el2), single(vec1(pSrc3, el3)), vecS(pDst, objD, elD),
                w, h, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmGaxpy_mvav_L(const T* pSrc1, int rowS, int el1, const T** pp2, int off2, int el2,
                                      const T* pSrc3, int el3, T** ppD, int offD, int elD, int w, int h, int count) {
  // Matches the serial choice for this layout: contiguous elements take ContigK for both element
  // types, without the aligned float kernel, and other strides take LeadK.
  if (contiguous<T>(el1, el2, el3, elD))
    return chunks(ContigK<T>(), single(mat1<true>(pSrc1, rowS)), vecL<true>(ptrs(pp2), off2), single(vec1<true>(pSrc3)),
                  vecL<true>(ptrs(ppD), offD), w, h, count);
  return chunks(LeadK(), single(mat1(pSrc1, rowS, el1)), vecL(ptrs(pp2), off2, el2), single(vec1(pSrc3, el3)),
                vecL(ptrs(ppD), offD, elD), w, h, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmGaxpy_mvav_P(const T** pp1, int off1, const T** pp2, int off2, int obj2, const T** pp3,
                                      int off3, T** ppD, int offD, int objD, int w, int h, int count) {
  // Both the matrix and y are wrapped by single, so splitting the count moves x and dst alone and
  // all chunks read the same A and y.
  return chunks(LeadK(), single(mat1P(ptrs(pp1), off1, w)), vecP(ptrs(pp2), off2, obj2), single(vec1P(ptrs(pp3), off3)),
                vecP(ptrs(ppD), offD, objD), w, h, count);
}

// Kernel and wrapper names by element type.
inline constexpr auto ownGaxpy_mv_32f_Contig = ownGaxpy_mv_Contig<float>;
inline constexpr auto ownGaxpy_mv_64f_Contig = ownGaxpy_mv_Contig<double>;
inline constexpr auto ownGaxpy_mv_32f_Strided = ownGaxpy_mv_Strided<float>;
inline constexpr auto ownGaxpy_mv_64f_Strided = ownGaxpy_mv_Strided<double>;
inline constexpr auto ownGaxpy_mv_32f_P = ownGaxpy_mv_P<float>;
inline constexpr auto ownGaxpy_mv_64f_P = ownGaxpy_mv_P<double>;
inline constexpr auto ownGaxpy_mva_32f_Contig = ownGaxpy_mva_Contig<float>;
inline constexpr auto ownGaxpy_mva_64f_Contig = ownGaxpy_mva_Contig<double>;
inline constexpr auto ownGaxpy_mva_32f_Strided = ownGaxpy_mva_Strided<float>;
inline constexpr auto ownGaxpy_mva_64f_Strided = ownGaxpy_mva_Strided<double>;
inline constexpr auto ownGaxpy_mva_32f_L_Contig = ownGaxpy_mva_L_Contig<float>;
inline constexpr auto ownGaxpy_mva_64f_L_Contig = ownGaxpy_mva_L_Contig<double>;
inline constexpr auto ownGaxpy_mva_32f_L_Strided = ownGaxpy_mva_L_Strided<float>;
inline constexpr auto ownGaxpy_mva_64f_L_Strided = ownGaxpy_mva_L_Strided<double>;
inline constexpr auto ownGaxpy_mva_32f_P = ownGaxpy_mva_P<float>;
inline constexpr auto ownGaxpy_mva_64f_P = ownGaxpy_mva_P<double>;
inline constexpr auto ownGaxpy_mvav_32f_Contig = ownGaxpy_mvav_Contig<float>;
inline constexpr auto ownGaxpy_mvav_64f_Contig = ownGaxpy_mvav_Contig<double>;
inline constexpr auto ownGaxpy_mvav_32f_Strided = ownGaxpy_mvav_Strided<float>;
inline constexpr auto ownGaxpy_mvav_64f_Strided = ownGaxpy_mvav_Strided<double>;
inline constexpr auto ownGaxpy_mvav_32f_L_Contig = ownGaxpy_mvav_L_Contig<float>;
inline constexpr auto ownGaxpy_mvav_64f_L_Contig = ownGaxpy_mvav_L_Contig<double>;
inline constexpr auto ownGaxpy_mvav_32f_L_Strided = ownGaxpy_mvav_L_Strided<float>;
inline constexpr auto ownGaxpy_mvav_64f_L_Strided = ownGaxpy_mvav_L_Strided<double>;
inline constexpr auto ownGaxpy_mvav_32f_P = ownGaxpy_mvav_P<float>;
inline constexpr auto ownGaxpy_mvav_64f_P = ownGaxpy_mvav_P<double>;
inline constexpr auto ownOMP_vlkmGaxpy_mva_32f = ownOMP_vlkmGaxpy_mva<float>;
inline constexpr auto ownOMP_vlkmGaxpy_mva_64f = ownOMP_vlkmGaxpy_mva<double>;
inline constexpr auto ownOMP_vlkmGaxpy_mva_32f_L = ownOMP_vlkmGaxpy_mva_L<float>;
inline constexpr auto ownOMP_vlkmGaxpy_mva_64f_L = ownOMP_vlkmGaxpy_mva_L<double>;
inline constexpr auto ownOMP_vlkmGaxpy_mva_32f_P = ownOMP_vlkmGaxpy_mva_P<float>;
inline constexpr auto ownOMP_vlkmGaxpy_mva_64f_P = ownOMP_vlkmGaxpy_mva_P<double>;
inline constexpr auto ownOMP_vlkmGaxpy_mvav_32f = ownOMP_vlkmGaxpy_mvav<float>;
inline constexpr auto ownOMP_vlkmGaxpy_mvav_64f = ownOMP_vlkmGaxpy_mvav<double>;
inline constexpr auto ownOMP_vlkmGaxpy_mvav_32f_L = ownOMP_vlkmGaxpy_mvav_L<float>;
inline constexpr auto ownOMP_vlkmGaxpy_mvav_64f_L = ownOMP_vlkmGaxpy_mvav_L<double>;
inline constexpr auto ownOMP_vlkmGaxpy_mvav_32f_P = ownOMP_vlkmGaxpy_mvav_P<float>;
inline constexpr auto ownOMP_vlkmGaxpy_mvav_64f_P = ownOMP_vlkmGaxpy_mvav_P<double>;

// ---- entry points ----------------------------------------------------------------------
// Check order: null pointers (src1, src2, src3, dst), count, sizes, size
// agreement, strides, pointer offsets.
namespace {

// Example: a matrix with w = 3 and h = 2 needs an x of length 3 and a y of length 2. There is no
// length argument for dst, so nothing here compares its size; the caller must provide room for h
// elements.
bool fits(int w, int h, int len2, int len3) { return w == len2 && h == len3; }

// The checks before the strides: null pointers, count, sizes and their
// agreement (x has W elements, y H), on a chain or an accept. Single-operand
// forms pass a count of 1.
template <class C, class... P>
C& leadingOn(C& c, int count, int w, int h, int len2, int len3, const P&... p) {
  // The calls are chained in the order in which errors are reported, so moving one changes which
  // status a call with several bad arguments returns. fits merely compares ints, so its value can
  // be computed before the sizes themselves have been judged.
  return c.null(p...).count(count).size(w, h, len2, len3).relation(fits(w, h, len2, len3));
}
// The array forms start from this chain and append their own strides and offsets. It is returned
// by value, so the caller continues on its own object with the findings so far.
template <class T, class... P>
Check<T> leading(int count, int w, int h, int len2, int len3, const P&... p) {
  Check<T> c;
  // The returned reference can be dropped because leadingOn records its findings in c itself.
  leadingOn(c, count, w, h, len2, len3, p...);
  return c;
}

}  // namespace

// The checks of a single call in their order, stated once: read as the
// ordered chain or as one yes or no.
template <class C, class T>
C mvChecks(C c, const T* pSrc1, int rowS, int el1, int w, int h, const T* pSrc2, int el2, int len2, const T* pSrc3,
           int el3, int len3, const T* pDst, int elD) {
  // leadingOn returns a reference to c, so the stride checks land in the same object that is
  // returned below. C is Check for a status or Accept for a yes or no; both run through this one
  // list, which keeps the quick road and the checked road in agreement.
  leadingOn(c, 1, w, h, len2, len3, pSrc1, pSrc2, pSrc3, pDst).stride(rowS, el1, el2, el3, elD);
  return c;
}
template <class C, class T>
C mvChecksP(C c, const T** pp1, int off1, int w, int h, const T** pp2, int off2, int len2, const T** pp3, int off3,
            int len3, T** ppD, int offD) {
  // A pointer-per-element call has no row or element strides, so the offsets follow the size
  // checks directly. The null test covers the four tables, not the pointers stored in them.
  leadingOn(c, 1, w, h, len2, len3, pp1, pp2, pp3, ppD).offset(off1, off2, off3, offD);
  return c;
}

// Declared ahead because gaxpyMv falls back to it, while its definition follows after.
template <class T>
VlkStatusCode gaxpyMvChecked(const T* pSrc1, int rowS, int el1, int w, int h, const T* pSrc2, int el2, int len2,
                             const T* pSrc3, int el3, int len3, T* pDst, int elD);

// A contiguous square of order N: the lanes of the contiguous size path on
// one object, arguments in registers.
template <class T, int N>
VlkStatusCode gaxpySquare(const T* pSrc1, int rowS, const T* pSrc2, const T* pSrc3, T* pDst) {
  // The pointers become char pointers because strides count bytes. Only the row stride is needed
  // at run time: the order is N, and the vectors are contiguous by the caller's test. The
  // bracketing comes from contigSum, as in ContigK, so the short road keeps the contiguous scheme.
  return mv::lanes::one<T, N, false, gaxpy::RowTree<gaxpy::schemeAt<gaxpy::contigSum<T>(), N>, N, T>>(
      reinterpret_cast<const char*>(pSrc1), rowS, reinterpret_cast<const char*>(pSrc2),
      reinterpret_cast<const char*>(pSrc3), reinterpret_cast<char*>(pDst));
}

// Tries the quick road first and leaves all error reporting to gaxpyMvChecked. A failed Accept
// says merely that something is wrong; the call then goes through the same checks again as an
// ordered chain, which yields the status to return.
template <class T>
VlkStatusCode gaxpyMv(const T* pSrc1, int rowS, int el1, int w, int h, const T* pSrc2, int el2, int len2,
                      const T* pSrc3, int el3, int len3, T* pDst, int elD) {
  // A call of contiguous elements that passes every check: its kernel at once.
  if (contiguous<T>(el1, el2, el3, elD) &&
      mvChecks(Accept<T>(), pSrc1, rowS, el1, w, h, pSrc2, el2, len2, pSrc3, el3, len3, pDst, elD).ok()) {
    // Example: w = h = 4 calls gaxpySquare with N = 4 and returns its status. A 1x1 or 7x7 matrix
    // breaks out and is judged by its rows below.
    if (w == h) switch (w) {
        case 2: return gaxpySquare<T, 2>(pSrc1, rowS, pSrc2, pSrc3, pDst);
        case 3: return gaxpySquare<T, 3>(pSrc1, rowS, pSrc2, pSrc3, pDst);
        case 4: return gaxpySquare<T, 4>(pSrc1, rowS, pSrc2, pSrc3, pDst);
        case 5: return gaxpySquare<T, 5>(pSrc1, rowS, pSrc2, pSrc3, pDst);
        case 6: return gaxpySquare<T, 6>(pSrc1, rowS, pSrc2, pSrc3, pDst);
        default: break;
      }
    // Every other shape of up to the registers' rows, from the arguments.
    if (h <= gaxpy::general::kRowsHeld<T>) {
      // Neither an object count nor element strides are passed: this is one object with contiguous
      // elements. The call returns no status, so success is reported separately.
      gaxpy::general::one<T>(reinterpret_cast<const char*>(pSrc1), rowS, reinterpret_cast<const char*>(pSrc2),
                             reinterpret_cast<const char*>(pSrc3), reinterpret_cast<char*>(pDst), w, h);
      return vlkStatusOk;
    }
  }
  // Three kinds of call get here: strided ones, those that failed a check, and contiguous ones
  // with more rows than kRowsHeld. The last kind has already passed the checks and simply passes
  // them again.
  return gaxpyMvChecked(pSrc1, rowS, el1, w, h, pSrc2, el2, len2, pSrc3, el3, len3, pDst, elD);
}
template <class T>
[[gnu::noinline]] VlkStatusCode gaxpyMvChecked(const T* pSrc1, int rowS, int el1, int w, int h, const T* pSrc2,
                                               int el2, int len2, const T* pSrc3, int el3, int len3, T* pDst,
                                               int elD) {
  // The chain converts to a status, and a nonzero one ends the call before an operand is read or
  // written.
  if (VlkStatusCode st = mvChecks(Check<T>(), pSrc1, rowS, el1, w, h, pSrc2, el2, len2, pSrc3, el3, len3, pDst, elD))
    return st;
  // On the contiguous branch, calls coming from gaxpyMv are the tall shapes it did not take
  // itself; strided calls of all shapes take the other branch.
  return contiguous<T>(el1, el2, el3, elD)
             ? ownGaxpy_mv_Contig(pSrc1, rowS, pSrc2, pSrc3, pDst, w, h)
             : ownGaxpy_mv_Strided(pSrc1, rowS, el1, pSrc2, el2, pSrc3, el3, pDst, elD, w, h);
}
// Forward declaration for the same reason as gaxpyMvChecked: the quick road below refers to it
// before its definition.
template <class T>
VlkStatusCode gaxpyMvPChecked(const T** pp1, int off1, int w, int h, const T** pp2, int off2, int len2, const T** pp3,
                              int off3, int len3, T** ppD, int offD);
template <class T>
VlkStatusCode gaxpyMvP(const T** pp1, int off1, int w, int h, const T** pp2, int off2, int len2, const T** pp3,
                       int off3, int len3, T** ppD, int offD) {
  // A call that passes every check: a square at once, by a jump through the
  // table of its order.
  using K = VlkStatusCode (*)(const T**, idx, const T**, idx, const T**, idx, T**, idx);
  // Entry k holds order k + 2, so order 2 sits at index 0 and order 6 at index 4. The entries take
  // idx offsets, and the int offsets of the caller are converted at the call.
  static constexpr K kSquares[5] = {gaxpySquareP<T, 2>, gaxpySquareP<T, 3>, gaxpySquareP<T, 4>, gaxpySquareP<T, 5>,
                                    gaxpySquareP<T, 6>};
  // The shape is tested first, so other shapes skip the Accept pass. The index w - 2 relies on
  // unrolledPath admitting just the squares of order 2 to 6; if that range grows, the table must
  // grow with it.
  if (mv::unrolledPath(w, h) &&
      mvChecksP(Accept<T>(), pp1, off1, w, h, pp2, off2, len2, pp3, off3, len3, ppD, offD).ok())
    return kSquares[w - 2](pp1, off1, pp2, off2, pp3, off3, ppD, offD);
  return gaxpyMvPChecked(pp1, off1, w, h, pp2, off2, len2, pp3, off3, len3, ppD, offD);
}
template <class T>
[[gnu::noinline]] VlkStatusCode gaxpyMvPChecked(const T** pp1, int off1, int w, int h, const T** pp2, int off2,
                                                int len2, const T** pp3, int off3, int len3, T** ppD, int offD) {
  // Runs the same list as the quick road, this time for the status of the first failure in order.
  if (VlkStatusCode st = mvChecksP(Check<T>(), pp1, off1, w, h, pp2, off2, len2, pp3, off3, len3, ppD, offD))
    return st;
  // Valid calls arriving from gaxpyMvP are those whose shape unrolledPath turned down, so they
  // usually pass over the switch in ownGaxpy_mv_P and continue by row count.
  return ownGaxpy_mv_P(pp1, off1, pp2, off2, pp3, off3, ppD, offD, w, h);
}

template <class T>
VlkStatusCode gaxpyMva(const T* pSrc1, int rowS, int el1, int w, int h, const T* pSrc2, int obj2, int el2, int len2,
                       const T* pSrc3, int obj3, int el3, int len3, T* pDst, int objD, int elD, int count) {
  // The strides are listed operand by operand, object stride before element stride. They are
  // checked whatever the count is, so a bad object stride is reported even for a single object
  // that would never use it.
  if (VlkStatusCode st = leading<T>(count, w, h, len2, len3, pSrc1, pSrc2, pSrc3, pDst)
                             .stride(rowS, el1, obj2, el2, obj3, el3, objD, elD))
    return st;
  // Object strides and the row stride play no part here: contiguous refers to the elements within
  // a row or vector, and gaps between rows or objects are allowed.
  const bool c = contiguous<T>(el1, el2, el3, elD);
  // The measure is taken after the checks, so the sizes and the count are already valid. The
  // wrapper gets all the strides because it decides between contiguous and strided again; the
  // serial kernels below get only those they need.
  if (goesParallel(measureMva(w, h, count), c ? kLimits<T>.sContig : kLimits<T>.sStrided))
    return ownOMP_vlkmGaxpy_mva(pSrc1, rowS, el1, pSrc2, obj2, el2, pSrc3, obj3, el3, pDst, objD, elD, w, h, count);
  return c ? ownGaxpy_mva_Contig(pSrc1, rowS, pSrc2, obj2, pSrc3, obj3, pDst, objD, w, h, count)
           : ownGaxpy_mva_Strided(pSrc1, rowS, el1, pSrc2, obj2, el2, pSrc3, obj3, el3, pDst, objD, elD, w, h, count);
}
template <class T>
VlkStatusCode gaxpyMvaL(const T* pSrc1, int rowS, int el1, int w, int h, const T** pp2, int off2, int el2, int len2,
                        const T** pp3, int off3, int el3, int len3, T** ppD, int offD, int elD, int count) {
  // With a pointer per object there are no object strides to check; the three offsets come last
  // instead. The matrix is a plain pointer and has no offset.
  if (VlkStatusCode st = leading<T>(count, w, h, len2, len3, pSrc1, pp2, pp3, ppD)
                             .stride(rowS, el1, el2, el3, elD)
                             .offset(off2, off3, offD))
    return st;
  const bool c = contiguous<T>(el1, el2, el3, elD);
  // Example for double with contiguous elements, limit 6000: a 6x6 matrix counts 6 + 2*6 = 18 per
  // object, so 333 objects measure 5994 and run serially, while 334 measure 6012 and go parallel.
  if (goesParallel(measureMva(w, h, count), c ? kLimits<T>.lContig : kLimits<T>.lStrided))
    return ownOMP_vlkmGaxpy_mva_L(pSrc1, rowS, el1, pp2, off2, el2, pp3, off3, el3, ppD, offD, elD, w, h, count);
  return c ? ownGaxpy_mva_L_Contig(pSrc1, rowS, pp2, off2, pp3, off3, ppD, offD, w, h, count)
           : ownGaxpy_mva_L_Strided(pSrc1, rowS, el1, pp2, off2, el2, pp3, off3, el3, ppD, offD, elD, w, h, count);
}
template <class T>
VlkStatusCode gaxpyMvaP(const T** pp1, int off1, int w, int h, const T** pp2, int off2, int obj2, int len2,
                        const T** pp3, int off3, int obj3, int len3, T** ppD, int offD, int objD, int count) {
  if (VlkStatusCode st = leading<T>(count, w, h, len2, len3, pp1, pp2, pp3, ppD)
                             .stride(obj2, obj3, objD)
                             .offset(off1, off2, off3, offD))
    return st;
  // Example for float, limit 4500: a 3x3 matrix counts 9 per object, so 500 objects measure
  // exactly 4500, which does not exceed the limit, and 501 measure 4509, which does.
  if (goesParallel(measureMva(w, h, count), kLimits<T>.p))
    return ownOMP_vlkmGaxpy_mva_P(pp1, off1, pp2, off2, obj2, pp3, off3, obj3, ppD, offD, objD, w, h, count);
  return ownGaxpy_mva_P(pp1, off1, pp2, off2, obj2, pp3, off3, obj3, ppD, offD, objD, w, h, count);
}

template <class T>
VlkStatusCode gaxpyMvav(const T* pSrc1, int rowS, int el1, int w, int h, const T* pSrc2, int obj2, int el2, int len2,
                        const T* pSrc3, int el3, int len3, T* pDst, int objD, int elD, int count) {
  // The list has no object stride for src3, since one y serves all objects; its element stride is
  // still checked, in its place between those of x and dst.
  if (VlkStatusCode st =
          leading<T>(count, w, h, len2, len3, pSrc1, pSrc2, pSrc3, pDst).stride(rowS, el1, obj2, el2, el3, objD, elD))
    return st;
  const bool c = contiguous<T>(el1, el2, el3, elD);
  // Example for contiguous float, limit 7000: w = 6 and h = 4 give 10 per object plus 4 once, so
  // 699 objects measure 6994 and 700 measure 7004.
  if (goesParallel(measureMvav(w, h, count), c ? kLimits<T>.sContig : kLimits<T>.sStrided))
    return ownOMP_vlkmGaxpy_mvav(pSrc1, rowS, el1, pSrc2, obj2, el2, pSrc3, el3, pDst, objD, elD, w, h, count);
  return c ? ownGaxpy_mvav_Contig(pSrc1, rowS, pSrc2, obj2, pSrc3, pDst, objD, w, h, count)
           : ownGaxpy_mvav_Strided(pSrc1, rowS, el1, pSrc2, obj2, el2, pSrc3, el3, pDst, objD, elD, w, h, count);
}
template <class T>
VlkStatusCode gaxpyMvavL(const T* pSrc1, int rowS, int el1, int w, int h, const T** pp2, int off2, int el2, int len2,
                         const T* pSrc3, int el3, int len3, T** ppD, int offD, int elD, int count) {
  // Offsets exist for x and dst alone, the two operands reached through object pointers; the
  // matrix and y contribute strides.
  if (VlkStatusCode st = leading<T>(count, w, h, len2, len3, pSrc1, pp2, pSrc3, ppD)
                             .stride(rowS, el1, el2, el3, elD)
                             .offset(off2, offD))
    return st;
  const bool c = contiguous<T>(el1, el2, el3, elD);
  // For strided float the limit of 500 is reached early: a 3x3 matrix with 82 vectors measures
  // 6*82 + 3 = 495, with 83 it measures 501.
  if (goesParallel(measureMvav(w, h, count), c ? kLimits<T>.lContig : kLimits<T>.lStrided))
    return ownOMP_vlkmGaxpy_mvav_L(pSrc1, rowS, el1, pp2, off2, el2, pSrc3, el3, ppD, offD, elD, w, h, count);
  return c ? ownGaxpy_mvav_L_Contig(pSrc1, rowS, pp2, off2, pSrc3, ppD, offD, w, h, count)
           : ownGaxpy_mvav_L_Strided(pSrc1, rowS, el1, pp2, off2, el2, pSrc3, el3, ppD, offD, elD, w, h, count);
}
template <class T>
VlkStatusCode gaxpyMvavP(const T** pp1, int off1, int w, int h, const T** pp2, int off2, int obj2, int len2,
                         const T** pp3, int off3, int len3, T** ppD, int offD, int objD, int count) {
  // y has an offset but no object stride: it is one vector, yet its elements are reached through
  // pointers. The matrix is in the same position, hence off1 without an obj1.
  if (VlkStatusCode st =
          leading<T>(count, w, h, len2, len3, pp1, pp2, pp3, ppD).stride(obj2, objD).offset(off1, off2, off3, offD))
    return st;
  if (goesParallel(measureMvav(w, h, count), kLimits<T>.p))
    return ownOMP_vlkmGaxpy_mvav_P(pp1, off1, pp2, off2, obj2, pp3, off3, ppD, offD, objD, w, h, count);
  // Runs the whole count in the calling thread with the same Lead bracketing the parallel wrapper
  // uses, so crossing the threshold does not change the order of the additions.
  return ownGaxpy_mvav_P(pp1, off1, pp2, off2, obj2, pp3, off3, ppD, offD, objD, w, h, count);
}

}  // namespace vlkm
