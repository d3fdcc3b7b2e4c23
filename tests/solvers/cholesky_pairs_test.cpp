// Double Cholesky arrays of orders 3 to 6, which factor two matrices a pass:
// every pair position of a failing matrix (first or second of a pair, the odd
// last one), every failing row, odd and even counts, the S, L and P layouts
// with contiguous and strided elements, in place and into separate memory,
// against a textbook loop in this file. A failing call must leave what a
// matrix-by-matrix run leaves: earlier matrices complete, the failing one
// written up to the kernel's extent, later ones untouched.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "square.h"
#include "vt.h"

namespace {

using vt::Layout;
using Form = vt::MatForm;

int lin(int i, int j) { return i * (i + 1) / 2 + j; }

// The factor of one matrix, row by row, sums from left to right, D_i =
// 1/sqrt(d_i) on the diagonal; stops at the first pivot d with thr >= d.
struct Textbook {
  std::vector<double> f;  // lower triangle, row-major (lin)
  int failRow = -1;
};
Textbook textbook(const std::vector<double>& a, int n, double thr) {
  Textbook t;
  t.f.assign(std::size_t(lin(n - 1, n - 1) + 1), 0.0);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < i; ++j) {
      double s = a[std::size_t(i) * n + j];
      for (int k = 0; k < j; ++k) s -= t.f[lin(i, k)] * t.f[lin(j, k)];
      t.f[lin(i, j)] = s * t.f[lin(j, j)];
    }
    double d = a[std::size_t(i) * n + i];
    for (int k = 0; k < i; ++k) d -= t.f[lin(i, k)] * t.f[lin(i, k)];
    if (thr >= d) {
      t.failRow = i;
      return t;
    }
    t.f[lin(i, i)] = 1.0 / std::sqrt(d);
  }
  return t;
}

// What each kernel stores of a matrix whose row r fails (lower-triangle
// elements, row-major), and its pivot threshold.
int extentAt(Form f, int n, int r) {
  if (f != Form::MAP) return lin(r, r);           // each element when computed
  if (n == 4) return lin(r, 0);                    // a row after its test
  return r <= 1 ? 0 : lin(r, 0);                   // rows 0 and 1 together
}
double thresholdOf(Form f, int n, bool contiguous) {
  if (f == Form::MAP) return n == 3 ? double(FLT_EPSILON) : 0.0;
  if (f == Form::MA && !contiguous) return n == 6 ? DBL_EPSILON : 0.0;
  return 0.0;
}

bool same(double x, double y) {
  return (std::isnan(x) && std::isnan(y)) || std::memcmp(&x, &y, sizeof x) == 0;
}

VlkStatusCode call(Form f, const vt::Operand<double>& s, const vt::Operand<double>& d, int n, int count) {
  switch (f) {
    case Form::MA:
      return vlkmCholeskyDecomp_ma_64f(s.p(), s.objStride(), s.rowStride(), s.elemStride(), d.p(), d.objStride(),
                                       d.rowStride(), d.elemStride(), n, count);
    case Form::MAL:
      return vlkmCholeskyDecomp_ma_64f_L(s.cpp(), s.ptrOffset(), s.rowStride(), s.elemStride(), d.pp(),
                                         d.ptrOffset(), d.rowStride(), d.elemStride(), n, count);
    default:
      return vlkmCholeskyDecomp_ma_64f_P(s.cpp(), s.ptrOffset(), s.objStride(), d.pp(), d.ptrOffset(),
                                         d.objStride(), n, count);
  }
}

// B*B^T + n*I, NaN above the diagonal (never read).
std::vector<double> spd(int n, std::mt19937& g) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> b(std::size_t(n) * n), a(b.size());
  for (double& v : b) v = u(g);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      double s = i == j ? n : 0.0;
      for (int k = 0; k < n; ++k) s += b[std::size_t(i) * n + k] * b[std::size_t(j) * n + k];
      a[std::size_t(i) * n + j] = j > i ? std::numeric_limits<double>::quiet_NaN() : s;
    }
  return a;
}

// How matrix `bad` is spoilt at row r.
enum class Spoil { None, Negative, Zero, Tiny, NaN };

struct Case {
  Form form;
  int variant, n, count, bad, row;
  Spoil spoil;
  bool inPlace;
};

