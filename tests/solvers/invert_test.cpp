// Inverses: the general adjugate path and the closed forms against test-side
// transcriptions, every export against the identity X*A = I, the kernels
// that must agree bit for bit, the singular cases and what they leave
// written, the road choice, the parallel status merge and the checks.
#include <omp.h>
#include <xmmintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <tuple>
#include <vector>

#include <lapacke.h>

#include "checkorder.h"
#include "solvers/invert_closed.h"
#include "square.h"
#include "vt.h"

namespace {

using vt::Layout;
using vt::Mat;
using vt::denseOf;
template <class T>
T tolOf(int n) {
  return T(2.0 * n * n * n) * std::numeric_limits<T>::min();
}

// ---- transcriptions -------------------------------------------------------------
// Elimination of a matrix that moves its rows (the same arithmetic as an
// elimination through a row permutation). Returns false at a failing pivot.
template <class T>
bool eliminate(Mat<T>& w, T tol, T& sigma, T& P) {
  const int m = int(w.size());
  for (int k = 0; k + 1 < m; ++k) {
    int q = k;
    for (int p = k + 1; p < m; ++p)
      if (std::fabs(w[p][k]) > std::fabs(w[q][k])) q = p;
    if (q != k) {
      std::swap(w[q], w[k]);
      sigma = -sigma;
    }
    if (tol > std::fabs(w[k][k])) return false;
    const T r = T(1) / w[k][k];
    for (int p = k + 1; p < m; ++p) {
      const T f = w[p][k] * r;
      for (int c = k + 1; c < m; ++c) w[p][c] = w[p][c] - w[k][c] * f;
    }
    P = P * w[k][k];
  }
  return true;
}
// Adjugate of minors: a minor eliminated to its end counts with its value,
// one whose own pivot fails counts as 0.
template <class T>
bool refGen(const Mat<T>& a, Mat<T>& x) {
  const int n = int(a.size());
  const T tol = tolOf<T>(n);
  Mat<T> w = a;
  T sigma = 1, P = 1;
  if (!eliminate(w, tol, sigma, P)) return false;
  const T last = w[n - 1][n - 1], det = (P * last) * sigma;
  if (tol >= std::fabs(det)) return false;
  const T rdet = T(1) / det;
  x.assign(n, std::vector<T>(n));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      Mat<T> mi;
      for (int r = 0; r < n; ++r) {
        if (r == i) continue;
        std::vector<T> row;
        for (int c = 0; c < n; ++c)
          if (c != j) row.push_back(a[r][c]);
        mi.push_back(row);
      }
      T s = 1, p = 1;
      const bool whole = n < 3 || eliminate(mi, tol, s, p);
      const T mu = whole ? (mi[n - 2][n - 2] * s) * p : T(0);
      x[j][i] = (mu * rdet) * T((i + j) % 2 ? -1 : 1);
    }
  return true;
}

// Closed forms of orders 3..6 in the element type: minors over row sets built
// by expansion steps along fixed columns, terms in fixed rank orders.
template <class T>
struct Closed {
  const Mat<T>& a;
  bool array;
  int n;
  // rows: sorted row list; cols: column of each level, outermost first; the
  // innermost two are a 2x2 minor.
  T minor(const std::vector<int>& rows, const std::vector<int>& cols, bool second) const {
    const int k = int(rows.size());
    if (k == 2) return a[rows[0]][cols[0]] * a[rows[1]][cols[1]] - a[rows[0]][cols[1]] * a[rows[1]][cols[0]];
    static const std::vector<int> o3 = {2, 1, 0}, o4 = {0, 3, 2, 1}, o4b = {2, 1, 0, 3}, o5 = {4, 3, 2, 1, 0},
                                  o5b = {0, 3, 2, 1, 4};
    const std::vector<int>& ord = k == 3 ? o3 : k == 4 ? (second ? o4b : o4) : (second ? o5b : o5);
    const std::vector<int> inner(cols.begin() + 1, cols.end());
    T s = 0;
    for (int q = 0; q < k; ++q) {
      std::vector<int> rest = rows;
      rest.erase(rest.begin() + ord[q]);
      // families H and K of order 6 take the second order when they hold row 5
      const bool sub2 = array && n == 6 && k == 5 && (inner[0] == 4 || inner[0] == 3) && inner.size() == 4 &&
                        rest.back() == 5;
      const T term = a[rows[ord[q]]][cols[0]] * minor(rest, inner, sub2);
      const bool neg = ord[q] % 2;
      s = q == 0 ? (neg ? T(0) - term : term) : (neg ? s - term : s + term);
    }
    return s;
  }
  // Column chain of output row i (outermost expansion column first).
  std::vector<int> chain(int i) const {
    static const std::vector<std::vector<int>> c3 = {{1, 2}, {0, 2}, {0, 1}},
                                               c4 = {{1, 2, 3}, {0, 2, 3}, {3, 0, 1}, {2, 0, 1}},
                                               c5 = {{1, 2, 3, 4}, {0, 2, 3, 4}, {0, 1, 3, 4}, {4, 2, 0, 1}, {3, 2, 0, 1}},
                                               c6 = {{1, 2, 3, 4, 5}, {0, 2, 3, 4, 5}, {0, 1, 3, 4, 5},
                                                     {5, 4, 2, 0, 1}, {5, 3, 2, 0, 1}, {4, 3, 2, 0, 1}};
    return n == 3 ? c3[i] : n == 4 ? c4[i] : n == 5 ? c5[i] : c6[i];
  }
  T s(int i, int j) const {
    std::vector<int> rows;
    for (int r = 0; r < n; ++r)
      if (r != j) rows.push_back(r);
    const bool second = array && n >= 5 && i >= n - 2 && j != n - 1;
    return minor(rows, chain(i), second);
  }
  T det() const {
    static const std::vector<std::vector<int>> single = {{2, 1, 0}, {3, 2, 1, 0}, {4, 3, 2, 1, 0}, {5, 4, 3, 2, 1, 0}},
                                               arr = {{2, 1, 0}, {3, 0, 1, 2}, {4, 0, 1, 2, 3}, {5, 0, 1, 2, 3, 4}};
    const std::vector<int>& o = (array ? arr : single)[n - 3];
    T d = 0;
    for (int q = 0; q < n; ++q) {
      const T term = a[o[q]][0] * s(0, o[q]);
      const bool neg = o[q] % 2;
      d = q == 0 ? (neg ? T(0) - term : term) : (neg ? d - term : d + term);
    }
    return d;
  }
};
template <class T>
bool refClosed(const Mat<T>& a, bool array, Mat<T>& x) {
  const int n = int(a.size());
  Closed<T> c{a, array, n};
  const T det = c.det();
  if (tolOf<T>(n) > std::fabs(det)) return false;
  const T r = T(1) / det;
  x.assign(n, std::vector<T>(n));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const T v = c.s(i, j);
      const bool odd = (i + j) % 2;
      if (i == 0) x[i][j] = j % 2 ? T(0) - v * r : v * r;
      else if (n <= 4 || i <= 2) x[i][j] = odd ? (T(0) - v) * r : v * r;
      else x[i][j] = odd ? v * r : (T(0) - v) * r;
    }
  return true;
}

// Contiguous double orders 3 and 4.
bool ref64Contig(const Mat<double>& a, Mat<double>& x) {
  const int n = int(a.size());
  x.assign(n, std::vector<double>(n));
  if (n == 3) {
    auto b = [&](int i, int j) {
      const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
      return a[r0][c0] * a[r1][c1] - a[r0][c1] * a[r1][c0];  // cyclic cofactor of (j, i)
    };
    const double det = (a[0][0] * b(0, 0) + a[2][0] * b(0, 2)) + a[1][0] * b(0, 1);
    if (108 * std::numeric_limits<double>::min() > std::fabs(det)) return false;
    const double r = 1.0 / det;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) x[i][j] = b(i, j) * r;
    return true;
  }
  Mat<double> e(4, std::vector<double>(4));
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      std::vector<int> r, c;
      for (int k = 0; k < 4; ++k) {
        if (k != j) r.push_back(k);
        if (k != i) c.push_back(k);
      }
      auto t = [&](int x1, int x2, int x3) {
        const double f1 = a[r[x1]][c[0]], f2 = a[r[x2]][c[1]], f3 = a[r[x3]][c[2]];
        return i < 2 ? f1 * (f2 * f3) : (f1 * f2) * f3;
      };
      const double s = ((((t(0, 1, 2) - t(0, 2, 1)) - t(1, 0, 2)) + t(1, 2, 0)) + t(2, 0, 1)) - t(2, 1, 0);
      e[i][j] = (i + j) % 2 ? -s : s;
    }
  const double det = (a[0][0] * e[0][0] + a[2][0] * e[0][2]) + (a[1][0] * e[0][1] + a[3][0] * e[0][3]);
  if (256 * std::numeric_limits<double>::min() > std::fabs(det)) return false;
  const double r = 1.0 / det;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) x[i][j] = e[i][j] * r;
  return true;
}

// Contiguous float order 3: refined reciprocal (e + e) - ((det * e) * e).
bool ref32Contig3(const Mat<float>& a, Mat<float>& x) {
  auto b = [&](int i, int j) {
    const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
    return a[r0][c0] * a[r1][c1] - a[r0][c1] * a[r1][c0];
  };
  const float det = (a[1][0] * b(0, 1) + a[2][0] * b(0, 2)) + a[0][0] * b(0, 0);
  if (54 * 1.1754943508222875e-38 > std::fabs(double(det))) return false;
  const float e = _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(det)));
  const float r = (e + e) - ((det * e) * e);
  x.assign(3, std::vector<float>(3));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) x[i][j] = b(i, j) * r;
  return true;
}

