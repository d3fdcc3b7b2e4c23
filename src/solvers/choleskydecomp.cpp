// Cholesky factorisation A = L * L^T of one symmetric positive-definite matrix
// or of each matrix of an array. Only the lower triangle of the source is
// read; the destination receives L below the diagonal and D_i = 1 / L_ii on it
// (float: an estimate refined by one Newton step; double: 1 / sqrt).
//
// Kernels differ in
//   - the grouping of the sums at orders 1, 2 and 7+ (sequential for contiguous
//     elements, parity for strided ones, blocks of eight for the pointer-per-
//     element layout; orders 3 to 6 are sequential everywhere);
//   - the pivot threshold: a pivot fails when threshold >= pivot (a NaN pivot
//     passes); 0 in general, FLT_EPSILON at order 3 in the pointer-per-element
//     layout (both types), DBL_EPSILON in the strided standard-layout double
//     array kernel at orders 1, 2 and 6+;
//   - when elements reach memory (what a failing call leaves): standard and
//     pointer-per-object kernels store each element when computed; pointer-per-
//     element kernels at orders 3 to 6 store a row after its pivot test (rows 0
//     and 1 together, except at order 4);
//   - contiguous float arrays at orders 3 to 6 factor four matrices at once,
//     one per SIMD lane, with D_i = (y*(3 - (y*y)*d))*0.5; a failing group
//     leaves its four matrices written to the same extent;
//   - double arrays at orders 3 to 6 factor two matrices at once, one per
//     lane, with the same bits and the same failure extents as one by one;
//     so do float arrays of the other layouts, four matrices at once;
//     pointer-per-element operands whose entries step as a standard
//     operand's (objects stored whole) move those groups as that operand's,
//     double dense element planes a pair's element in one move.
#include <cfloat>
#include <cstdint>
#include <type_traits>

#include "frame/access.h"
#include "frame/check.h"
#include "frame/measure.h"
#include "frame/parallel.h"
#include "solvers/cholesky_kernels.h"
#include "solvers/cholesky_lanes.h"
#include "solvers/choleskydecomp_order2.h"
#include "solvers/det_walk.h"
#include "solvers/roads.h"
#include "solvers/tiles.h"
#include "vlkm.h"

