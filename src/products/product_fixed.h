// The square orders 7 to 16 of the road across columns with the order as a
// constant, for operands of stored rows, in translation units of their own
// (mul_fixed_*.cpp, a type, element kind and layout each): its k loop
// unrolled, the segments of a row and their addresses constants. Each element
// has the sum and the operations of the road with runtime dimensions.
#pragma once

#include <utility>

#include "frame/access.h"
#include "products/product_kernels.h"

namespace vlkm {
namespace prod {

template <General G, class A, class B, class C, int... N>
bool fixedOrders(const A& a, const B& b, const C& c, idx n, idx count, std::integer_sequence<int, N...>) {
  return ((n == N + 7 && (generalColumns<G>(a, b, c, SquareDims<N + 7>{}, count), true)) || ...);
}

template <General G, class A, class B, class C>
bool fixedSquare(const A& a, const B& b, const C& c, idx n, idx count) {
  return fixedOrders<G>(a, b, c, n, count, std::make_integer_sequence<int, 10>{});
}

}  // namespace prod
}  // namespace vlkm

// Every form the product entries run on arrays of one element type T, element
// kind (contiguous or strided elements) and array layout X (MatS or MatL): an
// array or one matrix (the standard layout's) as either source, each read as
// stored or transposed, with the general path of its kind (dense elements:
// Blocked, or the left-over rows of a transposed operand; strided: Running).
#define VLKM_FIXED_ONE(G, A, B, C) \
  template bool vlkm::prod::fixedSquare<vlkm::prod::General::G>(const A&, const B&, const C&, vlkm::idx, vlkm::idx);
#define VLKM_FIXED_FORMS(G, A, B, C, One)           \
  VLKM_FIXED_ONE(G, A, B, C)                        \
  VLKM_FIXED_ONE(G, A, vlkm::Single<One>, C)        \
  VLKM_FIXED_ONE(G, vlkm::Single<One>, B, C)
#define VLKM_FIXED_TRANS(G, A, B, C, One)                                         \
  VLKM_FIXED_ONE(G, A, vlkm::Trans<B>, C)                                         \
  VLKM_FIXED_ONE(G, A, vlkm::Trans<vlkm::Single<One>>, C)                         \
  VLKM_FIXED_ONE(G, vlkm::Single<One>, vlkm::Trans<B>, C)
#define VLKM_FIXED_TRANSA(G, A, B, C, One)                                        \
  VLKM_FIXED_ONE(G, vlkm::Trans<A>, B, C)                                         \
  VLKM_FIXED_ONE(G, vlkm::Trans<A>, vlkm::Single<One>, C)                         \
  VLKM_FIXED_ONE(G, vlkm::Trans<vlkm::Single<One>>, B, C)
#define VLKM_FIXED_TRANSAB(G, A, B, C, One)                                       \
  VLKM_FIXED_ONE(G, vlkm::Trans<A>, vlkm::Trans<B>, C)                            \
  VLKM_FIXED_ONE(G, vlkm::Trans<A>, vlkm::Trans<vlkm::Single<One>>, C)            \
  VLKM_FIXED_ONE(G, vlkm::Trans<vlkm::Single<One>>, vlkm::Trans<B>, C)
// Contiguous elements: A B and A^T B^T Blocked, A B^T BlockedZero, A^T B
// BlockedLastEvenOdd.
#define VLKM_FIXED_CONTIG(X, One)                   \
  VLKM_FIXED_FORMS(Blocked, X, X, X, One)           \
  VLKM_FIXED_TRANSAB(Blocked, X, X, X, One)         \
  VLKM_FIXED_TRANS(BlockedZero, X, X, X, One)       \
  VLKM_FIXED_TRANSA(BlockedLastEvenOdd, X, X, X, One)
// Strided elements: Running sums for every form.
#define VLKM_FIXED_STRIDED(X, One)         \
  VLKM_FIXED_FORMS(Running, X, X, X, One)  \
  VLKM_FIXED_TRANSAB(Running, X, X, X, One) \
  VLKM_FIXED_TRANS(Running, X, X, X, One)  \
  VLKM_FIXED_TRANSA(Running, X, X, X, One)
