// LUDecomp: every export against a test-side transcription of the two
// elimination algorithms (general order; orders 3 to 6 on a working copy),
// bit for bit, including what a singular matrix leaves in memory; a
// reconstruction P*A = L*U; worked examples; in-place use; the road choice;
// the parallel status merge; the argument checks.
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "square.h"
#include "vt.h"

namespace {

using vt::Layout;
using Form = vt::MatForm;
using vt::denseAll;
using vt::layoutOf;
using vt::name;
using vt::single;
using vt::chunksOf;
using vt::teamFor;

// ---- transcriptions ------------------------------------------------------------
// Result of factoring one dense row-major matrix: status, the values the
// algorithm holds when it returns, the pivot array, and which destination rows
// the call has written (the pointer-per-element form of orders 3..6 writes
// everything or nothing).
template <class T>
struct Ref {
  VlkStatusCode st = vlkStatusOk;
  std::vector<T> a;
  std::vector<int> piv;
  std::vector<bool> written;
};

// Any order: the eliminations of the copy, element (row, col) at at(row, col)
// and the pivot array at p (the identity); fails a pivot magnitude <= epsilon;
// the exchange follows the test.
template <class T, class At>
VlkStatusCode eliminateGeneral(At&& at, int* p, int n) {
  const T tol = std::numeric_limits<T>::epsilon();
  for (int k = 0; k + 1 < n; ++k) {
    int best = k;
    T big = std::fabs(at(p[k], k));
    for (int i = k + 1; i < n; ++i)
      if (std::fabs(at(p[i], k)) > big) big = std::fabs(at(p[i], k)), best = i;
    if (big <= tol) return vlkStatusSingular;
    std::swap(p[k], p[best]);
    const T w = T(1) / at(p[k], k);
    for (int i = k + 1; i < n; ++i) at(p[i], k) = at(p[i], k) * w;
    for (int i = k + 1; i < n; ++i)
      for (int j = k + 1; j < n; ++j) at(p[i], j) = at(p[i], j) - at(p[k], j) * at(p[i], k);
  }
  return std::fabs(at(p[n - 1], n - 1)) <= tol ? vlkStatusSingular : vlkStatusOk;
}
// Any order on a dense copy.
template <class T>
Ref<T> refGeneral(std::vector<T> a, int n) {
  Ref<T> r;
  r.piv.resize(n);
  for (int i = 0; i < n; ++i) r.piv[i] = i;
  r.written.assign(n, true);
  r.st = eliminateGeneral<T>([&](int row, int col) -> T& { return a[std::size_t(row) * n + col]; }, r.piv.data(), n);
  r.a = a;
  return r;
}

// Orders 3..6: fails a magnitude < 2*min, the exchange precedes the test, the
// last multiplier is a quotient; rows reach the destination when final.
template <class T>
Ref<T> refUnrolled(std::vector<T> a, int n, bool perElement) {
  const T tol = 2 * std::numeric_limits<T>::min();
  Ref<T> r;
  r.piv.resize(n);
  for (int i = 0; i < n; ++i) r.piv[i] = i;
  r.written.assign(n, false);
  auto at = [&](int row, int col) -> T& { return a[std::size_t(row) * n + col]; };
  std::vector<int>& p = r.piv;
  auto fail = [&] {
    r.st = vlkStatusSingular;
    if (perElement) r.written.assign(n, false);
    r.a = a;
    return r;
  };
  for (int k = 0; k + 1 < n; ++k) {
    int best = k;
    T big = std::fabs(at(p[k], k));
    for (int i = k + 1; i < n; ++i)
      if (std::fabs(at(p[i], k)) > big) big = std::fabs(at(p[i], k)), best = i;
    std::swap(p[k], p[best]);
    if (big < tol) return fail();
    r.written[p[k]] = true;
    if (k < n - 2) {
      const T rc = T(1) / at(p[k], k);
      for (int i = k + 1; i < n; ++i) at(p[i], k) = at(p[i], k) * rc;
    } else {
      at(p[n - 1], k) = at(p[n - 1], k) / at(p[k], k);
    }
    for (int i = k + 1; i < n; ++i)
      for (int j = k + 1; j < n; ++j) at(p[i], j) = at(p[i], j) - at(p[i], k) * at(p[k], j);
  }
  if (std::fabs(at(p[n - 1], n - 1)) < tol) return fail();
  r.written.assign(n, true);
  r.a = a;
  return r;
}

template <class T>
Ref<T> refLU(const std::vector<T>& a, int n, bool perElement) {
  return n >= 3 && n <= 6 ? refUnrolled(a, n, perElement) : refGeneral(a, n);
}

// ---- calling the exports ------------------------------------------------------------
// The exports of one element type.
template <class T>
struct Api;
template <>
struct Api<float> {
  static constexpr auto m = vlkmLUDecomp_m_32f;
  static constexpr auto mP = vlkmLUDecomp_m_32f_P;
  static constexpr auto ma = vlkmLUDecomp_ma_32f;
  static constexpr auto maL = vlkmLUDecomp_ma_32f_L;
  static constexpr auto maP = vlkmLUDecomp_ma_32f_P;
};
template <>
struct Api<double> {
  static constexpr auto m = vlkmLUDecomp_m_64f;
  static constexpr auto mP = vlkmLUDecomp_m_64f_P;
  static constexpr auto ma = vlkmLUDecomp_ma_64f;
  static constexpr auto maL = vlkmLUDecomp_ma_64f_L;
  static constexpr auto maP = vlkmLUDecomp_ma_64f_P;
};

template <class T>
VlkStatusCode call(Form f, const vt::Operand<T>& s, const vt::Operand<T>& d, int* piv, int n, int count) {
  using A = Api<T>;
  switch (f) {
    case Form::M:
      return A::m(reinterpret_cast<const T*>(s.addr(0, 0, 0)), s.rowStride(), s.elemStride(), piv,
                  reinterpret_cast<T*>(d.addr(0, 0, 0)), d.rowStride(), d.elemStride(), n);
    case Form::MP: return A::mP(s.cpp(), s.ptrOffset(), piv, d.pp(), d.ptrOffset(), n);
    case Form::MA:
      return A::ma(s.p(), s.objStride(), s.rowStride(), s.elemStride(), piv, d.p(), d.objStride(), d.rowStride(),
                   d.elemStride(), n, count);
    case Form::MAL:
      return A::maL(s.cpp(), s.ptrOffset(), s.rowStride(), s.elemStride(), piv, d.pp(), d.ptrOffset(),
                    d.rowStride(), d.elemStride(), n, count);
    default:
      return A::maP(s.cpp(), s.ptrOffset(), s.objStride(), piv, d.pp(), d.ptrOffset(), d.objStride(), n, count);
  }
}

// Expected outcome per matrix: a reference, or nothing for a matrix the run
// must leave untouched. Matrices of each run [start, start+len) stop at the
// run's first singular matrix.
template <class T>
std::vector<std::optional<Ref<T>>> expected(const vt::Operand<T>& src, int n, int count, bool perElement,
                                            const std::vector<int>& runLens) {
  std::vector<std::optional<Ref<T>>> want(count);
  int m = 0;
  for (int len : runLens) {
    bool stopped = false;
    for (int i = 0; i < len; ++i, ++m) {
      if (stopped) continue;
      want[m] = refLU(src.dense(m), n, perElement);
      stopped = want[m]->st != vlkStatusOk;
    }
  }
  return want;
}

template <class T>
VlkStatusCode statusOf(const std::vector<std::optional<Ref<T>>>& want) {
  for (const auto& w : want)
    if (w && w->st != vlkStatusOk) return w->st;
  return vlkStatusOk;
}

constexpr int kPivCanary = int(0xA7A7A7A7u);

// Compares the destination and pivots with the expectation; `before` holds the
// destination's dense contents before the call.
template <class T>
::testing::AssertionResult matches(const vt::Operand<T>& dst, const vt::Plain<int>& piv,
                                   const std::vector<std::vector<T>>& before,
                                   const std::vector<std::optional<Ref<T>>>& want, int n) {
  for (std::size_t m = 0; m < want.size(); ++m) {
    for (int k = 0; k < n; ++k) {
      const int got = piv.get(m * n + k);
      const int exp = want[m] ? want[m]->piv[k] : kPivCanary;
      if (got != exp)
        return ::testing::AssertionFailure() << "matrix " << m << " pivot " << k << ": " << got << " want " << exp;
    }
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) {
        const bool w = want[m] && want[m]->written[r];
        const T exp = w ? want[m]->a[std::size_t(r) * n + c] : before[m][std::size_t(r) * n + c];
        const T got = dst.get(int(m), r, c);
        if (!vt::sameBits(got, exp))
          return ::testing::AssertionFailure() << "matrix " << m << " (" << r << "," << c << ") " << got << " want "
                                               << exp << (w ? " (written)" : " (untouched)");
      }
  }
  if (!dst.canariesIntact()) return ::testing::AssertionFailure() << "bytes outside the elements written";
  return ::testing::AssertionSuccess();
}

