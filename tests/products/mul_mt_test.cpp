// Matrix products with the second operand read transposed: every export
// against a transcription of the summation its kernel uses for each result
// element, against a naive loop on integers, sign-of-zero witnesses, a witness
// that every general row sums from +0, the road at the thresholds, the argument
// checks and guard pages.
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

// Which sources are arrays follows from singleA() and singleB() below: mt has one A and one B, mat
// an array of A and one B, mta one A and an array of B, and mata an array of both.
enum class Desc { mt, mat, mata, mta };
// The last branch takes whatever is left, so an enumerator added to Desc would be printed as mta
// until it gets its own test here.
const char* name(Desc d) {
  return d == Desc::mt ? "mt" : d == Desc::mat ? "mat" : d == Desc::mata ? "mata" : "mta";
}

// ---- the exports by element type -------------------------------------------------
template <class T>
struct Api;
// The suffix t is pasted into the export names, so a test body written once over T reaches the 32f
// or the 64f functions through Api<T>. The primary template is only declared: a type without a
// VT_API line fails to compile instead of picking a wrong export.
#define VT_API(t, T)                                                                           \
  template <>                                                                                  \
  struct Api<T> {                                                                              \
    static constexpr auto mt = vlkmMul_mt_##t, mtP = vlkmMul_mt_##t##_P;                       \
    static constexpr auto mat = vlkmMul_mat_##t, matL = vlkmMul_mat_##t##_L, matP = vlkmMul_mat_##t##_P; \
    static constexpr auto mata = vlkmMul_mata_##t, mataL = vlkmMul_mata_##t##_L,               \
                          mataP = vlkmMul_mata_##t##_P;                                        \
    static constexpr auto mta = vlkmMul_mta_##t, mtaL = vlkmMul_mta_##t##_L, mtaP = vlkmMul_mta_##t##_P; \
  };
VT_API(32f, float)
VT_API(64f, double)
#undef VT_API

// The three operands of one call: A is H x K, B is stored W x K (read
// transposed), C is H x W. A single operand (B of mat, A of mta, all of mt) is
// one object in the standard layout, or in the pointer-per-element
// layout for P exports.
template <class T>
struct Call {
  // d and l together select the export in run(). l is the layout of the call, not of each operand:
  // under L a single operand is still built in the standard layout.
  Desc d;
  Layout l;
  // count is the number of results. makeCall() forces it to 1 for mt, so loops over the objects of
  // a call must use this field and not the count that was asked for.
  int H, K, W, count;
  vt::Operand<T> a, b, c;
};

// Address of element (0, 0) of object 0, for the parameters that take a plain pointer to one
// matrix. Array operands go through p(), cpp() or pp() instead.
template <class T>
const T* base(const vt::Operand<T>& x) {
  return reinterpret_cast<const T*>(x.addr(0, 0, 0));
}

// `over` replaces the result operand (a result written over a source).
template <class T>
VlkStatusCode run(Call<T>& k, const vt::Operand<T>* over = nullptr) {
  using F = Api<T>;
  auto& a = k.a;
  auto& b = k.b;
  const auto& c = over ? *over : k.c;
  // base() returns a const pointer since it also serves the sources; the cast is for the result,
  // the one operand the exports write.
  T* cb = const_cast<T*>(base(c));
  // The exports take width before height, so A is passed as K, H and B as K, W. The equal widths
  // are the condition the products check; the size of the result is not passed, it follows as H x
  // W.
  const int H = k.H, K = k.K, W = k.W, n = k.count;
  switch (k.d) {
    case Desc::mt:
      // mt has no pointer-per-object export, so whatever is not P takes the standard one. It also
      // takes no count.
      if (k.l == Layout::P)
        return F::mtP(a.cpp(), a.ptrOffset(), K, H, b.cpp(), b.ptrOffset(), K, W, c.pp(), c.ptrOffset());
      return F::mt(base(a), a.rowStride(), a.elemStride(), K, H, base(b), b.rowStride(), b.elemStride(), K, W, cb,
                   c.rowStride(), c.elemStride());
    case Desc::mat:
      if (k.l == Layout::S)
        return F::mat(a.p(), a.objStride(), a.rowStride(), a.elemStride(), K, H, base(b), b.rowStride(),
                      b.elemStride(), K, W, c.p(), c.objStride(), c.rowStride(), c.elemStride(), n);
      if (k.l == Layout::L)
        return F::matL(a.cpp(), a.ptrOffset(), a.rowStride(), a.elemStride(), K, H, base(b), b.rowStride(),
                       b.elemStride(), K, W, c.pp(), c.ptrOffset(), c.rowStride(), c.elemStride(), n);
      // With a pointer per element there are no row or element strides to pass. An array operand
      // still has an object stride, applied on top of its pointers, while the single B has just
      // its pointers and offset.
      return F::matP(a.cpp(), a.ptrOffset(), a.objStride(), K, H, b.cpp(), b.ptrOffset(), K, W, c.pp(),
                     c.ptrOffset(), c.objStride(), n);
    case Desc::mata:
      if (k.l == Layout::S)
        return F::mata(a.p(), a.objStride(), a.rowStride(), a.elemStride(), K, H, b.p(), b.objStride(),
                       b.rowStride(), b.elemStride(), K, W, c.p(), c.objStride(), c.rowStride(), c.elemStride(), n);
      if (k.l == Layout::L)
        return F::mataL(a.cpp(), a.ptrOffset(), a.rowStride(), a.elemStride(), K, H, b.cpp(), b.ptrOffset(),
                        b.rowStride(), b.elemStride(), K, W, c.pp(), c.ptrOffset(), c.rowStride(), c.elemStride(), n);
      return F::mataP(a.cpp(), a.ptrOffset(), a.objStride(), K, H, b.cpp(), b.ptrOffset(), b.objStride(), K, W,
                      c.pp(), c.ptrOffset(), c.objStride(), n);
    case Desc::mta:
      if (k.l == Layout::S)
        return F::mta(base(a), a.rowStride(), a.elemStride(), K, H, b.p(), b.objStride(), b.rowStride(),
                      b.elemStride(), K, W, c.p(), c.objStride(), c.rowStride(), c.elemStride(), n);
      if (k.l == Layout::L)
        return F::mtaL(base(a), a.rowStride(), a.elemStride(), K, H, b.cpp(), b.ptrOffset(), b.rowStride(),
                       b.elemStride(), K, W, c.pp(), c.ptrOffset(), c.rowStride(), c.elemStride(), n);
      return F::mtaP(a.cpp(), a.ptrOffset(), K, H, b.cpp(), b.ptrOffset(), b.objStride(), K, W, c.pp(),
                     c.ptrOffset(), c.objStride(), n);
  }
  // Each enumerator returns inside the switch; this line is there for the signature.
  return vlkStatusOk;
}

