// Determinants of finite matrices whose entries span more than the range of
// their type (float, double) while the determinant lies inside it: every export and every array
// position gives the finite determinant, not the 0, infinity or NaN of an
// intermediate product that left the range.
//   exact cases   diagonal, row-permuted diagonal and upper triangular
//                 matrices with 3-bit significands: the determinant (the
//                 signed product of the diagonal) is a value of the type, and the
//                 elimination and every closed form give it exactly;
//   dense cases   D1 B D2 with B a small integer matrix and D1, D2 spread
//                 powers of two: det = det(B) * 2^(sum of the exponents),
//                 computed apart from the range of the type.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "threads.h"
#include "vlkm.h"

namespace {

// The exports by element type.
namespace api {
inline VlkStatusCode m(const float* s, int r, int e, int n, float* b, float* d) { return vlkmDet_m_32f(s, r, e, n, b, d); }
inline VlkStatusCode m(const double* s, int r, int e, int n, double* b, double* d) { return vlkmDet_m_64f(s, r, e, n, b, d); }
inline VlkStatusCode mP(const float** s, int o, int n, float* b, float* d) { return vlkmDet_m_32f_P(s, o, n, b, d); }
inline VlkStatusCode mP(const double** s, int o, int n, double* b, double* d) { return vlkmDet_m_64f_P(s, o, n, b, d); }
inline VlkStatusCode ma(const float* s, int ob, int r, int e, int n, float* b, float* d, int c) {
  return vlkmDet_ma_32f(s, ob, r, e, n, b, d, c);
}
inline VlkStatusCode ma(const double* s, int ob, int r, int e, int n, double* b, double* d, int c) {
  return vlkmDet_ma_64f(s, ob, r, e, n, b, d, c);
}
inline VlkStatusCode maL(const float** s, int o, int r, int e, int n, float* b, float* d, int c) {
  return vlkmDet_ma_32f_L(s, o, r, e, n, b, d, c);
}
inline VlkStatusCode maL(const double** s, int o, int r, int e, int n, double* b, double* d, int c) {
  return vlkmDet_ma_64f_L(s, o, r, e, n, b, d, c);
}
inline VlkStatusCode maP(const float** s, int o, int ob, int n, float* b, float* d, int c) {
  return vlkmDet_ma_32f_P(s, o, ob, n, b, d, c);
}
inline VlkStatusCode maP(const double** s, int o, int ob, int n, double* b, double* d, int c) {
  return vlkmDet_ma_64f_P(s, o, ob, n, b, d, c);
}
}  // namespace api


template <class T>
struct Case {
  int n;
  std::vector<T> a;  // row-major
  long double det;       // the determinant (exact for exact cases)
  bool exact;
  std::string name;
};

// det of a small integer matrix, by expansion along the first row.
long long intDet(const std::vector<long long>& b, int n) {
  if (n == 1) return b[0];
  long long s = 0;
  for (int c = 0; c < n; ++c) {
    std::vector<long long> m;
    for (int i = 1; i < n; ++i)
      for (int j = 0; j < n; ++j)
        if (j != c) m.push_back(b[i * n + j]);
    const long long t = b[c] * intDet(m, n - 1);
    s += c % 2 ? -t : t;
  }
  return s;
}

// Partial-pivoting elimination in long double (its exponent range holds
// every step), each pivot in turn to pivot(p); false as soon as it says so.
// Every multiplier, product and updated entry on the way to see(x).
template <class T, class P, class S>
bool eliminateLong(const std::vector<T>& f, int n, P&& pivot, S&& see) {
  std::vector<long double> a(f.begin(), f.end());
  for (int k = 0; k < n; ++k) {
    int p = k;
    for (int i = k + 1; i < n; ++i)
      if (std::fabs(a[std::size_t(i * n + k)]) > std::fabs(a[std::size_t(p * n + k)])) p = i;
    for (int j = 0; j < n; ++j) std::swap(a[std::size_t(k * n + j)], a[std::size_t(p * n + j)]);
    const long double piv = a[std::size_t(k * n + k)];
    if (!pivot(piv)) return false;
    for (int i = k + 1; i < n; ++i) {
      const long double r = a[std::size_t(i * n + k)] / piv;
      see(r);
      for (int j = k + 1; j < n; ++j) {
        see(r * a[std::size_t(k * n + j)]);
        a[std::size_t(i * n + j)] -= r * a[std::size_t(k * n + j)];
        see(a[std::size_t(i * n + j)]);
      }
    }
  }
  return true;
}
template <class T, class P>
bool eliminateLong(const std::vector<T>& f, int n, P&& pivot) {
  return eliminateLong(f, n, pivot, [](long double) {});
}
// True when every pivot is well above the pivot test of the elimination
// (2n^3 * the least normal value, below 2^25 times it).
template <class T>
bool pivotsClear(const std::vector<T>& f, int n) {
  return eliminateLong(f, n, [](long double piv) {
    return std::fabs(piv) > std::ldexp(1.0L, std::numeric_limits<T>::min_exponent + 26);
  });
}

// True when every pivot is above 16 times the pivot test of the elimination
// (2n^3 * the least normal value).
template <class T>
bool pivotsAbove(const std::vector<T>& f, int n) {
  const long double tol = static_cast<long double>(2 * n * n * n) * std::numeric_limits<T>::min();
  return eliminateLong(f, n, [&](long double piv) { return std::fabs(piv) > 16 * tol; });
}

// Sums of exponents over equal-size sets of rows (er) and columns (ec): the
// scales of the products and minors every form of the determinant builds.
// A T product in the subnormal range keeps fewer digits (a specified
// loss, not one of range), so the exact cases keep every such sum out of
// [emin - digits - 10, emin + 8]; true when they do and (need) some sum is past the range.
template <class T>
bool scalesClear(const std::vector<int>& er, const std::vector<int>& ec, bool need) {
  constexpr int lo = std::numeric_limits<T>::min_exponent, hi = std::numeric_limits<T>::max_exponent;
  constexpr int under = lo - std::numeric_limits<T>::digits - 10;  // below: a product rounds to zero
  const int n = int(er.size());
  bool past = !need;
  std::vector<std::vector<int>> rs(std::size_t(n + 1)), cs(std::size_t(n + 1));
  for (unsigned s = 0; s < (1u << n); ++s) {
    int r = 0, c = 0, k = 0;
    for (int i = 0; i < n; ++i)
      if (s >> i & 1u) {
        r += er[std::size_t(i)];
        c += ec[std::size_t(i)];
        ++k;
      }
    rs[std::size_t(k)].push_back(r);
    cs[std::size_t(k)].push_back(c);
  }
  for (int k = 1; k <= n; ++k)
    for (int r : rs[std::size_t(k)])
      for (int c : cs[std::size_t(k)]) {
        const int x = r + c;
        if (x >= under && x <= lo + 8) return false;
        if (x > hi || x < under) past = true;
      }
  return past;
}

// n exponents in [-span, span] with a sum in [lo, hi].
std::vector<int> spread(std::mt19937& g, int n, int span, int lo, int hi) {
  std::uniform_int_distribution<int> d(-span, span);
  for (;;) {
    std::vector<int> e(static_cast<std::size_t>(n));
    for (int& x : e) x = d(g);
    const int s = std::accumulate(e.begin(), e.end(), 0);
    if (s >= lo && s <= hi) return e;
  }
}

// The exact cases of a diagonal diag = (+-m_i 2^e_i) with the product det:
// the diagonal matrix; its rows permuted (det times the sign of the
// permutation); upper triangular, the entries above the diagonal of the
// scale of their row and column (the geometric mean), small integers times
// that.
template <class T>
void exactCases(const std::vector<T>& diag, const std::vector<int>& e, long double det, std::mt19937& g,
                std::vector<Case<T>>& cs) {
  const int n = int(diag.size());
  std::uniform_int_distribution<int> frac(0, 3);
  Case<T> d{n, std::vector<T>(std::size_t(n * n), T(0)), det, true, "diagonal"};
  for (int i = 0; i < n; ++i) d.a[std::size_t(i * n + i)] = diag[std::size_t(i)];
  cs.push_back(d);

  std::vector<int> p(std::size_t(n), 0);
  std::iota(p.begin(), p.end(), 0);
  std::shuffle(p.begin(), p.end(), g);
  int sign = 1;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (p[std::size_t(i)] > p[std::size_t(j)]) sign = -sign;
  Case<T> q{n, std::vector<T>(std::size_t(n * n), T(0)), det * sign, true, "permuted"};
  for (int i = 0; i < n; ++i) q.a[std::size_t(i * n + p[std::size_t(i)])] = diag[std::size_t(p[std::size_t(i)])];
  cs.push_back(q);

  Case<T> u = d;
  u.name = "upper";
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      u.a[std::size_t(i * n + j)] = std::ldexp(T(frac(g) - 1), (e[std::size_t(i)] + e[std::size_t(j)]) / 2);
  cs.push_back(u);
}

// ---- orders past 8 ----------------------------------------------------------------
// The elimination alone: the running product of the pivots is what leaves the
// range. The exponents of the diagonal put the pivots of one sign first (or
// in a random order), so that running products of long float matrices pass
// 2^1024 or 2^-1074, past the double range, too.

// det of a small integer matrix, exactly: det mod two primes near 2^61 and
// 2^62 by elimination in their fields, joined by the Chinese remainder rule
// (entries of at most 3, order up to 24: |det| below Hadamard's bound 2^94,
// well inside half the product of the primes, 2^122).
__extension__ typedef __int128 i128;
__extension__ typedef unsigned __int128 u128;
std::uint64_t powMod(std::uint64_t b, std::uint64_t e, std::uint64_t p) {
  std::uint64_t r = 1;
  for (; e; e >>= 1, b = std::uint64_t(u128(b) * b % p))
    if (e & 1) r = std::uint64_t(u128(r) * b % p);
  return r;
}
std::uint64_t detMod(const std::vector<i128>& a0, int n, std::uint64_t p) {
  std::vector<std::uint64_t> a(a0.size());
  for (std::size_t k = 0; k < a.size(); ++k) a[k] = std::uint64_t((a0[k] % i128(p) + i128(p)) % i128(p));
  std::uint64_t det = 1;
  for (int k = 0; k < n; ++k) {
    int q = k;
    while (q < n && a[std::size_t(q * n + k)] == 0) ++q;
    if (q == n) return 0;
    if (q != k) {
      for (int j = 0; j < n; ++j) std::swap(a[std::size_t(k * n + j)], a[std::size_t(q * n + j)]);
      det = p - det;
    }
    const std::uint64_t piv = a[std::size_t(k * n + k)], inv = powMod(piv, p - 2, p);
    det = std::uint64_t(u128(det) * piv % p);
    for (int i = k + 1; i < n; ++i) {
      const std::uint64_t f = std::uint64_t(u128(a[std::size_t(i * n + k)]) * inv % p);
      for (int j = k; j < n; ++j)
        a[std::size_t(i * n + j)] =
            std::uint64_t((a[std::size_t(i * n + j)] + u128(p - f) * a[std::size_t(k * n + j)]) % p);
    }
  }
  return det % p;
}
i128 exactDet(const std::vector<i128>& a, int n) {
  constexpr std::uint64_t p1 = (std::uint64_t(1) << 61) - 1, p2 = (std::uint64_t(1) << 62) - 57;
  const std::uint64_t r1 = detMod(a, n, p1), r2 = detMod(a, n, p2);
  const std::uint64_t t = std::uint64_t(u128((r2 + p2 - r1 % p2) % p2) * powMod(p1 % p2, p2 - 2, p2) % p2);
  const u128 m = u128(p1) * p2, x = u128(r1) + u128(p1) * t;
  return x > m / 2 ? -i128(m - x) : i128(x);
}

// Where the running products of an elimination go, as exponents: the lowest
// and the highest over the steps (long double elimination, partial pivoting).
struct Excursion {
  int lo = 0, hi = 0;
};
template <class T>
Excursion excursion(const std::vector<T>& f, int n) {
  Excursion x;
  long double run = 1;
  eliminateLong(f, n, [&](long double piv) {
    run *= piv;
    x.lo = std::min(x.lo, std::ilogb(run));
    x.hi = std::max(x.hi, std::ilogb(run));
    return true;
  });
  return x;
}
// The running products leave the range of T: the plain steps give zero or
// infinity, never a value that lost digits in the subnormal range on the way.
template <class T>
bool leavesRange(Excursion x) {
  constexpr int lo = std::numeric_limits<T>::min_exponent, hi = std::numeric_limits<T>::max_exponent;
  return x.hi >= hi || x.lo < lo - std::numeric_limits<T>::digits - 3;
}
template <class T>
bool pastDouble(Excursion x) {
  return x.hi >= 1024 || x.lo < -1080;
}

template <class T>
std::vector<Case<T>> longCases(int n) {
  constexpr bool F = sizeof(T) == 4;
  std::mt19937 g(2000u + unsigned(n));
  // (Double exponents wide enough for a sum near zero at odd orders.)
  std::uniform_int_distribution<int> frac(0, 3), big(F ? 100 : 400, F ? 125 : 1020), small(F ? -110 : -1005, F ? -96 : -400);
  std::vector<Case<T>> cs;
  for (int r = 0; r < 6; ++r) {
    // Exponents of both signs, their sum in [-120, 120]; the positive ones
    // first, the negative ones first, or shuffled.
    std::vector<int> e(static_cast<std::size_t>(n));
    const int how = r % 3;
    for (;;) {
      const int k = std::uniform_int_distribution<int>(1, n - 1)(g);
      for (int i = 0; i < n; ++i) e[std::size_t(i)] = i < k ? big(g) : small(g);
      if (how == 1) std::reverse(e.begin(), e.end());
      if (how == 2) std::shuffle(e.begin(), e.end(), g);
      const int sum = std::accumulate(e.begin(), e.end(), 0);
      if (sum < -120 || sum > 120) continue;
      std::vector<T> dg(std::size_t(n * n), T(0));
      for (int i = 0; i < n; ++i) dg[std::size_t(i * n + i)] = std::ldexp(T(1), e[std::size_t(i)]);
      if (leavesRange<T>(excursion(dg, n))) break;
    }
    // 3-bit significands on eight entries at most: the product stays exact.
    std::vector<T> diag(static_cast<std::size_t>(n));
    long double det = 1;
    for (int i = 0; i < n; ++i) {
      const T m = i % (n / 8 + 1) == 0 ? T(1) + T(frac(g)) / 4 : T(1);
      diag[std::size_t(i)] = std::ldexp(m, e[std::size_t(i)]) * (frac(g) == 0 ? -T(1) : T(1));
      det *= static_cast<long double>(diag[std::size_t(i)]);
    }
    exactCases(diag, e, det, g, cs);

    // D1 B D2, row and column exponents of both signs (columns of one sign
    // first: the running products gather the large ones before the small).
    std::uniform_int_distribution<int> smallInt(-3, 3), scale(F ? 40 : 400, F ? 62 : 510);
    for (int tries = 0; tries < 200; ++tries) {
      std::vector<i128> b(std::size_t(n * n));
      for (auto& x : b) x = smallInt(g);
      const i128 db = exactDet(b, n);
      if (db == 0) continue;
      std::vector<int> er(static_cast<std::size_t>(n)), ec(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) {
        er[std::size_t(i)] = (i % 2 ? -1 : 1) * scale(g);
        ec[std::size_t(i)] = (2 * i < n ? 1 : -1) * scale(g);
      }
      std::shuffle(er.begin(), er.end(), g);
      if (how == 1) std::reverse(ec.begin(), ec.end());
      const int ex = std::accumulate(er.begin(), er.end(), 0) + std::accumulate(ec.begin(), ec.end(), 0);
      if (ex < -60 || ex > 60) continue;
      Case<T> s{n, std::vector<T>(std::size_t(n * n)), std::ldexp(static_cast<long double>(db), ex), false,
                "scaled dense"};
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
          s.a[std::size_t(i * n + j)] =
              std::ldexp(T(int(b[std::size_t(i * n + j)])), er[std::size_t(i)] + ec[std::size_t(j)]);
      if (!pivotsClear(s.a, n) || !leavesRange<T>(excursion(s.a, n))) continue;
      cs.push_back(s);
      break;
    }
  }
  return cs;
}

template <class T>
std::vector<Case<T>> cases(int n) {
  if (n > 8) return longCases<T>(n);
  constexpr bool F = sizeof(T) == 4;
  std::mt19937 g(1000u + unsigned(n));
  std::uniform_int_distribution<int> frac(0, 3);
  std::vector<Case<T>> cs;
  // Elimination orders test their pivots against 2n^3 * the least normal
  // value: diagonal entries stay well above it.
  const bool elim = n < 3 || n > 6;
  if (F && n == 4) {
    // diag(2^-108, 2^24, 2^103, 2^31): det 2^50, and the same rows reversed.
    Case<T> d{4, std::vector<T>(16, T(0)), std::ldexp(1.0L, 50), true, "diagonal 2^-108, 2^24, 2^103, 2^31"};
    const int e4[4] = {-108, 24, 103, 31};
    for (int i = 0; i < 4; ++i) d.a[std::size_t(5 * i)] = std::ldexp(T(1), e4[i]);
    cs.push_back(d);
    Case<T> r = d;
    r.name = "reversed rows of it";
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) r.a[std::size_t(4 * i + j)] = d.a[std::size_t(4 * (3 - i) + j)];
    cs.push_back(r);  // two exchanges: the same determinant
  }
  for (int r = 0; r < 6; ++r) {
    std::vector<int> e;
    do e = spread(g, n, F ? (elim ? 100 : 125) : (elim ? 990 : 1020), -60, 60);
    while (!scalesClear<T>(e, std::vector<int>(std::size_t(n), 0), n > 2));
    std::vector<T> diag(n);
    long double det = 1;
    for (int i = 0; i < n; ++i) {
      diag[i] = std::ldexp(T(1) + T(frac(g)) / 4, e[i]) * (frac(g) == 0 ? -T(1) : T(1));
      det *= static_cast<long double>(diag[i]);  // exact: at most 8 factors of 3 bits
    }
    exactCases(diag, e, det, g, cs);

    // D1 B D2: det(B) times 2^(sum of the exponents of both).
    std::uniform_int_distribution<int> small(-3, 3);
    std::vector<long long> b(std::size_t(n * n));
    long long db = 0;
    while (db == 0) {
      for (auto& x : b) x = small(g);
      db = intDet(b, n);
    }
    std::vector<int> er, ec;
    do {
      er = spread(g, n, F ? (elim ? 50 : 62) : (elim ? 490 : 510), -30, 30);
      ec = spread(g, n, F ? (elim ? 50 : 62) : (elim ? 490 : 510), -30, 30);
    } while (!scalesClear<T>(er, ec, false));
    int ex = 0;
    for (int i = 0; i < n; ++i) ex += er[std::size_t(i)] + ec[std::size_t(i)];
    Case<T> s{n, std::vector<T>(std::size_t(n * n)), std::ldexp(static_cast<long double>(db), ex), false, "scaled dense"};
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        s.a[std::size_t(i * n + j)] =
            std::ldexp(T(b[std::size_t(i * n + j)]), er[std::size_t(i)] + ec[std::size_t(j)]);
    // Elimination steps may lose digits or meet the pivot test; only
    // keep a dense case whose steps stay clear of it.
    if (!elim || pivotsClear(s.a, n)) cs.push_back(s);
  }
  return cs;
}

