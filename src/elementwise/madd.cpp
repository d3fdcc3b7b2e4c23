// Add and Sub of matrices whose first operand is read as stored: mm, mam,
// mama, mma, with the second operand plain or read transposed (mt, mat, mata,
// mta), in both element types and every layout.
//
// Each export checks its arguments in its own order, measures its work (the
// element values it reads and writes) and runs one kernel over the whole
// array or, when the measure reaches the threshold, the same kernel on every
// thread's chunk. The kernels are those of madd_kernels.h; which way a kernel
// goes through the array (see there) depends on layout, contiguity and shape.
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

template <class T>
bool parallelS(std::int64_t e, bool contig) {
  const std::int64_t t = (sizeof(T) == 4 && contig) ? 3000 : 2000;
  return goesParallel(e, t, Threshold::Reaches);
}
inline bool parallel2000(std::int64_t e) { return goesParallel(e, 2000, Threshold::Reaches); }

// Ways: contiguous standard arrays with plain operands read each object as a
// block at orders 3 to 6; so do the contiguous float pointer-per-object ones;
// the pointer-per-element kernels do (storing column by column) except for mat
// and mata; every other kernel goes element by element.
template <bool Tr, bool C>
constexpr Way kWayS = (C && !Tr) ? Way::Block : Way::Seq;
template <class T, bool Tr, bool C>
constexpr Way kWayL = (C && !Tr && sizeof(T) == 4) ? Way::Block : Way::Seq;
template <bool Tr, bool Src1Single>
constexpr Way kWayP = (!Tr || Src1Single) ? Way::BlockColumns : Way::Seq;

// Contiguity, road and kernel way of a standard or pointer-per-object array
// call; make(cf) builds the (src1, src2, dst) accessors for the contiguity cf.
struct LayoutS {
  template <class T, bool Tr, bool C>
  static constexpr Way way = kWayS<Tr, C>;
  template <class T>
  static bool parallel(std::int64_t e, bool contig) {
    return parallelS<T>(e, contig);
  }
};
struct LayoutL {
  template <class T, bool Tr, bool C>
  static constexpr Way way = kWayL<T, Tr, C>;
  template <class T>
  static bool parallel(std::int64_t e, bool) {
    return parallel2000(e);
  }
};
template <class Lay, class Op, bool Tr, class T, class Make>
VlkStatusCode arrayRoad(int e1, int e2, int ed, std::int64_t e, int w, int h, int count, Make make) {
  const bool contig = contiguous<T>(e1, e2, ed);
  const bool par = Lay::template parallel<T>(e, contig);
  return withContig(contig, [&](auto cf) {
    const auto [a, b, d] = make(cf);
    return road<Lay::template way<T, Tr, decltype(cf)::value>, Op>(par, a, b, d, w, h, count);
  });
}
#define MADD_OPS(...)                              \
  [&](auto cf) {                                   \
    constexpr bool C = decltype(cf)::value;        \
    return std::make_tuple(__VA_ARGS__);           \
  }

// Standard mam and mma test strides before sizes; the other shapes sizes first.
template <class T, class... S>
Check<T>& sizesAndStrides(Check<T>& ck, bool stridesFirst, int w, int h, S... s) {
  return stridesFirst ? ck.stride(s...).size(w, h) : ck.size(w, h).stride(s...);
}

