// Shared by the FrobNorm and L2Norm tests of the range limits: data of an
// ordinary scale, the powers of two that keep it and its norm normal numbers,
// and the special inputs whose norms the range rule decides.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace vt {

// Magnitudes in [0.5, 10), either sign: no square of such a vector or matrix
// can be subnormal while its sum of squares is at least 2^(emin + p).
template <class T>
T ordinary(std::mt19937& g) {
  const T m = T(std::uniform_real_distribution<double>(0.5, 10.0)(g));
  return g() % 2 ? m : -m;
}

// Every k for which 2^k x stays a normal number for every magnitude x in
// [smallest, largest] (the elements and the norms).
struct ScaleRange {
  int lo, hi;
};
template <class T>
ScaleRange scaleRange(T smallest, T largest) {
  using L = std::numeric_limits<T>;
  return {L::min_exponent - 1 - std::ilogb(smallest), L::max_exponent - 1 - std::ilogb(largest)};
}

// Finite inputs at the range limits: every element `fill`, except that with
// `lone` only the first one is `fill` and the others are zero; `want` the norm
// of n elements, met within `ulps` (exactly for 0).
template <class T>
struct RangeCase {
  const char* what;
  T fill;
  bool lone;
  long double want(int n) const {
    return lone ? std::fabs((long double)fill) : std::sqrt((long double)n) * std::fabs((long double)fill);
  }
  int ulps;
};
template <class T>
std::vector<RangeCase<T>> rangeCases() {
  using L = std::numeric_limits<T>;
  const bool f = sizeof(T) == 4;
  return {
      {"squares overflow", f ? T(1e20) : T(1e160), false, 4},
      {"squares underflow", f ? T(1e-23) : T(1e-170), false, 4},
      {"normal squares, sum below 2^(emin+p)", f ? T(1.1e-17) : T(1.1e-150), false, 4},
      {"largest finite, alone", L::max(), true, 0},
      {"smallest subnormal, alone", L::denorm_min(), true, 0},
      {"subnormal elements", L::denorm_min() * T(3), false, 4},
  };
}

// |got - want| within `ulps` units in the last place of want's type (exact for 0).
template <class T>
bool nearUlps(T got, long double want, int ulps) {
  if (!std::isfinite(got)) return false;
  const long double ulp = std::ldexp(1.0L, std::max(std::ilogb(T(want)), std::numeric_limits<T>::min_exponent - 1) -
                                               std::numeric_limits<T>::digits + 1);
  return std::fabs((long double)got - want) <= ulps * ulp;
}

}  // namespace vt
