// The Eigen peers of the orders benchmark: what a user of fixed-size code
// picks instead of the library, Eigen 3 fixed-size objects
// (Matrix<T, N, N, RowMajor>, the order a compile-time constant), compiled with
// the loops' flags. A peer reads and writes the call's operands where they lie
// (at[i], as placed): a Map of each object in the standard and
// pointer-per-object layouts, a strided Map over the element planes in the
// pointer-per-element layout. The back-substitutions solve with Eigen's own
// factors of their own matrices (PartialPivLU, HouseholderQR, LLT), made once
// when the peer is made, as a user keeps a factor: the library's factor
// format is not Eigen's.
#pragma once

#include <Eigen/Core>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "orders_loops.h"

namespace vlkm_orders {

struct Peer {
  virtual ~Peer() = default;
  virtual void run(void* const* at, long count) = 0;
};
using MakePeer = std::unique_ptr<Peer> (*)(long count);

template <class T, int R, int C>
using Mat = Eigen::Matrix<T, R, C, C == 1 ? Eigen::ColMajor : Eigen::RowMajor>;

// Object m of operand p (R x C elements per object; In: read only), where the
// layout puts it.
template <class T, int R, int C, Lay L, bool Array, bool In>
auto view(void* p, long m, long count) {
  using M = std::conditional_t<In, const Mat<T, R, C>, Mat<T, R, C>>;
  using E = std::conditional_t<In, const T, T>;
  if constexpr (L == Lay::P && Array) {
    using S = Eigen::Stride<Eigen::Dynamic, Eigen::Dynamic>;
    return Eigen::Map<M, 0, S>(planeOf<E>(p, 0) + m, S(C == 1 ? R * count : C * count, count));
  } else if constexpr (L == Lay::P) {
    return Eigen::Map<M>(planeOf<E>(p, 0));
  } else {
    return Eigen::Map<M>(objectOf<E, L, Array, R * C>(p, m));
  }
}
template <class T, int N, Lay L, bool Array = true>
auto matIn(void* const* at, int i, long m, long count) {
  return view<T, N, N, L, Array, true>(at[i], m, count);
}
template <class T, int N, Lay L, bool Array = true>
auto vecIn(void* const* at, int i, long m, long count) {
  return view<T, N, 1, L, Array, true>(at[i], m, count);
}
template <class T, int N, Lay L>
auto matOut(void* const* at, int i, long m, long count) {
  return view<T, N, N, L, true, false>(at[i], m, count);
}
template <class T, int N, Lay L>
auto vecOut(void* const* at, int i, long m, long count) {
  return view<T, N, 1, L, true, false>(at[i], m, count);
}
// Results one plain array in every layout: count objects of n elements.
template <class T>
T* plain(void* const* at, int i, long m, int n) {
  return static_cast<T*>(at[i]) + m * n;
}

// A peer that keeps nothing between calls: Body::object(at, m, count).
template <class Body>
struct Stateless : Peer {
  void run(void* const* at, long count) override {
    for (long m = 0; m < count; ++m) Body::object(at, m, count);
  }
};

// ---- the table ---------------------------------------------------------------------------
template <class P>
std::unique_ptr<Peer> make(long count) {
  if constexpr (std::is_base_of_v<Peer, P>) return std::make_unique<P>(count);
  else return std::make_unique<Stateless<P>>();
}

struct Peers {
  const char* family;
  MakePeer fn[2][3][kNumOrders];  // [double][layout][order]
};

template <template <class, int, Lay> class Body, std::size_t... I>
Peers peersOf(const char* family, std::index_sequence<I...>) {
  Peers p{family, {}};
  ((p.fn[0][0][I] = &make<Body<float, kOrders[I], Lay::S>>, p.fn[0][1][I] = &make<Body<float, kOrders[I], Lay::L>>,
    p.fn[0][2][I] = &make<Body<float, kOrders[I], Lay::P>>, p.fn[1][0][I] = &make<Body<double, kOrders[I], Lay::S>>,
    p.fn[1][1][I] = &make<Body<double, kOrders[I], Lay::L>>, p.fn[1][2][I] = &make<Body<double, kOrders[I], Lay::P>>),
   ...);
  return p;
}
// Orders: the first `Orders` of kOrders (the eigen families: 2 to 6).
template <template <class, int, Lay> class Body, std::size_t Orders = kNumOrders>
Peers peersOf(const char* family) {
  return peersOf<Body>(family, std::make_index_sequence<Orders>{});
}

// The tables, each in a source file of its own (orders_products.cpp,
// orders_matvec.cpp, orders_solvers.cpp, orders_factors.cpp,
// orders_backsubst_lu.cpp, _qr.cpp, _cholesky.cpp, orders_eigenvalues.cpp).
const std::vector<Peers>& productPeers();
const std::vector<Peers>& matVecPeers();
const std::vector<Peers>& solverPeers();
const std::vector<Peers>& factorPeers();
const std::vector<Peers>& luSolvePeers();
const std::vector<Peers>& qrSolvePeers();
const std::vector<Peers>& choleskySolvePeers();
const std::vector<Peers>& eigenPeers();

// The Eigen peer of a family, type, layout and order; null where there is none.
inline MakePeer findPeer(const std::string& family, bool dbl, Lay l, int order) {
  const int i = indexOf(order);
  if (i < 0) return nullptr;
  for (const auto* table : {&productPeers(), &matVecPeers(), &solverPeers(), &factorPeers(), &luSolvePeers(),
                             &qrSolvePeers(), &choleskySolvePeers(), &eigenPeers()})
    for (const Peers& p : *table)
      if (family == p.family) return p.fn[dbl][int(l)][i];
  return nullptr;
}

}  // namespace vlkm_orders
