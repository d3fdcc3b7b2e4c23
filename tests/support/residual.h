// Running maxima of residuals and errors that keep a NaN: std::max(r, x) and
// fmax drop a NaN x, so a NaN result would pass a residual check.
#pragma once

#include <cmath>

namespace vt {

// The larger of r and x, NaN once either is NaN.
template <class R>
R worse(R r, R x) {
  if (std::isnan(r)) return r;
  return std::isnan(x) || x > r ? x : r;
}

}  // namespace vt
