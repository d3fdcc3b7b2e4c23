// Values with an unbounded exponent: what the float and double operations of
// a kernel give when no value is held to the range of its type.
//
// A finite matrix whose plain steps overflow or underflow on the way (its
// entries spanning more than the range, or a determinant past it) is run
// again through the same steps on one of these carriers, and the results
// are converted back to the element type. Every operation of a carrier is
// the IEEE operation of the type, correctly rounded to its significand,
// with an exponent that is never too large or too small: where the plain
// steps stay in range the carrier gives the same bits.
//
//   Wide32   a float value held in a double, every result rounded to 24 bits
//   Wide32x  the same operations on a double significand rounded to 24 bits
//            and an int exponent, for computations whose values leave the
//            double range too (long products of float values)
//   Wide64   a double significand and an int exponent
//
// All have +, -, *, / and lanes::neg, lanes::zminus (the value types of
// the closed forms, det_lanes.h), so the kernels' templates run on them.
// Unbounded<T> names the carrier of T and converts to and from it;
// Unbounded32x does the same for Wide32x.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace vlkm {

// x rounded to the 24-bit significand of float (to nearest, ties to even)
// with an unbounded exponent: one float operation on values past the float
// range, carried in double. x is zero or a normal double. A sum, difference,
// product or quotient of two such values rounded to double and then here is
// the correctly rounded float operation (53 >= 2 * 24 + 2).
inline double floatSignificand(double x) {
  std::uint64_t u;
  std::memcpy(&u, &x, sizeof u);
  u += 0x0fffffffu + ((u >> 29) & 1u);  // half of the 29 dropped bits, less one where the kept ones end even
  u &= ~std::uint64_t(0x1fffffffu);
  std::memcpy(&x, &u, sizeof x);
  return x;
}
// A value with a 24-bit significand as a float: infinite past the float
// range, rounded where it falls below the normal range.
inline float narrowed(double x) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  if (std::fabs(x) > double(std::numeric_limits<float>::max())) return x < 0 ? -inf : inf;
  return float(x);
}

