// CholeskyBackSubst: solutions of A x = b from a Cholesky factor (L below the
// diagonal, D_i = 1 / L_ii on it), for one right-hand side (mv), many right-
// hand sides against one factor (mva) and factor/right-hand-side pairs (mava).
//
// y_i = (b_i - sum_{k<i} L_ik y_k) * D_i, then x_i = (y_i - sum_{k>i} L_ki x_k)
// * D_i, backward sums taken from the last row up. Orders 3 to 6 (double
// pointer-per-element pairs: 3 to 5) keep everything in locals, read the whole
// right-hand side first and store x once, in index order; their sums are
// sequential (the contiguous float single-vector form takes some backward terms
// of orders 4 to 6 in an order of its own). Float standard-layout mva solves
// four vectors at a time there, one per SIMD lane, with the same values. Other
// orders keep y in the solution and group their long sums per kernel (double
// pointer-per-element pairs of order 6 a register of pairs at a time where
// they may, with the same values).
// Nothing is tested: every call that passes its checks returns vlkStatusOk.
#include <cstdint>
#include <type_traits>

#include "frame/access.h"
#include "frame/check.h"
#include "frame/measure.h"
#include "frame/parallel.h"
#include "solvers/cholesky_kernels.h"
#include "solvers/choleskybacksubst_order2.h"
#include "solvers/roads.h"
#include "solvers/tiles.h"
#include "vlkm.h"

