// Transpose of one 1024x1024 float matrix and of 10^5 4x4 float matrices:
// vlkm against a plain loop.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "vlkm.h"

namespace {

struct Freer {
  void operator()(float* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<float[], Freer>;

// n floats on a 64-byte boundary, filled with distinct values.
Buffer buffer(std::size_t n) {
  Buffer b(static_cast<float*>(std::aligned_alloc(64, (n * sizeof(float) + 63) / 64 * 64)));
  for (std::size_t i = 0; i < n; ++i) b[i] = float(i);
  return b;
}

constexpr int kN = 1024;

void BM_TransposeLargePlainLoop(benchmark::State& state) {
  Buffer a = buffer(std::size_t(kN) * kN), t = buffer(std::size_t(kN) * kN);
  for (auto _ : state) {
    for (int r = 0; r < kN; ++r)
      for (int c = 0; c < kN; ++c) t[std::size_t(c) * kN + r] = a[std::size_t(r) * kN + c];
    benchmark::DoNotOptimize(t.get());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(kN) * kN * 4);
}

void BM_TransposeLargeVlkm(benchmark::State& state) {
  Buffer a = buffer(std::size_t(kN) * kN), t = buffer(std::size_t(kN) * kN);
  for (auto _ : state) {
    vlkmTranspose_m_32f(a.get(), kN * 4, 4, kN, kN, t.get(), kN * 4, 4);
    benchmark::DoNotOptimize(t.get());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(kN) * kN * 4);
}

constexpr int kCount = 100000;

void BM_Transpose4x4PlainLoop(benchmark::State& state) {
  Buffer a = buffer(std::size_t(kCount) * 16), t = buffer(std::size_t(kCount) * 16);
  for (auto _ : state) {
    for (int m = 0; m < kCount; ++m)
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t[std::size_t(m) * 16 + c * 4 + r] = a[std::size_t(m) * 16 + r * 4 + c];
    benchmark::DoNotOptimize(t.get());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

// Arg 0: packed matrices on 16-byte boundaries; 1: the same one float off.
void BM_Transpose4x4Vlkm(benchmark::State& state) {
  Buffer a = buffer(std::size_t(kCount) * 16 + 1), t = buffer(std::size_t(kCount) * 16 + 1);
  const int shift = int(state.range(0));
  for (auto _ : state) {
    vlkmTranspose_ma_32f(a.get() + shift, 64, 16, 4, 4, 4, t.get() + shift, 64, 16, 4, kCount);
    benchmark::DoNotOptimize(t.get());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

BENCHMARK(BM_TransposeLargePlainLoop);
BENCHMARK(BM_TransposeLargeVlkm);
BENCHMARK(BM_Transpose4x4PlainLoop);
BENCHMARK(BM_Transpose4x4Vlkm)->ArgName("unaligned")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
