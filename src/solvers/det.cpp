// Determinants of one matrix or of every matrix of an array.
//
// Orders 3 to 6 use closed forms that apply no tolerance:
//   trailing-rows expansion (contiguous kernels): every minor of the bottom
//     rows built once, expanded along the top row of its block in ascending
//     column order; double intermediates, for float with a fixed set of minors
//     rounded to float (order 3 has one formula per type);
//   leading-rows expansion (strided and pointer-per-element kernels): minors of
//     the top rows, expanded along their last row in per-order term orders, in
//     the element type;
//   four-lane row expansion: aligned dense float 4x4 arrays, two at a time.
// Every other order goes through elimination with partial pivoting in the
// caller's work buffer; a pivot or last element below 2*n^3 * smallest normal
// gives zero (single matrix: +0 at once; arrays: the elimination stops and
// the result is (last * 0) * running product).
#include <smmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#include "frame/access.h"
#include "frame/check.h"
#include "frame/measure.h"
#include "frame/parallel.h"
#include "frame/simd.h"
#include "solvers/det_block.h"
#include "solvers/det_carry.h"
#include "solvers/det_lanes.h"
#include "solvers/det_minors.h"
#include "solvers/det_order2.h"
#include "solvers/det_rows.h"
#include "solvers/det_walk.h"
#include "solvers/det_work.h"
#include "solvers/rows.h"
#include "solvers/tiles.h"
#include "solvers/invert_lanes.h"
#include "vlkm.h"

