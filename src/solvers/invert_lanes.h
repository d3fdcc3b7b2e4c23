// The four-lane cofactor scheme of 4x4 float matrices and the refined
// reciprocal estimate, shared by the contiguous float inverses and the 3D
// 4x4 inverse.
//
// S(x) swaps the lanes within each pair, H(x) swaps the halves. The columns
// are loaded with two of them half-swapped, and six stages of pair products
// accumulate the adjugate rows four cofactors at a time; det is the first
// column times the first adjugate row, (d1 + d3) + (d0 + d2).
#pragma once

#include <smmintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "solvers/det_lanes.h"
#include "solvers/invert_scale.h"

namespace vlkm {
namespace lanes4 {

inline float rcpEstimate(float x) { return _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(x))); }

// A refined reciprocal and whether its refinement stayed in range.
struct Recip {
  float r;
  bool ok;
  // r where the refinement held (or x is not finite), else the quotient 1/x.
  float orQuotient(float x) const { return ok || !std::isfinite(x) ? r : 1.0f / x; }
};
// (e + e) - (x * (e * e)): needs e * e normal.
inline Recip recipSq(float x) {
  const float e = rcpEstimate(x), ee = e * e;
  return {(e + e) - (x * ee), normal(ee)};
}
// (e + e) - ((x * e) * e): needs e normal.
inline Recip recipLin(float x) {
  const float e = rcpEstimate(x);
  return {(e + e) - ((x * e) * e), normal(e)};
}
inline bool singular(float x, double tol) { return tol > std::fabs(double(x)); }
// The lanes of a square ee (or NaN) that are normal: its bits b, sign clear
// but for a NaN, lie in [0x00800000, 0x7f7fffff], and b + 0x7f800000 (mod
// 2^32) maps that interval, and no other b of a square or NaN, onto the
// signed integers below -2^24.
inline __m128 normalSquare(__m128 ee) {
  return _mm_castsi128_ps(
      _mm_cmpgt_epi32(_mm_set1_epi32(-0x1000000), _mm_add_epi32(_mm_castps_si128(ee), _mm_set1_epi32(0x7f800000))));
}

// The refined reciprocal of the 4x4 kernel, one matrix or one per lane (ok
// cleared where an estimate's square is out of range).
struct RefineSq {
  static constexpr bool divides = false;
  float operator()(float x) const { return recipSq(x).orQuotient(x); }
  lanes::F4 operator()(lanes::F4 x, bool& ok) const {
    const __m128 e = _mm_rcp_ps(x.v), ee = _mm_mul_ps(e, e);
    ok = ok && _mm_movemask_ps(normalSquare(ee)) == 15;
    return {_mm_sub_ps(_mm_add_ps(e, e), _mm_mul_ps(x.v, ee))};
  }
};

// The refined reciprocal of the 3x3 kernel, one matrix or one per lane (ok
// cleared where an estimate is out of range).
struct RefineLin {
  static constexpr bool divides = false;
  float operator()(float x) const { return recipLin(x).orQuotient(x); }
  lanes::F4 operator()(lanes::F4 x, bool& ok) const {
    const __m128 e = _mm_rcp_ps(x.v), m = _mm_andnot_ps(_mm_set1_ps(-0.0f), e);
    const __m128 in = _mm_and_ps(_mm_cmpge_ps(m, _mm_set1_ps(std::numeric_limits<float>::min())),
                                 _mm_cmple_ps(m, _mm_set1_ps(std::numeric_limits<float>::max())));
    ok = ok && _mm_movemask_ps(in) == 15;
    return {_mm_sub_ps(_mm_add_ps(e, e), _mm_mul_ps(_mm_mul_ps(x.v, e), e))};
  }
};

inline __m128 S(__m128 x) { return _mm_castsi128_ps(_mm_shuffle_epi32(_mm_castps_si128(x), _MM_SHUFFLE(2, 3, 0, 1))); }
inline __m128 H(__m128 x) { return _mm_castsi128_ps(_mm_shuffle_epi32(_mm_castps_si128(x), _MM_SHUFFLE(1, 0, 3, 2))); }
// Row i of a 4x4 float matrix, four elements from any address.
inline __m128 row4(const void* p) {
  float v[4];
  std::memcpy(v, p, sizeof v);
  return _mm_loadu_ps(v);
}

