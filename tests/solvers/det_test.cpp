// Determinants: every kernel against a transcription of its formula (closed
// forms by recursion on column sets, elimination on a row-swapping copy), an
// independent high-precision value, the singular cases, the road choice, the
// parallel split and the argument checks.
#include <omp.h>
#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "checkorder.h"
#include "guarded.h"
#include "square.h"
#include "vt.h"

namespace {

using vt::Layout;
using vt::Mat;
using vt::denseOf;

// Gaussian elimination moving whole rows; tolerance 2n^3 * min normal.
template <class T>
T refElim(Mat<T> a, bool arrayExit) {
  const int n = int(a.size());
  const T tol = T(2.0 * n * n * n) * std::numeric_limits<T>::min();
  T prod = T(1);
  T sign = T(1);
  for (int k = 0; k + 1 < n; ++k) {
    int best = k;
    for (int i = k + 1; i < n; ++i)
      if (std::fabs(a[i][k]) > std::fabs(a[best][k])) best = i;
    if (best != k) {
      std::swap(a[best], a[k]);
      sign = -sign;
    }
    if (tol > std::fabs(a[k][k])) {
      if (!arrayExit) return T(0);
      sign = T(0);
      break;
    }
    for (int i = k + 1; i < n; ++i) {
      const T f = a[i][k] / a[k][k];
      for (int j = k + 1; j < n; ++j) a[i][j] = a[i][j] - a[k][j] * f;
    }
    prod = a[k][k] * prod;
  }
  const T last = a[n - 1][n - 1];
  if (!(std::fabs(last) > tol)) return T(0);
  return (last * sign) * prod;
}

// Minors of the leading rows, expanded along their last row in the term
// orders of the strided (P = false) and pointer-per-element kernels.
template <class T>
T refLead(const Mat<T>& a, const std::vector<int>& cols, bool P) {
  const int n = int(a.size()), k = int(cols.size());
  if (k == 2) return a[0][cols[0]] * a[1][cols[1]] - a[0][cols[1]] * a[1][cols[0]];
  std::vector<int> order;
  const bool hasLast = cols.back() == n - 1;
  if (k == n) {
    static const std::vector<int> o[7] = {{}, {}, {}, {2, 1, 0}, {0, 1, 2, 3}, {0, 3, 1, 2, 4}, {0, 4, 1, 2, 3, 5}};
    order = (n == 4 && P) ? std::vector<int>{3, 2, 0, 1} : o[n];
  } else if (n == 4 || (k < n - 1 && !hasLast)) {
    for (int p = k - 1; p >= 0; --p) order.push_back(p);
  } else if (k == n - 1 && hasLast) {
    order.push_back(k - 1);
    for (int p = 0; p < k - 1; ++p) order.push_back(p);
  } else {
    for (int p = 0; p < k; ++p) order.push_back(p);
  }
  T s = T(0);
  for (int q = 0; q < k; ++q) {
    const int p = order[q];
    std::vector<int> rest = cols;
    rest.erase(rest.begin() + p);
    const T term = a[k - 1][cols[p]] * refLead(a, rest, P);
    const bool neg = (k - 1 + p) % 2 != 0;
    s = q == 0 ? (neg ? -term : term) : (neg ? s - term : s + term);
  }
  return s;
}

// Minors of the trailing rows in double, expanded along their top row; for
// float the listed minors are rounded to float.
template <class T>
double refTrail(const Mat<T>& a, const std::vector<int>& cols) {
  const int n = int(a.size()), k = int(cols.size()), top = n - k;
  auto e = [&](int r, int c) { return double(a[r][c]); };
  double s;
  if (k == 2) {
    s = e(n - 2, cols[0]) * e(n - 1, cols[1]) - e(n - 2, cols[1]) * e(n - 1, cols[0]);
  } else {
    s = 0;
    for (int p = 0; p < k; ++p) {
      std::vector<int> rest = cols;
      rest.erase(rest.begin() + p);
      const double term = e(top, cols[p]) * refTrail(a, rest);
      s = p == 0 ? term : (p % 2 ? s - term : s + term);
    }
  }
  if (sizeof(T) == 4 && k < n) {
    using C = std::vector<int>;
    static const std::vector<C> keep5 = {{0, 1}, {0, 2}, {3, 4}, {0, 1, 2}, {0, 3, 4}, {0, 1, 2, 3}, {0, 1, 2, 4},
                                         {0, 1, 3, 4}, {0, 2, 3, 4}, {1, 2, 3, 4}};
    static const std::vector<C> keep6 = {{4, 5}, {0, 1, 2}, {0, 1, 3}, {0, 4, 5}, {0, 1, 2, 3}, {0, 1, 4, 5}};
    bool round = false;
    if (n == 4) round = cols == C{0, 1};
    if (n == 5) round = std::find(keep5.begin(), keep5.end(), cols) == keep5.end();
    if (n == 6) round = k < 5 && std::find(keep6.begin(), keep6.end(), cols) == keep6.end();
    if (round) s = double(float(s));
  }
  return s;
}
template <class T>
T refTrail(const Mat<T>& a) {
  auto e = [&](int r, int c) { return double(a[r][c]); };
  const int n = int(a.size());
  if (n == 3) {
    if (sizeof(T) == 4)
      return T((e(0, 1) * (e(1, 2) * e(2, 0) - e(1, 0) * e(2, 2)) + e(0, 2) * (e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0))) +
               e(0, 0) * (e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1)));
    return T((e(2, 0) * (e(0, 1) * e(1, 2) - e(0, 2) * e(1, 1)) + e(0, 0) * (e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1))) +
             e(1, 0) * (e(0, 2) * e(2, 1) - e(0, 1) * e(2, 2)));
  }
  std::vector<int> all(n);
  for (int c = 0; c < n; ++c) all[c] = c;
  return T(refTrail(a, all));
}

// Row expansion of a float 4x4 matrix with the cofactor of A(0, j) in lane j,
// each a sum of six triple products (pair products first), in float.
float refLanes(const Mat<float>& a) {
  float M[4];
  const int sw[4] = {1, 0, 3, 2}, hv[4] = {2, 3, 0, 1};
  auto R = [&](int i, int l) { return a[i][l]; };
  auto Hr = [&](int i, int l) { return a[i][hv[l]]; };
  for (int l = 0; l < 4; ++l) {
    // t = S(R2 * H(R3)): lane l holds R2[sw l] * R3[hv sw l].
    auto t1 = [&](int x) { return R(2, sw[x]) * Hr(3, sw[x]); };
    float m = Hr(1, l) * t1(hv[l]) - Hr(1, l) * t1(l);
    auto t2 = [&](int x) { return Hr(1, sw[x]) * R(2, sw[x]); };
    m = (Hr(3, l) * t2(l) + m) - Hr(3, l) * t2(hv[l]);
    auto t3 = [&](int x) { return R(1, sw[x]) * Hr(3, sw[x]); };
    m = (Hr(2, l) * t3(l) + m) - Hr(2, l) * t3(hv[l]);
    M[l] = m;
  }
  float d[4];
  for (int l = 0; l < 4; ++l) d[l] = a[0][l] * M[l];
  return (d[1] + d[3]) + (d[0] + d[2]);
}

enum class Kind { Trail, Lead, LeadP, Lanes, Elim, ElimArray };

