// EigenValues: every export against a test-side transcription of the
// algorithm (copy-in as the transpose, Householder reduction, double-shift QR
// iteration with absolute deflation, 2x2 standard form; a matrix whose
// elements all lie below 1 solved as 4^k A), bit for bit,
// including what a matrix that does not converge leaves in memory; properties
// independent of the transcription (known spectra, trace and determinant,
// conjugate pairs); worked examples; the road choice and the parallel status
// merge; the argument checks; the scratch-size queries.
#include <algorithm>
#include <climits>
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <tuple>
#include <vector>

#include "checkorder.h"
#include "vt.h"

namespace {

using vt::Layout;

// ---- transcription ---------------------------------------------------------------
template <class T>
struct K;
// Literal thresholds rather than numeric_limits expressions, because the results are compared bit
// for bit. eps is the spacing of floats at 1 and eps4 is four times eps. Both are used as absolute
// limits, so they suit matrices whose entries are around 1 or larger, which refValues arranges
// before the iteration starts.
template <>
struct K<float> {
  static constexpr float tiny = 2.3509887e-38f, eps = 1.1920929e-07f, eps4 = 4.7683716e-07f;
};
template <>
struct K<double> {
  static constexpr double tiny = 4.450147717014403e-308, eps = 2.220446049250313e-16,
                          eps4 = 8.881784197001252e-16;
};

// Outcome for one matrix: status and the values, with the positions written.
template <class T>
struct Ref {
  // The status and the written flags belong together: when the iteration gives up, the values
  // already split off stay valid and keep written set, while the other positions hold zeros that
  // the comparison must ignore.
  VlkStatusCode st = vlkStatusOk;
  std::vector<T> re, im;
  std::vector<bool> written;
  int longest = 0;  // most sweeps one block took
};

// Length of (x, y) for non-negative x and y, as big * sqrt(1 + (small/big)^2). For 3 and 4, q is
// 9/16 = 0.5625, the root is 1.25 and the result 5. The root is taken in double and rounded to T
// before the last product; another rounding order would change the last bit in float. A small side
// below tiny returns big unchanged, which also avoids 0/0 when both are zero.
template <class T>
T refHypot(T x, T y) {
  const T big = x > y ? x : y;
  const T small = y < x ? y : x;
  if (small < K<T>::tiny) return big;
  T q = (small * small) / (big * big);
  // Both squares overflow, both magnitudes finite: square the ratio instead.
  if (std::isinf(small * small) && std::isfinite(big)) q = (small / big) * (small / big);
  const double root = std::sqrt(double(q) + 1.0);
  return big * T(root);
}
// Square root of a*b for non-negative a and b, taken as a product of two double roots and rounded
// once. The product a*b itself is not formed, so a = b = 1e200 gives about 1e200 in double where
// a*b would overflow.
template <class T>
T sqrtsTimes(T a, T b) {
  const double ra = std::sqrt(double(a)), rb = std::sqrt(double(b));
  return T(ra * rb);
}
// Plain comparison, not the sign bit: -0 and NaN both count as not negative. refBlock's case
// selection depends on this.
template <class T>
bool neg(T v) {
  return v < 0;
}

// Working matrix H, row-major here: H[r][c].
template <class T>
struct Work {
  int n;
  std::vector<T> e;
  // Returns a reference into e, and refHessenberg keeps pointers to such elements while it
  // reflects, so e must not be resized after construction.
  T& operator()(int r, int c) { return e[std::size_t(r) * n + c]; }
};

// Reflector (alpha, x) -> (beta, 0): returns tau, leaves beta in alpha.
template <class T>
T refReflect(T& alpha, std::vector<T*> x) {
  // x holds pointers into the matrix or to locals and is overwritten with the tail of the
  // reflector v, whose first component is an implied 1. With alpha = 3 and x = (4): hyp = 5, beta
  // = -5, tau = 1.6, and x becomes 0.5. Applying I - tau*v*v^T to (3, 4) then gives (-5, 0). The
  // sum runs in the order of the pointers, and that order fixes the rounding.
  T ss = 0;
  for (T* p : x) ss = ss + (*p) * (*p);
  T xnorm = std::sqrt(ss);
  // An infinite sum can come from finite entries such as 1e20 in float, whose square is past the
  // range. Dividing by the largest magnitude keeps the scaled squares at most 1. If an entry is
  // itself infinite, big is infinite and xnorm stays infinite.
  if (std::isinf(ss)) {  // squares overflow: the norm of x over its largest magnitude
    T big = 0;
    for (T* p : x) big = std::max(big, std::fabs(*p));
    if (std::isfinite(big)) {
      T scaled = 0;
      for (T* p : x) scaled = scaled + (*p / big) * (*p / big);
      xnorm = big * std::sqrt(scaled);
    }
  }
  // An empty or negligible x returns tau = 0 with alpha and x left as they were, so callers treat
  // it as no reflection. A NaN norm fails this comparison and spreads through beta and tau.
  if (xnorm < K<T>::tiny) return 0;
  const T hyp = refHypot(std::fabs(alpha), xnorm);
  // beta takes the sign opposite to alpha, so alpha - beta adds two magnitudes and cannot cancel.
  // A zero alpha, of either sign, gives a negative beta.
  const T beta = alpha < 0 ? hyp : -hyp;
  const T tau = (beta - alpha) / beta;
  const T s = T(1) / (alpha - beta);
  for (T* p : x) *p = *p * s;
  alpha = beta;
  return tau;
}

// Similarity reduction to upper Hessenberg form, one column at a time. Each reflector is applied
// from the right and from the left, so the spectrum is kept up to rounding. In the last pass, j =
// n - 2, x is empty and tau is 0, so that column stays as it is.
template <class T>
void refHessenberg(Work<T>& H) {
  const int n = H.n;
  for (int j = 0; j <= n - 2; ++j) {
    const int k = j + 1;
    T alpha = H(k, j);
    std::vector<T*> x;
    for (int r = k + 1; r < n; ++r) x.push_back(&H(r, j));
    const T tau = refReflect(alpha, x);
    // The implied leading 1 is stored in the matrix for a moment so that v can be copied out as
    // one run of column j. The real subdiagonal value waits in alpha and is put back at the end of
    // the pass.
    H(k, j) = 1;
    std::vector<T> v;
    for (int r = k; r < n; ++r) v.push_back(H(r, j));
    const int len = n - k;
    // Also false for a NaN tau, in which case neither side is updated and only the NaN in alpha
    // goes back into the matrix.
    if (std::fabs(tau) > K<T>::tiny) {
      std::vector<T> w(n);
      // Right side first: w = H*v over all rows, with the reflector covering columns k to n - 1.
      // The grouping (tau * v[c]) * w[i] below decides the rounding, so it can't be rewritten as
      // tau * (v[c] * w[i]) without losing bit equality.
      for (int i = 0; i < n; ++i) {
        w[i] = 0;
        for (int c = 0; c < len; ++c) w[i] = w[i] + H(i, k + c) * v[c];
      }
      for (int c = 0; c < len; ++c)
        for (int i = 0; i < n; ++i) H(i, k + c) = H(i, k + c) - (tau * v[c]) * w[i];
      // Left side on rows and columns from k on. It must read the matrix already updated from the
      // right. Column j is left out because its outcome is known: alpha at row k and zeros below.
      for (int c = 0; c < len; ++c) {
        w[c] = 0;
        for (int r = 0; r < len; ++r) w[c] = w[c] + H(k + r, k + c) * v[r];
      }
      for (int c = 0; c < len; ++c)
        for (int r = 0; r < len; ++r) H(k + r, k + c) = H(k + r, k + c) - (tau * w[c]) * v[r];
    }
    H(k, j) = alpha;
  }
  // Until here the entries below the subdiagonal still hold reflector tails, or tiny values whose
  // reflection was skipped. Clearing them is what makes the matrix truly Hessenberg for the
  // sweeps, which read H(k + 2, k - 1) as part of the bulge.
  for (int c = 0; c + 2 < n; ++c)
    for (int r = c + 2; r < n; ++r) H(r, c) = 0;
}

// (re0, im0, re1, im1) of the block (a, b; c, d).
template <class T>
std::vector<T> refBlock(T a, T b, T c, T d) {
  // Values of a 2x2 block without its rotation. The order of the tests matters, because it decides
  // both the formula and which value comes first. With c negligible the block is upper triangular
  // and gives (a, d); with b negligible rows and columns trade places and it gives (d, a).
  const T tiny = K<T>::tiny;
  if (std::fabs(c) <= tiny) return {a, 0, d, 0};
  if (std::fabs(b) <= tiny) return {d, 0, a, 0};
  const T temp = a - d;
  const bool oneNeg = neg(b) != neg(c);
  // Equal diagonals with b and c of opposite sign are already in standard form: the pair is a and
  // d as they stand, with imaginary parts +-sqrt(|b|*|c|). The two real parts may therefore differ
  // by up to tiny, and wellFormed allows for that.
  if (std::fabs(temp) <= tiny && oneNeg) {
    const T w = sqrtsTimes(std::fabs(b), std::fabs(c));
    return {a, w, d, -w};
  }
  const T p = temp * T(0.5);
  const T bcmax = std::fabs(b) > std::fabs(c) ? std::fabs(b) : std::fabs(c);
  const T bcmin = std::fabs(b) > std::fabs(c) ? std::fabs(c) : std::fabs(b);
  const T bcmis = oneNeg ? -bcmin : bcmin;
  const T scale = std::fabs(p) > bcmax ? std::fabs(p) : bcmax;
  // z is (p*p + b*c) / scale, the discriminant divided by the larger of |p| and bcmax so that no
  // full square is formed. bcmis carries the sign of b*c. Only z at or above eps4 counts as
  // clearly real; smaller or negative z goes to the rotation below.
  const T z = (p / scale) * p + (bcmax / scale) * bcmis;
  if (z >= K<T>::eps4) {
    // For a = 1, b = 3, c = 2, d = 4: p = -1.5, scale = 3, z = 2.75, r = sqrt(8.25) = 2.8723 and
    // zz = -4.3723, so the values are -0.3723 and 5.3723. Giving r the sign of p avoids
    // cancellation in zz, and the second value comes from b*c / zz instead of a difference.
    const T r = sqrtsTimes(scale, z);
    const T zz = p > 0 ? p + r : p - r;
    return {d + zz, 0, d - (bcmax / zz) * bcmis, 0};
  }
  // The rotation (cs, sn) makes the two diagonal entries equal. For a = 1, b = 2, c = -3, d = 2:
  // sigma = -1, temp = -1, cs = 0.9239, sn = -0.3827, both diagonals become 1.5, and the
  // off-diagonal product is -5.75, giving 1.5 +- 2.3979i.
  const T sigma = b + c;
  const T rho = refHypot(std::fabs(sigma), std::fabs(temp));
  const T cs = T(std::sqrt((double(std::fabs(sigma) / rho) + 1.0) * 0.5));
  const T q = (T(0) - p) / (rho * cs);
  const T sn = sigma < 0 ? T(0) - q : q;
  const T AA = a * cs + b * sn, BB = b * cs - a * sn, CC = c * cs + d * sn, DD = d * cs - c * sn;
  const T b2 = BB * cs + sn * DD, c2 = CC * cs - sn * AA;
  const T t = ((DD + AA) * cs + ((T(0) - BB) + CC) * sn) * T(0.5);
  // After the rotation the signs decide again. Opposite signs give a complex pair with +w first.
  // Equal signs give the real pair t +- w, where a negative c2 puts the smaller value first. If
  // either off-diagonal entry is negligible, t is a double real value.
  if (std::fabs(c2) > tiny && std::fabs(b2) > tiny) {
    T w = sqrtsTimes(std::fabs(b2), std::fabs(c2));
    if (neg(b2) != neg(c2)) return {t, w, t, -w};
    if (neg(c2)) w = -w;
    return {t + w, 0, t - w, 0};
  }
  return {t, 0, t, 0};
}

// One sweep of rows and columns l..i from start row m with start vector f.
template <class T>
void refSweep(Work<T>& H, int l, int m, int i, T f1, T f2, T f3) {
  // Chases the bulge down the block: each step clears column k - 1 below row k with a three-row
  // reflector, and the last step, k = i - 1, uses two rows. The first step takes its vector from
  // the shifts instead of from the matrix, since there is no bulge yet.
  for (int k = m; k <= i - 1; ++k) {
    const int nr = k == i - 1 ? 2 : 3;
    T u1 = f1, u2 = f2, u3 = f3;
    if (k > m) {
      u1 = H(k, k - 1);
      u2 = H(k + 1, k - 1);
      u3 = nr == 3 ? H(k + 2, k - 1) : T(0);
    }
    std::vector<T*> x{&u2};
    if (nr == 3) x.push_back(&u3);
    const T t1 = refReflect(u1, x);
    if (k > m) {
      // The outcome of the reflection is stored directly, beta at (k, k - 1) and exact zeros
      // below. Computing the zeros would leave rounding residue that later steps would take for
      // bulge entries.
      H(k, k - 1) = u1;
      H(k + 1, k - 1) = 0;
      if (k < i - 1) H(k + 2, k - 1) = 0;
    } else if (l < m) {
      // When the sweep starts inside the block, column m - 1 is not transformed: its subdiagonal
      // entry only changes sign, and the fill that would appear below it is dropped. The start-row
      // test in refValuesUnscaled accepts such an m because that fill is negligible.
      H(m, m - 1) = -H(m, m - 1);
    }
    const T t2 = t1 * u2, t3 = nr == 3 ? t1 * u3 : T(0);
    // Only rows and columns l to i are updated, because values alone are wanted; eigenvectors
    // would need the full rows and columns. g is summed with the k + 1 term first, and that order
    // is part of the bit-exact result.
    for (int c = k; c <= i; ++c) {
      T g = u2 * H(k + 1, c) + H(k, c);
      if (nr == 3) g = g + u3 * H(k + 2, c);
      H(k, c) = H(k, c) - t1 * g;
      H(k + 1, c) = H(k + 1, c) - t2 * g;
      if (nr == 3) H(k + 2, c) = H(k + 2, c) - g * t3;
    }
    // Row k + 3 is included because the right-side product fills it and so creates the next bulge
    // entry. The limit at i stops this at the end of the block.
    for (int j = l; j <= std::min(k + 3, i); ++j) {
      T g = H(j, k + 1) * u2 + H(j, k);
      if (nr == 3) g = g + H(j, k + 2) * u3;
      H(j, k) = H(j, k) - t1 * g;
      H(j, k + 1) = H(j, k + 1) - t2 * g;
      if (nr == 3) H(j, k + 2) = H(j, k + 2) - g * t3;
    }
  }
}

// All values of the row-major matrix a of order n, taken as it stands;
// `sweeps` counts the sweeps.
template <class T>
Ref<T> refValuesUnscaled(const std::vector<T>& a, int n, int* sweeps) {
  Work<T> H{n, std::vector<T>(std::size_t(n) * n)};
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) H(r, c) = a[std::size_t(c) * n + r];
  // H was filled with rows and columns exchanged, so source element A(0, 1) is H(1, 0). Order 1
  // needs no reduction and goes straight to the loop, which takes H(0, 0) as a 1x1 block without a
  // sweep.
  if (n >= 2) refHessenberg(H);
  Ref<T> out;
  out.re.assign(n, 0);
  out.im.assign(n, 0);
  out.written.assign(n, false);
  const T eps = K<T>::eps;
  // The budget of 30*n sweeps is shared by all blocks of one matrix: each finished block subtracts
  // what it used. i is the last row of the block not yet solved, and values are found from the
  // bottom up.
  int itn = 30 * n, total = 0;
  for (int i = n - 1; i >= 0;) {
    int low = 0, its = 0, l;
    while (true) {
      l = low;
      // Looks from row i upwards for the first negligible subdiagonal entry, testing against eps
      // as an absolute limit. Afterwards the entries from l + 1 to i all exceed eps or are NaN,
      // which is why the division by H(m + 1, m) below doesn't meet a zero. A NaN fails the test,
      // so it does not split a block.
      for (int k = i; k >= low + 1; --k)
        if (std::fabs(H(k, k - 1)) <= eps) {
          l = k;
          break;
        }
      low = l;
      if (l > 0) H(l, l - 1) = 0;
      // A remaining block of one or two rows is solved directly. Past this point i - 2 >= l, so
      // the accesses to rows i - 1 and i - 2 are in range.
      if (l >= i - 1) break;
      T sx, sy, sw;
      // After 10 and 20 sweeps on one block the usual shifts are replaced by values built from two
      // subdiagonal magnitudes, to break a cycle. The cyclic permutation needs this: the normal
      // shifts alone keep reproducing it.
      if (its == 10 || its == 20) {
        const T s = std::fabs(H(i, i - 1)) + std::fabs(H(i - 1, i - 2));
        sx = T(0.75) * s + H(i, i);
        sy = sx;
        sw = (T(-0.4375) * s) * s;
      } else {
        sx = H(i, i), sy = H(i - 1, i - 1), sw = H(i, i - 1) * H(i - 1, i);
        const T disc = ((sy - sx) * T(0.5)) * ((sy - sx) * T(0.5)) + sw;
        // A trailing 2x2 with real eigenvalues uses one of them twice. g is the one of larger
        // magnitude and the other is determinant / g. For sy = 4, sx = 1, sw = 4: r = 2.5, g = 5,
        // and as |sy| > |sx| the shift is (4 - 4) / 5 = 0. Since r > 0, g cannot be zero. With
        // complex eigenvalues sx, sy and sw stay as read, so the sweep needs no complex numbers.
        if (disc > 0) {
          const T r = std::sqrt(disc), ave = (sx + sy) * T(0.5);
          const T g = ave < 0 ? ave - r : ave + r;
          sx = std::fabs(sy) > std::fabs(sx) ? (sx * sy - sw) / g : g;
          sy = sx;
          sw = 0;
        }
      }
      int m = i - 2;
      T f1 = 0, f2 = 0, f3 = 0;
      // Searches upwards for the lowest row where the sweep may begin. (f1, f2, f3) is the first
      // column of the doubly shifted matrix product at row m, divided by H(m + 1, m) and then by
      // the sum of its magnitudes, so its overall size does not matter to the test. Row l is
      // accepted without a test.
      for (; m >= l; --m) {
        const T zz = H(m, m), dx = sx - zz, dy = sy - zz;
        f1 = (dx * dy - sw) / H(m + 1, m) + H(m, m + 1);
        f2 = ((H(m + 1, m + 1) - zz) - dx) - dy;
        f3 = H(m + 2, m + 1);
        const T S = T(double(std::fabs(f1)) + double(std::fabs(f2)) + double(std::fabs(f3)));
        f1 = f1 / S, f2 = f2 / S, f3 = f3 / S;
        if (m == l) break;
        const T s3 = T(double(std::fabs(zz)) + double(std::fabs(H(m + 1, m + 1))) + double(std::fabs(H(m - 1, m - 1))));
        // The left side is multiplied in T and only then widened, while the right side is summed
        // and multiplied in double. In float the two can disagree with an all-float comparison and
        // pick another start row; one worked example covers such a case.
        const double left = double(s3 * eps * std::fabs(f1));
        const double right = double(std::fabs(H(m, m - 1))) * (double(std::fabs(f2)) + double(std::fabs(f3)));
        if (left >= right) break;
      }
      refSweep(H, l, m, i, f1, f2, f3);
      ++its;
      ++total;
      out.longest = std::max(out.longest, its);
      // Checked after the sweep, so a block that uses up its allowance fails even if the next look
      // would have split it. For order 3 with a NaN this is reached after 90 sweeps. Values of
      // blocks solved earlier remain in out with their written flags.
      if (its >= itn) {
        out.st = vlkStatusNotConverged;
        if (sweeps) *sweeps = total;
        return out;
      }
    }
    if (l == i) {
      out.re[i] = H(i, i), out.im[i] = 0, out.written[i] = true;
    } else {
      const auto v = refBlock(H(i - 1, i - 1), H(i - 1, i), H(i, i - 1), H(i, i));
      out.re[i - 1] = v[0], out.im[i - 1] = v[1], out.re[i] = v[2], out.im[i] = v[3];
      out.written[i - 1] = out.written[i] = true;
    }
    // The next block starts with its own count of zero, so the exceptional shifts come again at 10
    // and 20 sweeps of that block, but the total allowance keeps shrinking.
    itn -= its;
    i = l - 1;
  }
  if (sweeps) *sweeps = total;
  return out;
}

