// The nonsymmetric eigenvector families as one table: EigenValuesVectorsRight
// (vectors of A^T: A^T v = lambda v), EigenValuesVectorsLeft (vectors of A
// itself: A u = lambda u, a pair A (x - iy) = lambda (x - iy)) and
// EigenValuesVectors (both sets). Every family, form, layout and stride class:
// the eigen-equations in long double (independent of the kernels'
// arithmetic), unit length and the turned pairs, agreement of the forms of
// one kernel group bit for bit, the values against LAPACK's dgeev, the double
// kernels bit for bit against a transcription of the double pipeline, worked
// examples, the vector steps on given quasi-triangular forms, the overflow
// guard of the forward substitution, the mended limits, the failure paths
// (what is written, what is untouched), the parallel road and its status
// merge, order 1 and in-place calls, the scratch extent, canaries and the
// argument checks.
#include <lapacke.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "checkorder.h"
#include "eigen/eigenleft_kernels.h"
#include "eigen/eigenright_kernels.h"
#include "eigvectors_equations.h"
#include "eigvectors_reference.h"
#include "square.h"
#include "vt.h"

namespace {

using vt::MatForm;
template <class T>
using Mat = vt::Mat<T>;
template <class T>
class EigenVectors : public ::testing::Test {};
using FloatAndDouble = ::testing::Types<float, double>;
TYPED_TEST_SUITE(EigenVectors, FloatAndDouble);

enum class Fam { Right, Left, Both };
constexpr Fam kFams[] = {Fam::Right, Fam::Left, Fam::Both};
constexpr MatForm kForms[] = {MatForm::M, MatForm::MP, MatForm::MA, MatForm::MAL, MatForm::MAP};

std::string famName(Fam f) { return f == Fam::Right ? "Right" : f == Fam::Left ? "Left" : "Both"; }
std::string nameOf(Fam fam, MatForm f) { return famName(fam) + " " + vt::name(f); }
int setsOf(Fam f) { return f == Fam::Both ? 2 : 1; }
// Set s of family f: the vectors of A itself (left) or of A^T.
bool leftSet(Fam f, int s) { return f == Fam::Left || (f == Fam::Both && s == 1); }
// Scratch elements a call of order n may touch.
int scratchUsed(Fam f, int n) { return (f == Fam::Both ? 3 : 2) * n * n + 3 * n; }

template <class T>
int bufElems(int n) {
  return n * (3 * n + 5);
}

// Kernel groups: every form gives the bits of its group's lead.
// Right: the double arrays form their shifts in double, every other form (the
// double single-matrix kernels from entries rounded to float) with the same
// phases. Left: the single-matrix kernels and the float standard and
// pointer-per-object arrays; the float pointer-per-element arrays; the double
// arrays (which differ from the first in the signs of some zeros). Both:
// float: the single-matrix kernels, the arrays; double: the standard single
// matrix, the pointer-per-element one, the standard array, the
// pointer-per-object and pointer-per-element arrays.
template <class T>
MatForm groupLead(Fam fam, MatForm f) {
  const bool dbl = sizeof(T) == 8, one = vt::single(f);
  if (fam == Fam::Right) return dbl && !one ? MatForm::MA : MatForm::M;
  if (fam == Fam::Left) {
    if (f == MatForm::MAP || (dbl && !one)) return dbl ? MatForm::MA : MatForm::MAP;
    return MatForm::M;
  }
  if (!dbl) return one ? MatForm::M : MatForm::MA;
  return f == MatForm::MAP ? MatForm::MAL : f;
}
// The lead whose results equal this group's up to the signs of zeros (both
// sets: float: the arrays and the single-matrix kernels; double: the two
// single matrices).
template <class T>
MatForm sibling(Fam fam, MatForm f) {
  if (fam != Fam::Both) return groupLead<T>(fam, f);
  if (sizeof(T) == 4) return MatForm::M;
  return f == MatForm::MP ? MatForm::M : groupLead<T>(fam, f);
}

// The arguments of one call: operand 0 the source, 1 and 2 the destinations.
template <class T>
struct Args {
  const T* a = nullptr;
  const T** ap = nullptr;
  T* d[2] = {};
  T** dp[2] = {};
  int obj[3] = {}, row[3] = {}, el[3] = {}, off[3] = {};
  T *re = nullptr, *im = nullptr, *buf = nullptr;
  int n = 0, count = 1;
};

#define VLKM_EIG_ONE_SET(T, S, F)                                                                                \
  VlkStatusCode call##F(MatForm f, const Args<T>& x) {                                                          \
    switch (f) {                                                                                                \
      case MatForm::M:                                                                                          \
        return vlkmEigenValuesVectors##F##_m_##S(x.a, x.row[0], x.el[0], x.d[0], x.row[1], x.el[1], x.re, x.im, \
                                                 x.n, x.buf);                                                   \
      case MatForm::MP:                                                                                         \
        return vlkmEigenValuesVectors##F##_m_##S##_P(x.ap, x.off[0], x.dp[0], x.off[1], x.re, x.im, x.n, x.buf); \
      case MatForm::MA:                                                                                         \
        return vlkmEigenValuesVectors##F##_ma_##S(x.a, x.obj[0], x.row[0], x.el[0], x.d[0], x.obj[1], x.row[1],  \
                                                  x.el[1], x.re, x.im, x.n, x.count, x.buf);                    \
      case MatForm::MAL:                                                                                        \
        return vlkmEigenValuesVectors##F##_ma_##S##_L(x.ap, x.off[0], x.row[0], x.el[0], x.dp[0], x.off[1],     \
                                                      x.row[1], x.el[1], x.re, x.im, x.n, x.count, x.buf);      \
      default:                                                                                                  \
        return vlkmEigenValuesVectors##F##_ma_##S##_P(x.ap, x.off[0], x.obj[0], x.dp[0], x.off[1], x.obj[1],    \
                                                      x.re, x.im, x.n, x.count, x.buf);                         \
    }                                                                                                           \
  }
#define VLKM_EIG_BOTH_SETS(T, S)                                                                                  \
  VlkStatusCode callBoth(MatForm f, const Args<T>& x) {                                                          \
    switch (f) {                                                                                                 \
      case MatForm::M:                                                                                           \
        return vlkmEigenValuesVectors_m_##S(x.a, x.row[0], x.el[0], x.d[0], x.row[1], x.el[1], x.d[1], x.row[2], \
                                            x.el[2], x.re, x.im, x.n, x.buf);                                    \
      case MatForm::MP:                                                                                          \
        return vlkmEigenValuesVectors_m_##S##_P(x.ap, x.off[0], x.dp[0], x.off[1], x.dp[1], x.off[2], x.re, x.im, \
                                                x.n, x.buf);                                                     \
      case MatForm::MA:                                                                                          \
        return vlkmEigenValuesVectors_ma_##S(x.a, x.obj[0], x.row[0], x.el[0], x.d[0], x.obj[1], x.row[1],        \
                                             x.el[1], x.d[1], x.obj[2], x.row[2], x.el[2], x.re, x.im, x.n,       \
                                             x.count, x.buf);                                                    \
      case MatForm::MAL:                                                                                         \
        return vlkmEigenValuesVectors_ma_##S##_L(x.ap, x.off[0], x.row[0], x.el[0], x.dp[0], x.off[1], x.row[1], \
                                                 x.el[1], x.dp[1], x.off[2], x.row[2], x.el[2], x.re, x.im, x.n,  \
                                                 x.count, x.buf);                                                \
      default:                                                                                                   \
        return vlkmEigenValuesVectors_ma_##S##_P(x.ap, x.off[0], x.obj[0], x.dp[0], x.off[1], x.obj[1], x.dp[1], \
                                                 x.off[2], x.obj[2], x.re, x.im, x.n, x.count, x.buf);           \
    }                                                                                                            \
  }