// Runs one case and checks every element of every destination matrix.
void check(const Case& c, std::mt19937& g) {
  const Layout lay = vt::layoutOf(c.form);
  vt::Operand<double> src(vt::squareShape(lay, c.n, c.count, c.variant, false));
  vt::Operand<double> sep(vt::squareShape(lay, c.n, c.count, c.variant, true));
  vt::Operand<double>& dst = c.inPlace ? src : sep;
  std::vector<std::vector<double>> a(std::size_t(c.count));
  for (int m = 0; m < c.count; ++m) {
    a[m] = spd(c.n, g);
    if (m == c.bad) {
      double& e = a[m][std::size_t(c.row) * c.n + c.row];
      switch (c.spoil) {
        case Spoil::Negative: e = -e; break;
        case Spoil::Zero: e = 0.0; break;
        case Spoil::Tiny:  // a pivot in (0, 2^-52]: fails only against a threshold of at least DBL_EPSILON
          for (int j = 0; j < c.n; ++j) a[m][std::size_t(c.row) * c.n + j] = j == c.row ? std::ldexp(1.0, -53) : 0.0;
          for (int i = c.row + 1; i < c.n; ++i) a[m][std::size_t(i) * c.n + c.row] = 0.0;
          break;
        case Spoil::NaN: a[m][std::size_t(c.row) * c.n] = std::nan("7"); break;
        default: break;
      }
    }
  }
  src.fill([&](int m, int i, int j) { return a[m][std::size_t(i) * c.n + j]; });
  if (!c.inPlace) sep.fill([](int m, int i, int j) { return -1000.0 - 100.0 * m - 10.0 * i - j; });
  std::vector<std::vector<double>> before(std::size_t(c.count));
  for (int m = 0; m < c.count; ++m) before[m] = dst.dense(m);

  const bool contiguous = src.elemStride() == 8 && dst.elemStride() == 8;
  const double thr = thresholdOf(c.form, c.n, contiguous);
  int fails = -1;
  std::vector<Textbook> ref;
  for (int m = 0; m < c.count; ++m) {
    ref.push_back(textbook(a[m], c.n, thr));
    if (fails < 0 && ref[m].failRow >= 0) fails = m;
  }
  const VlkStatusCode st = call(c.form, src, dst, c.n, c.count);
  SCOPED_TRACE(testing::Message() << vt::name(c.form) << " variant " << c.variant << " order " << c.n << " count "
                                  << c.count << " bad " << c.bad << " row " << c.row << " spoil " << int(c.spoil)
                                  << (c.inPlace ? " in place" : ""));
  ASSERT_EQ(st, fails < 0 ? vlkStatusOk : vlkStatusNotPositiveDefinite);
  for (int m = 0; m < c.count; ++m) {
    const int full = lin(c.n - 1, c.n - 1) + 1;
    const int extent = fails < 0 || m < fails ? full : m == fails ? extentAt(c.form, c.n, ref[m].failRow) : 0;
    for (int i = 0; i < c.n; ++i)
      for (int j = 0; j < c.n; ++j) {
        const double got = dst.get(m, i, j), was = before[m][std::size_t(i) * c.n + j];
        const bool written = j <= i && lin(i, j) < extent;
        ASSERT_TRUE(same(got, written ? ref[m].f[lin(i, j)] : was))
            << "matrix " << m << " (" << i << ", " << j << "): " << got << (written ? " written" : " untouched");
      }
  }
  EXPECT_TRUE(src.canariesIntact());
  EXPECT_TRUE(sep.canariesIntact());
}

// One spoilt matrix at every position of odd and even arrays (the first or
// second of a pair, the odd last one), failing at the first, a middle and the
// last row; every layout, contiguous and strided, separate and in place.
TEST(CholeskyPairs, OneFailingMatrixAtEachPosition) {
  std::mt19937 g(2024);
  for (Form f : {Form::MA, Form::MAL, Form::MAP})
    for (int variant : {0, 1, 3})
      for (int n = 3; n <= 6; ++n)
        for (int count : {1, 2, 3, 4, 5})
          for (int bad = 0; bad < count; ++bad)
            for (int row : {0, n / 2, n - 1})
              for (bool inPlace : {false, true}) {
                check({f, variant, n, count, bad, row, bad % 2 ? Spoil::Zero : Spoil::Negative, inPlace}, g);
                if (HasFatalFailure()) return;
              }
}

