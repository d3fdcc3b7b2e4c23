// Symmetric eigenproblem: the per-matrix algorithm shared by every symmetric
// eigen function, single matrices and arrays, with and without vectors.
//
// One matrix of order n:
//   order 1   the value is the element (the vector matrix is 1);
//   order 2   closed form from a00, a01, a11 (a10 is copied but unused); the
//             values are not sorted (a trace below -eps gives them ascending);
//   order 3+  copy into the work matrix W (the caller's scratch), Householder
//             reduction to tridiagonal form (d = diagonal of W, e = the
//             elements just below it), implicit shifted QL sweeps (top first)
//             when |d[n-1]| > |d[0]|, else QR sweeps (bottom first), at most 30
//             sweeps per value; the values are then sorted descending.
// Every tolerance is the machine epsilon of the element type, absolute. A
// reduction step whose skip test fires still applies its reflector unless the
// column has nothing left to eliminate (see reduce), and a sweep stops early
// only on an exactly zero rotation radius, so no nonzero entry is dropped.
// A product of the values with |P| <= eps reports vlkStatusSingular.
//
// Scale: a matrix whose largest element magnitude M (over the elements the
// order reads: a00 for order 1, a00, a01, a11 for order 2, all n^2 from
// order 3) is finite with 0 < M < 1 is solved as 4^k A (eigen/scale.h): the
// work copy is scaled exactly, every step, test and verdict runs on it, and
// the values are multiplied by 4^-k at the end; the vectors and the status are
// those of the scaled run. Order 1 needs no step: its value is the element.
//
// The functions differ in a few rules, gathered in a policy type:
//   C            compute type (double in the float eigenvector array kernels,
//                which round only when storing into W, Z or the values)
//   arrays       the array kernels: a column whose square sum is <= eps
//                takes the skip test; the values are stored once the
//                iteration ends; the singular test comes before the sort
//   vectors      build the vector matrix Z alongside
//   settled      a column whose first entry is already the reflected length
//                (|x - alpha| <= eps) takes the skip test
//   wideQL/QR    the shift radius sqrt(g*g + 1) is taken in double from the
//                rounded square (float kernels that say so)
//   qrAsFinal    the QR sweeps store each value as it becomes final
//   recipRot     the array vector kernels rotate Z by the scaled elements
//                (1/r once) instead of by s and c
//   narrowRight  the right transformation subtracts the rounded product in T
//   wideNu       the order-2 vector pair takes 1/sqrt(t*t + 1) in double
#pragma once

#include <cfloat>
#include <cmath>
#include <cstring>
#include <algorithm>
#include <limits>
#include <type_traits>

#include "eigen/scale.h"
#include "frame/access.h"
#include "frame/prefetch.h"
#include "vlkm.h"

