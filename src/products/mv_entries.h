// Entry templates of the matrix-vector products. One template per operand
// shape (array of pairs, array of matrices and one vector, one matrix and an
// array of vectors, one matrix and one vector) serves both the plain product
// A * x and the transposed one A^T * x; a small form type names what differs:
// the size relation, the runner's view of the stored matrix, the work measure
// and the summation orders of the contiguous kernels.
#pragma once

#include "frame/access.h"
#include "frame/check.h"
#include "frame/parallel.h"
#include "products/mv_kernels.h"
#include "products/mv_single.h"

namespace vlkm {
namespace mv {

// The matrix read as stored: the vector length matches the width and the
// runner walks width x height.
struct AsStored {
  // Tells SingleOps the reading direction at compile time: mulOne, oneP and Squares take bare
  // pointers there, so no accessor can carry it. The flag has to agree with view, or the
  // contiguous and the strided kernels of one form would compute different products.
  static constexpr bool readTransposed = false;
  // The height stays out of the relation because it sets how many results there are, not how many
  // products each one sums. A matrix 4 wide and 3 high takes an x of length 4 and gives 3 results.
  // The entries receive no destination length, so the caller must provide room for F::rows results
  // per object.
  static bool fits(int w, int, int len) { return w == len; }
  // The accessor goes back unchanged, so the runner's row and column are the stored row and
  // column.
  template <class M>
  static M view(M m) { return m; }
  // cols is the number of products summed into one result, rows the number of results of one
  // object. Both must describe the same reading as view, since the runner indexes the viewed
  // accessor within these bounds.
  static int cols(int w, int) { return w; }
  static int rows(int, int h) { return h; }
};

// The matrix read transposed: the vector length matches the height and the
// runner walks height x width over the transposed accessor.
struct Transposed {
  // Besides steering the bare-pointer kernels of SingleOps, this value makes its squareP(w, h)
  // test refuse order 2, which then takes mulOneP.
  static constexpr bool readTransposed = true;
  // A matrix 4 wide and 3 high accepts an x of length 3 and refuses one of length 4. For a square
  // matrix both forms accept the same length, so this check cannot show that the wrong form was
  // picked.
  static bool fits(int, int h, int len) { return h == len; }
  // The return type is deduced because trans yields its own accessor type instead of M. Callers
  // build the accessor from the stored strides and width first and turn it afterwards, so no
  // stride is ever swapped by hand.
  template <class M>
  static auto view(M m) { return trans(m); }
  // The swap happens here and in rows alone: callers pass the stored width and height in that
  // order. Width 4 and height 3 give cols 3 and rows 4, so each of the 4 results sums 3 products
  // down one stored column.
  static int cols(int, int h) { return h; }
  static int rows(int w, int) { return w; }
};

// The checks every array entry starts with, in this order: null pointers, the
// count, the sizes, and the size relation of the form.
template <class F, class T, class... P>
Check<T> arrayChecks(int count, int width, int height, int length, const P&... p) {
  // F and T must be named by the caller, as no argument reveals them, while the pointer pack is
  // deduced. That lets one call mix pointers and pointer arrays, as MatsOps::entryL does with
  // ppSrc1, pSrc2 and ppDst.
  Check<T> c;
  // The links change c in place, and their order settles which status a call with several wrong
  // arguments gets. size takes the vector length ahead of the width and height, unlike the
  // parameter list here. F::fits is evaluated whatever the earlier links found, which costs no
  // more than comparing two ints.
  c.null(p...).count(count).size(length, width, height).relation(F::fits(width, height, length));
  // The Check itself is returned, not a status, so that each entry can append the strides and
  // offsets of its own layout behind the common part.
  return c;
}

// ---- arrays of matrices and vectors taken in pairs -------------------------------------
template <class F>
struct PairsOps {
  // Road decides where the kernel runs: the default is Serial, and omp passes Parallel{} to run
  // the same body on chunks. contig<float> in VLKM_MV_ARRAY_NAMES therefore names the Serial
  // version. Default arguments are not part of a function pointer's type, so a call through such a
  // constant must pass the road object explicitly. The kernel checks nothing; its arguments must
  // already have passed the entry's checks.
  template <class T, class Road = Serial>
  static VlkStatusCode contig(const T* pSrc1, int src1ObjStride, int src1RowStride, int src1Width, int src1Height,
                              const T* pSrc2, int src2ObjStride, int, T* pDst, int dstObjStride, int count,
                              Road road = {}) {
    // Every road takes its arguments in this order: summation orders, matrix, x, result, cols,
    // rows, count. The signature has no element strides, because the <true> accessors stand for
    // elements side by side. The unnamed int is the vector length, which the entry has already
    // tied to F::cols.
    return road(typename F::template ContigOrders<T>{}, F::view(matS<true>(pSrc1, src1ObjStride, src1RowStride)),
                vecS<true>(pSrc2, src2ObjStride), vecS<true>(pDst, dstObjStride), F::cols(src1Width, src1Height),
                F::rows(src1Width, src1Height), count);
  }
  // Serves the calls in which the three element strides are not all contiguous, so an operand that
  // does lie side by side is also read through its stride here.
  template <class T, class Road = Serial>
  static VlkStatusCode strided(const T* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride,
                               int src1Width, int src1Height, const T* pSrc2, int src2ObjStride, int src2ElemStride,
                               int, T* pDst, int dstObjStride, int dstElemStride, int count, Road road = {}) {
    // StridedOrders does not come from F: both forms sum in the same way once strides are
    // involved. The rounding of a result can therefore differ from that of contig for the same
    // numbers.
    return road(StridedOrders{}, F::view(matS(pSrc1, src1ObjStride, src1RowStride, src1ElemStride)),
                vecS(pSrc2, src2ObjStride, src2ElemStride), vecS(pDst, dstObjStride, dstElemStride),
                F::cols(src1Width, src1Height), F::rows(src1Width, src1Height), count);
  }
  // One pointer per object replaces the object stride, with a single offset per operand for all
  // its objects. Rows inside a matrix are still reached by src1RowStride.
  template <class T, class Road = Serial>
  static VlkStatusCode contigL(const T** ppSrc1, int src1PtrOffset, int src1RowStride, int src1Width,
                               int src1Height, const T** ppSrc2, int src2PtrOffset, int, T** ppDst, int dstPtrOffset,
                               int count, Road road = {}) {
    // The orders come from ContigOrdersL, a separate name from ContigOrders, because a form may
    // group its sums differently when the objects are reached through pointers. A form used with
    // this kernel must define both names.
    return road(typename F::template ContigOrdersL<T>{},
                F::view(matL<true>(ptrs(ppSrc1), src1PtrOffset, src1RowStride)),
                vecL<true>(ptrs(ppSrc2), src2PtrOffset), vecL<true>(ptrs(ppDst), dstPtrOffset),
                F::cols(src1Width, src1Height), F::rows(src1Width, src1Height), count);
  }
  // The pointer-per-object counterpart of strided: the element strides act inside each object,
  // after its pointer and offset have been applied.
  template <class T, class Road = Serial>
  static VlkStatusCode stridedL(const T** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride,
                                int src1Width, int src1Height, const T** ppSrc2, int src2PtrOffset,
                                int src2ElemStride, int, T** ppDst, int dstPtrOffset, int dstElemStride, int count,
                                Road road = {}) {
    // Row and element strides go to the matrix accessor as stored, and F::view turns the finished
    // accessor. Passing them swapped for a transposed form would turn the matrix twice.
    return road(StridedOrders{}, F::view(matL(ptrs(ppSrc1), src1PtrOffset, src1RowStride, src1ElemStride)),
                vecL(ptrs(ppSrc2), src2PtrOffset, src2ElemStride), vecL(ptrs(ppDst), dstPtrOffset, dstElemStride),
                F::cols(src1Width, src1Height), F::rows(src1Width, src1Height), count);
  }
  // Each element has its own pointer here, and the object stride leads from one object to the next
  // behind that pointer. There is no element stride, hence no contiguous variant and a single
  // kernel for this layout.
  template <class T, class Road = Serial>
  static VlkStatusCode elemP(const T** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height,
                             const T** ppSrc2, int src2PtrOffset, int src2ObjStride, int, T** ppDst,
                             int dstPtrOffset, int dstObjStride, int count, Road road = {}) {
    // matP receives the stored width, not F::cols, because it is built before F::view turns it.
    // For a matrix 4 wide and 3 high read transposed, it gets 4 while the runner gets cols 3.
    return road(StridedOrders{}, F::view(matP(ptrs(ppSrc1), src1PtrOffset, src1ObjStride, src1Width)),
                vecP(ptrs(ppSrc2), src2PtrOffset, src2ObjStride), vecP(ptrs(ppDst), dstPtrOffset, dstObjStride),
                F::cols(src1Width, src1Height), F::rows(src1Width, src1Height), count);
  }

