// Phases shared by the eigenvector kernels, on their own: the small solves of
// the substitutions for the pivot at every position (checked by multiplying
// back), the range of the hypotenuse and of the complex quotients (squares
// that leave the range of the type give finite results), and the signs of the
// zeros that the kernel groups write differently.
#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "eigen/schur_kernels.h"
#include "vt.h"

namespace {

template <class T>
class SchurPhases : public ::testing::Test {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(SchurPhases, Types);

// The small solves of the back substitution, for the pivot at each of the
// four positions: the solution satisfies C*X = scale*B (complex: (C - i*wi*I)
// X = scale*B), for both ways of writing the negations; all four entries
// below the minimum pivot is the near-singular failure, an entry equal to it
// is not.
TYPED_TEST(SchurPhases, BlockSolves) {
  using T = TypeParam;
  const T tol = sizeof(T) == 4 ? T(1e-5) : T(1e-13);
  const T blocks[4][4] = {{4, 1, 2, 1}, {1, 4, 2, 1}, {1, 2, 4, 1}, {1, 2, 1, 4}};  // column by column
  for (const auto& cr : blocks) {
    const T b1 = T(0.5), b2 = T(-1.25);
    const auto o = vlkm::eig::solveReal2<T>(cr, T(1e-20), b1, b2);
    ASSERT_FALSE(o.singular);
    EXPECT_NEAR(double(cr[0] * o.x1 + cr[2] * o.x2), double(o.scale * b1), double(tol));
    EXPECT_NEAR(double(cr[1] * o.x1 + cr[3] * o.x2), double(o.scale * b2), double(tol));
    const T wi = T(0.75);
    const T b[4] = {T(0.5), T(0.25), T(-1), T(2)};  // Re, Im of row 1, then row 2
    for (const auto& c : {vlkm::eig::solveComplex2<false>(cr, wi, T(1e-20), b),
                          vlkm::eig::solveComplex2<true>(cr, wi, T(1e-20), b)}) {
      ASSERT_FALSE(c.singular);
      // (C - i wi I) X, row by row.
      const std::complex<double> X1(c.x1, c.y1), X2(c.x2, c.y2), iw(0, wi);
      const std::complex<double> r1 = (double(cr[0]) - iw) * X1 + double(cr[2]) * X2;
      const std::complex<double> r2 = double(cr[1]) * X1 + (double(cr[3]) - iw) * X2;
      EXPECT_NEAR(std::abs(r1 - double(c.scale) * std::complex<double>(b[0], b[1])), 0.0, double(tol));
      EXPECT_NEAR(std::abs(r2 - double(c.scale) * std::complex<double>(b[2], b[3])), 0.0, double(tol));
    }
  }
  const T smin = T(1e-30);
  const T small[4] = {T(1e-31), T(-2e-31), T(3e-31), T(0)};
  EXPECT_TRUE(vlkm::eig::solveReal2<T>(small, smin, T(1), T(1)).singular);
  const T b[4] = {1, 0, 1, 0};
  EXPECT_TRUE(vlkm::eig::solveComplex2<false>(small, T(1e-31), smin, b).singular);
  const T edge[4] = {smin, T(0), T(0), T(0)};
  EXPECT_FALSE(vlkm::eig::solveReal2<T>(edge, smin, T(1), T(1)).singular);
}

// hypot of magnitudes whose squares leave the normal range of T (both
// underflowing, as 2^-80 in float; both or one overflowing) against the
// closed form.
TYPED_TEST(SchurPhases, HypotAcrossTheRange) {
  using T = TypeParam;
  const int e = std::numeric_limits<T>::max_exponent;  // 128 / 1024
  const struct {
    long double x, y;
  } cases[] = {{std::ldexp(1.0L, -e * 5 / 8), std::ldexp(1.0L, -e * 5 / 8)},
               {std::ldexp(3.0L, -e * 5 / 8), std::ldexp(1.0L, -e * 5 / 8)},
               {std::ldexp(1.0L, e * 5 / 8), std::ldexp(1.0L, e * 5 / 8)},
               {std::ldexp(1.0L, e * 5 / 8), std::ldexp(1.0L, e * 5 / 8 - 1)},
               {std::ldexp(1.0L, e * 5 / 8), 3.0L}};
  for (const auto& c : cases) {
    const T h = vlkm::eig::hypotOf(T(c.x), T(c.y));
    ASSERT_TRUE(std::isfinite(h)) << double(c.x);
    EXPECT_NEAR(double(h / std::hypot(c.x, c.y)), 1.0, 4 * std::numeric_limits<T>::epsilon()) << double(c.x);
  }
}

// Complex 1x1 and 2x2 solves whose divisor's squared modulus underflows (a
// pivot at the minimum of the smallest order) or overflows: finite solutions
// that satisfy the system, where the plain quotient gives 0/0 or inf.
TYPED_TEST(SchurPhases, ComplexQuotientsAcrossTheRange) {
  using T = TypeParam;
  const vlkm::eig::OrderConsts<T> oc(2);
  // The divisor scaled by its larger part is 1 - i, exactly; each part of the
  // solution then takes at most four roundings, so |c x - scale b| / |b|, the
  // relative error of x, stays below sqrt(2) * 4u < 4 eps (the long double
  // residual adds far less).
  const double tol = 4 * std::numeric_limits<T>::epsilon();
  for (const T d : {oc.smlnum, T(std::numeric_limits<T>::max() / 4)}) {
    const T br = T(0.5) * d, bi = T(-0.25) * d;
    const auto o = vlkm::eig::solveComplex1<false, T>(d, T(0), d, oc.smlnum, oc.bignum, br, bi);
    ASSERT_TRUE(std::isfinite(o.x1) && std::isfinite(o.y1)) << double(d);
    // (d - i d) x = scale b.
    const std::complex<long double> c(d, -d), xv(o.x1, o.y1), bv(br, bi);
    EXPECT_NEAR(double(std::abs(c * xv - (long double)o.scale * bv) / std::abs(bv)), 0.0, tol);
    const T cr[4] = {d, T(0), T(0), d};
    const T b[4] = {br, bi, br, bi};
    const auto t = vlkm::eig::solveComplex2<false>(cr, d, oc.smlnum, b);
    ASSERT_TRUE(std::isfinite(t.x2) && std::isfinite(t.y2)) << double(d);
    const std::complex<long double> x2(t.x2, t.y2);
    EXPECT_NEAR(double(std::abs(c * x2 - (long double)t.scale * bv) / std::abs(bv)), 0.0, tol);
  }
}

// Z from a reduction whose only reflector is the identity (tau 0 over a zero
// entry): the Left group writes (0 - tau) * z, a +0 below the diagonal, the
// Right group -tau * z, a -0.
TYPED_TEST(SchurPhases, ZeroSignsOfTheOrthogonalFactor) {
  using T = TypeParam;
  const int n = 3;
  std::vector<T> hb(n * n, T(0)), zb(n * n), tb(n, T(0));
  const vlkm::eig::ColMajor<T> h{reinterpret_cast<char*>(hb.data()), n}, z{reinterpret_cast<char*>(zb.data()), n};
  const vlkm::eig::ScratchVec<T> tau{reinterpret_cast<char*>(tb.data())};
  vlkm::eig::formOrthogonal<vlkm::eig::LeftRules<T>>(h, z, tau);
  EXPECT_TRUE(vt::sameBits(z(2, 1), T(0)));
  vlkm::eig::formOrthogonal<vlkm::eig::RightRules<T>>(h, z, tau);
  EXPECT_TRUE(vt::sameBits(z(2, 1), -T(0)));
  for (int r = 0; r < n; ++r) EXPECT_EQ(z(r, r), T(1));
}

}  // namespace