namespace vlkm {
namespace {

using chol::Blocked2x4;
using chol::Blocked4x2;
using chol::ContigFloatOrder;
using chol::Descending;
using chol::F4;
using chol::Four;
using chol::One;
using chol::Parity;

// Where the forward blocks of the general orders start.
enum class Lead {
  // The address handed to Blocked4x2 is then 0, so its blocks start at term 0: a sum of 11 terms
  // takes one block of eight and then terms 8, 9 and 10 one by one.
  None,   // at the first term
  // A solution lying 4 bytes past a 16-byte boundary gives a lead of (16 - 4) / 4 = 3 terms. A sum
  // of 11 terms is then 3 lead terms and one block, while a sum of 10 is below 3 + 8 and stays
  // sequential.
  Elem,   // at the solution's next 16-byte boundary
  // The place of the pointer array counts here, not that of the elements it points to: an array 8
  // bytes past a boundary gives a lead of 2 terms. The same numbers reached through an array
  // placed elsewhere can therefore differ in the last bits of a long float sum.
  Entry   // at the next 16-byte boundary of the solution's pointer array
};

// One kernel: groupings of the two sweeps, the forward lead, the order of the
// backward terms of orders 3 to 6, the highest order in locals, four lanes.
template <class Fwd, class Bwd, Lead L = Lead::None, class Ord = Descending, int Max = 6, bool Quad = false>
struct Kernel {
  using Forward = Fwd;
  using Backward = Bwd;
  using Order = Ord;
  // Turned into an address by leadAddr for the forward sums alone; solveGeneral passes 0 to the
  // backward ones. Of the groupings used here only Blocked4x2 looks at the address, so for Parity
  // and Blocked2x4 the value changes nothing.
  static constexpr Lead lead = L;
  // solve sends orders 3 up to this one to the sequential code in locals. Orders 1 and 2 and the
  // orders above it use Forward and Backward, so raising or lowering it changes how the sums of
  // the orders in between are grouped.
  static constexpr int maxSmall = Max;
  // Tested by solve before it looks at PerPair, and the road it opens reads one factor for all
  // vectors. A kernel that sets it must therefore be used with PerPair false and with float
  // elements.
  static constexpr bool quad = Quad;
};

// Told by size, which is enough because the templates are instantiated for float and double.
template <class T>
constexpr bool isFloat = sizeof(T) == 4;
// The two groupings differ in more than the lane count: the double one ignores the alignment
// address and begins its blocks at term 0, so a Lead given along with it has no effect for double.
template <class T>
using BlockedOf = std::conditional_t<isFloat<T>, Blocked4x2, Blocked2x4>;

using ParityK = Kernel<Parity, Parity>;
// mv
template <class T>
using MvContigK = std::conditional_t<isFloat<T>, Kernel<Blocked4x2, Blocked4x2, Lead::Elem, ContigFloatOrder>, ParityK>;
// Both sweeps are blocked, but the pointer array's alignment shifts the forward blocks only. Sums
// shorter than eight terms come out sequential in either type, so the blocks first appear at order
// 9.
template <class T>
using MvPerElemK = Kernel<BlockedOf<T>, BlockedOf<T>, Lead::Entry>;
// mva and mava: float contiguous backward sums in blocks; per-element sums in blocks.
template <class T>
using ArrContigK = std::conditional_t<isFloat<T>, Kernel<Parity, Blocked4x2>, ParityK>;
// Max is left open so that the pair form can lower it for double and keep everything else.
template <class T, int Max = 6>
using ArrPerElemK = Kernel<BlockedOf<T>, BlockedOf<T>, Lead::Entry, Descending, Max>;
// mva standard layout: float orders 3 to 6 four vectors at a time.
template <class T>
using MvaContigK = std::conditional_t<isFloat<T>, Kernel<Parity, Blocked4x2, Lead::None, Descending, 6, true>, ParityK>;
// Differs from the contiguous form for float in the backward sums of the general orders, which are
// Parity here and blocked there. For orders 3 to 6 both give the same sequential sums.
template <class T>
using MvaStridedK = std::conditional_t<isFloat<T>, Kernel<Parity, Parity, Lead::None, Descending, 6, true>, ParityK>;
// With a limit of 5, double order 6 drops past the roads in locals in solve and reaches
// pairGroupsOrGeneral instead.
template <class T>
using MavaPerElemK = ArrPerElemK<T, isFloat<T> ? 6 : 5>;

// Gives the forward sums of vector m the address their blocks are aligned to. The result is a
// number used for its remainder by 16 and is never read through.
template <Lead L, class D>
std::uintptr_t leadAddr(const D& dst, idx m) {
  // The branches are resolved at compile time because they ask different things of the accessor:
  // Elem needs addr(m, 0), Entry needs a pointer array pp. With a plain if, an accessor lacking
  // one of them would not compile. Elem follows the vector m, while Entry takes entry 0 whatever m
  // is.
  if constexpr (L == Lead::Elem) return reinterpret_cast<std::uintptr_t>(dst.addr(m, 0));
  else if constexpr (L == Lead::Entry) return entryAddr(dst.pp, 0);
  else return 0;
}

// Orders in locals, one vector at a time.
template <int N, class K, bool PerPair, class F, class B, class D>
void smallRun(const F& fac, const B& b, const D& dst, idx count) {
  using T = typename D::value_type;
  // Only the lower triangle and the diagonal are ever filled. The solve reads f[i][k] for k < i,
  // f[k][i] for k > i and f[i][i], so the indeterminate upper part is not touched.
  T f[N][N];
  // A shared factor is copied before the first solution is stored, so a store that lands on the
  // factor's memory cannot alter the vectors that follow.
  if (!PerPair) chol::loadFactor<N>(fac, 0, f);
  for (idx m = 0; m < count; ++m) {
    // Each pair's factor is read after the solutions of the pairs before it have been stored. This
    // is the one-by-one order that the grouped roads have to reproduce.
    if (PerPair) chol::loadFactor<N>(fac, m, f);
    // solveOne reads the whole right-hand side before its first store, so a solution may be
    // written over its own right-hand side.
    chol::solveOne<N, typename K::Order>(f, One<B>{b, m}, One<D>{dst, m});
  }
}

// Orders 3 to 6 against one factor: a group of vectors per pass, one per lane
// (each lane's operations those of the vector alone), wherever the group's
// vectors lie as the one-by-one order needs (roads.h) and the factor holds no
// NaN, every other vector alone; false, with nothing done, where no group can
// go. Without a NaN in the factor no operation can meet two NaNs in an order
// the compiler chose: the subtractions keep their operands' order, and of a
// product's two factors only the vector's value can be a NaN. So each lane
// has the bits of its vector alone (the sums of Order, as the one-by-one
// kernels take them).
template <int N, class Order, class F, class B, class D>
bool groupRun(const F& fac, const B& b, const D& dst, idx count) {
  using T = typename D::value_type;
  using V = tiles::Reg<T>;
  // Both refusals come before any store, which lets the callers start again from vector 0. A
  // single vector is always refused, since a group needs one vector for each lane.
  if (count < tiles::kLanes<T> || !roads::orderedLower<N>(fac, 0)) return false;
  // The scalar copy serves the vectors solved alone and the copy in registers serves the groups.
  // Both are taken before any solution is written, so the two roads work from the same factor
  // values.
  T f[N][N];
  V fv[N][N];
  chol::loadFactor<N>(fac, 0, f);
  // Each factor element is repeated in every lane, because all vectors of a group share the
  // factor. The upper triangle of fv stays unset, as solveInline does not read it.
  for (int i = 0; i < N; ++i)
    for (int j = 0; j <= i; ++j) fv[i][j] = tiles::splat(f[i][j]);
  // vectorGroups gets two ways to solve: one for a full group already held in registers, and one
  // for a run of vectors it could not group. Its result is passed on, so false must still mean
  // that no solution has been stored.
  return roads::vectorGroups<N, T>(
      b, dst, count, [&](const V (&x)[N], V (&y)[N]) { chol::solveInline<N, Order>(fv, x, y); },
      [&](idx from, idx to) {
        // The range is half open and its indices count from the start of b and dst, so the
        // accessors are not moved. The same Order as in the lanes is used, which keeps the bits of
        // a vector independent of the road it took.
        for (idx m = from; m < to; ++m) chol::solveOne<N, Order>(f, One<B>{b, m}, One<D>{dst, m});
      });
}
// Out of line, so that the code of the other orders in solve keeps its shape.
template <int N, class K, class F, class B, class D>
[[gnu::noinline]] void groupOrSmallRun(const F& fac, const B& b, const D& dst, idx count) {
  // A false result has stored nothing, so smallRun can take the whole run from vector 0. It loads
  // the factor a second time, which gives the same values because nothing was written in between.
  if (!groupRun<N, typename K::Order>(fac, b, dst, count)) smallRun<N, K, false>(fac, b, dst, count);
}

// Orders 3 to 6, factor and vector pairs: the same, a group of pairs per
// pass, each group whose results (pointer-per-element factors: factors) hold
// no NaN (roads.h), the others alone; out of line as above. Double
// pointer-per-element lanes read each factor element where the steps use it
// (solveRead).
template <int N, class K, class F, class B, class D>
[[gnu::noinline]] void pairOrSmallRun(const F& fac, const B& b, const D& dst, idx count) {
  using T = typename D::value_type;
  using V = tiles::Reg<T>;
  // smallRun counts from 0, so the three accessors are all moved to pair `from` and the length
  // becomes to - from. Moving only some of them would match factors with the wrong right-hand
  // sides.
  auto alone = [&](idx from, idx to) { smallRun<N, K, true>(fac.at(from), b.at(from), dst.at(from), to - from); };
  bool grouped;
  // The two forms hand the callback different things, so the choice has to be made at compile
  // time. With the third template argument true it gets a group g to read elements from and
  // returns whether the factors were free of NaN; otherwise it gets the factors loaded in
  // registers and returns nothing.
  if constexpr (sizeof(T) == 8 && std::is_same_v<F, MatP<T>>)
    grouped = roads::pairGroups<N, T, true>(
        fac, b, dst, count,
        [&](const auto& g, const V (&x)[N], V (&y)[N]) { return chol::solveRead<N, typename K::Order>(g, x, y); },
        alone);
  else
    grouped = roads::pairGroups<N, T>(
        fac, b, dst, count,
        [&](const V (&f)[N][N], const V (&x)[N], V (&y)[N]) { chol::solveInline<N, typename K::Order>(f, x, y); },
        alone);
  // Reached with no pair solved yet, so all pairs are taken one by one, each with its own factor.
  if (!grouped) smallRun<N, K, true>(fac, b, dst, count);
}

// Float orders 3 to 6 against one factor: four vectors per pass (one per lane),
// then the rest one by one; the factor is read once and broadcast.
template <int N, class F, class B, class D>
void fourVectors(const F& fac, const B& b, const D& dst, idx count) {
  // The grouped road comes first. What follows handles the runs it declined: fewer vectors than
  // lanes, a NaN in the factor, or vectors whose places in memory allow no group.
  if (groupRun<N, Descending>(fac, b, dst, count)) return;
  // Kept beside the broadcast copy because the last one to three vectors are solved with scalars.
  float f[N][N];
  F4 f4[N][N];
  chol::loadFactor<N>(fac, 0, f);
  // Only elements with j <= i are set, which are all that the solve reads.
  for (int i = 0; i < N; ++i)
    for (int j = 0; j <= i; ++j) f4[i][j] = F4{_mm_set1_ps(f[i][j])};
  // Shared by both loops, so the scalar loop continues where the groups of four end.
  idx m = 0;
  // With a count of 10 the groups start at 0 and 4, and vectors 8 and 9 go to the next loop.
  // Within a group all four right-hand sides are read before any of the four solutions is stored.
  for (; m + 4 <= count; m += 4) chol::solveOne<N, Descending>(f4, Four<B>{b, m}, Four<D>{dst, m});
  for (; m < count; ++m) chol::solveOne<N, Descending>(f, One<B>{b, m}, One<D>{dst, m});
}
// Turns the run-time order into the template argument that fixes the array sizes and lets the
// loops unroll.
template <class F, class B, class D>
void fourVectorRun(const F& fac, const B& b, const D& dst, idx n, idx count) {
  switch (n) {
    case 3: fourVectors<3>(fac, b, dst, count); break;
    case 4: fourVectors<4>(fac, b, dst, count); break;
    case 5: fourVectors<5>(fac, b, dst, count); break;
    case 6: fourVectors<6>(fac, b, dst, count); break;
    // Any other order leaves the solutions untouched and reports nothing. solve calls this only
    // for orders 3 to 6; the two Quad functions pass their order on without a test.
    default: break;
  }
}

// Order 2 from vector m on: the general steps with the order known, out of
// line (the general road's code keeps its shape), up to the first vector whose
// factor or right-hand side holds a NaN, which is returned (count: none) and
// left to the general road.
template <class K, bool PerPair, class F, class B, class D>
[[gnu::noinline]] idx solve2(const F& fac, const B& b, const D& dst, idx m, idx count) {
  // (A register of vectors or pairs at a time: choleskybacksubst_order2.cpp.)
  if constexpr (!PerPair)
    if (m == 0 && chol::ownCholeskyBackSubst_Lanes2(fac, b, dst, count)) return count;
  // retry starts at m, so the first pair is offered to the group road at once. It then holds that
  // road back until m has caught up with it.
  for (idx retry = m; m < count; ++m) {
    // The one-factor form has already had its only attempt at groups above, at vector 0. From here
    // on it goes vector by vector.
    if constexpr (PerPair) {
      // Groups from m on (where the first factor has no NaN); where they
      // stop, a group's worth of pairs alone before they are tried again.
      if (m >= retry && roads::orderedLower<2>(fac, m)) {
        // Gives back the first pair it did not solve, from which the loop carries on; count means
        // that nothing is left.
        m = chol::ownCholeskyBackSubst_Pairs2(fac, b, dst, m, count);
        if (m == count) return count;
        // If the groups stop at pair 8 with four lanes, retry becomes 12: pairs 8 to 11 are solved
        // alone and the groups are offered pair 12. Without this wait a stretch that cannot be
        // grouped would pay for a failed attempt at every pair.
        retry = m + tiles::kLanes<typename D::value_type>;
      }
    }
    // Both operands must be free of NaN before the step with the fixed order is used. With one
    // factor it is object 0 that is tested, so a NaN there makes this return at each vector and
    // sends the whole run to the general road.
    if (!roads::orderedLower<2>(fac, PerPair ? m : 0) || !roads::orderedVec<2>(b, m)) break;
    // The order is a compile-time constant here, but the steps are those of the general road. At
    // order 2 a sum has at most one term, which every grouping subtracts directly, so the
    // groupings of K make no difference to the result.
    chol::solveGeneral<typename K::Forward, typename K::Backward>(fac, PerPair ? m : 0, b, dst, m, roads::Fixed<2>{},
                                                                  leadAddr<K::lead>(dst, m));
  }
  // Vectors before the returned index are solved, and the one at the index is untouched. The
  // caller relies on this when it solves that vector and comes back with the next index.
  return m;
}

// Double pointer-per-element pairs of order 6, which have no road in locals:
// groups of pairs as pairOrSmallRun takes them (the general steps' sums of
// five terms or fewer are the sequential sums of the lanes), every other pair
// by the general steps; false, with nothing done, where no group can go.
template <class K, class F, class B, class D>
[[gnu::noinline]] bool pairGroupsOrGeneral(const F& fac, const B& b, const D& dst, idx n, idx count) {
  using T = typename D::value_type;
  using V = tiles::Reg<T>;
  // The bits agree with the general steps for two reasons. Blocked2x4 is plainly sequential below
  // eight terms and order 6 has at most five, and Descending takes the backward terms from the
  // last column down, as solveGeneral does.
  return roads::pairGroups<6, T, true>(
      fac, b, dst, count,
      [&](const auto& g, const V (&x)[6], V (&y)[6]) { return chol::solveRead<6, typename K::Order>(g, x, y); },
      [&](idx from, idx to) {
        // Pairs left out of the groups keep their own index into all three operands, and n is 6
        // here. The call is the one the loop in solve would have made, so a pair's result does not
        // depend on which of the two handles it.
        for (idx m = from; m < to; ++m)
          chol::solveGeneral<typename K::Forward, typename K::Backward>(fac, m, b, dst, m, n, leadAddr<K::lead>(dst, m));
      });
}

// Every vector of a run: fac is the factor operand (object m per pair, object
// 0 for all), b and dst the right-hand sides and solutions, vector 0 first.
template <class K, bool PerPair, class F, class B, class D>
VlkStatusCode solve(const F& fac, const B& b, const D& dst, idx n, idx count) {
  // Splits the orders. Those from 3 to maxSmall leave through the return below; order 1, order 2
  // and the larger ones go on to the general loop, as does order 6 when the kernel's limit is 5.
  if (n >= 3 && n <= K::maxSmall) {
    // Decided at compile time, so that the float-only lanes are not instantiated for kernels
    // without quad.
    if constexpr (K::quad) {
      fourVectorRun(fac, b, dst, n, count);
    } else if constexpr (!PerPair) {
      // Maps the run-time order to a template argument. The default can only be order 6, since the
      // range was tested above and no kernel's limit exceeds 6.
      switch (n) {
        case 3: groupOrSmallRun<3, K>(fac, b, dst, count); break;
        case 4: groupOrSmallRun<4, K>(fac, b, dst, count); break;
        case 5: groupOrSmallRun<5, K>(fac, b, dst, count); break;
        default: groupOrSmallRun<6, K>(fac, b, dst, count); break;
      }
    } else {
      // For a kernel with a limit of 5 the default is compiled but not reached, because order 6
      // does not pass the range test.
      switch (n) {
        case 3: pairOrSmallRun<3, K>(fac, b, dst, count); break;
        case 4: pairOrSmallRun<4, K>(fac, b, dst, count); break;
        case 5: pairOrSmallRun<5, K>(fac, b, dst, count); break;
        default: pairOrSmallRun<6, K>(fac, b, dst, count); break;
      }
    }
    // The solve has no failure of its own: a zero or NaN on the factor's diagonal simply flows
    // into the solution.
    return vlkStatusOk;
  }
  // The type test admits only double pointer-per-element pairs, whose limit of 5 lets order 6 come
  // this far. A false result means that nothing was stored, and the loop below then solves every
  // pair.
  if constexpr (PerPair && std::is_same_v<F, MatP<typename D::value_type>> && sizeof(typename D::value_type) == 8)
    if (n == 6 && pairGroupsOrGeneral<K>(fac, b, dst, n, count)) return vlkStatusOk;
  for (idx m = 0; m < count; ++m) {
    // solve2 moves m itself. If it stops at vector 5, that vector is solved by the general steps
    // below, the loop steps to 6 and solve2 resumes there. When it returns count the loop must be
    // left before the general step, since m is then past the last vector.
    if (n == 2 && (m = solve2<K, PerPair>(fac, b, dst, m, count)) == count) break;
    // Taken by order 1, by orders above the limit and by the order 2 vectors that hold a NaN. The
    // solution memory holds y during the forward sweep, so the sums read back what was just stored
    // there.
    chol::solveGeneral<typename K::Forward, typename K::Backward>(fac, PerPair ? m : 0, b, dst, m, n,
                                                                  leadAddr<K::lead>(dst, m));
  }
  return vlkStatusOk;
}

// Parallel: chunks of vectors (and, for pairs, of factors) on the team.
template <class K, bool PerPair, class F, class B, class D>
VlkStatusCode solveChunks(const F& fac, const B& b, const D& dst, idx n, idx count) {
  // Each chunk is an ordinary solve whose vector 0 is vector s of the call. For pairs the factor
  // moves with the vectors; a shared factor must stay where it is, or later chunks would read the
  // wrong matrix.
  return runChunks(count, {}, [&](idx s, idx len, void*) {
    if constexpr (PerPair) return solve<K, true>(fac.at(s), b.at(s), dst.at(s), n, len);
    else return solve<K, false>(fac, b.at(s), dst.at(s), n, len);
  });
}

}  // namespace

// ---- one right-hand side ----------------------------------------------------------------
template <class T>
VlkStatusCode ownCholeskyBackSubst_mv_Contig(const T* pSrc1, int src1RowStride, const T* pSrc2, T* pDst, int order) {
  // A run of one vector. groupRun declines it for its count, so orders 3 to 6 end in smallRun,
  // where float uses the term order of ContigFloatOrder.
  return solve<MvContigK<T>, false>(mat1<true>(pSrc1, src1RowStride), vec1<true>(pSrc2), vec1<true>(pDst), order, 1);
}
// Uses Parity for both types, whereas contiguous float data is summed in blocks. From order 7 on,
// the same float system stored with and without gaps can therefore give results that differ in the
// last bits.
template <class T>
VlkStatusCode ownCholeskyBackSubst_mv_Strided(const T* pSrc1, int src1RowStride, int src1ElemStride, const T* pSrc2,
                                              int src2ElemStride, T* pDst, int dstElemStride, int order) {
  return solve<ParityK, false>(mat1(pSrc1, src1RowStride, src1ElemStride), vec1(pSrc2, src2ElemStride),
                               vec1(pDst, dstElemStride), order, 1);
}
// The forward blocks are placed by the solution's pointer array, so for long float sums the
// alignment of ppDst matters and that of the numbers does not.
template <class T>
VlkStatusCode ownCholeskyBackSubst_mv_P(const T* const* ppSrc1, int src1PtrOffset, const T* const* ppSrc2,
                                        int src2PtrOffset, T* const* ppDst, int dstPtrOffset, int order) {
  return solve<MvPerElemK<T>, false>(mat1P(ppSrc1, src1PtrOffset, order), vec1P(ppSrc2, src2PtrOffset),
                                     vec1P<T>(ppDst, dstPtrOffset), order, 1);
}

// ---- many right-hand sides, one factor ----------------------------------------------------
void ownCholeskyBackSubst_mva_32f_Contig_Quad(const float* pSrc1, int src1RowStride, const float* pSrc2,
                                              int src2ObjStride, float* pDst, int dstObjStride, int order,
                                              int count) {
  // Goes straight to the order switch, without the range test of solve and without a status: an
  // order outside 3 to 6 returns with pDst unchanged.
  fourVectorRun(mat1<true>(pSrc1, src1RowStride), vecS<true>(pSrc2, src2ObjStride), vecS<true>(pDst, dstObjStride),
                order, count);
}
// The same direct call for data with gaps between elements. The lanes are gathered element by
// element, so the element strides do not affect the arithmetic.
void ownCholeskyBackSubst_mva_32f_Strided_Quad(const float* pSrc1, int src1RowStride, int src1ElemStride,
                                               const float* pSrc2, int src2ObjStride, int src2ElemStride,
                                               float* pDst, int dstObjStride, int dstElemStride, int order,
                                               int count) {
  fourVectorRun(mat1(pSrc1, src1RowStride, src1ElemStride), vecS(pSrc2, src2ObjStride, src2ElemStride),
                vecS(pDst, dstObjStride, dstElemStride), order, count);
}

// Contiguous refers to the elements of a row or vector. The row stride and the two object strides
// are still free, so rows and vectors may have padding between them.
template <class T>
VlkStatusCode ownCholeskyBackSubst_mva_Contig(const T* pSrc1, int src1RowStride, const T* pSrc2, int src2ObjStride,
                                              T* pDst, int dstObjStride, int order, int count) {
  return solve<MvaContigK<T>, false>(mat1<true>(pSrc1, src1RowStride), vecS<true>(pSrc2, src2ObjStride),
                                     vecS<true>(pDst, dstObjStride), order, count);
}
// For float, orders 3 to 6 take the same four-vector road as the contiguous form and give the same
// values; the two part only in the backward grouping of the general orders.
template <class T>
VlkStatusCode ownCholeskyBackSubst_mva_Strided(const T* pSrc1, int src1RowStride, int src1ElemStride,
                                               const T* pSrc2, int src2ObjStride, int src2ElemStride, T* pDst,
                                               int dstObjStride, int dstElemStride, int order, int count) {
  return solve<MvaStridedK<T>, false>(mat1(pSrc1, src1RowStride, src1ElemStride),
                                      vecS(pSrc2, src2ObjStride, src2ElemStride),
                                      vecS(pDst, dstObjStride, dstElemStride), order, count);
}
// The kernel lacks quad, so when groupRun declines a run of orders 3 to 6 the vectors are solved
// singly instead of four at a time. The factor is still a plain matrix; only the vectors are
// reached through pointers.
template <class T>
VlkStatusCode ownCholeskyBackSubst_mva_L_Contig(const T* pSrc1, int src1RowStride, const T* const* ppSrc2,
                                                int src2PtrOffset, T* const* ppDst, int dstPtrOffset, int order,
                                                int count) {
  return solve<ArrContigK<T>, false>(mat1<true>(pSrc1, src1RowStride), vecL<true>(ppSrc2, src2PtrOffset),
                                     vecL<true, T>(ppDst, dstPtrOffset), order, count);
}
// Parity for both types and both sweeps, as in the other forms that take element strides, apart
// from the four-vector road of the standard layout.
template <class T>
VlkStatusCode ownCholeskyBackSubst_mva_L_Strided(const T* pSrc1, int src1RowStride, int src1ElemStride,
                                                 const T* const* ppSrc2, int src2PtrOffset, int src2ElemStride,
                                                 T* const* ppDst, int dstPtrOffset, int dstElemStride, int order,
                                                 int count) {
  return solve<ParityK, false>(mat1(pSrc1, src1RowStride, src1ElemStride), vecL(ppSrc2, src2PtrOffset, src2ElemStride),
                               vecL<false, T>(ppDst, dstPtrOffset, dstElemStride), order, count);
}
// leadAddr takes entry 0 of the solution's pointer array for every vector, so all vectors of a
// call have the same forward lead.
template <class T>
VlkStatusCode ownCholeskyBackSubst_mva_P(const T* const* ppSrc1, int src1PtrOffset, const T* const* ppSrc2,
                                         int src2PtrOffset, int src2ObjStride, T* const* ppDst, int dstPtrOffset,
                                         int dstObjStride, int order, int count) {
  return solve<ArrPerElemK<T>, false>(mat1P(ppSrc1, src1PtrOffset, order), vecP(ppSrc2, src2PtrOffset, src2ObjStride),
                                      vecP<T>(ppDst, dstPtrOffset, dstObjStride), order, count);
}

// ---- factor and right-hand-side pairs -----------------------------------------------------
template <class T>
VlkStatusCode ownCholeskyBackSubst_mava_Contig(const T* pSrc1, int src1ObjStride, int src1RowStride, const T* pSrc2,
                                               int src2ObjStride, T* pDst, int dstObjStride, int order, int count) {
  // PerPair is true, so object m of the factor goes with vector m of both other operands. For
  // float the backward sums of orders above 6 are blocked and the forward ones are Parity.
  return solve<ArrContigK<T>, true>(matS<true>(pSrc1, src1ObjStride, src1RowStride), vecS<true>(pSrc2, src2ObjStride),
                                    vecS<true>(pDst, dstObjStride), order, count);
}
// The element strides of the factor, right-hand side and solution are independent of one another.
// One that is not contiguous is enough for the callers to choose this form for all three.
template <class T>
VlkStatusCode ownCholeskyBackSubst_mava_Strided(const T* pSrc1, int src1ObjStride, int src1RowStride,
                                                int src1ElemStride, const T* pSrc2, int src2ObjStride,
                                                int src2ElemStride, T* pDst, int dstObjStride, int dstElemStride,
                                                int order, int count) {
  return solve<ParityK, true>(matS(pSrc1, src1ObjStride, src1RowStride, src1ElemStride),
                              vecS(pSrc2, src2ObjStride, src2ElemStride), vecS(pDst, dstObjStride, dstElemStride),
                              order, count);
}
// Each factor and each vector has its own pointer, so whether pairs may go side by side depends on
// the individual addresses, which is settled while the groups are formed.
template <class T>
VlkStatusCode ownCholeskyBackSubst_mava_L_Contig(const T* const* ppSrc1, int src1PtrOffset, int src1RowStride,
                                                 const T* const* ppSrc2, int src2PtrOffset, T* const* ppDst,
                                                 int dstPtrOffset, int order, int count) {
  return solve<ArrContigK<T>, true>(matL<true>(ppSrc1, src1PtrOffset, src1RowStride),
                                    vecL<true>(ppSrc2, src2PtrOffset), vecL<true, T>(ppDst, dstPtrOffset), order,
                                    count);
}
// Keeps Parity in the general orders, so its long sums match those of the strided standard layout
// and not those of the contiguous pointer form for float.
template <class T>
VlkStatusCode ownCholeskyBackSubst_mava_L_Strided(const T* const* ppSrc1, int src1PtrOffset, int src1RowStride,
                                                  int src1ElemStride, const T* const* ppSrc2, int src2PtrOffset,
                                                  int src2ElemStride, T* const* ppDst, int dstPtrOffset,
                                                  int dstElemStride, int order, int count) {
  return solve<ParityK, true>(matL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride),
                              vecL(ppSrc2, src2PtrOffset, src2ElemStride),
                              vecL<false, T>(ppDst, dstPtrOffset, dstElemStride), order, count);
}
// The one pair form whose kernel limit depends on the type: order 6 is solved in locals for float
// and through pairGroupsOrGeneral for double.
template <class T>
VlkStatusCode ownCholeskyBackSubst_mava_P(const T* const* ppSrc1, int src1PtrOffset, int src1ObjStride,
                                          const T* const* ppSrc2, int src2PtrOffset, int src2ObjStride,
                                          T* const* ppDst, int dstPtrOffset, int dstObjStride, int order,
                                          int count) {
  return solve<MavaPerElemK<T>, true>(matP(ppSrc1, src1PtrOffset, src1ObjStride, order),
                                      vecP(ppSrc2, src2PtrOffset, src2ObjStride),
                                      vecP<T>(ppDst, dstPtrOffset, dstObjStride), order, count);
}

