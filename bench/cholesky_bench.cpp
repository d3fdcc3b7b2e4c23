// Cholesky, float, order 4: factorisation of 10^5 matrices (ma, the four-matrix
// path) and solves of 10^6 right-hand sides against one factor (mva, the four-
// vector path). vlkm serial and on all cores against a plain loop and, when
// available, reference LAPACK spotrf / spotrs.
#include <benchmark/benchmark.h>
#include <omp.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "table/cholesky_loops.h"
#include "vlkcore.h"
#include "vlkm.h"

#if VLKM_HAVE_LAPACK
extern "C" {
// Fortran calling convention: scalars go by pointer, and the trailing uploLen is the by-value
// length of the character argument, 1 for "L".
void spotrf_(const char* uplo, const int* n, float* a, const int* lda, int* info, std::size_t uploLen);
void spotrs_(const char* uplo, const int* n, const int* nrhs, const float* a, const int* lda, float* b,
             const int* ldb, int* info, std::size_t uploLen);
}
#endif

namespace {

constexpr int kN = 4;
constexpr int kMats = 100000;
constexpr int kVecs = 1000000;
// The vlkm calls take strides in bytes: 4 per element, kN * kE = 16 per row, kN * kN * kE = 64 per
// matrix.
constexpr int kE = int(sizeof(float));

// Symmetric positive-definite 4x4 matrices (row-major, full).
std::vector<float> matrices(int count) {
  // The fixed seed gives every benchmark the same input, and matrices(1) equals the first matrix
  // of matrices(kMats).
  std::mt19937 g(5);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  std::vector<float> a(std::size_t(count) * kN * kN);
  for (int m = 0; m < count; ++m) {
    float b[kN][kN];
    for (auto& r : b)
      for (float& v : r) v = u(g);
    for (int i = 0; i < kN; ++i)
      for (int j = 0; j < kN; ++j) {
        // Builds b * b^T + 4I. The product has no negative eigenvalue, so the added 4 on the
        // diagonal keeps every pivot well above zero and no factorisation stops early.
        float s = i == j ? float(kN) : 0.0f;
        for (int k = 0; k < kN; ++k) s += b[i][k] * b[j][k];
        a[std::size_t(m) * kN * kN + i * kN + j] = s;
      }
  }
  return a;
}

// The obvious loops: textbook factor with the reciprocal diagonal, and solve.
inline void plainFactor(const float* a, float* f) { vlkm_table::plainCholesky<float, kN>(a, f); }
// Solves L y = b, then L^T x = y. The diagonal of f holds reciprocals, hence s * f[i * kN + i]
// where a textbook divides. Only the lower triangle and diagonal of f are read.
inline void plainSolve(const float* f, const float* b, float* x) {
  float y[kN];
  for (int i = 0; i < kN; ++i) {
    float s = b[i];
    for (int k = 0; k < i; ++k) s -= f[i * kN + k] * y[k];
    y[i] = s * f[i * kN + i];
  }
  // Runs upwards because x[i] needs every x[k] with k > i. L^T is read from the lower triangle by
  // swapping indexes: f[k * kN + i] is its element (i, k).
  for (int i = kN - 1; i >= 0; --i) {
    float s = y[i];
    for (int k = kN - 1; k > i; --k) s -= f[k * kN + i] * x[k];
    x[i] = s * f[i * kN + i];
  }
}

int threadsOf(const benchmark::State& state) { return state.range(0) > 0 ? int(state.range(0)) : omp_get_max_threads(); }
// The setting outlives the benchmark, so callers undo it with vlkcoreResetNumThreads after their
// loop; otherwise it would carry into the next one.
void threadsFrom(const benchmark::State& state) {
  if (state.range(0) > 0) vlkcoreSetNumThreads(int(state.range(0)));  // 0: all cores
}

void BM_Decomp_Vlkm(benchmark::State& state) {
  threadsFrom(state);
  const std::vector<float> a = matrices(kMats);
  std::vector<float> f(a.size());
  for (auto _ : state) {
    vlkmCholeskyDecomp_ma_32f(a.data(), kN * kN * kE, kN * kE, kE, f.data(), kN * kN * kE, kN * kE, kE, kN, kMats);
    benchmark::DoNotOptimize(f.data());
  }
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kMats);
}
void BM_Decomp_PlainLoop(benchmark::State& state) {
  const std::vector<float> a = matrices(kMats);
  std::vector<float> f(a.size());
  const int threads = threadsOf(state);
  for (auto _ : state) {
#pragma omp parallel for num_threads(threads)
    for (int m = 0; m < kMats; ++m) plainFactor(a.data() + std::size_t(m) * kN * kN, f.data() + std::size_t(m) * kN * kN);
    benchmark::DoNotOptimize(f.data());
  }
  state.SetItemsProcessed(state.iterations() * kMats);
}

