// Lanes: L consecutive objects of an array side by side in one SSE register
// (four floats or two doubles), so that a kernel written once on a value type
// V runs on one object (V = T) or on L objects at once (V = Vec<T>) with the
// very same IEEE operations: +, -, *, / and sqrt are single rounded
// operations in every lane, so every lane gets the bits the scalar kernel
// gives its object. Nothing here fuses, reorders or widens an operation.
//
// Gangs move the elements of L objects in and out of lanes, element i of
// objects m .. m+L-1 in lanes 0 .. L-1, with moves that stay inside the
// operands: a wide load or store covers elements of the objects at hand only.
//   Gang<T, N, A> g{a};   g.load(m, x);  g.store(m, x);   (x: Vec<T>[N])
//                         g.load1(m, y); g.store1(m, y);  (y: T[N], one object)
// The accessor decides the moves: contiguous vectors per object move as whole
// vectors and are transposed in registers (float 3-vectors at their own
// pointers gathered element by element), densely packed 3-vectors as whole
// registers across objects, pointer-per-element vectors whose objects are
// adjacent as whole registers per element, every other form element by element.
#pragma once

#include <smmintrin.h>

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "frame/access.h"
#include "frame/listed.h"
#include "frame/simd.h"

namespace vlkm {
namespace lanes {

typedef float F4 __attribute__((vector_size(16)));
typedef double D2 __attribute__((vector_size(16)));

// The lane register of T and its lane count: four floats or two doubles.
template <class T>
using Vec = std::conditional_t<sizeof(T) == 4, F4, D2>;
template <class T>
constexpr int kL = int(16 / sizeof(T));

// The element type of a value type (itself for scalars).
template <class V>
using Elem = std::conditional_t<std::is_same_v<V, F4>, float, std::conditional_t<std::is_same_v<V, D2>, double, V>>;
template <class V>
constexpr bool isLanes = !std::is_same_v<V, Elem<V>>;

// ---- arithmetic beyond + - * / ---------------------------------------------------------
template <class V>
inline V splat(Elem<V> x) {
  if constexpr (std::is_same_v<V, F4>) return _mm_set1_ps(x);
  else if constexpr (std::is_same_v<V, D2>) return _mm_set1_pd(x);
  else return x;
}
inline float sqrtOf(float x) { return _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(x))); }
inline double sqrtOf(double x) {
  const __m128d v = _mm_set_sd(x);
  return _mm_cvtsd_f64(_mm_sqrt_sd(v, v));
}
inline F4 sqrtOf(F4 x) { return _mm_sqrt_ps(x); }
inline D2 sqrtOf(D2 x) { return _mm_sqrt_pd(x); }
inline float absOf(float x) { return std::fabs(x); }
inline double absOf(double x) { return std::fabs(x); }
inline F4 absOf(F4 x) { return _mm_andnot_ps(_mm_set1_ps(-0.0f), x); }
inline D2 absOf(D2 x) { return _mm_andnot_pd(_mm_set1_pd(-0.0), x); }

// Comparisons give a mask: bool for a scalar, all-ones lanes for vectors.
inline bool less(float a, float b) { return a < b; }
inline bool less(double a, double b) { return a < b; }
inline F4 less(F4 a, F4 b) { return _mm_cmplt_ps(a, b); }
inline D2 less(D2 a, D2 b) { return _mm_cmplt_pd(a, b); }
inline bool equal(float a, float b) { return a == b; }
inline bool equal(double a, double b) { return a == b; }
inline F4 equal(F4 a, F4 b) { return _mm_cmpeq_ps(a, b); }
inline D2 equal(D2 a, D2 b) { return _mm_cmpeq_pd(a, b); }
inline bool either(bool a, bool b) { return a || b; }
inline F4 either(F4 a, F4 b) { return _mm_or_ps(a, b); }
inline D2 either(D2 a, D2 b) { return _mm_or_pd(a, b); }
// Lanes set in a mask, as bits (bit l: lane l); 0 or 1 for a scalar.
inline unsigned bitsOf(bool m) { return m ? 1u : 0u; }
inline unsigned bitsOf(F4 m) { return unsigned(_mm_movemask_ps(m)); }
inline unsigned bitsOf(D2 m) { return unsigned(_mm_movemask_pd(m)); }
// m ? x : y lane by lane.
inline float select(bool m, float x, float y) { return m ? x : y; }
inline double select(bool m, double x, double y) { return m ? x : y; }
inline F4 select(F4 m, F4 x, F4 y) { return _mm_blendv_ps(y, x, m); }
inline D2 select(D2 m, D2 x, D2 y) { return _mm_blendv_pd(y, x, m); }

