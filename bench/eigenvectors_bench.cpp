// Eigenvalues with both eigenvector sets of 10^4 general matrices of orders
// 4, 8 and 16, float and double: the array export on one thread and on all
// cores, a plain loop over the single-matrix export, and as peers LAPACK
// ?geev with both vector sets called once per matrix and, where installed,
// Eigen's EigenSolver run on the matrix and on its transpose (it gives one
// set per call). Items are matrices.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "eigen_bench.h"
#include "vlkcore.h"
#include "vlkm.h"

#if VLKM_HAVE_EIGEN
#include <Eigen/Eigenvalues>
#endif

namespace {

constexpr int kCount = 10000;

template <class T, int N>
struct Data {
  std::vector<T> src, right, left, re, im, buf;
  Data()
      : src(vlkm_bench::randomEntries<T>(std::size_t(kCount) * N * N)), right(src.size()), left(src.size()),
        re(std::size_t(kCount) * N), im(re.size()), buf(N * (3 * N + 5) + 4) {}
  // The caller's scratch at a 16-byte boundary, as the threads' slices are.
  T* scratch() {
    char* p = reinterpret_cast<char*>(buf.data());
    return reinterpret_cast<T*>(p + (16 - reinterpret_cast<std::uintptr_t>(p) % 16) % 16);
  }
};

template <class T, int N>
Data<T, N>& data() {
  static Data<T, N> d;
  return d;
}

// The array export; state.range(0): threads (0: all the core library allows).
template <class T, int N>
void BM_BothArray(benchmark::State& state) {
  auto& d = data<T, N>();
  const int e = int(sizeof(T)), obj = N * N * e, row = N * e;
  if (state.range(0) > 0) vlkcoreSetNumThreads(int(state.range(0)));
  for (auto _ : state) {
    VlkStatusCode st;
    if constexpr (sizeof(T) == 4)
      st = vlkmEigenValuesVectors_ma_32f(d.src.data(), obj, row, e, d.right.data(), obj, row, e, d.left.data(), obj,
                                         row, e, d.re.data(), d.im.data(), N, kCount, d.scratch());
    else
      st = vlkmEigenValuesVectors_ma_64f(d.src.data(), obj, row, e, d.right.data(), obj, row, e, d.left.data(), obj,
                                         row, e, d.re.data(), d.im.data(), N, kCount, d.scratch());
    benchmark::DoNotOptimize(st);
    benchmark::DoNotOptimize(d.left.data());
  }
  vlkcoreResetNumThreads();
  state.counters["threads"] = state.range(0) > 0 ? double(state.range(0)) : double(ownGetNumThreads());
  state.SetItemsProcessed(state.iterations() * kCount);
}

// The plain loop: the single-matrix export once per matrix.
template <class T, int N>
void BM_BothSingleLoop(benchmark::State& state) {
  auto& d = data<T, N>();
  const int e = int(sizeof(T)), row = N * e;
  for (auto _ : state) {
    for (int m = 0; m < kCount; ++m) {
      const std::size_t o = std::size_t(m) * N * N, v = std::size_t(m) * N;
      VlkStatusCode st;
      if constexpr (sizeof(T) == 4)
        st = vlkmEigenValuesVectors_m_32f(d.src.data() + o, row, e, d.right.data() + o, row, e, d.left.data() + o, row,
                                          e, d.re.data() + v, d.im.data() + v, N, d.scratch());
      else
        st = vlkmEigenValuesVectors_m_64f(d.src.data() + o, row, e, d.right.data() + o, row, e, d.left.data() + o, row,
                                          e, d.re.data() + v, d.im.data() + v, N, d.scratch());
      benchmark::DoNotOptimize(st);
    }
    benchmark::DoNotOptimize(d.left.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

#if VLKM_HAVE_LAPACK
// Column-major LAPACK on the row-major source sees its transpose; with both
// sets it returns what the export returns, in the other roles.
template <class T, int N>
void BM_BothLapack(benchmark::State& state) {
  auto& d = data<T, N>();
  vlkm_bench::geevLoop<T, N>(state, d.src.data(), kCount, "V", "V", [&](int m) {
    const std::size_t o = std::size_t(m) * N * N, v = std::size_t(m) * N;
    return vlkm_bench::GeevOut<T>{d.re.data() + v, d.im.data() + v, d.right.data() + o, d.left.data() + o};
  });
}
BENCHMARK(BM_BothLapack<float, 4>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BothLapack<float, 8>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BothLapack<float, 16>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BothLapack<double, 4>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BothLapack<double, 8>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BothLapack<double, 16>)->Unit(benchmark::kMillisecond);
#endif

#if VLKM_HAVE_EIGEN
// Eigen's EigenSolver on the matrix and on its transpose (both sets).
template <class T, int N>
void BM_BothEigen(benchmark::State& state) {
  auto& d = data<T, N>();
  using M = Eigen::Matrix<T, N, N, Eigen::RowMajor>;
  Eigen::EigenSolver<Eigen::Matrix<T, N, N>> es;
  for (auto _ : state) {
    for (int m = 0; m < kCount; ++m) {
      const Eigen::Map<const M> a(d.src.data() + std::size_t(m) * N * N);
      es.compute(a, true);
      benchmark::DoNotOptimize(es.eigenvectors().data());
      es.compute(a.transpose(), true);
      benchmark::DoNotOptimize(es.eigenvectors().data());
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BothEigen<float, 4>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BothEigen<float, 8>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BothEigen<float, 16>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BothEigen<double, 4>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BothEigen<double, 8>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BothEigen<double, 16>)->Unit(benchmark::kMillisecond);
#endif

BENCHMARK(BM_BothSingleLoop<float, 4>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BothSingleLoop<float, 8>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BothSingleLoop<float, 16>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BothSingleLoop<double, 4>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BothSingleLoop<double, 8>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BothSingleLoop<double, 16>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BothArray<float, 4>)->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BothArray<float, 8>)->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BothArray<float, 16>)->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BothArray<double, 4>)->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BothArray<double, 8>)->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BothArray<double, 16>)->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
