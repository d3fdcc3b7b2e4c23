// Mul tava: arrays of stored matrices, each read transposed, and vectors
// taken in pairs, y_m = A_m^T * x_m, on the matrix-vector runner with the
// matrix accessor transposed.
//
// Contiguous kernels: square shapes of order 3 to 6 unrolled (float:
// pairwise with order 5 as ((p0 + p1) + p4) + (p2 + p3); double standard
// layout: from the first product; double pointer-per-object: no size path);
// other shapes take objects in pairs and a last object of an odd run grouped
// as a single matrix (see TransBothPairedOrders). Strided and
// pointer-per-element kernels: sequential, object by object.
#include "frame/access.h"
#include "frame/check.h"
#include "frame/parallel.h"
#include "products/mv_kernels.h"
#include "vlkm.h"

namespace vlkm {
namespace {

// Passed as the last argument by the ownOMP wrappers, so that template deduction sets Road to
// mv::Parallel. A kernel called without that argument takes its default, a value-initialised
// mv::Serial. The kernel bodies are therefore written once for both ways of running.
constexpr mv::Parallel parallel;

// Cost estimate that the entry points compare with a threshold: the elements of one stored matrix
// plus one input and one output vector, times the number of objects. With w = 4, h = 3 and count =
// 100 it is (12 + 4 + 3) * 100 = 1900. The cast comes before the first product because two int
// sizes such as 50000 * 50000 already exceed 32 bits; the factor count goes through mulSat and not
// a plain product. The formula is symmetric in w and h, so it needs no swap for the transposed
// reading.
std::int64_t measure(int w, int h, int count) { return mv::mulSat(std::int64_t(w) * h + w + h, count); }

}  // namespace

// ---- kernels: the whole array on the calling thread, or on a team's chunks -------------
template <class T, class Road = mv::Serial>
VlkStatusCode ownMul_tava_Contig(const T* pSrc1, int src1ObjStride, int src1RowStride, int src1Width,
                                 int src1Height, const T* pSrc2, int src2ObjStride, int, T* pDst, int dstObjStride,
                                 int count, Road road = {}) {
  // The runner gets the shape of the matrix as read, not as stored, which is why height comes
  // before width here and in the kernels below. A stored matrix 4 wide and 3 high is passed as (3,
  // 4): each y_m has 4 elements and each of them sums 3 products. Swapping these two without
  // removing trans() would walk outside the stored matrix whenever it is not square. No element
  // stride reaches this kernel, so a caller must have established with contiguous() that the
  // elements are adjacent. The unnamed int is the vector length, which has to equal src1Height.
  return road(mv::TransBothPairedOrders<T, false>{}, trans(matS<true>(pSrc1, src1ObjStride, src1RowStride)),
              vecS<true>(pSrc2, src2ObjStride), vecS<true>(pDst, dstObjStride), src1Height, src1Width, count);
}
// Takes the element strides that the contiguous kernel leaves out, and hands them to the
// accessors. Its summation order differs from that kernel's, so the same values can give results
// that differ in the last bits, depending on the element strides the caller passes.
template <class T, class Road = mv::Serial>
VlkStatusCode ownMul_tava_Strided(const T* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride,
                                  int src1Width, int src1Height, const T* pSrc2, int src2ObjStride,
                                  int src2ElemStride, int, T* pDst, int dstObjStride, int dstElemStride, int count,
                                  Road road = {}) {
  // Row and object strides describe the matrix as stored; trans() wraps the finished accessor, so
  // the strides must not be swapped along with the sizes.
  return road(mv::StridedOrders{}, trans(matS(pSrc1, src1ObjStride, src1RowStride, src1ElemStride)),
              vecS(pSrc2, src2ObjStride, src2ElemStride), vecS(pDst, dstObjStride, dstElemStride), src1Height,
              src1Width, count);
}
// Counterpart for operands given as tables with one pointer per object. There is no object stride,
// since the next matrix or vector is found through its own table entry, and each table has its own
// pointer offset. The matrix row stride is still needed inside an object.
template <class T, class Road = mv::Serial>
VlkStatusCode ownMul_tava_L_Contig(const T** ppSrc1, int src1PtrOffset, int src1RowStride, int src1Width,
                                   int src1Height, const T** ppSrc2, int src2PtrOffset, int, T** ppDst,
                                   int dstPtrOffset, int count, Road road = {}) {
  // The second template argument is true here and false in the kernel without tables. It picks
  // different orders, so the two kernels need not round alike for the same numbers.
  return road(mv::TransBothPairedOrders<T, true>{}, trans(matL<true>(ptrs(ppSrc1), src1PtrOffset, src1RowStride)),
              vecL<true>(ptrs(ppSrc2), src2PtrOffset), vecL<true>(ptrs(ppDst), dstPtrOffset), src1Height, src1Width,
              count);
}
// Both the table offset and the element stride of each operand go into its accessor. The loop
// shape and the swapped sizes are the same as in the kernel without tables, and so is
// StridedOrders.
template <class T, class Road = mv::Serial>
VlkStatusCode ownMul_tava_L_Strided(const T** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride,
                                    int src1Width, int src1Height, const T** ppSrc2, int src2PtrOffset,
                                    int src2ElemStride, int, T** ppDst, int dstPtrOffset, int dstElemStride,
                                    int count, Road road = {}) {
  return road(mv::StridedOrders{}, trans(matL(ptrs(ppSrc1), src1PtrOffset, src1RowStride, src1ElemStride)),
              vecL(ptrs(ppSrc2), src2PtrOffset, src2ElemStride), vecL(ptrs(ppDst), dstPtrOffset, dstElemStride),
              src1Height, src1Width, count);
}
// The one kernel for tables with a pointer per element. Adjacent elements cannot be assumed when
// each has its own address, so there is no contiguous variant and StridedOrders is always used.
// The object strides lead from one matrix or vector to the next.
template <class T, class Road = mv::Serial>
VlkStatusCode ownMul_tava_P(const T** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height,
                            const T** ppSrc2, int src2PtrOffset, int src2ObjStride, int, T** ppDst,
                            int dstPtrOffset, int dstObjStride, int count, Road road = {}) {
  // matP receives the stored width because this layout has no row stride from which to find the
  // start of a row. It must be src1Width, not the width after transposing, as trans() is applied
  // outside it.
  return road(mv::StridedOrders{}, trans(matP(ptrs(ppSrc1), src1PtrOffset, src1ObjStride, src1Width)),
              vecP(ptrs(ppSrc2), src2PtrOffset, src2ObjStride), vecP(ptrs(ppDst), dstPtrOffset, dstObjStride),
              src1Height, src1Width, count);
}

// ---- parallel wrappers: the contiguous or the strided kernel on every chunk ------------
template <class T>
VlkStatusCode ownOMP_vlkmMul_tava(const T* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride,
                                  int src1Width, int src1Height, const T* pSrc2, int src2ObjStride,
                                  int src2ElemStride, int src2Length, T* pDst, int dstObjStride, int dstElemStride,
                                  int count) {
  // Only the element strides decide. Rows and objects may still lie apart, and their strides are
  // passed on to the contiguous kernel. The test is made again here, not received as a flag, so
  // the wrapper can be called by itself with the full argument list of the entry point.
  if (contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride))
    return ownMul_tava_Contig(pSrc1, src1ObjStride, src1RowStride, src1Width, src1Height, pSrc2, src2ObjStride,
                              src2Length, pDst, dstObjStride, count, parallel);
  return ownMul_tava_Strided(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2,
                             src2ObjStride, src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count,
                             parallel);
}
// Makes the same choice as the wrapper above, for pointer tables. The trailing parallel argument
// matters in both branches: without it the call would still compile and would run with mv::Serial.
template <class T>
VlkStatusCode ownOMP_vlkmMul_tava_L(const T** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride,
                                    int src1Width, int src1Height, const T** ppSrc2, int src2PtrOffset,
                                    int src2ElemStride, int src2Length, T** ppDst, int dstPtrOffset,
                                    int dstElemStride, int count) {
  // This must stay the same test as in mulTavaL, which has already used its result to select the
  // threshold that led here.
  if (contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride))
    return ownMul_tava_L_Contig(ppSrc1, src1PtrOffset, src1RowStride, src1Width, src1Height, ppSrc2, src2PtrOffset,
                                src2Length, ppDst, dstPtrOffset, count, parallel);
  return ownMul_tava_L_Strided(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2,
                               src2PtrOffset, src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count,
                               parallel);
}
// No branch on strides, because this layout has a single kernel; the wrapper only adds the
// parallel road.
template <class T>
VlkStatusCode ownOMP_vlkmMul_tava_P(const T** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width,
                                    int src1Height, const T** ppSrc2, int src2PtrOffset, int src2ObjStride,
                                    int src2Length, T** ppDst, int dstPtrOffset, int dstObjStride, int count) {
  return ownMul_tava_P(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset,
                       src2ObjStride, src2Length, ppDst, dstPtrOffset, dstObjStride, count, parallel);
}

