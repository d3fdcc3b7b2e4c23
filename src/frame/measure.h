// Work measures: products and sums of sizes and counts, exact in 64 bits and
// saturating at INT64_MAX instead of wrapping. A saturated measure still
// exceeds every threshold, so the road it picks is the road the exact value
// would pick.
//
//   goesParallel(work(order) * order * count, threshold)
//   goesParallel((work(w) * h + w + h) * count, threshold)
//
// Every operand of a Work expression converts to Work, so one work() on the
// left is enough. The type lives in its own namespace (its operators are found
// through it); families name only work() and bytesOf().
#pragma once

#include <cstdint>
#include <type_traits>

namespace vlkm {
namespace measure {

struct Work {
  std::int64_t v;
  constexpr Work(std::int64_t x) : v(x) {}  // NOLINT: sizes convert implicitly
  constexpr operator std::int64_t() const { return v; }
};

constexpr Work work(std::int64_t x) { return Work(x); }

inline Work operator*(Work a, Work b) {
  std::int64_t r;
  if (__builtin_mul_overflow(a.v, b.v, &r)) return Work(INT64_MAX);
  return Work(r);
}
inline Work operator+(Work a, Work b) {
  std::int64_t r;
  if (__builtin_add_overflow(a.v, b.v, &r)) return Work(INT64_MAX);
  return Work(r);
}
template <class I, class = std::enable_if_t<std::is_integral_v<I>>>
inline Work operator*(Work a, I b) { return a * Work(std::int64_t(b)); }
template <class I, class = std::enable_if_t<std::is_integral_v<I>>>
inline Work operator*(I a, Work b) { return Work(std::int64_t(a)) * b; }
template <class I, class = std::enable_if_t<std::is_integral_v<I>>>
inline Work operator+(Work a, I b) { return a + Work(std::int64_t(b)); }
template <class I, class = std::enable_if_t<std::is_integral_v<I>>>
inline Work operator+(I a, Work b) { return Work(std::int64_t(a)) + b; }

// Byte offset of element `e` of an array of T, saturating in the same way: the
// offset of every element a buffer that exists can hold is exact, so regions
// of caller scratch are placed without a product that could wrap.
//   char* z = buf + bytesOf<T>(work(n) * n);
template <class T>
inline std::int64_t bytesOf(Work e) {
  return e * std::int64_t(sizeof(T));
}

}  // namespace measure

using measure::bytesOf;
using measure::work;

}  // namespace vlkm
