// Transpose: every export against the operands' own address formulas, bit for
// bit, over random layouts and over shapes and alignments that reach every
// path; in-place square orders; the check order; guards and canaries.
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "vt.h"

namespace {

using vt::Layout;

// The five exports of one element type.
template <class T>
struct Fn;
// Each export is named by pasting the tag into it, so 32f gives vlkmTranspose_m_32f and
// vlkmTranspose_m_32f_P. The tag need not be an identifier by itself; only the pasted result must
// be one. The primary template has no body, so a type without a line below fails to compile.
#define TRANSPOSE_FNS(Type, tag)                          \
  template <>                                             \
  struct Fn<Type> {                                       \
    static constexpr auto m = vlkmTranspose_m_##tag;      \
    static constexpr auto mP = vlkmTranspose_m_##tag##_P; \
    static constexpr auto ma = vlkmTranspose_ma_##tag;    \
    static constexpr auto maL = vlkmTranspose_ma_##tag##_L; \
    static constexpr auto maP = vlkmTranspose_ma_##tag##_P; \
  };
TRANSPOSE_FNS(float, 32f)
TRANSPOSE_FNS(double, 64f)
#undef TRANSPOSE_FNS

// Source s (h rows, w columns) into d (w rows, h columns), both of one layout.
// `single`: the single-matrix export on object 0 (standard form for S and L).
template <class T>
VlkStatusCode call(const vt::Operand<T>& s, const vt::Operand<T>& d, int w, int h, int count, bool single) {
  using F = Fn<T>;
  // The layout is read from the source alone, so both operands must be built with the same one.
  const Layout l = s.shape().layout;
  // count is not used on this path, so callers pass 1 with single and compare one object.
  if (single) {
    if (l == Layout::P) return F::mP(s.cpp(), s.ptrOffset(), w, h, d.pp(), d.ptrOffset());
    // For L this hands over the address of object 0 itself, so neither the pointer table nor its
    // offset takes part in the call.
    return F::m(reinterpret_cast<const T*>(s.addr(0, 0, 0)), s.rowStride(), s.elemStride(), w, h,
                reinterpret_cast<T*>(d.addr(0, 0, 0)), d.rowStride(), d.elemStride());
  }
  switch (l) {
    case Layout::S:
      return F::ma(s.p(), s.objStride(), s.rowStride(), s.elemStride(), w, h, d.p(), d.objStride(), d.rowStride(),
                   d.elemStride(), count);
    case Layout::L:
      return F::maL(s.cpp(), s.ptrOffset(), s.rowStride(), s.elemStride(), w, h, d.pp(), d.ptrOffset(),
                    d.rowStride(), d.elemStride(), count);
    // Reached by P. Elements are found through the table, so this form takes an object stride but
    // no row or element stride.
    default:
      return F::maP(s.cpp(), s.ptrOffset(), s.objStride(), w, h, d.pp(), d.ptrOffset(), d.objStride(), count);
  }
}

// Every destination element (c, r) holds the bits of source element (r, c).
template <class T>
::testing::AssertionResult isTranspose(const vt::Operand<T>& s, const vt::Operand<T>& d, int count) {
  // Bits are compared instead of values because a NaN never equals itself and -0 equals +0, which
  // would give both false failures and missed sign changes. Indices swap on the destination side
  // only: source (r 1, c 2) must be at destination (2, 1).
  for (int m = 0; m < count; ++m)
    for (int r = 0; r < s.shape().rows; ++r)
      for (int c = 0; c < s.shape().cols; ++c)
        if (vt::bits(d.get(m, c, r)) != vt::bits(s.get(m, r, c)))
          return ::testing::AssertionFailure() << "m=" << m << " r=" << r << " c=" << c;
  // Checked after the elements, so a misplaced value is reported with its position first.
  if (!d.canariesIntact()) return ::testing::AssertionFailure() << "destination canaries";
  return ::testing::AssertionSuccess();
}

// Turns values into their bit patterns so that whole vectors can be compared with ==, even when
// they hold NaNs.
template <class T>
std::vector<vt::Bits<T>> bitsOf(const std::vector<T>& v) {
  std::vector<vt::Bits<T>> b;
  for (T x : v) b.push_back(vt::bits(x));
  return b;
}

// The transposed shape of a source shape (same layout, element gap, gaps).
vt::Shape transposed(vt::Shape s) {
  // Only rows and cols change; gaps, alignment, shuffle and seed are carried over, and a caller
  // that wants them different for the destination sets them afterwards.
  std::swap(s.rows, s.cols);
  return s;
}

// Source values: random bit patterns with the special values mixed in.
template <class T>
void fillPatterns(vt::Operand<T>& a, std::mt19937& g) {
  const std::vector<T> sp = vt::specials<T>();
  int k = 0;
  // The condition increments k before the index reads it, so calls 0, 3 and 6 take sp[1], sp[4]
  // and sp[7], each wrapped to the list's size. The other two calls in three draw from g, so the
  // values depend on the generator's state as well.
  a.fill([&](int, int, int) { return (k++ % 3 == 0) ? sp[std::size_t(k) % sp.size()] : vt::pattern<T>(g); });
}

// Alignment classes of an element address (mod 16).
template <class T>
std::vector<int> alignments() {
  std::vector<int> v;
  // Steps by the element size, so elements stay naturally aligned: 0, 4, 8 and 12 for float, 0 and
  // 8 for double.
  for (int a = 0; a < 16; a += int(sizeof(T))) v.push_back(a);
  return v;
}

template <class T>
class TransposeTest : public vt::ThreadsFixture {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(TransposeTest, Types);

// The pointer layouts' arrangements as callers keep them
// (vt::pointerArrangements), counts that end in a partial lane; square orders
// up to 6 in place.
TYPED_TEST(TransposeTest, PointerLayoutArrangements) {
  using T = TypeParam;
  std::mt19937 g(77);
  // The base class depends on the type parameter, so the member is found only through this->.
  this->threads(1);
  for (const vt::Arrangement& a : vt::pointerArrangements())
    for (int n : {2, 3, 4, 5, 6, 7})
      for (int count : vt::laneCounts()) {
        vt::Shape sh;
        a.apply(sh);
        // Set after apply, so these values win over whatever the arrangement put there. n 5
        // becomes a 5x3 source, the one non-square shape of this test.
        sh.rows = n, sh.cols = n == 5 ? 3 : n, sh.count = count, sh.seed = unsigned(7 * n + count);
        vt::Operand<T> s(sh), d(transposed(sh));
        fillPatterns(s, g);
        ASSERT_EQ(call(s, d, sh.cols, sh.rows, count, false), vlkStatusOk) << sh.str();
        EXPECT_TRUE(isTranspose(s, d, count)) << sh.str();
        // n 5 is not square and n 7 is past the limit, so orders 2, 3, 4 and 6 go on to the
        // in-place call.
        if (sh.rows != sh.cols || n > 6) continue;  // in place: square orders 1 to 6
        // The in-place call overwrites its own source, so the elements are copied to a second
        // operand of the same shape for the comparison.
        vt::Operand<T> before(sh);
        for (int m = 0; m < count; ++m)
          for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) before.set(m, r, c, s.get(m, r, c));
        ASSERT_EQ(call(s, s, n, n, count, false), vlkStatusOk) << sh.str() << " in place";
        EXPECT_TRUE(isTranspose(before, s, count)) << sh.str() << " in place";
      }
}

TYPED_TEST(TransposeTest, RandomOperandsMatchAddressFormulas) {
  using T = TypeParam;
  std::mt19937 g(2024);
  // All draws come from one generator with a fixed seed, so adding, removing or reordering a pick
  // changes every later trial.
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g); };
  const std::vector<int> al = alignments<T>();
  for (int trial = 0; trial < 600; ++trial) {
    const Layout l = Layout(pick(0, 2));
    const bool single = pick(0, 3) == 0;
    // About one trial in eight may reach 40 in either dimension, enough to pass a 32-row block;
    // the rest stay within 8 and run quickly.
    const bool big = pick(0, 7) == 0;
    const int w = pick(1, big ? 40 : 8), h = pick(1, big ? 40 : 8);
    const int count = single ? 1 : pick(1, 4);
    // Gaps, offsets, pointer order and alignment drawn for each operand alone.
    auto operand = [&](int rows, int cols, unsigned seed) {
      vt::Shape x;
      x.layout = l;
      x.rows = rows;
      x.cols = cols;
      x.count = count;
      x.elemGap = pick(0, 3) == 0 ? 1 : 0;
      x.rowGap = pick(0, 3);
      x.objGap = pick(0, 2);
      x.lead = pick(0, 2);
      x.shuffle = pick(0, 1) == 1;
      x.align = al[std::size_t(pick(0, int(al.size()) - 1))];
      x.seed = seed;
      return x;
    };
    // Source seeds run from 0 to 599 and destination seeds from 1000 to 1599, so the two never
    // share one.
    const vt::Shape ss = operand(h, w, unsigned(trial)), ds = operand(w, h, unsigned(trial) + 1000u);
    vt::Operand<T> s(ss), d(ds);
    fillPatterns(s, g);
    // Taken after the fill and before the call, so any later difference was made by the transpose.
    const auto before = s.snapshot();
    ASSERT_EQ(call(s, d, w, h, count, single), vlkStatusOk) << ss.str();
    EXPECT_TRUE(isTranspose(s, d, count)) << ss.str() << " -> " << ds.str() << (single ? " single" : "");
    EXPECT_EQ(s.snapshot(), before) << "source changed: " << ss.str();
  }
}

