// Matrix products with both operands read transposed: Mul_tt, Mul_tat, Mul_tta
// and Mul_tata in both element types and every layout.
//
// C_m(i, j) = sum over k of A_m(k, i) * B_m(j, k): A and B as stored are both
// read through Trans<>, so every kernel is the product run of product_kernels.h
// (result rows i over src1Width, columns j over src2Height, k over src1Height).
// Dense-element kernels unroll orders 3 to 6 and block their general path with
// the split even/odd sums in one- and two-row tails; strided and
// pointer-per-element kernels unroll orders 3 to 6 and sum every other element
// from +0 in registers, storing it once. Two kernels unroll less: the float
// array-times-one-matrix pointer-per-object strided kernel (order 3 only) and
// the one-matrix-times-array pointer-per-object dense kernels (no order).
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
using prod::Kind;
using prod::Lay;
using prod::kOrder3;
using prod::kOrders3456;

using Dense = Kind<kOrders3456, General::Blocked>;
using Strided = Kind<kOrders3456, General::Running>;
// The size test picks by element width: a four-byte element gets the order-3 mask, an eight-byte
// one keeps all four orders. Orders outside the mask take the Running general path. Only the
// strided road of mulTatL uses this alias; its dense road keeps Dense for both element types.
template <class T>
using TatLStrided = Kind<sizeof(T) == 4 ? kOrder3 : kOrders3456, General::Running>;
using TtaLDense = Kind<0u, General::Blocked>;

// Deducing A here spares the builders from spelling out their view types. They all pass a
// temporary view, so the wrapper must not keep just a reference to it.
template <class A>
Trans<A> tr(const A& a) {
  // Only the way indices are read changes; the stored operand is not rearranged, so the strides
  // and widths given to the inner view stay those of the matrix as it lies in memory.
  return Trans<A>{a};
}