using vt::prod::Cls;
using vt::prod::name;
using vt::prod::shapeOf;

// These two predicates decide how many objects makeCall() builds for a source and, in products(),
// whether object m or object 0 is read. Both places must agree with the operand lists in run().
bool singleA(Desc d) { return d == Desc::mt || d == Desc::mta; }
bool singleB(Desc d) { return d == Desc::mt || d == Desc::mat; }

// Builds the operands without giving the sources test values; callers fill a and b before run().
// The operands use seed, seed + 1 and seed + 2, which is why loops over many cases advance their
// seed by 3.
template <class T>
Call<T> makeCall(Desc d, Layout l, Cls cls, int H, int K, int W, int count, unsigned seed) {
  if (d == Desc::mt) count = 1;
  // Pointer-per-object has no form for a single operand, so L falls back to the standard layout
  // here, while P stays P because its exports take element pointers for single operands too.
  const Layout single = l == Layout::P ? Layout::P : Layout::S;
  const Layout la = singleA(d) ? single : l, lb = singleB(d) ? single : l;
  // B is built with W rows of K elements, the form in which it is stored. Row j of it is therefore
  // column j of the factor that is multiplied.
  const int ca = singleA(d) ? 1 : count, cb = singleB(d) ? 1 : count;
  return Call<T>{d,
                 l,
                 H,
                 K,
                 W,
                 count,
                 vt::Operand<T>(shapeOf<T>(la, cls, 0, H, K, ca, seed)),
                 vt::Operand<T>(shapeOf<T>(lb, cls, 1, W, K, cb, seed + 1)),
                 vt::Operand<T>(shapeOf<T>(l == Layout::P ? Layout::P : (d == Desc::mt ? Layout::S : l), cls, 2, H, W,
                                           count, seed + 2))};
}

// ---- summation schemes and the rule that picks one per element ---------------------
enum class Scheme { FromFirst, FromZero };

// The two schemes differ in bits only when every product is -0: from the first product, -0 + -0
// stays -0, while +0 + -0 gives +0. For other finite values adding the first product to zero is
// exact, so both go on from the same number.
template <class T>
T sum(Scheme s, const std::vector<T>& p) {
  const int K = int(p.size());
  if (s == Scheme::FromFirst) {
    // Needs at least one product, that is K >= 1; an empty vector would be read out of bounds.
    T v = p[0];
    for (int k = 1; k < K; ++k) v = v + p[k];
    return v;
  }
  if (s == Scheme::FromZero) {
  }
  // The start value takes part in the sum. It may not be folded away, because it is what turns a
  // sum of -0 products into +0.
  T v = T(0);
  for (T x : p) v = v + x;
  return v;
}

// Square orders the kernel of a call unrolls.
// Every kernel unrolls 3 to 6 but two float ones: the strided and pointer
// kernels of mat unroll 3 only, the dense pointer-per-object mta kernel none.
bool unrolls(Desc d, Layout l, bool stridedCall, bool isFloat, int n) {
  // n is the common order of a square call; schemeFor() has already ruled out the other shapes.
  // Order 2 and orders from 7 up take the general loop, for both element types.
  if (n < 3 || n > 6) return false;
  if (!isFloat) return true;
  // Example: float mat in the standard layout with strides, order 4, gives false and so a sum from
  // +0, while order 3 gives true. NegativeZeroWitnesses holds both cases as rows of its table.
  if (d == Desc::mat && (l == Layout::P || stridedCall)) return n == 3;
  if (d == Desc::mta && l == Layout::L && !stridedCall) return false;
  return true;
}

