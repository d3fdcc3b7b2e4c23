// Euclidean norms: every kernel against its transcribed order of additions,
// the peel from the vector or pointer-array address, length-5 groups per chunk,
// roads, checks and examples.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "checkorder.h"
#include "norm_range.h"
#include "reduce_ref.h"
#include "square.h"
#include "vt.h"

namespace {

using vt::Layout;
using vr::General;
using vr::Plan;

// Order of object j of a kernel run of `cnt` objects.
template <class T>
Plan planFor(bool array, Layout l, bool contig, int n, int j, int cnt, const void* v, const void* pp) {
  const bool f = sizeof(T) == 4;
  if (l == Layout::P) return {&vr::kRotated, General::Blocked, f ? vr::peelAt<T>(pp) : 0};
  if (!contig) return {&vr::kRotated, General::Blocked, 0};
  if (!array) return {f ? &vr::kGrouped : &vr::kEven, General::Blocked, vr::peelAt<T>(v)};
  const General g = l == Layout::S ? General::Z : General::Blocked;
  if (!f) return {&vr::kEven, g, 0};
  return {n == 5 && j < cnt / 4 * 4 ? &vr::kArrF5 : &vr::kArrF, g, 0};
}

struct Setup {
  bool array;
  Layout l;
  bool strided;
  int n, count, align, threads;
  int gap = 1;            // elements after each object
  bool ordered = false;   // pointers in object and element order (not shuffled)
  bool adjacent = false;  // pointer-per-element arrays: objects side by side
};

// The operand of a setup (a 1 x n vector array) and the pointer array the call
// passes (pointer-per-element: a copy placed at the setup's alignment).
template <class T>
struct Norms {
  Setup s;
  vt::Operand<T> a;
  vr::PtrCopy<T> pp;
  Norms(const Setup& su, unsigned seed)
      : s(su), a(shapeOf(su, seed)), pp(a.cpp(), su.l == Layout::P ? su.n : 1, su.align) {}
  static vt::Shape shapeOf(const Setup& s, unsigned seed) {
    vt::Shape sh;
    sh.layout = s.l;
    sh.cols = s.n;
    sh.count = s.array ? s.count : 1;
    sh.elemGap = s.strided ? 2 : 0;
    sh.objGap = s.gap;
    sh.lead = s.l == Layout::S ? 0 : 1;
    sh.shuffle = !s.ordered;
    sh.adjacent = s.adjacent;
    sh.align = s.align;
    sh.seed = seed;
    return sh;
  }
  int count() const { return a.shape().count; }
  const T** ppa() { return s.l == Layout::P ? pp.get() : a.cpp(); }
  // The export of the setup, norms into d.
  VlkStatusCode call(T* d) {
    const int n = s.n, c = count();
    const T** p = ppa();
    if constexpr (sizeof(T) == 4) {
      if (!s.array)
        return s.l == Layout::P ? vlkmL2Norm_v_32f_P(p, a.ptrOffset(), d, n) : vlkmL2Norm_v_32f(a.p(), a.elemStride(), d, n);
      if (s.l == Layout::S) return vlkmL2Norm_va_32f(a.p(), a.objStride(), a.elemStride(), d, n, c);
      if (s.l == Layout::L) return vlkmL2Norm_va_32f_L(p, a.ptrOffset(), a.elemStride(), d, n, c);
      return vlkmL2Norm_va_32f_P(p, a.ptrOffset(), a.objStride(), d, n, c);
    } else {
      if (!s.array)
        return s.l == Layout::P ? vlkmL2Norm_v_64f_P(p, a.ptrOffset(), d, n) : vlkmL2Norm_v_64f(a.p(), a.elemStride(), d, n);
      if (s.l == Layout::S) return vlkmL2Norm_va_64f(a.p(), a.objStride(), a.elemStride(), d, n, c);
      if (s.l == Layout::L) return vlkmL2Norm_va_64f_L(p, a.ptrOffset(), a.elemStride(), d, n, c);
      return vlkmL2Norm_va_64f_P(p, a.ptrOffset(), a.objStride(), d, n, c);
    }
  }
};

// Every kernel configuration of the sweeps below, single-threaded.
template <class T, class F>
void forEachSetup(F&& f) {
  for (bool array : {false, true})
    for (Layout l : {Layout::S, Layout::L, Layout::P})
      for (bool strided : {false, true}) {
        if ((l == Layout::P && strided) || (!array && l == Layout::L)) continue;
        for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 19})
          for (int align : {0, 4, 8, 12, 2})
            for (int count : {1, 4, 6, 9}) {
              if (!array && count != 1) continue;
              f(Setup{array, l, strided, n, count, align, 1});
            }
      }
}