// Where the plain steps of a matrix go below the normal range of T (where a
// value keeps fewer digits), as the least exponent of a value they make; and
// whether an elimination's running product leaves the range altogether (to
// zero or infinity: then the plain result is set aside for the unbounded run,
// which loses nothing). A closed form (orders 3 to 6) is made of products of
// entries in distinct rows and columns, partial ones included, and of integer
// combinations of them (minors of a scaled integer matrix are no smaller than
// their smallest product over 3^order); an elimination of its working copy,
// multipliers, their products and the running product (long double, partial
// pivoting as the plain steps).
struct Descent {
  int least = std::numeric_limits<int>::max();
  bool leaves = false;
  void see(long double x) {
    if (x != 0) least = std::min(least, std::ilogb(x));
  }
};
template <class T>
void products(const std::vector<T>& f, int n, int row, unsigned used, long double p, Descent& d) {
  if (row == n) return;
  products(f, n, row + 1, used, p, d);
  for (int c = 0; c < n; ++c)
    if (!(used >> c & 1u)) {
      const long double q = p * static_cast<long double>(f[std::size_t(row * n + c)]);
      d.see(q);
      if (q != 0) products(f, n, row + 1, used | 1u << c, q, d);
    }
}
template <class T>
Descent descent(const std::vector<T>& f, int n) {
  constexpr int lo = std::numeric_limits<T>::min_exponent, hi = std::numeric_limits<T>::max_exponent;
  Descent d;
  if (n >= 3 && n <= 6) {
    products(f, n, 0, 0u, 1.0L, d);
    d.least -= 2 * n;  // 3^n < 4^n
    return d;
  }
  long double run = 1;
  for (const T x : f) d.see(x);
  eliminateLong(
      f, n,
      [&](long double piv) {
        run *= piv;
        d.see(run);
        if (run != 0 && (std::ilogb(run) >= hi || std::ilogb(run) < lo - std::numeric_limits<T>::digits - 3))
          d.leaves = true;
        return true;
      },
      [&](long double x) { d.see(x); });
  return d;
}
// ---- determinants past the range ------------------------------------------------
// Finite matrices whose determinant lies past the largest finite value or
// below the least subnormal one (by a margin of 2^6 at least), of both signs,
// and next to them inside the range near both ends: B a small integer
// matrix, scaled by one power of two (entries far inside the range, where the
// plain products leave it, or just enough for the determinant) or by row and
// column powers of two of both signs (D1 B D2). Elimination orders keep their
// pivots clear of the pivot test.
enum class Where { Past, Below, Inside };
template <class T>
std::vector<Case<T>> pastCases(int n) {
  constexpr bool F = sizeof(T) == 4;
  constexpr int hi = std::numeric_limits<T>::max_exponent, lo = std::numeric_limits<T>::min_exponent;
  constexpr int sub = lo - std::numeric_limits<T>::digits;  // the least subnormal is 2^(sub)
  const int far = F ? 100 : 900, span = F ? 62 : 510;  // entries up to 3 * 2^(2 span)
  std::mt19937 g(3000u + unsigned(n));
  std::uniform_int_distribution<int> smallInt(-3, 3), exps(-span, span);
  const bool elim = n < 3 || n > 6;
  std::vector<Case<T>> cs;
  auto add = [&](const std::vector<i128>& b, long double db, const std::vector<int>& er, const std::vector<int>& ec,
                 Where where, const std::string& name) {
    int ex = 0;
    for (int i = 0; i < n; ++i) ex += er[std::size_t(i)] + ec[std::size_t(i)];
    Case<T> c{n, std::vector<T>(std::size_t(n * n)), std::ldexp(db, ex), false, name};
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        c.a[std::size_t(i * n + j)] =
            std::ldexp(T(int(b[std::size_t(i * n + j)])), er[std::size_t(i)] + ec[std::size_t(j)]);
    const int e = std::ilogb(c.det);
    const bool fits = where == Where::Past ? e >= hi + 6 : where == Where::Below ? e < sub - 6
                                                                                  : e < hi - 6 && e >= lo + 6;
    if (!fits || (elim && !pivotsAbove(c.a, n))) return false;
    cs.push_back(c);
    return true;
  };
  for (int sign : {1, -1}) {
    std::vector<i128> b(std::size_t(n * n));
    i128 db = 0;
    for (int tries = 0; tries < 100; ++tries) {
      for (auto& x : b) x = smallInt(g);
      db = exactDet(b, n);
      std::vector<T> unit(b.begin(), b.end());
      if (db != 0 && pivotsAbove(unit, n)) break;
    }
    if (db == 0) continue;
    if ((db < 0) != (sign < 0)) {
      for (int j = 0; j < n; ++j) b[std::size_t(j)] = -b[std::size_t(j)];
      db = -db;
    }
    const long double d = static_cast<long double>(db);
    const int l = std::ilogb(d);
    // One scale 2^e for every entry: the determinant is d 2^(n e).
    auto uniform = [&](int e, Where where, const char* name) {
      const std::vector<int> er(std::size_t(n), e), ec(std::size_t(n), 0);
      return add(b, d, er, ec, where, name);
    };
    auto up = [&](int t) { return int(std::ceil(double(t - l) / n)); };
    auto down = [&](int t) { return int(std::floor(double(t - l - 1) / n)); };
    if (n > 1) {
      uniform(far, Where::Past, "entries far past: products out of range");
      uniform(up(hi + 6), Where::Past, "just past");
      uniform(-far, Where::Below, "entries far below: products out of range");
      uniform(down(sub - 7), Where::Below, "just below");
    }
    uniform(down(hi - 7), Where::Inside, "inside, near the top");
    uniform(up(lo + 6), Where::Inside, "inside, near the bottom");
    // Row and column scales of both signs, the determinant past and below.
    for (Where where : {Where::Past, Where::Below}) {
      if (n == 1) break;
      for (int tries = 0; tries < 20000; ++tries) {
        std::vector<int> er(static_cast<std::size_t>(n)), ec(static_cast<std::size_t>(n));
        for (int& x : er) x = exps(g);
        for (int& x : ec) x = exps(g);
        if (add(b, d, er, ec, where, where == Where::Past ? "spread, past" : "spread, below")) break;
      }
    }
  }
  return cs;
}
// How far below the normal range the plain steps of a finite result may
// have lost digits (a few exponents of margin for the roundings on the way):
// not at all, in the subnormal range, or past it (a value flushed to zero).
enum class Loss { None, Subnormal, Flushed };
template <class T>
Loss lossOf(const std::vector<T>& f, int n) {
  const Descent d = descent(f, n);
  constexpr int lo = std::numeric_limits<T>::min_exponent;
  if (d.leaves || d.least >= lo + 4) return Loss::None;
  return d.least >= lo - std::numeric_limits<T>::digits - 4 ? Loss::Subnormal : Loss::Flushed;
}

