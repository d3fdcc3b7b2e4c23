// Speed-table rows of the QR family on arrays of square matrices: QRDecomp_ma,
// QRBackSubst_mava (a factor per right-hand side) and QRBackSubst_mva (one
// factor for every right-hand side), in the standard, pointer-per-object and
// pointer-per-element layouts over the same dense data. The plain loop is the
// Householder code a user writes for the same arithmetic (the same sums,
// quotients and updates, its reflector in a local array); the peer of the
// decomposition is Eigen's fixed-size HouseholderQR, its factor copied out.
#include <memory>
#include <string>
#include <vector>

#include "qr_loops.h"
#include "table.h"
#include "vlkm.h"

#if VLKM_HAVE_EIGEN
#include <Eigen/Dense>
#endif

namespace {

using vlkm_table::byType;
using vlkm_table::Instance;
using vlkm_table::Lay;
using vlkm_table::layName;

template <class T>
T value(std::size_t i) {
  return T(int((i * 2654435761u) % 2001u) - 1000) / T(1000);
}

// `count` dense row-major N x N matrices (or N-vectors, Rows = 1) and their
// pointer arrays: per object (L) and per element position (P).
template <class T, int N, int Rows>
struct Arr {
  static constexpr int kObj = N * Rows;
  std::vector<T> v;
  std::vector<T*> perObj, perElem;
  Arr(long count, std::size_t seed) : v(std::size_t(count) * kObj) {
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = value<T>(i + seed);
    if (Rows == N)  // a dominant diagonal: every column well away from zero
      for (long m = 0; m < count; ++m)
        for (int i = 0; i < N; ++i) v[std::size_t(m) * kObj + i * (N + 1)] += T(3);
    for (long m = 0; m < count; ++m) perObj.push_back(v.data() + m * kObj);
    for (int i = 0; i < kObj; ++i) perElem.push_back(v.data() + i);
  }
  T* at(long m) { return v.data() + m * kObj; }
  const T* const* cObj() const { return perObj.data(); }
  const T* const* cElem() const { return perElem.data(); }
};

// ---- QRDecomp_ma ---------------------------------------------------------------------------
template <class T, int N, Lay Ly>
struct Decomp : Instance {
  static constexpr int e = int(sizeof(T)), row = N * e, obj = N * N * e;
  long count;
  Arr<T, N, N> src, dst;
  std::vector<T> buf;
  explicit Decomp(long n) : count(n), src(n, 1), dst(n, 0), buf(N) {}
  void lib() override {
    const int c = int(count);
    T* pb = buf.data();
    // clang-format off
    if constexpr (Ly == Lay::S) byType<T>(vlkmQRDecomp_ma_32f, vlkmQRDecomp_ma_64f)(src.at(0), obj, row, e, pb, dst.at(0), obj, row, e, N, N, c);
    if constexpr (Ly == Lay::L) byType<T>(vlkmQRDecomp_ma_32f_L, vlkmQRDecomp_ma_64f_L)(src.cObj(), 0, row, e, pb, dst.perObj.data(), 0, row, e, N, N, c);
    if constexpr (Ly == Lay::P) byType<T>(vlkmQRDecomp_ma_32f_P, vlkmQRDecomp_ma_64f_P)(src.cElem(), 0, obj, pb, dst.perElem.data(), 0, obj, N, N, c);
    // clang-format on
    vlkm_table::keep(dst.at(0));
  }
  void loop() override {
    for (long m = 0; m < count; ++m)
      if (!vlkm_table::plainDecomp<T, N, N>(src.at(m), dst.at(m))) break;
    vlkm_table::keep(dst.at(0));
  }
  void peer(int) override {
#if VLKM_HAVE_EIGEN
    using M = Eigen::Matrix<T, N, N, Eigen::RowMajor>;
    Eigen::HouseholderQR<M> qr;
    for (long m = 0; m < count; ++m) {
      qr.compute(Eigen::Map<const M>(src.at(m)));
      Eigen::Map<M>(dst.at(m)) = qr.matrixQR();
    }
    vlkm_table::keep(dst.at(0));
#endif
  }
};

// ---- QRBackSubst_mava and _mva ---------------------------------------------------------------
// Factors made once by the plain loop; PerPair: one factor per system (mava),
// else factor 0 for every system (mva).
template <class T, int N, Lay Ly, bool PerPair>
struct Solve : Instance {
  static constexpr int e = int(sizeof(T)), row = N * e, obj = N * N * e, vo = N * e;
  long count;
  Arr<T, N, N> f;
  Arr<T, N, 1> b, x;
  std::vector<T> buf;
  explicit Solve(long n) : count(n), f(PerPair ? n : 1, 1), b(n, 4049), x(n, 0), buf(N) {
    Arr<T, N, N> a(PerPair ? n : 1, 1);
    for (long m = 0; m < (PerPair ? n : 1); ++m) vlkm_table::plainDecomp<T, N, N>(a.at(m), f.at(m));
  }
  void lib() override {
    const int c = int(count);
    const T* f0 = f.at(0);
    T *pb = buf.data(), *x0 = x.at(0);
    // clang-format off
    if constexpr (PerPair) {
      if constexpr (Ly == Lay::S) byType<T>(vlkmQRBackSubst_mava_32f, vlkmQRBackSubst_mava_64f)(f0, obj, row, e, pb, b.at(0), vo, e, x0, vo, e, N, N, c);
      if constexpr (Ly == Lay::L) byType<T>(vlkmQRBackSubst_mava_32f_L, vlkmQRBackSubst_mava_64f_L)(f.cObj(), 0, row, e, pb, b.cObj(), 0, e, x.perObj.data(), 0, e, N, N, c);
      if constexpr (Ly == Lay::P) byType<T>(vlkmQRBackSubst_mava_32f_P, vlkmQRBackSubst_mava_64f_P)(f.cElem(), 0, obj, pb, b.cElem(), 0, vo, x.perElem.data(), 0, vo, N, N, c);
    } else {
      if constexpr (Ly == Lay::S) byType<T>(vlkmQRBackSubst_mva_32f, vlkmQRBackSubst_mva_64f)(f0, row, e, pb, b.at(0), vo, e, x0, vo, e, N, N, c);
      if constexpr (Ly == Lay::L) byType<T>(vlkmQRBackSubst_mva_32f_L, vlkmQRBackSubst_mva_64f_L)(f0, row, e, pb, b.cObj(), 0, e, x.perObj.data(), 0, e, N, N, c);
      if constexpr (Ly == Lay::P) byType<T>(vlkmQRBackSubst_mva_32f_P, vlkmQRBackSubst_mva_64f_P)(f.cElem(), 0, pb, b.cElem(), 0, vo, x.perElem.data(), 0, vo, N, N, c);
    }
    // clang-format on
    vlkm_table::keep(x0);
  }
  void loop() override {
    if constexpr (PerPair) {
      for (long m = 0; m < count; ++m) vlkm_table::plainSolve<T, N, N>(f.at(m), b.at(m), x.at(m), nullptr);
    } else {
      const T* a = f.at(0);
      T beta[N];
      for (int k = 0; k < N - 1; ++k) {
        T sig = 1;
        for (int i = k + 1; i < N; ++i) sig += a[i * N + k] * a[i * N + k];
        beta[k] = T(-2) / sig;
      }
      for (long m = 0; m < count; ++m) vlkm_table::plainSolve<T, N, N>(a, b.at(m), x.at(m), beta);
    }
    vlkm_table::keep(x.at(0));
  }
};

template <class T>
const char* typeName() {
  return sizeof(T) == 4 ? "32f" : "64f";
}

template <class T, int N, Lay Ly>
bool addOrder() {
#if VLKM_HAVE_EIGEN
  const std::vector<std::string> eigen{"Eigen"};
#else
  const std::vector<std::string> eigen;
#endif
  const std::string order = std::to_string(N) + "x" + std::to_string(N);
  vlkm_table::add({"QRDecomp_ma", order, typeName<T>(), eigen, layName(Ly)},
                  [](long n) { return std::make_unique<Decomp<T, N, Ly>>(n); });
  vlkm_table::add({"QRBackSubst_mava", order, typeName<T>(), {}, layName(Ly)},
                  [](long n) { return std::make_unique<Solve<T, N, Ly, true>>(n); });
  return vlkm_table::add({"QRBackSubst_mva", order, typeName<T>(), {}, layName(Ly)},
                         [](long n) { return std::make_unique<Solve<T, N, Ly, false>>(n); });
}
template <class T, Lay Ly>
bool addLayout() {
  return addOrder<T, 3, Ly>() && addOrder<T, 4, Ly>() && addOrder<T, 6, Ly>();
}
template <class T>
bool addType() {
  return addLayout<T, Lay::S>() && addLayout<T, Lay::L>() && addLayout<T, Lay::P>();
}

const bool reg = addType<float>() && addType<double>();

}  // namespace