// A value of each lane l from f(l).
template <class T, class F>
inline Vec<T> fromEach(const F& f) {
  if constexpr (kL<T> == 4) return Vec<T>{f(0), f(1), f(2), f(3)};
  else return Vec<T>{f(0), f(1)};
}

// L consecutive elements of a dense array, any alignment.
inline F4 loadWide(const float*, const char* p) { return _mm_loadu_ps(reinterpret_cast<const float*>(p)); }
inline D2 loadWide(const double*, const char* p) { return _mm_loadu_pd(reinterpret_cast<const double*>(p)); }
inline void storeWide(char* p, F4 v) { _mm_storeu_ps(reinterpret_cast<float*>(p), v); }
inline void storeWide(char* p, D2 v) { _mm_storeu_pd(reinterpret_cast<double*>(p), v); }
template <class T>
inline Vec<T> loadL(const char* p) {
  return loadWide(static_cast<const T*>(nullptr), p);
}

// ---- register transposes -------------------------------------------------------------
// Vectors of N <= 4 elements, one per object, in r[0..L-1] (lanes past N
// unused) to element vectors x[0..N-1], and back.
template <int N>
inline void transposeIn(const F4 (&r)[4], F4 (&x)[N]) {
  const __m128 t0 = _mm_unpacklo_ps(r[0], r[1]), t1 = _mm_unpacklo_ps(r[2], r[3]);
  const __m128 t2 = _mm_unpackhi_ps(r[0], r[1]), t3 = _mm_unpackhi_ps(r[2], r[3]);
  x[0] = _mm_movelh_ps(t0, t1);
  if constexpr (N > 1) x[1] = _mm_movehl_ps(t1, t0);
  if constexpr (N > 2) x[2] = _mm_movelh_ps(t2, t3);
  if constexpr (N > 3) x[3] = _mm_movehl_ps(t3, t2);
}
template <int N>
inline void transposeIn(const D2 (&r)[2][2], D2 (&x)[N]) {
  #pragma GCC unroll 16
  for (int h = 0; h < (N + 1) / 2; ++h) {
    x[2 * h] = _mm_unpacklo_pd(r[0][h], r[1][h]);
    if (2 * h + 1 < N) x[2 * h + 1] = _mm_unpackhi_pd(r[0][h], r[1][h]);
  }
}
template <int N>
inline void transposeOut(const F4 (&x)[N], F4 (&r)[4]) {
  F4 y[4] = {};
  #pragma GCC unroll 16
  for (int i = 0; i < N; ++i) y[i] = x[i];
  const __m128 t0 = _mm_unpacklo_ps(y[0], y[1]), t1 = _mm_unpacklo_ps(y[2], y[3]);
  const __m128 t2 = _mm_unpackhi_ps(y[0], y[1]), t3 = _mm_unpackhi_ps(y[2], y[3]);
  r[0] = _mm_movelh_ps(t0, t1);
  r[1] = _mm_movehl_ps(t1, t0);
  r[2] = _mm_movelh_ps(t2, t3);
  r[3] = _mm_movehl_ps(t3, t2);
}
template <int N>
inline void transposeOut(const D2 (&x)[N], D2 (&r)[2][2]) {
  #pragma GCC unroll 16
  for (int h = 0; h < (N + 1) / 2; ++h) {
    const D2 hi = 2 * h + 1 < N ? x[2 * h + 1] : D2{};
    r[0][h] = _mm_unpacklo_pd(x[2 * h], hi);
    r[1][h] = _mm_unpackhi_pd(x[2 * h], hi);
  }
}

