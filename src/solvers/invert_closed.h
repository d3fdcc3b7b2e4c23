// Closed-form inverses of orders 3 to 6 run from an expansion program
// (det_minors.h): one matrix in scalar T, or a group of matrices one per lane
// (det_lanes.h), with the same operations in every lane.
//
// One matrix: all n*n elements are read, the program gives det and the row
// values; tol > |det| is singular and stores nothing; r = recip(det); every
// result is the program's rule on its row value and r. A finite matrix whose
// det or results are not finite is inverted again from 2^-e * A and its
// results scaled by 2^-e (invert_scale.h); a dividing kernel whose rescaled r
// is out of range then divides by det instead. Where a result is still not
// finite, or a zero may come from an underflow, the results are those of the
// same program with an unbounded exponent (below).
//
// A group is inverted only where every lane passes its test with finite det
// and results (and, for a refined reciprocal, an estimate in range); it
// declines otherwise, having written nothing, and its matrices go one at a time;
// so does a group with a zero result.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#include "frame/access.h"
#include "solvers/det_lanes.h"
#include "solvers/det_minors.h"
#include "solvers/det_walk.h"
#include "solvers/invert_scale.h"
#include "vlkm.h"

namespace vlkm {
namespace closed {

using lanes::Lanes;

// The programs: single-matrix and array forms of strided and
// pointer-per-element operands (and contiguous double orders 5 and 6); the
// 2x2 cofactor tables of contiguous orders 3 (det from column 0 in the row
// order 0, 2, 1 for double, 1, 2, 0 for float); the six-term rule of
// contiguous double order 4.
template <int N, bool Array>
inline constexpr auto kForm = minors::inverseForm<minors::kMaxNodes>(N, Array);
inline constexpr auto kAdjugate3d = minors::adjugate3<16>({0, 2, 1});
inline constexpr auto kAdjugate3f = minors::adjugate3<16>({1, 2, 0});
inline constexpr auto kAdjugate4d = minors::adjugate4<48>();
inline constexpr auto kFourLane4 = minors::depthFirst(minors::fourLane4<224>());
// The four-lane 4x4 scheme tests its groups' zeros itself (invert_lanes.h).
template <const auto& P>
inline constexpr bool kOwnZeroTest = false;
template <>
inline constexpr bool kOwnZeroTest<kFourLane4> = true;

template <const auto& P, class V, std::size_t... K>
[[gnu::always_inline]] inline V runProgram(const V (&a)[P.n][P.n], V* s, std::index_sequence<K...>) {
  V v[P.count];
  minors::evalProgram<P>(a, v);
  ((s[K] = v[P.s[K / P.n][K % P.n]]), ...);
  return v[P.det];
}
// det of P on a; s receives the n*n row values, row-major.
template <const auto& P, class V>
[[gnu::always_inline]] inline V run(const V (&a)[P.n][P.n], V* s) {
  return runProgram<P>(a, s, std::make_index_sequence<std::size_t(P.n * P.n)>());
}
template <const auto& P, bool Quotient, class V, std::size_t... K>
[[gnu::always_inline]] inline void resultsOf(const V* s, V r, V* x, std::index_sequence<K...>) {
  ((x[K] = minors::result<P, int(K), Quotient>(s[K], r)), ...);
}
// The n*n results from the row values with r (Quotient: r is det, divided by).
template <const auto& P, bool Quotient = false, class V>
[[gnu::always_inline]] inline void results(const V* s, V r, V* x) {
  resultsOf<P, Quotient>(s, r, x, std::make_index_sequence<std::size_t(P.n * P.n)>());
}
// NaN where det or a result is infinite or NaN (x - x is 0 for a finite x and
// NaN otherwise; a sum of such terms is NaN in any order), else 0. For a
// finite matrix that sends it to the rescaled run.
template <int Lo, int Len, class V, int K>
[[gnu::always_inline]] inline V zeroSum(const V (&x)[K]) {
  if constexpr (Len == 1) return x[Lo] - x[Lo];
  else return zeroSum<Lo, Len / 2>(x) + zeroSum<Lo + Len / 2, Len - Len / 2>(x);
}
template <class V, int K>
[[gnu::always_inline]] inline V checkSum(V det, const V (&x)[K]) {
  return zeroSum<0, K>(x) + (det - det);
}
// The same test for a group, in one operation per value: det plus the sum
// of the results is NaN or infinite wherever one of them is, and also where
// finite values sum beyond the range; such a group declines, and its
// matrices take the exact test one at a time.
template <int Lo, int Len, class V, int K>
[[gnu::always_inline]] inline V plainSum(const V (&x)[K]) {
  if constexpr (Len == 1) return x[Lo];
  else return plainSum<Lo, Len / 2>(x) + plainSum<Lo + Len / 2, Len - Len / 2>(x);
}
template <class V, int K>
[[gnu::always_inline]] inline V groupCheck(V det, const V (&x)[K]) {
  return plainSum<0, K>(x) + det;
}

// A quick test passed by nearly every matrix: where p, det times the product
// of the results, has p - p < p * p, p is finite and not zero (p - p is NaN
// for an infinite or NaN p, and p * p is zero for p = 0), and then so are det
// and every result: a product with a zero factor stays zero or NaN through
// every later product, one with an infinite factor infinite or NaN, one with
// a NaN factor NaN. Where the test fails (such a value among them, or only a
// p or p * p that leaves the range) the callers take their full tests, so
// their decisions are those of the full tests alone.
template <int Lo, int Len, class V, int K>
[[gnu::always_inline]] inline V productTree(const V (&x)[K]) {
  if constexpr (Len == 1) return x[Lo];
  else return productTree<Lo, Len / 2>(x) * productTree<Lo + Len / 2, Len - Len / 2>(x);
}
template <class V, int K>
[[gnu::always_inline]] inline V productCheck(V det, const V (&x)[K]) {
  return det * productTree<0, K>(x);
}
// In float the product leaves the range for common matrices (seventeen
// values near 0.01 multiply to below it), and then every matrix would take
// the full tests, after products with subnormal results, which the
// processor takes at a microcoded rate. The float test reads each value
// itself: twice its bits (the sign shifted out) less one is 1 to 0xfefffffd
// exactly for a finite value that is not zero (a zero wraps to 0xffffffff,
// infinity gives 0xfeffffff, a NaN more), so the largest of them decides.
[[gnu::always_inline]] inline std::uint32_t plainBits(float x) {
  std::uint32_t u;
  std::memcpy(&u, &x, sizeof u);
  return (u << 1) - 1;
}
[[gnu::always_inline]] inline __m128i plainBits(lanes::F4 x) {
  const __m128i u = _mm_castps_si128(x.v);
  return _mm_sub_epi32(_mm_add_epi32(u, u), _mm_set1_epi32(1));
}
[[gnu::always_inline]] inline std::uint32_t largest(std::uint32_t x, std::uint32_t y) { return x > y ? x : y; }
[[gnu::always_inline]] inline __m128i largest(__m128i x, __m128i y) { return _mm_max_epu32(x, y); }
template <int Lo, int Len, class V, int K>
[[gnu::always_inline]] inline auto bitsTree(const V (&x)[K]) {
  if constexpr (Len == 1) return plainBits(x[Lo]);
  else return largest(bitsTree<Lo, Len / 2>(x), bitsTree<Lo + Len / 2, Len - Len / 2>(x));
}
inline constexpr std::uint32_t kPlainBits = 0xfefffffdu;
[[gnu::always_inline]] inline bool plainBitsIn(std::uint32_t m) { return m <= kPlainBits; }
[[gnu::always_inline]] inline bool plainBitsIn(__m128i m) {
  const __m128i lim = _mm_set1_epi32(int(kPlainBits));
  return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_max_epu32(m, lim), lim)) == 0xffff;
}
// The test on one matrix (scalar T), and on every lane of a group.
template <class T>
[[gnu::always_inline]] inline bool surelyPlain(T p) {
  return p - p < p * p;
}
template <class V, int L = Lanes<V>::count>
[[gnu::always_inline]] inline bool surelyPlainLanes(V p) {
  return lanes::greater((p * p).v, (p - p).v) == (1 << L) - 1;
}
// The quick test of one matrix (scalar T) or of every lane of a group: true
// only where det and every result are finite and not zero. Float orders 4
// and up test the bits; order 3 (ten values, whose product stays in range
// for all but far-scaled matrices) keeps the product, which costs fewer
// operations.
template <class V, int K>
[[gnu::always_inline]] inline bool quickPlain(V det, const V (&x)[K]) {
  if constexpr ((std::is_same_v<V, float> || std::is_same_v<V, lanes::F4>) && K >= 16)
    return plainBitsIn(largest(plainBits(det), bitsTree<0, K>(x)));
  else if constexpr (Lanes<V>::count == 1)
    return surelyPlain(productCheck(det, x));
  else
    return surelyPlainLanes(productCheck(det, x));
}

