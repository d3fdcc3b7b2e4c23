// Pieces shared by the matrix-vector product tests: the addition orders their
// kernels use (transcribed as plain loops), values of spread magnitudes, the
// contiguity and parallel threshold of a call, and base alignments written for
// float operands.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "operands.h"
#include "values.h"

namespace vt {
namespace mv {

// ---- addition orders --------------------------------------------------------------
// p[from], p[from + step], ... below `to`, summed in order from +0.
template <class T>
T seqZero(const std::vector<T>& p, std::size_t from = 0, std::size_t to = std::size_t(-1), std::size_t step = 1) {
  T s = T(0);
  for (std::size_t k = from; k < to && k < p.size(); k += step) s = s + p[k];
  return s;
}
// From the first product, left to right.
template <class T>
T seqFirst(const std::vector<T>& p) {
  T s = p[0];
  for (std::size_t k = 1; k < p.size(); ++k) s = s + p[k];
  return s;
}
// Even and odd positions from +0 each, then the odd last one.
template <class T>
T evenOdd(const std::vector<T>& p) {
  const std::size_t even = p.size() / 2 * 2;
  const T s = seqZero(p, 0, even, 2) + seqZero(p, 1, even, 2);
  return p.size() % 2 ? s + p.back() : s;
}
// Fixed pairwise orders of three to six products; with `fifthEarly` the fifth
// joins the first pair of a five.
template <class T>
T pairwise(const std::vector<T>& p, bool fifthEarly = false) {
  const std::size_t n = p.size();
  if (n == 3) return (p[0] + p[1]) + p[2];
  if (n == 4) return (p[0] + p[1]) + (p[2] + p[3]);
  if (n == 5) return fifthEarly ? ((p[0] + p[1]) + p[4]) + (p[2] + p[3]) : ((p[0] + p[1]) + (p[2] + p[3])) + p[4];
  return ((p[0] + p[1]) + (p[2] + p[3])) + (p[4] + p[5]);
}
// The vector order: `peel` products into lane 0, then steps of `step`
// products over the 16 / sizeof(T) lanes of a register (alternating between
// two accumulators when `two`), the lanes combined pairwise, then the
// products after the last whole step. Fewer than peel + step products sum
// in order from +0.
template <class T>
T lanes(const std::vector<T>& p, int peel, int step, bool two) {
  const int V = 16 / int(sizeof(T)), n = int(p.size());
  if (n < peel + step) return seqZero(p);
  T a1[4] = {seqZero(p, 0, std::size_t(peel)), T(0), T(0), T(0)}, a2[4] = {T(0), T(0), T(0), T(0)};
  const int end = n - (n - peel) % step;
  for (int r = peel; r < end; r += step)
    for (int j = 0; j < step / V; ++j)
      for (int i = 0; i < V; ++i) {
        T& t = (two && j % 2) ? a2[i] : a1[i];
        t = t + p[std::size_t(r + j * V + i)];
      }
  if (two)
    for (int i = 0; i < V; ++i) a1[i] = a1[i] + a2[i];
  T t = V == 4 ? (a1[0] + a1[1]) + (a1[2] + a1[3]) : a1[0] + a1[1];
  for (int r = end; r < n; ++r) t = t + p[std::size_t(r)];
  return t;
}

// Products before the next 16-byte boundary of the vector's first element; -1
// when the vector is not aligned to its element size.
template <class T>
int peelAt(std::uintptr_t addr) {
  if (addr % sizeof(T)) return -1;
  return int((16 - addr % 16) % 16 / sizeof(T));
}

// ---- values, calls, operands ---------------------------------------------------------
// Object 0 of an operand in the standard layout, at its first element.
template <class T>
T* at0(const Operand<T>& o) {
  return reinterpret_cast<T*>(o.addr(0, 0, 0));
}

// Magnitudes spread over 2^-12 .. 2^13, so that another order rounds otherwise;
// random signs unless `positive`.
template <class T>
T spread(std::mt19937& g, bool positive = false) {
  const T m = std::ldexp(T(1) + vt::uniform<T>(g, 0, 1), std::uniform_int_distribution<int>(-12, 12)(g));
  return positive || (g() & 1) ? m : -m;
}

// A matrix and a vector filled with spread values, the matrix first.
template <class T>
void fillSpread(Operand<T>& a, Operand<T>& x, std::mt19937& g) {
  a.fill([&](int, int, int) { return spread<T>(g); });
  x.fill([&](int, int, int) { return spread<T>(g); });
}

// Whether the contiguous kernels run: no pointer-per-element layout, no element gaps.
template <class T>
bool contiguous(Layout l, const Operand<T>& a, const Operand<T>& x, const Operand<T>& y) {
  const int es = sizeof(T);
  return l != Layout::P && a.elemStride() == es && x.elemStride() == es && y.elemStride() == es;
}

// The measure above which a call takes the parallel road.
template <class T>
long long threshold(Layout l, bool contig) {
  if (l == Layout::P || !contig) return 1440;
  return l == Layout::S && sizeof(T) == 4 ? 2500 : 3600;
}

// A base alignment (bytes mod 16) written for float elements: -1 ends the
// operand at its guard page, 2 is half an element; 4 and 12, one element off a
// 16-byte boundary, become 8 and 0 for double.
template <class T>
int alignFor(int floatAlign) {
  if (floatAlign < 0) return -1;
  if (floatAlign == 2) return int(sizeof(T)) / 2;
  if (sizeof(T) == 8 && (floatAlign == 4 || floatAlign == 12)) return (floatAlign + 4) % 16;
  return floatAlign % 16;
}

}  // namespace mv
}  // namespace vt
