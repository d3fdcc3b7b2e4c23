// Vector algebra on 10^6 float 3- and 4-vectors and on one long vector:
// dot products, norms, cross products, Saxpy and linear combinations of vlkm
// (serial and on all cores) against plain loops, and BLAS-style level-1 calls
// of reference LAPACK's BLAS where it is linked.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "vlkcore.h"
#include "vlkm.h"

#if VLKM_HAVE_LAPACK
extern "C" {
float sdot_(const int* n, const float* x, const int* incx, const float* y, const int* incy);
void saxpy_(const int* n, const float* a, const float* x, const int* incx, float* y, const int* incy);
float snrm2_(const int* n, const float* x, const int* incx);
}
#endif

namespace {

constexpr int kCount = 1000000;

std::vector<float> source(std::size_t n) {
  std::vector<float> a(n);
  for (std::size_t i = 0; i < n; ++i) a[i] = float(i % 17) * 0.25f - 2.0f;
  return a;
}

void threadsFrom(benchmark::State& state) {
  if (state.range(0) > 0) vlkcoreSetNumThreads(int(state.range(0)));
}

template <int N>
void BM_DotVavaPlain(benchmark::State& state) {
  const auto a = source(std::size_t(kCount) * N), b = source(std::size_t(kCount) * N);
  std::vector<float> r(kCount);
  for (auto _ : state) {
    for (int m = 0; m < kCount; ++m) {
      float s = 0;
      for (int i = 0; i < N; ++i) s += a[std::size_t(m) * N + i] * b[std::size_t(m) * N + i];
      r[std::size_t(m)] = s;
    }
    benchmark::DoNotOptimize(r.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
template <int N>
void BM_DotVavaVlkm(benchmark::State& state) {
  threadsFrom(state);
  const auto a = source(std::size_t(kCount) * N), b = source(std::size_t(kCount) * N);
  std::vector<float> r(kCount);
  for (auto _ : state) {
    vlkmDotProduct_vava_32f(a.data(), N * 4, 4, b.data(), N * 4, 4, r.data(), N, kCount);
    benchmark::DoNotOptimize(r.data());
  }
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kCount);
}
template <int N>
void BM_NormVaVlkm(benchmark::State& state) {
  threadsFrom(state);
  const auto a = source(std::size_t(kCount) * N);
  std::vector<float> r(kCount);
  for (auto _ : state) {
    vlkmL2Norm_va_32f(a.data(), N * 4, 4, r.data(), N, kCount);
    benchmark::DoNotOptimize(r.data());
  }
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kCount);
}
void BM_CrossVavaPlain(benchmark::State& state) {
  const auto a = source(std::size_t(kCount) * 3), b = source(std::size_t(kCount) * 3);
  std::vector<float> d(std::size_t(kCount) * 3);
  for (auto _ : state) {
    for (std::size_t m = 0; m < std::size_t(kCount); ++m) {
      const float* x = &a[3 * m];
      const float* y = &b[3 * m];
      d[3 * m] = x[1] * y[2] - x[2] * y[1];
      d[3 * m + 1] = x[2] * y[0] - x[0] * y[2];
      d[3 * m + 2] = x[0] * y[1] - x[1] * y[0];
    }
    benchmark::DoNotOptimize(d.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
void BM_CrossVavaVlkm(benchmark::State& state) {
  threadsFrom(state);
  const auto a = source(std::size_t(kCount) * 3), b = source(std::size_t(kCount) * 3);
  std::vector<float> d(std::size_t(kCount) * 3);
  for (auto _ : state) {
    vlkmCrossProduct_vava_32f(a.data(), 12, 4, b.data(), 12, 4, d.data(), 12, 4, kCount);
    benchmark::DoNotOptimize(d.data());
  }
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kCount);
}
void BM_SaxpyVavaVlkm(benchmark::State& state) {
  threadsFrom(state);
  const auto a = source(std::size_t(kCount) * 4), b = source(std::size_t(kCount) * 4);
  std::vector<float> d(std::size_t(kCount) * 4);
  for (auto _ : state) {
    vlkmSaxpy_vava_32f(a.data(), 16, 4, 1.5f, b.data(), 16, 4, d.data(), 16, 4, 4, kCount);
    benchmark::DoNotOptimize(d.data());
  }
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kCount);
}
void BM_LCombVavaVlkm(benchmark::State& state) {
  threadsFrom(state);
  const auto a = source(std::size_t(kCount) * 4), b = source(std::size_t(kCount) * 4);
  std::vector<float> d(std::size_t(kCount) * 4);
  for (auto _ : state) {
    vlkmLComb_vava_32f(a.data(), 16, 4, 1.5f, b.data(), 16, 4, -0.5f, d.data(), 16, 4, 4, kCount);
    benchmark::DoNotOptimize(d.data());
  }
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kCount);
}

// One long vector.
void BM_DotLongVlkm(benchmark::State& state) {
  const auto a = source(kCount), b = source(kCount);
  float r = 0;
  for (auto _ : state) {
    vlkmDotProduct_vv_32f(a.data(), 4, b.data(), 4, &r, kCount);
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
void BM_SaxpyLongVlkm(benchmark::State& state) {
  const auto a = source(kCount);
  auto b = source(kCount);
  for (auto _ : state) {
    vlkmSaxpy_vv_32f(a.data(), 4, 1.0e-7f, b.data(), 4, b.data(), 4, kCount);
    benchmark::DoNotOptimize(b.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
void BM_NormLongVlkm(benchmark::State& state) {
  const auto a = source(kCount);
  float r = 0;
  for (auto _ : state) {
    vlkmL2Norm_v_32f(a.data(), 4, &r, kCount);
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
#if VLKM_HAVE_LAPACK
void BM_DotLongBlas(benchmark::State& state) {
  const auto a = source(kCount), b = source(kCount);
  const int n = kCount, one = 1;
  for (auto _ : state) benchmark::DoNotOptimize(sdot_(&n, a.data(), &one, b.data(), &one));
  state.SetItemsProcessed(state.iterations() * kCount);
}
void BM_SaxpyLongBlas(benchmark::State& state) {
  const auto a = source(kCount);
  auto b = source(kCount);
  const int n = kCount, one = 1;
  const float s = 1.0e-7f;
  for (auto _ : state) {
    saxpy_(&n, &s, a.data(), &one, b.data(), &one);
    benchmark::DoNotOptimize(b.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
void BM_NormLongBlas(benchmark::State& state) {
  const auto a = source(kCount);
  const int n = kCount, one = 1;
  for (auto _ : state) benchmark::DoNotOptimize(snrm2_(&n, a.data(), &one));
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_DotLongBlas);
BENCHMARK(BM_SaxpyLongBlas);
BENCHMARK(BM_NormLongBlas);
#endif

BENCHMARK(BM_DotVavaPlain<3>);
BENCHMARK(BM_DotVavaVlkm<3>)->Arg(1)->Arg(0);
BENCHMARK(BM_DotVavaPlain<4>);
BENCHMARK(BM_DotVavaVlkm<4>)->Arg(1)->Arg(0);
BENCHMARK(BM_NormVaVlkm<3>)->Arg(1)->Arg(0);
BENCHMARK(BM_CrossVavaPlain);
BENCHMARK(BM_CrossVavaVlkm)->Arg(1)->Arg(0);
BENCHMARK(BM_SaxpyVavaVlkm)->Arg(1)->Arg(0);
BENCHMARK(BM_LCombVavaVlkm)->Arg(1)->Arg(0);
BENCHMARK(BM_DotLongVlkm);
BENCHMARK(BM_SaxpyLongVlkm);
BENCHMARK(BM_NormLongVlkm);

}  // namespace
BENCHMARK_MAIN();