// ---- calls ------------------------------------------------------------------------
template <class T>
VlkStatusCode callSingle(const vt::Operand<T>& a, vt::Operand<T>& x, int n, T* buf) {
  const T* s = reinterpret_cast<const T*>(a.addr(0, 0, 0));
  T* d = reinterpret_cast<T*>(x.addr(0, 0, 0));
  if constexpr (sizeof(T) == 4)
    return a.shape().layout == Layout::P
               ? vlkmInvert_m_32f_P(a.cpp(), a.ptrOffset(), buf, x.pp(), x.ptrOffset(), n)
               : vlkmInvert_m_32f(s, a.rowStride(), a.elemStride(), buf, d, x.rowStride(), x.elemStride(), n);
  else
    return a.shape().layout == Layout::P
               ? vlkmInvert_m_64f_P(a.cpp(), a.ptrOffset(), buf, x.pp(), x.ptrOffset(), n)
               : vlkmInvert_m_64f(s, a.rowStride(), a.elemStride(), buf, d, x.rowStride(), x.elemStride(), n);
}
// Matrices [first, first + len) of an array operand pair through the array
// export; `shift` moves the destination that many objects on (standard and
// pointer-per-object layouts: with x the source, its memory).
template <class T>
VlkStatusCode callArray(const vt::Operand<T>& a, const vt::Operand<T>& x, int n, T* buf, int len, int first = 0,
                        int shift = 0) {
  const char* sp = reinterpret_cast<const char*>(a.p()) + std::ptrdiff_t(first) * a.objStride();
  char* dp = reinterpret_cast<char*>(x.p()) + std::ptrdiff_t(first + shift) * x.objStride();
  const T** sl = a.cpp() + first;
  T** dl = x.pp() + first + shift;
  const int so = a.ptrOffset() + first * a.objStride(), dof = x.ptrOffset() + first * x.objStride();
  if constexpr (sizeof(T) == 4) {
    switch (a.shape().layout) {
      case Layout::S:
        return vlkmInvert_ma_32f(reinterpret_cast<const T*>(sp), a.objStride(), a.rowStride(), a.elemStride(), buf,
                                 reinterpret_cast<T*>(dp), x.objStride(), x.rowStride(), x.elemStride(), n, len);
      case Layout::L:
        return vlkmInvert_ma_32f_L(sl, a.ptrOffset(), a.rowStride(), a.elemStride(), buf, dl, x.ptrOffset(),
                                   x.rowStride(), x.elemStride(), n, len);
      default:
        return vlkmInvert_ma_32f_P(a.cpp(), so, a.objStride(), buf, x.pp(), dof, x.objStride(), n, len);
    }
  } else {
    switch (a.shape().layout) {
      case Layout::S:
        return vlkmInvert_ma_64f(reinterpret_cast<const T*>(sp), a.objStride(), a.rowStride(), a.elemStride(), buf,
                                 reinterpret_cast<T*>(dp), x.objStride(), x.rowStride(), x.elemStride(), n, len);
      case Layout::L:
        return vlkmInvert_ma_64f_L(sl, a.ptrOffset(), a.rowStride(), a.elemStride(), buf, dl, x.ptrOffset(),
                                   x.rowStride(), x.elemStride(), n, len);
      default:
        return vlkmInvert_ma_64f_P(a.cpp(), so, a.objStride(), buf, x.pp(), dof, x.objStride(), n, len);
    }
  }
}

std::vector<vt::Shape> shapes(int n, int count, unsigned seed) { return vt::squareShapes(n, count, seed, 1); }
// A destination shape of the same kind, with its own gaps.
vt::Shape dstShape(vt::Shape s, bool sameStrideClass) {
  if (!sameStrideClass && s.layout != Layout::P) s.elemGap = 1 - s.elemGap;
  s.rowGap = s.rowGap ? 0 : 1;
  s.seed += 100;
  return s;
}

template <class T>
void fillRegular(vt::Operand<T>& a, std::mt19937& g) {
  const int n = a.shape().rows;
  a.fill([&](int, int r, int c) { return vt::uniform<T>(g, -1, 1) + T(r == (c + 1) % n ? n : 0); });
}

// Kind of the kernel that inverts matrix i of a run.
enum class Kind { Gen, Single, Array, Contig64, Contig32x3, Other };
template <class T>
Kind kindOf(const vt::Shape& s, const vt::Shape& d, int n, bool array) {
  if (n < 3 || n > 6) return Kind::Gen;
  const bool contig = s.layout != Layout::P && s.elemGap == 0 && d.elemGap == 0;
  if (!contig) return array ? Kind::Array : Kind::Single;
  if (sizeof(T) == 8) return n <= 4 ? Kind::Contig64 : Kind::Single;
  if (n == 3) return array && s.layout == Layout::S ? Kind::Array : Kind::Contig32x3;
  return Kind::Other;
}
template <class T>
bool reference(Kind k, const Mat<T>& a, Mat<T>& x) {
  switch (k) {
    case Kind::Gen: return refGen(a, x);
    case Kind::Single: return refClosed(a, false, x);
    case Kind::Array: return refClosed(a, true, x);
    case Kind::Contig64:
      if constexpr (sizeof(T) == 8) return ref64Contig(a, x);
      return false;
    case Kind::Contig32x3:
      if constexpr (sizeof(T) == 4) return ref32Contig3(a, x);
      return false;
    default: return false;
  }
}

template <class T>
class InvertTest : public vt::ThreadsFixture {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(InvertTest, Types);

TYPED_TEST(InvertTest, KernelsMatchTheirTranscriptionAndInvert) {
  using T = TypeParam;
  std::mt19937 g(31);
  this->threads(1);
  for (int n = 1; n <= 8; ++n)
    for (int count : {1, 3}) {
      for (const vt::Shape& s : shapes(n, count, 40 + n))
        for (bool same : {true, false}) {
          vt::Operand<T> a(s), x(dstShape(s, same));
          fillRegular(a, g);
          vt::WorkBuffer<T> buf(n);
          for (int array : {0, 1}) {
            const int cnt = array ? count : 1;
            ASSERT_EQ(array ? callArray(a, x, n, buf.data(), cnt) : callSingle(a, x, n, buf.data()), vlkStatusOk)
                << s.str();
            const Kind k = kindOf<T>(s, x.shape(), n, array);
            for (int m = 0; m < cnt; ++m) {
              const Mat<T> A = denseOf(a, m), X = denseOf(x, m);
              Mat<T> want;
              if (n == 1) {
                EXPECT_TRUE(vt::sameBits(X[0][0], T(1) / A[0][0]));
              } else if (k != Kind::Other) {
                ASSERT_TRUE(reference(k, A, want));
                for (int i = 0; i < n; ++i)
                  for (int j = 0; j < n; ++j)
                    ASSERT_TRUE(vt::sameBits(X[i][j], want[i][j]))
                        << s.str() << " array=" << array << " kind=" << int(k) << " m=" << m << " (" << i << "," << j
                        << ") " << X[i][j] << " vs " << want[i][j];
              }
              // X * A = I within a modest error.
              for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                  long double acc = 0;
                  for (int k2 = 0; k2 < n; ++k2) acc += (long double)X[i][k2] * A[k2][j];
                  EXPECT_NEAR(double(acc), i == j ? 1.0 : 0.0, 200.0 * n * std::numeric_limits<T>::epsilon())
                      << s.str() << " array=" << array << " (" << i << "," << j << ")";
                }
            }
            EXPECT_TRUE(a.canariesIntact() && x.canariesIntact()) << s.str();
          }
        }
    }
}

// Kernels that compute the same expressions give the same bits.
TYPED_TEST(InvertTest, SharedFormsAgreeBitForBit) {
  using T = TypeParam;
  std::mt19937 g(5);
  this->threads(1);
  for (int n = 2; n <= 8; ++n) {
    vt::Shape s;
    s.rows = s.cols = n;
    s.count = 4;
    s.align = 0;
    vt::Operand<T> a(s);
    fillRegular(a, g);
    std::vector<T> buf(n * n + n);
    auto run = [&](Layout l, int gap, bool array) {
      vt::Shape d = s;
      d.layout = l;
      d.elemGap = gap;
      vt::Operand<T> src(d), dst(d);
      for (int m = 0; m < 4; ++m)
        for (int r = 0; r < n; ++r)
          for (int c = 0; c < n; ++c) src.set(m, r, c, a.get(m, r, c));
      EXPECT_EQ(array ? callArray(src, dst, n, buf.data(), 4) : callSingle(src, dst, n, buf.data()), vlkStatusOk);
      std::vector<T> out;
      for (int m = 0; m < (array ? 4 : 1); ++m)
        for (T v : dst.dense(m)) out.push_back(v);
      return out;
    };
    auto same = [](const std::vector<T>& x, const std::vector<T>& y) {
      if (x.size() != y.size()) return false;
      for (std::size_t i = 0; i < x.size(); ++i)
        if (!vt::sameBits(x[i], y[i])) return false;
      return true;
    };
    EXPECT_TRUE(same(run(Layout::S, 1, false), run(Layout::P, 0, false))) << "single strided vs P, n=" << n;
    EXPECT_TRUE(same(run(Layout::S, 1, true), run(Layout::L, 1, true))) << "array strided S vs L, n=" << n;
    EXPECT_TRUE(same(run(Layout::S, 1, true), run(Layout::P, 0, true))) << "array strided vs P, n=" << n;
    EXPECT_TRUE(same(run(Layout::S, 0, true), run(Layout::L, 0, true)) || (sizeof(T) == 4 && n == 3))
        << "array contiguous S vs L, n=" << n;  // float order 3: own form in S
    if (sizeof(T) == 8 && n >= 5 && n <= 6) {
      EXPECT_TRUE(same(run(Layout::S, 0, false), run(Layout::S, 1, false))) << "double contiguous vs strided";
    }
    if (n == 3) {
      std::vector<T> arr = run(Layout::S, 1, true);
      arr.resize(std::size_t(n) * n);
      EXPECT_TRUE(same(run(Layout::S, 1, false), arr)) << "order 3 single vs array form";
    }
  }
}


// A dense row-major matrix through one export, `how` one of kForms: 0
// contiguous single, 1 strided single (element gap), 2 pointer-per-element
// single, then arrays of one: 3 contiguous, 4 pointer-per-element, 5
// pointer-per-object contiguous, 6 strided, 7 pointer-per-object strided.
// Returns the status and the result (the destination starts as `fill`);
// `inPlace` passes the source as the destination.
constexpr int kForms = 8;
template <class T>
std::pair<VlkStatusCode, std::vector<T>> invertDense(const std::vector<T>& a, int n, int how, T fill = T(-7),
                                                     bool inPlace = false) {
  vt::Shape s;
  s.rows = s.cols = n;
  s.layout = (how == 2 || how == 4) ? Layout::P : (how == 5 || how == 7) ? Layout::L : Layout::S;
  s.elemGap = (how == 1 || how == 6 || how == 7) ? 1 : 0;
  vt::Operand<T> src(s), other(s);
  vt::Operand<T>& dst = inPlace ? src : other;
  src.fill([&](int, int r, int c) { return a[r * n + c]; });
  if (!inPlace) dst.fill([&](int, int, int) { return fill; });
  std::vector<T> buf(n * n + n);
  const VlkStatusCode st = how <= 2 ? callSingle(src, dst, n, buf.data()) : callArray(src, dst, n, buf.data(), 1);
  EXPECT_TRUE(src.canariesIntact() && dst.canariesIntact());
  return {st, dst.dense(0)};
}
template <class T>
std::vector<T> diagM(std::vector<T> d) {
  const int n = int(d.size());
  std::vector<T> a(n * n, T(0));
  for (int i = 0; i < n; ++i) a[i * n + i] = d[i];
  return a;
}
float recipRef(float x) {
  const float e = _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(x)));
  return (e + e) - (x * (e * e));
}
// A singular verdict with the destination as given.
template <class T>
std::pair<VlkStatusCode, std::vector<T>> singularWith(std::vector<T> d) {
  return {vlkStatusSingular, std::move(d)};
}
// Bits equal, NaN entries of `want` standing for any NaN.
template <class T>
bool sameResult(const std::vector<T>& got, const std::vector<T>& want, std::string* where = nullptr) {
  for (std::size_t k = 0; k < want.size(); ++k)
    if (!(std::isnan(want[k]) ? std::isnan(got[k]) : vt::sameBits(got[k], want[k]))) {
      if (where) *where = "element " + std::to_string(k) + ": " + std::to_string(got[k]) + " vs " + std::to_string(want[k]);
      return false;
    }
  return true;
}

