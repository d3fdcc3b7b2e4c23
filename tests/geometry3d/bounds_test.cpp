// Every fixed-size 3D function reads and writes only the floats of its operands,
// at any address: each operand ends right before an inaccessible page, so a wide
// move past its last float faults, and the result equals that of the same call
// on ordinary memory.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "vlkm.h"
#include "vector_exports.h"
#include "vt.h"

namespace {

using Call = std::function<void(const float* const* s, float* d)>;

// One function under test, reduced to a uniform shape so that a single loop can size, place and
// compare the operands of every signature. The sizes are the contract being tested: a count that
// is too large would leave room for a wide move to go unnoticed, one that is too small would make
// a correct call fault.
struct Fn {
  std::string name;
  std::vector<int> src;  // floats of each source
  int out;               // floats written
  // Takes the sources in the order of src. It returns nothing, so the status code is dropped and
  // the comparison rests on the floats written.
  Call call;
};

std::vector<Fn> functions() {
  using Bin = VlkStatusCode (*)(const float*, const float*, float*);
  using Un = VlkStatusCode (*)(const float*, float*);
  std::vector<Fn> f;
  // Wraps the common shape of two sources and one destination. The function pointer is captured by
  // value because the entry outlives this call.
  auto bin = [&](const char* n, Bin p, int a, int b, int out) {
    f.push_back({n, {a, b}, out, [p](const float* const* s, float* d) { p(s[0], s[1], d); }});
  };
  auto un = [&](const char* n, Un p, int a, int out) {
    f.push_back({n, {a}, out, [p](const float* const* s, float* d) { p(s[0], d); }});
  };
  using namespace vexp;
  for (int n = 2; n <= 4; ++n) {
    // The tables of vector_exports.h are indexed from 0 for two-float vectors, so n = 4 reads
    // entry 2.
    const int k = n - 2;
    const std::string v = "_v" + std::to_string(n);
    // The temporary string behind c_str() lives to the end of this statement, and Fn::name has
    // made its own copy by then.
    bin(("Add" + v).c_str(), add[k], n, n, n);
    bin(("Sub" + v).c_str(), sub[k], n, n, n);
    bin(("Min" + v).c_str(), mn[k], n, n, n);
    bin(("Max" + v).c_str(), mx[k], n, n, n);
    // Dot product and the two lengths write a single float, so a four-lane store of the result
    // would run 12 bytes past the destination.
    bin(("DotProduct" + v).c_str(), dot[k], n, n, 1);
    un(("LenSqr" + v).c_str(), lsq[k], n, 1);
    un(("Len" + v).c_str(), len[k], n, 1);
    un(("Normalize" + v).c_str(), nrm[k], n, n);
    // Functions that also take scalars do not fit bin or un. Their lambdas fix the scalars, so the
    // ordinary and the guarded call get identical ones.
    const MC m = mulc[k];
    f.push_back({"MulC" + v, {n}, n, [m](const float* const* s, float* d) { m(s[0], 1.25f, d); }});
    const Lin l = lin[k];
    f.push_back({"InterpolationLinear" + v, {n, n}, n, [l](const float* const* s, float* d) { l(s[0], s[1], 0.3f, d); }});
    const Bar b = bar[k];
    f.push_back({"BaryCentric" + v, {n, n, n}, n, [b](const float* const* s, float* d) { b(s[0], s[1], s[2], 0.3f, 0.2f, d); }});
    // Hermite and Catmull-Rom share one signature: four vectors, then the parameter.
    const Her h = her[k], c = cr[k];
    f.push_back({"Hermite" + v, {n, n, n, n}, n, [h](const float* const* s, float* d) { h(s[0], s[1], s[2], s[3], 0.7f, d); }});
    f.push_back({"CatmullRom" + v, {n, n, n, n}, n, [c](const float* const* s, float* d) { c(s[0], s[1], s[2], s[3], 0.7f, d); }});
  }
  bin("CrossProduct_v2", vlkmCrossProduct_v2_32f, 2, 2, 1);
  bin("CrossProduct_v3", vlkmCrossProduct_v3_32f, 3, 3, 3);
  f.push_back({"CrossProduct_v4", {4, 4, 4}, 4, [](const float* const* s, float* d) { vlkmCrossProduct_v4_32f(s[0], s[1], s[2], d); }});
  // An empty source list means the function only writes; the source loops then do nothing and just
  // the 16-float store is tested.
  f.push_back({"Identity_m4", {}, 16, [](const float* const*, float* d) { vlkmIdentity_m4_32f(d); }});
  // The result is an int, written into the one float-sized slot of the destination.
  f.push_back({"IsIdentity_m4", {16}, 1, [](const float* const* s, float* d) { vlkmIsIdentity_m4_32f(s[0], reinterpret_cast<int*>(d)); }});
  un("Transpose_m4", vlkmTranspose_m4_32f, 16, 16);
  un("Det_m4", vlkmDet_m4_32f, 16, 1);
  bin("Mul_mm4x4", vlkmMul_mm4x4_32f, 16, 16, 16);
  bin("MulTranspose_m4", vlkmMulTranspose_m4_32f, 16, 16, 16);
  f.push_back({"Scaling_m4", {}, 16, [](const float* const*, float* d) { vlkmScaling_m4_32f(2, 3, 4, d); }});
  f.push_back({"Translation_m4", {}, 16, [](const float* const*, float* d) { vlkmTranslation_m4_32f(2, 3, 4, d); }});
  f.push_back({"RotationX_m4", {}, 16, [](const float* const*, float* d) { vlkmRotationX_m4_32f(0.4f, d); }});
  f.push_back({"RotationY_m4", {}, 16, [](const float* const*, float* d) { vlkmRotationY_m4_32f(0.4f, d); }});
  f.push_back({"RotationZ_m4", {}, 16, [](const float* const*, float* d) { vlkmRotationZ_m4_32f(0.4f, d); }});
  f.push_back({"RotationAxis_v3m4", {3}, 16, [](const float* const* s, float* d) { vlkmRotationAxis_v3m4_32f(s[0], 0.4f, d); }});
  f.push_back({"RotationYawPitchRoll_m4", {}, 16, [](const float* const*, float* d) { vlkmRotationYawPitchRoll_m4_32f(0.1f, 0.2f, 0.3f, d); }});
  f.push_back({"LookAtLH_m4", {3, 3, 3}, 16, [](const float* const* s, float* d) { vlkmLookAtLH_m4_32f(s[0], s[1], s[2], d); }});
  f.push_back({"LookAtRH_m4", {3, 3, 3}, 16, [](const float* const* s, float* d) { vlkmLookAtRH_m4_32f(s[0], s[1], s[2], d); }});
  f.push_back({"OrthoLH_m4", {}, 16, [](const float* const*, float* d) { vlkmOrthoLH_m4_32f(2, 3, 1, 9, d); }});
  f.push_back({"OrthoRH_m4", {}, 16, [](const float* const*, float* d) { vlkmOrthoRH_m4_32f(2, 3, 1, 9, d); }});
  // The bounds are deliberately uneven: -1 + 2 and -3 + 4 are both 1, so the off-centre terms do
  // not vanish.
  f.push_back({"OrthoOffCenterLH_m4", {}, 16, [](const float* const*, float* d) { vlkmOrthoOffCenterLH_m4_32f(-1, 2, -3, 4, 1, 9, d); }});
  f.push_back({"OrthoOffCenterRH_m4", {}, 16, [](const float* const*, float* d) { vlkmOrthoOffCenterRH_m4_32f(-1, 2, -3, 4, 1, 9, d); }});
  f.push_back({"PerspectiveFovLH_m4", {}, 16, [](const float* const*, float* d) { vlkmPerspectiveFovLH_m4_32f(1.1f, 1.5f, 1, 9, d); }});
  f.push_back({"PerspectiveFovRH_m4", {}, 16, [](const float* const*, float* d) { vlkmPerspectiveFovRH_m4_32f(1.1f, 1.5f, 1, 9, d); }});
  f.push_back({"PerspectiveLH_m4", {}, 16, [](const float* const*, float* d) { vlkmPerspectiveLH_m4_32f(2, 3, 1, 9, d); }});
  f.push_back({"PerspectiveRH_m4", {}, 16, [](const float* const*, float* d) { vlkmPerspectiveRH_m4_32f(2, 3, 1, 9, d); }});
  f.push_back({"PerspectiveOffCenterLH_m4", {}, 16, [](const float* const*, float* d) { vlkmPerspectiveOffCenterLH_m4_32f(-1, 2, -3, 4, 1, 9, d); }});
  f.push_back({"PerspectiveOffCenterRH_m4", {}, 16, [](const float* const*, float* d) { vlkmPerspectiveOffCenterRH_m4_32f(-1, 2, -3, 4, 1, 9, d); }});
  // The plain transform writes four floats even for a two-float vector, while the Coord and Normal
  // forms below write only as many as they read.
  bin("AffineTransform_m4v2", vlkmAffineTransform_m4v2_32f, 16, 2, 4);
  bin("AffineTransform_m4v3", vlkmAffineTransform_m4v3_32f, 16, 3, 4);
  bin("AffineTransform_m4v4", vlkmAffineTransform_m4v4_32f, 16, 4, 4);
  bin("AffineTransformCoord_m4v2", vlkmAffineTransformCoord_m4v2_32f, 16, 2, 2);
  bin("AffineTransformCoord_m4v3", vlkmAffineTransformCoord_m4v3_32f, 16, 3, 3);
  bin("AffineTransformNormal_m4v2", vlkmAffineTransformNormal_m4v2_32f, 16, 2, 2);
  bin("AffineTransformNormal_m4v3", vlkmAffineTransformNormal_m4v3_32f, 16, 3, 3);
  // Arrays of three packed vectors, the last one ending at the guard.
  using Arr = VlkStatusCode (*)(const float*, const float*, int, float*, int, int);
  // Strides are in bytes and equal the packed vector size. For in = 2 and out = 4 they are 8 and
  // 16: the third source vector covers bytes 16 to 23 of a 24-byte operand, so its last float is
  // also the operand's last.
  auto arr = [&](const char* n, Arr p, int in, int out) {
    f.push_back({n, {16, 3 * in}, 3 * out, [p, in, out](const float* const* s, float* d) { p(s[0], s[1], 4 * in, d, 4 * out, 3); }});
  };
  arr("AffineTransform_m4v2a", vlkmAffineTransform_m4v2a_32f, 2, 4);
  arr("AffineTransform_m4v3a", vlkmAffineTransform_m4v3a_32f, 3, 4);
  arr("AffineTransform_m4v4a", vlkmAffineTransform_m4v4a_32f, 4, 4);
  arr("AffineTransformCoord_m4v2a", vlkmAffineTransformCoord_m4v2a_32f, 2, 2);
  arr("AffineTransformCoord_m4v3a", vlkmAffineTransformCoord_m4v3a_32f, 3, 3);
  arr("AffineTransformNormal_m4v2a", vlkmAffineTransformNormal_m4v2a_32f, 2, 2);
  arr("AffineTransformNormal_m4v3a", vlkmAffineTransformNormal_m4v3a_32f, 3, 3);
  f.push_back({"Project_m4v3", {16, 16, 16, 3}, 3, [](const float* const* s, float* d) {
                 vlkmProject_m4v3_32f(s[0], s[1], s[2], s[3], 640, 480, 0, 1, d); }});
  f.push_back({"Unproject_m4v3", {16, 16, 16, 3}, 3, [](const float* const* s, float* d) {
                 vlkmUnproject_m4v3_32f(s[0], s[1], s[2], s[3], 640, 480, 0, 1, d); }});
  // The array forms take 9 floats, three vectors at a stride of 12 bytes; the final 3 is the
  // vector count.
  f.push_back({"Project_m4v3a", {16, 16, 16, 9}, 9, [](const float* const* s, float* d) {
                 vlkmProject_m4v3a_32f(s[0], s[1], s[2], s[3], 12, 640, 480, 0, 1, d, 12, 3); }});
  f.push_back({"Unproject_m4v3a", {16, 16, 16, 9}, 9, [](const float* const* s, float* d) {
                 vlkmUnproject_m4v3a_32f(s[0], s[1], s[2], s[3], 12, 640, 480, 0, 1, d, 12, 3); }});
  return f;
}

// Runs each function twice on equal values, once on ordinary vectors and once on guarded blocks.
// An access beyond an operand shows up as a fault, and a result that depends on placement as a
// mismatch.
TEST(Bounds3D, OperandsEndingAtAGuardPageGiveTheOrdinaryResult) {
  // The fixed seed repeats the same operands on each run, so a failure can be reproduced from the
  // name and tail it prints.
  std::mt19937 g(23);
  for (const Fn& fn : functions()) {
    // Tails place the operands at every 16-byte phase and at odd addresses.
    for (std::size_t tail : {0, 1, 4, 8, 12}) {
      std::vector<vt::Guarded> guarded;
      std::vector<std::vector<float>> plain;
      std::vector<const float*> gs, ps;
      for (int n : fn.src) {
        plain.emplace_back(n);
        // In a 16-float matrix the indices 0, 5, 10 and 15 are the diagonal, which is thereby
        // raised by 3 over the other entries.
        for (int i = 0; i < n; ++i) plain.back()[i] = vt::uniform<float>(g, -2, 2) + (i % 5 == 0 ? 3.0f : 0.0f);
        guarded.emplace_back(n * sizeof(float), tail);
        std::memcpy(guarded.back().data(), plain.back().data(), n * sizeof(float));
      }
      // Pointers are collected in a second pass because emplace_back may relocate the elements
      // while the lists are still growing.
      for (std::size_t k = 0; k < fn.src.size(); ++k) {
        gs.push_back(reinterpret_cast<const float*>(guarded[k].data()));
        ps.push_back(plain[k].data());
      }
      // The destination gets the same tail as the sources, so stores are tried at the same
      // placements as loads.
      vt::Guarded dst(fn.out * sizeof(float), tail);
      std::vector<float> want(fn.out);
      fn.call(ps.data(), want.data());
      fn.call(gs.data(), reinterpret_cast<float*>(dst.data()));
      for (int i = 0; i < fn.out; ++i) {
        float got;
        // The block can start at an address not aligned for float, so each value is copied out by
        // bytes.
        std::memcpy(&got, dst.data() + i * sizeof(float), sizeof got);
        // Bits are compared without a tolerance, since both calls run the same function on the
        // same values and differ only in address.
        EXPECT_TRUE(vt::sameBits(got, want[i])) << fn.name << " tail " << tail << " float " << i;
      }
    }
  }
}

}  // namespace