namespace vlkm {
namespace {
using namespace detcarry;

// ---- elimination determinant --------------------------------------------------
enum class Exit { Single, Array };

// A fixed order (N a Fixed<K>) takes its products of two values that may
// both be NaN, and its products by a running 1 or a sign, through
// mulInOrder: as the runtime-order loops take them.
template <class N, class V>
constexpr bool kPinned = !std::is_integral_v<N> && std::is_floating_point_v<V>;

// Steps 1 to 5 on the working copy wb, element (i, j) of A from get(i, j),
// the running product and the result through cell.
template <Exit X, class V, class Wk, class N, class Get, class Cell>
void eliminate(const Wk& wb, N n, V tol, Get&& get, Cell& cell) {
  using L = lanes::Lanes<V>;
  cell.st(L::all(1));
  for (idx i = 0; i < n; ++i) {
    wb.setPerm(i, i);
    for (idx j = 0; j < n; ++j) wb.setW(i, j, get(i, j));
  }
  int sign = 1;
  for (idx k = 0; k + 1 < n; ++k) {
    if (pivotToFront(wb, k, n)) sign = -sign;
    const idx p = wb.perm(k);
    const V pivot = wb.w(p, k);
    if (tol > absValue(pivot)) {
      if constexpr (X == Exit::Single) {
        cell.st(L::all(0));
        return;
      } else {
        sign = 0;
        break;
      }
    }
    for (idx i = k + 1; i < n; ++i) {
      const idx r = wb.perm(i);
      const V f = wb.w(r, k) / pivot;
      if constexpr (kPinned<N, V>)
        for (idx j = k + 1; j < n; ++j) wb.setW(r, j, wb.w(r, j) - mulInOrder(wb.w(p, j), f));
      else
        for (idx j = k + 1; j < n; ++j) wb.setW(r, j, wb.w(r, j) - wb.w(p, j) * f);
    }
    if constexpr (kPinned<N, V>) cell.st(mulInOrder(pivot, cell.ld()));
    else cell.st(pivot * cell.ld());
  }
  const V last = wb.w(wb.perm(n - 1), n - 1);
  if (!(absValue(last) > tol)) cell.st(L::all(0));
  else if constexpr (kPinned<N, V>) cell.st(mulInOrder(mulInOrder(last, V(sign)), cell.ld()));
  else cell.st((last * L::all(sign)) * cell.ld());
}

template <class T>
struct DstCell {
  const Plain<T>& d;
  idx k;
  void st(T v) const { d.st(k, v); }
  T ld() const { return d.ld(k); }
};
template <class C>
struct LocalCell {
  C v;
  void st(C x) { v = x; }
  C ld() const { return v; }
};
// The carried run's working copy, in memory of its own.
template <class C>
struct LocalWork {
  C* wv;
  int* pv;
  idx n;
  C w(idx i, idx j) const { return wv[i * n + j]; }
  void setW(idx i, idx j, C v) const { wv[i * n + j] = v; }
  idx perm(idx i) const { return idx(pv[i]); }
  void setPerm(idx i, idx v) const { pv[i] = int(v); }
};

// The elimination again on the carrier, after a plain result `plain` that is
// suspect. It reads the source again as the plain run's copy did (after the
// 1 of step 1, in case the result lies in the source); a work buffer that met
// the source or the result fed the plain run values the carried run cannot
// see, and the plain result stands.
template <Exit X, class K, class A, class T>
[[gnu::noinline, gnu::cold]] void elimCarried(const A& a, idx m, idx n, void* buffer, const Plain<T>& dst, idx k0,
                                              T plain) {
  using C = typename K::V;
  const std::uintptr_t b = walk::at(static_cast<char*>(buffer));
  const walk::Span buf{b, b + std::uintptr_t(n * n * idx(sizeof(T)) + n * idx(sizeof(int)))};
  auto cell = [&](const char* p) { return walk::Span{walk::at(p), walk::at(p) + sizeof(T)}; };
  if (buf.meets(cell(dst.addr(k0)))) return;
  for (idx i = 0; i < n; ++i)
    for (idx j = 0; j < n; ++j)
      if (buf.meets(cell(a.addr(m, i, j)))) return;
  constexpr idx kLocal = 16;
  C wl[kLocal * kLocal];
  int pl[kLocal];
  C* wv = wl;
  int* pv = pl;
  void* heap = nullptr;
  if (n > kLocal) {
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(std::size_t(n) * std::size_t(n), sizeof(C) + sizeof(int), &bytes)) return;
    heap = std::malloc(bytes);
    if (!heap) return;
    wv = static_cast<C*>(heap);
    pv = reinterpret_cast<int*>(wv + n * n);
  }
  dst.st(k0, T(1));
  bool finite = true;
  LocalCell<C> acc{};
  eliminate<X>(LocalWork<C>{wv, pv, n}, n, K::of(tol2n3<T>(n)), [&](idx i, idx j) {
    const T x = a.ld(m, i, j);
    finite = finite && std::isfinite(x);
    return K::of(x);
  }, acc);
  std::free(heap);
  dst.st(k0, finite ? mended<K>(plain, acc.v) : plain);
}

// From this order on, the running product of a float elimination (eight
// pivots and more, each between 2*n^3 * the least normal value and 2^128
// times the growth of the elimination) can leave the double range, which
// bounds Wide32: the float carrier with an exponent of its own takes over.
// It makes the same float operations, so wherever the values of Wide32 stay
// inside the double range it gives the same bits.
constexpr idx kLongFloat = 9;

template <Exit X, class A, class T>
[[gnu::noinline, gnu::cold]] void elimMended(const A& a, idx m, idx n, void* buffer, const Plain<T>& dst, idx k0,
                                             T plain) {
  if constexpr (std::is_same_v<T, float>)
    if (n >= kLongFloat) return elimCarried<X, Unbounded32x>(a, m, n, buffer, dst, k0, plain);
  elimCarried<X, Carrier<T, T>>(a, m, n, buffer, dst, k0, plain);
}

template <Exit X, class A, class T, class N>
void detElim(const A& a, idx m, N n, void* buffer, const Plain<T>& dst, idx k0) {
  DstCell<T> cell{dst, k0};
  eliminate<X>(work<T>(buffer, n), n, tol2n3<T>(n), [&](idx i, idx j) { return a.ld(m, i, j); }, cell);
  if constexpr (carried<T, T>) {
    const T r = dst.ld(k0);
    if (__builtin_expect(suspect(r), 0)) elimMended<X>(a, m, n, buffer, dst, k0, r);
  }
}

// The same steps on a local block (det_block.h), a register of a row at a
// time; then the caller's work buffer receives the copy and the row order
// that the steps leave in it (with `keep`: the last matrix of a run, whose
// copy is the one the buffer holds at the end; the others' copies would be
// overwritten unseen). For a matrix without NaN, where the work buffer, the
// result and the source lie apart (detElimRun), so that the order of the
// reads and writes cannot matter. False, nothing written, for a matrix with
// a NaN.
template <Exit X, class A, class T, class N>
bool detBlock(const A& a, idx m, N n, void* buffer, const Plain<T>& dst, idx k0, bool keep) {
  // A fixed order: a block of its own size, its steps element by element
  // (the same operations as the lanes of a register; these matrices have no
  // NaN, so the order of a product's operands cannot matter).
  constexpr bool fixed = !std::is_integral_v<N>;
  constexpr idx kOrder = fixed ? idx(N()) : block::kMaxOrder;
  alignas(16) T w[fixed ? kOrder * block::rowStride<T>(kOrder) : block::kMaxElems<T>];
  int perm[kOrder];
  const block::Block<T> b{w, block::rowStride<T>(n), perm};
  bool plain;
  if constexpr (A::contig && !std::is_same_v<A, MatP<T>>)
    plain = block::fillRows(b, n, n, [&](idx i) { return a.addr(m, i, 0); });
  else
    plain = block::fill(b, n, n, [&](idx i, idx j) { return a.ld(m, i, j); });
  if (!plain) return false;
  const T tol = tol2n3<T>(n);
  int sign = 1;
  T prod = T(1);
  bool stopped = false;
  for (idx k = 0; k + 1 < n; ++k) {
    if (block::pivot(b, k, n)) sign = -sign;
    const int p = perm[k];
    const T pivot = b.row(p)[k];
    if (tol > std::fabs(pivot)) {
      stopped = X == Exit::Single;
      sign = 0;
      break;
    }
    if constexpr (fixed) {
      for (idx i = k + 1; i < n; ++i) {
        T* x = b.row(perm[i]);
        const T* y = b.row(p);
        const T f = x[k] / pivot;
        for (idx c = k + 1; c < n; ++c) x[c] = x[c] - y[c] * f;
      }
    } else {
      alignas(16) T f[block::kMaxOrder + block::kLanes<T>];
      block::quotients(b, k, n, pivot, f);
      for (idx i = k + 1; i < n; ++i) block::less(b, perm[i], p, k + 1, n, f[i - k - 1]);
    }
    if constexpr (kPinned<N, T>) prod = mulInOrder(pivot, prod);
    else prod = pivot * prod;
  }
  T r = T(0);
  if (!stopped) {
    const T last = b.at(n - 1, n - 1);
    if (std::fabs(last) > tol) {
      if constexpr (kPinned<N, T>) r = mulInOrder(mulInOrder(last, T(sign)), prod);
      else r = (last * T(sign)) * prod;
    }
  }
  if (keep) {
    const auto wb = work<T>(buffer, n);
    for (idx i = 0; i < n; ++i) {
      std::memcpy(wb.wa(i, 0), b.row(int(i)), std::size_t(n) * sizeof(T));
      wb.setPerm(i, perm[i]);
    }
  }
  dst.st(k0, r);
  if (__builtin_expect(suspect(r), 0)) elimMended<X>(a, m, n, buffer, dst, k0, r);
  return true;
}

// One matrix by the steps in the caller's work buffer itself (row r of the
// copy at wa(r, 0)), each row update a register of columns at a time, the
// pivot search of column k + 1 made as the update of column k yields its
// candidates, in the same order. For orders 7 to kDetBatchMax, where the
// work buffer, the result and the source lie apart. False where the matrix
// holds a NaN: the buffer then holds its copy, and the caller takes the
// matrix by the steps, which copy it again. (The double kernels start at a
// 64-byte line: where code before them grows, their loops keep their place
// in the lines; at some starts orders 12 and 16 took a tenth more time.)
template <Exit X, class A, class T>
[[gnu::aligned(sizeof(T) == 8 ? 64 : 16)]] bool detRows(const A& a, idx m, idx n, void* buffer, const Plain<T>& dst) {
  using S = Simd<T>;
  constexpr idx es = idx(sizeof(T));
  constexpr idx kMax = 64;
  if (n < 1 || n > kMax) return false;  // never taken (orders 7 to kDetBatchMax)
  const auto wb = work<T>(buffer, n);
  // Position i of the row order: row row[i], whose elements start at at[i].
  int row[kMax];
  char* at[kMax];
  auto nan = S::zero();
  for (idx i = 0; i < n; ++i) {
    char* to = wb.wa(i, 0);
    row[i] = int(i);
    at[i] = to;
    for (idx c = 0; c < n; c += S::lanes) {
      const int w = n - c < S::lanes ? int(n - c) : S::lanes;
      typename S::V v;
      if constexpr (A::contig && !std::is_same_v<A, MatP<T>>) v = S::load(a.addr(m, i, c), w);
      else v = S::gather(w, [&](int l) { return a.ld(m, i, c + l); });
      nan = S::either(nan, S::nanOf(v, v));
      S::store(to + c * es, w, v);
    }
  }
  if (S::anySet(nan)) return false;
  const T tol = tol2n3<T>(n);
  int sign = 1;
  T prod = T(1);
  bool stopped = false;
  idx best;
  T big;
  rows::firstLargest(at, n, best, big);
  for (idx k = 0; k + 1 < n; ++k) {
    if (best != k) {
      std::swap(row[k], row[best]);
      std::swap(at[k], at[best]);
      sign = -sign;
    }
    const char* p = at[k] + k * es;
    const T pivot = load<T>(p);
    if (tol > std::fabs(pivot)) {
      stopped = X == Exit::Single;
      sign = 0;
      break;
    }
    const idx rest = n - k - 1;
    for (idx i = k + 1; i < n; ++i) {
      char* x = at[i] + k * es;
      const T v = std::fabs(rows::lessScaled(x + es, p + es, load<T>(x) / pivot, rest));
      if (i == k + 1 || v > big) {
        big = v;
        best = i;
      }
    }
    prod = pivot * prod;
  }
  for (idx i = 0; i < n; ++i) wb.setPerm(i, row[i]);
  T r = T(0);
  if (!stopped) {
    const T last = load<T>(at[n - 1] + (n - 1) * es);
    if (std::fabs(last) > tol) r = (last * T(sign)) * prod;
  }
  dst.st(m, r);
  if (__builtin_expect(suspect(r), 0)) elimMended<X>(a, m, n, buffer, dst, m, r);
  return true;
}

// kDetBatch matrices m, m + 1, ... by detRows. For orders 7 to
// kDetBatchMax, where the work buffer, the results and the sources lie
// apart; the work buffer is left as the last matrix's steps leave it. False
// at a matrix with a NaN: the caller takes matrix m by the steps and goes on
// from m + 1 (the results stored before the NaN are the steps' results).
constexpr int kDetBatch = 4;
constexpr idx kDetBatchMax = 16;
template <Exit X, class A, class T>
[[gnu::noinline]] bool detBlocks(const A& a, idx m, idx n, void* buffer, const Plain<T>& dst) {
  for (idx q = m; q < m + kDetBatch; ++q)
    if (!detRows<X>(a, q, n, buffer, dst)) return false;
  return true;
}

// Bytes of the source matrices of a call: the standard layout's matrices
// from the first element of the first to the last of the last; per-element
// operands from the lowest entry to the highest entry's last matrix.
template <class T, bool C>
walk::Span sourceHull(const MatS<T, C>& a, idx n, idx count) {
  return walk::spanOf(a, n, count);
}
template <class T>
walk::Span sourceHull(const MatP<T>& a, idx n, idx count) {
  std::uintptr_t lo = UINTPTR_MAX, hi = 0;
  for (idx i = 0; i < n; ++i)
    for (idx j = 0; j < n; ++j) {
      const std::uintptr_t p = walk::at(a.addr(0, i, j));
      lo = p < lo ? p : lo;
      hi = p > hi ? p : hi;
    }
  return {lo, hi + std::uintptr_t((count - 1) * a.obj) + sizeof(T)};
}
// Pointer-per-object operands: matrix by matrix.
template <class T, bool C>
walk::Span sourceHull(const MatL<T, C>& a, idx n, idx m) {
  return {walk::at(a.addr(m, 0, 0)), walk::at(a.addr(m, n - 1, n - 1)) + sizeof(T)};
}

// The elimination of every matrix of an array: on local blocks where the
// work buffer, the results and the sources lie apart (and the order allows
// a block), else, and for a matrix with a NaN, on the work buffer itself.
// (n: the order, or Fixed<K> for a road of its own.)
template <Exit X, class A, class T, class N>
void detElimRun(const A& a, N n, void* buffer, const Plain<T>& dst, idx count) {
  // (A fixed order writes the work buffer for the last matrix only.)
  auto keep = [&](idx m) { return std::is_integral_v<N> || m + 1 == count; };
  // The work buffer's extent is formed only for orders a block takes (larger
  // orders would overflow it and never take a block).
  bool apart = n <= block::kMaxOrder;
  const std::uintptr_t b = walk::at(static_cast<char*>(buffer));
  const walk::Span buf{b, b + (apart ? std::uintptr_t(n * n * idx(sizeof(T)) + n * idx(sizeof(int))) : 0)};
  const walk::Span out = walk::spanOf(dst, count);
  apart = apart && !buf.meets(out);
  if constexpr (!walk::perGroup<A>) {
    if (apart) {
      const walk::Span in = sourceHull(a, n, count);
      apart = !in.meets(buf) && !in.meets(out);
    }
  }
  for (idx m = 0; m < count; ++m) {
    if constexpr (std::is_integral_v<N>) {
      if (apart && n >= 7 && n <= kDetBatchMax && m + kDetBatch <= count) {
        bool each = true;
        if constexpr (walk::perGroup<A>)
          for (int q = 0; q < kDetBatch; ++q) {
            const walk::Span in = sourceHull(a, n, m + q);
            each = each && !in.meets(buf) && !in.meets(out);
          }
        if (each && detBlocks<X>(a, m, n, buffer, dst)) {
          m += kDetBatch - 1;
          continue;
        }
      }
    }
    bool done = false;
    if (apart) {
      if constexpr (walk::perGroup<A>) {
        const walk::Span in = sourceHull(a, n, m);
        if (!in.meets(buf) && !in.meets(out)) done = detBlock<X>(a, m, n, buffer, dst.at(m), 0, keep(m));
      } else {
        done = detBlock<X>(a, m, n, buffer, dst.at(m), 0, keep(m));
      }
    }
    if (!done) detElim<X>(a, m, n, buffer, dst.at(m), 0);
  }
}

// Order 2 by the steps.
template <Exit X, class A, class T>
[[gnu::noipa]] void detSteps2(const A& a, void* buffer, const Plain<T>& dst, idx count) {
  detElimRun<X>(a, Fixed<2>(), buffer, dst, count);
}
// Arrays of order 2 of more than a group: groups in the lanes of registers
// (det_order2.cpp), the matrices a group declines and the rest by the steps.
template <Exit X, class A, class T>
[[gnu::noipa]] void detLanes2(const A& a, void* buffer, const Plain<T>& dst, idx count) {
  constexpr idx K = kDetGroup2<T>;
  idx m = 0;
  for (unsigned declined = 1; declined;) {
    m = ownDet_Until2(a, m, count, dst, buffer, declined);
    if (declined == (1u << K) - 1) {
      // Every matrix of the group: the steps take it and up to three more
      // groups (arrays of singular matrices or NaN run at the steps' speed).
      const idx len = std::min(4 * K, count - 1 - m);
      detSteps2<X>(a.at(m), buffer, dst.at(m), len);
      m += len;
      continue;
    }
    for (unsigned d = declined; d;) {
      const int l = __builtin_ctz(d), len = __builtin_ctz(~(d >> l));  // a run of declined matrices
      detSteps2<X>(a.at(m + l), buffer, dst.at(m + l), len);
      d &= ~(((1u << len) - 1) << l);
    }
    if (declined) m += K;
  }
  detSteps2<X>(a.at(m), buffer, dst.at(m), count - m);
}
// Order 2 on a road of its own (kept out of the callers' code).
template <Exit X, class A, class T>
[[gnu::noipa]] void detElim2(const A& a, void* buffer, const Plain<T>& dst, idx count) {
  if (count > kDetGroup2<T>) detLanes2<X>(a, buffer, dst, count);
  else detSteps2<X>(a, buffer, dst, count);
}

// ---- four-lane row expansion: two aligned dense float 4x4 matrices ----------------
using lanes4::H;
using lanes4::row4;
using lanes4::S;

inline float detLanes(__m128 R0, __m128 R1, __m128 R2, __m128 R3) {
  __m128 t = S(_mm_mul_ps(R2, H(R3)));
  __m128 M = _mm_sub_ps(_mm_mul_ps(H(R1), H(t)), _mm_mul_ps(H(R1), t));
  t = S(_mm_mul_ps(H(R1), R2));
  M = _mm_sub_ps(_mm_add_ps(_mm_mul_ps(H(R3), t), M), _mm_mul_ps(H(R3), H(t)));
  t = S(_mm_mul_ps(R1, H(R3)));
  M = _mm_sub_ps(_mm_add_ps(_mm_mul_ps(H(R2), t), M), _mm_mul_ps(H(R2), H(t)));
  float d[4];
  _mm_storeu_ps(d, _mm_mul_ps(R0, M));
  return (d[1] + d[3]) + (d[0] + d[2]);
}
// The same expansion lane by lane, for the carried run of a matrix at p.
inline constexpr auto kFourLaneRows = minors::fourLaneRows4<64>();
[[gnu::noinline, gnu::cold]] inline float rowsCarried(const char* p, idx row, float plain) {
  float e[4][4];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) e[i][j] = load<float>(p + i * row + j * idx(sizeof(float)));
  return closedCarried<kFourLaneRows>(e, plain);
}

