/*
 * Tables the PartialPivLU solves; B = 2 reads at[2] and writes at[3].
 */
#include "orders_backsubst.h"

namespace vlkm_orders {
const std::vector<Peers>& luSolvePeers() { return solvePeers<LUOf, 2>("LUBackSubst_mva", "LUBackSubst_mava"); }
}  // namespace vlkm_orders