// Random matrices: half of them uniform, half small integers in [-2, 2] (ties,
// exact zeros and singular matrices of every kind).
template <class T>
void fillRandom(vt::Operand<T>& a, std::mt19937& g) {
  std::vector<bool> ints(a.shape().count);
  for (std::size_t m = 0; m < ints.size(); ++m) ints[m] = g() % 2 == 0;
  a.fill([&](int m, int, int) { return ints[m] ? vt::smallInt<T>(g, -2, 2) : vt::uniform<T>(g, -4, 4); });
}

template <class T>
class LUDecompTest : public vt::ThreadsFixture {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(LUDecompTest, Types);

constexpr Form kForms[] = {Form::M, Form::MP, Form::MA, Form::MAL, Form::MAP};

// ---- bit-exact runs, serial -----------------------------------------------------------
TYPED_TEST(LUDecompTest, SerialMatchesTranscription) {
  using T = TypeParam;
  std::mt19937 g(3);
  this->threads(1);
  for (Form f : kForms)
    for (int n = 1; n <= 12; ++n)
      for (int variant = 0; variant < 4; ++variant) {
        const int count = single(f) ? 1 : 5;
        const Layout l = layoutOf(f);
        vt::Operand<T> src(vt::squareShape(l, n, count, variant, false)), dst(vt::squareShape(l, n, count, variant, true));
        fillRandom(src, g);
        vt::Plain<int> piv(std::size_t(n) * count);
        const auto before = denseAll(dst);
        const auto want = expected(src, n, count, l == Layout::P, {count});
        const auto srcBytes = src.snapshot();
        ASSERT_EQ(call(f, src, dst, piv.data(), n, count), statusOf(want)) << name(f) << " n=" << n;
        EXPECT_TRUE(matches(dst, piv, before, want, n)) << name(f) << " n=" << n << " " << dst.shape().str();
        EXPECT_TRUE(src.snapshot() == srcBytes) << "source changed";
      }
}

// ---- bit-exact runs, parallel: each chunk stops at its own first failure ------------------
TYPED_TEST(LUDecompTest, ParallelChunksMatchTranscription) {
  using T = TypeParam;
  std::mt19937 g(4);
  for (int threads : {2, 3}) {
    this->threads(threads);
    const int team = teamFor(threads);
    for (Form f : {Form::MA, Form::MAL, Form::MAP})
      for (int n = 1; n <= 12; ++n)
        for (int variant : {0, 3}) {
          const int count = 1000 / (n * n) + 1 + 2 * n;  // measure above the threshold
          const Layout l = layoutOf(f);
          vt::Operand<T> src(vt::squareShape(l, n, count, variant, false)), dst(vt::squareShape(l, n, count, variant, true));
          fillRandom(src, g);
          vt::Plain<int> piv(std::size_t(n) * count);
          const auto before = denseAll(dst);
          const auto want = expected(src, n, count, l == Layout::P, chunksOf(count, team));
          VlkStatusCode st = vlkStatusOk;
          EXPECT_EQ(vt::queriesDuring([&] { st = call(f, src, dst, piv.data(), n, count); }), 1);
          ASSERT_EQ(st, statusOf(want)) << name(f) << " n=" << n;
          EXPECT_TRUE(matches(dst, piv, before, want, n)) << name(f) << " n=" << n << " threads=" << threads;
        }
  }
}

// ---- reconstruction ---------------------------------------------------------------------
TYPED_TEST(LUDecompTest, FactorsReconstructPermutedSource) {
  using T = TypeParam;
  std::mt19937 g(9);
  this->threads(1);
  const double eps = std::numeric_limits<T>::epsilon();
  for (Form f : {Form::M, Form::MAP})
    for (int n = 1; n <= 12; ++n) {
      const Layout l = layoutOf(f);
      vt::Operand<T> src(vt::squareShape(l, n, 1, 1, false)), dst(vt::squareShape(l, n, 1, 1, true));
      src.fill([&](int, int, int) { return vt::uniform<T>(g, -10, 10); });
      vt::Plain<int> piv(n);
      ASSERT_EQ(call(f, src, dst, piv.data(), n, 1), vlkStatusOk);
      std::vector<int> p(n);
      for (int k = 0; k < n; ++k) p[k] = piv.get(k);
      std::vector<int> sorted = p;
      std::sort(sorted.begin(), sorted.end());
      for (int k = 0; k < n; ++k) ASSERT_EQ(sorted[k], k) << "not a permutation";
      double norm = 0;
      for (int r = 0; r < n; ++r) {
        double row = 0;
        for (int c = 0; c < n; ++c) row += std::fabs(double(src.get(0, r, c)));
        norm = std::max(norm, row);
      }
      for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j) {
          double s = 0;  // (L*U)(k, j)
          for (int i = 0; i <= std::min(k, j); ++i) {
            const double lki = i == k ? 1.0 : double(dst.get(0, p[k], i));
            s += lki * double(dst.get(0, p[i], j));
          }
          EXPECT_NEAR(s, double(src.get(0, p[k], j)), 4.0 * n * eps * norm) << name(f) << " n=" << n;
        }
    }
}