namespace vlkm {
namespace symeig {

template <class T>
struct Eps;
template <>
struct Eps<float> {
  static constexpr float v = FLT_EPSILON;  // 2^-23
};
template <>
struct Eps<double> {
  static constexpr double v = DBL_EPSILON;  // 2^-52
};

template <class T_, class C_, bool Arrays, bool Vectors, bool WideQL, bool WideQR, bool QrAsFinal,
          bool NarrowRight, bool WideNu>
struct Rules {
  using T = T_;
  using C = C_;
  static constexpr bool arrays = Arrays;
  static constexpr bool vectors = Vectors;
  static constexpr bool settled = Vectors || Arrays;
  static constexpr bool wideQL = WideQL;
  static constexpr bool wideQR = WideQR;
  static constexpr bool qrAsFinal = QrAsFinal;
  static constexpr bool recipRot = Arrays && Vectors;
  static constexpr bool narrowRight = NarrowRight;
  static constexpr bool wideNu = WideNu;
};

template <class T>
constexpr bool isFloat = sizeof(T) == 4;

// Eigenvalues of one matrix; the float contiguous kernel takes its QL shift
// radius in double.
template <class T, bool Contig>
using ValuesOne = Rules<T, T, false, false, isFloat<T> && Contig, false, true, false, false>;
// Eigenvalues and vectors of one matrix.
template <class T>
using VectorsOne = Rules<T, T, false, true, isFloat<T>, isFloat<T>, !isFloat<T>, false, isFloat<T>>;
// Eigenvalues of array matrices.
template <class T>
using ValuesArray = Rules<T, T, true, false, false, false, true, false, false>;
// Eigenvalues and vectors of array matrices; the pointer-per-object contiguous
// float kernel rounds its right transformation once.
template <class T, bool RoundOnce = false>
using VectorsArray = Rules<T, double, true, true, false, false, false, !RoundOnce, false>;

// A stand-in vector matrix for the eigenvalue functions.
struct NoVectors {
  NoVectors at(idx) const { return *this; }
};

// Row-major n x n scratch matrix and the value slots of one matrix.
template <class T>
struct Dense {
  char* b;
  idx n;
  char* addr(idx i, idx j) const { return b + (i * n + j) * idx(sizeof(T)); }
  T ld(idx i, idx j) const { return load<T>(addr(i, j)); }
  void st(idx i, idx j, T v) const { store<T>(addr(i, j), v); }
};
template <class T>
struct Slots {
  char* b;
  char* addr(idx i) const { return b + i * idx(sizeof(T)); }
  T ld(idx i) const { return load<T>(addr(i)); }
  void st(idx i, T v) const { store<T>(addr(i), v); }
};

// One matrix (object m of the source and vector operands).
template <class P, class S, class Z>
class Solver {
  using T = typename P::T;
  using C = typename P::C;
  static constexpr C eps = C(Eps<T>::v);

 public:
  Solver(const S& a, const Z& z, idx m, void* buffer, char* values, idx n)
      : a_(a), z_(z), m_(m), w_{static_cast<char*>(buffer), n}, v_{values}, n_(n) {}

  VlkStatusCode run() {
    if (n_ == 1) return order1();
    if (n_ == 2) return order2();
    copyIn();
    reduce();
    const bool ql = std::fabs(d(n_ - 1)) > std::fabs(d(0));
    if (VlkStatusCode st = ql ? iterateQL() : iterateQR()) return st;
    C prod = C(1);
    for (idx i = 0; i < n_; ++i) {
      v_.st(i, w_.ld(i, i));
      prod = prod * C(v_.ld(i));
    }
    const bool singular = std::fabs(prod) <= eps;
    if (!(singular && (P::arrays || !P::vectors))) sort();
    if (scale_.active())
      for (idx i = 0; i < n_; ++i) v_.st(i, scale_.down(v_.ld(i)));
    return singular ? vlkStatusSingular : vlkStatusOk;
  }

 private:
  // ---- element access ------------------------------------------------------------
  C d(idx i) const { return C(w_.ld(i, i)); }
  C e(idx i) const { return C(w_.ld(i + 1, i)); }
  void setD(idx i, C x) const { w_.st(i, i, T(x)); }
  void setE(idx i, C x) const { w_.st(i + 1, i, T(x)); }
  C zl(idx r, idx c) const {
    if constexpr (P::vectors) return C(z_.ld(m_, r, c));
    else return C(0);
  }
  void zs(idx r, idx c, C x) const {
    if constexpr (P::vectors) z_.st(m_, r, c, T(x));
  }
  static bool negligible(C x) { return C(0.5) * std::fabs(x) <= eps; }
  // A diagonal element less p, both rounded to T, subtracted in T.
  static C lessP(C dv, C p) { return C(T(T(dv) - T(p))); }
  template <bool Wide>
  static C radius(C g) {
    if constexpr (Wide && isFloat<C>) {
      const float gg = float(g * g);
      return C(float(std::sqrt(double(gg) + 1.0)));
    } else {
      return std::sqrt(g * g + C(1));
    }
  }

  // ---- orders 1 and 2 --------------------------------------------------------------
  // The element is read before the vector matrix is written, so a destination
  // that is the source itself still gives the element as the value.
  VlkStatusCode order1() {
    char a00[sizeof(T)];
    std::memcpy(a00, a_.addr(m_, 0, 0), sizeof(T));
    if constexpr (P::vectors) zs(0, 0, C(1));
    std::memcpy(v_.addr(0), a00, sizeof(T));
    return vlkStatusOk;
  }

