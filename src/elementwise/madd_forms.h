// Element-wise matrix Add and Sub: the entry templates of every shape (mm,
// mam, mama, mma and their transposed forms) in every layout, as declarations
// over the element-wise engine: checks in the export's order, the work
// measure and its threshold, the operands as accessors.
//
// T1, T2: the first or second source is read transposed. A transposed operand
// is passed as stored, width rows by height columns; result element (r, c)
// uses its stored element (c, r). Ways through an array, and what a
// destination sharing memory with a source gets, are the engine's (Whole
// walk): the same memory as a source element for element, plain or
// transposed, gives the separate result at every square order.
#pragma once

#include <cstdint>
#include <tuple>

#include "elementwise/engine.h"
#include "elementwise/ops.h"
#include "frame/access.h"
#include "frame/check.h"
#include "frame/measure.h"
#include "frame/parallel.h"
#include "vlkm.h"

namespace vlkm {
namespace madd {

using ew::Shape;
using ew::Walk;

template <bool Tr, class A>
auto tr(const A& a) {
  if constexpr (Tr) return trans(a);
  else return a;
}

// Stored columns of an operand in the pointer-per-element layout.
template <bool Tr>
int cols(int w, int h) {
  return Tr ? h : w;
}

// Element values read and written: count * w * h per array operand plus w * h
// for a single operand.
inline std::int64_t measureOne(int w, int h, int count) { return work(w) * h * (work(2) * count + 1); }
inline std::int64_t measureTwo(int w, int h, int count) { return work(3) * w * h * count; }

// Float standard-layout calls with contiguous elements go parallel when the
// measure reaches 3000, every other call when it reaches 2000.
template <class T>
bool parallel(std::int64_t e, bool standard, bool contig) {
  const std::int64_t t = (standard && sizeof(T) == 4 && contig) ? 3000 : 2000;
  return goesParallel(e, t, Threshold::Reaches);
}

// An array call of the standard or pointer-per-object layout: make(cf) builds
// (dst, src1, src2) for the contiguity cf.
template <class Op, class T, class Make>
VlkStatusCode arrays(bool standard, int e1, int e2, int ed, std::int64_t e, int w, int h, int count, Make make) {
  const bool contig = contiguous<T>(e1, e2, ed);
  const bool par = parallel<T>(e, standard, contig);
  return ew::byContig(contig, [&](auto cf) {
    return std::apply([&](const auto&... x) { return ew::road<Walk::Whole, false>(par, Op{}, Shape{w, h, count}, x...); },
                      make(cf));
  });
}
#define MADD_OPS(...)                       \
  [&](auto cf) {                            \
    constexpr bool C = decltype(cf)::value; \
    return std::make_tuple(__VA_ARGS__);    \
  }

// The standard mam and mma with both operands plain test strides before
// sizes; every other standard form sizes first.
template <bool StridesFirst, class T, class... S>
Check<T>& sizesAndStrides(Check<T>& ck, int w, int h, S... s) {
  return StridesFirst ? ck.stride(s...).size(w, h) : ck.size(w, h).stride(s...);
}

// ---- standard layout ----------------------------------------------------------------
// Array with one matrix (mam, mat, tam, tat).
template <class Op, bool T1, bool T2, class T>
VlkStatusCode mamS(const T* p1, int s1, int r1, int e1, const T* p2, int r2, int e2, T* pd, int sd, int rd, int ed,
                   int w, int h, int count) {
  Check<T> ck;
  if (VlkStatusCode st =
          sizesAndStrides<!T1 && !T2>(ck.null(p1, p2, pd).count(count), w, h, s1, r1, e1, r2, e2, sd, rd, ed))
    return st;
  return arrays<Op, T>(true, e1, e2, ed, measureOne(w, h, count), w, h, count,
                       MADD_OPS(matS<C>(pd, sd, rd, ed), tr<T1>(matS<C>(p1, s1, r1, e1)),
                                tr<T2>(single(mat1<C>(p2, r2, e2)))));
}
// Array with array (mama, mata, tama, tata): sizes before strides.
template <class Op, bool T1, bool T2, class T>
VlkStatusCode mamaS(const T* p1, int s1, int r1, int e1, const T* p2, int s2, int r2, int e2, T* pd, int sd, int rd,
                    int ed, int w, int h, int count) {
  if (VlkStatusCode st =
          Check<T>().null(p1, p2, pd).count(count).size(w, h).stride(s1, r1, e1, s2, r2, e2, sd, rd, ed))
    return st;
  return arrays<Op, T>(true, e1, e2, ed, measureTwo(w, h, count), w, h, count,
                       MADD_OPS(matS<C>(pd, sd, rd, ed), tr<T1>(matS<C>(p1, s1, r1, e1)),
                                tr<T2>(matS<C>(p2, s2, r2, e2))));
}
// One matrix with an array (mma, mta, tma, tta).
template <class Op, bool T1, bool T2, class T>
VlkStatusCode mmaS(const T* p1, int r1, int e1, const T* p2, int s2, int r2, int e2, T* pd, int sd, int rd, int ed,
                   int w, int h, int count) {
  Check<T> ck;
  if (VlkStatusCode st =
          sizesAndStrides<!T1 && !T2>(ck.null(p1, p2, pd).count(count), w, h, r1, e1, s2, r2, e2, sd, rd, ed))
    return st;
  return arrays<Op, T>(true, e1, e2, ed, measureOne(w, h, count), w, h, count,
                       MADD_OPS(matS<C>(pd, sd, rd, ed), tr<T1>(single(mat1<C>(p1, r1, e1))),
                                tr<T2>(matS<C>(p2, s2, r2, e2))));
}
// Two single matrices (mm, mt, tm, tt): never parallel.
template <class Op, bool T1, bool T2, class T>
VlkStatusCode mmS(const T* p1, int r1, int e1, const T* p2, int r2, int e2, T* pd, int rd, int ed, int w, int h) {
  if (VlkStatusCode st = Check<T>().null(p1, p2, pd).size(w, h).stride(r1, e1, r2, e2, rd, ed)) return st;
  return ew::byContig(contiguous<T>(e1, e2, ed), [&](auto cf) {
    constexpr bool C = decltype(cf)::value;
    return ew::run<Walk::Whole, false>(Op{}, Shape{w, h, 1}, mat1<C>(pd, rd, ed), tr<T1>(mat1<C>(p1, r1, e1)),
                                       tr<T2>(mat1<C>(p2, r2, e2)));
  });
}

// ---- pointer-per-object layout ---------------------------------------------------------
template <class Op, bool T1, bool T2, class T>
VlkStatusCode mamL(const T** pp1, int o1, int r1, int e1, const T* p2, int r2, int e2, T** ppd, int od, int rd,
                   int ed, int w, int h, int count) {
  if (VlkStatusCode st =
          Check<T>().null(pp1, p2, ppd).count(count).size(w, h).stride(r1, e1, r2, e2, rd, ed).offset(o1, od))
    return st;
  return arrays<Op, T>(false, e1, e2, ed, measureOne(w, h, count), w, h, count,
                       MADD_OPS(matL<C>(ptrs(ppd), od, rd, ed), tr<T1>(matL<C>(ptrs(pp1), o1, r1, e1)),
                                tr<T2>(single(mat1<C>(p2, r2, e2)))));
}
template <class Op, bool T1, bool T2, class T>
VlkStatusCode mamaL(const T** pp1, int o1, int r1, int e1, const T** pp2, int o2, int r2, int e2, T** ppd, int od,
                    int rd, int ed, int w, int h, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(pp1, pp2, ppd)
                             .count(count)
                             .size(w, h)
                             .stride(r1, e1, r2, e2, rd, ed)
                             .offset(o1, o2, od))
    return st;
  return arrays<Op, T>(false, e1, e2, ed, measureTwo(w, h, count), w, h, count,
                       MADD_OPS(matL<C>(ptrs(ppd), od, rd, ed), tr<T1>(matL<C>(ptrs(pp1), o1, r1, e1)),
                                tr<T2>(matL<C>(ptrs(pp2), o2, r2, e2))));
}
template <class Op, bool T1, bool T2, class T>
VlkStatusCode mmaL(const T* p1, int r1, int e1, const T** pp2, int o2, int r2, int e2, T** ppd, int od, int rd,
                   int ed, int w, int h, int count) {
  if (VlkStatusCode st =
          Check<T>().null(p1, pp2, ppd).count(count).size(w, h).stride(r1, e1, r2, e2, rd, ed).offset(o2, od))
    return st;
  return arrays<Op, T>(false, e1, e2, ed, measureOne(w, h, count), w, h, count,
                       MADD_OPS(matL<C>(ptrs(ppd), od, rd, ed), tr<T1>(single(mat1<C>(p1, r1, e1))),
                                tr<T2>(matL<C>(ptrs(pp2), o2, r2, e2))));
}

// ---- pointer-per-element layout -----------------------------------------------------------
template <class Op, class... A>
VlkStatusCode arraysP(std::int64_t e, int w, int h, int count, const A&... a) {
  return ew::road<Walk::Whole, false>(goesParallel(e, 2000, Threshold::Reaches), Op{}, Shape{w, h, count}, a...);
}

template <class Op, bool T1, bool T2, class T>
VlkStatusCode mamP(const T** pp1, int o1, int s1, const T** pp2, int o2, T** ppd, int od, int sd, int w, int h,
                   int count) {
  if (VlkStatusCode st = Check<T>().null(pp1, pp2, ppd).count(count).size(w, h).stride(s1, sd).offset(o1, o2, od))
    return st;
  return arraysP<Op>(measureOne(w, h, count), w, h, count, matP(ptrs(ppd), od, sd, w),
                     tr<T1>(matP(ptrs(pp1), o1, s1, cols<T1>(w, h))),
                     tr<T2>(single(mat1P(ptrs(pp2), o2, cols<T2>(w, h)))));
}
template <class Op, bool T1, bool T2, class T>
VlkStatusCode mamaP(const T** pp1, int o1, int s1, const T** pp2, int o2, int s2, T** ppd, int od, int sd, int w,
                    int h, int count) {
  if (VlkStatusCode st =
          Check<T>().null(pp1, pp2, ppd).count(count).size(w, h).stride(s1, s2, sd).offset(o1, o2, od))
    return st;
  return arraysP<Op>(measureTwo(w, h, count), w, h, count, matP(ptrs(ppd), od, sd, w),
                     tr<T1>(matP(ptrs(pp1), o1, s1, cols<T1>(w, h))),
                     tr<T2>(matP(ptrs(pp2), o2, s2, cols<T2>(w, h))));
}
template <class Op, bool T1, bool T2, class T>
VlkStatusCode mmaP(const T** pp1, int o1, const T** pp2, int o2, int s2, T** ppd, int od, int sd, int w, int h,
                   int count) {
  if (VlkStatusCode st = Check<T>().null(pp1, pp2, ppd).count(count).size(w, h).stride(s2, sd).offset(o1, o2, od))
    return st;
  return arraysP<Op>(measureOne(w, h, count), w, h, count, matP(ptrs(ppd), od, sd, w),
                     tr<T1>(single(mat1P(ptrs(pp1), o1, cols<T1>(w, h)))),
                     tr<T2>(matP(ptrs(pp2), o2, s2, cols<T2>(w, h))));
}
template <class Op, bool T1, bool T2, class T>
VlkStatusCode mmP(const T** pp1, int o1, const T** pp2, int o2, T** ppd, int od, int w, int h) {
  if (VlkStatusCode st = Check<T>().null(pp1, pp2, ppd).size(w, h).offset(o1, o2, od)) return st;
  return ew::run<Walk::Whole, false>(Op{}, Shape{w, h, 1}, mat1P(ptrs(ppd), od, w),
                                     tr<T1>(mat1P(ptrs(pp1), o1, cols<T1>(w, h))),
                                     tr<T2>(mat1P(ptrs(pp2), o2, cols<T2>(w, h))));
}

#undef MADD_OPS

}  // namespace madd
}  // namespace vlkm
