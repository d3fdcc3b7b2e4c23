// Gaxpy: every form, layout and path against a transcription of its addition
// order, serial and in chunks, in place, the road choice at the thresholds,
// the checks and guard pages.
#include <omp.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "gaxpy_api.h"
#include "vt.h"

namespace {

using vt::Layout;
using vt::Operand;

// Mv takes one vector; Mva gives every object its own y; Mvav adds one y to the product of every
// object. build() and expected() both branch on that difference.
enum class Form { Mv, Mva, Mvav };
const char* name(Form f) { return f == Form::Mv ? "mv" : f == Form::Mva ? "mva" : "mvav"; }

// Bracketings of one result element: p[k] = A(r, k)·x(k), y = y(r).
enum class Sum { Zero, Split, Pair, Quad, Far, Lead };

// Adds the products of one result and y in exactly the order that s names, since two orders agree
// in exact arithmetic but not in the last bits. Except for Zero, the formulas index p directly, so
// they hold just for the sizes that sumFor() pairs with them: 3 to 6 products. last marks the
// bottom row, which Split (for five products) and Far add differently from the rows above it.
template <class T>
T bracket(Sum s, const std::vector<T>& p, T y, bool last) {
  const std::size_t n = p.size();
  switch (s) {
    // The explicit zero start matters for signs: +0 plus a product of -0 is +0, so a sum of
    // nothing but negative zeros ends as +0. The other orders begin with a product or with y and
    // keep -0.
    case Sum::Zero: {
      T acc = T(0);
      for (T v : p) acc = acc + v;
      return acc + y;
    }
    case Sum::Split:
      if (n == 3) return ((p[0] + p[1]) + p[2]) + y;
      if (n == 4) return ((p[0] + p[2]) + (p[1] + p[3])) + y;
      // For five products the bottom row gathers even and odd indices, while the rows above it
      // gather 0, 1, 4 and 2, 3.
      if (n == 5)
        return last ? (((p[0] + p[2]) + p[4]) + (p[1] + p[3])) + y : (((p[0] + p[1]) + p[4]) + (p[2] + p[3])) + y;
      return (((p[0] + p[2]) + p[4]) + ((p[1] + p[3]) + p[5])) + y;
    case Sum::Pair:
      if (n == 3) return ((p[0] + p[1]) + p[2]) + y;
      if (n == 4) return ((p[0] + p[1]) + (p[2] + p[3])) + y;
      if (n == 5) return (((p[0] + p[1]) + (p[2] + p[3])) + p[4]) + y;
      return (((p[0] + p[1]) + (p[2] + p[3])) + (p[4] + p[5])) + y;
    // There is no test of n here: p[5] is read at once, so this order needs six products. sumFor()
    // returns it for n == 6 alone.
    case Sum::Quad:
      return (((p[0] + p[1]) + p[4]) + ((p[2] + p[3]) + p[5])) + y;
    // In the bottom row y joins the last product before p[0] is added; in the other rows it comes
    // at the very end. With floats p = (1, 0, 0, 2^24) and y = -2^24 the bottom row gives 1 + 0 =
    // 1, while another row rounds 1 + 2^24 to 2^24 and ends at 0.
    case Sum::Far:
      if (n == 3) return ((p[0] + p[1]) + p[2]) + y;
      if (n == 4) return last ? ((p[0] + (p[3] + y)) + p[1]) + p[2] : (((p[0] + p[3]) + p[1]) + p[2]) + y;
      if (n == 5)
        return last ? (((p[0] + (p[4] + y)) + p[1]) + p[2]) + p[3] : ((((p[0] + p[4]) + p[1]) + p[2]) + p[3]) + y;
      return last ? ((((p[0] + (p[5] + y)) + p[1]) + p[2]) + p[3]) + p[4]
                  : (((((p[0] + p[5]) + p[1]) + p[2]) + p[3]) + p[4]) + y;
    // Here y goes in first, with the last product for four to six products but with p[0] for
    // three. The row makes no difference.
    case Sum::Lead:
      if (n == 3) return ((p[0] + y) + p[1]) + p[2];
      if (n == 4) return (((p[3] + y) + p[0]) + p[1]) + p[2];
      if (n == 5) return ((((p[4] + y) + p[0]) + p[1]) + p[2]) + p[3];
      return (((((p[5] + y) + p[0]) + p[1]) + p[2]) + p[3]) + p[4];
  }
  // Each case above returns, so this line serves only a value outside the enumerators.
  return T(0);
}

// ---- operands of one call --------------------------------------------------------------
struct Case {
  Form form = Form::Mva;
  Layout layout = Layout::S;
  // w is the row length of A and the length of x; h is the number of rows and the length of y and
  // dst. For Mv build() makes one object whatever count says, so tests pass 1 there, because
  // expectDst() loops over count.
  int w = 3, h = 3, count = 1;
  bool gapAll = false;   // every operand with an element gap (strided)
  bool gapY = false;     // only y with an element gap (strided)
  bool aligned = false;  // x and dst at 16-byte boundaries with 16-byte multiple strides
  bool tight = false;    // vectors side by side, the last at a guard page; element pointers in order
  // build() uses seed to seed + 3 for A, x, y and dst, so that their layouts do not share one
  // seed.
  unsigned seed = 1;
  Case() = default;
  // The flags and the seed keep their defaults; a test sets them afterwards, before build() reads
  // them.
  Case(Form f, Layout l, int w_, int h_, int n) : form(f), layout(l), w(w_), h(h_), count(n) {}
  // Rows are printed before columns, so a size given as w = 4, h = 3 reads 3x4.
  std::string str() const {
    return std::string(name(form)) + " " + vt::name(layout) + " " + std::to_string(h) + "x" + std::to_string(w) +
           " n=" + std::to_string(count) +
           (gapAll ? " strided"
            : gapY ? " y-strided"
                   : "") +
           (aligned ? " aligned" : "");
  }
};

// The operands of one call. d is separate storage; a test for dst over y leaves it out and passes
// y in both places to call().
template <class T>
struct Ops {
  Operand<T> a, x, y, d;
};

// Shape of a vector operand. The layout l is passed apart from the case because y does not always
// share the layout of x and dst. T matters only through its size, which turns byte boundaries into
// gaps counted in elements.
template <class T>
vt::Shape vecShape(const Case& c, Layout l, int len, int count, bool gap, unsigned seed) {
  vt::Shape s;
  s.layout = l;
  s.cols = len;
  s.count = count;
  s.elemGap = gap ? 1 : 0;
  s.lead = l == Layout::S ? 0 : 2;
  s.shuffle = l != Layout::S;
  s.seed = seed;
  // Tight wins over aligned: the function returns before either alignment branch, with no gap
  // between objects.
  if (c.tight) {
    s.shuffle = false;
    s.objGap = 0;
    s.align = -1;
    return s;
  }
  // The aligned shape exists for the standard layout without element gaps. Any other combination
  // falls to the else branch even if the case asks for alignment.
  if (c.aligned && !gap && l == Layout::S) {
    const int bytes = len * int(sizeof(T));
    // Pads each vector to the next multiple of 16 bytes. Three floats take 12 bytes, so the gap is
    // 4 bytes or one element and the stride 16; four floats take 16 and the outer remainder turns
    // a gap of 16 into 0.
    s.objGap = ((16 - bytes % 16) % 16) / int(sizeof(T));
    s.align = 0;
  } else {
    s.objGap = 1;
    s.align = int(sizeof(T));  // off a 16-byte boundary
  }
  return s;
}

// Lays out the four operands of a case without giving them values; the tests fill them afterwards.
// Shapes must agree with what call() passes: a change of layout here needs the matching argument
// list there.
template <class T>
Ops<T> build(const Case& c) {
  vt::Shape as;
  // One matrix serves all objects, so there is no pointer-per-object form of it: with Layout::L
  // the exports take A by address and strides, and A is built in the standard layout.
  as.layout = c.layout == Layout::P ? Layout::P : Layout::S;
  as.rows = c.h;
  as.cols = c.w;
  as.elemGap = c.gapAll ? 1 : 0;
  as.rowGap = 2;
  as.lead = as.layout == Layout::P ? 1 : 0;
  as.shuffle = as.layout == Layout::P && !c.tight;
  as.align = 4;
  as.seed = c.seed;
  const int n = c.form == Form::Mv ? 1 : c.count;
  const bool yArray = c.form == Form::Mva;
  // Only Mva has a y per object, laid out like x and dst. A single y follows the matrix instead,
  // so for mvav with Layout::L it is a plain strided vector.
  const Layout yl = yArray ? c.layout : as.layout;
  Case offBoundary = c;  // A and y off 16-byte boundaries: no bearing on the aligned path
  offBoundary.aligned = false;
  return Ops<T>{Operand<T>(as), Operand<T>(vecShape<T>(c, c.layout, c.w, n, c.gapAll, c.seed + 1)),
                Operand<T>(vecShape<T>(offBoundary, yl, c.h, yArray ? n : 1, c.gapAll || c.gapY, c.seed + 2)),
                Operand<T>(vecShape<T>(c, c.layout, c.h, n, c.gapAll, c.seed + 3))};
}

template <class T>
using Api = vt::GaxpyApi<T>;

// Calls the export of the case with its operands; `d` may be `y` (in place).
template <class T>
VlkStatusCode call(const Case& c, const Operand<T>& a, const Operand<T>& x, const Operand<T>& y, const Operand<T>& d,
                   T** dstPtrs = nullptr) {
  using A = Api<T>;
  const int w = c.w, h = c.h, n = c.count;
  // Address of the first element itself, for the parameters that take a plain pointer and strides
  // rather than a pointer table with an offset.
  auto first = [](const Operand<T>& o) { return reinterpret_cast<T*>(o.addr(0, 0, 0)); };
  const T* a0 = first(a);
  const int ar = a.rowStride(), ae = a.elemStride();
  switch (c.form) {
    case Form::Mv:
      if (c.layout == Layout::P)
        return A::mvP(a.cpp(), a.ptrOffset(), w, h, x.cpp(), x.ptrOffset(), w, y.cpp(), y.ptrOffset(), h, d.pp(),
                      d.ptrOffset());
      return A::mv(a0, ar, ae, w, h, first(x), x.elemStride(), w, first(y), y.elemStride(), h, first(d),
                   d.elemStride());
    case Form::Mva:
      if (c.layout == Layout::S)
        return A::mva(a0, ar, ae, w, h, x.p(), x.objStride(), x.elemStride(), w, y.p(), y.objStride(), y.elemStride(),
                      h, d.p(), d.objStride(), d.elemStride(), n);
      if (c.layout == Layout::L)
        return A::mvaL(a0, ar, ae, w, h, x.cpp(), x.ptrOffset(), x.elemStride(), w, y.cpp(), y.ptrOffset(),
                       y.elemStride(), h, d.pp(), d.ptrOffset(), d.elemStride(), n);
      return A::mvaP(a.cpp(), a.ptrOffset(), w, h, x.cpp(), x.ptrOffset(), x.objStride(), w, y.cpp(), y.ptrOffset(),
                     y.objStride(), h, d.pp(), d.ptrOffset(), d.objStride(), n);
    case Form::Mvav:
      if (c.layout == Layout::S)
        return A::mvav(a0, ar, ae, w, h, x.p(), x.objStride(), x.elemStride(), w, first(y), y.elemStride(), h, d.p(),
                       d.objStride(), d.elemStride(), n);
      // With mvav in this layout y is a plain vector while dst needs a pointer table. A caller
      // that wants dst over y therefore hands in its own table through dstPtrs; its entries point
      // straight at the data, hence the offset 0.
      if (c.layout == Layout::L)
        return A::mvavL(a0, ar, ae, w, h, x.cpp(), x.ptrOffset(), x.elemStride(), w, first(y), y.elemStride(), h,
                        dstPtrs ? dstPtrs : d.pp(), dstPtrs ? 0 : d.ptrOffset(), d.elemStride(), n);
      return A::mvavP(a.cpp(), a.ptrOffset(), w, h, x.cpp(), x.ptrOffset(), x.objStride(), w, y.cpp(), y.ptrOffset(), h,
                      d.pp(), d.ptrOffset(), d.objStride(), n);
  }
  return vlkStatusOk;
}

bool on16(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % 16 == 0; }

// The bracketing a run of `len` objects starting at `start` gives its objects.
template <class T>
Sum sumFor(const Case& c, const Ops<T>& o, int start, int len) {
  const int n = c.w;
  // Orders of their own exist for squares of 3 to 6. Every other shape, such as 4x3 or 7x7, is
  // summed from zero in index order.
  if (c.w != c.h || n < 3 || n > 6) return Sum::Zero;
  // Element pointers count as not contiguous even when they step evenly, and a gap in y alone is
  // enough to leave the contiguous orders.
  const bool contig = c.layout != Layout::P && !c.gapAll && !c.gapY;
  const Sum plain = sizeof(T) == 4 ? Sum::Split : Sum::Pair;
  if (c.form != Form::Mvav) return contig ? plain : Sum::Far;
  if (!contig) return Sum::Lead;
  // The test is made for a run, not for the whole array: a parallel chunk shorter than twelve
  // objects loses the aligned order although the array has thousands. Both x and dst must start on
  // a 16-byte boundary and keep to it from object to object, which the two stride tests ensure.
  // The addresses of A and y play no part.
  const bool alignedRun = sizeof(T) == 4 && c.layout == Layout::S && n >= 4 && len >= 12 &&
                          on16(o.x.addr(start, 0, 0)) && o.x.objStride() % 16 == 0 && on16(o.d.addr(start, 0, 0)) &&
                          o.d.objStride() % 16 == 0;
  if (alignedRun) return n == 6 ? Sum::Quad : Sum::Pair;
  return plain;
}

// Expected dst of every object, the array split into runs of the given lengths.
template <class T>
std::vector<T> expected(const Case& c, const Ops<T>& o, const std::vector<int>& runs) {
  // The run lengths must add up to the number of objects. Results are stored object by object, row
  // by row, so row r of object m is at m * h + r. Where dst lies over y this must run before the
  // call, because it reads y from the operand.
  std::vector<T> want;
  int start = 0;
  for (int len : runs) {
    const Sum s = sumFor(c, o, start, len);
    for (int m = start; m < start + len; ++m)
      for (int r = 0; r < c.h; ++r) {
        std::vector<T> p;
        // The conversion makes each product a value of type T, rounded once, before it enters the
        // sum.
        for (int k = 0; k < c.w; ++k) p.push_back(T(o.a.get(0, r, k) * o.x.get(m, k)));
        const T y = c.form == Form::Mva ? o.y.get(m, r) : o.y.get(0, r);
        want.push_back(bracket(s, p, y, r == c.h - 1));
      }
    start += len;
  }
  return want;
}

// Compares bits rather than values, so +0 and -0 differ. A failed ASSERT_TRUE leaves this helper
// only; the calling test goes on after it.
template <class T>
void expectDst(const Case& c, const Operand<T>& d, const std::vector<T>& want, const std::string& ctx) {
  // i advances with each row and never resets, which matches the object-by-object order in which
  // expected() fills want.
  for (int m = 0, i = 0; m < c.count; ++m)
    for (int r = 0; r < c.h; ++r, ++i)
      ASSERT_TRUE(vt::sameBits(d.get(m, r), want[std::size_t(i)]))
          << c.str() << ctx << " m=" << m << " r=" << r << ": " << d.get(m, r) << " vs " << want[std::size_t(i)];
}

// Values over many binades, so that every bracketing shows in the last bits.
template <class T>
void fillWide(Ops<T>& o, unsigned seed) {
  std::mt19937 g(seed);
  // Scales a value between -1 and 1 by 2^-10 to 2^10, as g() % 21 runs from 0 to 20. dst is left
  // alone.
  auto wide = [&](int, int, int) { return std::ldexp(vt::uniform<T>(g, -1, 1), int(g() % 21) - 10); };
  o.a.fill(wide);
  o.x.fill(wide);
  o.y.fill(wide);
}

// Runs of a parallel call of `count` objects in a team as large as the runtime
// gives for `threads`.
std::vector<int> teamRuns(int threads, int count) {
  int team = 1;
#pragma omp parallel num_threads(threads)
  {
#pragma omp master
    // One thread writes the shared variable, and the barrier that ends the parallel region makes
    // it visible to the code below. The size is asked for inside because the runtime may grant
    // fewer threads than requested.
    team = omp_get_num_threads();
  }
  std::vector<int> runs;
  // The first count % team runs get one object more. For 586 objects and a team of 4 that is 147,
  // 147, 146, 146. With fewer objects than threads the last runs are empty, which expected()
  // passes over.
  for (int t = 0; t < team; ++t) runs.push_back(count / team + (t < count % team ? 1 : 0));
  return runs;
}

// Mv handles one object, so it has no form with a pointer per object.
std::vector<Layout> layoutsOf(Form f) {
  if (f == Form::Mv) return {Layout::S, Layout::P};
  return {Layout::S, Layout::L, Layout::P};
}

// Pairs of w and h. The squares 3 to 6 reach the orders of their own; the rest take the general
// sum, among them 6x5 and 5x6, which have such a size on one side only.
const std::pair<int, int> kSizes[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6},
                                      {7, 7}, {4, 3}, {3, 4}, {6, 5}, {5, 6}, {1, 8}};

