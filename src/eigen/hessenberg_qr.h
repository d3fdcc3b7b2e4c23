// Building blocks of the nonsymmetric eigen kernels: a column-major working
// matrix in caller scratch, the eigen kernels' hypot, Householder reflector
// generation, reduction to upper Hessenberg form, the Francis double-shift QR
// iteration on the active block and the values of a 2x2 diagonal block.
//
// All arithmetic is in the element type T, except where a step is marked
// "in double": there the float kernels widen, compute in double and round back
// once (for T = double those casts do nothing, so one template serves both).
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "eigen/eigenvectors_pack.h"
#include "eigen/scale.h"
#include "frame/access.h"
#include "vlkm.h"

namespace vlkm {
namespace eig {

template <class T>
struct Consts;
template <>
struct Consts<float> {
  static constexpr float tiny = 0x1p-125f;
  static constexpr float eps = 0x1p-23f;
  static constexpr float eps4 = 0x1p-21f;
};
template <>
struct Consts<double> {
  static constexpr double tiny = 0x1p-1021;
  static constexpr double eps = 0x1p-52;
  static constexpr double eps4 = 0x1p-50;
};

// An n x n matrix stored column by column from `base`: (r, c) is element c*n + r.
// N > 0 fixes the order at compile time (the kernels of the small orders then
// compile to constant offsets and loops of known length); N = 0 holds it.
template <class T, int N = 0>
struct ColMajor {
  char* base;
  static constexpr idx n = N;
  char* addr(idx r, idx c) const { return base + (c * n + r) * idx(sizeof(T)); }
  T operator()(idx r, idx c) const { return load<T>(addr(r, c)); }
  void set(idx r, idx c, T v) const { store<T>(addr(r, c), v); }
};
template <class T>
struct ColMajor<T, 0> {
  char* base;
  idx n;
  char* addr(idx r, idx c) const { return base + (c * n + r) * idx(sizeof(T)); }
  T operator()(idx r, idx c) const { return load<T>(addr(r, c)); }
  void set(idx r, idx c, T v) const { store<T>(addr(r, c), v); }
};

// Plain scratch vector of T from `base`.
template <class T>
struct ScratchVec {
  char* base;
  char* addr(idx i) const { return base + i * idx(sizeof(T)); }
  T operator[](idx i) const { return load<T>(addr(i)); }
  void set(idx i, T v) const { store<T>(addr(i), v); }
};

// Copy-in of matrix m of `src` as its transpose (h(j, i) = A(i, j)), each
// element read once; the copy is then measured and scaled in place by the
// matrix's power of four (see eigen/scale.h), which is returned.
template <class A, class T, int N>
eigscale::Scale<T> copyInScaled(const A& src, idx m, const ColMajor<T, N> h) {
  const idx n = h.n;
  for (idx i = 0; i < n; ++i)
    for (idx j = 0; j < n; ++j) h.set(j, i, src.ld(m, i, j));
  const eigscale::Scale<T> sc = eigscale::scaleOf<T>(h.base, n * n);
  eigscale::scaleUp(sc, h.base, n * n);
  return sc;
}

// wmax * sqrt(1 + (wmin*wmin)/(wmax*wmax)) of two magnitudes, wmax when wmin
// is below tiny; the square root and the addition of 1 in double. When the
// square of a finite wmax overflows or underflows to zero (both squares doing
// so would give 0/0, the larger alone a wrong quotient), the ratio is squared
// instead: (wmin/wmax)*(wmin/wmax).
template <class T>
T hypotOf(T x, T y) {
  const T wmax = x > y ? x : y;
  const T wmin = y < x ? y : x;
  if (wmin < Consts<T>::tiny) return wmax;
  const T big2 = wmax * wmax;
  T q;
  if (std::isfinite(wmax) && (big2 == T(0) || std::isinf(big2))) {
    const T ratio = wmin / wmax;
    q = ratio * ratio;
  } else {
    q = (wmin * wmin) / big2;
  }
  return wmax * T(std::sqrt(1.0 + double(q)));
}

// Product of two square roots taken in double, rounded once.
template <class T>
T rootProduct(T a, T b) {
  return T(std::sqrt(double(a)) * std::sqrt(double(b)));
}

template <class T>
bool negative(T v) {
  return v < T(0);
}

// Whether laneSum sums a run of len terms from `start` in index order.
template <class T>
bool sumsInOrder(const void* start, idx len) {
  constexpr idx es = idx(sizeof(T));
  const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(start);
  return a % es != 0 || len < idx((16 - a % 16) % 16) / es + 8;
}

// Sum of the terms t(0) .. t(len-1) of a run whose deciding vector starts at
// `start`: in index order from 0, or, when `start` is a multiple of the
// element size and len >= h + 8 with h the elements before its next 16-byte
// boundary, in lanes: the h head terms summed into lane 0, then blocks of 8,
// term l of a block into lane l (float: 8 lanes, combined ((p0+p4)+(p1+p5)) +
// ((p2+p6)+(p3+p7))) or lane l mod 4 (double: 4 lanes, (p0+p2) + (p1+p3)),
// then the remaining terms one by one.
template <class T, class F>
T laneSum(const void* start, idx len, F t) {
  constexpr idx es = idx(sizeof(T)), lanes = 32 / es;
  const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(start);
  const idx h = idx((16 - a % 16) % 16) / es;
  T s = T(0);
  if (sumsInOrder<T>(start, len)) {
    for (idx k = 0; k < len; ++k) s = s + t(k);
    return s;
  }
  T p[8] = {};
  for (idx k = 0; k < h; ++k) p[0] = p[0] + t(k);
  idx k = h;
  for (; k + 8 <= len; k += 8)
    for (idx l = 0; l < 8; ++l) p[l % lanes] = p[l % lanes] + t(k + l);
  if constexpr (lanes == 8) s = ((p[0] + p[4]) + (p[1] + p[5])) + ((p[2] + p[6]) + (p[3] + p[7]));
  else s = (p[0] + p[2]) + (p[1] + p[3]);
  for (; k < len; ++k) s = s + t(k);
  return s;
}

// Sum of terms t(0..len-1): in lanes from `start` when Lanes, else in order.
template <bool Lanes, class T, class F>
T runSum(const void* start, idx len, F t) {
  if constexpr (Lanes) return laneSum<T>(start, len, t);
  T s = T(0);
  for (idx k = 0; k < len; ++k) s = s + t(k);
  return s;
}

// The sum of the squares sq(0) .. sq(len-1) that runSum<Lanes> forms. In index
// order its first addition, 0 + sq(0), gives sq(0) itself (a square is never
// -0, and a NaN passes unchanged), so the sum starts at the first square.
template <bool Lanes, class T, class F>
T squareSum(const void* start, idx len, F sq) {
  if (Lanes && !sumsInOrder<T>(start, len)) return laneSum<T>(start, len, sq);
  if (len == 0) return T(0);
  T s = sq(0);
  for (idx k = 1; k < len; ++k) s = s + sq(k);
  return s;
}

// Householder reflector I - tau*v*v^T with v = (1, x) that maps (alpha, x) to
// (beta, 0): the squares of x summed from 0 in order (in lanes from `xStart`
// when Lanes), a correctly rounded root in T; no reflection when that norm is
// below tiny. On return alpha holds beta and x the scaled vector; the result
// is tau. `X` gives get(i) / set(i, v) for i in [0, len).
//
// When the sum of squares overflows although every entry is finite, the norm
// is taken of x scaled by its largest magnitude (the plain sum would give an
// infinite beta and a NaN tau, which end in NaN values).
template <bool Lanes = false, class T, class X>
T makeReflector(T& alpha, idx len, const X& x, const void* xStart = nullptr) {
  const T ss = squareSum<Lanes, T>(xStart, len, [&](idx r) { return x.get(r) * x.get(r); });
  T xnorm = std::sqrt(ss);
  if (std::isinf(ss)) {
    T big = T(0);
    for (idx r = 0; r < len; ++r) big = std::fabs(x.get(r)) > big ? std::fabs(x.get(r)) : big;
    if (std::isfinite(big)) {
      T scaled = T(0);
      for (idx r = 0; r < len; ++r) scaled = scaled + (x.get(r) / big) * (x.get(r) / big);
      xnorm = big * std::sqrt(scaled);
    }
  }
  if (xnorm < Consts<T>::tiny) return T(0);
  const T hyp = hypotOf(std::fabs(alpha), xnorm);
  const T beta = alpha < T(0) ? hyp : -hyp;
  const T tau = (beta - alpha) / beta;
  const T s = T(1) / (alpha - beta);
  for (idx r = 0; r < len; ++r) x.set(r, x.get(r) * s);
  alpha = beta;
  return tau;
}

// Reduction of h to upper Hessenberg form by n-1 Householder similarity
// transformations (right side before left side, all products of a side
// formed before any entry changes, sums in index order from 0; with Lanes the
// sums of squares and the left side's products in lanes, decided by the
// reflector's addresses). Reflector factors go to `tau`, products to the work
// vector `w`; entries below the first subdiagonal are exact zeros on return,
// unless `clearBelow` is false: then they hold the reflector vectors (without
// their leading 1).
template <bool Lanes = false, class T, int N>
void reduceToHessenberg(const ColMajor<T, N> h, const ScratchVec<T> tau, const ScratchVec<T> w,
                        bool clearBelow = true) {
  const idx n = h.n;
  constexpr T tiny = Consts<T>::tiny;
  for (idx j = 0; j + 1 < n; ++j) {
    const idx k = j + 1, len = n - k;  // v = (1, x) on rows k .. n-1
    struct Below {
      ColMajor<T, N> h;
      idx j, k;
      T get(idx r) const { return h(k + 1 + r, j); }
      void set(idx r, T v) const { h.set(k + 1 + r, j, v); }
    } x{h, j, k};
    T beta = h(k, j);
    const T t = makeReflector<Lanes>(beta, len - 1, x, h.addr(k + 1, j));
    tau.set(j, t);
    h.set(k, j, T(1));
    auto v = [&](idx c) { return h(k + c, j); };
    if (std::fabs(t) > tiny) {
      // Right side: w(i) = sum over c of h(i, k+c) * v(c), rows in lanes.
      using L = Pack<T>;
      inPacks<T>(
          n,
          [&](idx i) {
            typename L::V s = L::splat(T(0));
            for (idx c = 0; c < len; ++c) s = L::add(s, L::mul(L::load(h.addr(i, k + c)), L::splat(v(c))));
            L::store(w.addr(i), s);
          },
          [&](idx i) {
            T s = T(0);
            for (idx c = 0; c < len; ++c) s = s + h(i, k + c) * v(c);
            w.set(i, s);
          });
      for (idx c = 0; c < len; ++c) subScaled<T>(h.addr(0, k + c), w.addr(0), n, t * v(c));
      // Left side: w(c) = v^T column k+c, then the columns less t*w(c)*v.
      for (idx c = 0; c < len; ++c)
        w.set(c, runSum<Lanes, T>(h.addr(k, j), len, [&](idx r) { return h(k + r, k + c) * v(r); }));
      for (idx c = 0; c < len; ++c) subScaled<T>(h.addr(k, k + c), h.addr(k, j), len, t * w[c]);
    }
    h.set(k, j, beta);
  }
  if (!clearBelow) return;
  for (idx c = 0; c + 2 < n; ++c)
    for (idx r = c + 2; r < n; ++r) h.set(r, c, T(0));
}

// Eigenvalues of the 2x2 block (a, b; c, d), written as (re0, im0, re1, im1).
template <class T>
struct Pair {
  T re0, im0, re1, im1;
};
// Real-or-complex decision of a 2x2 block with temp = a - d: z is the
// discriminant (p*p + b*c) relative to smax, the larger of |p| and max(|b|, |c|).
template <class T>
struct Discriminant {
  T p, bcmax, bcmis, smax, z;
};
template <class T>
Discriminant<T> discriminantOf(T temp, T b, T c) {
  const T p = temp * T(0.5);
  const T ab = std::fabs(b), ac = std::fabs(c);
  const T bcmax = ab > ac ? ab : ac;
  const T bcmin = ab > ac ? ac : ab;
  const T bcmis = negative(b) != negative(c) ? -bcmin : bcmin;
  const T ap = std::fabs(p);
  const T smax = ap > bcmax ? ap : bcmax;
  return {p, bcmax, bcmis, smax, (p / smax) * p + (bcmax / smax) * bcmis};
}

template <class T>
Pair<T> blockValues(T a, T b, T c, T d) {
  constexpr T tiny = Consts<T>::tiny;
  const T zero = T(0);
  if (std::fabs(c) <= tiny) return {a, zero, d, zero};
  if (std::fabs(b) <= tiny) return {d, zero, a, zero};
  const T temp = a - d;
  const bool oppositeBC = negative(b) != negative(c);
  if (std::fabs(temp) <= tiny && oppositeBC) {
    const T w = rootProduct(std::fabs(b), std::fabs(c));
    return {a, w, d, -w};
  }
  const Discriminant<T> q0 = discriminantOf(temp, b, c);
  const T p = q0.p, bcmax = q0.bcmax, bcmis = q0.bcmis, scale = q0.smax, z = q0.z;
  if (z >= Consts<T>::eps4) {
    const T r = rootProduct(scale, z);
    const T zz = p > zero ? p + r : p - r;
    return {d + zz, zero, d - (bcmax / zz) * bcmis, zero};
  }
  // Equal diagonal by one rotation.
  const T sigma = b + c;
  const T rho = hypotOf(std::fabs(sigma), std::fabs(temp));
  const T cs = T(std::sqrt((double(std::fabs(sigma) / rho) + 1.0) * 0.5));
  const T q = (zero - p) / (rho * cs);
  const T sn = negative(sigma) ? zero - q : q;
  const T AA = a * cs + b * sn, BB = b * cs - a * sn;
  const T CC = c * cs + d * sn, DD = d * cs - c * sn;
  const T b2 = BB * cs + sn * DD;
  const T c2 = CC * cs - sn * AA;
  const T t = ((DD + AA) * cs + ((zero - BB) + CC) * sn) * T(0.5);
  if (std::fabs(c2) > tiny && std::fabs(b2) > tiny) {
    const T w = rootProduct(std::fabs(b2), std::fabs(c2));
    if (negative(b2) != negative(c2)) return {t, w, t, -w};
    const T P = negative(c2) ? -w : w;
    return {t + P, zero, t - P, zero};
  }
  return {t, zero, t, zero};
}

// Francis double-shift QR iteration on the upper Hessenberg h, transforming
// only the active block and splitting it where a subdiagonal entry is at most
// eps in magnitude (absolute test). Values are written through re / im
// (set(i, v)) at their diagonal positions as their blocks split off, from the
// last position upward. Budget: 30*n sweeps per matrix, shared by its blocks.
template <class T, class V>
VlkStatusCode qrValues(const ColMajor<T>& h, const V& re, const V& im) {
  constexpr T eps = Consts<T>::eps;
  const idx n = h.n;
  idx itn = 30 * n;
  idx i = n - 1;
  while (i >= 0) {
    idx low = 0, its = 0, l = 0;
    for (;;) {
      // Deflation search.
      l = low;
      for (idx k = i; k > low; --k)
        if (std::fabs(h(k, k - 1)) <= eps) {
          l = k;
          break;
        }
      low = l;
      if (l > 0) h.set(l, l - 1, T(0));
      if (l >= i - 1) break;

      // Shifts.
      T sx, sy, sw;
      if (its == 10 || its == 20) {
        const T s = std::fabs(h(i, i - 1)) + std::fabs(h(i - 1, i - 2));
        sx = T(0.75) * s + h(i, i);
        sy = sx;
        sw = (T(-0.4375) * s) * s;
      } else {
        sx = h(i, i);
        sy = h(i - 1, i - 1);
        sw = h(i, i - 1) * h(i - 1, i);
        const T half = (sy - sx) * T(0.5);
        const T disc = half * half + sw;
        if (disc > T(0)) {
          const T r = std::sqrt(disc);
          const T ave = (sx + sy) * T(0.5);
          const T g = ave < T(0) ? ave - r : ave + r;
          if (std::fabs(sy) > std::fabs(sx)) sx = (sx * sy - sw) / g;
          else sx = g;
          sy = sx;
          sw = T(0);
        }
      }

      // Start row.
      idx m = i - 2;
      T f1, f2, f3;
      for (;; --m) {
        const T zz = h(m, m);
        const T dx = sx - zz, dy = sy - zz;
        f1 = (dx * dy - sw) / h(m + 1, m) + h(m, m + 1);
        f2 = ((h(m + 1, m + 1) - zz) - dx) - dy;
        f3 = h(m + 2, m + 1);
        const T S = T((double(std::fabs(f1)) + double(std::fabs(f2))) + double(std::fabs(f3)));
        f1 = f1 / S;
        f2 = f2 / S;
        f3 = f3 / S;
        if (m == l) break;
        const T diag3 = T((double(std::fabs(zz)) + double(std::fabs(h(m + 1, m + 1)))) +
                          double(std::fabs(h(m - 1, m - 1))));
        const T lhs = (diag3 * eps) * std::fabs(f1);
        const double rhs = double(std::fabs(h(m, m - 1))) * (double(std::fabs(f2)) + double(std::fabs(f3)));
        if (double(lhs) >= rhs) break;
      }

      // Sweep.
      for (idx k = m; k < i; ++k) {
        const bool three = k < i - 1;
        T u[3];
        if (k == m) {
          u[0] = f1, u[1] = f2, u[2] = f3;
        } else {
          u[0] = h(k, k - 1);
          u[1] = h(k + 1, k - 1);
          u[2] = three ? h(k + 2, k - 1) : T(0);
        }
        struct Tail {
          T* u;
          T get(idx r) const { return u[1 + r]; }
          void set(idx r, T v) const { u[1 + r] = v; }
        } x{u};
        const T t1 = makeReflector(u[0], three ? 2 : 1, x);
        if (k > m) {
          h.set(k, k - 1, u[0]);
          h.set(k + 1, k - 1, T(0));
          if (three) h.set(k + 2, k - 1, T(0));
        } else if (l < m) {
          h.set(m, m - 1, -h(m, m - 1));
        }
        const T u2 = u[1], u3 = u[2];
        const T t2 = t1 * u2;
        const T t3 = three ? t1 * u3 : T(0);
        for (idx c = k; c <= i; ++c) {
          T g = u2 * h(k + 1, c) + h(k, c);
          if (three) g = g + u3 * h(k + 2, c);
          h.set(k, c, h(k, c) - t1 * g);
          h.set(k + 1, c, h(k + 1, c) - t2 * g);
          if (three) h.set(k + 2, c, h(k + 2, c) - g * t3);
        }
        const idx last = k + 3 < i ? k + 3 : i;
        for (idx j = l; j <= last; ++j) {
          T g = h(j, k + 1) * u2 + h(j, k);
          if (three) g = g + h(j, k + 2) * u3;
          h.set(j, k, h(j, k) - t1 * g);
          h.set(j, k + 1, h(j, k + 1) - t2 * g);
          if (three) h.set(j, k + 2, h(j, k + 2) - g * t3);
        }
      }
      ++its;
      if (!(its < itn)) return vlkStatusNotConverged;
    }
    if (l == i) {
      re.set(i, h(i, i));
      im.set(i, T(0));
    } else {
      const Pair<T> p = blockValues(h(i - 1, i - 1), h(i - 1, i), h(i, i - 1), h(i, i));
      re.set(i - 1, p.re0);
      im.set(i - 1, p.im0);
      re.set(i, p.re1);
      im.set(i, p.im1);
    }
    itn -= its;
    i = l - 1;
  }
  return vlkStatusOk;
}

}  // namespace eig
}  // namespace vlkm
