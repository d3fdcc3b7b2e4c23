// Matrix products with the first operand read transposed: every export
// against a transcription of the summation its kernel uses for each result
// element, against a naive loop on integers, sign-of-zero witnesses, a witness
// for the +0 start and the lone last row, the road at the thresholds, the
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

// The four forms differ in which operands come as arrays of objects. tm multiplies one A by one B,
// tam an array of A by one B, tama pairs two arrays, and tma uses one A with an array of B.
// singleA and singleB hold this rule for the rest of the tests.
enum class Desc { tm, tam, tama, tma };
const char* name(Desc d) {
  return d == Desc::tm ? "tm" : d == Desc::tam ? "tam" : d == Desc::tama ? "tama" : "tma";
}

// ---- the exports by element type -------------------------------------------------
template <class T>
struct Api;
// The argument t is the suffix in the export names and T the element type that selects the
// specialization. There is no tmL member, so a tm case must use layout S or P; layoutsOf keeps to
// that.
#define VT_API(t, T)                                                                           \
  template <>                                                                                  \
  struct Api<T> {                                                                              \
    static constexpr auto tm = vlkmMul_tm_##t, tmP = vlkmMul_tm_##t##_P;                       \
    static constexpr auto tam = vlkmMul_tam_##t, tamL = vlkmMul_tam_##t##_L, tamP = vlkmMul_tam_##t##_P; \
    static constexpr auto tama = vlkmMul_tama_##t, tamaL = vlkmMul_tama_##t##_L,               \
                          tamaP = vlkmMul_tama_##t##_P;                                        \
    static constexpr auto tma = vlkmMul_tma_##t, tmaL = vlkmMul_tma_##t##_L, tmaP = vlkmMul_tma_##t##_P; \
  };
VT_API(32f, float)
VT_API(64f, double)
#undef VT_API

// The three operands of one call: A is stored K x H (read transposed), B is
// K x W, C is H x W. A single operand (B of tam, A of tma, all of tm) is
// one object in the standard layout, or in the pointer-per-element
// layout for P exports.
template <class T>
struct Call {
  // For an array operand l is the layout itself. A single operand under L is still passed by plain
  // base pointer and strides, so L changes only the array operands and the result.
  Desc d;
  Layout l;
  int H, K, W, count;
  vt::Operand<T> a, b, c;
};

// Address of element (0,0) of object 0, which is what the exports taking a plain pointer plus
// strides expect.
template <class T>
const T* base(const vt::Operand<T>& x) {
  return reinterpret_cast<const T*>(x.addr(0, 0, 0));
}

// `over` replaces the result operand (a result written over a source).
template <class T>
VlkStatusCode run(Call<T>& k, const vt::Operand<T>* over = nullptr) {
  using F = Api<T>;
  // Sizes go to the exports as width, then height, of each stored source. A is stored K x H, so
  // its pair is H, K, and B's pair is W, K. The result size is not passed, as it follows from the
  // two pairs.
  auto& a = k.a;
  auto& b = k.b;
  const auto& c = over ? *over : k.c;
  T* cb = const_cast<T*>(base(c));
  const int H = k.H, K = k.K, W = k.W, n = k.count;
  switch (k.d) {
    case Desc::tm:
      // The single product has no object stride and no count, so only the pointer form and the
      // strided form exist.
      if (k.l == Layout::P)
        return F::tmP(a.cpp(), a.ptrOffset(), H, K, b.cpp(), b.ptrOffset(), W, K, c.pp(), c.ptrOffset());
      return F::tm(base(a), a.rowStride(), a.elemStride(), H, K, base(b), b.rowStride(), b.elemStride(), W, K, cb,
                   c.rowStride(), c.elemStride());
    case Desc::tam:
      if (k.l == Layout::S)
        return F::tam(a.p(), a.objStride(), a.rowStride(), a.elemStride(), H, K, base(b), b.rowStride(),
                      b.elemStride(), W, K, c.p(), c.objStride(), c.rowStride(), c.elemStride(), n);
      // In L each object has its own pointer, so a pointer offset takes the place of the object
      // stride. B is single here and keeps base pointer, row stride and element stride.
      if (k.l == Layout::L)
        return F::tamL(a.cpp(), a.ptrOffset(), a.rowStride(), a.elemStride(), H, K, base(b), b.rowStride(),
                       b.elemStride(), W, K, c.pp(), c.ptrOffset(), c.rowStride(), c.elemStride(), n);
      // In P the object stride applies to the array operands A and C, while the single B gets only
      // its pointer list and offset.
      return F::tamP(a.cpp(), a.ptrOffset(), a.objStride(), H, K, b.cpp(), b.ptrOffset(), W, K, c.pp(),
                     c.ptrOffset(), c.objStride(), n);
    case Desc::tama:
      if (k.l == Layout::S)
        return F::tama(a.p(), a.objStride(), a.rowStride(), a.elemStride(), H, K, b.p(), b.objStride(),
                       b.rowStride(), b.elemStride(), W, K, c.p(), c.objStride(), c.rowStride(), c.elemStride(), n);
      if (k.l == Layout::L)
        return F::tamaL(a.cpp(), a.ptrOffset(), a.rowStride(), a.elemStride(), H, K, b.cpp(), b.ptrOffset(),
                        b.rowStride(), b.elemStride(), W, K, c.pp(), c.ptrOffset(), c.rowStride(), c.elemStride(), n);
      return F::tamaP(a.cpp(), a.ptrOffset(), a.objStride(), H, K, b.cpp(), b.ptrOffset(), b.objStride(), W, K,
                      c.pp(), c.ptrOffset(), c.objStride(), n);
    case Desc::tma:
      if (k.l == Layout::S)
        return F::tma(base(a), a.rowStride(), a.elemStride(), H, K, b.p(), b.objStride(), b.rowStride(),
                      b.elemStride(), W, K, c.p(), c.objStride(), c.rowStride(), c.elemStride(), n);
      if (k.l == Layout::L)
        return F::tmaL(base(a), a.rowStride(), a.elemStride(), H, K, b.cpp(), b.ptrOffset(), b.rowStride(),
                       b.elemStride(), W, K, c.pp(), c.ptrOffset(), c.rowStride(), c.elemStride(), n);
      return F::tmaP(a.cpp(), a.ptrOffset(), H, K, b.cpp(), b.ptrOffset(), b.objStride(), W, K, c.pp(),
                     c.ptrOffset(), c.objStride(), n);
  }
  // Each case above returns, so this is reached only by a value outside the enum.
  return vlkStatusOk;
}