// All values of the row-major matrix a: a matrix whose largest magnitude M is
// finite with 0 < M < 1 is solved as 4^k * a (k >= 1 the smallest with
// 4^k * M >= 1) and its values multiplied by 4^-k, rounded once.
template <class T>
Ref<T> refValues(const std::vector<T>& a, int n, int* sweeps = nullptr) {
  T m = 0;
  bool finite = true;
  for (T x : a) {
    // std::max keeps m when x is NaN, so the largest magnitude alone would not reveal a NaN; the
    // separate finite flag does. Matrices with NaN or infinity, and zero matrices, are solved as
    // they stand.
    finite = finite && std::isfinite(x);
    m = std::max(m, std::fabs(x));
  }
  int k = 0;
  // With the largest entry 4e-8, 4^12 gives 0.67 and 4^13 gives 2.68, so k = 13. Scaling up is
  // exact because the factor is a power of two and the result stays below 4. Without it the
  // absolute eps test would take such a matrix's subdiagonal for zero and split it at once.
  if (finite && m > 0)
    while (std::ldexp(double(m), 2 * k) < 1.0) ++k;
  if (k == 0) return refValuesUnscaled(a, n, sweeps);
  std::vector<T> up(a);
  for (T& x : up) x = std::ldexp(x, 2 * k);
  Ref<T> out = refValuesUnscaled(up, n, sweeps);
  // Positions that were not written hold zeros and stay zero, so scaling the whole vector is
  // harmless after a failed run.
  for (int j = 0; j < n; ++j) {
    out.re[j] = std::ldexp(out.re[j], -2 * k);
    out.im[j] = std::ldexp(out.im[j], -2 * k);
  }
  return out;
}

