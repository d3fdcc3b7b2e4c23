// Copy between layouts: every pair and element type against a copy made with
// the address formulas alone, bit for bit; canaries and guard pages; the
// argument tests and their order; the element order seen by overlapping calls.
#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "checkorder.h"
#include "groups.h"
#include "vt.h"

namespace {

using vt::Layout;
constexpr Layout kLayouts[] = {Layout::S, Layout::L, Layout::P};

using vt::Group;
using vt::groupOf;

// Sizes: a vector array is a one-row operand of `w` elements.
struct Sizes {
  bool vec;
  int w, h, count;
};

#define SRC_M_S s.cp(), s.obj, s.row, s.el
#define SRC_M_L s.cpp(), s.off, s.row, s.el
#define SRC_M_P s.cpp(), s.off, s.obj
#define SRC_V_S s.cp(), s.obj, s.el
#define SRC_V_L s.cpp(), s.off, s.el
#define SRC_V_P s.cpp(), s.off, s.obj
#define DST_M_S d.p, d.obj, d.row, d.el
#define DST_M_L d.pp, d.off, d.row, d.el
#define DST_M_P d.pp, d.off, d.obj
#define DST_V_S d.p, d.obj, d.el
#define DST_V_L d.pp, d.off, d.el
#define DST_V_P d.pp, d.off, d.obj
#define PAIR(TY, X, Y)                                                                               \
  if (a == Layout::X && b == Layout::Y)                                                              \
    return z.vec ? vlkmCopy_va_##TY##_##X##Y(SRC_V_##X, DST_V_##Y, z.w, z.count)                     \
                 : vlkmCopy_ma_##TY##_##X##Y(SRC_M_##X, DST_M_##Y, z.w, z.h, z.count);
#define ALL_PAIRS(TY)                                                                                \
  PAIR(TY, S, S) PAIR(TY, S, L) PAIR(TY, S, P) PAIR(TY, L, S) PAIR(TY, L, L) PAIR(TY, L, P)          \
  PAIR(TY, P, S) PAIR(TY, P, L) PAIR(TY, P, P)

template <class T>
VlkStatusCode callCopy(Layout a, const Group<T>& s, Layout b, const Group<T>& d, const Sizes& z) {
  if constexpr (sizeof(T) == 4) {
    ALL_PAIRS(32f)
  } else {
    ALL_PAIRS(64f)
  }
  return 1;
}

template <class T>
class CopyTest : public vt::ThreadsFixture {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(CopyTest, Types);

using vt::anyValue;
using vt::randomShape;

// One call: every element of dst holds the bits of src's, src unchanged,
// dst's canaries intact.
template <class T>
void expectCopied(Layout a, const vt::Operand<T>& src, Layout b, const vt::Operand<T>& dst, const Sizes& z) {
  const auto before = src.snapshot();
  const std::string what = std::string(z.vec ? "va " : "ma ") + src.shape().str() + " -> " + dst.shape().str();
  const long long q = vt::queriesDuring(
      [&] { ASSERT_EQ(callCopy(a, groupOf(src), b, groupOf(dst), z), vlkStatusOk) << what; });
  EXPECT_EQ(q, 0);
  for (int m = 0; m < z.count; ++m)
    for (int r = 0; r < z.h; ++r)
      for (int c = 0; c < z.w; ++c)
        ASSERT_EQ(vt::bits(dst.get(m, r, c)), vt::bits(src.get(m, r, c))) << what << " at " << m << r << c;
  EXPECT_TRUE(src.snapshot() == before) << what;
  EXPECT_TRUE(dst.canariesIntact()) << what;
}

TYPED_TEST(CopyTest, EveryPairMovesEveryElementBitForBit) {
  using T = TypeParam;
  std::mt19937 g(3);
  this->threads(4);  // always serial, whatever the thread count
  for (bool vec : {false, true})
    for (Layout a : kLayouts)
      for (Layout b : kLayouts)
        for (int round = 0; round < 12; ++round) {
          const int w = 1 + int(g() % 7), h = vec ? 1 : 1 + int(g() % 6), count = 1 + int(g() % 5);
          vt::Operand<T> src(randomShape(g, a, h, w, count)), dst(randomShape(g, b, h, w, count));
          src.fill([&](int, int, int) { return anyValue<T>(g); });
          dst.fill([&](int, int, int) { return vt::pattern<T>(g); });
          expectCopied(a, src, b, dst, Sizes{vec, w, h, count});
        }
}

// The pointer layouts' arrangements as callers keep them on either side
// (vt::pointerArrangements, the i-th of one layout with the i-th of the
// other), counts that end in a partial lane; in place.
TYPED_TEST(CopyTest, PointerLayoutArrangementsMoveEveryElement) {
  using T = TypeParam;
  std::mt19937 g(31);
  this->threads(1);
  auto of = [](Layout l) {
    std::vector<vt::Arrangement> v;
    for (const auto& a : vt::pointerArrangements())
      if (a.layout == l) v.push_back(a);
    if (l == Layout::S) v.push_back({Layout::S, false, false, 0, 0});
    return v;
  };
  for (bool vec : {false, true})
    for (Layout a : kLayouts)
      for (Layout b : kLayouts) {
        if (a == Layout::S && b == Layout::S) continue;
        const auto as = of(a), bs = of(b);
        for (std::size_t i = 0; i < std::max(as.size(), bs.size()); ++i)
          for (int n : {2, 3, 4, 5, 7})
            for (int count : vt::laneCounts()) {
              const int w = n, h = vec ? 1 : n;
              vt::Shape ss, ds;
              ss.rows = ds.rows = h, ss.cols = ds.cols = w, ss.count = ds.count = count, ss.seed = 7, ds.seed = 8;
              as[i % as.size()].apply(ss);
              bs[i % bs.size()].apply(ds);
              vt::Operand<T> src(ss), dst(ds);
              src.fill([&](int, int, int) { return anyValue<T>(g); });
              dst.fill([&](int, int, int) { return vt::pattern<T>(g); });
              expectCopied(a, src, b, dst, Sizes{vec, w, h, count});
              if (a != b) continue;
              const auto before = src.snapshot();
              ASSERT_EQ(callCopy(a, groupOf(src), a, groupOf(src), Sizes{vec, w, h, count}), vlkStatusOk);
              EXPECT_TRUE(src.snapshot() == before) << src.shape().str() << " in place";
            }
      }
}

// Ids of the bad arguments of the order tables.
enum Bad { Null, Size, Count, SrcInner, DstInner, SrcOff, DstOff, SrcObj, DstObj };

// The order of the tests of one Copy export: pointers, sizes, count; the row
// and element strides of S and L groups; the offsets of L and P groups; the
// object strides of S and P groups (for two or more objects). The float
// vector copies from S or L into P test the offsets first.
std::vector<vt::Step> copyOrder(Layout a, Layout b, bool vec, bool is32) {
  std::vector<vt::Step> o = {{Null, vlkStatusNullPointer}, {Size, vlkStatusBadSize}, {Count, vlkStatusBadCount}};
  auto inner = [&] {
    if (a != Layout::P) o.push_back({SrcInner, vlkStatusBadStride});
    if (b != Layout::P) o.push_back({DstInner, vlkStatusBadStride});
  };
  auto offsets = [&] {
    if (a != Layout::S) o.push_back({SrcOff, vlkStatusBadPtrOffset});
    if (b != Layout::S) o.push_back({DstOff, vlkStatusBadPtrOffset});
  };
  if (vec && is32 && a != Layout::P && b == Layout::P) offsets(), inner();
  else inner(), offsets();
  if (a != Layout::L) o.push_back({SrcObj, vlkStatusBadStride});
  if (b != Layout::L) o.push_back({DstObj, vlkStatusBadStride});
  return o;
}

TYPED_TEST(CopyTest, ArgumentTestsComeInTheirOrderAndChangeNothing) {
  using T = TypeParam;
  for (bool vec : {false, true})
    for (Layout a : kLayouts)
      for (Layout b : kLayouts) {
        const int w = 3, h = vec ? 1 : 2, count = 2;
        vt::Shape ss{a, h, w, count}, ds{b, h, w, count};
        vt::Operand<T> src(ss), dst(ds);
        const auto before = dst.snapshot();
        int k = 0;
        auto call = [&](const std::vector<int>& bad) {
          Group<T> s = groupOf(src), d = groupOf(dst);
          Sizes z{vec, w, h, count};
          ++k;
          if (vt::has(bad, Null)) (k % 2 ? s.p : d.p) = nullptr, (k % 2 ? s.pp : d.pp) = nullptr;
          if (vt::has(bad, Size)) (vec || k % 2 ? z.w : z.h) = -(k % 2);
          if (vt::has(bad, Count)) z.count = -(k % 2);
          if (vt::has(bad, SrcInner)) (vec || k % 2 ? s.el : s.row) = vt::badStride<T>(k);
          if (vt::has(bad, DstInner)) (vec || k % 2 ? d.el : d.row) = vt::badStride<T>(k);
          if (vt::has(bad, SrcOff)) s.off = vt::badOffset<T>(k);
          if (vt::has(bad, DstOff)) d.off = vt::badOffset<T>(k);
          if (vt::has(bad, SrcObj)) s.obj = vt::badStride<T>(k);
          if (vt::has(bad, DstObj)) d.obj = vt::badStride<T>(k);
          const VlkStatusCode st = callCopy(a, s, b, d, z);
          EXPECT_TRUE(dst.snapshot() == before);
          return st;
        };
        vt::expectOrder(copyOrder(a, b, vec, sizeof(T) == 4), call,
                        std::string(vec ? "va " : "ma ") + vt::name(a) + vt::name(b));
      }
}

// One object: the object strides are neither tested nor used.
TYPED_TEST(CopyTest, SingleObjectIgnoresObjectStrides) {
  using T = TypeParam;
  std::mt19937 g(9);
  for (bool vec : {false, true})
    for (Layout a : kLayouts)
      for (Layout b : kLayouts)
        for (int objStride : {0, -7, 3}) {
          const int w = 3, h = vec ? 1 : 2;
          vt::Operand<T> src(vt::Shape{a, h, w, 1}), dst(vt::Shape{b, h, w, 1});
          src.fill([&](int, int, int) { return vt::pattern<T>(g); });
          Group<T> s = groupOf(src), d = groupOf(dst);
          s.obj = d.obj = objStride;
          ASSERT_EQ(callCopy(a, s, b, d, Sizes{vec, w, h, 1}), vlkStatusOk);
          for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) EXPECT_EQ(vt::bits(dst.get(0, r, c)), vt::bits(src.get(0, r, c)));
          EXPECT_TRUE(dst.canariesIntact());
          // Two objects with the same strides fail in the groups that have one.
          if (a != Layout::L || b != Layout::L) {
            EXPECT_EQ(callCopy(a, s, b, d, Sizes{vec, w, h, 2}), vlkStatusBadStride);
          }
        }
}

// Overlap follows the element order: each element is read, then written,
// before the next one is read. A destination one element past the source
// therefore spreads the first element; the same operand twice changes nothing.
TYPED_TEST(CopyTest, OverlapFollowsElementOrder) {
  using T = TypeParam;
  std::mt19937 g(4);
  const int n = 7;
  vt::Plain<T> buf(n + 1);
  std::vector<T> ref(n + 1);
  for (int i = 0; i <= n; ++i) buf.set(i, ref[i] = vt::pattern<T>(g));
  const int es = int(sizeof(T));
  Group<T> s, d;
  s.p = buf.data(), s.el = es, s.obj = n * es;
  d = s, d.p = buf.data() + 1;
  ASSERT_EQ(callCopy(Layout::S, s, Layout::S, d, Sizes{true, n, 1, 1}), vlkStatusOk);
  for (int i = 0; i < n; ++i) ref[i + 1] = ref[i];  // element by element, in index order
  for (int i = 0; i <= n; ++i) EXPECT_EQ(vt::bits(buf.get(i)), vt::bits(ref[i])) << i;

  vt::Operand<T> same(vt::Shape{Layout::L, 3, 4, 3, 1, 1, 1, 1, true});
  same.fill([&](int, int, int) { return anyValue<T>(g); });
  const auto before = same.snapshot();
  ASSERT_EQ(callCopy(Layout::L, groupOf(same), Layout::L, groupOf(same), Sizes{false, 4, 3, 3}), vlkStatusOk);
  EXPECT_TRUE(same.snapshot() == before);
}

// A pointer-per-element destination of 2 x 3 matrices: every entry, advanced
// by the offset and m object strides, receives its element.
TYPED_TEST(CopyTest, PointerPerElementDestinationUsesEveryEntry) {
  using T = TypeParam;
  const int es = int(sizeof(T)), count = 2;
  std::vector<T> mem(2 + 6 * 8, T(-3));
  std::vector<T*> pp(6);
  for (int k = 0; k < 6; ++k) pp[k] = mem.data() + (5 - k) * 8;  // positions stored backwards
  vt::Operand<T> src(vt::Shape{Layout::S, 2, 3, count});
  src.fill([](int m, int r, int c) { return T(100 * m + 10 * r + c); });
  Group<T> s = groupOf(src), d;
  d.pp = pp.data(), d.off = 2 * es, d.obj = 3 * es;
  ASSERT_EQ(callCopy(Layout::S, s, Layout::P, d, Sizes{false, 3, 2, count}), vlkStatusOk);
  for (int m = 0; m < count; ++m)
    for (int k = 0; k < 6; ++k) EXPECT_EQ(pp[k][2 + 3 * m], T(100 * m + 10 * (k / 3) + k % 3));
  EXPECT_EQ(mem[0], T(-3));
  EXPECT_EQ(mem[1], T(-3));
}

// Arrays larger than any cache, objects back to back: every element arrives,
// and the same call over the very same memory leaves it as it was.
TEST(CopyLarge, ArraysBeyondTheCachesMoveEveryElement) {
  const int count = 1 << 21, n = 6;  // 48 MiB of floats
  std::vector<float> src(std::size_t(count) * n), dst(src.size(), 0.0f);
  std::mt19937 g(12);
  for (auto& v : src) v = vt::pattern<float>(g);
  ASSERT_EQ(vlkmCopy_va_32f_SS(src.data(), n * 4, 4, dst.data(), n * 4, 4, n, count), vlkStatusOk);
  EXPECT_TRUE(std::memcmp(src.data(), dst.data(), src.size() * sizeof(float)) == 0);
  const std::vector<float> before = src;
  ASSERT_EQ(vlkmCopy_va_32f_SS(src.data(), n * 4, 4, src.data(), n * 4, 4, n, count), vlkStatusOk);
  EXPECT_TRUE(std::memcmp(src.data(), before.data(), src.size() * sizeof(float)) == 0);
}

}  // namespace
