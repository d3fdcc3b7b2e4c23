// Speed-table rows of the matrix products: every product family (plain and
// transposed operands, one matrix or an array on either side) at orders 3, 4
// and 6 in both element types.
//
// S rows (contiguous standard layout) compare the library with a plain loop a
// user would write for the same product (each element summed from 0 in
// increasing k, transposed operands read with swapped indices) and with an
// Eigen fixed-size product on the same memory. The other rows run the same
// values through the other layouts; their peer "S" is the library's S-layout
// call, so lib/peer is the layout's cost over S:
//   L   pointer-per-object arrays pointing into the S memory;
//   P   pointer-per-element, each element position its own array of count
//       elements (ObjStride the element size);
//   Ps  pointer-per-element arrays pointing into the S memory (ObjStride the
//       matrix size).
// The single products (Mul_mm, _mt, _tm, _tt) are timed as one library call
// per object.
#include <memory>
#include <string>
#include <vector>

#include "table.h"
#include "vlkm.h"

#if VLKM_HAVE_EIGEN
#include <Eigen/Dense>
#endif

namespace {

using vlkm_table::Instance;

// Which sources are arrays: A and B, A only, both, or B only.
enum class Shape { Single, ArraySingle, ArrayArray, SingleArray };
enum class Lay { S, L, P, Ps };

template <class T, int N, Shape Sh, bool TA, bool TB, class FS, class FL, class FP>
struct Product : Instance {
  static constexpr int kObj = N * N, e = int(sizeof(T)), row = N * e, obj = kObj * e;
  static constexpr bool arrA = Sh == Shape::ArraySingle || Sh == Shape::ArrayArray;
  static constexpr bool arrB = Sh == Shape::SingleArray || Sh == Shape::ArrayArray;
  long count;
  Lay lay;
  FS fs;
  FL fl;
  FP fp;
  std::vector<T> a, b, c;
  std::vector<T> sa, sb, sc;  // element arrays of the P rows
  std::vector<const T*> pa, pb;
  std::vector<T*> pc;
  int pobj = obj;  // ObjStride of the P arrays

  Product(long n, Lay l, FS s, FL lf, FP p)
      : count(n), lay(l), fs(s), fl(lf), fp(p), a((arrA ? n : 1) * kObj), b((arrB ? n : 1) * kObj), c(n * kObj) {
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = T(int(i % 7) - 3) / T(4);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = T(int(i % 5) - 2) / T(8);
    if (lay == Lay::L) {
      for (long m = 0; m < (arrA ? n : 0); ++m) pa.push_back(a.data() + m * kObj);
      for (long m = 0; m < (arrB ? n : 0); ++m) pb.push_back(b.data() + m * kObj);
      for (long m = 0; m < n; ++m) pc.push_back(c.data() + m * kObj);
    } else if (lay == Lay::Ps) {
      for (int q = 0; q < kObj; ++q) {
        pa.push_back(a.data() + q);
        pb.push_back(b.data() + q);
        pc.push_back(c.data() + q);
      }
    } else if (lay == Lay::P) {
      // Element q of object m at array q, index m.
      const long na = arrA ? n : 1, nb = arrB ? n : 1;
      sa.resize(a.size());
      sb.resize(b.size());
      sc.resize(c.size());
      for (int q = 0; q < kObj; ++q) {
        for (long m = 0; m < na; ++m) sa[q * na + m] = a[m * kObj + q];
        for (long m = 0; m < nb; ++m) sb[q * nb + m] = b[m * kObj + q];
        pa.push_back(sa.data() + q * na);
        pb.push_back(sb.data() + q * nb);
        pc.push_back(sc.data() + q * n);
      }
      pobj = e;
    }
  }

  const T* x(long m) const { return a.data() + (arrA ? m * kObj : 0); }
  const T* y(long m) const { return b.data() + (arrB ? m * kObj : 0); }

  void callS() {
    const int n = int(count);
    if constexpr (Sh == Shape::Single) {
      for (long m = 0; m < count; ++m) fs(x(m), row, e, N, N, y(m), row, e, N, N, c.data() + m * kObj, row, e);
    } else if constexpr (Sh == Shape::ArraySingle) {
      fs(a.data(), obj, row, e, N, N, b.data(), row, e, N, N, c.data(), obj, row, e, n);
    } else if constexpr (Sh == Shape::ArrayArray) {
      fs(a.data(), obj, row, e, N, N, b.data(), obj, row, e, N, N, c.data(), obj, row, e, n);
    } else {
      fs(a.data(), row, e, N, N, b.data(), obj, row, e, N, N, c.data(), obj, row, e, n);
    }
  }
  void callL() {
    if constexpr (Sh != Shape::Single) {
      const int n = int(count);
      const T** A = pa.data();
      const T** B = pb.data();
      T** C = pc.data();
      if constexpr (Sh == Shape::ArraySingle) fl(A, 0, row, e, N, N, b.data(), row, e, N, N, C, 0, row, e, n);
      else if constexpr (Sh == Shape::ArrayArray) fl(A, 0, row, e, N, N, B, 0, row, e, N, N, C, 0, row, e, n);
      else fl(a.data(), row, e, N, N, B, 0, row, e, N, N, C, 0, row, e, n);
    }
  }
  void callP() {
    if constexpr (Sh != Shape::Single) {
      const int n = int(count);
      const T** A = pa.data();
      const T** B = pb.data();
      T** C = pc.data();
      const int o = pobj;
      if constexpr (Sh == Shape::ArraySingle) fp(A, 0, o, N, N, B, 0, N, N, C, 0, o, n);
      else if constexpr (Sh == Shape::ArrayArray) fp(A, 0, o, N, N, B, 0, o, N, N, C, 0, o, n);
      else fp(A, 0, N, N, B, 0, o, N, N, C, 0, o, n);
    }
  }