template <class T>
T refDet(Kind k, const Mat<T>& a) {
  const int n = int(a.size());
  std::vector<int> all(n);
  for (int c = 0; c < n; ++c) all[c] = c;
  switch (k) {
    case Kind::Trail: return refTrail(a);
    case Kind::Lead: return refLead(a, all, false);
    case Kind::LeadP: return refLead(a, all, true);
    case Kind::Lanes:
      if constexpr (sizeof(T) == 4) return refLanes(a);
      return T(0);
    case Kind::Elim: return refElim(a, false);
    default: return refElim(a, true);
  }
}

template <class T>
VlkStatusCode callSingle(const vt::Operand<T>& a, int n, T* buf, T* dst) {
  const T* first = reinterpret_cast<const T*>(a.addr(0, 0, 0));
  if constexpr (sizeof(T) == 4)
    return a.shape().layout == Layout::P ? vlkmDet_m_32f_P(a.cpp(), a.ptrOffset(), n, buf, dst)
                                         : vlkmDet_m_32f(first, a.rowStride(), a.elemStride(), n, buf, dst);
  else
    return a.shape().layout == Layout::P ? vlkmDet_m_64f_P(a.cpp(), a.ptrOffset(), n, buf, dst)
                                         : vlkmDet_m_64f(first, a.rowStride(), a.elemStride(), n, buf, dst);
}
// Matrices [first, first + count) of an operand through the array export.
template <class T>
VlkStatusCode callArray(const vt::Operand<T>& a, int n, T* buf, T* dst, int count, int first = 0) {
  const T* p = reinterpret_cast<const T*>(reinterpret_cast<const char*>(a.p()) + std::ptrdiff_t(first) * a.objStride());
  const T** pp = a.cpp() + (a.shape().layout == Layout::L ? first : 0);
  const int pOff = a.ptrOffset() + (a.shape().layout == Layout::P ? first * a.objStride() : 0);
  if constexpr (sizeof(T) == 4) {
    switch (a.shape().layout) {
      case Layout::S: return vlkmDet_ma_32f(p, a.objStride(), a.rowStride(), a.elemStride(), n, buf, dst, count);
      case Layout::L: return vlkmDet_ma_32f_L(pp, pOff, a.rowStride(), a.elemStride(), n, buf, dst, count);
      default: return vlkmDet_ma_32f_P(pp, pOff, a.objStride(), n, buf, dst, count);
    }
  } else {
    switch (a.shape().layout) {
      case Layout::S: return vlkmDet_ma_64f(p, a.objStride(), a.rowStride(), a.elemStride(), n, buf, dst, count);
      case Layout::L: return vlkmDet_ma_64f_L(pp, pOff, a.rowStride(), a.elemStride(), n, buf, dst, count);
      default: return vlkmDet_ma_64f_P(pp, pOff, a.objStride(), n, buf, dst, count);
    }
  }
}

// A dense row-major matrix through the single-matrix or the array export.
template <class T>
VlkStatusCode callDetDense(const T* a, int n, T* buf, T* dst, bool array) {
  const int es = int(sizeof(T));
  if constexpr (sizeof(T) == 4)
    return array ? vlkmDet_ma_32f(a, n * n * es, n * es, es, n, buf, dst, 1) : vlkmDet_m_32f(a, n * es, es, n, buf, dst);
  else
    return array ? vlkmDet_ma_64f(a, n * n * es, n * es, es, n, buf, dst, 1) : vlkmDet_m_64f(a, n * es, es, n, buf, dst);
}

bool closedOrder(int n) { return n >= 3 && n <= 6; }

template <class T>
Kind singleKind(const vt::Shape& s, int n) {
  if (!closedOrder(n)) return Kind::Elim;
  if (s.layout == Layout::P) return Kind::LeadP;
  return s.elemGap == 0 ? Kind::Trail : Kind::Lead;
}
// Kernel of matrix i of a run of len matrices starting at `base`.
template <class T>
Kind arrayKind(const vt::Operand<T>& a, int n, const T* base, int i, int len) {
  const vt::Shape& s = a.shape();
  if (!closedOrder(n)) return Kind::ElimArray;
  if (s.layout == Layout::P) return Kind::LeadP;
  if (s.elemGap != 0) return Kind::Lead;
  if (s.layout == Layout::S && sizeof(T) == 4) {
    if (n == 3) return Kind::Lead;
    const bool aligned = ((reinterpret_cast<std::uintptr_t>(base) | unsigned(a.objStride()) |
                           unsigned(a.rowStride())) & 15u) == 0;
    if (n == 4 && aligned && !(len % 2 == 1 && i == len - 1)) return Kind::Lanes;
  }
  return Kind::Trail;
}

std::vector<vt::Shape> shapes(int n, int count) { return vt::squareShapes(n, count, 3, 2); }

template <class T>
class DetTest : public vt::ThreadsFixture {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(DetTest, Types);

TYPED_TEST(DetTest, EveryKernelMatchesItsFormula) {
  using T = TypeParam;
  std::mt19937 g(21);
  this->threads(1);
  for (int n = 1; n <= 9; ++n)
    for (int count : {1, 4, 5}) {
      for (const vt::Shape& s : shapes(n, count)) {
        vt::Operand<T> a(s);
        a.fill([&](int, int, int) { return vt::uniform<T>(g, -2, 2); });
        vt::WorkBuffer<T> buf(n);
        vt::Plain<T> dst(count);
        ASSERT_EQ(callArray(a, n, buf.data(), dst.data(), count), vlkStatusOk);
        for (int m = 0; m < count; ++m) {
          const Kind k = arrayKind(a, n, a.p(), m, count);
          EXPECT_TRUE(vt::sameBits(dst.get(m), refDet(k, denseOf(a, m))))
              << s.str() << " m=" << m << " kind=" << int(k) << " got " << dst.get(m);
        }
        T one;
        ASSERT_EQ(callSingle(a, n, buf.data(), &one), vlkStatusOk);
        EXPECT_TRUE(vt::sameBits(one, refDet(singleKind<T>(s, n), denseOf(a, 0)))) << s.str();
        EXPECT_TRUE(a.canariesIntact());
      }
    }
}

// Independent value: long double elimination; every kernel within a few ulps
// of the condition-scaled error.
TYPED_TEST(DetTest, ValuesAgreeWithExtendedPrecision) {
  using T = TypeParam;
  std::mt19937 g(4);
  for (int n = 1; n <= 10; ++n)
    for (const vt::Shape& s : shapes(n, 2)) {
      vt::Operand<T> a(s);
      a.fill([&](int, int r, int c) { return vt::uniform<T>(g, -1, 1) + T(r == c ? 3 : 0); });
      Mat<T> d = denseOf(a, 0);
      std::vector<std::vector<long double>> w(n, std::vector<long double>(n));
      for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) w[r][c] = d[r][c];
      long double det = 1;
      for (int k = 0; k < n; ++k) {
        for (int i = k + 1; i < n; ++i) {
          const long double f = w[i][k] / w[k][k];
          for (int j = k; j < n; ++j) w[i][j] -= f * w[k][j];
        }
        det *= w[k][k];
      }
      std::vector<T> buf(n * n + n);
      vt::Plain<T> dst(2);
      ASSERT_EQ(callArray(a, n, buf.data(), dst.data(), 2), vlkStatusOk);
      const double eps = std::numeric_limits<T>::epsilon();
      EXPECT_NEAR(double(dst.get(0)), double(det), 64 * n * n * eps * std::fabs(double(det))) << s.str();
    }
}