template <class T>
class GaxpyTest : public vt::ThreadsFixture {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(GaxpyTest, Types);

// The counts 11, 12 and 13 lie around the twelve objects from which sumFor() expects the aligned
// order.
TYPED_TEST(GaxpyTest, SerialFollowsEachAdditionOrder) {
  using T = TypeParam;
  // With one thread the whole array is a single run, which is why expected() gets {count} below.
  this->threads(1);
  unsigned seed = 3;
  for (Form f : {Form::Mv, Form::Mva, Form::Mvav})
    for (Layout l : layoutsOf(f))
      for (int gaps = 0; gaps < 3; ++gaps)
        for (auto [w, h] : kSizes)
          for (int count : {1, 3, 11, 12, 13}) {
            if (f == Form::Mv && count != 1) continue;
            // The calls with element pointers pass no element stride, and sumFor() gives the same
            // order with or without gaps.
            if (l == Layout::P && gaps != 0) continue;
            for (bool aligned : {false, true}) {
              // vecShape() has an aligned shape for this combination alone; elsewhere the second
              // pass would repeat the same kind of layout.
              if (aligned && (gaps != 0 || l != Layout::S)) continue;
              Case c(f, l, w, h, count);
              c.gapAll = gaps == 1;
              c.gapY = gaps == 2;
              c.aligned = aligned;
              c.seed = ++seed;
              Ops<T> o = build<T>(c);
              fillWide(o, seed);
              const std::vector<T> want = expected(c, o, {count});
              ASSERT_EQ(call(c, o.a, o.x, o.y, o.d), vlkStatusOk) << c.str();
              expectDst(c, o.d, want, "");
              EXPECT_TRUE(o.a.canariesIntact() && o.x.canariesIntact() && o.y.canariesIntact() && o.d.canariesIntact())
                  << c.str();
            }
          }
}

// The aligned float path with one addend vector groups ((p0 + p1) + (p2 + p3))
// where the others group ((p0 + p2) + (p1 + p3)): with x = (2^24, 1, -2^24, 1)
// and a row of ones the first gives 1, the second 2.
TEST(GaxpyAligned, TakenForTwelveAlignedVectorsOnly) {
  vt::ThreadCount tc(1);
  struct Row {
    const char* what;
    // The gap is in elements and the alignment in bytes: a gap of 1 after four floats makes the
    // stride 20.
    int count, dstObjGap, dstAlign;
    float want;
  } rows[] = {
      {"12 aligned", 12, 0, 0, 1.0f},    {"13 aligned, last alone", 13, 0, 0, 1.0f}, {"11 aligned", 11, 0, 0, 2.0f},
      {"dst stride 20", 12, 1, 0, 2.0f}, {"dst 8 past 16", 12, 0, 8, 2.0f},
  };
  for (const Row& row : rows) {
    Case c(Form::Mvav, Layout::S, 4, 4, row.count);
    c.aligned = true;
    Ops<float> o = build<float>(c);
    // Only dst is laid out anew. x stays aligned, so a row that expects 2 owes it to its count or
    // to dst alone.
    vt::Shape ds = o.d.shape();
    ds.objGap = row.dstObjGap;
    ds.align = row.dstAlign;
    o.d = Operand<float>(ds);
    o.a.fill([](int, int, int) { return 1.0f; });
    // A float cannot hold 2^24 + 1 and rounds it to 2^24, while -2^24 + 1 is exact. Pairing
    // neighbours gives 2^24 + (-2^24 + 1) = 1; pairing evens and odds gives 0 + 2 = 2.
    const float xs[4] = {16777216.0f, 1.0f, -16777216.0f, 1.0f};
    o.x.fill([&](int, int, int k) { return xs[k]; });
    o.y.fill([](int, int, int) { return 0.0f; });
    ASSERT_EQ(call(c, o.a, o.x, o.y, o.d), vlkStatusOk);
    for (int m = 0; m < row.count; ++m)
      for (int r = 0; r < 4; ++r) ASSERT_EQ(o.d.get(m, r), row.want) << row.what << " m=" << m;
    EXPECT_TRUE(o.d.canariesIntact()) << row.what;
  }
}

TYPED_TEST(GaxpyTest, ParallelRunsFollowTheirChunks) {
  using T = TypeParam;
  unsigned seed = 100;
  for (int threads : {2, 3, 4, 64})
    for (Form f : {Form::Mva, Form::Mvav})
      for (Layout l : layoutsOf(f))
        for (int gaps = 0; gaps < 2; ++gaps)
          for (auto [w, h] : {std::pair{4, 4}, std::pair{5, 5}, std::pair{6, 6}, std::pair{7, 3}}) {
            if (l == Layout::P && gaps != 0) continue;
            // If the runtime grants 64 threads, mvav of order 5 has 703 objects in chunks of 10 or
            // 11, too short for the aligned order, while order 4 has 878 in chunks of 13 or 14,
            // long enough for it. One layout suffices to show that the choice goes by chunk.
            if (threads == 64 && (l != Layout::S || gaps != 0)) continue;
            this->threads(threads);
            // Dividing 7000 by the work per object and adding 3 always ends above 7000: mva 4x4
            // counts 12 per object, so 583 + 3 = 586 objects measure 7032.
            Case c(f, l, w, h, 7000 / (f == Form::Mva ? w + 2 * h : w + h) + 3);  // above every threshold
            c.gapAll = gaps == 1;
            c.aligned = l == Layout::S && gaps == 0;
            c.seed = ++seed;
            Ops<T> o = build<T>(c);
            fillWide(o, seed);
            // The order depends on the chunk an object falls in, so the expectation is cut exactly
            // as the team splits the array.
            const std::vector<T> want = expected(c, o, teamRuns(threads, c.count));
            const long long q = vt::queriesDuring([&] { ASSERT_EQ(call(c, o.a, o.x, o.y, o.d), vlkStatusOk); });
            // One query is the mark of the parallel road; a serial call makes none, as the
            // threshold test checks.
            EXPECT_EQ(q, 1) << c.str();
            expectDst(c, o.d, want, " threads=" + std::to_string(threads));
            EXPECT_TRUE(o.d.canariesIntact()) << c.str();
          }
}

// y <- A·x + y with dst the very memory of y equals the call with separate
// memory, bit for bit, on every path, serial and parallel.
TYPED_TEST(GaxpyTest, InPlaceEqualsSeparateOperands) {
  using T = TypeParam;
  unsigned seed = 500;
  for (int threads : {1, 4})
    for (Form f : {Form::Mv, Form::Mva, Form::Mvav})
      for (Layout l : layoutsOf(f))
        for (int gaps = 0; gaps < 2; ++gaps)
          for (auto [w, h] : {std::pair{3, 3}, std::pair{4, 4}, std::pair{5, 5}, std::pair{6, 6}, std::pair{7, 7},
                              std::pair{4, 3}, std::pair{3, 4}}) {
            if (l == Layout::P && gaps != 0) continue;
            this->threads(threads);
            // mvav in place has a single destination; mva above the thresholds.
            Case c(f, l, w, h, f == Form::Mva ? 7000 / (w + 2 * h) + 3 : 1);
            c.gapAll = gaps == 1;
            c.seed = ++seed;
            Ops<T> o = build<T>(c);
            fillWide(o, seed);
            // This call with a separate dst is the reference. It comes first and leaves o.y as it
            // was, so the copy below starts from the same values.
            ASSERT_EQ(call(c, o.a, o.x, o.y, o.d), vlkStatusOk) << c.str();
            // The same y values in a y that is also the destination.
            Operand<T> yd(o.y.shape());
            for (int m = 0; m < o.y.shape().count; ++m)
              for (int r = 0; r < h; ++r) yd.set(m, r, o.y.get(m, r));
            // mvav pointer-per-object: the one dst entry points at the single y.
            T* yFirst = reinterpret_cast<T*>(yd.addr(0, 0, 0));
            // y and dst are one operand here, so dst takes the strides of y. For mvav that works
            // because there is just one object and the object stride is never stepped.
            ASSERT_EQ(call(c, o.a, o.x, yd, yd, f == Form::Mvav && l == Layout::L ? &yFirst : nullptr), vlkStatusOk)
                << c.str();
            // Looping over the objects of y covers the whole destination: one object for mv and
            // mvav, and c.count of them for mva.
            for (int m = 0; m < o.y.shape().count; ++m)
              for (int r = 0; r < h; ++r)
                ASSERT_TRUE(vt::sameBits(yd.get(m, r), o.d.get(m, r)))
                    << c.str() << " threads=" << threads << " m=" << m << " r=" << r;
            EXPECT_TRUE(yd.canariesIntact());
          }
}

// Small integers: every order gives the exact sum, so this checks which
// elements are read and written, independently of the bracketings.
TYPED_TEST(GaxpyTest, IntegerDataIsExact) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(9);
  for (Form f : {Form::Mv, Form::Mva, Form::Mvav})
    for (Layout l : layoutsOf(f))
      for (auto [w, h] : kSizes) {
        Case c(f, l, w, h, f == Form::Mv ? 1 : 5);
        c.gapAll = l != Layout::P;
        Ops<T> o = build<T>(c);
        auto ints = [&](int, int, int) { return vt::smallInt<T>(g); };
        o.a.fill(ints);
        o.x.fill(ints);
        o.y.fill(ints);
        ASSERT_EQ(call(c, o.a, o.x, o.y, o.d), vlkStatusOk);
        for (int m = 0; m < c.count; ++m)
          for (int r = 0; r < h; ++r) {
            // The reference is a plain integer sum that shares nothing with bracket() or sumFor(),
            // so a mistake in those cannot hide a wrong element here.
            long long s = (long long)o.y.get(f == Form::Mva ? m : 0, r);
            for (int k = 0; k < w; ++k) s += (long long)o.a.get(0, r, k) * (long long)o.x.get(m, k);
            EXPECT_EQ(o.d.get(m, r), T(s)) << c.str() << " m=" << m << " r=" << r;
          }
      }
}