  C unitRoot(C t) const {
    if constexpr (P::wideNu && isFloat<C>) {
      const float tt = float(t * t);
      return C(float(1.0 / std::sqrt(double(tt) + 1.0)));
    } else {
      return C(1) / std::sqrt(t * t + C(1));
    }
  }

  // The closed form on a00, a01, a11 scaled by 2^-k; the values come back
  // scaled by 2^k. k = 0 is the ordinary computation; a larger k serves only
  // matrices whose products overflow (see order2).
  struct Pair {
    T l0, l1;
    C z00, z10, z01, z11;
  };
  bool closedForm(T a00, T a01, T a11, int k, Pair& out) const {
    C tol = eps;
    T detTol = Eps<T>::v;
    if (k != 0) {
      a00 = std::ldexp(a00, -k), a01 = std::ldexp(a01, -k), a11 = std::ldexp(a11, -k);
      tol = std::ldexp(tol, -k), detTol = std::ldexp(detTol, -2 * k);
    }
    const T det = a11 * a00 - a01 * a01;
    if (std::fabs(det) <= detTol) return false;
    const C b00 = a00, b01 = a01, b11 = a11;
    const C s = b11 + b00;
    const C r = std::sqrt((b00 - b11) * (b00 - b11) + (b01 + b01) * (b01 + b01));
    T l0, l1;
    bool descendingBranch = true;
    if (s > tol) {
      l0 = T((r + s) * C(0.5));
      l1 = (a00 * a11 - a01 * a01) / l0;
    } else if (s < -tol) {
      l0 = T((s - r) * C(0.5));
      l1 = (a00 * a11 - a01 * a01) / l0;
      descendingBranch = false;
    } else {
      l0 = T(C(0.5) * r);
      l1 = T(C(-0.5) * r);
    }
    out.l0 = k != 0 ? std::ldexp(l0, k) : l0;
    out.l1 = k != 0 ? std::ldexp(l1, k) : l1;
    if constexpr (P::vectors) {
      const C delta = b00 - b11, tau = b01 + b01;
      C w;
      bool plusBranch = true;
      if (delta < -tol) {
        w = delta - r;
        plusBranch = false;
      } else {
        w = delta + r;
      }
      C mu, nu;
      if (std::fabs(w) > std::fabs(tau)) {
        const C t = (C(0) - tau) / w;
        nu = unitRoot(t);
        mu = t * nu;
      } else if (std::fabs(tau) <= tol) {
        mu = C(1);
        nu = C(0);
      } else {
        const C t = (C(0) - w) / tau;
        mu = unitRoot(t);
        nu = t * mu;
      }
      if (descendingBranch != plusBranch) {
        out.z00 = mu, out.z10 = nu, out.z01 = C(0) - nu, out.z11 = mu;
      } else {
        out.z00 = C(0) - nu, out.z10 = mu, out.z01 = C(0) - mu, out.z11 = C(0) - nu;
      }
    }
    return true;
  }

  // Values of order 2 (in the closed form's order) and their vectors. When
  // finite elements give a value that is not finite (a product of elements
  // overflowed), the closed form is taken again on the elements scaled by a
  // power of two, so no other call changes.
  VlkStatusCode order2() {
    const Slots<T> cp{w_.b};
    for (idx i = 0; i < 4; ++i) std::memcpy(cp.addr(i), a_.addr(m_, i / 2, i % 2), sizeof(T));
    T a00 = cp.ld(0), a01 = cp.ld(1), a11 = cp.ld(3);
    eigscale::Magnitude<T> mag;
    mag.add(a00), mag.add(a01), mag.add(a11);
    scale_ = eigscale::scaleFor(mag);
    if (scale_.active()) {
      eigscale::scaleUp(scale_, cp.b, 4);
      a00 = cp.ld(0), a01 = cp.ld(1), a11 = cp.ld(3);
    }
    Pair p{};
    if (!closedForm(a00, a01, a11, 0, p)) return vlkStatusSingular;
    if (!(std::isfinite(p.l0) && std::isfinite(p.l1)) && std::isfinite(a00) && std::isfinite(a01) &&
        std::isfinite(a11)) {
      const T big = std::max(std::fabs(a00), std::max(std::fabs(a01), std::fabs(a11)));
      const int k = std::ilogb(big) - (std::numeric_limits<T>::max_exponent / 2 - 4);
      if (k > 0 && !closedForm(a00, a01, a11, k, p)) return vlkStatusSingular;
    }
    v_.st(0, scale_.down(p.l0));
    v_.st(1, scale_.down(p.l1));
    if constexpr (P::vectors) zs(0, 0, p.z00), zs(1, 0, p.z10), zs(0, 1, p.z01), zs(1, 1, p.z11);
    return vlkStatusOk;
  }