// ---- parallel wrappers ----------------------------------------------------------------------
template <class T>
VlkStatusCode ownOMP_vlkmCholeskyBackSubst_mva(const T* pSrc1, int src1RowStride, int src1ElemStride,
                                               const T* pSrc2, int src2ObjStride, int src2ElemStride, T* pDst,
                                               int dstObjStride, int dstElemStride, int order, int count) {
  // The kernel is chosen once, before the vectors are split, and must be the one the serial path
  // of bsMva takes for the same strides. Otherwise crossing the parallel threshold would change
  // the grouping and with it the last bits.
  if (contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride))
    return solveChunks<MvaContigK<T>, false>(mat1<true>(pSrc1, src1RowStride), vecS<true>(pSrc2, src2ObjStride),
                                             vecS<true>(pDst, dstObjStride), order, count);
  // One element stride with a gap moves all three operands to the strided accessors, even if the
  // other two are contiguous.
  return solveChunks<MvaStridedK<T>, false>(mat1(pSrc1, src1RowStride, src1ElemStride),
                                            vecS(pSrc2, src2ObjStride, src2ElemStride),
                                            vecS(pDst, dstObjStride, dstElemStride), order, count);
}
// Splits the vectors over the team while all chunks read the one factor. The choice of kernel
// mirrors the serial end of bsMvaL.
template <class T>
VlkStatusCode ownOMP_vlkmCholeskyBackSubst_mva_L(const T* pSrc1, int src1RowStride, int src1ElemStride,
                                                 const T* const* ppSrc2, int src2PtrOffset, int src2ElemStride,
                                                 T* const* ppDst, int dstPtrOffset, int dstElemStride, int order,
                                                 int count) {
  if (contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride))
    return solveChunks<ArrContigK<T>, false>(mat1<true>(pSrc1, src1RowStride), vecL<true>(ppSrc2, src2PtrOffset),
                                             vecL<true, T>(ppDst, dstPtrOffset), order, count);
  // The general orders are summed by Parity here, so contiguous and strided float calls can differ
  // in the last bits, in parallel as in serial.
  return solveChunks<ParityK, false>(mat1(pSrc1, src1RowStride, src1ElemStride),
                                     vecL(ppSrc2, src2PtrOffset, src2ElemStride),
                                     vecL<false, T>(ppDst, dstPtrOffset, dstElemStride), order, count);
}
// There is no element stride in this layout and so no contiguous case to pick; the kernel is the
// serial one of ownCholeskyBackSubst_mva_P.
template <class T>
VlkStatusCode ownOMP_vlkmCholeskyBackSubst_mva_P(const T* const* ppSrc1, int src1PtrOffset, const T* const* ppSrc2,
                                                 int src2PtrOffset, int src2ObjStride, T* const* ppDst,
                                                 int dstPtrOffset, int dstObjStride, int order, int count) {
  return solveChunks<ArrPerElemK<T>, false>(mat1P(ppSrc1, src1PtrOffset, order),
                                            vecP(ppSrc2, src2PtrOffset, src2ObjStride),
                                            vecP<T>(ppDst, dstPtrOffset, dstObjStride), order, count);
}
// Here each chunk moves the factors too, so chunk start s reads factor s, right-hand side s and
// writes solution s.
template <class T>
VlkStatusCode ownOMP_vlkmCholeskyBackSubst_mava(const T* pSrc1, int src1ObjStride, int src1RowStride,
                                                int src1ElemStride, const T* pSrc2, int src2ObjStride,
                                                int src2ElemStride, T* pDst, int dstObjStride, int dstElemStride,
                                                int order, int count) {
  // The object and row strides do not enter the test, since the kernels reach whole matrices and
  // rows by address and only the elements within a row need to be adjacent.
  if (contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride))
    return solveChunks<ArrContigK<T>, true>(matS<true>(pSrc1, src1ObjStride, src1RowStride),
                                            vecS<true>(pSrc2, src2ObjStride), vecS<true>(pDst, dstObjStride), order,
                                            count);
  return solveChunks<ParityK, true>(matS(pSrc1, src1ObjStride, src1RowStride, src1ElemStride),
                                    vecS(pSrc2, src2ObjStride, src2ElemStride),
                                    vecS(pDst, dstObjStride, dstElemStride), order, count);
}
// Same choice of kernels as the serial end of bsMavaL; a change to either has to be made in both.
template <class T>
VlkStatusCode ownOMP_vlkmCholeskyBackSubst_mava_L(const T* const* ppSrc1, int src1PtrOffset, int src1RowStride,
                                                  int src1ElemStride, const T* const* ppSrc2, int src2PtrOffset,
                                                  int src2ElemStride, T* const* ppDst, int dstPtrOffset,
                                                  int dstElemStride, int order, int count) {
  if (contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride))
    return solveChunks<ArrContigK<T>, true>(matL<true>(ppSrc1, src1PtrOffset, src1RowStride),
                                            vecL<true>(ppSrc2, src2PtrOffset), vecL<true, T>(ppDst, dstPtrOffset),
                                            order, count);
  return solveChunks<ParityK, true>(matL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride),
                                    vecL(ppSrc2, src2PtrOffset, src2ElemStride),
                                    vecL<false, T>(ppDst, dstPtrOffset, dstElemStride), order, count);
}
// Keeps the type-dependent order limit of the serial form, so double order 6 takes the same road
// inside a chunk.
template <class T>
VlkStatusCode ownOMP_vlkmCholeskyBackSubst_mava_P(const T* const* ppSrc1, int src1PtrOffset, int src1ObjStride,
                                                  const T* const* ppSrc2, int src2PtrOffset, int src2ObjStride,
                                                  T* const* ppDst, int dstPtrOffset, int dstObjStride, int order,
                                                  int count) {
  return solveChunks<MavaPerElemK<T>, true>(matP(ppSrc1, src1PtrOffset, src1ObjStride, order),
                                            vecP(ppSrc2, src2PtrOffset, src2ObjStride),
                                            vecP<T>(ppDst, dstPtrOffset, dstObjStride), order, count);
}