TYPED_TEST(InvertTest, NumericCases) {
  using T = TypeParam;
  const bool f32 = sizeof(T) == 4;
  const T mn = std::numeric_limits<T>::min(), nan = std::numeric_limits<T>::quiet_NaN();
  const T inf = std::numeric_limits<T>::infinity(), U = T(-7), z = -T(0);
  const VlkStatusCode OK = vlkStatusOk, SG = vlkStatusSingular;
  struct Case {
    int n, how;
    std::vector<T> a;
    VlkStatusCode st;
    std::vector<T> want;  // empty: not checked here; NaN entries: any NaN
  };
  // Order 2: a zero minor is a zero cofactor, (0 * rdet) * -1 = -0 off the diagonal.
  std::vector<Case> cases = {
      {1, 0, {T(-4)}, OK, {T(-0.25)}},
      {1, 2, {2 * mn}, SG, {U}},
      {1, 3, {nan}, SG, {U}},
      {1, 4, {inf}, OK, {T(0)}},
      {2, 0, diagM<T>({2, 4}), OK, {T(0.5), z, z, T(0.25)}},
      {2, 1, {0, 1, 1, 0}, OK, {z, 1, 1, z}},
      {2, 2, diagM<T>({1, 1}), OK, {1, z, z, 1}},
      {2, 3, {1, 2, 2, 4}, SG, {U, U, U, U}},
      {3, 1, diagM<T>({1, 1, 1}), OK, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {3, 2, diagM<T>({54 * mn, 1, 1}), OK, {}},
      {3, 4, diagM<T>({52 * mn, 1, 1}), SG, std::vector<T>(9, U)},
      {3, 0, diagM<T>({52 * mn, 1, 1}), SG, std::vector<T>(9, U)},
  };
  if (f32) {
    const T p61 = std::ldexp(T(1), -61), p62 = std::ldexp(T(1), -62), p122 = std::ldexp(T(1), -122);
    cases.push_back({2, 0, diagM<T>({p61, p61}), SG, {U, U, U, U}});
    cases.push_back({2, 0, diagM<T>({p62, p62}), SG, {U, U, U, U}});
    // The pivot 2^-122 equals the tolerance and passes; the minor 2^-122 keeps its value.
    for (int how : {0, 2, 4})
      cases.push_back({2, how, diagM<T>({p122, 2}), OK, {std::ldexp(T(1), 122), z, z, T(0.5)}});
    cases.push_back({2, 1, diagM<T>({p61, 2 * p61}), OK, {std::ldexp(T(1), 61), z, z, std::ldexp(T(1), 60)}});
  } else {
    // Contiguous double order 3 and 4 use 4n^3; the other kernels 2n^3.
    cases.push_back({3, 0, diagM<T>({100 * mn, 1, 1}), SG, std::vector<T>(9, U)});
    cases.push_back({3, 1, diagM<T>({100 * mn, 1, 1}), OK, {}});
    cases.push_back({3, 2, diagM<T>({100 * mn, 1, 1}), OK, {}});
    cases.push_back({4, 0, diagM<T>({200 * mn, 1, 1, 1}), SG, std::vector<T>(16, U)});
    cases.push_back({4, 1, diagM<T>({200 * mn, 1, 1, 1}), OK, {}});
    cases.push_back({4, 0, diagM<T>({1, 1, 1, 1}), OK, {1, -T(0), 0, -T(0), -T(0), 1, -T(0), 0, 0, -T(0), 1, -T(0), -T(0), 0, -T(0), 1}});
  }
  for (std::size_t ci = 0; ci < cases.size(); ++ci) {
    const Case& c = cases[ci];
    auto [st, x] = invertDense(c.a, c.n, c.how);
    EXPECT_EQ(st, c.st) << "case " << ci;
    std::string where;
    EXPECT_TRUE(sameResult(x, c.want, &where)) << "case " << ci << " " << where;
  }
  // Identities of orders 3..6 through every closed form but the float
  // contiguous ones: exact, +0 off the diagonal (double contiguous 4: -0 at odd i+j).
  for (int n = 3; n <= 6; ++n)
    for (int how = 0; how < kForms; ++how) {
      const bool contig = how == 0 || how == 3 || how == 5;
      if (f32 && contig && !(how == 3 && n == 3)) continue;
      std::vector<T> id = diagM<T>(std::vector<T>(n, T(1)));
      auto [st, x] = invertDense(id, n, how);
      ASSERT_EQ(st, OK);
      for (int k = 0; k < n * n; ++k) {
        const bool diag = k / n == k % n, odd = (k / n + k % n) % 2;
        const T want = diag ? T(1) : (!f32 && contig && n == 4 && odd) ? -T(0) : T(0);
        EXPECT_TRUE(vt::sameBits(x[k], want)) << "n=" << n << " how=" << how << " k=" << k;
      }
      // A NaN anywhere: accepted, every result NaN.
      id[n + 2] = nan;
      auto [st2, y] = invertDense(id, n, how);
      EXPECT_EQ(st2, OK);
      for (T v : y) EXPECT_TRUE(std::isnan(v)) << "n=" << n << " how=" << how;
    }
  // Order 7 in every form: two equal rows are singular; a NaN determinant
  // passes and makes every result NaN.
  std::vector<T> id7 = diagM<T>(std::vector<T>(7, T(1)));
  for (int how = 0; how < kForms; ++how) {
    std::vector<T> eq = id7;
    for (int c = 0; c < 7; ++c) eq[7 + c] = eq[c] = T(c + 1);
    EXPECT_EQ(invertDense(eq, 7, how), singularWith(std::vector<T>(49, U))) << how;
    std::vector<T> nan7 = id7;
    nan7[48] = nan;
    auto [stn, xn] = invertDense(nan7, 7, how);
    EXPECT_EQ(stn, OK) << how;
    for (T v : xn) EXPECT_TRUE(std::isnan(v)) << how;
  }
}

// max |A X - I| / (n eps ||A|| ||X||), infinity norms, in long double.
template <class T>
double residualRatio(const std::vector<T>& a, const std::vector<T>& x, int n) {
  long double worst = 0, na = 0, nx = 0;
  for (int i = 0; i < n; ++i) {
    long double ra = 0, rx = 0;
    for (int j = 0; j < n; ++j) {
      long double s = 0;
      for (int k = 0; k < n; ++k) s += (long double)a[i * n + k] * x[k * n + j];
      worst = std::max(worst, std::fabs(s - (i == j)));
      ra += std::fabs((long double)a[i * n + j]);
      rx += std::fabs((long double)x[i * n + j]);
    }
    na = std::max(na, ra), nx = std::max(nx, rx);
  }
  return double(worst / (n * (long double)std::numeric_limits<T>::epsilon() * na * nx));
}

// 2^k * I and 2^k * R (R well conditioned), orders 3..6, every form and the
// float 4x4 pairs, at every k with finite entries: where the inverse is a
// normal number and the determinant clears every tolerance, Ok, finite, and a
// small residual; elsewhere Singular or the same quality.
TYPED_TEST(InvertTest, EveryScaleWithANormalInverse) {
  using T = TypeParam;
  using L = std::numeric_limits<T>;
  std::mt19937 g(123);
  for (int n = 3; n <= 6; ++n) {
    std::vector<double> R(n * n), Rinv(n * n);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        R[i * n + j] = double(vt::uniform<T>(g, -1, 1) + T(i == (j + 1) % n ? n : 0));
    std::vector<int> piv(n);
    Rinv = R;
    ASSERT_EQ(LAPACKE_dgetrf(LAPACK_ROW_MAJOR, n, n, Rinv.data(), n, piv.data()), 0);
    ASSERT_EQ(LAPACKE_dgetri(LAPACK_ROW_MAJOR, n, Rinv.data(), n, piv.data()), 0);
    long double detR = 1;  // |det R| from the LU factors
    {
      std::vector<double> lu = R;
      LAPACKE_dgetrf(LAPACK_ROW_MAJOR, n, n, lu.data(), n, piv.data());
      for (int i = 0; i < n; ++i) detR *= std::fabs(lu[i * n + i]);
    }
    const bool f32 = sizeof(T) == 4;
    const long double tolMax = 4.0L * n * n * n * L::min();
    for (int form = 0; form < kForms + (f32 && n == 4 ? 1 : 0); ++form) {
      const bool pair = form == kForms;  // two aligned dense 4x4 floats
      vt::Shape s;
      s.rows = s.cols = n;
      s.count = pair ? 2 : 1;
      s.layout = (form == 2 || form == 4) ? Layout::P : (form == 5 || form == 7) ? Layout::L : Layout::S;
      s.elemGap = (form == 1 || form == 6 || form == 7) ? 1 : 0;
      if (pair) s.align = 0;
      vt::Operand<T> src(s), dst(s);
      std::vector<T> buf(n * n + n);
      for (int kind = 0; kind < 2; ++kind)
        for (int k = L::min_exponent - 1; k <= L::max_exponent - 4; ++k) {
          std::vector<T> a(n * n);
          for (int i = 0; i < n * n; ++i) a[i] = kind ? T(std::ldexp(R[i], k)) : T(i % (n + 1) == 0 ? std::ldexp(1.0L, k) : 0);
          src.fill([&](int, int r, int c) { return a[r * n + c]; });
          dst.fill([](int, int, int) { return T(-7); });
          const VlkStatusCode st = form <= 2 ? callSingle(src, dst, n, buf.data())
                                             : callArray(src, dst, n, buf.data(), s.count);
          // The inverse 2^-k R^-1 (or 2^-k I): every nonzero element normal?
          bool normalInverse = true;
          for (int i = 0; i < n * n; ++i) {
            const long double v = std::fabs(kind ? std::ldexp((long double)Rinv[i], -k) : (i % (n + 1) == 0 ? std::ldexp(1.0L, -k) : 0));
            if (v != 0 && (v < 4.0L * L::min() || v > L::max() / 4)) normalInverse = false;
          }
          const long double det = std::ldexp(kind ? detR : 1.0L, n * k);
          const bool mustInvert = normalInverse && det > 4096 * tolMax;
          const std::string what = "n=" + std::to_string(n) + " form=" + std::to_string(form) +
                                   (kind ? " 2^k R" : " 2^k I") + " k=" + std::to_string(k);
          if (st == vlkStatusSingular) {
            ASSERT_FALSE(mustInvert) << what;
            continue;
          }
          ASSERT_EQ(st, vlkStatusOk) << what;
          if (!normalInverse) continue;
          for (int m = 0; m < s.count; ++m) {
            const std::vector<T> x = dst.dense(m);
            for (T v : x) ASSERT_TRUE(std::isfinite(v)) << what;
            ASSERT_LT(residualRatio(a, x, n), 30.0) << what;
          }
        }
    }
  }
}

// Every layout makes the determinant test tol >= |det| at orders 7+: these
// diagonal matrices pass every pivot test but not that one.
TYPED_TEST(InvertTest, SameVerdictInEveryLayout) {
  using T = TypeParam;
  const std::vector<int> exps = sizeof(T) == 4 ? std::vector<int>{-20, -25} : std::vector<int>{-150, -180};
  for (int e : exps)
    for (int how = 0; how < kForms; ++how) {
      auto [st, x] = invertDense(diagM<T>(std::vector<T>(7, std::ldexp(T(1), e))), 7, how);
      EXPECT_EQ(st, vlkStatusSingular) << "2^" << e << " how=" << how;
      EXPECT_EQ(x, std::vector<T>(49, T(-7))) << "2^" << e << " how=" << how;
    }
}

// Orders 2 and 7+: a minor eliminated to its end keeps its value and one
// whose pivot fails is 0, so matrices with exact inverses invert exactly.
TYPED_TEST(InvertTest, GeneralPathExactInverses) {
  using T = TypeParam;
  std::mt19937 g(77);
  const T vals[] = {1, -1, 2, -2, T(0.5), T(-0.5)};
  for (int n : {2, 7, 8, 9, 10, 11, 12})
    for (int trial = 0; trial < 4; ++trial) {
      // trial 0: identity; 1: a permutation of ones; 2, 3: signed permutations of +-1, +-2, +-1/2.
      std::vector<int> perm(n);
      for (int i = 0; i < n; ++i) perm[i] = i;
      if (trial) std::shuffle(perm.begin(), perm.end(), g);
      std::vector<T> a(n * n, T(0)), want(n * n, T(0));
      for (int i = 0; i < n; ++i) {
        const T v = trial < 2 ? T(1) : vals[g() % 6];
        a[i * n + perm[i]] = v;
        want[perm[i] * n + i] = T(1) / v;
      }
      for (int how = 0; how < kForms; ++how) {
        auto [st, x] = invertDense(a, n, how);
        ASSERT_EQ(st, vlkStatusOk) << "n=" << n << " trial=" << trial << " how=" << how;
        EXPECT_EQ(x, want) << "n=" << n << " trial=" << trial << " how=" << how;  // -0 == 0
      }
    }
  // A minor whose last element is below the tolerance keeps that value: the
  // inverse of diag(1, .., big, tiny) is exact.
  const int e = sizeof(T) == 4 ? 117 : 1013;
  std::vector<T> d(7, T(1)), inv(7, T(1));
  d[5] = std::ldexp(T(1), sizeof(T) == 4 ? 20 : 600), d[6] = std::ldexp(T(1), -e);
  for (int i = 0; i < 7; ++i) inv[i] = T(1) / d[i];
  for (int how = 0; how < kForms; ++how) {
    auto [st, x] = invertDense(diagM(d), 7, how);
    ASSERT_EQ(st, vlkStatusOk) << how;
    EXPECT_EQ(x, diagM(inv)) << how;
  }
}

TEST(InvertFloatContig, RefinedReciprocalCases) {
  const float U = -7.0f, mn = std::numeric_limits<float>::min();
  // Identity: every diagonal element is the refined reciprocal of 1.
  for (int n = 3; n <= 4; ++n) {
    auto [st, x] = invertDense(diagM<float>(std::vector<float>(n, 1.0f)), n, 0);
    ASSERT_EQ(st, vlkStatusOk);
    const float e = _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(1.0f)));
    const float r = n == 3 ? (e + e) - ((1.0f * e) * e) : recipRef(1.0f);
    for (int k = 0; k < n * n; ++k) EXPECT_TRUE(vt::sameBits(x[k], k / n == k % n ? r : 0.0f)) << n << " " << k;
  }
  // Tolerances 2n^3 * 2^-126, strict: |det| equal to it passes.
  EXPECT_EQ(invertDense(diagM<float>({54 * mn, 1, 1}), 3, 0).first, vlkStatusOk);
  EXPECT_EQ(invertDense(diagM<float>({std::nextafter(54 * mn, 0.0f), 1, 1}), 3, 0).first, vlkStatusSingular);
  EXPECT_EQ(invertDense(diagM<float>({128 * mn, 1, 1, 1}), 4, 0).first, vlkStatusOk);
  EXPECT_EQ(invertDense(diagM<float>({std::nextafter(128 * mn, 0.0f), 1, 1, 1}), 4, 0).first, vlkStatusSingular);
  EXPECT_EQ(invertDense(std::vector<float>(16, 0.0f), 4, 0).second, std::vector<float>(16, U));
  // A tiny or huge determinant whose refined reciprocal is infinite or zero:
  // the quotient takes its place, so the result stays finite and nonzero.
  for (float t : {std::ldexp(1.0f, -65), std::ldexp(1.0f, 127), 250 * mn}) {
    for (int n = 3; n <= 6; ++n) {
      if (t == 250 * mn && n < 5) continue;
      std::vector<float> d(n, 1.0f);
      d[0] = t == 250 * mn ? float(2 * n * n * n) * mn : t;  // the pivot tolerance itself
      auto [st, x] = invertDense(diagM<float>(d), n, 0);
      ASSERT_EQ(st, vlkStatusOk) << "n=" << n << " t=" << t;
      EXPECT_NEAR(x[0] * d[0], 1.0f, 1e-6f) << "n=" << n << " t=" << t;
      EXPECT_NEAR(x[n + 1], 1.0f, 1e-3f);
    }
  }
  // Orders 5 and 6 store nothing of a matrix that fails any of its tests:
  // a pivot below the tolerance, the determinant of the 4x4 block (order 5,
  // row 0 = (2, 0, 0, -2, 2): pivot column 3; order 6: rows 4 and 5 equal),
  // the second pivot (order 6, row 0 = (2, -2, 0, 0, 0, 2): first pivot
  // column 5, then nothing left in row 1).
  std::vector<std::vector<float>> fail5 = {diagM<float>({std::nextafter(250 * mn, 0.0f), 1, 1, 1, 1}),
                                           std::vector<float>(25, 0.0f)};
  fail5[1][0] = 2, fail5[1][3] = -2, fail5[1][4] = 2;
  std::vector<std::vector<float>> fail6 = {diagM<float>({std::nextafter(432 * mn, 0.0f), 1, 1, 1, 1, 1}),
                                           std::vector<float>(36, 0.0f), diagM<float>({1, 1, 1, 1, 1, 1})};
  fail6[1][0] = 2, fail6[1][1] = -2, fail6[1][5] = 2;
  fail6[2][35] = 0, fail6[2][34] = 1;
  for (int how : {0, 3, 5}) {
    for (const auto& a : fail5) EXPECT_EQ(invertDense(a, 5, how), singularWith(std::vector<float>(25, U)));
    for (const auto& a : fail6) EXPECT_EQ(invertDense(a, 6, how), singularWith(std::vector<float>(36, U)));
    // In place: the source stays as it was.
    for (const auto& a : fail6) EXPECT_EQ(invertDense(a, 6, how, U, true), singularWith(a));
  }
  // Orders 5 and 6 in place, for every pivot column: the result of separate memory.
  std::mt19937 g(3);
  for (int n : {5, 6})
    for (int c = 0; c < n; ++c) {
      std::vector<float> a(n * n);
      for (float& v : a) v = vt::uniform<float>(g, -1, 1);
      a[c] = 9;
      for (int i = 1; i < n; ++i) a[i * (n + 1)] += 4;
      a[n + (c + 1) % n] = 8;  // second pivot of order 6 away from column 1
      EXPECT_EQ(invertDense(a, n, 0).second, invertDense(a, n, 0, -7.0f, true).second) << n << " pivot column " << c;
    }
}

