// Inverses of contiguous float matrices of orders 3 to 6 without division.
//
// Reciprocals are the SSE estimate refined by one Newton-Raphson step; the
// singularity tests compare |value| in double with 2*n^3 * FLT_MIN. Order 3
// uses its 2x2 cofactor table, order 4 the four-lane cofactor scheme (column
// vectors with swapped lanes, adjugate rows accumulated four at a time), and
// orders 5 and 6 one or two column-pivoted elimination steps followed by the
// four-lane scheme on the trailing 4x4 block and block back-substitution.
// Every kernel reads its whole source before the first store and stores
// nothing of a singular matrix.
//
// The refinement needs its estimate (3x3) or the estimate's square (the
// others) in the normal range; out of it the reciprocal is the quotient 1/x.
// A finite matrix whose determinant overflows is inverted again as 2^-e * A
// (invert_scale.h); the tests of orders 5 and 6 then compare the values the
// plain run would have had. Where a result of order 5 or 6 is then still not
// finite, or is zero, the same steps run with an unbounded exponent on the
// 24-bit carrier (unbounded.h) and give the results the range took.
#include <smmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <type_traits>
#include <utility>

#include "frame/access.h"
#include "solvers/invert_closed.h"
#include "solvers/invert_kernels.h"
#include "solvers/invert_lanes.h"
#include "solvers/invert_scale.h"