// The result is the determinant: exactly, or within a few T roundings
// of every elimination step (dense cases).
template <class T>
void expectDet(const Case<T>& c, T got, const std::string& where) {
  constexpr bool F = sizeof(T) == 4;
  SCOPED_TRACE(where + (F ? " 32f: " : " 64f: ") + c.name + " order " + std::to_string(c.n));
  // Past the range: the infinity of the determinant's sign; below the least
  // subnormal value: the zero of its sign.
  if (std::fabs(c.det) > static_cast<long double>(std::numeric_limits<T>::max())) {
    EXPECT_EQ(got, c.det < 0 ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity())
        << got << " for " << double(c.det);
    return;
  }
  if (std::fabs(c.det) < static_cast<long double>(std::numeric_limits<T>::denorm_min()) / 2) {
    EXPECT_TRUE(got == T(0) && std::signbit(got) == (c.det < 0)) << got << " for " << double(c.det);
    return;
  }
  ASSERT_TRUE(std::fabs(c.det) < static_cast<long double>(std::numeric_limits<T>::max()) &&
              std::fabs(c.det) > static_cast<long double>(std::numeric_limits<T>::min()));
  // The matrix, its non-zero entries by position, for the failure message.
  const auto entries = [&] {
    std::string t;
    char b[64];
    for (std::size_t k = 0; k < c.a.size(); ++k)
      if (c.a[k] != T(0)) {
        std::snprintf(b, sizeof b, " (%d,%d) %a", int(k) / c.n, int(k) % c.n, double(c.a[k]));
        t += b;
      }
    return t;
  };
  if (c.exact) {
    EXPECT_EQ(static_cast<long double>(got), c.det) << entries();
  } else {
    EXPECT_TRUE(std::isfinite(got) && got != T(0)) << got;
    // (Eliminations past order 8 round more: up to 2e-4 at order 23 in
    // float, 3e-12 at order 24 in double.)
    const double ratio = double(static_cast<long double>(got) / c.det);
    const Loss loss = F ? Loss::None : lossOf(c.a, c.n);
    if (loss == Loss::None) {
      EXPECT_NEAR(ratio, 1.0, F ? (c.n > 8 ? 1e-3 : 1e-4) : (c.n > 8 ? 1e-11 : 1e-13))
          << got << " against " << double(c.det) << entries();
    } else {
      // Double forms may lose digits to a value of the plain steps below the
      // normal range, a loss of those steps: the sign and the exponent stand
      // (where a value is flushed to zero, a magnitude within half of it).
      EXPECT_EQ(std::signbit(got), std::signbit(c.det)) << got << " against " << double(c.det) << entries();
      if (loss == Loss::Subnormal)
        EXPECT_EQ(std::ilogb(got), std::ilogb(c.det)) << got << " against " << double(c.det) << entries();
      else
        EXPECT_NEAR(ratio, 1.0, 0.5) << got << " against " << double(c.det) << entries();
    }
  }
}

