// EigenValuesVectorsRight: eigen-equations of the transpose checked in long
// double for every form, layout and stride class (independent of the
// kernels' arithmetic), unit length and the turned pairs, agreement of every
// layout and form bit for bit, worked examples, the failure paths (what is
// written, what is untouched), scratch use, canaries and the argument checks.
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "checkorder.h"
#include "eigen/eigenright_kernels.h"
#include "square.h"
#include "vt.h"

namespace {

using vt::Layout;
using vt::MatForm;

constexpr bool kLeftFamily = false;  // vectors of A itself, else of A^T
#define VLKM_EIG_SUITE Right
#include "eigvectors_shared.h"

// Worked cases: orientation (vectors of the transpose), a rotation block with
// a real value, a complex 2x2, diagonal and identity-like matrices, a Jordan
// block, a lower triangular source.
TYPED_TEST(Right, Examples) {
  using T = TypeParam;
  const T h = T(std::sqrt(0.5));
  struct Case {
    Mat<T> a;
    std::vector<T> re, im;
    Mat<T> v;  // expected destination rows; empty: only the equations
  };
  const std::vector<Case> cases = {
      {{{2, 1}, {0, 3}}, {3, 2}, {0, 0}, {{0, -h}, {1, h}}},
      {{{0, 1, 0}, {-1, 0, 0}, {0, 0, 2}}, {0, 0, 2}, {1, -1, 0}, {{-h, 0, 0}, {0, h, 0}, {0, 0, 1}}},
      {{{3, 0, 0}, {0, -1, 0}, {0, 0, 2}}, {3, -1, 2}, {0, 0, 0}, {}},
      {{{0, 0}, {0, 0}}, {0, 0}, {0, 0}, {{1, 0}, {0, 1}}},
      {{{5, 0, 0}, {0, 5, 0}, {0, 0, 5}}, {5, 5, 5}, {0, 0, 0}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
      {{{4, 2}, {1, 1}}, {}, {0, 0}, {}},
      {{{0, -1}, {1, 0}}, {0, 0}, {1, -1}, {}},
      {{{1, 0, 0}, {2, 3, 0}, {4, 5, 6}}, {1, 3, 6}, {0, 0, 0}, {}},
      {{{2, 1, 0}, {0, 2, 1}, {0, 0, 2}}, {2, 2, 2}, {0, 0, 0}, {}},
      // 2x2 blocks (a, b; c, d) of the working matrix, given as the source
      // rows (a, c), (b, d): triangular, exchanged, already standard, real
      // pair made triangular, complex pair, equal diagonal with b, c of one
      // sign, a double value with one vector.
      {{{1, 0}, {2, 3}}, {1, 3}, {0, 0}, {}},
      {{{1, 2}, {0, 3}}, {3, 1}, {0, 0}, {}},
      {{{0, -1}, {1, 0}}, {0, 0}, {1, -1}, {}},
      {{{3, -2}, {2, 3}}, {3, 3}, {2, -2}, {}},
      {{{4, 2}, {1, 1}}, {T(4.5615528128088303), T(0.43844718719116971)}, {0, 0}, {}},
      {{{1, -3}, {2, 2}}, {1.5, 1.5}, {T(2.3979157616563596), T(-2.3979157616563596)}, {}},
      {{{1, 3}, {2, 1}}, {T(-1.4494897427831779), T(3.4494897427831779)}, {0, 0}, {}},
      {{{2, -1}, {1, 0}}, {1, 1}, {0, 0}, {}},
      // Nearly defective: the squares of the raw column for the value 1
      // overflow in float; the column still comes out of unit length.
      {{{1, T(1e30)}, {0, T(1.000001)}}, {}, {}, {}},
      // The cyclic permutation: stalls until the exceptional shift.
      {{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {}, {}, {}},
  };
  const long double tol = sizeof(T) == 4 ? 1e-5L : 1e-13L;
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    const Out<T> o = single(c.a);
    ASSERT_EQ(o.st, vlkStatusOk) << k;
    const int n = int(c.a.size());
    expectEigen(c.a, o.re, o.im, o.v, tol, "case " + std::to_string(k));
    for (std::size_t j = 0; j < c.re.size(); ++j) EXPECT_NEAR(double(o.re[j]), double(c.re[j]), 2e-6) << k;
    for (std::size_t j = 0; j < c.im.size(); ++j) EXPECT_NEAR(double(o.im[j]), double(c.im[j]), 2e-6) << k;
    for (std::size_t r = 0; r < c.v.size(); ++r)
      for (int j = 0; j < n; ++j) EXPECT_NEAR(double(o.v[r][j]), double(c.v[r][j]), 1e-6) << k << " " << r;
  }
  // Two real values of (4, 2; 1, 1): 4.561553 and 0.43844718.
  const Out<T> o = single<T>({{4, 2}, {1, 1}});
  EXPECT_NEAR(double(o.re[0]), 4.5615528128088303, 1e-6);
  EXPECT_NEAR(double(o.re[1]), 0.43844718719116971, 1e-6);
  // A Jordan block: status Ok, both columns nearly parallel.
  const Out<T> jb = single<T>({{2, 1}, {0, 2}});
  EXPECT_EQ(jb.st, vlkStatusOk);
  EXPECT_NEAR(std::fabs(double(jb.v[0][0] * jb.v[0][1] + jb.v[1][0] * jb.v[1][1])), 1.0, 1e-3);
}

// The small solves of the back substitution, for the pivot at each of the
// four positions: the solution satisfies C*X = scale*B (complex: (C - i*wi*I)
// X = scale*B); all four entries below the minimum pivot is the near-singular
// failure, an entry equal to it is not.
TYPED_TEST(Right, BlockSolves) {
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
    T b[4] = {T(0.5), T(0.25), T(-1), T(2)};  // Re, Im of row 1, then row 2
    const auto c = vlkm::eig::solveComplex2<T>(cr, wi, T(1e-20), b);
    ASSERT_FALSE(c.singular);
    // (C - i wi I) X, row by row.
    const std::complex<double> X1(c.x1, c.y1), X2(c.x2, c.y2), iw(0, wi);
    const std::complex<double> r1 = (double(cr[0]) - iw) * X1 + double(cr[2]) * X2;
    const std::complex<double> r2 = double(cr[1]) * X1 + (double(cr[3]) - iw) * X2;
    EXPECT_NEAR(std::abs(r1 - double(c.scale) * std::complex<double>(b[0], b[1])), 0.0, double(tol));
    EXPECT_NEAR(std::abs(r2 - double(c.scale) * std::complex<double>(b[2], b[3])), 0.0, double(tol));
  }
  const T smin = T(1e-30);
  const T small[4] = {T(1e-31), T(-2e-31), T(3e-31), T(0)};
  EXPECT_TRUE(vlkm::eig::solveReal2<T>(small, smin, T(1), T(1)).singular);
  T b[4] = {1, 0, 1, 0};
  EXPECT_TRUE(vlkm::eig::solveComplex2<T>(small, T(1e-31), smin, b).singular);
  const T edge[4] = {smin, T(0), T(0), T(0)};
  EXPECT_FALSE(vlkm::eig::solveReal2<T>(edge, smin, T(1), T(1)).singular);
}

// A quasi-triangular form whose 2x2 block above a real value is
// near-singular for that value: the vector step stops with the status.
TYPED_TEST(Right, NearSingularBlockInVectorStep) {
  using T = TypeParam;
  const int n = 3;
  std::vector<T> buf(bufElems<T>(n), T(0));
  const vlkm::eig::RightScratch<T> s(reinterpret_cast<char*>(buf.data()), n);
  const vlkm::eig::OrderConsts<T> oc(n);
  const T e = oc.smlnum * T(0.25);  // entries below the minimum pivot, above tiny
  const T h[3][3] = {{e, e, 0}, {-e, e, 0}, {0, 0, 0}};
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) s.h.set(r, c, h[r][c]), s.z.set(r, c, T(r == c));
  EXPECT_EQ(vlkm::eig::schurVectors(s, oc), vlkStatusNearSingularBlock);
  s.h.set(0, 0, T(1));  // a pivot entry of size 1: solvable
  EXPECT_EQ(vlkm::eig::schurVectors(s, oc), vlkStatusOk);
}

}  // namespace
