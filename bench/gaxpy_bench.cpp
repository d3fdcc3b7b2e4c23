// Gaxpy of 10^6 float 4-vectors with one 4x4 matrix and one addend
// (dst_m = A·x_m + y): vlkm serial and on all cores, a plain loop, and Eigen.
#include <benchmark/benchmark.h>

#include <vector>

#include "vlkcore.h"
#include "vlkm.h"

#if VLKM_HAVE_EIGEN
#include <Eigen/Dense>
#endif

namespace {

// Applies one matrix and one addend to a million packed vectors, with each benchmark building its
// own Data before timing starts. Matrices are row-major and vectors lie end to end, so vector m
// starts at element m * kN in both x and d. The library runs differ in thread count and in
// alignment.
constexpr int kCount = 1000000;
constexpr int kN = 4;

struct Data {
  std::vector<float> a, x, y, d;
  Data() : a(kN * kN), x(std::size_t(kCount) * kN), y(kN), d(std::size_t(kCount) * kN) {
    for (int i = 0; i < kN * kN; ++i) a[std::size_t(i)] = 0.25f * float(i % 7) - 0.5f;
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = float(i % 13) * 0.125f;
    for (int i = 0; i < kN; ++i) y[std::size_t(i)] = float(i);
  }
};

void BM_GaxpyPlainLoop(benchmark::State& state) {
  Data s;
  for (auto _ : state) {
    for (int m = 0; m < kCount; ++m) {
      const float* xm = &s.x[std::size_t(m) * kN];
      float* dm = &s.d[std::size_t(m) * kN];
      for (int r = 0; r < kN; ++r) {
        float acc = 0;
        for (int k = 0; k < kN; ++k) acc += s.a[std::size_t(r * kN + k)] * xm[k];
        dm[r] = acc + s.y[std::size_t(r)];
      }
    }
    benchmark::DoNotOptimize(s.d.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_GaxpyVlkm(benchmark::State& state) {
  if (state.range(0) > 0) vlkcoreSetNumThreads(int(state.range(0)));  // 0: all cores
  Data s;
  const int e = int(sizeof(float));
  for (auto _ : state) {
    // Strides are in bytes: 16 from row to row and from vector to vector, 4 between elements.
    vlkmGaxpy_mvav_32f(s.a.data(), kN * e, e, kN, kN, s.x.data(), kN * e, e, kN, s.y.data(), e, kN, s.d.data(), kN * e,
                       e, kCount);
    benchmark::DoNotOptimize(s.d.data());
  }
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kCount);
}

// The same vectors one element off a 16-byte boundary: the other contiguous path.
void BM_GaxpyVlkmUnaligned(benchmark::State& state) {
  vlkcoreSetNumThreads(1);
  Data s;
  // One spare element at the end lets the run start at index 1 and still cover kCount whole
  // vectors. Resizing may move the storage, so pointers are taken only afterwards.
  s.x.resize(s.x.size() + 1);
  s.d.resize(s.d.size() + 1);
  const int e = int(sizeof(float));
  for (auto _ : state) {
    vlkmGaxpy_mvav_32f(s.a.data(), kN * e, e, kN, kN, s.x.data() + 1, kN * e, e, kN, s.y.data(), e, kN,
                       s.d.data() + 1, kN * e, e, kCount);
    benchmark::DoNotOptimize(s.d.data());
  }
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kCount);
}

#if VLKM_HAVE_EIGEN
void BM_GaxpyEigen(benchmark::State& state) {
  Data s;
  const Eigen::Map<const Eigen::Matrix<float, kN, kN, Eigen::RowMajor>> a(s.a.data());
  const Eigen::Map<const Eigen::Matrix<float, kN, 1>> y(s.y.data());
  // Eigen stores matrices by column unless told otherwise, so each column here is one packed
  // 4-vector. The matrix a needs RowMajor to be read as the plain loop reads it.
  Eigen::Map<const Eigen::Matrix<float, kN, Eigen::Dynamic>> x(s.x.data(), kN, kCount);
  Eigen::Map<Eigen::Matrix<float, kN, Eigen::Dynamic>> d(s.d.data(), kN, kCount);
  for (auto _ : state) {
    // noalias is valid because d has its own storage, apart from a, x and y.
    d.noalias() = (a * x).colwise() + y;
    benchmark::DoNotOptimize(s.d.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_GaxpyEigen);
#endif

BENCHMARK(BM_GaxpyPlainLoop);
BENCHMARK(BM_GaxpyVlkm)->ArgName("threads")->Arg(1)->Arg(0);
BENCHMARK(BM_GaxpyVlkmUnaligned);

}  // namespace

BENCHMARK_MAIN();
