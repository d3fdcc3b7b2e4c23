// LoadIdentity: exact 1.0 and +0 patterns over any prior contents, in every
// layout, including the shapes and alignments of the float fast stores; only
// the matrix elements are written; the argument tests and their order; the
// row order seen by overlapping rows.
#include <random>
#include <vector>

#include "checkorder.h"
#include "groups.h"
#include "vt.h"

namespace {

using vt::Group;
using vt::Layout;

template <class T>
VlkStatusCode callIdentity(Layout l, const Group<T>& d, int w, int h, int count) {
  if constexpr (sizeof(T) == 4) {
    if (l == Layout::S) return vlkmLoadIdentity_ma_32f(d.p, d.obj, d.row, d.el, w, h, count);
    if (l == Layout::L) return vlkmLoadIdentity_ma_32f_L(d.pp, d.off, d.row, d.el, w, h, count);
    return vlkmLoadIdentity_ma_32f_P(d.pp, d.off, d.obj, w, h, count);
  } else {
    if (l == Layout::S) return vlkmLoadIdentity_ma_64f(d.p, d.obj, d.row, d.el, w, h, count);
    if (l == Layout::L) return vlkmLoadIdentity_ma_64f_L(d.pp, d.off, d.row, d.el, w, h, count);
    return vlkmLoadIdentity_ma_64f_P(d.pp, d.off, d.obj, w, h, count);
  }
}

template <class T>
class LoadIdentityTest : public ::testing::Test {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(LoadIdentityTest, Types);

template <class T>
void expectIdentity(const vt::Operand<T>& a, const std::string& what) {
  const vt::Shape& s = a.shape();
  const vt::Bits<T> one = sizeof(T) == 4 ? vt::Bits<T>(0x3f800000u) : vt::Bits<T>(0x3ff0000000000000ull);
  for (int m = 0; m < s.count; ++m)
    for (int r = 0; r < s.rows; ++r)
      for (int c = 0; c < s.cols; ++c)
        ASSERT_EQ(vt::bits(a.get(m, r, c)), r == c ? one : vt::Bits<T>(0)) << what << " at " << m << "," << r << "," << c;
  EXPECT_TRUE(a.canariesIntact()) << what;
}

// Shapes that reach each store pattern: 3 x 3 rows with and without a fourth
// float after them, 4 x 4 blocks aligned and not, odd and even counts, wide
// rows around 16-byte boundaries and rows off the 4-byte grid.
std::vector<vt::Shape> fastShapes(Layout l) {
  std::vector<vt::Shape> v;
  auto add = [&](int rows, int cols, int count, int rowGap, int objGap, int align) {
    vt::Shape s;
    s.layout = l, s.rows = rows, s.cols = cols, s.count = count, s.rowGap = rowGap, s.objGap = objGap, s.align = align;
    s.lead = l == Layout::S ? 0 : 1;
    v.push_back(s);
  };
  for (int count : {1, 2, 3}) {
    add(3, 3, count, 0, 0, 4);
    add(3, 3, count, 1, 2, 0);
    add(4, 4, count, 0, 0, 0);  // rows of 16 bytes, objects of 64: aligned blocks
    add(4, 4, count, 0, 1, 0);
    add(4, 4, count, 1, 0, 8);
    add(4, 4, count, 1, 1, 0);  // aligned base and objects, rows of 20 bytes
    add(13, 13, count, 3, 1, 4);  // every row 4 bytes past a 16-byte boundary
    add(2, 13, count, 3, 0, 2);   // rows off the 4-byte grid
    add(5, 11, count, 0, 0, 12);
    add(3, 8, count, 0, 0, 0);
    add(2, 14, count, 2, 0, 0);  // aligned rows with six elements after a group of eight
    add(2, 22, count, 0, 0, 0);
    add(3, 9, count, 0, 0, 4);
    add(5, 3, count, 0, 0, 0);
    add(3, 5, count, 0, 0, 0);
    add(1, 1, count, 0, 0, 0);
  }
  return v;
}

TYPED_TEST(LoadIdentityTest, WritesExactPatternsOverAnyContents) {
  using T = TypeParam;
  std::mt19937 g(8);
  const std::vector<T> sp = vt::specials<T>();
  for (Layout l : {Layout::S, Layout::L, Layout::P}) {
    std::vector<vt::Shape> shapes = fastShapes(l);
    for (int round = 0; round < 20; ++round)
      shapes.push_back(vt::randomShape(g, l, 1 + int(g() % 7), 1 + int(g() % 7), 1 + int(g() % 4)));
    for (const vt::Shape& s : shapes) {
      vt::Operand<T> a(s);
      int k = 0;
      a.fill([&](int, int, int) { return sp[k++ % sp.size()]; });  // -0, NaNs, ... everywhere before
      ASSERT_EQ(callIdentity(l, vt::groupOf(a), s.cols, s.rows, s.count), vlkStatusOk) << s.str();
      expectIdentity(a, s.str());
    }
  }
}

// The arrangements callers keep arrays in: the pointer layouts'
// (vt::pointerArrangements) and packed standard arrays; counts that end in a
// partial lane.
TYPED_TEST(LoadIdentityTest, ArrangementsOfEveryLayout) {
  using T = TypeParam;
  const std::vector<T> sp = vt::specials<T>();
  std::vector<vt::Arrangement> arrangements = vt::pointerArrangements();
  arrangements.push_back({Layout::S, false, false, 0, 0});
  for (const vt::Arrangement& ar : arrangements)
    for (int n : {2, 3, 4, 5, 6, 7, 9})
      for (int count : vt::laneCounts()) {
        vt::Shape s;
        ar.apply(s);
        s.rows = n, s.cols = n == 5 ? 3 : n, s.count = count, s.seed = unsigned(n + 3 * count);
        vt::Operand<T> a(s);
        int k = 0;
        a.fill([&](int, int, int) { return sp[k++ % sp.size()]; });
        ASSERT_EQ(callIdentity(ar.layout, vt::groupOf(a), s.cols, s.rows, s.count), vlkStatusOk) << s.str();
        expectIdentity(a, s.str());
      }
}

// One matrix: the object stride is neither tested nor used.
TYPED_TEST(LoadIdentityTest, SingleMatrixIgnoresObjectStride) {
  using T = TypeParam;
  for (Layout l : {Layout::S, Layout::L, Layout::P})
    for (int obj : {0, -3, 5}) {
      vt::Operand<T> a(vt::Shape{l, 4, 4, 1});
      vt::Group<T> d = vt::groupOf(a);
      d.obj = obj;
      ASSERT_EQ(callIdentity(l, d, 4, 4, 1), vlkStatusOk);
      expectIdentity(a, vt::name(l));
    }
}

enum Bad { Null, Size, Count, DstInner, DstOff, DstObj };

// Pointer, sizes, count, row and element strides, offset, and the object
// stride for two or more objects; the float pointer-per-element form tests
// its offset before the count.
std::vector<vt::Step> identityOrder(Layout l, bool is32) {
  const vt::Step null{Null, vlkStatusNullPointer}, size{Size, vlkStatusBadSize}, count{Count, vlkStatusBadCount},
      inner{DstInner, vlkStatusBadStride}, off{DstOff, vlkStatusBadPtrOffset}, obj{DstObj, vlkStatusBadStride};
  if (l == Layout::S) return {null, size, count, inner, obj};
  if (l == Layout::L) return {null, size, count, inner, off};
  if (is32) return {null, size, off, count, obj};
  return {null, size, count, off, obj};
}

TYPED_TEST(LoadIdentityTest, ArgumentTestsComeInTheirOrderAndWriteNothing) {
  using T = TypeParam;
  for (Layout l : {Layout::S, Layout::L, Layout::P}) {
    vt::Operand<T> a(vt::Shape{l, 2, 3, 2});
    const auto before = a.snapshot();
    int n = 0;
    auto call = [&](const std::vector<int>& bad) {
      vt::Group<T> d = vt::groupOf(a);
      int w = 3, h = 2, count = 2;
      ++n;
      if (vt::has(bad, Null)) d.p = nullptr, d.pp = nullptr;
      if (vt::has(bad, Size)) (n % 2 ? w : h) = -(n % 2);
      if (vt::has(bad, Count)) count = -(n % 2);
      if (vt::has(bad, DstInner)) (n % 2 ? d.el : d.row) = vt::badStride<T>(n);
      if (vt::has(bad, DstOff)) d.off = vt::badOffset<T>(n);
      if (vt::has(bad, DstObj)) d.obj = vt::badStride<T>(n);
      const VlkStatusCode st = callIdentity(l, d, w, h, count);
      EXPECT_TRUE(a.snapshot() == before);
      return st;
    };
    vt::expectOrder(identityOrder(l, sizeof(T) == 4), call, vt::name(l));
  }
}

// Rows that overlap in memory receive the writes row by row: each row is
// cleared, then its diagonal element set, before the next row is touched.
TYPED_TEST(LoadIdentityTest, OverlappingRowsFollowRowOrder) {
  using T = TypeParam;
  struct Case {
    int w, h, rowStep;  // row stride in elements
  };
  for (Case cs : {Case{3, 3, 1}, Case{4, 4, 1}, Case{4, 4, 2}, Case{10, 6, 3}, Case{5, 3, 2}}) {
    const int n = (cs.h - 1) * cs.rowStep + cs.w;
    vt::Plain<T> buf(std::size_t(n), 16 - (std::size_t(n) * sizeof(T)) % 16);  // starts 16-byte aligned
    std::vector<T> ref(n);
    for (int i = 0; i < n; ++i) buf.set(i, ref[i] = T(7));
    for (int r = 0; r < cs.h; ++r) {
      for (int c = 0; c < cs.w; ++c) ref[r * cs.rowStep + c] = T(0);
      if (r < cs.w) ref[r * cs.rowStep + r] = T(1);
    }
    const int es = int(sizeof(T));
    vt::Group<T> d;
    d.p = buf.data(), d.obj = n * es, d.row = cs.rowStep * es, d.el = es;
    ASSERT_EQ(callIdentity(Layout::S, d, cs.w, cs.h, 1), vlkStatusOk);
    for (int i = 0; i < n; ++i) EXPECT_EQ(vt::bits(buf.get(i)), vt::bits(ref[i])) << cs.w << "x" << cs.h << " at " << i;
  }
}

}  // namespace