// ---- closed forms: expansion programs -----------------------------------------------
// Trailing-rows expansion of the contiguous kernels (double values; the float
// kernels round their listed minors to float) and leading-rows expansion of
// the strided and pointer-per-element kernels (element type).
template <int N, bool Float>
inline constexpr auto kTrail = minors::trailingRows<64>(N, Float);
template <int N, bool PerElement>
inline constexpr auto kLead = minors::leadingRows<64>(N, PerElement);

enum class Form { Trail, LeadStrided, LeadP, Trail32Lead3 };

// The program of a form at order N, the type it computes in (WorkOf) and
// the lanes of that type.
template <Form F, int N, class T>
constexpr const auto& detProgram() {
  if constexpr (F == Form::LeadStrided || (F == Form::Trail32Lead3 && N == 3)) return kLead<N, false>;
  else if constexpr (F == Form::LeadP) return kLead<N, true>;
  else return kTrail<N, std::is_same_v<T, float>>;
}
template <Form F, int N, class T>
using WorkOf = std::conditional_t<F == Form::Trail || (F == Form::Trail32Lead3 && N != 3), double, T>;
template <class W>
using LanesFor = std::conditional_t<std::is_same_v<W, float>, lanes::F4, lanes::D2>;

template <class T, int N, class W, class A>
void elementsOf(const A& a, idx m, W (&e)[N][N]) {
  const auto in = walk::viewOf(a, m);
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) e[i][j] = W(load<T>(in.at(i, j)));
}
// Where two NaN operands meet: the road's own operand order (OwnNan), or
// that of another road whose results a road gives (detnan in det_carry.h):
// of its groups and of its matrices taken one by one.
struct OwnNan {
  static constexpr bool recorded = false;
  static constexpr std::uint64_t group = 0, one = 0;
};
template <std::uint64_t Group, std::uint64_t One>
struct RecordedNan {
  static constexpr bool recorded = true;
  static constexpr std::uint64_t group = Group, one = One;
};

