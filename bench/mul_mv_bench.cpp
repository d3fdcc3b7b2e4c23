// Matrix–vector products on 10^6 objects of order 3 and 4 (float): one matrix
// times many vectors (mva), many matrices times one vector (mav) and pairs
// (mava); vlkm serial and on all cores against a plain loop and Eigen.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "vlkcore.h"
#include "vlkm.h"

#if VLKM_HAVE_EIGEN
#include <Eigen/Dense>
#endif

namespace {

// Times y = A * x over kCount objects, with the shape fixed at compile time as a template
// parameter. Data stores a shared operand once, and its accessors A(m) and X(m) hide that from the
// plain and Eigen loops, which can then treat the three shapes alike. The vlkm benchmark instead
// passes the raw arrays and selects the matching function. Items are products, so rates can be
// compared across shapes of the same order.
constexpr int kCount = 1000000;

enum Shape { kMva, kMav, kMava };

template <int N, Shape S>
struct Data {
  // Tell which operand has one object per product: kMva shares the matrix, kMav shares the vector,
  // kMava shares neither.
  static constexpr bool manyA = S != kMva, manyX = S != kMav;
  std::vector<float> a, x, y;
  // A shared operand is allocated for one object: with N = 4 and kMva, a holds 16 floats while x
  // and y hold 4,000,000.
  Data() : a(std::size_t(manyA ? kCount : 1) * N * N), x(std::size_t(manyX ? kCount : 1) * N), y(std::size_t(kCount) * N) {
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = float(i % 7) - 3.0f;
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = float(i % 5) * 0.5f;
  }
  // With a shared matrix m is ignored and the same pointer comes back, so callers index by m in
  // either case.
  const float* A(int m) const { return a.data() + (manyA ? std::size_t(m) * N * N : 0); }
  const float* X(int m) const { return x.data() + (manyX ? std::size_t(m) * N : 0); }
};

template <int N, Shape S>
void BM_PlainLoop(benchmark::State& state) {
  Data<N, S> d;
  for (auto _ : state) {
    for (int m = 0; m < kCount; ++m) {
      const float *a = d.A(m), *x = d.X(m);
      float* y = d.y.data() + std::size_t(m) * N;
      for (int r = 0; r < N; ++r) {
        float s = 0;
        for (int k = 0; k < N; ++k) s += a[r * N + k] * x[k];
        y[r] = s;
      }
    }
    benchmark::DoNotOptimize(d.y.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

template <int N, Shape S>
void BM_Vlkm(benchmark::State& state) {
  if (state.range(0) > 0) vlkcoreSetNumThreads(int(state.range(0)));  // 0: all cores
  Data<N, S> d;
  // Byte strides: N = 3 gives row = 12, mat = 36 and vec = 12. A shared operand is passed without
  // its object stride.
  const int e = 4, row = N * e, mat = N * N * e, vec = N * e;
  for (auto _ : state) {
    if constexpr (S == kMva)
      vlkmMul_mva_32f(d.a.data(), row, e, N, N, d.x.data(), vec, e, N, d.y.data(), vec, e, kCount);
    else if constexpr (S == kMav)
      vlkmMul_mav_32f(d.a.data(), mat, row, e, N, N, d.x.data(), e, N, d.y.data(), vec, e, kCount);
    else
      vlkmMul_mava_32f(d.a.data(), mat, row, e, N, N, d.x.data(), vec, e, N, d.y.data(), vec, e, kCount);
    benchmark::DoNotOptimize(d.y.data());
  }
  // Needed because a run with argument 0 sets no count and would otherwise inherit the 1 of the
  // run before it.
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kCount);
}

#if VLKM_HAVE_EIGEN
template <int N, Shape S>
void BM_Eigen(benchmark::State& state) {
  using M = Eigen::Matrix<float, N, N, Eigen::RowMajor>;
  using V = Eigen::Matrix<float, N, 1>;
  Data<N, S> d;
  for (auto _ : state) {
    for (int m = 0; m < kCount; ++m)
      Eigen::Map<V>(d.y.data() + std::size_t(m) * N).noalias() = Eigen::Map<const M>(d.A(m)) * Eigen::Map<const V>(d.X(m));
    benchmark::DoNotOptimize(d.y.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
#define VLKM_EIGEN_BENCH(N, S) BENCHMARK(BM_Eigen<N, S>);
#else
// Expands to nothing without Eigen, so VLKM_MV_BENCH can use it unconditionally. The Eigen variant
// brings its own semicolon for the same reason.
#define VLKM_EIGEN_BENCH(N, S)
#endif

#define VLKM_MV_BENCH(N, S)                                            \
  BENCHMARK(BM_PlainLoop<N, S>);                                       \
  BENCHMARK(BM_Vlkm<N, S>)->ArgName("threads")->Arg(1)->Arg(0);        \
  VLKM_EIGEN_BENCH(N, S)

VLKM_MV_BENCH(4, kMva)
VLKM_MV_BENCH(3, kMva)
VLKM_MV_BENCH(4, kMav)
VLKM_MV_BENCH(3, kMav)
VLKM_MV_BENCH(4, kMava)
VLKM_MV_BENCH(3, kMava)

}  // namespace

BENCHMARK_MAIN();