using vt::prod::Cls;
using vt::prod::name;
using vt::prod::shapeOf;

bool singleA(Desc d) { return d == Desc::tm || d == Desc::tma; }
bool singleB(Desc d) { return d == Desc::tm || d == Desc::tam; }

// Builds the three operands so that their shapes and layouts agree with what run passes. It uses
// seed, seed + 1 and seed + 2, which is why callers that loop step their seed by 3 to keep the
// operands' seeds distinct.
template <class T>
Call<T> makeCall(Desc d, Layout l, Cls cls, int H, int K, int W, int count, unsigned seed) {
  // Call keeps the reduced count, so loops over k.count and labels see one object for tm whatever
  // the caller asked for.
  if (d == Desc::tm) count = 1;
  // A single operand has no L form: it is a pointer list under P and a plain strided matrix
  // otherwise.
  const Layout single = l == Layout::P ? Layout::P : Layout::S;
  const Layout la = singleA(d) ? single : l, lb = singleB(d) ? single : l;
  const int ca = singleA(d) ? 1 : count, cb = singleB(d) ? 1 : count;
  // The initializers follow the member order of Call. A gets K rows and H columns because it is
  // read transposed; for H = 5, K = 4, W = 3 the shapes are 4x5, 4x3 and 5x3.
  return Call<T>{d,
                 l,
                 H,
                 K,
                 W,
                 count,
                 vt::Operand<T>(shapeOf<T>(la, cls, 0, K, H, ca, seed)),
                 vt::Operand<T>(shapeOf<T>(lb, cls, 1, K, W, cb, seed + 1)),
                 vt::Operand<T>(shapeOf<T>(l == Layout::P ? Layout::P : (d == Desc::tm ? Layout::S : l), cls, 2, H, W,
                                           count, seed + 2))};
}

// ---- summation schemes and the rule that picks one per element ---------------------
enum class Scheme { FromFirst, FromZero, EvenOdd };

// Adds the products in exactly the order a kernel would, since floating-point sums depend on
// order. The vector must not be empty, because FromFirst reads p[0] unconditionally.
template <class T>
T sum(Scheme s, const std::vector<T>& p) {
  const int K = int(p.size());
  if (s == Scheme::FromFirst) {
    // Starting from the first product keeps a negative zero: if all products are -0 the sum is -0,
    // whereas +0 + -0 gives +0.
    T v = p[0];
    for (int k = 1; k < K; ++k) v = v + p[k];
    return v;
  }
  if (s == Scheme::EvenOdd) {
    // For K = 5 this gives e = p0 + p2 and o = p1 + p3, and the result is (e + o) + p4. For K = 1
    // the loop does not run and the result is +0 + p0.
    T e = T(0), o = T(0);
    for (int t = 0; t < K / 2; ++t) {
      e = e + p[2 * t];
      o = o + p[2 * t + 1];
    }
    T v = K / 2 > 0 ? e + o : e;
    if (K % 2 != 0) v = v + p[K - 1];
    return v;
  }
  T v = T(0);
  for (T x : p) v = v + x;
  return v;
}

// Square orders the kernel of a call unrolls: 3 to 6, except the float dense
// single product (3 to 5) and the float strided and pointer kernels of tam (3).
bool unrolls(Desc d, Layout l, bool stridedCall, bool isFloat, int n) {
  // The order n is that of a product with H = K = W. For double the range 3 to 6 holds in every
  // form, so the exceptions below concern float alone.
  if (n < 3 || n > 6) return false;
  if (!isFloat) return true;
  if (d == Desc::tm && l == Layout::S && !stridedCall) return n <= 5;
  if (d == Desc::tam && (l == Layout::P || stridedCall)) return n == 3;
  return true;
}

