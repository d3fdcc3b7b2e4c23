// Square array products through pointer-per-element operands, with the
// result placed apart from the sources (right up against them), written over
// A or B, over B with its element positions exchanged, and interleaved with B
// (spans that overlap, elements that do not): in the adjacent layout (each
// element position its own array, ObjStride the element size) and with the
// element pointers into standard memory (rows of elements, one object after
// the other). Each result against a loop in the test on the sources as they
// were (running sums from the first product, k increasing), and every byte
// of the memory outside the result's elements unchanged; order 2 the same
// where its results lie apart (sums from +0). The general orders 7 and 9
// against their steps through the very pointers, wherever the result lies;
// and with one operand single.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "matvec_cases.h"
#include "vlkm.h"
#include "vt.h"

namespace {

enum class Place { apart, overA, overB, overBExchanged, overAExchanged, besideB };
const char* name(Place p) {
  const char* n[] = {"apart", "overA", "overB", "overBExchanged", "overAExchanged", "besideB"};
  return n[int(p)];
}

// One call: element pointers of A, B, C into one pool, their object strides.
template <class T>
struct Placed {
  vt::Plain<T> pool;
  std::vector<T*> a, b, c;
  int objA = 0, objB = 0, objC = 0;
  explicit Placed(std::size_t n) : pool(n) {}
};

// Adjacent layout: operand regions A | B | C one after the other from element
// `lead` on (C right after B), each position's array of `count` elements, the
// positions in a shuffled order; besideB spaces B's arrays two apart and puts
// C's in the gaps.
template <class T>
Placed<T> adjacent(int n, int count, Place p, int lead, std::mt19937& g) {
  const int nn = n * n;
  Placed<T> x(std::size_t(lead) + std::size_t(3) * nn * count);
  T* base = x.pool.data() + lead;
  const auto region = [&](T* at, int spacing) {
    std::vector<int> perm(nn);
    for (int q = 0; q < nn; ++q) perm[q] = q;
    std::shuffle(perm.begin(), perm.end(), g);
    std::vector<T*> v;
    for (int q = 0; q < nn; ++q) v.push_back(at + std::size_t(perm[q]) * spacing * count);
    return v;
  };
  x.a = region(base, 1);
  x.b = region(base + std::size_t(nn) * count, p == Place::besideB ? 2 : 1);
  switch (p) {
    case Place::overA: x.c = x.a; break;
    case Place::overB: x.c = x.b; break;
    case Place::overBExchanged: x.c = x.b, std::rotate(x.c.begin(), x.c.begin() + 1, x.c.end()); break;
    case Place::overAExchanged: x.c = x.a, std::reverse(x.c.begin(), x.c.end()); break;
    case Place::besideB:
      for (T* q : x.b) x.c.push_back(q + count);
      break;
    default: x.c = region(base + std::size_t(2) * nn * count, 1); break;
  }
  x.objA = x.objB = x.objC = int(sizeof(T));
  return x;
}

// Element pointers into standard memory: object m of an operand at
// m * nn elements from its start; besideB spaces B's objects two apart and
// puts C's in the gaps.
template <class T>
Placed<T> rows(int n, int count, Place p, int lead) {
  const int nn = n * n;
  Placed<T> x(std::size_t(lead) + std::size_t(4) * nn * count);
  T* base = x.pool.data() + lead;
  const int sb = p == Place::besideB ? 2 : 1;
  const auto ptrs = [&](T* at) {
    std::vector<T*> v;
    for (int q = 0; q < nn; ++q) v.push_back(at + q);
    return v;
  };
  x.a = ptrs(base);
  x.b = ptrs(base + std::size_t(nn) * count);
  x.objA = nn * int(sizeof(T));
  x.objB = sb * x.objA;
  x.objC = x.objB;
  if (p == Place::overA) x.c = x.a, x.objC = x.objA;
  else if (p == Place::overB) x.c = x.b;
  else if (p == Place::besideB) x.c = ptrs(x.b[0] + nn);
  else x.c = ptrs(base + std::size_t(3) * nn * count), x.objC = x.objA;
  return x;
}

template <class T>
T* at(const std::vector<T*>& v, int obj, int m, int q) {
  return reinterpret_cast<T*>(reinterpret_cast<char*>(v[q]) + std::ptrdiff_t(m) * obj);
}

template <class T>
VlkStatusCode mul(bool transA, Placed<T>& x, int n, int count) {
  const T** a = const_cast<const T**>(x.a.data());
  const T** b = const_cast<const T**>(x.b.data());
  T** c = x.c.data();
  if constexpr (sizeof(T) == 4) {
    return transA ? vlkmMul_tama_32f_P(a, 0, x.objA, n, n, b, 0, x.objB, n, n, c, 0, x.objC, count)
                  : vlkmMul_mama_32f_P(a, 0, x.objA, n, n, b, 0, x.objB, n, n, c, 0, x.objC, count);
  } else {
    return transA ? vlkmMul_tama_64f_P(a, 0, x.objA, n, n, b, 0, x.objB, n, n, c, 0, x.objC, count)
                  : vlkmMul_mama_64f_P(a, 0, x.objA, n, n, b, 0, x.objB, n, n, c, 0, x.objC, count);
  }
}

struct Case {
  bool adjacentLayout;
  bool transA;
  Place place;
};
// A written over its own positions exchanged is read whole first only when
// it is read transposed; the standard-memory pointers take no exchange.
const Case kCases[] = {
    {true, false, Place::apart},   {true, false, Place::overA},          {true, false, Place::overB},
    {true, false, Place::besideB}, {true, false, Place::overBExchanged}, {true, true, Place::apart},
    {true, true, Place::overA},    {true, true, Place::overB},           {true, true, Place::besideB},
    {true, true, Place::overBExchanged}, {true, true, Place::overAExchanged},
    {false, false, Place::apart},  {false, false, Place::overA},         {false, false, Place::overB},
    {false, false, Place::besideB}, {false, true, Place::apart},         {false, true, Place::overB},
    {false, true, Place::besideB},
};

template <class T>
class MulAcrossTest : public ::testing::Test {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(MulAcrossTest, Types);

TYPED_TEST(MulAcrossTest, ResultsAgainstALoopWhereverTheyLie) {
  using T = TypeParam;
  std::mt19937 g(11);
  for (const Case& cs : kCases)
    for (int n : {2, 4, 5, 6, 7, 9})
      for (int count : {1, 3, 4, 5, 7, 9, 17, 35})
        for (int lead : {0, 1}) {
          // Order 2 with results over a source: mul_order2_test.
          if (n == 2 && cs.place != Place::apart && cs.place != Place::besideB) continue;
          const std::string what = std::string(cs.transA ? "tama" : "mama") +
                                   (cs.adjacentLayout ? " adjacent " : " rows ") + name(cs.place) +
                                   " n=" + std::to_string(n) + " count=" + std::to_string(count) +
                                   " lead=" + std::to_string(lead);
          Placed<T> x = cs.adjacentLayout ? adjacent<T>(n, count, cs.place, lead, g)
                                          : rows<T>(n, count, cs.place, lead);
          const int nn = n * n;
          // Sources of mixed magnitudes (the order of the sums shows).
          std::vector<T> av(std::size_t(count) * nn), bv(av.size());
          for (int m = 0; m < count; ++m)
            for (int q = 0; q < nn; ++q) {
              av[std::size_t(m) * nn + q] = vt::uniform<T>(g, -4, 4) * T(g() % 3 == 0 ? 1024 : 1);
              bv[std::size_t(m) * nn + q] = vt::uniform<T>(g, -4, 4);
              *at(x.a, x.objA, m, q) = av[std::size_t(m) * nn + q];
            }
          for (int m = 0; m < count; ++m)
            for (int q = 0; q < nn; ++q) *at(x.b, x.objB, m, q) = bv[std::size_t(m) * nn + q];
          std::vector<unsigned char> before(x.pool.size() * sizeof(T));
          std::memcpy(before.data(), x.pool.data(), before.size());
          // The general orders: their steps through the very pointers on a
          // copy of the memory (each element summed from +0 and stored at
          // once, row by row, object by object), then the whole memory.
          std::vector<T> steps(x.pool.data(), x.pool.data() + x.pool.size());
          if (n >= 7) {
            const auto in = [&](const std::vector<T*>& v, int obj, int m, int q) {
              return steps.data() + (at(v, obj, m, q) - x.pool.data());
            };
            for (int m = 0; m < count; ++m)
              for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                  T sum = T(0);
                  for (int k = 0; k < n; ++k)
                    sum = sum + *in(x.a, x.objA, m, cs.transA ? k * n + i : i * n + k) * *in(x.b, x.objB, m, k * n + j);
                  *in(x.c, x.objC, m, i * n + j) = sum;
                }
          }
          ASSERT_EQ(mul<T>(cs.transA, x, n, count), vlkStatusOk) << what;
          if (n >= 7) {
            EXPECT_EQ(0, std::memcmp(steps.data(), x.pool.data(), steps.size() * sizeof(T))) << what;
            continue;
          }
          std::vector<bool> result(x.pool.size(), false);
          int bad = 0;
          std::vector<T> p(n);
          for (int m = 0; m < count; ++m)
            for (int i = 0; i < n; ++i)
              for (int j = 0; j < n; ++j) {
                const std::size_t o = std::size_t(m) * nn;
                for (int k = 0; k < n; ++k) p[k] = av[o + (cs.transA ? k * n + i : i * n + k)] * bv[o + k * n + j];
                const T want = n == 2 ? vt::mv::seqZero(p) : vt::mv::seqFirst(p);
                T* c = at(x.c, x.objC, m, i * n + j);
                result[std::size_t(c - x.pool.data())] = true;
                if (!vt::sameBits(*c, want) && bad++ < 3)
                  ADD_FAILURE() << what << " m=" << m << " (" << i << "," << j << ") got " << *c << " want " << want;
              }
          for (std::size_t e = 0; e < x.pool.size(); ++e)
            if (!result[e] && std::memcmp(before.data() + e * sizeof(T), x.pool.data() + e, sizeof(T)) != 0 &&
                bad++ < 3)
              ADD_FAILURE() << what << " element " << e << " outside the result changed";
          if (bad) return;
        }
}

// The general orders with one operand a single matrix (Mul_mam_P, Mul_mma_P),
// dense element planes: every result against the loop, sums from +0.
TYPED_TEST(MulAcrossTest, SingleOperandAtTheGeneralOrders) {
  using T = TypeParam;
  std::mt19937 g(5);
  for (bool singleB : {true, false})
    for (int n : {7, 9})
      for (int count : {3, 11, 36}) {
        const int nn = n * n;
        std::vector<T> arr(std::size_t(nn) * count), one(nn), out(std::size_t(nn) * count + 1, T(7));
        for (T& x : arr) x = vt::uniform<T>(g, -4, 4) * T(g() % 3 == 0 ? 1024 : 1);
        for (T& x : one) x = vt::uniform<T>(g, -4, 4);
        std::vector<const T*> pa(nn), po(nn);
        std::vector<T*> pc(nn);
        for (int q = 0; q < nn; ++q) {
          pa[q] = arr.data() + std::size_t(q) * count;
          po[q] = one.data() + q;
          pc[q] = out.data() + std::size_t(q) * count;
        }
        const int es = int(sizeof(T));
        VlkStatusCode st;
        if constexpr (sizeof(T) == 4)
          st = singleB ? vlkmMul_mam_32f_P(pa.data(), 0, es, n, n, po.data(), 0, n, n, pc.data(), 0, es, count)
                       : vlkmMul_mma_32f_P(po.data(), 0, n, n, pa.data(), 0, es, n, n, pc.data(), 0, es, count);
        else
          st = singleB ? vlkmMul_mam_64f_P(pa.data(), 0, es, n, n, po.data(), 0, n, n, pc.data(), 0, es, count)
                       : vlkmMul_mma_64f_P(po.data(), 0, n, n, pa.data(), 0, es, n, n, pc.data(), 0, es, count);
        const std::string what = std::string(singleB ? "mam" : "mma") + " n=" + std::to_string(n) +
                                 " count=" + std::to_string(count);
        ASSERT_EQ(st, vlkStatusOk) << what;
        int bad = 0;
        std::vector<T> p(n);
        for (int m = 0; m < count; ++m)
          for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
              for (int k = 0; k < n; ++k) {
                const T x = singleB ? pa[i * n + k][m] : one[i * n + k];
                const T y = singleB ? one[k * n + j] : pa[k * n + j][m];
                p[k] = x * y;
              }
              const T want = vt::mv::seqZero(p);
              if (!vt::sameBits(pc[i * n + j][m], want) && bad++ < 3)
                ADD_FAILURE() << what << " m=" << m << " (" << i << "," << j << ")";
            }
        EXPECT_EQ(out.back(), T(7)) << what;
      }
}

}  // namespace
