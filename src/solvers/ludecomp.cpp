// LU decomposition with partial pivoting, one matrix or an array of matrices.
//
// A factorisation is the factored matrix plus a pivot array: piv[k] is the
// source row chosen as the k-th pivot row. Rows never move; row piv[k] of the
// destination holds the multipliers L(k, 0..k-1) and U(k, k..n-1).
//
// Two algorithms, one template each:
//   luGeneral       any order (used for 1, 2 and 7+): copies the source into
//                   the destination and eliminates there. Singular when a pivot
//                   magnitude is at most FLT_EPSILON / DBL_EPSILON. The pivot
//                   array exchange is made after the column's test.
//   luUnrolled<N>   orders 3..6 on a local working copy. Singular when a pivot
//                   magnitude is strictly below 2*FLT_MIN / 2*DBL_MIN; the
//                   exchange is stored before the column's test; the last
//                   multiplier is a quotient, the others value * reciprocal.
//                   Standard and pointer-per-object destinations receive each
//                   row when it is final; pointer-per-element destinations
//                   receive the whole matrix after the last test passed.
// Both choose the first largest magnitude in pivot-array order (strict >), so
// a NaN never replaces the running maximum and a NaN first candidate stays.
#include <cfloat>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

#include "frame/access.h"
#include "frame/check.h"
#include "frame/listed.h"
#include "frame/measure.h"
#include "frame/parallel.h"
#include "frame/planes.h"
#include "frame/simd.h"
#include "solvers/roads.h"
#include "solvers/rows.h"
#include "solvers/tiles.h"
#include "vlkm.h"