// Dividing kernels take r = 1/det; the others refine an estimate (Recip
// returns r, already a quotient where the refinement is out of range).
template <class T>
struct Divide {
  static constexpr bool divides = true;
  T operator()(T det) const { return T(1) / det; }
};

template <const auto& P, class Recip, class T>
[[gnu::cold, gnu::noinline]] void rescued(T (&a)[P.n][P.n], Recip recip, T* x) {
  constexpr int N = P.n;
  const int e = scaleExp(a, N);
  scaleBy(a, N, e);
  T s[N * N];
  const T det = run<P>(a, s), r = recip(det);
  if (Recip::divides && !normal(r)) results<P, true>(s, det, x);
  else results<P>(s, r, x);
  const T f = pow2<T>(-e);
  for (int k = 0; k < N * N; ++k) x[k] = x[k] * f;
}

// ---- results lost to the range ------------------------------------------------------
// Where the plain steps give a result that is infinite, NaN or a zero from
// an underflow for a finite matrix, the results are those of the same steps
// with an unbounded exponent (unbounded.h), converted back; elsewhere the
// plain bits stay. The rescaled run of a matrix whose det or results are not
// finite keeps its bits where they are finite and have the unbounded
// results' zeros.

// Whether x has a zero.
template <class T, int K>
inline bool anyZero(const T (&x)[K]) {
  bool z = false;
  for (int k = 0; k < K; ++k) z |= x[k] == T(0);
  return z;
}
// The same over the lanes of a group (SSE values).
inline __m128d zeroLanes(__m128d x) { return _mm_cmpeq_pd(x, _mm_setzero_pd()); }
inline __m128 zeroLanes(__m128 x) { return _mm_cmpeq_ps(x, _mm_setzero_ps()); }
inline __m128d either(__m128d x, __m128d y) { return _mm_or_pd(x, y); }
inline __m128 either(__m128 x, __m128 y) { return _mm_or_ps(x, y); }
inline int bits(__m128d x) { return _mm_movemask_pd(x); }
inline int bits(__m128 x) { return _mm_movemask_ps(x); }
template <int Lo, int Len, class V, int K>
[[gnu::always_inline]] inline auto zeroTree(const V (&x)[K]) {
  if constexpr (Len == 1) return zeroLanes(x[Lo].v);
  else return either(zeroTree<Lo, Len / 2>(x), zeroTree<Lo + Len / 2, Len - Len / 2>(x));
}
template <class V, int K>
[[gnu::always_inline]] inline bool groupHasZero(const V (&x)[K]) {
  return bits(zeroTree<0, K>(x)) != 0;
}

