// Add and Sub of matrices whose first operand is read transposed: tm, tam,
// tama, tma (second operand as stored) and tt, tat, tata, tta (second operand
// read transposed too), in both element types and every layout.
//
// A transposed operand is passed as stored, width rows by height columns;
// result element (r, c) uses its stored element (c, r). The kernels are those
// of madd_kernels.h with Trans<> on the transposed operands. Ways through an
// array: contiguous standard and pointer-per-object calls and all
// pointer-per-element calls read each square object of order 3 to 6 as a
// block before storing it (the single operand once per call); strided calls
// and every other shape go element by element.
#include <cstdint>
#include <tuple>
#include <type_traits>

#include "elementwise/madd_kernels.h"
#include "elementwise/madd_road.h"
#include "frame/access.h"
#include "frame/check.h"
#include "frame/parallel.h"
#include "vlkm.h"

namespace vlkm {
namespace {

using madd::Way;

using madd::measureOne;
using madd::measureTwo;
using madd::road;
using madd::tr;
using madd::withContig;

// Float standard-layout calls with contiguous elements go parallel from 3000,
// every other call from 2000.
template <class T, bool Standard>
bool goParallel(std::int64_t e, bool contig) {
  const std::int64_t t = (Standard && sizeof(T) == 4 && contig) ? 3000 : 2000;
  return goesParallel(e, t, Threshold::Reaches);
}

template <bool C>
constexpr Way kWay = C ? Way::Block : Way::Seq;

template <bool Standard, class Op, class T, class Make>
VlkStatusCode arrayRoad(int e1, int e2, int ed, std::int64_t e, int w, int h, int count, Make make) {
  const bool contig = contiguous<T>(e1, e2, ed);
  const bool par = goParallel<T, Standard>(e, contig);
  return withContig(contig, [&](auto cf) {
    const auto [a, b, d] = make(cf);
    return road<kWay<decltype(cf)::value>, Op>(par, a, b, d, w, h, count);
  });
}
#define MADD_OPS(...)                       \
  [&](auto cf) {                             \
    constexpr bool C = decltype(cf)::value;  \
    return std::make_tuple(__VA_ARGS__);     \
  }

// Stored columns of an operand in the pointer-per-element layout.
template <bool Tr>
int cols(int w, int h) {
  return Tr ? h : w;
}

// ---- standard layout ------------------------------------------------------------
// Array with one matrix (tam, tat).
template <class Op, bool T2, class T>
VlkStatusCode mamS(const T* p1, int s1, int r1, int e1, const T* p2, int r2, int e2, T* pd, int sd, int rd, int ed,
                  int w, int h, int count) {
  if (VlkStatusCode st =
          Check<T>().null(p1, p2, pd).count(count).size(w, h).stride(s1, r1, e1, r2, e2, sd, rd, ed))
    return st;
  return arrayRoad<true, Op, T>(e1, e2, ed, measureOne(w, h, count), w, h, count,
                                MADD_OPS(trans(matS<C>(p1, s1, r1, e1)), tr<T2>(single(mat1<C>(p2, r2, e2))),
                                          matS<C>(pd, sd, rd, ed)));
}
// Array with array (tama, tata).
template <class Op, bool T2, class T>
VlkStatusCode mamaS(const T* p1, int s1, int r1, int e1, const T* p2, int s2, int r2, int e2, T* pd, int sd, int rd,
                  int ed, int w, int h, int count) {
  if (VlkStatusCode st =
          Check<T>().null(p1, p2, pd).count(count).size(w, h).stride(s1, r1, e1, s2, r2, e2, sd, rd, ed))
    return st;
  return arrayRoad<true, Op, T>(e1, e2, ed, measureTwo(w, h, count), w, h, count,
                                MADD_OPS(trans(matS<C>(p1, s1, r1, e1)), tr<T2>(matS<C>(p2, s2, r2, e2)),
                                          matS<C>(pd, sd, rd, ed)));
}
// One matrix with an array (tma, tta).
template <class Op, bool T2, class T>
VlkStatusCode mmaS(const T* p1, int r1, int e1, const T* p2, int s2, int r2, int e2, T* pd, int sd, int rd, int ed,
                  int w, int h, int count) {
  if (VlkStatusCode st =
          Check<T>().null(p1, p2, pd).count(count).size(w, h).stride(r1, e1, s2, r2, e2, sd, rd, ed))
    return st;
  return arrayRoad<true, Op, T>(e1, e2, ed, measureOne(w, h, count), w, h, count,
                                MADD_OPS(trans(single(mat1<C>(p1, r1, e1))), tr<T2>(matS<C>(p2, s2, r2, e2)),
                                          matS<C>(pd, sd, rd, ed)));
}
// Two single matrices (tm, tt).
template <class Op, bool T2, class T>
VlkStatusCode mmS(const T* p1, int r1, int e1, const T* p2, int r2, int e2, T* pd, int rd, int ed, int w, int h) {
  if (VlkStatusCode st = Check<T>().null(p1, p2, pd).size(w, h).stride(r1, e1, r2, e2, rd, ed)) return st;
  return withContig(contiguous<T>(e1, e2, ed), [&](auto cf) {
    constexpr bool C = decltype(cf)::value;
    return madd::run<kWay<C>, Op>(trans(mat1<C>(p1, r1, e1)), tr<T2>(mat1<C>(p2, r2, e2)), mat1<C>(pd, rd, ed), w,
                                  h, 1);
  });
}

// ---- pointer-per-object layout ----------------------------------------------------
template <class Op, bool T2, class T>
VlkStatusCode mamL(const T** pp1, int o1, int r1, int e1, const T* p2, int r2, int e2, T** ppd, int od, int rd, int ed,
                  int w, int h, int count) {
  if (VlkStatusCode st =
          Check<T>().null(pp1, p2, ppd).count(count).size(w, h).stride(r1, e1, r2, e2, rd, ed).offset(o1, od))
    return st;
  return arrayRoad<false, Op, T>(e1, e2, ed, measureOne(w, h, count), w, h, count,
                                 MADD_OPS(trans(matL<C>(ptrs(pp1), o1, r1, e1)),
                                           tr<T2>(single(mat1<C>(p2, r2, e2))), matL<C>(ptrs(ppd), od, rd, ed)));
}
template <class Op, bool T2, class T>
VlkStatusCode mamaL(const T** pp1, int o1, int r1, int e1, const T** pp2, int o2, int r2, int e2, T** ppd, int od,
                  int rd, int ed, int w, int h, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(pp1, pp2, ppd)
                             .count(count)
                             .size(w, h)
                             .stride(r1, e1, r2, e2, rd, ed)
                             .offset(o1, o2, od))
    return st;
  return arrayRoad<false, Op, T>(e1, e2, ed, measureTwo(w, h, count), w, h, count,
                                 MADD_OPS(trans(matL<C>(ptrs(pp1), o1, r1, e1)),
                                           tr<T2>(matL<C>(ptrs(pp2), o2, r2, e2)), matL<C>(ptrs(ppd), od, rd, ed)));
}
template <class Op, bool T2, class T>
VlkStatusCode mmaL(const T* p1, int r1, int e1, const T** pp2, int o2, int r2, int e2, T** ppd, int od, int rd, int ed,
                  int w, int h, int count) {
  if (VlkStatusCode st =
          Check<T>().null(p1, pp2, ppd).count(count).size(w, h).stride(r1, e1, r2, e2, rd, ed).offset(o2, od))
    return st;
  return arrayRoad<false, Op, T>(e1, e2, ed, measureOne(w, h, count), w, h, count,
                                 MADD_OPS(trans(single(mat1<C>(p1, r1, e1))),
                                           tr<T2>(matL<C>(ptrs(pp2), o2, r2, e2)), matL<C>(ptrs(ppd), od, rd, ed)));
}

// ---- pointer-per-element layout ---------------------------------------------------
inline bool parallelP(std::int64_t e) { return goesParallel(e, 2000, Threshold::Reaches); }

template <class Op, bool T2, class T>
VlkStatusCode mamP(const T** pp1, int o1, int s1, const T** pp2, int o2, T** ppd, int od, int sd, int w, int h,
                  int count) {
  if (VlkStatusCode st = Check<T>().null(pp1, pp2, ppd).count(count).size(w, h).stride(s1, sd).offset(o1, o2, od))
    return st;
  return road<Way::BlockColumns, Op>(parallelP(measureOne(w, h, count)), trans(matP(ptrs(pp1), o1, s1, h)),
                                     tr<T2>(single(mat1P(ptrs(pp2), o2, cols<T2>(w, h)))),
                                     matP(ptrs(ppd), od, sd, w), w, h, count);
}
template <class Op, bool T2, class T>
VlkStatusCode mamaP(const T** pp1, int o1, int s1, const T** pp2, int o2, int s2, T** ppd, int od, int sd, int w, int h,
                  int count) {
  if (VlkStatusCode st =
          Check<T>().null(pp1, pp2, ppd).count(count).size(w, h).stride(s1, s2, sd).offset(o1, o2, od))
    return st;
  return road<Way::BlockColumns, Op>(parallelP(measureTwo(w, h, count)), trans(matP(ptrs(pp1), o1, s1, h)),
                                     tr<T2>(matP(ptrs(pp2), o2, s2, cols<T2>(w, h))), matP(ptrs(ppd), od, sd, w),
                                     w, h, count);
}
template <class Op, bool T2, class T>
VlkStatusCode mmaP(const T** pp1, int o1, const T** pp2, int o2, int s2, T** ppd, int od, int sd, int w, int h,
                  int count) {
  if (VlkStatusCode st = Check<T>().null(pp1, pp2, ppd).count(count).size(w, h).stride(s2, sd).offset(o1, o2, od))
    return st;
  return road<Way::BlockColumns, Op>(parallelP(measureOne(w, h, count)), trans(single(mat1P(ptrs(pp1), o1, h))),
                                     tr<T2>(matP(ptrs(pp2), o2, s2, cols<T2>(w, h))), matP(ptrs(ppd), od, sd, w),
                                     w, h, count);
}
template <class Op, bool T2, class T>
VlkStatusCode mmP(const T** pp1, int o1, const T** pp2, int o2, T** ppd, int od, int w, int h) {
  if (VlkStatusCode st = Check<T>().null(pp1, pp2, ppd).size(w, h).offset(o1, o2, od)) return st;
  return madd::run<Way::BlockColumns, Op>(trans(mat1P(ptrs(pp1), o1, h)), tr<T2>(mat1P(ptrs(pp2), o2, cols<T2>(w, h))),
                                          mat1P(ptrs(ppd), od, w), w, h, 1);
}

}  // namespace
}  // namespace vlkm

