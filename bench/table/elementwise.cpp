// Speed-table rows of the element-wise families: arrays of small matrices and
// vectors, contiguous and back to back in the standard layout. Peers: the
// stream kernel (the same operation as one flat loop over the same bytes,
// c = a + b for Add) and memcpy (Copy).
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "table.h"
#include "vlkm.h"

namespace {

using vlkm_table::Instance;

// count objects of K elements in each of a, b (sources) and c (destination).
template <class T, int K>
struct Arrays : Instance {
  long count;
  std::size_t n;
  std::vector<T> a, b, c;
  explicit Arrays(long cnt) : count(cnt), n(std::size_t(cnt) * K), a(n), b(n), c(n) {
    for (std::size_t i = 0; i < n; ++i) {
      a[i] = T(int(i % 7) - 3) / T(4);
      b[i] = T(int(i % 5) - 2) / T(8);
    }
  }
  static constexpr int e = int(sizeof(T));
};

// Add_mama, N x N: the library, a loop per object, and c = a + b over the array.
template <class T, int N>
struct AddMama : Arrays<T, N * N> {
  using B = Arrays<T, N * N>;
  using B::B;
  void lib() override {
    constexpr int e = B::e, row = N * e, obj = N * N * e;
    if constexpr (sizeof(T) == 4)
      vlkmAdd_mama_32f(this->a.data(), obj, row, e, this->b.data(), obj, row, e, this->c.data(), obj, row, e, N, N,
                       int(this->count));
    else
      vlkmAdd_mama_64f(this->a.data(), obj, row, e, this->b.data(), obj, row, e, this->c.data(), obj, row, e, N, N,
                       int(this->count));
    vlkm_table::keep(this->c.data());
  }
  void loop() override {
    for (long m = 0; m < this->count; ++m) {
      const T* x = this->a.data() + m * N * N;
      const T* y = this->b.data() + m * N * N;
      T* z = this->c.data() + m * N * N;
      for (int r = 0; r < N; ++r)
        for (int k = 0; k < N; ++k) z[r * N + k] = x[r * N + k] + y[r * N + k];
    }
    vlkm_table::keep(this->c.data());
  }
  void peer(int) override {
    for (std::size_t i = 0; i < this->n; ++i) this->c[i] = this->a[i] + this->b[i];
    vlkm_table::keep(this->c.data());
  }
};

// Sub_tama, N x N: the first operand read transposed; the stream peer is c = a - b.
template <class T, int N>
struct SubTama : Arrays<T, N * N> {
  using B = Arrays<T, N * N>;
  using B::B;
  void lib() override {
    constexpr int e = B::e, row = N * e, obj = N * N * e;
    if constexpr (sizeof(T) == 4)
      vlkmSub_tama_32f(this->a.data(), obj, row, e, this->b.data(), obj, row, e, this->c.data(), obj, row, e, N, N,
                       int(this->count));
    else
      vlkmSub_tama_64f(this->a.data(), obj, row, e, this->b.data(), obj, row, e, this->c.data(), obj, row, e, N, N,
                       int(this->count));
    vlkm_table::keep(this->c.data());
  }
  void loop() override {
    for (long m = 0; m < this->count; ++m) {
      const T* x = this->a.data() + m * N * N;
      const T* y = this->b.data() + m * N * N;
      T* z = this->c.data() + m * N * N;
      for (int r = 0; r < N; ++r)
        for (int k = 0; k < N; ++k) z[r * N + k] = x[k * N + r] - y[r * N + k];
    }
    vlkm_table::keep(this->c.data());
  }
  void peer(int) override {
    for (std::size_t i = 0; i < this->n; ++i) this->c[i] = this->a[i] - this->b[i];
    vlkm_table::keep(this->c.data());
  }
};

// Add_vava, vectors of L elements.
template <class T, int L>
struct AddVava : Arrays<T, L> {
  using B = Arrays<T, L>;
  using B::B;
  void lib() override {
    constexpr int e = B::e, obj = L * e;
    if constexpr (sizeof(T) == 4)
      vlkmAdd_vava_32f(this->a.data(), obj, e, this->b.data(), obj, e, this->c.data(), obj, e, L, int(this->count));
    else
      vlkmAdd_vava_64f(this->a.data(), obj, e, this->b.data(), obj, e, this->c.data(), obj, e, L, int(this->count));
    vlkm_table::keep(this->c.data());
  }
  void loop() override {
    for (long m = 0; m < this->count; ++m) {
      const T* x = this->a.data() + m * L;
      const T* y = this->b.data() + m * L;
      T* z = this->c.data() + m * L;
      for (int i = 0; i < L; ++i) z[i] = x[i] + y[i];
    }
    vlkm_table::keep(this->c.data());
  }
  void peer(int) override {
    for (std::size_t i = 0; i < this->n; ++i) this->c[i] = this->a[i] + this->b[i];
    vlkm_table::keep(this->c.data());
  }
};

// Saxpy_vava, vectors of L elements: c = a * s + b.
template <class T, int L>
struct SaxpyVava : Arrays<T, L> {
  using B = Arrays<T, L>;
  using B::B;
  static constexpr T s = T(1.5);
  void lib() override {
    constexpr int e = B::e, obj = L * e;
    if constexpr (sizeof(T) == 4)
      vlkmSaxpy_vava_32f(this->a.data(), obj, e, s, this->b.data(), obj, e, this->c.data(), obj, e, L,
                         int(this->count));
    else
      vlkmSaxpy_vava_64f(this->a.data(), obj, e, s, this->b.data(), obj, e, this->c.data(), obj, e, L,
                         int(this->count));
    vlkm_table::keep(this->c.data());
  }
  void loop() override {
    for (long m = 0; m < this->count; ++m) {
      const T* x = this->a.data() + m * L;
      const T* y = this->b.data() + m * L;
      T* z = this->c.data() + m * L;
      for (int i = 0; i < L; ++i) z[i] = x[i] * s + y[i];
    }
    vlkm_table::keep(this->c.data());
  }
  void peer(int) override {
    for (std::size_t i = 0; i < this->n; ++i) this->c[i] = this->a[i] * s + this->b[i];
    vlkm_table::keep(this->c.data());
  }
};

// Mul_mac, N x N: c = a * v; the stream peer scales the flat array.
template <class T, int N>
struct MulMac : Arrays<T, N * N> {
  using B = Arrays<T, N * N>;
  using B::B;
  static constexpr T v = T(1.25);
  void lib() override {
    constexpr int e = B::e, row = N * e, obj = N * N * e;
    if constexpr (sizeof(T) == 4)
      vlkmMul_mac_32f(this->a.data(), obj, row, e, v, this->c.data(), obj, row, e, N, N, int(this->count));
    else
      vlkmMul_mac_64f(this->a.data(), obj, row, e, v, this->c.data(), obj, row, e, N, N, int(this->count));
    vlkm_table::keep(this->c.data());
  }
  void loop() override {
    for (long m = 0; m < this->count; ++m) {
      const T* x = this->a.data() + m * N * N;
      T* z = this->c.data() + m * N * N;
      for (int r = 0; r < N; ++r)
        for (int k = 0; k < N; ++k) z[r * N + k] = x[r * N + k] * v;
    }
    vlkm_table::keep(this->c.data());
  }
  void peer(int) override {
    for (std::size_t i = 0; i < this->n; ++i) this->c[i] = this->a[i] * v;
    vlkm_table::keep(this->c.data());
  }
};

// Copy_ma_SS, N x N (K = N * N) or Copy_va_SS, vectors of K: the peer is memcpy.
template <class T, int K, int N>
struct CopySS : Arrays<T, K> {
  using B = Arrays<T, K>;
  using B::B;
  void lib() override {
    constexpr int e = B::e, obj = K * e;
    if constexpr (N > 0) {
      if constexpr (sizeof(T) == 4)
        vlkmCopy_ma_32f_SS(this->a.data(), obj, N * e, e, this->c.data(), obj, N * e, e, N, N, int(this->count));
      else
        vlkmCopy_ma_64f_SS(this->a.data(), obj, N * e, e, this->c.data(), obj, N * e, e, N, N, int(this->count));
    } else {
      if constexpr (sizeof(T) == 4)
        vlkmCopy_va_32f_SS(this->a.data(), obj, e, this->c.data(), obj, e, K, int(this->count));
      else
        vlkmCopy_va_64f_SS(this->a.data(), obj, e, this->c.data(), obj, e, K, int(this->count));
    }
    vlkm_table::keep(this->c.data());
  }
  void loop() override {
    for (long m = 0; m < this->count; ++m) {
      const T* x = this->a.data() + m * K;
      T* z = this->c.data() + m * K;
      for (int i = 0; i < K; ++i) z[i] = x[i];
    }
    vlkm_table::keep(this->c.data());
  }
  void peer(int) override {
    std::memcpy(this->c.data(), this->a.data(), this->n * sizeof(T));
    vlkm_table::keep(this->c.data());
  }
};

template <class I>
bool row(const char* family, const std::string& order, const char* type, const char* peer, double scale = 1) {
  vlkm_table::Row r{family, order, type, {peer}};
  r.countScale = scale;
  return vlkm_table::add(r, [](long n) { return std::make_unique<I>(n); });
}

// Vectors of 1000 elements run 1/250 of the listed counts: 40 in cache, 4000 from memory.
constexpr double kLong = 1.0 / 250;

const bool reg =
    row<AddMama<float, 3>>("Add_mama", "3x3", "32f", "stream") && row<AddMama<float, 4>>("Add_mama", "4x4", "32f", "stream") &&
    row<AddMama<float, 6>>("Add_mama", "6x6", "32f", "stream") && row<AddMama<double, 3>>("Add_mama", "3x3", "64f", "stream") &&
    row<AddMama<double, 4>>("Add_mama", "4x4", "64f", "stream") && row<AddMama<double, 6>>("Add_mama", "6x6", "64f", "stream") &&
    row<AddVava<float, 3>>("Add_vava", "len 3", "32f", "stream") && row<AddVava<float, 4>>("Add_vava", "len 4", "32f", "stream") &&
    row<AddVava<float, 1000>>("Add_vava", "len 1000", "32f", "stream", kLong) &&
    row<AddVava<double, 3>>("Add_vava", "len 3", "64f", "stream") && row<AddVava<double, 4>>("Add_vava", "len 4", "64f", "stream") &&
    row<AddVava<double, 1000>>("Add_vava", "len 1000", "64f", "stream", kLong) &&
    row<MulMac<float, 3>>("Mul_mac", "3x3", "32f", "stream") && row<MulMac<float, 4>>("Mul_mac", "4x4", "32f", "stream") &&
    row<MulMac<float, 6>>("Mul_mac", "6x6", "32f", "stream") && row<MulMac<double, 3>>("Mul_mac", "3x3", "64f", "stream") &&
    row<MulMac<double, 4>>("Mul_mac", "4x4", "64f", "stream") && row<MulMac<double, 6>>("Mul_mac", "6x6", "64f", "stream") &&
    row<SaxpyVava<float, 4>>("Saxpy_vava", "len 4", "32f", "stream") &&
    row<SaxpyVava<double, 1000>>("Saxpy_vava", "len 1000", "64f", "stream", kLong) &&
    row<SubTama<float, 4>>("Sub_tama", "4x4", "32f", "stream") && row<SubTama<double, 4>>("Sub_tama", "4x4", "64f", "stream") &&
    row<CopySS<float, 9, 3>>("Copy_ma_SS", "3x3", "32f", "memcpy") && row<CopySS<float, 16, 4>>("Copy_ma_SS", "4x4", "32f", "memcpy") &&
    row<CopySS<float, 36, 6>>("Copy_ma_SS", "6x6", "32f", "memcpy") && row<CopySS<double, 9, 3>>("Copy_ma_SS", "3x3", "64f", "memcpy") &&
    row<CopySS<double, 16, 4>>("Copy_ma_SS", "4x4", "64f", "memcpy") && row<CopySS<double, 36, 6>>("Copy_ma_SS", "6x6", "64f", "memcpy") &&
    row<CopySS<float, 3, 0>>("Copy_va_SS", "len 3", "32f", "memcpy") &&
    row<CopySS<double, 1000, 0>>("Copy_va_SS", "len 1000", "64f", "memcpy", kLong);

}  // namespace