// Kernel and wrapper names by element type.
inline constexpr auto ownCholeskyBackSubst_mv_32f_Contig = ownCholeskyBackSubst_mv_Contig<float>;
// Each of these names is a constant pointer to one instantiation, and naming it here is what makes
// the compiler generate the function. The entry points below call the templates directly and let
// the element type be deduced.
inline constexpr auto ownCholeskyBackSubst_mv_64f_Contig = ownCholeskyBackSubst_mv_Contig<double>;
inline constexpr auto ownCholeskyBackSubst_mv_32f_Strided = ownCholeskyBackSubst_mv_Strided<float>;
inline constexpr auto ownCholeskyBackSubst_mv_64f_Strided = ownCholeskyBackSubst_mv_Strided<double>;
inline constexpr auto ownCholeskyBackSubst_mv_32f_P = ownCholeskyBackSubst_mv_P<float>;
inline constexpr auto ownCholeskyBackSubst_mv_64f_P = ownCholeskyBackSubst_mv_P<double>;
inline constexpr auto ownCholeskyBackSubst_mva_32f_Contig = ownCholeskyBackSubst_mva_Contig<float>;
inline constexpr auto ownCholeskyBackSubst_mva_64f_Contig = ownCholeskyBackSubst_mva_Contig<double>;
inline constexpr auto ownCholeskyBackSubst_mva_32f_Strided = ownCholeskyBackSubst_mva_Strided<float>;
inline constexpr auto ownCholeskyBackSubst_mva_64f_Strided = ownCholeskyBackSubst_mva_Strided<double>;
inline constexpr auto ownCholeskyBackSubst_mva_32f_L_Contig = ownCholeskyBackSubst_mva_L_Contig<float>;
inline constexpr auto ownCholeskyBackSubst_mva_64f_L_Contig = ownCholeskyBackSubst_mva_L_Contig<double>;
inline constexpr auto ownCholeskyBackSubst_mva_32f_L_Strided = ownCholeskyBackSubst_mva_L_Strided<float>;
inline constexpr auto ownCholeskyBackSubst_mva_64f_L_Strided = ownCholeskyBackSubst_mva_L_Strided<double>;
inline constexpr auto ownCholeskyBackSubst_mva_32f_P = ownCholeskyBackSubst_mva_P<float>;
inline constexpr auto ownCholeskyBackSubst_mva_64f_P = ownCholeskyBackSubst_mva_P<double>;
inline constexpr auto ownCholeskyBackSubst_mava_32f_Contig = ownCholeskyBackSubst_mava_Contig<float>;
inline constexpr auto ownCholeskyBackSubst_mava_64f_Contig = ownCholeskyBackSubst_mava_Contig<double>;
inline constexpr auto ownCholeskyBackSubst_mava_32f_Strided = ownCholeskyBackSubst_mava_Strided<float>;
inline constexpr auto ownCholeskyBackSubst_mava_64f_Strided = ownCholeskyBackSubst_mava_Strided<double>;
inline constexpr auto ownCholeskyBackSubst_mava_32f_L_Contig = ownCholeskyBackSubst_mava_L_Contig<float>;
inline constexpr auto ownCholeskyBackSubst_mava_64f_L_Contig = ownCholeskyBackSubst_mava_L_Contig<double>;
inline constexpr auto ownCholeskyBackSubst_mava_32f_L_Strided = ownCholeskyBackSubst_mava_L_Strided<float>;
inline constexpr auto ownCholeskyBackSubst_mava_64f_L_Strided = ownCholeskyBackSubst_mava_L_Strided<double>;
inline constexpr auto ownCholeskyBackSubst_mava_32f_P = ownCholeskyBackSubst_mava_P<float>;
inline constexpr auto ownCholeskyBackSubst_mava_64f_P = ownCholeskyBackSubst_mava_P<double>;
// The parallel wrappers take the full set of element strides and test contiguity themselves, so
// each has one name per type where the kernels have a contiguous and a strided one.
inline constexpr auto ownOMP_vlkmCholeskyBackSubst_mva_32f = ownOMP_vlkmCholeskyBackSubst_mva<float>;
inline constexpr auto ownOMP_vlkmCholeskyBackSubst_mva_64f = ownOMP_vlkmCholeskyBackSubst_mva<double>;
inline constexpr auto ownOMP_vlkmCholeskyBackSubst_mva_32f_L = ownOMP_vlkmCholeskyBackSubst_mva_L<float>;
inline constexpr auto ownOMP_vlkmCholeskyBackSubst_mva_64f_L = ownOMP_vlkmCholeskyBackSubst_mva_L<double>;
inline constexpr auto ownOMP_vlkmCholeskyBackSubst_mva_32f_P = ownOMP_vlkmCholeskyBackSubst_mva_P<float>;
inline constexpr auto ownOMP_vlkmCholeskyBackSubst_mva_64f_P = ownOMP_vlkmCholeskyBackSubst_mva_P<double>;
inline constexpr auto ownOMP_vlkmCholeskyBackSubst_mava_32f = ownOMP_vlkmCholeskyBackSubst_mava<float>;
inline constexpr auto ownOMP_vlkmCholeskyBackSubst_mava_64f = ownOMP_vlkmCholeskyBackSubst_mava<double>;
inline constexpr auto ownOMP_vlkmCholeskyBackSubst_mava_32f_L = ownOMP_vlkmCholeskyBackSubst_mava_L<float>;
inline constexpr auto ownOMP_vlkmCholeskyBackSubst_mava_64f_L = ownOMP_vlkmCholeskyBackSubst_mava_L<double>;
inline constexpr auto ownOMP_vlkmCholeskyBackSubst_mava_32f_P = ownOMP_vlkmCholeskyBackSubst_mava_P<float>;
inline constexpr auto ownOMP_vlkmCholeskyBackSubst_mava_64f_P = ownOMP_vlkmCholeskyBackSubst_mava_P<double>;

