// Phases of the right-eigenvector kernels, on one matrix in caller scratch:
// formation of the orthogonal factor Z after the Hessenberg reduction, the
// double-shift QR iteration that transforms whole rows and columns and
// accumulates into Z (relative split test), the standardisation of 2x2
// blocks with its rotation, back substitution for the eigenvectors of the
// quasi-triangular form, back-transformation and normalisation.
//
// Scratch (elements of T): H at 0 (n*n), Z at n*n (n*n), reflector factors /
// column sums at 2n*n, work vector / x at 2n*n + n, y at 2n*n + 2n.
#pragma once

#include <smmintrin.h>

#include <cmath>
#include <cstddef>

#include "eigen/hessenberg_qr.h"
#include "frame/access.h"
#include "frame/measure.h"
#include "vlkm.h"

namespace vlkm {
namespace eig {

// Constants of the eigenvector kernels that depend on the type only.
template <class T>
struct RightConsts;
template <>
struct RightConsts<float> {
  static constexpr float sminFloor = 0x1p-124f;
  static constexpr float bigSolve = 0x1p124f;
};
template <>
struct RightConsts<double> {
  static constexpr double sminFloor = 0x1p-1020;
  static constexpr double bigSolve = 0x1p1020;
};

// Quantities that depend on the order alone.
template <class T>
struct OrderConsts {
  T smlnum, bignum;
  idx budget;
  explicit OrderConsts(idx n)
      : smlnum((T(n) / Consts<T>::eps) * Consts<T>::tiny),
        bignum((T(1) - Consts<T>::eps) / smlnum),
        budget(30 * n) {}
};

template <class T>
T maxOf(T a, T b) {
  return a > b ? a : b;
}
template <class T>
T absSum(T a, T b) {  // |a| + |b| added in double, rounded once
  return T(double(std::fabs(a)) + double(std::fabs(b)));
}

// The scratch regions of one matrix.
template <class T>
struct RightScratch {
  ColMajor<T> h, z;
  ScratchVec<T> v0, x, y;
  RightScratch(char* buf, idx n)
      : h{buf, n},
        z{buf + bytesOf<T>(work(n) * n), n},
        v0{buf + bytesOf<T>(work(2) * n * n)},
        x{buf + bytesOf<T>(work(2) * n * n + n)},
        y{buf + bytesOf<T>(work(2) * n * n + work(2) * n)} {}
};

// Z = P_0 * P_1 * ... * P_(n-2) from the reflectors left below the
// subdiagonal of h by reduceToHessenberg, accumulated backwards; then the
// entries below the first subdiagonal of h are cleared.
template <class T>
void formOrthogonal(const ColMajor<T>& h, const ColMajor<T>& z, const ScratchVec<T>& tau) {
  const idx n = h.n;
  constexpr T tiny = Consts<T>::tiny;
  for (idx c = 0; c < n; ++c)
    for (idx r = 0; r < n; ++r) z.set(r, c, c == 0 ? T(r == 0 ? 1 : 0) : r <= c ? T(0) : h(r, c - 1));
  z.set(n - 1, n - 1, T(1) - tau[n - 2]);
  for (idx j = n - 3; j >= 0; --j) {
    const idx d = j + 1;
    const T t = tau[j];
    z.set(d, d, T(1));
    if (std::fabs(t) > tiny) {
      for (idx c = d + 1; c < n; ++c) {
        T s = T(0);
        for (idx r = d; r < n; ++r) s = s + z(r, c) * z(r, d);
        const T wt = s * t;
        for (idx r = d; r < n; ++r) z.set(r, c, z(r, c) - wt * z(r, d));
      }
    }
    for (idx r = d + 1; r < n; ++r) z.set(r, d, (-t) * z(r, d));
    z.set(d, d, T(1) - t);
  }
}

// Reduction with the reflector vectors kept, Z formed from them, then the
// entries below the first subdiagonal of H cleared.
template <class T>
void hessenbergWithZ(const RightScratch<T>& s) {
  const idx n = s.h.n;
  reduceToHessenberg(s.h, s.v0, s.x, false);
  formOrthogonal(s.h, s.z, s.v0);
  for (idx c = 0; c + 2 < n; ++c)
    for (idx r = c + 2; r < n; ++r) s.h.set(r, c, T(0));
}


// ---- 2x2 standardisation -----------------------------------------------------

template <class T>
struct Standard {
  T a, b, c, d, cs, sn, w1, w2;
};

// One rotation bringing (a, b; c, d) to standard form: upper triangular with
// the real values on the diagonal, or equal diagonal entries and off-diagonal
// entries of opposite signs for a complex pair.
template <class T>
Standard<T> standardise(T a, T b, T c, T d) {
  constexpr T tiny = Consts<T>::tiny;
  const T zero = T(0);
  Standard<T> o{a, b, c, d, T(1), zero, zero, zero};
  const T temp = a - d;
  if (std::fabs(c) <= tiny) {
  } else if (std::fabs(b) <= tiny) {
    o = {d, -c, zero, a, zero, T(1), zero, zero};
  } else if (std::fabs(temp) <= tiny && negative(b) != negative(c)) {
  } else {
    const Discriminant<T> q0 = discriminantOf(temp, b, c);
    const T p = q0.p, bcmax = q0.bcmax, bcmis = q0.bcmis, smax = q0.smax, z = q0.z;
    if (z >= Consts<T>::eps4) {
      const T r = rootProduct(smax, z);
      const T zz = p > zero ? p + r : p - r;
      const T rho = hypotOf(std::fabs(c), std::fabs(zz));
      o = {d + zz, b - c, zero, d - bcmis * (bcmax / zz), zz / rho, c / rho, zero, zero};
    } else {
      const T sigma = b + c;
      const T rho = hypotOf(std::fabs(sigma), std::fabs(temp));
      const T cs = T(std::sqrt((1.0 + double(std::fabs(sigma) / rho)) * 0.5));
      const T q = (zero - p) / (rho * cs);
      const T sn = negative(sigma) ? zero - q : q;
      const T AA = a * cs + b * sn, BB = b * cs - a * sn;
      const T CC = c * cs + d * sn, DD = d * cs - c * sn;
      T b2 = sn * DD + BB * cs;
      T c2 = CC * cs - sn * AA;
      const T t = ((DD + AA) * cs + ((zero - BB) + CC) * sn) * T(0.5);
      o = {t, b2, c2, t, cs, sn, zero, zero};
      if (!(std::fabs(c2) > tiny)) {
      } else if (!(std::fabs(b2) > tiny)) {
        o.b = -c2;
        o.c = zero;
        o.cs = -sn;
        o.sn = cs;
      } else if (negative(b2) != negative(c2)) {
      } else {
        const T sab = T(std::sqrt(double(std::fabs(b2)))), sac = T(std::sqrt(double(std::fabs(c2))));
        T P = rootProduct(std::fabs(b2), std::fabs(c2));
        if (negative(c2)) P = -P;
        const T tau2 = T(1) / T(std::sqrt(double(std::fabs(b2 + c2))));
        o.a = t + P;
        o.d = t - P;
        o.b = b2 - c2;
        o.c = zero;
        o.cs = (cs * sab - sn * sac) * tau2;
        o.sn = (cs * sac + sn * sab) * tau2;
      }
    }
  }
  if (std::fabs(o.c) > tiny) {
    const T w = rootProduct(std::fabs(o.b), std::fabs(o.c));
    o.w1 = w;
    o.w2 = zero - w;
  }
  return o;
}

// ---- QR iteration to real Schur form ---------------------------------------------

// Shift of one sweep: trace sx + sy and determinant sx*sy - sw, held in float
// for both element types (the double kernels round the entries they use).
struct Shift {
  float sx, sy, sw;
};

template <class T>
Shift shiftOf(const ColMajor<T>& h, idx i, idx its) {
  using S = float;
  if (its == 10 || its == 20) {
    const S e = S(std::fabs(h(i, i - 1))) + S(std::fabs(h(i - 1, i - 2)));
    const S sx = S(T(0.75) * T(e) + h(i, i));
    return {sx, sx, S((T(-0.4375) * T(e)) * T(e))};
  }
  S sx = S(h(i, i)), sy = S(h(i - 1, i - 1)), sw = S(h(i, i - 1) * h(i - 1, i));
  const S half = (sy - sx) * S(0.5);
  const S disc = half * half + sw;
  if (disc > Consts<float>::tiny) {
    const T root = T(S(std::sqrt(double(disc))));
    const T ave = T((sx + sy) * S(0.5));
    const T g = -sx > sy ? ave - root : root + ave;
    if (double(std::fabs(sy)) > double(std::fabs(sx)))
      sx = S(T(S(sx * sy - sw)) * (T(1) / g));
    else
      sx = S(g);
    sy = sx;
    sw = S(0);
  }
  return {sx, sy, sw};
}

// Start vector of a sweep at row m, scaled by 1 / (|f1| + |f2| + |f3|).
template <class T>
void startVector(const ColMajor<T>& h, idx m, const Shift& sh, T f[3]) {
  using S = float;
  const S zz = S(h(m, m));
  const S dx = sh.sx - zz, dy = sh.sy - zz;
  const S sub = S(h(m + 1, m));
  T f1, f2;
  if (sizeof(T) > sizeof(S) && !(double(std::fabs(sub)) >= double(Consts<float>::tiny))) {
    // The subdiagonal entry is below the float range: the start vector is
    // formed from the unrounded entries.
    const T tz = h(m, m), tdx = T(sh.sx) - tz, tdy = T(sh.sy) - tz;
    f1 = (tdx * tdy - T(sh.sw)) / h(m + 1, m) + h(m, m + 1);
    f2 = ((h(m + 1, m + 1) - tz) - tdx) - tdy;
  } else {
    f1 = T((dx * dy - sh.sw) / sub + S(h(m, m + 1)));
    f2 = T(((S(h(m + 1, m + 1)) - zz) - dx) - dy);
  }
  const T f3 = h(m + 2, m + 1);
  const T fsum = T(S((double(std::fabs(f1)) + double(std::fabs(f2))) + double(std::fabs(f3))));
  const T r = T(1) / fsum;
  f[0] = f1 * r;
  f[1] = f2 * r;
  f[2] = f3 * r;
}

// Whether the sweep starts at m > l (the bulge would not disturb H(m, m-1)).
template <class T>
bool startsAt(const ColMajor<T>& h, idx m, const T f[3]) {
  using S = float;
  if (sizeof(T) == sizeof(S)) {
    const T diag = (std::fabs(h(m - 1, m - 1)) + std::fabs(h(m, m))) + std::fabs(h(m + 1, m + 1));
    return (std::fabs(f[0]) * Consts<T>::eps) * diag >= std::fabs(h(m, m - 1)) * (std::fabs(f[1]) + std::fabs(f[2]));
  }
  const S zz = S(std::fabs(h(m, m)));
  const S diag = (S(std::fabs(h(m - 1, m - 1))) + zz) + S(std::fabs(h(m + 1, m + 1)));
  const T lhs = T(S(std::fabs(S(f[0])) * diag)) * Consts<T>::eps;
  const T rhs = T(S(S(std::fabs(h(m, m - 1))) * (std::fabs(S(f[1])) + std::fabs(S(f[2])))));
  return lhs >= rhs;
}

// Reflector of order nr applied to rows / columns k .. k+nr-1 of H (left over
// columns k .. n-1, right over rows 0 .. min(k+3, i)) and to columns of Z.
template <class T>
void applySweepReflector(const RightScratch<T>& s, idx k, idx i, int nr, T t1, T u2, T u3) {
  const ColMajor<T>& h = s.h;
  const idx n = h.n;
  const T t2 = t1 * u2;
  const T t3 = nr == 3 ? t1 * u3 : T(0);
  for (idx j = k; j < n; ++j) {
    if (nr == 3) {
      const T g = (h(k, j) + u2 * h(k + 1, j)) + u3 * h(k + 2, j);
      h.set(k, j, h(k, j) - t1 * g);
      h.set(k + 1, j, h(k + 1, j) - t2 * g);
      h.set(k + 2, j, h(k + 2, j) - t3 * g);
    } else {
      const T g = h(k, j) + u2 * h(k + 1, j);
      h.set(k, j, h(k, j) - t1 * g);
      h.set(k + 1, j, h(k + 1, j) - t2 * g);
    }
  }
  auto right = [&](const ColMajor<T>& a, idx last) {
    for (idx j = 0; j <= last; ++j) {
      if (nr == 3) {
        const T g = (a(j, k) + u2 * a(j, k + 1)) + u3 * a(j, k + 2);
        a.set(j, k, a(j, k) - t1 * g);
        a.set(j, k + 1, a(j, k + 1) - t2 * g);
        a.set(j, k + 2, a(j, k + 2) - t3 * g);
      } else {
        const T g = a(j, k) + u2 * a(j, k + 1);
        a.set(j, k, a(j, k) - t1 * g);
        a.set(j, k + 1, a(j, k + 1) - t2 * g);
      }
    }
  };
  right(h, nr == 3 ? (k + 3 < i ? k + 3 : i) : i);
  right(s.z, n - 1);
}

// Largest column sum of the upper triangle of the active block l .. i.
template <class T>
T blockNorm(const ColMajor<T>& h, idx l, idx i) {
  T best = T(0);
  for (idx j = l; j <= i; ++j) {
    T c = T(0);
    for (idx r = l; r <= j; ++r) c = c + std::fabs(h(r, j));
    if (c > best) best = c;
  }
  return best;
}

// Francis double-shift iteration on the whole of H with Schur vectors in Z;
// values written through re / im (set(i, v)) as blocks split off.
template <class T, class V>
VlkStatusCode qrSchur(const RightScratch<T>& s, const OrderConsts<T>& oc, const V& re, const V& im) {
  const ColMajor<T>& h = s.h;
  constexpr T eps = Consts<T>::eps, tiny = Consts<T>::tiny;
  const idx n = h.n;
  idx itn = oc.budget;
  idx i = n - 1;
  while (i >= 0) {
    idx l = 0, its = 0;
    for (; its < itn; ++its) {
      for (idx k = i; k > l; --k) {
        T sum = std::fabs(h(k - 1, k - 1)) + std::fabs(h(k, k));
        if (sum <= tiny) sum = blockNorm(h, l, i);
        if (std::fabs(h(k, k - 1)) <= maxOf(eps * sum, oc.smlnum)) {
          l = k;
          break;
        }
      }
      if (l > 0) h.set(l, l - 1, T(0));
      if (l >= i - 1) break;
      const Shift sh = shiftOf(h, i, its);
      T f[3];
      idx m = i - 2;
      for (;; --m) {
        startVector(h, m, sh, f);
        if (m == l || startsAt(h, m, f)) break;
      }
      for (idx k = m; k < i; ++k) {
        const int nr = k < i - 1 ? 3 : 2;
        T u[3];
        if (k == m) {
          u[0] = f[0], u[1] = f[1], u[2] = f[2];
        } else {
          for (int q = 0; q < nr; ++q) u[q] = h(k + q, k - 1);
        }
        struct Tail {
          T* u;
          T get(idx r) const { return u[1 + r]; }
          void set(idx r, T v) const { u[1 + r] = v; }
        } x{u};
        const T t1 = makeReflector(u[0], nr - 1, x);
        if (k > m) {
          h.set(k, k - 1, u[0]);
          h.set(k + 1, k - 1, T(0));
          if (k < i - 1) h.set(k + 2, k - 1, T(0));
        } else if (m > l) {
          h.set(m, m - 1, -h(m, m - 1));
        }
        applySweepReflector(s, k, i, nr, t1, u[1], nr == 3 ? u[2] : T(0));
      }
    }
    if (l < i - 1) return vlkStatusNotConverged;
    if (l == i) {
      re.set(i, h(i, i));
      im.set(i, T(0));
    } else {
      const Standard<T> b = standardise(h(i - 1, i - 1), h(i - 1, i), h(i, i - 1), h(i, i));
      h.set(i - 1, i - 1, b.a);
      h.set(i - 1, i, b.b);
      h.set(i, i - 1, b.c);
      h.set(i, i, b.d);
      re.set(i - 1, b.a);
      im.set(i - 1, b.w1);
      re.set(i, b.d);
      im.set(i, b.w2);
      auto rot = [&](const ColMajor<T>& a, idx r0, idx c0, idx r1, idx c1) {
        const T xv = a(r0, c0), yv = a(r1, c1);
        a.set(r0, c0, b.cs * xv + b.sn * yv);
        a.set(r1, c1, b.cs * yv - b.sn * xv);
      };
      for (idx j = i + 1; j < n; ++j) rot(h, i - 1, j, i, j);
      for (idx r = 0; r + 2 <= i; ++r) rot(h, r, i - 1, r, i);
      for (idx r = 0; r < n; ++r) rot(s.z, r, i - 1, r, i);
    }
    itn -= its;
    i = l - 1;
  }
  return vlkStatusOk;
}


// ---- eigenvectors of the quasi-triangular form --------------------------------------

// Result of one small solve: solution parts, scale, solution norm.
template <class T>
struct Solved {
  T x1, x2, y1, y2, scale, norm;
  bool singular;
};

// Pivot table of a 2x2 block numbered column by column (0: (1,1), 1: (2,1),
// 2: (1,2), 3: (2,2)): pivot column other row, pivot row other column,
// opposite; rows swapped; unknowns swapped.
constexpr int kColOther[4] = {1, 0, 3, 2};
constexpr int kRowOther[4] = {2, 3, 0, 1};
constexpr int kOpposite[4] = {3, 2, 1, 0};
constexpr bool kRowSwap[4] = {false, true, false, true};
constexpr bool kUnkSwap[4] = {false, false, true, true};

template <class T>
Solved<T> solveReal1(T hjj, T wr, T smin, T b) {
  constexpr T big = RightConsts<T>::bigSolve;
  T c = hjj - wr, ca = std::fabs(c);
  if (ca < smin) c = ca = smin;
  const T ba = std::fabs(b);
  const T scale = (ca < T(1) && ba > T(1) && ba > big * ca) ? T(1) / ba : T(1);
  const T xi = (scale * b) / c;
  return {xi, T(0), T(0), T(0), scale, std::fabs(xi), false};
}

template <class T>
Solved<T> solveReal2(const T cr[4], T smin, T b1, T b2) {
  constexpr T big = RightConsts<T>::bigSolve;
  T maxEntry = std::fabs(cr[0]);
  int p = 0;
  for (int e = 1; e < 4; ++e)
    if (std::fabs(cr[e]) > maxEntry) maxEntry = std::fabs(cr[e]), p = e;
  if (maxEntry < smin) return {T(0), T(0), T(0), T(0), T(1), T(0), true};
  const T piv = cr[p], colOther = cr[kColOther[p]], rowOther = cr[kRowOther[p]], opposite = cr[kOpposite[p]];
  const T pivInv = T(1) / piv;
  const T mult = colOther * pivInv;
  T second = opposite - rowOther * mult;
  if (std::fabs(second) < smin) second = smin;
  const T bA = kRowSwap[p] ? b2 : b1;
  T bB = kRowSwap[p] ? b1 : b2;
  bB = bB - mult * bA;
  const T bound = maxOf(std::fabs((pivInv * second) * bA), std::fabs(bB));
  const T as = std::fabs(second);
  T scale = (bound > T(1) && as < T(1) && bound > big * as) ? T(1) / bound : T(1);
  const T u2 = (bB * scale) / second;
  const T u1 = (bA * scale - rowOther * u2) * pivInv;
  T x1 = kUnkSwap[p] ? u2 : u1, x2 = kUnkSwap[p] ? u1 : u2;
  T norm = maxOf(std::fabs(u1), std::fabs(u2));
  if (norm > T(1) && maxEntry > T(1) && norm > big / maxEntry) {
    const T t = maxEntry / big;
    x1 = x1 * t, x2 = x2 * t, scale = scale * t, norm = norm * t;
  }
  return {x1, x2, T(0), T(0), scale, norm, false};
}

template <class T>
Solved<T> solveComplex1(T hjj, T wr, T wi, T smin, T bignum, T br, T bi) {
  T csr = hjj - wr, csi = -wi;
  T cnorm = absSum(csr, csi);
  if (cnorm < smin) csr = smin, csi = T(0), cnorm = smin;
  const T bnorm = absSum(br, bi);
  const T scale = (cnorm < T(1) && bnorm > T(1) && bnorm > bignum * cnorm) ? T(1) / bnorm : T(1);
  const T f = scale / (csr * csr + csi * csi);
  const T xr = (csr * br + csi * bi) * f;
  const T xi = (csr * bi - csi * br) * f;
  return {xr, T(0), xi, T(0), scale, absSum(xr, xi), false};
}

template <class T>
Solved<T> solveComplex2(const T cr[4], T wi, T smin, T b[4]) {  // b: x[j-1], y[j-1], x[j], y[j]
  constexpr T big = RightConsts<T>::bigSolve;
  const T ci[4] = {-wi, T(0), T(0), -wi};
  T maxEntry = absSum(cr[0], ci[0]);
  int p = 0;
  for (int e = 1; e < 4; ++e) {
    const T m = absSum(cr[e], ci[e]);
    if (m > maxEntry) maxEntry = m, p = e;
  }
  if (maxEntry < smin) return {T(0), T(0), T(0), T(0), T(1), T(0), true};
  const T ur11 = cr[p], ui11 = ci[p];
  const T cr21 = cr[kColOther[p]], ci21 = ci[kColOther[p]];
  const T ur12 = cr[kRowOther[p]], ui12 = ci[kRowOther[p]];
  const T cr22 = cr[kOpposite[p]], ci22 = ci[kOpposite[p]];
  T ur11r, ui11r, lr21, li21, ur12s, ui12s, ur22, ui22;
  if (p == 0 || p == 3) {
    if (std::fabs(ur11) > std::fabs(ui11)) {
      const T t = ui11 / ur11;
      ur11r = T(1) / (ur11 * (t * t + T(1)));
      ui11r = -t * ur11r;
    } else {
      const T t = ur11 / ui11;
      ui11r = -T(1) / (ui11 * (t * t + T(1)));
      ur11r = -t * ui11r;
    }
    lr21 = cr21 * ur11r, li21 = cr21 * ui11r;
    ur12s = ur12 * ur11r, ui12s = ur12 * ui11r;
    ur22 = cr22 - ur12 * lr21, ui22 = ci22 - ur12 * li21;
  } else {
    ur11r = T(1) / ur11, ui11r = T(0);
    lr21 = cr21 * ur11r, li21 = ci21 * ur11r;
    ur12s = ur12 * ur11r, ui12s = ui12 * ur11r;
    ur22 = cr22 - ur12 * lr21 + ui12 * li21;
    ui22 = -ur12 * li21 - ui12 * lr21;
  }
  if (absSum(ur22, ui22) < smin) ur22 = smin, ui22 = T(0);
  T br1, bi1, br2, bi2;
  if (kRowSwap[p])
    br1 = b[2], bi1 = b[3], br2 = b[0], bi2 = b[1];
  else
    br1 = b[0], bi1 = b[1], br2 = b[2], bi2 = b[3];
  const T nbr2 = br2 - lr21 * br1 + li21 * bi1;
  const T nbi2 = bi2 - li21 * br1 - lr21 * bi1;
  br2 = nbr2, bi2 = nbi2;
  const T aur22 = std::fabs(ur22);
  const T bbnd = maxOf((absSum(br1, bi1) * aur22) * absSum(ur11r, ui11r), absSum(br2, bi2));
  T scale = T(1);
  if (bbnd > T(1) && aur22 < T(1) && bbnd > big * aur22) {
    scale = T(1) / bbnd;
    br1 = br1 * scale, bi1 = bi1 * scale, br2 = br2 * scale, bi2 = bi2 * scale;
  }
  const T d = T(1) / (ur22 * ur22 + ui22 * ui22);
  const T xr2 = (ur22 * br2 + ui22 * bi2) * d;
  const T xi2 = (ur22 * bi2 - ui22 * br2) * d;
  const T xr1 = ur11r * br1 - ui11r * bi1 - ur12s * xr2 + ui12s * xi2;
  const T xi1 = ui11r * br1 + ur11r * bi1 - ui12s * xr2 - ur12s * xi2;
  Solved<T> o{xr1, xr2, xi1, xi2, scale, maxOf(absSum(xr1, xi1), absSum(xr2, xi2)), false};
  if (kUnkSwap[p]) o.x1 = xr2, o.y1 = xi2, o.x2 = xr1, o.y2 = xi1;
  if (o.norm > T(1) && maxEntry > T(1) && o.norm > big / maxEntry) {
    const T t = maxEntry / big;
    o.x1 = o.x1 * t, o.x2 = o.x2 * t, o.y1 = o.y1 * t, o.y2 = o.y2 * t;
    o.norm = o.norm * t, o.scale = o.scale * t;
  }
  return o;
}

// Growth guard after a complex 2x2 solve: the parts are divided by the
// solution norm; in float through the reciprocal estimate and one Newton step.
template <class T>
void shrinkComplex2(Solved<T>& o) {
  if constexpr (sizeof(T) == 4) {
    const float r0 = _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(o.norm)));
    const float r = 2.0f * r0 - (o.norm * r0) * r0;
    o.x1 = o.x1 * r, o.x2 = o.x2 * r, o.y1 = o.y1 * r, o.y2 = o.y2 * r;
  } else {
    o.x1 = o.x1 / o.norm, o.x2 = o.x2 / o.norm, o.y1 = o.y1 / o.norm, o.y2 = o.y2 / o.norm;
  }
  o.scale = o.scale / o.norm;
}

