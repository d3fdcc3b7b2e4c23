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
#include "frame/access.h"
#include "frame/check.h"
#include "frame/parallel.h"
#include "vlkm.h"

namespace vlkm {
namespace {

using madd::Way;

template <bool Tr, class A>
auto tr(const A& a) {
  if constexpr (Tr) return trans(a);
  else return a;
}

template <class F>
decltype(auto) withContig(bool contig, F f) {
  if (contig) return f(std::true_type{});
  return f(std::false_type{});
}

template <Way W, class Op, class A, class B, class D>
VlkStatusCode road(bool parallel, const A& a, const B& b, const D& d, int width, int height, int count) {
  if (!parallel) return madd::run<W, Op>(a, b, d, width, height, count);
  return runChunks(count, {}, [&](idx s, idx n, void*) {
    return madd::run<W, Op>(a.at(s), b.at(s), d.at(s), width, height, n);
  });
}

// Element values read and written, exact in 64 bits.
inline std::int64_t measureOne(int w, int h, int count) {
  return std::int64_t(w) * h * (2 * std::int64_t(count) + 1);
}
inline std::int64_t measureTwo(int w, int h, int count) { return 3 * std::int64_t(w) * h * count; }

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
#define MADDT_OPS(...)                       \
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
VlkStatusCode amS(const T* p1, int s1, int r1, int e1, const T* p2, int r2, int e2, T* pd, int sd, int rd, int ed,
                  int w, int h, int count) {
  if (VlkStatusCode st =
          Check<T>().null(p1, p2, pd).count(count).size(w, h).stride(s1, r1, e1, r2, e2, sd, rd, ed))
    return st;
  return arrayRoad<true, Op, T>(e1, e2, ed, measureOne(w, h, count), w, h, count,
                                MADDT_OPS(trans(matS<C>(p1, s1, r1, e1)), tr<T2>(single(mat1<C>(p2, r2, e2))),
                                          matS<C>(pd, sd, rd, ed)));
}
// Array with array (tama, tata).
template <class Op, bool T2, class T>
VlkStatusCode aaS(const T* p1, int s1, int r1, int e1, const T* p2, int s2, int r2, int e2, T* pd, int sd, int rd,
                  int ed, int w, int h, int count) {
  if (VlkStatusCode st =
          Check<T>().null(p1, p2, pd).count(count).size(w, h).stride(s1, r1, e1, s2, r2, e2, sd, rd, ed))
    return st;
  return arrayRoad<true, Op, T>(e1, e2, ed, measureTwo(w, h, count), w, h, count,
                                MADDT_OPS(trans(matS<C>(p1, s1, r1, e1)), tr<T2>(matS<C>(p2, s2, r2, e2)),
                                          matS<C>(pd, sd, rd, ed)));
}
// One matrix with an array (tma, tta).
template <class Op, bool T2, class T>
VlkStatusCode maS(const T* p1, int r1, int e1, const T* p2, int s2, int r2, int e2, T* pd, int sd, int rd, int ed,
                  int w, int h, int count) {
  if (VlkStatusCode st =
          Check<T>().null(p1, p2, pd).count(count).size(w, h).stride(r1, e1, s2, r2, e2, sd, rd, ed))
    return st;
  return arrayRoad<true, Op, T>(e1, e2, ed, measureOne(w, h, count), w, h, count,
                                MADDT_OPS(trans(single(mat1<C>(p1, r1, e1))), tr<T2>(matS<C>(p2, s2, r2, e2)),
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
VlkStatusCode amL(const T** pp1, int o1, int r1, int e1, const T* p2, int r2, int e2, T** ppd, int od, int rd, int ed,
                  int w, int h, int count) {
  if (VlkStatusCode st =
          Check<T>().null(pp1, p2, ppd).count(count).size(w, h).stride(r1, e1, r2, e2, rd, ed).offset(o1, od))
    return st;
  return arrayRoad<false, Op, T>(e1, e2, ed, measureOne(w, h, count), w, h, count,
                                 MADDT_OPS(trans(matL<C>(ptrs(pp1), o1, r1, e1)),
                                           tr<T2>(single(mat1<C>(p2, r2, e2))), matL<C>(ptrs(ppd), od, rd, ed)));
}
template <class Op, bool T2, class T>
VlkStatusCode aaL(const T** pp1, int o1, int r1, int e1, const T** pp2, int o2, int r2, int e2, T** ppd, int od,
                  int rd, int ed, int w, int h, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(pp1, pp2, ppd)
                             .count(count)
                             .size(w, h)
                             .stride(r1, e1, r2, e2, rd, ed)
                             .offset(o1, o2, od))
    return st;
  return arrayRoad<false, Op, T>(e1, e2, ed, measureTwo(w, h, count), w, h, count,
                                 MADDT_OPS(trans(matL<C>(ptrs(pp1), o1, r1, e1)),
                                           tr<T2>(matL<C>(ptrs(pp2), o2, r2, e2)), matL<C>(ptrs(ppd), od, rd, ed)));
}
template <class Op, bool T2, class T>
VlkStatusCode maL(const T* p1, int r1, int e1, const T** pp2, int o2, int r2, int e2, T** ppd, int od, int rd, int ed,
                  int w, int h, int count) {
  if (VlkStatusCode st =
          Check<T>().null(p1, pp2, ppd).count(count).size(w, h).stride(r1, e1, r2, e2, rd, ed).offset(o2, od))
    return st;
  return arrayRoad<false, Op, T>(e1, e2, ed, measureOne(w, h, count), w, h, count,
                                 MADDT_OPS(trans(single(mat1<C>(p1, r1, e1))),
                                           tr<T2>(matL<C>(ptrs(pp2), o2, r2, e2)), matL<C>(ptrs(ppd), od, rd, ed)));
}

// ---- pointer-per-element layout ---------------------------------------------------
inline bool parallelP(std::int64_t e) { return goesParallel(e, 2000, Threshold::Reaches); }

template <class Op, bool T2, class T>
VlkStatusCode amP(const T** pp1, int o1, int s1, const T** pp2, int o2, T** ppd, int od, int sd, int w, int h,
                  int count) {
  if (VlkStatusCode st = Check<T>().null(pp1, pp2, ppd).count(count).size(w, h).stride(s1, sd).offset(o1, o2, od))
    return st;
  return road<Way::BlockColumns, Op>(parallelP(measureOne(w, h, count)), trans(matP(ptrs(pp1), o1, s1, h)),
                                     tr<T2>(single(mat1P(ptrs(pp2), o2, cols<T2>(w, h)))),
                                     matP(ptrs(ppd), od, sd, w), w, h, count);
}
template <class Op, bool T2, class T>
VlkStatusCode aaP(const T** pp1, int o1, int s1, const T** pp2, int o2, int s2, T** ppd, int od, int sd, int w, int h,
                  int count) {
  if (VlkStatusCode st =
          Check<T>().null(pp1, pp2, ppd).count(count).size(w, h).stride(s1, s2, sd).offset(o1, o2, od))
    return st;
  return road<Way::BlockColumns, Op>(parallelP(measureTwo(w, h, count)), trans(matP(ptrs(pp1), o1, s1, h)),
                                     tr<T2>(matP(ptrs(pp2), o2, s2, cols<T2>(w, h))), matP(ptrs(ppd), od, sd, w),
                                     w, h, count);
}
template <class Op, bool T2, class T>
VlkStatusCode maP(const T** pp1, int o1, const T** pp2, int o2, int s2, T** ppd, int od, int sd, int w, int h,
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

// ---- the exports, one line each ---------------------------------------------------------
#define MADDT_S1(name, Op, Tr, T)                                                                                 \
  VLKM_API VlkStatusCode name(const T* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride,           \
                              const T* pSrc2, int src2RowStride, int src2ElemStride, T* pDst, int dstObjStride,   \
                              int dstRowStride, int dstElemStride, int width, int height, int count) {            \
    return amS<Op, Tr>(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, pSrc2, src2RowStride, src2ElemStride, \
                       pDst, dstObjStride, dstRowStride, dstElemStride, width, height, count);                    \
  }
#define MADDT_S2(name, Op, Tr, T)                                                                                 \
  VLKM_API VlkStatusCode name(const T* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride,           \
                              const T* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, T* pDst,  \
                              int dstObjStride, int dstRowStride, int dstElemStride, int width, int height,       \
                              int count) {                                                                        \
    return aaS<Op, Tr>(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, pSrc2, src2ObjStride, src2RowStride,  \
                       src2ElemStride, pDst, dstObjStride, dstRowStride, dstElemStride, width, height, count);    \
  }
#define MADDT_SM(name, Op, Tr, T)                                                                                 \
  VLKM_API VlkStatusCode name(const T* pSrc1, int src1RowStride, int src1ElemStride, const T* pSrc2,              \
                              int src2ObjStride, int src2RowStride, int src2ElemStride, T* pDst, int dstObjStride, \
                              int dstRowStride, int dstElemStride, int width, int height, int count) {            \
    return maS<Op, Tr>(pSrc1, src1RowStride, src1ElemStride, pSrc2, src2ObjStride, src2RowStride, src2ElemStride, \
                       pDst, dstObjStride, dstRowStride, dstElemStride, width, height, count);                    \
  }
#define MADDT_S0(name, Op, Tr, T)                                                                                 \
  VLKM_API VlkStatusCode name(const T* pSrc1, int src1RowStride, int src1ElemStride, const T* pSrc2,              \
                              int src2RowStride, int src2ElemStride, T* pDst, int dstRowStride, int dstElemStride, \
                              int width, int height) {                                                            \
    return mmS<Op, Tr>(pSrc1, src1RowStride, src1ElemStride, pSrc2, src2RowStride, src2ElemStride, pDst,          \
                       dstRowStride, dstElemStride, width, height);                                               \
  }
#define MADDT_L1(name, Op, Tr, T)                                                                                 \
  VLKM_API VlkStatusCode name(const T** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride,         \
                              const T* pSrc2, int src2RowStride, int src2ElemStride, T** ppDst, int dstPtrOffset, \
                              int dstRowStride, int dstElemStride, int width, int height, int count) {            \
    return amL<Op, Tr>(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, pSrc2, src2RowStride,                \
                       src2ElemStride, ppDst, dstPtrOffset, dstRowStride, dstElemStride, width, height, count);   \
  }
#define MADDT_L2(name, Op, Tr, T)                                                                                 \
  VLKM_API VlkStatusCode name(const T** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride,         \
                              const T** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride,         \
                              T** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width,        \
                              int height, int count) {                                                            \
    return aaL<Op, Tr>(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, ppSrc2, src2PtrOffset,               \
                       src2RowStride, src2ElemStride, ppDst, dstPtrOffset, dstRowStride, dstElemStride, width,    \
                       height, count);                                                                            \
  }
#define MADDT_LM(name, Op, Tr, T)                                                                                 \
  VLKM_API VlkStatusCode name(const T* pSrc1, int src1RowStride, int src1ElemStride, const T** ppSrc2,            \
                              int src2PtrOffset, int src2RowStride, int src2ElemStride, T** ppDst,                \
                              int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height,       \
                              int count) {                                                                        \
    return maL<Op, Tr>(pSrc1, src1RowStride, src1ElemStride, ppSrc2, src2PtrOffset, src2RowStride,                \
                       src2ElemStride, ppDst, dstPtrOffset, dstRowStride, dstElemStride, width, height, count);   \
  }
#define MADDT_P1(name, Op, Tr, T)                                                                                 \
  VLKM_API VlkStatusCode name(const T** ppSrc1, int src1PtrOffset, int src1ObjStride, const T** ppSrc2,           \
                              int src2PtrOffset, T** ppDst, int dstPtrOffset, int dstObjStride, int width,        \
                              int height, int count) {                                                            \
    return amP<Op, Tr>(ppSrc1, src1PtrOffset, src1ObjStride, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset,          \
                       dstObjStride, width, height, count);                                                       \
  }
#define MADDT_P2(name, Op, Tr, T)                                                                                 \
  VLKM_API VlkStatusCode name(const T** ppSrc1, int src1PtrOffset, int src1ObjStride, const T** ppSrc2,           \
                              int src2PtrOffset, int src2ObjStride, T** ppDst, int dstPtrOffset, int dstObjStride, \
                              int width, int height, int count) {                                                 \
    return aaP<Op, Tr>(ppSrc1, src1PtrOffset, src1ObjStride, ppSrc2, src2PtrOffset, src2ObjStride, ppDst,         \
                       dstPtrOffset, dstObjStride, width, height, count);                                         \
  }
#define MADDT_PM(name, Op, Tr, T)                                                                                 \
  VLKM_API VlkStatusCode name(const T** ppSrc1, int src1PtrOffset, const T** ppSrc2, int src2PtrOffset,           \
                              int src2ObjStride, T** ppDst, int dstPtrOffset, int dstObjStride, int width,        \
                              int height, int count) {                                                            \
    return maP<Op, Tr>(ppSrc1, src1PtrOffset, ppSrc2, src2PtrOffset, src2ObjStride, ppDst, dstPtrOffset,          \
                       dstObjStride, width, height, count);                                                       \
  }
#define MADDT_P0(name, Op, Tr, T)                                                                                 \
  VLKM_API VlkStatusCode name(const T** ppSrc1, int src1PtrOffset, const T** ppSrc2, int src2PtrOffset,           \
                              T** ppDst, int dstPtrOffset, int width, int height) {                               \
    return mmP<Op, Tr>(ppSrc1, src1PtrOffset, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset, width, height);         \
  }

// One shape in both types and its layouts: arrays in S, L and P; single
// matrices in S and P. Tr: the second operand is read transposed too.
#define MADDT_ARRAY(Op, desc, Tr, S, L, P)           \
  S(vlkm##Op##_##desc##_32f, Op, Tr, float)          \
  S(vlkm##Op##_##desc##_64f, Op, Tr, double)         \
  L(vlkm##Op##_##desc##_32f_L, Op, Tr, float)        \
  L(vlkm##Op##_##desc##_64f_L, Op, Tr, double)       \
  P(vlkm##Op##_##desc##_32f_P, Op, Tr, float)        \
  P(vlkm##Op##_##desc##_64f_P, Op, Tr, double)
#define MADDT_SINGLE(Op, desc, Tr)                   \
  MADDT_S0(vlkm##Op##_##desc##_32f, Op, Tr, float)   \
  MADDT_S0(vlkm##Op##_##desc##_64f, Op, Tr, double)  \
  MADDT_P0(vlkm##Op##_##desc##_32f_P, Op, Tr, float) \
  MADDT_P0(vlkm##Op##_##desc##_64f_P, Op, Tr, double)

extern "C" {
MADDT_SINGLE(Add, tm, false)
MADDT_ARRAY(Add, tam, false, MADDT_S1, MADDT_L1, MADDT_P1)
MADDT_ARRAY(Add, tama, false, MADDT_S2, MADDT_L2, MADDT_P2)
MADDT_SINGLE(Sub, tm, false)
MADDT_ARRAY(Sub, tam, false, MADDT_S1, MADDT_L1, MADDT_P1)
MADDT_ARRAY(Sub, tama, false, MADDT_S2, MADDT_L2, MADDT_P2)
MADDT_ARRAY(Sub, tma, false, MADDT_SM, MADDT_LM, MADDT_PM)
MADDT_SINGLE(Add, tt, true)
MADDT_ARRAY(Add, tat, true, MADDT_S1, MADDT_L1, MADDT_P1)
MADDT_ARRAY(Add, tata, true, MADDT_S2, MADDT_L2, MADDT_P2)
MADDT_SINGLE(Sub, tt, true)
MADDT_ARRAY(Sub, tat, true, MADDT_S1, MADDT_L1, MADDT_P1)
MADDT_ARRAY(Sub, tata, true, MADDT_S2, MADDT_L2, MADDT_P2)
MADDT_ARRAY(Sub, tta, true, MADDT_SM, MADDT_LM, MADDT_PM)
}