// The exponent of the lowest set bit of a non-zero finite x.
template <class T>
inline int lowestBit(T x) {
  constexpr int digits = std::numeric_limits<T>::digits;
  const int k = std::ilogb(x);
  const auto m = std::uint64_t(std::ldexp(std::fabs(x), digits - 1 - k));
  return k - (digits - 1) + __builtin_ctzll(m);
}
// The zeros of the plain results x of a finite matrix a are those of the
// unbounded steps: none is a product s * r that underflowed (s not zero),
// and every row value s, a sum of products of N - 1 entries, is exact. With
// q < 0 the lowest set bit over the entries, every value of the steps (a
// product or sum of such values, rounded) is a multiple of 2^(q (N - 1)); a
// power no smaller than the smallest subnormal leaves no rounding that
// depends on the exponent range (an overflow would show as inf or NaN).
template <int N, class T>
bool zerosExact(const T (&a)[N][N], const T* s, const T* x) {
  for (int k = 0; k < N * N; ++k)
    if (x[k] == T(0) && s[k] != T(0)) return false;
  int q = 0;
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j)
      if (a[i][j] != T(0)) q = std::min(q, lowestBit(a[i][j]));
  return q * (N - 1) >= std::numeric_limits<T>::min_exponent - std::numeric_limits<T>::digits;
}
// No zero in x where u is not zero.
template <class T, int K>
bool zerosKept(const T (&x)[K], const T (&u)[K]) {
  for (int k = 0; k < K; ++k)
    if (x[k] == T(0) && u[k] != T(0)) return false;
  return true;
}

// The reciprocal of det with an unbounded exponent: the quotient for a
// dividing kernel; for a refined estimate, the refinement of the significand
// of det in [1, 2) (where every step is normal) times 2^-k, which is the
// refinement of det itself wherever its values are normal.
template <class T, class Recip, class W>
W unboundedRecip(W det, Recip recip) {
  if constexpr (Recip::divides) {
    return Unbounded<T>::of(T(1)) / det;
  } else {
    if (det.v == 0) return W{double(recip(0.0f))};
    const int k = std::ilogb(det.v);
    return W{std::ldexp(double(recip(float(std::ldexp(det.v, -k)))), -k)};
  }
}
// The results of the steps of P on a with an unbounded exponent, converted back.
template <const auto& P, class T, class Recip>
void unboundedResults(const T (&a)[P.n][P.n], Recip recip, T* u) {
  using C = Unbounded<T>;
  using W = typename C::V;
  constexpr int N = P.n;
  W w[N][N], s[N * N], x[N * N];
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) w[i][j] = C::of(a[i][j]);
  const W det = run<P>(w, s);
  results<P>(s, unboundedRecip<T>(det, recip), x);
  for (int k = 0; k < N * N; ++k) u[k] = C::back(x[k]);
}