VLKM_EIG_ONE_SET(float, 32f, Right)
VLKM_EIG_ONE_SET(double, 64f, Right)
VLKM_EIG_ONE_SET(float, 32f, Left)
VLKM_EIG_ONE_SET(double, 64f, Left)
VLKM_EIG_BOTH_SETS(float, 32f)
VLKM_EIG_BOTH_SETS(double, 64f)
#undef VLKM_EIG_ONE_SET
#undef VLKM_EIG_BOTH_SETS

template <class T>
VlkStatusCode call(Fam fam, MatForm f, const Args<T>& x) {
  return fam == Fam::Right ? callRight(f, x) : fam == Fam::Left ? callLeft(f, x) : callBoth(f, x);
}

// One call of form f on operands laid out for it (`dst` as many as the family
// has sets).
template <class T>
VlkStatusCode run(Fam fam, MatForm f, const vt::Operand<T>& a, std::vector<const vt::Operand<T>*> dst, T* re, T* im,
                  T* buf) {
  Args<T> x;
  std::vector<const vt::Operand<T>*> ops = {&a};
  ops.insert(ops.end(), dst.begin(), dst.end());
  for (std::size_t k = 0; k < ops.size(); ++k) {
    x.obj[k] = ops[k]->objStride(), x.row[k] = ops[k]->rowStride();
    x.el[k] = ops[k]->elemStride(), x.off[k] = ops[k]->ptrOffset();
    if (k > 0) x.d[k - 1] = ops[k]->p(), x.dp[k - 1] = ops[k]->pp();
  }
  x.a = a.p(), x.ap = a.cpp(), x.re = re, x.im = im, x.buf = buf;
  x.n = a.shape().rows, x.count = a.shape().count;
  return call(fam, f, x);
}

// Outputs of one call of form f on `mats` (the first matrix for the single
// forms): the destinations filled with 9 and the values with 8 before; the
// destination of set s in stride variant (variant + s) % 4. The scratch ends
// before a guard page, `shift` bytes past a 16-byte boundary; bufAt: its
// address modulo 16.
template <class T>
struct Outputs {
  VlkStatusCode st;
  std::vector<T> re, im;
  std::vector<Mat<T>> v[2];  // v[s][m]: set s of matrix m
  std::size_t bufAt;
};
template <class T>
Outputs<T> runForm(Fam fam, MatForm f, const std::vector<Mat<T>>& mats, int variant = 0, int shift = 0) {
  const int n = int(mats[0].size()), count = vt::single(f) ? 1 : int(mats.size()), sets = setsOf(fam);
  vt::Operand<T> src(vt::squareShape(vt::layoutOf(f), n, count, variant, false));
  std::vector<vt::Operand<T>> dst;
  for (int s = 0; s < sets; ++s) dst.emplace_back(vt::squareShape(vt::layoutOf(f), n, count, (variant + s) % 4, true));
  src.fill([&](int m, int i, int j) { return mats[m][i][j]; });
  for (auto& d : dst) d.fill([](int, int, int) { return T(9); });
  const std::size_t bytes = bufElems<T>(n) * sizeof(T) + shift;
  vt::Plain<unsigned char> buf(bytes, (16 - bytes % 16) % 16);
  T* scratch = reinterpret_cast<T*>(buf.data() + shift);
  vt::Plain<T> re(n * count), im(n * count);
  for (int e = 0; e < n * count; ++e) re.set(e, T(8)), im.set(e, T(8));
  Outputs<T> o;
  o.bufAt = reinterpret_cast<std::uintptr_t>(scratch) % 16;
  std::vector<const vt::Operand<T>*> dp;
  for (auto& d : dst) dp.push_back(&d);
  o.st = run(fam, f, src, dp, re.data(), im.data(), scratch);
  for (int e = 0; e < n * count; ++e) o.re.push_back(re.get(e)), o.im.push_back(im.get(e));
  bool intact = src.canariesIntact();
  for (int s = 0; s < sets; ++s) {
    intact = intact && dst[s].canariesIntact();
    for (int m = 0; m < count; ++m) o.v[s].push_back(vt::denseOf(dst[s], m));
  }
  EXPECT_TRUE(intact) << nameOf(fam, f) << " n=" << n << " v" << variant;
  return o;
}

template <class T>
std::vector<T> slice(const std::vector<T>& v, std::size_t m, std::size_t n) {
  return std::vector<T>(v.begin() + m * n, v.begin() + (m + 1) * n);
}

// Every set of matrix m of a call satisfies its equations.
template <class T>
void expectEquations(Fam fam, const Mat<T>& a, const Outputs<T>& o, std::size_t m, const std::string& what) {
  const std::size_t n = a.size();
  for (int s = 0; s < setsOf(fam); ++s)
    vt::expectEigenEquations(a, slice(o.re, m, n), slice(o.im, m, n), o.v[s][m], leftSet(fam, s),
                             what + " set " + std::to_string(s));
}

// Bit for bit, or (byValue) equal as values (the signs of zeros may differ),
// over the first `mats` matrices.
template <class T>
void expectSame(const Outputs<T>& a, const Outputs<T>& b, std::size_t mats, bool byValue, const std::string& what) {
  ASSERT_EQ(a.st, b.st) << what;
  auto same = [&](T x, T y) { return byValue ? (x == y || (std::isnan(x) && std::isnan(y))) : vt::sameBits(x, y); };
  const std::size_t n = a.v[0][0].size();
  for (std::size_t e = 0; e < mats * n; ++e) {
    EXPECT_TRUE(same(a.re[e], b.re[e])) << what << " re " << e;
    EXPECT_TRUE(same(a.im[e], b.im[e])) << what << " im " << e;
  }
  for (int s = 0; s < 2 && !a.v[s].empty(); ++s)
    for (std::size_t m = 0; m < mats; ++m)
      for (std::size_t r = 0; r < n; ++r)
        for (std::size_t j = 0; j < n; ++j)
          EXPECT_TRUE(same(a.v[s][m][r][j], b.v[s][m][r][j])) << what << " set " << s << " m" << m << " " << r << j;
}