namespace vlkm {
namespace {
using namespace lanes4;

constexpr double kMin32 = 1.1754943508222875e-38;  // 2^-126
constexpr float kMax32 = std::numeric_limits<float>::max();

inline float ldf(const char* p) { return load<float>(p); }
inline void stf(char* p, float v) { store<float>(p, v); }

// Rows of a matrix with contiguous elements.
struct Dense4 {
  const char* p;
  idx row;
  const char* operator()(int i) const { return p + i * row; }
};

}  // namespace

// ---- order 3 --------------------------------------------------------------------------
VlkStatusCode ownInvert_m_32f_Contig_3x3(const float* pSrc, int srcRowStride, float*, float* pDst, int dstRowStride) {
  return closed::invertOne<closed::kAdjugate3f>(mat1<true>(pSrc, srcRowStride), mat1<true>(pDst, dstRowStride), 0,
                                                float(54 * kMin32), RefineLin());
}

// ---- order 4 and pairs ------------------------------------------------------------------
namespace {
inline void storeRows4(char* d, idx row, const __m128 (&x)[4]) {
  for (int i = 0; i < 4; ++i) lanes::storeRow(d + i * row, x[i]);
}
// The rescaling road of one matrix, its source read again before the stores.
[[gnu::noinline, gnu::cold]] void rows4Rescaled(const Dense4& src, char* d, idx row) {
  __m128 x[4];
  rows4Slow(src, x);
  storeRows4(d, row, x);
}
// The rows of a pair: A's in the order 3, 0, 1, 2, then B's (one object
// stride on) in order.
inline void storePair(char* d, idx dstObj, const __m128 (&xa)[4], const __m128 (&xb)[4]) {
  for (int i : {3, 0, 1, 2}) lanes::storeRow(d + 16 * i, xa[i]);
  for (int i = 0; i < 4; ++i) lanes::storeRow(d + dstObj + 16 * i, xb[i]);
}
// The rows x of rows4Quick where it could not vouch for them: kept where
// rows4Checked does (check), else the rescaling road. Out of line, so that
// the common case keeps nothing across a call.
[[gnu::noinline, gnu::cold]] VlkStatusCode rows4Unvouched(const Dense4& src, char* d, idx row, bool check, __m128 x0,
                                                         __m128 x1, __m128 x2, __m128 x3) {
  if (check && rows4Checked(src, x0, x1, x2, x3)) storeRows4(d, row, {x0, x1, x2, x3});
  else rows4Rescaled(src, d, row);
  return vlkStatusOk;
}
}  // namespace

VlkStatusCode ownInvert_m_32f_Contig_4x4(const float* pSrc, int srcRowStride, float*, float* pDst, int dstRowStride) {
  const Dense4 src{reinterpret_cast<const char*>(pSrc), srcRowStride};
  const Adj4 A = adj4(src);
  if (singular(A.d(), 128 * kMin32)) return vlkStatusSingular;
  char* d = reinterpret_cast<char*>(pDst);
  __m128 x[4];
  const Quick q = rows4Quick(A, x);
  if (__builtin_expect(q != Quick::Plain, 0))
    return rows4Unvouched(src, d, dstRowStride, q == Quick::Check, x[0], x[1], x[2], x[3]);
  storeRows4(d, dstRowStride, x);  // in registers throughout
  return vlkStatusOk;
}

VlkStatusCode ownInvert_ma_32f_Contig_Pair4x4(const float* pSrc, int, int srcObjStride, float*, float* pDst, int,
                                              int dstObjStride) {
  const char* s = reinterpret_cast<const char*>(pSrc);
  const Dense4 sa{s, 16}, sb{s + srcObjStride, 16};
  const Adj4 A = adj4(sa);
  const Adj4 B = adj4(sb);
  if (singular(A.d(), 128 * kMin32)) return vlkStatusSingular;
  if (singular(B.d(), 128 * kMin32)) return vlkStatusSingular;
  __m128 xa[4], xb[4];
  rows4(A, sa, xa);
  rows4(B, sb, xb);
  storePair(reinterpret_cast<char*>(pDst), dstObjStride, xa, xb);
  return vlkStatusOk;
}

// Pairs of dense matrices one after the other, each pair exactly as the pair
// kernel takes it. The common case (both quick tests plain) is inline: no
// call per pair, and one pair's loads and stages overlap the previous pair's
// tail. Plain implies regular: the estimate's square is normal only where
// |det| > 2^-65, far above the tolerance 2^-119 (a NaN, zero or tiny det is
// never plain), so the singularity tests are the pair kernel's alone. Any
// other pair goes to the pair kernel, which starts again from its untouched
// source.
VlkStatusCode ownInvert_ma_32f_Contig_Pairs4x4(const float* pSrc, int srcObjStride, float* pDst, int dstObjStride,
                                               idx pairs) {
  const char* s = reinterpret_cast<const char*>(pSrc);
  char* d = reinterpret_cast<char*>(pDst);
  const idx so = srcObjStride, dso = dstObjStride;
  for (idx k = 0; k < pairs; ++k, s += 2 * so, d += 2 * dso) {
    const Adj4 A = adj4(Dense4{s, 16});
    const Adj4 B = adj4(Dense4{s + so, 16});
    __m128 xa[4], xb[4];
    if (__builtin_expect(rows4Quick(A, xa) == Quick::Plain && rows4Quick(B, xb) == Quick::Plain, 1)) {
      storePair(d, dso, xa, xb);
    } else if (VlkStatusCode st = ownInvert_ma_32f_Contig_Pair4x4(reinterpret_cast<const float*>(s), 16, srcObjStride,
                                                                  nullptr, reinterpret_cast<float*>(d), 16,
                                                                  dstObjStride)) {
      return st;
    }
  }
  return vlkStatusOk;
}

// Two matrices anywhere, each as ownInvert_m_32f_Contig_4x4 takes it where
// its quick test is plain: both read, then A's rows stored in order, then
// B's. False, nothing written, where either is not plain.
bool ownInvert_32f_Contig_Plain4x4Pair(const char* sa, idx sRowA, const char* sb, idx sRowB, char* da, idx dRowA,
                                       char* db, idx dRowB) {
  const Adj4 A = adj4(Dense4{sa, sRowA});
  const Adj4 B = adj4(Dense4{sb, sRowB});
  __m128 xa[4], xb[4];
  if (__builtin_expect(rows4Quick(A, xa) != Quick::Plain || rows4Quick(B, xb) != Quick::Plain, 0)) return false;
  storeRows4(da, dRowA, xa);
  storeRows4(db, dRowB, xb);
  return true;
}

// ---- orders 5 and 6 ---------------------------------------------------------------------
namespace {
inline float absf(float x) {
  std::uint32_t u;
  std::memcpy(&u, &x, 4);
  u &= 0x7fffffffu;
  std::memcpy(&x, &u, 4);
  return x;
}
inline double absf(lanes::Wide32 x) { return std::fabs(x.v); }
template <class M>
inline M maxf(M x, M y) {
  return x > y ? x : y;
}
// The highest j in [from, 6) with ab[j] == m, else `none`.
template <class M>
inline int lastEqual(const M (&ab)[6], int from, M m, int none) {
  unsigned hits = 0;
  for (int j = from; j < 6; ++j) hits |= unsigned(ab[j] == m) << j;
  return hits ? 31 - __builtin_clz(hits) : none;
}

// The values of the pivoted kernels: floats, four of them per single-precision
// vector; or the same operations with an unbounded exponent on the 24-bit
// carrier (unbounded.h), four carried values per vector, for the results the
// range took from the plain steps. F is a scalar, V four of them, O the lane
// operations of the four-lane 4x4 scheme on V.
struct FloatValues {
  using F = float;
  using V = __m128;
  using O = SingleLanes;
  static F of(float x) { return x; }
  static F neg(F x) { return -x; }
  static V all(F x) { return _mm_set1_ps(x); }
  static V neg(V x) { return _mm_xor_ps(x, _mm_set1_ps(-0.0f)); }
  template <int L>
  static V lane(V x) {
    return _mm_shuffle_ps(x, x, L * 0x55);
  }
  // Lanes 1 and 3 of odd, 0 and 2 of even.
  static V evenOdd(V even, V odd) { return _mm_blend_ps(even, odd, 0xA); }
  static void transpose(V& a, V& b, V& c, V& d) { _MM_TRANSPOSE4_PS(a, b, c, d); }
  static void lanesOf(V x, F (&v)[4]) { _mm_storeu_ps(v, x); }
  static F first(V x) { return _mm_cvtss_f32(x); }
  // The adjugate rows and det of the 4x4 matrix s.
  static Cofactors4<O> block(const F (&s)[4][4]) {
    const Adj4 a = adj4(Local<4>{s});
    return {{a.M[0], a.M[1], a.M[2], a.M[3]}, a.det};
  }
  // Columns 0 to 5 of rows 2 to 5, one vector per column.
  static void lowerColumns(const F (&A)[6][6], V (&col)[6]) {
    __m128 r2 = row4(A[2]), r3 = row4(A[3]), r4 = row4(A[4]), r5 = row4(A[5]);
    _MM_TRANSPOSE4_PS(r2, r3, r4, r5);
    const __m128 p23 = _mm_unpacklo_ps(_mm_setr_ps(A[2][4], A[2][5], 0, 0), _mm_setr_ps(A[3][4], A[3][5], 0, 0));
    const __m128 p45 = _mm_unpacklo_ps(_mm_setr_ps(A[4][4], A[4][5], 0, 0), _mm_setr_ps(A[5][4], A[5][5], 0, 0));
    col[0] = r2, col[1] = r3, col[2] = r4, col[3] = r5;
    col[4] = _mm_movelh_ps(p23, p45), col[5] = _mm_movehl_ps(p45, p23);
  }
};
struct WideValues {
  using F = lanes::Wide32;
  using V = Unbounded4;
  using O = UnboundedLanes;
  static F of(float x) { return {double(x)}; }
  static F neg(F x) { return lanes::neg(x); }
  static V all(F x) { return {{x.v, x.v, x.v, x.v}}; }
  static V neg(V x) { return {{-x.v[0], -x.v[1], -x.v[2], -x.v[3]}}; }
  template <int L>
  static V lane(V x) {
    return all(F{x.v[L]});
  }
  static V evenOdd(V even, V odd) { return {{even.v[0], odd.v[1], even.v[2], odd.v[3]}}; }
  static void transpose(V& a, V& b, V& c, V& d) {
    const V t[4] = {a, b, c, d};
    V* out[4] = {&a, &b, &c, &d};
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) out[i]->v[j] = t[j].v[i];
  }
  static void lanesOf(V x, F (&v)[4]) {
    for (int k = 0; k < 4; ++k) v[k] = F{x.v[k]};
  }
  static F first(V x) { return {x.v[0]}; }
  static Cofactors4<O> block(const F (&s)[4][4]) {
    auto c = [&](int a, int b, int c2, int d, int j0, int j1, int j2, int j3) {
      return V{{s[a][j0].v, s[b][j1].v, s[c2][j2].v, s[d][j3].v}};
    };
    return cofactors4<O>(c(0, 1, 2, 3, 0, 0, 0, 0), c(2, 3, 0, 1, 1, 1, 1, 1), c(0, 1, 2, 3, 2, 2, 2, 2),
                         c(2, 3, 0, 1, 3, 3, 3, 3));
  }
  static void lowerColumns(const F (&A)[6][6], V (&col)[6]) {
    for (int j = 0; j < 6; ++j) col[j] = V{{A[2][j].v, A[3][j].v, A[4][j].v, A[5][j].v}};
  }
};

// The steps of one pass: plain, on the caller's values, or rescaled, on the
// finite matrix 2^-e * A, where a value of degree d in the matrix entries is
// tested as the plain pass would have it (times 2^(d*e), in double). A
// refinement out of range gives the quotient. The plain pass is redone
// rescaled where the determinant of the 4x4 block or a result is not finite
// for a finite matrix.
struct Pass {
  bool rescaled;
  int e;
  double tol;
  bool fails(float x, int degree) const {
    if (rescaled) return tol > std::fabs(double(x)) * std::ldexp(1.0, degree * e);
    return singular(x, tol);
  }
  static float recip(float x) { return recipSq(x).orQuotient(x); }
  template <int N>
  bool outOfRange(float det, const float (&A)[N][N]) const {
    return !rescaled && !std::isfinite(det) && allFinite(A, N);
  }
};
// The same steps with an unbounded exponent, the refinement always in range.
// They run for a matrix the plain steps found regular, where a test may have
// passed a value that was not finite; they stop only at a zero pivot or
// determinant (the plain results then stay).
struct WidePass {
  bool fails(lanes::Wide32 x, int) const { return x.v == 0; }
  static lanes::Wide32 recip(lanes::Wide32 x) { return {unboundedRecip(x.v)}; }
  template <int N>
  bool outOfRange(lanes::Wide32, const lanes::Wide32 (&)[N][N]) const {
    return false;
  }
};
enum class Step { Done, Singular, Rescale };

// Whether every value added is finite and not zero: with the sign shifted
// out, zero is 0 and an infinity or NaN at least 0xff000000.
struct Ordinary {
  __m128i lo = _mm_set1_epi32(-1), hi = _mm_setzero_si128();
  void add(__m128 v) {
    const __m128i b = _mm_slli_epi32(_mm_castps_si128(v), 1);
    lo = _mm_min_epu32(lo, b), hi = _mm_max_epu32(hi, b);
  }
  bool all() const {
    const __m128i big = _mm_set1_epi32(int(0xff000000u));
    const __m128i odd =
        _mm_or_si128(_mm_cmpeq_epi32(lo, _mm_setzero_si128()), _mm_cmpeq_epi32(_mm_max_epu32(hi, big), hi));
    return _mm_movemask_epi8(odd) == 0;
  }
};
// x[0 .. count), count >= 4, four at a time, the last four overlapping.
[[gnu::noinline]] inline bool ordinaryValues(const float* x, int count) {
  Ordinary o;
  for (int k = 0; k < count; k += 4) o.add(_mm_loadu_ps(x + std::min(k, count - 4)));
  return o.all();
}
// A product p of a few results is finite and not zero where each of them
// is: the common case. Elsewhere (one of them is not, or the product is out
// of range) the results are tested one by one.
template <int K>
inline bool plainProducts(const __m128 (&p)[K]) {
  __m128 z = _mm_sub_ps(p[0], p[0]), zero = _mm_cmpeq_ps(p[0], _mm_setzero_ps());
  for (int k = 1; k < K; ++k) {
    z = _mm_add_ps(z, _mm_sub_ps(p[k], p[k]));
    zero = _mm_or_ps(zero, _mm_cmpeq_ps(p[k], _mm_setzero_ps()));
  }
  return _mm_movemask_ps(_mm_or_ps(_mm_cmpunord_ps(z, z), zero)) == 0;
}
// Every result of one matrix, x[0 .. Count), finite and not zero.
template <int Count>
inline bool ordinaryResults(const float* x) {
  __m128 p[2] = {_mm_loadu_ps(x), _mm_loadu_ps(x + 4)};
  for (int k = 8; k < Count; k += 4) p[k / 4 % 2] = _mm_mul_ps(p[k / 4 % 2], _mm_loadu_ps(x + std::min(k, Count - 4)));
  if (__builtin_expect(plainProducts(p), 1)) return true;
  return ordinaryValues(x, Count);
}

// The results of the steps of `run` on A with an unbounded exponent, rounded
// to float; false where they stop at a zero pivot or determinant.
template <int N, class Kernel>
bool unboundedSteps(const float (&A)[N][N], Kernel run, float (&u)[N][N]) {
  lanes::Wide32 a[N][N], w[N][N];
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) a[i][j] = WideValues::of(A[i][j]);
  if (run(WideValues(), a, WidePass{}, w) != Step::Done) return false;
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) u[i][j] = narrowed(w[i][j].v);
  return true;
}

