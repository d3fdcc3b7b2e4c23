// LUBackSubst: solutions of A x = b from an LU factorisation (factored matrix
// and pivot array), for one right-hand side (mv), many right-hand sides against
// one factor (mva) and factor/right-hand-side pairs (mava).
//
// Kernels differ in how they group the long sums of orders 1, 2 and 7+ (paired,
// or blocked by eight or four with or without a lead-in to a 16-byte boundary),
// in whether orders 3 to 6 divide or multiply by reciprocals computed once per
// call, in the store order of orders 3 to 6, and, for contiguous float mva, in
// the inverse-factor form used from three right-hand sides per run upwards.
// Back-substitution tests no value and always succeeds once its arguments pass.
#include <cstdint>
#include <type_traits>

#include "frame/access.h"
#include "frame/check.h"
#include "frame/measure.h"
#include "frame/parallel.h"
#include "solvers/lubacksubst_inverse.h"
#include "solvers/lubacksubst_kernels.h"
#include "solvers/lubacksubst_order2.h"
#include "solvers/lubacksubst_pairs.h"
#include "vlkm.h"

namespace vlkm {
namespace {

using lubs::Blocked;
using lubs::ElemAddress;
using lubs::EntryAddress;
using lubs::Form;
using lubs::Lead;
using lubs::Paired;
using lubs::solveRun;
using lubs::Sum;

template <class T>
constexpr bool isFloat = sizeof(T) == 4;

// Groupings of the long sums by kernel family.
using PairedSum = Sum<Paired>;
// Single-vector contiguous kernels: blocked with a lead-in to the solution's 16-byte boundary.
template <class T>
using ContigLeadSum = std::conditional_t<isFloat<T>, Sum<Blocked<8, Lead::Addr>, ElemAddress>,
                                         Sum<Blocked<4, Lead::Addr>, ElemAddress>>;
// Pointer-per-element kernels: float blocked with a lead-in by the ppDst entries.
template <class T>
using PerElemSum = std::conditional_t<isFloat<T>, Sum<Blocked<8, Lead::Addr>, EntryAddress>, PairedSum>;
// Pointer-per-object kernels: blocked without a lead-in (double strided: paired).
template <class T>
using PerObjContigSum = std::conditional_t<isFloat<T>, Sum<Blocked<8, Lead::None>>, Sum<Blocked<4, Lead::None>>>;
template <class T>
using PerObjStridedSum = std::conditional_t<isFloat<T>, Sum<Blocked<8, Lead::None>>, PairedSum>;

// Forms: per-pair solves divide and store in index order; one-factor solves
// multiply by reciprocals, contiguous ones store the last element first.
using Pairs = Form<true, false, false, false>;
using OneFactor = Form<false, true, false, false>;
using OneFactorLastFirst = Form<false, true, true, false>;
template <class T>
using OneFactorContigS = Form<false, true, true, isFloat<T>>;

// One factor, substitution form: the vectors in lanes where they may go
// (lubacksubst_kernels.h), else the kernel's own walk. Inverse-factor form:
// the first vectors in lanes where they may go (lubacksubst_inverse.cpp), the
// rest by the kernel.
template <class S, class Fm, class F, class B, class D>
VlkStatusCode oneFactorRun(const F& lu, const Plain<int>& piv, const B& b, const D& dst, idx n, idx count) {
  if constexpr (!Fm::inverse)
    if (lubs::laneSolve<Fm>(lu, piv, b, dst, n, count)) return vlkStatusOk;
  if constexpr (Fm::inverse)
    if (const idx q = lubs::ownLUBackSubst_InverseLanes(lu, piv, b, dst, n, count))
      return q == count ? vlkStatusOk : solveRun<S, Fm>(lu, piv, b.at(q), dst.at(q), n, count - q);
  return solveRun<S, Fm>(lu, piv, b, dst, n, count);
}

// Pairs from .. to-1 of a run by the kernel's walk.
template <class S, class F, class B, class D>
void pairsAlone(const F& lu, const Plain<int>& piv, const B& b, const D& dst, idx n, idx from, idx to) {
  solveRun<S, Pairs>(lu.at(from), piv.at(from), b.at(from), dst.at(from), n, to - from);
}
// Pairs with contiguous elements, orders 3 to 6 a register of pairs at a time
// where a group goes (lubacksubst_pairs.cpp), the other pairs by the kernel's
// walk; the other orders by the walk.
template <class S, class F, class B, class D>
VlkStatusCode pairs(const F& lu, const Plain<int>& piv, const B& b, const D& dst, idx n, idx count) {
  if (n >= 3 && n <= 6 && lubs::ownLUBackSubst_PairsN(lu, piv, b, dst, n, count, &pairsAlone<S, F, B, D>))
    return vlkStatusOk;
  return solveRun<S, Pairs>(lu, piv, b, dst, n, count);
}
// Pairs of pointer-per-element factors: orders 3 to 6 a register of pairs at a
// time where a group goes (lubacksubst_pairs.cpp), the other pairs by the
// kernel's walk; order 2 in lanes from the first pair to the first group the
// road declines (lubacksubst_order2.cpp), the rest by the kernel's walk.
template <class S, class F, class B, class D>
VlkStatusCode pairsP(const F& lu, const Plain<int>& piv, const B& b, const D& dst, idx n, idx count) {
  if (n >= 3 && n <= 6 && lubs::ownLUBackSubst_PairsN(lu, piv, b, dst, n, count, &pairsAlone<S, F, B, D>))
    return vlkStatusOk;
  const idx m = n == 2 ? lubs::ownLUBackSubst_Pairs2(lu, piv, b, dst, 0, count) : 0;
  return solveRun<S, Pairs>(lu.at(m), piv.at(m), b.at(m), dst.at(m), n, count - m);
}

constexpr std::int64_t kMvaThreshold = 700;
constexpr std::int64_t kMavaThreshold = 1200;

std::int64_t mvaMeasure(int order, int count) { return (work(order) + work(2) * count) * order; }
std::int64_t mavaMeasure(int order, int count) { return (work(order) + 2) * order * count; }

}  // namespace

// ---- single right-hand side ------------------------------------------------------------
template <class T>
VlkStatusCode ownLUBackSubst_mv_Contig(const T* pSrc1, int src1RowStride, const int* pSrcPivots, const T* pSrc2,
                                       T* pDst, int order) {
  return solveRun<ContigLeadSum<T>, Pairs>(mat1<true>(pSrc1, src1RowStride), plain(pSrcPivots, order),
                                    vec1<true>(pSrc2), vec1<true>(pDst), order, 1);
}
template <class T>
VlkStatusCode ownLUBackSubst_mv_Strided(const T* pSrc1, int src1RowStride, int src1ElemStride, const int* pSrcPivots,
                                        const T* pSrc2, int src2ElemStride, T* pDst, int dstElemStride, int order) {
  return solveRun<PairedSum, Pairs>(mat1(pSrc1, src1RowStride, src1ElemStride), plain(pSrcPivots, order),
                             vec1(pSrc2, src2ElemStride), vec1(pDst, dstElemStride), order, 1);
}
template <class T>
VlkStatusCode ownLUBackSubst_mv_P(const T** ppSrc1, int src1PtrOffset, const int* pSrcPivots, const T** ppSrc2,
                                  int src2PtrOffset, T** ppDst, int dstPtrOffset, int order) {
  return solveRun<PerElemSum<T>, Pairs>(mat1P(ptrs(ppSrc1), src1PtrOffset, order), plain(pSrcPivots, order),
                                 vec1P(ptrs(ppSrc2), src2PtrOffset), vec1P(ptrs(ppDst), dstPtrOffset), order, 1);
}

// ---- many right-hand sides, one factor -----------------------------------------------------
// The operands of one call; the parallel wrappers advance only b and dst.
template <class T>
VlkStatusCode ownLUBackSubst_mva_Contig(const T* pSrc1, int src1RowStride, const int* pSrcPivots, const T* pSrc2,
                                        int src2ObjStride, T* pDst, int dstObjStride, int order, int count) {
  return oneFactorRun<PairedSum, OneFactorContigS<T>>(mat1<true>(pSrc1, src1RowStride), plain(pSrcPivots, order),
                             vecS<true>(pSrc2, src2ObjStride), vecS<true>(pDst, dstObjStride), order, count);
}
template <class T>
VlkStatusCode ownLUBackSubst_mva_Strided(const T* pSrc1, int src1RowStride, int src1ElemStride, const int* pSrcPivots,
                                         const T* pSrc2, int src2ObjStride, int src2ElemStride, T* pDst,
                                         int dstObjStride, int dstElemStride, int order, int count) {
  return solveRun<PairedSum, OneFactor>(mat1(pSrc1, src1RowStride, src1ElemStride), plain(pSrcPivots, order),
                             vecS(pSrc2, src2ObjStride, src2ElemStride), vecS(pDst, dstObjStride, dstElemStride),
                             order, count);
}
template <class T>
VlkStatusCode ownLUBackSubst_mva_L_Contig(const T* pSrc1, int src1RowStride, const int* pSrcPivots, const T** ppSrc2,
                                          int src2PtrOffset, T** ppDst, int dstPtrOffset, int order, int count) {
  return oneFactorRun<PerObjContigSum<T>, OneFactorLastFirst>(mat1<true>(pSrc1, src1RowStride), plain(pSrcPivots, order),
                                      vecL<true>(ptrs(ppSrc2), src2PtrOffset), vecL<true>(ptrs(ppDst), dstPtrOffset),
                                      order, count);
}
template <class T>
VlkStatusCode ownLUBackSubst_mva_L_Strided(const T* pSrc1, int src1RowStride, int src1ElemStride,
                                           const int* pSrcPivots, const T** ppSrc2, int src2PtrOffset,
                                           int src2ElemStride, T** ppDst, int dstPtrOffset, int dstElemStride,
                                           int order, int count) {
  return solveRun<PerObjStridedSum<T>, OneFactor>(mat1(pSrc1, src1RowStride, src1ElemStride), plain(pSrcPivots, order),
      vecL(ptrs(ppSrc2), src2PtrOffset, src2ElemStride), vecL(ptrs(ppDst), dstPtrOffset, dstElemStride), order, count);
}
template <class T>
VlkStatusCode ownLUBackSubst_mva_P(const T** ppSrc1, int src1PtrOffset, const int* pSrcPivots, const T** ppSrc2,
                                   int src2PtrOffset, int src2ObjStride, T** ppDst, int dstPtrOffset,
                                   int dstObjStride, int order, int count) {
  return oneFactorRun<PerElemSum<T>, OneFactor>(mat1P(ptrs(ppSrc1), src1PtrOffset, order), plain(pSrcPivots, order),
                                 vecP(ptrs(ppSrc2), src2PtrOffset, src2ObjStride),
                                 vecP(ptrs(ppDst), dstPtrOffset, dstObjStride), order, count);
}

// ---- factor and right-hand-side pairs ---------------------------------------------------------
template <class T>
VlkStatusCode ownLUBackSubst_mava_Contig(const T* pSrc1, int src1ObjStride, int src1RowStride, const int* pSrcPivots,
                                         const T* pSrc2, int src2ObjStride, T* pDst, int dstObjStride, int order,
                                         int count) {
  return pairs<PairedSum>(matS<true>(pSrc1, src1ObjStride, src1RowStride), plain(pSrcPivots, order),
                          vecS<true>(pSrc2, src2ObjStride), vecS<true>(pDst, dstObjStride), order, count);
}
template <class T>
VlkStatusCode ownLUBackSubst_mava_Strided(const T* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride,
                                          const int* pSrcPivots, const T* pSrc2, int src2ObjStride,
                                          int src2ElemStride, T* pDst, int dstObjStride, int dstElemStride, int order,
                                          int count) {
  return solveRun<PairedSum, Pairs>(matS(pSrc1, src1ObjStride, src1RowStride, src1ElemStride),
                             plain(pSrcPivots, order), vecS(pSrc2, src2ObjStride, src2ElemStride),
                             vecS(pDst, dstObjStride, dstElemStride), order, count);
}
template <class T>
VlkStatusCode ownLUBackSubst_mava_L_Contig(const T** ppSrc1, int src1PtrOffset, int src1RowStride,
                                           const int* pSrcPivots, const T** ppSrc2, int src2PtrOffset, T** ppDst,
                                           int dstPtrOffset, int order, int count) {
  return pairs<PerObjContigSum<T>>(matL<true>(ptrs(ppSrc1), src1PtrOffset, src1RowStride), plain(pSrcPivots, order),
                                   vecL<true>(ptrs(ppSrc2), src2PtrOffset), vecL<true>(ptrs(ppDst), dstPtrOffset),
                                   order, count);
}
template <class T>
VlkStatusCode ownLUBackSubst_mava_L_Strided(const T** ppSrc1, int src1PtrOffset, int src1RowStride,
                                            int src1ElemStride, const int* pSrcPivots, const T** ppSrc2,
                                            int src2PtrOffset, int src2ElemStride, T** ppDst, int dstPtrOffset,
                                            int dstElemStride, int order, int count) {
  return solveRun<PerObjStridedSum<T>, Pairs>(matL(ptrs(ppSrc1), src1PtrOffset, src1RowStride, src1ElemStride),
                                       plain(pSrcPivots, order), vecL(ptrs(ppSrc2), src2PtrOffset, src2ElemStride),
                                       vecL(ptrs(ppDst), dstPtrOffset, dstElemStride), order, count);
}
template <class T>
VlkStatusCode ownLUBackSubst_mava_P(const T** ppSrc1, int src1PtrOffset, int src1ObjStride, const int* pSrcPivots,
                                    const T** ppSrc2, int src2PtrOffset, int src2ObjStride, T** ppDst,
                                    int dstPtrOffset, int dstObjStride, int order, int count) {
  return pairsP<PerElemSum<T>>(matP(ptrs(ppSrc1), src1PtrOffset, src1ObjStride, order), plain(pSrcPivots, order),
                               vecP(ptrs(ppSrc2), src2PtrOffset, src2ObjStride),
                               vecP(ptrs(ppDst), dstPtrOffset, dstObjStride), order, count);
}

// ---- parallel wrappers ----------------------------------------------------------------------
// Each chunk runs the serial kernel of its layout and contiguity on its own
// right-hand sides and solutions (and, for pairs, its own factors and pivot
// arrays). An mva chunk keeps the one factor and pivot array of the call.
namespace {

template <class S, class Fm, class F, class B, class D>
VlkStatusCode chunksOneFactor(const F& lu, const Plain<int>& piv, const B& b, const D& dst,
                              int order, int count) {
  auto run = [&](idx s, idx len, void*) { return oneFactorRun<S, Fm>(lu, piv, b.at(s), dst.at(s), order, len); };
  if constexpr (scattered<B>)
    return runChunksAhead(count, {}, Ahead(count, aheadOf(b, order, 1), aheadOf(dst, order, 1)), run);
  else
    return runChunks(count, {}, run);
}
template <class S, class F, class B, class D>
VlkStatusCode chunksPairs(const F& lu, const Plain<int>& piv, const B& b, const D& dst, int order, int count) {
  auto run = [&](idx s, idx len, void*) {
    if constexpr (std::is_same_v<F, MatP<typename F::value_type>>)
      return pairsP<S>(lu.at(s), piv.at(s), b.at(s), dst.at(s), order, len);
    else if constexpr (F::contig)
      return pairs<S>(lu.at(s), piv.at(s), b.at(s), dst.at(s), order, len);
    else
      return solveRun<S, Pairs>(lu.at(s), piv.at(s), b.at(s), dst.at(s), order, len);
  };
  if constexpr (scattered<F>)
    return runChunksAhead(count, {}, Ahead(count, aheadOf(lu, order, order), aheadOf(b, order, 1), aheadOf(dst, order, 1)),
                          run);
  else
    return runChunks(count, {}, run);
}

}  // namespace

template <class T>
VlkStatusCode ownOMP_vlkmLUBackSubst_mva(const T* pSrc1, int src1RowStride, int src1ElemStride, const int* pSrcPivots,
                                         const T* pSrc2, int src2ObjStride, int src2ElemStride, T* pDst,
                                         int dstObjStride, int dstElemStride, int order, int count) {
  const auto piv = plain(pSrcPivots, order);
  if (contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride))
    return chunksOneFactor<PairedSum, OneFactorContigS<T>>(mat1<true>(pSrc1, src1RowStride), piv,
                                      vecS<true>(pSrc2, src2ObjStride), vecS<true>(pDst, dstObjStride), order, count);
  return chunksOneFactor<PairedSum, OneFactor>(mat1(pSrc1, src1RowStride, src1ElemStride), piv,
                                    vecS(pSrc2, src2ObjStride, src2ElemStride),
                                    vecS(pDst, dstObjStride, dstElemStride), order, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmLUBackSubst_mva_L(const T* pSrc1, int src1RowStride, int src1ElemStride,
                                           const int* pSrcPivots, const T** ppSrc2, int src2PtrOffset,
                                           int src2ElemStride, T** ppDst, int dstPtrOffset, int dstElemStride,
                                           int order, int count) {
  const auto piv = plain(pSrcPivots, order);
  if (contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride))
    return chunksOneFactor<PerObjContigSum<T>, OneFactorLastFirst>(mat1<true>(pSrc1, src1RowStride), piv,
                                               vecL<true>(ptrs(ppSrc2), src2PtrOffset),
                                               vecL<true>(ptrs(ppDst), dstPtrOffset), order, count);
  return chunksOneFactor<PerObjStridedSum<T>, OneFactor>(mat1(pSrc1, src1RowStride, src1ElemStride), piv,
                                              vecL(ptrs(ppSrc2), src2PtrOffset, src2ElemStride),
                                              vecL(ptrs(ppDst), dstPtrOffset, dstElemStride), order, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmLUBackSubst_mva_P(const T** ppSrc1, int src1PtrOffset, const int* pSrcPivots,
                                           const T** ppSrc2, int src2PtrOffset, int src2ObjStride, T** ppDst,
                                           int dstPtrOffset, int dstObjStride, int order, int count) {
  return chunksOneFactor<PerElemSum<T>, OneFactor>(mat1P(ptrs(ppSrc1), src1PtrOffset, order),
                                        plain(pSrcPivots, order), vecP(ptrs(ppSrc2), src2PtrOffset, src2ObjStride),
                                        vecP(ptrs(ppDst), dstPtrOffset, dstObjStride), order, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmLUBackSubst_mava(const T* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride,
                                          const int* pSrcPivots, const T* pSrc2, int src2ObjStride,
                                          int src2ElemStride, T* pDst, int dstObjStride, int dstElemStride, int order,
                                          int count) {
  const auto piv = plain(pSrcPivots, order);
  if (contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride))
    return chunksPairs<PairedSum>(matS<true>(pSrc1, src1ObjStride, src1RowStride), piv,
                                  vecS<true>(pSrc2, src2ObjStride), vecS<true>(pDst, dstObjStride), order, count);
  return chunksPairs<PairedSum>(matS(pSrc1, src1ObjStride, src1RowStride, src1ElemStride), piv,
                                vecS(pSrc2, src2ObjStride, src2ElemStride), vecS(pDst, dstObjStride, dstElemStride),
                                order, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmLUBackSubst_mava_L(const T** ppSrc1, int src1PtrOffset, int src1RowStride,
                                            int src1ElemStride, const int* pSrcPivots, const T** ppSrc2,
                                            int src2PtrOffset, int src2ElemStride, T** ppDst, int dstPtrOffset,
                                            int dstElemStride, int order, int count) {
  const auto piv = plain(pSrcPivots, order);
  if (contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride))
    return chunksPairs<PerObjContigSum<T>>(matL<true>(ptrs(ppSrc1), src1PtrOffset, src1RowStride), piv,
                                           vecL<true>(ptrs(ppSrc2), src2PtrOffset),
                                           vecL<true>(ptrs(ppDst), dstPtrOffset), order, count);
  return chunksPairs<PerObjStridedSum<T>>(matL(ptrs(ppSrc1), src1PtrOffset, src1RowStride, src1ElemStride), piv,
                                          vecL(ptrs(ppSrc2), src2PtrOffset, src2ElemStride),
                                          vecL(ptrs(ppDst), dstPtrOffset, dstElemStride), order, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmLUBackSubst_mava_P(const T** ppSrc1, int src1PtrOffset, int src1ObjStride,
                                            const int* pSrcPivots, const T** ppSrc2, int src2PtrOffset,
                                            int src2ObjStride, T** ppDst, int dstPtrOffset, int dstObjStride,
                                            int order, int count) {
  return chunksPairs<PerElemSum<T>>(matP(ptrs(ppSrc1), src1PtrOffset, src1ObjStride, order), plain(pSrcPivots, order),
                                    vecP(ptrs(ppSrc2), src2PtrOffset, src2ObjStride),
                                    vecP(ptrs(ppDst), dstPtrOffset, dstObjStride), order, count);
}

// Kernel and wrapper names by element type.
inline constexpr auto ownLUBackSubst_mv_32f_Contig = ownLUBackSubst_mv_Contig<float>;
inline constexpr auto ownLUBackSubst_mv_64f_Contig = ownLUBackSubst_mv_Contig<double>;
inline constexpr auto ownLUBackSubst_mv_32f_Strided = ownLUBackSubst_mv_Strided<float>;
inline constexpr auto ownLUBackSubst_mv_64f_Strided = ownLUBackSubst_mv_Strided<double>;
inline constexpr auto ownLUBackSubst_mv_32f_P = ownLUBackSubst_mv_P<float>;
inline constexpr auto ownLUBackSubst_mv_64f_P = ownLUBackSubst_mv_P<double>;
inline constexpr auto ownLUBackSubst_mva_32f_Contig = ownLUBackSubst_mva_Contig<float>;
inline constexpr auto ownLUBackSubst_mva_64f_Contig = ownLUBackSubst_mva_Contig<double>;
inline constexpr auto ownLUBackSubst_mva_32f_Strided = ownLUBackSubst_mva_Strided<float>;
inline constexpr auto ownLUBackSubst_mva_64f_Strided = ownLUBackSubst_mva_Strided<double>;
inline constexpr auto ownLUBackSubst_mva_32f_L_Contig = ownLUBackSubst_mva_L_Contig<float>;
inline constexpr auto ownLUBackSubst_mva_64f_L_Contig = ownLUBackSubst_mva_L_Contig<double>;
inline constexpr auto ownLUBackSubst_mva_32f_L_Strided = ownLUBackSubst_mva_L_Strided<float>;
inline constexpr auto ownLUBackSubst_mva_64f_L_Strided = ownLUBackSubst_mva_L_Strided<double>;
inline constexpr auto ownLUBackSubst_mva_32f_P = ownLUBackSubst_mva_P<float>;
inline constexpr auto ownLUBackSubst_mva_64f_P = ownLUBackSubst_mva_P<double>;
inline constexpr auto ownLUBackSubst_mava_32f_Contig = ownLUBackSubst_mava_Contig<float>;
inline constexpr auto ownLUBackSubst_mava_64f_Contig = ownLUBackSubst_mava_Contig<double>;
inline constexpr auto ownLUBackSubst_mava_32f_Strided = ownLUBackSubst_mava_Strided<float>;
inline constexpr auto ownLUBackSubst_mava_64f_Strided = ownLUBackSubst_mava_Strided<double>;
inline constexpr auto ownLUBackSubst_mava_32f_L_Contig = ownLUBackSubst_mava_L_Contig<float>;
inline constexpr auto ownLUBackSubst_mava_64f_L_Contig = ownLUBackSubst_mava_L_Contig<double>;
inline constexpr auto ownLUBackSubst_mava_32f_L_Strided = ownLUBackSubst_mava_L_Strided<float>;
inline constexpr auto ownLUBackSubst_mava_64f_L_Strided = ownLUBackSubst_mava_L_Strided<double>;
inline constexpr auto ownLUBackSubst_mava_32f_P = ownLUBackSubst_mava_P<float>;
inline constexpr auto ownLUBackSubst_mava_64f_P = ownLUBackSubst_mava_P<double>;
inline constexpr auto ownOMP_vlkmLUBackSubst_mva_32f = ownOMP_vlkmLUBackSubst_mva<float>;
inline constexpr auto ownOMP_vlkmLUBackSubst_mva_64f = ownOMP_vlkmLUBackSubst_mva<double>;
inline constexpr auto ownOMP_vlkmLUBackSubst_mva_32f_L = ownOMP_vlkmLUBackSubst_mva_L<float>;
inline constexpr auto ownOMP_vlkmLUBackSubst_mva_64f_L = ownOMP_vlkmLUBackSubst_mva_L<double>;
inline constexpr auto ownOMP_vlkmLUBackSubst_mva_32f_P = ownOMP_vlkmLUBackSubst_mva_P<float>;
inline constexpr auto ownOMP_vlkmLUBackSubst_mva_64f_P = ownOMP_vlkmLUBackSubst_mva_P<double>;
inline constexpr auto ownOMP_vlkmLUBackSubst_mava_32f = ownOMP_vlkmLUBackSubst_mava<float>;
inline constexpr auto ownOMP_vlkmLUBackSubst_mava_64f = ownOMP_vlkmLUBackSubst_mava<double>;
inline constexpr auto ownOMP_vlkmLUBackSubst_mava_32f_L = ownOMP_vlkmLUBackSubst_mava_L<float>;
inline constexpr auto ownOMP_vlkmLUBackSubst_mava_64f_L = ownOMP_vlkmLUBackSubst_mava_L<double>;
inline constexpr auto ownOMP_vlkmLUBackSubst_mava_32f_P = ownOMP_vlkmLUBackSubst_mava_P<float>;
inline constexpr auto ownOMP_vlkmLUBackSubst_mava_64f_P = ownOMP_vlkmLUBackSubst_mava_P<double>;

// ---- entry points ----------------------------------------------------------------------------
namespace {

template <class T>
VlkStatusCode mvS(const T* pSrc1, int src1RowStride, int src1ElemStride, const int* pSrcPivots, const T* pSrc2,
                  int src2ElemStride, T* pDst, int dstElemStride, int order) {
  if (VlkStatusCode st = Check<T>()
                             .null(pSrc1, pSrcPivots, pSrc2, pDst)
                             .size(order)
                             .stride(src1RowStride, src1ElemStride, src2ElemStride, dstElemStride))
    return st;
  if (contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride))
    return ownLUBackSubst_mv_Contig(pSrc1, src1RowStride, pSrcPivots, pSrc2, pDst, order);
  return ownLUBackSubst_mv_Strided(pSrc1, src1RowStride, src1ElemStride, pSrcPivots, pSrc2, src2ElemStride, pDst,
                                   dstElemStride, order);
}
template <class T>
VlkStatusCode mvP(const T** ppSrc1, int src1PtrOffset, const int* pSrcPivots, const T** ppSrc2, int src2PtrOffset,
                  T** ppDst, int dstPtrOffset, int order) {
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc1, pSrcPivots, ppSrc2, ppDst)
                             .size(order)
                             .offset(src1PtrOffset, src2PtrOffset, dstPtrOffset))
    return st;
  return ownLUBackSubst_mv_P(ppSrc1, src1PtrOffset, pSrcPivots, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset, order);
}

template <class T>
VlkStatusCode mvaS(const T* pSrc1, int src1RowStride, int src1ElemStride, const int* pSrcPivots, const T* pSrc2,
                   int src2ObjStride, int src2ElemStride, T* pDst, int dstObjStride, int dstElemStride, int order,
                   int count) {
  if (VlkStatusCode st =
          Check<T>()
              .null(pSrc1, pSrcPivots, pSrc2, pDst)
              .count(count)
              .size(order)
              .stride(src1RowStride, src1ElemStride, src2ObjStride, src2ElemStride, dstObjStride, dstElemStride))
    return st;
  if (goesParallel(mvaMeasure(order, count), kMvaThreshold))
    return ownOMP_vlkmLUBackSubst_mva(pSrc1, src1RowStride, src1ElemStride, pSrcPivots, pSrc2, src2ObjStride,
                                      src2ElemStride, pDst, dstObjStride, dstElemStride, order, count);
  if (contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride))
    return ownLUBackSubst_mva_Contig(pSrc1, src1RowStride, pSrcPivots, pSrc2, src2ObjStride, pDst, dstObjStride,
                                     order, count);
  return ownLUBackSubst_mva_Strided(pSrc1, src1RowStride, src1ElemStride, pSrcPivots, pSrc2, src2ObjStride,
                                    src2ElemStride, pDst, dstObjStride, dstElemStride, order, count);
}
template <class T>
VlkStatusCode mvaL(const T* pSrc1, int src1RowStride, int src1ElemStride, const int* pSrcPivots, const T** ppSrc2,
                   int src2PtrOffset, int src2ElemStride, T** ppDst, int dstPtrOffset, int dstElemStride, int order,
                   int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(pSrc1, pSrcPivots, ppSrc2, ppDst)
                             .count(count)
                             .size(order)
                             .stride(src1RowStride, src1ElemStride, src2ElemStride, dstElemStride)
                             .offset(src2PtrOffset, dstPtrOffset))
    return st;
  if (goesParallel(mvaMeasure(order, count), kMvaThreshold))
    return ownOMP_vlkmLUBackSubst_mva_L(pSrc1, src1RowStride, src1ElemStride, pSrcPivots, ppSrc2, src2PtrOffset,
                                        src2ElemStride, ppDst, dstPtrOffset, dstElemStride, order, count);
  if (contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride))
    return ownLUBackSubst_mva_L_Contig(pSrc1, src1RowStride, pSrcPivots, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset,
                                       order, count);
  return ownLUBackSubst_mva_L_Strided(pSrc1, src1RowStride, src1ElemStride, pSrcPivots, ppSrc2, src2PtrOffset,
                                      src2ElemStride, ppDst, dstPtrOffset, dstElemStride, order, count);
}
template <class T>
VlkStatusCode mvaP(const T** ppSrc1, int src1PtrOffset, const int* pSrcPivots, const T** ppSrc2, int src2PtrOffset,
                   int src2ObjStride, T** ppDst, int dstPtrOffset, int dstObjStride, int order, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc1, pSrcPivots, ppSrc2, ppDst)
                             .count(count)
                             .size(order)
                             .stride(src2ObjStride, dstObjStride)
                             .offset(src1PtrOffset, src2PtrOffset, dstPtrOffset))
    return st;
  if (goesParallel(mvaMeasure(order, count), kMvaThreshold))
    return ownOMP_vlkmLUBackSubst_mva_P(ppSrc1, src1PtrOffset, pSrcPivots, ppSrc2, src2PtrOffset, src2ObjStride, ppDst,
                                        dstPtrOffset, dstObjStride, order, count);
  return ownLUBackSubst_mva_P(ppSrc1, src1PtrOffset, pSrcPivots, ppSrc2, src2PtrOffset, src2ObjStride, ppDst,
                              dstPtrOffset, dstObjStride, order, count);
}

