// EigenValuesSym and EigenValuesVectorsSym of matrix arrays: checks (order
// before count; offsets before strides), the work measure, the ten serial
// array kernels of each operation and their parallel wrappers.
//
// Road: eigenvalues go parallel when order*(order+1)*count > 1000, eigenvectors
// when order*(2*order+1)*count > 700 (64-bit measures, exact or saturating). On
// the parallel road each thread runs the serial array kernel on its chunk with a
// scratch slice of order*order elements of its own; the caller's pBuffer serves only
// the serial road (also the wrapper's fallback), so it must always hold
// order*order elements.
#include <cstdint>

#include "eigen/symeig_kernels.h"
#include "frame/access.h"
#include "frame/check.h"
#include "frame/measure.h"
#include "frame/parallel.h"
#include "vlkm.h"

namespace vlkm {
namespace {

using symeig::NoVectors;
using symeig::solveRun;
using symeig::ValuesArray;
using symeig::VectorsArray;

// The comparison is strict. Order 4 weighs 4*5 = 20 per matrix, so 50 matrices reach exactly 1000
// and stay serial, while 51 give 1020 and go parallel.
constexpr std::int64_t kValuesThreshold = 1000;
// Lower than the bound for values, and paired with a heavier weight per matrix. Order 2 weighs 2*5
// = 10, so 70 matrices stay serial at exactly 700 and 71 go parallel.
constexpr std::int64_t kVectorsThreshold = 700;

// work() wraps order before the first multiplication, so the whole product is formed in the wide
// type. In plain int, order*(order+1) would already overflow at order 46341, before count is even
// applied.
std::int64_t valuesMeasure(int order, int count) { return work(order) * (work(order) + 1) * count; }
// Here the constant 2 is wrapped as well, because 2*order is evaluated on its own inside the
// brackets. Order 3 gives 3*7 = 21 per matrix, so 33 matrices measure 693 and stay serial, while
// 34 measure 714 and go parallel.
std::int64_t vectorsMeasure(int order, int count) { return work(order) * (work(2) * order + 1) * count; }

// The parallel road of one kernel: chunks with their own scratch slices and
// statuses merged under the library lock.
template <class P, class S, class Z, class T>
VlkStatusCode chunks(const S& src, const Z& z, T* pDstValues, T* pBuffer, int order, int count) {
  // The eigenvalues have no stride argument: they are packed, order values to a matrix. With order
  // 3, matrix 5 owns elements 15 to 17, so chunks over different matrices write to separate parts
  // of pDstValues.
  const auto values = plain(pDstValues, order);
  // The size covers one thread's slice, order*order elements of T: for order 6 in double that is
  // 36 elements, or 288 bytes before any rounding. pBuffer travels along for the fallback only,
  // since threads sharing it would overwrite each other's work.
  const Frame f{true, scratchBytes(sizeof(T), order, order), pBuffer};
  // s is the first matrix of the chunk and len the number of matrices in it. The lambda captures
  // by reference, so src, z, values and order must stay alive until runChunks has finished its
  // last chunk.
  return runChunks(count, f, [&](idx s, idx len, void* scratch) {
    // Source, vectors and values are all moved on by the same s, which keeps each matrix matched
    // with its own results. NoVectors therefore needs an at() too, even though it has no storage
    // to move through. The kernel gets len, not count, and the thread's scratch instead of
    // pBuffer.
    return solveRun<P>(src.at(s), z.at(s), values.at(s), scratch, order, len);
  });
}

}  // namespace

// ---- eigenvalue kernels ----------------------------------------------------------
template <class T>
VlkStatusCode ownEigenValuesSym_ma_Contig(const T* pSrc, int objS, int rowS, T* pBuffer, T* pDstValues, int order,
                                          int count) {
  // matS<true> takes no element stride, so this kernel is valid only when the elements of a row
  // lie side by side. The caller has to test that first. NoVectors fills the slot where the
  // eigenvector operation passes its destination, which lets both operations share solveRun.
  return solveRun<ValuesArray<T>>(matS<true>(pSrc, objS, rowS), NoVectors{}, plain(pDstValues, order), pBuffer,
                                  order, count);
}
// The general form for a single base pointer: it also handles side-by-side elements, only without
// the fixed element step of the contiguous form. The results go to the packed pDstValues in both
// cases.
template <class T>
VlkStatusCode ownEigenValuesSym_ma_Strided(const T* pSrc, int objS, int rowS, int elS, T* pBuffer, T* pDstValues,
                                           int order, int count) {
  return solveRun<ValuesArray<T>>(matS(pSrc, objS, rowS, elS), NoVectors{}, plain(pDstValues, order), pBuffer,
                                  order, count);
}
// Each matrix is reached through its own pointer in ppSrc, so there is no object stride. The one
// offset and the row stride are shared by the whole list, which means that the matrices must all
// have the same inner layout.
template <class T>
VlkStatusCode ownEigenValuesSym_ma_L_Contig(const T** ppSrc, int off, int rowS, T* pBuffer, T* pDstValues,
                                            int order, int count) {
  return solveRun<ValuesArray<T>>(matL<true>(ptrs(ppSrc), off, rowS), NoVectors{}, plain(pDstValues, order),
                                  pBuffer, order, count);
}
// Same pointer list as the contiguous form, with the element stride handed to the accessor at run
// time. Choosing between the two is left to the caller.
template <class T>
VlkStatusCode ownEigenValuesSym_ma_L_Strided(const T** ppSrc, int off, int rowS, int elS, T* pBuffer,
                                             T* pDstValues, int order, int count) {
  return solveRun<ValuesArray<T>>(matL(ptrs(ppSrc), off, rowS, elS), NoVectors{}, plain(pDstValues, order),
                                  pBuffer, order, count);
}
// In this layout the pointers lead to single matrix elements rather than to whole matrices, and
// objS steps from one matrix to the next. There are no row or element strides, so matP takes order
// to find its way through the pointer table. For order 3, nine pointers describe a full matrix.
template <class T>
VlkStatusCode ownEigenValuesSym_ma_P(const T** ppSrc, int off, int objS, T* pBuffer, T* pDstValues, int order,
                                     int count) {
  return solveRun<ValuesArray<T>>(matP(ptrs(ppSrc), off, objS, order), NoVectors{}, plain(pDstValues, order),
                                  pBuffer, order, count);
}

// ---- eigenvector kernels ---------------------------------------------------------
template <class T>
VlkStatusCode ownEigenValuesVectorsSym_ma_Contig(const T* pSrc, int srcObjS, int srcRowS, T* pBuffer, T* pDst,
                                                 int dstObjS, int dstRowS, T* pDstValues, int order, int count) {
  // Both accessors are the contiguous kind, so source and destination must each have side-by-side
  // elements. Object and row strides may still differ between the two.
  return solveRun<VectorsArray<T>>(matS<true>(pSrc, srcObjS, srcRowS), matS<true>(pDst, dstObjS, dstRowS),
                                   plain(pDstValues, order), pBuffer, order, count);
}
// Source and destination keep separate stride triples, so one may be packed while the other is
// spaced out. All of these are plain int arguments standing next to each other, and a swapped pair
// would compile without complaint.
template <class T>
VlkStatusCode ownEigenValuesVectorsSym_ma_Strided(const T* pSrc, int srcObjS, int srcRowS, int srcElS, T* pBuffer,
                                                  T* pDst, int dstObjS, int dstRowS, int dstElS, T* pDstValues,
                                                  int order, int count) {
  return solveRun<VectorsArray<T>>(matS(pSrc, srcObjS, srcRowS, srcElS), matS(pDst, dstObjS, dstRowS, dstElS),
                                   plain(pDstValues, order), pBuffer, order, count);
}
template <class T>
VlkStatusCode ownEigenValuesVectorsSym_ma_L_Contig(const T** ppSrc, int srcOff, int srcRowS, T* pBuffer,
                                                   T** ppDst, int dstOff, int dstRowS, T* pDstValues, int order,
                                                   int count) {
  // This is the one layout that passes true as the second argument of VectorsArray. The parallel
  // wrapper does the same in its contiguous branch. Change the two together, or the same input
  // would be solved by different instantiations depending on count.
  return solveRun<VectorsArray<T, true>>(matL<true>(ptrs(ppSrc), srcOff, srcRowS),
                                         matL<true>(ptrs(ppDst), dstOff, dstRowS), plain(pDstValues, order),
                                         pBuffer, order, count);
}
template <class T>
VlkStatusCode ownEigenValuesVectorsSym_ma_L_Strided(const T** ppSrc, int srcOff, int srcRowS, int srcElS,
                                                    T* pBuffer, T** ppDst, int dstOff, int dstRowS, int dstElS,
                                                    T* pDstValues, int order, int count) {
  // Unlike the contiguous pointer-list form, this one leaves the second argument of VectorsArray
  // at its default, as does the matching branch of the parallel wrapper.
  return solveRun<VectorsArray<T>>(matL(ptrs(ppSrc), srcOff, srcRowS, srcElS),
                                   matL(ptrs(ppDst), dstOff, dstRowS, dstElS), plain(pDstValues, order), pBuffer,
                                   order, count);
}
// Source and destination each have their own pointer table, offset and object stride, but share
// order as the table width. Both tables must therefore describe square matrices of the same size.
template <class T>
VlkStatusCode ownEigenValuesVectorsSym_ma_P(const T** ppSrc, int srcOff, int srcObjS, T* pBuffer, T** ppDst,
                                            int dstOff, int dstObjS, T* pDstValues, int order, int count) {
  return solveRun<VectorsArray<T>>(matP(ptrs(ppSrc), srcOff, srcObjS, order),
                                   matP(ptrs(ppDst), dstOff, dstObjS, order), plain(pDstValues, order), pBuffer,
                                   order, count);
}

// ---- parallel wrappers ---------------------------------------------------------------
template <class T>
VlkStatusCode ownOMP_vlkmEigenValuesSym_ma(const T* pSrc, int objS, int rowS, int elS, T* pBuffer, T* pDstValues,
                                           int order, int count) {
  // The wrapper receives the raw element stride and repeats the contiguity test that the serial
  // road makes for itself. The test runs once per call, outside the chunks, so every thread works
  // with the same accessor.
  if (contiguous<T>(elS))
    return chunks<ValuesArray<T>>(matS<true>(pSrc, objS, rowS), NoVectors{}, pDstValues, pBuffer, order, count);
  return chunks<ValuesArray<T>>(matS(pSrc, objS, rowS, elS), NoVectors{}, pDstValues, pBuffer, order, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmEigenValuesSym_ma_L(const T** ppSrc, int off, int rowS, int elS, T* pBuffer,
                                             T* pDstValues, int order, int count) {
  // The same split for pointer lists. Both branches use the same policy and the same destination;
  // only the source accessor differs, so the choice must not affect which matrices are solved or
  // where their values land.
  if (contiguous<T>(elS))
    return chunks<ValuesArray<T>>(matL<true>(ptrs(ppSrc), off, rowS), NoVectors{}, pDstValues, pBuffer, order,
                                  count);
  return chunks<ValuesArray<T>>(matL(ptrs(ppSrc), off, rowS, elS), NoVectors{}, pDstValues, pBuffer, order, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmEigenValuesSym_ma_P(const T** ppSrc, int off, int objS, T* pBuffer, T* pDstValues,
                                             int order, int count) {
  // No contiguity branch is possible here, because the position of each element comes from its
  // pointer and not from an element stride.
  return chunks<ValuesArray<T>>(matP(ptrs(ppSrc), off, objS, order), NoVectors{}, pDstValues, pBuffer, order,
                                count);
}
template <class T>
VlkStatusCode ownOMP_vlkmEigenValuesVectorsSym_ma(const T* pSrc, int srcObjS, int srcRowS, int srcElS, T* pBuffer,
                                                  T* pDst, int dstObjS, int dstRowS, int dstElS, T* pDstValues,
                                                  int order, int count) {
  // Both strides go into one test. A packed source with a spaced destination falls through to the
  // strided accessors for both operands, as there is no mixed form.
  if (contiguous<T>(srcElS, dstElS))
    return chunks<VectorsArray<T>>(matS<true>(pSrc, srcObjS, srcRowS), matS<true>(pDst, dstObjS, dstRowS),
                                   pDstValues, pBuffer, order, count);
  return chunks<VectorsArray<T>>(matS(pSrc, srcObjS, srcRowS, srcElS), matS(pDst, dstObjS, dstRowS, dstElS),
                                 pDstValues, pBuffer, order, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmEigenValuesVectorsSym_ma_L(const T** ppSrc, int srcOff, int srcRowS, int srcElS,
                                                    T* pBuffer, T** ppDst, int dstOff, int dstRowS, int dstElS,
                                                    T* pDstValues, int order, int count) {
  // Must select the same policies as the two serial pointer-list kernels: VectorsArray with true
  // for the contiguous case, the default form otherwise.
  if (contiguous<T>(srcElS, dstElS))
    return chunks<VectorsArray<T, true>>(matL<true>(ptrs(ppSrc), srcOff, srcRowS),
                                         matL<true>(ptrs(ppDst), dstOff, dstRowS), pDstValues, pBuffer, order,
                                         count);
  return chunks<VectorsArray<T>>(matL(ptrs(ppSrc), srcOff, srcRowS, srcElS),
                                 matL(ptrs(ppDst), dstOff, dstRowS, dstElS), pDstValues, pBuffer, order, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmEigenValuesVectorsSym_ma_P(const T** ppSrc, int srcOff, int srcObjS, T* pBuffer,
                                                    T** ppDst, int dstOff, int dstObjS, T* pDstValues, int order,
                                                    int count) {
  // pBuffer is passed on even though the threads have their own scratch, because chunks hands it
  // to the frame as the fallback.
  return chunks<VectorsArray<T>>(matP(ptrs(ppSrc), srcOff, srcObjS, order),
                                 matP(ptrs(ppDst), dstOff, dstObjS, order), pDstValues, pBuffer, order, count);
}

// Kernel and wrapper names by element type.
inline constexpr auto ownEigenValuesSym_ma_32f_Contig = ownEigenValuesSym_ma_Contig<float>;
// These constants are function pointers, and initialising one instantiates the template for that
// element type. The entry points below call the templates directly with T deduced, so a changed
// template signature affects both the named constants and those calls.
inline constexpr auto ownEigenValuesSym_ma_64f_Contig = ownEigenValuesSym_ma_Contig<double>;
inline constexpr auto ownEigenValuesSym_ma_32f_Strided = ownEigenValuesSym_ma_Strided<float>;
inline constexpr auto ownEigenValuesSym_ma_64f_Strided = ownEigenValuesSym_ma_Strided<double>;
inline constexpr auto ownEigenValuesSym_ma_32f_L_Contig = ownEigenValuesSym_ma_L_Contig<float>;
inline constexpr auto ownEigenValuesSym_ma_64f_L_Contig = ownEigenValuesSym_ma_L_Contig<double>;
inline constexpr auto ownEigenValuesSym_ma_32f_L_Strided = ownEigenValuesSym_ma_L_Strided<float>;
inline constexpr auto ownEigenValuesSym_ma_64f_L_Strided = ownEigenValuesSym_ma_L_Strided<double>;
inline constexpr auto ownEigenValuesSym_ma_32f_P = ownEigenValuesSym_ma_P<float>;
inline constexpr auto ownEigenValuesSym_ma_64f_P = ownEigenValuesSym_ma_P<double>;
// The eigenvector kernels follow the same scheme: contiguous and strided forms for the
// base-pointer and pointer-list layouts, and a single form for the per-element one, each in float
// and double.
inline constexpr auto ownEigenValuesVectorsSym_ma_32f_Contig = ownEigenValuesVectorsSym_ma_Contig<float>;
inline constexpr auto ownEigenValuesVectorsSym_ma_64f_Contig = ownEigenValuesVectorsSym_ma_Contig<double>;
inline constexpr auto ownEigenValuesVectorsSym_ma_32f_Strided = ownEigenValuesVectorsSym_ma_Strided<float>;
inline constexpr auto ownEigenValuesVectorsSym_ma_64f_Strided = ownEigenValuesVectorsSym_ma_Strided<double>;
inline constexpr auto ownEigenValuesVectorsSym_ma_32f_L_Contig = ownEigenValuesVectorsSym_ma_L_Contig<float>;
inline constexpr auto ownEigenValuesVectorsSym_ma_64f_L_Contig = ownEigenValuesVectorsSym_ma_L_Contig<double>;
inline constexpr auto ownEigenValuesVectorsSym_ma_32f_L_Strided = ownEigenValuesVectorsSym_ma_L_Strided<float>;
inline constexpr auto ownEigenValuesVectorsSym_ma_64f_L_Strided = ownEigenValuesVectorsSym_ma_L_Strided<double>;
inline constexpr auto ownEigenValuesVectorsSym_ma_32f_P = ownEigenValuesVectorsSym_ma_P<float>;
inline constexpr auto ownEigenValuesVectorsSym_ma_64f_P = ownEigenValuesVectorsSym_ma_P<double>;
// The wrappers have no contiguous and strided variants, since that choice is made inside them. One
// name per layout and element type is enough.
inline constexpr auto ownOMP_vlkmEigenValuesSym_ma_32f = ownOMP_vlkmEigenValuesSym_ma<float>;
inline constexpr auto ownOMP_vlkmEigenValuesSym_ma_64f = ownOMP_vlkmEigenValuesSym_ma<double>;
inline constexpr auto ownOMP_vlkmEigenValuesSym_ma_32f_L = ownOMP_vlkmEigenValuesSym_ma_L<float>;
inline constexpr auto ownOMP_vlkmEigenValuesSym_ma_64f_L = ownOMP_vlkmEigenValuesSym_ma_L<double>;
inline constexpr auto ownOMP_vlkmEigenValuesSym_ma_32f_P = ownOMP_vlkmEigenValuesSym_ma_P<float>;
inline constexpr auto ownOMP_vlkmEigenValuesSym_ma_64f_P = ownOMP_vlkmEigenValuesSym_ma_P<double>;
inline constexpr auto ownOMP_vlkmEigenValuesVectorsSym_ma_32f = ownOMP_vlkmEigenValuesVectorsSym_ma<float>;
inline constexpr auto ownOMP_vlkmEigenValuesVectorsSym_ma_64f = ownOMP_vlkmEigenValuesVectorsSym_ma<double>;
inline constexpr auto ownOMP_vlkmEigenValuesVectorsSym_ma_32f_L = ownOMP_vlkmEigenValuesVectorsSym_ma_L<float>;
inline constexpr auto ownOMP_vlkmEigenValuesVectorsSym_ma_64f_L = ownOMP_vlkmEigenValuesVectorsSym_ma_L<double>;
inline constexpr auto ownOMP_vlkmEigenValuesVectorsSym_ma_32f_P = ownOMP_vlkmEigenValuesVectorsSym_ma_P<float>;
inline constexpr auto ownOMP_vlkmEigenValuesVectorsSym_ma_64f_P = ownOMP_vlkmEigenValuesVectorsSym_ma_P<double>;

// ---- entry points ------------------------------------------------------------------
namespace {

// Validates, measures, then picks a road. The order of these steps matters: the measure and the
// kernels take order and count as already checked, and a failed check returns before the outputs
// are touched.
template <class T>
VlkStatusCode valuesMa(const T* pSrc, int objS, int rowS, int elS, T* pBuffer, T* pDstValues, int order,
                       int count) {
  // A status that converts to true is an error and goes straight back to the caller. pBuffer is
  // part of the null check on both roads, because at this point it is not yet known whether it
  // will be needed.
  if (VlkStatusCode st =
          Check<T>().null(pSrc, pBuffer, pDstValues).size(order).count(count).stride(objS, rowS, elS))
    return st;
  // The measure can't reveal a bad order by itself: -5 gives (-5)*(-4) = 20 per matrix, the same
  // as order 4. It relies on the size check having run first.
  if (goesParallel(valuesMeasure(order, count), kValuesThreshold))
    return ownOMP_vlkmEigenValuesSym_ma(pSrc, objS, rowS, elS, pBuffer, pDstValues, order, count);
  // On the serial road one pBuffer of order*order elements serves all the matrices in turn, so its
  // contents carry no result afterwards. Calls running at the same time need separate buffers.
  return contiguous<T>(elS) ? ownEigenValuesSym_ma_Contig(pSrc, objS, rowS, pBuffer, pDstValues, order, count)
                            : ownEigenValuesSym_ma_Strided(pSrc, objS, rowS, elS, pBuffer, pDstValues, order, count);
}
template <class T>
VlkStatusCode valuesMaL(const T** ppSrc, int off, int rowS, int elS, T* pBuffer, T* pDstValues, int order,
                        int count) {
  // The null check covers the list ppSrc itself. With no object stride in this layout, only the
  // row and element strides are checked, after the shared offset.
  if (VlkStatusCode st =
          Check<T>().null(ppSrc, pBuffer, pDstValues).size(order).count(count).offset(off).stride(rowS, elS))
    return st;
  if (goesParallel(valuesMeasure(order, count), kValuesThreshold))
    return ownOMP_vlkmEigenValuesSym_ma_L(ppSrc, off, rowS, elS, pBuffer, pDstValues, order, count);
  return contiguous<T>(elS)
             ? ownEigenValuesSym_ma_L_Contig(ppSrc, off, rowS, pBuffer, pDstValues, order, count)
             : ownEigenValuesSym_ma_L_Strided(ppSrc, off, rowS, elS, pBuffer, pDstValues, order, count);
}
template <class T>
VlkStatusCode valuesMaP(const T** ppSrc, int off, int objS, T* pBuffer, T* pDstValues, int order, int count) {
  // The object stride is the only stride here, and order is the only thing that tells how many
  // pointers the table must hold.
  if (VlkStatusCode st =
          Check<T>().null(ppSrc, pBuffer, pDstValues).size(order).count(count).offset(off).stride(objS))
    return st;
  if (goesParallel(valuesMeasure(order, count), kValuesThreshold))
    return ownOMP_vlkmEigenValuesSym_ma_P(ppSrc, off, objS, pBuffer, pDstValues, order, count);
  // No contiguity choice is left to make, so the serial road ends in a single kernel.
  return ownEigenValuesSym_ma_P(ppSrc, off, objS, pBuffer, pDstValues, order, count);
}

template <class T>
VlkStatusCode vectorsMa(const T* pSrc, int srcObjS, int srcRowS, int srcElS, T* pBuffer, T* pDst, int dstObjS,
                        int dstRowS, int dstElS, T* pDstValues, int order, int count) {
  // Source and destination strides are checked in one call, and pDst joins the null check because
  // the eigenvectors are always written in this operation.
  if (VlkStatusCode st = Check<T>()
                             .null(pSrc, pBuffer, pDstValues, pDst)
                             .size(order)
                             .count(count)
                             .stride(srcObjS, srcRowS, srcElS, dstObjS, dstRowS, dstElS))
    return st;
  // The roads of the two operations can differ for the same input. With order 3 and 40 matrices,
  // the values measure is 12*40 = 480 and stays serial, while this one is 21*40 = 840 and goes
  // parallel.
  if (goesParallel(vectorsMeasure(order, count), kVectorsThreshold))
    return ownOMP_vlkmEigenValuesVectorsSym_ma(pSrc, srcObjS, srcRowS, srcElS, pBuffer, pDst, dstObjS, dstRowS,
                                               dstElS, pDstValues, order, count);
  // Reached only for small work. The test has to agree with the one in the parallel wrapper, so
  // that a given pair of element strides leads to the same kind of accessor on either road.
  if (contiguous<T>(srcElS, dstElS))
    return ownEigenValuesVectorsSym_ma_Contig(pSrc, srcObjS, srcRowS, pBuffer, pDst, dstObjS, dstRowS, pDstValues,
                                              order, count);
  return ownEigenValuesVectorsSym_ma_Strided(pSrc, srcObjS, srcRowS, srcElS, pBuffer, pDst, dstObjS, dstRowS,
                                             dstElS, pDstValues, order, count);
}
template <class T>
VlkStatusCode vectorsMaL(const T** ppSrc, int srcOff, int srcRowS, int srcElS, T* pBuffer, T** ppDst, int dstOff,
                         int dstRowS, int dstElS, T* pDstValues, int order, int count) {
  // One check call takes both offsets and the next takes all four strides. A new argument for
  // either operand belongs in the matching call, so that offsets are still reported ahead of
  // strides.
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc, ppDst, pBuffer, pDstValues)
                             .size(order)
                             .count(count)
                             .offset(srcOff, dstOff)
                             .stride(srcRowS, srcElS, dstRowS, dstElS))
    return st;
  if (goesParallel(vectorsMeasure(order, count), kVectorsThreshold))
    return ownOMP_vlkmEigenValuesVectorsSym_ma_L(ppSrc, srcOff, srcRowS, srcElS, pBuffer, ppDst, dstOff, dstRowS,
                                                 dstElS, pDstValues, order, count);
  // The contiguous kernel receives no element strides at all, so this test is its only guarantee
  // that dropping them is correct for both operands.
  if (contiguous<T>(srcElS, dstElS))
    return ownEigenValuesVectorsSym_ma_L_Contig(ppSrc, srcOff, srcRowS, pBuffer, ppDst, dstOff, dstRowS,
                                                pDstValues, order, count);
  return ownEigenValuesVectorsSym_ma_L_Strided(ppSrc, srcOff, srcRowS, srcElS, pBuffer, ppDst, dstOff, dstRowS,
                                               dstElS, pDstValues, order, count);
}
template <class T>
VlkStatusCode vectorsMaP(const T** ppSrc, int srcOff, int srcObjS, T* pBuffer, T** ppDst, int dstOff, int dstObjS,
                         T* pDstValues, int order, int count) {
  // Source and destination are checked side by side: two pointer tables, two offsets and two
  // object strides, with order and count shared between them.
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc, ppDst, pBuffer, pDstValues)
                             .size(order)
                             .count(count)
                             .offset(srcOff, dstOff)
                             .stride(srcObjS, dstObjS))
    return st;
  if (goesParallel(vectorsMeasure(order, count), kVectorsThreshold))
    return ownOMP_vlkmEigenValuesVectorsSym_ma_P(ppSrc, srcOff, srcObjS, pBuffer, ppDst, dstOff, dstObjS,
                                                 pDstValues, order, count);
  // Source and destination go through their pointer tables whatever the spacing of the elements,
  // so one kernel covers the serial case.
  return ownEigenValuesVectorsSym_ma_P(ppSrc, srcOff, srcObjS, pBuffer, ppDst, dstOff, dstObjS, pDstValues, order,
                                       count);
}

}  // namespace
}  // namespace vlkm

using namespace vlkm;

extern "C" {
// Functions with C linkage can be neither templates nor overloads, so each element type and layout
// needs its own name. T is deduced from the pointer arguments, which makes the parameter types the
// only thing that selects float or double.
VLKM_API VlkStatusCode vlkmEigenValuesSym_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float* pBuffer, float* pDstValues, int order, int count) { return valuesMa(pSrc, srcObjStride, srcRowStride, srcElemStride, pBuffer, pDstValues, order, count); }
VLKM_API VlkStatusCode vlkmEigenValuesSym_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double* pBuffer, double* pDstValues, int order, int count) { return valuesMa(pSrc, srcObjStride, srcRowStride, srcElemStride, pBuffer, pDstValues, order, count); }
// srcPtrOffset takes the place that the object stride has in the base-pointer form, and both are
// plain int. Mixing up the two layouts is caught by the pointer type, not by the integers.
VLKM_API VlkStatusCode vlkmEigenValuesSym_ma_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float* pBuffer, float* pDstValues, int order, int count) { return valuesMaL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, pBuffer, pDstValues, order, count); }
VLKM_API VlkStatusCode vlkmEigenValuesSym_ma_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double* pBuffer, double* pDstValues, int order, int count) { return valuesMaL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, pBuffer, pDstValues, order, count); }
// The same table of order*order pointers serves the whole array, with srcObjStride moving every
// element on to the next matrix. For order 3 the table has nine entries, however large count is.
VLKM_API VlkStatusCode vlkmEigenValuesSym_ma_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float* pBuffer, float* pDstValues, int order, int count) { return valuesMaP(ppSrc, srcPtrOffset, srcObjStride, pBuffer, pDstValues, order, count); }
VLKM_API VlkStatusCode vlkmEigenValuesSym_ma_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double* pBuffer, double* pDstValues, int order, int count) { return valuesMaP(ppSrc, srcPtrOffset, srcObjStride, pBuffer, pDstValues, order, count); }
// pBuffer stands between the source and destination groups, and pDstValues follows the destination
// strides. Both are pointers to the same element type as pDst, so the compiler won't notice if
// they are exchanged.
VLKM_API VlkStatusCode vlkmEigenValuesVectorsSym_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float* pBuffer, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, float* pDstValues, int order, int count) { return vectorsMa(pSrc, srcObjStride, srcRowStride, srcElemStride, pBuffer, pDst, dstObjStride, dstRowStride, dstElemStride, pDstValues, order, count); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsSym_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double* pBuffer, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, double* pDstValues, int order, int count) { return vectorsMa(pSrc, srcObjStride, srcRowStride, srcElemStride, pBuffer, pDst, dstObjStride, dstRowStride, dstElemStride, pDstValues, order, count); }
// The destination is a list of pointers too, one for each matrix, but the eigenvalues still go to
// a single packed array of order*count elements.
VLKM_API VlkStatusCode vlkmEigenValuesVectorsSym_ma_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float* pBuffer, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, float* pDstValues, int order, int count) { return vectorsMaL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, pBuffer, ppDst, dstPtrOffset, dstRowStride, dstElemStride, pDstValues, order, count); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsSym_ma_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double* pBuffer, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, double* pDstValues, int order, int count) { return vectorsMaL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, pBuffer, ppDst, dstPtrOffset, dstRowStride, dstElemStride, pDstValues, order, count); }
// Eigenvectors are scattered through the destination pointer table, while eigenvalues stay packed
// in pDstValues: order 3 and count 10 need 30 elements there and 9 in pBuffer.
VLKM_API VlkStatusCode vlkmEigenValuesVectorsSym_ma_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float* pBuffer, float** ppDst, int dstPtrOffset, int dstObjStride, float* pDstValues, int order, int count) { return vectorsMaP(ppSrc, srcPtrOffset, srcObjStride, pBuffer, ppDst, dstPtrOffset, dstObjStride, pDstValues, order, count); }
VLKM_API VlkStatusCode vlkmEigenValuesVectorsSym_ma_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double* pBuffer, double** ppDst, int dstPtrOffset, int dstObjStride, double* pDstValues, int order, int count) { return vectorsMaP(ppSrc, srcPtrOffset, srcObjStride, pBuffer, ppDst, dstPtrOffset, dstObjStride, pDstValues, order, count); }
}
