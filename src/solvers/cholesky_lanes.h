// What the lane roads of the Cholesky factorisation share: the lanes as the
// kernels' accessors, and whether pairs of matrices may go side by side.
#pragma once

#include <cstdint>

#include "frame/access.h"
#include "solvers/cholesky_kernels.h"
#include "solvers/det_walk.h"
#include "solvers/tiles.h"

namespace vlkm {
namespace chol {

// A pair reads both sources before it stores either result: the one-by-one
// order's effect exactly where matrix m's destination shares no byte with
// matrix m+1's source (a result written over the next source is read there
// as such). pairsApart answers for every pair of a call: the standard layout
// as the closed-form walks do (source and destination apart, or in place on
// matrices apart from one another); pointer-per-element operands by their
// lower-triangle entries, object m against object m+1 (the same for every m).
// Pointer-per-object operands answer pair by pair (nextApart).
template <int N, class S, class D>
bool pairsApart(const S& src, const D& dst, idx count) {
  if constexpr (walk::perGroup<S>) return true;
  else return !walk::spanOf(src, N, count).meets(walk::spanOf(dst, N, count)) || walk::inPlaceApart(src, dst, N);
}
template <int N, class T>
bool pairsApart(const MatP<T>& src, const MatP<T>& dst, idx) {
  for (idx i = 0; i < N; ++i)
    for (idx j = 0; j <= i; ++j) {
      const std::uintptr_t d = walk::at(dst.addr(0, i, j));
      for (idx r = 0; r < N; ++r)
        for (idx c = 0; c <= r; ++c) {
          const std::uintptr_t s = walk::at(src.addr(0, r, c)) + std::uintptr_t(src.obj);
          if (walk::Span{d, d + sizeof(T)}.meets(walk::Span{s, s + sizeof(T)})) return false;
        }
    }
  return true;
}
template <int N, class S, class D>
bool nextApart(const S& src, const D& dst, idx m) {
  if constexpr (walk::perGroup<S>) {
    using T = typename S::value_type;
    const walk::Span d{walk::at(dst.addr(m, 0, 0)), walk::at(dst.addr(m, N - 1, N - 1)) + sizeof(T)};
    const walk::Span s{walk::at(src.addr(m + 1, 0, 0)), walk::at(src.addr(m + 1, N - 1, N - 1)) + sizeof(T)};
    return !d.meets(s);
  } else {
    return true;
  }
}

// A register tile of four float or two double matrices (lane type V) as the
// kernels' source and destination, and a group's tile read element by
// element where the kernels use it (tiles.h: g.template ld<N>(r, c)).
template <int N, class V = chol::F4>
struct TileIn {
  const decltype(V::v) (&x)[N][N];
  V ld(idx r, idx c) const { return V{x[r][c]}; }
};
template <int N, class V = chol::F4>
struct TileOut {
  decltype(V::v) (&x)[N][N];
  void st(idx r, idx c, V v) const { x[r][c] = v.v; }
};
template <int N, class V, class G>
struct TileRead {
  G g;
  V ld(idx r, idx c) const { return V{g.template ld<N>(int(r), int(c))}; }
};
}  // namespace chol
}  // namespace vlkm