template <class T>
VlkStatusCode mavaS(const T* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const int* pSrcPivots,
                    const T* pSrc2, int src2ObjStride, int src2ElemStride, T* pDst, int dstObjStride,
                    int dstElemStride, int order, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(pSrc1, pSrcPivots, pSrc2, pDst)
                             .count(count)
                             .size(order)
                             .stride(src1ObjStride, src1RowStride, src1ElemStride, src2ObjStride, src2ElemStride,
                                     dstObjStride, dstElemStride))
    return st;
  if (goesParallel(mavaMeasure(order, count), kMavaThreshold))
    return ownOMP_vlkmLUBackSubst_mava(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, pSrcPivots, pSrc2,
                                       src2ObjStride, src2ElemStride, pDst, dstObjStride, dstElemStride, order, count);
  if (contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride))
    return ownLUBackSubst_mava_Contig(pSrc1, src1ObjStride, src1RowStride, pSrcPivots, pSrc2, src2ObjStride, pDst,
                                      dstObjStride, order, count);
  return ownLUBackSubst_mava_Strided(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, pSrcPivots, pSrc2,
                                     src2ObjStride, src2ElemStride, pDst, dstObjStride, dstElemStride, order, count);
}
template <class T>
VlkStatusCode mavaL(const T** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride,
                    const int* pSrcPivots, const T** ppSrc2, int src2PtrOffset, int src2ElemStride, T** ppDst,
                    int dstPtrOffset, int dstElemStride, int order, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc1, pSrcPivots, ppSrc2, ppDst)
                             .count(count)
                             .size(order)
                             .stride(src1RowStride, src1ElemStride, src2ElemStride, dstElemStride)
                             .offset(src1PtrOffset, src2PtrOffset, dstPtrOffset))
    return st;
  if (goesParallel(mavaMeasure(order, count), kMavaThreshold))
    return ownOMP_vlkmLUBackSubst_mava_L(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, pSrcPivots, ppSrc2,
                                         src2PtrOffset, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, order,
                                         count);
  if (contiguous<T>(src1ElemStride, src2ElemStride, dstElemStride))
    return ownLUBackSubst_mava_L_Contig(ppSrc1, src1PtrOffset, src1RowStride, pSrcPivots, ppSrc2, src2PtrOffset, ppDst,
                                        dstPtrOffset, order, count);
  return ownLUBackSubst_mava_L_Strided(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, pSrcPivots, ppSrc2,
                                       src2PtrOffset, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, order, count);
}
template <class T>
VlkStatusCode mavaP(const T** ppSrc1, int src1PtrOffset, int src1ObjStride, const int* pSrcPivots, const T** ppSrc2,
                    int src2PtrOffset, int src2ObjStride, T** ppDst, int dstPtrOffset, int dstObjStride, int order,
                    int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc1, pSrcPivots, ppSrc2, ppDst)
                             .count(count)
                             .size(order)
                             .stride(src1ObjStride, src2ObjStride, dstObjStride)
                             .offset(src1PtrOffset, src2PtrOffset, dstPtrOffset))
    return st;
  if (goesParallel(mavaMeasure(order, count), kMavaThreshold))
    return ownOMP_vlkmLUBackSubst_mava_P(ppSrc1, src1PtrOffset, src1ObjStride, pSrcPivots, ppSrc2, src2PtrOffset,
                                         src2ObjStride, ppDst, dstPtrOffset, dstObjStride, order, count);
  return ownLUBackSubst_mava_P(ppSrc1, src1PtrOffset, src1ObjStride, pSrcPivots, ppSrc2, src2PtrOffset, src2ObjStride,
                               ppDst, dstPtrOffset, dstObjStride, order, count);
}

}  // namespace
}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmLUBackSubst_mv_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, const int* pSrcPivots, const float* pSrc2, int src2ElemStride, float* pDst, int dstElemStride, int order) { return mvS(pSrc1, src1RowStride, src1ElemStride, pSrcPivots, pSrc2, src2ElemStride, pDst, dstElemStride, order); }
VLKM_API VlkStatusCode vlkmLUBackSubst_mv_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, const int* pSrcPivots, const double* pSrc2, int src2ElemStride, double* pDst, int dstElemStride, int order) { return mvS(pSrc1, src1RowStride, src1ElemStride, pSrcPivots, pSrc2, src2ElemStride, pDst, dstElemStride, order); }
VLKM_API VlkStatusCode vlkmLUBackSubst_mv_32f_P(const float** ppSrc1, int src1PtrOffset, const int* pSrcPivots, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset, int order) { return mvP(ppSrc1, src1PtrOffset, pSrcPivots, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset, order); }
VLKM_API VlkStatusCode vlkmLUBackSubst_mv_64f_P(const double** ppSrc1, int src1PtrOffset, const int* pSrcPivots, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset, int order) { return mvP(ppSrc1, src1PtrOffset, pSrcPivots, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset, order); }
VLKM_API VlkStatusCode vlkmLUBackSubst_mva_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, const int* pSrcPivots, const float* pSrc2, int src2ObjStride, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int order, int count) { return mvaS(pSrc1, src1RowStride, src1ElemStride, pSrcPivots, pSrc2, src2ObjStride, src2ElemStride, pDst, dstObjStride, dstElemStride, order, count); }
VLKM_API VlkStatusCode vlkmLUBackSubst_mva_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, const int* pSrcPivots, const double* pSrc2, int src2ObjStride, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int order, int count) { return mvaS(pSrc1, src1RowStride, src1ElemStride, pSrcPivots, pSrc2, src2ObjStride, src2ElemStride, pDst, dstObjStride, dstElemStride, order, count); }
VLKM_API VlkStatusCode vlkmLUBackSubst_mva_32f_L(const float* pSrc1, int src1RowStride, int src1ElemStride, const int* pSrcPivots, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstElemStride, int order, int count) { return mvaL(pSrc1, src1RowStride, src1ElemStride, pSrcPivots, ppSrc2, src2PtrOffset, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, order, count); }
VLKM_API VlkStatusCode vlkmLUBackSubst_mva_64f_L(const double* pSrc1, int src1RowStride, int src1ElemStride, const int* pSrcPivots, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstElemStride, int order, int count) { return mvaL(pSrc1, src1RowStride, src1ElemStride, pSrcPivots, ppSrc2, src2PtrOffset, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, order, count); }
VLKM_API VlkStatusCode vlkmLUBackSubst_mva_32f_P(const float** ppSrc1, int src1PtrOffset, const int* pSrcPivots, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int order, int count) { return mvaP(ppSrc1, src1PtrOffset, pSrcPivots, ppSrc2, src2PtrOffset, src2ObjStride, ppDst, dstPtrOffset, dstObjStride, order, count); }
VLKM_API VlkStatusCode vlkmLUBackSubst_mva_64f_P(const double** ppSrc1, int src1PtrOffset, const int* pSrcPivots, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int order, int count) { return mvaP(ppSrc1, src1PtrOffset, pSrcPivots, ppSrc2, src2PtrOffset, src2ObjStride, ppDst, dstPtrOffset, dstObjStride, order, count); }
VLKM_API VlkStatusCode vlkmLUBackSubst_mava_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const int* pSrcPivots, const float* pSrc2, int src2ObjStride, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int order, int count) { return mavaS(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, pSrcPivots, pSrc2, src2ObjStride, src2ElemStride, pDst, dstObjStride, dstElemStride, order, count); }
VLKM_API VlkStatusCode vlkmLUBackSubst_mava_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const int* pSrcPivots, const double* pSrc2, int src2ObjStride, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int order, int count) { return mavaS(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, pSrcPivots, pSrc2, src2ObjStride, src2ElemStride, pDst, dstObjStride, dstElemStride, order, count); }
VLKM_API VlkStatusCode vlkmLUBackSubst_mava_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const int* pSrcPivots, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstElemStride, int order, int count) { return mavaL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, pSrcPivots, ppSrc2, src2PtrOffset, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, order, count); }
VLKM_API VlkStatusCode vlkmLUBackSubst_mava_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const int* pSrcPivots, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstElemStride, int order, int count) { return mavaL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, pSrcPivots, ppSrc2, src2PtrOffset, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, order, count); }
VLKM_API VlkStatusCode vlkmLUBackSubst_mava_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const int* pSrcPivots, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int order, int count) { return mavaP(ppSrc1, src1PtrOffset, src1ObjStride, pSrcPivots, ppSrc2, src2PtrOffset, src2ObjStride, ppDst, dstPtrOffset, dstObjStride, order, count); }
VLKM_API VlkStatusCode vlkmLUBackSubst_mava_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const int* pSrcPivots, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int order, int count) { return mavaP(ppSrc1, src1PtrOffset, src1ObjStride, pSrcPivots, ppSrc2, src2PtrOffset, src2ObjStride, ppDst, dstPtrOffset, dstObjStride, order, count); }
}