  // Parallel wrappers: the contiguous or the strided kernel on every chunk.
  template <class T>
  static VlkStatusCode omp(const T* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width,
                           int src1Height, const T* pSrc2, int src2ObjStride, int src2ElemStride, int src2Length,
                           T* pDst, int dstObjStride, int dstElemStride, int count) {
    // The wrapper is also published under an ownOMP name, so it chooses the kernel itself instead
    // of being told by entry. It must ask the same question as entry, or the threshold would have
    // been picked for a different kernel than the one that runs. Like the kernels, it makes no
    // argument checks.
    if (contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride))
      return contig(pSrc1, src1ObjStride, src1RowStride, src1Width, src1Height, pSrc2, src2ObjStride, src2Length,
                    pDst, dstObjStride, count, Parallel{});
    // Parallel{} as the last argument is what deduces Road; without it this call would quietly run
    // the Serial version.
    return strided(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2,
                   src2ObjStride, src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count, Parallel{});
  }
  // Same choice as omp for objects behind pointers. The object strides are gone from the signature
  // and the pointer offsets take their places, so arguments cannot be carried over from omp by
  // position.
  template <class T>
  static VlkStatusCode ompL(const T** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride,
                            int src1Width, int src1Height, const T** ppSrc2, int src2PtrOffset, int src2ElemStride,
                            int src2Length, T** ppDst, int dstPtrOffset, int dstElemStride, int count) {
    // All three strides are asked together because contigL receives none of them: a single one
    // that is not contiguous would be lost on that path.
    if (contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride))
      return contigL(ppSrc1, src1PtrOffset, src1RowStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Length,
                     ppDst, dstPtrOffset, count, Parallel{});
    return stridedL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2,
                    src2PtrOffset, src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count,
                    Parallel{});
  }
  // No kernel is chosen here, since elemP is the sole kernel of the layout; the wrapper adds
  // nothing but the Parallel road.
  template <class T>
  static VlkStatusCode ompP(const T** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height,
                            const T** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Length, T** ppDst,
                            int dstPtrOffset, int dstObjStride, int count) {
    return elemP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride,
                 src2Length, ppDst, dstPtrOffset, dstObjStride, count, Parallel{});
  }

  // Entries: checks, then the team or the calling thread.
  template <class T>
  static VlkStatusCode entry(const T* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride,
                             int src1Width, int src1Height, const T* pSrc2, int src2ObjStride, int src2ElemStride,
                             int src2Length, T* pDst, int dstObjStride, int dstElemStride, int count) {
    // The status is tested as a truth value: zero lets the call go on, anything else is returned
    // before an operand is read. The strides come last in the chain, after the size relation, and
    // the object strides are among them because this layout steps from object to object by stride.
    if (VlkStatusCode st = arrayChecks<F, T>(count, src1Width, src1Height, src2Length, pSrc1, pSrc2, pDst)
                               .stride(src1ObjStride, src1RowStride, src1ElemStride, src2ObjStride, src2ElemStride,
                                       dstObjStride, dstElemStride))
      return st;
    // Asked once and used twice, for the threshold and for the kernel on the calling thread. omp
    // works it out again from the same strides.
    const bool c = contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride);
    // F::measure turns the stored sizes and the count into an amount of work, and the threshold it
    // is held against depends on the element type, the layout and contiguity. This has to follow
    // the checks, as the measure is computed from sizes and a count that must be valid by then.
    if (goesParallel(F::measure(src1Width, src1Height, count), threshold<T>(Layout::S, c)))
      return omp(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride,
                 src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count);
    // From here on the call stays on the calling thread: the road argument is left out, so Road
    // falls back to Serial.
    if (c)
      return contig(pSrc1, src1ObjStride, src1RowStride, src1Width, src1Height, pSrc2, src2ObjStride, src2Length,
                    pDst, dstObjStride, count);
    return strided(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2,
                   src2ObjStride, src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count);
  }
  // Follows entry step by step for the pointer-per-object layout; the differences are the checks,
  // Layout::L in the threshold and the L kernels.
  template <class T>
  static VlkStatusCode entryL(const T** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride,
                              int src1Width, int src1Height, const T** ppSrc2, int src2PtrOffset, int src2ElemStride,
                              int src2Length, T** ppDst, int dstPtrOffset, int dstElemStride, int count) {
    // The object strides have no place in this chain because objects are found through pointers;
    // the three pointer offsets are checked in their stead, after the strides.
    if (VlkStatusCode st = arrayChecks<F, T>(count, src1Width, src1Height, src2Length, ppSrc1, ppSrc2, ppDst)
                               .stride(src1RowStride, src1ElemStride, src2ElemStride, dstElemStride)
                               .offset(src1PtrOffset, src2PtrOffset, dstPtrOffset))
      return st;
    const bool c = contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride);
    // Layout::L selects this layout's own threshold, so the same sizes and count may go parallel
    // in one layout and stay serial in another.
    if (goesParallel(F::measure(src1Width, src1Height, count), threshold<T>(Layout::L, c)))
      return ompL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset,
                  src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count);
    if (c)
      return contigL(ppSrc1, src1PtrOffset, src1RowStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Length,
                     ppDst, dstPtrOffset, count);
    return stridedL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2,
                    src2PtrOffset, src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count);
  }
  // The pointer-per-element entry. Row and element strides do not exist here, so neither the chain
  // nor the choice of kernel mentions them.
  template <class T>
  static VlkStatusCode entryP(const T** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height,
                              const T** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Length, T** ppDst,
                              int dstPtrOffset, int dstObjStride, int count) {
    // Object strides and pointer offsets are both needed: the offset applies to the pointers, the
    // stride leads to the later objects behind them.
    if (VlkStatusCode st = arrayChecks<F, T>(count, src1Width, src1Height, src2Length, ppSrc1, ppSrc2, ppDst)
                               .stride(src1ObjStride, src2ObjStride, dstObjStride)
                               .offset(src1PtrOffset, src2PtrOffset, dstPtrOffset))
      return st;
    // false is a fixed answer to the contiguity question, matching elemP, which always sums with
    // StridedOrders.
    if (goesParallel(F::measure(src1Width, src1Height, count), threshold<T>(Layout::P, false)))
      return ompP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride,
                  src2Length, ppDst, dstPtrOffset, dstObjStride, count);
    return elemP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride,
                 src2Length, ppDst, dstPtrOffset, dstObjStride, count);
  }
};