namespace vlkm {
namespace {

template <class T>
struct LuTol;
template <>
struct LuTol<float> {
  static constexpr float general = FLT_EPSILON;  // 2^-23
  static constexpr float unrolled = 2 * FLT_MIN;  // 2^-125
};
template <>
struct LuTol<double> {
  static constexpr double general = DBL_EPSILON;  // 2^-52
  static constexpr double unrolled = 2 * DBL_MIN;  // 2^-1021
};

using Pivots = Plain<int>;

// Operands whose one-matrix kernels stand out of line (see luRun).
template <class A>
constexpr bool kDenseS = false;
template <class T>
constexpr bool kDenseS<MatS<T, true>> = true;
template <class A>
constexpr bool kPerElement = false;
template <class T>
constexpr bool kPerElement<MatP<T>> = true;

// ---- general order ------------------------------------------------------------
// n: the order, an idx or a roads::Fixed.
template <class S, class D, class Nn>
[[gnu::always_inline]] inline VlkStatusCode luGeneralBody(const S& src, const D& dst, const Pivots& piv, idx m,
                                                          Nn n) {
  using T = typename D::value_type;
  constexpr T tol = LuTol<T>::general;
  for (idx k = 0; k < n; ++k) piv.st(m, k, int(k));
  // Bit copy, row by row: NaN payloads and signed zeros survive.
  for (idx r = 0; r < n; ++r)
    for (idx c = 0; c < n; ++c) std::memmove(dst.addr(m, r, c), src.addr(m, r, c), sizeof(T));
  auto row = [&](idx i) { return idx(piv.ld(m, i)); };
  for (idx k = 0; k + 1 < n; ++k) {
    idx best = k;
    T big = std::fabs(dst.ld(m, row(k), k));
    for (idx i = k + 1; i < n; ++i) {
      const T a = std::fabs(dst.ld(m, row(i), k));
      if (a > big) {
        big = a;
        best = i;
      }
    }
    if (big <= tol) return vlkStatusSingular;
    if (best != k) {
      const int t = piv.ld(m, k);
      piv.st(m, k, piv.ld(m, best));
      piv.st(m, best, t);
    }
    const idx p = row(k);
    const T w = T(1) / dst.ld(m, p, k);
    for (idx i = k + 1; i < n; ++i) {
      const idx r = row(i);
      dst.st(m, r, k, dst.ld(m, r, k) * w);
    }
    for (idx i = k + 1; i < n; ++i) {
      const idx r = row(i);
      const T l = dst.ld(m, r, k);
      for (idx j = k + 1; j < n; ++j) dst.st(m, r, j, dst.ld(m, r, j) - dst.ld(m, p, j) * l);
    }
  }
  return std::fabs(dst.ld(m, row(n - 1), n - 1)) <= tol ? vlkStatusSingular : vlkStatusOk;
}
template <class S, class D, class Nn>
[[gnu::noinline, gnu::noclone]] VlkStatusCode luGeneralApart(const S& src, const D& dst, const Pivots& piv, idx m,
                                                             Nn n) {
  return luGeneralBody(src, dst, piv, m, n);
}
// The general steps at orders 7 to kPackedMax with packed row updates, for a
// matrix whose factors and pivots lie apart from its source and from each
// other and whose rows lie apart from each other: the pivot array is kept
// locally and written where the steps end, the rows reached through their
// addresses. Which of two NaNs an operation passes on follows the compiled
// code, so a matrix whose factors come out with a NaN is factored again by
// the loops as they have always been compiled (no NaN in the factors: no
// operation met one, and every element has the bits of the loops).
constexpr idx kPackedMax = 64;

// n: 7 ... kPackedMax (any order from 1 gives the steps' results).
template <class D>
VlkStatusCode luPackedSteps(const D& dst, const Pivots& piv, idx m, idx n) {
  using T = typename D::value_type;
  if (n < 1) return vlkStatusOk;  // never taken (tells the compiler entry 0 is set)
  constexpr T tol = LuTol<T>::general;
  constexpr idx es = idx(sizeof(T));
  // Position i of the pivot order: source row row[i], whose elements start at
  // at[i] (both exchanged together; entries n and up are never read).
  idx row[kPackedMax];
  char* at[kPackedMax];
  for (idx k = 0; k < n; ++k) {
    row[k] = k;
    at[k] = dst.addr(m, k, 0);
  }
  const auto done = [&](VlkStatusCode st) {
    for (idx k = 0; k < n; ++k) piv.st(m, k, int(row[k]));
    return st;
  };
  // The search of each column k >= 1 runs as the update of column k - 1
  // produces its candidates, in the same order (positions k ... n-1).
  idx best;
  T big;
  rows::firstLargest(at, n, best, big);
  for (idx k = 0; k + 1 < n; ++k) {
    if (big <= tol) return done(vlkStatusSingular);
    std::swap(row[k], row[best]);
    std::swap(at[k], at[best]);
    const char* p = at[k] + k * es;
    const T w = T(1) / load<T>(p);
    const idx rest = n - k - 1;
    for (idx i = k + 1; i < n; ++i) {
      char* x = at[i] + k * es;
      const T l = load<T>(x) * w;
      store<T>(x, l);
      const T a = std::fabs(rows::lessScaled(x + es, p + es, l, rest));
      if (i == k + 1 || a > big) {
        big = a;
        best = i;
      }
    }
  }
  return done(big <= tol ? vlkStatusSingular : vlkStatusOk);
}

template <class S, class D>
[[gnu::noinline]] bool luPacked(const S& src, const D& dst, const Pivots& piv, idx m, idx n, VlkStatusCode& st) {
  using T = typename D::value_type;
  const auto s = objectBytes(src, m, n, n), d = objectBytes(dst, m, n, n);
  const auto p0 = reinterpret_cast<std::uintptr_t>(piv.addr(m, 0));
  const std::pair<std::uintptr_t, std::uintptr_t> p{p0, p0 + std::uintptr_t(n) * sizeof(int)};
  const idx rowBytes = dst.addr(m, 1, 0) - dst.addr(m, 0, 0);
  if (n > kPackedMax || !rangesApart(s, d) || !rangesApart(p, s) || !rangesApart(p, d) ||
      rowBytes < n * idx(sizeof(T)))
    return false;
  // Bit copy: NaN payloads and signed zeros survive. (The accessors as
  // values: the stores cannot then be taken to change them.)
  const S from = src;
  const D to = dst;
  for (idx r = 0; r < n; ++r) {
    if constexpr (S::contig) copyElements<T>(to.addr(m, r, 0), from.addr(m, r, 0), n);
    else
      for (idx c = 0; c < n; ++c) std::memcpy(to.addr(m, r, c), from.addr(m, r, c), sizeof(T));
  }
  st = luPackedSteps(to, piv, m, n);
  return !nanIn(dst, m, n, n);
}

template <class S, class D, class Nn>
VlkStatusCode luGeneral(const S& src, const D& dst, const Pivots& piv, idx m, Nn n) {
  if constexpr (D::contig && std::is_same_v<Nn, idx>) {
    VlkStatusCode st;
    if (n >= 7 && luPacked(src, dst, piv, m, n, st)) return st;
  }
  if constexpr (kDenseS<S> || kPerElement<S>) return luGeneralApart(src, dst, piv, m, n);
  else return luGeneralBody(src, dst, piv, m, n);
}

// ---- orders 3 to 6 ----------------------------------------------------------------
// Pointer-per-element operands of an unrolled run: the n*n pointer entries are
// read once per call and combined with the offset; object m lies m*obj beyond.
template <class T, int N>
struct ListP {
  using value_type = T;
  char* a[N * N];
  idx obj;
  char* addr(idx m, idx r, idx c) const { return a[r * N + c] + m * obj; }
  T ld(idx m, idx r, idx c) const { return load<T>(addr(m, r, c)); }
  void st(idx m, idx r, idx c, T v) const { store<T>(addr(m, r, c), v); }
};
template <int N, class A>
A listedLu(const A& a) {
  return a;
}
template <int N, class T>
ListP<T, N> listedLu(const MatP<T>& a) {
  ListP<T, N> l;
  for (int k = 0; k < N * N; ++k) l.a[k] = a.addr(0, k / N, k % N);
  l.obj = a.obj;
  return l;
}
// Destinations that receive rows as they become final (standard and
// pointer-per-object layouts), as opposed to the whole matrix at the end.
template <class D>
constexpr bool rowsWhenFinal = true;
template <class T, int N>
constexpr bool rowsWhenFinal<ListP<T, N>> = false;

// The working copy is kept in pivot order: position i holds source row id[i]
// (id is the pivot array), so an exchange of pivot entries k and b is an
// exchange of working rows k and b. The arithmetic is that of the row-fixed
// description, value for value.
template <int N, class S, class D>
[[gnu::always_inline]] inline VlkStatusCode luUnrolledBody(const S& src, const D& dst, const Pivots& piv, idx m) {
  using T = typename D::value_type;
  constexpr T tol = LuTol<T>::unrolled;
  T w[N][N];
  int id[N];
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c) w[r][c] = src.ld(m, r, c);
  for (int i = 0; i < N; ++i) {
    id[i] = i;
    piv.st(m, i, i);
  }
  auto putRow = [&](int i) {
    for (int c = 0; c < N; ++c) dst.st(m, id[i], c, w[i][c]);
  };
#pragma GCC unroll 8
  for (int k = 0; k < N - 1; ++k) {
    int best = k;
    T big = std::fabs(w[k][k]);
#pragma GCC unroll 8
    for (int i = k + 1; i < N; ++i) {
      const T v = std::fabs(w[i][k]);
      if (v > big) {
        big = v;
        best = i;
      }
    }
#pragma GCC unroll 8
    for (int i = k + 1; i < N; ++i)
      if (i == best) {
        for (int c = 0; c < N; ++c) std::swap(w[k][c], w[i][c]);
        std::swap(id[k], id[i]);
      }
    piv.st(m, k, id[k]);
    piv.st(m, best, id[best]);
    if (big < tol) return vlkStatusSingular;
    if constexpr (rowsWhenFinal<D>) putRow(k);
    if (k < N - 2) {
      const T rc = T(1) / w[k][k];
#pragma GCC unroll 8
      for (int i = k + 1; i < N; ++i) w[i][k] = w[i][k] * rc;
    } else {
      w[N - 1][k] = w[N - 1][k] / w[k][k];
    }
#pragma GCC unroll 8
    for (int i = k + 1; i < N; ++i) {
      const T l = w[i][k];
#pragma GCC unroll 8
      for (int j = k + 1; j < N; ++j) w[i][j] = w[i][j] - l * w[k][j];
    }
  }
  if (std::fabs(w[N - 1][N - 1]) < tol) return vlkStatusSingular;
  if constexpr (rowsWhenFinal<D>) {
    putRow(N - 1);
  } else {
    int at[N];  // working position of source row r
    for (int i = 0; i < N; ++i) at[id[i]] = i;
    for (int r = 0; r < N; ++r)
      for (int c = 0; c < N; ++c) dst.st(m, r, c, w[at[r]][c]);
  }
  return vlkStatusOk;
}
template <int N, class S, class D>
[[gnu::noinline, gnu::noclone]] VlkStatusCode luUnrolledApart(const S& src, const D& dst, const Pivots& piv, idx m) {
  return luUnrolledBody<N>(src, dst, piv, m);
}
template <int N, class S, class D>
VlkStatusCode luUnrolled(const S& src, const D& dst, const Pivots& piv, idx m) {
  if constexpr (kDenseS<S>) return luUnrolledApart<N>(src, dst, piv, m);
  else return luUnrolledBody<N>(src, dst, piv, m);
}

// ---- walk over an array (a single matrix is an array of one) ---------------------
// Matrix m is finished before m + 1 is read; the first singular matrix ends the run.
template <int N, class S, class D>
[[gnu::always_inline]] inline VlkStatusCode luRunUnrolledBody(const S& src, const D& dst, const Pivots& piv,
                                                              idx count) {
  if (count < 1) return vlkStatusOk;
  const auto s = listedLu<N>(src);
  const auto d = listedLu<N>(dst);
  for (idx m = 0; m < count; ++m)
    if (VlkStatusCode st = luUnrolled<N>(s, d, piv, m)) return st;
  return vlkStatusOk;
}
template <int N, class S, class D>
[[gnu::noinline, gnu::noclone]] VlkStatusCode luRunUnrolledApart(const S& src, const D& dst, const Pivots& piv,
                                                                 idx count) {
  return luRunUnrolledBody<N>(src, dst, piv, count);
}
template <int N, class S>
constexpr bool kRunApart = kPerElement<S>;
template <int N, class T, bool C>
constexpr bool kRunApart<N, MatL<T, C>> = N >= (sizeof(T) == 8 ? 5 : 6);
template <int N, class T>
constexpr bool kRunApart<N, MatS<T, false>> = N >= (sizeof(T) == 8 ? 5 : 6);
template <int N, class S, class D>
VlkStatusCode luRunUnrolled(const S& src, const D& dst, const Pivots& piv, idx count) {
  if constexpr (kRunApart<N, S>) return luRunUnrolledApart<N>(src, dst, piv, count);
  else return luRunUnrolledBody<N>(src, dst, piv, count);
}

// Pointer-per-element arrays at orders 7 to kLocalMax: each matrix copied
// into a block on the stack, factored there by the packed steps and written
// out whole, where the operands and the pivot arrays lie as blockApart
// (frame/planes.h) needs. Returns the first matrix left to the steps (count:
// none): one whose factors come out with a NaN (see luPackedSteps), or 0 where
// the operands do not lie so; st: the status of the last matrix factored (a
// singular one ends the run).
constexpr idx kLocalMax = 16;
// Where both operands hold each position's values of the objects side by
// side (object strides one element): a register of matrices from m, matrix
// m + l in the block at blocks + l * Max, each position's values in one
// move; the same bytes as BlockPlanes' copies matrix by matrix.
template <class T, int Max>
void gatherSide(const BlockPlanes<Max>& bp, T* blocks, idx m) {
  using S = Simd<T>;
  for (idx e = 0; e < bp.elems; ++e) {
    const auto v = S::load(bp.from[e] + m * idx(sizeof(T)), S::lanes);
    for (int l = 0; l < S::lanes; ++l) blocks[l * Max + e] = S::lane(v, l);
  }
}
template <class T, int Max>
void scatterSide(const BlockPlanes<Max>& bp, const T* blocks, idx m) {
  using S = Simd<T>;
  for (idx e = 0; e < bp.elems; ++e)
    S::store(bp.to[e] + m * idx(sizeof(T)), S::lanes, S::gather(S::lanes, [&](int l) { return blocks[l * Max + e]; }));
}
template <class T>
[[gnu::noinline]] idx luLocalRun(const MatP<T>& src, const MatP<T>& dst, const Pivots& piv, idx n, idx count,
                                 VlkStatusCode& st) {
  st = vlkStatusOk;
  constexpr int kMax = int(kLocalMax * kLocalMax);
  const auto p0 = reinterpret_cast<std::uintptr_t>(piv.addr(0, 0));
  const auto p1 = reinterpret_cast<std::uintptr_t>(piv.addr(count - 1, n));
  if (!blockApart<kMax>(src, dst, n, n, count, p0, p1)) return 0;
  const BlockPlanes<kMax> bp(src, dst, n, n);
  constexpr idx es = idx(sizeof(T)), L = Simd<T>::lanes;
  alignas(16) T w[L][kMax];
  auto localOf = [&](idx l) { return MatS<T, true>{reinterpret_cast<char*>(w[l]), 0, n * es, {}}; };
  idx m = 0;
  // Dense element planes: a register of matrices moved in and out at once,
  // factored one after the other; those before a matrix that ends the run
  // are written out one by one.
  if (src.obj == es && dst.obj == es)
    for (; m + L <= count; m += L) {
      gatherSide(bp, &w[0][0], m);
      for (idx l = 0; l < L; ++l) {
        const VlkStatusCode s = luPackedSteps(localOf(l), piv, m + l, n);
        const bool nan = nanIn(localOf(l), 0, n, n);
        if (nan || s != vlkStatusOk) {
          for (idx q = 0; q < l + !nan; ++q) bp.scatter(w[q], m + q);
          if (nan) return m + l;  // left to the steps, as below
          st = s;
          return m + l + 1;
        }
      }
      scatterSide(bp, &w[0][0], m);
    }
  const MatS<T, true> local = localOf(0);
  for (; m < count; ++m) {
    bp.gather(w[0], m);
    const VlkStatusCode s = luPackedSteps(local, piv, m, n);
    if (nanIn(local, 0, n, n)) return m;
    bp.scatter(w[0], m);
    if (s != vlkStatusOk) {
      st = s;
      return m + 1;
    }
  }
  return count;
}

// One matrix at a time, as the kernels of every order are written. The groups
// of lanes below leave every matrix with a NaN to this walk, and where an
// operation meets two NaNs, which payload its result carries follows how the
// code around it was compiled; so the walk keeps the shape it has always been
// compiled in: a function of its own (no constant of a caller propagated into
// it), its one-matrix kernels out of line where they have always been
// (kDenseS, kPerElement, kRunApart).
template <class S, class D>
[[gnu::noipa]] VlkStatusCode luRun(const S& src, const D& dst, const Pivots& piv, idx n, idx count) {
  switch (n) {
    case 3: return luRunUnrolled<3>(src, dst, piv, count);
    case 4: return luRunUnrolled<4>(src, dst, piv, count);
    case 5: return luRunUnrolled<5>(src, dst, piv, count);
    case 6: return luRunUnrolled<6>(src, dst, piv, count);
    default: break;
  }
  idx m = 0;
  if constexpr (kPerElement<S> && kPerElement<D>) {
    if (n >= 7 && n <= kLocalMax) {
      VlkStatusCode st;
      m = luLocalRun(src, dst, piv, n, count, st);
      if (st != vlkStatusOk) return st;
    }
  }
  for (; m < count; ++m)
    if (VlkStatusCode st = luGeneral(src, dst, piv, m, n)) return st;
  return vlkStatusOk;
}

// Order 2: the general steps with the order known, one matrix after the
// other up to the first singular one; a matrix with a NaN goes through luRun
// (see above: every NaN the fixed steps make from NaN-free matrices is the
// default one, so where none comes in the code shape cannot show).
template <class S, class D>
[[gnu::noipa]] VlkStatusCode luRun2(const S& src, const D& dst, const Pivots& piv, idx count) {
  for (idx m = 0; m < count; ++m) {
    if (VlkStatusCode st = roads::orderedMat<2, 2>(src, m) ? luGeneral(src, dst, piv, m, roads::Fixed<2>{})
                                                           : luRun(src.at(m), dst.at(m), piv.at(m), 2, 1))
      return st;
  }
  return vlkStatusOk;
}
template <int N, class S, class D>
VlkStatusCode luWalk(const S& src, const D& dst, const Pivots& piv, idx count) {
  if constexpr (N == 2) return luRun2(src, dst, piv, count);
  else return luRun(src, dst, piv, N, count);
}

// ---- groups of matrices in lanes ---------------------------------------------------
// Orders 2 to 6, L matrices at a time (four floats or two doubles a register,
// matrix m + l in lane l), every lane with the operations of the one-matrix
// kernel of its order: the general one at order 2, the unrolled one at 3 to 6.
// The working copy is in pivot order as in luUnrolled, a column's exchange
// made lane by lane. A group that holds a NaN or meets a failing pivot test
// in some lane writes nothing and is factored again one matrix at a time by
// the one-matrix kernel, which stops at the first singular matrix; every other
// group stores its factors and pivots once complete. That is the one-by-one
// result wherever the road (roads.h) lets a group go.
template <class V>
using LaneElem = std::conditional_t<std::is_same_v<V, tiles::Reg<float>>, float, double>;

// Returns the lanes that hold a NaN or fail a pivot test (0: the group is
// done); w ends in source-row order, id holds the pivot arrays, moved tells
// whether any lane exchanged rows.
template <int N, bool General, class V>
[[gnu::always_inline]] inline unsigned luLanes(V (&w)[N][N], V (&id)[N], bool& moved) {
  using T = LaneElem<V>;
  using tiles::select;
  using tiles::splat;
  const V tol = splat<T>(General ? LuTol<T>::general : LuTol<T>::unrolled);
  auto fails = [&](V big) { return General ? tiles::lessEq(big, tol) : tiles::less(big, tol); };
  V bad = tiles::unordered(w[0][0], w[0][0]);
  #pragma GCC unroll 8
  for (int r = 0; r < N; ++r)
    #pragma GCC unroll 8
    for (int c = 0; c < N; ++c) bad = tiles::either(bad, tiles::unordered(w[r][c], w[r][c]));
  V best[N - 1];
  moved = false;
  #pragma GCC unroll 8
  for (int i = 0; i < N; ++i) id[i] = splat<T>(T(i));
  #pragma GCC unroll 8
  for (int k = 0; k < N - 1; ++k) {
    V big = tiles::absOf(w[k][k]);
    V b = splat<T>(T(k));
    #pragma GCC unroll 8
    for (int i = k + 1; i < N; ++i) {
      const V v = tiles::absOf(w[i][k]);
      const V gt = tiles::greater(v, big);
      big = select(gt, v, big);
      b = select(gt, splat<T>(T(i)), b);
    }
    best[k] = b;
    bad = tiles::either(bad, fails(big));
    if (tiles::bitsOf(tiles::equal(b, splat<T>(T(k)))) != (1u << tiles::kLanes<T>) - 1) {
      moved = true;
      #pragma GCC unroll 8
      for (int i = k + 1; i < N; ++i) {
        const V s = tiles::equal(b, splat<T>(T(i)));
        #pragma GCC unroll 8
        for (int c = 0; c < N; ++c) {
          const V t = w[k][c];
          w[k][c] = select(s, w[i][c], t);
          w[i][c] = select(s, t, w[i][c]);
        }
        const V t = id[k];
        id[k] = select(s, id[i], t);
        id[i] = select(s, t, id[i]);
      }
    }
    if (General || k < N - 2) {
      const V rc = splat<T>(T(1)) / w[k][k];
      #pragma GCC unroll 8
      for (int i = k + 1; i < N; ++i) w[i][k] = w[i][k] * rc;
    } else {
      w[N - 1][k] = w[N - 1][k] / w[k][k];
    }
    #pragma GCC unroll 8
    for (int i = k + 1; i < N; ++i) {
      const V l = w[i][k];
      #pragma GCC unroll 8
      for (int j = k + 1; j < N; ++j) w[i][j] = General ? w[i][j] - w[k][j] * l : w[i][j] - l * w[k][j];
    }
  }
  bad = tiles::either(bad, fails(tiles::absOf(w[N - 1][N - 1])));
  // Rows back in source order: the exchanges undone, the last one first.
  if (moved)
    #pragma GCC unroll 8
    for (int k = N - 2; k >= 0; --k)
      #pragma GCC unroll 8
      for (int i = k + 1; i < N; ++i) {
        const V s = tiles::equal(best[k], splat<T>(T(i)));
        #pragma GCC unroll 8
        for (int c = 0; c < N; ++c) {
          const V t = w[k][c];
          w[k][c] = select(s, w[i][c], t);
          w[i][c] = select(s, t, w[i][c]);
        }
      }
  return tiles::bitsOf(bad);
}

// The pivot arrays of the matrices at m from the lanes of id.
template <int N, class V>
[[gnu::always_inline]] inline void putPivots(const Pivots& piv, idx m, const V (&id)[N], bool moved) {
  #pragma GCC unroll 4
  for (int l = 0; l < tiles::kLanes<LaneElem<V>>; ++l)
    #pragma GCC unroll 8
    for (int i = 0; i < N; ++i) piv.st(m + l, i, moved ? int(tiles::laneOf(id[i], l)) : i);
}

// A run of order N (2 to 6): groups where the road lets them go and their
// lanes finish, every other matrix by the one-at-a-time walk, in array order
// (the matrices a group leaves are walked before the next group is read).
template <int N, class S, class D>
VlkStatusCode luGroups(const S& src, const D& dst, const Pivots& piv, idx count) {
  using T = typename D::value_type;
  using V = tiles::Reg<T>;
  constexpr bool General = N == 2;
  constexpr int L = tiles::kLanes<T>;
  idx q = 0;  // the first matrix not yet done
  const roads::Road<N, S, D> road(src, dst, count, roads::footOf(piv));
  if (road.any() && count >= L) {
    const VlkStatusCode walked = roads::withTiles<N>(src, dst, [&](const auto& gs, const auto& gd) -> VlkStatusCode {
      for (idx m = 0; m + L <= count; m += L) {
        if (m + roads::kAhead + L <= count) road.ahead(src, dst, m + roads::kAhead);
        if (!road.group(m)) continue;
        if (q < m) {
          if (VlkStatusCode st = luWalk<N>(src.at(q), dst.at(q), piv.at(q), m - q)) return st;
          q = m;
        }
        V w[N][N], id[N];
        bool moved;
        tiles::groupOf(gs, m).template load<N, N, false>(w);
        if (luLanes<N, General>(w, id, moved)) continue;
        tiles::groupOf(gd, m).template store<N, N, false>(w);
        putPivots<N>(piv, m, id, moved);
        q = m + L;
      }
      return vlkStatusOk;
    });
    if (walked) return walked;
  }
  return q < count ? luWalk<N>(src.at(q), dst.at(q), piv.at(q), count - q) : vlkStatusOk;
}

template <class S, class D>
VlkStatusCode luRoads(const S& src, const D& dst, const Pivots& piv, idx n, idx count) {
  switch (n) {
    case 2: return luGroups<2>(src, dst, piv, count);
    case 3: return luGroups<3>(src, dst, piv, count);
    case 4: return luGroups<4>(src, dst, piv, count);
    case 5: return luGroups<5>(src, dst, piv, count);
    case 6: return luGroups<6>(src, dst, piv, count);
    default: return luRun(src, dst, piv, n, count);
  }
}

// Parallel: chunks of the array on the team, statuses merged under the library lock.
template <class S, class D>
VlkStatusCode luChunks(const S& src, const D& dst, const Pivots& piv, idx n, idx count) {
  return runChunks(count, Frame{true}, [&](idx s, idx len, void*) {
    return luRoads(src.at(s), dst.at(s), piv.at(s), n, len);
  });
}

constexpr std::int64_t kLuThreshold = 1000;

}  // namespace

