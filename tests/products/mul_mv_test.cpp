// Matrix–vector products (mv, mav, mava, mva): every export against a
// transcription of its addition orders and path rules, serial and in teams of
// fixed size; exact against a plain loop on integers; checks, thresholds,
// guard pages and canaries.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "matvec_cases.h"
#include "vt.h"

namespace {

using vt::Layout;

enum class Kind { mv, mav, mava, mva };
const char* name(Kind k) {
  switch (k) {
    case Kind::mv: return "mv";
    case Kind::mav: return "mav";
    case Kind::mava: return "mava";
    default: return "mva";
  }
}
bool matArray(Kind k) { return k == Kind::mav || k == Kind::mava; }
bool vecArray(Kind k) { return k == Kind::mava || k == Kind::mva; }

// ---- the exports by element type ------------------------------------------------------
template <class T>
struct Api;
#define VT_API(t, T)                                                                            \
  template <>                                                                                   \
  struct Api<T> {                                                                               \
    static constexpr auto mv = vlkmMul_mv_##t, mvP = vlkmMul_mv_##t##_P;                        \
    static constexpr auto mav = vlkmMul_mav_##t, mavL = vlkmMul_mav_##t##_L, mavP = vlkmMul_mav_##t##_P; \
    static constexpr auto mava = vlkmMul_mava_##t, mavaL = vlkmMul_mava_##t##_L,               \
                          mavaP = vlkmMul_mava_##t##_P;                                         \
    static constexpr auto mva = vlkmMul_mva_##t, mvaL = vlkmMul_mva_##t##_L, mvaP = vlkmMul_mva_##t##_P; \
  };
VT_API(32f, float)
VT_API(64f, double)
#undef VT_API

// Operands of one call: A (H x W), x (1 x W), y (1 x H).
template <class T>
struct Ops {
  Kind kind;
  Layout layout;
  int w, h, count;
  vt::Operand<T> a, x, y;
};

using vt::mv::at0;  // object 0 of a standard single operand

template <class T>
VlkStatusCode call(const Ops<T>& o) {
  using A = Api<T>;
  const auto &a = o.a, &x = o.x, &y = o.y;
  const int w = o.w, h = o.h, n = o.count;
  const bool P = o.layout == Layout::P, L = o.layout == Layout::L;
  switch (o.kind) {
    case Kind::mv:
      if (P) return A::mvP(a.cpp(), a.ptrOffset(), w, h, x.cpp(), x.ptrOffset(), w, y.pp(), y.ptrOffset());
      return A::mv(at0(a), a.rowStride(), a.elemStride(), w, h, at0(x), x.elemStride(), w, at0(y), y.elemStride());
    case Kind::mav:
      if (P)
        return A::mavP(a.cpp(), a.ptrOffset(), a.objStride(), w, h, x.cpp(), x.ptrOffset(), w, y.pp(), y.ptrOffset(),
                       y.objStride(), n);
      if (L)
        return A::mavL(a.cpp(), a.ptrOffset(), a.rowStride(), a.elemStride(), w, h, at0(x), x.elemStride(), w,
                       y.pp(), y.ptrOffset(), y.elemStride(), n);
      return A::mav(a.p(), a.objStride(), a.rowStride(), a.elemStride(), w, h, at0(x), x.elemStride(), w, y.p(),
                    y.objStride(), y.elemStride(), n);
    case Kind::mava:
      if (P)
        return A::mavaP(a.cpp(), a.ptrOffset(), a.objStride(), w, h, x.cpp(), x.ptrOffset(), x.objStride(), w, y.pp(),
                        y.ptrOffset(), y.objStride(), n);
      if (L)
        return A::mavaL(a.cpp(), a.ptrOffset(), a.rowStride(), a.elemStride(), w, h, x.cpp(), x.ptrOffset(),
                        x.elemStride(), w, y.pp(), y.ptrOffset(), y.elemStride(), n);
      return A::mava(a.p(), a.objStride(), a.rowStride(), a.elemStride(), w, h, x.p(), x.objStride(), x.elemStride(),
                     w, y.p(), y.objStride(), y.elemStride(), n);
    default:
      if (P)
        return A::mvaP(a.cpp(), a.ptrOffset(), w, h, x.cpp(), x.ptrOffset(), x.objStride(), w, y.pp(), y.ptrOffset(),
                       y.objStride(), n);
      if (L)
        return A::mvaL(at0(a), a.rowStride(), a.elemStride(), w, h, x.cpp(), x.ptrOffset(), x.elemStride(), w,
                       y.pp(), y.ptrOffset(), y.elemStride(), n);
      return A::mva(at0(a), a.rowStride(), a.elemStride(), w, h, x.p(), x.objStride(), x.elemStride(), w, y.p(),
                    y.objStride(), y.elemStride(), n);
  }
}

// ---- operand classes ----------------------------------------------------------------------
// How the three operands lie: gaps, pointer offsets, shuffled pointers, base
// alignment (vt::mv::alignFor), 16-byte padding of rows and objects. "tight"
// ends the last matrix and the last vector at a guard page (a read past the
// last object faults); the classes with object gaps leave canaries after
// every destination vector but the last.
struct Cls {
  const char* name;
  int gapA, gapX, gapY;  // element gaps (non-zero: strided kernels)
  int rowGap, objGap, lead, align;
  bool pad16, shuffle;
  std::vector<int> counts;  // array lengths tried
};
const Cls kClasses[] = {
    {"tight", 0, 0, 0, 0, 0, 0, -1, false, false, {2, 3}},
    {"aligned16", 0, 0, 0, 0, 0, 0, 0, true, false, {4, 5}},
    {"elem-aligned", 0, 0, 0, 1, 1, 1, 4, false, true, {5}},
    {"misaligned", 0, 0, 0, 2, 2, 0, 2, false, true, {3}},
    {"strided-a", 1, 0, 0, 1, 0, 1, -1, false, true, {2}},
    {"strided-xy", 0, 1, 2, 0, 1, 0, 8, false, false, {3}},
};

int pad(std::ptrdiff_t bytes, int es) { return int(((16 - bytes % 16) % 16) / es); }

template <class T>
vt::Shape shapeOf(const Cls& c, Layout l, int rows, int cols, int count, int gap, unsigned seed) {
  const int es = sizeof(T);
  vt::Shape s{l, rows, cols, count, gap, c.rowGap, c.objGap, c.lead, c.shuffle, vt::mv::alignFor<T>(c.align), seed};
  if (c.pad16) {
    if (l == Layout::P) {
      s.objGap = pad(std::ptrdiff_t(rows) * cols * (1 + gap) * es, es);
    } else {
      const std::ptrdiff_t row = std::ptrdiff_t(cols - 1) * (1 + gap) * es + es;
      s.rowGap = rows > 1 ? pad(row, es) : 0;
      const std::ptrdiff_t obj = (rows - 1) * (row + s.rowGap * es) + row;
      s.objGap = pad(obj, es);
    }
  }
  return s;
}

template <class T>
Ops<T> makeOps(Kind k, Layout l, const Cls& c, int w, int h, int count, unsigned seed) {
  const int n = k == Kind::mv ? 1 : count;
  const Layout single = l == Layout::P ? Layout::P : Layout::S;
  const Layout la = matArray(k) ? l : single;
  const Layout lx = vecArray(k) ? l : single;
  return Ops<T>{k,
                l,
                w,
                h,
                n,
                vt::Operand<T>(shapeOf<T>(c, la, h, w, matArray(k) ? n : 1, c.gapA, seed)),
                vt::Operand<T>(shapeOf<T>(c, lx, 1, w, vecArray(k) ? n : 1, c.gapX, seed + 1)),
                vt::Operand<T>(shapeOf<T>(c, l == Layout::P ? Layout::P : (k == Kind::mv ? Layout::S : l), 1, h, n,
                                          c.gapY, seed + 2))};
}

// Values of widely spread magnitudes, so that other addition orders round
// otherwise; x positive and row 0 of every A all -0 (products -0: the sign of
// a sum that starts from +0 differs from one that starts from a product).
template <class T>
void fillRandom(Ops<T>& o, std::mt19937& g) {
  o.a.fill([&](int, int r, int) { return r == 0 ? -T(0) : vt::mv::spread<T>(g); });
  o.x.fill([&](int, int, int) { return vt::mv::spread<T>(g, true); });
}

// ---- summation orders, as the kernels are documented ------------------------------------------
enum class Sum { Zero, First, EvenOdd, Pairwise, Interleave, Lanes, Split };
struct Rule {
  Sum sum;
  int q = 0, g = 8;
  bool cross = false;
};

using vt::mv::seqZero;

template <class T>
T refSum(const Rule& rule, const std::vector<T>& p, int row) {
  const int w = int(p.size());
  auto P = [&](int k) { return p[std::size_t(k)]; };
  switch (rule.sum) {
    case Sum::First:
      return vt::mv::seqFirst(p);
    case Sum::EvenOdd:
      return vt::mv::evenOdd(p);
    case Sum::Pairwise:
      return vt::mv::pairwise(p);
    case Sum::Interleave:
      if (w == 3 || (w == 5 && row < 4)) return vt::mv::pairwise(p, true);
      if (w == 4) return (P(0) + P(2)) + (P(1) + P(3));
      if (w == 5) return ((P(0) + P(2)) + P(4)) + (P(1) + P(3));
      return ((P(0) + P(2)) + P(4)) + ((P(1) + P(3)) + P(5));
    case Sum::Lanes:
      // Two accumulators of two lanes each for double, four lanes for float.
      if (rule.q < 0) break;
      return vt::mv::lanes(p, rule.q, rule.g, rule.cross);
    case Sum::Split: {
      if (rule.q < 0 || w < rule.q + 8) break;
      const int q = rule.q, e = w - (w - q) % 8;
      T lane[4];
      for (int j = 0; j < 4; ++j) {
        T u = j == 0 ? seqZero(p, 0, std::size_t(q)) : T(0);
        for (int k = q + j; k < e; k += 8) u = u + P(k);
        lane[j] = u + seqZero(p, std::size_t(q + 4 + j), std::size_t(e), 8);
      }
      T s = (lane[0] + lane[1]) + (lane[2] + lane[3]);
      for (int k = e; k < w; ++k) s = s + P(k);
      return s;
    }
    case Sum::Zero:
      break;
  }
  return seqZero(p);
}

using vt::mv::peelAt;

// Where an element's object stands and what its kernel sees.
struct Where {
  int pos, len;               // place in the run the kernel was given
  std::uintptr_t xAddr;       // address of x(0) of this object
  bool fiveAligned;           // run base and object strides of x and y on 16 bytes
};

template <class T>
Rule ruleFor(Kind k, Layout l, bool contig, int w, int h, int r, const Where& at) {
  const bool dbl = sizeof(T) == 8;
  const Sum square = dbl ? Sum::Pairwise : Sum::Interleave;
  const bool lone = at.pos >= at.len / 2 * 2, second = at.pos % 2 == 1;
  const int rem4 = h % 4, rem8 = h % 8;
  const Rule eight = (r >= h - rem8 && rem8 <= 3) ? Rule{Sum::EvenOdd} : Rule{Sum::Zero};
  if (w == h && w >= 3 && w <= 6) {
    if (!contig || l == Layout::P) return {Sum::First};
    if (k == Kind::mv) return {dbl ? Sum::Pairwise : Sum::First};
    if (k == Kind::mva && !dbl && l == Layout::S && w == 5 && at.len >= 5 && at.fiveAligned) return {Sum::Pairwise};
    if (!(k == Kind::mva && !dbl && l == Layout::L)) return {square};
  }
  if (!contig || l == Layout::P) return {Sum::Zero};
  if (k == Kind::mv) return eight;
  if (k == Kind::mva && l == Layout::S && !dbl) return {Sum::Split, peelAt<T>(at.xAddr)};
  if (lone) return eight;
  switch (k) {
    case Kind::mav:
      if (l == Layout::S) return (rem4 == 1 && r == h - 1) ? Rule{Sum::EvenOdd} : Rule{Sum::Zero};
      {
        int g = 8;
        if (!dbl) g = (rem4 == 1 && r == h - 1) || (rem4 == 3 && second && r >= h - 2) ? 8 : 4;
        return {Sum::Lanes, peelAt<T>(at.xAddr), g, dbl};
      }
    case Kind::mava:
      if (l == Layout::S || w < 8) return {Sum::Zero};
      if (!dbl && rem4 == 3 && second && r == h - 1) return {Sum::Split, 0};
      return {Sum::Lanes, 0, 8, dbl};
    default:  // mva: double standard layout, or pointer-per-object
      if (l == Layout::S) return {Sum::Zero};
      if ((rem4 == 1 && r == h - 1) || (rem4 == 3 && second && r >= h - 2)) return {Sum::EvenOdd};
      return {Sum::Zero};
  }
}

template <class T>
bool contigOf(const Ops<T>& o) {
  return vt::mv::contiguous(o.layout, o.a, o.x, o.y);
}

bool on16(std::uintptr_t a, std::ptrdiff_t stride) { return a % 16 == 0 && stride % 16 == 0; }

// Checks every element of objects [start, start + len) as one run.
template <class T>
::testing::AssertionResult runMatches(const Ops<T>& o, int start, int len) {
  const bool contig = contigOf(o);
  const int mx0 = vecArray(o.kind) ? start : 0;
  const bool fiveAligned =
      on16(std::uintptr_t(o.x.addr(mx0, 0, 0)), o.x.objStride()) && on16(std::uintptr_t(o.y.addr(start, 0, 0)), o.y.objStride());
  for (int i = 0; i < len; ++i) {
    const int m = start + i, ma = matArray(o.kind) ? m : 0, mx = vecArray(o.kind) ? m : 0;
    const Where at{i, len, std::uintptr_t(o.x.addr(mx, 0, 0)), fiveAligned};
    for (int r = 0; r < o.h; ++r) {
      std::vector<T> p;
      for (int k = 0; k < o.w; ++k) p.push_back(o.a.get(ma, r, k) * o.x.get(mx, k));
      const T want = refSum(ruleFor<T>(o.kind, o.layout, contig, o.w, o.h, r, at), p, r);
      const T got = o.y.get(m, r);
      if (!vt::sameBits(got, want))
        return ::testing::AssertionFailure() << name(o.kind) << " " << vt::name(o.layout) << " " << o.w << "x" << o.h
                                             << " m=" << m << " r=" << r << " pos=" << i << "/" << len << " got "
                                             << got << " want " << want;
    }
  }
  return ::testing::AssertionSuccess();
}

template <class T>
class MulMv : public vt::ThreadsFixture {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(MulMv, Types);

const Kind kArrays[] = {Kind::mav, Kind::mava, Kind::mva};
const Layout kLayouts[] = {Layout::S, Layout::L, Layout::P};

TYPED_TEST(MulMv, SerialMatchesEveryOrderAndPath) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(2024);
  std::vector<std::pair<int, int>> sizes;
  for (int w = 1; w <= 12; ++w)
    for (int h = 1; h <= 12; ++h) sizes.push_back({w, h});
  for (auto wh : {std::pair{17, 13}, {16, 7}, {13, 16}, {33, 9}, {24, 3}, {19, 11}}) sizes.push_back(wh);
  unsigned seed = 1;
  for (auto [w, h] : sizes)
    for (const Cls& c : kClasses) {
      for (Layout l : {Layout::S, Layout::P}) {
        Ops<T> o = makeOps<T>(Kind::mv, l, c, w, h, 1, seed++);
        fillRandom(o, g);
        ASSERT_EQ(call(o), vlkStatusOk);
        ASSERT_TRUE(runMatches(o, 0, 1)) << c.name;
        ASSERT_TRUE(o.y.canariesIntact() && o.a.canariesIntact() && o.x.canariesIntact()) << c.name;
      }
      for (Kind k : kArrays)
        for (Layout l : kLayouts)
          for (int count : c.counts) {
            Ops<T> o = makeOps<T>(k, l, c, w, h, count, seed++);
            fillRandom(o, g);
            ASSERT_EQ(call(o), vlkStatusOk);
            ASSERT_TRUE(runMatches(o, 0, count)) << c.name << " count=" << count;
            ASSERT_TRUE(o.y.canariesIntact() && o.a.canariesIntact() && o.x.canariesIntact()) << c.name;
          }
    }
}

// Per-object work measure of each shape (the single operand counted once).
std::int64_t measureOf(Kind k, int w, int h, int count) {
  const std::int64_t W = w, H = h;
  if (k == Kind::mav) return (W * H + H) * count + W;
  if (k == Kind::mava) return (W * H + W + H) * count;
  return W * H + (W + H) * count;
}
int firstParallelCount(Kind k, int w, int h, std::int64_t threshold) {
  int c = 1;
  while (measureOf(k, w, h, c) <= threshold) ++c;
  return c;
}

// Chunks of a team follow one another; each is a run of its own, so pairs
// and last objects are counted from the chunk's start.
TYPED_TEST(MulMv, ParallelChunksAreRunsOfTheirOwn) {
  using T = TypeParam;
  std::mt19937 g(77);
  const Cls* classes[] = {&kClasses[0], &kClasses[1], &kClasses[2], &kClasses[4]};
  unsigned seed = 500;
  for (int threads : {2, 3, 4}) {
    this->threads(threads);
    const int team = vt::teamFor(threads);
    for (auto [w, h] : {std::pair{7, 5}, {5, 5}, {4, 4}, {9, 11}, {3, 7}, {16, 7}})
      for (const Cls* c : classes)
        for (Kind k : kArrays)
          for (Layout l : kLayouts) {
            const int count = firstParallelCount(k, w, h, 3600) + 2 * threads + 1;
            Ops<T> o = makeOps<T>(k, l, *c, w, h, count, seed++);
            fillRandom(o, g);
            EXPECT_EQ(vt::queriesDuring([&] { ASSERT_EQ(call(o), vlkStatusOk); }), 1);
            const int q = count / team, r = count % team;
            for (int t = 0, start = 0; t < team; start += q + (t < r), ++t)
              ASSERT_TRUE(runMatches(o, start, q + (t < r))) << c->name << " threads=" << threads;
            ASSERT_TRUE(o.y.canariesIntact()) << c->name;
          }
  }
}

// The example of a chunk boundary moving the last object of a run: 65
// matrices 5 x 7 in four chunks (17, 16, 16, 16) against the serial run.
TYPED_TEST(MulMv, ChunkBoundaryChangesRowOrderOfMovedObjects) {
  using T = TypeParam;
  std::mt19937 g(3);
  Ops<T> o = makeOps<T>(Kind::mav, Layout::S, kClasses[0], 7, 5, 65, 9);
  fillRandom(o, g);
  this->threads(1);
  ASSERT_EQ(call(o), vlkStatusOk);
  ASSERT_TRUE(runMatches(o, 0, 65));
  if (vt::teamFor(4) != 4) GTEST_SKIP() << "no team of four";
  this->threads(4);
  ASSERT_EQ(call(o), vlkStatusOk);
  for (auto [start, len] : {std::pair{0, 17}, {17, 16}, {33, 16}, {49, 16}}) ASSERT_TRUE(runMatches(o, start, len));
}

// More threads than objects on the parallel road: the whole array as one run.
TYPED_TEST(MulMv, ShortArrayOnManyThreadsRunsSerially) {
  using T = TypeParam;
  std::mt19937 g(8);
  this->threads(8);
  for (Kind k : {Kind::mav, Kind::mava})
    for (Layout l : kLayouts) {
      Ops<T> o = makeOps<T>(k, l, kClasses[0], 40, 41, 3, 21);
      fillRandom(o, g);
      EXPECT_EQ(vt::queriesDuring([&] { ASSERT_EQ(call(o), vlkStatusOk); }), 1);
      ASSERT_TRUE(runMatches(o, 0, 3));
    }
}

// Integer-valued data: every order gives the exact sum of a plain loop.
TYPED_TEST(MulMv, ExactOnIntegers) {
  using T = TypeParam;
  std::mt19937 g(99);
  unsigned seed = 900;
  for (int threads : {1, 3}) {
    this->threads(threads);
    for (int trial = 0; trial < 40; ++trial) {
      const int w = 1 + int(g() % 20), h = 1 + int(g() % 20);
      const Cls& c = kClasses[g() % 6];
      for (Kind k : {Kind::mv, Kind::mav, Kind::mava, Kind::mva})
        for (Layout l : kLayouts) {
          if (k == Kind::mv && l == Layout::L) continue;
          const int count = threads == 1 ? 1 + int(g() % 6) : firstParallelCount(k, w, h, 3600) + trial;
          Ops<T> o = makeOps<T>(k, l, c, w, h, count, seed++);
          o.a.fill([&](int, int, int) { return vt::smallInt<T>(g); });
          o.x.fill([&](int, int, int) { return vt::smallInt<T>(g); });
          ASSERT_EQ(call(o), vlkStatusOk);
          for (int m = 0; m < o.count; ++m)
            for (int r = 0; r < h; ++r) {
              double s = 0;
              for (int kk = 0; kk < w; ++kk)
                s += double(o.a.get(matArray(k) ? m : 0, r, kk)) * double(o.x.get(vecArray(k) ? m : 0, kk));
              ASSERT_EQ(double(o.y.get(m, r)), s) << name(k) << " " << vt::name(l) << " " << w << "x" << h;
            }
        }
    }
  }
}

// Thresholds: the measure equal to the threshold stays on the calling thread
// (no thread-count query), one more object goes to the team (one query).
TYPED_TEST(MulMv, ThresholdsByLayoutAndContiguity) {
  using T = TypeParam;
  this->threads(4);
  for (Kind k : kArrays)
    for (Layout l : kLayouts)
      for (int cls : {0, 4}) {
        if (l == Layout::P && cls == 4) continue;
        const int w = k == Kind::mva ? 4 : 10, h = k == Kind::mva ? 4 : 10;
        const bool contig = l != Layout::P && cls == 0;
        const int first = firstParallelCount(k, w, h, vt::mv::threshold<T>(l, contig));
        for (int count : {first - 1, first}) {
          Ops<T> o = makeOps<T>(k, l, kClasses[cls], w, h, count, 3);
          o.a.fill([](int m, int r, int c) { return T((m + r * 3 + c) % 5 - 2); });
          o.x.fill([](int m, int, int c) { return T((m + c) % 3 + 1); });
          const long long queries = vt::queriesDuring([&] { ASSERT_EQ(call(o), vlkStatusOk); });
          EXPECT_EQ(queries, count == first ? 1 : 0) << name(k) << " " << vt::name(l) << " count=" << count;
          ASSERT_TRUE(runMatches(o, 0, count));
        }
      }
  // The single product never asks for threads, whatever its size.
  for (Layout l : {Layout::S, Layout::P}) {
    Ops<T> o = makeOps<T>(Kind::mv, l, kClasses[0], 300, 200, 1, 5);
    EXPECT_EQ(vt::queriesDuring([&] { ASSERT_EQ(call(o), vlkStatusOk); }), 0);
  }
}

TEST(MulMvThresholds, ExamplesAtTheBoundary) {
  // float mav 10 x 10 contiguous: 22 objects stay serial, 23 go parallel;
  // strided: 13 and 14. double mva 4 x 4: 448 and 449. float mava P 3 x 3: 96 and 97.
  EXPECT_EQ(firstParallelCount(Kind::mav, 10, 10, vt::mv::threshold<float>(Layout::S, true)), 23);
  EXPECT_EQ(firstParallelCount(Kind::mav, 10, 10, vt::mv::threshold<float>(Layout::S, false)), 14);
  EXPECT_EQ(firstParallelCount(Kind::mva, 4, 4, vt::mv::threshold<double>(Layout::S, true)), 449);
  EXPECT_EQ(firstParallelCount(Kind::mava, 3, 3, vt::mv::threshold<float>(Layout::P, true)), 97);
}

// Literal sums of two peeled four-lane examples, straight on the library:
// float matrices of one row of w products, `count` of them in layout `l`, one
// vector x at `xAlign` mod 16, positive values of spread magnitudes.
struct Peeled {
  vt::Operand<float> a, x, y;
  Peeled(Layout l, int w, int count, int xAlign, std::mt19937& g)
      : a(vt::Shape{l, 1, w, count}), x(vt::Shape{Layout::S, 1, w, 1, 0, 0, 0, 0, false, xAlign}),
        y(vt::Shape{l, 1, 1, count}) {
    auto spread = [&g](int, int, int) { return std::ldexp(1.0f + vt::uniform<float>(g, 0, 1), int(g() % 25) - 12); };
    a.fill(spread);
    x.fill(spread);
  }
  std::vector<float> products(int m) const {
    std::vector<float> p;
    for (int k = 0; k < a.shape().cols; ++k) p.push_back(a.get(m, 0, k) * x.get(0, k));
    return p;
  }
};

TEST(MulMvWitness, PeeledLaneSums) {
  std::mt19937 g(4);
  {  // float mav L, W = 10, x at 8 mod 16: two products peeled into lane 0.
    Peeled o(Layout::L, 10, 2, 8, g);
    ASSERT_EQ(vlkmMul_mav_32f_L(o.a.cpp(), 0, o.a.rowStride(), 4, 10, 1, o.x.p(), 4, 10, o.y.pp(), 0, 4, 2),
              vlkStatusOk);
    for (int m = 0; m < 2; ++m) {
      const std::vector<float> p = o.products(m);
      const float L0 = (((0.0f + p[0]) + p[1]) + p[2]) + p[6], L1 = (0.0f + p[3]) + p[7];
      const float L2 = (0.0f + p[4]) + p[8], L3 = (0.0f + p[5]) + p[9];
      EXPECT_TRUE(vt::sameBits(o.y.get(m, 0), (L0 + L1) + (L2 + L3)));
    }
  }
  {  // float mva, W = 13, x at 4 mod 16: three products peeled, one block of eight.
    Peeled o(Layout::S, 13, 1, 4, g);
    ASSERT_EQ(vlkmMul_mva_32f(o.a.p(), o.a.rowStride(), 4, 13, 1, o.x.p(), o.x.objStride(), 4, 13, o.y.p(), 4, 4, 1),
              vlkStatusOk);
    const std::vector<float> p = o.products(0);
    const float U0 = (((0.0f + p[0]) + p[1]) + p[2]) + p[3];
    const float L[4] = {U0 + (0.0f + p[7]), (0.0f + p[4]) + (0.0f + p[8]), (0.0f + p[5]) + (0.0f + p[9]),
                        (0.0f + p[6]) + (0.0f + p[10])};
    EXPECT_TRUE(vt::sameBits(o.y.get(0, 0), (((L[0] + L[1]) + (L[2] + L[3])) + p[11]) + p[12]));
  }
}

// ---- argument checks ----------------------------------------------------------------------
enum Param { obj1, row1, el1, obj2, el2, objD, elD, off1, off2, offD, nParams };
const char* kParamNames[] = {"src1ObjStride", "src1RowStride", "src1ElemStride", "src2ObjStride", "src2ElemStride",
                             "dstObjStride",  "dstElemStride", "src1PtrOffset",  "src2PtrOffset",  "dstPtrOffset"};

struct Args {
  int v[nParams];
  int w = 2, h = 2, len = 2, count = 2;
  bool null1 = false, null2 = false, nullD = false;
};

// Strides and offsets each export takes, in its parameter order.
std::vector<Param> stridesOf(Kind k, Layout l) {
  if (l == Layout::P) {
    if (k == Kind::mv) return {};
    if (k == Kind::mav) return {obj1, objD};
    if (k == Kind::mava) return {obj1, obj2, objD};
    return {obj2, objD};
  }
  if (l == Layout::L || k == Kind::mv) return {row1, el1, el2, elD};
  if (k == Kind::mav) return {obj1, row1, el1, el2, objD, elD};
  if (k == Kind::mava) return {obj1, row1, el1, obj2, el2, objD, elD};
  return {row1, el1, obj2, el2, objD, elD};
}
std::vector<Param> offsetsOf(Kind k, Layout l) {
  if (l == Layout::S) return {};
  if (l == Layout::P) return {off1, off2, offD};
  if (k == Kind::mav) return {off1, offD};
  if (k == Kind::mava) return {off1, off2, offD};
  return {off2, offD};
}

template <class T>
struct CheckBed {
  std::vector<T> src = std::vector<T>(256, T(1)), dst = std::vector<T>(256, T(0));
  std::vector<const T*> ps = std::vector<const T*>(16, src.data());
  std::vector<T*> pd = std::vector<T*>(16, dst.data());

