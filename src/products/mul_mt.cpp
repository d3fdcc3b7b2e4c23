// Matrix products with the second operand read transposed: Mul_mt, Mul_mat,
// Mul_mta and Mul_mata in both element types and every layout.
//
// C_m(i, j) = sum over k of A_m(i, k) * B_m(j, k): B as stored is read through
// Trans<>, so every kernel is the product run of product_kernels.h with its set
// of unrolled square orders (all four sizes equal) and its general path; every
// general path here sums from +0, so the only choice that shows in the bits is
// which orders a kernel unrolls (the sign of a zero whose products are all -0).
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
using prod::kOrders3456;

using prod::Kind;
// Dense elements: orders 3 to 6, blocks of four rows, every sum from +0.
using Dense = Kind<kOrders3456, General::BlockedZero>;
// The float one-matrix-times-array pointer-per-object dense kernel unrolls nothing.
template <class T>
using MtaLDense = Kind<sizeof(T) == 4 ? 0u : kOrders3456, General::BlockedZero>;
// Strided and pointer-per-element kernels: orders 3 to 6, running sums.
using Strided = Kind<kOrders3456, General::Running>;
// Array times one matrix, strided and pointer kernels: the float ones unroll order 3 only.
template <class T>
using MatStrided = Kind<sizeof(T) == 4 ? kOrder3 : kOrders3456, General::Running>;

// Deduces the accessor type, so the builders below can wrap any layout without spelling it out.
// Only the reading of indices changes and no element is moved: with B stored 4 rows high and 3
// wide, the product asks for column j = 2 at inner index k = 1, and the element used is row 2,
// column 1 of the stored matrix.
template <class A>
Trans<A> tr(const A& a) {
  return Trans<A>{a};
}

