// Trace: sum of the diagonal, with the addition order fixed per kernel.
//
// Orders 1, 2 and 7+ add from +0 in index order (Z). Orders 3..6 are unrolled
// in one of three orders: N (from d0, in index order), R (from the far end of
// the diagonal, see sumR) and Q (orders 4 and 5, pairs of the strided array
// kernel).
#include "frame/access.h"
#include "frame/check.h"
#include "frame/measure.h"
#include "frame/parallel.h"
#include "reductions/roads.h"
#include "reductions/thresholds.h"
#include "vlkm.h"

namespace vlkm {
namespace {

// Floating addition is not associative, so the order of the additions decides the last bits of a
// trace. In float, with the diagonal 16777216, 1, 1, N computes (16777216 + 1) + 1 and stays at
// 16777216, since each 1 is rounded away, while R adds 1 + 1 first and gives 16777218. Regrouping
// a sum below therefore changes results even where the algebra is the same.
enum class Sum { N, R, Q };

// Diagonal reads go through the accessor's ld, which lets traceOf serve the strided,
// pointer-per-object and pointer-per-element layouts with one body.
template <class A>
auto diag(const A& a, idx m, idx k) {
  return a.ld(m, k, k);
}

// Trace of object m, with S naming the order of the additions. S matters only for n from 3 to 6;
// for other n the three variants run the same loop, so callers may pass any S there.
template <Sum S, class A>
auto traceOf(const A& a, idx m, idx n) -> typename A::value_type {
  using T = typename A::value_type;
  auto d = [&](idx k) { return diag(a, m, k); };
  if (n >= 3 && n <= 6) {
    if constexpr (S == Sum::N) {
      // Starting from d(0) + d(1), not from zero, keeps a negative zero: a diagonal of three -0
      // gives -0 here, whereas the loop from +0 at the end would give +0.
      T s = d(0) + d(1);
      for (idx k = 2; k < n; ++k) s = s + d(k);
      return s;
    } else if constexpr (S == Sum::R) {
      // The default case is order 6, as the enclosing test admits only 3 to 6. R is not N
      // reversed: at order 5 it takes d3 + d4, then d2, and then d0 before d1.
      switch (n) {
        case 3: return (d(1) + d(2)) + d(0);
        case 4: return ((d(2) + d(3)) + d(1)) + d(0);
        case 5: return (((d(3) + d(4)) + d(2)) + d(0)) + d(1);
        default: return ((((d(4) + d(5)) + d(3)) + d(0)) + d(1)) + d(2);
      }
    } else {  // Q: orders 4 and 5 only
      // Swapping the operands of one addition does not change its rounded value, so order 4 gives
      // N's number, NaN payloads aside. Order 5 differs: it begins with d2 + d0, where N begins
      // with d0 + d1.
      if (n == 4) return ((d(1) + d(0)) + d(2)) + d(3);
      if (n == 5) return (((d(2) + d(0)) + d(1)) + d(3)) + d(4);
      // Covers orders 3 and 6, for which Q has no order of its own. traceRunPaired does not get
      // here, since it picks N at order 3 and R at order 6 by itself.
      return traceOf<Sum::N>(a, m, n);
    }
  }
  // The start at +0 is visible in the result: order 1 with a diagonal of -0 returns +0. An n of
  // zero would return +0 without a read.
  T s = T(0);
  for (idx k = 0; k < n; ++k) s = s + d(k);
  return s;
}

// One summation order for every object of the run.
template <Sum S, class A, class T>
VlkStatusCode traceRun(const A& a, const Plain<T>& dst, idx n, idx count) {
  // m counts from the first object the accessor and dst stand at, so a caller working on part of
  // an array must shift both beforehand, as the parallel wrappers do with at(s). A count of zero
  // writes nothing and still returns ok.
  for (idx m = 0; m < count; ++m) dst.st(m, traceOf<S>(a, m, n));
  return vlkStatusOk;
}

// Strided standard-layout arrays: objects in pairs from the run's first object
// (N at order 3, Q at 4 and 5), a lone last object in order R; order 6 is R.
template <class A, class T>
VlkStatusCode traceRunPaired(const A& a, const Plain<T>& dst, idx n, idx count) {
  // Order 6 gets its unrolled R sum here; orders 1, 2 and 7 up also go through R, but end in
  // traceOf's index-order loop.
  if (n < 3 || n > 5) return traceRun<Sum::R>(a, dst, n, count);
  // Rounds count down to an even number: 5 objects give pairs = 4, so objects 0 to 3 take the
  // paired order and object 4 takes R. With one object pairs is 0 and R is used at once, which
  // matches ownTrace_m_Strided.
  const idx pairs = count / 2 * 2;
  // Each object is still summed on its own; being in a pair only selects the order of its
  // additions.
  for (idx m = 0; m < pairs; ++m)
    dst.st(m, n == 3 ? traceOf<Sum::N>(a, m, n) : traceOf<Sum::Q>(a, m, n));
  // An object's bits can thus depend on where the run ends: the same matrix may round differently
  // as the last of 5 objects than as the fifth of 6.
  if (pairs < count) dst.st(pairs, traceOf<Sum::R>(a, pairs, n));
  return vlkStatusOk;
}

using red::kTraceThreshold;

}  // namespace

// ---- kernels -------------------------------------------------------------------
template <class T>
VlkStatusCode ownTrace_m_Contig(const T* pSrc, int rowS, int order, T* pDst) {
  // A single matrix is a run of one object, so it shares traceRun with the arrays and gets the
  // bits a contiguous array gives that object.
  return traceRun<Sum::N>(mat1<true>(pSrc, rowS), plain(pDst), order, 1);
}
template <class T>
VlkStatusCode ownTrace_m_Strided(const T* pSrc, int rowS, int elS, int order, T* pDst) {
  // R, not N as in the contiguous kernel: the same order 3 to 6 matrix may give different last
  // bits when its elements are spread out.
  return traceRun<Sum::R>(mat1(pSrc, rowS, elS), plain(pDst), order, 1);
}
template <class T>
VlkStatusCode ownTrace_m_P(const T** ppSrc, int off, int order, T* pDst) {
  // The accessor needs the order too, because this layout has no row or element stride to find an
  // element by.
  return traceRun<Sum::N>(mat1P(ptrs(ppSrc), off, order), plain(pDst), order, 1);
}
template <class T>
VlkStatusCode ownTrace_ma_Contig(const T* pSrc, int objS, int rowS, int order, T* pDst, int count) {
  return traceRun<Sum::N>(matS<true>(pSrc, objS, rowS), plain(pDst), order, count);
}
template <class T>
VlkStatusCode ownTrace_ma_Strided(const T* pSrc, int objS, int rowS, int elS, int order, T* pDst, int count) {
  // The one array kernel whose order of additions depends on an object's place in the run; the
  // others use a single order for the whole call.
  return traceRunPaired(matS(pSrc, objS, rowS, elS), plain(pDst), order, count);
}
template <class T>
VlkStatusCode ownTrace_ma_L_Contig(const T** ppSrc, int off, int rowS, int order, T* pDst, int count) {
  return traceRun<Sum::N>(matL<true>(ptrs(ppSrc), off, rowS), plain(pDst), order, count);
}
template <class T>
VlkStatusCode ownTrace_ma_L_Strided(const T** ppSrc, int off, int rowS, int elS, int order, T* pDst, int count) {
  // R for all objects, with no pairing, unlike the strided kernel of the standard layout above.
  return traceRun<Sum::R>(matL(ptrs(ppSrc), off, rowS, elS), plain(pDst), order, count);
}
template <class T>
VlkStatusCode ownTrace_ma_P(const T** ppSrc, int off, int objS, int order, T* pDst, int count) {
  return traceRun<Sum::N>(matP(ptrs(ppSrc), off, objS, order), plain(pDst), order, count);
}

// ---- parallel wrappers: each region runs its kernel on the chunk ------------------
template <class T>
VlkStatusCode ownOMP_vlkmTrace_ma(const T* pSrc, int objS, int rowS, int elS, int order, T* pDst, int count,
                                  int threads = 0) {
  // The accessors are built once for the whole array and captured by reference; each chunk derives
  // its own shifted copies from them. threads stays 0 for the entry points and is 1 when the red
  // kernels call.
  const auto dst = plain(pDst);
  const Frame frame{false, 0, nullptr, threads};
  // The contiguity test is made here as well because traceMa goes parallel before making it. It
  // must select the same family of sums as the serial branch: N when contiguous, paired when not.
  if (contiguous<T>(elS)) {
    const auto src = matS<true>(pSrc, objS, rowS);
    // Here s is the chunk's first object and n its number of objects, not the order. Source and
    // destination must be shifted by the same s, or results would land at the wrong objects.
    return runChunks(count, frame, [&](idx s, idx n, void*) { return traceRun<Sum::N>(src.at(s), dst.at(s), order, n); });
  }
  const auto src = matS(pSrc, objS, rowS, elS);
  // Pairs are counted from the chunk's first object, so the split affects bits: 6 objects run as 3
  // and 3 put objects 2 and 5 in order R, while one run of 6 has no lone object.
  return runChunks(count, frame, [&](idx s, idx n, void*) { return traceRunPaired(src.at(s), dst.at(s), order, n); });
}
template <class T>
VlkStatusCode ownOMP_vlkmTrace_ma_L(const T** ppSrc, int off, int rowS, int elS, int order, T* pDst, int count, int threads = 0) {
  const auto dst = plain(pDst);
  if (contiguous<T>(elS)) {
    const auto src = matL<true>(ptrs(ppSrc), off, rowS);
    return runChunks(count, Frame{false, 0, nullptr, threads}, [&](idx s, idx n, void*) { return traceRun<Sum::N>(src.at(s), dst.at(s), order, n); });
  }
  const auto src = matL(ptrs(ppSrc), off, rowS, elS);
  // With one order for all objects, the place where chunks are cut has no effect on the results,
  // unlike the paired case of the standard layout.
  return runChunks(count, Frame{false, 0, nullptr, threads}, [&](idx s, idx n, void*) { return traceRun<Sum::R>(src.at(s), dst.at(s), order, n); });
}
template <class T>
VlkStatusCode ownOMP_vlkmTrace_ma_P(const T** ppSrc, int off, int objS, int order, T* pDst, int count, int threads = 0) {
  const auto dst = plain(pDst);
  const auto src = matP(ptrs(ppSrc), off, objS, order);
  return runChunks(count, Frame{false, 0, nullptr, threads}, [&](idx s, idx n, void*) { return traceRun<Sum::N>(src.at(s), dst.at(s), order, n); });
}

// Kernel and wrapper names by element type.
inline constexpr auto ownTrace_m_32f_Contig = ownTrace_m_Contig<float>;
inline constexpr auto ownTrace_m_64f_Contig = ownTrace_m_Contig<double>;
inline constexpr auto ownTrace_m_32f_Strided = ownTrace_m_Strided<float>;
inline constexpr auto ownTrace_m_64f_Strided = ownTrace_m_Strided<double>;
inline constexpr auto ownTrace_m_32f_P = ownTrace_m_P<float>;
inline constexpr auto ownTrace_m_64f_P = ownTrace_m_P<double>;
inline constexpr auto ownTrace_ma_32f_Contig = ownTrace_ma_Contig<float>;
inline constexpr auto ownTrace_ma_64f_Contig = ownTrace_ma_Contig<double>;
inline constexpr auto ownTrace_ma_32f_Strided = ownTrace_ma_Strided<float>;
inline constexpr auto ownTrace_ma_64f_Strided = ownTrace_ma_Strided<double>;
inline constexpr auto ownTrace_ma_32f_L_Contig = ownTrace_ma_L_Contig<float>;
inline constexpr auto ownTrace_ma_64f_L_Contig = ownTrace_ma_L_Contig<double>;
inline constexpr auto ownTrace_ma_32f_L_Strided = ownTrace_ma_L_Strided<float>;
inline constexpr auto ownTrace_ma_64f_L_Strided = ownTrace_ma_L_Strided<double>;
inline constexpr auto ownTrace_ma_32f_P = ownTrace_ma_P<float>;
inline constexpr auto ownTrace_ma_64f_P = ownTrace_ma_P<double>;
// Default arguments do not carry over to a function pointer, so a call through these names has to
// pass threads explicitly.
inline constexpr auto ownOMP_vlkmTrace_ma_32f = ownOMP_vlkmTrace_ma<float>;
inline constexpr auto ownOMP_vlkmTrace_ma_64f = ownOMP_vlkmTrace_ma<double>;
inline constexpr auto ownOMP_vlkmTrace_ma_32f_L = ownOMP_vlkmTrace_ma_L<float>;
inline constexpr auto ownOMP_vlkmTrace_ma_64f_L = ownOMP_vlkmTrace_ma_L<double>;
inline constexpr auto ownOMP_vlkmTrace_ma_32f_P = ownOMP_vlkmTrace_ma_P<float>;
inline constexpr auto ownOMP_vlkmTrace_ma_64f_P = ownOMP_vlkmTrace_ma_P<double>;

// ---- entry points ------------------------------------------------------------------
template <class T>
VlkStatusCode traceM(const T* pSrc, int rowS, int elS, int order, T* pDst) {
  // The if both stores and tests the status: any nonzero code returns before a kernel touches
  // memory, and ok has to be zero for the call to go on. The kernels do no checking themselves.
  if (VlkStatusCode st = Check<T>().null(pSrc, pDst).size(order).stride(rowS, elS)) return st;
  return contiguous<T>(elS) ? ownTrace_m_Contig(pSrc, rowS, order, pDst)
                            : ownTrace_m_Strided(pSrc, rowS, elS, order, pDst);
}
template <class T>
VlkStatusCode traceMP(const T** ppSrc, int off, int order, T* pDst) {
  if (VlkStatusCode st = Check<T>().null(ppSrc, pDst).size(order).offset(off)) return st;
  return ownTrace_m_P(ppSrc, off, order, pDst);
}
template <class T>
[[gnu::noinline]] VlkStatusCode traceMa(const T* pSrc, int objS, int rowS, int elS, int order, T* pDst, int count) {
  // The export reaches this point only after traceRoadS has declined the call, so this is where
  // the arguments of an untaken call are validated. It must stay ahead of the measure, which uses
  // order and count.
  if (VlkStatusCode st = Check<T>().null(pSrc, pDst).count(count).size(order).stride(objS, rowS, elS)) return st;
  // Order 4 with 900 objects measures 3600, which is not above the threshold; 901 objects measure
  // 3604, which is. The product is the same as red::traceMeasure, and the two have to change
  // together for roads and kernels to agree on which calls go parallel.
  if (goesParallel(work(order) * count, kTraceThreshold))
    return ownOMP_vlkmTrace_ma(pSrc, objS, rowS, elS, order, pDst, count);
  return contiguous<T>(elS) ? ownTrace_ma_Contig(pSrc, objS, rowS, order, pDst, count)
                            : ownTrace_ma_Strided(pSrc, objS, rowS, elS, order, pDst, count);
}
template <class T>
[[gnu::noinline]] VlkStatusCode traceMaL(const T** ppSrc, int off, int rowS, int elS, int order, T* pDst, int count) {
  if (VlkStatusCode st = Check<T>().null(ppSrc, pDst).count(count).size(order).stride(rowS, elS).offset(off))
    return st;
  if (goesParallel(work(order) * count, kTraceThreshold))
    return ownOMP_vlkmTrace_ma_L(ppSrc, off, rowS, elS, order, pDst, count);
  return contiguous<T>(elS) ? ownTrace_ma_L_Contig(ppSrc, off, rowS, order, pDst, count)
                            : ownTrace_ma_L_Strided(ppSrc, off, rowS, elS, order, pDst, count);
}
template <class T>
[[gnu::noinline]] VlkStatusCode traceMaP(const T** ppSrc, int off, int objS, int order, T* pDst, int count) {
  if (VlkStatusCode st = Check<T>().null(ppSrc, pDst).count(count).size(order).stride(objS).offset(off)) return st;
  if (goesParallel(work(order) * count, kTraceThreshold))
    return ownOMP_vlkmTrace_ma_P(ppSrc, off, objS, order, pDst, count);
  return ownTrace_ma_P(ppSrc, off, objS, order, pDst, count);
}

namespace red {
// There is no element stride parameter: this hands over contiguous objects only, so the paired
// orders of the strided standard layout cannot be reached through it.
template <class T>
VlkStatusCode traceKernelS(bool parallel, const T* p, int obj, int row, int order, T* dst, int count) {
  // An element stride of sizeof(T) means packed elements, which leads the wrapper into its
  // contiguous branch and order N, like the serial call below.
  if (parallel) return ownOMP_vlkmTrace_ma(p, obj, row, int(sizeof(T)), order, dst, count, 1);
  return ownTrace_ma_Contig(p, obj, row, order, dst, count);
}
template <class T>
VlkStatusCode traceKernelL(bool parallel, const T** pp, int off, int row, int el, int order, T* dst, int count) {
  // el is passed on unchanged, so the wrapper makes the same choice between N and R as the serial
  // branch does.
  if (parallel) return ownOMP_vlkmTrace_ma_L(pp, off, row, el, order, dst, count, 1);
  return contiguous<T>(el) ? ownTrace_ma_L_Contig(pp, off, row, order, dst, count)
                           : ownTrace_ma_L_Strided(pp, off, row, el, order, dst, count);
}
template <class T>
VlkStatusCode traceKernelP(bool parallel, const T** pp, int off, int obj, int order, T* dst, int count) {
  if (parallel) return ownOMP_vlkmTrace_ma_P(pp, off, obj, order, dst, count, 1);
  return ownTrace_ma_P(pp, off, obj, order, dst, count);
}
// The template bodies live in this source file while roads.h only declares them, so these
// instantiations are what other sources link against. Using another element type there would need
// a line here as well.
template VlkStatusCode traceKernelS(bool, const float*, int, int, int, float*, int);
template VlkStatusCode traceKernelS(bool, const double*, int, int, int, double*, int);
template VlkStatusCode traceKernelL(bool, const float**, int, int, int, int, float*, int);
template VlkStatusCode traceKernelL(bool, const double**, int, int, int, int, double*, int);
template VlkStatusCode traceKernelP(bool, const float**, int, int, int, float*, int);
template VlkStatusCode traceKernelP(bool, const double**, int, int, int, double*, int);
}  // namespace red

}  // namespace vlkm