  Args valid() const {
    const int e = sizeof(T);
    Args a;
    const int v[nParams] = {8 * e, 2 * e, e, 4 * e, e, 4 * e, e, 0, 0, 0};
    std::copy(v, v + nParams, a.v);
    return a;
  }
  VlkStatusCode call(Kind k, Layout l, const Args& a) {
    using A = Api<T>;
    const T* p1 = a.null1 ? nullptr : src.data();
    const T* p2 = a.null2 ? nullptr : src.data() + 64;
    T* pD = a.nullD ? nullptr : dst.data();
    const T** pp1 = a.null1 ? nullptr : ps.data();
    const T** pp2 = a.null2 ? nullptr : ps.data();
    T** ppD = a.nullD ? nullptr : pd.data();
    const int* v = a.v;
    const int w = a.w, h = a.h, len = a.len, n = a.count;
    switch (k) {
      case Kind::mv:
        if (l == Layout::P) return A::mvP(pp1, v[off1], w, h, pp2, v[off2], len, ppD, v[offD]);
        return A::mv(p1, v[row1], v[el1], w, h, p2, v[el2], len, pD, v[elD]);
      case Kind::mav:
        if (l == Layout::P) return A::mavP(pp1, v[off1], v[obj1], w, h, pp2, v[off2], len, ppD, v[offD], v[objD], n);
        if (l == Layout::L)
          return A::mavL(pp1, v[off1], v[row1], v[el1], w, h, p2, v[el2], len, ppD, v[offD], v[elD], n);
        return A::mav(p1, v[obj1], v[row1], v[el1], w, h, p2, v[el2], len, pD, v[objD], v[elD], n);
      case Kind::mava:
        if (l == Layout::P)
          return A::mavaP(pp1, v[off1], v[obj1], w, h, pp2, v[off2], v[obj2], len, ppD, v[offD], v[objD], n);
        if (l == Layout::L)
          return A::mavaL(pp1, v[off1], v[row1], v[el1], w, h, pp2, v[off2], v[el2], len, ppD, v[offD], v[elD], n);
        return A::mava(p1, v[obj1], v[row1], v[el1], w, h, p2, v[obj2], v[el2], len, pD, v[objD], v[elD], n);
      default:
        if (l == Layout::P) return A::mvaP(pp1, v[off1], w, h, pp2, v[off2], v[obj2], len, ppD, v[offD], v[objD], n);
        if (l == Layout::L)
          return A::mvaL(p1, v[row1], v[el1], w, h, pp2, v[off2], v[el2], len, ppD, v[offD], v[elD], n);
        return A::mva(p1, v[row1], v[el1], w, h, p2, v[obj2], v[el2], len, pD, v[objD], v[elD], n);
    }
  }
};

TYPED_TEST(MulMv, ChecksInOrder) {
  using T = TypeParam;
  const int e = sizeof(T);
  this->threads(1);
  CheckBed<T> bed;
  for (Kind k : {Kind::mv, Kind::mav, Kind::mava, Kind::mva})
    for (Layout l : kLayouts) {
      if (k == Kind::mv && l == Layout::L) continue;
      const bool array = k != Kind::mv;
      const std::vector<Param> strides = stridesOf(k, l), offsets = offsetsOf(k, l);
      struct Row {
        std::string what;
        Args args;
        VlkStatusCode want;
      };
      std::vector<Row> rows;
      auto add = [&](std::string what, VlkStatusCode want, auto&& change) {
        Args a = bed.valid();
        change(a);
        rows.push_back({std::move(what), a, want});
      };
      add("valid", vlkStatusOk, [](Args&) {});
      add("null src1 before count", vlkStatusNullPointer, [](Args& a) { a.null1 = true, a.count = 0; });
      add("null src2 before size", vlkStatusNullPointer, [](Args& a) { a.null2 = true, a.len = 0; });
      add("null dst", vlkStatusNullPointer, [](Args& a) { a.nullD = true; });
      add("count before size", array ? vlkStatusBadCount : vlkStatusOk, [](Args& a) { a.count = 0; });
      add("count 0 with width 0", array ? vlkStatusBadCount : vlkStatusBadSize, [](Args& a) { a.count = 0, a.w = 0; });
      add("width 0 before mismatch", vlkStatusBadSize, [](Args& a) { a.w = 0; });
      add("height 0", vlkStatusBadSize, [](Args& a) { a.h = 0; });
      add("length 0", vlkStatusBadSize, [](Args& a) { a.len = 0; });
      add("length = width + 1", vlkStatusSizeMismatch, [](Args& a) { a.len = 3; });
      add("non-square accepted", vlkStatusOk, [](Args& a) { a.h = 3; });
      add("overlapping rows accepted", vlkStatusOk, [&](Args& a) { a.v[row1] = e; });
      for (Param s : strides) {
        add(std::string("mismatch before bad ") + kParamNames[s], vlkStatusSizeMismatch, [&](Args& a) { a.len = 1, a.v[s] = 0; });
        add(std::string("half-element ") + kParamNames[s], vlkStatusBadStride, [&](Args& a) { a.v[s] = e + e / 2; });
        add(std::string("negative ") + kParamNames[s], vlkStatusBadStride, [&](Args& a) { a.v[s] = -e; });
        add(std::string("zero ") + kParamNames[s], vlkStatusBadStride, [&](Args& a) { a.v[s] = 0; });
        for (Param o : offsets)
          add(std::string("bad ") + kParamNames[s] + " before bad " + kParamNames[o], vlkStatusBadStride,
              [&](Args& a) { a.v[s] = 0, a.v[o] = -4; });
      }
      for (Param o : offsets) {
        add(std::string("negative ") + kParamNames[o], vlkStatusBadPtrOffset, [&](Args& a) { a.v[o] = -4; });
        add(std::string("half-element ") + kParamNames[o], vlkStatusBadPtrOffset, [&](Args& a) { a.v[o] = e / 2; });
        add(std::string("one element ") + kParamNames[o], vlkStatusOk, [&](Args& a) { a.v[o] = e; });
      }
      for (const Row& r : rows) {
        std::fill(bed.dst.begin(), bed.dst.end(), T(0));
        EXPECT_EQ(bed.call(k, l, r.args), r.want) << name(k) << " " << vt::name(l) << ": " << r.what;
        if (r.want != vlkStatusOk) {
          EXPECT_EQ(std::count(bed.dst.begin(), bed.dst.end(), T(0)), 256) << name(k) << ": " << r.what << " wrote";
        }
      }
    }
}

// Objects of up to eight rows read every source before their first store,
// so y may be the memory of x (standard layout, tight and strided vectors;
// unrolled and general shapes).
TYPED_TEST(MulMv, ShortObjectsMayWriteOverTheirVector) {
  using T = TypeParam;
  this->threads(1);
  for (int n = 1; n <= 8; ++n)
    for (int cls : {0, 5})
      for (Kind k : {Kind::mv, Kind::mava, Kind::mva}) {
        std::mt19937 g1(n), g2(n);
        Ops<T> apart = makeOps<T>(k, Layout::S, kClasses[cls], n, n, 3, 40);
        Ops<T> same = makeOps<T>(k, Layout::S, kClasses[cls], n, n, 3, 40);
        fillRandom(apart, g1);
        fillRandom(same, g2);
        ASSERT_EQ(call(apart), vlkStatusOk);
        using A = Api<T>;
        const auto &a = same.a, &x = same.x;
        T* px = at0(x);
        const int es = x.elemStride(), c = same.count;
        VlkStatusCode st;
        if (k == Kind::mv)
          st = A::mv(at0(a), a.rowStride(), a.elemStride(), n, n, px, es, n, px, es);
        else if (k == Kind::mava)
          st = A::mava(a.p(), a.objStride(), a.rowStride(), a.elemStride(), n, n, px, x.objStride(), es, n, px,
                       x.objStride(), es, c);
        else
          st = A::mva(at0(a), a.rowStride(), a.elemStride(), n, n, px, x.objStride(), es, n, px, x.objStride(), es, c);
        ASSERT_EQ(st, vlkStatusOk);
        for (int m = 0; m < c; ++m)
          for (int r = 0; r < n; ++r)
            ASSERT_TRUE(vt::sameBits(x.get(m, r), apart.y.get(m, r))) << name(k) << " n=" << n << " m=" << m;
      }
}

// Unrolled shapes read the single operand once per call, so the first
// destination vector may lie over x (mav) or over row 0 of A (mva); with
// every stride doubled the strided kernels run.
TYPED_TEST(MulMv, SquareShapesMayWriteOverTheirSingleOperand) {
  using T = TypeParam;
  using A = Api<T>;
  this->threads(1);
  const int es = sizeof(T), c = 3;
  for (int n = 3; n <= 6; ++n)
    for (int step : {1, 2})
      for (Kind k : {Kind::mav, Kind::mva}) {
        std::mt19937 g(n);
        Ops<T> apart = makeOps<T>(k, Layout::S, kClasses[step == 1 ? 0 : 5], n, n, c, 40);
        fillRandom(apart, g);
        ASSERT_EQ(call(apart), vlkStatusOk);
        // y_m(r) at buf[(m * per + r) * step]; the single operand starts at buf[0].
        const int per = k == Kind::mav ? n : n * n, s = step * es;
        std::vector<T> buf(std::size_t(per * c * step));
        VlkStatusCode st;
        const auto &a = apart.a, &x = apart.x;
        if (k == Kind::mav) {
          for (int i = 0; i < n; ++i) buf[std::size_t(i * step)] = x.get(0, i);
          st = A::mav(a.p(), a.objStride(), a.rowStride(), a.elemStride(), n, n, buf.data(), s, n, buf.data(),
                      per * s, s, c);
        } else {
          for (int r = 0; r < n; ++r)
            for (int i = 0; i < n; ++i) buf[std::size_t((r * n + i) * step)] = a.get(0, r, i);
          st = A::mva(buf.data(), n * s, s, n, n, x.p(), x.objStride(), x.elemStride(), n, buf.data(), per * s, s, c);
        }
        ASSERT_EQ(st, vlkStatusOk);
        for (int m = 0; m < c; ++m)
          for (int r = 0; r < n; ++r)
            ASSERT_TRUE(vt::sameBits(buf[std::size_t((m * per + r) * step)], apart.y.get(m, r)))
                << name(k) << " n=" << n << " step=" << step << " m=" << m << " r=" << r;
      }
}

// Order 2 is unrolled only where no result lies over the single operand: a
// first destination vector over x (mav) or over row 0 of A (mva) leaves the
// later objects reading that operand as the earlier ones left it, each result
// from +0 in ascending k (a loop over the same buffer, object by object).
TYPED_TEST(MulMv, OrderTwoOverItsSingleOperandReadsItPerObject) {
  using T = TypeParam;
  using A = Api<T>;
  this->threads(1);
  const int n = 2, c = 4, es = sizeof(T);
  for (int step : {1, 2})
    for (Kind k : {Kind::mav, Kind::mva}) {
      std::mt19937 g(7 + step);
      std::uniform_real_distribution<double> u(-4, 4);
      const int per = k == Kind::mav ? n : n * n, s = step * es;
      // The single operand at buf[0], the destinations y_m(r) at buf[(m * per + r) * step].
      std::vector<T> buf(std::size_t(per * c * step)), mats(std::size_t(n * n * c)), vecs(std::size_t(n * c));
      for (T& v : buf) v = T(u(g));
      for (T& v : mats) v = T(u(g));
      for (T& v : vecs) v = T(u(g));
      std::vector<T> ref = buf;
      for (int m = 0; m < c; ++m) {
        T out[n];
        for (int r = 0; r < n; ++r) {
          T sum = T(0);
          for (int i = 0; i < n; ++i) {
            const T a = k == Kind::mav ? mats[std::size_t((m * n + r) * n + i)] : ref[std::size_t((r * n + i) * step)];
            const T x = k == Kind::mav ? ref[std::size_t(i * step)] : vecs[std::size_t(m * n + i)];
            sum = sum + a * x;
          }
          out[r] = sum;
        }
        for (int r = 0; r < n; ++r) ref[std::size_t((m * per + r) * step)] = out[r];
      }
      VlkStatusCode st;
      if (k == Kind::mav)
        st = A::mav(mats.data(), n * n * es, n * es, es, n, n, buf.data(), s, n, buf.data(), per * s, s, c);
      else
        st = A::mva(buf.data(), n * s, s, n, n, vecs.data(), n * es, es, n, buf.data(), per * s, s, c);
      ASSERT_EQ(st, vlkStatusOk);
      for (std::size_t i = 0; i < buf.size(); ++i)
        ASSERT_TRUE(vt::sameBits(buf[i], ref[i])) << name(k) << " step=" << step << " i=" << i;
    }
}

// float mva 5 x 5: pairwise rows only for runs of five or more vectors whose
// x and y both lie on 16 bytes (objects 32 bytes apart), else the unrolled
// order of rows 0..3 and row 4.
TEST(MulMvWitness, FiveByFiveNeedsAlignedVectorsAndFiveObjects) {
  std::mt19937 g(12);
  for (int count : {4, 5, 6})
    for (int xGap : {0, 3})
      for (int yGap : {0, 3}) {
        auto vec = [&](int gap, unsigned seed) {
          vt::Shape s{Layout::S, 1, 5, count};
          s.objGap = gap;
          s.align = 0;
          s.seed = seed;
          return vt::Operand<float>(s);
        };
        vt::Shape sa{Layout::S, 5, 5, 1};
        Ops<float> o{Kind::mva, Layout::S, 5, 5, count, vt::Operand<float>(sa), vec(xGap, 2), vec(yGap, 3)};
        fillRandom(o, g);
        ASSERT_EQ(call(o), vlkStatusOk);
        EXPECT_TRUE(runMatches(o, 0, count)) << "count=" << count << " gaps " << xGap << "/" << yGap;
      }
}

// Element pointers that step evenly through memory are read as one object of
// that shape (rows reversed: a negative row step); with the last two entries
// of an operand swapped they no longer do, and every element is read through
// its own entry. Unrolled and general shapes, single and array operands.
TYPED_TEST(MulMv, ElementPointersInStepAndOutOfStep) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(61);
  auto swapEntries = [](vt::Operand<T>& o, int i, int j) { std::swap(o.pp()[i], o.pp()[j]); };
  enum Change { Built, RowsReversed, SwapA, SwapX, SwapY };
  unsigned seed = 700;
  for (Kind k : {Kind::mv, Kind::mav, Kind::mava, Kind::mva})
    for (auto [w, h] : {std::pair{3, 3}, {4, 4}, {5, 5}, {6, 6}, {5, 3}})
      for (int count : {1, 4, 7})
        for (Change ch : {Built, RowsReversed, SwapA, SwapX, SwapY}) {
          if (k == Kind::mv && count != 1) continue;
          Ops<T> o = makeOps<T>(k, Layout::P, kClasses[0], w, h, count, seed++);
          fillRandom(o, g);
          if (ch == RowsReversed)
            for (int r = 0; r < h / 2; ++r)
              for (int c = 0; c < w; ++c) swapEntries(o.a, r * w + c, (h - 1 - r) * w + c);
          if (ch == SwapA) swapEntries(o.a, w * h - 2, w * h - 1);
          if (ch == SwapX) swapEntries(o.x, w - 2, w - 1);
          if (ch == SwapY) swapEntries(o.y, h - 2, h - 1);
          ASSERT_EQ(call(o), vlkStatusOk);
          ASSERT_TRUE(runMatches(o, 0, o.count)) << "change " << ch;
          ASSERT_TRUE(o.y.canariesIntact() && o.a.canariesIntact() && o.x.canariesIntact()) << "change " << ch;
        }
}

