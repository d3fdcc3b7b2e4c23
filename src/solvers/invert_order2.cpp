// The inverse of order 2 by its own road, for every operand type of the
// inverse runs (invert_order2.h). Apart from the translation units of the
// general runs, whose code it leaves as the compiler laid it out.
// The lanes are internal values of inlined functions, never arguments of a
// call, so the ABI note on 32-byte vectors does not concern them.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "frame/check.h"
#include "solvers/invert_order2.h"

namespace vlkm {

template <class S, class Dst>
idx ownInvert_Until2(const S& src, const Dst& dst, idx m, idx count, void* buffer) {
  return order2::until2(src, dst, m, count, buffer);
}
namespace {
template <class S, class Dst>
bool one2(const S& src, const Dst& dst, void* buffer, VlkStatusCode& st) {
  using T = typename S::value_type;
  if (_mm_getcsr() & (order2::kFlushToZero | order2::kDenormalsAreZero)) return false;  // as in until2
  order2::Left2<T> left{};
  if (!order2::inverse2At(src, dst, 0, order2::buffer2<T>(buffer), left)) return false;
  order2::leave2(buffer, left);
  st = vlkStatusOk;
  return true;
}
}  // namespace

template <class T>
bool ownInvert_M2(const T* pSrc, int srcRowS, int srcElS, T* pBuffer, T* pDst, int dstRowS, int dstElS,
                  VlkStatusCode& st) {
  if (Check<T>().null(pSrc, pDst, pBuffer).stride(srcRowS, srcElS, dstRowS, dstElS) != vlkStatusOk) return false;
  return one2(mat1(pSrc, srcRowS, srcElS), mat1(pDst, dstRowS, dstElS), pBuffer, st);
}
template <class T>
bool ownInvert_MP2(const T** ppSrc, int srcOff, T* pBuffer, T** ppDst, int dstOff, VlkStatusCode& st) {
  if (Check<T>().null(ppSrc, ppDst, pBuffer).offset(srcOff, dstOff) != vlkStatusOk) return false;
  return one2(mat1P(ptrs(ppSrc), srcOff, 2), mat1P(ptrs(ppDst), dstOff, 2), pBuffer, st);
}

// The operand types of the runs: standard (dense or strided elements),
// pointer per object (likewise), pointer per element; one matrix: strided
// standard, pointer per element.
#define VLKM_ORDER2(T)                                                              \
  template idx ownInvert_Until2(const MatS<T, true>&, const MatS<T, true>&, idx, idx, void*);   \
  template idx ownInvert_Until2(const MatS<T, false>&, const MatS<T, false>&, idx, idx, void*); \
  template idx ownInvert_Until2(const MatL<T, true>&, const MatL<T, true>&, idx, idx, void*);   \
  template idx ownInvert_Until2(const MatL<T, false>&, const MatL<T, false>&, idx, idx, void*); \
  template idx ownInvert_Until2(const MatP<T>&, const MatP<T>&, idx, idx, void*);               \
  template bool ownInvert_M2(const T*, int, int, T*, T*, int, int, VlkStatusCode&);                     \
  template bool ownInvert_MP2(const T**, int, T*, T**, int, VlkStatusCode&);
VLKM_ORDER2(float)
VLKM_ORDER2(double)
#undef VLKM_ORDER2

}  // namespace vlkm
