// Householder QR: the factorisation of one matrix and the solve of one system
// from a stored factor, written once on operand accessors. Every layout and
// road runs these same steps with every sum formed in index order, so all
// layouts, alignments and both roads agree bit for bit.
//
// Factor storage (height h >= width w): R on and above the diagonal; below the
// diagonal of column k < K the tail v_(k+1..h-1) of reflector k, whose leading
// 1 is implicit. K = w - 1 for a square matrix, else w. Reflector k is
// H_k = I + beta_k v v^T with beta_k = -2 / (1 + sum of the squared tail).
#pragma once

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include "frame/access.h"
#include "frame/listed.h"
#include "frame/planes.h"
#include "frame/simd.h"
#include "solvers/qrbacksubst_order2.h"
#include "solvers/qrdecomp_order2.h"
#include "solvers/roads.h"
#include "vector/lanes.h"
#include "vlkm.h"

namespace vlkm {
namespace qr {

// Absolute zero-column tolerance: the machine epsilon of the element type.
template <class T>
constexpr T kZeroColumn = sizeof(T) == 4 ? T(FLT_EPSILON) : T(DBL_EPSILON);

inline idx reflectors(idx w, idx h) { return w == h ? w - 1 : w; }

// The caller's scratch, or a thread's slice of the per-thread block: h
// elements, any alignment.
template <class T>
struct Scratch {
  char* p;
  T ld(idx i) const { return load<T>(p + i * idx(sizeof(T))); }
  void st(idx i, T v) const { store<T>(p + i * idx(sizeof(T)), v); }
};
template <class T>
Scratch<T> scratch(void* p) {
  return Scratch<T>{static_cast<char*>(p)};
}

// sqrt(sum of squares) of the column col(k .. h-1), for a column whose sum of
// squares overflows although its elements are finite: the sum is formed on
// the column divided by its largest magnitude and scaled back.
template <class T, class Col>
T scaledNorm(const Col& col, idx k, idx h) {
  T big = 0;
  for (idx i = k; i < h; ++i) {
    const T v = std::fabs(col(i));
    if (!std::isfinite(v)) return std::sqrt(v + v);  // inf or NaN, as the plain sum gives
    if (v > big) big = v;
  }
  T s = 0;
  for (idx i = k; i < h; ++i) {
    const T v = col(i) / big;
    s = s + v * v;
  }
  return big * std::sqrt(s);
}

// Columns k .. w-1 of matrix m reflected, L columns a register (the last one
// narrower), two registers at a time; each lane with the operations of the
// column loop of decompose(): d = a(k, j) + sum of a(i, j) * v(i) in order,
// t = d * beta, a(i, j) = v(i) * t + a(i, j).
template <class D, class T>
[[gnu::always_inline]] inline void reflectColumns(const D& dst, const Scratch<T>& buf, idx m, idx k, idx w, idx h,
                                                  T beta) {
  using S = Simd<T>;
  using V = typename S::V;
  constexpr idx L = S::lanes;
  const D a = dst;  // by value: the stores cannot then be taken to change it
  for (idx j = k; j < w; j += 2 * L) {
    const int w0 = int(w - j < L ? w - j : L), w1 = int(w - j - L < 0 ? 0 : w - j - L < L ? w - j - L : L);
    const auto at = [&](idx i, int q) { return a.addr(m, i, j + q * L); };
    V d0 = S::load(at(k, 0), w0), d1 = w1 ? S::load(at(k, 1), w1) : S::zero();
    for (idx i = k + 1; i < h; ++i) {
      const V v = S::bcast(buf.ld(i));
      d0 = S::add(d0, S::mul(S::load(at(i, 0), w0), v));
      if (w1) d1 = S::add(d1, S::mul(S::load(at(i, 1), w1), v));
    }
    const V t0 = S::mul(d0, S::bcast(beta)), t1 = S::mul(d1, S::bcast(beta));
    for (idx i = k; i < h; ++i) {
      const V v = S::bcast(buf.ld(i));
      S::store(at(i, 0), w0, S::add(S::mul(v, t0), S::load(at(i, 0), w0)));
      if (w1) S::store(at(i, 1), w1, S::add(S::mul(v, t1), S::load(at(i, 1), w1)));
    }
  }
}

// Factorisation of matrix m of `src` into `dst` (which may be the very same
// elements): copy, then K reflections in place. vlkStatusZeroDivisor when a
// column's sum of squares is below the tolerance; nothing of that step is
// written then. w, h: idx, or compile-time constants (roads::Fixed).
// Packed: the columns of each reflection across the lanes of registers
// (reflectColumns; dense rows apart from each other only).
template <bool Packed = false, class S, class D, class Nw, class Nh>
VlkStatusCode decompose(const S& src, const D& dst, const Scratch<typename D::value_type>& buf, idx m, Nw w,
                        Nh h) {
  using T = typename D::value_type;
  for (idx r = 0; r < h; ++r)
    for (idx c = 0; c < w; ++c) std::memmove(dst.addr(m, r, c), src.addr(m, r, c), sizeof(T));
  const idx K = reflectors(w, h);
  for (idx k = 0; k < K; ++k) {
    T s = 0;
    for (idx i = k; i < h; ++i) {
      const T a = dst.ld(m, i, k);
      s = s + a * a;
    }
    if (kZeroColumn<T> > std::fabs(s)) return vlkStatusZeroDivisor;
    const T akk = dst.ld(m, k, k);
    const T root = std::isinf(s) ? scaledNorm<T>([&](idx i) { return dst.ld(m, i, k); }, k, h) : std::sqrt(s);
    const T alpha = akk > T(0) ? root : T(0) - root;
    const T r = T(1) / (akk + alpha);
    buf.st(k, T(1));
    T sigma = 1;
    for (idx i = k + 1; i < h; ++i) {
      const T v = dst.ld(m, i, k) * r;
      buf.st(i, v);
      sigma = sigma + v * v;
    }
    const T beta = T(-2) / sigma;
    if constexpr (Packed) {
      reflectColumns(dst, buf, m, k, w, h, beta);
    } else {
      for (idx j = k; j < w; ++j) {
        T d = dst.ld(m, k, j);
        for (idx i = k + 1; i < h; ++i) d = d + dst.ld(m, i, j) * buf.ld(i);
        const T t = d * beta;
        for (idx i = k; i < h; ++i) dst.st(m, i, j, buf.ld(i) * t + dst.ld(m, i, j));
      }
    }
    for (idx i = k + 1; i < h; ++i) dst.st(m, i, k, buf.ld(i));
  }
  return vlkStatusOk;
}

// ---- square orders 3 to 6 in registers ---------------------------------------------------
// The same steps on N x N matrices held in registers: one matrix (V = T) or L
// matrices side by side in lanes (V = lanes::Vec<T>), every lane with the
// operations of the one-matrix steps.
using lanes::Elem;
using lanes::isLanes;
using lanes::splat;

// Matrix m of an accessor as a base (one object) and its element addresses:
// reached with no further read of a pointer array.
template <class T, bool C>
char* objectOf(const MatS<T, C>& a, idx m) {
  return a.base + m * a.obj;
}
template <class T, bool C>
char* elemOf(const MatS<T, C>& a, char* o, idx r, idx c) {
  return o + r * a.row + c * a.el.get();
}
template <class T, bool C>
char* objectOf(const MatL<T, C>& a, idx m) {
  return entry(a.pp, m) + a.off;
}
template <class T, bool C>
char* elemOf(const MatL<T, C>& a, char* o, idx r, idx c) {
  return o + r * a.row + c * a.el.get();
}
template <class T, int R, int C>
idx objectOf(const ListedMatP<T, R, C>& a, idx m) {
  return m * a.obj;
}
template <class T, int R, int C>
char* elemOf(const ListedMatP<T, R, C>& a, idx o, idx r, idx c) {
  return a.e[r * C + c] + o;
}

// Matrices m .. m+L-1 of an accessor (L = 1: matrix m) and element (r, c) of
// each of them as one value: a lane per matrix, or the scalar.
template <class V, class A>
struct Objects {
  using T = Elem<V>;
  static constexpr int L = isLanes<V> ? lanes::kL<T> : 1;
  const A& a;
  decltype(objectOf(std::declval<const A&>(), 0)) o[L];
  Objects(const A& acc, idx m) : a(acc) {
    #pragma GCC unroll 16
    for (int l = 0; l < L; ++l) o[l] = objectOf(a, m + l);
  }
  V ld(int r, int c) const {
    if constexpr (isLanes<V>) return lanes::fromEach<T>([&](int l) { return load<T>(elemOf(a, o[l], r, c)); });
    else return load<T>(elemOf(a, o[0], r, c));
  }
  void st(int r, int c, V v) const {
    if constexpr (isLanes<V>) {
      #pragma GCC unroll 16
      for (int l = 0; l < L; ++l) store<T>(elemOf(a, o[l], r, c), v[l]);
    } else {
      store<T>(elemOf(a, o[0], r, c), v);
    }
  }
};

// The N x N elements of matrices m .. m+L-1 (or of matrix m) in registers, and back.
template <int N, class A, class V>
[[gnu::always_inline]] inline void loadSquare(const A& a, idx m, V (&x)[N][N]) {
  const Objects<V, A> o(a, m);
  #pragma GCC unroll 16
  for (int r = 0; r < N; ++r)
    #pragma GCC unroll 16
    for (int c = 0; c < N; ++c) x[r][c] = o.ld(r, c);
}
template <int N, class A, class V>
[[gnu::always_inline]] inline void storeSquare(const A& a, idx m, const V (&x)[N][N]) {
  const Objects<V, A> o(a, m);
  #pragma GCC unroll 16
  for (int r = 0; r < N; ++r)
    #pragma GCC unroll 16
    for (int c = 0; c < N; ++c) o.st(r, c, x[r][c]);
}

// The N - 1 reflections of decompose() on matrices in registers. Returns the
// first column k whose sum of squares is below the tolerance (in some lane),
// or, in lanes, overflows in some lane; -1 when all are done. On a stop the
// registers hold the matrices reduced by reflectors 0 .. k-1. One matrix mends
// an overflowing column as decompose() does.
template <int N, class V>
[[gnu::always_inline]] inline int reflectSquare(V (&a)[N][N]) {
  using T = Elem<V>;
  const V zero = splat<V>(T(0)), one = splat<V>(T(1)), eps = splat<V>(kZeroColumn<T>);
  #pragma GCC unroll 16
  for (int k = 0; k < N - 1; ++k) {
    V s = zero;
    #pragma GCC unroll 16
    for (int i = k; i < N; ++i) s = s + a[i][k] * a[i][k];
    V root;
    if constexpr (isLanes<V>) {
      const V inf = splat<V>(std::numeric_limits<T>::infinity());
      if (lanes::bitsOf(lanes::either(lanes::less(lanes::absOf(s), eps), lanes::equal(s, inf)))) return k;
      root = lanes::sqrtOf(s);
    } else {
      if (kZeroColumn<T> > std::fabs(s)) return k;
      root = std::isinf(s) ? scaledNorm<T>([&](idx i) { return a[i][k]; }, k, N) : std::sqrt(s);
    }
    const V akk = a[k][k];
    const V alpha = lanes::select(lanes::less(zero, akk), root, zero - root);
    const V r = one / (akk + alpha);
    V v[N], sigma = one;
    #pragma GCC unroll 16
    for (int i = k + 1; i < N; ++i) {
      v[i] = a[i][k] * r;
      sigma = sigma + v[i] * v[i];
    }
    const V beta = splat<V>(T(-2)) / sigma;
    #pragma GCC unroll 16
    for (int j = k; j < N; ++j) {
      V d = a[k][j];
      #pragma GCC unroll 16
      for (int i = k + 1; i < N; ++i) d = d + a[i][j] * v[i];
      const V t = d * beta;
      a[k][j] = t + a[k][j];  // the leading 1 of the reflector: 1 * t + a_kj
      if (j > k)
        #pragma GCC unroll 16
        for (int i = k + 1; i < N; ++i) a[i][j] = v[i] * t + a[i][j];
    }
    #pragma GCC unroll 16
    for (int i = k + 1; i < N; ++i) a[i][k] = v[i];
  }
  return -1;
}

// The scratch as decompose() leaves it after step `step` of an N x N matrix
// (nothing for step -1): ones up to the step, then that step's tail, which is
// the stored column below the diagonal.
template <int N, class T>
void scratchAfter(const Scratch<T>& buf, int step, const T (&a)[N][N]) {
  if (step < 0) return;
  for (int i = 0; i <= step; ++i) buf.st(i, T(1));
  for (int i = step + 1; i < N; ++i) buf.st(i, a[i][step]);
}

// Matrix m alone, as decompose() gives it.
template <int N, class S, class D>
VlkStatusCode decomposeSquare(const S& src, const D& dst, const Scratch<typename D::value_type>& buf, idx m) {
  using T = typename D::value_type;
  T a[N][N];
  loadSquare<N>(src, m, a);
  const int k = reflectSquare<N>(a);
  storeSquare<N>(dst, m, a);
  scratchAfter<N>(buf, k < 0 ? N - 2 : k - 1, a);
  return k < 0 ? vlkStatusOk : vlkStatusZeroDivisor;
}

// Whether a group's factors hold a NaN.
template <int N, class V>
[[gnu::always_inline]] inline bool nanIn(const V (&a)[N][N]) {
  V same = lanes::equal(a[0][0], a[0][0]);
  #pragma GCC unroll 16
  for (int r = 0; r < N; ++r)
    #pragma GCC unroll 16
    for (int c = 0; c < N; ++c) {
      if constexpr (std::is_same_v<V, lanes::F4>) same = _mm_and_ps(same, lanes::equal(a[r][c], a[r][c]));
      else same = _mm_and_pd(same, lanes::equal(a[r][c], a[r][c]));
    }
  return lanes::bitsOf(same) != (1u << lanes::kL<Elem<V>>) - 1;
}
// The factor of lane L - 1 into the scratch, as decompose() leaves it.
template <int N, class T, class V>
[[gnu::always_inline]] inline void lastScratch(const Scratch<T>& buf, const V (&a)[N][N]) {
  T last[N][N];
  #pragma GCC unroll 16
  for (int r = 0; r < N; ++r)
    #pragma GCC unroll 16
    for (int c = 0; c < N; ++c) last[r][c] = a[r][c][lanes::kL<T> - 1];
  scratchAfter<N>(buf, N - 2, last);
}

// Pointer-per-element groups moved another way, with the group road's steps
// and its order of reads and writes: objects side by side (object stride one
// element, source and destination), element (r, c) of a group one register's
// worth of adjacent values, read and written whole; or float objects whose
// entries step evenly (stored whole), each element reached through the
// standard operand the entries address (from one base, not from an entry of
// the list). From matrix m while every column goes through and no factor
// holds a NaN (whose payload follows the compiled code); returns the first
// matrix not done, whose group has stored nothing.
template <int N, class T>
struct SideBySide {
  const ListedMatP<T, N, N>& s;
  const ListedMatP<T, N, N>& d;
  template <class V>
  void load(idx m, V (&a)[N][N]) const {
    const idx off = m * idx(sizeof(T));
    #pragma GCC unroll 16
    for (int r = 0; r < N; ++r)
      #pragma GCC unroll 16
      for (int c = 0; c < N; ++c) std::memcpy(&a[r][c], s.e[r * N + c] + off, sizeof(V));
  }
  template <class V>
  void store(idx m, const V (&a)[N][N]) const {
    const idx off = m * idx(sizeof(T));
    #pragma GCC unroll 16
    for (int r = 0; r < N; ++r)
      #pragma GCC unroll 16
      for (int c = 0; c < N; ++c) std::memcpy(d.e[r * N + c] + off, &a[r][c], sizeof(V));
  }
};
template <int N, class T>
struct Stepped {
  const MatS<T, true>& s;
  const MatS<T, true>& d;
  template <class V>
  void load(idx m, V (&a)[N][N]) const {
    loadSquare<N>(s, m, a);
  }
  template <class V>
  void store(idx m, const V (&a)[N][N]) const {
    storeSquare<N>(d, m, a);
  }
};
template <int N, class T, class Moves>
[[gnu::noinline]] idx movedSquareGroups(const Moves& mv, const Scratch<T>& buf, idx m, idx count) {
  using V = lanes::Vec<T>;
  constexpr int L = lanes::kL<T>;
  for (; m + L <= count; m += L) {
    V a[N][N];
    mv.load(m, a);
    if (reflectSquare<N>(a) >= 0 || nanIn(a)) break;
    mv.store(m, a);
    lastScratch<N>(buf, a);
  }
  return m;
}

// A run of N x N matrices: L at a time in lanes; a group in which some column
// stops or overflows is done again one matrix at a time, which stops at the
// first failing matrix (nothing of the group is stored before).
template <int N, class S0, class D0>
VlkStatusCode decomposeSquareRun(const S0& src0, const D0& dst0, const Scratch<typename D0::value_type>& buf,
                                 idx count) {
  using T = typename D0::value_type;
  using V = lanes::Vec<T>;
  constexpr int L = lanes::kL<T>;
  const auto src = listed<N, N>(src0);
  const auto dst = listed<N, N>(dst0);
  idx m = 0;
  for (; m + L <= count; m += L) {
    V a[N][N];
    loadSquare<N>(src, m, a);
    if (reflectSquare<N>(a) >= 0) {
      #pragma GCC unroll 16
      for (int l = 0; l < L; ++l)
        if (VlkStatusCode st = decomposeSquare<N>(src, dst, buf, m + l)) return st;
      continue;
    }
    storeSquare<N>(dst, m, a);
    T last[N][N];
    #pragma GCC unroll 16
    for (int r = 0; r < N; ++r)
      #pragma GCC unroll 16
      for (int c = 0; c < N; ++c) last[r][c] = a[r][c][L - 1];
    scratchAfter<N>(buf, N - 2, last);
  }
  for (; m < count; ++m)
    if (VlkStatusCode st = decomposeSquare<N>(src, dst, buf, m)) return st;
  return vlkStatusOk;
}

// Pointer-per-element runs of N x N matrices whose groups can move another
// way (objects side by side; float objects of order 4 stored whole, whose
// entries step evenly: `stepped` holds the standard operands they address):
// those roads while they go, each group they leave (and the last matrices)
// to the run above as it is, from that group's first matrix (the same
// grouping: m is a multiple of L), then on.
template <int N, class T>
VlkStatusCode fastSquareRun(const MatP<T>& src0, const MatP<T>& dst0, const Scratch<T>& buf, idx count,
                            const MatS<T, true>* stepped) {
  constexpr int L = lanes::kL<T>;
  const auto src = listed<N, N>(src0);
  const auto dst = listed<N, N>(dst0);
  for (idx m = 0;;) {
    if constexpr (sizeof(T) == 4 && N == 4) {
      m = stepped ? movedSquareGroups<N>(Stepped<N, T>{stepped[0], stepped[1]}, buf, m, count)
                  : movedSquareGroups<N>(SideBySide<N, T>{src, dst}, buf, m, count);
    } else {
      m = movedSquareGroups<N>(SideBySide<N, T>{src, dst}, buf, m, count);
    }
    const idx to = m + L <= count ? m + L : count;
    if (VlkStatusCode st = decomposeSquareRun<N>(src0.at(m), dst0.at(m), buf, to - m)) return st;
    if (to == count) return vlkStatusOk;
    m = to;
  }
}
// Whether a pointer-per-element run went that way (st its status).
template <class T>
bool fastSquare(const MatP<T>& src, const MatP<T>& dst, const Scratch<T>& buf, idx n, idx count,
                VlkStatusCode& st) {
  if (count < lanes::kL<T>) return false;
  MatS<T, true> stepped[2];
  const MatS<T, true>* views = nullptr;
  if (src.obj != idx(sizeof(T)) || dst.obj != idx(sizeof(T))) {
    // (Double groups of two and the other float orders gain nothing from the
    // stepped operands, order 3 loses: measured.)
    if (sizeof(T) != 4 || n != 4 || !steppedRows(src, 4, 4, stepped[0]) || !steppedRows(dst, 4, 4, stepped[1]))
      return false;
    views = stepped;
  }
  switch (n) {
    case 3: st = fastSquareRun<3>(src, dst, buf, count, views); break;
    case 4: st = fastSquareRun<4>(src, dst, buf, count, views); break;
    case 5: st = fastSquareRun<5>(src, dst, buf, count, views); break;
    default: st = fastSquareRun<6>(src, dst, buf, count, views); break;
  }
  return true;
}

// Order 2 from matrix m on: groups in lanes (qrdecomp_order2.cpp), and the
// general steps with the order known for the matrices they leave (a
// declined group, the last matrices), out of line (the general road's code
// keeps its shape), up to the first matrix with a NaN, which is returned
// (count: none) and left to the general road; st is the first failing
// matrix's status, which ends the run.
template <class S, class D>
[[gnu::noinline]] idx decompose2(const S& src, const D& dst, const Scratch<typename D::value_type>& buf, idx m,
                                 idx count, VlkStatusCode& st) {
  constexpr idx L = lanes::kL<typename D::value_type>;
  bool more = true;
  while (m < count) {
    if (more) m = ownQRDecomp_Lanes2(src, dst, buf.p, m, count, more);
    const idx to = more ? m + L : count;
    for (; m < to && roads::orderedMat<2, 2>(src, m); ++m)
      if ((st = decompose(src, dst, buf, m, roads::Fixed<2>{}, roads::Fixed<2>{}))) return m;
    if (m < to) break;
  }
  return m;
}

// Matrix m with packed reflections, where its factor, its source and the
// scratch lie apart and the factor's rows lie apart from each other; true
// when done (st its status). Which of two NaNs an operation passes on follows
// the compiled code, so a matrix whose factor comes out with a NaN is
// factored again by decompose() as it has always been compiled, and false is
// returned then as well (every value a step forms ends in the factor: no NaN
// in it, no operation met one, and every element has the bits of the loops).
template <class S, class D>
[[gnu::noinline]] bool decomposePacked(const S& src, const D& dst, const Scratch<typename D::value_type>& buf,
                                       idx m, idx w, idx h, VlkStatusCode& st) {
  using T = typename D::value_type;
  const auto s = objectBytes(src, m, h, w), d = objectBytes(dst, m, h, w);
  const auto b0 = reinterpret_cast<std::uintptr_t>(buf.p);
  const std::pair<std::uintptr_t, std::uintptr_t> b{b0, b0 + std::uintptr_t(h) * sizeof(T)};
  const idx rowBytes = dst.addr(m, 1, 0) - dst.addr(m, 0, 0);
  if (!rangesApart(s, d) || !rangesApart(b, s) || !rangesApart(b, d) || rowBytes < w * idx(sizeof(T))) return false;
  const auto to = objectView(dst, m);
  st = decompose<true>(objectView(src, m), to, buf, 0, w, h);
  return !nanIn(to, 0, h, w);
}

// Pointer-per-element runs of h <= kLocalRows rows and w >= 7 columns: each
// matrix copied into a block on the stack (the copy of decompose()), factored
// there with packed reflections and written out whole, where the operands and
// the scratch lie as blockApart (frame/planes.h) needs, tested once per call.
// decomposeLocal: matrix m, false (nothing written to the destination) where
// its factor comes out with a NaN (see decomposePacked).
constexpr idx kLocalRows = 16;
using LocalPlanes = BlockPlanes<int(kLocalRows * kLocalRows)>;
template <class T>
bool localApart(const MatP<T>& src, const MatP<T>& dst, const Scratch<T>& buf, idx w, idx h, idx count) {
  const auto b0 = reinterpret_cast<std::uintptr_t>(buf.p), b1 = b0 + std::uintptr_t(h * idx(sizeof(T)));
  return blockApart<int(kLocalRows * kLocalRows)>(src, dst, h, w, count, b0, b1);
}
template <class T>
[[gnu::noinline]] bool decomposeLocal(const LocalPlanes& lp, const Scratch<T>& buf, idx m, idx w, idx h,
                                      VlkStatusCode& st) {
  alignas(16) T a[kLocalRows * kLocalRows];
  const MatS<T, true> local{reinterpret_cast<char*>(a), 0, w * idx(sizeof(T)), {}};
  lp.gather(a, m);
  st = decompose<true>(local, local, buf, 0, w, h);
  if (nanIn(local, 0, h, w)) return false;
  lp.scatter(a, m);
  return true;
}

// A matrix run: matrix m is finished before m + 1 is read; the first failing
// matrix ends the run and later ones are not touched. Square orders 3 to 6 in
// registers, every other size through the destination and the scratch.
template <class S, class D>
VlkStatusCode decomposeRun(const S& src, const D& dst, void* buffer, idx w, idx h, idx count) {
  const auto buf = scratch<typename D::value_type>(buffer);
  if (w == h && w >= 3 && w <= 6) {
    if constexpr (std::is_same_v<S, MatP<typename S::value_type>> && std::is_same_v<D, S>) {
      VlkStatusCode st;
      if (fastSquare(src, dst, buf, w, count, st)) return st;
    }
    switch (w) {
      case 3: return decomposeSquareRun<3>(src, dst, buf, count);
      case 4: return decomposeSquareRun<4>(src, dst, buf, count);
      case 5: return decomposeSquareRun<5>(src, dst, buf, count);
      default: return decomposeSquareRun<6>(src, dst, buf, count);
    }
  }
  [[maybe_unused]] bool local = false;
  [[maybe_unused]] std::optional<LocalPlanes> lp;
  if constexpr (std::is_same_v<S, MatP<typename S::value_type>> && std::is_same_v<D, S>) {
    local = w >= 7 && h <= kLocalRows && localApart(src, dst, buf, w, h, count);
    if (local) lp.emplace(src, dst, h, w);
  }
  for (idx m = 0; m < count; ++m) {
    if (w == 2 && h == 2) {
      VlkStatusCode st = vlkStatusOk;
      m = decompose2(src, dst, buf, m, count, st);
      if (st) return st;
      if (m == count) break;
    }
    if constexpr (D::contig) {
      VlkStatusCode st;
      if (w >= 7 && decomposePacked(src, dst, buf, m, w, h, st)) {
        if (st) return st;
        continue;
      }
    } else if constexpr (std::is_same_v<S, MatP<typename S::value_type>> && std::is_same_v<D, S>) {
      VlkStatusCode st;
      if (local && decomposeLocal(*lp, buf, m, w, h, st)) {
        if (st) return st;
        continue;
      }
    }
    if (VlkStatusCode st = decompose(src, dst, buf, m, w, h)) return st;
  }
  return vlkStatusOk;
}

// ---- solves --------------------------------------------------------------------
// c = Q^T b in `c` (the scratch on the general path, registers for square
// orders 3 to 6), then R x = c(0..w-1) by back-substitution. b is read
// completely before x is written, so x may lie on b.

// Applies the K reflectors of factor fm to c, each step forming sigma and d in
// one pass and its coefficient -2/sigma.
template <class F, class C, class Nh>
void reflect(const F& a, idx fm, C& c, idx K, Nh h) {
  using T = typename F::value_type;
  for (idx k = 0; k < K; ++k) {
    T sigma = 1, d = c.ld(k);
    for (idx i = k + 1; i < h; ++i) {
      const T v = a.ld(fm, i, k);
      sigma = sigma + v * v;
      d = d + v * c.ld(i);
    }
    const T t = (T(-2) / sigma) * d;
    c.st(k, c.ld(k) + t);
    for (idx i = k + 1; i < h; ++i) c.st(i, a.ld(fm, i, k) * t + c.ld(i));
  }
}

// Back-substitution with R of factor m into x (any accessor with ld/st(i)).
template <class F, class C, class X, class Nw>
void backSubst(const F& a, idx fm, const C& c, X& x, Nw w) {
  using T = typename F::value_type;
  x.st(w - 1, c.ld(w - 1) / a.ld(fm, w - 1, w - 1));
  for (idx i = w - 2; i >= 0; --i) {
    T s = 0;
    for (idx j = i + 1; j < w; ++j) s = s + a.ld(fm, i, j) * x.ld(j);
    x.st(i, (c.ld(i) - s) / a.ld(fm, i, i));
  }
}

// Vector m of a vector accessor seen as ld/st(i).
template <class V>
struct VecOf {
  const V& v;
  idx m;
  typename V::value_type ld(idx i) const { return v.ld(m, i); }
  void st(idx i, typename V::value_type x) const { v.st(m, i, x); }
};

// General path of one system: b copied into the scratch, reflected there; x
// written element by element and read back. w, h: idx, or compile-time
// constants (roads::Fixed) for the same steps at a known size.
template <class F, class B, class X, class Nw, class Nh>
void solveGeneral(const F& a, idx fm, const B& b, const X& x, idx m, const Scratch<typename F::value_type>& c,
                  Nw w, Nh h) {
  using T = typename F::value_type;
  for (idx i = 0; i < h; ++i) std::memmove(c.p + i * idx(sizeof(T)), b.addr(m, i), sizeof(T));
  Scratch<T> cc = c;
  reflect(a, fm, cc, reflectors(w, h), h);
  VecOf<X> xv{x, m};
  backSubst(a, fm, c, xv, w);
}

// Square orders 3 to 6: the same steps on registers, one system (V = T) or L
// systems in lanes (V = lanes::Vec<T>); the scratch is not used and x is
// stored once complete. The coefficients -2/sigma_k of a factor:
template <int N, class V>
[[gnu::always_inline]] inline void betasSquare(const V (&a)[N][N], V (&beta)[N - 1]) {
  using T = Elem<V>;
  #pragma GCC unroll 16
  for (int k = 0; k < N - 1; ++k) {
    V sigma = splat<V>(T(1));
    #pragma GCC unroll 16
    for (int i = k + 1; i < N; ++i) sigma = sigma + a[i][k] * a[i][k];
    beta[k] = splat<V>(T(-2)) / sigma;
  }
}
// c = Q^T c with the given coefficients, then R x = c.
template <int N, class V>
[[gnu::always_inline]] inline void solveSquare(const V (&a)[N][N], const V (&beta)[N - 1], V (&c)[N], V (&x)[N]) {
  using T = Elem<V>;
  #pragma GCC unroll 16
  for (int k = 0; k < N - 1; ++k) {
    V d = c[k];
    #pragma GCC unroll 16
    for (int i = k + 1; i < N; ++i) d = d + a[i][k] * c[i];
    const V t = beta[k] * d;
    c[k] = c[k] + t;
    #pragma GCC unroll 16
    for (int i = k + 1; i < N; ++i) c[i] = a[i][k] * t + c[i];
  }
  x[N - 1] = c[N - 1] / a[N - 1][N - 1];
  #pragma GCC unroll 16
  for (int i = N - 2; i >= 0; --i) {
    V s = splat<V>(T(0));
    #pragma GCC unroll 16
    for (int j = i + 1; j < N; ++j) s = s + a[i][j] * x[j];
    x[i] = (c[i] - s) / a[i][i];
  }
}

// Groups of pairs taken side by side (the double lanes are short, so two
// groups keep the dividers busy).
template <class T, int N>
constexpr int kPairGroups = sizeof(T) == 8 && N <= 4 ? 2 : 1;

// Systems m = 0..count-1 of a run of order N. `perPair`: every system has its
// own factor (factor object m), gathered with its right-hand side; else all
// share factor object 0, read with its coefficients once per call.
// Pointer-per-element operands have their pointer entries read once per call.
template <bool perPair, int N, class F0, class B0, class X0>
void solveSquareRun(const F0& a0, const B0& b0, const X0& x0, idx count) {
  using T = typename F0::value_type;
  using V = lanes::Vec<T>;
  constexpr int L = lanes::kL<T>;
  const auto af = listed<N, N>(a0);
  lanes::withGangs<T, N>(
      [&](const auto& gb0, const auto& gx0) {
        // Local copies of the operands and registers: no store of a solution
        // can reach them, so they stay in registers across the run.
        const auto a = af;
        const auto gb = gb0;
        const auto gx = gx0;
        T a1[N][N], beta1[N - 1];
        V aL[N][N], betaL[N - 1];
        if constexpr (!perPair) {
          loadSquare<N>(a, 0, a1);
          betasSquare<N>(a1, beta1);
          #pragma GCC unroll 16
          for (int r = 0; r < N; ++r)
            #pragma GCC unroll 16
            for (int c = 0; c < N; ++c) aL[r][c] = splat<V>(a1[r][c]);
          #pragma GCC unroll 16
          for (int k = 0; k < N - 1; ++k) betaL[k] = splat<V>(beta1[k]);
        }
        idx m = 0;
        if constexpr (perPair && kPairGroups<T, N> > 1) {
          // Two groups side by side: their long chains of quotients overlap.
          for (; m + 2 * L <= count; m += 2 * L) {
            V a2[2][N][N], beta2[2][N - 1], c[2][N], x[2][N];
            #pragma GCC unroll 16
            for (int g = 0; g < 2; ++g) {
              loadSquare<N>(a, m + g * L, a2[g]);
              betasSquare<N>(a2[g], beta2[g]);
              lanes::loadLanes(gb, m + g * L, c[g]);
            }
            #pragma GCC unroll 16
            for (int g = 0; g < 2; ++g) solveSquare<N>(a2[g], beta2[g], c[g], x[g]);
            #pragma GCC unroll 16
            for (int g = 0; g < 2; ++g) gx.store(m + g * L, x[g]);
          }
        }
        for (; m + L <= count; m += L) {
          if constexpr (perPair) {
            loadSquare<N>(a, m, aL);
            betasSquare<N>(aL, betaL);
          }
          V c[N], x[N];
          lanes::loadLanes(gb, m, c);
          solveSquare<N>(aL, betaL, c, x);
          gx.store(m, x);
        }
        for (; m < count; ++m) {
          if constexpr (perPair) {
            loadSquare<N>(a, m, a1);
            betasSquare<N>(a1, beta1);
          }
          T c[N], x[N];
          gb.load1(m, c);
          solveSquare<N>(a1, beta1, c, x);
          gx.store1(m, x);
        }
        return 0;
      },
      listed<N>(b0), listed<N>(x0));
}

// Order 2 from system m on: the general steps (on the scratch) with the order
// known, out of line (the general road's code keeps its shape), up to the
// first system whose factor or right-hand side holds a NaN, which is returned
// (count: none) and left to the general road.
template <bool perPair, class F, class B, class X>
[[gnu::noinline]] idx solve2(const F& a, const B& b, const X& x, idx m, idx count,
                             const Scratch<typename F::value_type>& c) {
  idx clear = -1;  // (found by the first call of the lanes)
  for (idx retry = m; m < count; ++m) {
    // Systems in lanes from m on (qrbacksubst_order2.cpp); where they stop,
    // a group's worth alone before they are tried again.
    if (m >= retry) {
      if constexpr (perPair) m = ownQRBackSubst_Pairs2(a, b, x, m, count, c.p, clear);
      else m = ownQRBackSubst_Lanes2(a, b, x, m, count, c.p, clear);
      retry = m + tiles::kLanes<typename F::value_type>;
    }
    if (!roads::orderedMat<2, 2>(a, perPair ? m : 0) || !roads::orderedVec<2>(b, m)) break;
    solveGeneral(a, perPair ? m : 0, b, x, m, c, roads::Fixed<2>{}, roads::Fixed<2>{});
  }
  return m;
}

// A run of systems: square orders 3 to 6 on registers, every other size on
// the scratch `buffer`. Systems are solved one after the other, never
// interleaved. Nothing is tested: a zero diagonal element gives infinities or
// NaNs in its own solution only.
template <bool perPair, class F, class B, class X>
VlkStatusCode solveRun(const F& a, void* buffer, const B& b, const X& x, idx w, idx h, idx count) {
  using T = typename F::value_type;
  if (count < 1) return vlkStatusOk;
  if (w == h && w >= 3 && w <= 6) {
    switch (w) {
      case 3: solveSquareRun<perPair, 3>(a, b, x, count); break;
      case 4: solveSquareRun<perPair, 4>(a, b, x, count); break;
      case 5: solveSquareRun<perPair, 5>(a, b, x, count); break;
      default: solveSquareRun<perPair, 6>(a, b, x, count); break;
    }
    return vlkStatusOk;
  }
  const auto c = scratch<T>(buffer);
  for (idx m = 0; m < count; ++m) {
    if (w == 2 && h == 2 && (m = solve2<perPair>(a, b, x, m, count, c)) == count) break;
    solveGeneral(a, perPair ? m : 0, b, x, m, c, w, h);
  }
  return vlkStatusOk;
}

}  // namespace qr
}  // namespace vlkm
