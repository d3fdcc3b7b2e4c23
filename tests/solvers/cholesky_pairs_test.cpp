// Double Cholesky arrays of orders 3 to 6, which factor two matrices a pass,
// and float arrays outside the contiguous standard layout, four a pass:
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
#include <smmintrin.h>
#include <limits>
#include <random>
#include <vector>

#include "square.h"
#include "vt.h"

namespace {

using vt::Layout;
using Form = vt::MatForm;

int lin(int i, int j) { return i * (i + 1) / 2 + j; }

// D_i from the pivot d: double 1/sqrt(d); float the estimate y refined by
// one Newton step, ((y*((d*y)*y - 3))*(-0.5)), or 1/sqrt(d) where that is not
// finite for a finite positive pivot.
double rsqrtOf(double d) { return 1.0 / std::sqrt(d); }
float rsqrtOf(float d) {
  const float y = _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(d)));
  const float r = (y * ((d * y) * y - 3.0f)) * -0.5f;
  return d > 0 && d < std::numeric_limits<float>::infinity() && !std::isfinite(r) ? 1.0f / std::sqrt(d) : r;
}

// The factor of one matrix, row by row, sums from left to right, D_i on the
// diagonal; stops at the first pivot d with thr >= d.
template <class T>
struct Textbook {
  std::vector<T> f;  // lower triangle, row-major (lin)
  int failRow = -1;
};
template <class T>
Textbook<T> textbook(const std::vector<T>& a, int n, T thr) {
  Textbook<T> t;
  t.f.assign(std::size_t(lin(n - 1, n - 1) + 1), T(0));
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < i; ++j) {
      T s = a[std::size_t(i) * n + j];
      for (int k = 0; k < j; ++k) s -= t.f[lin(i, k)] * t.f[lin(j, k)];
      t.f[lin(i, j)] = s * t.f[lin(j, j)];
    }
    T d = a[std::size_t(i) * n + i];
    for (int k = 0; k < i; ++k) d -= t.f[lin(i, k)] * t.f[lin(i, k)];
    if (thr >= d) {
      t.failRow = i;
      return t;
    }
    t.f[lin(i, i)] = rsqrtOf(d);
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
double thresholdOf(Form f, int n, bool contiguous, bool dbl) {
  if (f == Form::MAP) return n == 3 ? double(FLT_EPSILON) : 0.0;
  if (f == Form::MA && !contiguous && dbl) return n == 6 ? DBL_EPSILON : 0.0;
  return 0.0;
}

template <class T>
bool same(T x, T y) {
  return (std::isnan(x) && std::isnan(y)) || std::memcmp(&x, &y, sizeof x) == 0;
}

template <class T>
struct Api;
template <>
struct Api<float> {
  static constexpr auto ma = vlkmCholeskyDecomp_ma_32f;
  static constexpr auto maL = vlkmCholeskyDecomp_ma_32f_L;
  static constexpr auto maP = vlkmCholeskyDecomp_ma_32f_P;
};
template <>
struct Api<double> {
  static constexpr auto ma = vlkmCholeskyDecomp_ma_64f;
  static constexpr auto maL = vlkmCholeskyDecomp_ma_64f_L;
  static constexpr auto maP = vlkmCholeskyDecomp_ma_64f_P;
};
template <class T>
VlkStatusCode call(Form f, const vt::Operand<T>& s, const vt::Operand<T>& d, int n, int count) {
  switch (f) {
    case Form::MA:
      return Api<T>::ma(s.p(), s.objStride(), s.rowStride(), s.elemStride(), d.p(), d.objStride(), d.rowStride(),
                        d.elemStride(), n, count);
    case Form::MAL:
      return Api<T>::maL(s.cpp(), s.ptrOffset(), s.rowStride(), s.elemStride(), d.pp(), d.ptrOffset(),
                         d.rowStride(), d.elemStride(), n, count);
    default:
      return Api<T>::maP(s.cpp(), s.ptrOffset(), s.objStride(), d.pp(), d.ptrOffset(), d.objStride(), n, count);
  }
}

// B*B^T + n*I, NaN above the diagonal (never read).
template <class T>
std::vector<T> spd(int n, std::mt19937& g) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> b(std::size_t(n) * n), a(b.size());
  for (double& v : b) v = u(g);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      double s = i == j ? n : 0.0;
      for (int k = 0; k < n; ++k) s += b[std::size_t(i) * n + k] * b[std::size_t(j) * n + k];
      a[std::size_t(i) * n + j] = j > i ? std::numeric_limits<double>::quiet_NaN() : s;
    }
  return std::vector<T>(a.begin(), a.end());
}

// How matrix `bad` is spoilt at row r.
enum class Spoil { None, Negative, Zero, Tiny, NaN };