// ---- calling the exports ---------------------------------------------------------------
enum class Form { M, MP, MA, MAL, MAP };
const char* name(Form f) {
  static const char* n[] = {"m", "m_P", "ma", "ma_L", "ma_P"};
  return n[int(f)];
}
Layout layoutOf(Form f) { return f == Form::MP || f == Form::MAP ? Layout::P : f == Form::MAL ? Layout::L : Layout::S; }
bool single(Form f) { return f == Form::M || f == Form::MP; }
constexpr Form kForms[] = {Form::M, Form::MP, Form::MA, Form::MAL, Form::MAP};
constexpr Form kArrayForms[] = {Form::MA, Form::MAL, Form::MAP};

template <class T>
struct Api;
// Maps the element type to the five exports so that typed tests can pick one by Form. Binding the
// function addresses here also fixes which export belongs to which layout.
template <>
struct Api<float> {
  static constexpr auto m = vlkmEigenValues_m_32f;
  static constexpr auto mP = vlkmEigenValues_m_32f_P;
  static constexpr auto ma = vlkmEigenValues_ma_32f;
  static constexpr auto maL = vlkmEigenValues_ma_32f_L;
  static constexpr auto maP = vlkmEigenValues_ma_32f_P;
};
template <>
struct Api<double> {
  static constexpr auto m = vlkmEigenValues_m_64f;
  static constexpr auto mP = vlkmEigenValues_m_64f_P;
  static constexpr auto ma = vlkmEigenValues_ma_64f;
  static constexpr auto maL = vlkmEigenValues_ma_64f_L;
  static constexpr auto maP = vlkmEigenValues_ma_64f_P;
};

// Single point where an operand's strides, offsets and pointers are turned into each export's
// argument order. The single-matrix forms ignore count, so callers pass 1 for them.
template <class T>
VlkStatusCode call(Form f, const vt::Operand<T>& s, T* re, T* im, int n, int count, T* buf) {
  using A = Api<T>;
  switch (f) {
    case Form::M:
      return A::m(reinterpret_cast<const T*>(s.addr(0, 0, 0)), s.rowStride(), s.elemStride(), re, im, n, buf);
    case Form::MP: return A::mP(s.cpp(), s.ptrOffset(), re, im, n, buf);
    case Form::MA: return A::ma(s.p(), s.objStride(), s.rowStride(), s.elemStride(), re, im, n, count, buf);
    case Form::MAL: return A::maL(s.cpp(), s.ptrOffset(), s.rowStride(), s.elemStride(), re, im, n, count, buf);
    default: return A::maP(s.cpp(), s.ptrOffset(), s.objStride(), re, im, n, count, buf);
  }
}

// Variant 0 is tightly packed. Variants 1 to 3 add gaps between rows and objects, 1 and 3 also
// between elements, and request the alignments 4, 8 and 12. Pointer layouts also get a lead, of 1
// for even variants and 2 for odd ones. The seed depends on order and variant, so a failing shape
// can be reproduced.
vt::Shape shapeOf(Layout l, int n, int count, int variant) {
  vt::Shape s;
  s.layout = l;
  s.rows = s.cols = n;
  s.count = count;
  s.elemGap = variant == 1 || variant == 3 ? 1 : 0;
  s.rowGap = variant >= 1 ? 2 : 0;
  s.objGap = variant >= 1 ? 3 : 0;
  s.lead = l == Layout::S ? 0 : 1 + variant % 2;
  s.shuffle = variant >= 1;
  s.align = variant == 0 ? -1 : 4 * variant % 16;
  s.seed = unsigned(31 * n + variant);
  return s;
}

// Scratch the kernels use: n*n + 2n elements (one for order 1), ending at a
// guard page.
template <class T>
std::size_t usedScratch(int n) {
  // Smaller than the n*(n + 5) elements the size query reports: for order 3 it is 15 against 24.
  // Tests that allocate exactly this much would detect a kernel that starts to use more.
  return n == 1 ? 1 : std::size_t(n) * n + 2 * n;
}

// The byte pattern of untouched memory, as a value.
template <class T>
T canary() {
  // Dividing the all-ones pattern by 255 gives 0x01010101 for 32 bits, and multiplying by the
  // canary byte repeats it in each byte of the value.
  return vt::fromBits<T>(vt::Bits<T>(~vt::Bits<T>(0) / 255 * vt::kCanary));
}

// Outputs of a call: values ending at guard pages, canary bytes where nothing
// was written.
template <class T>
struct Out {
  vt::Plain<T> re, im;
  Out(int n, int count) : re(std::size_t(n) * count), im(std::size_t(n) * count) {}
};

// Expected outcome per matrix; nothing for a matrix a run leaves untouched.
// Runs of lengths `runs` each stop at their first failure.
template <class T>
std::vector<std::optional<Ref<T>>> expected(const vt::Operand<T>& src, int n, const std::vector<int>& runs) {
  // want.size() serves as the array index of the next matrix, so exactly one entry must be added
  // per matrix, also for skipped ones. With runs {3, 3} and a failure at matrix 1, entry 2 is
  // empty and entry 3 is computed again, since the second run begins there.
  std::vector<std::optional<Ref<T>>> want;
  for (int len : runs) {
    bool stopped = false;
    for (int i = 0; i < len; ++i) {
      if (stopped) {
        want.emplace_back();
        continue;
      }
      want.push_back(refValues(src.dense(int(want.size())), n));
      stopped = want.back()->st != vlkStatusOk;
    }
  }
  return want;
}
template <class T>
VlkStatusCode statusOf(const std::vector<std::optional<Ref<T>>>& want) {
  // The first failure in array order gives the status of the whole call, no matter which chunk
  // would finish first.
  for (const auto& w : want)
    if (w && w->st != vlkStatusOk) return w->st;
  return vlkStatusOk;
}

