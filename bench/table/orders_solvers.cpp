// The orders benchmark's solvers: the Eigen peers of Invert, Det, the LU, QR
// and Cholesky decompositions and their back-substitutions (no plain loop has
// the library's operations: the table prints "-").
#include <Eigen/Cholesky>
#include <Eigen/Dense>
#include <random>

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
// Back-substitutions: Eigen's factors of well-conditioned matrices of their
// own, one for all right-hand sides (mva) or one per right-hand side (mava);
// right-hand side at[b], solution at[b + 1].
template <class T, int N>
Mat<T, N, N> spdMatrix(std::mt19937& g) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Mat<T, N, N> a;
  for (int i = 0; i < N; ++i)
    for (int j = 0; j <= i; ++j) a(i, j) = a(j, i) = T(i == j ? N + u(g) : u(g));
  return a;
}
template <template <class> class Decomp, bool PerObject, int B>
struct SolvePeer {
  template <class T, int N, Lay L>
  struct Body : Peer {
    std::vector<Decomp<Mat<T, N, N>>> factors;
    explicit Body(long count) {
      std::mt19937 g(unsigned(N * 977 + sizeof(T)));
      for (long m = 0; m < (PerObject ? count : 1); ++m) factors.emplace_back(spdMatrix<T, N>(g));
    }
    void run(void* const* at, long count) override {
      for (long m = 0; m < count; ++m)
        vecOut<T, N, L>(at, B + 1, m, count) = factors[PerObject ? m : 0].solve(vecIn<T, N, L>(at, B, m, count));
    }
  };
};
template <class M>
using LUOf = Eigen::PartialPivLU<M>;
template <class M>
using QROf = Eigen::HouseholderQR<M>;
template <class M>
using LLTOf = Eigen::LLT<M>;

const std::vector<Peers>& solverPeers() {
  static const std::vector<Peers> peers = {
      peersOf<InvertBody>("Invert_ma"),
      peersOf<DetBody>("Det_ma"),
      peersOf<LUBody>("LUDecomp_ma"),
      peersOf<QRBody>("QRDecomp_ma"),
      peersOf<CholeskyBody>("CholeskyDecomp_ma"),
      peersOf<SolvePeer<LUOf, false, 2>::Body>("LUBackSubst_mva"),
      peersOf<SolvePeer<LUOf, true, 2>::Body>("LUBackSubst_mava"),
      peersOf<SolvePeer<QROf, false, 2>::Body>("QRBackSubst_mva"),
      peersOf<SolvePeer<QROf, true, 2>::Body>("QRBackSubst_mava"),
      peersOf<SolvePeer<LLTOf, false, 1>::Body>("CholeskyBackSubst_mva"),
      peersOf<SolvePeer<LLTOf, true, 1>::Body>("CholeskyBackSubst_mava"),
  };
  return peers;
}

}  // namespace vlkm_orders
