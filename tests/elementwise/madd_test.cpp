// Element-wise matrix Add and Sub with a plain first operand: every export
// against a reference loop (one IEEE operation per element), on every layout,
// size class, contiguity and alignment, serial and parallel; the road at the
// thresholds; check orders; in-place calls; guard pages and canaries.
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <utility>
#include <random>
#include <string>
#include <vector>

#include "checkorder.h"
#include "elementwise/madd_forms.h"
#include "groups.h"
#include "square.h"
#include "vt.h"

namespace {

using vt::Layout;

// ---- the exports as data --------------------------------------------------------
enum class Form { mm, mt, mam, mama, mat, mata, mma, mta };
bool src1Array(Form f) { return f == Form::mam || f == Form::mama || f == Form::mat || f == Form::mata; }
bool src2Array(Form f) { return f == Form::mama || f == Form::mata || f == Form::mma || f == Form::mta; }
bool isArray(Form f) { return f != Form::mm && f != Form::mt; }
constexpr bool kFirstTransposed = false;
bool transposed(Form f) { return f == Form::mt || f == Form::mat || f == Form::mata || f == Form::mta; }

#include "madd_calls.h"

template <>
std::vector<Export<float>> exports<float>() {
  using T = float;
  return {ARRAY(Add, false, mam), ARRAY(Add, false, mama), ARRAY(Add, false, mat), ARRAY(Sub, true, mam),
          ARRAY(Sub, true, mama), ARRAY(Sub, true, mat),   ARRAY(Sub, true, mata), ARRAY(Sub, true, mma),
          ARRAY(Sub, true, mta),  EXP(vlkmAdd_mm_32f, false, mm, S), EXP(vlkmAdd_mm_32f_P, false, mm, P),
          EXP(vlkmSub_mm_32f, true, mm, S), EXP(vlkmSub_mm_32f_P, true, mm, P), EXP(vlkmSub_mt_32f, true, mt, S),
          EXP(vlkmSub_mt_32f_P, true, mt, P)};
}
template <>
std::vector<Export<double>> exports<double>() {
  using T = double;
  return {ARRAY64(Add, false, mam), ARRAY64(Add, false, mama), ARRAY64(Add, false, mat), ARRAY64(Sub, true, mam),
          ARRAY64(Sub, true, mama), ARRAY64(Sub, true, mat),   ARRAY64(Sub, true, mata), ARRAY64(Sub, true, mma),
          ARRAY64(Sub, true, mta),  EXP(vlkmAdd_mm_64f, false, mm, S), EXP(vlkmAdd_mm_64f_P, false, mm, P),
          EXP(vlkmSub_mm_64f, true, mm, S), EXP(vlkmSub_mm_64f_P, true, mm, P), EXP(vlkmSub_mt_64f, true, mt, S),
          EXP(vlkmSub_mt_64f_P, true, mt, P)};
}

template <class T>
class MaddTyped : public vt::ThreadsFixture {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(MaddTyped, Types);

// Every export, sizes covering the unrolled orders and the general path, plain
// and strided elements, shifted alignments, serial road.
TYPED_TEST(MaddTyped, EveryExportMatchesTheElementWiseRule) {
  everyExportMatches<TypeParam>([this](int n) { this->threads(n); });
}

// Above the thresholds: each thread's chunk gives the same elements; every
// team size the library may choose.
TYPED_TEST(MaddTyped, ParallelRoadMatchesTheElementWiseRule) {
  parallelRoadMatches<TypeParam>([this](int n) { this->threads(n); });
}

TEST(MaddRoad, MeasureReachingTheThresholdGoesParallel) {
  vt::ThreadCount tc(4);
  // width x height x (2 count + 1), or 3 x width x height x count for two arrays.
  const RoadCase f32[] = {
      {"vlkmAdd_mam_32f", 10, 12, 12, 0, true},     // 3000, contiguous float
      {"vlkmAdd_mam_32f", 10, 12, 11, 0, false},    // 2760
      {"vlkmAdd_mam_32f", 10, 12, 11, 1, true},     // 2760, strided: 2000
      {"vlkmAdd_mam_32f_L", 4, 4, 62, 0, true},     // 2000: the L threshold is 2000
      {"vlkmAdd_mam_32f_L", 4, 4, 61, 0, false},    // 1968
      {"vlkmSub_mma_32f_P", 4, 4, 62, 0, true},     // 2000
      {"vlkmSub_mma_32f_P", 4, 4, 61, 0, false},
      {"vlkmSub_mata_32f", 10, 10, 10, 0, true},    // 3000
      {"vlkmSub_mata_32f", 10, 10, 9, 0, false},    // 2700
      {"vlkmAdd_mam_32f", 4, 4, 3, 0, false},       // fewer objects than threads: serial, asks once
  };
  for (const auto& rc : f32) {
    if (rc.count == 3) {
      // Above the threshold but fewer objects than threads: the wrapper asks
      // once and runs the serial kernel.
      RoadCase big = rc;
      big.w = big.h = 30;
      expectRoad<float>({big.name, big.w, big.h, big.count, 0, true});
      continue;
    }
    expectRoad<float>(rc);
  }
  const RoadCase f64[] = {
      {"vlkmSub_mama_64f", 4, 4, 42, 0, true},      // 2016
      {"vlkmSub_mama_64f", 4, 4, 41, 0, false},     // 1968
      {"vlkmSub_mama_64f", 4, 4, 41, 1, false},
      {"vlkmAdd_mam_64f", 10, 10, 10, 0, true},     // 2100: 2000 for double contiguous too
      {"vlkmAdd_mam_64f", 10, 10, 9, 0, false},     // 1900
  };
  for (const auto& rc : f64) expectRoad<double>(rc);
}

// Measures are exact 64-bit values that saturate instead of wrapping: at the
// largest sizes they still reach every threshold.
TEST(MaddRoad, MeasuresAtTheLargestSizesSaturate) {
  using vlkm::madd::measureOne;
  using vlkm::madd::measureTwo;
  EXPECT_EQ(std::int64_t(measureOne(4, 4, INT_MAX)), 16 * (2 * std::int64_t(INT_MAX) + 1));
  EXPECT_EQ(std::int64_t(measureTwo(INT_MAX, 1, 1000)), 3000 * std::int64_t(INT_MAX));
  EXPECT_EQ(std::int64_t(measureOne(INT_MAX, INT_MAX, INT_MAX)), INT64_MAX);
  EXPECT_EQ(std::int64_t(measureTwo(INT_MAX, INT_MAX, INT_MAX)), INT64_MAX);
  EXPECT_TRUE(vlkm::madd::parallel<float>(measureTwo(INT_MAX, INT_MAX, INT_MAX), true, true));
}

TEST(MaddRoad, SingleMatricesNeverGoParallel) {
  vt::ThreadCount tc(4);
  for (const char* name : {"vlkmAdd_mm_32f", "vlkmSub_mt_32f_P"}) expectRoad<float>({name, 100, 100, 1, 0, false});
}

// ---- checks -------------------------------------------------------------------------
template <class T>
std::vector<vt::Step> orderOf(const Export<T>& e) {
  using vt::Step;
  std::vector<Step> o = {{Null1, vlkStatusNullPointer}, {Null2, vlkStatusNullPointer}, {NullD, vlkStatusNullPointer}};
  if (isArray(e.form)) o.push_back({Count0, vlkStatusBadCount});
  std::vector<Step> sizes = {{Width0, vlkStatusBadSize}, {Height0, vlkStatusBadSize}};
  std::vector<Step> strides, offsets;
  if (e.layout != Layout::P)
    strides = {{Str1, vlkStatusBadStride}, {Str2, vlkStatusBadStride}, {StrD, vlkStatusBadStride}};
  if (e.layout != Layout::L && isArray(e.form)) {
    if (src1Array(e.form)) strides.push_back({Obj1, vlkStatusBadStride});
    if (src2Array(e.form)) strides.push_back({Obj2, vlkStatusBadStride});
    strides.push_back({ObjD, vlkStatusBadStride});
  }
  if (e.layout == Layout::P)
    offsets = {{Off1, vlkStatusBadPtrOffset}, {Off2, vlkStatusBadPtrOffset}, {OffD, vlkStatusBadPtrOffset}};
  if (e.layout == Layout::L) {
    if (src1Array(e.form)) offsets.push_back({Off1, vlkStatusBadPtrOffset});
    if (src2Array(e.form)) offsets.push_back({Off2, vlkStatusBadPtrOffset});
    offsets.push_back({OffD, vlkStatusBadPtrOffset});
  }
  // Standard mam and mma test strides before sizes.
  const bool stridesFirst = e.layout == Layout::S && (e.form == Form::mam || e.form == Form::mma);
  auto add = [&](const std::vector<Step>& v) { o.insert(o.end(), v.begin(), v.end()); };
  if (stridesFirst) add(strides), add(sizes);
  else add(sizes), add(strides);
  add(offsets);
  return o;
}

TYPED_TEST(MaddTyped, ChecksInTheirOrderAndAFailedCheckWritesNothing) {
  checksInTheirOrder<TypeParam>();
}

TEST(MaddChecks, WorkedExamples) {
  float f[64] = {};
  const float* pp[16] = {};
  float* ppd[16] = {};
  for (int i = 0; i < 16; ++i) pp[i] = f, ppd[i] = f;
  // Strides before sizes in standard mam only.
  EXPECT_EQ(vlkmAdd_mam_32f(f, 64, 0, 4, f, 16, 4, f, 64, 16, 4, 0, 4, 2), vlkStatusBadStride);
  EXPECT_EQ(vlkmAdd_mat_32f(f, 64, 0, 4, f, 16, 4, f, 64, 16, 4, 0, 4, 2), vlkStatusBadSize);
  EXPECT_EQ(vlkmAdd_mama_32f(f, 64, 0, 4, f, 64, 16, 4, f, 64, 16, 4, 0, 4, 2), vlkStatusBadSize);
  EXPECT_EQ(vlkmAdd_mam_32f_L(pp, 0, 0, 4, f, 16, 4, ppd, 0, 16, 4, 0, 4, 2), vlkStatusBadSize);
  // Strides before offsets; offsets of 0 pass.
  EXPECT_EQ(vlkmAdd_mam_32f_L(pp, -4, 16, 4, f, 16, 4, ppd, 0, 0, 4, 2, 2, 2), vlkStatusBadStride);
  EXPECT_EQ(vlkmAdd_mam_32f_L(pp, -4, 16, 4, f, 16, 4, ppd, 0, 16, 4, 2, 2, 2), vlkStatusBadPtrOffset);
  // The single operand's offset is checked in the pointer-per-element layout.
  EXPECT_EQ(vlkmAdd_mam_32f_P(pp, 0, 64, pp, 2, ppd, 0, 64, 2, 2, 2), vlkStatusBadPtrOffset);
  double d[8] = {};
  const double* dp[4] = {d, d, d, d};
  double* dpd[4] = {d, d, d, d};
  EXPECT_EQ(vlkmAdd_mm_64f_P(dp, 0, dp, 6, dpd, 0, 2, 2), vlkStatusBadPtrOffset);
  EXPECT_EQ(vlkmSub_mm_64f(d, 16, 12, d, 16, 8, d, 16, 8, 2, 1), vlkStatusBadStride);
  EXPECT_EQ(vlkmSub_mm_64f(d, 16, 16, d, 16, 8, d, 16, 8, 1, 1), vlkStatusOk);
}

// ---- in place and overlap -------------------------------------------------------------
// Destination the same memory as a plain array source: the element-wise result
// on every path and layout.
TYPED_TEST(MaddTyped, InPlaceOnAPlainSourceIsExact) {
  inPlaceOnAPlainSource<TypeParam>([this](int n) { this->threads(n); });
}


// Destination identical to the stored transposed source of one square matrix:
// the results go in mirror pairs, so every path gives the separate result.
struct MirrorCase {
  const char* name;
  int n, gap;  // order, element gap of the operands (strided when > 0)
};

template <class T>
void expectMirror(const MirrorCase& mc) {
  const auto& e = find<T>(mc.name);
  Variant v;
  v.gap1 = v.gap2 = v.gapd = mc.gap;
  v.rowGap = 1;
  Call<T> k(e, mc.n, mc.n, 1, v);
  std::mt19937 g(5);
  k.s1.fill([&](int, int, int) { return vt::smallInt<T>(g); });
  k.s2.fill([&](int, int, int) { return vt::smallInt<T>(g); });
  const auto a = k.s1.dense(0), m0 = k.s2.dense(0);
  Args<T> x = k.args();
  x.d = x.b;
  x.d.obj = x.b.obj == 0 ? 1 << 20 : x.b.obj;
  ASSERT_EQ(e.f(x), vlkStatusOk);
  const int n = mc.n;
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      EXPECT_EQ(k.s2.get(0, r, c), T(a[r * n + c] - m0[c * n + r])) << mc.name << " n=" << n << " r=" << r << " c=" << c;
}

TEST(MaddOverlap, DestinationOverTheTransposedSource) {
  const MirrorCase f32[] = {
      {"vlkmSub_mat_32f", 4, 1},  {"vlkmSub_mat_32f", 7, 1},    // strided kernels
      {"vlkmSub_mat_32f", 3, 0},  {"vlkmSub_mat_32f", 6, 0},    // contiguous float mat
      {"vlkmSub_mata_32f", 7, 0}, {"vlkmSub_mata_32f", 3, 0},
      {"vlkmSub_mta_32f", 3, 0},  {"vlkmSub_mt_32f", 5, 1},
      {"vlkmSub_mat_32f_P", 4, 0}, {"vlkmSub_mata_32f_P", 5, 0},
      {"vlkmSub_mt_32f_P", 2, 0}, {"vlkmSub_mt_32f_P", 7, 0},   // general path
      {"vlkmSub_mt_32f_P", 3, 0},  {"vlkmSub_mt_32f_P", 6, 0},  // unrolled orders
      {"vlkmSub_mta_32f_P", 4, 0}, {"vlkmSub_mta_32f_P", 8, 0},
  };
  for (const auto& mc : f32) expectMirror<float>(mc);
  const MirrorCase f64[] = {
      {"vlkmSub_mat_64f", 5, 1}, {"vlkmSub_mta_64f", 6, 0}, {"vlkmSub_mt_64f_P", 5, 0},
      {"vlkmSub_mta_64f_P", 7, 0},
  };
  for (const auto& mc : f64) expectMirror<double>(mc);
}

// In place over either source, every export and square order 1 to 12: the
// bits of the separate call.
TYPED_TEST(MaddTyped, InPlaceOverEitherSourceEqualsTheSeparateCall) {
  inPlaceEqualsSeparate<TypeParam>([this](int n) { this->threads(n); });
}

// Destination object 0 over the single operand of an array call: element by
// element, later objects meet the values object 0 stored there; the
// pointer-per-element kernels of orders 3 to 6 read the single operand once.
TEST(MaddOverlap, DestinationOverTheSingleOperand) {
  struct Case {
    const char* name;
    int n, gap;
    bool readOnce;
  };
  const Case cases[] = {
      {"vlkmAdd_mam_32f", 4, 1, false}, {"vlkmSub_mam_32f", 7, 1, false}, {"vlkmSub_mma_32f", 3, 1, false},
      {"vlkmSub_mta_32f", 5, 1, false}, {"vlkmAdd_mam_32f_P", 4, 0, true}, {"vlkmSub_mma_32f_P", 6, 0, true},
      {"vlkmSub_mta_32f_P", 3, 0, true}, {"vlkmAdd_mam_32f_P", 7, 0, false}, {"vlkmSub_mma_32f_P", 2, 0, false},
  };
  for (const auto& cs : cases) {
    const auto& e = find<float>(cs.name);
    Variant v;
    v.gap1 = v.gap2 = v.gapd = cs.gap;
    Call<float> k(e, cs.n, cs.n, 3, v);
    std::mt19937 g(6);
    k.s1.fill([&](int, int, int) { return vt::smallInt<float>(g); });
    k.s2.fill([&](int, int, int) { return vt::smallInt<float>(g); });
    k.d.fill([&](int, int, int) { return vt::smallInt<float>(g); });
    const auto s1 = vt::denseAll(k.s1), s2 = vt::denseAll(k.s2);
    const auto single0 = k.d.dense(0);
    Args<float> x = k.args();
    vt::Group<float>& single = src1Array(e.form) ? x.b : x.a;
    single.p = x.d.p, single.pp = x.d.pp, single.row = x.d.row, single.el = x.d.el, single.off = x.d.off;
    ASSERT_EQ(e.f(x), vlkStatusOk);
    const int n = cs.n;
    const auto out0 = k.d.dense(0);
    for (int m = 0; m < 3; ++m)
      for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
          const std::size_t i = std::size_t(r * n + c), it = std::size_t(c * n + r);
          const auto& one = (m == 0 || cs.readOnce) ? single0 : out0;
          float want;
          if (src1Array(e.form)) want = e.sub ? s1[std::size_t(m)][i] - one[transposed(e.form) ? it : i]
                                              : s1[std::size_t(m)][i] + one[transposed(e.form) ? it : i];
          else want = one[i] - (transposed(e.form) ? s2[std::size_t(m)][it] : s2[std::size_t(m)][i]);
          EXPECT_EQ(k.d.get(m, r, c), want) << cs.name << " n=" << n << " m=" << m << " r=" << r << " c=" << c;
        }
  }
}

}  // namespace
