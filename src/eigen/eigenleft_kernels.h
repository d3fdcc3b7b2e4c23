// Eigenvector step of the left-eigenvector kernels (and the second vector set
// of the both-sets kernels): on the real Schur form T (standardised 2x2
// blocks) with the Schur vectors Z beside it, each eigenvalue from index 0
// upward gets a vector x with T^T x = lambda x by forward substitution over
// the indices after it (a complex pair the vector x + iy with
// T^T v = (wr - i wi) v), solved one diagonal block at a time with the
// pivoted small solvers on the transposed blocks. Before each block's update
// the partial vector is scaled down when the update could overflow, judged by
// the column sums of T. Each finished vector becomes Z x in place of its
// Schur vector(s) and is divided by its largest magnitude (a pair by its
// largest |re| + |im|).
#pragma once

#include <cmath>
#include <cstddef>

#include "eigen/eigenright_kernels.h"
#include "eigen/schur_kernels.h"
#include "frame/access.h"
#include "vlkm.h"

namespace vlkm {
namespace eig {

// Whether a solve's scale factor is applied: |scale - 1| > tiny in double.
template <class T>
bool scaleApplies(T scale) {
  return std::fabs(double(scale) - 1.0) > double(Consts<T>::tiny);
}

// Diagonal blocks of t from row `start` down to n - 1: visit(j, two) for a
// 1x1 block at j or a 2x2 block on rows j, j+1; the first failure ends it.
template <class T, class F>
VlkStatusCode walkBlocksDown(const ColMajor<T>& t, idx start, F visit) {
  const idx n = t.n;
  for (idx j = start; j < n;) {
    const bool two = j + 1 < n && std::fabs(t(j + 1, j)) > Consts<T>::tiny;
    if (VlkStatusCode st = visit(j, two)) return st;
    j += two ? 2 : 1;
  }
  return vlkStatusOk;
}

// sum over k = from .. upto-1 of t(k, col) * v[k], in index order (in lanes
// from t(from, col) when Lanes).
template <bool Lanes, class T>
T columnDot(const ColMajor<T>& t, const ScratchVec<T>& v, idx from, idx upto, idx col) {
  return runSum<Lanes, T>(t.addr(from, col), upto - from, [&](idx k) { return t(from + k, col) * v[from + k]; });
}

// Overflow guard before the update of the block at j (two: rows j, j+1):
// with vmax the largest |x(k)| (pair: |x(k)| + |y(k)|) of the components
// ki .. j-1 solved so far, and W the column sum of the block's column(s), the
// vector x(ki .. n-1) (and y) is scaled by 1 / vmax when vmax > 1 and
// W > bignum / vmax: the sums of the update then stay below bignum * vmax.
template <class T>
void guardUpdate(const RightScratch<T>& s, const OrderConsts<T>& oc, idx ki, idx j, bool two, bool pair) {
  const ScratchVec<T>&x = s.x, &y = s.y;
  const idx n = s.h.n;
  T vmax = T(0);
  for (idx k = ki; k < j; ++k) vmax = maxOf(vmax, pair ? absSum(x[k], y[k]) : T(std::fabs(x[k])));
  const T w = two ? maxOf(s.v0[j], s.v0[j + 1]) : s.v0[j];
  if (!(vmax > T(1) && w > oc.bignum / vmax)) return;
  const T rec = T(1) / vmax;
  for (idx k = ki; k < n; ++k) {
    x.set(k, x[k] * rec);
    if (pair) y.set(k, y[k] * rec);
  }
}

// Column c of Z <- Z(:, c) * v[own] + Z(:, from..n-1) * v[from..n-1], row by
// row, each sum in order (in lanes from v[from] when Lanes).
template <bool Lanes, class T>
void backTransformDown(const ColMajor<T>& z, const ScratchVec<T>& v, idx c, idx own, idx from) {
  const idx n = z.n;
  for (idx r = 0; r < n; ++r) {
    const T s = runSum<Lanes, T>(v.addr(from), n - from, [&](idx l) { return z(r, from + l) * v[from + l]; });
    z.set(r, c, z(r, c) * v[own] + s);
  }
}

// Division of columns c .. c+w-1 by the largest row sum of magnitudes when it
// exceeds tiny.
template <class T>
void divideByLargest(const ColMajor<T>& z, idx c, int w) {
  const idx n = z.n;
  T emax = T(0);
  for (idx r = 0; r < n; ++r) {
    const T e = w == 1 ? std::fabs(z(r, c)) : absSum(z(r, c), z(r, c + 1));
    emax = maxOf(emax, e);
  }
  if (!(emax > Consts<T>::tiny)) return;
  const T q = T(1) / emax;
  for (int k = 0; k < w; ++k)
    for (idx r = 0; r < n; ++r) z.set(r, c + k, z(r, c + k) * q);
}

template <class R, class T>
VlkStatusCode leftRealVector(const RightScratch<T>& s, const ColMajor<T>& z, const OrderConsts<T>& oc, idx ki, T wr,
                             T smin) {
  const ColMajor<T>& t = s.h;
  const ScratchVec<T>& x = s.x;
  const idx n = t.n;
  x.set(ki, T(1));
  for (idx k = ki + 1; k < n; ++k) x.set(k, T(0) - t(ki, k));
  const VlkStatusCode st = walkBlocksDown(t, ki + 1, [&](idx j, bool two) {
    guardUpdate(s, oc, ki, j, two, false);
    Solved<T> o;
    if (two) {
      const T d1 = columnDot<R::vecLanes>(t, x, ki + 1, j, j), d2 = columnDot<R::vecLanes>(t, x, ki + 1, j, j + 1);
      x.set(j, x[j] - d1);
      x.set(j + 1, x[j + 1] - d2);
      const T cr[4] = {t(j, j) - wr, t(j, j + 1), t(j + 1, j), t(j + 1, j + 1) - wr};
      o = solveReal2(cr, smin, x[j], x[j + 1]);
      if (o.singular) return vlkStatusNearSingularBlock;
    } else {
      x.set(j, x[j] - columnDot<R::vecLanes>(t, x, ki + 1, j, j));
      o = solveReal1(t(j, j), wr, smin, x[j]);
    }
    if (scaleApplies(o.scale))
      for (idx k = ki; k < n; ++k) x.set(k, x[k] * o.scale);
    x.set(j, o.x1);
    if (two) x.set(j + 1, o.x2);
    return vlkStatusOk;
  });
  if (st) return st;
  if (ki < n - 1) backTransformDown<R::vecLanes>(z, x, ki, ki, ki + 1);
  if (R::leftRealDivide) divideByLargest(z, ki, 1);
  return vlkStatusOk;
}

template <class R, class T>
VlkStatusCode leftPairVector(const RightScratch<T>& s, const ColMajor<T>& z, const OrderConsts<T>& oc, idx ki, T wr,
                             T wi, T smin) {
  const ColMajor<T>& t = s.h;
  const ScratchVec<T>&x = s.x, &y = s.y;
  const idx n = t.n;
  if (std::fabs(t(ki, ki + 1)) >= std::fabs(t(ki + 1, ki))) {
    x.set(ki, wi / t(ki, ki + 1));
    y.set(ki + 1, T(1));
  } else {
    x.set(ki, T(1));
    y.set(ki + 1, (T(0) - wi) / t(ki + 1, ki));
  }
  x.set(ki + 1, T(0));
  y.set(ki, T(0));
  for (idx k = ki + 2; k < n; ++k) {
    x.set(k, (T(0) - x[ki]) * t(ki, k));
    y.set(k, (T(0) - y[ki + 1]) * t(ki + 1, k));
  }
  // The solver takes the imaginary term of the diagonal as -(its argument);
  // the left steps shift by wr - i wi, so the term is +wi.
  const T mwi = -wi;
  const idx f = ki + 2;
  const VlkStatusCode st = walkBlocksDown(t, f, [&](idx j, bool two) {
    guardUpdate(s, oc, ki, j, two, true);
    Solved<T> o;
    if (two) {
      const T dx1 = columnDot<R::vecLanes>(t, x, f, j, j), dy1 = columnDot<R::vecLanes>(t, y, f, j, j);
      const T dx2 = columnDot<R::vecLanes>(t, x, f, j, j + 1), dy2 = columnDot<R::vecLanes>(t, y, f, j, j + 1);
      x.set(j, x[j] - dx1);
      y.set(j, y[j] - dy1);
      x.set(j + 1, x[j + 1] - dx2);
      y.set(j + 1, y[j + 1] - dy2);
      const T cr[4] = {t(j, j) - wr, t(j, j + 1), t(j + 1, j), t(j + 1, j + 1) - wr};
      const T b[4] = {x[j], y[j], x[j + 1], y[j + 1]};
      o = solveComplex2<R::solverFromZero, T, R::quotientFromZero>(cr, mwi, smin, b);
      if (o.singular) return vlkStatusNearSingularBlock;
    } else {
      const T dx = columnDot<R::vecLanes>(t, x, f, j, j), dy = columnDot<R::vecLanes>(t, y, f, j, j);
      x.set(j, x[j] - dx);
      y.set(j, y[j] - dy);
      o = solveComplex1<R::quotientFromZero>(t(j, j), wr, mwi, smin, oc.bignum, x[j], y[j]);
    }
    if (scaleApplies(o.scale))
      for (idx k = ki; k < n; ++k) {
        x.set(k, x[k] * o.scale);
        y.set(k, y[k] * o.scale);
      }
    x.set(j, o.x1);
    y.set(j, o.y1);
    if (two) {
      x.set(j + 1, o.x2);
      y.set(j + 1, o.y2);
    }
    return vlkStatusOk;
  });
  if (st) return st;
  if (ki + 2 < n) {
    // Both sums read columns ki+2 .. n-1 only.
    backTransformDown<R::vecLanes>(z, x, ki, ki, ki + 2);
    backTransformDown<R::vecLanes>(z, y, ki + 1, ki + 1, ki + 2);
  } else {
    for (idx r = 0; r < n; ++r) {
      z.set(r, ki, z(r, ki) * x[ki]);
      z.set(r, ki + 1, z(r, ki + 1) * y[ki + 1]);
    }
  }
  divideByLargest(z, ki, 2);
  return vlkStatusOk;
}

// All left eigenvectors, from index 0 upward, into the columns of z.
template <class R, class T>
VlkStatusCode leftVectors(const RightScratch<T>& s, const ColMajor<T>& z, const OrderConsts<T>& oc) {
  const ColMajor<T>& t = s.h;
  const idx n = t.n;
  columnSums(t, s.v0);
  for (idx ki = 0; ki < n;) {
    const bool pair = ki + 1 < n && std::fabs(t(ki + 1, ki)) > Consts<T>::tiny;
    const T wr = t(ki, ki);
    const T wi = pair ? rootsProduct(t(ki, ki + 1), t(ki + 1, ki)) : T(0);
    const T smin = sminOf(wr, wi, oc);
    if (pair) {
      if (VlkStatusCode st = leftPairVector<R>(s, z, oc, ki, wr, wi, smin)) return st;
      ki += 2;
    } else {
      if (VlkStatusCode st = leftRealVector<R>(s, z, oc, ki, wr, smin)) return st;
      ki += 1;
    }
  }
  return vlkStatusOk;
}
template <class R, class T>
VlkStatusCode leftVectors(const RightScratch<T>& s, const OrderConsts<T>& oc) {
  return leftVectors<R>(s, s.z, oc);
}

}  // namespace eig
}  // namespace vlkm
