// The general path of the inverse (orders 7 to 16) on local rows, a register
// of a row at a time (the runs: invert_runs.h), and the one-matrix exports,
// which try it first. It lives apart from the translation units of the
// element-by-element runs, whose code it leaves as it is: which NaN those
// pass on follows how the compiler laid them out.
#include "solvers/invert_runs.h"

namespace vlkm {

template <class T>
bool ownInvert_Local(const T* a, idx n, void* buffer, T* out, VlkStatusCode& st, bool& suspect) {
  bool nan = false;
  for (idx k = 0; k < n * n; ++k) nan |= a[k] != a[k];
  if (nan) return false;
  LocalState<T> state;
  const LocalRows<T> lw{{state.det, block::aligned<T>(n), state.detPerm}, &state};
  const Held<T> h{a, n};
  const T tol = tol2n3<T>(n);
  bool nanOut = false;
  auto put = [&](idx j, idx i, T v) {
    nanOut |= v != v;
    out[j * n + i] = v;
  };
  if (!minorsRun<Run::Plain>(h, lw, n, tol, T(1), put, st, suspect)) {
    T top = T(0);
    for (idx k = 0; k < n * n; ++k) top = std::fabs(a[k]) > top ? std::fabs(a[k]) : top;
    const T f = pow2<T>(top > T(0) ? -std::ilogb(top) : 0);
    nanOut = false;
    minorsRun<Run::Rescued>(Scaled<Held<T>>{h, f}, lw, n, tol * f, f, put, st, suspect);
  }
  if (nanOut) return false;
  flush(lw, work<T>(buffer, n), n);
  return true;
}

template bool ownInvert_Local<float>(const float*, idx, void*, float*, VlkStatusCode&, bool&);
template bool ownInvert_Local<double>(const double*, idx, void*, double*, VlkStatusCode&, bool&);

// A one-matrix export: the local road first, then the export's entry.
template <class T, class Entry>
VlkStatusCode invertOne(const T* pSrc, int srcRowS, int srcElS, T* pBuffer, T* pDst, int dstRowS, int dstElS,
                        int order, Entry entry) {
  VlkStatusCode st;
  if (order == 2 && ownInvert_M2(pSrc, srcRowS, srcElS, pBuffer, pDst, dstRowS, dstElS, st)) return st;
  if (invMLocal(pSrc, srcRowS, srcElS, pBuffer, pDst, dstRowS, dstElS, order, st)) return st;
  return entry(pSrc, srcRowS, srcElS, pBuffer, pDst, dstRowS, dstElS, order);
}
template <class T, class Entry>
VlkStatusCode invertOneP(const T** ppSrc, int srcOff, T* pBuffer, T** ppDst, int dstOff, int order, Entry entry) {
  VlkStatusCode st;
  if (order == 2 && ownInvert_MP2(ppSrc, srcOff, pBuffer, ppDst, dstOff, st)) return st;
  if (invMPLocal(ppSrc, srcOff, pBuffer, ppDst, dstOff, order, st)) return st;
  return entry(ppSrc, srcOff, pBuffer, ppDst, dstOff, order);
}

}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmInvert_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, float* pBuffer, float* pDst, int dstRowStride, int dstElemStride, int order) { return invertOne(pSrc, srcRowStride, srcElemStride, pBuffer, pDst, dstRowStride, dstElemStride, order, ownInvert_m_32f_Entry); }
VLKM_API VlkStatusCode vlkmInvert_m_32f_P(const float** ppSrc, int srcPtrOffset, float* pBuffer, float** ppDst, int dstPtrOffset, int order) { return invertOneP(ppSrc, srcPtrOffset, pBuffer, ppDst, dstPtrOffset, order, ownInvert_m_32f_P_Entry); }
VLKM_API VlkStatusCode vlkmInvert_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, double* pBuffer, double* pDst, int dstRowStride, int dstElemStride, int order) { return invertOne(pSrc, srcRowStride, srcElemStride, pBuffer, pDst, dstRowStride, dstElemStride, order, ownInvert_m_64f_Entry); }
VLKM_API VlkStatusCode vlkmInvert_m_64f_P(const double** ppSrc, int srcPtrOffset, double* pBuffer, double** ppDst, int dstPtrOffset, int order) { return invertOneP(ppSrc, srcPtrOffset, pBuffer, ppDst, dstPtrOffset, order, ownInvert_m_64f_P_Entry); }
}
