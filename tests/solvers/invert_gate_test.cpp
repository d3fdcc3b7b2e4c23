// The closed-form inverses of orders 3 and 4 pass most matrices on one quick
// test of det and the results (of their product in double, of each value's
// bits in float), and give every other matrix the full finite and zero tests. These cases sit right at that border:
// scaled permutation matrices (a(i, s(i)) = 2^e(i), the inverse's entry
// (s(i), i) = 2^-e(i), all else zero) whose plain steps lose one result to
// an underflow (a zero where the inverse is 2^-1020) or to an overflow (an
// infinite product of entries where the inverse is 2^1000), beside matrices
// of moderate powers, one matrix or arrays in every layout with the case in
// every lane position. The far-off entry sits outside column 0, so that det,
// expanded along column 0, keeps its value. Each result is checked against the exact inverse:
// bit for bit for the dividing double kernels, within the refined
// reciprocal's error for float, and zero exactly where the inverse is.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "inverse_checks.h"
#include "solvers/invert_closed.h"
#include "vlkm.h"

namespace {

struct Perm {
  int n;
  int e[4];  // a(i, s(i)) = 2^e[i]
  int s[4];
};

// The calls of one type with dense operands of an n x n matrix.
template <class T>
struct Api {
  using A = vt::InvertApi<T>;
  static constexpr int z = int(sizeof(T));
  static VlkStatusCode one(const T* a, int n, T* x) {
    T buf[32];
    return A::m(a, z * n, z, buf, x, z * n, z, n);
  }
  static VlkStatusCode oneP(const T** a, int n, T** x) {
    T buf[32];
    return A::mP(a, 0, buf, x, 0, n);
  }
  static VlkStatusCode S(const T* a, int n, T* x, int count) {
    T buf[32];
    return A::ma(a, z * n * n, z * n, z, buf, x, z * n * n, z * n, z, n, count);
  }
  static VlkStatusCode L(const T** a, int n, T** x, int count) {
    T buf[32];
    return A::maL(a, 0, z * n, z, buf, x, 0, z * n, z, n, count);
  }
  static VlkStatusCode P(const T** a, int n, T** x, int count) {
    T buf[32];
    return A::maP(a, 0, z * n * n, buf, x, 0, z * n * n, n, count);
  }
};

template <class T>
void fillPerm(const Perm& p, T* a) {
  for (int k = 0; k < p.n * p.n; ++k) a[k] = T(0);
  for (int i = 0; i < p.n; ++i) a[i * p.n + p.s[i]] = std::ldexp(T(1), p.e[i]);
}
// Result x of matrix p against its exact inverse.
template <class T>
void expectInverse(const Perm& p, const T* x, const char* road) {
  SCOPED_TRACE(road);
  for (int r = 0; r < p.n; ++r)
    for (int c = 0; c < p.n; ++c) {
      T want = 0;
      for (int i = 0; i < p.n; ++i)
        if (p.s[i] == r && i == c) want = std::ldexp(T(1), -p.e[i]);
      const T got = x[r * p.n + c];
      if (want == T(0) || sizeof(T) == 8) {
        EXPECT_EQ(got, want) << r << " " << c;
      } else {
        EXPECT_NEAR(double(got / want), 1.0, 0x1p-20) << r << " " << c << " " << got;
      }
    }
}

// The case alone and at every position of arrays of one to five matrices
// (moderate powers around it), in the three layouts.
template <class T>
void checkCase(const Perm& hard, const Perm& easy) {
  const int n = hard.n, nn = n * n;
  {
    std::vector<T> a(nn), x(nn, T(7));
    fillPerm(hard, a.data());
    ASSERT_EQ(Api<T>::one(a.data(), n, x.data()), vlkStatusOk);
    expectInverse(hard, x.data(), "one matrix");
    std::vector<const T*> pa(nn);
    std::vector<T*> px(nn);
    std::vector<T> y(nn, T(7));
    for (int k = 0; k < nn; ++k) pa[k] = &a[k], px[k] = &y[k];
    ASSERT_EQ(Api<T>::oneP(pa.data(), n, px.data()), vlkStatusOk);
    expectInverse(hard, y.data(), "one matrix, pointer per element");
  }
  for (int count = 1; count <= 5; ++count)
    for (int at = 0; at < count; ++at) {
      SCOPED_TRACE(::testing::Message() << "count " << count << ", case at " << at);
      std::vector<T> a(nn * count);
      for (int m = 0; m < count; ++m) fillPerm(m == at ? hard : easy, &a[nn * m]);
      std::vector<const T*> objs(count), elems(nn);
      std::vector<T> x(nn * count, T(7)), y(x), z(x);
      std::vector<T*> yo(count), ze(nn);
      for (int m = 0; m < count; ++m) objs[m] = &a[nn * m], yo[m] = &y[nn * m];
      for (int k = 0; k < nn; ++k) elems[k] = &a[k], ze[k] = &z[k];
      ASSERT_EQ(Api<T>::S(a.data(), n, x.data(), count), vlkStatusOk);
      ASSERT_EQ(Api<T>::L(objs.data(), n, yo.data(), count), vlkStatusOk);
      ASSERT_EQ(Api<T>::P(elems.data(), n, ze.data(), count), vlkStatusOk);
      for (int m = 0; m < count; ++m) {
        const Perm& p = m == at ? hard : easy;
        expectInverse(p, &x[nn * m], "standard");
        expectInverse(p, &y[nn * m], "pointer per object");
        expectInverse(p, &z[nn * m], "pointer per element");
      }
    }
}

// Each pair: the case, then a moderate matrix of the same order.
const Perm kDouble[][2] = {
    // A product of three entries underflows: e(3, 3) = 2^-1080 is zero, the
    // inverse 2^-1020.
    {{4, {-360, -360, -360, 1020}, {0, 1, 2, 3}}, {4, {3, -2, 1, 0}, {0, 1, 2, 3}}},
    {{4, {-360, 1020, -360, -360}, {2, 3, 0, 1}}, {4, {1, 5, -3, 2}, {3, 2, 1, 0}}},
    // One overflows: 2^1200 is infinite, the inverse 2^1000.
    {{4, {400, 400, -1000, 400}, {1, 3, 0, 2}}, {4, {0, 1, 2, 3}, {1, 0, 3, 2}}},
    // Order 3: a product of two entries underflows or overflows.
    {{3, {-540, -540, 1023}, {0, 1, 2}}, {3, {2, -1, 4}, {0, 1, 2}}},
    {{3, {1023, -540, -540}, {2, 0, 1}}, {3, {1, 1, -3}, {1, 2, 0}}},
    {{3, {600, -1000, 600}, {1, 2, 0}}, {3, {-2, 0, 3}, {2, 1, 0}}},
    // Far from 1, with only the inverse's own zeros.
    {{4, {100, 100, 100, 100}, {0, 1, 2, 3}}, {4, {3, -2, 1, 0}, {0, 1, 2, 3}}},
    {{3, {-300, -300, -300}, {1, 2, 0}}, {3, {2, -1, 4}, {0, 1, 2}}},
};
const Perm kFloat[][2] = {
    {{4, {-51, -51, -51, 127}, {0, 1, 2, 3}}, {4, {3, -2, 1, 0}, {0, 1, 2, 3}}},
    {{4, {-51, 127, -51, -51}, {2, 3, 0, 1}}, {4, {1, 5, -3, 2}, {3, 2, 1, 0}}},
    {{4, {50, 50, -120, 50}, {1, 3, 0, 2}}, {4, {0, 1, 2, 3}, {1, 0, 3, 2}}},
    {{3, {-76, -76, 127}, {0, 1, 2}}, {3, {2, -1, 4}, {0, 1, 2}}},
    {{3, {127, -76, -76}, {2, 0, 1}}, {3, {1, 1, -3}, {1, 2, 0}}},
    {{3, {80, -100, 80}, {1, 2, 0}}, {3, {-2, 0, 3}, {2, 1, 0}}},
    {{4, {12, 12, 12, 12}, {0, 1, 2, 3}}, {4, {3, -2, 1, 0}, {0, 1, 2, 3}}},
    {{3, {-20, -20, -20}, {1, 2, 0}}, {3, {2, -1, 4}, {0, 1, 2}}},
};

TEST(InvertGate, DoubleResultsAtTheRangeBorder) {
  for (const auto& c : kDouble) {
    SCOPED_TRACE(::testing::Message() << "order " << c[0].n << ", e " << c[0].e[0] << " " << c[0].e[1]);
    checkCase<double>(c[0], c[1]);
  }
}

TEST(InvertGate, FloatResultsAtTheRangeBorder) {
  for (const auto& c : kFloat) {
    SCOPED_TRACE(::testing::Message() << "order " << c[0].n << ", e " << c[0].e[0] << " " << c[0].e[1]);
    checkCase<float>(c[0], c[1]);
  }
}

// The 3D 4x4 inverse and its determinant on the float cases of order 4.
TEST(InvertGate, Matrix4AtTheRangeBorder) {
  for (const auto& c : kFloat) {
    if (c[0].n != 4) continue;
    SCOPED_TRACE(::testing::Message() << "e " << c[0].e[0] << " " << c[0].e[1]);
    float a[16], x[16], det = 7;
    fillPerm(c[0], a);
    ASSERT_EQ(vlkmInvert_m4_32f(a, &det, x), vlkStatusOk);
    expectInverse(c[0], x, "Invert_m4");
    int sum = 0;
    for (int i = 0; i < 4; ++i) sum += c[0].e[i];
    EXPECT_NEAR(double(std::fabs(det)), std::ldexp(1.0, sum), std::ldexp(1.0, sum - 20));
  }
}

// The float quick test passes exactly where det and every result are finite
// and not zero, one matrix or every lane of a group, with each value of the
// border in each position; seventeen values of 0.01, whose product is below
// the range, pass it.
TEST(InvertGate, FloatQuickTestPassesExactlyFiniteValuesThatAreNotZero) {
  std::uint32_t sNaN = 0x7f800001u, negNaN = 0xffc00001u;
  float sn, nn;
  std::memcpy(&sn, &sNaN, 4);
  std::memcpy(&nn, &negNaN, 4);
  const float border[] = {1.0f,   -1.0f,   FLT_MIN, -FLT_MIN, FLT_TRUE_MIN, -FLT_TRUE_MIN, 0x1p-140f, FLT_MAX,
                          -FLT_MAX, 0.0f,  -0.0f,   INFINITY, -INFINITY,    NAN,           sn,        nn};
  constexpr float kSmall = 0.01f;
  for (const float v : border) {
    const bool plain = std::isfinite(v) && v != 0.0f;
    for (int k = 0; k <= 16; ++k) {  // 16: det
      SCOPED_TRACE(::testing::Message() << v << " at " << k);
      float x[16];
      for (float& e : x) e = kSmall;
      float det = kSmall;
      (k < 16 ? x[k] : det) = v;
      EXPECT_EQ(vlkm::closed::quickPlain(det, x), plain);
      for (int lane = 0; lane < 4; ++lane) {
        float l[4] = {kSmall, kSmall, kSmall, kSmall};
        l[lane] = v;
        const vlkm::lanes::F4 small{_mm_set1_ps(kSmall)}, odd{_mm_loadu_ps(l)};
        vlkm::lanes::F4 xv[16], dv = small;
        for (auto& e : xv) e = small;
        (k < 16 ? xv[k] : dv) = odd;
        EXPECT_EQ(vlkm::closed::quickPlain(dv, xv), plain) << "lane " << lane;
      }
    }
  }
}

}  // namespace