// The unnamed parameter is the row index: no rule here depends on the row, so all elements of a
// call share one scheme. All three sizes must be equal; 4 x 4 by 4 x 3 is general although A is
// square.
template <class T>
Scheme schemeFor(const Call<T>& k, bool stridedCall, int) {
  const bool square = k.H == k.K && k.K == k.W;
  if (square && unrolls(k.d, k.l, stridedCall, sizeof(T) == 4, k.H)) return Scheme::FromFirst;
  return Scheme::FromZero;
}

// The K products of result element (i, j) of object m, in ascending q. B is indexed by row j,
// which is the transposed read. Storing them rounds each product to T before the summation, so a
// kernel that fused a multiply with an add could give other bits.
template <class T>
std::vector<T> products(const Call<T>& k, int m, int i, int j) {
  // A single operand has just object 0, which is used for every m.
  const int ma = singleA(k.d) ? 0 : m, mb = singleB(k.d) ? 0 : m;
  std::vector<T> p;
  for (int q = 0; q < k.K; ++q) p.push_back(k.a.get(ma, i, q) * k.b.get(mb, j, q));
  return p;
}

using vt::prod::fillRandom;

// Every element of every object against its scheme; canaries intact.
template <class T>
void expectSchemes(Call<T>& k, const std::string& what) {
  // The callback gets from the shared checker whether the call counts as strided, then object, row
  // and column. Expected values are computed from the sources as they stand after the call, so
  // this check does not fit a result that was written over a source.
  vt::prod::expectSchemes(k, what,
                           [&](bool st, int m, int i, int j) { return sum(schemeFor(k, st, i), products(k, m, i, j)); });
}

using vt::prod::Dims;
using vt::prod::allDims;

// Api has no L member for mt: with one object there is no array of objects to point to.
std::vector<Layout> layoutsOf(Desc d) {
  if (d == Desc::mt) return {Layout::S, Layout::P};
  return {Layout::S, Layout::L, Layout::P};
}
using vt::prod::classesOf;
const Desc kDescs[] = {Desc::mt, Desc::mat, Desc::mata, Desc::mta};

using vt::prod::label;