// Serial runs stop at the first singular matrix; the pair path leaves both
// of a failing pair unwritten.
TYPED_TEST(InvertTest, SerialRunStopsAtFirstSingular) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(9);
  for (int n : {1, 2, 3, 4, 5, 6, 7})
    for (const vt::Shape& s : shapes(n, 4, 70)) {
      vt::Shape ds = s;
      ds.seed += 100;
      vt::Operand<T> a(s), x(ds);
      fillRegular(a, g);
      for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) a.set(1, r, c, T(0));
      x.fill([](int, int, int) { return T(-7); });
      vt::WorkBuffer<T> buf(n);
      ASSERT_EQ(callArray(a, x, n, buf.data(), 4), vlkStatusSingular) << s.str();
      const bool contig = s.layout != Layout::P && s.elemGap == 0;
      const bool pair = sizeof(T) == 4 && n == 4 && s.layout == Layout::S && contig && s.rowGap == 0 &&
                        s.objGap == 0;
      for (int m = 0; m < 4; ++m) {
        const std::vector<T> d = x.dense(m);
        const bool untouched = std::all_of(d.begin(), d.end(), [](T v) { return v == T(-7); });
        EXPECT_EQ(untouched, m >= 1 || pair) << s.str() << " m=" << m;
      }
      EXPECT_TRUE(x.canariesIntact());
    }
}