// A finite matrix whose plain steps stop for the range (Rescale), or give a
// result that is not finite or zero: the rescaled pass where the plain one
// stopped or a result is not finite; then, where a result is still not
// finite or is zero, the same steps with an unbounded exponent, whose
// results replace those that are not finite and the zeros where they are not
// zero (the finite results that are not zero keep their bits). X receives
// the results; Singular where the rescaled pass finds the matrix singular.
template <int N, class Kernel>
[[gnu::cold, gnu::noinline]] Step outOfRange(const float (&A)[N][N], double tol, Kernel run, float (&X)[N][N],
                                             Step st) {
  if (!allFinite(A, N)) return st;  // Done: Rescale needs a finite matrix
  if (st == Step::Rescale || !allFiniteN(&X[0][0], N * N)) {
    float S[N][N];
    std::memcpy(S, A, sizeof S);
    const int e = scaleExp(S, N);
    scaleBy(S, N, e);
    if (run(FloatValues(), S, Pass{true, e, tol}, X) == Step::Singular) return Step::Singular;
    if (e) scaleBy(X, N, e);  // the rescaled inverse times 2^-e
    if (ordinaryValues(&X[0][0], N * N)) return Step::Done;
  }
  float u[N][N];
  if (!unboundedSteps(A, run, u)) return Step::Done;
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j)
      if (!std::isfinite(X[i][j]) || (X[i][j] == 0.0f && u[i][j] != 0.0f)) X[i][j] = u[i][j];
  return Step::Done;
}