// ---- operand builders: (A transposed, B transposed, C) of one layout ------------------
template <bool C, class T>
auto ttS(const T* p1, int r1, int e1, const T* p2, int r2, int e2, T* pd, int rd, int ed) {
  // C is true for the dense-element road and false for the strided one, and one value covers all
  // three views, so a single strided operand puts the whole call on the strided road. The
  // destination gets no tr(): the result is written in its own orientation, not as a transpose.
  return std::make_tuple(tr(mat1<C>(p1, r1, e1)), tr(mat1<C>(p2, r2, e2)), mat1<C>(pd, rd, ed));
}
// Pointer-per-element form of one matrix triple. There is no C parameter because each element is
// reached through its own pointer, so contiguity of elements never comes into play.
template <class T>
auto ttP(const T** pp1, int o1, int w1, const T** pp2, int o2, int w2, T** ppd, int od, int h2) {
  // The last argument of each view is the width of a row in that pointer table. For the sources
  // this is the stored width, but the result has one column per row of B, so its table is h2 wide.
  // With A 2 wide by 3 high and B 3 wide by 4 high, the destination table has 4 entries per row.
  return std::make_tuple(tr(mat1P(ptrs(pp1), o1, w1)), tr(mat1P(ptrs(pp2), o2, w2)), mat1P(ptrs(ppd), od, h2));
}
// Array of A times one B, with the objects of A and C laid out at fixed strides s1 and sd. p2
// comes without an object stride because the same B serves every object.
template <bool C, class T>
auto tatS(const T* p1, int s1, int r1, int e1, const T* p2, int r2, int e2, T* pd, int sd, int rd, int ed) {
  // single() lets the lone matrix stand where the kernels expect an array operand, and tr() goes
  // outside it, so B is transposed just as an array operand would be.
  return std::make_tuple(tr(matS<C>(p1, s1, r1, e1)), tr(single(mat1<C>(p2, r2, e2))), matS<C>(pd, sd, rd, ed));
}
// Here pp1 and ppd hold one pointer per object, which replaces the object stride, while rows and
// elements inside an object still follow strides. The lone B stays a plain pointer with no offset
// of its own.
template <bool C, class T>
auto tatL(const T** pp1, int o1, int r1, int e1, const T* p2, int r2, int e2, T** ppd, int od, int rd, int ed) {
  // o1 and od belong to the pointers taken from the two tables; r1, e1, rd and ed apply within the
  // object reached through them.
  return std::make_tuple(tr(matL<C>(ptrs(pp1), o1, r1, e1)), tr(single(mat1<C>(p2, r2, e2))),
                         matL<C>(ptrs(ppd), od, rd, ed));
}
// Pointer-per-element form of array times one matrix. One table describes the elements of an
// object, and the object strides s1 and sd lead from one object to the next, so the table does not
// grow with the count.
template <class T>
auto tatP(const T** pp1, int o1, int s1, int w1, const T** pp2, int o2, int w2, T** ppd, int od, int sd, int h2) {
  // The lone B comes from mat1P, without an object stride, and is then wrapped as in tatS. The
  // destination again uses h2 as its table width.
  return std::make_tuple(tr(matP(ptrs(pp1), o1, s1, w1)), tr(single(mat1P(ptrs(pp2), o2, w2))),
                         matP(ptrs(ppd), od, sd, h2));
}
// Mirror of tatS: the lone matrix is now the first operand, so the object stride moves to p2. The
// operand order in the tuple must stay A, B, C, since a matrix product does not commute.
template <bool C, class T>
auto ttaS(const T* p1, int r1, int e1, const T* p2, int s2, int r2, int e2, T* pd, int sd, int rd, int ed) {
  return std::make_tuple(tr(single(mat1<C>(p1, r1, e1))), tr(matS<C>(p2, s2, r2, e2)), matS<C>(pd, sd, rd, ed));
}
// Mirror of tatL, with the pointer tables on B and C and a plain pointer for A.
template <bool C, class T>
auto ttaL(const T* p1, int r1, int e1, const T** pp2, int o2, int r2, int e2, T** ppd, int od, int rd, int ed) {
  return std::make_tuple(tr(single(mat1<C>(p1, r1, e1))), tr(matL<C>(ptrs(pp2), o2, r2, e2)),
                         matL<C>(ptrs(ppd), od, rd, ed));
}
// Mirror of tatP. Offsets o1, o2 and od apply to all three tables, but only B and C have object
// strides.
template <class T>
auto ttaP(const T** pp1, int o1, int w1, const T** pp2, int o2, int s2, int w2, T** ppd, int od, int sd, int h2) {
  return std::make_tuple(tr(single(mat1P(ptrs(pp1), o1, w1))), tr(matP(ptrs(pp2), o2, s2, w2)),
                         matP(ptrs(ppd), od, sd, h2));
}
// Both operands advance with the object index, so neither goes through single() and each of the
// three views carries its own object stride.
template <bool C, class T>
auto tataS(const T* p1, int s1, int r1, int e1, const T* p2, int s2, int r2, int e2, T* pd, int sd, int rd,
           int ed) {
  return std::make_tuple(tr(matS<C>(p1, s1, r1, e1)), tr(matS<C>(p2, s2, r2, e2)), matS<C>(pd, sd, rd, ed));
}
// Three separate pointer tables, each with its own offset and its own row and element strides, so
// the operands may differ in layout details as long as all of them are pointer-per-object.
template <bool C, class T>
auto tataL(const T** pp1, int o1, int r1, int e1, const T** pp2, int o2, int r2, int e2, T** ppd, int od,
           int rd, int ed) {
  return std::make_tuple(tr(matL<C>(ptrs(pp1), o1, r1, e1)), tr(matL<C>(ptrs(pp2), o2, r2, e2)),
                         matL<C>(ptrs(ppd), od, rd, ed));
}
// Both sources and the result are element-pointer tables with their own object strides; the widths
// are w1, w2 and h2 in that order.
template <class T>
auto tataP(const T** pp1, int o1, int s1, int w1, const T** pp2, int o2, int s2, int w2, T** ppd, int od, int sd,
           int h2) {
  return std::make_tuple(tr(matP(ptrs(pp1), o1, s1, w1)), tr(matP(ptrs(pp2), o2, s2, w2)),
                         matP(ptrs(ppd), od, sd, h2));
}

