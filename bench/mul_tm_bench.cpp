// Products with the first operand read transposed, on 10^6 small matrices
// (orders 3, 4 and the general path at 7; float and double): vlkm's tam, tama
// and tma serially and on all cores, against a naive loop and, when
// available, Eigen fixed-size matrices in a loop.
#include <benchmark/benchmark.h>

#include <vector>

#include "vlkcore.h"
#include "vlkm.h"

#if VLKM_HAVE_EIGEN
#include <Eigen/Dense>
#endif

namespace {

constexpr int kObjects = 1000000;

enum Shape { kTam, kTama, kTma };

// One operand of each shape is a single matrix: B of tam, A of tma.
inline std::size_t firstObj(Shape s, int m) { return s == kTma ? 0 : std::size_t(m); }
inline std::size_t secondObj(Shape s, int m) { return s == kTam ? 0 : std::size_t(m); }

template <class T, int N>
struct Arrays {
  static constexpr std::size_t kObj = std::size_t(N) * N;
  std::vector<T> a, b, c;
  Arrays() : a(kObjects * kObj), b(kObjects * kObj), c(kObjects * kObj) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      a[i] = T(int(i % 9) - 4) / T(8);
      b[i] = T(int(i % 7) - 3) / T(4);
    }
  }
};

template <class T, int N>
void loop(Shape s, Arrays<T, N>& d) {
  for (int m = 0; m < kObjects; ++m) {
    const T* a = d.a.data() + firstObj(s, m) * d.kObj;
    const T* b = d.b.data() + secondObj(s, m) * d.kObj;
    T* c = d.c.data() + std::size_t(m) * d.kObj;
    for (int i = 0; i < N; ++i)
      for (int j = 0; j < N; ++j) {
        T acc = 0;
        for (int k = 0; k < N; ++k) acc += a[k * N + i] * b[k * N + j];
        c[i * N + j] = acc;
      }
  }
}

template <class T, int N>
void library(Shape s, Arrays<T, N>& d) {
  constexpr int e = sizeof(T), r = N * e, o = N * N * e;
  const T *a = d.a.data(), *b = d.b.data();
  T* c = d.c.data();
  if constexpr (sizeof(T) == 4) {
    if (s == kTam) vlkmMul_tam_32f(a, o, r, e, N, N, b, r, e, N, N, c, o, r, e, kObjects);
    if (s == kTama) vlkmMul_tama_32f(a, o, r, e, N, N, b, o, r, e, N, N, c, o, r, e, kObjects);
    if (s == kTma) vlkmMul_tma_32f(a, r, e, N, N, b, o, r, e, N, N, c, o, r, e, kObjects);
  } else {
    if (s == kTam) vlkmMul_tam_64f(a, o, r, e, N, N, b, r, e, N, N, c, o, r, e, kObjects);
    if (s == kTama) vlkmMul_tama_64f(a, o, r, e, N, N, b, o, r, e, N, N, c, o, r, e, kObjects);
    if (s == kTma) vlkmMul_tma_64f(a, r, e, N, N, b, o, r, e, N, N, c, o, r, e, kObjects);
  }
}

template <class T, int N>
void BM_Loop(benchmark::State& state) {
  Arrays<T, N> d;
  for (auto _ : state) {
    loop(Shape(state.range(0)), d);
    benchmark::DoNotOptimize(d.c.data());
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}

// range(0): shape; range(1): threads (0 = all cores).
template <class T, int N>
void BM_Library(benchmark::State& state) {
  Arrays<T, N> d;
  if (state.range(1) > 0) vlkcoreSetNumThreads(int(state.range(1)));
  for (auto _ : state) {
    library(Shape(state.range(0)), d);
    benchmark::DoNotOptimize(d.c.data());
  }
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kObjects);
}

#if VLKM_HAVE_EIGEN
template <class T, int N>
void BM_EigenLoop(benchmark::State& state) {
  using M = Eigen::Matrix<T, N, N, Eigen::RowMajor>;
  Arrays<T, N> d;
  const Shape s = Shape(state.range(0));
  for (auto _ : state) {
    for (int m = 0; m < kObjects; ++m) {
      Eigen::Map<const M> a(d.a.data() + firstObj(s, m) * d.kObj), b(d.b.data() + secondObj(s, m) * d.kObj);
      Eigen::Map<M>(d.c.data() + std::size_t(m) * d.kObj).noalias() = a.transpose() * b;
    }
    benchmark::DoNotOptimize(d.c.data());
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
#endif

void shapes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"shape"});
  for (int s : {kTam, kTama, kTma}) b->Arg(s);
}
void shapesThreads(benchmark::internal::Benchmark* b) {
  b->ArgNames({"shape", "threads"});
  for (int s : {kTam, kTama, kTma})
    for (int t : {1, 0}) b->Args({s, t});
}

#define VLKM_TM_BENCH(T, N)                                               \
  BENCHMARK(BM_Loop<T, N>)->Apply(shapes)->Unit(benchmark::kMillisecond); \
  BENCHMARK(BM_Library<T, N>)->Apply(shapesThreads)->Unit(benchmark::kMillisecond);
VLKM_TM_BENCH(float, 3)
VLKM_TM_BENCH(float, 4)
VLKM_TM_BENCH(float, 7)
VLKM_TM_BENCH(double, 3)
VLKM_TM_BENCH(double, 4)
VLKM_TM_BENCH(double, 7)
#undef VLKM_TM_BENCH

#if VLKM_HAVE_EIGEN
BENCHMARK(BM_EigenLoop<float, 4>)->Apply(shapes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenLoop<double, 4>)->Apply(shapes)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