// Runs the plain pass and, where the range stops it or takes a result, the
// road above; stores the finished result (nothing for a singular matrix).
template <int N, class Kernel>
VlkStatusCode pivoted(const float* pSrc, int srcRowStride, float* pDst, int dstRowStride, double tol, Kernel run) {
  float A[N][N], X[N][N];
  loadAll(Dense4{reinterpret_cast<const char*>(pSrc), srcRowStride}, A);
  Step st = run(FloatValues(), A, Pass{false, 0, tol}, X);
  if (st == Step::Singular) return vlkStatusSingular;
  if (st == Step::Rescale || !ordinaryResults<N * N>(&X[0][0])) st = outOfRange(A, tol, run, X, st);
  if (st == Step::Singular) return vlkStatusSingular;
  char* d = reinterpret_cast<char*>(pDst);
  for (int i = 0; i < N; ++i) std::memcpy(d + i * idx(dstRowStride), X[i], sizeof X[i]);
  return vlkStatusOk;
}

// The 4x4 block's determinant test; Rescale where the plain pass has to stop.
template <int N, class F, class Ps>
Step blockTest(F det, const F (&A)[N][N], const Ps& ps) {
  if (ps.fails(det, 4)) return Step::Singular;
  if (ps.outOfRange(det, A)) return Step::Rescale;
  return Step::Done;
}

// One column-pivoted step on row 0, then the four-lane scheme on the 4x4
// Schur complement and block back-substitution; X is the inverse.
template <class K, class Ps, class F = typename K::F>
Step inverse5(const F (&A)[5][5], const Ps& ps, F (&X)[5][5]) {
  using O = typename K::O;
  F B[5][5];
  std::memcpy(B, A, sizeof B);
  decltype(absf(F())) ab[5];
  for (int j = 0; j < 5; ++j) ab[j] = absf(B[0][j]);
  const auto M = maxf(maxf(maxf(ab[0], ab[2]), maxf(ab[1], ab[3])), ab[4]);
  int c = 4;
  for (int j = 0; j < 4; ++j)
    if (ab[j] == M) c = j;
  if (ps.fails(B[0][c], 1)) return Step::Singular;
  for (int i = 0; i < 5; ++i) std::swap(B[i][0], B[i][c]);
  const F p = B[0][0];
  F u[5];
  for (int j = 1; j < 5; ++j) u[j] = B[0][j];
  const F r = ps.recip(p);
  F m[5], Sm[4][4];
  for (int i = 1; i < 5; ++i) m[i] = r * B[i][0];
  for (int i = 1; i < 5; ++i)
    for (int j = 1; j < 5; ++j) Sm[i - 1][j - 1] = B[i][j] - u[j] * m[i];
  const Cofactors4<O> A4 = K::block(Sm);
  const F det = K::first(A4.det);
  if (const Step st = blockTest(det, A, ps); st != Step::Done) return st;
  const F q = ps.recip(det);
  F N[4][4];
  for (int k = 0; k < 4; ++k) K::lanesOf(O::mul(A4.M[k], K::all(q)), N[k]);
  F w[4], z[4];
  for (int k = 0; k < 4; ++k)
    w[k] = ((N[k][0] * K::neg(m[1]) + N[k][1] * K::neg(m[2])) + N[k][2] * K::neg(m[3])) + N[k][3] * K::neg(m[4]);
  for (int l = 0; l < 4; ++l) z[l] = ((u[1] * N[0][l] + u[2] * N[1][l]) + u[3] * N[2][l]) + u[4] * N[3][l];
  const F sv = ((u[1] * w[0] + u[2] * w[1]) + u[3] * w[2]) + u[4] * w[3];
  X[0][0] = r - sv * r;
  for (int l = 0; l < 4; ++l) X[0][l + 1] = K::neg(z[l] * r);
  for (int k = 0; k < 4; ++k) {
    X[k + 1][0] = w[k];
    for (int l = 0; l < 4; ++l) X[k + 1][l + 1] = N[k][l];
  }
  for (int j = 0; j < 5; ++j) std::swap(X[0][j], X[c][j]);
  return Step::Done;
}

