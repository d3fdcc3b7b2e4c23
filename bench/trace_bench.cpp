// Trace of 10^6 small matrices: vlkm serial and on all cores against a plain loop.
#include <benchmark/benchmark.h>

#include <vector>

#include "vlkcore.h"
#include "vlkm.h"

namespace {

constexpr int kCount = 1000000;

template <int N>
void BM_TracePlainLoop(benchmark::State& state) {
  std::vector<float> a(std::size_t(kCount) * N * N, 1.0f), r(kCount);
  for (auto _ : state) {
    for (int m = 0; m < kCount; ++m) {
      float s = 0;
      for (int k = 0; k < N; ++k) s += a[std::size_t(m) * N * N + k * N + k];
      r[m] = s;
    }
    benchmark::DoNotOptimize(r.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

template <int N>
void BM_TraceVlkm(benchmark::State& state) {
  if (state.range(0) > 0) vlkcoreSetNumThreads(int(state.range(0)));  // 0: all cores
  std::vector<float> a(std::size_t(kCount) * N * N, 1.0f), r(kCount);
  for (auto _ : state) {
    vlkmTrace_ma_32f(a.data(), N * N * 4, N * 4, 4, N, r.data(), kCount);
    benchmark::DoNotOptimize(r.data());
  }
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kCount);
}

BENCHMARK(BM_TracePlainLoop<4>);
BENCHMARK(BM_TraceVlkm<4>)->ArgName("threads")->Arg(1)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