// Rows of C (columns of A), inner dimension (rows of A), columns of C (rows of B).
Dims dimsTT(int w1, int h1, int h2) { return Dims{idx(w1), idx(h1), idx(h2)}; }

// Work measures: the elements of every operand, array operands once per object
// (exact or saturating).
std::int64_t measureTat(int w1, int h1, int w2, int h2, int count) {
  // B counts once, while A (h1 by w1) and C (h2 by w1) count per object. With A 2 wide by 3 high,
  // B 3 wide by 4 high and 10 objects this is 12 + (3 + 4) * 2 * 10 = 152. work() wraps the first
  // factor of each term, so the products are not formed in plain int, where large sizes could
  // overflow.
  return work(w2) * h2 + (work(h1) + h2) * w1 * count;
}
std::int64_t measureTta(int w1, int h1, int w2, int h2, int count) {
  // Now A counts once, and B (w2 by h2) and C (w1 by h2) share the factor h2. The same sizes with
  // 10 objects give 6 + (2 + 3) * 4 * 10 = 206.
  return work(w1) * h1 + (work(w1) + w2) * h2 * count;
}
std::int64_t measureTata(int w1, int h1, int w2, int h2, int count) {
  // Nothing is shared between objects, so the count multiplies the whole sum: ((3 + 4) * 2 + 3 *
  // 4) * 10 = 260 for the same sizes. These are elements touched, not multiplications, so the
  // inner dimension does not enter as a third factor.
  return ((work(h1) + h2) * w1 + work(w2) * h2) * count;
}

// The road of an array call: dense or strided kernel kind, serial or on every
// thread's chunk by the layout's threshold.
template <class T, class KD, class KS, class OD, class OS>
VlkStatusCode road(Lay lay, bool dense, std::int64_t e, const OD& od, const OS& os, const Dims& d, int count) {
  // The kernel kind is settled before the thread question because each kind has its own threshold.
  // The pointer-per-element callers pass false, so they never enter this branch even though it is
  // compiled for them.
  if (dense) {
    // chunks and run get the same kernel kind, operands, dimensions and count, so the measure e
    // decides only how the work is spread, not which kernel kind does it.
    if (goesParallel(e, prod::threshold<T>(lay, true))) return prod::chunks<KD>(od, d, count);
    return prod::run<KD>(od, d, count);
  }
  // The strided side uses its own operand set os and kind KS. Swapping od and os would still
  // compile, as both are free template types, so the pairing of KD with od and KS with os has to
  // be kept by hand.
  if (goesParallel(e, prod::threshold<T>(lay, false))) return prod::chunks<KS>(os, d, count);
  return prod::run<KS>(os, d, count);
}

// Checks shared by every product: sizes, then the inner dimensions agree.
template <class T>
Check<T>& sizes(Check<T>& c, int w1, int h1, int w2, int h2) {
  // With both operands transposed the inner dimension is the height of A and the width of B, so A
  // 2 wide by 3 high fits B 3 wide by 4 high, while the untransposed rule w1 == h2 would refuse
  // it. The reference returned is the caller's own Check, which lets callers go on chaining stride
  // and offset checks.
  return c.size(w1, h1, w2, h2).relation(h1 == w2);
}

