#include "orders_backsubst.h"

namespace vlkm_orders {

const std::vector<Peers>& choleskySolvePeers() {
  static const std::vector<Peers> peers = {
      peersOf<SolvePeer<LLTOf, false, 1>::Body>("CholeskyBackSubst_mva"),
      peersOf<SolvePeer<LLTOf, true, 1>::Body>("CholeskyBackSubst_mava"),
  };
  return peers;
}

}  // namespace vlkm_orders
