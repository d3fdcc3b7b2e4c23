// The entry points of the matrix products, written once for every operand
// shape. A product family F<T> names its size relation, its work measure and
// its kernels (see VLKM_PRODUCT_FAMILY); an entry checks the arguments in a
// fixed order, then takes the parallel road above the family's threshold, the
// dense kernel when every element stride is the element size, or the strided
// kernel. Each entry is a function object, so a call deduces the element type.
#pragma once

#include <cstdint>

#include "frame/check.h"
#include "frame/parallel.h"
#include "products/product_roads.h"
#include "vlkm.h"

namespace vlkm {
namespace prod {

// Checks every product starts with: the sizes, then whether they agree.
template <class F, class T>
Check<T>& sized(Check<T>& c, int w1, int h1, int w2, int h2) {
  // related() is an ordinary argument, so it is evaluated on the raw sizes whatever size() has
  // found; a family's size relation therefore has to cope with zero and negative values. The
  // caller names F and T follows from c. The reference handed back is the same Check, so an entry
  // can go on chaining its stride and offset tests.
  return c.size(w1, h1, w2, h2).relation(F::related(w1, h1, w2, h2));
}

// Road of an array product on the standard or pointer-per-object layout.
template <class T, class Omp, class Contig, class Strided>
VlkStatusCode arrayRoad(Lay l, std::int64_t measure, bool dense, Omp omp, Contig contig, Strided strided) {
  // The parallel test comes before the dense one, and the dense flag only selects its threshold.
  // The omp callable thus receives dense and strided operands alike, which is why the entries pass
  // it the element strides too. Exactly one of the three callables runs.
  if (goesParallel(measure, threshold<T>(l, dense))) return omp();
  if (dense) return contig();
  return strided();
}
// Road of an array product on the pointer-per-element layout.
template <class T, class Omp, class Serial>
VlkStatusCode arrayRoadP(std::int64_t measure, Omp omp, Serial serial) {
  // There is no dense case here: with a pointer for each element there is no element stride to
  // compare, so the threshold is asked for with false and a single serial kernel remains.
  if (goesParallel(measure, threshold<T>(Lay::P, false))) return omp();
  return serial();
}

// ---- an array of matrices by one matrix ---------------------------------------------------
template <template <class> class F>
struct ArraySingleS {
  // The second operand is one matrix used for all count objects, so it has row and element strides
  // but no object stride. F must be a family whose kernels take exactly this shape's arguments.
  // Nearly all of them are int, so two swapped in a call still compile; keep the order the same in
  // the signature and the three lambdas.
  template <class T>
  VlkStatusCode operator()(const T* p1, int s1, int r1, int e1, int w1, int h1, const T* p2, int r2, int e2, int w2,
                           int h2, T* pd, int sd, int rd, int ed, int count) const {
    Check<T> c;
    // The finished chain converts to a status code, and a nonzero one returns here, before the
    // work measure is computed or a kernel touches memory.
    if (VlkStatusCode st =
            sized<F<T>>(c.null(p1, p2, pd).count(count), w1, h1, w2, h2).stride(s1, r1, e1, r2, e2, sd, rd, ed))
      return st;
    // Only element strides decide density. For float, e1 = e2 = ed = 4 takes the dense kernel even
    // when r1 is 64 and a row holds three elements (12 bytes), because the row strides are still
    // passed on; ed = 8 alone sends the call to the strided kernel. The lambdas hold the arguments
    // by reference, which works because arrayRoad calls one of them before it returns.
    return arrayRoad<T>(
        Lay::S, F<T>::measure(w1, h1, w2, h2, count), contiguous<T>(e1, e2, ed),
        [&] { return F<T>::omp(p1, s1, r1, e1, w1, h1, p2, r2, e2, w2, h2, pd, sd, rd, ed, count); },
        [&] { return F<T>::contig(p1, s1, r1, w1, h1, p2, r2, w2, h2, pd, sd, rd, count); },
        [&] { return F<T>::strided(p1, s1, r1, e1, w1, h1, p2, r2, e2, w2, h2, pd, sd, rd, ed, count); });
  }
};
// The array side and the results come as tables with one pointer per object. The tables replace
// the object strides, and each brings an offset (o1, od); the single matrix stays a plain pointer.
template <template <class> class F>
struct ArraySingleL {
  template <class T>
  VlkStatusCode operator()(const T** pp1, int o1, int r1, int e1, int w1, int h1, const T* p2, int r2, int e2, int w2,
                           int h2, T** ppd, int od, int rd, int ed, int count) const {
    Check<T> c;
    // p2 is not a table, so no offset of its own is tested, and no object stride appears in the
    // list.
    if (VlkStatusCode st = sized<F<T>>(c.null(pp1, p2, ppd).count(count), w1, h1, w2, h2)
                               .stride(r1, e1, r2, e2, rd, ed)
                               .offset(o1, od))
      return st;
    // The measure is the one the standard layout uses; Lay::L lets the threshold differ for the
    // same amount of work.
    return arrayRoad<T>(
        Lay::L, F<T>::measure(w1, h1, w2, h2, count), contiguous<T>(e1, e2, ed),
        [&] { return F<T>::ompL(pp1, o1, r1, e1, w1, h1, p2, r2, e2, w2, h2, ppd, od, rd, ed, count); },
        [&] { return F<T>::contigL(pp1, o1, r1, w1, h1, p2, r2, w2, h2, ppd, od, rd, count); },
        [&] { return F<T>::stridedL(pp1, o1, r1, e1, w1, h1, p2, r2, e2, w2, h2, ppd, od, rd, ed, count); });
  }
};
// Here even the single matrix arrives as a table of element pointers, so row and element strides
// disappear for every operand. Object strides remain for the array and the result, while pp2 has
// just an offset.
template <template <class> class F>
struct ArraySingleP {
  template <class T>
  VlkStatusCode operator()(const T** pp1, int o1, int s1, int w1, int h1, const T** pp2, int o2, int w2, int h2,
                           T** ppd, int od, int sd, int count) const {
    Check<T> c;
    if (VlkStatusCode st =
            sized<F<T>>(c.null(pp1, pp2, ppd).count(count), w1, h1, w2, h2).stride(s1, sd).offset(o1, o2, od))
      return st;
    // Both callables take the same argument list, so the measure changes only which of them runs.
    return arrayRoadP<T>(
        F<T>::measure(w1, h1, w2, h2, count),
        [&] { return F<T>::ompP(pp1, o1, s1, w1, h1, pp2, o2, w2, h2, ppd, od, sd, count); },
        [&] { return F<T>::p(pp1, o1, s1, w1, h1, pp2, o2, w2, h2, ppd, od, sd, count); });
  }
};

// ---- an array of matrices by an array of matrices -----------------------------------------
template <template <class> class F>
struct ArrayArrayS {
  // Both sources advance from object to object, each by its own stride (s1, s2), and the result by
  // sd.
  template <class T>
  VlkStatusCode operator()(const T* p1, int s1, int r1, int e1, int w1, int h1, const T* p2, int s2, int r2, int e2,
                           int w2, int h2, T* pd, int sd, int rd, int ed, int count) const {
    Check<T> c;
    if (VlkStatusCode st =
            sized<F<T>>(c.null(p1, p2, pd).count(count), w1, h1, w2, h2).stride(s1, r1, e1, s2, r2, e2, sd, rd, ed))
      return st;
    // The object strides take no part in the dense test; they reach all three kernels unchanged.
    return arrayRoad<T>(
        Lay::S, F<T>::measure(w1, h1, w2, h2, count), contiguous<T>(e1, e2, ed),
        [&] { return F<T>::omp(p1, s1, r1, e1, w1, h1, p2, s2, r2, e2, w2, h2, pd, sd, rd, ed, count); },
        [&] { return F<T>::contig(p1, s1, r1, w1, h1, p2, s2, r2, w2, h2, pd, sd, rd, count); },
        [&] { return F<T>::strided(p1, s1, r1, e1, w1, h1, p2, s2, r2, e2, w2, h2, pd, sd, rd, ed, count); });
  }
};
// All three operands are pointer tables, so each has an offset and none an object stride.
template <template <class> class F>
struct ArrayArrayL {
  template <class T>
  VlkStatusCode operator()(const T** pp1, int o1, int r1, int e1, int w1, int h1, const T** pp2, int o2, int r2,
                           int e2, int w2, int h2, T** ppd, int od, int rd, int ed, int count) const {
    Check<T> c;
    if (VlkStatusCode st = sized<F<T>>(c.null(pp1, pp2, ppd).count(count), w1, h1, w2, h2)
                               .stride(r1, e1, r2, e2, rd, ed)
                               .offset(o1, o2, od))
      return st;
    return arrayRoad<T>(
        Lay::L, F<T>::measure(w1, h1, w2, h2, count), contiguous<T>(e1, e2, ed),
        [&] { return F<T>::ompL(pp1, o1, r1, e1, w1, h1, pp2, o2, r2, e2, w2, h2, ppd, od, rd, ed, count); },
        [&] { return F<T>::contigL(pp1, o1, r1, w1, h1, pp2, o2, r2, w2, h2, ppd, od, rd, count); },
        [&] { return F<T>::stridedL(pp1, o1, r1, e1, w1, h1, pp2, o2, r2, e2, w2, h2, ppd, od, rd, ed, count); });
  }
};
// Each operand has an object stride and an offset; a matrix's place in memory is otherwise given
// by its element pointers alone.
template <template <class> class F>
struct ArrayArrayP {
  template <class T>
  VlkStatusCode operator()(const T** pp1, int o1, int s1, int w1, int h1, const T** pp2, int o2, int s2, int w2,
                           int h2, T** ppd, int od, int sd, int count) const {
    Check<T> c;
    if (VlkStatusCode st =
            sized<F<T>>(c.null(pp1, pp2, ppd).count(count), w1, h1, w2, h2).stride(s1, s2, sd).offset(o1, o2, od))
      return st;
    return arrayRoadP<T>(
        F<T>::measure(w1, h1, w2, h2, count),
        [&] { return F<T>::ompP(pp1, o1, s1, w1, h1, pp2, o2, s2, w2, h2, ppd, od, sd, count); },
        [&] { return F<T>::p(pp1, o1, s1, w1, h1, pp2, o2, s2, w2, h2, ppd, od, sd, count); });
  }
};

// ---- one matrix by an array of matrices ---------------------------------------------------
template <template <class> class F>
struct SingleArrayS {
  // The single matrix is the left factor. Matrix products do not commute, so this shape cannot be
  // served by ArraySingleS with its operands exchanged. p1 has no object stride, and the kernels'
  // argument lists start with p1, r1 instead of p1, s1.
  template <class T>
  VlkStatusCode operator()(const T* p1, int r1, int e1, int w1, int h1, const T* p2, int s2, int r2, int e2, int w2,
                           int h2, T* pd, int sd, int rd, int ed, int count) const {
    Check<T> c;
    if (VlkStatusCode st =
            sized<F<T>>(c.null(p1, p2, pd).count(count), w1, h1, w2, h2).stride(r1, e1, s2, r2, e2, sd, rd, ed))
      return st;
    return arrayRoad<T>(
        Lay::S, F<T>::measure(w1, h1, w2, h2, count), contiguous<T>(e1, e2, ed),
        [&] { return F<T>::omp(p1, r1, e1, w1, h1, p2, s2, r2, e2, w2, h2, pd, sd, rd, ed, count); },
        [&] { return F<T>::contig(p1, r1, w1, h1, p2, s2, r2, w2, h2, pd, sd, rd, count); },
        [&] { return F<T>::strided(p1, r1, e1, w1, h1, p2, s2, r2, e2, w2, h2, pd, sd, rd, ed, count); });
  }
};
// The mirror of ArraySingleL: p1 is the plain pointer, so the offsets tested are o2 and od.
template <template <class> class F>
struct SingleArrayL {
  template <class T>
  VlkStatusCode operator()(const T* p1, int r1, int e1, int w1, int h1, const T** pp2, int o2, int r2, int e2, int w2,
                           int h2, T** ppd, int od, int rd, int ed, int count) const {
    Check<T> c;
    if (VlkStatusCode st = sized<F<T>>(c.null(p1, pp2, ppd).count(count), w1, h1, w2, h2)
                               .stride(r1, e1, r2, e2, rd, ed)
                               .offset(o2, od))
      return st;
    return arrayRoad<T>(
        Lay::L, F<T>::measure(w1, h1, w2, h2, count), contiguous<T>(e1, e2, ed),
        [&] { return F<T>::ompL(p1, r1, e1, w1, h1, pp2, o2, r2, e2, w2, h2, ppd, od, rd, ed, count); },
        [&] { return F<T>::contigL(p1, r1, w1, h1, pp2, o2, r2, w2, h2, ppd, od, rd, count); },
        [&] { return F<T>::stridedL(p1, r1, e1, w1, h1, pp2, o2, r2, e2, w2, h2, ppd, od, rd, ed, count); });
  }
};
// The left matrix is a table of element pointers with an offset but no stride, so s2 and sd are
// the only strides to test.
template <template <class> class F>
struct SingleArrayP {
  template <class T>
  VlkStatusCode operator()(const T** pp1, int o1, int w1, int h1, const T** pp2, int o2, int s2, int w2, int h2,
                           T** ppd, int od, int sd, int count) const {
    Check<T> c;
    if (VlkStatusCode st =
            sized<F<T>>(c.null(pp1, pp2, ppd).count(count), w1, h1, w2, h2).stride(s2, sd).offset(o1, o2, od))
      return st;
    return arrayRoadP<T>(
        F<T>::measure(w1, h1, w2, h2, count),
        [&] { return F<T>::ompP(pp1, o1, w1, h1, pp2, o2, s2, w2, h2, ppd, od, sd, count); },
        [&] { return F<T>::p(pp1, o1, w1, h1, pp2, o2, s2, w2, h2, ppd, od, sd, count); });
  }
};

}  // namespace prod
}  // namespace vlkm

