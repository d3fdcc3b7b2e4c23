// Speed-table rows of the vector reductions and cross products on arrays of
// short vectors: DotProduct (an array with one vector, two arrays), L2Norm and
// CrossProduct (all three shapes), in the standard, pointer-per-object and
// pointer-per-element layouts over the same dense data. The plain loop is what
// a user writes for the same arithmetic (the same products and additions); the
// peers are Eigen's fixed-size dot(), norm() and cross() and, for the L and P
// rows, the library's S call on the same data (timed in the same batches).
#include <cmath>
#include <memory>
#include <string>
#include <vector>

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
  const int v = int((i * 2654435761u) % 2001u) - 1000;
  return T(v) / T(512) + (v < 0 ? T(-0.25) : T(0.25));
}

// One array of `count` dense vectors of N elements and its pointer arrays:
// per object (L) and per element (P, object stride N elements).
template <class T, int N>
struct Arr {
  std::vector<T> v;
  std::vector<const T*> perObj, perElem;
  std::vector<T*> perObjW, perElemW;
  Arr(long count, std::size_t seed) : v(std::size_t(count) * N) {
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = value<T>(i + seed);
    for (long m = 0; m < count; ++m) {
      perObj.push_back(v.data() + m * N);
      perObjW.push_back(v.data() + m * N);
    }
    for (int i = 0; i < N; ++i) {
      perElem.push_back(v.data() + i);
      perElemW.push_back(v.data() + i);
    }
  }
  const T* at(long m) const { return v.data() + m * N; }
  T* at(long m) { return v.data() + m * N; }
};

constexpr bool kEigen =
#if VLKM_HAVE_EIGEN
    true;
#else
    false;
#endif
// Peer i is the S call (listed after Eigen, see peers()); for L rows the next
// one is the plain loop reading every object through its pointer (Lloop): the
// same arithmetic as loop(), with the pointer array's traffic of the L row.
inline bool sameRunS(int i) { return i == (kEigen ? 1 : 0); }
inline bool plainL(int i) { return i == (kEigen ? 2 : 1); }

// ---- DotProduct ----------------------------------------------------------------------
// Two arrays (vava) or an array with one vector (vav, One = true).
template <class T, int N, Lay Ly, bool One>
struct Dot : Instance {
  static constexpr int e = int(sizeof(T));
  long count;
  Arr<T, N> a, b;
  std::vector<T> r;
  explicit Dot(long n) : count(n), a(n, 1), b(One ? 1 : n, 7919), r(std::size_t(n)) {}
  void lib() override { run<Ly>(); }
  template <Lay At>
  void run() {
    const T* pb = b.at(0);
    const int c = int(count);
    if constexpr (One) {
      if constexpr (At == Lay::S)
        byType<T>(vlkmDotProduct_vav_32f, vlkmDotProduct_vav_64f)(a.at(0), N * e, e, pb, e, r.data(), N, c);
      if constexpr (At == Lay::L)
        byType<T>(vlkmDotProduct_vav_32f_L, vlkmDotProduct_vav_64f_L)(a.perObj.data(), 0, e, pb, e, r.data(), N, c);
      if constexpr (At == Lay::P)
        byType<T>(vlkmDotProduct_vav_32f_P, vlkmDotProduct_vav_64f_P)(a.perElem.data(), 0, N * e, b.perElem.data(), 0,
                                                                        r.data(), N, c);
    } else {
      if constexpr (At == Lay::S)
        byType<T>(vlkmDotProduct_vava_32f, vlkmDotProduct_vava_64f)(a.at(0), N * e, e, pb, N * e, e, r.data(), N, c);
      if constexpr (At == Lay::L)
        byType<T>(vlkmDotProduct_vava_32f_L, vlkmDotProduct_vava_64f_L)(a.perObj.data(), 0, e, b.perObj.data(), 0, e,
                                                                          r.data(), N, c);
      if constexpr (At == Lay::P)
        byType<T>(vlkmDotProduct_vava_32f_P, vlkmDotProduct_vava_64f_P)(a.perElem.data(), 0, N * e, b.perElem.data(),
                                                                          0, N * e, r.data(), N, c);
    }
    vlkm_table::keep(r.data());
  }
  void loop() override { loopOver([&](long m) { return a.at(m); }, [&](long m) { return b.at(m); }); }
  // The plain loop over the objects at x(m), y(m).
  template <class X, class Y>
  void loopOver(const X& x0, const Y& y0) {
    for (long m = 0; m < count; ++m) {
      const T* x = x0(m);
      const T* y = y0(One ? 0 : m);
      T s = x[0] * y[0];
      for (int i = 1; i < N; ++i) s += x[i] * y[i];
      r[std::size_t(m)] = s;
    }
    vlkm_table::keep(r.data());
  }
  void peer(int i) override {
    if (sameRunS(i)) return run<Lay::S>();
    if (plainL(i)) return loopOver([&](long m) { return a.perObj[std::size_t(m)]; }, [&](long m) { return b.perObj[std::size_t(m)]; });
#if VLKM_HAVE_EIGEN
    using V = Eigen::Map<const Eigen::Matrix<T, N, 1>>;
    for (long m = 0; m < count; ++m) r[std::size_t(m)] = V(a.at(m)).dot(V(b.at(One ? 0 : m)));
    vlkm_table::keep(r.data());
#endif
  }
};