// ---- worked examples --------------------------------------------------------------------
struct Case {
  const char* what;
  int n;
  std::vector<double> a;         // row-major source
  VlkStatusCode st;
  std::vector<int> piv;          // empty: not checked
  std::vector<int> rows;         // rows a failing order 3..6 has written (standard layouts)
  std::vector<double> dst;       // expected values of written rows; empty: not checked
};

template <class T>
std::vector<Case> cases() {
  using L = std::numeric_limits<T>;
  const bool f32 = sizeof(T) == 4;
  const double eps = L::epsilon(), tolU = 2 * double(L::min());
  const double belowU = double(std::nextafter(T(tolU), T(0))), aboveEps = double(std::nextafter(T(eps), T(1)));
  const double half = double(L::min()), tiny = f32 ? 1e-30 : 1e-300;
  const double nan = L::quiet_NaN();
  const VlkStatusCode ok = vlkStatusOk, sing = vlkStatusSingular;
  std::vector<Case> v = {
      {"order 1, 1e-8", 1, {1e-8}, f32 ? sing : ok, {0}, {}, {}},
      {"order 1, epsilon fails", 1, {-eps}, sing, {0}, {}, {-eps}},
      {"order 1, above epsilon", 1, {aboveEps}, ok, {0}, {}, {aboveEps}},
      {"order 2 tie keeps first", 2, {2, 1, -2, 3}, ok, {0, 1}, {}, {2, 1, -1, 4}},
      {"order 2 last element zero", 2, {1, 2, 2, 4}, sing, {1, 0}, {}, {0.5, 0, 2, 4}},
      {"order 2 column equal to epsilon fails", 2, {eps, 1, 0, 1}, sing, {0, 1}, {}, {eps, 1, 0, 1}},
      {"order 2 column above epsilon", 2, {aboveEps, 1, 0, 1}, ok, {0, 1}, {}, {aboveEps, 1, 0, 1}},
      {"order 2 failing column keeps its order", 2, {eps / 4, 1, eps / 2, 1}, sing, {0, 1}, {},
       {eps / 4, 1, eps / 2, 1}},
      {"order 2 of 1e-10", 2, {1e-10, 0, 0, 1e-10}, f32 ? sing : ok, {0, 1}, {}, {}},
      {"column equal to tolerance passes", 3, {tolU, 0, 0, 0, 1, 0, 0, 0, 1}, ok, {0, 1, 2}, {},
       {tolU, 0, 0, 0, 1, 0, 0, 0, 1}},
      {"column below tolerance", 3, {belowU, 0, 0, 0, 1, 0, 0, 0, 1}, sing, {0, 1, 2}, {}, {}},
      {"zero first column", 5, {0, 1, 2, 3, 4, 0, 5, 6, 7, 8, 0, 1, 1, 1, 1, 0, 2, 2, 2, 2, 0, 3, 4, 5, 6}, sing,
       {0, 1, 2, 3, 4}, {}, {}},
      {"failure after exchange", 4,
       {1, 0, 0, 0, 0, f32 ? 1e-39 : 1e-309, 1, 0, 0, f32 ? 2e-39 : 2e-309, 0, 1, 0, 0, 1, 1}, sing, {0, 2, 1, 3},
       {0}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"last element below tolerance", 3, {2, 0, 0, 0, 2, 0, 0, 0, half}, sing, {0, 1, 2}, {0, 1},
       {2, 0, 0, 0, 2, 0, 0, 0, 0}},
      {"last element equal to tolerance", 3, {2, 0, 0, 0, 2, 0, 0, 0, tolU}, ok, {0, 1, 2}, {},
       {2, 0, 0, 0, 2, 0, 0, 0, tolU}},
      {"tie order follows the pivot array", 3, {1, 4, 1, 1, -4, 3, 4, 0, 1}, ok, {2, 1, 0}, {},
       {0.25, -1, 3.5, 0.25, -4, 2.75, 4, 0, 1}},
      {"tie after exchange", 3, {1, -3, 0, 0, 3, 1, 2, 0, 1}, ok, {2, 1, 0}, {},
       {0.5, -1, 0.5, 0, 3, 1, 2, 0, 1}},
      {"tie in second column", 3, {2, 1, 1, 4, -6, 0, -2, 7, 2}, ok, {1, 0, 2}, {},
       {0.5, 4, 1, 4, -6, 0, -0.5, 1, 1}},
      {"second column cancels", 3, {1, 2, 3, 2, 4, 7, 3, 6, 10}, sing, {2, 1, 0}, {2}, {0, 0, 0, 0, 0, 0, 3, 6, 10}},
      {"three pivots", 3, {1, 4, 3, 2, 8, 10, 4, 4, 4}, ok, {2, 1, 0}, {},
       {0.25, 0.5, -2, 0.5, 6, 8, 4, 4, 4}},
      {"last element zero after exchanges", 3, {0, 1, 0, 0, 0, 0, 1, 0, 0}, sing, {2, 0, 1}, {2, 0},
       {0, 1, 0, 0, 0, 0, 1, 0, 0}},
      {"1e-10 scale at order 3", 3, {1e-10, 2e-10, 3e-10, 4e-10, 5e-10, 6e-10, 7e-10, 8e-10, 1e-9}, ok, {2, 0, 1},
       {}, {}},
      {"NaN first candidate is the pivot", 3, {nan, 1, 2, 5, 1, 0, 1, 3, 1}, ok, {0, 1, 2}, {}, {}},
      {"NaN later candidate is never chosen", 3, {1, 1, 2, nan, 1, 0, 3, 3, 1}, ok, {2, 1, 0}, {}, {}},
      {"NaN first candidate, general order", 2, {nan, 1, 5, 1}, ok, {0, 1}, {}, {}},
      {"NaN later candidate, general order", 2, {1, 1, nan, 1}, ok, {0, 1}, {}, {}},
  };
  // Tiny diagonals: accepted by orders 3..6 only.
  for (int n : {1, 2, 3, 6, 7, 8}) {
    Case c{"tiny diagonal", n, std::vector<double>(std::size_t(n) * n, 0.0), n >= 3 && n <= 6 ? ok : sing, {}, {}, {}};
    for (int k = 0; k < n; ++k) c.a[std::size_t(k) * n + k] = tiny;
    v.push_back(c);
  }
  // A zero first column at order 7: the general kernel leaves an exact copy.
  Case z{"zero first column, order 7", 7, std::vector<double>(49), sing, {0, 1, 2, 3, 4, 5, 6}, {}, {}};
  for (int i = 0; i < 49; ++i) z.a[i] = i % 7 == 0 ? 0.0 : double(i);
  z.dst = z.a;
  v.push_back(z);
  return v;
}

