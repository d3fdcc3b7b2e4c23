/*
 * Tables the LLT solves, which read right-hand sides at at[1] and write solutions at at[2].
 */
#include "orders_backsubst.h"

namespace vlkm_orders {
const std::vector<Peers>& choleskySolvePeers() { return solvePeers<LLTOf, 1>("CholeskyBackSubst_mva", "CholeskyBackSubst_mava"); }
}  // namespace vlkm_orders