template <class T>
::testing::AssertionResult matches(const Out<T>& o, const std::vector<std::optional<Ref<T>>>& want, int n) {
  for (std::size_t m = 0; m < want.size(); ++m)
    for (int j = 0; j < n; ++j) {
      // A position counts as expected only when its matrix was run and its value was split off
      // before any failure. Everywhere else the output must still hold the canary pattern, so a
      // kernel that writes zeros or partial values on failure is caught.
      const bool w = want[m] && want[m]->written[j];
      const T er = w ? want[m]->re[j] : canary<T>(), ei = w ? want[m]->im[j] : canary<T>();
      const T gr = o.re.get(m * n + j), gi = o.im.get(m * n + j);
      if (!vt::sameBits(gr, er) || !vt::sameBits(gi, ei))
        return ::testing::AssertionFailure() << "matrix " << m << " value " << j << ": (" << gr << ", " << gi
                                             << ") want (" << er << ", " << ei << ")"
                                             << (w ? "" : " untouched");
    }
  return ::testing::AssertionSuccess();
}

// Random matrices: uniform, small integers (exact zeros, repeated values,
// splits before the first sweep), and now and then a NaN or infinity.
template <class T>
void fillRandom(vt::Operand<T>& a, std::mt19937& g, bool specials = true) {
  const int count = a.shape().count;
  // The kind is drawn once per matrix: 0 to 2 give small integers, 3 to 6 uniform values. Kind 7
  // is uniform with about one entry in five replaced by NaN or infinity, or fully uniform when
  // specials is off. The draws depend on the order of filling, so a change here changes the
  // matrices of later cases in the same test.
  std::vector<int> kind(count);
  for (int m = 0; m < count; ++m) kind[m] = int(g() % 8);
  a.fill([&](int m, int, int) -> T {
    if (specials && kind[m] == 7 && g() % 5 == 0)
      return g() % 2 ? std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::infinity();
    if (kind[m] >= 3) return vt::uniform<T>(g, -4, 4);
    const T v = vt::smallInt<T>(g, -2, 2);
    return v == T(0) && g() % 2 ? -v : v;  // zeros of both signs
  });
}

