// The true inverse of a small square matrix in long double, for tests that
// hold computed inverses against it: Gauss-Jordan with partial pivoting on
// the matrix with its rows, then its columns, scaled by powers of two to a
// largest magnitude in [1, 2) (so that the pivots do not depend on the
// spread of the entries), the scales undone on the result:
// A = R^-1 A' C^-1, A^-1 = C A'^-1 R.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace vt {

// m holds the n x n matrix by rows; the inverse comes back by rows.
inline std::vector<long double> trueInverse(const std::vector<long double>& m, int n) {
  std::vector<long double> a(std::size_t(n) * 2 * n);
  std::vector<int> re(n), ce(n);
  auto at = [&](int i, int j) -> long double& { return a[std::size_t(i) * 2 * n + j]; };
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) at(i, j) = m[std::size_t(i) * n + j], at(i, j + n) = i == j;
  auto scaleOf = [](long double v) { return v == 0 ? 0 : std::ilogb(v); };
  for (int i = 0; i < n; ++i) {
    long double big = 0;
    for (int j = 0; j < n; ++j) big = std::max(big, std::fabs(at(i, j)));
    re[i] = scaleOf(big);
    for (int j = 0; j < n; ++j) at(i, j) = std::ldexp(at(i, j), -re[i]);
  }
  for (int j = 0; j < n; ++j) {
    long double big = 0;
    for (int i = 0; i < n; ++i) big = std::max(big, std::fabs(at(i, j)));
    ce[j] = scaleOf(big);
    for (int i = 0; i < n; ++i) at(i, j) = std::ldexp(at(i, j), -ce[j]);
  }
  for (int c = 0; c < n; ++c) {
    int p = c;
    for (int i = c + 1; i < n; ++i)
      if (std::fabs(at(i, c)) > std::fabs(at(p, c))) p = i;
    for (int j = 0; j < 2 * n; ++j) std::swap(at(c, j), at(p, j));
    const long double d = at(c, c);
    for (int j = 0; j < 2 * n; ++j) at(c, j) /= d;
    for (int i = 0; i < n; ++i)
      if (i != c && at(i, c) != 0) {
        const long double f = at(i, c);
        for (int j = 0; j < 2 * n; ++j) at(i, j) -= f * at(c, j);
      }
  }
  std::vector<long double> x(std::size_t(n) * n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) x[std::size_t(i) * n + j] = std::ldexp(at(i, j + n), -ce[i] - re[j]);
  return x;
}

}  // namespace vt
