// Phases shared by the nonsymmetric eigenvector kernels, on one matrix in
// caller scratch: formation of the orthogonal factor Z after the Hessenberg
// reduction, the double-shift QR iteration that transforms whole rows and
// columns and accumulates into Z (relative split test), the standardisation
// of 2x2 blocks with its rotation, the pivoted small solvers of the vector
// steps and the final normalisation of the vector columns.
//
// The kernels come in groups that run these phases with small differences of
// form; a group is a rules type (below) that every phase takes as a template
// parameter. Apart from where the shifts are computed, the differences are
// how a negation is written (-x or 0 - x), which only changes the sign of a
// zero, and a few orders of operations.
//
// Scratch (elements of T), one vector set: H at 0 (n*n), Z at n*n (n*n),
// work vectors at 2n*n, 2n*n + n, 2n*n + 2n. Both sets: H at 0, Z (first
// set) at n*n, its copy (second set) at 2n*n, work vectors from 3n*n.
#pragma once

#include <cmath>
#include <cstddef>
#include <limits>

#include "eigen/eigenvectors_pack.h"
#include "eigen/hessenberg_qr.h"
#include "frame/access.h"
#include "frame/measure.h"
#include "vlkm.h"

namespace vlkm {
namespace eig {

// ---- kernel groups ---------------------------------------------------------------

// Where the shifts and the start vector of a sweep are computed: in the element
// type with the reciprocal of the divisor (Native) or the quotient (Quotient),
// or, in double kernels, from entries rounded to float (Rounded).
enum class ShiftForm { Native, Quotient, Rounded };
// What the standardisation does with a 2x2 block whose off-diagonal entry b is
// NaN after the equalising rotation: exchange, keep, or decide by signs.
enum class NanB { Exchange, Keep, BySign };

// The Right family's single-matrix kernels and float arrays.
template <class T>
struct RightRules {
  using type = T;
  static constexpr ShiftForm shift = sizeof(T) == 8 ? ShiftForm::Rounded : ShiftForm::Native;
  static constexpr bool testEpsFirst = true;          // start-row test (|f1|*eps)*sum
  static constexpr bool roundedSubInclusive = false;  // rounded subdiagonal <= float tiny has no divisor
  static constexpr bool roundedScaleGuard = false;    // 1/fsum only when |fsum| > float tiny
  static constexpr bool normToK = false;              // split test norm over columns l..k (else l..i)
  static constexpr bool tauFromZero = false;          // Z formation: (0 - tau) * z (else -tau * z)
  static constexpr bool snFromP = false;              // equalising sine p / (rho*cs) for a negative sigma
  static constexpr bool tFromDiff = false;            // common diagonal with (CC - BB) (else (0 - BB) + CC)
  static constexpr bool quarterFromZero = false;      // quarter turn cs' = 0 - sn (else -sn)
  static constexpr NanB nanB = NanB::Exchange;
  static constexpr bool pairRootInFloat = false;      // real split of an equalised block: float root product
  static constexpr bool solverFromZero = false;       // solver negations written 0 - x
  static constexpr bool rhsFromZero = false;          // right-hand sides 0 - x (else -x)
  static constexpr bool growthEstimate = sizeof(T) == 4;  // 2x2 pair guard by reciprocal estimate
  static constexpr bool signFromZero = false;         // normalisation: 0 - cs, 0 - sn
  static constexpr bool lanes = false;                // long sums of the reduction in lanes
  static constexpr bool quotientFromZero = false;     // complex quotients' imaginary part x + (0 - y)
  static constexpr bool update2Summed = false;        // backward 2x2 update x - (a + b) (else (x - a) - b)
  static constexpr bool update2Middle = false;        // ... summed on the middle lane range of a real one
  static constexpr bool vecLanes = false;             // vector steps' dots and norms in lanes
  static constexpr bool leftRealDivide = true;        // forward step: real columns to largest magnitude 1
};

// The Left family's single-matrix kernels and its float standard and
// pointer-per-object arrays; the double Right arrays.
template <class T>
struct LeftRules : RightRules<T> {
  static constexpr ShiftForm shift = ShiftForm::Native;
  static constexpr bool testEpsFirst = sizeof(T) == 4;
  static constexpr bool tauFromZero = true;
  static constexpr bool snFromP = true;
  static constexpr bool tFromDiff = true;
  static constexpr bool quarterFromZero = true;
  static constexpr NanB nanB = NanB::Keep;
  static constexpr bool solverFromZero = true;
  static constexpr bool rhsFromZero = true;
  static constexpr bool growthEstimate = false;
};

// The both-sets single-matrix kernels and the Left family's float
// pointer-per-element and double arrays; Quot: the double both-sets kernel.
template <class T, bool Quot = false>
struct BothRules : RightRules<T> {
  static constexpr ShiftForm shift = Quot ? ShiftForm::Quotient : ShiftForm::Native;
  static constexpr bool testEpsFirst = sizeof(T) == 4 || Quot;
  static constexpr bool tauFromZero = true;
  static constexpr NanB nanB = NanB::Keep;
  static constexpr bool pairRootInFloat = true;
  static constexpr bool rhsFromZero = true;
  static constexpr bool growthEstimate = false;
  static constexpr bool signFromZero = true;
  static constexpr bool lanes = true;
  static constexpr bool update2Summed = true;
};

// The both-sets arrays (reciprocal form) and, with Quot, the double
// pointer-per-element both-sets kernel.
template <class T, bool Quot = false>
struct ArrayRules : BothRules<T, Quot> {
  static constexpr bool testEpsFirst = true;
  static constexpr bool tFromDiff = true;
  static constexpr NanB nanB = NanB::BySign;
};

// The both-sets double pointer-per-object and pointer-per-element arrays:
// shifts from entries rounded to float, vector sums in lanes.
struct RoundedArrayRules : BothRules<double> {
  static constexpr ShiftForm shift = ShiftForm::Rounded;
  static constexpr bool roundedSubInclusive = true;
  static constexpr bool roundedScaleGuard = true;
  static constexpr bool normToK = true;
  static constexpr bool quarterFromZero = true;
  static constexpr NanB nanB = NanB::BySign;
  static constexpr bool solverFromZero = true;
  static constexpr bool quotientFromZero = true;
  static constexpr bool update2Summed = false;
  static constexpr bool update2Middle = true;
  static constexpr bool vecLanes = true;
  static constexpr bool leftRealDivide = false;
};

template <bool FromZero, class T>
T neg(T v) {
  if constexpr (FromZero) return T(0) - v;
  else return -v;
}

// ---- constants and scratch -------------------------------------------------------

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
template <class T>
bool finite(T a) {
  return std::isfinite(a);
}
template <class T, class... U>
bool finite(T a, U... b) {
  return std::isfinite(a) && finite(b...);
}

// The scratch regions of one matrix: the working matrix, the Schur vectors
// (z, and z2 for the second set), the three work vectors. N > 0: order N
// fixed at compile time (n must then be N).
template <class T, int N = 0>
struct RightScratch {
  ColMajor<T, N> h, z, z2;
  ScratchVec<T> v0, x, y;
  RightScratch(char* buf, idx n, bool twoSets = false)
      : h(at(buf, 0, n)),
        z(at(buf, work(n) * n, n)),
        z2(at(buf, work(2) * n * n, n)),
        v0{buf + bytesOf<T>(work(twoSets ? 3 : 2) * n * n)},
        x{buf + bytesOf<T>(work(twoSets ? 3 : 2) * n * n + n)},
        y{buf + bytesOf<T>(work(twoSets ? 3 : 2) * n * n + work(2) * n)} {}

