// Transposed matrix-vector products (tv): every kernel against a
// transcription of its documented addition orders and path rules, the
// documented worked examples as closed forms, exact on integers against a
// plain loop, checks in order, guard pages, canaries, in-place use.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "checkorder.h"
#include "matvec_cases.h"
#include "vt.h"

namespace {

using vt::Layout;

// The primary template is only declared, so a typed test instantiated with anything but float or
// double fails to compile. The specialisations let the generic helpers below name the entry points
// by element type.
template <class T>
struct Api;
template <>
struct Api<float> {
  static constexpr auto tv = vlkmMul_tv_32f;
  static constexpr auto tvP = vlkmMul_tv_32f_P;
};
template <>
struct Api<double> {
  static constexpr auto tv = vlkmMul_tv_64f;
  static constexpr auto tvP = vlkmMul_tv_64f_P;
};

// ---- reference: the documented orders -------------------------------------------------
using namespace vt::mv;

// Chooses the rule set in reference(). Strided and P share one rule, the plain sum from +0 outside
// the square sizes; only Contig goes on to look at the address of x and the remainder columns.
enum class Kernel { Contig, Strided, P };

// dst[c] of every column, for the kernel and (contiguous) x address.
template <class T>
std::vector<T> reference(Kernel k, const std::vector<T>& a, const std::vector<T>& x, int w, int h,
                         std::uintptr_t xAddr) {
  std::vector<T> out(w);
  // Square orders 3 to 6 are settled first, before the kernel and the address of x are looked at,
  // so these sizes expect the same order from contiguous, strided and pointer operands.
  const bool square = w == h && w >= 3 && w <= 6;
  const int es = sizeof(T);
  // A negative result means no usable peel: reference() then expects the plain sum from +0
  // although the operands are contiguous. Otherwise it is handed to lanes() as the number of
  // leading rows taken before the steps.
  const int P = peelAt<T>(xAddr);
  for (int c = 0; c < w; ++c) {
    std::vector<T> p(h);
    // The matrix is stored by rows, w elements to a row, so the products of column c step through
    // a by w while x is read in order.
    for (int r = 0; r < h; ++r) p[r] = a[r * w + c] * x[r];
    if (square) {
      out[c] = seqFirst(p);
    } else if (k != Kernel::Contig || P < 0) {
      out[c] = seqZero(p);
    } else {
      // The columns past the last full block of eight follow their own rule if there are one to
      // three of them. With w = 9 column 8 steps by eight rows with two accumulators; with w = 11
      // columns 8 to 10 step by eight with one; with w = 12 the four left over keep the block's
      // step. Below w = 8 the whole matrix is remainder.
      const int rem = w % 8;
      const bool inRem = c >= w - rem;
      int S = es == 4 ? 4 : 2;
      bool two = false;
      // The comma joins two assignments under the one condition: both the step and the accumulator
      // choice change here, or neither does.
      if (inRem && rem <= 3) S = 8, two = rem == 1;
      out[c] = lanes(p, P, S, two);
    }
  }
  return out;
}

// ---- operands and calls -------------------------------------------------------------------
// How the operands lie: element gaps of A, x and y (non-zero: strided
// kernels), row and object gaps, elements before the first object (the
// pointer offset in L and P), base alignment (vt::mv::alignFor) and shuffled
// pointers.
struct Cls {
  const char* name;
  Layout layout;
  // The initialisers below are positional, so a field added or moved here shifts the meaning of
  // the numbers in kClasses, kArr and the classes written inline in the tests.
  int gapA, gapX, gapY, rowGap, objGap, lead, align;
  bool shuffle;
};
// Tests pick entries by position: SignOfAZeroSum uses 1, 6 and 9 (contiguous, strided, pointers)
// and the side-by-side vectors use 0. New classes belong at the end, or those indices must move
// with them.
const Cls kClasses[] = {
    {"tight", Layout::S, 0, 0, 0, 0, 0, 0, -1, false},
    {"x-aligned", Layout::S, 0, 0, 0, 0, 0, 0, 0, false},
    {"x-at-4", Layout::S, 0, 0, 0, 3, 0, 0, 4, false},
    {"x-at-8", Layout::S, 0, 0, 0, 1, 0, 0, 8, false},
    {"x-at-12", Layout::S, 0, 0, 0, 2, 0, 0, 12, false},
    {"x-misaligned", Layout::S, 0, 0, 0, 0, 0, 0, 2, false},
    {"strided-a", Layout::S, 1, 0, 0, 1, 0, 0, -1, false},
    {"strided-x", Layout::S, 0, 2, 0, 0, 0, 0, 0, false},
    {"strided-y", Layout::S, 0, 0, 1, 0, 0, 0, 8, false},
    {"P", Layout::P, 0, 0, 0, 0, 0, 0, -1, false},
    {"P-shuffled", Layout::P, 0, 0, 0, 0, 0, 2, -1, true},
};

// The layout is a parameter of its own and not read from the class, because makeTav gives a lone
// operand of an array call another layout than the arrays beside it.
template <class T>
vt::Shape shapeOf(const Cls& c, Layout l, int rows, int cols, int count, int gap, unsigned seed) {
  // Vectors are built as one-row objects, for which a row gap has no meaning, so only matrices
  // receive it.
  const int rowGap = rows > 1 ? c.rowGap : 0, align = alignFor<T>(c.align);
  return vt::Shape{l, rows, cols, count, gap, rowGap, c.objGap, c.lead, c.shuffle, align, seed};
}

// Here w and h are the stored matrix's columns and rows. As the product is transposed, x has h
// elements and y has w.
template <class T>
struct Ops {
  int w, h;
  Layout layout;
  vt::Operand<T> a, x, y;
};

// The three operands get consecutive seeds, so that they are not laid out from one and the same
// seed.
template <class T>
Ops<T> makeOps(const Cls& c, int w, int h, unsigned seed) {
  return Ops<T>{w, h, c.layout, vt::Operand<T>(shapeOf<T>(c, c.layout, h, w, 1, c.gapA, seed)),
                vt::Operand<T>(shapeOf<T>(c, c.layout, 1, h, 1, c.gapX, seed + 1)),
                vt::Operand<T>(shapeOf<T>(c, c.layout, 1, w, 1, c.gapY, seed + 2))};
}

// Hands back the status unjudged, so callers decide what to expect. The row count is passed a
// second time as the length of x, which means a call made here cannot fail the size match.
template <class T>
VlkStatusCode call(const Ops<T>& o) {
  if (o.layout == Layout::P)
    return Api<T>::tvP(o.a.cpp(), o.a.ptrOffset(), o.w, o.h, o.x.cpp(), o.x.ptrOffset(), o.h, o.y.pp(),
                       o.y.ptrOffset());
  return Api<T>::tv(at0(o.a), o.a.rowStride(), o.a.elemStride(), o.w, o.h, at0(o.x), o.x.elemStride(), o.h,
                    at0(o.y), o.y.elemStride());
}

template <class T>
Kernel kernelOf(const Ops<T>& o) {
  // The layout is asked before contiguity: pointer operands without gaps still count as P, and
  // reference() must not expect lane sums from them.
  if (o.layout == Layout::P) return Kernel::P;
  return contiguous(o.layout, o.a, o.x, o.y) ? Kernel::Contig : Kernel::Strided;
}

// Returns void because the ASSERT macros need it. A failed assertion leaves only this function, so
// the calling loop carries on with its next size or class.
template <class T>
void expectMatches(Ops<T>& o, std::mt19937& g, const std::string& what) {
  fillSpread(o.a, o.x, g);
  // The expectation is worked out before the call, from the filled operands and from the address x
  // really has, since the peel depends on that address and not on the class's name.
  const auto want = reference(kernelOf(o), o.a.dense(0), o.x.dense(0), o.w, o.h,
                              reinterpret_cast<std::uintptr_t>(o.x.addr(0, 0, 0)));
  ASSERT_EQ(call(o), vlkStatusOk) << what;
  // Bits are compared and not values: == would accept +0 for -0, and the sign of a zero is one of
  // the things that tells the orders apart.
  for (int c = 0; c < o.w; ++c)
    ASSERT_TRUE(vt::sameBits(o.y.get(0, c), want[c])) << what << " column " << c;
  EXPECT_TRUE(o.a.canariesIntact() && o.x.canariesIntact() && o.y.canariesIntact()) << what;
}

template <class T>
class MulTv : public ::testing::Test {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(MulTv, Types);

// Every size 1..12 squared and a few larger, every operand class.
TYPED_TEST(MulTv, MatchesEveryOrderAndPath) {
  using T = TypeParam;
  // One fixed-seed generator runs through all the cases, so a run can be repeated, but the data of
  // a case depends on the cases before it. Taking out a size or class changes the numbers drawn
  // for the later ones.
  std::mt19937 g(7);
  std::vector<std::pair<int, int>> sizes;
  for (int w = 1; w <= 12; ++w)
    for (int h = 1; h <= 12; ++h) sizes.push_back({w, h});
  // Widths 9, 17 and 25 leave one column over the blocks of eight, 40 leaves none and 3 is
  // remainder alone. The heights give several steps of eight rows, with rows left over in 33, 19
  // and 37.
  for (auto wh : {std::pair<int, int>{9, 16}, {17, 33}, {25, 19}, {40, 37}, {3, 64}}) sizes.push_back(wh);
  for (const Cls& c : kClasses)
    for (auto [w, h] : sizes) {
      // The layout seed comes from the size alone, so a given size is laid out from the same seed
      // in whichever order the cases run.
      Ops<T> o = makeOps<T>(c, w, h, unsigned(w * 100 + h));
      expectMatches(o, g, std::string(c.name) + " " + std::to_string(w) + "x" + std::to_string(h));
    }
}

// The documented examples, as closed forms of the products.
TEST(MulTvExamples, LaneOrdersAsWritten) {
  std::mt19937 g(3);
  // The first argument only carries the element type. The lambda gives back the computed column
  // together with its products in row order, so that each block below can write out its sum by
  // hand. It returns a value, hence EXPECT inside and not ASSERT.
  auto run = [&](auto t, int w, int h, int align, int col) {
    using T = decltype(t);
    Ops<T> o = makeOps<T>(Cls{"ex", Layout::S, 0, 0, 0, 0, 0, 0, align, false}, w, h, 11);
    fillSpread(o.a, o.x, g);
    EXPECT_EQ(call(o), vlkStatusOk);
    std::vector<T> p(h);
    for (int r = 0; r < h; ++r) p[r] = o.a.get(0, r, col) * o.x.get(0, r);
    return std::make_pair(o.y.get(0, col), p);
  };
  {  // float block, H = 10, x aligned
    // Width 8 has no remainder, so column 5 steps by four rows: rows 0 to 3 and 4 to 7 fill the
    // lanes, the lanes are joined in pairs, and rows 8 and 9 are added one by one.
    auto [got, p] = run(0.0f, 8, 10, 0, 5);
    float l[4];
    for (int i = 0; i < 4; ++i) l[i] = (0.0f + p[i]) + p[4 + i];
    EXPECT_TRUE(vt::sameBits(got, (((l[0] + l[1]) + (l[2] + l[3])) + p[8]) + p[9]));
  }
  {  // the same with x at 8 mod 16: two rows peeled
    // The two peeled rows enter lane 0 ahead of the first step. Eight rows remain, exactly two
    // steps (2 to 5 and 6 to 9), so nothing is added after the lanes are joined.
    auto [got, p] = run(0.0f, 8, 10, 8, 2);
    const float l0 = (((0.0f + p[0]) + p[1]) + p[2]) + p[6], l1 = (0.0f + p[3]) + p[7];
    const float l2 = (0.0f + p[4]) + p[8], l3 = (0.0f + p[5]) + p[9];
    EXPECT_TRUE(vt::sameBits(got, (l0 + l1) + (l2 + l3)));
  }
  {  // double one-column remainder, H = 16
    // Each step of eight puts rows 0, 1, 4, 5 in one accumulator and 2, 3, 6, 7 in the other. The
    // accumulators are added lane by lane first, then the two lanes, which gives the bracketing of
    // l0 and l1.
    auto [got, p] = run(0.0, 9, 16, 0, 8);
    const double l0 = ((((0.0 + p[0]) + p[4]) + p[8]) + p[12]) + ((((0.0 + p[2]) + p[6]) + p[10]) + p[14]);
    const double l1 = ((((0.0 + p[1]) + p[5]) + p[9]) + p[13]) + ((((0.0 + p[3]) + p[7]) + p[11]) + p[15]);
    EXPECT_TRUE(vt::sameBits(got, l0 + l1));
  }
  {  // float W = 9: column 8 needs eight rows past the peel, the block only four
    // Seven rows are too few for column 8's step of eight, so it falls back to a plain sum from
    // +0.
    auto [got8, p8] = run(0.0f, 9, 7, 0, 8);
    float s = 0.0f;
    for (float v : p8) s = s + v;
    EXPECT_TRUE(vt::sameBits(got8, s));
    // This run draws new data from the generator, so p0 belongs to another matrix than p8. Column
    // 0 is in the block: one step of four rows, then rows 4, 5 and 6.
    auto [got0, p0] = run(0.0f, 9, 7, 0, 0);
    float l[4];
    for (int i = 0; i < 4; ++i) l[i] = 0.0f + p0[i];
    EXPECT_TRUE(vt::sameBits(got0, ((((l[0] + l[1]) + (l[2] + l[3])) + p0[4]) + p0[5]) + p0[6]));
  }
}

// All products of a column -0: square sizes keep the sign, general paths start from +0.
TYPED_TEST(MulTv, SignOfAZeroSum) {
  using T = TypeParam;
  for (const Cls& c : {kClasses[1], kClasses[6], kClasses[9]})
    for (auto [w, h] : {std::pair<int, int>{4, 4}, {5, 5}, {4, 5}, {9, 12}}) {
      Ops<T> o = makeOps<T>(c, w, h, 5);
      // The minus applies to a floating zero; negating an integer 0 before conversion would lose
      // the sign. Times x = 1 each product stays -0.
      o.a.fill([](int, int, int) { return -T(0); });
      o.x.fill([](int, int, int) { return T(1); });
      ASSERT_EQ(call(o), vlkStatusOk);
      // Adding -0 to +0 gives +0, while a sum of -0 terms alone stays -0. Testing w == h is enough
      // only because the squares listed are 4 and 5; a 2 x 2 or 7 x 7 case would have to expect
      // +0.
      const T want = (w == h) ? -T(0) : T(0);
      for (int col = 0; col < w; ++col) EXPECT_TRUE(vt::sameBits(o.y.get(0, col), want)) << c.name << " " << w;
    }
}

// Small integers: every order is exact, so every path equals a plain loop.
TYPED_TEST(MulTv, ExactOnIntegers) {
  using T = TypeParam;
  std::mt19937 g(11);
  for (const Cls& c : kClasses)
    for (auto [w, h] : {std::pair<int, int>{1, 1}, {3, 3}, {6, 6}, {7, 13}, {16, 9}, {33, 20}}) {
      Ops<T> o = makeOps<T>(c, w, h, 9);
      o.a.fill([&](int, int, int) { return vt::smallInt<T>(g); });
      o.x.fill([&](int, int, int) { return vt::smallInt<T>(g); });
      ASSERT_EQ(call(o), vlkStatusOk);
      for (int col = 0; col < w; ++col) {
        // The plain sum is kept in integers, so it has no rounding of its own and the order of
        // this loop cannot matter.
        long long s = 0;
        for (int r = 0; r < h; ++r) s += (long long)o.a.get(0, r, col) * (long long)o.x.get(0, r);
        // Compares by value on purpose: the integer sum cannot hold a negative zero, and ==
        // accepts either sign.
        EXPECT_EQ(o.y.get(0, col), T(s)) << c.name << " " << w << "x" << h;
      }
    }
}

// Destination over the source vector (square shapes up to eight columns):
// the same bits as with separate operands.
TYPED_TEST(MulTv, MayWriteOverItsVector) {
  using T = TypeParam;
  std::mt19937 g(13);
  // Gap 0 takes the contiguous kernel and gap 1 the strided one. x and y get the same gap, so the
  // separate call and the call in place run on operands of the same kind.
  for (int n = 1; n <= 8; ++n)
    for (int gap : {0, 1}) {
      Ops<T> o = makeOps<T>(Cls{"inplace", Layout::S, 0, gap, gap, 0, 0, 0, 0, false}, n, n, 17);
      fillSpread(o.a, o.x, g);
      ASSERT_EQ(call(o), vlkStatusOk);
      // The results must be saved, and the separate call made, before the next call, which
      // destroys x. Both calls read x at the same address, so the peel is the same and the bits
      // can be compared.
      std::vector<T> want(n);
      for (int c = 0; c < n; ++c) want[c] = o.y.get(0, c);
      T* x = at0(o.x);
      ASSERT_EQ(Api<T>::tv(at0(o.a), o.a.rowStride(), o.a.elemStride(), n, n, x, o.x.elemStride(), n, x,
                           o.x.elemStride()),
                vlkStatusOk);
      for (int c = 0; c < n; ++c) EXPECT_TRUE(vt::sameBits(o.x.get(0, c), want[c])) << n << " " << c;
    }
}

// Each failed check returns its status and touches nothing; of two, the earlier wins.
TYPED_TEST(MulTv, ChecksInOrder) {
  using T = TypeParam;
  for (Layout l : {Layout::S, Layout::P}) {
    Ops<T> o = makeOps<T>(Cls{"chk", l, 0, 0, 0, 0, 0, 1, -1, false}, 3, 4, 21);
    // Taken before any call and compared after each one, so a write to the destination on the way
    // to an error status shows up.
    const auto before = o.y.snapshot();
    enum { Null, Size, Mismatch, Stride };
    // Listed in the order in which the checks must win. The pointer form takes no strides, so its
    // last step is a bad offset with a status of its own.
    std::vector<vt::Step> steps = {{Null, vlkStatusNullPointer},
                                   {Size, vlkStatusBadSize},
                                   {Mismatch, vlkStatusSizeMismatch},
                                   {Stride, l == Layout::P ? vlkStatusBadPtrOffset : vlkStatusBadStride}};
    // Counts the calls and is passed to badStride and badOffset, so successive calls can ask for
    // different bad values.
    int k = 0;
    auto run = [&](const std::vector<int>& bad) {
      const bool nul = vt::has(bad, Null), sz = vt::has(bad, Size), mm = vt::has(bad, Mismatch),
                 st = vt::has(bad, Stride);
      // A mismatch is h = 5 against a length of 4. A bad size passes w = 0, h = 4 and length 0,
      // which does not match either, so getting the bad-size status already shows that this check
      // comes before the mismatch.
      const int h = mm ? 5 : 4, len = sz ? 0 : 4;
      const int w = sz ? 0 : 3;
      ++k;
      VlkStatusCode r;
      if (l == Layout::P) {
        // The null pointer is put in the destination, the last operand, and the bad offset in x,
        // while the other arguments stay valid.
        r = Api<T>::tvP(o.a.cpp(), o.a.ptrOffset(), w, sz ? 4 : h, o.x.cpp(),
                        st ? vt::badOffset<T>(k) : o.x.ptrOffset(), sz ? len : 4, nul ? nullptr : o.y.pp(),
                        o.y.ptrOffset());
      } else {
        r = Api<T>::tv(at0(o.a), st ? vt::badStride<T>(k) : o.a.rowStride(), o.a.elemStride(), w, sz ? 4 : h,
                       at0(o.x), o.x.elemStride(), sz ? len : 4, nul ? nullptr : at0(o.y), o.y.elemStride());
      }
      EXPECT_TRUE(o.y.snapshot() == before);
      return r;
    };
    vt::expectOrder(steps, run, vt::name(l));
  }
}

TEST(MulTvChecks, EveryStrideAndOffsetIsTested) {
  Ops<float> o = makeOps<float>(Cls{"chk", Layout::S, 0, 0, 0, 0, 0, 0, -1, false}, 3, 4, 1);
  const float *a = at0(o.a), *x = at0(o.x);
  float* y = at0(o.y);
  // A tight 3 x 4 float matrix has a row stride of 12 bytes and an element stride of 4. The calls
  // below spoil one argument each, starting from that valid set: 6 is no multiple of the element
  // size, 2 is less than one element.
  EXPECT_EQ(vlkmMul_tv_32f(a, 6, 4, 3, 4, x, 4, 4, y, 4), vlkStatusBadStride);
  EXPECT_EQ(vlkmMul_tv_32f(a, 12, 2, 3, 4, x, 4, 4, y, 4), vlkStatusBadStride);
  EXPECT_EQ(vlkmMul_tv_32f(a, 12, 4, 3, 4, x, 0, 4, y, 4), vlkStatusBadStride);
  EXPECT_EQ(vlkmMul_tv_32f(a, 12, 4, 3, 4, x, 4, 4, y, -4), vlkStatusBadStride);
  // With valid strides but a length of 3 against four rows, the status changes to a size mismatch,
  // so the stride checks above did not fail for another reason.
  EXPECT_EQ(vlkmMul_tv_32f(a, 12, 4, 3, 4, x, 4, 3, y, 4), vlkStatusSizeMismatch);
  // The lead of one element makes 4 bytes the right offset for these operands. The last call
  // passes 4 throughout and succeeds, which pins the two failures before it on the -4.
  Ops<float> p = makeOps<float>(Cls{"chk", Layout::P, 0, 0, 0, 0, 0, 1, -1, false}, 3, 4, 1);
  EXPECT_EQ(vlkmMul_tv_32f_P(p.a.cpp(), -4, 3, 4, p.x.cpp(), 4, 4, p.y.pp(), 4), vlkStatusBadPtrOffset);
  EXPECT_EQ(vlkmMul_tv_32f_P(p.a.cpp(), 4, 3, 4, p.x.cpp(), 4, 4, p.y.pp(), -4), vlkStatusBadPtrOffset);
  EXPECT_EQ(vlkmMul_tv_32f_P(p.a.cpp(), 4, 3, 4, p.x.cpp(), 4, 4, p.y.pp(), 4), vlkStatusOk);
}


// ---- arrays of matrices times one vector (tav) ---------------------------------------------
template <class T>
struct TavApi;
// Nine entry points per element type: three kinds of call times three layouts. callTav picks among
// them; the prefix A goes with arrays of both operands and V with one matrix and many vectors.
template <>
struct TavApi<float> {
  static constexpr auto S = vlkmMul_tav_32f, L = vlkmMul_tav_32f_L, P = vlkmMul_tav_32f_P;
  static constexpr auto AS = vlkmMul_tava_32f, AL = vlkmMul_tava_32f_L, AP = vlkmMul_tava_32f_P;
  static constexpr auto VS = vlkmMul_tva_32f, VL = vlkmMul_tva_32f_L, VP = vlkmMul_tva_32f_P;
};
template <>
struct TavApi<double> {
  static constexpr auto S = vlkmMul_tav_64f, L = vlkmMul_tav_64f_L, P = vlkmMul_tav_64f_P;
  static constexpr auto AS = vlkmMul_tava_64f, AL = vlkmMul_tava_64f_L, AP = vlkmMul_tava_64f_P;
  static constexpr auto VS = vlkmMul_tva_64f, VL = vlkmMul_tva_64f_L, VP = vlkmMul_tva_64f_P;
};

// The classes of the array calls.
const Cls kArr[] = {
    {"S-tight", Layout::S, 0, 0, 0, 0, 0, 0, -1, false},
    {"S-x-at-8", Layout::S, 0, 0, 0, 1, 2, 0, 8, false},
    {"S-x-at-4", Layout::S, 0, 0, 0, 0, 1, 0, 4, false},
    {"S-misaligned", Layout::S, 0, 0, 0, 0, 0, 0, 2, false},
    {"S-strided", Layout::S, 1, 0, 1, 0, 1, 0, -1, false},
    {"L", Layout::L, 0, 0, 0, 1, 1, 1, 0, true},
    {"L-x-at-12", Layout::L, 0, 0, 0, 0, 0, 2, 12, true},
    {"L-strided", Layout::L, 0, 1, 0, 0, 0, 1, -1, true},
    {"P", Layout::P, 0, 0, 0, 0, 1, 1, -1, true},
};

// `xs`: an array of vectors (tava, tva), else one vector (tav); `ma`: an
// array of matrices (tav, tava), else one matrix (tva).
const std::pair<bool, bool> kKinds[] = {{false, true}, {true, true}, {true, false}};  // tav, tava, tva

// The count is the number of results. a holds that many matrices only if ma is set, and x that
// many vectors only if xs is set; otherwise the operand is a single object used for each result.
template <class T>
struct Tav {
  // Held by value, so tests may alter a copy of a kArr entry, such as its alignment, and pass that
  // on.
  Cls cls;
  bool xs, ma;
  int w, h, count;
  vt::Operand<T> a, x, y;
};

template <class T>
Tav<T> makeTav(const Cls& c, int w, int h, int count, unsigned seed, bool xs = false, bool ma = true) {
  // In the L calls a lone operand is passed by a plain pointer and strides, so it is built as S;
  // only the P calls take it through element pointers as well.
  const Layout single = c.layout == Layout::P ? Layout::P : Layout::S;
  return Tav<T>{c, xs, ma, w, h, count,
                vt::Operand<T>(shapeOf<T>(c, ma ? c.layout : single, h, w, ma ? count : 1, c.gapA, seed)),
                vt::Operand<T>(shapeOf<T>(c, xs ? c.layout : single, 1, h, xs ? count : 1, c.gapX, seed + 1)),
                vt::Operand<T>(shapeOf<T>(c, c.layout, 1, w, count, c.gapY, seed + 2))};
}

template <class T>
VlkStatusCode callTav(const Tav<T>& o) {
  // The kind is settled by ma first, then by xs, and the layout picks the entry point. A single
  // operand goes in without an object stride, or through at0() where its array would need a
  // pointer list.
  const auto &a = o.a, &x = o.x, &y = o.y;
  if (!o.ma) switch (o.cls.layout) {
      case Layout::P:
        return TavApi<T>::VP(a.cpp(), a.ptrOffset(), o.w, o.h, x.cpp(), x.ptrOffset(), x.objStride(), o.h, y.pp(),
                             y.ptrOffset(), y.objStride(), o.count);
      case Layout::L:
        return TavApi<T>::VL(at0(a), a.rowStride(), a.elemStride(), o.w, o.h, x.cpp(), x.ptrOffset(),
                             x.elemStride(), o.h, y.pp(), y.ptrOffset(), y.elemStride(), o.count);
      default:
        return TavApi<T>::VS(at0(a), a.rowStride(), a.elemStride(), o.w, o.h, x.p(), x.objStride(), x.elemStride(),
                             o.h, y.p(), y.objStride(), y.elemStride(), o.count);
    }
  if (o.xs) switch (o.cls.layout) {
      case Layout::P:
        return TavApi<T>::AP(a.cpp(), a.ptrOffset(), a.objStride(), o.w, o.h, x.cpp(), x.ptrOffset(), x.objStride(),
                             o.h, y.pp(), y.ptrOffset(), y.objStride(), o.count);
      case Layout::L:
        return TavApi<T>::AL(a.cpp(), a.ptrOffset(), a.rowStride(), a.elemStride(), o.w, o.h, x.cpp(),
                             x.ptrOffset(), x.elemStride(), o.h, y.pp(), y.ptrOffset(), y.elemStride(), o.count);
      default:
        return TavApi<T>::AS(a.p(), a.objStride(), a.rowStride(), a.elemStride(), o.w, o.h, x.p(), x.objStride(),
                             x.elemStride(), o.h, y.p(), y.objStride(), y.elemStride(), o.count);
    }
  switch (o.cls.layout) {
    case Layout::P:
      return TavApi<T>::P(a.cpp(), a.ptrOffset(), a.objStride(), o.w, o.h, x.cpp(), x.ptrOffset(), o.h, y.pp(),
                          y.ptrOffset(), y.objStride(), o.count);
    case Layout::L:
      return TavApi<T>::L(a.cpp(), a.ptrOffset(), a.rowStride(), a.elemStride(), o.w, o.h, at0(x), x.elemStride(),
                          o.h, y.pp(), y.ptrOffset(), y.elemStride(), o.count);
    default:
      return TavApi<T>::S(a.p(), a.objStride(), a.rowStride(), a.elemStride(), o.w, o.h, at0(x), x.elemStride(), o.h,
                          y.p(), y.objStride(), y.elemStride(), o.count);
  }
}

// Expected dst_m[c] for a run split into chunks of the given lengths.
template <class T>
std::vector<std::vector<T>> tavReference(const Tav<T>& o, const std::vector<int>& chunks) {
  const int w = o.w, h = o.h, es = sizeof(T);
  const bool contig = contiguous(o.cls.layout, o.a, o.x, o.y);
  const bool L = o.cls.layout == Layout::L, f32 = es == 4;
  std::vector<std::vector<T>> out;
  // m numbers the objects over the whole call while i starts again in each chunk, and pairing
  // follows i. With chunks of 3 and 2, objects 0 and 1 pair, 2 is alone, and 3 and 4 pair.
  int m = 0;
  for (int len : chunks)
    for (int i = 0; i < len; ++i, ++m) {
      std::vector<T> col(w);
      for (int c = 0; c < w; ++c) {
        std::vector<T> p(h);
        const int xm = o.xs ? m : 0;
        for (int r = 0; r < h; ++r) p[r] = o.a.get(o.ma ? m : 0, r, c) * o.x.get(xm, r);
        // Taken for the vector of this object, since in an array of vectors the alignment may
        // differ from one to the next.
        const int P = peelAt<T>(reinterpret_cast<std::uintptr_t>(o.x.addr(xm, 0, 0)));
        // An odd chunk leaves its last object unpaired: for len = 3 the bound is 2, so i = 2 falls
        // through to the single-object rules.
        const bool paired = i < len / 2 * 2;
        // Contiguous L calls drop the special square orders in tva for both types and in tava for
        // double. In tav, and in tava for float, they keep them.
        const bool noSquare = contig && L && (o.ma ? o.xs && !f32 : true);
        const bool square = w == h && w >= 3 && w <= 6 && !noSquare;
        if (square) {
          col[c] = !contig || (!f32 && !L) || (!f32 && o.xs) ? seqFirst(p) : pairwise(p, f32);
        } else if (!o.ma && contig && paired) {  // pairs of tva
          // The pair kernels work in blocks of four columns, not eight. With w = 7 the remainder
          // is columns 4 to 6, and lastTwo singles out columns 5 and 6 of the pair's second
          // object.
          const int k = w % 4;
          const bool rem = c >= w - k;
          const bool lastTwo = rem && k == 3 && i % 2 == 1 && c > w - 3;
          if (f32 && L) col[c] = lanes(p, 0, (rem && k == 1) || lastTwo ? 8 : 4, false);
          else if ((rem && k == 1) || (L && lastTwo)) col[c] = evenOdd(p);
          else col[c] = seqZero(p);
        } else if (o.xs && contig && paired) {  // pairs of tava: no peel
          // This branch, like the one for tva above, stands before the test of P, because pairs of
          // these kinds follow their order whatever the address of x. Moving the peel test up
          // would expect plain sums for misaligned vectors.
          const int k = w % 4;
          const bool lastRem = k == 1 && c == w - 1;
          if (L) col[c] = lanes(p, 0, 8, !f32 || (k == 3 && i % 2 == 1 && c == w - 1));
          else if (!lastRem) col[c] = seqZero(p);
          else if (f32) col[c] = evenOdd(p);
          else col[c] = lanes(p, 0, 2, false);
        } else if (!contig || P < 0) {
          col[c] = seqZero(p);
        } else if (!paired) {  // last object of an odd chunk
          // The rules are those of reference() for one matrix, with the remainder counted from
          // blocks of eight although the pairs use four. For w = 13 the last column steps by eight
          // rows in a pair, but by four (float) or two (double) here.
          const int k = w % 8;
          int S = f32 ? 4 : 2;
          bool two = false;
          if (c >= w - k && k <= 3) S = 8, two = k == 1;
          col[c] = lanes(p, P, S, two);
        } else {
          // Pairs of tav, the one paired kind that uses the peel. Double in L steps by eight with
          // two accumulators in all columns; elsewhere a single remainder column steps by eight,
          // and so do the last two of three in the second object of a float L pair.
          const int k = w % 4;
          const bool rem = c >= w - k;
          int S = f32 ? 4 : 2;
          bool two = false;
          if (!f32 && L) S = 8, two = true;
          else if (rem && k == 1) S = 8;
          else if (f32 && L && rem && k == 3 && i % 2 == 1 && c > w - 3) S = 8;
          col[c] = lanes(p, P, S, two);
        }
      }
      out.push_back(col);
    }
  return out;
}

// Road of a call: the measure (W*H + W)*N + H against the layout's threshold;
// on the parallel road a team of `threads` splits the run into chunks.
template <class T>
bool tavParallel(const Tav<T>& o) {
  const long long thr = threshold<T>(o.cls.layout, contiguous(o.cls.layout, o.a, o.x, o.y));
  // Widened before multiplying, so that the measure cannot overflow int for large sizes or counts.
  const long long wh = static_cast<long long>(o.w) * o.h;
  // A shared operand is counted once, outside the product with the count. For 4 x 4 that gives 16
  // + 8*N for tva, 24*N for tava and 20*N + 4 for tav.
  const long long e = !o.ma ? wh + (o.w + o.h) * static_cast<long long>(o.count)
                      : o.xs ? (wh + o.w + o.h) * o.count : (wh + o.w) * o.count + o.h;
  // Strictly greater. A strided 4 x 4 tava call with N = 60 measures 1440 and stays serial; N = 61
  // gives 1464 and goes parallel.
  return e > thr;
}

template <class T>
void expectTav(Tav<T>& o, std::mt19937& g, int threads, const std::string& what) {
  const bool par = tavParallel(o);
  const int team = vt::teamFor(threads);
  // The run is split only if it is on the parallel road, the team has more than one thread and
  // there is at least one object per thread; otherwise it is a single chunk and pairing runs
  // through unbroken.
  const std::vector<int> chunks =
      par && team > 1 && o.count >= team ? vt::chunksOf(o.count, team) : std::vector<int>{o.count};
  // The road itself cannot be seen in the results if there is one chunk, so it is checked by the
  // query count: one on the parallel road, none on the serial one.
  const long long queries = par ? 1 : 0;
  fillSpread(o.a, o.x, g);
  const auto want = tavReference(o, chunks);
  // Starts as a failure, so the assertion below cannot pass on a status that the call never set.
  VlkStatusCode st = vlkStatusNullPointer;
  EXPECT_EQ(vt::queriesDuring([&] { st = callTav(o); }), queries) << what;
  ASSERT_EQ(st, vlkStatusOk) << what;
  for (int m = 0; m < o.count; ++m)
    for (int c = 0; c < o.w; ++c)
      ASSERT_TRUE(vt::sameBits(o.y.get(m, c), want[m][c])) << what << " object " << m << " column " << c;
  EXPECT_TRUE(o.a.canariesIntact() && o.x.canariesIntact() && o.y.canariesIntact()) << what;
}

template <class T>
class MulTav : public vt::ThreadsFixture {};
TYPED_TEST_SUITE(MulTav, Types);

TYPED_TEST(MulTav, SerialMatchesEveryOrderAndPath) {
  using T = TypeParam;
  // The fixture is a template argument's dependent base in a typed test, so its members need
  // this->. With one thread, three objects make one pair and one single, and both sets of rules
  // are met in one call.
  this->threads(1);
  std::mt19937 g(23);
  for (auto [xs, ma] : kKinds)
    for (const Cls& c : kArr)
      for (int w = 1; w <= 12; ++w)
        for (int h = 1; h <= 12; ++h)
          for (int n : {1, 2, 3}) {
            // Every size with three objects, a third with one or two, the
            // squares from 7 on (a pair: one of its objects at the guard page) with two.
            if (n != 3 && (w + h) % 3 && !(n == 2 && w == h && w >= 7)) continue;
            Tav<T> o = makeTav<T>(c, w, h, n, unsigned(w * 31 + h * 7 + n), xs, ma);
            expectTav(o, g, 1, std::string(!ma ? "tva " : xs ? "tava " : "tav ") + c.name + " " + std::to_string(w) + "x" +
                                   std::to_string(h) + " n" + std::to_string(n));
          }
  for (auto [xs, ma] : kKinds)
    for (const Cls& c : kArr)
    for (auto [w, h] : {std::pair<int, int>{9, 16}, {17, 33}, {13, 40}}) {
      // Five objects make two pairs and a single. A 17 x 33 tava call measures (561 + 50) * 5 =
      // 3055, enough for the parallel road with contiguous float, so a query is expected there in
      // spite of the single thread.
      Tav<T> o = makeTav<T>(c, w, h, 5, 3, xs, ma);
      expectTav(o, g, 1, std::string(!ma ? "tva " : xs ? "tava " : "tav ") + c.name + " large " + std::to_string(w));
    }
}

// Above the threshold each chunk is a run of its own: pairing restarts at
// every chunk's first object.
// Element pointers that step evenly are read as one object of that shape
// (rows reversed: a negative row step); with the last two entries of an
// operand swapped, every element is read through its own entry. Standard
// vectors that lie side by side run four at a time for a single 3 x 3 matrix.
TYPED_TEST(MulTav, ElementPointersInStepAndSideBySideVectors) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(37);
  // Neither shuffled nor padded, so the element pointers step evenly until one of the changes
  // below disturbs them. Change 0 leaves them as they are.
  const Cls even{"P-even", Layout::P, 0, 0, 0, 0, 0, 0, -1, false};
  auto swap = [](vt::Operand<T>& o, int i, int j) { std::swap(o.pp()[i], o.pp()[j]); };
  unsigned seed = 90;
  for (auto [xs, ma] : kKinds)
    for (auto [w, h] : {std::pair{3, 3}, {4, 4}, {6, 6}, {5, 7}})
      for (int n : {1, 4, 7})
        for (int change = 0; change < 5; ++change) {
          Tav<T> o = makeTav<T>(even, w, h, n, seed++, xs, ma);
          // Swaps whole rows of pointers from the outside in; with h odd the middle row stays. The
          // swaps come before expectTav fills the operands and computes the expectation, so the
          // values are placed with the new pointers already in force.
          if (change == 1)
            for (int r = 0; r < h / 2; ++r)
              for (int c = 0; c < w; ++c) swap(o.a, r * w + c, (h - 1 - r) * w + c);
          if (change == 2) swap(o.a, w * h - 2, w * h - 1);
          if (change == 3) swap(o.x, h - 2, h - 1);
          if (change == 4) swap(o.y, w - 2, w - 1);
          expectTav(o, g, 1, std::string(!ma ? "tva " : xs ? "tava " : "tav ") + std::to_string(w) + "x" +
                                 std::to_string(h) + " n" + std::to_string(n) + " change " + std::to_string(change));
        }
  // Counts 1 to 9 give no, one and two full groups of four vectors with the possible leftovers: 7
  // is one group and three, 9 is two groups and one.
  for (int n = 1; n <= 9; ++n) {
    Tav<T> o = makeTav<T>(kClasses[0], 3, 3, n, seed++, true, false);
    expectTav(o, g, 1, "tva S-tight 3x3 n" + std::to_string(n));
  }
}

TYPED_TEST(MulTav, ParallelChunksAreRunsOfTheirOwn) {
  using T = TypeParam;
  std::mt19937 g(29);
  for (int threads : {2, 3, 4}) {
    this->threads(threads);
    for (auto [xs, ma] : kKinds)
    for (const Cls& c : kArr)
      for (auto [w, h] : {std::pair<int, int>{7, 9}, {5, 6}, {9, 12}, {4, 4}, {5, 5}}) {
        // The smallest size here, 4 x 4, sets the counts: 20*201 + 4 = 4024 for tav and 16 + 8*501
        // = 4024 for tva. The tva measure grows more slowly with the count, so it needs more
        // objects.
        const int n = ma ? 201 : 501;  // measure above every threshold
        Tav<T> o = makeTav<T>(c, w, h, n, 5, xs, ma);
        // Guards the counts above: if a threshold rose past them, the test would otherwise go on
        // quietly with serial runs.
        ASSERT_TRUE(tavParallel(o));
        expectTav(o, g, threads,
                  std::string(c.name) + " t" + std::to_string(threads) + " " + std::to_string(w) + "x" +
                      std::to_string(h));
      }
  }
}

// The switch between the roads: (W*H + W)*N + H against the layout's threshold.
TYPED_TEST(MulTav, ThresholdsByLayoutAndContiguity) {
  using T = TypeParam;
  this->threads(4);
  struct Case {
    int cls;  // index into kArr
    // Two neighbouring counts: the largest that stays serial and the next one, which must go
    // parallel.
    int serialN, parallelN;
  };
  const bool f32 = sizeof(T) == 4;
  // tav: (16 + 4)*N + 4; tava: (16 + 8)*N; the threshold itself stays serial.
  const Case tav[] = {{0, f32 ? 124 : 179, f32 ? 125 : 180}, {4, 71, 72}, {5, 179, 180}, {7, 71, 72}, {8, 71, 72}};
  const Case tava[] = {{0, f32 ? 104 : 150, f32 ? 105 : 151}, {4, 60, 61}, {5, 150, 151}, {7, 60, 61}, {8, 60, 61}};
  // tva: 16 + 8*N.
  const Case tva[] = {{0, f32 ? 310 : 448, f32 ? 311 : 449}, {4, 178, 179}, {5, 448, 449}, {7, 178, 179}, {8, 178, 179}};
  std::mt19937 g(31);
  for (auto [xs, ma] : kKinds)
  for (const Case& k : !ma ? tva : xs ? tava : tav)
    for (int n : {k.serialN, k.parallelN}) {
      Tav<T> o = makeTav<T>(kArr[k.cls], 4, 4, n, 9, xs, ma);
      // Checks the helper's own measure against the counts written out above; expectTav then
      // checks the library against the helper through the query count. Both are needed, since the
      // helper alone could be wrong in the same way as the table it reads.
      EXPECT_EQ(tavParallel(o), n == k.parallelN);
      expectTav(o, g, 4, std::string(kArr[k.cls].name) + " n" + std::to_string(n));
    }
}

TEST(MulTavExamples, PairOrdersAsWritten) {
  std::mt19937 g(37);
  // double, W = 4, H = 9, x at 8 mod 16, pointer-per-object: one step of eight rows, two accumulators.
  Cls c8 = kArr[6];
  // Changes a copy of the class. With doubles at 8 mod 16 one row is peeled, which leaves exactly
  // eight of the nine rows for the single step.
  c8.align = 8;
  Tav<double> o = makeTav<double>(c8, 4, 9, 2, 4);
  fillSpread(o.a, o.x, g);
  // The closed form below holds only for this alignment, so a change in how operands are placed
  // stops the test here and not with a puzzling difference in bits.
  ASSERT_EQ(reinterpret_cast<std::uintptr_t>(o.x.addr(0, 0, 0)) % 16, 8u);
  ASSERT_EQ(callTav(o), vlkStatusOk);
  for (int m = 0; m < 2; ++m)
    for (int c = 0; c < 4; ++c) {
      double p[9];
      for (int r = 0; r < 9; ++r) p[r] = o.a.get(m, r, c) * o.x.get(0, r);
      // Row 0 is peeled into the first lane. Rows 1, 2, 5, 6 then go to one accumulator and 3, 4,
      // 7, 8 to the other, which are added lane by lane before the lanes are joined.
      const double want = ((((0.0 + p[0]) + p[1]) + p[5]) + ((0.0 + p[3]) + p[7])) +
                          (((0.0 + p[2]) + p[6]) + ((0.0 + p[4]) + p[8]));
      EXPECT_TRUE(vt::sameBits(o.y.get(m, c), want)) << m << " " << c;
    }
  // float, W = 7, H = 6, x aligned: the pointer-per-object kernel sums columns
  // 5 and 6 of object 1 from +0, the standard one in four lanes.
  for (int li : {0, 5}) {
    Cls c = kArr[li];
    c.align = 0;
    Tav<float> t = makeTav<float>(c, 7, 6, 2, 8);
    fillSpread(t.a, t.x, g);
    ASSERT_EQ(callTav(t), vlkStatusOk);
    // Only object 1 is looked at, as the rule concerns the second of a pair. Six rows are too few
    // for the step of eight that columns 5 and 6 take in L, so they are summed from +0; column 4
    // still takes one step of four and two single rows.
    for (int col = 4; col < 7; ++col) {
      float p[6];
      for (int r = 0; r < 6; ++r) p[r] = t.a.get(1, r, col) * t.x.get(0, r);
      const float lanes = ((((0.0f + p[0]) + (0.0f + p[1])) + ((0.0f + p[2]) + (0.0f + p[3]))) + p[4]) + p[5];
      const float seq = (((((0.0f + p[0]) + p[1]) + p[2]) + p[3]) + p[4]) + p[5];
      EXPECT_TRUE(vt::sameBits(t.y.get(1, col), li == 5 && col > 4 ? seq : lanes)) << c.name << " " << col;
    }
  }
}

TYPED_TEST(MulTav, ExactOnIntegers) {
  using T = TypeParam;
  std::mt19937 g(41);
  for (auto [xs, ma] : kKinds)
  for (const Cls& c : kArr)
    for (auto [w, h] : {std::pair<int, int>{3, 3}, {5, 5}, {7, 13}, {12, 9}}) {
      // Five objects cover pairs and a single. The thread count is not set, because sums of small
      // integers are exact however the run is split.
      Tav<T> o = makeTav<T>(c, w, h, 5, 2, xs, ma);
      o.a.fill([&](int, int, int) { return vt::smallInt<T>(g); });
      o.x.fill([&](int, int, int) { return vt::smallInt<T>(g); });
      ASSERT_EQ(callTav(o), vlkStatusOk);
      for (int m = 0; m < 5; ++m)
        for (int col = 0; col < w; ++col) {
          long long s = 0;
          for (int r = 0; r < h; ++r)
            s += (long long)o.a.get(ma ? m : 0, r, col) * (long long)o.x.get(xs ? m : 0, r);
          EXPECT_EQ(o.y.get(m, col), T(s)) << c.name;
        }
    }
}

TYPED_TEST(MulTav, ChecksInOrder) {
  using T = TypeParam;
  // One class per layout, and tav calls only: S, L and P each have their own argument list, built
  // separately in run.
  for (int li : {0, 5, 8}) {
    Tav<T> o = makeTav<T>(kArr[li], 3, 4, 2, 3);
    const Layout l = kArr[li].layout;
    const auto before = o.y.snapshot();
    enum { Null, Count, Size, Mismatch, Stride, Offset };
    std::vector<vt::Step> steps = {{Null, vlkStatusNullPointer},     {Count, vlkStatusBadCount},
                                   {Size, vlkStatusBadSize},         {Mismatch, vlkStatusSizeMismatch},
                                   {Stride, vlkStatusBadStride}};
    // Comes last, after the strides. The S form has no pointer offset, so the step would have no
    // argument to spoil there.
    if (l != Layout::S) steps.push_back({Offset, vlkStatusBadPtrOffset});
    int k = 0;
    auto run = [&](const std::vector<int>& bad) {
      ++k;
      // Unlike in the single-matrix test, a bad size here changes only the width: the height and
      // the length stay at 4 and still match.
      const int n = vt::has(bad, Count) ? 0 : 2, w = vt::has(bad, Size) ? 0 : 3;
      const int h = vt::has(bad, Mismatch) ? 5 : 4;
      const int bs = vt::badStride<T>(k), bo = vt::badOffset<T>(k);
      const bool st = vt::has(bad, Stride), of = vt::has(bad, Offset), nul = vt::has(bad, Null);
      const auto &a = o.a, &x = o.x, &y = o.y;
      VlkStatusCode r;
      // The spoiled argument varies with the layout: P takes the bad offset in the matrices and
      // the bad stride in the results, L takes both in the results, and S takes the bad stride
      // between matrices.
      if (l == Layout::P)
        r = TavApi<T>::P(a.cpp(), of ? bo : a.ptrOffset(), a.objStride(), w, h, x.cpp(), x.ptrOffset(), 4,
                         nul ? nullptr : y.pp(), y.ptrOffset(), st ? bs : y.objStride(), n);
      else if (l == Layout::L)
        r = TavApi<T>::L(a.cpp(), a.ptrOffset(), a.rowStride(), a.elemStride(), w, h, at0(x), x.elemStride(), 4,
                         nul ? nullptr : y.pp(), of ? bo : y.ptrOffset(), st ? bs : y.elemStride(), n);
      else
        r = TavApi<T>::S(a.p(), st ? bs : a.objStride(), a.rowStride(), a.elemStride(), w, h, at0(x),
                         x.elemStride(), 4, nul ? nullptr : y.p(), y.objStride(), y.elemStride(), n);
      EXPECT_TRUE(o.y.snapshot() == before);
      return r;
    };
    vt::expectOrder(steps, run, vt::name(l));
  }
}

}  // namespace