TYPED_TEST(LUDecompTest, WorkedExamples) {
  using T = TypeParam;
  this->threads(1);
  for (const Case& c : cases<T>())
    for (Form f : kForms) {
      const int n = c.n;
      const Layout l = layoutOf(f);
      const bool unrolled = n >= 3 && n <= 6;
      vt::Operand<T> src(vt::squareShape(l, n, 1, 1, false)), dst(vt::squareShape(l, n, 1, 1, true));
      src.fill([&](int, int r, int col) { return T(c.a[std::size_t(r) * n + col]); });
      vt::Plain<int> piv(n);
      const auto before = dst.dense(0);
      const std::string what = std::string(c.what) + " " + name(f);
      ASSERT_EQ(call(f, src, dst, piv.data(), n, 1), c.st) << what;
      for (std::size_t k = 0; k < c.piv.size(); ++k) EXPECT_EQ(piv.get(k), c.piv[k]) << what;
      // Rows written: all for the general orders; for 3..6 the listed rows in
      // standard layouts, and all or nothing per element.
      std::vector<bool> written(n, !unrolled || c.st == vlkStatusOk);
      if (unrolled && l != Layout::P) {
        for (int r : c.rows) written[r] = true;
      }
      for (int r = 0; r < n; ++r)
        for (int col = 0; col < n; ++col) {
          const T got = dst.get(0, r, col);
          if (!written[r]) {
            EXPECT_TRUE(vt::sameBits(got, before[std::size_t(r) * n + col])) << what << " row " << r << " touched";
          } else if (!c.dst.empty()) {
            EXPECT_TRUE(vt::sameBits(got, T(c.dst[std::size_t(r) * n + col]))) << what << " (" << r << "," << col
                                                                               << ") " << got;
          }
        }
      // Whatever the table says, the transcription agrees.
      const Ref<T> ref = refLU(src.dense(0), n, l == Layout::P);
      EXPECT_EQ(ref.st, c.st) << what;
      EXPECT_EQ(ref.written, written) << what;
    }
  // NaN pivots make NaN results; a NaN candidate below turns its own row NaN.
  vt::Operand<T> src(vt::squareShape(Layout::S, 3, 1, 0, false)), dst(vt::squareShape(Layout::S, 3, 1, 0, true));
  src.fill([](int, int r, int c) { return r == 0 && c == 0 ? std::numeric_limits<T>::quiet_NaN() : T(r + c + 1); });
  vt::Plain<int> piv(3);
  ASSERT_EQ(call(Form::M, src, dst, piv.data(), 3, 1), vlkStatusOk);
  for (int r = 1; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_TRUE(std::isnan(dst.get(0, r, c)));
}

// Multipliers of the last column are quotients at orders 3..6, products with a
// rounded reciprocal elsewhere: find inputs where the two differ.
TYPED_TEST(LUDecompTest, LastMultiplierIsAQuotient) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(21);
  int differing = 0;
  for (int trial = 0; trial < 200; ++trial) {
    vt::Operand<T> src(vt::squareShape(Layout::S, 3, 1, 0, false)), dst(vt::squareShape(Layout::S, 3, 1, 0, true));
    src.fill([&](int, int, int) { return vt::uniform<T>(g, 1, 2); });
    vt::Plain<int> piv(3);
    ASSERT_EQ(call(Form::M, src, dst, piv.data(), 3, 1), vlkStatusOk);
    const Ref<T> q = refUnrolled(src.dense(0), 3, false), w = refGeneral(src.dense(0), 3);
    const int last = q.piv[2];
    EXPECT_TRUE(vt::sameBits(dst.get(0, last, 1), q.a[std::size_t(last) * 3 + 1]));
    if (!vt::sameBits(q.a[std::size_t(last) * 3 + 1], w.a[std::size_t(w.piv[2]) * 3 + 1])) ++differing;
  }
  EXPECT_GT(differing, 0);
}