// ---- operand builders: (A, B transposed, C) accessors of one layout ---------------------
template <bool C, class T>
auto mtS(const T* p1, int r1, int e1, const T* p2, int r2, int e2, T* pd, int rd, int ed) {
  // The order A, B, C in the tuple is what the product run takes its operands by, and the same
  // order holds in every builder here. Only the accessors are held by value; the elements stay in
  // the caller's memory. C = true is for packed elements and C = false for free element strides,
  // and one flag serves all three operands, so a single strided operand puts the whole call on the
  // strided form.
  return std::make_tuple(mat1<C>(p1, r1, e1), tr(mat1<C>(p2, r2, e2)), mat1<C>(pd, rd, ed));
}
// Pointer-per-element tables have no row or element stride, so each accessor is given its matrix's
// width instead. The destination has one column per row of B, which is why its width is h2 and not
// w2: A 3 wide and 2 high with B 3 wide and 4 high gives a C that is 4 wide.
template <class T>
auto mtP(const T** pp1, int o1, int w1, const T** pp2, int o2, int w2, T** ppd, int od, int h2) {
  return std::make_tuple(mat1P(ptrs(pp1), o1, w1), tr(mat1P(ptrs(pp2), o2, w2)), mat1P(ptrs(ppd), od, h2));
}
// An array of A and C objects against one B. The single() adapter gives the lone matrix the shape
// of an array accessor, so that every object index reads the same B, and the transposition goes
// around it. The trailing underscore keeps this name apart from the accessor builder matS that it
// calls.
template <bool C, class T>
auto matS_(const T* p1, int s1, int r1, int e1, const T* p2, int r2, int e2, T* pd, int sd, int rd, int ed) {
  return std::make_tuple(matS<C>(p1, s1, r1, e1), tr(single(mat1<C>(p2, r2, e2))), matS<C>(pd, sd, rd, ed));
}
// Here A and C are reached through one pointer per object, so a pointer offset stands where the
// strided form has an object stride. B is still a plain pointer with its own strides, being one
// matrix for the whole array.
template <bool C, class T>
auto matL_(const T** pp1, int o1, int r1, int e1, const T* p2, int r2, int e2, T** ppd, int od, int rd, int ed) {
  return std::make_tuple(matL<C>(ptrs(pp1), o1, r1, e1), tr(single(mat1<C>(p2, r2, e2))),
                         matL<C>(ptrs(ppd), od, rd, ed));
}
// With a pointer per element, the array operands need both a pointer offset and an object stride,
// while B has only the offset. The widths handed over are w1, w2 and, for the destination, h2.
template <class T>
auto matP_(const T** pp1, int o1, int s1, int w1, const T** pp2, int o2, int w2, T** ppd, int od, int sd, int h2) {
  return std::make_tuple(matP(ptrs(pp1), o1, s1, w1), tr(single(mat1P(ptrs(pp2), o2, w2))),
                         matP(ptrs(ppd), od, sd, h2));
}
// Mirror image of matS_: the lone matrix is now A, so single() moves to the first operand and B
// gains an object stride. Trans<> wraps the array accessor directly, so each object of B is read
// transposed on its own and the object index is left alone.
template <bool C, class T>
auto mtaS(const T* p1, int r1, int e1, const T* p2, int s2, int r2, int e2, T* pd, int sd, int rd, int ed) {
  return std::make_tuple(single(mat1<C>(p1, r1, e1)), tr(matS<C>(p2, s2, r2, e2)), matS<C>(pd, sd, rd, ed));
}
// A keeps a plain pointer, while B and the destination are tables with one pointer per object.
// Note the argument order: o2 and od come right after their tables, where mtaS has the object
// strides s2 and sd; all are ints, so a mix-up compiles.
template <bool C, class T>
auto mtaL(const T* p1, int r1, int e1, const T** pp2, int o2, int r2, int e2, T** ppd, int od, int rd, int ed) {
  return std::make_tuple(single(mat1<C>(p1, r1, e1)), tr(matL<C>(ptrs(pp2), o2, r2, e2)),
                         matL<C>(ptrs(ppd), od, rd, ed));
}
template <class T>
auto mtaP(const T** pp1, int o1, int w1, const T** pp2, int o2, int s2, int w2, T** ppd, int od, int sd, int h2) {
  return std::make_tuple(single(mat1P(ptrs(pp1), o1, w1)), tr(matP(ptrs(pp2), o2, s2, w2)),
                         matP(ptrs(ppd), od, sd, h2));
}
// Both sources and the destination advance with the object index, so no operand goes through
// single(): object m of A meets object m of B and gives object m of C.
template <bool C, class T>
auto mataS(const T* p1, int s1, int r1, int e1, const T* p2, int s2, int r2, int e2, T* pd, int sd, int rd,
           int ed) {
  return std::make_tuple(matS<C>(p1, s1, r1, e1), tr(matS<C>(p2, s2, r2, e2)), matS<C>(pd, sd, rd, ed));
}
template <bool C, class T>
auto mataL(const T** pp1, int o1, int r1, int e1, const T** pp2, int o2, int r2, int e2, T** ppd, int od,
           int rd, int ed) {
  return std::make_tuple(matL<C>(ptrs(pp1), o1, r1, e1), tr(matL<C>(ptrs(pp2), o2, r2, e2)),
                         matL<C>(ptrs(ppd), od, rd, ed));
}
// All three operands take offset, object stride and width in that order. The last int is h2, the
// width of the destination, and not a height that bounds the loops; those bounds come from the
// Dims given beside the tuple.
template <class T>
auto mataP(const T** pp1, int o1, int s1, int w1, const T** pp2, int o2, int s2, int w2, T** ppd, int od, int sd,
           int h2) {
  return std::make_tuple(matP(ptrs(pp1), o1, s1, w1), tr(matP(ptrs(pp2), o2, s2, w2)),
                         matP(ptrs(ppd), od, sd, h2));
}

// Rows of A and C, inner dimension, rows of B (the columns of C).
Dims dimsT(int w1, int h1, int h2) { return Dims{idx(h1), idx(w1), idx(h2)}; }

using prod::chunks;
using prod::kEs;
using prod::run;

}  // namespace