// ---- an array of matrices times one vector ------------------------------------------
template <class F>
struct MatsOps {
  // As in PairsOps, but x has no object stride: the parameter lists are shorter by one int after
  // pSrc2, which is easy to miss as neighbouring ints convert silently.
  template <class T, class Road = Serial>
  static VlkStatusCode contig(const T* pSrc1, int src1ObjStride, int src1RowStride, int src1Width, int src1Height,
                              const T* pSrc2, int, T* pDst, int dstObjStride, int count, Road road = {}) {
    // single makes the one vector answer for every object, so the runner can ask for x of object m
    // as it does with an array. The matrix and the result still advance by their object strides.
    return road(typename F::template ContigOrders<T>{}, F::view(matS<true>(pSrc1, src1ObjStride, src1RowStride)),
                single(vec1<true>(pSrc2)), vecS<true>(pDst, dstObjStride), F::cols(src1Width, src1Height),
                F::rows(src1Width, src1Height), count);
  }
  // The vector keeps its element stride though it has no object stride, so it too can force this
  // kernel on otherwise contiguous matrices.
  template <class T, class Road = Serial>
  static VlkStatusCode strided(const T* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride,
                               int src1Width, int src1Height, const T* pSrc2, int src2ElemStride, int, T* pDst,
                               int dstObjStride, int dstElemStride, int count, Road road = {}) {
    return road(StridedOrders{}, F::view(matS(pSrc1, src1ObjStride, src1RowStride, src1ElemStride)),
                single(vec1(pSrc2, src2ElemStride)), vecS(pDst, dstObjStride, dstElemStride), F::cols(src1Width, src1Height),
                F::rows(src1Width, src1Height), count);
  }
  // The matrices and results come through pointer arrays while x stays a plain pointer without an
  // offset of its own.
  template <class T, class Road = Serial>
  static VlkStatusCode contigL(const T** ppSrc1, int src1PtrOffset, int src1RowStride, int src1Width,
                               int src1Height, const T* pSrc2, int, T** ppDst, int dstPtrOffset, int count,
                               Road road = {}) {
    // Mixed accessors are fine for the runner: vec1 for the shared x, matL and vecL for what
    // changes with the object. ptrs is applied to the pointer arrays alone, not to pSrc2.
    return road(typename F::template ContigOrdersL<T>{},
                F::view(matL<true>(ptrs(ppSrc1), src1PtrOffset, src1RowStride)), single(vec1<true>(pSrc2)),
                vecL<true>(ptrs(ppDst), dstPtrOffset), F::cols(src1Width, src1Height),
                F::rows(src1Width, src1Height), count);
  }
  template <class T, class Road = Serial>
  static VlkStatusCode stridedL(const T** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride,
                                int src1Width, int src1Height, const T* pSrc2, int src2ElemStride, int, T** ppDst,
                                int dstPtrOffset, int dstElemStride, int count, Road road = {}) {
    return road(StridedOrders{}, F::view(matL(ptrs(ppSrc1), src1PtrOffset, src1RowStride, src1ElemStride)),
                single(vec1(pSrc2, src2ElemStride)), vecL(ptrs(ppDst), dstPtrOffset, dstElemStride),
                F::cols(src1Width, src1Height), F::rows(src1Width, src1Height), count);
  }
  // Here the vector does arrive as pointers, one for each of its elements, with an offset but no
  // object stride, since the same elements serve every matrix.
  template <class T, class Road = Serial>
  static VlkStatusCode elemP(const T** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height,
                             const T** ppSrc2, int src2PtrOffset, int, T** ppDst, int dstPtrOffset, int dstObjStride,
                             int count, Road road = {}) {
    // vec1P is wrapped in single for the same reason as vec1 in contig: one x for all objects from
    // 0 to count - 1.
    return road(StridedOrders{}, F::view(matP(ptrs(ppSrc1), src1PtrOffset, src1ObjStride, src1Width)),
                single(vec1P(ptrs(ppSrc2), src2PtrOffset)), vecP(ptrs(ppDst), dstPtrOffset, dstObjStride),
                F::cols(src1Width, src1Height), F::rows(src1Width, src1Height), count);
  }