// ---- failure state of arrays ---------------------------------------------------------------
// Serial runs stop at the first singular matrix; parallel runs stop each chunk
// at its own and finish the others.
TYPED_TEST(LUDecompTest, SingularMatricesInArrays) {
  using T = TypeParam;
  std::mt19937 g(12);
  for (int threads : {1, 4}) {
    this->threads(threads);
    const int team = teamFor(threads);
    for (Form f : {Form::MA, Form::MAL, Form::MAP})
      for (int n : {2, 3, 4, 5, 6, 7, 11}) {
        const int count = threads == 1 ? 10 : std::max(1000 / (n * n) + 1, 40);
        const Layout l = layoutOf(f);
        vt::Operand<T> src(vt::squareShape(l, n, count, 2, false)), dst(vt::squareShape(l, n, count, 2, true));
        src.fill([&](int, int, int) { return vt::uniform<T>(g, -1, 1); });
        // Matrix 1: zero first column; a later one: zero last row (fails last).
        const int late = count * 3 / 4;
        for (int r = 0; r < n; ++r) src.set(1, r, 0, T(0));
        for (int c = 0; c < n; ++c) src.set(late, n - 1, c, T(0));
        vt::Plain<int> piv(std::size_t(n) * count);
        const auto before = denseAll(dst);
        const std::vector<int> runs = threads == 1 ? std::vector<int>{count} : chunksOf(count, team);
        const auto want = expected(src, n, count, l == Layout::P, runs);
        ASSERT_EQ(call(f, src, dst, piv.data(), n, count), vlkStatusSingular);
        EXPECT_TRUE(matches(dst, piv, before, want, n)) << name(f) << " n=" << n << " threads=" << threads;
        if (threads == 1) {
          EXPECT_FALSE(want[2].has_value());
        } else if (team > 1) {
          EXPECT_TRUE(want[std::size_t(count) / 2].has_value());  // a later chunk runs to its end
        }
      }
  }
}

// ---- arrays in every arrangement ---------------------------------------------------------
// Every pointer-layout arrangement and packed and padded standard arrays, at
// counts that end in a partial group of four or two matrices, orders 2 to 7,
// 9 and 16 (rows updated across their columns, with a tail and without):
// random matrices (some of small integers: ties, singular ones) with a NaN in
// a few and a failing matrix late in the array; elements end at guard pages.
// Separate operands and in place.
TYPED_TEST(LUDecompTest, ArraysInEveryArrangementMatchTranscription) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(31);
  std::vector<vt::Arrangement> arrangements = vt::pointerArrangements();
  arrangements.push_back({Layout::S, false, false, 0, 0});
  arrangements.push_back({Layout::S, false, false, 3, 0});
  for (const vt::Arrangement& a : arrangements)
    for (int n : {2, 3, 4, 5, 6, 7, 9, 16})
      for (int count : vt::laneCounts())
        for (bool inPlace : {false, true}) {
          const Form f = a.layout == Layout::S ? Form::MA : a.layout == Layout::L ? Form::MAL : Form::MAP;
          vt::Shape s;
          s.rows = s.cols = n, s.count = count;
          a.apply(s);
          s.seed = unsigned(7 * n + count);
          vt::Shape sd = s;
          sd.seed = s.seed + 1;
          vt::Operand<T> src(s), sep(sd);
          vt::Operand<T>& dst = inPlace ? src : sep;
          src.fill([&](int m, int, int) { return m % 6 == 4 ? vt::smallInt<T>(g, -2, 2) : vt::uniform<T>(g, -4, 4); });
          for (int m = 1; m < count; m += 5) src.set(m, int(g() % n), int(g() % n), std::numeric_limits<T>::quiet_NaN());
          const int late = count - 1 - int(g() % 3);
          for (int c = 0; c < n; ++c) src.set(late, n - 1, c, T(0));
          vt::Plain<int> piv(std::size_t(n) * count);
          const auto before = denseAll(dst);
          const auto want = expected(src, n, count, a.layout == Layout::P, {count});
          const std::string what = name(f) + std::string(" ") + a.str() + " n=" + std::to_string(n) +
                                   " count=" + std::to_string(count) + (inPlace ? " in place" : "");
          ASSERT_EQ(call(f, src, dst, piv.data(), n, count), statusOf(want)) << what;
          EXPECT_TRUE(matches(dst, piv, before, want, n)) << what;
        }
}

