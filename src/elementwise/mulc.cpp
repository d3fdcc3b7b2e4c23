// Multiplication by a constant: Mul for mc, mac, tc, tac, vc, vac, vca, vaca.
//
// Each entry checks its arguments in its fixed order, picks the road from the
// work measure (array forms: parallel when the measure exceeds the threshold
// of its layout, type and contiguity) and runs the kernel of mulc_kernels.h on
// the whole array or, through runChunks, on chunks of objects. Every path
// gives the same bits: one IEEE multiplication per element.
#include <cstdint>
#include <type_traits>

#include "elementwise/mulc_kernels.h"
#include "frame/access.h"
#include "frame/check.h"
#include "frame/parallel.h"
#include "vlkm.h"

namespace vlkm {
namespace {

using i64 = std::int64_t;

// Runs `f` with the contiguity flag as a compile-time constant.
template <class F>
VlkStatusCode byContig(bool contig, F&& f) {
  return contig ? f(std::true_type{}) : f(std::false_type{});
}

// The road: the kernel on the whole array, or on each chunk of a team.
template <class Run>
VlkStatusCode road(bool parallel, idx count, Run&& run) {
  if (parallel) return runChunks(count, {}, run);
  return run(idx(0), count, nullptr);
}

template <class S, class D, class V>
VlkStatusCode scaleM(bool parallel, const S& s, const D& d, const V& v, idx rows, idx cols, idx count) {
  return road(parallel, count,
              [&](idx st, idx n, void*) { return ownMulC_m(s.at(st), d.at(st), v.at(st), rows, cols, n); });
}
template <class S, class D, class V>
VlkStatusCode scaleV(bool parallel, const S& s, const D& d, const V& v, idx length, idx count) {
  return road(parallel, count,
              [&](idx st, idx n, void*) { return ownMulC_v(s.at(st), d.at(st), v.at(st), length, n); });
}

// Thresholds of the matrix forms (measure 2 * width * height * count).
constexpr i64 kMatS = 3500, kMatContig = 3500, kMatL32Strided = 1500, kMatL64Strided = 3500, kMatP = 1700;
// Thresholds of Mul_vac (measure 2 * length * count).
constexpr i64 kVacS32Contig = 2500, kVacContig = 3600, kVacStrided = 1440, kVacP = 1440;
// Thresholds of Mul_vca and Mul_vaca, by layout.
constexpr i64 kValsS = 2100, kValsL = 1200, kValsP = 650;

inline i64 matMeasure(int w, int h, int count) { return 2 * i64(w) * h * count; }
template <class T>
i64 matLThreshold(bool contig) {
  if (contig) return kMatContig;
  return sizeof(T) == 4 ? kMatL32Strided : kMatL64Strided;
}

// Source read as stored (Mul_mc, Mul_mac) or transposed (Mul_tc, Mul_tac).
template <bool Tr, class A>
auto readAs(A a) {
  if constexpr (Tr) return trans(a);
  else return a;
}

// ---- Mul_mc, Mul_mac; with Tr, Mul_tc and Mul_tac: dst (height x width) =
// val * src^T, the source stored width x height ------------------------------------
template <bool Tr, class T>
VlkStatusCode mul_mc(const T* pSrc, int sRow, int sEl, T val, T* pDst, int dRow, int dEl, int w, int h) {
  if (VlkStatusCode st = Check<T>().null(pSrc, pDst).size(w, h).stride(sRow, sEl, dRow, dEl)) return st;
  return byContig(contiguous<T>(sEl, dEl), [&](auto C) {
    constexpr bool c = decltype(C)::value;
    return scaleM(false, readAs<Tr>(mat1<c>(pSrc, sRow, sEl)), mat1<c>(pDst, dRow, dEl), ValC<T>{val}, h, w, 1);
  });
}
template <bool Tr, class T>
VlkStatusCode mul_mcP(const T** ppSrc, int sOff, T val, T** ppDst, int dOff, int w, int h) {
  if (VlkStatusCode st = Check<T>().null(ppSrc, ppDst).size(w, h).offset(sOff, dOff)) return st;
  return scaleM(false, readAs<Tr>(mat1P(ptrs(ppSrc), sOff, Tr ? h : w)), mat1P(ptrs(ppDst), dOff, w), ValC<T>{val}, h, w, 1);
}
template <bool Tr, class T>
VlkStatusCode mul_mac(const T* pSrc, int sObj, int sRow, int sEl, T val, T* pDst, int dObj, int dRow, int dEl, int w,
                      int h, int count) {
  if (VlkStatusCode st =
          Check<T>().null(pSrc, pDst).count(count).size(w, h).stride(sObj, sRow, sEl, dObj, dRow, dEl))
    return st;
  const bool par = goesParallel(matMeasure(w, h, count), kMatS);
  return byContig(contiguous<T>(sEl, dEl), [&](auto C) {
    constexpr bool c = decltype(C)::value;
    return scaleM(par, readAs<Tr>(matS<c>(pSrc, sObj, sRow, sEl)), matS<c>(pDst, dObj, dRow, dEl), ValC<T>{val}, h, w, count);
  });
}
template <bool Tr, class T>
VlkStatusCode mul_macL(const T** ppSrc, int sOff, int sRow, int sEl, T val, T** ppDst, int dOff, int dRow, int dEl,
                       int w, int h, int count) {
  if (VlkStatusCode st =
          Check<T>().null(ppSrc, ppDst).count(count).size(w, h).stride(sRow, sEl, dRow, dEl).offset(sOff, dOff))
    return st;
  const bool contig = contiguous<T>(sEl, dEl);
  const bool par = goesParallel(matMeasure(w, h, count), matLThreshold<T>(contig));
  return byContig(contig, [&](auto C) {
    constexpr bool c = decltype(C)::value;
    return scaleM(par, readAs<Tr>(matL<c>(ptrs(ppSrc), sOff, sRow, sEl)), matL<c>(ptrs(ppDst), dOff, dRow, dEl), ValC<T>{val},
                  h, w, count);
  });
}
template <bool Tr, class T>
VlkStatusCode mul_macP(const T** ppSrc, int sOff, int sObj, T val, T** ppDst, int dOff, int dObj, int w, int h,
                       int count) {
  if (VlkStatusCode st = Check<T>().null(ppSrc, ppDst).count(count).size(w, h).stride(sObj, dObj).offset(sOff, dOff))
    return st;
  const bool par = goesParallel(matMeasure(w, h, count), kMatP);
  return scaleM(par, readAs<Tr>(matP(ptrs(ppSrc), sOff, sObj, Tr ? h : w)), matP(ptrs(ppDst), dOff, dObj, w), ValC<T>{val}, h, w, count);
}

// ---- Mul_vc, Mul_vac: vectors times one constant -------------------------------------
template <class T>
VlkStatusCode mul_vc(const T* pSrc, int sEl, T val, T* pDst, int dEl, int length) {
  if (VlkStatusCode st = Check<T>().null(pSrc, pDst).size(length).stride(sEl, dEl)) return st;
  return byContig(contiguous<T>(sEl, dEl), [&](auto C) {
    constexpr bool c = decltype(C)::value;
    return scaleV(false, vec1<c>(pSrc, sEl), vec1<c>(pDst, dEl), ValC<T>{val}, length, 1);
  });
}
template <class T>
VlkStatusCode mul_vcP(const T** ppSrc, int sOff, T val, T** ppDst, int dOff, int length) {
  if (VlkStatusCode st = Check<T>().null(ppSrc, ppDst).size(length).offset(sOff, dOff)) return st;
  return scaleV(false, vec1P(ptrs(ppSrc), sOff), vec1P(ptrs(ppDst), dOff), ValC<T>{val}, length, 1);
}
template <class T>
VlkStatusCode mul_vac(const T* pSrc, int sObj, int sEl, T val, T* pDst, int dObj, int dEl, int length, int count) {
  if (VlkStatusCode st = Check<T>().null(pSrc, pDst).count(count).size(length).stride(sObj, sEl, dObj, dEl)) return st;
  const bool contig = contiguous<T>(sEl, dEl);
  const i64 t = !contig ? kVacStrided : sizeof(T) == 4 ? kVacS32Contig : kVacContig;
  const bool par = goesParallel(2 * i64(length) * count, t);
  return byContig(contig, [&](auto C) {
    constexpr bool c = decltype(C)::value;
    return scaleV(par, vecS<c>(pSrc, sObj, sEl), vecS<c>(pDst, dObj, dEl), ValC<T>{val}, length, count);
  });
}
template <class T>
VlkStatusCode mul_vacL(const T** ppSrc, int sOff, int sEl, T val, T** ppDst, int dOff, int dEl, int length,
                       int count) {
  if (VlkStatusCode st =
          Check<T>().null(ppSrc, ppDst).count(count).size(length).stride(sEl, dEl).offset(sOff, dOff))
    return st;
  const bool contig = contiguous<T>(sEl, dEl);
  const bool par = goesParallel(2 * i64(length) * count, contig ? kVacContig : kVacStrided);
  return byContig(contig, [&](auto C) {
    constexpr bool c = decltype(C)::value;
    return scaleV(par, vecL<c>(ptrs(ppSrc), sOff, sEl), vecL<c>(ptrs(ppDst), dOff, dEl), ValC<T>{val}, length, count);
  });
}
template <class T>
VlkStatusCode mul_vacP(const T** ppSrc, int sOff, int sObj, T val, T** ppDst, int dOff, int dObj, int length,
                       int count) {
  if (VlkStatusCode st =
          Check<T>().null(ppSrc, ppDst).count(count).size(length).stride(sObj, dObj).offset(sOff, dOff))
    return st;
  const bool par = goesParallel(2 * i64(length) * count, kVacP);
  return scaleV(par, vecP(ptrs(ppSrc), sOff, sObj), vecP(ptrs(ppDst), dOff, dObj), ValC<T>{val}, length, count);
}

// ---- Mul_vaca, Mul_vca: one constant per destination vector -----------------------------
inline i64 vacaMeasure(int length, int count) { return i64(count) * (2 * i64(length) + 1); }
inline i64 vcaMeasure(int length, int count) { return i64(length) * count + length + count; }

template <class T>
VlkStatusCode mul_vaca(const T* pSrc, int sObj, int sEl, const T* pVals, int vStride, T* pDst, int dObj, int dEl,
                       int length, int count) {
  if (VlkStatusCode st =
          Check<T>().null(pSrc, pVals, pDst).count(count).size(length).stride(sObj, sEl, vStride, dObj, dEl))
    return st;
  const bool par = goesParallel(vacaMeasure(length, count), kValsS);
  return byContig(contiguous<T>(sEl, dEl), [&](auto C) {
    constexpr bool c = decltype(C)::value;
    return scaleV(par, vecS<c>(pSrc, sObj, sEl), vecS<c>(pDst, dObj, dEl), valS(pVals, vStride), length, count);
  });
}
template <class T>
VlkStatusCode mul_vacaL(const T** ppSrc, int sOff, int sEl, const T** ppVals, int vOff, T** ppDst, int dOff, int dEl,
                        int length, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc, ppVals, ppDst)
                             .count(count)
                             .size(length)
                             .stride(sEl, dEl)
                             .offset(sOff, vOff, dOff))
    return st;
  const bool par = goesParallel(vacaMeasure(length, count), kValsL);
  return byContig(contiguous<T>(sEl, dEl), [&](auto C) {
    constexpr bool c = decltype(C)::value;
    return scaleV(par, vecL<c>(ptrs(ppSrc), sOff, sEl), vecL<c>(ptrs(ppDst), dOff, dEl), valL(ptrs(ppVals), vOff),
                  length, count);
  });
}
template <class T>
VlkStatusCode mul_vacaP(const T** ppSrc, int sOff, int sObj, const T* pVals, int vStride, T** ppDst, int dOff,
                        int dObj, int length, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc, pVals, ppDst)
                             .count(count)
                             .size(length)
                             .stride(sObj, vStride, dObj)
                             .offset(sOff, dOff))
    return st;
  const bool par = goesParallel(vacaMeasure(length, count), kValsP);
  return scaleV(par, vecP(ptrs(ppSrc), sOff, sObj), vecP(ptrs(ppDst), dOff, dObj), valS(pVals, vStride), length,
                count);
}
template <class T>
VlkStatusCode mul_vca(const T* pSrc, int sEl, const T* pVals, int vStride, T* pDst, int dObj, int dEl, int length,
                      int count) {
  if (VlkStatusCode st =
          Check<T>().null(pSrc, pVals, pDst).count(count).size(length).stride(sEl, vStride, dObj, dEl))
    return st;
  const bool par = goesParallel(vcaMeasure(length, count), kValsS);
  return byContig(contiguous<T>(sEl, dEl), [&](auto C) {
    constexpr bool c = decltype(C)::value;
    return scaleV(par, single(vec1<c>(pSrc, sEl)), vecS<c>(pDst, dObj, dEl), valS(pVals, vStride), length, count);
  });
}
template <class T>
VlkStatusCode mul_vcaL(const T* pSrc, int sEl, const T** ppVals, int vOff, T** ppDst, int dOff, int dEl, int length,
                       int count) {
  if (VlkStatusCode st =
          Check<T>().null(pSrc, ppVals, ppDst).count(count).size(length).stride(sEl, dEl).offset(vOff, dOff))
    return st;
  const bool par = goesParallel(vcaMeasure(length, count), kValsL);
  return byContig(contiguous<T>(sEl, dEl), [&](auto C) {
    constexpr bool c = decltype(C)::value;
    return scaleV(par, single(vec1<c>(pSrc, sEl)), vecL<c>(ptrs(ppDst), dOff, dEl), valL(ptrs(ppVals), vOff), length,
                  count);
  });
}
template <class T>
VlkStatusCode mul_vcaP(const T** ppSrc, int sOff, const T* pVals, int vStride, T** ppDst, int dOff, int dObj,
                       int length, int count) {
  if (VlkStatusCode st =
          Check<T>().null(ppSrc, pVals, ppDst).count(count).size(length).stride(vStride, dObj).offset(sOff, dOff))
    return st;
  const bool par = goesParallel(vcaMeasure(length, count), kValsP);
  return scaleV(par, single(vec1P(ptrs(ppSrc), sOff)), vecP(ptrs(ppDst), dOff, dObj), valS(pVals, vStride), length,
                count);
}

}  // namespace
}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmMul_mc_32f(const float* pSrc, int srcRowStride, int srcElemStride, float val, float* pDst, int dstRowStride, int dstElemStride, int width, int height) { return mul_mc<false>(pSrc, srcRowStride, srcElemStride, val, pDst, dstRowStride, dstElemStride, width, height); }
VLKM_API VlkStatusCode vlkmMul_mc_64f(const double* pSrc, int srcRowStride, int srcElemStride, double val, double* pDst, int dstRowStride, int dstElemStride, int width, int height) { return mul_mc<false>(pSrc, srcRowStride, srcElemStride, val, pDst, dstRowStride, dstElemStride, width, height); }
VLKM_API VlkStatusCode vlkmMul_mc_32f_P(const float** ppSrc, int srcPtrOffset, float val, float** ppDst, int dstPtrOffset, int width, int height) { return mul_mcP<false>(ppSrc, srcPtrOffset, val, ppDst, dstPtrOffset, width, height); }
VLKM_API VlkStatusCode vlkmMul_mc_64f_P(const double** ppSrc, int srcPtrOffset, double val, double** ppDst, int dstPtrOffset, int width, int height) { return mul_mcP<false>(ppSrc, srcPtrOffset, val, ppDst, dstPtrOffset, width, height); }
VLKM_API VlkStatusCode vlkmMul_tc_32f(const float* pSrc, int srcRowStride, int srcElemStride, float val, float* pDst, int dstRowStride, int dstElemStride, int width, int height) { return mul_mc<true>(pSrc, srcRowStride, srcElemStride, val, pDst, dstRowStride, dstElemStride, width, height); }
VLKM_API VlkStatusCode vlkmMul_tc_64f(const double* pSrc, int srcRowStride, int srcElemStride, double val, double* pDst, int dstRowStride, int dstElemStride, int width, int height) { return mul_mc<true>(pSrc, srcRowStride, srcElemStride, val, pDst, dstRowStride, dstElemStride, width, height); }
VLKM_API VlkStatusCode vlkmMul_tc_32f_P(const float** ppSrc, int srcPtrOffset, float val, float** ppDst, int dstPtrOffset, int width, int height) { return mul_mcP<true>(ppSrc, srcPtrOffset, val, ppDst, dstPtrOffset, width, height); }
VLKM_API VlkStatusCode vlkmMul_tc_64f_P(const double** ppSrc, int srcPtrOffset, double val, double** ppDst, int dstPtrOffset, int width, int height) { return mul_mcP<true>(ppSrc, srcPtrOffset, val, ppDst, dstPtrOffset, width, height); }
VLKM_API VlkStatusCode vlkmMul_mac_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float val, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count) { return mul_mac<false>(pSrc, srcObjStride, srcRowStride, srcElemStride, val, pDst, dstObjStride, dstRowStride, dstElemStride, width, height, count); }
VLKM_API VlkStatusCode vlkmMul_mac_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double val, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count) { return mul_mac<false>(pSrc, srcObjStride, srcRowStride, srcElemStride, val, pDst, dstObjStride, dstRowStride, dstElemStride, width, height, count); }
VLKM_API VlkStatusCode vlkmMul_mac_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float val, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count) { return mul_macL<false>(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, val, ppDst, dstPtrOffset, dstRowStride, dstElemStride, width, height, count); }
VLKM_API VlkStatusCode vlkmMul_mac_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double val, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count) { return mul_macL<false>(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, val, ppDst, dstPtrOffset, dstRowStride, dstElemStride, width, height, count); }
VLKM_API VlkStatusCode vlkmMul_mac_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float val, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count) { return mul_macP<false>(ppSrc, srcPtrOffset, srcObjStride, val, ppDst, dstPtrOffset, dstObjStride, width, height, count); }
VLKM_API VlkStatusCode vlkmMul_mac_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double val, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count) { return mul_macP<false>(ppSrc, srcPtrOffset, srcObjStride, val, ppDst, dstPtrOffset, dstObjStride, width, height, count); }
VLKM_API VlkStatusCode vlkmMul_tac_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float val, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count) { return mul_mac<true>(pSrc, srcObjStride, srcRowStride, srcElemStride, val, pDst, dstObjStride, dstRowStride, dstElemStride, width, height, count); }
VLKM_API VlkStatusCode vlkmMul_tac_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double val, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count) { return mul_mac<true>(pSrc, srcObjStride, srcRowStride, srcElemStride, val, pDst, dstObjStride, dstRowStride, dstElemStride, width, height, count); }
VLKM_API VlkStatusCode vlkmMul_tac_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float val, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count) { return mul_macL<true>(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, val, ppDst, dstPtrOffset, dstRowStride, dstElemStride, width, height, count); }
VLKM_API VlkStatusCode vlkmMul_tac_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double val, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count) { return mul_macL<true>(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, val, ppDst, dstPtrOffset, dstRowStride, dstElemStride, width, height, count); }
VLKM_API VlkStatusCode vlkmMul_tac_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float val, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count) { return mul_macP<true>(ppSrc, srcPtrOffset, srcObjStride, val, ppDst, dstPtrOffset, dstObjStride, width, height, count); }
VLKM_API VlkStatusCode vlkmMul_tac_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double val, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count) { return mul_macP<true>(ppSrc, srcPtrOffset, srcObjStride, val, ppDst, dstPtrOffset, dstObjStride, width, height, count); }
VLKM_API VlkStatusCode vlkmMul_vc_32f(const float* pSrc, int srcElemStride, float val, float* pDst, int dstElemStride, int length) { return mul_vc(pSrc, srcElemStride, val, pDst, dstElemStride, length); }
VLKM_API VlkStatusCode vlkmMul_vc_64f(const double* pSrc, int srcElemStride, double val, double* pDst, int dstElemStride, int length) { return mul_vc(pSrc, srcElemStride, val, pDst, dstElemStride, length); }
VLKM_API VlkStatusCode vlkmMul_vc_32f_P(const float** ppSrc, int srcPtrOffset, float val, float** ppDst, int dstPtrOffset, int length) { return mul_vcP(ppSrc, srcPtrOffset, val, ppDst, dstPtrOffset, length); }
VLKM_API VlkStatusCode vlkmMul_vc_64f_P(const double** ppSrc, int srcPtrOffset, double val, double** ppDst, int dstPtrOffset, int length) { return mul_vcP(ppSrc, srcPtrOffset, val, ppDst, dstPtrOffset, length); }
VLKM_API VlkStatusCode vlkmMul_vac_32f(const float* pSrc, int srcObjStride, int srcElemStride, float val, float* pDst, int dstObjStride, int dstElemStride, int length, int count) { return mul_vac(pSrc, srcObjStride, srcElemStride, val, pDst, dstObjStride, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vac_64f(const double* pSrc, int srcObjStride, int srcElemStride, double val, double* pDst, int dstObjStride, int dstElemStride, int length, int count) { return mul_vac(pSrc, srcObjStride, srcElemStride, val, pDst, dstObjStride, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vac_32f_L(const float** ppSrc, int srcPtrOffset, int srcElemStride, float val, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count) { return mul_vacL(ppSrc, srcPtrOffset, srcElemStride, val, ppDst, dstPtrOffset, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vac_64f_L(const double** ppSrc, int srcPtrOffset, int srcElemStride, double val, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count) { return mul_vacL(ppSrc, srcPtrOffset, srcElemStride, val, ppDst, dstPtrOffset, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vac_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float val, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count) { return mul_vacP(ppSrc, srcPtrOffset, srcObjStride, val, ppDst, dstPtrOffset, dstObjStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vac_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double val, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count) { return mul_vacP(ppSrc, srcPtrOffset, srcObjStride, val, ppDst, dstPtrOffset, dstObjStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vaca_32f(const float* pSrc, int srcObjStride, int srcElemStride, const float* pVals, int valStride, float* pDst, int dstObjStride, int dstElemStride, int length, int count) { return mul_vaca(pSrc, srcObjStride, srcElemStride, pVals, valStride, pDst, dstObjStride, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vaca_64f(const double* pSrc, int srcObjStride, int srcElemStride, const double* pVals, int valStride, double* pDst, int dstObjStride, int dstElemStride, int length, int count) { return mul_vaca(pSrc, srcObjStride, srcElemStride, pVals, valStride, pDst, dstObjStride, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vaca_32f_L(const float** ppSrc, int srcPtrOffset, int srcElemStride, const float** ppVals, int valPtrOffset, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count) { return mul_vacaL(ppSrc, srcPtrOffset, srcElemStride, ppVals, valPtrOffset, ppDst, dstPtrOffset, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vaca_64f_L(const double** ppSrc, int srcPtrOffset, int srcElemStride, const double** ppVals, int valPtrOffset, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count) { return mul_vacaL(ppSrc, srcPtrOffset, srcElemStride, ppVals, valPtrOffset, ppDst, dstPtrOffset, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vaca_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, const float* pVals, int valStride, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count) { return mul_vacaP(ppSrc, srcPtrOffset, srcObjStride, pVals, valStride, ppDst, dstPtrOffset, dstObjStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vaca_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, const double* pVals, int valStride, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count) { return mul_vacaP(ppSrc, srcPtrOffset, srcObjStride, pVals, valStride, ppDst, dstPtrOffset, dstObjStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vca_32f(const float* pSrc, int srcElemStride, const float* pVals, int valStride, float* pDst, int dstObjStride, int dstElemStride, int length, int count) { return mul_vca(pSrc, srcElemStride, pVals, valStride, pDst, dstObjStride, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vca_64f(const double* pSrc, int srcElemStride, const double* pVals, int valStride, double* pDst, int dstObjStride, int dstElemStride, int length, int count) { return mul_vca(pSrc, srcElemStride, pVals, valStride, pDst, dstObjStride, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vca_32f_L(const float* pSrc, int srcElemStride, const float** ppVals, int valPtrOffset, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count) { return mul_vcaL(pSrc, srcElemStride, ppVals, valPtrOffset, ppDst, dstPtrOffset, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vca_64f_L(const double* pSrc, int srcElemStride, const double** ppVals, int valPtrOffset, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count) { return mul_vcaL(pSrc, srcElemStride, ppVals, valPtrOffset, ppDst, dstPtrOffset, dstElemStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vca_32f_P(const float** ppSrc, int srcPtrOffset, const float* pVals, int valStride, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count) { return mul_vcaP(ppSrc, srcPtrOffset, pVals, valStride, ppDst, dstPtrOffset, dstObjStride, length, count); }
VLKM_API VlkStatusCode vlkmMul_vca_64f_P(const double** ppSrc, int srcPtrOffset, const double* pVals, int valStride, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count) { return mul_vcaP(ppSrc, srcPtrOffset, pVals, valStride, ppDst, dstPtrOffset, dstObjStride, length, count); }
}
