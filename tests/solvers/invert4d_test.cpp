// Contiguous double 4x4 array inverses, taken two matrices at a time: every
// byte of the memory against a loop in the test that follows the six-term
// rule matrix after matrix on a copy of the same memory (so overlaps, in
// place and a stopping run are judged by the serial order), and against the
// one-matrix export where values need its rescaled road.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "guarded.h"
#include "vlkm.h"

namespace {

// Inverse of a (row-major) by the six-term rule; false where tol > |det|.
// Entry (i, j) from the minor without row j and column i: its rows r1 < r2
// < r3 and columns c1 < c2 < c3, the six terms in the table's order, each
// a product of one factor per column, the rows permuted.
bool sixTerm(const double (&a)[4][4], double (&x)[4][4]) {
  static const int perm[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  static const bool minus[6] = {false, true, true, false, false, true};
  double e[4][4];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const int r[3] = {j < 1 ? 1 : 0, j < 2 ? 2 : 1, j < 3 ? 3 : 2};
      const int c[3] = {i < 1 ? 1 : 0, i < 2 ? 2 : 1, i < 3 ? 3 : 2};
      double s = 0;
      for (int t = 0; t < 6; ++t) {
        const double f[3] = {a[r[perm[t][0]]][c[0]], a[r[perm[t][1]]][c[1]], a[r[perm[t][2]]][c[2]]};
        const double v = i < 2 ? f[0] * (f[1] * f[2]) : (f[0] * f[1]) * f[2];  // columns 2, 3 or 0, 1 first
        s = t == 0 ? v : minus[t] ? s - v : s + v;
      }
      e[i][j] = (i + j) % 2 ? -s : s;
    }
  const double even = a[0][0] * e[0][0] + a[2][0] * e[0][2], odd = a[1][0] * e[0][1] + a[3][0] * e[0][3];
  const double det = even + odd;
  if (std::ldexp(1.0, -1014) > std::fabs(det)) return false;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) x[i][j] = e[i][j] * (1.0 / det);
  return true;
}

double ld(const unsigned char* p) {
  double v;
  std::memcpy(&v, p, 8);
  return v;
}
void st(unsigned char* p, double v) { std::memcpy(p, &v, 8); }

// One call: matrix m's source and destination at byte offsets into a pool.
struct Case {
  const char* what;
  int count;
  bool pointers;                                          // L layout, else S
  std::ptrdiff_t src, dst, srcObj, dstObj, srcRow, dstRow;  // bytes
  int singularAt = -1;                                    // this matrix made singular
  std::size_t srcOff(int m) const { return std::size_t(src + m * srcObj); }
  std::size_t dstOff(int m) const { return std::size_t(dst + m * dstObj); }
};

// The pool ends right at a guard page, the highest operand byte last.
std::size_t poolBytes(const Case& c) {
  std::size_t hi = 0;
  for (int m = 0; m < c.count; ++m) {
    hi = std::max(hi, c.srcOff(m) + std::size_t(3 * c.srcRow + 32));
    hi = std::max(hi, c.dstOff(m) + std::size_t(3 * c.dstRow + 32));
  }
  return hi;
}

// Serial order on a copy of memory: each matrix read, inverted, written.
VlkStatusCode expected(const Case& c, std::vector<unsigned char>& mem) {
  for (int m = 0; m < c.count; ++m) {
    double a[4][4], x[4][4];
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) a[i][j] = ld(&mem[c.srcOff(m) + i * c.srcRow + 8 * j]);
    if (!sixTerm(a, x)) return vlkStatusSingular;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) st(&mem[c.dstOff(m) + i * c.dstRow + 8 * j], x[i][j]);
  }
  return vlkStatusOk;
}

VlkStatusCode call(const Case& c, unsigned char* base) {
  double buf[20];
  if (!c.pointers)
    return vlkmInvert_ma_64f(reinterpret_cast<const double*>(base + c.src), int(c.srcObj), int(c.srcRow), 8, buf,
                             reinterpret_cast<double*>(base + c.dst), int(c.dstObj), int(c.dstRow), 8, 4, c.count);
  std::vector<const double*> ps;
  std::vector<double*> pd;
  for (int m = 0; m < c.count; ++m) {
    ps.push_back(reinterpret_cast<const double*>(base + c.srcOff(m)));
    pd.push_back(reinterpret_cast<double*>(base + c.dstOff(m)));
  }
  return vlkmInvert_ma_64f_L(ps.data(), 0, int(c.srcRow), 8, buf, pd.data(), 0, int(c.dstRow), 8, 4, c.count);
}