// One contiguous vector of N <= 4 elements, moved whole: a register whose
// lanes past N are not read from or written to memory.
template <int N>
inline F4 loadVec(const float*, const char* p) {
  if constexpr (N == 4) return _mm_loadu_ps(reinterpret_cast<const float*>(p));
  const __m128 lo = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
  if constexpr (N == 2) return lo;
  return _mm_insert_ps(lo, _mm_set_ss(load<float>(p + 8)), 0x20);
}
template <int N>
inline void loadVec(const double*, const char* p, D2 (&h)[2]) {
  h[0] = _mm_loadu_pd(reinterpret_cast<const double*>(p));
  if constexpr (N == 3) h[1] = _mm_set_sd(load<double>(p + 16));
  if constexpr (N == 4) h[1] = _mm_loadu_pd(reinterpret_cast<const double*>(p + 16));
}
template <int N>
inline void storeVec(char* p, F4 v) {
  if constexpr (N == 4) {
    _mm_storeu_ps(reinterpret_cast<float*>(p), v);
  } else {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_castps_si128(v));
    if constexpr (N == 3) store<float>(p + 8, _mm_cvtss_f32(_mm_movehl_ps(v, v)));
  }
}
template <int N>
inline void storeVec(char* p, const D2 (&h)[2]) {
  _mm_storeu_pd(reinterpret_cast<double*>(p), h[0]);
  if constexpr (N == 3) store<double>(p + 16, _mm_cvtsd_f64(h[1]));
  if constexpr (N == 4) _mm_storeu_pd(reinterpret_cast<double*>(p + 16), h[1]);
}

// ---- object addresses ------------------------------------------------------------------
// The first element of object m of a vector accessor with contiguous elements.
template <class T>
inline char* objBase(const VecS<T, true>& a, idx m) {
  return a.base + m * a.obj;
}
template <class T>
inline char* objBase(const VecL<T, true>& a, idx m) {
  return entry(a.pp, m) + a.off;
}
// A pointer-per-object array whose entries point at the vectors themselves
// (offset 0): the same objects as its VecL with no offset added per object.
template <class T>
struct AtEntries {
  const void* pp;
};
template <class T>
inline char* objBase(const AtEntries<T>& a, idx m) {
  return entry(a.pp, m);
}

// ---- gangs -----------------------------------------------------------------------------
// A gang reads the L objects at m as R raw registers in memory order (raw),
// which toLanes rearranges into the N element vectors; two gangs of one kind
// have the same raw order, so element-wise work (the products of a dot
// product) can be done on the raw registers before one rearrangement. A
// single vector gives the raw registers of the kind it meets (pattern).
enum class Kind { Each, Whole, Packed, Adjacent, Gather, Any };

// Any accessor, element by element: the raw registers are the element vectors.
template <class T, int N, class A, class = void>
struct Gang {
  using V = Vec<T>;
  static constexpr Kind kind = Kind::Each;
  static constexpr int R = N;
  A a;
  void raw(idx m, V (&r)[R]) const {
    #pragma GCC unroll 16
    for (int i = 0; i < N; ++i) r[i] = fromEach<T>([&](int l) { return a.ld(m + l, i); });
  }
  static void toLanes(const V (&r)[R], V (&x)[N]) {
    #pragma GCC unroll 16
    for (int i = 0; i < N; ++i) x[i] = r[i];
  }
  void load1(idx m, T (&y)[N]) const {
    #pragma GCC unroll 16
    for (int i = 0; i < N; ++i) y[i] = a.ld(m, i);
  }
  void store(idx m, const V (&x)[N]) const {
    #pragma GCC unroll 16
    for (int l = 0; l < kL<T>; ++l)
      #pragma GCC unroll 16
      for (int i = 0; i < N; ++i) a.st(m + l, i, x[i][l]);
  }
  void store1(idx m, const T (&y)[N]) const {
    #pragma GCC unroll 16
    for (int i = 0; i < N; ++i) a.st(m, i, y[i]);
  }
};

// Vectors of 2 to 4 contiguous elements (standard or pointer-per-object
// layout): each object's vector moved whole, one register per object (two
// for doubles), transposed in registers.
template <class A>
struct ContigVec : std::false_type {};
template <class T>
struct ContigVec<VecS<T, true>> : std::true_type {};
template <class T>
struct ContigVec<VecL<T, true>> : std::true_type {};
template <class T>
struct ContigVec<AtEntries<T>> : std::true_type {};
template <class A>
constexpr bool contigVec = ContigVec<A>::value;

