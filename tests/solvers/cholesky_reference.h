// Test-side transcription of the groupings of the Cholesky sums
// s0 - p[0] - ... - p[m-1], shared by the decomposition and solve tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace chol_ref {

enum class Group { Seq, Parity, BlockF, BlockD };

// s0 - p[0] - ... - p[m-1] in the named grouping; `a` is the alignment address
// of the float blocks.
template <class T>
T groupSum(Group g, T s0, const std::vector<T>& p, std::uintptr_t a) {
  const std::size_t m = p.size();
  auto seq = [&](T s, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) s -= p[k];
    return s;
  };
  if (g == Group::Parity && m >= 2) {
    const std::size_t h = m / 2;
    T e = s0, o = 0;
    for (std::size_t k = 0; k < h; ++k) e -= p[2 * k];
    for (std::size_t k = 0; k < h; ++k) o -= p[2 * k + 1];
    const T s = e + o;
    return m % 2 ? s - p[m - 1] : s;
  }
  if (g == Group::BlockF) {
    if (a % 4 != 0) return seq(s0, 0, m);
    const std::size_t q = a % 16 == 0 ? 0 : (16 - a % 16) / 4;
    if (m < q + 8) return seq(s0, 0, m);
    T A[4] = {seq(s0, 0, q), 0, 0, 0}, B[4] = {0, 0, 0, 0};
    const std::size_t e = m - (m - q) % 8;
    for (std::size_t b = q; b < e; b += 8)
      for (int l = 0; l < 4; ++l) A[l] -= p[b + l], B[l] -= p[b + 4 + l];
    return seq(((A[0] + B[0]) + (A[1] + B[1])) + ((A[2] + B[2]) + (A[3] + B[3])), e, m);
  }
  if (g == Group::BlockD && m >= 8) {
    T A[2] = {s0, 0}, B[2] = {0, 0};
    const std::size_t e = m - m % 8;
    for (std::size_t b = 0; b < e; b += 8)
      for (int h = 0; h < 4; ++h)
        for (int l = 0; l < 2; ++l) (h % 2 ? B : A)[l] -= p[b + 2 * h + l];
    return seq((A[0] + B[0]) + (A[1] + B[1]), e, m);
  }
  return seq(s0, 0, m);
}

}  // namespace chol_ref