 private:
  static ColMajor<T, N> at(char* buf, std::int64_t elems, idx n) {
    if constexpr (N == 0) return {buf + bytesOf<T>(elems), n};
    else return {buf + bytesOf<T>(elems)};
  }
};

// ---- reduction with the orthogonal factor -------------------------------------------

// Z = P_0 * P_1 * ... * P_(n-2) from the reflectors left below the
// subdiagonal of h by reduceToHessenberg, accumulated backwards.
template <class R, class T, int N>
void formOrthogonal(const ColMajor<T, N> h, const ColMajor<T, N> z, const ScratchVec<T> tau) {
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
        const T s = runSum<R::lanes, T>(z.addr(d, d), n - d, [&](idx r) { return z(d + r, c) * z(d + r, d); });
        subScaled<T>(z.addr(d, c), z.addr(d, d), n - d, s * t);
      }
    }
    scaleRun<T, true>(z.addr(d + 1, d), n - d - 1, neg<R::tauFromZero>(t));
    z.set(d, d, T(1) - t);
  }
}

// Reduction with the reflector vectors kept, Z formed from them, then the
// entries below the first subdiagonal of H cleared.
template <class R, class T, int N>
void hessenbergWithZ(const RightScratch<T, N>& s) {
  const idx n = s.h.n;
  reduceToHessenberg<R::lanes>(s.h, s.v0, s.x, false);
  formOrthogonal<R>(s.h, s.z, s.v0);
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
template <class R, class T>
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
      T sn;
      if constexpr (R::snFromP) sn = negative(sigma) ? p / (rho * cs) : q;
      else sn = negative(sigma) ? zero - q : q;
      const T AA = a * cs + b * sn, BB = b * cs - a * sn;
      const T CC = c * cs + d * sn, DD = d * cs - c * sn;
      const T b2 = sn * DD + BB * cs;
      const T c2 = CC * cs - sn * AA;
      T t;
      if constexpr (R::tFromDiff) t = ((DD + AA) * cs + (CC - BB) * sn) * T(0.5);
      else t = ((DD + AA) * cs + ((zero - BB) + CC) * sn) * T(0.5);
      o = {t, b2, c2, t, cs, sn, zero, zero};
      const bool quarter = R::nanB == NanB::Exchange ? !(std::fabs(b2) > tiny) : std::fabs(b2) <= tiny;
      if (!(std::fabs(c2) > tiny)) {
      } else if (quarter) {
        o.b = -c2;
        o.c = zero;
        o.cs = neg<R::quarterFromZero>(sn);
        o.sn = cs;
      } else if (R::nanB == NanB::Keep && !(std::fabs(b2) > tiny)) {
      } else if (negative(b2) != negative(c2)) {
      } else {
        const T sab = T(std::sqrt(double(std::fabs(b2)))), sac = T(std::sqrt(double(std::fabs(c2))));
        T P = R::pairRootInFloat ? sab * sac : rootProduct(std::fabs(b2), std::fabs(c2));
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

// ---- shifts and start vector of a sweep ---------------------------------------------

// Trace sx + sy and determinant sx*sy - sw of the two shifts of one sweep,
// held in double; `wide`: formed in double although the kernel forms them in
// float or from entries rounded to float (whose float values were not finite).
struct Shift {
  double sx, sy, sw;
  bool wide;
};

// The shifts of the trailing 2x2 of the active block, computed in W from the
// entries of h (W = T in the kernels' own form).
template <class W, bool Quot, class T, int N>
Shift nativeShift(const ColMajor<T, N> h, idx i, idx its, bool wide = false) {
  auto H = [&](idx r, idx c) { return W(h(r, c)); };
  if (its == 10 || its == 20) {
    const W e = W(std::fabs(H(i, i - 1))) + W(std::fabs(H(i - 1, i - 2)));
    const W sx = W(0.75) * e + H(i, i);
    return {double(sx), double(sx), double((W(-0.4375) * e) * e), wide};
  }
  W sx = H(i, i), sy = H(i - 1, i - 1), sw = H(i, i - 1) * H(i - 1, i);
  const W half = (sy - sx) * W(0.5);
  const W disc = half * half + sw;
  if (Quot ? disc > W(0) : disc > Consts<W>::tiny) {
    const W r = W(std::sqrt(double(disc)));
    const W ave = (sx + sy) * W(0.5);
    if constexpr (Quot) {
      const W g = ave < W(0) ? ave - r : ave + r;
      sx = std::fabs(sy) - std::fabs(sx) > W(0) ? (sx * sy - sw) / g : g;
    } else {
      const W g = -sx > sy ? ave - r : r + ave;
      sx = std::fabs(sy) > std::fabs(sx) ? (sx * sy - sw) * (W(1) / g) : g;
    }
    sy = sx;
    sw = W(0);
  }
  return {double(sx), double(sy), double(sw), wide};
}

// Shifts of a double kernel formed from entries rounded to float.
template <int N>
Shift roundedShift(const ColMajor<double, N> h, idx i, idx its) {
  using S = float;
  if (its == 10 || its == 20) {
    const S e = S(std::fabs(h(i, i - 1))) + S(std::fabs(h(i - 1, i - 2)));
    const S sx = S(0.75 * double(e) + h(i, i));
    return {sx, sx, double(S((-0.4375 * double(e)) * double(e))), false};
  }
  S sx = S(h(i, i)), sy = S(h(i - 1, i - 1)), sw = S(h(i, i - 1) * h(i - 1, i));
  const S half = (sy - sx) * S(0.5);
  const S disc = half * half + sw;
  if (disc > Consts<float>::tiny) {
    const double root = double(S(std::sqrt(double(disc))));
    const double ave = double((sx + sy) * S(0.5));
    const double g = -sx > sy ? ave - root : root + ave;
    if (double(std::fabs(sy)) > double(std::fabs(sx)))
      sx = S(double(S(sx * sy - sw)) * (1.0 / g));
    else
      sx = S(g);
    sy = sx;
    sw = S(0);
  }
  return {sx, sy, sw, false};
}

// Whether the entries that the shifts of the block ending at i are formed from
// are finite.
template <class T, int N>
bool shiftEntriesFinite(const ColMajor<T, N> h, idx i) {
  return finite(h(i, i), h(i - 1, i - 1), h(i, i - 1), h(i - 1, i), h(i - 1, i - 2));
}

template <class R, class T, int N>
Shift shiftOf(const ColMajor<T, N> h, idx i, idx its) {
  Shift sh;
  if constexpr (R::shift == ShiftForm::Rounded) sh = roundedShift(h, i, its);
  else sh = nativeShift<T, R::shift == ShiftForm::Quotient>(h, i, its);
  // Float shift quantities that are not finite although the entries are
  // (squares beyond the float range): the sweep's shifts are formed in double.
  if constexpr (R::shift == ShiftForm::Rounded || sizeof(T) == 4)
    if (!finite(sh.sx, sh.sy, sh.sw) && shiftEntriesFinite(h, i)) sh = nativeShift<double, false>(h, i, its, true);
  return sh;
}

template <class T, int N>
bool startEntriesFinite(const ColMajor<T, N> h, idx m) {
  return finite(h(m, m), h(m + 1, m), h(m, m + 1), h(m + 1, m + 1), h(m + 2, m + 1));
}

// Start vector of a sweep at row m in W, scaled by 1 / (|f1| + |f2| + |f3|)
// (the sum in double); stored in T.
template <class W, bool Quot, class T, int N>
void nativeStart(const ColMajor<T, N> h, idx m, const Shift& sh, T f[3]) {
  auto H = [&](idx r, idx c) { return W(h(r, c)); };
  const W zz = H(m, m), dx = W(sh.sx) - zz, dy = W(sh.sy) - zz;
  const W f1 = (dx * dy - W(sh.sw)) / H(m + 1, m) + H(m, m + 1);
  const W f2 = ((H(m + 1, m + 1) - zz) - dx) - dy;
  const W f3 = H(m + 2, m + 1);
  const W s = W((double(std::fabs(f1)) + double(std::fabs(f2))) + double(std::fabs(f3)));
  if constexpr (Quot) {
    f[0] = T(f1 / s), f[1] = T(f2 / s), f[2] = T(f3 / s);
  } else {
    const W r = W(1) / s;
    f[0] = T(f1 * r), f[1] = T(f2 * r), f[2] = T(f3 * r);
  }
}

// Start vector of a double kernel from entries rounded to float; true when it
// is formed from the double entries instead: when the rounded subdiagonal
// entry has no float divisor, or the float quantities leave the range for
// finite entries. (The start-row search then goes on with its test in
// double: ending it at such an m without the test could start a sweep below
// a subdiagonal entry that is not negligible.)
template <class R, int N>
bool roundedStart(const ColMajor<double, N> h, idx m, const Shift& sh, double f[3]) {
  using S = float;
  constexpr S ftiny = Consts<float>::tiny;
  const S sub = S(h(m + 1, m));
  const bool noDivisor = R::roundedSubInclusive ? !(std::fabs(sub) > ftiny) : !(std::fabs(sub) >= ftiny);
  if (!sh.wide && !noDivisor) {
    const S zz = S(h(m, m));
    const S dx = S(sh.sx) - zz, dy = S(sh.sy) - zz;
    const double f1 = double((dx * dy - S(sh.sw)) / sub + S(h(m, m + 1)));
    const double f2 = double(((S(h(m + 1, m + 1)) - zz) - dx) - dy);
    const double f3 = h(m + 2, m + 1);
    const S fsum = S((std::fabs(f1) + std::fabs(f2)) + std::fabs(f3));
    const double r =
        R::roundedScaleGuard && !(std::fabs(double(fsum)) > double(ftiny)) ? double(fsum) : 1.0 / double(fsum);
    // Quantities beyond the float range for finite entries: formed in double.
    if (finite(f1, f2, r) || !startEntriesFinite(h, m)) {
      f[0] = f1 * r, f[1] = f2 * r, f[2] = f3 * r;
      return false;
    }
  }
  nativeStart<double, false>(h, m, sh, f);
  return true;
}

// The two sides of the test whether a sweep that starts at m > l leaves
// H(m, m-1) negligible (it does when lhs >= rhs), in W.
template <class W>
struct Sides {
  W lhs, rhs;
};
template <class W, bool EpsFirst, class T, int N>
Sides<W> startSides(const ColMajor<T, N> h, idx m, const T f[3]) {
  auto A = [&](idx r, idx c) { return W(std::fabs(h(r, c))); };
  const W diag = (A(m - 1, m - 1) + A(m, m)) + A(m + 1, m + 1);
  const W f0 = W(std::fabs(f[0]));
  const W lhs = EpsFirst ? (f0 * Consts<W>::eps) * diag : (f0 * diag) * Consts<W>::eps;
  return {lhs, A(m, m - 1) * (W(std::fabs(f[1])) + W(std::fabs(f[2])))};
}
template <class T, int N>
bool testEntriesFinite(const ColMajor<T, N> h, idx m) {
  return finite(h(m - 1, m - 1), h(m, m), h(m + 1, m + 1), h(m, m - 1));
}
template <class T, int N>
bool wideStartsAt(const ColMajor<T, N> h, idx m, const T f[3]) {
  const Sides<double> d = startSides<double, false>(h, m, f);
  return d.lhs >= d.rhs;
}

// The test of a double kernel on entries rounded to float; sides beyond the
// float range for finite entries are formed in double.
template <int N>
bool roundedStartsAt(const ColMajor<double, N> h, idx m, const Shift& sh, const double f[3], bool wideVec) {
  using S = float;
  if (!sh.wide && !wideVec) {
    const S zz = S(std::fabs(h(m, m)));
    const S diag = (S(std::fabs(h(m - 1, m - 1))) + zz) + S(std::fabs(h(m + 1, m + 1)));
    const double lhs = double(S(std::fabs(S(f[0])) * diag)) * Consts<double>::eps;
    const double rhs = double(S(S(std::fabs(h(m, m - 1))) * (std::fabs(S(f[1])) + std::fabs(S(f[2])))));
    if (finite(lhs, rhs) || !testEntriesFinite(h, m)) return lhs >= rhs;
  }
  return wideStartsAt(h, m, f);
}

// The start vector at m; true when it was formed in double although the
// kernel forms it in float or from entries rounded to float (its start-row
// test is then made in double too).
template <class R, class T, int N>
bool startVector(const ColMajor<T, N> h, idx m, const Shift& sh, T f[3]) {
  if constexpr (R::shift == ShiftForm::Rounded) {
    return roundedStart<R>(h, m, sh, f);
  } else {
    if (!sh.wide) {
      nativeStart<T, R::shift == ShiftForm::Quotient>(h, m, sh, f);
      // A float vector beyond the range for finite entries: formed in double.
      if (sizeof(T) == 8 || finite(f[0], f[1], f[2]) || !startEntriesFinite(h, m)) return false;
    }
    nativeStart<double, false>(h, m, sh, f);
    return true;
  }
}

template <class R, class T, int N>
bool startsAt(const ColMajor<T, N> h, idx m, const Shift& sh, const T f[3], bool wideVec) {
  if constexpr (R::shift == ShiftForm::Rounded) {
    return roundedStartsAt(h, m, sh, f, wideVec);
  } else {
    if (!sh.wide && !wideVec) {
      const Sides<T> t = startSides<T, R::testEpsFirst>(h, m, f);
      if (sizeof(T) == 8 || finite(t.lhs, t.rhs) || !testEntriesFinite(h, m)) return t.lhs >= t.rhs;
    }
    return wideStartsAt(h, m, f);
  }
}

// ---- QR iteration to real Schur form ---------------------------------------------

// The reflector I - t1 * u * u^T of one sweep step, u = (1, u2, u3) on rows /
// columns k .. k+NR-1 (NR = 3, or 2 at the last step: u3 = 0).
template <class T>
struct SweepReflector {
  idx k;
  T t1, u2, u3;
};

// Rows (Right = false) or columns (Right) k .. k+NR-1 of a, over columns
// (rows) from .. last: the elements of one column (row) take
//   g = (x0 + u2 * x1) + u3 * x2,  x0 - t1 * g,  x1 - t2 * g,  x2 - t3 * g
// (NR = 2: without x2), the columns (rows) W at a time in lanes, the rest one
// by one.
template <int NR, bool Right, class T, class M>
inline __attribute__((always_inline)) void reflect(const M a, const SweepReflector<T>& p, idx from, idx last) {
  using L = Pack<T>;
  using V = typename L::V;
  const idx k = p.k;
  const T t1 = p.t1, u2 = p.u2, u3 = p.u3;
  const T t2 = t1 * u2;
  const T t3 = NR == 3 ? t1 * u3 : T(0);
  auto at = [&](idx j, int q) { return Right ? a.addr(j, k + q) : a.addr(k + q, j); };
  // A pack runs along a column of the column-major a (Right) or across columns.
  const idx step = Right ? idx(sizeof(T)) : a.n * idx(sizeof(T));
  auto ld = [&](idx j, int q) { return Right ? L::load(at(j, q)) : L::gather(at(j, q), step); };
  auto st = [&](idx j, int q, V v) {
    if (Right) L::store(at(j, q), v);
    else L::scatter(at(j, q), step, v);
  };
  const V vt1 = L::splat(t1), vt2 = L::splat(t2), vt3 = L::splat(t3), vu2 = L::splat(u2), vu3 = L::splat(u3);
  const idx count = last - from + 1, packed = count - count % L::W;
  for (idx q = 0; q < packed; q += L::W) {
    const idx j = from + q;
    const V x0 = ld(j, 0), x1 = ld(j, 1);
    if constexpr (NR == 3) {
      const V x2 = ld(j, 2);
      const V g = L::add(L::add(x0, L::mul(vu2, x1)), L::mul(vu3, x2));
      st(j, 0, L::sub(x0, L::mul(vt1, g)));
      st(j, 1, L::sub(x1, L::mul(vt2, g)));
      st(j, 2, L::sub(x2, L::mul(vt3, g)));
    } else {
      const V g = L::add(x0, L::mul(vu2, x1));
      st(j, 0, L::sub(x0, L::mul(vt1, g)));
      st(j, 1, L::sub(x1, L::mul(vt2, g)));
    }
  }
  for (idx q = packed; q < count; ++q) {
    const idx j = from + q;
    const T x0 = load<T>(at(j, 0)), x1 = load<T>(at(j, 1));
    if constexpr (NR == 3) {
      const T x2 = load<T>(at(j, 2));
      const T g = (x0 + u2 * x1) + u3 * x2;
      store<T>(at(j, 0), x0 - t1 * g);
      store<T>(at(j, 1), x1 - t2 * g);
      store<T>(at(j, 2), x2 - t3 * g);
    } else {
      const T g = x0 + u2 * x1;
      store<T>(at(j, 0), x0 - t1 * g);
      store<T>(at(j, 1), x1 - t2 * g);
    }
  }
}

// The reflector of sweep step k (NR = 3 below the last step, 2 at it) from
// the start vector f (k = m) or from the bulge in column k-1, stored back.
template <int NR, class T, int N>
SweepReflector<T> stepReflector(const ColMajor<T, N> h, idx k, idx m, idx l, const T f[3]) {
  T u[NR];
  if (k == m) {
    for (int q = 0; q < NR; ++q) u[q] = f[q];
  } else {
    for (int q = 0; q < NR; ++q) u[q] = h(k + q, k - 1);
  }
  struct Tail {
    T* u;
    T get(idx r) const { return u[1 + r]; }
    void set(idx r, T v) const { u[1 + r] = v; }
  } x{u};
  const T t1 = makeReflector(u[0], NR - 1, x);
  if (k > m) {
    h.set(k, k - 1, u[0]);
    h.set(k + 1, k - 1, T(0));
    if (NR == 3) h.set(k + 2, k - 1, T(0));
  } else if (m > l) {
    h.set(m, m - 1, -h(m, m - 1));
  }
  return {k, t1, u[1], NR == 3 ? u[NR - 1] : T(0)};
}

// One sweep from row m over the block ending at i: step k's reflector acts
// on H from the left over columns k .. n-1 and from the right over rows
// 0 .. min(k+3, i); Z takes it from the right after the next step's reflector
// is formed (Z is not read by the sweep, and takes its updates in the order
// of the steps), so that its update overlaps the next reflector's roots and
// quotients.
template <class T, int N>
void sweep(const RightScratch<T, N>& s, idx m, idx l, idx i, const T f[3]) {
  const auto h = s.h, z = s.z;
  const idx n = h.n;
  SweepReflector<T> p = stepReflector<3>(h, m, m, l, f);
  for (idx k = m;; ++k) {
    reflect<3, false>(h, p, k, n - 1);
    reflect<3, true>(h, p, 0, k + 3 < i ? k + 3 : i);
    if (k + 1 == i - 1) break;
    const SweepReflector<T> q = stepReflector<3>(h, k + 1, m, l, f);
    reflect<3, true>(z, p, 0, n - 1);
    p = q;
  }
  const SweepReflector<T> q = stepReflector<2>(h, i - 1, m, l, f);
  reflect<3, true>(z, p, 0, n - 1);
  reflect<2, false>(h, q, i - 1, n - 1);
  reflect<2, true>(h, q, 0, i);
  reflect<2, true>(z, q, 0, n - 1);
}

// Largest column sum of the upper triangle of the block l .. last.
template <class T, int N>
T blockNorm(const ColMajor<T, N> h, idx l, idx last) {
  T best = T(0);
  for (idx j = l; j <= last; ++j) {
    T c = T(0);
    for (idx r = l; r <= j; ++r) c = c + std::fabs(h(r, j));
    if (c > best) best = c;
  }
  return best;
}

// Francis double-shift iteration on the whole of H with Schur vectors in Z;
// values written through re / im (set(i, v)) as blocks split off.
template <class R, class T, class V, int N>
VlkStatusCode qrSchur(const RightScratch<T, N>& s, const OrderConsts<T>& oc, const V& re, const V& im) {
  const auto h = s.h;
  constexpr T eps = Consts<T>::eps, tiny = Consts<T>::tiny;
  const idx n = h.n;
  idx itn = oc.budget;
  idx i = n - 1;
  while (i >= 0) {
    idx l = 0, its = 0;
    for (; its < itn; ++its) {
      for (idx k = i; k > l; --k) {
        T sum = std::fabs(h(k - 1, k - 1)) + std::fabs(h(k, k));
        if (sum <= tiny) sum = blockNorm(h, l, R::normToK ? k : i);
        if (std::fabs(h(k, k - 1)) <= maxOf(eps * sum, oc.smlnum)) {
          l = k;
          break;
        }
      }
      if (l > 0) h.set(l, l - 1, T(0));
      if (l >= i - 1) break;
      const Shift sh = shiftOf<R>(h, i, its);
      T f[3];
      idx m = i - 2;
      for (;; --m) {
        const bool wideVec = startVector<R>(h, m, sh, f);
        if (m == l || startsAt<R>(h, m, sh, f, wideVec)) break;
      }
      sweep(s, m, l, i, f);
    }
    if (l < i - 1) return vlkStatusNotConverged;
    if (l == i) {
      re.set(i, h(i, i));
      im.set(i, T(0));
    } else {
      const Standard<T> b = standardise<R>(h(i - 1, i - 1), h(i - 1, i), h(i, i - 1), h(i, i));
      h.set(i - 1, i - 1, b.a);
      h.set(i - 1, i, b.b);
      h.set(i, i - 1, b.c);
      h.set(i, i, b.d);
      re.set(i - 1, b.a);
      im.set(i - 1, b.w1);
      re.set(i, b.d);
      im.set(i, b.w2);
      auto rot = [&](const auto a, idx r0, idx c0, idx r1, idx c1) {
        const T xv = a(r0, c0), yv = a(r1, c1);
        a.set(r0, c0, b.cs * xv + b.sn * yv);
        a.set(r1, c1, b.cs * yv - b.sn * xv);
      };
      for (idx j = i + 1; j < n; ++j) rot(h, i - 1, j, i, j);
      rotateRuns<T>(h.addr(0, i - 1), h.addr(0, i), i - 1, b.cs, b.sn);
      rotateRuns<T>(s.z.addr(0, i - 1), s.z.addr(0, i), n, b.cs, b.sn);
    }
    itn -= its;
    i = l - 1;
  }
  return vlkStatusOk;
}

// ---- small solves of the vector steps ---------------------------------------------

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

// scale * (br + i bi) / (cr + i ci) by the plain quotient formula; when the
// squared modulus of the divisor leaves the normal range of T although cr and
// ci are finite, or the plain formula overflows (a product of the numerator
// beyond the range) although every operand is finite, the divisor is scaled by
// its larger part first.
// FromZero: the imaginary part's difference written a + (0 - b).
template <bool FromZero, class T>
T crossDiff(T a, T b) {
  if constexpr (FromZero) return a + (T(0) - b);
  else return a - b;
}
template <bool FromZero, class T>
void complexQuotient(T cr, T ci, T br, T bi, T scale, T& xr, T& xi) {
  auto scaled = [&] {
    const T s = maxOf(std::fabs(cr), std::fabs(ci));
    const T a = cr / s, b = ci / s;
    const T f = scale / (a * a + b * b);
    xr = ((a * br + b * bi) * f) / s;
    xi = (crossDiff<FromZero>(a * bi, b * br) * f) / s;
  };
  const T d = cr * cr + ci * ci;
  if (!(d >= std::numeric_limits<T>::min() && d <= std::numeric_limits<T>::max()) && finite(cr, ci)) {
    scaled();
    return;
  }
  const T f = scale / d;
  xr = (cr * br + ci * bi) * f;
  xi = crossDiff<FromZero>(cr * bi, ci * br) * f;
  if (!finite(xr, xi) && finite(cr, ci, br, bi, scale)) scaled();
}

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

// (hjj - wr - i wi) x = scale b for a complex 1x1 block.
template <bool FromZero = false, class T>
Solved<T> solveComplex1(T hjj, T wr, T wi, T smin, T bignum, T br, T bi) {
  T csr = hjj - wr, csi = -wi;
  T cnorm = absSum(csr, csi);
  if (cnorm < smin) csr = smin, csi = T(0), cnorm = smin;
  const T bnorm = absSum(br, bi);
  const T scale = (cnorm < T(1) && bnorm > T(1) && bnorm > bignum * cnorm) ? T(1) / bnorm : T(1);
  T xr, xi;
  complexQuotient<FromZero>(csr, csi, br, bi, scale, xr, xi);
  return {xr, T(0), xi, T(0), scale, absSum(xr, xi), false};
}

// (C - i wi I) X = scale B for a 2x2 block C (cr, column by column); b: the
// right-hand side x[first], y[first], x[second], y[second]. FromZero: the
// negations of the elimination written 0 - x; QuotFromZero: those of the
// complex quotient.
template <bool FromZero, class T, bool QuotFromZero = false>
Solved<T> solveComplex2(const T cr[4], T wi, T smin, const T b[4]) {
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
      ui11r = neg<FromZero>(t * ur11r);
    } else {
      const T t = ur11 / ui11;
      ui11r = -T(1) / (ui11 * (t * t + T(1)));
      ur11r = neg<FromZero>(t * ui11r);
    }
    lr21 = cr21 * ur11r, li21 = cr21 * ui11r;
    ur12s = ur12 * ur11r, ui12s = ur12 * ui11r;
    ur22 = cr22 - ur12 * lr21, ui22 = ci22 - ur12 * li21;
  } else {
    ur11r = T(1) / ur11, ui11r = T(0);
    lr21 = cr21 * ur11r, li21 = ci21 * ur11r;
    ur12s = ur12 * ur11r, ui12s = ui12 * ur11r;
    ur22 = cr22 - ur12 * lr21 + ui12 * li21;
    ui22 = neg<FromZero>(ur12 * li21) - ui12 * lr21;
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
  T xr2, xi2;
  complexQuotient<QuotFromZero>(ur22, ui22, br2, bi2, T(1), xr2, xi2);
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

// ---- back-transformation -------------------------------------------------------

// Column c of Z <- Z(:, c) * v[own] + Z(:, from .. from+len-1) * v[from ..
// from+len-1]: each row's sum from the first term in order (in lanes from
// v[from] when Lanes: the same grouping for every row), the rows W at a time
// where the sums run in order.
template <bool Lanes, class T, int N>
void backTransformColumns(const ColMajor<T, N> z, const ScratchVec<T> v, idx c, idx own, idx from, idx len) {
  const T vown = v[own];
  auto one = [&](idx r) {
    const T s = runSum<Lanes, T>(v.addr(from), len, [&](idx l) { return z(r, from + l) * v[from + l]; });
    z.set(r, c, z(r, c) * vown + s);
  };
  if (Lanes && !sumsInOrder<T>(v.addr(from), len)) {
    for (idx r = 0; r < z.n; ++r) one(r);
    return;
  }
  using L = Pack<T>;
  inPacks<T>(
      z.n,
      [&](idx r) {
        typename L::V s = L::splat(T(0));
        for (idx l = 0; l < len; ++l) s = L::add(s, L::mul(L::load(z.addr(r, from + l)), L::splat(v[from + l])));
        L::store(z.addr(r, c), L::add(L::mul(L::load(z.addr(r, c)), L::splat(vown)), s));
      },
      one);
}

// ---- normalisation -------------------------------------------------------------

// Unit length for every column (a pair jointly), each pair turned so that its
// component of largest modulus is real. `im` gives im(j).
template <class R, class T, class V, int N>
void normalise(const ColMajor<T, N> z, const V& im) {
  const idx n = z.n;
  constexpr T tiny = Consts<T>::tiny;
  auto squares = [&](idx j) {
    return squareSum<R::vecLanes, T>(z.addr(0, j), n, [&](idx r) { return z(r, j) * z(r, j); });
  };
  for (idx j = 0; j < n;) {
    if (std::fabs(im(j)) < tiny) {
      const T ss = squares(j);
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
        scaleRun<T>(z.addr(0, j), n, T(1) / T(std::sqrt(double(ss))));
      }
      j += 1;
      continue;
    }
    const T sx = squares(j), sy = squares(j + 1);
    const T g = T(1) / T(std::sqrt(double(sx + sy)));
    scaleRun<T>(z.addr(0, j), n, g);
    scaleRun<T>(z.addr(0, j + 1), n, g);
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
    if (std::fabs(xk) > std::fabs(yk) && c < T(0)) c = neg<R::signFromZero>(c), sn = neg<R::signFromZero>(sn);
    rotateRuns<T>(z.addr(0, j), z.addr(0, j + 1), n, c, sn);
    j += 2;
  }
}

}  // namespace eig
}  // namespace vlkm
