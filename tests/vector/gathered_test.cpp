// Float 3-vectors at their own pointers (pointer-per-object arrays), which the
// kernels gather four objects at a time: every object in its own block that
// ends at a guard page or a few bytes before it (so the objects start at every
// byte alignment), canaries right before and after each object, runs of 1 to
// 13 objects (groups of four and the tails), repeated and reversed pointers,
// destinations over their sources, lanes at the range limits of the norm and
// the QR solve of 3 x 3 systems. References are loops in the test.
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "vt.h"

namespace {

constexpr unsigned char kCanary = 0xA5;
constexpr int kPad = 8;  // canary bytes before each object

// `count` float 3-vectors, object m alone in a guarded block, ending
// (m % 5) bytes before the guard page, with canary bytes around it.
struct Objects {
  std::vector<vt::Guarded> blocks;
  std::vector<float*> ptr;
  Objects(int count, unsigned seed, double scale = 1.0) {
    std::mt19937 g(seed);
    for (int m = 0; m < count; ++m) {
      const std::size_t tail = std::size_t(m % 5);
      blocks.emplace_back(kPad + 12 + tail, 0);
      unsigned char* b = blocks.back().data();
      std::memset(b, kCanary, kPad + 12 + tail);
      ptr.push_back(reinterpret_cast<float*>(b + kPad));
      for (int i = 0; i < 3; ++i) set(m, i, float(vt::uniform<float>(g, -4, 4) * scale));
    }
  }
  float get(int m, int i) const {
    float v;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(ptr[std::size_t(m)]) + 4 * i, 4);
    return v;
  }
  void set(int m, int i, float v) { std::memcpy(reinterpret_cast<unsigned char*>(ptr[std::size_t(m)]) + 4 * i, &v, 4); }
  std::vector<float> dense(int m) const { return {get(m, 0), get(m, 1), get(m, 2)}; }
  bool canariesIntact() const {
    for (std::size_t m = 0; m < blocks.size(); ++m) {
      const unsigned char* b = blocks[m].data();
      for (std::size_t k = 0; k < blocks[m].size(); ++k)
        if ((k < kPad || k >= kPad + 12) && b[k] != kCanary) return false;
    }
    return true;
  }
  const float* const* cpp() const { return const_cast<const float* const*>(ptr.data()); }
};

// Pointer orders over the objects: as they are, reversed, and with every
// second entry repeating the one before it (two lanes of a group on one object).
enum class Order { Forward, Reversed, Repeated };
std::vector<const float*> arrange(const Objects& o, Order ord) {
  std::vector<const float*> p(o.ptr.begin(), o.ptr.end());
  const std::size_t n = p.size();
  if (ord == Order::Reversed)
    for (std::size_t m = 0; m < n; ++m) p[m] = o.ptr[n - 1 - m];
  if (ord == Order::Repeated)
    for (std::size_t m = 1; m < n; m += 2) p[m] = p[m - 1];
  return p;
}
float at(const float* p, int i) {
  float v;
  std::memcpy(&v, reinterpret_cast<const unsigned char*>(p) + 4 * i, 4);
  return v;
}

const int kCounts[] = {1, 2, 3, 4, 5, 7, 8, 9, 13};
const Order kOrders[] = {Order::Forward, Order::Reversed, Order::Repeated};

TEST(GatheredVectors, DotProductsInPlainOrder) {
  vt::ThreadCount tc(1);
  unsigned seed = 1;
  for (int count : kCounts)
    for (Order ord : kOrders) {
      Objects a(count, seed++), b(count, seed++);
      std::vector<const float*> pa = arrange(a, ord), pb = arrange(b, Order::Forward);
      const float y[3] = {0.75f, -1.5f, 3.25f};
      std::vector<float> r(std::size_t(count) + 2, -9.0f), rv(std::size_t(count) + 2, -9.0f);
      ASSERT_EQ(vlkmDotProduct_vava_32f_L(pa.data(), 0, 4, pb.data(), 0, 4, r.data() + 1, 3, count), vlkStatusOk);
      ASSERT_EQ(vlkmDotProduct_vav_32f_L(pa.data(), 0, 4, y, 4, rv.data() + 1, 3, count), vlkStatusOk);
      for (int m = 0; m < count; ++m) {
        const float* x = pa[std::size_t(m)];
        const float* z = pb[std::size_t(m)];
        const float want = float(float(at(x, 0) * at(z, 0)) + float(at(x, 1) * at(z, 1))) + float(at(x, 2) * at(z, 2));
        const float wantv = float(float(at(x, 0) * y[0]) + float(at(x, 1) * y[1])) + float(at(x, 2) * y[2]);
        EXPECT_TRUE(vt::sameBits(r[std::size_t(m) + 1], want)) << "vava count " << count << " m " << m;
        EXPECT_TRUE(vt::sameBits(rv[std::size_t(m) + 1], wantv)) << "vav count " << count << " m " << m;
      }
      for (const auto* res : {&r, &rv}) {
        EXPECT_EQ((*res)[0], -9.0f);
        EXPECT_EQ((*res)[std::size_t(count) + 1], -9.0f);
      }
      EXPECT_TRUE(a.canariesIntact());
      EXPECT_TRUE(b.canariesIntact());
    }
}