// Shapes (width x height of the source) around the unrolled orders, the 4x4
// tiles and the 32-row blocks.
struct Size {
  int w, h;
};
// Width comes first, so {3, 4} is a source of 4 rows and 3 columns. {33, 33} leaves one row and
// one column past 32, and {64, 100} has three blocks of 32 rows and 4 rows over.
constexpr Size kSizes[] = {{1, 1},  {5, 1},   {1, 5},   {2, 2},   {3, 3},   {4, 4},   {5, 5},  {6, 6},
                           {7, 7},  {3, 4},   {6, 5},   {7, 8},   {8, 3},   {9, 13},  {31, 5}, {5, 31}, {32, 32},
                           {33, 33}, {4, 36}, {64, 100}};

// Row gap kinds: packed, rows padded to 16 bytes, padded plus 16 bytes, and an
// odd gap that breaks every row alignment.
template <class T>
int rowGapFor(int kind, int cols) {
  const int per16 = 16 / int(sizeof(T));
  // Counts elements, not bytes. With floats per16 is 4, so 6 columns need 2 more; the outer modulo
  // turns the 4 that 8 columns would give into 0.
  const int pad = (per16 - cols % per16) % per16;
  switch (kind) {
    case 0: return 0;
    case 1: return pad;
    case 2: return pad + per16;
    default: return 1;
  }
}

