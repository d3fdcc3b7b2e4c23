// The fixed-size helpers work on 2-, 3- and 4-float operands in 4-lane registers.
// On exact operands they raise no floating-point exception flag at all: the spare
// lanes hold values whose operations are exact (+0, a repeated component, 1 / 1),
// and no move reaches the signalling NaNs placed right after every operand (a load
// of one into a lane that takes part in arithmetic raises "invalid"). Each result
// is compared with its closed form, and the floats after the destination stay.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "vlkm.h"
#include "vector_exports.h"
#include "vt.h"

namespace {

constexpr std::uint32_t kSignalling = 0x7fa00000u;
constexpr int kTail = 4;

float signalling() {
  float f;
  std::memcpy(&f, &kSignalling, 4);
  return f;
}

struct Case {
  std::string name;
  std::vector<std::vector<float>> src;
  std::vector<float> want;
  std::function<void(const float* const* s, float* d)> call;
};

using vexp::Bin;
using vexp::Un;

std::vector<float> head(std::vector<float> v, int n) { return {v.begin(), v.begin() + n}; }

std::vector<Case> cases() {
  std::vector<Case> c;
  const std::vector<float> a = {1, 2, 3, 4}, b = {5, -6, 7, -8}, p = {2, 4, -6, 8}, q = {-4, 2, 6, -2};
  auto bin = [&](std::string n, Bin f, int k, std::vector<float> want) {
    c.push_back({n, {head(a, k), head(b, k)}, want, [f](const float* const* s, float* d) { f(s[0], s[1], d); }});
  };
  auto un = [&](std::string n, Un f, std::vector<float> x, std::vector<float> want) {
    c.push_back({n, {x}, want, [f](const float* const* s, float* d) { f(s[0], d); }});
  };
  using namespace vexp;
  // Lengths with exact roots: |(3, 4)| = 5, |(2, 3, 6)| = 7, |(1, 1, 1, 1)| = 2.
  const std::vector<float> root[] = {{3, 4}, {2, 3, 6}, {1, 1, 1, 1}}, rootLen = {5, 7, 2};
  for (int n = 2; n <= 4; ++n) {
    const int k = n - 2;
    const std::string v = "_v" + std::to_string(n);
    std::vector<float> s(n), df(n), lo(n), hi(n), m2(n), l(n), br(n), h(n), cm(n), unit(n, 0.0f), twoAt(n, 0.0f);
    float dp = 0, sq = 0;
    for (int i = 0; i < n; ++i) {
      s[i] = a[i] + b[i];
      df[i] = a[i] - b[i];
      lo[i] = a[i] < b[i] ? a[i] : b[i];
      hi[i] = a[i] > b[i] ? a[i] : b[i];
      m2[i] = 2 * a[i];
      l[i] = a[i] + 0.5f * (b[i] - a[i]);
      br[i] = a[i] + 0.5f * (b[i] - a[i]) + 0.25f * (p[i] - a[i]);
      // Cubic Hermite at s = 1/2: (a + c) / 2 + (b - e) / 8, exact for these data.
      h[i] = 0.5f * (a[i] + p[i]) + 0.125f * (b[i] - q[i]);
      // Catmull-Rom at 1/2 through a, b, p, q: the Hermite segment b..p with tangents (p - a) / 2, (q - b) / 2.
      cm[i] = 0.5f * (b[i] + p[i]) + 0.0625f * ((p[i] - a[i]) - (q[i] - b[i]));
      dp += a[i] * b[i];
      sq += a[i] * a[i];
    }
    twoAt[n - 1] = 2;
    unit[n - 1] = 1;
    bin("Add" + v, add[k], n, s);
    bin("Sub" + v, sub[k], n, df);
    bin("Min" + v, mn[k], n, lo);
    bin("Max" + v, mx[k], n, hi);
    bin("DotProduct" + v, dot[k], n, {dp});
    un("LenSqr" + v, lsq[k], head(a, n), {sq});
    un("Len" + v, len[k], root[k], {rootLen[k]});
    un("Normalize" + v, nrm[k], twoAt, unit);
    const MC mc = mulc[k];
    c.push_back({"MulC" + v, {head(a, n)}, m2, [mc](const float* const* x, float* d) { mc(x[0], 2.0f, d); }});
    const Lin li = lin[k];
    c.push_back({"InterpolationLinear" + v, {head(a, n), head(b, n)}, l,
                 [li](const float* const* x, float* d) { li(x[0], x[1], 0.5f, d); }});
    const Bar ba = bar[k];
    c.push_back({"BaryCentric" + v, {head(a, n), head(b, n), head(p, n)}, br,
                 [ba](const float* const* x, float* d) { ba(x[0], x[1], x[2], 0.5f, 0.25f, d); }});
    const Her he = her[k], ca = cr[k];
    c.push_back({"Hermite" + v, {head(a, n), head(b, n), head(p, n), head(q, n)}, h,
                 [he](const float* const* x, float* d) { he(x[0], x[1], x[2], x[3], 0.5f, d); }});
    c.push_back({"InterpolationCatmullRom" + v, {head(a, n), head(b, n), head(p, n), head(q, n)}, cm,
                 [ca](const float* const* x, float* d) { ca(x[0], x[1], x[2], x[3], 0.5f, d); }});
  }
  bin("CrossProduct_v2", vlkmCrossProduct_v2_32f, 2, {1 * -6 - 2 * 5});
  bin("CrossProduct_v3", vlkmCrossProduct_v3_32f, 3, {2 * 7 - 3 * -6, 3 * 5 - 1 * 7, 1 * -6 - 2 * 5});
  // e0 x e1 x e2 = -e3 (d1, d3 as +0 - s).
  c.push_back({"CrossProduct_v4", {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}, {0, 0, 0, -1},
               [](const float* const* x, float* d) { vlkmCrossProduct_v4_32f(x[0], x[1], x[2], d); }});

  // 4x4 matrices of small integers: A = a_rc = r - 2c + 1 plus 4 on the diagonal, B = its transpose.
  std::vector<float> A(16), B(16), AB(16), ABt(16), I(16, 0.0f);
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) A[4 * r + k] = float(r - 2 * k + 1 + (r == k ? 4 : 0));
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) B[4 * r + k] = A[4 * k + r];
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) {
      float t = 0;
      for (int j = 0; j < 4; ++j) t += A[4 * r + j] * B[4 * j + k];
      AB[4 * r + k] = t;
    }
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) ABt[4 * r + k] = AB[4 * k + r];
  for (int i = 0; i < 4; ++i) I[5 * i] = 1;
  // det A by permutations (exact in float for these entries).
  double det = 0;
  const int perm[24][4] = {{0, 1, 2, 3}, {0, 1, 3, 2}, {0, 2, 1, 3}, {0, 2, 3, 1}, {0, 3, 1, 2}, {0, 3, 2, 1},
                           {1, 0, 2, 3}, {1, 0, 3, 2}, {1, 2, 0, 3}, {1, 2, 3, 0}, {1, 3, 0, 2}, {1, 3, 2, 0},
                           {2, 0, 1, 3}, {2, 0, 3, 1}, {2, 1, 0, 3}, {2, 1, 3, 0}, {2, 3, 0, 1}, {2, 3, 1, 0},
                           {3, 0, 1, 2}, {3, 0, 2, 1}, {3, 1, 0, 2}, {3, 1, 2, 0}, {3, 2, 0, 1}, {3, 2, 1, 0}};
  for (const auto& pm : perm) {
    int inv = 0;
    for (int i = 0; i < 4; ++i)
      for (int j = i + 1; j < 4; ++j) inv += pm[i] > pm[j];
    double t = inv % 2 ? -1 : 1;
    for (int i = 0; i < 4; ++i) t *= A[4 * i + pm[i]];
    det += t;
  }
  c.push_back({"Identity_m4", {}, I, [](const float* const*, float* d) { vlkmIdentity_m4_32f(d); }});
  un("Transpose_m4", vlkmTranspose_m4_32f, A, B);
  un("Det_m4", vlkmDet_m4_32f, A, {float(det)});
  c.push_back({"Mul_mm4x4", {A, B}, AB, [](const float* const* x, float* d) { vlkmMul_mm4x4_32f(x[0], x[1], d); }});
  c.push_back({"MulTranspose_m4", {A, B}, ABt, [](const float* const* x, float* d) { vlkmMulTranspose_m4_32f(x[0], x[1], d); }});
  c.push_back({"Scaling_m4", {}, {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1},
               [](const float* const*, float* d) { vlkmScaling_m4_32f(2, 3, 4, d); }});
  c.push_back({"Translation_m4", {}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, 3, 4, 1},
               [](const float* const*, float* d) { vlkmTranslation_m4_32f(2, 3, 4, d); }});
  c.push_back({"LookAtLH_m4", {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}}, I,
               [](const float* const* x, float* d) { vlkmLookAtLH_m4_32f(x[0], x[1], x[2], d); }});

  // Projections with exact quotients (w = h = 2, n = 1, f = 3; bounds -1..1).
  using Size = VlkStatusCode (*)(float, float, float, float, float*);
  using Bounds = VlkStatusCode (*)(float, float, float, float, float, float, float*);
  auto size = [&](std::string n, Size f, float w, float h, std::vector<float> want) {
    c.push_back({n, {}, want, [f, w, h](const float* const*, float* d) { f(w, h, 1, 3, d); }});
  };
  auto bounds = [&](std::string n, Bounds f, float l, float r, float bo, float t, std::vector<float> want) {
    c.push_back({n, {}, want, [=](const float* const*, float* d) { f(l, r, bo, t, 1, 3, d); }});
  };
  size("OrthoLH_m4", vlkmOrthoLH_m4_32f, 2, 4, {1, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, -0.5f, 1});
  size("OrthoRH_m4", vlkmOrthoRH_m4_32f, 2, 4, {1, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, -0.5f, 0, 0, 0, -0.5f, 1});
  // (l + r) / (l - r) = (-1 + 3) / (-1 - 3) = -0.5, (b + t) / (b - t) = (-2 + 6) / (-2 - 6) = -0.5.
  bounds("OrthoOffCenterLH_m4", vlkmOrthoOffCenterLH_m4_32f, -1, 3, -2, 6,
         {0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0.5f, 0, -0.5f, -0.5f, -0.5f, 1});
  bounds("OrthoOffCenterRH_m4", vlkmOrthoOffCenterRH_m4_32f, -1, 3, -2, 6,
         {0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, -0.5f, 0, -0.5f, -0.5f, -0.5f, 1});
  size("PerspectiveLH_m4", vlkmPerspectiveLH_m4_32f, 2, 4, {1, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1.5f, 1, 0, 0, -1.5f, 0});
  size("PerspectiveRH_m4", vlkmPerspectiveRH_m4_32f, 2, 4, {1, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, -1.5f, -1, 0, 0, -1.5f, 0});
  // 2n / (r - l) = 0.5, 2n / (t - b) = 0.25; row 2: (l + r) / (l - r) = -0.5 and
  // (b + t) / (b - t) = -0.5 (LH), their negations (RH).
  bounds("PerspectiveOffCenterLH_m4", vlkmPerspectiveOffCenterLH_m4_32f, -1, 3, -2, 6,
         {0.5f, 0, 0, 0, 0, 0.25f, 0, 0, -0.5f, -0.5f, 1.5f, 1, 0, 0, -1.5f, 0});
  bounds("PerspectiveOffCenterRH_m4", vlkmPerspectiveOffCenterRH_m4_32f, -1, 3, -2, 6,
         {0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0.5f, 0.5f, -1.5f, -1, 0, 0, -1.5f, 0});

  // Transforms by M = I + translation (1, 2, 3) and w column (0, 0, 0, 2): exact quotients.
  std::vector<float> M = I;
  M[12] = 1, M[13] = 2, M[14] = 3, M[15] = 2;
  const std::vector<float> x4 = {2, 4, 6, 1};
  c.push_back({"AffineTransform_m4v2", {M, head(x4, 2)}, {3, 6, 3, 2}, [](const float* const* x, float* d) { vlkmAffineTransform_m4v2_32f(x[0], x[1], d); }});
  c.push_back({"AffineTransform_m4v3", {M, head(x4, 3)}, {3, 6, 9, 2}, [](const float* const* x, float* d) { vlkmAffineTransform_m4v3_32f(x[0], x[1], d); }});
  c.push_back({"AffineTransform_m4v4", {M, x4}, {3, 6, 9, 2}, [](const float* const* x, float* d) { vlkmAffineTransform_m4v4_32f(x[0], x[1], d); }});
  c.push_back({"AffineTransformCoord_m4v2", {M, head(x4, 2)}, {1.5f, 3}, [](const float* const* x, float* d) { vlkmAffineTransformCoord_m4v2_32f(x[0], x[1], d); }});
  c.push_back({"AffineTransformCoord_m4v3", {M, head(x4, 3)}, {1.5f, 3, 4.5f}, [](const float* const* x, float* d) { vlkmAffineTransformCoord_m4v3_32f(x[0], x[1], d); }});
  c.push_back({"AffineTransformNormal_m4v2", {M, head(x4, 2)}, {2, 4}, [](const float* const* x, float* d) { vlkmAffineTransformNormal_m4v2_32f(x[0], x[1], d); }});
  c.push_back({"AffineTransformNormal_m4v3", {M, head(x4, 3)}, {2, 4, 6}, [](const float* const* x, float* d) { vlkmAffineTransformNormal_m4v3_32f(x[0], x[1], d); }});
  return c;
}

