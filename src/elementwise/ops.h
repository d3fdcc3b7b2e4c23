// Element operations of every family that maps elements one to one: Add, Sub,
// Mul by a constant, Saxpy, LComb and the element moves of Copy, Extract and
// LoadIdentity. The engine (engine.h) runs them; a family names one of them.
//
// An operation is one IEEE operation (or, for Saxpy and LComb, the fixed
// sequence of two or three) per element in the element type, written once for
// scalars and for 128-bit lanes; every lane does exactly what the scalar form
// does, so packed and single elements give the same bits. Operands come in the
// order the family's formula names them: op(first, second).
//
// Two NaN operands: SSE returns the first operand's NaN (quieted) from an
// addition or a multiplication. The compiler takes + and * as commutative and
// may swap the instruction's operands, which would let the choice of NaN
// depend on the optimisation level; addInOrder and mulInOrder (frame/ordered.h) fix the order, so
// every build gives the same bits: a sum carries its first operand's NaN, a
// product its element's (not the scale's or constant's). Subtraction is not
// commutative and needs no such care.
//
// Element moves carry raw bit patterns (integer types of the element's size),
// never values, so signalling NaNs, payloads, -0 and subnormals arrive as they
// were.
#pragma once

#include <emmintrin.h>
#include <smmintrin.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "frame/ordered.h"

namespace vlkm {
namespace ew {

template <class T>
using RawBits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;

// ---- 128-bit lanes of an element type -----------------------------------------
// load/store: unaligned 16 bytes; load2/store2: the low 8 bytes (two floats),
// the loaded pair repeated in the upper lanes so that those lanes compute what
// the lower ones do; bcast: one value in every lane; lane<J>: lane J in every
// lane; first: lane 0.
template <class E>
struct Lanes;
template <>
struct Lanes<float> {
  using V = __m128;
  static constexpr int n = 4;
  static V load(const char* p) { return _mm_loadu_ps(reinterpret_cast<const float*>(p)); }
  static void store(char* p, V v) { _mm_storeu_ps(reinterpret_cast<float*>(p), v); }
  // The pair is read as one integer: GCC 12 at -O3 can take a
  // _mm_loadl_epi64 of a local block for a read of zeros.
  static V load2(const char* p) {
    long long x;
    std::memcpy(&x, p, sizeof x);
    const __m128i q = _mm_cvtsi64_si128(x);
    return _mm_castsi128_ps(_mm_unpacklo_epi64(q, q));
  }
  static void store2(char* p, V v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_castps_si128(v)); }
  static V bcast(float x) { return _mm_set1_ps(x); }
  template <int J>
  static V lane(V v) { return _mm_shuffle_ps(v, v, _MM_SHUFFLE(J, J, J, J)); }
  static float first(V v) { return _mm_cvtss_f32(v); }
};
template <>
struct Lanes<double> {
  using V = __m128d;
  static constexpr int n = 2;
  static V load(const char* p) { return _mm_loadu_pd(reinterpret_cast<const double*>(p)); }
  static void store(char* p, V v) { _mm_storeu_pd(reinterpret_cast<double*>(p), v); }
  static V bcast(double x) { return _mm_set1_pd(x); }
  template <int J>
  static V lane(V v) { return _mm_shuffle_pd(v, v, J ? 3 : 0); }
  static double first(V v) { return _mm_cvtsd_f64(v); }
};
template <class U>
struct IntLanes {
  using V = __m128i;
  static constexpr int n = 16 / int(sizeof(U));
  static V load(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static void store(char* p, V v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
  static V load2(const char* p) {
    long long x;
    std::memcpy(&x, p, sizeof x);
    const __m128i q = _mm_cvtsi64_si128(x);
    return _mm_unpacklo_epi64(q, q);
  }
  static void store2(char* p, V v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }
  static V bcast(U x) {
    if constexpr (sizeof(U) == 4) return _mm_set1_epi32(int(x));
    else return _mm_set1_epi64x(static_cast<long long>(x));
  }
};
template <>
struct Lanes<std::uint32_t> : IntLanes<std::uint32_t> {};
template <>
struct Lanes<std::uint64_t> : IntLanes<std::uint64_t> {};

inline float subtract(float a, float b) { return a - b; }
inline double subtract(double a, double b) { return a - b; }
inline __m128 subtract(__m128 a, __m128 b) { return _mm_sub_ps(a, b); }
inline __m128d subtract(__m128d a, __m128d b) { return _mm_sub_pd(a, b); }

// Lanes of a scale factor, matching the lane type of the operand it meets.
inline float spread(float s, float) { return s; }
inline double spread(double s, double) { return s; }
inline __m128 spread(float s, __m128) { return _mm_set1_ps(s); }
inline __m128d spread(double s, __m128d) { return _mm_set1_pd(s); }

// ---- policies ---------------------------------------------------------------------
// `Elem<T>` is the type an element of T travels in; `X` below is that type or
// its lanes.

// first + second (Add of vectors, constants and matrices).
struct Add {
  template <class T>
  using Elem = T;
  template <class X>
  X operator()(X a, X b) const { return addInOrder(a, b); }
};

// first - second; the reversed forms (constant minus vector) pass the constant first.
struct Sub {
  template <class T>
  using Elem = T;
  template <class X>
  X operator()(X a, X b) const { return subtract(a, b); }
};

// element * constant (Mul by a constant).
struct Mul {
  template <class T>
  using Elem = T;
  template <class X>
  X operator()(X x, X c) const { return mulInOrder(x, c); }
};

// Saxpy: (first * scale) + second, the product and the sum each rounded.
template <class T>
struct Axpy {
  template <class U>
  using Elem = U;
  T scale;
  template <class X>
  X operator()(X x, X y) const { return addInOrder(mulInOrder(x, spread(scale, x)), y); }
};

// LComb: (first * scale1) + (second * scale2), both products and the sum rounded.
template <class T>
struct Comb {
  template <class U>
  using Elem = U;
  T s1, s2;
  template <class X>
  X operator()(X x, X y) const { return addInOrder(mulInOrder(x, spread(s1, x)), mulInOrder(y, spread(s2, y))); }
};

// The element's bit pattern, unchanged.
struct Move {
  template <class T>
  using Elem = RawBits<T>;
  template <class X>
  X operator()(X a) const { return a; }
};

}  // namespace ew
}  // namespace vlkm