// The outputs of form f's group lead for every matrix a call of f covers (a
// single-matrix lead called once per matrix).
template <class T>
Outputs<T> leadFor(Fam fam, MatForm f, MatForm lead, const std::vector<Mat<T>>& mats, int shift) {
  Outputs<T> o = runForm(fam, lead, mats, 0, shift);
  if (vt::single(lead) && !vt::single(f))
    for (std::size_t m = 1; m < mats.size(); ++m) {
      const Outputs<T> one = runForm(fam, lead, std::vector<Mat<T>>{mats[m]}, 0, shift);
      o.st = o.st ? o.st : one.st;
      o.re.insert(o.re.end(), one.re.begin(), one.re.end());
      o.im.insert(o.im.end(), one.im.begin(), one.im.end());
      for (int s = 0; s < setsOf(fam); ++s) o.v[s].push_back(one.v[s][0]);
    }
  return o;
}

// Orders 1 to 12, uniform, integer (repeated values, exact zeros) and sparse
// integer matrices, every family, form, layout and stride class, the scratch
// at every 4-byte position of a 16-byte block: the equations hold; every form
// gives the bits of the lead of its kernel group, and the values of its
// sibling group's lead; nothing outside the operands is touched.
TYPED_TEST(EigenVectors, EquationsAndGroups) {
  using T = TypeParam;
  // Every form against the serial lead: the runs must not be split by the team.
  const vt::ThreadCount serial(1);
  std::mt19937 g(7);
  for (int n = 1; n <= 12; ++n)
    for (int kind : {0, 1, 3}) {
      std::vector<Mat<T>> mats(3, Mat<T>(n, std::vector<T>(n)));
      for (auto& m : mats) vt::fillKind(m, kind, g);
      const int shift = 4 * (n % 4);
      for (Fam fam : kFams)
        for (MatForm f : kForms) {
          const std::string what = nameOf(fam, f) + " n=" + std::to_string(n) + " kind " + std::to_string(kind);
          const Outputs<T> lead = leadFor(fam, f, groupLead<T>(fam, f), mats, shift);
          ASSERT_EQ(lead.st, vlkStatusOk) << what;
          if (f == groupLead<T>(fam, f))
            for (std::size_t m = 0; m < lead.v[0].size(); ++m) expectEquations(fam, mats[m], lead, m, what);
          const std::size_t count = vt::single(f) ? 1 : 3;
          for (int variant = 0; variant < 4; ++variant)
            expectSame(runForm(fam, f, mats, variant, shift), lead, count, false, what + " v" + std::to_string(variant));
          if (sibling<T>(fam, f) != groupLead<T>(fam, f))
            expectSame(lead, leadFor(fam, f, sibling<T>(fam, f), mats, shift), count, true, what + " sibling");
        }
    }
}

// The values against LAPACK's dgeev (as multisets, within a rounding bound),
// orders 1 to 12.
TYPED_TEST(EigenVectors, ValuesAgainstLapack) {
  using T = TypeParam;
  std::mt19937 g(37);
  for (int n = 1; n <= 12; ++n)
    for (int rep = 0; rep < 4; ++rep) {
      Mat<T> a(n, std::vector<T>(n));
      vt::fillKind(a, rep % 2, g);
      std::vector<double> ad(n * n), wr(n), wi(n);
      double norm = 0;
      for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) ad[r * n + c] = a[r][c], norm = std::max(norm, std::fabs(double(a[r][c])));
      ASSERT_EQ(LAPACKE_dgeev(LAPACK_ROW_MAJOR, 'N', 'N', n, ad.data(), n, wr.data(), wi.data(), nullptr, 1, nullptr,
                              1),
                0);
      const double tol = (sizeof(T) == 4 ? 1e-3 : 1e-9) * std::max(norm, 1.0);
      for (Fam fam : kFams)
        for (MatForm f : kForms) {
          const Outputs<T> o = runForm(fam, f, std::vector<Mat<T>>{a});
          ASSERT_EQ(o.st, vlkStatusOk) << nameOf(fam, f) << " n=" << n;
          std::vector<bool> used(n, false);
          for (int j = 0; j < n; ++j) {
            int best = -1;
            double dist = 0;
            for (int k = 0; k < n; ++k) {
              const double d = std::abs(std::complex<double>(o.re[j], o.im[j]) - std::complex<double>(wr[k], wi[k]));
              if (!used[k] && (best < 0 || d < dist)) best = k, dist = d;
            }
            used[best] = true;
            EXPECT_LE(dist, tol) << nameOf(fam, f) << " n=" << n << " value " << j;
          }
        }
    }
}

