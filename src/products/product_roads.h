// What the matrix product entry points share around the kernels of
// product_kernels.h: a kernel kind (its unrolled square orders and its general
// path), the run of a kind over [0, count) or on every thread's chunk, and the
// parallel thresholds of the product families.
#pragma once

#include <cstdint>
#include <tuple>

#include "frame/access.h"
#include "frame/parallel.h"
#include "products/product_kernels.h"
#include "vlkm.h"

namespace vlkm {
namespace prod {

template <Orders O, General G>
struct Kind {
  static constexpr Orders orders = O;
  static constexpr General general = G;
};

// The kernel of a kind over [0, count), operands as an (A, B, C) tuple.
template <class K, class Ops>
VlkStatusCode run(const Ops& ops, const Dims& d, idx count) {
  return productRun<K::orders, K::general>(std::get<0>(ops), std::get<1>(ops), std::get<2>(ops), d, count);
}
// The same kernel on every thread's chunk.
template <class K, class Ops>
VlkStatusCode chunks(const Ops& ops, const Dims& d, idx count) {
  const auto& [a, b, c] = ops;
  return runChunks(count, {}, [&](idx s, idx n, void*) {
    return productRun<K::orders, K::general>(a.at(s), b.at(s), c.at(s), d, n);
  });
}

template <class T>
constexpr int kEs = int(sizeof(T));

enum class Lay { S, L, P };

// Parallel thresholds: the road is parallel when the measure exceeds them.
template <class T>
std::int64_t threshold(Lay l, bool contig) {
  if (!contig || l == Lay::P) return 1440;
  return l == Lay::S && sizeof(T) == 4 ? 2500 : 3600;
}

}  // namespace prod
}  // namespace vlkm
