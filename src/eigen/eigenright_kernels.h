// Eigenvector step of the right-eigenvector kernels (and the first vector set
// of the both-sets kernels): on the real Schur form T (standardised 2x2
// blocks) with the Schur vectors Z beside it, each eigenvalue from the last
// index down gets a vector x with T x = lambda x by back substitution over
// the indices before it (a complex pair the vector x + iy with
// T (x + iy) = (wr + i wi)(x + iy)), solved one diagonal block at a time with
// the pivoted small solvers and guarded against overflow by the column sums
// of T. Each finished vector becomes Z x in place of its Schur vector(s); a
// pair is divided by its largest row sum |re| + |im|.
#pragma once

#include <smmintrin.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "eigen/schur_kernels.h"
#include "frame/access.h"
#include "vlkm.h"

namespace vlkm {
namespace eig {

// Growth guard after a complex 2x2 solve: the parts are divided by the
// solution norm; in the float Right kernels through the reciprocal estimate
// and one Newton step.
template <class R, class T>
void shrinkComplex2(Solved<T>& o) {
  if constexpr (R::growthEstimate) {
    const float r0 = _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(o.norm)));
    const float r = 2.0f * r0 - (o.norm * r0) * r0;
    o.x1 = o.x1 * r, o.x2 = o.x2 * r, o.y1 = o.y1 * r, o.y2 = o.y2 * r;
  } else {
    o.x1 = o.x1 / o.norm, o.x2 = o.x2 / o.norm, o.y1 = o.y1 / o.norm, o.y2 = o.y2 / o.norm;
  }
  o.scale = o.scale / o.norm;
}

// Z(:, col) <- Z(:, 0..upto-1) * v[0..upto-1] + Z(:, col) * v[own], each
// row's sum in order (in lanes from v[0] when Lanes).
template <bool Lanes, class T>
void backTransform(const ColMajor<T>& z, const ScratchVec<T>& v, idx col, idx upto, idx own) {
  for (idx r = 0; r < z.n; ++r) {
    const T sum = runSum<Lanes, T>(v.addr(0), upto, [&](idx l) { return z(r, l) * v[l]; });
    z.set(r, col, z(r, col) * v[own] + sum);
  }
}

// x(k) -= t(k, j-1) * a + t(k, j) * b for k = 0 .. j-2, the two products
// subtracted one after the other, or added first (Summed; with Middle only on
// the middle range [d, m) of the lane split of length j-1 at x(0)).
template <bool Summed, bool Middle, class T>
void update2(const ScratchVec<T>& x, const ColMajor<T>& h, idx j, T a, T b) {
  const idx len = j - 1;
  idx d = Summed ? 0 : len, m = len;
  if constexpr (Middle) {
    const std::uintptr_t p = reinterpret_cast<std::uintptr_t>(x.addr(0));
    const idx d0 = p % 16 == 0 ? 0 : 1;
    if (p % sizeof(T) == 0 && len >= d0 + 8) d = d0, m = len - (len - d0) % 8;
  }
  for (idx k = 0; k < len; ++k) {
    if (k >= d && k < m) x.set(k, x[k] - (h(k, j - 1) * a + h(k, j) * b));
    else x.set(k, x[k] - h(k, j - 1) * a - h(k, j) * b);
  }
}

// Diagonal blocks of h from row `start` up to row 0: visit(j, two) for a
// 1x1 block at j or a 2x2 block on rows j-1, j; the first failure ends it.
template <class T, class F>
VlkStatusCode walkBlocks(const ColMajor<T>& h, idx start, F visit) {
  idx jNext = start;
  for (idx j = start; j >= 0; --j) {
    if (j > jNext) continue;
    const bool two = j > 0 && std::fabs(h(j, j - 1)) > Consts<T>::tiny;
    jNext = two ? j - 2 : j - 1;
    if (VlkStatusCode st = visit(j, two)) return st;
  }
  return vlkStatusOk;
}

