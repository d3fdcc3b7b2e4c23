// The one-matrix-by-one-matrix products (Mul_mm, Mul_mt, Mul_tm, Mul_tt) on
// their own short road. A single product never runs in parallel, so its entry
// is the argument checks and a kernel, nothing else:
//
//   - one cheap test (a compare per argument, no frame) that every check
//     passes and the call is a square product of order 3 to 6 with dense
//     elements; such a call goes straight to a straight-line kernel of its
//     order;
//   - every other call runs the checks as a chain in the usual order (the
//     first failing group names the status) and then the family's serial road.
//
// The straight-line kernels compute exactly what the packed square kernels of
// product_square.h compute for one object of the same kind: the same sum per
// row (Sums), the same operations per lane, the sources read in the same order
// relative to the stores (B whole first; a plain A row by row, each row just
// before the row of C it feeds; a transposed A whole first), rows of C
// ascending, each result element stored once through exact-width moves. Only
// the addressing is simpler: three base pointers and three row strides.
#pragma once

#include <smmintrin.h>

#include <cstdint>

#include "frame/access.h"
#include "frame/check.h"
#include "frame/ordered.h"
#include "frame/parallel.h"
#include "products/product_kernels.h"
#include "products/product_square.h"
#include "vlkm.h"

namespace vlkm {
namespace prod {
namespace one {

template <class T>
constexpr idx kE = idx(sizeof(T));

// A dense operand of one product: element (r, c) of the matrix as the product
// reads it, at p + r*row + c*sizeof(T) as stored, or transposed (Tr).
template <class T, bool Tr>
struct Dense {
  const char* p;
  idx row;
  const char* at(int r, int c) const { return Tr ? p + idx(c) * row + r * kE<T> : p + idx(r) * row + c * kE<T>; }
  T ld(int r, int c) const { return load<T>(at(r, c)); }
};

// ---- B in registers --------------------------------------------------------------------------
// As the packed square kernels hold it (RowsB: rows as they lie, or stored
// rows transposed in register tiles), except the float order 3 read
// transposed: its three columns put element by element into their lanes.
template <int N, class T, bool Tr>
__attribute__((always_inline)) inline void loadB(const Dense<T, Tr>& b, RowsB<N, T>& v) {
  if constexpr (Tr && sizeof(T) == 4 && N == 3) {
    VLKM_UNROLL for (int k = 0; k < N; ++k) {
      __m128 x = _mm_set_ss(b.ld(k, 0));
      x = _mm_insert_ps(x, _mm_set_ss(b.ld(k, 1)), 0x10);
      v.v[k][0] = _mm_insert_ps(x, _mm_set_ss(b.ld(k, 2)), 0x20);
    }
  } else {
    const MatS<T, true> stored{const_cast<char*>(b.p), 0, b.row, {}};
    if constexpr (Tr) v.load(Trans<MatS<T, true>>{stored}, 0);
    else v.load(stored, 0);
  }
}

// ---- A: a(i,k) in every lane for the rows of C ---------------------------------------------
// A plain A is read row by row (row i of C overwrites at most row i of A when
// the result lies over A). A transposed A is read whole before the first
// store: floats as stored rows (order 3 as its nine elements), doubles as
// elements; a double A that the result cannot reach is read element by
// element as the rows need it.
template <int N, class T, bool Tr>
struct RowsOfA {
  using S = Simd<T>;
  using V = typename S::V;
  static constexpr int L = S::lanes;
  static constexpr bool rows = Tr && sizeof(T) == 4 && N > 3;  // stored rows kept
  static constexpr bool elems = Tr && !rows;                   // elements kept
  V r[rows ? N : 1][Segs<N, T>::count];
  T e[elems ? N : 1][elems ? N : 1];
  bool direct = !Tr;