// These names are pointers to the instantiations with the default Road, mv::Serial. A function
// pointer carries no default arguments, so a call through one of the ten ownMul names must pass
// the final mv::Serial object explicitly. The argument checks are in the entry templates, so calls
// through these names do not go through them.
inline constexpr auto ownMul_tava_32f_Contig = ownMul_tava_Contig<float>;
inline constexpr auto ownMul_tava_64f_Contig = ownMul_tava_Contig<double>;
inline constexpr auto ownMul_tava_32f_Strided = ownMul_tava_Strided<float>;
inline constexpr auto ownMul_tava_64f_Strided = ownMul_tava_Strided<double>;
inline constexpr auto ownMul_tava_32f_L_Contig = ownMul_tava_L_Contig<float>;
inline constexpr auto ownMul_tava_64f_L_Contig = ownMul_tava_L_Contig<double>;
inline constexpr auto ownMul_tava_32f_L_Strided = ownMul_tava_L_Strided<float>;
inline constexpr auto ownMul_tava_64f_L_Strided = ownMul_tava_L_Strided<double>;
inline constexpr auto ownMul_tava_32f_P = ownMul_tava_P<float>;
inline constexpr auto ownMul_tava_64f_P = ownMul_tava_P<double>;
// Unlike the kernel pointers above, these take no road argument: the wrapper supplies the parallel
// one and, where there are two kernels, picks between them.
inline constexpr auto ownOMP_vlkmMul_tava_32f = ownOMP_vlkmMul_tava<float>;
inline constexpr auto ownOMP_vlkmMul_tava_64f = ownOMP_vlkmMul_tava<double>;
inline constexpr auto ownOMP_vlkmMul_tava_32f_L = ownOMP_vlkmMul_tava_L<float>;
inline constexpr auto ownOMP_vlkmMul_tava_64f_L = ownOMP_vlkmMul_tava_L<double>;
inline constexpr auto ownOMP_vlkmMul_tava_32f_P = ownOMP_vlkmMul_tava_P<float>;
inline constexpr auto ownOMP_vlkmMul_tava_64f_P = ownOMP_vlkmMul_tava_P<double>;

