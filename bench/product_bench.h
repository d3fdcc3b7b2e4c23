// Harness shared by the product benchmarks on 10^6 small N x N matrices: the
// operand arrays, the naive loop, the library call with threads, and the
// Eigen loop. A policy P gives what differs between the products:
//   static std::size_t firstObj(int shape, int m), secondObj(int shape, int m)
//     - object of A and of B used for output object m (0 for a single matrix);
//   template <class T, int N> static T term(const T* a, const T* b, int i, int j, int k)
//     - the k-th term of element (i, j) of the naive product;
//   template <class T, int N> static void library(int shape, const T* a, const T* b, T* c, int count)
//     - the vlkm call for the shape;
//   template <class A, class B> static auto eigen(const A& a, const B& b)
//     - the Eigen expression for one product.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "vlkcore.h"

namespace vlkm_bench {

constexpr int kObjects = 1000000;

template <class T, int N>
struct Arrays {
  static constexpr std::size_t kObj = std::size_t(N) * N;
  std::vector<T> a, b, c;
  Arrays() : a(kObjects * kObj), b(kObjects * kObj), c(kObjects * kObj) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      a[i] = T(int(i % 9) - 4) / T(8);
      b[i] = T(int(i % 7) - 3) / T(4);
    }
  }
};

template <class P, class T, int N>
void loop(int s, Arrays<T, N>& d) {
  for (int m = 0; m < kObjects; ++m) {
    const T* a = d.a.data() + P::firstObj(s, m) * d.kObj;
    const T* b = d.b.data() + P::secondObj(s, m) * d.kObj;
    T* c = d.c.data() + std::size_t(m) * d.kObj;
    for (int i = 0; i < N; ++i)
      for (int j = 0; j < N; ++j) {
        T acc = 0;
        for (int k = 0; k < N; ++k) acc += P::template term<T, N>(a, b, i, j, k);
        c[i * N + j] = acc;
      }
  }
}

template <class P, class T, int N>
void runLoop(benchmark::State& state) {
  Arrays<T, N> d;
  for (auto _ : state) {
    loop<P>(int(state.range(0)), d);
    benchmark::DoNotOptimize(d.c.data());
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}

// range(0): shape; range(1): threads (0 = all cores).
template <class P, class T, int N>
void runLibrary(benchmark::State& state) {
  Arrays<T, N> d;
  if (state.range(1) > 0) vlkcoreSetNumThreads(int(state.range(1)));
  for (auto _ : state) {
    P::template library<T, N>(int(state.range(0)), d.a.data(), d.b.data(), d.c.data(), kObjects);
    benchmark::DoNotOptimize(d.c.data());
  }
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kObjects);
}

#if VLKM_HAVE_EIGEN
template <class P, class T, int N>
void runEigenLoop(benchmark::State& state) {
  using M = Eigen::Matrix<T, N, N, Eigen::RowMajor>;
  Arrays<T, N> d;
  const int s = int(state.range(0));
  for (auto _ : state) {
    for (int m = 0; m < kObjects; ++m) {
      Eigen::Map<const M> a(d.a.data() + P::firstObj(s, m) * d.kObj), b(d.b.data() + P::secondObj(s, m) * d.kObj);
      Eigen::Map<M>(d.c.data() + std::size_t(m) * d.kObj).noalias() = P::eigen(a, b);
    }
    benchmark::DoNotOptimize(d.c.data());
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
#endif

}  // namespace vlkm_bench
