#include "orders_backsubst.h"

namespace vlkm_orders {

const std::vector<Peers>& qrSolvePeers() {
  static const std::vector<Peers> peers = {
      peersOf<SolvePeer<QROf, false, 2>::Body>("QRBackSubst_mva"),
      peersOf<SolvePeer<QROf, true, 2>::Body>("QRBackSubst_mava"),
  };
  return peers;
}

}  // namespace vlkm_orders
