// Products with the first operand read transposed, on 10^6 small matrices
// (orders 3, 4 and the general path at 7; float and double): vlkm's tam, tama
// and tma serially and on all cores, against a naive loop and, when
// available, Eigen fixed-size matrices in a loop.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "vlkm.h"

#if VLKM_HAVE_EIGEN
#include <Eigen/Dense>
#endif

#include "product_bench.h"

namespace {

using vlkm_bench::kObjects;

enum Shape { kTam, kTama, kTma };

// One operand of each shape is a single matrix: B of tam, A of tma.
struct Policy {
  static std::size_t firstObj(int s, int m) { return s == kTma ? 0 : std::size_t(m); }
  static std::size_t secondObj(int s, int m) { return s == kTam ? 0 : std::size_t(m); }
  template <class T, int N>
  static T term(const T* a, const T* b, int i, int j, int k) {
    return a[k * N + i] * b[k * N + j];
  }
  template <class T, int N>
  static void library(int s, const T* a, const T* b, T* c, int count) {
    constexpr int e = sizeof(T), r = N * e, o = N * N * e;
    if constexpr (sizeof(T) == 4) {
      if (s == kTam) vlkmMul_tam_32f(a, o, r, e, N, N, b, r, e, N, N, c, o, r, e, count);
      if (s == kTama) vlkmMul_tama_32f(a, o, r, e, N, N, b, o, r, e, N, N, c, o, r, e, count);
      if (s == kTma) vlkmMul_tma_32f(a, r, e, N, N, b, o, r, e, N, N, c, o, r, e, count);
    } else {
      if (s == kTam) vlkmMul_tam_64f(a, o, r, e, N, N, b, r, e, N, N, c, o, r, e, count);
      if (s == kTama) vlkmMul_tama_64f(a, o, r, e, N, N, b, o, r, e, N, N, c, o, r, e, count);
      if (s == kTma) vlkmMul_tma_64f(a, r, e, N, N, b, o, r, e, N, N, c, o, r, e, count);
    }
  }
#if VLKM_HAVE_EIGEN
  template <class A, class B>
  static auto eigen(const A& a, const B& b) {
    return a.transpose() * b;
  }
#endif
};

template <class T, int N>
void BM_Loop(benchmark::State& state) {
  vlkm_bench::runLoop<Policy, T, N>(state);
}

// range(0): shape; range(1): threads (0 = all cores).
template <class T, int N>
void BM_Library(benchmark::State& state) {
  vlkm_bench::runLibrary<Policy, T, N>(state);
}

#if VLKM_HAVE_EIGEN
template <class T, int N>
void BM_EigenLoop(benchmark::State& state) {
  vlkm_bench::runEigenLoop<Policy, T, N>(state);
}
#endif

void shapes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"shape"});
  for (int s : {kTam, kTama, kTma}) b->Arg(s);
}
void shapesThreads(benchmark::internal::Benchmark* b) {
  b->ArgNames({"shape", "threads"});
  for (int s : {kTam, kTama, kTma})
    for (int t : {1, 0}) b->Args({s, t});
}

#define VLKM_TM_BENCH(T, N)                                               \
  BENCHMARK(BM_Loop<T, N>)->Apply(shapes)->Unit(benchmark::kMillisecond); \
  BENCHMARK(BM_Library<T, N>)->Apply(shapesThreads)->Unit(benchmark::kMillisecond);
VLKM_TM_BENCH(float, 3)
VLKM_TM_BENCH(float, 4)
VLKM_TM_BENCH(float, 7)
VLKM_TM_BENCH(double, 3)
VLKM_TM_BENCH(double, 4)
VLKM_TM_BENCH(double, 7)
#undef VLKM_TM_BENCH

#if VLKM_HAVE_EIGEN
BENCHMARK(BM_EigenLoop<float, 4>)->Apply(shapes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenLoop<double, 4>)->Apply(shapes)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
