// The orders benchmark's matrix products: the Eigen peers of every form of
// Mul, C = op(A) op(B) on fixed-size objects.
#include "orders_eigen.h"
#include "orders_loops.h"

namespace vlkm_orders {

// ArrA and ArrB are handed to matIn for each source, and TrA and TrB choose the transposes:
// Mul_mta is <false, true, false, true>, so it computes a * b^T with only b an array operand.
template <bool ArrA, bool ArrB, bool TrA, bool TrB>
struct ProductPeer {
  // Nested so that the four flags are bound first, leaving a template over T, N and L, the form
  // peersOf takes.
  template <class T, int N, Lay L>
  struct Body {
    static void object(void* const* at, long m, long count) {
      const auto a = matIn<T, N, L, ArrA>(at, 0, m, count);
      const auto b = matIn<T, N, L, ArrB>(at, 1, m, count);
      auto c = matOut<T, N, L>(at, 2, m, count);
      // noalias() writes straight into c without Eigen's temporary, so c must not overlap a or b.
      // The double transpose is tested first, since the TrA branch alone would drop b's.
      if constexpr (TrA && TrB) c.noalias() = a.transpose() * b.transpose();
      else if constexpr (TrA) c.noalias() = a.transpose() * b;
      else if constexpr (TrB) c.noalias() = a * b.transpose();
      else c.noalias() = a * b;
    }
  };
};


const std::vector<Peers>& productPeers() {
  // Built once, on the first call; names and flags match productLoops() entry for entry.
  static const std::vector<Peers> peers = {
      peersOf<ProductPeer<true, false, false, false>::Body>("Mul_mam"),
      peersOf<ProductPeer<true, true, false, false>::Body>("Mul_mama"),
      peersOf<ProductPeer<false, true, false, false>::Body>("Mul_mma"),
      peersOf<ProductPeer<true, false, false, true>::Body>("Mul_mat"),
      peersOf<ProductPeer<true, true, false, true>::Body>("Mul_mata"),
      peersOf<ProductPeer<false, true, false, true>::Body>("Mul_mta"),
      peersOf<ProductPeer<true, false, true, false>::Body>("Mul_tam"),
      peersOf<ProductPeer<true, true, true, false>::Body>("Mul_tama"),
      peersOf<ProductPeer<false, true, true, false>::Body>("Mul_tma"),
      peersOf<ProductPeer<true, false, true, true>::Body>("Mul_tat"),
      peersOf<ProductPeer<true, true, true, true>::Body>("Mul_tata"),
      peersOf<ProductPeer<false, true, true, true>::Body>("Mul_tta"),
  };
  return peers;
}

}  // namespace vlkm_orders
