// Vector transforms, Project / Unproject and the homogeneous array transform.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "inverse_reference.h"
#include "vlkm.h"
#include "vt.h"

namespace {

using One = VlkStatusCode (*)(const float*, const float*, float*);
using Many = VlkStatusCode (*)(const float*, const float*, int, float*, int, int);

void randomFill(std::mt19937& g, float* p, int n, double lo = -2, double hi = 2) {
  for (int i = 0; i < n; ++i) p[i] = vt::uniform<float>(g, lo, hi);
}

// Ties the single and array forms of one transform to one reference. in and out count floats per
// vector, and the test derives the strides and the range of checked floats from them.
struct Kind {
  const char* name;
  One one;
  Many many;
  int in, out;
  void (*ref)(const float* m, const float* s, float* d);
};
// The references differ in more than the number of coordinates: Affine3 adds the translation right
// after the x product, while Coord3 pairs it with the z product. These groupings are part of the
// expected bits, so they must not be made uniform.
const Kind kKinds[] = {
    {"Affine2", vlkmAffineTransform_m4v2_32f, vlkmAffineTransform_m4v2a_32f, 2, 4,
     [](const float* m, const float* s, float* d) { for (int c = 0; c < 4; ++c) d[c] = (s[0] * m[c] + m[12 + c]) + s[1] * m[4 + c]; }},
    {"Affine3", vlkmAffineTransform_m4v3_32f, vlkmAffineTransform_m4v3a_32f, 3, 4,
     [](const float* m, const float* s, float* d) { for (int c = 0; c < 4; ++c) d[c] = ((s[0] * m[c] + m[12 + c]) + s[1] * m[4 + c]) + s[2] * m[8 + c]; }},
    {"Affine4", vlkmAffineTransform_m4v4_32f, vlkmAffineTransform_m4v4a_32f, 4, 4,
     [](const float* m, const float* s, float* d) { for (int c = 0; c < 4; ++c) d[c] = (s[0] * m[c] + s[1] * m[4 + c]) + (s[2] * m[8 + c] + s[3] * m[12 + c]); }},
    {"Coord2", vlkmAffineTransformCoord_m4v2_32f, vlkmAffineTransformCoord_m4v2a_32f, 2, 2,
     [](const float* m, const float* s, float* d) {
       const float w = (s[0] * m[3] + m[15]) + s[1] * m[7];
       for (int c = 0; c < 2; ++c) d[c] = ((s[0] * m[c] + m[12 + c]) + s[1] * m[4 + c]) / w; }},
    {"Coord3", vlkmAffineTransformCoord_m4v3_32f, vlkmAffineTransformCoord_m4v3a_32f, 3, 3,
     [](const float* m, const float* s, float* d) {
       float t[4];
       // All four columns are summed before any division, since the fourth is the divisor of the
       // other three.
       for (int c = 0; c < 4; ++c) t[c] = (m[12 + c] + s[2] * m[8 + c]) + (s[0] * m[c] + s[1] * m[4 + c]);
       for (int c = 0; c < 3; ++c) d[c] = t[c] / t[3]; }},
    {"Normal2", vlkmAffineTransformNormal_m4v2_32f, vlkmAffineTransformNormal_m4v2a_32f, 2, 2,
     [](const float* m, const float* s, float* d) { for (int c = 0; c < 2; ++c) d[c] = s[0] * m[c] + s[1] * m[4 + c]; }},
    {"Normal3", vlkmAffineTransformNormal_m4v3_32f, vlkmAffineTransformNormal_m4v3a_32f, 3, 3,
     [](const float* m, const float* s, float* d) { for (int c = 0; c < 3; ++c) d[c] = (s[0] * m[c] + s[1] * m[4 + c]) + s[2] * m[8 + c]; }},
};

TEST(AffineTransform, SingleAndArrayFormsMatchReference) {
  std::mt19937 g(2);
  for (const Kind& k : kKinds) {
    for (int rep = 0; rep < 30; ++rep) {
      float m[16];
      randomFill(g, m, 16);
      // Packed, padded and offset strides, counts around the packed step sizes.
      for (int count : {1, 2, 3, 4, 5, 7}) {
        for (int pad : {0, 4, 8}) {
          for (int offset : {0, 1, 2}) {
            // Strides are in bytes. For Affine3 a pad of 4 gives 16 for the source and 20 for the
            // destination, and a pad of 8 gives 20 for both; with pad 0 both sides are tightly
            // packed.
            const int so = 4 * k.in + pad, dso = 4 * k.out + (pad ? 4 : 0);
            // The floats before offset, the gaps between vectors and the four spare floats at the
            // end all hold 9.5, so a stray write inside the vector shows up.
            std::vector<float> src(offset + count * so / 4 + 4), dst(offset + count * dso / 4 + 4, 9.5f);
            randomFill(g, src.data(), int(src.size()));
            ASSERT_EQ(k.many(m, src.data() + offset, so, dst.data() + offset, dso, count), vlkStatusOk);
            for (int v = 0; v < count; ++v) {
              float want[4];
              k.ref(m, src.data() + offset + v * so / 4, want);
              for (int c = 0; c < k.out; ++c)
                EXPECT_TRUE(vt::sameBits(dst[offset + v * dso / 4 + c], want[c])) << k.name << " v" << v << " c" << c;
            }
            // Nothing but the results is written.
            for (size_t i = 0; i < dst.size(); ++i) {
              // Signed on purpose: floats in front of the first result get a negative position,
              // which an unsigned type would wrap to a huge one.
              const long rel = long(i) - offset;
              // A float belongs to a result if it lies within count strides and among the first
              // k.out floats of its stride. With offset 1 and a 20-byte stride, floats 1..4 are
              // results and float 5 is a gap.
              const bool result = rel >= 0 && rel < long(count) * (dso / 4) && rel % (dso / 4) < k.out;
              if (!result) {
                EXPECT_EQ(dst[i], 9.5f) << k.name << " index " << i;
              }
            }
          }
        }
      }
      float s[4], d[4], want[4];
      randomFill(g, s, 4);
      vt::Plain<float> out(k.out);
      ASSERT_EQ(k.one(m, s, out.data()), vlkStatusOk);
      k.ref(m, s, want);
      for (int c = 0; c < k.out; ++c) EXPECT_TRUE(vt::sameBits(out.get(c), want[c])) << k.name;
      // The single form over its own source, whole or shifted by a few floats:
      // the result of the entering values, and nothing else written.
      for (int shift = -4; shift <= 4; ++shift) {
        float buf[24], before[24], w[4];
        randomFill(g, buf, 24);
        std::memcpy(before, buf, sizeof buf);
        // The expected value comes from the saved copy, because the call below may overwrite its
        // own source in buf.
        k.ref(m, before + 8, w);
        const int at = 8 + shift;
        ASSERT_EQ(k.one(m, buf + 8, buf + at), vlkStatusOk);
        for (int i = 0; i < 24; ++i) {
          // The destination starts at float 4 to 12 and covers at most four floats, so all 24
          // floats can be compared: either with the result or with their earlier content.
          const bool written = i >= at && i < at + k.out;
          EXPECT_TRUE(vt::sameBits(buf[i], written ? w[i - at] : before[i])) << k.name << " shift " << shift << " float " << i;
        }
      }
      // Zero and negative counts write nothing.
      for (int count : {0, -1, -2}) {
        std::memset(d, 0x5a, sizeof d);
        EXPECT_EQ(k.many(m, s, 16, d, 16, count), vlkStatusOk);
        for (float x : d) EXPECT_TRUE(vt::sameBits(x, [] { float f; std::memset(&f, 0x5a, 4); return f; }()));
      }
      // In place (sources of the result size) on the array form.
      if (k.in == k.out) {
        float ip[8], w2[8];
        randomFill(g, ip, 8);
        // The references must be computed before the call, which replaces ip.
        for (int v = 0; v < 2; ++v) k.ref(m, ip + 4 * v, w2 + 4 * v);
        k.many(m, ip, 16, ip, 16, 2);
        for (int v = 0; v < 2; ++v)
          for (int c = 0; c < k.out; ++c) EXPECT_TRUE(vt::sameBits(ip[4 * v + c], w2[4 * v + c])) << k.name;
      }
    }
  }
}

TEST(AffineTransform, OrderAndInPlaceCases) {
  float m[16] = {};
  // Column 0 then sums x, y and the translation 1, which makes the order of additions visible for
  // y = 2^24, where neighbouring floats are 2 apart.
  m[0] = m[4] = m[12] = m[15] = 1;
  const float p[3] = {1, 0x1p24f, 0};
  float d[4];
  vlkmAffineTransform_m4v3_32f(m, p, d);
  // (1 + 1) + 2^24 is exact, because the two small terms meet first.
  EXPECT_EQ(d[0], 0x1p24f + 2);
  vlkmAffineTransformCoord_m4v3_32f(m, p, d);
  // Here 1 + 2^24 is formed first and rounds back to 2^24, and adding the translation 1 rounds
  // away again; w is 1.
  EXPECT_EQ(d[0], 0x1p24f);
  // In place: the worked examples of the two forms that store component by component.
  const float mc[16] = {1, 2, 0, 0, 3, 1, 0, 0, 0, 0, 1, 0, 4, 5, 0, 2};
  // x = (1 * 1 + 4 + 2 * 3) / 2 = 5.5 and y = (1 * 2 + 5 + 2 * 1) / 2 = 4.5. If the stored 5.5
  // were used as the input for y, the result would be 9.
  float v2[2] = {1, 2};
  vlkmAffineTransformCoord_m4v2_32f(mc, v2, v2);
  EXPECT_EQ(v2[0], 5.5f);
  EXPECT_EQ(v2[1], 4.5f);
  const float mn[16] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1};
  // Each component needs all three inputs, as in 1 * 1 + 2 * 4 + 3 * 7 = 30, so none may be lost
  // to an earlier store.
  float v3[3] = {1, 2, 3};
  vlkmAffineTransformNormal_m4v3_32f(mn, v3, v3);
  EXPECT_EQ(v3[0], 30.0f);
  EXPECT_EQ(v3[1], 36.0f);
  EXPECT_EQ(v3[2], 42.0f);
  // Pure translation leaves a direction unchanged; column 3 of zero gives inf/NaN.
  float t[16];
  vlkmTranslation_m4_32f(3, 4, 5, t);
  const float dir[3] = {1, 2, 3};
  vlkmAffineTransformNormal_m4v3_32f(t, dir, d);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(d[i], dir[i]);
  // Column 3 is now all zero, so w is 0 for any finite point. The sums 3 and 5 divided by it give
  // infinity, and the status still reports Ok.
  t[15] = 0;
  const float o[3] = {0, 1, 2};
  EXPECT_EQ(vlkmAffineTransformCoord_m4v3_32f(t, o, d), vlkStatusOk);
  EXPECT_TRUE(std::isinf(d[0]));
  EXPECT_TRUE(std::isinf(d[1]));
}

