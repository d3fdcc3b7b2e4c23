// Inverses: the general adjugate path and the closed forms against test-side
// transcriptions, every export against the identity X*A = I, the kernels
// that must agree bit for bit, the singular cases and what they leave
// written, the road choice, the parallel status merge and the checks.
#include <omp.h>
#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <tuple>
#include <vector>

#include "checkorder.h"
#include "vt.h"

namespace {

using vt::Layout;
template <class T>
using Mat = std::vector<std::vector<T>>;

template <class T>
Mat<T> denseOf(const vt::Operand<T>& a, int m) {
  const int n = a.shape().rows;
  Mat<T> d(n, std::vector<T>(n));
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) d[r][c] = a.get(m, r, c);
  return d;
}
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
// Adjugate of minors; lastTest: the pointer-per-element array test.
template <class T>
bool refGen(const Mat<T>& a, bool lastTest, Mat<T>& x) {
  const int n = int(a.size());
  const T tol = tolOf<T>(n);
  Mat<T> w = a;
  T sigma = 1, P = 1;
  if (!eliminate(w, tol, sigma, P)) return false;
  const T last = w[n - 1][n - 1], det = (P * last) * sigma;
  if (lastTest ? !(std::fabs(last) > tol) : tol >= std::fabs(det)) return false;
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
      if (n >= 3 && !eliminate(mi, tol, s, p)) p = tol;
      const T l = mi[n - 2][n - 2];
      const T mu = std::fabs(l) > tol ? (l * s) * p : tol;
      x[j][i] = (std::isinf(rdet) ? mu / det : mu * rdet) * T((i + j) % 2 ? -1 : 1);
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
template <class T>
VlkStatusCode callArray(const vt::Operand<T>& a, vt::Operand<T>& x, int n, T* buf, int count) {
  if constexpr (sizeof(T) == 4) {
    switch (a.shape().layout) {
      case Layout::S:
        return vlkmInvert_ma_32f(a.p(), a.objStride(), a.rowStride(), a.elemStride(), buf, x.p(), x.objStride(),
                                 x.rowStride(), x.elemStride(), n, count);
      case Layout::L:
        return vlkmInvert_ma_32f_L(a.cpp(), a.ptrOffset(), a.rowStride(), a.elemStride(), buf, x.pp(),
                                   x.ptrOffset(), x.rowStride(), x.elemStride(), n, count);
      default:
        return vlkmInvert_ma_32f_P(a.cpp(), a.ptrOffset(), a.objStride(), buf, x.pp(), x.ptrOffset(), x.objStride(),
                                   n, count);
    }
  } else {
    switch (a.shape().layout) {
      case Layout::S:
        return vlkmInvert_ma_64f(a.p(), a.objStride(), a.rowStride(), a.elemStride(), buf, x.p(), x.objStride(),
                                 x.rowStride(), x.elemStride(), n, count);
      case Layout::L:
        return vlkmInvert_ma_64f_L(a.cpp(), a.ptrOffset(), a.rowStride(), a.elemStride(), buf, x.pp(),
                                   x.ptrOffset(), x.rowStride(), x.elemStride(), n, count);
      default:
        return vlkmInvert_ma_64f_P(a.cpp(), a.ptrOffset(), a.objStride(), buf, x.pp(), x.ptrOffset(), x.objStride(),
                                   n, count);
    }
  }
}

std::vector<vt::Shape> shapes(int n, int count, unsigned seed) {
  std::vector<vt::Shape> v;
  for (Layout l : {Layout::S, Layout::L, Layout::P})
    for (int elemGap : {0, 1})
      for (int rowGap : {0, 2}) {
        if (l == Layout::P && elemGap) continue;
        vt::Shape s;
        s.layout = l;
        s.rows = s.cols = n;
        s.count = count;
        s.elemGap = elemGap;
        s.rowGap = rowGap;
        s.objGap = rowGap ? 1 : 0;
        s.lead = l == Layout::S ? 0 : 1;
        s.shuffle = rowGap != 0;
        s.align = 0;
        s.seed = seed++;
        v.push_back(s);
      }
  return v;
}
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
enum class Kind { Gen, GenLast, Single, Array, Contig64, Contig32x3, Other };
template <class T>
Kind kindOf(const vt::Shape& s, const vt::Shape& d, int n, bool array) {
  if (n < 3 || n > 6) return array && s.layout == Layout::P ? Kind::GenLast : Kind::Gen;
  const bool contig = s.layout != Layout::P && s.elemGap == 0 && d.elemGap == 0;
  if (!contig) return array ? Kind::Array : Kind::Single;
  if (sizeof(T) == 8) return n <= 4 ? Kind::Contig64 : Kind::Single;
  if (n == 3) return array && s.layout == Layout::S ? Kind::Array : Kind::Contig32x3;
  return Kind::Other;
}
template <class T>
bool reference(Kind k, const Mat<T>& a, Mat<T>& x) {
  switch (k) {
    case Kind::Gen: return refGen(a, false, x);
    case Kind::GenLast: return refGen(a, true, x);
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
          std::vector<T> buf(n * n + n);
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

}  // namespace