// ---- entry points ------------------------------------------------------------------
template <class T>
VlkStatusCode mulTava(const T* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width,
                      int src1Height, const T* pSrc2, int src2ObjStride, int src2ElemStride, int src2Length,
                      T* pDst, int dstObjStride, int dstElemStride, int count) {
  // A nonzero status ends the call before any kernel runs, so the destination is untouched on a
  // rejected argument. The relation is on the stored height, because the transposed matrix has
  // src1Height columns: a matrix stored 4 wide and 3 high needs vectors of length 3. No
  // destination length is passed, so the caller must provide room for src1Width elements in each
  // output vector.
  if (VlkStatusCode st = Check<T>()
                             .null(pSrc1, pSrc2, pDst)
                             .count(count)
                             .size(src2Length, src1Width, src1Height)
                             .relation(src1Height == src2Length)
                             .stride(src1ObjStride, src1RowStride, src1ElemStride, src2ObjStride, src2ElemStride,
                                     dstObjStride, dstElemStride))
    return st;
  // Computed once and used twice, for the threshold and for the choice of the serial kernel, so
  // both refer to the same code path.
  const bool c = contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride);
  // The threshold depends on element type, layout and contiguity, so two calls of equal size can
  // take different roads.
  if (goesParallel(measure(src1Width, src1Height, count), mv::threshold<T>(mv::Layout::S, c)))
    return ownOMP_vlkmMul_tava(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2,
                               src2ObjStride, src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count);
  // From here on the work stays on the calling thread: the kernels are called without a road.
  if (c)
    return ownMul_tava_Contig(pSrc1, src1ObjStride, src1RowStride, src1Width, src1Height, pSrc2, src2ObjStride,
                              src2Length, pDst, dstObjStride, count);
  return ownMul_tava_Strided(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2,
                             src2ObjStride, src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count);
}
template <class T>
VlkStatusCode mulTavaL(const T** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width,
                       int src1Height, const T** ppSrc2, int src2PtrOffset, int src2ElemStride, int src2Length,
                       T** ppDst, int dstPtrOffset, int dstElemStride, int count) {
  // The checks follow mulTava, except that pointer offsets are checked and object strides do not
  // exist. null() is given the three tables themselves, not the object pointers stored in them.
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc1, ppSrc2, ppDst)
                             .count(count)
                             .size(src2Length, src1Width, src1Height)
                             .relation(src1Height == src2Length)
                             .stride(src1RowStride, src1ElemStride, src2ElemStride, dstElemStride)
                             .offset(src1PtrOffset, src2PtrOffset, dstPtrOffset))
    return st;
  const bool c = contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride);
  // Same size estimate as for plain arrays, but compared with the threshold of this layout.
  if (goesParallel(measure(src1Width, src1Height, count), mv::threshold<T>(mv::Layout::L, c)))
    return ownOMP_vlkmMul_tava_L(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2,
                                 src2PtrOffset, src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count);
  if (c)
    return ownMul_tava_L_Contig(ppSrc1, src1PtrOffset, src1RowStride, src1Width, src1Height, ppSrc2, src2PtrOffset,
                                src2Length, ppDst, dstPtrOffset, count);
  return ownMul_tava_L_Strided(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2,
                               src2PtrOffset, src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count);
}
template <class T>
VlkStatusCode mulTavaP(const T** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height,
                       const T** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Length, T** ppDst,
                       int dstPtrOffset, int dstObjStride, int count) {
  // Row and element strides are absent here, so the strides checked are those between objects. For
  // a matrix stored 2 wide and 3 high, the operands have 6 matrix pointers, 3 for x and 2 for y; a
  // larger count adds no pointers, only steps by the object strides.
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc1, ppSrc2, ppDst)
                             .count(count)
                             .size(src2Length, src1Width, src1Height)
                             .relation(src1Height == src2Length)
                             .stride(src1ObjStride, src2ObjStride, dstObjStride)
                             .offset(src1PtrOffset, src2PtrOffset, dstPtrOffset))
    return st;
  // The contiguity argument is the constant false, matching the single strided-order kernel behind
  // both roads.
  if (goesParallel(measure(src1Width, src1Height, count), mv::threshold<T>(mv::Layout::P, false)))
    return ownOMP_vlkmMul_tava_P(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset,
                                 src2ObjStride, src2Length, ppDst, dstPtrOffset, dstObjStride, count);
  return ownMul_tava_P(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset,
                       src2ObjStride, src2Length, ppDst, dstPtrOffset, dstObjStride, count);
}

}  // namespace vlkm