TYPED_TEST(DetTest, SingularAndSpecialValues) {
  using T = TypeParam;
  const T mn = std::numeric_limits<T>::min(), inf = std::numeric_limits<T>::infinity();
  const T nan = std::numeric_limits<T>::quiet_NaN();
  struct Case {
    int n;
    std::vector<T> a;  // row-major
    T single, array;   // expected (NaN: any NaN)
  };
  std::vector<T> id7(49, T(0)), col0(49, T(1)), nan7(49, T(0));
  for (int i = 0; i < 7; ++i) id7[i * 8] = nan7[i * 8] = T(1);
  for (int i = 0; i < 7; ++i) col0[i * 7] = T(0);
  nan7[3 * 7 + 5] = nan;
  std::vector<T> col0neg = col0;
  col0neg[48] = T(-1);  // element (6, 6)
  std::vector<T> col0inf = col0;
  col0inf[48] = inf;
  const std::vector<Case> cases = {
      {1, {T(-3)}, T(-3), T(-3)},
      {1, {2 * mn}, T(0), T(0)},
      {1, {T(2.5) * mn}, T(2.5) * mn, T(2.5) * mn},
      {1, {nan}, T(0), T(0)},
      {1, {inf}, inf, inf},
      {2, {T(0), T(5), T(0), T(-3)}, T(0), -T(0)},
      {2, {T(0), T(5), T(0), T(3)}, T(0), T(0)},
      {2, {T(2), T(1), T(2), T(3)}, T(4), T(4)},    // equal magnitudes: row 0 stays
      {2, {T(1), T(2), T(-3), T(4)}, T(10), T(10)},  // exchange
      {7, id7, T(1), T(1)},
      {7, col0, T(0), T(0)},
      {7, col0neg, T(0), -T(0)},
      {7, col0inf, T(0), nan},
      {7, nan7, T(0), T(0)},
  };
  for (const Case& c : cases) {
    std::vector<T> buf(c.n * c.n + c.n);
    T one, arr;
    ASSERT_EQ(callDetDense(c.a.data(), c.n, buf.data(), &one, false), vlkStatusOk);
    ASSERT_EQ(callDetDense(c.a.data(), c.n, buf.data(), &arr, true), vlkStatusOk);
    auto same = [](T x, T y) { return std::isnan(y) ? std::isnan(x) : vt::sameBits(x, y); };
    EXPECT_TRUE(same(one, c.single)) << "n=" << c.n << " single got " << one;
    EXPECT_TRUE(same(arr, c.array)) << "n=" << c.n << " array got " << arr;
  }
  if constexpr (sizeof(T) == 4) {
    // diag(1e-37, 1): first pivot below 16*2^-126; the order-3 closed form has no tolerance.
    std::vector<T> d2 = {1e-37f, 0, 0, 1}, d3 = {1e-37f, 0, 0, 0, 1, 0, 0, 0, 1};
    std::vector<T> buf(12);
    T r;
    ASSERT_EQ(callDetDense(d2.data(), 2, buf.data(), &r, false), vlkStatusOk);
    EXPECT_TRUE(vt::sameBits(r, 0.0f));
    ASSERT_EQ(callDetDense(d3.data(), 3, buf.data(), &r, false), vlkStatusOk);
    EXPECT_EQ(r, 1e-37f);
  }
}

TYPED_TEST(DetTest, ClosedFormsPropagateNaNAndGiveExactIntegers) {
  using T = TypeParam;
  std::mt19937 g(8);
  for (int n = 3; n <= 6; ++n)
    for (const vt::Shape& s : shapes(n, 1)) {
      vt::Operand<T> a(s);
      a.fill([&](int, int r, int c) { return r == 1 ? T(c + 1) : r == 2 ? T(c + 1) : vt::smallInt<T>(g); });
      std::vector<T> buf(n * n + n);
      T d;
      ASSERT_EQ(callSingle(a, n, buf.data(), &d), vlkStatusOk);
      EXPECT_EQ(d, T(0)) << s.str();
      a.fill([&](int, int r, int c) { return T(r == c); });
      ASSERT_EQ(callSingle(a, n, buf.data(), &d), vlkStatusOk);
      EXPECT_EQ(d, T(1));
      a.set(0, n - 1, 1, std::numeric_limits<T>::quiet_NaN());
      ASSERT_EQ(callSingle(a, n, buf.data(), &d), vlkStatusOk);
      EXPECT_TRUE(std::isnan(d)) << s.str();
    }
}

// Results stored into the source array: each lands before a later matrix is
// read, as matrix after matrix would have it, in every layout.
TYPED_TEST(DetTest, ResultsInTheSourceArrayKeepTheSerialOrder) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(13);
  const int count = 9;
  for (int n = 3; n <= 6; ++n)
    for (const vt::Shape& s : shapes(n, count)) {
      vt::Operand<T> a(s), b(s);
      a.fill([&](int, int, int) { return vt::uniform<T>(g, -2, 2); });
      b.fill([&](int m, int r, int c) { return a.get(m, r, c); });
      vt::WorkBuffer<T> buf(n);
      // The results go to consecutive elements from element (0, 0) of matrix 1 on.
      if (s.layout == Layout::P || s.elemGap != 0) continue;
      T* into = reinterpret_cast<T*>(a.addr(1, 0, 0));
      ASSERT_EQ(callArray(a, n, buf.data(), into, count), vlkStatusOk);
      // The same one matrix at a time (the float 4x4 pair path two at a time).
      T* intoB = reinterpret_cast<T*>(b.addr(1, 0, 0));
      const int step = arrayKind(b, n, b.p(), 0, 2) == Kind::Lanes ? 2 : 1;
      for (int m = 0; m < count; m += step) {
        const int len = m + step <= count ? step : 1;
        ASSERT_EQ(callArray(b, n, buf.data(), intoB + m, len, m), vlkStatusOk);
      }
      EXPECT_TRUE(a.snapshot() == b.snapshot()) << s.str();
    }
}