// The closed form P of matrix m again on the carrier after the suspect plain
// result `plain`, its elements read again (no result has been stored over
// them yet): the kernels keep their elements in registers. A NaN that stands
// takes the recorded operand order `order` where Nan has one.
template <const auto& P, class W, class Nan = OwnNan, class A, class T>
[[gnu::noinline, gnu::cold]] T carriedOf(const A& a, idx m, T plain, std::uint64_t order = 0) {
  W e[P.n][P.n];
  elementsOf<T>(a, m, e);
  const T r = closedCarried<P>(e, plain);
  if constexpr (Nan::recorded)
    if (std::isnan(r)) return T(detnan::evalOrdered<P>(e, order));
  return r;
}
// A group with a suspect result: each suspect one again on the carrier.
template <const auto& P, class Nan = OwnNan, class A, class T, class V>
[[gnu::noinline, gnu::cold]] bool groupCarried(const A& a, const Plain<T>& dst, idx m, V det) {
  using W = decltype(lanes::Lanes<V>::lane(det, 0));
  T r[lanes::Lanes<V>::count];
  for (int l = 0; l < lanes::Lanes<V>::count; ++l) {
    r[l] = T(lanes::Lanes<V>::lane(det, l));
    if (suspect(r[l])) r[l] = carriedOf<P, W, Nan>(a, m + l, r[l], Nan::group);
  }
  for (int l = 0; l < lanes::Lanes<V>::count; ++l) dst.st(m + l, r[l]);
  return true;
}
template <const auto& P, class W, class Nan = OwnNan, class A, class T>
void detOne(const A& a, const Plain<T> dst, idx m) {
  constexpr int N = P.n;
  W e[N][N];
  elementsOf<T>(a, m, e);
  W v[P.count];
  minors::evalProgram<P>(e, v);
  T r = T(v[P.det]);
  if constexpr (carried<W, T>)
    if (__builtin_expect(suspect(r), 0)) r = carriedOf<P, W, Nan>(a, m, r, Nan::one);
  dst.st(m, r);
}
template <const auto& P, class V, class Nan = OwnNan, class A, class T>
bool detGroup(const A& a, const Plain<T> dst, idx m) {
  constexpr int N = P.n, L = lanes::Lanes<V>::count;
  decltype(walk::viewOf(a, m)) in[L];
  for (int l = 0; l < L; ++l) in[l] = walk::viewOf(a, m + l);
  if constexpr (walk::perGroup<A>) {
    // No result of the group lands in the source of a later matrix of it.
    const walk::Span d{walk::at(dst.addr(m)), walk::at(dst.addr(m + L - 1)) + sizeof(T)};
    const idx ext = walk::extentOf(in[0], N, sizeof(T));
    for (int l = 1; l < L; ++l)
      if (d.meets(walk::Span{walk::at(in[l].at(0, 0)), walk::at(in[l].at(0, 0)) + std::uintptr_t(ext)})) return false;
  }
  V e[N][N];
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) {
      const char* p[L];
      for (int l = 0; l < L; ++l) p[l] = in[l].at(i, j);
      e[i][j] = lanes::Lanes<V>::template load<T>(p, 0);
    }
  V v[P.count];
  minors::evalProgram<P>(e, v);
  if constexpr (carried<decltype(lanes::Lanes<V>::lane(v[0], 0)), T>)
    if (__builtin_expect(anySuspect<T>(v[P.det]), 0)) return groupCarried<P, Nan>(a, dst, m, v[P.det]);
  for (int l = 0; l < L; ++l) dst.st(m + l, T(lanes::Lanes<V>::lane(v[P.det], l)));
  return true;
}

// Pointer-per-element groups read another way, from object m while their
// results are plain; returns the first object not done: a group with a
// suspect result (zero, infinite or NaN), which has stored nothing, or the
// rest after the last whole group. Load(m, e) reads the group at m.
template <const auto& P, class V, class T, class Load>
[[gnu::noinline]] idx fastGroups(const Load& load, const Plain<T> dst, idx m, idx count) {
  constexpr int N = P.n, L = lanes::Lanes<V>::count;
  static_assert(sizeof(V) == L * sizeof(T));
  for (; m + L <= count; m += L) {
    V e[N][N];
    load(m, e);
    V v[P.count];
    minors::evalProgram<P>(e, v);
    if (__builtin_expect(anySuspect<T>(v[P.det]), 0)) break;
    for (int l = 0; l < L; ++l) dst.st(m + l, T(lanes::Lanes<V>::lane(v[P.det], l)));
  }
  return m;
}
// Objects side by side (object stride one element): each element position's
// values of a group in one 16-byte move, no gathers.
template <class T>
struct SideBySide {
  const walk::ListP<T>& a;
  template <class V, int N>
  void operator()(idx m, V (&e)[N][N]) const {
    const idx off = m * a.obj;
    for (int i = 0; i < N; ++i)
      for (int j = 0; j < N; ++j) std::memcpy(&e[i][j], a.a[i * 6 + j] + off, sizeof(V));
  }
};
// Float objects stored whole with contiguous rows (entries that step so):
// each row of the group's objects read in pieces and transposed.
struct WholeRows {
  const MatS<float, true>& s;
  template <int N>
  void operator()(idx m, lanes::F4 (&e)[N][N]) const {
    tiles::Reg<float> x[N][N];
    tiles::groupOf(s, m).template load<N, N, false>(x);
    for (int i = 0; i < N; ++i)
      for (int j = 0; j < N; ++j) e[i][j].v = x[i][j];
  }
};