// Dense-element kernels sum a lone left-over last row (H mod 4 == 1) in two
// interleaved partial sums; every other general element from +0.
template <class T>
Scheme schemeFor(const Call<T>& k, bool stridedCall, int i) {
  // The square test has to come before the last-row test. A dense 5x5x5 call also has H % 4 == 1,
  // but where order 5 is unrolled its last row is summed from the first product like the others.
  const bool square = k.H == k.K && k.K == k.W;
  if (square && unrolls(k.d, k.l, stridedCall, sizeof(T) == 4, k.H)) return Scheme::FromFirst;
  // With H = 9 only row 8 is summed this way, and with H = 1 the only row is. Strided and pointer
  // calls never take this branch.
  if (k.l != Layout::P && !stridedCall && k.H % 4 == 1 && i == k.H - 1) return Scheme::EvenOdd;
  return Scheme::FromZero;
}

// Lists the K products behind result element (i, j) of object m, in summation order. Storing each
// one as T rounds it before sum adds it, so the expectation describes a separate multiply and add.
template <class T>
std::vector<T> products(const Call<T>& k, int m, int i, int j) {
  // A single operand has only object 0, which is shared by all result objects.
  const int ma = singleA(k.d) ? 0 : m, mb = singleB(k.d) ? 0 : m;
  std::vector<T> p;
  // Row q, column i of the stored A is element (i, q) of its transpose.
  for (int q = 0; q < k.K; ++q) p.push_back(k.a.get(ma, q, i) * k.b.get(mb, q, j));
  return p;
}

using vt::prod::fillRandom;

// Every element of every object against its scheme; canaries intact.
template <class T>
void expectSchemes(Call<T>& k, const std::string& what) {
  // The shared checker supplies st, whether the call counts as strided, and the lambda turns it
  // into a scheme and then a value. The qualified name is needed because this wrapper has the same
  // name.
  vt::prod::expectSchemes(k, what,
                           [&](bool st, int m, int i, int j) { return sum(schemeFor(k, st, i), products(k, m, i, j)); });
}

using vt::prod::Dims;
using vt::prod::allDims;

std::vector<Layout> layoutsOf(Desc d) {
  if (d == Desc::tm) return {Layout::S, Layout::P};
  return {Layout::S, Layout::L, Layout::P};
}
using vt::prod::classesOf;
const Desc kDescs[] = {Desc::tm, Desc::tam, Desc::tama, Desc::tma};

using vt::prod::label;

