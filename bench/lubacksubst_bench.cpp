// LU back-substitution, float, order 4: one factor against 10^6 right-hand
// sides (mva) and 10^6 factor/right-hand-side pairs (mava). vlkm serial and on
// all cores against a plain loop and, when available, reference LAPACK sgetrs.
#include <benchmark/benchmark.h>
#include <omp.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

#include "vlkcore.h"
#include "vlkm.h"

#if VLKM_HAVE_LAPACK
extern "C" {
// Solves 4x4 systems from ready-made LU factors, with factoring and filling done before the timed
// loops. Data holds the library's factor format, which the plain loop also reads, while
// LapackFactor holds LAPACK's own factor of the same matrix. In the Mva benchmarks all right-hand
// sides share one factor; in the Mava ones each has its own copy, which adds the cost of reading
// the factors from memory. Both kinds draw identical right-hand sides from a fixed seed.
void sgetrf_(const int* m, const int* n, float* a, const int* lda, int* ipiv, int* info);
// The last argument is the length of the string trans, which Fortran compilers such as gfortran
// expect by value after the declared arguments; the calls pass 1 for "N".
void sgetrs_(const char* trans, const int* n, const int* nrhs, const float* a, const int* lda, const int* ipiv,
             float* b, const int* ldb, int* info, std::size_t transLen);
}
#endif