TYPED_TEST(TransposeTest, EveryPathInEveryAlignmentAndBack) {
  using T = TypeParam;
  std::mt19937 g(99);
  const std::vector<int> al = alignments<T>();
  for (const Size& z : kSizes)
    for (Layout l : {Layout::S, Layout::L, Layout::P})
      for (int gapKind = 0; gapKind < 4; ++gapKind)
        for (int elemGaps = 0; elemGaps < 3; ++elemGaps) {  // contiguous, source strided, destination strided
          // The P exports take no row or element stride, so further gap kinds would only repeat
          // the same call.
          if (l == Layout::P && (gapKind > 0 || elemGaps > 0)) continue;
          for (int sa : al)
            for (int da : al) {
              // Every pair of alignments is tried only for contiguous elements in S and L: 16
              // pairs for float, 4 for double. P and strided operands run with both at 0, which
              // keeps the sweep small.
              if ((l == Layout::P || elemGaps > 0) && (sa != 0 || da != 0)) continue;
              for (bool single : {false, true}) {
                vt::Shape ss;
                ss.layout = l;
                ss.rows = z.h;
                ss.cols = z.w;
                ss.count = single ? 1 : 3;
                ss.elemGap = elemGaps == 1 ? 1 : 0;
                ss.rowGap = rowGapFor<T>(gapKind, z.w);
                ss.shuffle = l != Layout::S;
                ss.align = sa;
                vt::Shape ds = transposed(ss);
                ds.elemGap = elemGaps == 2 ? 1 : 0;
                // A destination row holds z.h elements, so its padding is worked out from the
                // height, not copied from the source.
                ds.rowGap = rowGapFor<T>(gapKind, z.h);
                ds.align = da;
                ds.seed = 5;
                vt::Operand<T> s(ss), d(ds), back(ss);
                fillPatterns(s, g);
                const std::string what = ss.str() + " -> " + ds.str() + (single ? " single" : "");
                ASSERT_EQ(call(s, d, z.w, z.h, ss.count, single), vlkStatusOk) << what;
                ASSERT_TRUE(isTranspose(s, d, ss.count)) << what;
                // Transposing the result again gives the source back.
                ASSERT_EQ(call(d, back, z.h, z.w, ss.count, single), vlkStatusOk) << what;
                ASSERT_TRUE(isTranspose(d, back, ss.count)) << what;
                // Compares the round trip with the source directly, element by element in dense
                // order, so gaps and pointer order play no part.
                for (int m = 0; m < ss.count; ++m) ASSERT_EQ(bitsOf(back.dense(m)), bitsOf(s.dense(m))) << what;
              }
            }
        }
}

