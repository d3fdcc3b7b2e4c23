// EigenValuesVectorsLeft: eigen-equations A u = lambda u (a pair: A (x - iy)
// = lambda (x - iy)) checked in long double for every form, layout and stride class (independent of the
// kernels' arithmetic), unit length and the turned pairs, agreement of the
// forms of one kernel group bit for bit, the double kernels bit for bit
// against a transcription of the double pipeline, the overflow guard of the
// substitution, worked examples, the failure paths (what is written, what is
// untouched), scratch use, canaries and the argument checks.
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "checkorder.h"
#include "eigvectors_equations.h"
#include "eigvectors_reference.h"
#include "eigen/eigenleft_kernels.h"
#include "square.h"
#include "vt.h"

namespace {

using vt::Layout;
using vt::MatForm;

constexpr bool kLeftFamily = true;  // vectors of A itself, else of A^T

// Kernel groups: the single-matrix kernels and the float standard and
// pointer-per-object arrays; the float pointer-per-element and the double
// arrays (which differ from the first in the signs of some zeros).
template <class T>
MatForm groupLead(MatForm f) {
  if (f == MatForm::MAP || (sizeof(T) == 8 && !vt::single(f))) return sizeof(T) == 8 ? MatForm::MA : MatForm::MAP;
  return MatForm::M;
}

#define VLKM_EIG_SUITE Left
#include "eigvectors_shared.h"

// Worked cases: orientation (vectors of the source itself), a rotation block with
// a real value, a complex 2x2, diagonal and identity-like matrices, a Jordan
// block, a lower triangular source.
TYPED_TEST(Left, Examples) {
  using T = TypeParam;
  struct Case {
    Mat<T> a;
    std::vector<T> re, im;
    Mat<T> v;  // expected destination rows; empty: only the equations
  };
  const std::vector<Case> cases = {
      {{{2, 1}, {0, 3}}, {3, 2}, {0, 0}, {}},
      {{{0, 1, 0}, {-1, 0, 0}, {0, 0, 2}}, {0, 0, 2}, {1, -1, 0}, {}},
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
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    const Out<T> o = single(c.a);
    ASSERT_EQ(o.st, vlkStatusOk) << k;
    const int n = int(c.a.size());
    expectEigen(c.a, o.re, o.im, o.v, "case " + std::to_string(k));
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

// The vector step on given quasi-triangular forms with Z = I. A 2x2 pair
// (1, 4; -1, 1): wr = 1, wi = 2, x = (0.5, 0), y = (0, 1); with the
// off-diagonal entries exchanged x = (1, 0), y = (0, -0.5); both divided by
// their largest |re| + |im| (1). An upper triangular form: column ki solves
// T^T x = T(ki, ki) x with x(ki) = 1 before the division.
TYPED_TEST(Left, VectorStep) {
  using T = TypeParam;
  struct Case {
    int n;
    std::vector<T> t;    // row by row
    std::vector<T> out;  // expected Z row by row; empty: equations only
  };
  const std::vector<Case> cases = {
      {2, {1, 4, -1, 1}, {T(0.5), 0, 0, 1}},
      {2, {1, -1, 4, 1}, {1, 0, 0, T(-0.5)}},
      {2, {1, -1, 1, 1}, {-1, 0, 0, 1}},  // a tie takes x(0) = wi / T(0, 1)
      {3, {2, 1, 3, 0, -1, 4, 0, 0, 5}, {}},
      {4, {1, 2, 3, 1, 0, 2, -5, 1, 0, 1, 2, 3, 0, 0, 0, -1}, {}},
      {4, {3, 1, 2, 1, 0, 1, 4, 2, 0, -1, 1, 3, 0, 0, 0, 2}, {}},
  };
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    const int n = c.n;
    std::vector<T> buf(bufElems<T>(n), T(0));
    const vlkm::eig::RightScratch<T> s(reinterpret_cast<char*>(buf.data()), n);
    const vlkm::eig::OrderConsts<T> oc(n);
    for (int r = 0; r < n; ++r)
      for (int q = 0; q < n; ++q) s.h.set(r, q, c.t[r * n + q]), s.z.set(r, q, T(r == q));
    ASSERT_EQ(vlkm::eig::leftVectors<vlkm::eig::LeftRules<T>>(s, oc), vlkStatusOk) << k;
    if (!c.out.empty()) {
      for (int r = 0; r < n; ++r)
        for (int q = 0; q < n; ++q) EXPECT_EQ(s.z(r, q), c.out[r * n + q]) << k << " " << r << q;
    }
    // With Z = I the columns are the vectors of T itself: T^T v = conj(lambda) v.
    for (int j = 0; j < n;) {
      const bool pair = j + 1 < n && c.t[(j + 1) * n + j] != T(0);
      const long double wr = c.t[j * n + j];
      const long double wi = pair ? std::sqrt(std::fabs((long double)c.t[j * n + j + 1] * c.t[(j + 1) * n + j])) : 0;
      long double big = 0, res = 0;
      for (int q = 0; q < n; ++q) {
        std::complex<long double> sum = 0, vq(s.z(q, j), pair ? -(long double)s.z(q, j + 1) : 0.0L);
        for (int r = 0; r < n; ++r)
          sum += (long double)c.t[r * n + q] *
                 std::complex<long double>(s.z(r, j), pair ? -(long double)s.z(r, j + 1) : 0.0L);
        // T^T (x + iy) = (wr - i wi)(x + iy)  <=>  conjugate for x - iy.
        res = std::max(res, std::abs(sum - std::complex<long double>(wr, wi) * vq));
        big = std::max(big, std::fabs(vq.real()) + std::fabs(vq.imag()));
      }
      EXPECT_LE(res, 1e-5L) << k << " column " << j;
      EXPECT_NEAR(double(big), 1.0, 1e-5) << k << " column " << j;
      j += pair ? 2 : 1;
    }
  }
}

// A quasi-triangular form whose 2x2 block after a real value is
// near-singular for that value (and one with a later complex pair whose block
// is near-singular for the pair): the vector step stops with the status.
TYPED_TEST(Left, NearSingularBlockInVectorStep) {
  using T = TypeParam;
  const vlkm::eig::OrderConsts<T> oc(5);
  const T e = oc.smlnum * T(0.25);  // entries below the minimum pivot, above tiny
  struct Case {
    int n;
    std::vector<T> t;  // row by row
    VlkStatusCode st;
  };
  const std::vector<Case> cases = {
      {3, {0, 0, 0, 0, e, e, 0, -e, e}, vlkStatusNearSingularBlock},
      {3, {0, 0, 0, 0, 1, e, 0, -e, e}, vlkStatusOk},
      {5, {0, e, 0, 0, 0, -e, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, e, 0, 0, 0, -e, 0}, vlkStatusNearSingularBlock},
      {5, {0, e, 0, 0, 0, -e, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 3, e, 0, 0, 0, -e, 3}, vlkStatusOk},
  };
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const int n = cases[k].n;
    std::vector<T> buf(bufElems<T>(n), T(0));
    const vlkm::eig::RightScratch<T> s(reinterpret_cast<char*>(buf.data()), n);
    const vlkm::eig::OrderConsts<T> on(n);
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) s.h.set(r, c, cases[k].t[r * n + c]), s.z.set(r, c, T(r == c));
    EXPECT_EQ(vlkm::eig::leftVectors<vlkm::eig::LeftRules<T>>(s, on), cases[k].st) << k;
  }
}