namespace {

constexpr int kN = 4;
constexpr int kCount = 1000000;
constexpr int kE = int(sizeof(float));

// A well-conditioned 4x4 matrix (row-major) whose factorisation exchanges rows.
std::vector<float> matrix(unsigned seed) {
  std::mt19937 g(seed);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  std::vector<float> a(kN * kN);
  // Logical row r, whose entry in column r lies between 4 and 6 while the others stay within 1 of
  // zero, is stored at row rows[r]. Column 0 therefore finds its pivot in row 2, and factorise
  // ends with piv = {2, 0, 3, 1}.
  const int rows[kN] = {2, 0, 3, 1};
  for (int r = 0; r < kN; ++r)
    for (int c = 0; c < kN; ++c) a[rows[r] * kN + c] = u(g) + (r == c ? 5.0f : 0.0f);
  return a;
}

// Factor in the library's format: rows stay, row piv[k] holds L(k, <k), U(k, >=k).
void factorise(std::vector<float>& a, int* piv) {
  std::iota(piv, piv + kN, 0);
  for (int k = 0; k < kN; ++k) {
    int best = k;
    for (int i = k + 1; i < kN; ++i)
      if (std::fabs(a[piv[i] * kN + k]) > std::fabs(a[piv[best] * kN + k])) best = i;
    // Only the indices are exchanged; the rows of a stay where they are, so each access to a row
    // has to go through piv.
    std::swap(piv[k], piv[best]);
    for (int i = k + 1; i < kN; ++i) {
      // The multiplier takes the place of the entry it eliminates, which is how L and U share one
      // array. The division needs a nonzero pivot, which the 5 added in matrix() provides.
      a[piv[i] * kN + k] /= a[piv[k] * kN + k];
      for (int j = k + 1; j < kN; ++j) a[piv[i] * kN + j] -= a[piv[k] * kN + j] * a[piv[i] * kN + k];
    }
  }
}

// The obvious loop: forward with L on b in pivot order, back with U.
inline void plainSolve(const float* lu, const int* piv, const float* b, float* x) {
  // The intermediate result lives here, so b is left untouched and can be solved again in the next
  // iteration.
  float y[kN];
  for (int i = 0; i < kN; ++i) {
    // Picks b in pivot order: with piv = {2, 0, 3, 1}, y[0] starts from b[2]. L has an implied
    // unit diagonal, so this pass needs no division.
    float s = b[piv[i]];
    for (int j = 0; j < i; ++j) s -= lu[piv[i] * kN + j] * y[j];
    y[i] = s;
  }
  for (int i = kN - 1; i >= 0; --i) {
    // Runs from the last unknown up, since x[i] depends on the entries of x after it. The unknowns
    // come out in natural order; only the rows are looked up through piv.
    float s = y[i];
    for (int j = i + 1; j < kN; ++j) s -= lu[piv[i] * kN + j] * x[j];
    x[i] = s / lu[piv[i] * kN + i];
  }
}

// factors is 1 for a shared factor or kCount for one per right-hand side. With kCount, lu alone
// takes 64 MB. x is sized from rhs, so rhs must stay declared before it.
struct Data {
  std::vector<float> lu, rhs, x;
  std::vector<int> piv;
  Data(int factors) : lu(std::size_t(factors) * kN * kN), rhs(std::size_t(kCount) * kN), x(rhs.size()),
                      piv(std::size_t(factors) * kN) {
    std::vector<float> a = matrix(7);
    factorise(a, piv.data());
    for (int f = 0; f < factors; ++f) {
      std::copy(a.begin(), a.end(), lu.begin() + std::size_t(f) * kN * kN);
      std::copy(piv.begin(), piv.begin() + kN, piv.begin() + std::size_t(f) * kN);
    }
    // The seed does not depend on factors, so Data(1) and Data(kCount) hold the same rhs; the
    // LAPACK pair benchmark relies on this when it takes its rhs from Data(1).
    std::mt19937 g(3);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (float& v : rhs) v = u(g);
  }
};

// Callers must finish with vlkcoreResetNumThreads, because 0 leaves the current setting as it is.
void threadsFrom(const benchmark::State& state) {
  if (state.range(0) > 0) vlkcoreSetNumThreads(int(state.range(0)));  // 0: all cores
}

void BM_Mva_Vlkm(benchmark::State& state) {
  threadsFrom(state);
  Data d(1);
  for (auto _ : state) {
    vlkmLUBackSubst_mva_32f(d.lu.data(), kN * kE, kE, d.piv.data(), d.rhs.data(), kN * kE, kE, d.x.data(), kN * kE,
                            kE, kN, kCount);
    benchmark::DoNotOptimize(d.x.data());
  }
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kCount);
}
void BM_Mava_Vlkm(benchmark::State& state) {
  threadsFrom(state);
  Data d(kCount);
  for (auto _ : state) {
    // Unlike the mva call, this one also takes a step between factors, 64 bytes; the pivots follow
    // each other in groups of four.
    vlkmLUBackSubst_mava_32f(d.lu.data(), kN * kN * kE, kN * kE, kE, d.piv.data(), d.rhs.data(), kN * kE, kE,
                             d.x.data(), kN * kE, kE, kN, kCount);
    benchmark::DoNotOptimize(d.x.data());
  }
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kCount);
}