// 4x4 single-precision arrays: packed 16-byte aligned matrices, rows 32 bytes
// apart, and an unaligned base give the same destination.
TEST(TransposeQuads, AlignedAndHalfRowVariantsAgree) {
  std::mt19937 g(4);
  struct Case {
    int rowGap, objGap, align;
  };
  // The gap is in elements, so a rowGap of 4 puts rows 8 floats, or 32 bytes, apart. Each case
  // draws new values and is checked against its own source, not against the other cases.
  for (const Case& k : {Case{0, 0, 0}, Case{4, 0, 0}, Case{0, 0, 8}, Case{0, 1, 0}, Case{0, 4, 0}}) {
    vt::Shape ss;
    ss.rows = ss.cols = 4;
    ss.count = 9;
    ss.rowGap = k.rowGap;
    ss.objGap = k.objGap;
    ss.align = k.align;
    // The transpose of a 4x4 shape has the same shape, so a plain copy serves for the destination.
    vt::Shape ds = ss;
    ds.seed = 3;
    vt::Operand<float> s(ss), d(ds);
    fillPatterns(s, g);
    ASSERT_EQ(call(s, d, 4, 4, 9, false), vlkStatusOk);
    EXPECT_TRUE(isTranspose(s, d, 9)) << ss.str();
  }
}

// A square matrix of order 1..6 transposed onto itself (same memory, same
// description) comes out transposed, in every layout and both 4x4 vector forms.
TYPED_TEST(TransposeTest, SquareOrdersInPlace) {
  using T = TypeParam;
  std::mt19937 g(8);
  for (int n = 1; n <= 6; ++n)
    for (Layout l : {Layout::S, Layout::L, Layout::P})
      for (int align : {0, int(sizeof(T))})
        for (bool single : {false, true}) {
          vt::Shape sh;
          sh.layout = l;
          sh.rows = sh.cols = n;
          sh.count = single ? 1 : 3;
          sh.shuffle = l != Layout::S;
          // The second value is one element, 4 bytes for float and 8 for double, so that base is
          // not on a 16-byte boundary.
          sh.align = align;
          vt::Operand<T> a(sh);
          fillPatterns(a, g);
          std::vector<std::vector<T>> was;
          // The values must be saved before the call, which writes over them. The copy is row by
          // row without gaps: for n 3, source element (1, 2) is at index 5 and must end up at (2,
          // 1).
          for (int m = 0; m < sh.count; ++m) was.push_back(a.dense(m));
          ASSERT_EQ(call(a, a, n, n, sh.count, single), vlkStatusOk);
          for (int m = 0; m < sh.count; ++m)
            for (int r = 0; r < n; ++r)
              for (int c = 0; c < n; ++c)
                ASSERT_TRUE(vt::sameBits(a.get(m, c, r), was[std::size_t(m)][std::size_t(r * n + c)]))
                    << sh.str() << " m=" << m << " r=" << r << " c=" << c;
          EXPECT_TRUE(a.canariesIntact());
        }
}

