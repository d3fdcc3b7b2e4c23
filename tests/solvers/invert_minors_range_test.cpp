// Inverses of orders 2 and 7+ (the adjugate of minors) of matrices whose
// entries span more of the range than the plain steps hold: running products
// of pivots and minors that overflow or underflow although every result is
// representable. Diagonal, permuted and upper bidiagonal matrices (whose
// true inverse the long double reference gives without rounding noise in
// its zeros), through Invert_m (contiguous, strided, pointer-per-element)
// and Invert_ma (standard, pointer-per-object and pointer-per-element, the
// spread matrix at several positions among ordinary ones), serial and on a
// team of two. Every result whose true value is representable is finite,
// not zero and close to it; matrices of powers of two give it exactly.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

#include "inverse_checks.h"
#include "inverse_reference.h"
#include "spread_matrices.h"
#include "threads.h"
#include "vlkm.h"

namespace {

using Shape = vt::SpreadShape;
using Spread = vt::SpreadCase<4>;
const Spread kSpread32[] = {
    {"diag, alternating", Shape::Diagonal, {90, -90, 90, -90}, true},
    {"diag, pairs", Shape::Diagonal, {80, 80, -80, -80}, true},
    {"diag, not powers", Shape::Diagonal, {70, -60, 75, -80}, false},
    {"cyclic, alternating", Shape::Cyclic, {90, -90, 90, -90}, true},
    {"cyclic, not powers", Shape::Cyclic, {60, -60, 60, -60}, false},
    {"upper bidiagonal", Shape::UpperBidiagonal, {40, -40, 30, -30}, false},
};
const Spread kSpread64[] = {
    {"diag, alternating", Shape::Diagonal, {750, -750, 750, -750}, true},
    {"diag, pairs", Shape::Diagonal, {600, 600, -600, -600}, true},
    {"diag, not powers", Shape::Diagonal, {700, -650, 720, -690}, false},
    {"cyclic, alternating", Shape::Cyclic, {750, -750, 750, -750}, true},
    {"cyclic, not powers", Shape::Cyclic, {600, -600, 600, -600}, false},
    {"upper bidiagonal", Shape::UpperBidiagonal, {300, -300, 250, -250}, false},
};
const int kOrders[] = {2, 7, 8, 12};

template <class T>
std::vector<T> build(const Spread& c, int n) {
  const T sig[4] = {T(1.5), T(-1.25), T(1.75), T(-1.625)};
  return vt::spreadMatrix<T>(c, n, sig);
}

template <class T>
using Api = vt::InvertApi<T>;

template <class T, std::size_t K>
void runAll(const Spread (&cases)[K], bool team) {
  std::mt19937 g(5);
  for (const Spread& c : cases)
    for (int n : kOrders) {
      SCOPED_TRACE(::testing::Message() << c.name << " order " << n);
      const std::vector<T> m = build<T>(c, n);
      const std::vector<long double> t = vt::trueInverse(std::vector<long double>(m.begin(), m.end()), n);
      if (!team) {
        vt::singleForms(m, t, n, c.powers);
        vt::arrayForms(m, t, n, c.powers, 7, {0, 3, 6}, g);
      } else {
        // Above the work thresholds (2 * order * count > 3600): the parallel road.
        const int count = 2000 / n + 2;
        vt::ThreadCount two(2);
        EXPECT_EQ(vt::queriesDuring([&] { vt::arrayForms(m, t, n, c.powers, count, {0, count / 2, count - 1}, g); }),
                  4);
      }
    }
}

TEST(InvertMinorsRange, FloatSerial) { runAll<float>(kSpread32, false); }
TEST(InvertMinorsRange, DoubleSerial) { runAll<double>(kSpread64, false); }
TEST(InvertMinorsRange, FloatTeamOfTwo) { runAll<float>(kSpread32, true); }
TEST(InvertMinorsRange, DoubleTeamOfTwo) { runAll<double>(kSpread64, true); }

// Zeros that are the true inverse's stay zeros, and a matrix whose zero
// results come from the range is told from one whose zeros are exact: the
// identity and a permutation give exactly their inverse (every off-diagonal
// result +-0), a diagonal matrix with spread entries its exact inverse.
TEST(InvertMinorsRange, ExactZerosStay) {
  for (int n : kOrders) {
    SCOPED_TRACE(n);
    const int nn = n * n;
    std::vector<double> id(nn, 0.0), perm(nn, 0.0), dst(nn), buf(nn + n);
    for (int i = 0; i < n; ++i) id[i * n + i] = 1, perm[i * n + (i + 2) % n] = i % 2 ? -4 : 0.5;
    ASSERT_EQ(vlkmInvert_m_64f(id.data(), n * 8, 8, buf.data(), dst.data(), n * 8, 8, n), vlkStatusOk);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) EXPECT_EQ(dst[i * n + j], i == j ? 1.0 : 0.0);
    ASSERT_EQ(vlkmInvert_m_64f(perm.data(), n * 8, 8, buf.data(), dst.data(), n * 8, 8, n), vlkStatusOk);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) EXPECT_EQ(dst[i * n + j], perm[j * n + i] == 0 ? 0.0 : 1 / perm[j * n + i]);
  }
}

}  // namespace
