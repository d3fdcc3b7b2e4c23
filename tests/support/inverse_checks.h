// Checks of computed inverses against the true inverse (inverse_reference.h)
// the Invert calls of one element type, and the calls of one matrix and of
// arrays that hold it, for the inverse range tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "vlkm.h"

namespace vt {

// x against the true inverse t of an n x n matrix, both by rows: finite and
// not zero where t is representable, close to it (2^-16 relative for float,
// 2^-40 for double), and exactly it where `exact` (matrices of powers of two).
template <class T>
void expectInverse(const T* x, const std::vector<long double>& t, int n, bool exact) {
  const long double tiny = std::numeric_limits<T>::denorm_min(), big = std::numeric_limits<T>::max();
  const long double rel = sizeof(T) == 4 ? 0x1p-16L : 0x1p-40L;
  for (int k = 0; k < n * n; ++k) {
    SCOPED_TRACE(k);
    if (exact) {
      EXPECT_EQ(x[k], T(t[k]));
      continue;
    }
    if (std::fabs(t[k]) > big || std::fabs(t[k]) < 2 * tiny) continue;
    ASSERT_TRUE(std::isfinite(x[k]));
    EXPECT_NE(x[k], T(0));
    EXPECT_LE(std::fabs(x[k] - t[k]), rel * std::fabs(t[k]) + 2 * tiny);
  }
}

// The Invert calls of one element type.
template <class T>
struct InvertApi;
template <>
struct InvertApi<float> {
  static constexpr auto m = vlkmInvert_m_32f;
  static constexpr auto mP = vlkmInvert_m_32f_P;
  static constexpr auto ma = vlkmInvert_ma_32f;
  static constexpr auto maL = vlkmInvert_ma_32f_L;
  static constexpr auto maP = vlkmInvert_ma_32f_P;
};
template <>
struct InvertApi<double> {
  static constexpr auto m = vlkmInvert_m_64f;
  static constexpr auto mP = vlkmInvert_m_64f_P;
  static constexpr auto ma = vlkmInvert_ma_64f;
  static constexpr auto maL = vlkmInvert_ma_64f_L;
  static constexpr auto maP = vlkmInvert_ma_64f_P;
};

// One matrix: contiguous, element stride 2, pointer per element. `contig`
// false leaves the contiguous form out; `exactContig` is `exact` for it
// (contiguous float kernels that refine an estimate are not exact).
template <class T>
void singleForms(const std::vector<T>& m, const std::vector<long double>& t, int n, bool exact, bool contig = true,
                 bool exactContig = true) {
  using A = InvertApi<T>;
  const int sz = int(sizeof(T)), nn = n * n;
  std::vector<T> buf(nn + n + 8);
  for (int form = 0; form < 3; ++form) {
    SCOPED_TRACE(::testing::Message() << "Invert_m form " << form);
    if (form == 0 && !contig) continue;
    const int es = form == 1 ? 2 : 1;
    std::vector<T> src(nn * es), dst(nn * es, T(-7)), x(nn);
    for (int k = 0; k < nn; ++k) src[k * es] = m[k];
    VlkStatusCode st;
    if (form < 2) {
      st = A::m(src.data(), n * es * sz, es * sz, buf.data(), dst.data(), n * es * sz, es * sz, n);
    } else {
      std::vector<const T*> ps(nn);
      std::vector<T*> pd(nn);
      for (int k = 0; k < nn; ++k) ps[k] = &src[k], pd[k] = &dst[k];
      st = A::mP(ps.data(), 0, buf.data(), pd.data(), 0, n);
    }
    ASSERT_EQ(st, vlkStatusOk);
    for (int k = 0; k < nn; ++k) x[k] = dst[k * es];
    expectInverse(x.data(), t, n, exact && (form > 0 || exactContig));
  }
}

// Arrays of `count`, the spread matrix at positions `at` among ordinary ones:
// standard contiguous and strided, pointer per object, pointer per element.
template <class T>
void arrayForms(const std::vector<T>& m, const std::vector<long double>& t, int n, bool exact, int count,
                std::vector<int> at, std::mt19937& g, bool contig = true, bool exactContig = true) {
  using A = InvertApi<T>;
  std::uniform_real_distribution<T> u(T(-1), T(1));
  const int sz = int(sizeof(T)), nn = n * n;
  std::vector<T> buf(2 * (nn + n) * 64);  // slices for a team
  for (int layout = 0; layout < 4; ++layout) {
    SCOPED_TRACE(::testing::Message() << "Invert_ma layout " << layout);
    if ((layout == 0 || layout == 2) && !contig) continue;
    const int es = layout == 1 ? 2 : 1, obj = nn * es;
    std::vector<T> src(count * obj), dst(count * obj, T(-7)), x(nn);
    for (int k = 0; k < count; ++k)
      for (int e = 0; e < nn; ++e) src[k * obj + e * es] = u(g) + (e % (n + 1) == 0 ? T(3) : T(0));
    for (int k : at)
      for (int e = 0; e < nn; ++e) src[k * obj + e * es] = m[e];
    VlkStatusCode st;
    if (layout < 2) {
      st = A::ma(src.data(), obj * sz, n * es * sz, es * sz, buf.data(), dst.data(), obj * sz, n * es * sz, es * sz,
                 n, count);
    } else if (layout == 2) {
      std::vector<const T*> ps(count);
      std::vector<T*> pd(count);
      for (int k = 0; k < count; ++k) ps[k] = &src[k * obj], pd[k] = &dst[k * obj];
      st = A::maL(ps.data(), 0, n * sz, sz, buf.data(), pd.data(), 0, n * sz, sz, n, count);
    } else {
      std::vector<const T*> ps(nn);
      std::vector<T*> pd(nn);
      for (int k = 0; k < nn; ++k) ps[k] = &src[k], pd[k] = &dst[k];
      st = A::maP(ps.data(), 0, obj * sz, buf.data(), pd.data(), 0, obj * sz, n, count);
    }
    ASSERT_EQ(st, vlkStatusOk);
    for (int k : at) {
      SCOPED_TRACE(::testing::Message() << "at " << k);
      for (int e = 0; e < nn; ++e) x[e] = dst[k * obj + e * es];
      expectInverse(x.data(), t, n, exact && (layout % 2 == 1 || exactContig));
    }
  }
}

}  // namespace vt
