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

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "inverse_checks.h"
#include "inverse_reference.h"
#include "spread_matrices.h"
#include "solvers/invert_kernels.h"
#include "vlkm.h"

namespace {

using Shape = vt::SpreadShape;
using Spread = vt::SpreadCase<6>;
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
    // Every pivot and det in range (a refined reciprocal stays normal), one
    // product of three entries underflows: a zero in the block's adjugate.
    {"diag, lost zero in the trailing block", Shape::Diagonal, {60, -60, -60, 120, -60, -60}, true},
    {"cyclic, lost zero in the trailing block", Shape::Cyclic, {60, -60, -60, 120, -60, -60}, false},
    // Tiny leading pivots, a dense trailing block whose det overflows: the
    // rescaled steps overflow the reciprocals of the pivots.
    {"dense trailing block past the range", Shape::DenseBlock, {-100, -90, 0, 0, 0, 40}, false},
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
  const T sig[6] = {T(1.5), T(-1.25), T(1.75), T(1.125), T(-1.625), T(1.375)};
  return vt::spreadMatrix<T>(c, n, sig);
}

// Contiguous float 4x4 inverses test their determinant against a bound of
// their own, and have their range test of their own (invert4f_range_test).
template <class T>
bool contigHere(int n) {
  return sizeof(T) == 8 || n != 4;
}

template <class T, std::size_t K>
void runAll(const Spread (&cases)[K]) {
  std::mt19937 g(7);
  for (const Spread& c : cases)
    for (int n = 3; n <= 6; ++n) {
      SCOPED_TRACE(::testing::Message() << c.name << " order " << n);
      const std::vector<T> m = build<T>(c, n);
      const std::vector<long double> t = vt::trueInverse(std::vector<long double>(m.begin(), m.end()), n);
      // One matrix (contiguous, element stride 2, pointer per element) and
      // arrays of seven, the spread matrix at position 0, 3 or 6.
      // (Contiguous float inverses refine an estimate: not exact.)
      const bool exactContig = sizeof(T) == 8;
      vt::singleForms(m, t, n, c.powers, contigHere<T>(n), exactContig);
      for (int at : {0, 3, 6})  // one spread lane among ordinary ones in a group
        vt::arrayForms(m, t, n, c.powers, 7, {at}, g, contigHere<T>(n), exactContig);
    }
}

TEST(InvertRange, FloatSpreadMatrices) { runAll<float>(kSpread32); }

// The steps of the contiguous float kernels of orders 5 and 6 with an
// unbounded exponent (which replace the results the range took) give the
// kernels' own bits on ordinary matrices: dense ones with rows and columns
// scaled by powers of two up to 2^16 (the pivots move, every refinement
// stays in range), and
// block-diagonal ones (zeros in the inverse), one at a time and in arrays
// of five (four of them a group of lanes at order 6).
TEST(InvertRange, FloatPivotedStepsWithAnUnboundedExponentKeepTheBits) {
  std::mt19937 g(3);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  std::uniform_int_distribution<int> sc(-8, 8);
  float buf[64];
  for (int n = 5; n <= 6; ++n)
    for (int rep = 0; rep < 400; ++rep) {
      SCOPED_TRACE(::testing::Message() << "order " << n << " matrix " << rep);
      const int nn = n * n, count = 5;
      std::vector<float> a(count * nn), x(count * nn, -7.0f), y(nn);
      for (int k = 0; k < count; ++k) {
        int rs[6], cs[6];
        for (int i = 0; i < n; ++i) rs[i] = sc(g), cs[i] = sc(g);
        for (int i = 0; i < n; ++i)
          for (int j = 0; j < n; ++j) {
            const bool block = rep % 4 == 3 && (i < 2) != (j < 2);
            const float v = block ? 0.0f : u(g) + (rep % 2 && i == j ? 3.0f : 0.0f);
            a[k * nn + i * n + j] = std::ldexp(v, rs[i] + cs[j]);
          }
      }
      ASSERT_EQ(vlkmInvert_ma_32f(a.data(), nn * 4, n * 4, 4, buf, x.data(), nn * 4, n * 4, 4, n, count),
                vlkStatusOk);
      for (int k = 0; k < count; ++k) {
        ASSERT_TRUE(vlkm::ownInvert_32f_Contig_Unbounded(&a[k * nn], n, y.data()));
        EXPECT_EQ(std::memcmp(y.data(), &x[k * nn], nn * 4), 0) << k;
        float z[36];
        ASSERT_EQ(vlkmInvert_m_32f(&a[k * nn], n * 4, 4, buf, z, n * 4, 4, n), vlkStatusOk);
        EXPECT_EQ(std::memcmp(y.data(), z, nn * 4), 0) << k;
      }
    }
}
TEST(InvertRange, DoubleSpreadMatrices) { runAll<double>(kSpread64); }

}  // namespace
