// LU back-substitution of factor and vector pairs of orders 3 to 6, a register
// of pairs at a time (lubacksubst_pairs.cpp).
#pragma once

#include "frame/access.h"

namespace vlkm {
namespace lubs {

// Pairs from .. to-1 of a run of order n, one after the other.
template <class F, class B, class D>
using PairsAlone = void (*)(const F&, const Plain<int>&, const B&, const D&, idx n, idx from, idx to);

// Every pair of a run of order n (3 to 6): a register of pairs at a time
// where a group's pairs lie as the one-by-one order needs and share one pivot
// array whose entries lie in [0, n), each lane by the substitution form of
// the pairs, where the group's results hold no NaN; the other pairs by
// `alone`, in order. False, with nothing done, where no group can go.
template <class F, class B, class D>
bool ownLUBackSubst_PairsN(const F& lu, const Plain<int>& piv, const B& b, const D& dst, idx n, idx count,
                           PairsAlone<F, B, D> alone);

}  // namespace lubs
}  // namespace vlkm