// The one-by-one product on its short road: the dense square kernels sum as
// the dense kind's unrolled orders do.
struct TtOne {
  // Tells the shared single-product code that both operands are read transposed. These flags must
  // agree with the tr() calls in ttS and ttP, or the short road and the serial road would compute
  // different products.
  static constexpr bool TA = true, TB = true;
  // Same inner-dimension rule as sizes(), for the entries that do not go through it; the two must
  // change together. w1 and h2 are unnamed because they are free: they only set the shape of the
  // result.
  static bool related(int, int h1, int w2, int) { return h1 == w2; }
  // The first operands of the double orders 3 and 4 (OrderT in product_single.h).
  struct First3d {
    // mul has three strings of three groups of three letters, and add has three strings of two
    // groups. The arrays hold plain character pointers, so the compiler checks the number of
    // strings but not their length; a lost letter or group would not be caught by the declaration.
    static constexpr const char* mul[3] = {"AAA BBA BBA", "BBA BBA BBA", "BBA BBA BBA"};
    static constexpr const char* add[3] = {"PPS SSP", "SSS SSS", "SSS SSS"};
  };
  struct First4d {
    // For order 4 the shape grows to four strings of four groups of four letters in mul, and four
    // strings of three such groups in add.
    static constexpr const char* mul[4] = {"AAAA BBAA BBAA AAAA", "AAAA AAAA AAAA AAAA",
                                           "AAAA AAAA AAAA AAAA", "BBAA BBAA BBAA BBAA"};
    static constexpr const char* add[4] = {"PPPP PPPP SSSS", "PPPP PPPP SSSS", "PPSS PPPP SSPP", "SSSS PPSS PPSS"};
  };
  // T is not used, so both element types get the same summing rule. Taking the orders and the
  // general path from Dense, not repeating them, keeps this road in step with the dense serial
  // road when Dense is changed.
  template <class T>
  using Sums = prod::RowSums<Dense::orders, Dense::general>;
  // Takes one matrix pair of any size and does no checking of its own. The unnamed int after e2 is
  // the width of B, which related() requires to equal h1, so the dimensions need only w1, h1 and
  // h2.
  template <class T>
  static VlkStatusCode serial(const T* p1, int r1, int e1, int w1, int h1, const T* p2, int r2, int e2, int, int h2,
                              T* pd, int rd, int ed) {
    const Dims d = dimsTT(w1, h1, h2);
    // All three element strides have to pass; row strides are not part of the test, so matrices
    // with padded rows can still run dense. The count of 1 makes the single product an array run
    // of one object.
    if (contiguous<T>(e1, e2, ed)) return prod::run<Dense>(ttS<true>(p1, r1, e1, p2, r2, e2, pd, rd, ed), d, 1);
    // Any other element stride in one of the three matrices brings the whole call here, with views
    // built for C = false.
    return prod::run<Strided>(ttS<false>(p1, r1, e1, p2, r2, e2, pd, rd, ed), d, 1);
  }
  // There is no dense choice for element pointers, so this always runs Strided. Unlike in
  // serial(), w2 is named, because the pointer table of B needs its row width.
  template <class T>
  static VlkStatusCode serialP(const T** pp1, int o1, int w1, int h1, const T** pp2, int o2, int w2, int h2, T** ppd,
                               int od) {
    return prod::run<Strided>(ttP(pp1, o1, w1, pp2, o2, w2, ppd, od, h2), dimsTT(w1, h1, h2), 1);
  }
};

}  // namespace

// ---- entry points -----------------------------------------------------------------------
constexpr prod::one::EntryS<TtOne> mulTt{};
// Like mulTt, this is a constant callable object and not a function template; calls deduce the
// element type from the pointers. Both take no count and do not go through road().
constexpr prod::one::EntryP<TtOne> mulTtP{};

