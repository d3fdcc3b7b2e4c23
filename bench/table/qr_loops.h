// The Householder QR loops a user writes, on dense row-major matrices of H
// rows and W columns (H >= W): the same sums (in index order), quotients and
// updates as the library, the reflector in a local array. Plain loops of the
// speed table and of the QR benchmark.
#pragma once

#include <cmath>
#include <cstring>

namespace vlkm_table {

// Factor of s into a; false when a column's sum of squares is below epsilon.
template <class T, int W, int H>
bool plainDecomp(const T* s, T* a) {
  const T eps = sizeof(T) == 4 ? T(1.1920928955078125e-7) : T(2.220446049250313e-16);
  std::memcpy(a, s, sizeof(T) * W * H);
  T v[H];
  for (int k = 0; k < (W == H ? W - 1 : W); ++k) {
    T ss = 0;
    for (int i = k; i < H; ++i) ss += a[i * W + k] * a[i * W + k];
    if (eps > std::fabs(ss)) return false;
    const T al = a[k * W + k] > 0 ? std::sqrt(ss) : T(0) - std::sqrt(ss);
    const T r = T(1) / (a[k * W + k] + al);
    v[k] = 1;
    T sig = 1;
    for (int i = k + 1; i < H; ++i) v[i] = a[i * W + k] * r, sig += v[i] * v[i];
    const T beta = T(-2) / sig;
    for (int j = k; j < W; ++j) {
      T d = a[k * W + j];
      for (int i = k + 1; i < H; ++i) d += a[i * W + j] * v[i];
      const T t = d * beta;
      for (int i = k; i < H; ++i) a[i * W + j] += v[i] * t;
    }
    for (int i = k + 1; i < H; ++i) a[i * W + k] = v[i];
  }
  return true;
}

// x from factor a and right-hand side b: c = Q^T b with the coefficients
// -2/sigma given (beta) or formed per system, then R x = c.
template <class T, int W, int H>
void plainSolve(const T* a, const T* b, T* x, const T* beta) {
  T c[H];
  for (int i = 0; i < H; ++i) c[i] = b[i];
  for (int k = 0; k < (W == H ? W - 1 : W); ++k) {
    T sig = 1, d = c[k];
    for (int i = k + 1; i < H; ++i) {
      if (!beta) sig += a[i * W + k] * a[i * W + k];
      d += a[i * W + k] * c[i];
    }
    const T t = (beta ? beta[k] : T(-2) / sig) * d;
    c[k] += t;
    for (int i = k + 1; i < H; ++i) c[i] += a[i * W + k] * t;
  }
  x[W - 1] = c[W - 1] / a[(W - 1) * W + W - 1];
  for (int i = W - 2; i >= 0; --i) {
    T s = 0;
    for (int j = i + 1; j < W; ++j) s += a[i * W + j] * x[j];
    x[i] = (c[i] - s) / a[i * W + i];
  }
}

}  // namespace vlkm_table
