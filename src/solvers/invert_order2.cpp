// The inverse of order 2 by its own road, for every operand type of the
// inverse runs (invert_order2.h). Apart from the translation units of the
// general runs, whose code it leaves as the compiler laid it out.
// The lanes are internal values of inlined functions, never arguments of a
// call, so the ABI note on 32-byte vectors does not concern them.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "solvers/invert_order2.h"

namespace vlkm {

template <class S, class Dst>
idx ownInvert_Until2(const S& src, const Dst& dst, idx m, idx count, void* buffer) {
  return order2::until2(src, dst, m, count, buffer);
}
template <class S, class Dst>
bool ownInvert_One2(const S& src, const Dst& dst, void* buffer, VlkStatusCode& st) {
  using T = typename S::value_type;
  if (_mm_getcsr() & (order2::kFlushToZero | order2::kDenormalsAreZero)) return false;  // as in until2
  order2::Left2<T> left{};
  if (!order2::inverse2At(src, dst, 0, order2::buffer2<T>(buffer), left)) return false;
  order2::leave2(buffer, left);
  st = vlkStatusOk;
  return true;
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
  template bool ownInvert_One2(const MatS<T, false>&, const MatS<T, false>&, void*, VlkStatusCode&); \
  template bool ownInvert_One2(const MatP<T>&, const MatP<T>&, void*, VlkStatusCode&);
VLKM_ORDER2(float)
VLKM_ORDER2(double)
#undef VLKM_ORDER2

}  // namespace vlkm
