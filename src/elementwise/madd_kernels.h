// Element-wise matrix addition and subtraction with a plain first operand.
//
// Every result element is one IEEE operation in the element type (Add:
// first + second, Sub: first - second), rounded once. The kernels are written
// once on accessors: a plain or transposed second source (Trans<>), array or
// single operands (Single<>), in any layout.
//
// Two ways through an array, which differ only when the destination shares
// memory with a source:
//   seqRun     element by element in the order objects, rows, columns; the two
//              source values of an element are read right before its result is
//              stored, single operands are read anew for every object.
//   blockRun   square orders 3 to 6: the single operand is read once per call,
//              then every object reads all its source values before its first
//              store (so an object computed in place is always exact).
#pragma once

#include "frame/access.h"
#include "vlkm.h"

namespace vlkm {
namespace madd {

struct Add {
  template <class T>
  static T f(T a, T b) {
    return a + b;
  }
};
struct Sub {
  template <class T>
  static T f(T a, T b) {
    return a - b;
  }
};

template <class Op, class A, class B, class D>
VlkStatusCode seqRun(const A a, const B b, const D d, idx width, idx height, idx count) {
  if (count < 1 || width < 1 || height < 1) return vlkStatusOk;
  for (idx m = 0; m < count; ++m)
    for (idx r = 0; r < height; ++r)
      for (idx c = 0; c < width; ++c) d.st(m, r, c, Op::f(a.ld(m, r, c), b.ld(m, r, c)));
  return vlkStatusOk;
}

// Values of one n x n operand, row-major.
template <int N, class A, class T>
void readAll(const A& a, idx m, T* v) {
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c) v[r * N + c] = a.ld(m, r, c);
}

// ColumnStores: results stored column by column (pointer-per-element layout),
// else row by row.
template <int N, bool ColumnStores, class Op, class A, class B, class D>
void blockOrder(const A a, const B b, const D d, idx count) {
  using T = typename D::value_type;
  T va[N * N], vb[N * N];
  if constexpr (isSingle<A>) readAll<N>(a, 0, va);
  if constexpr (isSingle<B>) readAll<N>(b, 0, vb);
  for (idx m = 0; m < count; ++m) {
    if constexpr (!isSingle<A>) readAll<N>(a, m, va);
    if constexpr (!isSingle<B>) readAll<N>(b, m, vb);
    if constexpr (ColumnStores) {
      for (int c = 0; c < N; ++c)
        for (int r = 0; r < N; ++r) d.st(m, r, c, Op::f(va[r * N + c], vb[r * N + c]));
    } else {
      for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c) d.st(m, r, c, Op::f(va[r * N + c], vb[r * N + c]));
    }
  }
}

template <bool ColumnStores, class Op, class A, class B, class D>
VlkStatusCode blockRun(const A a, const B b, const D d, idx width, idx height, idx count) {
  if (count < 1) return vlkStatusOk;
  if (width == height) switch (width) {
      case 3: blockOrder<3, ColumnStores, Op>(a, b, d, count); return vlkStatusOk;
      case 4: blockOrder<4, ColumnStores, Op>(a, b, d, count); return vlkStatusOk;
      case 5: blockOrder<5, ColumnStores, Op>(a, b, d, count); return vlkStatusOk;
      case 6: blockOrder<6, ColumnStores, Op>(a, b, d, count); return vlkStatusOk;
      default: break;
    }
  return seqRun<Op>(a, b, d, width, height, count);
}

// The way of one kernel.
enum class Way { Seq, Block, BlockColumns };

template <Way W, class Op, class A, class B, class D>
VlkStatusCode run(const A& a, const B& b, const D& d, idx width, idx height, idx count) {
  if constexpr (W == Way::Seq) return seqRun<Op>(a, b, d, width, height, count);
  else return blockRun<W == Way::BlockColumns, Op>(a, b, d, width, height, count);
}

}  // namespace madd
}  // namespace vlkm
