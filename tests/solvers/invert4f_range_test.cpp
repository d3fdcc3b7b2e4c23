// Float 4x4 inverses of matrices whose entries span more than the float
// range once scaled by one power of two (diagonal, permuted, triangular,
// the spread in different rows): every result the four-lane scheme gives
// with an unbounded exponent, rounded to float, through the 3D call,
// Invert_m of order 4 and the standard and pointer-per-object arrays (the
// spread matrix at every position among ordinary ones). The reference is the
// stage table of the scheme in lanes of doubles, each operation rounded to a
// 24-bit significand by scaling into the float range; the results are also
// held against the inverse in long double.
#include <gtest/gtest.h>
#include <smmintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "inverse_reference.h"
#include "invert4f_calls.h"
#include "vlkm.h"

namespace {

// A float operation with an unbounded exponent: the double result rounded to
// 24 bits by scaling it into [0.5, 1), narrowing and scaling back.
double round24(double x) {
  if (x == 0) return x;
  int k = 0;
  std::frexp(x, &k);
  return std::ldexp(double(float(std::ldexp(x, -k))), k);
}
// Plain float lanes, or unbounded ones.
struct Plain {
  using T = float;
  static T r(T x) { return x; }
};
struct Unbounded {
  using T = double;
  static T r(T x) { return round24(x); }
};

template <class N>
struct Lanes4 {
  using T = typename N::T;
  std::array<T, 4> v;
  Lanes4 operator*(const Lanes4& o) const { return each(o, [](T a, T b) { return a * b; }); }
  Lanes4 operator+(const Lanes4& o) const { return each(o, [](T a, T b) { return a + b; }); }
  Lanes4 operator-(const Lanes4& o) const { return each(o, [](T a, T b) { return a - b; }); }
  Lanes4 nb() const { return {{v[1], v[0], v[3], v[2]}}; }  // neighbours swapped
  Lanes4 hv() const { return {{v[2], v[3], v[0], v[1]}}; }  // halves swapped
  template <class F>
  Lanes4 each(const Lanes4& o, F f) const {
    Lanes4 x;
    for (int k = 0; k < 4; ++k) x.v[k] = N::r(f(v[k], o.v[k]));
    return x;
  }
};

template <class N>
struct Scheme {
  Lanes4<N> K[4];  // rows of the adjugate
  typename N::T det;
};
// The six stages: pair product P, then updates with Q = P', then with Q = Q''.
template <class N>
Scheme<N> scheme(const float (&m)[4][4]) {
  using V = Lanes4<N>;
  V T0{{m[0][0], m[1][0], m[2][0], m[3][0]}}, T1{{m[2][1], m[3][1], m[0][1], m[1][1]}};
  V T2{{m[0][2], m[1][2], m[2][2], m[3][2]}}, T3{{m[2][3], m[3][3], m[0][3], m[1][3]}};
  V K0, K1, K2, K3, Q;
  Q = (T2 * T3).nb();
  K0 = T1 * Q, K1 = T0 * Q;
  Q = Q.hv();
  K0 = T1 * Q - K0, K1 = T0 * Q - K1, K1 = K1.hv();
  Q = (T1 * T2).nb();
  K0 = K0 + T3 * Q, K3 = T0 * Q;
  Q = Q.hv();
  K0 = K0 - T3 * Q, K3 = T0 * Q - K3, K3 = K3.hv();
  Q = (T1.hv() * T3).nb();
  T2 = T2.hv();
  K0 = K0 + T2 * Q, K2 = T0 * Q;
  Q = Q.hv();
  K0 = K0 - T2 * Q, K2 = T0 * Q - K2, K2 = K2.hv();
  Q = (T0 * T1).nb();
  K2 = K2 + T3 * Q, K3 = T2 * Q - K3;
  Q = Q.hv();
  K2 = T3 * Q - K2, K3 = K3 - T2 * Q;
  Q = (T0 * T3).nb();
  K1 = K1 - T2 * Q, K2 = K2 + T1 * Q;
  Q = Q.hv();
  K1 = K1 + T2 * Q, K2 = K2 - T1 * Q;
  Q = (T0 * T2).nb();
  K1 = K1 + T3 * Q, K3 = K3 - T1 * Q;
  Q = Q.hv();
  K1 = K1 - T3 * Q, K3 = K3 + T1 * Q;
  const V t = T0 * K0;
  const auto r = N::r;
  return {{K0, K1, K2, K3}, r(r(t.v[1] + t.v[3]) + r(t.v[0] + t.v[2]))};
}

float rcp(float x) { return _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(x))); }
float narrow(double x) {
  return std::fabs(x) > std::numeric_limits<float>::max() ? std::copysign(INFINITY, float(x)) : float(x);
}