// ---- entry points ------------------------------------------------------------------------------
namespace {

// Work measures, exact or saturating.
std::int64_t mvaMeasure(int order, int count) { return (work(order) + work(2) * count) * order; }
// The whole sum is multiplied by count, since every pair brings its own factor. In mvaMeasure only
// the second term grows with count, because the factor is shared.
std::int64_t mavaMeasure(int order, int count) { return (work(order) + 2) * order * count; }

// Compared with mvaMeasure by goesParallel. Contiguous and strided calls share the value, unlike
// the standard-layout pair form, which has one for each.
template <class T>
constexpr std::int64_t kMvaThrS = isFloat<T> ? 1200 : 720;
// Serves the pointer-per-object and pointer-per-element forms of mva for both element types.
constexpr std::int64_t kMvaThr = 720;
// mava: standard layout [contiguous, strided], pointer-per-object, pointer-per-element.
template <class T>
constexpr std::int64_t kMavaThrS[2] = {isFloat<T> ? 2050 : 1700, 1700};
// One value for both types, with contiguous and strided elements alike.
constexpr std::int64_t kMavaThrL = 1700;
// The larger value belongs to double here, the reverse of the contiguous standard layout, where
// float has the 2050.
template <class T>
constexpr std::int64_t kMavaThrP = isFloat<T> ? 1700 : 2050;

// A single vector offers nothing to split, so this goes from the checks to a kernel without
// measuring the work.
template <class T>
VlkStatusCode bsMv(const T* pSrc1, int s1RowS, int s1ElS, const T* pSrc2, int s2ElS, T* pDst, int dElS, int order) {
  // A non-zero status leaves before any operand is read or written. The calls are chained in the
  // order in which the arguments are tested, which decides the status reported when several are
  // bad.
  if (VlkStatusCode st = Check<T>().null(pSrc1, pSrc2, pDst).size(order).stride(s1RowS, s1ElS, s2ElS, dElS)) return st;
  // Once the elements are known to be adjacent the element strides carry no information, so they
  // are dropped from the call.
  if (contiguous<T>(s1ElS, s2ElS, dElS)) return ownCholeskyBackSubst_mv_Contig(pSrc1, s1RowS, pSrc2, pDst, order);
  return ownCholeskyBackSubst_mv_Strided(pSrc1, s1RowS, s1ElS, pSrc2, s2ElS, pDst, dElS, order);
}
// Offsets are checked in place of strides, because the elements are found through pointers. With
// no stride to inspect there is a single kernel to call.
template <class T>
VlkStatusCode bsMvP(const T* const* ppSrc1, int s1Off, const T* const* ppSrc2, int s2Off, T* const* ppDst, int dOff,
                    int order) {
  if (VlkStatusCode st = Check<T>().null(ppSrc1, ppSrc2, ppDst).size(order).offset(s1Off, s2Off, dOff)) return st;
  return ownCholeskyBackSubst_mv_P(ppSrc1, s1Off, ppSrc2, s2Off, ppDst, dOff, order);
}
// Three steps whose order matters: check the arguments, decide between team and caller by the
// amount of work, then pick the kernel by the element strides.
template <class T>
VlkStatusCode bsMva(const T* pSrc1, int s1RowS, int s1ElS, const T* pSrc2, int s2ObjS, int s2ElS, T* pDst, int dObjS,
                    int dElS, int order, int count) {
  // Here count is tested before the order and the strides, so a call with both a bad count and a
  // bad stride reports the count.
  if (VlkStatusCode st = Check<T>()
                             .null(pSrc1, pSrc2, pDst)
                             .count(count)
                             .size(order)
                             .stride(s1RowS, s1ElS, s2ObjS, s2ElS, dObjS, dElS))
    return st;
  // Measured only after the checks, so order and count are known to be acceptable when they are
  // multiplied.
  if (goesParallel(mvaMeasure(order, count), kMvaThrS<T>))
    return ownOMP_vlkmCholeskyBackSubst_mva(pSrc1, s1RowS, s1ElS, pSrc2, s2ObjS, s2ElS, pDst, dObjS, dElS, order,
                                            count);
  // The same test and the same two kernels as in the parallel wrapper, so the road taken does not
  // change how the sums are grouped.
  if (contiguous<T>(s1ElS, s2ElS, dElS))
    return ownCholeskyBackSubst_mva_Contig(pSrc1, s1RowS, pSrc2, s2ObjS, pDst, dObjS, order, count);
  return ownCholeskyBackSubst_mva_Strided(pSrc1, s1RowS, s1ElS, pSrc2, s2ObjS, s2ElS, pDst, dObjS, dElS, order, count);
}
// Pointer-per-object mva checks strides and offsets before the sizes.
template <class T>
VlkStatusCode bsMvaL(const T* pSrc1, int s1RowS, int s1ElS, const T* const* ppSrc2, int s2Off, int s2ElS,
                     T* const* ppDst, int dOff, int dElS, int order, int count) {
  // Moving these calls around would change which status a caller sees when more than one argument
  // is wrong.
  if (VlkStatusCode st = Check<T>()
                             .null(pSrc1, ppSrc2, ppDst)
                             .stride(s1RowS, s1ElS, s2ElS, dElS)
                             .offset(s2Off, dOff)
                             .size(order)
                             .count(count))
    return st;
  // Uses the threshold common to both types, so a float call goes parallel here with less work
  // than in the standard layout, where float needs 1200.
  if (goesParallel(mvaMeasure(order, count), kMvaThr))
    return ownOMP_vlkmCholeskyBackSubst_mva_L(pSrc1, s1RowS, s1ElS, ppSrc2, s2Off, s2ElS, ppDst, dOff, dElS, order,
                                              count);
  // The factor's element stride takes part in the test although the factor is not reached through
  // pointers: all three operands must be contiguous for the faster accessors.
  if (contiguous<T>(s1ElS, s2ElS, dElS))
    return ownCholeskyBackSubst_mva_L_Contig(pSrc1, s1RowS, ppSrc2, s2Off, ppDst, dOff, order, count);
  return ownCholeskyBackSubst_mva_L_Strided(pSrc1, s1RowS, s1ElS, ppSrc2, s2Off, s2ElS, ppDst, dOff, dElS, order,
                                            count);
}
// The factor has no object stride because it is shared, so only the strides of the right-hand
// sides and solutions are checked.
template <class T>
VlkStatusCode bsMvaP(const T* const* ppSrc1, int s1Off, const T* const* ppSrc2, int s2Off, int s2ObjS, T* const* ppDst,
                     int dOff, int dObjS, int order, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc1, ppSrc2, ppDst)
                             .count(count)
                             .size(order)
                             .stride(s2ObjS, dObjS)
                             .offset(s1Off, s2Off, dOff))
    return st;
  // The wrapper and the serial kernel use the same groupings, so this decides how the work is
  // spread and not how the sums are taken.
  if (goesParallel(mvaMeasure(order, count), kMvaThr))
    return ownOMP_vlkmCholeskyBackSubst_mva_P(ppSrc1, s1Off, ppSrc2, s2Off, s2ObjS, ppDst, dOff, dObjS, order, count);
  return ownCholeskyBackSubst_mva_P(ppSrc1, s1Off, ppSrc2, s2Off, s2ObjS, ppDst, dOff, dObjS, order, count);
}
// The only entry of this group where the layout influences the parallel decision as well as the
// kernel.
template <class T>
VlkStatusCode bsMava(const T* pSrc1, int s1ObjS, int s1RowS, int s1ElS, const T* pSrc2, int s2ObjS, int s2ElS,
                     T* pDst, int dObjS, int dElS, int order, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(pSrc1, pSrc2, pDst)
                             .count(count)
                             .size(order)
                             .stride(s1ObjS, s1RowS, s1ElS, s2ObjS, s2ElS, dObjS, dElS))
    return st;
  // Kept in a variable because it is needed twice: for the threshold and for the serial kernel.
  // The wrapper repeats the test on the same strides and so arrives at the same answer.
  const bool c = contiguous<T>(s1ElS, s2ElS, dElS);
  // Index 0 is contiguous and 1 strided. A contiguous float call is measured against 2050 and a
  // strided one against 1700; for double both entries are 1700.
  if (goesParallel(mavaMeasure(order, count), kMavaThrS<T>[c ? 0 : 1]))
    return ownOMP_vlkmCholeskyBackSubst_mava(pSrc1, s1ObjS, s1RowS, s1ElS, pSrc2, s2ObjS, s2ElS, pDst, dObjS, dElS,
                                             order, count);
  if (c) return ownCholeskyBackSubst_mava_Contig(pSrc1, s1ObjS, s1RowS, pSrc2, s2ObjS, pDst, dObjS, order, count);
  return ownCholeskyBackSubst_mava_Strided(pSrc1, s1ObjS, s1RowS, s1ElS, pSrc2, s2ObjS, s2ElS, pDst, dObjS, dElS,
                                           order, count);
}
// Factors, right-hand sides and solutions are each reached through a pointer array with a byte or
// element offset, so offsets are checked together with the strides inside the objects.
template <class T>
VlkStatusCode bsMavaL(const T* const* ppSrc1, int s1Off, int s1RowS, int s1ElS, const T* const* ppSrc2, int s2Off,
                      int s2ElS, T* const* ppDst, int dOff, int dElS, int order, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc1, ppSrc2, ppDst)
                             .count(count)
                             .size(order)
                             .stride(s1RowS, s1ElS, s2ElS, dElS)
                             .offset(s1Off, s2Off, dOff))
    return st;
  // The threshold does not depend on contiguity, so the strides are looked at only afterwards, by
  // the wrapper or by the serial choice below.
  if (goesParallel(mavaMeasure(order, count), kMavaThrL))
    return ownOMP_vlkmCholeskyBackSubst_mava_L(ppSrc1, s1Off, s1RowS, s1ElS, ppSrc2, s2Off, s2ElS, ppDst, dOff, dElS,
                                               order, count);
  if (contiguous<T>(s1ElS, s2ElS, dElS))
    return ownCholeskyBackSubst_mava_L_Contig(ppSrc1, s1Off, s1RowS, ppSrc2, s2Off, ppDst, dOff, order, count);
  return ownCholeskyBackSubst_mava_L_Strided(ppSrc1, s1Off, s1RowS, s1ElS, ppSrc2, s2Off, s2ElS, ppDst, dOff, dElS,
                                             order, count);
}
// The object strides step from one pair to the next for the same pointer entry, which is why they
// are checked although there are no row or element strides.
template <class T>
VlkStatusCode bsMavaP(const T* const* ppSrc1, int s1Off, int s1ObjS, const T* const* ppSrc2, int s2Off, int s2ObjS,
                      T* const* ppDst, int dOff, int dObjS, int order, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc1, ppSrc2, ppDst)
                             .count(count)
                             .size(order)
                             .stride(s1ObjS, s2ObjS, dObjS)
                             .offset(s1Off, s2Off, dOff))
    return st;
  // With this threshold a double call needs more work than a float call before the team is used.
  if (goesParallel(mavaMeasure(order, count), kMavaThrP<T>))
    return ownOMP_vlkmCholeskyBackSubst_mava_P(ppSrc1, s1Off, s1ObjS, ppSrc2, s2Off, s2ObjS, ppDst, dOff, dObjS, order,
                                               count);
  return ownCholeskyBackSubst_mava_P(ppSrc1, s1Off, s1ObjS, ppSrc2, s2Off, s2ObjS, ppDst, dOff, dObjS, order, count);
}

}  // namespace
}  // namespace vlkm

