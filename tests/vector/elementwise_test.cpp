// Cross products, Saxpy and linear combinations: every export against the
// element formula, all layouts and stride classes, serial and parallel roads,
// in place, thresholds, checks, special values, guard pages and canaries.
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "checkorder.h"
#include "vector/elementwise.h"
#include "vt.h"

namespace {

using vt::Layout;

enum class Fam { Cross, Saxpy, LComb };
// VV is one pair of vectors, VAV an array of first vectors against one second vector, VVA one
// first vector against an array of second ones, and VAVA two arrays taken object by object.
enum class Shp { VV, VAV, VVA, VAVA };

// The operands are held by reference because an in-place run binds d to the same object as a or b.
template <class T>
struct EwOps {
  vt::Operand<T>&a, &b, &d;
  T s1, s2;
  int n, c;
};

#include "ew_calls.h"

// The T casts round each product before the sum, so the reference never fuses a multiply with an
// add. For the cross product i = 0 gives j = 1, k = 2, that is x[1] * y[2] - x[2] * y[1].
template <class T>
T formula(Fam f, T s1, T s2, const std::vector<T>& x, const std::vector<T>& y, int i) {
  if (f == Fam::Saxpy) return T(T(x[i] * s1) + y[i]);
  if (f == Fam::LComb) return T(T(s1 * x[i]) + T(s2 * y[i]));
  const int j = (i + 1) % 3, k = (i + 2) % 3;
  return T(T(x[j] * y[k]) - T(x[k] * y[j]));
}

struct Setup {
  Fam f;
  Shp s;
  Layout l;
  // Puts a gap of one element in src1 and of two in a separate destination while src2 stays dense,
  // so the three strides differ within one call.
  bool strided;
  int n, count, threads;
  int inPlace;  // 0: separate, 1: dst over src1, 2: dst over src2
  // Pointers shuffled (-1), or as vt::pointerArrangements()[arrangement] has them.
  int arrangement = -1;
};

// Describes one operand of a run. `single` marks the operand that is one vector shared by every
// object, so its count is 1 whatever the run's count is.
vt::Shape shapeOf(Layout l, bool single, const Setup& s, int gap, unsigned seed) {
  vt::Shape sh;
  // The L exports take their single vector as a plain pointer and stride, so it is built as S. The
  // P exports take it through pointers too, so P stays.
  sh.layout = single && l == Layout::L ? Layout::S : l;
  sh.cols = s.n;
  sh.count = single || s.s == Shp::VV ? 1 : s.count;
  sh.elemGap = gap;
  sh.objGap = 1;
  sh.lead = sh.layout == Layout::S ? 0 : 1;
  sh.shuffle = true;
  // An S operand has no pointer table to arrange, so it keeps the defaults above even when the run
  // names an arrangement.
  if (s.arrangement >= 0 && sh.layout != Layout::S) {
    const vt::Arrangement& a = vt::pointerArrangements()[std::size_t(s.arrangement)];
    a.apply(sh);
    // Adjacency between objects is dropped for a single vector, which has no second object to be
    // adjacent to.
    sh.adjacent = a.adjacent && !single;
  }
  // Gives 0, 4, 8 or 12. The operands of one run use seed, seed + 1 and seed + 2, so their values
  // differ: seed 11 gives 12, 0 and 4.
  sh.align = int(seed % 4) * 4;
  sh.seed = seed;
  return sh;
}

// parallel: whether the call asks for the thread count (-1: either).
template <class T>
void checkRun(const Setup& s, unsigned seed, int parallel) {
  const bool single1 = s.s == Shp::VVA, single2 = s.s == Shp::VAV;
  const Layout l = s.s == Shp::VV && s.l == Layout::L ? Layout::S : s.l;
  vt::Operand<T> a(shapeOf(l, single1, s, s.strided ? 1 : 0, seed));
  vt::Operand<T> b(shapeOf(l, single2, s, 0, seed + 1));
  vt::Operand<T> dsep(shapeOf(l, false, s, s.strided ? 2 : 0, seed + 2));
  std::mt19937 g(seed);
  // Scales by 2^-10 to 2^9 so that the terms of a sum differ in magnitude and a different rounding
  // order is likely to show in the low bits.
  auto val = [&](int, int, int) { return T(vt::uniform<T>(g) * T(std::ldexp(1.0, int(g() % 20) - 10))); };
  a.fill(val);
  b.fill(val);
  // A known filler makes an element the call failed to write stand out in the comparison.
  dsep.fill([](int, int, int) { return T(-777); });
  // With inPlace set, d is the source object itself and dsep is not handed to the call; its
  // canaries are still checked at the end.
  vt::Operand<T>& d = s.inPlace == 1 ? a : s.inPlace == 2 ? b : dsep;
  const int cnt = s.s == Shp::VV ? 1 : s.count;
  // The sources must be copied out before the call, since an in-place run overwrites them. A
  // single vector is copied once per object, so the comparison can index x and y alike by m.
  std::vector<std::vector<T>> x, y;
  for (int m = 0; m < cnt; ++m) {
    x.push_back(a.dense(single1 ? 0 : m));
    y.push_back(b.dense(single2 ? 0 : m));
  }
  const T s1 = vt::uniform<T>(g), s2 = vt::uniform<T>(g);
  EwOps<T> o{a, b, d, s1, s2, s.n, s.count};
  vt::ThreadCount tc(s.threads);
  VlkStatusCode st = vlkStatusOk;
  // Counts how often the call asks for the thread count, which is how the test tells the two roads
  // apart: none on the serial one, exactly one on the parallel one.
  const long long q = vt::queriesDuring([&] { st = callEw<T>(s.f, s.s, l, o); });
  ASSERT_EQ(st, vlkStatusOk);
  if (parallel >= 0) {
    EXPECT_EQ(q, parallel ? 1 : 0);
  }
  for (int m = 0; m < cnt; ++m)
    for (int i = 0; i < s.n; ++i)
      ASSERT_TRUE(vt::sameBits(d.get(m, i), formula(s.f, s1, s2, x[m], y[m], i)))
          << vt::typeName<T>() << " fam " << int(s.f) << " shape " << int(s.s) << " layout " << int(l) << " strided "
          << s.strided << " n " << s.n << " count " << s.count << " inPlace " << s.inPlace << " m " << m << " i " << i;
  EXPECT_TRUE(a.canariesIntact());
  EXPECT_TRUE(b.canariesIntact());
  EXPECT_TRUE(dsep.canariesIntact());
}

template <class T>
void sweep(Fam f) {
  // The seed starts fixed and goes up with each run, so every run has its own data and a failure
  // can be reproduced.
  unsigned seed = 11;
  const std::vector<int> lengths = f == Fam::Cross ? std::vector<int>{3} : std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 13};
  for (Shp s : {Shp::VV, Shp::VAV, Shp::VVA, Shp::VAVA}) {
    if (f == Fam::LComb && s == Shp::VVA) continue;
    for (Layout l : {Layout::S, Layout::L, Layout::P}) {
      // checkRun turns a VV run in layout L into S, so this would only repeat the S runs.
      if (s == Shp::VV && l == Layout::L) continue;
      for (bool strided : {false, true}) {
        if (l == Layout::P && strided) continue;
        for (int n : lengths) {
          for (int count : {1, 2, 5})
            for (int ip = 0; ip < 3; ++ip) {
              // VV has no object count, so counts 2 and 5 would repeat the run for 1.
              if (s == Shp::VV && count > 1) continue;
              // In place over an array source (or either source of a pair).
              if ((ip == 1 && s == Shp::VVA) || (ip == 2 && s != Shp::VV && s != Shp::VVA)) continue;
              // A strided run gives src1 a gap and src2 none, and only the unstrided runs are used
              // for writing over a source.
              if (ip && strided) continue;  // destination strides equal to the source's
              checkRun<T>({f, s, l, strided, n, count, 1, ip}, seed++, false);
            }
          if (s != Shp::VV) {
            // Enough objects to pass the serial limit at each length. For n = 7 it is 657 + 2 =
            // 659 objects, 4613 elements; cross products use 1600, above the 1499 and 1000 edges
            // in Thresholds.
            const int big = f == Fam::Cross ? 1600 : 4600 / n + 2;
            checkRun<T>({f, s, l, strided, n, big, 3, 0}, seed++, true);
          }
        }
      }
    }
  }
}
// The pointer layouts' arrangements as callers keep them
// (vt::pointerArrangements), counts that end in a partial lane, in place over
// an array source.
template <class T>
void arrangementSweep(Fam f) {
  unsigned seed = 501;
  const std::vector<int> lengths = f == Fam::Cross ? std::vector<int>{3} : std::vector<int>{2, 3, 4, 5, 6, 7, 9, 17};
  for (Shp s : {Shp::VAV, Shp::VVA, Shp::VAVA}) {
    if (f == Fam::LComb && s == Shp::VVA) continue;
    for (std::size_t arrangement = 0; arrangement < vt::pointerArrangements().size(); ++arrangement) {
      const Layout l = vt::pointerArrangements()[arrangement].layout;
      for (int n : lengths)
        for (int count : vt::laneCounts())
          for (int ip = 0; ip < 3; ++ip) {
            // A destination needs room for every object, so it may not lie over the single vector:
            // src1 in VVA, src2 in VAV. Unlike sweep(), this also runs VAVA over src2.
            if ((ip == 1 && s == Shp::VVA) || (ip == 2 && s != Shp::VVA && s != Shp::VAVA)) continue;
            Setup st{f, s, l, false, n, count, 1, ip};
            st.arrangement = int(arrangement);
            // The counts come from vt::laneCounts() and are not chosen around the serial limit, so
            // either road is accepted.
            checkRun<T>(st, seed++, -1);
          }
    }
  }
}
TEST(Elementwise, PointerLayoutArrangements) {
  for (Fam f : {Fam::Cross, Fam::Saxpy, Fam::LComb}) {
    arrangementSweep<float>(f);
    arrangementSweep<double>(f);
  }
}

