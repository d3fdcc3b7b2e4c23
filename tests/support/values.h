// Special values, bit comparisons and random data for the tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace vt {

// Where two NaNs meet and the code fixes no operand order, which payload
// survives is the compiler's choice: tests pin the choices of code optimised
// at -O2 or -O3, and elsewhere (the sanitizer build compiles the library at
// -O1) require only a NaN. VLKM_LIBRARY_OPT_LEVEL is the library's
// optimisation flag as the build passes it (empty: none, that is -O0).
constexpr bool optimisedLevel(const char* flag) {
  return flag[0] == '-' && flag[1] == 'O' && (flag[2] == '2' || flag[2] == '3') && flag[3] == '\0';
}
#if defined(VLKM_LIBRARY_OPT_LEVEL)
constexpr bool kOptimisedPayloads = optimisedLevel(VLKM_LIBRARY_OPT_LEVEL);
#else
constexpr bool kOptimisedPayloads = true;
#endif

template <class T>
using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;

template <class T>
Bits<T> bits(T v) {
  Bits<T> b;
  std::memcpy(&b, &v, sizeof(T));
  return b;
}
template <class T>
T fromBits(Bits<T> b) {
  T v;
  std::memcpy(&v, &b, sizeof(T));
  return v;
}
template <class T>
bool sameBits(T a, T b) {
  return bits(a) == bits(b);
}

// -0, subnormals, extremes, infinities and NaNs with payloads (quiet and
// signalling), plus a few ordinary values.
template <class T>
std::vector<T> specials() {
  using L = std::numeric_limits<T>;
  std::vector<T> v = {T(0), -T(0), L::denorm_min(), -L::denorm_min(), L::min() - L::denorm_min(),
                      L::min(), L::max(), -L::max(), L::infinity(), -L::infinity(), T(1), T(-1.5)};
  if constexpr (sizeof(T) == 4) {
    v.push_back(fromBits<T>(0x7fc12345u));  // quiet NaN, payload
    v.push_back(fromBits<T>(0xff812345u));  // signalling NaN, negative, payload
  } else {
    v.push_back(fromBits<T>(0x7ff8000012345678ull));
    v.push_back(fromBits<T>(0xfff0000000abcdefull));
  }
  return v;
}

// Random values in [lo, hi).
template <class T>
T uniform(std::mt19937& g, double lo = -1.0, double hi = 1.0) {
  return T(std::uniform_real_distribution<double>(lo, hi)(g));
}
// Random small integers (exact under every summation order of short sums).
template <class T>
T smallInt(std::mt19937& g, int lo = -8, int hi = 8) {
  return T(std::uniform_int_distribution<int>(lo, hi)(g));
}
// Random bit patterns that are not NaN (infinities and subnormals included):
// a NaN pattern has the lowest exponent bit cleared, which leaves the largest
// finite binade.
template <class T>
T pattern(std::mt19937& g) {
  Bits<T> b = Bits<T>(g()) ^ (Bits<T>(g()) << (sizeof(T) * 4));
  const Bits<T> lowExponentBit = Bits<T>(1) << (std::numeric_limits<T>::digits - 1);
  if (fromBits<T>(b) != fromBits<T>(b)) b &= ~lowExponentBit;
  return fromBits<T>(b);
}

template <class T>
const char* typeName() {
  return sizeof(T) == 4 ? "32f" : "64f";
}

}  // namespace vt