// Arrays that pass: odd and even counts, every layout; a NaN in one matrix of
// a pair stays in that matrix.
TEST(CholeskyPairs, PassingArraysAndNaNLanes) {
  std::mt19937 g(77);
  for (Form f : {Form::MA, Form::MAL, Form::MAP})
    for (int variant : {0, 2, 3})
      for (int n = 3; n <= 6; ++n)
        for (int count : {2, 6, 7, 16}) {
          check({f, variant, n, count, -1, 0, Spoil::None, false}, g);
          for (int bad : {0, 1, count - 1}) check({f, variant, n, count, bad, n - 1, Spoil::NaN, bad % 2 == 1}, g);
          if (HasFatalFailure()) return;
        }
}

// A pivot in (0, 2^-52] fails where the threshold is DBL_EPSILON (strided
// standard-layout arrays at order 6) or FLT_EPSILON (pointer-per-element at
// order 3) and passes elsewhere, in either lane of a pair.
TEST(CholeskyPairs, TinyPivotAgainstEachThreshold) {
  std::mt19937 g(5);
  for (Form f : {Form::MA, Form::MAL, Form::MAP})
    for (int variant : {0, 3})
      for (int n = 3; n <= 6; ++n)
        for (int bad : {0, 1, 2})
          for (int row : {0, n - 1}) check({f, variant, n, 3, bad, row, Spoil::Tiny, false}, g);
}

// Results written over the next matrix's source (the destination one matrix
// beyond the source, in one buffer): each matrix after the first is read as
// the previous result left it, as one matrix after the other reads it. The
// same memory through each layout: object m at m*n*n elements, row-major.
TEST(CholeskyPairs, ResultsOverTheNextSource) {
  std::mt19937 g(31);
  std::uniform_real_distribution<double> u(-0.5, 0.5);
  for (Form f : {Form::MA, Form::MAL, Form::MAP})
    for (int n = 3; n <= 6; ++n)
      for (int count : {2, 3, 5, 8}) {
        const std::size_t nn = std::size_t(n) * n;
        std::vector<double> buf(nn * std::size_t(count + 1));
        for (int m = 0; m <= count; ++m)
          for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) buf[m * nn + std::size_t(i) * n + j] = i == j ? 4.0 : u(g) / n;
        // The model: matrix m read from the buffer as the results before it left it.
        std::vector<double> model = buf;
        for (int m = 0; m < count; ++m) {
          const std::vector<double> a(model.begin() + std::ptrdiff_t(m * nn), model.begin() + std::ptrdiff_t((m + 1) * nn));
          const Textbook t = textbook(a, n, 0.0);
          ASSERT_LT(t.failRow, 0);
          for (int i = 0; i < n; ++i)
            for (int j = 0; j <= i; ++j) model[(m + 1) * nn + std::size_t(i) * n + j] = t.f[lin(i, j)];
        }
        double* b = buf.data();
        const int obj = int(nn * sizeof(double)), row = n * int(sizeof(double));
        std::vector<const double*> ls(static_cast<std::size_t>(count)), es(nn);
        std::vector<double*> ld(static_cast<std::size_t>(count)), ed(nn);
        for (int m = 0; m < count; ++m) ls[m] = b + m * nn, ld[m] = b + (m + 1) * nn;
        for (std::size_t e = 0; e < nn; ++e) es[e] = b + e, ed[e] = b + nn + e;
        VlkStatusCode st;
        if (f == Form::MA)
          st = vlkmCholeskyDecomp_ma_64f(b, obj, row, 8, b + nn, obj, row, 8, n, count);
        else if (f == Form::MAL)
          st = vlkmCholeskyDecomp_ma_64f_L(ls.data(), 0, row, 8, ld.data(), 0, row, 8, n, count);
        else
          st = vlkmCholeskyDecomp_ma_64f_P(es.data(), 0, obj, ed.data(), 0, obj, n, count);
        SCOPED_TRACE(testing::Message() << vt::name(f) << " order " << n << " count " << count);
        ASSERT_EQ(st, vlkStatusOk);
        for (std::size_t k = 0; k < buf.size(); ++k) ASSERT_TRUE(same(buf[k], model[k])) << "element " << k;
      }
}

}  // namespace