// Two column-pivoted steps on rows 0 and 1, then as order 5. Rows 2 to 5 are
// held by columns, one four-lane vector (rows 2, 3, 4, 5) per column, so that
// the reductions, the cofactor scheme and the block products take four rows
// per operation.
template <class K, class Ps, class F = typename K::F>
Step inverse6(const F (&A)[6][6], const Ps& ps, F (&X)[6][6]) {
  using O = typename K::O;
  using V = typename K::V;
  using Mag = decltype(absf(F()));
  auto bcast = [](F x) { return K::all(x); };
  const Mag zero = Mag(0);
  Mag ab[6];
  for (int j = 0; j < 6; ++j) ab[j] = absf(A[0][j]);
  const Mag M1 = maxf(maxf(maxf(ab[2], ab[3]), maxf(ab[0], ab[4])), maxf(zero, maxf(ab[1], ab[5])));
  const int c1 = lastEqual(ab, 0, M1, 0);
  if (ps.fails(A[0][c1], 1)) return Step::Singular;
  // B: A with columns 0 and c1 exchanged; u = row 0, b = row 1, col = rows 2..5.
  F u[6], b[6];
  V col[6];
  K::lowerColumns(A, col);
  std::swap(col[0], col[c1]);
  for (int j = 0; j < 6; ++j) {
    const int c = j == 0 ? c1 : j == c1 ? 0 : j;
    u[j] = A[0][c], b[j] = A[1][c];
  }
  const F r1 = ps.recip(u[0]);
  const F m1 = b[0] * r1;
  const V m = O::mul(col[0], bcast(r1));  // m(i) = B(i, 0) * r1, rows 2..5
  for (int j = 1; j < 6; ++j) {
    b[j] = b[j] - u[j] * m1;
    col[j] = O::sub(col[j], O::mul(bcast(u[j]), m));
  }
  for (int j = 1; j < 6; ++j) ab[j] = absf(b[j]);
  const Mag M2 = maxf(maxf(maxf(ab[1], ab[4]), maxf(ab[2], zero)), maxf(maxf(zero, ab[5]), maxf(ab[3], zero)));
  const int c2 = lastEqual(ab, 1, M2, 1);
  if (ps.fails(b[c2], 1)) return Step::Singular;
  std::swap(u[1], u[c2]);
  std::swap(b[1], b[c2]);
  std::swap(col[1], col[c2]);
  const F r2 = ps.recip(b[1]);
  const V mp = O::mul(bcast(r2), col[1]);  // m'(i) = r2 * B'(i, 1)
  V cs[6];                                 // columns 2..5 of the Schur complement
  for (int j = 2; j < 6; ++j) cs[j] = O::sub(col[j], O::mul(bcast(b[j]), mp));
  const V L0 = K::neg(O::sub(m, O::mul(bcast(m1), mp))), L1 = K::neg(mp);
  const Cofactors4<O> A4 = cofactors4<O>(cs[2], O::H(cs[3]), cs[4], O::H(cs[5]));
  const F det = K::first(A4.det);
  if (const Step st = blockTest(det, A, ps); st != Step::Done) return st;
  const V q = bcast(ps.recip(det));
  V N[4];  // rows of the block's inverse (lanes: columns)
  for (int k = 0; k < 4; ++k) N[k] = O::mul(A4.M[k], q);
  // P(k, t) for every k at once: the block's inverse by columns times L(., t),
  // the even rows summed from the first column on, the odd rows from the second.
  V Nc0 = N[0], Nc1 = N[1], Nc2 = N[2], Nc3 = N[3];
  K::transpose(Nc0, Nc1, Nc2, Nc3);
  V P[2];
  const V Lt[2] = {L0, L1};
  for (int t = 0; t < 2; ++t) {
    const V l = Lt[t];
    const V p0 = O::mul(Nc0, K::template lane<0>(l)), p1 = O::mul(Nc1, K::template lane<1>(l));
    const V p2 = O::mul(Nc2, K::template lane<2>(l)), p3 = O::mul(Nc3, K::template lane<3>(l));
    const V even = O::add(O::add(O::add(p0, p1), p2), p3);
    const V odd = O::add(O::add(O::add(p1, p2), p3), p0);
    P[t] = K::evenOdd(even, odd);
  }
  F P0[4], P1[4];
  K::lanesOf(P[0], P0);
  K::lanesOf(P[1], P1);
  // Row 1, then row 0, before the row exchanges.
  const V y1 = O::mul(
      O::sub(O::sub(O::sub(K::neg(O::mul(bcast(b[2]), N[0])), O::mul(bcast(b[3]), N[1])), O::mul(bcast(b[4]), N[2])),
             O::mul(bcast(b[5]), N[3])),
      bcast(r2));
  const F f0 = K::of(0.0f), f1 = K::of(1.0f);
  const F y10 = (((((f0 - P0[0] * b[2]) - P0[1] * b[3]) - P0[2] * b[4]) - P0[3] * b[5]) - m1) * r2;
  const F y11 = ((((f1 - P1[0] * b[2]) - P1[1] * b[3]) - P1[2] * b[4]) - P1[3] * b[5]) * r2;
  const V y0 = O::mul(O::sub(O::sub(O::sub(O::sub(K::neg(O::mul(bcast(u[1]), y1)), O::mul(bcast(u[2]), N[0])),
                                           O::mul(bcast(u[3]), N[1])),
                                    O::mul(bcast(u[4]), N[2])),
                             O::mul(bcast(u[5]), N[3])),
                      bcast(r1));
  const F y00 = (((((f1 - y10 * u[1]) - P0[0] * u[2]) - P0[1] * u[3]) - P0[2] * u[4]) - P0[3] * u[5]) * r1;
  const F y01 = (((((f0 - y11 * u[1]) - P1[0] * u[2]) - P1[1] * u[3]) - P1[2] * u[4]) - P1[3] * u[5]) * r1;
  // Rows of the result: row 1 exchanged with row c2, then row 0 with row c1.
  int from[6] = {0, 1, 2, 3, 4, 5}, at[6];  // result row p is row from[p] before the exchanges
  std::swap(from[1], from[c2]);
  std::swap(from[0], from[c1]);
  for (int p = 0; p < 6; ++p) at[from[p]] = p;
  auto put = [&](int i, F x0, F x1, V rest) {
    F* row = X[at[i]];
    row[0] = x0, row[1] = x1;
    F v[4];
    K::lanesOf(rest, v);
    std::memcpy(row + 2, v, sizeof v);
  };
  put(0, y00, y01, y0);
  put(1, y10, y11, y1);
  for (int k = 0; k < 4; ++k) put(k + 2, P0[k], P1[k], N[k]);
  return Step::Done;
}
}  // namespace