namespace lanes {

// ---- float ---------------------------------------------------------------------------
// The double result of two 24-bit values rounded to 24 bits; infinities and
// NaN (a division by zero) pass as they are. The values of a kernel on a
// finite float matrix of order up to 6 stay far inside the double range
// (a product of six entries lies between 2^-894 and 2^768), so the double
// operation itself never rounds for range.
struct Wide32 {
  double v;
  static Wide32 rounded(double x) { return {std::isfinite(x) ? floatSignificand(x) : x}; }
  friend Wide32 operator+(Wide32 x, Wide32 y) { return rounded(x.v + y.v); }
  friend Wide32 operator-(Wide32 x, Wide32 y) { return rounded(x.v - y.v); }
  friend Wide32 operator*(Wide32 x, Wide32 y) { return rounded(x.v * y.v); }
  friend Wide32 operator/(Wide32 x, Wide32 y) { return rounded(x.v / y.v); }
};
inline Wide32 neg(Wide32 x) { return {-x.v}; }
inline Wide32 zminus(Wide32 x) { return {0.0 - x.v}; }

// ---- float, exponent unbounded --------------------------------------------------------
// m * 2^e as Wide64 below, m with at most 24 significant bits. The double
// operation on the significands (a sum with the smaller one shifted by at
// most 55 places, exact) is rounded once to double and then to 24 bits:
// the correctly rounded float operation (53 >= 2 * 24 + 2), whatever the
// exponents. The significands stay between 2^-56 and 4, normal doubles, so
// rounding and renormalising need only their bits.
struct Wide32x {
  double m;
  int e;
  // m (zero, non-finite or a normal double) rounded to 24 bits, times 2^e.
  static Wide32x rounded(double m, int e) {
    if (m == 0 || !std::isfinite(m)) return {m, 0};
    std::uint64_t u;
    const double r = floatSignificand(m);
    std::memcpy(&u, &r, sizeof u);
    const int k = int((u >> 52) & 0x7ffu) - 1023;
    u = (u & ~(std::uint64_t(0x7ffu) << 52)) | (std::uint64_t(1023) << 52);
    double n;
    std::memcpy(&n, &u, sizeof n);
    return {n, e + k};
  }
  friend Wide32x operator+(Wide32x x, Wide32x y) {
    if (!std::isfinite(x.m) || !std::isfinite(y.m) || (x.m == 0 && y.m == 0)) return {x.m + y.m, 0};
    if (y.m == 0) return x;
    if (x.m == 0) return y;
    if (x.e < y.e) std::swap(x, y);
    const int d = x.e - y.e;
    if (d > 55) return x;
    return rounded(x.m + std::ldexp(y.m, -d), x.e);
  }
  friend Wide32x operator-(Wide32x x, Wide32x y) { return x + Wide32x{-y.m, y.e}; }
  friend Wide32x operator*(Wide32x x, Wide32x y) {
    if (!std::isfinite(x.m) || !std::isfinite(y.m)) return {x.m * y.m, 0};
    return rounded(x.m * y.m, x.e + y.e);
  }
  friend Wide32x operator/(Wide32x x, Wide32x y) {
    if (x.m == 0 || y.m == 0 || !std::isfinite(x.m) || !std::isfinite(y.m)) return {x.m / y.m, 0};
    return rounded(x.m / y.m, x.e - y.e);
  }
};
inline Wide32x neg(Wide32x x) { return {-x.m, x.e}; }
inline Wide32x zminus(Wide32x x) { return Wide32x{0.0, 0} - x; }

// ---- double --------------------------------------------------------------------------
// m * 2^e with m zero (e = 0) or 1 <= |m| < 2; an infinite or NaN m (from a
// division by zero) with e = 0 stands for itself.
//  - x * y: m = x.m * y.m lies in [1, 4), a double product rounded once
//    without range trouble; it is the correctly rounded significand of the
//    product, and a shift by a power of two brings it back to [1, 2).
//  - x / y: m = x.m / y.m lies in (1/2, 2), likewise.
//  - x + y, |x| the larger exponent, d = x.e - y.e: for d <= 55, y.m * 2^-d
//    is exact (at least 2^-55) and x.m + y.m * 2^-d one correctly rounded
//    double sum (no result between 0 and 2^-107 but 0 itself, +0 for an exact
//    cancellation, as in IEEE); scaled by 2^x.e it is the rounded sum. For
//    d >= 56, |y| < 2^(x.e - 55), less than half the spacing of the doubles
//    next to x on either side (at least 2^(x.e - 53)), so the sum rounds to x.
//  - A zero operand gives the other operand; two zeros the IEEE sum of zeros.
struct Wide64 {
  double m;
  int e;
  static Wide64 normalized(double m, int e) {
    if (m == 0 || !std::isfinite(m)) return {m, 0};
    const int k = std::ilogb(m);
    return {std::ldexp(m, -k), e + k};
  }
  friend Wide64 operator+(Wide64 x, Wide64 y) {
    if (!std::isfinite(x.m) || !std::isfinite(y.m) || (x.m == 0 && y.m == 0)) return {x.m + y.m, 0};
    if (y.m == 0) return x;
    if (x.m == 0) return y;
    if (x.e < y.e) std::swap(x, y);
    const int d = x.e - y.e;
    if (d > 55) return x;
    return normalized(x.m + std::ldexp(y.m, -d), x.e);
  }
  friend Wide64 operator-(Wide64 x, Wide64 y) { return x + Wide64{-y.m, y.e}; }
  friend Wide64 operator*(Wide64 x, Wide64 y) {
    if (!std::isfinite(x.m) || !std::isfinite(y.m)) return {x.m * y.m, 0};
    return normalized(x.m * y.m, x.e + y.e);
  }
  friend Wide64 operator/(Wide64 x, Wide64 y) {
    if (x.m == 0 || y.m == 0 || !std::isfinite(x.m) || !std::isfinite(y.m)) return {x.m / y.m, 0};
    return normalized(x.m / y.m, x.e - y.e);
  }
};
inline Wide64 neg(Wide64 x) { return {-x.m, x.e}; }
inline Wide64 zminus(Wide64 x) { return Wide64{0.0, 0} - x; }

}  // namespace lanes

// The carrier of T: of(x) holds x exactly, back(v) rounds v to T (infinite
// past the range, rounded to the subnormal spacing below the normal range).
template <class T>
struct Unbounded;
template <>
struct Unbounded<float> {
  using V = lanes::Wide32;
  static V of(float x) { return {double(x)}; }
  static float back(V x) { return narrowed(x.v); }
  static bool zero(V x) { return x.v == 0; }
};
template <>
struct Unbounded<double> {
  using V = lanes::Wide64;
  static V of(double x) { return V::normalized(x, 0); }
  static double back(V x) { return std::isfinite(x.m) ? std::ldexp(x.m, x.e) : x.m; }
  static bool zero(V x) { return x.m == 0; }
};

// The carrier of float with an exponent of its own (Wide32x): the same
// conversions as Unbounded<float>.
struct Unbounded32x {
  using V = lanes::Wide32x;
  static V of(float x) { return V::rounded(double(x), 0); }
  static float back(V x) {
    // Past 2^300 or below 2^-300 the float is infinite or zero as it is at
    // the limit; inside, the double value is exact.
    const int e = x.e > 300 ? 300 : x.e < -300 ? -300 : x.e;
    return narrowed(std::ldexp(x.m, e));
  }
  static bool zero(V x) { return x.m == 0; }
};

}  // namespace vlkm
