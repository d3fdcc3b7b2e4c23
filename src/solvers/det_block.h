// Pivoted eliminations on a working copy in local memory: the rows of the
// determinant's elimination and of the inverse's minors, updated a register
// at a time (four floats or two doubles), each element by its own operations
// in their order.
//
// A block holds the rows of a matrix, row r at w + r * ld; the rows stay
// where they are and perm[p] names the row at position p, as in the caller's
// work buffer. Either each row has lanes - 1 columns of padding past the
// matrix (ld = rowStride(order)), so that an update of the columns [c0, n)
// in whole registers from any c0 stays inside its row (less), or rows start
// on register boundaries and hold a whole number of registers (ld =
// aligned(order)), and an update runs in aligned registers from the one that
// holds c0, keeping the columns below c0 as they are (lessAligned, lessRows).
// The padding columns compute values nobody reads. The columns below c0 are
// never changed, so the block holds, column by column, what the
// element-by-element steps leave in the buffer.
//
// Columns are independent: lane c of a register takes w(r, c) - w(p, c) * f,
// the product rounded, then the difference, exactly the scalar steps. Where
// two NaN operands meet, the result depends on which one an instruction
// takes first, and the compiler may swap the operands of a product; blocks
// are therefore run only on matrices without a NaN of the caller's (every
// NaN such a run meets is the one the processor makes of an invalid
// operation, the same bits either way).
#pragma once

#include <smmintrin.h>

#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

#include "frame/access.h"

