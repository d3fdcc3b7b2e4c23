// EigenValuesSym and EigenValuesVectorsSym: every export against a test-side
// transcription of the reduction, the QL/QR sweeps, the sort and the singular
// test with each function's rules, on the matrix at its power-of-four scale,
// bit for bit (values, vectors, scratch and
// untouched memory); residual, orthonormality, order and trace checks; worked
// examples; the serial stop at the first failure and the parallel status merge;
// the road choice; the argument checks.
#include <lapacke.h>
#include <omp.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <random>
#include <vector>

#include "checkorder.h"
#include "frame/parallel.h"
#include "vt.h"

namespace {

using vt::Layout;

// ---- transcription ------------------------------------------------------------------
// The rules in which the functions differ.
struct Rule {
  bool arrays = false;       // array kernels
  bool vectors = false;      // vector matrix built
  bool wideQL = false;       // QL shift radius from the rounded square, in double
  bool wideQR = false;       // same in the QR sweeps
  bool qrAsFinal = false;    // QR sweeps store each value when final
  bool narrowRight = false;  // right transformation: rounded product subtracted in T
  bool wideNu = false;       // order-2 pair: 1/sqrt(t*t+1) in double
  bool dbl = false;          // every operation in double, rounded on store
};

// Carries the state of one matrix both ways: a caller fills vals, z and buf with what memory held
// before the call, and refImpl overwrites just what a kernel would write. Slots that a stop leaves
// alone therefore still hold the earlier contents and can be compared bit for bit.
template <class T>
struct Outcome {
  VlkStatusCode st = vlkStatusOk;
  std::vector<T> vals, z, buf;
};

// One matrix: a (dense row-major source), initial values / vectors / scratch.
template <class T, class C>
Outcome<T> refImpl(const Rule& R, const std::vector<T>& a, int n, Outcome<T> o) {
  // The thresholds use the epsilon of the stored type T even when the arithmetic type C is double.
  // A float kernel that computes in double thus still skips, deflates and reports singular at
  // about 1.2e-7.
  const C eps = C(std::numeric_limits<T>::epsilon());
  std::vector<T>& v = o.vals;
  std::vector<T>& Z = o.z;
  std::vector<T>& W = o.buf;
  // W and Z are flat row-major n by n arrays and these two accessors index them. The references v,
  // Z and W point into o, so whatever the steps below write is already part of the result when
  // done returns it.
  auto w = [&](int i, int j) -> T& { return W[std::size_t(i) * n + j]; };
  auto z = [&](int i, int j) -> T& { return Z[std::size_t(i) * n + j]; };
  // Sets the status and returns a copy of o as it stands. An early exit therefore hands back the
  // partly written arrays, and that partial state is what the memory comparison expects.
  auto done = [&](VlkStatusCode st) {
    o.st = st;
    return o;
  };
  // Order 1 copies the element and leaves the scratch alone. There is no singular test here, so a
  // zero matrix gives the value 0 with status Ok.
  if (n == 1) {
    if (R.vectors) Z[0] = T(1);
    v[0] = a[0];
    return done(vlkStatusOk);
  }
  if (n == 2) {
    // The four elements go to scratch before the singular test, so a singular order-2 matrix
    // changes scratch while its values and vectors keep their earlier contents. The element a[2]
    // is copied but takes no part in the arithmetic.
    for (int i = 0; i < 4; ++i) W[i] = a[i];
    const T a00 = a[0], a01 = a[1], a11 = a[3];
    // The determinant is formed in T, not C, and compared with an absolute epsilon: {1, 2, 2, 4}
    // gives 4 - 4 = 0 and stops here. A NaN determinant fails the comparison and goes on, so the
    // order-2 path then returns Ok with NaN values.
    const T det = a11 * a00 - a01 * a01;
    if (std::fabs(det) <= std::numeric_limits<T>::epsilon()) return done(vlkStatusSingular);
    const C A = a00, B = a01, D = a11;
    // The values are (s + r)/2 and (s - r)/2, with s the trace and r the square root of (a00 -
    // a11)^2 + (2 a01)^2. For {2, 1, 1, 2}, s = 4 and r = 2, which gives 3 and 1.
    const C s = D + A, r = std::sqrt((A - D) * (A - D) + (B + B) * (B + B));
    int beta1 = 1;
    // The value whose sum does not cancel comes first and the other is the determinant divided by
    // it. With a negative trace the first is therefore the lower one: {-3, 1, 1, -3} has s = -6
    // and r = 2, so v[0] = -8/2 = -4 and v[1] = 8/-4 = -2, in ascending order. beta1 records which
    // of the two came first.
    if (s > eps) {
      v[0] = T((r + s) * C(0.5));
      v[1] = (a00 * a11 - a01 * a01) / v[0];
    } else if (s < -eps) {
      v[0] = T((s - r) * C(0.5));
      v[1] = (a00 * a11 - a01 * a01) / v[0];
      beta1 = -1;
    } else {
      // With a trace within epsilon of zero the values are plus and minus r/2, which avoids
      // dividing by a sum near zero. For {1, 2, 2, -1}, r = sqrt(4 + 16), so the values are
      // sqrt(5) and -sqrt(5).
      v[0] = T(C(0.5) * r);
      v[1] = T(C(-0.5) * r);
    }
    if (R.vectors) {
      const C delta = A - D, tau = B + B;
      int beta2 = 1;
      // ww adds r to delta with the sign of delta, so the two terms do not cancel. beta2 remembers
      // that sign and is compared with beta1 later to decide which column belongs to v[0].
      C ww = delta + r;
      if (delta < -eps) ww = delta - r, beta2 = -1;
      // Gives 1/sqrt(t*t + 1). In the wide variant the square is first rounded to float, the root
      // and quotient are taken in double, and the result is rounded to float again. The placement
      // of these roundings decides the last bit, so the casts cannot be merged.
      auto inv = [&](C t) -> C {
        if (R.wideNu) return C(float(1.0 / std::sqrt(double(float(t * t)) + 1.0)));
        return C(1) / std::sqrt(t * t + C(1));
      };
      C mu, nu;
      // The division is by the larger of |ww| and |tau|, which keeps |t| at most 1. When both are
      // within epsilon of zero, as for a multiple of the identity, there is no direction to
      // compute and the pair is fixed at mu = 1, nu = 0.
      if (std::fabs(ww) > std::fabs(tau)) {
        const C t = (C(0) - tau) / ww;
        nu = inv(t), mu = t * nu;
      } else if (std::fabs(tau) <= eps) {
        mu = 1, nu = 0;
      } else {
        const C t = (C(0) - ww) / tau;
        mu = inv(t), nu = t * mu;
      }
      // The columns swap when the signs differ, so that column 0 belongs to v[0]. Negation is
      // written as C(0) - x because 0 - 0 is +0 while -x would give -0: {3, 0, 0, 1} has nu = 1,
      // mu = 0 and must yield {-1, 0, 0, -1} with positive zeros, compared by bits.
      if (beta1 != beta2)
        Z = {T(mu), T(C(0) - nu), T(nu), T(mu)};
      else
        Z = {T(C(0) - nu), T(C(0) - mu), T(mu), T(C(0) - nu)};
    }
    return done(vlkStatusOk);
  }
  // From order 3 on the work happens in scratch and the source copy is left as it was. The final
  // diagonal of W supplies the values, and its other elements keep whatever the reduction and the
  // sweeps left there.
  W = a;
  if (R.vectors)
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) z(i, j) = T(i == j);
  // Householder reduction.
  for (int k = 0; k < n - 2; ++k) {
    C sigma = 0;
    for (int i = k + 1; i < n; ++i) sigma = sigma + C(w(i, k)) * C(w(i, k));
    // A skip test ends the step only with nothing to eliminate or a square sum
    // below the smallest normal number; otherwise the sign-safe reflector.
    auto mayEnd = [&] {
      // A NaN sum fails this comparison, and a NaN element counts as different from zero in the
      // loop below, so a NaN element in rows k+2 and below keeps the step from being skipped.
      if (sigma < C(std::numeric_limits<T>::min())) return true;
      for (int i = k + 2; i < n; ++i)
        if (w(i, k) != T(0)) return false;
      return true;
    };
    bool safe = false;
    // This first test belongs to the array kernels. In float a column of entries near 1e-5 has a
    // square sum near 1e-10, under the epsilon of 1.2e-7, so it lands here; mayEnd then refuses
    // the skip and the step goes on with the flag set.
    if (R.arrays && sigma <= eps) {
      if (mayEnd()) continue;
      safe = true;
    }
    const C alpha = std::sqrt(sigma);
    // The caller's values array doubles as storage for the reflector, in slots k+1 to n-1. Slot 0
    // is not used this way, so after a run that does not converge it still has its earlier
    // contents while the others hold leftovers.
    for (int i = k + 2; i < n; ++i) v[i] = w(i, k);
    const C x = w(k + 1, k);
    // x equals alpha when the column has nothing below its subdiagonal element and that element is
    // positive. In that case a reflector would only flip a sign, so the step may be skipped; the
    // difference being small with real entries below is what mayEnd rules out.
    if (!safe && (R.arrays || R.vectors) && std::fabs(x - alpha) <= eps) {
      if (mayEnd()) continue;
      safe = true;
    }
    C h = 0;
    if (!safe) {
      // h is the squared length of the reflector, obtained without another sum. For the subcolumn
      // (3, 4): sigma = 25, alpha = 5, v = (8, 4) and h = 2 * (25 + 15) = 80 = 64 + 16. Applying
      // it gives (-5, 0), so the entry to eliminate is gone.
      if (x > eps) v[k + 1] = T(x + alpha), h = (sigma + x * alpha) * C(2);
      else if (std::fabs(x) <= eps) v[k + 1] = T(alpha), h = sigma + sigma;
      else v[k + 1] = T(x - alpha), h = (sigma - x * alpha) * C(2);
      if (h <= eps) {
        if (mayEnd()) continue;
        safe = true;
      }
    }
    // After a refused skip the sign follows x alone, with no epsilon band around zero, so x and
    // alpha add up in magnitude however small both are. The sign in h must match the one in
    // v[k+1], since h has to be the squared length of v.
    if (safe && x >= 0) v[k + 1] = T(x + alpha), h = (sigma + x * alpha) * C(2);
    else if (safe) v[k + 1] = T(x - alpha), h = (sigma - x * alpha) * C(2);
    const C t = C(2) / h;
    // First the multiplication from the left, column by column, with q the product of the
    // reflector and the column. It has to finish before the right transformation starts, which
    // reads the rows it has just changed.
    for (int c = k; c < n; ++c) {
      C q = 0;
      for (int i = k + 1; i < n; ++i) q = q + C(w(i, c)) * C(v[i]);
      for (int i = k + 1; i < n; ++i) w(i, c) = T(C(w(i, c)) - (q * t) * C(v[i]));
    }
    // The multiplication from the right works on rows k to n-1. Both triangles are updated in full
    // instead of mirroring one, so a source that is not quite symmetric gives a result that
    // depends on its lower and its upper elements.
    for (int r = k; r < n; ++r) {
      C q = 0;
      for (int j = k + 1; j < n; ++j) q = q + C(w(r, j)) * C(v[j]);
      for (int j = k + 1; j < n; ++j)
        w(r, j) = R.narrowRight ? T(w(r, j) - T((q * t) * C(v[j]))) : T(C(w(r, j)) - (q * t) * C(v[j]));
    }
    if (!R.vectors) continue;
    // At k = 0 the matrix Z is still the identity, so H itself is written instead of multiplied
    // in, and its two halves are mirrored. Row and column 0 stay those of the identity because the
    // reflectors act on indices 1 and up.
    if (k == 0) {
      for (int j = 1; j < n; ++j) z(0, j) = z(j, 0) = 0;
      for (int p = 1; p < n; ++p) {
        z(p, p) = T(C(1) - (t * C(v[p])) * C(v[p]));
        for (int q = p + 1; q < n; ++q) z(p, q) = z(q, p) = T(((-t) * C(v[p])) * C(v[q]));
      }
    } else {
      // Later reflectors are multiplied onto Z from the right. Row 0 is left out since it is (1,
      // 0, ..., 0) and columns k+1 and up are zero there.
      for (int r = 1; r < n; ++r) {
        C q = 0;
        for (int j = k + 1; j < n; ++j) q = q + C(v[j]) * C(z(r, j));
        for (int j = k + 1; j < n; ++j) z(r, j) = T(C(z(r, j)) - (q * t) * C(v[j]));
      }
    }
  }
  // From here the tridiagonal matrix lives inside W: the diagonal in w(i, i), the coupling of i
  // and i+1 in w(i+1, i). The setters round to T, so each stored intermediate loses the extra
  // digits of C just as memory in the kernel does.
  auto D = [&](int i) { return C(w(i, i)); };
  auto E = [&](int i) { return C(w(i + 1, i)); };
  auto setD = [&](int i, C x) { w(i, i) = T(x); };
  auto setE = [&](int i, C x) { w(i + 1, i) = T(x); };
  // A coupling counts as zero when half its magnitude is at most epsilon, an absolute test that
  // depends on the matrix having been scaled first. A NaN coupling fails it, so a block with one
  // keeps iterating until the sweep limit reports NotConverged.
  auto small = [&](int i) { return C(0.5) * std::fabs(E(i)) <= eps; };
  // The wide form rounds g*g to float, adds 1 and takes the root in double, then rounds to float.
  // It has to stay off for 64-bit elements, where these casts would throw away half of the digits.
  auto radius = [&](C g, bool wide) -> C {
    if (wide) return C(float(std::sqrt(double(float(g * g)) + 1.0)));
    return std::sqrt(g * g + C(1));
  };
  // Both operands are rounded to T before the subtraction. Where C is double and T is float this
  // differs from subtracting first and rounding on store, so it is a rounding step of its own.
  auto minusP = [](C d, C p) { return C(T(T(d) - T(p))); };
  // Rotation of columns i, i+1 with the step's f, g (before update) and r.
  auto rotate = [&](bool ql, int i, C f, C g, C r, C& s, C& c) {
    // The vector array kernels multiply both columns by 1/r and then combine them with f and g;
    // the others form s = f/r and c = g/r first. Both are the same rotation but round differently.
    // The ql flag flips the sign of s to match the direction of the sweep.
    if (R.arrays && R.vectors) {
      const C rho = C(1) / r;
      for (int k = 0; k < n; ++k) {
        const C z1 = C(z(k, i)) * rho, z2 = C(z(k, i + 1)) * rho;
        z(k, i) = T(ql ? g * z1 - f * z2 : g * z1 + f * z2);
        z(k, i + 1) = T(ql ? z1 * f + z2 * g : z2 * g - z1 * f);
      }
      s = f * rho, c = rho * g;
      return;
    }
    s = f / r, c = g / r;
    if (R.vectors)
      for (int k = 0; k < n; ++k) {
        const C z1 = z(k, i), z2 = z(k, i + 1);
        z(k, i) = T(ql ? c * z1 - s * z2 : c * z1 + s * z2);
        z(k, i + 1) = T(ql ? s * z1 + c * z2 : c * z2 - s * z1);
      }
  };
  // The direction follows the ends of the diagonal: QL, which settles values from the top, when
  // the last element is larger in magnitude than the first, otherwise QR from the bottom. On a tie
  // or a NaN the comparison is false and QR runs.
  if (std::fabs(D(n - 1)) > std::fabs(D(0))) {
    for (int l = 0; l < n; ++l) {
      for (int iter = 0;;) {
        // m is the end of the unreduced block starting at l, found at the first negligible
        // coupling. With m equal to l the value at l is final. Otherwise a sweep runs, and a value
        // that is still unsettled after 30 sweeps ends the whole matrix.
        int m = l;
        while (m < n - 1 && !small(m)) ++m;
        if (m == l) break;
        if (iter++ == 30) return done(vlkStatusNotConverged);
        // The shift comes from the leading 2 by 2 block at l. r is added to g with the sign of g,
        // so the divisor does not cancel, and g then becomes the last diagonal element minus the
        // shift, the starting value of the sweep.
        C g = (D(l + 1) - D(l)) / (C(2) * E(l));
        C r = radius(g, R.wideQL);
        g = D(m) - D(l) + E(l) / (g > eps ? g + r : g - r);
        C s = 1, c = 1, p = 0;
        int i = m - 1;
        for (; i >= l; --i) {
          const C f = s * E(i), b = c * E(i);
          r = std::sqrt(f * f + g * g);
          // The first step of a sweep, i = m-1, skips this store because E(m) lies outside the
          // block. With m = n-1 it would even address row n, which does not exist.
          if (i < m - 1) setE(i + 1, r);
          // A zero r part-way means the rotation is undefined and the block has split here. The
          // pending p is taken off the diagonal, the coupling is cleared, and the sweep is left
          // early.
          if (i < m - 1 && r == 0) {
            setD(i + 1, minusP(D(i + 1), p)), setE(i + 1, 0);
            break;
          }
          rotate(true, i, f, g, r, s, c);
          g = D(i + 1) - p;
          // The order of these five lines matters: g takes the old D(i+1) less the pending p, r
          // reads D(i) before the next step alters it, and p is kept over to the next round, where
          // it is subtracted from the following diagonal element.
          r = (D(i) - g) * s + (c + c) * b;
          p = s * r;
          setD(i + 1, g + p);
          g = c * r - b;
        }
        // i is still at or above l only after the early exit. The closing stores would then use a
        // p and g already dealt with, so the search for m starts over, and the abandoned sweep
        // still counts towards the 30.
        if (i >= l) continue;
        setD(l, minusP(D(l), p)), setE(l, g);
      }
    }
  } else {
    // The mirror image of the QL branch: l runs down from the last row, the block extends upward
    // to m, and the sweep goes from m to l. The couplings are therefore indexed one lower, E(l-1)
    // where QL has E(l).
    for (int l = n - 1; l >= 0; --l) {
      for (int iter = 0;;) {
        int m = l;
        while (m > 0 && !small(m - 1)) --m;
        if (m == l) {
          // The loop after the sweeps writes the same numbers again, since later sweeps stay above
          // row l. Storing early thus shows only when a value further up fails to converge and the
          // function returns before that loop.
          if (R.qrAsFinal) v[l] = w(l, l);
          break;
        }
        if (iter++ == 30) return done(vlkStatusNotConverged);
        C g = (D(l - 1) - D(l)) / (C(2) * E(l - 1));
        C r = radius(g, R.wideQR);
        g = D(m) - D(l) + E(l - 1) / (g > eps ? g + r : g - r);
        C s = 1, c = 1, p = 0;
        int i = m;
        for (; i < l; ++i) {
          const C f = s * E(i), b = c * E(i);
          r = std::sqrt(f * f + g * g);
          // On the first step i = m the coupling above the block is left alone. With m = 0 the
          // index i-1 would be -1.
          if (i > m) setE(i - 1, r);
          if (i > m && r == 0) {
            setD(i, minusP(D(i), p)), setE(i - 1, 0);
            break;
          }
          rotate(false, i, f, g, r, s, c);
          g = D(i) - p;
          r = (D(i + 1) - g) * s + (c + c) * b;
          p = s * r;
          setD(i, g + p);
          g = c * r - b;
        }
        if (i < l) continue;
        setD(l, minusP(D(l), p)), setE(l - 1, g);
      }
    }
  }
  // The singular test is the magnitude of the product of the values against an absolute epsilon.
  // The product is taken in diagonal order, before sorting, because the order of the factors
  // affects the rounding. A NaN product fails the test and gives status Ok.
  C P = 1;
  for (int i = 0; i < n; ++i) v[i] = w(i, i), P = P * C(v[i]);
  const bool singular = std::fabs(P) <= eps;
  // A singular matrix leaves here unsorted in the array kernels and in the values-only kernels.
  // The single kernel with vectors goes on, sorts values and columns, and reports Singular at the
  // end: diag(0, 1, 2) gives 2, 1, 0 there and 0, 1, 2 elsewhere.
  if (singular && (R.arrays || !R.vectors)) return done(vlkStatusSingular);
  // Selection sort into descending order, moving the columns of Z along with the values. The
  // strict comparison keeps the first of equal values. It is false for NaN, so a NaN in slot 0
  // stays there while the rest are sorted behind it.
  for (int i = 0; i + 1 < n; ++i) {
    int j = i;
    for (int k = i + 1; k < n; ++k)
      if (v[k] > v[j]) j = k;
    if (j == i) continue;
    std::swap(v[i], v[j]);
    if (R.vectors)
      for (int r = 0; r < n; ++r) std::swap(z(r, i), z(r, j));
  }
  return done(singular ? vlkStatusSingular : vlkStatusOk);
}