template <class T>
class EigenValuesTest : public vt::ThreadsFixture {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(EigenValuesTest, Types);

// ---- bit-exact runs, serial ---------------------------------------------------------------
TYPED_TEST(EigenValuesTest, SerialMatchesTranscription) {
  using T = TypeParam;
  std::mt19937 g(5);
  this->threads(1);
  for (Form f : kForms)
    for (int n = 1; n <= 12; ++n)
      for (int variant = 0; variant < 4; ++variant) {
        const int count = single(f) ? 1 : 4;
        vt::Operand<T> src(shapeOf(layoutOf(f), n, count, variant));
        fillRandom(src, g);
        Out<T> out(n, count);
        // Both the outputs and the scratch have exactly the needed size, and the expectation is
        // computed before the call, from the source as the kernel will see it.
        vt::Plain<T> buf(usedScratch<T>(n));
        const auto want = expected(src, n, {count});
        const auto before = src.snapshot();
        ASSERT_EQ(call(f, src, out.re.data(), out.im.data(), n, count, buf.data()), statusOf(want))
            << name(f) << " n=" << n << " " << src.shape().str();
        EXPECT_TRUE(matches(out, want, n)) << name(f) << " n=" << n << " " << src.shape().str();
        EXPECT_TRUE(src.snapshot() == before) << "source changed";
      }
}

// Whatever the scratch holds before, and one scratch region for a whole
// array: each matrix gets the values it gets alone.
TYPED_TEST(EigenValuesTest, ArrayMatricesGetTheirSingleValues) {
  using T = TypeParam;
  std::mt19937 g(6);
  this->threads(1);
  for (int n : {3, 5, 8}) {
    vt::Operand<T> src(shapeOf(Layout::S, n, 6, 2));
    fillRandom(src, g, false);
    Out<T> all(n, 6);
    std::vector<T> buf(std::size_t(n) * (n + 5));
    // Large garbage in the shared scratch, while the single calls below start from zeros. Equal
    // bits in both show that a matrix depends neither on old scratch contents nor on what the
    // matrix before it left there.
    for (auto& b : buf) b = vt::uniform<T>(g, -1e30, 1e30);
    ASSERT_EQ(Api<T>::ma(src.p(), src.objStride(), src.rowStride(), src.elemStride(), all.re.data(), all.im.data(),
                         n, 6, buf.data()),
              vlkStatusOk);
    for (int m = 0; m < 6; ++m) {
      Out<T> one(n, 1);
      std::vector<T> fresh(std::size_t(n) * (n + 5), T(0));
      ASSERT_EQ(Api<T>::m(reinterpret_cast<const T*>(src.addr(m, 0, 0)), src.rowStride(), src.elemStride(),
                          one.re.data(), one.im.data(), n, fresh.data()),
                vlkStatusOk);
      for (int j = 0; j < n; ++j) {
        EXPECT_TRUE(vt::sameBits(one.re.get(j), all.re.get(m * n + j))) << "n=" << n << " m=" << m;
        EXPECT_TRUE(vt::sameBits(one.im.get(j), all.im.get(m * n + j))) << "n=" << n << " m=" << m;
      }
    }
  }
}

// ---- bit-exact runs, parallel: each chunk stops at its own first failure ------------------
TYPED_TEST(EigenValuesTest, ParallelChunksMatchTranscription) {
  using T = TypeParam;
  std::mt19937 g(7);
  for (int threads : {2, 3, 4}) {
    this->threads(threads);
    const int team = vt::teamFor(threads);
    for (Form f : kArrayForms)
      for (int n = 1; n <= 12; n += (n < 4 ? 1 : 3)) {
        // The smallest count above the parallel threshold, but at least one more than the thread
        // count. Order 1 gives 126, and 2 * 126 = 252 > 250; order 4 gives 13, and 20 * 13 = 260.
        // The orders tried are 1, 2, 3, 4, 7 and 10.
        const int count = std::max(250 / (n * n + n) + 1, threads + 1);
        vt::Operand<T> src(shapeOf(layoutOf(f), n, count, n % 4));
        fillRandom(src, g);
        Out<T> out(n, count);
        vt::Plain<T> buf(usedScratch<T>(n));
        const std::vector<unsigned char> bufBefore(reinterpret_cast<unsigned char*>(buf.data()),
                                                   reinterpret_cast<unsigned char*>(buf.data() + buf.size()));
        // The expectation follows the split of the array into chunks, so it has to use the team
        // size actually granted rather than the number of threads asked for.
        const auto want = expected(src, n, vt::chunksOf(count, team));
        VlkStatusCode st = vlkStatusOk;
        EXPECT_EQ(vt::queriesDuring([&] { st = call(f, src, out.re.data(), out.im.data(), n, count, buf.data()); }),
                  1);
        ASSERT_EQ(st, statusOf(want)) << name(f) << " n=" << n;
        EXPECT_TRUE(matches(out, want, n)) << name(f) << " n=" << n << " threads=" << threads;
        EXPECT_EQ(std::memcmp(bufBefore.data(), buf.data(), bufBefore.size()), 0) << "caller scratch used";
      }
  }
}

// Failures in chunks: serial stops at the first, parallel finishes other chunks.
TYPED_TEST(EigenValuesTest, FailingMatricesSerialAndParallel) {
  using T = TypeParam;
  std::mt19937 g(8);
  const int n = 5, count = 10;
  vt::Operand<T> src(shapeOf(Layout::S, n, count, 1));
  src.fill([&](int, int, int) { return vt::uniform<T>(g, -3, 3); });
  // A NaN can't pass the deflation test, so these two matrices use up their budget. They lie far
  // enough apart to fall into different chunks when the array is split, while a serial run stops
  // at matrix 1 and never reaches 7.
  for (int fail : {1, 7}) src.set(fail, 2, 1, std::numeric_limits<T>::quiet_NaN());
  for (int threads : {1, 4, 3}) {
    this->threads(threads);
    const int team = threads == 1 ? 1 : vt::teamFor(threads);
    Out<T> out(n, count);
    vt::Plain<T> buf(usedScratch<T>(n));
    const auto want = expected(src, n, vt::chunksOf(count, team));
    ASSERT_EQ(want[1]->st, vlkStatusNotConverged);
    EXPECT_EQ(Api<T>::ma(src.p(), src.objStride(), src.rowStride(), src.elemStride(), out.re.data(), out.im.data(),
                         n, count, buf.data()),
              vlkStatusNotConverged);
    EXPECT_TRUE(matches(out, want, n)) << "threads=" << threads;
    if (threads == 1) {
      for (int m = 2; m < count; ++m) EXPECT_FALSE(want[m].has_value());
    } else {
      EXPECT_FALSE(want[2].has_value());  // after the failure in the first chunk
      // Matrices 4 to 6 come after the failure in array order but belong to chunks that have not
      // failed yet, so they must be solved. That is the visible difference from the serial run.
      for (int m = 4; m < 7; ++m) EXPECT_TRUE(want[m].has_value() && want[m]->st == vlkStatusOk);
    }
  }
}

// A team of one (nested region): the parallel road runs the whole array in
// its own scratch slice, with the serial results, and stops at its first failure.
TYPED_TEST(EigenValuesTest, TeamOfOne) {
  using T = TypeParam;
  std::mt19937 g(13);
  this->threads(4);
  const int n = 5, count = 10;
  vt::Operand<T> src(shapeOf(Layout::L, n, count, 1));
  src.fill([&](int, int, int) { return vt::uniform<T>(g, -3, 3); });
  src.set(6, 0, 4, std::numeric_limits<T>::infinity());
  const auto want = expected(src, n, {count});
  ASSERT_EQ(statusOf(want), vlkStatusNotConverged);
  Out<T> out(n, count);
  vt::Plain<T> buf(usedScratch<T>(n));
  VlkStatusCode st = vlkStatusOk;
#pragma omp parallel num_threads(2)
  {
#pragma omp single
    st = call(Form::MAL, src, out.re.data(), out.im.data(), n, count, buf.data());
  }
  EXPECT_EQ(st, vlkStatusNotConverged);
  EXPECT_TRUE(matches(out, want, n));
  for (std::size_t k = 0; k < buf.size(); ++k) EXPECT_TRUE(vt::sameBits(buf.get(k), canary<T>())) << "caller scratch used";
}

// Road choice: (order*order + order)*count above 250 asks for threads once.
TYPED_TEST(EigenValuesTest, ThresholdAndSerialFallback) {
  using T = TypeParam;
  struct Road {
    int threads, n, count;
    long long queries;
  };
  // The first four rows sit on both sides of the limit: 20 * 12 = 240 and 2 * 125 = 250 stay
  // serial without a query, 260 and 252 ask once. The rows with 1, 0 and -3 threads show that the
  // query also happens when its answer leads back to serial work.
  const Road roads[] = {{4, 4, 12, 0}, {4, 4, 13, 1}, {4, 1, 125, 0}, {4, 1, 126, 1},
                        {4, 10, 3, 1},  {1, 4, 13, 1}, {0, 4, 13, 1},  {-3, 4, 13, 1}};
  std::mt19937 g(9);
  for (const Road& r : roads)
    for (Form f : kArrayForms) {
      this->threads(r.threads);
      vt::Operand<T> src(shapeOf(layoutOf(f), r.n, r.count, 2));
      fillRandom(src, g, false);
      Out<T> out(r.n, r.count);
      vt::Plain<T> buf(usedScratch<T>(r.n));
      // One run is enough although some rows use several threads: without NaN or infinity the
      // matrices converge, and then the split into chunks has no influence on the results.
      const auto want = expected(src, r.n, {r.count});
      VlkStatusCode st = vlkStatusOk;
      EXPECT_EQ(vt::queriesDuring([&] { st = call(f, src, out.re.data(), out.im.data(), r.n, r.count, buf.data()); }),
                r.queries)
          << name(f) << " n=" << r.n << " count=" << r.count;
      EXPECT_EQ(st, statusOf(want));
      EXPECT_TRUE(matches(out, want, r.n));
    }
}

// ---- properties independent of the transcription -------------------------------------------
using C = std::complex<double>;

template <class T>
std::vector<C> valuesOf(const std::vector<T>& a, int n, VlkStatusCode* st, std::vector<T>* re = nullptr,
                        std::vector<T>* im = nullptr) {
  // Runs the single-matrix export on a packed row-major matrix and pairs up the two output vectors
  // as complex numbers. re and im return the raw values for checks that need the exact bits and
  // order.
  std::vector<T> r(n), i(n), buf(std::size_t(n) * (n + 5));
  *st = Api<T>::m(a.data(), n * int(sizeof(T)), int(sizeof(T)), r.data(), i.data(), n, buf.data());
  std::vector<C> v;
  for (int k = 0; k < n; ++k) v.emplace_back(double(r[k]), double(i[k]));
  if (re) *re = r;
  if (im) *im = i;
  return v;
}

// Matches two multisets of complex numbers greedily within tol.
bool sameSpectrum(std::vector<C> got, std::vector<C> want, double tol) {
  // Each match is erased, so a repeated eigenvalue has to be found as often as it is wanted. Extra
  // entries left in got are not reported; the callers pass lists of equal length. With tol = 0 an
  // exact match still counts.
  for (const C& w : want) {
    auto best = got.end();
    double bd = tol;
    for (auto it = got.begin(); it != got.end(); ++it)
      if (std::abs(*it - w) <= bd) bd = std::abs(*it - w), best = it;
    if (best == got.end()) return false;
    got.erase(best);
  }
  return true;
}

// Pairs adjacent, +w then -w with equal real parts; real values have +0.
template <class T>
::testing::AssertionResult wellFormed(const std::vector<T>& re, const std::vector<T>& im) {
  const int n = int(re.size());
  for (int j = 0; j < n; ++j) {
    // Compared by bits, so an imaginary part of -0 is not accepted as real: it falls through to
    // the pair test and fails there, as does NaN.
    if (vt::sameBits(im[j], T(0))) continue;
    if (!(im[j] > 0) || j + 1 >= n || !vt::sameBits(im[j + 1], T(-im[j])) ||
        !(std::fabs(re[j] - re[j + 1]) <= K<T>::tiny))
      return ::testing::AssertionFailure() << "position " << j << ": not a conjugate pair";
    ++j;
  }
  return ::testing::AssertionSuccess();
}

// Q * D * Q^T with Q a product of random plane rotations (row-major n x n).
std::vector<double> rotateSimilar(std::vector<double> a, int n, std::mt19937& g) {
  for (int rep = 0; rep < 2 * n; ++rep) {
    const int p = int(g() % n), q = int(g() % n);
    if (p == q) continue;
    const double th = std::uniform_real_distribution<double>(0, 6.283)(g), c = std::cos(th), s = std::sin(th);
    // Rows are combined first and columns afterwards with the same angle, which together is one
    // orthogonal similarity. Doing only one of them would change the spectrum.
    for (int k = 0; k < n; ++k) {  // rows p, q
      const double x = a[p * n + k], y = a[q * n + k];
      a[p * n + k] = c * x - s * y, a[q * n + k] = s * x + c * y;
    }
    for (int k = 0; k < n; ++k) {  // columns p, q
      const double x = a[k * n + p], y = a[k * n + q];
      a[k * n + p] = c * x - s * y, a[k * n + q] = s * x + c * y;
    }
  }
  return a;
}

TYPED_TEST(EigenValuesTest, KnownSpectra) {
  using T = TypeParam;
  const double tol = sizeof(T) == 4 ? 2e-3 : 1e-9;
  std::mt19937 g(10);
  for (int n = 1; n <= 12; ++n)
    for (int rep = 0; rep < 3; ++rep) {
      // Upper triangular with distinct diagonal 1, 2.5, 4, ... (signs mixed).
      std::vector<double> tri(std::size_t(n) * n, 0.0);
      std::vector<C> triWant;
      for (int r = 0; r < n; ++r) {
        const double d = (r % 2 ? -1.0 : 1.0) * (1.0 + 1.5 * r);
        tri[r * n + r] = d;
        triWant.emplace_back(d, 0);
        for (int c = r + 1; c < n; ++c) tri[r * n + c] = vt::uniform<double>(g, -1, 1);
      }
      // Rotation-scaling blocks a +- bi and real values, made dense by an
      // orthogonal similarity.
      std::vector<double> blk(std::size_t(n) * n, 0.0);
      std::vector<C> blkWant;
      for (int r = 0; r < n;) {
        const double a = vt::uniform<double>(g, -3, 3);
        if (r + 1 < n && g() % 3 != 0) {
          const double b = vt::uniform<double>(g, 0.5, 2);
          blk[r * n + r] = a, blk[r * n + r + 1] = b, blk[(r + 1) * n + r] = -b, blk[(r + 1) * n + r + 1] = a;
          blkWant.emplace_back(a, b), blkWant.emplace_back(a, -b);
          r += 2;
        } else {
          // Adding 7*r separates the real values: a lies between -3 and 3, so the values from
          // different positions are at least 1 apart and well conditioned enough for the
          // tolerance. The tolerance is scaled by the size these values can reach.
          blk[r * n + r] = a + 7.0 * r;
          blkWant.emplace_back(a + 7.0 * r, 0);
          r += 1;
        }
      }
      blk = rotateSimilar(blk, n, g);
      for (auto [m, want, scale] : {std::make_tuple(&tri, &triWant, 1.5 * n), std::make_tuple(&blk, &blkWant, 7.0 * n)}) {
        std::vector<T> a(m->begin(), m->end());
        VlkStatusCode st;
        std::vector<T> re, im;
        const auto got = valuesOf(a, n, &st, &re, &im);
        ASSERT_EQ(st, vlkStatusOk) << "n=" << n;
        EXPECT_TRUE(sameSpectrum(got, *want, tol * scale)) << "n=" << n;
        EXPECT_TRUE(wellFormed(re, im)) << "n=" << n;
      }
    }
}

// Companion matrices of polynomials with known roots.
TYPED_TEST(EigenValuesTest, CompanionRoots) {
  using T = TypeParam;
  const double tol = sizeof(T) == 4 ? 5e-3 : 1e-8;
  const std::vector<std::vector<C>> roots = {
      {C(2, 0)},
      {C(1, 1), C(1, -1)},
      {C(-1, 0), C(2, 0), C(0.5, 0)},
      {C(0, 2), C(0, -2), C(3, 0), C(-0.5, 1), C(-0.5, -1)},
      {C(1, 0), C(-2, 0), C(3, 0), C(-1.5, 0.5), C(-1.5, -0.5), C(0.25, 0)},
  };
  for (const auto& rts : roots) {
    const int n = int(rts.size());
    std::vector<C> p{C(1, 0)};  // coefficients, highest first
    for (const C& r : rts) {
      std::vector<C> q(p.size() + 1, C(0, 0));
      // Multiplies the polynomial by (x - r). The roots 1 + i and 1 - i give 1, -2, 2, so the
      // first row becomes 2, -2. Complex roots must come in conjugate pairs, otherwise dropping
      // the imaginary parts below would change the polynomial.
      for (std::size_t k = 0; k < p.size(); ++k) q[k] += p[k], q[k + 1] -= r * p[k];
      p = q;
    }
    std::vector<T> a(std::size_t(n) * n, T(0));  // first row -p1..-pn, ones below the diagonal
    for (int c = 0; c < n; ++c) a[c] = T(-p[c + 1].real());
    for (int r = 1; r < n; ++r) a[r * n + r - 1] = T(1);
    VlkStatusCode st;
    std::vector<T> re, im;
    const auto got = valuesOf(a, n, &st, &re, &im);
    ASSERT_EQ(st, vlkStatusOk) << "degree " << n;
    EXPECT_TRUE(sameSpectrum(got, rts, tol * n)) << "degree " << n;
    EXPECT_TRUE(wellFormed(re, im));
  }
}

// Sum of the values = trace, product = determinant (by elimination in long double).
TYPED_TEST(EigenValuesTest, TraceAndDeterminant) {
  using T = TypeParam;
  const double eps = std::numeric_limits<T>::epsilon();
  std::mt19937 g(11);
  for (int n = 1; n <= 12; ++n)
    for (int rep = 0; rep < 5; ++rep) {
      std::vector<T> a(std::size_t(n) * n);
      for (auto& x : a) x = vt::uniform<T>(g, -1, 1);
      VlkStatusCode st;
      std::vector<T> re, im;
      const auto got = valuesOf(a, n, &st, &re, &im);
      ASSERT_EQ(st, vlkStatusOk) << "n=" << n;
      EXPECT_TRUE(wellFormed(re, im)) << "n=" << n;
      double tr = 0;
      C sum(0, 0), prod(1, 0);
      for (int k = 0; k < n; ++k) tr += double(a[k * n + k]);
      for (const C& v : got) sum += v, prod *= v;
      EXPECT_NEAR(sum.real(), tr, 200 * n * eps) << "n=" << n;
      EXPECT_NEAR(sum.imag(), 0.0, 200 * n * eps) << "n=" << n;
      // Elimination with partial pivoting in a wider type, independent of the kernels. A row
      // exchange flips the sign of the determinant, and each pivot is multiplied in before the
      // rows below are reduced.
      std::vector<long double> lu(a.begin(), a.end());
      long double det = 1;
      for (int k = 0; k < n; ++k) {
        int p = k;
        for (int r = k + 1; r < n; ++r)
          if (std::fabs(lu[r * n + k]) > std::fabs(lu[p * n + k])) p = r;
        if (p != k) {
          for (int c = 0; c < n; ++c) std::swap(lu[k * n + c], lu[p * n + c]);
          det = -det;
        }
        det *= lu[k * n + k];
        for (int r = k + 1; r < n; ++r) {
          const long double l = lu[r * n + k] / lu[k * n + k];
          for (int c = k; c < n; ++c) lu[r * n + c] -= l * lu[k * n + c];
        }
      }
      double mags = 1;  // scale of the product: prod of |lambda| bounds its error
      for (const C& v : got) mags *= std::max(1.0, std::abs(v));
      EXPECT_NEAR(prod.real(), double(det), 500 * n * eps * mags) << "n=" << n;
      EXPECT_NEAR(prod.imag(), 0.0, 500 * n * eps * mags) << "n=" << n;
    }
}

// ---- worked examples ------------------------------------------------------------------------
struct Example {
  const char* what;
  int n;
  std::vector<double> a;  // row-major
  VlkStatusCode st;
  std::vector<double> re, im;  // expected near these within `tol` (empty: not checked)
  double tol;
  int sweeps;  // sweeps of the transcription (-1: not checked)
  int longestAbove = -1;  // one block takes more sweeps than this
};

template <class T>
std::vector<Example> examples() {
  const bool f32 = sizeof(T) == 4;
  const double nan = std::numeric_limits<double>::quiet_NaN(), tol = f32 ? 1e-5 : 1e-12;
  // Chosen so that entries are finite but their squares are not: 1e40 is beyond float and 1e400
  // beyond double. The example with huge places it where the reduction takes a column norm, since
  // row 0 of the source is column 0 of the working matrix.
  const double big = f32 ? 1e20 : 1e200;  // squares beyond the largest finite value
  const double huge = f32 ? 1e20 : 1e160;
  std::vector<Example> v = {
      {"order 1", 1, {-3.5}, vlkStatusOk, {-3.5}, {0}, 0, 0},
      {"diagonal", 3, {2, 0, 0, 0, 5, 0, 0, 0, -1}, vlkStatusOk, {2, 5, -1}, {0, 0, 0}, 0, 0},
      {"upper triangular, working on the transpose", 3, {4, 1, 2, 0, 3, 5, 0, 0, 6}, vlkStatusOk, {6, 4, 3},
       {0, 0, 0}, f32 ? 2e-6 : 1e-14, 2},
      {"rotation", 2, {0, 1, -1, 0}, vlkStatusOk, {0, 0}, {1, -1}, 0, 0},
      {"real pair", 2, {1, 2, 3, 4}, vlkStatusOk, {-0.3722813232690143, 5.372281323269014}, {0, 0}, tol, 0},
      {"complex pair after a rotation", 2, {1, -3, 2, 2}, vlkStatusOk, {1.5, 1.5},
       {2.3979157616563596, -2.3979157616563596}, tol, 0},
      {"equal diagonal, same signs", 2, {1, 2, 3, 1}, vlkStatusOk, {1 - std::sqrt(6.0), 1 + std::sqrt(6.0)}, {0, 0},
       tol, 0},
      {"triangular via exchange", 2, {1, 5, 0, 2}, vlkStatusOk, {2, 1}, {0, 0}, 0, 0},
      {"two 1x1 blocks", 2, {1, 0, 5, 2}, vlkStatusOk, {1, 2}, {0, 0}, 0, 0},
      {"cyclic permutation needs the exceptional shift", 3, {0, 0, 1, 1, 0, 0, 0, 1, 0}, vlkStatusOk,
       {-0.5, -0.5, 1}, {0.8660254037844386, -0.8660254037844386, 0}, f32 ? 1e-5 : 1e-12, f32 ? -1 : 14, 10},
      {"rotation block and a real value", 3, {0, 1, 0, -1, 0, 0, 0, 0, 7}, vlkStatusOk, {0, 0, 7}, {1, -1, 0}, tol,
       -1},
      {"triple eigenvalue in a Jordan block: both exceptional shifts", 3, {1, 0, 1, 0, 1, -1, 1, 1, 1}, vlkStatusOk,
       {1, 1, 1}, {}, f32 ? 1e-2 : 1e-4, -1, 20},
      {"start-row test decided by its double comparison (float)", 4, {2, -2, -2, 0, 0, 1, 1, 2, -1, -1, -1, -2, 2, -2, 2, 0},
       vlkStatusOk, {}, {}, 0, -1},
      {"complex pair whose rotation hypot squares overflow", 2, {big, -3 * big, 2 * big, 2 * big}, vlkStatusOk,
       {1.5 * big, 1.5 * big}, {2.3979157616563596 * big, -2.3979157616563596 * big}, 1e-5 * big, 0},
      {"column whose squares overflow in the reduction: finite values", 3, {3, 2, huge, 2, -3, 0, 0, 0, 1},
       vlkStatusOk, {}, {}, 0, 0},
      {"NaN: budget runs out, nothing written", 3, {1, 2, 3, 4, nan, 6, 7, 8, 9}, vlkStatusNotConverged, {}, {}, 0,
       90},
  };
  if (f32)
    v.push_back({"small scale: solved as 4^k A", 2, {1e-8, 2e-8, 3e-8, 4e-8}, vlkStatusOk,
                 {-3.7228132326901431e-09, 5.3722813232690143e-08}, {0, 0}, 1e-14, -1});
  else
    v.push_back({"double eigenvalue 2", 2, {3, 1, -1, 1}, vlkStatusOk, {2, 2}, {0, 0}, 1e-7, 0});
  return v;
}

TYPED_TEST(EigenValuesTest, WorkedExamples) {
  using T = TypeParam;
  this->threads(1);
  for (const Example& e : examples<T>()) {
    const std::vector<T> a(e.a.begin(), e.a.end());
    // Starts at a value no example expects, so a counter that was not set would be noticed.
    int sweeps = -2;
    const Ref<T> ref = refValues(a, e.n, &sweeps);
    if (e.sweeps >= 0) {
      EXPECT_EQ(sweeps, e.sweeps) << e.what;
    }
    // More than 10 sweeps on one block means the first exceptional shift was really used, more
    // than 20 means the second one too. This is checked in double only, because float may take a
    // different path.
    if (e.longestAbove >= 0 && sizeof(T) == 8) {
      EXPECT_GT(ref.longest, e.longestAbove) << e.what;
    }
    for (Form f : kForms) {
      vt::Operand<T> src(shapeOf(layoutOf(f), e.n, 1, 3));
      src.fill([&](int, int r, int c) { return a[std::size_t(r) * e.n + c]; });
      Out<T> out(e.n, 1);
      vt::Plain<T> buf(std::size_t(e.n) * (e.n + 5));
      ASSERT_EQ(call(f, src, out.re.data(), out.im.data(), e.n, 1, buf.data()), e.st) << e.what << " " << name(f);
      EXPECT_TRUE(matches(out, {ref}, e.n)) << e.what << " " << name(f);
      if (e.st == vlkStatusOk) {
        double sum = 0, trace = 0;
        for (int j = 0; j < e.n; ++j) {
          EXPECT_TRUE(std::isfinite(out.re.get(j)) && std::isfinite(out.im.get(j))) << e.what << " value " << j;
          sum += double(out.re.get(j));
          trace += e.a[std::size_t(j) * e.n + j];
        }
        EXPECT_NEAR(sum, trace, 1e-4 * (1 + std::fabs(trace))) << e.what;
      }
      for (std::size_t j = 0; j < e.re.size(); ++j) {
        EXPECT_NEAR(double(out.re.get(j)), e.re[j], e.tol) << e.what << " re " << j;
        if (e.im.empty()) continue;
        EXPECT_NEAR(double(out.im.get(j)), e.im[j], e.tol) << e.what << " im " << j;
        if (e.im[j] == 0) {
          EXPECT_TRUE(vt::sameBits(out.im.get(j), T(0))) << e.what << " imaginary part not +0";
        }
      }
      if (e.n == 1) {  // order 1 writes scratch element 0 only
        for (std::size_t k = 1; k < buf.size(); ++k)
          EXPECT_TRUE(vt::sameBits(buf.get(k), canary<T>())) << "scratch element " << k;
      }
    }
  }
}

// Tolerance boundaries of order 2 (H = A^T, so c = A(0, 1) and b = A(1, 0)):
// the split at eps, the exchange at tiny, equal diagonals at tiny, and the
// real-or-complex threshold 4*eps. Values bit for bit as transcribed, and
// near their closed forms in the order the case gives them.
TYPED_TEST(EigenValuesTest, OrderTwoBoundaries) {
  using T = TypeParam;
  const T eps = K<T>::eps, tiny = K<T>::tiny, e4 = K<T>::eps4;
  // The nextafter steps below hit each threshold exactly and then the neighbouring number, next
  // for the one above and prev for the one below. Each row has an entry of magnitude 1 or more, so
  // refValues does not rescale and the thresholds apply to the entries as given.
  const T up = std::nextafter(T(1), T(2)) - T(1);  // spacing at 1, equals eps
  auto next = [](T v) { return std::nextafter(v, T(1)); };
  auto prev = [](T v) { return std::nextafter(v, T(0)); };
  const double r4 = std::sqrt(double(e4)), rb = std::sqrt(double(prev(e4)));
  struct Row {
    const char* what;
    T a[4];
    double re0, im0, re1, im1, tol;
  };
  // The last two rows differ by one unit in z yet return their values in opposite order. At 4*eps
  // the direct formula has p = 0 and zz = -r, so 1 - r4 comes first. Just below it the rotation is
  // the identity, c2 is positive and 1 + rb comes first.
  const Row rows[] = {
      {"subdiagonal equal to eps splits", {1, eps, 5, 2}, 1, 0, 2, 0, 0},
      {"subdiagonal above eps: block, real pair", {1, next(eps), 5, 2}, 1, 0, 2, 0, 1e-6},
      {"b equal to tiny: exchange", {1, 5, tiny, 2}, 2, 0, 1, 0, 0},
      {"b above tiny: real pair in the other order", {1, 5, next(tiny), 2}, 1, 0, 2, 0, 1e-6},
      {"diagonals tiny apart, opposite signs: pair as it stands", {tiny, 1, -1, 0}, double(tiny), 1, 0, -1, 0},
      {"diagonals more than tiny apart: rotation, equal real parts", {next(tiny), 1, -1, 0}, 0, 1, 0, -1, 1e-6},
      {"discriminant equal to 4*eps: real", {1, e4, 1, 1}, 1 - r4, 0, 1 + r4, 0, 4 * double(up)},
      {"discriminant below 4*eps: rotation, real", {1, prev(e4), 1, 1}, 1 + rb, 0, 1 - rb, 0, 1e-3 * rb},
  };
  for (const Row& r : rows) {
    const std::vector<T> a(r.a, r.a + 4);
    VlkStatusCode st;
    std::vector<T> re, im;
    valuesOf(a, 2, &st, &re, &im);
    ASSERT_EQ(st, vlkStatusOk) << r.what;
    const Ref<T> ref = refValues(a, 2);
    for (int j = 0; j < 2; ++j)
      EXPECT_TRUE(vt::sameBits(re[j], ref.re[j]) && vt::sameBits(im[j], ref.im[j])) << r.what << " value " << j;
    EXPECT_NEAR(double(re[0]), r.re0, r.tol) << r.what;
    EXPECT_NEAR(double(im[0]), r.im0, r.tol) << r.what;
    EXPECT_NEAR(double(re[1]), r.re1, r.tol) << r.what;
    EXPECT_NEAR(double(im[1]), r.im1, r.tol) << r.what;
    EXPECT_TRUE(wellFormed(re, im)) << r.what;
  }
}

// Tiny subdiagonal column: no reflection, and the entries do not reach the values.
TYPED_TEST(EigenValuesTest, TinyColumnBelowSubdiagonal) {
  using T = TypeParam;
  // A subnormal value: its square underflows to zero, so the column norm is below tiny and the
  // reflection is skipped. The entries are then cleared with the rest below the subdiagonal.
  const T t = sizeof(T) == 4 ? T(1e-39) : T(1e-309);
  // A(0, 2) and A(0, 3) are H(2, 0) and H(3, 0): below tiny in norm.
  const std::vector<T> a = {1, 2, t, t, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5};
  VlkStatusCode st;
  std::vector<T> re, im;
  valuesOf(a, 4, &st, &re, &im);
  const Ref<T> ref = refValues(a, 4);
  ASSERT_EQ(st, ref.st);
  for (int j = 0; j < 4; ++j) EXPECT_TRUE(vt::sameBits(re[j], ref.re[j]) && vt::sameBits(im[j], ref.im[j]));
}

// Budget per matrix: seven cyclic permutations converge although together
// they use more sweeps than one matrix may.
TEST(EigenValuesBudget, PerMatrix) {
  vt::ThreadCount tc(1);
  const int n = 3, count = 7;
  vt::Operand<double> src(shapeOf(Layout::S, n, count, 0));
  // The same permutation as in the worked examples, where double needs 14 sweeps. Seven of them
  // take 98, more than the 90 allowed for one matrix of order 3, so a budget carried over between
  // matrices would fail here.
  src.fill([](int, int r, int c) { return (c == (r + 2) % 3) ? 1.0 : 0.0; });
  Out<double> out(n, count);
  std::vector<double> buf(n * (n + 5));
  ASSERT_EQ(vlkmEigenValues_ma_64f(src.p(), src.objStride(), src.rowStride(), src.elemStride(), out.re.data(),
                                   out.im.data(), n, count, buf.data()),
            vlkStatusOk);
  for (int m = 0; m < count; ++m) {
    EXPECT_NEAR(out.re.get(m * 3 + 2), 1.0, 1e-12);
    EXPECT_NEAR(out.im.get(m * 3 + 0), 0.8660254037844386, 1e-12);
  }
}

// Pointer-per-object: shared entries, reversed memory order, offset and strides.
TYPED_TEST(EigenValuesTest, PointerPerObjectAddressing) {
  using T = TypeParam;
  this->threads(1);
  const int n = 3, es = int(sizeof(T));
  const T mats[2][9] = {{0, 1, 0, -1, 0, 0, 0, 0, 7}, {4, 1, 2, 0, 3, 5, 0, 0, 6}};
  // Two matrices, rows of ten elements, elements two apart, 16 bytes in,
  // stored in reverse of their array order.
  std::vector<T> mem(2 * 40 + 16);
  const T* ptr[3];
  for (int k = 0; k < 2; ++k) {
    char* base = reinterpret_cast<char*>(mem.data()) + (1 - k) * 40 * es;
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) std::memcpy(base + 16 + r * 10 * es + c * 2 * es, &mats[k][r * n + c], sizeof(T));
    ptr[k] = reinterpret_cast<const T*>(base);
  }
  // The third entry points at the first matrix again. Its values must be the same bits, which
  // would not hold if solving a matrix altered its source.
  ptr[2] = ptr[0];
  std::vector<T> re(9), im(9), buf(n * (n + 5));
  ASSERT_EQ(Api<T>::maL(const_cast<const T**>(ptr), 16, 10 * es, 2 * es, re.data(), im.data(), n, 3, buf.data()),
            vlkStatusOk);
  for (int j = 0; j < 3; ++j) {
    EXPECT_TRUE(vt::sameBits(re[j], re[6 + j]) && vt::sameBits(im[j], im[6 + j]));
    const std::vector<T> a(mats[0], mats[0] + 9);
    const Ref<T> r0 = refValues(a, n);
    EXPECT_TRUE(vt::sameBits(re[j], r0.re[j]) && vt::sameBits(im[j], r0.im[j]));
  }
  EXPECT_NEAR(double(re[2]), 7.0, 1e-5);
  EXPECT_NEAR(double(im[0]), 1.0, 1e-5);
  EXPECT_NEAR(double(re[3]), 6.0, 1e-4);
}