// The pattern shared by the array entries below: check everything, build the views and the
// measure, then let road() pick kernel kind and threading.
template <class T>
VlkStatusCode mulTat(const T* p1, int s1, int r1, int e1, int w1, int h1, const T* p2, int r2, int e2, int w2, int h2,
                     T* pd, int sd, int rd, int ed, int count) {
  // The Check needs a name because sizes() takes it by non-const reference, and a temporary would
  // not bind to that.
  Check<T> c;
  // A non-zero status leaves before the measure or the views are formed, so neither sees arguments
  // that failed a check. Strides for all three operands are listed; a newly added stride parameter
  // has to be added here as well.
  if (VlkStatusCode st = sizes(c.null(p1, p2, pd).count(count), w1, h1, w2, h2).stride(s1, r1, e1, r2, e2, sd, rd, ed))
    return st;
  // Both view sets are built before road() is entered, though only one of them is run. The
  // contiguity test looks at element strides alone, leaving row and object strides free.
  return road<T, Dense, Strided>(Lay::S, contiguous<T>(e1, e2, ed), measureTat(w1, h1, w2, h2, count),
                                 tatS<true>(p1, s1, r1, e1, p2, r2, e2, pd, sd, rd, ed),
                                 tatS<false>(p1, s1, r1, e1, p2, r2, e2, pd, sd, rd, ed), dimsTT(w1, h1, h2), count);
}
template <class T>
VlkStatusCode mulTatL(const T** pp1, int o1, int r1, int e1, int w1, int h1, const T* p2, int r2, int e2, int w2,
                      int h2, T** ppd, int od, int rd, int ed, int count) {
  // Only the two pointer tables have offsets to check; B is a plain pointer, so the checks cover
  // o1 and od but no o2.
  Check<T> c;
  if (VlkStatusCode st =
          sizes(c.null(pp1, p2, ppd).count(count), w1, h1, w2, h2).stride(r1, e1, r2, e2, rd, ed).offset(o1, od))
    return st;
  // The narrower kind sits in the strided slot only. A float call with contiguous elements still
  // has orders 3 to 6 unrolled.
  return road<T, Dense, TatLStrided<T>>(Lay::L, contiguous<T>(e1, e2, ed), measureTat(w1, h1, w2, h2, count),
                                        tatL<true>(pp1, o1, r1, e1, p2, r2, e2, ppd, od, rd, ed),
                                        tatL<false>(pp1, o1, r1, e1, p2, r2, e2, ppd, od, rd, ed),
                                        dimsTT(w1, h1, h2), count);
}
template <class T>
VlkStatusCode mulTatP(const T** pp1, int o1, int s1, int w1, int h1, const T** pp2, int o2, int w2, int h2, T** ppd,
                      int od, int sd, int count) {
  // No row or element strides exist in this layout, so the checks cover the object strides of A
  // and C and the offsets of all three tables, the one of the lone B included.
  Check<T> c;
  if (VlkStatusCode st =
          sizes(c.null(pp1, pp2, ppd).count(count), w1, h1, w2, h2).stride(s1, sd).offset(o1, o2, od))
    return st;
  // One operand set is enough, as there is no dense variant. It is passed for both view slots to
  // satisfy the signature of road(), together with Strided for both kinds and false for dense.
  const auto ops = tatP(pp1, o1, s1, w1, pp2, o2, w2, ppd, od, sd, h2);
  return road<T, Strided, Strided>(Lay::P, false, measureTat(w1, h1, w2, h2, count), ops, ops, dimsTT(w1, h1, h2),
                                   count);
}

// Same steps as mulTat with the roles of the sources exchanged: A has no object stride, and
// measureTta counts it once.
template <class T>
VlkStatusCode mulTta(const T* p1, int r1, int e1, int w1, int h1, const T* p2, int s2, int r2, int e2, int w2, int h2,
                     T* pd, int sd, int rd, int ed, int count) {
  Check<T> c;
  if (VlkStatusCode st = sizes(c.null(p1, p2, pd).count(count), w1, h1, w2, h2).stride(r1, e1, s2, r2, e2, sd, rd, ed))
    return st;
  return road<T, Dense, Strided>(Lay::S, contiguous<T>(e1, e2, ed), measureTta(w1, h1, w2, h2, count),
                                 ttaS<true>(p1, r1, e1, p2, s2, r2, e2, pd, sd, rd, ed),
                                 ttaS<false>(p1, r1, e1, p2, s2, r2, e2, pd, sd, rd, ed), dimsTT(w1, h1, h2), count);
}
template <class T>
VlkStatusCode mulTtaL(const T* p1, int r1, int e1, int w1, int h1, const T** pp2, int o2, int r2, int e2, int w2,
                      int h2, T** ppd, int od, int rd, int ed, int count) {
  // The offsets checked are o2 and od, since here A is the plain pointer.
  Check<T> c;
  if (VlkStatusCode st =
          sizes(c.null(p1, pp2, ppd).count(count), w1, h1, w2, h2).stride(r1, e1, r2, e2, rd, ed).offset(o2, od))
    return st;
  // The exception lies on the opposite side from mulTatL: the dense kind has an empty order mask,
  // so each size takes the blocked general path, while the strided kind keeps its four unrolled
  // orders.
  return road<T, TtaLDense, Strided>(Lay::L, contiguous<T>(e1, e2, ed), measureTta(w1, h1, w2, h2, count),
                                     ttaL<true>(p1, r1, e1, pp2, o2, r2, e2, ppd, od, rd, ed),
                                     ttaL<false>(p1, r1, e1, pp2, o2, r2, e2, ppd, od, rd, ed), dimsTT(w1, h1, h2),
                                     count);
}
template <class T>
VlkStatusCode mulTtaP(const T** pp1, int o1, int w1, int h1, const T** pp2, int o2, int s2, int w2, int h2, T** ppd,
                      int od, int sd, int count) {
  Check<T> c;
  if (VlkStatusCode st =
          sizes(c.null(pp1, pp2, ppd).count(count), w1, h1, w2, h2).stride(s2, sd).offset(o1, o2, od))
    return st;
  // As in mulTatP, one set of views fills both slots, and the threshold is asked for under Lay::P
  // with dense false.
  const auto ops = ttaP(pp1, o1, w1, pp2, o2, s2, w2, ppd, od, sd, h2);
  return road<T, Strided, Strided>(Lay::P, false, measureTta(w1, h1, w2, h2, count), ops, ops, dimsTT(w1, h1, h2),
                                   count);
}

