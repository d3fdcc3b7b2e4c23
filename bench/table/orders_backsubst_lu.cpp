#include "orders_backsubst.h"

namespace vlkm_orders {

const std::vector<Peers>& luSolvePeers() {
  static const std::vector<Peers> peers = {
      peersOf<SolvePeer<LUOf, false, 2>::Body>("LUBackSubst_mva"),
      peersOf<SolvePeer<LUOf, true, 2>::Body>("LUBackSubst_mava"),
  };
  return peers;
}

}  // namespace vlkm_orders