// The plain results x (row values s, det) of matrix a mended where the range
// took one of them.
template <const auto& P, class T, class Recip>
[[gnu::cold, gnu::noinline]] void mended(T (&a)[P.n][P.n], Recip recip, const T (&s)[P.n * P.n], T det,
                                         T (&x)[P.n * P.n]) {
  constexpr int N = P.n;
  if (!allFinite(a, N)) return;
  const bool finite = std::isfinite(checkSum(det, x));
  if (finite && zerosExact(a, s, x)) return;
  T u[N * N], y[N * N];
  unboundedResults<P>(a, recip, u);
  if (finite) {
    std::memcpy(y, x, sizeof y);
  } else {
    rescued<P>(a, recip, y);  // a scaled in place
    if (!std::isfinite(zeroSum<0, N * N>(y))) std::memcpy(y, u, sizeof y);
  }
  if (!zerosKept(y, u)) std::memcpy(y, u, sizeof y);
  std::memcpy(x, y, sizeof y);
}

// One matrix of local elements a; put(i, j, v) stores result (i, j). Full:
// every matrix takes the full finite and zero tests; otherwise a matrix that
// fails the quick test returns Retry, having stored nothing.
enum class Tests { Quick, Full };
inline constexpr VlkStatusCode kRetry = VlkStatusCode(1);
template <const auto& P, Tests Run, class T, class Recip, class Put>
[[gnu::always_inline]] inline VlkStatusCode invert(T (&a)[P.n][P.n], T tol, Recip recip, Put put) {
  constexpr int N = P.n;
  T s[N * N], x[N * N];
  const T det = run<P>(a, s);
  if (tol > std::fabs(det)) return vlkStatusSingular;
  results<P>(s, recip(det), x);
  // (The full run keeps the product test: it takes the matrices whose values
  // the quick test found out of the plain range, and compiled alike it gives
  // them the same NaN payloads.)
  bool quick;
  if constexpr (Run == Tests::Quick) quick = quickPlain(det, x);
  else quick = surelyPlain(productCheck(det, x));
  if (!quick) {
    if constexpr (Run == Tests::Quick) return kRetry;
    else if (!std::isfinite(checkSum(det, x)) || anyZero(x)) mended<P>(a, recip, s, det, x);
  }
  for (int k = 0; k < N * N; ++k) put(k / N, k % N, x[k]);
  return vlkStatusOk;
}

// Matrix m of an operand, with the tests of Run.
template <const auto& P, Tests Run, class Src, class Dst, class Recip, class T = typename Src::value_type>
[[gnu::always_inline]] inline VlkStatusCode invertTested(const Src& src, const Dst& dst, idx m, T tol, Recip recip) {
  constexpr int N = P.n;
  const auto in = walk::viewOf(src, m);
  const auto out = walk::viewOf(dst, m);
  T a[N][N];
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) a[i][j] = load<T>(in.at(i, j));
  return invert<P, Run>(a, tol, recip, [&](int i, int j, T v) { store<T>(out.at(i, j), v); });
}
// A matrix that fails the quick test: the same steps again from its source
// (nothing is stored yet), with the full tests. Out of line, so that the
// common case keeps its elements, row values and results in registers.
template <const auto& P, class Src, class Dst, class Recip, class T = typename Src::value_type>
[[gnu::noinline, gnu::cold]] VlkStatusCode invertFull(const Src& src, const Dst& dst, idx m, T tol, Recip recip) {
  return invertTested<P, Tests::Full>(src, dst, m, tol, recip);
}
// Matrix m of an operand.
template <const auto& P, class Src, class Dst, class Recip, class T = typename Src::value_type>
VlkStatusCode invertOne(const Src& src, const Dst& dst, idx m, T tol, Recip recip) {
  const VlkStatusCode st = invertTested<P, Tests::Quick>(src, dst, m, tol, recip);
  if (__builtin_expect(st == kRetry, 0)) return invertFull<P>(src, dst, m, tol, recip);
  return st;
}

// The results x of every lane, matrix after matrix, each in row-major order;
// lane and position are constants, so each store takes one fixed shuffle and
// a constant offset (no index arithmetic per element).
template <class T, int N, int L, class V, class View, std::size_t... K>
[[gnu::always_inline]] inline void storeLane(const View& out, const V* x, std::index_sequence<K...>) {
  ((store<T>(out.at(int(K) / N, int(K) % N), T(Lanes<V>::template laneAt<L>(x[K])))), ...);
}
template <class T, int N, class V, class View, int... Ls>
[[gnu::always_inline]] inline void storeLanes(const View (&out)[sizeof...(Ls)], const V* x,
                                              std::integer_sequence<int, Ls...>) {
  (storeLane<T, N, Ls>(out[Ls], x, std::make_index_sequence<std::size_t(N * N)>()), ...);
}

