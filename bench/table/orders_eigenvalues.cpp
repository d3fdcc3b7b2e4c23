// The orders benchmark's eigen families, at orders 2 to 6: their Eigen
// peers (SelfAdjointEigenSolver, EigenSolver; none for the family with both
// vector sets).
#include <Eigen/Eigenvalues>

#include "orders_eigen.h"
#include "orders_loops.h"

namespace vlkm_orders {

template <class T, int N, Lay L>
struct SymValuesBody {  // EigenValuesSym_ma: source, scratch, values
  static void object(void* const* at, long m, long count) {
    const Eigen::SelfAdjointEigenSolver<Mat<T, N, N>> es(matIn<T, N, L>(at, 0, m, count), Eigen::EigenvaluesOnly);
    Eigen::Map<Mat<T, N, 1>>(plain<T>(at, 2, m, N)) = es.eigenvalues();
  }
};
template <class T, int N, Lay L>
struct SymVectorsBody {  // EigenValuesVectorsSym_ma: source, scratch, vectors, values
  static void object(void* const* at, long m, long count) {
    const Eigen::SelfAdjointEigenSolver<Mat<T, N, N>> es(matIn<T, N, L>(at, 0, m, count), Eigen::ComputeEigenvectors);
    matOut<T, N, L>(at, 2, m, count) = es.eigenvectors();
    Eigen::Map<Mat<T, N, 1>>(plain<T>(at, 3, m, N)) = es.eigenvalues();
  }
};
template <class T, int N, Lay L>
struct ValuesBody {  // EigenValues_ma: source, real parts, imaginary parts, scratch
  static void object(void* const* at, long m, long count) {
    const Eigen::EigenSolver<Mat<T, N, N>> es(matIn<T, N, L>(at, 0, m, count), false);
    Eigen::Map<Mat<T, N, 1>>(plain<T>(at, 1, m, N)) = es.eigenvalues().real();
    Eigen::Map<Mat<T, N, 1>>(plain<T>(at, 2, m, N)) = es.eigenvalues().imag();
  }
};
// EigenValuesVectorsRight_ma and _Left_ma: source, vectors, real parts,
// imaginary parts, scratch; the left vectors as the right ones of the transpose.
template <bool Left>
struct VectorsPeer {
  template <class T, int N, Lay L>
  struct Body {
    static void object(void* const* at, long m, long count) {
      Eigen::EigenSolver<Mat<T, N, N>> es;
      if constexpr (Left) es.compute(matIn<T, N, L>(at, 0, m, count).transpose(), true);
      else es.compute(matIn<T, N, L>(at, 0, m, count), true);
      matOut<T, N, L>(at, 1, m, count) = es.eigenvectors().real();
      Eigen::Map<Mat<T, N, 1>>(plain<T>(at, 2, m, N)) = es.eigenvalues().real();
      Eigen::Map<Mat<T, N, 1>>(plain<T>(at, 3, m, N)) = es.eigenvalues().imag();
    }
  };
};


const std::vector<Peers>& eigenPeers() {
  static const std::vector<Peers> peers = {
      peersOf<SymValuesBody, 5>("EigenValuesSym_ma"),
      peersOf<SymVectorsBody, 5>("EigenValuesVectorsSym_ma"),
      peersOf<ValuesBody, 5>("EigenValues_ma"),
      peersOf<VectorsPeer<false>::Body, 5>("EigenValuesVectorsRight_ma"),
      peersOf<VectorsPeer<true>::Body, 5>("EigenValuesVectorsLeft_ma"),
  };
  return peers;
}

}  // namespace vlkm_orders
