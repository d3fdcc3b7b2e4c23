// Helpers shared by the determinant and inverse families: the caller's work
// buffer (an n x n row-major working copy followed by n int row positions),
// the singularity tolerance 2*n^3 * smallest normal, and the per-thread
// scratch size of the parallel paths.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "frame/access.h"
#include "frame/ordered.h"
#include "solvers/roads.h"

namespace vlkm {

using roads::Fixed;  // an order known when the kernel is compiled

template <class T, class N = idx>
struct Work {
  char* b;
  N n;
  char* wa(idx i, idx j) const { return b + (i * n + j) * idx(sizeof(T)); }
  T w(idx i, idx j) const { return load<T>(wa(i, j)); }
  void setW(idx i, idx j, T v) const { store<T>(wa(i, j), v); }
  char* pa(idx i) const { return b + n * n * idx(sizeof(T)) + i * idx(sizeof(int)); }
  idx perm(idx i) const { return idx(load<int>(pa(i))); }
  void setPerm(idx i, idx v) const { store<int>(pa(i), int(v)); }
};
template <class T>
Work<T> work(void* b, idx n) {
  return Work<T>{static_cast<char*>(b), n};
}
template <class T, int K>
Work<T, Fixed<K>> work(void* b, Fixed<K>) {
  return Work<T, Fixed<K>>{static_cast<char*>(b), {}};
}

// Pivot search of column k over positions k..mm-1 of the row order: the first
// largest magnitude wins (strict >, so a NaN candidate never wins and a NaN at
// position k stays); its entry is exchanged into position k. True when an
// exchange was made.
// (Any working copy with w(i, j) and perm(i); absValue(x) is |x|, found by
// argument-dependent lookup for other value types.)
inline float absValue(float x) { return std::fabs(x); }
inline double absValue(double x) { return std::fabs(x); }
template <class W>
bool pivotToFront(const W& wb, idx k, idx mm) {
  idx best = k;
  auto big = absValue(wb.w(wb.perm(k), k));
  for (idx p = k + 1; p < mm; ++p) {
    const auto v = absValue(wb.w(wb.perm(p), k));
    if (v > big) {
      best = p;
      big = v;
    }
  }
  if (best == k) return false;
  const idx t = wb.perm(k);
  wb.setPerm(k, wb.perm(best));
  wb.setPerm(best, t);
  return true;
}

template <class T>
constexpr T minNormal() {
  return std::numeric_limits<T>::min();
}
// 2*n^3 formed exactly, converted to T, times the smallest normal number.
template <class T>
inline T tol2n3(idx n) {
  __extension__ typedef unsigned __int128 wide;
  const wide m = static_cast<wide>(n);
  return T(2 * m * m * m) * minNormal<T>();
}

// (n*n + n) * sizeof(T) bytes per thread; SIZE_MAX when that does not fit, so
// the scratch allocation fails and the call takes the serial road.
template <class T>
inline std::size_t workBytes(int order) {
  std::size_t sq = 0, all = 0, bytes = 0;
  const std::size_t n = std::size_t(order);
  if (__builtin_mul_overflow(n, n, &sq) || __builtin_add_overflow(sq, n, &all) ||
      __builtin_mul_overflow(all, sizeof(T), &bytes))
    return std::numeric_limits<std::size_t>::max();
  return bytes;
}

}  // namespace vlkm