// ---- kernels ---------------------------------------------------------------------
template <class T>
VlkStatusCode ownLUDecomp_m_Contig(const T* pSrc, int srcRowS, int* piv, T* pDst, int dstRowS, int order) {
  return luRoads(mat1<true>(pSrc, srcRowS), mat1<true>(pDst, dstRowS), plain(piv, order), order, 1);
}
template <class T>
VlkStatusCode ownLUDecomp_m_Strided(const T* pSrc, int srcRowS, int srcElS, int* piv, T* pDst, int dstRowS,
                                    int dstElS, int order) {
  return luRoads(mat1(pSrc, srcRowS, srcElS), mat1(pDst, dstRowS, dstElS), plain(piv, order), order, 1);
}
template <class T>
VlkStatusCode ownLUDecomp_m_P(const T** ppSrc, int srcOff, int* piv, T** ppDst, int dstOff, int order) {
  return luRoads(mat1P(ptrs(ppSrc), srcOff, order), mat1P(ptrs(ppDst), dstOff, order), plain(piv, order), order, 1);
}
template <class T>
VlkStatusCode ownLUDecomp_ma_Contig(const T* pSrc, int srcObjS, int srcRowS, int* piv, T* pDst, int dstObjS,
                                    int dstRowS, int order, int count) {
  return luRoads(matS<true>(pSrc, srcObjS, srcRowS), matS<true>(pDst, dstObjS, dstRowS), plain(piv, order), order,
               count);
}
template <class T>
VlkStatusCode ownLUDecomp_ma_Strided(const T* pSrc, int srcObjS, int srcRowS, int srcElS, int* piv, T* pDst,
                                     int dstObjS, int dstRowS, int dstElS, int order, int count) {
  return luRoads(matS(pSrc, srcObjS, srcRowS, srcElS), matS(pDst, dstObjS, dstRowS, dstElS), plain(piv, order),
               order, count);
}
template <class T>
VlkStatusCode ownLUDecomp_ma_L_Contig(const T** ppSrc, int srcOff, int srcRowS, int* piv, T** ppDst, int dstOff,
                                      int dstRowS, int order, int count) {
  return luRoads(matL<true>(ptrs(ppSrc), srcOff, srcRowS), matL<true>(ptrs(ppDst), dstOff, dstRowS),
               plain(piv, order), order, count);
}
template <class T>
VlkStatusCode ownLUDecomp_ma_L_Strided(const T** ppSrc, int srcOff, int srcRowS, int srcElS, int* piv, T** ppDst,
                                       int dstOff, int dstRowS, int dstElS, int order, int count) {
  return luRoads(matL(ptrs(ppSrc), srcOff, srcRowS, srcElS), matL(ptrs(ppDst), dstOff, dstRowS, dstElS),
               plain(piv, order), order, count);
}
template <class T>
VlkStatusCode ownLUDecomp_ma_P(const T** ppSrc, int srcOff, int srcObjS, int* piv, T** ppDst, int dstOff,
                               int dstObjS, int order, int count) {
  return luRoads(matP(ptrs(ppSrc), srcOff, srcObjS, order), matP(ptrs(ppDst), dstOff, dstObjS, order),
               plain(piv, order), order, count);
}