// A lane policy may also refuse results it cannot vouch for:
// recipV.vouches(a, s, x) on the elements, row values and results.
template <class R, class = void>
inline constexpr bool kVouches = false;
template <class R>
inline constexpr bool kVouches<R, std::void_t<decltype(&R::vouches)>> = true;

// Matrices [m, m + lanes) of an operand, one per lane; false (nothing
// written) where a lane would need the one-matrix road. recipV(det, ok)
// gives r and clears ok where a refinement is out of range.
//
// Placement: the double group kernels and invertArray, whose loop calls
// them, start on 64-byte boundaries (kAlignOf). The order-6 double groups
// are some 16 KiB of straight-line code run once per group, about as much as
// the decoded-op cache holds; unaligned, the same instructions ran 97 to 139
// ns per matrix by their offset within 64 bytes and by where the calling
// loop lay, so that each change elsewhere in the library moved them.
// Aligned, the pair's layout follows from this file's code alone. (Aligned
// alike, the float order-6 groups of pointer-per-element arrays ran 8%
// slower; they keep the default.)
template <class V>
inline constexpr int kAlignOf = std::is_same_v<V, lanes::D2> ? 64 : 16;
template <const auto& P, class V, class Src, class Dst, class RecipV>
[[gnu::aligned(kAlignOf<V>)]] bool invertGroup(const Src& src, const Dst& dst, idx m, V tol, RecipV recipV) {
  using T = typename Src::value_type;
  constexpr int N = P.n, L = Lanes<V>::count;
  decltype(walk::viewOf(src, m)) in[L];
  decltype(walk::viewOf(dst, m)) out[L];
  for (int l = 0; l < L; ++l) in[l] = walk::viewOf(src, m + l), out[l] = walk::viewOf(dst, m + l);
  if constexpr (walk::perGroup<Src> || walk::perGroup<Dst>)
    if (!walk::apart(in, walk::extentOf(in[0], N, sizeof(T)), out, walk::extentOf(out[0], N, sizeof(T))))
      return false;
  constexpr bool rows4 = std::is_same_v<V, lanes::F4> && N == 4;  // whole rows, transposed
  V a[N][N];
  if constexpr (rows4 && Src::contig) {
    for (int i = 0; i < N; ++i) lanes::transposed(in, i, a[i]);
  } else if constexpr (walk::sideBySide<Src>) {
    static_assert(sizeof(T) * L == sizeof(V));
    for (int i = 0; i < N; ++i)
      for (int j = 0; j < N; ++j) std::memcpy(&a[i][j], in[0].at(i, j), sizeof(V));
  } else {
    for (int i = 0; i < N; ++i)
      for (int j = 0; j < N; ++j) {
        const char* p[L];
        for (int l = 0; l < L; ++l) p[l] = in[l].at(i, j);
        a[i][j] = Lanes<V>::template load<T>(p, 0);
      }
  }
  V s[N * N], x[N * N];
  const V det = run<P>(a, s);
  if (Lanes<V>::below(det, tol)) return false;
  bool ok = true;
  const V r = recipV(det, ok);
  results<P>(s, r, x);
  if (!ok) return false;
  // Where every lane passes the quick test, every det and result is finite
  // and not zero, and the full tests below would pass.
  // (A policy that vouches for its results keeps the product test, which
  // decides where it is asked.)
  bool quick;
  if constexpr (kVouches<RecipV>) quick = surelyPlainLanes(productCheck(det, x));
  else quick = quickPlain(det, x);
  if (!quick) {
    if (Lanes<V>::nonFinite(groupCheck(det, x))) return false;
    // Zeros: the one-matrix road tells those of the range from the others
    // (the four-lane 4x4 scheme has its own test).
    if constexpr (!kOwnZeroTest<P>)
      if (groupHasZero(x)) return false;
    if constexpr (kVouches<RecipV>)
      if (!recipV.vouches(a, s, x)) return false;
  }
  if constexpr (rows4 && Dst::contig) {
    __m128 row[4][4];  // row i of lane l, stored lane after lane
    for (int i = 0; i < N; ++i) lanes::untransposed(x + 4 * i, i, row);
    for (int l = 0; l < L; ++l)
      for (int i = 0; i < N; ++i) lanes::storeRow(out[l].at(i, 0), row[l][i]);
  } else if constexpr (walk::sideBySide<Dst>) {
    // The group's results of an element position in one store (the stores
    // of a group meet no source of it: the walk groups only operands apart).
    for (int k = 0; k < N * N; ++k) std::memcpy(out[0].at(k / N, k % N), &x[k], sizeof(V));
  } else {
    storeLanes<T, N>(out, x, std::make_integer_sequence<int, L>());
  }
  return true;
}

