// Element-wise matrix Add/Sub on arrays of small matrices: vlkm serial and on
// all cores against a plain loop, contiguous and strided elements, plain and
// transposed second operand.
#include <benchmark/benchmark.h>

#include <vector>

#include "vlkcore.h"
#include "vlkm.h"

namespace {

// Times element-wise sums and differences over kCount small matrices. One pass of the timing loop
// handles the whole array, and the reported items are matrices, not elements. Operands are
// allocated and filled before timing starts. The vlkm variants set the thread count from range(0)
// and reset it after the loop, because the setting outlives the function and would reach the next
// benchmark. Strides go to vlkm in bytes, dimensions in elements.
constexpr int kCount = 100000;

template <int N>
void BM_AddMamaPlainLoop(benchmark::State& state) {
  std::vector<float> a(std::size_t(kCount) * N * N, 1.0f), b(a.size(), 2.0f), d(a.size());
  for (auto _ : state) {
    // Packed operands need no row or column structure, so one flat index covers everything:
    // 1,600,000 floats for N = 4.
    for (std::size_t i = 0; i < a.size(); ++i) d[i] = a[i] + b[i];
    benchmark::DoNotOptimize(d.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

template <int N>
void BM_AddMamaVlkm(benchmark::State& state) {
  if (state.range(0) > 0) vlkcoreSetNumThreads(int(state.range(0)));  // 0: all cores
  std::vector<float> a(std::size_t(kCount) * N * N, 1.0f), b(a.size(), 2.0f), d(a.size());
  // Byte strides of packed float matrices: N = 7 gives 196 from object to object and 28 from row
  // to row.
  const int os = N * N * 4, rs = N * 4;
  for (auto _ : state) {
    vlkmAdd_mama_32f(a.data(), os, rs, 4, b.data(), os, rs, 4, d.data(), os, rs, 4, N, N, kCount);
    benchmark::DoNotOptimize(d.data());
  }
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kCount);
}

// Strided destination (every other float).
template <int N>
void BM_SubMamStridedVlkm(benchmark::State& state) {
  if (state.range(0) > 0) vlkcoreSetNumThreads(int(state.range(0)));
  // b is a single matrix shared by the whole array. d is twice as long as a because its elements
  // lie 8 bytes apart; for N = 4 its rows are 32 bytes apart and its objects 128.
  std::vector<float> a(std::size_t(kCount) * N * N, 1.0f), b(N * N, 2.0f), d(2 * a.size());
  for (auto _ : state) {
    vlkmSub_mam_32f(a.data(), N * N * 4, N * 4, 4, b.data(), N * 4, 4, d.data(), 2 * N * N * 4, 2 * N * 4, 8, N, N,
                    kCount);
    benchmark::DoNotOptimize(d.data());
  }
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kCount);
}

template <int N>
void BM_SubMataPlainLoop(benchmark::State& state) {
  std::vector<double> a(std::size_t(kCount) * N * N, 1.0), b(a.size(), 2.0), d(a.size());
  for (auto _ : state) {
    for (int m = 0; m < kCount; ++m)
      for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c) {
          const std::size_t o = std::size_t(m) * N * N;
          // Swapping r and c in the index of b reads it transposed: for N = 5, r = 1, c = 2, a and
          // d use offset 7 and b uses 11.
          d[o + r * N + c] = a[o + r * N + c] - b[o + c * N + r];
        }
    benchmark::DoNotOptimize(d.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

template <int N>
void BM_SubMataVlkm(benchmark::State& state) {
  if (state.range(0) > 0) vlkcoreSetNumThreads(int(state.range(0)));
  std::vector<double> a(std::size_t(kCount) * N * N, 1.0), b(a.size(), 2.0), d(a.size());
  const int os = N * N * 8, rs = N * 8;
  for (auto _ : state) {
    vlkmSub_mata_64f(a.data(), os, rs, 8, b.data(), os, rs, 8, d.data(), os, rs, 8, N, N, kCount);
    benchmark::DoNotOptimize(d.data());
  }
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kCount);
}

BENCHMARK(BM_AddMamaPlainLoop<4>);
BENCHMARK(BM_AddMamaVlkm<4>)->ArgName("threads")->Arg(1)->Arg(0);
BENCHMARK(BM_AddMamaPlainLoop<7>);
BENCHMARK(BM_AddMamaVlkm<7>)->ArgName("threads")->Arg(1)->Arg(0);
BENCHMARK(BM_SubMamStridedVlkm<4>)->ArgName("threads")->Arg(1)->Arg(0);
BENCHMARK(BM_SubMataPlainLoop<5>);
BENCHMARK(BM_SubMataVlkm<5>)->ArgName("threads")->Arg(1)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
