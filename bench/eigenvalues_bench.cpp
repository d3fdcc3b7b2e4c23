// Eigenvalues of 10^5 general small matrices (4x4 and 8x8, float and double):
// the array export serial and on all cores, against a plain loop over the
// single-matrix export and, when available, LAPACK ?geev (no vectors) called
// once per matrix. Items are matrices.
#include <benchmark/benchmark.h>

#include <vector>

#include "eigen_bench.h"
#include "vlkcore.h"
#include "vlkm.h"

namespace {

// Runs each eigenvalue routine over one shared set of random matrices per element type and order,
// and reports matrices per second. The matrices sit packed and row-major in src, and matrix m puts
// its N real and N imaginary parts at offset m * N of re and im. The variants overwrite the same
// outputs, so nothing in them carries meaning from one benchmark to the next.
constexpr int kCount = 100000;

template <class T, int N>
struct Data {
  // The order matters: im takes its length from re.size(), so re must be declared first. buf is
  // the routines' scratch, N * (N + 5) elements, which is 36 for order 4 and 104 for order 8.
  std::vector<T> src, re, im, buf;
  Data()
      : src(vlkm_bench::randomEntries<T>(std::size_t(kCount) * N * N)), re(std::size_t(kCount) * N), im(re.size()),
        buf(N * (N + 5)) {}
};

template <class T, int N>
Data<T, N>& data() {
  // Built on the first call, which each benchmark makes before its timed loop, so filling the
  // matrices is not measured.
  static Data<T, N> d;
  return d;
}

// Plain loop: the single-matrix export once per matrix.
template <class T, int N>
void BM_EigenValuesSingleLoop(benchmark::State& state) {
  auto& d = data<T, N>();
  const int e = int(sizeof(T));
  for (auto _ : state) {
    for (int m = 0; m < kCount; ++m) {
      const T* s = d.src.data() + std::size_t(m) * N * N;
      T* re = d.re.data() + std::size_t(m) * N;
      T* im = d.im.data() + std::size_t(m) * N;
      VlkStatusCode st;
      // The exports take typed pointers, so the branch for the other type would not compile under
      // a plain if.
      if constexpr (sizeof(T) == 4) st = vlkmEigenValues_m_32f(s, N * e, e, re, im, N, d.buf.data());
      else st = vlkmEigenValues_m_64f(s, N * e, e, re, im, N, d.buf.data());
      benchmark::DoNotOptimize(st);
    }
    benchmark::DoNotOptimize(d.re.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

template <class T, int N>
void BM_EigenValuesVlkm(benchmark::State& state) {
  if (state.range(0) > 0) vlkcoreSetNumThreads(int(state.range(0)));  // 0: all cores
  auto& d = data<T, N>();
  const int e = int(sizeof(T));
  for (auto _ : state) {
    VlkStatusCode st;
    // Strides are in bytes: for double 4x4 they are 128 between matrices, 32 between rows and 8
    // between elements.
    if constexpr (sizeof(T) == 4)
      st = vlkmEigenValues_ma_32f(d.src.data(), N * N * e, N * e, e, d.re.data(), d.im.data(), N, kCount,
                                  d.buf.data());
    else
      st = vlkmEigenValues_ma_64f(d.src.data(), N * N * e, N * e, e, d.re.data(), d.im.data(), N, kCount,
                                  d.buf.data());
    benchmark::DoNotOptimize(st);
    benchmark::DoNotOptimize(d.re.data());
  }
  // The Arg(0) run sets no count itself, so it relies on this to drop the 1 set by the run before
  // it.
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kCount);
}

#if VLKM_HAVE_LAPACK
template <class T, int N>
void BM_EigenValuesLapack(benchmark::State& state) {
  auto& d = data<T, N>();
  vlkm_bench::geevLoop<T, N>(state, d.src.data(), kCount, "N", "N", [&](int m) {
    // A matrix and its transpose share their eigenvalues, so storage order does not change which
    // values are found.
    const std::size_t v = std::size_t(m) * N;
    return vlkm_bench::GeevOut<T>{d.re.data() + v, d.im.data() + v, nullptr, nullptr};
  });
}
BENCHMARK(BM_EigenValuesLapack<float, 4>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenValuesLapack<float, 8>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenValuesLapack<double, 4>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenValuesLapack<double, 8>)->Unit(benchmark::kMillisecond);
#endif

BENCHMARK(BM_EigenValuesSingleLoop<float, 4>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenValuesSingleLoop<float, 8>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenValuesSingleLoop<double, 4>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenValuesSingleLoop<double, 8>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenValuesVlkm<float, 4>)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenValuesVlkm<float, 8>)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenValuesVlkm<double, 4>)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenValuesVlkm<double, 8>)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
