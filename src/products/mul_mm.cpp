// Matrix products with both operands read as stored: Mul_mm, Mul_mam,
// Mul_mama and Mul_mma in both element types and every layout.
//
// Each export checks its arguments, then runs one kernel over the whole array
// or, above its threshold, the same kernel on every thread's chunk. A kernel
// is the product run of product_kernels.h with its set of unrolled orders and
// its general path; the operand builders below describe each layout once.
#include <cstdint>
#include <tuple>

#include "frame/access.h"
#include "frame/check.h"
#include "frame/measure.h"
#include "frame/parallel.h"
#include "products/product_kernels.h"
#include "products/product_entries.h"
#include "products/product_roads.h"
#include "products/product_single.h"
#include "vlkm.h"

namespace vlkm {
namespace {

using prod::Dims;
using prod::General;
using prod::Orders;
using prod::kOrder3;
using prod::kOrders345;
using prod::kOrders3456;

// A kernel kind: the square orders it unrolls and its general path.
using prod::Kind;
// Dense elements: orders 3 to 6, blocked general path.
using Dense = Kind<kOrders3456, General::Blocked>;
// Strided and pointer-per-element kernels: orders 3 to 6, running sums.
using Strided = Kind<kOrders3456, General::Running>;
// The kernels whose unrolled orders depend on the element type: the float
// ones unroll fewer orders.
template <class T>
using MamLStrided = Kind<sizeof(T) == 4 ? kOrder3 : kOrders3456, General::Running>;
// The pointer-per-element kernels of this product take the same kind as its strided
// pointer-per-object ones. A float product of order 4 therefore runs on running sums, while a
// double one of order 4 is unrolled; only order 3 is unrolled for both.
template <class T>
using MamP = MamLStrided<T>;
// Float leaves out order 6 here, so a float 6 by 6 product takes the running-sum path while the
// double one is unrolled. Only the standard strided layout of the array-by-array product uses this
// kind; its pointer layouts use Strided and unroll order 6 for both types.
template <class T>
using MamaStrided = Kind<sizeof(T) == 4 ? kOrders345 : kOrders3456, General::Running>;

// ---- operand builders: (A, B, C) accessors of one layout ---------------------------
template <bool C, class T>
auto mmS(const T* p1, int r1, int e1, const T* p2, int r2, int e2, T* pd, int rd, int ed) {
  // One flag covers all three operands, so the contiguous form may be chosen only when both
  // sources and the destination are contiguous. The tuple order, first source, second source,
  // destination, is the same in every builder below, and run and chunks take the tuple as it is.
  return std::make_tuple(mat1<C>(p1, r1, e1), mat1<C>(p2, r2, e2), mat1<C>(pd, rd, ed));
}
// The pointer-per-element form has no row or element strides; each accessor gets the width of its
// own matrix instead. The destination takes w2, because a product has as many columns as its
// second operand: 3 wide by 2 high times 4 wide by 3 high gives 4 wide by 2 high.
template <class T>
auto mmP(const T** pp1, int o1, int w1, const T** pp2, int o2, int w2, T** ppd, int od) {
  return std::make_tuple(mat1P(ptrs(pp1), o1, w1), mat1P(ptrs(pp2), o2, w2), mat1P(ptrs(ppd), od, w2));
}
// The second operand has no object stride, so it is wrapped by single and stands beside the two
// array accessors as the one matrix that serves every object. Only the first source and the
// destination move with the object index.
template <bool C, class T>
auto mamS(const T* p1, int s1, int r1, int e1, const T* p2, int r2, int e2, T* pd, int sd, int rd, int ed) {
  return std::make_tuple(matS<C>(p1, s1, r1, e1), single(mat1<C>(p2, r2, e2)), matS<C>(pd, sd, rd, ed));
}
// The arrays come as tables of object pointers with one offset per operand, but the single second
// matrix is still a plain pointer with neither table nor offset. That is why mat1 is used for it
// and matL for the other two.
template <bool C, class T>
auto mamL(const T** pp1, int o1, int r1, int e1, const T* p2, int r2, int e2, T** ppd, int od, int rd, int ed) {
  return std::make_tuple(matL<C>(ptrs(pp1), o1, r1, e1), single(mat1<C>(p2, r2, e2)),
                         matL<C>(ptrs(ppd), od, rd, ed));
}
// Even the single matrix is reached through a pointer table here, since every element has its own
// pointer. It lacks only the object stride that the two array operands carry. The destination
// width is again w2, not w1.
template <class T>
auto mamP(const T** pp1, int o1, int s1, int w1, const T** pp2, int o2, int w2, T** ppd, int od, int sd) {
  return std::make_tuple(matP(ptrs(pp1), o1, s1, w1), single(mat1P(ptrs(pp2), o2, w2)),
                         matP(ptrs(ppd), od, sd, w2));
}
// All three operands carry an object stride, so nothing is wrapped by single: object m of the
// first array meets object m of the second and gives object m of the destination.
template <bool C, class T>
auto mamaS(const T* p1, int s1, int r1, int e1, const T* p2, int s2, int r2, int e2, T* pd, int sd, int rd,
           int ed) {
  return std::make_tuple(matS<C>(p1, s1, r1, e1), matS<C>(p2, s2, r2, e2), matS<C>(pd, sd, rd, ed));
}
// Each of the three operands has its own pointer table and offset, while its row and element
// strides hold for all its objects.
template <bool C, class T>
auto mamaL(const T** pp1, int o1, int r1, int e1, const T** pp2, int o2, int r2, int e2, T** ppd, int od,
           int rd, int ed) {
  return std::make_tuple(matL<C>(ptrs(pp1), o1, r1, e1), matL<C>(ptrs(pp2), o2, r2, e2),
                         matL<C>(ptrs(ppd), od, rd, ed));
}
// The three object strides are independent, so sources and destination may be spaced differently.
// The widths are not: the first source takes w1, and both the second source and the destination
// take w2.
template <class T>
auto mamaP(const T** pp1, int o1, int s1, int w1, const T** pp2, int o2, int s2, int w2, T** ppd, int od,
           int sd) {
  return std::make_tuple(matP(ptrs(pp1), o1, s1, w1), matP(ptrs(pp2), o2, s2, w2), matP(ptrs(ppd), od, sd, w2));
}
// Mirror of mamS: here the first operand is the fixed one and the second moves with the object
// index. The product is not commutative, so the two builders can't stand in for each other by
// swapping arguments.
template <bool C, class T>
auto mmaS(const T* p1, int r1, int e1, const T* p2, int s2, int r2, int e2, T* pd, int sd, int rd, int ed) {
  return std::make_tuple(single(mat1<C>(p1, r1, e1)), matS<C>(p2, s2, r2, e2), matS<C>(pd, sd, rd, ed));
}
// The fixed first matrix is a plain pointer, and the pointer tables belong to the second source
// and the destination.
template <bool C, class T>
auto mmaL(const T* p1, int r1, int e1, const T** pp2, int o2, int r2, int e2, T** ppd, int od, int rd, int ed) {
  return std::make_tuple(single(mat1<C>(p1, r1, e1)), matL<C>(ptrs(pp2), o2, r2, e2),
                         matL<C>(ptrs(ppd), od, rd, ed));
}
// As in mamP, the fixed matrix has a pointer table without an object stride, but it is now the
// first operand and takes w1.
template <class T>
auto mmaP(const T** pp1, int o1, int w1, const T** pp2, int o2, int s2, int w2, T** ppd, int od, int sd) {
  return std::make_tuple(single(mat1P(ptrs(pp1), o1, w1)), matP(ptrs(pp2), o2, s2, w2),
                         matP(ptrs(ppd), od, sd, w2));
}

using prod::chunks;
using prod::kEs;
using prod::run;

}  // namespace

// ---- serial kernels ------------------------------------------------------------------
// Single products.
template <class T>
VlkStatusCode ownMul_mm_Contig(const T* p1, int r1, int w1, int h1, const T* p2, int r2, int w2, int, T* pd, int rd) {
  // The signature has no element strides, so kEs fills in all three and the contiguous accessors
  // are fixed at compile time. The unnamed int is the height of the second matrix. It must equal
  // w1, so three numbers describe the product: 3 wide by 2 high times 4 wide by 3 high is dims(3,
  // 2, 4). A single product is a run over one object.
  return run<Dense>(mmS<true>(p1, r1, kEs<T>, p2, r2, kEs<T>, pd, rd, kEs<T>), prod::dims(w1, h1, w2), 1);
}
// The general form for one product: any of the three element strides may differ from the dense
// one, so the accessors use the strides they are given and the general path keeps running sums
// instead of blocks.
template <class T>
VlkStatusCode ownMul_mm_Strided(const T* p1, int r1, int e1, int w1, int h1, const T* p2, int r2, int e2, int w2,
                                int, T* pd, int rd, int ed) {
  return run<Strided>(mmS<false>(p1, r1, e1, p2, r2, e2, pd, rd, ed), prod::dims(w1, h1, w2), 1);
}
// Elements reached one pointer at a time can't be loaded as a dense row, so this shares the
// Strided kind with the kernel above and differs from it only in its accessors.
template <class T>
VlkStatusCode ownMul_mm_P(const T** pp1, int o1, int w1, int h1, const T** pp2, int o2, int w2, int, T** ppd,
                          int od) {
  return run<Strided>(mmP(pp1, o1, w1, pp2, o2, w2, ppd, od), prod::dims(w1, h1, w2), 1);
}

// Matrix array times one matrix.
template <class T>
VlkStatusCode ownMul_mam_Contig(const T* p1, int s1, int r1, int w1, int h1, const T* p2, int r2, int w2, int,
                                T* pd, int sd, int rd, int count) {
  // Same kind as the single dense product, with count objects instead of one. The three element
  // strides are kEs because the caller picks this kernel for contiguous data only.
  return run<Dense>(mamS<true>(p1, s1, r1, kEs<T>, p2, r2, kEs<T>, pd, sd, rd, kEs<T>),
                                    prod::dims(w1, h1, w2), count);
}
// In the standard layout this product unrolls orders 3 to 6 for float as well as double; the
// narrower float set applies only to its pointer layouts below.
template <class T>
VlkStatusCode ownMul_mam_Strided(const T* p1, int s1, int r1, int e1, int w1, int h1, const T* p2, int r2, int e2,
                                 int w2, int, T* pd, int sd, int rd, int ed, int count) {
  return run<Strided>(mamS<false>(p1, s1, r1, e1, p2, r2, e2, pd, sd, rd, ed), prod::dims(w1, h1, w2),
                                    count);
}
template <class T>
VlkStatusCode ownMul_mam_L_Contig(const T** pp1, int o1, int r1, int w1, int h1, const T* p2, int r2, int w2, int,
                                  T** ppd, int od, int rd, int count) {
  // Contiguous refers to the elements within a row. The objects may lie anywhere, since each is
  // found through its own pointer, and rows may still be padded through the row strides.
  return run<Dense>(mamL<true>(pp1, o1, r1, kEs<T>, p2, r2, kEs<T>, ppd, od, rd, kEs<T>),
                                    prod::dims(w1, h1, w2), count);
}
// The kind depends on the element type here: float unrolls order 3 alone and sends orders 4 to 6
// to the running sums. The parallel wrapper of this layout must name the same kind, or a call
// could round differently once it is split over threads.
template <class T>
VlkStatusCode ownMul_mam_L_Strided(const T** pp1, int o1, int r1, int e1, int w1, int h1, const T* p2, int r2,
                                   int e2, int w2, int, T** ppd, int od, int rd, int ed, int count) {
  return run<MamLStrided<T>>(mamL<false>(pp1, o1, r1, e1, p2, r2, e2, ppd, od, rd, ed),
                                              prod::dims(w1, h1, w2), count);
}
template <class T>
VlkStatusCode ownMul_mam_P(const T** pp1, int o1, int s1, int w1, int h1, const T** pp2, int o2, int w2, int,
                           T** ppd, int od, int sd, int count) {
  // MamP keeps this kernel in step with the strided pointer-per-object one; a change to the orders
  // of MamLStrided changes both.
  return run<MamP<T>>(mamP(pp1, o1, s1, w1, pp2, o2, w2, ppd, od, sd), prod::dims(w1, h1, w2),
                                       count);
}

// Matrix array times matrix array.
template <class T>
VlkStatusCode ownMul_mama_Contig(const T* p1, int s1, int r1, int w1, int h1, const T* p2, int s2, int r2, int w2,
                                 int, T* pd, int sd, int rd, int count) {
  // Both sources advance with the object index, so no matrix is shared between objects. The kind
  // is still Dense, the same as for the products with one fixed operand.
  return run<Dense>(mamaS<true>(p1, s1, r1, kEs<T>, p2, s2, r2, kEs<T>, pd, sd, rd, kEs<T>),
                                    prod::dims(w1, h1, w2), count);
}
// The only kernel set on MamaStrided. Float products of order 3, 4 and 5 are unrolled and order 6
// is summed by the general path; double unrolls all four orders.
template <class T>
VlkStatusCode ownMul_mama_Strided(const T* p1, int s1, int r1, int e1, int w1, int h1, const T* p2, int s2, int r2,
                                  int e2, int w2, int, T* pd, int sd, int rd, int ed, int count) {
  return run<MamaStrided<T>>(mamaS<false>(p1, s1, r1, e1, p2, s2, r2, e2, pd, sd, rd, ed),
                                              prod::dims(w1, h1, w2), count);
}
// Dense rows behind object pointers: the accessors differ from those of the standard layout, the
// kind and the dimensions do not.
template <class T>
VlkStatusCode ownMul_mama_L_Contig(const T** pp1, int o1, int r1, int w1, int h1, const T** pp2, int o2, int r2,
                                   int w2, int, T** ppd, int od, int rd, int count) {
  return run<Dense>(mamaL<true>(pp1, o1, r1, kEs<T>, pp2, o2, r2, kEs<T>, ppd, od, rd, kEs<T>),
                                    prod::dims(w1, h1, w2), count);
}
// Each object as the strided single product.
template <class T>
VlkStatusCode ownMul_mama_L_Strided(const T** pp1, int o1, int r1, int e1, int w1, int h1, const T** pp2, int o2,
                                    int r2, int e2, int w2, int, T** ppd, int od, int rd, int ed, int count) {
  // Strided, not MamaStrided: the kind has to match ownMul_mm_Strided for each object to be
  // computed as that product is. With MamaStrided a float product of order 6 would leave the
  // unrolled path and go to the running sums.
  return run<Strided>(mamaL<false>(pp1, o1, r1, e1, pp2, o2, r2, e2, ppd, od, rd, ed),
                                    prod::dims(w1, h1, w2), count);
}
// Uses the full Strided set for both element types, unlike the pointer-per-element kernel with one
// fixed second matrix, whose float version unrolls order 3 only.
template <class T>
VlkStatusCode ownMul_mama_P(const T** pp1, int o1, int s1, int w1, int h1, const T** pp2, int o2, int s2, int w2,
                            int, T** ppd, int od, int sd, int count) {
  return run<Strided>(mamaP(pp1, o1, s1, w1, pp2, o2, s2, w2, ppd, od, sd), prod::dims(w1, h1, w2),
                                    count);
}

// One matrix times matrix array.
template <class T>
VlkStatusCode ownMul_mma_Contig(const T* p1, int r1, int w1, int h1, const T* p2, int s2, int r2, int w2, int,
                                T* pd, int sd, int rd, int count) {
  // The fixed matrix is the first operand, so w1 and h1 describe the one shared matrix and w2 the
  // objects of the array. The destination objects are w2 wide and h1 high.
  return run<Dense>(mmaS<true>(p1, r1, kEs<T>, p2, s2, r2, kEs<T>, pd, sd, rd, kEs<T>),
                                    prod::dims(w1, h1, w2), count);
}
// Takes the Strided kind for both element types; this product has no float set of its own in any
// layout.
template <class T>
VlkStatusCode ownMul_mma_Strided(const T* p1, int r1, int e1, int w1, int h1, const T* p2, int s2, int r2, int e2,
                                 int w2, int, T* pd, int sd, int rd, int ed, int count) {
  return run<Strided>(mmaS<false>(p1, r1, e1, p2, s2, r2, e2, pd, sd, rd, ed), prod::dims(w1, h1, w2),
                                    count);
}
// Only the second source and the destination come through pointer tables; the shared first matrix
// keeps its plain pointer and its row stride.
template <class T>
VlkStatusCode ownMul_mma_L_Contig(const T* p1, int r1, int w1, int h1, const T** pp2, int o2, int r2, int w2, int,
                                  T** ppd, int od, int rd, int count) {
  return run<Dense>(mmaL<true>(p1, r1, kEs<T>, pp2, o2, r2, kEs<T>, ppd, od, rd, kEs<T>),
                                    prod::dims(w1, h1, w2), count);
}
// Each object as the strided single product.
template <class T>
VlkStatusCode ownMul_mma_L_Strided(const T* p1, int r1, int e1, int w1, int h1, const T** pp2, int o2, int r2,
                                   int e2, int w2, int, T** ppd, int od, int rd, int ed, int count) {
  // The kind is that of ownMul_mm_Strided, as the note above requires, so float and double both
  // unroll orders 3 to 6 here.
  return run<Strided>(mmaL<false>(p1, r1, e1, pp2, o2, r2, e2, ppd, od, rd, ed),
                                    prod::dims(w1, h1, w2), count);
}
// The shared first matrix has a pointer table and an offset but no object stride, which is why the
// parameter lists of the two sources differ in length.
template <class T>
VlkStatusCode ownMul_mma_P(const T** pp1, int o1, int w1, int h1, const T** pp2, int o2, int s2, int w2, int,
                           T** ppd, int od, int sd, int count) {
  return run<Strided>(mmaP(pp1, o1, w1, pp2, o2, s2, w2, ppd, od, sd), prod::dims(w1, h1, w2), count);
}

// ---- parallel wrappers: the kernel of the call on every thread's chunk ------------------
template <class T>
VlkStatusCode ownOMP_vlkmMul_mam(const T* p1, int s1, int r1, int e1, int w1, int h1, const T* p2, int r2, int e2,
                                 int w2, int, T* pd, int sd, int rd, int ed, int count) {
  // The dimensions are those of one object. They stay the same for every chunk, because chunks
  // divides the objects and not the rows of a matrix.
  const Dims d = prod::dims(w1, h1, w2);
  // The wrapper receives run-time strides and has to turn them into a compile-time choice of
  // accessors and kind. All three strides must pass: a strided destination alone sends the call to
  // the strided branch. Each branch names the kind of the matching serial kernel, so the way an
  // object is summed does not depend on whether the call was split.
  if (contiguous<T>(e1, e2, ed))
    return chunks<Dense>(mamS<true>(p1, s1, r1, e1, p2, r2, e2, pd, sd, rd, ed), d, count);
  return chunks<Strided>(mamS<false>(p1, s1, r1, e1, p2, r2, e2, pd, sd, rd, ed), d, count);
}
// Same split as above on the element strides; the object pointers play no part in it, because
// contiguity concerns the elements within a row.
template <class T>
VlkStatusCode ownOMP_vlkmMul_mam_L(const T** pp1, int o1, int r1, int e1, int w1, int h1, const T* p2, int r2,
                                   int e2, int w2, int, T** ppd, int od, int rd, int ed, int count) {
  const Dims d = prod::dims(w1, h1, w2);
  if (contiguous<T>(e1, e2, ed))
    return chunks<Dense>(mamL<true>(pp1, o1, r1, e1, p2, r2, e2, ppd, od, rd, ed), d, count);
  // MamLStrided has to agree with ownMul_mam_L_Strided. With the plain Strided kind, float
  // products of orders 4 to 6 would be unrolled above the threshold and running sums below it, and
  // the last bits of a result could then depend on the object count.
  return chunks<MamLStrided<T>>(mamL<false>(pp1, o1, r1, e1, p2, r2, e2, ppd, od, rd, ed), d,
                                                 count);
}
// No contiguity test here: the layout has no element strides, so there is a single path and no
// dense branch to choose.
template <class T>
VlkStatusCode ownOMP_vlkmMul_mam_P(const T** pp1, int o1, int s1, int w1, int h1, const T** pp2, int o2, int w2,
                                   int, T** ppd, int od, int sd, int count) {
  return chunks<MamP<T>>(mamP(pp1, o1, s1, w1, pp2, o2, w2, ppd, od, sd), prod::dims(w1, h1, w2),
                                          count);
}
// Both sources are arrays, so each chunk needs its own range of objects from both as well as from
// the destination. The three accessors travel in one tuple and are cut up together.
template <class T>
VlkStatusCode ownOMP_vlkmMul_mama(const T* p1, int s1, int r1, int e1, int w1, int h1, const T* p2, int s2, int r2,
                                  int e2, int w2, int, T* pd, int sd, int rd, int ed, int count) {
  const Dims d = prod::dims(w1, h1, w2);
  if (contiguous<T>(e1, e2, ed))
    return chunks<Dense>(mamaS<true>(p1, s1, r1, e1, p2, s2, r2, e2, pd, sd, rd, ed), d, count);
  // Pairs with ownMul_mama_Strided, the one serial kernel with this kind. Float order 6 goes to
  // the general path in both.
  return chunks<MamaStrided<T>>(mamaS<false>(p1, s1, r1, e1, p2, s2, r2, e2, pd, sd, rd, ed), d,
                                                 count);
}
// The strided branch uses Strided and not MamaStrided, following the serial kernel of this layout;
// the standard layout above differs from it on purpose of matching its own serial kernel.
template <class T>
VlkStatusCode ownOMP_vlkmMul_mama_L(const T** pp1, int o1, int r1, int e1, int w1, int h1, const T** pp2, int o2,
                                    int r2, int e2, int w2, int, T** ppd, int od, int rd, int ed, int count) {
  const Dims d = prod::dims(w1, h1, w2);
  if (contiguous<T>(e1, e2, ed))
    return chunks<Dense>(mamaL<true>(pp1, o1, r1, e1, pp2, o2, r2, e2, ppd, od, rd, ed), d, count);
  return chunks<Strided>(mamaL<false>(pp1, o1, r1, e1, pp2, o2, r2, e2, ppd, od, rd, ed), d, count);
}
// One path only, with the kind of ownMul_mama_P. The destination accessor takes its width from w2
// inside mamaP, so no width is passed for it.
template <class T>
VlkStatusCode ownOMP_vlkmMul_mama_P(const T** pp1, int o1, int s1, int w1, int h1, const T** pp2, int o2, int s2,
                                    int w2, int, T** ppd, int od, int sd, int count) {
  return chunks<Strided>(mamaP(pp1, o1, s1, w1, pp2, o2, s2, w2, ppd, od, sd), prod::dims(w1, h1, w2),
                                       count);
}
// The shared first matrix is only read, so all threads can use it at once; the second source and
// the destination are what the chunks divide.
template <class T>
VlkStatusCode ownOMP_vlkmMul_mma(const T* p1, int r1, int e1, int w1, int h1, const T* p2, int s2, int r2, int e2,
                                 int w2, int, T* pd, int sd, int rd, int ed, int count) {
  const Dims d = prod::dims(w1, h1, w2);
  if (contiguous<T>(e1, e2, ed))
    return chunks<Dense>(mmaS<true>(p1, r1, e1, p2, s2, r2, e2, pd, sd, rd, ed), d, count);
  return chunks<Strided>(mmaS<false>(p1, r1, e1, p2, s2, r2, e2, pd, sd, rd, ed), d, count);
}
// Dense when the fixed matrix, the source objects and the destination objects are all contiguous;
// otherwise the kind of ownMul_mma_L_Strided, which is the same for float and double.
template <class T>
VlkStatusCode ownOMP_vlkmMul_mma_L(const T* p1, int r1, int e1, int w1, int h1, const T** pp2, int o2, int r2,
                                   int e2, int w2, int, T** ppd, int od, int rd, int ed, int count) {
  const Dims d = prod::dims(w1, h1, w2);
  if (contiguous<T>(e1, e2, ed))
    return chunks<Dense>(mmaL<true>(p1, r1, e1, pp2, o2, r2, e2, ppd, od, rd, ed), d, count);
  return chunks<Strided>(mmaL<false>(p1, r1, e1, pp2, o2, r2, e2, ppd, od, rd, ed), d, count);
}
// The shared first matrix is the same for all chunks, pointer table included; there is no stride
// test, as in the other pointer-per-element wrappers.
template <class T>
VlkStatusCode ownOMP_vlkmMul_mma_P(const T** pp1, int o1, int w1, int h1, const T** pp2, int o2, int s2, int w2,
                                   int, T** ppd, int od, int sd, int count) {
  return chunks<Strided>(mmaP(pp1, o1, w1, pp2, o2, s2, w2, ppd, od, sd), prod::dims(w1, h1, w2),
                                       count);
}

// ---- roads ------------------------------------------------------------------------------
namespace {

// Work measures: the elements of every operand, array operands once per object
// (exact or saturating).
std::int64_t measureMam(int w1, int h1, int w2, int h2, int count) {
  // The shared second matrix counts once, w2 * h2; each object adds w1 * h1 for its source and w2
  // * h1 for its result. With w1 = 3, h1 = 2, w2 = 4, h2 = 3 and count = 10 that is 12 + (4 + 3) *
  // 2 * 10 = 152. Each term starts from work(), so no product is first formed in plain int, where
  // large sizes would overflow.
  return work(w2) * h2 + (work(w2) + w1) * h1 * count;
}
// Nothing is shared, so the whole sum is multiplied by count: first source and result share the
// height h1, and the second source adds w2 * h2. The sizes of the example above give ((3 + 4) * 2
// + 4 * 3) * 10 = 260.
std::int64_t measureMama(int w1, int h1, int w2, int h2, int count) {
  return ((work(w1) + w2) * h1 + work(w2) * h2) * count;
}
// Now the first matrix counts once, and each object adds its second source and its result, which
// share the width w2. The same sizes give 3 * 2 + (2 + 3) * 4 * 10 = 206. The measure counts
// elements, not multiplications, so it grows with the square of the order and not the cube.
std::int64_t measureMma(int w1, int h1, int w2, int h2, int count) {
  return work(w1) * h1 + (work(h1) + h2) * w2 * count;
}

// Sizes agree when the width of the first operand is the height of the second.
struct Sizes {
  // The other two sizes are free, since they only shape the result: h1 gives its rows and w2 its
  // columns. The kernels leave the height of the second operand unnamed and take w1 as the inner
  // length, so none of them would notice a mismatch; this relation is what makes that valid.
  static bool related(int w1, int, int, int h2) { return w1 == h2; }
};

// The one-by-one product on its short road: the dense square kernels sum as
// the dense kind's unrolled orders do.
struct MmOne : Sizes, prod::one::NamedRoads<MmOne> {
  static constexpr bool TA = false, TB = false;
  template <class T>
  using Sums = prod::RowSums<Dense::orders, Dense::general>;
  VLKM_SINGLE_KERNELS(mm)
};

// Product families: the kernels and wrappers of each product, by element type.
VLKM_PRODUCT_FAMILY(Mam, mam, Sizes, measureMam)
VLKM_PRODUCT_FAMILY(Mama, mama, Sizes, measureMama)
VLKM_PRODUCT_FAMILY(Mma, mma, Sizes, measureMma)

}  // namespace

// ---- entry points -----------------------------------------------------------------------
constexpr prod::one::EntryS<MmOne> mulMm{};
// One product needs only two layouts: with a single object, a table of object pointers would hold
// just one entry, so there is no pointer-per-object form beside these.
constexpr prod::one::EntryP<MmOne> mulMmP{};
// Entry objects hold no data of their own and are constants, so the exports can call them from
// several threads. Each serves both element types: the float and the double export call the same
// object, and the pointer types select the kernel.
constexpr prod::ArraySingleS<Mam> mulMam{};
constexpr prod::ArraySingleL<Mam> mulMamL{};
constexpr prod::ArraySingleP<Mam> mulMamP{};
// Array by array: this entry type expects an object stride for both sources, so its argument list
// is one longer than that of mulMam or mulMma.
constexpr prod::ArrayArrayS<Mama> mulMama{};
constexpr prod::ArrayArrayL<Mama> mulMamaL{};
constexpr prod::ArrayArrayP<Mama> mulMamaP{};
// The fixed operand comes first here. The argument order differs from mulMam, where the object
// stride follows the first pointer and not the second.
constexpr prod::SingleArrayS<Mma> mulMma{};
constexpr prod::SingleArrayL<Mma> mulMmaL{};
constexpr prod::SingleArrayP<Mma> mulMmaP{};

// Kernel and wrapper names by element type.
VLKM_PRODUCT_SINGLE_NAMES(mm)
VLKM_PRODUCT_FAMILY_NAMES(mam)
VLKM_PRODUCT_FAMILY_NAMES(mama)
VLKM_PRODUCT_FAMILY_NAMES(mma)

}  // namespace vlkm

