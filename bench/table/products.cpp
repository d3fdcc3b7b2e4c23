// Speed-table rows of the matrix products.
#include <memory>
#include <vector>

#include "table.h"
#include "vlkm.h"

#if VLKM_HAVE_EIGEN
#include <Eigen/Dense>
#endif

namespace {

using vlkm_table::Instance;

template <class T, int N>
struct MulMama : Instance {
  static constexpr int kObj = N * N;
  long count;
  std::vector<T> a, b, c;
  explicit MulMama(long n) : count(n), a(n * kObj), b(n * kObj), c(n * kObj) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      a[i] = T(int(i % 7) - 3) / T(4);
      b[i] = T(int(i % 5) - 2) / T(8);
    }
  }
  void lib() override {
    constexpr int e = sizeof(T), row = N * e, obj = kObj * e;
    if constexpr (sizeof(T) == 4)
      vlkmMul_mama_32f(a.data(), obj, row, e, N, N, b.data(), obj, row, e, N, N, c.data(), obj, row, e,
                       int(count));
    else
      vlkmMul_mama_64f(a.data(), obj, row, e, N, N, b.data(), obj, row, e, N, N, c.data(), obj, row, e,
                       int(count));
    vlkm_table::keep(c.data());
  }
  void loop() override {
    for (long m = 0; m < count; ++m) {
      const T* x = a.data() + m * kObj;
      const T* y = b.data() + m * kObj;
      T* z = c.data() + m * kObj;
      for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
          T s = 0;
          for (int k = 0; k < N; ++k) s += x[i * N + k] * y[k * N + j];
          z[i * N + j] = s;
        }
    }
    vlkm_table::keep(c.data());
  }
  void peer(int) override {
#if VLKM_HAVE_EIGEN
    using M = Eigen::Matrix<T, N, N, Eigen::RowMajor>;
    for (long m = 0; m < count; ++m)
      Eigen::Map<M>(c.data() + m * kObj).noalias() =
          Eigen::Map<const M>(a.data() + m * kObj) * Eigen::Map<const M>(b.data() + m * kObj);
    vlkm_table::keep(c.data());
#endif
  }
};

template <class T, int N>
bool addMama(const char* type) {
#if VLKM_HAVE_EIGEN
  std::vector<std::string> peers{"Eigen"};
#else
  std::vector<std::string> peers;
#endif
  return vlkm_table::add({"Mul_mama", std::to_string(N), type, peers},
                         [](long n) { return std::make_unique<MulMama<T, N>>(n); });
}

const bool reg = addMama<float, 3>("32f") && addMama<float, 4>("32f") && addMama<double, 4>("64f");

}  // namespace
