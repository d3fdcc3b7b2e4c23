// Contiguous float matrix arrays: Copy (standard to standard) and Extract
// against memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "vlkm.h"

namespace {

constexpr int kCount = 100000;

// range(0): order of the square matrices.
void BM_Memcpy(benchmark::State& state) {
  const int n = int(state.range(0));
  std::vector<float> a(std::size_t(kCount) * n * n, 1.0f), b(a.size());
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * sizeof(float));
    benchmark::DoNotOptimize(b.data());
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(a.size() * sizeof(float)));
}

void BM_Copy_ma_32f_SS(benchmark::State& state) {
  const int n = int(state.range(0));
  std::vector<float> a(std::size_t(kCount) * n * n, 1.0f), b(a.size());
  for (auto _ : state) {
    vlkmCopy_ma_32f_SS(a.data(), n * n * 4, n * 4, 4, b.data(), n * n * 4, n * 4, 4, n, n, kCount);
    benchmark::DoNotOptimize(b.data());
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(a.size() * sizeof(float)));
}

void BM_Extract_ma_32f(benchmark::State& state) {
  const int n = int(state.range(0));
  std::vector<float> a(std::size_t(kCount) * n * n, 1.0f), b(a.size());
  for (auto _ : state) {
    vlkmExtract_ma_32f(a.data(), n * n * 4, n * 4, 4, b.data(), n, n, kCount);
    benchmark::DoNotOptimize(b.data());
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(a.size() * sizeof(float)));
}

BENCHMARK(BM_Memcpy)->ArgName("order")->Arg(3)->Arg(4)->Arg(6);
BENCHMARK(BM_Copy_ma_32f_SS)->ArgName("order")->Arg(3)->Arg(4)->Arg(6);
BENCHMARK(BM_Extract_ma_32f)->ArgName("order")->Arg(3)->Arg(4)->Arg(6);

}  // namespace

BENCHMARK_MAIN();