using namespace vlkm;

extern "C" {
// The destination has no size arguments in any of these exports: it is src1Height rows of
// src2Width elements, and the caller must provide that much. A source 3 wide and 2 high times one
// 4 wide and 3 high writes 2 rows of 4. src1Width must equal src2Height.
VLKM_API VlkStatusCode vlkmMul_mm_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstRowStride, int dstElemStride) { return mulMm(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstRowStride, dstElemStride); }
VLKM_API VlkStatusCode vlkmMul_mm_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstRowStride, int dstElemStride) { return mulMm(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstRowStride, dstElemStride); }
// Each element is found through its own pointer, so the strides vanish from the list and one
// offset per operand takes their place.
VLKM_API VlkStatusCode vlkmMul_mm_32f_P(const float** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, float** ppDst, int dstPtrOffset) { return mulMmP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Width, src2Height, ppDst, dstPtrOffset); }
VLKM_API VlkStatusCode vlkmMul_mm_64f_P(const double** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, double** ppDst, int dstPtrOffset) { return mulMmP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Width, src2Height, ppDst, dstPtrOffset); }
// src1ObjStride and dstObjStride step from object to object; the second source has none, because
// the same matrix multiplies every object from the right.
VLKM_API VlkStatusCode vlkmMul_mam_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count) { return mulMam(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstObjStride, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_mam_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count) { return mulMam(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstObjStride, dstRowStride, dstElemStride, count); }
// Mixed forms: the arrays are pointer tables with an offset, the single second matrix remains a
// plain pointer with strides.
VLKM_API VlkStatusCode vlkmMul_mam_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count) { return mulMamL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2RowStride, src2ElemStride, src2Width, src2Height, ppDst, dstPtrOffset, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_mam_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count) { return mulMamL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2RowStride, src2ElemStride, src2Width, src2Height, ppDst, dstPtrOffset, dstRowStride, dstElemStride, count); }
// Here the single matrix is a pointer table as well, but without an object stride. Adjacent int
// arguments are easy to swap unseen by the compiler, so the order must follow the entry object
// exactly.
VLKM_API VlkStatusCode vlkmMul_mam_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulMamP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Width, src2Height, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmMul_mam_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulMamP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Width, src2Height, ppDst, dstPtrOffset, dstObjStride, count); }
// count applies to both sources alike: there must be as many objects in the second array as in the
// first, and as many destination objects.
VLKM_API VlkStatusCode vlkmMul_mama_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count) { return mulMama(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstObjStride, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_mama_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count) { return mulMama(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstObjStride, dstRowStride, dstElemStride, count); }
// Each operand has its own offset but a single set of strides, so all objects of one array must
// share the same row and element spacing.
VLKM_API VlkStatusCode vlkmMul_mama_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count) { return mulMamaL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2RowStride, src2ElemStride, src2Width, src2Height, ppDst, dstPtrOffset, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_mama_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count) { return mulMamaL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2RowStride, src2ElemStride, src2Width, src2Height, ppDst, dstPtrOffset, dstRowStride, dstElemStride, count); }
// Object strides return in this layout because the pointers address elements, and the table alone
// does not say how one object follows another.
VLKM_API VlkStatusCode vlkmMul_mama_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulMamaP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride, src2Width, src2Height, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmMul_mama_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulMamaP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride, src2Width, src2Height, ppDst, dstPtrOffset, dstObjStride, count); }
// The single matrix multiplies from the left, so src1Height sets the height of every result and
// src2Width its width; the object strides belong to the second source and the destination.
VLKM_API VlkStatusCode vlkmMul_mma_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count) { return mulMma(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstObjStride, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_mma_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count) { return mulMma(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstObjStride, dstRowStride, dstElemStride, count); }
// The first source is the plain pointer here, the reverse of the matching export with the fixed
// matrix on the right.
VLKM_API VlkStatusCode vlkmMul_mma_32f_L(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count) { return mulMmaL(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2RowStride, src2ElemStride, src2Width, src2Height, ppDst, dstPtrOffset, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_mma_64f_L(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count) { return mulMmaL(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2RowStride, src2ElemStride, src2Width, src2Height, ppDst, dstPtrOffset, dstRowStride, dstElemStride, count); }
// src1 has a pointer table and an offset but no object stride, since it is the same matrix for all
// count products.
VLKM_API VlkStatusCode vlkmMul_mma_32f_P(const float** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulMmaP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride, src2Width, src2Height, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmMul_mma_64f_P(const double** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulMmaP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride, src2Width, src2Height, ppDst, dstPtrOffset, dstObjStride, count); }
}
