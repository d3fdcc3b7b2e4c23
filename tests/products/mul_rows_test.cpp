// Square array products through pointer-per-element operands in two forms:
//
// Rows of element pointers (each row's elements next to each other, every
// object one object stride on), the rows of an object in order, reversed or
// shuffled and with or without gaps, so they are not one row stride apart.
// The result is placed apart from the sources (right up against B's first or
// last byte), over A or B, over B with its rows exchanged, shifted against B
// by an element, a row or an object, between B's rows, and over A and B at
// once; over A exchanged or shifted only where A is read transposed (a plain
// A is read row by row, so a result over it must keep its rows).
//
// One A by an array of B with each element position its own array of count
// elements: the result's arrays apart from B's (right up against them), over
// B, over B rotated by a position, between B's arrays, with A's elements
// among the result's arrays, at counts on each side of the lane groups.
//
// Each result against a loop in the test over a copy of the memory, object
// after object, each object's sources as they are when it starts, every sum
// from its first product in increasing k; every byte outside the results
// unchanged. The memory ends at a guard page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "vlkm.h"
#include "vt.h"

namespace {

// Element (r, c) of object m of an operand, as an element index into the pool.
using Where = std::function<std::ptrdiff_t(int m, int r, int c)>;

// The product object after object on `mem`, with `trans` A read transposed.
template <class T>
void reference(std::vector<T>& mem, int n, int count, bool trans, const Where& a, const Where& b, const Where& c) {
  std::vector<T> x(std::size_t(n) * n), y(x.size());
  for (int m = 0; m < count; ++m) {
    for (int i = 0; i < n; ++i)
      for (int k = 0; k < n; ++k) {
        x[std::size_t(i) * n + k] = trans ? mem[a(m, k, i)] : mem[a(m, i, k)];
        y[std::size_t(i) * n + k] = mem[b(m, i, k)];
      }
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        T s = x[std::size_t(i) * n] * y[j];
        for (int k = 1; k < n; ++k) s = s + x[std::size_t(i) * n + k] * y[std::size_t(k) * n + j];
        mem[c(m, i, j)] = s;
      }
  }
}

// Fills the pool with values of mixed magnitudes, calls `run`, and compares
// the whole pool with the reference on a copy.
template <class T, class Run>
void check(vt::Plain<T>& pool, int n, int count, bool trans, const Where& a, const Where& b, const Where& c, Run run,
           const std::string& what, std::mt19937& g) {
  std::vector<T> want(pool.size());
  for (std::size_t q = 0; q < pool.size(); ++q) {
    const T v = vt::uniform<T>(g, -4, 4) * T(g() % 3 == 0 ? 1024 : 1);
    pool.set(q, v);
    want[q] = v;
  }
  reference(want, n, count, trans, a, b, c);
  ASSERT_EQ(run(), vlkStatusOk) << what;
  int bad = 0;
  for (std::size_t q = 0; q < pool.size(); ++q)
    if (!vt::sameBits(pool.get(q), want[q]) && bad++ < 3)
      ADD_FAILURE() << what << " element " << q << " got " << pool.get(q) << " want " << want[q];
}

template <class T>
T** pointers(vt::Plain<T>& pool, int n, const Where& w, std::vector<T*>& v) {
  v.clear();
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) v.push_back(pool.data() + w(0, r, c));
  return v.data();
}

template <class T>
VlkStatusCode mulArrays(bool trans, const T** a, int oa, const T** b, int ob, T** c, int oc, int n, int count) {
  if constexpr (sizeof(T) == 4)
    return trans ? vlkmMul_tama_32f_P(a, 0, oa, n, n, b, 0, ob, n, n, c, 0, oc, count)
                 : vlkmMul_mama_32f_P(a, 0, oa, n, n, b, 0, ob, n, n, c, 0, oc, count);
  else
    return trans ? vlkmMul_tama_64f_P(a, 0, oa, n, n, b, 0, ob, n, n, c, 0, oc, count)
                 : vlkmMul_mama_64f_P(a, 0, oa, n, n, b, 0, ob, n, n, c, 0, oc, count);
}
template <class T>
VlkStatusCode mulOneA(bool trans, const T** a, const T** b, int ob, T** c, int oc, int n, int count) {
  if constexpr (sizeof(T) == 4)
    return trans ? vlkmMul_tma_32f_P(a, 0, n, n, b, 0, ob, n, n, c, 0, oc, count)
                 : vlkmMul_mma_32f_P(a, 0, n, n, b, 0, ob, n, n, c, 0, oc, count);
  else
    return trans ? vlkmMul_tma_64f_P(a, 0, n, n, b, 0, ob, n, n, c, 0, oc, count)
                 : vlkmMul_mma_64f_P(a, 0, n, n, b, 0, ob, n, n, c, 0, oc, count);
}