// Z(:, ki) <- Z(:, 0..ki-1) * v[0..ki-1] + Z(:, ki) * v[ki] (`upto` = ki - 1
// entries of v beyond the diagonal one are used: l < upto).
template <class T>
void backTransform(const ColMajor<T>& z, const ScratchVec<T>& v, idx col, idx upto, idx own) {
  for (idx r = 0; r < z.n; ++r) {
    T sum = T(0);
    for (idx l = 0; l < upto; ++l) sum = sum + z(r, l) * v[l];
    z.set(r, col, z(r, col) * v[own] + sum);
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

template <class T>
VlkStatusCode realVector(const RightScratch<T>& s, const OrderConsts<T>& oc, idx ki, T wr, T smin) {
  const ColMajor<T>& h = s.h;
  const ScratchVec<T>& x = s.x;
  constexpr T tiny = Consts<T>::tiny;
  x.set(ki, T(1));
  for (idx k = 0; k < ki; ++k) x.set(k, -h(k, ki));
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
      for (idx k = 0; k + 2 <= j; ++k) x.set(k, x[k] - h(k, j - 1) * o.x1 - h(k, j) * o.x2);
    } else {
      x.set(j, o.x1);
      for (idx k = 0; k < j; ++k) x.set(k, x[k] - h(k, j) * o.x1);
    }
    return vlkStatusOk;
  });
  if (st) return st;
  if (ki > 0) backTransform(s.z, x, ki, ki, ki);
  return vlkStatusOk;
}

