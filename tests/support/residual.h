// Running maxima of residuals and errors that keep a NaN (std::max(r, x) and
// fmax drop a NaN x, so a NaN result would pass a residual check), and the
// constant of rounding error bounds.
#pragma once

#include <cmath>

namespace vt {

// The larger of r and x, NaN once either is NaN.
template <class R>
R worse(R r, R x) {
  if (std::isnan(r)) return r;
  return std::isnan(x) || x > r ? x : r;
}

// gamma_k = k u / (1 - k u): k roundings of unit roundoff u, one after the
// other, change a value by a factor within 1 +- gamma_k.
inline double gamma(int k, double u) { return k * u / (1 - k * u); }

}  // namespace vt
