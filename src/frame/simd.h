// Packed lanes of float (four a register) and double (two) elements, as the
// kernels that run across columns or objects use them: loads and stores of
// w <= lanes elements move exactly w elements, at any address (the narrow
// moves go through memcpy); broadcasts, lane picks, transposes and NaN tests.
#pragma once

#include <smmintrin.h>

#include "frame/access.h"

namespace vlkm {

// Runs that move more than kStreamBytes in all stream from and to memory
// whatever they do: their results may be stored past the caches (16 bytes at
// a 16-byte boundary, a non-temporal store), which spares the memory the read
// of every destination line before its write; they would not stay in the
// caches for the caller anyway. The fence orders such stores before any the
// caller makes next.
constexpr idx kStreamBytes = idx(24) << 20;
inline void streamStore(char* p, __m128 v) { _mm_stream_ps(reinterpret_cast<float*>(p), v); }
inline void streamStore(char* p, __m128d v) { _mm_stream_pd(reinterpret_cast<double*>(p), v); }
inline void streamStore(char* p, __m128i v) { _mm_stream_si128(reinterpret_cast<__m128i*>(p), v); }
inline void streamFence() { _mm_sfence(); }

template <class T>
struct Simd;
template <>
struct Simd<float> {
  using V = __m128;
  static constexpr int lanes = 4;
  static V zero() { return _mm_setzero_ps(); }
  static V bcast(float x) { return _mm_set1_ps(x); }
  static V add(V a, V b) { return _mm_add_ps(a, b); }
  static V sub(V a, V b) { return _mm_sub_ps(a, b); }
  static V mul(V a, V b) { return _mm_mul_ps(a, b); }
  // Lane l in every lane.
  static V dup(V v, int l) {
    switch (l) {
      case 0: return _mm_shuffle_ps(v, v, 0x00);
      case 1: return _mm_shuffle_ps(v, v, 0x55);
      case 2: return _mm_shuffle_ps(v, v, 0xaa);
      default: return _mm_shuffle_ps(v, v, 0xff);
    }
  }
  static float lane(V v, int l) { return _mm_cvtss_f32(l == 0 ? v : dup(v, l)); }
  static V ld4(const char* p) { return _mm_set_ss(vlkm::load<float>(p)); }
  static V ld8(const char* p) { return _mm_castpd_ps(_mm_set_sd(vlkm::load<double>(p))); }
  static void st4(char* p, V v) { vlkm::store<float>(p, _mm_cvtss_f32(v)); }
  static void st8(char* p, V v) { vlkm::store<double>(p, _mm_cvtsd_f64(_mm_castps_pd(v))); }
  static V load(const char* p, int w) {
    switch (w) {
      case 4: return _mm_loadu_ps(reinterpret_cast<const float*>(p));
      case 3: return _mm_movelh_ps(ld8(p), ld4(p + 8));
      case 2: return ld8(p);
      default: return ld4(p);
    }
  }
  static void store(char* p, int w, V v) {
    switch (w) {
      case 4: _mm_storeu_ps(reinterpret_cast<float*>(p), v); break;
      case 3:
        st8(p, v);
        st4(p + 8, _mm_movehl_ps(v, v));
        break;
      case 2: st8(p, v); break;
      default: st4(p, v); break;
    }
  }
  // Lanes 0 ... w-1 from x(0) ... x(w-1), the rest 0.
  template <class X>
  static V gather(int w, X x) {
    switch (w) {
      case 4: return _mm_setr_ps(x(0), x(1), x(2), x(3));
      case 3: return _mm_setr_ps(x(0), x(1), x(2), 0.0f);
      case 2: return _mm_setr_ps(x(0), x(1), 0.0f, 0.0f);
      default: return _mm_setr_ps(x(0), 0.0f, 0.0f, 0.0f);
    }
  }
  // Lane l of r[q] <- lane q of r[l].
  static void transpose(V (&r)[4]) { _MM_TRANSPOSE4_PS(r[0], r[1], r[2], r[3]); }
  static bool anyNaN(V v) { return _mm_movemask_ps(_mm_cmpunord_ps(v, v)) != 0; }
  // Lanes where a or b is NaN (all bits set), and any lanes set of an or of them.
  static V nanOf(V a, V b) { return _mm_cmpunord_ps(a, b); }
  static V either(V a, V b) { return _mm_or_ps(a, b); }
  static bool anySet(V v) { return _mm_movemask_ps(v) != 0; }
};
template <>
struct Simd<double> {
  using V = __m128d;
  static constexpr int lanes = 2;
  static V zero() { return _mm_setzero_pd(); }
  static V bcast(double x) { return _mm_set1_pd(x); }
  static V add(V a, V b) { return _mm_add_pd(a, b); }
  static V sub(V a, V b) { return _mm_sub_pd(a, b); }
  static V mul(V a, V b) { return _mm_mul_pd(a, b); }
  static V dup(V v, int l) { return l == 0 ? _mm_unpacklo_pd(v, v) : _mm_unpackhi_pd(v, v); }
  static double lane(V v, int l) { return _mm_cvtsd_f64(l == 0 ? v : _mm_unpackhi_pd(v, v)); }
  static V load(const char* p, int w) {
    if (w == 2) return _mm_loadu_pd(reinterpret_cast<const double*>(p));
    return _mm_set_sd(vlkm::load<double>(p));
  }
  static void store(char* p, int w, V v) {
    if (w == 2) _mm_storeu_pd(reinterpret_cast<double*>(p), v);
    else vlkm::store<double>(p, _mm_cvtsd_f64(v));
  }
  template <class X>
  static V gather(int w, X x) {
    if (w == 2) return _mm_setr_pd(x(0), x(1));
    return _mm_setr_pd(x(0), 0.0);
  }
  static bool anyNaN(V v) { return _mm_movemask_pd(_mm_cmpunord_pd(v, v)) != 0; }
  static V nanOf(V a, V b) { return _mm_cmpunord_pd(a, b); }
  static V either(V a, V b) { return _mm_or_pd(a, b); }
  static bool anySet(V v) { return _mm_movemask_pd(v) != 0; }
  static void transpose(V (&r)[2]) {
    const V t = _mm_unpacklo_pd(r[0], r[1]);
    r[1] = _mm_unpackhi_pd(r[0], r[1]);
    r[0] = t;
  }
};

// Whether one of n elements lying next to each other from p is NaN, a
// register at a time (the last one exactly as wide as the elements left).
template <class T>
inline bool anyNaNIn(const char* p, idx n) {
  using S = Simd<T>;
  constexpr idx L = S::lanes, es = idx(sizeof(T));
  typename S::V acc = S::zero();
  idx j = 0;
  for (; j + 4 * L <= n; j += 4 * L) {
    const char* q = p + j * es;
    const auto v0 = S::load(q, int(L)), v1 = S::load(q + L * es, int(L));
    const auto v2 = S::load(q + 2 * L * es, int(L)), v3 = S::load(q + 3 * L * es, int(L));
    acc = S::either(acc, S::either(S::nanOf(v0, v1), S::nanOf(v2, v3)));
  }
  for (; j + L <= n; j += L) {
    const auto v = S::load(p + j * es, int(L));
    acc = S::either(acc, S::nanOf(v, v));
  }
  if (j < n) {
    const auto v = S::load(p + j * es, int(n - j));
    acc = S::either(acc, S::nanOf(v, v));
  }
  return S::anySet(acc);
}

// n elements from `from` to `to` (apart), a register at a time (short rows:
// faster than a string move of a size known only at run time).
template <class T>
inline void copyElements(char* to, const char* from, idx n) {
  using S = Simd<T>;
  idx j = 0;
  for (; j + S::lanes <= n; j += S::lanes)
    S::store(to + j * idx(sizeof(T)), S::lanes, S::load(from + j * idx(sizeof(T)), S::lanes));
  if (j < n) S::store(to + j * idx(sizeof(T)), int(n - j), S::load(from + j * idx(sizeof(T)), int(n - j)));
}

// Whether an element of object m of an h x w matrix operand with elements
// next to each other is NaN.
template <class X>
bool nanIn(const X& x, idx m, idx h, idx w) {
  using S = Simd<typename X::value_type>;
  auto nan = S::zero();
  for (idx r = 0; r < h; ++r)
    for (idx c = 0; c < w; c += S::lanes) {
      const auto v = S::load(x.addr(m, r, c), int(w - c < S::lanes ? w - c : S::lanes));
      nan = S::either(nan, S::nanOf(v, v));
    }
  return S::anySet(nan);
}

}  // namespace vlkm