// ---- order 6, four matrices at a time ------------------------------------------------
namespace {
using lanes::F4;
inline F4 all4(float x) { return F4{_mm_set1_ps(x)}; }
inline F4 blendv(F4 x, F4 y, __m128 mask) { return F4{_mm_blendv_ps(x.v, y.v, mask)}; }
// The refined reciprocal of every lane; false where a refinement is out of
// range (that matrix takes the quotient on the one-matrix road).
inline bool recipLanes(F4 x, F4& r) {
  bool ok = true;
  r = RefineSq()(x, ok);
  return ok;
}
// Every result of a group finite and not zero: rows[l][i] holds columns 0
// to 3 of row i of lane l, tails[l][i] columns 4 and 5 first (its other
// lanes are results too).
[[gnu::noinline]] bool ordinaryRows(const __m128 (&rows)[4][6], const __m128 (&tails)[4][6]) {
  Ordinary o;
  for (int l = 0; l < 4; ++l)
    for (int i = 0; i < 6; ++i) o.add(rows[l][i]), o.add(tails[l][i]);
  return o.all();
}
}  // namespace

// Lane selections: x where a lane's mask is clear, y where it is set.
inline __m128 sel(__m128 x, __m128 y, __m128 mask) { return _mm_blendv_ps(x, y, mask); }
inline __m128 absv(__m128 x) { return _mm_andnot_ps(_mm_set1_ps(-0.0f), x); }
inline __m128 maxv(__m128 x, __m128 y) { return _mm_max_ps(x, y); }  // x > y ? x : y, lane by lane
inline __m128 lanesEqual(__m128i c, int k) { return _mm_castsi128_ps(_mm_cmpeq_epi32(c, _mm_set1_epi32(k))); }

// The column choice of each lane: the highest j in [from, 6) whose magnitude
// equals M, else `none`; the chosen value into pivot.
inline __m128i lastEqualLanes(const F4* row, const __m128* ab, int from, __m128 M, int none, __m128& pivot) {
  __m128i c = _mm_set1_epi32(none);
  pivot = row[none].v;
  for (int j = from; j < 6; ++j) {
    const __m128 eq = _mm_cmpeq_ps(ab[j], M);
    c = _mm_castps_si128(sel(_mm_castsi128_ps(c), _mm_castsi128_ps(_mm_set1_epi32(j)), eq));
    pivot = sel(pivot, row[j].v, eq);
  }
  return c;
}