// The lane operations of the scheme: IEEE single precision on four lanes.
struct SingleLanes {
  using V = __m128;
  static V mul(V a, V b) { return _mm_mul_ps(a, b); }
  static V add(V a, V b) { return _mm_add_ps(a, b); }
  static V sub(V a, V b) { return _mm_sub_ps(a, b); }
  static V S(V x) { return lanes4::S(x); }
  static V H(V x) { return lanes4::H(x); }
};

// The adjugate rows M and det (in every lane) of the scheme in the lane
// operations O, from the columns of the matrix, two of them half-swapped:
// C0 = (a00, a10, a20, a30), C1 = (a21, a31, a01, a11),
// C2 = (a02, a12, a22, a32), C3 = (a23, a33, a03, a13). M[i] lane j is entry (i, j).
template <class O>
struct Cofactors4 {
  typename O::V M[4];
  typename O::V det;
};
template <class O>
[[gnu::always_inline]] inline Cofactors4<O> cofactors4(typename O::V C0, typename O::V C1, typename O::V C2, typename O::V C3) {
  using V = typename O::V;
  auto mul = [](V a, V b) { return O::mul(a, b); };
  auto add = [](V a, V b) { return O::add(a, b); };
  auto sub = [](V a, V b) { return O::sub(a, b); };
  auto S = [](V a) { return O::S(a); };
  auto H = [](V a) { return O::H(a); };
  V M0, M1, M2, M3, t;
  t = S(mul(C2, C3));
  M0 = sub(mul(C1, H(t)), mul(C1, t));
  M1 = H(sub(mul(C0, H(t)), mul(C0, t)));
  t = S(mul(C1, C2));
  M0 = sub(add(mul(C3, t), M0), mul(C3, H(t)));
  M3 = H(sub(mul(C0, H(t)), mul(C0, t)));
  C2 = H(C2);
  t = S(mul(H(C1), C3));
  M0 = sub(add(mul(C2, t), M0), mul(C2, H(t)));
  M2 = H(sub(mul(C0, H(t)), mul(C0, t)));
  t = S(mul(C0, C1));
  M2 = sub(mul(C3, H(t)), add(mul(C3, t), M2));
  M3 = sub(sub(mul(C2, t), M3), mul(C2, H(t)));
  t = S(mul(C0, C3));
  M1 = add(sub(M1, mul(C2, t)), mul(C2, H(t)));
  M2 = sub(add(mul(C1, t), M2), mul(C1, H(t)));
  t = S(mul(C0, C2));
  M1 = sub(add(mul(C3, t), M1), mul(C3, H(t)));
  M3 = add(sub(M3, mul(C1, t)), mul(C1, H(t)));
  // det = (d1 + d3) + (d0 + d2), d = C0 * M0: e = d + H(d) holds d0 + d2 and
  // d1 + d3, and e + S(e) their sum in every lane (a sum of two is the same
  // either way round).
  const V d = mul(C0, M0), e = add(d, H(d));
  return Cofactors4<O>{{M0, M1, M2, M3}, add(S(e), e)};
}

struct Adj4 {
  __m128 M[4];
  __m128 det;  // det in every lane
  float d() const { return _mm_cvtss_f32(det); }
};
inline Adj4 adj4Columns(__m128 C0, __m128 C1, __m128 C2, __m128 C3) {
  const Cofactors4<SingleLanes> c = cofactors4<SingleLanes>(C0, C1, C2, C3);
  return Adj4{{c.M[0], c.M[1], c.M[2], c.M[3]}, c.det};
}
// The adjugate of the matrix with rows R0 .. R3.
inline Adj4 adj4(__m128 R0, __m128 R1, __m128 R2, __m128 R3) {
  const __m128 lo01 = _mm_unpacklo_ps(R0, R1), lo23 = _mm_unpacklo_ps(R2, R3);
  const __m128 hi01 = _mm_unpackhi_ps(R0, R1), hi23 = _mm_unpackhi_ps(R2, R3);
  return adj4Columns(_mm_movelh_ps(lo01, lo23), _mm_movehl_ps(lo01, lo23), _mm_movelh_ps(hi01, hi23),
                     _mm_movehl_ps(hi01, hi23));
}
// The adjugate of a(i, j) for a matrix with contiguous rows: rowAt(i).
template <class Rows>
[[gnu::always_inline]] inline Adj4 adj4(const Rows& rowAt) {
  return adj4(row4(rowAt(0)), row4(rowAt(1)), row4(rowAt(2)), row4(rowAt(3)));
}
inline void toArray(__m128 x, float (&v)[4]) { _mm_storeu_ps(v, x); }