// Pointer-per-object pairs with contiguous elements (order 3, float order 4): the
// elements of both matrices read by whole 16-byte moves, row by row or, when
// the rows follow one another, as one block each, with an exact-width tail,
// and paired lane by lane. Then the closed form on both at once.
// A pair whose first result lands in the second matrix declines, and its
// matrices go one by one.
template <const auto& P, bool Whole, class T, std::size_t... K>
[[gnu::always_inline]] inline void pairElements(const char* p, const char* q, idx row, lanes::D2 (&e)[P.n][P.n],
                                                std::index_sequence<K...>) {
  constexpr int N = P.n, RowBytes = N * int(sizeof(T));
  if constexpr (Whole) {
    const auto x = lanes::block<N * RowBytes>(p), y = lanes::block<N * RowBytes>(q);
    ((e[K / N][K % N] = lanes::pairAt<T, int(K)>(x, y)), ...);
  } else {
    // Order 4: bottom row first, the order in which the expansion takes the
    // rows; each row is then read once, with fewer copies. (Order 3 compiles
    // tighter top down.)
    for (int k = 0; k < N; ++k) {
      const int i = N == 4 ? N - 1 - k : k;
      const auto x = lanes::block<RowBytes>(p + i * row), y = lanes::block<RowBytes>(q + i * row);
      ((e[i][K] = lanes::pairAt<T, int(K)>(x, y)), ...);
    }
  }
}
template <const auto& P, bool Whole, class Nan = OwnNan, class T>
bool detPairL(const MatL<T, true>& a, const Plain<T>& dst, idx m) {
  constexpr int N = P.n;
  const char* p = a.addr(m, 0, 0);
  const char* q = a.addr(m + 1, 0, 0);
  // dst[m] meets [q, q + extent) (one unsigned compare).
  const std::uintptr_t extent = std::uintptr_t((N - 1) * a.row + N * idx(sizeof(T)));
  if (__builtin_expect(walk::at(dst.addr(m)) - walk::at(q) + (sizeof(T) - 1) < extent + (sizeof(T) - 1), 0))
    return false;
  lanes::D2 e[N][N];
  pairElements<P, Whole, T>(p, q, a.row, e, std::make_index_sequence<std::size_t(Whole ? N * N : N)>());
  lanes::D2 v[P.count];
  minors::evalProgram<P>(e, v);
  T r0, r1;
  if constexpr (std::is_same_v<T, float>) {
    const __m128 r = _mm_cvtpd_ps(v[P.det].v);
    r0 = _mm_cvtss_f32(r);
    r1 = _mm_cvtss_f32(_mm_shuffle_ps(r, r, 1));
  } else {
    r0 = lanes::Lanes<lanes::D2>::laneAt<0>(v[P.det]);
    r1 = lanes::Lanes<lanes::D2>::laneAt<1>(v[P.det]);
  }
  if (carried<double, T> && __builtin_expect(suspect(r0) | suspect(r1), 0)) {
    if (suspect(r0)) r0 = carriedOf<P, double, Nan>(a, m, r0, Nan::group);
    if (suspect(r1)) r1 = carriedOf<P, double, Nan>(a, m + 1, r1, Nan::group);
  }
  dst.st(m, r0);
  dst.st(m + 1, r1);
  return true;
}

// Pointer-per-object float order-3 matrices with contiguous elements, four
// at a time as two pairs of the pair road's reads. The four results are
// checked and stored at once; a suspect one goes on as on the pair road. The
// four decline (and go as two pairs) when a result of theirs lands in the
// source of a later one of them: they read all four before they store.
// (Double pairs gain no time from it.)
template <const auto& P, class Nan>
[[gnu::noinline, gnu::cold]] void quadCarried(const MatL<float, true>& a, const Plain<float>& dst, idx m, __m128 v) {
  float r[4];
  _mm_storeu_ps(r, v);
  for (int l = 0; l < 4; ++l) {
    if (suspect(r[l])) r[l] = carriedOf<P, double, Nan>(a, m + l, r[l], Nan::group);
    dst.st(m + l, r[l]);
  }
}
template <const auto& P, bool Whole, class Nan>
bool detQuadL(const MatL<float, true>& a, const Plain<float>& dst, idx m) {
  static_assert(P.n == 3, "order 3");
  const char* p[4];
  for (int l = 0; l < 4; ++l) p[l] = a.addr(m + l, 0, 0);
  constexpr std::uintptr_t kOut = 4 * sizeof(float) - 1;
  const std::uintptr_t extent = std::uintptr_t(2 * a.row + 3 * idx(sizeof(float))), d = walk::at(dst.addr(m));
  bool apart = true;
  for (int l = 1; l < 4; ++l) apart &= d - walk::at(p[l]) + kOut >= extent + kOut;
  if (__builtin_expect(!apart, 0)) return false;
  lanes::D2 e0[3][3], e1[3][3];
  constexpr std::size_t kElems = Whole ? 9 : 3;
  pairElements<P, Whole, float>(p[0], p[1], a.row, e0, std::make_index_sequence<kElems>());
  pairElements<P, Whole, float>(p[2], p[3], a.row, e1, std::make_index_sequence<kElems>());
  lanes::D2 v0[P.count], v1[P.count];
  minors::evalProgram<P>(e0, v0);
  minors::evalProgram<P>(e1, v1);
  const __m128 x = _mm_movelh_ps(_mm_cvtpd_ps(v0[P.det].v), _mm_cvtpd_ps(v1[P.det].v));
  if (__builtin_expect(anySuspectBits(x), 0)) quadCarried<P, Nan>(a, dst, m, x);
  else std::memcpy(dst.addr(m), &x, sizeof x);
  return true;
}

// The pointer-per-object road of float order 3 (contiguous elements): a NaN
// result keeps the operand order of its pairs and of its matrices one by one.
using PairNan32 = RecordedNan<0x3f2, 0x2f9>;

// Matrices [m, count) of order N by their closed form.
template <Form F, int N, class Nan = OwnNan, class A, class T>
void detClosedRun(const A& src, const Plain<T>& out, idx m, idx count) {
  const A a = src;  // local copies: results stored through pointers do not change them
  const Plain<T> dst = out;
  constexpr const auto& P = detProgram<F, N, T>();
  using W = WorkOf<F, N, T>;
  using V = LanesFor<W>;
  // (Double 4x4 pairs load faster element by element, on the common road.)
  if constexpr (std::is_same_v<A, MatL<T, true>> && (N == 3 || (N == 4 && std::is_same_v<T, float>))) {
    // Float order 3: a NaN result keeps the operand order of the pairs and of
    // the matrices one by one, whichever road gives it.
    using L = std::conditional_t<N == 3 && std::is_same_v<T, float>, PairNan32, OwnNan>;
    auto one = [&](idx k) {
      detOne<P, W, L>(a, dst, k);
      return vlkStatusOk;
    };
    // Whole: the one-block read of matrices whose rows follow one another.
    auto walkOf = [&](auto whole) {
      constexpr bool Whole = decltype(whole)::value;
      idx k = m;
      if constexpr (N == 3 && std::is_same_v<T, float>) {
        // Four at a time, and four that decline as pairs: the pairs are
        // those of matrices 0 and 1, 2 and 3, ... in every case.
        for (; k + 4 <= count; k += 4)
          if (!detQuadL<P, Whole, L>(a, dst, k))
            for (idx q : {k, k + 2})
              if (!detPairL<P, Whole, L>(a, dst, q)) one(q), one(q + 1);
      }
      walk::run<2>(count - k, true, [&](idx q) { return detPairL<P, Whole, L>(a, dst, k + q); },
                   [&](idx q) { return one(k + q); });
    };
    // Rows of whole 16-byte multiples gain nothing from the one-block read.
    if ((N * sizeof(T)) % 16 != 0 && a.row == N * idx(sizeof(T))) walkOf(std::true_type());
    else walkOf(std::false_type());
    return;
  }
  bool grouped = true;
  if constexpr (!walk::perGroup<A>) grouped = !walk::spanOf(a, N, count).meets(walk::spanOf(dst, count));
  walk::run<lanes::Lanes<V>::count>(
      count - m, grouped, [&](idx k) { return detGroup<P, V, Nan>(a, dst, m + k); },
      [&](idx k) {
        detOne<P, W, Nan>(a, dst, m + k);
        return vlkStatusOk;
      });
}