  // ---- copy-in and reduction ----------------------------------------------------------
  void identityRow(idx i) const {
    for (idx j = 0; j < n_; ++j) zs(i, j, i == j ? C(1) : C(0));
  }
  // The work copy is measured, and a matrix that needs scaling is then
  // scaled in it: exact, so the same as scaling while copying, and the
  // source is not read again (in place it is already the vector matrix).
  void copyIn() {
    for (idx i = 0; i < n_; ++i) {
      for (idx j = 0; j < n_; ++j) std::memcpy(w_.addr(i, j), a_.addr(m_, i, j), sizeof(T));
      if constexpr (P::vectors && !P::arrays) identityRow(i);
    }
    if constexpr (P::vectors && P::arrays)
      for (idx i = 0; i < n_; ++i) identityRow(i);
    scale_ = eigscale::scaleOf<T>(w_.b, n_ * n_);
    eigscale::scaleUp(scale_, w_.b, n_ * n_);
  }

  // Step k of the reduction. The skip tests (a small square sum in the array
  // kernels, a settled column in the vector and array kernels, a small h in
  // all) end the step without a reflector only when nothing is left to
  // eliminate (every W(i, k), i >= k + 2, is zero) or when the square sum is
  // below the smallest normal number, where no reflector could be scaled
  // without losing its bits. Otherwise the step goes on with the sign-safe
  // reflector (u[k+1] = x + sign(x)*alpha, h = 2*(sigma + |x|*alpha)), which
  // is the ordinary one for |x| > eps. Only entries whose squares fall below
  // the normal range can be left behind.
  bool stepMayEnd(idx k, C sigma) const {
    if (sigma < C(std::numeric_limits<T>::min())) return true;
    for (idx i = k + 2; i < n_; ++i)
      if (w_.ld(i, k) != T(0)) return false;
    return true;
  }

  void reduce() const {
    const idx n = n_;
    auto u = [&](idx i) { return C(v_.ld(i)); };
    for (idx k = 0; k + 2 < n; ++k) {
      C sigma = C(0);
      for (idx i = k + 1; i < n; ++i) {
        const C x = C(w_.ld(i, k));
        sigma = sigma + x * x;
      }
      bool signSafe = false;
      if (P::arrays && sigma <= eps) {
        if (stepMayEnd(k, sigma)) continue;
        signSafe = true;
      }
      const C alpha = std::sqrt(sigma);
      for (idx i = k + 2; i < n; ++i) std::memcpy(v_.addr(i), w_.addr(i, k), sizeof(T));
      const C x = C(w_.ld(k + 1, k));
      if (P::settled && !signSafe && std::fabs(x - alpha) <= eps) {
        if (stepMayEnd(k, sigma)) continue;
        signSafe = true;
      }
      C h;
      if (!signSafe) {
        if (x > eps) {
          v_.st(k + 1, T(x + alpha));
          h = (sigma + x * alpha) * C(2);
        } else if (std::fabs(x) <= eps) {
          v_.st(k + 1, T(alpha));
          h = sigma + sigma;
        } else {
          v_.st(k + 1, T(x - alpha));
          h = (sigma - x * alpha) * C(2);
        }
        if (h <= eps) {
          if (stepMayEnd(k, sigma)) continue;
          signSafe = true;
        }
      }
      if (signSafe) {
        if (x >= C(0)) {
          v_.st(k + 1, T(x + alpha));
          h = (sigma + x * alpha) * C(2);
        } else {
          v_.st(k + 1, T(x - alpha));
          h = (sigma - x * alpha) * C(2);
        }
      }
      const C t = C(2) / h;
      for (idx c = k; c < n; ++c) {  // left: W <- H W
        C q = C(0);
        for (idx i = k + 1; i < n; ++i) q = q + C(w_.ld(i, c)) * u(i);
        const C qt = q * t;
        for (idx i = k + 1; i < n; ++i) w_.st(i, c, T(C(w_.ld(i, c)) - qt * u(i)));
      }
      for (idx r = k; r < n; ++r) {  // right: W <- W H
        C q = C(0);
        for (idx j = k + 1; j < n; ++j) q = q + C(w_.ld(r, j)) * u(j);
        const C qt = q * t;
        for (idx j = k + 1; j < n; ++j) {
          if constexpr (P::narrowRight) w_.st(r, j, T(w_.ld(r, j) - T(qt * u(j))));
          else w_.st(r, j, T(C(w_.ld(r, j)) - qt * u(j)));
        }
      }
      if constexpr (P::vectors) accumulate(k, t);
    }
  }