// Worked cases: orientation (Right: vectors of the transpose; Left: of the
// source itself), a rotation block with a real value, a complex 2x2, diagonal
// and identity-like matrices, a Jordan block, a lower triangular source.
TYPED_TEST(EigenVectors, Examples) {
  using T = TypeParam;
  const T h = T(std::sqrt(0.5));
  struct Case {
    Mat<T> a;
    std::vector<T> re, im;
    Mat<T> right, left;  // expected destination rows of each set; empty: only the equations
  };
  const Mat<T> i2 = {{1, 0}, {0, 1}}, i3 = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const std::vector<Case> cases = {
      {{{2, 1}, {0, 3}}, {3, 2}, {0, 0}, {{0, -h}, {1, h}}, {}},
      {{{0, 1, 0}, {-1, 0, 0}, {0, 0, 2}}, {0, 0, 2}, {1, -1, 0}, {{-h, 0, 0}, {0, h, 0}, {0, 0, 1}}, {}},
      {{{3, 0, 0}, {0, -1, 0}, {0, 0, 2}}, {3, -1, 2}, {0, 0, 0}, {}, {}},
      {{{0, 0}, {0, 0}}, {0, 0}, {0, 0}, i2, i2},
      {{{5, 0, 0}, {0, 5, 0}, {0, 0, 5}}, {5, 5, 5}, {0, 0, 0}, i3, i3},
      {{{1, 0, 0}, {2, 3, 0}, {4, 5, 6}}, {1, 3, 6}, {0, 0, 0}, {}, {}},
      {{{2, 1, 0}, {0, 2, 1}, {0, 0, 2}}, {2, 2, 2}, {0, 0, 0}, {}, {}},
      // 2x2 blocks (a, b; c, d) of the working matrix, given as the source
      // rows (a, c), (b, d): triangular, exchanged, already standard, real
      // pair made triangular, complex pair, equal diagonal with b, c of one
      // sign, a double value with one vector.
      {{{1, 0}, {2, 3}}, {1, 3}, {0, 0}, {}, {}},
      {{{1, 2}, {0, 3}}, {3, 1}, {0, 0}, {}, {}},
      {{{0, -1}, {1, 0}}, {0, 0}, {1, -1}, {}, {}},
      {{{3, -2}, {2, 3}}, {3, 3}, {2, -2}, {}, {}},
      {{{4, 2}, {1, 1}}, {T(4.5615528128088303), T(0.43844718719116971)}, {0, 0}, {}, {}},
      {{{1, -3}, {2, 2}}, {1.5, 1.5}, {T(2.3979157616563596), T(-2.3979157616563596)}, {}, {}},
      {{{1, 3}, {2, 1}}, {T(-1.4494897427831779), T(3.4494897427831779)}, {0, 0}, {}, {}},
      {{{2, -1}, {1, 0}}, {1, 1}, {0, 0}, {}, {}},
      // Nearly defective: the squares of the raw column for the value 1
      // overflow in float; the column still comes out of unit length.
      {{{1, T(1e30)}, {0, T(1.000001)}}, {}, {}, {}, {}},
      // The cyclic permutation: stalls until the exceptional shift.
      {{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {}, {}, {}, {}},
      // A Jordan block: both columns nearly parallel (below).
      {{{2, 1}, {0, 2}}, {2, 2}, {0, 0}, {}, {}},
  };
  for (Fam fam : kFams)
    for (std::size_t k = 0; k < cases.size(); ++k) {
      const Case& c = cases[k];
      const std::string what = famName(fam) + " case " + std::to_string(k);
      const Outputs<T> o = runForm(fam, MatForm::M, std::vector<Mat<T>>{c.a});
      ASSERT_EQ(o.st, vlkStatusOk) << what;
      const std::size_t n = c.a.size();
      expectEquations(fam, c.a, o, 0, what);
      for (std::size_t j = 0; j < c.re.size(); ++j) EXPECT_NEAR(double(o.re[j]), double(c.re[j]), 2e-6) << what;
      for (std::size_t j = 0; j < c.im.size(); ++j) EXPECT_NEAR(double(o.im[j]), double(c.im[j]), 2e-6) << what;
      for (int s = 0; s < setsOf(fam); ++s) {
        const Mat<T>& want = leftSet(fam, s) ? c.left : c.right;
        const Mat<T>& v = o.v[s][0];
        for (std::size_t r = 0; r < want.size(); ++r)
          for (std::size_t j = 0; j < n; ++j) EXPECT_NEAR(double(v[r][j]), double(want[r][j]), 1e-6) << what << " " << r;
        if (k + 1 == cases.size()) {
          EXPECT_NEAR(std::fabs(double(v[0][0] * v[0][1] + v[1][0] * v[1][1])), 1.0, 1e-3) << what;
        }
      }
    }
}

// A quasi-triangular form of order n (row by row) in the scratch with Z = I.
template <class T>
struct StepCase {
  std::vector<T> buf;
  vlkm::eig::RightScratch<T> s;
  vlkm::eig::OrderConsts<T> oc;
  StepCase(int n, const std::vector<T>& t)
      : buf(bufElems<T>(n), T(0)), s(reinterpret_cast<char*>(buf.data()), n), oc(n) {
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) s.h.set(r, c, t[r * n + c]), s.z.set(r, c, T(r == c));
  }
};

// The left vector step on given quasi-triangular forms with Z = I. A 2x2
// pair (1, 4; -1, 1): wr = 1, wi = 2, x = (0.5, 0), y = (0, 1); with the
// off-diagonal entries exchanged x = (1, 0), y = (0, -0.5); both divided by
// their largest |re| + |im| (1). An upper triangular form: column ki solves
// T^T x = T(ki, ki) x with x(ki) = 1 before the division.
TYPED_TEST(EigenVectors, LeftVectorStep) {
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
    const StepCase<T> sc(n, c.t);
    const auto& z = sc.s.z;
    ASSERT_EQ(vlkm::eig::leftVectors<vlkm::eig::LeftRules<T>>(sc.s, sc.oc), vlkStatusOk) << k;
    if (!c.out.empty()) {
      for (int r = 0; r < n; ++r)
        for (int q = 0; q < n; ++q) EXPECT_EQ(z(r, q), c.out[r * n + q]) << k << " " << r << q;
    }
    // With Z = I the columns are the vectors of T itself: T^T v = conj(lambda) v.
    for (int j = 0; j < n;) {
      const bool pair = j + 1 < n && c.t[(j + 1) * n + j] != T(0);
      const long double wr = c.t[j * n + j];
      const long double wi = pair ? std::sqrt(std::fabs((long double)c.t[j * n + j + 1] * c.t[(j + 1) * n + j])) : 0;
      long double big = 0, res = 0;
      for (int q = 0; q < n; ++q) {
        std::complex<long double> sum = 0, vq(z(q, j), pair ? -(long double)z(q, j + 1) : 0.0L);
        for (int r = 0; r < n; ++r)
          sum += (long double)c.t[r * n + q] * std::complex<long double>(z(r, j), pair ? -(long double)z(r, j + 1) : 0.0L);
        // T^T (x + iy) = (wr - i wi)(x + iy)  <=>  conjugate for x - iy.
        res = vt::worse(res, std::abs(sum - std::complex<long double>(wr, wi) * vq));
        big = vt::worse(big, std::fabs(vq.real()) + std::fabs(vq.imag()));
      }
      EXPECT_LE(res, 1e-5L) << k << " column " << j;
      EXPECT_NEAR(double(big), 1.0, 1e-5) << k << " column " << j;
      j += pair ? 2 : 1;
    }
  }
}

// Quasi-triangular forms with a 2x2 block that is near-singular for a real
// value: the right step's block above the value, the left step's block after
// it (and one with a later complex pair whose block is near-singular for the
// pair); the vector step stops with the status, and with a pivot entry of
// size 1 it solves.
TYPED_TEST(EigenVectors, NearSingularBlockInVectorStep) {
  using T = TypeParam;
  const T e = vlkm::eig::OrderConsts<T>(5).smlnum * T(0.25);  // entries below the minimum pivot, above tiny
  const T er = vlkm::eig::OrderConsts<T>(3).smlnum * T(0.25);
  struct Case {
    bool left;
    int n;
    std::vector<T> t;  // row by row
    VlkStatusCode st;
  };
  const std::vector<Case> cases = {
      {false, 3, {er, er, 0, -er, er, 0, 0, 0, 0}, vlkStatusNearSingularBlock},
      {false, 3, {1, er, 0, -er, er, 0, 0, 0, 0}, vlkStatusOk},
      {true, 3, {0, 0, 0, 0, e, e, 0, -e, e}, vlkStatusNearSingularBlock},
      {true, 3, {0, 0, 0, 0, 1, e, 0, -e, e}, vlkStatusOk},
      {true, 5, {0, e, 0, 0, 0, -e, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, e, 0, 0, 0, -e, 0},
       vlkStatusNearSingularBlock},
      {true, 5, {0, e, 0, 0, 0, -e, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 3, e, 0, 0, 0, -e, 3}, vlkStatusOk},
  };
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const StepCase<T> sc(cases[k].n, cases[k].t);
    const VlkStatusCode st = cases[k].left ? vlkm::eig::leftVectors<vlkm::eig::LeftRules<T>>(sc.s, sc.oc)
                                           : vlkm::eig::schurVectors<vlkm::eig::RightRules<T>>(sc.s, sc.oc);
    EXPECT_EQ(st, cases[k].st) << k;
  }
}