// Plain loops; range(0) = 0 runs them across all cores.
void BM_Mva_PlainLoop(benchmark::State& state) {
  Data d(1);
  const int threads = state.range(0) > 0 ? int(state.range(0)) : omp_get_max_threads();
  for (auto _ : state) {
#pragma omp parallel for num_threads(threads)
    // Each iteration writes only its own four entries of x and just reads the shared factor, so
    // the threads need no locking.
    for (int m = 0; m < kCount; ++m)
      plainSolve(d.lu.data(), d.piv.data(), d.rhs.data() + std::size_t(m) * kN, d.x.data() + std::size_t(m) * kN);
    benchmark::DoNotOptimize(d.x.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
void BM_Mava_PlainLoop(benchmark::State& state) {
  Data d(kCount);
  const int threads = state.range(0) > 0 ? int(state.range(0)) : omp_get_max_threads();
  for (auto _ : state) {
#pragma omp parallel for num_threads(threads)
    for (int m = 0; m < kCount; ++m)
      plainSolve(d.lu.data() + std::size_t(m) * kN * kN, d.piv.data() + std::size_t(m) * kN,
                 d.rhs.data() + std::size_t(m) * kN, d.x.data() + std::size_t(m) * kN);
    benchmark::DoNotOptimize(d.x.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

BENCHMARK(BM_Mva_Vlkm)->ArgName("threads")->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mva_PlainLoop)->ArgName("threads")->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mava_Vlkm)->ArgName("threads")->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mava_PlainLoop)->ArgName("threads")->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond);

#if VLKM_HAVE_LAPACK
// LAPACK's own factor (column-major, 1-based row exchanges) of the same matrix.
struct LapackFactor {
  std::vector<float> a;
  // Records the exchange made at each step, not the final row order: this matrix gives {3, 3, 4,
  // 4} where factorise gives {2, 0, 3, 1}. The two forms cannot be swapped between the solvers.
  int ipiv[kN];
  LapackFactor() : a(kN * kN) {
    const std::vector<float> m = matrix(7);
    for (int r = 0; r < kN; ++r)
      for (int c = 0; c < kN; ++c) a[c * kN + r] = m[r * kN + c];
    int info = 0;
    sgetrf_(&kN, &kN, a.data(), &kN, ipiv, &info);
  }
};

// One factor, all right-hand sides as the columns of one n x count matrix
// (split into column blocks across the threads for the all-core run).
void BM_Mva_LapackSgetrs(benchmark::State& state) {
  const LapackFactor f;
  std::vector<float> rhs = Data(1).rhs, work(rhs.size());
  const int threads = state.range(0) > 0 ? int(state.range(0)) : omp_get_max_threads();
  for (auto _ : state) {
    // sgetrs replaces the right-hand sides with the solutions, so each iteration needs a fresh
    // copy. The copy falls inside the measured time.
    work = rhs;
#pragma omp parallel num_threads(threads)
    {
      const int t = omp_get_thread_num(), nt = omp_get_num_threads();
      // Neighbouring blocks share a bound, so no column is missed or solved twice: three threads
      // get 0 to 333333, to 666666 and to 1000000. The 64-bit product avoids overflow at high
      // thread counts, and nt is the team size actually granted.
      const int lo = int(std::int64_t(kCount) * t / nt), hi = int(std::int64_t(kCount) * (t + 1) / nt);
      const int nrhs = hi - lo;
      int info = 0;
      if (nrhs > 0) sgetrs_("N", &kN, &nrhs, f.a.data(), &kN, f.ipiv, work.data() + std::size_t(lo) * kN, &kN, &info, 1);
    }
    benchmark::DoNotOptimize(work.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
// One sgetrs call per pair.
void BM_Mava_LapackSgetrs(benchmark::State& state) {
  const LapackFactor one;
  std::vector<float> factors(std::size_t(kCount) * kN * kN);
  std::vector<int> ipiv(std::size_t(kCount) * kN);
  // The copies are made before timing, so the loop below measures solving and not factoring.
  for (int m = 0; m < kCount; ++m) {
    std::copy(one.a.begin(), one.a.end(), factors.begin() + std::size_t(m) * kN * kN);
    std::copy(one.ipiv, one.ipiv + kN, ipiv.begin() + std::size_t(m) * kN);
  }
  std::vector<float> rhs = Data(1).rhs, work(rhs.size());
  const int threads = state.range(0) > 0 ? int(state.range(0)) : omp_get_max_threads();
  for (auto _ : state) {
    work = rhs;
#pragma omp parallel for num_threads(threads)
    for (int m = 0; m < kCount; ++m) {
      // LAPACK takes its integer arguments by address, so even the constant 1 needs a variable.
      const int one1 = 1;
      int info = 0;
      sgetrs_("N", &kN, &one1, factors.data() + std::size_t(m) * kN * kN, &kN, ipiv.data() + std::size_t(m) * kN,
              work.data() + std::size_t(m) * kN, &kN, &info, 1);
    }
    benchmark::DoNotOptimize(work.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Mva_LapackSgetrs)->ArgName("threads")->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mava_LapackSgetrs)->ArgName("threads")->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