  __attribute__((always_inline)) inline void whole(const Dense<T, Tr>& a) {
    if constexpr (rows) {
      // Stored row q of A (column q of A as read).
      VLKM_UNROLL for (int q = 0; q < N; ++q) eachSegment<N, T>([&](int s, int w) {
        r[q][s] = S::load(a.p + idx(q) * a.row + s * L * kE<T>, w);
      });
    } else if constexpr (elems) {
      VLKM_UNROLL for (int i = 0; i < N; ++i) VLKM_UNROLL for (int k = 0; k < N; ++k) e[i][k] = a.ld(i, k);
    }
  }
  __attribute__((always_inline)) inline void row(const Dense<T, Tr>& a, int i, V (&out)[N]) const {
    if constexpr (rows) {
      VLKM_UNROLL for (int k = 0; k < N; ++k) out[k] = S::dup(r[k][i / L], i % L);
    } else if constexpr (elems) {
      if (direct) {
        VLKM_UNROLL for (int k = 0; k < N; ++k) out[k] = S::bcast(a.ld(i, k));
      } else {
        VLKM_UNROLL for (int k = 0; k < N; ++k) out[k] = S::bcast(e[i][k]);
      }
    } else {
      VLKM_UNROLL for (int k = 0; k < N; ++k) out[k] = S::bcast(a.ld(i, k));
    }
  }
};

// First and one-past-last byte of a dense n x n operand (row stride >= n
// elements).
template <int N, class T>
inline bool apart(const char* x, idx rx, const char* y, idx ry) {
  return bytesApart(x, (N - 1) * rx + N * kE<T>, y, (N - 1) * ry + N * kE<T>);
}

// ---- the float order 4 -----------------------------------------------------------------------
// a(i,k) is spread across the lanes from A's rows as they lie: a plain A's
// row i loaded just before row i of C is stored, a transposed A's four
// stored rows loaded whole first (stored row k holds a(i,k) in lane i). Each
// product and sum is one packed instruction whose first operand is fixed:
// where both operands are NaN the result keeps the first one's payload, and
// these are the operands the element-by-element kernels have always given
// first (the spread a(i,k) and the sum so far; with a plain A, B in the last
// row's products after the first and, B also read transposed, the product in
// the last row's last sum).
inline __m128 spread(__m128 v, int l) {
  const __m128i x = _mm_castps_si128(v);
  switch (l) {
    case 0: return _mm_castsi128_ps(_mm_shuffle_epi32(x, 0x00));
    case 1: return _mm_castsi128_ps(_mm_shuffle_epi32(x, 0x55));
    case 2: return _mm_castsi128_ps(_mm_shuffle_epi32(x, 0xaa));
    default: return _mm_castsi128_ps(_mm_shuffle_epi32(x, 0xff));
  }
}
template <bool TA, bool TB>
__attribute__((always_inline)) inline void rows4(const char* pa, idx ra, const RowsB<4, float>& bv, char* pc,
                                                  idx rc) {
  auto ld = [&](int r) { return _mm_loadu_ps(reinterpret_cast<const float*>(pa + idx(r) * ra)); };
  __m128 stored[4];
  if constexpr (TA) VLKM_UNROLL for (int q = 0; q < 4; ++q) stored[q] = ld(q);
  VLKM_UNROLL for (int i = 0; i < 4; ++i) {
    const __m128 row = TA ? stored[0] : ld(i);
    __m128 sum = _mm_setzero_ps();
    VLKM_UNROLL for (int k = 0; k < 4; ++k) {
      const __m128 x = TA ? spread(stored[k], i) : spread(row, k), b = bv.v[k][0];
      const bool bFirst = !TA && i == 3 && k >= 1, pFirst = !TA && TB && i == 3 && k == 3;
      const __m128 p = bFirst ? mulInOrder(b, x) : mulInOrder(x, b);
      sum = k == 0 ? p : pFirst ? addInOrder(p, sum) : addInOrder(sum, p);
    }
    _mm_storeu_ps(reinterpret_cast<float*>(pc + idx(i) * rc), sum);
  }
}

// The float order 4: every product and sum with its operands fixed
// (rows4), so its payloads are the same wherever it is compiled. With B
// read as stored the entry holds it (no call); with B read transposed the
// entry would then keep too many registers (it saves six and spills), so
// that one stays in square().
template <bool TA, bool TB, class Sums>
__attribute__((always_inline)) inline VlkStatusCode square4f(const char* pa, idx ra, const char* pb, idx rb,
                                                             char* pc, idx rc) {
  static_assert(Sums::of(4, 0) == Sum::FromFirst && Sums::of(4, 1) == Sum::FromFirst &&
                    Sums::of(4, 2) == Sum::FromFirst && Sums::of(4, 3) == Sum::FromFirst,
                "every row summed from its first product");
  RowsB<4, float> bv;
  loadB<4, float, TB>(Dense<float, TB>{pb, rb}, bv);
  rows4<TA, TB>(pa, ra, bv, pc, rc);
  // The status in the return register as the calls of the other orders
  // leave it, so that the entry's roads end alike (a bare constant here
  // made the compiler route every call's status through a register of its
  // own and one jump to a shared return).
  VlkStatusCode st = vlkStatusOk;
  asm("" : "+a"(st));
  return st;
}

// C = A * B, n x n, every operand dense; Sums::of(N, i) the sum of row i.
template <int N, class T, bool TA, bool TB, class Sums>
__attribute__((noinline)) VlkStatusCode square(const char* pa, idx ra, const char* pb, idx rb, char* pc, idx rc);

// ---- the double order 6 of Mul_mm, result apart from both sources --------------------------
// All of B does not fit the registers (18 of them), so square() spills it.
// Where C lies apart from A and B, no store can change a source, and rows
// of C go three at a time with B's rows read from memory as the sums need
// them: each load of a row segment of B serves three rows, each broadcast
// a(i,k) three segments, the nine sums in registers. Each lane does the
// scalar operations of its element in its row's order (every row summed
// from its first product), and every product and sum is one instruction
// with its first operand fixed, so that where both operands are NaN the
// result keeps the payload square() has always kept:
//   a(i,k) * b(k,j): a's, b's in the last row;
//   sum + p(k):      the product's for k = 1 ... 4 in rows 0 to 4 (the
//                    sum's for k = 5); in the last row the product's for
//                    the columns below 4 (k = 1, 2) and below 2 (k = 3, 4),
//                    the sum's otherwise.
struct Mm6dFirst {
  static constexpr bool bFirst(int i, int, int) { return i == 5; }
  static constexpr bool pFirst(int i, int k, int s) {
    return i < 5 ? k < 5 : k <= 2 ? s < 2 : k <= 4 ? s < 1 : false;
  }
};
template <class First, class Sums>
__attribute__((noinline)) VlkStatusCode square6dApart(const char* pa, idx ra, const char* pb, idx rb, char* pc,
                                                      idx rc) {
  static_assert(Sums::of(6, 0) == Sum::FromFirst && Sums::of(6, 1) == Sum::FromFirst &&
                    Sums::of(6, 2) == Sum::FromFirst && Sums::of(6, 3) == Sum::FromFirst &&
                    Sums::of(6, 4) == Sum::FromFirst && Sums::of(6, 5) == Sum::FromFirst,
                "every row summed from its first product");
  if (!apart<6, double>(pa, ra, pc, rc) || !apart<6, double>(pb, rb, pc, rc))
    return square<6, double, false, false, Sums>(pa, ra, pb, rb, pc, rc);
  constexpr int R = 3;
  VLKM_UNROLL for (int i0 = 0; i0 < 6; i0 += R) {
    __m128d acc[R][3];
    const char* bk = pb;
    const char* ar = pa + idx(i0) * ra;
    VLKM_UNROLL for (int k = 0; k < 6; ++k) {
      __m128d ak[R];
      VLKM_UNROLL for (int r = 0; r < R; ++r) ak[r] = _mm_set1_pd(load<double>(ar + idx(r) * ra + k * 8));
      VLKM_UNROLL for (int s = 0; s < 3; ++s) {
        const __m128d b = _mm_loadu_pd(reinterpret_cast<const double*>(bk + s * 16));
        VLKM_UNROLL for (int r = 0; r < R; ++r) {
          const int i = i0 + r;
          const __m128d p = First::bFirst(i, k, s) ? mulInOrder(b, ak[r]) : mulInOrder(ak[r], b);
          acc[r][s] = k == 0 ? p : First::pFirst(i, k, s) ? addInOrder(p, acc[r][s]) : addInOrder(acc[r][s], p);
        }
      }
      bk += rb;
    }
    VLKM_UNROLL for (int r = 0; r < R; ++r) VLKM_UNROLL for (int s = 0; s < 3; ++s)
      _mm_storeu_pd(reinterpret_cast<double*>(pc + idx(i0 + r) * rc + s * 16), acc[r][s]);
  }
  return vlkStatusOk;
}

// ---- the double orders 3 and 4 with A read transposed, result apart from A -----------------
// Where C lies apart from A, a(i,k) = A(k,i) as stored can be read into both
// lanes straight from memory as row i of C needs it (no store can change
// it), with B held in registers as square() holds it. Each lane does the
// scalar operations of its element in its row's order (every row summed
// from its first product), and every product and sum is one instruction
// with its first operand fixed by the family's table First: per row i of C,
// then per k, the N columns j, as square() has always given them:
//   mul[i]: 'A' a(i,k) first, 'B' b(k,j) first (k = 0 ... N-1);
//   add[i]: 'S' the sum so far first, 'P' the product first (k = 1 ... N-1).
// A pair of columns (one register) always shares its letters; the third
// column of order 3 is the low lane of a register of its own.
template <int N, class First>
struct OrderT {
  static constexpr bool bFirst(int i, int k, int s) { return First::mul[i][k * (N + 1) + 2 * s] == 'B'; }
  static constexpr bool pFirst(int i, int k, int s) { return First::add[i][(k - 1) * (N + 1) + 2 * s] == 'P'; }
};
template <int N, bool TB, class First, class Sums>
__attribute__((noinline)) VlkStatusCode squareDT(const char* pa, idx ra, const char* pb, idx rb, char* pc,
                                                 idx rc) {
  static_assert((N == 3 || N == 4) && Sums::of(N, 0) == Sum::FromFirst && Sums::of(N, 1) == Sum::FromFirst &&
                    Sums::of(N, 2) == Sum::FromFirst && Sums::of(N, N - 1) == Sum::FromFirst,
                "every row summed from its first product");
  using O = OrderT<N, First>;
  constexpr int G = Segs<N, double>::count;
  if (!apart<N, double>(pa, ra, pc, rc)) return square<N, double, true, TB, Sums>(pa, ra, pb, rb, pc, rc);
  RowsB<N, double> bv;
  loadB<N, double, TB>(Dense<double, TB>{pb, rb}, bv);
  VLKM_UNROLL for (int i = 0; i < N; ++i) {
    __m128d acc[G];
    VLKM_UNROLL for (int k = 0; k < N; ++k) {
      const __m128d a = _mm_set1_pd(load<double>(pa + idx(k) * ra + i * 8));
      VLKM_UNROLL for (int s = 0; s < G; ++s) {
        const __m128d b = bv.v[k][s];
        const __m128d p = O::bFirst(i, k, s) ? mulInOrder(b, a) : mulInOrder(a, b);
        acc[s] = k == 0 ? p : O::pFirst(i, k, s) ? addInOrder(p, acc[s]) : addInOrder(acc[s], p);
      }
    }
    eachSegment<N, double>([&](int s, int w) { Simd<double>::store(pc + idx(i) * rc + s * 16, w, acc[s]); });
  }
  return vlkStatusOk;
}

template <int N, class T, bool TA, bool TB, class Sums>
__attribute__((noinline)) VlkStatusCode square(const char* pa, idx ra, const char* pb, idx rb, char* pc, idx rc) {
  if constexpr (N == 4 && sizeof(T) == 4) return square4f<TA, TB, Sums>(pa, ra, pb, rb, pc, rc);
  using S = Simd<T>;
  using V = typename S::V;
  constexpr int L = S::lanes;
  const Dense<T, TA> a{pa, ra};
  const Dense<T, TB> b{pb, rb};
  RowsOfA<N, T, TA> av;
  if constexpr (RowsOfA<N, T, TA>::elems && sizeof(T) == 8) av.direct = apart<N, T>(pa, ra, pc, rc);
  if (!av.direct) av.whole(a);
  RowsB<N, T> bv;
  loadB<N, T, TB>(b, bv);
  // Rows of C formed together: two for the float orders 5 and 6 with B read
  // transposed, one otherwise (the rows' A read before either is stored).
  constexpr int R = N >= 5 && sizeof(T) == 4 && TB ? 2 : 1;
  VLKM_UNROLL for (int i0 = 0; i0 < N; i0 += R) {
    const int rows = N - i0 < R ? N - i0 : R;
    V ai[R][N];
    VLKM_UNROLL for (int q = 0; q < rows; ++q) av.row(a, i0 + q, ai[q]);
    VLKM_UNROLL for (int q = 0; q < rows; ++q) {
      const int i = i0 + q;
      eachSegment<N, T>([&](int s, int w) {
        RowSum<N, T> acc{Sums::of(N, i)};
        VLKM_UNROLL for (int k = 0; k < N; ++k) acc.add(k, S::mul(ai[q][k], bv.v[k][s]));
        S::store(pc + idx(i) * rc + s * L * kE<T>, w, acc.value());
      });
    }
  }
  return vlkStatusOk;
}

// ---- entries -------------------------------------------------------------------------------
// A family F gives: TA, TB (which operands are read transposed), related(w1,
// h1, w2, h2) (the size relation), Sums<T> (the row sums of its dense square
// kernels), and serial<T>(...) / serialP<T>(...), its serial roads on checked
// arguments.

// The serial roads of a family whose kernels are named F::contig<T>,
// F::strided<T> and F::p<T> (the dense kernel without the element strides).
template <class F>
struct NamedRoads {
  template <class T>
  static VlkStatusCode serial(const T* p1, int r1, int e1, int w1, int h1, const T* p2, int r2, int e2, int w2, int h2,
                              T* pd, int rd, int ed) {
    if (contiguous<T>(e1, e2, ed)) return F::template contig<T>(p1, r1, w1, h1, p2, r2, w2, h2, pd, rd);
    return F::template strided<T>(p1, r1, e1, w1, h1, p2, r2, e2, w2, h2, pd, rd, ed);
  }
  template <class T>
  static VlkStatusCode serialP(const T** pp1, int o1, int w1, int h1, const T** pp2, int o2, int w2, int h2, T** ppd,
                               int od) {
    return F::template p<T>(pp1, o1, w1, h1, pp2, o2, w2, h2, ppd, od);
  }
};

// Every other call: the checks in their order, then the family's serial road.
template <class F, class T>
__attribute__((noinline)) VlkStatusCode checkedS(const T* p1, int r1, int e1, int w1, int h1, const T* p2, int r2,
                                                 int e2, int w2, int h2, T* pd, int rd, int ed) {
  Check<T> k;
  if (VlkStatusCode st = k.null(p1, p2, pd)
                             .size(w1, h1, w2, h2)
                             .relation(F::related(w1, h1, w2, h2))
                             .stride(r1, e1, r2, e2, rd, ed))
    return st;
  return F::serial(p1, r1, e1, w1, h1, p2, r2, e2, w2, h2, pd, rd, ed);
}

// The value of an argument the caller passed on the stack, read from its slot
// where the test needs it. (Read as a plain value, the compiler loads every
// stack-passed argument into a register at entry, for the checked road, and
// the entry then needs a frame of saved registers on every call.)
template <class X>
__attribute__((always_inline)) inline X slot(const X& x) {
  X v;
  asm("mov %1, %0" : "=r"(v) : "m"(x));
  return v;
}

// The entries of a family F, as function objects (a call deduces the element
// type). They take the export's arguments by reference to its own
// parameters, so that slot() reads the caller's stack slots themselves.
template <class F>
struct EntryS {
  // A call whose every check passes and that is a dense square product (sizes
  // all n for n = 2 to 6, element strides all the element size) goes to the
  // kernel of its order (order 2: the family's serial road, the checks
  // skipped); every other call to the checked road. Arguments from the 7th on
  // arrive on the stack.
  template <class T>
  __attribute__((always_inline)) VlkStatusCode operator()(const T* const& p1, const int& r1, const int& e1,
                                                          const int& w1, const int& h1, const T* const& p2,
                                                          const int& r2, const int& e2, const int& w2, const int& h2,
                                                          T* const& pd, const int& rd, const int& ed) const {
    using Sums = typename F::template Sums<T>;
    constexpr int E = int(sizeof(T));
    if (e1 == E && w1 == h1 && unsigned(w1) - 2u <= 4u && p1 != nullptr && r1 > 0 && p2 != nullptr) {
      const int b2 = slot(r2);
      if (b2 > 0 && slot(e2) == E && slot(w2) == w1 && slot(h2) == w1) {
        char* c = reinterpret_cast<char*>(slot(pd));
        const int bd = slot(rd);
        if (c != nullptr && bd > 0 && slot(ed) == E && ((r1 | b2 | bd) & (E - 1)) == 0) {
          const char* a = reinterpret_cast<const char*>(p1);
          const char* b = reinterpret_cast<const char*>(p2);
          switch (w1) {
            case 2: return F::serial(p1, r1, E, w1, w1, p2, b2, E, w1, w1, reinterpret_cast<T*>(c), bd, E);
            case 3:
              if constexpr (sizeof(T) == 8 && F::TA)
                return squareDT<3, F::TB, typename F::First3d, Sums>(a, r1, b, b2, c, bd);
              else return square<3, T, F::TA, F::TB, Sums>(a, r1, b, b2, c, bd);
            case 4:
              if constexpr (sizeof(T) == 4 && !F::TB) return square4f<F::TA, F::TB, Sums>(a, r1, b, b2, c, bd);
              else if constexpr (sizeof(T) == 8 && F::TA)
                return squareDT<4, F::TB, typename F::First4d, Sums>(a, r1, b, b2, c, bd);
              else return square<4, T, F::TA, F::TB, Sums>(a, r1, b, b2, c, bd);
            case 5: return square<5, T, F::TA, F::TB, Sums>(a, r1, b, b2, c, bd);
            default:
              if constexpr (sizeof(T) == 8 && !F::TA && !F::TB) return square6dApart<Mm6dFirst, Sums>(a, r1, b, b2, c, bd);
              else return square<6, T, F::TA, F::TB, Sums>(a, r1, b, b2, c, bd);
          }
        }
      }
    }
    return checkedS<F>(p1, r1, e1, w1, h1, p2, r2, e2, w2, h2, pd, rd, ed);
  }
};

// The pointer-per-element entry: the checks, then the family's road.
template <class F>
struct EntryP {
  template <class T>
  VlkStatusCode operator()(const T** pp1, int o1, int w1, int h1, const T** pp2, int o2, int w2, int h2, T** ppd,
                           int od) const {
    Check<T> k;
    if (VlkStatusCode st =
            k.null(pp1, pp2, ppd).size(w1, h1, w2, h2).relation(F::related(w1, h1, w2, h2)).offset(o1, o2, od))
      return st;
    return F::serialP(pp1, o1, w1, h1, pp2, o2, w2, h2, ppd, od);
  }
};

}  // namespace one
}  // namespace prod
}  // namespace vlkm

// The named kernels ownMul_<op>_Contig, _Strided and _P of a family, as the
// members NamedRoads reads.
#define VLKM_SINGLE_KERNELS(op)                              \
  template <class T>                                         \
  static constexpr auto contig = ownMul_##op##_Contig<T>;    \
  template <class T>                                         \
  static constexpr auto strided = ownMul_##op##_Strided<T>;  \
  template <class T>                                         \
  static constexpr auto p = ownMul_##op##_P<T>;