template <class T>
void checkRun(const Setup& s, unsigned seed, bool parallel) {
  Norms<T> k(s, seed);
  vt::Operand<T>& a = k.a;
  std::mt19937 g(seed);
  a.fill([&](int, int, int) { return T(vt::uniform<T>(g) * T(std::ldexp(1.0, int(g() % 30) - 15))); });
  const T** ppa = k.ppa();
  const int n = s.n, c = k.count();
  vt::Plain<T> dst(std::size_t(c) + 1);
  dst.set(std::size_t(c), T(7));
  vt::ThreadCount tc(s.threads);
  VlkStatusCode st = vlkStatusOk;
  const long long q = vt::queriesDuring([&] { st = k.call(dst.data()); });
  ASSERT_EQ(st, vlkStatusOk);
  EXPECT_EQ(q, parallel ? 1 : 0);
  int start = 0;
  for (int len : vt::chunksOf(c, parallel ? vt::teamFor(s.threads) : 1)) {
    for (int j = 0; j < len; ++j) {
      const int m = start + j;
      std::vector<T> p;
      for (int i = 0; i < n; ++i) p.push_back(T(a.get(m, i) * a.get(m, i)));
      const T want = std::sqrt(vr::sumBy(planFor<T>(s.array, s.l, !s.strided, n, j, len, a.addr(m, 0, 0), ppa), p));
      ASSERT_TRUE(vt::sameBits(dst.get(std::size_t(m)), want))
          << vt::typeName<T>() << " array " << s.array << " layout " << int(s.l) << " strided " << s.strided
          << " n " << n << " count " << c << " align " << s.align << " m " << m;
    }
    start += len;
  }
  EXPECT_EQ(dst.get(std::size_t(c)), T(7));
  EXPECT_TRUE(a.canariesIntact());
}

template <class T>
void sweep() {
  unsigned seed = 5;
  forEachSetup<T>([&](const Setup& s) { checkRun<T>(s, seed++, false); });
  for (Layout l : {Layout::S, Layout::L, Layout::P})
    for (bool strided : {false, true}) {
      if (l == Layout::P && strided) continue;
      for (int n : {3, 5, 6, 9}) checkRun<T>({true, l, strided, n, 1503 / n + 5, 0, 3}, seed++, true);
    }
}
TEST(L2Norm, EveryKernelFollowsItsOrder32f) { sweep<float>(); }
TEST(L2Norm, EveryKernelFollowsItsOrder64f) { sweep<double>(); }