// Matrices in the argument order of Project: m1 is the perspective, m2 the look-at and m3 the
// rotation. A point passes through them in the reverse order, m3 first.
struct View {
  float m1[16], m2[16], m3[16];
};
View randomView(std::mt19937& g) {
  View v;
  vlkmPerspectiveFovLH_m4_32f(vt::uniform<float>(g, 0.6, 1.4), vt::uniform<float>(g, 0.8, 2), 0.5f, 50, v.m1);
  // The eye is 8 to about 9.1 away from the origin it looks at, so points with coordinates in
  // -1..1 have depths of roughly 6.2 to 10.8, well inside the near and far planes at 0.5 and 50.
  const float eye[3] = {vt::uniform<float>(g, -3, 3), vt::uniform<float>(g, -3, 3), -8}, at[3] = {0, 0, 0}, up[3] = {0, 1, 0};
  vlkmLookAtLH_m4_32f(eye, at, up, v.m2);
  vlkmRotationYawPitchRoll_m4_32f(vt::uniform<float>(g, -3, 3), vt::uniform<float>(g, -3, 3), vt::uniform<float>(g, -3, 3), v.m3);
  return v;
}

TEST(ProjectUnproject, RoundTripAndArrayForms) {
  std::mt19937 g(12);
  const float W = 640, H = 480, zmin = 0.25f, zmax = 1;
  for (int rep = 0; rep < 50; ++rep) {
    const View v = randomView(g);
    // Points occupy four floats each, matching the 16-byte stride, but only the first three are
    // coordinates.
    float pts[5 * 4], proj[5 * 4], projA[5 * 4], back[5 * 4], backA[5 * 4];
    randomFill(g, pts, 20, -1, 1);
    for (int k = 0; k < 5; ++k) {
      ASSERT_EQ(vlkmProject_m4v3_32f(v.m1, v.m2, v.m3, pts + 4 * k, W, H, zmin, zmax, proj + 4 * k), vlkStatusOk);
      ASSERT_EQ(vlkmUnproject_m4v3_32f(v.m1, v.m2, v.m3, proj + 4 * k, W, H, zmin, zmax, back + 4 * k), vlkStatusOk);
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(back[4 * k + c], pts[4 * k + c], 2e-3);
    }
    ASSERT_EQ(vlkmProject_m4v3a_32f(v.m1, v.m2, v.m3, pts, 16, W, H, zmin, zmax, projA, 16, 5), vlkStatusOk);
    // Uses the single-form projections as input, not projA, so that both Unproject forms start
    // from the same bits and can be compared exactly.
    ASSERT_EQ(vlkmUnproject_m4v3a_32f(v.m1, v.m2, v.m3, proj, 16, W, H, zmin, zmax, backA, 16, 5), vlkStatusOk);
    for (int k = 0; k < 5; ++k)
      for (int c = 0; c < 3; ++c) {
        // The array form multiplies the matrices together first, so it rounds differently from the
        // single form. The allowance follows the size of the result: 0.64 for pixels, 1e-3 for
        // depth.
        EXPECT_NEAR(projA[4 * k + c], proj[4 * k + c], 1e-3 * (c < 2 ? W : 1));
        EXPECT_TRUE(vt::sameBits(backA[4 * k + c], back[4 * k + c]));  // array Unproject = single form
      }
    // Array Project transcribed: matrices combined, then one transform per point.
    auto comb = [](const float* a, const float* b, float* p) {
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) p[4 * i + j] = ((a[4 * i] * b[j] + a[4 * i + 1] * b[4 + j]) + a[4 * i + 2] * b[8 + j]) + a[4 * i + 3] * b[12 + j];
    };
    float P[16], Q[16];
    comb(v.m2, v.m1, P);
    // The association is M3 (M2 M1). (M3 M2) M1 is the same matrix in exact arithmetic but can
    // differ in the last bits.
    comb(v.m3, P, Q);
    const float hw = W * 0.5f, hh = H * 0.5f;
    for (int k = 0; k < 5; ++k) {
      const float* p = pts + 4 * k;
      float s[4];
      for (int c = 0; c < 4; ++c) s[c] = (p[2] * Q[8 + c] + Q[12 + c]) + (p[0] * Q[c] + p[1] * Q[4 + c]);
      EXPECT_TRUE(vt::sameBits(projA[4 * k], (s[0] / s[3]) * hw + hw));
      // The viewport has y growing downwards, so the half height is negated: +1 maps to 0 and -1
      // to H.
      EXPECT_TRUE(vt::sameBits(projA[4 * k + 1], (s[1] / s[3]) * (0.0f - hh) + hh));
      EXPECT_TRUE(vt::sameBits(projA[4 * k + 2], (s[2] / s[3]) * (zmax - zmin) + zmin));
    }
    // In place with equal strides.
    float ip[20];
    std::memcpy(ip, proj, sizeof ip);
    vlkmUnproject_m4v3a_32f(v.m1, v.m2, v.m3, ip, 16, W, H, zmin, zmax, ip, 16, 5);
    for (int k = 0; k < 5; ++k)
      for (int c = 0; c < 3; ++c) EXPECT_TRUE(vt::sameBits(ip[4 * k + c], back[4 * k + c]));
    // The single forms with the destination over the point, whole or shifted, or
    // over the first matrix: the bits of separate memory.
    using Single = VlkStatusCode (*)(const float*, const float*, const float*, const float*, float, float, float, float, float*);
    for (Single f : {vlkmProject_m4v3_32f, vlkmUnproject_m4v3_32f}) {
      float want[3];
      // The projected point serves as plain input numbers for both functions; what counts is only
      // whether overlapping memory changes the result.
      f(v.m1, v.m2, v.m3, proj, W, H, zmin, zmax, want);
      // The destination slides from before the point, across it and the first matrix, to just past
      // the matrix. buf is rebuilt each time because the previous call wrote into it.
      for (int at = 18; at <= 40; ++at) {  // point at floats 20..22, matrix M1 at 24..39
        float buf[48];
        std::memcpy(buf + 20, proj, 12);
        std::memcpy(buf + 24, v.m1, 64);
        f(buf + 24, v.m2, v.m3, buf + 20, W, H, zmin, zmax, buf + at);
        for (int c = 0; c < 3; ++c) EXPECT_TRUE(vt::sameBits(buf[at + c], want[c])) << "destination at " << at;
      }
    }
  }
}

