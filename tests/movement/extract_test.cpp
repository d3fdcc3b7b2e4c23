// Extract into dense storage: every form and element type against the dense
// positions computed from the address formulas, bit for bit, with the dense
// destination ending at a guard page; the argument tests and their order; the
// position-major order of pointer-per-element arrays seen by an overlapping call.
#include <random>
#include <vector>

#include "checkorder.h"
#include "groups.h"
#include "vt.h"

namespace {

using vt::Group;
using vt::Layout;

enum class Kind { m, t, v, ma, ta, va };
constexpr Kind kKinds[] = {Kind::m, Kind::t, Kind::v, Kind::ma, Kind::ta, Kind::va};
const char* name(Kind k) {
  static const char* n[] = {"m", "t", "v", "ma", "ta", "va"};
  return n[int(k)];
}
bool isArray(Kind k) { return k == Kind::ma || k == Kind::ta || k == Kind::va; }
bool isVector(Kind k) { return k == Kind::v || k == Kind::va; }
bool isTransposed(Kind k) { return k == Kind::t || k == Kind::ta; }

#define SINGLE(TY, K)                                                                                  \
  if (k == Kind::K) return l == Layout::P ? vlkmExtract_##K##_##TY##_P(s.cpp(), s.off, dst, w, h)        \
                                          : vlkmExtract_##K##_##TY(s.cp(), s.row, s.el, dst, w, h);
#define ARRAY(TY, K)                                                                                      \
  if (k == Kind::K) {                                                                                     \
    if (l == Layout::S) return vlkmExtract_##K##_##TY(s.cp(), s.obj, s.row, s.el, dst, w, h, count);      \
    if (l == Layout::L) return vlkmExtract_##K##_##TY##_L(s.cpp(), s.off, s.row, s.el, dst, w, h, count); \
    return vlkmExtract_##K##_##TY##_P(s.cpp(), s.off, s.obj, dst, w, h, count);                           \
  }
#define ALL(TY)                                                                                           \
  SINGLE(TY, m) SINGLE(TY, t) ARRAY(TY, ma) ARRAY(TY, ta)                                           \
  if (k == Kind::v) return l == Layout::P ? vlkmExtract_v_##TY##_P(s.cpp(), s.off, dst, w)                \
                                          : vlkmExtract_v_##TY(s.cp(), s.el, dst, w);                     \
  if (l == Layout::S) return vlkmExtract_va_##TY(s.cp(), s.obj, s.el, dst, w, count);                     \
  if (l == Layout::L) return vlkmExtract_va_##TY##_L(s.cpp(), s.off, s.el, dst, w, count);                \
  return vlkmExtract_va_##TY##_P(s.cpp(), s.off, s.obj, dst, w, count);

// Vectors: w is the length (h is 1).
template <class T>
VlkStatusCode callExtract(Kind k, Layout l, const Group<T>& s, T* dst, int w, int h, int count) {
  if constexpr (sizeof(T) == 4) {
    ALL(32f)
  } else {
    ALL(64f)
  }
}

std::vector<Layout> layoutsOf(Kind k) {
  if (isArray(k)) return {Layout::S, Layout::L, Layout::P};
  return {Layout::S, Layout::P};
}

template <class T>
class ExtractTest : public ::testing::Test {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(ExtractTest, Types);

// One call into a dense destination ending at a guard page: result element
// (r, c) of object m at (m * h + r) * w + c, the source unchanged.
template <class T>
void expectExtracted(Kind k, Layout l, const vt::Operand<T>& src, int w, int h, int count) {
  const bool tr = isTransposed(k);
  const auto before = src.snapshot();
  vt::Plain<T> dst(std::size_t(count) * w * h);
  const std::string what = std::string(name(k)) + " " + src.shape().str();
  ASSERT_EQ(callExtract(k, l, vt::groupOf(src), dst.data(), w, h, count), vlkStatusOk) << what;
  for (int m = 0; m < count; ++m)
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) {
        const T want = tr ? src.get(m, c, r) : src.get(m, r, c);
        ASSERT_EQ(vt::bits(dst.get((std::size_t(m) * h + r) * w + c)), vt::bits(want)) << what;
      }
  EXPECT_TRUE(src.snapshot() == before) << what;
}

TYPED_TEST(ExtractTest, EveryFormFillsTheDenseDestination) {
  using T = TypeParam;
  std::mt19937 g(21);
  for (Kind k : kKinds)
    for (Layout l : layoutsOf(k))
      for (int round = 0; round < 12; ++round) {
        const int w = 1 + int(g() % 7), h = isVector(k) ? 1 : 1 + int(g() % 6);
        const int count = isArray(k) ? 1 + int(g() % 5) : 1;
        // A transposed source is stored with w rows and h columns.
        const bool tr = isTransposed(k);
        vt::Operand<T> src(vt::randomShape(g, l, tr ? w : h, tr ? h : w, count));
        src.fill([&](int, int, int) { return vt::anyValue<T>(g); });
        expectExtracted(k, l, src, w, h, count);
      }
}

// The pointer layouts' arrangements as callers keep them
// (vt::pointerArrangements), counts that end in a partial lane.
TYPED_TEST(ExtractTest, PointerLayoutArrangementsFillTheDenseDestination) {
  using T = TypeParam;
  std::mt19937 g(23);
  for (Kind k : {Kind::ma, Kind::ta, Kind::va})
    for (const vt::Arrangement& a : vt::pointerArrangements())
      for (int n : {2, 3, 4, 5, 7})
        for (int count : vt::laneCounts()) {
          const int w = n, h = isVector(k) ? 1 : n == 5 ? 3 : n;
          const bool tr = isTransposed(k);
          vt::Shape sh;
          a.apply(sh);
          sh.rows = tr ? w : h, sh.cols = tr ? h : w, sh.count = count, sh.seed = unsigned(n + count);
          vt::Operand<T> src(sh);
          src.fill([&](int, int, int) { return vt::anyValue<T>(g); });
          expectExtracted(k, a.layout, src, w, h, count);
        }
}

// A stored 2 x 3 matrix read transposed: 3 rows of 2, stored columns in turn.
TYPED_TEST(ExtractTest, TransposedSourceIsWrittenAsItsTranspose) {
  using T = TypeParam;
  const T stored[2][3] = {{1, 2, 3}, {4, 5, 6}};
  T out[6];
  const int es = int(sizeof(T));
  ASSERT_EQ(callExtract(Kind::t, Layout::S, Group<T>{const_cast<T*>(&stored[0][0]), nullptr, 0, 3 * es, es, 0}, out, 2, 3, 1),
            vlkStatusOk);
  const T want[6] = {1, 4, 2, 5, 3, 6};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i], want[i]) << i;
}

