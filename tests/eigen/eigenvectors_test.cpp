// EigenValuesVectors: both eigen-equations (A^T v = lambda v for dstRight,
// A u = lambda u for dstLeft) checked in long double for every form, layout
// and stride class, the values against LAPACK's dgeev, agreement of the forms
// of one kernel group bit for bit, the parallel road against the serial one
// bit for bit, the status merge of failing chunks, what a failure leaves,
// order 1 in place, the scratch extent, the mended limits and the argument
// checks.
#include <lapacke.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "checkorder.h"
#include "eigvectors_equations.h"
#include "square.h"
#include "vt.h"

namespace {

using vt::Layout;
using vt::MatForm;
template <class T>
using Mat = vt::Mat<T>;

#define VLKM_BOTH_FORWARD(T, S)                                                                                     \
  VlkStatusCode callM(const T* a, int ar, int ae, T* r, int rr, int re, T* l, int lr, int le, T* vr, T* vi, int n,  \
                      T* b) {                                                                                       \
    return vlkmEigenValuesVectors_m_##S(a, ar, ae, r, rr, re, l, lr, le, vr, vi, n, b);                             \
  }                                                                                                                 \
  VlkStatusCode callMP(const T** a, int ao, T** r, int ro, T** l, int lo, T* vr, T* vi, int n, T* b) {             \
    return vlkmEigenValuesVectors_m_##S##_P(a, ao, r, ro, l, lo, vr, vi, n, b);                                     \
  }                                                                                                                 \
  VlkStatusCode callMA(const T* a, int aO, int ar, int ae, T* r, int rO, int rr, int re, T* l, int lO, int lr,      \
                       int le, T* vr, T* vi, int n, int c, T* b) {                                                  \
    return vlkmEigenValuesVectors_ma_##S(a, aO, ar, ae, r, rO, rr, re, l, lO, lr, le, vr, vi, n, c, b);             \
  }                                                                                                                 \
  VlkStatusCode callMAL(const T** a, int ao, int ar, int ae, T** r, int ro, int rr, int re, T** l, int lo, int lr,  \
                        int le, T* vr, T* vi, int n, int c, T* b) {                                                 \
    return vlkmEigenValuesVectors_ma_##S##_L(a, ao, ar, ae, r, ro, rr, re, l, lo, lr, le, vr, vi, n, c, b);         \
  }                                                                                                                 \
  VlkStatusCode callMAP(const T** a, int ao, int aO, T** r, int ro, int rO, T** l, int lo, int lO, T* vr, T* vi,   \
                        int n, int c, T* b) {                                                                       \
    return vlkmEigenValuesVectors_ma_##S##_P(a, ao, aO, r, ro, rO, l, lo, lO, vr, vi, n, c, b);                     \
  }
VLKM_BOTH_FORWARD(float, 32f)
VLKM_BOTH_FORWARD(double, 64f)
#undef VLKM_BOTH_FORWARD

template <class T>
int bufElems(int n) {
  return n * (3 * n + 5);
}

// One call of form f.
template <class T>
VlkStatusCode call(MatForm f, const vt::Operand<T>& a, const vt::Operand<T>& r, const vt::Operand<T>& l, T* re,
                   T* im, T* buf) {
  const int n = a.shape().rows, c = a.shape().count;
  switch (f) {
    case MatForm::M:
      return callM(a.p(), a.rowStride(), a.elemStride(), r.p(), r.rowStride(), r.elemStride(), l.p(), l.rowStride(),
                   l.elemStride(), re, im, n, buf);
    case MatForm::MP:
      return callMP(a.cpp(), a.ptrOffset(), r.pp(), r.ptrOffset(), l.pp(), l.ptrOffset(), re, im, n, buf);
    case MatForm::MA:
      return callMA(a.p(), a.objStride(), a.rowStride(), a.elemStride(), r.p(), r.objStride(), r.rowStride(),
                    r.elemStride(), l.p(), l.objStride(), l.rowStride(), l.elemStride(), re, im, n, c, buf);
    case MatForm::MAL:
      return callMAL(a.cpp(), a.ptrOffset(), a.rowStride(), a.elemStride(), r.pp(), r.ptrOffset(), r.rowStride(),
                     r.elemStride(), l.pp(), l.ptrOffset(), l.rowStride(), l.elemStride(), re, im, n, c, buf);
    default:
      return callMAP(a.cpp(), a.ptrOffset(), a.objStride(), r.pp(), r.ptrOffset(), r.objStride(), l.pp(),
                     l.ptrOffset(), l.objStride(), re, im, n, c, buf);
  }
}

// Outputs of one call of form f on `mats` (the first matrix for the single
// forms); the destinations filled with 9 and the values with 8 before. The
// scratch `shift` bytes past a 16-byte boundary.
template <class T>
struct Both {
  VlkStatusCode st;
  std::vector<T> re, im;
  std::vector<Mat<T>> right, left;
};
template <class T>
Both<T> runBoth(MatForm f, const std::vector<Mat<T>>& mats, int variant = 0, int shift = 0) {
  const int n = int(mats[0].size()), count = vt::single(f) ? 1 : int(mats.size());
  vt::Operand<T> src(vt::squareShape(vt::layoutOf(f), n, count, variant, false));
  vt::Operand<T> r(vt::squareShape(vt::layoutOf(f), n, count, variant, true));
  vt::Operand<T> l(vt::squareShape(vt::layoutOf(f), n, count, (variant + 1) % 4, true));
  src.fill([&](int m, int i, int j) { return mats[m][i][j]; });
  r.fill([](int, int, int) { return T(9); });
  l.fill([](int, int, int) { return T(9); });
  std::vector<T> buf(bufElems<T>(n) + 8);
  char* at = reinterpret_cast<char*>(buf.data());
  at += (16 - reinterpret_cast<std::uintptr_t>(at) % 16) % 16 + shift;
  vt::Plain<T> re(n * count), im(n * count);
  for (int e = 0; e < n * count; ++e) re.set(e, T(8)), im.set(e, T(8));
  Both<T> o;
  o.st = call(f, src, r, l, re.data(), im.data(), reinterpret_cast<T*>(at));
  for (int e = 0; e < n * count; ++e) o.re.push_back(re.get(e)), o.im.push_back(im.get(e));
  for (int m = 0; m < count; ++m) o.right.push_back(vt::denseOf(r, m)), o.left.push_back(vt::denseOf(l, m));
  EXPECT_TRUE(src.canariesIntact() && r.canariesIntact() && l.canariesIntact()) << vt::name(f);
  return o;
}

template <class T>
std::vector<T> slice(const std::vector<T>& v, int m, int n) {
  return std::vector<T>(v.begin() + m * n, v.begin() + (m + 1) * n);
}

// Both sets of matrix m of a call satisfy their equations.
template <class T>
void expectBoth(const Mat<T>& a, const Both<T>& o, int m, const std::string& what) {
  const int n = int(a.size());
  vt::expectEigenEquations(a, slice(o.re, m, n), slice(o.im, m, n), o.right[m], false, what + " right");
  vt::expectEigenEquations(a, slice(o.re, m, n), slice(o.im, m, n), o.left[m], true, what + " left");
}

// Bit for bit, or (byValue) equal as values (the signs of zeros may differ).
template <class T>
void expectSame(const Both<T>& a, const Both<T>& b, std::size_t mats, bool byValue, const std::string& what) {
  ASSERT_EQ(a.st, b.st) << what;
  auto same = [&](T x, T y) { return byValue ? (x == y || (std::isnan(x) && std::isnan(y))) : vt::sameBits(x, y); };
  const std::size_t n = a.right[0].size();
  for (std::size_t e = 0; e < mats * n; ++e) {
    EXPECT_TRUE(same(a.re[e], b.re[e])) << what << " re " << e;
    EXPECT_TRUE(same(a.im[e], b.im[e])) << what << " im " << e;
  }
  for (std::size_t m = 0; m < mats; ++m)
    for (std::size_t r = 0; r < n; ++r)
      for (std::size_t j = 0; j < n; ++j) {
        EXPECT_TRUE(same(a.right[m][r][j], b.right[m][r][j])) << what << " right m" << m << " " << r << j;
        EXPECT_TRUE(same(a.left[m][r][j], b.left[m][r][j])) << what << " left m" << m << " " << r << j;
      }
}

// Kernel groups: float: the single-matrix kernels, the arrays; double: the
// standard single matrix, the pointer-per-element one, the standard array,
// the pointer-per-object and pointer-per-element arrays. `sibling`: the lead
// whose results equal this group's up to the signs of zeros (float: the
// arrays and the single-matrix kernels; double: the two single matrices).
template <class T>
MatForm groupLead(MatForm f) {
  if (sizeof(T) == 4) return vt::single(f) ? MatForm::M : MatForm::MA;
  return f == MatForm::MAP ? MatForm::MAL : f;
}
template <class T>
MatForm sibling(MatForm f) {
  if (sizeof(T) == 4) return MatForm::M;
  return f == MatForm::MP ? MatForm::M : groupLead<T>(f);
}

template <class T>
class BothSets : public ::testing::Test {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(BothSets, Types);

constexpr MatForm kForms[] = {MatForm::M, MatForm::MP, MatForm::MA, MatForm::MAL, MatForm::MAP};

// Orders 1 to 12, uniform, integer and sparse integer matrices, every form,
// layout and stride class: both sets satisfy their equations; every form
// gives the bits of the lead of its kernel group, and the values of its
// sibling group's lead.
TYPED_TEST(BothSets, EquationsAndGroups) {
  using T = TypeParam;
  std::mt19937 g(31);
  for (int n = 1; n <= 12; ++n)
    for (int kind : {0, 1, 3}) {
      std::vector<Mat<T>> mats(3, Mat<T>(n, std::vector<T>(n)));
      for (auto& m : mats) vt::fillKind(m, kind, g);
      for (MatForm f : kForms) {
        const std::string what = std::string(vt::name(f)) + " n=" + std::to_string(n) + " kind " + std::to_string(kind);
        const std::size_t count = vt::single(f) ? 1 : 3;
        const Both<T> lead = runBoth(groupLead<T>(f), mats);
        const Both<T> sib = runBoth(sibling<T>(f), mats);
        ASSERT_EQ(lead.st, vlkStatusOk) << what;
        if (f == groupLead<T>(f))
          for (std::size_t m = 0; m < count; ++m) expectBoth(mats[m], lead, int(m), what);
        for (int variant = 0; variant < 4; ++variant) {
          const Both<T> o = runBoth(f, mats, variant);
          expectSame(o, lead, count, false, what + " v" + std::to_string(variant));
        }
        expectSame(lead, sib, std::min(count, sib.right.size()), true, what + " sibling");
      }
    }
}

// The values against LAPACK's dgeev (as multisets, within a rounding bound),
// orders 1 to 12.
TYPED_TEST(BothSets, ValuesAgainstLapack) {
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
      for (MatForm f : kForms) {
        const Both<T> o = runBoth(f, std::vector<Mat<T>>{a});
        ASSERT_EQ(o.st, vlkStatusOk) << vt::name(f) << " n=" << n;
        std::vector<bool> used(n, false);
        const double tol = (sizeof(T) == 4 ? 1e-3 : 1e-9) * std::max(norm, 1.0);
        for (int j = 0; j < n; ++j) {
          int best = -1;
          double dist = 0;
          for (int k = 0; k < n; ++k) {
            const double d = std::abs(std::complex<double>(o.re[j], o.im[j]) - std::complex<double>(wr[k], wi[k]));
            if (!used[k] && (best < 0 || d < dist)) best = k, dist = d;
          }
          used[best] = true;
          EXPECT_LE(dist, tol) << vt::name(f) << " n=" << n << " value " << j;
        }
      }
    }
}

// Order 1: both destinations 1, Re the source bits, Im +0, the scratch
// untouched; also with either destination in the source's memory.
TYPED_TEST(BothSets, OrderOneInPlace) {
  using T = TypeParam;
  for (MatForm f : kForms)
    for (int over = 0; over < 3; ++over) {  // 0: separate, 1: right over the source, 2: left over it
      const int count = vt::single(f) ? 1 : 3;
      vt::Operand<T> src(vt::squareShape(vt::layoutOf(f), 1, count, 1, false));
      vt::Operand<T> r(vt::squareShape(vt::layoutOf(f), 1, count, 1, true));
      vt::Operand<T> l(vt::squareShape(vt::layoutOf(f), 1, count, 2, true));
      src.fill([](int m, int, int) { return m == 1 ? -T(0) : T(m + 2); });
      vt::Plain<T> re(count), im(count), buf(4);
      for (int e = 0; e < 4; ++e) buf.set(e, T(e + 11));
      ASSERT_EQ(call(f, src, over == 1 ? src : r, over == 2 ? src : l, re.data(), im.data(), buf.data()), vlkStatusOk);
      for (int m = 0; m < count; ++m) {
        EXPECT_TRUE(vt::sameBits(re.get(m), m == 1 ? -T(0) : T(m + 2))) << vt::name(f) << " " << over;
        EXPECT_TRUE(vt::sameBits(im.get(m), T(0)));
        EXPECT_EQ((over == 1 ? src : r).get(m, 0, 0), T(1));
        EXPECT_EQ((over == 2 ? src : l).get(m, 0, 0), T(1));
      }
      for (int e = 0; e < 4; ++e) EXPECT_EQ(buf.get(e), T(e + 11));
    }
}

// Scratch: nothing at or after element 3n^2 + 3n is touched.
TYPED_TEST(BothSets, ScratchExtent) {
  using T = TypeParam;
  std::mt19937 g(41);
  for (int n : {2, 3, 6, 9})
    for (MatForm f : kForms) {
      std::vector<Mat<T>> mats(2, Mat<T>(n, std::vector<T>(n)));
      for (auto& m : mats) vt::fillKind(m, 0, g);
      const int count = vt::single(f) ? 1 : 2;
      vt::Operand<T> src(vt::squareShape(vt::layoutOf(f), n, count, 0, false));
      vt::Operand<T> r(vt::squareShape(vt::layoutOf(f), n, count, 0, true));
      vt::Operand<T> l(vt::squareShape(vt::layoutOf(f), n, count, 1, true));
      src.fill([&](int m, int i, int j) { return mats[m][i][j]; });
      vt::Plain<T> re(n * count), im(n * count), buf(bufElems<T>(n));
      for (int e = 0; e < bufElems<T>(n); ++e) buf.set(e, T(-7));
      ASSERT_EQ(call(f, src, r, l, re.data(), im.data(), buf.data()), vlkStatusOk);
      for (int e = 3 * n * n + 3 * n; e < bufElems<T>(n); ++e) EXPECT_EQ(buf.get(e), T(-7)) << vt::name(f) << n;
    }
}

// A matrix that never converges (NaN entries), serially: values only of the
// blocks that split off, both destinations untouched; in an array the earlier
// matrices complete and the later ones untouched.
TYPED_TEST(BothSets, NotConvergedSerially) {
  using T = TypeParam;
  const T nan = std::numeric_limits<T>::quiet_NaN();
  const Mat<T> good = {{1, 2, 0, 1}, {0, 3, 1, 0}, {2, 0, 1, 1}, {1, 1, 0, 2}};
  const Mat<T> bad(4, std::vector<T>(4, nan));
  for (MatForm f : kForms) {
    const Both<T> alone = runBoth(f, std::vector<Mat<T>>{good});
    const Both<T> o = runBoth(f, std::vector<Mat<T>>{vt::single(f) ? bad : good, bad, good});
    EXPECT_EQ(o.st, vlkStatusNotConverged) << vt::name(f);
    const std::size_t failing = vt::single(f) ? 0 : 1;
    for (std::size_t m = 0; m < o.right.size(); ++m)
      for (int j = 0; j < 4; ++j) {
        if (m < failing) {
          EXPECT_TRUE(vt::sameBits(o.re[m * 4 + j], alone.re[j])) << vt::name(f);
          for (int r = 0; r < 4; ++r)
            EXPECT_TRUE(vt::sameBits(o.right[m][r][j], alone.right[0][r][j]) &&
                        vt::sameBits(o.left[m][r][j], alone.left[0][r][j]))
                << vt::name(f);
          continue;
        }
        if (m > failing) {
          EXPECT_EQ(o.re[m * 4 + j], T(8)) << vt::name(f);
          EXPECT_EQ(o.im[m * 4 + j], T(8)) << vt::name(f);
        }
        for (int r = 0; r < 4; ++r)
          EXPECT_TRUE(o.right[m][r][j] == T(9) && o.left[m][r][j] == T(9)) << vt::name(f) << " m" << m;
      }
  }
}

// The road: above the work measure order*(3*order + 1)*count = 500 the array
// forms ask for the thread count once, at or below it never; the parallel
// road gives the serial road's bits (scratch slices at 16-byte boundaries like
// the caller's buffer), with one thread and with a team.
TYPED_TEST(BothSets, ParallelRoadMatchesSerial) {
  using T = TypeParam;
  std::mt19937 g(43);
  for (auto [n, count] : {std::pair<int, int>{4, 9}, {4, 10}, {2, 35}, {2, 36}, {6, 24}, {9, 12}}) {
    std::vector<Mat<T>> mats(count, Mat<T>(n, std::vector<T>(n)));
    for (auto& m : mats) vt::fillKind(m, 0, g);
    const bool parallel = n * (3 * n + 1) * count > 500;
    for (MatForm f : {MatForm::MA, MatForm::MAL, MatForm::MAP}) {
      const std::string what = std::string(vt::name(f)) + " n=" + std::to_string(n) + " count " + std::to_string(count);
      Both<T> one, team;
      {
        vt::ThreadCount tc(1);
        one = runBoth(f, mats);
      }
      {
        vt::ThreadCount tc(4);
        EXPECT_EQ(vt::queriesDuring([&] { team = runBoth(f, mats); }), parallel ? 1 : 0) << what;
      }
      ASSERT_EQ(one.st, vlkStatusOk) << what;
      expectSame(team, one, count, false, what);
    }
  }
}

// Two failing chunks (NaN matrices in the first and third chunk of a team of
// four): the call reports NotConverged; the chunks without a failure are
// complete; in a failing chunk the matrices before the failure are complete
// and those after it untouched.
TYPED_TEST(BothSets, StatusMergeOfTwoFailingChunks) {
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
    const Both<T> o = runBoth(f, mats);
    EXPECT_EQ(o.st, vlkStatusNotConverged) << vt::name(f);
    for (int m = 0; m < count; ++m) {
      const int t = int(std::upper_bound(start.begin(), start.end(), m) - start.begin()) - 1;
      const int bad = t == 0 ? bad0 : t == team - 1 ? bad1 : count;
      if (m < bad) {
        const Both<T> alone = runBoth(f, std::vector<Mat<T>>{mats[m]});
        expectSame(Both<T>{alone.st, slice(o.re, m, n), slice(o.im, m, n), {o.right[m]}, {o.left[m]}}, alone, 1,
                   false, std::string(vt::name(f)) + " m" + std::to_string(m));
      } else {
        for (int r = 0; r < n; ++r)
          for (int j = 0; j < n; ++j)
            EXPECT_TRUE(o.right[m][r][j] == T(9) && o.left[m][r][j] == T(9)) << vt::name(f) << " m" << m;
        if (m > bad) {
          for (int j = 0; j < n; ++j) EXPECT_EQ(o.re[m * n + j], T(8)) << vt::name(f) << " m" << m;
        }
      }
    }
  }
}

