// Cache hints for kernels that work long on each object of an array (the
// decompositions, the eigen solvers): while one object is solved, the next
// object's elements are asked for, so that objects scattered through memory
// (a pointer-per-object array in any order, element planes far apart) do not
// stall the kernel when it reaches them.
//
//   if (m + 1 < count) prefetchMatrix(a, m + 1, rows, cols);
//
// A hint reads nothing a program can see and cannot fault; it is only ever
// given for an object of the call (never past the last one), so that a road
// with hints addresses no byte a road without them would not.
#pragma once

#include "frame/access.h"

namespace vlkm {

// One hint for the line of p. As a volatile instruction: the compiler takes a
// builtin hint for an operation without effect and may drop whole loops of
// them.
inline void prefetchLine(const void* p) { asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(p))); }

// Objects of at most this many elements are asked for; a larger one is not
// (its own rows stream well, and the hints would cost as much as its reads).
constexpr idx kPrefetchElems = 256;

// Every line that object m of matrix operand a (rows x cols elements, any
// layout) covers: where elements lie side by side in a row (A::contig), the
// row's first and last element and one element every 64 bytes between; else
// every element. Nothing for an object above kPrefetchElems elements.
template <class A>
inline void prefetchMatrix(const A& a, idx m, idx rows, idx cols) {
  using T = typename A::value_type;
  if (rows < 1 || rows > kPrefetchElems || cols > kPrefetchElems / rows) return;
  for (idx r = 0; r < rows; ++r) {
    if constexpr (A::contig) {
      constexpr idx step = 64 / idx(sizeof(T));
      for (idx c = 0; c < cols; c += step) prefetchLine(a.addr(m, r, c));
      prefetchLine(a.addr(m, r, cols - 1));
    } else {
      for (idx c = 0; c < cols; ++c) prefetchLine(a.addr(m, r, c));
    }
  }
}

}  // namespace vlkm
