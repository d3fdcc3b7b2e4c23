// The obvious Cholesky factor of one dense row-major N x N matrix, as a user
// would write it: products below the diagonal, the reciprocal 1/sqrt(d) on it.
#pragma once

#include <cmath>

namespace vlkm_table {

template <class T, int N>
inline void plainCholesky(const T* a, T* f) {
  for (int i = 0; i < N; ++i) {
    for (int j = 0; j < i; ++j) {
      T s = a[i * N + j];
      for (int k = 0; k < j; ++k) s -= f[i * N + k] * f[j * N + k];
      f[i * N + j] = s * f[j * N + j];
    }
    T d = a[i * N + i];
    for (int k = 0; k < i; ++k) d -= f[i * N + k] * f[i * N + k];
    f[i * N + i] = T(1) / std::sqrt(d);
  }
}

}  // namespace vlkm_table
