// An array of A by one B through pointer-per-element operands whose objects
// lie side by side (ObjStride the element size), the result apart from the
// sources: the run goes in blocks of 4096 objects, one row of the result at a
// time over the block; a block with a NaN result is done again on the road
// the run would take otherwise. Checked here:
//   - where that order is taken: from 16 objects on, an array of A (plain or
//     transposed) by one B, the result apart from both;
//   - results against a loop in the test (sums from the first product, k
//     increasing) for every object, first and last of a run, around block
//     edges, with lane rests and past the long-run edge, every element
//     around the result's arrays unchanged;
//   - NaN payloads: those of the roads it stands in for (across the lanes,
//     position by position past the long-run edge), block by block.
// Arrays of A by arrays of B at order 6, the result apart, go in 3x3 tiles of
// the result over blocks of 512 objects while sources and result take less
// than 20 MiB, position by position beyond (past the long-run edge, 8 MiB,
// a tiled block with a NaN result is done again position by position):
//   - the counts that go tile by tile;
//   - results against a loop around the long-run and tile edges, with a
//     partial last block, every element around the result's arrays unchanged;
//   - NaN blocks: the bits of the position-by-position road.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "matvec_cases.h"
#include "products/product_kernels.h"
#include "products/product_square.h"
#include "threads.h"
#include "values.h"
#include "vlkm.h"

