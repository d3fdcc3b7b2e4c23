/*
 * Tables the HouseholderQR solves, at[2] into at[3], built once on the first call.
 */
#include "orders_backsubst.h"

namespace vlkm_orders {
const std::vector<Peers>& qrSolvePeers() { return solvePeers<QROf, 2>("QRBackSubst_mva", "QRBackSubst_mava"); }
}  // namespace vlkm_orders