// The exponent 2k of the power of four a matrix is solved at: the smallest
// k >= 1 with 4^k M >= 1 when the largest magnitude M of the elements the
// order reads (a00; a00, a01, a11; all) is finite and below 1, else 0.
template <class T>
int scaleExponent(const std::vector<T>& a, int n) {
  double m = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Index 2 is a10 in row-major order, which the order-2 formulas do not read. Counting it would
    // pick a different scale for {0.5, 0.1, 7, 0.5}: M is 0.5 without it and 7 with it.
    if (n == 2 && i == 2) continue;
    if (!std::isfinite(a[i])) return 0;
    m = std::max(m, std::fabs(double(a[i])));
  }
  // Written so that a zero matrix, which no power of four can lift to 1, also returns 0. For M =
  // 0.1 the loop below tries 0.1 * 4 = 0.4, then 0.1 * 16 = 1.6, and returns the exponent 4.
  if (!(m > 0 && m < 1)) return 0;
  int e = 2;
  while (std::ldexp(m, e) < 1) e += 2;
  return e;
}

template <class T>
Outcome<T> ref(const Rule& R, const std::vector<T>& a, int n, Outcome<T> o) {
  // Order 1 runs unscaled, since its value is a plain copy of the element. For the other orders
  // the exponent is even, so the matrix is multiplied by a power of four.
  const int e = n == 1 ? 0 : scaleExponent(a, n);
  std::vector<T> b = a;
  for (T& x : b) x = T(std::ldexp(double(x), e));
  // Rule::dbl picks the arithmetic type and T stays the storage type. Scratch is returned as the
  // scaled run left it, and the vectors need no correction because scaling a matrix does not
  // change its eigenvectors.
  o = R.dbl ? refImpl<T, double>(R, b, n, std::move(o)) : refImpl<T, T>(R, b, n, std::move(o));
  // The values of the scaled run times 4^-k, rounded once; an order-2 matrix
  // that failed wrote none, and a run that did not converge has no values.
  const bool wrote = o.st == vlkStatusOk || (o.st == vlkStatusSingular && n > 2);
  if (e != 0 && wrote)
    for (T& v : o.vals) v = T(std::ldexp(double(v), -e));
  return o;
}

// ---- the exports ------------------------------------------------------------------------
enum class Form { M, MP, MA, MAL, MAP };
// The forms the tests loop over: one matrix (M), one matrix by element pointers (MP), and arrays
// of matrices laid out by strides (MA), by a pointer per matrix (MAL) or by element pointers
// (MAP).
const Form kForms[] = {Form::M, Form::MP, Form::MA, Form::MAL, Form::MAP};
const char* name(Form f) {
  // Indexed by the enum value, so the strings have to keep the order in which Form lists its
  // members.
  static const char* n[] = {"m", "m_P", "ma", "ma_L", "ma_P"};
  return n[int(f)];
}
Layout layoutOf(Form f) {
  return f == Form::MP || f == Form::MAP ? Layout::P : f == Form::MAL ? Layout::L : Layout::S;
}
bool single(Form f) { return f == Form::M || f == Form::MP; }

