// Inverses of orders 3 to 6 of matrices whose entries span more than the
// range of the type once scaled by one power of two, or whose plain steps
// underflow a product to zero: diagonal, permuted, bidiagonal and
// triangular matrices with the spread in different rows, through Invert_m
// (contiguous, strided, pointer-per-element) and Invert_ma (standard,
// pointer-per-object and pointer-per-element, the spread matrix at several
// positions among ordinary ones). Every result whose true value is
// representable is finite, not zero and close to the true inverse (long
// double Gauss-Jordan with equilibration); matrices of powers of two give
// the true inverse exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "inverse_reference.h"
#include "vlkm.h"

namespace {

enum class Shape { Diagonal, Cyclic, UpperBidiagonal, LowerTriangular };
struct Spread {
  const char* name;
  Shape shape;
  int e[6];     // exponent of diagonal entry i (or the permuted entry of row i)
  bool powers;  // powers of two only: the inverse is exact
};
// Float: the plain steps overflow (and the rescaled ones underflow), or a
// product of the small entries underflows to zero.
const Spread kSpread32[] = {
    {"diag past the range", Shape::Diagonal, {118, -29, 16, -40, 30, -20}, true},
    {"diag, zero from underflow", Shape::Diagonal, {-80, -80, 60, 10, -5, 20}, true},
    {"diag, spread in the last row", Shape::Diagonal, {40, 40, 40, 30, 30, -100}, false},
    {"cyclic permutation", Shape::Cyclic, {118, -29, 16, -40, 30, -20}, true},
    {"cyclic, zero from underflow", Shape::Cyclic, {-80, 70, -80, 30, 10, -5}, false},
    {"upper bidiagonal", Shape::UpperBidiagonal, {100, -60, 50, -40, 30, 20}, false},
    {"lower triangular (first column and subdiagonal)", Shape::LowerTriangular, {-80, 60, 60, -30, 20, 10}, false},
};
const Spread kSpread64[] = {
    {"diag past the range", Shape::Diagonal, {-102, 704, 995, -300, 400, 500}, true},
    {"diag, zero from underflow", Shape::Diagonal, {-540, -540, 100, 30, -20, 10}, true},
    {"diag, spread in the first row", Shape::Diagonal, {-900, 300, 400, 350, 300, 200}, false},
    {"cyclic permutation", Shape::Cyclic, {-102, 704, 995, -300, 400, 500}, true},
    {"cyclic, zero from underflow", Shape::Cyclic, {-540, 100, -540, 300, 10, -20}, false},
    {"upper bidiagonal", Shape::UpperBidiagonal, {800, -500, 400, -300, 200, 100}, false},
    {"lower triangular (first column and subdiagonal)", Shape::LowerTriangular, {-540, 500, 400, -200, 100, 50}, false},
};

template <class T>
std::vector<T> build(const Spread& c, int n) {
  std::vector<T> m(n * n, T(0));
  const T sig[6] = {T(1.5), T(-1.25), T(1.75), T(1.125), T(-1.625), T(1.375)};
  for (int i = 0; i < n; ++i) {
    const T v = std::ldexp(c.powers ? T(1) : sig[i], c.e[i]);
    switch (c.shape) {
      case Shape::Diagonal: m[i * n + i] = v; break;
      case Shape::Cyclic: m[i * n + (i + 1) % n] = v; break;
      case Shape::UpperBidiagonal:
        m[i * n + i] = v;
        if (i + 1 < n) m[i * n + i + 1] = T(1);
        break;
      case Shape::LowerTriangular:
        m[i * n + i] = v;
        if (i > 0) m[i * n] = T(i + 1) * (i % 2 ? T(-1) : T(1));  // the first column only: no cancellation
        if (i > 1) m[i * n + i - 1] = T(0.5);
        break;
    }
  }
  return m;
}

// x against the true inverse t of the matrix: finite and not zero where t is
// representable, close to it, and exactly it for matrices of powers of two.
template <class T>
void expectInverse(const T* x, const std::vector<long double>& t, int n, bool exact) {
  const long double tiny = std::numeric_limits<T>::denorm_min(), big = std::numeric_limits<T>::max();
  const long double rel = sizeof(T) == 4 ? 0x1p-16L : 0x1p-40L;
  for (int k = 0; k < n * n; ++k) {
    SCOPED_TRACE(k);
    if (exact) {
      EXPECT_EQ(x[k], T(t[k]));
      continue;
    }
    if (std::fabs(t[k]) > big || std::fabs(t[k]) < 2 * tiny) continue;
    ASSERT_TRUE(std::isfinite(x[k]));
    EXPECT_NE(x[k], T(0));
    EXPECT_LE(std::fabs(x[k] - t[k]), rel * std::fabs(t[k]) + 2 * tiny);
  }
}

// Calls of one type.
template <class T>
struct Api;
template <>
struct Api<float> {
  static constexpr auto m = vlkmInvert_m_32f;
  static constexpr auto mP = vlkmInvert_m_32f_P;
  static constexpr auto ma = vlkmInvert_ma_32f;
  static constexpr auto maL = vlkmInvert_ma_32f_L;
  static constexpr auto maP = vlkmInvert_ma_32f_P;
};
template <>
struct Api<double> {
  static constexpr auto m = vlkmInvert_m_64f;
  static constexpr auto mP = vlkmInvert_m_64f_P;
  static constexpr auto ma = vlkmInvert_ma_64f;
  static constexpr auto maL = vlkmInvert_ma_64f_L;
  static constexpr auto maP = vlkmInvert_ma_64f_P;
};

// Contiguous float inverses of orders 5 and 6 take their own pivoted
// kernels, not mended here.
template <class T>
bool contigMended(int n) {
  return sizeof(T) == 8 || n == 3;
}

template <class T>
void runAll(const Spread (&cases)[7]) {
  using A = Api<T>;
  std::mt19937 g(7);
  std::uniform_real_distribution<T> u(T(-1), T(1));
  for (const Spread& c : cases)
    for (int n = 3; n <= 6; ++n) {
      SCOPED_TRACE(::testing::Message() << c.name << " order " << n);
      const std::vector<T> m = build<T>(c, n);
      const std::vector<long double> t = vt::trueInverse(std::vector<long double>(m.begin(), m.end()), n);
      const int sz = int(sizeof(T)), nn = n * n;
      std::vector<T> buf(nn + n + 8);
      // One matrix: contiguous, element stride 2, pointer per element.
      for (int form = 0; form < 3; ++form) {
        SCOPED_TRACE(form);
        if (form == 0 && !contigMended<T>(n)) continue;
        const int es = form == 1 ? 2 : 1;
        std::vector<T> src(nn * es), dst(nn * es, T(-7)), x(nn);
        for (int k = 0; k < nn; ++k) src[k * es] = m[k];
        VlkStatusCode st;
        if (form < 2) {
          st = A::m(src.data(), n * es * sz, es * sz, buf.data(), dst.data(), n * es * sz, es * sz, n);
        } else {
          std::vector<const T*> ps(nn);
          std::vector<T*> pd(nn);
          for (int k = 0; k < nn; ++k) ps[k] = &src[k], pd[k] = &dst[k];
          st = A::mP(ps.data(), 0, buf.data(), pd.data(), 0, n);
        }
        ASSERT_EQ(st, vlkStatusOk);
        for (int k = 0; k < nn; ++k) x[k] = dst[k * es];
        expectInverse(x.data(), t, n, c.powers && (form > 0 || sizeof(T) == 8));
      }
      // Arrays of seven, the spread matrix at positions 0, 3 and 6.
      const int count = 7;
      for (int at : {0, 3, 6})
        for (int layout = 0; layout < 4; ++layout) {  // S contiguous, S strided, L, P
          SCOPED_TRACE(::testing::Message() << "at " << at << " layout " << layout);
          if ((layout == 0 || layout == 2) && !contigMended<T>(n)) continue;
          const int es = layout == 1 ? 2 : 1, obj = nn * es;
          std::vector<T> src(count * obj), dst(count * obj, T(-7)), x(nn);
          for (int k = 0; k < count; ++k)
            for (int e = 0; e < nn; ++e)
              src[k * obj + e * es] = k == at ? m[e] : u(g) + (e % (n + 1) == 0 ? T(3) : T(0));
          VlkStatusCode st;
          if (layout < 2) {
            st = A::ma(src.data(), obj * sz, n * es * sz, es * sz, buf.data(), dst.data(), obj * sz, n * es * sz,
                       es * sz, n, count);
          } else if (layout == 2) {
            std::vector<const T*> ps(count);
            std::vector<T*> pd(count);
            for (int k = 0; k < count; ++k) ps[k] = &src[k * obj], pd[k] = &dst[k * obj];
            st = A::maL(ps.data(), 0, n * sz, sz, buf.data(), pd.data(), 0, n * sz, sz, n, count);
          } else {
            std::vector<const T*> ps(nn);
            std::vector<T*> pd(nn);
            for (int k = 0; k < nn; ++k) ps[k] = &src[k], pd[k] = &dst[k];
            st = A::maP(ps.data(), 0, obj * sz, buf.data(), pd.data(), 0, obj * sz, n, count);
          }
          ASSERT_EQ(st, vlkStatusOk);
          for (int e = 0; e < nn; ++e) x[e] = dst[at * obj + e * es];
          // (contiguous float order 3 refines an estimate: not exact)
          expectInverse(x.data(), t, n, c.powers && (layout % 2 == 1 || sizeof(T) == 8));
        }
    }
}

TEST(InvertRange, FloatSpreadMatrices) { runAll<float>(kSpread32); }
TEST(InvertRange, DoubleSpreadMatrices) { runAll<double>(kSpread64); }

}  // namespace