// Dense element planes (each position's matrices side by side) at the orders
// factored on local rows, a register of matrices moved at once: a singular
// matrix or one with a NaN inside such a register ends it where the one-by-one
// run would, the matrices before it written and the NaN one left to the steps.
TYPED_TEST(LUDecompTest, DensePlanesStopInsideARegisterOfMatrices) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(37);
  for (int n : {7, 9, 16})
    for (int kind : {0, 1}) {  // 0: matrix 5 singular (a zero last row); 1: a NaN in matrix 6
      vt::Shape s;
      s.rows = s.cols = n, s.count = 9;
      vt::Arrangement{Layout::P, true, false, 0, 0}.apply(s);
      s.seed = unsigned(5 * n + kind);
      vt::Shape sd = s;
      sd.seed = s.seed + 1;
      vt::Operand<T> src(s), dst(sd);
      src.fill([&](int, int, int) { return vt::uniform<T>(g, -4, 4); });
      if (kind == 0)
        for (int c = 0; c < n; ++c) src.set(5, n - 1, c, T(0));
      else
        src.set(6, 2, 3, std::numeric_limits<T>::quiet_NaN());
      vt::Plain<int> piv(std::size_t(n) * s.count);
      const auto before = denseAll(dst);
      const auto want = expected(src, n, s.count, true, {s.count});
      const std::string what = "n=" + std::to_string(n) + (kind ? " NaN" : " singular");
      ASSERT_EQ(call(Form::MAP, src, dst, piv.data(), n, s.count), statusOf(want)) << what;
      EXPECT_TRUE(matches(dst, piv, before, want, n)) << what;
    }
}

// ---- in place -------------------------------------------------------------------------------
TYPED_TEST(LUDecompTest, InPlaceEqualsSeparateStorage) {
  using T = TypeParam;
  std::mt19937 g(8);
  this->threads(1);
  for (Form f : kForms)
    for (int n = 1; n <= 12; ++n)
      for (int variant : {0, 3}) {
        const int count = single(f) ? 1 : 4;
        const Layout l = layoutOf(f);
        vt::Operand<T> a(vt::squareShape(l, n, count, variant, false));
        fillRandom(a, g);
        if (!single(f))
          for (int r = 0; r < n; ++r) a.set(2, r, n - 1, T(0));  // matrix 2 singular
        const auto before = denseAll(a);
        const auto want = expected(a, n, count, l == Layout::P, {count});
        vt::Plain<int> piv(std::size_t(n) * count);
        ASSERT_EQ(call(f, a, a, piv.data(), n, count), statusOf(want));
        EXPECT_TRUE(matches(a, piv, before, want, n)) << name(f) << " n=" << n;
      }
}

// Pointer-per-element destinations whose planes are the source's planes of
// other positions: the copy of step 1 overwrites source elements before they
// are read, so the result is that of the steps through the very pointers
// (transcribed here on a copy of the memory), not of a separate copy.
TYPED_TEST(LUDecompTest, PerElementDestinationOverSourcePlanes) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(12);
  for (int n : {7, 9, 16})
    for (int shift : {1, n + 1}) {
      const int count = 5, e = n * n;
      std::vector<T> mem(std::size_t(e) * count);
      for (T& x : mem) x = vt::uniform<T>(g, -4, 4);
      std::vector<T> ref = mem;
      auto planes = [&](std::vector<T>& v, int by) {
        std::vector<T*> pp(e);
        for (int k = 0; k < e; ++k) pp[k] = v.data() + std::size_t((k + by) % e) * count;
        return pp;
      };
      // The transcription: step 1 element by element, then the eliminations
      // through the destination pointers, matrix after matrix.
      std::vector<T*> rs = planes(ref, 0), rd = planes(ref, shift);
      std::vector<int> rp(std::size_t(n) * count);
      VlkStatusCode want = vlkStatusOk;
      for (int m = 0; m < count && want == vlkStatusOk; ++m) {
        auto at = [&](int r, int c) -> T& { return rd[r * n + c][m]; };
        int* p = rp.data() + m * n;
        for (int k = 0; k < n; ++k) p[k] = k;
        for (int r = 0; r < n; ++r)
          for (int c = 0; c < n; ++c) at(r, c) = rs[r * n + c][m];
        want = eliminateGeneral<T>(at, p, n);
      }
      std::vector<T*> ls = planes(mem, 0), ld = planes(mem, shift);
      std::vector<const T*> lsc(ls.begin(), ls.end());
      std::vector<int> piv(std::size_t(n) * count);
      const VlkStatusCode got =
          Api<T>::maP(lsc.data(), 0, int(sizeof(T)), piv.data(), ld.data(), 0, int(sizeof(T)), n, count);
      EXPECT_EQ(got, want) << "n=" << n << " shift=" << shift;
      EXPECT_EQ(0, std::memcmp(mem.data(), ref.data(), mem.size() * sizeof(T))) << "n=" << n << " shift=" << shift;
      EXPECT_EQ(piv, rp) << "n=" << n << " shift=" << shift;
    }
}

// ---- concurrency with the caller ------------------------------------------------------------
TYPED_TEST(LUDecompTest, CallFromInsideClientCriticalSection) {
  using T = TypeParam;
  this->threads(4);
  const int n = 4, count = 200;
  vt::Operand<T> src(vt::squareShape(Layout::S, n, count, 0, false));
  std::mt19937 g(1);
  src.fill([&](int, int, int) { return vt::uniform<T>(g, -1, 1); });
  for (int outer : {1, 2}) {
    std::vector<VlkStatusCode> st(outer, vlkStatusNullPointer);
    std::vector<vt::Operand<T>> dsts;
    std::vector<vt::Plain<int>> pivs;
    for (int t = 0; t < outer; ++t) {
      dsts.emplace_back(vt::squareShape(Layout::S, n, count, 0, true));
      pivs.emplace_back(std::size_t(n) * count);
    }
#pragma omp parallel num_threads(outer)
    {
      const int t = omp_get_thread_num();
#pragma omp critical
      st[std::size_t(t)] = call(Form::MA, src, dsts[std::size_t(t)], pivs[std::size_t(t)].data(), n, count);
    }
    const auto want = expected(src, n, count, false, {count});
    for (int t = 0; t < outer; ++t) {
      EXPECT_EQ(st[std::size_t(t)], vlkStatusOk);
      std::vector<std::vector<T>> none(std::size_t(count), std::vector<T>(std::size_t(n) * n));
      EXPECT_TRUE(matches(dsts[std::size_t(t)], pivs[std::size_t(t)], none, want, n));
    }
  }
}