// Pointer-per-object matrices of orders 3 and 4, each alone in a block that
// ends at an inaccessible page, at byte alignments 0 to 15, rows packed or
// gapped, pointers in order, reversed or repeated, odd and even counts: each
// result is its matrix's closed form, and nothing is read past a matrix.
// Then results written into the last matrix as matrix after matrix would.
TYPED_TEST(DetTest, PointerPerObjectMatricesAloneAtTheEndOfMemory) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(34);
  const int E = int(sizeof(T));
  for (int n : {3, 4})
    for (int gap : {0, 1, 3})
      for (int count : {1, 2, 3, 6, 13})
        for (int order : {0, 1, 2}) {  // in order, reversed, each matrix twice
          const int row = (n + gap) * E;
          const std::size_t extent = std::size_t((n - 1) * row + n * E);
          const int blocks = order == 2 ? (count + 1) / 2 : count;
          // Room before each matrix for results written into its block.
          const std::size_t front = std::size_t(16 * E);
          auto shiftOf = [&](int b) { return (b * 5 + count + gap) % 16; };  // start alignment
          std::vector<vt::Guarded> mem;
          std::vector<const T*> pp(count);
          std::vector<Mat<T>> dense;
          for (int b = 0; b < blocks; ++b) {
            mem.emplace_back(front + extent + std::size_t(shiftOf(b)));
            unsigned char* at = mem.back().data() + front + shiftOf(b);
            Mat<T> d(n, std::vector<T>(n));
            for (std::size_t k = 0; k < extent / sizeof(T); ++k) {
              const T v = vt::uniform<T>(g, -4, 4);
              std::memcpy(at + k * sizeof(T), &v, sizeof v);
            }
            for (int r = 0; r < n; ++r)
              for (int c = 0; c < n; ++c) std::memcpy(&d[r][c], at + r * row + c * E, sizeof(T));
            dense.push_back(d);
          }
          auto blockOf = [&](int m) { return order == 0 ? m : order == 1 ? count - 1 - m : m / 2; };
          for (int m = 0; m < count; ++m)
            pp[m] = reinterpret_cast<const T*>(mem[std::size_t(blockOf(m))].data() + front + shiftOf(blockOf(m)));
          vt::WorkBuffer<T> buf(n);
          vt::Plain<T> dst(count);
          auto call = [&](const T** p, T* d, int c) {
            if constexpr (sizeof(T) == 4) return vlkmDet_ma_32f_L(p, 0, row, E, n, buf.data(), d, c);
            else return vlkmDet_ma_64f_L(p, 0, row, E, n, buf.data(), d, c);
          };
          ASSERT_EQ(call(pp.data(), dst.data(), count), vlkStatusOk);
          for (int m = 0; m < count; ++m)
            EXPECT_TRUE(vt::sameBits(dst.get(m), refTrail(dense[std::size_t(blockOf(m))])))
                << "n=" << n << " gap=" << gap << " count=" << count << " order=" << order << " m=" << m;
          // Results into the block of the last pointer, result count - 2 at
          // each position of its first row (so that, with an even count, the
          // first result of the last pair lands in the pair's second matrix);
          // the same one matrix at a time into a copy of the memory.
          if (order == 2 || count < 2) continue;
          const int last = blockOf(count - 1);
          for (int pos = 0; pos < n; ++pos) {
            std::vector<std::vector<unsigned char>> keep;
            for (const vt::Guarded& b : mem) keep.emplace_back(b.data(), b.data() + b.size());
            unsigned char* first = mem[std::size_t(last)].data() + front + shiftOf(last);
            T* d = reinterpret_cast<T*>(first - std::ptrdiff_t(count - 2 - pos) * E);
            ASSERT_EQ(call(pp.data(), d, count), vlkStatusOk);
            std::vector<std::vector<unsigned char>> got;
            for (const vt::Guarded& b : mem) got.emplace_back(b.data(), b.data() + b.size());
            for (std::size_t b = 0; b < mem.size(); ++b) std::memcpy(mem[b].data(), keep[b].data(), keep[b].size());
            for (int m = 0; m < count; ++m) ASSERT_EQ(call(pp.data() + m, d + m, 1), vlkStatusOk);
            for (std::size_t b = 0; b < mem.size(); ++b)
              EXPECT_TRUE(std::memcmp(mem[b].data(), got[b].data(), got[b].size()) == 0)
                  << "n=" << n << " gap=" << gap << " count=" << count << " order=" << order << " pos=" << pos;
            for (std::size_t b = 0; b < mem.size(); ++b) std::memcpy(mem[b].data(), keep[b].data(), keep[b].size());
          }
        }
}

// Order-3 matrices with two NaN elements of different payloads, at every pair
// of positions (i, j), i < j: which payload the determinant keeps ('a': that
// of element i, 'b': that of element j), by road. Pointer-per-object arrays
// take pairs, and since their four-at-a-time road gives the same results, the
// matrices of a four; odd last ones go one by one. Pointer-per-element arrays
// take groups (float four, double two) and the rest one by one, the same
// whether their entries step evenly or not. The strings are those of earlier
// releases of the library. The double pointer-per-object roads fix no operand
// order (their payloads are the compiler's choice, the strings those of the
// optimised build): a sanitizer build (compiled at -O1) has only to keep one
// of the two payloads there.
template <class T>
struct NanRoad {
  char layout;  // 'L' or 'P'
  int row;      // bytes from row to row
  int count, which;
  const char* keeps;
};
struct NanKeeps {
  const char *pair, *one, *group, *oneP;
  int groupCount;
};
template <class T>
NanKeeps nanKeeps() {
  if constexpr (sizeof(T) == 4)
    return {"bbbbbbbbbbbbbbbbbabbaaaaaaaababbabaa", "bbbbbbbbababbabbbbbbbabbaabbbbbaaaab",
            "aaaaaaabaabaaabbbbabbbaaabaaababbbbb", "aaabaaaaabbaaaabbbaabbaaaaaaaaaabbbb", 4};
  else
    return {"aaabbabbaabbabbabbabbbbbbbaaaaaabbbb", "bbabbbbbaaaaaaaaabaaabbbbbbaaaaaaaab",
            "aaaaaaaaaabaaaabbbaabbaaaaaaaaaabbbb", "aaabaaaaabbaaaabbbaabbaaaaaaaaaabbbb", 2};
}
template <class T>
std::vector<NanRoad<T>> nanRoads() {
  const int E = int(sizeof(T));
  const NanKeeps k = nanKeeps<T>();
  return {{'L', 3 * E, 2, 1, k.pair},  {'L', 4 * E, 2, 0, k.pair},
          {'L', 3 * E, 4, 2, k.pair},  {'L', 5 * E, 8, 7, k.pair},
          {'L', 3 * E, 1, 0, k.one},   {'L', 4 * E, 5, 4, k.one},
          {'P', 3 * E, k.groupCount, k.groupCount - 1, k.group},
          {'P', 4 * E, 8, 5, k.group}, {'P', 3 * E, 1, 0, k.oneP},
          {'P', 3 * E, 7, 6, k.oneP}};
}
template <class T>
T nanWith(unsigned payload, bool negative) {
  using U = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
  const U quiet = sizeof(T) == 4 ? U(0x7fc00000u) : U(0x7ff8000000000000ull);
  const U u = quiet | U(payload) | (negative ? U(1) << (8 * sizeof(T) - 1) : U(0));
  T x;
  std::memcpy(&x, &u, sizeof x);
  return x;
}
// Where a road fixes no operand order, NaN payloads are the compiler's
// choice: the optimised build's, or any of the NaNs met in a sanitizer build.
using vt::kOptimisedPayloads;
TYPED_TEST(DetTest, TwoNaNsKeepThePayloadOfEachRoad) {
  using T = TypeParam;
  using U = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
  this->threads(1);
  const int E = int(sizeof(T));
  for (const NanRoad<T>& road : nanRoads<T>()) {
    const int rs = road.row / E, obj = 3 * rs;
    std::string got;
    for (int i = 0; i < 9; ++i)
      for (int j = i + 1; j < 9; ++j) {
        std::vector<T> a(std::size_t(road.count * obj + 3), T(0));
        for (int m = 0; m < road.count; ++m)
          for (int k = 0; k < 9; ++k) {
            T v = T(0.25 * (k % 4) - 0.6 + (k == 4 ? 2 : 0) + (k == 2 ? 0.1 : 0));
            if (k == i) v = nanWith<T>(0xa, false);
            if (k == j) v = nanWith<T>(0xb, true);
            a[std::size_t(m * obj + (k / 3) * rs + k % 3)] = v;
          }
        std::vector<const T*> la(std::size_t(road.count)), pa(9);
        for (int m = 0; m < road.count; ++m) la[std::size_t(m)] = a.data() + m * obj;
        for (int k = 0; k < 9; ++k) pa[std::size_t(k)] = a.data() + (k / 3) * rs + k % 3;
        vt::WorkBuffer<T> buf(3);
        std::vector<T> d(std::size_t(road.count));
        VlkStatusCode st;
        if constexpr (sizeof(T) == 4)
          st = road.layout == 'L' ? vlkmDet_ma_32f_L(la.data(), 0, road.row, E, 3, buf.data(), d.data(), road.count)
                                  : vlkmDet_ma_32f_P(pa.data(), 0, obj * E, 3, buf.data(), d.data(), road.count);
        else
          st = road.layout == 'L' ? vlkmDet_ma_64f_L(la.data(), 0, road.row, E, 3, buf.data(), d.data(), road.count)
                                  : vlkmDet_ma_64f_P(pa.data(), 0, obj * E, 3, buf.data(), d.data(), road.count);
        ASSERT_EQ(st, vlkStatusOk);
        // Each result is one of the two NaNs, whole (sign and payload).
        for (const T& r : d) {
          U u;
          std::memcpy(&u, &r, sizeof u);
          const bool isA = vt::sameBits(r, nanWith<T>(0xa, false)), isB = vt::sameBits(r, nanWith<T>(0xb, true));
          ASSERT_TRUE(isA || isB) << road.layout << " i=" << i << " j=" << j << " bits " << std::hex << u;
        }
        got += vt::sameBits(d[std::size_t(road.which)], nanWith<T>(0xa, false)) ? 'a' : 'b';
      }
    if (road.layout == 'L' && sizeof(T) == 8 && !kOptimisedPayloads) continue;
    EXPECT_EQ(got, road.keeps) << road.layout << " row=" << road.row << " count=" << road.count
                               << " matrix " << road.which;
  }
}