template <class T, int N, class A>
struct Gang<T, N, A, std::enable_if_t<contigVec<A> && N >= 2 && N <= 4>> {
  using V = Vec<T>;
  static constexpr Kind kind = Kind::Whole;
  static constexpr int R = 4;  // a register per float object, two per double object
  A a;
  void raw(idx m, V (&r)[R]) const {
    if constexpr (kL<T> == 4) {
      #pragma GCC unroll 16
      for (int l = 0; l < 4; ++l) r[l] = loadVec<N>((const T*)nullptr, objBase(a, m + l));
    } else {
      D2 h[2][2] = {};
      loadVec<N>((const T*)nullptr, objBase(a, m), h[0]);
      loadVec<N>((const T*)nullptr, objBase(a, m + 1), h[1]);
      r[0] = h[0][0], r[1] = h[0][1], r[2] = h[1][0], r[3] = h[1][1];
    }
  }
  static void toLanes(const V (&r)[R], V (&x)[N]) {
    if constexpr (kL<T> == 4) {
      transposeIn<N>(r, x);
    } else {
      const D2 h[2][2] = {{r[0], r[1]}, {r[2], r[3]}};
      transposeIn<N>(h, x);
    }
  }
  void load1(idx m, T (&y)[N]) const {
    const char* p = objBase(a, m);
    #pragma GCC unroll 16
    for (int i = 0; i < N; ++i) y[i] = vlkm::load<T>(p + i * idx(sizeof(T)));
  }
  // The raw registers of the objects at m back to memory (raw order).
  void storeRaw(idx m, const V (&r)[R]) const {
    if constexpr (kL<T> == 4) {
      #pragma GCC unroll 16
      for (int l = 0; l < 4; ++l) storeVec<N>(objBase(a, m + l), r[l]);
    } else {
      storeVec<N>(objBase(a, m), {r[0], r[1]});
      storeVec<N>(objBase(a, m + 1), {r[2], r[3]});
    }
  }
  void store(idx m, const V (&x)[N]) const {
    if constexpr (kL<T> == 4) {
      F4 r[4];
      transposeOut<N>(x, r);
      #pragma GCC unroll 16
      for (int l = 0; l < 4; ++l) storeVec<N>(objBase(a, m + l), r[l]);
    } else {
      D2 r[2][2];
      transposeOut<N>(x, r);
      storeVec<N>(objBase(a, m), r[0]);
      storeVec<N>(objBase(a, m + 1), r[1]);
    }
  }
  // Double 3-vectors past the caches (frame/simd.h): a pair of objects that
  // lie next to each other from a 16-byte boundary as three whole registers,
  // any other pair as store() moves it.
  void storePast(idx m, const V (&x)[N]) const {
    static_assert(kL<T> == 2 && N == 3);
    D2 r[2][2];
    transposeOut<N>(x, r);
    char* p = objBase(a, m);
    char* q = objBase(a, m + 1);
    if (q == p + 3 * idx(sizeof(T)) && reinterpret_cast<std::uintptr_t>(p) % 16 == 0) {
      streamStore(p, r[0][0]);
      streamStore(p + 16, D2(_mm_unpacklo_pd(r[0][1], r[1][0])));
      streamStore(p + 32, D2(_mm_shuffle_pd(r[1][0], r[1][1], 1)));
    } else {
      storeVec<N>(p, r[0]);
      storeVec<N>(q, r[1]);
    }
  }
  void store1(idx m, const T (&y)[N]) const {
    char* p = objBase(a, m);
    #pragma GCC unroll 16
    for (int i = 0; i < N; ++i) vlkm::store<T>(p + i * idx(sizeof(T)), y[i]);
  }
};