using namespace vlkm;

extern "C" {
// C linkage allows no overloading, so the element type and layout are spelled out in the exported
// names. Each function only forwards its arguments, and the template's type is deduced from the
// pointers.
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mv_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2ElemStride, float* pDst, int dstElemStride, int order) { return bsMv(pSrc1, src1RowStride, src1ElemStride, pSrc2, src2ElemStride, pDst, dstElemStride, order); }
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mv_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2ElemStride, double* pDst, int dstElemStride, int order) { return bsMv(pSrc1, src1RowStride, src1ElemStride, pSrc2, src2ElemStride, pDst, dstElemStride, order); }
// The offsets take the place of the row and element strides, and order alone gives the number of
// elements looked up.
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mv_32f_P(const float* const* ppSrc1, int src1PtrOffset, const float* const* ppSrc2, int src2PtrOffset, float* const* ppDst, int dstPtrOffset, int order) { return bsMvP(ppSrc1, src1PtrOffset, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset, order); }
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mv_64f_P(const double* const* ppSrc1, int src1PtrOffset, const double* const* ppSrc2, int src2PtrOffset, double* const* ppDst, int dstPtrOffset, int order) { return bsMvP(ppSrc1, src1PtrOffset, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset, order); }
// One factor for count right-hand sides: only the second source and the destination have an object
// stride.
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mva_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2ObjStride, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int order, int count) { return bsMva(pSrc1, src1RowStride, src1ElemStride, pSrc2, src2ObjStride, src2ElemStride, pDst, dstObjStride, dstElemStride, order, count); }
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mva_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2ObjStride, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int order, int count) { return bsMva(pSrc1, src1RowStride, src1ElemStride, pSrc2, src2ObjStride, src2ElemStride, pDst, dstObjStride, dstElemStride, order, count); }
// Vectors are given by pointer, so an offset replaces the object stride of the standard layout
// while the element stride remains.
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mva_32f_L(const float* pSrc1, int src1RowStride, int src1ElemStride, const float* const* ppSrc2, int src2PtrOffset, int src2ElemStride, float* const* ppDst, int dstPtrOffset, int dstElemStride, int order, int count) { return bsMvaL(pSrc1, src1RowStride, src1ElemStride, ppSrc2, src2PtrOffset, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, order, count); }
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mva_64f_L(const double* pSrc1, int src1RowStride, int src1ElemStride, const double* const* ppSrc2, int src2PtrOffset, int src2ElemStride, double* const* ppDst, int dstPtrOffset, int dstElemStride, int order, int count) { return bsMvaL(pSrc1, src1RowStride, src1ElemStride, ppSrc2, src2PtrOffset, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, order, count); }
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mva_32f_P(const float* const* ppSrc1, int src1PtrOffset, const float* const* ppSrc2, int src2PtrOffset, int src2ObjStride, float* const* ppDst, int dstPtrOffset, int dstObjStride, int order, int count) { return bsMvaP(ppSrc1, src1PtrOffset, ppSrc2, src2PtrOffset, src2ObjStride, ppDst, dstPtrOffset, dstObjStride, order, count); }
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mva_64f_P(const double* const* ppSrc1, int src1PtrOffset, const double* const* ppSrc2, int src2PtrOffset, int src2ObjStride, double* const* ppDst, int dstPtrOffset, int dstObjStride, int order, int count) { return bsMvaP(ppSrc1, src1PtrOffset, ppSrc2, src2PtrOffset, src2ObjStride, ppDst, dstPtrOffset, dstObjStride, order, count); }
// One factor per right-hand side, so the first source gains an object stride ahead of its row and
// element strides. These are all plain ints in a row, and swapping two of them compiles silently.
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mava_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2ObjStride, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int order, int count) { return bsMava(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, pSrc2, src2ObjStride, src2ElemStride, pDst, dstObjStride, dstElemStride, order, count); }
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mava_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2ObjStride, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int order, int count) { return bsMava(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, pSrc2, src2ObjStride, src2ElemStride, pDst, dstObjStride, dstElemStride, order, count); }
// Every operand has its own pointer array and offset here; the row stride belongs to the factors
// alone.
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mava_32f_L(const float* const* ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const float* const* ppSrc2, int src2PtrOffset, int src2ElemStride, float* const* ppDst, int dstPtrOffset, int dstElemStride, int order, int count) { return bsMavaL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, ppSrc2, src2PtrOffset, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, order, count); }
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mava_64f_L(const double* const* ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const double* const* ppSrc2, int src2PtrOffset, int src2ElemStride, double* const* ppDst, int dstPtrOffset, int dstElemStride, int order, int count) { return bsMavaL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, ppSrc2, src2PtrOffset, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, order, count); }
// Offsets and object strides are given for all three operands, with the offset first in each
// group.
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mava_32f_P(const float* const* ppSrc1, int src1PtrOffset, int src1ObjStride, const float* const* ppSrc2, int src2PtrOffset, int src2ObjStride, float* const* ppDst, int dstPtrOffset, int dstObjStride, int order, int count) { return bsMavaP(ppSrc1, src1PtrOffset, src1ObjStride, ppSrc2, src2PtrOffset, src2ObjStride, ppDst, dstPtrOffset, dstObjStride, order, count); }
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mava_64f_P(const double* const* ppSrc1, int src1PtrOffset, int src1ObjStride, const double* const* ppSrc2, int src2PtrOffset, int src2ObjStride, double* const* ppDst, int dstPtrOffset, int dstObjStride, int order, int count) { return bsMavaP(ppSrc1, src1PtrOffset, src1ObjStride, ppSrc2, src2PtrOffset, src2ObjStride, ppDst, dstPtrOffset, dstObjStride, order, count); }
}
