// QR back-substitution of order 2, a register of systems at a time
// (qrbacksubst_order2.cpp).
#pragma once

#include "frame/access.h"

namespace vlkm {
namespace qr {

// Systems from m on against one square factor of order 2, a register of
// vectors at a time while a group ends before the last system, the road lets
// it go and its right-hand sides hold no NaN, where the factor holds none and
// neither it nor the vectors meet the scratch; returns the first system not
// done (the last, whose steps leave the scratch as it ends, is never done).
// `clear` (-1 on a run's first call): the first system from which no
// system's operand at its own pointer meets the scratch (or a solution the
// factor), found by the first call and kept for the calls after it.
template <class F, class B, class X>
idx ownQRBackSubst_Lanes2(const F& a, const B& b, const X& x, idx m, idx count, void* scratch, idx& clear);

// The same with factor m for system m: a group reads its factors whole
// before it writes, where the road (roads.h) lets it go, its factors and
// right-hand sides hold no NaN and none of the run's operands meets the
// scratch.
template <class F, class B, class X>
idx ownQRBackSubst_Pairs2(const F& a, const B& b, const X& x, idx m, idx count, void* scratch, idx& clear);

}  // namespace qr
}  // namespace vlkm
