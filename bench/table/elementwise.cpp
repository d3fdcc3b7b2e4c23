// Speed-table rows of the element-wise families: arrays of small matrices and
// vectors, contiguous and back to back in the standard layout. Peers: the
// stream kernel (the same operation as one flat loop over the same bytes,
// c = a + b for Add) and memcpy (Copy).
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "table.h"
#include "vlkm.h"

namespace {

using vlkm_table::Instance;

// The exports timed, one overload per element type. o, r, e: object, row and
// element strides of every operand; k: the constant or scale.
inline void addMama(const float* a, const float* b, float* c, int o, int r, int e, int n, int cnt) {
  vlkmAdd_mama_32f(a, o, r, e, b, o, r, e, c, o, r, e, n, n, cnt);
}
inline void addMama(const double* a, const double* b, double* c, int o, int r, int e, int n, int cnt) {
  vlkmAdd_mama_64f(a, o, r, e, b, o, r, e, c, o, r, e, n, n, cnt);
}
inline void subTama(const float* a, const float* b, float* c, int o, int r, int e, int n, int cnt) {
  vlkmSub_tama_32f(a, o, r, e, b, o, r, e, c, o, r, e, n, n, cnt);
}
inline void subTama(const double* a, const double* b, double* c, int o, int r, int e, int n, int cnt) {
  vlkmSub_tama_64f(a, o, r, e, b, o, r, e, c, o, r, e, n, n, cnt);
}
inline void addVava(const float* a, const float* b, float* c, int o, int e, int len, int cnt) {
  vlkmAdd_vava_32f(a, o, e, b, o, e, c, o, e, len, cnt);
}
inline void addVava(const double* a, const double* b, double* c, int o, int e, int len, int cnt) {
  vlkmAdd_vava_64f(a, o, e, b, o, e, c, o, e, len, cnt);
}
inline void saxpyVava(const float* a, float k, const float* b, float* c, int o, int e, int len, int cnt) {
  vlkmSaxpy_vava_32f(a, o, e, k, b, o, e, c, o, e, len, cnt);
}
inline void saxpyVava(const double* a, double k, const double* b, double* c, int o, int e, int len, int cnt) {
  vlkmSaxpy_vava_64f(a, o, e, k, b, o, e, c, o, e, len, cnt);
}
inline void mulMac(const float* a, float k, float* c, int o, int r, int e, int n, int cnt) {
  vlkmMul_mac_32f(a, o, r, e, k, c, o, r, e, n, n, cnt);
}
inline void mulMac(const double* a, double k, double* c, int o, int r, int e, int n, int cnt) {
  vlkmMul_mac_64f(a, o, r, e, k, c, o, r, e, n, n, cnt);
}
inline void copyMa(const float* a, float* c, int o, int r, int e, int n, int cnt) {
  vlkmCopy_ma_32f_SS(a, o, r, e, c, o, r, e, n, n, cnt);
}
inline void copyMa(const double* a, double* c, int o, int r, int e, int n, int cnt) {
  vlkmCopy_ma_64f_SS(a, o, r, e, c, o, r, e, n, n, cnt);
}
inline void copyVa(const float* a, float* c, int o, int e, int len, int cnt) { vlkmCopy_va_32f_SS(a, o, e, c, o, e, len, cnt); }
inline void copyVa(const double* a, double* c, int o, int e, int len, int cnt) {
  vlkmCopy_va_64f_SS(a, o, e, c, o, e, len, cnt);
}

// count objects of K elements in each of a, b (sources) and c (destination).
// P names the export and the element formula: P::lib(a, b, c, count) calls the
// library, P::at(x, y, i) is element i of an object from its sources' objects.
// loop(): the formula object by object; stream: the formula over the flat
// array; memcpy: a to c.
template <class T, int K, class P>
struct Rows : Instance {
  long count;
  std::size_t n;
  std::vector<T> a, b, c;
  explicit Rows(long cnt) : count(cnt), n(std::size_t(cnt) * K), a(n), b(n), c(n) {
    for (std::size_t i = 0; i < n; ++i) {
      a[i] = T(int(i % 7) - 3) / T(4);
      b[i] = T(int(i % 5) - 2) / T(8);
    }
  }
  void lib() override {
    P::lib(a.data(), b.data(), c.data(), int(count));
    vlkm_table::keep(c.data());
  }
  void loop() override {
    const T *x = a.data(), *y = b.data();
    T* z = c.data();
    for (long m = 0; m < count; ++m)
      for (int i = 0; i < K; ++i) z[m * K + i] = P::at(x + m * K, y + m * K, i);
    vlkm_table::keep(z);
  }
  void peer(int) override {
    const T *x = a.data(), *y = b.data();
    T* z = c.data();
    if constexpr (P::memcpyPeer) std::memcpy(z, x, n * sizeof(T));
    else
      for (std::size_t i = 0; i < n; ++i) z[i] = P::flat(x, y, i);
    vlkm_table::keep(z);
  }
};

template <class T>
constexpr int kE = int(sizeof(T));

template <class T, int N>
struct AddMama {
  static constexpr bool memcpyPeer = false;
  static void lib(const T* a, const T* b, T* c, int cnt) { addMama(a, b, c, N * N * kE<T>, N * kE<T>, kE<T>, N, cnt); }
  static T at(const T* x, const T* y, int i) { return x[i] + y[i]; }
  static T flat(const T* x, const T* y, std::size_t i) { return x[i] + y[i]; }
};
// The first operand read transposed; the stream peer is c = a - b.
template <class T, int N>
struct SubTama {
  static constexpr bool memcpyPeer = false;
  static void lib(const T* a, const T* b, T* c, int cnt) { subTama(a, b, c, N * N * kE<T>, N * kE<T>, kE<T>, N, cnt); }
  static T at(const T* x, const T* y, int i) { return x[(i % N) * N + i / N] - y[i]; }
  static T flat(const T* x, const T* y, std::size_t i) { return x[i] - y[i]; }
};
template <class T, int L>
struct AddVava {
  static constexpr bool memcpyPeer = false;
  static void lib(const T* a, const T* b, T* c, int cnt) { addVava(a, b, c, L * kE<T>, kE<T>, L, cnt); }
  static T at(const T* x, const T* y, int i) { return x[i] + y[i]; }
  static T flat(const T* x, const T* y, std::size_t i) { return x[i] + y[i]; }
};
template <class T, int L>
struct SaxpyVava {
  static constexpr bool memcpyPeer = false;
  static constexpr T s = T(1.5);
  static void lib(const T* a, const T* b, T* c, int cnt) { saxpyVava(a, s, b, c, L * kE<T>, kE<T>, L, cnt); }
  static T at(const T* x, const T* y, int i) { return x[i] * s + y[i]; }
  static T flat(const T* x, const T* y, std::size_t i) { return x[i] * s + y[i]; }
};
template <class T, int N>
struct MulMac {
  static constexpr bool memcpyPeer = false;
  static constexpr T v = T(1.25);
  static void lib(const T* a, const T*, T* c, int cnt) { mulMac(a, v, c, N * N * kE<T>, N * kE<T>, kE<T>, N, cnt); }
  static T at(const T* x, const T*, int i) { return x[i] * v; }
  static T flat(const T* x, const T*, std::size_t i) { return x[i] * v; }
};
// Matrices of N x N (N > 0) or vectors of K elements.
template <class T, int K, int N>
struct Copy {
  static constexpr bool memcpyPeer = true;
  static void lib(const T* a, const T*, T* c, int cnt) {
    if constexpr (N > 0) copyMa(a, c, K * kE<T>, N * kE<T>, kE<T>, N, cnt);
    else copyVa(a, c, K * kE<T>, kE<T>, K, cnt);
  }
  static T at(const T* x, const T*, int i) { return x[i]; }
  static T flat(const T* x, const T*, std::size_t i) { return x[i]; }
};

template <class T, int K, class P>
bool row(const char* family, const std::string& order, const char* peer, std::vector<long> counts = {}) {
  vlkm_table::Row r{family, order, sizeof(T) == 4 ? "32f" : "64f", {peer}};
  r.counts = std::move(counts);
  return vlkm_table::add(r, [](long n) { return std::make_unique<Rows<T, K, P>>(n); });
}
template <class T, int N>
bool addMamaRow() {
  return row<T, N * N, AddMama<T, N>>("Add_mama", std::to_string(N) + "x" + std::to_string(N), "stream");
}
template <class T, int N>
bool mulMacRow() {
  return row<T, N * N, MulMac<T, N>>("Mul_mac", std::to_string(N) + "x" + std::to_string(N), "stream");
}
template <class T, int N>
bool copyMaRow() {
  return row<T, N * N, Copy<T, N * N, N>>("Copy_ma_SS", std::to_string(N) + "x" + std::to_string(N), "memcpy");
}
template <class T, int L>
bool addVavaRow(std::vector<long> counts = {}) {
  return row<T, L, AddVava<T, L>>("Add_vava", "len " + std::to_string(L), "stream", std::move(counts));
}

// Vectors of 1000 elements: 40 of them in cache, 4000 from memory.
const std::vector<long> kLong = {40, 4000};

const bool reg = addMamaRow<float, 3>() && addMamaRow<float, 4>() && addMamaRow<float, 6>() &&
                 addMamaRow<double, 3>() && addMamaRow<double, 4>() && addMamaRow<double, 6>() &&
                 addVavaRow<float, 3>() && addVavaRow<float, 4>() && addVavaRow<float, 1000>(kLong) &&
                 addVavaRow<double, 3>() && addVavaRow<double, 4>() && addVavaRow<double, 1000>(kLong) &&
                 mulMacRow<float, 3>() && mulMacRow<float, 4>() && mulMacRow<float, 6>() &&
                 mulMacRow<double, 3>() && mulMacRow<double, 4>() && mulMacRow<double, 6>() &&
                 row<float, 4, SaxpyVava<float, 4>>("Saxpy_vava", "len 4", "stream") &&
                 row<double, 1000, SaxpyVava<double, 1000>>("Saxpy_vava", "len 1000", "stream", kLong) &&
                 row<float, 16, SubTama<float, 4>>("Sub_tama", "4x4", "stream") &&
                 row<double, 16, SubTama<double, 4>>("Sub_tama", "4x4", "stream") &&
                 copyMaRow<float, 3>() && copyMaRow<float, 4>() && copyMaRow<float, 6>() &&
                 copyMaRow<double, 3>() && copyMaRow<double, 4>() && copyMaRow<double, 6>() &&
                 row<float, 3, Copy<float, 3, 0>>("Copy_va_SS", "len 3", "memcpy") &&
                 row<double, 1000, Copy<double, 1000, 0>>("Copy_va_SS", "len 1000", "memcpy", kLong);

}  // namespace