// The double kernels against the transcription of the double pipeline, bit
// for bit (values, imaginary parts, vectors, status): the single-matrix
// kernels and the arrays each with their own form of the phases (the arrays'
// long sums in lanes that depend on the scratch address: scratch at 16-byte
// boundaries, 8 bytes past one, and at no multiple of 8); matrices of every
// kind of orders 2 to 10, every layout and stride class.
TEST(LeftDouble, FollowsTheDoublePipeline) {
  forReferenceCases(23, [](const std::vector<Mat<double>>& mats, const std::string& what) {
    for (MatForm f : {MatForm::M, MatForm::MP, MatForm::MA, MatForm::MAL, MatForm::MAP})
      for (int variant : {0, 3})
        for (int shift : {0, 8, 12}) {
          const Outputs<double> o = runForm(f, mats, variant, shift);
          std::vector<ref::Outcome> want;
          for (auto& m : mats)
            want.push_back(ref::pipeline(m, true, vt::single(f) ? ref::Variant::Left : ref::Variant::Both, o.bufAt));
          expectReference(o, want, vt::name(f) + (" " + what) + " at " + std::to_string(o.bufAt));
        }
  });
}

// Entries of magnitude b below a nearly repeated diagonal: the substitution's
// components grow by 1/d before the next update would overflow; the guard
// scales the partial vector down, so every column comes out finite and of
// unit length, column 0 near (0, -2b*d... , 1) as the closed form gives it.
TYPED_TEST(Left, SubstitutionGuard) {
  using T = TypeParam;
  const T b = sizeof(T) == 4 ? T(1e20) : T(1e200), d = T(1e-6);
  const Mat<T> a = {{1, 0, 0}, {b, T(1) + d, 0}, {b, b, T(1) + T(2) * d}};
  const double col0 = sizeof(T) == 4 ? -2.03e-26 : -2e-206;
  for (MatForm f : {MatForm::M, MatForm::MP, MatForm::MA, MatForm::MAL, MatForm::MAP}) {
    const Outputs<T> o = runForm(f, std::vector<Mat<T>>{a, a}, 0);
    ASSERT_EQ(o.st, vlkStatusOk) << vt::name(f);
    for (std::size_t m = 0; m < o.v.size(); ++m) {
      for (int j = 0; j < 3; ++j) {
        long double len = 0;
        for (int r = 0; r < 3; ++r) {
          EXPECT_TRUE(std::isfinite(o.v[m][r][j])) << vt::name(f) << " " << r << j;
          len += (long double)o.v[m][r][j] * o.v[m][r][j];
        }
        EXPECT_NEAR(double(len), 1.0, 1e-6) << vt::name(f) << " column " << j;
      }
      // Column 0 belongs to the value 1 (the first diagonal position).
      EXPECT_EQ(o.re[m * 3], T(1)) << vt::name(f);
      EXPECT_EQ(o.v[m][0][0], T(0)) << vt::name(f);
      EXPECT_NEAR(double(o.v[m][1][0]) / col0, 1.0, 0.02) << vt::name(f);
      EXPECT_EQ(std::fabs(o.v[m][2][0]), T(1)) << vt::name(f);
    }
  }
}

}  // namespace