// ---- road choice -------------------------------------------------------------------------------
TYPED_TEST(LUDecompTest, ThresholdIsExceeded) {
  using T = TypeParam;
  this->threads(4);
  struct Road {
    int n, count;
    long long queries;
  };
  const Road roads[] = {{10, 10, 0}, {10, 11, 1}, {32, 1, 1}, {3, 111, 0}, {3, 112, 1}, {1, 1000, 0}, {1, 1001, 1}};
  for (Form f : {Form::MA, Form::MAL, Form::MAP})
    for (const Road& r : roads) {
      const Layout l = layoutOf(f);
      vt::Operand<T> src(vt::squareShape(l, r.n, r.count, 0, false)), dst(vt::squareShape(l, r.n, r.count, 0, true));
      src.fill([](int m, int i, int c) { return T(i == c ? 2 + m % 3 : (i + c) % 2); });
      vt::Plain<int> piv(std::size_t(r.n) * r.count);
      const long long q = vt::queriesDuring([&] { EXPECT_EQ(call(f, src, dst, piv.data(), r.n, r.count), vlkStatusOk); });
      EXPECT_EQ(q, r.queries) << name(f) << " n=" << r.n << " count=" << r.count;
    }
  // Single-matrix forms never ask.
  vt::Operand<T> src(vt::squareShape(Layout::S, 40, 1, 0, false)), dst(vt::squareShape(Layout::S, 40, 1, 0, true));
  src.fill([](int, int i, int c) { return T(i == c ? 3 : 1); });
  vt::Plain<int> piv(40);
  EXPECT_EQ(vt::queriesDuring([&] { call(Form::M, src, dst, piv.data(), 40, 1); }), 0);
}

// A measure beyond 32 bits: order 512 and 8192 matrices make 2^31, which is
// above the threshold and must not wrap to a negative value. Every stride is
// one element, so the matrices overlap and need little memory; all are zero,
// so each run stops at its first matrix, and only the parallel road reaches
// the first matrix of the last chunk.
TYPED_TEST(LUDecompTest, MeasureBeyond32BitsGoesParallel) {
  using T = TypeParam;
  using A = Api<T>;
  this->threads(4);
  const int n = 512, count = 8192, e = int(sizeof(T));
  const int last = count - chunksOf(count, teamFor(4)).back();
  std::vector<T> src(std::size_t(count) + 2 * n), dst(src.size());
  std::vector<const T*> sL(count), sP(std::size_t(n) * n);
  std::vector<T*> dL(count), dP(sP.size());
  for (int m = 0; m < count; ++m) sL[m] = src.data() + m, dL[m] = dst.data() + m;
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      sP[std::size_t(r) * n + c] = src.data() + r + c;
      dP[std::size_t(r) * n + c] = dst.data() + r + c;
    }
  for (Form f : {Form::MA, Form::MAL, Form::MAP}) {
    std::vector<int> piv(std::size_t(n) * count, kPivCanary);
    VlkStatusCode st = vlkStatusOk;
    const long long q = vt::queriesDuring([&] {
      st = f == Form::MA    ? A::ma(src.data(), e, e, e, piv.data(), dst.data(), e, e, e, n, count)
           : f == Form::MAL ? A::maL(sL.data(), 0, e, e, piv.data(), dL.data(), 0, e, e, n, count)
                            : A::maP(sP.data(), 0, e, piv.data(), dP.data(), 0, e, n, count);
    });
    EXPECT_EQ(st, vlkStatusSingular) << name(f);
    EXPECT_EQ(q, 1) << name(f);
    EXPECT_EQ(piv[std::size_t(last) * n + 1], 1) << name(f) << ": last chunk not run";
    EXPECT_EQ(piv[std::size_t(last + 1) * n], kPivCanary) << name(f);
  }
}

// With a singular first matrix, the serial road (fewer matrices than threads)
// leaves the others untouched and the parallel road factors them.
TYPED_TEST(LUDecompTest, FewerMatricesThanThreadsStaysSerial) {
  using T = TypeParam;
  this->threads(4);
  for (int count : {3, 4}) {
    const int n = 20;  // measure 1200 or 1600
    vt::Operand<T> src(vt::squareShape(Layout::S, n, count, 0, false)), dst(vt::squareShape(Layout::S, n, count, 0, true));
    src.fill([](int m, int r, int c) { return m == 0 && c == 0 ? T(0) : T(r == c ? 4 : 1); });
    vt::Plain<int> piv(std::size_t(n) * count);
    const auto before = denseAll(dst);
    const int team = count == 3 ? 1 : teamFor(4);
    const auto want = expected(src, n, count, false, chunksOf(count, team));
    ASSERT_EQ(call(Form::MA, src, dst, piv.data(), n, count), vlkStatusSingular);
    EXPECT_TRUE(matches(dst, piv, before, want, n)) << "count=" << count;
  }
}

