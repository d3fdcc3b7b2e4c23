// Inverses whose determinant, pivot or reciprocal leaves the normal range.
//
// A finite matrix that passes its singularity tests can still have a
// determinant that overflows (1e10 * I4 in float: det = inf, the results NaN),
// or a determinant whose refined reciprocal estimate is out of range (2^20 * I4:
// the estimate squares to zero, the results twice the inverse).
//  - Where the determinant (or pivot) is finite and only its reciprocal is out
//    of range, the reciprocal is the quotient 1/det.
//  - Where it is infinite or NaN for a finite matrix, the matrix is inverted
//    again as 2^-e * A, e from its largest magnitude, by the same steps, and
//    the results are scaled by 2^-e: (2^-e A)^-1 = 2^e A^-1. Scaling by a power
//    of two is exact for every element that stays normal, so the rescaled run
//    computes what the plain run would with an unbounded exponent.
// Ordinary matrices take neither road, so their bits are those of the plain
// steps.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "solvers/unbounded.h"
#include "vlkm.h"

namespace vlkm {

// |x| is a normal number (not zero, subnormal, infinite or NaN).
template <class T>
inline bool normal(T x) {
  const T m = std::fabs(x);
  return m >= std::numeric_limits<T>::min() && m <= std::numeric_limits<T>::max();
}

// 2^k in T; k within the exponent range of T, subnormal powers included.
template <class T>
inline T pow2(int k) {
  return std::ldexp(T(1), k);
}

template <class T>
inline bool allFiniteN(const T* a, int count) {
  bool ok = true;
  for (int k = 0; k < count; ++k) ok = ok && std::isfinite(a[k]);
  return ok;
}

// e with 2^e <= max |a| < 2^(e+1); 0 for an all-zero matrix.
template <class T>
inline int scaleExpN(const T* a, int count) {
  T m = T(0);
  for (int k = 0; k < count; ++k) m = std::fabs(a[k]) > m ? std::fabs(a[k]) : m;
  return m > T(0) ? std::ilogb(m) : 0;
}

// a[k] * 2^-e for the rescaled run (every entry of a finite matrix).
template <class T>
inline void scaleByN(T* a, int count, int e) {
  const T f = pow2<T>(-e);
  for (int k = 0; k < count; ++k) a[k] = a[k] * f;
}

// The same on the leading n x n block of a local matrix.
template <class T, int L>
inline bool allFinite(const T (&a)[L][L], int n) {
  bool ok = true;
  for (int i = 0; i < n; ++i) ok = ok && allFiniteN(a[i], n);
  return ok;
}
template <class T, int L>
inline int scaleExp(const T (&a)[L][L], int n) {
  T m = T(0);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) m = std::fabs(a[i][j]) > m ? std::fabs(a[i][j]) : m;
  return m > T(0) ? std::ilogb(m) : 0;
}
template <class T, int L>
inline void scaleBy(T (&a)[L][L], int n, int e) {
  for (int i = 0; i < n; ++i) scaleByN(a[i], n, e);
}

template <class T>
inline T divide(T det) {
  return T(1) / det;
}

// A closed-form inverse of the leading n x n block of a: form(a, s) fills
// the row values s and returns det; r = recip(det); out(i, j, s(i, j), r, det,
// quotient) gives result (i, j); put(i, j, v) stores it. Nothing is stored
// for a singular matrix (tol > |det|), and the whole source is read before the
// first store. A finite matrix whose determinant or results are not finite is
// inverted again from 2^-e * A, its results scaled by 2^-e, and with
// `quotient` set where the rescaled r is not normal.
template <class T, int L, class FormFn, class RecipFn, class OutFn, class PutFn>
VlkStatusCode closedInverse(T (&a)[L][L], int n, T tol, FormFn form, RecipFn recip, OutFn out, PutFn put) {
  T s[L][L], x[L][L];
  T det = form(a, s);
  if (tol > std::fabs(det)) return vlkStatusSingular;
  T r = recip(det);
  bool finite = std::isfinite(det);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      x[i][j] = out(i, j, s[i][j], r, det, false);
      finite &= std::fabs(x[i][j]) <= std::numeric_limits<T>::max();
    }
  if (!finite && allFinite(a, n)) {
    const int e = scaleExp(a, n);
    scaleBy(a, n, e);
    det = form(a, s);
    r = recip(det);
    const bool quotient = !normal(r);
    const T f = pow2<T>(-e);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) x[i][j] = out(i, j, s[i][j], r, det, quotient) * f;
  }
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) put(i, j, x[i][j]);
  return vlkStatusOk;
}

}  // namespace vlkm