// Signed zeros: the general path starts from +0, the size paths from a product.
TYPED_TEST(GaxpyTest, SignedZeros) {
  using T = TypeParam;
  this->threads(1);
  for (Form f : {Form::Mv, Form::Mva, Form::Mvav})
    for (Layout l : layoutsOf(f))
      for (int n : {1, 3, 4, 7}) {
        Case c(f, l, n, n, f == Form::Mv ? 1 : 2);
        Ops<T> o = build<T>(c);
        // Products (-1)·(+0) = -0 and y = -0.
        o.a.fill([](int, int, int) { return T(-1); });
        o.x.fill([](int, int, int) { return T(0); });
        o.y.fill([](int, int, int) { return -T(0); });
        ASSERT_EQ(call(c, o.a, o.x, o.y, o.d), vlkStatusOk);
        // In the squares of 3 to 6 each addition is -0 + -0, which stays -0. For 1 and 7 the first
        // addition is +0 + -0 = +0, and no later -0 changes that.
        const T want = (n >= 3 && n <= 6) ? -T(0) : T(0);
        for (int m = 0; m < c.count; ++m)
          for (int r = 0; r < n; ++r) EXPECT_TRUE(vt::sameBits(o.d.get(m, r), want)) << c.str();
      }
}

// The road: serial at a measure equal to the threshold, parallel just above
// (mva: (W + 2H)·count; mvav: (W + H)·count + H), seen by the query count.
TYPED_TEST(GaxpyTest, ThresholdsByQueryCount) {
  using T = TypeParam;
  const bool f32 = sizeof(T) == 4;
  struct Row {
    Layout layout;
    bool strided;
    // The largest measure that still runs serially, for this layout and element type.
    int limit;
  } rows[] = {
      {Layout::S, false, f32 ? 7000 : 5000}, {Layout::S, true, 5000},
      {Layout::L, false, f32 ? 7000 : 6000}, {Layout::L, true, f32 ? 500 : 5000},
      {Layout::P, false, f32 ? 4500 : 7000},
  };
  this->threads(4);
  for (const Row& row : rows)
    for (Form f : {Form::Mva, Form::Mvav}) {
      // Probes: sizes (square for mvav), count, and whether the measure exceeds
      // the limit. mva 2x1: 4·count. mvav h x h: h·(2·count + 1), which equals
      // the limit for an h with an odd quotient; 2x2 at count = limit/4 exceeds
      // it by the lone H term.
      struct Probe {
        int w, h, count;
        bool parallel;
      };
      std::vector<Probe> probes;
      if (f == Form::Mva) {
        // 2x1 measures 2 + 2 * 1 = 4 per object. With a limit of 7000, 1750 objects meet it
        // exactly and 1751 give 7004.
        probes.push_back({2, 1, row.limit / 4, false});
        probes.push_back({2, 1, row.limit / 4 + 1, true});
      } else {
        // Finds the smallest h that leaves an odd quotient, which is the power of two contained in
        // the limit, so the loop always ends. For 7000 that is 8: the quotient 875 gives 437
        // objects, and 8 * (2 * 437 + 1) = 7000.
        int h = 1;
        while (!(row.limit % h == 0 && (row.limit / h) % 2 == 1)) ++h;
        const int count = (row.limit / h - 1) / 2;
        probes.push_back({h, h, count, false});
        probes.push_back({h, h, count + 1, true});
        // Here 4 * 1750 = 7000 alone would stay serial; the single H brings it to 7002 and makes
        // the call parallel.
        probes.push_back({2, 2, row.limit / 4, true});
      }
      for (const Probe& pr : probes) {
        const int w = pr.w, h = pr.h;
        Case c(f, row.layout, w, h, pr.count);
        c.gapY = row.strided;
        Ops<T> o = build<T>(c);
        // Small whole numbers keep each sum exact in any order, so one simple loop can check both
        // roads.
        o.a.fill([](int, int r, int k) { return T(r + k); });
        o.x.fill([](int m, int, int k) { return T(m % 7 + k); });
        o.y.fill([](int m, int, int r) { return T(m % 5 - r); });
        const long long q = vt::queriesDuring([&] { ASSERT_EQ(call(c, o.a, o.x, o.y, o.d), vlkStatusOk); });
        EXPECT_EQ(q, pr.parallel ? 1 : 0) << c.str();
        for (int m = 0; m < c.count; ++m)
          for (int r = 0; r < h; ++r) {
            // mvav has object 0 of y alone, where m % 5 is 0, so its start value is -r for every
            // m.
            T s = f == Form::Mva ? T(m % 5 - r) : T(-r);
            for (int k = 0; k < w; ++k) s += T((r + k) * (m % 7 + k));
            ASSERT_EQ(o.d.get(m, r), s) << c.str() << " m=" << m;
          }
      }
    }
}