// Maps the element type to the ten functions under test, so that call and checkOrders are written
// once for both types. Names starting with v return values only, those starting with z also write
// vectors.
template <class T>
struct Api;
template <>
struct Api<float> {
  static constexpr auto vm = vlkmEigenValuesSym_m_32f;
  static constexpr auto vmP = vlkmEigenValuesSym_m_32f_P;
  static constexpr auto vma = vlkmEigenValuesSym_ma_32f;
  static constexpr auto vmaL = vlkmEigenValuesSym_ma_32f_L;
  static constexpr auto vmaP = vlkmEigenValuesSym_ma_32f_P;
  static constexpr auto zm = vlkmEigenValuesVectorsSym_m_32f;
  static constexpr auto zmP = vlkmEigenValuesVectorsSym_m_32f_P;
  static constexpr auto zma = vlkmEigenValuesVectorsSym_ma_32f;
  static constexpr auto zmaL = vlkmEigenValuesVectorsSym_ma_32f_L;
  static constexpr auto zmaP = vlkmEigenValuesVectorsSym_ma_32f_P;
};
template <>
struct Api<double> {
  static constexpr auto vm = vlkmEigenValuesSym_m_64f;
  static constexpr auto vmP = vlkmEigenValuesSym_m_64f_P;
  static constexpr auto vma = vlkmEigenValuesSym_ma_64f;
  static constexpr auto vmaL = vlkmEigenValuesSym_ma_64f_L;
  static constexpr auto vmaP = vlkmEigenValuesSym_ma_64f_P;
  static constexpr auto zm = vlkmEigenValuesVectorsSym_m_64f;
  static constexpr auto zmP = vlkmEigenValuesVectorsSym_m_64f_P;
  static constexpr auto zma = vlkmEigenValuesVectorsSym_ma_64f;
  static constexpr auto zmaL = vlkmEigenValuesVectorsSym_ma_64f_L;
  static constexpr auto zmaP = vlkmEigenValuesVectorsSym_ma_64f_P;
};

// The single-matrix strided exports take the address of the first element of matrix 0, which the
// operand gives as a plain address; the cast turns it back into an element pointer.
template <class T>
const T* base(const vt::Operand<T>& o) {
  return reinterpret_cast<const T*>(o.addr(0, 0, 0));
}

// Calls the eigenvalue export (d == nullptr) or the eigenvector export.
template <class T>
VlkStatusCode call(Form f, const vt::Operand<T>& s, T* buf, const vt::Operand<T>* d, T* vals, int n, int count) {
  using A = Api<T>;
  // base returns a pointer to const because it also serves sources. The destination is written
  // through db, hence the cast.
  T* db = d ? const_cast<T*>(base(*d)) : nullptr;
  if (!d) switch (f) {
      case Form::M: return A::vm(base(s), s.rowStride(), s.elemStride(), buf, vals, n);
      case Form::MP: return A::vmP(s.cpp(), s.ptrOffset(), buf, vals, n);
      case Form::MA: return A::vma(s.p(), s.objStride(), s.rowStride(), s.elemStride(), buf, vals, n, count);
      case Form::MAL:
        return A::vmaL(s.cpp(), s.ptrOffset(), s.rowStride(), s.elemStride(), buf, vals, n, count);
      default: return A::vmaP(s.cpp(), s.ptrOffset(), s.objStride(), buf, vals, n, count);
    }
  switch (f) {
    case Form::M:
      return A::zm(base(s), s.rowStride(), s.elemStride(), buf, db, d->rowStride(), d->elemStride(), vals, n);
    case Form::MP: return A::zmP(s.cpp(), s.ptrOffset(), buf, d->pp(), d->ptrOffset(), vals, n);
    case Form::MA:
      return A::zma(s.p(), s.objStride(), s.rowStride(), s.elemStride(), buf, d->p(), d->objStride(),
                    d->rowStride(), d->elemStride(), vals, n, count);
    case Form::MAL:
      return A::zmaL(s.cpp(), s.ptrOffset(), s.rowStride(), s.elemStride(), buf, d->pp(), d->ptrOffset(),
                     d->rowStride(), d->elemStride(), vals, n, count);
    default:
      return A::zmaP(s.cpp(), s.ptrOffset(), s.objStride(), buf, d->pp(), d->ptrOffset(), d->objStride(), vals, n,
                     count);
  }
}

// The rules of the kernel a call reaches.
template <class T>
Rule ruleOf(Form f, bool vectors, bool srcContig, bool dstContig) {
  // Selects the rounding rules by element size, form and contiguity. The two contiguity flags
  // matter in two places: the float single-matrix values kernel and the MAL kernel with vectors.
  const bool fl = sizeof(T) == 4;
  Rule r;
  r.vectors = vectors;
  r.arrays = !single(f);
  if (!r.arrays && !vectors) {
    r.wideQL = fl && f == Form::M && srcContig;
    r.qrAsFinal = true;
  } else if (!r.arrays) {
    // The wide variants go with float alone, since they round through float and would spoil 64-bit
    // results. The 64-bit kernel of this group instead stores its values as the QR sweeps settle
    // them.
    r.wideQL = r.wideQR = r.wideNu = fl;
    r.qrAsFinal = !fl;
  } else if (!vectors) {
    r.qrAsFinal = true;
  } else {
    // The array kernels with vectors compute in double for both element types. Their right
    // transformation rounds the product before subtracting, except in the MAL kernel when source
    // and destination are both contiguous.
    r.dbl = true;
    r.narrowRight = !(f == Form::MAL && srcContig && dstContig);
  }
  return r;
}

// Turns a small variant number into a memory layout. Variant 0 is tight; variant 1 has a row gap
// of 1, a gap of 3 between matrices, a lead of 5 where pointers are used, shuffling and alignment
// 4; variant 2 has a row gap of 2, a lead of 2 and alignment 8. Element gaps appear only when
// strided is set.
vt::Shape shapeOf(Form f, int n, int count, bool strided, int variant, unsigned seed) {
  vt::Shape s;
  s.layout = layoutOf(f);
  s.rows = s.cols = n;
  s.count = count;
  s.elemGap = strided ? 1 + variant % 2 : 0;
  s.rowGap = variant % 3;
  s.objGap = variant % 2 ? 3 : 0;
  s.lead = s.layout == Layout::S ? 0 : 2 + 3 * (variant % 2);
  s.shuffle = variant % 2 == 1;
  s.align = variant == 0 ? -1 : (4 * variant) % 16;
  s.seed = seed;
  return s;
}

// ---- matrices -----------------------------------------------------------------------------
enum class Kind { Random, Diagonal, Tridiagonal, Singular, NaN, SmallColumn, Unsymmetric, Count };

// Draws the upper triangle and mirrors it, so the matrices are exactly symmetric until the
// Unsymmetric kind changes them. The generator advances by an amount that depends on the kind, so
// adding a kind shifts the matrices that follow.
template <class T>
std::vector<T> matrixOf(Kind k, int n, std::mt19937& g) {
  std::vector<T> a(std::size_t(n) * n, T(0));
  auto at = [&](int i, int j) -> T& { return a[std::size_t(i) * n + j]; };
  auto sym = [&](int i, int j, T x) { at(i, j) = at(j, i) = x; };
  for (int i = 0; i < n; ++i)
    for (int j = i; j < n; ++j) {
      switch (k) {
        case Kind::Diagonal:
        case Kind::Singular: sym(i, j, i == j ? T(vt::smallInt<T>(g, -9, 9)) : T(0)); break;
        case Kind::Tridiagonal: sym(i, j, i == j ? T(i + 1) : j == i + 1 ? T(0.5) : T(0)); break;
        default: sym(i, j, vt::uniform<T>(g, -2, 2));
      }
    }
  // One zero on an otherwise integer diagonal makes the product of the values exactly 0, which
  // triggers the singular status from order 2 on. Order 1 still reports Ok for it.
  if (k == Kind::Singular) at(n / 2, n / 2) = T(0);
  // Zeros drawn for the Diagonal kind are replaced by 3, so that this kind is not singular. The
  // threshold test relies on that when it expects status Ok.
  if (k == Kind::Diagonal)
    for (int i = 0; i < n; ++i) at(i, i) = at(i, i) == T(0) ? T(3) : at(i, i);
  if (k == Kind::NaN && n > 1) sym(0, n - 1, std::numeric_limits<T>::quiet_NaN());
  // Entries of 1e-5 in the first row and column have a square sum below the float epsilon but
  // above the double one. The float array kernels therefore meet their first skip test with
  // entries that must not be dropped.
  if (k == Kind::SmallColumn)
    for (int i = 1; i < n; ++i) sym(0, i, T(1e-5));
  // Shifting the subdiagonal by 0.25 makes the two triangles disagree, so a kernel that read the
  // wrong one, or mirrored one onto the other, would differ from the transcription.
  if (k == Kind::Unsymmetric)
    for (int i = 1; i < n; ++i) at(i, i - 1) = T(at(i, i - 1) + T(0.25));
  return a;
}

// Expected memory of one call: each run of the array stops at its first failure.
template <class T>
struct Expect {
  VlkStatusCode st = vlkStatusOk;
  std::vector<Outcome<T>> per;  // per matrix: the outcome, or the initial state if untouched
  std::vector<bool> reached;
  std::vector<T> scratch;  // the caller's scratch after a serial call
};

template <class T>
Expect<T> expected(const Rule& R, const vt::Operand<T>& src, const vt::Operand<T>* dst, const vt::Plain<T>& vals,
                   const vt::Plain<T>& buf, int n, int count, const std::vector<int>& runLens) {
  Expect<T> x;
  // Must run before the export is called: it takes the earlier contents of values, vectors and
  // scratch straight from the operands. The run lengths have to add up to count, because m
  // advances through them without a bound check.
  x.per.resize(count);
  x.reached.assign(count, false);
  int m = 0;
  for (int len : runLens) {
    // Scratch starts each run with the caller's contents and is passed from one matrix to the
    // next, so after a serial run it holds what the last solved matrix left.
    std::vector<T> scratch(std::size_t(n) * n);
    for (std::size_t i = 0; i < scratch.size(); ++i) scratch[i] = buf.get(i);
    bool stopped = false;
    for (int i = 0; i < len; ++i, ++m) {
      Outcome<T> o;
      for (int j = 0; j < n; ++j) o.vals.push_back(vals.get(std::size_t(m) * n + j));
      o.z = dst ? dst->dense(m) : std::vector<T>(std::size_t(n) * n);
      o.buf = scratch;
      // The failing matrix itself counts as reached and its partial output is expected. Those
      // after it in the same run keep the initial state set up just above. The overall status is
      // that of the earliest run with a failure.
      if (!stopped) {
        o = ref(R, src.dense(m), n, o);
        scratch = o.buf;
        x.reached[m] = true;
        if (o.st != vlkStatusOk) {
          stopped = true;
          if (x.st == vlkStatusOk) x.st = o.st;
        }
      }
      x.per[m] = o;
    }
    // With several runs this keeps the scratch of the last one, so it is meaningful to a caller
    // that passed a single run.
    x.scratch = scratch;
  }
  return x;
}

template <class T>
void expectMemory(const Expect<T>& x, const vt::Operand<T>* dst, const vt::Plain<T>& vals, int n, int count,
                  const std::string& what) {
  for (int m = 0; m < count; ++m) {
    const Outcome<T>& o = x.per[m];
    // After NotConverged the values array holds work data and the vectors are half rotated, so the
    // comparison is limited to value 0, which is not used as work space. Matrices that were not
    // reached are compared in full against their initial state.
    const bool exact = !x.reached[m] || o.st != vlkStatusNotConverged;
    for (int j = 0; j < n; ++j) {
      if (!exact && j > 0) continue;
      const T got = vals.get(std::size_t(m) * n + j);
      ASSERT_TRUE(vt::sameBits(got, o.vals[j])) << what << " matrix " << m << " value " << j << ": " << got
                                                << " want " << o.vals[j];
    }
    if (dst && exact) {
      const std::vector<T> z = dst->dense(m);
      for (std::size_t k = 0; k < z.size(); ++k)
        ASSERT_TRUE(vt::sameBits(z[k], o.z[k])) << what << " matrix " << m << " Z[" << k << "]: " << z[k]
                                                << " want " << o.z[k];
    }
  }
}