// Standard layout with overlapping matrices: each is read at its own address.
TYPED_TEST(EigenValuesTest, OverlappingMatrices) {
  using T = TypeParam;
  this->threads(1);
  const int n = 3, count = 4, es = int(sizeof(T));
  // The object stride is one row, so matrix m consists of rows m to m + 2 and shares two rows with
  // the next one. 18 elements hold all four.
  std::vector<T> mem(9 + 3 * (count - 1));
  std::mt19937 g(12);
  for (auto& x : mem) x = vt::uniform<T>(g, -2, 2);
  std::vector<T> re(n * count), im(n * count), buf(n * (n + 5));
  ASSERT_EQ(Api<T>::ma(mem.data(), 3 * es, 3 * es, es, re.data(), im.data(), n, count, buf.data()), vlkStatusOk);
  for (int m = 0; m < count; ++m) {
    const Ref<T> r = refValues(std::vector<T>(mem.begin() + 3 * m, mem.begin() + 3 * m + 9), n);
    for (int j = 0; j < n; ++j) EXPECT_TRUE(vt::sameBits(re[m * n + j], r.re[j])) << "m=" << m;
  }
}

// ---- argument checks ---------------------------------------------------------------------
// Ids of the arguments a step makes bad.
enum Bad { kSrc, kBuf, kRe, kIm, kOrder, kCount, kOff, kObj, kRow, kEl };