  // Parallel wrappers: the contiguous or the strided kernel on every chunk.
  template <class T>
  static VlkStatusCode omp(const T* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width,
                           int src1Height, const T* pSrc2, int src2ElemStride, int src2Length, T* pDst,
                           int dstObjStride, int dstElemStride, int count) {
    // The vector's element stride belongs in the test even though x is shared, because contig
    // reads x as side by side too.
    if (contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride))
      return contig(pSrc1, src1ObjStride, src1RowStride, src1Width, src1Height, pSrc2, src2Length, pDst,
                    dstObjStride, count, Parallel{});
    return strided(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2,
                   src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count, Parallel{});
  }
  template <class T>
  static VlkStatusCode ompL(const T** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride,
                            int src1Width, int src1Height, const T* pSrc2, int src2ElemStride, int src2Length,
                            T** ppDst, int dstPtrOffset, int dstElemStride, int count) {
    // contigL takes the vector length where stridedL takes the element stride followed by the
    // length; both are ints, so a slip here would compile.
    if (contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride))
      return contigL(ppSrc1, src1PtrOffset, src1RowStride, src1Width, src1Height, pSrc2, src2Length, ppDst,
                     dstPtrOffset, count, Parallel{});
    return stridedL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2,
                    src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count, Parallel{});
  }
  template <class T>
  static VlkStatusCode ompP(const T** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height,
                            const T** ppSrc2, int src2PtrOffset, int src2Length, T** ppDst, int dstPtrOffset,
                            int dstObjStride, int count) {
    // The vector length is passed on although elemP leaves it unnamed; this keeps the argument
    // lists of wrapper and kernel in step.
    return elemP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Length,
                 ppDst, dstPtrOffset, dstObjStride, count, Parallel{});
  }

  // Entries: checks, then the team or the calling thread.
  template <class T>
  static VlkStatusCode entry(const T* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride,
                             int src1Width, int src1Height, const T* pSrc2, int src2ElemStride, int src2Length,
                             T* pDst, int dstObjStride, int dstElemStride, int count) {
    // src2ElemStride is the one stride of the vector in this chain; there is no object stride to
    // check for an operand that does not change with the object.
    if (VlkStatusCode st = arrayChecks<F, T>(count, src1Width, src1Height, src2Length, pSrc1, pSrc2, pDst)
                               .stride(src1ObjStride, src1RowStride, src1ElemStride, src2ElemStride, dstObjStride,
                                       dstElemStride))
      return st;
    const bool c = contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride);
    // The work is measured from the matrix sizes and the count; the shared vector adds no argument
    // of its own, its length being fixed by the relation just checked.
    if (goesParallel(F::measure(src1Width, src1Height, count), threshold<T>(Layout::S, c)))
      return omp(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ElemStride,
                 src2Length, pDst, dstObjStride, dstElemStride, count);
    if (c)
      return contig(pSrc1, src1ObjStride, src1RowStride, src1Width, src1Height, pSrc2, src2Length, pDst,
                    dstObjStride, count);
    return strided(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2,
                   src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count);
  }
  template <class T>
  static VlkStatusCode entryL(const T** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride,
                              int src1Width, int src1Height, const T* pSrc2, int src2ElemStride, int src2Length,
                              T** ppDst, int dstPtrOffset, int dstElemStride, int count) {
    // The null check covers pointers of two kinds, and only the two pointer arrays have offsets to
    // check. pSrc2 is a plain pointer, so its element stride is checked instead.
    if (VlkStatusCode st = arrayChecks<F, T>(count, src1Width, src1Height, src2Length, ppSrc1, pSrc2, ppDst)
                               .stride(src1RowStride, src1ElemStride, src2ElemStride, dstElemStride)
                               .offset(src1PtrOffset, dstPtrOffset))
      return st;
    const bool c = contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride);
    if (goesParallel(F::measure(src1Width, src1Height, count), threshold<T>(Layout::L, c)))
      return ompL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2,
                  src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count);
    if (c)
      return contigL(ppSrc1, src1PtrOffset, src1RowStride, src1Width, src1Height, pSrc2, src2Length, ppDst,
                     dstPtrOffset, count);
    return stridedL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2,
                    src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count);
  }
  template <class T>
  static VlkStatusCode entryP(const T** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height,
                              const T** ppSrc2, int src2PtrOffset, int src2Length, T** ppDst, int dstPtrOffset,
                              int dstObjStride, int count) {
    // All three operands are pointer arrays and have their offsets checked, but only the matrices
    // and the results have object strides.
    if (VlkStatusCode st = arrayChecks<F, T>(count, src1Width, src1Height, src2Length, ppSrc1, ppSrc2, ppDst)
                               .stride(src1ObjStride, dstObjStride)
                               .offset(src1PtrOffset, src2PtrOffset, dstPtrOffset))
      return st;
    if (goesParallel(F::measure(src1Width, src1Height, count), threshold<T>(Layout::P, false)))
      return ompP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Length,
                  ppDst, dstPtrOffset, dstObjStride, count);
    return elemP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Length,
                 ppDst, dstPtrOffset, dstObjStride, count);
  }
};

