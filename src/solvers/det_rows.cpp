// Determinants of double pointer-per-object arrays of orders 3 to 5 whose
// rows follow one another: the kernel's pairs (the trailing-rows expansion,
// two matrices a register, det.cpp) with each element's offset from its
// matrix a constant, where the kernel's general offsets take registers that
// the pairs' values need. A pair goes here only where the kernel's own pair
// would give its results: where a result of the pair lands in the second
// matrix's source (the kernel may then take the matrices one by one), or a
// result is zero, infinite or NaN (the kernel carries it further, and which
// of two NaN operands a NaN result keeps is the kernel's code's choice), the
// pair stores nothing here and the kernel itself runs it; so does a last odd
// matrix. Pairs go from the array's first matrix, as the kernel's do, so
// every result has the kernel's bits.
#include "solvers/det_rows.h"

#include "frame/access.h"
#include "frame/parallel.h"
#include "solvers/det_carry.h"
#include "solvers/det_lanes.h"
#include "solvers/det_minors.h"
#include "solvers/det_walk.h"
#include "solvers/det_work.h"

namespace vlkm {
namespace {

using V = lanes::D2;
constexpr idx kEl = idx(sizeof(double));
template <int N>
inline constexpr auto kTrail = minors::trailingRows<64>(N, false);

// Matrices m and m + 1 (entries p0, p1) of order N, true with both results
// stored.
template <int N>
[[gnu::always_inline]] inline bool pair(const char* p0, const char* p1, const Plain<double>& dst, idx m) {
  constexpr idx row = N * kEl;  // a row's bytes, and the rows' step
  constexpr const auto& P = kTrail<N>;
  const walk::Span d{walk::at(dst.addr(m)), walk::at(dst.addr(m + 1)) + sizeof(double)};
  if (d.meets(walk::Span{walk::at(p1), walk::at(p1) + std::uintptr_t(N * row)})) return false;
  V e[N][N];
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) {
      const char* p[2] = {p0 + i * row + j * kEl, p1 + i * row + j * kEl};
      e[i][j] = lanes::Lanes<V>::template load<double>(p, 0);
    }
  V v[P.count];
  minors::evalProgram<P>(e, v);
  if (__builtin_expect(detcarry::anySuspect<double>(v[P.det]), 0)) return false;
  dst.st(m, lanes::Lanes<V>::lane(v[P.det], 0));
  dst.st(m + 1, lanes::Lanes<V>::lane(v[P.det], 1));
  return true;
}

template <int N>
[[gnu::noinline]] void rowsRun(const double** pp, int off, int row, int order, double* buffer, double* pDst,
                               idx count) {
  const auto dst = plain(pDst);
  idx m = 0;
  for (; m + 2 <= count; m += 2)
    if (!pair<N>(entry(pp, m) + off, entry(pp, m + 1) + off, dst, m))
      ownDet_ma_64f_L_Kernel(pp + m, off, row, order, buffer, pDst + m, 2);
  if (m < count) ownDet_ma_64f_L_Kernel(pp + m, off, row, order, buffer, pDst + m, int(count - m));
}
void rowsRunOf(const double** pp, int off, int row, int order, double* buffer, double* dst, idx count) {
  switch (order) {
    case 3: return rowsRun<3>(pp, off, row, order, buffer, dst, count);
    case 4: return rowsRun<4>(pp, off, row, order, buffer, dst, count);
    default: return rowsRun<5>(pp, off, row, order, buffer, dst, count);
  }
}

}  // namespace

VlkStatusCode ownDet_ma_64f_L_Rows(const double** pp, int off, int row, int order, double* buffer, double* dst,
                                   int count, bool parallel) {
  const auto run = [&](idx s, idx len, void* buf) {
    rowsRunOf(pp + s, off, row, order, static_cast<double*>(buf), dst + s, len);
    return vlkStatusOk;
  };
  // Matrices scattered through memory: blocks, each block's matrices asked
  // for while the one before runs (every block starts a pair).
  const Ahead ahead(count, aheadOf(matL<true>(ptrs(pp), off, row), order, order));
  if (!parallel) return runAhead(count, buffer, ahead, run);
  return runChunksAhead(count, Frame{false, workBytes<double>(order), buffer}, ahead, run);
}

}  // namespace vlkm
