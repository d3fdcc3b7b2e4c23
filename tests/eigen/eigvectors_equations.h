// The test matrices of the eigenvector families, and the eigen-equations of a
// set of eigenvector columns, checked in long double (independent of the
// kernels' arithmetic): residual ratios, unit length, the layout and turn of
// complex pairs.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "vt.h"

namespace vt {

// Test matrices of five kinds: uniform in [-1, 1), small integers (repeated
// values, exact zeros), positive entries up to 1e3, sparse integers (mostly
// zeros: reflectors that are the identity, blocks that split off at once),
// and block lower triangular ones with 2x2 diagonal blocks (a Schur form
// with exact zeros and several complex pairs).
template <class T>
void fillKind(std::vector<std::vector<T>>& a, int kind, std::mt19937& g) {
  const int n = int(a.size());
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      switch (kind) {
        case 0: a[r][c] = uniform<T>(g); break;
        case 1: a[r][c] = smallInt<T>(g, -3, 3); break;
        case 2: a[r][c] = uniform<T>(g, 0, 1e3); break;
        case 3: a[r][c] = smallInt<T>(g, 0, 9) < 7 ? T(0) : smallInt<T>(g, -2, 2); break;
        default: a[r][c] = c > r + (r % 2 == 0 ? 1 : 0) ? T(0) : smallInt<T>(g, -4, 4); break;
      }
    }
}

// Residual ratio of the eigen-equation of every column (left:
// A u = lambda u, a pair A (x - iy) = lambda (x - iy); right: A^T v = lambda
// v, a pair A^T (x + iy) = lambda (x + iy)): the largest residual entry over
// n * eps * ||op||_inf, in long double, below 30; unit length within
// 30 * n * eps; pairs +w, -w with one real part, turned so that a component
// of largest modulus is real.
template <class T>
void expectEigenEquations(const std::vector<std::vector<T>>& a, const std::vector<T>& re, const std::vector<T>& im,
                          const std::vector<std::vector<T>>& v, bool left, const std::string& what) {
  const int n = int(a.size());
  const long double eps = std::numeric_limits<T>::epsilon();
  auto op = [&](int r, int c) -> long double { return left ? a[r][c] : a[c][r]; };  // op(r, c)
  long double norm = 0;
  for (int r = 0; r < n; ++r) {
    long double s = 0;
    for (int c = 0; c < n; ++c) s += std::fabs(op(r, c));
    norm = std::max(norm, s);
  }
  const long double unit = n * eps * std::max(norm, (long double)std::numeric_limits<T>::min());
  const long double lenTol = 30 * n * eps;
  for (int j = 0; j < n;) {
    const bool pair = !(std::fabs(im[j]) < std::numeric_limits<T>::min() / 2);
    if (!pair) {
      long double res = 0, len = 0;
      for (int c = 0; c < n; ++c) {
        long double s = 0;
        for (int r = 0; r < n; ++r) s += op(c, r) * v[r][j];
        res = worse(res, std::fabs(s - (long double)re[j] * v[c][j]));
        len += (long double)v[c][j] * v[c][j];
      }
      EXPECT_LT(res / unit, 30) << what << " real column " << j;
      EXPECT_NEAR(double(len), 1.0, double(lenTol)) << what << " column " << j;
      j += 1;
      continue;
    }
    ASSERT_LT(j + 1, n) << what;
    EXPECT_GT(im[j], T(0)) << what;
    EXPECT_EQ(im[j + 1], -im[j]) << what;
    EXPECT_EQ(re[j + 1], re[j]) << what;
    long double res = 0, len = 0, best = 0, smallestY = 1;
    for (int c = 0; c < n; ++c) {
      long double sx = 0, sy = 0;
      for (int r = 0; r < n; ++r) sx += op(c, r) * v[r][j], sy += op(c, r) * v[r][j + 1];
      const long double x = v[c][j], y = v[c][j + 1];
      const long double sg = left ? -1 : 1;
      res = worse(res, std::fabs(sx - (re[j] * x - sg * im[j] * y)));
      res = worse(res, std::fabs(sy - (re[j] * y + sg * im[j] * x)));
      len += x * x + y * y;
      best = std::max(best, x * x + y * y);
    }
    // The pair is turned so that a component of largest modulus (up to
    // rounding of near ties) is real.
    for (int c = 0; c < n; ++c) {
      const long double x = v[c][j], y = v[c][j + 1];
      if (x * x + y * y >= best * (1 - 64 * eps)) smallestY = std::min(smallestY, std::fabs(y));
    }
    EXPECT_LT(res / unit, 30) << what << " pair " << j;
    EXPECT_NEAR(double(len), 1.0, double(lenTol)) << what << " pair " << j;
    EXPECT_LE(smallestY, 16 * eps) << what << " pair " << j << " turned";
    j += 2;
  }
}

}  // namespace vt