// Float 3-vectors each at its own pointer, four objects gathered with
// exact-width moves: the raw registers are the first two elements of objects
// (0, 1) and of objects (2, 3), each object's pair one 8-byte move, then the
// third elements: each alone in lane 0 of its own register (the other lanes
// zero), or, with Thirds, the four of them moved into their lanes of one
// register. Element-wise work on them touches every element once; toLanes
// rearranges them into the element vectors. Stores take the same moves back.
template <class A, bool Thirds = false>
struct Gathered {
  A a;
};
template <class A, bool Thirds>
struct Gang<float, 3, Gathered<A, Thirds>> {
  using V = F4;
  static constexpr Kind kind = Kind::Gather;
  static constexpr int R = Thirds ? 3 : 6;
  A a;
  static __m128 pair(const char* p, const char* q) {  // (p0, p1, q0, q1)
    const __m128 lo = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
    return _mm_loadh_pi(lo, reinterpret_cast<const __m64*>(q));
  }
  static __m128 third(const char* p) { return _mm_set_ss(vlkm::load<float>(p + 8)); }
  void raw(idx m, V (&r)[R]) const {
    const char* p[4];
    #pragma GCC unroll 4
    for (int l = 0; l < 4; ++l) p[l] = objBase(a, m + l);
    r[0] = pair(p[0], p[1]);
    r[1] = pair(p[2], p[3]);
    if constexpr (Thirds) {
      r[2] = _mm_insert_ps(_mm_insert_ps(_mm_insert_ps(third(p[0]), third(p[1]), 0x10), third(p[2]), 0x20), third(p[3]), 0x30);
    } else {
      #pragma GCC unroll 4
      for (int l = 0; l < 4; ++l) r[2 + l] = third(p[l]);
    }
  }
  static void toLanes(const V (&r)[R], V (&x)[3]) {
    x[0] = _mm_shuffle_ps(r[0], r[1], _MM_SHUFFLE(2, 0, 2, 0));
    x[1] = _mm_shuffle_ps(r[0], r[1], _MM_SHUFFLE(3, 1, 3, 1));
    if constexpr (Thirds) x[2] = r[2];
    else x[2] = _mm_movelh_ps(_mm_unpacklo_ps(r[2], r[3]), _mm_unpacklo_ps(r[4], r[5]));
  }
  void load1(idx m, float (&y)[3]) const {
    const char* p = objBase(a, m);
    #pragma GCC unroll 4
    for (int i = 0; i < 3; ++i) y[i] = vlkm::load<float>(p + 4 * i);
  }
  void store(idx m, const V (&x)[3]) const {
    char* p[4];
    #pragma GCC unroll 4
    for (int l = 0; l < 4; ++l) p[l] = objBase(a, m + l);
    // Object by object, each one's elements in order (as one object at a time
    // stores them, which decides destinations whose objects overlap).
    const __m128 lo = _mm_unpacklo_ps(x[0], x[1]), hi = _mm_unpackhi_ps(x[0], x[1]);
    _mm_storel_pi(reinterpret_cast<__m64*>(p[0]), lo);
    vlkm::store<float>(p[0] + 8, x[2][0]);
    _mm_storeh_pi(reinterpret_cast<__m64*>(p[1]), lo);
    vlkm::store<float>(p[1] + 8, x[2][1]);
    _mm_storel_pi(reinterpret_cast<__m64*>(p[2]), hi);
    vlkm::store<float>(p[2] + 8, x[2][2]);
    _mm_storeh_pi(reinterpret_cast<__m64*>(p[3]), hi);
    vlkm::store<float>(p[3] + 8, x[2][3]);
  }
  void store1(idx m, const float (&y)[3]) const {
    char* p = objBase(a, m);
    #pragma GCC unroll 4
    for (int i = 0; i < 3; ++i) vlkm::store<float>(p + 4 * i, y[i]);
  }
};

// Operands whose objects can be gathered (float 3-vectors at their own pointers).
template <class T, int N, class A>
constexpr bool gathers = N == 3 && kL<T> == 4 && (std::is_same_v<A, VecL<T, true>> || std::is_same_v<A, AtEntries<T>>);

