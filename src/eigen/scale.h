// Power-of-four scaling of the eigen families' matrices.
//
// The eigen algorithms test against absolute tolerances (the machine epsilon
// of the element type), which suits matrices of scale 1 and above. A matrix
// whose largest element magnitude M is finite with 0 < M < 1 is therefore
// solved as 4^k * A, k >= 1 the smallest with 4^k * M >= 1: the same steps,
// tests and verdicts as a matrix of scale 1. The eigenvalues (real and
// imaginary parts) are then multiplied by 4^-k in the element type, with one
// rounding; the vectors and the status are the scaled run's. A matrix with
// M >= 1, M == 0 or a NaN or infinite element is solved as it stands.
//
// Powers of four keep square roots exact, so scaling by them commutes with
// every step of the algorithms while the elements stay normal.
#pragma once

#include <emmintrin.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "frame/access.h"

namespace vlkm {
namespace eigscale {

// The largest element magnitude of a matrix, and whether any element is NaN
// or infinite. Feed every element with add(), in any order.
template <class T>
struct Magnitude {
  T m = T(0);
  bool nonFinite = false;
  void add(T x) {
    const T a = std::fabs(x);
    if (!(a <= std::numeric_limits<T>::max())) nonFinite = true;
    else if (a > m) m = a;
  }
};

// The factor 4^k for one matrix, as a binary exponent e = 2k (0: no scaling).
template <class T>
struct Scale {
  int e = 0;

  bool active() const { return e != 0; }

  // x * 4^k, exact for every element of the matrix it was made for (the
  // products are at most 4 * M * 4^k < 4 and at least the smallest subnormal
  // times 4^k, so neither overflow nor rounding occurs). Two steps, as 4^k
  // itself may lie beyond the largest finite value.
  T up(T x) const {
    if (!active()) return x;
    const T h1 = T(pow2(e / 2)), h2 = T(pow2(e - e / 2));
    return (x * h1) * h2;
  }

  // x * 4^-k rounded once to the element type. For double, 2^-e is at least
  // the smallest subnormal (e <= 1074); for float the product is exact in
  // double and rounds once on conversion.
  T down(T x) const {
    if (!active()) return x;
    if constexpr (sizeof(T) == 4) return static_cast<T>(static_cast<double>(x) * pow2(-e));
    else return x * pow2(-e);
  }

 private:
  // 2^p in double for p in [-1074, 1023], from its bits (no library call:
  // the factors cost a few integer operations and hoist out of loops).
  static double pow2(int p) {
    const std::uint64_t b =
        p >= -1022 ? std::uint64_t(p + 1023) << 52 : std::uint64_t(1) << (p + 1074);
    double v;
    std::memcpy(&v, &b, sizeof v);
    return v;
  }
};

// The scale of a matrix with largest magnitude M (see Magnitude).
template <class T>
Scale<T> scaleFor(const Magnitude<T>& mag) {
  Scale<T> s;
  const T m = mag.m;
  if (mag.nonFinite || !(m > T(0)) || !(m < T(1))) return s;
  // m = f * 2^x with f in [0.5, 1), so k = (1 - x) / 2 is within one of the
  // answer; settle it with exact tests (ldexp of m is exact here).
  int x = 0;
  (void)std::frexp(m, &x);
  int k = (1 - x) / 2;
  if (k < 1) k = 1;
  while (k > 1 && std::ldexp(static_cast<double>(m), 2 * (k - 1)) >= 1.0) --k;
  while (std::ldexp(static_cast<double>(m), 2 * k) < 1.0) ++k;
  s.e = 2 * k;
  return s;
}

// The scale of the n elements at p (a matrix's work copy, contiguous), as
// scaleFor of their Magnitude. Only elements that are all finite and below 1
// can need one, so the common matrix costs one lane compare per two doubles
// or four floats (|x| not below 1, NaN included), and only a matrix below 1
// is measured further.
template <class T>
Scale<T> scaleOf(const char* p, std::ptrdiff_t n) {
  const char* const end = p + n * std::ptrdiff_t(sizeof(T));
  const char* q = p;
  int notBelow = 0;
  if constexpr (sizeof(T) == 8) {
    const __m128d abs = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffll)), one = _mm_set1_pd(1.0);
    __m128d acc = _mm_setzero_pd();
    for (; end - q >= 16; q += 16)
      acc = _mm_or_pd(acc, _mm_cmpnlt_pd(_mm_and_pd(_mm_loadu_pd(reinterpret_cast<const double*>(q)), abs), one));
    notBelow = _mm_movemask_pd(acc);
  } else {
    const __m128 abs = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff)), one = _mm_set1_ps(1.0f);
    __m128 acc = _mm_setzero_ps();
    for (; end - q >= 16; q += 16)
      acc = _mm_or_ps(acc, _mm_cmpnlt_ps(_mm_and_ps(_mm_loadu_ps(reinterpret_cast<const float*>(q)), abs), one));
    notBelow = _mm_movemask_ps(acc);
  }
  for (; q != end; q += sizeof(T)) notBelow |= !(std::fabs(load<T>(q)) < T(1));
  if (notBelow) return Scale<T>{};
  Magnitude<T> mag;
  for (q = p; q != end; q += sizeof(T)) mag.add(load<T>(q));
  return scaleFor(mag);
}

// The n contiguous elements at p multiplied by the scale in place (exact).
template <class T>
void scaleUp(const Scale<T>& sc, char* p, std::ptrdiff_t n) {
  if (!sc.active()) return;
  for (char* const end = p + n * std::ptrdiff_t(sizeof(T)); p != end; p += sizeof(T)) store<T>(p, sc.up(load<T>(p)));
}

}  // namespace eigscale
}  // namespace vlkm
