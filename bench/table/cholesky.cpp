// Speed-table rows of the Cholesky factorisation of matrix arrays, float and
// double, orders 3 to 6, in the three layouts. The plain loop is the textbook
// row-by-row factor a user would write, one matrix after the other, with the
// same operations as the library: products below the diagonal, 1/sqrt(d) on
// it. The peer is Eigen's fixed-size LLT (S layout) or the S-layout library
// call (L, P: the layout's cost).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cholesky_loops.h"
#include "table.h"
#include "vlkm.h"

#if VLKM_HAVE_EIGEN
#include <Eigen/Cholesky>
#include <Eigen/Core>
#endif

namespace {

using vlkm_table::Instance;
using vlkm_table::Lay;

// count symmetric positive-definite N x N matrices B*B^T + N*I, dense.
template <class T, int N>
struct Spd {
  // kObj counts elements while kRow counts bytes. For float and N = 3 they are 9 and 12, so
  // matrices lie kRow * N = 36 bytes apart.
  static constexpr int kObj = N * N, kE = int(sizeof(T)), kRow = N * kE;
  long count;
  std::vector<T> a, x;
  // These point into a and x, so neither vector may be resized once the constructor has run. la
  // and lx hold one pointer per matrix, pa and px one per element position.
  std::vector<const T*> la, pa;
  std::vector<T*> lx, px;
  explicit Spd(long n) : count(n), a(n * kObj), x(n * kObj) {
    std::uint32_t s = 4321;
    T b[N][N];
    for (long m = 0; m < n; ++m) {
      for (auto& r : b)
        for (T& v : r) {
          // The unsigned product wraps modulo 2^32 by definition and the seed is fixed, so the S,
          // L and P rows of one type, order and count factor identical matrices. The top 24 bits
          // are then mapped to [-1, 1).
          s = s * 1664525u + 1013904223u;
          v = T(double(s >> 8) / double(1 << 24) * 2 - 1);
        }
      for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
          // B*B^T has no negative eigenvalue, and adding N to the diagonal lifts each by N, which
          // keeps every d positive for 1/sqrt(d).
          T t = i == j ? T(N) : T(0);
          for (int k = 0; k < N; ++k) t += b[i][k] * b[j][k];
          a[m * kObj + i * N + j] = t;
        }
      la.push_back(a.data() + m * kObj), lx.push_back(x.data() + m * kObj);
    }
    // Only the first matrix gets element pointers; the other matrices are reached through the
    // object stride that call() passes.
    for (int k = 0; k < kObj; ++k) pa.push_back(a.data() + k), px.push_back(x.data() + k);
  }
};

// clang-format off
int decomp(const float* a, int obj, int row, float* x, int n, int c) { return vlkmCholeskyDecomp_ma_32f(a, obj, row, 4, x, obj, row, 4, n, c); }
int decomp(const double* a, int obj, int row, double* x, int n, int c) { return vlkmCholeskyDecomp_ma_64f(a, obj, row, 8, x, obj, row, 8, n, c); }
int decompL(const float* const* a, int row, float* const* x, int n, int c) { return vlkmCholeskyDecomp_ma_32f_L(a, 0, row, 4, x, 0, row, 4, n, c); }
int decompL(const double* const* a, int row, double* const* x, int n, int c) { return vlkmCholeskyDecomp_ma_64f_L(a, 0, row, 8, x, 0, row, 8, n, c); }
// With a pointer per element there is no row or element stride to pass, only the byte distance
// between objects.
int decompP(const float* const* a, int obj, float* const* x, int n, int c) { return vlkmCholeskyDecomp_ma_32f_P(a, 0, obj, x, 0, obj, n, c); }
int decompP(const double* const* a, int obj, double* const* x, int n, int c) { return vlkmCholeskyDecomp_ma_64f_P(a, 0, obj, x, 0, obj, n, c); }
// clang-format on

template <class T, int N, Lay Y>
struct DecompRow : Instance {
  using O = Spd<T, N>;
  O o;
  explicit DecompRow(long n) : o(n) {}
  template <Lay Z>
  void call() {
    const int c = int(o.count);
    if constexpr (Z == Lay::S) decomp(o.a.data(), O::kRow * N, O::kRow, o.x.data(), N, c);
    else if constexpr (Z == Lay::L) decompL(o.la.data(), O::kRow, o.lx.data(), N, c);
    else decompP(o.pa.data(), O::kRow * N, o.px.data(), N, c);
    vlkm_table::keep(o.x.data());
  }
  void lib() override { call<Y>(); }
  void loop() override {
    // The plain factor writes the diagonal and below, and reads back only entries written earlier
    // in the same call, so what another contender left in x cannot change its result.
    for (long m = 0; m < o.count; ++m) vlkm_table::plainCholesky<T, N>(o.a.data() + m * O::kObj, o.x.data() + m * O::kObj);
    vlkm_table::keep(o.x.data());
  }
  void peer(int) override {
    if constexpr (Y != Lay::S) {
      call<Lay::S>();
    } else {
#if VLKM_HAVE_EIGEN
      using M = Eigen::Matrix<T, N, N, Eigen::RowMajor>;
      for (long m = 0; m < o.count; ++m) {
        // Eigen keeps sqrt(d) itself on the diagonal, so x differs there from what the plain loop
        // leaves.
        Eigen::LLT<M> llt(Eigen::Map<const M>(o.a.data() + m * O::kObj));
        Eigen::Map<M>(o.x.data() + m * O::kObj) = llt.matrixLLT();
      }
      vlkm_table::keep(o.x.data());
#endif
    }
  }
};

template <class T, int N>
bool addRows(const char* type) {
#if VLKM_HAVE_EIGEN
  const std::vector<std::string> peer{"Eigen"};
#else
  const std::vector<std::string> peer{};
#endif
  const std::string order = std::to_string(N);
  vlkm_table::add({"CholeskyDecomp_ma", order, type, peer, "S", {}},
                  [](long n) { return std::make_unique<DecompRow<T, N, Lay::S>>(n); });
  vlkm_table::add({"CholeskyDecomp_ma", order, type, {"lib S"}, "L", {}},
                  [](long n) { return std::make_unique<DecompRow<T, N, Lay::L>>(n); });
  vlkm_table::add({"CholeskyDecomp_ma", order, type, {"lib S"}, "P", {}},
                  [](long n) { return std::make_unique<DecompRow<T, N, Lay::P>>(n); });
  // The result is true whatever add returned, so the chain below never stops early.
  return true;
}

// Runs during static initialisation: eight calls of three layouts each register 24 rows.
const bool reg = addRows<float, 3>("32f") && addRows<float, 4>("32f") && addRows<float, 5>("32f") &&
                 addRows<float, 6>("32f") && addRows<double, 3>("64f") && addRows<double, 4>("64f") &&
                 addRows<double, 5>("64f") && addRows<double, 6>("64f");

}  // namespace