TEST(CrossProduct, AllExports32f) { sweep<float>(Fam::Cross); }
TEST(CrossProduct, AllExports64f) { sweep<double>(Fam::Cross); }
TEST(Saxpy, AllExports32f) { sweep<float>(Fam::Saxpy); }
TEST(Saxpy, AllExports64f) { sweep<double>(Fam::Saxpy); }
TEST(LComb, AllExports32f) { sweep<float>(Fam::LComb); }
TEST(LComb, AllExports64f) { sweep<double>(Fam::LComb); }

// Values that pin the two roundings and the special cases.
TEST(Elementwise, Examples) {
  // e * e is 1 + 2^-11 + 2^-24, and the last term is half a unit in the last place of a float. The
  // tie rounds to even and drops it, so adding -1 leaves exactly 2^-11.
  const float e = 1.0f + std::ldexp(1.0f, -12);
  float x[1] = {e}, y[1] = {-1.0f}, r[1] = {0};
  ASSERT_EQ(vlkmSaxpy_vv_32f(x, 4, e, y, 4, r, 4, 1), vlkStatusOk);
  EXPECT_EQ(r[0], std::ldexp(1.0f, -11));  // not the fused 2^-11 + 2^-24
  float inf[1] = {INFINITY}, five[1] = {5.0f}, mz[1] = {-0.0f};
  // A zero scalar must still multiply: infinity times 0 is NaN, while a shortcut that returned y
  // would give -1.
  ASSERT_EQ(vlkmSaxpy_vv_32f(inf, 4, 0.0f, y, 4, r, 4, 1), vlkStatusOk);
  EXPECT_TRUE(std::isnan(r[0]));
  // 5 * 0 is +0, and +0 + -0 is +0. Skipping the product would return -0, which compares equal to
  // 0, hence the bit comparison.
  ASSERT_EQ(vlkmSaxpy_vv_32f(five, 4, 0.0f, mz, 4, r, 4, 1), vlkStatusOk);
  EXPECT_TRUE(vt::sameBits(r[0], 0.0f));
  ASSERT_EQ(vlkmLComb_vv_32f(five, 4, 1.0f, inf, 4, 0.0f, r, 4, 1), vlkStatusOk);
  EXPECT_TRUE(std::isnan(r[0]));
  // a x a = 0; the unit vectors: x cross y = z.
  double a[3] = {1.5, -2.25, 3.0}, ex[3] = {1, 0, 0}, ey[3] = {0, 1, 0}, d[3];
  ASSERT_EQ(vlkmCrossProduct_vv_64f(a, 8, a, 8, d, 8), vlkStatusOk);
  for (double v : d) EXPECT_TRUE(vt::sameBits(v, 0.0));
  ASSERT_EQ(vlkmCrossProduct_vv_64f(ex, 8, ey, 8, d, 8), vlkStatusOk);
  EXPECT_EQ(d[0], 0.0);
  EXPECT_EQ(d[1], 0.0);
  EXPECT_EQ(d[2], 1.0);
  // In place through strides other than the element size: the product of the values on entry.
  double s[6] = {1, 0, 2, 0, 3, 0}, t[3] = {4, 5, 6};
  // The 16-byte stride picks 1, 2, 3 out of s. Were s[0] stored as -3 before the second component
  // was computed, s[2] would become 3 * 4 + 3 * 6 = 30 instead of 6.
  ASSERT_EQ(vlkmCrossProduct_vv_64f(s, 16, t, 8, s, 16), vlkStatusOk);
  EXPECT_EQ(s[0], 2 * 6 - 3 * 5.0);
  EXPECT_EQ(s[2], 3 * 4 - 1 * 6.0);
  EXPECT_EQ(s[4], 1 * 5 - 2 * 4.0);
  // A vav destination over the single vector: every object uses its values on entry.
  float arr[6] = {1, 2, 3, 4, 5, 6}, v[3] = {0, 0, 1}, out[6];
  // The single vector sits where object 0's result goes. Object 0 writes (2, -1, 0) over it, so
  // object 1 is right only if (0, 0, 1) was read beforehand.
  std::copy(v, v + 3, out);
  ASSERT_EQ(vlkmCrossProduct_vav_32f(arr, 12, 4, out, 4, out, 12, 4, 2), vlkStatusOk);
  EXPECT_EQ(out[3], 5.0f);  // object 1: (4,5,6) x (0,0,1) = (5,-4,0)
  EXPECT_EQ(out[4], -4.0f);
}

