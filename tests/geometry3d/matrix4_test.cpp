// 4x4 basics, inverse, transform, view and projection matrices.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "vlkm.h"
#include "vt.h"

namespace {

// Row-major 4x4 storage: element (r, c) is m[4 * r + c], so (3, 1) is m[13]. As an aggregate it
// takes brace lists in the tests, and a plain "Mat a;" holds indeterminate values until something
// writes them. Points are row vectors on the left, which puts a translation in elements 12..14.
struct Mat {
  float m[16];
  float operator()(int r, int c) const { return m[4 * r + c]; }
};

// Fills in storage order from the shared generator, so adding, removing or reordering a call
// changes the random values that later calls in the same test receive.
Mat randomMat(std::mt19937& g, double lo = -2, double hi = 2) {
  Mat a;
  for (float& x : a.m) x = vt::uniform<float>(g, lo, hi);
  return a;
}
// The additions run strictly left to right. Float addition is not associative and the callers
// compare bits, so regrouping the four products would make correct library results look wrong.
Mat refMul(const Mat& a, const Mat& b) {
  Mat c;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) c.m[4 * i + j] = ((a(i, 0) * b(0, j) + a(i, 1) * b(1, j)) + a(i, 2) * b(2, j)) + a(i, 3) * b(3, j);
  return c;
}
// Works in double so that the rounding of the check stays far below the 1e-5 and 1e-6 limits its
// callers use.
double dmulErr(const Mat& a, const Mat& b) {  // max |a*b - I| in double
  double e = 0;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double s = 0;
      // Two 24-bit significands multiply to at most 48 bits, so each product is exact in double
      // and only the summation rounds.
      for (int k = 0; k < 4; ++k) s += double(a(i, k)) * b(k, j);
      e = vt::worse(e, std::fabs(s - (i == j)));
    }
  return e;
}
// Takes raw pointers, not Mat, so that results at odd offsets in a larger buffer and in vt::Plain
// storage can be compared as well. Stops at the first differing element.
bool sameMat(const float* a, const float* b) {
  for (int i = 0; i < 16; ++i)
    if (!vt::sameBits(a[i], b[i])) return false;
  return true;
}
const Mat kId = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

TEST(Matrix4, BasicsMatchReference) {
  std::mt19937 g(1);
  for (int rep = 0; rep < 100; ++rep) {
    const Mat a = randomMat(g), b = randomMat(g), c = refMul(a, b);
    vt::Plain<float> d(16);
    ASSERT_EQ(vlkmMul_mm4x4_32f(a.m, b.m, d.data()), vlkStatusOk);
    EXPECT_TRUE(sameMat(d.data(), c.m));
    // Unaligned operands give the same bits; in place on either source too.
    alignas(16) float buf[3 * 16 + 1];
    // buf starts on a 16-byte boundary, so the matrices at floats 1, 17 and 33 begin at bytes 4,
    // 68 and 132, each 4 bytes past a boundary. The 49 floats hold the three of them exactly.
    std::memcpy(buf + 1, a.m, 64);
    std::memcpy(buf + 17, b.m, 64);
    vlkmMul_mm4x4_32f(buf + 1, buf + 17, buf + 33);
    EXPECT_TRUE(sameMat(buf + 33, c.m));
    Mat ip = a;
    vlkmMul_mm4x4_32f(ip.m, b.m, ip.m);
    EXPECT_TRUE(sameMat(ip.m, c.m));
    // The previous call left the product in ip, so it must be reloaded before the second operand
    // is the one overwritten.
    ip = b;
    vlkmMul_mm4x4_32f(a.m, ip.m, ip.m);
    EXPECT_TRUE(sameMat(ip.m, c.m));
    Mat t, tt;
    vlkmMulTranspose_m4_32f(a.m, b.m, t.m);
    for (int r = 0; r < 4; ++r)
      for (int k = 0; k < 4; ++k) EXPECT_TRUE(vt::sameBits(t(r, k), c(k, r)));
    // Transposing the reference product in place must give the bits of the combined
    // multiply-and-transpose, since a transpose moves elements and rounds nothing.
    tt = c;
    vlkmTranspose_m4_32f(tt.m, tt.m);
    EXPECT_TRUE(sameMat(tt.m, t.m));
    // Determinant: cofactor expansion transcribed, and close to the double value.
    auto D = [&](int p, int q) { return a(2, p) * a(3, q) - a(2, q) * a(3, p); };
    // D is the 2x2 minor of rows 2 and 3 on two columns, and M builds the 3x3 minor of rows 1 to 3
    // from three of them. The grouping is part of the expected bits.
    auto M = [&](int j, int k, int l) { return (a(1, j) * D(k, l) - a(1, k) * D(j, l)) + a(1, l) * D(j, k); };
    // Expansion along row 0 with signs + - + -, summed as two differences. A left-to-right sum of
    // the four terms has the same exact value but can round differently.
    const float want = (a(0, 0) * M(1, 2, 3) - a(0, 1) * M(0, 2, 3)) + (a(0, 2) * M(0, 1, 3) - a(0, 3) * M(0, 1, 2));
    float det;
    vlkmDet_m4_32f(a.m, &det);
    EXPECT_TRUE(vt::sameBits(det, want));
  }
}