  void lib() override {
    if (lay == Lay::S) callS();
    else if (lay == Lay::L) callL();
    else callP();
    vlkm_table::keep(c.data());
    vlkm_table::keep(sc.data());
  }
  void loop() override {
    for (long m = 0; m < count; ++m) {
      const T* p = x(m);
      const T* q = y(m);
      T* z = c.data() + m * kObj;
      for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
          T s = 0;
          for (int k = 0; k < N; ++k) s += p[TA ? k * N + i : i * N + k] * q[TB ? j * N + k : k * N + j];
          z[i * N + j] = s;
        }
    }
    vlkm_table::keep(c.data());
  }
  void peer(int) override {
    if (lay != Lay::S) {
      callS();
    } else {
#if VLKM_HAVE_EIGEN
      using M = Eigen::Matrix<T, N, N, Eigen::RowMajor>;
      for (long m = 0; m < count; ++m) {
        const Eigen::Map<const M> X(x(m)), Y(y(m));
        Eigen::Map<M> Z(c.data() + m * kObj);
        if constexpr (TA && TB) Z.noalias() = X.transpose() * Y.transpose();
        else if constexpr (TA) Z.noalias() = X.transpose() * Y;
        else if constexpr (TB) Z.noalias() = X * Y.transpose();
        else Z.noalias() = X * Y;
      }
#endif
    }
    vlkm_table::keep(c.data());
  }
};

template <class T, int N, Shape Sh, bool TA, bool TB, class FS, class FL, class FP>
bool addRows(const char* family, const char* type, FS fs, FL fl, FP fp) {
  using P = Product<T, N, Sh, TA, TB, FS, FL, FP>;
  std::vector<std::string> eigen;
#if VLKM_HAVE_EIGEN
  eigen.push_back("Eigen");
#endif
  const std::string order = std::to_string(N);
  vlkm_table::add({family, order, type, eigen, "S", {}},
                  [=](long n) { return std::make_unique<P>(n, Lay::S, fs, fl, fp); });
  if constexpr (Sh != Shape::Single) {
    vlkm_table::add({family, order, type, {"S"}, "L", {}},
                    [=](long n) { return std::make_unique<P>(n, Lay::L, fs, fl, fp); });
    vlkm_table::add({family, order, type, {"S"}, "P", {}},
                    [=](long n) { return std::make_unique<P>(n, Lay::P, fs, fl, fp); });
    vlkm_table::add({family, order, type, {"S"}, "Ps", {}},
                    [=](long n) { return std::make_unique<P>(n, Lay::Ps, fs, fl, fp); });
  }
  return true;
}

// Every order and both types of one family.
template <Shape Sh, bool TA, bool TB, class F32S, class F32L, class F32P, class F64S, class F64L, class F64P>
bool addFamily(const char* family, F32S s32, F32L l32, F32P p32, F64S s64, F64L l64, F64P p64) {
  return addRows<float, 3, Sh, TA, TB>(family, "32f", s32, l32, p32) &&
         addRows<float, 4, Sh, TA, TB>(family, "32f", s32, l32, p32) &&
         addRows<float, 6, Sh, TA, TB>(family, "32f", s32, l32, p32) &&
         addRows<double, 3, Sh, TA, TB>(family, "64f", s64, l64, p64) &&
         addRows<double, 4, Sh, TA, TB>(family, "64f", s64, l64, p64) &&
         addRows<double, 6, Sh, TA, TB>(family, "64f", s64, l64, p64);
}

#define VLKM_SINGLE(nm, TA, TB)                                                                          \
  addFamily<Shape::Single, TA, TB>("Mul_" #nm, vlkmMul_##nm##_32f, nullptr, nullptr, vlkmMul_##nm##_64f, \
                                   nullptr, nullptr)
#define VLKM_ARRAY(nm, Sh, TA, TB)                                                                     \
  addFamily<Sh, TA, TB>("Mul_" #nm, vlkmMul_##nm##_32f, vlkmMul_##nm##_32f_L, vlkmMul_##nm##_32f_P,    \
                        vlkmMul_##nm##_64f, vlkmMul_##nm##_64f_L, vlkmMul_##nm##_64f_P)

const bool reg =
    VLKM_ARRAY(mama, Shape::ArrayArray, false, false) && VLKM_ARRAY(mam, Shape::ArraySingle, false, false) &&
    VLKM_ARRAY(mma, Shape::SingleArray, false, false) && VLKM_ARRAY(mata, Shape::ArrayArray, false, true) &&
    VLKM_ARRAY(mat, Shape::ArraySingle, false, true) && VLKM_ARRAY(mta, Shape::SingleArray, false, true) &&
    VLKM_ARRAY(tama, Shape::ArrayArray, true, false) && VLKM_ARRAY(tam, Shape::ArraySingle, true, false) &&
    VLKM_ARRAY(tma, Shape::SingleArray, true, false) && VLKM_ARRAY(tata, Shape::ArrayArray, true, true) &&
    VLKM_ARRAY(tat, Shape::ArraySingle, true, true) && VLKM_ARRAY(tta, Shape::SingleArray, true, true) &&
    VLKM_SINGLE(mm, false, false) && VLKM_SINGLE(mt, false, true) && VLKM_SINGLE(tm, true, false) &&
    VLKM_SINGLE(tt, true, true);

#undef VLKM_SINGLE
#undef VLKM_ARRAY

}  // namespace
