// FrobNorm: square root of the sum of the squares of a matrix, in the element
// type. Every square, sum and root is rounded once in T. A plain sum at the
// range limits is formed again over exactly scaled elements (norm_range.h).
//
// The grouping of the additions is fixed per kernel and case and decides the
// last bits. Groupings are written once as templates on the value type, so the
// same formula serves one matrix (T) or several matrices side by side, one per
// SIMD lane (four floats or two doubles): the small square float arrays go four
// at a time, the small square double arrays two at a time, from the first
// matrix of each run (the whole array serially, one chunk in parallel).
//
// All squares are >= +0 (or NaN), so a sum that starts at +0 and takes one term
// equals the term.
#include <smmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "frame/access.h"
#include "frame/check.h"
#include "frame/measure.h"
#include "frame/parallel.h"
#include "reductions/norm_range.h"
#include "reductions/roads.h"
#include "reductions/sums.h"
#include "reductions/thresholds.h"
#include "vlkm.h"

namespace vlkm {
namespace {

// ---- values: one matrix (T) or one matrix per lane ----------------------------
struct F4 {
  __m128 v;
};
inline F4 operator+(F4 a, F4 b) { return {_mm_add_ps(a.v, b.v)}; }
inline F4 operator*(F4 a, F4 b) { return {_mm_mul_ps(a.v, b.v)}; }
struct D2 {
  __m128d v;
};
inline D2 operator+(D2 a, D2 b) { return {_mm_add_pd(a.v, b.v)}; }
inline D2 operator*(D2 a, D2 b) { return {_mm_mul_pd(a.v, b.v)}; }

// Packed roots of four floats or two doubles, the lanes whose sums are at the
// range limits, and moves between a register and memory.
inline __m128 sqrtLanes(__m128 v) { return _mm_sqrt_ps(v); }
inline __m128d sqrtLanes(__m128d v) { return _mm_sqrt_pd(v); }
inline int offLanes(__m128 s) {
  return _mm_movemask_ps(_mm_or_ps(_mm_cmplt_ps(s, _mm_set1_ps(norm::Range<float>::low)),
                                   _mm_cmpeq_ps(s, _mm_set1_ps(std::numeric_limits<float>::infinity()))));
}
inline int offLanes(__m128d s) {
  return _mm_movemask_pd(_mm_or_pd(_mm_cmplt_pd(s, _mm_set1_pd(norm::Range<double>::low)),
                                   _mm_cmpeq_pd(s, _mm_set1_pd(std::numeric_limits<double>::infinity()))));
}
inline void toMemory(float* p, __m128 v) { _mm_storeu_ps(p, v); }
inline void toMemory(double* p, __m128d v) { _mm_storeu_pd(p, v); }
inline void fromMemory(const float* p, __m128& v) { v = _mm_loadu_ps(p); }
inline void fromMemory(const double* p, __m128d& v) { v = _mm_loadu_pd(p); }

// Value type of N matrices of T side by side and its load of one element of
// each (`obj` bytes apart).
template <class T, int N>
struct Lanes;
template <class T>
struct Lanes<T, 1> {
  using V = T;
  static V make(const char* e, idx) { return load<T>(e); }
};
template <>
struct Lanes<float, 4> {
  using V = F4;
  static V make(const char* e, idx obj) {
    return {_mm_setr_ps(load<float>(e), load<float>(e + obj), load<float>(e + 2 * obj), load<float>(e + 3 * obj))};
  }
};
template <>
struct Lanes<double, 2> {
  using V = D2;
  static V make(const char* e, idx obj) { return {_mm_setr_pd(load<double>(e), load<double>(e + obj))}; }
};

// One matrix of the standard or pointer-per-object layout: element (j, i) at
// p + j*row + i*el; `sq` forms the squares (plain, or of scaled elements).
template <class T, class Sq = norm::Square<T>>
struct View {
  const char* p;
  idx row, el;
  Sq sq = {};
  T ld(idx j, idx i) const { return load<T>(p + j * row + i * el); }
  T q(idx j, idx i) const { return sq(ld(j, i)); }
  bool packed(idx w) const { return row == el * w; }
  template <class S>
  View<T, S> with(S s) const {
    return {p, row, el, s};
  }
  // Every element of a w x h matrix, in no particular order.
  template <class F>
  void each(idx w, idx h, F&& f) const {
    for (idx j = 0; j < h; ++j)
      for (idx i = 0; i < w; ++i) f(ld(j, i));
  }
};
template <class A>
View<typename A::value_type> viewOf(const A& a, idx m) {
  return {a.addr(m, 0, 0), a.row, a.elemStride()};
}

// The norm of matrix m (w x h) of an accessor from its plain sum of squares
// `sum(view)`; at the range limits the same sum over the scaled elements. The
// cold road takes `sum` by value, so nothing of the caller's loop escapes.
template <class A, class Sum, class T>
[[gnu::noinline, gnu::cold]] T normAgain(const A& a, idx m, idx w, idx h, Sum sum, T s) {
  const auto v = viewOf(a, m);
  return norm::rescaled(s, [&](auto f) { v.each(w, h, f); }, [&](auto sq) { return sum(v.with(sq)); });
}
template <class A, class Sum>
[[gnu::always_inline]] inline auto normAt(const A& a, idx m, idx w, idx h, const Sum& sum) {
  const auto s = sum(viewOf(a, m));
  return norm::offRange(s) ? normAgain(a, m, w, h, sum, s) : std::sqrt(s);
}

// Squares of N consecutive matrices of a standard-layout contiguous run, one
// matrix per lane: element (j, i) of lane l at p + l*obj + j*row + i*sizeof(T).
template <class T, int N>
struct Group {
  using L = Lanes<T, N>;
  using V = typename L::V;
  const char* p;
  idx obj, row;
  V q(idx j, idx i) const {
    const V y = L::make(p + j * row + i * idx(sizeof(T)), obj);
    return y * y;
  }
};

// A run: elements in memory order, `len` of them `step` bytes apart.
template <class T, class Sq = norm::Square<T>>
struct Run {
  const char* p;
  idx step, len;
  Sq sq = {};
  T t(idx i) const { return sq(load<T>(p + i * step)); }
};
// The runs of a matrix: one run of all elements when its rows are packed, else
// one per row.
template <class T, class Sq, class F>
void forRuns(const View<T, Sq>& v, idx w, idx h, bool packed, F&& f) {
  if (packed) {
    f(Run<T, Sq>{v.p, v.el, w * h, v.sq});
  } else {
    for (idx j = 0; j < h; ++j) f(Run<T, Sq>{v.p + j * v.row, v.el, w, v.sq});
  }
}

inline std::uintptr_t address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }
// Elements before the first 16-byte boundary at or after p.
template <class T>
idx head16(const void* p) {
  return idx(((16 - address(p) % 16) % 16) / sizeof(T));
}

// Running sum: S + t(i) for i in [from, to).
template <class T, class R>
T running(T s, const R& r, idx from, idx to) {
  for (idx i = from; i < to; ++i) s = s + r.t(i);
  return s;
}

// ---- fixed formulas; q(j, k) is the square of element (row j, column k) --------
// Always inlined: each compiles to straight-line code in its kernel.
template <class Q>
[[gnu::always_inline]] inline auto sum2x2(const Q& q) {
  return (q(1, 0) + q(1, 1)) + (q(0, 0) + q(0, 1));
}
// (c0 + c1) + c2, or (c2 + c0) + c1, with c(k) = (q(0,k) + q(1,k)) + q(2,k).
template <bool LastFirst, class Q>
[[gnu::always_inline]] inline auto sum3x3Cols(const Q& q) {
  auto c = [&](idx k) { return (q(0, k) + q(1, k)) + q(2, k); };
  if constexpr (LastFirst) return (c(2) + c(0)) + c(1);
  else return (c(0) + c(1)) + c(2);
}
// Four columns, each c(k) = (q(0,k) + q(1,k)) + (q(2,k) + q(3,k)) or, chained,
// ((q(0,k) + q(1,k)) + q(2,k)) + q(3,k); combined (c0 + c2) + (c1 + c3) or
// (c0 + c1) + (c2 + c3).
template <bool Chained, bool Adjacent, class Q>
[[gnu::always_inline]] inline auto sum4x4Cols(const Q& q) {
  auto c = [&](idx k) {
    if constexpr (Chained) return ((q(0, k) + q(1, k)) + q(2, k)) + q(3, k);
    else return (q(0, k) + q(1, k)) + (q(2, k) + q(3, k));
  };
  if constexpr (Adjacent) return (c(0) + c(1)) + (c(2) + c(3));
  else return (c(0) + c(2)) + (c(1) + c(3));
}
// c(k) = ((q(0,k) + q(1,k)) + (q(2,k) + q(3,k))) + q(4,k); combined
// ((c0 + c2) + (c1 + c3)) + c4 or ((c0 + c1) + (c2 + c3)) + c4.
template <bool Adjacent, class Q>
[[gnu::always_inline]] inline auto sum5x5Cols(const Q& q) {
  auto c = [&](idx k) { return ((q(0, k) + q(1, k)) + (q(2, k) + q(3, k))) + q(4, k); };
  if constexpr (Adjacent) return ((c(0) + c(1)) + (c(2) + c(3))) + c(4);
  else return ((c(0) + c(2)) + (c(1) + c(3))) + c(4);
}
// Strided float 5x5: four running sums over fixed element lists; s1 and s3
// take columns 2 and 3 from the top.
template <class Q>
[[gnu::always_inline]] inline auto sum5x5Lists(const Q& q) {
  static constexpr int kS0[7][2] = {{1, 0}, {0, 4}, {2, 0}, {3, 0}, {2, 4}, {4, 0}, {4, 4}};
  static constexpr int kS2[6][2] = {{1, 1}, {1, 4}, {2, 1}, {3, 1}, {3, 4}, {4, 1}};
  auto s0 = q(0, 0), s1 = q(0, 2), s2 = q(0, 1), s3 = q(0, 3);
  for (const auto& e : kS0) s0 = s0 + q(e[0], e[1]);
  for (const auto& e : kS2) s2 = s2 + q(e[0], e[1]);
  for (idx j = 1; j < 5; ++j) {
    s1 = s1 + q(j, 2);
    s3 = s3 + q(j, 3);
  }
  return (s0 + s2) + (s1 + s3);
}
// Float 3x3 four at a time, e(k) the squares in row-major order.
template <class Q>
[[gnu::always_inline]] inline auto sum3x3Quad(const Q& q) {
  auto e = [&](idx k) { return q(k / 3, k % 3); };
  return (((e(0) + e(1)) + e(8)) + (e(2) + e(3))) + ((e(4) + e(5)) + (e(6) + e(7)));
}
// Double 3x3 two at a time.
template <class Q>
[[gnu::always_inline]] inline auto sum3x3Pair(const Q& q) {
  return (((q(0, 0) + q(0, 1)) + q(2, 2)) + (q(0, 2) + q(1, 2))) + ((q(1, 0) + q(1, 1)) + (q(2, 0) + q(2, 1)));
}
// Float 6x6: d(k) = (q(0,k) + q(2,k)) + q(4,k), f(k) = (q(1,k) + q(3,k)) + q(5,k).
template <bool Aligned, class Q>
[[gnu::always_inline]] inline auto sum6x6f(const Q& q) {
  auto d = [&](idx k) { return (q(0, k) + q(2, k)) + q(4, k); };
  auto f = [&](idx k) { return (q(1, k) + q(3, k)) + q(5, k); };
  if constexpr (Aligned) {
    auto c = [&](idx k) { return ((q(0, k) + q(1, k)) + (q(2, k) + q(3, k))) + (q(4, k) + q(5, k)); };
    return ((c(0) + c(2)) + (c(1) + c(3))) + ((d(4) + f(4)) + (d(5) + f(5)));
  } else {
    auto c = [&](idx k) { return ((q(0, k) + q(1, k)) + q(5, k)) + ((q(2, k) + q(3, k)) + q(4, k)); };
    const auto g0 = c(0) + d(4), g1 = c(1) + d(5), g2 = c(2) + f(4), g3 = c(3) + f(5);
    return (g0 + g2) + (g1 + g3);
  }
}
// Double 4x4: h(l) = (w(0,l) + w(1,l)) + (w(2,l) + w(3,l)), w(j,l) = q(j,l) + q(j,l+2).
template <class Q>
[[gnu::always_inline]] inline auto sum4x4d(const Q& q) {
  auto w = [&](idx j, idx l) { return q(j, l) + q(j, l + 2); };
  auto h = [&](idx l) { return (w(0, l) + w(1, l)) + (w(2, l) + w(3, l)); };
  return h(0) + h(1);
}
// Double 6x6: the matrix as 18 neighbouring pairs v(n) = q(n/3, 2*(n%3) + l).
template <class Q>
[[gnu::always_inline]] inline auto sum6x6d(const Q& q) {
  auto h = [&](idx l) {
    auto v = [&](idx n) { return q(n / 3, 2 * (n % 3) + l); };
    return ((((v(0) + v(1)) + (v(2) + v(3))) + (v(16) + v(17))) + ((v(4) + v(5)) + (v(6) + v(7)))) +
           (((v(8) + v(9)) + (v(10) + v(11))) + ((v(12) + v(13)) + (v(14) + v(15))));
  };
  return h(0) + h(1);
}

// ---- run rules -------------------------------------------------------------------
// Four-way block sum: a head to s0, blocks of eight spread over four sums by a
// map (identity 0,1,2,3 or gathered 0,2,1,3, twice), a tail to s0. The sums
// carry across the runs of one matrix.
struct FourWay {
  float s[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  template <class R>
  void run(const R& r, idx head, bool gathered) {
    static constexpr int kMap[2][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}};
    const int* map = kMap[gathered ? 1 : 0];
    const idx h = std::min(head, r.len);
    s[0] = running(s[0], r, 0, h);
    idx i = h;
    for (; i + 8 <= r.len; i += 8)
      for (idx p = 0; p < 8; ++p) s[map[p % 4]] = s[map[p % 4]] + r.t(i + p);
    s[0] = running(s[0], r, i, r.len);
  }
  float sum() const { return (s[0] + s[2]) + (s[1] + s[3]); }
};

// Blocks of eight from element `from`, continuing the total S.
//   float:  A = (S, 0, 0, 0), B = 0; Ak += t(k), Bk += t(4+k);
//           S = (C0 + C1) + (C2 + C3), Ck = Ak + Bk.
//   double: a0 = S, a1 = b0 = b1 = 0; a0 += t0, a1 += t1, b0 += t2, b1 += t3,
//           a0 += t4, a1 += t5, b0 += t6, b1 += t7; S = (a0 + b0) + (a1 + b1).
template <class T, class R>
T blocksOf8(T s, const R& r, idx from, idx blocks) {
  if (blocks == 0) return s;
  // float: a = A0..A3, b = B0..B3; double: a = (a0, a1, b0, b1), b unused.
  T a[4] = {s, T(0), T(0), T(0)}, b[4] = {T(0), T(0), T(0), T(0)};
  for (idx u = 0; u < blocks; ++u)
    for (idx p = 0; p < 8; ++p) {
      T& acc = sizeof(T) == 8 || p < 4 ? a[p % 4] : b[p - 4];
      acc = acc + r.t(from + 8 * u + p);
    }
  if constexpr (sizeof(T) == 4) return ((a[0] + b[0]) + (a[1] + b[1])) + ((a[2] + b[2]) + (a[3] + b[3]));
  else return (a[0] + a[2]) + (a[1] + a[3]);
}

// Even/odd pairs of a sequence, continuing S: S takes the even, U the odd
// terms, then S + U, then a last odd term.
template <class T, class R>
T evenOdd(T s, const R& r) {
  T u = T(0);
  for (idx p = 0; p + 1 < r.len; p += 2) {
    s = s + r.t(p);
    u = u + r.t(p + 1);
  }
  if (r.len >= 2) s = s + u;
  if (r.len % 2) s = s + r.t(r.len - 1);
  return s;
}

// Pointer-per-element matrix m: e(k) is the square of element k (row-major).
template <class T, class Sq = norm::Square<T>>
struct PElems {
  const void* pp;
  idx off;  // PtrOffset plus m * ObjStride
  idx len;
  Sq sq = {};
  T x(idx k) const { return load<T>(entry(pp, k) + off); }
  T t(idx k) const { return sq(x(k)); }
  template <class S>
  PElems<T, S> with(S s) const {
    return {pp, off, len, s};
  }
};
template <class T>
PElems<T> elemsOf(const MatP<T>& a, idx m, idx n) {
  return {a.pp, a.off + m * a.obj, n};
}

// The norm of pointer-per-element matrix m (n elements) from its plain sum `sum(e)`.
template <class T, class Sum>
[[gnu::noinline, gnu::cold]] T normAgainP(const MatP<T>& a, idx m, idx n, Sum sum, T s) {
  const auto e = elemsOf(a, m, n);
  return norm::rescaled(s, [&](auto f) {
    for (idx k = 0; k < n; ++k) f(e.x(k));
  }, [&](auto sq) { return sum(e.with(sq)); });
}
template <class T, class Sum>
[[gnu::always_inline]] inline T normAtP(const MatP<T>& a, idx m, idx n, const Sum& sum) {
  const T s = sum(elemsOf(a, m, n));
  return norm::offRange(s) ? normAgainP(a, m, n, sum, s) : std::sqrt(s);
}

// ---- sums of squares of one matrix, per kernel -----------------------------------
template <class V>
auto scalarQ(const V& v) {
  return [&v](idx j, idx i) { return v.q(j, i); };
}

// Single float matrix, standard layout.
template <class V>
float sumM32(const V& v, idx w, idx h) {
  const auto q = scalarQ(v);
  if (w == h) {
    switch (w) {
      case 1: return q(0, 0);
      case 2: return sum2x2(q);
      case 3: return sum3x3Cols<false>(q);
      case 4: return v.el == 4 ? sum4x4Cols<false, false>(q) : sum4x4Cols<true, true>(q);
      case 5: return v.el == 4 ? sum5x5Cols<false>(q) : sum5x5Lists(q);
      default: break;
    }
  }
  FourWay f;
  const bool packed = v.packed(w);
  if (address(v.p) % 4 != 0) {
    forRuns(v, w, h, false, [&](const auto& r) { f.run(r, 0, true); });
  } else if (packed && v.el == 4) {
    const idx hd = head16<float>(v.p);
    forRuns(v, w, h, true, [&](const auto& r) { f.run(r, hd, false); });
  } else {
    forRuns(v, w, h, packed, [&](const auto& r) { f.run(r, 0, v.el != 4); });
  }
  return f.sum();
}

// Single double matrix, standard layout: rows in turn, blocks of eight columns.
template <class V>
double sumM64(const V& v, idx w, idx h) {
  double s = 0.0;
  forRuns(v, w, h, false, [&](const auto& r) {
    s = blocksOf8(s, r, 0, r.len / 8);
    s = running(s, r, 8 * (r.len / 8), r.len);
  });
  return s;
}

// Which strided rules apply: the double pointer-per-object strided kernel has
// two cases of its own; the pointer-per-object contiguous kernels use block
// runs where the others use even/odd pairs.
enum class Strided { Plain, L64, LContig };

// Pointer-per-object contiguous block run, continuing S.
template <class T, class R>
T blockRun(T s, const R& r) {
  if (address(r.p) % sizeof(T) != 0) return running(s, r, 0, r.len);
  const idx h = head16<T>(r.p);
  if (r.len < h + 8) return running(s, r, 0, r.len);
  s = running(s, r, 0, h);
  const idx blocks = (r.len - h) / 8;
  s = blocksOf8(s, r, h, blocks);
  return running(s, r, h + 8 * blocks, r.len);
}

template <Strided K, class T, class Sq>
T sumStrided(const View<T, Sq>& v, idx w, idx h) {
  const bool packed = v.packed(w);
  T s = T(0);
  auto rowRun = [&](idx j) { return Run<T, Sq>{v.p + j * v.row, v.el, w, v.sq}; };
  auto r3 = [&](idx j) { return (v.q(j, 0) + v.q(j, 1)) + v.q(j, 2); };
  if (w == 3 && h == 3) {
    forRuns(v, w, h, false, [&](const auto& r) { s = running(s, r, 0, r.len); });
  } else if (!packed && w >= 4 && w <= 6) {
    forRuns(v, w, h, false, [&](const auto& r) { s = running(s, r, 0, r.len); });
  } else if (packed && w == 4 && K != Strided::L64) {
    for (idx j = 0; j < h; ++j) s = s + (((v.q(j, 0) + v.q(j, 1)) + v.q(j, 2)) + v.q(j, 3));
  } else if (packed && w >= 4 && w <= 6) {
    for (idx j = 0; j < h; ++j) {
      s = s + v.q(j, w - 1);
      s = running(s, rowRun(j), 0, w - 1);
    }
  } else if (K == Strided::L64 && w == 3) {
    T u = T(0);
    for (idx j = 0; j + 1 < h; j += 2) {
      s = packed ? s + r3(j) : running(s, rowRun(j), 0, 3);
      u = u + r3(j + 1);
    }
    if (h >= 2) s = s + u;
    if (h % 2) s = running(s, rowRun(h - 1), 0, 3);
  } else if (K == Strided::LContig) {
    forRuns(v, w, h, packed, [&](const auto& r) { s = blockRun(s, r); });
  } else {
    forRuns(v, w, h, packed, [&](const auto& r) { s = evenOdd(s, r); });
  }
  return s;
}

// Standard-layout contiguous float arrays, sizes other than 3x3 and 4x4.
template <class V>
float sumContig32(const V& v, idx w, idx h, bool aligned16) {
  const auto q = scalarQ(v);
  if (w == h && w == 5) return sum5x5Cols<false>(q);
  if (w == h && w == 6) return aligned16 ? sum6x6f<true>(q) : sum6x6f<false>(q);
  FourWay f;
  const bool packed = v.packed(w);
  const idx hd = packed ? head16<float>(v.p) : 0;
  forRuns(v, w, h, packed, [&](const auto& r) { f.run(r, hd, false); });
  return f.sum();
}

// Standard-layout contiguous double arrays, sizes other than 3x3 and 4x4.
template <class V>
double sumContig64(const V& v, idx w, idx h) {
  const auto q = scalarQ(v);
  if (w == h && w == 5) return sum5x5Cols<true>(q);
  if (w == h && w == 6) return sum6x6d(q);
  double s0 = 0.0, s1 = 0.0;
  forRuns(v, w, h, v.packed(w), [&](const auto& r) {
    idx i = 0;
    if (address(r.p) % 16 != 0) s0 = s0 + r.t(i++);
    for (; i + 4 <= r.len; i += 4) {
      s0 = s0 + r.t(i);
      s1 = s1 + r.t(i + 1);
      s0 = s0 + r.t(i + 2);
      s1 = s1 + r.t(i + 3);
    }
    s0 = running(s0, r, i, r.len);
  });
  return s0 + s1;
}

// ---- runs of matrices --------------------------------------------------------------
// Every matrix (w x h) of the run by one rule, `sum` taking any view.
template <class A, class T, class F>
VlkStatusCode eachMatrix(const A& a, const Plain<T>& dst, idx w, idx h, idx count, F&& sum) {
  for (idx m = 0; m < count; ++m) dst.st(m, normAt(a, m, w, h, sum));
  return vlkStatusOk;
}

// Matrix m (square, of order n) of a group at the range limits: its sum again,
// by the group's formula, over the scaled elements.
template <class A, class F, class T>
[[gnu::noinline, gnu::cold]] T groupAgain(const A& a, idx m, idx n, const F& formula, T s) {
  return normAgain(a, m, n, n, [&formula](const auto& v) { return formula(scalarQ(v)); }, s);
}
// The N roots r of the sums s of matrices [m, m + N), the lanes of `mask`
// taken again.
template <class T, int N, class R, class A, class F>
[[gnu::noinline, gnu::cold]] R mendLanes(int mask, R s, R r, const A& a, idx m, idx n, const F& formula) {
  T sv[N], rv[N];
  toMemory(sv, s);
  toMemory(rv, r);
  for (int l = 0; l < N; ++l)
    if (mask & (1 << l)) rv[l] = groupAgain(a, m + l, n, formula, sv[l]);
  fromMemory(rv, r);
  return r;
}

// Matrices [m, m + N) (square, of order n) of the run by one formula, one per
// lane, their roots stored together; a lane at the range limits sums its
// matrix again by the same formula.
template <int N, class A, class T, class F>
void group(const A& a, const Plain<T>& dst, idx m, idx n, const F& formula) {
  const Group<T, N> g{a.addr(m, 0, 0), a.obj, a.row};
  const auto s = formula([&g](idx j, idx i) { return g.q(j, i); });
  if constexpr (N == 1) {
    dst.st(m, norm::offRange(s) ? groupAgain(a, m, n, formula, s) : std::sqrt(s));
  } else {
    auto r = sqrtLanes(s.v);
    if (const int mask = offLanes(s.v)) r = mendLanes<T, N>(mask, s.v, r, a, m, n, formula);
    std::memcpy(dst.addr(m), &r, sizeof(r));
  }
}

// The first N * floor(count / N) matrices of the run N at a time by `inGroup`,
// the others one by one by `alone`.
template <int N, class A, class T, class G, class S>
VlkStatusCode grouped(const A& a, const Plain<T>& dst, idx n, idx count, G&& inGroup, S&& alone) {
  idx m = 0;
  for (; m + N <= count; m += N) group<N>(a, dst, m, n, inGroup);
  for (; m < count; ++m) group<1>(a, dst, m, n, alone);
  return vlkStatusOk;
}

// A formula template as one callable for every value type (scalar or lanes).
#define VLKM_FORMULA(f) [](const auto& q) { return f(q); }

template <class A>
VlkStatusCode runContig32(const A& a, const Plain<float>& dst, idx w, idx h, idx count) {
  if (w == h && w == 3)
    return grouped<4>(a, dst, 3, count, VLKM_FORMULA(sum3x3Quad), VLKM_FORMULA(sum3x3Cols<false>));
  if (w == h && w == 4)
    return grouped<4>(a, dst, 4, count, VLKM_FORMULA((sum4x4Cols<false, true>)),
                      VLKM_FORMULA((sum4x4Cols<false, false>)));
  const bool aligned16 = (address(a.base) | std::uintptr_t(a.row) | std::uintptr_t(a.obj)) % 16 == 0;
  return eachMatrix(a, dst, w, h, count, [=](const auto& v) { return sumContig32(v, w, h, aligned16); });
}

template <class A>
VlkStatusCode runContig64(const A& a, const Plain<double>& dst, idx w, idx h, idx count) {
  if (w == h && w == 3)
    return grouped<2>(a, dst, 3, count, VLKM_FORMULA(sum3x3Pair), VLKM_FORMULA(sum3x3Cols<true>));
  if (w == h && w == 4) return grouped<2>(a, dst, 4, count, VLKM_FORMULA(sum4x4d), VLKM_FORMULA(sum4x4d));
  return eachMatrix(a, dst, w, h, count, [=](const auto& v) { return sumContig64(v, w, h); });
}

#undef VLKM_FORMULA

template <Strided K, class A, class T>
VlkStatusCode runStrided(const A& a, const Plain<T>& dst, idx w, idx h, idx count) {
  return eachMatrix(a, dst, w, h, count, [=](const auto& v) { return sumStrided<K>(v, w, h); });
}

// Pointer-per-element arrays: 3x3 as a running sum, other sizes by pair sums.
template <class T>
VlkStatusCode runP(const MatP<T>& a, const Plain<T>& dst, idx w, idx h, idx count) {
  const idx n = w * h;
  const bool chain = w == 3 && h == 3;
  for (idx m = 0; m < count; ++m)
    dst.st(m, normAtP(a, m, n, [=](const auto& e) { return chain ? running(T(0), e, 0, n) : red::pairSum(e); }));
  return vlkStatusOk;
}

// Parallel thresholds (thresholds.h): contiguous call, strided call.
template <class T>
constexpr red::Limits kLimitsS = red::kFrobLimitsS<T>;
constexpr red::Limits kLimitsL = red::kFrobLimitsL;
template <class T>
constexpr std::int64_t kLimitP = red::kFrobLimitP<T>;
using red::frobMeasure;

}  // namespace

