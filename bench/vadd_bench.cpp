// Vector Add/Sub on arrays of small and long vectors: vlkm serial and on all
// cores against a plain loop (and Eigen's array sum where it is available).
#include <benchmark/benchmark.h>

#include <vector>

#include "vlkcore.h"
#include "vlkm.h"

#if VLKM_HAVE_EIGEN
#include <Eigen/Core>
#endif

namespace {

constexpr int kElems = 1 << 20;  // elements per operand

void BM_VavaPlainLoop(benchmark::State& state) {
  const int n = int(state.range(0)), count = kElems / n;
  std::vector<float> a(kElems, 1.5f), b(kElems, 0.25f), r(kElems);
  for (auto _ : state) {
    for (int m = 0; m < count; ++m)
      for (int i = 0; i < n; ++i) r[std::size_t(m) * n + i] = a[std::size_t(m) * n + i] + b[std::size_t(m) * n + i];
    benchmark::DoNotOptimize(r.data());
  }
  state.SetItemsProcessed(state.iterations() * kElems);
}

void BM_VavaVlkm(benchmark::State& state) {
  const int n = int(state.range(0)), count = kElems / n;
  vlkcoreSetNumThreads(int(state.range(1)) > 0 ? int(state.range(1)) : 1);
  if (state.range(1) == 0) vlkcoreResetNumThreads();
  std::vector<float> a(kElems, 1.5f), b(kElems, 0.25f), r(kElems);
  for (auto _ : state) {
    vlkmAdd_vava_32f(a.data(), n * 4, 4, b.data(), n * 4, 4, r.data(), n * 4, 4, n, count);
    benchmark::DoNotOptimize(r.data());
  }
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kElems);
}

void BM_VacVlkmL(benchmark::State& state) {
  const int n = int(state.range(0)), count = kElems / n;
  std::vector<double> a(kElems, 1.5), r(kElems);
  std::vector<const double*> pa(static_cast<std::size_t>(count));
  std::vector<double*> pr(static_cast<std::size_t>(count));
  for (int m = 0; m < count; ++m) pa[std::size_t(m)] = &a[std::size_t(m) * n], pr[std::size_t(m)] = &r[std::size_t(m) * n];
  vlkcoreSetNumThreads(1);
  for (auto _ : state) {
    vlkmSub_cva_64f_L(pa.data(), 0, 8, 2.0, pr.data(), 0, 8, n, count);
    benchmark::DoNotOptimize(r.data());
  }
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kElems);
}

#if VLKM_HAVE_EIGEN
void BM_VavaEigen(benchmark::State& state) {
  Eigen::ArrayXf a = Eigen::ArrayXf::Constant(kElems, 1.5f), b = Eigen::ArrayXf::Constant(kElems, 0.25f), r(kElems);
  for (auto _ : state) {
    r = a + b;
    benchmark::DoNotOptimize(r.data());
  }
  state.SetItemsProcessed(state.iterations() * kElems);
}
BENCHMARK(BM_VavaEigen);
#endif

BENCHMARK(BM_VavaPlainLoop)->ArgName("length")->Arg(4)->Arg(64);
BENCHMARK(BM_VavaVlkm)->ArgNames({"length", "threads"})->Args({4, 1})->Args({64, 1})->Args({4, 0})->Args({64, 0});
BENCHMARK(BM_VacVlkmL)->ArgName("length")->Arg(4)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