// Densely packed 3-vectors of the standard layout (object stride three
// elements): L objects are three whole registers, rearranged in registers.
template <class T>
struct Packed3 {
  char* base;
};
template <class T>
struct Gang<T, 3, Packed3<T>> {
  using V = Vec<T>;
  static constexpr Kind kind = Kind::Packed;
  static constexpr int R = 3;
  static constexpr idx kObj = 3 * idx(sizeof(T));
  Packed3<T> a;
  void raw(idx m, V (&r)[R]) const {
    const char* p = a.base + m * kObj;
    #pragma GCC unroll 16
    for (int k = 0; k < 3; ++k) r[k] = loadL<T>(p + 16 * k);
  }
  static void toLanes(const V (&r)[R], V (&x)[3]) {
    if constexpr (kL<T> == 4) {
      // x0 = (r0.0, r0.3, r1.2, r2.1), x1 = (r0.1, r1.0, r1.3, r2.2), x2 = (r0.2, r1.1, r2.0, r2.3)
      const __m128 b0 = _mm_blend_ps(_mm_blend_ps(r[0], r[1], 0x4), r[2], 0x2);
      const __m128 b1 = _mm_blend_ps(_mm_blend_ps(r[0], r[1], 0x9), r[2], 0x4);
      const __m128 b2 = _mm_blend_ps(_mm_blend_ps(r[0], r[1], 0x2), r[2], 0x9);
      x[0] = _mm_shuffle_ps(b0, b0, _MM_SHUFFLE(1, 2, 3, 0));
      x[1] = _mm_shuffle_ps(b1, b1, _MM_SHUFFLE(2, 3, 0, 1));
      x[2] = _mm_shuffle_ps(b2, b2, _MM_SHUFFLE(3, 0, 1, 2));
    } else {
      x[0] = _mm_blend_pd(r[0], r[1], 0x2);
      x[1] = _mm_shuffle_pd(r[0], r[2], 0x1);
      x[2] = _mm_blend_pd(r[1], r[2], 0x2);
    }
  }
  void load1(idx m, T (&y)[3]) const {
    const char* p = a.base + m * kObj;
    #pragma GCC unroll 16
    for (int i = 0; i < 3; ++i) y[i] = vlkm::load<T>(p + i * idx(sizeof(T)));
  }
  void store(idx m, const V (&x)[3]) const { put<false>(m, x); }
  // The same past the caches (frame/simd.h; base at a 16-byte boundary).
  void storePast(idx m, const V (&x)[3]) const { put<true>(m, x); }
  template <bool Past>
  void put(idx m, const V (&x)[3]) const {
    char* p = a.base + m * kObj;
    const auto wide = [](char* q, auto v) {
      if constexpr (Past) streamStore(q, v);
      else storeWide(q, v);
    };
    if constexpr (kL<T> == 4) {
      const __m128 b0 = _mm_shuffle_ps(x[0], x[0], _MM_SHUFFLE(1, 2, 3, 0));
      const __m128 b1 = _mm_shuffle_ps(x[1], x[1], _MM_SHUFFLE(2, 3, 0, 1));
      const __m128 b2 = _mm_shuffle_ps(x[2], x[2], _MM_SHUFFLE(3, 0, 1, 2));
      wide(p, _mm_blend_ps(_mm_blend_ps(b0, b1, 0x2), b2, 0x4));
      wide(p + 16, _mm_blend_ps(_mm_blend_ps(b1, b2, 0x2), b0, 0x4));
      wide(p + 32, _mm_blend_ps(_mm_blend_ps(b2, b0, 0x2), b1, 0x4));
    } else {
      wide(p, D2(_mm_unpacklo_pd(x[0], x[1])));
      wide(p + 16, D2(_mm_blend_pd(x[2], x[0], 0x2)));
      wide(p + 32, D2(_mm_unpackhi_pd(x[1], x[2])));
    }
  }
  void store1(idx m, const T (&y)[3]) const {
    char* p = a.base + m * kObj;
    #pragma GCC unroll 16
    for (int i = 0; i < 3; ++i) vlkm::store<T>(p + i * idx(sizeof(T)), y[i]);
  }
};

// Pointer-per-element vectors whose objects are adjacent (object stride one
// element): element i of L objects is one whole register.
template <class T, int N>
struct Adjacent {
  char* e[N];
};
template <class T, int N>
struct Gang<T, N, Adjacent<T, N>> {
  using V = Vec<T>;
  static constexpr Kind kind = Kind::Adjacent;
  static constexpr int R = N;
  static constexpr idx kS = idx(sizeof(T));
  Adjacent<T, N> a;
  void raw(idx m, V (&r)[R]) const {
    #pragma GCC unroll 16
    for (int i = 0; i < N; ++i) r[i] = loadL<T>(a.e[i] + m * kS);
  }
  static void toLanes(const V (&r)[R], V (&x)[N]) {
    #pragma GCC unroll 16
    for (int i = 0; i < N; ++i) x[i] = r[i];
  }
  void load1(idx m, T (&y)[N]) const {
    #pragma GCC unroll 16
    for (int i = 0; i < N; ++i) y[i] = vlkm::load<T>(a.e[i] + m * kS);
  }
  void store(idx m, const V (&x)[N]) const {
    #pragma GCC unroll 16
    for (int i = 0; i < N; ++i) storeWide(a.e[i] + m * kS, x[i]);
  }
  void store1(idx m, const T (&y)[N]) const {
    #pragma GCC unroll 16
    for (int i = 0; i < N; ++i) vlkm::store<T>(a.e[i] + m * kS, y[i]);
  }
};

