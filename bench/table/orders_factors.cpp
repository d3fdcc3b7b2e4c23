// The orders benchmark's decompositions: the Eigen peers of the LU, QR and
// Cholesky decompositions (no plain loop has the library's operations).
#include <Eigen/Cholesky>
#include <Eigen/Dense>

#include "orders_eigen.h"
#include "orders_loops.h"

namespace vlkm_orders {

template <class T, int N, Lay L>
struct LUBody {  // LUDecomp_ma: source, pivots, factor
  static void object(void* const* at, long m, long count) {
    const Eigen::PartialPivLU<Mat<T, N, N>> lu(matIn<T, N, L>(at, 0, m, count));
    matOut<T, N, L>(at, 2, m, count) = lu.matrixLU();
    int* piv = static_cast<int*>(at[1]) + m * N;
    for (int i = 0; i < N; ++i) piv[i] = lu.permutationP().indices()(i);
  }
};
template <class T, int N, Lay L>
struct QRBody {  // QRDecomp_ma: source, scratch, factor
  static void object(void* const* at, long m, long count) {
    const Eigen::HouseholderQR<Mat<T, N, N>> qr(matIn<T, N, L>(at, 0, m, count));
    matOut<T, N, L>(at, 2, m, count) = qr.matrixQR();
  }
};
template <class T, int N, Lay L>
struct CholeskyBody {  // CholeskyDecomp_ma: source, factor
  static void object(void* const* at, long m, long count) {
    const Eigen::LLT<Mat<T, N, N>> llt(matIn<T, N, L>(at, 0, m, count));
    matOut<T, N, L>(at, 1, m, count) = llt.matrixLLT();
  }
};
const std::vector<Peers>& factorPeers() {
  static const std::vector<Peers> peers = {
      peersOf<LUBody>("LUDecomp_ma"),
      peersOf<QRBody>("QRDecomp_ma"),
      peersOf<CholeskyBody>("CholeskyDecomp_ma"),
  };
  return peers;
}

}  // namespace vlkm_orders