enum Bad { Null, Size, Count, SrcInner, SrcOff, SrcObj };

// The order of the tests of one Extract export. Arrays: pointers, sizes,
// count, then the offset and the strides, the object stride whatever count
// is. Single objects: pointers, sizes, strides or offset; the P forms test the
// sizes first, except the float vector.
std::vector<vt::Step> extractOrder(Kind k, Layout l, bool is32) {
  const vt::Step null{Null, vlkStatusNullPointer}, size{Size, vlkStatusBadSize}, count{Count, vlkStatusBadCount},
      inner{SrcInner, vlkStatusBadStride}, off{SrcOff, vlkStatusBadPtrOffset}, obj{SrcObj, vlkStatusBadStride};
  if (!isArray(k)) {
    if (l == Layout::S) return {null, size, inner};
    if (k == Kind::v && is32) return {null, size, off};
    return {size, null, off};
  }
  if (l == Layout::S) return {null, size, count, obj, inner};
  if (l == Layout::L) return {null, size, count, off, inner};
  return {null, size, count, off, obj};
}

TYPED_TEST(ExtractTest, ArgumentTestsComeInTheirOrderAndChangeNothing) {
  using T = TypeParam;
  for (Kind k : kKinds)
    for (Layout l : layoutsOf(k)) {
      const int w = 3, h = isVector(k) ? 1 : 2;
      vt::Operand<T> src(vt::Shape{l, h, w, 1});  // one object: its stride is still tested
      vt::Plain<T> dst(std::size_t(w) * h);
      int n = 0;
      auto call = [&](const std::vector<int>& bad) {
        Group<T> s = vt::groupOf(src);
        T* d = dst.data();
        int ww = w, hh = h, count = 1;
        ++n;
        if (vt::has(bad, Null)) {
          if (n % 2) s.p = nullptr, s.pp = nullptr;
          else d = nullptr;
        }
        if (vt::has(bad, Size)) (isVector(k) || n % 2 ? ww : hh) = -(n % 2);
        if (vt::has(bad, Count)) count = -(n % 2);
        if (vt::has(bad, SrcInner)) (isVector(k) || n % 2 ? s.el : s.row) = vt::badStride<T>(n);
        if (vt::has(bad, SrcOff)) s.off = vt::badOffset<T>(n);
        if (vt::has(bad, SrcObj)) s.obj = vt::badStride<T>(n);
        const VlkStatusCode st = callExtract(k, l, s, d, ww, hh, count);
        const vt::Bits<T> canary = vt::Bits<T>(~0ull) / 255 * vt::kCanary;
        for (int i = 0; i < w * h; ++i) EXPECT_EQ(vt::bits(dst.get(i)), canary);
        return st;
      };
      vt::expectOrder(extractOrder(k, l, sizeof(T) == 4), call, std::string(name(k)) + "_" + vt::name(l));
    }
}

// Pointer-per-element arrays read as stored walk the positions: entry p, then
// its element of every object, into pDst[m * N + p]. With the destination on
// top of the source this decides the outcome.
TYPED_TEST(ExtractTest, PointerPerElementArraysGoPositionMajor) {
  using T = TypeParam;
  const int es = int(sizeof(T)), n = 2, count = 2;
  std::vector<T> buf = {10, 11, 12, 13, 14, 15}, ref = buf;
  std::vector<const T*> pp = {buf.data(), buf.data() + 2};
  const int base[] = {0, 2};
  for (int p = 0; p < n; ++p)
    for (int m = 0; m < count; ++m) ref[m * n + p] = ref[base[p] + m];
  ASSERT_EQ(callExtract(Kind::va, Layout::P, Group<T>{nullptr, const_cast<T**>(pp.data()), es, 0, 0, 0}, buf.data(), n, 1,
                        count),
            vlkStatusOk);
  EXPECT_EQ(buf, ref);
  EXPECT_EQ(ref, (std::vector<T>{10, 11, 11, 13, 14, 15}));  // object-major would give 10 12 12 13
}

}  // namespace