// ---- kernels ---------------------------------------------------------------------
VlkStatusCode ownFrobNorm_m_32f(const float* pSrc, int rowS, int elS, int width, int height, float* pDst) {
  store<float>(pDst, normAt(mat1(pSrc, rowS, elS), 0, width, height,
                            [=](const auto& v) { return sumM32(v, width, height); }));
  return vlkStatusOk;
}
VlkStatusCode ownFrobNorm_m_64f(const double* pSrc, int rowS, int elS, int width, int height, double* pDst) {
  store<double>(pDst, normAt(mat1(pSrc, rowS, elS), 0, width, height,
                             [=](const auto& v) { return sumM64(v, width, height); }));
  return vlkStatusOk;
}
template <class T>
VlkStatusCode ownFrobNorm_m_P(const T** ppSrc, int off, int width, int height, T* pDst) {
  store<T>(pDst, normAtP(mat1P(ptrs(ppSrc), off, width), 0, idx(width) * height,
                         [](const auto& e) { return red::pairSum(e); }));
  return vlkStatusOk;
}

template <class T>
VlkStatusCode ownFrobNorm_ma_Contig(const T* pSrc, int objS, int rowS, int, int width, int height, T* pDst,
                                    int count) {
  const auto src = matS<true>(pSrc, objS, rowS);
  if constexpr (sizeof(T) == 4) return runContig32(src, plain(pDst), width, height, count);
  else return runContig64(src, plain(pDst), width, height, count);
}
template <class T>
VlkStatusCode ownFrobNorm_ma_Strided(const T* pSrc, int objS, int rowS, int elS, int width, int height, T* pDst,
                                     int count) {
  return runStrided<Strided::Plain>(matS(pSrc, objS, rowS, elS), plain(pDst), width, height, count);
}
template <class T>
VlkStatusCode ownFrobNorm_ma_L_Contig(const T** ppSrc, int off, int rowS, int, int width, int height, T* pDst,
                                      int count) {
  return runStrided<Strided::LContig>(matL<true>(ptrs(ppSrc), off, rowS), plain(pDst), width, height, count);
}
template <class T>
VlkStatusCode ownFrobNorm_ma_L_Strided(const T** ppSrc, int off, int rowS, int elS, int width, int height, T* pDst,
                                       int count) {
  constexpr Strided K = sizeof(T) == 8 ? Strided::L64 : Strided::Plain;
  return runStrided<K>(matL(ptrs(ppSrc), off, rowS, elS), plain(pDst), width, height, count);
}
template <class T>
VlkStatusCode ownFrobNorm_ma_P(const T** ppSrc, int off, int objS, int width, int height, T* pDst, int count) {
  return runP(matP(ptrs(ppSrc), off, objS, width), plain(pDst), width, height, count);
}