TEST(ProjectUnproject, ViewportCornersAndSingular) {
  float id[16], zero[16] = {};
  vlkmIdentity_m4_32f(id);
  const float w = 200, h = 100;
  // With identity matrices only the viewport mapping is left: the origin goes to the centre (100,
  // 50), (-1, 1) to the corner (0, 0) and (1, -1) to (200, 100).
  const float in[3][3] = {{0, 0, 0}, {-1, 1, 0}, {1, -1, 1}}, want[3][3] = {{w / 2, h / 2, 0}, {0, 0, 0}, {w, h, 1}};
  for (int k = 0; k < 3; ++k) {
    float d[3], b[3];
    vlkmProject_m4v3_32f(id, id, id, in[k], w, h, 0, 1, d);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(d[c], want[k][c]);
    vlkmUnproject_m4v3_32f(id, id, id, d, w, h, 0, 1, b);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(b[c], in[k][c]);
  }
  const float p[3] = {30, 40, 0.5f};
  for (int which = 0; which < 3; ++which) {
    const float* m[3] = {id, id, id};
    // A zero matrix in any of the three places makes the combined product singular.
    m[which] = zero;
    float d[3];
    EXPECT_EQ(vlkmUnproject_m4v3_32f(m[0], m[1], m[2], p, w, h, 0.25f, 1, d), vlkStatusSingular);
    // On a singular product the single form still stores the normalised point: here 60 / 200 - 1 =
    // -0.7, -80 / 100 + 1 = 0.2 and 0.25 / 0.75 = 1/3.
    EXPECT_EQ(d[0], (2 * p[0]) / w - 1);
    EXPECT_EQ(d[1], (-2 * p[1]) / h + 1);
    EXPECT_EQ(d[2], (p[2] - 0.25f) / 0.75f);
    float da[3] = {7, 7, 7};
    // The array form differs from the single one: it writes nothing when the product is singular,
    // and it reports Singular even for a count of 0, so the count does not skip the inversion
    // check.
    for (int count : {1, 0}) {
      EXPECT_EQ(vlkmUnproject_m4v3a_32f(m[0], m[1], m[2], p, 12, w, h, 0, 1, da, 12, count), vlkStatusSingular);
      for (float x : da) EXPECT_EQ(x, 7.0f);
    }
  }
  float da[3] = {7, 7, 7};
  // With invertible matrices a zero or negative count is accepted as empty work rather than
  // refused.
  for (int count : {0, -3}) {
    EXPECT_EQ(vlkmUnproject_m4v3a_32f(id, id, id, p, 12, w, h, 0, 1, da, 12, count), vlkStatusOk);
    EXPECT_EQ(vlkmProject_m4v3a_32f(id, id, id, p, 12, w, h, 0, 1, da, 12, count), vlkStatusOk);
    for (float x : da) EXPECT_EQ(x, 7.0f);
  }
}