void fill(std::vector<unsigned char>& mem, const Case& c, unsigned seed) {
  std::mt19937 g(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (std::size_t k = 0; k + 8 <= mem.size(); k += 8) st(&mem[k], u(g));  // gaps too
  for (int m = 0; m < c.count; ++m)
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        unsigned char* p = &mem[c.srcOff(m) + i * c.srcRow + 8 * j];
        const double v = u(g) + (i == (j + 1) % 4 ? 3 : 0);
        // Scaled by 2^-256, |det| falls below 2^-1014 while 1/det and the
        // results stay finite: only the tolerance test rejects the matrix.
        st(p, m == c.singularAt ? std::ldexp(v, -256) : v);
      }
}

void check(const Case& c) {
  SCOPED_TRACE(c.what);
  SCOPED_TRACE(c.count);
  const std::size_t bytes = poolBytes(c);
  vt::Guarded g(bytes);
  std::vector<unsigned char> mem(bytes);
  fill(mem, c, unsigned(c.count * 7919 + c.singularAt + 3));
  std::memcpy(g.data(), mem.data(), bytes);
  const VlkStatusCode want = expected(c, mem);
  EXPECT_EQ(call(c, g.data()), want);
  EXPECT_EQ(std::memcmp(g.data(), mem.data(), bytes), 0);
  if (c.singularAt >= 0) {
    EXPECT_EQ(want, vlkStatusSingular);
  }
}

// Dense rows and objects (S: 32-byte rows, 128-byte objects), apart from the
// results or over them, at any byte address.
TEST(Invert4d, PairsAndTailsAgainstTheSixTermRule) {
  const Case shapes[] = {
      {"dense, apart", 0, false, 0, 4096, 128, 128, 32, 32},
      {"odd byte addresses", 0, false, 3, 4101, 128, 128, 32, 32},
      {"row and object gaps", 0, false, 8, 8192, 168, 200, 40, 48},
      {"in place", 0, false, 5, 5, 136, 136, 32, 32},
      {"in place, gaps", 0, false, 0, 0, 176, 176, 40, 40},
      {"results over the next source", 0, false, 0, 128, 128, 128, 32, 32},
      {"results over the previous source", 0, false, 128, 0, 128, 128, 32, 32},
      {"results on a half-matrix shift", 0, false, 0, 64, 128, 128, 32, 32},
      {"results overlapping each other", 0, false, 0, 4096, 128, 40, 32, 32},
      {"L, apart, odd addresses", 0, true, 1, 4097, 136, 128, 32, 32},
      {"L, in place", 0, true, 16, 16, 144, 144, 32, 32},
      {"L, results over the next source", 0, true, 0, 128, 128, 128, 32, 32},
      {"L, reversed, gaps", 0, true, 1600, 5000, -168, -168, 40, 40},
  };
  for (Case c : shapes)
    for (int n = 1; n <= 9; ++n) {
      c.count = n;
      if (c.srcObj < 0) {
        c.src = -c.srcObj * (n - 1);
        c.dst = 8000 - c.dstObj * (n - 1);
      }
      check(c);
    }
}

// A singular matrix first or second of a pair, or the odd last one: the run
// stops there, the matrices before it complete, it and the rest untouched.
TEST(Invert4d, SingularMatrixStopsTheRun) {
  for (bool pointers : {false, true})
    for (int count : {2, 3, 5})
      for (int at = 0; at < count; ++at) {
        Case c{pointers ? "L" : "S", count, pointers, 8, 2048 + 3, 128, 128, 32, 32, at};
        check(c);
        c.what = pointers ? "L in place" : "S in place";
        c.dst = c.src;
        check(c);
      }
}