// ---- parallel wrappers: each region runs its kernel on the chunk -------------------
template <class T>
VlkStatusCode ownOMP_vlkmFrobNorm_ma(const T* pSrc, int objS, int rowS, int elS, int width, int height, T* pDst,
                                     int count) {
  const auto dst = plain(pDst);
  if (contiguous<T>(elS)) {
    const auto src = matS<true>(pSrc, objS, rowS);
    return runChunks(count, {}, [&](idx s, idx n, void*) {
      if constexpr (sizeof(T) == 4) return runContig32(src.at(s), dst.at(s), width, height, n);
      else return runContig64(src.at(s), dst.at(s), width, height, n);
    });
  }
  const auto src = matS(pSrc, objS, rowS, elS);
  return runChunks(count, {}, [&](idx s, idx n, void*) {
    return runStrided<Strided::Plain>(src.at(s), dst.at(s), width, height, n);
  });
}
template <class T>
VlkStatusCode ownOMP_vlkmFrobNorm_ma_L(const T** ppSrc, int off, int rowS, int elS, int width, int height,
                                       T* pDst, int count, int threads = 0) {
  const auto dst = plain(pDst);
  if (contiguous<T>(elS)) {
    const auto src = matL<true>(ptrs(ppSrc), off, rowS);
    return runChunks(count, Frame{false, 0, nullptr, threads}, [&](idx s, idx n, void*) {
      return runStrided<Strided::LContig>(src.at(s), dst.at(s), width, height, n);
    });
  }
  constexpr Strided K = sizeof(T) == 8 ? Strided::L64 : Strided::Plain;
  const auto src = matL(ptrs(ppSrc), off, rowS, elS);
  return runChunks(count, Frame{false, 0, nullptr, threads}, [&](idx s, idx n, void*) { return runStrided<K>(src.at(s), dst.at(s), width, height, n); });
}
template <class T>
VlkStatusCode ownOMP_vlkmFrobNorm_ma_P(const T** ppSrc, int off, int objS, int width, int height, T* pDst,
                                       int count, int threads = 0) {
  const auto dst = plain(pDst);
  const auto src = matP(ptrs(ppSrc), off, objS, width);
  return runChunks(count, Frame{false, 0, nullptr, threads}, [&](idx s, idx n, void*) { return runP(src.at(s), dst.at(s), width, height, n); });
}

