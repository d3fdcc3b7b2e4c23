// Closed-form inverses of orders 3 to 6 run from an expansion program
// (det_minors.h): one matrix in scalar T, or a group of matrices one per lane
// (det_lanes.h), with the same operations in every lane.
//
// One matrix: all n*n elements are read, the program gives det and the row
// values; tol > |det| is singular and stores nothing; r = recip(det); every
// result is the program's rule on its row value and r. A finite matrix whose
// det or results are not finite is inverted again from 2^-e * A and its
// results scaled by 2^-e (invert_scale.h); a dividing kernel whose rescaled r
// is out of range then divides by det instead.
//
// A group is inverted only where every lane passes its test with finite det
// and results (and, for a refined reciprocal, an estimate in range); it
// declines otherwise, having written nothing, and its matrices go one at a time.
#pragma once

#include <cmath>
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

// One matrix of local elements a; put(i, j, v) stores result (i, j).
template <const auto& P, class T, class Recip, class Put>
VlkStatusCode invert(T (&a)[P.n][P.n], T tol, Recip recip, Put put) {
  constexpr int N = P.n;
  T s[N * N], x[N * N];
  const T det = run<P>(a, s);
  if (tol > std::fabs(det)) return vlkStatusSingular;
  results<P>(s, recip(det), x);
  if (!std::isfinite(checkSum(det, x)) && allFinite(a, N)) rescued<P>(a, recip, x);
  for (int k = 0; k < N * N; ++k) put(k / N, k % N, x[k]);
  return vlkStatusOk;
}

// Matrix m of an operand.
template <const auto& P, class Src, class Dst, class Recip, class T = typename Src::value_type>
VlkStatusCode invertOne(const Src& src, const Dst& dst, idx m, T tol, Recip recip) {
  constexpr int N = P.n;
  const auto in = walk::viewOf(src, m);
  const auto out = walk::viewOf(dst, m);
  T a[N][N];
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) a[i][j] = load<T>(in.at(i, j));
  return invert<P>(a, tol, recip, [&](int i, int j, T v) { store<T>(out.at(i, j), v); });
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

// Matrices [m, m + lanes) of an operand, one per lane; false (nothing
// written) where a lane would need the one-matrix road. recipV(det, ok)
// gives r and clears ok where a refinement is out of range.
template <const auto& P, class V, class Src, class Dst, class RecipV>
bool invertGroup(const Src& src, const Dst& dst, idx m, V tol, RecipV recipV) {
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
  if (!ok || Lanes<V>::nonFinite(groupCheck(det, x))) return false;
  if constexpr (rows4 && Dst::contig) {
    __m128 row[4][4];  // row i of lane l, stored lane after lane
    for (int i = 0; i < N; ++i) lanes::untransposed(x + 4 * i, i, row);
    for (int l = 0; l < L; ++l)
      for (int i = 0; i < N; ++i) lanes::storeRow(out[l].at(i, 0), row[l][i]);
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

// count matrices of src into dst: groups of V where the walk allows them.
template <const auto& P, class V, class Src, class Dst, class Recip, class RecipV,
          class T = typename Src::value_type>
VlkStatusCode invertArray(const Src& from, const Dst& to, idx count, T tol, Recip recip, RecipV recipV) {
  constexpr int N = P.n;
  const Src src = from;  // local copies: results stored through pointers do not change them
  const Dst dst = to;
  bool grouped = count >= Lanes<V>::count;
  if constexpr (!walk::perGroup<Src> && !walk::perGroup<Dst>)
    grouped = grouped && (!walk::spanOf(src, N, count).meets(walk::spanOf(dst, N, count)) ||
                          walk::inPlaceApart(src, dst, N));
  const V tolV = Lanes<V>::all(tol);
  return walk::run<Lanes<V>::count>(
      count, grouped, [&](idx m) { return invertGroup<P>(src, dst, m, tolV, recipV); },
      [&](idx m) { return invertOne<P>(src, dst, m, tol, recip); });
}

}  // namespace closed
}  // namespace vlkm