// ---- one matrix times an array of vectors ------------------------------------------
template <class F>
struct VecsOps {
  // The matrix is the fixed operand here, so the object stride disappears from pSrc1, while x and
  // the result advance together from object to object.
  template <class T, class Road = Serial>
  static VlkStatusCode contig(const T* pSrc1, int src1RowStride, int src1Width, int src1Height, const T* pSrc2,
                              int src2ObjStride, int, T* pDst, int dstObjStride, int count, Road road = {}) {
    // single goes inside and F::view outside, so what gets turned is the shared matrix as a whole.
    // In the transposed form a matrix 4 wide and 3 high takes vectors of 3 elements and gives
    // results of 4, each written to its own place in the destination array.
    return road(typename F::template ContigOrders<T>{}, F::view(single(mat1<true>(pSrc1, src1RowStride))),
                vecS<true>(pSrc2, src2ObjStride), vecS<true>(pDst, dstObjStride), F::cols(src1Width, src1Height),
                F::rows(src1Width, src1Height), count);
  }
  // One strided vector array is enough to bring a contiguous matrix here, so the matrix row and
  // element strides are both kept.
  template <class T, class Road = Serial>
  static VlkStatusCode strided(const T* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height,
                               const T* pSrc2, int src2ObjStride, int src2ElemStride, int, T* pDst, int dstObjStride,
                               int dstElemStride, int count, Road road = {}) {
    return road(StridedOrders{}, F::view(single(mat1(pSrc1, src1RowStride, src1ElemStride))),
                vecS(pSrc2, src2ObjStride, src2ElemStride), vecS(pDst, dstObjStride, dstElemStride),
                F::cols(src1Width, src1Height), F::rows(src1Width, src1Height), count);
  }
  template <class T, class Road = Serial>
  static VlkStatusCode contigL(const T* pSrc1, int src1RowStride, int src1Width, int src1Height, const T** ppSrc2,
                               int src2PtrOffset, int, T** ppDst, int dstPtrOffset, int count, Road road = {}) {
    // In the tva form the two order types differ by a flag: the standard layout has unrolled
    // squares of order 3 to 6, this layout has none. Using ContigOrders here would change how
    // those squares are summed.
    return road(typename F::template ContigOrdersL<T>{}, F::view(single(mat1<true>(pSrc1, src1RowStride))),
                vecL<true>(ptrs(ppSrc2), src2PtrOffset), vecL<true>(ptrs(ppDst), dstPtrOffset),
                F::cols(src1Width, src1Height), F::rows(src1Width, src1Height), count);
  }
  template <class T, class Road = Serial>
  static VlkStatusCode stridedL(const T* pSrc1, int src1RowStride, int src1ElemStride, int src1Width,
                                int src1Height, const T** ppSrc2, int src2PtrOffset, int src2ElemStride, int,
                                T** ppDst, int dstPtrOffset, int dstElemStride, int count, Road road = {}) {
    return road(StridedOrders{}, F::view(single(mat1(pSrc1, src1RowStride, src1ElemStride))),
                vecL(ptrs(ppSrc2), src2PtrOffset, src2ElemStride), vecL(ptrs(ppDst), dstPtrOffset, dstElemStride),
                F::cols(src1Width, src1Height), F::rows(src1Width, src1Height), count);
  }
  // The matrix has an offset but no object stride, the reverse of MatsOps::elemP, where the vector
  // is the shared operand.
  template <class T, class Road = Serial>
  static VlkStatusCode elemP(const T** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const T** ppSrc2,
                             int src2PtrOffset, int src2ObjStride, int, T** ppDst, int dstPtrOffset,
                             int dstObjStride, int count, Road road = {}) {
    return road(StridedOrders{}, F::view(single(mat1P(ptrs(ppSrc1), src1PtrOffset, src1Width))),
                vecP(ptrs(ppSrc2), src2PtrOffset, src2ObjStride), vecP(ptrs(ppDst), dstPtrOffset, dstObjStride),
                F::cols(src1Width, src1Height), F::rows(src1Width, src1Height), count);
  }