// Pointer-per-element calls whose groups can be read another way (objects
// side by side, or float objects of orders 4 to 6 stored whole in
// contiguous rows): those roads while they go, each group they leave (and
// the last objects) to the closed-form run as it is, then on. The run's own
// condition for groups holds for the whole call (results apart from the
// sources), so it holds for every part of it.
template <Form F, int N, class T>
void fastRun(const walk::ListP<T>& a, const MatS<T, true>* rows, const Plain<T>& dst, idx count) {
  constexpr const auto& P = detProgram<F, N, T>();
  using V = LanesFor<WorkOf<F, N, T>>;
  constexpr idx L = lanes::Lanes<V>::count;
  for (idx from = 0;;) {
    if constexpr (std::is_same_v<T, float> && N >= 4) {
      from = rows ? fastGroups<P, V>(WholeRows{*rows}, dst, from, count)
                  : fastGroups<P, V>(SideBySide<T>{a}, dst, from, count);
    } else {
      from = fastGroups<P, V>(SideBySide<T>{a}, dst, from, count);
    }
    const idx to = from + L <= count ? from + L : count;
    // The run from its first object, as every call makes it (the same
    // grouping: from is a multiple of L).
    walk::ListP<T> part = a;
    for (char*& e : part.a) e += from * a.obj;
    detClosedRun<F, N>(part, dst.at(from), 0, to - from);
    if (to == count) return;
    from = to;
  }
}
// Whether the call went that way.
template <Form F, class T>
bool detFastRun(const walk::ListP<T>& a, int n, const Plain<T>& dst, idx count) {
  if (n < 3 || n > 6 || count < idx(16 / sizeof(T))) return false;
  if (walk::spanOf(a, n, count).meets(walk::spanOf(dst, count))) return false;
  MatS<T, true> s;
  const MatS<T, true>* rows = nullptr;
  if (a.obj != idx(sizeof(T))) {
    if (!std::is_same_v<T, float> || n < 4) return false;
    // Entries in contiguous rows, each row after the one before it.
    const idx row = a.a[6] - a.a[0], el = idx(sizeof(T));
    if (row < n * el) return false;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        if (a.a[i * 6 + j] != a.a[0] + i * row + j * el) return false;
    s = MatS<T, true>{a.a[0], a.obj, row, {}};
    rows = &s;
  }
  switch (n) {
    case 3: fastRun<F, 3>(a, rows, dst, count); break;
    case 4: fastRun<F, 4>(a, rows, dst, count); break;
    case 5: fastRun<F, 5>(a, rows, dst, count); break;
    default: fastRun<F, 6>(a, rows, dst, count); break;
  }
  return true;
}

// Pointer-per-element matrices of order 3 whose entries step evenly (the
// standard-layout view addresses the same elements): the same program, the
// same groups and single matrices, each element reached from one base; a NaN
// result keeps the operand order of the list road (float: four-lane groups,
// double: pairs, and the matrices one by one).
using ListNan32 = RecordedNan<0x138, 0x1fb>;
using ListNan64 = RecordedNan<0x1f8, 0x1fb>;
template <class T>
bool detSteppedRun(const walk::ListP<T>& a, const Plain<T>& dst, idx count) {
  MatS<T> s;
  if (!walk::stepped(a, 3, s)) return false;
  using Nan = std::conditional_t<std::is_same_v<T, float>, ListNan32, ListNan64>;
  if (s.elemStride() == idx(sizeof(T))) detClosedRun<Form::LeadP, 3, Nan>(walk::dense(s), dst, 0, count);
  else detClosedRun<Form::LeadP, 3, Nan>(walk::strided(s), dst, 0, count);
  return true;
}

// ---- array walks -------------------------------------------------------------------
template <Form F, Exit X, class A, class T>
VlkStatusCode detRun(const A& src, int n, void* buffer, const Plain<T>& dst, idx count) {
  if (n < 3 || n > 6) {
    // Order 2 by the same steps, on a road of its own.
    // (Pointer-per-object arrays take it at the entry, detMaL.)
    if (n == 2 && !walk::perGroup<A>) detElim2<X>(src, buffer, dst, count);
    else detElimRun<X>(src, idx(n), buffer, dst, count);
    return vlkStatusOk;
  }
  const auto a = walk::listed(src, n);
  if constexpr (std::is_same_v<std::decay_t<decltype(a)>, walk::ListP<T>>) {
    if (n == 3 && detSteppedRun(a, dst, count)) return vlkStatusOk;
    if constexpr (F == Form::LeadP)
      if (detFastRun<F>(a, n, dst, count)) return vlkStatusOk;
  }
  idx m = 0;
  if constexpr (F == Form::Trail32Lead3 && std::is_same_v<A, MatS<float, true>>) {
    const bool pairs = n == 4 && ((reinterpret_cast<std::uintptr_t>(a.base) | std::uintptr_t(a.obj) |
                                   std::uintptr_t(a.row)) & 15u) == 0;
    if (pairs) {
      for (; m + 1 < count; m += 2) {
        const char* p = a.addr(m, 0, 0);
        const char* q = a.addr(m + 1, 0, 0);
        float d0 = detLanes(row4(p), row4(p + a.row), row4(p + 2 * a.row), row4(p + 3 * a.row));
        float d1 = detLanes(row4(q), row4(q + a.row), row4(q + 2 * a.row), row4(q + 3 * a.row));
        if (__builtin_expect(suspect(d0), 0)) d0 = rowsCarried(p, a.row, d0);
        if (__builtin_expect(suspect(d1), 0)) d1 = rowsCarried(q, a.row, d1);
        dst.st(m, d0);
        dst.st(m + 1, d1);
      }
    }
  }
  switch (n) {
    case 3: detClosedRun<F, 3>(a, dst, m, count); break;
    case 4: detClosedRun<F, 4>(a, dst, m, count); break;
    case 5: detClosedRun<F, 5>(a, dst, m, count); break;
    default: detClosedRun<F, 6>(a, dst, m, count); break;
  }
  return vlkStatusOk;
}

constexpr std::int64_t kDetThreshold = 14400;

}  // namespace

// ---- closed forms of contiguous matrices --------------------------------------------
template <class T, int N>
VlkStatusCode ownDet_m_Contig_Fixed(const T* pSrc, int srcRowStride, T* pDst) {
  detOne<detProgram<Form::Trail, N, T>(), double>(mat1<true>(pSrc, srcRowStride), plain(pDst), 0);
  return vlkStatusOk;
}
inline constexpr auto ownDet_m_32f_Contig_3x3 = ownDet_m_Contig_Fixed<float, 3>;
inline constexpr auto ownDet_m_32f_Contig_4x4 = ownDet_m_Contig_Fixed<float, 4>;
inline constexpr auto ownDet_m_32f_Contig_5x5 = ownDet_m_Contig_Fixed<float, 5>;
inline constexpr auto ownDet_m_32f_Contig_6x6 = ownDet_m_Contig_Fixed<float, 6>;
inline constexpr auto ownDet_m_64f_Contig_3x3 = ownDet_m_Contig_Fixed<double, 3>;
inline constexpr auto ownDet_m_64f_Contig_4x4 = ownDet_m_Contig_Fixed<double, 4>;
inline constexpr auto ownDet_m_64f_Contig_5x5 = ownDet_m_Contig_Fixed<double, 5>;
inline constexpr auto ownDet_m_64f_Contig_6x6 = ownDet_m_Contig_Fixed<double, 6>;