// Every kernel, at every k that keeps the elements and the norms normal: the
// norms of 2^k x are 2^k times those of x, bit for bit, also where the plain
// sum overflows or falls below 2^(emin + p) and is formed again over scaled
// elements. Objects 0 and 2 of an array are scaled, the others keep their bits.
template <class T>
void scalingSweep() {
  unsigned seed = 900;
  std::mt19937 g(11);
  auto scaled = [](int m) { return m == 0 || m == 2; };
  forEachSetup<T>([&](const Setup& s) {
    if (s.align % 4 != 0 || s.count == 4) return;  // fewer addresses: the orders are checked above
    Norms<T> k(s, seed++);
    const int c = k.count(), n = s.n;
    k.a.fill([&](int, int, int) { return vt::ordinary<T>(g); });
    std::vector<std::vector<T>> orig;
    for (int m = 0; m < c; ++m) orig.push_back(k.a.dense(m));
    std::vector<T> base(static_cast<std::size_t>(c)), got(static_cast<std::size_t>(c));
    ASSERT_EQ(k.call(base.data()), vlkStatusOk);
    T smallest = std::numeric_limits<T>::max(), largest = 0;
    for (int m = 0; m < c; ++m) {
      largest = std::max(largest, base[std::size_t(m)]);
      for (T x : orig[std::size_t(m)]) smallest = std::min(smallest, std::fabs(x)), largest = std::max(largest, std::fabs(x));
    }
    const vt::ScaleRange range = vt::scaleRange(smallest, largest);
    for (int e = range.lo; e <= range.hi; ++e) {
      k.a.fill([&](int m, int, int i) { return std::ldexp(orig[std::size_t(m)][std::size_t(i)], scaled(m) ? e : 0); });
      ASSERT_EQ(k.call(got.data()), vlkStatusOk);
      for (int m = 0; m < c; ++m)
        ASSERT_TRUE(vt::sameBits(got[std::size_t(m)], std::ldexp(base[std::size_t(m)], scaled(m) ? e : 0)))
            << vt::typeName<T>() << " array " << s.array << " layout " << int(s.l) << " strided " << s.strided
            << " n " << n << " count " << c << " align " << s.align << " k " << e << " m " << m;
    }
  });
}
TEST(L2Norm, PowerOfTwoScaling32f) { scalingSweep<float>(); }
TEST(L2Norm, PowerOfTwoScaling64f) { scalingSweep<double>(); }

// Finite elements whose squares or sum leave the range: the representable
// norm in every kernel (a lone smallest subnormal among zeros, subnormal
// elements, squares that overflow or vanish); a norm beyond the largest finite
// value stays +inf.
template <class T>
void rangeLimits() {
  using L = std::numeric_limits<T>;
  forEachSetup<T>([&](const Setup& s) {
    if (s.align != 0 || s.count == 4 || s.count == 9) return;
    Norms<T> k(s, 31);
    const int c = k.count(), n = s.n;
    std::vector<T> got(static_cast<std::size_t>(c));
    for (const vt::RangeCase<T>& rc : vt::rangeCases<T>()) {
      k.a.fill([&](int, int, int i) { return rc.lone && i > 0 ? T(0) : rc.fill; });
      ASSERT_EQ(k.call(got.data()), vlkStatusOk);
      for (T x : got)
        EXPECT_TRUE(vt::nearUlps(x, rc.want(n), rc.ulps)) << rc.what << " layout " << int(s.l) << " n " << n << " got " << x;
    }
    k.a.fill([&](int, int, int) { return L::max(); });
    ASSERT_EQ(k.call(got.data()), vlkStatusOk);
    for (T x : got) EXPECT_TRUE(vt::sameBits(x, n == 1 ? L::max() : L::infinity())) << "n " << n << " got " << x;
  });
}
TEST(L2Norm, RangeLimits32f) { rangeLimits<float>(); }
TEST(L2Norm, RangeLimits64f) { rangeLimits<double>(); }