// The base class depends on T, so the tests must write this->threads(n) for the name to be found.
template <class T>
class MulMtTest : public vt::ThreadsFixture {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(MulMtTest, Types);

// ---- schemes, serial and parallel ---------------------------------------------------
TYPED_TEST(MulMtTest, SerialFollowsEachKernelsScheme) {
  using T = TypeParam;
  // One thread, and arrays of three small objects at most, so the values come from a single serial
  // pass over the array.
  this->threads(1);
  unsigned seed = 1;
  for (Desc d : kDescs)
    for (Layout l : layoutsOf(d))
      for (Cls cls : classesOf(l))
        for (const Dims& s : allDims()) {
          // Three objects are asked for, but mt gets one; the label below therefore prints
          // k.count.
          Call<T> k = makeCall<T>(d, l, cls, s.H, s.K, s.W, 3, seed += 3);
          fillRandom(k, seed);
          ASSERT_EQ(run(k), vlkStatusOk);
          expectSchemes(k, label(d, l, cls, s, k.count));
        }
}

TYPED_TEST(MulMtTest, ParallelRunsGiveTheSerialBits) {
  using T = TypeParam;
  // Square orders 3, 4 and 6 reach the unrolled kernels where a call has them, the others the
  // general loops. mt is left out of this test because it has no array to divide.
  const Dims shapes[] = {{1, 1, 1}, {3, 3, 3}, {4, 4, 4}, {6, 6, 6}, {5, 4, 3}, {2, 5, 3}, {7, 5, 3}};
  unsigned seed = 100;
  for (int threads : {2, 3, 4})
    for (Desc d : {Desc::mat, Desc::mata, Desc::mta})
      for (Layout l : layoutsOf(d))
        for (Cls cls : {Cls::dense, Cls::strided1})
          for (const Dims& s : shapes) {
            this->threads(threads);
            // The count is chosen so that the result elements alone number more than 3600,
            // whatever K is. For 7 x 5 by 5 x 3 on two threads it is 3601 / 21 + 2 + 2 = 175
            // objects, or 3675 elements. That is past the largest serial measure in
            // ThresholdsDecideTheRoad.
            Call<T> k = makeCall<T>(d, l, cls, s.H, s.K, s.W, 3601 / (s.H * s.W) + 2 + threads, seed += 3);
            fillRandom(k, seed);
            // One thread-count query is the sign that the parallel road was taken; a serial call
            // makes none. Without this check a count that is too small would pass while testing
            // the serial code again.
            EXPECT_EQ(vt::queriesDuring([&] { EXPECT_EQ(run(k), vlkStatusOk); }), 1);
            expectSchemes(k, label(d, l, cls, s, k.count) + " threads=" + std::to_string(threads));
          }
}

// One object per thread, more threads than objects, and a team of one.
TYPED_TEST(MulMtTest, ChunkingEdgesComputeEveryObject) {
  using T = TypeParam;
  struct Row {
    int threads, count;
  };
  // Nine objects are the fewest that go parallel at this size in every layout: one 12 x 12 product
  // measures 3 * 144 = 432, so eight give 3456 and nine 3888, against a highest limit of 3600. The
  // row with 10 objects on 4 threads cannot be split evenly.
  for (Row r : {Row{9, 9}, Row{12, 9}, Row{1, 9}, Row{4, 10}}) {
    for (Layout l : {Layout::S, Layout::L, Layout::P}) {
      this->threads(r.threads);
      Call<T> k = makeCall<T>(Desc::mata, l, Cls::dense, 12, 12, 12, r.count, 7);
      fillRandom(k, 9);
      // The query is expected for the team of one as well: the road is chosen by the measure,
      // before the number of threads is known.
      EXPECT_EQ(vt::queriesDuring([&] { EXPECT_EQ(run(k), vlkStatusOk); }), 1);
      expectSchemes(k, std::string("threads ") + std::to_string(r.threads));
    }
  }
}

// ---- integers: every scheme gives the exact product ------------------------------------
TYPED_TEST(MulMtTest, IntegerMatricesMatchANaiveLoop) {
  using T = TypeParam;
  unsigned seed = 5;
  for (Desc d : kDescs)
    for (Layout l : layoutsOf(d))
      for (Cls cls : {Cls::dense, Cls::strided0})
        for (const Dims& s : allDims()) {
          // The pointer-per-element layout is run with the dense class alone here, so the strided
          // pass is skipped.
          if (l == Layout::P && cls != Cls::dense) continue;
          Call<T> k = makeCall<T>(d, l, cls, s.H, s.K, s.W, 2, seed += 3);
          // The last argument asks for integer values. Their sums are exact in T, so the order of
          // the additions cannot matter and this test does not rely on schemeFor().
          fillRandom(k, seed, true);
          ASSERT_EQ(run(k), vlkStatusOk);
          for (int m = 0; m < k.count; ++m)
            for (int i = 0; i < s.H; ++i)
              for (int j = 0; j < s.W; ++j) {
                // The sum is kept in double for both element types. The comparison treats -0 and
                // +0 as equal, so the sign of a zero is left to NegativeZeroWitnesses.
                double want = 0;
                for (int q = 0; q < s.K; ++q)
                  want += double(k.a.get(singleA(d) ? 0 : m, i, q)) * double(k.b.get(singleB(d) ? 0 : m, j, q));
                ASSERT_EQ(double(k.c.get(m, i, j)), want) << label(d, l, cls, s, k.count);
              }
        }
}

// ---- sign of zero: unrolled paths start from the first product, general ones from +0 ----
TYPED_TEST(MulMtTest, NegativeZeroWitnesses) {
  using T = TypeParam;
  // Rows marked !f expect -0 for double and +0 for float: they are the cases in which unrolls()
  // treats the two types differently.
  const bool f = sizeof(T) == 4;
  struct Row {
    Desc d;
    Layout l;
    Cls cls;
    Dims s;
    bool negative;  // result -0 (unrolled) or +0 (general)
  };
  // The signs are written out instead of being asked from schemeFor(), so a mistake in the rule
  // and the same mistake in a kernel would not cancel out. A change in which orders a kernel
  // unrolls has to be entered both here and in unrolls().
  const Row rows[] = {
      {Desc::mt, Layout::S, Cls::dense, {3, 3, 3}, true},
      {Desc::mt, Layout::S, Cls::dense, {3, 3, 2}, false},
      {Desc::mt, Layout::S, Cls::strided2, {6, 6, 6}, true},
      {Desc::mt, Layout::P, Cls::dense, {5, 5, 5}, true},
      {Desc::mt, Layout::P, Cls::dense, {7, 7, 7}, false},
      {Desc::mt, Layout::S, Cls::dense, {4, 4, 4}, true},
      {Desc::mt, Layout::S, Cls::dense, {5, 5, 5}, true},
      {Desc::mat, Layout::S, Cls::dense, {6, 6, 6}, true},
      {Desc::mat, Layout::S, Cls::strided0, {4, 4, 4}, !f},
      {Desc::mat, Layout::S, Cls::strided0, {3, 3, 3}, true},
      {Desc::mat, Layout::L, Cls::dense, {4, 4, 4}, true},
      {Desc::mat, Layout::L, Cls::strided1, {5, 5, 5}, !f},
      {Desc::mat, Layout::P, Cls::dense, {6, 6, 6}, !f},
      {Desc::mat, Layout::P, Cls::dense, {3, 3, 3}, true},
      {Desc::mat, Layout::S, Cls::dense, {4, 4, 3}, false},
      {Desc::mta, Layout::S, Cls::dense, {4, 4, 4}, true},
      {Desc::mta, Layout::L, Cls::dense, {4, 4, 4}, !f},
      {Desc::mta, Layout::L, Cls::dense, {3, 3, 3}, !f},
      {Desc::mta, Layout::L, Cls::strided2, {4, 4, 4}, true},
      {Desc::mta, Layout::P, Cls::dense, {6, 6, 6}, true},
      {Desc::mta, Layout::P, Cls::dense, {3, 3, 4}, false},
      {Desc::mata, Layout::S, Cls::strided2, {6, 6, 6}, true},
      {Desc::mata, Layout::S, Cls::dense, {5, 5, 5}, true},
      {Desc::mata, Layout::L, Cls::dense, {5, 5, 5}, true},
      {Desc::mata, Layout::L, Cls::strided2, {6, 6, 6}, true},
      {Desc::mata, Layout::P, Cls::dense, {4, 4, 4}, true},
      {Desc::mata, Layout::P, Cls::dense, {7, 7, 7}, false},
  };
  for (const Row& r : rows) {
    Call<T> k = makeCall<T>(r.d, r.l, r.cls, r.s.H, r.s.K, r.s.W, 2, 3);
    // The zero is converted first and then negated; negating an integer 0 and converting it would
    // give +0. B below is at least 1 everywhere, so every product is -0.
    k.a.fill([](int, int, int) { return -T(0); });
    k.b.fill([](int, int r2, int c) { return T(1 + r2 + c); });
    ASSERT_EQ(run(k), vlkStatusOk);
    const std::string what = label(r.d, r.l, r.cls, r.s, k.count);
    for (int m = 0; m < k.count; ++m)
      for (int i = 0; i < r.s.H; ++i)
        for (int j = 0; j < r.s.W; ++j) {
          const T got = k.c.get(m, i, j);
          // -0 equals +0 in this comparison, so it checks just that the value is zero; the sign is
          // tested on the next line.
          ASSERT_EQ(got, T(0)) << what;
          ASSERT_EQ(std::signbit(got), r.negative) << what << " (" << i << "," << j << ")";
        }
  }
}

// ---- every general row sums from +0 --------------------------------------------------
// A row of ones against B rows (1, big, 1, -big, 1): summed from +0 in order,
// 1 + big rounds to big and the ones before it are lost; any split of the sum
// by parity would keep them. The dense kernels' left-over rows (H mod 4 of 1
// or 2) are the ones a parity split would show in.
TYPED_TEST(MulMtTest, GeneralRowsSumInOrderFromZero) {
  using T = TypeParam;
  // 2^24 for float and 2^53 for double. Neighbouring values are 2 apart from there on, so 1 + big
  // lies halfway between two of them and rounds to the even one, big itself.
  const T big = T(std::ldexp(1.0, std::numeric_limits<T>::digits));
  // The value depends on the column q of stored B alone, so all elements of a result have the same
  // sum. Split by parity, five products would give (1 + 1 + 1) + (big - big) = 3 instead of 1.
  auto bval = [&](int k) { return k == 1 ? big : k == 3 ? -big : T(1); };
  auto running = [&](int K) { return K == 4 ? T(0) : T(1); };  // ((1+big)+1)-big = 0, then +1
  // K must be 4 or 5, the two lengths running() knows, and no shape may have H = K = W, or it
  // could leave the general loop. The values of H leave 0, 1, 2 and 3 rows over after groups of
  // four.
  const Dims shapes[] = {{1, 4, 1}, {5, 4, 3}, {2, 5, 3}, {6, 5, 5}, {7, 5, 3}, {4, 4, 3}};
  for (const Dims& s : shapes)
    for (Desc d : kDescs)
      for (Layout l : layoutsOf(d))
        for (Cls cls : {Cls::dense, Cls::strided2}) {
          if (l == Layout::P && cls != Cls::dense) continue;
          Call<T> k = makeCall<T>(d, l, cls, s.H, s.K, s.W, 2, 11);
          k.a.fill([](int, int, int) { return T(1); });
          k.b.fill([&](int, int, int q) { return bval(q); });
          ASSERT_EQ(run(k), vlkStatusOk);
          // Bits are compared, so for K = 4 the result has to be +0, not merely zero.
          for (int m = 0; m < k.count; ++m)
            for (int i = 0; i < s.H; ++i)
              for (int j = 0; j < s.W; ++j)
                ASSERT_TRUE(vt::sameBits(k.c.get(m, i, j), running(s.K))) << label(d, l, cls, s, 2) << " row " << i;
        }
}

// ---- roads at the thresholds ---------------------------------------------------------------
// 4x4 by 4x4: mat and mta measure 16 + 32 count, mata 48 count. The 2x2 rows:
// mat with H = 1, W = 2 and mta with H = 2, W = 1 measure 4 + 4 count.
TYPED_TEST(MulMtTest, ThresholdsDecideTheRoad) {
  using T = TypeParam;
  const bool f = sizeof(T) == 4;
  struct Row {
    Desc d;
    Layout l;
    Cls cls;
    Dims s;
    // Measures at the last serial count: 4 + 4 * 624 = 2500 for float in the dense standard
    // layout, 48 * 75 = 3600 for double there and for dense pointer-per-object calls, and 48 * 30
    // = 1440 for strided and pointer-per-element calls.
    int lastSerial;  // largest count that stays serial
  };
  // In the two small shapes one more object adds just 4 to the measure, against 32 or 48 for the 4
  // x 4 products, so they pin the limit down more closely.
  const Dims q4{4, 4, 4}, matN{1, 2, 2}, mtaN{2, 2, 1};
  const Row rows[] = {
      {Desc::mat, Layout::S, Cls::dense, q4, f ? 77 : 112},  {Desc::mta, Layout::S, Cls::dense, q4, f ? 77 : 112},
      {Desc::mat, Layout::L, Cls::dense, q4, 112},          {Desc::mta, Layout::L, Cls::dense, q4, 112},
      {Desc::mat, Layout::S, Cls::strided1, q4, 44},        {Desc::mta, Layout::L, Cls::strided0, q4, 44},
      {Desc::mat, Layout::P, Cls::dense, q4, 44},           {Desc::mta, Layout::P, Cls::dense, q4, 44},
      {Desc::mata, Layout::S, Cls::dense, q4, f ? 52 : 75}, {Desc::mata, Layout::L, Cls::dense, q4, 75},
      {Desc::mata, Layout::S, Cls::strided2, q4, 30},       {Desc::mata, Layout::L, Cls::strided0, q4, 30},
      {Desc::mata, Layout::P, Cls::dense, q4, 30},
      {Desc::mat, Layout::S, Cls::dense, matN, f ? 624 : 899}, {Desc::mat, Layout::L, Cls::dense, matN, 899},
      {Desc::mat, Layout::P, Cls::dense, matN, 359},        {Desc::mat, Layout::S, Cls::strided2, matN, 359},
      {Desc::mta, Layout::S, Cls::dense, mtaN, f ? 624 : 899}, {Desc::mta, Layout::L, Cls::dense, mtaN, 899},
      {Desc::mta, Layout::P, Cls::dense, mtaN, 359},        {Desc::mta, Layout::L, Cls::strided1, mtaN, 359},
  };
  this->threads(4);
  // Both sides of the limit are run: a limit set too low fails at the first count, one set too
  // high at the second.
  for (const Row& r : rows)
    for (int count : {r.lastSerial, r.lastSerial + 1}) {
      Call<T> k = makeCall<T>(r.d, r.l, r.cls, r.s.H, r.s.K, r.s.W, count, 1);
      fillRandom(k, 2);
      const long long q = vt::queriesDuring([&] { EXPECT_EQ(run(k), vlkStatusOk); });
      EXPECT_EQ(q, count > r.lastSerial ? 1 : 0) << label(r.d, r.l, r.cls, r.s, count);
      // The values must follow the same schemes on either side of the limit, so crossing it does
      // not change a result.
      expectSchemes(k, "threshold");
    }
}

// ---- rows at the end of accessible memory ---------------------------------------------------
TYPED_TEST(MulMtTest, RowsEndingAtAGuardPage) {
  using T = TypeParam;
  // A row of 3, 5 or 6 floats does not fill whole 16-byte vectors, so a full-width load for its
  // tail could reach past the last element. Such an access would fault instead of failing an
  // assertion.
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
TYPED_TEST(MulMtTest, UnrolledProductsMayOverwriteASource) {
  using T = TypeParam;
  using F = Api<T>;
  std::mt19937 g(77);
  const int e = sizeof(T);
  // These are the orders for which unrolls() holds for mt and for dense standard mata in both
  // element types. General shapes are left out, as the test makes no claim for them.
  for (int n = 3; n <= 6; ++n)
    for (int step : {1, 2})
      for (int over : {0, 1}) {  // the result overwrites A (0) or B (1)
        // Twice the length the elements need. Element (r, c) lies at (r * n + c) * step, without
        // extra space between rows, so one index i * step walks the whole matrix below.
        const std::size_t len = std::size_t(n) * n * step * 2;
        std::vector<T> a(len), b(len), want(len);
        for (auto* v : {&a, &b})
          for (T& x : *v) x = vt::uniform<T>(g, -4, 4);
        const int row = n * step * e, el = step * e;
        // The reference product goes to separate memory and has to come first, since the next call
        // destroys one of the sources.
        ASSERT_EQ(F::mt(a.data(), row, el, n, n, b.data(), row, el, n, n, want.data(), row, el), vlkStatusOk);
        // Over B the result element (r, c) lands on row r, column c of B as stored, so a store
        // made too early would change values that later elements still read.
        std::vector<T>& dst = over ? b : a;
        ASSERT_EQ(F::mt(a.data(), row, el, n, n, b.data(), row, el, n, n, dst.data(), row, el), vlkStatusOk);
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
          // The k-th result pointer equals the k-th source pointer, so the two matrices overlap
          // element by element in the same order.
          qd[k] = over ? &pb[k] : &pa[k];
        }
        ASSERT_EQ(F::mtP(qa.data(), 0, n, n, qb.data(), 0, n, n, qw.data(), 0), vlkStatusOk);
        ASSERT_EQ(F::mtP(qa.data(), 0, n, n, qb.data(), 0, n, n, qd.data(), 0), vlkStatusOk);
        for (std::size_t k = 0; k < qa.size(); ++k) EXPECT_TRUE(vt::sameBits(*qd[k], pw[k])) << n;
      }
  // Two objects of a dense array product, each result over its own A.
  for (int n = 3; n <= 6; ++n) {
    // The objects lie end to end, and each result covers exactly its own A. The first product
    // therefore leaves both sources of the second untouched.
    const int obj = n * n * e, row = n * e;
    std::vector<T> a(std::size_t(2) * n * n), b(a.size()), want(a.size());
    for (auto* v : {&a, &b})
      for (T& x : *v) x = vt::uniform<T>(g, -4, 4);
    ASSERT_EQ(F::mata(a.data(), obj, row, e, n, n, b.data(), obj, row, e, n, n, want.data(), obj, row, e, 2),
              vlkStatusOk);
    ASSERT_EQ(F::mata(a.data(), obj, row, e, n, n, b.data(), obj, row, e, n, n, a.data(), obj, row, e, 2),
              vlkStatusOk);
    for (std::size_t k = 0; k < a.size(); ++k) EXPECT_TRUE(vt::sameBits(a[k], want[k])) << n;
  }
}

// ---- argument checks -------------------------------------------------------------------------
// Each row spoils some arguments of a valid 3x3 call and names the status; the
// destination is left untouched.
struct Spoil {
  const char* what;
  Desc d;
  Layout l;
  std::function<void(std::vector<long long>&)> change;  // over the call's argument list
  VlkStatusCode want;
};

// Turns the list back into a call. The indexes follow the parameter order of each export and must
// match validArgs() position by position; an entry out of step would spoil a different argument
// from the one named.
template <class T>
VlkStatusCode runArgs(Desc d, Layout l, const std::vector<long long>& v, Call<T>& k) {
  using F = Api<T>;
  auto i = [&](int n) { return int(v[n]); };
  // Pointer entries are flags: non-zero passes the operand's real pointer, zero a null one. The
  // list can then hold pointers and numbers alike.
  auto cp = [&](int n, const vt::Operand<T>& x) { return v[n] ? x.cpp() : nullptr; };
  auto pp = [&](int n, const vt::Operand<T>& x) { return v[n] ? x.pp() : nullptr; };
  auto p = [&](int n, const vt::Operand<T>& x) { return v[n] ? base(x) : nullptr; };
  auto pm = [&](int n, const vt::Operand<T>& x) { return v[n] ? const_cast<T*>(base(x)) : nullptr; };
  const auto &a = k.a, &b = k.b, &c = k.c;
  switch (d) {
    case Desc::mt:
      if (l == Layout::P) return F::mtP(cp(0, a), i(1), i(2), i(3), cp(4, b), i(5), i(6), i(7), pp(8, c), i(9));
      return F::mt(p(0, a), i(1), i(2), i(3), i(4), p(5, b), i(6), i(7), i(8), i(9), pm(10, c), i(11), i(12));
    case Desc::mat:
      if (l == Layout::S)
        return F::mat(p(0, a), i(1), i(2), i(3), i(4), i(5), p(6, b), i(7), i(8), i(9), i(10), pm(11, c), i(12), i(13),
                      i(14), i(15));
      if (l == Layout::L)
        return F::matL(cp(0, a), i(1), i(2), i(3), i(4), i(5), p(6, b), i(7), i(8), i(9), i(10), pp(11, c), i(12),
                       i(13), i(14), i(15));
      return F::matP(cp(0, a), i(1), i(2), i(3), i(4), cp(5, b), i(6), i(7), i(8), pp(9, c), i(10), i(11), i(12));
    case Desc::mata:
      if (l == Layout::S)
        return F::mata(p(0, a), i(1), i(2), i(3), i(4), i(5), p(6, b), i(7), i(8), i(9), i(10), i(11), pm(12, c),
                       i(13), i(14), i(15), i(16));
      if (l == Layout::L)
        return F::mataL(cp(0, a), i(1), i(2), i(3), i(4), i(5), cp(6, b), i(7), i(8), i(9), i(10), i(11), pp(12, c),
                        i(13), i(14), i(15), i(16));
      return F::mataP(cp(0, a), i(1), i(2), i(3), i(4), cp(5, b), i(6), i(7), i(8), i(9), pp(10, c), i(11), i(12),
                      i(13));
    case Desc::mta:
      if (l == Layout::S)
        return F::mta(p(0, a), i(1), i(2), i(3), i(4), p(5, b), i(6), i(7), i(8), i(9), i(10), pm(11, c), i(12), i(13),
                      i(14), i(15));
      if (l == Layout::L)
        return F::mtaL(p(0, a), i(1), i(2), i(3), i(4), cp(5, b), i(6), i(7), i(8), i(9), i(10), pp(11, c), i(12),
                       i(13), i(14), i(15));
      return F::mtaP(cp(0, a), i(1), i(2), i(3), cp(4, b), i(5), i(6), i(7), i(8), pp(9, c), i(10), i(11), i(12));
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
    case Desc::mt:
      if (l == Layout::P) return {1, 0, n, n, 1, 0, n, n, 1, 0};
      return {1, ar, e, n, n, 1, br, e, n, n, 1, cr, e};
    case Desc::mat:
      if (l == Layout::S) return {1, a.objStride(), ar, e, n, n, 1, br, e, n, n, 1, c.objStride(), cr, e, cnt};
      if (l == Layout::L) return {1, 0, ar, e, n, n, 1, br, e, n, n, 1, 0, cr, e, cnt};
      return {1, 0, a.objStride(), n, n, 1, 0, n, n, 1, 0, c.objStride(), cnt};
    case Desc::mata:
      if (l == Layout::S)
        return {1, a.objStride(), ar, e, n, n, 1, b.objStride(), br, e, n, n, 1, c.objStride(), cr, e, cnt};
      if (l == Layout::L) return {1, 0, ar, e, n, n, 1, 0, br, e, n, n, 1, 0, cr, e, cnt};
      return {1, 0, a.objStride(), n, n, 1, 0, b.objStride(), n, n, 1, 0, c.objStride(), cnt};
    case Desc::mta:
      if (l == Layout::S) return {1, ar, e, n, n, 1, b.objStride(), br, e, n, n, 1, c.objStride(), cr, e, cnt};
      if (l == Layout::L) return {1, ar, e, n, n, 1, 0, br, e, n, n, 1, 0, cr, e, cnt};
      return {1, 0, n, n, 1, 0, b.objStride(), n, n, 1, 0, c.objStride(), cnt};
  }
  return {};
}

// Taken together the rows fix the order of the checks: null pointers, count, sizes, the relation
// between the widths, strides, then pointer offsets.
template <class T>
std::vector<Spoil> spoils() {
  // Takes pairs of position and new value. The returned function holds its own copy of the list,
  // since it is called long after the argument is gone.
  auto set = [](std::vector<std::pair<int, long long>> ch) {
    return [ch](std::vector<long long>& v) {
      for (auto [i, x] : ch) v[i] = x;
    };
  };
  // Strides and offsets are in bytes, so the bad values are derived from the element size: e / 2
  // and e + 2 are not multiples of it for either type.
  const long long e = sizeof(T);
  // Argument positions: mat S: 0 pSrc1, 1 obj1, 2 row1, 3 el1, 4 w1, 5 h1, 6 pSrc2, 7 row2, 8 el2, 9 w2, 10 h2,
  // 11 pDst, 12 objD, 13 rowD, 14 elD, 15 count.
  return {
      {"null second source before count", Desc::mat, Layout::S, set({{6, 0}, {15, 0}}), vlkStatusNullPointer},
      {"null first source before count", Desc::mta, Layout::S, set({{0, 0}, {15, 0}}), vlkStatusNullPointer},
      {"count before sizes", Desc::mat, Layout::S, set({{15, 0}, {4, 0}}), vlkStatusBadCount},
      {"single product has no count: width 0", Desc::mt, Layout::S, set({{3, 0}}), vlkStatusBadSize},
      {"size before offset", Desc::mt, Layout::P, set({{3, 0}, {9, -4}}), vlkStatusBadSize},
      {"relation before strides", Desc::mat, Layout::S, set({{9, 4}, {13, 2}}), vlkStatusSizeMismatch},
      {"relation with a bad offset", Desc::mata, Layout::L, set({{10, 2}, {1, -e}}), vlkStatusSizeMismatch},
      {"sizes before relation", Desc::mata, Layout::S, set({{4, 4}, {11, 0}}), vlkStatusBadSize},
      {"element stride not a multiple", Desc::mat, Layout::S, set({{8, e / 2}}), vlkStatusBadStride},
      {"object stride 0", Desc::mata, Layout::S, set({{7, 0}}), vlkStatusBadStride},
      {"strides before offsets", Desc::mat, Layout::L, set({{2, 0}, {12, -e}}), vlkStatusBadStride},
      {"negative offset", Desc::mat, Layout::L, set({{12, -e}}), vlkStatusBadPtrOffset},
      {"single source stride in L", Desc::mat, Layout::L, set({{8, e + 2}}), vlkStatusBadStride},
      {"single source offset in P", Desc::mat, Layout::P, set({{6, 2}}), vlkStatusBadPtrOffset},
      {"single source offset in mta P", Desc::mta, Layout::P, set({{1, -8}}), vlkStatusBadPtrOffset},
      {"mt P has no stride: offset 1", Desc::mt, Layout::P, set({{9, 1}}), vlkStatusBadPtrOffset},
      {"mt P relation", Desc::mt, Layout::P, set({{2, 2}}), vlkStatusSizeMismatch},
      {"P object stride", Desc::mata, Layout::P, set({{7, 0}, {1, 1}}), vlkStatusBadStride},
      {"null result", Desc::mta, Layout::L, set({{11, 0}, {15, -1}}), vlkStatusNullPointer},
      {"mta L offsets", Desc::mta, Layout::L, set({{6, e + 1}}), vlkStatusBadPtrOffset},
      {"mta S negative row stride", Desc::mta, Layout::S, set({{1, -12}}), vlkStatusBadStride},
      {"mt S relation", Desc::mt, Layout::S, set({{3, 2}, {11, 0}}), vlkStatusSizeMismatch},
  };
}

TYPED_TEST(MulMtTest, ChecksInOrderAndWithoutEffect) {
  using T = TypeParam;
  for (const Spoil& s : spoils<T>()) {
    Call<T> k = makeCall<T>(s.d, s.l, Cls::dense, 3, 3, 3, 2, 5);
    fillRandom(k, 1);
    std::vector<long long> args = validArgs(s.d, s.l, k);
    // The unspoiled call has to succeed first; otherwise a rejection below might come from a bad
    // base list and not from the change. It also fills the destination with a real product.
    ASSERT_EQ(runArgs(s.d, s.l, args, k), vlkStatusOk) << s.what;
    // Taken after the valid call and before the spoiled one, so a rejected call that cleared or
    // partly wrote the destination shows up as a difference.
    const auto before = k.c.snapshot();
    s.change(args);
    EXPECT_EQ(runArgs(s.d, s.l, args, k), s.want) << s.what;
    EXPECT_EQ(k.c.snapshot(), before) << s.what;
  }
}

}  // namespace
