// Pointer lists whose entries step evenly through memory: entry (r, c) of a
// list of `rows` rows of `cols` entries at entry (0, 0) + r * row + c * el.
// Such a list addresses exactly what a strided operand of those steps
// addresses, so that kernels may reach its elements from one base instead of
// reading an entry for every element.
//
//   auto at = [&](idx r, idx c) -> std::uintptr_t { ... };   // entry (r, c)
//   Steps s = stepsOf(at, rows, cols);   // a caller may set row and el of its own
//   if (stepsEvenly(at, rows, cols, s)) ...
//
// Steps are byte distances modulo 2^64 (an entry below entry (0, 0) steps by
// a negative distance); a caller that needs them of a sign or size tests so.
#pragma once

#include <smmintrin.h>

#include <cstdint>

#include "frame/access.h"

namespace vlkm {

struct Steps {
  std::uintptr_t e0;       // entry (0, 0)
  std::uintptr_t row, el;  // from one row to the next, from one entry of a row to the next
};

// Entry (0, 0) and the steps the first entries give: row from entry (1, 0),
// el from entry (0, 1); 0 where the list has no such entry.
template <class At>
[[gnu::always_inline]] inline Steps stepsOf(const At& at, idx rows, idx cols) {
  const std::uintptr_t e0 = at(0, 0);
  return Steps{e0, rows > 1 ? at(1, 0) - e0 : 0, cols > 1 ? at(0, 1) - e0 : 0};
}

// Whether every entry (r, c) lies at s.e0 + r * s.row + c * s.el. s.e0 is
// entry (0, 0) as stepsOf gives it (a caller sets only steps of its own):
// that entry is not tested again.
template <class At>
[[gnu::always_inline]] inline bool stepsEvenly(const At& at, idx rows, idx cols, const Steps& s) {
  for (idx r = 0; r < rows; ++r)
    for (idx c = r == 0 ? 1 : 0; c < cols; ++c)
      if (at(r, c) != s.e0 + std::uintptr_t(r) * s.row + std::uintptr_t(c) * s.el) return false;
  return true;
}

// Pointer-per-object lists taken in groups of G objects: a group whose entries
// step evenly (entry k + j at entry k + j * step, j < G) addresses what a
// standard operand of that object stride addresses, so a kernel may reach its
// objects from one base. Steps here are bounded (|step| < 2^32), so that the
// offset of any object of a run of int-counted objects fits in ptrdiff_t.
constexpr std::uintptr_t kRunStepBound = std::uintptr_t(1) << 32;

// The step of the group at entry k, when its G entries step evenly by a bounded step.
template <int G>
inline bool groupSteps(const void* pp, idx k, std::uintptr_t& step) {
  const std::uintptr_t e = reinterpret_cast<std::uintptr_t>(entry(pp, k));
  const std::uintptr_t s = reinterpret_cast<std::uintptr_t>(entry(pp, k + 1)) - e;
  if (s + (kRunStepBound - 1) > 2 * (kRunStepBound - 1)) return false;
  #pragma GCC unroll 8
  for (int j = 2; j < G; ++j)
    if (reinterpret_cast<std::uintptr_t>(entry(pp, k + j)) != e + std::uintptr_t(j) * s) return false;
  step = s;
  return true;
}

// The same for a block of entries m .. m+n-1 (n a multiple of 8, at least 8;
// the step unbounded, modulo 2^64, for the caller to test): two entries a
// register, four registers a step, each on a chain of its own, without a
// branch each.
[[gnu::always_inline]] inline bool evenEntries(const void* pp, idx m, idx n, std::uintptr_t& step) {
  static_assert(sizeof(void*) == 8, "64-bit pointer entries");
  const char* e = static_cast<const char*>(pp) + m * idx(sizeof(void*));
  auto pair = [&](idx k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(e + k * 8)); };
  const __m128i first = pair(0);
  const std::uintptr_t e0 = std::uintptr_t(_mm_cvtsi128_si64(first));
  step = std::uintptr_t(_mm_extract_epi64(first, 1)) - e0;
  // (The last entry first: a list in another order fails here.)
  if (reinterpret_cast<std::uintptr_t>(entry(pp, m + n - 1)) != e0 + std::uintptr_t(n - 1) * step) return false;
  const __m128i inc2 = _mm_set1_epi64x(std::int64_t(2 * step)), inc8 = _mm_set1_epi64x(std::int64_t(8 * step));
  __m128i x0 = first, x1 = _mm_add_epi64(x0, inc2), x2 = _mm_add_epi64(x1, inc2), x3 = _mm_add_epi64(x2, inc2);
  __m128i d0 = _mm_or_si128(_mm_xor_si128(pair(2), x1), _mm_xor_si128(pair(6), x3));
  __m128i d1 = _mm_xor_si128(pair(4), x2);
#pragma GCC unroll 1
  for (idx k = 8; k < n; k += 8) {
    x0 = _mm_add_epi64(x0, inc8), x1 = _mm_add_epi64(x1, inc8);
    x2 = _mm_add_epi64(x2, inc8), x3 = _mm_add_epi64(x3, inc8);
    d0 = _mm_or_si128(d0, _mm_or_si128(_mm_xor_si128(pair(k), x0), _mm_xor_si128(pair(k + 2), x1)));
    d1 = _mm_or_si128(d1, _mm_or_si128(_mm_xor_si128(pair(k + 4), x2), _mm_xor_si128(pair(k + 6), x3)));
  }
  d0 = _mm_or_si128(d0, d1);
  return _mm_testz_si128(d0, d0) != 0;
}

}  // namespace vlkm