// The steps of inverse6 on four matrices, one per lane. Each lane chooses its
// own pivot columns; the exchanges are lane selections. Declines (false,
// nothing written) where a lane fails a test, meets a refinement out of range
// or a result that is not finite: those matrices go one at a time.
bool ownInvert_ma_32f_Contig_Lanes6x6(const char* const (&src)[4], idx srcRow, char* const (&dst)[4], idx dstRow) {
  const __m128 tol = _mm_set1_ps(432 * float(kMin32));
  // Element (i, j) of the four matrices, from rows loaded whole and transposed.
  F4 B[6][6];
  for (int i = 0; i < 6; ++i) {
    __m128 r[4], t[4];
    for (int l = 0; l < 4; ++l) {
      float v[6];
      std::memcpy(v, src[l] + i * srcRow, sizeof v);
      r[l] = _mm_loadu_ps(v);
      t[l] = _mm_setr_ps(v[4], v[5], 0.0f, 0.0f);
    }
    _MM_TRANSPOSE4_PS(r[0], r[1], r[2], r[3]);
    const __m128 x = _mm_unpacklo_ps(t[0], t[1]), y = _mm_unpacklo_ps(t[2], t[3]);
    B[i][0] = F4{r[0]}, B[i][1] = F4{r[1]}, B[i][2] = F4{r[2]}, B[i][3] = F4{r[3]};
    B[i][4] = F4{_mm_movelh_ps(x, y)}, B[i][5] = F4{_mm_movehl_ps(y, x)};
  }
  // First pivot on row 0; columns 0 and c1 exchanged.
  __m128 ab[6], pivot;
  for (int j = 0; j < 6; ++j) ab[j] = absv(B[0][j].v);
  const __m128 M1 = maxv(maxv(maxv(ab[2], ab[3]), maxv(ab[0], ab[4])), maxv(_mm_setzero_ps(), maxv(ab[1], ab[5])));
  const __m128i c1 = lastEqualLanes(B[0], ab, 0, M1, 0, pivot);
  if (_mm_movemask_ps(_mm_cmpgt_ps(tol, absv(pivot)))) return false;
  for (int k = 1; k < 6; ++k) {
    const __m128 at = lanesEqual(c1, k);
    for (int i = 0; i < 6; ++i) {
      const __m128 zero = B[i][0].v;
      B[i][0].v = sel(zero, B[i][k].v, at);
      B[i][k].v = sel(B[i][k].v, zero, at);
    }
  }
  F4 r1;
  if (!recipLanes(B[0][0], r1)) return false;
  F4 m[6], u[6], b[6];  // multipliers of rows 1..5, rows 0 and 1 of the reduction
  for (int i = 1; i < 6; ++i) m[i] = B[i][0] * r1;
  for (int j = 1; j < 6; ++j) {
    u[j] = B[0][j];
    b[j] = B[1][j] - u[j] * m[1];
    for (int i = 2; i < 6; ++i) B[i][j] = B[i][j] - u[j] * m[i];
  }
  // Second pivot on b; columns 1 and c2 of u, b and rows 2..5 exchanged.
  for (int j = 1; j < 6; ++j) ab[j] = absv(b[j].v);
  const __m128 z = _mm_setzero_ps();
  const __m128 M2 = maxv(maxv(maxv(ab[1], ab[4]), maxv(ab[2], z)), maxv(maxv(z, ab[5]), maxv(ab[3], z)));
  const __m128i c2 = lastEqualLanes(b, ab, 1, M2, 1, pivot);
  if (_mm_movemask_ps(_mm_cmpgt_ps(tol, absv(pivot)))) return false;
  for (int k = 2; k < 6; ++k) {
    const __m128 at = lanesEqual(c2, k);
    auto exchange = [&](F4* row) {
      const __m128 one = row[1].v;
      row[1].v = sel(one, row[k].v, at);
      row[k].v = sel(row[k].v, one, at);
    };
    exchange(u);
    exchange(b);
    for (int i = 2; i < 6; ++i) exchange(B[i]);
  }
  F4 r2;
  if (!recipLanes(b[1], r2)) return false;
  F4 mp[6], S[4][4], L[6][2];
  for (int i = 2; i < 6; ++i) mp[i] = r2 * B[i][1];
  for (int i = 2; i < 6; ++i)
    for (int j = 2; j < 6; ++j) S[i - 2][j - 2] = B[i][j] - b[j] * mp[i];
  for (int i = 2; i < 6; ++i) {
    L[i][0] = lanes::neg(m[i] - m[1] * mp[i]);
    L[i][1] = lanes::neg(mp[i]);
  }
  F4 N[4][4], det;
  {
    F4 v[closed::kFourLane4.count];
    minors::evalProgram<closed::kFourLane4>(S, v);
    det = v[closed::kFourLane4.det];
    if (_mm_movemask_ps(_mm_cmpgt_ps(tol, absv(det.v))) || lanes::Lanes<F4>::nonFinite(det)) return false;
    F4 q;
    if (!recipLanes(det, q)) return false;
    for (int k = 0; k < 4; ++k)
      for (int l = 0; l < 4; ++l) N[k][l] = v[closed::kFourLane4.s[k][l]] * q;
  }
  F4 P[4][2];
  for (int k = 0; k < 4; ++k)
    for (int t = 0; t < 2; ++t) {
      if (k == 0 || k == 2)
        P[k][t] = ((N[k][0] * L[2][t] + N[k][1] * L[3][t]) + N[k][2] * L[4][t]) + N[k][3] * L[5][t];
      else
        P[k][t] = ((N[k][1] * L[3][t] + N[k][2] * L[4][t]) + N[k][3] * L[5][t]) + N[k][0] * L[2][t];
    }
  F4 Y[6][6];
  for (int l = 0; l < 4; ++l)
    Y[1][l + 2] = ((((lanes::neg(b[2] * N[0][l])) - b[3] * N[1][l]) - b[4] * N[2][l]) - b[5] * N[3][l]) * r2;
  Y[1][0] = (((((all4(0.0f) - P[0][0] * b[2]) - P[1][0] * b[3]) - P[2][0] * b[4]) - P[3][0] * b[5]) - m[1]) * r2;
  Y[1][1] = ((((all4(1.0f) - P[0][1] * b[2]) - P[1][1] * b[3]) - P[2][1] * b[4]) - P[3][1] * b[5]) * r2;
  for (int l = 0; l < 4; ++l)
    Y[0][l + 2] =
        (((((lanes::neg(u[1] * Y[1][l + 2])) - u[2] * N[0][l]) - u[3] * N[1][l]) - u[4] * N[2][l]) - u[5] * N[3][l]) *
        r1;
  Y[0][0] =
      (((((all4(1.0f) - Y[1][0] * u[1]) - P[0][0] * u[2]) - P[1][0] * u[3]) - P[2][0] * u[4]) - P[3][0] * u[5]) * r1;
  Y[0][1] =
      (((((all4(0.0f) - Y[1][1] * u[1]) - P[0][1] * u[2]) - P[1][1] * u[3]) - P[2][1] * u[4]) - P[3][1] * u[5]) * r1;
  for (int k = 0; k < 4; ++k) {
    Y[k + 2][0] = P[k][0], Y[k + 2][1] = P[k][1];
    for (int l = 0; l < 4; ++l) Y[k + 2][l + 2] = N[k][l];
  }
  // Every result finite and not zero (a zero may come from an underflow:
  // the one-matrix road judges it): the products of two rows at a time, and
  // where one of these is not finite or is zero, the results one by one
  // (below, as they are about to be stored).
  __m128 p[3];
  for (int t = 0; t < 3; ++t) {
    const F4(&y)[6] = Y[2 * t], (&z)[6] = Y[2 * t + 1];
    p[t] = (((y[0] * y[1]) * (y[2] * y[3])) * ((y[4] * y[5]) * (z[0] * z[1])) * ((z[2] * z[3]) * (z[4] * z[5]))).v;
  }
  const bool plain = plainProducts(p);
  // The rows of each lane's result (row 1 exchanged with row c2, then row 0
  // with row c1), stored whole, matrix after matrix.
  int from[4][6];  // result row p of lane l is row from[l][p] of Y
  alignas(16) int c1s[4], c2s[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(c1s), c1);
  _mm_store_si128(reinterpret_cast<__m128i*>(c2s), c2);
  for (int l = 0; l < 4; ++l) {
    for (int p = 0; p < 6; ++p) from[l][p] = p;
    std::swap(from[l][1], from[l][c2s[l]]);
    std::swap(from[l][0], from[l][c1s[l]]);
  }
  __m128 rows[4][6], tails[4][6];
  for (int i = 0; i < 6; ++i) {
    __m128 q0 = Y[i][0].v, q1 = Y[i][1].v, q2 = Y[i][2].v, q3 = Y[i][3].v;
    _MM_TRANSPOSE4_PS(q0, q1, q2, q3);
    const __m128 lo = _mm_unpacklo_ps(Y[i][4].v, Y[i][5].v), hi = _mm_unpackhi_ps(Y[i][4].v, Y[i][5].v);
    rows[0][i] = q0, rows[1][i] = q1, rows[2][i] = q2, rows[3][i] = q3;
    tails[0][i] = lo, tails[1][i] = _mm_movehl_ps(lo, lo), tails[2][i] = hi, tails[3][i] = _mm_movehl_ps(hi, hi);
  }
  if (!plain && !ordinaryRows(rows, tails)) return false;
  for (int l = 0; l < 4; ++l)
    for (int p = 0; p < 6; ++p) {
      float v[8];
      _mm_storeu_ps(v, rows[l][from[l][p]]);
      _mm_storeu_ps(v + 4, tails[l][from[l][p]]);
      std::memcpy(dst[l] + p * dstRow, v, 6 * sizeof(float));
    }
  return true;
}

