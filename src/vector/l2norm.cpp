// Euclidean norms of vectors: sqrt of the sum of the squares, all in the element
// type. The order of the additions is fixed per kernel (see reduce.h). A plain
// sum at the range limits is formed again, in the same order, over exactly
// scaled elements (the rule shared with FrobNorm, norm_range.h).
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "frame/access.h"
#include "frame/check.h"
#include "frame/measure.h"
#include "frame/parallel.h"
#include "reductions/norm_range.h"
#include "vector/reduce.h"
#include "vector/road.h"
#include "vlkm.h"

namespace vlkm {
namespace {

using red::Fix;
using red::Gen;
using red::Order;

// Object m at the range limits: the same order over scaled elements.
template <class T, class A>
[[gnu::noinline, gnu::cold]] T normAgain(const A& a, idx m, idx n, red::Order o, T s) {
  // The rescaling helper gets two callbacks over object m: one that hands it each of the n raw
  // elements, and one that reduces again with its per-element function sq in place of the plain
  // square. Passing the caller's o keeps the additions in the order that produced s.
  return norm::rescaled(s, [&](auto f) {
    for (idx i = 0; i < n; ++i) f(a.ld(m, i));
  }, [&](auto sq) { return red::reduce<T>(o, [&](idx i) -> T { return sq(a.ld(m, i)); }, n); });
}

// Takes one object at a time for any length. ord(m) supplies the order of object m, and the
// kernel's only status is vlkStatusOk, so arguments must be checked before it is called.
template <class T, class A, class Ord>
VlkStatusCode normRun(const A& a, const Plain<T>& dst, idx n, idx count, const Ord& ord) {
  for (idx m = 0; m < count; ++m) {
    auto t = [&](idx i) -> T {
      const T x = a.ld(m, i);
      return T(x * x);
    };
    const red::Order o = ord(m);
    const T s = red::reduce<T>(o, t, n);
    // The same o and s go on to normAgain, so a redone object differs from the plain road only in
    // its scaling. An ordinary sum costs one extra test.
    dst.st(m, norm::offRange(s) ? normAgain(a, m, n, o, s) : std::sqrt(s));
  }
  return vlkStatusOk;
}

template <class T>
constexpr T kInf = std::numeric_limits<T>::infinity();

// Builds the ord callback for normRun when one order serves every object. The order is captured by
// value, so the callback stays valid after this function returns.
template <class T>
auto same(Order o) {
  return [o](idx) { return o; };
}

// Lengths 3 to 6: objects [0, split) in the fixed order F1, [split, count) in
// F2, L objects at a time in lanes (see reduce.h); lanes whose sums are at the
// range limits take the cold road one object at a time.
template <class T, Fix F1, Fix F2 = F1, class A>
VlkStatusCode normLanes(const A& a, const Plain<T>& dst, idx n, idx count, idx split) {
  // The run-time n becomes a compile-time N here, so callers must have established that n is 3 to
  // 6.
  return red::withLength(n, [&](auto len) {
    constexpr int N = decltype(len)::value;
    // The true argument sets Thirds: gathered float 3-vectors then arrive in three raw registers
    // instead of six. That is allowed because squaring works on each element alone, wherever it
    // sits in a register.
    return lanes::withGangs<T, N, true>(
        [&](const auto& g) {
          const red::Terms<T, N, std::decay_t<decltype(g)>> squares(g);
          auto outIn = [&](auto order) {
            // Called with the first object m and its sums s. V is T for one object and a register
            // for L objects starting at m, so one body serves both widths.
            return [&a, n, base = dst.base](idx m, auto s) {
              using V = decltype(s);
              // Names the same Fix that formed s, so that normAgain repeats these additions and
              // not those of the other run.
              constexpr Order o{decltype(order)::value, Gen::Run, 0};
              // Every lane gets its root first, including lanes about to be replaced, so the store
              // has to stay after the repair below.
              V r = lanes::sqrtOf(s);
              if constexpr (lanes::isLanes<V>) {
                // A float element of 1e20 squares to 1e40, above the float maximum of about
                // 3.4e38, so its lane's sum is infinite and gets marked. A NaN sum fails both
                // comparisons and keeps its NaN root.
                const unsigned off = lanes::bitsOf(lanes::either(lanes::less(s, lanes::splat<V>(norm::Range<T>::low)),
                                                                 lanes::equal(s, lanes::splat<V>(kInf<T>))));
                // With off equal to binary 0100, only lane 2 is redone, as object m + 2 from s[2].
                // The other lanes keep their roots.
                if (off)
                  for (int l = 0; l < lanes::kL<T>; ++l)
                    if (off >> l & 1u) r[l] = normAgain(a, m + l, n, o, s[l]);
              } else if (norm::offRange(s)) {
                r = normAgain(a, m, n, o, s);
              }
              red::storeSums(base, m, r);
            };
          };
          red::fixedRun<T, N, F1>(0, split, squares, outIn(std::integral_constant<Fix, F1>{}));
          // When F1 equals F2 this second run is not compiled, so split must then equal count, or
          // the objects from split on would get no result.
          if constexpr (F2 != F1) red::fixedRun<T, N, F2>(split, count, squares, outIn(std::integral_constant<Fix, F2>{}));
          return vlkStatusOk;
        },
        listed<N>(a));
  });
}
// One order for all objects: passing count as split as well makes the first run cover everything.
template <class T, Fix F, class A>
VlkStatusCode normLanes(const A& a, const Plain<T>& dst, idx n, idx count) {
  return normLanes<T, F>(a, dst, n, count, count);
}
// Guards normLanes. Lengths 1, 2 and above 6 go to normRun.
inline bool fixedLength(idx n) { return n >= 3 && n <= 6; }

// ---- single vectors ------------------------------------------------------------------
template <class T>
VlkStatusCode ownL2Norm_v_Contig(const T* p, T* pDst, int n) {
  // The peel is taken from the address of p, so the order of additions can depend on where the
  // vector lies in memory, not only on its values.
  const Order o{isF<T> ? Fix::Grouped : Fix::Even, Gen::Blocked, red::peel<T>(p)};
  return normRun(vec1<true>(p), plain(pDst), n, 1, same<T>(o));
}
template <class T>
VlkStatusCode ownL2Norm_v_Strided(const T* p, int es, T* pDst, int n) {
  return normRun(vec1(p, es), plain(pDst), n, 1, same<T>({Fix::Rotated, Gen::Blocked, 0}));
}
// Pointer-per-element vectors and arrays: the float peel comes from the pointer array's address.
template <class T, class A>
VlkStatusCode ownL2Norm_P(const A& a, const Plain<T>& dst, idx n, idx count, const void* pp) {
  if (fixedLength(n)) return normLanes<T, Fix::Rotated>(a, dst, n, count);
  // pp is used only for its address here; the elements are read through a.
  return normRun(a, dst, n, count, same<T>({Fix::Rotated, Gen::Blocked, isF<T> ? red::peel<T>(pp) : 0}));
}

// ---- arrays ------------------------------------------------------------------------
// Contiguous arrays: float lengths 3 to 6 in array orders (length 5 by full groups
// of four objects from the run's first one), other lengths Z in the standard
// layout and the blocked sum without peel in the pointer-per-object layout.
template <class T, class A>
VlkStatusCode ownL2Norm_va_Contig(const A& a, const Plain<T>& dst, idx n, idx count, Gen gen) {
  if constexpr (isF<T>) {
    // For count 10 the split is 8: objects 0 to 7 use Interl5, and 8 and 9 use Grouped. With count
    // 3 the split is 0 and all use Grouped.
    if (n == 5) return normLanes<T, Fix::Interl5, Fix::Grouped>(a, dst, n, count, count / 4 * 4);
    if (n == 6) return normLanes<T, Fix::Even>(a, dst, n, count);
    // Only lengths 3 and 4 get this far, since 5 and 6 have returned above.
    if (fixedLength(n)) return normLanes<T, Fix::Seq>(a, dst, n, count);
    return normRun(a, dst, n, count, same<T>({Fix::Seq, gen, 0}));
  } else {
    if (fixedLength(n)) return normLanes<T, Fix::Even>(a, dst, n, count);
    return normRun(a, dst, n, count, same<T>({Fix::Even, gen, 0}));
  }
}
template <class T, class A>
VlkStatusCode ownL2Norm_va_Strided(const A& a, const Plain<T>& dst, idx n, idx count) {
  if (fixedLength(n)) return normLanes<T, Fix::Rotated>(a, dst, n, count);
  return normRun(a, dst, n, count, same<T>({Fix::Rotated, Gen::Blocked, 0}));
}

constexpr std::int64_t kNormThreshold = 1500;

// ---- entry points ------------------------------------------------------------------
template <class T>
VlkStatusCode normV(const T* p, int es, T* pDst, int n) {
  // A nonzero status leaves before any kernel runs, so pDst is not written.
  if (VlkStatusCode st = Check<T>().null(p, pDst).size(n).stride(es)) return st;
  // The stride selects the order of additions as well as the access, so equal values stored with a
  // gap may round differently.
  return contiguous<T>(es) ? ownL2Norm_v_Contig(p, pDst, n) : ownL2Norm_v_Strided(p, es, pDst, n);
}
template <class T>
VlkStatusCode normVP(const T** pp, int off, T* pDst, int n) {
  if (VlkStatusCode st = Check<T>().null(pp, pDst).size(n).offset(off)) return st;
  return ownL2Norm_P<T>(vec1P(ptrs(pp), off), plain(pDst), n, 1, pp);
}
template <class T>
VlkStatusCode normVa(const T* p, int objS, int es, T* pDst, int n, int count) {
  if (VlkStatusCode st = Check<T>().null(p, pDst).count(count).size(n).stride(objS, es)) return st;
  const bool c = contiguous<T>(es);
  const auto dst = plain(pDst);
  // Source and destination are both moved to s, so kernels count objects from 0 within their run:
  // with s = 8, their object 1 is object 9 of the call and writes result 9.
  return road(work(n) * count, kNormThreshold, count, [&](idx s, idx len) {
    if (c) return ownL2Norm_va_Contig<T>(vecS<true>(p, objS).at(s), dst.at(s), n, len, Gen::Run);
    return ownL2Norm_va_Strided<T>(vecS(p, objS, es).at(s), dst.at(s), n, len);
  });
}
template <class T>
VlkStatusCode normVaL(const T** pp, int off, int es, T* pDst, int n, int count) {
  if (VlkStatusCode st = Check<T>().null(pp, pDst).count(count).size(n).stride(es).offset(off)) return st;
  const bool c = contiguous<T>(es);
  const auto dst = plain(pDst);
  return road(work(n) * count, kNormThreshold, count, [&](idx s, idx len) {
    if (c) return ownL2Norm_va_Contig<T>(vecL<true>(ptrs(pp), off).at(s), dst.at(s), n, len, Gen::Blocked);
    return ownL2Norm_va_Strided<T>(vecL(ptrs(pp), off, es).at(s), dst.at(s), n, len);
  });
}
template <class T>
VlkStatusCode normVaP(const T** pp, int off, int objS, T* pDst, int n, int count) {
  if (VlkStatusCode st = Check<T>().null(pp, pDst).count(count).size(n).stride(objS).offset(off)) return st;
  const auto dst = plain(pDst);
  return road(work(n) * count, kNormThreshold, count, [&](idx s, idx len) {
    // pp is passed without moving it by s, so every run derives the same peel however the objects
    // are divided.
    return ownL2Norm_P<T>(vecP(ptrs(pp), off, objS).at(s), dst.at(s), n, len, pp);
  });
}

}  // namespace
}  // namespace vlkm

