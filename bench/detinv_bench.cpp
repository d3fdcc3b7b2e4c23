// Determinants and inverses of 10^5 matrices of orders 4 and 6, float and
// double: vlkm serial and on all cores against a plain Gauss-Jordan loop and,
// when available, reference LAPACK (getrf for the determinant, getrf + getri
// for the inverse).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <utility>
#include <vector>

#include "vlkcore.h"
#include "vlkm.h"

#if VLKM_HAVE_LAPACK
extern "C" {
// LAPACK follows the Fortran convention, so scalars such as the order and lda also go by pointer.
// The prototypes are written by hand, and extern "C" keeps the names unmangled for the linker.
void sgetrf_(const int* m, const int* n, float* a, const int* lda, int* ipiv, int* info);
void dgetrf_(const int* m, const int* n, double* a, const int* lda, int* ipiv, int* info);
void sgetri_(const int* n, float* a, const int* lda, const int* ipiv, float* work, const int* lwork, int* info);
void dgetri_(const int* n, double* a, const int* lda, const int* ipiv, double* work, const int* lwork, int* info);
}
#endif

namespace {

// Matrices per pass. At order 6 in double, one array takes 100000 * 36 * 8 bytes = 28.8 MB.
constexpr int kCount = 100000;

// The fixed seed gives every benchmark of the same type and order identical input, so their times
// can be compared.
template <class T>
std::vector<T> matrices(int n) {
  std::mt19937 g(7);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<T> a(std::size_t(kCount) * n * n);
  // (k / n) % n is the row and k % n the column inside the current matrix. With n = 4, k = 21
  // gives row 1, column 1 of the second matrix, a diagonal entry. Adding 3 there puts the diagonal
  // around 2 to 4, against -1 to 1 elsewhere.
  for (std::size_t k = 0; k < a.size(); ++k) a[k] = T(u(g) + ((k / n) % n == k % n ? 3 : 0));
  return a;
}

// Gauss-Jordan with partial pivoting on [A | I]; returns the determinant.
template <class T>
T plainInvert(const T* a, T* x, int n) {
  // Left half A, right half I. The fixed size limits n to 6.
  T w[6][12];
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < 2 * n; ++j) w[i][j] = j < n ? a[i * n + j] : T(j - n == i);
  T det = 1;
  for (int k = 0; k < n; ++k) {
    int p = k;
    // The largest remaining entry of column k becomes the pivot, which limits rounding error.
    for (int i = k + 1; i < n; ++i)
      if (std::fabs(w[i][k]) > std::fabs(w[p][k])) p = i;
    if (p != k) {
      for (int j = 0; j < 2 * n; ++j) std::swap(w[p][j], w[k][j]);
      // Each row swap flips the sign of the determinant. For [0 2; 3 4] the rows swap, the pivots
      // are 3 and 2, and the result is -6.
      det = -det;
    }
    // Copied first, because the division below overwrites w[k][k] with 1.
    const T piv = w[k][k];
    det *= piv;
    for (int j = 0; j < 2 * n; ++j) w[k][j] /= piv;
    for (int i = 0; i < n; ++i)
      if (i != k) {
        // Also a copy, since the loop turns w[i][k] into 0 while the factor is still needed.
        const T f = w[i][k];
        for (int j = 0; j < 2 * n; ++j) w[i][j] -= f * w[k][j];
      }
  }
  // A null x asks for the determinant only, though the right half has been eliminated all the
  // same.
  if (x)
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) x[i * n + j] = w[i][n + j];
  return det;
}