// Norms, with some objects whose sum of squares overflows or underflows: those
// lanes are formed again on scaled elements, the others keep the plain sum.
TEST(GatheredVectors, NormsWithLanesAtTheRangeLimits) {
  vt::ThreadCount tc(1);
  unsigned seed = 100;
  for (int count : kCounts)
    for (Order ord : kOrders) {
      Objects a(count, seed++);
      if (count > 2) {
        for (int i = 0; i < 3; ++i) a.set(2, i, a.get(2, i) * 0x1p100f);  // squares overflow
        a.set(count - 1, 0, 0x1p-80f);                                      // squares underflow
        a.set(count - 1, 1, -0x1p-81f);
        a.set(count - 1, 2, 0x1p-79f);
      }
      std::vector<const float*> pa = arrange(a, ord);
      std::vector<float> r(std::size_t(count), -9.0f);
      ASSERT_EQ(vlkmL2Norm_va_32f_L(pa.data(), 0, 4, r.data(), 3, count), vlkStatusOk);
      for (int m = 0; m < count; ++m) {
        const float* x = pa[std::size_t(m)];
        const float s = float(float(at(x, 0) * at(x, 0)) + float(at(x, 1) * at(x, 1))) + float(at(x, 2) * at(x, 2));
        if (std::isfinite(s) && s >= 0x1p-100f) {
          EXPECT_TRUE(vt::sameBits(r[std::size_t(m)], std::sqrt(s))) << "count " << count << " m " << m;
        } else {
          const double t = std::sqrt(double(at(x, 0)) * at(x, 0) + double(at(x, 1)) * at(x, 1) +
                                     double(at(x, 2)) * at(x, 2));
          EXPECT_NEAR(r[std::size_t(m)] / t, 1.0, 1e-6) << "count " << count << " m " << m;
        }
      }
      EXPECT_TRUE(a.canariesIntact());
    }
}

// Norms through pointers that stand a few bytes before their objects (the
// offset added to every entry), with zeros of both signs, infinities and NaNs
// among the elements and objects whose only non-zero element is the third, a
// different one in each lane: every object's plain sum of squares in order.
TEST(GatheredVectors, NormsThroughOffsetPointersWithSpecialValues) {
  vt::ThreadCount tc(1);
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const float special[] = {0.0f, -0.0f, inf, -inf, nan, 1.5f, -2.25f};
  struct Case {
    int count, offset;
    Order ord;
  };
  const Case cases[] = {{4, 4, Order::Forward}, {5, 8, Order::Reversed}, {8, 8, Order::Forward},
                        {9, 4, Order::Repeated}, {13, 4, Order::Reversed}, {7, 0, Order::Forward}};
  unsigned seed = 300;
  for (const Case& c : cases) {
    Objects a(c.count, seed++);
    std::mt19937 g(seed++);
    for (int m = 0; m < c.count; ++m) {
      if (m % 3 == 1) {  // the third element alone
        a.set(m, 0, m % 2 ? 0.0f : -0.0f);
        a.set(m, 1, 0.0f);
        a.set(m, 2, float(m + 1) * 0.5f);
      } else if (m % 3 == 2) {
        for (int i = 0; i < 3; ++i) a.set(m, i, special[g() % 7]);
      }
    }
    std::vector<const float*> pa = arrange(a, c.ord), shifted;
    for (const float* q : pa) shifted.push_back(reinterpret_cast<const float*>(reinterpret_cast<const char*>(q) - c.offset));
    std::vector<float> r(std::size_t(c.count) + 2, -9.0f);
    ASSERT_EQ(vlkmL2Norm_va_32f_L(shifted.data(), c.offset, 4, r.data() + 1, 3, c.count), vlkStatusOk);
    for (int m = 0; m < c.count; ++m) {
      const float* x = pa[std::size_t(m)];
      const float s = float(float(at(x, 0) * at(x, 0)) + float(at(x, 1) * at(x, 1))) + float(at(x, 2) * at(x, 2));
      const float got = r[std::size_t(m) + 1];
      if (std::isnan(s)) {
        EXPECT_TRUE(std::isnan(got)) << "count " << c.count << " m " << m;
      } else if (std::isinf(s) || s == 0.0f || s >= 0x1p-100f) {
        EXPECT_TRUE(vt::sameBits(got, std::sqrt(s))) << "count " << c.count << " m " << m;
      }
    }
    EXPECT_EQ(r[0], -9.0f);
    EXPECT_EQ(r[std::size_t(c.count) + 1], -9.0f);
    EXPECT_TRUE(a.canariesIntact());
  }
}