namespace vlkm {
namespace {

using chol::Blocked2x4;
using chol::Blocked4x2;
using chol::Four;
using chol::Two;
using chol::TileIn;
using chol::TileOut;
using chol::TileRead;
using chol::pairsApart;
using chol::nextApart;
using chol::One;
using chol::Parity;
using chol::Sequential;

// Pivot thresholds by order.
struct ThrZero {
  template <class T>
  static T at(idx) {
    return T(0);
  }
};
struct ThrOrder3 {
  template <class T>
  static T at(idx n) {
    return n == 3 ? T(FLT_EPSILON) : T(0);
  }
};
struct ThrEps52 {
  template <class T>
  static T at(idx n) {
    return n <= 2 || n >= 6 ? T(DBL_EPSILON) : T(0);
  }
};

// One kernel: grouping of the long sums, threshold, and its storage kind.
enum class Kind { Stored, PerElement, FourMatrix };
template <class G, class Thr, Kind K>
struct Kernel {
  using Group = G;
  using Threshold = Thr;
  static constexpr Kind kind = K;
};
template <class T>
using PerElemGroup = std::conditional_t<sizeof(T) == 4, Blocked4x2, Blocked2x4>;

using ContigK = Kernel<Sequential, ThrZero, Kind::Stored>;
using StridedK = Kernel<Parity, ThrZero, Kind::Stored>;
using Strided64K = Kernel<Parity, ThrEps52, Kind::Stored>;
using QuadK = Kernel<Sequential, ThrZero, Kind::FourMatrix>;
template <class T>
using PerElemK = Kernel<PerElemGroup<T>, ThrOrder3, Kind::PerElement>;

// Four matrices per pass, then the rest one by one; 0 or the failing lanes.
template <int N, class S, class D>
unsigned fourMatrix(const S& src, const D& dst, idx count) {
  using chol::F4;
  using chol::RsqrtNewtonQ;
  idx m = 0;
  for (; m + 4 <= count; m += 4)
    if (unsigned bad = chol::factorSmall<N, F4, RsqrtNewtonQ, chol::FourMatrix>(Four<S>{src, m}, Four<D>{dst, m}, 0.0f))
      return bad;
  for (; m < count; ++m)
    if (chol::factorSmall<N, float, RsqrtNewtonQ, chol::FourMatrix>(One<S>{src, m}, One<D>{dst, m}, 0.0f)) return 1;
  return 0;
}
template <class S, class D>
unsigned fourMatrixRun(const S& src, const D& dst, idx n, idx count) {
  switch (n) {
    case 3: return fourMatrix<3>(src, dst, count);
    case 4: return fourMatrix<4>(src, dst, count);
    case 5: return fourMatrix<5>(src, dst, count);
    case 6: return fourMatrix<6>(src, dst, count);
    default: return 0;
  }
}

// Float arrays of orders 3 to 6 outside the contiguous standard layout: four
// matrices at a time, one per lane, each lane with the one-matrix arithmetic
// (RsqrtNewton's single-matrix form). A group reads its four lower triangles
// whole and stores the factors once all four have passed every pivot test. A
// group with a NaN among its factors or a failing pivot writes nothing and is
// walked one matrix at a time: a NaN among the inputs reaches the factor (a
// NaN pivot passes its test, and its reciprocal square root stays a NaN), so a
// group without one met no payload that the one-matrix code may combine in
// another operand order. Every element of a factor reaches its last diagonal
// element through products, differences and the reciprocal square root, which
// all pass a NaN on, so that element alone is tested. So is every matrix the
// road (roads.h) keeps from a group walked; matrices before a group are
// finished before it is read. So memory ends as one matrix after the other
// leaves it.
template <int N, class S, class D, class One>
[[gnu::noinline]] unsigned quadRun(const S& src, const D& dst, idx count, float thr, const One& one) {
  using V = tiles::Reg<float>;
  idx q = 0;  // the first matrix not yet done
  auto walk = [&](idx to) {
    for (; q < to; ++q)
      if (one(q)) return true;
    return false;
  };
  const roads::Road<N, S, D> road(src, dst, count, roads::FootPlain{});
  if (road.any() && count >= 4) {
    const bool failed = roads::withTiles<N>(src, dst, [&](const auto& gs, const auto& gd) {
      for (idx m = 0; m + 4 <= count; m += 4) {
        if (m + roads::kAhead + 4 <= count) road.ahead(src, dst, m + roads::kAhead);
        if (!road.group(m)) continue;
        if (walk(m)) return true;
        V x[N][N], y[N][N];
        tiles::groupOf(gs, m).template load<N, N, true>(x);
        if (chol::factorSmall<N, chol::F4, chol::RsqrtNewton, chol::AtEnd>(TileIn<N>{x}, TileOut<N>{y}, thr) ||
            tiles::bitsOf(tiles::unordered(y[N - 1][N - 1], y[N - 1][N - 1])))
          continue;
        tiles::groupOf(gd, m).template store<N, N, true>(y);
        q = m + 4;
      }
      return false;
    });
    if (failed) return 1;
  }
  return walk(count) ? 1 : 0;
}

// Orders 3 to 6, one matrix after the other with the kernel's schedule Sc.
// Doubles go two matrices a pass, one per lane (the square roots and divisions
// of the two overlap), and store a pair only once both have passed every
// pivot test; a pair with a failing pivot is factored again one matrix after
// the other, so a failing call leaves memory as the one-matrix road does.
template <int N, class Sc, class S, class D, class T>
unsigned smallRun(const S& src, const D& dst, idx count, T thr) {
  auto one = [&](idx m) { return chol::factorSmall<N, T, chol::RsqrtNewton, Sc>(One<S>{src, m}, One<D>{dst, m}, thr); };
  if constexpr (sizeof(T) == 4) return quadRun<N>(src, dst, count, thr, one);
  idx m = 0;
  // Strided standard and pointer-per-object arrays of order 6 keep one matrix
  // a pass: their pairs spill, and on arrays beyond the caches they lose.
  constexpr bool spills = N == 6 && !S::contig && !std::is_same_v<S, MatP<T>>;
  if constexpr (sizeof(T) == 8 && !spills)
    if (count >= 2 && pairsApart<N>(src, dst, count))
      while (m + 2 <= count) {
        if (!nextApart<N>(src, dst, m)) {
          if (one(m)) return 1;
          ++m;
          continue;
        }
        if (chol::factorSmall<N, chol::D2, chol::RsqrtNewton, chol::AtEnd>(Two<S>{src, m}, Two<D>{dst, m}, thr) &&
            (one(m) || one(m + 1)))
          return 1;
        m += 2;
      }
  for (; m < count; ++m)
    if (one(m)) return 1;
  return 0;
}
// Pointer-per-element operands whose entries step as a standard operand's
// (objects stored whole: their tiles move as that operand's rows, from one
// base instead of through each entry), and double dense element planes (a
// pair's element in one move): groups of four floats or pairs of doubles
// from the first matrix on, at orders 3 to 6, with the pivot threshold of the
// pointer-per-element kernels, where the road lets groups go. Returns the
// first matrix not done (0: none): the first of a group whose factors hold a
// NaN (its last diagonal element, which every element reaches through
// operations that pass a NaN on) or that fails a pivot test (it writes
// nothing), or the first of the last partial group; the kernels go on from
// there. A group without a NaN met none, so that its bits are the kernels'
// whatever operand order either was compiled with. (Out of line, so that the
// kernels compile as they did: which of two NaNs an operation passes on is
// their code's choice.) Double lanes read each element where the steps use it.
template <int N, class T>
idx groupsFrom(const MatP<T>& src, const MatP<T>& dst, idx count, T thr) {
  using V = tiles::Reg<T>;
  using Lane = std::conditional_t<sizeof(T) == 4, chol::F4, chol::D2>;
  constexpr int L = tiles::kLanes<T>;
  if (count < L || !roads::Road<N, MatP<T>, MatP<T>>(src, dst, count, roads::FootPlain{}).any()) return 0;
  return roads::withTiles<N, true>(src, dst, [&](const auto& gs, const auto& gd) -> idx {
    using G = std::decay_t<decltype(gs)>;
    // Entries one by one, and float dense planes: the kernels' own groups.
    constexpr bool stepped = std::is_same_v<G, MatS<T, true>>;
    if constexpr (!stepped && (sizeof(T) == 4 || std::is_same_v<G, ListedMatP<T, N, N>>)) {
      return 0;
    } else {
      idx m = 0;
      for (; m + L <= count; m += L) {
        V y[N][N];
        unsigned bad;
        if constexpr (sizeof(T) == 4) {
          V x[N][N];
          tiles::groupOf(gs, m).template load<N, N, true>(x);
          bad = chol::factorSmall<N, Lane, chol::RsqrtNewton, chol::AtEnd>(TileIn<N, Lane>{x}, TileOut<N, Lane>{y}, thr);
        } else {
          using R = TileRead<N, Lane, decltype(tiles::groupOf(gs, m))>;
          bad = chol::factorSmall<N, Lane, chol::RsqrtNewton, chol::AtEnd>(R{tiles::groupOf(gs, m)}, TileOut<N, Lane>{y},
                                                                           thr);
        }
        if (bad || tiles::bitsOf(tiles::unordered(y[N - 1][N - 1], y[N - 1][N - 1]))) return m;
        tiles::groupOf(gd, m).template store<N, N, true>(y);
      }
      return m;
    }
  });
}
template <class T>
[[gnu::noinline]] idx steppedFrom(const MatP<T>& src, const MatP<T>& dst, idx n, idx count) {
  const T thr = PerElemK<T>::Threshold::template at<T>(n);
  switch (n) {
    case 3: return groupsFrom<3>(src, dst, count, thr);
    case 4: return groupsFrom<4>(src, dst, count, thr);
    case 5: return groupsFrom<5>(src, dst, count, thr);
    case 6: return groupsFrom<6>(src, dst, count, thr);
    default: return 0;
  }
}

// The stores of a kernel kind at order N: each element when computed, or a
// row after its test (pointer-per-element; rows 0 and 1 together but at order 4).
template <Kind K, int N>
using ScheduleOf = std::conditional_t<K == Kind::Stored, chol::Immediate,
                                      std::conditional_t<N == 4, chol::ByRow, chol::ByRowPaired>>;
template <Kind K, class S, class D, class T>
unsigned smallRuns(const S& src, const D& dst, idx n, idx count, T thr) {
  switch (n) {
    case 3: return smallRun<3, ScheduleOf<K, 3>>(src, dst, count, thr);
    case 4: return smallRun<4, ScheduleOf<K, 4>>(src, dst, count, thr);
    case 5: return smallRun<5, ScheduleOf<K, 5>>(src, dst, count, thr);
    default: return smallRun<6, ScheduleOf<K, 6>>(src, dst, count, thr);
  }
}

// Alignment address of the blocked sums: the row's first entry of the
// destination pointer array (pointer-per-element layout only).
template <class D>
std::uintptr_t rowEntry(const D&, idx, idx) {
  return 0;
}
template <class T>
std::uintptr_t rowEntry(const MatP<T>& d, idx row, idx n) {
  return entryAddr(d.pp, row * n);
}

// Sequential sums at orders kColumnsFrom to kColumnsMax: the matrices from 0 on a
// column at a time (chol::factorColumns) while each one's factor lies apart
// from its source or is the very same memory, its rows apart from each other
// and its source free of NaN. Returns the first matrix it leaves to the
// row-by-row steps (count: none), or -1 at a failing pivot. (Out of line:
// the row-by-row code of the callers compiles as it did.)
template <class S, class D, class T>
[[gnu::noinline]] idx columnsRun(const S& src, const D& dst, idx n, idx count, T thr) {
  for (idx m = 0; m < count; ++m) {
    const bool same = src.addr(m, 0, 0) == dst.addr(m, 0, 0) && src.addr(m, 1, 0) == dst.addr(m, 1, 0);
    const bool rows = dst.addr(m, 1, 0) - dst.addr(m, 0, 0) >= n * idx(sizeof(T));
    if (!rows || !(same || rangesApart(objectBytes(src, m, n, n), objectBytes(dst, m, n, n)))) return m;
    const int r = chol::factorColumns<chol::RsqrtNewton>(src, dst, m, n, thr);
    if (r < 0) return m;
    if (r > 0) return -1;
  }
  return count;
}

// Every matrix of a run, in array order; the first failing pivot ends it.
template <class K, class S, class D>
VlkStatusCode decompose(const S& src, const D& dst, idx n, idx count) {
  using T = typename D::value_type;
  const T thr = K::Threshold::template at<T>(n);
  if (n >= 3 && n <= 6) {
    unsigned bad = 0;
    if constexpr (K::kind == Kind::FourMatrix) bad = fourMatrixRun(src, dst, n, count);
    else bad = smallRuns<K::kind>(src, dst, n, count, thr);
    return bad ? vlkStatusNotPositiveDefinite : vlkStatusOk;
  }
  auto rowAddr = [&](idx row) { return rowEntry(dst, row, n); };
  for (idx m = 0; m < count; ++m)
    if (chol::factorGeneral<typename K::Group, chol::RsqrtNewton>(src, dst, m, n, thr, rowAddr))
      return vlkStatusNotPositiveDefinite;
  return vlkStatusOk;
}

// An array run: where its elements are contiguous, its sums sequential and
// its order from kColumnsFrom to kColumnsMax, columnsRun first, then
// decompose from the first matrix it leaves. (decompose itself is called as
// before, so its row-by-row code compiles as it did: which of two NaN
// operands a product passes on is that code's choice.)
template <class K, class S, class D>
VlkStatusCode decomposeArray(const S& src, const D& dst, idx n, idx count) {
  using T = typename D::value_type;
  if constexpr (std::is_same_v<typename K::Group, Sequential> && S::contig && D::contig) {
    if (n >= chol::kColumnsFrom<T> && n <= chol::kColumnsMax) {
      const idx m = columnsRun(src, dst, n, count, K::Threshold::template at<T>(n));
      if (m < 0) return vlkStatusNotPositiveDefinite;
      if (m == count) return vlkStatusOk;
      return decompose<K>(src.at(m), dst.at(m), n, count - m);
    }
  }
  return decompose<K>(src, dst, n, count);
}

// Order 2: the matrices the lanes take (choleskydecomp_order2.cpp), then
// the first they leave; the kernels go on from there as they would from the
// start.
template <class K, class S, class D>
idx lanes2(const S& src, const D& dst, idx count) {
  using T = typename D::value_type;
  return ownCholeskyDecomp_Lanes2(src, dst, count, K::Threshold::template at<T>(2));
}
// Parallel: chunks on the team, statuses merged under the library lock.
template <class K, class S, class D>
VlkStatusCode decomposeChunks(const S& src, const D& dst, idx n, idx count) {
  auto run = [&](idx s, idx len, void*) -> VlkStatusCode {
    if (n == 2) {  // the lanes first
      const idx from = lanes2<K>(src.at(s), dst.at(s), len);
      if (from == len) return vlkStatusOk;
      s += from, len -= from;
    }
    if constexpr (std::is_same_v<S, MatP<typename D::value_type>>) {
      const idx from = steppedFrom(src.at(s), dst.at(s), n, len);
      if (from == len) return vlkStatusOk;
      s += from, len -= from;
    }
    return decomposeArray<K>(src.at(s), dst.at(s), n, len);
  };
  // Double pointer-per-object arrays with hints (the float ones hint in their
  // groups); a serial run stops at its first failing matrix.
  if constexpr (scattered<S> && sizeof(typename D::value_type) == 8)
    return runChunksAhead(count, Frame{true}, Ahead(count, aheadOf(src, n, n), aheadOf(dst, n, n)), run);
  else
    return runChunks(count, Frame{true}, run);
}

template <class T>
using ArrContigK = std::conditional_t<sizeof(T) == 4, QuadK, ContigK>;
template <class T>
using ArrStridedK = std::conditional_t<sizeof(T) == 4, StridedK, Strided64K>;

}  // namespace

// ---- kernels -----------------------------------------------------------------------
template <class T>
VlkStatusCode ownCholeskyDecomp_m_Contig(const T* pSrc, int srcRowStride, T* pDst, int dstRowStride, int order) {
  return decompose<ContigK>(mat1<true>(pSrc, srcRowStride), mat1<true>(pDst, dstRowStride), order, 1);
}
template <class T>
VlkStatusCode ownCholeskyDecomp_m_Strided(const T* pSrc, int srcRowStride, int srcElemStride, T* pDst,
                                          int dstRowStride, int dstElemStride, int order) {
  return decompose<StridedK>(mat1(pSrc, srcRowStride, srcElemStride), mat1(pDst, dstRowStride, dstElemStride),
                             order, 1);
}
template <class T>
VlkStatusCode ownCholeskyDecomp_m_P(const T* const* ppSrc, int srcPtrOffset, T* const* ppDst, int dstPtrOffset,
                                    int order) {
  return decompose<PerElemK<T>>(mat1P(ppSrc, srcPtrOffset, order), mat1P<T>(ppDst, dstPtrOffset, order), order, 1);
}

std::uint32_t ownCholeskyDecomp_ma_32f_Contig_Quad(const float* pSrc, int srcObjStride, int srcRowStride,
                                                   float* pDst, int dstObjStride, int dstRowStride, int order,
                                                   int count) {
  return fourMatrixRun(matS<true>(pSrc, srcObjStride, srcRowStride), matS<true>(pDst, dstObjStride, dstRowStride),
                       order, count);
}

template <class T>
VlkStatusCode ownCholeskyDecomp_ma_Contig(const T* pSrc, int srcObjStride, int srcRowStride, T* pDst,
                                          int dstObjStride, int dstRowStride, int order, int count) {
  return decomposeArray<ArrContigK<T>>(matS<true>(pSrc, srcObjStride, srcRowStride),
                                       matS<true>(pDst, dstObjStride, dstRowStride), order, count);
}
template <class T>
VlkStatusCode ownCholeskyDecomp_ma_Strided(const T* pSrc, int srcObjStride, int srcRowStride, int srcElemStride,
                                           T* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int order,
                                           int count) {
  return decompose<ArrStridedK<T>>(matS(pSrc, srcObjStride, srcRowStride, srcElemStride),
                                   matS(pDst, dstObjStride, dstRowStride, dstElemStride), order, count);
}
template <class T>
VlkStatusCode ownCholeskyDecomp_ma_L_Contig(const T* const* ppSrc, int srcPtrOffset, int srcRowStride,
                                            T* const* ppDst, int dstPtrOffset, int dstRowStride, int order,
                                            int count) {
  return decomposeArray<ContigK>(matL<true>(ppSrc, srcPtrOffset, srcRowStride),
                                 matL<true, T>(ppDst, dstPtrOffset, dstRowStride), order, count);
}
template <class T>
VlkStatusCode ownCholeskyDecomp_ma_L_Strided(const T* const* ppSrc, int srcPtrOffset, int srcRowStride,
                                             int srcElemStride, T* const* ppDst, int dstPtrOffset, int dstRowStride,
                                             int dstElemStride, int order, int count) {
  return decompose<StridedK>(matL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride),
                             matL<false, T>(ppDst, dstPtrOffset, dstRowStride, dstElemStride), order, count);
}
template <class T>
VlkStatusCode ownCholeskyDecomp_ma_P(const T* const* ppSrc, int srcPtrOffset, int srcObjStride, T* const* ppDst,
                                     int dstPtrOffset, int dstObjStride, int order, int count) {
  const MatP<T> src = matP(ppSrc, srcPtrOffset, srcObjStride, order);
  const MatP<T> dst = matP<T>(ppDst, dstPtrOffset, dstObjStride, order);
  const idx m = steppedFrom(src, dst, order, count);
  return m == count ? vlkStatusOk : decompose<PerElemK<T>>(src.at(m), dst.at(m), order, count - m);
}

