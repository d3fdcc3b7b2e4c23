// Symmetric eigenvalues and eigenvectors of 10^5 small matrices (4x4 and 8x8,
// float and double): vlkm serial and on all cores, against a plain cyclic
// Jacobi loop and, when available, LAPACK ?syev called once per matrix.
// Items are matrices.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "vlkcore.h"
#include "vlkm.h"

#if VLKM_HAVE_LAPACK
extern "C" {
// Times the eigenvalues, and optionally the eigenvectors, of kCount symmetric matrices. The
// benchmarks of one type and order share a static Data object: src is the common input, vals
// receives N eigenvalues per matrix and dst the eigenvectors. The Jacobi and LAPACK versions work
// in place, so they copy each matrix from src first, inside the timed loop. The Vectors template
// flag selects the variant at compile time, while range(0) gives the thread count for vlkm.
void ssyev_(const char* jobz, const char* uplo, const int* n, float* a, const int* lda, float* w, float* work,
            const int* lwork, int* info);
void dsyev_(const char* jobz, const char* uplo, const int* n, double* a, const int* lda, double* w, double* work,
            const int* lwork, int* info);
}
#endif

namespace {

constexpr int kCount = 100000;

// buf is a work array of one matrix, N * N elements, that is handed to vlkm.
template <class T, int N>
struct Data {
  std::vector<T> src, dst, vals, buf;
  Data() : src(std::size_t(kCount) * N * N), dst(src.size()), vals(std::size_t(kCount) * N), buf(N * N) {
    std::mt19937 g(1);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int m = 0; m < kCount; ++m)
      for (int i = 0; i < N; ++i)
        for (int j = i; j < N; ++j) {
          // Off-diagonal entries lie between -1 and 1. The diagonal gets an extra 3 * i, so for N
          // = 4 its entries scatter around 0, 3, 6 and 9.
          const T x = T(u(g)) + (i == j ? T(3 * i) : T(0));
          // Writing both halves makes the matrix exactly symmetric, so row-major and column-major
          // readers see the same matrix and LAPACK needs no transposition.
          src[std::size_t(m) * N * N + i * N + j] = src[std::size_t(m) * N * N + j * N + i] = x;
        }
  }
};

// Created on first use and kept until exit, so filling the arrays is not timed and every benchmark
// with the same T and N gets identical input.
template <class T, int N>
Data<T, N>& data() {
  static Data<T, N> d;
  return d;
}