// ---- standard layout ------------------------------------------------------------
// Array minus/plus one matrix (mam, mat). Plain: strides before sizes.
template <class Op, bool Tr, class T>
VlkStatusCode mamS(const T* p1, int s1, int r1, int e1, const T* p2, int r2, int e2, T* pd, int sd, int rd, int ed,
                   int w, int h, int count) {
  Check<T> ck;
  if (VlkStatusCode st = sizesAndStrides(ck.null(p1, p2, pd).count(count), !Tr, w, h, s1, r1, e1, r2, e2, sd, rd, ed))
    return st;
  return arrayRoad<LayoutS, Op, Tr, T>(e1, e2, ed, measureOne(w, h, count), w, h, count,
                                        MADD_OPS(matS<C>(p1, s1, r1, e1),
                                                 tr<Tr>(single(mat1<C>(p2, r2, e2))),
                                                 matS<C>(pd, sd, rd, ed)));
}
// Array with array (mama, mata): sizes before strides.
template <class Op, bool Tr, class T>
VlkStatusCode mamaS(const T* p1, int s1, int r1, int e1, const T* p2, int s2, int r2, int e2, T* pd, int sd, int rd,
                    int ed, int w, int h, int count) {
  if (VlkStatusCode st =
          Check<T>().null(p1, p2, pd).count(count).size(w, h).stride(s1, r1, e1, s2, r2, e2, sd, rd, ed))
    return st;
  return arrayRoad<LayoutS, Op, Tr, T>(e1, e2, ed, measureTwo(w, h, count), w, h, count,
                                        MADD_OPS(matS<C>(p1, s1, r1, e1),
                                                 tr<Tr>(matS<C>(p2, s2, r2, e2)),
                                                 matS<C>(pd, sd, rd, ed)));
}
// One matrix with an array (mma, mta). Plain: strides before sizes.
template <class Op, bool Tr, class T>
VlkStatusCode mmaS(const T* p1, int r1, int e1, const T* p2, int s2, int r2, int e2, T* pd, int sd, int rd, int ed,
                   int w, int h, int count) {
  Check<T> ck;
  if (VlkStatusCode st = sizesAndStrides(ck.null(p1, p2, pd).count(count), !Tr, w, h, r1, e1, s2, r2, e2, sd, rd, ed))
    return st;
  return arrayRoad<LayoutS, Op, Tr, T>(e1, e2, ed, measureOne(w, h, count), w, h, count,
                                        MADD_OPS(single(mat1<C>(p1, r1, e1)),
                                                 tr<Tr>(matS<C>(p2, s2, r2, e2)),
                                                 matS<C>(pd, sd, rd, ed)));
}
// Two single matrices (mm, mt).
template <class Op, bool Tr, class T>
VlkStatusCode mmS(const T* p1, int r1, int e1, const T* p2, int r2, int e2, T* pd, int rd, int ed, int w, int h) {
  if (VlkStatusCode st = Check<T>().null(p1, p2, pd).size(w, h).stride(r1, e1, r2, e2, rd, ed)) return st;
  return withContig(contiguous<T>(e1, e2, ed), [&](auto cf) {
    constexpr bool C = decltype(cf)::value;
    return madd::run<Way::Seq, Op>(mat1<C>(p1, r1, e1), tr<Tr>(mat1<C>(p2, r2, e2)), mat1<C>(pd, rd, ed), w, h, 1);
  });
}

// ---- pointer-per-object layout ----------------------------------------------------
template <class Op, bool Tr, class T>
VlkStatusCode mamL(const T** pp1, int o1, int r1, int e1, const T* p2, int r2, int e2, T** ppd, int od, int rd,
                   int ed, int w, int h, int count) {
  if (VlkStatusCode st =
          Check<T>().null(pp1, p2, ppd).count(count).size(w, h).stride(r1, e1, r2, e2, rd, ed).offset(o1, od))
    return st;
  return arrayRoad<LayoutL, Op, Tr, T>(e1, e2, ed, measureOne(w, h, count), w, h, count,
                                        MADD_OPS(matL<C>(ptrs(pp1), o1, r1, e1),
                                                 tr<Tr>(single(mat1<C>(p2, r2, e2))),
                                                 matL<C>(ptrs(ppd), od, rd, ed)));
}
template <class Op, bool Tr, class T>
VlkStatusCode mamaL(const T** pp1, int o1, int r1, int e1, const T** pp2, int o2, int r2, int e2, T** ppd, int od,
                    int rd, int ed, int w, int h, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(pp1, pp2, ppd)
                             .count(count)
                             .size(w, h)
                             .stride(r1, e1, r2, e2, rd, ed)
                             .offset(o1, o2, od))
    return st;
  return arrayRoad<LayoutL, Op, Tr, T>(e1, e2, ed, measureTwo(w, h, count), w, h, count,
                                        MADD_OPS(matL<C>(ptrs(pp1), o1, r1, e1),
                                                 tr<Tr>(matL<C>(ptrs(pp2), o2, r2, e2)),
                                                 matL<C>(ptrs(ppd), od, rd, ed)));
}
template <class Op, bool Tr, class T>
VlkStatusCode mmaL(const T* p1, int r1, int e1, const T** pp2, int o2, int r2, int e2, T** ppd, int od, int rd,
                   int ed, int w, int h, int count) {
  if (VlkStatusCode st =
          Check<T>().null(p1, pp2, ppd).count(count).size(w, h).stride(r1, e1, r2, e2, rd, ed).offset(o2, od))
    return st;
  return arrayRoad<LayoutL, Op, Tr, T>(e1, e2, ed, measureOne(w, h, count), w, h, count,
                                        MADD_OPS(single(mat1<C>(p1, r1, e1)),
                                                 tr<Tr>(matL<C>(ptrs(pp2), o2, r2, e2)),
                                                 matL<C>(ptrs(ppd), od, rd, ed)));
}