TEST(Flags3D, ExactOperandsRaiseNoFlagAndMovesStayInsideTheOperands) {
  for (const Case& k : cases()) {
    SCOPED_TRACE(k.name);
    // Every operand starts at an odd float index of its buffer and is followed by signalling NaNs.
    std::vector<std::vector<float>> buf;
    std::vector<const float*> ptr;
    for (const auto& s : k.src) {
      std::vector<float> b(1 + s.size() + kTail, signalling());
      std::memcpy(b.data() + 1, s.data(), s.size() * 4);
      buf.push_back(std::move(b));
    }
    for (const auto& b : buf) ptr.push_back(b.data() + 1);
    const int out = int(k.want.size());
    std::vector<float> dst(1 + out + kTail, signalling());
    std::feclearexcept(FE_ALL_EXCEPT);
    k.call(ptr.data(), dst.data() + 1);
    const int raised = std::fetestexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(raised, 0) << "flags 0x" << std::hex << raised;
    for (int i = 0; i < out; ++i) EXPECT_TRUE(vt::sameBits(dst[1 + i] + 0.0f, k.want[i] + 0.0f)) << i << ": " << dst[1 + i] << " vs " << k.want[i];
    for (int i = 0; i < kTail; ++i) {
      std::uint32_t bits;
      std::memcpy(&bits, &dst[1 + out + i], 4);
      EXPECT_EQ(bits, kSignalling) << "float " << i << " after the destination";
    }
  }
}

}  // namespace