template <class T>
void fillPlain(vt::Plain<T>& p, std::mt19937& g) {
  for (std::size_t i = 0; i < p.size(); ++i) p.set(i, vt::uniform<T>(g, 10, 20));
}

// Every export, orders 1..12, contiguous and strided operands, matrices of
// every kind mixed within an array, serial road: bit for bit against the
// transcription, including what a failing matrix leaves and what stays
// untouched after it; scratch contents too.
template <class T>
void serialAgainstTranscription() {
  // The serial road: the team would split the runs the expectation follows.
  const vt::ThreadCount serial(1);
  // A fixed seed makes a reported failure repeatable with the same matrices.
  std::mt19937 g(7);
  for (bool vectors : {false, true})
    for (Form f : kForms)
      for (int n = 1; n <= 12; ++n)
        for (int variant = 0; variant < 3; ++variant) {
          const int count = single(f) ? 1 : 4;
          // Variant 1 strides the source and variant 2 the destination, so neither kernel choice
          // hides behind the other. The destination shape also takes variant + 1, which gives it
          // other gaps and alignment than the source.
          const bool srcStrided = variant == 1, dstStrided = variant == 2;
          vt::Operand<T> src(shapeOf(f, n, count, srcStrided, variant, unsigned(n * 31 + variant)));
          std::optional<vt::Operand<T>> dst;
          if (vectors) dst.emplace(shapeOf(f, n, count, dstStrided, variant + 1, unsigned(n * 17 + variant)));
          for (int m = 0; m < count; ++m) {
            // Steps of 3 through the seven kinds give the four matrices of one array four
            // different kinds. For n = 3 and variant 0 the indices are 3, 6, 2 and 5: singular,
            // unsymmetric, tridiagonal and small column.
            const Kind k = single(f) ? Kind((n + variant) % int(Kind::Count)) : Kind((m * 3 + n + variant) % int(Kind::Count));
            const std::vector<T> a = matrixOf<T>(k, n, g);
            for (int i = 0; i < n; ++i)
              for (int j = 0; j < n; ++j) src.set(m, i, j, a[std::size_t(i) * n + j]);
            // Random prior contents let the comparison notice a write to a matrix that should have
            // stayed untouched after a failure.
            if (dst) dst->fill([&](int, int, int) { return vt::uniform<T>(g, 30, 40); });
          }
          vt::Plain<T> vals(std::size_t(n) * count), buf(std::size_t(n) * n);
          fillPlain(vals, g);
          fillPlain(buf, g);
          // Contiguity is read from the operand, not from the variant number, because it is the
          // stride passed to the export that decides which kernel runs. The element-pointer forms
          // count as not contiguous when the rule is chosen below.
          const bool srcContig = src.elemStride() == int(sizeof(T)) || layoutOf(f) == Layout::P;
          const bool dstContig = !dst || dst->elemStride() == int(sizeof(T)) || layoutOf(f) == Layout::P;
          const Rule R = ruleOf<T>(f, vectors, srcContig && layoutOf(f) != Layout::P,
                                   dstContig && layoutOf(f) != Layout::P);
          // The expectation is computed here, ahead of the call, since the call overwrites the
          // memory it is derived from.
          const Expect<T> x = expected(R, src, dst ? &*dst : nullptr, vals, buf, n, count, {count});
          const std::string what = std::string(vectors ? "vectors " : "values ") + name(f) + " " +
                                   vt::typeName<T>() + " n=" + std::to_string(n) + " v" + std::to_string(variant);
          EXPECT_EQ(call(f, src, buf.data(), dst ? &*dst : nullptr, vals.data(), n, count), x.st) << what;
          expectMemory(x, dst ? &*dst : nullptr, vals, n, count, what);
          for (std::size_t i = 0; i < x.scratch.size(); ++i) {
            ASSERT_TRUE(vt::sameBits(buf.get(i), x.scratch[i])) << what << " scratch " << i;
          }
          EXPECT_TRUE(src.canariesIntact()) << what;
          if (dst) {
            EXPECT_TRUE(dst->canariesIntact()) << what;
          }
        }
}

TEST(SymEig, SerialMatchesTranscription32f) { serialAgainstTranscription<float>(); }
TEST(SymEig, SerialMatchesTranscription64f) { serialAgainstTranscription<double>(); }

// ---- properties ---------------------------------------------------------------------------
// Random symmetric matrices: A z_j = lambda_j z_j, Z orthonormal, values
// descending, their sum the trace and their squares' sum the Frobenius norm.
template <class T>
void properties() {
  std::mt19937 g(11);
  const double eps = std::numeric_limits<T>::epsilon();
  for (bool vectors : {false, true})
    for (Form f : {Form::M, Form::MA, Form::MAP})
      for (int n = 1; n <= 12; ++n)
        for (int rep = 0; rep < 3; ++rep) {
          vt::Operand<T> src(shapeOf(f, n, 1, rep == 1, rep, unsigned(rep)));
          vt::Operand<T> dst(shapeOf(f, n, 1, rep == 2, rep, unsigned(rep + 5)));
          const std::vector<T> a = matrixOf<T>(Kind::Random, n, g);
          src.fill([&](int, int i, int j) { return a[std::size_t(i) * n + j]; });
          vt::Plain<T> vals(n), buf(std::size_t(n) * n);
          const std::string what = std::string(vectors ? "vectors " : "values ") + name(f) + " " +
                                   vt::typeName<T>() + " n=" + std::to_string(n);
          ASSERT_EQ(call(f, src, buf.data(), vectors ? &dst : nullptr, vals.data(), n, 1), vlkStatusOk) << what;
          // Entries lie in [-2, 2], so 2n bounds the norm of the matrix and the rest is a factor
          // of 64 n eps. For n = 4 in float this is 2048 * 1.19e-7, about 2.4e-4.
          const double tol = 64.0 * n * eps * 2.0 * n;
          double tr = 0, fro = 0, sum = 0, sq = 0;
          for (int i = 0; i < n; ++i) {
            tr += double(a[std::size_t(i) * n + i]);
            for (int j = 0; j < n; ++j) fro += double(a[std::size_t(i) * n + j]) * double(a[std::size_t(i) * n + j]);
            sum += double(vals.get(i));
            sq += double(vals.get(i)) * double(vals.get(i));
          }
          EXPECT_NEAR(sum, tr, tol) << what;
          EXPECT_NEAR(sq, fro, tol * (1 + fro)) << what;
          // An order-2 matrix with a negative trace returns its values in ascending order, so the
          // descending check is dropped for it. The trace, norm and vector checks still apply.
          const bool ascendingPair = n == 2 && tr < -eps;
          for (int i = 0; i + 1 < n && !ascendingPair; ++i) EXPECT_GE(vals.get(i), vals.get(i + 1)) << what;
          if (!vectors) continue;
          for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
              double av = 0;
              // Multiplies by the source matrix as drawn, not by anything the export left behind,
              // so an error in the scaling of the values would show up as a residual.
              for (int k = 0; k < n; ++k) av += double(a[std::size_t(i) * n + k]) * double(dst.get(0, k, j));
              EXPECT_NEAR(av, double(vals.get(j)) * double(dst.get(0, i, j)), tol) << what << " column " << j;
            }
            for (int k = 0; k < n; ++k) {
              double dot = 0;
              for (int i = 0; i < n; ++i) dot += double(dst.get(0, i, j)) * double(dst.get(0, i, k));
              EXPECT_NEAR(dot, j == k ? 1.0 : 0.0, tol) << what << " columns " << j << "," << k;
            }
          }
        }
}

TEST(SymEig, Properties32f) { properties<float>(); }
TEST(SymEig, Properties64f) { properties<double>(); }

// ---- worked examples ------------------------------------------------------------------------
enum Ops : unsigned { VS = 1, VA = 2, ZS = 4, ZA = 8, ALL = 15 };
// Both enums are bit masks that an example combines. In the operations V stands for values only
// and Z for values with vectors, S for the single-matrix forms and A for the array forms.
enum Types : unsigned { F = 1, D = 2, FD = 3 };
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const double r2 = std::sqrt(0.5);

// One row of the example table, stored in double and converted to the element type when run. A
// negative tol marks a run that does not converge, where value 0 is checked for being untouched
// and the rest is skipped. NaN in z marks an element that is not compared.
struct Example {
  const char* what;
  int n;
  std::vector<double> a;  // row-major
  unsigned types, ops;
  VlkStatusCode st;
  std::vector<double> vals;  // empty: untouched
  double tol;                // 0: exact (NaN matches NaN)
  std::vector<double> z;     // row-major vectors; empty: not checked
  double ztol = 0;           // 0: exact bits
};

std::vector<double> diag(std::vector<double> d) {
  const std::size_t n = d.size();
  std::vector<double> a(n * n, 0.0);
  for (std::size_t i = 0; i < n; ++i) a[i * n + i] = d[i];
  return a;
}