// A single vector that every object meets: read once; as raw registers it
// takes the order of the kind of gang it meets.
template <class T, int N, class A>
struct Gang<T, N, Single<A>> {
  using V = Vec<T>;
  static constexpr Kind kind = Kind::Any;
  T y[N];
  explicit Gang(const Single<A>& s) {
    #pragma GCC unroll 16
    for (int i = 0; i < N; ++i) y[i] = s.ld(0, i);
  }
  // The raw registers beside those of a gang of kind K.
  template <Kind K, int R>
  void pattern(V (&r)[R]) const {
    auto at = [&](int i) { return i < N ? y[i] : T(0); };
    if constexpr (K == Kind::Whole && kL<T> == 4) {
      #pragma GCC unroll 16
      for (int l = 0; l < 4; ++l) r[l] = F4{at(0), at(1), at(2), at(3)};
    } else if constexpr (K == Kind::Whole) {
      #pragma GCC unroll 16
      for (int l = 0; l < 2; ++l) r[2 * l] = D2{at(0), at(1)}, r[2 * l + 1] = D2{at(2), at(3)};
    } else if constexpr (K == Kind::Gather) {
      static_assert(R == 6, "a single vector meets gathered vectors with their third elements apart");
      r[0] = r[1] = F4{y[0], y[1], y[0], y[1]};
      #pragma GCC unroll 16
      for (int k = 2; k < R; ++k) r[k] = F4{y[2], 0.0f, 0.0f, 0.0f};
    } else if constexpr (K == Kind::Packed) {
      // Objects three elements apart: element (q mod 3) in place q of the run.
      #pragma GCC unroll 16
      for (int k = 0; k < R; ++k) r[k] = fromEach<T>([&](int l) { return y[(k * kL<T> + l) % 3]; });
    } else {
      #pragma GCC unroll 16
      for (int i = 0; i < R; ++i) r[i] = splat<V>(y[i]);
    }
  }
  void load1(idx, T (&o)[N]) const {
    #pragma GCC unroll 16
    for (int i = 0; i < N; ++i) o[i] = y[i];
  }
};

// The element vectors of the objects at m, for any gang.
template <class G, class V, int N>
inline void loadLanes(const G& g, idx m, V (&x)[N]) {
  if constexpr (G::kind == Kind::Any) {
    #pragma GCC unroll 16
    for (int i = 0; i < N; ++i) x[i] = splat<V>(g.y[i]);
  } else {
    V r[G::R];
    g.raw(m, r);
    G::toLanes(r, x);
  }
}

// ---- choosing the gangs of a call ---------------------------------------------------
// How an operand's objects move: element by element (Each), whole vectors per
// object (Whole), packed 3-vectors (Packed) or adjacent objects per element
// (Adjacent), gathered float 3-vectors (Gather); a single vector (Any) meets every kind. A pointer-per-element array whose element pointers are
// consecutive holds contiguous vectors, one object stride apart.
template <class T, int N>
bool consecutive(const ListedVecP<T, N>& a) {
  #pragma GCC unroll 16
  for (int i = 1; i < N; ++i)
    if (a.e[i] != a.e[0] + i * idx(sizeof(T))) return false;
  return true;
}
template <class T, int N>
Kind kindOfContig(idx obj) {
  if (N == 3 && obj == 3 * idx(sizeof(T))) return Kind::Packed;
  return N >= 2 && N <= 4 ? Kind::Whole : Kind::Each;
}
template <class T, int N, class A>
Kind kindOf(const A& a) {
  if constexpr (std::is_same_v<A, VecS<T, true>>) return kindOfContig<T, N>(a.obj);
  else if constexpr (std::is_same_v<A, VecL<T, true>>) {
    if (gathers<T, N, A>) return Kind::Gather;
    return N >= 2 && N <= 4 ? Kind::Whole : Kind::Each;
  }
  else if constexpr (std::is_same_v<A, ListedVecP<T, N>>) {
    if (a.obj == idx(sizeof(T))) return Kind::Adjacent;
    return consecutive(a) ? kindOfContig<T, N>(a.obj) : Kind::Each;
  } else if constexpr (isSingle<A>) return Kind::Any;
  else return Kind::Each;
}
// The kind every operand of a call can take.
inline Kind common(Kind a, Kind b) {
  if (a == Kind::Any) return b;
  if (b == Kind::Any || a == b) return a;
  auto wholeOr = [](Kind k) { return k == Kind::Whole || k == Kind::Packed || k == Kind::Gather; };
  if (wholeOr(a) && wholeOr(b)) return Kind::Whole;  // every one of them moves whole vectors too
  return Kind::Each;
}