// Above the threshold every chunk runs to its own first singular matrix; the
// status is singular whenever any chunk failed. Serial results = parallel.
TYPED_TEST(InvertTest, ParallelChunksAndThresholds) {
  using T = TypeParam;
  std::mt19937 g(17);
  for (auto [n, count] : {std::pair{2, 1400}, std::pair{4, 454}, std::pair{7, 260}, std::pair{3, 700}})
    for (Layout l : {Layout::S, Layout::L, Layout::P})
      for (int gap : {0, 1}) {
        if (l == Layout::P && gap) continue;
        vt::Shape s;
        s.layout = l;
        s.rows = s.cols = n;
        s.count = count;
        s.elemGap = gap;
        s.align = 0;
        vt::Operand<T> a(s), ref(s);
        fillRegular(a, g);
        std::vector<T> buf(n * n + n);
        this->threads(1);
        ASSERT_EQ(callArray(a, ref, n, buf.data(), count), vlkStatusOk);
        const int bad[] = {count / 2, count / 2 + 3};
        for (int m : bad)
          for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) a.set(m, r, c, T(0));
        for (int threads : {2, 3}) {
          this->threads(threads);
          vt::Operand<T> x(s);
          x.fill([](int, int, int) { return T(-7); });
          const std::vector<T> bufBefore = buf;
          const long long q = vt::queriesDuring(
              [&] { EXPECT_EQ(callArray(a, x, n, buf.data(), count), vlkStatusSingular) << s.str(); });
          EXPECT_EQ(q, 1);
          EXPECT_TRUE(buf == bufBefore) << "caller buffer untouched";
          int team = 1;
#pragma omp parallel num_threads(threads)
          {
#pragma omp master
            team = omp_get_num_threads();
          }
          const bool pair = sizeof(T) == 4 && n == 4 && l == Layout::S && gap == 0;
          const int q0 = count / team, r0 = count % team;
          for (int t = 0, start = 0; t < team; ++t) {
            const int len = q0 + (t < r0 ? 1 : 0);
            int stop = len;  // first position of the chunk left unwritten
            for (int m : bad)
              if (m >= start && m < start + len) stop = std::min(stop, m - start);
            if (pair && stop < len) stop -= stop % 2;
            for (int i = 0; i < len; ++i) {
              const int m = start + i;
              const std::vector<T> d = x.dense(m), want = ref.dense(m);
              if (i < stop) {
                for (int k = 0; k < n * n; ++k) ASSERT_TRUE(vt::sameBits(d[k], want[k])) << s.str() << " m=" << m;
              } else {
                ASSERT_TRUE(std::all_of(d.begin(), d.end(), [](T v) { return v == T(-7); })) << s.str() << " m=" << m;
              }
            }
            start += len;
          }
          EXPECT_TRUE(x.canariesIntact());
        }
      }
}

TYPED_TEST(InvertTest, RoadByWorkMeasure) {
  using T = TypeParam;
  this->threads(4);
  struct Case {
    Layout l;
    int gap, n, count;
    bool parallel;
  };
  const bool f32 = sizeof(T) == 4;
  const std::vector<Case> cases = {
      {Layout::S, 0, 2, 900, !f32 ? true : false}, {Layout::S, 0, 2, 901, true},
      {Layout::S, 1, 2, 625, false},               {Layout::S, 1, 2, 626, true},
      {Layout::L, 0, 2, 625, false},               {Layout::L, 0, 2, 626, true},
      {Layout::P, 0, 2, 625, false},               {Layout::P, 0, 2, 626, true},
      {Layout::S, 0, 1, 5000, false},
  };
  for (const Case& c : cases) {
    vt::Shape s;
    s.layout = c.l;
    s.rows = s.cols = c.n;
    s.count = c.count;
    s.elemGap = c.gap;
    vt::Operand<T> a(s), x(s);
    a.fill([](int, int r, int q) { return T(r == q ? 2 : 0); });
    std::vector<T> buf(c.n * c.n + c.n);
    const long long q =
        vt::queriesDuring([&] { EXPECT_EQ(callArray(a, x, c.n, buf.data(), c.count), vlkStatusOk); });
    EXPECT_EQ(q, c.parallel ? 1 : 0) << s.str();
  }
}

enum Bad { kSrc, kDst, kBuf, kCount, kOrder, kSObj, kSRow, kSEl, kDObj, kDRow, kDEl, kSOff, kDOff };

TYPED_TEST(InvertTest, ChecksInOrderAndWriteNothing) {
  using T = TypeParam;
  T a[16] = {}, d[16];
  for (int i = 0; i < 4; ++i) a[i * 5] = T(1);
  std::fill(d, d + 16, T(5));
  T* pa[16];
  T* pd[16];
  for (int i = 0; i < 16; ++i) pa[i] = a + i, pd[i] = d + i;
  T buf[20];
  const int es = int(sizeof(T));
  using vt::has;
  auto call = [&](const std::vector<int>& b, int lay) {  // 0 m, 1 m_P, 2 ma, 3 ma_L, 4 ma_P
    const int order = has(b, kOrder) ? 0 : 4, count = has(b, kCount) ? 0 : 1;
    T* bb = has(b, kBuf) ? nullptr : buf;
    auto st = [&](int which, int good, int k) { return has(b, which) ? vt::badStride<T>(k) : good; };
    auto off = [&](int which, int k) { return has(b, which) ? vt::badOffset<T>(k) : 0; };
    const T* s = has(b, kSrc) ? nullptr : a;
    T* dd = has(b, kDst) ? nullptr : d;
    const T** ps = has(b, kSrc) ? nullptr : const_cast<const T**>(pa);
    T** pdd = has(b, kDst) ? nullptr : pd;
    const int so = st(kSObj, 16 * es, 0), sr = st(kSRow, 4 * es, 1), se = st(kSEl, es, 2);
    const int dob = st(kDObj, 16 * es, 3), dr = st(kDRow, 4 * es, 0), de = st(kDEl, es, 1);
    const int sof = off(kSOff, 0), dof = off(kDOff, 1);
    VlkStatusCode r;
    if constexpr (sizeof(T) == 4) {
      if (lay == 0) r = vlkmInvert_m_32f(s, sr, se, bb, dd, dr, de, order);
      else if (lay == 1) r = vlkmInvert_m_32f_P(ps, sof, bb, pdd, dof, order);
      else if (lay == 2) r = vlkmInvert_ma_32f(s, so, sr, se, bb, dd, dob, dr, de, order, count);
      else if (lay == 3) r = vlkmInvert_ma_32f_L(ps, sof, sr, se, bb, pdd, dof, dr, de, order, count);
      else r = vlkmInvert_ma_32f_P(ps, sof, so, bb, pdd, dof, dob, order, count);
    } else {
      if (lay == 0) r = vlkmInvert_m_64f(s, sr, se, bb, dd, dr, de, order);
      else if (lay == 1) r = vlkmInvert_m_64f_P(ps, sof, bb, pdd, dof, order);
      else if (lay == 2) r = vlkmInvert_ma_64f(s, so, sr, se, bb, dd, dob, dr, de, order, count);
      else if (lay == 3) r = vlkmInvert_ma_64f_L(ps, sof, sr, se, bb, pdd, dof, dr, de, order, count);
      else r = vlkmInvert_ma_64f_P(ps, sof, so, bb, pdd, dof, dob, order, count);
    }
    EXPECT_TRUE(std::all_of(d, d + 16, [](T v) { return v == T(5); }));
    return r;
  };
  const VlkStatusCode N = vlkStatusNullPointer, C = vlkStatusBadCount, Z = vlkStatusBadSize, S = vlkStatusBadStride,
                      O = vlkStatusBadPtrOffset;
  vt::expectOrder({{kSrc, N}, {kDst, N}, {kBuf, N}, {kOrder, Z}, {kSRow, S}, {kSEl, S}, {kDRow, S}, {kDEl, S}},
                  [&](auto b) { return call(b, 0); }, "m");
  vt::expectOrder({{kSrc, N}, {kDst, N}, {kBuf, N}, {kOrder, Z}, {kSOff, O}, {kDOff, O}},
                  [&](auto b) { return call(b, 1); }, "m_P");
  vt::expectOrder({{kSrc, N}, {kDst, N}, {kBuf, N}, {kCount, C}, {kOrder, Z}, {kSObj, S}, {kSRow, S}, {kSEl, S},
                   {kDObj, S}, {kDRow, S}, {kDEl, S}},
                  [&](auto b) { return call(b, 2); }, "ma");
  vt::expectOrder({{kSrc, N}, {kDst, N}, {kBuf, N}, {kCount, C}, {kOrder, Z}, {kSRow, S}, {kSEl, S}, {kDRow, S},
                   {kDEl, S}, {kSOff, O}, {kDOff, O}},
                  [&](auto b) { return call(b, 3); }, "ma_L");
  vt::expectOrder({{kSrc, N}, {kDst, N}, {kBuf, N}, {kCount, C}, {kOrder, Z}, {kSObj, S}, {kDObj, S}, {kSOff, O},
                   {kDOff, O}},
                  [&](auto b) { return call(b, 4); }, "ma_P");
}

// An array gives every matrix the bits of the matrices taken one at a time
// (4x4 float pairs two at a time), in every layout: also across a singular
// matrix, NaN, a determinant that overflows or whose reciprocal is out of
// range, in place, and with a destination one object on in the source's
// memory (each result then overwrites the next source before it is read).
TYPED_TEST(InvertTest, ArraysMatchOneAtATime) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(8);
  const int count = 11;
  for (int n = 3; n <= 6; ++n)
    for (const vt::Shape& base : shapes(n, count + 1, 60 + n))
      for (int variant = 0; variant < 4; ++variant) {  // 0 separate, 1 singular at 5, 2 in place, 3 shifted
        const bool inPlace = variant >= 2, shifted = variant == 3;
        if (shifted && base.layout == Layout::P) continue;
        vt::Shape ds = dstShape(base, true);
        vt::Operand<T> a(base), x(ds), a2(base), x2(ds);
        // Regular, with the large element of each row at a random column, so
        // that the matrices of a group choose different pivots.
        std::vector<std::vector<int>> at(count + 1, std::vector<int>(n));
        for (auto& p : at) {
          for (int r = 0; r < n; ++r) p[r] = r;
          std::shuffle(p.begin(), p.end(), g);
        }
        a.fill([&](int m, int r, int c) { return vt::uniform<T>(g, -1, 1) + T(at[m][r] == c ? n : 0); });
        const T big = std::ldexp(T(1), sizeof(T) == 4 ? 40 : 300), tiny = std::ldexp(T(1), -20);
        for (int r = 0; r < n; ++r)
          for (int c = 0; c < n; ++c) {
            a.set(4, r, c, a.get(4, r, c) * big);   // det overflows
            a.set(6, r, c, a.get(6, r, c) * tiny);  // float: the refinement's square overflows
            if (variant == 1) a.set(5, r, c, T(0));
          }
        a.set(9, 1, 1, std::numeric_limits<T>::quiet_NaN());
        for (int m = 0; m <= count; ++m)
          for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) a2.set(m, r, c, a.get(m, r, c));
        x.fill([](int, int, int) { return T(-7); });
        x2.fill([](int, int, int) { return T(-7); });
        const vt::Operand<T>& out = inPlace ? a : x;
        const vt::Operand<T>& out2 = inPlace ? a2 : x2;
        std::vector<T> buf(n * n + n);
        const VlkStatusCode st = callArray(a, out, n, buf.data(), count, 0, shifted ? 1 : 0);
        // The serial order, matrix by matrix (pairs where the float pair path takes them).
        const bool pairs = sizeof(T) == 4 && n == 4 && base.layout == Layout::S && base.elemGap == 0 &&
                           (reinterpret_cast<std::uintptr_t>(a.p()) % 16 | std::uintptr_t(a.objStride()) % 16 |
                            reinterpret_cast<std::uintptr_t>(out.p()) % 16 | std::uintptr_t(out.objStride()) % 16) == 0 &&
                           (a.rowStride() | out.rowStride()) == 16;
        VlkStatusCode want = vlkStatusOk;
        for (int m = 0; m < count && want == vlkStatusOk;) {
          const int len = pairs && m + 1 < count ? 2 : 1;
          want = callArray(a2, out2, n, buf.data(), len, m, shifted ? 1 : 0);
          m += len;
        }
        const std::string what = base.str() + " variant " + std::to_string(variant);
        EXPECT_EQ(st, want) << what;
        EXPECT_TRUE(out.snapshot() == out2.snapshot()) << what;
        EXPECT_TRUE(a.snapshot() == a2.snapshot()) << what;
      }
}

