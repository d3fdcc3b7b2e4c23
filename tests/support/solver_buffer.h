// Where the objects of a solver-array overlap test lie in one buffer of
// elements: the factors first (one, or one per pair), then the right-hand
// sides, then the solutions as the arrangement places them. Standard and
// pointer-per-object operands store objects one after the other; pointer-
// per-element ones element planes of `plane` objects.
#pragma once

#include <algorithm>

namespace vt {

enum class Over {
  Apart,       // the solutions after everything else
  InPlace,     // each solution on its own right-hand side
  Next,        // each solution on the next right-hand side
  SecondNext,  // on the second next
  Previous,    // on the previous one
  NextFactor,  // solution m from element (0, 0) of factor m + 1 on
  AllInOne     // every solution in one place (pointer per object)
};

struct SolverBuffer {
  bool planes;
  int n, count, factors, plane;
  Over arr;
  int srcFirst = 0, dstFirst = 0;

  SolverBuffer(bool planes_, int n_, int count_, int factors_, Over arr_)
      : planes(planes_), n(n_), count(count_), factors(factors_), plane(count_ + 2), arr(arr_) {
    const int facEnd = planes ? n * n * plane : factors * n * n, step = planes ? 1 : n;
    srcFirst = facEnd + step;
    dstFirst = arr == Over::Apart        ? srcFirst + (planes ? plane * n : n * (count + 1))
               : arr == Over::Next       ? srcFirst + step
               : arr == Over::SecondNext ? srcFirst + 2 * step
               : arr == Over::Previous   ? srcFirst - step
               : arr == Over::NextFactor ? fac(1, 0, 0)
                                         : srcFirst;
  }
  // Element (r, c) of factor m; element i of right-hand side or solution m.
  int fac(int m, int r, int c) const { return planes ? (r * n + c) * plane + m : (m * n + r) * n + c; }
  int vec(int first, int m, int i) const { return planes ? first + i * plane + m : first + m * n + i; }
  int src(int m, int i) const { return vec(srcFirst, m, i); }
  int dst(int m, int i) const { return vec(dstFirst, arr == Over::AllInOne ? 0 : m, i); }
  // Elements of the buffer.
  int elems() const { return std::max(src(count - 1, n - 1), dst(count - 1, n - 1)) + 1; }
};

}  // namespace vt
