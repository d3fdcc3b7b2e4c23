// EigenValuesVectorsRight: eigen-equations of the transpose checked in long
// double for every form, layout and stride class (independent of the
// kernels' arithmetic), unit length and the turned pairs, agreement of the
// forms of one kernel group bit for bit, the double arrays bit for bit against
// a transcription of the double pipeline, worked examples, the failure paths
// (what is written, what is untouched), scratch use, canaries and the
// argument checks.
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "checkorder.h"
#include "eigvectors_equations.h"
#include "eigvectors_reference.h"
#include "eigen/eigenright_kernels.h"
#include "square.h"
#include "vt.h"

namespace {

using vt::Layout;
using vt::MatForm;

constexpr bool kLeftFamily = false;  // vectors of A itself, else of A^T

// Kernel groups: the double arrays form their shifts in double, every other
// form (the double single-matrix kernels from entries rounded to float) with
// the same phases.
template <class T>
MatForm groupLead(MatForm f) {
  return sizeof(T) == 8 && !vt::single(f) ? MatForm::MA : MatForm::M;
}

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
  EXPECT_EQ(vlkm::eig::schurVectors<vlkm::eig::RightRules<T>>(s, oc), vlkStatusNearSingularBlock);
  s.h.set(0, 0, T(1));  // a pivot entry of size 1: solvable
  EXPECT_EQ(vlkm::eig::schurVectors<vlkm::eig::RightRules<T>>(s, oc), vlkStatusOk);
}

// The double arrays against the transcription of the double pipeline, bit
// for bit (values, imaginary parts, vectors, status), matrices of every kind
// of orders 2 to 10, every layout and stride class.
TEST(RightDoubleArrays, FollowTheDoublePipeline) {
  forReferenceCases(21, [](const std::vector<Mat<double>>& mats, const std::string& what) {
    std::vector<ref::Outcome> want;
    for (auto& m : mats) want.push_back(ref::pipeline(m, false, ref::Variant::Left));
    for (MatForm f : {MatForm::MA, MatForm::MAL, MatForm::MAP})
      for (int variant : {0, 3}) expectReference(runForm(f, mats, variant), want, vt::name(f) + (" " + what));
  });
}

// Where the shifts are formed shows in the last bits: the double single
// matrix kernels from entries rounded to float, the double arrays in double.
TEST(RightDoubleArrays, ShiftPrecisionOfTheForms) {
  const std::vector<Mat<double>> a = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 10}}};
  EXPECT_EQ(vt::bits(runForm(MatForm::MA, a, 0).re[0]), 0x4030b51e482ee4f6ull);
  EXPECT_EQ(vt::bits(runForm(MatForm::M, a, 0).re[0]), 0x4030b51e482ee4fcull);
}

}  // namespace