// Plain cyclic Jacobi rotations until the off-diagonal part is negligible.
template <class T, int N, bool Vectors>
void BM_SymEigJacobi(benchmark::State& state) {
  auto& d = data<T, N>();
  for (auto _ : state) {
    for (int m = 0; m < kCount; ++m) {
      T a[N][N], v[N][N];
      std::memcpy(a, d.src.data() + std::size_t(m) * N * N, sizeof(a));
      // v starts as the identity and collects the rotations applied to a.
      for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) v[i][j] = T(i == j);
      for (int sweep = 0; sweep < 30; ++sweep) {
        T off = 0;
        // By symmetry the upper half is enough to measure what is left off the diagonal. These are
        // squares, so the limit of 1e-30 means entries of about 1e-15; if it is not reached, the
        // loop ends after 30 sweeps.
        for (int p = 0; p < N; ++p)
          for (int q = p + 1; q < N; ++q) off += a[p][q] * a[p][q];
        if (off < T(1e-30)) break;
        for (int p = 0; p < N; ++p)
          for (int q = p + 1; q < N; ++q) {
            // An entry that is already zero needs no rotation and would cause a division by zero
            // in th.
            if (a[p][q] == T(0)) continue;
            const T th = (a[q][q] - a[p][p]) / (2 * a[p][q]);
            // t is the smaller root of t * t + 2 * th * t - 1 = 0, which keeps the angle within 45
            // degrees. With a[p][p] = 0, a[q][q] = 3 and a[p][q] = 2, th is 0.75 and t is 0.5, and
            // the diagonal becomes -1 and 4. Treating th = 0 as positive gives t = 1 there.
            const T t = (th >= 0 ? T(1) : T(-1)) / (std::fabs(th) + std::sqrt(th * th + 1));
            const T c = 1 / std::sqrt(t * t + 1), s = t * c;
            // Columns p and q are rotated first, then the rows on the updated values. Both passes
            // are needed to keep the eigenvalues and the symmetry. x and y save the old pair
            // before it is overwritten.
            for (int k = 0; k < N; ++k) {
              const T x = a[k][p], y = a[k][q];
              a[k][p] = c * x - s * y, a[k][q] = s * x + c * y;
            }
            for (int k = 0; k < N; ++k) {
              const T x = a[p][k], y = a[q][k];
              a[p][k] = c * x - s * y, a[q][k] = s * x + c * y;
            }
            if (Vectors)
              for (int k = 0; k < N; ++k) {
                // The same column rotation as on a, so column i of v ends up as the eigenvector
                // for a[i][i].
                const T x = v[k][p], y = v[k][q];
                v[k][p] = c * x - s * y, v[k][q] = s * x + c * y;
              }
          }
      }
      // Eigenvalues are taken as they stand on the diagonal, without sorting.
      for (int i = 0; i < N; ++i) d.vals[std::size_t(m) * N + i] = a[i][i];
      if (Vectors) std::memcpy(d.dst.data() + std::size_t(m) * N * N, v, sizeof(v));
    }
    benchmark::DoNotOptimize(d.vals.data());
    benchmark::DoNotOptimize(d.dst.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

template <class T, int N, bool Vectors>
void BM_SymEigVlkm(benchmark::State& state) {
  if (state.range(0) > 0) vlkcoreSetNumThreads(int(state.range(0)));  // 0: all cores
  auto& d = data<T, N>();
  // Byte strides: double with N = 8 gives os = 512 and rs = 64.
  const int e = int(sizeof(T)), os = N * N * e, rs = N * e;
  for (auto _ : state) {
    VlkStatusCode st;
    // The element type picks the function at compile time. The values-only call takes no
    // destination for vectors, so dst stays untouched by it.
    if constexpr (sizeof(T) == 4) {
      st = Vectors ? vlkmEigenValuesVectorsSym_ma_32f(d.src.data(), os, rs, e, d.buf.data(), d.dst.data(), os, rs, e,
                                                      d.vals.data(), N, kCount)
                   : vlkmEigenValuesSym_ma_32f(d.src.data(), os, rs, e, d.buf.data(), d.vals.data(), N, kCount);
    } else {
      st = Vectors ? vlkmEigenValuesVectorsSym_ma_64f(d.src.data(), os, rs, e, d.buf.data(), d.dst.data(), os, rs, e,
                                                      d.vals.data(), N, kCount)
                   : vlkmEigenValuesSym_ma_64f(d.src.data(), os, rs, e, d.buf.data(), d.vals.data(), N, kCount);
    }
    benchmark::DoNotOptimize(st);
    benchmark::DoNotOptimize(d.vals.data());
  }
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kCount);
}

#if VLKM_HAVE_LAPACK
template <class T, int N, bool Vectors>
void BM_SymEigLapack(benchmark::State& state) {
  auto& d = data<T, N>();
  // syev requires at least 3 * N - 1 work elements, 23 for N = 8, where this gives 512. The array
  // is allocated once, before timing.
  const int n = N, lwork = 64 * N;
  std::vector<T> work(lwork);
  // 'V' asks for eigenvectors as well, 'N' for values alone; 'U' makes LAPACK read the upper
  // triangle.
  const char jobz = Vectors ? 'V' : 'N', uplo = 'U';
  for (auto _ : state) {
    for (int m = 0; m < kCount; ++m) {
      T* a = d.dst.data() + std::size_t(m) * N * N;
      // syev destroys its input and, with 'V', returns the eigenvectors in its place, so dst
      // serves as both working copy and result.
      std::memcpy(a, d.src.data() + std::size_t(m) * N * N, sizeof(T) * N * N);
      int info = 0;
      if constexpr (sizeof(T) == 4)
        ssyev_(&jobz, &uplo, &n, a, &n, d.vals.data() + std::size_t(m) * N, work.data(), &lwork, &info);
      else
        dsyev_(&jobz, &uplo, &n, a, &n, d.vals.data() + std::size_t(m) * N, work.data(), &lwork, &info);
      benchmark::DoNotOptimize(info);
    }
    benchmark::DoNotOptimize(d.dst.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
// The arguments are type, order and whether vectors are computed: order 4 runs values only, order
// 8 runs with vectors, here and in the lists below.
BENCHMARK(BM_SymEigLapack<float, 4, false>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SymEigLapack<float, 8, true>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SymEigLapack<double, 4, false>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SymEigLapack<double, 8, true>)->Unit(benchmark::kMillisecond);
#endif

BENCHMARK(BM_SymEigJacobi<float, 4, false>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SymEigJacobi<float, 8, true>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SymEigJacobi<double, 4, false>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SymEigJacobi<double, 8, true>)->Unit(benchmark::kMillisecond);
// Runs with 1 thread, then with 0, which leaves the library's default count in place.
BENCHMARK(BM_SymEigVlkm<float, 4, false>)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SymEigVlkm<float, 8, true>)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SymEigVlkm<double, 4, false>)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SymEigVlkm<double, 8, true>)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
