// Element-wise matrix Add and Sub with a transposed first operand and with both
// operands transposed: every export
// against a reference loop (one IEEE operation per element), on every layout,
// size class, contiguity and alignment, serial and parallel; the road at the
// thresholds; check orders; in-place calls; guard pages and canaries.
#include <cmath>
#include <functional>
#include <stdexcept>
#include <utility>
#include <random>
#include <string>
#include <vector>

#include "checkorder.h"
#include "groups.h"
#include "square.h"
#include "vt.h"

namespace {

using vt::Layout;

// ---- the exports as data --------------------------------------------------------
// The first operand is always read transposed; `transposed` tells whether the
// second one is too.
enum class Form { tm, tt, tam, tama, tat, tata, tma, tta };
bool src1Array(Form f) { return f == Form::tam || f == Form::tama || f == Form::tat || f == Form::tata; }
bool src2Array(Form f) { return f == Form::tama || f == Form::tata || f == Form::tma || f == Form::tta; }
bool isArray(Form f) { return f != Form::tm && f != Form::tt; }
constexpr bool kFirstTransposed = true;
bool transposed(Form f) { return f == Form::tt || f == Form::tat || f == Form::tata || f == Form::tta; }

#include "madd_calls.h"

template <>
std::vector<Export<float>> exports<float>() {
  using T = float;
  return {EXP(vlkmAdd_tm_32f, false, tm, S), EXP(vlkmAdd_tm_32f_P, false, tm, P), EXP(vlkmSub_tm_32f, true, tm, S),
          EXP(vlkmSub_tm_32f_P, true, tm, P), EXP(vlkmAdd_tt_32f, false, tt, S), EXP(vlkmAdd_tt_32f_P, false, tt, P),
          EXP(vlkmSub_tt_32f, true, tt, S), EXP(vlkmSub_tt_32f_P, true, tt, P), ARRAY(Add, false, tam),
          ARRAY(Add, false, tama), ARRAY(Sub, true, tam), ARRAY(Sub, true, tama), ARRAY(Sub, true, tma),
          ARRAY(Add, false, tat), ARRAY(Add, false, tata), ARRAY(Sub, true, tat), ARRAY(Sub, true, tata),
          ARRAY(Sub, true, tta)};
}
template <>
std::vector<Export<double>> exports<double>() {
  using T = double;
  return {EXP(vlkmAdd_tm_64f, false, tm, S), EXP(vlkmAdd_tm_64f_P, false, tm, P), EXP(vlkmSub_tm_64f, true, tm, S),
          EXP(vlkmSub_tm_64f_P, true, tm, P), EXP(vlkmAdd_tt_64f, false, tt, S), EXP(vlkmAdd_tt_64f_P, false, tt, P),
          EXP(vlkmSub_tt_64f, true, tt, S), EXP(vlkmSub_tt_64f_P, true, tt, P), ARRAY64(Add, false, tam),
          ARRAY64(Add, false, tama), ARRAY64(Sub, true, tam), ARRAY64(Sub, true, tama), ARRAY64(Sub, true, tma),
          ARRAY64(Add, false, tat), ARRAY64(Add, false, tata), ARRAY64(Sub, true, tat), ARRAY64(Sub, true, tata),
          ARRAY64(Sub, true, tta)};
}

template <class T>
class MaddTTyped : public vt::ThreadsFixture {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(MaddTTyped, Types);

// Every export, sizes covering the unrolled orders and the general path, plain
// and strided elements, shifted alignments, serial road.
TYPED_TEST(MaddTTyped, EveryExportMatchesTheElementWiseRule) {
  everyExportMatches<TypeParam>([this](int n) { this->threads(n); });
}

// Above the thresholds: each thread's chunk gives the same elements; every
// team size the library may choose.
TYPED_TEST(MaddTTyped, ParallelRoadMatchesTheElementWiseRule) {
  parallelRoadMatches<TypeParam>([this](int n) { this->threads(n); });
}

TEST(MaddTRoad, MeasureReachingTheThresholdGoesParallel) {
  vt::ThreadCount tc(4);
  // width x height x (2 count + 1), or 3 x width x height x count for two arrays.
  const RoadCase f32[] = {
      {"vlkmAdd_tam_32f", 20, 30, 2, 0, true},      // 3000, contiguous float
      {"vlkmAdd_tam_32f", 1, 1, 1499, 0, false},    // 2999
      {"vlkmAdd_tam_32f", 20, 20, 2, 0, false},     // 2000 < 3000
      {"vlkmAdd_tam_32f", 10, 10, 10, 1, true},     // 2100, strided: 2000
      {"vlkmAdd_tam_32f", 1, 1, 999, 1, false},     // 1999
      {"vlkmAdd_tam_32f_L", 4, 4, 62, 0, true},     // 2000: the L threshold is 2000
      {"vlkmAdd_tam_32f_L", 4, 4, 61, 0, false},    // 1968
      {"vlkmSub_tama_32f", 10, 10, 10, 0, true},    // 3000
      {"vlkmSub_tama_32f", 1, 1, 999, 0, false},    // 2997
      {"vlkmSub_tama_32f", 1, 1, 667, 1, true},     // 2001, strided
      {"vlkmSub_tama_32f", 1, 1, 666, 1, false},    // 1998
      {"vlkmSub_tma_32f_P", 4, 4, 62, 0, true},     // 2000
      {"vlkmSub_tma_32f_P", 4, 4, 61, 0, false},
      {"vlkmAdd_tat_32f", 20, 30, 2, 0, true},      // 3000
      {"vlkmAdd_tat_32f", 1, 1, 1499, 0, false},    // 2999
      {"vlkmAdd_tat_32f", 20, 20, 2, 1, true},      // 2000, strided
      {"vlkmSub_tata_32f", 10, 10, 10, 0, true},
      {"vlkmSub_tata_32f", 1, 1, 999, 0, false},
      {"vlkmSub_tta_32f_L", 4, 4, 62, 0, true},
      {"vlkmSub_tta_32f_L", 4, 4, 61, 0, false},
  };
  for (const auto& rc : f32) expectRoad<float>(rc);
  const RoadCase f64[] = {
      {"vlkmAdd_tam_64f", 20, 20, 2, 0, true},      // 2000: 2000 for double contiguous too
      {"vlkmAdd_tam_64f", 1, 1, 999, 0, false},     // 1999
      {"vlkmSub_tama_64f_P", 4, 4, 42, 0, true},    // 2016
      {"vlkmSub_tama_64f_P", 4, 4, 41, 0, false},   // 1968
      {"vlkmSub_tta_64f_L", 4, 4, 62, 0, true},     // 2000
      {"vlkmSub_tta_64f", 4, 4, 61, 1, false},
      {"vlkmAdd_tata_64f_L", 4, 4, 42, 1, true},
  };
  for (const auto& rc : f64) expectRoad<double>(rc);
}

TEST(MaddTRoad, FewerObjectsThanThreadsAskOnceAndStaySerial) {
  vt::ThreadCount tc(4);
  std::mt19937 g(2);
  const auto& e = find<float>("vlkmAdd_tama_32f");
  Call<float> k(e, 30, 30, 3, Variant{});
  fillRandom(k.s1, g);
  fillRandom(k.s2, g);
  const auto a = vt::denseAll(k.s1), b = vt::denseAll(k.s2);
  const auto args = k.args();
  EXPECT_EQ(vt::queriesDuring([&] { EXPECT_EQ(e.f(args), vlkStatusOk); }), 1);
  expectResult(e, k, a, b, "few objects");
}

TEST(MaddTRoad, SingleMatricesNeverGoParallel) {
  vt::ThreadCount tc(4);
  for (const char* name : {"vlkmAdd_tm_32f", "vlkmSub_tm_32f_P", "vlkmAdd_tt_32f", "vlkmSub_tt_32f_P"})
    expectRoad<float>({name, 100, 100, 1, 0, false});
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
  auto add = [&](const std::vector<Step>& v) { o.insert(o.end(), v.begin(), v.end()); };
  add(sizes), add(strides);
  add(offsets);
  return o;
}

TYPED_TEST(MaddTTyped, ChecksInTheirOrderAndAFailedCheckWritesNothing) {
  checksInTheirOrder<TypeParam>();
}

TEST(MaddTChecks, WorkedExamples) {
  float f[64] = {};
  const float* pp[16] = {};
  float* ppd[16] = {};
  for (int i = 0; i < 16; ++i) pp[i] = f, ppd[i] = f;
  // Sizes before strides in every standard form.
  EXPECT_EQ(vlkmAdd_tam_32f(f, 64, 0, 4, f, 16, 4, f, 64, 16, 4, 0, 4, 2), vlkStatusBadSize);
  EXPECT_EQ(vlkmSub_tma_32f(f, 0, 4, f, 64, 16, 4, f, 64, 16, 4, 4, 0, 2), vlkStatusBadSize);
  EXPECT_EQ(vlkmSub_tta_32f(f, 0, 4, f, 64, 16, 4, f, 64, 16, 4, 2, 2, 2), vlkStatusBadStride);
  EXPECT_EQ(vlkmAdd_tam_32f_L(pp, 0, 0, 4, f, 16, 4, ppd, 0, 16, 4, 0, 4, 2), vlkStatusBadSize);
  // Strides before offsets; offsets of 0 pass.
  EXPECT_EQ(vlkmAdd_tam_32f_L(pp, -4, 16, 4, f, 16, 4, ppd, 0, 0, 4, 2, 2, 2), vlkStatusBadStride);
  EXPECT_EQ(vlkmAdd_tam_32f_L(pp, -4, 16, 4, f, 16, 4, ppd, 0, 16, 4, 2, 2, 2), vlkStatusBadPtrOffset);
  // The single operand's offset is checked in the pointer-per-element layout.
  EXPECT_EQ(vlkmAdd_tam_32f_P(pp, 0, 64, pp, 2, ppd, 0, 64, 2, 2, 2), vlkStatusBadPtrOffset);
  EXPECT_EQ(vlkmAdd_tt_32f_P(pp, 0, pp, 2, ppd, 0, 2, 2), vlkStatusBadPtrOffset);
  EXPECT_EQ(vlkmAdd_tt_32f_P(pp, 0, pp, 0, ppd, 0, 2, 2), vlkStatusOk);
  // Null before sizes, sizes before strides.
  EXPECT_EQ(vlkmAdd_tt_32f(f, 16, 4, nullptr, 16, 4, f, 16, 4, 2, 0), vlkStatusNullPointer);
  EXPECT_EQ(vlkmAdd_tt_32f(f, -16, 4, f, 16, 4, f, 16, 4, 2, 0), vlkStatusBadSize);
  double d[8] = {};
  const double* dp[4] = {d, d, d, d};
  double* dpd[4] = {d, d, d, d};
  EXPECT_EQ(vlkmAdd_tm_64f_P(dp, 0, dp, 6, dpd, 0, 2, 2), vlkStatusBadPtrOffset);
  EXPECT_EQ(vlkmSub_tm_64f(d, 16, 12, d, 16, 8, d, 16, 8, 2, 1), vlkStatusBadStride);
  EXPECT_EQ(vlkmSub_tm_64f(d, 16, 16, d, 16, 8, d, 16, 8, 1, 1), vlkStatusOk);
}

// ---- in place and overlap -------------------------------------------------------------
// Destination the same memory as a plain array source: the element-wise result
// on every path and layout.
TYPED_TEST(MaddTTyped, InPlaceOnAPlainSourceIsExact) {
  inPlaceOnAPlainSource<TypeParam>([this](int n) { this->threads(n); });
}


// Destination the same memory as the transposed first source (square
// matrices): the results go in mirror pairs, so every path gives the
// separate result.
struct MirrorCase {
  const char* name;
  int n, gap, count;
};

template <class T>
void expectMirror(const MirrorCase& mc) {
  const auto& e = find<T>(mc.name);
  Variant v;
  v.gap1 = v.gap2 = v.gapd = mc.gap;
  v.rowGap = 1;
  v.lead = 1;
  Call<T> k(e, mc.n, mc.n, mc.count, v);
  std::mt19937 g(5);
  k.s1.fill([&](int, int, int) { return vt::smallInt<T>(g); });
  k.s2.fill([&](int, int, int) { return vt::smallInt<T>(g); });
  const auto a = vt::denseAll(k.s1), b = vt::denseAll(k.s2);
  Args<T> x = k.args();
  x.d = x.a;
  ASSERT_EQ(e.f(x), vlkStatusOk);
  const int n = mc.n;
  auto op = [&](T p, T q) { return e.sub ? T(p - q) : T(p + q); };
  for (int m = 0; m < (isArray(e.form) ? mc.count : 1); ++m) {
    const auto& am = a[src1Array(e.form) ? m : 0];
    const auto& bm = b[src2Array(e.form) ? m : 0];
    auto y = [&](int r, int c) { return transposed(e.form) ? bm[std::size_t(c * n + r)] : bm[std::size_t(r * n + c)]; };
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c)
        EXPECT_EQ(k.s1.get(m, r, c), op(am[std::size_t(c * n + r)], y(r, c)))
            << mc.name << " n=" << n << " m=" << m << " r=" << r << " c=" << c;
  }
}

TEST(MaddTOverlap, DestinationOverTheTransposedSource) {
  const MirrorCase f32[] = {
      {"vlkmSub_tm_32f", 3, 0, 1},    {"vlkmSub_tm_32f", 6, 0, 1},
      {"vlkmSub_tm_32f", 4, 1, 1},    {"vlkmSub_tm_32f", 7, 0, 1},
      {"vlkmAdd_tam_32f", 4, 0, 2},   {"vlkmAdd_tam_32f", 4, 1, 2},
      {"vlkmAdd_tam_32f_L", 5, 0, 2}, {"vlkmSub_tama_32f_L", 2, 0, 2},
      {"vlkmSub_tama_32f_P", 6, 0, 2}, {"vlkmSub_tama_32f_P", 7, 0, 2},
      {"vlkmAdd_tt_32f_P", 3, 0, 1},  {"vlkmSub_tat_32f", 5, 0, 3},
      {"vlkmSub_tata_32f_L", 3, 1, 2}, {"vlkmAdd_tata_32f", 8, 0, 2},
  };
  for (const auto& mc : f32) expectMirror<float>(mc);
  const MirrorCase f64[] = {
      {"vlkmAdd_tm_64f", 5, 0, 1},   {"vlkmSub_tam_64f", 6, 0, 2}, {"vlkmSub_tam_64f", 6, 2, 2},
      {"vlkmAdd_tat_64f_P", 4, 0, 2}, {"vlkmSub_tt_64f", 7, 0, 1},
  };
  for (const auto& mc : f64) expectMirror<double>(mc);
}

// In place over either source, every export and square order 1 to 12: the
// bits of the separate call.
TYPED_TEST(MaddTTyped, InPlaceOverEitherSourceEqualsTheSeparateCall) {
  inPlaceEqualsSeparate<TypeParam>([this](int n) { this->threads(n); });
}

// Destination object 0 over the single operand of an array call: objects of
// order 3 to 6 (contiguous, or pointer-per-element) use the single operand's
// values read before the first store; element by element, later objects meet
// the values object 0 stored there.
TEST(MaddTOverlap, DestinationOverTheSingleOperand) {
  struct Case {
    const char* name;
    int n, gap;
    bool readOnce;
  };
  const Case cases[] = {
      {"vlkmAdd_tam_32f", 4, 0, true},  {"vlkmAdd_tam_32f", 4, 1, false}, {"vlkmSub_tma_32f", 3, 0, true},
      {"vlkmSub_tam_32f", 7, 0, false}, {"vlkmSub_tat_32f_P", 5, 0, true}, {"vlkmSub_tam_32f_P", 2, 0, false},
      {"vlkmSub_tta_32f", 6, 0, true},  {"vlkmAdd_tam_32f_L", 6, 2, false},
  };
  for (const auto& cs : cases) {
    // Element by element, only a single operand read as stored is read before
    // its own position is stored.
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
          // The single matrix is stored in the destination's shape (square);
          // it is read transposed when its operand is.
          if (src1Array(e.form)) {
            const float q = one[transposed(e.form) ? it : i];
            want = e.sub ? s1[std::size_t(m)][it] - q : s1[std::size_t(m)][it] + q;
          } else {
            want = one[it] - (transposed(e.form) ? s2[std::size_t(m)][it] : s2[std::size_t(m)][i]);
          }
          EXPECT_EQ(k.d.get(m, r, c), want) << cs.name << " n=" << n << " m=" << m << " r=" << r << " c=" << c;
        }
  }
}

}  // namespace