TYPED_TEST(TransposeTest, ChecksInOrderAndFailuresWriteNothing) {
  using T = TypeParam;
  using F = Fn<T>;
  const int e = int(sizeof(T));
  T src[16];
  T dst[16];
  for (T& x : src) x = T(1);
  const T* sp[16];
  T* dp[16];
  for (int i = 0; i < 16; ++i) {
    // Entry i points at element i, so a 2x2 P call uses entries 0 to 3 as its four elements, while
    // an L call with count 1 uses entry 0 as the object's base.
    sp[i] = src + i;
    dp[i] = dst + i;
  }
  const T** spp = sp;
  T** dpp = dp;
  struct Row {
    const char* what;
    std::function<VlkStatusCode()> run;
    VlkStatusCode want;
  };
  // 6 is one and a half floats and 4 is half a double. Both are positive, so the rejection can
  // only come from the multiple rule, not from the sign.
  const int bad = e == 4 ? 6 : 4;  // a stride that is not a multiple of the element size
  // Rows with two bad arguments fix the order of the checks: pointers, count, sizes, strides, then
  // offsets. "L stride before offset" has a negative source offset and a zero destination row
  // stride and expects the stride error, so strides of both operands come before either offset.
  const Row rows[] = {
      {"null src with count 0", [&] { return F::ma(nullptr, 4 * e, 2 * e, e, 2, 2, dst, 4 * e, 2 * e, e, 0); },
       vlkStatusNullPointer},
      {"null dst", [&] { return F::ma(src, 4 * e, 2 * e, e, 2, 2, nullptr, 4 * e, 2 * e, e, 1); },
       vlkStatusNullPointer},
      {"count before sizes", [&] { return F::ma(src, 4 * e, 2 * e, e, 0, 2, dst, 4 * e, 2 * e, e, 0); },
       vlkStatusBadCount},
      {"height before strides", [&] { return F::ma(src, 0, 2 * e, e, 2, 0, dst, 4 * e, 2 * e, e, 1); },
       vlkStatusBadSize},
      {"zero src obj stride", [&] { return F::ma(src, 0, 2 * e, e, 2, 2, dst, 4 * e, 2 * e, e, 1); },
       vlkStatusBadStride},
      {"odd dst elem stride", [&] { return F::ma(src, 4 * e, 2 * e, e, 2, 2, dst, 4 * e, 2 * e, bad, 1); },
       vlkStatusBadStride},
      {"negative dst row stride", [&] { return F::ma(src, 4 * e, 2 * e, e, 2, 2, dst, 4 * e, -2 * e, e, 1); },
       vlkStatusBadStride},
      {"L null dst", [&] { return F::maL(spp, 0, 2 * e, e, 2, 2, nullptr, 0, 2 * e, e, 1); },
       vlkStatusNullPointer},
      {"L stride before offset", [&] { return F::maL(spp, -e, 2 * e, e, 2, 2, dpp, 0, 0, e, 1); },
       vlkStatusBadStride},
      {"L negative offset", [&] { return F::maL(spp, -e, 2 * e, e, 2, 2, dpp, 0, 2 * e, e, 1); },
       vlkStatusBadPtrOffset},
      {"L unaligned dst offset", [&] { return F::maL(spp, 0, 2 * e, e, 2, 2, dpp, 2, 2 * e, e, 1); },
       vlkStatusBadPtrOffset},
      {"P count", [&] { return F::maP(spp, 0, e, 2, 2, dpp, 0, e, -1); }, vlkStatusBadCount},
      {"P stride before offset", [&] { return F::maP(spp, 3, e, 2, 2, dpp, 0, 0, 1); }, vlkStatusBadStride},
      {"P offset", [&] { return F::maP(spp, 0, e, 2, 2, dpp, -e, e, 1); }, vlkStatusBadPtrOffset},
      {"single null src", [&] { return F::m(nullptr, 2 * e, e, 2, 2, dst, 2 * e, e); }, vlkStatusNullPointer},
      {"single width before stride", [&] { return F::m(src, 0, e, 0, 2, dst, 2 * e, e); }, vlkStatusBadSize},
      {"single odd src row stride", [&] { return F::m(src, bad, e, 2, 2, dst, 2 * e, e); }, vlkStatusBadStride},
      {"single zero dst elem stride", [&] { return F::m(src, 2 * e, e, 2, 2, dst, 2 * e, 0); }, vlkStatusBadStride},
      {"single P null dst", [&] { return F::mP(spp, 0, 2, 2, nullptr, 0); }, vlkStatusNullPointer},
      {"single P size before offset", [&] { return F::mP(spp, -e, 2, 0, dpp, 0); }, vlkStatusBadSize},
      {"single P negative offset", [&] { return F::mP(spp, -e, 2, 2, dpp, 0); }, vlkStatusBadPtrOffset},
      {"single P half-element offset", [&] { return F::mP(spp, e / 2, 2, 2, dpp, 0); }, vlkStatusBadPtrOffset},
      {"single P zero offset passes", [&] { return F::mP(spp, 0, 2, 2, dpp, 0); }, vlkStatusOk},
      {"L zero offsets pass", [&] { return F::maL(spp, 0, 2 * e, e, 2, 2, dpp, 0, 2 * e, e, 1); }, vlkStatusOk},
  };
  for (const Row& r : rows) {
    // Refilled for each row, so bytes written by one call cannot affect the check of the next.
    std::memset(dst, vt::kCanary, sizeof dst);
    EXPECT_EQ(r.run(), r.want) << r.what;
    // Calls that succeed do write dst, so only their status is checked here.
    if (r.want != vlkStatusOk) {
      // Looks at single bytes, so even a partly written element is noticed.
      for (std::size_t b = 0; b < sizeof dst; ++b)
        ASSERT_EQ(reinterpret_cast<const unsigned char*>(dst)[b], vt::kCanary) << r.what;
    }
  }
}

}  // namespace