// ---- serial kernels ------------------------------------------------------------------
template <class T>
VlkStatusCode ownDet_m_Contig(const T* pSrc, int rowS, int order, T* pBuffer, T* pDst) {
  return detRun<Form::Trail, Exit::Single>(mat1<true>(pSrc, rowS), order, pBuffer, plain(pDst), 1);
}
template <class T>
VlkStatusCode ownDet_m_Strided(const T* pSrc, int rowS, int elS, int order, T* pBuffer, T* pDst) {
  return detRun<Form::LeadStrided, Exit::Single>(mat1(pSrc, rowS, elS), order, pBuffer, plain(pDst), 1);
}
template <class T>
VlkStatusCode ownDet_m_P(const T** ppSrc, int off, int order, T* pBuffer, T* pDst) {
  return detRun<Form::LeadP, Exit::Single>(mat1P(ptrs(ppSrc), off, order), order, pBuffer, plain(pDst), 1);
}
template <class T>
VlkStatusCode ownDet_ma_Contig(const T* pSrc, int objS, int rowS, int order, T* pBuffer, T* pDst, int count) {
  constexpr Form F = sizeof(T) == 4 ? Form::Trail32Lead3 : Form::Trail;
  return detRun<F, Exit::Array>(matS<true>(pSrc, objS, rowS), order, pBuffer, plain(pDst), count);
}
template <class T>
VlkStatusCode ownDet_ma_Strided(const T* pSrc, int objS, int rowS, int elS, int order, T* pBuffer, T* pDst,
                                int count) {
  return detRun<Form::LeadStrided, Exit::Array>(matS(pSrc, objS, rowS, elS), order, pBuffer, plain(pDst), count);
}
template <class T>
VlkStatusCode ownDet_ma_L_Contig(const T** ppSrc, int off, int rowS, int order, T* pBuffer, T* pDst, int count) {
  return detRun<Form::Trail, Exit::Array>(matL<true>(ptrs(ppSrc), off, rowS), order, pBuffer, plain(pDst), count);
}
template <class T>
VlkStatusCode ownDet_ma_L_Strided(const T** ppSrc, int off, int rowS, int elS, int order, T* pBuffer, T* pDst,
                                  int count) {
  return detRun<Form::LeadStrided, Exit::Array>(matL(ptrs(ppSrc), off, rowS, elS), order, pBuffer, plain(pDst),
                                                count);
}
template <class T>
VlkStatusCode ownDet_ma_P(const T** ppSrc, int off, int objS, int order, T* pBuffer, T* pDst, int count) {
  return detRun<Form::LeadP, Exit::Array>(matP(ptrs(ppSrc), off, objS, order), order, pBuffer, plain(pDst), count);
}

// ---- parallel wrappers: chunks with a work buffer slice per thread -----------------
namespace {
template <Form F, class A, class T>
VlkStatusCode detChunks(const A& a, int order, T* pBuffer, T* pDst, int count) {
  const auto dst = plain(pDst);
  auto run = [&](idx s, idx len, void* buf) { return detRun<F, Exit::Array>(a.at(s), order, buf, dst.at(s), len); };
  // Float pointer-per-object arrays run in blocks with hints (double ones,
  // and order 2, keep one run: with the blocks their kernels compiled
  // otherwise, and kept the other NaN of two).
  if constexpr (scattered<A> && sizeof(T) == 4)
    return runChunksAhead(count, Frame{false, workBytes<T>(order), pBuffer}, Ahead(count, aheadOf(a, order, order)), run);
  else
    return runChunks(count, Frame{false, workBytes<T>(order), pBuffer}, run);
}
}  // namespace