template <class T>
class MulTmTest : public vt::ThreadsFixture {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(MulTmTest, Types);

// ---- schemes, serial and parallel ---------------------------------------------------
TYPED_TEST(MulTmTest, SerialFollowsEachKernelsScheme) {
  using T = TypeParam;
  // The fixture is a template that depends on T, so its inherited member is found only through
  // this->.
  this->threads(1);
  unsigned seed = 1;
  for (Desc d : kDescs)
    for (Layout l : layoutsOf(d))
      for (Cls cls : classesOf(l))
        for (const Dims& s : allDims()) {
          // The seed is advanced inside the call, and fillRandom on the next line uses the
          // advanced value, so each case gets its own shapes and data.
          Call<T> k = makeCall<T>(d, l, cls, s.H, s.K, s.W, 3, seed += 3);
          fillRandom(k, seed);
          ASSERT_EQ(run(k), vlkStatusOk);
          expectSchemes(k, label(d, l, cls, s, k.count));
        }
}

TYPED_TEST(MulTmTest, ParallelRunsGiveTheSerialBits) {
  using T = TypeParam;
  // Cubes that unroll are mixed with general shapes, including {5, 4, 3} with a lone last row and
  // {1, 1, 1}, where that row is the whole result.
  const Dims shapes[] = {{1, 1, 1}, {3, 3, 3}, {4, 4, 4}, {6, 6, 6}, {5, 4, 3}, {2, 5, 3}, {7, 5, 3}};
  unsigned seed = 100;
  for (int threads : {2, 3, 4})
    for (Desc d : {Desc::tam, Desc::tama, Desc::tma})
      for (Layout l : layoutsOf(d))
        for (Cls cls : {Cls::dense, Cls::strided1})
          for (const Dims& s : shapes) {
            this->threads(threads);
            // The count makes the result elements alone exceed 3600, the largest serial measure in
            // ThresholdsDecideTheRoad. For {2, 5, 3} with two threads it is 600 + 2 + 2 = 604
            // objects, or 3624 result elements.
            Call<T> k = makeCall<T>(d, l, cls, s.H, s.K, s.W, 3601 / (s.H * s.W) + 2 + threads, seed += 3);
            fillRandom(k, seed);
            // One query during the call marks the parallel road; the threshold test expects none
            // on the serial road. Without this check a call that stayed serial would pass on its
            // values alone.
            EXPECT_EQ(vt::queriesDuring([&] { EXPECT_EQ(run(k), vlkStatusOk); }), 1);
            expectSchemes(k, label(d, l, cls, s, k.count) + " threads=" + std::to_string(threads));
          }
}

// One object per thread, more threads than objects, and a team of one.
TYPED_TEST(MulTmTest, ChunkingEdgesComputeEveryObject) {
  using T = TypeParam;
  struct Row {
    int threads, count;
  };
  // The last row has 10 objects for 4 threads, which do not divide evenly, so an object dropped or
  // done wrongly at a chunk border shows in the values.
  for (Row r : {Row{9, 9}, Row{12, 9}, Row{1, 9}, Row{4, 10}}) {
    for (Layout l : {Layout::S, Layout::L, Layout::P}) {
      this->threads(r.threads);
      // Nine objects of 12x12 operands measure 3 * 144 * 9 = 3888, above the dense tama limit, so
      // even the row with one thread must make its query.
      Call<T> k = makeCall<T>(Desc::tama, l, Cls::dense, 12, 12, 12, r.count, 7);
      fillRandom(k, 9);
      EXPECT_EQ(vt::queriesDuring([&] { EXPECT_EQ(run(k), vlkStatusOk); }), 1);
      expectSchemes(k, std::string("threads ") + std::to_string(r.threads));
    }
  }
}

// ---- integers: every scheme gives the exact product ------------------------------------
TYPED_TEST(MulTmTest, IntegerMatricesMatchANaiveLoop) {
  using T = TypeParam;
  unsigned seed = 5;
  for (Desc d : kDescs)
    for (Layout l : layoutsOf(d))
      for (Cls cls : {Cls::dense, Cls::strided0})
        for (const Dims& s : allDims()) {
          if (l == Layout::P && cls != Cls::dense) continue;
          Call<T> k = makeCall<T>(d, l, cls, s.H, s.K, s.W, 2, seed += 3);
          // The third argument asks for integer data. Exact equality with the naive loop relies on
          // sums small enough that no scheme rounds, so larger values would break this test
          // without any fault in a kernel.
          fillRandom(k, seed, true);
          ASSERT_EQ(run(k), vlkStatusOk);
          for (int m = 0; m < k.count; ++m)
            for (int i = 0; i < s.H; ++i)
              for (int j = 0; j < s.W; ++j) {
                // This expectation goes through neither products nor sum, so a mistake in the
                // transcribed schemes cannot hide an error here.
                double want = 0;
                for (int q = 0; q < s.K; ++q)
                  want += double(k.a.get(singleA(d) ? 0 : m, q, i)) * double(k.b.get(singleB(d) ? 0 : m, q, j));
                ASSERT_EQ(double(k.c.get(m, i, j)), want) << label(d, l, cls, s, k.count);
              }
        }
}

// ---- sign of zero: unrolled paths start from the first product, general ones from +0 ----
TYPED_TEST(MulTmTest, NegativeZeroWitnesses) {
  using T = TypeParam;
  // Entries written as !f are cases that unroll for double but use the general kernel for float,
  // in line with unrolls.
  const bool f = sizeof(T) == 4;
  struct Row {
    Desc d;
    Layout l;
    Cls cls;
    Dims s;
    bool negative;  // result -0 (unrolled) or +0 (general)
  };
  const Row rows[] = {
      {Desc::tm, Layout::S, Cls::dense, {4, 4, 4}, true},
      {Desc::tm, Layout::S, Cls::dense, {4, 4, 5}, false},
      {Desc::tm, Layout::S, Cls::dense, {6, 6, 6}, !f},
      {Desc::tm, Layout::S, Cls::strided2, {6, 6, 6}, true},
      {Desc::tm, Layout::P, Cls::dense, {4, 4, 4}, true},
      {Desc::tm, Layout::P, Cls::dense, {6, 6, 6}, true},
      {Desc::tm, Layout::P, Cls::dense, {4, 4, 5}, false},
      {Desc::tm, Layout::S, Cls::strided0, {7, 7, 7}, false},
      {Desc::tam, Layout::S, Cls::dense, {6, 6, 6}, true},
      {Desc::tam, Layout::L, Cls::dense, {5, 5, 5}, true},
      {Desc::tam, Layout::S, Cls::strided0, {4, 4, 4}, !f},
      {Desc::tam, Layout::S, Cls::strided0, {3, 3, 3}, true},
      {Desc::tam, Layout::L, Cls::strided1, {5, 5, 5}, !f},
      {Desc::tam, Layout::P, Cls::dense, {6, 6, 6}, !f},
      {Desc::tam, Layout::P, Cls::dense, {3, 3, 3}, true},
      {Desc::tam, Layout::S, Cls::dense, {3, 3, 4}, false},
      {Desc::tma, Layout::S, Cls::dense, {4, 4, 4}, true},
      {Desc::tma, Layout::L, Cls::dense, {6, 6, 6}, true},
      {Desc::tma, Layout::L, Cls::strided2, {5, 5, 5}, true},
      {Desc::tma, Layout::P, Cls::dense, {6, 6, 6}, true},
      {Desc::tma, Layout::P, Cls::dense, {3, 3, 4}, false},
      {Desc::tama, Layout::S, Cls::strided2, {6, 6, 6}, true},
      {Desc::tama, Layout::S, Cls::dense, {5, 5, 5}, true},
      {Desc::tama, Layout::L, Cls::dense, {6, 6, 6}, true},
      {Desc::tama, Layout::L, Cls::strided2, {6, 6, 6}, true},
      {Desc::tama, Layout::P, Cls::dense, {4, 4, 4}, true},
      {Desc::tama, Layout::P, Cls::dense, {7, 7, 7}, false},
  };
  for (const Row& r : rows) {
    Call<T> k = makeCall<T>(r.d, r.l, r.cls, r.s.H, r.s.K, r.s.W, 2, 3);
    // A is all -0 and B is at least 1, so every product is -0. A sum begun with a product stays -0
    // and one begun with +0 becomes +0, so the sign reveals which path ran.
    k.a.fill([](int, int, int) { return -T(0); });
    k.b.fill([](int, int r2, int c) { return T(1 + r2 + c); });
    ASSERT_EQ(run(k), vlkStatusOk);
    const std::string what = label(r.d, r.l, r.cls, r.s, k.count);
    for (int m = 0; m < k.count; ++m)
      for (int i = 0; i < r.s.H; ++i)
        for (int j = 0; j < r.s.W; ++j) {
          const T got = k.c.get(m, i, j);
          // Both zeros compare equal to T(0), so this line proves only the value; the sign needs
          // signbit.
          ASSERT_EQ(got, T(0)) << what;
          ASSERT_EQ(std::signbit(got), r.negative) << what << " (" << i << "," << j << ")";
        }
  }
}

// ---- general rows: +0 start, and the lone last row of the dense kernels ------------
// A all ones against B rows (1, big, 1, -big, 1) down k: summed from +0 in order
// 1 + big rounds to big and the ones before it are lost (0 for four rows, 1
// for five); the two interleaved partial sums keep them (2, then 3).
TYPED_TEST(MulTmTest, GeneralRowsAndTheLoneLastRow) {
  using T = TypeParam;
  // This is 2^24 for float and 2^53 for double, the first power of two at which adding 1 is a tie
  // that rounds back to the same number.
  const T big = T(std::ldexp(1.0, std::numeric_limits<T>::digits));
  auto bval = [&](int k) { return k == 1 ? big : k == 3 ? -big : T(1); };
  // For four rows the running sum goes 1, big, big, 0; a fifth row adds 1.
  auto running = [&](int K) { return K == 4 ? T(0) : T(1); };
  // The even sum is 1 + 1 = 2 and the odd sum is big - big = 0, which gives 2; a fifth product is
  // added last and gives 3.
  auto evenOdd = [&](int K) { return K == 4 ? T(2) : T(3); };
  // No shape has H = K = W, so the unrolled paths stay out. H values of 1, 5 and 9 have a lone
  // last row; 2, 4 and 6 do not.
  const Dims shapes[] = {{1, 4, 1}, {5, 4, 5}, {2, 5, 3}, {6, 5, 5}, {9, 5, 3}, {4, 4, 3}, {5, 4, 1}};
  for (const Dims& s : shapes)
    for (Desc d : kDescs)
      for (Layout l : layoutsOf(d))
        for (Cls cls : {Cls::dense, Cls::strided2}) {
          if (l == Layout::P && cls != Cls::dense) continue;
          Call<T> k = makeCall<T>(d, l, cls, s.H, s.K, s.W, 2, 11);
          k.a.fill([](int, int, int) { return T(1); });
          k.b.fill([&](int, int q, int) { return bval(q); });
          ASSERT_EQ(run(k), vlkStatusOk);
          // The dense class stands here for a call that is not strided, the same condition
          // schemeFor applies. Only the last row of such a call may differ from the running sum.
          const bool lone = l != Layout::P && cls == Cls::dense && s.H % 4 == 1;
          for (int m = 0; m < k.count; ++m)
            for (int i = 0; i < s.H; ++i)
              for (int j = 0; j < s.W; ++j) {
                const T want = lone && i == s.H - 1 ? evenOdd(s.K) : running(s.K);
                ASSERT_TRUE(vt::sameBits(k.c.get(m, i, j), want)) << label(d, l, cls, s, 2) << " row " << i;
              }
        }
}

// ---- roads at the thresholds ---------------------------------------------------------------
// 4x4 by 4x4: tam and tma measure 16 + 32 count, tama 48 count. The 2x2 rows:
// tam with H = 1, W = 2 and tma with H = 2, W = 1 measure 4 + 4 count.
TYPED_TEST(MulTmTest, ThresholdsDecideTheRoad) {
  using T = TypeParam;
  const bool f = sizeof(T) == 4;
  struct Row {
    Desc d;
    Layout l;
    Cls cls;
    Dims s;
    int lastSerial;  // largest count that stays serial
  };
  // The measures match the element count of all operands. The small shapes hit the limits exactly:
  // 4 + 4 * 899 = 3600, 4 + 4 * 624 = 2500 for float dense S, and 4 + 4 * 359 = 1440 for strided
  // and pointer calls. The 4x4 rows only bracket them: 48 * 52 = 2496 stays serial and 48 * 53 =
  // 2544 does not.
  const Dims q4{4, 4, 4}, matN{1, 2, 2}, mtaN{2, 2, 1};
  const Row rows[] = {
      {Desc::tam, Layout::S, Cls::dense, q4, f ? 77 : 112},  {Desc::tma, Layout::S, Cls::dense, q4, f ? 77 : 112},
      {Desc::tam, Layout::L, Cls::dense, q4, 112},          {Desc::tma, Layout::L, Cls::dense, q4, 112},
      {Desc::tam, Layout::S, Cls::strided1, q4, 44},        {Desc::tma, Layout::L, Cls::strided0, q4, 44},
      {Desc::tam, Layout::P, Cls::dense, q4, 44},           {Desc::tma, Layout::P, Cls::dense, q4, 44},
      {Desc::tama, Layout::S, Cls::dense, q4, f ? 52 : 75}, {Desc::tama, Layout::L, Cls::dense, q4, 75},
      {Desc::tama, Layout::S, Cls::strided2, q4, 30},       {Desc::tama, Layout::L, Cls::strided0, q4, 30},
      {Desc::tama, Layout::P, Cls::dense, q4, 30},
      {Desc::tam, Layout::S, Cls::dense, matN, f ? 624 : 899}, {Desc::tam, Layout::L, Cls::dense, matN, 899},
      {Desc::tam, Layout::P, Cls::dense, matN, 359},        {Desc::tam, Layout::S, Cls::strided2, matN, 359},
      {Desc::tma, Layout::S, Cls::dense, mtaN, f ? 624 : 899}, {Desc::tma, Layout::L, Cls::dense, mtaN, 899},
      {Desc::tma, Layout::P, Cls::dense, mtaN, 359},        {Desc::tma, Layout::L, Cls::strided1, mtaN, 359},
  };
  this->threads(4);
  for (const Row& r : rows)
    for (int count : {r.lastSerial, r.lastSerial + 1}) {
      Call<T> k = makeCall<T>(r.d, r.l, r.cls, r.s.H, r.s.K, r.s.W, count, 1);
      fillRandom(k, 2);
      const long long q = vt::queriesDuring([&] { EXPECT_EQ(run(k), vlkStatusOk); });
      EXPECT_EQ(q, count > r.lastSerial ? 1 : 0) << label(r.d, r.l, r.cls, r.s, count);
      expectSchemes(k, "threshold");
    }
}

// ---- rows at the end of accessible memory ---------------------------------------------------
TYPED_TEST(MulTmTest, RowsEndingAtAGuardPage) {
  using T = TypeParam;
  // Orders 3 and 5 unroll for float dense tm while 6 uses its general kernel, so both kinds of
  // kernel meet the row ends.
  for (int n : {3, 5, 6})
    for (Desc d : kDescs)
      for (Layout l : layoutsOf(d))
        for (Cls cls : {Cls::dense, Cls::strided2})
          for (int count : {1, 2}) {
            if (l == Layout::P && cls != Cls::dense) continue;
            Call<T> k = makeCall<T>(d, l, cls, n, n, n, count, 21);
            fillRandom(k, 4);
            // There is no separate check for stray accesses: touching inaccessible memory would
            // fault during this call, and the values are compared afterwards.
            ASSERT_EQ(run(k), vlkStatusOk);
            expectSchemes(k, label(d, l, cls, {n, n, n}, count));
          }
}


// ---- argument checks -------------------------------------------------------------------------
// Each row spoils some arguments of a valid 3x3 call and names the status; the
// destination is left untouched.
struct Spoil {
  const char* what;
  Desc d;
  Layout l;
  // Entries are indexed by position in the export's own parameter list, so the same index can mean
  // different arguments for different forms and layouts.
  std::function<void(std::vector<long long>&)> change;  // over the call's argument list
  VlkStatusCode want;
};

// Makes the same calls as run, but takes the numbers from v so that a row can spoil any of them.
// Pointer entries are flags: 0 passes null, and any other value passes the real pointer of the
// operand in k.
template <class T>
VlkStatusCode runArgs(Desc d, Layout l, const std::vector<long long>& v, Call<T>& k) {
  using F = Api<T>;
  // Entries are long long so one list can hold all arguments; they are narrowed to int here.
  auto i = [&](int n) { return int(v[n]); };
  auto cp = [&](int n, const vt::Operand<T>& x) { return v[n] ? x.cpp() : nullptr; };
  auto pp = [&](int n, const vt::Operand<T>& x) { return v[n] ? x.pp() : nullptr; };
  auto p = [&](int n, const vt::Operand<T>& x) { return v[n] ? base(x) : nullptr; };
  auto pm = [&](int n, const vt::Operand<T>& x) { return v[n] ? const_cast<T*>(base(x)) : nullptr; };
  const auto &a = k.a, &b = k.b, &c = k.c;
  switch (d) {
    case Desc::tm:
      if (l == Layout::P) return F::tmP(cp(0, a), i(1), i(2), i(3), cp(4, b), i(5), i(6), i(7), pp(8, c), i(9));
      return F::tm(p(0, a), i(1), i(2), i(3), i(4), p(5, b), i(6), i(7), i(8), i(9), pm(10, c), i(11), i(12));
    case Desc::tam:
      if (l == Layout::S)
        return F::tam(p(0, a), i(1), i(2), i(3), i(4), i(5), p(6, b), i(7), i(8), i(9), i(10), pm(11, c), i(12), i(13),
                      i(14), i(15));
      if (l == Layout::L)
        return F::tamL(cp(0, a), i(1), i(2), i(3), i(4), i(5), p(6, b), i(7), i(8), i(9), i(10), pp(11, c), i(12),
                       i(13), i(14), i(15));
      return F::tamP(cp(0, a), i(1), i(2), i(3), i(4), cp(5, b), i(6), i(7), i(8), pp(9, c), i(10), i(11), i(12));
    case Desc::tama:
      if (l == Layout::S)
        return F::tama(p(0, a), i(1), i(2), i(3), i(4), i(5), p(6, b), i(7), i(8), i(9), i(10), i(11), pm(12, c),
                       i(13), i(14), i(15), i(16));
      if (l == Layout::L)
        return F::tamaL(cp(0, a), i(1), i(2), i(3), i(4), i(5), cp(6, b), i(7), i(8), i(9), i(10), i(11), pp(12, c),
                        i(13), i(14), i(15), i(16));
      return F::tamaP(cp(0, a), i(1), i(2), i(3), i(4), cp(5, b), i(6), i(7), i(8), i(9), pp(10, c), i(11), i(12),
                      i(13));
    case Desc::tma:
      if (l == Layout::S)
        return F::tma(p(0, a), i(1), i(2), i(3), i(4), p(5, b), i(6), i(7), i(8), i(9), i(10), pm(11, c), i(12), i(13),
                      i(14), i(15));
      if (l == Layout::L)
        return F::tmaL(p(0, a), i(1), i(2), i(3), i(4), cp(5, b), i(6), i(7), i(8), i(9), i(10), pp(11, c), i(12),
                       i(13), i(14), i(15));
      return F::tmaP(cp(0, a), i(1), i(2), i(3), cp(4, b), i(5), i(6), i(7), i(8), pp(9, c), i(10), i(11), i(12));
  }
  return vlkStatusOk;
}

// The valid argument list of a 3x3 call with two objects; pointers as 1 (present).
template <class T>
std::vector<long long> validArgs(Desc d, Layout l, const Call<T>& k) {
  // The list must keep the positions runArgs reads. It suits only operands that are dense and have
  // no pointer offset, because element strides are written as e and offsets as 0. The count of 2
  // must equal the one given to makeCall.
  const long long e = sizeof(T), n = 3, cnt = 2;
  const auto &a = k.a, &b = k.b, &c = k.c;
  const long long ar = a.rowStride(), br = b.rowStride(), cr = c.rowStride();
  switch (d) {
    case Desc::tm:
      if (l == Layout::P) return {1, 0, n, n, 1, 0, n, n, 1, 0};
      return {1, ar, e, n, n, 1, br, e, n, n, 1, cr, e};
    case Desc::tam:
      if (l == Layout::S) return {1, a.objStride(), ar, e, n, n, 1, br, e, n, n, 1, c.objStride(), cr, e, cnt};
      if (l == Layout::L) return {1, 0, ar, e, n, n, 1, br, e, n, n, 1, 0, cr, e, cnt};
      return {1, 0, a.objStride(), n, n, 1, 0, n, n, 1, 0, c.objStride(), cnt};
    case Desc::tama:
      if (l == Layout::S)
        return {1, a.objStride(), ar, e, n, n, 1, b.objStride(), br, e, n, n, 1, c.objStride(), cr, e, cnt};
      if (l == Layout::L) return {1, 0, ar, e, n, n, 1, 0, br, e, n, n, 1, 0, cr, e, cnt};
      return {1, 0, a.objStride(), n, n, 1, 0, b.objStride(), n, n, 1, 0, c.objStride(), cnt};
    case Desc::tma:
      if (l == Layout::S) return {1, ar, e, n, n, 1, b.objStride(), br, e, n, n, 1, c.objStride(), cr, e, cnt};
      if (l == Layout::L) return {1, ar, e, n, n, 1, 0, br, e, n, n, 1, 0, cr, e, cnt};
      return {1, 0, n, n, 1, 0, b.objStride(), n, n, 1, 0, c.objStride(), cnt};
  }
  return {};
}

template <class T>
std::vector<Spoil> spoils() {
  // Returns a change that overwrites the given positions. The pairs are captured by value because
  // the parameter is gone by the time the change runs. The index is not checked, so it must exist
  // in the list for that form and layout.
  auto set = [](std::vector<std::pair<int, long long>> ch) {
    return [ch](std::vector<long long>& v) {
      for (auto [i, x] : ch) v[i] = x;
    };
  };
  // Signed on purpose of the rows below: -e has to be a negative offset, while negating sizeof
  // directly would wrap to a huge unsigned value.
  const long long e = sizeof(T);
  // Argument positions: tam S: 0 pSrc1, 1 obj1, 2 row1, 3 el1, 4 w1, 5 h1, 6 pSrc2, 7 row2, 8 el2, 9 w2, 10 h2,
  // 11 pDst, 12 objD, 13 rowD, 14 elD, 15 count.
  return {
      {"null second source before count", Desc::tam, Layout::S, set({{6, 0}, {15, 0}}), vlkStatusNullPointer},
      {"null first source before count", Desc::tma, Layout::S, set({{0, 0}, {15, 0}}), vlkStatusNullPointer},
      {"count before sizes", Desc::tam, Layout::S, set({{15, 0}, {4, 0}}), vlkStatusBadCount},
      {"single product has no count: width 0", Desc::tm, Layout::S, set({{3, 0}}), vlkStatusBadSize},
      {"size before offset", Desc::tm, Layout::P, set({{3, 0}, {9, -4}}), vlkStatusBadSize},
      {"relation before strides", Desc::tam, Layout::S, set({{10, 4}, {13, 2}}), vlkStatusSizeMismatch},
      {"relation with a bad offset", Desc::tama, Layout::L, set({{11, 2}, {1, -e}}), vlkStatusSizeMismatch},
      {"sizes before relation", Desc::tama, Layout::S, set({{5, 4}, {11, 0}}), vlkStatusBadSize},
      {"element stride not a multiple", Desc::tam, Layout::S, set({{8, e / 2}}), vlkStatusBadStride},
      {"object stride 0", Desc::tama, Layout::S, set({{7, 0}}), vlkStatusBadStride},
      {"strides before offsets", Desc::tam, Layout::L, set({{2, 0}, {12, -e}}), vlkStatusBadStride},
      {"negative offset", Desc::tam, Layout::L, set({{12, -e}}), vlkStatusBadPtrOffset},
      {"single source stride in L", Desc::tam, Layout::L, set({{8, e + 2}}), vlkStatusBadStride},
      {"single source offset in P", Desc::tam, Layout::P, set({{6, 2}}), vlkStatusBadPtrOffset},
      {"single source offset in tma P", Desc::tma, Layout::P, set({{1, -8}}), vlkStatusBadPtrOffset},
      {"tm P has no stride: offset 1", Desc::tm, Layout::P, set({{9, 1}}), vlkStatusBadPtrOffset},
      {"tm P relation", Desc::tm, Layout::P, set({{3, 2}}), vlkStatusSizeMismatch},
      {"P object stride", Desc::tama, Layout::P, set({{7, 0}, {1, 1}}), vlkStatusBadStride},
      {"null result", Desc::tma, Layout::L, set({{11, 0}, {15, -1}}), vlkStatusNullPointer},
      {"tma L offsets", Desc::tma, Layout::L, set({{6, e + 1}}), vlkStatusBadPtrOffset},
      {"tma S negative row stride", Desc::tma, Layout::S, set({{1, -12}}), vlkStatusBadStride},
      {"tm S relation", Desc::tm, Layout::S, set({{4, 2}, {11, 0}}), vlkStatusSizeMismatch},
  };
}

TYPED_TEST(MulTmTest, ChecksInOrderAndWithoutEffect) {
  using T = TypeParam;
  for (const Spoil& s : spoils<T>()) {
    Call<T> k = makeCall<T>(s.d, s.l, Cls::dense, 3, 3, 3, 2, 5);
    fillRandom(k, 1);
    std::vector<long long> args = validArgs(s.d, s.l, k);
    // The unspoiled list must succeed first; otherwise a later error status could come from a
    // wrong base list instead of the spoiled argument.
    ASSERT_EQ(runArgs(s.d, s.l, args, k), vlkStatusOk) << s.what;
    // Taken after the valid call, since that call writes the result. From here on nothing may
    // change it.
    const auto before = k.c.snapshot();
    s.change(args);
    // Rows that spoil two arguments fix the order of the checks: null pointers, count, sizes, size
    // relation, strides, then pointer offsets. With count and width both 0, for example, the
    // status must be the one for the count.
    EXPECT_EQ(runArgs(s.d, s.l, args, k), s.want) << s.what;
    EXPECT_EQ(k.c.snapshot(), before) << s.what;
  }
}

}  // namespace
