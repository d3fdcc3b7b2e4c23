// Frobenius norms of 10^6 float 3x3 and 4x4 matrices: vlkm serial and on all
// cores against a plain loop, and the bytes read per second against memcpy of
// the same source (the memory-bandwidth ceiling).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "vlkcore.h"
#include "vlkm.h"

namespace {

constexpr int kCount = 1000000;

template <int N>
std::vector<float> source() {
  std::vector<float> a(std::size_t(kCount) * N * N);
  for (std::size_t i = 0; i < a.size(); ++i) a[i] = float(i % 17) * 0.25f - 2.0f;
  return a;
}

template <int N>
void report(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kCount);
  state.SetBytesProcessed(state.iterations() * std::int64_t(kCount) * N * N * int(sizeof(float)));
}

template <int N>
void BM_FrobNormPlainLoop(benchmark::State& state) {
  const std::vector<float> a = source<N>();
  std::vector<float> r(kCount);
  for (auto _ : state) {
    for (int m = 0; m < kCount; ++m) {
      float s = 0;
      for (int k = 0; k < N * N; ++k) s += a[std::size_t(m) * N * N + k] * a[std::size_t(m) * N * N + k];
      r[m] = std::sqrt(s);
    }
    benchmark::DoNotOptimize(r.data());
  }
  report<N>(state);
}

template <int N>
void BM_FrobNormVlkm(benchmark::State& state) {
  if (state.range(0) > 0) vlkcoreSetNumThreads(int(state.range(0)));  // 0: all cores
  const std::vector<float> a = source<N>();
  std::vector<float> r(kCount);
  for (auto _ : state) {
    vlkmFrobNorm_ma_32f(a.data(), N * N * 4, N * 4, 4, N, N, r.data(), kCount);
    benchmark::DoNotOptimize(r.data());
  }
  vlkcoreResetNumThreads();
  report<N>(state);
}

// Copying the source once: what the memory system delivers on one core.
template <int N>
void BM_MemcpySource(benchmark::State& state) {
  const std::vector<float> a = source<N>();
  std::vector<float> b(a.size());
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * sizeof(float));
    benchmark::DoNotOptimize(b.data());
  }
  report<N>(state);
}

BENCHMARK(BM_FrobNormPlainLoop<3>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrobNormVlkm<3>)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpySource<3>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrobNormPlainLoop<4>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrobNormVlkm<4>)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpySource<4>)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
