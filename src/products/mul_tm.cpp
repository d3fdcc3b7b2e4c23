// Matrix products with the first operand read transposed: Mul_tm, Mul_tam,
// Mul_tma and Mul_tama in both element types and every layout.
//
// C_m(i, j) = sum over k of A_m(k, i) * B_m(k, j): A as stored is read through
// Trans<>, so every kernel is the product run of product_kernels.h with its set
// of unrolled square orders (all three sizes equal) and its general path. The
// dense-element kernels sum their general rows from +0 in blocks of four, except
// that a single row left over (the last row when the width of A is 1 mod 4) is
// summed as two interleaved partial sums; the strided and pointer kernels sum
// every general element from +0.
#include <cstdint>
#include <tuple>

#include "frame/access.h"
#include "frame/check.h"
#include "frame/measure.h"
#include "frame/parallel.h"
#include "products/product_kernels.h"
#include "products/product_roads.h"
#include "products/product_single.h"
#include "vlkm.h"

namespace vlkm {
namespace {

using prod::Dims;
using prod::General;
using prod::kOrder3;
using prod::kOrders345;
using prod::kOrders3456;

using prod::Kind;
// Dense elements: orders 3 to 6, blocks of four rows, a lone last row in two partial sums.
using Dense = Kind<kOrders3456, General::BlockedLastEvenOdd>;
// The float single product unrolls orders 3 to 5 only.
template <class T>
using TmDense = Kind<sizeof(T) == 4 ? kOrders345 : kOrders3456, General::BlockedLastEvenOdd>;
// Strided and pointer-per-element kernels: orders 3 to 6, running sums.
using Strided = Kind<kOrders3456, General::Running>;
// Array times one matrix, strided and pointer kernels: the float ones unroll order 3 only.
template <class T>
using TamStrided = Kind<sizeof(T) == 4 ? kOrder3 : kOrders3456, General::Running>;

// Wraps an accessor in Trans by value, with the accessor type deduced from the argument, so the
// builders below need not spell out their long accessor types. The stored data is not moved or
// copied; only the way the kernel indexes the first operand changes.
template <class A>
Trans<A> tr(const A& a) {
  return Trans<A>{a};
}

// ---- operand builders: (A transposed, B, C) accessors of one layout ---------------------
template <bool C, class T>
auto tmS(const T* p1, int r1, int e1, const T* p2, int r2, int e2, T* pd, int rd, int ed) {
  // The tuple order is fixed: transposed first operand, second operand, destination. Only the
  // first goes through tr(), so the last two keep their stored orientation. The flag C is given as
  // true only where the element strides are kEs<T> or have passed contiguous<T>; giving true with
  // other strides would break that pairing.
  return std::make_tuple(tr(mat1<C>(p1, r1, e1)), mat1<C>(p2, r2, e2), mat1<C>(pd, rd, ed));
}
// Pointer layout of the single product. There are no row or element strides here; the accessor
// gets an offset and a width instead. The widths are those of the matrices as stored, so the first
// operand passes its own w1 although it is read transposed.
template <class T>
auto tmP(const T** pp1, int o1, int w1, const T** pp2, int o2, int w2, T** ppd, int od, int wd) {
  // ptrs() is applied to the source tables and the destination table alike, so the three accessors
  // are built the same way whether the element type behind the table is const or not.
  return std::make_tuple(tr(mat1P(ptrs(pp1), o1, w1)), mat1P(ptrs(pp2), o2, w2), mat1P(ptrs(ppd), od, wd));
}
// Strided array times one matrix. Only the first operand and the destination carry an object
// stride (s1, sd); the second operand has none, because the same matrix serves all the products of
// the call.
template <bool C, class T>
auto tamS(const T* p1, int s1, int r1, int e1, const T* p2, int r2, int e2, T* pd, int sd, int rd, int ed) {
  return std::make_tuple(tr(matS<C>(p1, s1, r1, e1)), single(mat1<C>(p2, r2, e2)), matS<C>(pd, sd, rd, ed));
}
// Like tamS, but the array operands are found through a table with one pointer per object, so an
// offset (o1, od) takes the place of the object stride. The second operand is still one plain
// matrix with a direct pointer. Row and element strides are shared by all objects of an operand.
template <bool C, class T>
auto tamL(const T** pp1, int o1, int r1, int e1, const T* p2, int r2, int e2, T** ppd, int od, int rd, int ed) {
  return std::make_tuple(tr(matL<C>(ptrs(pp1), o1, r1, e1)), single(mat1<C>(p2, r2, e2)),
                         matL<C>(ptrs(ppd), od, rd, ed));
}
// Here the single second operand is a pointer table too, so it needs an offset of its own (o2),
// while s1 and sd step between the objects of the two array operands.
template <class T>
auto tamP(const T** pp1, int o1, int s1, int w1, const T** pp2, int o2, int w2, T** ppd, int od, int sd, int wd) {
  return std::make_tuple(tr(matP(ptrs(pp1), o1, s1, w1)), single(mat1P(ptrs(pp2), o2, w2)),
                         matP(ptrs(ppd), od, sd, wd));
}
// The repeated matrix is now the first operand. Trans is the outermost wrapper, around single(),
// just as it is around matS and matL elsewhere, so the kernel meets a Trans<> first operand
// whether that operand is an array or one matrix.
template <bool C, class T>
auto tmaS(const T* p1, int r1, int e1, const T* p2, int s2, int r2, int e2, T* pd, int sd, int rd, int ed) {
  return std::make_tuple(tr(single(mat1<C>(p1, r1, e1))), matS<C>(p2, s2, r2, e2), matS<C>(pd, sd, rd, ed));
}
// Only the second operand and the destination are arrays of objects reached by pointer, hence o2
// and od but no offset for the first operand, which is a plain pointer.
template <bool C, class T>
auto tmaL(const T* p1, int r1, int e1, const T** pp2, int o2, int r2, int e2, T** ppd, int od, int rd, int ed) {
  return std::make_tuple(tr(single(mat1<C>(p1, r1, e1))), matL<C>(ptrs(pp2), o2, r2, e2),
                         matL<C>(ptrs(ppd), od, rd, ed));
}
// The argument lists of the pointer builders differ by role: the array operands take offset,
// object stride and width, the single one takes offset and width. All are int, so a swapped pair
// compiles without complaint.
template <class T>
auto tmaP(const T** pp1, int o1, int w1, const T** pp2, int o2, int s2, int w2, T** ppd, int od, int sd, int wd) {
  return std::make_tuple(tr(single(mat1P(ptrs(pp1), o1, w1))), matP(ptrs(pp2), o2, s2, w2),
                         matP(ptrs(ppd), od, sd, wd));
}
// Both operands are arrays and neither is wrapped in single(), so object i of the first operand
// meets object i of the second and fills object i of the destination. The three object strides are
// independent of one another.
template <bool C, class T>
auto tamaS(const T* p1, int s1, int r1, int e1, const T* p2, int s2, int r2, int e2, T* pd, int sd, int rd,
           int ed) {
  return std::make_tuple(tr(matS<C>(p1, s1, r1, e1)), matS<C>(p2, s2, r2, e2), matS<C>(pd, sd, rd, ed));
}
// Pairwise form with three pointer tables. Each table has its own offset, and the objects within
// one operand share a row stride and an element stride, so matrices with differing strides cannot
// be mixed in one call.
template <bool C, class T>
auto tamaL(const T** pp1, int o1, int r1, int e1, const T** pp2, int o2, int r2, int e2, T** ppd, int od,
           int rd, int ed) {
  return std::make_tuple(tr(matL<C>(ptrs(pp1), o1, r1, e1)), matL<C>(ptrs(pp2), o2, r2, e2),
                         matL<C>(ptrs(ppd), od, rd, ed));
}
// Pairwise form of the pointer layout: each operand has its own offset, object stride and width,
// and no operand has row or element strides.
template <class T>
auto tamaP(const T** pp1, int o1, int s1, int w1, const T** pp2, int o2, int s2, int w2, T** ppd, int od, int sd,
           int wd) {
  return std::make_tuple(tr(matP(ptrs(pp1), o1, s1, w1)), matP(ptrs(pp2), o2, s2, w2),
                         matP(ptrs(ppd), od, sd, wd));
}

// Rows of C (columns of A), inner dimension (rows of A and B), columns of B and C.
Dims dimsT(int w1, int h1, int w2) { return Dims{idx(w1), idx(h1), idx(w2)}; }

using prod::chunks;
using prod::kEs;
using prod::run;

}  // namespace

// ---- serial kernels ------------------------------------------------------------------
// Single products.
template <class T>
VlkStatusCode ownMul_tm_Contig(const T* p1, int r1, int w1, int h1, const T* p2, int r2, int w2, int, T* pd, int rd) {
  // The element strides are absent from the signature and kEs<T> stands in for all three, so this
  // kernel fits packed elements only. TmDense leaves float order 6 to the general path while
  // double unrolls it. For a first matrix stored 2 wide and 3 high and a second 4 wide and 3 high,
  // dimsT(2, 3, 4) gives 2 result rows, inner dimension 3 and 4 result columns. The final 1 is the
  // object count.
  return run<TmDense<T>>(tmS<true>(p1, r1, kEs<T>, p2, r2, kEs<T>, pd, rd, kEs<T>), dimsT(w1, h1, w2), 1);
}
template <class T>
VlkStatusCode ownMul_tm_Strided(const T* p1, int r1, int e1, int w1, int h1, const T* p2, int r2, int e2, int w2,
                                int, T* pd, int rd, int ed) {
  // Row and element strides are passed on as given, and the flag is false, so the accessors make
  // no assumption that elements are adjacent. The running-sum Kind is the same for float and
  // double here, unlike in the dense single product.
  return run<Strided>(tmS<false>(p1, r1, e1, p2, r2, e2, pd, rd, ed), dimsT(w1, h1, w2), 1);
}
template <class T>
VlkStatusCode ownMul_tm_P(const T** pp1, int o1, int w1, int h1, const T** pp2, int o2, int w2, int, T** ppd,
                          int od) {
  // The destination has as many columns as the second operand, so w2 is passed a second time as
  // the destination width. The signature therefore has no separate width for it.
  return run<Strided>(tmP(pp1, o1, w1, pp2, o2, w2, ppd, od, w2), dimsT(w1, h1, w2), 1);
}

// Array of transposed matrices times one matrix.
template <class T>
VlkStatusCode ownMul_tam_Contig(const T* p1, int s1, int r1, int w1, int h1, const T* p2, int r2, int w2, int,
                                T* pd, int sd, int rd, int count) {
  // Uses Dense rather than TmDense, so a float array of order 6 takes an unrolled path although
  // the float single product of that order does not. The unnamed int in the signature is the
  // second height; the entry point has already found it equal to h1, which serves as the inner
  // dimension.
  return run<Dense>(tamS<true>(p1, s1, r1, kEs<T>, p2, r2, kEs<T>, pd, sd, rd, kEs<T>), dimsT(w1, h1, w2), count);
}
template <class T>
VlkStatusCode ownMul_tam_Strided(const T* p1, int s1, int r1, int e1, int w1, int h1, const T* p2, int r2, int e2,
                                 int w2, int, T* pd, int sd, int rd, int ed, int count) {
  // TamStrided depends on the element type: a float product of order 4, 5 or 6 goes down the
  // general path here, while the double one is unrolled. Changing this Kind means changing it in
  // ownOMP_vlkmMul_tam as well.
  return run<TamStrided<T>>(tamS<false>(p1, s1, r1, e1, p2, r2, e2, pd, sd, rd, ed), dimsT(w1, h1, w2), count);
}
template <class T>
VlkStatusCode ownMul_tam_L_Contig(const T** pp1, int o1, int r1, int w1, int h1, const T* p2, int r2, int w2, int,
                                  T** ppd, int od, int rd, int count) {
  // Same Kind and same dimensions as the object-stride version; only the accessors differ, so the
  // summation rule for packed elements does not depend on whether objects are found by stride or
  // by pointer.
  return run<Dense>(tamL<true>(pp1, o1, r1, kEs<T>, p2, r2, kEs<T>, ppd, od, rd, kEs<T>), dimsT(w1, h1, w2),
                    count);
}
template <class T>
VlkStatusCode ownMul_tam_L_Strided(const T** pp1, int o1, int r1, int e1, int w1, int h1, const T* p2, int r2,
                                   int e2, int w2, int, T** ppd, int od, int rd, int ed, int count) {
  // Shares TamStrided with the object-stride and pointer-per-element versions, so the three
  // non-dense forms of this product unroll the same orders for a given element type.
  return run<TamStrided<T>>(tamL<false>(pp1, o1, r1, e1, p2, r2, e2, ppd, od, rd, ed), dimsT(w1, h1, w2), count);
}
template <class T>
VlkStatusCode ownMul_tam_P(const T** pp1, int o1, int s1, int w1, int h1, const T** pp2, int o2, int w2, int,
                           T** ppd, int od, int sd, int count) {
  // w2 again doubles as the destination width. The pointer layout has no packed form, so this is
  // its one serial kernel for arrays times one matrix.
  return run<TamStrided<T>>(tamP(pp1, o1, s1, w1, pp2, o2, w2, ppd, od, sd, w2), dimsT(w1, h1, w2), count);
}

// One transposed matrix times a matrix array.
template <class T>
VlkStatusCode ownMul_tma_Contig(const T* p1, int r1, int w1, int h1, const T* p2, int s2, int r2, int w2, int,
                                T* pd, int sd, int rd, int count) {
  // The count applies to the second operand and the destination; the first matrix is read again
  // for each object. With w1 = 5, which is 1 mod 4, the general path sums four result rows as a
  // block and the fifth in two partial sums.
  return run<Dense>(tmaS<true>(p1, r1, kEs<T>, p2, s2, r2, kEs<T>, pd, sd, rd, kEs<T>), dimsT(w1, h1, w2), count);
}
template <class T>
VlkStatusCode ownMul_tma_Strided(const T* p1, int r1, int e1, int w1, int h1, const T* p2, int s2, int r2, int e2,
                                 int w2, int, T* pd, int sd, int rd, int ed, int count) {
  // Uses Strided for both element types, not TamStrided: with the single matrix on the left, float
  // also unrolls orders 3 to 6. The two families look alike but are not interchangeable in this
  // respect.
  return run<Strided>(tmaS<false>(p1, r1, e1, p2, s2, r2, e2, pd, sd, rd, ed), dimsT(w1, h1, w2), count);
}
template <class T>
VlkStatusCode ownMul_tma_L_Contig(const T* p1, int r1, int w1, int h1, const T** pp2, int o2, int r2, int w2, int,
                                  T** ppd, int od, int rd, int count) {
  // kEs<T> is supplied for the objects behind the pointers as well as for the direct first matrix,
  // so the packed-element condition must hold for all three operands before this kernel is chosen.
  return run<Dense>(tmaL<true>(p1, r1, kEs<T>, pp2, o2, r2, kEs<T>, ppd, od, rd, kEs<T>),
                           dimsT(w1, h1, w2), count);
}
// Each object as the strided single product.
template <class T>
VlkStatusCode ownMul_tma_L_Strided(const T* p1, int r1, int e1, int w1, int h1, const T** pp2, int o2, int r2,
                                   int e2, int w2, int, T** ppd, int od, int rd, int ed, int count) {
  return run<Strided>(tmaL<false>(p1, r1, e1, pp2, o2, r2, e2, ppd, od, rd, ed), dimsT(w1, h1, w2), count);
}
template <class T>
VlkStatusCode ownMul_tma_P(const T** pp1, int o1, int w1, int h1, const T** pp2, int o2, int s2, int w2, int,
                           T** ppd, int od, int sd, int count) {
  // The first operand's width w1 and the second's w2 go to their own accessors, and w2 once more
  // to the destination, whose rows are as long as those of the second operand.
  return run<Strided>(tmaP(pp1, o1, w1, pp2, o2, s2, w2, ppd, od, sd, w2), dimsT(w1, h1, w2), count);
}

// Array of transposed matrices times a matrix array, pairwise.
template <class T>
VlkStatusCode ownMul_tama_Contig(const T* p1, int s1, int r1, int w1, int h1, const T* p2, int s2, int r2, int w2,
                                 int, T* pd, int sd, int rd, int count) {
  // One set of dimensions covers the whole batch: all pairs share w1, h1 and w2, and only the
  // object index changes from one product to the next.
  return run<Dense>(tamaS<true>(p1, s1, r1, kEs<T>, p2, s2, r2, kEs<T>, pd, sd, rd, kEs<T>), dimsT(w1, h1, w2),
                    count);
}
template <class T>
VlkStatusCode ownMul_tama_Strided(const T* p1, int s1, int r1, int e1, int w1, int h1, const T* p2, int s2, int r2,
                                  int e2, int w2, int, T* pd, int sd, int rd, int ed, int count) {
  // Both operands advance with the object, yet the Kind is the plain Strided one, as for one
  // matrix times an array. Only the array-times-one-matrix family has a Kind that varies with the
  // element type.
  return run<Strided>(tamaS<false>(p1, s1, r1, e1, p2, s2, r2, e2, pd, sd, rd, ed), dimsT(w1, h1, w2), count);
}
template <class T>
VlkStatusCode ownMul_tama_L_Contig(const T** pp1, int o1, int r1, int w1, int h1, const T** pp2, int o2, int r2,
                                   int w2, int, T** ppd, int od, int rd, int count) {
  // Takes the packed path through three pointer tables. No object strides are involved, so the
  // objects of an operand may lie anywhere relative to each other.
  return run<Dense>(tamaL<true>(pp1, o1, r1, kEs<T>, pp2, o2, r2, kEs<T>, ppd, od, rd, kEs<T>), dimsT(w1, h1, w2),
                    count);
}
// Each object as the strided single product.
template <class T>
VlkStatusCode ownMul_tama_L_Strided(const T** pp1, int o1, int r1, int e1, int w1, int h1, const T** pp2, int o2,
                                    int r2, int e2, int w2, int, T** ppd, int od, int rd, int ed, int count) {
  return run<Strided>(tamaL<false>(pp1, o1, r1, e1, pp2, o2, r2, e2, ppd, od, rd, ed), dimsT(w1, h1, w2), count);
}
template <class T>
VlkStatusCode ownMul_tama_P(const T** pp1, int o1, int s1, int w1, int h1, const T** pp2, int o2, int s2, int w2,
                            int, T** ppd, int od, int sd, int count) {
  // As in the other pointer kernels the destination width is w2, while s1, s2 and sd step
  // separately through the three tables.
  return run<Strided>(tamaP(pp1, o1, s1, w1, pp2, o2, s2, w2, ppd, od, sd, w2), dimsT(w1, h1, w2), count);
}

// ---- parallel wrappers: the kernel of the call on every thread's chunk ------------------
template <class T>
VlkStatusCode ownOMP_vlkmMul_tam(const T* p1, int s1, int r1, int e1, int w1, int h1, const T* p2, int r2, int e2,
                                 int w2, int, T* pd, int sd, int rd, int ed, int count) {
  // The sizes are worked out once and shared by both branches, since density affects the accessors
  // and the Kind but not the shape. Here too the result has w1 rows, because the first operand is
  // read transposed.
  const Dims d = dimsT(w1, h1, w2);
  // The wrapper is handed the raw element strides and not the caller's verdict, so it tests
  // density again. The Kind in each branch matches that of the serial kernel for the same case.
  // Keep the two in step, otherwise the same product could round differently once the batch is
  // large enough to run in parallel.
  if (contiguous<T>(e1, e2, ed)) return chunks<Dense>(tamS<true>(p1, s1, r1, e1, p2, r2, e2, pd, sd, rd, ed), d, count);
  return chunks<TamStrided<T>>(tamS<false>(p1, s1, r1, e1, p2, r2, e2, pd, sd, rd, ed), d, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmMul_tam_L(const T** pp1, int o1, int r1, int e1, int w1, int h1, const T* p2, int r2,
                                   int e2, int w2, int, T** ppd, int od, int rd, int ed, int count) {
  const Dims d = dimsT(w1, h1, w2);
  // Once this test passes, e1, e2 and ed are fit for the packed accessors, which is why they can
  // be passed on directly where the serial kernel writes kEs<T>.
  if (contiguous<T>(e1, e2, ed))
    return chunks<Dense>(tamL<true>(pp1, o1, r1, e1, p2, r2, e2, ppd, od, rd, ed), d, count);
  return chunks<TamStrided<T>>(tamL<false>(pp1, o1, r1, e1, p2, r2, e2, ppd, od, rd, ed), d, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmMul_tam_P(const T** pp1, int o1, int s1, int w1, int h1, const T** pp2, int o2, int w2,
                                   int, T** ppd, int od, int sd, int count) {
  // No density branch is needed, because the pointer layout has no element strides to test. The
  // batch is split by object count, so the division of work is between products and not inside
  // one.
  return chunks<TamStrided<T>>(tamP(pp1, o1, s1, w1, pp2, o2, w2, ppd, od, sd, w2), dimsT(w1, h1, w2), count);
}
template <class T>
VlkStatusCode ownOMP_vlkmMul_tma(const T* p1, int r1, int e1, int w1, int h1, const T* p2, int s2, int r2, int e2,
                                 int w2, int, T* pd, int sd, int rd, int ed, int count) {
  const Dims d = dimsT(w1, h1, w2);
  // Both branches differ from the array-times-one-matrix wrapper in the second Kind: the fallback
  // here is Strided, to match ownMul_tma_Strided.
  if (contiguous<T>(e1, e2, ed))
    return chunks<Dense>(tmaS<true>(p1, r1, e1, p2, s2, r2, e2, pd, sd, rd, ed), d, count);
  return chunks<Strided>(tmaS<false>(p1, r1, e1, p2, s2, r2, e2, pd, sd, rd, ed), d, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmMul_tma_L(const T* p1, int r1, int e1, int w1, int h1, const T** pp2, int o2, int r2,
                                   int e2, int w2, int, T** ppd, int od, int rd, int ed, int count) {
  const Dims d = dimsT(w1, h1, w2);
  // The element stride of the single first matrix counts as much as those behind the pointers: if
  // it is not packed, the whole call falls back to the strided accessors.
  if (contiguous<T>(e1, e2, ed))
    return chunks<Dense>(tmaL<true>(p1, r1, e1, pp2, o2, r2, e2, ppd, od, rd, ed), d, count);
  return chunks<Strided>(tmaL<false>(p1, r1, e1, pp2, o2, r2, e2, ppd, od, rd, ed), d, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmMul_tma_P(const T** pp1, int o1, int w1, int h1, const T** pp2, int o2, int s2, int w2,
                                   int, T** ppd, int od, int sd, int count) {
  // Passes the full count and leaves the split to chunks(), with the same accessors and Kind as
  // ownMul_tma_P.
  return chunks<Strided>(tmaP(pp1, o1, w1, pp2, o2, s2, w2, ppd, od, sd, w2), dimsT(w1, h1, w2), count);
}
template <class T>
VlkStatusCode ownOMP_vlkmMul_tama(const T* p1, int s1, int r1, int e1, int w1, int h1, const T* p2, int s2, int r2,
                                  int e2, int w2, int, T* pd, int sd, int rd, int ed, int count) {
  const Dims d = dimsT(w1, h1, w2);
  // Dense and Strided here mirror ownMul_tama_Contig and ownMul_tama_Strided, so the pair must be
  // edited together.
  if (contiguous<T>(e1, e2, ed))
    return chunks<Dense>(tamaS<true>(p1, s1, r1, e1, p2, s2, r2, e2, pd, sd, rd, ed), d, count);
  return chunks<Strided>(tamaS<false>(p1, s1, r1, e1, p2, s2, r2, e2, pd, sd, rd, ed), d, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmMul_tama_L(const T** pp1, int o1, int r1, int e1, int w1, int h1, const T** pp2, int o2,
                                    int r2, int e2, int w2, int, T** ppd, int od, int rd, int ed, int count) {
  const Dims d = dimsT(w1, h1, w2);
  // The element strides are common to all objects of an operand, so one test before the split
  // settles the choice for all chunks.
  if (contiguous<T>(e1, e2, ed))
    return chunks<Dense>(tamaL<true>(pp1, o1, r1, e1, pp2, o2, r2, e2, ppd, od, rd, ed), d, count);
  return chunks<Strided>(tamaL<false>(pp1, o1, r1, e1, pp2, o2, r2, e2, ppd, od, rd, ed), d, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmMul_tama_P(const T** pp1, int o1, int s1, int w1, int h1, const T** pp2, int o2, int s2,
                                    int w2, int, T** ppd, int od, int sd, int count) {
  // Builds one set of accessors over the whole batch, with w2 as destination width, and hands it
  // to chunks() together with the total count.
  return chunks<Strided>(tamaP(pp1, o1, s1, w1, pp2, o2, s2, w2, ppd, od, sd, w2), dimsT(w1, h1, w2), count);
}

// ---- roads ------------------------------------------------------------------------------
namespace {

using prod::Lay;
using prod::threshold;

// Work measures: the elements of every operand, array operands once per object
// (exact or saturating).
std::int64_t measureTam(int w1, int h1, int w2, int h2, int count) {
  // The second matrix counts once and the other two count per object. With w1 = 2, h1 = 3, w2 = 4,
  // h2 = 3 and count = 10 this is 4 * 3 + (4 + 3) * 2 * 10 = 152: 12 elements of the shared matrix
  // plus ten times 6 and 8. Each product starts from a work() value so that it is not evaluated in
  // plain int, where large sizes could overflow.
  return work(w2) * h2 + (work(w2) + h1) * w1 * count;
}
std::int64_t measureTma(int w1, int h1, int w2, int h2, int count) {
  // Here the first matrix is the one counted once. The sizes of the previous example give 2 * 3 +
  // (2 + 3) * 4 * 10 = 206: 6 shared elements plus ten times 12 for the second operand and 8 for
  // the result.
  return work(w1) * h1 + (work(w1) + h2) * w2 * count;
}
std::int64_t measureTama(int w1, int h1, int w2, int h2, int count) {
  // Nothing is shared, so the count multiplies the whole sum: with the same sizes, ((3 + 4) * 2 +
  // 4 * 3) * 10 = 260, from 6, 8 and 12 elements per object.
  return ((work(h1) + w2) * w1 + work(w2) * h2) * count;
}

// Checks shared by every product: sizes, then the heights agree.
template <class T>
Check<T>& sizes(Check<T>& c, int w1, int h1, int w2, int h2) {
  // Returns the same Check it was given, so a caller can put the null and count checks in front
  // and chain stride and offset checks behind. Heights are compared, not width against height,
  // because the transposed first operand contributes its columns as result rows and its height as
  // the inner dimension.
  return c.size(w1, h1, w2, h2).relation(h1 == h2);
}

// The one-by-one product on its short road: the dense square kernels sum as
// the dense single kind's unrolled orders do (the float one unrolls 3 to 5).
struct TmOne : prod::one::NamedRoads<TmOne> {
  static constexpr bool TA = true, TB = false;
  // The widths are left unnamed because they are free: a first matrix 2 wide and 3 high goes with
  // any second matrix 3 high. This is the same condition that sizes() applies to the array
  // products.
  static bool related(int, int h1, int, int h2) { return h1 == h2; }
  // The first operands of the double orders 3 and 4 (OrderT in product_single.h).
  struct First3d {
    static constexpr const char* mul[3] = {"AAA AAA BBA", "AAA AAA BBA", "BBA BBA BBA"};
    static constexpr const char* add[3] = {"PPS SSP", "SSS SSS", "SSS SSS"};
  };
  struct First4d {
    static constexpr const char* mul[4] = {"AAAA AAAA AAAA BBAA", "BBAA BBAA BBAA BBAA",
                                           "BBAA BBAA AAAA BBAA", "BBAA BBAA BBAA BBAA"};
    static constexpr const char* add[4] = {"PPPP PPPP SSSS", "PPPP PPPP SSSS", "PPSS PPPP SSPP", "SSSS PPSS PPSS"};
  };
  // Takes the unrolled orders and the general rule from TmDense<T> and not from a list of its own,
  // so a change to that Kind reaches both the short road and ownMul_tm_Contig.
  template <class T>
  using Sums = prod::RowSums<TmDense<T>::orders, TmDense<T>::general>;
  VLKM_SINGLE_KERNELS(tm)
};

}  // namespace

// ---- entry points -----------------------------------------------------------------------
constexpr prod::one::EntryS<TmOne> mulTm{};
// This and mulTm are constant objects that the exported functions call like functions, with float
// and double arguments alike. The single products get their entry logic from these types, while
// the array products below spell out their checks and their choice of kernel.
constexpr prod::one::EntryP<TmOne> mulTmP{};

template <class T>
VlkStatusCode mulTam(const T* p1, int s1, int r1, int e1, int w1, int h1, const T* p2, int r2, int e2, int w2, int h2,
                     T* pd, int sd, int rd, int ed, int count) {
  Check<T> c;
  // The checks are chained as pointers, count, sizes, equal heights, then strides; keep that order
  // when adding one. A nonzero status leaves at once, before any kernel sees the operands. Only
  // the array operands have an object stride to check, so s1 and sd appear but nothing of the kind
  // for the second matrix.
  if (VlkStatusCode st = sizes(c.null(p1, p2, pd).count(count), w1, h1, w2, h2).stride(s1, r1, e1, r2, e2, sd, rd, ed))
    return st;
  // The packed kernel accepts no element strides at all, so all three must qualify. One operand
  // with spaced elements is enough to send the whole call to the strided kernel.
  const bool dense = contiguous<T>(e1, e2, ed);
  // The size test comes before the choice of serial kernel, and the threshold depends on element
  // type, layout and density. The wrapper receives all strides, since it makes the dense or
  // strided choice for itself.
  if (goesParallel(measureTam(w1, h1, w2, h2, count), threshold<T>(Lay::S, dense)))
    return ownOMP_vlkmMul_tam(p1, s1, r1, e1, w1, h1, p2, r2, e2, w2, h2, pd, sd, rd, ed, count);
  // e1, e2 and ed are dropped here, which is correct only because dense has just been established.
  if (dense) return ownMul_tam_Contig(p1, s1, r1, w1, h1, p2, r2, w2, h2, pd, sd, rd, count);
  return ownMul_tam_Strided(p1, s1, r1, e1, w1, h1, p2, r2, e2, w2, h2, pd, sd, rd, ed, count);
}
// Objects are reached by pointer, so there is no object stride to check; the offsets o1 and od are
// checked in its place. The second operand is a direct pointer and has no offset.
template <class T>
VlkStatusCode mulTamL(const T** pp1, int o1, int r1, int e1, int w1, int h1, const T* p2, int r2, int e2, int w2,
                      int h2, T** ppd, int od, int rd, int ed, int count) {
  Check<T> c;
  if (VlkStatusCode st =
          sizes(c.null(pp1, p2, ppd).count(count), w1, h1, w2, h2).stride(r1, e1, r2, e2, rd, ed).offset(o1, od))
    return st;
  const bool dense = contiguous<T>(e1, e2, ed);
  // Uses the same element count as the object-stride form, since the layout does not change how
  // many elements are touched; the layout enters through the threshold, Lay::L.
  if (goesParallel(measureTam(w1, h1, w2, h2, count), threshold<T>(Lay::L, dense)))
    return ownOMP_vlkmMul_tam_L(pp1, o1, r1, e1, w1, h1, p2, r2, e2, w2, h2, ppd, od, rd, ed, count);
  if (dense) return ownMul_tam_L_Contig(pp1, o1, r1, w1, h1, p2, r2, w2, h2, ppd, od, rd, count);
  return ownMul_tam_L_Strided(pp1, o1, r1, e1, w1, h1, p2, r2, e2, w2, h2, ppd, od, rd, ed, count);
}
template <class T>
VlkStatusCode mulTamP(const T** pp1, int o1, int s1, int w1, int h1, const T** pp2, int o2, int w2, int h2, T** ppd,
                      int od, int sd, int count) {
  Check<T> c;
  // Three pointer tables mean three offsets, while the only strides are those between objects. Row
  // and element strides do not exist in this layout and so are not checked.
  if (VlkStatusCode st =
          sizes(c.null(pp1, pp2, ppd).count(count), w1, h1, w2, h2).stride(s1, sd).offset(o1, o2, od))
    return st;
  // The density argument is a constant false, as this layout has neither a packed kernel nor a
  // dense branch in its wrapper.
  if (goesParallel(measureTam(w1, h1, w2, h2, count), threshold<T>(Lay::P, false)))
    return ownOMP_vlkmMul_tam_P(pp1, o1, s1, w1, h1, pp2, o2, w2, h2, ppd, od, sd, count);
  return ownMul_tam_P(pp1, o1, s1, w1, h1, pp2, o2, w2, h2, ppd, od, sd, count);
}

template <class T>
VlkStatusCode mulTma(const T* p1, int r1, int e1, int w1, int h1, const T* p2, int s2, int r2, int e2, int w2, int h2,
                     T* pd, int sd, int rd, int ed, int count) {
  Check<T> c;
  // The object strides checked are now s2 and sd, because the first operand is the one repeated
  // matrix.
  if (VlkStatusCode st = sizes(c.null(p1, p2, pd).count(count), w1, h1, w2, h2).stride(r1, e1, s2, r2, e2, sd, rd, ed))
    return st;
  const bool dense = contiguous<T>(e1, e2, ed);
  // Must use measureTma and not measureTam: the two differ in which operand is counted once, 206
  // against 152 elements in the example given at the measures, so a mix-up would shift the point
  // where threads are used.
  if (goesParallel(measureTma(w1, h1, w2, h2, count), threshold<T>(Lay::S, dense)))
    return ownOMP_vlkmMul_tma(p1, r1, e1, w1, h1, p2, s2, r2, e2, w2, h2, pd, sd, rd, ed, count);
  if (dense) return ownMul_tma_Contig(p1, r1, w1, h1, p2, s2, r2, w2, h2, pd, sd, rd, count);
  return ownMul_tma_Strided(p1, r1, e1, w1, h1, p2, s2, r2, e2, w2, h2, pd, sd, rd, ed, count);
}
template <class T>
VlkStatusCode mulTmaL(const T* p1, int r1, int e1, int w1, int h1, const T** pp2, int o2, int r2, int e2, int w2,
                      int h2, T** ppd, int od, int rd, int ed, int count) {
  Check<T> c;
  // Only o2 and od are checked as offsets; the first operand is a direct pointer, and its row and
  // element strides are checked along with those of the tables' objects.
  if (VlkStatusCode st =
          sizes(c.null(p1, pp2, ppd).count(count), w1, h1, w2, h2).stride(r1, e1, r2, e2, rd, ed).offset(o2, od))
    return st;
  const bool dense = contiguous<T>(e1, e2, ed);
  if (goesParallel(measureTma(w1, h1, w2, h2, count), threshold<T>(Lay::L, dense)))
    return ownOMP_vlkmMul_tma_L(p1, r1, e1, w1, h1, pp2, o2, r2, e2, w2, h2, ppd, od, rd, ed, count);
  if (dense) return ownMul_tma_L_Contig(p1, r1, w1, h1, pp2, o2, r2, w2, h2, ppd, od, rd, count);
  return ownMul_tma_L_Strided(p1, r1, e1, w1, h1, pp2, o2, r2, e2, w2, h2, ppd, od, rd, ed, count);
}
template <class T>
VlkStatusCode mulTmaP(const T** pp1, int o1, int w1, int h1, const T** pp2, int o2, int s2, int w2, int h2, T** ppd,
                      int od, int sd, int count) {
  Check<T> c;
  // The first operand brings an offset but no object stride, since one matrix serves the whole
  // batch; s2 and sd belong to the two arrays.
  if (VlkStatusCode st =
          sizes(c.null(pp1, pp2, ppd).count(count), w1, h1, w2, h2).stride(s2, sd).offset(o1, o2, od))
    return st;
  if (goesParallel(measureTma(w1, h1, w2, h2, count), threshold<T>(Lay::P, false)))
    return ownOMP_vlkmMul_tma_P(pp1, o1, w1, h1, pp2, o2, s2, w2, h2, ppd, od, sd, count);
  return ownMul_tma_P(pp1, o1, w1, h1, pp2, o2, s2, w2, h2, ppd, od, sd, count);
}

template <class T>
VlkStatusCode mulTama(const T* p1, int s1, int r1, int e1, int w1, int h1, const T* p2, int s2, int r2, int e2,
                      int w2, int h2, T* pd, int sd, int rd, int ed, int count) {
  Check<T> c;
  // All three operands are arrays, so this form has the longest stride list: object, row and
  // element stride for each of them.
  if (VlkStatusCode st =
          sizes(c.null(p1, p2, pd).count(count), w1, h1, w2, h2).stride(s1, r1, e1, s2, r2, e2, sd, rd, ed))
    return st;
  const bool dense = contiguous<T>(e1, e2, ed);
  // measureTama counts all operands per object, so for equal sizes a pairwise batch reaches its
  // threshold at a smaller count than a batch that shares one matrix.
  if (goesParallel(measureTama(w1, h1, w2, h2, count), threshold<T>(Lay::S, dense)))
    return ownOMP_vlkmMul_tama(p1, s1, r1, e1, w1, h1, p2, s2, r2, e2, w2, h2, pd, sd, rd, ed, count);
  if (dense) return ownMul_tama_Contig(p1, s1, r1, w1, h1, p2, s2, r2, w2, h2, pd, sd, rd, count);
  return ownMul_tama_Strided(p1, s1, r1, e1, w1, h1, p2, s2, r2, e2, w2, h2, pd, sd, rd, ed, count);
}
template <class T>
VlkStatusCode mulTamaL(const T** pp1, int o1, int r1, int e1, int w1, int h1, const T** pp2, int o2, int r2, int e2,
                       int w2, int h2, T** ppd, int od, int rd, int ed, int count) {
  Check<T> c;
  // Row and element strides are checked for all three operands and an offset for each table. There
  // are no object strides to pass, because the pointers themselves locate the objects.
  if (VlkStatusCode st = sizes(c.null(pp1, pp2, ppd).count(count), w1, h1, w2, h2)
                             .stride(r1, e1, r2, e2, rd, ed)
                             .offset(o1, o2, od))
    return st;
  const bool dense = contiguous<T>(e1, e2, ed);
  if (goesParallel(measureTama(w1, h1, w2, h2, count), threshold<T>(Lay::L, dense)))
    return ownOMP_vlkmMul_tama_L(pp1, o1, r1, e1, w1, h1, pp2, o2, r2, e2, w2, h2, ppd, od, rd, ed, count);
  if (dense) return ownMul_tama_L_Contig(pp1, o1, r1, w1, h1, pp2, o2, r2, w2, h2, ppd, od, rd, count);
  return ownMul_tama_L_Strided(pp1, o1, r1, e1, w1, h1, pp2, o2, r2, e2, w2, h2, ppd, od, rd, ed, count);
}
template <class T>
VlkStatusCode mulTamaP(const T** pp1, int o1, int s1, int w1, int h1, const T** pp2, int o2, int s2, int w2, int h2,
                       T** ppd, int od, int sd, int count) {
  Check<T> c;
  // The pairwise pointer form checks an object stride and an offset for each operand. The height
  // test inside sizes() still applies, since the kernels take h1 as the inner dimension and ignore
  // the second height.
  if (VlkStatusCode st =
          sizes(c.null(pp1, pp2, ppd).count(count), w1, h1, w2, h2).stride(s1, s2, sd).offset(o1, o2, od))
    return st;
  if (goesParallel(measureTama(w1, h1, w2, h2, count), threshold<T>(Lay::P, false)))
    return ownOMP_vlkmMul_tama_P(pp1, o1, s1, w1, h1, pp2, o2, s2, w2, h2, ppd, od, sd, count);
  return ownMul_tama_P(pp1, o1, s1, w1, h1, pp2, o2, s2, w2, h2, ppd, od, sd, count);
}

// Kernel and wrapper names by element type.
#define VLKM_TM_NAMES(X)                                                                            \
  X(ownMul_tm, _Contig) X(ownMul_tm, _Strided) X(ownMul_tm, _P)                                     \
  X(ownMul_tam, _Contig) X(ownMul_tam, _Strided) X(ownMul_tam, _L_Contig) X(ownMul_tam, _L_Strided) \
  X(ownMul_tam, _P) X(ownMul_tama, _Contig) X(ownMul_tama, _Strided) X(ownMul_tama, _L_Contig)      \
  X(ownMul_tama, _L_Strided) X(ownMul_tama, _P) X(ownMul_tma, _Contig) X(ownMul_tma, _Strided)      \
  X(ownMul_tma, _L_Contig) X(ownMul_tma, _L_Strided) X(ownMul_tma, _P)                              \
  X(ownOMP_vlkmMul_tam, ) X(ownOMP_vlkmMul_tam, _L) X(ownOMP_vlkmMul_tam, _P)                       \
  X(ownOMP_vlkmMul_tama, ) X(ownOMP_vlkmMul_tama, _L) X(ownOMP_vlkmMul_tama, _P)                    \
  X(ownOMP_vlkmMul_tma, ) X(ownOMP_vlkmMul_tma, _L) X(ownOMP_vlkmMul_tma, _P)
// Binds one float and one double instance of a template to a typed name, with the type tag placed
// before the suffix. X(ownMul_tam, _L_Contig) gives ownMul_tam_32f_L_Contig for
// ownMul_tam_L_Contig<float> and the _64f name for double. An empty suffix works as well:
// X(ownOMP_vlkmMul_tam, ) gives ownOMP_vlkmMul_tam_32f.
#define VLKM_TM_ALIAS(op, suffix)                                        \
  inline constexpr auto op##_32f##suffix = op##suffix<float>;            \
  inline constexpr auto op##_64f##suffix = op##suffix<double>;
// The expansion also instantiates each listed template for both element types. A new kernel gets
// its typed names only if it is added to the list, and both macros are undefined afterwards so
// that they do not outlive this use.
VLKM_TM_NAMES(VLKM_TM_ALIAS)
#undef VLKM_TM_ALIAS
#undef VLKM_TM_NAMES

}  // namespace vlkm

using namespace vlkm;

extern "C" {
// C linkage rules out templates and overloads, so there is one exported function per element type,
// and the pointer type picks the instance. Widths and heights describe the matrices as stored. The
// destination must have room for src1Width rows of src2Width elements: sources 2 wide by 3 high
// and 4 wide by 3 high fill 2 rows of 4.
VLKM_API VlkStatusCode vlkmMul_tm_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstRowStride, int dstElemStride) { return mulTm(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstRowStride, dstElemStride); }
VLKM_API VlkStatusCode vlkmMul_tm_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstRowStride, int dstElemStride) { return mulTm(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstRowStride, dstElemStride); }
// The source tables are typed const float**, and a float** does not convert to that implicitly, so
// a caller holding a table of non-const pointers needs a cast. No destination size is passed, as
// it follows from the two source widths.
VLKM_API VlkStatusCode vlkmMul_tm_32f_P(const float** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, float** ppDst, int dstPtrOffset) { return mulTmP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Width, src2Height, ppDst, dstPtrOffset); }
VLKM_API VlkStatusCode vlkmMul_tm_64f_P(const double** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, double** ppDst, int dstPtrOffset) { return mulTmP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Width, src2Height, ppDst, dstPtrOffset); }
// The long runs of int parameters are passed by position, so a slip in the order would still
// compile. The array operands list object, row and element stride; the single second matrix starts
// at its row stride.
VLKM_API VlkStatusCode vlkmMul_tam_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count) { return mulTam(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstObjStride, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tam_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count) { return mulTam(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstObjStride, dstRowStride, dstElemStride, count); }
// Mixed pointer kinds: the arrays come as pointer tables, the single second matrix as a direct
// pointer without an offset.
VLKM_API VlkStatusCode vlkmMul_tam_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count) { return mulTamL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2RowStride, src2ElemStride, src2Width, src2Height, ppDst, dstPtrOffset, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tam_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count) { return mulTamL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2RowStride, src2ElemStride, src2Width, src2Height, ppDst, dstPtrOffset, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tam_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulTamP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Width, src2Height, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmMul_tam_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulTamP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Width, src2Height, ppDst, dstPtrOffset, dstObjStride, count); }
// Reads count matrices from each source and writes count results; object i of the one source is
// paired with object i of the other.
VLKM_API VlkStatusCode vlkmMul_tama_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count) { return mulTama(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstObjStride, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tama_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count) { return mulTama(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstObjStride, dstRowStride, dstElemStride, count); }
// Sources and destination are all pointer tables here, each followed by its offset and by the
// strides common to its objects.
VLKM_API VlkStatusCode vlkmMul_tama_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count) { return mulTamaL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2RowStride, src2ElemStride, src2Width, src2Height, ppDst, dstPtrOffset, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tama_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count) { return mulTamaL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2RowStride, src2ElemStride, src2Width, src2Height, ppDst, dstPtrOffset, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tama_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulTamaP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride, src2Width, src2Height, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmMul_tama_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulTamaP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride, src2Width, src2Height, ppDst, dstPtrOffset, dstObjStride, count); }
// The single matrix comes first, so the object stride belongs to the second source and the
// destination. The argument order differs from the tam functions, though the parameter count is
// the same.
VLKM_API VlkStatusCode vlkmMul_tma_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count) { return mulTma(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstObjStride, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tma_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count) { return mulTma(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstObjStride, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tma_32f_L(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count) { return mulTmaL(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2RowStride, src2ElemStride, src2Width, src2Height, ppDst, dstPtrOffset, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tma_64f_L(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count) { return mulTmaL(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2RowStride, src2ElemStride, src2Width, src2Height, ppDst, dstPtrOffset, dstRowStride, dstElemStride, count); }
// The first source is a pointer table for one matrix and so has an offset but no object stride,
// unlike the second source and the destination.
VLKM_API VlkStatusCode vlkmMul_tma_32f_P(const float** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulTmaP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride, src2Width, src2Height, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmMul_tma_64f_P(const double** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulTmaP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride, src2Width, src2Height, ppDst, dstPtrOffset, dstObjStride, count); }
}