  // Parallel wrappers: the contiguous or the strided kernel on every chunk.
  template <class T>
  static VlkStatusCode omp(const T* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height,
                           const T* pSrc2, int src2ObjStride, int src2ElemStride, int src2Length, T* pDst,
                           int dstObjStride, int dstElemStride, int count) {
    // src1ElemStride is tested along with the vectors' strides although the matrix is shared,
    // because mat1<true> assumes side by side elements.
    if (contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride))
      return contig(pSrc1, src1RowStride, src1Width, src1Height, pSrc2, src2ObjStride, src2Length, pDst,
                    dstObjStride, count, Parallel{});
    return strided(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride,
                   src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count, Parallel{});
  }
  template <class T>
  static VlkStatusCode ompL(const T* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height,
                            const T** ppSrc2, int src2PtrOffset, int src2ElemStride, int src2Length, T** ppDst,
                            int dstPtrOffset, int dstElemStride, int count) {
    if (contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride))
      return contigL(pSrc1, src1RowStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Length, ppDst,
                     dstPtrOffset, count, Parallel{});
    return stridedL(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset,
                    src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count, Parallel{});
  }
  template <class T>
  static VlkStatusCode ompP(const T** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const T** ppSrc2,
                            int src2PtrOffset, int src2ObjStride, int src2Length, T** ppDst, int dstPtrOffset,
                            int dstObjStride, int count) {
    // Chunks divide the vectors, not the matrix: single gives every chunk the same matrix
    // elements.
    return elemP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride, src2Length,
                 ppDst, dstPtrOffset, dstObjStride, count, Parallel{});
  }

  // Entries: checks, then the team or the calling thread.
  template <class T>
  static VlkStatusCode entry(const T* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height,
                             const T* pSrc2, int src2ObjStride, int src2ElemStride, int src2Length, T* pDst,
                             int dstObjStride, int dstElemStride, int count) {
    // The matrix contributes its row and element strides, the vectors and results their object and
    // element strides.
    if (VlkStatusCode st = arrayChecks<F, T>(count, src1Width, src1Height, src2Length, pSrc1, pSrc2, pDst)
                               .stride(src1RowStride, src1ElemStride, src2ObjStride, src2ElemStride, dstObjStride,
                                       dstElemStride))
      return st;
    const bool c = contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride);
    // For the tva form the measure is work(w) * h once plus (work(w) + h) for each vector, as the
    // matrix is shared. With w = h = 3 and count = 100 that is 3 * work(3) + 100 * (work(3) + 3),
    // or 103 * work(3) + 300.
    if (goesParallel(F::measure(src1Width, src1Height, count), threshold<T>(Layout::S, c)))
      return omp(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride, src2ElemStride,
                 src2Length, pDst, dstObjStride, dstElemStride, count);
    if (c)
      return contig(pSrc1, src1RowStride, src1Width, src1Height, pSrc2, src2ObjStride, src2Length, pDst,
                    dstObjStride, count);
    return strided(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride,
                   src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count);
  }
  template <class T>
  static VlkStatusCode entryL(const T* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height,
                              const T** ppSrc2, int src2PtrOffset, int src2ElemStride, int src2Length, T** ppDst,
                              int dstPtrOffset, int dstElemStride, int count) {
    // Offsets are checked for the vectors and the results alone, since pSrc1 points straight at
    // the matrix elements.
    if (VlkStatusCode st = arrayChecks<F, T>(count, src1Width, src1Height, src2Length, pSrc1, ppSrc2, ppDst)
                               .stride(src1RowStride, src1ElemStride, src2ElemStride, dstElemStride)
                               .offset(src2PtrOffset, dstPtrOffset))
      return st;
    const bool c = contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride);
    if (goesParallel(F::measure(src1Width, src1Height, count), threshold<T>(Layout::L, c)))
      return ompL(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ElemStride,
                  src2Length, ppDst, dstPtrOffset, dstElemStride, count);
    if (c)
      return contigL(pSrc1, src1RowStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Length, ppDst,
                     dstPtrOffset, count);
    return stridedL(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset,
                    src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count);
  }
  template <class T>
  static VlkStatusCode entryP(const T** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const T** ppSrc2,
                              int src2PtrOffset, int src2ObjStride, int src2Length, T** ppDst, int dstPtrOffset,
                              int dstObjStride, int count) {
    // The matrix shows up in the offsets but not in the strides: it has a pointer for each element
    // and no further objects behind them.
    if (VlkStatusCode st = arrayChecks<F, T>(count, src1Width, src1Height, src2Length, ppSrc1, ppSrc2, ppDst)
                               .stride(src2ObjStride, dstObjStride)
                               .offset(src1PtrOffset, src2PtrOffset, dstPtrOffset))
      return st;
    if (goesParallel(F::measure(src1Width, src1Height, count), threshold<T>(Layout::P, false)))
      return ompP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride, src2Length,
                  ppDst, dstPtrOffset, dstObjStride, count);
    return elemP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride, src2Length,
                 ppDst, dstPtrOffset, dstObjStride, count);
  }
};