// ---- argument checks -------------------------------------------------------------------------
TYPED_TEST(LUDecompTest, ChecksInOrderAndChangeNothing) {
  using T = TypeParam;
  const int e = int(sizeof(T));
  T buf[8] = {}, out[8];
  int piv[4];
  const T* ptr[4] = {buf, buf, buf, buf};
  T* dptr[4] = {out, out, out, out};
  const T** pp = ptr;
  T** dp = dptr;
  std::fill(std::begin(out), std::end(out), T(-9));
  std::fill(std::begin(piv), std::end(piv), -9);
  constexpr auto m = Api<T>::m, mP = Api<T>::mP;
  constexpr auto ma = Api<T>::ma, maL = Api<T>::maL, maP = Api<T>::maP;
  const int odd = e == 4 ? 6 : 4;  // not a multiple of the element size
  struct Row {
    const char* what;
    VlkStatusCode got, want;
  };
  const Row rows[] = {
      {"m null pivots before size", m(buf, 2 * e, e, nullptr, out, 2 * e, e, 0), vlkStatusNullPointer},
      {"m null src", m(nullptr, 2 * e, e, piv, out, 2 * e, e, 2), vlkStatusNullPointer},
      {"m null dst", m(buf, 2 * e, e, piv, nullptr, 2 * e, e, 2), vlkStatusNullPointer},
      {"m size before stride", m(buf, 0, e, piv, out, 2 * e, e, 0), vlkStatusBadSize},
      {"m odd elem stride", m(buf, 2 * e, odd, piv, out, 2 * e, e, 2), vlkStatusBadStride},
      {"m zero dst row stride", m(buf, 2 * e, e, piv, out, 0, e, 2), vlkStatusBadStride},
      {"m negative dst elem stride", m(buf, 2 * e, e, piv, out, 2 * e, -e, 2), vlkStatusBadStride},
      {"m_P null dst", mP(pp, 0, piv, nullptr, 0, 2), vlkStatusNullPointer},
      {"m_P size before offset", mP(pp, -e, piv, dp, 0, 0), vlkStatusBadSize},
      {"m_P negative offset", mP(pp, -e, piv, dp, 0, 2), vlkStatusBadPtrOffset},
      {"m_P odd dst offset", mP(pp, 0, piv, dp, odd, 2), vlkStatusBadPtrOffset},
      {"ma null pivots, sizes 0", ma(buf, 4 * e, 2 * e, e, nullptr, out, 4 * e, 2 * e, e, 0, 0), vlkStatusNullPointer},
      {"ma count before order", ma(buf, 4 * e, 2 * e, e, piv, out, 4 * e, 2 * e, e, 0, 0), vlkStatusBadCount},
      {"ma order", ma(buf, 4 * e, 2 * e, e, piv, out, 4 * e, 2 * e, e, 0, 1), vlkStatusBadSize},
      {"ma order before stride", ma(buf, 0, 2 * e, e, piv, out, 4 * e, 2 * e, e, -1, 1), vlkStatusBadSize},
      {"ma zero obj stride, count 1", ma(buf, 0, 2 * e, e, piv, out, 4 * e, 2 * e, e, 2, 1), vlkStatusBadStride},
      {"ma odd dst obj stride", ma(buf, 4 * e, 2 * e, e, piv, out, odd, 2 * e, e, 2, 1), vlkStatusBadStride},
      {"ma odd dst elem stride", ma(buf, 4 * e, 2 * e, e, piv, out, 4 * e, 2 * e, odd, 2, 1), vlkStatusBadStride},
      {"ma_L null pivots, sizes 0", maL(pp, 0, 2 * e, e, nullptr, dp, 0, 2 * e, e, 0, 0), vlkStatusNullPointer},
      {"ma_L count before order", maL(pp, 0, 2 * e, e, piv, dp, 0, 2 * e, e, 0, 0), vlkStatusBadCount},
      {"ma_L order before stride", maL(pp, 0, 2 * e, odd, piv, dp, 0, 2 * e, e, 0, 1), vlkStatusBadSize},
      {"ma_P count before order", maP(pp, 0, 4 * e, piv, dp, 0, 4 * e, 0, 0), vlkStatusBadCount},
      {"ma_P order before stride", maP(pp, 0, odd, piv, dp, 0, 4 * e, 0, 1), vlkStatusBadSize},
      {"m_P null src before size", mP(nullptr, 0, piv, dp, 0, 0), vlkStatusNullPointer},
      {"ma_L null src", maL(nullptr, 0, 2 * e, e, piv, dp, 0, 2 * e, e, 2, 1), vlkStatusNullPointer},
      {"ma_L count", maL(pp, 0, 2 * e, e, piv, dp, 0, 2 * e, e, 2, -1), vlkStatusBadCount},
      {"ma_L stride before offset", maL(pp, 0, 2 * e, odd, piv, dp, -e, 2 * e, e, 2, 1), vlkStatusBadStride},
      {"ma_L negative offset", maL(pp, 0, 2 * e, e, piv, dp, -e, 2 * e, e, 2, 1), vlkStatusBadPtrOffset},
      {"ma_P null pivots", maP(pp, 0, 4 * e, nullptr, dp, 0, 4 * e, 2, 1), vlkStatusNullPointer},
      {"ma_P odd obj stride", maP(pp, 0, odd, piv, dp, 0, 4 * e, 2, 1), vlkStatusBadStride},
      {"ma_P stride before offset", maP(pp, -e, 4 * e, piv, dp, 0, 0, 2, 1), vlkStatusBadStride},
      {"ma_P negative offset", maP(pp, -e, 4 * e, piv, dp, 0, 4 * e, 2, 1), vlkStatusBadPtrOffset},
  };
  for (const Row& r : rows) EXPECT_EQ(r.got, r.want) << r.what;
  for (T v : out) EXPECT_EQ(v, T(-9));
  for (int v : piv) EXPECT_EQ(v, -9);
  // Valid edge values pass: zero offsets.
  buf[0] = buf[3] = T(1);
  EXPECT_EQ(mP(pp, 0, piv, dp, 0, 1), vlkStatusOk);
}

}  // namespace