// Built once on first use. As a trace of one row, {1, 0.5, 7, 1} has determinant 1 - 0.25 = 0.75,
// r = 1 and s = 2, so the values are 3/2 = 1.5 and 0.75/1.5 = 0.5; the 7 has no influence.
const std::vector<Example>& examples() {
  static const std::vector<Example> v = {
      {"order 1 zero", 1, {0}, FD, ALL, vlkStatusOk, {0}, 0, {1}},
      {"order 2 diagonal", 2, {1, 0, 0, 2}, FD, ALL, vlkStatusOk, {2, 1}, 0, {}},
      {"order 2 negative trace ascends", 2, {-3, 1, 1, -3}, FD, ALL, vlkStatusOk, {-4, -2}, 0, {}},
      {"order 2 zero trace", 2, {1, 2, 2, -1}, FD, ALL, vlkStatusOk, {std::sqrt(5.0), -std::sqrt(5.0)}, 1e-6,
       {-0.85065, 0.52573, -0.52573, -0.85065}, 1e-5},
      {"order 2 ignores a10", 2, {1, 0.5, 7, 1}, FD, ALL, vlkStatusOk, {1.5, 0.5}, 0, {}},
      {"order 2 singular", 2, {1, 2, 2, 4}, FD, ALL, vlkStatusSingular, {}, 0, {}},
      {"order 2 equal diagonal", 2, {2, 1, 1, 2}, FD, ZS | ZA, vlkStatusOk, {3, 1}, 0, {r2, -r2, r2, r2}, 1e-7},
      {"order 2 signed zeros", 2, {3, 0, 0, 1}, FD, ZS | ZA, vlkStatusOk, {3, 1}, 0, {-1, 0, 0, -1}},
      {"order 2 vectors beside values", 2, {-1, 0, 0, -3}, FD, ZS | ZA, vlkStatusOk, {-3, -1}, 0, {0, -1, 1, 0}},
      {"order 2 determinant below eps", 2, {1, 0, 0, std::ldexp(1.0, -24)}, F, ALL, vlkStatusSingular, {}, 0, {}},
      {"order 2 determinant 2^-24 in double", 2, {1, 0, 0, std::ldexp(1.0, -24)}, D, ALL, vlkStatusOk,
       {1, std::ldexp(1.0, -24)}, 0, {}},
      // Products of huge elements overflow; the values stay finite.
      {"order 2 huge diagonal", 2, {1e20, 0, 0, 1e20}, F, ALL, vlkStatusOk, {1e20, 1e20}, 2e13, {}},
      {"order 2 huge", 2, {3e19, 1e19, 1e19, -2e19}, F, ALL, vlkStatusOk,
       {0.5e19 + std::sqrt(7.25e38), 0.5e19 - std::sqrt(7.25e38)}, 1e13,
       {-0.981956, 0.189108, -0.189108, -0.981956}, 1e-5},
      {"order 2 huge singular", 2, {1e20, 1e20, 1e20, 1e20}, F, ALL, vlkStatusSingular, {}, 0, {}},
      {"order 2 huge in double", 2, {1e160, 0, 0, 1e160}, D, ALL, vlkStatusOk, {1e160, 1e160}, 1e145, {}},
      {"diagonal 1 3 2", 3, diag({1, 3, 2}), FD, ALL, vlkStatusOk, {3, 2, 1}, 0, {0, 0, 1, 1, 0, 0, 0, 1, 0}},
      {"diagonal 0 1 2 unsorted", 3, diag({0, 1, 2}), FD, VS | VA | ZA, vlkStatusSingular, {0, 1, 2}, 0, {}},
      {"diagonal 0 1 2 sorted with vectors", 3, diag({0, 1, 2}), FD, ZS, vlkStatusSingular, {2, 1, 0}, 0,
       {0, 0, 1, 0, 1, 0, 1, 0, 0}},
      // The singular test is absolute on the matrix scaled to M >= 1: 256 A here
      // (product 0.17), 4 A in the next (product 1.6e-8).
      {"singular test after scaling", 3, diag({1e-4, 1e-2, 1e-2}), F, ALL, vlkStatusOk, {1e-2, 1e-2, 1e-4}, 0,
       {}},
      {"singular after scaling", 3, diag({0.5, 0.5, 1e-9}), F, VS | VA | ZA, vlkStatusSingular, {0.5, 0.5, 1e-9},
       0, {}},
      {"absolute singular test in double", 3, diag({1e-4, 1e-3, 1e-3}), D, ALL, vlkStatusOk, {1e-3, 1e-3, 1e-4},
       0, {}},
      {"identity", 3, diag({1, 1, 1}), FD, ALL, vlkStatusOk, {1, 1, 1}, 0, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {"tridiagonal 2 1", 3, {2, 1, 0, 1, 2, 1, 0, 1, 2}, FD, ALL, vlkStatusOk, {2 + std::sqrt(2.0), 2, 2 - std::sqrt(2.0)},
       1e-6, {}},
      {"tridiagonal 2 1 vectors", 3, {2, 1, 0, 1, 2, 1, 0, 1, 2}, FD, ZS, vlkStatusOk,
       {2 + std::sqrt(2.0), 2, 2 - std::sqrt(2.0)}, 1e-6, {0.5, -r2, -0.5, r2, 0, r2, 0.5, r2, -0.5}, 1e-5},
      {"settled first column", 3, {1, 2, 0, 2, 3, 4, 0, 4, 5}, FD, VS | ZS, vlkStatusOk, {8.33816, 1.95205, -1.29021},
       1e-4, {}},
      {"settled first column vector", 3, {1, 2, 0, 2, 3, 4, 0, 4, 5}, FD, ZS, vlkStatusOk,
       {8.33816, 1.95205, -1.29021}, 1e-4, {NAN, NAN, 0.59323, NAN, NAN, -0.67931, NAN, NAN, 0.43198}, 1e-4},
      {"tiny couplings", 3, {-1e-4, -1e-4, 1, -1e-4, 3e-7, 3e-7, 1, 3e-7, 3e-7}, F, ZS, vlkStatusOk,
       {0.99995, 3.0006e-7, -1.00005}, 1e-5, {}},
      {"permutation block", 3, {-1, 0, 0, 0, 0, 1, 0, 1, 0}, FD, ZS, vlkStatusOk, {1, -1, -1}, 1e-6,
       {0, 0, 1, -r2, -r2, 0, -r2, r2, 0}, 1e-6},
      {"NaN coupling", 3, {1, kNaN, 0, kNaN, 2, 1, 0, 1, 3}, FD, ALL, vlkStatusNotConverged, {}, -1, {}},
      {"NaN on a diagonal keeps its place", 12, diag({kNaN, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), FD, ALL,
       vlkStatusOk, {kNaN, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}, 0, {}},
      // A first column of entries far below the rest: kept, not dropped (its
      // square sum is below eps in float); the vector of the value 1 leans on
      // both small entries (-(I - B)^-1 (1e-5, 1e-5) for the lower block B),
      // with the sign the reflector gives it.
      {"small first column", 3, {1, 1e-5, 1e-5, 1e-5, 2, 0.5, 1e-5, 0.5, 3}, FD, ALL, vlkStatusOk,
       {2.5 + std::sqrt(0.5), 2.5 - std::sqrt(0.5), 1}, 1e-6,
       {NAN, NAN, -1, NAN, NAN, 1.5e-5 / 1.75, NAN, NAN, 0.5e-5 / 1.75}, 2e-7},
  };
  return v;
}

template <class T>
void runExamples() {
  const unsigned type = sizeof(T) == 4 ? F : D;
  for (const Example& x : examples()) {
    if (!(x.types & type)) continue;
    for (Form f : kForms)
      for (bool vectors : {false, true}) {
        // Translates the form and the vectors flag into the bit of Ops that an example must carry
        // to run here.
        const unsigned op = single(f) ? (vectors ? ZS : VS) : (vectors ? ZA : VA);
        if (!(x.ops & op)) continue;
        const int n = x.n;
        // The source is strided for the MA form and the destination for the M form, so the
        // examples also pass through kernels for operands that are not contiguous.
        vt::Operand<T> src(shapeOf(f, n, 1, f == Form::MA, 1, 3));
        vt::Operand<T> dst(shapeOf(f, n, 1, f == Form::M, 2, 4));
        src.fill([&](int, int i, int j) { return T(x.a[std::size_t(i) * n + j]); });
        // The fill values 77 and 99 stand for untouched memory. An example without expected values
        // requires 99 in the values and 77 in the vectors after the call.
        dst.fill([](int, int, int) { return T(77); });
        vt::Plain<T> vals(n), buf(std::size_t(n) * n);
        for (int i = 0; i < n; ++i) vals.set(i, T(99));
        const std::string what = std::string(x.what) + " " + name(f) + (vectors ? " vectors " : " values ") +
                                 vt::typeName<T>();
        ASSERT_EQ(call(f, src, buf.data(), vectors ? &dst : nullptr, vals.data(), n, 1), x.st) << what;
        if (x.tol < 0) {
          EXPECT_EQ(vals.get(0), T(99)) << what;  // slot 0 is never work space
          continue;
        }
        for (int i = 0; i < n; ++i) {
          const T got = vals.get(i), want = x.vals.empty() ? T(99) : T(x.vals[i]);
          // The expected NaN has to be tested apart, because NaN compares unequal to itself and
          // EXPECT_EQ would fail on a correct result.
          if (std::isnan(want)) {
            EXPECT_TRUE(std::isnan(got)) << what << " value " << i;
          } else if (x.tol == 0) {
            EXPECT_EQ(got, want) << what << " value " << i;
          } else {
            EXPECT_NEAR(got, want, x.tol) << what << " value " << i;
          }
        }
        if (!vectors) continue;
        for (int i = 0; i < n; ++i)
          for (int j = 0; j < n; ++j) {
            const T got = dst.get(0, i, j);
            if (x.vals.empty()) {
              EXPECT_EQ(got, T(77)) << what;
            } else if (!x.z.empty()) {
              const double want = x.z[std::size_t(i) * n + j];
              if (std::isnan(want)) continue;
              if (x.ztol == 0) {
                // Comparing bits tells +0 from -0, which EXPECT_EQ would accept as equal. The
                // signs of the zeros in the order-2 vectors depend on this.
                EXPECT_TRUE(vt::sameBits(got, T(want))) << what << " Z" << i << j << " " << got;
              } else {
                EXPECT_NEAR(got, want, x.ztol) << what << " Z" << i << j;
              }
            }
          }
      }
  }
}

TEST(SymEig, Examples32f) { runExamples<float>(); }
TEST(SymEig, Examples64f) { runExamples<double>(); }

// ---- backward error against LAPACK ------------------------------------------------------------
// Ratios of one result to the backward-stable bound, with dsyev on the same
// matrix (widened to double) as the reference: eigenvalue differences and
// residuals ||A z - lambda z|| over n eps ||A||, and ||Z^T Z - I||_F over n eps.
// A ratio below kMaxRatio is the accuracy of a backward-stable solver.
constexpr double kMaxRatio = 30;

struct Ratios {
  double values = 0, residual = 0, orthogonality = 0;
};

// Takes the matrix by value because dsyev overwrites it. LAPACK returns the values in ascending
// order, so they are reversed to match the descending order used here.
std::vector<double> lapackValues(std::vector<double> a, int n) {
  std::vector<double> w(n);
  EXPECT_EQ(LAPACKE_dsyev(LAPACK_ROW_MAJOR, 'N', 'U', n, a.data(), n, w.data()), 0);
  std::reverse(w.begin(), w.end());
  return w;
}

template <class T>
std::vector<double> widen(const std::vector<T>& a) {
  return std::vector<double>(a.begin(), a.end());
}

// vals in any order (a singular result may be unsorted); z row-major with the
// vector of vals[j] in column j, or empty.
template <class T>
Ratios ratiosOf(const std::vector<T>& a, int n, const std::vector<double>& ref, const std::vector<T>& vals,
                const std::vector<T>& z) {
  const double inf = std::numeric_limits<double>::infinity();
  // A NaN has to be turned into infinity by hand: std::max(r, NaN) returns r, so a NaN ratio would
  // otherwise vanish and the check would pass.
  auto worse = [&](double r, double x) { return std::isnan(x) ? inf : std::max(r, x); };
  const double eps = std::numeric_limits<T>::epsilon();
  double norm = 0;
  // For a symmetric matrix the largest magnitude among the eigenvalues is its 2-norm. A zero
  // matrix would give a scale of 0, so the norm is then taken as 1.
  for (double x : ref) norm = std::max(norm, std::fabs(x));
  const double scale = n * eps * (norm > 0 ? norm : 1);
  Ratios r;
  std::vector<double> v = widen(vals);
  // NaN has to be ruled out before sorting, since it breaks the strict ordering that std::sort
  // requires.
  if (std::any_of(v.begin(), v.end(), [](double x) { return std::isnan(x); })) return {inf, inf, inf};
  std::sort(v.begin(), v.end(), std::greater<double>());
  for (int i = 0; i < n; ++i) r.values = worse(r.values, std::fabs(v[i] - ref[i]) / scale);
  if (z.empty()) return r;
  auto Z = [&](int i, int j) { return double(z[std::size_t(i) * n + j]); };
  for (int j = 0; j < n; ++j) {
    double sq = 0;
    for (int i = 0; i < n; ++i) {
      // The sum starts at minus the eigenvalue part and then adds A z, which leaves the residual
      // component. It pairs column j with vals[j] as returned, not with the sorted copy used for
      // the value check.
      double av = -double(vals[j]) * Z(i, j);
      for (int k = 0; k < n; ++k) av += double(a[std::size_t(i) * n + k]) * Z(k, j);
      sq += av * av;
    }
    r.residual = worse(r.residual, std::sqrt(sq) / scale);
  }
  double off = 0;
  for (int j = 0; j < n; ++j)
    for (int k = 0; k < n; ++k) {
      double dot = j == k ? -1.0 : 0.0;
      for (int i = 0; i < n; ++i) dot += Z(i, j) * Z(i, k);
      off += dot * dot;
    }
  r.orthogonality = worse(0, std::sqrt(off) / (n * eps));
  return r;
}

// Runs one matrix through every export of its type, contiguous and strided
// where the layout has element strides, and hands each result to `check`.
template <class T, class F>
void everyExport(const std::vector<T>& a, int n, F&& check) {
  for (bool vectors : {false, true})
    for (Form f : kForms)
      for (bool strided : {false, true}) {
        // Layouts by element pointers have no element stride, so a strided pass would only repeat
        // the contiguous one.
        if (strided && layoutOf(f) == Layout::P) continue;
        vt::Operand<T> src(shapeOf(f, n, 1, strided, strided ? 1 : 0, 3));
        vt::Operand<T> dst(shapeOf(f, n, 1, strided, strided ? 2 : 0, 4));
        src.fill([&](int, int i, int j) { return a[std::size_t(i) * n + j]; });
        vt::Plain<T> vals(n), buf(std::size_t(n) * n);
        const VlkStatusCode st = call(f, src, buf.data(), vectors ? &dst : nullptr, vals.data(), n, 1);
        std::vector<T> v;
        for (int i = 0; i < n; ++i) v.push_back(vals.get(i));
        check(st, v, vectors ? dst.dense(0) : std::vector<T>(),
              std::string(vectors ? "vectors " : "values ") + name(f) + (strided ? " strided " : " ") +
                  vt::typeName<T>() + " n=" + std::to_string(n));
      }
}

// Status Ok, or Singular where the product of the reference values of the
// matrix as solved (scaled to M >= 1) is within rounding of the absolute
// threshold or below it (order 2 then writes nothing). Rounding: each value
// may be off by the accepted ratio, n eps ||A|| each.
template <class T>
void expectAccurate(const std::vector<T>& a, int n, const std::string& what) {
  const std::vector<double> ref = lapackValues(widen(a), n);
  // The library judges singularity on the scaled matrix, so the product is formed from the
  // reference values times the same power of four. The ratios further down use the unscaled
  // values.
  const int e = n == 1 ? 0 : scaleExponent(a, n);
  const double eps = std::numeric_limits<T>::epsilon();
  double prod = 1, norm = 0;
  for (double x : ref) prod *= std::ldexp(x, e), norm = std::max(norm, std::ldexp(std::fabs(x), e));
  double noise = 0;  // sum over i of the error of value i times the other values
  for (int i = 0; i < n; ++i) {
    // Starts from the accepted error of value i and multiplies by the magnitudes of the other
    // values, which bounds how far that error can move the product. Summed over i this is the
    // uncertainty of the product to first order.
    double others = kMaxRatio * n * eps * norm;
    for (int j = 0; j < n; ++j)
      if (j != i) others *= std::ldexp(std::fabs(ref[j]), e);
    noise += others;
  }
  everyExport(a, n, [&](VlkStatusCode st, const std::vector<T>& v, const std::vector<T>& z, const std::string& call) {
    // Between eps/2 - noise and 2 eps + noise both statuses are accepted, because rounding may put
    // the product on either side of the threshold. Outside that band exactly one status fits.
    const bool singularOk = std::fabs(prod) <= 2 * eps + noise, okOk = std::fabs(prod) >= eps / 2 - noise;
    EXPECT_TRUE((st == vlkStatusOk && okOk) || (st == vlkStatusSingular && singularOk))
        << what << " " << call << " status " << st << " product " << prod;
    // A status other than Ok and Singular has already failed the check above and has no usable
    // values. A singular order-2 matrix wrote none, so there is nothing to measure.
    if (st != vlkStatusOk && (st != vlkStatusSingular || n == 2)) return;
    const Ratios r = ratiosOf(a, n, ref, v, z);
    EXPECT_LT(r.values, kMaxRatio) << what << " " << call;
    EXPECT_LT(r.residual, kMaxRatio) << what << " " << call;
    EXPECT_LT(r.orthogonality, kMaxRatio) << what << " " << call;
  });
}

// A random orthogonal matrix (Q of a Gaussian matrix), row-major.
std::vector<double> randomOrthogonal(int n, std::mt19937& g) {
  std::normal_distribution<double> N;
  std::vector<double> q(std::size_t(n) * n), tau(n);
  for (double& x : q) x = N(g);
  // dgeqrf leaves the reflectors in q and their factors in tau, and dorgqr expands them in place
  // into the orthogonal matrix. The calls have to run in this order on the same two arrays.
  EXPECT_EQ(LAPACKE_dgeqrf(LAPACK_ROW_MAJOR, n, n, q.data(), n, tau.data()), 0);
  EXPECT_EQ(LAPACKE_dorgqr(LAPACK_ROW_MAJOR, n, n, n, q.data(), n, tau.data()), 0);
  return q;
}

// Families of symmetric test matrices, built in double and rounded to T.
enum class Family { Dense, Tridiagonal, Repeated, Graded, ShiftedOnes, RankOne };
const char* name(Family f) {
  // Indexed by the enum value, so the strings must follow the order of Family.
  static const char* n[] = {"random dense", "random tridiagonal", "Q diag(repeated) Q^T", "graded", "a I + b J",
                            "rank one"};
  return n[int(f)];
}

template <class T>
std::vector<T> familyMatrix(Family fam, int n, int rep, std::mt19937& g) {
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<double> a(std::size_t(n) * n, 0.0);
  auto at = [&](int i, int j) -> double& { return a[std::size_t(i) * n + j]; };
  switch (fam) {
    case Family::Dense:
    case Family::Tridiagonal:
    case Family::Graded:
      for (int i = 0; i < n; ++i)
        for (int j = i; j < n; ++j) {
          // A number is drawn for each pair even when the tridiagonal case then replaces it by
          // zero, so these families consume the same amount of random data for a given order.
          double x = u(g);
          if (fam == Family::Tridiagonal && j > i + 1) x = 0;
          // Entry (i, j) shrinks by 10^(i + j): at (2, 3) it is at most 1e-5. The magnitudes
          // therefore fall steeply from the top left to the bottom right corner.
          if (fam == Family::Graded) x *= std::pow(0.1, i + j);
          at(i, j) = at(j, i) = x;
        }
      break;
    case Family::Repeated: {
      // Two clusters of equal values and one apart.
      const std::vector<double> q = randomOrthogonal(n, g);
      std::vector<double> d(n);
      // For n = 5 the eigenvalues are 3, 1, -2, 1, -2.
      for (int i = 0; i < n; ++i) d[i] = i == 0 ? 3.0 : i % 2 ? 1.0 : -2.0;
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
          for (int k = 0; k < n; ++k) at(i, j) += q[std::size_t(i) * n + k] * d[k] * q[std::size_t(j) * n + k];
      // The products q d q are rounded in a different order for (i, j) and (j, i), so the two sums
      // can differ in the last bits. Copying the upper triangle down makes the matrix exactly
      // symmetric.
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < i; ++j) at(i, j) = at(j, i);
      break;
    }
    case Family::ShiftedOnes: {
      // A matrix a I + b J has the eigenvalue a repeated n-1 times and a + n b once. For a = 1, b
      // = -0.25 and n = 4 the latter is 1 - 1 = 0, so this family also includes a singular case.
      const double ab[][2] = {{2, 1}, {1, -0.25}, {-1, 3}, {0.5, 1e-3}};
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) at(i, j) = ab[rep % 4][1] + (i == j ? ab[rep % 4][0] : 0.0);
      break;
    }
    case Family::RankOne: {
      // The outer product of one vector has n-1 zero eigenvalues. For the orders used here the
      // product of the values is then near 0, and expectAccurate has to accept the Singular status
      // and values that may be unsorted.
      std::vector<double> v(n);
      for (double& x : v) x = u(g);
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) at(i, j) = v[i] * v[j];
      break;
    }
  }
  return std::vector<T>(a.begin(), a.end());
}