struct Expected {
  float x[16];
  float det;  // as the 3D call hands it back
};
// The inverse with an unbounded exponent: the estimate of det is that of its
// significand in [1, 2) times 2^-k, then (e + e) - det * (e * e) and the
// products, each rounded to 24 bits; the results narrowed to float. det: the
// plain one where it is finite, else the unbounded one narrowed.
Expected unboundedInverse(const float (&m)[4][4]) {
  const Scheme<Unbounded> s = scheme<Unbounded>(m);
  const int k = std::ilogb(s.det);
  const double e = std::ldexp(double(rcp(float(std::ldexp(s.det, -k)))), -k);
  const double r = round24(round24(e + e) - round24(s.det * round24(e * e)));
  Expected out;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) out.x[4 * i + j] = narrow(round24(s.K[i].v[j] * r));
  const float plainDet = scheme<Plain>(m).det;
  out.det = std::isfinite(plainDet) ? plainDet : narrow(s.det);
  return out;
}

// The true inverse in long double (equilibrated Gauss-Jordan).
void trueInverse(const float (&m)[4][4], long double (&x)[4][4]) {
  const std::vector<long double> t = vt::trueInverse(std::vector<long double>(&m[0][0], &m[0][0] + 16), 4);
  for (int k = 0; k < 16; ++k) x[k / 4][k % 4] = t[k];
}