// A product family over the kernels and wrappers named ownMul_<op>_... and
// ownOMP_vlkmMul_<op>...: Sizes gives the size relation, measure the work
// measure of the array entries.
#define VLKM_PRODUCT_FAMILY(Name, op, Sizes, measureFn)                      \
  template <class T>                                                         \
  struct Name : Sizes {                                                      \
    static std::int64_t measure(int w1, int h1, int w2, int h2, int count) { \
      return measureFn(w1, h1, w2, h2, count);                               \
    }                                                                        \
    static constexpr auto omp = ownOMP_vlkmMul_##op<T>;                      \
    static constexpr auto ompL = ownOMP_vlkmMul_##op##_L<T>;                 \
    static constexpr auto ompP = ownOMP_vlkmMul_##op##_P<T>;                 \
    static constexpr auto contig = ownMul_##op##_Contig<T>;                  \
    static constexpr auto strided = ownMul_##op##_Strided<T>;                \
    static constexpr auto contigL = ownMul_##op##_L_Contig<T>;               \
    static constexpr auto stridedL = ownMul_##op##_L_Strided<T>;             \
    static constexpr auto p = ownMul_##op##_P<T>;                            \
  };
// Element-type names of a kernel or wrapper: op_32f<suffix> and op_64f<suffix>.
#define VLKM_PRODUCT_TYPED_NAMES(op, suffix)                   \
  inline constexpr auto op##_32f##suffix = op##suffix<float>; \
  inline constexpr auto op##_64f##suffix = op##suffix<double>;