// Every export, each matrix at every position of an array with ordinary
// matrices around it (lanes of the grouped kernels, the first and last of
// an array), serial and on a team of two.
class DetRange : public vt::ThreadsFixture {};

template <class T>
using Source = std::vector<Case<T>> (*)(int);

template <class T>
void singles(int from, int to, Source<T> source = cases<T>) {
  constexpr int z = int(sizeof(T));
  for (int n = from; n <= to; ++n)
    for (const Case<T>& c : source(n)) {
      std::vector<T> buf(std::size_t(n * n + 2 * n));
      T d = 0;
      ASSERT_EQ(api::m(c.a.data(), n * z, z, n, buf.data(), &d), vlkStatusOk);
      expectDet(c, d, "m contiguous");
      // Strided: every other element, rows padded.
      std::vector<T> s(std::size_t(n * (2 * n + 1)));
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) s[std::size_t(i * (2 * n + 1) + 2 * j)] = c.a[std::size_t(i * n + j)];
      d = 0;
      ASSERT_EQ(api::m(s.data(), (2 * n + 1) * z, 2 * z, n, buf.data(), &d), vlkStatusOk);
      expectDet(c, d, "m strided");
      // Pointer per element, elements scattered in reverse order.
      std::vector<T> e(c.a.rbegin(), c.a.rend());
      std::vector<const T*> pp(std::size_t(n * n));
      for (int k = 0; k < n * n; ++k) pp[std::size_t(k)] = &e[std::size_t(n * n - 1 - k)];
      d = 0;
      ASSERT_EQ(api::mP(pp.data(), 0, n, buf.data(), &d), vlkStatusOk);
      expectDet(c, d, "m P");
      if constexpr (z == 4)
      if (n == 4) {
        alignas(16) float m4[16];
        std::memcpy(m4, c.a.data(), sizeof m4);
        d = 0;
        ASSERT_EQ(vlkmDet_m4_32f(m4, &d), vlkStatusOk);
        expectDet(c, d, "m4");
      }
    }
}
TEST_F(DetRange, EverySingleExport) {
  singles<float>(2, 8);
  singles<double>(2, 8);
}
TEST_F(DetRange, EverySingleExportPastOrder8) {
  singles<float>(9, 24);
  singles<double>(9, 24);
}