// ---- Project / Unproject against their steps in long double ----------------------------
// A value of the steps in long double (v) with a bound (e) on how far the
// float steps can have come from it: each float operation rounds once, by at
// most u = 2^-24 of its result, on operands already within their bounds.
struct Bnd {
  long double v, e;
};
constexpr long double kU = 0x1p-24L;
// Inputs are floats already and convert to long double without loss, so their bound is 0.
Bnd exact(float x) { return {x, 0}; }
// The float operand combination lies within d of v, so its size is at most |v| + d; the rounding
// adds at most u times that.
Bnd rounded(long double v, long double d) { return {v, d + kU * (std::fabs(v) + d)}; }
Bnd operator+(Bnd a, Bnd b) { return rounded(a.v + b.v, a.e + b.e); }
Bnd operator-(Bnd a, Bnd b) { return rounded(a.v - b.v, a.e + b.e); }
// Expanding (a + ea)(b + eb) - ab leaves a * eb + b * ea + ea * eb, which the second argument
// bounds.
Bnd operator*(Bnd a, Bnd b) { return rounded(a.v * b.v, std::fabs(a.v) * b.e + std::fabs(b.v) * a.e + a.e * b.e); }
Bnd operator/(Bnd a, Bnd b) {
  // The smallest size the divisor can have. If it is not positive, the divisor might be zero and
  // no finite bound exists, so the bound becomes infinite.
  const long double room = std::fabs(b.v) - b.e;  // the divisor keeps its sign
  const long double inf = std::numeric_limits<long double>::infinity();
  // Example: 6 with bound 0 over 2 with bound 0.5 gives (6 * 0.5) / (2 * 1.5) = 1, just the
  // distance from 3 to the worst case 6 / 1.5 = 4; the rounding term comes on top.
  return rounded(a.v / b.v, room > 0 ? (a.e * std::fabs(b.v) + std::fabs(a.v) * b.e) / (std::fabs(b.v) * room) : inf);
}
using BMat = std::array<Bnd, 16>;
BMat exactMat(const float* m) {
  BMat b;
  for (int i = 0; i < 16; ++i) b[i] = exact(m[i]);
  return b;
}
// a * b, row i = ((a[i][0] * b row 0 + a[i][1] * b row 1) + a[i][2] * b row 2) + a[i][3] * b row 3.
BMat mulRows(const BMat& a, const BMat& b) {
  BMat p;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      p[4 * i + j] = ((a[4 * i] * b[j] + a[4 * i + 1] * b[4 + j]) + a[4 * i + 2] * b[8 + j]) + a[4 * i + 3] * b[12 + j];
  return p;
}