using namespace vlkm;
using madd::Add;
using madd::Sub;

#include "elementwise/madd_exports.h"

extern "C" {
MADD_SINGLE(Add, tm, false)
MADD_ARRAY(Add, tam, false, MADD_S1, MADD_L1, MADD_P1)
MADD_ARRAY(Add, tama, false, MADD_S2, MADD_L2, MADD_P2)
MADD_SINGLE(Sub, tm, false)
MADD_ARRAY(Sub, tam, false, MADD_S1, MADD_L1, MADD_P1)
MADD_ARRAY(Sub, tama, false, MADD_S2, MADD_L2, MADD_P2)
MADD_ARRAY(Sub, tma, false, MADD_SM, MADD_LM, MADD_PM)
MADD_SINGLE(Add, tt, true)
MADD_ARRAY(Add, tat, true, MADD_S1, MADD_L1, MADD_P1)
MADD_ARRAY(Add, tata, true, MADD_S2, MADD_L2, MADD_P2)
MADD_SINGLE(Sub, tt, true)
MADD_ARRAY(Sub, tat, true, MADD_S1, MADD_L1, MADD_P1)
MADD_ARRAY(Sub, tata, true, MADD_S2, MADD_L2, MADD_P2)
MADD_ARRAY(Sub, tta, true, MADD_SM, MADD_LM, MADD_PM)
}
