// The orders benchmark's solvers: the Eigen peers of Invert and Det (no plain
// loop has the library's operations: the table prints "-"). The
// decompositions are in orders_factors.cpp, the back-substitutions in
// orders_backsubst.cpp: each file's fixed-size instantiations compile apart,
// so no one compiler process needs the memory of all of them.
#include <Eigen/Dense>

#include "orders_eigen.h"
#include "orders_loops.h"

namespace vlkm_orders {


template <class T, int N, Lay L>
struct InvertBody {  // Invert_ma: source, scratch, result
  static void object(void* const* at, long m, long count) {
    matOut<T, N, L>(at, 2, m, count) = matIn<T, N, L>(at, 0, m, count).inverse();
  }
};
template <class T, int N, Lay L>
struct DetBody {  // Det_ma: source, scratch, results
  static void object(void* const* at, long m, long count) {
    *plain<T>(at, 2, m, 1) = matIn<T, N, L>(at, 0, m, count).determinant();
  }
};
const std::vector<Peers>& solverPeers() {
  static const std::vector<Peers> peers = {
      peersOf<InvertBody>("Invert_ma"),
      peersOf<DetBody>("Det_ma"),
  };
  return peers;
}

}  // namespace vlkm_orders