// ---- parallel wrappers -----------------------------------------------------------
template <class T>
VlkStatusCode ownOMP_vlkmLUDecomp_ma(const T* pSrc, int srcObjS, int srcRowS, int srcElS, int* piv, T* pDst,
                                     int dstObjS, int dstRowS, int dstElS, int order, int count) {
  if (contiguous<T>(srcElS, dstElS))
    return luChunks(matS<true>(pSrc, srcObjS, srcRowS), matS<true>(pDst, dstObjS, dstRowS), plain(piv, order),
                    order, count);
  return luChunks(matS(pSrc, srcObjS, srcRowS, srcElS), matS(pDst, dstObjS, dstRowS, dstElS), plain(piv, order),
                  order, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmLUDecomp_ma_L(const T** ppSrc, int srcOff, int srcRowS, int srcElS, int* piv, T** ppDst,
                                       int dstOff, int dstRowS, int dstElS, int order, int count) {
  if (contiguous<T>(srcElS, dstElS))
    return luChunks(matL<true>(ptrs(ppSrc), srcOff, srcRowS), matL<true>(ptrs(ppDst), dstOff, dstRowS),
                    plain(piv, order), order, count);
  return luChunks(matL(ptrs(ppSrc), srcOff, srcRowS, srcElS), matL(ptrs(ppDst), dstOff, dstRowS, dstElS),
                  plain(piv, order), order, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmLUDecomp_ma_P(const T** ppSrc, int srcOff, int srcObjS, int* piv, T** ppDst, int dstOff,
                                       int dstObjS, int order, int count) {
  return luChunks(matP(ptrs(ppSrc), srcOff, srcObjS, order), matP(ptrs(ppDst), dstOff, dstObjS, order),
                  plain(piv, order), order, count);
}

// Kernel and wrapper names by element type.
inline constexpr auto ownLUDecomp_m_32f_Contig = ownLUDecomp_m_Contig<float>;
inline constexpr auto ownLUDecomp_m_64f_Contig = ownLUDecomp_m_Contig<double>;
inline constexpr auto ownLUDecomp_m_32f_Strided = ownLUDecomp_m_Strided<float>;
inline constexpr auto ownLUDecomp_m_64f_Strided = ownLUDecomp_m_Strided<double>;
inline constexpr auto ownLUDecomp_m_32f_P = ownLUDecomp_m_P<float>;
inline constexpr auto ownLUDecomp_m_64f_P = ownLUDecomp_m_P<double>;
inline constexpr auto ownLUDecomp_ma_32f_Contig = ownLUDecomp_ma_Contig<float>;
inline constexpr auto ownLUDecomp_ma_64f_Contig = ownLUDecomp_ma_Contig<double>;
inline constexpr auto ownLUDecomp_ma_32f_Strided = ownLUDecomp_ma_Strided<float>;
inline constexpr auto ownLUDecomp_ma_64f_Strided = ownLUDecomp_ma_Strided<double>;
inline constexpr auto ownLUDecomp_ma_32f_L_Contig = ownLUDecomp_ma_L_Contig<float>;
inline constexpr auto ownLUDecomp_ma_64f_L_Contig = ownLUDecomp_ma_L_Contig<double>;
inline constexpr auto ownLUDecomp_ma_32f_L_Strided = ownLUDecomp_ma_L_Strided<float>;
inline constexpr auto ownLUDecomp_ma_64f_L_Strided = ownLUDecomp_ma_L_Strided<double>;
inline constexpr auto ownLUDecomp_ma_32f_P = ownLUDecomp_ma_P<float>;
inline constexpr auto ownLUDecomp_ma_64f_P = ownLUDecomp_ma_P<double>;
inline constexpr auto ownOMP_vlkmLUDecomp_ma_32f = ownOMP_vlkmLUDecomp_ma<float>;
inline constexpr auto ownOMP_vlkmLUDecomp_ma_64f = ownOMP_vlkmLUDecomp_ma<double>;
inline constexpr auto ownOMP_vlkmLUDecomp_ma_32f_L = ownOMP_vlkmLUDecomp_ma_L<float>;
inline constexpr auto ownOMP_vlkmLUDecomp_ma_64f_L = ownOMP_vlkmLUDecomp_ma_L<double>;
inline constexpr auto ownOMP_vlkmLUDecomp_ma_32f_P = ownOMP_vlkmLUDecomp_ma_P<float>;
inline constexpr auto ownOMP_vlkmLUDecomp_ma_64f_P = ownOMP_vlkmLUDecomp_ma_P<double>;

// ---- entry points ------------------------------------------------------------------
namespace {

// Work measure of an array call, exact or saturating: order * order * count.
bool luParallel(int order, int count) {
  return goesParallel(work(order) * order * count, kLuThreshold);
}

template <class T>
VlkStatusCode luM(const T* pSrc, int srcRowS, int srcElS, int* piv, T* pDst, int dstRowS, int dstElS, int order) {
  if (VlkStatusCode st = Check<T>().null(pSrc, pDst, piv).size(order).stride(srcRowS, srcElS, dstRowS, dstElS))
    return st;
  if (contiguous<T>(srcElS, dstElS)) return ownLUDecomp_m_Contig(pSrc, srcRowS, piv, pDst, dstRowS, order);
  return ownLUDecomp_m_Strided(pSrc, srcRowS, srcElS, piv, pDst, dstRowS, dstElS, order);
}
template <class T>
VlkStatusCode luMP(const T** ppSrc, int srcOff, int* piv, T** ppDst, int dstOff, int order) {
  if (VlkStatusCode st = Check<T>().null(ppSrc, ppDst, piv).size(order).offset(srcOff, dstOff)) return st;
  return ownLUDecomp_m_P(ppSrc, srcOff, piv, ppDst, dstOff, order);
}
template <class T>
VlkStatusCode luMa(const T* pSrc, int srcObjS, int srcRowS, int srcElS, int* piv, T* pDst, int dstObjS, int dstRowS,
                   int dstElS, int order, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(pSrc, pDst, piv)
                             .count(count)
                             .size(order)
                             .stride(srcObjS, srcRowS, srcElS, dstObjS, dstRowS, dstElS))
    return st;
  if (luParallel(order, count))
    return ownOMP_vlkmLUDecomp_ma(pSrc, srcObjS, srcRowS, srcElS, piv, pDst, dstObjS, dstRowS, dstElS, order, count);
  if (contiguous<T>(srcElS, dstElS))
    return ownLUDecomp_ma_Contig(pSrc, srcObjS, srcRowS, piv, pDst, dstObjS, dstRowS, order, count);
  return ownLUDecomp_ma_Strided(pSrc, srcObjS, srcRowS, srcElS, piv, pDst, dstObjS, dstRowS, dstElS, order, count);
}
template <class T>
VlkStatusCode luMaL(const T** ppSrc, int srcOff, int srcRowS, int srcElS, int* piv, T** ppDst, int dstOff,
                    int dstRowS, int dstElS, int order, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc, ppDst, piv)
                             .count(count)
                             .size(order)
                             .stride(srcRowS, srcElS, dstRowS, dstElS)
                             .offset(srcOff, dstOff))
    return st;
  if (luParallel(order, count))
    return ownOMP_vlkmLUDecomp_ma_L(ppSrc, srcOff, srcRowS, srcElS, piv, ppDst, dstOff, dstRowS, dstElS, order,
                                    count);
  if (contiguous<T>(srcElS, dstElS))
    return ownLUDecomp_ma_L_Contig(ppSrc, srcOff, srcRowS, piv, ppDst, dstOff, dstRowS, order, count);
  return ownLUDecomp_ma_L_Strided(ppSrc, srcOff, srcRowS, srcElS, piv, ppDst, dstOff, dstRowS, dstElS, order, count);
}
template <class T>
VlkStatusCode luMaP(const T** ppSrc, int srcOff, int srcObjS, int* piv, T** ppDst, int dstOff, int dstObjS,
                    int order, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc, ppDst, piv)
                             .count(count)
                             .size(order)
                             .stride(srcObjS, dstObjS)
                             .offset(srcOff, dstOff))
    return st;
  if (luParallel(order, count))
    return ownOMP_vlkmLUDecomp_ma_P(ppSrc, srcOff, srcObjS, piv, ppDst, dstOff, dstObjS, order, count);
  return ownLUDecomp_ma_P(ppSrc, srcOff, srcObjS, piv, ppDst, dstOff, dstObjS, order, count);
}

}  // namespace
}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmLUDecomp_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, int* pDstPivots, float* pDst, int dstRowStride, int dstElemStride, int order) { return luM(pSrc, srcRowStride, srcElemStride, pDstPivots, pDst, dstRowStride, dstElemStride, order); }
VLKM_API VlkStatusCode vlkmLUDecomp_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, int* pDstPivots, double* pDst, int dstRowStride, int dstElemStride, int order) { return luM(pSrc, srcRowStride, srcElemStride, pDstPivots, pDst, dstRowStride, dstElemStride, order); }
VLKM_API VlkStatusCode vlkmLUDecomp_m_32f_P(const float** ppSrc, int srcPtrOffset, int* pDstPivots, float** ppDst, int dstPtrOffset, int order) { return luMP(ppSrc, srcPtrOffset, pDstPivots, ppDst, dstPtrOffset, order); }
VLKM_API VlkStatusCode vlkmLUDecomp_m_64f_P(const double** ppSrc, int srcPtrOffset, int* pDstPivots, double** ppDst, int dstPtrOffset, int order) { return luMP(ppSrc, srcPtrOffset, pDstPivots, ppDst, dstPtrOffset, order); }
VLKM_API VlkStatusCode vlkmLUDecomp_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, int* pDstPivots, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int order, int count) { return luMa(pSrc, srcObjStride, srcRowStride, srcElemStride, pDstPivots, pDst, dstObjStride, dstRowStride, dstElemStride, order, count); }
VLKM_API VlkStatusCode vlkmLUDecomp_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, int* pDstPivots, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int order, int count) { return luMa(pSrc, srcObjStride, srcRowStride, srcElemStride, pDstPivots, pDst, dstObjStride, dstRowStride, dstElemStride, order, count); }
VLKM_API VlkStatusCode vlkmLUDecomp_ma_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, int* pDstPivots, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int order, int count) { return luMaL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, pDstPivots, ppDst, dstPtrOffset, dstRowStride, dstElemStride, order, count); }
VLKM_API VlkStatusCode vlkmLUDecomp_ma_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, int* pDstPivots, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int order, int count) { return luMaL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, pDstPivots, ppDst, dstPtrOffset, dstRowStride, dstElemStride, order, count); }
VLKM_API VlkStatusCode vlkmLUDecomp_ma_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, int* pDstPivots, float** ppDst, int dstPtrOffset, int dstObjStride, int order, int count) { return luMaP(ppSrc, srcPtrOffset, srcObjStride, pDstPivots, ppDst, dstPtrOffset, dstObjStride, order, count); }
VLKM_API VlkStatusCode vlkmLUDecomp_ma_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, int* pDstPivots, double** ppDst, int dstPtrOffset, int dstObjStride, int order, int count) { return luMaP(ppSrc, srcPtrOffset, srcObjStride, pDstPivots, ppDst, dstPtrOffset, dstObjStride, order, count); }
}