template <class T>
VlkStatusCode pairVector(const RightScratch<T>& s, const OrderConsts<T>& oc, idx ki, T wr, T wi, T smin) {
  const ColMajor<T>& h = s.h;
  const ScratchVec<T>&x = s.x, &y = s.y;
  constexpr T tiny = Consts<T>::tiny;
  if (std::fabs(h(ki - 1, ki)) > std::fabs(h(ki, ki - 1))) {
    x.set(ki - 1, T(1));
    y.set(ki, wi / h(ki - 1, ki));
  } else {
    x.set(ki - 1, -wi / h(ki, ki - 1));
    y.set(ki, T(1));
  }
  x.set(ki, T(0));
  y.set(ki - 1, T(0));
  for (idx k = 0; k + 2 <= ki; ++k) {
    x.set(k, -x[ki - 1] * h(k, ki - 1));
    y.set(k, -y[ki] * h(k, ki));
  }
  const T ss = maxOf(smin, RightConsts<T>::sminFloor);
  const VlkStatusCode st = walkBlocks(h, ki - 2, [&](idx j, bool two) {
    Solved<T> o;
    if (two) {
      const T cr[4] = {h(j - 1, j - 1) - wr, h(j, j - 1), h(j - 1, j), h(j, j) - wr};
      T b[4] = {x[j - 1], y[j - 1], x[j], y[j]};
      o = solveComplex2(cr, wi, ss, b);
      if (o.singular) return vlkStatusNearSingularBlock;
      const T g = maxOf(s.v0[j - 1], s.v0[j]);
      if (o.norm > T(1) && g > oc.bignum / o.norm) shrinkComplex2(o);
    } else {
      o = solveComplex1(h(j, j), wr, wi, smin, oc.bignum, x[j], y[j]);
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
      for (idx k = 0; k + 2 <= j; ++k) {
        x.set(k, x[k] - o.x1 * h(k, j - 1) - o.x2 * h(k, j));
        y.set(k, y[k] - o.y1 * h(k, j - 1) - o.y2 * h(k, j));
      }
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
  const ColMajor<T>& z = s.z;
  const idx n = z.n;
  if (ki == 1) {
    for (idx r = 0; r < n; ++r) {
      z.set(r, 0, z(r, 0) * x[0]);
      z.set(r, 1, z(r, 1) * y[1]);
    }
  } else {
    backTransform(z, x, ki - 1, ki - 1, ki - 1);
    backTransform(z, y, ki, ki - 1, ki);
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

// All eigenvectors, from the last index down, into the columns of Z.
template <class T>
VlkStatusCode schurVectors(const RightScratch<T>& s, const OrderConsts<T>& oc) {
  const ColMajor<T>& h = s.h;
  const idx n = h.n;
  constexpr T tiny = Consts<T>::tiny;
  s.v0.set(0, T(0));
  for (idx j = 1; j < n; ++j) {
    T c = T(0);
    for (idx r = 0; r < j; ++r) c = c + std::fabs(h(r, j));
    s.v0.set(j, c);
  }
  for (idx ki = n - 1; ki >= 0;) {
    const bool pair = ki > 0 && std::fabs(h(ki, ki - 1)) > tiny;
    const T wr = h(ki, ki);
    const T wi = pair ? T(std::sqrt(double(std::fabs(h(ki, ki - 1))))) * T(std::sqrt(double(std::fabs(h(ki - 1, ki)))))
                      : T(0);
    const T smin = maxOf(Consts<T>::eps * T(double(std::fabs(wr)) + double(std::fabs(wi))), oc.smlnum);
    if (pair) {
      if (VlkStatusCode st = pairVector(s, oc, ki, wr, wi, smin)) return st;
      ki -= 2;
    } else {
      if (VlkStatusCode st = realVector(s, oc, ki, wr, smin)) return st;
      ki -= 1;
    }
  }
  return vlkStatusOk;
}

// Unit length for every column (a pair jointly), each pair turned so that its
// component of largest modulus is real. `im` gives get(j).
template <class T, class V>
void normalise(const ColMajor<T>& z, const V& im) {
  const idx n = z.n;
  constexpr T tiny = Consts<T>::tiny;
  for (idx j = 0; j < n;) {
    if (std::fabs(im(j)) < tiny) {
      T ss = T(0);
      for (idx r = 0; r < n; ++r) ss = ss + z(r, j) * z(r, j);
      if (std::isinf(ss)) {
        // The squares overflow (a nearly defective matrix): the column is
        // scaled by its largest magnitude first instead of ending as zeros.
        T big = T(0);
        for (idx r = 0; r < n; ++r) big = maxOf(big, std::fabs(z(r, j)));
        if (std::isfinite(big)) {
          T sc = T(0);
          for (idx r = 0; r < n; ++r) sc = sc + (z(r, j) / big) * (z(r, j) / big);
          const T g = T(1) / T(std::sqrt(double(sc)));
          for (idx r = 0; r < n; ++r) z.set(r, j, (z(r, j) / big) * g);
        }
      } else if (ss > tiny) {
        const T g = T(1) / T(std::sqrt(double(ss)));
        for (idx r = 0; r < n; ++r) z.set(r, j, z(r, j) * g);
      }
      j += 1;
      continue;
    }
    T sx = T(0), sy = T(0);
    for (idx r = 0; r < n; ++r) sx = sx + z(r, j) * z(r, j);
    for (idx r = 0; r < n; ++r) sy = sy + z(r, j + 1) * z(r, j + 1);
    const T g = T(1) / T(std::sqrt(double(sx + sy)));
    for (idx r = 0; r < n; ++r) {
      z.set(r, j, z(r, j) * g);
      z.set(r, j + 1, z(r, j + 1) * g);
    }
    idx k = 0;
    T m = T(0);
    for (idx r = 0; r < n; ++r) {
      const T t = z(r, j) * z(r, j) + z(r, j + 1) * z(r, j + 1);
      if (t > m) k = r;
      m = maxOf(m, t);
    }
    const T xk = z(k, j), yk = z(k, j + 1);
    const T rr = T(std::sqrt(double(xk * xk + yk * yk)));
    T c = xk / rr, sn = yk / rr;
    if (std::fabs(xk) > std::fabs(yk) && c < T(0)) c = -c, sn = -sn;
    for (idx r = 0; r < n; ++r) {
      const T xv = z(r, j), yv = z(r, j + 1);
      z.set(r, j, c * xv + sn * yv);
      z.set(r, j + 1, c * yv - sn * xv);
    }
    j += 2;
  }
}

}  // namespace eig
}  // namespace vlkm
