// Norms at the range limits: one rule for the Frobenius and the Euclidean
// norms, whose kernels form a sum of squares in the element type in an order
// of their own and take its root.
//
// Where that plain sum is +inf, or below 2^(emin + p) (2^-102 in float, 2^-969
// in double: below it squares may have been subnormal and lost bits or
// vanished), while every element is finite and one is nonzero, the kernel
// forms the sum again, in the same order, over the elements multiplied by a
// power of two 2^j, and multiplies the root by 2^-j. Multiplying by a power of
// two is exact, so wherever nothing over- or underflows the second sum is 4^j
// times the plain sum of the same elements at an ordinary scale, bit for bit:
// norm(2^k A) = 2^k norm(A). Everywhere else the plain root stands: a NaN
// element gives NaN, an infinite one +inf, and a norm beyond the largest
// finite value is +inf.
//
// 2^j brings the largest magnitude into [1, 2), or as near to it as a normal
// power of two reaches (the smallest subnormals end in [2^-22, 2^-21) in float,
// [2^-51, 2^-50) in double; the largest finite values in [2, 4)), so the second
// sum neither overflows nor loses a square that could change its result.
//
// A kernel tests its plain sum and, on the cold road, gives the rule a walk
// over the elements and its sum once more for a square policy (Square for the
// plain sum, Scaled for the second one):
//   r = norm::offRange(s) ? again(...) : std::sqrt(s);
//   again: norm::rescaled(s, [&](auto f) { for each element x: f(x); },
//                            [&](auto sq) { return the same sum over sq(x); });
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace vlkm {
namespace norm {

template <class T>
struct Range;
template <>
struct Range<float> {
  static constexpr float low = 0x1p-102f;  // 2^(emin + p)
  static constexpr int jMin = -126, jMax = 127;  // normal powers of two
};
template <>
struct Range<double> {
  static constexpr double low = 0x1p-969;
  static constexpr int jMin = -1022, jMax = 1023;
};

// Squares as the plain sum forms them.
template <class T>
struct Square {
  T operator()(T x) const { return x * x; }
};
// Squares of the elements times 2^j.
template <class T>
struct Scaled {
  T scale;
  T operator()(T x) const {
    const T y = x * scale;
    return y * y;
  }
};

// The plain sum calls for the second one (false for NaN).
template <class T>
inline bool offRange(T s) {
  return s < Range<T>::low || s == std::numeric_limits<T>::infinity();
}

// The second sum of a plain sum s at the range limits (a kernel's cold road).
template <class T, class Each, class Resum>
T rescaled(T s, const Each& each, const Resum& resum) {
  T amax = T(0);
  bool finite = true;
  each([&](T x) {
    const T a = std::fabs(x);
    if (!(a <= std::numeric_limits<T>::max())) finite = false;
    else if (a > amax) amax = a;
  });
  if (!finite || amax == T(0)) return std::sqrt(s);
  const int j = std::clamp(-std::ilogb(amax), Range<T>::jMin, Range<T>::jMax);
  return std::ldexp(std::sqrt(resum(Scaled<T>{std::ldexp(T(1), j)})), -j);
}


}  // namespace norm
}  // namespace vlkm