template <class T>
VlkStatusCode ownOMP_vlkmDet_ma(const T* pSrc, int objS, int rowS, int elS, int order, T* pBuffer, T* pDst,
                                int count) {
  constexpr Form F = sizeof(T) == 4 ? Form::Trail32Lead3 : Form::Trail;
  if (contiguous<T>(elS)) return detChunks<F>(matS<true>(pSrc, objS, rowS), order, pBuffer, pDst, count);
  return detChunks<Form::LeadStrided>(matS(pSrc, objS, rowS, elS), order, pBuffer, pDst, count);
}
// Order 2 of pointer-per-object arrays in chunks (the order-2 road apart from
// the kernels' chunks, as at the serial entry).
namespace {
template <class A, class T>
VlkStatusCode detChunks2(const A& a, T* pBuffer, T* pDst, int count) {
  const auto dst = plain(pDst);
  return runChunks(count, Frame{false, workBytes<T>(2), pBuffer}, [&](idx s, idx len, void* buf) {
    detElim2<Exit::Array>(a.at(s), buf, dst.at(s), len);
    return vlkStatusOk;
  });
}
}  // namespace
template <class T>
VlkStatusCode ownOMP_vlkmDet_ma_L(const T** ppSrc, int off, int rowS, int elS, int order, T* pBuffer, T* pDst,
                                  int count) {
  if (order == 2) {
    if (contiguous<T>(elS)) return detChunks2(matL<true>(ptrs(ppSrc), off, rowS), pBuffer, pDst, count);
    return detChunks2(matL(ptrs(ppSrc), off, rowS, elS), pBuffer, pDst, count);
  }
  if (contiguous<T>(elS))
    return detChunks<Form::Trail>(matL<true>(ptrs(ppSrc), off, rowS), order, pBuffer, pDst, count);
  return detChunks<Form::LeadStrided>(matL(ptrs(ppSrc), off, rowS, elS), order, pBuffer, pDst, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmDet_ma_P(const T** ppSrc, int off, int objS, int order, T* pBuffer, T* pDst, int count) {
  return detChunks<Form::LeadP>(matP(ptrs(ppSrc), off, objS, order), order, pBuffer, pDst, count);
}

// Kernel and wrapper names by element type.
inline constexpr auto ownDet_m_32f_Contig = ownDet_m_Contig<float>;
inline constexpr auto ownDet_m_64f_Contig = ownDet_m_Contig<double>;
inline constexpr auto ownDet_m_32f_Strided = ownDet_m_Strided<float>;
inline constexpr auto ownDet_m_64f_Strided = ownDet_m_Strided<double>;
inline constexpr auto ownDet_m_32f_P = ownDet_m_P<float>;
inline constexpr auto ownDet_m_64f_P = ownDet_m_P<double>;
inline constexpr auto ownDet_ma_32f_Contig = ownDet_ma_Contig<float>;
inline constexpr auto ownDet_ma_64f_Contig = ownDet_ma_Contig<double>;
inline constexpr auto ownDet_ma_32f_Strided = ownDet_ma_Strided<float>;
inline constexpr auto ownDet_ma_64f_Strided = ownDet_ma_Strided<double>;
inline constexpr auto ownDet_ma_32f_L_Contig = ownDet_ma_L_Contig<float>;
inline constexpr auto ownDet_ma_64f_L_Contig = ownDet_ma_L_Contig<double>;
inline constexpr auto ownDet_ma_32f_L_Strided = ownDet_ma_L_Strided<float>;
inline constexpr auto ownDet_ma_64f_L_Strided = ownDet_ma_L_Strided<double>;
inline constexpr auto ownDet_ma_32f_P = ownDet_ma_P<float>;
inline constexpr auto ownDet_ma_64f_P = ownDet_ma_P<double>;
inline constexpr auto ownOMP_vlkmDet_ma_32f = ownOMP_vlkmDet_ma<float>;
inline constexpr auto ownOMP_vlkmDet_ma_64f = ownOMP_vlkmDet_ma<double>;
inline constexpr auto ownOMP_vlkmDet_ma_32f_L = ownOMP_vlkmDet_ma_L<float>;
inline constexpr auto ownOMP_vlkmDet_ma_64f_L = ownOMP_vlkmDet_ma_L<double>;
inline constexpr auto ownOMP_vlkmDet_ma_32f_P = ownOMP_vlkmDet_ma_P<float>;
inline constexpr auto ownOMP_vlkmDet_ma_64f_P = ownOMP_vlkmDet_ma_P<double>;

// ---- entry points ----------------------------------------------------------------------
namespace {
bool detParallel(int order, int count) { return goesParallel(work(order) * count, kDetThreshold); }

template <class T>
VlkStatusCode detM(const T* pSrc, int rowS, int elS, int order, T* pBuffer, T* pDst) {
  if (VlkStatusCode st = Check<T>().null(pSrc, pDst, pBuffer).size(order).stride(rowS, elS)) return st;
  return contiguous<T>(elS) ? ownDet_m_Contig(pSrc, rowS, order, pBuffer, pDst)
                            : ownDet_m_Strided(pSrc, rowS, elS, order, pBuffer, pDst);
}
template <class T>
VlkStatusCode detMP(const T** ppSrc, int off, int order, T* pBuffer, T* pDst) {
  if (VlkStatusCode st = Check<T>().null(ppSrc, pDst, pBuffer).size(order).offset(off)) return st;
  return ownDet_m_P(ppSrc, off, order, pBuffer, pDst);
}
template <class T>
VlkStatusCode detMa(const T* pSrc, int objS, int rowS, int elS, int order, T* pBuffer, T* pDst, int count) {
  if (VlkStatusCode st = Check<T>().null(pSrc, pDst, pBuffer).count(count).size(order).stride(objS, rowS, elS))
    return st;
  if (detParallel(order, count)) return ownOMP_vlkmDet_ma(pSrc, objS, rowS, elS, order, pBuffer, pDst, count);
  return contiguous<T>(elS) ? ownDet_ma_Contig(pSrc, objS, rowS, order, pBuffer, pDst, count)
                            : ownDet_ma_Strided(pSrc, objS, rowS, elS, order, pBuffer, pDst, count);
}
template <class T>
VlkStatusCode detMaL(const T** ppSrc, int off, int rowS, int elS, int order, T* pBuffer, T* pDst, int count) {
  if (VlkStatusCode st =
          Check<T>().null(ppSrc, pDst, pBuffer).count(count).size(order).stride(rowS, elS).offset(off))
    return st;
  // Double orders 3 to 5 with rows that follow one another: det_rows.cpp.
  if constexpr (std::is_same_v<T, double>)
    if (order >= 3 && order <= 5 && contiguous<T>(elS) && rowS == order * int(sizeof(T)))
      return ownDet_ma_64f_L_Rows(ppSrc, off, rowS, order, pBuffer, pDst, count, detParallel(order, count));
  if (detParallel(order, count)) return ownOMP_vlkmDet_ma_L(ppSrc, off, rowS, elS, order, pBuffer, pDst, count);
  if (order == 2) {
    // (Here rather than in the kernels: there the order-2 road changes how
    // the compiler lays out their closed forms.)
    if (contiguous<T>(elS)) detElim2<Exit::Array>(matL<true>(ptrs(ppSrc), off, rowS), pBuffer, plain(pDst), count);
    else detElim2<Exit::Array>(matL(ptrs(ppSrc), off, rowS, elS), pBuffer, plain(pDst), count);
    return vlkStatusOk;
  }
  return contiguous<T>(elS) ? ownDet_ma_L_Contig(ppSrc, off, rowS, order, pBuffer, pDst, count)
                            : ownDet_ma_L_Strided(ppSrc, off, rowS, elS, order, pBuffer, pDst, count);
}
template <class T>
VlkStatusCode detMaP(const T** ppSrc, int off, int objS, int order, T* pBuffer, T* pDst, int count) {
  if (VlkStatusCode st = Check<T>().null(ppSrc, pDst, pBuffer).count(count).size(order).stride(objS).offset(off))
    return st;
  if (detParallel(order, count)) return ownOMP_vlkmDet_ma_P(ppSrc, off, objS, order, pBuffer, pDst, count);
  return ownDet_ma_P(ppSrc, off, objS, order, pBuffer, pDst, count);
}
}  // namespace

VlkStatusCode ownDet_ma_64f_L_Kernel(const double** pp, int off, int row, int order, double* buffer, double* dst,
                                     int count) {
  return ownDet_ma_L_Contig(pp, off, row, order, buffer, dst, count);
}
}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmDet_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, int order, float* pBuffer, float* pDst) { return detM(pSrc, srcRowStride, srcElemStride, order, pBuffer, pDst); }
VLKM_API VlkStatusCode vlkmDet_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, int order, double* pBuffer, double* pDst) { return detM(pSrc, srcRowStride, srcElemStride, order, pBuffer, pDst); }
VLKM_API VlkStatusCode vlkmDet_m_32f_P(const float** ppSrc, int srcPtrOffset, int order, float* pBuffer, float* pDst) { return detMP(ppSrc, srcPtrOffset, order, pBuffer, pDst); }
VLKM_API VlkStatusCode vlkmDet_m_64f_P(const double** ppSrc, int srcPtrOffset, int order, double* pBuffer, double* pDst) { return detMP(ppSrc, srcPtrOffset, order, pBuffer, pDst); }
VLKM_API VlkStatusCode vlkmDet_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, int order, float* pBuffer, float* pDst, int count) { return detMa(pSrc, srcObjStride, srcRowStride, srcElemStride, order, pBuffer, pDst, count); }
VLKM_API VlkStatusCode vlkmDet_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, int order, double* pBuffer, double* pDst, int count) { return detMa(pSrc, srcObjStride, srcRowStride, srcElemStride, order, pBuffer, pDst, count); }
VLKM_API VlkStatusCode vlkmDet_ma_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, int order, float* pBuffer, float* pDst, int count) { return detMaL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, order, pBuffer, pDst, count); }
VLKM_API VlkStatusCode vlkmDet_ma_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, int order, double* pBuffer, double* pDst, int count) { return detMaL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, order, pBuffer, pDst, count); }
VLKM_API VlkStatusCode vlkmDet_ma_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, int order, float* pBuffer, float* pDst, int count) { return detMaP(ppSrc, srcPtrOffset, srcObjStride, order, pBuffer, pDst, count); }
VLKM_API VlkStatusCode vlkmDet_ma_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, int order, double* pBuffer, double* pDst, int count) { return detMaP(ppSrc, srcPtrOffset, srcObjStride, order, pBuffer, pDst, count); }
}
