// Fixed-size vector arithmetic and interpolation against reference loops.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>

#include "vlkm.h"
#include "vt.h"

namespace {

using Bin = VlkStatusCode (*)(const float*, const float*, float*);

// Components go through sameBits with no tolerance, so a reference has to group its operations as
// the tested function does: regrouping a float sum can change the last bit. EXPECT rather than
// ASSERT lets one call report every component that differs.
void expectBits(const float* got, const float* want, int n, const char* what) {
  for (int i = 0; i < n; ++i) EXPECT_TRUE(vt::sameBits(got[i], want[i])) << what << " component " << i << ": " << got[i] << " vs " << want[i];
}

// n is the number of floats read from each source and out the number written. The two differ for
// the dot products and the 2D cross product, which yield one float, and those cases skip the
// in-place runs.
struct BinCase {
  const char* name;
  Bin f;
  int n, out;
  std::function<void(const float*, const float*, float*)> ref;
};

// Sums strictly left to right, which decides the rounding: {1e8, 1, -1e8} with {1, 1, 1} gives 0,
// because 1e8 + 1 rounds back to 1e8. Starting from the first product instead of 0 keeps the sign
// of a negative zero. n must be at least 1.
float refDot(const float* a, const float* b, int n) {
  float s = a[0] * b[0];
  for (int i = 1; i < n; ++i) s = s + a[i] * b[i];
  return s;
}

TEST(Vector3D, BinaryOpsMatchReferenceOnRandomData) {
  // Turns a scalar operation into a loop over n components. n and op are captured by value because
  // the returned closure is stored in the table and runs after cw has returned.
  auto cw = [](int n, float (*op)(float, float)) {
    return [n, op](const float* a, const float* b, float* d) { for (int i = 0; i < n; ++i) d[i] = op(a[i], b[i]); };
  };
  auto add = [](float x, float y) { return x + y; };
  auto sub = [](float x, float y) { return x - y; };
  // A false comparison selects y, so equal values, zeros of opposite sign and NaN in either
  // operand all give the second operand. The max below follows the same rule.
  auto mn = [](float x, float y) { return x < y ? x : y; };
  auto mx = [](float x, float y) { return x > y ? x : y; };
  auto dot = [](int n) { return [n](const float* a, const float* b, float* d) { d[0] = refDot(a, b, n); }; };
  const BinCase cases[] = {
      {"Add2", vlkmAdd_v2_32f, 2, 2, cw(2, add)}, {"Add3", vlkmAdd_v3_32f, 3, 3, cw(3, add)}, {"Add4", vlkmAdd_v4_32f, 4, 4, cw(4, add)},
      {"Sub2", vlkmSub_v2_32f, 2, 2, cw(2, sub)}, {"Sub3", vlkmSub_v3_32f, 3, 3, cw(3, sub)}, {"Sub4", vlkmSub_v4_32f, 4, 4, cw(4, sub)},
      {"Min2", vlkmMin_v2_32f, 2, 2, cw(2, mn)}, {"Min3", vlkmMin_v3_32f, 3, 3, cw(3, mn)}, {"Min4", vlkmMin_v4_32f, 4, 4, cw(4, mn)},
      {"Max2", vlkmMax_v2_32f, 2, 2, cw(2, mx)}, {"Max3", vlkmMax_v3_32f, 3, 3, cw(3, mx)}, {"Max4", vlkmMax_v4_32f, 4, 4, cw(4, mx)},
      {"Dot2", vlkmDotProduct_v2_32f, 2, 1, dot(2)}, {"Dot3", vlkmDotProduct_v3_32f, 3, 1, dot(3)}, {"Dot4", vlkmDotProduct_v4_32f, 4, 1, dot(4)},
      {"Cross2", vlkmCrossProduct_v2_32f, 2, 1, [](const float* a, const float* b, float* d) { d[0] = a[0] * b[1] - a[1] * b[0]; }},
      {"Cross3", vlkmCrossProduct_v3_32f, 3, 3, [](const float* a, const float* b, float* d) {
         d[0] = a[1] * b[2] - a[2] * b[1]; d[1] = a[2] * b[0] - a[0] * b[2]; d[2] = a[0] * b[1] - a[1] * b[0]; }},
  };
  std::mt19937 g(7);
  for (const auto& c : cases) {
    for (int rep = 0; rep < 200; ++rep) {
      float a[4], b[4], want[4], got[4];
      // Every seventh repetition, starting with the first, copies a into b, which exercises ties
      // in min and max and full cancellation in subtraction and cross products. All four
      // components are filled whatever size the case reads.
      for (int i = 0; i < 4; ++i) { a[i] = vt::uniform<float>(g, -100, 100); b[i] = rep % 7 == 0 ? a[i] : vt::uniform<float>(g, -100, 100); }
      c.ref(a, b, want);
      // The output holds exactly c.out floats, so it is sized for each case and then copied to got
      // for comparison.
      vt::Plain<float> out(c.out);
      ASSERT_EQ(c.f(a, b, out.data()), vlkStatusOk);
      for (int i = 0; i < c.out; ++i) got[i] = out.get(i);
      expectBits(got, want, c.out, c.name);
      // In place over either source, where the result has the size of the sources.
      if (c.out == c.n) {
        // Each in-place run needs its own fresh copy, since the call overwrites the source it is
        // given; a and b stay intact for the second run.
        float ip[4] = {a[0], a[1], a[2], a[3]};
        c.f(ip, b, ip);
        expectBits(ip, want, c.n, c.name);
        float ip2[4] = {b[0], b[1], b[2], b[3]};
        c.f(a, ip2, ip2);
        expectBits(ip2, want, c.n, c.name);
      }
    }
  }
}

TEST(Vector3D, UnaryOpsAndMulCMatchReference) {
  std::mt19937 g(11);
  using Un = VlkStatusCode (*)(const float*, float*);
  const Un lenSqr[] = {vlkmLenSqr_v2_32f, vlkmLenSqr_v3_32f, vlkmLenSqr_v4_32f};
  const Un len[] = {vlkmLen_v2_32f, vlkmLen_v3_32f, vlkmLen_v4_32f};
  const Un norm[] = {vlkmNormalize_v2_32f, vlkmNormalize_v3_32f, vlkmNormalize_v4_32f};
  using MC = VlkStatusCode (*)(const float*, float, float*);
  const MC mulc[] = {vlkmMulC_v2_32f, vlkmMulC_v3_32f, vlkmMulC_v4_32f};
  for (int rep = 0; rep < 300; ++rep) {
    float a[4];
    for (float& x : a) x = vt::uniform<float>(g, -50, 50);
    for (int n = 2; n <= 4; ++n) {
      // Maps sizes 2, 3 and 4 to table indices 0, 1 and 2.
      const int k = n - 2;
      const float ss = refDot(a, a, n);
      float got[4], want[4];
      lenSqr[k](a, got);
      EXPECT_TRUE(vt::sameBits(got[0], ss));
      len[k](a, got);
      EXPECT_TRUE(vt::sameBits(got[0], std::sqrt(ss)));
      // The four-component normalize adds the square of component 0 last, unlike the length
      // functions, which go left to right. The reference copies that order because the two sums
      // can round differently.
      const float nss = n == 4 ? ((a[1] * a[1] + a[2] * a[2]) + a[3] * a[3]) + a[0] * a[0] : ss;
      // Divides by the root; multiplying by a reciprocal would round twice and could miss the
      // expected bits.
      for (int i = 0; i < n; ++i) want[i] = a[i] / std::sqrt(nss);
      norm[k](a, got);
      expectBits(got, want, n, "Normalize");
      float ip[4] = {a[0], a[1], a[2], a[3]};
      norm[k](ip, ip);
      expectBits(ip, want, n, "Normalize in place");
      const float v = vt::uniform<float>(g, -3, 3);
      for (int i = 0; i < n; ++i) want[i] = a[i] * v;
      mulc[k](a, v, got);
      expectBits(got, want, n, "MulC");
    }
  }
}

TEST(Vector3D, Cross4MatchesReferenceAndIsOrthogonal) {
  std::mt19937 g(3);
  for (int rep = 0; rep < 300; ++rep) {
    float a[4], b[4], c[4], d[4], w[4];
    // Magnitudes up to 9 keep each 2x2 minor within 162, each result component within 4374 and
    // each dot product below within 157464. That is under 2^24, so float holds every step exactly.
    for (int i = 0; i < 4; ++i) { a[i] = vt::smallInt<float>(g, -9, 9); b[i] = vt::smallInt<float>(g, -9, 9); c[i] = vt::smallInt<float>(g, -9, 9); }
    // The 3x3 determinant of columns j, k and l of the rows a, b and c, expanded along a.
    auto comp = [&](int j, int k, int l) {
      return (a[j] * (b[k] * c[l] - b[l] * c[k]) - a[k] * (b[j] * c[l] - b[l] * c[j])) + a[l] * (b[j] * c[k] - b[k] * c[j]);
    };
    // Subtracting from 0.0f differs from negation when the determinant is zero: it gives +0, where
    // negation of +0 would give -0 and fail the bit comparison.
    w[0] = comp(1, 2, 3); w[1] = 0.0f - comp(0, 2, 3); w[2] = comp(0, 1, 3); w[3] = 0.0f - comp(0, 1, 2);
    vlkmCrossProduct_v4_32f(a, b, c, d);
    expectBits(d, w, 4, "Cross4");
    // Small integers: exact, so the result is orthogonal to all three.
    EXPECT_EQ(refDot(d, a, 4), 0.0f);
    EXPECT_EQ(refDot(d, b, 4), 0.0f);
    EXPECT_EQ(refDot(d, c, 4), 0.0f);
  }
}

TEST(Vector3D, EdgeCases) {
  const float nan = std::nanf("");
  float d[4];
  { const float a[] = {+0.0f, nan}, b[] = {-0.0f, 1}; vlkmMax_v2_32f(a, b, d);
    // Neither +0 > -0 nor NaN > 1 holds, so both components come from b.
    EXPECT_TRUE(vt::sameBits(d[0], -0.0f)); EXPECT_EQ(d[1], 1.0f); }
  { const float a[] = {1, 2}, b[] = {nan, 2}; vlkmMax_v2_32f(a, b, d); EXPECT_TRUE(std::isnan(d[0])); EXPECT_EQ(d[1], 2.0f); }
  { const float a[] = {-0.0f, nan, 5}, b[] = {+0.0f, 3, nan}; vlkmMin_v3_32f(a, b, d);
    EXPECT_TRUE(vt::sameBits(d[0], 0.0f)); EXPECT_EQ(d[1], 3.0f); EXPECT_TRUE(std::isnan(d[2])); }
  { const float z[] = {0, 0, 0}; EXPECT_EQ(vlkmNormalize_v3_32f(z, d), vlkStatusOk);
    // The zero vector has length 0, so every component is 0 / 0, yet the status is still
    // vlkStatusOk.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isnan(d[i])); }
  { const float a[] = {3, 4}; vlkmNormalize_v2_32f(a, d); EXPECT_EQ(d[0], 3.0f / 5.0f); EXPECT_EQ(d[1], 4.0f / 5.0f); }
  { const float a[] = {1, 0x1p-12f, 0x1p-12f, 0x1p-12f}; vlkmNormalize_v4_32f(a, d); EXPECT_EQ(d[0], 1.0f - 0x1p-23f);
    // Length adds 2^-24 to 1 three times, and each tie rounds back to 1. Normalize first gathers 3
    // * 2^-24, which moves the sum to 1 + 2^-22; the root is then 1 + 2^-23 and the quotient 1 -
    // 2^-23.
    vlkmLen_v4_32f(a, d); EXPECT_EQ(d[0], 1.0f); }
  { const float a[] = {1, 0, 0, 0}, b[] = {0, 1, 0, 0}, c[] = {0, 0, 1, 0}; vlkmCrossProduct_v4_32f(a, b, c, d);
    const float w[] = {0, 0, 0, -1}; expectBits(d, w, 4, "unit cross4"); }
  { const float a[] = {1, 0}, b[] = {0, 1}; vlkmCrossProduct_v2_32f(a, b, d); EXPECT_EQ(d[0], 1.0f);
    vlkmCrossProduct_v2_32f(b, a, d); EXPECT_EQ(d[0], -1.0f); }
  { const float a[] = {1e8f, 1, -1e8f}, b[] = {1, 1, 1}; vlkmDotProduct_v3_32f(a, b, d); EXPECT_EQ(d[0], 0.0f); }
}

// The destination over any source, whole or shifted by a few floats, gives the
// cross product of the values on entry.
TEST(Vector3D, CrossProductOverItsSourcesUsesEnteringValues) {
  // First component by hand: 3 * 13 - 5 * 11 = -16.
  const float a3[] = {2, 3, 5}, b3[] = {7, 11, 13}, w3[] = {-16, 9, 1};
  const float a4[] = {1, 2, 3, 4}, b4[] = {2, -1, 5, 3}, c4[] = {-3, 4, 1, 2}, w4[] = {-28, -36, -20, 40};
  auto ref3 = [](const float* a, const float* b, float* d) {
    d[0] = a[1] * b[2] - a[2] * b[1]; d[1] = a[2] * b[0] - a[0] * b[2]; d[2] = a[0] * b[1] - a[1] * b[0]; };
  auto ref4 = [](const float* a, const float* b, const float* c, float* d) {
    auto comp = [&](int j, int k, int l) {
      return (a[j] * (b[k] * c[l] - b[l] * c[k]) - a[k] * (b[j] * c[l] - b[l] * c[j])) + a[l] * (b[j] * c[k] - b[k] * c[j]);
    };
    d[0] = comp(1, 2, 3); d[1] = 0.0f - comp(0, 2, 3); d[2] = comp(0, 1, 3); d[3] = 0.0f - comp(0, 1, 2); };
  std::mt19937 g(17);
  for (int rep = 0; rep < 20; ++rep) {
    for (int n = 3; n <= 4; ++n) {
      const int srcs = n == 3 ? 2 : 3;
      for (int over = 0; over < srcs; ++over) {
        // Shift 0 lays the destination exactly over the source. With three components a shift of 3
        // either way only touches its edge, while with four one float still overlaps. The spacing
        // of 8 keeps the other sources clear.
        for (int shift = -3; shift <= 3; ++shift) {
          // Sources at floats 8, 16, 24 of one buffer; the destination at a source plus shift.
          float buf[40];
          for (float& x : buf) x = vt::uniform<float>(g, -4, 4);
          if (rep == 0) {  // the worked examples
            std::memcpy(buf + 8, n == 3 ? a3 : a4, n * 4);
            std::memcpy(buf + 16, n == 3 ? b3 : b4, n * 4);
            std::memcpy(buf + 24, c4, 16);
          }
          float before[40], want[4];
          // The reference reads this snapshot, so its sources cannot be changed by the call under
          // test.
          std::memcpy(before, buf, sizeof buf);
          if (n == 3) ref3(before + 8, before + 16, want);
          else ref4(before + 8, before + 16, before + 24, want);
          // Checks the reference itself against hand-computed values before it is used to judge
          // the library.
          if (rep == 0) expectBits(want, n == 3 ? w3 : w4, n, "worked example");
          // For example, over 1 with shift -2 gives 14, so a three-component result covers floats
          // 14 to 16 and overwrites the first float of the second source.
          const int at = 8 * (over + 1) + shift;
          if (n == 3) vlkmCrossProduct_v3_32f(buf + 8, buf + 16, buf + at);
          else vlkmCrossProduct_v4_32f(buf + 8, buf + 16, buf + 24, buf + at);
          // Scans the whole buffer, so a write outside the n destination floats shows up as a
          // changed value.
          for (int i = 0; i < 40; ++i) {
            const bool written = i >= at && i < at + n;
            EXPECT_TRUE(vt::sameBits(buf[i], written ? want[i - at] : before[i]))
                << "v" << n << " over source " << over << " shift " << shift << " float " << i;
          }
        }
      }
    }
  }
}

TEST(Interpolation, MatchesReferenceOnRandomData) {
  std::mt19937 g(5);
  using H = VlkStatusCode (*)(const float*, const float*, const float*, const float*, float, float*);
  using L = VlkStatusCode (*)(const float*, const float*, float, float*);
  using B = VlkStatusCode (*)(const float*, const float*, const float*, float, float, float*);
  const H herm[] = {vlkmHermite_v2_32f, vlkmHermite_v3_32f, vlkmHermite_v4_32f};
  const H cr[] = {vlkmInterpolationCatmullRom_v2_32f, vlkmInterpolationCatmullRom_v3_32f, vlkmInterpolationCatmullRom_v4_32f};
  const L lin[] = {vlkmInterpolationLinear_v2_32f, vlkmInterpolationLinear_v3_32f, vlkmInterpolationLinear_v4_32f};
  const B bar[] = {vlkmBaryCentric_v2_32f, vlkmBaryCentric_v3_32f, vlkmBaryCentric_v4_32f};
  // Cubic from a to c with tangents b and e. The end-point weights are folded into (a - c) * k +
  // a, with k = 2s^3 - 3s^2.
  auto hermRef = [](const float* a, const float* b, const float* c, const float* e, float s, float* d, int n) {
    const float s2 = s * s, s3 = s2 * s;
    // Each weight is evaluated in double and rounded to float once; s2 and s3 are already rounded
    // floats. At s = 0.5 the weights are h1 = 0.125, k = -0.5 and h2 = -0.125.
    const float h1 = float((double(s) - s2 - s2) + s3), k = float((double(s3) - 3.0 * s2) + s3), h2 = float(double(s3) - s2);
    for (int i = 0; i < n; ++i) d[i] = (a[i] - c[i]) * k + ((a[i] + b[i] * h1) + e[i] * h2);
  };
  for (int rep = 0; rep < 300; ++rep) {
    float a[4], b[4], c[4], e[4], got[4], want[4];
    for (int i = 0; i < 4; ++i) { a[i] = vt::uniform<float>(g, -9, 9); b[i] = vt::uniform<float>(g, -9, 9); c[i] = vt::uniform<float>(g, -9, 9); e[i] = vt::uniform<float>(g, -9, 9); }
    // s reaches beyond 0 and 1 on both sides, so extrapolation is compared too.
    const float s = vt::uniform<float>(g, -0.5, 1.5), f3 = vt::uniform<float>(g, 0, 1);
    for (int n = 2; n <= 4; ++n) {
      hermRef(a, b, c, e, s, want, n);
      herm[n - 2](a, b, c, e, s, got);
      expectBits(got, want, n, "Hermite");
      float t1[4], t2[4];
      // Catmull-Rom is checked as a Hermite segment from b to c, whose tangents are half the
      // difference between each end point's neighbours.
      for (int i = 0; i < n; ++i) { t1[i] = (c[i] - a[i]) * 0.5f; t2[i] = (e[i] - b[i]) * 0.5f; }
      hermRef(b, t1, c, t2, s, want, n);
      float ip[4] = {b[0], b[1], b[2], b[3]};
      cr[n - 2](a, ip, c, e, s, ip);  // in place on a source
      expectBits(ip, want, n, "CatmullRom");
      // This form need not return b at s = 1: with a = 1 and b = 2^-30, b - a rounds to -1 and the
      // result is 0.
      for (int i = 0; i < n; ++i) want[i] = a[i] + (b[i] - a[i]) * s;
      lin[n - 2](a, b, s, got);
      expectBits(got, want, n, "Linear");
      for (int i = 0; i < n; ++i) want[i] = ((b[i] - a[i]) * s + a[i]) + (c[i] - a[i]) * f3;
      bar[n - 2](a, b, c, s, f3, got);
      expectBits(got, want, n, "BaryCentric");
    }
  }
}

TEST(Interpolation, EdgeCases) {
  float d[4];
  { const float a[] = {1, 0}, b[] = {0x1p-30f, 0}; vlkmInterpolationLinear_v2_32f(a, b, 1.0f, d); EXPECT_EQ(d[0], 0.0f); }
  { const float p0[] = {0, 0}, p1[] = {1, 0}, p2[] = {2, 0}, p3[] = {3, 0};
    // Evenly spaced points give both tangents the value 1, so the midpoint is 0.5 + 1.125 - 0.125
    // = 1.5.
    vlkmInterpolationCatmullRom_v2_32f(p0, p1, p2, p3, 0.5f, d); EXPECT_EQ(d[0], 1.5f); EXPECT_EQ(d[1], 0.0f); }
  { const float a[] = {1, 2, 3}, b[] = {4, 5, 6}, c[] = {7, 8, 9}, e[] = {-1, -2, -3};
    vlkmHermite_v3_32f(a, b, c, e, 0.0f, d); for (int i = 0; i < 3; ++i) EXPECT_EQ(d[i], a[i]);
    // At s = 1 both tangent weights vanish and k is -1, leaving (c - a) + a, which is exact for
    // these small integers.
    vlkmHermite_v3_32f(a, b, c, e, 1.0f, d); for (int i = 0; i < 3; ++i) EXPECT_EQ(d[i], c[i]);
    // Textbook cubic Hermite at s = 0.5 with dyadic data: exact.
    vlkmHermite_v3_32f(a, b, c, e, 0.5f, d);
    // First component: 0.5 + 0.5 + 3.5 + 0.125 = 4.625.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(d[i], 0.5f * a[i] + 0.125f * b[i] + 0.5f * c[i] - 0.125f * e[i]);
    vlkmBaryCentric_v3_32f(a, b, c, 0, 0, d); for (int i = 0; i < 3; ++i) EXPECT_EQ(d[i], a[i]); }
}

}  // namespace