struct Viewport {
  float w, h, zmin, zmax;
};
// Project, single form: through M3, M2 and M1 one after the other; array
// form: through Q = M3 (M2 M1).
std::array<Bnd, 3> projectSteps(const float* m1, const float* m2, const float* m3, const float* p, Viewport vp,
                                bool array) {
  const Bnd x = exact(p[0]), y = exact(p[1]), z = exact(p[2]);
  Bnd s[4];
  if (!array) {
    const BMat a = exactMat(m3), b = exactMat(m2), c = exactMat(m1);
    Bnd t[4], u[4];
    // This grouping, the translation with the z product and x with y, must follow the library, as
    // the bound covers just the roundings of the steps written here.
    for (int k = 0; k < 4; ++k) t[k] = (a[12 + k] + z * a[8 + k]) + (x * a[k] + y * a[4 + k]);
    // From here on the vector has a computed fourth component, so the translation row is
    // multiplied by it instead of being added as it stands.
    for (int k = 0; k < 4; ++k) u[k] = (t[0] * b[k] + t[1] * b[4 + k]) + (t[2] * b[8 + k] + t[3] * b[12 + k]);
    for (int k = 0; k < 4; ++k) s[k] = (u[0] * c[k] + u[1] * c[4 + k]) + (u[2] * c[8 + k] + u[3] * c[12 + k]);
  } else {
    const BMat q = mulRows(exactMat(m3), mulRows(exactMat(m2), exactMat(m1)));
    for (int k = 0; k < 4; ++k) s[k] = (z * q[8 + k] + q[12 + k]) + (x * q[k] + y * q[4 + k]);
  }
  const Bnd hw = exact(vp.w) * exact(0.5f), hh = exact(vp.h) * exact(0.5f), zmin = exact(vp.zmin);
  const Bnd xs = s[0] / s[3], ys = s[1] / s[3], zs = s[2] / s[3];
  if (!array) return {hw + hw * xs, hh + (exact(0) - hh) * ys, zmin + (exact(vp.zmax) - zmin) * zs};
  return {xs * hw + hw, ys * (exact(0) - hh) + hh, zs * (exact(vp.zmax) - zmin) + zmin};
}

// Unproject: the normalised point, C = (M3 M2) M1 in float, its inverse in
// double rounded to float, then the coordinate transform. The reference
// inverts the exact product; the bound on each element of the float inverse
// takes the perturbation of the inverse by the error E of C, |C^-1| E |C^-1|
// / (1 - || |C^-1| E ||), the double inversion (a few units of 2^-53 times
// the condition number) and the rounding to float.
std::array<Bnd, 3> unprojectSteps(const float* m1, const float* m2, const float* m3, const float* p, Viewport vp) {
  const Bnd xn = (exact(2) * exact(p[0])) / exact(vp.w) - exact(1);
  const Bnd yn = (exact(-2) * exact(p[1])) / exact(vp.h) + exact(1);
  const Bnd zn = (exact(p[2]) - exact(vp.zmin)) / (exact(vp.zmax) - exact(vp.zmin));
  const BMat c = mulRows(mulRows(exactMat(m3), exactMat(m2)), exactMat(m1));
  std::vector<long double> cv(16);
  // Only the values go into the reference inverse; the bounds of the product re-enter below
  // through the perturbation term.
  for (int i = 0; i < 16; ++i) cv[i] = c[i].v;
  const std::vector<long double> x = vt::trueInverse(cv, 4);
  long double spread = 0, normC = 0, normX = 0, bigX = 0;
  for (int i = 0; i < 4; ++i) {
    long double rowC = 0, rowX = 0, rowXE = 0;
    for (int j = 0; j < 4; ++j) {
      // Gathers the largest row sums of C and its inverse, whose product is the condition number,
      // and the largest single element of the inverse.
      rowC += std::fabs(cv[4 * i + j]), rowX += std::fabs(x[4 * i + j]), bigX = std::max(bigX, std::fabs(x[4 * i + j]));
      for (int k = 0; k < 4; ++k) rowXE += std::fabs(x[4 * i + k]) * c[4 * k + j].e;
    }
    normC = std::max(normC, rowC), normX = std::max(normX, rowX), spread = std::max(spread, rowXE);
  }
  // The perturbation bound divides by 1 - spread, which is meaningful only below 1. Staying under
  // 0.5 keeps that factor below 2.
  EXPECT_LT(spread, 0.5L) << "ill-conditioned combined matrix";
  const long double dbl = 64 * 0x1p-53L * normC * normX * bigX;
  BMat f;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      long double pert = 0;
      for (int k = 0; k < 4; ++k)
        for (int l = 0; l < 4; ++l) pert += std::fabs(x[4 * i + k]) * c[4 * k + l].e * std::fabs(x[4 * l + j]);
      f[4 * i + j] = rounded(x[4 * i + j], pert / (1 - spread) + dbl);
    }
  Bnd t[4];
  for (int k = 0; k < 4; ++k) t[k] = (f[12 + k] + zn * f[8 + k]) + (xn * f[k] + yn * f[4 + k]);
  // No viewport step follows: the result is already in the space the points had before projection.
  return {t[0] / t[3], t[1] / t[3], t[2] / t[3]};
}