// ---- serial kernels ------------------------------------------------------------------
// Single products.
template <class T>
VlkStatusCode ownMul_mt_Contig(const T* p1, int r1, int w1, int h1, const T* p2, int r2, int, int h2, T* pd, int rd) {
  // The packed form has no element stride parameters, so kEs<T> fills all three places. For w1 =
  // 3, h1 = 2, h2 = 4 the sizes become Dims{2, 3, 4}: two rows of A and C, three terms per sum,
  // four columns of C. The unnamed int is the width of B; it can be dropped because the size rule
  // of the entry points makes it equal to w1. A single product is run as an array of one object.
  return run<Dense>(mtS<true>(p1, r1, kEs<T>, p2, r2, kEs<T>, pd, rd, kEs<T>), dimsT(w1, h1, h2), 1);
}
template <class T>
VlkStatusCode ownMul_mt_Strided(const T* p1, int r1, int e1, int w1, int h1, const T* p2, int r2, int e2, int,
                                int h2, T* pd, int rd, int ed) {
  // Real element strides are passed on, so the accessors must be built with C = false. The kind
  // changes as well: the general path keeps running sums instead of blocks of four rows, while the
  // unrolled orders stay 3 to 6.
  return run<Strided>(mtS<false>(p1, r1, e1, p2, r2, e2, pd, rd, ed), dimsT(w1, h1, h2), 1);
}
template <class T>
VlkStatusCode ownMul_mt_P(const T** pp1, int o1, int w1, int h1, const T** pp2, int o2, int w2, int h2, T** ppd,
                          int od) {
  // Unlike the strided forms, the width of B is named and used here, since the accessor needs it
  // to find a row in the pointer table. The loops still run over w1 terms, so w1 and w2 have to
  // agree before this is called.
  return run<Strided>(mtP(pp1, o1, w1, pp2, o2, w2, ppd, od, h2), dimsT(w1, h1, h2), 1);
}

// Matrix array times one transposed matrix.
template <class T>
VlkStatusCode ownMul_mat_Contig(const T* p1, int s1, int r1, int w1, int h1, const T* p2, int r2, int, int h2,
                                T* pd, int sd, int rd, int count) {
  // Only A and C get an object stride. B is read again from the same place for each of the count
  // objects, so its contents have to stay unchanged for the whole run; a destination overlapping B
  // would alter the later products.
  return run<Dense>(matS_<true>(p1, s1, r1, kEs<T>, p2, r2, kEs<T>, pd, sd, rd, kEs<T>), dimsT(w1, h1, h2), count);
}
template <class T>
VlkStatusCode ownMul_mat_Strided(const T* p1, int s1, int r1, int e1, int w1, int h1, const T* p2, int r2, int e2,
                                 int, int h2, T* pd, int sd, int rd, int ed, int count) {
  // The element type decides the unrolled orders here. A 4 by 4 double product is unrolled, but a
  // 4 by 4 float product takes the general path and sums from +0; if all its products are -0 the
  // float result is therefore +0. Using Strided for both types would change that sign for float
  // orders 4 to 6.
  return run<MatStrided<T>>(matS_<false>(p1, s1, r1, e1, p2, r2, e2, pd, sd, rd, ed), dimsT(w1, h1, h2), count);
}
template <class T>
VlkStatusCode ownMul_mat_L_Contig(const T** pp1, int o1, int r1, int w1, int h1, const T* p2, int r2, int, int h2,
                                  T** ppd, int od, int rd, int count) {
  // The packed kernel uses Dense for both element types, so float has orders 3 to 6 unrolled here,
  // although the strided kernel next to it unrolls only order 3 for float.
  return run<Dense>(matL_<true>(pp1, o1, r1, kEs<T>, p2, r2, kEs<T>, ppd, od, rd, kEs<T>), dimsT(w1, h1, h2),
                    count);
}
template <class T>
VlkStatusCode ownMul_mat_L_Strided(const T** pp1, int o1, int r1, int e1, int w1, int h1, const T* p2, int r2,
                                   int e2, int, int h2, T** ppd, int od, int rd, int ed, int count) {
  return run<MatStrided<T>>(matL_<false>(pp1, o1, r1, e1, p2, r2, e2, ppd, od, rd, ed), dimsT(w1, h1, h2), count);
}
template <class T>
VlkStatusCode ownMul_mat_P(const T** pp1, int o1, int s1, int w1, int h1, const T** pp2, int o2, int w2, int h2,
                           T** ppd, int od, int sd, int count) {
  // Pointer-per-element calls follow the strided kind of this product, not the dense one, so float
  // again unrolls order 3 alone. Keep this kind equal to the one in ownOMP_vlkmMul_mat_P, or
  // serial and threaded runs could differ in the sign of a zero.
  return run<MatStrided<T>>(matP_(pp1, o1, s1, w1, pp2, o2, w2, ppd, od, sd, h2), dimsT(w1, h1, h2), count);
}

