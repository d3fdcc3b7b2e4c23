// The carriers with an unbounded exponent against exact arithmetic: every
// operation of Wide64 and Wide32x against the exact result on integer
// significands rounded to 53 and 24 bits (to nearest, ties to even), every
// operation of Wide32 against the float operation on values scaled into the
// float range; random operands over the whole exponent range and beyond, and
// the edge cases of the sum (cancellation, far-apart operands next to a power
// of two).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <utility>

#include "solvers/unbounded.h"

namespace {

using vlkm::lanes::Wide32;
using vlkm::lanes::Wide32x;
using vlkm::lanes::Wide64;
using U128 = unsigned __int128;

// An exact value (-1)^neg * n * 2^e; sticky: a non-zero remainder below n.
struct Exact {
  bool neg;
  U128 n;
  int e;
  bool sticky = false;
};
int bitsOf(U128 n) {
  int k = 0;
  for (; n; n >>= 1) ++k;
  return k;
}
// The value rounded to p significant bits, as a carrier value.
Wide64 rounded(Exact x, int p = 53) {
  if (x.n == 0) return {x.neg ? -0.0 : 0.0, 0};
  int k = bitsOf(x.n) - p;
  if (k > 0) {
    const U128 rest = x.n & ((U128(1) << k) - 1), half = U128(1) << (k - 1);
    U128 q = x.n >> k;
    if (rest > half || (rest == half && (x.sticky || (q & 1)))) ++q;
    if (q >> p) q >>= 1, ++k;  // carried into a new bit (the dropped bit is 0)
    x.n = q, x.e += k;
  } else {
    x.n <<= -k, x.e += k;
  }
  const double m = std::ldexp(double(std::uint64_t(x.n)), 1 - p);  // n in [2^(p-1), 2^p)
  return {x.neg ? -m : m, x.e + p - 1};
}
// The integer significand of a carrier value: |m| * 2^52.
template <class W>
U128 sigOf(W x) {
  return U128(std::uint64_t(std::ldexp(std::fabs(x.m), 52)));
}

template <class W>
Exact product(W a, W b) {
  return {(a.m < 0) != (b.m < 0), sigOf(a) * sigOf(b), a.e + b.e - 104};
}
template <class W>
Exact quotient(W a, W b) {
  const U128 num = sigOf(a) << 70, den = sigOf(b);
  return {(a.m < 0) != (b.m < 0), num / den, a.e - b.e - 70, num % den != 0};
}
// a + b exactly, the exponents at most 60 apart.
template <class W>
Exact sum(W a, W b) {
  if (a.e < b.e) std::swap(a, b);
  const U128 x = sigOf(a) << (a.e - b.e), y = sigOf(b);
  const bool na = a.m < 0, nb = b.m < 0;
  if (na == nb) return {na, x + y, b.e - 52};
  if (x == y) return {false, 0, 0};  // an exact cancellation is +0
  if (x > y) return {na, x - y, b.e - 52};
  return {nb, y - x, b.e - 52};
}

template <class W>
::testing::AssertionResult sameAs(W got, Wide64 want) {
  if (std::memcmp(&got.m, &want.m, sizeof got.m) == 0 && (got.m == 0 || got.e == want.e))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hexfloat << got.m << " * 2^" << got.e << " want " << want.m
                                       << " * 2^" << want.e;
}

Wide64 randomWide(std::mt19937_64& g, int spread) {
  const double m = 1.0 + std::ldexp(double(g() >> 12), -52);  // [1, 2)
  const int e = int(g() % std::uint64_t(2 * spread + 1)) - spread;
  return {g() & 1 ? -m : m, e};
}

TEST(Unbounded, Wide64ProductsAndQuotientsAreCorrectlyRounded) {
  std::mt19937_64 g(1);
  for (int n = 0; n < 200000; ++n) {
    Wide64 a = randomWide(g, 5000), b = randomWide(g, 5000);
    if (n % 4 == 0)  // short significands: exact results and ties
      a.m = std::ldexp(std::trunc(std::ldexp(a.m, 26)), -26), b.m = std::ldexp(std::trunc(std::ldexp(b.m, 28)), -28);
    ASSERT_TRUE(sameAs(a * b, rounded(product(a, b)))) << n;
    ASSERT_TRUE(sameAs(a / b, rounded(quotient(a, b)))) << n;
  }
}

TEST(Unbounded, Wide64SumsAreCorrectlyRounded) {
  std::mt19937_64 g(2);
  for (int n = 0; n < 200000; ++n) {
    const Wide64 a = randomWide(g, 4000);
    Wide64 b = randomWide(g, 4000);
    b.e = a.e - int(g() % 61);  // 0 to 60 below
    if (n % 4 == 0) {           // near-cancellation
      const double m = std::fabs(a.m) + std::ldexp(double(int(g() % 9) - 4), -52);
      if (m < 1.0 || m >= 2.0) continue;
      b = {a.m < 0 ? m : -m, a.e};
    }
    ASSERT_TRUE(sameAs(a + b, rounded(sum(a, b)))) << n;
    ASSERT_TRUE(sameAs(b + a, rounded(sum(a, b)))) << n;
    ASSERT_TRUE(sameAs(a - Wide64{-b.m, b.e}, rounded(sum(a, b)))) << n;
  }
}

TEST(Unbounded, Wide64SumEdges) {
  EXPECT_TRUE(sameAs(Wide64{1.5, 700} - Wide64{1.5, 700}, Wide64{0.0, 0}));  // exact cancellation: +0
  EXPECT_TRUE(sameAs(Wide64{0.0, 0} + Wide64{-1.25, -3000}, Wide64{-1.25, -3000}));
  EXPECT_TRUE(sameAs(Wide64{-0.0, 0} + Wide64{-0.0, 0}, Wide64{-0.0, 0}));
  EXPECT_TRUE(sameAs(Wide64{-0.0, 0} + Wide64{0.0, 0}, Wide64{0.0, 0}));
  EXPECT_TRUE(sameAs(vlkm::lanes::zminus(Wide64{0.0, 0}), Wide64{0.0, 0}));
  EXPECT_TRUE(sameAs(vlkm::lanes::zminus(Wide64{1.5, -9}), Wide64{-1.5, -9}));
  // Next to a power of two, the smaller operand 50 to 69 binades below: the
  // exact sum rounded, or the larger operand where it lies past 60.
  for (int d = 50; d < 70; ++d)
    for (double bm : {1.0, 1.5, 1.9999999999999998})
      for (double am : {1.0, -1.0, 1.9999999999999998})
        for (double s : {1.0, -1.0}) {
          SCOPED_TRACE(::testing::Message() << d << " " << am << " " << bm * s);
          const Wide64 a{am, 0}, b{bm * s, -d};
          EXPECT_TRUE(sameAs(a + b, d <= 60 ? rounded(sum(a, b)) : a));
        }
}

TEST(Unbounded, ConversionsKeepTheRange) {
  using C = vlkm::Unbounded<double>;
  EXPECT_EQ(C::back(C::of(0x1.234p-1060)), 0x1.234p-1060);  // subnormal in and out
  EXPECT_EQ(C::of(0x1.8p-1073).e, -1073);
  EXPECT_EQ(C::back(Wide64{1.5, 1023}), 0x1.8p1023);
  EXPECT_EQ(C::back(Wide64{1.5, 1024}), INFINITY);
  EXPECT_EQ(C::back(Wide64{-1.5, 5000}), -INFINITY);
  EXPECT_EQ(C::back(Wide64{1.5, -1075}), 0x1p-1074);  // to the subnormal spacing
  EXPECT_EQ(C::back(Wide64{1.0, -1075}), 0.0);        // a tie, to even
  EXPECT_EQ(C::back(Wide64{1.0, -3000}), 0.0);
  EXPECT_TRUE(std::isinf(C::back(Wide64{1.0, 0} / Wide64{0.0, 0})));
  using F = vlkm::Unbounded<float>;
  EXPECT_EQ(F::back(Wide32{0x1p200}), INFINITY);
  EXPECT_EQ(F::back(Wide32{0x1.8p-149}), 0x1p-148f);
  EXPECT_EQ(F::back(Wide32{-0x1p-300}), -0.0f);
  EXPECT_TRUE(std::isinf((Wide32{1.0} / Wide32{0.0}).v));
}

// Wide32: the float operation on both operands scaled by one power of two
// into the float range, scaled back.
TEST(Unbounded, Wide32OperationsAreFloatOperations) {
  std::mt19937_64 g(3);
  std::uniform_real_distribution<float> u(1.0f, 2.0f);
  for (int n = 0; n < 200000; ++n) {
    const int ea = int(g() % 801) - 400,  // products within the double range
               eb = ea - int(g() % 41) + 20;
    const float ma = u(g) * (g() & 1 ? -1.0f : 1.0f), mb = u(g);
    const Wide32 a{std::ldexp(double(ma), ea)}, b{std::ldexp(double(mb), eb)};
    ASSERT_EQ((a * b).v, std::ldexp(double(ma * mb), ea + eb)) << n;
    ASSERT_EQ((a / b).v, std::ldexp(double(ma / mb), ea - eb)) << n;
    const float sa = ma, sb = float(std::ldexp(double(mb), eb - ea));  // within 2^-20 .. 2^20 of each other
    ASSERT_EQ((a + b).v, std::ldexp(double(sa + sb), ea)) << n;
    ASSERT_EQ((a - b).v, std::ldexp(double(sa - sb), ea)) << n;
  }
}

// ---- Wide32x ------------------------------------------------------------------------
// Operands of 24 significant bits, exponents far past the double range.
Wide32x randomWide32x(std::mt19937_64& g, int spread) {
  const double m = 1.0 + std::ldexp(double(g() >> 41), -23);  // [1, 2), 24 bits
  const int e = int(g() % std::uint64_t(2 * spread + 1)) - spread;
  return {g() & 1 ? -m : m, e};
}
Wide32x shortened(Wide32x x, int bits) { return {std::ldexp(std::trunc(std::ldexp(x.m, bits)), -bits), x.e}; }

TEST(Unbounded, Wide32xProductsAndQuotientsAreCorrectlyRounded) {
  std::mt19937_64 g(4);
  for (int n = 0; n < 200000; ++n) {
    Wide32x a = randomWide32x(g, 5000), b = randomWide32x(g, 5000);
    if (n % 4 == 0) a = shortened(a, 13), b = shortened(b, 12);  // few dropped bits: ties
    ASSERT_TRUE(sameAs(a * b, rounded(product(a, b), 24))) << n;
    ASSERT_TRUE(sameAs(a / b, rounded(quotient(a, b), 24))) << n;
  }
}

TEST(Unbounded, Wide32xSumsAreCorrectlyRounded) {
  std::mt19937_64 g(5);
  for (int n = 0; n < 200000; ++n) {
    const Wide32x a = randomWide32x(g, 4000);
    Wide32x b = randomWide32x(g, 4000);
    b.e = a.e - int(g() % (n % 2 ? 61 : 27));  // 0 to 60 below, most within 26
    if (n % 4 == 0) {                          // near-cancellation
      const double m = std::fabs(a.m) + std::ldexp(double(int(g() % 9) - 4), -23);
      if (m < 1.0 || m >= 2.0) continue;
      b = {a.m < 0 ? m : -m, a.e};
    }
    ASSERT_TRUE(sameAs(a + b, rounded(sum(a, b), 24))) << n;
    ASSERT_TRUE(sameAs(b + a, rounded(sum(a, b), 24))) << n;
    ASSERT_TRUE(sameAs(a - Wide32x{-b.m, b.e}, rounded(sum(a, b), 24))) << n;
  }
}

TEST(Unbounded, Wide32xSumEdges) {
  EXPECT_TRUE(sameAs(Wide32x{1.5, 700} - Wide32x{1.5, 700}, Wide64{0.0, 0}));  // exact cancellation: +0
  EXPECT_TRUE(sameAs(Wide32x{0.0, 0} + Wide32x{-1.25, -3000}, Wide64{-1.25, -3000}));
  EXPECT_TRUE(sameAs(Wide32x{-0.0, 0} + Wide32x{-0.0, 0}, Wide64{-0.0, 0}));
  EXPECT_TRUE(sameAs(Wide32x{-0.0, 0} + Wide32x{0.0, 0}, Wide64{0.0, 0}));
  EXPECT_TRUE(sameAs(vlkm::lanes::zminus(Wide32x{0.0, 0}), Wide64{0.0, 0}));
  EXPECT_TRUE(sameAs(vlkm::lanes::zminus(Wide32x{1.5, -9}), Wide64{-1.5, -9}));
  EXPECT_TRUE(sameAs(vlkm::lanes::neg(Wide32x{1.5, 2000}), Wide64{-1.5, 2000}));
  EXPECT_TRUE(std::isinf((Wide32x{1.0, 0} / Wide32x{0.0, 0}).m));
  // Next to a power of two, the smaller operand 20 to 69 binades below
  // (halfway cases at 24 and 25): the exact sum rounded to 24 bits.
  const double below2 = 2.0 - 0x1p-23;
  for (int d = 20; d < 70; ++d)
    for (double bm : {1.0, 1.5, below2})
      for (double am : {1.0, -1.0, below2, -below2})
        for (double s : {1.0, -1.0}) {
          SCOPED_TRACE(::testing::Message() << d << " " << am << " " << bm * s);
          const Wide32x a{am, 0}, b{bm * s, -d};
          EXPECT_TRUE(sameAs(a + b, d <= 60 ? rounded(sum(a, b), 24) : Wide64{a.m, a.e}));
        }
}

// Where every value stays inside the float range, the float operation.
TEST(Unbounded, Wide32xInTheFloatRangeIsFloat) {
  std::mt19937_64 g(6);
  std::uniform_real_distribution<float> u(-2.0f, 2.0f);
  using X = vlkm::Unbounded32x;
  for (int n = 0; n < 100000; ++n) {
    const float a = std::ldexp(u(g), int(g() % 61) - 30), b = std::ldexp(u(g), int(g() % 61) - 30);
    const X::V x = X::of(a), y = X::of(b);
    ASSERT_EQ(X::back(x), a);
    ASSERT_EQ(X::back(x * y), a * b) << n;
    ASSERT_EQ(X::back(x + y), a + b) << n;
    ASSERT_EQ(X::back(x - y), a - b) << n;
    if (b != 0) {
      ASSERT_EQ(X::back(x / y), a / b) << n;
    }
  }
}

TEST(Unbounded, Wide32xConversionsKeepTheRange) {
  using X = vlkm::Unbounded32x;
  EXPECT_EQ(X::back(X::of(0x1.8p-148f)), 0x1.8p-148f);  // subnormal in and out
  EXPECT_EQ(X::of(0x1.8p-148f).e, -148);
  EXPECT_EQ(X::of(0x1.8p-148f).m, 1.5);
  EXPECT_EQ(X::of(-0.0f).m, 0.0);
  EXPECT_TRUE(std::signbit(X::of(-0.0f).m));
  EXPECT_EQ(X::back(Wide32x{2.0 - 0x1p-23, 127}), 0x1.fffffep127f);
  EXPECT_EQ(X::back(Wide32x{1.0, 128}), INFINITY);
  EXPECT_EQ(X::back(Wide32x{-1.5, 5000}), -INFINITY);
  EXPECT_EQ(X::back(Wide32x{1.5, -150}), 0x1p-149f);  // to the subnormal spacing
  EXPECT_EQ(X::back(Wide32x{1.0, -150}), 0.0f);       // a tie, to even
  EXPECT_EQ(X::back(Wide32x{1.0, -3000}), 0.0f);
  EXPECT_TRUE(std::signbit(X::back(Wide32x{-1.0, -3000})));
  EXPECT_TRUE(std::isnan(X::back(X::of(NAN))));
  EXPECT_EQ(X::back(X::of(-INFINITY)), -INFINITY);
  // A long product past the double range and back.
  X::V p = X::of(0x1.8p120f);
  for (int k = 0; k < 20; ++k) p = p * X::of(0x1p120f);
  for (int k = 0; k < 20; ++k) p = p / X::of(0x1p120f);
  EXPECT_EQ(X::back(p), 0x1.8p120f);
}

}  // namespace