// ---- pointer-per-element layout ---------------------------------------------------
// A transposed second source is stored with `height` columns.
template <bool Tr>
int src2Cols(int w, int h) {
  return Tr ? h : w;
}

template <class Op, bool Tr, class T>
VlkStatusCode mamP(const T** pp1, int o1, int s1, const T** pp2, int o2, T** ppd, int od, int sd, int w, int h,
                   int count) {
  if (VlkStatusCode st = Check<T>().null(pp1, pp2, ppd).count(count).size(w, h).stride(s1, sd).offset(o1, o2, od))
    return st;
  return road<kWayP<Tr, false>, Op>(parallel2000(measureOne(w, h, count)), matP(ptrs(pp1), o1, s1, w),
                                    tr<Tr>(single(mat1P(ptrs(pp2), o2, src2Cols<Tr>(w, h)))),
                                    matP(ptrs(ppd), od, sd, w), w, h, count);
}
template <class Op, bool Tr, class T>
VlkStatusCode mamaP(const T** pp1, int o1, int s1, const T** pp2, int o2, int s2, T** ppd, int od, int sd, int w,
                    int h, int count) {
  if (VlkStatusCode st =
          Check<T>().null(pp1, pp2, ppd).count(count).size(w, h).stride(s1, s2, sd).offset(o1, o2, od))
    return st;
  return road<kWayP<Tr, false>, Op>(parallel2000(measureTwo(w, h, count)), matP(ptrs(pp1), o1, s1, w),
                                    tr<Tr>(matP(ptrs(pp2), o2, s2, src2Cols<Tr>(w, h))),
                                    matP(ptrs(ppd), od, sd, w), w, h, count);
}
template <class Op, bool Tr, class T>
VlkStatusCode mmaP(const T** pp1, int o1, const T** pp2, int o2, int s2, T** ppd, int od, int sd, int w, int h,
                   int count) {
  if (VlkStatusCode st = Check<T>().null(pp1, pp2, ppd).count(count).size(w, h).stride(s2, sd).offset(o1, o2, od))
    return st;
  return road<kWayP<Tr, true>, Op>(parallel2000(measureOne(w, h, count)), single(mat1P(ptrs(pp1), o1, w)),
                                   tr<Tr>(matP(ptrs(pp2), o2, s2, src2Cols<Tr>(w, h))),
                                   matP(ptrs(ppd), od, sd, w), w, h, count);
}
template <class Op, bool Tr, class T>
VlkStatusCode mmP(const T** pp1, int o1, const T** pp2, int o2, T** ppd, int od, int w, int h) {
  if (VlkStatusCode st = Check<T>().null(pp1, pp2, ppd).size(w, h).offset(o1, o2, od)) return st;
  return madd::run<Way::BlockColumns, Op>(mat1P(ptrs(pp1), o1, w), tr<Tr>(mat1P(ptrs(pp2), o2, src2Cols<Tr>(w, h))),
                                          mat1P(ptrs(ppd), od, w), w, h, 1);
}

}  // namespace
}  // namespace vlkm

using namespace vlkm;
using madd::Add;
using madd::Sub;

#include "elementwise/madd_exports.h"

extern "C" {
MADD_ARRAY(Add, mam, false, MADD_S1, MADD_L1, MADD_P1)
MADD_ARRAY(Add, mama, false, MADD_S2, MADD_L2, MADD_P2)
MADD_ARRAY(Add, mat, true, MADD_S1, MADD_L1, MADD_P1)
MADD_SINGLE(Add, mm, false)
MADD_ARRAY(Sub, mam, false, MADD_S1, MADD_L1, MADD_P1)
MADD_ARRAY(Sub, mama, false, MADD_S2, MADD_L2, MADD_P2)
MADD_ARRAY(Sub, mat, true, MADD_S1, MADD_L1, MADD_P1)
MADD_ARRAY(Sub, mata, true, MADD_S2, MADD_L2, MADD_P2)
MADD_ARRAY(Sub, mma, false, MADD_SM, MADD_LM, MADD_PM)
MADD_ARRAY(Sub, mta, true, MADD_SM, MADD_LM, MADD_PM)
MADD_SINGLE(Sub, mm, false)
MADD_SINGLE(Sub, mt, true)
}