// The gang of kind K of an operand (K one its kindOf allows, or Each);
// gathered float 3-vectors with their third elements in one register when
// Thirds (kernels that only combine elements lane by lane before toLanes).
template <Kind K, class T, int N, bool Thirds = false, class A>
auto gangOf(const A& a) {
  if constexpr (isSingle<A>) return Gang<T, N, A>(a);
  else if constexpr (K == Kind::Each) return Gang<T, N, A>{a};
  else if constexpr (std::is_same_v<A, ListedVecP<T, N>>) {
    if constexpr (K == Kind::Adjacent) {
      Adjacent<T, N> adj;
      #pragma GCC unroll 16
      for (int i = 0; i < N; ++i) adj.e[i] = a.e[i];
      return Gang<T, N, Adjacent<T, N>>{adj};
    } else if constexpr (K == Kind::Packed && N == 3) {
      return Gang<T, 3, Packed3<T>>{Packed3<T>{a.e[0]}};
    } else if constexpr (N >= 2 && N <= 4) {
      return Gang<T, N, VecS<T, true>>{VecS<T, true>{a.e[0], a.obj, {}}};
    } else {
      return Gang<T, N, A>{a};
    }
  } else if constexpr (K == Kind::Gather && gathers<T, N, A>) {
    return Gang<T, 3, Gathered<A, Thirds>>{a};
  } else if constexpr (K == Kind::Packed && N == 3 && std::is_same_v<A, VecS<T, true>>) {
    return Gang<T, 3, Packed3<T>>{Packed3<T>{a.base}};
  } else if constexpr (contigVec<A> && N >= 2 && N <= 4) {
    return Gang<T, N, A>{a};
  } else {
    return Gang<T, N, A>{a};
  }
}

// Pointer-per-object operands with offset 0 as their entries alone (other operands as they are).
template <class T, class A>
bool noOffset(const A& a) {
  if constexpr (std::is_same_v<A, VecL<T, true>>) return a.off == 0;
  else return true;
}
template <class T, class A>
auto atEntries(const A& a) {
  if constexpr (std::is_same_v<A, VecL<T, true>>) return AtEntries<T>{a.pp};
  else return a;
}
template <class T, int N, class A>
constexpr bool perObjectVec = std::is_same_v<A, VecL<T, true>> && N >= 2 && N <= 4;

// f(gangs...) with the gangs of the one kind all operands can take; where
// every pointer-per-object operand has offset 0, whole or gathered vectors are
// moved from the entries themselves.
template <class T, int N, bool Thirds = false, class F, class... A>
decltype(auto) withGangs(const F& f, const A&... a) {
  Kind k = Kind::Any;
  ((k = common(k, kindOf<T, N>(a))), ...);
  if constexpr ((perObjectVec<T, N, A> || ...)) {
    if ((k == Kind::Whole || k == Kind::Gather) && (noOffset<T>(a) && ...)) {
      if (k == Kind::Whole) return f(gangOf<Kind::Whole, T, N>(atEntries<T>(a))...);
      if constexpr ((gathers<T, N, A> || ...)) return f(gangOf<Kind::Gather, T, N, Thirds>(atEntries<T>(a))...);
    }
  }
  switch (k) {
    case Kind::Packed: return f(gangOf<Kind::Packed, T, N>(a)...);
    case Kind::Whole: return f(gangOf<Kind::Whole, T, N>(a)...);
    case Kind::Adjacent: return f(gangOf<Kind::Adjacent, T, N>(a)...);
    case Kind::Gather:
      if constexpr ((gathers<T, N, A> || ...)) return f(gangOf<Kind::Gather, T, N, Thirds>(a)...);
      else return f(gangOf<Kind::Each, T, N>(a)...);
    default: return f(gangOf<Kind::Each, T, N>(a)...);
  }
}

}  // namespace lanes
}  // namespace vlkm