// ---- one matrix times one vector, always on the calling thread ------------------------
template <class F>
struct SingleOps {
  // Works for any shape, squares included. Entry sends passing contiguous squares of order 2 to 6
  // elsewhere, so through that road the other shapes arrive here, while a call by the ownMul name
  // can bring either kind.
  template <class T>
  static VlkStatusCode contig(const T* pSrc1, int src1RowStride, int src1Width, int src1Height, const T* pSrc2, int,
                              T* pDst) {
    // mulOne gets byte pointers and the transposed flag in place of accessors, so F::view is not
    // used; F::cols and F::rows still have to be given in the order of the product, not of
    // storage.
    return mulOne<T, F::readTransposed>(typename F::template ContigOrders<T>{}, reinterpret_cast<const char*>(pSrc1),
                                        src1RowStride, reinterpret_cast<const char*>(pSrc2),
                                        reinterpret_cast<char*>(pDst), F::cols(src1Width, src1Height),
                                        F::rows(src1Width, src1Height));
  }
  // Goes through the array runner with a count of 1. The accessors need no single wrapper, because
  // there is no second object for which the operands would have to be repeated.
  template <class T>
  static VlkStatusCode strided(const T* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height,
                               const T* pSrc2, int src2ElemStride, int, T* pDst, int dstElemStride) {
    return mulRun(StridedOrders{}, F::view(mat1(pSrc1, src1RowStride, src1ElemStride)), vec1(pSrc2, src2ElemStride),
                  vec1(pDst, dstElemStride), F::cols(src1Width, src1Height), F::rows(src1Width, src1Height), 1);
  }
  // entryP already sends passing squares to the table, so the square branch below matters for
  // calls that reach this kernel directly, such as through its ownMul name. Both ways use the same
  // table and so give the same sums.
  template <class T>
  static VlkStatusCode elemP(const T** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const T** ppSrc2,
                             int src2PtrOffset, int, T** ppDst, int dstPtrOffset) {
    // Square shapes straight from the pointers, each result in the strided
    // square order: one object does not pay for the array runner's set-up.
    if (squareP(src1Width, src1Height))
      return kSquaresP<T>[src1Width - 2](ppSrc1, src1PtrOffset, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset);
    // Takes everything the table does not: rectangles, orders above 6 and, for a matrix read
    // transposed, order 2. mulOneP is told no count, as there is one object.
    return mulOneP(F::view(mat1P(ptrs(ppSrc1), src1PtrOffset, src1Width)), vec1P(ptrs(ppSrc2), src2PtrOffset),
                   vec1P(ptrs(ppDst), dstPtrOffset), F::cols(src1Width, src1Height), F::rows(src1Width, src1Height));
  }

  // Its own function, so that the common call pays no register frame of the
  // general road.
  template <class T, int N>
  [[gnu::noinline]] static VlkStatusCode squareP(const T** ppA, idx offA, const T** ppX, idx offX, T** ppD, idx offD) {
    // The nullptr and the 0 after it fill the places between x and the result; a plain product has
    // no addend to put there. The tree is built from the strided square order, so these results
    // are summed as the strided squares are. Nothing is checked here, neither pointers nor
    // offsets.
    lanes::oneP<T, N, F::readTransposed, false>(ppA, offA, ppX, offX, nullptr, 0, ppD, offD,
                                                SquareTree<StridedOrders::square, N>{});
    // Constant success: refusals were settled earlier, and the status is returned so that the
    // function fits the table and its callers can return it directly.
    return vlkStatusOk;
  }
  // The shapes of the pointer-per-element kernels: order 2 only for A read as
  // stored (read transposed, order 2 keeps the general road's own kernel).
  static bool squareP(int w, int h) { return unrolledPath(w, h) && (w > 2 || !F::readTransposed); }
  // Indexed by width - 2, so order 2 is entry 0 and order 6 is entry 4. Ask squareP(w, h) first,
  // since any other width would index outside the table. In the transposed form entry 0 is filled
  // but not reached through that test; it keeps the index the same for both forms. Adding an order
  // means extending unrolledPath and this table together.
  template <class T>
  static constexpr VlkStatusCode (*kSquaresP[5])(const T**, idx, const T**, idx, T**, idx) = {
      squareP<T, 2>, squareP<T, 3>, squareP<T, 4>, squareP<T, 5>, squareP<T, 6>};

  // The checks of a call, in their order: null pointers, sizes, the size
  // relation, strides (pointer-per-element: pointer offsets). Stated once,
  // read as the ordered chain or as one yes or no.
  template <class C, class T>
  static C checks(C c, const T* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height,
                  const T* pSrc2, int src2ElemStride, int src2Length, const T* pDst, int dstElemStride) {
    // C is Accept<T> for the quick yes or no in entry, or Check<T> for the status in checked. With
    // one chain for both, a call cannot pass the quick test under rules other than those that
    // would report its fault. pDst is const because its address is tested and nothing is written.
    c.null(pSrc1, pSrc2, pDst)
        .size(src2Length, src1Width, src1Height)
        .relation(F::fits(src1Width, src1Height, src2Length))
        .stride(src1RowStride, src1ElemStride, src2ElemStride, dstElemStride);
    // c came in by value and was changed by the links above, so the caller must use the returned
    // object.
    return c;
  }
  // Serves entryP and checkedP in the way checks serves entry and checked. Offsets take the place
  // of the strides at the end of the chain; with one object and a pointer for each element there
  // is no stride to check.
  template <class C, class T>
  static C checksP(C c, const T** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const T** ppSrc2,
                   int src2PtrOffset, int src2Length, T** ppDst, int dstPtrOffset) {
    c.null(ppSrc1, ppSrc2, ppDst)
        .size(src2Length, src1Width, src1Height)
        .relation(F::fits(src1Width, src1Height, src2Length))
        .offset(src1PtrOffset, src2PtrOffset, dstPtrOffset);
    return c;
  }