// Lengths 3 to 6 run several objects at once: densely packed arrays, objects
// in pointer order, pointer-per-element arrays with consecutive element
// pointers or side-by-side objects, and runs that end inside a group of
// objects all keep each object's transcribed order; objects 2 and 5 scaled to
// either range limit take the second sum alone and keep norm(2^k x) = 2^k norm(x).
template <class T>
void arrangementSweep() {
  unsigned seed = 700;
  std::mt19937 g(12);
  struct Arr {
    int gap;
    bool ordered, adjacent;
  };
  const Arr arrangements[] = {{0, true, false}, {1, true, false}, {0, false, true}};
  for (Layout l : {Layout::S, Layout::L, Layout::P})
    for (const Arr& a : arrangements) {
      if (a.adjacent && l != Layout::P) continue;
      for (int n : {3, 4, 5, 6})
        for (int count : {1, 2, 3, 4, 5, 6, 7, 8, 9, 13}) {
          Setup s{true, l, false, n, count, 0, 1};
          s.gap = a.gap;
          s.ordered = a.ordered;
          s.adjacent = a.adjacent;
          checkRun<T>(s, seed++, false);
          Norms<T> k(s, seed++);
          k.a.fill([&](int, int, int) { return vt::ordinary<T>(g); });
          std::vector<std::vector<T>> orig;
          for (int m = 0; m < count; ++m) orig.push_back(k.a.dense(m));
          std::vector<T> base(static_cast<std::size_t>(count)), got(base.size());
          ASSERT_EQ(k.call(base.data()), vlkStatusOk);
          auto scaled = [](int m) { return m == 2 || m == 5; };
          for (int e : {sizeof(T) == 4 ? 100 : 900, sizeof(T) == 4 ? -110 : -980}) {
            k.a.fill([&](int m, int, int i) { return std::ldexp(orig[std::size_t(m)][std::size_t(i)], scaled(m) ? e : 0); });
            ASSERT_EQ(k.call(got.data()), vlkStatusOk);
            for (int m = 0; m < count; ++m)
              ASSERT_TRUE(vt::sameBits(got[std::size_t(m)], std::ldexp(base[std::size_t(m)], scaled(m) ? e : 0)))
                  << vt::typeName<T>() << " layout " << int(l) << " gap " << a.gap << " n " << n << " count " << count
                  << " k " << e << " m " << m;
          }
        }
    }
}
TEST(L2Norm, ArrangementsInLanes32f) { arrangementSweep<float>(); }
TEST(L2Norm, ArrangementsInLanes64f) { arrangementSweep<double>(); }

// Independent of any order: integer squares sum exactly, so every kernel gives
// the correctly rounded root of the exact sum.
TEST(L2Norm, ExactSumsOfIntegerSquares) {
  for (Layout l : {Layout::S, Layout::L, Layout::P})
    for (int n : {1, 2, 3, 5, 6, 8, 11, 30}) {
      vt::Shape sh;
      sh.layout = l;
      sh.cols = n;
      sh.count = 6;
      sh.objGap = 2;
      sh.shuffle = true;
      vt::Operand<float> a(sh);
      std::mt19937 g(static_cast<unsigned>(n));
      a.fill([&](int, int, int) { return vt::smallInt<float>(g, -30, 30); });
      std::vector<float> r(6);
      VlkStatusCode st = l == Layout::S   ? vlkmL2Norm_va_32f(a.p(), a.objStride(), a.elemStride(), r.data(), n, 6)
                         : l == Layout::L ? vlkmL2Norm_va_32f_L(a.cpp(), a.ptrOffset(), a.elemStride(), r.data(), n, 6)
                                          : vlkmL2Norm_va_32f_P(a.cpp(), a.ptrOffset(), a.objStride(), r.data(), n, 6);
      ASSERT_EQ(st, vlkStatusOk);
      for (int m = 0; m < 6; ++m) {
        long long s = 0;
        for (int i = 0; i < n; ++i) s += (long long)(a.get(m, i)) * (long long)(a.get(m, i));
        EXPECT_EQ(r[std::size_t(m)], std::sqrt(float(s))) << int(l) << " " << n << " " << m;
      }
    }
}