TYPED_TEST(GaxpyTest, ChecksInOrder) {
  using T = TypeParam;
  using A = Api<T>;
  const int e = int(sizeof(T));
  // Every pointer below leads into this one buffer. Sources and destinations may overlap, because
  // only the status codes are compared.
  T buf[64] = {};
  const T* cp[16];
  T* mp[16];
  for (int i = 0; i < 16; ++i) {
    cp[i] = buf;
    mp[i] = buf;
  }
  const T** pp = cp;
  T** dp = mp;
  // Valid 2x2 arguments: single vectors, arrays of one.
  auto mv = [&](const T* a, int row, int w, int h, int len2, int len3, int es) {
    // Each lambda exposes the arguments its rows vary and fixes the others at valid values, so
    // that a row shows exactly the faults it passes.
    return A::mv(a, row, e, w, h, buf, es, len2, buf, e, len3, buf + 8, e);
  };
  auto mvP = [&](const T** p, int off1, int w, int len2, int off3) {
    return A::mvP(p, off1, w, 2, pp, 0, len2, pp, off3, 2, dp, 0);
  };
  auto mva = [&](T* d, int count, int w, int len2, int obj3, int es) {
    return A::mva(buf, 2 * e, e, w, 2, buf, 2 * e, e, len2, buf, obj3, es, 2, d, 2 * e, e, count);
  };
  auto mvaL = [&](const T** p2, int count, int w, int rowS, int off3) {
    return A::mvaL(buf, rowS, e, w, 2, p2, 0, e, 2, pp, off3, e, 2, dp, 0, e, count);
  };
  auto mvaP = [&](int count, int h, int obj2, int offD) {
    return A::mvaP(pp, 0, 2, h, pp, 0, obj2, 2, pp, 0, e, 2, dp, offD, e, count);
  };
  auto mvav = [&](const T* y, int count, int len3, int el3, int objD) {
    return A::mvav(buf, 2 * e, e, 2, 2, buf, 2 * e, e, 2, y, el3, len3, buf + 8, objD, e, count);
  };
  auto mvavL = [&](int count, int offD, int el3) {
    return A::mvavL(buf, 2 * e, e, 2, 2, pp, 0, e, 2, buf, el3, 2, dp, offD, e, count);
  };
  auto mvavP = [&](T** d, int off1, int obj2, int len2) {
    return A::mvavP(pp, off1, 2, 2, pp, 0, obj2, len2, pp, 0, 2, d, 0, e, 1);
  };
  struct Row {
    const char* what;
    VlkStatusCode got, want;
  };
  // The calls run while this table is built. Rows named "before" carry two faults, and the
  // expected code tells which check comes first. Together they fix the order: null pointer, count,
  // size, mismatch, stride, pointer offset. A null dst with count 0, for instance, must report the
  // null pointer.
  const Row rows[] = {
      {"mv ok", mv(buf, 2 * e, 2, 2, 2, 2, e), vlkStatusOk},
      {"mv null before size", mv(nullptr, 2 * e, 0, 2, 2, 2, e), vlkStatusNullPointer},
      {"mv size before mismatch", mv(buf, 2 * e, 0, 2, 3, 2, e), vlkStatusBadSize},
      {"mv width vs length", mv(buf, 2 * e, 2, 2, 3, 2, e), vlkStatusSizeMismatch},
      {"mv height vs length", mv(buf, 2 * e, 2, 3, 2, 2, e), vlkStatusSizeMismatch},
      {"mv mismatch before stride", mv(buf, 0, 2, 3, 2, 2, e), vlkStatusSizeMismatch},
      {"mv odd stride", mv(buf, 2 * e, 2, 2, 2, 2, e + 2), vlkStatusBadStride},
      {"mv half stride", mv(buf, 2 * e, 2, 2, 2, 2, e / 2), vlkStatusBadStride},
      {"mv overlapping rows pass", mv(buf, e, 2, 2, 2, 2, e), vlkStatusOk},
      {"mvP ok", mvP(pp, 0, 2, 2, 0), vlkStatusOk},
      {"mvP null", mvP(nullptr, 0, 2, 2, 0), vlkStatusNullPointer},
      {"mvP mismatch before offset", mvP(pp, -e, 2, 3, 0), vlkStatusSizeMismatch},
      {"mvP negative offset", mvP(pp, -e, 2, 2, 0), vlkStatusBadPtrOffset},
      {"mvP odd offset", mvP(pp, 0, 2, 2, e / 2), vlkStatusBadPtrOffset},
      {"mva null dst before count", mva(nullptr, 0, 2, 2, 2 * e, e), vlkStatusNullPointer},
      {"mva count before size", mva(buf + 8, 0, 0, 2, 2 * e, e), vlkStatusBadCount},
      {"mva size 0 not mismatch", mva(buf + 8, 1, 0, 2, 2 * e, e), vlkStatusBadSize},
      {"mva mismatch", mva(buf + 8, 1, 2, 3, 2 * e, e), vlkStatusSizeMismatch},
      {"mva zero obj stride", mva(buf + 8, 1, 2, 2, 0, e), vlkStatusBadStride},
      {"mva y elem stride", mva(buf + 8, 1, 2, 2, 2 * e, 6), vlkStatusBadStride},
      {"mvaL null", mvaL(nullptr, 1, 2, 2 * e, 0), vlkStatusNullPointer},
      {"mvaL stride before offset", mvaL(pp, 1, 2, 0, -e), vlkStatusBadStride},
      {"mvaL offset", mvaL(pp, 1, 2, 2 * e, -e), vlkStatusBadPtrOffset},
      {"mvaL ok", mvaL(pp, 1, 2, 2 * e, 0), vlkStatusOk},
      {"mvaP count", mvaP(-1, 2, e, 0), vlkStatusBadCount},
      {"mvaP size", mvaP(1, 0, e, 0), vlkStatusBadSize},
      {"mvaP stride before offset", mvaP(1, 2, -e, -e), vlkStatusBadStride},
      {"mvaP offset", mvaP(1, 2, e, -e), vlkStatusBadPtrOffset},
      {"mvav null y", mvav(nullptr, 1, 2, e, 2 * e), vlkStatusNullPointer},
      {"mvav mismatch", mvav(buf, 1, 3, e, 2 * e), vlkStatusSizeMismatch},
      {"mvav y stride", mvav(buf, 1, 2, 0, 2 * e), vlkStatusBadStride},
      {"mvav dst obj stride", mvav(buf, 1, 2, e, -2 * e), vlkStatusBadStride},
      {"mvav ok", mvav(buf, 1, 2, e, 2 * e), vlkStatusOk},
      {"mvavL count", mvavL(0, -e, e), vlkStatusBadCount},
      {"mvavL stride before offset", mvavL(1, -e, 0), vlkStatusBadStride},
      {"mvavL dst offset", mvavL(1, -e, e), vlkStatusBadPtrOffset},
      {"mvavP null dst", mvavP(nullptr, 0, e, 2), vlkStatusNullPointer},
      {"mvavP mismatch", mvavP(dp, 0, e, 1), vlkStatusSizeMismatch},
      {"mvavP stride", mvavP(dp, -e, 0, 2), vlkStatusBadStride},
      {"mvavP src1 offset", mvavP(dp, -e, e, 2), vlkStatusBadPtrOffset},
  };
  for (const Row& r : rows) EXPECT_EQ(r.got, r.want) << r.what;
  if (e == 8) {  // 4 is not a multiple of a double
    EXPECT_EQ(mv(buf, 2 * e, 2, 2, 2, 2, 4), vlkStatusBadStride);
    EXPECT_EQ(mvP(pp, 4, 2, 2, 0), vlkStatusBadPtrOffset);
  }
}

