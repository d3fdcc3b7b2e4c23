// Matrices whose entries span many binades, for the inverse range tests: a
// shape that places the entries and the exponents they take, each entry a
// power of two or a significand from the caller's table scaled by one.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace vt {

enum class SpreadShape { Diagonal, Cyclic, UpperBidiagonal, LowerTriangular, DenseBlock };

// Entry i (the diagonal entry of row i, or the permuted entry of row i) is
// 2^e[i % E] times 1 (`powers`: the inverse is exact) or times significand
// i % S of the table the matrix is built with.
template <int E>
struct SpreadCase {
  const char* name;
  SpreadShape shape;
  int e[E];
  bool powers;
};

// The n x n matrix of case c, by rows.
template <class T, int E, std::size_t S>
std::vector<T> spreadMatrix(const SpreadCase<E>& c, int n, const T (&sig)[S]) {
  std::vector<T> m(n * n, T(0));
  for (int i = 0; i < n; ++i) {
    const T v = std::ldexp(c.powers ? T(1) : sig[i % S], c.e[i % E]);
    switch (c.shape) {
      case SpreadShape::Diagonal: m[i * n + i] = v; break;
      case SpreadShape::Cyclic: m[i * n + (i + 1) % n] = v; break;
      case SpreadShape::UpperBidiagonal:
        m[i * n + i] = v;
        if (i + 1 < n) m[i * n + i + 1] = T(1);
        break;
      case SpreadShape::LowerTriangular:
        m[i * n + i] = v;
        if (i > 0) m[i * n] = T(i + 1) * (i % 2 ? T(-1) : T(1));  // the first column only: no cancellation
        if (i > 1) m[i * n + i - 1] = T(0.5);
        break;
      case SpreadShape::DenseBlock: {
        // Rows before the last four: diagonal; the last four: a dense,
        // well-conditioned block times 2^e[E - 1], and entries in column 0.
        const int k = std::max(n - 4, 0);
        if (i < k) {
          m[i * n + i] = v;
          break;
        }
        for (int j = k; j < n; ++j)
          m[i * n + j] =
              std::ldexp((i == j ? T(3) : T(0)) + T(((i - k) * 4 + j - k) % 5 - 2) * T(0.25), c.e[E - 1]);
        if (k > 0) m[i * n] = T(i + 1) * (i % 2 ? T(-0.5) : T(0.5));
        break;
      }
    }
  }
  return m;
}

}  // namespace vt