// Both sources advance per object, so three object strides are checked and measureTata scales with
// the count as a whole.
template <class T>
VlkStatusCode mulTata(const T* p1, int s1, int r1, int e1, int w1, int h1, const T* p2, int s2, int r2, int e2,
                      int w2, int h2, T* pd, int sd, int rd, int ed, int count) {
  Check<T> c;
  if (VlkStatusCode st =
          sizes(c.null(p1, p2, pd).count(count), w1, h1, w2, h2).stride(s1, r1, e1, s2, r2, e2, sd, rd, ed))
    return st;
  return road<T, Dense, Strided>(Lay::S, contiguous<T>(e1, e2, ed), measureTata(w1, h1, w2, h2, count),
                                 tataS<true>(p1, s1, r1, e1, p2, s2, r2, e2, pd, sd, rd, ed),
                                 tataS<false>(p1, s1, r1, e1, p2, s2, r2, e2, pd, sd, rd, ed), dimsTT(w1, h1, h2),
                                 count);
}
template <class T>
VlkStatusCode mulTataL(const T** pp1, int o1, int r1, int e1, int w1, int h1, const T** pp2, int o2, int r2, int e2,
                       int w2, int h2, T** ppd, int od, int rd, int ed, int count) {
  Check<T> c;
  if (VlkStatusCode st = sizes(c.null(pp1, pp2, ppd).count(count), w1, h1, w2, h2)
                             .stride(r1, e1, r2, e2, rd, ed)
                             .offset(o1, o2, od))
    return st;
  // With arrays on both sides neither kind is narrowed: this layout uses the regular Dense and
  // Strided, unlike its two one-matrix relatives.
  return road<T, Dense, Strided>(Lay::L, contiguous<T>(e1, e2, ed), measureTata(w1, h1, w2, h2, count),
                                 tataL<true>(pp1, o1, r1, e1, pp2, o2, r2, e2, ppd, od, rd, ed),
                                 tataL<false>(pp1, o1, r1, e1, pp2, o2, r2, e2, ppd, od, rd, ed), dimsTT(w1, h1, h2),
                                 count);
}
template <class T>
VlkStatusCode mulTataP(const T** pp1, int o1, int s1, int w1, int h1, const T** pp2, int o2, int s2, int w2, int h2,
                       T** ppd, int od, int sd, int count) {
  Check<T> c;
  if (VlkStatusCode st =
          sizes(c.null(pp1, pp2, ppd).count(count), w1, h1, w2, h2).stride(s1, s2, sd).offset(o1, o2, od))
    return st;
  // w1 and w2 are the table widths of the sources, while h2, the height of B, serves as that of
  // the result.
  const auto ops = tataP(pp1, o1, s1, w1, pp2, o2, s2, w2, ppd, od, sd, h2);
  return road<T, Strided, Strided>(Lay::P, false, measureTata(w1, h1, w2, h2, count), ops, ops, dimsTT(w1, h1, h2),
                                   count);
}

}  // namespace vlkm

