// Test-side transcription of the double eigenvector pipeline of one matrix,
// written step by step from its description with plain loops: copy-in as the
// transpose, Householder reduction and the orthogonal factor, the
// double-shift QR iteration to real Schur form with the standardisation of
// 2x2 blocks, the vector step (backward for the right vectors, forward for
// the left ones, each block solved by the pivoted small solver), the
// back-transformation, the normalisation. Everything in double with the
// shifts in double. Beyond the description, as the kernels mend them: the
// forward substitution scales its partial vector down before an update that
// could overflow, and a real column whose squares overflow is divided by its
// largest magnitude before it is normalised.
//
// Two variants of the description: `Left` (the Left family's single-matrix
// kernels, and with the backward step the Right family's double arrays) and
// `Both` (the Left family's double arrays). They differ in how a few
// negations are written (0 - x or -x), which shows in the signs of zeros,
// and in the order of the reduction's long sums (`Both`: lanes whose split
// depends on the scratch address).
#pragma once

#include <cmath>
#include <vector>

namespace ref {

enum class Variant { Left, Both };

constexpr double kEps = 0x1p-52, kTiny = 0x1p-1021, kBig = 0x1p1020;

struct Mat {
  int n = 0;
  std::vector<double> e;  // column-major
  explicit Mat(int n_ = 0) : n(n_), e(std::size_t(n_) * n_, 0.0) {}
  double& operator()(int r, int c) { return e[std::size_t(c) * n + r]; }
  double operator()(int r, int c) const { return e[std::size_t(c) * n + r]; }
};

struct Outcome {
  int st = 0;                    // 0, -205 (not converged), -2 (near-singular block)
  std::vector<double> re, im;    // values
  std::vector<bool> written;     // value positions written
  Mat v;                         // vector columns (only when st == 0)
};

inline double maxd(double a, double b) { return a > b ? a : b; }
inline bool neg(double v) { return v < 0; }  // sign(v) = -1
inline double zm(Variant var, double v) { return var == Variant::Left ? 0.0 - v : -v; }

// hyp of two values: big * sqrt(1 + (small*small)/(big*big)), big when small < tiny.
inline double hyp(double s, double t) {
  const double a = std::fabs(s), b = std::fabs(t);
  const double big = a > b ? a : b, small = b < a ? b : a;
  if (small < kTiny) return big;
  return big * std::sqrt(1 + (small * small) / (big * big));
}

// Sum of the terms: in order, or (lanes) as the vector path sums a run whose
// deciding vector lies at byte address `at` (modulo 16): the head elements
// before the 16-byte boundary into p0, blocks of 8 with element j into
// p(j mod 4), (p0 + p2) + (p1 + p3), then the rest in order; the path needs
// an address that is a multiple of 8 and at least head + 8 terms.
inline double runSum(bool lanes, std::size_t at, const std::vector<double>& t) {
  const std::size_t len = t.size(), head = (16 - at % 16) % 16 / 8;
  double s = 0;
  if (!lanes || at % 8 != 0 || len < head + 8) {
    for (double v : t) s = s + v;
    return s;
  }
  double p[4] = {0, 0, 0, 0};
  std::size_t k = 0;
  for (; k < head; ++k) p[0] = p[0] + t[k];
  for (; k + 8 <= len; k += 8)
    for (std::size_t j = 0; j < 8; ++j) p[j % 4] = p[j % 4] + t[k + j];
  s = (p[0] + p[2]) + (p[1] + p[3]);
  for (; k < len; ++k) s = s + t[k];
  return s;
}

// Reflector: (alpha, x) -> (beta, 0); returns tau, alpha becomes beta. The
// squares summed as runSum with x at byte address `at`.
inline double reflector(double& alpha, std::vector<double*> x, bool lanes = false, std::size_t at = 0) {
  if (x.empty()) return 0;
  std::vector<double> sq;
  for (double* p : x) sq.push_back(*p * *p);
  const double s = runSum(lanes, at, sq);
  const double xnorm = std::sqrt(s);
  if (xnorm < kTiny) return 0;
  const double r = hyp(alpha, xnorm);
  const double beta = alpha < 0 ? r : -r;
  const double tau = (beta - alpha) / beta;
  const double q = 1 / (0 - (beta - alpha));
  for (double* p : x) *p = *p * q;
  alpha = beta;
  return tau;
}

// Reduction of M to Hessenberg form, Z formed from the reflectors. With
// lanes the long sums follow the vector path of a scratch whose M starts at
// byte address `base` (modulo 16) with Z right after it.
inline void hessenberg(Mat& M, Mat& Z, bool lanes = false, std::size_t base = 0) {
  const int n = M.n;
  auto atM = [&](int r, int c) { return base + std::size_t(c * n + r) * 8; };
  auto atZ = [&](int r, int c) { return base + std::size_t(n * n + c * n + r) * 8; };
  std::vector<double> tau(n, 0.0), w(n);
  for (int i = 0; i + 1 < n; ++i) {
    double alpha = M(i + 1, i);
    std::vector<double*> x;
    for (int r = i + 2; r < n; ++r) x.push_back(&M(r, i));
    const double t = reflector(alpha, x, lanes, atM(i + 2, i));
    tau[i] = t;
    M(i + 1, i) = 1;
    const int L = n - i - 1;
    if (std::fabs(t) > kTiny) {
      for (int r = 0; r < n; ++r) {
        double s = 0;
        for (int c = 0; c < L; ++c) s = s + M(r, i + 1 + c) * M(i + 1 + c, i);
        w[r] = s;
      }
      for (int c = 0; c < L; ++c)
        for (int r = 0; r < n; ++r) M(r, i + 1 + c) = M(r, i + 1 + c) - (t * M(i + 1 + c, i)) * w[r];
      for (int c = 0; c < L; ++c) {
        std::vector<double> t;
        for (int j = 0; j < L; ++j) t.push_back(M(i + 1 + j, i + 1 + c) * M(i + 1 + j, i));
        w[c] = runSum(lanes, atM(i + 1, i), t);
      }
      for (int c = 0; c < L; ++c)
        for (int j = 0; j < L; ++j)
          M(i + 1 + j, i + 1 + c) = M(i + 1 + j, i + 1 + c) - (t * w[c]) * M(i + 1 + j, i);
    }
    M(i + 1, i) = alpha;
  }
  // Z: column 0 is e_0; column q holds the vector of reflector q-1 below its diagonal.
  Z = Mat(n);
  Z(0, 0) = 1;
  for (int q = 1; q < n; ++q)
    for (int r = q + 1; r < n; ++r) Z(r, q) = M(r, q - 1);
  Z(n - 1, n - 1) = 1 - tau[n - 2];
  for (int i = n - 3; i >= 0; --i) {
    const int d = i + 1;
    Z(d, d) = 1;
    if (std::fabs(tau[i]) > kTiny) {
      std::vector<double> wc(n);
      for (int c = d + 1; c < n; ++c) {
        std::vector<double> t;
        for (int r = d; r < n; ++r) t.push_back(Z(r, c) * Z(r, d));
        wc[c] = runSum(lanes, atZ(d, d), t);
      }
      for (int c = d + 1; c < n; ++c)
        for (int r = d; r < n; ++r) Z(r, c) = Z(r, c) - (wc[c] * tau[i]) * Z(r, d);
    }
    for (int r = d + 1; r < n; ++r) Z(r, d) = (0 - tau[i]) * Z(r, d);
    Z(d, d) = 1 - tau[i];
  }
  for (int c = 0; c + 2 < n; ++c)
    for (int r = c + 2; r < n; ++r) M(r, c) = 0;
}

// Standardisation of the 2x2 block at rows i-1, i with its rotation.
inline void standardise(Variant var, Mat& H, Mat& Z, int i, Outcome& o) {
  const int n = H.n;
  double a = H(i - 1, i - 1), b = H(i - 1, i), c = H(i, i - 1), d = H(i, i);
  double cs = 1, sn = 0;
  const double temp = a - d;
  if (std::fabs(c) <= kTiny) {
  } else if (std::fabs(b) <= kTiny) {
    std::swap(a, d);
    b = -c;
    c = 0;
    cs = 0, sn = 1;
  } else if (std::fabs(temp) <= kTiny && neg(b) != neg(c)) {
  } else {
    const double p = 0.5 * temp;
    const double bcmax = std::fabs(b) > std::fabs(c) ? std::fabs(b) : std::fabs(c);
    const double bcmin = std::fabs(b) > std::fabs(c) ? std::fabs(c) : std::fabs(b);
    const double bcmis = neg(b) == neg(c) ? bcmin : -bcmin;
    const double scale = std::fabs(p) > bcmax ? std::fabs(p) : bcmax;
    const double z = (p / scale) * p + (bcmax / scale) * bcmis;
    if (z >= 4 * kEps) {
      const double r = std::sqrt(scale) * std::sqrt(z);
      const double zz = p > 0 ? p + r : p - r;
      a = d + zz;
      d = d - bcmis * (bcmax / zz);
      const double tau = hyp(c, zz);
      cs = zz / tau;
      sn = c / tau;
      b = b - c;
      c = 0;
    } else {
      const double sigma = b + c;
      const double tau = hyp(sigma, temp);
      cs = std::sqrt((1 + std::fabs(sigma) / tau) * 0.5);
      if (var == Variant::Left) {
        sn = neg(sigma) ? p / (tau * cs) : (0 - p) / (tau * cs);
      } else {
        const double q = (0 - p) / (tau * cs);
        sn = neg(sigma) ? 0 - q : q;
      }
      const double aa = a * cs + b * sn, bb = b * cs - a * sn, cc = c * cs + d * sn, dd = d * cs - c * sn;
      b = dd * sn + bb * cs;
      c = cc * cs - aa * sn;
      const double t =
          var == Variant::Left ? 0.5 * ((aa + dd) * cs + (cc - bb) * sn) : 0.5 * ((dd + aa) * cs + ((0 - bb) + cc) * sn);
      a = d = t;
      if (std::fabs(c) > kTiny && std::fabs(b) > kTiny) {
        if (neg(b) == neg(c)) {
          const double sab = std::sqrt(std::fabs(b)), sac = std::sqrt(std::fabs(c));
          double h = sab * sac;
          if (c < 0) h = -h;
          const double rho = 1 / std::sqrt(std::fabs(b + c));
          a = t + h;
          d = t - h;
          b = b - c;
          c = 0;
          const double cs1 = (cs * sab - sn * sac) * rho, sn1 = (cs * sac + sn * sab) * rho;
          cs = cs1, sn = sn1;
        }
      } else if (std::fabs(c) > kTiny && std::fabs(b) <= kTiny) {
        b = -c;
        c = 0;
        const double cs1 = var == Variant::Left ? 0 - sn : -sn;
        sn = cs;
        cs = cs1;
      }
    }
  }
  const double w = std::fabs(c) > kTiny ? std::sqrt(std::fabs(b)) * std::sqrt(std::fabs(c)) : 0.0;
  H(i - 1, i - 1) = a, H(i - 1, i) = b, H(i, i - 1) = c, H(i, i) = d;
  o.re[i - 1] = a, o.im[i - 1] = w, o.re[i] = d, o.im[i] = 0 - w;
  o.written[i - 1] = o.written[i] = true;
  auto rot = [&](double& x, double& y) {
    const double x0 = x, y0 = y;
    x = cs * x0 + sn * y0;
    y = cs * y0 - sn * x0;
  };
  for (int j = i + 1; j < n; ++j) rot(H(i - 1, j), H(i, j));
  for (int r = 0; r <= i - 2; ++r) rot(H(r, i - 1), H(r, i));
  for (int r = 0; r < n; ++r) rot(Z(r, i - 1), Z(r, i));
}

// Double-shift QR iteration to real Schur form; false when the budget ran out.
inline bool schur(Variant var, Mat& H, Mat& Z, Outcome& o) {
  const int n = H.n;
  const double smlnum = (double(n) / kEps) * kTiny;
  int i = n - 1, itn = 30 * n;
  while (i >= 0) {
    int l = 0, its = 0;
    while (its < itn) {
      int k = i;
      for (; k > l; --k) {
        double s = std::fabs(H(k - 1, k - 1)) + std::fabs(H(k, k));
        if (s <= kTiny) {
          s = 0;
          for (int c = l; c <= i; ++c) {
            double cs = 0;
            for (int r = l; r <= c; ++r) cs = cs + std::fabs(H(r, c));
            if (cs > s) s = cs;
          }
        }
        if (std::fabs(H(k, k - 1)) <= maxd(kEps * s, smlnum)) break;
      }
      l = k;
      if (l > 0) H(l, l - 1) = 0;
      if (l >= i - 1) break;
      double x, y, w;
      if (its == 10 || its == 20) {
        const double t = std::fabs(H(i, i - 1)) + std::fabs(H(i - 1, i - 2));
        x = 0.75 * t + H(i, i);
        y = x;
        w = (-0.4375 * t) * t;
      } else {
        x = H(i, i), y = H(i - 1, i - 1), w = H(i, i - 1) * H(i - 1, i);
        const double disc = ((y - x) * 0.5) * ((y - x) * 0.5) + w;
        if (disc > kTiny) {
          const double r = std::sqrt(disc), ave = (x + y) * 0.5;
          const double den = -x > y ? ave - r : r + ave;
          x = std::fabs(y) > std::fabs(x) ? (x * y - w) * (1 / den) : den;
          y = x;
          w = 0;
        }
      }
      int m = i - 2;
      double f[3];
      for (;; --m) {
        const double h11 = H(m, m), h21 = H(m + 1, m), h12 = H(m, m + 1), h22 = H(m + 1, m + 1);
        const double xs = x - h11, ys = y - h11;
        f[0] = (xs * ys - w) / h21 + h12;
        f[1] = ((h22 - h11) - xs) - ys;
        f[2] = H(m + 2, m + 1);
        const double q = 1 / ((std::fabs(f[0]) + std::fabs(f[1])) + std::fabs(f[2]));
        f[0] *= q, f[1] *= q, f[2] *= q;
        if (m == l) break;
        const double h00 = H(m - 1, m - 1), h10 = H(m, m - 1);
        if ((std::fabs(f[0]) * ((std::fabs(h00) + std::fabs(h11)) + std::fabs(h22))) * kEps >=
            std::fabs(h10) * (std::fabs(f[1]) + std::fabs(f[2])))
          break;
      }
      for (int k2 = m; k2 < i; ++k2) {
        const int nr = std::min(3, i - k2 + 1);
        if (k2 > m)
          for (int q = 0; q < nr; ++q) f[q] = H(k2 + q, k2 - 1);
        std::vector<double*> tail;
        for (int q = 1; q < nr; ++q) tail.push_back(&f[q]);
        const double tau = reflector(f[0], tail);
        if (k2 > m) {
          H(k2, k2 - 1) = f[0];
          H(k2 + 1, k2 - 1) = 0;
          if (k2 < i - 1) H(k2 + 2, k2 - 1) = 0;
        } else if (m > l) {
          H(m, m - 1) = 0 - H(m, m - 1);
        }
        const double u1 = f[1], u2 = nr == 3 ? f[2] : 0, t1 = tau, t2 = tau * u1, t3 = tau * u2;
        auto apply = [&](double& p0, double& p1, double& p2) {
          if (nr == 3) {
            const double g = (u1 * p1 + p0) + u2 * p2;
            p0 = p0 - t1 * g, p1 = p1 - t2 * g, p2 = p2 - t3 * g;
          } else {
            const double g = u1 * p1 + p0;
            p0 = p0 - t1 * g, p1 = p1 - t2 * g;
          }
        };
        double dummy = 0;
        for (int c = k2; c < n; ++c) apply(H(k2, c), H(k2 + 1, c), nr == 3 ? H(k2 + 2, c) : dummy);
        const int last = nr == 3 ? std::min(k2 + 3, i) : i;
        for (int r = 0; r <= last; ++r) apply(H(r, k2), H(r, k2 + 1), nr == 3 ? H(r, k2 + 2) : dummy);
        for (int r = 0; r < n; ++r) apply(Z(r, k2), Z(r, k2 + 1), nr == 3 ? Z(r, k2 + 2) : dummy);
      }
      ++its;
    }
    if (l < i - 1) return false;
    if (l == i) {
      o.re[i] = H(i, i), o.im[i] = 0, o.written[i] = true;
    } else {
      standardise(var, H, Z, i, o);
    }
    itn -= its;
    i = l - 1;
  }
  return true;
}

// ---- small solver -------------------------------------------------------------------

struct Sol {
  double x[2][2] = {{0, 0}, {0, 0}};  // row r: real, imaginary
  double scale = 1, xnorm = 0;
  bool singular = false;
};
constexpr int kPiv[4][4] = {{0, 1, 2, 3}, {1, 0, 3, 2}, {2, 3, 0, 1}, {3, 2, 1, 0}};

// (d - wr) x = scale b, or (d - wr + i s) x = scale b.
inline Sol solve1(double d, double wr, bool cplx, double s, double smin, double bignum, double br, double bi) {
  Sol o;
  if (!cplx) {
    double c = d - wr;
    double cnorm = std::fabs(c);
    if (smin > cnorm) c = smin;
    cnorm = maxd(smin, cnorm);
    const double bnorm = std::fabs(br);
    if (cnorm < 1 && bnorm > 1 && bnorm > cnorm * kBig) o.scale = 1 / bnorm;
    o.x[0][0] = (o.scale * br) / c;
    o.xnorm = std::fabs(o.x[0][0]);
    return o;
  }
  double cr = d - wr, ci = s;
  double cnorm = std::fabs(cr) + std::fabs(ci);
  if (smin > cnorm) cr = smin, ci = 0;
  cnorm = maxd(smin, cnorm);
  const double bnorm = std::fabs(br) + std::fabs(bi);
  if (cnorm < 1 && bnorm > 1 && bnorm > cnorm * bignum) o.scale = 1 / bnorm;
  const double q = o.scale / (cr * cr + ci * ci);
  o.x[0][0] = (cr * br + ci * bi) * q;
  o.x[0][1] = (cr * bi - ci * br) * q;
  o.xnorm = std::fabs(o.x[0][0]) + std::fabs(o.x[0][1]);
  return o;
}

// C x = scale b for the 2x2 block C (c column by column, the shift wr
// subtracted), imaginary part s on the diagonal when cplx.
inline Sol solve2(Variant var, const double c[4], bool cplx, double s, double smin, const double b[2][2]) {
  Sol o;
  const double e[4] = {cplx ? s : 0, 0, 0, cplx ? s : 0};
  double cmax = std::fabs(c[0]) + std::fabs(e[0]);
  int p = 0;
  for (int k = 1; k < 4; ++k) {
    const double m = std::fabs(c[k]) + std::fabs(e[k]);
    if (m > cmax) cmax = m, p = k;
  }
  if (smin > cmax) {
    o.singular = true;
    return o;
  }
  const int q1 = kPiv[p][1], q2 = kPiv[p][2], q3 = kPiv[p][3];
  const bool rswap = p == 1 || p == 3, zswap = p >= 2;
  if (!cplx) {
    const double r = 1 / c[p], l = c[q1] * r, u12 = c[q2];
    double u22 = c[q3] - u12 * l;
    if (smin > std::fabs(u22)) u22 = smin;
    double b1 = rswap ? b[1][0] : b[0][0], b2 = rswap ? b[0][0] : b[1][0];
    b2 = b2 - l * b1;
    const double bbnd = maxd(std::fabs((r * u22) * b1), std::fabs(b2));
    if (bbnd > 1 && std::fabs(u22) < 1 && bbnd > std::fabs(u22) * kBig) o.scale = 1 / bbnd;
    const double y2 = (b2 * o.scale) / u22, y1 = (b1 * o.scale - u12 * y2) * r;
    o.x[0][0] = zswap ? y2 : y1;
    o.x[1][0] = zswap ? y1 : y2;
    o.xnorm = maxd(std::fabs(y1), std::fabs(y2));
    if (o.xnorm > 1 && cmax > 1 && o.xnorm > kBig / cmax) {
      const double t = cmax / kBig;
      o.x[0][0] *= t, o.x[1][0] *= t, o.scale *= t, o.xnorm *= t;
    }
    return o;
  }
  double rr, ri, lr, li, sr, si, ur, ui;
  if (p == 0 || p == 3) {
    if (std::fabs(c[p]) > std::fabs(e[p])) {
      const double t = e[p] / c[p];
      rr = 1 / (c[p] * (t * t + 1));
      ri = zm(var, t * rr);
    } else {
      const double t = c[p] / e[p];
      ri = -1 / (e[p] * (t * t + 1));
      rr = zm(var, t * ri);
    }
    lr = c[q1] * rr, li = c[q1] * ri, sr = c[q2] * rr, si = c[q2] * ri;
    ur = c[q3] - c[q2] * lr, ui = e[q3] - c[q2] * li;
  } else {
    rr = 1 / c[p], ri = 0;
    lr = c[q1] * rr, li = e[q1] * rr, sr = c[q2] * rr, si = e[q2] * rr;
    ur = (c[q3] - c[q2] * lr) + e[q2] * li;
    ui = zm(var, c[q2] * li) - e[q2] * lr;
  }
  if (smin > std::fabs(ur) + std::fabs(ui)) ur = smin, ui = 0;
  double b1 = rswap ? b[1][0] : b[0][0], g1 = rswap ? b[1][1] : b[0][1];
  double b2 = rswap ? b[0][0] : b[1][0], g2 = rswap ? b[0][1] : b[1][1];
  const double nb2 = (b2 - lr * b1) + li * g1, ng2 = (g2 - li * b1) - lr * g1;
  b2 = nb2, g2 = ng2;
  const double bbnd = maxd(((std::fabs(b1) + std::fabs(g1)) * std::fabs(ur)) * (std::fabs(rr) + std::fabs(ri)),
                           std::fabs(b2) + std::fabs(g2));
  if (bbnd > 1 && std::fabs(ur) < 1 && bbnd > std::fabs(ur) * kBig) {
    o.scale = 1 / bbnd;
    b1 *= o.scale, g1 *= o.scale, b2 *= o.scale, g2 *= o.scale;
  }
  const double gg = 1 / (ur * ur + ui * ui);
  const double y2r = (ur * b2 + ui * g2) * gg, y2i = (ur * g2 - ui * b2) * gg;
  const double y1r = ((rr * b1 - ri * g1) - sr * y2r) + si * y2i;
  const double y1i = ((ri * b1 + rr * g1) - si * y2r) - sr * y2i;
  const double r0[2] = {zswap ? y2r : y1r, zswap ? y2i : y1i}, r1[2] = {zswap ? y1r : y2r, zswap ? y1i : y2i};
  o.x[0][0] = r0[0], o.x[0][1] = r0[1], o.x[1][0] = r1[0], o.x[1][1] = r1[1];
  o.xnorm = maxd(std::fabs(y1r) + std::fabs(y1i), std::fabs(y2r) + std::fabs(y2i));
  if (o.xnorm > 1 && cmax > 1 && o.xnorm > kBig / cmax) {
    const double t = cmax / kBig;
    for (auto& row : o.x) row[0] *= t, row[1] *= t;
    o.scale *= t, o.xnorm *= t;
  }
  return o;
}

// ---- vector steps --------------------------------------------------------------------

inline std::vector<double> colSums(const Mat& T) {
  std::vector<double> W(T.n, 0.0);
  for (int j = 1; j < T.n; ++j)
    for (int i = 0; i < j; ++i) W[j] = W[j] + std::fabs(T(i, j));
  return W;
}

// Backward step: T x = lambda x (a pair T (x + iy) = (wr + i wi)(x + iy)),
// columns of V from the last down.
inline bool backward(const Mat& T, Mat& V) {
  const int n = T.n;
  const double smlnum = (double(n) / kEps) * kTiny, bignum = (1 - kEps) / smlnum;
  const std::vector<double> W = colSums(T);
  std::vector<double> x(n), y(n, 0.0);
  for (int ki = n - 1; ki >= 0;) {
    const bool pair = ki > 0 && std::fabs(T(ki, ki - 1)) > kTiny;
    const double wr = T(ki, ki);
    const double wi = pair ? std::sqrt(std::fabs(T(ki, ki - 1))) * std::sqrt(std::fabs(T(ki - 1, ki))) : 0;
    const double smin = maxd(kEps * (std::fabs(wr) + std::fabs(wi)), smlnum), mwi = -wi;
    const int top = pair ? ki - 1 : ki;  // first row of the eigenvalue's own block
    if (!pair) {
      x[ki] = 1;
      for (int k = 0; k < ki; ++k) x[k] = 0 - T(k, ki);
    } else {
      if (std::fabs(T(ki - 1, ki)) > std::fabs(T(ki, ki - 1))) {
        x[ki - 1] = 1, y[ki] = wi / T(ki - 1, ki);
      } else {
        x[ki - 1] = (0 - wi) / T(ki, ki - 1), y[ki] = 1;
      }
      x[ki] = 0, y[ki - 1] = 0;
      for (int k = 0; k <= ki - 2; ++k) {
        x[k] = (0 - x[ki - 1]) * T(k, ki - 1);
        y[k] = (0 - y[ki]) * T(k, ki);
      }
    }
    for (int j = top - 1, jn = top - 1; j >= 0; --j) {
      if (j > jn) continue;
      const bool two = j > 0 && std::fabs(T(j, j - 1)) > kTiny;
      jn = two ? j - 2 : j - 1;
      Sol o;
      double g;
      if (two) {
        const double c[4] = {T(j - 1, j - 1) - wr, T(j, j - 1), T(j - 1, j), T(j, j) - wr};
        const double b[2][2] = {{x[j - 1], pair ? y[j - 1] : 0}, {x[j], pair ? y[j] : 0}};
        o = solve2(Variant::Left, c, pair, mwi, smin, b);
        if (o.singular) return false;
        g = maxd(W[j - 1], W[j]);
      } else {
        o = solve1(T(j, j), wr, pair, mwi, smin, bignum, x[j], pair ? y[j] : 0);
        g = W[j];
      }
      if (o.xnorm > 1 && g > bignum / o.xnorm) {
        for (auto& row : o.x) row[0] /= o.xnorm, row[1] /= o.xnorm;
        o.scale /= o.xnorm;
      }
      if (std::fabs(o.scale - 1) > kTiny)
        for (int k = 0; k <= ki; ++k) x[k] *= o.scale, y[k] *= pair ? o.scale : 1;
      if (two) {
        x[j - 1] = o.x[0][0], y[j - 1] = o.x[0][1], x[j] = o.x[1][0], y[j] = o.x[1][1];
        for (int k = 0; k <= j - 2; ++k) {
          x[k] = (x[k] - o.x[0][0] * T(k, j - 1)) - o.x[1][0] * T(k, j);
          y[k] = (y[k] - o.x[0][1] * T(k, j - 1)) - o.x[1][1] * T(k, j);
        }
      } else {
        x[j] = o.x[0][0], y[j] = o.x[0][1];
        for (int k = 0; k < j; ++k) {
          x[k] = x[k] - o.x[0][0] * T(k, j);
          y[k] = y[k] - o.x[0][1] * T(k, j);
        }
      }
    }
    // Column c of V <- V(:, c) * v[c] + V(:, 0..top-1) * v[0..top-1] (no
    // sum added when top is 0).
    auto back = [&](int c, const std::vector<double>& v) {
      for (int r = 0; r < n; ++r) {
        double s = 0;
        for (int j = 0; j < top; ++j) s = s + V(r, j) * v[j];
        V(r, c) = top > 0 ? V(r, c) * v[c] + s : V(r, c) * v[c];
      }
    };
    if (!pair) {
      if (ki > 0) back(ki, x);
      ki -= 1;
      continue;
    }
    back(top, x);
    back(ki, y);
    double emax = 0;
    for (int r = 0; r < n; ++r) emax = maxd(emax, std::fabs(V(r, top)) + std::fabs(V(r, ki)));
    const double remax = 1 / emax;
    for (int r = 0; r < n; ++r) V(r, top) *= remax, V(r, ki) *= remax;
    ki -= 2;
  }
  return true;
}

// Forward step: T^T x = lambda x (a pair T^T v = (wr - i wi) v), columns of V
// from the first up; before each block's update the partial vector is scaled
// by 1/vmax when vmax > 1 and the block's column sum exceeds bignum / vmax.
inline bool forward(Variant var, const Mat& T, Mat& V) {
  const int n = T.n;
  const double smlnum = (double(n) / kEps) * kTiny, bignum = (1 - kEps) / smlnum;
  const std::vector<double> W = colSums(T);
  std::vector<double> x(n), y(n);
  auto guard = [&](int ki, int j, bool two, bool pair) {
    double vmax = 0;
    for (int k = ki; k < j; ++k) vmax = maxd(vmax, pair ? std::fabs(x[k]) + std::fabs(y[k]) : std::fabs(x[k]));
    const double w = two ? maxd(W[j], W[j + 1]) : W[j];
    if (vmax > 1 && w > bignum / vmax) {
      const double rec = 1 / vmax;
      for (int k = ki; k < n; ++k) x[k] *= rec, y[k] *= pair ? rec : 1;
    }
  };
  auto divide = [&](int c, int w) {
    double emax = 0;
    for (int r = 0; r < n; ++r) emax = maxd(emax, w == 1 ? std::fabs(V(r, c)) : std::fabs(V(r, c)) + std::fabs(V(r, c + 1)));
    if (!(emax > kTiny)) return;
    const double remax = 1 / emax;
    for (int k = 0; k < w; ++k)
      for (int r = 0; r < n; ++r) V(r, c + k) *= remax;
  };
  for (int ki = 0; ki < n;) {
    const bool pair = ki < n - 1 && std::fabs(T(ki + 1, ki)) > kTiny;
    const double wr = T(ki, ki);
    const double wi = pair ? std::sqrt(std::fabs(T(ki, ki + 1))) * std::sqrt(std::fabs(T(ki + 1, ki))) : 0;
    const double smin = maxd(kEps * (std::fabs(wr) + std::fabs(wi)), smlnum);
    if (!pair) {
      x[ki] = 1;
      for (int k = ki + 1; k < n; ++k) x[k] = 0 - T(ki, k);
      for (int j = ki + 1; j < n;) {
        const bool two = j < n - 1 && std::fabs(T(j + 1, j)) > kTiny;
        guard(ki, j, two, false);
        Sol o;
        if (two) {
          double d1 = 0, d2 = 0;
          for (int k = ki + 1; k < j; ++k) d1 = d1 + T(k, j) * x[k], d2 = d2 + T(k, j + 1) * x[k];
          x[j] = x[j] - d1, x[j + 1] = x[j + 1] - d2;
          const double c[4] = {T(j, j) - wr, T(j, j + 1), T(j + 1, j), T(j + 1, j + 1) - wr};
          const double b[2][2] = {{x[j], 0}, {x[j + 1], 0}};
          o = solve2(var, c, false, 0, smin, b);
          if (o.singular) return false;
        } else {
          double d = 0;
          for (int k = ki + 1; k < j; ++k) d = d + T(k, j) * x[k];
          x[j] = x[j] - d;
          o = solve1(T(j, j), wr, false, 0, smin, bignum, x[j], 0);
        }
        if (std::fabs(o.scale - 1) > kTiny)
          for (int k = ki; k < n; ++k) x[k] *= o.scale;
        x[j] = o.x[0][0];
        if (two) x[j + 1] = o.x[1][0];
        j += two ? 2 : 1;
      }
      if (ki < n - 1)
        for (int r = 0; r < n; ++r) {
          double s = 0;
          for (int j = ki + 1; j < n; ++j) s = s + V(r, j) * x[j];
          V(r, ki) = V(r, ki) * x[ki] + s;
        }
      divide(ki, 1);
      ki += 1;
      continue;
    }
    if (std::fabs(T(ki, ki + 1)) >= std::fabs(T(ki + 1, ki))) {
      x[ki] = wi / T(ki, ki + 1), y[ki + 1] = 1;
    } else {
      x[ki] = 1, y[ki + 1] = (0 - wi) / T(ki + 1, ki);
    }
    x[ki + 1] = 0, y[ki] = 0;
    for (int k = ki + 2; k < n; ++k) {
      x[k] = (0 - x[ki]) * T(ki, k);
      y[k] = (0 - y[ki + 1]) * T(ki + 1, k);
    }
    for (int j = ki + 2; j < n;) {
      const bool two = j < n - 1 && std::fabs(T(j + 1, j)) > kTiny;
      guard(ki, j, two, true);
      Sol o;
      if (two) {
        double dx1 = 0, dy1 = 0, dx2 = 0, dy2 = 0;
        for (int k = ki + 2; k < j; ++k) {
          dx1 = dx1 + T(k, j) * x[k], dy1 = dy1 + T(k, j) * y[k];
          dx2 = dx2 + T(k, j + 1) * x[k], dy2 = dy2 + T(k, j + 1) * y[k];
        }
        x[j] -= dx1, y[j] -= dy1, x[j + 1] -= dx2, y[j + 1] -= dy2;
        const double c[4] = {T(j, j) - wr, T(j, j + 1), T(j + 1, j), T(j + 1, j + 1) - wr};
        const double b[2][2] = {{x[j], y[j]}, {x[j + 1], y[j + 1]}};
        o = solve2(var, c, true, wi, smin, b);
        if (o.singular) return false;
      } else {
        double dx = 0, dy = 0;
        for (int k = ki + 2; k < j; ++k) dx = dx + T(k, j) * x[k], dy = dy + T(k, j) * y[k];
        x[j] -= dx, y[j] -= dy;
        o = solve1(T(j, j), wr, true, wi, smin, bignum, x[j], y[j]);
      }
      if (std::fabs(o.scale - 1) > kTiny)
        for (int k = ki; k < n; ++k) x[k] *= o.scale, y[k] *= o.scale;
      x[j] = o.x[0][0], y[j] = o.x[0][1];
      if (two) x[j + 1] = o.x[1][0], y[j + 1] = o.x[1][1];
      j += two ? 2 : 1;
    }
    if (ki < n - 2) {
      for (int r = 0; r < n; ++r) {
        double s = 0;
        for (int j = ki + 2; j < n; ++j) s = s + V(r, j) * x[j];
        V(r, ki) = V(r, ki) * x[ki] + s;
      }
      for (int r = 0; r < n; ++r) {
        double s = 0;
        for (int j = ki + 2; j < n; ++j) s = s + V(r, j) * y[j];
        V(r, ki + 1) = V(r, ki + 1) * y[ki + 1] + s;
      }
    } else {
      for (int r = 0; r < n; ++r) V(r, ki) = V(r, ki) * x[ki], V(r, ki + 1) = V(r, ki + 1) * y[ki + 1];
    }
    divide(ki, 2);
    ki += 2;
  }
  return true;
}

// Unit columns, pairs jointly, each pair turned so that its largest component
// is real.
inline void normalise(Variant var, Mat& V, const std::vector<double>& im) {
  const int n = V.n;
  for (int j = 0; j < n;) {
    if (std::fabs(im[j]) < kTiny) {
      double ss = 0;
      for (int r = 0; r < n; ++r) ss = ss + V(r, j) * V(r, j);
      if (std::isinf(ss)) {
        // Squares that overflow (a nearly defective matrix): the column is
        // divided by its largest magnitude first (else it would end as zeros).
        double big = 0;
        for (int r = 0; r < n; ++r) big = maxd(big, std::fabs(V(r, j)));
        double sc = 0;
        for (int r = 0; r < n; ++r) sc = sc + (V(r, j) / big) * (V(r, j) / big);
        const double rn = 1 / std::sqrt(sc);
        for (int r = 0; r < n; ++r) V(r, j) = (V(r, j) / big) * rn;
      } else if (ss > kTiny) {
        const double rn = 1 / std::sqrt(ss);
        for (int r = 0; r < n; ++r) V(r, j) *= rn;
      }
      j += 1;
      continue;
    }
    double sx = 0, sy = 0;
    for (int r = 0; r < n; ++r) sx = sx + V(r, j) * V(r, j);
    for (int r = 0; r < n; ++r) sy = sy + V(r, j + 1) * V(r, j + 1);
    const double rn = 1 / std::sqrt(sx + sy);
    for (int r = 0; r < n; ++r) V(r, j) *= rn, V(r, j + 1) *= rn;
    int k = 0;
    double m = 0;
    for (int r = 0; r < n; ++r) {
      const double t = V(r, j) * V(r, j) + V(r, j + 1) * V(r, j + 1);
      if (t > m) k = r;
      m = maxd(m, t);
    }
    const double xk = V(k, j), yk = V(k, j + 1);
    const double rr = std::sqrt(xk * xk + yk * yk);
    double cs = xk / rr, sn = yk / rr;
    if (std::fabs(xk) > std::fabs(yk) && cs < 0) {
      cs = var == Variant::Left ? -cs : 0 - cs;
      sn = var == Variant::Left ? -sn : 0 - sn;
    }
    for (int r = 0; r < n; ++r) {
      const double xv = V(r, j), yv = V(r, j + 1);
      V(r, j) = cs * xv + sn * yv;
      V(r, j + 1) = cs * yv - sn * xv;
    }
    j += 2;
  }
}

// The whole pipeline for the row-major matrix a (n >= 2): right (backward)
// or left (forward) vectors; `base`: the scratch address modulo 16.
inline Outcome pipeline(const std::vector<std::vector<double>>& a, bool left, Variant var, std::size_t base = 0) {
  const int n = int(a.size());
  Outcome o;
  o.re.assign(n, 0.0), o.im.assign(n, 0.0), o.written.assign(n, false);
  Mat H(n), Z(n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) H.e[std::size_t(i) * n + j] = a[i][j];
  hessenberg(H, Z, var == Variant::Both, base);
  if (!schur(var, H, Z, o)) {
    o.st = -205;
    return o;
  }
  const bool ok = left ? forward(var, H, Z) : backward(H, Z);
  if (!ok) {
    o.st = -2;
    return o;
  }
  normalise(var, Z, o.im);
  o.v = Z;
  return o;
}

}  // namespace ref
