// Inverses in the tests: transcriptions of the general adjugate path and of
// the closed forms, calls of every export on the test operands, and the
// helpers that the inverse test programs share.
#pragma once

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
inline bool ref64Contig(const Mat<double>& a, Mat<double>& x) {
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
inline bool ref32Contig3(const Mat<float>& a, Mat<float>& x) {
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

inline std::vector<vt::Shape> shapes(int n, int count, unsigned seed) { return vt::squareShapes(n, count, seed, 1); }
// A destination shape of the same kind, with its own gaps.
inline vt::Shape dstShape(vt::Shape s, bool sameStrideClass) {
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
inline float recipRef(float x) {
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

// max |A X - I| / (n eps ||A|| ||X||), infinity norms, in long double.
template <class T>
double residualRatio(const std::vector<T>& a, const std::vector<T>& x, int n) {
  long double worst = 0, na = 0, nx = 0;
  for (int i = 0; i < n; ++i) {
    long double ra = 0, rx = 0;
    for (int j = 0; j < n; ++j) {
      long double s = 0;
      for (int k = 0; k < n; ++k) s += (long double)a[i * n + k] * x[k * n + j];
      worst = vt::worse(worst, std::fabs(s - (i == j)));
      ra += std::fabs((long double)a[i * n + j]);
      rx += std::fabs((long double)x[i * n + j]);
    }
    na = vt::worse(na, ra), nx = vt::worse(nx, rx);
  }
  return double(worst / (n * (long double)std::numeric_limits<T>::epsilon() * na * nx));
}

}  // namespace
