// Element-wise matrix Add and Sub of the four transposition families as one
// table: mm (both operands plain), mt (the second read transposed), tm (the
// first read transposed) and tt (both), each as one matrix, an array of first
// operands with one second, arrays of both, and one first with an array of
// seconds. A row per export names its operation, call form (the operands'
// transpositions and kind) and layout; what a destination over a source gives
// follows from the form. Every test runs over the rows of all families.
//
// Every export against a reference loop (one IEEE operation per element), on
// every layout, size class, contiguity and alignment, serial and parallel; the
// road at the thresholds; check orders; in-place calls and destinations over a
// transposed or single operand; guard pages and canaries.
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "checkorder.h"
#include "elementwise/madd_forms.h"
#include "groups.h"
#include "square.h"
#include "vt.h"

namespace {

using vt::Layout;

// ---- call forms ------------------------------------------------------------------
enum class Fam { mm, mt, tm, tt };

// single: one matrix each; arrayA: an array of first operands with one second;
// arrays: arrays of both; arrayB: one first operand with an array of seconds.
enum class Kind { single, arrayA, arrays, arrayB };

// Every call form, a family's four kinds in a row.
enum class Desc { mm, mam, mama, mma, mt, mat, mata, mta, tm, tam, tama, tma, tt, tat, tata, tta };
Fam famOf(Desc d) { return Fam(int(d) / 4); }
Kind kindOf(Desc d) { return Kind(int(d) % 4); }
bool transA(Desc d) { return famOf(d) == Fam::tm || famOf(d) == Fam::tt; }
bool transB(Desc d) { return famOf(d) == Fam::mt || famOf(d) == Fam::tt; }
bool isArray(Desc d) { return kindOf(d) != Kind::single; }
bool src1Array(Desc d) { return kindOf(d) == Kind::arrayA || kindOf(d) == Kind::arrays; }
bool src2Array(Desc d) { return kindOf(d) == Kind::arrays || kindOf(d) == Kind::arrayB; }

enum class Op { Add, Sub };

template <class T>
struct Args {
  vt::Group<T> a, b, d;
  int w = 1, h = 1, count = 1;
};

// One caller per parameter list; the overload is picked by the export's type.
template <class T>
using S1 = VlkStatusCode (*)(const T*, int, int, int, const T*, int, int, T*, int, int, int, int, int, int);
template <class T>
using S2 = VlkStatusCode (*)(const T*, int, int, int, const T*, int, int, int, T*, int, int, int, int, int, int);
template <class T>
using SM = VlkStatusCode (*)(const T*, int, int, const T*, int, int, int, T*, int, int, int, int, int, int);
template <class T>
using S0 = VlkStatusCode (*)(const T*, int, int, const T*, int, int, T*, int, int, int, int);
template <class T>
using L1 = VlkStatusCode (*)(const T**, int, int, int, const T*, int, int, T**, int, int, int, int, int, int);
template <class T>
using L2 = VlkStatusCode (*)(const T**, int, int, int, const T**, int, int, int, T**, int, int, int, int, int, int);
template <class T>
using LM = VlkStatusCode (*)(const T*, int, int, const T**, int, int, int, T**, int, int, int, int, int, int);
template <class T>
using P1 = VlkStatusCode (*)(const T**, int, int, const T**, int, T**, int, int, int, int, int);
template <class T>
using P2 = VlkStatusCode (*)(const T**, int, int, const T**, int, int, T**, int, int, int, int, int);
template <class T>
using PM = VlkStatusCode (*)(const T**, int, const T**, int, int, T**, int, int, int, int, int);
template <class T>
using P0 = VlkStatusCode (*)(const T**, int, const T**, int, T**, int, int, int);

template <class T>
VlkStatusCode call(S1<T> f, const Args<T>& x) {
  return f(x.a.p, x.a.obj, x.a.row, x.a.el, x.b.p, x.b.row, x.b.el, x.d.p, x.d.obj, x.d.row, x.d.el, x.w, x.h, x.count);
}
template <class T>
VlkStatusCode call(S2<T> f, const Args<T>& x) {
  return f(x.a.p, x.a.obj, x.a.row, x.a.el, x.b.p, x.b.obj, x.b.row, x.b.el, x.d.p, x.d.obj, x.d.row, x.d.el, x.w,
           x.h, x.count);
}
template <class T>
VlkStatusCode call(SM<T> f, const Args<T>& x) {
  return f(x.a.p, x.a.row, x.a.el, x.b.p, x.b.obj, x.b.row, x.b.el, x.d.p, x.d.obj, x.d.row, x.d.el, x.w, x.h, x.count);
}
template <class T>
VlkStatusCode call(S0<T> f, const Args<T>& x) {
  return f(x.a.p, x.a.row, x.a.el, x.b.p, x.b.row, x.b.el, x.d.p, x.d.row, x.d.el, x.w, x.h);
}
template <class T>
VlkStatusCode call(L1<T> f, const Args<T>& x) {
  return f(x.a.cpp(), x.a.off, x.a.row, x.a.el, x.b.p, x.b.row, x.b.el, x.d.pp, x.d.off, x.d.row, x.d.el, x.w, x.h,
           x.count);
}
template <class T>
VlkStatusCode call(L2<T> f, const Args<T>& x) {
  return f(x.a.cpp(), x.a.off, x.a.row, x.a.el, x.b.cpp(), x.b.off, x.b.row, x.b.el, x.d.pp, x.d.off, x.d.row, x.d.el,
           x.w, x.h, x.count);
}
template <class T>
VlkStatusCode call(LM<T> f, const Args<T>& x) {
  return f(x.a.p, x.a.row, x.a.el, x.b.cpp(), x.b.off, x.b.row, x.b.el, x.d.pp, x.d.off, x.d.row, x.d.el, x.w, x.h,
           x.count);
}
template <class T>
VlkStatusCode call(P1<T> f, const Args<T>& x) {
  return f(x.a.cpp(), x.a.off, x.a.obj, x.b.cpp(), x.b.off, x.d.pp, x.d.off, x.d.obj, x.w, x.h, x.count);
}
template <class T>
VlkStatusCode call(P2<T> f, const Args<T>& x) {
  return f(x.a.cpp(), x.a.off, x.a.obj, x.b.cpp(), x.b.off, x.b.obj, x.d.pp, x.d.off, x.d.obj, x.w, x.h, x.count);
}
template <class T>
VlkStatusCode call(PM<T> f, const Args<T>& x) {
  return f(x.a.cpp(), x.a.off, x.b.cpp(), x.b.off, x.b.obj, x.d.pp, x.d.off, x.d.obj, x.w, x.h, x.count);
}
template <class T>
VlkStatusCode call(P0<T> f, const Args<T>& x) {
  return f(x.a.cpp(), x.a.off, x.b.cpp(), x.b.off, x.d.pp, x.d.off, x.w, x.h);
}

// ---- the table: a row per export ------------------------------------------------------
template <class T>
struct Export {
  std::string name;
  Op op;
  Desc d;
  Layout layout;
  std::function<VlkStatusCode(const Args<T>&)> f;
  bool sub() const { return op == Op::Sub; }
};

#define MADD_ROW(op, d, E, L, sfx)                                                                 \
  Export<T>{"vlkm" #op "_" #d "_" #E #sfx, Op::op, Desc::d, Layout::L,                             \
            [](const Args<T>& x) { return call<T>(vlkm##op##_##d##_##E##sfx, x); }}
// One matrix each: standard and pointer-per-element; arrays: all three layouts.
#define MADD_SINGLE(op, d, E) MADD_ROW(op, d, E, S, ), MADD_ROW(op, d, E, P, _P)
#define MADD_ARRAY(op, d, E) MADD_ROW(op, d, E, S, ), MADD_ROW(op, d, E, L, _L), MADD_ROW(op, d, E, P, _P)
// Every export of an element type: Add has no mt, mata, mma, mta, tma or tta.
#define MADD_EXPORTS(E)                                                                  \
  /* mm and mt */                                                                        \
  MADD_SINGLE(Add, mm, E), MADD_SINGLE(Sub, mm, E), MADD_SINGLE(Sub, mt, E),             \
  MADD_ARRAY(Add, mam, E), MADD_ARRAY(Add, mama, E), MADD_ARRAY(Add, mat, E),            \
  MADD_ARRAY(Sub, mam, E), MADD_ARRAY(Sub, mama, E), MADD_ARRAY(Sub, mma, E),            \
  MADD_ARRAY(Sub, mat, E), MADD_ARRAY(Sub, mata, E), MADD_ARRAY(Sub, mta, E),            \
  /* tm */                                                                               \
  MADD_SINGLE(Add, tm, E), MADD_SINGLE(Sub, tm, E),                                      \
  MADD_ARRAY(Add, tam, E), MADD_ARRAY(Add, tama, E),                                     \
  MADD_ARRAY(Sub, tam, E), MADD_ARRAY(Sub, tama, E), MADD_ARRAY(Sub, tma, E),            \
  /* tt */                                                                               \
  MADD_SINGLE(Add, tt, E), MADD_SINGLE(Sub, tt, E),                                      \
  MADD_ARRAY(Add, tat, E), MADD_ARRAY(Add, tata, E),                                     \
  MADD_ARRAY(Sub, tat, E), MADD_ARRAY(Sub, tata, E), MADD_ARRAY(Sub, tta, E)

template <class T>
const std::vector<Export<T>>& exports();
template <>
const std::vector<Export<float>>& exports<float>() {
  using T = float;
  static const std::vector<Export<T>> all = {MADD_EXPORTS(32f)};
  return all;
}
template <>
const std::vector<Export<double>>& exports<double>() {
  using T = double;
  static const std::vector<Export<T>> all = {MADD_EXPORTS(64f)};
  return all;
}
#undef MADD_EXPORTS
#undef MADD_ARRAY
#undef MADD_SINGLE
#undef MADD_ROW

template <class T>
const Export<T>& find(const std::string& name) {
  for (const auto& e : exports<T>())
    if (e.name == name) return e;
  throw std::runtime_error(name);
}

// In place: a destination that is a source's own group. Over a plain source
// in the destination's shape (an array source, or either operand of one
// matrix) the result is the element-wise rule on the values as given.
template <class T>
bool inPlaceOnPlain(const Export<T>& e, int which) {
  const bool tr = which == 1 ? transA(e.d) : transB(e.d);
  const bool array = which == 1 ? src1Array(e.d) : src2Array(e.d);
  return !tr && (array || !isArray(e.d));
}
// Over any source, square: the bits of the separate call. A single operand of
// an array call has the destination's group only in the standard and
// pointer-per-element layouts, and is the same memory only with count 1.
template <class T>
bool inPlaceOver(const Export<T>& e, int which) {
  return (which == 1 ? src1Array(e.d) : src2Array(e.d)) || e.layout != Layout::L;
}

// ---- operands of one call ----------------------------------------------------------
struct Variant {
  int gap1 = 0, gap2 = 0, gapd = 0;  // element gaps (strided when any is nonzero)
  int rowGap = 0, objGap = 0, lead = 0, align = 0;
  bool shuffle = false;
  bool adjacent = false;  // pointer-per-element arrays: each position's objects side by side
};

template <class T>
void fillRandom(vt::Operand<T>& o, std::mt19937& g) {
  o.fill([&](int, int, int) { return vt::anyValue<T>(g); });
}
template <class T>
void fillSmall(vt::Operand<T>& o, std::mt19937& g) {
  o.fill([&](int, int, int) { return vt::smallInt<T>(g); });
}

// Result element from the two source values as given.
template <class T>
T expected(const Export<T>& e, T a, T b) {
  volatile T x = a, y = b;
  return e.sub() ? T(x - y) : T(x + y);
}

// Both inputs NaN: which NaN an addition returns is not fixed.
template <class T>
bool matches(T got, T want, T a, T b) {
  if (std::isnan(a) && std::isnan(b)) return std::isnan(got);
  return vt::sameBits(got, want);
}

// Element (r, c) of a result of width w and height h as an operand reads it
// from a dense copy of its stored object: a transposed operand is stored w x h
// and gives its element (c, r).
template <class T>
T readAt(const std::vector<T>& o, bool tr, int w, int h, int r, int c) {
  return tr ? o[std::size_t(c * h + r)] : o[std::size_t(r * w + c)];
}

// Both source values of result element (r, c) of object m, from dense copies
// of every source object.
template <class T>
std::pair<T, T> sourcesAt(const Export<T>& e, const std::vector<std::vector<T>>& a,
                          const std::vector<std::vector<T>>& b, int w, int h, int m, int r, int c) {
  return {readAt(a[src1Array(e.d) ? m : 0], transA(e.d), w, h, r, c),
          readAt(b[src2Array(e.d) ? m : 0], transB(e.d), w, h, r, c)};
}

// The operands of one call: a transposed source is stored width x height.
template <class T>
struct Call {
  vt::Operand<T> s1, s2, d;
  int w, h, count;
  // A single operand keeps the standard group in the pointer-per-object layout.
  static vt::Shape shape(Layout l, bool arr, int rows, int cols, int count, int gap, const Variant& v, unsigned seed) {
    vt::Shape s;
    s.layout = (l == Layout::L && !arr) ? Layout::S : l;
    s.rows = rows;
    s.cols = cols;
    s.count = arr ? count : 1;
    s.elemGap = l == Layout::P ? 0 : gap;
    s.rowGap = v.rowGap;
    s.objGap = v.objGap;
    s.lead = s.layout == Layout::S ? 0 : v.lead;
    s.shuffle = v.shuffle;
    s.adjacent = v.adjacent && arr;
    s.align = (v.align + int(seed % 3) * 4) % 16;
    s.seed = seed;
    return s;
  }
  static vt::Shape source(const Export<T>& e, bool tr, bool arr, int w, int h, int count, int gap, const Variant& v,
                          unsigned seed) {
    return tr ? shape(e.layout, arr, w, h, count, gap, v, seed) : shape(e.layout, arr, h, w, count, gap, v, seed);
  }
  Call(const Export<T>& e, int w_, int h_, int count_, const Variant& v)
      : s1(source(e, transA(e.d), src1Array(e.d), w_, h_, count_, v.gap1, v, 11)),
        s2(source(e, transB(e.d), src2Array(e.d), w_, h_, count_, v.gap2, v, 12)),
        d(shape(e.layout, isArray(e.d), h_, w_, count_, v.gapd, v, 13)),
        w(w_),
        h(h_),
        count(count_) {}
  Args<T> args() const { return Args<T>{vt::groupOf(s1), vt::groupOf(s2), vt::groupOf(d), w, h, count}; }
};

// Every element of `out` (the destination, or the source it was written
// over) against the rule on dense copies of the sources from before the call.
template <class T>
void expectResult(const Export<T>& e, const Call<T>& k, const vt::Operand<T>& out,
                  const std::vector<std::vector<T>>& a, const std::vector<std::vector<T>>& b, const std::string& what) {
  int bad = 0;
  for (int m = 0; m < (isArray(e.d) ? k.count : 1); ++m)
    for (int r = 0; r < k.h; ++r)
      for (int c = 0; c < k.w; ++c) {
        const auto [x, y] = sourcesAt(e, a, b, k.w, k.h, m, r, c);
        if (!matches(out.get(m, r, c), expected(e, x, y), x, y) && bad++ < 3)
          ADD_FAILURE() << what << " m=" << m << " r=" << r << " c=" << c;
      }
}

// One call on random operands: every element against the rule, sources
// unchanged, canaries intact. Returns the thread-count queries the call made.
template <class T>
long long runOne(const Export<T>& e, int w, int h, int count, const Variant& v, std::mt19937& g,
                 const std::string& road = "") {
  Call<T> k(e, w, h, count, v);
  fillRandom(k.s1, g);
  fillRandom(k.s2, g);
  const auto a = vt::denseAll(k.s1), b = vt::denseAll(k.s2);
  const auto before1 = k.s1.snapshot(), before2 = k.s2.snapshot();
  const std::string what = e.name + " " + std::to_string(h) + "x" + std::to_string(w) + " n=" +
                           std::to_string(count) + " gaps " + std::to_string(v.gap1) + std::to_string(v.gap2) +
                           std::to_string(v.gapd) + " align " + std::to_string(v.align) + road;
  const auto args = k.args();
  VlkStatusCode st = vlkStatusOk;
  const long long queries = vt::queriesDuring([&] { st = e.f(args); });
  EXPECT_EQ(st, vlkStatusOk) << what;
  if (st != vlkStatusOk) return queries;
  expectResult(e, k, k.d, a, b, what);
  EXPECT_TRUE(k.s1.snapshot() == before1 && k.s2.snapshot() == before2) << what << ": a source changed";
  EXPECT_TRUE(k.s1.canariesIntact() && k.s2.canariesIntact() && k.d.canariesIntact()) << what;
  return queries;
}

// One call in place over source `which` (of the destination's shape, n x n):
// every element against the rule on the sources as given.
template <class T>
void inPlaceOnce(const Export<T>& e, int n, int count, int which, const Variant& v, std::mt19937& g,
                 const std::string& road = "") {
  Call<T> k(e, n, n, count, v);
  fillRandom(k.s1, g);
  fillRandom(k.s2, g);
  const auto a = vt::denseAll(k.s1), b = vt::denseAll(k.s2);
  Args<T> x = k.args();
  x.d = which == 1 ? x.a : x.b;
  ASSERT_EQ(e.f(x), vlkStatusOk);
  expectResult(e, k, which == 1 ? k.s1 : k.s2, a, b,
               e.name + " in place on src" + std::to_string(which) + " n=" + std::to_string(n) +
                   " count=" + std::to_string(count) + road);
}

template <class T>
class MaddTyped : public vt::ThreadsFixture {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(MaddTyped, Types);

// Every export, sizes covering the unrolled orders and the general path, plain
// and strided elements, shifted alignments, serial road.
TYPED_TEST(MaddTyped, EveryExportMatchesTheElementWiseRule) {
  this->threads(1);
  std::mt19937 g(7);
  // {width, height}
  const int sizes[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6},
                          {7, 7}, {3, 4}, {4, 3}, {2, 3}, {6, 5}, {9, 2}};
  const Variant variants[] = {
      {},                                          // packed rows, any alignment
      {0, 0, 0, 0, 0, 0, 0, false},                // packed, 16-aligned
      {0, 0, 0, 1, 3, 1, 4, true},                 // row and object gaps, offsets, shuffled pointers
      {0, 0, 1, 1, 0, 2, 8, true},                 // strided destination only
      {1, 2, 0, 0, 1, 1, 12, false},               // strided sources
  };
  for (const auto& e : exports<TypeParam>())
    for (const auto& s : sizes)
      for (int count : {1, 3})
        for (const auto& v : variants) {
          if (!isArray(e.d) && count > 1) continue;
          runOne(e, s[0], s[1], count, v, g);
        }
}

// Arrays of the pointer layouts as callers keep them (vt::pointerArrangements),
// object counts that end in a partial lane, orders within and beyond the
// unrolled ones; in place over a source of the destination's shape, a
// transposed one too: the separate result.
TYPED_TEST(MaddTyped, PointerLayoutArrangementsMatchTheRule) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(17);
  const int sizes[][2] = {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {3, 4}, {4, 3}, {1, 5}};
  for (const auto& e : exports<T>()) {
    if (!isArray(e.d)) continue;
    for (const vt::Arrangement& a : vt::pointerArrangements()) {
      if (a.layout != e.layout) continue;
      Variant v;
      v.adjacent = a.adjacent, v.shuffle = a.shuffle, v.objGap = a.objGap, v.lead = a.lead;
      for (const auto& sz : sizes)
        for (int count : vt::laneCounts()) {
          runOne(e, sz[0], sz[1], count, v, g, " " + a.str());
          if (sz[0] != sz[1]) continue;
          for (int which : {1, 2})
            if (which == 1 ? src1Array(e.d) : src2Array(e.d)) inPlaceOnce(e, sz[0], count, which, v, g, " " + a.str());
        }
    }
  }
}

// Above the thresholds: each thread's chunk gives the same elements; every
// team size the library may choose.
TYPED_TEST(MaddTyped, ParallelRoadMatchesTheElementWiseRule) {
  using T = TypeParam;
  std::mt19937 g(9);
  for (int n : {2, 3, 4}) {
    this->threads(n);
    for (const auto& e : exports<T>()) {
      if (!isArray(e.d)) continue;
      for (const auto& s : {std::pair<int, int>{5, 5}, std::pair<int, int>{4, 3}})
        for (const Variant& v : {Variant{}, Variant{0, 1, 0, 1, 1, 1, 4, true}})
          EXPECT_EQ(runOne(e, s.first, s.second, 131, v, g, " parallel " + std::to_string(n)), 1) << e.name;
    }
  }
}

// ---- road -------------------------------------------------------------------------
struct RoadCase {
  const char* name;
  int w, h, count, gapd;
  bool parallel;
};

template <class T>
void expectRoad(const RoadCase& rc) {
  const auto& e = find<T>(rc.name);
  Variant v;
  v.gapd = rc.gapd;
  Call<T> k(e, rc.w, rc.h, rc.count, v);
  const auto args = k.args();
  EXPECT_EQ(vt::queriesDuring([&] { EXPECT_EQ(e.f(args), vlkStatusOk); }), rc.parallel ? 1 : 0)
      << rc.name << " " << rc.w << "x" << rc.h << " n=" << rc.count;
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
      {"vlkmAdd_tam_32f", 20, 30, 2, 0, true},      // 3000, contiguous float
      {"vlkmAdd_tam_32f", 1, 1, 1499, 0, false},    // 2999
      {"vlkmAdd_tam_32f", 20, 20, 2, 0, false},     // 2000 < 3000
      {"vlkmAdd_tam_32f", 10, 10, 10, 1, true},     // 2100, strided: 2000
      {"vlkmAdd_tam_32f", 1, 1, 999, 1, false},     // 1999
      {"vlkmAdd_tam_32f_L", 4, 4, 62, 0, true},     // 2000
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
      {"vlkmSub_mama_64f", 4, 4, 42, 0, true},      // 2016
      {"vlkmSub_mama_64f", 4, 4, 41, 0, false},     // 1968
      {"vlkmSub_mama_64f", 4, 4, 41, 1, false},
      {"vlkmAdd_mam_64f", 10, 10, 10, 0, true},     // 2100: 2000 for double contiguous too
      {"vlkmAdd_mam_64f", 10, 10, 9, 0, false},     // 1900
      {"vlkmAdd_tam_64f", 20, 20, 2, 0, true},      // 2000
      {"vlkmAdd_tam_64f", 1, 1, 999, 0, false},     // 1999
      {"vlkmSub_tama_64f_P", 4, 4, 42, 0, true},    // 2016
      {"vlkmSub_tama_64f_P", 4, 4, 41, 0, false},   // 1968
      {"vlkmSub_tta_64f_L", 4, 4, 62, 0, true},     // 2000
      {"vlkmSub_tta_64f", 4, 4, 61, 1, false},
      {"vlkmAdd_tata_64f_L", 4, 4, 42, 1, true},
  };
  for (const auto& rc : f64) expectRoad<double>(rc);
}

// Above the threshold but fewer objects than threads: the wrapper asks once
// and runs the serial kernel.
TEST(MaddRoad, FewerObjectsThanThreadsAskOnceAndStaySerial) {
  vt::ThreadCount tc(4);
  for (const char* name : {"vlkmAdd_tama_32f", "vlkmAdd_mam_32f"}) {
    std::mt19937 g(2);
    EXPECT_EQ(runOne(find<float>(name), 30, 30, 3, Variant{}, g, " few objects"), 1) << name;
  }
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
  for (const char* name : {"vlkmAdd_mm_32f", "vlkmSub_mt_32f_P", "vlkmAdd_tm_32f", "vlkmSub_tm_32f_P",
                           "vlkmAdd_tt_32f", "vlkmSub_tt_32f_P"})
    expectRoad<float>({name, 100, 100, 1, 0, false});
}

// ---- checks -------------------------------------------------------------------------
// Bad-argument ids.
enum Bad { Null1, Null2, NullD, Count0, Width0, Height0, Str1, Str2, StrD, Obj1, Obj2, ObjD, Off1, Off2, OffD };

template <class T>
std::vector<vt::Step> orderOf(const Export<T>& e) {
  using vt::Step;
  std::vector<Step> o = {{Null1, vlkStatusNullPointer}, {Null2, vlkStatusNullPointer}, {NullD, vlkStatusNullPointer}};
  if (isArray(e.d)) o.push_back({Count0, vlkStatusBadCount});
  std::vector<Step> sizes = {{Width0, vlkStatusBadSize}, {Height0, vlkStatusBadSize}};
  std::vector<Step> strides, offsets;
  if (e.layout != Layout::P)
    strides = {{Str1, vlkStatusBadStride}, {Str2, vlkStatusBadStride}, {StrD, vlkStatusBadStride}};
  if (e.layout != Layout::L && isArray(e.d)) {
    if (src1Array(e.d)) strides.push_back({Obj1, vlkStatusBadStride});
    if (src2Array(e.d)) strides.push_back({Obj2, vlkStatusBadStride});
    strides.push_back({ObjD, vlkStatusBadStride});
  }
  if (e.layout == Layout::P)
    offsets = {{Off1, vlkStatusBadPtrOffset}, {Off2, vlkStatusBadPtrOffset}, {OffD, vlkStatusBadPtrOffset}};
  if (e.layout == Layout::L) {
    if (src1Array(e.d)) offsets.push_back({Off1, vlkStatusBadPtrOffset});
    if (src2Array(e.d)) offsets.push_back({Off2, vlkStatusBadPtrOffset});
    offsets.push_back({OffD, vlkStatusBadPtrOffset});
  }
  // Standard mam and mma test strides before sizes.
  const bool stridesFirst = e.layout == Layout::S && (e.d == Desc::mam || e.d == Desc::mma);
  auto add = [&](const std::vector<Step>& v) { o.insert(o.end(), v.begin(), v.end()); };
  if (stridesFirst) add(strides), add(sizes);
  else add(sizes), add(strides);
  add(offsets);
  return o;
}

TYPED_TEST(MaddTyped, ChecksInTheirOrderAndAFailedCheckWritesNothing) {
  using T = TypeParam;
  for (const auto& e : exports<T>()) {
    Variant v;
    v.lead = 1;
    Call<T> k(e, 3, 3, 2, v);
    const auto before = k.d.snapshot();
    int variant = 0;
    auto callBad = [&](const std::vector<int>& bad) {
      Args<T> x = k.args();
      const int bs = vt::badStride<T>(variant), bo = vt::badOffset<T>(variant);
      ++variant;
      for (int b : bad) switch (b) {
          case Null1: x.a.p = nullptr, x.a.pp = nullptr; break;
          case Null2: x.b.p = nullptr, x.b.pp = nullptr; break;
          case NullD: x.d.p = nullptr, x.d.pp = nullptr; break;
          case Count0: x.count = 0; break;
          case Width0: x.w = 0; break;
          case Height0: x.h = -1; break;
          case Str1: (variant % 2 ? x.a.row : x.a.el) = bs; break;
          case Str2: (variant % 2 ? x.b.el : x.b.row) = bs; break;
          case StrD: (variant % 2 ? x.d.row : x.d.el) = bs; break;
          case Obj1: x.a.obj = bs; break;
          case Obj2: x.b.obj = bs; break;
          case ObjD: x.d.obj = bs; break;
          case Off1: x.a.off = bo; break;
          case Off2: x.b.off = bo; break;
          case OffD: x.d.off = bo; break;
        }
      return e.f(x);
    };
    vt::expectOrder(orderOf(e), callBad, e.name);
    EXPECT_TRUE(k.d.snapshot() == before) << e.name;
  }
}

TEST(MaddChecks, WorkedExamples) {
  float f[64] = {};
  const float* pp[16] = {};
  float* ppd[16] = {};
  for (int i = 0; i < 16; ++i) pp[i] = f, ppd[i] = f;
  // Strides before sizes in standard mam only; sizes before strides in every
  // other standard form.
  EXPECT_EQ(vlkmAdd_mam_32f(f, 64, 0, 4, f, 16, 4, f, 64, 16, 4, 0, 4, 2), vlkStatusBadStride);
  EXPECT_EQ(vlkmAdd_mat_32f(f, 64, 0, 4, f, 16, 4, f, 64, 16, 4, 0, 4, 2), vlkStatusBadSize);
  EXPECT_EQ(vlkmAdd_mama_32f(f, 64, 0, 4, f, 64, 16, 4, f, 64, 16, 4, 0, 4, 2), vlkStatusBadSize);
  EXPECT_EQ(vlkmAdd_tam_32f(f, 64, 0, 4, f, 16, 4, f, 64, 16, 4, 0, 4, 2), vlkStatusBadSize);
  EXPECT_EQ(vlkmSub_tma_32f(f, 0, 4, f, 64, 16, 4, f, 64, 16, 4, 4, 0, 2), vlkStatusBadSize);
  EXPECT_EQ(vlkmSub_tta_32f(f, 0, 4, f, 64, 16, 4, f, 64, 16, 4, 2, 2, 2), vlkStatusBadStride);
  EXPECT_EQ(vlkmAdd_mam_32f_L(pp, 0, 0, 4, f, 16, 4, ppd, 0, 16, 4, 0, 4, 2), vlkStatusBadSize);
  EXPECT_EQ(vlkmAdd_tam_32f_L(pp, 0, 0, 4, f, 16, 4, ppd, 0, 16, 4, 0, 4, 2), vlkStatusBadSize);
  // Strides before offsets; offsets of 0 pass.
  EXPECT_EQ(vlkmAdd_mam_32f_L(pp, -4, 16, 4, f, 16, 4, ppd, 0, 0, 4, 2, 2, 2), vlkStatusBadStride);
  EXPECT_EQ(vlkmAdd_mam_32f_L(pp, -4, 16, 4, f, 16, 4, ppd, 0, 16, 4, 2, 2, 2), vlkStatusBadPtrOffset);
  EXPECT_EQ(vlkmAdd_tam_32f_L(pp, -4, 16, 4, f, 16, 4, ppd, 0, 0, 4, 2, 2, 2), vlkStatusBadStride);
  EXPECT_EQ(vlkmAdd_tam_32f_L(pp, -4, 16, 4, f, 16, 4, ppd, 0, 16, 4, 2, 2, 2), vlkStatusBadPtrOffset);
  // The single operand's offset is checked in the pointer-per-element layout.
  EXPECT_EQ(vlkmAdd_mam_32f_P(pp, 0, 64, pp, 2, ppd, 0, 64, 2, 2, 2), vlkStatusBadPtrOffset);
  EXPECT_EQ(vlkmAdd_tam_32f_P(pp, 0, 64, pp, 2, ppd, 0, 64, 2, 2, 2), vlkStatusBadPtrOffset);
  EXPECT_EQ(vlkmAdd_tt_32f_P(pp, 0, pp, 2, ppd, 0, 2, 2), vlkStatusBadPtrOffset);
  EXPECT_EQ(vlkmAdd_tt_32f_P(pp, 0, pp, 0, ppd, 0, 2, 2), vlkStatusOk);
  // Null before sizes, sizes before strides.
  EXPECT_EQ(vlkmAdd_tt_32f(f, 16, 4, nullptr, 16, 4, f, 16, 4, 2, 0), vlkStatusNullPointer);
  EXPECT_EQ(vlkmAdd_tt_32f(f, -16, 4, f, 16, 4, f, 16, 4, 2, 0), vlkStatusBadSize);
  double d[8] = {};
  const double* dp[4] = {d, d, d, d};
  double* dpd[4] = {d, d, d, d};
  EXPECT_EQ(vlkmAdd_mm_64f_P(dp, 0, dp, 6, dpd, 0, 2, 2), vlkStatusBadPtrOffset);
  EXPECT_EQ(vlkmAdd_tm_64f_P(dp, 0, dp, 6, dpd, 0, 2, 2), vlkStatusBadPtrOffset);
  EXPECT_EQ(vlkmSub_mm_64f(d, 16, 12, d, 16, 8, d, 16, 8, 2, 1), vlkStatusBadStride);
  EXPECT_EQ(vlkmSub_mm_64f(d, 16, 16, d, 16, 8, d, 16, 8, 1, 1), vlkStatusOk);
  EXPECT_EQ(vlkmSub_tm_64f(d, 16, 12, d, 16, 8, d, 16, 8, 2, 1), vlkStatusBadStride);
  EXPECT_EQ(vlkmSub_tm_64f(d, 16, 16, d, 16, 8, d, 16, 8, 1, 1), vlkStatusOk);
}

// ---- in place and overlap -------------------------------------------------------------
// Destination the same memory as a plain source in its shape: the element-wise
// result on every path and layout. A transposed source is covered by the
// overlap cases below.
TYPED_TEST(MaddTyped, InPlaceOnAPlainSourceIsExact) {
  using T = TypeParam;
  std::mt19937 g(3);
  for (int threads : {1, 4}) {
    this->threads(threads);
    for (const auto& e : exports<T>())
      for (int n : {2, 3, 4, 5, 6, 7})
        for (int count : {1, 3, 200}) {
          if (!isArray(e.d) && count > 1) continue;
          for (int which : {1, 2}) {
            if (!inPlaceOnPlain(e, which)) continue;
            Variant v;
            v.rowGap = 1;
            v.lead = 1;
            inPlaceOnce(e, n, count, which, v, g);
          }
        }
  }
}

// In place over either source, every export and square order 1 to 12: a
// destination that is the same memory as the source (same base or pointer
// array, offset and strides; a single source with count 1) gives the bits of
// the separate call, plain and strided elements, both roads.
TYPED_TEST(MaddTyped, InPlaceOverEitherSourceEqualsTheSeparateCall) {
  using T = TypeParam;
  std::mt19937 g(8);
  auto one = [&](const Export<T>& e, int which, int n, int count, int gap) {
    Variant v;
    v.gap1 = v.gap2 = v.gapd = e.layout == Layout::P ? 0 : gap;
    v.rowGap = 1, v.objGap = 1, v.lead = 1, v.shuffle = true;
    Call<T> k(e, n, n, count, v);
    fillRandom(k.s1, g);
    fillRandom(k.s2, g);
    ASSERT_EQ(e.f(k.args()), vlkStatusOk);
    Args<T> x = k.args();
    const vt::Group<T> src = which == 1 ? x.a : x.b;
    x.d.p = src.p, x.d.pp = src.pp, x.d.row = src.row, x.d.el = src.el, x.d.off = src.off;
    if (count > 1 || src.obj > 0) x.d.obj = src.obj;
    ASSERT_EQ(e.f(x), vlkStatusOk);
    const auto& out = which == 1 ? k.s1 : k.s2;
    int bad = 0;
    for (int m = 0; m < count; ++m)
      for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
          if (!vt::sameBits(out.get(m, r, c), k.d.get(m, r, c)) && bad++ < 3)
            ADD_FAILURE() << e.name << " in place over src" << which << " n=" << n << " count=" << count
                          << " gap=" << gap << " at m=" << m << " r=" << r << " c=" << c;
  };
  for (const auto& e : exports<T>())
    for (int which : {1, 2}) {
      if (!inPlaceOver(e, which)) continue;
      const bool arraySrc = which == 1 ? src1Array(e.d) : src2Array(e.d);
      const int count = isArray(e.d) && arraySrc ? 3 : 1;
      this->threads(1);
      for (int n = 1; n <= 12; ++n)
        for (int gap : {0, 1}) one(e, which, n, count, gap);
      if (count > 1) {
        this->threads(4);
        for (int n : {5, 12}) one(e, which, n, 160, 0);
      }
    }
}

// Destination the same memory as a transposed source of square matrices (the
// first one where both are): the results go in mirror pairs, so every path
// gives the separate result.
struct MirrorCase {
  const char* name;
  int n, gap, count, lead;  // order, element gap of the operands, objects, pointer offset in elements
};

template <class T>
void expectMirror(const MirrorCase& mc) {
  const auto& e = find<T>(mc.name);
  Variant v;
  v.gap1 = v.gap2 = v.gapd = mc.gap;
  v.rowGap = 1;
  v.lead = mc.lead;
  Call<T> k(e, mc.n, mc.n, mc.count, v);
  std::mt19937 g(5);
  fillSmall(k.s1, g);
  fillSmall(k.s2, g);
  const auto a = vt::denseAll(k.s1), b = vt::denseAll(k.s2);
  Args<T> x = k.args();
  const bool overFirst = transA(e.d);
  x.d = overFirst ? x.a : x.b;
  if (x.d.obj == 0) x.d.obj = 1 << 20;  // a single source: any valid destination object stride
  ASSERT_EQ(e.f(x), vlkStatusOk);
  expectResult(e, k, overFirst ? k.s1 : k.s2, a, b, std::string(mc.name) + " n=" + std::to_string(mc.n));
}

TEST(MaddOverlap, DestinationOverTheTransposedSource) {
  const MirrorCase f32[] = {
      // over the second source
      {"vlkmSub_mat_32f", 4, 1, 1, 0},  {"vlkmSub_mat_32f", 7, 1, 1, 0},    // strided kernels
      {"vlkmSub_mat_32f", 3, 0, 1, 0},  {"vlkmSub_mat_32f", 6, 0, 1, 0},    // contiguous float mat
      {"vlkmSub_mata_32f", 7, 0, 1, 0}, {"vlkmSub_mata_32f", 3, 0, 1, 0},
      {"vlkmSub_mta_32f", 3, 0, 1, 0},  {"vlkmSub_mt_32f", 5, 1, 1, 0},
      {"vlkmSub_mat_32f_P", 4, 0, 1, 0}, {"vlkmSub_mata_32f_P", 5, 0, 1, 0},
      {"vlkmSub_mt_32f_P", 2, 0, 1, 0}, {"vlkmSub_mt_32f_P", 7, 0, 1, 0},   // general path
      {"vlkmSub_mt_32f_P", 3, 0, 1, 0},  {"vlkmSub_mt_32f_P", 6, 0, 1, 0},  // unrolled orders
      {"vlkmSub_mta_32f_P", 4, 0, 1, 0}, {"vlkmSub_mta_32f_P", 8, 0, 1, 0},
      // over the first source
      {"vlkmSub_tm_32f", 3, 0, 1, 1},    {"vlkmSub_tm_32f", 6, 0, 1, 1},
      {"vlkmSub_tm_32f", 4, 1, 1, 1},    {"vlkmSub_tm_32f", 7, 0, 1, 1},
      {"vlkmAdd_tam_32f", 4, 0, 2, 1},   {"vlkmAdd_tam_32f", 4, 1, 2, 1},
      {"vlkmAdd_tam_32f_L", 5, 0, 2, 1}, {"vlkmSub_tama_32f_L", 2, 0, 2, 1},
      {"vlkmSub_tama_32f_P", 6, 0, 2, 1}, {"vlkmSub_tama_32f_P", 7, 0, 2, 1},
      {"vlkmAdd_tt_32f_P", 3, 0, 1, 1},  {"vlkmSub_tat_32f", 5, 0, 3, 1},
      {"vlkmSub_tata_32f_L", 3, 1, 2, 1}, {"vlkmAdd_tata_32f", 8, 0, 2, 1},
  };
  for (const auto& mc : f32) expectMirror<float>(mc);
  const MirrorCase f64[] = {
      {"vlkmSub_mat_64f", 5, 1, 1, 0},   {"vlkmSub_mta_64f", 6, 0, 1, 0},  {"vlkmSub_mt_64f_P", 5, 0, 1, 0},
      {"vlkmSub_mta_64f_P", 7, 0, 1, 0},
      {"vlkmAdd_tm_64f", 5, 0, 1, 1},    {"vlkmSub_tam_64f", 6, 0, 2, 1},  {"vlkmSub_tam_64f", 6, 2, 2, 1},
      {"vlkmAdd_tat_64f_P", 4, 0, 2, 1}, {"vlkmSub_tt_64f", 7, 0, 1, 1},
  };
  for (const auto& mc : f64) expectMirror<double>(mc);
}

// Destination object 0 over the single operand of an array call (three square
// objects): objects of order 3 to 6 on the paths that read the single operand
// once (contiguous transposed-first kernels, pointer-per-element kernels) use
// its values read before the first store; element by element, later objects
// meet the values object 0 stored there.
TEST(MaddOverlap, DestinationOverTheSingleOperand) {
  struct Case {
    const char* name;
    int n, gap;
    bool readOnce;
  };
  const Case cases[] = {
      {"vlkmAdd_mam_32f", 4, 1, false},  {"vlkmSub_mam_32f", 7, 1, false},  {"vlkmSub_mma_32f", 3, 1, false},
      {"vlkmSub_mta_32f", 5, 1, false},  {"vlkmAdd_mam_32f_P", 4, 0, true}, {"vlkmSub_mma_32f_P", 6, 0, true},
      {"vlkmSub_mta_32f_P", 3, 0, true}, {"vlkmAdd_mam_32f_P", 7, 0, false}, {"vlkmSub_mma_32f_P", 2, 0, false},
      {"vlkmAdd_tam_32f", 4, 0, true},   {"vlkmAdd_tam_32f", 4, 1, false},  {"vlkmSub_tma_32f", 3, 0, true},
      {"vlkmSub_tam_32f", 7, 0, false},  {"vlkmSub_tat_32f_P", 5, 0, true}, {"vlkmSub_tam_32f_P", 2, 0, false},
      {"vlkmSub_tta_32f", 6, 0, true},   {"vlkmAdd_tam_32f_L", 6, 2, false},
  };
  for (const auto& cs : cases) {
    const auto& e = find<float>(cs.name);
    Variant v;
    v.gap1 = v.gap2 = v.gapd = cs.gap;
    Call<float> k(e, cs.n, cs.n, 3, v);
    std::mt19937 g(6);
    fillSmall(k.s1, g);
    fillSmall(k.s2, g);
    fillSmall(k.d, g);
    auto a = vt::denseAll(k.s1), b = vt::denseAll(k.s2);
    const auto single0 = k.d.dense(0);
    Args<float> x = k.args();
    vt::Group<float>& single = src1Array(e.d) ? x.b : x.a;
    single.p = x.d.p, single.pp = x.d.pp, single.row = x.d.row, single.el = x.d.el, single.off = x.d.off;
    ASSERT_EQ(e.f(x), vlkStatusOk);
    // The single operand is stored in the destination's (square) shape.
    auto& one = src1Array(e.d) ? b : a;
    const int n = cs.n;
    for (int m = 0; m < 3; ++m) {
      one[0] = (m == 0 || cs.readOnce) ? single0 : k.d.dense(0);
      for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
          const auto [p, q] = sourcesAt(e, a, b, n, n, m, r, c);
          EXPECT_EQ(k.d.get(m, r, c), expected(e, p, q))
              << cs.name << " n=" << n << " m=" << m << " r=" << r << " c=" << c;
        }
    }
  }
}

}  // namespace