TYPED_TEST(EigenValuesTest, CheckOrder) {
  using T = TypeParam;
  this->threads(1);
  const int n = 3, count = 2;
  const VlkStatusCode np = vlkStatusNullPointer, bs = vlkStatusBadSize, bc = vlkStatusBadCount,
                      bst = vlkStatusBadStride, bo = vlkStatusBadPtrOffset;
  for (Form f : kForms) {
    vt::Operand<T> src(shapeOf(layoutOf(f), n, single(f) ? 1 : count, 1));
    src.fill([](int m, int r, int c) { return T(m + r * 3 + c); });
    // The list gives the order in which the checks take effect: with several bad arguments the
    // status of the earliest entry is expected. The pointers come first, then order and count,
    // then the offset and strides that the form has, with the object stride ahead of row and
    // element stride.
    std::vector<vt::Step> order = {{kSrc, np}, {kBuf, np}, {kRe, np}, {kIm, np}, {kOrder, bs}};
    if (!single(f)) order.push_back({kCount, bc});
    switch (f) {
      case Form::M: order.insert(order.end(), {{kRow, bst}, {kEl, bst}}); break;
      case Form::MP: order.push_back({kOff, bo}); break;
      case Form::MA: order.insert(order.end(), {{kObj, bst}, {kRow, bst}, {kEl, bst}}); break;
      case Form::MAL: order.insert(order.end(), {{kOff, bo}, {kRow, bst}, {kEl, bst}}); break;
      case Form::MAP: order.insert(order.end(), {{kOff, bo}, {kObj, bst}}); break;
    }
    Out<T> out(n, count);
    vt::Plain<T> buf(std::size_t(n) * (n + 5));
    int k = 0;
    auto run = [&](const std::vector<int>& bad) {
      using A = Api<T>;
      // k changes with each call, so a bad order alternates between 0 and -1 and a bad count
      // between 0 and -2, and the bad strides and offsets vary as well.
      ++k;
      auto B = [&](int id) { return vt::has(bad, id); };
      T* re = B(kRe) ? nullptr : out.re.data();
      T* im = B(kIm) ? nullptr : out.im.data();
      T* b = B(kBuf) ? nullptr : buf.data();
      const int ord = B(kOrder) ? (k % 2 ? 0 : -1) : n, cnt = B(kCount) ? (k % 2 ? 0 : -2) : count;
      const int off = B(kOff) ? vt::badOffset<T>(k) : src.ptrOffset();
      const int obj = B(kObj) ? vt::badStride<T>(k) : src.objStride();
      const int row = B(kRow) ? vt::badStride<T>(k) : src.rowStride();
      const int el = B(kEl) ? vt::badStride<T>(k) : src.elemStride();
      const T* p = B(kSrc) ? nullptr : reinterpret_cast<const T*>(src.addr(0, 0, 0));
      const T** pp = B(kSrc) ? nullptr : src.cpp();
      switch (f) {
        case Form::M: return A::m(p, row, el, re, im, ord, b);
        case Form::MP: return A::mP(pp, off, re, im, ord, b);
        case Form::MA: return A::ma(B(kSrc) ? nullptr : src.p(), obj, row, el, re, im, ord, cnt, b);
        case Form::MAL: return A::maL(pp, off, row, el, re, im, ord, cnt, b);
        default: return A::maP(pp, off, obj, re, im, ord, cnt, b);
      }
    };
    vt::expectOrder(order, run, name(f));
    // A failed check writes nothing.
    for (std::size_t j = 0; j < std::size_t(n) * count; ++j)
      EXPECT_TRUE(vt::sameBits(out.re.get(j), canary<T>()) && vt::sameBits(out.im.get(j), canary<T>()));
  }
  // Object stride tested also for count 1; order 1 passes with a non-null buffer.
  vt::Operand<T> one(shapeOf(Layout::S, 1, 1, 0));
  one.set(0, 0, 0, T(2));
  T re = 0, im = 1, b = 0;
  // An object stride of 0 is refused even though a single matrix would not need it. The
  // one-element scratch b is enough for the following call, as order 1 touches only element 0.
  EXPECT_EQ(Api<T>::ma(one.p(), 0, int(sizeof(T)), int(sizeof(T)), &re, &im, 1, 1, &b), vlkStatusBadStride);
  EXPECT_EQ(Api<T>::ma(one.p(), int(sizeof(T)), int(sizeof(T)), int(sizeof(T)), &re, &im, 1, 1, &b), vlkStatusOk);
  EXPECT_EQ(re, T(2));
  EXPECT_TRUE(vt::sameBits(im, T(0)));
}