// A call's outputs against the transcription's outcomes, bit for bit: the
// status of the first failing matrix; every matrix before it complete; of the
// failing matrix the values the transcription wrote.
void expectReference(const Outputs<double>& o, const std::vector<ref::Outcome>& want, const std::string& what) {
  const int n = int(want[0].re.size());
  std::size_t fail = 0;
  while (fail < o.v[0].size() && want[fail].st == 0) ++fail;
  ASSERT_EQ(o.st, fail < o.v[0].size() ? want[fail].st : 0) << what;
  for (std::size_t m = 0; m < o.v[0].size() && m <= fail; ++m)
    for (int j = 0; j < n; ++j) {
      if (!want[m].written[j]) continue;
      EXPECT_TRUE(vt::sameBits(o.re[m * n + j], want[m].re[j])) << what << " m" << m << " re " << j;
      EXPECT_TRUE(vt::sameBits(o.im[m * n + j], want[m].im[j])) << what << " m" << m << " im " << j;
      if (m == fail) continue;
      for (int r = 0; r < n; ++r)
        EXPECT_TRUE(vt::sameBits(o.v[0][m][r][j], want[m].v(r, j))) << what << " m" << m << " v" << r << j;
    }
}

// The double kernels against the transcription of the double pipeline, bit
// for bit (values, imaginary parts, vectors, status), three matrices of every
// kind for each order 2 to 10, every layout and stride class: the Right
// arrays (the backward step), the Left single-matrix kernels and arrays each
// with their own form of the phases (the arrays' long sums in lanes that
// depend on the scratch address: scratch at 16-byte boundaries, 4, 8 and 12
// bytes past one).
TEST(EigenVectorsDouble, FollowTheDoublePipeline) {
  struct Row {
    Fam fam;
    unsigned seed;
    std::vector<MatForm> forms;
    std::vector<int> shifts;
  };
  const Row rows[] = {
      {Fam::Right, 21, {MatForm::MA, MatForm::MAL, MatForm::MAP}, {0}},
      {Fam::Left, 23, {kForms, kForms + 5}, {0, 4, 8, 12}},
  };
  for (const Row& row : rows) {
    std::mt19937 g(row.seed);
    for (int n = 2; n <= 10; ++n)
      for (int kind = 0; kind < 5; ++kind) {
        std::vector<Mat<double>> mats(3, Mat<double>(n, std::vector<double>(n)));
        for (auto& m : mats) vt::fillKind(m, kind, g);
        for (MatForm f : row.forms)
          for (int variant : {0, 3})
            for (int shift : row.shifts) {
              const Outputs<double> o = runForm(row.fam, f, mats, variant, shift);
              const bool left = row.fam == Fam::Left;
              const ref::Variant rv = left && !vt::single(f) ? ref::Variant::Both : ref::Variant::Left;
              std::vector<ref::Outcome> want;
              for (auto& m : mats) want.push_back(ref::pipeline(m, left, rv, o.bufAt));
              expectReference(o, want, nameOf(row.fam, f) + " n=" + std::to_string(n) + " kind " +
                                           std::to_string(kind) + " at " + std::to_string(o.bufAt));
            }
      }
  }
}

// Where the Right shifts are formed shows in the last bits: the double single
// matrix kernels from entries rounded to float, the double arrays in double.
TEST(EigenVectorsDouble, ShiftPrecisionOfTheForms) {
  const std::vector<Mat<double>> a = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 10}}};
  EXPECT_EQ(vt::bits(runForm(Fam::Right, MatForm::MA, a).re[0]), 0x4030b51e482ee4f6ull);
  EXPECT_EQ(vt::bits(runForm(Fam::Right, MatForm::M, a).re[0]), 0x4030b51e482ee4fcull);
}

// Entries of magnitude b below a nearly repeated diagonal: the forward
// substitution's components grow by 1/d before the next update would
// overflow; the guard scales the partial vector down, so every column of the
// left set comes out finite and of unit length, column 0 near
// (0, -2b*d... , 1) as the closed form gives it.
TYPED_TEST(EigenVectors, SubstitutionGuard) {
  using T = TypeParam;
  const T b = sizeof(T) == 4 ? T(1e20) : T(1e200), d = T(1e-6);
  const Mat<T> a = {{1, 0, 0}, {b, T(1) + d, 0}, {b, b, T(1) + T(2) * d}};
  const double col0 = sizeof(T) == 4 ? -2.03e-26 : -2e-206;
  for (Fam fam : {Fam::Left, Fam::Both})
    for (MatForm f : kForms) {
      const std::string what = nameOf(fam, f);
      const Outputs<T> o = runForm(fam, f, std::vector<Mat<T>>{a, a});
      ASSERT_EQ(o.st, vlkStatusOk) << what;
      const std::vector<Mat<T>>& left = o.v[setsOf(fam) - 1];
      for (std::size_t m = 0; m < left.size(); ++m) {
        for (int j = 0; j < 3; ++j) {
          long double len = 0;
          for (int r = 0; r < 3; ++r) {
            EXPECT_TRUE(std::isfinite(left[m][r][j])) << what << " " << r << j;
            len += (long double)left[m][r][j] * left[m][r][j];
          }
          EXPECT_NEAR(double(len), 1.0, 1e-6) << what << " column " << j;
        }
        // Column 0 belongs to the value 1 (the first diagonal position).
        EXPECT_EQ(o.re[m * 3], T(1)) << what;
        EXPECT_EQ(left[m][0][0], T(0)) << what;
        EXPECT_NEAR(double(left[m][1][0]) / col0, 1.0, 0.02) << what;
        EXPECT_EQ(std::fabs(left[m][2][0]), T(1)) << what;
      }
    }
}

// Limits that need the mends: entries whose squares leave the float range
// (1e20 times (1, 2, 3; 4, 5, 6; 7, 8, 10), random 5x5 at 2^66), double
// matrices whose entries lie below the float range (1e-40: the float-rounded
// start vector has no divisor), a nearly defective float block whose raw
// column overflows its squares, and a forward substitution that would
// overflow without its guard: every family and form returns Ok with the
// equations of every set holding.
TYPED_TEST(EigenVectors, MendedLimits) {
  using T = TypeParam;
  std::mt19937 g(11);
  auto scaled = [&](int n, double scale) {
    const double base[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 10}};
    Mat<T> a(n, std::vector<T>(n));
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) a[r][c] = T((n == 3 ? base[r][c] : vt::uniform<double>(g)) * scale);
    return a;
  };
  std::vector<std::vector<Mat<T>>> cases = {{scaled(3, 1e20), scaled(3, 1e20)}, {scaled(5, 0x1p66), scaled(5, 0x1p66)}};
  if (sizeof(T) == 8) cases.push_back({scaled(6, 1e-40), scaled(6, 1e-40)});
  const Mat<T> defective = {{1, T(1e30)}, {0, T(1.000001)}};
  cases.push_back({defective, defective});
  const T b = sizeof(T) == 4 ? T(1e20) : T(1e200), d = T(1e-6);
  const Mat<T> guard = {{1, 0, 0}, {b, T(1) + d, 0}, {b, b, T(1) + T(2) * d}};
  cases.push_back({guard, guard});
  for (std::size_t k = 0; k < cases.size(); ++k)
    for (Fam fam : kFams)
      for (MatForm f : kForms) {
        const std::string what = nameOf(fam, f) + " case " + std::to_string(k);
        const Outputs<T> o = runForm(fam, f, cases[k]);
        ASSERT_EQ(o.st, vlkStatusOk) << what;
        for (std::size_t m = 0; m < o.v[0].size(); ++m) expectEquations(fam, cases[k][m], o, m, what);
      }
}