// ---- L2Norm -----------------------------------------------------------------------------
template <class T, int N, Lay Ly>
struct Norm : Instance {
  static constexpr int e = int(sizeof(T));
  long count;
  Arr<T, N> a;
  std::vector<T> r;
  explicit Norm(long n) : count(n), a(n, 3), r(std::size_t(n)) {}
  void lib() override { run<Ly>(); }
  template <Lay At>
  void run() {
    const int c = int(count);
    if constexpr (At == Lay::S) byType<T>(vlkmL2Norm_va_32f, vlkmL2Norm_va_64f)(a.at(0), N * e, e, r.data(), N, c);
    if constexpr (At == Lay::L)
      byType<T>(vlkmL2Norm_va_32f_L, vlkmL2Norm_va_64f_L)(a.perObj.data(), 0, e, r.data(), N, c);
    if constexpr (At == Lay::P)
      byType<T>(vlkmL2Norm_va_32f_P, vlkmL2Norm_va_64f_P)(a.perElem.data(), 0, N * e, r.data(), N, c);
    vlkm_table::keep(r.data());
  }
  void loop() override { loopOver([&](long m) { return a.at(m); }); }
  template <class X>
  void loopOver(const X& x0) {
    for (long m = 0; m < count; ++m) {
      const T* x = x0(m);
      T s = x[0] * x[0];
      for (int i = 1; i < N; ++i) s += x[i] * x[i];
      r[std::size_t(m)] = std::sqrt(s);
    }
    vlkm_table::keep(r.data());
  }
  void peer(int i) override {
    if (sameRunS(i)) return run<Lay::S>();
    if (plainL(i)) return loopOver([&](long m) { return a.perObj[std::size_t(m)]; });
#if VLKM_HAVE_EIGEN
    using V = Eigen::Map<const Eigen::Matrix<T, N, 1>>;
    for (long m = 0; m < count; ++m) r[std::size_t(m)] = V(a.at(m)).norm();
    vlkm_table::keep(r.data());
#endif
  }
};

// ---- CrossProduct ---------------------------------------------------------------------
enum class Shape { vav, vva, vava };
const char* shapeName(Shape s) {
  return s == Shape::vav ? "CrossProduct_vav" : s == Shape::vva ? "CrossProduct_vva" : "CrossProduct_vava";
}