template <class T>
void familiesAgainstLapack() {
  std::mt19937 g(17);
  struct Span {
    Family fam;
    int lo, hi, reps;
  };
  // Family, lowest and highest order, and number of matrices per order. The four repetitions of
  // the ShiftedOnes family cover the four (a, b) pairs in familyMatrix.
  const Span spans[] = {{Family::Dense, 1, 12, 3},      {Family::Tridiagonal, 8, 16, 4}, {Family::Repeated, 3, 12, 2},
                        {Family::Graded, 3, 10, 2},     {Family::ShiftedOnes, 3, 12, 4}, {Family::RankOne, 3, 12, 2}};
  for (const Span& sp : spans)
    for (int n = sp.lo; n <= sp.hi; ++n)
      for (int rep = 0; rep < sp.reps; ++rep)
        expectAccurate(familyMatrix<T>(sp.fam, n, rep, g), n,
                       std::string(name(sp.fam)) + " rep " + std::to_string(rep));
}

TEST(SymEig, BackwardStable32f) { familiesAgainstLapack<float>(); }
TEST(SymEig, BackwardStable64f) { familiesAgainstLapack<double>(); }

// Entries far below their neighbours are never dropped: in float the entries
// of 1e-4 below (and above) the diagonal of 1/8 sit under every skip test of
// the reduction, and dropping them gives 1/8 +- 1e-4 instead of 1/8 +- sqrt(2)e-4;
// the order-4 matrix has entries of 3e-4 beside O(1) ones; 2I + J reaches
// columns whose entry to keep is 0 beside entries to eliminate; entries at the
// bottom of the range (float 1e-20, 1e-44, double 1e-157) still give Ok.
template <class T>
void noEntryDropped() {
  const bool fl = sizeof(T) == 4;
  const double d = fl ? 1e-4 : 1e-9, e = 0.125;
  {
    const std::vector<T> a = {T(e), T(d), T(d), T(d), T(e), T(0), T(d), T(0), T(e)};
    const double want[] = {e + std::sqrt(2.0) * d, e, e - std::sqrt(2.0) * d};
    // In float the tolerance is 3 * 1.19e-7 / 8, about 4.5e-8. Losing one coupling would move the
    // outer values by 0.41 * 1e-4, roughly a thousand times more, so the check separates the two
    // outcomes clearly.
    const double tol = 3 * std::numeric_limits<T>::epsilon() * e;
    everyExport(a, 3, [&](VlkStatusCode st, const std::vector<T>& v, const std::vector<T>&, const std::string& c) {
      ASSERT_EQ(st, vlkStatusOk) << c;
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(double(v[i]), want[i], tol) << c << " value " << i;
    });
    expectAccurate(a, 3, "1/8 with small couplings");
  }
  if (fl) {
    const std::vector<T> a = {2, 1, 3e-4f, 0, 1, 1.5f, 0.2f, 0.1f, 3e-4f, 0.2f, 1, 0.3f, 0, 0.1f, 0.3f, 0.5f};
    const double want[] = {2.79238, 1.19384, 0.65437, 0.35942};
    everyExport(a, 4, [&](VlkStatusCode st, const std::vector<T>& v, const std::vector<T>&, const std::string& c) {
      ASSERT_EQ(st, vlkStatusOk) << c;
      for (int i = 0; i < 4; ++i) EXPECT_NEAR(double(v[i]), want[i], 6e-6) << c << " value " << i;
    });
    expectAccurate(a, 4, "3e-4 beside O(1)");
  }
  for (int n = 4; n <= 8; ++n) {
    std::vector<T> a(std::size_t(n) * n, T(1));
    for (int i = 0; i < n; ++i) a[std::size_t(i) * n + i] = T(3);
    expectAccurate(a, n, "2I + J");
  }
  std::mt19937 g(23);
  // The squares are what strains the kernels: (1e-20)^2 is subnormal in float, (1e-44)^2
  // underflows to zero there, and (1e-157)^2 is subnormal in double.
  for (double tiny : fl ? std::vector<double>{1e-20, 1e-44} : std::vector<double>{1e-157})
    for (int n = 3; n <= 7; ++n) {
      // Random O(1) entries; column 0 keeps W(1,0) = 1 beside tiny entries to
      // eliminate, row and column n-1 hold only tiny couplings.
      std::vector<T> a = familyMatrix<T>(Family::Dense, n, 0, g);
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
          T& x = a[std::size_t(i) * n + j];
          // For n = 4 this selects (0,2), (0,3), (1,3) and (2,3) together with their mirror
          // images. The pair (0,1) is set to 1 after the loop.
          if (i != j && (std::min(i, j) == 0 ? std::max(i, j) >= 2 : std::max(i, j) == n - 1)) x = T(tiny);
        }
      a[1] = a[n] = T(1);
      char what[32];
      std::snprintf(what, sizeof what, "entries of %g", tiny);
      expectAccurate(a, n, what);
    }
}

TEST(SymEig, NoEntryDropped32f) { noEntryDropped<float>(); }
TEST(SymEig, NoEntryDropped64f) { noEntryDropped<double>(); }

