// LU back-substitution of one factor and many contiguous float vectors of
// orders 3 to 6 in the inverse-factor form, a register of vectors at a time
// (lubacksubst_inverse.cpp).
#pragma once

#include "frame/access.h"

namespace vlkm {
namespace lubs {

// The first vectors of a one-factor run of order n in the inverse-factor
// form, four a pass, one a lane, each lane by the one-vector formulas: from
// vector 0 on while the factor's reciprocals are finite, its pivots are a
// permutation and the solutions lie apart from the factor and the pivots, up
// to the first group whose results hold a NaN, and never so far that one or
// two vectors are left. Returns the first vector not done (0: none done); the
// run's own kernel takes the rest, three or more vectors where any remain,
// by the same form.
template <class F, class B, class D>
idx ownLUBackSubst_InverseLanes(const F& lu, const Plain<int>& piv, const B& b, const D& dst, idx n, idx count);

}  // namespace lubs
}  // namespace vlkm