// Rows of a local matrix.
template <int N>
struct Local {
  const float (&a)[N][N];
  const float* operator()(int i) const { return a[i]; }
};
template <int N, class Rows>
void loadAll(const Rows& rowAt, float (&a)[N][N]) {
  for (int i = 0; i < N; ++i) std::memcpy(a[i], rowAt(i), sizeof a[i]);
}

// ---- the scheme with an unbounded exponent ------------------------------------------------
// Float values whose exponent may leave the float range, each held in a
// double: every lane operation is the double one rounded to 24 bits, which
// is the float operation where the float range holds. The entries of a
// finite matrix bound every value of the scheme well inside the double
// range (products of four entries and an adjugate entry times r stay
// between 2^-1000 and 2^1010), so no double rounds for range.
struct Unbounded4 {
  double v[4];
};
struct UnboundedLanes {
  using V = Unbounded4;
  template <class F>
  static V each(V a, V b, F f) {
    V r;
    for (int k = 0; k < 4; ++k) r.v[k] = floatSignificand(f(a.v[k], b.v[k]));
    return r;
  }
  static V mul(V a, V b) { return each(a, b, [](double x, double y) { return x * y; }); }
  static V add(V a, V b) { return each(a, b, [](double x, double y) { return x + y; }); }
  static V sub(V a, V b) { return each(a, b, [](double x, double y) { return x - y; }); }
  static V S(V x) { return {{x.v[1], x.v[0], x.v[3], x.v[2]}}; }
  static V H(V x) { return {{x.v[2], x.v[3], x.v[0], x.v[1]}}; }
};
// The refined reciprocal of det with an unbounded exponent. The estimate of
// m * 2^k is the estimate of m times 2^-k wherever both are normal, so the
// refinement runs on the significand of det in [1, 2), where every step is
// normal, and its result takes 2^-k. A zero det refines to NaN, as in float.
inline double unboundedRecip(double det) {
  if (det == 0) return double(recipSq(float(det)).r);
  const int k = std::ilogb(det);
  return std::ldexp(double(recipSq(float(std::ldexp(det, -k))).r), -k);
}
// The rows of the inverse of a finite matrix a as the scheme gives them with
// an unbounded exponent (the refinement in range), each rounded to float
// (the inverse's entries are representable where the exact inverse's are);
// returns det with the unbounded exponent.
inline double unboundedRows4(const float (&a)[4][4], __m128 (&x)[4]) {
  using V = Unbounded4;
  const V C0{{a[0][0], a[1][0], a[2][0], a[3][0]}}, C1{{a[2][1], a[3][1], a[0][1], a[1][1]}};
  const V C2{{a[0][2], a[1][2], a[2][2], a[3][2]}}, C3{{a[2][3], a[3][3], a[0][3], a[1][3]}};
  const Cofactors4<UnboundedLanes> c = cofactors4<UnboundedLanes>(C0, C1, C2, C3);
  const double det = c.det.v[0], r = unboundedRecip(det);
  for (int i = 0; i < 4; ++i) {
    float v[4];
    for (int j = 0; j < 4; ++j) v[j] = narrowed(floatSignificand(c.M[i].v[j] * r));
    x[i] = _mm_loadu_ps(v);
  }
  return det;
}