namespace vlkm {
namespace block {

// One register of T.
template <class T>
struct Reg;
template <>
struct Reg<float> {
  using V = __m128;
  static constexpr int lanes = 4;
  static V load(const float* p) { return _mm_loadu_ps(p); }
  static void store(float* p, V v) { _mm_storeu_ps(p, v); }
  static V loadAligned(const float* p) { return _mm_load_ps(p); }
  static void storeAligned(float* p, V v) { _mm_store_ps(p, v); }
  static V all(float x) { return _mm_set1_ps(x); }
  static V less(V x, V y, V f) { return _mm_sub_ps(x, _mm_mul_ps(y, f)); }
  static V over(V x, V y) { return _mm_div_ps(x, y); }
  // y where lane < k, else x
  static V keepBelow(V x, V y, idx k) {
    alignas(16) static constexpr int m[4][4] = {{0, 0, 0, 0}, {-1, 0, 0, 0}, {-1, -1, 0, 0}, {-1, -1, -1, 0}};
    return _mm_blendv_ps(x, y, _mm_castsi128_ps(_mm_load_si128(reinterpret_cast<const __m128i*>(m[k]))));
  }
  static V unordered(V acc, V x) { return _mm_or_ps(acc, _mm_cmpunord_ps(x, x)); }
  static bool any(V m) { return _mm_movemask_ps(m) != 0; }
};
template <>
struct Reg<double> {
  using V = __m128d;
  static constexpr int lanes = 2;
  static V load(const double* p) { return _mm_loadu_pd(p); }
  static void store(double* p, V v) { _mm_storeu_pd(p, v); }
  static V loadAligned(const double* p) { return _mm_load_pd(p); }
  static void storeAligned(double* p, V v) { _mm_store_pd(p, v); }
  static V all(double x) { return _mm_set1_pd(x); }
  static V less(V x, V y, V f) { return _mm_sub_pd(x, _mm_mul_pd(y, f)); }
  static V over(V x, V y) { return _mm_div_pd(x, y); }
  static V keepBelow(V x, V y, idx k) {
    alignas(16) static constexpr long long m[2][2] = {{0, 0}, {-1, 0}};
    return _mm_blendv_pd(x, y, _mm_castsi128_pd(_mm_load_si128(reinterpret_cast<const __m128i*>(m[k]))));
  }
  static V unordered(V acc, V x) { return _mm_or_pd(acc, _mm_cmpunord_pd(x, x)); }
  static bool any(V m) { return _mm_movemask_pd(m) != 0; }
};

// The largest order a block takes (its storage lies on the stack).
constexpr idx kMaxOrder = 32;
template <class T>
constexpr idx kLanes = Reg<T>::lanes;
// Elements of a block of order n.
template <class T>
constexpr idx rowStride(idx n) {
  return n + kLanes<T> - 1;
}
template <class T>
constexpr idx kMaxElems = kMaxOrder * rowStride<T>(kMaxOrder);

template <class T>
struct Block {
  T* w;
  idx ld;
  int* perm;
  T* row(int r) const { return w + idx(r) * ld; }
  // Element c of the row at position p.
  T at(idx p, idx c) const { return w[idx(perm[p]) * ld + c]; }
};

// Rows [0, rows) of n columns from get(r, c), the padding zero, every row at
// its own position. True when no value is a NaN.
template <class T, class Get>
[[gnu::always_inline]] inline bool fill(const Block<T>& b, idx rows, idx n, Get&& get) {
  bool nan = false;
  for (idx r = 0; r < rows; ++r) {
    T* w = b.row(int(r));
    for (idx c = 0; c < n; ++c) {
      const T x = get(r, c);
      nan |= x != x;
      w[c] = x;
    }
    for (idx c = n; c < b.ld; ++c) w[c] = T(0);
    b.perm[r] = int(r);
  }
  return !nan;
}

// The same from rows of contiguous elements, rowAt(r) the first of row r:
// whole registers within each row, an exact-width tail.
template <class T, class RowAt>
[[gnu::always_inline]] inline bool fillRows(const Block<T>& b, idx rows, idx n, RowAt&& rowAt) {
  using R = Reg<T>;
  typename R::V nan = R::all(T(0));
  bool tail = false;
  for (idx r = 0; r < rows; ++r) {
    T* w = b.row(int(r));
    const char* p = rowAt(r);
    idx c = 0;
    for (; c + R::lanes <= n; c += R::lanes) {
      typename R::V x;
      std::memcpy(&x, p + c * idx(sizeof(T)), sizeof x);
      nan = R::unordered(nan, x);
      R::store(w + c, x);
    }
    for (; c < n; ++c) {
      const T x = load<T>(p + c * idx(sizeof(T)));
      tail |= x != x;
      w[c] = x;
    }
    for (; c < b.ld; ++c) w[c] = T(0);
    b.perm[r] = int(r);
  }
  return !tail && !R::any(nan);
}

// The pivot search of column k over positions [k, m): the first largest
// magnitude wins (strict >: a NaN candidate never wins, a NaN at position k
// stays); its row is exchanged into position k. True when an exchange was
// made.
//
// Taken in two passes: the largest magnitude as the scan holds it (each
// candidate replaces it only where strictly greater: a maximum that keeps
// the held value for a NaN), then the first position that has it, which is
// the position the scan ends on (a NaN at position k: position k).
template <class T>
[[gnu::always_inline]] inline T maxOf(T v, T big) {
  if constexpr (sizeof(T) == 4) return _mm_cvtss_f32(_mm_max_ss(_mm_set_ss(v), _mm_set_ss(big)));
  else return _mm_cvtsd_f64(_mm_max_sd(_mm_set_sd(v), _mm_set_sd(big)));
}
template <class T>
[[gnu::always_inline]] inline bool pivot(const Block<T>& b, idx k, idx m) {
  const T first = std::fabs(b.at(k, k));
  T big = first;
  for (idx p = k + 1; p < m; ++p) big = maxOf(std::fabs(b.at(p, k)), big);
  if (!(big > first)) return false;  // position k holds it (or is NaN)
  idx best = k + 1;
  while (!(std::fabs(b.at(best, k)) == big)) ++best;
  std::swap(b.perm[k], b.perm[best]);
  return true;
}

// The multipliers x(i) / d, i in [0, c), into f, a register of quotients at
// a time.
template <class T, class X>
[[gnu::always_inline]] inline void quotientsOf(X&& x, idx c, T d, T* f) {
  using R = Reg<T>;
  alignas(16) T v[kMaxOrder + kLanes<T>];
  for (idx i = 0; i < c; ++i) v[i] = x(i);
  for (idx i = c; i % R::lanes != 0; ++i) v[i] = T(1);  // the lanes past the last row
  const typename R::V dv = R::all(d);
  for (idx i = 0; i < c; i += R::lanes) R::store(f + i, R::over(R::load(v + i), dv));
}
// The multipliers w(r, k) / d of the rows at positions [k + 1, m), into f
// (index 0 for position k + 1).
template <class T>
[[gnu::always_inline]] inline void quotients(const Block<T>& b, idx k, idx m, T d, T* f) {
  quotientsOf([&](idx i) { return b.at(k + 1 + i, k); }, m - 1 - k, d, f);
}

// Row q less row p times f over columns [c0, c1), in whole registers.
template <class T>
[[gnu::always_inline]] inline void less(const Block<T>& b, int q, int p, idx c0, idx c1, T f) {
  using R = Reg<T>;
  T* x = b.row(q) + c0;
  const T* y = b.row(p) + c0;
  const typename R::V fv = R::all(f);
  for (idx c = 0; c < c1 - c0; c += R::lanes) R::store(x + c, R::less(R::load(x + c), R::load(y + c), fv));
}

// The same update on rows that start on a register boundary, from the
// register that holds column c0 on: every load then meets exactly one store
// of the step before (which the processor forwards), and the columns of that
// register below c0 keep their values.
template <class T>
[[gnu::always_inline]] inline void lessAligned(T* x, const T* y, idx c0, idx c1, T f) {
  using R = Reg<T>;
  const idx a0 = c0 & ~idx(R::lanes - 1);
  const typename R::V fv = R::all(f);
  const typename R::V x0 = R::loadAligned(x + a0);
  R::storeAligned(x + a0, R::keepBelow(R::less(x0, R::loadAligned(y + a0), fv), x0, c0 - a0));
  for (idx c = a0 + R::lanes; c < c1; c += R::lanes)
    R::storeAligned(x + c, R::less(R::loadAligned(x + c), R::loadAligned(y + c), fv));
}

// Two rows at once, each less the same row y times its own factor: every
// register of y loaded once for both.
template <class T>
[[gnu::always_inline]] inline void lessAligned2(T* x0, T* x1, const T* y, idx c0, idx c1, T f0, T f1) {
  using R = Reg<T>;
  const idx a0 = c0 & ~idx(R::lanes - 1);
  const typename R::V g0 = R::all(f0), g1 = R::all(f1);
  const typename R::V y0 = R::loadAligned(y + a0), u0 = R::loadAligned(x0 + a0), u1 = R::loadAligned(x1 + a0);
  R::storeAligned(x0 + a0, R::keepBelow(R::less(u0, y0, g0), u0, c0 - a0));
  R::storeAligned(x1 + a0, R::keepBelow(R::less(u1, y0, g1), u1, c0 - a0));
  for (idx c = a0 + R::lanes; c < c1; c += R::lanes) {
    const typename R::V yc = R::loadAligned(y + c);
    R::storeAligned(x0 + c, R::less(R::loadAligned(x0 + c), yc, g0));
    R::storeAligned(x1 + c, R::less(R::loadAligned(x1 + c), yc, g1));
  }
}

// Rows that start on register boundaries (aligned(n) elements apart), the
// row at position p at rowAt(p): the rows at positions [k + 1, m) less the
// row at position k times their factors f (index 0 for position k + 1), over
// the columns [k + 1, m), two rows at a time. lessRows: the rows of a block
// through its row order.
template <class T>
constexpr idx aligned(idx n) {
  return (n + kLanes<T> - 1) & ~(kLanes<T> - 1);
}
template <class T, class RowAt>
[[gnu::always_inline]] inline void lessRowsOf(RowAt&& rowAt, idx k, idx m, const T* f) {
  const T* y = rowAt(k);
  idx p = k + 1;
  for (; p + 2 <= m; p += 2) lessAligned2(rowAt(p), rowAt(p + 1), y, k + 1, m, f[p - k - 1], f[p - k]);
  if (p < m) lessAligned(rowAt(p), y, k + 1, m, f[p - k - 1]);
}
template <class T>
[[gnu::always_inline]] inline void lessRows(const Block<T>& b, idx k, idx m, const T* f) {
  lessRowsOf([&](idx p) { return b.row(b.perm[p]); }, k, m, f);
}

}  // namespace block
}  // namespace vlkm
