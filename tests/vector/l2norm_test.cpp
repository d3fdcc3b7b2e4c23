// Euclidean norms: every kernel against its transcribed order of additions,
// the peel from the vector or pointer-array address, length-5 groups per chunk,
// roads, checks and examples.
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "checkorder.h"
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
};

template <class T>
void checkRun(const Setup& s, unsigned seed, bool parallel) {
  vt::Shape sh;
  sh.layout = s.l;
  sh.cols = s.n;
  sh.count = s.array ? s.count : 1;
  sh.elemGap = s.strided ? 2 : 0;
  sh.objGap = 1;
  sh.lead = s.l == Layout::S ? 0 : 1;
  sh.shuffle = true;
  sh.align = s.align;
  sh.seed = seed;
  vt::Operand<T> a(sh);
  std::mt19937 g(seed);
  a.fill([&](int, int, int) { return T(vt::uniform<T>(g) * T(std::ldexp(1.0, int(g() % 30) - 15))); });
  vr::PtrCopy<T> pp(a.cpp(), s.l == Layout::P ? s.n : 1, s.align);
  const T** ppa = s.l == Layout::P ? pp.get() : a.cpp();
  vt::Plain<T> dst(std::size_t(sh.count) + 1);
  dst.set(std::size_t(sh.count), T(7));
  const int n = s.n, c = sh.count;
  T* d = dst.data();
  vt::ThreadCount tc(s.threads);
  VlkStatusCode st = vlkStatusOk;
  const long long q = vt::queriesDuring([&] {
    if constexpr (sizeof(T) == 4) {
      if (!s.array)
        st = s.l == Layout::P ? vlkmL2Norm_v_32f_P(ppa, a.ptrOffset(), d, n) : vlkmL2Norm_v_32f(a.p(), a.elemStride(), d, n);
      else if (s.l == Layout::S) st = vlkmL2Norm_va_32f(a.p(), a.objStride(), a.elemStride(), d, n, c);
      else if (s.l == Layout::L) st = vlkmL2Norm_va_32f_L(ppa, a.ptrOffset(), a.elemStride(), d, n, c);
      else st = vlkmL2Norm_va_32f_P(ppa, a.ptrOffset(), a.objStride(), d, n, c);
    } else {
      if (!s.array)
        st = s.l == Layout::P ? vlkmL2Norm_v_64f_P(ppa, a.ptrOffset(), d, n) : vlkmL2Norm_v_64f(a.p(), a.elemStride(), d, n);
      else if (s.l == Layout::S) st = vlkmL2Norm_va_64f(a.p(), a.objStride(), a.elemStride(), d, n, c);
      else if (s.l == Layout::L) st = vlkmL2Norm_va_64f_L(ppa, a.ptrOffset(), a.elemStride(), d, n, c);
      else st = vlkmL2Norm_va_64f_P(ppa, a.ptrOffset(), a.objStride(), d, n, c);
    }
  });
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
  for (bool array : {false, true})
    for (Layout l : {Layout::S, Layout::L, Layout::P})
      for (bool strided : {false, true}) {
        if ((l == Layout::P && strided) || (!array && l == Layout::L)) continue;
        for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 19})
          for (int align : {0, 4, 8, 12, 2})
            for (int count : {1, 4, 6, 9}) {
              if (!array && count != 1) continue;
              checkRun<T>({array, l, strided, n, count, align, 1}, seed++, false);
            }
        for (int n : {3, 5, 6, 9}) checkRun<T>({true, l, strided, n, 1503 / n + 5, 0, 3}, seed++, true);
      }
}
TEST(L2Norm, EveryKernelFollowsItsOrder32f) { sweep<float>(); }
TEST(L2Norm, EveryKernelFollowsItsOrder64f) { sweep<double>(); }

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
