// LU decomposition of 10^6 small matrices (4x4 and 6x6, float and double):
// vlkm serial and on all cores, against a plain loop and, when available,
// LAPACK ?getrf called once per matrix. Items are matrices.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "vlkcore.h"
#include "vlkm.h"

#if VLKM_HAVE_LAPACK
extern "C" {
// Decomposes a million random matrices per iteration, writing packed factors to dst and row
// choices to piv. The three variants for one type and order share a single Data, whose source they
// only read, so each iteration starts from the same input. The plain loop and LAPACK work in place
// and therefore copy each matrix first, and that copy is part of their time. What piv means
// depends on the variant that last wrote it.
void sgetrf_(const int* m, const int* n, float* a, const int* lda, int* ipiv, int* info);
void dgetrf_(const int* m, const int* n, double* a, const int* lda, int* ipiv, int* info);
}
#endif

namespace {

constexpr int kCount = 1000000;

template <class T, int N>
struct Data {
  std::vector<T> src, dst;
  std::vector<int> piv;
  Data() : src(std::size_t(kCount) * N * N), dst(src.size()), piv(std::size_t(kCount) * N) {
    // Numbers are drawn as double and then converted, so for a given order the float and double
    // runs use the same matrices up to rounding.
    std::mt19937 g(1);
    std::uniform_real_distribution<double> u(-1, 1);
    for (T& x : src) x = T(u(g));
  }
};

template <class T, int N>
Data<T, N>& data() {
  // Stays allocated until the program exits. For double 6x6, src and dst take 288 MB each.
  static Data<T, N> d;
  return d;
}

// Plain loop: copy, then eliminate with a pivot array, no unrolling.
template <class T, int N>
void BM_LUPlainLoop(benchmark::State& state) {
  auto& d = data<T, N>();
  for (auto _ : state) {
    for (int m = 0; m < kCount; ++m) {
      const T* s = d.src.data() + std::size_t(m) * N * N;
      T* a = d.dst.data() + std::size_t(m) * N * N;
      int* p = d.piv.data() + std::size_t(m) * N;
      std::memcpy(a, s, sizeof(T) * N * N);
      for (int i = 0; i < N; ++i) p[i] = i;
      // The last column has no rows below it to eliminate, so N - 1 steps are enough.
      for (int k = 0; k < N - 1; ++k) {
        int b = k;
        for (int i = k + 1; i < N; ++i)
          if (std::fabs(a[p[i] * N + k]) > std::fabs(a[p[b] * N + k])) b = i;
        // Rows are exchanged by index only. For the rows (1, 2) and (4, 2), p becomes {1, 0}, the
        // multiplier 0.25 is stored in row 0, and the entry beside it becomes 2 - 0.25 * 2 = 1.5.
        std::swap(p[k], p[b]);
        // One division per column; the rows below are then scaled by multiplication.
        const T w = T(1) / a[p[k] * N + k];
        for (int i = k + 1; i < N; ++i) {
          // Stores the multiplier in the eliminated entry and keeps it in l for the row update.
          const T l = a[p[i] * N + k] *= w;
          for (int j = k + 1; j < N; ++j) a[p[i] * N + j] -= l * a[p[k] * N + j];
        }
      }
    }
    benchmark::DoNotOptimize(d.dst.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

template <class T, int N>
void BM_LUVlkm(benchmark::State& state) {
  if (state.range(0) > 0) vlkcoreSetNumThreads(int(state.range(0)));  // 0: all cores
  auto& d = data<T, N>();
  const int e = int(sizeof(T));
  for (auto _ : state) {
    VlkStatusCode st;
    // Source and destination have their own byte strides: for float 6x6 these are 144 per matrix,
    // 24 per row and 4 per element.
    if constexpr (sizeof(T) == 4)
      st = vlkmLUDecomp_ma_32f(d.src.data(), N * N * e, N * e, e, d.piv.data(), d.dst.data(), N * N * e, N * e, e,
                               N, kCount);
    else
      st = vlkmLUDecomp_ma_64f(d.src.data(), N * N * e, N * e, e, d.piv.data(), d.dst.data(), N * N * e, N * e, e,
                               N, kCount);
    benchmark::DoNotOptimize(st);
    benchmark::DoNotOptimize(d.dst.data());
  }
  // Needed before the Arg(0) run, which sets no thread count and would otherwise keep the 1.
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kCount);
}

#if VLKM_HAVE_LAPACK
template <class T, int N>
void BM_LULapack(benchmark::State& state) {
  auto& d = data<T, N>();
  const int n = N;
  for (auto _ : state) {
    for (int m = 0; m < kCount; ++m) {
      // LAPACK reads the row-major data by columns, so it factors the transpose. The amount of
      // work is the same, but dst and the 1-based exchanges in piv differ from the plain loop's.
      T* a = d.dst.data() + std::size_t(m) * N * N;
      std::memcpy(a, d.src.data() + std::size_t(m) * N * N, sizeof(T) * N * N);
      int info = 0;
      if constexpr (sizeof(T) == 4) sgetrf_(&n, &n, a, &n, d.piv.data() + std::size_t(m) * N, &info);
      else dgetrf_(&n, &n, a, &n, d.piv.data() + std::size_t(m) * N, &info);
      benchmark::DoNotOptimize(info);
    }
    benchmark::DoNotOptimize(d.dst.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_LULapack<float, 4>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LULapack<float, 6>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LULapack<double, 4>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LULapack<double, 6>)->Unit(benchmark::kMillisecond);
#endif

BENCHMARK(BM_LUPlainLoop<float, 4>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LUPlainLoop<float, 6>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LUPlainLoop<double, 4>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LUPlainLoop<double, 6>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LUVlkm<float, 4>)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LUVlkm<float, 6>)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LUVlkm<double, 4>)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LUVlkm<double, 6>)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