namespace {
// The steps of the kernels of orders 5 and 6 on values K.
constexpr auto kSteps5 = [](auto k, const auto& A, const auto& ps, auto& X) { return inverse5<decltype(k)>(A, ps, X); };
constexpr auto kSteps6 = [](auto k, const auto& A, const auto& ps, auto& X) { return inverse6<decltype(k)>(A, ps, X); };
}  // namespace

VlkStatusCode ownInvert_m_32f_Contig_5x5(const float* pSrc, int srcRowStride, float*, float* pDst, int dstRowStride) {
  return pivoted<5>(pSrc, srcRowStride, pDst, dstRowStride, 250 * kMin32, kSteps5);
}
VlkStatusCode ownInvert_m_32f_Contig_6x6(const float* pSrc, int srcRowStride, float*, float* pDst, int dstRowStride) {
  return pivoted<6>(pSrc, srcRowStride, pDst, dstRowStride, 432 * kMin32, kSteps6);
}

bool ownInvert_32f_Contig_Unbounded(const float* pSrc, int order, float* pDst) {
  auto steps = [&](auto n, auto run) {
    constexpr int N = decltype(n)::value;
    float A[N][N], u[N][N];
    std::memcpy(A, pSrc, sizeof A);
    if (!unboundedSteps(A, run, u)) return false;
    std::memcpy(pDst, u, sizeof u);
    return true;
  };
  if (order == 5) return steps(std::integral_constant<int, 5>(), kSteps5);
  if (order == 6) return steps(std::integral_constant<int, 6>(), kSteps6);
  return false;
}

}  // namespace vlkm