// 10^5 random 4x4 float matrices in each array form, contiguous and strided,
// one call per form (the parallel road at the default thread count).
TEST(SymEig, Random4x4ArraysAgainstLapack) {
  const int n = 4, count = 100000;
  std::mt19937 g(29);
  std::vector<std::vector<float>> mats;
  std::vector<std::vector<double>> refs;
  for (int m = 0; m < count; ++m) {
    // The matrices and their LAPACK values are computed once and shared by the ten runs below, so
    // the reference solver is not called again for each form.
    mats.push_back(familyMatrix<float>(Family::Dense, n, 0, g));
    refs.push_back(lapackValues(widen(mats.back()), n));
  }
  const std::pair<Form, bool> forms[] = {
      {Form::MA, false}, {Form::MA, true}, {Form::MAL, false}, {Form::MAL, true}, {Form::MAP, false}};
  for (bool vectors : {false, true})
    for (const auto& [f, strided] : forms) {
      vt::Operand<float> src(shapeOf(f, n, count, strided, 1, 5));
      vt::Operand<float> dst(shapeOf(f, n, count, false, 1, 6));
      src.fill([&](int m, int i, int j) { return mats[m][std::size_t(i) * n + j]; });
      vt::Plain<float> vals(std::size_t(n) * count), buf(std::size_t(n) * n);
      const std::string what = std::string(vectors ? "vectors " : "values ") + name(f) + (strided ? " strided" : "");
      ASSERT_EQ(call(f, src, buf.data(), vectors ? &dst : nullptr, vals.data(), n, count), vlkStatusOk) << what;
      // The worst ratio over the array is collected and checked once per run, which keeps a broken
      // kernel from printing a failure for each of the 100000 matrices.
      Ratios worst;
      for (int m = 0; m < count; ++m) {
        std::vector<float> v;
        for (int i = 0; i < n; ++i) v.push_back(vals.get(std::size_t(m) * n + i));
        const Ratios r = ratiosOf(mats[m], n, refs[m], v, vectors ? dst.dense(m) : std::vector<float>());
        worst.values = std::max(worst.values, r.values);
        worst.residual = std::max(worst.residual, r.residual);
        worst.orthogonality = std::max(worst.orthogonality, r.orthogonality);
      }
      EXPECT_LT(worst.values, kMaxRatio) << what;
      EXPECT_LT(worst.residual, kMaxRatio) << what;
      EXPECT_LT(worst.orthogonality, kMaxRatio) << what;
    }
}

// ---- roads ------------------------------------------------------------------------------------
class SymEigRoad : public vt::ThreadsFixture {};

// Every array export on a team of 3, matrices of every kind (some failing):
// each chunk as a serial run of its own, the caller's scratch untouched, one
// thread-count query, and a status that is one of the chunks' failures.
template <class T>
void parallelChunks() {
  vt::ThreadCount team(3);
  std::mt19937 g(5);
  for (bool vectors : {false, true})
    for (Form f : {Form::MA, Form::MAL, Form::MAP})
      for (int n : {1, 2, 3, 5, 8, 12}) {
        // The counts are large enough for the parallel road at each order in the list. For n = 3
        // the values measure is 3 * 4 * 100 = 1200, above 1000, and the vectors measure is 3 * 7 *
        // 100 = 2100, above 700.
        const int count = n < 3 ? 700 : n == 3 ? 100 : 64;
        const int variant = n % 3;
        vt::Operand<T> src(shapeOf(f, n, count, variant == 1, variant, unsigned(n)));
        std::optional<vt::Operand<T>> dst;
        if (vectors) dst.emplace(shapeOf(f, n, count, variant == 2, variant + 1, unsigned(n + 9)));
        for (int m = 0; m < count; ++m) {
          // One matrix in nine walks through the kinds and the others are random. With 64 matrices
          // these are m = 4, 13, ..., 58, which is seven matrices and so one of each kind.
          const Kind k = m % 9 == 4 ? Kind((m / 9) % int(Kind::Count)) : Kind::Random;
          const std::vector<T> a = matrixOf<T>(k, n, g);
          for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) src.set(m, i, j, a[std::size_t(i) * n + j]);
        }
        if (dst) dst->fill([&](int, int, int) { return T(5); });
        vt::Plain<T> vals(std::size_t(n) * count), buf(std::size_t(n) * n);
        fillPlain(vals, g);
        fillPlain(buf, g);
        // A copy from before the call: on the parallel road the threads have scratch of their own,
        // so the caller's buffer must come back with the same bits.
        const std::vector<T> bufBefore = [&] {
          std::vector<T> b;
          for (std::size_t i = 0; i < buf.size(); ++i) b.push_back(buf.get(i));
          return b;
        }();
        const bool sc = src.elemStride() == int(sizeof(T)) && f != Form::MAP;
        const bool dc = (!dst || dst->elemStride() == int(sizeof(T))) && f != Form::MAP;
        const Rule R = ruleOf<T>(f, vectors, sc, dc);
        // The expected split gives one extra matrix to the leading chunks when count is not a
        // multiple of 3: 700 becomes 234, 233, 233 and 64 becomes 22, 21, 21. The expectation
        // follows these as three separate serial runs.
        std::vector<int> lens = {count / 3 + (count % 3 > 0), count / 3 + (count % 3 > 1), count / 3};
        std::vector<T> noScratch(std::size_t(n) * n);
        const Expect<T> x = expected(R, src, dst ? &*dst : nullptr, vals, buf, n, count, lens);
        // Which failing chunk sets the status depends on timing, so a set is accepted. Ok is in it
        // at first and is removed once a reached matrix has failed, so a failure cannot be
        // reported as success.
        std::vector<VlkStatusCode> allowed{vlkStatusOk};
        for (int m = 0; m < count; ++m)
          if (x.reached[m] && x.per[m].st != vlkStatusOk) allowed.push_back(x.per[m].st);
        if (allowed.size() > 1) allowed.erase(allowed.begin());
        const std::string what = std::string(vectors ? "vectors " : "values ") + name(f) + " " +
                                 vt::typeName<T>() + " n=" + std::to_string(n);
        VlkStatusCode st = vlkStatusOk;
        EXPECT_EQ(vt::queriesDuring([&] { st = call(f, src, buf.data(), dst ? &*dst : nullptr, vals.data(), n, count); }), 1)
            << what;
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), st), allowed.end()) << what << " status " << st;
        expectMemory(x, dst ? &*dst : nullptr, vals, n, count, what);
        for (std::size_t i = 0; i < buf.size(); ++i) ASSERT_TRUE(vt::sameBits(buf.get(i), bufBefore[i])) << what;
        EXPECT_TRUE(src.canariesIntact()) << what;
        if (dst) {
          EXPECT_TRUE(dst->canariesIntact()) << what;
        }
      }
}

TEST_F(SymEigRoad, ParallelChunks32f) { parallelChunks<float>(); }
TEST_F(SymEigRoad, ParallelChunks64f) { parallelChunks<double>(); }

// Matrix 1 of 8 singular on a team of 2: matrices 2 and 3 untouched, 4..7
// complete; on the serial road everything after matrix 1 stays untouched.
TEST_F(SymEigRoad, FailureStopsOnlyItsChunk) {
  // The measure is 12 * 25 * 8 = 2400, above the threshold of 700, so with two threads the array
  // is split into matrices 0..3 and 4..7.
  const int n = 12, count = 8;
  std::mt19937 g(3);
  for (int team : {2, 1}) {
    threads(team);
    vt::Operand<double> src(shapeOf(Form::MA, n, count, false, 0, 1));
    vt::Operand<double> dst(shapeOf(Form::MA, n, count, false, 0, 2));
    for (int m = 0; m < count; ++m) {
      const std::vector<double> a = matrixOf<double>(m == 1 ? Kind::Singular : Kind::Random, n, g);
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) src.set(m, i, j, a[std::size_t(i) * n + j]);
    }
    dst.fill([](int, int, int) { return 5.0; });
    vt::Plain<double> vals(std::size_t(n) * count), buf(std::size_t(n) * n);
    for (std::size_t i = 0; i < vals.size(); ++i) vals.set(i, -7.0);
    ASSERT_EQ(call(Form::MA, src, buf.data(), &dst, vals.data(), n, count), vlkStatusSingular) << team;
    for (int m = 0; m < count; ++m) {
      const bool untouched = m == 2 || m == 3 || (team == 1 && m > 1);
      // The last value and the first vector element serve as markers. Matrix 1 itself counts as
      // touched, because a singular matrix above order 2 still gets its values and vectors
      // written.
      EXPECT_EQ(vals.get(std::size_t(m) * n + n - 1) == -7.0, untouched) << team << " matrix " << m;
      EXPECT_EQ(dst.get(m, 0, 0) == 5.0, untouched) << team << " matrix " << m;
    }
  }
}

// Work measures against their thresholds, seen through the thread-count
// query: order*(order+1)*count > 1000, order*(2*order+1)*count > 700.
TEST_F(SymEigRoad, Thresholds) {
  threads(4);
  struct Case {
    bool vectors;
    Form f;
    int n, count;
    long long queries;
  };
  // The pairs sit on either side of the limits. Values: 4*5*50 = 1000 stays serial and 4*5*51 =
  // 1020 does not; 31*32 = 992 against 32*33 = 1056. Vectors: 2*5*70 = 700 against 710; 3*233 =
  // 699 against 702; 18*37 = 666 against 19*39 = 741.
  const Case cases[] = {
      {false, Form::MA, 4, 50, 0},  {false, Form::MA, 4, 51, 1},    {true, Form::MAP, 2, 70, 0},
      {true, Form::MAP, 2, 71, 1},  {false, Form::MAL, 1, 500, 0},  {false, Form::MAL, 1, 501, 1},
      {true, Form::MA, 1, 233, 0},  {true, Form::MA, 1, 234, 1},    {false, Form::MAP, 31, 1, 0},
      {false, Form::MAP, 32, 1, 1}, {true, Form::MAL, 18, 1, 0},    {true, Form::MAL, 19, 1, 1},
  };
  std::mt19937 g(2);
  for (const Case& c : cases) {
    vt::Operand<double> src(shapeOf(c.f, c.n, c.count, false, 1, 1));
    vt::Operand<double> dst(shapeOf(c.f, c.n, c.count, false, 1, 2));
    for (int m = 0; m < c.count; ++m) {
      const std::vector<double> a = matrixOf<double>(Kind::Diagonal, c.n, g);
      for (int i = 0; i < c.n; ++i)
        for (int j = 0; j < c.n; ++j) src.set(m, i, j, a[std::size_t(i) * c.n + j]);
    }
    vt::Plain<double> vals(std::size_t(c.n) * c.count), buf(std::size_t(c.n) * c.n);
    VlkStatusCode st = vlkStatusOk;
    EXPECT_EQ(vt::queriesDuring([&] {
                st = call(c.f, src, buf.data(), c.vectors ? &dst : nullptr, vals.data(), c.n, c.count);
              }),
              c.queries)
        << name(c.f) << " n=" << c.n << " count=" << c.count;
    EXPECT_EQ(st, vlkStatusOk);
    // With one matrix and 4 threads the wrapper keeps the caller's scratch.
    if (c.count == 1 && c.n > 2) {
      EXPECT_NE(vt::bits(buf.get(0)), 0xA7A7A7A7A7A7A7A7ull) << c.n;
    }
  }
}

// A thread count of 1, 0 or below keeps the whole array on the calling thread
// with the caller's scratch (asked once); so does a count below the team size.
TEST_F(SymEigRoad, SerialFallback) {
  const int n = 12;
  // 64 threads for 8 matrices is the case of a count below the team size. The other three are
  // counts that cannot form a team.
  for (int team : {1, 0, -3, 64}) {
    threads(team);
    const int count = 8;
    std::mt19937 g(4);
    vt::Operand<float> src(shapeOf(Form::MAL, n, count, false, 1, 1));
    vt::Operand<float> dst(shapeOf(Form::MAL, n, count, false, 1, 2));
    for (int m = 0; m < count; ++m) {
      const std::vector<float> a = matrixOf<float>(Kind::Random, n, g);
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) src.set(m, i, j, a[std::size_t(i) * n + j]);
    }
    vt::Plain<float> vals(std::size_t(n) * count), buf(std::size_t(n) * n);
    const Rule R = ruleOf<float>(Form::MAL, true, true, true);
    // A single run over the full count expresses the serial road: one scratch passed along and a
    // stop at the first failure. The scratch comparison at the end shows that the caller's buffer
    // was the one used.
    const Expect<float> x = expected(R, src, &dst, vals, buf, n, count, {count});
    EXPECT_EQ(vt::queriesDuring([&] {
                EXPECT_EQ(call(Form::MAL, src, buf.data(), &dst, vals.data(), n, count), x.st);
              }),
              1);
    expectMemory(x, &dst, vals, n, count, "fallback " + std::to_string(team));
    for (std::size_t i = 0; i < x.scratch.size(); ++i) ASSERT_TRUE(vt::sameBits(buf.get(i), x.scratch[i])) << team;
  }
}