void expectWithin(const float* got, const std::array<Bnd, 3>& want, const std::string& what) {
  for (int c = 0; c < 3; ++c) {
    // An infinite bound would let any finite value pass, so it is rejected first. ASSERT leaves
    // this helper only; the calling test goes on.
    ASSERT_TRUE(std::isfinite(want[c].e)) << what;
    const long double off = std::fabs(got[c] - want[c].v);
    EXPECT_LE(off, want[c].e) << what << " component " << c << ": " << double(got[c]) << " against "
                              << double(want[c].v);
  }
}

// View matrices (perspective, look-at, rotation) and general ones (entries in
// [-1, 1] about 3 I), points in the view volume and viewport points: every
// result within the rounding bound of its own steps.
TEST(ProjectUnproject, MatchTheirStepsInLongDouble) {
  std::mt19937 g(31);
  const Viewport vp = {640, 480, 0.25f, 1};
  for (int rep = 0; rep < 200; ++rep) {
    View v = randomView(g);
    // Odd repetitions replace the view matrices by general ones with diagonals of about 2..4,
    // reaching elements that a look-at or perspective matrix leaves at zero.
    if (rep % 2) {
      for (float* m : {v.m1, v.m2, v.m3}) {
        randomFill(g, m, 16, -1, 1);
        for (int i = 0; i < 4; ++i) m[5 * i] += 3;
      }
    }
    const std::string what = std::string(rep % 2 ? "general" : "view") + " matrices, rep " + std::to_string(rep);
    float pts[4 * 4], scr[4 * 4], got[4 * 4], gotA[4 * 4];
    randomFill(g, pts, 16, -1, 1);
    for (int k = 0; k < 4; ++k) {
      scr[4 * k] = vt::uniform<float>(g, 0, vp.w), scr[4 * k + 1] = vt::uniform<float>(g, 0, vp.h);
      scr[4 * k + 2] = vt::uniform<float>(g, vp.zmin, vp.zmax);
    }
    ASSERT_EQ(vlkmProject_m4v3a_32f(v.m1, v.m2, v.m3, pts, 16, vp.w, vp.h, vp.zmin, vp.zmax, gotA, 16, 4), vlkStatusOk);
    for (int k = 0; k < 4; ++k) {
      ASSERT_EQ(vlkmProject_m4v3_32f(v.m1, v.m2, v.m3, pts + 4 * k, vp.w, vp.h, vp.zmin, vp.zmax, got + 4 * k), vlkStatusOk);
      // The two Project forms need separate bounds because they multiply in a different order,
      // while both Unproject forms below share one set of steps.
      expectWithin(got + 4 * k, projectSteps(v.m1, v.m2, v.m3, pts + 4 * k, vp, false), what + " Project");
      expectWithin(gotA + 4 * k, projectSteps(v.m1, v.m2, v.m3, pts + 4 * k, vp, true), what + " Project array");
    }
    ASSERT_EQ(vlkmUnproject_m4v3a_32f(v.m1, v.m2, v.m3, scr, 16, vp.w, vp.h, vp.zmin, vp.zmax, gotA, 16, 4), vlkStatusOk);
    for (int k = 0; k < 4; ++k) {
      ASSERT_EQ(vlkmUnproject_m4v3_32f(v.m1, v.m2, v.m3, scr + 4 * k, vp.w, vp.h, vp.zmin, vp.zmax, got + 4 * k), vlkStatusOk);
      const std::array<Bnd, 3> want = unprojectSteps(v.m1, v.m2, v.m3, scr + 4 * k, vp);
      expectWithin(got + 4 * k, want, what + " Unproject");
      expectWithin(gotA + 4 * k, want, what + " Unproject array");
    }
  }
}

