// Products of 10^6 small matrices (3x3 and 4x4, float and double): vlkm's
// mam, mama and mma serially and on all cores, against a naive loop and,
// when available, Eigen fixed-size matrices in a loop.
#include <benchmark/benchmark.h>

#include <vector>

#include "vlkcore.h"
#include "vlkm.h"

#if VLKM_HAVE_EIGEN
#include <Eigen/Dense>
#endif

namespace {

// Times the product of kCount pairs of small row-major matrices, where one operand may be a single
// matrix shared by the whole array. Each benchmark builds its own Data before the timing loop,
// takes the form from range(0) and writes kCount products per iteration. The naive and Eigen loops
// find their operands through objA and objB, while callVlkm expresses the same choice by calling a
// different function. The thread count is global to the library, so BM_Vlkm resets it before
// returning.
constexpr int kCount = 1000000;

// The values double as benchmark arguments: the "form" shown in the results is 0, 1 or 2 in this
// order, and Form(state.range(0)) turns it back.
enum Form { kMam, kMama, kMma };

// Both operands get kCount matrices whatever the form, so one layout serves the three forms; a
// shared operand just uses object 0.
template <class T, int N>
struct Data {
  std::vector<T> a, b, c;
  Data() : a(std::size_t(kCount) * N * N), b(std::size_t(kCount) * N * N), c(std::size_t(kCount) * N * N) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      // The remainder is converted to int before subtracting, since i is unsigned and 0 - 3 would
      // wrap. Values run from -0.75 to 0.75 in a and from -0.25 to 0.25 in b, exact in float and
      // double.
      a[i] = T(int(i % 7) - 3) / T(4);
      b[i] = T(int(i % 5) - 2) / T(8);
    }
  }
};

// Object m of the first and second operand of each form.
inline std::size_t objA(Form f, int m) { return f == kMma ? 0 : std::size_t(m); }
inline std::size_t objB(Form f, int m) { return f == kMam ? 0 : std::size_t(m); }

template <class T, int N>
void naive(Form f, Data<T, N>& d) {
  for (int m = 0; m < kCount; ++m) {
    const T* a = d.a.data() + objA(f, m) * N * N;
    const T* b = d.b.data() + objB(f, m) * N * N;
    T* c = d.c.data() + std::size_t(m) * N * N;
    for (int i = 0; i < N; ++i)
      for (int j = 0; j < N; ++j) {
        T s = 0;
        // Row i of a times column j of b. The sum stays in a local, so c is stored once per
        // element.
        for (int k = 0; k < N; ++k) s += a[i * N + k] * b[k * N + j];
        c[i * N + j] = s;
      }
  }
}

template <class T, int N>
void callVlkm(Form f, Data<T, N>& d) {
  // Byte strides for packed storage: double with N = 3 gives e = 8, row = 24 and obj = 72.
  constexpr int e = sizeof(T), row = N * e, obj = N * N * e;
  // The branch must be chosen at compile time: with a plain if, the calls for the other element
  // type would also be compiled and their pointers would not match.
  if constexpr (sizeof(T) == 4) {
    if (f == kMam)
      vlkmMul_mam_32f(d.a.data(), obj, row, e, N, N, d.b.data(), row, e, N, N, d.c.data(), obj, row, e, kCount);
    else if (f == kMama)
      vlkmMul_mama_32f(d.a.data(), obj, row, e, N, N, d.b.data(), obj, row, e, N, N, d.c.data(), obj, row, e, kCount);
    else
      vlkmMul_mma_32f(d.a.data(), row, e, N, N, d.b.data(), obj, row, e, N, N, d.c.data(), obj, row, e, kCount);
  } else {
    if (f == kMam)
      vlkmMul_mam_64f(d.a.data(), obj, row, e, N, N, d.b.data(), row, e, N, N, d.c.data(), obj, row, e, kCount);
    else if (f == kMama)
      vlkmMul_mama_64f(d.a.data(), obj, row, e, N, N, d.b.data(), obj, row, e, N, N, d.c.data(), obj, row, e, kCount);
    else
      vlkmMul_mma_64f(d.a.data(), row, e, N, N, d.b.data(), obj, row, e, N, N, d.c.data(), obj, row, e, kCount);
  }
}

template <class T, int N>
void BM_Naive(benchmark::State& state) {
  Data<T, N> d;
  const Form f = Form(state.range(0));
  for (auto _ : state) {
    naive(f, d);
    benchmark::DoNotOptimize(d.c.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

// range(0): form; range(1): threads (0 = all cores).
template <class T, int N>
void BM_Vlkm(benchmark::State& state) {
  Data<T, N> d;
  const Form f = Form(state.range(0));
  // The count is set before the loop, so it is not part of the timing. With 0 the call is skipped
  // and the library default applies.
  if (state.range(1) > 0) vlkcoreSetNumThreads(int(state.range(1)));
  for (auto _ : state) {
    callVlkm(f, d);
    benchmark::DoNotOptimize(d.c.data());
  }
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kCount);
}

#if VLKM_HAVE_EIGEN
template <class T, int N>
void BM_Eigen(benchmark::State& state) {
  using M = Eigen::Matrix<T, N, N, Eigen::RowMajor>;
  Data<T, N> d;
  const Form f = Form(state.range(0));
  for (auto _ : state) {
    for (int m = 0; m < kCount; ++m) {
      Eigen::Map<const M> a(d.a.data() + objA(f, m) * N * N), b(d.b.data() + objB(f, m) * N * N);
      Eigen::Map<M> c(d.c.data() + std::size_t(m) * N * N);
      // noalias() lets Eigen write the product straight into c without a temporary, which is valid
      // because c shares no memory with a or b.
      c.noalias() = a * b;
    }
    benchmark::DoNotOptimize(d.c.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
#endif

void forms(benchmark::internal::Benchmark* b) {
  b->ArgNames({"form"});
  for (int f : {kMam, kMama, kMma}) b->Arg(f);
}
// Registers six runs per type and size: each form with 1 thread, then with 0.
void formsThreads(benchmark::internal::Benchmark* b) {
  b->ArgNames({"form", "threads"});
  for (int f : {kMam, kMama, kMma})
    for (int t : {1, 0}) b->Args({f, t});
}

// The expansion ends in its own semicolon, so the uses below carry none.
#define VLKM_BENCH_SIZE(T, N)                                            \
  BENCHMARK(BM_Naive<T, N>)->Apply(forms)->Unit(benchmark::kMillisecond); \
  BENCHMARK(BM_Vlkm<T, N>)->Apply(formsThreads)->Unit(benchmark::kMillisecond);
VLKM_BENCH_SIZE(float, 3)
VLKM_BENCH_SIZE(float, 4)
VLKM_BENCH_SIZE(double, 3)
VLKM_BENCH_SIZE(double, 4)
#undef VLKM_BENCH_SIZE

#if VLKM_HAVE_EIGEN
BENCHMARK(BM_Eigen<float, 3>)->Apply(forms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Eigen<float, 4>)->Apply(forms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Eigen<double, 3>)->Apply(forms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Eigen<double, 4>)->Apply(forms)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