struct Case {
  const char* name;
  float m[4][4];
};
constexpr float B = 0x1.35p43f, b = 0x1.9bp-100f;
// Spread matrices whose plain results are not finite and whose single
// rescaling underflows entries, or whose finite plain results hold a zero
// from an underflowed product.
const Case kSpread[] = {
    {"diag, spread in row 3 (powers of two)", {{0x1p43f, 0, 0, 0}, {0, 0x1p43f, 0, 0}, {0, 0, 0x1p43f, 0}, {0, 0, 0, 0x1p-100f}}},
    {"diag, spread in row 3", {{B, 0, 0, 0}, {0, -1.75f * B, 0, 0}, {0, 0, B, 0}, {0, 0, 0, b}}},
    {"diag, spread in row 0", {{b, 0, 0, 0}, {0, B, 0, 0}, {0, 0, B, 0}, {0, 0, 0, B}}},
    {"diag, spread in row 1", {{B, 0, 0, 0}, {0, b, 0, 0}, {0, 0, B, 0}, {0, 0, 0, B}}},
    {"diag, spread in row 2", {{B, 0, 0, 0}, {0, B, 0, 0}, {0, 0, b, 0}, {0, 0, 0, B}}},
    {"diag, det past the range", {{0x1p100f, 0, 0, 0}, {0, 0x1.7p100f, 0, 0}, {0, 0, 0x1p100f, 0}, {0, 0, 0, 0x1.dp-60f}}},
    {"diag, large and small alternating", {{0x1p100f, 0, 0, 0}, {0, 0x1p-60f, 0, 0}, {0, 0, 0x1p100f, 0}, {0, 0, 0, 0x1p-60f}}},
    {"diag, det NaN as computed", {{0x1.5p-70f, 0, 0, 0}, {0, 0x1p100f, 0, 0}, {0, 0, 0x1p-70f, 0}, {0, 0, 0, -0x1.3p100f}}},
    {"anti-diagonal", {{0, 0, 0, B}, {0, 0, B, 0}, {0, B, 0, 0}, {b, 0, 0, 0}}},
    {"cyclic permutation", {{0, B, 0, 0}, {0, 0, b, 0}, {0, 0, 0, B}, {-B, 0, 0, 0}}},
    {"diag, finite rows with a zero lost (refinement out of range)", {{0x1.2p6f, 0, 0, 0}, {0, 0x1.4p-99f, 0, 0}, {0, 0, 0x1p-105f, 0}, {0, 0, 0, 0x1p84f}}},
    {"upper bidiagonal", {{B, 1, 0, 0}, {0, B, 1, 0}, {0, 0, B, b}, {0, 0, 0, b}}},
    {"lower bidiagonal, spread in row 0", {{b, 0, 0, 0}, {1, B, 0, 0}, {0, -1, B, 0}, {0, 0, 3, B}}},
    {"upper triangular, full", {{B, 2, -3, 0.5f}, {0, -B, 1, 7}, {0, 0, B, 0x1p-60f}, {0, 0, 0, b}}},
    {"lower triangular, full", {{0x1p-80f, 0, 0, 0}, {0x1p-90f, 0x1p60f, 0, 0}, {5, 1, 0x1p60f, 0}, {-1, 2, 3, 0x1p60f}}},
    // Finite det, refinement in range, every result finite: a result is zero
    // only because a product of three entries underflowed.
    {"diag, lost zero at (3, 3)", {{0x1p-60f, 0, 0, 0}, {0, 0x1p-60f, 0, 0}, {0, 0, 0x1p-60f, 0}, {0, 0, 0, 0x1p120f}}},
    {"diag, lost zero at (2, 2)", {{-0x1.4p-60f, 0, 0, 0}, {0, 0x1.8p-60f, 0, 0}, {0, 0, 0x1p120f, 0}, {0, 0, 0, 0x1p-60f}}},
    {"diag, lost zero at (1, 1)", {{0x1p-61f, 0, 0, 0}, {0, 0x1p121f, 0, 0}, {0, 0, 0x1p-61f, 0}, {0, 0, 0, 0x1p-61f}}},
    {"permuted, lost zero", {{0, 0, 0x1p-60f, 0}, {0x1p-60f, 0, 0, 0}, {0, 0, 0, 0x1p120f}, {0, 0x1p-60f, 0, 0}}},
    {"dense 3x3 block at 2^-60, lost zero",
     {{0x1p-60f, 0x1p-61f, -0x1p-62f, 0}, {0x1p-63f, 0x1.8p-60f, 0x1.8p-61f, 0}, {-0x1p-61f, 0x1p-62f, 0x1p-59f, 0}, {0, 0, 0, 0x1.1p120f}}},
};
// Affine matrices (last row 0 0 0 1): zeros in the inverse that the
// unbounded scheme has too, to be kept, with ordinary entries and with a
// translation beyond the range in which no product can underflow.
const Case kAffine[] = {
    {"affine", {{0.6f, -0.8f, 0, 3.5f}, {0.8f, 0.6f, 0, -2}, {0, 0, 1.25f, 7}, {0, 0, 0, 1}}},
    {"affine, sheared", {{1.5f, 0.25f, -0.5f, 10}, {-0.125f, 2, 0.75f, -20}, {0.5f, -0.25f, 1, 30}, {0, 0, 0, 1}}},
    {"affine, far translation", {{0.6f, -0.8f, 0, 0x1p50f}, {0.8f, 0.6f, 0, -0x1p49f}, {0, 0, 1, 3}, {0, 0, 0, 1}}},
};
// The lost-zero cases, then the affine ones.
std::vector<Case> lostAndAffine() {
  std::vector<Case> v(std::end(kSpread) - 5, std::end(kSpread));
  v.insert(v.end(), std::begin(kAffine), std::end(kAffine));
  return v;
}

bool sameBits(float x, float y) { return std::memcmp(&x, &y, 4) == 0; }

// The reference itself: finite wherever the true inverse is representable,
// not zero wherever it is not, and close to it.
std::vector<Case> allCases() {
  std::vector<Case> v(std::begin(kSpread), std::end(kSpread));
  v.insert(v.end(), std::begin(kAffine), std::end(kAffine));
  return v;
}

TEST(Invert4fRange, UnboundedReferenceIsTheInverse) {
  for (const Case& c : allCases()) {
    SCOPED_TRACE(c.name);
    const Expected e = unboundedInverse(c.m);
    long double t[4][4];
    trueInverse(c.m, t);
    for (int k = 0; k < 16; ++k) {
      const long double want = t[k / 4][k % 4];
      ASSERT_LE(std::fabs(want), std::numeric_limits<float>::max()) << k;
      EXPECT_TRUE(std::isfinite(e.x[k])) << k;
      if (std::fabs(want) >= 0x1p-149L) {
        EXPECT_NE(e.x[k], 0.0f) << k;
      }
      EXPECT_LE(std::fabs(e.x[k] - want), 0x1p-20L * std::fabs(want) + 0x1p-149L) << k;
    }
  }
}