// Every order reads the whole matrix before the first store: in place (same
// memory, same strides) gives the result of separate memory.
TYPED_TEST(InvertTest, InPlaceEveryOrder) {
  using T = TypeParam;
  std::mt19937 g(12);
  for (int how = 0; how < kForms; ++how) {
    const std::vector<T> a = {3, 1, 2, 5};
    EXPECT_EQ(invertDense(a, 2, how).second, invertDense(a, 2, how, T(-7), true).second) << how;
  }
  for (int n = 1; n <= 12; ++n)
    for (const vt::Shape& s : shapes(n, 3, 90)) {
      vt::Operand<T> a(s), x(s), y(s);
      fillRegular(a, g);
      a.set(1, 0, n - 1, T(9));  // a pivot away from column 0
      y.fill([&](int m, int r, int c) { return a.get(m, r, c); });
      std::vector<T> buf(n * n + n);
      for (int array : {0, 1}) {
        ASSERT_EQ(array ? callArray(a, x, n, buf.data(), 3) : callSingle(a, x, n, buf.data()), vlkStatusOk);
        vt::Operand<T> z(s);
        z.fill([&](int m, int r, int c) { return y.get(m, r, c); });
        ASSERT_EQ(array ? callArray(z, z, n, buf.data(), 3) : callSingle(z, z, n, buf.data()), vlkStatusOk);
        for (int m = 0; m < (array ? 3 : 1); ++m) {
          const std::vector<T> want = x.dense(m), got = z.dense(m);
          for (int k = 0; k < n * n; ++k) EXPECT_TRUE(vt::sameBits(got[k], want[k])) << s.str() << " m=" << m;
        }
      }
    }
}

// ---- float contiguous orders 4 to 6, transcribed on four-float arrays ----------------
using V4 = std::array<float, 4>;
V4 vS(V4 x) { return {x[1], x[0], x[3], x[2]}; }
V4 vH(V4 x) { return {x[2], x[3], x[0], x[1]}; }
V4 operator*(V4 x, V4 y) { return {x[0] * y[0], x[1] * y[1], x[2] * y[2], x[3] * y[3]}; }
V4 operator+(V4 x, V4 y) { return {x[0] + y[0], x[1] + y[1], x[2] + y[2], x[3] + y[3]}; }
V4 operator-(V4 x, V4 y) { return {x[0] - y[0], x[1] - y[1], x[2] - y[2], x[3] - y[3]}; }
// The refined reciprocal where the estimate's square is a normal number, else
// the quotient.
float recipOrQuotient(float x) {
  const float e = _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(x))), ee = std::fabs(e * e);
  const bool inRange = ee >= std::numeric_limits<float>::min() && ee <= std::numeric_limits<float>::max();
  return inRange || !std::isfinite(x) ? recipRef(x) : 1.0f / x;
}
// Adjugate rows of a 4x4 block and its determinant.
float cofactors4(const float (&a)[4][4], V4 (&M)[4]) {
  V4 C0 = {a[0][0], a[1][0], a[2][0], a[3][0]}, C1 = {a[2][1], a[3][1], a[0][1], a[1][1]};
  V4 C2 = {a[0][2], a[1][2], a[2][2], a[3][2]}, C3 = {a[2][3], a[3][3], a[0][3], a[1][3]};
  V4 t = vS(C2 * C3);
  M[0] = C1 * vH(t) - C1 * t;
  M[1] = vH(C0 * vH(t) - C0 * t);
  t = vS(C1 * C2);
  M[0] = (C3 * t + M[0]) - C3 * vH(t);
  M[3] = vH(C0 * vH(t) - C0 * t);
  C2 = vH(C2);
  t = vS(vH(C1) * C3);
  M[0] = (C2 * t + M[0]) - C2 * vH(t);
  M[2] = vH(C0 * vH(t) - C0 * t);
  t = vS(C0 * C1);
  M[2] = C3 * vH(t) - (C3 * t + M[2]);
  M[3] = (C2 * t - M[3]) - C2 * vH(t);
  t = vS(C0 * C3);
  M[1] = (M[1] - C2 * t) + C2 * vH(t);
  M[2] = (C1 * t + M[2]) - C1 * vH(t);
  t = vS(C0 * C2);
  M[1] = (C3 * t + M[1]) - C3 * vH(t);
  M[3] = (M[3] - C1 * t) + C1 * vH(t);
  const V4 d = C0 * M[0];
  return (d[1] + d[3]) + (d[0] + d[2]);
}
bool singular32(float x, int n) { return double(2 * n * n * n) * 1.1754943508222875e-38 > std::fabs(double(x)); }

bool ref32Contig(const Mat<float>& A, Mat<float>& X) {
  const int n = int(A.size());
  X.assign(n, std::vector<float>(n));
  float B[6][6];
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) B[i][j] = A[i][j];
  auto inv4 = [&](const float (&S)[4][4], float (&N)[4][4]) {
    V4 M[4];
    const float det = cofactors4(S, M);
    if (singular32(det, n)) return false;
    const float q = recipOrQuotient(det);
    for (int k = 0; k < 4; ++k)
      for (int l = 0; l < 4; ++l) N[k][l] = M[k][l] * q;
    return true;
  };
  auto mag = [](float x) { return std::fabs(x); };
  auto mx = [](float x, float y) { return x > y ? x : y; };
  if (n == 4) {
    float S[4][4], N[4][4];
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) S[i][j] = B[i][j];
    if (!inv4(S, N)) return false;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) X[i][j] = N[i][j];
    return true;
  }
  float Y[6][6];
  if (n == 5) {
    const float Mx = mx(mx(mx(mag(B[0][0]), mag(B[0][2])), mx(mag(B[0][1]), mag(B[0][3]))), mag(B[0][4]));
    int c = 4;
    for (int j = 0; j < 4; ++j)
      if (mag(B[0][j]) == Mx) c = j;
    if (singular32(B[0][c], 5)) return false;
    for (int i = 0; i < 5; ++i) std::swap(B[i][0], B[i][c]);
    const float r = recipOrQuotient(B[0][0]);
    float m[5], S[4][4], N[4][4], w[4], z[4];
    for (int i = 1; i < 5; ++i) m[i] = r * B[i][0];
    for (int i = 1; i < 5; ++i)
      for (int j = 1; j < 5; ++j) S[i - 1][j - 1] = B[i][j] - B[0][j] * m[i];
    if (!inv4(S, N)) return false;
    const float* u = B[0];
    for (int k = 0; k < 4; ++k) w[k] = ((N[k][0] * -m[1] + N[k][1] * -m[2]) + N[k][2] * -m[3]) + N[k][3] * -m[4];
    for (int l = 0; l < 4; ++l) z[l] = ((u[1] * N[0][l] + u[2] * N[1][l]) + u[3] * N[2][l]) + u[4] * N[3][l];
    const float sv = ((u[1] * w[0] + u[2] * w[1]) + u[3] * w[2]) + u[4] * w[3];
    Y[0][0] = r - sv * r;
    for (int l = 0; l < 4; ++l) Y[0][l + 1] = -(z[l] * r);
    for (int k = 0; k < 4; ++k) {
      Y[k + 1][0] = w[k];
      for (int l = 0; l < 4; ++l) Y[k + 1][l + 1] = N[k][l];
    }
    for (int j = 0; j < 5; ++j) std::swap(Y[0][j], Y[c][j]);
  } else {
    const float M1 = mx(mx(mx(mag(B[0][2]), mag(B[0][3])), mx(mag(B[0][0]), mag(B[0][4]))),
                        mx(0.0f, mx(mag(B[0][1]), mag(B[0][5]))));
    int c1 = 0;
    for (int j = 0; j < 6; ++j)
      if (mag(B[0][j]) == M1) c1 = j;
    if (singular32(B[0][c1], 6)) return false;
    for (int i = 0; i < 6; ++i) std::swap(B[i][0], B[i][c1]);
    const float r1 = recipOrQuotient(B[0][0]);
    float m[6], b[6], u[6];
    for (int j = 1; j < 6; ++j) u[j] = B[0][j];
    for (int i = 1; i < 6; ++i) m[i] = B[i][0] * r1;
    for (int j = 1; j < 6; ++j) b[j] = B[1][j] - u[j] * m[1];
    for (int i = 2; i < 6; ++i)
      for (int j = 1; j < 6; ++j) B[i][j] = B[i][j] - u[j] * m[i];
    const float M2 = mx(mx(mx(mag(b[1]), mag(b[4])), mx(mag(b[2]), 0.0f)), mx(mx(0.0f, mag(b[5])), mx(mag(b[3]), 0.0f)));
    int c2 = 1;
    for (int j = 1; j < 6; ++j)
      if (mag(b[j]) == M2) c2 = j;
    if (singular32(b[c2], 6)) return false;
    std::swap(u[1], u[c2]);
    std::swap(b[1], b[c2]);
    for (int i = 2; i < 6; ++i) std::swap(B[i][1], B[i][c2]);
    const float r2 = recipOrQuotient(b[1]);
    float mp[6], S[4][4], N[4][4], L[6][2], P[4][2];
    for (int i = 2; i < 6; ++i) mp[i] = r2 * B[i][1];
    for (int i = 2; i < 6; ++i)
      for (int j = 2; j < 6; ++j) S[i - 2][j - 2] = B[i][j] - b[j] * mp[i];
    for (int i = 2; i < 6; ++i) L[i][0] = -(m[i] - m[1] * mp[i]), L[i][1] = -mp[i];
    if (!inv4(S, N)) return false;
    for (int k = 0; k < 4; ++k)
      for (int t = 0; t < 2; ++t)
        P[k][t] = k % 2 == 0 ? ((N[k][0] * L[2][t] + N[k][1] * L[3][t]) + N[k][2] * L[4][t]) + N[k][3] * L[5][t]
                             : ((N[k][1] * L[3][t] + N[k][2] * L[4][t]) + N[k][3] * L[5][t]) + N[k][0] * L[2][t];
    for (int l = 0; l < 4; ++l)
      Y[1][l + 2] = ((((-(b[2] * N[0][l])) - b[3] * N[1][l]) - b[4] * N[2][l]) - b[5] * N[3][l]) * r2;
    Y[1][0] = (((((0.0f - P[0][0] * b[2]) - P[1][0] * b[3]) - P[2][0] * b[4]) - P[3][0] * b[5]) - m[1]) * r2;
    Y[1][1] = ((((1.0f - P[0][1] * b[2]) - P[1][1] * b[3]) - P[2][1] * b[4]) - P[3][1] * b[5]) * r2;
    for (int l = 0; l < 4; ++l)
      Y[0][l + 2] =
          (((((-(u[1] * Y[1][l + 2])) - u[2] * N[0][l]) - u[3] * N[1][l]) - u[4] * N[2][l]) - u[5] * N[3][l]) * r1;
    Y[0][0] = (((((1.0f - Y[1][0] * u[1]) - P[0][0] * u[2]) - P[1][0] * u[3]) - P[2][0] * u[4]) - P[3][0] * u[5]) * r1;
    Y[0][1] = (((((0.0f - Y[1][1] * u[1]) - P[0][1] * u[2]) - P[1][1] * u[3]) - P[2][1] * u[4]) - P[3][1] * u[5]) * r1;
    for (int k = 0; k < 4; ++k) {
      Y[k + 2][0] = P[k][0], Y[k + 2][1] = P[k][1];
      for (int l = 0; l < 4; ++l) Y[k + 2][l + 2] = N[k][l];
    }
    for (int j = 0; j < 6; ++j) std::swap(Y[1][j], Y[c2][j]);
    for (int j = 0; j < 6; ++j) std::swap(Y[0][j], Y[c1][j]);
  }
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) X[i][j] = Y[i][j];
  return true;
}