template <class T>
struct DivideLanes {
  template <class V>
  V operator()(V det, bool&) const {
    return Lanes<V>::all(T(1)) / det;
  }
};

// An operand whose groups take another view of the same addresses: the
// one-matrix road reads and writes through `one`, the groups and the
// grouping test through `group`, so a matrix that declines from a group gets
// the bits, NaN payloads included, that it gets where the groups take `one`.
template <class One, class Group>
struct Via {
  using value_type = typename One::value_type;
  One one;
  Group group;
};
template <class One, class Group>
Via(One, Group) -> Via<One, Group>;
// The operand each road of an array takes: the operand itself, or the views
// of a Via.
template <class A>
[[gnu::always_inline]] inline const A& oneRoad(const A& a) {
  return a;
}
template <class A>
[[gnu::always_inline]] inline const A& groupRoad(const A& a) {
  return a;
}
template <class One, class Group>
[[gnu::always_inline]] inline const One& oneRoad(const Via<One, Group>& a) {
  return a.one;
}
template <class One, class Group>
[[gnu::always_inline]] inline const Group& groupRoad(const Via<One, Group>& a) {
  return a.group;
}

// count matrices of src into dst: groups of V where the walk allows them.
// (Out of line: inlined into its caller, the float 6x6 groups of
// pointer-per-element arrays ran 8% slower for the same instructions.
// Aligned as the group kernels, above.)
template <const auto& P, class V, class Src, class Dst, class Recip, class RecipV,
          class T = typename Src::value_type>
[[gnu::noinline, gnu::aligned(kAlignOf<V>)]] VlkStatusCode invertArray(const Src& from, const Dst& to, idx count,
                                                                        T tol, Recip recip, RecipV recipV) {
  constexpr int N = P.n;
  const Src src = from;  // local copies: results stored through pointers do not change them
  const Dst dst = to;
  const auto& gsrc = groupRoad(src);
  const auto& gdst = groupRoad(dst);
  bool grouped = count >= Lanes<V>::count;
  if constexpr (!walk::perGroup<std::decay_t<decltype(gsrc)>> && !walk::perGroup<std::decay_t<decltype(gdst)>>)
    grouped = grouped && (!walk::spanOf(gsrc, N, count).meets(walk::spanOf(gdst, N, count)) ||
                          walk::inPlaceApart(gsrc, gdst, N));
  const V tolV = Lanes<V>::all(tol);
  return walk::run<Lanes<V>::count>(
      count, grouped, [&](idx m) { return invertGroup<P>(gsrc, gdst, m, tolV, recipV); },
      [&](idx m) { return invertOne<P>(oneRoad(src), oneRoad(dst), m, tol, recip); });
}

