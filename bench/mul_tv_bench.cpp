// Transposed matrix-vector product y = A^T * x on one matrix (float and
// double, square orders 4, 16 and 64): vlkm against a plain loop and, where
// found, Eigen.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "vlkm.h"

#if VLKM_HAVE_EIGEN
#include <Eigen/Dense>
#endif

namespace {

// Times a single transposed product per iteration, with the order n taken from range(0) at run
// time. Data owns the row-major matrix and both vectors, and each benchmark builds it before the
// loop. The vlkm path goes through tv, which maps the element type to the matching library
// function. No item count is set, so the result to read is the time per product.
template <class T>
struct Data {
  int n;
  std::vector<T> a, x, y;
  // n_ is widened to size_t before the multiplication. Matrix entries cycle through -3 to 3,
  // vector entries through 0 to 2 in steps of 0.5.
  explicit Data(int n_) : n(n_), a(std::size_t(n_) * n_), x(n_), y(n_) {
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = T(int(i % 7) - 3);
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = T(i % 5) * T(0.5);
  }
};

template <class T>
void BM_PlainLoop(benchmark::State& state) {
  Data<T> d(int(state.range(0)));
  for (auto _ : state) {
    for (int c = 0; c < d.n; ++c) {
      T s = T(0);
      // Element c of y is column c of A times x, so the walk through a steps by a whole row: n =
      // 4, c = 1 reads entries 1, 5, 9 and 13.
      for (int r = 0; r < d.n; ++r) s += d.a[std::size_t(r) * d.n + c] * d.x[r];
      d.y[c] = s;
    }
    benchmark::DoNotOptimize(d.y.data());
  }
}

// Declared without a general definition: just the float and double specializations below can be
// used. rs is the row stride in bytes, w the columns and h the rows of A as stored.
template <class T>
VlkStatusCode tv(const T* a, int rs, int w, int h, const T* x, T* y);
template <>
VlkStatusCode tv<float>(const float* a, int rs, int w, int h, const float* x, float* y) {
  // The transposed product consumes h values of x and yields w values of y, hence h as the length
  // of x.
  return vlkmMul_tv_32f(a, rs, 4, w, h, x, 4, h, y, 4);
}
template <>
VlkStatusCode tv<double>(const double* a, int rs, int w, int h, const double* x, double* y) {
  return vlkmMul_tv_64f(a, rs, 8, w, h, x, 8, h, y, 8);
}

template <class T>
void BM_Vlkm(benchmark::State& state) {
  Data<T> d(int(state.range(0)));
  for (auto _ : state) {
    tv<T>(d.a.data(), d.n * int(sizeof(T)), d.n, d.n, d.x.data(), d.y.data());
    benchmark::DoNotOptimize(d.y.data());
  }
}

#if VLKM_HAVE_EIGEN
template <class T>
void BM_Eigen(benchmark::State& state) {
  Data<T> d(int(state.range(0)));
  using M = Eigen::Matrix<T, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;
  using V = Eigen::Matrix<T, Eigen::Dynamic, 1>;
  // The maps are views, not copies: they are built once outside the timing and are valid as long
  // as d lives.
  Eigen::Map<const M> a(d.a.data(), d.n, d.n);
  Eigen::Map<const V> x(d.x.data(), d.n);
  Eigen::Map<V> y(d.y.data(), d.n);
  for (auto _ : state) {
    y.noalias() = a.transpose() * x;
    benchmark::DoNotOptimize(d.y.data());
  }
}
BENCHMARK_TEMPLATE(BM_Eigen, float)->Arg(4)->Arg(16)->Arg(64);
BENCHMARK_TEMPLATE(BM_Eigen, double)->Arg(4)->Arg(16)->Arg(64);
#endif

BENCHMARK_TEMPLATE(BM_PlainLoop, float)->Arg(4)->Arg(16)->Arg(64);
BENCHMARK_TEMPLATE(BM_PlainLoop, double)->Arg(4)->Arg(16)->Arg(64);
BENCHMARK_TEMPLATE(BM_Vlkm, float)->Arg(4)->Arg(16)->Arg(64);
BENCHMARK_TEMPLATE(BM_Vlkm, double)->Arg(4)->Arg(16)->Arg(64);

}  // namespace
BENCHMARK_MAIN();