// Zeros the range may have taken. Inside [2^-42, 2^42] every product of the
// adjugate (three entries, (a * b) * c) is normal: 2^-126 <= |product| <=
// 2^126, so no product rounds for range, and a sum is zero only where its
// exact value is (sums that fall below the normal range are exact). There the
// adjugate is the unbounded one, zeros included (one that overflows makes a
// result infinite and is not checked here). The reciprocal is the unbounded
// one where its refinement stays in range (the estimate's square normal, then
// e + e and det * (e * e) are near 1/det), which the callers test. A result
// is then lost only where a non-zero adjugate entry times r underflows to
// zero. Entries outside the range (zeros aside: their products are exact)
// may lose any product, so there every zero result is suspect. Det may lose
// a product too, which moves r by an ulp at most and loses no zero.
//   result(x, M): a result and its adjugate entry; entry(run, orig): the
// magnitude of an entry of the run, and of the caller's matrix (the same
// value, or the unscaled one of a rescaled run), four lanes at a time.
struct ZeroWatch {
  __m128 zero = _mm_setzero_ps(), lost = _mm_setzero_ps(), wide = _mm_setzero_ps();
  void result(__m128 x, __m128 M) {
    const __m128 z = _mm_cmpeq_ps(x, _mm_setzero_ps());
    zero = _mm_or_ps(zero, z);
    lost = _mm_or_ps(lost, _mm_andnot_ps(_mm_cmpeq_ps(M, _mm_setzero_ps()), z));
  }
  // Out of [2^-E, 2^E]: E = 42 as above; E = 13 where the adjugate entries
  // are not at hand (narrow).
  template <int E = 42>
  void entry(__m128 run, __m128 orig) {
    const __m128 m = _mm_andnot_ps(_mm_set1_ps(-0.0f), run);
    const __m128 out = _mm_or_ps(_mm_cmplt_ps(m, _mm_set1_ps(std::ldexp(1.0f, -E))),
                                 _mm_cmpgt_ps(m, _mm_set1_ps(std::ldexp(1.0f, E))));
    wide = _mm_or_ps(wide, _mm_andnot_ps(_mm_cmpeq_ps(orig, _mm_setzero_ps()), out));
  }
  // A zero result where an entry is out of the narrow range. Inside
  // [2^-13, 2^13] no product of the scheme can underflow: an adjugate entry
  // sums products of three entries, each a multiple of 2^-62 (a float of at
  // least 2^-39 in magnitude), so a non-zero one is at least 2^-62; det is at
  // most 4 * 6 * 2^52 (each product of four entries at most 2^52, rounding
  // aside), so r, the refined 1/det, is above 2^-58; every result that is
  // not zero in the unbounded scheme is then above 2^-120, a zero result is
  // a zero adjugate entry, and that is the unbounded one (above). Products
  // of det stay above 2^-75 and below 2^56.
  void narrow(__m128 x, __m128 a) {
    zero = _mm_or_ps(zero, _mm_cmpeq_ps(x, _mm_setzero_ps()));
    entry<13>(a, a);
  }
  bool zeroOutOfRange() const { return _mm_movemask_ps(_mm_and_ps(wide, zero)) != 0; }
  // Lanes hold the columns of one matrix: a zero anywhere is suspect where
  // any entry is out of range.
  bool anyLost() const {
    return _mm_movemask_ps(_mm_or_ps(lost, _mm_movemask_ps(wide) ? zero : _mm_setzero_ps())) != 0;
  }
  // Lanes hold one matrix each: the same test lane by lane.
  bool lostInAnyLane() const { return _mm_movemask_ps(_mm_or_ps(lost, _mm_and_ps(wide, zero))) != 0; }
};

// Whether rows x of a run on the entries `run` (rowAt(i): row i) may hold a
// zero the unbounded scheme does not; `orig` the caller's matrix.
template <class Run, class Orig>
inline bool lostZeros(const Adj4& adj, const __m128 (&x)[4], const Run& run, const Orig& orig) {
  ZeroWatch w;
  for (int i = 0; i < 4; ++i) {
    w.result(x[i], adj.M[i]);
    w.entry(row4(run(i)), row4(orig(i)));
  }
  return w.anyLost();
}
template <class Rows>
inline bool lostZeros(const Adj4& adj, const __m128 (&x)[4], const Rows& rowAt) {
  return lostZeros(adj, x, rowAt, rowAt);
}
// No zero of x where the unbounded rows u are not zero.
inline bool zerosKept(const __m128 (&x)[4], const __m128 (&u)[4]) {
  __m128 gone = _mm_setzero_ps();
  for (int i = 0; i < 4; ++i)
    gone = _mm_or_ps(gone, _mm_andnot_ps(_mm_cmpeq_ps(u[i], _mm_setzero_ps()), _mm_cmpeq_ps(x[i], _mm_setzero_ps())));
  return !_mm_movemask_ps(gone);
}