// The long cases reach past the double range where the order allows.
TEST(DetRangeCases, LongFloatCasesPassTheDoubleRange) {
  for (int n = 20; n <= 24; ++n) {
    int past = 0;
    for (const Case<float>& c : cases<float>(n)) past += pastDouble<float>(excursion(c.a, n));
    EXPECT_GE(past, 3) << n;
  }
}

template <class T>
void arrays(int n, int count, Source<T> source = cases<T>) {
  constexpr int z = int(sizeof(T));
  const std::vector<Case<T>> cs = source(n);
  const int nn = n * n;
  std::vector<T> buf(std::size_t(nn + 2 * n));
  // Ordinary matrices around the case: 2 I (det 2^n).
  std::vector<T> two(std::size_t(nn), T(0));
  for (int i = 0; i < n; ++i) two[std::size_t(i * n + i)] = T(2);
  const T twoDet = std::ldexp(T(1), n);
  for (const Case<T>& c : cs)
    for (int at = 0; at < count; at += (at == 4 ? count - 6 : 1)) {
      auto object = [&](int m) -> const std::vector<T>& { return m == at ? c.a : two; };
      std::vector<T> out(static_cast<std::size_t>(count));
      auto check = [&](const char* where) {
        for (int m = 0; m < count; ++m) {
          if (m == at) expectDet(c, out[std::size_t(m)], std::string(where) + " at " + std::to_string(at));
          else EXPECT_EQ(out[std::size_t(m)], twoDet) << where << " m " << m;
        }
        std::fill(out.begin(), out.end(), T(0));
      };
      // S contiguous, 16-byte aligned objects and rows where the order allows.
      const int obj = ((nn * z + 15) / 16) * 16 / z;
      std::vector<T> sc(std::size_t(count * obj + 4));
      T* base = reinterpret_cast<T*>((reinterpret_cast<std::uintptr_t>(sc.data()) + 15) & ~std::uintptr_t(15));
      for (int m = 0; m < count; ++m) std::copy(object(m).begin(), object(m).end(), base + m * obj);
      ASSERT_EQ(api::ma(base, obj * z, n * z, z, n, buf.data(), out.data(), count), vlkStatusOk);
      check("ma contiguous");
      // S strided: every other element.
      const int sobj = 2 * nn + 1;
      std::vector<T> ss(std::size_t(count * sobj));
      for (int m = 0; m < count; ++m)
        for (int k = 0; k < nn; ++k) ss[std::size_t(m * sobj + 2 * k)] = object(m)[std::size_t(k)];
      ASSERT_EQ(api::ma(ss.data(), sobj * z, 2 * n * z, 2 * z, n, buf.data(), out.data(), count), vlkStatusOk);
      check("ma strided");
      // L: objects of their own, contiguous and strided.
      std::vector<const T*> pl(static_cast<std::size_t>(count));
      for (int m = 0; m < count; ++m) pl[std::size_t(m)] = base + m * obj;
      ASSERT_EQ(api::maL(pl.data(), 0, n * z, z, n, buf.data(), out.data(), count), vlkStatusOk);
      check("ma L contiguous");
      for (int m = 0; m < count; ++m) pl[std::size_t(m)] = ss.data() + m * sobj;
      ASSERT_EQ(api::maL(pl.data(), 0, 2 * n * z, 2 * z, n, buf.data(), out.data(), count), vlkStatusOk);
      check("ma L strided");
      // P: element pointers into object 0 in a column-major scatter.
      std::vector<T> sp(std::size_t(count * (nn + 1)));
      std::vector<const T*> pp(static_cast<std::size_t>(nn));
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) pp[std::size_t(i * n + j)] = sp.data() + j * n + i;
      for (int m = 0; m < count; ++m)
        for (int k = 0; k < nn; ++k) sp[std::size_t(m * (nn + 1) + (pp[std::size_t(k)] - sp.data()))] = object(m)[std::size_t(k)];
      ASSERT_EQ(api::maP(pp.data(), 0, (nn + 1) * z, n, buf.data(), out.data(), count), vlkStatusOk);
      check("ma P");
    }
}