// Limits that need the mends: entries whose squares leave the float range
// (1e20 times (1, 2, 3; 4, 5, 6; 7, 8, 10), a random 5x5 at 2^66), a double
// matrix whose entries lie below the float range (1e-40: the float-rounded
// start vector has no divisor), a nearly defective float block whose raw
// first-set column overflows its squares, and a left-set substitution that
// would overflow without its guard: Ok with both sets' equations, every form.
TYPED_TEST(BothSets, MendedLimits) {
  using T = TypeParam;
  std::mt19937 g(53);
  const double base[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 10}};
  std::vector<Mat<T>> cases;
  Mat<T> a3(3, std::vector<T>(3));
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) a3[r][c] = T(base[r][c] * 1e20);
  cases.push_back(a3);
  Mat<T> a5(5, std::vector<T>(5));
  for (auto& row : a5)
    for (T& x : row) x = T(vt::uniform<double>(g) * 0x1p66);
  cases.push_back(a5);
  if (sizeof(T) == 8) {
    Mat<T> t(6, std::vector<T>(6));
    for (auto& row : t)
      for (T& x : row) x = T(vt::uniform<double>(g) * 1e-40);
    cases.push_back(t);
  }
  cases.push_back({{1, T(1e30)}, {0, T(1.000001)}});
  const T b = sizeof(T) == 4 ? T(1e20) : T(1e200), d = T(1e-6);
  cases.push_back({{1, 0, 0}, {b, T(1) + d, 0}, {b, b, T(1) + T(2) * d}});
  for (std::size_t k = 0; k < cases.size(); ++k)
    for (MatForm f : kForms) {
      const Both<T> o = runBoth(f, std::vector<Mat<T>>{cases[k], cases[k]});
      ASSERT_EQ(o.st, vlkStatusOk) << vt::name(f) << " case " << k;
      for (std::size_t m = 0; m < o.right.size(); ++m)
        expectBoth(cases[k], o, int(m), std::string(vt::name(f)) + " case " + std::to_string(k));
    }
}