// A positive argument fixes the thread count, while 0 leaves the library's default in place.
template <class T, int N>
void BM_DetVlkm(benchmark::State& state) {
  if (state.range(0) > 0) vlkcoreSetNumThreads(int(state.range(0)));
  const auto a = matrices<T>(N);
  std::vector<T> d(kCount), buf(N * N + N);
  // Element size in bytes. The exports take byte strides, so float order 4 passes 64 per matrix,
  // 16 per row and 4 per element.
  const int e = int(sizeof(T));
  for (auto _ : state) {
    // if constexpr drops the other branch, whose pointer types would not compile for this T.
    if constexpr (sizeof(T) == 4) vlkmDet_ma_32f(a.data(), N * N * e, N * e, e, N, buf.data(), d.data(), kCount);
    else vlkmDet_ma_64f(a.data(), N * N * e, N * e, e, N, buf.data(), d.data(), kCount);
    benchmark::DoNotOptimize(d.data());
  }
  // The thread setting outlives this function, so it is reset before the next benchmark runs.
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kCount);
}
template <class T, int N>
void BM_InvertVlkm(benchmark::State& state) {
  if (state.range(0) > 0) vlkcoreSetNumThreads(int(state.range(0)));
  const auto a = matrices<T>(N);
  std::vector<T> x(a.size()), buf(N * N + N);
  // Source and destination share these strides. The result goes to x, so a stays intact for the
  // next iteration.
  const int e = int(sizeof(T)), o = N * N * e, r = N * e;
  for (auto _ : state) {
    if constexpr (sizeof(T) == 4) vlkmInvert_ma_32f(a.data(), o, r, e, buf.data(), x.data(), o, r, e, N, kCount);
    else vlkmInvert_ma_64f(a.data(), o, r, e, buf.data(), x.data(), o, r, e, N, kCount);
    benchmark::DoNotOptimize(x.data());
  }
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kCount);
}
template <class T, int N, bool Inverse>
void BM_PlainLoop(benchmark::State& state) {
  const auto a = matrices<T>(N);
  std::vector<T> x(a.size()), d(kCount);
  for (auto _ : state) {
    for (int m = 0; m < kCount; ++m)
      d[m] = plainInvert(a.data() + std::size_t(m) * N * N, Inverse ? x.data() + std::size_t(m) * N * N : nullptr, N);
    benchmark::DoNotOptimize(x.data());
    benchmark::DoNotOptimize(d.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
#if VLKM_HAVE_LAPACK
template <class T, int N, bool Inverse>
void BM_Lapack(benchmark::State& state) {
  const auto a = matrices<T>(N);
  std::vector<T> w(a.size()), d(kCount), work(64);
  const int n = N, lwork = 64;
  int piv[N], info = 0;
  for (auto _ : state) {
    // getrf overwrites its input, so each iteration starts from a fresh copy, and that copy is
    // part of the measured time.
    w = a;
    for (int m = 0; m < kCount; ++m) {
      T* p = w.data() + std::size_t(m) * N * N;
      if constexpr (sizeof(T) == 4) sgetrf_(&n, &n, p, &n, piv, &info);
      else dgetrf_(&n, &n, p, &n, piv, &info);
      if constexpr (Inverse) {
        if constexpr (sizeof(T) == 4) sgetri_(&n, p, &n, piv, work.data(), &lwork, &info);
        else dgetri_(&n, p, &n, piv, work.data(), &lwork, &info);
      } else {
        T det = 1;
        // ipiv counts from 1, so piv[k] != k + 1 marks a swap and negates that diagonal factor.
        // Pivots 2, 2, 4, 4 mean two swaps, which leave the sign unchanged. LAPACK sees the
        // transpose of the row-major matrix, which has the same determinant.
        for (int k = 0; k < N; ++k) det *= piv[k] != k + 1 ? -p[k * N + k] : p[k * N + k];
        d[m] = det;
      }
    }
    benchmark::DoNotOptimize(w.data());
    benchmark::DoNotOptimize(d.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Lapack<float, 4, false>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lapack<double, 6, false>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lapack<float, 4, true>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lapack<double, 6, true>)->Unit(benchmark::kMillisecond);
#endif
BENCHMARK(BM_PlainLoop<float, 4, false>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLoop<double, 6, false>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLoop<float, 4, true>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLoop<double, 6, true>)->Unit(benchmark::kMillisecond);
// Arg(1) is the serial run, Arg(0) the one with default threading.
BENCHMARK(BM_DetVlkm<float, 4>)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetVlkm<double, 6>)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvertVlkm<float, 4>)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvertVlkm<float, 6>)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvertVlkm<double, 6>)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