// One matrix times an array of transposed matrices.
template <class T>
VlkStatusCode ownMul_mta_Contig(const T* p1, int r1, int w1, int h1, const T* p2, int s2, int r2, int, int h2,
                                T* pd, int sd, int rd, int count) {
  // The lone A is reused for every object, while B and C step by s2 and sd. Both element types use
  // the same kind here, in contrast to the pointer-per-object version of this product.
  return run<Dense>(mtaS<true>(p1, r1, kEs<T>, p2, s2, r2, kEs<T>, pd, sd, rd, kEs<T>), dimsT(w1, h1, h2), count);
}
template <class T>
VlkStatusCode ownMul_mta_Strided(const T* p1, int r1, int e1, int w1, int h1, const T* p2, int s2, int r2, int e2,
                                 int, int h2, T* pd, int sd, int rd, int ed, int count) {
  return run<Strided>(mtaS<false>(p1, r1, e1, p2, s2, r2, e2, pd, sd, rd, ed), dimsT(w1, h1, h2), count);
}
template <class T>
VlkStatusCode ownMul_mta_L_Contig(const T* p1, int r1, int w1, int h1, const T** pp2, int o2, int r2, int, int h2,
                                  T** ppd, int od, int rd, int count) {
  // The kind depends on the element type: for float the set of unrolled orders is 0, so even a 3
  // by 3 product goes through the blocked general path, while double still unrolls orders 3 to 6.
  // Replacing it with Dense would look harmless, but could change the sign of float zeros at those
  // orders.
  return run<MtaLDense<T>>(mtaL<true>(p1, r1, kEs<T>, pp2, o2, r2, kEs<T>, ppd, od, rd, kEs<T>),
                           dimsT(w1, h1, h2), count);
}
// Each object as the strided single product.
template <class T>
VlkStatusCode ownMul_mta_L_Strided(const T* p1, int r1, int e1, int w1, int h1, const T** pp2, int o2, int r2,
                                   int e2, int, int h2, T** ppd, int od, int rd, int ed, int count) {
  // Float does unroll orders 3 to 6 here, although its packed counterpart unrolls none. The same 3
  // by 3 float data can thus take an unrolled order or the general path depending on the element
  // strides alone.
  return run<Strided>(mtaL<false>(p1, r1, e1, pp2, o2, r2, e2, ppd, od, rd, ed), dimsT(w1, h1, h2), count);
}
template <class T>
VlkStatusCode ownMul_mta_P(const T** pp1, int o1, int w1, int h1, const T** pp2, int o2, int s2, int w2, int h2,
                           T** ppd, int od, int sd, int count) {
  return run<Strided>(mtaP(pp1, o1, w1, pp2, o2, s2, w2, ppd, od, sd, h2), dimsT(w1, h1, h2), count);
}

