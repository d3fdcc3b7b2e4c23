// Eigenvalues and right eigenvectors of 10^4 general small matrices (4x4 and
// 8x8, float and double): the array export against a plain loop over the
// single-matrix export and, when available, LAPACK ?geev with right vectors
// called once per matrix. Items are matrices.
#include <benchmark/benchmark.h>

#include <vector>

#include "eigen_bench.h"
#include "vlkm.h"

namespace {

// Matrices per pass, also the item count that makes the rates of all variants comparable.
constexpr int kCount = 10000;

template <class T, int N>
struct Data {
  // The order matters: members are initialized as declared, and dst and im take their sizes from
  // src and re. buf is scratch space of N * (3 * N + 5) elements, 68 for N = 4 and 232 for N = 8.
  std::vector<T> src, dst, re, im, buf;
  Data()
      : src(vlkm_bench::randomEntries<T>(std::size_t(kCount) * N * N)), dst(src.size()),
        re(std::size_t(kCount) * N), im(re.size()), buf(N * (3 * N + 5)) {}
};

template <class T, int N>
Data<T, N>& data() {
  // Built once per type and order, on first use and before the timed loop. All benchmarks of that
  // combination read the same src and overwrite the same outputs, so none may rely on earlier
  // results.
  static Data<T, N> d;
  return d;
}

// One export call per matrix, writing to the same positions as the array version, so the two
// differ in call pattern and not in data layout.
template <class T, int N>
void BM_RightSingleLoop(benchmark::State& state) {
  auto& d = data<T, N>();
  const int e = int(sizeof(T));
  for (auto _ : state) {
    for (int m = 0; m < kCount; ++m) {
      // Offsets count elements, whereas the strides passed below are bytes. For double with N = 8,
      // matrix 2 starts at element 128 and its rows are 64 bytes apart.
      const std::size_t o = std::size_t(m) * N * N;
      T* re = d.re.data() + std::size_t(m) * N;
      T* im = d.im.data() + std::size_t(m) * N;
      VlkStatusCode st;
      if constexpr (sizeof(T) == 4)
        st = vlkmEigenValuesVectorsRight_m_32f(d.src.data() + o, N * e, e, d.dst.data() + o, N * e, e, re, im, N,
                                               d.buf.data());
      else
        st = vlkmEigenValuesVectorsRight_m_64f(d.src.data() + o, N * e, e, d.dst.data() + o, N * e, e, re, im, N,
                                               d.buf.data());
      benchmark::DoNotOptimize(st);
    }
    benchmark::DoNotOptimize(d.dst.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

// A single call covers all matrices, so it also needs the stride between matrices, N * N * e,
// which is 512 bytes for double with N = 8. The eigenvalue arrays get no stride and hold N values
// per matrix.
template <class T, int N>
void BM_RightArray(benchmark::State& state) {
  auto& d = data<T, N>();
  const int e = int(sizeof(T));
  for (auto _ : state) {
    VlkStatusCode st;
    if constexpr (sizeof(T) == 4)
      st = vlkmEigenValuesVectorsRight_ma_32f(d.src.data(), N * N * e, N * e, e, d.dst.data(), N * N * e, N * e, e,
                                              d.re.data(), d.im.data(), N, kCount, d.buf.data());
    else
      st = vlkmEigenValuesVectorsRight_ma_64f(d.src.data(), N * N * e, N * e, e, d.dst.data(), N * N * e, N * e, e,
                                              d.re.data(), d.im.data(), N, kCount, d.buf.data());
    benchmark::DoNotOptimize(st);
    benchmark::DoNotOptimize(d.dst.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

#if VLKM_HAVE_LAPACK
// Column-major LAPACK on the row-major source sees its transpose, whose right
// vectors are what the exports return.
template <class T, int N>
void BM_RightLapack(benchmark::State& state) {
  auto& d = data<T, N>();
  // "N" skips the left vectors, so vl can be null and geevLoop substitutes a dummy.
  vlkm_bench::geevLoop<T, N>(state, d.src.data(), kCount, "N", "V", [&](int m) {
    const std::size_t v = std::size_t(m) * N;
    // v * N equals m * N * N, the start of matrix m in dst. With N = 8 and m = 3, eigenvalues
    // start at 24 and vectors at 192.
    return vlkm_bench::GeevOut<T>{d.re.data() + v, d.im.data() + v, nullptr, d.dst.data() + v * N};
  });
}
BENCHMARK(BM_RightLapack<float, 4>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RightLapack<float, 8>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RightLapack<double, 4>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RightLapack<double, 8>)->Unit(benchmark::kMillisecond);
#endif

BENCHMARK(BM_RightSingleLoop<float, 4>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RightSingleLoop<float, 8>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RightSingleLoop<double, 4>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RightSingleLoop<double, 8>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RightArray<float, 4>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RightArray<float, 8>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RightArray<double, 4>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RightArray<double, 8>)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