// Kernel and wrapper names by element type.
inline constexpr auto ownFrobNorm_m_32f_P = ownFrobNorm_m_P<float>;
inline constexpr auto ownFrobNorm_m_64f_P = ownFrobNorm_m_P<double>;
inline constexpr auto ownFrobNorm_ma_32f_Contig = ownFrobNorm_ma_Contig<float>;
inline constexpr auto ownFrobNorm_ma_64f_Contig = ownFrobNorm_ma_Contig<double>;
inline constexpr auto ownFrobNorm_ma_32f_Strided = ownFrobNorm_ma_Strided<float>;
inline constexpr auto ownFrobNorm_ma_64f_Strided = ownFrobNorm_ma_Strided<double>;
inline constexpr auto ownFrobNorm_ma_32f_L_Contig = ownFrobNorm_ma_L_Contig<float>;
inline constexpr auto ownFrobNorm_ma_64f_L_Contig = ownFrobNorm_ma_L_Contig<double>;
inline constexpr auto ownFrobNorm_ma_32f_L_Strided = ownFrobNorm_ma_L_Strided<float>;
inline constexpr auto ownFrobNorm_ma_64f_L_Strided = ownFrobNorm_ma_L_Strided<double>;
inline constexpr auto ownFrobNorm_ma_32f_P = ownFrobNorm_ma_P<float>;
inline constexpr auto ownFrobNorm_ma_64f_P = ownFrobNorm_ma_P<double>;
inline constexpr auto ownOMP_vlkmFrobNorm_ma_32f = ownOMP_vlkmFrobNorm_ma<float>;
inline constexpr auto ownOMP_vlkmFrobNorm_ma_64f = ownOMP_vlkmFrobNorm_ma<double>;
inline constexpr auto ownOMP_vlkmFrobNorm_ma_32f_L = ownOMP_vlkmFrobNorm_ma_L<float>;
inline constexpr auto ownOMP_vlkmFrobNorm_ma_64f_L = ownOMP_vlkmFrobNorm_ma_L<double>;
inline constexpr auto ownOMP_vlkmFrobNorm_ma_32f_P = ownOMP_vlkmFrobNorm_ma_P<float>;
inline constexpr auto ownOMP_vlkmFrobNorm_ma_64f_P = ownOMP_vlkmFrobNorm_ma_P<double>;