// Check order of every form: a failed check writes nothing.
TYPED_TEST(BothSets, Checks) {
  using T = TypeParam;
  const int n = 2, es = int(sizeof(T));
  T src[4] = {1, 2, 3, 4}, dr[4] = {0, 0, 0, 0}, dl[4] = {0, 0, 0, 0}, re[2], im[2], buf[32];
  const T* sp[4] = {src, src + 1, src + 2, src + 3};
  T* rp[4] = {dr, dr + 1, dr + 2, dr + 3};
  T* lp[4] = {dl, dl + 1, dl + 2, dl + 3};
  const T* sl[1] = {src};
  T* rl[1] = {dr};
  T* ll[1] = {dl};
  enum { NS, NB, NRe, NIm, NR, NL, O, C, S1, S2, S3, S4, S5, S6, S7, S8, S9, F1, F2, F3 };
  using vt::Step;
  auto bs = [](const std::vector<int>& b, int id, int good, int k) { return vt::has(b, id) ? vt::badStride<T>(k) : good; };
  auto bo = [](const std::vector<int>& b, int id, int k) { return vt::has(b, id) ? vt::badOffset<T>(k) : 0; };
  auto ptr = [](const std::vector<int>& b, int id, auto p) { return vt::has(b, id) ? decltype(p)(nullptr) : p; };
  auto unchanged = [&] { return dr[0] == T(0) && dl[3] == T(0); };
  auto nn = [&](const std::vector<int>& b) { return vt::has(b, O) ? 0 : n; };
  auto cc = [&](const std::vector<int>& b) { return vt::has(b, C) ? 0 : 1; };
  auto order = [&](std::vector<Step> extra, bool array) {
    std::vector<Step> v = {{NS, vlkStatusNullPointer}, {NB, vlkStatusNullPointer}, {NRe, vlkStatusNullPointer},
                           {NIm, vlkStatusNullPointer}, {NR, vlkStatusNullPointer}, {NL, vlkStatusNullPointer},
                           {O, vlkStatusBadSize}};
    if (array) v.push_back({C, vlkStatusBadCount});
    v.insert(v.end(), extra.begin(), extra.end());
    return v;
  };
  const VlkStatusCode bst = vlkStatusBadStride, bof = vlkStatusBadPtrOffset;
  vt::expectOrder(order({{S1, bst}, {S2, bst}, {S3, bst}, {S4, bst}, {S5, bst}, {S6, bst}}, false),
                  [&](const std::vector<int>& b) {
                    const VlkStatusCode st = callM(
                        ptr(b, NS, (const T*)src), bs(b, S1, 2 * es, 0), bs(b, S2, es, 1), ptr(b, NR, (T*)dr),
                        bs(b, S3, 2 * es, 2), bs(b, S4, es, 3), ptr(b, NL, (T*)dl), bs(b, S5, 2 * es, 0),
                        bs(b, S6, es, 1), ptr(b, NRe, (T*)re), ptr(b, NIm, (T*)im), nn(b), ptr(b, NB, (T*)buf));
                    EXPECT_TRUE(unchanged());
                    return st;
                  },
                  "m");
  vt::expectOrder(order({{F1, bof}, {F2, bof}, {F3, bof}}, false),
                  [&](const std::vector<int>& b) {
                    const VlkStatusCode st =
                        callMP(ptr(b, NS, (const T**)sp), bo(b, F1, 0), ptr(b, NR, (T**)rp), bo(b, F2, 1),
                               ptr(b, NL, (T**)lp), bo(b, F3, 0), ptr(b, NRe, (T*)re), ptr(b, NIm, (T*)im), nn(b),
                               ptr(b, NB, (T*)buf));
                    EXPECT_TRUE(unchanged());
                    return st;
                  },
                  "m_P");
  vt::expectOrder(
      order({{S1, bst}, {S2, bst}, {S3, bst}, {S4, bst}, {S5, bst}, {S6, bst}, {S7, bst}, {S8, bst}, {S9, bst}}, true),
      [&](const std::vector<int>& b) {
        const VlkStatusCode st =
            callMA(ptr(b, NS, (const T*)src), bs(b, S1, 4 * es, 0), bs(b, S2, 2 * es, 1), bs(b, S3, es, 2),
                   ptr(b, NR, (T*)dr), bs(b, S4, 4 * es, 3), bs(b, S5, 2 * es, 0), bs(b, S6, es, 1), ptr(b, NL, (T*)dl),
                   bs(b, S7, 4 * es, 2), bs(b, S8, 2 * es, 3), bs(b, S9, es, 0), ptr(b, NRe, (T*)re),
                   ptr(b, NIm, (T*)im), nn(b), cc(b), ptr(b, NB, (T*)buf));
        EXPECT_TRUE(unchanged());
        return st;
      },
      "ma");
  // Pointer-per-object: both destination offsets before any destination stride.
  vt::expectOrder(
      order({{F1, bof}, {S1, bst}, {S2, bst}, {F2, bof}, {F3, bof}, {S3, bst}, {S4, bst}, {S5, bst}, {S6, bst}}, true),
      [&](const std::vector<int>& b) {
        const VlkStatusCode st =
            callMAL(ptr(b, NS, (const T**)sl), bo(b, F1, 0), bs(b, S1, 2 * es, 1), bs(b, S2, es, 2),
                    ptr(b, NR, (T**)rl), bo(b, F2, 1), bs(b, S3, 2 * es, 3), bs(b, S5, es, 0), ptr(b, NL, (T**)ll),
                    bo(b, F3, 0), bs(b, S4, 2 * es, 1), bs(b, S6, es, 2), ptr(b, NRe, (T*)re), ptr(b, NIm, (T*)im),
                    nn(b), cc(b), ptr(b, NB, (T*)buf));
        EXPECT_TRUE(unchanged());
        return st;
      },
      "ma_L");
  vt::expectOrder(order({{F1, bof}, {S1, bst}, {F2, bof}, {F3, bof}, {S2, bst}, {S3, bst}}, true),
                  [&](const std::vector<int>& b) {
                    const VlkStatusCode st =
                        callMAP(ptr(b, NS, (const T**)sp), bo(b, F1, 0), bs(b, S1, es, 1), ptr(b, NR, (T**)rp),
                                bo(b, F2, 1), bs(b, S2, es, 2), ptr(b, NL, (T**)lp), bo(b, F3, 0), bs(b, S3, es, 3),
                                ptr(b, NRe, (T*)re), ptr(b, NIm, (T*)im), nn(b), cc(b), ptr(b, NB, (T*)buf));
                    EXPECT_TRUE(unchanged());
                    return st;
                  },
                  "ma_P");
}

}  // namespace