TEST(InvertFloatContig, OrdersFourToSixMatchTranscription) {
  std::mt19937 g(44);
  for (int n = 4; n <= 6; ++n)
    for (int trial = 0; trial < 300; ++trial) {
      std::vector<float> a(n * n);
      for (float& v : a) v = vt::uniform<float>(g, -1, 1);
      if (trial % 3 == 0) a[g() % (n * n)] = 0.0f;        // ties and zero pivots candidates
      if (trial % 5 == 0) a[g() % n] = a[g() % n];        // equal magnitudes in row 0
      Mat<float> A(n, std::vector<float>(n)), want;
      for (int k = 0; k < n * n; ++k) A[k / n][k % n] = a[k];
      const bool ok = ref32Contig(A, want);
      auto [st, x] = invertDense(a, n, trial % 2 ? 0 : 3);  // single and array (no pairs) kernels
      ASSERT_EQ(st, ok ? vlkStatusOk : vlkStatusSingular) << "n=" << n << " trial=" << trial;
      if (!ok) continue;
      for (int k = 0; k < n * n; ++k)
        ASSERT_TRUE(vt::sameBits(x[k], want[k / n][k % n])) << "n=" << n << " trial=" << trial << " k=" << k;
    }
}
// Pointer-per-element arrays in every arrangement of their entries: matrices
// one after the other (dense, with an element gap, columns first), each
// position's objects side by side, and entries that do not step evenly
// (reversed, shuffled); destinations apart, in another arrangement, in
// place, one object on from the source (each result overwrites the next
// matrix's source first) and with two positions on one element. One memory
// model replays the serial order: matrix by matrix, its source read from the
// model as it stands, the array-form transcription's results stored there in
// row-major order; the run stops at the singular matrix. The whole memory
// must then match the model bit for bit (NaN: a NaN where the model has one).
TYPED_TEST(InvertTest, PointerPerElementArrangementsKeepTheSerialResults) {
  using T = TypeParam;
  this->threads(1);
  constexpr int es = int(sizeof(T));
  std::mt19937 g(77);
  const int count = 9;
  // Entry k's element index (before the offset) and the object stride, in elements.
  enum class Arr { Dense, Gapped, ColumnsFirst, SideBySide, Reversed, Shuffled };
  auto arrange = [&](Arr how, int n, std::size_t from, std::vector<std::size_t>& at) {
    const int nn = n * n;
    std::vector<int> perm(nn);
    for (int k = 0; k < nn; ++k) perm[k] = k;
    std::shuffle(perm.begin(), perm.end(), g);
    int obj = nn;
    for (int k = 0; k < nn; ++k) {
      const int r = k / n, c = k % n;
      switch (how) {
        case Arr::Dense: at[k] = from + k; break;
        case Arr::Gapped: at[k] = from + 2 * k, obj = 2 * nn + 1; break;
        case Arr::ColumnsFirst: at[k] = from + c * n + r; break;
        case Arr::SideBySide: at[k] = from + std::size_t(k) * (count + 1), obj = 1; break;
        case Arr::Reversed: at[k] = from + (nn - 1 - k); break;
        case Arr::Shuffled: at[k] = from + perm[k]; break;
      }
    }
    return obj;
  };
  enum class Out { Apart, Other, InPlace, OneOn, SharedPosition };
  struct Case {
    Arr src;
    Out out;
  };
  const Case cases[] = {
      {Arr::Dense, Out::Apart},        {Arr::Dense, Out::Other},          {Arr::Dense, Out::InPlace},
      {Arr::Dense, Out::OneOn},        {Arr::Dense, Out::SharedPosition}, {Arr::Gapped, Out::Apart},
      {Arr::Gapped, Out::InPlace},     {Arr::ColumnsFirst, Out::Apart},   {Arr::ColumnsFirst, Out::InPlace},
      {Arr::SideBySide, Out::Apart},   {Arr::SideBySide, Out::InPlace},   {Arr::SideBySide, Out::OneOn},
      {Arr::Reversed, Out::Apart},     {Arr::Reversed, Out::InPlace},     {Arr::Shuffled, Out::Other},
      {Arr::Shuffled, Out::InPlace},
  };
  for (int n = 3; n <= 6; ++n)
    for (const Case& cs : cases)
      for (int variant = 0; variant < 3; ++variant) {  // 0 regular, 1 NaN in matrix 2, 2 singular matrix 5
        const int nn = n * n, lead = 1 + variant;
        const std::size_t span = std::size_t(nn) * (count + 1) * 3 + 16;
        std::vector<std::size_t> sAt(nn), dAt(nn);
        const int sObj = arrange(cs.src, n, lead, sAt);
        int dObj = sObj, dLead = lead;
        if (cs.out == Out::InPlace || cs.out == Out::OneOn) {
          for (int k = 0; k < nn; ++k) dAt[k] = sAt[k];
          if (cs.out == Out::OneOn) dLead = lead + sObj;
        } else {
          dObj = arrange(cs.out == Out::Other ? Arr::Gapped : cs.src, n, span + lead, dAt);
          if (cs.out == Out::SharedPosition) dAt[nn - 1] = dAt[1];
        }
        std::vector<T> mem(2 * span + std::size_t(nn) * (count + 2) * 3, T(-7));
        for (int m = 0; m < count; ++m)
          for (int k = 0; k < nn; ++k)
            mem[sAt[k] + std::size_t(m) * sObj] = vt::uniform<T>(g, -1, 1) + T(k / n == (k % n + 1) % n ? n : 0);
        if (variant == 1) mem[sAt[n + 1] + 2 * std::size_t(sObj)] = std::numeric_limits<T>::quiet_NaN();
        if (variant == 2)
          for (int c = 0; c < n; ++c) mem[sAt[n + c] + 5 * std::size_t(sObj)] = mem[sAt[c] + 5 * std::size_t(sObj)];
        // The model, in the serial order.
        std::vector<T> model = mem;
        VlkStatusCode want = vlkStatusOk;
        for (int m = 0; m < count && want == vlkStatusOk; ++m) {
          Mat<T> a(n, std::vector<T>(n)), x;
          for (int k = 0; k < nn; ++k) a[k / n][k % n] = model[sAt[k] + std::size_t(m) * sObj];
          if (!refClosed(a, true, x)) {
            want = vlkStatusSingular;
            break;
          }
          for (int k = 0; k < nn; ++k) model[dAt[k] + std::size_t(dLead - lead) + std::size_t(m) * dObj] = x[k / n][k % n];
        }
        // The entries point `lead` elements before each element (the offset).
        std::vector<const T*> ps(nn);
        std::vector<T*> pd(nn);
        for (int k = 0; k < nn; ++k) ps[k] = mem.data() + sAt[k] - lead, pd[k] = mem.data() + dAt[k] - lead;
        std::vector<T> buf(nn + n);
        const VlkStatusCode st =
            sizeof(T) == 4
                ? vlkmInvert_ma_32f_P((const float**)ps.data(), lead * es, sObj * es, (float*)buf.data(),
                                      (float**)pd.data(), dLead * es, dObj * es, n, count)
                : vlkmInvert_ma_64f_P((const double**)ps.data(), lead * es, sObj * es, (double*)buf.data(),
                                      (double**)pd.data(), dLead * es, dObj * es, n, count);
        const std::string what = "n=" + std::to_string(n) + " src " + std::to_string(int(cs.src)) + " out " +
                                 std::to_string(int(cs.out)) + " variant " + std::to_string(variant);
        EXPECT_EQ(st, want) << what;
        int bad = 0;
        for (std::size_t k = 0; k < mem.size(); ++k) {
          const bool same = vt::sameBits(mem[k], model[k]) || (std::isnan(mem[k]) && std::isnan(model[k]));
          if (!same && bad++ < 3) ADD_FAILURE() << what << " element " << k << ": " << mem[k] << " vs " << model[k];
        }
      }
}