  // A contiguous square of order 2 to 6 that passes every check jumps
  // straight to its kernel; any other call takes the checks in their order.
  // The shape is asked first: an order the kernels have settles the sizes.
  template <class T>
  static VlkStatusCode entry(const T* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height,
                             const T* pSrc2, int src2ElemStride, int src2Length, T* pDst, int dstElemStride) {
    using S = Squares<T, F::readTransposed, F::template ContigOrders<T>::square>;
    // Three conditions, joined so that a later one is evaluated only if the earlier ones hold. The
    // shape guards the table index below, contiguity allows the element strides to be dropped, and
    // the checks come last. A failure of any of them is not yet an error: it merely sends the call
    // on to checked.
    if (unrolledPath(src1Width, src1Height) && contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride) &&
        checks(Accept<T>(), pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ElemStride,
               src2Length, pDst, dstElemStride)
            .ok())
    {
      // Same indexing as kSquaresP: a 4 x 4 matrix takes at[2]. The element strides are not
      // passed, as contiguity was just confirmed, and nullptr stands in the place between x and
      // the result because nothing is added.
      return S::at[src1Width - 2](reinterpret_cast<const char*>(pSrc1), src1RowStride,
                                  reinterpret_cast<const char*>(pSrc2), nullptr, reinterpret_cast<char*>(pDst));
    }
    // Accept yields no status code, so a square that failed a check comes here as well and has its
    // checks run again to find the code to return.
    return checked(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ElemStride, src2Length,
                   pDst, dstElemStride);
  }
  // Kept out of line so that the quick path in entry stays small; the checks and the kernels for
  // general shapes are reached through this one call.
  template <class T>
  [[gnu::noinline]] static VlkStatusCode checked(const T* pSrc1, int src1RowStride, int src1ElemStride, int src1Width,
                                                 int src1Height, const T* pSrc2, int src2ElemStride, int src2Length,
                                                 T* pDst, int dstElemStride) {
    // Must come before the choice of kernel: contig and strided trust their arguments and return
    // no status for a bad pointer or size.
    if (VlkStatusCode st = checks(Check<T>(), pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2,
                                  src2ElemStride, src2Length, pDst, dstElemStride))
      return st;
    // There is no measure and no threshold here, unlike in the array entries, which is why a form
    // used with SingleOps alone, such as the one of tv, defines neither measure nor ContigOrdersL.
    if (contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride))
      return contig(pSrc1, src1RowStride, src1Width, src1Height, pSrc2, src2Length, pDst);
    return strided(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ElemStride, src2Length,
                   pDst, dstElemStride);
  }
  // The same for pointer-per-element calls: a square that passes every
  // check jumps to its kernel.
  template <class T>
  static VlkStatusCode entryP(const T** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const T** ppSrc2,
                              int src2PtrOffset, int src2Length, T** ppDst, int dstPtrOffset) {
    // The shape comes first again, as it guards the table index. Contiguity is not asked, since
    // elements reached through their own pointers have no spacing. For order 2 read transposed the
    // test is false, and a valid call goes on through checkedP to mulOneP.
    if (squareP(src1Width, src1Height) &&
        checksP(Accept<T>(), ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Length, ppDst,
                dstPtrOffset)
            .ok())
      return kSquaresP<T>[src1Width - 2](ppSrc1, src1PtrOffset, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset);
    // Reached by shapes outside the table and by squares that failed a check; the latter get their
    // status there.
    return checkedP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Length, ppDst,
                    dstPtrOffset);
  }
  template <class T>
  [[gnu::noinline]] static VlkStatusCode checkedP(const T** ppSrc1, int src1PtrOffset, int src1Width, int src1Height,
                                                  const T** ppSrc2, int src2PtrOffset, int src2Length, T** ppDst,
                                                  int dstPtrOffset) {
    // Runs the same chain as the quick test, this time with Check<T>, so the result converts to
    // the status of the fault.
    if (VlkStatusCode st = checksP(Check<T>(), ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset,
                                   src2Length, ppDst, dstPtrOffset))
      return st;
    // A square that passes the checks has already left through entryP, so calls from here normally
    // end in mulOneP.
    return elemP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Length, ppDst,
                 dstPtrOffset);
  }
};

}  // namespace mv
}  // namespace vlkm

// The float and double names of an array product's kernels and parallel
// wrappers, taken from its entry template.
#define VLKM_MV_ARRAY_NAMES(op, Ops)                                              \
  inline constexpr auto ownMul_##op##_32f_Contig = Ops::contig<float>;            \
  inline constexpr auto ownMul_##op##_64f_Contig = Ops::contig<double>;           \
  inline constexpr auto ownMul_##op##_32f_Strided = Ops::strided<float>;          \
  inline constexpr auto ownMul_##op##_64f_Strided = Ops::strided<double>;         \
  inline constexpr auto ownMul_##op##_32f_L_Contig = Ops::contigL<float>;         \
  inline constexpr auto ownMul_##op##_64f_L_Contig = Ops::contigL<double>;        \
  inline constexpr auto ownMul_##op##_32f_L_Strided = Ops::stridedL<float>;       \
  inline constexpr auto ownMul_##op##_64f_L_Strided = Ops::stridedL<double>;      \
  inline constexpr auto ownMul_##op##_32f_P = Ops::elemP<float>;                  \
  inline constexpr auto ownMul_##op##_64f_P = Ops::elemP<double>;                 \
  inline constexpr auto ownOMP_vlkmMul_##op##_32f = Ops::omp<float>;              \
  inline constexpr auto ownOMP_vlkmMul_##op##_64f = Ops::omp<double>;             \
  inline constexpr auto ownOMP_vlkmMul_##op##_32f_L = Ops::ompL<float>;           \
  inline constexpr auto ownOMP_vlkmMul_##op##_64f_L = Ops::ompL<double>;          \
  inline constexpr auto ownOMP_vlkmMul_##op##_32f_P = Ops::ompP<float>;           \
  inline constexpr auto ownOMP_vlkmMul_##op##_64f_P = Ops::ompP<double>;

// The float and double names of a single product's kernels.
#define VLKM_MV_SINGLE_NAMES(op, Ops)                                  \
  inline constexpr auto ownMul_##op##_32f_Contig = Ops::contig<float>;   \
  inline constexpr auto ownMul_##op##_64f_Contig = Ops::contig<double>;  \
  inline constexpr auto ownMul_##op##_32f_Strided = Ops::strided<float>; \
  inline constexpr auto ownMul_##op##_64f_Strided = Ops::strided<double>; \
  inline constexpr auto ownMul_##op##_32f_P = Ops::elemP<float>;         \
  inline constexpr auto ownMul_##op##_64f_P = Ops::elemP<double>;