// ---- argument checks -----------------------------------------------------------------------
// Ids of bad arguments: 0 source, 1 scratch, 2 values, 3 destination pointer,
// 4 order 0, 5 count 0, 6.. strides and offsets in the order they are tested.
template <class T>
void checkOrders() {
  std::mt19937 g(1);
  for (bool vectors : {false, true})
    for (Form f : kForms) {
      const int n = 3, count = 2;
      vt::Operand<T> src(shapeOf(f, n, count, false, 0, 1));
      vt::Operand<T> dst(shapeOf(f, n, count, false, 0, 2));
      dst.fill([](int, int, int) { return T(5); });
      vt::Plain<T> vals(std::size_t(n) * count), buf(std::size_t(n) * n);
      const auto before = dst.snapshot();
      std::vector<vt::Step> order;
      const bool P = layoutOf(f) == Layout::P, L = f == Form::MAL;
      order.push_back({0, vlkStatusNullPointer});
      // The destination pointer is tested at a different place depending on the layout: directly
      // after the source in the element-pointer forms, after the values pointer in the others. The
      // list records the order of the tests, so its entries cannot be rearranged.
      if (vectors && P) order.push_back({3, vlkStatusNullPointer});
      order.push_back({1, vlkStatusNullPointer});
      order.push_back({2, vlkStatusNullPointer});
      if (vectors && !P) order.push_back({3, vlkStatusNullPointer});
      order.push_back({4, vlkStatusBadSize});
      if (!single(f)) order.push_back({5, vlkStatusBadCount});
      // Strides and offsets: ids 6 (src obj), 7 (src row), 8 (src elem), 9 (src offset),
      // 10 (dst obj), 11 (dst row), 12 (dst elem), 13 (dst offset).
      if (P || L) {
        // Both pointer offsets come before the strides, source ahead of destination. The strides
        // then follow with those of the source complete before those of the destination.
        order.push_back({9, vlkStatusBadPtrOffset});
        if (vectors) order.push_back({13, vlkStatusBadPtrOffset});
      }
      if (f == Form::MA) order.push_back({6, vlkStatusBadStride});
      if (f == Form::MAP) order.push_back({6, vlkStatusBadStride});
      if (!P) order.push_back({7, vlkStatusBadStride}), order.push_back({8, vlkStatusBadStride});
      if (vectors) {
        if (f == Form::MA || f == Form::MAP) order.push_back({10, vlkStatusBadStride});
        if (!P) order.push_back({11, vlkStatusBadStride}), order.push_back({12, vlkStatusBadStride});
      }
      // Builds one call from a set of bad ids and leaves the remaining arguments valid, so several
      // arguments can be wrong at the same time and the returned status tells which was tested
      // first.
      auto run = [&](const std::vector<int>& bad) {
        using A = Api<T>;
        // The last argument picks among the bad values the helper offers, so that neighbouring
        // strides are not spoiled in the same way.
        auto pick = [&](int id, int good, int k) { return vt::has(bad, id) ? vt::badStride<T>(k) : good; };
        auto off = [&](int id, int good, int k) { return vt::has(bad, id) ? vt::badOffset<T>(k) : good; };
        const T* ps = vt::has(bad, 0) ? nullptr : src.p();
        const T** pps = vt::has(bad, 0) ? nullptr : src.cpp();
        T* pb = vt::has(bad, 1) ? nullptr : buf.data();
        T* pv = vt::has(bad, 2) ? nullptr : vals.data();
        T* pd = vt::has(bad, 3) ? nullptr : dst.p();
        T** ppd = vt::has(bad, 3) ? nullptr : dst.pp();
        const int nn = vt::has(bad, 4) ? 0 : n, cc = vt::has(bad, 5) ? 0 : count;
        const int so = pick(6, src.objStride(), 0), sr = pick(7, src.rowStride(), 1), se = pick(8, src.elemStride(), 2);
        const int sp = off(9, src.ptrOffset(), 0);
        const int dobj = pick(10, dst.objStride(), 3), dr = pick(11, dst.rowStride(), 0),
                  de = pick(12, dst.elemStride(), 1), dp = off(13, dst.ptrOffset(), 1);
        if (!vectors) switch (f) {
            case Form::M: return A::vm(ps, sr, se, pb, pv, nn);
            case Form::MP: return A::vmP(pps, sp, pb, pv, nn);
            case Form::MA: return A::vma(ps, so, sr, se, pb, pv, nn, cc);
            case Form::MAL: return A::vmaL(pps, sp, sr, se, pb, pv, nn, cc);
            default: return A::vmaP(pps, sp, so, pb, pv, nn, cc);
          }
        switch (f) {
          case Form::M: return A::zm(ps, sr, se, pb, pd, dr, de, pv, nn);
          case Form::MP: return A::zmP(pps, sp, pb, ppd, dp, pv, nn);
          case Form::MA: return A::zma(ps, so, sr, se, pb, pd, dobj, dr, de, pv, nn, cc);
          case Form::MAL: return A::zmaL(pps, sp, sr, se, pb, ppd, dp, dr, de, pv, nn, cc);
          default: return A::zmaP(pps, sp, so, pb, ppd, dp, dobj, pv, nn, cc);
        }
      };
      for (std::size_t i = 0; i < vals.size(); ++i) vals.set(i, T(9));
      vt::expectOrder(order, run, std::string(vectors ? "vectors " : "values ") + name(f) + " " + vt::typeName<T>());
      // A rejected call must not have written anything: the values still hold 9 and the
      // destination equals its snapshot.
      for (std::size_t i = 0; i < vals.size(); ++i) EXPECT_EQ(vals.get(i), T(9));
      EXPECT_TRUE(dst.snapshot() == before);
      EXPECT_TRUE(src.canariesIntact());
    }
}

TEST(SymEig, CheckOrder32f) { checkOrders<float>(); }
TEST(SymEig, CheckOrder64f) { checkOrders<double>(); }

// Per-thread scratch sizes never wrap: a slice too large for size_t makes the
// block request fail, which sends the wrapper to the serial road.
TEST(SymEig, ScratchSizeSaturates) {
  EXPECT_EQ(vlkm::scratchBytes(4, 3, 3), std::size_t(36));
  EXPECT_EQ(vlkm::scratchBytes(8, 4096, 4096), std::size_t(8) << 24);
  // 2^31 times 4 is 2^33, so the first request is 2^33 * 2^33 * 8 = 2^69 bytes. The second has
  // 2^62 rows of 4 elements, which makes 2^67 bytes. Both exceed a 64-bit size_t and have to yield
  // SIZE_MAX, not a small wrapped number.
  const vlkm::idx big = vlkm::idx(1) << 31;
  EXPECT_EQ(vlkm::scratchBytes(8, big * 4, big * 4), SIZE_MAX);
  EXPECT_EQ(vlkm::scratchBytes(8, big * big, 4), SIZE_MAX);
  EXPECT_EQ(vlkm::allocScratch(2, SIZE_MAX), nullptr);
}

// The vector matrix may be the source itself (same addresses element for
// element): every matrix is read before its vectors are written.
template <class T>
void inPlace() {
  std::mt19937 g(9);
  for (Form f : kForms)
    for (int n = 1; n <= 7; ++n) {
      const int count = single(f) ? 1 : 3;
      vt::Operand<T> a(shapeOf(f, n, count, f == Form::MA, 1, unsigned(n)));
      vt::Operand<T> dst(shapeOf(f, n, count, false, 0, unsigned(n + 1)));
      for (int m = 0; m < count; ++m) {
        const std::vector<T> x = matrixOf<T>(Kind::Random, n, g);
        for (int i = 0; i < n; ++i)
          for (int j = 0; j < n; ++j) a.set(m, i, j, x[std::size_t(i) * n + j]);
      }
      vt::Plain<T> v1(std::size_t(n) * count), v2(std::size_t(n) * count), buf(std::size_t(n) * n);
      // The run with a separate destination has to come first, because the next call overwrites
      // the source with its vectors.
      ASSERT_EQ(call(f, a, buf.data(), &dst, v1.data(), n, count), vlkStatusOk);
      ASSERT_EQ(call(f, a, buf.data(), &a, v2.data(), n, count), vlkStatusOk);
      for (std::size_t i = 0; i < v1.size(); ++i)
        ASSERT_TRUE(vt::sameBits(v1.get(i), v2.get(i))) << name(f) << " n=" << n << " value " << i;
      // At this point a holds vectors instead of the matrix, and they are compared by bits with
      // those from the separate destination.
      for (int m = 0; m < count; ++m)
        for (int i = 0; i < n; ++i)
          for (int j = 0; j < n; ++j)
            ASSERT_TRUE(vt::sameBits(a.get(m, i, j), dst.get(m, i, j))) << name(f) << " n=" << n;
    }
}

TEST(SymEig, VectorsInPlace32f) { inPlace<float>(); }
TEST(SymEig, VectorsInPlace64f) { inPlace<double>(); }

// The float contiguous eigenvalue kernel takes its QL shift radius in double,
// the strided and pointer-per-element kernels in float: matrices on which the
// two roundings part show which one each kernel uses.
TEST(SymEig, ShiftRadiusPerKernel) {
  std::mt19937 g(21);
  // The rules differ in the source contiguity flag, which for float single-matrix values changes
  // the QL shift radius and nothing else.
  Rule wide = ruleOf<float>(Form::M, false, true, true), narrow = ruleOf<float>(Form::M, false, false, false);
  ASSERT_TRUE(wide.wideQL && !narrow.wideQL);
  int parted = 0;
  // Most roundings may agree, so up to 400 matrices are tried and the search ends after eight on
  // which the two rules part. Orders run from 3 to 8, since orders 1 and 2 have no sweeps.
  for (int rep = 0; rep < 400 && parted < 8; ++rep) {
    const int n = 3 + rep % 6;
    std::vector<float> a = matrixOf<float>(Kind::Random, n, g);
    a[std::size_t(n) * n - 1] = 5.0f;  // |d[n-1]| > |d[0]|: the QL direction
    Outcome<float> init{vlkStatusOk, std::vector<float>(n), {}, std::vector<float>(std::size_t(n) * n)};
    const Outcome<float> w = ref(wide, a, n, init), s = ref(narrow, a, n, init);
    // Equal values cannot show which rule a kernel follows, so such a matrix is passed over.
    if (w.vals == s.vals) continue;
    ++parted;
    std::vector<float> v(n), buf(std::size_t(n) * n);
    for (bool contig : {true, false}) {
      std::vector<float> src(a.size() * 2);
      // The strided copy puts the elements in every second slot of a buffer twice the size. The
      // strides are in bytes: 4 for adjacent floats, 8 with one float skipped, and n times that
      // for a row.
      for (std::size_t i = 0; i < a.size(); ++i) src[contig ? i : 2 * i] = a[i];
      const int es = contig ? 4 : 8;
      ASSERT_EQ(vlkmEigenValuesSym_m_32f(src.data(), n * es, es, buf.data(), v.data(), n), (contig ? w : s).st);
      for (int i = 0; i < n; ++i) EXPECT_TRUE(vt::sameBits(v[i], (contig ? w : s).vals[i])) << contig << " " << i;
    }
  }
  // Without this the test would pass with nothing compared if the two rules agreed on the matrices
  // tried.
  EXPECT_GT(parted, 0);
}

}  // namespace