// ---- scratch-size queries -------------------------------------------------------------------
TEST(EigenValuesBufSize, Table) {
  struct Row {
    int order;
    int bytes[4];  // EigenValues 32f, 64f; EigenValuesVectors 32f, 64f
  };
  // The sizes are n*(n + 5) elements for values and n*(3n + 5) with vectors: order 3 gives 24 * 4
  // = 96 and 42 * 4 = 168 bytes. A 0 marks a combination that is not checked. The last two rows
  // are the largest orders whose byte count still fits an int.
  const Row rows[] = {{1, {24, 48, 32, 64}},
                      {3, {96, 192, 168, 336}},
                      {10, {600, 1200, 1400, 2800}},
                      {23167, {23167 * 23172 * 4, 0, 0, 0}},
                      {9458, {0, 0, 0, 9458 * (3 * 9458 + 5) * 8}}};
  decltype(&vlkmEigenValuesGetBufSize_32f) q[4] = {vlkmEigenValuesGetBufSize_32f, vlkmEigenValuesGetBufSize_64f,
                                                    vlkmEigenValuesVectorsGetBufSize_32f,
                                                    vlkmEigenValuesVectorsGetBufSize_64f};
  for (const Row& r : rows)
    for (int k = 0; k < 4; ++k) {
      if (r.bytes[k] == 0) continue;
      int size = -1;
      EXPECT_EQ(q[k](r.order, &size), vlkStatusOk);
      EXPECT_EQ(size, r.bytes[k]) << "query " << k << " order " << r.order;
    }
  // The first order of each query whose byte count exceeds INT_MAX. For the first, 23168 * 23173 *
  // 4 = 2147488256, just above 2147483647.
  const int tooLarge[4] = {23168, 16382, 13377, 9459};
  for (int k = 0; k < 4; ++k) {
    int size = 77;
    EXPECT_EQ(q[k](0, &size), vlkStatusBadSize);
    EXPECT_EQ(q[k](-1, &size), vlkStatusBadSize);
    // A null output wins over a bad order, so the pointer is checked first. The size must also
    // keep its old value of 77 after the failures.
    EXPECT_EQ(q[k](0, nullptr), vlkStatusNullPointer);
    EXPECT_EQ(q[k](5, nullptr), vlkStatusNullPointer);
    EXPECT_EQ(q[k](tooLarge[k], &size), vlkStatusBadSize) << "query " << k;
    EXPECT_EQ(size, 77);
  }
}

// Every order up to INT_MAX: Ok with the exact byte count, or vlkStatusBadSize
// with the output untouched once the count exceeds INT_MAX (the count grows
// with the order, so every order from the first that does not fit on is
// BadSize). Every order below 2^17, every 1009th above, the top orders, and
// orders whose product wraps in 64 bits.
TEST(EigenValuesBufSize, ExactOrBadSizeUpToIntMax) {
  struct Query {
    decltype(&vlkmEigenValuesGetBufSize_32f) f;
    int k, elemSize;
  };
  const Query qs[4] = {{vlkmEigenValuesGetBufSize_32f, 1, 4},
                       {vlkmEigenValuesGetBufSize_64f, 1, 8},
                       {vlkmEigenValuesVectorsGetBufSize_32f, 3, 4},
                       {vlkmEigenValuesVectorsGetBufSize_64f, 3, 8}};
  std::vector<int> orders;
  for (int n = 1; n < (1 << 17); ++n) orders.push_back(n);
  // The counter is long long because the last step goes past INT_MAX, which would overflow an int.
  for (long long n = 1 << 17; n <= INT_MAX; n += 1009) orders.push_back(int(n));
  for (int d = 0; d < 2000; ++d) orders.push_back(INT_MAX - d);
  for (int n : {1073741822, 1518500248, 1518500249, 2147483646}) orders.push_back(n);
  for (const Query& q : qs) {
    int mismatches = 0;
    for (int n : orders) {
      // Evaluated in 128 bits, since for the largest orders the exact byte count does not fit in
      // 64 and a reference that wraps could agree with a query that wraps in the same way.
      const __int128 exact = __int128(n) * (__int128(q.k) * n + 5) * q.elemSize;
      int size = -77;
      const VlkStatusCode st = q.f(n, &size);
      const bool ok = exact <= INT_MAX ? st == vlkStatusOk && size == int(exact)
                                       : st == vlkStatusBadSize && size == -77;
      // At most five failures per query are reported, because a wrong formula would otherwise fail
      // for a huge number of orders.
      if (!ok && ++mismatches <= 5)
        ADD_FAILURE() << "k=" << q.k << " elemSize=" << q.elemSize << " order " << n << ": status " << st
                      << " size " << size;
    }
  }
}

}  // namespace