namespace {

using vlkm::idx;
using vlkm::ListedMatP;
using vlkm::Single;
using vlkm::Trans;

using vt::sameBits;
// A quiet NaN of the type with payload p.
template <class T>
T quietNaN(unsigned p) {
  if constexpr (sizeof(T) == 4) return vt::fromBits<T>(0x7fc00000u | p);
  else return vt::fromBits<T>(0x7ff8000000000000ull | p);
}

// One operand's element arrays in one block, each array of `objects`
// elements with `gap` guard elements before and after it.
template <class T>
struct Arrays {
  std::vector<T> block;
  std::vector<T*> ptrs;
  int cnt, gap;
  Arrays(int n, int objects, T guard, int gapElems = 1)
      : block(std::size_t(n) * n * (objects + 2 * gapElems), guard), cnt(objects), gap(gapElems) {
    for (int q = 0; q < n * n; ++q) ptrs.push_back(block.data() + std::size_t(q) * (objects + 2 * gapElems) + gapElems);
  }
  const T** cpp() { return const_cast<const T**>(ptrs.data()); }
  T& at(int q, int m) { return ptrs[std::size_t(q)][m]; }
  template <int N>
  ListedMatP<T, N, N> listed() const {
    ListedMatP<T, N, N> l;
    for (int q = 0; q < N * N; ++q) l.e[q] = reinterpret_cast<char*>(ptrs[std::size_t(q)]);
    l.obj = sizeof(T);
    return l;
  }
};

// ---- where the order is taken ---------------------------------------------------------
enum class Place { apart, overA, insideA, besideB };
struct RoadCase {
  const char* what;
  int count;
  Place place;
  bool want;
};

TEST(RowRunRoad, TakenFromSixteenObjectsWithTheResultApart) {
  constexpr int n = 4;
  const RoadCase cases[] = {
      {"15 objects", 15, Place::apart, false},   {"16 objects", 16, Place::apart, true},
      {"17 objects", 17, Place::apart, true},    {"5000 objects", 5000, Place::apart, true},
      {"over A", 5000, Place::overA, false},     {"between A's arrays", 5000, Place::insideA, false},
      {"over B's one object", 5000, Place::besideB, false},
  };
  for (const RoadCase& k : cases) {
    // A's arrays two apart: C's may go in the gaps.
    Arrays<double> a(n, 2 * k.count, 0.0), b(n, 1, 0.0), c(n, k.count, 0.0);
    ListedMatP<double, n, n> la = a.listed<n>(), lb = b.listed<n>(), lc = c.listed<n>();
    for (int q = 0; q < n * n; ++q) {
      if (k.place == Place::overA) lc.e[q] = la.e[q];
      if (k.place == Place::insideA) lc.e[q] = la.e[q] + k.count * idx(sizeof(double));
      if (k.place == Place::besideB && q == 0) lc.e[q] = lb.e[5];
    }
    const Single<ListedMatP<double, n, n>> sb{lb};
    EXPECT_EQ(vlkm::prod::byRows(la, sb, lc, k.count), k.want) << k.what;
    EXPECT_EQ(vlkm::prod::byRows(Trans<ListedMatP<double, n, n>>{la}, sb, lc, k.count), k.want) << k.what;
    EXPECT_EQ(vlkm::prod::byRows(la, Trans<Single<ListedMatP<double, n, n>>>{sb}, lc, k.count), k.want) << k.what;
    // Arrays of B, or a single A, keep their roads.
    EXPECT_FALSE(vlkm::prod::byRows(la, lb, lc, k.count)) << k.what;
    EXPECT_FALSE(vlkm::prod::byRows(Single<ListedMatP<double, n, n>>{la}, lb, lc, k.count)) << k.what;
  }
}

// ---- results through the exports ------------------------------------------------------
struct Form {
  const char* name;
  bool ta, tb;
};
const Form kForms[] = {{"mam", false, false}, {"mat", false, true}, {"tam", true, false}, {"tat", true, true}};

// One B, or arrays of B when b holds more than one object.
template <class T>
VlkStatusCode call(const Form& f, int n, Arrays<T>& a, Arrays<T>& b, Arrays<T>& c, int count) {
  const int e = sizeof(T);
  const std::string nm = f.name;
#define VT_AS(fam)                                                                                                  \
  if (nm == #fam) {                                                                                                 \
    if constexpr (sizeof(T) == 4) {                                                                                 \
      if (b.cnt > 1)                                                                                                \
        return vlkmMul_##fam##a_32f_P(a.cpp(), 0, e, n, n, b.cpp(), 0, e, n, n, c.ptrs.data(), 0, e, count);        \
      return vlkmMul_##fam##_32f_P(a.cpp(), 0, e, n, n, b.cpp(), 0, n, n, c.ptrs.data(), 0, e, count);              \
    } else {                                                                                                        \
      if (b.cnt > 1)                                                                                                \
        return vlkmMul_##fam##a_64f_P(a.cpp(), 0, e, n, n, b.cpp(), 0, e, n, n, c.ptrs.data(), 0, e, count);        \
      return vlkmMul_##fam##_64f_P(a.cpp(), 0, e, n, n, b.cpp(), 0, n, n, c.ptrs.data(), 0, e, count);              \
    }                                                                                                               \
  }
  VT_AS(mam)
  VT_AS(mat)
  VT_AS(tam)
  VT_AS(tat)
#undef VT_AS
  return -1;
}

template <class T>
class RowRunTest : public ::testing::Test {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(RowRunTest, Types);

// The first count taken as long (8 MiB over the 3*n*n elements of an object).
template <class T>
int longFirst(int n) {
  return int((std::size_t(8) << 20) / (std::size_t(3) * n * n * sizeof(T)));
}

// Failures (reported, at most three) of the results of a run against a loop
// (sums from the first product, k increasing; B's object m, or its one
// object), and of the guards around C's arrays.
template <class T>
int againstLoop(const std::string& what, const Form& f, int n, Arrays<T>& a, Arrays<T>& b, Arrays<T>& c, int count,
                T guard) {
  int bad = 0;
  std::vector<T> p(n);
  for (int m = 0; m < count; ++m)
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        for (int k = 0; k < n; ++k)
          p[k] = a.at(f.ta ? k * n + i : i * n + k, m) * b.at(f.tb ? j * n + k : k * n + j, b.cnt > 1 ? m : 0);
        const T want = vt::mv::seqFirst(p);
        if (!sameBits(c.at(i * n + j, m), want) && bad++ < 3)
          ADD_FAILURE() << what << " m=" << m << " (" << i << "," << j << ") got " << c.at(i * n + j, m) << " want "
                        << want;
      }
  for (int q = 0; q < n * n; ++q)
    if ((!sameBits(c.at(q, -1), guard) || !sameBits(c.at(q, count), guard)) && bad++ < 3)
      ADD_FAILURE() << what << " a guard of array " << q << " changed";
  return bad;
}

TYPED_TEST(RowRunTest, ResultsAgainstALoopFirstToLastObject) {
  using T = TypeParam;
  const vt::ThreadCount serial(1);
  std::mt19937 g(41);
  std::uniform_real_distribution<T> real(T(-4), T(4));
  const T guard = T(-1234.5);
  for (const Form& f : kForms)
    for (int n = 3; n <= 6; ++n)
      for (int count : {16, 17, 18, 19, 4095, 4096, 4097, 8199, longFirst<T>(n) + 3}) {
        if (count > 9000 && n != 3 && n != 6) continue;  // the long run at the orders' ends
        const std::string what = std::string(f.name) + " n=" + std::to_string(n) + " count=" + std::to_string(count);
        Arrays<T> a(n, count, guard), b(n, 1, guard), c(n, count, guard);
        // Mixed magnitudes, so that another order of the sums shows.
        for (int q = 0; q < n * n; ++q) {
          for (int m = 0; m < count; ++m) a.at(q, m) = real(g) * T(g() % 3 == 0 ? 1024 : 1);
          b.at(q, 0) = real(g);
        }
        ASSERT_EQ(call<T>(f, n, a, b, c, count), vlkStatusOk) << what;
        if (againstLoop(what, f, n, a, b, c, count, guard)) return;
      }
}

// NaNs of different payloads in A's row 0 (as stored: each sum of row 0 of C
// meets N of them) at the first objects and around the edge of the first
// block, none in the last block; the run row by row against the roads it
// stands in for on the same operands (the sums of the strided kernels),
// result for result: across the lanes, and position by position as past the
// long-run edge.
template <class T, int N>
void nanBlocks(std::mt19937& g) {
  using Sums = vlkm::prod::RowSums<vlkm::prod::kOrders3456, vlkm::prod::General::Running>;
  std::uniform_real_distribution<T> real(T(-4), T(4));
  constexpr int count = 8200;  // two blocks and a rest, whole lane groups
  Arrays<T> a(N, count, T(0)), b(N, 1, T(0)), c(N, count, T(0)), w(N, count, T(0));
  for (int q = 0; q < N * N; ++q) {
    for (int m = 0; m < count; ++m) a.at(q, m) = real(g);
    b.at(q, 0) = real(g);
  }
  for (int s : {0, 1, 4095, 4099})
    for (int t = 0; t < N; ++t) a.at(t, s) = quietNaN<T>(0x11u + unsigned(t));
  const auto la = a.template listed<N>();
  const Single<ListedMatP<T, N, N>> sb{b.template listed<N>()};
  const auto lc = c.template listed<N>(), lw = w.template listed<N>();
  for (bool byPosition : {false, true}) {
    vlkm::prod::rowRun<N, Sums>(la, sb, lc, count, byPosition);
    if (byPosition) vlkm::prod::positionRun<N, Sums>(la, sb, lw, count);
    else vlkm::prod::acrossRun<N, Sums>(la, sb, lw, count);
    int nans = 0;
    for (int m = 0; m < count; ++m)
      for (int q = 0; q < N * N; ++q) {
        nans += c.at(q, m) != c.at(q, m);
        ASSERT_TRUE(sameBits(c.at(q, m), w.at(q, m)))
            << "n=" << N << " byPosition=" << byPosition << " m=" << m << " q=" << q;
      }
    EXPECT_GE(nans, 4 * N) << "n=" << N;
  }
}

TYPED_TEST(RowRunTest, NaNBlocksKeepTheBitsOfTheRoadsTheyStandIn) {
  std::mt19937 g(43);
  nanBlocks<TypeParam, 3>(g);
  nanBlocks<TypeParam, 4>(g);
  nanBlocks<TypeParam, 5>(g);
  nanBlocks<TypeParam, 6>(g);
}

// ---- arrays by arrays at order 6 ---------------------------------------------------------
// The count from which sources and result (3 * 36 elements an object) fill
// 20 MiB: tiles below it.
template <class T>
idx tileEdge() {
  return idx((std::size_t(20) << 20) / (std::size_t(3) * 36 * sizeof(T)));
}

TEST(TileRunRoad, TakenFromSixteenObjectsBelowTwentyMiB) {
  struct Case {
    const char* what;
    idx count;
    bool dbl, want;
  };
  const Case cases[] = {
      {"15 doubles", 15, true, false},
      {"16 doubles", 16, true, true},
      {"past the long-run edge (8 MiB)", 9710, true, true},
      {"past 16 MiB", 19419, true, true},
      {"one below the edge", tileEdge<double>() - 1, true, true},
      {"at the edge", tileEdge<double>(), true, false},
      {"10^6 doubles", 1000000, true, false},
      {"16 floats", 16, false, true},
      {"floats one below the edge", tileEdge<float>() - 1, false, true},
      {"floats at the edge", tileEdge<float>(), false, false},
  };
  for (const Case& k : cases) {
    const bool tiles = k.dbl ? vlkm::prod::tileCount<6, double>(k.count) : vlkm::prod::tileCount<6, float>(k.count);
    EXPECT_EQ(tiles, k.want) << k.what;
  }
}

template <class T>
void arraysByArrays(const Form& f, int count, std::mt19937& g) {
  constexpr int n = 6;
  const T guard = T(-1234.5);
  std::uniform_real_distribution<T> real(T(-4), T(4));
  const std::string what = std::string(f.name) + "a" + (sizeof(T) == 4 ? " 32f" : " 64f") + " count=" + std::to_string(count);
  Arrays<T> a(n, count, guard), b(n, count, guard), c(n, count, guard);
  for (int q = 0; q < n * n; ++q)
    for (int m = 0; m < count; ++m) {
      a.at(q, m) = real(g) * T(g() % 3 == 0 ? 1024 : 1);
      b.at(q, m) = real(g);
    }
  ASSERT_EQ(call<T>(f, n, a, b, c, count), vlkStatusOk) << what;
  againstLoop(what, f, n, a, b, c, count, guard);
}

TYPED_TEST(RowRunTest, ArraysByArraysOfOrderSixAgainstALoop) {
  using T = TypeParam;
  const vt::ThreadCount serial(1);
  std::mt19937 g(47);
  // Below and past the long-run edge, past 16 MiB, and on both sides of the
  // tile edge; each leaves a partial last block and most a lane rest.
  const int longFirst6 = longFirst<T>(6), edge = int(tileEdge<T>());
  const int counts[] = {16, 515, longFirst6 - 1, longFirst6 + 1, (16 << 20) / (3 * 36 * int(sizeof(T))) + 3,
                        edge - 1, edge, edge + 1};
  for (const Form& f : kForms)
    for (int count : counts) {
      arraysByArrays<T>(f, count, g);
      if (::testing::Test::HasFailure()) return;
    }
}

// NaNs of different payloads in row 0 of A and column 0 of B (each sum of
// row 0 and of column 0 of C meets several of them) at the first objects,
// around the first block edge and in the partial last block, none in the
// blocks between: tile by tile as past the long-run edge against position by
// position on the same operands, result for result.
template <class T>
void tileNaNBlocks(std::mt19937& g) {
  constexpr int N = 6;
  using Sums = vlkm::prod::RowSums<vlkm::prod::kOrders3456, vlkm::prod::General::Running>;
  std::uniform_real_distribution<T> real(T(-4), T(4));
  constexpr int count = 2100;  // four blocks and a partial one, whole lane groups
  Arrays<T> a(N, count, T(0)), b(N, count, T(0)), c(N, count, T(0)), w(N, count, T(0));
  for (int q = 0; q < N * N; ++q)
    for (int m = 0; m < count; ++m) {
      a.at(q, m) = real(g);
      b.at(q, m) = real(g);
    }
  for (int s : {0, 3, 511, 512, 2097})
    for (int t = 0; t < N; ++t) {
      a.at(t, s) = quietNaN<T>(0x11u + unsigned(t));
      b.at(t * N, s) = quietNaN<T>(0x31u + unsigned(t));
    }
  const auto la = a.template listed<N>(), lb = b.template listed<N>();
  const auto lc = c.template listed<N>(), lw = w.template listed<N>();
  vlkm::prod::tileRun<N, Sums>(la, lb, lc, count, true);
  vlkm::prod::positionRun<N, Sums>(la, lb, lw, count);
  int nans = 0;
  for (int m = 0; m < count; ++m)
    for (int q = 0; q < N * N; ++q) {
      nans += c.at(q, m) != c.at(q, m);
      ASSERT_TRUE(sameBits(c.at(q, m), w.at(q, m))) << "m=" << m << " q=" << q;
    }
  EXPECT_GE(nans, 5 * (2 * N - 1));
}

TYPED_TEST(RowRunTest, TiledNaNBlocksKeepTheBitsOfPositionByPosition) {
  std::mt19937 g(53);
  tileNaNBlocks<TypeParam>(g);
}

}  // namespace