struct Case {
  Form form;
  int variant, n, count, bad, row;
  Spoil spoil;
  bool inPlace;
  const vt::Arrangement* arrangement = nullptr;  // else squareShape's variant
};

vt::Shape shapeOf(const Case& c, bool forDst) {
  if (!c.arrangement) return vt::squareShape(vt::layoutOf(c.form), c.n, c.count, c.variant, forDst);
  vt::Shape s;
  s.rows = s.cols = c.n, s.count = c.count;
  c.arrangement->apply(s);
  s.seed = unsigned(13 * c.n + c.count + (forDst ? 1 : 0));
  return s;
}

// Runs one case and checks every element of every destination matrix.
template <class T>
void check(const Case& c, std::mt19937& g) {
  vt::Operand<T> src(shapeOf(c, false));
  vt::Operand<T> sep(shapeOf(c, true));
  vt::Operand<T>& dst = c.inPlace ? src : sep;
  std::vector<std::vector<T>> a(std::size_t(c.count));
  for (int m = 0; m < c.count; ++m) {
    a[m] = spd<T>(c.n, g);
    if (m == c.bad) {
      T& e = a[m][std::size_t(c.row) * c.n + c.row];
      switch (c.spoil) {
        case Spoil::Negative: e = -e; break;
        case Spoil::Zero: e = 0.0; break;
        case Spoil::Tiny:  // a pivot in (0, 2^-52]: fails only against a threshold of at least DBL_EPSILON
          for (int j = 0; j < c.n; ++j) a[m][std::size_t(c.row) * c.n + j] = j == c.row ? T(std::ldexp(1.0, -53)) : T(0);
          for (int i = c.row + 1; i < c.n; ++i) a[m][std::size_t(i) * c.n + c.row] = T(0);
          break;
        case Spoil::NaN: a[m][std::size_t(c.row) * c.n] = T(std::nan("7")); break;
        default: break;
      }
    }
  }
  src.fill([&](int m, int i, int j) { return a[m][std::size_t(i) * c.n + j]; });
  if (!c.inPlace) sep.fill([](int m, int i, int j) { return T(-1000.0 - 100.0 * m - 10.0 * i - j); });
  std::vector<std::vector<T>> before(std::size_t(c.count));
  for (int m = 0; m < c.count; ++m) before[m] = dst.dense(m);

  const bool contiguous = src.elemStride() == int(sizeof(T)) && dst.elemStride() == int(sizeof(T));
  const T thr = T(thresholdOf(c.form, c.n, contiguous, sizeof(T) == 8));
  int fails = -1;
  std::vector<Textbook<T>> ref;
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
        const T got = dst.get(m, i, j), was = before[m][std::size_t(i) * c.n + j];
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
                check<double>({f, variant, n, count, bad, row, bad % 2 ? Spoil::Zero : Spoil::Negative, inPlace}, g);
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
          check<double>({f, variant, n, count, -1, 0, Spoil::None, false}, g);
          for (int bad : {0, 1, count - 1}) check<double>({f, variant, n, count, bad, n - 1, Spoil::NaN, bad % 2 == 1}, g);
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
          for (int row : {0, n - 1}) check<double>({f, variant, n, 3, bad, row, Spoil::Tiny, false}, g);
}

