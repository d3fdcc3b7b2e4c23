// The orders benchmark's back-substitutions: the Eigen peers of the LU, QR and
// Cholesky back-substitutions (no plain loop has the library's operations),
// one source file each (orders_backsubst_lu.cpp, _qr.cpp, _cholesky.cpp):
// Eigen's solves at every order, type and layout take the compiler minutes
// and gigabytes apiece.
#pragma once

#include <Eigen/Cholesky>
#include <Eigen/Dense>
#include <random>
#include <vector>

#include "orders_eigen.h"
#include "orders_loops.h"

namespace vlkm_orders {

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

// The table of a back-substitution family: the mva and mava peers, right-hand
// side at[B]; instantiated in the family's own source file.
template <template <class> class Decomp, int B>
const std::vector<Peers>& solvePeers(const char* mva, const char* mava) {
  static const std::vector<Peers> peers = {
      peersOf<SolvePeer<Decomp, false, B>::template Body>(mva),
      peersOf<SolvePeer<Decomp, true, B>::template Body>(mava),
  };
  return peers;
}

}  // namespace vlkm_orders