// ---- parallel wrappers ------------------------------------------------------------------
template <class T>
VlkStatusCode ownOMP_vlkmCholeskyDecomp_ma(const T* pSrc, int srcObjStride, int srcRowStride, int srcElemStride,
                                           T* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int order,
                                           int count) {
  if (contiguous<T>(srcElemStride, dstElemStride))
    return decomposeChunks<ArrContigK<T>>(matS<true>(pSrc, srcObjStride, srcRowStride),
                                          matS<true>(pDst, dstObjStride, dstRowStride), order, count);
  return decomposeChunks<ArrStridedK<T>>(matS(pSrc, srcObjStride, srcRowStride, srcElemStride),
                                         matS(pDst, dstObjStride, dstRowStride, dstElemStride), order, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmCholeskyDecomp_ma_L(const T* const* ppSrc, int srcPtrOffset, int srcRowStride,
                                             int srcElemStride, T* const* ppDst, int dstPtrOffset, int dstRowStride,
                                             int dstElemStride, int order, int count) {
  if (contiguous<T>(srcElemStride, dstElemStride))
    return decomposeChunks<ContigK>(matL<true>(ppSrc, srcPtrOffset, srcRowStride),
                                    matL<true, T>(ppDst, dstPtrOffset, dstRowStride), order, count);
  return decomposeChunks<StridedK>(matL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride),
                                   matL<false, T>(ppDst, dstPtrOffset, dstRowStride, dstElemStride), order, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmCholeskyDecomp_ma_P(const T* const* ppSrc, int srcPtrOffset, int srcObjStride,
                                             T* const* ppDst, int dstPtrOffset, int dstObjStride, int order,
                                             int count) {
  return decomposeChunks<PerElemK<T>>(matP(ppSrc, srcPtrOffset, srcObjStride, order),
                                      matP<T>(ppDst, dstPtrOffset, dstObjStride, order), order, count);
}

// Kernel and wrapper names by element type.
inline constexpr auto ownCholeskyDecomp_m_32f_Contig = ownCholeskyDecomp_m_Contig<float>;
inline constexpr auto ownCholeskyDecomp_m_64f_Contig = ownCholeskyDecomp_m_Contig<double>;
inline constexpr auto ownCholeskyDecomp_m_32f_Strided = ownCholeskyDecomp_m_Strided<float>;
inline constexpr auto ownCholeskyDecomp_m_64f_Strided = ownCholeskyDecomp_m_Strided<double>;
inline constexpr auto ownCholeskyDecomp_m_32f_P = ownCholeskyDecomp_m_P<float>;
inline constexpr auto ownCholeskyDecomp_m_64f_P = ownCholeskyDecomp_m_P<double>;
inline constexpr auto ownCholeskyDecomp_ma_32f_Contig = ownCholeskyDecomp_ma_Contig<float>;
inline constexpr auto ownCholeskyDecomp_ma_64f_Contig = ownCholeskyDecomp_ma_Contig<double>;
inline constexpr auto ownCholeskyDecomp_ma_32f_Strided = ownCholeskyDecomp_ma_Strided<float>;
inline constexpr auto ownCholeskyDecomp_ma_64f_Strided = ownCholeskyDecomp_ma_Strided<double>;
inline constexpr auto ownCholeskyDecomp_ma_32f_L_Contig = ownCholeskyDecomp_ma_L_Contig<float>;
inline constexpr auto ownCholeskyDecomp_ma_64f_L_Contig = ownCholeskyDecomp_ma_L_Contig<double>;
inline constexpr auto ownCholeskyDecomp_ma_32f_L_Strided = ownCholeskyDecomp_ma_L_Strided<float>;
inline constexpr auto ownCholeskyDecomp_ma_64f_L_Strided = ownCholeskyDecomp_ma_L_Strided<double>;
inline constexpr auto ownCholeskyDecomp_ma_32f_P = ownCholeskyDecomp_ma_P<float>;
inline constexpr auto ownCholeskyDecomp_ma_64f_P = ownCholeskyDecomp_ma_P<double>;
inline constexpr auto ownOMP_vlkmCholeskyDecomp_ma_32f = ownOMP_vlkmCholeskyDecomp_ma<float>;
inline constexpr auto ownOMP_vlkmCholeskyDecomp_ma_64f = ownOMP_vlkmCholeskyDecomp_ma<double>;
inline constexpr auto ownOMP_vlkmCholeskyDecomp_ma_32f_L = ownOMP_vlkmCholeskyDecomp_ma_L<float>;
inline constexpr auto ownOMP_vlkmCholeskyDecomp_ma_64f_L = ownOMP_vlkmCholeskyDecomp_ma_L<double>;
inline constexpr auto ownOMP_vlkmCholeskyDecomp_ma_32f_P = ownOMP_vlkmCholeskyDecomp_ma_P<float>;
inline constexpr auto ownOMP_vlkmCholeskyDecomp_ma_64f_P = ownOMP_vlkmCholeskyDecomp_ma_P<double>;

// ---- entry points ------------------------------------------------------------------------
namespace {

// Work measure, exact or saturating: order * order * count.
std::int64_t decompMeasure(int order, int count) { return work(order) * order * count; }

// Thresholds: [contiguous, strided] per layout.
template <class T>
constexpr std::int64_t kThrS[2] = {sizeof(T) == 4 ? 7500 : 2000, sizeof(T) == 4 ? 7500 : 2000};
template <class T>
constexpr std::int64_t kThrL[2] = {sizeof(T) == 4 ? 2000 : 720, 2000};
constexpr std::int64_t kThrP = 2000;

template <class T>
T* objectAt(T* p, idx m, int objStride) {
  using B = std::conditional_t<std::is_const_v<T>, const char, char>;
  return reinterpret_cast<T*>(reinterpret_cast<B*>(p) + m * idx(objStride));
}
inline bool offsetsFit(int off, int objStride, int count) {
  const std::int64_t end = std::int64_t(off) + std::int64_t(objStride) * count;
  return end >= INT32_MIN && end <= INT32_MAX;
}

template <class T>
VlkStatusCode decompM(const T* pSrc, int srcRowS, int srcElS, T* pDst, int dstRowS, int dstElS, int order) {
  if (VlkStatusCode st = Check<T>().null(pSrc, pDst).size(order).stride(srcRowS, srcElS, dstRowS, dstElS)) return st;
  if (contiguous<T>(srcElS, dstElS)) return ownCholeskyDecomp_m_Contig(pSrc, srcRowS, pDst, dstRowS, order);
  return ownCholeskyDecomp_m_Strided(pSrc, srcRowS, srcElS, pDst, dstRowS, dstElS, order);
}
template <class T>
VlkStatusCode decompMP(const T* const* ppSrc, int srcOff, T* const* ppDst, int dstOff, int order) {
  if (VlkStatusCode st = Check<T>().null(ppSrc, ppDst).size(order).offset(srcOff, dstOff)) return st;
  return ownCholeskyDecomp_m_P(ppSrc, srcOff, ppDst, dstOff, order);
}
template <class T>
VlkStatusCode decompMa(const T* pSrc, int srcObjS, int srcRowS, int srcElS, T* pDst, int dstObjS, int dstRowS,
                       int dstElS, int order, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(pSrc, pDst)
                             .count(count)
                             .size(order)
                             .stride(srcObjS, srcRowS, srcElS, dstObjS, dstRowS, dstElS))
    return st;
  const bool c = contiguous<T>(srcElS, dstElS);
  if (goesParallel(decompMeasure(order, count), kThrS<T>[c ? 0 : 1]))
    return ownOMP_vlkmCholeskyDecomp_ma(pSrc, srcObjS, srcRowS, srcElS, pDst, dstObjS, dstRowS, dstElS, order, count);
  if (order == 2) {
    const idx from = c ? lanes2<ArrContigK<T>>(matS<true>(pSrc, srcObjS, srcRowS), matS<true>(pDst, dstObjS, dstRowS),
                                               count)
                       : lanes2<ArrStridedK<T>>(matS(pSrc, srcObjS, srcRowS, srcElS),
                                                matS(pDst, dstObjS, dstRowS, dstElS), count);
    if (from == count) return vlkStatusOk;
    pSrc = objectAt(pSrc, from, srcObjS), pDst = objectAt(pDst, from, dstObjS), count -= int(from);
  }
  if (c) return ownCholeskyDecomp_ma_Contig(pSrc, srcObjS, srcRowS, pDst, dstObjS, dstRowS, order, count);
  return ownCholeskyDecomp_ma_Strided(pSrc, srcObjS, srcRowS, srcElS, pDst, dstObjS, dstRowS, dstElS, order, count);
}
template <class T>
VlkStatusCode decompMaL(const T* const* ppSrc, int srcOff, int srcRowS, int srcElS, T* const* ppDst, int dstOff,
                        int dstRowS, int dstElS, int order, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc, ppDst)
                             .count(count)
                             .size(order)
                             .stride(srcRowS, srcElS, dstRowS, dstElS)
                             .offset(srcOff, dstOff))
    return st;
  const bool c = contiguous<T>(srcElS, dstElS);
  if (goesParallel(decompMeasure(order, count), kThrL<T>[c ? 0 : 1]))
    return ownOMP_vlkmCholeskyDecomp_ma_L(ppSrc, srcOff, srcRowS, srcElS, ppDst, dstOff, dstRowS, dstElS, order,
                                          count);
  if (order == 2) {
    const idx from = c ? lanes2<ContigK>(matL<true>(ppSrc, srcOff, srcRowS), matL<true, T>(ppDst, dstOff, dstRowS),
                                         count)
                       : lanes2<StridedK>(matL(ppSrc, srcOff, srcRowS, srcElS),
                                          matL<false, T>(ppDst, dstOff, dstRowS, dstElS), count);
    if (from == count) return vlkStatusOk;
    ppSrc += from, ppDst += from, count -= int(from);
  }
  if (c) return ownCholeskyDecomp_ma_L_Contig(ppSrc, srcOff, srcRowS, ppDst, dstOff, dstRowS, order, count);
  return ownCholeskyDecomp_ma_L_Strided(ppSrc, srcOff, srcRowS, srcElS, ppDst, dstOff, dstRowS, dstElS, order,
                                        count);
}
template <class T>
VlkStatusCode decompMaP(const T* const* ppSrc, int srcOff, int srcObjS, T* const* ppDst, int dstOff, int dstObjS,
                        int order, int count) {
  if (VlkStatusCode st =
          Check<T>().null(ppSrc, ppDst).count(count).size(order).stride(srcObjS, dstObjS).offset(srcOff, dstOff))
    return st;
  if (goesParallel(decompMeasure(order, count), kThrP))
    return ownOMP_vlkmCholeskyDecomp_ma_P(ppSrc, srcOff, srcObjS, ppDst, dstOff, dstObjS, order, count);
  // (The matrices after the lanes are reached by the offsets, which stay ints:
  // where an offset of the array's end would not fit, no lanes.)
  if (order == 2 && offsetsFit(srcOff, srcObjS, count) && offsetsFit(dstOff, dstObjS, count)) {
    const idx from =
        lanes2<PerElemK<T>>(matP(ppSrc, srcOff, srcObjS, order), matP<T>(ppDst, dstOff, dstObjS, order), count);
    if (from == count) return vlkStatusOk;
    srcOff += int(from * srcObjS), dstOff += int(from * dstObjS), count -= int(from);
  }
  return ownCholeskyDecomp_ma_P(ppSrc, srcOff, srcObjS, ppDst, dstOff, dstObjS, order, count);
}

}  // namespace
}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmCholeskyDecomp_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, float* pDst, int dstRowStride, int dstElemStride, int order) { return decompM(pSrc, srcRowStride, srcElemStride, pDst, dstRowStride, dstElemStride, order); }
VLKM_API VlkStatusCode vlkmCholeskyDecomp_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, double* pDst, int dstRowStride, int dstElemStride, int order) { return decompM(pSrc, srcRowStride, srcElemStride, pDst, dstRowStride, dstElemStride, order); }
VLKM_API VlkStatusCode vlkmCholeskyDecomp_m_32f_P(const float* const* ppSrc, int srcPtrOffset, float* const* ppDst, int dstPtrOffset, int order) { return decompMP(ppSrc, srcPtrOffset, ppDst, dstPtrOffset, order); }
VLKM_API VlkStatusCode vlkmCholeskyDecomp_m_64f_P(const double* const* ppSrc, int srcPtrOffset, double* const* ppDst, int dstPtrOffset, int order) { return decompMP(ppSrc, srcPtrOffset, ppDst, dstPtrOffset, order); }
VLKM_API VlkStatusCode vlkmCholeskyDecomp_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int order, int count) { return decompMa(pSrc, srcObjStride, srcRowStride, srcElemStride, pDst, dstObjStride, dstRowStride, dstElemStride, order, count); }
VLKM_API VlkStatusCode vlkmCholeskyDecomp_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int order, int count) { return decompMa(pSrc, srcObjStride, srcRowStride, srcElemStride, pDst, dstObjStride, dstRowStride, dstElemStride, order, count); }
VLKM_API VlkStatusCode vlkmCholeskyDecomp_ma_32f_L(const float* const* ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float* const* ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int order, int count) { return decompMaL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, ppDst, dstPtrOffset, dstRowStride, dstElemStride, order, count); }
VLKM_API VlkStatusCode vlkmCholeskyDecomp_ma_64f_L(const double* const* ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double* const* ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int order, int count) { return decompMaL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, ppDst, dstPtrOffset, dstRowStride, dstElemStride, order, count); }
VLKM_API VlkStatusCode vlkmCholeskyDecomp_ma_32f_P(const float* const* ppSrc, int srcPtrOffset, int srcObjStride, float* const* ppDst, int dstPtrOffset, int dstObjStride, int order, int count) { return decompMaP(ppSrc, srcPtrOffset, srcObjStride, ppDst, dstPtrOffset, dstObjStride, order, count); }
VLKM_API VlkStatusCode vlkmCholeskyDecomp_ma_64f_P(const double* const* ppSrc, int srcPtrOffset, int srcObjStride, double* const* ppDst, int dstPtrOffset, int dstObjStride, int order, int count) { return decompMaP(ppSrc, srcPtrOffset, srcObjStride, ppDst, dstPtrOffset, dstObjStride, order, count); }
}
