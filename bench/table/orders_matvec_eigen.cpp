// The orders benchmark's matrix-vector products and Gaxpy: their Eigen peers,
// y = op(A) x (+ z) on fixed-size objects.
#include "orders_eigen.h"
#include "orders_loops.h"

namespace vlkm_orders {

// Computes one matrix-vector form per object with Eigen, the shape of F choosing operands and
// expression at compile time; the table below binds each form to its family stem.
template <Mv F>
struct MatVecPeer {
  template <class T, int N, Lay L>
  struct Body {
    static void object(void* const* at, long m, long count) {
      constexpr MvShape sh = shapeOf(F);
      const auto a = matIn<T, N, L, sh.arrA>(at, 0, m, count);
      const auto x = vecIn<T, N, L, sh.arrX>(at, 1, m, count);
      // The result comes last: an addend takes index 2 and moves d to 3.
      auto d = vecOut<T, N, L>(at, sh.addend ? 3 : 2, m, count);
      // The addend branch is tested first and ignores sh.tr. In the other two, noalias() spares
      // Eigen's temporary for the product, so d must not overlap a or x.
      if constexpr (sh.addend) d = a * x + vecIn<T, N, L, sh.addend == 1>(at, 2, m, count);
      else if constexpr (sh.tr) d.noalias() = a.transpose() * x;
      else d.noalias() = a * x;
    }
  };
};


// Built once, on the first call; the stems are spelled as in kFamilies, whose stem is what
// findPeer receives.
const std::vector<Peers>& matVecPeers() {
  static const std::vector<Peers> peers = {
      peersOf<MatVecPeer<Mv::Mav>::Body>("Mul_mav"),
      peersOf<MatVecPeer<Mv::Mava>::Body>("Mul_mava"),
      peersOf<MatVecPeer<Mv::Mva>::Body>("Mul_mva"),
      peersOf<MatVecPeer<Mv::Tav>::Body>("Mul_tav"),
      peersOf<MatVecPeer<Mv::Tava>::Body>("Mul_tava"),
      peersOf<MatVecPeer<Mv::Tva>::Body>("Mul_tva"),
      peersOf<MatVecPeer<Mv::GaxpyMva>::Body>("Gaxpy_mva"),
      peersOf<MatVecPeer<Mv::GaxpyMvav>::Body>("Gaxpy_mvav"),
  };
  return peers;
}

}  // namespace vlkm_orders
