// LU back-substitution of order 2, a register of vectors or of factor and
// vector pairs at a time (lubacksubst_order2.cpp).
#pragma once

#include "frame/access.h"

namespace vlkm {
namespace lubs {

// Every vector of a one-factor run of order 2 where the factor is free of NaN
// and its pivots are 0 and 1 in either order: groups of vectors in lanes
// where the vectors lie as the one-by-one order needs, the others one by one,
// each by the general steps. False, with nothing done, where no group goes.
template <class F, class B, class D>
bool ownLUBackSubst_Lanes2(const F& lu, const Plain<int>& piv, const B& b, const D& dst, idx count);

// Factor and vector pairs of order 2 from pair m on, a register of pairs at a
// time while a group's pairs lie as the one-by-one order needs, its factors
// hold no NaN and its pivots are 0 and 1 in either order, by the same steps;
// returns the first pair not done.
template <class F, class B, class D>
idx ownLUBackSubst_Pairs2(const F& lu, const Plain<int>& piv, const B& b, const D& dst, idx m, idx count);

}  // namespace lubs
}  // namespace vlkm