// Element k of a case by `pick`: 0 a NaN (payload by k, either sign), 1 an
// infinity, 2 a signed zero, 3 a value near a quarter of the largest, else
// an ordinary value in (-2, 2).
template <class T>
T drawn(int pick, std::size_t k, std::mt19937& g) {
  const T inf = std::numeric_limits<T>::infinity(), big = std::numeric_limits<T>::max() / 4;
  return pick == 0   ? nanWith<T>(unsigned(k % 29 + 1), g() % 2 == 0)
         : pick == 1 ? (g() % 2 ? inf : -inf)
         : pick == 2 ? (g() % 2 ? T(0) : -T(0))
         : pick == 3 ? big * vt::uniform<T>(g, -1, 1)
                     : vt::uniform<T>(g, -2, 2);
}

// Double pointer-per-object matrices of orders 3 to 5 whose rows follow one
// another take a road of their own; matrices with a row gap take the kernel.
// The same matrices both ways give the same bits, with every special value
// (two NaNs of other payloads in one matrix, infinities, zeros, values whose
// products overflow), at counts odd and even, on one thread and in chunks.
TEST(DetRowsTest, DoubleRowsThatFollowGiveTheBitsOfGappedRows) {
  std::mt19937 g(78);
  const int E = int(sizeof(double));
  for (int n = 3; n <= 5; ++n)
    for (int count : {1, 2, 3, 5, 8, 1201})
      for (int trial = 0; trial < (count > 100 ? 4 : 40); ++trial)
        for (int threads : {1, 3}) {
          omp_set_num_threads(threads);
          const int tr = n, gr = n + 1, tObj = n * tr, gObj = n * gr;  // rows in elements
          std::vector<double> tight(std::size_t(tObj * count)), gapped(std::size_t(gObj * count));
          for (int m = 0; m < count; ++m)
            for (int k = 0; k < n * n; ++k) {
              const int pick = int(g() % 40);
              const double v = drawn<double>(pick < 5 ? pick : 5, std::size_t(k + m), g);
              tight[std::size_t(tObj * m + (k / n) * tr + k % n)] = v;
              gapped[std::size_t(gObj * m + (k / n) * gr + k % n)] = v;
            }
          const auto c = static_cast<std::size_t>(count);
          std::vector<const double*> pt(c), pg(c);
          std::vector<int> order(c);
          for (int m = 0; m < count; ++m) order[std::size_t(m)] = m;
          if (trial % 2) std::shuffle(order.begin(), order.end(), g);
          for (int m = 0; m < count; ++m) {
            pt[std::size_t(m)] = tight.data() + tObj * order[std::size_t(m)];
            pg[std::size_t(m)] = gapped.data() + gObj * order[std::size_t(m)];
          }
          vt::WorkBuffer<double> bt(n), bg(n);
          std::vector<double> dt(c), dg(c);
          ASSERT_EQ(vlkmDet_ma_64f_L(pt.data(), 0, tr * E, E, n, bt.data(), dt.data(), count), vlkStatusOk);
          ASSERT_EQ(vlkmDet_ma_64f_L(pg.data(), 0, gr * E, E, n, bg.data(), dg.data(), count), vlkStatusOk);
          // (A sanitizer build's kernels choose NaN operands as they are
          // compiled there: a NaN for a NaN.)
          for (int m = 0; m < count; ++m)
            ASSERT_TRUE(vt::sameBits(dt[std::size_t(m)], dg[std::size_t(m)]) ||
                        (!kOptimisedPayloads && std::isnan(dt[std::size_t(m)]) && std::isnan(dg[std::size_t(m)])))
                << "order " << n << " count " << count << " trial " << trial << " threads " << threads << " matrix "
                << m << ": " << dt[std::size_t(m)] << " vs " << dg[std::size_t(m)];
        }
  omp_set_num_threads(omp_get_num_procs());
}

// Pointer-per-element arrays of order 3: the same matrices with entries that
// step evenly (matrices one after the other, packed or with gapped rows, or
// each position's values side by side) and with entries that do not (each
// position in a block of its own) give the same bits, NaN payloads, infinities
// and signed zeros included, at every count. The scattered entries' road
// fixes no operand order: there NaN payloads are the compiler's choice, which
// the stepped road keeps as the optimised build has it; a sanitizer build
// (compiled at -O1) has only to give a NaN where the other road does.
TYPED_TEST(DetTest, SteppedPointerPerElementEntriesGiveTheBitsOfScatteredOnes) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(55);
  const int E = int(sizeof(T));
  for (int count : {1, 2, 3, 4, 5, 6, 7, 8, 9, 13})
    for (int rep = 0; rep < 40; ++rep) {
      std::vector<T> v(std::size_t(9 * count));
      for (std::size_t k = 0; k < v.size(); ++k) v[k] = drawn<T>(int(g() % 16), k, g);
      auto run = [&](std::vector<const T*> pp, int obj) {
        vt::WorkBuffer<T> buf(3);
        vt::Plain<T> d(count);
        if constexpr (sizeof(T) == 4) EXPECT_EQ(vlkmDet_ma_32f_P(pp.data(), 0, obj, 3, buf.data(), d.data(), count), vlkStatusOk);
        else EXPECT_EQ(vlkmDet_ma_64f_P(pp.data(), 0, obj, 3, buf.data(), d.data(), count), vlkStatusOk);
        std::vector<T> r;
        for (int m = 0; m < count; ++m) r.push_back(d.get(m));
        return r;
      };
      // Scattered: position k in a slot of its own, slots out of order (the
      // entries do not step evenly), objects 2 elements apart.
      const int slot[9] = {0, 2, 1, 5, 3, 8, 4, 7, 6};
      std::vector<T> blocks(std::size_t(18 * count));
      std::vector<const T*> scattered(9);
      for (int k = 0; k < 9; ++k) {
        T* at = blocks.data() + slot[k] * 2 * count;
        for (int m = 0; m < count; ++m) at[2 * m] = v[std::size_t(9 * m + k)];
        scattered[std::size_t(k)] = at;
      }
      const std::vector<T> want = run(scattered, 2 * E);
      for (int layout = 0; layout < 3; ++layout) {
        // 0: packed matrices; 1: rows one element apart; 2: positions side by side.
        const int row = layout == 1 ? 4 : 3, obj = layout == 2 ? 1 : 3 * row;
        const int plane = layout == 2 ? count : 1;
        std::vector<T> mem(std::size_t(9 * plane * count + 12 * count), T(0));
        std::vector<const T*> pp(9);
        for (int k = 0; k < 9; ++k) {
          const int at = layout == 2 ? k * plane : (k / 3) * row + k % 3;
          pp[std::size_t(k)] = mem.data() + at;
          for (int m = 0; m < count; ++m) mem[std::size_t(at + m * obj)] = v[std::size_t(9 * m + k)];
        }
        const std::vector<T> got = run(pp, obj * E);
        for (int m = 0; m < count; ++m) {
          const T x = got[std::size_t(m)], y = want[std::size_t(m)];
          EXPECT_TRUE(vt::sameBits(x, y) || (!kOptimisedPayloads && std::isnan(x) && std::isnan(y)))
              << "layout " << layout << " count " << count << " m " << m << ": " << got[std::size_t(m)] << " vs "
              << want[std::size_t(m)];
        }
      }
    }
}

