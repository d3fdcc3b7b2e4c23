// Pointer-per-object calls over objects scattered through memory, large
// enough (more than 16 MiB of objects) that their roads ask for later objects
// ahead of time (in their groups, or running in blocks): the results are
// those of the same entries called in pieces of 1024 objects (too few for the
// hints), bit for bit, a failing matrix stops the run where the pieces stop,
// and no entry past the last one is read (each pointer array ends at a guard
// page). One thread: the whole call is one run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include "guarded.h"
#include "threads.h"
#include "vlkm.h"

namespace {

constexpr int kN = 4;

// Objects of `elems` values each, and an array of pointers at them in a
// shuffled order, ending at a guard page.
template <class T>
struct Scattered {
  std::vector<T> dense;  // object j at dense[j * elems]
  std::vector<std::size_t> order;
  vt::Guarded ptrs;
  Scattered(std::size_t count, std::size_t elems, std::uint32_t seed)
      : dense(count * elems), order(count), ptrs(count * sizeof(T*)) {
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::shuffle(order.begin(), order.end(), std::mt19937_64(seed));
    for (std::size_t k = 0; k < count; ++k) {
      T* p = dense.data() + order[k] * elems;
      std::memcpy(ptrs.data() + k * sizeof(T*), &p, sizeof p);
    }
  }
  T** pp() const { return reinterpret_cast<T**>(ptrs.data()); }
};

template <class T>
void fillMatrices(Scattered<T>& s, std::size_t count, bool spd, std::uint32_t seed) {
  std::mt19937 g(seed);
  std::uniform_real_distribution<T> u(T(-1), T(1));
  for (std::size_t j = 0; j < count; ++j) {
    T* a = s.dense.data() + j * kN * kN;
    for (int r = 0; r < kN; ++r)
      for (int c = 0; c <= r; ++c) {
        const T v = u(g);
        a[r * kN + c] = r == c ? (spd ? T(kN) + v : v) : v;
        a[c * kN + r] = spd ? a[r * kN + c] : u(g);
      }
  }
}

template <class T>
void fillVectors(Scattered<T>& s, std::size_t count, std::uint32_t seed) {
  std::mt19937 g(seed);
  std::uniform_real_distribution<T> u(T(-1), T(1));
  for (std::size_t i = 0; i < count * kN; ++i) s.dense[i] = u(g);
}

template <class T>
void expectSameBits(const std::vector<T>& want, const std::vector<T>& got, const char* what) {
  ASSERT_EQ(want.size(), got.size());
  EXPECT_EQ(0, std::memcmp(want.data(), got.data(), want.size() * sizeof(T))) << what;
}

constexpr int kRow32 = kN * int(sizeof(float)), kRow64 = kN * int(sizeof(double));
constexpr std::size_t kPiece = 1024;

// call(from, n) on the whole call, then again piece by piece on a second
// destination up to the first piece that fails (where a serial run stops);
// the two statuses and the two destinations' bytes must agree.
template <class T, class Call>
void wholeAgainstPieces(std::size_t count, Scattered<T>& dst, Scattered<T>& again, const Call& call,
                        VlkStatusCode want = vlkStatusOk) {
  ASSERT_EQ(want, call(dst, 0, count));
  VlkStatusCode st = vlkStatusOk;
  for (std::size_t from = 0; from < count && st == vlkStatusOk; from += kPiece)
    st = call(again, from, std::min(kPiece, count - from));
  EXPECT_EQ(want, st);
  expectSameBits(again.dense, dst.dense, "results");
}

TEST(ScatteredObjects, CholeskyFactors) {
  const vt::ThreadCount one(1);
  const std::size_t count = 150000;  // 2 x 64 bytes an object
  Scattered<float> src(count, kN * kN, 11), dst(count, kN * kN, 11), again(count, kN * kN, 11);
  fillMatrices(src, count, true, 1);
  wholeAgainstPieces(count, dst, again, [&](Scattered<float>& d, std::size_t from, std::size_t n) {
    return vlkmCholeskyDecomp_ma_32f_L(src.pp() + from, 0, kRow32, 4, d.pp() + from, 0, kRow32, 4, kN, int(n));
  });
}

TEST(ScatteredObjects, LUFactorsAndPivots) {
  const vt::ThreadCount one(1);
  const std::size_t count = 100000;  // 2 x 128 bytes an object
  Scattered<double> src(count, kN * kN, 12), dst(count, kN * kN, 12), again(count, kN * kN, 12);
  fillMatrices(src, count, false, 2);
  std::vector<int> piv(count * kN), pivAgain(count * kN);
  bool first = true;
  wholeAgainstPieces(count, dst, again, [&](Scattered<double>& d, std::size_t from, std::size_t n) {
    int* p = (first ? piv.data() : pivAgain.data()) + from * kN;
    first = false;
    return vlkmLUDecomp_ma_64f_L(const_cast<const double**>(src.pp()) + from, 0, kRow64, 8, p, d.pp() + from, 0,
                                 kRow64, 8, kN, int(n));
  });
  EXPECT_EQ(piv, pivAgain);
}

TEST(ScatteredObjects, CholeskySolutions) {
  const vt::ThreadCount one(1);
  const std::size_t count = 200000;  // 64 + 16 + 16 bytes a pair
  Scattered<float> fac(count, kN * kN, 13), b(count, kN, 14), x(count, kN, 15), again(count, kN, 15);
  fillMatrices(fac, count, true, 3);
  fillVectors(b, count, 4);
  wholeAgainstPieces(count, x, again, [&](Scattered<float>& d, std::size_t from, std::size_t n) {
    return vlkmCholeskyBackSubst_mava_32f_L(fac.pp() + from, 0, kRow32, 4, b.pp() + from, 0, 4, d.pp() + from, 0, 4,
                                            kN, int(n));
  });
}

TEST(ScatteredObjects, LUSolutionsOfOneFactor) {
  const vt::ThreadCount one(1);
  const std::size_t count = 600000;  // 16 + 16 bytes a vector
  Scattered<float> b(count, kN, 16), x(count, kN, 17), again(count, kN, 17);
  fillVectors(b, count, 5);
  const float lu[kN * kN] = {2, 0.5f, -1, 0.25f, 0.5f, 3, 1, -0.5f, -0.25f, 0.75f, 4, 1, 0.125f, -0.5f, 0.5f, 5};
  const int piv[kN] = {2, 0, 3, 1};
  wholeAgainstPieces(count, x, again, [&](Scattered<float>& d, std::size_t from, std::size_t n) {
    return vlkmLUBackSubst_mva_32f_L(lu, kRow32, 4, piv, const_cast<const float**>(b.pp()) + from, 0, 4,
                                     d.pp() + from, 0, 4, kN, int(n));
  });
}

// Determinants: a zero matrix, a NaN and an odd count among them (the matrices
// the pairs' road hands to the kernel).
template <class T, class Det>
void determinantsWholeAgainstPieces(std::size_t count, std::uint32_t seed, const Det& det) {
  const vt::ThreadCount one(1);
  Scattered<T> src(count, kN * kN, seed);
  fillMatrices(src, count, false, seed + 1);
  std::fill_n(src.dense.data() + src.order[5001] * kN * kN, kN * kN, T(0));
  src.dense[src.order[90001] * kN * kN + 5] = std::numeric_limits<T>::quiet_NaN();
  std::vector<T> whole(count), again(count), buf(kN * kN);
  const T** pp = const_cast<const T**>(src.pp());
  ASSERT_EQ(vlkStatusOk, det(pp, buf.data(), whole.data(), int(count)));
  for (std::size_t from = 0; from < count; from += kPiece)
    ASSERT_EQ(vlkStatusOk, det(pp + from, buf.data(), again.data() + from, int(std::min(kPiece, count - from))));
  expectSameBits(again, whole, "determinants");
}

TEST(ScatteredObjects, Determinants) {
  // 64 and 128 bytes an object.
  determinantsWholeAgainstPieces<float>(300001, 18, [](const float** pp, float* buf, float* d, int n) {
    return vlkmDet_ma_32f_L(pp, 0, kRow32, 4, kN, buf, d, n);
  });
  determinantsWholeAgainstPieces<double>(150001, 21, [](const double** pp, double* buf, double* d, int n) {
    return vlkmDet_ma_64f_L(pp, 0, kRow64, 8, kN, buf, d, n);
  });
}

TEST(ScatteredObjects, Traces) {
  const vt::ThreadCount one(1);
  const std::size_t count = 150001;  // 128 bytes an object
  Scattered<double> src(count, kN * kN, 22);
  fillMatrices(src, count, false, 9);
  src.dense[src.order[7001] * kN * kN + kN + 1] = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> trace(count), again(count);
  const double** pp = const_cast<const double**>(src.pp());
  ASSERT_EQ(vlkStatusOk, vlkmTrace_ma_64f_L(pp, 0, kRow64, 8, kN, trace.data(), int(count)));
  for (std::size_t from = 0; from < count; from += kPiece)
    ASSERT_EQ(vlkStatusOk, vlkmTrace_ma_64f_L(pp + from, 0, kRow64, 8, kN, again.data() + from,
                                              int(std::min(kPiece, count - from))));
  expectSameBits(again, trace, "traces");
}

TEST(ScatteredObjects, FrobeniusNorms) {
  const vt::ThreadCount one(1);
  const std::size_t count = 300000;  // 64 bytes an object
  Scattered<float> src(count, kN * kN, 20);
  fillMatrices(src, count, false, 8);
  std::vector<float> norm(count), again(count);
  ASSERT_EQ(vlkStatusOk, vlkmFrobNorm_ma_32f_L(const_cast<const float**>(src.pp()), 0, kRow32, 4, kN, kN, norm.data(),
                                               int(count)));
  for (std::size_t from = 0; from < count; from += kPiece)
    ASSERT_EQ(vlkStatusOk, vlkmFrobNorm_ma_32f_L(const_cast<const float**>(src.pp()) + from, 0, kRow32, 4, kN, kN,
                                                 again.data() + from, int(std::min(kPiece, count - from))));
  expectSameBits(again, norm, "norms");
}

// Inverses take hints from fewer objects (here 2.5 MB of them); a singular
// matrix stops the run where the pieces stop.
TEST(ScatteredObjects, InversesStopAtASingularMatrix) {
  const vt::ThreadCount one(1);
  const std::size_t count = 10001;  // 2 x 128 bytes an object
  Scattered<double> src(count, kN * kN, 23), dst(count, kN * kN, 23), again(count, kN * kN, 23);
  fillMatrices(src, count, true, 10);
  std::fill_n(src.dense.data() + src.order[7001] * kN * kN, kN * kN, 0.0);
  std::vector<double> buf(kN * kN + kN);
  wholeAgainstPieces(
      count, dst, again,
      [&](Scattered<double>& d, std::size_t from, std::size_t n) {
        return vlkmInvert_ma_64f_L(const_cast<const double**>(src.pp()) + from, 0, kRow64, 8, buf.data(),
                                   d.pp() + from, 0, kRow64, 8, kN, int(n));
      },
      vlkStatusSingular);
}

// A matrix that fails: the run stops there, as the serial road does, also
// when it goes in blocks (later matrices untouched).
TEST(ScatteredObjects, AFailingFactorStopsTheRun) {
  const vt::ThreadCount one(1);
  const std::size_t count = 100000;  // 2 x 128 bytes an object
  Scattered<double> src(count, kN * kN, 19), dst(count, kN * kN, 19), again(count, kN * kN, 19);
  fillMatrices(src, count, true, 7);
  double* bad = src.dense.data() + src.order[70001] * kN * kN;
  bad[2 * kN + 2] = -1;  // not positive definite
  wholeAgainstPieces(
      count, dst, again,
      [&](Scattered<double>& d, std::size_t from, std::size_t n) {
        return vlkmCholeskyDecomp_ma_64f_L(src.pp() + from, 0, kRow64, 8, d.pp() + from, 0, kRow64, 8, kN, int(n));
      },
      vlkStatusNotPositiveDefinite);
}

}  // namespace
