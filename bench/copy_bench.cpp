// Contiguous float matrix arrays: Copy (standard to standard) and Extract
// against memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "vlkm.h"

namespace {

constexpr int kCount = 100000;

enum class Op { Memcpy, Copy, Extract };

// range(0): order of the square matrices.
template <Op O>
void BM_Move(benchmark::State& state) {
  const int n = int(state.range(0)), obj = n * n * 4, row = n * 4;
  std::vector<float> a(std::size_t(kCount) * n * n, 1.0f), b(a.size());
  for (auto _ : state) {
    if constexpr (O == Op::Memcpy) std::memcpy(b.data(), a.data(), a.size() * sizeof(float));
    else if constexpr (O == Op::Copy) vlkmCopy_ma_32f_SS(a.data(), obj, row, 4, b.data(), obj, row, 4, n, n, kCount);
    else vlkmExtract_ma_32f(a.data(), obj, row, 4, b.data(), n, n, kCount);
    benchmark::DoNotOptimize(b.data());
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(a.size() * sizeof(float)));
}

BENCHMARK_TEMPLATE(BM_Move, Op::Memcpy)->ArgName("order")->Arg(3)->Arg(4)->Arg(6);
BENCHMARK_TEMPLATE(BM_Move, Op::Copy)->ArgName("order")->Arg(3)->Arg(4)->Arg(6);
BENCHMARK_TEMPLATE(BM_Move, Op::Extract)->ArgName("order")->Arg(3)->Arg(4)->Arg(6);

}  // namespace

BENCHMARK_MAIN();
