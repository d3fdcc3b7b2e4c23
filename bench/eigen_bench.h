// Shared by the eigenvalue benchmarks: the random source matrices and, when
// LAPACK is linked, ?geev called once per matrix as the peer.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>
#include <random>
#include <vector>

#if VLKM_HAVE_LAPACK
extern "C" {
void sgeev_(const char* jobvl, const char* jobvr, const int* n, float* a, const int* lda, float* wr, float* wi,
            float* vl, const int* ldvl, float* vr, const int* ldvr, float* work, const int* lwork, int* info);
void dgeev_(const char* jobvl, const char* jobvr, const int* n, double* a, const int* lda, double* wr, double* wi,
            double* vl, const int* ldvl, double* vr, const int* ldvr, double* work, const int* lwork, int* info);
}
#endif

namespace vlkm_bench {

// size entries drawn uniformly from (-1, 1), the same for every benchmark.
template <class T>
std::vector<T> randomEntries(std::size_t size) {
  std::vector<T> v(size);
  std::mt19937 g(1);
  std::uniform_real_distribution<double> u(-1, 1);
  for (T& x : v) x = T(u(g));
  return v;
}

#if VLKM_HAVE_LAPACK
// ?geev on each of count N x N matrices of src, copied first since it is
// overwritten. Column-major, it sees the transpose of each row-major matrix.
// jobvl / jobvr as LAPACK's; out(m) gives matrix m's wr, wi, vl and vr (vl,
// vr may be null where the job is "N").
template <class T>
struct GeevOut {
  T *wr, *wi, *vl, *vr;
};

template <class T, int N, class Out>
void geevLoop(benchmark::State& state, const T* src, int count, const char* jobvl, const char* jobvr, Out out) {
  const int n = N, one = 1, lwork = 8 * N;
  std::vector<T> a(N * N), work(lwork);
  T dummy = 0;
  for (auto _ : state) {
    for (int m = 0; m < count; ++m) {
      std::memcpy(a.data(), src + std::size_t(m) * N * N, sizeof(T) * N * N);
      const GeevOut<T> o = out(m);
      T* vl = o.vl ? o.vl : &dummy;
      T* vr = o.vr ? o.vr : &dummy;
      const int ldvl = o.vl ? n : one, ldvr = o.vr ? n : one;
      int info = 0;
      if constexpr (sizeof(T) == 4)
        sgeev_(jobvl, jobvr, &n, a.data(), &n, o.wr, o.wi, vl, &ldvl, vr, &ldvr, work.data(), &lwork, &info);
      else
        dgeev_(jobvl, jobvr, &n, a.data(), &n, o.wr, o.wi, vl, &ldvl, vr, &ldvr, work.data(), &lwork, &info);
      benchmark::DoNotOptimize(info);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
#endif

}  // namespace vlkm_bench