// Matrix array times an array of transposed matrices, pairwise.
template <class T>
VlkStatusCode ownMul_mata_Contig(const T* p1, int s1, int r1, int w1, int h1, const T* p2, int s2, int r2, int,
                                 int h2, T* pd, int sd, int rd, int count) {
  // Each object uses its own A and its own B, so all three object strides matter and count applies
  // to both sources alike. There is no check here that the arrays hold that many objects.
  return run<Dense>(mataS<true>(p1, s1, r1, kEs<T>, p2, s2, r2, kEs<T>, pd, sd, rd, kEs<T>), dimsT(w1, h1, h2),
                    count);
}
template <class T>
VlkStatusCode ownMul_mata_Strided(const T* p1, int s1, int r1, int e1, int w1, int h1, const T* p2, int s2, int r2,
                                  int e2, int, int h2, T* pd, int sd, int rd, int ed, int count) {
  return run<Strided>(mataS<false>(p1, s1, r1, e1, p2, s2, r2, e2, pd, sd, rd, ed), dimsT(w1, h1, h2), count);
}
template <class T>
VlkStatusCode ownMul_mata_L_Contig(const T** pp1, int o1, int r1, int w1, int h1, const T** pp2, int o2, int r2,
                                   int, int h2, T** ppd, int od, int rd, int count) {
  return run<Dense>(mataL<true>(pp1, o1, r1, kEs<T>, pp2, o2, r2, kEs<T>, ppd, od, rd, kEs<T>), dimsT(w1, h1, h2),
                    count);
}
// Each object as the strided single product.
template <class T>
VlkStatusCode ownMul_mata_L_Strided(const T** pp1, int o1, int r1, int e1, int w1, int h1, const T** pp2, int o2,
                                    int r2, int e2, int, int h2, T** ppd, int od, int rd, int ed, int count) {
  return run<Strided>(mataL<false>(pp1, o1, r1, e1, pp2, o2, r2, e2, ppd, od, rd, ed), dimsT(w1, h1, h2), count);
}
template <class T>
VlkStatusCode ownMul_mata_P(const T** pp1, int o1, int s1, int w1, int h1, const T** pp2, int o2, int s2, int w2,
                            int h2, T** ppd, int od, int sd, int count) {
  // The pairwise product uses the plain Strided kind for both element types; the float restriction
  // to order 3 belongs to the products of an array with one matrix.
  return run<Strided>(mataP(pp1, o1, s1, w1, pp2, o2, s2, w2, ppd, od, sd, h2), dimsT(w1, h1, h2), count);
}