template <class R, class T>
VlkStatusCode realVector(const RightScratch<T>& s, const ColMajor<T>& z, const OrderConsts<T>& oc, idx ki, T wr,
                         T smin) {
  const ColMajor<T>& h = s.h;
  const ScratchVec<T>& x = s.x;
  constexpr T tiny = Consts<T>::tiny;
  x.set(ki, T(1));
  for (idx k = 0; k < ki; ++k) x.set(k, neg<R::rhsFromZero>(h(k, ki)));
  const T ss = maxOf(smin, RightConsts<T>::sminFloor);
  const VlkStatusCode st = walkBlocks(h, ki - 1, [&](idx j, bool two) {
    Solved<T> o;
    T g;
    if (two) {
      const T cr[4] = {h(j - 1, j - 1) - wr, h(j, j - 1), h(j - 1, j), h(j, j) - wr};
      o = solveReal2(cr, ss, x[j - 1], x[j]);
      if (o.singular) return vlkStatusNearSingularBlock;
      g = maxOf(s.v0[j - 1], s.v0[j]);
    } else {
      o = solveReal1(h(j, j), wr, ss, x[j]);
      g = s.v0[j];
    }
    if (o.norm > T(1) && g > oc.bignum / o.norm) {
      o.x1 = o.x1 / o.norm, o.x2 = o.x2 / o.norm, o.scale = o.scale / o.norm;
    }
    if (std::fabs(o.scale - T(1)) > tiny)
      for (idx k = 0; k <= ki; ++k) x.set(k, x[k] * o.scale);
    if (two) {
      x.set(j - 1, o.x1);
      x.set(j, o.x2);
      update2<R::update2Summed, R::update2Middle>(x, h, j, o.x1, o.x2);
    } else {
      x.set(j, o.x1);
      for (idx k = 0; k < j; ++k) x.set(k, x[k] - h(k, j) * o.x1);
    }
    return vlkStatusOk;
  });
  if (st) return st;
  if (ki > 0) backTransform<R::vecLanes>(z, x, ki, ki, ki);
  return vlkStatusOk;
}

template <class R, class T>
VlkStatusCode pairVector(const RightScratch<T>& s, const ColMajor<T>& z, const OrderConsts<T>& oc, idx ki, T wr,
                         T wi, T smin) {
  const ColMajor<T>& h = s.h;
  const ScratchVec<T>&x = s.x, &y = s.y;
  constexpr T tiny = Consts<T>::tiny;
  if (std::fabs(h(ki - 1, ki)) > std::fabs(h(ki, ki - 1))) {
    x.set(ki - 1, T(1));
    y.set(ki, wi / h(ki - 1, ki));
  } else {
    x.set(ki - 1, neg<R::rhsFromZero>(wi) / h(ki, ki - 1));
    y.set(ki, T(1));
  }
  x.set(ki, T(0));
  y.set(ki - 1, T(0));
  for (idx k = 0; k + 2 <= ki; ++k) {
    x.set(k, neg<R::rhsFromZero>(x[ki - 1]) * h(k, ki - 1));
    y.set(k, neg<R::rhsFromZero>(y[ki]) * h(k, ki));
  }
  const T ss = maxOf(smin, RightConsts<T>::sminFloor);
  const VlkStatusCode st = walkBlocks(h, ki - 2, [&](idx j, bool two) {
    Solved<T> o;
    if (two) {
      const T cr[4] = {h(j - 1, j - 1) - wr, h(j, j - 1), h(j - 1, j), h(j, j) - wr};
      const T b[4] = {x[j - 1], y[j - 1], x[j], y[j]};
      o = solveComplex2<R::solverFromZero, T, R::quotientFromZero>(cr, wi, ss, b);
      if (o.singular) return vlkStatusNearSingularBlock;
      const T g = maxOf(s.v0[j - 1], s.v0[j]);
      if (o.norm > T(1) && g > oc.bignum / o.norm) shrinkComplex2<R>(o);
    } else {
      o = solveComplex1<R::quotientFromZero>(h(j, j), wr, wi, smin, oc.bignum, x[j], y[j]);
      if (o.norm > T(1) && s.v0[j] > oc.bignum / o.norm)
        o.x1 = o.x1 / o.norm, o.y1 = o.y1 / o.norm, o.scale = o.scale / o.norm;
    }
    if (std::fabs(o.scale - T(1)) > tiny)
      for (idx k = 0; k <= ki; ++k) {
        x.set(k, x[k] * o.scale);
        y.set(k, y[k] * o.scale);
      }
    if (two) {
      x.set(j - 1, o.x1);
      x.set(j, o.x2);
      y.set(j - 1, o.y1);
      y.set(j, o.y2);
      update2<R::update2Summed, false>(x, h, j, o.x1, o.x2);
      update2<R::update2Summed, false>(y, h, j, o.y1, o.y2);
    } else {
      x.set(j, o.x1);
      y.set(j, o.y1);
      for (idx k = 0; k < j; ++k) {
        x.set(k, x[k] - h(k, j) * o.x1);
        y.set(k, y[k] - h(k, j) * o.y1);
      }
    }
    return vlkStatusOk;
  });
  if (st) return st;
  // Back-transformation of the pair and scaling to a largest row sum of 1.
  const idx n = z.n;
  if (ki == 1) {
    for (idx r = 0; r < n; ++r) {
      z.set(r, 0, z(r, 0) * x[0]);
      z.set(r, 1, z(r, 1) * y[1]);
    }
  } else {
    backTransform<R::vecLanes>(z, x, ki - 1, ki - 1, ki - 1);
    backTransform<R::vecLanes>(z, y, ki, ki - 1, ki);
  }
  T m = T(0);
  for (idx r = 0; r < n; ++r) m = maxOf(m, std::fabs(z(r, ki - 1)) + std::fabs(z(r, ki)));
  const T q = T(1) / m;
  for (idx r = 0; r < n; ++r) {
    z.set(r, ki - 1, z(r, ki - 1) * q);
    z.set(r, ki, z(r, ki) * q);
  }
  return vlkStatusOk;
}