// Pointer-per-element arrays of orders 3 to 6 whose objects lie side by side
// (object stride one element) in planes that do not step evenly (each
// position's plane in a block of its own, blocks out of order), and whose
// objects are stored whole: the same bits, NaN payloads, infinities and
// signed zeros included, as the same values two elements apart, at every
// count; zero, infinite and NaN results among plain ones in one group and
// the next. (A sanitizer build has only to give a NaN where the other road
// does for order-3 objects stored whole, as above.)
TYPED_TEST(DetTest, PointerPerElementObjectsSideBySideOrWholeGiveTheBitsOfObjectsApart) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(91);
  const int E = int(sizeof(T));
  for (int n = 3; n <= 6; ++n)
    for (int count : {1, 3, 4, 5, 8, 9, 13})
      for (int rep = 0; rep < 12; ++rep) {
        const int nn = n * n, rate = rep % 3 == 0 ? 0 : rep % 3 == 1 ? 8 * nn : 2 * nn;  // specials: none, few, many
        std::vector<T> v(std::size_t(nn * count));
        for (std::size_t k = 0; k < v.size(); ++k) v[k] = drawn<T>(rate ? int(g() % unsigned(rate)) : 99, k, g);
        // A zero row in object 1 (a zero result beside plain ones).
        if (count > 1 && rep % 2)
          for (int c = 0; c < n; ++c) v[std::size_t(nn + c)] = T(0);
        // The determinants of entries pp, objects obj elements apart.
        auto call = [&](std::vector<const T*> pp, int obj) {
          vt::WorkBuffer<T> buf(n);
          vt::Plain<T> d(count);
          if constexpr (sizeof(T) == 4)
            EXPECT_EQ(vlkmDet_ma_32f_P(pp.data(), 0, obj * E, n, buf.data(), d.data(), count), vlkStatusOk);
          else
            EXPECT_EQ(vlkmDet_ma_64f_P(pp.data(), 0, obj * E, n, buf.data(), d.data(), count), vlkStatusOk);
          std::vector<T> r;
          for (int m = 0; m < count; ++m) r.push_back(d.get(m));
          return r;
        };
        auto run = [&](int spacing) {
          const int slot = spacing * count + 2;  // a plane and a gap; odd positions one element in
          std::vector<T> blocks(std::size_t(nn * slot), T(0));
          std::vector<const T*> pp(static_cast<std::size_t>(nn));
          for (int k = 0; k < nn; ++k) {
            T* at = blocks.data() + ((k * 7) % nn) * slot + (k % 2);
            for (int m = 0; m < count; ++m) at[spacing * m] = v[std::size_t(nn * m + k)];
            pp[std::size_t(k)] = at;
          }
          return call(pp, spacing);
        };
        // Objects stored whole, one after the other (entries that step in
        // contiguous rows).
        auto runWhole = [&] {
          std::vector<const T*> pp(static_cast<std::size_t>(nn));
          for (int k = 0; k < nn; ++k) pp[std::size_t(k)] = v.data() + k;
          return call(pp, nn);
        };
        const std::vector<T> got = run(1), whole = runWhole(), want = run(2);
        for (int m = 0; m < count; ++m) {
          EXPECT_TRUE(vt::sameBits(got[std::size_t(m)], want[std::size_t(m)]))
              << "order " << n << " count " << count << " rep " << rep << " m " << m << ": " << got[std::size_t(m)]
              << " vs " << want[std::size_t(m)];
          // (Order 3 takes the stepped road, whose NaN payloads are the list
          // road's in the optimised build only; see above.)
          const T x = whole[std::size_t(m)], y = want[std::size_t(m)];
          EXPECT_TRUE(vt::sameBits(x, y) || (!kOptimisedPayloads && std::isnan(x) && std::isnan(y)))
              << "whole, order " << n << " count " << count << " rep " << rep << " m " << m << ": "
              << whole[std::size_t(m)] << " vs " << want[std::size_t(m)];
        }
      }
}

// Pointer-per-object order-3 and order-4 matrices packed one after the
// other, results written from element e of matrix k on, shifted back by s
// results (so that result s lands there): a group at a time only where no
// result of the group meets a later one's source; every call leaves the
// memory that matrix after matrix leaves.
TYPED_TEST(DetTest, ResultsOverALaterMatrixOfAFourKeepTheSerialOrder) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(77);
  const int E = int(sizeof(T));
  for (int n : {3, 4})
    for (int gap : {0, 1})
      for (int count : {4, 5, 8})
        for (int k = 1; k < 4; ++k)
          for (int e = 0; e < n * n; ++e)
            for (int shift = 0; shift < 4; ++shift) {
              const int row = n + gap, obj = n * row;
              std::vector<T> mem(std::size_t(obj * count + 8));
              for (T& x : mem) x = vt::uniform<T>(g, -2, 2);
              const std::vector<T> keep = mem;
              std::vector<const T*> pp(static_cast<std::size_t>(count));
              for (int m = 0; m < count; ++m) pp[std::size_t(m)] = mem.data() + 4 + m * obj;
              const int at = 4 + k * obj + (e / n) * row + e % n - shift;
              auto call = [&](const T** p, T* d, int c) {
                vt::WorkBuffer<T> buf(n);
                if constexpr (sizeof(T) == 4) return vlkmDet_ma_32f_L(p, 0, row * E, E, n, buf.data(), d, c);
                else return vlkmDet_ma_64f_L(p, 0, row * E, E, n, buf.data(), d, c);
              };
              ASSERT_EQ(call(pp.data(), mem.data() + at, count), vlkStatusOk);
              const std::vector<T> got = mem;
              mem = keep;
              for (int m = 0; m < count; ++m) ASSERT_EQ(call(pp.data() + m, mem.data() + at + m, 1), vlkStatusOk);
              EXPECT_TRUE(std::memcmp(mem.data(), got.data(), mem.size() * sizeof(T)) == 0)
                  << "order " << n << " gap " << gap << " count " << count << " matrix " << k << " element " << e
                  << " shift " << shift;
            }
}

