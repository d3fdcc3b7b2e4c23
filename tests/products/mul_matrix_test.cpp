// Matrix products of the four transposition families as one table: mm (plain
// operands), mt (B read transposed), tm (A read transposed) and tt (both), each
// with a single product, an array of A times one B, arrays of both and one A
// times an array of B. A row per export names its layout, the square orders its
// kernels unroll and the rows its dense kernels sum even/odd; every test runs
// over the rows of all four families.
//
// Every export against a transcription of the summation scheme its kernel uses
// for each result element, against a naive loop on integers, sign-of-zero and
// even/odd witnesses, the road at the thresholds, the argument checks, guard
// pages, and results written over a source.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "product_cases.h"
#include "threads.h"
#include "vt.h"

namespace {

using vt::Layout;
using vt::prod::allDims;
using vt::prod::classesOf;
using vt::prod::Cls;
using vt::prod::Dims;
using vt::prod::fillRandom;
using vt::prod::label;
using vt::prod::name;
using vt::prod::shapeOf;
using vt::prod::strided;

// ---- families, call kinds and their exports ------------------------------------------
enum class Fam { mm, mt, tm, tt };
const Fam kFams[] = {Fam::mm, Fam::mt, Fam::tm, Fam::tt};

// single: one product; arrayA: an array of A times one B; arrays: arrays of
// both; arrayB: one A times an array of B.
enum class Kind { single, arrayA, arrays, arrayB };

// Every call form, a family's four kinds in a row.
enum class Desc { mm, mam, mama, mma, mt, mat, mata, mta, tm, tam, tama, tma, tt, tat, tata, tta };
const char* name(Desc d) {
  static const char* n[] = {"mm", "mam", "mama", "mma", "mt", "mat", "mata", "mta",
                            "tm", "tam", "tama", "tma", "tt", "tat", "tata", "tta"};
  return n[int(d)];
}
Fam famOf(Desc d) { return Fam(int(d) / 4); }
Kind kindOf(Desc d) { return Kind(int(d) % 4); }
Desc descOf(Fam f, Kind k) { return Desc(int(f) * 4 + int(k)); }
bool transA(Desc d) { return famOf(d) == Fam::tm || famOf(d) == Fam::tt; }
bool transB(Desc d) { return famOf(d) == Fam::mt || famOf(d) == Fam::tt; }
bool singleA(Desc d) { return kindOf(d) == Kind::single || kindOf(d) == Kind::arrayB; }
bool singleB(Desc d) { return kindOf(d) == Kind::single || kindOf(d) == Kind::arrayA; }

// The exports of each family by element type; every family has the same
// parameter lists, so one record holds any of them.
template <class T>
struct Exports;
#define VT_FAMILY(A, B, E)                                                                            \
  {vlkmMul_##A##B##_##E,     vlkmMul_##A##B##_##E##_P,     vlkmMul_##A##a##B##_##E,                   \
   vlkmMul_##A##a##B##_##E##_L, vlkmMul_##A##a##B##_##E##_P, vlkmMul_##A##a##B##a_##E,                \
   vlkmMul_##A##a##B##a_##E##_L, vlkmMul_##A##a##B##a_##E##_P, vlkmMul_##A##B##a_##E,                 \
   vlkmMul_##A##B##a_##E##_L, vlkmMul_##A##B##a_##E##_P}
#define VT_EXPORTS(E, T)                                                                              \
  template <>                                                                                         \
  struct Exports<T> {                                                                                 \
    struct Family {                                                                                   \
      decltype(&vlkmMul_mm_##E) single;                                                               \
      decltype(&vlkmMul_mm_##E##_P) singleP;                                                          \
      decltype(&vlkmMul_mam_##E) arrayA;                                                              \
      decltype(&vlkmMul_mam_##E##_L) arrayA_L;                                                        \
      decltype(&vlkmMul_mam_##E##_P) arrayA_P;                                                        \
      decltype(&vlkmMul_mama_##E) arrays;                                                             \
      decltype(&vlkmMul_mama_##E##_L) arrays_L;                                                       \
      decltype(&vlkmMul_mama_##E##_P) arrays_P;                                                       \
      decltype(&vlkmMul_mma_##E) arrayB;                                                              \
      decltype(&vlkmMul_mma_##E##_L) arrayB_L;                                                        \
      decltype(&vlkmMul_mma_##E##_P) arrayB_P;                                                        \
    };                                                                                                \
    static constexpr Family of[4] = {VT_FAMILY(m, m, E), VT_FAMILY(m, t, E), VT_FAMILY(t, m, E),      \
                                     VT_FAMILY(t, t, E)};                                             \
  };
VT_EXPORTS(32f, float)
VT_EXPORTS(64f, double)
#undef VT_EXPORTS
#undef VT_FAMILY

template <class T>
const typename Exports<T>::Family& exportsOf(Fam f) {
  return Exports<T>::of[int(f)];
}

// ---- the table: a row per export ------------------------------------------------------
// Square orders a kernel unrolls, as bits 1 << n.
constexpr unsigned k3to6 = 0x78, k3to5 = 0x38, k3 = 0x08, kNone = 0;

// Rows the dense-element kernels leave over from their blocks of four (H mod 4)
// and sum in even and odd partial sums: none, one or two, or a lone last row.
enum class Tail { none, oneOrTwo, one };

struct Export {
  Desc d;
  Layout l;
  unsigned f32, f32Strided, f64, f64Strided;  // unrolled orders of dense-element and strided calls
  Tail tail;                                  // every other general element sums from +0
};

const Export kExports[] = {
    // mm: float mam unrolls order 3 only when strided in L and in P, float
    // strided mama in S orders 3 to 5.
    {Desc::mm, Layout::S, k3to6, k3to6, k3to6, k3to6, Tail::oneOrTwo},
    {Desc::mm, Layout::P, k3to6, k3to6, k3to6, k3to6, Tail::none},
    {Desc::mam, Layout::S, k3to6, k3to6, k3to6, k3to6, Tail::oneOrTwo},
    {Desc::mam, Layout::L, k3to6, k3, k3to6, k3to6, Tail::oneOrTwo},
    {Desc::mam, Layout::P, k3, k3, k3to6, k3to6, Tail::none},
    {Desc::mama, Layout::S, k3to6, k3to5, k3to6, k3to6, Tail::oneOrTwo},
    {Desc::mama, Layout::L, k3to6, k3to6, k3to6, k3to6, Tail::oneOrTwo},
    {Desc::mama, Layout::P, k3to6, k3to6, k3to6, k3to6, Tail::none},
    {Desc::mma, Layout::S, k3to6, k3to6, k3to6, k3to6, Tail::oneOrTwo},
    {Desc::mma, Layout::L, k3to6, k3to6, k3to6, k3to6, Tail::oneOrTwo},
    {Desc::mma, Layout::P, k3to6, k3to6, k3to6, k3to6, Tail::none},
    // mt: float mat unrolls order 3 only when strided and in P, the float
    // dense-element mta L none; every general element sums from +0.
    {Desc::mt, Layout::S, k3to6, k3to6, k3to6, k3to6, Tail::none},
    {Desc::mt, Layout::P, k3to6, k3to6, k3to6, k3to6, Tail::none},
    {Desc::mat, Layout::S, k3to6, k3, k3to6, k3to6, Tail::none},
    {Desc::mat, Layout::L, k3to6, k3, k3to6, k3to6, Tail::none},
    {Desc::mat, Layout::P, k3, k3, k3to6, k3to6, Tail::none},
    {Desc::mata, Layout::S, k3to6, k3to6, k3to6, k3to6, Tail::none},
    {Desc::mata, Layout::L, k3to6, k3to6, k3to6, k3to6, Tail::none},
    {Desc::mata, Layout::P, k3to6, k3to6, k3to6, k3to6, Tail::none},
    {Desc::mta, Layout::S, k3to6, k3to6, k3to6, k3to6, Tail::none},
    {Desc::mta, Layout::L, kNone, k3to6, k3to6, k3to6, Tail::none},
    {Desc::mta, Layout::P, k3to6, k3to6, k3to6, k3to6, Tail::none},
    // tm: the float dense-element single product unrolls orders 3 to 5, float
    // tam order 3 only when strided and in P; a lone last row even/odd.
    {Desc::tm, Layout::S, k3to5, k3to6, k3to6, k3to6, Tail::one},
    {Desc::tm, Layout::P, k3to6, k3to6, k3to6, k3to6, Tail::none},
    {Desc::tam, Layout::S, k3to6, k3, k3to6, k3to6, Tail::one},
    {Desc::tam, Layout::L, k3to6, k3, k3to6, k3to6, Tail::one},
    {Desc::tam, Layout::P, k3, k3, k3to6, k3to6, Tail::none},
    {Desc::tama, Layout::S, k3to6, k3to6, k3to6, k3to6, Tail::one},
    {Desc::tama, Layout::L, k3to6, k3to6, k3to6, k3to6, Tail::one},
    {Desc::tama, Layout::P, k3to6, k3to6, k3to6, k3to6, Tail::none},
    {Desc::tma, Layout::S, k3to6, k3to6, k3to6, k3to6, Tail::one},
    {Desc::tma, Layout::L, k3to6, k3to6, k3to6, k3to6, Tail::one},
    {Desc::tma, Layout::P, k3to6, k3to6, k3to6, k3to6, Tail::none},
    // tt: float tat L unrolls order 3 only when strided, the dense-element tta L
    // none in either type.
    {Desc::tt, Layout::S, k3to6, k3to6, k3to6, k3to6, Tail::oneOrTwo},
    {Desc::tt, Layout::P, k3to6, k3to6, k3to6, k3to6, Tail::none},
    {Desc::tat, Layout::S, k3to6, k3to6, k3to6, k3to6, Tail::oneOrTwo},
    {Desc::tat, Layout::L, k3to6, k3, k3to6, k3to6, Tail::oneOrTwo},
    {Desc::tat, Layout::P, k3to6, k3to6, k3to6, k3to6, Tail::none},
    {Desc::tata, Layout::S, k3to6, k3to6, k3to6, k3to6, Tail::oneOrTwo},
    {Desc::tata, Layout::L, k3to6, k3to6, k3to6, k3to6, Tail::oneOrTwo},
    {Desc::tata, Layout::P, k3to6, k3to6, k3to6, k3to6, Tail::none},
    {Desc::tta, Layout::S, k3to6, k3to6, k3to6, k3to6, Tail::oneOrTwo},
    {Desc::tta, Layout::L, kNone, k3to6, kNone, k3to6, Tail::oneOrTwo},
    {Desc::tta, Layout::P, k3to6, k3to6, k3to6, k3to6, Tail::none},
};

// The rows of one family, its kinds in order, each in layouts S, L, P.
std::vector<Export> rowsOf(Fam f) {
  std::vector<Export> v;
  for (const Export& x : kExports)
    if (famOf(x.d) == f) v.push_back(x);
  return v;
}
const Export& rowOf(Desc d, Layout l) {
  for (const Export& x : kExports)
    if (x.d == d && x.l == l) return x;
  ADD_FAILURE() << "no export " << name(d) << "_" << vt::name(l);
  return kExports[0];
}
std::vector<Layout> layoutsOf(Desc d) {
  if (kindOf(d) == Kind::single) return {Layout::S, Layout::P};
  return {Layout::S, Layout::L, Layout::P};
}

// ---- one call --------------------------------------------------------------------------
// The three operands: A is H x K (stored K x H when read transposed), B is K x
// W (stored W x K), C is H x W. A single operand (B of arrayA, A of arrayB,
// all of single) is one object in the standard layout, or in the
// pointer-per-element layout for P exports.
template <class T>
struct Call {
  Desc d;
  Layout l;
  int H, K, W, count;
  vt::Operand<T> a, b, c;
};

template <class T>
Call<T> makeCall(Desc d, Layout l, Cls cls, int H, int K, int W, int count, unsigned seed) {
  if (kindOf(d) == Kind::single) count = 1;
  const Layout single = l == Layout::P ? Layout::P : Layout::S;
  const Layout la = singleA(d) ? single : l, lb = singleB(d) ? single : l;
  const Layout lc = kindOf(d) == Kind::single ? single : l;
  const int ca = singleA(d) ? 1 : count, cb = singleB(d) ? 1 : count;
  const bool ta = transA(d), tb = transB(d);
  return Call<T>{d,
                 l,
                 H,
                 K,
                 W,
                 count,
                 vt::Operand<T>(shapeOf<T>(la, cls, 0, ta ? K : H, ta ? H : K, ca, seed)),
                 vt::Operand<T>(shapeOf<T>(lb, cls, 1, tb ? W : K, tb ? K : W, cb, seed + 1)),
                 vt::Operand<T>(shapeOf<T>(lc, cls, 2, H, W, count, seed + 2))};
}

// Element (i, q) of A and (q, j) of B of object m as the product reads them.
template <class T>
T aAt(const Call<T>& k, int m, int i, int q) {
  const int ma = singleA(k.d) ? 0 : m;
  return transA(k.d) ? k.a.get(ma, q, i) : k.a.get(ma, i, q);
}
template <class T>
T bAt(const Call<T>& k, int m, int q, int j) {
  const int mb = singleB(k.d) ? 0 : m;
  return transB(k.d) ? k.b.get(mb, j, q) : k.b.get(mb, q, j);
}

template <class T>
const T* base(const vt::Operand<T>& x) {
  return reinterpret_cast<const T*>(x.addr(0, 0, 0));
}

// The arguments of one call by name; the pointers present or null. Widths and
// heights are those of the operands as stored.
struct Args {
  bool a = true, b = true, c = true;
  int objA, rowA, elA, offA, wA, hA;
  int objB, rowB, elB, offB, wB, hB;
  int objC, rowC, elC, offC;
  int count;
  // The inner dimension K as each source states it.
  int& innerA(Desc d) { return transA(d) ? hA : wA; }
  int& innerB(Desc d) { return transB(d) ? wB : hB; }
};

template <class T>
Args argsOf(const Call<T>& k, const vt::Operand<T>& c) {
  const auto &a = k.a, &b = k.b;
  Args v;
  v.objA = a.objStride(), v.rowA = a.rowStride(), v.elA = a.elemStride(), v.offA = a.ptrOffset();
  v.wA = a.shape().cols, v.hA = a.shape().rows;
  v.objB = b.objStride(), v.rowB = b.rowStride(), v.elB = b.elemStride(), v.offB = b.ptrOffset();
  v.wB = b.shape().cols, v.hB = b.shape().rows;
  v.objC = c.objStride(), v.rowC = c.rowStride(), v.elC = c.elemStride(), v.offC = c.ptrOffset();
  v.count = k.count;
  return v;
}

// The export of the call with arguments `v` and result operand `c`.
template <class T>
VlkStatusCode call(const Call<T>& k, const Args& v, const vt::Operand<T>& c) {
  const auto& F = exportsOf<T>(famOf(k.d));
  const T* pa = v.a ? base(k.a) : nullptr;
  const T* pb = v.b ? base(k.b) : nullptr;
  T* pc = v.c ? const_cast<T*>(base(c)) : nullptr;
  const T** qa = v.a ? k.a.cpp() : nullptr;
  const T** qb = v.b ? k.b.cpp() : nullptr;
  T** qc = v.c ? c.pp() : nullptr;
  const bool S = k.l == Layout::S, L = k.l == Layout::L;
  switch (kindOf(k.d)) {
    case Kind::single:
      if (S) return F.single(pa, v.rowA, v.elA, v.wA, v.hA, pb, v.rowB, v.elB, v.wB, v.hB, pc, v.rowC, v.elC);
      return F.singleP(qa, v.offA, v.wA, v.hA, qb, v.offB, v.wB, v.hB, qc, v.offC);
    case Kind::arrayA:
      if (S)
        return F.arrayA(pa, v.objA, v.rowA, v.elA, v.wA, v.hA, pb, v.rowB, v.elB, v.wB, v.hB, pc, v.objC, v.rowC,
                        v.elC, v.count);
      if (L)
        return F.arrayA_L(qa, v.offA, v.rowA, v.elA, v.wA, v.hA, pb, v.rowB, v.elB, v.wB, v.hB, qc, v.offC, v.rowC,
                          v.elC, v.count);
      return F.arrayA_P(qa, v.offA, v.objA, v.wA, v.hA, qb, v.offB, v.wB, v.hB, qc, v.offC, v.objC, v.count);
    case Kind::arrays:
      if (S)
        return F.arrays(pa, v.objA, v.rowA, v.elA, v.wA, v.hA, pb, v.objB, v.rowB, v.elB, v.wB, v.hB, pc, v.objC,
                        v.rowC, v.elC, v.count);
      if (L)
        return F.arrays_L(qa, v.offA, v.rowA, v.elA, v.wA, v.hA, qb, v.offB, v.rowB, v.elB, v.wB, v.hB, qc, v.offC,
                          v.rowC, v.elC, v.count);
      return F.arrays_P(qa, v.offA, v.objA, v.wA, v.hA, qb, v.offB, v.objB, v.wB, v.hB, qc, v.offC, v.objC,
                        v.count);
    case Kind::arrayB:
      if (S)
        return F.arrayB(pa, v.rowA, v.elA, v.wA, v.hA, pb, v.objB, v.rowB, v.elB, v.wB, v.hB, pc, v.objC, v.rowC,
                        v.elC, v.count);
      if (L)
        return F.arrayB_L(pa, v.rowA, v.elA, v.wA, v.hA, qb, v.offB, v.rowB, v.elB, v.wB, v.hB, qc, v.offC, v.rowC,
                          v.elC, v.count);
      return F.arrayB_P(qa, v.offA, v.wA, v.hA, qb, v.offB, v.objB, v.wB, v.hB, qc, v.offC, v.objC, v.count);
  }
  return vlkStatusOk;
}

// The call as built; `over` replaces the result operand (a result written over a source).
template <class T>
VlkStatusCode run(const Call<T>& k, const vt::Operand<T>* over = nullptr) {
  const vt::Operand<T>& c = over ? *over : k.c;
  return call(k, argsOf(k, c), c);
}

template <class T>
class MulMatrixTest : public vt::ThreadsFixture {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(MulMatrixTest, Types);

// ---- summation schemes and the rule that picks one per element -------------------------
enum class Scheme { FromFirst, FromZero, EvenOdd };

template <class T>
T sum(Scheme s, const std::vector<T>& p) {
  const int K = int(p.size());
  if (s == Scheme::FromFirst) {
    T v = p[0];
    for (int k = 1; k < K; ++k) v = v + p[k];
    return v;
  }
  if (s == Scheme::FromZero) {
    T v = T(0);
    for (T x : p) v = v + x;
    return v;
  }
  T e = T(0), o = T(0);
  for (int t = 0; t + 1 < K; t += 2) {
    e = e + p[t];
    o = o + p[t + 1];
  }
  T v = K >= 2 ? e + o : e;
  if (K % 2) v = v + p[K - 1];
  return v;
}

// Whether the kernel of an export unrolls square order n.
template <class T>
bool unrolls(const Export& x, bool stridedCall, int n) {
  const bool f32 = sizeof(T) == 4;
  const unsigned orders = f32 ? (stridedCall ? x.f32Strided : x.f32) : (stridedCall ? x.f64Strided : x.f64);
  return n < 32 && (orders >> n & 1u);
}

template <class T>
Scheme schemeFor(const Call<T>& k, bool stridedCall, int row) {
  const Export& x = rowOf(k.d, k.l);
  const bool square = k.H == k.K && k.K == k.W;
  if (square && unrolls<T>(x, stridedCall, k.H)) return Scheme::FromFirst;
  const int left = k.H % 4;
  const bool tail = x.tail == Tail::oneOrTwo ? left == 1 || left == 2 : x.tail == Tail::one && left == 1;
  if (!stridedCall && tail && row >= k.H - left) return Scheme::EvenOdd;
  return Scheme::FromZero;
}

template <class T>
std::vector<T> products(const Call<T>& k, int m, int i, int j) {
  std::vector<T> p;
  for (int q = 0; q < k.K; ++q) p.push_back(aAt(k, m, i, q) * bAt(k, m, q, j));
  return p;
}

// Every element of every object against its scheme; canaries intact.
template <class T>
void expectSchemes(Call<T>& k, const std::string& what) {
  vt::prod::expectSchemes(k, what,
                          [&](bool st, int m, int i, int j) { return sum(schemeFor(k, st, i), products(k, m, i, j)); });
}

// ---- schemes, serial and parallel ---------------------------------------------------------
TYPED_TEST(MulMatrixTest, SerialFollowsEachKernelsScheme) {
  using T = TypeParam;
  this->threads(1);
  for (Fam f : kFams) {
    unsigned seed = 1;
    for (const Export& x : rowsOf(f))
      for (Cls cls : classesOf(x.l))
        for (const Dims& s : allDims()) {
          Call<T> k = makeCall<T>(x.d, x.l, cls, s.H, s.K, s.W, 3, seed += 3);
          fillRandom(k, seed);
          ASSERT_EQ(run(k), vlkStatusOk);
          expectSchemes(k, label(x.d, x.l, cls, s, k.count));
        }
  }
}

TYPED_TEST(MulMatrixTest, ParallelRunsGiveTheSerialBits) {
  using T = TypeParam;
  const Dims shapes[] = {{1, 1, 1}, {3, 3, 3}, {4, 4, 4}, {6, 6, 6}, {5, 4, 3}, {2, 5, 3}, {7, 5, 3}};
  for (Fam f : kFams) {
    unsigned seed = 100;
    for (int threads : {2, 3, 4})
      for (const Export& x : rowsOf(f))
        for (Cls cls : {Cls::dense, Cls::strided1})
          for (const Dims& s : shapes) {
            if (kindOf(x.d) == Kind::single) continue;
            this->threads(threads);
            Call<T> k = makeCall<T>(x.d, x.l, cls, s.H, s.K, s.W, 3601 / (s.H * s.W) + 2 + threads, seed += 3);
            fillRandom(k, seed);
            EXPECT_EQ(vt::queriesDuring([&] { EXPECT_EQ(run(k), vlkStatusOk); }), 1);
            expectSchemes(k, label(x.d, x.l, cls, s, k.count) + " threads=" + std::to_string(threads));
          }
  }
}

// One object per thread, more threads than objects, and a team of one.
TYPED_TEST(MulMatrixTest, ChunkingEdgesComputeEveryObject) {
  using T = TypeParam;
  struct Row {
    int threads, count;
  };
  for (Fam f : kFams)
    for (Row r : {Row{9, 9}, Row{12, 9}, Row{1, 9}, Row{4, 10}}) {
      for (Layout l : {Layout::S, Layout::L, Layout::P}) {
        this->threads(r.threads);
        const Desc d = descOf(f, Kind::arrays);
        Call<T> k = makeCall<T>(d, l, Cls::dense, 12, 12, 12, r.count, 7);
        fillRandom(k, 9);
        EXPECT_EQ(vt::queriesDuring([&] { EXPECT_EQ(run(k), vlkStatusOk); }), 1);
        expectSchemes(k, std::string(name(d)) + " threads " + std::to_string(r.threads));
      }
    }
}

// ---- NaN sources ------------------------------------------------------------------------
// A NaN in one source element of one object: the results it reaches are NaN,
// and every other element of that object and of the objects around it keeps
// its scheme's bits (the general orders, results along the lanes of a row).
TYPED_TEST(MulMatrixTest, ANaNSourceLeavesEveryOtherResultItsScheme) {
  using T = TypeParam;
  const Dims shapes[] = {{7, 7, 7}, {12, 12, 12}, {16, 16, 16}, {5, 9, 17}, {3, 3, 3}};
  unsigned seed = 700;
  for (Fam f : kFams)
    for (const Export& x : rowsOf(f))
      for (const Dims& s : shapes)
        for (bool inB : {false, true}) {
          Call<T> k = makeCall<T>(x.d, x.l, Cls::dense, s.H, s.K, s.W, 3, seed += 3);
          fillRandom(k, seed);
          vt::Operand<T>& src = inB ? k.b : k.a;
          const bool single = inB ? singleB(x.d) : singleA(x.d);
          src.set(single ? 0 : 1, 1, 2, std::numeric_limits<T>::quiet_NaN());
          ASSERT_EQ(run(k), vlkStatusOk);
          for (int m = 0; m < k.count; ++m)
            for (int i = 0; i < s.H; ++i)
              for (int j = 0; j < s.W; ++j) {
                const T want = sum(schemeFor(k, false, i), products(k, m, i, j)), got = k.c.get(m, i, j);
                if (want != want) ASSERT_TRUE(got != got);
                else ASSERT_TRUE(vt::sameBits(got, want)) << label(x.d, x.l, Cls::dense, s, k.count) << " m=" << m
                                                          << " (" << i << "," << j << ")";
              }
        }
}

// ---- integers: every scheme gives the exact product --------------------------------------
TYPED_TEST(MulMatrixTest, IntegerMatricesMatchANaiveLoop) {
  using T = TypeParam;
  for (Fam f : kFams) {
    unsigned seed = 5;
    for (const Export& x : rowsOf(f))
      for (Cls cls : {Cls::dense, Cls::strided0})
        for (const Dims& s : allDims()) {
          if (x.l == Layout::P && cls != Cls::dense) continue;
          Call<T> k = makeCall<T>(x.d, x.l, cls, s.H, s.K, s.W, 2, seed += 3);
          fillRandom(k, seed, true);
          ASSERT_EQ(run(k), vlkStatusOk);
          for (int m = 0; m < k.count; ++m)
            for (int i = 0; i < s.H; ++i)
              for (int j = 0; j < s.W; ++j) {
                double want = 0;
                for (int q = 0; q < s.K; ++q) want += double(aAt(k, m, i, q)) * double(bAt(k, m, q, j));
                ASSERT_EQ(double(k.c.get(m, i, j)), want) << label(x.d, x.l, cls, s, k.count);
              }
        }
  }
}

// ---- sign of zero: unrolled paths start from the first product, general ones from +0 ------
// A all -0: a call whose every result is -0 (unrolled) or +0 (general).
struct ZeroWitness {
  Desc d;
  Layout l;
  Cls cls;
  Dims s;
  bool negative;
};

TYPED_TEST(MulMatrixTest, NegativeZeroWitnesses) {
  using T = TypeParam;
  const bool f = sizeof(T) == 4;
  const ZeroWitness rows[] = {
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

      {Desc::tt, Layout::S, Cls::dense, {3, 3, 3}, true},
      {Desc::tt, Layout::S, Cls::dense, {3, 3, 2}, false},
      {Desc::tt, Layout::S, Cls::strided2, {6, 6, 6}, true},
      {Desc::tt, Layout::P, Cls::dense, {5, 5, 5}, true},
      {Desc::tt, Layout::P, Cls::dense, {7, 7, 7}, false},
      {Desc::tt, Layout::S, Cls::dense, {4, 4, 4}, true},
      {Desc::tt, Layout::S, Cls::dense, {5, 5, 5}, true},
      {Desc::tat, Layout::S, Cls::dense, {6, 6, 6}, true},
      {Desc::tat, Layout::S, Cls::strided0, {4, 4, 4}, true},
      {Desc::tat, Layout::S, Cls::strided0, {3, 3, 3}, true},
      {Desc::tat, Layout::L, Cls::dense, {4, 4, 4}, true},
      {Desc::tat, Layout::L, Cls::strided1, {5, 5, 5}, !f},
      {Desc::tat, Layout::P, Cls::dense, {6, 6, 6}, true},
      {Desc::tat, Layout::L, Cls::strided1, {3, 3, 3}, true},
      {Desc::tat, Layout::P, Cls::dense, {3, 3, 3}, true},
      {Desc::tat, Layout::S, Cls::dense, {4, 4, 3}, false},
      {Desc::tta, Layout::S, Cls::dense, {4, 4, 4}, true},
      {Desc::tta, Layout::L, Cls::dense, {4, 4, 4}, false},
      {Desc::tta, Layout::L, Cls::dense, {3, 3, 3}, false},
      {Desc::tta, Layout::L, Cls::strided2, {4, 4, 4}, true},
      {Desc::tta, Layout::P, Cls::dense, {6, 6, 6}, true},
      {Desc::tta, Layout::P, Cls::dense, {3, 3, 4}, false},
      {Desc::tata, Layout::S, Cls::strided2, {6, 6, 6}, true},
      {Desc::tata, Layout::S, Cls::dense, {5, 5, 5}, true},
      {Desc::tata, Layout::L, Cls::dense, {5, 5, 5}, true},
      {Desc::tata, Layout::L, Cls::strided2, {6, 6, 6}, true},
      {Desc::tata, Layout::P, Cls::dense, {4, 4, 4}, true},
      {Desc::tata, Layout::P, Cls::dense, {7, 7, 7}, false},
  };
  for (const ZeroWitness& r : rows) {
    Call<T> k = makeCall<T>(r.d, r.l, r.cls, r.s.H, r.s.K, r.s.W, 2, 3);
    k.a.fill([](int, int, int) { return -T(0); });
    k.b.fill([](int, int r2, int c) { return T(1 + r2 + c); });
    ASSERT_EQ(run(k), vlkStatusOk);
    const std::string what = label(r.d, r.l, r.cls, r.s, k.count);
    for (int m = 0; m < k.count; ++m)
      for (int i = 0; i < r.s.H; ++i)
        for (int j = 0; j < r.s.W; ++j) {
          const T got = k.c.get(m, i, j);
          ASSERT_EQ(got, T(0)) << what;
          ASSERT_EQ(std::signbit(got), r.negative) << what << " (" << i << "," << j << ")";
        }
  }
}

// ---- rows left over from the blocks of four: running sums or even/odd --------------------
// A all ones; along k, B holds 1, big, 1, -big, 1. Running from +0, 1 + big
// rounds to big and the ones before it are lost (0 for K = 4, 1 for K = 5);
// split by parity they survive (2, then 3). The dense-element kernels of mm
// and tt split the last H mod 4 rows when that is one or two, those of tm a
// lone last row, those of mt none; strided and pointer kernels never.
TYPED_TEST(MulMatrixTest, LeftOverRowsRunningOrEvenOdd) {
  using T = TypeParam;
  const T big = T(std::ldexp(1.0, std::numeric_limits<T>::digits));
  auto bval = [&](int q) { return q == 1 ? big : q == 3 ? -big : T(1); };
  auto running = [&](int K) { return K == 4 ? T(0) : T(1); };  // ((1+big)+1)-big = 0, then +1
  auto split = [&](int K) { return K == 4 ? T(2) : T(3); };    // (1+1)+(big-big), then +1
  struct Row {
    Dims s;
    std::vector<int> splitRows[4];  // rows summed by parity in the dense kernels of mm, mt, tm, tt
  };
  const Row rows[] = {
      {{1, 4, 1}, {{0}, {}, {0}, {0}}},          {{5, 4, 3}, {{4}, {}, {4}, {4}}},
      {{2, 5, 3}, {{0, 1}, {}, {}, {0, 1}}},     {{6, 5, 5}, {{4, 5}, {}, {}, {4, 5}}},
      {{7, 5, 3}, {{}, {}, {}, {}}},             {{4, 4, 3}, {{}, {}, {}, {}}},
      {{5, 4, 5}, {{4}, {}, {4}, {4}}},          {{9, 5, 3}, {{8}, {}, {8}, {8}}},
      {{5, 4, 1}, {{4}, {}, {4}, {4}}},
  };
  for (const Row& r : rows)
    for (Fam f : kFams)
      for (const Export& x : rowsOf(f))
        for (Cls cls : {Cls::dense, Cls::strided2}) {
          if (x.l == Layout::P && cls != Cls::dense) continue;
          Call<T> k = makeCall<T>(x.d, x.l, cls, r.s.H, r.s.K, r.s.W, 2, 11);
          k.a.fill([](int, int, int) { return T(1); });
          k.b.fill([&](int, int row, int col) { return bval(transB(x.d) ? col : row); });
          ASSERT_EQ(run(k), vlkStatusOk);
          const bool dense = x.l != Layout::P && cls == Cls::dense;
          const std::vector<int>& splitRows = r.splitRows[int(f)];
          for (int m = 0; m < k.count; ++m)
            for (int i = 0; i < r.s.H; ++i) {
              bool sp = false;
              for (int y : splitRows) sp = sp || y == i;
              const T want = dense && sp ? split(r.s.K) : running(r.s.K);
              for (int j = 0; j < r.s.W; ++j)
                ASSERT_TRUE(vt::sameBits(k.c.get(m, i, j), want)) << label(x.d, x.l, cls, r.s, 2) << " row " << i;
            }
        }
}

// ---- array kernels against the single product of the same kind ----------------------------
// In mm every array kernel sums as the single product of its layout does (the
// other families' array kernels unroll fewer orders than their single ones).
TYPED_TEST(MulMatrixTest, ArrayObjectsEqualSingleProductsOfTheSameKind) {
  using T = TypeParam;
  const auto& F = exportsOf<T>(Fam::mm);
  this->threads(1);
  unsigned seed = 300;
  const Dims shapes[] = {{3, 3, 3}, {4, 4, 4}, {5, 5, 5}, {6, 6, 6}, {6, 5, 4}, {9, 7, 3}};
  for (const Export& x : rowsOf(Fam::mm))
    for (Cls cls : classesOf(x.l))
      for (const Dims& s : shapes) {
        const Desc d = x.d;
        const Layout l = x.l;
        if (kindOf(d) == Kind::single) continue;
        Call<T> k = makeCall<T>(d, l, cls, s.H, s.K, s.W, 3, seed += 3);
        fillRandom(k, seed);
        ASSERT_EQ(run(k), vlkStatusOk);
        for (int m = 0; m < k.count; ++m) {
          const int ma = singleA(d) ? 0 : m, mb = singleB(d) ? 0 : m;
          // The single product's result: dense, or with an element gap when the call is strided.
          const bool st = l != Layout::P && strided(cls);
          const int step = st ? 2 : 1;
          vt::Plain<T> one(std::size_t(s.H) * s.W * 2);
          if (l == Layout::P) {
            // Object m of a pointer-per-element operand: the same pointers, offset by m objects.
            std::vector<T*> cp(std::size_t(s.H) * s.W);
            for (int i = 0; i < s.H; ++i)
              for (int j = 0; j < s.W; ++j) cp[std::size_t(i) * s.W + j] = one.data() + i * s.W + j;
            ASSERT_EQ(F.singleP(k.a.cpp(), k.a.ptrOffset() + ma * k.a.objStride(), s.K, s.H, k.b.cpp(),
                                k.b.ptrOffset() + mb * k.b.objStride(), s.W, s.K, cp.data(), 0),
                      vlkStatusOk);
          } else {
            ASSERT_EQ(F.single(reinterpret_cast<const T*>(k.a.addr(ma, 0, 0)), k.a.rowStride(), k.a.elemStride(), s.K,
                               s.H, reinterpret_cast<const T*>(k.b.addr(mb, 0, 0)), k.b.rowStride(),
                               k.b.elemStride(), s.W, s.K, one.data(), s.W * step * int(sizeof(T)),
                               step * int(sizeof(T))),
                      vlkStatusOk);
          }
          for (int i = 0; i < s.H; ++i)
            for (int j = 0; j < s.W; ++j) {
              const T single = one.get(std::size_t(i * s.W + j) * step);
              ASSERT_TRUE(vt::sameBits(k.c.get(m, i, j), single)) << label(d, l, cls, s, 3) << " m=" << m;
            }
        }
      }
}

// ---- roads at the thresholds ---------------------------------------------------------------
// 4x4 by 4x4: arrayA and arrayB measure 16 + 32 count, arrays 48 count. The
// 2x2 rows: arrayA with H = 1, W = 2 and arrayB with H = 2, W = 1 measure
// 4 + 4 count. The same in every family.
struct Road {
  Kind kind;
  Layout l;
  Cls cls;
  Dims s;
  int lastSerial;  // largest count that stays serial
};

TYPED_TEST(MulMatrixTest, ThresholdsDecideTheRoad) {
  using T = TypeParam;
  const bool f = sizeof(T) == 4;
  const Dims q4{4, 4, 4}, aN{1, 2, 2}, bN{2, 2, 1};
  const Kind A = Kind::arrayA, B = Kind::arrayB, AB = Kind::arrays;
  const Road rows[] = {
      {A, Layout::S, Cls::dense, q4, f ? 77 : 112},   {B, Layout::S, Cls::dense, q4, f ? 77 : 112},
      {A, Layout::L, Cls::dense, q4, 112},           {B, Layout::L, Cls::dense, q4, 112},
      {A, Layout::S, Cls::strided1, q4, 44},         {B, Layout::L, Cls::strided0, q4, 44},
      {A, Layout::P, Cls::dense, q4, 44},            {B, Layout::P, Cls::dense, q4, 44},
      {AB, Layout::S, Cls::dense, q4, f ? 52 : 75},  {AB, Layout::L, Cls::dense, q4, 75},
      {AB, Layout::S, Cls::strided2, q4, 30},        {AB, Layout::L, Cls::strided0, q4, 30},
      {AB, Layout::P, Cls::dense, q4, 30},
      {A, Layout::S, Cls::dense, aN, f ? 624 : 899}, {A, Layout::L, Cls::dense, aN, 899},
      {A, Layout::P, Cls::dense, aN, 359},           {A, Layout::S, Cls::strided2, aN, 359},
      {B, Layout::S, Cls::dense, bN, f ? 624 : 899}, {B, Layout::L, Cls::dense, bN, 899},
      {B, Layout::P, Cls::dense, bN, 359},           {B, Layout::L, Cls::strided1, bN, 359},
  };
  this->threads(4);
  for (Fam fam : kFams)
    for (const Road& r : rows)
      for (int count : {r.lastSerial, r.lastSerial + 1}) {
        const Desc d = descOf(fam, r.kind);
        Call<T> k = makeCall<T>(d, r.l, r.cls, r.s.H, r.s.K, r.s.W, count, 1);
        fillRandom(k, 2);
        const long long q = vt::queriesDuring([&] { EXPECT_EQ(run(k), vlkStatusOk); });
        EXPECT_EQ(q, count > r.lastSerial ? 1 : 0) << label(d, r.l, r.cls, r.s, count);
        expectSchemes(k, "threshold");
      }
}

// ---- rows at the end of accessible memory ---------------------------------------------------
TYPED_TEST(MulMatrixTest, RowsEndingAtAGuardPage) {
  using T = TypeParam;
  for (int n : {3, 5, 6, 7, 16})
    for (Fam f : kFams)
      for (const Export& x : rowsOf(f))
        for (Cls cls : {Cls::dense, Cls::strided2})
          for (int count : {1, 2}) {
            if (x.l == Layout::P && cls != Cls::dense) continue;
            Call<T> k = makeCall<T>(x.d, x.l, cls, n, n, n, count, 21);
            fillRandom(k, 4);
            ASSERT_EQ(run(k), vlkStatusOk);
            expectSchemes(k, label(x.d, x.l, cls, {n, n, n}, count));
          }
}

// ---- unrolled products read every source of an object before the first store -------
// So a result written over one of its sources still gets the product of the
// sources as they were (dense, strided and pointer-per-element single
// products, and an array product in place of its first source), in every
// order the export unrolls.
TYPED_TEST(MulMatrixTest, UnrolledProductsMayOverwriteASource) {
  using T = TypeParam;
  const int e = sizeof(T);
  for (Fam f : kFams) {
    const auto& F = exportsOf<T>(f);
    const Desc single = descOf(f, Kind::single);
    const std::string fam = name(single);
    std::mt19937 g(77);
    for (int n = 3; n <= 6; ++n)
      for (int step : {1, 2})
        for (int over : {0, 1}) {  // the result overwrites A (0) or B (1)
          const std::size_t len = std::size_t(n) * n * step * 2;
          std::vector<T> a(len), b(len), want(len);
          for (auto* v : {&a, &b})
            for (T& x : *v) x = vt::uniform<T>(g, -4, 4);
          const int row = n * step * e, el = step * e;
          std::vector<T>& dst = over ? b : a;
          if (unrolls<T>(rowOf(single, Layout::S), step == 2, n)) {
            ASSERT_EQ(F.single(a.data(), row, el, n, n, b.data(), row, el, n, n, want.data(), row, el), vlkStatusOk);
            ASSERT_EQ(F.single(a.data(), row, el, n, n, b.data(), row, el, n, n, dst.data(), row, el), vlkStatusOk);
            for (int i = 0; i < n * n; ++i)
              EXPECT_TRUE(vt::sameBits(dst[std::size_t(i) * step], want[std::size_t(i) * step]))
                  << fam << " " << n << " " << step;
          }

          // Pointer per element: the result pointers are those of the source.
          if (!unrolls<T>(rowOf(single, Layout::P), false, n)) continue;
          std::vector<T> pa(a), pb(b), pw(std::size_t(n) * n);
          std::vector<const T*> qa(std::size_t(n) * n), qb(qa.size());
          std::vector<T*> qw(qa.size()), qd(qa.size());
          for (std::size_t k = 0; k < qa.size(); ++k) {
            qa[k] = &pa[k];
            qb[k] = &pb[k];
            qw[k] = &pw[k];
            qd[k] = over ? &pb[k] : &pa[k];
          }
          ASSERT_EQ(F.singleP(qa.data(), 0, n, n, qb.data(), 0, n, n, qw.data(), 0), vlkStatusOk);
          ASSERT_EQ(F.singleP(qa.data(), 0, n, n, qb.data(), 0, n, n, qd.data(), 0), vlkStatusOk);
          for (std::size_t k = 0; k < qa.size(); ++k) EXPECT_TRUE(vt::sameBits(*qd[k], pw[k])) << fam << " " << n;
        }
    // Two objects of a dense array product, each result over its own A.
    for (int n = 3; n <= 6; ++n) {
      const int obj = n * n * e, row = n * e;
      std::vector<T> a(std::size_t(2) * n * n), b(a.size()), want(a.size());
      for (auto* v : {&a, &b})
        for (T& x : *v) x = vt::uniform<T>(g, -4, 4);
      if (!unrolls<T>(rowOf(descOf(f, Kind::arrays), Layout::S), false, n)) continue;
      ASSERT_EQ(F.arrays(a.data(), obj, row, e, n, n, b.data(), obj, row, e, n, n, want.data(), obj, row, e, 2),
                vlkStatusOk);
      ASSERT_EQ(F.arrays(a.data(), obj, row, e, n, n, b.data(), obj, row, e, n, n, a.data(), obj, row, e, 2),
                vlkStatusOk);
      for (std::size_t k = 0; k < a.size(); ++k) EXPECT_TRUE(vt::sameBits(a[k], want[k])) << fam << " " << n;
    }
  }
}

// ---- general paths keep their sums in registers ----------------------------------------
// A result written over source elements that only it reads still gets the
// product of the sources as they were: a row times matrices written over the
// first row of B (H = 1), and columns times 1x1 matrices written over A
// (K = W = 1). Every element follows its kernel's scheme on the old values.
// Only in mm does each result element lie over elements that it alone reads.
TYPED_TEST(MulMatrixTest, GeneralPathsMayOverwriteSourcesOnlyTheirElementReads) {
  using T = TypeParam;
  const int e = sizeof(T);
  struct Row {
    Desc d;
    bool overB;
    Dims s;
  };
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
        const bool st =
            l != Layout::P && (k.a.elemStride() != e || k.b.elemStride() != e || over.elemStride() != e);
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
// Each row spoils some arguments of a valid 3x3 call with two objects and
// names the status; the destination is left untouched. The rows name a call
// kind and hold in every family; K is the inner dimension as a source states it.
struct Spoil {
  const char* what;
  Kind kind;
  Layout l;
  std::function<void(Args&, Desc)> change;
  VlkStatusCode want;
};

template <class T>
std::vector<Spoil> spoils() {
  const int e = sizeof(T);
  const Kind A = Kind::arrayA, B = Kind::arrayB, AB = Kind::arrays, one = Kind::single;
  return {
      {"null second source before count", A, Layout::S, [](Args& a, Desc) { a.b = false, a.count = 0; },
       vlkStatusNullPointer},
      {"null first source before count", B, Layout::S, [](Args& a, Desc) { a.a = false, a.count = 0; },
       vlkStatusNullPointer},
      {"count before sizes", A, Layout::S, [](Args& a, Desc) { a.count = 0, a.wA = 0; }, vlkStatusBadCount},
      {"single product has no count: width 0", one, Layout::S, [](Args& a, Desc) { a.wA = 0; }, vlkStatusBadSize},
      {"size before offset", one, Layout::P, [](Args& a, Desc) { a.hA = 0, a.offC = -4; }, vlkStatusBadSize},
      {"relation before strides", A, Layout::S, [](Args& a, Desc d) { a.innerB(d) = 4, a.rowC = 2; },
       vlkStatusSizeMismatch},
      {"relation with a bad offset", AB, Layout::L, [e](Args& a, Desc d) { a.innerB(d) = 2, a.offA = -e; },
       vlkStatusSizeMismatch},
      {"sizes before relation", AB, Layout::S, [](Args& a, Desc d) { a.innerA(d) = 4, a.hB = 0; }, vlkStatusBadSize},
      {"element stride not a multiple", A, Layout::S, [e](Args& a, Desc) { a.elB = e / 2; }, vlkStatusBadStride},
      {"object stride 0", AB, Layout::S, [](Args& a, Desc) { a.objB = 0; }, vlkStatusBadStride},
      {"strides before offsets", A, Layout::L, [e](Args& a, Desc) { a.rowA = 0, a.offC = -e; }, vlkStatusBadStride},
      {"negative offset", A, Layout::L, [e](Args& a, Desc) { a.offC = -e; }, vlkStatusBadPtrOffset},
      {"single source stride in L", A, Layout::L, [e](Args& a, Desc) { a.elB = e + 2; }, vlkStatusBadStride},
      {"single source offset in P", A, Layout::P, [](Args& a, Desc) { a.offB = 2; }, vlkStatusBadPtrOffset},
      {"single first source offset in P", B, Layout::P, [](Args& a, Desc) { a.offA = -8; }, vlkStatusBadPtrOffset},
      {"single P product has no stride: offset 1", one, Layout::P, [](Args& a, Desc) { a.offC = 1; },
       vlkStatusBadPtrOffset},
      {"single P product relation", one, Layout::P, [](Args& a, Desc d) { a.innerA(d) = 2; }, vlkStatusSizeMismatch},
      {"P object stride", AB, Layout::P, [](Args& a, Desc) { a.objB = 0, a.offA = 1; }, vlkStatusBadStride},
      {"null result", B, Layout::L, [](Args& a, Desc) { a.c = false, a.count = -1; }, vlkStatusNullPointer},
      {"single first source, L offsets", B, Layout::L, [e](Args& a, Desc) { a.offB = e + 1; }, vlkStatusBadPtrOffset},
      {"single first source, negative row stride", B, Layout::S, [](Args& a, Desc) { a.rowA = -12; },
       vlkStatusBadStride},
      {"single S product relation", one, Layout::S, [](Args& a, Desc d) { a.innerA(d) = 2, a.rowC = 0; },
       vlkStatusSizeMismatch},
  };
}

TYPED_TEST(MulMatrixTest, ChecksInOrderAndWithoutEffect) {
  using T = TypeParam;
  for (Fam f : kFams)
    for (const Spoil& s : spoils<T>()) {
      const Desc d = descOf(f, s.kind);
      const std::string what = std::string(name(d)) + "_" + vt::name(s.l) + ": " + s.what;
      Call<T> k = makeCall<T>(d, s.l, Cls::dense, 3, 3, 3, 2, 5);
      fillRandom(k, 1);
      Args args = argsOf(k, k.c);
      ASSERT_EQ(call(k, args, k.c), vlkStatusOk) << what;
      const auto before = k.c.snapshot();
      s.change(args, d);
      EXPECT_EQ(call(k, args, k.c), s.want) << what;
      EXPECT_EQ(k.c.snapshot(), before) << what;
    }
}

}  // namespace

// ---- square products on pointer-per-element arrays, objects side by side ----------
// Square products through pointer-per-element arrays whose objects lie next to
// each other (each element position its own array, ObjStride the element
// size), which the kernels take several objects at a time: every array
// product of the four transposition families against the same values in an
// interleaved, shuffled pointer-per-element layout (each element's sum pinned
// by the family tests), against a naive loop on integers, written over a
// source, and with every array ending at a guard page.
namespace adjacent {
namespace {

// ---- the twelve array products, pointer-per-element layout ---------------------------
// Which source is an array (A, B or both) and which is read transposed.
using vt::prod::Form;
const Form kForms[] = {
    {"mam", true, false, false, false},  {"mama", true, true, false, false}, {"mma", false, true, false, false},
    {"mat", true, false, false, true},   {"mata", true, true, false, true},  {"mta", false, true, false, true},
    {"tam", true, false, true, false},   {"tama", true, true, true, false},  {"tma", false, true, true, false},
    {"tat", true, false, true, true},    {"tata", true, true, true, true},   {"tta", false, true, true, true},
};

// Parameters of one P call: pointer arrays, offsets, object strides, count.
template <class T>
struct PCall {
  const T** a;
  int offA, objA;
  const T** b;
  int offB, objB;
  T** c;
  int offC, objC;
  int n, count;
};

template <class T>
VlkStatusCode callP(int form, const PCall<T>& k) {
  const int n = k.n;
#define VT_P(nm, args) \
  if constexpr (sizeof(T) == 4) return vlkmMul_##nm##_32f_P args; else return vlkmMul_##nm##_64f_P args;
#define VT_AS (k.a, k.offA, k.objA, n, n, k.b, k.offB, n, n, k.c, k.offC, k.objC, k.count)
#define VT_AA (k.a, k.offA, k.objA, n, n, k.b, k.offB, k.objB, n, n, k.c, k.offC, k.objC, k.count)
#define VT_SA (k.a, k.offA, n, n, k.b, k.offB, k.objB, n, n, k.c, k.offC, k.objC, k.count)
  switch (form) {
    case 0: { VT_P(mam, VT_AS) }
    case 1: { VT_P(mama, VT_AA) }
    case 2: { VT_P(mma, VT_SA) }
    case 3: { VT_P(mat, VT_AS) }
    case 4: { VT_P(mata, VT_AA) }
    case 5: { VT_P(mta, VT_SA) }
    case 6: { VT_P(tam, VT_AS) }
    case 7: { VT_P(tama, VT_AA) }
    case 8: { VT_P(tma, VT_SA) }
    case 9: { VT_P(tat, VT_AS) }
    case 10: { VT_P(tata, VT_AA) }
    default: { VT_P(tta, VT_SA) }
  }
#undef VT_P
#undef VT_AS
#undef VT_AA
#undef VT_SA
}

// One operand as element arrays: position q (row-major over the stored n x n
// matrix) is its own array of `count` values, ending at a guard page.
template <class T>
struct Columns {
  std::vector<vt::Plain<T>> pos;
  std::vector<T*> ptrs;
  int count;
  Columns(int n, int cnt) : count(cnt) {
    for (int q = 0; q < n * n; ++q) pos.emplace_back(std::size_t(cnt));
    for (auto& p : pos) ptrs.push_back(p.data());
  }
  T get(int m, int q) const { return pos[q].get(std::size_t(m)); }
  void set(int m, int q, T v) { pos[q].set(std::size_t(m), v); }
  const T** cpp() { return const_cast<const T**>(ptrs.data()); }
};

// The same values as interleaved objects: ObjStride n*n+1 elements, the
// positions shuffled inside each object.
template <class T>
struct Interleaved {
  std::vector<T> mem;
  std::vector<T*> ptrs;
  int stride;
  Interleaved(int n, int count, unsigned seed) : stride(n * n + 1) {
    mem.assign(std::size_t(stride) * count + 1, T(-7));
    std::vector<int> perm(n * n);
    for (int q = 0; q < n * n; ++q) perm[q] = q;
    std::mt19937 g(seed);
    std::shuffle(perm.begin(), perm.end(), g);
    for (int q = 0; q < n * n; ++q) ptrs.push_back(mem.data() + 1 + perm[q]);
  }
  T get(int m, int q) const { return ptrs[q][std::size_t(m) * stride]; }
  void set(int m, int q, T v) { ptrs[q][std::size_t(m) * stride] = v; }
  const T** cpp() { return const_cast<const T**>(ptrs.data()); }
  int obj() const { return stride * int(sizeof(T)); }
};

template <class T>
class ProductSquareTest : public ::testing::Test {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(ProductSquareTest, Types);

// Random values with zeros of both signs, and one object of all -0 in A
// against positive B (the sign of a zero sum tells the sums apart).
template <class T>
T valueAt(std::mt19937& g, bool ints, int m, bool a) {
  if (m == 2) return a ? -T(0) : T(1 + int(g() % 4));
  if (ints) return T(1 + int(g() % 7));
  const unsigned r = g() % 10;
  if (r == 0) return T(0);
  if (r == 1) return -T(0);
  return vt::uniform<T>(g, -8, 8);
}

// Form f at order n on `count` objects, the same source values in the adjacent
// and in the interleaved layout: both results agree bit for bit, and on the
// objects whose sources are small positive integers (ints(m, isArray) for
// object m of a source; object 2 aside, its A all -0) equal a naive loop.
template <class T, class Ints>
void compareLayouts(int f, int n, int count, unsigned seed, Ints ints, const std::string& what) {
  const int e = sizeof(T);
  const Form& fm = kForms[f];
  const int ca = fm.arrA ? count : 1, cb = fm.arrB ? count : 1;
  Columns<T> a(n, ca), b(n, cb), c(n, count);
  Interleaved<T> ia(n, ca, seed), ib(n, cb, seed + 1), ic(n, count, seed + 2);
  std::mt19937 g(seed + 3);
  for (int m = 0; m < ca; ++m)
    for (int q = 0; q < n * n; ++q) {
      const T v = valueAt<T>(g, ints(m, fm.arrA), m, true);
      a.set(m, q, v);
      ia.set(m, q, v);
    }
  for (int m = 0; m < cb; ++m)
    for (int q = 0; q < n * n; ++q) {
      const T v = valueAt<T>(g, ints(m, fm.arrB), m, false);
      b.set(m, q, v);
      ib.set(m, q, v);
    }
  ASSERT_EQ(callP<T>(f, {a.cpp(), 0, e, b.cpp(), 0, e, c.ptrs.data(), 0, e, n, count}), vlkStatusOk) << what;
  ASSERT_EQ(callP<T>(f, {ia.cpp(), 0, ia.obj(), ib.cpp(), 0, ib.obj(), ic.ptrs.data(), 0, ic.obj(), n, count}),
            vlkStatusOk)
      << what;
  for (int m = 0; m < count; ++m)
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        const T got = c.get(m, i * n + j);
        ASSERT_TRUE(vt::sameBits(got, ic.get(m, i * n + j)))
            << what << " m=" << m << " (" << i << "," << j << ") got " << got;
        if (!ints(m, true) || m == 2) continue;
        // Small positive integers: exact under any grouping.
        T want = 0;
        for (int k = 0; k < n; ++k) {
          const T x = a.get(fm.arrA ? m : 0, fm.ta ? k * n + i : i * n + k);
          const T y = b.get(fm.arrB ? m : 0, fm.tb ? j * n + k : k * n + j);
          want += x * y;
        }
        ASSERT_EQ(got, want) << what << " m=" << m << " (" << i << "," << j << ")";
      }
}

TYPED_TEST(ProductSquareTest, AdjacentObjectsGiveTheBitsOfTheInterleavedLayout) {
  using T = TypeParam;
  unsigned seed = 1;
  for (int f = 0; f < 12; ++f)
    for (int n = 3; n <= 6; ++n)
      for (int count : {1, 2, 3, 5, 8})
        for (bool ints : {false, true}) {
          const std::string what = std::string(kForms[f].name) + " n=" + std::to_string(n) +
                                   " count=" + std::to_string(count) + (ints ? " ints" : "");
          compareLayouts<T>(f, n, count, seed, [&](int, bool) { return ints; }, what);
          seed += 3;
        }
}

// Every source of a group of objects is read before its first result is
// stored, so a result written over A or B (the same element arrays) is the
// product of the sources as they were.
TYPED_TEST(ProductSquareTest, AdjacentObjectsMayBeWrittenOverASource) {
  using T = TypeParam;
  const int e = sizeof(T);
  for (int f : {1, 4, 7, 10})  // the array-times-array forms
    for (int n = 3; n <= 6; ++n)
      for (bool overB : {false, true}) {
        const int count = 5;
        Columns<T> a(n, count), b(n, count), want(n, count);
        std::mt19937 g(unsigned(40 * f + n + overB));
        for (int m = 0; m < count; ++m)
          for (int q = 0; q < n * n; ++q) {
            a.set(m, q, vt::uniform<T>(g, -4, 4));
            b.set(m, q, vt::uniform<T>(g, -4, 4));
          }
        ASSERT_EQ(callP<T>(f, {a.cpp(), 0, e, b.cpp(), 0, e, want.ptrs.data(), 0, e, n, count}), vlkStatusOk);
        Columns<T>& over = overB ? b : a;
        ASSERT_EQ(callP<T>(f, {a.cpp(), 0, e, b.cpp(), 0, e, over.ptrs.data(), 0, e, n, count}), vlkStatusOk);
        for (int m = 0; m < count; ++m)
          for (int q = 0; q < n * n; ++q)
            ASSERT_TRUE(vt::sameBits(over.get(m, q), want.get(m, q)))
                << kForms[f].name << " n=" << n << (overB ? " over B" : " over A") << " m=" << m << " q=" << q;
      }
}

// Long runs (sources and result of several megabytes) take another order of
// work over the same element arrays: every array product at every square
// order against the interleaved layout's bits, with odd tails after the last
// whole group and block, and integer objects checked against a naive loop.
template <class T>
int longCount(int n) {
  return int((std::size_t(3) << 20) / (std::size_t(n) * n * sizeof(T))) + 2048 * 2 + 3;
}

TYPED_TEST(ProductSquareTest, LongRunsGiveTheBitsOfTheInterleavedLayout) {
  using T = TypeParam;
  const vt::ThreadCount serial(1);  // the whole run on one road
  unsigned seed = 7;
  for (int f = 0; f < 12; ++f)
    for (int n = 3; n <= 6; ++n) {
      const int count = longCount<T>(n) + f % 2;
      // Every third object of an array, and a single source, small positive integers.
      const auto ints = [](int m, bool array) { return !array || (m % 3 == 0 && m != 2); };
      compareLayouts<T>(f, n, count, seed, ints,
                        std::string(kForms[f].name) + " n=" + std::to_string(n) + " count=" + std::to_string(count));
      seed += 3;
    }
}

// A long run written over A or B, or with its result arrays interleaved with
// those of a source (each result array lying just after a source array), keeps
// the bits of a separate result.
TYPED_TEST(ProductSquareTest, LongRunsMayBeWrittenOverASource) {
  using T = TypeParam;
  const int e = sizeof(T);
  const vt::ThreadCount serial(1);
  for (int f : {1, 4, 7, 10, 2, 6})
    for (int n = 3; n <= 6; n += 3)
      for (int over : {0, 1, 2}) {
        const Form& fm = kForms[f];
        const int count = longCount<T>(n);
        const int ca = fm.arrA ? count : 1, cb = fm.arrB ? count : 1;
        Columns<T> a(n, ca), b(n, cb), want(n, count);
        std::mt19937 g(unsigned(50 * f + n + over));
        for (int m = 0; m < ca; ++m)
          for (int q = 0; q < n * n; ++q) a.set(m, q, vt::uniform<T>(g, -4, 4));
        for (int m = 0; m < cb; ++m)
          for (int q = 0; q < n * n; ++q) b.set(m, q, vt::uniform<T>(g, -4, 4));
        ASSERT_EQ(callP<T>(f, {a.cpp(), 0, e, b.cpp(), 0, e, want.ptrs.data(), 0, e, n, count}), vlkStatusOk);
        Columns<T>& src = fm.arrA && (over == 0 || !fm.arrB) ? a : b;
        // over 2: source and result arrays side by side in one block, result
        // position q right after source position q.
        std::vector<T> both;
        std::vector<T*> cptr(src.ptrs);
        if (over == 2) {
          both.resize(std::size_t(2) * n * n * count);
          for (int q = 0; q < n * n; ++q) {
            T* s = both.data() + std::size_t(2 * q) * count;
            for (int m = 0; m < count; ++m) s[m] = src.get(m, q);
            src.ptrs[q] = s;
            cptr[q] = s + count;
          }
        }
        ASSERT_EQ(callP<T>(f, {a.cpp(), 0, e, b.cpp(), 0, e, cptr.data(), 0, e, n, count}), vlkStatusOk);
        for (int m = 0; m < count; ++m)
          for (int q = 0; q < n * n; ++q) {
            T got;
            std::memcpy(&got, cptr[q] + m, sizeof(T));
            ASSERT_TRUE(vt::sameBits(got, want.get(m, q)))
                << fm.name << " n=" << n << " over=" << over << " m=" << m << " q=" << q;
          }
      }
}

// ---- a result written over a transposed A ---------------------------------------------
// The products with A read transposed read the A of an object whole before its
// first result when the result overlaps it (row i of C then overwrites column
// i of the A read), and read it as needed otherwise: both give the bits of a
// separate result. Single products in every layout and element stride, and
// arrays (standard and pointer-per-object) in place of A or of B.
template <class T>
using Single = VlkStatusCode (*)(const T*, int, int, int, int, const T*, int, int, int, int, T*, int, int);
template <class T>
using SingleP = VlkStatusCode (*)(const T**, int, int, int, const T**, int, int, int, T**, int);
template <class T>
using ArrayS = VlkStatusCode (*)(const T*, int, int, int, int, int, const T*, int, int, int, int, int, T*, int, int,
                                 int, int);
template <class T>
using ArrayL = VlkStatusCode (*)(const T**, int, int, int, int, int, const T**, int, int, int, int, int, T**, int,
                                 int, int, int);
template <class T>
struct TransposedA {
  const char* name;
  Single<T> s;
  SingleP<T> p;
  ArrayS<T> as;
  ArrayL<T> al;
};
template <class T>
std::vector<TransposedA<T>> transposedA() {
  if constexpr (sizeof(T) == 4)
    return {{"tm/tama", vlkmMul_tm_32f, vlkmMul_tm_32f_P, vlkmMul_tama_32f, vlkmMul_tama_32f_L},
            {"tt/tata", vlkmMul_tt_32f, vlkmMul_tt_32f_P, vlkmMul_tata_32f, vlkmMul_tata_32f_L}};
  else
    return {{"tm/tama", vlkmMul_tm_64f, vlkmMul_tm_64f_P, vlkmMul_tama_64f, vlkmMul_tama_64f_L},
            {"tt/tata", vlkmMul_tt_64f, vlkmMul_tt_64f_P, vlkmMul_tata_64f, vlkmMul_tata_64f_L}};
}

TYPED_TEST(ProductSquareTest, TransposedAMayBeWrittenOver) {
  using T = TypeParam;
  const int e = sizeof(T);
  std::mt19937 g(91);
  auto fill = [&](std::vector<T>& v) {
    for (T& x : v) x = vt::uniform<T>(g, -4, 4);
  };
  for (const auto& f : transposedA<T>())
    for (int n = 3; n <= 6; ++n)
      for (int over : {0, 1}) {  // the result overwrites A (0) or B (1)
        const std::string what = std::string(f.name) + " n=" + std::to_string(n) + (over ? " over B" : " over A");
        for (int step : {1, 2}) {
          const std::size_t len = std::size_t(n) * n * step;
          std::vector<T> a(len), b(len), want(len);
          fill(a);
          fill(b);
          const int row = n * step * e, el = step * e;
          ASSERT_EQ(f.s(a.data(), row, el, n, n, b.data(), row, el, n, n, want.data(), row, el), vlkStatusOk);
          std::vector<T>& dst = over ? b : a;
          ASSERT_EQ(f.s(a.data(), row, el, n, n, b.data(), row, el, n, n, dst.data(), row, el), vlkStatusOk);
          for (std::size_t i = 0; i < len; i += std::size_t(step))
            ASSERT_TRUE(vt::sameBits(dst[i], want[i])) << what << " step=" << step << " i=" << i;
        }
        {  // pointer per element: the result pointers are those of the source
          const std::size_t nn = std::size_t(n) * n;
          std::vector<T> a(nn), b(nn), want(nn);
          fill(a);
          fill(b);
          std::vector<const T*> qa(nn), qb(nn);
          std::vector<T*> qw(nn), qd(nn);
          for (std::size_t k = 0; k < nn; ++k) {
            qa[k] = &a[k];
            qb[k] = &b[k];
            qw[k] = &want[k];
            qd[k] = over ? &b[k] : &a[k];
          }
          ASSERT_EQ(f.p(qa.data(), 0, n, n, qb.data(), 0, n, n, qw.data(), 0), vlkStatusOk);
          ASSERT_EQ(f.p(qa.data(), 0, n, n, qb.data(), 0, n, n, qd.data(), 0), vlkStatusOk);
          for (std::size_t k = 0; k < nn; ++k) ASSERT_TRUE(vt::sameBits(*qd[k], want[k])) << what << " P k=" << k;
        }
        {  // three objects, standard and pointer-per-object layouts
          const int count = 3, obj = n * n * e, row = n * e;
          std::vector<T> a(std::size_t(count) * n * n), b(a.size()), want(a.size());
          fill(a);
          fill(b);
          const std::vector<T> a0 = a, b0 = b;
          ASSERT_EQ(f.as(a.data(), obj, row, e, n, n, b.data(), obj, row, e, n, n, want.data(), obj, row, e, count),
                    vlkStatusOk);
          std::vector<T>& dst = over ? b : a;
          ASSERT_EQ(f.as(a.data(), obj, row, e, n, n, b.data(), obj, row, e, n, n, dst.data(), obj, row, e, count),
                    vlkStatusOk);
          for (std::size_t k = 0; k < a.size(); ++k) ASSERT_TRUE(vt::sameBits(dst[k], want[k])) << what << " S";
          a = a0;
          b = b0;
          std::vector<const T*> pa, pb;
          std::vector<T*> pd;
          for (int m = count - 1; m >= 0; --m) {  // objects in reverse order
            pa.push_back(a.data() + std::size_t(m) * n * n);
            pb.push_back(b.data() + std::size_t(m) * n * n);
            pd.push_back((over ? b : a).data() + std::size_t(m) * n * n);
          }
          ASSERT_EQ(f.al(pa.data(), 0, row, e, n, n, pb.data(), 0, row, e, n, n, pd.data(), 0, row, e, count),
                    vlkStatusOk);
          for (int m = 0; m < count; ++m)
            for (int q = 0; q < n * n; ++q)
              ASSERT_TRUE(vt::sameBits(pd[std::size_t(count - 1 - m)][q], want[std::size_t(m) * n * n + q]))
                  << what << " L m=" << m;
        }
      }
}

// ---- order 6 with B an array, the result placed anywhere ---------------------------------
// Where an object's result lies apart from its B (and a plain A), the order-6
// double products of two arrays read B as they go instead of holding it;
// elsewhere, and with one A, B is read whole first. Either
// way each object gets the product of its sources as they are when the object
// starts, in object order (a result may overwrite the B of a later object).
// Reference: a loop over the objects on a copy of the memory, each element
// summed from its first product in increasing k. The results are placed apart
// (at odd element offsets too), over A, over B, over both, and shifted against
// B by an element, a row or an object; A and B packed or with gaps.
template <class T>
using SingleArrayS = VlkStatusCode (*)(const T*, int, int, int, int, const T*, int, int, int, int, int, T*, int, int,
                                       int, int);
template <class T>
using SingleArrayL = VlkStatusCode (*)(const T*, int, int, int, int, const T**, int, int, int, int, int, T**, int,
                                       int, int, int);
template <class T>
struct ArrayBForm {
  const char* name;
  bool transA;
  ArrayS<T> as;  // arrays of A and B, or
  ArrayL<T> al;
  SingleArrayS<T> ss;  // one A, an array of B
  SingleArrayL<T> sl;
};
template <class T>
std::vector<ArrayBForm<T>> arrayBForms() {
  if constexpr (sizeof(T) == 4)
    return {{"mama", false, vlkmMul_mama_32f, vlkmMul_mama_32f_L, nullptr, nullptr},
            {"tama", true, vlkmMul_tama_32f, vlkmMul_tama_32f_L, nullptr, nullptr},
            {"mma", false, nullptr, nullptr, vlkmMul_mma_32f, vlkmMul_mma_32f_L},
            {"tma", true, nullptr, nullptr, vlkmMul_tma_32f, vlkmMul_tma_32f_L}};
  else
    return {{"mama", false, vlkmMul_mama_64f, vlkmMul_mama_64f_L, nullptr, nullptr},
            {"tama", true, vlkmMul_tama_64f, vlkmMul_tama_64f_L, nullptr, nullptr},
            {"mma", false, nullptr, nullptr, vlkmMul_mma_64f, vlkmMul_mma_64f_L},
            {"tma", true, nullptr, nullptr, vlkmMul_tma_64f, vlkmMul_tma_64f_L}};
}

TYPED_TEST(ProductSquareTest, OrderSixResultsAnywhereAgainstB) {
  using T = TypeParam;
  constexpr int n = 6;
  const int e = sizeof(T);
  // Where C starts, in elements from A's or B's first element (far: a block of its own).
  enum class At { Far, OverA, OverB };
  struct Place {
    const char* what;
    At at;
    int shift;
    bool aOnly;   // only where A is read whole first (transposed) or is B too
    bool sameAB;  // A and B the same memory
  };
  const Place places[] = {
      {"apart", At::Far, 0, false, false},        {"apart, odd base", At::Far, 1, false, false},
      {"over B", At::OverB, 0, false, false},     {"B + 1 element", At::OverB, 1, false, false},
      {"B - 1 row", At::OverB, -1000, false, false},  // -1000: one row stride back
      {"B + 1 object", At::OverB, 1000, false, false},  // 1000: one object stride on
      {"B - 1 object + 1", At::OverB, -999, false, false},
      {"over A", At::OverA, 0, false, false},     {"A + 7 elements", At::OverA, 7, true, false},
      {"over A and B", At::OverA, 0, false, true},
  };
  std::mt19937 g(606);
  for (const auto& f : arrayBForms<T>())
    for (int gaps : {0, 1})
      for (int count : {1, 2, 5})
        for (const Place& pl : places)
          for (int lay : {0, 1}) {
            const bool arrA = f.as != nullptr;
            if (pl.aOnly && !f.transA) continue;        // a plain A is read row by row
            if ((pl.at == At::OverA || pl.sameAB) && !arrA) continue;  // one A is read once per run
            const int rowE = n + gaps, objE = n * rowE + 3 * gaps, row = rowE * e, obj = objE * e;
            const std::ptrdiff_t span = std::ptrdiff_t(count) * objE;
            // A at 2 + far, B at 2 + 3 far, C apart at 2 + 5 far (+ shift): far leaves room either side.
            const std::ptrdiff_t far = span + 2 * objE;
            std::vector<T> mem(std::size_t(7 * far), T(0));
            for (T& x : mem) x = vt::uniform<T>(g, -4, 4);
            const std::ptrdiff_t oa = 2 + far, ob = pl.sameAB ? oa : 2 + 3 * far;
            std::ptrdiff_t shift = pl.shift == -1000 ? -rowE : pl.shift == 1000 ? objE : pl.shift == -999 ? 1 - objE
                                                                                                          : pl.shift;
            const std::ptrdiff_t oc = (pl.at == At::Far ? 2 + 5 * far : pl.at == At::OverA ? oa : ob) + shift;
            std::vector<T> want = mem;
            const std::ptrdiff_t aObj = arrA ? objE : 0;
            for (int m = 0; m < count; ++m) {
              T a[n][n], b[n][n];
              for (int i = 0; i < n; ++i)
                for (int k = 0; k < n; ++k) {
                  a[i][k] = f.transA ? want[oa + m * aObj + k * rowE + i] : want[oa + m * aObj + i * rowE + k];
                  b[i][k] = want[ob + m * objE + i * rowE + k];
                }
              for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                  T s = a[i][0] * b[0][j];
                  for (int k = 1; k < n; ++k) s = s + a[i][k] * b[k][j];
                  want[oc + m * objE + i * rowE + j] = s;
                }
            }
            T* A = mem.data() + oa;
            T* B = mem.data() + ob;
            T* C = mem.data() + oc;
            std::vector<const T*> pa, pb;
            std::vector<T*> pc;
            for (int m = 0; m < count; ++m) {
              pa.push_back(A + m * objE);
              pb.push_back(B + m * objE);
              pc.push_back(C + m * objE);
            }
            VlkStatusCode st;
            if (lay == 0 && arrA) st = f.as(A, obj, row, e, n, n, B, obj, row, e, n, n, C, obj, row, e, count);
            else if (lay == 0) st = f.ss(A, row, e, n, n, B, obj, row, e, n, n, C, obj, row, e, count);
            else if (arrA) st = f.al(pa.data(), 0, row, e, n, n, pb.data(), 0, row, e, n, n, pc.data(), 0, row, e, count);
            else st = f.sl(A, row, e, n, n, pb.data(), 0, row, e, n, n, pc.data(), 0, row, e, count);
            ASSERT_EQ(st, vlkStatusOk);
            for (std::size_t q = 0; q < mem.size(); ++q)
              ASSERT_TRUE(vt::sameBits(mem[q], want[q]))
                  << f.name << (lay ? " L " : " S ") << pl.what << " gaps=" << gaps << " count=" << count
                  << " element " << std::ptrdiff_t(q) - oc << " from C";
          }
}

}  // namespace
}  // namespace adjacent