// Closed forms and the unguarded range.
TEST(L2Norm, Examples) {
  const float v34[2] = {3, 4};
  const double d34[2] = {3, 4};
  float r = 0;
  double rd = 0;
  ASSERT_EQ(vlkmL2Norm_v_32f(v34, 4, &r, 2), vlkStatusOk);
  EXPECT_EQ(r, 5.0f);
  ASSERT_EQ(vlkmL2Norm_v_64f(d34, 16, &rd, 1), vlkStatusOk);
  EXPECT_EQ(rd, 3.0);
  // Squares past the range or below it: the representable norm, not +inf or 0.
  const float huge[2] = {std::ldexp(3.0f, 64), std::ldexp(4.0f, 64)};
  const float tiny[2] = {std::ldexp(3.0f, -80), std::ldexp(4.0f, -80)};
  ASSERT_EQ(vlkmL2Norm_v_32f(huge, 4, &r, 2), vlkStatusOk);
  EXPECT_EQ(r, std::ldexp(5.0f, 64));
  ASSERT_EQ(vlkmL2Norm_v_32f(tiny, 4, &r, 2), vlkStatusOk);
  EXPECT_EQ(r, std::ldexp(5.0f, -80));
  const double dhuge[3] = {std::ldexp(1.0, 600), std::ldexp(1.0, 600), std::ldexp(1.0, 600)};
  ASSERT_EQ(vlkmL2Norm_v_64f(dhuge, 8, &rd, 3), vlkStatusOk);
  EXPECT_EQ(rd, std::sqrt(3.0) * std::ldexp(1.0, 600));
  const float maxes[2] = {3.0e38f, 3.0e38f}, inf2[2] = {INFINITY, 1.0f};
  ASSERT_EQ(vlkmL2Norm_v_32f(maxes, 4, &r, 2), vlkStatusOk);  // true norm beyond the range
  EXPECT_TRUE(std::isinf(r));
  ASSERT_EQ(vlkmL2Norm_v_32f(inf2, 4, &r, 2), vlkStatusOk);
  EXPECT_TRUE(std::isinf(r));
  const float zeros[2] = {0.0f, -0.0f};
  ASSERT_EQ(vlkmL2Norm_v_32f(zeros, 4, &r, 2), vlkStatusOk);
  EXPECT_TRUE(vt::sameBits(r, 0.0f));
  const float nan[3] = {1, std::nanf(""), 2};
  ASSERT_EQ(vlkmL2Norm_v_32f(nan, 4, &r, 3), vlkStatusOk);
  EXPECT_TRUE(std::isnan(r));
  // Array of three norms against the closed form: 1..n squares.
  std::vector<double> a(30);
  for (int i = 0; i < 30; ++i) a[std::size_t(i)] = double(i % 10 + 1);
  double out[3];
  ASSERT_EQ(vlkmL2Norm_va_64f(a.data(), 80, 8, out, 10, 3), vlkStatusOk);
  for (double x : out) EXPECT_EQ(x, std::sqrt(385.0));
}

TEST(L2Norm, ChecksAndThresholds) {
  float a[8] = {1, 2, 3, 4, 5, 6, 7, 8}, r[2] = {9, 9};
  const float* pa[8] = {a, a, a, a, a, a, a, a};
  vt::expectOrder({{0, vlkStatusNullPointer}, {1, vlkStatusBadCount}, {2, vlkStatusBadSize}, {3, vlkStatusBadStride},
                   {4, vlkStatusBadPtrOffset}},
                  [&](const std::vector<int>& b) {
                    return vlkmL2Norm_va_32f_L(pa, vt::has(b, 4) ? -4 : 0, vt::has(b, 3) ? 6 : 4,
                                               vt::has(b, 0) ? nullptr : r, vt::has(b, 2) ? 0 : 2,
                                               vt::has(b, 1) ? 0 : 2);
                  },
                  "va_L");
  vt::expectOrder({{0, vlkStatusNullPointer}, {1, vlkStatusBadSize}, {2, vlkStatusBadStride}},
                  [&](const std::vector<int>& b) {
                    return vlkmL2Norm_v_32f(vt::has(b, 0) ? nullptr : a, vt::has(b, 2) ? -4 : 4, r,
                                            vt::has(b, 1) ? -1 : 2);
                  },
                  "v");
  EXPECT_EQ(r[0], 9.0f);
  vt::ThreadCount tc(4);
  std::vector<float> big(1800, 1.0f), out(8);
  EXPECT_EQ(vt::queriesDuring([&] { vlkmL2Norm_va_32f(big.data(), 1200, 4, out.data(), 300, 5); }), 0);  // 1500
  EXPECT_EQ(vt::queriesDuring([&] { vlkmL2Norm_va_32f(big.data(), 1200, 4, out.data(), 300, 6); }), 1);  // 1800
}

}  // namespace
