// Matrix products with plain operands: every export against a transcription of
// the summation scheme its kernel uses for each result element, against a
// naive loop on integers, sign-of-zero and even/odd witnesses, agreement of the
// array kernels with the single products, the road at the thresholds, the
// argument checks and guard pages.
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "product_cases.h"
#include "vt.h"

namespace {

using vt::Layout;

// The letter a follows an operand that is an array of objects, so mam pairs each object of an
// array A with one fixed B, mma one fixed A with an array B, and mama pairs object m with object
// m. mm is one product and takes no count.
enum class Desc { mm, mam, mama, mma };
const char* name(Desc d) {
  return d == Desc::mm ? "mm" : d == Desc::mam ? "mam" : d == Desc::mama ? "mama" : "mma";
}

// ---- the exports by element type -------------------------------------------------
template <class T>
struct Api;
// Gives both element types the same member names, so a typed test writes F::mamL without knowing
// whether it reaches the float or the double export. The bare name is the strided form; L and P
// name the two pointer-based forms. mm has no L member because one product needs no list of
// objects.
#define VT_API(t, T)                                                                           \
  template <>                                                                                  \
  struct Api<T> {                                                                              \
    static constexpr auto mm = vlkmMul_mm_##t, mmP = vlkmMul_mm_##t##_P;                       \
    static constexpr auto mam = vlkmMul_mam_##t, mamL = vlkmMul_mam_##t##_L, mamP = vlkmMul_mam_##t##_P; \
    static constexpr auto mama = vlkmMul_mama_##t, mamaL = vlkmMul_mama_##t##_L,               \
                          mamaP = vlkmMul_mama_##t##_P;                                        \
    static constexpr auto mma = vlkmMul_mma_##t, mmaL = vlkmMul_mma_##t##_L, mmaP = vlkmMul_mma_##t##_P; \
  };
VT_API(32f, float)
VT_API(64f, double)
#undef VT_API

// The three operands of one call. A single operand (B of mam, A of mma, all of
// mm) is one object in the standard layout, or in the pointer-per-element
// layout for P exports.
template <class T>
struct Call {
  // With l, this picks the export in run, and it decides through singleA and singleB which
  // operands hold one object.
  Desc d;
  Layout l;
  // A is H x K, B is K x W and the result H x W. The count is that of the array operands and the
  // result; a single operand holds one object whatever the count is, so its object index must stay
  // 0.
  int H, K, W, count;
  vt::Operand<T> a, b, c;
};

// Address of element (0,0) of object 0. Operands passed as a plain data pointer go through here,
// which includes the single operand of an L call.
template <class T>
const T* base(const vt::Operand<T>& x) {
  return reinterpret_cast<const T*>(x.addr(0, 0, 0));
}

// `over` replaces the result operand (a result written over a source).
template <class T>
VlkStatusCode run(Call<T>& k, const vt::Operand<T>* over = nullptr) {
  using F = Api<T>;
  // No branch passes the object stride or count of a single operand, because those exports have no
  // such parameter.
  auto& a = k.a;
  auto& b = k.b;
  // Pointer, offsets and strides of the result are all read through c, so an operand given as
  // `over` is written with its own geometry and not with that of k.c.
  const auto& c = over ? *over : k.c;
  T* cb = const_cast<T*>(base(c));
  const int H = k.H, K = k.K, W = k.W, n = k.count;
  switch (k.d) {
    case Desc::mm:
      // Sizes are passed as width, then height: K, H for A and W, K for B. The two K values are
      // separate arguments, and the exports compare them; swapping a pair would still pass for
      // square shapes and fail for the others.
      if (k.l == Layout::P)
        return F::mmP(a.cpp(), a.ptrOffset(), K, H, b.cpp(), b.ptrOffset(), W, K, c.pp(), c.ptrOffset());
      return F::mm(base(a), a.rowStride(), a.elemStride(), K, H, base(b), b.rowStride(), b.elemStride(), W, K, cb,
                   c.rowStride(), c.elemStride());
    case Desc::mam:
      if (k.l == Layout::S)
        return F::mam(a.p(), a.objStride(), a.rowStride(), a.elemStride(), K, H, base(b), b.rowStride(),
                      b.elemStride(), W, K, c.p(), c.objStride(), c.rowStride(), c.elemStride(), n);
      if (k.l == Layout::L)
        return F::mamL(a.cpp(), a.ptrOffset(), a.rowStride(), a.elemStride(), K, H, base(b), b.rowStride(),
                       b.elemStride(), W, K, c.pp(), c.ptrOffset(), c.rowStride(), c.elemStride(), n);
      return F::mamP(a.cpp(), a.ptrOffset(), a.objStride(), K, H, b.cpp(), b.ptrOffset(), W, K, c.pp(),
                     c.ptrOffset(), c.objStride(), n);
    case Desc::mama:
      if (k.l == Layout::S)
        return F::mama(a.p(), a.objStride(), a.rowStride(), a.elemStride(), K, H, b.p(), b.objStride(),
                       b.rowStride(), b.elemStride(), W, K, c.p(), c.objStride(), c.rowStride(), c.elemStride(), n);
      if (k.l == Layout::L)
        return F::mamaL(a.cpp(), a.ptrOffset(), a.rowStride(), a.elemStride(), K, H, b.cpp(), b.ptrOffset(),
                        b.rowStride(), b.elemStride(), W, K, c.pp(), c.ptrOffset(), c.rowStride(), c.elemStride(), n);
      return F::mamaP(a.cpp(), a.ptrOffset(), a.objStride(), K, H, b.cpp(), b.ptrOffset(), b.objStride(), W, K,
                      c.pp(), c.ptrOffset(), c.objStride(), n);
    case Desc::mma:
      if (k.l == Layout::S)
        return F::mma(base(a), a.rowStride(), a.elemStride(), K, H, b.p(), b.objStride(), b.rowStride(),
                      b.elemStride(), W, K, c.p(), c.objStride(), c.rowStride(), c.elemStride(), n);
      if (k.l == Layout::L)
        return F::mmaL(base(a), a.rowStride(), a.elemStride(), K, H, b.cpp(), b.ptrOffset(), b.rowStride(),
                       b.elemStride(), W, K, c.pp(), c.ptrOffset(), c.rowStride(), c.elemStride(), n);
      return F::mmaP(a.cpp(), a.ptrOffset(), K, H, b.cpp(), b.ptrOffset(), b.objStride(), W, K, c.pp(),
                     c.ptrOffset(), c.objStride(), n);
  }
  // Reached only when k.d is none of the four enumerators.
  return vlkStatusOk;
}

using vt::prod::Cls;
using vt::prod::name;
using vt::prod::shapeOf;
using vt::prod::strided;

// These two predicates are the one place that says which operand is shared. Operand construction,
// object indexing and the expected values all depend on them, so a new Desc must be entered here
// first.
bool singleA(Desc d) { return d == Desc::mm || d == Desc::mma; }
bool singleB(Desc d) { return d == Desc::mm || d == Desc::mam; }

// Builds the three operands for one export. Seeds seed, seed + 1 and seed + 2 go to A, B and the
// result, which is why loops over cases advance their seed by 3: a case started at 4 uses 4 to 6
// and the next starts at 7.
template <class T>
Call<T> makeCall(Desc d, Layout l, Cls cls, int H, int K, int W, int count, unsigned seed) {
  // Any count a caller asks for is dropped for mm, so tests must loop to k.count and not to the
  // number they passed in.
  if (d == Desc::mm) count = 1;
  // A single operand follows the call only into the pointer-per-element layout. In an L call it
  // stays a plain strided matrix, matching the data pointer that run hands over for it.
  const Layout single = l == Layout::P ? Layout::P : Layout::S;
  const Layout la = singleA(d) ? single : l, lb = singleB(d) ? single : l;
  const int ca = singleA(d) ? 1 : count, cb = singleB(d) ? 1 : count;
  return Call<T>{d,
                 l,
                 H,
                 K,
                 W,
                 count,
                 vt::Operand<T>(shapeOf<T>(la, cls, 0, H, K, ca, seed)),
                 vt::Operand<T>(shapeOf<T>(lb, cls, 1, K, W, cb, seed + 1)),
                 vt::Operand<T>(shapeOf<T>(l == Layout::P ? Layout::P : (d == Desc::mm ? Layout::S : l), cls, 2, H, W,
                                           count, seed + 2))};
}

// ---- summation schemes and the rule that picks one per element ---------------------
enum class Scheme { FromFirst, FromZero, EvenOdd };

// Adds the K products of one result element in a fixed order. Floating-point addition is not
// associative, so the order is part of the expected result and must not be rearranged, even where
// the schemes look equal on paper.
template <class T>
T sum(Scheme s, const std::vector<T>& p) {
  const int K = int(p.size());
  // Starting from p[0] keeps a negative zero: -0 + -0 stays -0. It needs at least one product,
  // which holds because this scheme is chosen only for orders 3 to 6.
  if (s == Scheme::FromFirst) {
    T v = p[0];
    for (int k = 1; k < K; ++k) v = v + p[k];
    return v;
  }
  // Starting from +0 turns a sum of negative zeros into +0, since +0 + -0 is +0. For other inputs
  // the first addition returns p[0] itself, so FromFirst and FromZero differ only when each
  // product is -0.
  if (s == Scheme::FromZero) {
    T v = T(0);
    for (T x : p) v = v + x;
    return v;
  }
  // Products at even and odd positions are summed apart, joined, and an unpaired last product is
  // added at the end. For K = 5 this is ((p0 + p2) + (p1 + p3)) + p4, where both partial sums
  // start from +0. For K = 1 no pair exists and the result is +0 + p0.
  T e = T(0), o = T(0);
  for (int t = 0; t + 1 < K; t += 2) {
    e = e + p[t];
    o = o + p[t + 1];
  }
  T v = K >= 2 ? e + o : e;
  if (K % 2) v = v + p[K - 1];
  return v;
}

// Square orders the kernel of a call unrolls.
bool unrolls(Desc d, Layout l, bool stridedCall, bool isFloat, int n) {
  // Orders outside 3 to 6 take the general path for each element type and layout.
  if (n < 3 || n > 6) return false;
  // Double unrolls each order from 3 to 6, and order 3 is unrolled for float too, so the
  // exceptions below concern float at orders 4 to 6 only.
  if (!isFloat || n == 3) return true;
  // Float mam over pointers per element, or over a list of strided matrices, unrolls nothing above
  // order 3.
  if (d == Desc::mam && (l == Layout::P || (l == Layout::L && stridedCall))) return false;
  // Float mama in the standard layout with strided elements loses just order 6; orders 4 and 5
  // stay unrolled.
  if (d == Desc::mama && l == Layout::S && stridedCall) return n != 6;
  return true;
}

// The order of the tests matters. A dense 6x6 by 6x6 float product has two rows left over after
// blocks of four, but it is unrolled, so the square rule must win before the parity rule is looked
// at.
template <class T>
Scheme schemeFor(const Call<T>& k, bool stridedCall, int row) {
  // All three sizes must agree. A 3x3 matrix times a 3x2 one is not unrolled although A is square.
  const bool square = k.H == k.K && k.K == k.W;
  if (square && unrolls(k.d, k.l, stridedCall, sizeof(T) == 4, k.H)) return Scheme::FromFirst;
  const bool dense = k.l != Layout::P && !stridedCall;
  // Rows are handled in blocks of four. H = 5 leaves row 4 and H = 6 leaves rows 4 and 5, which
  // are summed by parity; H = 7 leaves three rows, and those use the running sum like a full
  // block.
  const int left = k.H % 4;
  if (dense && (left == 1 || left == 2) && row >= k.H - left) return Scheme::EvenOdd;
  return Scheme::FromZero;
}

// Lists the K products behind element (i, j) of object m in the order of k. Each one is rounded to
// T before sum adds it, so the expected bits are those of a separate multiply and add; a fused
// operation in a kernel could give different ones.
template <class T>
std::vector<T> products(const Call<T>& k, int m, int i, int j) {
  // A shared operand has just object 0, so m must not index it.
  const int ma = singleA(k.d) ? 0 : m, mb = singleB(k.d) ? 0 : m;
  std::vector<T> p;
  for (int q = 0; q < k.K; ++q) p.push_back(k.a.get(ma, i, q) * k.b.get(mb, q, j));
  return p;
}

using vt::prod::fillRandom;

// Every element of every object against its scheme; canaries intact.
template <class T>
void expectSchemes(Call<T>& k, const std::string& what) {
  // The lambda computes the expected value from k.a and k.b when the check runs. The sources must
  // therefore still hold their input after run; a test that writes over a source has to compute
  // its expectations beforehand.
  vt::prod::expectSchemes(k, what,
                           [&](bool st, int m, int i, int j) { return sum(schemeFor(k, st, i), products(k, m, i, j)); });
}

using vt::prod::Dims;
using vt::prod::allDims;

// The list keeps L away from mm, for which run has no L branch and would silently use the standard
// one.
std::vector<Layout> layoutsOf(Desc d) {
  if (d == Desc::mm) return {Layout::S, Layout::P};
  return {Layout::S, Layout::L, Layout::P};
}
using vt::prod::classesOf;
const Desc kDescs[] = {Desc::mm, Desc::mam, Desc::mama, Desc::mma};

using vt::prod::label;

template <class T>
class MulMmTest : public vt::ThreadsFixture {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(MulMmTest, Types);

// ---- schemes, serial and parallel ---------------------------------------------------
TYPED_TEST(MulMmTest, SerialFollowsEachKernelsScheme) {
  using T = TypeParam;
  // One thread and three objects per call, so the results here come from the kernels without any
  // sharing out of objects.
  this->threads(1);
  unsigned seed = 1;
  for (Desc d : kDescs)
    for (Layout l : layoutsOf(d))
      for (Cls cls : classesOf(l))
        for (const Dims& s : allDims()) {
          Call<T> k = makeCall<T>(d, l, cls, s.H, s.K, s.W, 3, seed += 3);
          fillRandom(k, seed);
          ASSERT_EQ(run(k), vlkStatusOk);
          expectSchemes(k, label(d, l, cls, s, k.count));
        }
}

TYPED_TEST(MulMmTest, ParallelRunsGiveTheSerialBits) {
  using T = TypeParam;
  const Dims shapes[] = {{1, 1, 1}, {3, 3, 3}, {4, 4, 4}, {6, 6, 6}, {5, 4, 3}, {2, 5, 3}, {7, 5, 3}};
  unsigned seed = 100;
  for (int threads : {2, 3, 4})
    for (Desc d : {Desc::mam, Desc::mama, Desc::mma})
      for (Layout l : layoutsOf(d))
        for (Cls cls : {Cls::dense, Cls::strided1})
          for (const Dims& s : shapes) {
            this->threads(threads);
            // The count makes the result alone exceed 3601 elements, past the 3600 that
            // ThresholdsDecideTheRoad finds still serial. For 3x3 with two threads it is 3601 / 9
            // + 2 + 2 = 404 objects, or 3636 elements. Adding the thread count also varies how
            // evenly the objects divide.
            Call<T> k = makeCall<T>(d, l, cls, s.H, s.K, s.W, 3601 / (s.H * s.W) + 2 + threads, seed += 3);
            fillRandom(k, seed);
            // The number of queries shows which road a call took: one on the parallel road, none
            // on the serial one. Without this check a call that stayed serial would pass the
            // comparison of bits and prove nothing.
            EXPECT_EQ(vt::queriesDuring([&] { EXPECT_EQ(run(k), vlkStatusOk); }), 1);
            expectSchemes(k, label(d, l, cls, s, k.count) + " threads=" + std::to_string(threads));
          }
}

// One object per thread, more threads than objects, and a team of one.
TYPED_TEST(MulMmTest, ChunkingEdgesComputeEveryObject) {
  using T = TypeParam;
  struct Row {
    int threads, count;
  };
  // Nine objects on nine threads gives one each, on twelve leaves threads without work, and ten on
  // four cannot be split evenly. With one thread the call is still expected to make its query,
  // since the size of the work picks the road and not the size of the team.
  for (Row r : {Row{9, 9}, Row{12, 9}, Row{1, 9}, Row{4, 10}}) {
    for (Layout l : {Layout::S, Layout::L, Layout::P}) {
      this->threads(r.threads);
      // Order 12 makes a few objects enough for the parallel road: each object measures 3 * 144 =
      // 432 elements, so nine reach 3888.
      Call<T> k = makeCall<T>(Desc::mama, l, Cls::dense, 12, 12, 12, r.count, 7);
      fillRandom(k, 9);
      EXPECT_EQ(vt::queriesDuring([&] { EXPECT_EQ(run(k), vlkStatusOk); }), 1);
      expectSchemes(k, std::string("threads ") + std::to_string(r.threads));
    }
  }
}

// ---- integers: every scheme gives the exact product ------------------------------------
TYPED_TEST(MulMmTest, IntegerMatricesMatchANaiveLoop) {
  using T = TypeParam;
  unsigned seed = 5;
  for (Desc d : kDescs)
    for (Layout l : layoutsOf(d))
      for (Cls cls : {Cls::dense, Cls::strided0})
        for (const Dims& s : allDims()) {
          if (l == Layout::P && cls != Cls::dense) continue;
          Call<T> k = makeCall<T>(d, l, cls, s.H, s.K, s.W, 2, seed += 3);
          // The third argument asks for integer values. With these the sums carry no rounding, so
          // the order of addition stops mattering and one naive loop serves for each scheme.
          fillRandom(k, seed, true);
          ASSERT_EQ(run(k), vlkStatusOk);
          for (int m = 0; m < k.count; ++m)
            for (int i = 0; i < s.H; ++i)
              for (int j = 0; j < s.W; ++j) {
                // This expectation uses neither sum nor schemeFor, so a mistake shared by those
                // two and a kernel would still show up here.
                double want = 0;
                for (int q = 0; q < s.K; ++q)
                  want += double(k.a.get(singleA(d) ? 0 : m, i, q)) * double(k.b.get(singleB(d) ? 0 : m, q, j));
                // The comparison is by value, so +0 and -0 count as equal; the sign of a zero
                // result is left to NegativeZeroWitnesses.
                ASSERT_EQ(double(k.c.get(m, i, j)), want) << label(d, l, cls, s, k.count);
              }
        }
}

// ---- sign of zero: unrolled paths start from the first product, general ones from +0 ----
TYPED_TEST(MulMmTest, NegativeZeroWitnesses) {
  using T = TypeParam;
  const bool f = sizeof(T) == 4;
  struct Row {
    Desc d;
    Layout l;
    Cls cls;
    Dims s;
    bool negative;  // result -0 (unrolled) or +0 (general)
  };
  // Entries marked !f are the combinations that unrolls excludes for float: they give -0 for
  // double and +0 for float. Neighbouring rows change one property at a time, such as 3x3x3
  // against 3x3x2, to pin where the unrolled path ends. A change to unrolls needs a matching
  // change here.
  const Row rows[] = {
      {Desc::mm, Layout::S, Cls::dense, {3, 3, 3}, true},
      {Desc::mm, Layout::S, Cls::dense, {3, 3, 2}, false},
      {Desc::mm, Layout::S, Cls::strided2, {6, 6, 6}, true},
      {Desc::mm, Layout::P, Cls::dense, {5, 5, 5}, true},
      {Desc::mm, Layout::P, Cls::dense, {7, 7, 7}, false},
      {Desc::mam, Layout::S, Cls::strided0, {4, 4, 4}, true},
      {Desc::mam, Layout::L, Cls::dense, {4, 4, 4}, true},
      {Desc::mam, Layout::L, Cls::strided1, {4, 4, 4}, !f},
      {Desc::mam, Layout::L, Cls::strided1, {3, 3, 3}, true},
      {Desc::mam, Layout::P, Cls::dense, {4, 4, 4}, !f},
      {Desc::mam, Layout::P, Cls::dense, {6, 6, 6}, !f},
      {Desc::mam, Layout::P, Cls::dense, {3, 3, 3}, true},
      {Desc::mama, Layout::S, Cls::strided2, {6, 6, 6}, !f},
      {Desc::mama, Layout::S, Cls::strided2, {5, 5, 5}, true},
      {Desc::mama, Layout::L, Cls::strided2, {6, 6, 6}, true},
      {Desc::mama, Layout::P, Cls::dense, {6, 6, 6}, true},
      {Desc::mama, Layout::S, Cls::dense, {6, 6, 6}, true},
      {Desc::mma, Layout::S, Cls::dense, {4, 4, 4}, true},
      {Desc::mma, Layout::L, Cls::strided0, {6, 6, 6}, true},
      {Desc::mma, Layout::P, Cls::dense, {4, 4, 5}, false},
  };
  for (const Row& r : rows) {
    Call<T> k = makeCall<T>(r.d, r.l, r.cls, r.s.H, r.s.K, r.s.W, 2, 3);
    // With A all -0 and B at least 1, each product is -0. A sum begun with the first product then
    // ends at -0, and one begun at +0 ends at +0, so the sign alone tells the two paths apart.
    k.a.fill([](int, int, int) { return -T(0); });
    k.b.fill([](int, int r2, int c) { return T(1 + r2 + c); });
    ASSERT_EQ(run(k), vlkStatusOk);
    const std::string what = label(r.d, r.l, r.cls, r.s, k.count);
    for (int m = 0; m < k.count; ++m)
      for (int i = 0; i < r.s.H; ++i)
        for (int j = 0; j < r.s.W; ++j) {
          const T got = k.c.get(m, i, j);
          ASSERT_EQ(got, T(0)) << what;
          // The equality above accepts either zero, which is why the sign bit is tested
          // separately.
          ASSERT_EQ(std::signbit(got), r.negative) << what << " (" << i << "," << j << ")";
        }
  }
}

// ---- even/odd tails of the dense-element kernels ----------------------------------------
// Row i of A is all ones; column j of B holds b(k) = big for k = 1 and -big for
// k = 3, 1 elsewhere. Running from zero, 1 + big rounds to big, so the row's sum
// loses the ones; split by parity the ones survive: e = K_even ones, o = 0 + ...
TYPED_TEST(MulMmTest, EvenOddTailWitnesses) {
  using T = TypeParam;
  // Two to the number of significand bits, 2^24 = 16777216 for float. The next float above it is 2
  // away, so 1 + big lies halfway and rounds to the even neighbour, big itself. A smaller power
  // would keep the 1 and both schemes would agree.
  const T big = T(std::ldexp(1.0, std::numeric_limits<T>::digits));
  auto bval = [&](int k) { return k == 1 ? big : k == 3 ? -big : T(1); };
  // Running sum from +0 over b(0..K-1), and the parity split, by hand for K = 4, 5.
  auto running = [&](int K) { return K == 4 ? T(0) : T(1); };  // ((1+big)+1)-big = 0, then +1
  // Both lambdas know the answer for K = 4 and K = 5 only; a row with another K needs its own
  // value worked out by hand.
  auto split = [&](int K) { return K == 4 ? T(2) : T(3); };    // (1+1)+(big-big), then +1
  struct Row {
    Dims s;
    std::vector<int> splitRows;  // rows summed by parity in the dense kernels
  };
  // No shape here has H = K = W, so none is unrolled. Heights 1, 5, 2 and 6 leave one or two rows
  // after blocks of four; 7 leaves three and 4 leaves none, so those two expect the running sum in
  // each row.
  const Row rows[] = {{{1, 4, 1}, {0}}, {{5, 4, 3}, {4}}, {{2, 5, 3}, {0, 1}}, {{6, 5, 5}, {4, 5}},
                      {{7, 5, 3}, {}},   {{4, 4, 3}, {}}};
  for (const Row& r : rows)
    for (Desc d : kDescs)
      for (Layout l : layoutsOf(d))
        for (Cls cls : {Cls::dense, Cls::strided2}) {
          if (l == Layout::P && cls != Cls::dense) continue;
          Call<T> k = makeCall<T>(d, l, cls, r.s.H, r.s.K, r.s.W, 2, 11);
          k.a.fill([](int, int, int) { return T(1); });
          k.b.fill([&](int, int q, int) { return bval(q); });
          ASSERT_EQ(run(k), vlkStatusOk);
          // Only dense standard or list operands reach the kernels with parity tails. In strided
          // and pointer-per-element calls the same rows must give the running sum, 0 for K = 4
          // instead of 2.
          const bool dense = l != Layout::P && cls == Cls::dense;
          for (int m = 0; m < k.count; ++m)
            for (int i = 0; i < r.s.H; ++i) {
              bool sp = false;
              for (int x : r.splitRows) sp = sp || x == i;
              const T want = dense && sp ? split(r.s.K) : running(r.s.K);
              for (int j = 0; j < r.s.W; ++j)
                ASSERT_TRUE(vt::sameBits(k.c.get(m, i, j), want)) << label(d, l, cls, r.s, 2) << " row " << i;
            }
        }
}

// ---- array kernels against the single product of the same kind ---------------------------
TYPED_TEST(MulMmTest, ArrayObjectsEqualSingleProductsOfTheSameKind) {
  using T = TypeParam;
  using F = Api<T>;
  this->threads(1);
  unsigned seed = 300;
  const Dims shapes[] = {{3, 3, 3}, {4, 4, 4}, {5, 5, 5}, {6, 6, 6}, {6, 5, 4}, {9, 7, 3}};
  for (Desc d : {Desc::mam, Desc::mama, Desc::mma})
    for (Layout l : layoutsOf(d))
      for (Cls cls : classesOf(l))
        for (const Dims& s : shapes) {
          Call<T> k = makeCall<T>(d, l, cls, s.H, s.K, s.W, 3, seed += 3);
          fillRandom(k, seed);
          ASSERT_EQ(run(k), vlkStatusOk);
          for (int m = 0; m < k.count; ++m) {
            // A shared operand contributes object 0 to each single product, while an array operand
            // contributes object m.
            const int ma = singleA(d) ? 0 : m, mb = singleB(d) ? 0 : m;
            // The single product's result: dense, or with an element gap when the call is strided.
            const bool st = l != Layout::P && strided(cls);
            // A call can be strided through its result alone, with both sources dense. Writing the
            // single product densely would then send mm to the dense kernels and their parity
            // tails, so the gap keeps both sides on the same kind of kernel.
            const int step = st ? 2 : 1;
            // Room for H * W elements at the larger step of 2; the dense case uses the first half.
            vt::Plain<T> one(std::size_t(s.H) * s.W * 2);
            if (l == Layout::P) {
              // Object m of a pointer-per-element operand: the same pointers, offset by m objects.
              std::vector<T*> cp(std::size_t(s.H) * s.W);
              // The result pointers address consecutive elements, so get below reads index i * W +
              // j with a step of 1.
              for (int i = 0; i < s.H; ++i)
                for (int j = 0; j < s.W; ++j) cp[std::size_t(i) * s.W + j] = one.data() + i * s.W + j;
              ASSERT_EQ(F::mmP(k.a.cpp(), k.a.ptrOffset() + ma * k.a.objStride(), s.K, s.H, k.b.cpp(),
                               k.b.ptrOffset() + mb * k.b.objStride(), s.W, s.K, cp.data(), 0),
                        vlkStatusOk);
            } else {
              ASSERT_EQ(F::mm(reinterpret_cast<const T*>(k.a.addr(ma, 0, 0)), k.a.rowStride(), k.a.elemStride(), s.K,
                              s.H, reinterpret_cast<const T*>(k.b.addr(mb, 0, 0)), k.b.rowStride(),
                              k.b.elemStride(), s.W, s.K, one.data(), s.W * step * int(sizeof(T)),
                              step * int(sizeof(T))),
                        vlkStatusOk);
            }
            for (int i = 0; i < s.H; ++i)
              for (int j = 0; j < s.W; ++j) {
                const T single = one.get(std::size_t(i * s.W + j) * step);
                // The two kernels may start their sums differently: float mam over pointers per
                // element begins a 4x4 sum at +0, while mm begins with the first product. The bits
                // still agree on this data, because the two starts differ only when each product
                // is -0.
                ASSERT_TRUE(vt::sameBits(k.c.get(m, i, j), single)) << label(d, l, cls, s, 3) << " m=" << m;
              }
          }
        }
}

// ---- roads at the thresholds ---------------------------------------------------------------
// 4x4 times 4x4: mam and mma measure 16 + 32 count, mama 48 count.
TYPED_TEST(MulMmTest, ThresholdsDecideTheRoad) {
  using T = TypeParam;
  const bool f = sizeof(T) == 4;
  struct Row {
    Desc d;
    Layout l;
    Cls cls;
    int lastSerial;  // largest count that stays serial
  };
  // Each limit follows from the measure. Dense double mama has 75 * 48 = 3600 serial and 76 * 48 =
  // 3648 parallel; mam has 16 + 32 * 112 = 3600 and then 3632. Strided calls switch earlier, after
  // 30 * 48 = 1440 or 16 + 32 * 44 = 1424. Dense float in the standard layout switches after 52 *
  // 48 = 2496 or 16 + 32 * 77 = 2480.
  const Row rows[] = {
      {Desc::mam, Layout::S, Cls::dense, f ? 77 : 112},  {Desc::mma, Layout::S, Cls::dense, f ? 77 : 112},
      {Desc::mam, Layout::L, Cls::dense, 112},          {Desc::mma, Layout::L, Cls::dense, 112},
      {Desc::mam, Layout::S, Cls::strided1, 44},        {Desc::mma, Layout::L, Cls::strided0, 44},
      {Desc::mam, Layout::P, Cls::dense, 44},           {Desc::mma, Layout::P, Cls::dense, 44},
      {Desc::mama, Layout::S, Cls::dense, f ? 52 : 75}, {Desc::mama, Layout::L, Cls::dense, 75},
      {Desc::mama, Layout::S, Cls::strided2, 30},       {Desc::mama, Layout::L, Cls::strided0, 30},
      {Desc::mama, Layout::P, Cls::dense, 30},
  };
  // The team size is fixed at four so that the query count depends on the size of the work alone.
  this->threads(4);
  for (const Row& r : rows)
    for (int count : {r.lastSerial, r.lastSerial + 1}) {
      Call<T> k = makeCall<T>(r.d, r.l, r.cls, 4, 4, 4, count, 1);
      fillRandom(k, 2);
      const long long q = vt::queriesDuring([&] { EXPECT_EQ(run(k), vlkStatusOk); });
      EXPECT_EQ(q, count > r.lastSerial ? 1 : 0) << label(r.d, r.l, r.cls, {4, 4, 4}, count);
      expectSchemes(k, "threshold");
    }
}

// ---- rows at the end of accessible memory ---------------------------------------------------
TYPED_TEST(MulMmTest, RowsEndingAtAGuardPage) {
  using T = TypeParam;
  // None of these orders is a multiple of four, so loading or storing a full group of four at the
  // end of a row would reach past it. Such an access ends the test with a fault instead of a
  // failed comparison.
  for (int n : {3, 5, 6})
    for (Desc d : kDescs)
      for (Layout l : layoutsOf(d))
        for (Cls cls : {Cls::dense, Cls::strided2})
          for (int count : {1, 2}) {
            if (l == Layout::P && cls != Cls::dense) continue;
            Call<T> k = makeCall<T>(d, l, cls, n, n, n, count, 21);
            fillRandom(k, 4);
            ASSERT_EQ(run(k), vlkStatusOk);
            expectSchemes(k, label(d, l, cls, {n, n, n}, count));
          }
}

// ---- unrolled products read every source of an object before the first store -------
// So a result written over one of its sources still gets the product of the
// sources as they were (dense, strided and pointer-per-element single
// products, and an array product in place of its first source).
TYPED_TEST(MulMmTest, UnrolledProductsMayOverwriteASource) {
  using T = TypeParam;
  using F = Api<T>;
  std::mt19937 g(77);
  const int e = sizeof(T);
  for (int n = 3; n <= 6; ++n)
    for (int step : {1, 2})
      for (int over : {0, 1}) {  // the result overwrites A (0) or B (1)
        // Twice the n * n * step elements that the strides span.
        const std::size_t len = std::size_t(n) * n * step * 2;
        std::vector<T> a(len), b(len), want(len);
        for (auto* v : {&a, &b})
          for (T& x : *v) x = vt::uniform<T>(g, -4, 4);
        const int row = n * step * e, el = step * e;
        // The reference goes to separate storage and must be computed first, because the second
        // call destroys one of its sources.
        ASSERT_EQ(F::mm(a.data(), row, el, n, n, b.data(), row, el, n, n, want.data(), row, el), vlkStatusOk);
        std::vector<T>& dst = over ? b : a;
        ASSERT_EQ(F::mm(a.data(), row, el, n, n, b.data(), row, el, n, n, dst.data(), row, el), vlkStatusOk);
        // Only positions at multiples of step belong to the matrix; the elements between them are
        // not compared.
        for (int i = 0; i < n * n; ++i)
          EXPECT_TRUE(vt::sameBits(dst[std::size_t(i) * step], want[std::size_t(i) * step])) << n << " " << step;

        // Pointer per element: the result pointers are those of the source.
        std::vector<T> pa(a), pb(b), pw(std::size_t(n) * n);
        std::vector<const T*> qa(std::size_t(n) * n), qb(qa.size());
        std::vector<T*> qw(qa.size()), qd(qa.size());
        for (std::size_t k = 0; k < qa.size(); ++k) {
          qa[k] = &pa[k];
          qb[k] = &pb[k];
          qw[k] = &pw[k];
          // The result pointers alias a source element by element, so storing element (i, j)
          // replaces source element (i, j).
          qd[k] = over ? &pb[k] : &pa[k];
        }
        ASSERT_EQ(F::mmP(qa.data(), 0, n, n, qb.data(), 0, n, n, qw.data(), 0), vlkStatusOk);
        ASSERT_EQ(F::mmP(qa.data(), 0, n, n, qb.data(), 0, n, n, qd.data(), 0), vlkStatusOk);
        for (std::size_t k = 0; k < qa.size(); ++k) EXPECT_TRUE(vt::sameBits(*qd[k], pw[k])) << n;
      }
  // Two objects of a dense array product, each result over its own A.
  for (int n = 3; n <= 6; ++n) {
    // Strides are in bytes, and objects lie back to back without gaps.
    const int obj = n * n * e, row = n * e;
    std::vector<T> a(std::size_t(2) * n * n), b(a.size()), want(a.size());
    for (auto* v : {&a, &b})
      for (T& x : *v) x = vt::uniform<T>(g, -4, 4);
    ASSERT_EQ(F::mama(a.data(), obj, row, e, n, n, b.data(), obj, row, e, n, n, want.data(), obj, row, e, 2),
              vlkStatusOk);
    // In mama each object has its own A, so the result of object 0 does not touch what object 1
    // reads. An operand shared by the objects could not be overwritten this way, since later
    // objects would read the product.
    ASSERT_EQ(F::mama(a.data(), obj, row, e, n, n, b.data(), obj, row, e, n, n, a.data(), obj, row, e, 2),
              vlkStatusOk);
    for (std::size_t k = 0; k < a.size(); ++k) EXPECT_TRUE(vt::sameBits(a[k], want[k])) << n;
  }
}

// ---- general paths keep their sums in registers ----------------------------------------
// A result written over source elements that only it reads still gets the
// product of the sources as they were: a row times matrices written over the
// first row of B (H = 1), and columns times 1x1 matrices written over A
// (K = W = 1). Every element follows its kernel's scheme on the old values.
TYPED_TEST(MulMmTest, GeneralPathsMayOverwriteSourcesOnlyTheirElementReads) {
  using T = TypeParam;
  const int e = sizeof(T);
  struct Row {
    Desc d;
    bool overB;
    Dims s;
  };
  // The overwritten operand must have one object per result, so an array call never targets its
  // shared operand. With H = 1, element (0, j) reads column j of B and replaces b(0, j), which no
  // other element reads. With K = W = 1, element (i, 0) reads a(i, 0) and replaces just that.
  const Row rows[] = {{Desc::mm, true, {1, 5, 4}},   {Desc::mama, true, {1, 4, 5}}, {Desc::mma, true, {1, 7, 3}},
                      {Desc::mm, false, {5, 1, 1}},  {Desc::mam, false, {6, 1, 1}}, {Desc::mama, false, {9, 1, 1}}};
  unsigned seed = 500;
  for (const Row& r : rows)
    for (Layout l : layoutsOf(r.d))
      for (Cls cls : {Cls::dense, Cls::gapped, Cls::strided0, Cls::strided1}) {
        if (l == Layout::P && strided(cls)) continue;
        Call<T> k = makeCall<T>(r.d, l, cls, r.s.H, r.s.K, r.s.W, 3, seed += 3);
        fillRandom(k, seed);
        const vt::Operand<T>& over = r.overB ? k.b : k.a;
        // The flag is worked out here from the operands in use, because the result is `over` and
        // the spacing of k.c plays no part. Pointer-per-element calls never count as strided.
        const bool st =
            l != Layout::P && (k.a.elemStride() != e || k.b.elemStride() != e || over.elemStride() != e);
        // Expected values are stored before the call, since the run replaces part of the operand
        // they are computed from. They are pushed by object, row and column, and the loop after
        // the call must read them in that same order.
        std::vector<T> want;
        for (int m = 0; m < k.count; ++m)
          for (int i = 0; i < r.s.H; ++i)
            for (int j = 0; j < r.s.W; ++j) want.push_back(sum(schemeFor(k, st, i), products(k, m, i, j)));
        ASSERT_EQ(run(k, &over), vlkStatusOk);
        std::size_t n = 0;
        for (int m = 0; m < k.count; ++m)
          for (int i = 0; i < r.s.H; ++i)
            for (int j = 0; j < r.s.W; ++j)
              ASSERT_TRUE(vt::sameBits(over.get(m, i, j), want[n++]))
                  << label(r.d, l, cls, r.s, k.count) << (r.overB ? " over B" : " over A") << " m=" << m << " ("
                  << i << "," << j << ")";
      }
}

// ---- argument checks -------------------------------------------------------------------------
// Each row spoils some arguments of a valid 3x3 call and names the status; the
// destination is left untouched.
struct Spoil {
  // Shown when a case fails; it names the rule or the order of checks that the case pins.
  const char* what;
  Desc d;
  Layout l;
  std::function<void(std::vector<long long>&)> change;  // over the call's argument list
  VlkStatusCode want;
};

// Makes the call from a list of numbers so that one argument can be spoilt by its position. An
// entry for a pointer is a flag: 0 passes null and any other value passes the real pointer of the
// operand.
template <class T>
VlkStatusCode runArgs(Desc d, Layout l, const std::vector<long long>& v, Call<T>& k) {
  using F = Api<T>;
  auto i = [&](int n) { return int(v[n]); };
  // cp and pp pass tables of pointers for sources and results; p and pm pass plain data addresses,
  // the latter writable.
  auto cp = [&](int n, const vt::Operand<T>& x) { return v[n] ? x.cpp() : nullptr; };
  auto pp = [&](int n, const vt::Operand<T>& x) { return v[n] ? x.pp() : nullptr; };
  auto p = [&](int n, const vt::Operand<T>& x) { return v[n] ? base(x) : nullptr; };
  auto pm = [&](int n, const vt::Operand<T>& x) { return v[n] ? const_cast<T*>(base(x)) : nullptr; };
  const auto &a = k.a, &b = k.b, &c = k.c;
  switch (d) {
    case Desc::mm:
      // The positions here must match those in validArgs and in the table of spoils. An argument
      // added to an export shifts the later indices in all three places.
      if (l == Layout::P) return F::mmP(cp(0, a), i(1), i(2), i(3), cp(4, b), i(5), i(6), i(7), pp(8, c), i(9));
      return F::mm(p(0, a), i(1), i(2), i(3), i(4), p(5, b), i(6), i(7), i(8), i(9), pm(10, c), i(11), i(12));
    case Desc::mam:
      if (l == Layout::S)
        return F::mam(p(0, a), i(1), i(2), i(3), i(4), i(5), p(6, b), i(7), i(8), i(9), i(10), pm(11, c), i(12), i(13),
                      i(14), i(15));
      if (l == Layout::L)
        return F::mamL(cp(0, a), i(1), i(2), i(3), i(4), i(5), p(6, b), i(7), i(8), i(9), i(10), pp(11, c), i(12),
                       i(13), i(14), i(15));
      return F::mamP(cp(0, a), i(1), i(2), i(3), i(4), cp(5, b), i(6), i(7), i(8), pp(9, c), i(10), i(11), i(12));
    case Desc::mama:
      if (l == Layout::S)
        return F::mama(p(0, a), i(1), i(2), i(3), i(4), i(5), p(6, b), i(7), i(8), i(9), i(10), i(11), pm(12, c),
                       i(13), i(14), i(15), i(16));
      if (l == Layout::L)
        return F::mamaL(cp(0, a), i(1), i(2), i(3), i(4), i(5), cp(6, b), i(7), i(8), i(9), i(10), i(11), pp(12, c),
                        i(13), i(14), i(15), i(16));
      return F::mamaP(cp(0, a), i(1), i(2), i(3), i(4), cp(5, b), i(6), i(7), i(8), i(9), pp(10, c), i(11), i(12),
                      i(13));
    case Desc::mma:
      if (l == Layout::S)
        return F::mma(p(0, a), i(1), i(2), i(3), i(4), p(5, b), i(6), i(7), i(8), i(9), i(10), pm(11, c), i(12), i(13),
                      i(14), i(15));
      if (l == Layout::L)
        return F::mmaL(p(0, a), i(1), i(2), i(3), i(4), cp(5, b), i(6), i(7), i(8), i(9), i(10), pp(11, c), i(12),
                       i(13), i(14), i(15));
      return F::mmaP(cp(0, a), i(1), i(2), i(3), cp(4, b), i(5), i(6), i(7), i(8), pp(9, c), i(10), i(11), i(12));
  }
  return vlkStatusOk;
}

// The valid argument list of a 3x3 call with two objects; pointers as 1 (present).
template <class T>
std::vector<long long> validArgs(Desc d, Layout l, const Call<T>& k) {
  const long long e = sizeof(T), n = 3, cnt = 2;
  const auto &a = k.a, &b = k.b, &c = k.c;
  const long long ar = a.rowStride(), br = b.rowStride(), cr = c.rowStride();
  switch (d) {
    case Desc::mm:
      if (l == Layout::P) return {1, 0, n, n, 1, 0, n, n, 1, 0};
      return {1, ar, e, n, n, 1, br, e, n, n, 1, cr, e};
    case Desc::mam:
      if (l == Layout::S) return {1, a.objStride(), ar, e, n, n, 1, br, e, n, n, 1, c.objStride(), cr, e, cnt};
      if (l == Layout::L) return {1, 0, ar, e, n, n, 1, br, e, n, n, 1, 0, cr, e, cnt};
      return {1, 0, a.objStride(), n, n, 1, 0, n, n, 1, 0, c.objStride(), cnt};
    case Desc::mama:
      if (l == Layout::S)
        return {1, a.objStride(), ar, e, n, n, 1, b.objStride(), br, e, n, n, 1, c.objStride(), cr, e, cnt};
      if (l == Layout::L) return {1, 0, ar, e, n, n, 1, 0, br, e, n, n, 1, 0, cr, e, cnt};
      return {1, 0, a.objStride(), n, n, 1, 0, b.objStride(), n, n, 1, 0, c.objStride(), cnt};
    case Desc::mma:
      if (l == Layout::S) return {1, ar, e, n, n, 1, b.objStride(), br, e, n, n, 1, c.objStride(), cr, e, cnt};
      if (l == Layout::L) return {1, ar, e, n, n, 1, 0, br, e, n, n, 1, 0, cr, e, cnt};
      return {1, 0, n, n, 1, 0, b.objStride(), n, n, 1, 0, c.objStride(), cnt};
  }
  return {};
}

template <class T>
std::vector<Spoil> spoils() {
  // Returns a function that overwrites the listed positions. The list is captured by value because
  // the function outlives this call inside the Spoil.
  auto set = [](std::vector<std::pair<int, long long>> ch) {
    return [ch](std::vector<long long>& v) {
      for (auto [i, x] : ch) v[i] = x;
    };
  };
  const long long e = sizeof(T);
  // Argument positions: mam S: 0 pSrc1, 1 obj1, 2 row1, 3 el1, 4 w1, 5 h1, 6 pSrc2, 7 row2, 8 el2, 9 w2, 10 h2,
  // 11 pDst, 12 objD, 13 rowD, 14 elD, 15 count.
  return {
      {"null second source before count", Desc::mam, Layout::S, set({{6, 0}, {15, 0}}), vlkStatusNullPointer},
      {"count before sizes", Desc::mam, Layout::S, set({{15, 0}, {4, 0}}), vlkStatusBadCount},
      {"single product has no count: width 0", Desc::mm, Layout::S, set({{3, 0}}), vlkStatusBadSize},
      {"relation before strides", Desc::mam, Layout::S, set({{4, 3}, {10, 4}, {13, 2}}), vlkStatusSizeMismatch},
      {"sizes before relation", Desc::mama, Layout::S, set({{4, 4}, {11, 0}}), vlkStatusBadSize},
      {"element stride not a multiple", Desc::mam, Layout::S, set({{8, e / 2}}), vlkStatusBadStride},
      {"object stride 0", Desc::mama, Layout::S, set({{7, 0}}), vlkStatusBadStride},
      {"strides before offsets", Desc::mam, Layout::L, set({{2, 0}, {12, -e}}), vlkStatusBadStride},
      {"negative offset", Desc::mam, Layout::L, set({{12, -e}}), vlkStatusBadPtrOffset},
      {"single source stride in L", Desc::mam, Layout::L, set({{8, e + 2}}), vlkStatusBadStride},
      {"single source offset in P", Desc::mam, Layout::P, set({{6, 2}}), vlkStatusBadPtrOffset},
      {"single source offset in mma P", Desc::mma, Layout::P, set({{1, -8}}), vlkStatusBadPtrOffset},
      {"mm P has no stride: offset 1", Desc::mm, Layout::P, set({{9, 1}}), vlkStatusBadPtrOffset},
      {"mm P relation", Desc::mm, Layout::P, set({{2, 2}}), vlkStatusSizeMismatch},
      {"P object stride", Desc::mama, Layout::P, set({{7, 0}, {1, 1}}), vlkStatusBadStride},
      {"null result", Desc::mma, Layout::L, set({{11, 0}, {15, -1}}), vlkStatusNullPointer},
      {"mma L offsets", Desc::mma, Layout::L, set({{6, e + 1}}), vlkStatusBadPtrOffset},
      {"mma S negative row stride", Desc::mma, Layout::S, set({{1, -12}}), vlkStatusBadStride},
      {"mm S relation", Desc::mm, Layout::S, set({{3, 2}, {11, 0}}), vlkStatusSizeMismatch},
  };
}

TYPED_TEST(MulMmTest, ChecksInOrderAndWithoutEffect) {
  using T = TypeParam;
  for (const Spoil& s : spoils<T>()) {
    Call<T> k = makeCall<T>(s.d, s.l, Cls::dense, 3, 3, 3, 2, 5);
    fillRandom(k, 1);
    std::vector<long long> args = validArgs(s.d, s.l, k);
    // The unspoilt call must succeed first; otherwise a status seen later could come from a wrong
    // argument list and not from the spoilt entry.
    ASSERT_EQ(runArgs(s.d, s.l, args, k), vlkStatusOk) << s.what;
    // The snapshot follows the valid call, which writes the result, so the comparison below covers
    // the rejected call alone.
    const auto before = k.c.snapshot();
    s.change(args);
    EXPECT_EQ(runArgs(s.d, s.l, args, k), s.want) << s.what;
    EXPECT_EQ(k.c.snapshot(), before) << s.what;
  }
}

}  // namespace
