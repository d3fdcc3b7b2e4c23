// Scaling of 10^5 small matrices and vectors: vlkm serial and on all cores
// against a plain loop (LAPACK has no routine for a plain scaled copy).
#include <benchmark/benchmark.h>

#include <vector>

#include "vlkcore.h"
#include "vlkm.h"

namespace {

// Times a scaled copy of kCount packed matrices or vectors, from a into a separate array r. The
// factor is one constant for the matrix benchmarks and one value per vector in BM_MulcVaca. The
// vlkm benchmarks set the thread count before the loop and reset it afterwards, so that a later
// run with argument 0 starts from the default. Items are objects of different sizes: 64 bytes for
// the 4x4 float matrices, 128 for the double ones and 32 for the vectors.
constexpr int kCount = 100000;

template <int N>
void BM_MulcPlainLoop(benchmark::State& state) {
  std::vector<float> a(std::size_t(kCount) * N * N, 1.5f), r(a.size());
  for (auto _ : state) {
    // A flat loop is enough because source and result are packed alike.
    for (std::size_t i = 0; i < a.size(); ++i) r[i] = a[i] * 0.5f;
    benchmark::DoNotOptimize(r.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

template <int N>
void BM_MulcMac(benchmark::State& state) {
  if (state.range(0) > 0) vlkcoreSetNumThreads(int(state.range(0)));  // 0: all cores
  std::vector<float> a(std::size_t(kCount) * N * N, 1.5f), r(a.size());
  for (auto _ : state) {
    // For N = 4 the byte strides are 64 per object, 16 per row and 4 per element, the same on both
    // sides.
    vlkmMul_mac_32f(a.data(), N * N * 4, N * 4, 4, 0.5f, r.data(), N * N * 4, N * 4, 4, N, N, kCount);
    benchmark::DoNotOptimize(r.data());
  }
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kCount);
}

template <int N>
void BM_MulcTac(benchmark::State& state) {
  if (state.range(0) > 0) vlkcoreSetNumThreads(int(state.range(0)));
  std::vector<double> a(std::size_t(kCount) * N * N, 1.5), r(a.size());
  for (auto _ : state) {
    vlkmMul_tac_64f(a.data(), N * N * 8, N * 8, 8, 0.5, r.data(), N * N * 8, N * 8, 8, N, N, kCount);
    benchmark::DoNotOptimize(r.data());
  }
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_MulcVaca(benchmark::State& state) {
  if (state.range(0) > 0) vlkcoreSetNumThreads(int(state.range(0)));
  constexpr int len = 8;
  // v holds kCount factors, one for each vector of len floats.
  std::vector<float> a(std::size_t(kCount) * len, 1.5f), v(kCount, 0.25f), r(a.size());
  for (auto _ : state) {
    // The factors are stepped by 4 bytes per vector, while source and result step by len * 4 = 32
    // bytes.
    vlkmMul_vaca_32f(a.data(), len * 4, 4, v.data(), 4, r.data(), len * 4, 4, len, kCount);
    benchmark::DoNotOptimize(r.data());
  }
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kCount);
}

BENCHMARK(BM_MulcPlainLoop<4>);
BENCHMARK(BM_MulcMac<4>)->ArgName("threads")->Arg(1)->Arg(0);
BENCHMARK(BM_MulcTac<4>)->ArgName("threads")->Arg(1)->Arg(0);
BENCHMARK(BM_MulcVaca)->ArgName("threads")->Arg(1)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