using namespace vlkm;

extern "C" {
// The element type is deduced from the pointers, so the body is the same for float and double. C
// linkage allows no overloading, which is why type and layout have to be part of the exported
// name.
VLKM_API VlkStatusCode vlkmMul_tava_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ObjStride, int src2ElemStride, int src2Length, float* pDst, int dstObjStride, int dstElemStride, int count) { return mulTava(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride, src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tava_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ObjStride, int src2ElemStride, int src2Length, double* pDst, int dstObjStride, int dstElemStride, int count) { return mulTava(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride, src2ElemStride, src2Length, pDst, dstObjStride, dstElemStride, count); }
// Both sources and the destination are pointer tables here; the matrix and vector tables are
// advanced together, matrix m with vector m.
VLKM_API VlkStatusCode vlkmMul_tava_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, int src2Length, float** ppDst, int dstPtrOffset, int dstElemStride, int count) { return mulTavaL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tava_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, int src2Length, double** ppDst, int dstPtrOffset, int dstElemStride, int count) { return mulTavaL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ElemStride, src2Length, ppDst, dstPtrOffset, dstElemStride, count); }
// count is the number of products, not the length of the tables, whose size follows from the
// matrix shape.
VLKM_API VlkStatusCode vlkmMul_tava_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Length, float** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulTavaP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride, src2Length, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmMul_tava_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Length, double** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulTavaP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride, src2Length, ppDst, dstPtrOffset, dstObjStride, count); }
}