TEST(Elementwise, CheckOrders) {
  // Each lambda below spoils the arguments whose ids are in b, and the list given to expectOrder
  // names the status for each id in order of precedence.
  float a[16] = {}, r[16] = {};
  float* pa[4] = {a, a, a, a};
  const float** cpa = const_cast<const float**>(pa);
  // Cross vav standard: null, stride, count; vva: null, count, stride.
  auto cvav = [&](const std::vector<int>& b) {
    return vlkmCrossProduct_vav_32f(vt::has(b, 0) ? nullptr : a, 12, vt::has(b, 1) ? 6 : 4, a, 4, r, 12, 4,
                                    vt::has(b, 2) ? 0 : 1);
  };
  vt::expectOrder({{0, vlkStatusNullPointer}, {1, vlkStatusBadStride}, {2, vlkStatusBadCount}}, cvav, "cross vav");
  auto cvavP = [&](const std::vector<int>& b) {
    // The P form reports a bad count ahead of a bad pointer offset; the L form below has these two
    // the other way round.
    return vlkmCrossProduct_vav_32f_P(cpa, vt::has(b, 3) ? 2 : 0, vt::has(b, 1) ? 0 : 12, cpa, 0,
                                      vt::has(b, 0) ? nullptr : pa, 0, 12, vt::has(b, 2) ? -1 : 1);
  };
  vt::expectOrder({{0, vlkStatusNullPointer}, {1, vlkStatusBadStride}, {2, vlkStatusBadCount},
                   {3, vlkStatusBadPtrOffset}},
                  cvavP, "cross vav P");
  auto cvavL = [&](const std::vector<int>& b) {
    // Here the offset is bad for being negative, though it is a multiple of the element size; the
    // P case above uses 2, which is not a multiple.
    return vlkmCrossProduct_vav_32f_L(cpa, vt::has(b, 2) ? -4 : 0, vt::has(b, 1) ? 2 : 4, a, 4,
                                      vt::has(b, 0) ? nullptr : pa, 0, 4, vt::has(b, 3) ? 0 : 1);
  };
  vt::expectOrder({{0, vlkStatusNullPointer}, {1, vlkStatusBadStride}, {2, vlkStatusBadPtrOffset},
                   {3, vlkStatusBadCount}},
                  cvavL, "cross vav L");
  auto cvva = [&](const std::vector<int>& b) {
    return vlkmCrossProduct_vva_32f(vt::has(b, 0) ? nullptr : a, 4, a, 12, vt::has(b, 2) ? 6 : 4, r, 12, 4,
                                    vt::has(b, 1) ? 0 : 1);
  };
  vt::expectOrder({{0, vlkStatusNullPointer}, {1, vlkStatusBadCount}, {2, vlkStatusBadStride}}, cvva, "cross vva");
  // Saxpy / LComb arrays: null, count, size, stride, offset.
  auto sL = [&](const std::vector<int>& b) {
    return vlkmSaxpy_vava_32f_L(cpa, vt::has(b, 4) ? 2 : 0, 4, 1.0f, cpa, 0, vt::has(b, 3) ? 0 : 4,
                                vt::has(b, 0) ? nullptr : pa, 0, 4, vt::has(b, 2) ? 0 : 2, vt::has(b, 1) ? 0 : 2);
  };
  vt::expectOrder({{0, vlkStatusNullPointer}, {1, vlkStatusBadCount}, {2, vlkStatusBadSize}, {3, vlkStatusBadStride},
                   {4, vlkStatusBadPtrOffset}},
                  sL, "saxpy vava L");
  auto lv = [&](const std::vector<int>& b) {
    // Offset 4 and stride 12 are multiples of 4 but not of 8, so they are faults only because the
    // elements are doubles.
    return vlkmLComb_vav_64f_P(reinterpret_cast<const double**>(cpa), vt::has(b, 4) ? 4 : 0, 16, 1.0,
                               reinterpret_cast<const double**>(cpa), 0, 2.0,
                               vt::has(b, 0) ? nullptr : reinterpret_cast<double**>(pa), 0,
                               vt::has(b, 3) ? 12 : 16, vt::has(b, 2) ? -2 : 2, vt::has(b, 1) ? 0 : 1);
  };
  vt::expectOrder({{0, vlkStatusNullPointer}, {1, vlkStatusBadCount}, {2, vlkStatusBadSize}, {3, vlkStatusBadStride},
                   {4, vlkStatusBadPtrOffset}},
                  lv, "lcomb vav P");
  auto sv = [&](const std::vector<int>& b) {
    return vlkmSaxpy_vv_32f(vt::has(b, 0) ? nullptr : a, 4, 1.0f, a, vt::has(b, 2) ? 6 : 4, r, 4,
                            vt::has(b, 1) ? 0 : 3);
  };
  vt::expectOrder({{0, vlkStatusNullPointer}, {1, vlkStatusBadSize}, {2, vlkStatusBadStride}}, sv, "saxpy vv");
  for (float v : r) EXPECT_EQ(v, 0.0f);
}