// Results written over the next matrix's source (the destination one matrix
// beyond the source, in one buffer): each matrix after the first is read as
// the previous result left it, as one matrix after the other reads it. The
// same memory through each layout: object m at m*n*n elements, row-major.
// Pointer per object also in blocks of 64 and the rest, on matrices that stay
// positive definite through the chain of factors (unit diagonal, small
// elements below it). (Float: the layouts whose matrices go four a pass.)
template <class T>
void resultsOverTheNextSource(unsigned seed) {
  const vt::ThreadCount one(1);  // (overlapping operands: the serial order)
  std::mt19937 g(seed);
  std::uniform_real_distribution<double> u(-0.5, 0.5);
  constexpr bool isF = sizeof(T) == 4;
  const int es = int(sizeof(T));
  for (Form f : {Form::MA, Form::MAL, Form::MAP})
    for (int n = 3; n <= 6; ++n)
      for (int count : {2, 3, 5, 8, 139}) {
        if ((count > 64 && f != Form::MAL) || (isF && f == Form::MA)) continue;
        const bool chain = count > 64;
        const std::size_t nn = std::size_t(n) * n;
        std::vector<T> buf(nn * std::size_t(count + 1));
        for (int m = 0; m <= count; ++m)
          for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
              buf[m * nn + std::size_t(i) * n + j] = i == j ? T(chain ? 1 : 4) : T(u(g) / n * (chain ? 0.05 : 1));
        // The model: matrix m read from the buffer as the results before it left it.
        const T thr = T(thresholdOf(f, n, true, !isF));
        std::vector<T> model = buf;
        for (int m = 0; m < count; ++m) {
          const std::vector<T> a(model.begin() + std::ptrdiff_t(m * nn), model.begin() + std::ptrdiff_t((m + 1) * nn));
          const Textbook<T> t = textbook(a, n, thr);
          ASSERT_LT(t.failRow, 0);
          for (int i = 0; i < n; ++i)
            for (int j = 0; j <= i; ++j) model[(m + 1) * nn + std::size_t(i) * n + j] = t.f[lin(i, j)];
        }
        T* b = buf.data();
        const int obj = int(nn) * es, row = n * es;
        std::vector<const T*> ls(static_cast<std::size_t>(count)), eps(nn);
        std::vector<T*> ld(static_cast<std::size_t>(count)), ed(nn);
        for (int m = 0; m < count; ++m) ls[m] = b + m * nn, ld[m] = b + (m + 1) * nn;
        for (std::size_t e = 0; e < nn; ++e) eps[e] = b + e, ed[e] = b + nn + e;
        VlkStatusCode st;
        if constexpr (isF) {
          if (f == Form::MA) st = vlkmCholeskyDecomp_ma_32f(b, obj, row, es, b + nn, obj, row, es, n, count);
          else if (f == Form::MAL) st = vlkmCholeskyDecomp_ma_32f_L(ls.data(), 0, row, es, ld.data(), 0, row, es, n, count);
          else st = vlkmCholeskyDecomp_ma_32f_P(eps.data(), 0, obj, ed.data(), 0, obj, n, count);
        } else {
          if (f == Form::MA) st = vlkmCholeskyDecomp_ma_64f(b, obj, row, es, b + nn, obj, row, es, n, count);
          else if (f == Form::MAL) st = vlkmCholeskyDecomp_ma_64f_L(ls.data(), 0, row, es, ld.data(), 0, row, es, n, count);
          else st = vlkmCholeskyDecomp_ma_64f_P(eps.data(), 0, obj, ed.data(), 0, obj, n, count);
        }
        SCOPED_TRACE(testing::Message() << vt::name(f) << " order " << n << " count " << count);
        ASSERT_EQ(st, vlkStatusOk);
        for (std::size_t k = 0; k < buf.size(); ++k) ASSERT_TRUE(same(buf[k], model[k])) << "element " << k;
      }
}
TEST(CholeskyPairs, ResultsOverTheNextSource) { resultsOverTheNextSource<double>(31); }
TEST(CholeskyQuads, ResultsOverTheNextSource) { resultsOverTheNextSource<float>(32); }

// Float arrays outside the contiguous standard layout, four matrices a pass:
// one spoilt matrix at each position of a group and of the partial last one,
// failing at the first and the last row; strided standard arrays and every
// pointer-layout arrangement, separate and in place.
TEST(CholeskyQuads, OneFailingMatrixAtEachPosition) {
  std::mt19937 g(2025);
  for (Form f : {Form::MA, Form::MAL, Form::MAP})
    for (int variant : {1, 3})
      for (int n = 3; n <= 6; ++n)
        for (int count : {4, 5, 9})
          for (int bad : {0, 1, 3, 4, count - 1})
            for (int row : {0, n - 1})
              for (bool inPlace : {false, true}) {
                if (bad >= count) continue;
                check<float>({f, variant, n, count, bad, row, bad % 2 ? Spoil::Zero : Spoil::Negative, inPlace}, g);
                if (HasFatalFailure()) return;
              }
}

// Every pointer-layout arrangement at counts that end in a partial group:
// passing arrays, a NaN in one matrix (its group is walked one by one), a
// failing matrix late in the array; elements end at guard pages. Float groups
// of four and double pairs.
template <class T>
void arrangementsAndNaNLanes(unsigned seed) {
  std::mt19937 g(seed);
  for (const vt::Arrangement& a : vt::pointerArrangements()) {
    const Form f = a.layout == Layout::L ? Form::MAL : Form::MAP;
    std::vector<int> counts = vt::laneCounts();
    if (a.layout == Layout::L) counts.push_back(139);  // (blocks of 64 and the rest)
    for (int n = 3; n <= 6; ++n)
      for (int count : counts)
        for (bool inPlace : {false, true}) {
          check<T>({f, 0, n, count, -1, 0, Spoil::None, inPlace, &a}, g);
          check<T>({f, 0, n, count, count / 2, n - 1, Spoil::NaN, inPlace, &a}, g);
          check<T>({f, 0, n, count, count - 2, n / 2, Spoil::Negative, inPlace, &a}, g);
          if (testing::Test::HasFatalFailure()) return;
        }
  }
}
TEST(CholeskyQuads, ArrangementsAndNaNLanes) { arrangementsAndNaNLanes<float>(78); }
TEST(CholeskyPairs, ArrangementsAndNaNLanes) { arrangementsAndNaNLanes<double>(79); }

}  // namespace
