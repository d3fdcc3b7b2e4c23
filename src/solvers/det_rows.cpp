// Determinants of double 4x4 pointer-per-object arrays whose rows follow one
// another: the kernel's pairs (the trailing-rows expansion, two matrices a
// register, det.cpp) with each element's offset from its matrix a constant,
// where the kernel's general offsets take registers that the pairs' values
// need. A pair goes here only where the kernel would take it the same way
// and its results are plain: where its first result lands in the second
// matrix's source (the kernel then takes the matrices one by one), or a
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
constexpr idx kRow = 4 * idx(sizeof(double));  // a row's bytes, and the rows' step
constexpr idx kBytes = 4 * kRow;                // a matrix's bytes
inline constexpr auto kTrail4 = minors::trailingRows<64>(4, false);

// Matrices m and m + 1 (entries p0, p1), true with both results stored.
[[gnu::always_inline]] inline bool pair(const char* p0, const char* p1, const Plain<double>& dst, idx m) {
  // The kernel's test: no result of the pair in the second matrix's source.
  const walk::Span d{walk::at(dst.addr(m)), walk::at(dst.addr(m + 1)) + sizeof(double)};
  if (d.meets(walk::Span{walk::at(p1), walk::at(p1) + std::uintptr_t(kBytes)})) return false;
  V e[4][4];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const char* p[2] = {p0 + i * kRow + j * idx(sizeof(double)), p1 + i * kRow + j * idx(sizeof(double))};
      e[i][j] = lanes::Lanes<V>::template load<double>(p, 0);
    }
  V v[kTrail4.count];
  minors::evalProgram<kTrail4>(e, v);
  if (__builtin_expect(detcarry::anySuspect<double>(v[kTrail4.det]), 0)) return false;
  dst.st(m, lanes::Lanes<V>::lane(v[kTrail4.det], 0));
  dst.st(m + 1, lanes::Lanes<V>::lane(v[kTrail4.det], 1));
  return true;
}

[[gnu::noinline]] void rowsRun(const double** pp, int off, int row, int order, double* buffer, double* pDst,
                               idx count) {
  const auto dst = plain(pDst);
  idx m = 0;
  for (; m + 2 <= count; m += 2)
    if (!pair(entry(pp, m) + off, entry(pp, m + 1) + off, dst, m))
      ownDet_ma_64f_L_Kernel(pp + m, off, row, order, buffer, pDst + m, 2);
  if (m < count) ownDet_ma_64f_L_Kernel(pp + m, off, row, order, buffer, pDst + m, int(count - m));
}

}  // namespace

VlkStatusCode ownDet_ma_64f_L_Rows(const double** pp, int off, int row, int order, double* buffer, double* dst,
                                   int count, bool parallel) {
  if (!parallel) {
    rowsRun(pp, off, row, order, buffer, dst, count);
    return vlkStatusOk;
  }
  return runChunks(count, Frame{false, workBytes<double>(order), buffer}, [&](idx s, idx len, void* buf) {
    rowsRun(pp + s, off, row, order, static_cast<double*>(buf), dst + s, len);
    return vlkStatusOk;
  });
}

}  // namespace vlkm