using namespace vlkm;

extern "C" {
// The exported functions only forward their arguments; the pointer type selects T, and all checks
// happen in the templates.
VLKM_API VlkStatusCode vlkmL2Norm_v_32f(const float* pSrc, int srcElemStride, float* pDst, int length) { return normV(pSrc, srcElemStride, pDst, length); }
VLKM_API VlkStatusCode vlkmL2Norm_v_64f(const double* pSrc, int srcElemStride, double* pDst, int length) { return normV(pSrc, srcElemStride, pDst, length); }
VLKM_API VlkStatusCode vlkmL2Norm_v_32f_P(const float** ppSrc, int srcPtrOffset, float* pDst, int length) { return normVP(ppSrc, srcPtrOffset, pDst, length); }
VLKM_API VlkStatusCode vlkmL2Norm_v_64f_P(const double** ppSrc, int srcPtrOffset, double* pDst, int length) { return normVP(ppSrc, srcPtrOffset, pDst, length); }
VLKM_API VlkStatusCode vlkmL2Norm_va_32f(const float* pSrc, int srcObjStride, int srcElemStride, float* pDst, int length, int count) { return normVa(pSrc, srcObjStride, srcElemStride, pDst, length, count); }
VLKM_API VlkStatusCode vlkmL2Norm_va_64f(const double* pSrc, int srcObjStride, int srcElemStride, double* pDst, int length, int count) { return normVa(pSrc, srcObjStride, srcElemStride, pDst, length, count); }
VLKM_API VlkStatusCode vlkmL2Norm_va_32f_L(const float** ppSrc, int srcPtrOffset, int srcElemStride, float* pDst, int length, int count) { return normVaL(ppSrc, srcPtrOffset, srcElemStride, pDst, length, count); }
VLKM_API VlkStatusCode vlkmL2Norm_va_64f_L(const double** ppSrc, int srcPtrOffset, int srcElemStride, double* pDst, int length, int count) { return normVaL(ppSrc, srcPtrOffset, srcElemStride, pDst, length, count); }
// The second integer is the object stride here, whereas in the _L form that position holds the
// element stride.
VLKM_API VlkStatusCode vlkmL2Norm_va_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float* pDst, int length, int count) { return normVaP(ppSrc, srcPtrOffset, srcObjStride, pDst, length, count); }
VLKM_API VlkStatusCode vlkmL2Norm_va_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double* pDst, int length, int count) { return normVaP(ppSrc, srcPtrOffset, srcObjStride, pDst, length, count); }
}