  // Z <- Z H for the reflector H = I - t u u^T of step k.
  void accumulate(idx k, C t) const {
    const idx n = n_;
    auto u = [&](idx i) { return C(v_.ld(i)); };
    if (k == 0) {
      zs(0, 0, C(1));
      for (idx j = 1; j < n; ++j) zs(0, j, C(0)), zs(j, 0, C(0));
      for (idx a = 1; a < n; ++a) {
        zs(a, a, C(1) - (t * u(a)) * u(a));
        for (idx b = a + 1; b < n; ++b) {
          const C x = ((-t) * u(a)) * u(b);
          zs(a, b, x);
          zs(b, a, x);
        }
      }
      return;
    }
    for (idx r = 1; r < n; ++r) {
      C q = C(0);
      for (idx j = k + 1; j < n; ++j) q = q + u(j) * zl(r, j);
      const C qt = q * t;
      for (idx j = k + 1; j < n; ++j) zs(r, j, zl(r, j) - qt * u(j));
    }
  }

  // ---- sweeps -------------------------------------------------------------------------
  // One plane rotation of columns i and i+1 of Z and the resulting s, c.
  // ql: the rotation of the QL sweep, else that of the QR sweep.
  void rotate(bool ql, idx i, C f, C g, C r, C& s, C& c) const {
    // The rotation mixes (z1, z2) with weights (a, b): (c, s), or (g, f) on
    // elements scaled by 1/r.
    C a, b, rho = C(1);
    if constexpr (P::recipRot) {
      rho = C(1) / r;
      s = f * rho;
      c = rho * g;
      a = g, b = f;
    } else {
      s = f / r;
      c = g / r;
      a = c, b = s;
    }
    if constexpr (P::vectors) {
      for (idx k = 0; k < n_; ++k) {
        C z1 = zl(k, i), z2 = zl(k, i + 1);
        if constexpr (P::recipRot) z1 = z1 * rho, z2 = z2 * rho;
        if (ql) {
          zs(k, i, a * z1 - b * z2);
          zs(k, i + 1, b * z1 + a * z2);
        } else {
          zs(k, i, a * z1 + b * z2);
          zs(k, i + 1, a * z2 - b * z1);
        }
      }
    }
  }

  VlkStatusCode iterateQL() const {
    const idx n = n_;
    for (idx l = 0; l < n; ++l) {
      int iter = 0;
      for (;;) {
        idx m = l;
        while (m < n - 1 && !negligible(e(m))) ++m;
        if (m == l) break;
        if (iter == 30) return vlkStatusNotConverged;
        ++iter;
        C g = (d(l + 1) - d(l)) / (C(2) * e(l));
        C r = radius<P::wideQL>(g);
        g = g > eps ? d(m) - d(l) + e(l) / (g + r) : d(m) - d(l) + e(l) / (g - r);
        C s = C(1), c = C(1), p = C(0);
        bool stopped = false;
        for (idx i = m - 1; i >= l; --i) {
          const C f = s * e(i), b = c * e(i);
          r = std::sqrt(f * f + g * g);
          if (i < m - 1) {
            setE(i + 1, r);
            if (r == C(0)) {  // never at i = m - 1: e[m - 1] is not negligible
              setD(i + 1, lessP(d(i + 1), p));
              setE(i + 1, C(0));
              stopped = true;
              break;
            }
          }
          rotate(true, i, f, g, r, s, c);
          g = d(i + 1) - p;
          r = (d(i) - g) * s + (c + c) * b;
          p = s * r;
          setD(i + 1, g + p);
          g = c * r - b;
        }
        if (stopped) continue;
        setD(l, lessP(d(l), p));
        setE(l, g);
      }
    }
    return vlkStatusOk;
  }