// ---- homogeneous array transform ------------------------------------------------------
struct H3D {
  std::vector<float> m, src, dst;
  // All strides are in bytes: matrix row and element, then point and component for the source and
  // for the destination, followed by the number of points.
  int mr, me, so, se, dob, de, count;
};
H3D make3DH(std::mt19937& g, int count, int gap, bool contig) {
  H3D h;
  // The contiguous layout steps 4 bytes within a row. The other one swaps the roles, 4 bytes
  // between rows and 16 between elements, so the matrix is stored transposed, and it spreads the
  // components of source and destination over every second and third float.
  h.mr = contig ? 16 + 4 * gap : 4;
  h.me = contig ? 4 : 16;
  h.se = contig ? 4 : 8;
  h.de = contig ? 4 : 12;
  h.so = 3 * h.se + 4 * gap;
  h.dob = 3 * h.de + 4 * gap;
  h.count = count;
  h.m.resize(64);
  randomFill(g, h.m.data(), 64);
  h.src.resize(size_t(count) * h.so / 4 + 4);
  randomFill(g, h.src.data(), int(h.src.size()));
  // The marker 3.25 remains in the gaps between components, where the comparison with the
  // reference reveals stray writes.
  h.dst.assign(size_t(count) * h.dob / 4 + 4, 3.25f);
  return h;
}
// Without a pointer the result goes to h.dst; passing h.src.data() instead runs the transform in
// place.
VlkStatusCode run3DH(H3D& h, float* dst = nullptr) {
  return vlkmAffineTransform3DH_mva_32f(h.m.data(), h.mr, h.me, h.src.data(), h.so, h.se, dst ? dst : h.dst.data(), h.dob, h.de, h.count);
}
// Reference: the kernel's addition order chosen by the element strides.
void ref3DH(const H3D& h, const float* src, std::vector<float>& out, VlkStatusCode& st) {
  // A single non-contiguous stride among the three is enough to select the other order of
  // additions.
  const bool contig = h.me == 4 && h.se == 4 && h.de == 4;
  st = vlkStatusOk;
  // Starts from the present destination so that its gaps match afterwards. The reference therefore
  // has to run before the library overwrites h.dst.
  out = h.dst;
  for (int k = 0; k < h.count; ++k) {
    const float* p = src + k * h.so / 4;
    const float x = p[0], y = p[h.se / 4], z = p[2 * h.se / 4];
    float t[4];
    for (int r = 0; r < 4; ++r) {
      auto M = [&](int c) { return h.m[(r * h.mr + c * h.me) / 4]; };
      // The matrix multiplies a column vector here: row r gives component r, and the translation
      // is its fourth element.
      t[r] = contig ? (x * M(0) + y * M(1)) + (z * M(2) + M(3)) : ((x * M(0) + M(3)) + y * M(1)) + z * M(2);
    }
    float res[3] = {FLT_MAX, FLT_MAX, FLT_MAX};
    // Written as "greater than" so that a NaN w fails the test as well. FLT_MIN itself and
    // anything smaller in size, subnormals included, also count as a zero divisor.
    if (std::fabs(t[3]) > FLT_MIN) {
      // Multiplies by a rounded reciprocal, which can differ in the last bit from dividing each
      // component by w.
      const float q = 1.0f / t[3];
      for (int r = 0; r < 3; ++r) res[r] = t[r] * q;
    } else {
      // One failing point sets the status for the whole call, yet the loop continues and the other
      // points are still transformed.
      st = vlkStatusZeroDivisor;
    }
    for (int r = 0; r < 3; ++r) out[(k * h.dob + r * h.de) / 4] = res[r];
  }
}
bool sameVec(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!vt::sameBits(a[i], b[i])) return false;
  return true;
}

class Transform3DH : public vt::ThreadsFixture {};

TEST_F(Transform3DH, SerialAndParallelMatchReference) {
  std::mt19937 g(21);
  struct Case { int count, threads; long long queries; };
  // The expected query count changes from 0 to 1 between 130 and 131 points, whatever the thread
  // setting. The pairs 131/131 and 131/132 cover as many threads as points and one more.
  const Case cases[] = {{1, 4, 0}, {7, 4, 0}, {130, 4, 0}, {131, 2, 1}, {131, 131, 1}, {131, 132, 1}, {500, 3, 1}, {500, 1, 1}};
  for (const Case& c : cases) {
    threads(c.threads);
    for (int contig = 0; contig < 2; ++contig) {
      H3D h = make3DH(g, c.count, contig ? 1 : 0, contig);
      // A few failing points in the middle (w = 0, subnormal, NaN) on some runs.
      if (c.count > 5) {
        for (int k : {2, c.count / 2}) {
          float* p = h.src.data() + k * h.so / 4;
          // A point at the origin cancels the first three products of every row, so its w is M(3,
          // 3) alone, which the next line sets to 0. Other points keep the rest of row 3 and
          // normally a usable w.
          p[0] = p[h.se / 4] = p[2 * h.se / 4] = 0;
          h.m[(3 * h.mr + 3 * h.me) / 4] = 0;  // w = M(3,3) for the origin
        }
      }
      std::vector<float> want;
      VlkStatusCode wst;
      ref3DH(h, h.src.data(), want, wst);
      VlkStatusCode st = vlkStatusOk;
      EXPECT_EQ(vt::queriesDuring([&] { st = run3DH(h); }), c.queries) << c.count;
      EXPECT_EQ(st, wst);
      EXPECT_TRUE(sameVec(h.dst, want)) << c.count << " threads " << c.threads << " contig " << contig;
      // In place on the source.
      if (h.so == h.dob && h.se == h.de) {
        std::vector<float> src = h.src;
        EXPECT_EQ(run3DH(h, h.src.data()), wst);
        for (int k = 0; k < h.count; ++k)
          for (int r = 0; r < 3; ++r) EXPECT_TRUE(vt::sameBits(h.src[(k * h.so + r * h.se) / 4], want[(k * h.dob + r * h.de) / 4]));
        h.src = src;
      }
    }
  }
}