// The element-type names of every kernel and wrapper of a family.
#define VLKM_PRODUCT_SINGLE_NAMES(op)                    \
  VLKM_PRODUCT_TYPED_NAMES(ownMul_##op, _Contig)         \
  VLKM_PRODUCT_TYPED_NAMES(ownMul_##op, _Strided)        \
  VLKM_PRODUCT_TYPED_NAMES(ownMul_##op, _P)
// Defines sixteen constants, eight names for each of two element types. With op = ab, the
// _L_Contig line gives ownMul_ab_32f_L_Contig, which is ownMul_ab_L_Contig<float>, and its 64f
// twin for double. The empty second argument is intended: it yields ownOMP_vlkmMul_ab_32f for the
// wrapper without a suffix. The templates must be declared before the macro is used.
#define VLKM_PRODUCT_FAMILY_NAMES(op)                    \
  VLKM_PRODUCT_SINGLE_NAMES(op)                          \
  VLKM_PRODUCT_TYPED_NAMES(ownMul_##op, _L_Contig)       \
  VLKM_PRODUCT_TYPED_NAMES(ownMul_##op, _L_Strided)      \
  VLKM_PRODUCT_TYPED_NAMES(ownOMP_vlkmMul_##op, )        \
  VLKM_PRODUCT_TYPED_NAMES(ownOMP_vlkmMul_##op, _L)      \
  VLKM_PRODUCT_TYPED_NAMES(ownOMP_vlkmMul_##op, _P)