  VlkStatusCode iterateQR() const {
    for (idx l = n_ - 1; l >= 0; --l) {
      int iter = 0;
      for (;;) {
        idx m = l;
        while (m > 0 && !negligible(e(m - 1))) --m;
        if (m == l) {
          if constexpr (P::qrAsFinal) v_.st(l, scale_.down(w_.ld(l, l)));
          break;
        }
        if (iter == 30) return vlkStatusNotConverged;
        ++iter;
        C g = (d(l - 1) - d(l)) / (C(2) * e(l - 1));
        C r = radius<P::wideQR>(g);
        g = g > eps ? d(m) - d(l) + e(l - 1) / (g + r) : d(m) - d(l) + e(l - 1) / (g - r);
        C s = C(1), c = C(1), p = C(0);
        bool stopped = false;
        for (idx i = m; i < l; ++i) {
          const C f = s * e(i), b = c * e(i);
          r = std::sqrt(f * f + g * g);
          if (i > m) {
            setE(i - 1, r);
            if (r == C(0)) {  // never at i = m: e[m] is not negligible
              setD(i, lessP(d(i), p));
              setE(i - 1, C(0));
              stopped = true;
              break;
            }
          }
          rotate(false, i, f, g, r, s, c);
          g = d(i) - p;
          r = (d(i + 1) - g) * s + (c + c) * b;
          p = s * r;
          setD(i, g + p);
          g = c * r - b;
        }
        if (stopped) continue;
        setD(l, lessP(d(l), p));
        setE(l - 1, g);
      }
    }
    return vlkStatusOk;
  }

  // ---- descending sort ----------------------------------------------------------------
  // First maximum by strict >, so equal values keep their places and a NaN is
  // never taken (nor replaced when it starts a scan).
  void sort() const {
    for (idx i = 0; i + 1 < n_; ++i) {
      idx best = i;
      T big = v_.ld(i);
      for (idx j = i + 1; j < n_; ++j) {
        const T x = v_.ld(j);
        if (x > big) big = x, best = j;
      }
      if (best == i) continue;
      swapBytes(v_.addr(i), v_.addr(best));
      if constexpr (P::vectors)
        for (idx r = 0; r < n_; ++r) swapBytes(z_.addr(m_, r, i), z_.addr(m_, r, best));
    }
  }
  static void swapBytes(char* x, char* y) {
    char t[sizeof(T)];
    std::memcpy(t, x, sizeof(T));
    std::memcpy(x, y, sizeof(T));
    std::memcpy(y, t, sizeof(T));
  }

  S a_;
  Z z_;
  idx m_;
  Dense<T> w_;
  Slots<T> v_;
  idx n_;
  eigscale::Scale<T> scale_;
};

// Next matrix's elements asked for while one is solved.
template <class S, class Z>
void ahead(const S& a, const Z& z, idx k, idx n) {
  prefetchMatrix(a, k, n, n);
  if constexpr (!std::is_same_v<Z, NoVectors>) prefetchMatrix(z, k, n, n);
}

// Matrices 0..count-1 in order (the array kernels ask for the next one while
// one is solved); stops at the first failing matrix.
template <class P, class S, class Z>
VlkStatusCode solveRun(const S& a, const Z& z, const Plain<typename P::T>& values, void* buffer, idx n,
                       idx count) {
  for (idx k = 0; k < count; ++k) {
    if constexpr (P::arrays)
      if (k + 1 < count) ahead(a, z, k + 1, n);
    Solver<P, S, Z> one(a, z, k, buffer, values.addr(k, 0), n);
    if (VlkStatusCode st = one.run()) return st;
  }
  return vlkStatusOk;
}

}  // namespace symeig
}  // namespace vlkm