// Order 1: every destination 1, the source bits as the value (-0, NaN and
// finite values), +0, the scratch untouched; also with a destination in the
// source's memory.
TYPED_TEST(EigenVectors, OrderOne) {
  using T = TypeParam;
  for (T x : {T(-0.0), std::numeric_limits<T>::quiet_NaN(), T(3.5)})
    for (Fam fam : kFams)
      for (MatForm f : kForms)
        for (int over = 0; over <= setsOf(fam); ++over) {  // 0: apart, s: set s - 1 over the source
          const int count = vt::single(f) ? 1 : 3;
          vt::Operand<T> src(vt::squareShape(vt::layoutOf(f), 1, count, 1, false));
          std::vector<vt::Operand<T>> other;
          for (int s = 0; s < setsOf(fam); ++s)
            other.emplace_back(vt::squareShape(vt::layoutOf(f), 1, count, 1 + s, true));
          std::vector<const vt::Operand<T>*> dst;
          for (int s = 0; s < setsOf(fam); ++s) dst.push_back(over == s + 1 ? &src : &other[s]);
          src.fill([&](int m, int, int) { return m == 1 ? T(-2) : x; });
          vt::Plain<T> re(count), im(count), buf(8);
          for (int e = 0; e < 8; ++e) buf.set(e, T(e + 11));
          const std::string what = nameOf(fam, f) + " over " + std::to_string(over);
          ASSERT_EQ(run(fam, f, src, dst, re.data(), im.data(), buf.data()), vlkStatusOk) << what;
          for (int m = 0; m < count; ++m) {
            EXPECT_TRUE(vt::sameBits(re.get(m), m == 1 ? T(-2) : x)) << what;
            EXPECT_TRUE(vt::sameBits(im.get(m), T(0))) << what;
            for (const vt::Operand<T>* d : dst) EXPECT_EQ(d->get(m, 0, 0), T(1)) << what;
          }
          for (int e = 0; e < 8; ++e) EXPECT_EQ(buf.get(e), T(e + 11)) << what;
        }
}

// Scratch: nothing at or after element 2n^2 + 3n (both sets: 3n^2 + 3n) is
// touched, every form; a single set may be written over its source.
TYPED_TEST(EigenVectors, ScratchAndInPlace) {
  using T = TypeParam;
  std::mt19937 g(3);
  for (int n : {2, 3, 5, 6, 8, 9}) {
    std::vector<Mat<T>> mats(2, Mat<T>(n, std::vector<T>(n)));
    for (auto& m : mats) vt::fillKind(m, 0, g);
    for (Fam fam : kFams)
      for (MatForm f : kForms) {
        const int count = vt::single(f) ? 1 : 2;
        vt::Operand<T> src(vt::squareShape(vt::layoutOf(f), n, count, 0, false));
        std::vector<vt::Operand<T>> dst;
        for (int s = 0; s < setsOf(fam); ++s) dst.emplace_back(vt::squareShape(vt::layoutOf(f), n, count, s, true));
        src.fill([&](int m, int r, int c) { return mats[m][r][c]; });
        vt::Plain<T> re(n * count), im(n * count), buf(bufElems<T>(n));
        auto callWith = [&](std::vector<const vt::Operand<T>*> dp, const std::string& what) {
          for (int e = 0; e < bufElems<T>(n); ++e) buf.set(e, T(-7));
          ASSERT_EQ(run(fam, f, src, dp, re.data(), im.data(), buf.data()), vlkStatusOk) << what;
          for (int e = scratchUsed(fam, n); e < bufElems<T>(n); ++e)
            EXPECT_EQ(buf.get(e), T(-7)) << what << " n=" << n << " " << e;
        };
        std::vector<const vt::Operand<T>*> dp;
        for (auto& d : dst) dp.push_back(&d);
        callWith(dp, nameOf(fam, f));
        if (fam == Fam::Both || f != MatForm::M) continue;
        callWith({&src}, nameOf(fam, f) + " in place");
        for (int r = 0; r < n; ++r)
          for (int j = 0; j < n; ++j) EXPECT_TRUE(vt::sameBits(src.get(0, r, j), dst[0].get(0, r, j))) << n;
      }
  }
}

// A matrix that never converges (NaN entries), serially: values only of the
// blocks that split off (none here), destinations untouched; in an array the
// earlier matrices are complete (the bits of the lead of the form's group)
// and the later ones untouched.
TYPED_TEST(EigenVectors, NotConvergedSerially) {
  using T = TypeParam;
  const Mat<T> good = {{1, 2, 0, 1}, {0, 3, 1, 0}, {2, 0, 1, 1}, {1, 1, 0, 2}};
  const Mat<T> bad(4, std::vector<T>(4, std::numeric_limits<T>::quiet_NaN()));
  for (int variant : {0, 2})
    for (Fam fam : kFams)
      for (MatForm f : kForms) {
        const std::string what = nameOf(fam, f) + " v" + std::to_string(variant);
        const Outputs<T> alone = runForm(fam, groupLead<T>(fam, f), std::vector<Mat<T>>{good}, variant);
        const Outputs<T> o = runForm(fam, f, std::vector<Mat<T>>{vt::single(f) ? bad : good, bad, good}, variant);
        EXPECT_EQ(o.st, vlkStatusNotConverged) << what;
        const std::size_t failing = vt::single(f) ? 0 : 1;
        for (std::size_t m = 0; m < o.v[0].size(); ++m)
          for (int j = 0; j < 4; ++j) {
            if (m < failing) {
              EXPECT_TRUE(vt::sameBits(o.re[m * 4 + j], alone.re[j])) << what;
              for (int s = 0; s < setsOf(fam); ++s)
                for (int r = 0; r < 4; ++r) EXPECT_TRUE(vt::sameBits(o.v[s][m][r][j], alone.v[s][0][r][j])) << what;
              continue;
            }
            EXPECT_EQ(o.re[m * 4 + j], T(8)) << what << " m" << m;
            EXPECT_EQ(o.im[m * 4 + j], T(8)) << what << " m" << m;
            for (int s = 0; s < setsOf(fam); ++s)
              for (int r = 0; r < 4; ++r) EXPECT_EQ(o.v[s][m][r][j], T(9)) << what << " m" << m;
          }
      }
}