// One matrix through the single-matrix export (the pair road with the
// matrix in both lanes): against the six-term rule at any byte address,
// with row gaps, in place and over part of its own source; a singular one
// leaves the destination as it was.
TEST(Invert4d, SingleMatrixAgainstTheSixTermRule) {
  struct Shape {
    const char* what;
    std::ptrdiff_t src, dst, srcRow, dstRow;
  };
  const Shape shapes[] = {
      {"apart", 0, 512, 32, 32},       {"odd byte addresses", 3, 517, 32, 32}, {"row gaps", 8, 400, 40, 56},
      {"in place", 5, 5, 32, 32},      {"in place, gaps", 0, 0, 48, 48},      {"over its own rows 1-3", 32, 0, 32, 32},
      {"under its own rows", 0, 40, 32, 32},
  };
  std::mt19937 g(5);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (const Shape& sh : shapes)
    for (int singular = 0; singular < 2; ++singular) {
      SCOPED_TRACE(sh.what);
      const std::size_t bytes =
          std::size_t(std::max(sh.src + 3 * sh.srcRow, sh.dst + 3 * sh.dstRow) + 32);
      vt::Guarded mem(bytes);
      std::vector<unsigned char> want(bytes);
      for (std::size_t k = 0; k + 8 <= bytes; k += 8) st(&want[k], u(g));
      double a[4][4], x[4][4];
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
          const double v = u(g) + (i == (j + 1) % 4 ? 3 : 0);
          a[i][j] = singular ? std::ldexp(v, -256) : v;
          st(&want[sh.src + i * sh.srcRow + 8 * j], a[i][j]);
        }
      std::memcpy(mem.data(), want.data(), bytes);
      const bool ok = sixTerm(a, x);
      EXPECT_EQ(ok, !singular);
      if (ok)
        for (int i = 0; i < 4; ++i)
          for (int j = 0; j < 4; ++j) st(&want[sh.dst + i * sh.dstRow + 8 * j], x[i][j]);
      double buf[20];
      EXPECT_EQ(vlkmInvert_m_64f(reinterpret_cast<const double*>(mem.data() + sh.src), int(sh.srcRow), 8, buf,
                                 reinterpret_cast<double*>(mem.data() + sh.dst), int(sh.dstRow), 8, 4),
                ok ? vlkStatusOk : vlkStatusSingular);
      EXPECT_EQ(std::memcmp(mem.data(), want.data(), bytes), 0);
    }
}

// Values that the pair hands to the one-matrix road (non-finite or
// overflowing determinants and results, tiny scales, NaN, infinities, |det|
// just at the tolerance) give bit for bit the single-matrix export's result.
TEST(Invert4d, PairsAgreeWithTheSingleMatrixExport) {
  std::mt19937 g(11);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const int scales[] = {0, 0, 600, -600, 1000, -1000, -255, 300};
  for (int round = 0; round < 200; ++round) {  // counts 1 .. 7
    const int count = 1 + round % 7;
    std::vector<double> a(16 * count), x(16 * count, 7.0), y(16 * count, 7.0);
    for (int m = 0; m < count; ++m)
      for (int k = 0; k < 16; ++k)
        a[16 * m + k] = std::ldexp(u(g) + (k / 4 == (k % 4 + 1) % 4 ? 3 : 0), scales[(round + m) % 8]);
    if (round % 5 == 1) a[16 * (round % count) + round % 16] = round % 2 ? nan : inf;
    if (round % 5 == 3) {  // det = 2^-1014 exactly (a diagonal), or just below it
      for (int k = 0; k < 16; ++k) a[16 * (round % count) + k] = k % 5 ? 0.0 : 1.0;
      a[16 * (round % count)] = (round % 2 ? 0.75 : 1.0) * std::ldexp(1.0, -1014);
    }
    double buf[20];
    const VlkStatusCode got = vlkmInvert_ma_64f(a.data(), 128, 32, 8, buf, x.data(), 128, 32, 8, 4, count);
    VlkStatusCode want = vlkStatusOk;
    for (int m = 0; m < count && want == vlkStatusOk; ++m)
      want = vlkmInvert_m_64f(a.data() + 16 * m, 32, 8, buf, y.data() + 16 * m, 32, 8, 4);
    ASSERT_EQ(got, want) << round;
    for (std::size_t k = 0; k < x.size(); ++k)  // NaN payloads aside
      if (!(std::isnan(x[k]) && std::isnan(y[k]))) {
        EXPECT_EQ(std::memcmp(&x[k], &y[k], 8), 0) << round << " " << k;
      }
  }
}

}  // namespace