template <class T, Shape Sh, Lay Ly>
struct Cross : Instance {
  static constexpr int e = int(sizeof(T)), o = 3 * e;
  static constexpr bool arr1 = Sh != Shape::vva, arr2 = Sh != Shape::vav;
  long count;
  Arr<T, 3> a, b, d;
  explicit Cross(long n) : count(n), a(arr1 ? n : 1, 5), b(arr2 ? n : 1, 7919), d(n, 0) {}
  void lib() override { run<Ly>(); }
  template <Lay At>
  void run() {
    const int c = int(count);
    const T *a0 = a.at(0), *b0 = b.at(0);
    T* d0 = d.at(0);
    const T **pa = a.perObj.data(), **pb = b.perObj.data(), **ea = a.perElem.data(), **eb = b.perElem.data();
    T **pd = d.perObjW.data(), **ed = d.perElemW.data();
    // clang-format off
    if constexpr (Sh == Shape::vav && At == Lay::S) byType<T>(vlkmCrossProduct_vav_32f, vlkmCrossProduct_vav_64f)(a0, o, e, b0, e, d0, o, e, c);
    if constexpr (Sh == Shape::vav && At == Lay::L) byType<T>(vlkmCrossProduct_vav_32f_L, vlkmCrossProduct_vav_64f_L)(pa, 0, e, b0, e, pd, 0, e, c);
    if constexpr (Sh == Shape::vav && At == Lay::P) byType<T>(vlkmCrossProduct_vav_32f_P, vlkmCrossProduct_vav_64f_P)(ea, 0, o, eb, 0, ed, 0, o, c);
    if constexpr (Sh == Shape::vva && At == Lay::S) byType<T>(vlkmCrossProduct_vva_32f, vlkmCrossProduct_vva_64f)(a0, e, b0, o, e, d0, o, e, c);
    if constexpr (Sh == Shape::vva && At == Lay::L) byType<T>(vlkmCrossProduct_vva_32f_L, vlkmCrossProduct_vva_64f_L)(a0, e, pb, 0, e, pd, 0, e, c);
    if constexpr (Sh == Shape::vva && At == Lay::P) byType<T>(vlkmCrossProduct_vva_32f_P, vlkmCrossProduct_vva_64f_P)(ea, 0, eb, 0, o, ed, 0, o, c);
    if constexpr (Sh == Shape::vava && At == Lay::S) byType<T>(vlkmCrossProduct_vava_32f, vlkmCrossProduct_vava_64f)(a0, o, e, b0, o, e, d0, o, e, c);
    if constexpr (Sh == Shape::vava && At == Lay::L) byType<T>(vlkmCrossProduct_vava_32f_L, vlkmCrossProduct_vava_64f_L)(pa, 0, e, pb, 0, e, pd, 0, e, c);
    if constexpr (Sh == Shape::vava && At == Lay::P) byType<T>(vlkmCrossProduct_vava_32f_P, vlkmCrossProduct_vava_64f_P)(ea, 0, o, eb, 0, o, ed, 0, o, c);
    // clang-format on
    vlkm_table::keep(d0);
  }
  void loop() override {
    loopOver([&](long m) { return a.at(m); }, [&](long m) { return b.at(m); }, [&](long m) { return d.at(m); });
  }
  template <class X, class Y, class Z>
  void loopOver(const X& x0, const Y& y0, const Z& z0) {
    for (long m = 0; m < count; ++m) {
      const T* x = x0(arr1 ? m : 0);
      const T* y = y0(arr2 ? m : 0);
      T* z = z0(m);
      z[0] = x[1] * y[2] - x[2] * y[1];
      z[1] = x[2] * y[0] - x[0] * y[2];
      z[2] = x[0] * y[1] - x[1] * y[0];
    }
    vlkm_table::keep(d.at(0));
  }
  void peer(int i) override {
    if (sameRunS(i)) return run<Lay::S>();
    if (plainL(i))
      return loopOver([&](long m) { return arr1 ? a.perObj[std::size_t(m)] : a.at(0); },
                      [&](long m) { return arr2 ? b.perObj[std::size_t(m)] : b.at(0); },
                      [&](long m) { return d.perObjW[std::size_t(m)]; });
#if VLKM_HAVE_EIGEN
    using V = Eigen::Map<const Eigen::Matrix<T, 3, 1>>;
    using W = Eigen::Map<Eigen::Matrix<T, 3, 1>>;
    for (long m = 0; m < count; ++m) W(d.at(m)) = V(a.at(arr1 ? m : 0)).cross(V(b.at(arr2 ? m : 0)));
    vlkm_table::keep(d.at(0));
#endif
  }
};

// Rows of the L and P layouts name the library's own S call on the same data
// as a last peer: timed in the same batches as the row, its lib/peer ratio is
// the layout's cost against S measured at the same moment (rows are timed one
// after another, and a later row can meet another machine).
std::vector<std::string> peers(Lay ly) {
  std::vector<std::string> p;
  if (kEigen) p.push_back("Eigen");
  if (ly != Lay::S) p.push_back("S");
  if (ly == Lay::L) p.push_back("Lloop");
  return p;
}
template <class T>
const char* typeName() {
  return sizeof(T) == 4 ? "32f" : "64f";
}

template <class T, int N, Lay Ly>
bool addReductions() {
  vlkm_table::add({"DotProduct_vava", std::to_string(N), typeName<T>(), peers(Ly), layName(Ly)},
                  [](long n) { return std::make_unique<Dot<T, N, Ly, false>>(n); });
  vlkm_table::add({"DotProduct_vav", std::to_string(N), typeName<T>(), peers(Ly), layName(Ly)},
                  [](long n) { return std::make_unique<Dot<T, N, Ly, true>>(n); });
  return vlkm_table::add({"L2Norm_va", std::to_string(N), typeName<T>(), peers(Ly), layName(Ly)},
                         [](long n) { return std::make_unique<Norm<T, N, Ly>>(n); });
}
template <class T, Shape Sh, Lay Ly>
bool addCross() {
  return vlkm_table::add({shapeName(Sh), "3", typeName<T>(), peers(Ly), layName(Ly)},
                         [](long n) { return std::make_unique<Cross<T, Sh, Ly>>(n); });
}
template <class T, Lay Ly>
bool addLayout() {
  return addReductions<T, 3, Ly>() && addReductions<T, 4, Ly>() && addCross<T, Shape::vava, Ly>() &&
         addCross<T, Shape::vav, Ly>() && addCross<T, Shape::vva, Ly>();
}
template <class T>
bool addType() {
  return addLayout<T, Lay::S>() && addLayout<T, Lay::L>() && addLayout<T, Lay::P>();
}

const bool reg = addType<float>() && addType<double>();

}  // namespace