// Rows of the inverse from the adjugate of the source `a`: M[i] * r with the
// refined reciprocal of det (the quotient 1/det where the refinement is out of
// range), or, where det or a result is not finite for a finite matrix, the
// rows of the rescaled inverse times 2^-e. Where either run may have lost a
// result to the range (a zero where the scheme with an unbounded exponent has
// none, as a product of entries underflowed), and where the rescaled run has
// a result that is not finite (entries that span more than the float range
// once scaled underflow), the rows the scheme gives with an unbounded
// exponent. Returns the determinant of the caller's matrix: det as computed
// where it is finite, else the rescaled determinant times 2^(4e), or the
// unbounded one rounded to float (infinite where it overflows).
// The adjugate is formed again from the rows (the same bits), so that the
// common case need not keep it in memory.
template <class Rows>
[[gnu::noinline, gnu::cold]] float rows4Slow(const Rows& rowAt, __m128 (&x)[4]) {
  const Adj4 adj = adj4(rowAt);
  const float det = adj.d();
  const __m128 r = _mm_set1_ps(recipSq(det).orQuotient(det));
  for (int i = 0; i < 4; ++i) x[i] = _mm_mul_ps(adj.M[i], r);
  // x - x is 0 for finite lanes and NaN for the others.
  const __m128 z = _mm_add_ps(_mm_add_ps(_mm_sub_ps(x[0], x[0]), _mm_sub_ps(x[1], x[1])),
                              _mm_add_ps(_mm_sub_ps(x[2], x[2]), _mm_sub_ps(x[3], x[3])));
  const bool finite = std::isfinite(det) && _mm_movemask_ps(_mm_cmpunord_ps(z, z)) == 0;
  if (finite && !lostZeros(adj, x, rowAt)) return det;
  float a[4][4];
  loadAll(rowAt, a);
  if (!allFinite(a, 4)) return det;
  if (finite) {
    // Finite rows with a zero the unbounded scheme may not have.
    __m128 u[4];
    unboundedRows4(a, u);
    if (zerosKept(x, u)) return det;
    for (int i = 0; i < 4; ++i) x[i] = u[i];
    return det;
  }
  float s[4][4];
  std::memcpy(s, a, sizeof s);
  const int sc = scaleExp(s, 4);
  scaleBy(s, 4, sc);
  const Adj4 b = adj4(Local<4>{s});
  const __m128 q = _mm_set1_ps(recipSq(b.d()).orQuotient(b.d())), f = _mm_set1_ps(pow2<float>(-sc));
  __m128 nonFinite = _mm_setzero_ps();
  for (int i = 0; i < 4; ++i) {
    x[i] = _mm_mul_ps(_mm_mul_ps(b.M[i], q), f);
    nonFinite = _mm_or_ps(nonFinite, _mm_cmpunord_ps(_mm_sub_ps(x[i], x[i]), x[i]));
  }
  const float rescaledDet = std::isfinite(det) ? det : narrowed(double(b.d()) * std::ldexp(1.0, 4 * sc));
  if (!_mm_movemask_ps(nonFinite) && !lostZeros(b, x, Local<4>{s}, Local<4>{a})) return rescaledDet;
  // Otherwise the rescaled rows are kept where the unbounded scheme has the
  // same zeros and every result is finite.
  __m128 u[4];
  const double wide = unboundedRows4(a, u);
  if (!_mm_movemask_ps(nonFinite) && zerosKept(x, u)) return rescaledDet;
  for (int i = 0; i < 4; ++i) x[i] = u[i];
  return std::isfinite(det) ? det : narrowed(wide);
}
// The results of rows4Quick one by one, out of line (the common case keeps
// nothing for it beyond the row addresses): true where every result is finite
// and no zero among them is suspect, with rows within [2^-13, 2^13] where
// any result is zero (ZeroWatch::narrow). Others take rows4Slow, whose own
// test is finer.
template <class Rows>
[[gnu::noinline]] bool rows4Checked(Rows rowAt, __m128 x0, __m128 x1, __m128 x2, __m128 x3) {
  const __m128 x[4] = {x0, x1, x2, x3};
  __m128 nonFinite = _mm_setzero_ps();
  ZeroWatch w;
  for (int i = 0; i < 4; ++i) {
    nonFinite = _mm_or_ps(nonFinite, _mm_cmpunord_ps(_mm_sub_ps(x[i], x[i]), x[i]));
    w.narrow(x[i], row4(rowAt(i)));
  }
  return !_mm_movemask_ps(nonFinite) && !(_mm_movemask_ps(w.zero) && _mm_movemask_ps(w.wide));
}
// The common case in registers: the refined reciprocal in every lane (each
// lane the same operations on det as the scalar refinement). Plain where the
// estimate's square is normal (so det is finite and not zero), every result
// is finite and none is zero, so that x is what rows4Slow gives; Check where
// the square is normal but that is not known yet (rows4Checked tells); Slow
// where the refinement is out of range. Where the product p of the four rows
// has p - p < p * p in every lane, p is finite and not zero (p - p is NaN for
// an infinite or NaN p, p * p zero for p = 0), and so is every result (a
// zero, infinite or NaN factor leaves a product zero, infinite or NaN); only
// where it is not (such a result, or a p or p * p out of range) are the
// results tested one by one.
enum class Quick { Plain, Check, Slow };
inline Quick rows4Quick(const Adj4& adj, __m128 (&x)[4]) {
  const __m128 d = adj.det, e = _mm_rcp_ps(d), ee = _mm_mul_ps(e, e);
  const __m128 r = _mm_sub_ps(_mm_add_ps(e, e), _mm_mul_ps(d, ee));
  for (int i = 0; i < 4; ++i) x[i] = _mm_mul_ps(adj.M[i], r);
  // Every lane holds the same e * e.
  const __m128 normalSq = normalSquare(ee);
  const __m128 p = _mm_mul_ps(_mm_mul_ps(x[0], x[1]), _mm_mul_ps(x[2], x[3]));
  const __m128 plain = _mm_and_ps(_mm_cmplt_ps(_mm_sub_ps(p, p), _mm_mul_ps(p, p)), normalSq);
  if (__builtin_expect(_mm_movemask_ps(plain) == 15, 1)) return Quick::Plain;
  return _mm_movemask_ps(normalSq) ? Quick::Check : Quick::Slow;
}
// True where x is what rows4Slow gives (rows4Quick, then rows4Checked);
// otherwise the caller takes rows4Slow.
template <class Rows>
inline bool rows4Fast(const Adj4& adj, const Rows& rowAt, __m128 (&x)[4]) {
  const Quick q = rows4Quick(adj, x);
  if (__builtin_expect(q == Quick::Plain, 1)) return true;
  return q == Quick::Check && rows4Checked(rowAt, x[0], x[1], x[2], x[3]);
}
// The refined reciprocal of the 4x4 kernel on four matrices, one per lane,
// which also refuses a group where a lane may have lost a zero to the range
// (ZeroWatch::narrow): elements a and results x, each element (i, j) of the
// four matrices in one vector. Those matrices go one at a time. Where the
// products of four results are not zero, no result is.
struct RefineSq4 : RefineSq {
  bool vouches(const lanes::F4 (&a)[4][4], const lanes::F4*, const lanes::F4* x) const {
    __m128 zero = _mm_setzero_ps();
    for (int k = 0; k < 16; k += 4) {
      const __m128 p = _mm_mul_ps(_mm_mul_ps(x[k].v, x[k + 1].v), _mm_mul_ps(x[k + 2].v, x[k + 3].v));
      zero = _mm_or_ps(zero, _mm_cmpeq_ps(p, _mm_setzero_ps()));
    }
    if (__builtin_expect(_mm_movemask_ps(zero) == 0, 1)) return true;
    ZeroWatch w;
    for (int k = 0; k < 16; ++k) w.narrow(x[k].v, a[k / 4][k % 4].v);
    return !w.zeroOutOfRange();
  }
};

// Only the rare road takes the address of its operands, so the common case
// keeps the adjugate and the rows in registers.
template <class Rows>
inline float rows4(const Adj4& adj, const Rows& rowAt, __m128 (&x)[4]) {
  if (rows4Fast(adj, rowAt, x)) return adj.d();
  __m128 y[4];
  const float det = rows4Slow(rowAt, y);
  for (int i = 0; i < 4; ++i) x[i] = y[i];
  return det;
}
}  // namespace lanes4
}  // namespace vlkm