// One 3 x 3 matrix times vectors that lie side by side: whole runs of four and
// the objects after them give each vector its own results, ending at a guard
// page, and with y over x.
TYPED_TEST(MulMv, SideBySideVectorsOfOneMatrix) {
  using T = TypeParam;
  this->threads(1);
  for (int count = 1; count <= 9; ++count) {
    std::mt19937 g1(count), g2(count);
    Ops<T> apart = makeOps<T>(Kind::mva, Layout::S, kClasses[0], 3, 3, count, 80);
    Ops<T> same = makeOps<T>(Kind::mva, Layout::S, kClasses[0], 3, 3, count, 80);
    fillRandom(apart, g1);
    fillRandom(same, g2);
    ASSERT_EQ(call(apart), vlkStatusOk);
    ASSERT_TRUE(runMatches(apart, 0, count)) << "count=" << count;
    ASSERT_TRUE(apart.y.canariesIntact() && apart.x.canariesIntact()) << "count=" << count;
    T* px = at0(same.x);
    const auto& a = same.a;
    ASSERT_EQ(Api<T>::mva(at0(a), a.rowStride(), a.elemStride(), 3, 3, px, same.x.objStride(), same.x.elemStride(),
                          3, px, same.x.objStride(), same.x.elemStride(), count),
              vlkStatusOk);
    for (int m = 0; m < count; ++m)
      for (int r = 0; r < 3; ++r)
        ASSERT_TRUE(vt::sameBits(same.x.get(m, r), apart.y.get(m, r))) << "count=" << count << " m=" << m;
  }
}

}  // namespace
