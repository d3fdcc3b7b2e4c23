// QR decomposition of 10^5 small matrices (4x4 and 6 rows x 4 columns, float
// and double) and QR solves of as many factor/right-hand-side pairs: vlkm
// serial and on all cores, against a plain loop and, when available, LAPACK
// ?geqrf called once per matrix (column-major storage of the same data).
// Items are matrices (or pairs).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "table/qr_loops.h"
#include "vlkcore.h"
#include "vlkm.h"

#if VLKM_HAVE_LAPACK
extern "C" {
// Times QR factorization of kCount small matrices and the solves that use the factors. The
// benchmarks of one element type and size share a static Data object: decompositions read src and
// write dst, solves read dst and b and write x. This makes order matter, since the plain solve
// takes its factors from whatever last filled dst, whereas the vlkm solve factors again before its
// timing starts. Thread counts are set per run and reset at the end.
void sgeqrf_(const int* m, const int* n, float* a, const int* lda, float* tau, float* work, const int* lwork,
             int* info);
// Fortran calling convention: the name carries a trailing underscore and arguments are passed by
// address, so even constants such as the dimensions need a variable.
void dgeqrf_(const int* m, const int* n, double* a, const int* lda, double* tau, double* work, const int* lwork,
             int* info);
}
#endif

namespace {

constexpr int kCount = 100000;

// W is the number of columns and H the number of rows. A right-hand side therefore has H values
// and a solution W; buf is a work array of H elements handed to vlkm.
template <class T, int W, int H>
struct Data {
  std::vector<T> src, dst, b, x, buf;
  // dst takes its size from src, which works because src is declared first. For W = 4, H = 6 each
  // holds 2,400,000 elements.
  Data() : src(std::size_t(kCount) * W * H), dst(src.size()), b(std::size_t(kCount) * H), x(std::size_t(kCount) * W),
           buf(H) {
    // The fixed seed gives the same numbers in every run. src and b draw from one generator in
    // turn, so changing the size of src or the order of the loops changes b too.
    std::mt19937 g(1);
    std::uniform_real_distribution<double> u(-1, 1);
    for (T& v : src) v = T(u(g));
    for (T& v : b) v = T(u(g));
  }
};
// Built on the first call for a given T, W, H and kept until the program ends. Later benchmarks of
// that combination get the same object, including what earlier ones left in dst and x.
template <class T, int W, int H>
Data<T, W, H>& data() {
  static Data<T, W, H> d;
  return d;
}

template <class T, int W, int H>
void BM_QRDecompPlainLoop(benchmark::State& state) {
  auto& d = data<T, W, H>();
  for (auto _ : state) {
    // Matrices are packed, so matrix m starts W * H elements after the previous one in both
    // arrays.
    for (int m = 0; m < kCount; ++m)
      vlkm_table::plainDecomp<T, W, H>(d.src.data() + std::size_t(m) * W * H, d.dst.data() + std::size_t(m) * W * H);
    benchmark::DoNotOptimize(d.dst.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

template <class T, int W, int H>
void BM_QRDecompVlkm(benchmark::State& state) {
  if (state.range(0) > 0) vlkcoreSetNumThreads(int(state.range(0)));  // 0: all cores
  auto& d = data<T, W, H>();
  const int e = int(sizeof(T));
  for (auto _ : state) {
    VlkStatusCode st;
    // Selected at compile time, because the float and double functions take different pointer
    // types. For double with W = 4, H = 6 the strides are 192, 32 and 8 bytes.
    if constexpr (sizeof(T) == 4)
      st = vlkmQRDecomp_ma_32f(d.src.data(), W * H * e, W * e, e, d.buf.data(), d.dst.data(), W * H * e, W * e, e, W,
                               H, kCount);
    else
      st = vlkmQRDecomp_ma_64f(d.src.data(), W * H * e, W * e, e, d.buf.data(), d.dst.data(), W * H * e, W * e, e, W,
                               H, kCount);
    // The status is passed on as a used value, like the result array, so the compiler has to keep
    // it.
    benchmark::DoNotOptimize(st);
    benchmark::DoNotOptimize(d.dst.data());
  }
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kCount);
}

template <class T, int W, int H>
void BM_QRSolveVlkm(benchmark::State& state) {
  if (state.range(0) > 0) vlkcoreSetNumThreads(int(state.range(0)));
  auto& d = data<T, W, H>();
  const int e = int(sizeof(T));
  // Factoring here, outside the timed loop, replaces anything another benchmark left in dst, such
  // as LAPACK's column-major factors. The loop below then measures the solve alone.
  if constexpr (sizeof(T) == 4)
    vlkmQRDecomp_ma_32f(d.src.data(), W * H * e, W * e, e, d.buf.data(), d.dst.data(), W * H * e, W * e, e, W, H,
                        kCount);
  else
    vlkmQRDecomp_ma_64f(d.src.data(), W * H * e, W * e, e, d.buf.data(), d.dst.data(), W * H * e, W * e, e, W, H,
                        kCount);
  for (auto _ : state) {
    VlkStatusCode st;
    // The vector strides differ when the matrix is not square: for double with W = 4, H = 6,
    // right-hand sides are 48 bytes apart and solutions 32.
    if constexpr (sizeof(T) == 4)
      st = vlkmQRBackSubst_mava_32f(d.dst.data(), W * H * e, W * e, e, d.buf.data(), d.b.data(), H * e, e,
                                    d.x.data(), W * e, e, W, H, kCount);
    else
      st = vlkmQRBackSubst_mava_64f(d.dst.data(), W * H * e, W * e, e, d.buf.data(), d.b.data(), H * e, e,
                                    d.x.data(), W * e, e, W, H, kCount);
    benchmark::DoNotOptimize(st);
    benchmark::DoNotOptimize(d.x.data());
  }
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kCount);
}

// Plain loop solve: reflect b, then back-substitute.
template <class T, int W, int H>
void BM_QRSolvePlainLoop(benchmark::State& state) {
  // No factorization happens here, so a decomposition of the same T, W, H must have run before.
  // The registration order below provides it: the last one to write dst is BM_QRDecompVlkm.
  auto& d = data<T, W, H>();
  for (auto _ : state) {
    for (int m = 0; m < kCount; ++m)
      vlkm_table::plainSolve<T, W, H>(d.dst.data() + std::size_t(m) * W * H, d.b.data() + std::size_t(m) * H,
                                      d.x.data() + std::size_t(m) * W, nullptr);
    benchmark::DoNotOptimize(d.x.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

#if VLKM_HAVE_LAPACK
template <class T, int W, int H>
void BM_QRDecompLapack(benchmark::State& state) {
  auto& d = data<T, W, H>();
  // The leading dimension passed below is m = H, so LAPACK reads the values column by column: the
  // same numbers, but not the same matrix as the row-major benchmarks see.
  const int m = H, n = W, lwork = 64;
  // tau needs min(m, n) entries, which is W as long as H >= W. The work array must hold at least n
  // values, and 64 is ample for n = 4.
  T tau[W], work[64];
  for (auto _ : state) {
    for (int k = 0; k < kCount; ++k) {
      T* a = d.dst.data() + std::size_t(k) * W * H;
      // geqrf overwrites its input with the factors, so each matrix is copied afresh from src. The
      // copy is part of the measured time.
      std::memcpy(a, d.src.data() + std::size_t(k) * W * H, sizeof(T) * W * H);
      int info = 0;
      if constexpr (sizeof(T) == 4) sgeqrf_(&m, &n, a, &m, tau, work, &lwork, &info);
      else dgeqrf_(&m, &n, a, &m, tau, work, &lwork, &info);
      benchmark::DoNotOptimize(info);
    }
    benchmark::DoNotOptimize(d.dst.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
// Template arguments are type, columns, rows: <float, 4, 6> means 6 rows by 4 columns.
BENCHMARK(BM_QRDecompLapack<float, 4, 4>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QRDecompLapack<float, 4, 6>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QRDecompLapack<double, 4, 4>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QRDecompLapack<double, 4, 6>)->Unit(benchmark::kMillisecond);
#endif

BENCHMARK(BM_QRDecompPlainLoop<float, 4, 4>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QRDecompPlainLoop<float, 4, 6>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QRDecompPlainLoop<double, 4, 4>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QRDecompPlainLoop<double, 4, 6>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QRDecompVlkm<float, 4, 4>)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QRDecompVlkm<float, 4, 6>)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QRDecompVlkm<double, 4, 4>)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QRDecompVlkm<double, 4, 6>)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
// Keep the solves after the decompositions of the same type and size, whose factors in dst the
// plain solve reads.
BENCHMARK(BM_QRSolvePlainLoop<float, 4, 4>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QRSolvePlainLoop<double, 4, 6>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QRSolveVlkm<float, 4, 4>)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QRSolveVlkm<double, 4, 6>)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