// A failing check writes nothing.
TYPED_TEST(GaxpyTest, FailedCheckWritesNothing) {
  using T = TypeParam;
  Case c(Form::Mva, Layout::S, 4, 4, 3);
  Ops<T> o = build<T>(c);
  o.d.fill([](int, int, int) { return T(42); });
  // Taken after the fill, so that any write by the rejected call shows as a difference from 42 or
  // from the bytes around it.
  const auto before = o.d.snapshot();
  // src3Length 5 against a 4-row matrix: size mismatch.
  EXPECT_EQ(Api<T>::mva(o.a.p(), o.a.rowStride(), o.a.elemStride(), 4, 4, o.x.p(), o.x.objStride(), o.x.elemStride(), 4,
                        o.y.p(), o.y.objStride(), o.y.elemStride(), 5, o.d.p(), o.d.objStride(), o.d.elemStride(), 3),
            vlkStatusSizeMismatch);
  EXPECT_EQ(o.d.snapshot(), before);
}

// Vectors side by side (float 3 x 3 runs four at a time) and element pointers
// that step evenly (read as one object of that shape), apart and with dst over
// y; with the last two entries of A's pointers swapped, every element through
// its own entry.
TYPED_TEST(GaxpyTest, TightVectorsAndElementPointersInStep) {
  using T = TypeParam;
  this->threads(1);
  unsigned seed = 900;
  for (Form f : {Form::Mv, Form::Mva, Form::Mvav})
    for (Layout l : {Layout::S, Layout::P})
      for (auto [w, h] : {std::pair{3, 3}, {4, 4}, {6, 6}, {5, 3}})
        for (int count : {1, 4, 5, 8, 9, 13})
          for (int change = 0; change < 3; ++change) {
            // change 0 keeps dst apart, 1 puts it over y, and 2 swaps two entries of A's pointer
            // table, which needs the element-pointer layout.
            if ((f == Form::Mv && count != 1) || (l == Layout::S && change == 2)) continue;
            Case c(f, l, w, h, count);
            c.tight = true;
            c.seed = ++seed;
            Ops<T> o = build<T>(c);
            fillWide(o, seed);
            // For 3x3 this exchanges entries 7 and 8, which breaks the even step at its very end.
            // It must precede both expected() and the call so that they work from the same table.
            if (change == 2) std::swap(o.a.pp()[w * h - 2], o.a.pp()[w * h - 1]);
            // Computed before the call, since with change 1 the call overwrites the y that the
            // sums start from.
            const std::vector<T> want = expected(c, o, {count});
            if (change == 1) {  // dst over y (mvav: one y, one object)
              // With one shared y there is room for a single result vector, so several objects
              // cannot be written over it.
              if (f == Form::Mvav && count != 1) continue;
              ASSERT_EQ(call(c, o.a, o.x, o.y, o.y), vlkStatusOk) << c.str();
              expectDst(c, o.y, want, " over y");
              continue;
            }
            ASSERT_EQ(call(c, o.a, o.x, o.y, o.d), vlkStatusOk) << c.str();
            expectDst(c, o.d, want, "");
            EXPECT_TRUE(o.x.canariesIntact() && o.y.canariesIntact() && o.d.canariesIntact()) << c.str();
          }
}

}  // namespace