// ---- parallel wrappers: the kernel of the call on every thread's chunk ------------------
template <class T>
VlkStatusCode ownOMP_vlkmMul_mat(const T* p1, int s1, int r1, int e1, int w1, int h1, const T* p2, int r2, int e2,
                                 int, int h2, T* pd, int sd, int rd, int ed, int count) {
  // The sizes are those of one object and do not depend on the layout, so they are worked out once
  // for both branches. Only the array products have wrappers in this group; a single product runs
  // with a count of 1 and has no objects to share out.
  const Dims d = dimsT(w1, h1, h2);
  // One wrapper covers packed and strided calls, so it repeats the choice that is otherwise made
  // between two serial kernels. All three element strides have to pass the test before the
  // accessors may be built with C = true. Each branch names the kind of the matching serial
  // kernel, so that the result does not depend on whether threads are used.
  if (contiguous<T>(e1, e2, ed)) return chunks<Dense>(matS_<true>(p1, s1, r1, e1, p2, r2, e2, pd, sd, rd, ed), d, count);
  return chunks<MatStrided<T>>(matS_<false>(p1, s1, r1, e1, p2, r2, e2, pd, sd, rd, ed), d, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmMul_mat_L(const T** pp1, int o1, int r1, int e1, int w1, int h1, const T* p2, int r2,
                                   int e2, int, int h2, T** ppd, int od, int rd, int ed, int count) {
  const Dims d = dimsT(w1, h1, h2);
  // Packing is judged by the element strides alone. Row strides and pointer offsets are passed on
  // unchanged in both branches, so rows with padding between them still take the dense path.
  if (contiguous<T>(e1, e2, ed))
    return chunks<Dense>(matL_<true>(pp1, o1, r1, e1, p2, r2, e2, ppd, od, rd, ed), d, count);
  return chunks<MatStrided<T>>(matL_<false>(pp1, o1, r1, e1, p2, r2, e2, ppd, od, rd, ed), d, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmMul_mat_P(const T** pp1, int o1, int s1, int w1, int h1, const T** pp2, int o2, int w2,
                                   int h2, T** ppd, int od, int sd, int count) {
  // No branch is needed: a pointer-per-element call carries no element strides that could be
  // packed, so there is a single kind for this layout.
  return chunks<MatStrided<T>>(matP_(pp1, o1, s1, w1, pp2, o2, w2, ppd, od, sd, h2), dimsT(w1, h1, h2), count);
}
template <class T>
VlkStatusCode ownOMP_vlkmMul_mta(const T* p1, int r1, int e1, int w1, int h1, const T* p2, int s2, int r2, int e2,
                                 int, int h2, T* pd, int sd, int rd, int ed, int count) {
  const Dims d = dimsT(w1, h1, h2);
  if (contiguous<T>(e1, e2, ed))
    return chunks<Dense>(mtaS<true>(p1, r1, e1, p2, s2, r2, e2, pd, sd, rd, ed), d, count);
  // One operand with a free element stride is enough to end up here, even if the other two are
  // packed, because the accessors of a call share one flag.
  return chunks<Strided>(mtaS<false>(p1, r1, e1, p2, s2, r2, e2, pd, sd, rd, ed), d, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmMul_mta_L(const T* p1, int r1, int e1, int w1, int h1, const T** pp2, int o2, int r2,
                                   int e2, int, int h2, T** ppd, int od, int rd, int ed, int count) {
  const Dims d = dimsT(w1, h1, h2);
  // The packed branch has to name MtaLDense<T> and not Dense, as ownMul_mta_L_Contig does. With
  // Dense, a float 3 by 3 call would use an unrolled order on threads and the general path in the
  // serial kernel.
  if (contiguous<T>(e1, e2, ed))
    return chunks<MtaLDense<T>>(mtaL<true>(p1, r1, e1, pp2, o2, r2, e2, ppd, od, rd, ed), d, count);
  return chunks<Strided>(mtaL<false>(p1, r1, e1, pp2, o2, r2, e2, ppd, od, rd, ed), d, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmMul_mta_P(const T** pp1, int o1, int w1, int h1, const T** pp2, int o2, int s2, int w2,
                                   int h2, T** ppd, int od, int sd, int count) {
  return chunks<Strided>(mtaP(pp1, o1, w1, pp2, o2, s2, w2, ppd, od, sd, h2), dimsT(w1, h1, h2), count);
}
template <class T>
VlkStatusCode ownOMP_vlkmMul_mata(const T* p1, int s1, int r1, int e1, int w1, int h1, const T* p2, int s2, int r2,
                                  int e2, int, int h2, T* pd, int sd, int rd, int ed, int count) {
  const Dims d = dimsT(w1, h1, h2);
  if (contiguous<T>(e1, e2, ed))
    return chunks<Dense>(mataS<true>(p1, s1, r1, e1, p2, s2, r2, e2, pd, sd, rd, ed), d, count);
  // The fallback for strided elements is Strided for float and double alike, matching
  // ownMul_mata_Strided; only the packed branch above gets blocks of four rows.
  return chunks<Strided>(mataS<false>(p1, s1, r1, e1, p2, s2, r2, e2, pd, sd, rd, ed), d, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmMul_mata_L(const T** pp1, int o1, int r1, int e1, int w1, int h1, const T** pp2, int o2,
                                    int r2, int e2, int, int h2, T** ppd, int od, int rd, int ed, int count) {
  const Dims d = dimsT(w1, h1, h2);
  if (contiguous<T>(e1, e2, ed))
    return chunks<Dense>(mataL<true>(pp1, o1, r1, e1, pp2, o2, r2, e2, ppd, od, rd, ed), d, count);
  // Both sources and the destination keep their own pointer offset, row stride and element stride
  // here, so the three operands may be laid out differently from one another.
  return chunks<Strided>(mataL<false>(pp1, o1, r1, e1, pp2, o2, r2, e2, ppd, od, rd, ed), d, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmMul_mata_P(const T** pp1, int o1, int s1, int w1, int h1, const T** pp2, int o2, int s2,
                                    int w2, int h2, T** ppd, int od, int sd, int count) {
  return chunks<Strided>(mataP(pp1, o1, s1, w1, pp2, o2, s2, w2, ppd, od, sd, h2), dimsT(w1, h1, h2), count);
}

// ---- roads ------------------------------------------------------------------------------
namespace {

// Work measures: the elements of every operand, array operands once per object
// (exact or saturating).
std::int64_t measureMat(int w1, int h1, int w2, int h2, int count) {
  // B counts once, and each object adds h1 rows of h2 elements of C and w1 elements of A. With w1
  // = w2 = 3, h1 = 2, h2 = 4 and count = 10 this is 3 * 4 + (4 + 3) * 2 * 10 = 152. The first
  // factor of each term goes through work() so that the arithmetic leaves plain int before
  // anything is multiplied; w1 is added to such a value and needs no wrapping.
  return work(w2) * h2 + (work(h2) + w1) * h1 * count;
}
std::int64_t measureMta(int w1, int h1, int w2, int h2, int count) {
  // Now A is the operand that counts once, and each row of B brings w2 elements of B and h1
  // elements of C. The sizes used for measureMat give 3 * 2 + (2 + 3) * 4 * 10 = 206.
  return work(w1) * h1 + (work(h1) + w2) * h2 * count;
}
std::int64_t measureMata(int w1, int h1, int w2, int h2, int count) {
  // Nothing is shared between objects, so count multiplies the whole sum. The same sizes give ((3
  // + 4) * 2 + 3 * 4) * 10 = 260.
  return ((work(w1) + h2) * h1 + work(w2) * h2) * count;
}

// Sizes agree when the inner dimensions do: both operands have the same width.
struct Sizes {
  // The heights are left unnamed because they are free: they only set the size of C. Widths 3 and
  // 3 with heights 2 and 4 are related and give 2 rows by 4 columns; widths 3 and 4 are not. The
  // kernels that drop the width of B rely on this rule.
  static bool related(int w1, int, int w2, int) { return w1 == w2; }
};

// The one-by-one product on its short road: the dense square kernels sum as
// the dense kind's unrolled orders do.
struct MtOne : Sizes, prod::one::NamedRoads<MtOne> {
  static constexpr bool TA = false, TB = true;
  // The orders and the general path are read from Dense instead of being written again, so a
  // change to that kind carries over to the short road. T is not used: float and double get the
  // same sums.
  template <class T>
  using Sums = prod::RowSums<Dense::orders, Dense::general>;
  VLKM_SINGLE_KERNELS(mt)
};

// Product families: the kernels and wrappers of each product, by element type.
VLKM_PRODUCT_FAMILY(Mat, mat, Sizes, measureMat)
VLKM_PRODUCT_FAMILY(Mata, mata, Sizes, measureMata)
VLKM_PRODUCT_FAMILY(Mta, mta, Sizes, measureMta)

}  // namespace

// ---- entry points -----------------------------------------------------------------------
constexpr prod::one::EntryS<MtOne> mulMt{};
// Shares MtOne with mulMt, so the size rule and the kernel names are stated once for both layouts
// of the single product. These entry objects are constexpr and hold no state that calls could
// share.
constexpr prod::one::EntryP<MtOne> mulMtP{};
// The entry type says which operand is the array, here the first, and its last letter gives the
// layout: S for strides, L for a pointer per object, P for a pointer per element. The family
// argument brings the kernels, the size rule and the work measure, so it has to fit the entry
// type.
constexpr prod::ArraySingleS<Mat> mulMat{};
constexpr prod::ArraySingleL<Mat> mulMatL{};
constexpr prod::ArraySingleP<Mat> mulMatP{};
// Both sources are arrays here, so the family is Mata, whose measure multiplies every operand by
// count.
constexpr prod::ArrayArrayS<Mata> mulMata{};
constexpr prod::ArrayArrayL<Mata> mulMataL{};
constexpr prod::ArrayArrayP<Mata> mulMataP{};
// The single matrix comes first and the array second. Mta must not be swapped with Mat: the size
// rule is the same for both, but their measures count a different operand once.
constexpr prod::SingleArrayS<Mta> mulMta{};
constexpr prod::SingleArrayL<Mta> mulMtaL{};
constexpr prod::SingleArrayP<Mta> mulMtaP{};

// Kernel and wrapper names by element type.
VLKM_PRODUCT_SINGLE_NAMES(mt)
VLKM_PRODUCT_FAMILY_NAMES(mat)
VLKM_PRODUCT_FAMILY_NAMES(mata)
VLKM_PRODUCT_FAMILY_NAMES(mta)

}  // namespace vlkm

using namespace vlkm;

extern "C" {
// Functions with C linkage cannot be overloaded, so each element type needs its own exported name,
// while both call the same entry object and the pointer type tells them apart. The body only
// forwards. Nearly all parameters are ints, so the compiler would not notice two of them swapped;
// keep the order row stride, element stride, width, height for each source.
VLKM_API VlkStatusCode vlkmMul_mt_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstRowStride, int dstElemStride) { return mulMt(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstRowStride, dstElemStride); }
VLKM_API VlkStatusCode vlkmMul_mt_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstRowStride, int dstElemStride) { return mulMt(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstRowStride, dstElemStride); }
// No strides appear in this form, since every element has its own pointer; each operand has one
// offset instead. The destination has no size parameters in any of these functions: its height is
// src1Height and its width src2Height.
VLKM_API VlkStatusCode vlkmMul_mt_32f_P(const float** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, float** ppDst, int dstPtrOffset) { return mulMtP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Width, src2Height, ppDst, dstPtrOffset); }
VLKM_API VlkStatusCode vlkmMul_mt_64f_P(const double** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, double** ppDst, int dstPtrOffset) { return mulMtP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Width, src2Height, ppDst, dstPtrOffset); }
// Only the first source and the destination have an object stride; the second source is one matrix
// used for all count products. Its width must equal src1Width, while src2Height sets the width of
// every result.
VLKM_API VlkStatusCode vlkmMul_mat_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count) { return mulMat(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstObjStride, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_mat_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count) { return mulMat(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstObjStride, dstRowStride, dstElemStride, count); }
// The mixed form: ppSrc1 and ppDst are tables with a pointer per object, but pSrc2 is a plain
// pointer. Their offsets take the place of the object strides found in the strided function.
VLKM_API VlkStatusCode vlkmMul_mat_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count) { return mulMatL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2RowStride, src2ElemStride, src2Width, src2Height, ppDst, dstPtrOffset, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_mat_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count) { return mulMatL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2RowStride, src2ElemStride, src2Width, src2Height, ppDst, dstPtrOffset, dstRowStride, dstElemStride, count); }
// The second source is a pointer table too, but without an object stride, since the one matrix it
// describes serves the whole array.
VLKM_API VlkStatusCode vlkmMul_mat_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulMatP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Width, src2Height, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmMul_mat_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulMatP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Width, src2Height, ppDst, dstPtrOffset, dstObjStride, count); }
// Here the object stride belongs to the second source, and the first has none. Compared with the
// mat functions, this stride therefore sits among the later arguments, which matters when a call
// is changed from one product to the other.
VLKM_API VlkStatusCode vlkmMul_mta_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count) { return mulMta(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstObjStride, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_mta_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count) { return mulMta(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstObjStride, dstRowStride, dstElemStride, count); }
// pSrc1 is the plain pointer this time, and the second source and the destination are the tables
// with a pointer per object.
VLKM_API VlkStatusCode vlkmMul_mta_32f_L(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count) { return mulMtaL(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2RowStride, src2ElemStride, src2Width, src2Height, ppDst, dstPtrOffset, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_mta_64f_L(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count) { return mulMtaL(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2RowStride, src2ElemStride, src2Width, src2Height, ppDst, dstPtrOffset, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_mta_32f_P(const float** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulMtaP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride, src2Width, src2Height, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmMul_mta_64f_P(const double** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulMtaP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride, src2Width, src2Height, ppDst, dstPtrOffset, dstObjStride, count); }
// All three operands have an object stride, and count is the number of pairs, not of combinations:
// count = 10 gives ten products, each from the two sources at the same object index.
VLKM_API VlkStatusCode vlkmMul_mata_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count) { return mulMata(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstObjStride, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_mata_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count) { return mulMata(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstObjStride, dstRowStride, dstElemStride, count); }
// Each object of either source is found through its own table entry, so the objects need not be
// evenly spaced in memory; the row and element strides are still common to all objects of one
// operand.
VLKM_API VlkStatusCode vlkmMul_mata_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count) { return mulMataL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2RowStride, src2ElemStride, src2Width, src2Height, ppDst, dstPtrOffset, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_mata_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count) { return mulMataL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2RowStride, src2ElemStride, src2Width, src2Height, ppDst, dstPtrOffset, dstRowStride, dstElemStride, count); }
// Offset and object stride are given for every operand, in that order. The object stride applies
// to the pointer tables, and the widths are also used to find rows in them, so a wrong width would
// pick wrong pointers and not just wrong sums.
VLKM_API VlkStatusCode vlkmMul_mata_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulMataP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride, src2Width, src2Height, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmMul_mata_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulMataP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride, src2Width, src2Height, ppDst, dstPtrOffset, dstObjStride, count); }
}