TEST_F(DetRange, EveryArrayExportAndPosition) {
  threads(1);
  for (int n = 2; n <= 8; ++n) {
    arrays<float>(n, 9);
    arrays<double>(n, 9);
  }
}

TEST_F(DetRange, EveryArrayExportAndPositionPastOrder8) {
  threads(1);
  for (int n = 9; n <= 24; ++n) {
    arrays<float>(n, 9);
    arrays<double>(n, 9);
  }
}

TEST_F(DetRange, ParallelArrays) {
  threads(2);
  // Past the parallel threshold at every order.
  for (int n = 2; n <= 8; ++n) {
    arrays<float>(n, 14400 / n + 40);
    arrays<double>(n, 14400 / n + 40);
  }
  for (int n : {9, 18, 24}) {
    arrays<float>(n, 14400 / n + 40);
    arrays<double>(n, 14400 / n + 40);
  }
}

// Determinants past the range and below it at every order, export, layout
// and array position, serial and on a team of two; and next to them inside.
TEST(DetRangeCases, PastCasesAtEveryOrder) {
  for (int n = 1; n <= 12; ++n) {
    const std::vector<Case<float>> f = pastCases<float>(n);
    const std::vector<Case<double>> d = pastCases<double>(n);
    // Both signs: 4 inside, and past and below: 4 scaled alike, 2 spread.
    EXPECT_EQ(f.size(), n == 1 ? 4u : 16u) << n;
    EXPECT_EQ(d.size(), n == 1 ? 4u : 16u) << n;
  }
}
TEST_F(DetRange, PastTheRangeEverySingleExport) {
  singles<float>(1, 12, pastCases<float>);
  singles<double>(1, 12, pastCases<double>);
}
TEST_F(DetRange, PastTheRangeEveryArrayExportAndPosition) {
  threads(1);
  for (int n = 1; n <= 12; ++n) {
    arrays<float>(n, 9, pastCases<float>);
    arrays<double>(n, 9, pastCases<double>);
  }
}
TEST_F(DetRange, PastTheRangeParallelArrays) {
  threads(2);
  for (int n : {2, 3, 4, 5, 6, 7, 12}) {
    arrays<float>(n, 14400 / n + 41, pastCases<float>);
    arrays<double>(n, 14400 / n + 41, pastCases<double>);
  }
}

// The determinant the 4x4 inverse reports: past the range the infinity of
// its sign (status Ok); below 2^-119 the singular verdict with +0, whatever
// the sign; in between the determinant, also for entries past the range.
TEST(DetRangeInvert4, ReportedDeterminant) {
  for (Source<float> source : {pastCases<float>, cases<float>})
    for (const Case<float>& c : source(4)) {
      float det = 7, inv[16];
      const VlkStatusCode st = vlkmInvert_m4_32f(c.a.data(), &det, inv);
      const long double m = std::fabs(c.det);
      if (m < std::ldexp(1.0L, -121)) {
        EXPECT_EQ(st, vlkStatusSingular) << c.name;
        EXPECT_TRUE(det == 0 && !std::signbit(det)) << det << " " << c.name;
      } else if (m > std::ldexp(1.0L, -117)) {
        EXPECT_EQ(st, vlkStatusOk) << c.name;
        expectDet(c, det, "Invert_m4");
      }
    }
}

}  // namespace