using namespace vlkm;

extern "C" {
// The exported functions only forward; the pointer type selects the float or double instance. Most
// parameters are plain ints in a row, so two swapped arguments would compile without complaint,
// and the order must be compared with the template's by eye.
VLKM_API VlkStatusCode vlkmMul_tt_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstRowStride, int dstElemStride) { return mulTt(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstRowStride, dstElemStride); }
VLKM_API VlkStatusCode vlkmMul_tt_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstRowStride, int dstElemStride) { return mulTt(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstRowStride, dstElemStride); }
// Without strides in this form, the offset follows each table directly, then width and height.
VLKM_API VlkStatusCode vlkmMul_tt_32f_P(const float** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, float** ppDst, int dstPtrOffset) { return mulTtP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Width, src2Height, ppDst, dstPtrOffset); }
VLKM_API VlkStatusCode vlkmMul_tt_64f_P(const double** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, double** ppDst, int dstPtrOffset) { return mulTtP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Width, src2Height, ppDst, dstPtrOffset); }
VLKM_API VlkStatusCode vlkmMul_tat_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count) { return mulTat(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstObjStride, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tat_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count) { return mulTat(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstObjStride, dstRowStride, dstElemStride, count); }
// The _L form mixes layouts: pointer tables for the arrays, a plain pointer with strides for the
// single matrix.
VLKM_API VlkStatusCode vlkmMul_tat_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count) { return mulTatL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2RowStride, src2ElemStride, src2Width, src2Height, ppDst, dstPtrOffset, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tat_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count) { return mulTatL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2RowStride, src2ElemStride, src2Width, src2Height, ppDst, dstPtrOffset, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tat_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulTatP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Width, src2Height, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmMul_tat_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulTatP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2Width, src2Height, ppDst, dstPtrOffset, dstObjStride, count); }
// src2ObjStride appears here and not in the tat form, so every argument after pSrc2 sits one place
// further along.
VLKM_API VlkStatusCode vlkmMul_tata_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count) { return mulTata(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstObjStride, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tata_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count) { return mulTata(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstObjStride, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tata_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count) { return mulTataL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2RowStride, src2ElemStride, src2Width, src2Height, ppDst, dstPtrOffset, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tata_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count) { return mulTataL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2RowStride, src2ElemStride, src2Width, src2Height, ppDst, dstPtrOffset, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tata_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulTataP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride, src2Width, src2Height, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmMul_tata_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulTataP(ppSrc1, src1PtrOffset, src1ObjStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride, src2Width, src2Height, ppDst, dstPtrOffset, dstObjStride, count); }
// Here src1 is the operand without an object stride, and count applies to src2 and dst only.
VLKM_API VlkStatusCode vlkmMul_tta_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count) { return mulTta(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstObjStride, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tta_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count) { return mulTta(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, pSrc2, src2ObjStride, src2RowStride, src2ElemStride, src2Width, src2Height, pDst, dstObjStride, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tta_32f_L(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count) { return mulTtaL(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2RowStride, src2ElemStride, src2Width, src2Height, ppDst, dstPtrOffset, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tta_64f_L(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count) { return mulTtaL(pSrc1, src1RowStride, src1ElemStride, src1Width, src1Height, ppSrc2, src2PtrOffset, src2RowStride, src2ElemStride, src2Width, src2Height, ppDst, dstPtrOffset, dstRowStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmMul_tta_32f_P(const float** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulTtaP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride, src2Width, src2Height, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmMul_tta_64f_P(const double** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstObjStride, int count) { return mulTtaP(ppSrc1, src1PtrOffset, src1Width, src1Height, ppSrc2, src2PtrOffset, src2ObjStride, src2Width, src2Height, ppDst, dstPtrOffset, dstObjStride, count); }
}
