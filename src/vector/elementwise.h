// Entry templates shared by Saxpy and LComb, as declarations over the
// element-wise engine: dst(m, i) = op(src1(m, i), src2(m, i)) for the objects
// in ascending order. Checks: pointers, count, size, strides, offsets.
// Measures: 2*n*count + n with one array and a single vector, 3*n*count with
// two arrays. A destination that is the same memory as a source (same base
// and strides, or same pointer array and offset) gets the values of separate
// memory (the engine's Whole walk).
#pragma once

#include <cstdint>

#include "elementwise/engine.h"
#include "frame/access.h"
#include "frame/check.h"
#include "frame/measure.h"
#include "frame/parallel.h"
#include "vector/road.h"
#include "vlkm.h"

namespace vlkm {

// Threshold of a call by contiguity.
struct Thr {
  // Both limits are in the unit of the measures below. The pointer-per-element templates take a
  // bare number instead, as they have no element strides to test.
  long long contig, strided;
  long long of(bool c) const { return c ? contig : strided; }
};

// work(2) stands first, so the product runs from left to right in its type and not in int: n 4
// with count 300000000 gives 2400000004, past a 32-bit int. With n 3 and count 1000 the result is
// 6003.
inline std::int64_t oneArrayMeasure(int n, int count) { return work(2) * n * count + n; }
inline std::int64_t twoArraysMeasure(int n, int count) { return work(3) * n * count; }

// Last step of the entry templates: hands checked arguments to the engine, with a vector of n
// elements as an n by 1 object. The accessors must come as destination, src1, src2, since their
// position alone tells the engine their role.
template <class Op, class... A>
VlkStatusCode ewCalc(const Op& op, bool parallel, int n, int count, const A&... a) {
  return ew::road<ew::Walk::Whole, true>(parallel, op, ew::Shape{n, 1, count}, a...);
}

template <class T, class Op>
VlkStatusCode ewVv(const Op& op, const T* p1, int es1, const T* p2, int es2, T* pd, int esd, int n) {
  // A nonzero status returns before the engine runs, so a rejected call leaves the destination as
  // it was. The templates below do the same.
  if (VlkStatusCode st = Check<T>().null(p1, p2, pd).size(n).stride(es1, es2, esd)) return st;
  // byContig turns the run-time answer into a type, so that C is a compile-time constant and the
  // accessors exist in a contiguous and a strided version. C is therefore read from the type of c,
  // not from its value.
  return ew::byContig(contiguous<T>(es1, es2, esd), [&](auto c) {
    constexpr bool C = decltype(c)::value;
    // A vector pair runs as one object and is not offered for parallel work, hence false and a
    // count of 1.
    return ewCalc(op, false, n, 1, ew::vec1<C>(pd, esd), ew::vec1<C>(p1, es1), ew::vec1<C>(p2, es2));
  });
}
template <class T, class Op>
VlkStatusCode ewVvP(const Op& op, const T** pp1, int off1, const T** pp2, int off2, T** ppd, int offd, int n) {
  if (VlkStatusCode st = Check<T>().null(pp1, pp2, ppd).size(n).offset(off1, off2, offd)) return st;
  // Pointer accessors have no contiguous version, so there is no byContig step. They take the
  // length n as well.
  return ewCalc(op, false, n, 1, ew::vec1P(ptrs(ppd), offd, n), ew::vec1P(ptrs(pp1), off1, n),
                ew::vec1P(ptrs(pp2), off2, n));
}

template <class T, class Op>
VlkStatusCode ewVav(const Op& op, Thr thr, const T* p1, int obj1, int es1, const T* p2, int es2, T* pd, int objd, int esd,
                    int n, int count) {
  if (VlkStatusCode st = Check<T>().null(p1, p2, pd).count(count).size(n).stride(obj1, es1, es2, objd, esd)) return st;
  // obj1 and objd are left out on purpose of the test: contiguity concerns the elements within an
  // object, so objects may lie apart and still use the contiguous accessors.
  const bool contig = contiguous<T>(es1, es2, esd);
  // The measure covers the whole call, and the limit it is held against depends on contig, so
  // contig must be known first.
  const bool par = goesParallel(oneArrayMeasure(n, count), thr.of(contig));
  return ew::byContig(contig, [&](auto c) {
    constexpr bool C = decltype(c)::value;
    return ewCalc(op, par, n, count, ew::vecS<C>(pd, objd, esd), ew::vecS<C>(p1, obj1, es1),
                  single(ew::vec1<C>(p2, es2)));
  });
}
template <class T, class Op>
VlkStatusCode ewVavL(const Op& op, Thr thr, const T** pp1, int off1, int es1, const T* p2, int es2, T** ppd, int offd,
                     int esd, int n, int count) {
  // The source array and the destination are both pointer lists with their own offsets; the single
  // vector p2 has a stride but no offset.
  if (VlkStatusCode st = Check<T>().null(pp1, p2, ppd).count(count).size(n).stride(es1, es2, esd).offset(off1, offd))
    return st;
  const bool contig = contiguous<T>(es1, es2, esd);
  const bool par = goesParallel(oneArrayMeasure(n, count), thr.of(contig));
  return ew::byContig(contig, [&](auto c) {
    constexpr bool C = decltype(c)::value;
    return ewCalc(op, par, n, count, ew::vecL<C>(ptrs(ppd), offd, esd), ew::vecL<C>(ptrs(pp1), off1, es1),
                  single(ew::vec1<C>(p2, es2)));
  });
}
template <class T, class Op>
VlkStatusCode ewVavP(const Op& op, std::int64_t thr, const T** pp1, int off1, int obj1, const T** pp2, int off2, T** ppd,
                     int offd, int objd, int n, int count) {
  // Object strides are checked for the array and the destination; the single vector pp2 has none,
  // only an offset.
  if (VlkStatusCode st =
          Check<T>().null(pp1, pp2, ppd).count(count).size(n).stride(obj1, objd).offset(off1, off2, offd))
    return st;
  return ewCalc(op, goesParallel(oneArrayMeasure(n, count), thr), n, count, ew::vecP(ptrs(ppd), offd, objd, n),
                ew::vecP(ptrs(pp1), off1, obj1, n), single(ew::vec1P(ptrs(pp2), off2, n)));
}
template <class T, class Op>
VlkStatusCode ewVva(const Op& op, Thr thr, const T* p1, int es1, const T* p2, int obj2, int es2, T* pd, int objd, int esd,
                    int n, int count) {
  if (VlkStatusCode st = Check<T>().null(p1, p2, pd).count(count).size(n).stride(es1, obj2, es2, objd, esd)) return st;
  const bool contig = contiguous<T>(es1, es2, esd);
  const bool par = goesParallel(oneArrayMeasure(n, count), thr.of(contig));
  return ew::byContig(contig, [&](auto c) {
    constexpr bool C = decltype(c)::value;
    // The single vector is src1 here. It keeps the first place and is not swapped with the array,
    // because op may treat its two sources differently.
    return ewCalc(op, par, n, count, ew::vecS<C>(pd, objd, esd), single(ew::vec1<C>(p1, es1)),
                  ew::vecS<C>(p2, obj2, es2));
  });
}
template <class T, class Op>
VlkStatusCode ewVvaL(const Op& op, Thr thr, const T* p1, int es1, const T** pp2, int off2, int es2, T** ppd, int offd,
                     int esd, int n, int count) {
  if (VlkStatusCode st = Check<T>().null(p1, pp2, ppd).count(count).size(n).stride(es1, es2, esd).offset(off2, offd))
    return st;
  // The stride of the single vector counts as much as those of the lists: if it is not contiguous,
  // the strided accessors and the strided limit apply to the whole call.
  const bool contig = contiguous<T>(es1, es2, esd);
  const bool par = goesParallel(oneArrayMeasure(n, count), thr.of(contig));
  return ew::byContig(contig, [&](auto c) {
    constexpr bool C = decltype(c)::value;
    return ewCalc(op, par, n, count, ew::vecL<C>(ptrs(ppd), offd, esd), single(ew::vec1<C>(p1, es1)),
                  ew::vecL<C>(ptrs(pp2), off2, es2));
  });
}
template <class T, class Op>
VlkStatusCode ewVvaP(const Op& op, std::int64_t thr, const T** pp1, int off1, const T** pp2, int off2, int obj2, T** ppd,
                     int offd, int objd, int n, int count) {
  if (VlkStatusCode st =
          Check<T>().null(pp1, pp2, ppd).count(count).size(n).stride(obj2, objd).offset(off1, off2, offd))
    return st;
  // single() wraps pp1, so the same n pointers are used for all objects, while pp2 and ppd advance
  // by obj2 and objd.
  return ewCalc(op, goesParallel(oneArrayMeasure(n, count), thr), n, count, ew::vecP(ptrs(ppd), offd, objd, n),
                single(ew::vec1P(ptrs(pp1), off1, n)), ew::vecP(ptrs(pp2), off2, obj2, n));
}
template <class T, class Op>
VlkStatusCode ewVava(const Op& op, Thr thr, const T* p1, int obj1, int es1, const T* p2, int obj2, int es2, T* pd,
                     int objd, int esd, int n, int count) {
  if (VlkStatusCode st =
          Check<T>().null(p1, p2, pd).count(count).size(n).stride(obj1, es1, obj2, es2, objd, esd))
    return st;
  const bool contig = contiguous<T>(es1, es2, esd);
  // Two arrays take the larger measure: n 3 with count 1000 gives 9000, against 6003 with a single
  // vector, so the same limit is reached with fewer objects.
  const bool par = goesParallel(twoArraysMeasure(n, count), thr.of(contig));
  return ew::byContig(contig, [&](auto c) {
    constexpr bool C = decltype(c)::value;
    return ewCalc(op, par, n, count, ew::vecS<C>(pd, objd, esd), ew::vecS<C>(p1, obj1, es1),
                  ew::vecS<C>(p2, obj2, es2));
  });
}
template <class T, class Op>
VlkStatusCode ewVavaL(const Op& op, Thr thr, const T** pp1, int off1, int es1, const T** pp2, int off2, int es2, T** ppd,
                      int offd, int esd, int n, int count) {
  if (VlkStatusCode st =
          Check<T>().null(pp1, pp2, ppd).count(count).size(n).stride(es1, es2, esd).offset(off1, off2, offd))
    return st;
  // The destination stride is tested together with those of the sources, since C selects the
  // version of all three accessors at once.
  const bool contig = contiguous<T>(es1, es2, esd);
  const bool par = goesParallel(twoArraysMeasure(n, count), thr.of(contig));
  return ew::byContig(contig, [&](auto c) {
    constexpr bool C = decltype(c)::value;
    return ewCalc(op, par, n, count, ew::vecL<C>(ptrs(ppd), offd, esd), ew::vecL<C>(ptrs(pp1), off1, es1),
                  ew::vecL<C>(ptrs(pp2), off2, es2));
  });
}
template <class T, class Op>
VlkStatusCode ewVavaP(const Op& op, std::int64_t thr, const T** pp1, int off1, int obj1, const T** pp2, int off2,
                      int obj2, T** ppd, int offd, int objd, int n, int count) {
  if (VlkStatusCode st =
          Check<T>().null(pp1, pp2, ppd).count(count).size(n).stride(obj1, obj2, objd).offset(off1, off2, offd))
    return st;
  // Each pointer array has its own offset and object stride, and the destination again goes first.
  // The bare limit thr is used as it stands, with no choice by contiguity.
  return ewCalc(op, goesParallel(twoArraysMeasure(n, count), thr), n, count, ew::vecP(ptrs(ppd), offd, objd, n),
                ew::vecP(ptrs(pp1), off1, obj1, n), ew::vecP(ptrs(pp2), off2, obj2, n));
}

}  // namespace vlkm