// One matrix: the 3D call (with the determinant, in place or not) and
// Invert_m of order 4 at a row stride of 20 from an odd address.
TEST(Invert4fRange, SingleCallsGiveTheUnboundedScheme) {
  for (const Case& c : allCases())
    for (int api = 0; api < 3; ++api) {  // m4 apart, m4 in place, Invert_m
      SCOPED_TRACE(::testing::Message() << c.name << " api " << api);
      const Expected e = unboundedInverse(c.m);
      const std::size_t row = api == 2 ? 20 : 16, src = api == 2 ? 3 : 0, dst = api == 1 ? src : 100;
      std::vector<unsigned char> pool(200, 0xA5);
      for (int i = 0; i < 4; ++i) std::memcpy(&pool[src + i * row], c.m[i], 16);
      std::vector<unsigned char> want = pool;
      for (int i = 0; i < 4; ++i) std::memcpy(&want[dst + i * row], e.x + 4 * i, 16);
      auto* s = reinterpret_cast<float*>(&pool[src]);
      auto* d = reinterpret_cast<float*>(&pool[dst]);
      float det = -7, buf[32];
      if (api == 2) {
        ASSERT_EQ(vlkmInvert_m_32f(s, int(row), 4, buf, d, int(row), 4, 4), vlkStatusOk);
      } else {
        ASSERT_EQ(vlkmInvert_m4_32f(s, &det, d), vlkStatusOk);
        EXPECT_TRUE(sameBits(det, e.det)) << det << " " << e.det;
      }
      EXPECT_TRUE(pool == want);
    }
}

// Arrays of nine: groups of four, pairs (aligned dense rows) or one at a
// time (row stride 20), and the pointer-per-object layout; the spread matrix
// at every position, ordinary matrices around it.
TEST(Invert4fRange, ArraysGiveTheUnboundedSchemeAtEveryPosition) {
  std::mt19937 g(5);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  const int count = 9;
  std::vector<Case> cases = {kSpread[1], kSpread[5], kSpread[7], kSpread[12]};
  for (const Case& c : lostAndAffine()) cases.push_back(c);
  for (const Case& c : cases)
    for (int layout = 0; layout < 3; ++layout)  // S dense, S row stride 20, L
      for (int at = 0; at < count; ++at) {
        SCOPED_TRACE(::testing::Message() << c.name << " layout " << layout << " at " << at);
        const std::size_t row = layout == 1 ? 20 : 16, obj = 4 * row, base = 64;
        std::vector<unsigned char> pool(base + 2 * count * obj + 64, 0xA5);
        std::vector<unsigned char> want;
        const std::size_t dst = base + count * obj;
        std::vector<Expected> e(count);
        for (int k = 0; k < count; ++k) {
          float m[4][4];
          for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) m[i][j] = k == at ? c.m[i][j] : u(g) + (i == j ? 3.0f : 0.0f);
          e[k] = unboundedInverse(m);
          for (int i = 0; i < 4; ++i) std::memcpy(&pool[base + k * obj + i * row], m[i], 16);
        }
        want = pool;
        for (int k = 0; k < count; ++k)
          for (int i = 0; i < 4; ++i) std::memcpy(&want[dst + k * obj + i * row], e[k].x + 4 * i, 16);
        const VlkStatusCode st = invertPool4f(pool, base, dst, obj, row, count, layout == 2);
        EXPECT_EQ(st, vlkStatusOk);
        EXPECT_TRUE(pool == want);
      }
}

// Where the single rescaling keeps every step in the normal range (a dense
// matrix whose det overflows), it gives the unbounded scheme's bits too.
TEST(Invert4fRange, RescaledMatricesMatchTheUnboundedScheme) {
  std::mt19937 g(11);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  for (int n = 0; n < 20; ++n) {
    float m[4][4];
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) m[i][j] = (u(g) + (i == j ? 3.0f : 0.0f)) * 0x1p40f;
    ASSERT_FALSE(std::isfinite(scheme<Plain>(m).det));
    const Expected e = unboundedInverse(m);
    float x[16], det = 0;
    ASSERT_EQ(vlkmInvert_m4_32f(&m[0][0], &det, x), vlkStatusOk);
    for (int k = 0; k < 16; ++k) EXPECT_TRUE(sameBits(x[k], e.x[k])) << n << " " << k;
    EXPECT_TRUE(sameBits(det, e.det)) << n;
  }
}

}  // namespace