TEST_F(Transform3DH, ThresholdsOfWAndExamples) {
  // The limit is strict: FLT_MIN fails while the next float above it passes, and its reciprocal of
  // just under 2^126 keeps these small coordinates finite.
  const float sub = 0x1p-130f, above = std::nextafter(FLT_MIN, 1.0f);
  struct Case { float w; bool fails; };
  const Case cases[] = {{FLT_MIN, true}, {-FLT_MIN, true}, {0.0f, true}, {-0.0f, true}, {sub, true}, {std::nanf(""), true}, {above, false}, {2.0f, false}};
  for (const Case& c : cases) {
    // Row 3 = (0, 0, 0, w): w is the homogeneous component of every point.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, c.w};
    const float pts[6] = {1, 0.5f, 0.25f, -1, -0.5f, 0.75f};
    float d[6];
    EXPECT_EQ(vlkmAffineTransform3DH_mva_32f(m, 16, 4, pts, 12, 4, d, 12, 4, 2), c.fails ? vlkStatusZeroDivisor : vlkStatusOk);
    for (int i = 0; i < 6; ++i) {
      // Both points share the same w, so all six floats must hold the replacement value.
      if (c.fails) EXPECT_EQ(d[i], FLT_MAX);
      else EXPECT_TRUE(std::isfinite(d[i]));
    }
  }
  float m[16] = {1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const float p[3] = {1, 0x1p24f, 0};
  float d[6];
  // All element strides are 4, so row 0 is summed as (1 + 2^24) + (0 + 1), and both ones are
  // rounded away.
  vlkmAffineTransform3DH_mva_32f(m, 16, 4, p, 12, 4, d, 12, 4, 1);
  EXPECT_EQ(d[0], 0x1p24f);
  // Only the destination's element stride changes, yet the sum becomes ((1 + 1) + 2^24) + 0 = 2^24
  // + 2. The results land in d[0], d[2] and d[4].
  vlkmAffineTransform3DH_mva_32f(m, 16, 4, p, 12, 4, d, 24, 8, 1);
  EXPECT_EQ(d[0], 0x1p24f + 2);
  // Row 3 = (0, 0, 1, 0) divides by z; a row-major matrix read transposed is the row-vector transform.
  float dz[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0};
  const float q[3] = {2, 4, 8};
  // w is z = 8 here, so the results are 2 / 8, 4 / 8 and 8 / 8.
  vlkmAffineTransform3DH_mva_32f(dz, 16, 4, q, 12, 4, d, 12, 4, 1);
  EXPECT_EQ(d[0], 0.25f);
  EXPECT_EQ(d[1], 0.5f);
  EXPECT_EQ(d[2], 1.0f);
  float rm[16];
  vlkmRotationYawPitchRoll_m4_32f(0.3f, -0.7f, 1.1f, rm);
  rm[12] = 1;
  rm[13] = -2;
  // A row stride of 4 and an element stride of 16 read element (r, c) from rm[4 * c + r]. The
  // comparison needs a tolerance, since the two functions add and divide in different ways.
  vlkmAffineTransform3DH_mva_32f(rm, 4, 16, q, 12, 4, d, 12, 4, 1);
  float w[3];
  vlkmAffineTransformCoord_m4v3_32f(rm, q, w);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(d[i], w[i], 1e-5);
}

TEST_F(Transform3DH, ChecksInOrderWriteNothing) {
  float m[16] = {}, s[3] = {}, d[3] = {5, 5, 5};
  // st lists the six strides in argument order: matrix row and element, source point and
  // component, destination point and component.
  struct Case { const float *m, *s; float* d; int st[6]; int count; VlkStatusCode want; };
  // Rows with two bad arguments fix the order of the checks: null with count 0 reports the null
  // pointer, and count 0 with a stride of 6 reports the count. Zero is a bad count here, unlike in
  // the other array transforms. Strides of zero, below zero or not divisible by 4 are refused.
  const Case cases[] = {
      {m, s, nullptr, {16, 4, 12, 4, 12, 4}, 0, vlkStatusNullPointer},
      {nullptr, s, d, {16, 4, 12, 4, 12, 4}, 1, vlkStatusNullPointer},
      {m, nullptr, d, {16, 4, 12, 4, 12, 4}, 1, vlkStatusNullPointer},
      {m, s, d, {16, 6, 12, 4, 12, 4}, 0, vlkStatusBadCount},
      {m, s, d, {16, 4, 12, 4, 12, 4}, -1, vlkStatusBadCount},
      {m, s, d, {0, 4, 12, 4, 12, 4}, 1, vlkStatusBadStride},
      {m, s, d, {16, -4, 12, 4, 12, 4}, 1, vlkStatusBadStride},
      {m, s, d, {16, 4, 6, 4, 12, 4}, 1, vlkStatusBadStride},
      {m, s, d, {16, 4, 12, 2, 12, 4}, 1, vlkStatusBadStride},
      {m, s, d, {16, 4, 12, 4, 13, 4}, 1, vlkStatusBadStride},
      {m, s, d, {16, 4, 12, 4, 12, 0}, 1, vlkStatusBadStride},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vlkmAffineTransform3DH_mva_32f(c.m, c.st[0], c.st[1], c.s, c.st[2], c.st[3], c.d, c.st[4], c.st[5], c.count), c.want);
    for (float x : d) EXPECT_EQ(x, 5.0f);
  }
}

}  // namespace