TYPED_TEST(DetTest, RoadAndChunks) {
  using T = TypeParam;
  std::mt19937 g(2);
  for (auto [n, count, parallel] : {std::tuple{120, 120, false}, std::tuple{3, 4800, false},
                                    std::tuple{3, 4801, true}, std::tuple{4, 3602, true}, std::tuple{7, 2100, true}}) {
    for (Layout l : {Layout::S, Layout::L, Layout::P}) {
      if (n == 120 && l != Layout::S) continue;
      vt::Shape s;
      s.layout = l;
      s.rows = s.cols = n;
      s.count = count;
      s.align = 0;
      vt::Operand<T> a(s);
      a.fill([&](int, int, int) { return vt::uniform<T>(g, -2, 2); });
      std::vector<T> buf(n * n + n, T(7)), bufCopy = buf;
      for (int threads : {1, 2, 3}) {
        this->threads(threads);
        vt::Plain<T> dst(count);
        const long long q =
            vt::queriesDuring([&] { ASSERT_EQ(callArray(a, n, buf.data(), dst.data(), count), vlkStatusOk); });
        EXPECT_EQ(q, parallel ? 1 : 0);
        int team = 1;
        if (parallel && threads > 1) {
#pragma omp parallel num_threads(threads)
          {
#pragma omp master
            team = omp_get_num_threads();
          }
          if (n == 3 || n == 4 || n == 7) {
            EXPECT_TRUE(buf == bufCopy) << "caller buffer untouched in parallel";
          }
        }
        const int q0 = count / team, r0 = count % team;
        for (int t = 0, start = 0; t < team; ++t) {
          const int len = q0 + (t < r0 ? 1 : 0);
          const T* base = reinterpret_cast<const T*>(reinterpret_cast<const char*>(a.p()) +
                                                     std::ptrdiff_t(start) * a.objStride());
          for (int i = 0; i < len; i += (n == 120 ? 37 : 1)) {
            const int m = start + i;
            const Kind k = arrayKind(a, n, base, i, len);
            ASSERT_TRUE(vt::sameBits(dst.get(m), refDet(k, denseOf(a, m))))
                << vt::name(l) << " n=" << n << " m=" << m << " threads=" << threads;
          }
          start += len;
        }
        buf = bufCopy;
      }
    }
  }
}

// Orders the elimination takes, every layout and arrangement, counts that end
// in a partial register of matrices, operands ending at guard pages: each
// result is the elimination's, the work buffer holds the last matrix's
// working copy and row order as the element-by-element steps leave them, and
// no byte outside the operands changes. Among the matrices: an infinity, two
// equal rows, a pivot below the tolerance, a NaN.
template <class T>
void refWork(const Mat<T>& a, std::vector<T>& w, std::vector<int>& perm) {
  const int n = int(a.size());
  const T tol = T(2.0 * n * n * n) * std::numeric_limits<T>::min();
  w.assign(std::size_t(n) * n, T(0));
  perm.resize(std::size_t(n));
  for (int i = 0; i < n; ++i) {
    perm[i] = i;
    for (int j = 0; j < n; ++j) w[i * n + j] = a[i][j];
  }
  for (int k = 0; k + 1 < n; ++k) {
    int best = k;
    for (int p = k + 1; p < n; ++p)
      if (std::fabs(w[perm[p] * n + k]) > std::fabs(w[perm[best] * n + k])) best = p;
    std::swap(perm[k], perm[best]);
    const int p = perm[k];
    if (tol > std::fabs(w[p * n + k])) return;
    for (int i = k + 1; i < n; ++i) {
      const int r = perm[i];
      const T f = w[r * n + k] / w[p * n + k];
      for (int j = k + 1; j < n; ++j) w[r * n + j] = w[r * n + j] - w[p * n + j] * f;
    }
  }
}

TYPED_TEST(DetTest, EliminationOrdersInEveryArrangementStayInsideTheOperands) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(61);
  const T inf = std::numeric_limits<T>::infinity(), nan = std::numeric_limits<T>::quiet_NaN();
  std::vector<vt::Arrangement> arr = vt::pointerArrangements();
  arr.insert(arr.begin(), {{Layout::S, false, false, 0, 0}, {Layout::S, false, false, 3, 0}});
  for (int n : {2, 7, 8, 12, 16, 20, 33})
    for (const vt::Arrangement& ar : arr)
      for (int count : vt::laneCounts()) {
        if (n > 16 && count > 9) continue;
        vt::Shape s;
        s.rows = s.cols = n;
        s.count = count;
        ar.apply(s);
        vt::Operand<T> a(s);
        a.fill([&](int m, int r, int c) {
          switch (m % 6) {
            case 1: return r == 1 && c == n - 1 ? inf : vt::uniform<T>(g, -2, 2);
            case 2: return T(r == n - 1 ? 0 : r) + T(c + 1) / T(7);  // rows 0 and n - 1 equal
            case 3: return r == c ? (r == 0 ? std::numeric_limits<T>::min() * T(n) : T(1)) : T(0);  // pivot below the tolerance
            case 4: return r == n / 2 && c == 1 ? nan : vt::uniform<T>(g, -2, 2);
            default: return vt::uniform<T>(g, -2, 2) + T(r == c ? 2 : 0);
          }
        });
        vt::WorkBuffer<T> buf(n);
        vt::Plain<T> dst(count);
        ASSERT_EQ(callArray(a, n, buf.data(), dst.data(), count), vlkStatusOk);
        for (int m = 0; m < count; ++m) {
          const T want = refElim(denseOf(a, m), true);
          const T got = dst.get(m);
          EXPECT_TRUE(std::isnan(want) ? std::isnan(got) : vt::sameBits(got, want))
              << s.str() << " " << ar.str() << " n=" << n << " m=" << m << " got " << got << " want " << want;
        }
        std::vector<T> w;
        std::vector<int> perm;
        refWork(denseOf(a, count - 1), w, perm);
        EXPECT_EQ(std::memcmp(buf.data(), w.data(), w.size() * sizeof(T)), 0) << ar.str() << " n=" << n;
        EXPECT_EQ(std::memcmp(buf.data() + w.size(), perm.data(), perm.size() * sizeof(int)), 0)
            << ar.str() << " n=" << n;
        EXPECT_TRUE(a.canariesIntact()) << ar.str() << " n=" << n;
      }
}