struct Solves {
  std::vector<float> f, rhs, x;
  // x takes its size from rhs, which works because members are initialised in declaration order:
  // keep rhs declared before x.
  Solves() : f(kN * kN), rhs(std::size_t(kVecs) * kN), x(rhs.size()) {
    plainFactor(matrices(1).data(), f.data());
    std::mt19937 g(3);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (float& v : rhs) v = u(g);
  }
};
void BM_Mva_Vlkm(benchmark::State& state) {
  threadsFrom(state);
  Solves d;
  for (auto _ : state) {
    // The factor has only row and element strides since all kVecs solves share it; right-hand
    // sides and solutions lie 16 bytes apart.
    vlkmCholeskyBackSubst_mva_32f(d.f.data(), kN * kE, kE, d.rhs.data(), kN * kE, kE, d.x.data(), kN * kE, kE, kN,
                                  kVecs);
    benchmark::DoNotOptimize(d.x.data());
  }
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kVecs);
}
void BM_Mva_PlainLoop(benchmark::State& state) {
  Solves d;
  const int threads = threadsOf(state);
  for (auto _ : state) {
#pragma omp parallel for num_threads(threads)
    for (int m = 0; m < kVecs; ++m) plainSolve(d.f.data(), d.rhs.data() + std::size_t(m) * kN, d.x.data() + std::size_t(m) * kN);
    benchmark::DoNotOptimize(d.x.data());
  }
  state.SetItemsProcessed(state.iterations() * kVecs);
}

BENCHMARK(BM_Decomp_Vlkm)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decomp_PlainLoop)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mva_Vlkm)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mva_PlainLoop)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

#if VLKM_HAVE_LAPACK
// One spotrf call per matrix (column-major lower = row-major upper: the same data).
void BM_Decomp_LapackSpotrf(benchmark::State& state) {
  const std::vector<float> a = matrices(kMats);
  std::vector<float> w(a.size());
  const int threads = threadsOf(state);
  for (auto _ : state) {
    // spotrf factors in place, so each iteration must start from fresh matrices. This copy is
    // inside the timed loop and counts towards the result.
    w = a;
#pragma omp parallel for num_threads(threads)
    for (int m = 0; m < kMats; ++m) {
      int info = 0;
      spotrf_("L", &kN, w.data() + std::size_t(m) * kN * kN, &kN, &info, 1);
    }
    benchmark::DoNotOptimize(w.data());
  }
  state.SetItemsProcessed(state.iterations() * kMats);
}
// One factor, the right-hand sides as the columns of one matrix, split into
// column blocks across the threads.
void BM_Mva_LapackSpotrs(benchmark::State& state) {
  // Solves::f cannot be used here: its diagonal is stored as reciprocals, while spotrs expects the
  // plain factor that spotrf leaves.
  std::vector<float> fac = matrices(1);
  int info = 0;
  spotrf_("L", &kN, fac.data(), &kN, &info, 1);
  std::vector<float> rhs = Solves().rhs, work(rhs.size());
  const int threads = threadsOf(state);
  for (auto _ : state) {
    // spotrs overwrites the right-hand sides with the solutions, so they are restored each time,
    // within the timing.
    work = rhs;
#pragma omp parallel num_threads(threads)
    {
      const int t = omp_get_thread_num(), nt = omp_get_num_threads();
      // Adjacent blocks share a bound, so they cover all vectors without overlap: with 3 threads
      // 0-333333, 333333-666666, 666666-1000000. The 64-bit product avoids int overflow, which
      // kVecs * t would reach at t = 2148.
      const int lo = int(std::int64_t(kVecs) * t / nt), hi = int(std::int64_t(kVecs) * (t + 1) / nt);
      const int nrhs = hi - lo;
      int inf = 0;
      if (nrhs > 0) spotrs_("L", &kN, &nrhs, fac.data(), &kN, work.data() + std::size_t(lo) * kN, &kN, &inf, 1);
    }
    benchmark::DoNotOptimize(work.data());
  }
  state.SetItemsProcessed(state.iterations() * kVecs);
}
BENCHMARK(BM_Decomp_LapackSpotrf)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mva_LapackSpotrs)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
BENCHMARK_MAIN();
