// Determinants of pointer-per-object arrays whose rows follow one another
// (double orders 3 to 5, float 5): the kernel's pairs (the trailing-rows expansion,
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

#include <type_traits>

#include "frame/access.h"
#include "frame/parallel.h"
#include "solvers/det_carry.h"
#include "solvers/det_lanes.h"
#include "solvers/det_minors.h"
#include "solvers/det_walk.h"
#include "solvers/det_work.h"

namespace vlkm {
namespace {

using V = lanes::D2;  // two matrices a register, in double (float elements widened)
template <int N, class T>
inline constexpr auto kTrail = minors::trailingRows<64>(N, std::is_same_v<T, float>);

inline VlkStatusCode kernel(const double** pp, int off, int row, int order, void* buffer, double* dst, int count) {
  return ownDet_ma_64f_L_Kernel(pp, off, row, order, static_cast<double*>(buffer), dst, count);
}
inline VlkStatusCode kernel(const float** pp, int off, int row, int order, void* buffer, float* dst, int count) {
  return ownDet_ma_32f_L_Kernel(pp, off, row, order, static_cast<float*>(buffer), dst, count);
}

// Matrices m and m + 1 (entries p0, p1) of order N, true with both results
// stored.
template <int N, class T>
[[gnu::always_inline]] inline bool pair(const char* p0, const char* p1, const Plain<T>& dst, idx m) {
  constexpr idx el = idx(sizeof(T)), row = N * el;  // row: a row's bytes, and the rows' step
  constexpr const auto& P = kTrail<N, T>;
  const walk::Span d{walk::at(dst.addr(m)), walk::at(dst.addr(m + 1)) + sizeof(T)};
  if (d.meets(walk::Span{walk::at(p1), walk::at(p1) + std::uintptr_t(N * row)})) return false;
  V e[N][N];
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) {
      const char* p[2] = {p0 + i * row + j * el, p1 + i * row + j * el};
      e[i][j] = lanes::Lanes<V>::template load<T>(p, 0);
    }
  V v[P.count];
  minors::evalProgram<P>(e, v);
  if (__builtin_expect(detcarry::anySuspect<T>(v[P.det]), 0)) return false;
  dst.st(m, T(lanes::Lanes<V>::lane(v[P.det], 0)));
  dst.st(m + 1, T(lanes::Lanes<V>::lane(v[P.det], 1)));
  return true;
}

template <int N, class T>
[[gnu::noinline]] void rowsRun(const T** pp, int off, int row, int order, void* buffer, T* pDst, idx count) {
  const auto dst = plain(pDst);
  idx m = 0;
  for (; m + 2 <= count; m += 2)
    if (!pair<N>(entry(pp, m) + off, entry(pp, m + 1) + off, dst, m))
      kernel(pp + m, off, row, order, buffer, pDst + m, 2);
  if (m < count) kernel(pp + m, off, row, order, buffer, pDst + m, int(count - m));
}
template <class T>
void rowsRunOf(const T** pp, int off, int row, int order, void* buffer, T* dst, idx count) {
  if constexpr (sizeof(T) == 8) {
    if (order == 3) return rowsRun<3>(pp, off, row, order, buffer, dst, count);
    if (order == 4) return rowsRun<4>(pp, off, row, order, buffer, dst, count);
  }
  rowsRun<5>(pp, off, row, order, buffer, dst, count);
}

// The kernel's chunks (float: in blocks with hints, as the kernel's are;
// the blocks start at even matrices, so the pairs are the same).
template <class T>
VlkStatusCode rows(const T** pp, int off, int row, int order, T* buffer, T* dst, int count, bool parallel) {
  if (!parallel) {
    rowsRunOf(pp, off, row, order, buffer, dst, count);
    return vlkStatusOk;
  }
  const auto run = [&](idx s, idx len, void* buf) {
    rowsRunOf(pp + s, off, row, order, buf, dst + s, len);
    return vlkStatusOk;
  };
  const Frame f{false, workBytes<T>(order), buffer};
  if constexpr (sizeof(T) == 4)
    return runChunksAhead(count, f, Ahead(count, aheadOf(matL<true>(ptrs(pp), off, row), order, order)), run);
  else
    return runChunks(count, f, run);
}

}  // namespace

VlkStatusCode ownDet_ma_64f_L_Rows(const double** pp, int off, int row, int order, double* buffer, double* dst,
                                   int count, bool parallel) {
  return rows(pp, off, row, order, buffer, dst, count, parallel);
}
VlkStatusCode ownDet_ma_32f_L_Rows(const float** pp, int off, int row, int order, float* buffer, float* dst,
                                   int count, bool parallel) {
  return rows(pp, off, row, order, buffer, dst, count, parallel);
}

}  // namespace vlkm