// ---- contiguous double 4x4: two matrices per register -----------------------------------
// The six-term rule of kAdjugate4d for matrices m and m + 1, one per lane,
// written out so that few values live at once. Rows 0 and 1 of the adjugate
// take their triple products a(r, c) * P over the column-2/3 products
// P(x, y) = a(x, 2) * a(y, 3), rows 2 and 3 over P(x, y) = a(x, 0) * a(y, 1);
// each P serves two left-out rows j, and both output rows of its half. The
// products of a half are formed one after the other in an order in which
// every entry still receives its terms T1 .. T6 in turn, each P used by its
// four terms as soon as it is formed: beside the elements, the eight sums of
// the half, P and one term are all that live (the former order kept all
// 24 products alive and spilled them). Every operation is the one of the
// one-matrix road (the same factors, grouping and sums in the same order).
struct Use4d {
  std::int8_t j = 0, k = 0, r = 0;  // entry (., j) takes it as term k, with factor row r
};
struct Step4d {
  std::int8_t x = 0, y = 0;  // P(x, y)
  Use4d use[2] = {};
};
// Half h: the product of term k of the entries with left-out row j is P(x, y),
// its factor row r (rows r1 < r2 < r3 other than j, in the six-term table).
constexpr Use4d termOf4d(int h, int j, int k, int& x, int& y) {
  const int perm[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  int rows[3] = {};
  for (int q = 0, n = 0; q < 4; ++q)
    if (q != j) rows[n++] = q;
  const int ra = rows[perm[k][0]], rb = rows[perm[k][1]], rc = rows[perm[k][2]];
  x = h ? ra : rb, y = h ? rb : rc;
  return Use4d{std::int8_t(j), std::int8_t(k), std::int8_t(h ? rc : ra)};
}
struct Half4d {
  Step4d step[12] = {};
  bool complete = false;
};
constexpr Half4d half4d(int h) {
  Half4d o;
  int next[4] = {};  // the next term of each left-out row
  bool used[4][4] = {};
  for (int n = 0; n < 12; ++n) {
    bool found = false;
    for (int x = 0; x < 4 && !found; ++x)
      for (int y = 0; y < 4 && !found; ++y) {
        if (x == y || used[x][y]) continue;
        // P(x, y) is due where it is the next term of both rows that take it.
        int takers = 0;
        bool due = true;
        Use4d u[2] = {};
        for (int j = 0; j < 4; ++j) {
          if (j == x || j == y) continue;
          int px = 0, py = 0;
          const Use4d t = next[j] < 6 ? termOf4d(h, j, next[j], px, py) : Use4d{};
          if (next[j] < 6 && px == x && py == y) u[takers < 2 ? takers : 1] = t;
          else due = false;
          ++takers;
        }
        if (!due || takers != 2) continue;
        found = true;
        used[x][y] = true;
        o.step[n] = Step4d{std::int8_t(x), std::int8_t(y), {u[0], u[1]}};
        ++next[u[0].j], ++next[u[1].j];
      }
    if (!found) return o;
  }
  o.complete = next[0] == 6 && next[1] == 6 && next[2] == 6 && next[3] == 6;
  return o;
}
inline constexpr Half4d kHalf4d[2] = {half4d(0), half4d(1)};
static_assert(kHalf4d[0].complete && kHalf4d[1].complete, "every term of every entry in turn");

// A sum taken as formed here: the compiler would otherwise gather each
// entry's terms into one expression and form the entries one after the other,
// with every product alive meanwhile. No instruction.
[[gnu::always_inline]] inline void held(lanes::D2& v) { asm("" : "+x"(v.v)); }

// Term U of step S of half H, product p, into output row I.
// The pair's elements: a[c / 2][r][c % 2] is element (r, c) of both lanes.
template <int H, int S, int U, int I, class V>
[[gnu::always_inline]] inline void term4d(const V (&a)[2][4][2], V p, V (&s)[4][4]) {
  constexpr Use4d u = kHalf4d[H].step[S].use[U];
  constexpr bool neg[6] = {false, true, true, false, false, true};
  constexpr int c = H ? 5 - I : 1 - I;  // column c1 (rows 0, 1) or c3 (rows 2, 3) of the minor
  const V t = a[c / 2][u.r][c % 2] * p;
  if constexpr (u.k == 0) s[I][u.j] = t;
  else if constexpr (neg[u.k]) s[I][u.j] = s[I][u.j] - t;
  else s[I][u.j] = s[I][u.j] + t;
  held(s[I][u.j]);
}
template <int H, int S, class V>
[[gnu::always_inline]] inline void step4d(const V (&a)[2][4][2], V (&s)[4][4]) {
  constexpr Step4d st = kHalf4d[H].step[S];
  const V p = a[1 - H][st.x][0] * a[1 - H][st.y][1];  // columns 2, 3 or 0, 1
  term4d<H, S, 0, 2 * H>(a, p, s), term4d<H, S, 0, 2 * H + 1>(a, p, s);
  term4d<H, S, 1, 2 * H>(a, p, s), term4d<H, S, 1, 2 * H + 1>(a, p, s);
}
// The row values s(i, j) of output rows 2H and 2H + 1.
template <int H, class V, std::size_t... S>
[[gnu::always_inline]] inline void rows4d(const V (&a)[2][4][2], V (&s)[4][4], std::index_sequence<S...>) {
  (step4d<H, int(S)>(a, s), ...);
}
// Result (i, j) is e(i, j) * r, e(i, j) = -s(i, j) where i + j is odd:
// taken as s(i, j) * nr with nr = -r, the same product bit for bit (the
// sign of a product is the sign of either factor flipped alike; a NaN makes
// the pair decline), one sign change in all.
template <int I, class V, std::size_t... J>
[[gnu::always_inline]] inline void scaleRow4d(const V (&s)[4][4], V r, V nr, V (&x)[16],
                                              std::index_sequence<J...>) {
  ((x[4 * I + J] = s[I][J] * ((I + J) & 1 ? nr : r)), ...);
}

// Matrices m and m + 1 of contiguous operands with dense rows of four
// doubles: each row read and written by two 16-byte moves per matrix (the
// row's own 32 bytes), every source row read before the first store. False,
// with nothing written, where a lane is singular or needs the one-matrix road
// (as invertGroup). Out = 1: matrix m alone in both lanes, lane 0 stored;
// it takes the same operations at the cost of a pair rather than the longer
// one-matrix program.
template <int Out = 2, class Src, class Dst>
bool invertPair4d(const Src& src, const Dst& dst, idx m, double tol) {
  using V = lanes::D2;
  constexpr idx next = Out - 1;
  const walk::StridedView in[2] = {walk::viewOf(src, m), walk::viewOf(src, m + next)};
  const walk::StridedView out[2] = {walk::viewOf(dst, m), walk::viewOf(dst, m + next)};
  if constexpr (Out == 2 && (walk::perGroup<Src> || walk::perGroup<Dst>))
    if (!walk::apart(in, walk::extentOf(in[0], 4, 8), out, walk::extentOf(out[0], 4, 8))) return false;
  V a[2][4][2];
  for (int i = 0; i < 4; ++i) {
    __m128d x[2][2];  // lane l: columns 0-1, 2-3
    for (int l = 0; l < 2; ++l) {
      std::memcpy(&x[l][0], in[l].at(i, 0), 16);
      std::memcpy(&x[l][1], in[l].at(i, 2), 16);
    }
    for (int h = 0; h < 2; ++h) {
      a[h][i][0] = V{_mm_unpacklo_pd(x[0][h], x[1][h])};
      a[h][i][1] = V{_mm_unpackhi_pd(x[0][h], x[1][h])};
    }
  }
  V s[4][4];
  rows4d<0>(a, s, std::make_index_sequence<12>());
  // det = (a00 e00 + a20 e02) + (a10 e01 + a30 e03), e0j = -s0j for odd j.
  const V det =
      (a[0][0][0] * s[0][0] + a[0][2][0] * s[0][2]) + (lanes::neg(a[0][1][0] * s[0][1]) - a[0][3][0] * s[0][3]);
  if (Lanes<V>::below(det, Lanes<V>::all(tol))) return false;
  const V r = Lanes<V>::all(1.0) / det, nr = lanes::neg(r);
  rows4d<1>(a, s, std::make_index_sequence<12>());
  V x[16];
  scaleRow4d<0>(s, r, nr, x, std::make_index_sequence<4>());
  scaleRow4d<1>(s, r, nr, x, std::make_index_sequence<4>());
  scaleRow4d<2>(s, r, nr, x, std::make_index_sequence<4>());
  scaleRow4d<3>(s, r, nr, x, std::make_index_sequence<4>());
  if (!surelyPlainLanes(productCheck(det, x)))
    if (Lanes<V>::nonFinite(groupCheck(det, x)) || groupHasZero(x)) return false;
  __m128d row[2][4][2];  // lane l, row i, columns 0-1 / 2-3
  for (int i = 0; i < 4; ++i)
    for (int h = 0; h < 2; ++h) {
      row[0][i][h] = _mm_unpacklo_pd(x[4 * i + 2 * h].v, x[4 * i + 2 * h + 1].v);
      row[1][i][h] = _mm_unpackhi_pd(x[4 * i + 2 * h].v, x[4 * i + 2 * h + 1].v);
    }
  // Matrix after matrix, row after row, as the one-matrix road stores them.
  for (int l = 0; l < Out; ++l)
    for (int i = 0; i < 4; ++i)
      for (int h = 0; h < 2; ++h) std::memcpy(out[l].at(i, 2 * h), &row[l][i][h], 16);
  return true;
}

// Matrix m of contiguous double 4x4 operands: the pair road with the matrix
// in both lanes, the one-matrix road where it declines.
template <class Src, class Dst>
VlkStatusCode invertSingle4d(const Src& src, const Dst& dst, idx m, double tol) {
  if (invertPair4d<1>(src, dst, m, tol)) return vlkStatusOk;
  return invertOne<kAdjugate4d>(src, dst, m, tol, Divide<double>());
}

// count contiguous double 4x4 matrices: pairs where the walk allows them.
template <class Src, class Dst>
VlkStatusCode invertArray4d(const Src& from, const Dst& to, idx count, double tol) {
  const Src src = from;  // local copies: results stored through pointers do not change them
  const Dst dst = to;
  bool grouped = count >= 2;
  if constexpr (!walk::perGroup<Src> && !walk::perGroup<Dst>)
    grouped = grouped && (!walk::spanOf(src, 4, count).meets(walk::spanOf(dst, 4, count)) ||
                          walk::inPlaceApart(src, dst, 4));
  // Pairs decline to the one-matrix road; a matrix outside the pairs (the
  // last of an odd count, or each one where the walk takes no pairs) tries
  // the pair road alone first.
  const idx paired = grouped ? count - count % 2 : 0;
  if (VlkStatusCode st = walk::run<2>(
          paired, grouped, [&](idx m) { return invertPair4d(src, dst, m, tol); },
          [&](idx m) { return invertOne<kAdjugate4d>(src, dst, m, tol, Divide<double>()); }))
    return st;
  for (idx m = paired; m < count; ++m)
    if (VlkStatusCode st = invertSingle4d(src, dst, m, tol)) return st;
  return vlkStatusOk;
}

}  // namespace closed
}  // namespace vlkm