float component(const std::vector<float>& x, const std::vector<float>& y, int i) {
  const int j = (i + 1) % 3, k = (i + 2) % 3;
  return float(x[std::size_t(j)] * y[std::size_t(k)]) - float(x[std::size_t(k)] * y[std::size_t(j)]);
}

// Every shape, the destination apart or over either array source.
TEST(GatheredVectors, CrossProductsApartAndInPlace) {
  vt::ThreadCount tc(1);
  enum Shape { VAVA, VAV, VVA };
  unsigned seed = 200;
  for (Shape s : {VAVA, VAV, VVA})
    for (int count : kCounts)
      for (int over = 0; over < 3; ++over) {
        if ((over == 1 && s == VVA) || (over == 2 && s == VAV)) continue;
        Objects a(count, seed++), b(count, seed++), dsep(count, seed++);
        Objects& d = over == 1 ? a : over == 2 ? b : dsep;
        const float single[3] = {-1.25f, 0.5f, 2.0f};
        const std::vector<float> one(single, single + 3);
        std::vector<std::vector<float>> x, y;
        for (int m = 0; m < count; ++m) {
          x.push_back(s == VVA ? one : a.dense(m));
          y.push_back(s == VAV ? one : b.dense(m));
        }
        std::vector<const float*> pa = arrange(a, Order::Forward), pb = arrange(b, Order::Forward);
        float** pd = d.ptr.data();
        VlkStatusCode st;
        if (s == VAVA) st = vlkmCrossProduct_vava_32f_L(pa.data(), 0, 4, pb.data(), 0, 4, pd, 0, 4, count);
        else if (s == VAV) st = vlkmCrossProduct_vav_32f_L(pa.data(), 0, 4, single, 4, pd, 0, 4, count);
        else st = vlkmCrossProduct_vva_32f_L(single, 4, pb.data(), 0, 4, pd, 0, 4, count);
        ASSERT_EQ(st, vlkStatusOk);
        for (int m = 0; m < count; ++m)
          for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(vt::sameBits(d.get(m, i), component(x[std::size_t(m)], y[std::size_t(m)], i)))
                << "shape " << s << " count " << count << " over " << over << " m " << m << " i " << i;
        EXPECT_TRUE(a.canariesIntact());
        EXPECT_TRUE(b.canariesIntact());
        EXPECT_TRUE(dsep.canariesIntact());
      }
}

// x = R^-1 Q^T b for one 3 x 3 factor: the reflectors' coefficients -2/sigma
// with sigma = 1 + the squared tail in index order, c_k + t, then v_i * t + c_i,
// and back-substitution with the sums from +0 in index order.
std::vector<float> solveRef(const float (&f)[3][3], const std::vector<float>& b) {
  float c[3] = {b[0], b[1], b[2]};
  for (int k = 0; k < 2; ++k) {
    float sigma = 1, d = c[k];
    for (int i = k + 1; i < 3; ++i) {
      sigma = sigma + f[i][k] * f[i][k];
      d = d + f[i][k] * c[i];
    }
    const float t = (-2.0f / sigma) * d;
    c[k] = c[k] + t;
    for (int i = k + 1; i < 3; ++i) c[i] = f[i][k] * t + c[i];
  }
  std::vector<float> x(3);
  x[2] = c[2] / f[2][2];
  for (int i = 1; i >= 0; --i) {
    float s = 0;
    for (int j = i + 1; j < 3; ++j) s = s + f[i][j] * x[std::size_t(j)];
    x[std::size_t(i)] = (c[i] - s) / f[i][i];
  }
  return x;
}

// One factor for every right-hand side, the solutions apart or over b.
TEST(GatheredVectors, QRSolvesOfThreeByThreeSystems) {
  vt::ThreadCount tc(1);
  std::mt19937 g(7);
  float f[3][3];
  for (auto& row : f)
    for (float& v : row) v = vt::uniform<float>(g, -1, 1);
  for (int i = 0; i < 3; ++i) f[i][i] += 2.5f;
  unsigned seed = 300;
  for (int count : kCounts)
    for (bool inPlace : {false, true}) {
      Objects b(count, seed++), xsep(count, seed++);
      Objects& x = inPlace ? b : xsep;
      std::vector<std::vector<float>> want;
      for (int m = 0; m < count; ++m) want.push_back(solveRef(f, b.dense(m)));
      float buf[3];
      ASSERT_EQ(vlkmQRBackSubst_mva_32f_L(&f[0][0], 12, 4, buf, b.cpp(), 0, 4, x.ptr.data(), 0, 4, 3, 3, count),
                vlkStatusOk);
      for (int m = 0; m < count; ++m)
        for (int i = 0; i < 3; ++i)
          EXPECT_TRUE(vt::sameBits(x.get(m, i), want[std::size_t(m)][std::size_t(i)]))
              << "count " << count << " in place " << inPlace << " m " << m << " i " << i;
      EXPECT_TRUE(b.canariesIntact());
      EXPECT_TRUE(xsep.canariesIntact());
    }
}

}  // namespace