// Each edge: the call at its largest serial count asks no thread count, one
// more object goes to the wrapper.
TEST(Elementwise, Thresholds) {
  vt::ThreadCount tc(4);
  std::vector<float> a(20000, 1.0f), r(20000);
  const float* s = a.data();
  float* d = r.data();
  const struct {
    const char* what;
    std::function<void(int)> call;
    // Largest object count that stays serial. For saxpy vav with n = 40, 2 * 40 * 37 + 40 = 3000
    // is still serial, and 38 objects give 3080.
    int serial;
  } edges[] = {
      {"cross vav", [&](int n) { vlkmCrossProduct_vav_32f(s, 12, 4, s, 4, d, 12, 4, n); }, 1499},
      {"cross vava", [&](int n) { vlkmCrossProduct_vava_32f(s, 12, 4, s, 12, 4, d, 12, 4, n); }, 1000},
      {"saxpy vav", [&](int n) { vlkmSaxpy_vav_32f(s, 160, 4, 2.0f, s, 4, d, 160, 4, 40, n); }, 37},  // 3000
      {"saxpy vava", [&](int n) { vlkmSaxpy_vava_32f(s, 4000, 4, 2.0f, s, 4000, 4, d, 4000, 4, 1000, n); }, 1},
      {"lcomb vav", [&](int n) { vlkmLComb_vav_32f(s, 12, 4, 1.0f, s, 4, 2.0f, d, 12, 4, 3, n); }, 749},  // 4497
  };
  for (const auto& e : edges) {
    EXPECT_EQ(vt::queriesDuring([&] { e.call(e.serial); }), 0) << e.what;
    EXPECT_EQ(vt::queriesDuring([&] { e.call(e.serial + 1); }), 1) << e.what;
  }
}

// Measures are exact 64-bit values that saturate instead of wrapping.
TEST(Elementwise, MeasuresAtTheLargestSizesSaturate) {
  // The one-array measure is 2 * n * count + n. This product is far beyond 32 bits but fits in 64,
  // so it must come out exact.
  EXPECT_EQ(std::int64_t(vlkm::oneArrayMeasure(1000, INT_MAX)), 2000 * std::int64_t(INT_MAX) + 1000);
  EXPECT_EQ(std::int64_t(vlkm::twoArraysMeasure(INT_MAX, INT_MAX)), INT64_MAX);
  // Equals 2^63 - 2^33 + 2^31 + 1, just below INT64_MAX, so the largest one-array call must be
  // exact and not saturated. The cast comes first so that the expected value is computed in 64
  // bits.
  EXPECT_EQ(std::int64_t(vlkm::oneArrayMeasure(INT_MAX, INT_MAX)), 2 * std::int64_t(INT_MAX) * INT_MAX + INT_MAX);
}

}  // namespace