// sqrt(|a|) * sqrt(|b|), each root rounded to T, the product in T.
template <class T>
T rootsProduct(T a, T b) {
  return T(std::sqrt(double(std::fabs(a)))) * T(std::sqrt(double(std::fabs(b))));
}
// max(eps * (|wr| + |wi|), smlnum), the sum in double.
template <class T>
T sminOf(T wr, T wi, const OrderConsts<T>& oc) {
  return maxOf(Consts<T>::eps * absSum(wr, wi), oc.smlnum);
}

// Column sums of the strictly upper part of h into v: v[0] = 0, v[j] =
// |h(0, j)| + ... + |h(j-1, j)|.
template <class T>
void columnSums(const ColMajor<T>& h, const ScratchVec<T>& v) {
  v.set(0, T(0));
  for (idx j = 1; j < h.n; ++j) {
    T c = T(0);
    for (idx r = 0; r < j; ++r) c = c + std::fabs(h(r, j));
    v.set(j, c);
  }
}

// All eigenvectors, from the last index down, into the columns of z.
template <class R, class T>
VlkStatusCode schurVectors(const RightScratch<T>& s, const ColMajor<T>& z, const OrderConsts<T>& oc) {
  const ColMajor<T>& h = s.h;
  constexpr T tiny = Consts<T>::tiny;
  columnSums(h, s.v0);
  for (idx ki = h.n - 1; ki >= 0;) {
    const bool pair = ki > 0 && std::fabs(h(ki, ki - 1)) > tiny;
    const T wr = h(ki, ki);
    const T wi = pair ? rootsProduct(h(ki, ki - 1), h(ki - 1, ki)) : T(0);
    const T smin = sminOf(wr, wi, oc);
    if (pair) {
      if (VlkStatusCode st = pairVector<R>(s, z, oc, ki, wr, wi, smin)) return st;
      ki -= 2;
    } else {
      if (VlkStatusCode st = realVector<R>(s, z, oc, ki, wr, smin)) return st;
      ki -= 1;
    }
  }
  return vlkStatusOk;
}
template <class R, class T>
VlkStatusCode schurVectors(const RightScratch<T>& s, const OrderConsts<T>& oc) {
  return schurVectors<R>(s, s.z, oc);
}

}  // namespace eig
}  // namespace vlkm