TEST(Matrix4, EdgeCases) {
  vt::Plain<float> d(16);
  EXPECT_EQ(vlkmIdentity_m4_32f(d.data()), vlkStatusOk);
  EXPECT_TRUE(sameMat(d.data(), kId.m));
  // Starts at -1, which is neither answer, so the check below also proves that the function wrote
  // its result.
  int is = -1;
  vlkmIsIdentity_m4_32f(kId.m, &is);
  EXPECT_EQ(is, 1);
  Mat m = kId;
  // -0.0f compares equal to 0.0f, so negative zeros off the diagonal must still count as an
  // identity.
  m.m[1] = -0.0f; m.m[14] = -0.0f;
  vlkmIsIdentity_m4_32f(m.m, &is);
  EXPECT_EQ(is, 1);
  // Elements 0 and 15 lie on the diagonal, 1 and 7 off it, at both ends of the array. The NaN
  // value catches a test that rejects only on "less" or "greater", because both are false for NaN.
  for (int k : {0, 1, 7, 15}) {
    for (float v : {5.0f, std::nanf("")}) {
      m = kId;
      m.m[k] = v;
      vlkmIsIdentity_m4_32f(m.m, &is);
      EXPECT_EQ(is, 0) << k;
    }
  }
  for (int which = 0; which < 3; ++which) {
    vt::Plain<float> out(16);
    // A marker value: when a source pointer is null the destination must stay untouched, so 42 has
    // to survive the call.
    out.set(0, 42.0f);
    // Sources and destination share one array so that a single index can null each in turn. The
    // destination is therefore held as a const pointer and cast back at the call.
    const float* p[3] = {kId.m, kId.m, out.data()};
    p[which] = nullptr;
    EXPECT_EQ(vlkmMul_mm4x4_32f(p[0], p[1], const_cast<float*>(p[2])), vlkStatusNullPointer);
    EXPECT_EQ(out.get(0), 42.0f);
  }
  float det;
  vlkmDet_m4_32f(kId.m, &det);
  EXPECT_EQ(det, 1.0f);
  // The identity with rows 0 and 1 exchanged; one exchange flips the sign of the determinant,
  // giving -1.
  const Mat swap = {{0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
  vlkmDet_m4_32f(swap.m, &det);
  EXPECT_EQ(det, -1.0f);
  // Rows 0 and 2 are equal, so the determinant is 0. With such small integers the cofactor
  // products and sums are exact in float, which is why the check can ask for exactly 0.
  const Mat eq = {{1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 9, 1, 2, 3}};
  vlkmDet_m4_32f(eq.m, &det);
  EXPECT_EQ(det, 0.0f);
}

TEST(Invert4, InverseTimesMatrixIsIdentity) {
  std::mt19937 g(9);
  for (int rep = 0; rep < 300; ++rep) {
    Mat a = randomMat(g);
    // Index 5 * i walks the diagonal 0, 5, 10, 15, moving it from about -2..2 up to about 2..6.
    for (int i = 0; i < 4; ++i) a.m[5 * i] += 4.0f;  // well conditioned
    Mat inv;
    float det = 0;
    ASSERT_EQ(vlkmInvert_m4_32f(a.m, &det, inv.m), vlkStatusOk);
    float det2;
    vlkmDet_m4_32f(a.m, &det2);
    // The tolerance is relative to the determinant, since its size varies from matrix to matrix.
    // The inversion and the separate determinant function are not required to agree bit for bit.
    EXPECT_NEAR(det, det2, 1e-5 * std::fabs(det2));
    EXPECT_LT(dmulErr(a, inv), 1e-5);
    Mat ip = a;
    // Covers two things at once: a null determinant pointer is accepted, and inverting over the
    // source gives the bits of the call with separate memory.
    vlkmInvert_m4_32f(ip.m, nullptr, ip.m);
    EXPECT_TRUE(sameMat(ip.m, inv.m));
  }
}

TEST(Invert4, SingularAndSpecialCases) {
  const Mat eq = {{1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 9, 1, 2, 3}};
  Mat dst;
  // Fills the destination with a marker so that the loop after the call can show that a singular
  // matrix leaves it unwritten.
  for (float& x : dst.m) x = 7.0f;
  float det = 5.0f;
  EXPECT_EQ(vlkmInvert_m4_32f(eq.m, &det, dst.m), vlkStatusSingular);
  // The determinant is still delivered when the inverse is refused: the 5 stored before the call
  // becomes zero.
  EXPECT_TRUE(vt::sameBits(det, 0.0f));
  for (float x : dst.m) EXPECT_EQ(x, 7.0f);
  EXPECT_EQ(vlkmInvert_m4_32f(eq.m, nullptr, dst.m), vlkStatusSingular);

  auto diag = [](float a, float b) { Mat m{}; m.m[0] = a; m.m[5] = m.m[10] = m.m[15] = b; return m; };
  // The determinant is (2^-30)^4 = 2^-120. That is still a normal float, yet it is reported as
  // singular, so the limit lies above it and not at zero.
  EXPECT_EQ(vlkmInvert_m4_32f(diag(0x1p-30f, 0x1p-30f).m, &det, dst.m), vlkStatusSingular);
  // det = 2^-119 is inverted; the reciprocal's square overflows there, so the
  // elements are quotients: exact powers of two.
  ASSERT_EQ(vlkmInvert_m4_32f(diag(0x1p-29f, 0x1p-30f).m, &det, dst.m), vlkStatusOk);
  // 2^-29 * (2^-30)^3 = 2^-119, twice the determinant refused above, so the two cases pin the
  // limit from both sides.
  EXPECT_EQ(det, 0x1p-119f);
  EXPECT_EQ(dst.m[0], 0x1p29f);
  EXPECT_EQ(dst.m[5], 0x1p30f);
  // Large determinants: the true inverse is representable, and so is the result.
  ASSERT_EQ(vlkmInvert_m4_32f(diag(0x1p30f, 0x1p30f).m, &det, dst.m), vlkStatusOk);
  // The determinant is 2^120, which still fits in a float, and each diagonal cofactor is 2^90;
  // 2^90 / 2^120 = 2^-30.
  EXPECT_EQ(dst.m[0], 0x1p-30f);
  EXPECT_EQ(dst.m[15], 0x1p-30f);
  EXPECT_EQ(dst.m[1], 0.0f);

  ASSERT_EQ(vlkmInvert_m4_32f(kId.m, &det, dst.m), vlkStatusOk);
  EXPECT_EQ(det, 1.0f);
  for (int i = 0; i < 16; ++i) {
    // Diagonal elements may be off by a few units in the last place, but the zeros off the
    // diagonal must be exact. EXPECT_EQ accepts either sign of zero.
    if (i % 5 == 0) EXPECT_NEAR(dst.m[i], 1.0f, 0x1p-22f);
    else EXPECT_EQ(dst.m[i], 0.0f);
  }
  Mat n = kId;
  // A NaN is not treated as singular: the status stays Ok, and NaN reaches the determinant and all
  // 16 elements of the inverse, also those the bad element would not touch in exact arithmetic.
  n.m[6] = std::nanf("");
  EXPECT_EQ(vlkmInvert_m4_32f(n.m, &det, dst.m), vlkStatusOk);
  EXPECT_TRUE(std::isnan(det));
  for (float x : dst.m) EXPECT_TRUE(std::isnan(x));
}

// s * I and s * R (R well conditioned) for s = 2^-28 .. 2^120: the inverse in
// full, and the determinant as computed, infinite where it overflows.
TEST(Invert4, EveryScale) {
  std::mt19937 g(21);
  Mat r = randomMat(g, -1, 1);
  for (int i = 0; i < 4; ++i) r.m[5 * i] += 4.0f;
  // Held in long double because it is later scaled by up to 2^480, far outside the range of float.
  long double detR;
  {
    float d;
    vlkmDet_m4_32f(r.m, &d);
    detR = d;
  }
  for (int kind = 0; kind < 2; ++kind)
    for (int k = -28; k <= 120; ++k) {
      Mat a = kind ? r : kId;
      // Scaling by a power of two changes only the exponent of a normal float, so the matrix is
      // the base matrix times 2^k without rounding error.
      for (float& x : a.m) x = std::ldexp(x, k);
      Mat inv;
      float det = 0;
      ASSERT_EQ(vlkmInvert_m4_32f(a.m, &det, inv.m), vlkStatusOk) << kind << " " << k;
      // Residual relative to the scale: (A X - I) with A X of order 1.
      EXPECT_LT(dmulErr(a, inv), 1e-5) << kind << " " << k;
      for (float x : inv.m) ASSERT_TRUE(std::isfinite(x)) << kind << " " << k;
      // Scaling a 4x4 matrix by s multiplies its determinant by s^4, hence 4 * k. At k = -28 the
      // identity gives 2^-112, still above the singular limit tested earlier.
      const long double want = std::ldexp(kind ? detR : 1.0L, 4 * k);
      // Between half and twice the largest float neither branch checks the determinant, because
      // rounding could decide whether it overflows. For the scaled identity that skips just k =
      // 32: 2^124 at k = 31 is compared, 2^128 is skipped, and 2^132 at k = 33 must be infinite.
      if (want < 0.5L * std::numeric_limits<float>::max()) {
        EXPECT_NEAR(double(det / want), 1.0, 1e-5) << kind << " " << k;
      } else if (want > 2.0L * std::numeric_limits<float>::max()) {
        EXPECT_EQ(det, std::copysign(INFINITY, float(detR))) << kind << " " << k;
      }
    }
}

// R times its transpose must be the identity, which reflections satisfy too; the determinant near
// +1 rules those out, since they give -1.
void expectOrthonormal(const Mat& r, double tol = 1e-6) {
  Mat t;
  vlkmTranspose_m4_32f(r.m, t.m);
  EXPECT_LT(dmulErr(r, t), tol);
  float det;
  vlkmDet_m4_32f(r.m, &det);
  EXPECT_NEAR(det, 1.0f, tol);
}

TEST(Transforms, RotationsAgainstClosedForms) {
  std::mt19937 g(4);
  for (int rep = 0; rep < 100; ++rep) {
    const float ang = vt::uniform<float>(g, -7, 7);
    // The sine and cosine are taken in double and then rounded, and the library must produce the
    // same bits. 0.0f - s differs from -s in one case: for s = +0 it yields +0 where negation
    // yields -0.
    const float s = float(std::sin(double(ang))), c = float(std::cos(double(ang))), n = 0.0f - s;
    Mat x, y, z;
    vlkmRotationX_m4_32f(ang, x.m);
    vlkmRotationY_m4_32f(ang, y.m);
    vlkmRotationZ_m4_32f(ang, z.m);
    const Mat wx = {{1, 0, 0, 0, 0, c, s, 0, 0, n, c, 0, 0, 0, 0, 1}};
    const Mat wy = {{c, 0, n, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1}};
    const Mat wz = {{c, s, 0, 0, n, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    EXPECT_TRUE(sameMat(x.m, wx.m));
    EXPECT_TRUE(sameMat(y.m, wy.m));
    EXPECT_TRUE(sameMat(z.m, wz.m));
    // Yaw-pitch-roll = Z(roll) X(pitch) Y(yaw).
    const float yaw = vt::uniform<float>(g, -3, 3), pitch = vt::uniform<float>(g, -3, 3), roll = vt::uniform<float>(g, -3, 3);
    Mat ypr, ry, rx, rz;
    vlkmRotationYawPitchRoll_m4_32f(yaw, pitch, roll, ypr.m);
    vlkmRotationY_m4_32f(yaw, ry.m);
    vlkmRotationX_m4_32f(pitch, rx.m);
    vlkmRotationZ_m4_32f(roll, rz.m);
    // With row vectors the left factor acts first: roll, then pitch, then yaw. The library result
    // is compared with a tolerance because a closed form rounds differently from two matrix
    // products.
    const Mat prod = refMul(refMul(rz, rx), ry);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(ypr.m[i], prod.m[i], 1e-6);
    expectOrthonormal(ypr);
    // Axis rotation: orthonormal, keeps the axis, and matches X for the x axis.
    float axis[3] = {vt::uniform<float>(g, -2, 2), vt::uniform<float>(g, -2, 2), vt::uniform<float>(g, -2, 2)};
    Mat ra;
    vlkmRotationAxis_v3m4_32f(axis, ang, ra.m);
    expectOrthonormal(ra);
    float moved[4];
    vlkmAffineTransformNormal_m4v3_32f(ra.m, axis, moved);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(moved[i], axis[i], 1e-5);
    // Axes of length 2 and 1 must give identical bits, as 2 / 2 normalises to exactly 1. Turning
    // about -x by an angle equals turning about +x by the opposite angle.
    const float x2[3] = {2, 0, 0}, x1[3] = {1, 0, 0}, mx[3] = {-1, 0, 0};
    Mat a2, a1, am, xn;
    vlkmRotationAxis_v3m4_32f(x2, ang, a2.m);
    vlkmRotationAxis_v3m4_32f(x1, ang, a1.m);
    EXPECT_TRUE(sameMat(a2.m, a1.m));
    vlkmRotationAxis_v3m4_32f(mx, ang, am.m);
    vlkmRotationX_m4_32f(-ang, xn.m);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(am.m[i], xn.m[i], 1e-6);
  }
}

TEST(Transforms, EdgeCases) {
  Mat m;
  for (auto f : {vlkmRotationX_m4_32f, vlkmRotationY_m4_32f, vlkmRotationZ_m4_32f}) {
    f(0.0f, m.m);
    EXPECT_TRUE(sameMat(m.m, kId.m));
  }
  vlkmRotationX_m4_32f(-0.0f, m.m);
  // For an angle of -0 the sine is -0 and lands unchanged in element 6, while element 9 is 0 -
  // (-0) = +0.
  EXPECT_TRUE(vt::sameBits(m.m[6], -0.0f));
  EXPECT_TRUE(vt::sameBits(m.m[9], 0.0f));
  vlkmRotationYawPitchRoll_m4_32f(0, 0, 0, m.m);
  EXPECT_TRUE(sameMat(m.m, kId.m));
  const float zero[3] = {0, 0, 0};
  // Normalising a zero axis divides 0 by 0, so the rotation part becomes NaN; the last row and
  // column do not depend on the axis and stay those of the identity.
  vlkmRotationAxis_v3m4_32f(zero, 0.5f, m.m);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      if (r < 3 && c < 3) EXPECT_TRUE(std::isnan(m(r, c)));
      else EXPECT_EQ(m(r, c), kId(r, c));
    }
  // Axis inside the destination.
  Mat in{};
  in.m[5] = 1;
  Mat want;
  const float ax[3] = {0, 1, 0};
  vlkmRotationAxis_v3m4_32f(ax, 0.3f, want.m);
  // The axis is row 1 of the destination itself, so the function has to read all three components
  // before it stores any element.
  vlkmRotationAxis_v3m4_32f(in.m + 4, 0.3f, in.m);
  EXPECT_TRUE(sameMat(in.m, want.m));
  alignas(16) float buf[17];
  vlkmScaling_m4_32f(2, 3, 4, buf + 1);
  const Mat sc = {{2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1}};
  EXPECT_TRUE(sameMat(buf + 1, sc.m));
  vlkmTranslation_m4_32f(5, 6, 7, buf + 1);
  const Mat tr = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1}};
  EXPECT_TRUE(sameMat(buf + 1, tr.m));
}

TEST(ViewProjection, LookAtAgainstTextbook) {
  const float e0[3] = {0, 0, 0}, at[3] = {0, 0, 1}, atR[3] = {0, 0, -1}, up[3] = {0, 1, 0};
  Mat m;
  vlkmLookAtLH_m4_32f(e0, at, up, m.m);
  EXPECT_TRUE(sameMat(m.m, kId.m));
  vlkmLookAtRH_m4_32f(e0, atR, up, m.m);
  EXPECT_TRUE(sameMat(m.m, kId.m));
  std::mt19937 g(8);
  for (int rep = 0; rep < 100; ++rep) {
    float eye[3], tgt[3], u[3];
    for (int i = 0; i < 3; ++i) { eye[i] = vt::uniform<float>(g, -5, 5); tgt[i] = vt::uniform<float>(g, -5, 5); u[i] = vt::uniform<float>(g, -1, 1); }
    for (int rh = 0; rh < 2; ++rh) {
      rh ? vlkmLookAtRH_m4_32f(eye, tgt, u, m.m) : vlkmLookAtLH_m4_32f(eye, tgt, u, m.m);
      Mat rot = m;
      // Clearing the translation leaves the pure rotation part, which is what the orthonormality
      // check expects.
      rot.m[12] = rot.m[13] = rot.m[14] = 0;
      expectOrthonormal(rot, 1e-5);
      // The eye goes to the origin; the target onto +z (LH) or -z (RH) at its distance.
      float pe[4], pt[4];
      vlkmAffineTransform_m4v3_32f(m.m, eye, pe);
      vlkmAffineTransform_m4v3_32f(m.m, tgt, pt);
      double dist = 0;
      for (int i = 0; i < 3; ++i) dist += double(tgt[i] - eye[i]) * (tgt[i] - eye[i]);
      dist = std::sqrt(dist);
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(pe[i], 0.0, 1e-4);
      EXPECT_NEAR(pt[0], 0.0, 1e-4);
      EXPECT_NEAR(pt[1], 0.0, 1e-4);
      EXPECT_NEAR(pt[2], rh ? -dist : dist, 1e-4);
    }
  }
}

// The destination over the eye (anywhere, e.g. at elements 0..2 or 12..14), the
// target or the up vector gives the bits of the call with separate memory.
TEST(ViewProjection, LookAtOverItsSourcesGivesSeparateResult) {
  std::mt19937 g(10);
  using LookAt = VlkStatusCode (*)(const float*, const float*, const float*, float*);
  for (LookAt f : {vlkmLookAtLH_m4_32f, vlkmLookAtRH_m4_32f}) {
    for (int rep = 0; rep < 10; ++rep) {
      float src[9];
      for (float& x : src) x = vt::uniform<float>(g, -5, 5);
      Mat want;
      f(src, src + 3, src + 6, want.m);
      // Destination at floats 4..19 of the buffer; source s at offset `at`.
      for (int s = 0; s < 3; ++s) {
        // The source slides over 24 floats: at 0 and 1 it lies wholly before the destination, at
        // 20 and 21 wholly after it, and in between it overlaps in part or in full.
        for (int at = 0; at <= 21; ++at) {
          float buf[24];
          for (float& x : buf) x = 77.0f;
          std::memcpy(buf + at, src + 3 * s, 12);
          const float* p[3] = {src, src + 3, src + 6};
          p[s] = buf + at;
          f(p[0], p[1], p[2], buf + 4);
          EXPECT_TRUE(sameMat(buf + 4, want.m)) << "source " << s << " at " << at - 4;
          for (int i : {0, 1, 2, 3, 20, 21, 22, 23}) {
            // The source itself may occupy some of the guard floats, so those are skipped. With at
            // = 2 it covers floats 2..4, leaving 0, 1 and 20..23 to be checked for 77.
            if (i < at || i >= at + 3) {
              EXPECT_EQ(buf[i], 77.0f);
            }
          }
        }
      }
    }
  }
}

// A matrix of +0 with the listed elements set.
void fill(float* d, std::initializer_list<std::pair<int, float>> at) {
  // Clearing first means that a builder must also write +0, bit for bit, to each element its
  // reference does not list.
  for (int i = 0; i < 16; ++i) d[i] = 0.0f;
  for (const auto& e : at) d[e.first] = e.second;
}
void sinCos(float x, float& s, float& c) {
  s = float(std::sin(double(x)));
  c = float(std::cos(double(x)));
}
// Look-at, step by step: normalised d, x from up x z, y = z x x, row 3 = 0 - (axis . eye).
void lookAtRef(const float* e, const float* at, const float* up, bool lh, float* d) {
  auto norm = [](const float* v, float* o) {
    // Divides by the length instead of multiplying by its reciprocal, which would round once more
    // and could change the last bit.
    const float L = std::sqrt((v[0] * v[0] + v[1] * v[1]) + v[2] * v[2]);
    for (int i = 0; i < 3; ++i) o[i] = v[i] / L;
  };
  auto cross = [](const float* a, const float* b, float* o) {
    o[0] = a[1] * b[2] - a[2] * b[1]; o[1] = a[2] * b[0] - a[0] * b[2]; o[2] = a[0] * b[1] - a[1] * b[0];
  };
  float v[3], z[3], u[3], x[3], y[3];
  // The handedness enters here alone: the z axis points from eye to target for LH and from target
  // to eye for RH.
  for (int i = 0; i < 3; ++i) v[i] = lh ? at[i] - e[i] : e[i] - at[i];
  // The order matters, as each axis needs the one before. y is not normalised because z and x are
  // already perpendicular unit vectors.
  norm(v, z); cross(up, z, u); norm(u, x); cross(z, x, y);
  const float* ax[3] = {x, y, z};
  // The axes are stored as columns, so multiplying a row vector by the matrix takes its dot
  // product with each axis.
  for (int i = 0; i < 3; ++i) { d[4 * i] = x[i]; d[4 * i + 1] = y[i]; d[4 * i + 2] = z[i]; d[4 * i + 3] = 0; }
  for (int c = 0; c < 3; ++c) d[12 + c] = 0.0f - ((ax[c][0] * e[0] + ax[c][1] * e[1]) + ax[c][2] * e[2]);
  d[15] = 1;
}

// The transform, view and projection builders against transcriptions of their
// formulas, bit for bit, on random arguments (p holds them in order).
TEST(ViewProjection, BuildersMatchTheirFormulasBitForBit) {
  using Build = void (*)(const float* p, float* d);
  // Captureless lambdas convert to plain function pointers, so builders with different parameter
  // lists can share one table; each entry unpacks p in its own way.
  struct Case { const char* name; Build lib, ref; };
  const Case cases[] = {
      {"LookAtLH", [](const float* p, float* d) { vlkmLookAtLH_m4_32f(p, p + 3, p + 6, d); },
       [](const float* p, float* d) { lookAtRef(p, p + 3, p + 6, true, d); }},
      {"LookAtRH", [](const float* p, float* d) { vlkmLookAtRH_m4_32f(p, p + 3, p + 6, d); },
       [](const float* p, float* d) { lookAtRef(p, p + 3, p + 6, false, d); }},
      {"OrthoLH", [](const float* p, float* d) { vlkmOrthoLH_m4_32f(p[0], p[1], p[2], p[3], d); },
       [](const float* p, float* d) {
         const float w = p[0], h = p[1], n = p[2], f = p[3];
         // Depth maps the near plane to 0 and the far plane to 1: n = 1, f = 3 gives z * 0.5 -
         // 0.5.
         fill(d, {{0, 2 / w}, {5, 2 / h}, {10, 1 / (f - n)}, {14, n / (n - f)}, {15, 1}}); }},
      {"OrthoRH", [](const float* p, float* d) { vlkmOrthoRH_m4_32f(p[0], p[1], p[2], p[3], d); },
       [](const float* p, float* d) {
         const float w = p[0], h = p[1], n = p[2], f = p[3];
         fill(d, {{0, 2 / w}, {5, 2 / h}, {10, 1 / (n - f)}, {14, n / (n - f)}, {15, 1}}); }},
      {"OrthoOffCenterLH", [](const float* p, float* d) { vlkmOrthoOffCenterLH_m4_32f(p[0], p[1], p[2], p[3], p[4], p[5], d); },
       [](const float* p, float* d) {
         const float l = p[0], r = p[1], b = p[2], t = p[3], n = p[4], f = p[5];
         fill(d, {{0, 2 / (r - l)}, {5, 2 / (t - b)}, {10, 1 / (f - n)}, {12, (l + r) / (l - r)}, {13, (b + t) / (b - t)},
                  {14, n / (n - f)}, {15, 1}}); }},
      {"OrthoOffCenterRH", [](const float* p, float* d) { vlkmOrthoOffCenterRH_m4_32f(p[0], p[1], p[2], p[3], p[4], p[5], d); },
       [](const float* p, float* d) {
         const float l = p[0], r = p[1], b = p[2], t = p[3], n = p[4], f = p[5];
         fill(d, {{0, 2 / (r - l)}, {5, 2 / (t - b)}, {10, 1 / (n - f)}, {12, (l + r) / (l - r)}, {13, (b + t) / (b - t)},
                  {14, n / (n - f)}, {15, 1}}); }},
      {"PerspectiveFovLH", [](const float* p, float* d) { vlkmPerspectiveFovLH_m4_32f(p[0], p[1], p[2], p[3], d); },
       [](const float* p, float* d) {
         // half is a float, so the float overloads of cos and sin are used here, unlike in sinCos,
         // which goes through double.
         const float half = 0.5f * p[0], k = std::cos(half) / std::sin(half), a = p[1], n = p[2], f = p[3];
         // Element 14 equals (n * f) / (n - f) in value, but the sign of a zero differs: n = 0, f
         // = 2 gives +0 here and -0 in the other form, which a bit comparison can tell apart.
         fill(d, {{0, k / a}, {5, k}, {10, f / (f - n)}, {11, 1}, {14, (0.0f - n * f) / (f - n)}}); }},
      {"PerspectiveFovRH", [](const float* p, float* d) { vlkmPerspectiveFovRH_m4_32f(p[0], p[1], p[2], p[3], d); },
       [](const float* p, float* d) {
         const float half = 0.5f * p[0], k = std::cos(half) / std::sin(half), a = p[1], n = p[2], f = p[3];
         fill(d, {{0, k / a}, {5, k}, {10, f / (n - f)}, {11, -1}, {14, (n * f) / (n - f)}}); }},
      {"PerspectiveLH", [](const float* p, float* d) { vlkmPerspectiveLH_m4_32f(p[0], p[1], p[2], p[3], d); },
       [](const float* p, float* d) {
         const float w = p[0], h = p[1], n = p[2], f = p[3];
         fill(d, {{0, (n + n) / w}, {5, (n + n) / h}, {10, f / (f - n)}, {11, 1}, {14, (n * f) / (n - f)}}); }},
      {"PerspectiveRH", [](const float* p, float* d) { vlkmPerspectiveRH_m4_32f(p[0], p[1], p[2], p[3], d); },
       [](const float* p, float* d) {
         const float w = p[0], h = p[1], n = p[2], f = p[3];
         fill(d, {{0, (n + n) / w}, {5, (n + n) / h}, {10, f / (n - f)}, {11, -1}, {14, (n * f) / (n - f)}}); }},
      {"PerspectiveOffCenterLH", [](const float* p, float* d) { vlkmPerspectiveOffCenterLH_m4_32f(p[0], p[1], p[2], p[3], p[4], p[5], d); },
       [](const float* p, float* d) {
         const float l = p[0], r = p[1], b = p[2], t = p[3], n = p[4], f = p[5];
         // The off-centre terms sit in row 2, not row 3: they are multiplied by z and the later
         // divide by w = z cancels it. For RH w is -z, so the sign of both terms flips.
         fill(d, {{0, (n + n) / (r - l)}, {5, (n + n) / (t - b)}, {8, (l + r) / (l - r)}, {9, (b + t) / (b - t)},
                  {10, f / (f - n)}, {11, 1}, {14, (n * f) / (n - f)}}); }},
      {"PerspectiveOffCenterRH", [](const float* p, float* d) { vlkmPerspectiveOffCenterRH_m4_32f(p[0], p[1], p[2], p[3], p[4], p[5], d); },
       [](const float* p, float* d) {
         const float l = p[0], r = p[1], b = p[2], t = p[3], n = p[4], f = p[5];
         fill(d, {{0, (n + n) / (r - l)}, {5, (n + n) / (t - b)}, {8, (l + r) / (r - l)}, {9, (b + t) / (t - b)},
                  {10, f / (n - f)}, {11, -1}, {14, (n * f) / (n - f)}}); }},
      {"RotationAxis", [](const float* p, float* d) { vlkmRotationAxis_v3m4_32f(p, p[3], d); },
       [](const float* p, float* d) {
         float s, c;
         sinCos(p[3], s, c);
         const float t = 1.0f - c, L = std::sqrt((p[0] * p[0] + p[1] * p[1]) + p[2] * p[2]);
         const float x = p[0] / L, y = p[1] / L, z = p[2] / L;
         fill(d, {{0, (t * x) * x + c}, {1, (t * y) * x + s * z}, {2, (t * z) * x - s * y}, {4, (t * x) * y - s * z},
                  {5, (t * y) * y + c}, {6, (t * z) * y + s * x}, {8, (t * x) * z + s * y}, {9, (t * y) * z - s * x},
                  {10, (t * z) * z + c}, {15, 1}}); }},
      {"RotationYawPitchRoll", [](const float* p, float* d) { vlkmRotationYawPitchRoll_m4_32f(p[0], p[1], p[2], d); },
       [](const float* p, float* d) {
         float s1, c1, s2, c2, s3, c3;
         sinCos(p[0], s1, c1); sinCos(p[1], s2, c2); sinCos(p[2], s3, c3);
         // Two products shared by four elements; computing them once fixes the grouping, and with
         // it the bits, of the sums below.
         const float P = s1 * s2, Q = s2 * c1;
         fill(d, {{0, s3 * P + c1 * c3}, {1, s3 * c2}, {2, s3 * Q - s1 * c3}, {4, P * c3 - c1 * s3}, {5, c3 * c2},
                  {6, s1 * s3 + c3 * Q}, {8, s1 * c2}, {9, 0.0f - s2}, {10, c1 * c2}, {15, 1}}); }},
  };
  std::mt19937 g(31);
  for (const Case& c : cases) {
    for (int rep = 0; rep < 200; ++rep) {
      float p[9];
      for (float& x : p) x = vt::uniform<float>(g, -4, 4);
      // Repetitions 0, 50, 100 and 150 zero p[0], p[1], p[2] and p[3] in turn. A zero width makes
      // 2 / w infinite, and the library must agree with the reference there too.
      if (rep % 50 == 0) p[rep / 50] = 0.0f;  // a zero size, depth or axis component now and then
      Mat got, want;
      c.lib(p, got.m);
      c.ref(p, want.m);
      EXPECT_TRUE(sameMat(got.m, want.m)) << c.name << " rep " << rep;
    }
  }
}

TEST(ViewProjection, ProjectionsAgainstTextbook) {
  Mat m;
  vlkmPerspectiveLH_m4_32f(2, 2, 1, 3, m.m);
  // With w = h = 2, n = 1, f = 3: 2n / w = 1, f / (f - n) = 1.5 and n * f / (n - f) = -1.5.
  const Mat p = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.5f, 1, 0, 0, -1.5f, 0}};
  EXPECT_TRUE(sameMat(m.m, p.m));
  vlkmOrthoLH_m4_32f(2, 4, 1, 3, m.m);
  const Mat o = {{1, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, -0.5f, 1}};
  EXPECT_TRUE(sameMat(m.m, o.m));
  // Corners of the view volume land on the unit box after the divide.
  const float l = -1.5f, r = 2.5f, b = -0.75f, t = 1.25f, n = 0.5f, f = 20;
  struct Proj { VlkStatusCode (*oc)(float, float, float, float, float, float, float*); bool rh, persp; };
  const Proj ps[] = {{vlkmPerspectiveOffCenterLH_m4_32f, false, true}, {vlkmPerspectiveOffCenterRH_m4_32f, true, true},
                     {vlkmOrthoOffCenterLH_m4_32f, false, false}, {vlkmOrthoOffCenterRH_m4_32f, true, false}};
  for (const Proj& q : ps) {
    q.oc(l, r, b, t, n, f, m.m);
    for (float depth : {n, f})
      for (int cx = 0; cx < 2; ++cx)
        for (int cy = 0; cy < 2; ++cy) {
          // A perspective volume widens in proportion to depth. From n = 0.5 to f = 20 the factor
          // is 40, so the right edge moves from x = 2.5 to x = 100.
          const float sc = q.persp ? depth / n : 1.0f;
          const float pt[3] = {(cx ? r : l) * sc, (cy ? t : b) * sc, q.rh ? -depth : depth};
          float out[3];
          vlkmAffineTransformCoord_m4v3_32f(m.m, pt, out);
          EXPECT_NEAR(out[0], cx ? 1 : -1, 1e-5);
          EXPECT_NEAR(out[1], cy ? 1 : -1, 1e-5);
          // Depth after the divide runs from 0 at the near plane to 1 at the far plane, not from
          // -1.
          EXPECT_NEAR(out[2], depth == n ? 0 : 1, 1e-5);
        }
  }
  // Field of view: k = cot(fov / 2), textbook depth terms.
  const float fov = 1.1f, a = 1.6f;
  const double k = 1.0 / std::tan(0.5 * fov);
  vlkmPerspectiveFovLH_m4_32f(fov, a, n, f, m.m);
  EXPECT_NEAR(m(0, 0), k / a, 1e-6);
  EXPECT_NEAR(m(1, 1), k, 1e-6);
  EXPECT_NEAR(m(2, 2), f / (f - n), 1e-6);
  EXPECT_EQ(m(2, 3), 1.0f);
  EXPECT_NEAR(m(3, 2), -n * f / (f - n), 1e-6);
  EXPECT_EQ(m(3, 3), 0.0f);
  vlkmPerspectiveFovRH_m4_32f(fov, a, n, f, m.m);
  EXPECT_NEAR(m(2, 2), f / (n - f), 1e-6);
  EXPECT_EQ(m(2, 3), -1.0f);
  EXPECT_NEAR(m(3, 2), n * f / (n - f), 1e-6);
  const float half = 0.5f * fov;
  EXPECT_TRUE(vt::sameBits(m(1, 1), std::cos(half) / std::sin(half)));
  Mat wh;
  // m still holds the RH field-of-view matrix. As m(0, 0) = 2n / w, the width is 2n / m(0, 0), and
  // likewise the height, so the builder that takes sizes must reproduce the same matrix.
  vlkmPerspectiveRH_m4_32f(2 * n / m(0, 0), 2 * n / m(1, 1), n, f, wh.m);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(wh.m[i], m.m[i], 1e-5);
}

}  // namespace