// ---- entry points ------------------------------------------------------------------
namespace {

template <class T>
VlkStatusCode frobM(const T* pSrc, int rowS, int elS, int width, int height, T* pDst) {
  if (VlkStatusCode st = Check<T>().null(pSrc, pDst).size(width, height).stride(rowS, elS)) return st;
  if constexpr (sizeof(T) == 4) return ownFrobNorm_m_32f(pSrc, rowS, elS, width, height, pDst);
  else return ownFrobNorm_m_64f(pSrc, rowS, elS, width, height, pDst);
}
template <class T>
VlkStatusCode frobMP(const T** ppSrc, int off, int width, int height, T* pDst) {
  if (VlkStatusCode st = Check<T>().null(ppSrc, pDst).size(width, height).offset(off)) return st;
  return ownFrobNorm_m_P(ppSrc, off, width, height, pDst);
}
template <class T>
VlkStatusCode frobMa(const T* pSrc, int objS, int rowS, int elS, int width, int height, T* pDst, int count) {
  if (VlkStatusCode st = Check<T>().null(pSrc, pDst).count(count).size(width, height).stride(objS, rowS, elS))
    return st;
  const bool contig = contiguous<T>(elS);
  if (goesParallel(frobMeasure(width, height, count), contig ? kLimitsS<T>.contig : kLimitsS<T>.strided))
    return ownOMP_vlkmFrobNorm_ma(pSrc, objS, rowS, elS, width, height, pDst, count);
  return contig ? ownFrobNorm_ma_Contig(pSrc, objS, rowS, elS, width, height, pDst, count)
                : ownFrobNorm_ma_Strided(pSrc, objS, rowS, elS, width, height, pDst, count);
}
template <class T>
[[gnu::noinline]] VlkStatusCode frobMaL(const T** ppSrc, int off, int rowS, int elS, int width, int height, T* pDst, int count) {
  if (VlkStatusCode st =
          Check<T>().null(ppSrc, pDst).count(count).size(width, height).stride(rowS, elS).offset(off))
    return st;
  const bool contig = contiguous<T>(elS);
  if (goesParallel(frobMeasure(width, height, count), contig ? kLimitsL.contig : kLimitsL.strided))
    return ownOMP_vlkmFrobNorm_ma_L(ppSrc, off, rowS, elS, width, height, pDst, count);
  return contig ? ownFrobNorm_ma_L_Contig(ppSrc, off, rowS, elS, width, height, pDst, count)
                : ownFrobNorm_ma_L_Strided(ppSrc, off, rowS, elS, width, height, pDst, count);
}
template <class T>
[[gnu::noinline]] VlkStatusCode frobMaP(const T** ppSrc, int off, int objS, int width, int height, T* pDst, int count) {
  if (VlkStatusCode st = Check<T>().null(ppSrc, pDst).count(count).size(width, height).stride(objS).offset(off))
    return st;
  if (goesParallel(frobMeasure(width, height, count), kLimitP<T>))
    return ownOMP_vlkmFrobNorm_ma_P(ppSrc, off, objS, width, height, pDst, count);
  return ownFrobNorm_ma_P(ppSrc, off, objS, width, height, pDst, count);
}

}  // namespace
namespace red {
template <class T>
VlkStatusCode frobKernelL(bool parallel, const T** pp, int off, int row, int el, int w, int h, T* dst, int count) {
  if (parallel) return ownOMP_vlkmFrobNorm_ma_L(pp, off, row, el, w, h, dst, count, 1);
  return contiguous<T>(el) ? ownFrobNorm_ma_L_Contig(pp, off, row, el, w, h, dst, count)
                           : ownFrobNorm_ma_L_Strided(pp, off, row, el, w, h, dst, count);
}
template <class T>
VlkStatusCode frobKernelP(bool parallel, const T** pp, int off, int obj, int w, int h, T* dst, int count) {
  if (parallel) return ownOMP_vlkmFrobNorm_ma_P(pp, off, obj, w, h, dst, count, 1);
  return ownFrobNorm_ma_P(pp, off, obj, w, h, dst, count);
}
template VlkStatusCode frobKernelL(bool, const float**, int, int, int, int, int, float*, int);
template VlkStatusCode frobKernelL(bool, const double**, int, int, int, int, int, double*, int);
template VlkStatusCode frobKernelP(bool, const float**, int, int, int, int, float*, int);
template VlkStatusCode frobKernelP(bool, const double**, int, int, int, int, double*, int);
}  // namespace red

}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmFrobNorm_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, int width, int height, float* pDst) { return frobM(pSrc, srcRowStride, srcElemStride, width, height, pDst); }
VLKM_API VlkStatusCode vlkmFrobNorm_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, int width, int height, double* pDst) { return frobM(pSrc, srcRowStride, srcElemStride, width, height, pDst); }
VLKM_API VlkStatusCode vlkmFrobNorm_m_32f_P(const float** ppSrc, int srcPtrOffset, int width, int height, float* pDst) { return frobMP(ppSrc, srcPtrOffset, width, height, pDst); }
VLKM_API VlkStatusCode vlkmFrobNorm_m_64f_P(const double** ppSrc, int srcPtrOffset, int width, int height, double* pDst) { return frobMP(ppSrc, srcPtrOffset, width, height, pDst); }
VLKM_API VlkStatusCode vlkmFrobNorm_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, int width, int height, float* pDst, int count) { return frobMa(pSrc, srcObjStride, srcRowStride, srcElemStride, width, height, pDst, count); }
VLKM_API VlkStatusCode vlkmFrobNorm_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, int width, int height, double* pDst, int count) { return frobMa(pSrc, srcObjStride, srcRowStride, srcElemStride, width, height, pDst, count); }
VLKM_API VlkStatusCode vlkmFrobNorm_ma_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, int width, int height, float* pDst, int count) { VlkStatusCode st; if (red::frobRoadL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, width, height, pDst, count, st)) return st; return frobMaL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, width, height, pDst, count); }
VLKM_API VlkStatusCode vlkmFrobNorm_ma_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, int width, int height, double* pDst, int count) { VlkStatusCode st; if (red::frobRoadL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, width, height, pDst, count, st)) return st; return frobMaL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, width, height, pDst, count); }
VLKM_API VlkStatusCode vlkmFrobNorm_ma_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, int width, int height, float* pDst, int count) { VlkStatusCode st; if (red::frobRoadP(ppSrc, srcPtrOffset, srcObjStride, width, height, pDst, count, st)) return st; return frobMaP(ppSrc, srcPtrOffset, srcObjStride, width, height, pDst, count); }
VLKM_API VlkStatusCode vlkmFrobNorm_ma_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, int width, int height, double* pDst, int count) { VlkStatusCode st; if (red::frobRoadP(ppSrc, srcPtrOffset, srcObjStride, width, height, pDst, count, st)) return st; return frobMaP(ppSrc, srcPtrOffset, srcObjStride, width, height, pDst, count); }
}
