// Checks of computed inverses against the true inverse (inverse_reference.h)
// and the Invert calls of one element type, for the inverse range tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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

}  // namespace vt