template <class T>
class MulRowsTest : public ::testing::Test {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(MulRowsTest, Types);

// ---- rows of element pointers -------------------------------------------------------------
enum class RowsAt { inOrder, reversed, shuffled };
enum class OnB { none, same, exchanged, shifted };
struct RowPlace {
  const char* what;
  int region;     // C in its own region: after B (1), between A and B (-1); 0: laid on A or B
  bool onA;       // laid on A (else on B)
  OnB on;         // how C's rows take A's or B's
  int shift;      // elements; kRow / kObj: a row or an object of the operand laid on
  bool transOnly; // only where A is read transposed
  bool sameAB;    // A and B the same memory
};
constexpr int kRow = 1000, kObj = 2000;

TYPED_TEST(MulRowsTest, RowPointersWhereverTheResultLies) {
  using T = TypeParam;
  const RowPlace places[] = {
      {"apart after B", 1, false, OnB::none, 0, false, false},
      {"apart before B", -1, false, OnB::none, 0, false, false},
      {"over A", 0, true, OnB::same, 0, false, false},
      {"over B", 0, false, OnB::same, 0, false, false},
      {"over B, rows exchanged", 0, false, OnB::exchanged, 0, false, false},
      {"B + 1 element", 0, false, OnB::shifted, 1, false, false},
      {"B + 1 row", 0, false, OnB::shifted, kRow, false, false},
      {"B - 1 row", 0, false, OnB::shifted, -kRow, false, false},
      {"B + 1 object", 0, false, OnB::shifted, kObj, false, false},
      {"B - 1 object + 1", 0, false, OnB::shifted, 1 - kObj, false, false},
      {"between B's rows", 0, false, OnB::shifted, 0, false, false},  // shift n, rows 2n apart
      {"over A, rows exchanged", 0, true, OnB::exchanged, 0, true, false},
      {"A + 1 element", 0, true, OnB::shifted, 1, true, false},
      {"over A and B", 0, true, OnB::same, 0, false, true},
  };
  std::mt19937 g(2101);
  for (bool trans : {false, true})
    for (int n : {4, 5, 6})
      for (RowsAt at : {RowsAt::inOrder, RowsAt::reversed, RowsAt::shuffled})
        for (int gap : {0, 1})
          for (const RowPlace& pl : places)
            for (int count : {1, 2, 3, 5}) {
              if (pl.transOnly && !trans) continue;
              const bool between = std::string(pl.what) == "between B's rows";
              if (between && gap == 0) continue;
              const int rowE = between ? 2 * n : n + gap, objE = n * rowE + gap;
              // Row r of an object at offset off[r] of its block.
              std::vector<int> off(n);
              std::iota(off.begin(), off.end(), 0);
              if (at == RowsAt::reversed) std::reverse(off.begin(), off.end());
              if (at == RowsAt::shuffled) std::shuffle(off.begin(), off.end(), g);
              for (int& o : off) o *= rowE;
              const std::ptrdiff_t span = std::ptrdiff_t(count) * objE, lead = 1 + gap;
              // A | C (before B) | B | C (after B), each region `span` long.
              const std::ptrdiff_t oa = lead, ob = pl.sameAB ? oa : oa + 2 * span + objE;
              const std::ptrdiff_t size = ob + 2 * span + (pl.region == 1 ? 0 : objE);
              vt::Plain<T> pool(std::size_t(size + (pl.region == 1 ? 0 : 1)));
              const auto rows = [&](std::ptrdiff_t base) {
                return Where([=](int m, int r, int c) { return base + std::ptrdiff_t(m) * objE + off[r] + c; });
              };
              const Where a = rows(oa), b = rows(ob);
              Where c;
              if (pl.region == 1) {
                c = rows(ob + span);
              } else if (pl.region == -1) {
                c = rows(ob - span);
              } else {
                const std::ptrdiff_t base = pl.onA ? oa : ob;
                std::ptrdiff_t sh = pl.shift == kRow ? rowE : pl.shift == -kRow ? -rowE : pl.shift;
                if (pl.shift == kObj) sh = objE;
                if (pl.shift == 1 - kObj) sh = 1 - objE;
                if (between) sh = n;
                if (pl.on == OnB::exchanged)
                  c = [=](int m, int r, int col) { return base + std::ptrdiff_t(m) * objE + off[(r + 1) % n] + col; };
                else
                  c = rows(base + sh);
              }
              const std::string what = std::string(trans ? "tama" : "mama") + " n=" + std::to_string(n) +
                                       " rows=" + std::to_string(int(at)) + " gap=" + std::to_string(gap) + " " +
                                       pl.what + " count=" + std::to_string(count);
              std::vector<T*> pa, pb, pc;
              const int obj = objE * int(sizeof(T));
              pointers(pool, n, a, pa);
              pointers(pool, n, b, pb);
              pointers(pool, n, c, pc);
              check<T>(
                  pool, n, count, trans, a, b, c,
                  [&] {
                    return mulArrays<T>(trans, const_cast<const T**>(pa.data()), obj,
                                        const_cast<const T**>(pb.data()), obj, pc.data(), obj, n, count);
                  },
                  what, g);
              if (::testing::Test::HasFailure()) return;
            }
}

// ---- one A by element arrays of B -----------------------------------------------------------
enum class ColPlace { apartAfter, apartBefore, overB, overBRotated, betweenB, aAmongC };
const char* name(ColPlace p) {
  const char* n[] = {"apart after B", "apart before B", "over B", "over B rotated", "between B's arrays",
                     "A among C's arrays"};
  return n[int(p)];
}

TYPED_TEST(MulRowsTest, OneAByElementArraysWhereverTheResultLies) {
  using T = TypeParam;
  std::mt19937 g(2102);
  for (bool trans : {false, true})
    for (int n : {3, 4, 5, 6})
      for (ColPlace pl : {ColPlace::apartAfter, ColPlace::apartBefore, ColPlace::overB, ColPlace::overBRotated,
                          ColPlace::betweenB, ColPlace::aAmongC})
        for (int count : {1, 2, 3, 4, 5, 7, 9, 17}) {
          const int nn = n * n;
          // B's arrays `stride` elements apart (twice count where C's lie between them).
          const std::ptrdiff_t stride = pl == ColPlace::betweenB || pl == ColPlace::aAmongC ? 2 * count : count;
          const std::ptrdiff_t region = stride * nn;
          // A's elements | C before B | B | C after B; A among C: C's arrays spaced
          // `stride` apart with A's elements in the gaps.
          const std::ptrdiff_t oa = 1, ob = oa + nn + region;
          const bool after = pl == ColPlace::apartAfter || pl == ColPlace::aAmongC;
          vt::Plain<T> pool(std::size_t(ob + region + (after ? region : 0)));
          std::vector<int> pb(nn), pc(nn), pa(nn);
          std::iota(pb.begin(), pb.end(), 0);
          std::shuffle(pb.begin(), pb.end(), g);
          std::iota(pc.begin(), pc.end(), 0);
          std::shuffle(pc.begin(), pc.end(), g);
          std::iota(pa.begin(), pa.end(), 0);
          std::shuffle(pa.begin(), pa.end(), g);
          const Where b = [=](int m, int r, int c) { return ob + pb[r * n + c] * stride + m; };
          Where a = [=](int, int r, int c) { return oa + pa[r * n + c]; };
          Where c;
          switch (pl) {
            case ColPlace::apartAfter: c = [=](int m, int r, int q) { return ob + region + pc[r * n + q] * count + m; }; break;
            case ColPlace::apartBefore: c = [=](int m, int r, int q) { return ob - region + pc[r * n + q] * count + m; }; break;
            case ColPlace::overB: c = b; break;
            case ColPlace::overBRotated: c = [=](int m, int r, int q) { return b(m, ((r * n + q) + 1) % nn / n, ((r * n + q) + 1) % nn % n); }; break;
            case ColPlace::betweenB: c = [=](int m, int r, int q) { return b(m, r, q) + count; }; break;
            case ColPlace::aAmongC:
              c = [=](int m, int r, int q) { return ob + region + pc[r * n + q] * stride + m; };
              a = [=](int, int r, int q) { return ob + region + pa[r * n + q] * stride + count; };
              break;
          }
          if (pl == ColPlace::aAmongC && count < 2) continue;  // no gap for A
          const std::string what = std::string(trans ? "tma" : "mma") + " n=" + std::to_string(n) + " " + name(pl) +
                                   " count=" + std::to_string(count);
          std::vector<T*> va, vb, vc;
          pointers(pool, n, a, va);
          pointers(pool, n, b, vb);
          pointers(pool, n, c, vc);
          const int e = int(sizeof(T));
          check<T>(
              pool, n, count, trans, a, b, c,
              [&] {
                return mulOneA<T>(trans, const_cast<const T**>(va.data()), const_cast<const T**>(vb.data()), e,
                                  vc.data(), e, n, count);
              },
              what, g);
          if (::testing::Test::HasFailure()) return;
        }
}

}  // namespace