// Destinations that overlap from one matrix to the next (and, pointer per
// element, two positions of one matrix on the same element): the grouped
// closed forms store matrix after matrix, each in row-major order, so every
// shared element keeps the value the serial order writes last. Reference: each
// matrix inverted alone, its results written in that order into a model of the
// destination memory.
TYPED_TEST(InvertTest, OverlappingDestinationsKeepTheSerialStoreOrder) {
  using T = TypeParam;
  this->threads(1);
  constexpr int es = int(sizeof(T));
  std::mt19937 g(21);
  const int count = 9, step = 3;  // matrix m + 1 starts `step` elements after matrix m
  struct Case {
    const char* name;
    bool perElement;
  };
  for (const Case& cs : {Case{"strided", false}, Case{"pointer per element", true}})
    for (int n = 3; n <= 6; ++n) {
      const int nn = n * n;
      // Sources: count separate dense matrices, regular.
      std::vector<T> src(std::size_t(count) * nn * 2);
      for (int m = 0; m < count; ++m)
        for (int k = 0; k < nn; ++k)
          src[std::size_t(m) * nn * 2 + 2 * k] = vt::uniform<T>(g, -1, 1) + T(k / n == (k % n + 1) % n ? n : 0);
      // Destination element k of matrix m at model[off[k] + m * step].
      std::vector<int> off(nn);
      for (int k = 0; k < nn; ++k) off[k] = k;
      if (cs.perElement) off[nn - 1] = off[1];  // two positions on one element
      std::vector<T> dst(std::size_t(nn + count * step + 4), T(-7)), model = dst;
      // Each matrix alone (strided source, separate dense destination), then
      // its results into the model in the serial order.
      VlkStatusCode want = vlkStatusOk;
      std::vector<T> buf(nn + n);
      for (int m = 0; m < count; ++m) {
        std::vector<T> x(nn);
        const T* a = src.data() + std::size_t(m) * nn * 2;
        VlkStatusCode st;
        if (cs.perElement) {
          std::vector<const T*> pa(nn);
          std::vector<T*> px(nn);
          for (int k = 0; k < nn; ++k) pa[k] = a + 2 * k, px[k] = x.data() + k;
          st = sizeof(T) == 4 ? vlkmInvert_ma_32f_P((const float**)pa.data(), 0, es, (float*)buf.data(),
                                                    (float**)px.data(), 0, es, n, 1)
                              : vlkmInvert_ma_64f_P((const double**)pa.data(), 0, es, (double*)buf.data(),
                                                    (double**)px.data(), 0, es, n, 1);
        } else {
          st = sizeof(T) == 4 ? vlkmInvert_ma_32f((const float*)a, nn * 2 * es, 2 * n * es, 2 * es, (float*)buf.data(),
                                                  (float*)x.data(), nn * es, n * es, es, n, 1)
                              : vlkmInvert_ma_64f((const double*)a, nn * 2 * es, 2 * n * es, 2 * es,
                                                  (double*)buf.data(), (double*)x.data(), nn * es, n * es, es, n, 1);
        }
        ASSERT_EQ(st, vlkStatusOk) << cs.name << " n=" << n << " m=" << m;
        for (int k = 0; k < nn; ++k) model[off[k] + m * step] = x[k];
      }
      // The whole array at once.
      VlkStatusCode st;
      if (cs.perElement) {
        std::vector<const T*> pa(nn);
        std::vector<T*> px(nn);
        for (int k = 0; k < nn; ++k) pa[k] = src.data() + 2 * k, px[k] = dst.data() + off[k];
        st = sizeof(T) == 4 ? vlkmInvert_ma_32f_P((const float**)pa.data(), 0, nn * 2 * es, (float*)buf.data(),
                                                  (float**)px.data(), 0, step * es, n, count)
                            : vlkmInvert_ma_64f_P((const double**)pa.data(), 0, nn * 2 * es, (double*)buf.data(),
                                                  (double**)px.data(), 0, step * es, n, count);
      } else {
        st = sizeof(T) == 4 ? vlkmInvert_ma_32f((const float*)src.data(), nn * 2 * es, 2 * n * es, 2 * es,
                                                (float*)buf.data(), (float*)dst.data(), step * es, n * es, es, n, count)
                            : vlkmInvert_ma_64f((const double*)src.data(), nn * 2 * es, 2 * n * es, 2 * es,
                                                (double*)buf.data(), (double*)dst.data(), step * es, n * es, es, n,
                                                count);
      }
      EXPECT_EQ(st, want) << cs.name << " n=" << n;
      for (std::size_t k = 0; k < dst.size(); ++k)
        ASSERT_TRUE(vt::sameBits(dst[k], model[k])) << cs.name << " n=" << n << " element " << k;
    }
}

// The array form of order N on operands src, dst, groups of V.
template <int N, class V, class S, class D, class T>
VlkStatusCode viaArray(const S& src, const D& dst, int count, T tol) {
  return vlkm::closed::invertArray<vlkm::closed::kForm<N, true>, V>(src, dst, count, tol, vlkm::closed::Divide<T>(),
                                                                     vlkm::closed::DivideLanes<T>());
}
// An array whose groups take other views of its operands than its
// one-matrix road (closed::Via): here the views address other memory than
// the lists (B, the matrices of A doubled; A as the lists see it), so the
// memory shows which road took each matrix and through which view. Whole
// groups of lanes (L of them) go to B's destination as inverses of B's
// matrices, the rest, and every matrix of a group that declines (a NaN), to
// A's destination as inverses of A's; the grouping test reads the views
// alone: lists in place with views apart still group, lists apart with views
// one matrix on do not. Reference: the array-form transcription of each
// matrix.
TYPED_TEST(InvertTest, ViaViewsTakeTheGroupsAndListsTheRest) {
  using T = TypeParam;
  using V = std::conditional_t<sizeof(T) == 4, vlkm::lanes::F4, vlkm::lanes::D2>;
  constexpr int L = vlkm::lanes::Lanes<V>::count;
  std::mt19937 g(5);
  struct Case {
    const char* name;
    int count;
    bool listsInPlace;  // A's destination list is its source list
    bool viewsOneOn;    // B's destination view starts one matrix after its source view
    int nanAt;          // matrix with a NaN (-1: none)
  };
  const Case cases[] = {
      {"apart", 2 * L + 1, false, false, -1},
      {"a whole number of groups", 2 * L, false, false, -1},
      {"fewer than a group", L - 1, false, false, -1},
      {"a group declines", 2 * L + 1, false, false, L + 1},
      {"lists in place, views apart", 2 * L + 1, true, false, -1},
      {"lists apart, views one on", 2 * L + 1, false, true, -1},
  };
  for (int n = 3; n <= 6; ++n)
    for (const Case& cs : cases) {
      const int nn = n * n, count = cs.count;
      const std::size_t size = std::size_t(nn) * (count + 1);
      std::vector<T> aSrc(size), aDst(size, T(-7)), bSrc(size), bDst(size, T(-7));
      for (int m = 0; m < count; ++m)
        for (int k = 0; k < nn; ++k) {
          const std::size_t at = std::size_t(m) * nn + k;
          aSrc[at] = vt::uniform<T>(g, -1, 1) + T(k / n == (k % n + 1) % n ? n : 0);
          bSrc[at] = aSrc[at] * T(2);
        }
      if (cs.nanAt >= 0) aSrc[std::size_t(cs.nanAt) * nn + 1] = bSrc[std::size_t(cs.nanAt) * nn + 1] =
                             std::numeric_limits<T>::quiet_NaN();
      T* const aOut = cs.listsInPlace ? aSrc.data() : aDst.data();
      T* const bOut = cs.viewsOneOn ? bSrc.data() + nn : bDst.data();
      // The model: each matrix by its road.
      std::vector<T> wantA = aSrc, wantAOut = aDst, wantB = bSrc, wantBOut = bDst;
      std::vector<T>& aModel = cs.listsInPlace ? wantA : wantAOut;
      const bool grouped = !cs.viewsOneOn;
      for (int m = 0; m < count; ++m) {
        const int group = m / L;
        const bool inGroup = grouped && (group + 1) * L <= count &&
                             !(cs.nanAt >= 0 && cs.nanAt / L == group);
        const std::vector<T>& src = inGroup ? bSrc : aSrc;
        Mat<T> a(n, std::vector<T>(n)), x;
        for (int k = 0; k < nn; ++k) a[k / n][k % n] = src[std::size_t(m) * nn + k];
        ASSERT_TRUE(refClosed(a, true, x)) << n << " " << cs.name << " m=" << m;
        for (int k = 0; k < nn; ++k) (inGroup ? wantBOut : aModel)[std::size_t(m) * nn + k] = x[k / n][k % n];
      }
      // The operands: A through its element lists, B through the views.
      vlkm::walk::ListP<T> ls{}, ld{};
      for (int k = 0; k < nn; ++k) {
        ls.a[k / n * 6 + k % n] = reinterpret_cast<char*>(aSrc.data() + k);
        ld.a[k / n * 6 + k % n] = reinterpret_cast<char*>(aOut + k);
      }
      ls.obj = ld.obj = vlkm::idx(nn * sizeof(T));
      const vlkm::idx obj = nn * sizeof(T), row = n * sizeof(T);
      const auto vs = vlkm::walk::dense(vlkm::MatS<T>{reinterpret_cast<char*>(bSrc.data()), obj, row, {sizeof(T)}});
      const auto vd = vlkm::walk::dense(vlkm::MatS<T>{reinterpret_cast<char*>(bOut), obj, row, {sizeof(T)}});
      const vlkm::closed::Via src{ls, vs}, dst{ld, vd};
      const T tol = tolOf<T>(n);
      VlkStatusCode st = vlkStatusOk;
      switch (n) {
        case 3: st = viaArray<3, V>(src, dst, count, tol); break;
        case 4: st = viaArray<4, V>(src, dst, count, tol); break;
        case 5: st = viaArray<5, V>(src, dst, count, tol); break;
        default: st = viaArray<6, V>(src, dst, count, tol); break;
      }
      EXPECT_EQ(st, vlkStatusOk) << n << " " << cs.name;
      auto same = [&](const std::vector<T>& got, const std::vector<T>& want, const char* what) {
        int bad = 0;
        for (std::size_t k = 0; k < got.size(); ++k) {
          const bool ok = vt::sameBits(got[k], want[k]) || (std::isnan(got[k]) && std::isnan(want[k]));
          if (!ok && bad++ < 3)
            ADD_FAILURE() << "n=" << n << " " << cs.name << " " << what << " element " << k << ": " << got[k]
                          << " vs " << want[k];
        }
      };
      same(aSrc, wantA, "A source");
      same(aDst, wantAOut, "A destination");
      same(bSrc, wantB, "B source");
      same(bDst, wantBOut, "B destination");
    }
}

// The double group kernels and the array loops that call them start on
// 64-byte boundaries, whatever code lies before them.
TEST(InvertPlacement, DoubleGroupKernelsStartOn64ByteBoundaries) {
  namespace c = vlkm::closed;
  namespace w = vlkm::walk;
  using D2 = vlkm::lanes::D2;
  using Dense = w::Stepped<double, true>;
  using Div = c::DivideLanes<double>;
  using List = c::Via<w::ListP<double>, Dense>;
  const std::uintptr_t at[] = {
      reinterpret_cast<std::uintptr_t>(&c::invertGroup<c::kForm<6, true>, D2, Dense, Dense, Div>),
      reinterpret_cast<std::uintptr_t>(&c::invertGroup<c::kForm<6, false>, D2, vlkm::MatS<double, true>,
                                                        vlkm::MatS<double, true>, Div>),
      reinterpret_cast<std::uintptr_t>(&c::invertGroup<c::kForm<5, true>, D2, Dense, Dense, Div>),
      reinterpret_cast<std::uintptr_t>(&c::invertArray<c::kForm<6, true>, D2, List, List, c::Divide<double>, Div>),
      reinterpret_cast<std::uintptr_t>(&c::invertArray<c::kForm<3, true>, D2, List, List, c::Divide<double>, Div>),
  };
  for (std::size_t k = 0; k < sizeof at / sizeof at[0]; ++k) EXPECT_EQ(at[k] % 64, 0u) << "function " << k;
}

}  // namespace