// The both-sets road: above the work measure order*(3*order + 1)*count = 500
// the arrays ask for the thread count once, at or below it never; the
// parallel road gives the serial road's bits (scratch slices at 16-byte
// boundaries like the caller's buffer), with one thread and with a team.
TYPED_TEST(EigenVectors, ParallelRoadMatchesSerial) {
  using T = TypeParam;
  std::mt19937 g(43);
  for (auto [n, count] : {std::pair<int, int>{4, 9}, {4, 10}, {2, 35}, {2, 36}, {6, 24}, {9, 12}}) {
    std::vector<Mat<T>> mats(count, Mat<T>(n, std::vector<T>(n)));
    for (auto& m : mats) vt::fillKind(m, 0, g);
    const bool parallel = n * (3 * n + 1) * count > 500;
    for (MatForm f : {MatForm::MA, MatForm::MAL, MatForm::MAP}) {
      const std::string what = nameOf(Fam::Both, f) + " n=" + std::to_string(n) + " count " + std::to_string(count);
      Outputs<T> one, team;
      {
        vt::ThreadCount tc(1);
        one = runForm(Fam::Both, f, mats);
      }
      {
        vt::ThreadCount tc(4);
        EXPECT_EQ(vt::queriesDuring([&] { team = runForm(Fam::Both, f, mats); }), parallel ? 1 : 0) << what;
      }
      ASSERT_EQ(one.st, vlkStatusOk) << what;
      expectSame(team, one, count, false, what);
    }
  }
}

// Two failing chunks (NaN matrices in the first and last chunk of a team of
// four), both sets: the call reports NotConverged; the chunks without a
// failure are complete; in a failing chunk the matrices before the failure
// are complete and those after it untouched.
TYPED_TEST(EigenVectors, StatusMergeOfTwoFailingChunks) {
  using T = TypeParam;
  vt::ThreadCount tc(4);
  const int team = vt::teamFor(4);
  if (team < 2) GTEST_SKIP() << "no team";
  const int n = 4, count = 4 * team;
  std::mt19937 g(47);
  std::vector<Mat<T>> mats(count, Mat<T>(n, std::vector<T>(n)));
  for (auto& m : mats) vt::fillKind(m, 0, g);
  const std::vector<int> lens = vt::chunksOf(count, team);
  std::vector<int> start(team, 0);
  for (int t = 1; t < team; ++t) start[t] = start[t - 1] + lens[t - 1];
  const int bad0 = start[0] + 1, bad1 = start[team - 1] + 2;
  mats[bad0] = mats[bad1] = Mat<T>(n, std::vector<T>(n, std::numeric_limits<T>::quiet_NaN()));
  for (MatForm f : {MatForm::MA, MatForm::MAL, MatForm::MAP}) {
    const Outputs<T> o = runForm(Fam::Both, f, mats);
    EXPECT_EQ(o.st, vlkStatusNotConverged) << vt::name(f);
    for (int m = 0; m < count; ++m) {
      const int t = int(std::upper_bound(start.begin(), start.end(), m) - start.begin()) - 1;
      const int bad = t == 0 ? bad0 : t == team - 1 ? bad1 : count;
      const std::string what = std::string(vt::name(f)) + " m" + std::to_string(m);
      if (m < bad) {
        const Outputs<T> alone = runForm(Fam::Both, f, std::vector<Mat<T>>{mats[m]});
        Outputs<T> mine{alone.st, slice(o.re, m, n), slice(o.im, m, n), {{o.v[0][m]}, {o.v[1][m]}}, 0};
        expectSame(mine, alone, 1, false, what);
        continue;
      }
      for (int s = 0; s < 2; ++s)
        for (int r = 0; r < n; ++r)
          for (int j = 0; j < n; ++j) EXPECT_EQ(o.v[s][m][r][j], T(9)) << what;
      if (m > bad) {
        for (int j = 0; j < n; ++j) EXPECT_EQ(o.re[m * n + j], T(8)) << what;
      }
    }
  }
}

// Check order of every family and form: the null pointers (source, scratch,
// values, destinations), the order, the count of the arrays, then the strides
// and offsets of the form in the order given; a failed check writes nothing.
// Parameters: operand k (0 the source, 1 and 2 the destinations) has its
// object stride, row stride, element stride and pointer offset.
enum Param { NS, NB, NRe, NIm, ND1, ND2, O, C, OBJ0, ROW0 = OBJ0 + 3, EL0 = ROW0 + 3, OFF0 = EL0 + 3 };
struct Bad {
  int param;  // OBJ0 + k and so on
  int kind;   // which bad value (vt::badStride / vt::badOffset)
};
TYPED_TEST(EigenVectors, Checks) {
  using T = TypeParam;
  constexpr int O1 = OBJ0 + 1, O2 = OBJ0 + 2, R1 = ROW0 + 1, R2 = ROW0 + 2, E1 = EL0 + 1, E2 = EL0 + 2,
                F1 = OFF0 + 1, F2 = OFF0 + 2;
  struct Row {
    bool both;
    MatForm f;
    std::vector<Bad> order;
  };
  const std::vector<Row> rows = {
      {false, MatForm::M, {{ROW0, 0}, {EL0, 1}, {R1, 2}, {E1, 3}}},
      {false, MatForm::MP, {{OFF0, 0}, {F1, 1}}},
      {false, MatForm::MA, {{OBJ0, 0}, {ROW0, 1}, {EL0, 2}, {O1, 3}, {R1, 0}, {E1, 1}}},
      {false, MatForm::MAL, {{OFF0, 0}, {ROW0, 1}, {EL0, 2}, {F1, 1}, {R1, 3}, {E1, 0}}},
      {false, MatForm::MAP, {{OFF0, 0}, {OBJ0, 1}, {F1, 1}, {O1, 2}}},
      {true, MatForm::M, {{ROW0, 0}, {EL0, 1}, {R1, 2}, {E1, 3}, {R2, 0}, {E2, 1}}},
      {true, MatForm::MP, {{OFF0, 0}, {F1, 1}, {F2, 0}}},
      {true, MatForm::MA, {{OBJ0, 0}, {ROW0, 1}, {EL0, 2}, {O1, 3}, {R1, 0}, {E1, 1}, {O2, 2}, {R2, 3}, {E2, 0}}},
      // Pointer-per-object: both destination offsets before any destination stride.
      {true, MatForm::MAL, {{OFF0, 0}, {ROW0, 1}, {EL0, 2}, {F1, 1}, {F2, 0}, {R1, 3}, {R2, 1}, {E1, 0}, {E2, 2}}},
      {true, MatForm::MAP, {{OFF0, 0}, {OBJ0, 1}, {F1, 1}, {F2, 0}, {O1, 2}, {O2, 3}}},
  };
  const int es = int(sizeof(T));
  T src[4] = {1, 2, 3, 4}, d[2][4] = {}, re[2], im[2], buf[32];
  const T* sp[4] = {src, src + 1, src + 2, src + 3};
  T* dp[2][4] = {{d[0], d[0] + 1, d[0] + 2, d[0] + 3}, {d[1], d[1] + 1, d[1] + 2, d[1] + 3}};
  const T* sl[1] = {src};
  T* dl[2][1] = {{d[0]}, {d[1]}};
  for (Fam fam : kFams) {
    const Row* rowsOf = &rows[fam == Fam::Both ? 5 : 0];
    for (int i = 0; i < 5; ++i) {
      const Row& row = rowsOf[i];
      const MatForm f = row.f;
      const bool array = !vt::single(f), perElement = vt::layoutOf(f) == vt::Layout::P;
      std::vector<vt::Step> order = {{NS, vlkStatusNullPointer}, {NB, vlkStatusNullPointer},
                                     {NRe, vlkStatusNullPointer}, {NIm, vlkStatusNullPointer},
                                     {ND1, vlkStatusNullPointer}};
      if (row.both) order.push_back({ND2, vlkStatusNullPointer});
      order.push_back({O, vlkStatusBadSize});
      if (array) order.push_back({C, vlkStatusBadCount});
      for (const Bad& b : row.order) order.push_back({b.param, b.param >= OFF0 ? vlkStatusBadPtrOffset : vlkStatusBadStride});
      vt::expectOrder(
          order,
          [&](const std::vector<int>& bad) {
            Args<T> x;
            auto has = [&](int p) { return vt::has(bad, p); };
            x.a = has(NS) ? nullptr : src;
            x.ap = has(NS) ? nullptr : perElement ? sp : sl;
            for (int s = 0; s < 2; ++s) {
              x.d[s] = has(ND1 + s) ? nullptr : d[s];
              x.dp[s] = has(ND1 + s) ? nullptr : perElement ? dp[s] : dl[s];
            }
            x.re = has(NRe) ? nullptr : re, x.im = has(NIm) ? nullptr : im, x.buf = has(NB) ? nullptr : buf;
            x.n = has(O) ? 0 : 2, x.count = has(C) ? 0 : 1;
            for (int k = 0; k < 3; ++k) {
              x.obj[k] = perElement ? es : 4 * es, x.row[k] = 2 * es, x.el[k] = es;
            }
            for (const Bad& b : row.order) {
              if (!has(b.param)) continue;
              const int k = (b.param - OBJ0) % 3;
              int* slot = b.param >= OFF0 ? &x.off[k] : b.param >= EL0 ? &x.el[k] : b.param >= ROW0 ? &x.row[k] : &x.obj[k];
              *slot = b.param >= OFF0 ? vt::badOffset<T>(b.kind) : vt::badStride<T>(b.kind);
            }
            const VlkStatusCode st = call(fam, f, x);
            for (int s = 0; s < 2; ++s)
              for (int e = 0; e < 4; ++e) EXPECT_EQ(d[s][e], T(0)) << nameOf(fam, f);
            return st;
          },
          nameOf(fam, f));
    }
  }
}