using namespace vlkm;

extern "C" {
// Single matrices have no road and go straight to the checked entry point.
VLKM_API VlkStatusCode vlkmTrace_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, int order, float* pDst) { return traceM(pSrc, srcRowStride, srcElemStride, order, pDst); }
VLKM_API VlkStatusCode vlkmTrace_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, int order, double* pDst) { return traceM(pSrc, srcRowStride, srcElemStride, order, pDst); }
VLKM_API VlkStatusCode vlkmTrace_m_32f_P(const float** ppSrc, int srcPtrOffset, int order, float* pDst) { return traceMP(ppSrc, srcPtrOffset, order, pDst); }
VLKM_API VlkStatusCode vlkmTrace_m_64f_P(const double** ppSrc, int srcPtrOffset, int order, double* pDst) { return traceMP(ppSrc, srcPtrOffset, order, pDst); }
// The road sees the raw arguments, before any null, size or count check. st starts uninitialized
// and is read only when the road returns true, so a road that takes a call must set it; on false,
// traceMa validates and computes from the start.
VLKM_API VlkStatusCode vlkmTrace_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, int order, float* pDst, int count) { VlkStatusCode st; if (red::traceRoadS(pSrc, srcObjStride, srcRowStride, srcElemStride, order, pDst, count, st)) return st; return traceMa(pSrc, srcObjStride, srcRowStride, srcElemStride, order, pDst, count); }
VLKM_API VlkStatusCode vlkmTrace_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, int order, double* pDst, int count) { VlkStatusCode st; if (red::traceRoadS(pSrc, srcObjStride, srcRowStride, srcElemStride, order, pDst, count, st)) return st; return traceMa(pSrc, srcObjStride, srcRowStride, srcElemStride, order, pDst, count); }
VLKM_API VlkStatusCode vlkmTrace_ma_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, int order, float* pDst, int count) { VlkStatusCode st; if (red::traceRoadL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, order, pDst, count, st)) return st; return traceMaL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, order, pDst, count); }
VLKM_API VlkStatusCode vlkmTrace_ma_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, int order, double* pDst, int count) { VlkStatusCode st; if (red::traceRoadL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, order, pDst, count, st)) return st; return traceMaL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, order, pDst, count); }
// The same sequence for a pointer per element, where srcObjStride takes the place of the row and
// element strides.
VLKM_API VlkStatusCode vlkmTrace_ma_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, int order, float* pDst, int count) { VlkStatusCode st; if (red::traceRoadP(ppSrc, srcPtrOffset, srcObjStride, order, pDst, count, st)) return st; return traceMaP(ppSrc, srcPtrOffset, srcObjStride, order, pDst, count); }
VLKM_API VlkStatusCode vlkmTrace_ma_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, int order, double* pDst, int count) { VlkStatusCode st; if (red::traceRoadP(ppSrc, srcPtrOffset, srcObjStride, order, pDst, count, st)) return st; return traceMaP(ppSrc, srcPtrOffset, srcObjStride, order, pDst, count); }
}