// Arrays of order 2 long enough for groups of matrices side by side: each
// result as the same matrix alone gives it (one matrix takes the steps one
// by one), in every rounding and subnormal mode, through stretches of
// regular matrices, of singular ones and NaN, and of tiny values whose
// quotients, updates and products are subnormal or under the tolerance; the
// buffer as the last matrix alone leaves it.
TYPED_TEST(DetTest, Order2ArraysGiveEachMatrixsOwnResultInEveryMode) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(67);
  const T nan = std::numeric_limits<T>::quiet_NaN(), inf = std::numeric_limits<T>::infinity();
  const T tiny = std::ldexp(T(1), sizeof(T) == 4 ? -64 : -512);  // products of two: subnormal
  struct Mode {
    unsigned bits;
    const char* name;
  };
  const Mode modes[] = {{0x0000, "nearest"}, {0x2000, "down"}, {0x4000, "up"}, {0x6000, "zero"},
                        {0x8000, "ftz"},     {0x0040, "daz"},  {0x8040, "ftz+daz"}};
  std::vector<vt::Arrangement> arr = vt::pointerArrangements();
  arr.insert(arr.begin(), {{Layout::S, false, false, 0, 0}, {Layout::S, false, false, 3, 0}});
  const int count = 83;
  for (const vt::Arrangement& ar : arr) {
    vt::Shape s;
    s.rows = s.cols = 2;
    s.count = count;
    ar.apply(s);
    vt::Operand<T> a(s);
    a.fill([&](int m, int r, int c) {
      const T u = vt::uniform<T>(g, -2, 2);
      if (m < 40) return u + T(r == c ? 3 : 0);
      if (m < 72) return m % 4 == 0 ? T(0) : m % 4 == 1 ? (r == c ? T(1) : T(r)) : m % 4 == 2 ? nan : inf;
      const T t2 = tiny * tiny;  // under the tolerance
      switch (m % 3) {
        case 0: return (m % 2 ? tiny : t2) * (u + T(r == c ? 1 : 0));
        case 1: return r == 0 && c == 0 ? T(1) + u / T(4) : t2 * u;  // the update under the tolerance
        default: return c == 0 ? tiny * (r + u / T(4)) : T(1) + T(r) * u;
      }
    });
    for (const Mode& md : modes) {
      const unsigned saved = _mm_getcsr();
      _mm_setcsr((saved & ~0xe040u) | md.bits);
      vt::WorkBuffer<T> buf(2), one(2);
      vt::Plain<T> dst(count), d1(1);
      const VlkStatusCode st = callArray(a, 2, buf.data(), dst.data(), count);
      std::vector<T> want(count);
      for (int m = 0; m < count; ++m) {
        callArray(a, 2, one.data(), d1.data(), 1, m);
        want[std::size_t(m)] = d1.get(0);
      }
      _mm_setcsr(saved);
      ASSERT_EQ(st, vlkStatusOk);
      for (int m = 0; m < count; ++m)
        EXPECT_TRUE(vt::sameBits(dst.get(m), want[std::size_t(m)]))
            << ar.str() << " " << md.name << " m=" << m << " got " << dst.get(m) << " want " << want[std::size_t(m)];
      EXPECT_EQ(std::memcmp(buf.data(), one.data(), 4 * sizeof(T) + 2 * sizeof(int)), 0) << ar.str() << " " << md.name;
    }
    for (int m = 0; m < 40; ++m) {
      vt::WorkBuffer<T> buf(2);
      vt::Plain<T> d1(1);
      callArray(a, 2, buf.data(), d1.data(), 1, m);
      EXPECT_TRUE(vt::sameBits(d1.get(0), refElim(denseOf(a, m), true))) << ar.str() << " m=" << m;
    }
  }
}

enum Bad { kSrc, kDst, kBuf, kCount, kOrder, kObjS, kRowS, kElS, kOff };

TYPED_TEST(DetTest, ChecksInOrderAndWriteNothing) {
  using T = TypeParam;
  T a[16] = {};
  const T* pa[16];
  for (int i = 0; i < 16; ++i) pa[i] = a + i;
  T buf[20];
  T dst[2] = {T(5), T(5)};
  const int es = int(sizeof(T));
  auto withDst = [&](VlkStatusCode st) {
    EXPECT_EQ(dst[0], T(5));
    return st;
  };
  using vt::has;
  auto callS = [&](const std::vector<int>& b, bool arr) {
    const T* src = has(b, kSrc) ? nullptr : a;
    T* d = has(b, kDst) ? nullptr : dst;
    T* bb = has(b, kBuf) ? nullptr : buf;
    const int order = has(b, kOrder) ? 0 : 4, count = has(b, kCount) ? 0 : 1;
    const int objS = has(b, kObjS) ? vt::badStride<T>(1) : 16 * es;
    const int rowS = has(b, kRowS) ? vt::badStride<T>(2) : 4 * es;
    const int elS = has(b, kElS) ? vt::badStride<T>(3) : es;
    if constexpr (sizeof(T) == 4)
      return withDst(arr ? vlkmDet_ma_32f(src, objS, rowS, elS, order, bb, d, count)
                         : vlkmDet_m_32f(src, rowS, elS, order, bb, d));
    else
      return withDst(arr ? vlkmDet_ma_64f(src, objS, rowS, elS, order, bb, d, count)
                         : vlkmDet_m_64f(src, rowS, elS, order, bb, d));
  };
  auto callP = [&](const std::vector<int>& b, int lay) {  // 0: m_P, 1: ma_L, 2: ma_P
    const T** src = has(b, kSrc) ? nullptr : pa;
    T* d = has(b, kDst) ? nullptr : dst;
    T* bb = has(b, kBuf) ? nullptr : buf;
    const int order = has(b, kOrder) ? 0 : 4, count = has(b, kCount) ? 0 : 1;
    const int objS = has(b, kObjS) ? vt::badStride<T>(0) : 16 * es;
    const int rowS = has(b, kRowS) ? vt::badStride<T>(1) : es;
    const int elS = has(b, kElS) ? vt::badStride<T>(2) : es;
    const int off = has(b, kOff) ? vt::badOffset<T>(1) : 0;
    if constexpr (sizeof(T) == 4) {
      if (lay == 0) return withDst(vlkmDet_m_32f_P(src, off, order, bb, d));
      if (lay == 1) return withDst(vlkmDet_ma_32f_L(src, off, rowS, elS, order, bb, d, count));
      return withDst(vlkmDet_ma_32f_P(src, off, objS, order, bb, d, count));
    } else {
      if (lay == 0) return withDst(vlkmDet_m_64f_P(src, off, order, bb, d));
      if (lay == 1) return withDst(vlkmDet_ma_64f_L(src, off, rowS, elS, order, bb, d, count));
      return withDst(vlkmDet_ma_64f_P(src, off, objS, order, bb, d, count));
    }
  };
  const VlkStatusCode N = vlkStatusNullPointer, C = vlkStatusBadCount, Z = vlkStatusBadSize, S = vlkStatusBadStride,
                      O = vlkStatusBadPtrOffset;
  vt::expectOrder({{kSrc, N}, {kDst, N}, {kBuf, N}, {kOrder, Z}, {kRowS, S}, {kElS, S}},
                  [&](auto b) { return callS(b, false); }, "m");
  vt::expectOrder({{kSrc, N}, {kDst, N}, {kBuf, N}, {kCount, C}, {kOrder, Z}, {kObjS, S}, {kRowS, S}, {kElS, S}},
                  [&](auto b) { return callS(b, true); }, "ma");
  vt::expectOrder({{kSrc, N}, {kDst, N}, {kBuf, N}, {kOrder, Z}, {kOff, O}}, [&](auto b) { return callP(b, 0); },
                  "m_P");
  vt::expectOrder({{kSrc, N}, {kDst, N}, {kBuf, N}, {kCount, C}, {kOrder, Z}, {kRowS, S}, {kElS, S}, {kOff, O}},
                  [&](auto b) { return callP(b, 1); }, "ma_L");
  vt::expectOrder({{kSrc, N}, {kDst, N}, {kBuf, N}, {kCount, C}, {kOrder, Z}, {kObjS, S}, {kOff, O}},
                  [&](auto b) { return callP(b, 2); }, "ma_P");
}

}  // namespace