// Nearly defective matrices with huge entries above a clustered diagonal
// (1 + 1e-6 r): their Schur forms have complex blocks whose small solves
// overflow in the products of the complex quotient. Every family and form
// returns finite vectors with a small residual ||op(A) v - lambda v|| /
// (||A|| ||v||), computed here in double, or stops with the one status the
// case allows: in double, the cases with the huge entries above the diagonal
// overflow in the QR sweeps and end in vlkStatusNotConverged. A case has at
// least one checked form unless every form stops so.
TYPED_TEST(EigenVectors, NearlyDefectiveHugeEntriesGiveFiniteVectors) {
  using T = TypeParam;
  struct Case {
    int n;
    unsigned seed;
    bool lower;  // the huge entries below the diagonal instead
  };
  const Case cases[] = {{5, 1, false}, {6, 1, false}, {6, 7, false}, {6, 3, true}, {7, 2, false}, {8, 5, true}};
  const T big = sizeof(T) == 4 ? T(1e20) : T(1e160);
  auto allowedStop = [](const Case& c) { return sizeof(T) == 8 && !c.lower ? vlkStatusNotConverged : vlkStatusOk; };
  for (const Case& c : cases) {
    std::mt19937 gen(c.seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    Mat<T> a(c.n, std::vector<T>(c.n, T(0)));
    for (int i = 0; i < c.n; ++i) {
      a[i][i] = T(1 + 1e-6 * u(gen));
      for (int j = i + 1; j < c.n; ++j) (c.lower ? a[j][i] : a[i][j]) = big;
    }
    double norm = 0;
    for (int i = 0; i < c.n; ++i)
      for (int j = 0; j < c.n; ++j) norm = std::max(norm, std::fabs(double(a[i][j])));
    const std::string name = "n=" + std::to_string(c.n) + " seed " + std::to_string(c.seed);
    int checked = 0, stopped = 0;
    for (Fam fam : kFams)
      for (MatForm f : kForms) {
        const std::string what = nameOf(fam, f) + " " + name;
        const Outputs<T> o = runForm(fam, f, std::vector<Mat<T>>{a});
        if (o.st != vlkStatusOk) {
          EXPECT_TRUE(allowedStop(c) != vlkStatusOk && o.st == allowedStop(c)) << what << " status " << o.st;
          ++stopped;
          continue;
        }
        ++checked;
        for (int s = 0; s < setsOf(fam); ++s) {
          const Mat<T>& v = o.v[s][0];
          const bool left = leftSet(fam, s);
          auto op = [&](int r, int k) { return double(left ? a[r][k] : a[k][r]); };
          for (int j = 0; j < c.n; ++j) {
            const bool pair = o.im[j] != T(0);
            const int jx = pair && o.im[j] < T(0) ? j - 1 : j;  // x of the pair, y beside it
            const double sg = !pair ? 0.0 : (left ? -1.0 : 1.0) * (o.im[j] < T(0) ? -1.0 : 1.0);
            std::complex<double> lambda(double(o.re[j]), double(o.im[j]));
            double res = 0, len = 0;
            std::vector<std::complex<double>> w(c.n);
            for (int r = 0; r < c.n; ++r) {
              ASSERT_TRUE(std::isfinite(v[r][jx]) && (!pair || std::isfinite(v[r][jx + 1]))) << what << " set " << s;
              w[r] = {double(v[r][jx]), pair ? sg * double(v[r][jx + 1]) : 0.0};
              len = vt::worse(len, std::abs(w[r]));
            }
            for (int r = 0; r < c.n; ++r) {
              std::complex<double> t = 0;
              for (int k = 0; k < c.n; ++k) t += op(r, k) * w[k];
              res = vt::worse(res, std::abs(t - lambda * w[r]));
            }
            EXPECT_GT(len, 0.0) << what << " set " << s << " column " << j;
            EXPECT_LT(res / (norm * len), 1e3 * c.n * std::numeric_limits<T>::epsilon())
                << what << " set " << s << " column " << j;
          }
        }
      }
    const int forms = int(std::size(kFams) * std::size(kForms));
    EXPECT_TRUE(checked > 0 || (allowedStop(c) != vlkStatusOk && stopped == forms)) << name << ": no form checked";
  }
}

}  // namespace
