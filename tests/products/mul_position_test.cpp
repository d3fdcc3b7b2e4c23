// Long square-product runs on pointer-per-element arrays whose objects lie
// side by side (each element position its own array, ObjStride the element
// size). From a few megabytes of operands on, such runs go block by block of
// objects, one result position at a time; shorter runs go a group of objects
// at a time. Around both edges (the last count of the short order and the
// first of the long one, counts at, one short of and just past a whole number
// of blocks, a lane group plus one past it) every product keeps:
//   - the bits of the same call on the standard layout, element for element;
//   - on small integers (every sum exact), a naive loop's results.
// Order-6 arrays by arrays go tile by tile of the result over blocks of
// objects from 16 objects up to 16 MiB of operands: the same two checks
// around those edges, and NaN payloads as the untiled roads give them.
// Order-4 arrays of a transposed A: a result written over A, and NaN payloads
// the same at every run length up to the long-run edge.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "product_cases.h"
#include "threads.h"
#include "vlkm.h"

namespace {

using vt::prod::Form;
const Form kForms[] = {
    {"mama", true, true, false, false}, {"mata", true, true, false, true},  {"tama", true, true, true, false},
    {"tata", true, true, true, true},   {"tam", true, false, true, false},  {"mta", false, true, false, true},
};

// Operands of one call: each operand's element arrays (position q = row-major
// index of the stored matrix), count objects in each array (one for a single).
template <class T>
struct Operand {
  std::vector<std::vector<T>> pos;
  std::vector<T*> ptrs;
  Operand(int n, int objects) : pos(std::size_t(n) * n, std::vector<T>(std::size_t(objects))) {
    for (auto& p : pos) ptrs.push_back(p.data());
  }
  const T** cpp() { return const_cast<const T**>(ptrs.data()); }
  T& at(int q, int m) { return pos[std::size_t(q)][std::size_t(m)]; }
  int positions() const { return int(pos.size()); }
  int objects() const { return int(pos[0].size()); }
  // Object m in the standard layout (n*n elements, row-major).
  std::vector<T> standard() const {
    const std::size_t q = pos.size(), cnt = pos[0].size();
    std::vector<T> s(q * cnt);
    for (std::size_t m = 0; m < cnt; ++m)
      for (std::size_t k = 0; k < q; ++k) s[m * q + k] = pos[k][m];
    return s;
  }
};

// The same operand with its element arrays one after the other in one block
// (the spans of the operands of a call then lie apart, as the long and the
// tiled orders ask; arrays of their own may interleave on the heap).
// With a stride, array q starts q*stride elements into the block.
template <class T>
struct Packed {
  std::vector<T> block;
  std::vector<T*> ptrs;
  int nn, cnt;
  Packed(int n, int objects, std::size_t stride = 0)
      : block(std::size_t(n) * n * (stride ? stride : std::size_t(objects))), nn(n * n), cnt(objects) {
    for (int q = 0; q < nn; ++q) ptrs.push_back(block.data() + std::size_t(q) * (stride ? stride : std::size_t(objects)));
  }
  const T** cpp() { return const_cast<const T**>(ptrs.data()); }
  T& at(int q, int m) { return ptrs[std::size_t(q)][m]; }
  int positions() const { return nn; }
  int objects() const { return cnt; }
  std::vector<T> standard() const {
    std::vector<T> s(std::size_t(nn) * cnt);
    for (int m = 0; m < cnt; ++m)
      for (int k = 0; k < nn; ++k) s[std::size_t(m) * nn + k] = ptrs[std::size_t(k)][m];
    return s;
  }
};

template <class T, class O>
VlkStatusCode callP(const char* nm, int n, O& a, O& b, O& c, int count) {
  const int e = sizeof(T);
  const std::string f = nm;
#define VT_P(fam, args) \
  if (f == #fam) {      \
    if constexpr (sizeof(T) == 4) return vlkmMul_##fam##_32f_P args; else return vlkmMul_##fam##_64f_P args; }
  VT_P(mama, (a.cpp(), 0, e, n, n, b.cpp(), 0, e, n, n, c.ptrs.data(), 0, e, count))
  VT_P(mata, (a.cpp(), 0, e, n, n, b.cpp(), 0, e, n, n, c.ptrs.data(), 0, e, count))
  VT_P(tama, (a.cpp(), 0, e, n, n, b.cpp(), 0, e, n, n, c.ptrs.data(), 0, e, count))
  VT_P(tata, (a.cpp(), 0, e, n, n, b.cpp(), 0, e, n, n, c.ptrs.data(), 0, e, count))
  VT_P(tam, (a.cpp(), 0, e, n, n, b.cpp(), 0, n, n, c.ptrs.data(), 0, e, count))
  VT_P(mta, (a.cpp(), 0, n, n, b.cpp(), 0, e, n, n, c.ptrs.data(), 0, e, count))
#undef VT_P
  return -1;
}

template <class T>
VlkStatusCode callS(const char* nm, int n, const T* a, const T* b, T* c, int count) {
  const int e = sizeof(T), row = n * e, obj = n * row;
  const std::string f = nm;
#define VT_S(fam, args) \
  if (f == #fam) {      \
    if constexpr (sizeof(T) == 4) return vlkmMul_##fam##_32f args; else return vlkmMul_##fam##_64f args; }
  VT_S(mama, (a, obj, row, e, n, n, b, obj, row, e, n, n, c, obj, row, e, count))
  VT_S(mata, (a, obj, row, e, n, n, b, obj, row, e, n, n, c, obj, row, e, count))
  VT_S(tama, (a, obj, row, e, n, n, b, obj, row, e, n, n, c, obj, row, e, count))
  VT_S(tata, (a, obj, row, e, n, n, b, obj, row, e, n, n, c, obj, row, e, count))
  VT_S(tam, (a, obj, row, e, n, n, b, row, e, n, n, c, obj, row, e, count))
  VT_S(mta, (a, row, e, n, n, b, obj, row, e, n, n, c, obj, row, e, count))
#undef VT_S
  return -1;
}

template <class T>
bool sameBits(T x, T y) {
  return std::memcmp(&x, &y, sizeof(T)) == 0;
}

// Counts around the edges of the long order for order n: the first count
// taken as long (8 MiB over the 3*n*n elements of an object, rounded down) and
// the one before it, a whole number of 2048-object blocks, one short of it and
// one past it, and a group of four objects plus one past it.
template <class T>
std::vector<int> edgeCounts(int n) {
  const std::size_t perObject = std::size_t(3) * n * n * sizeof(T), bytes = std::size_t(8) << 20;
  const int first = int(bytes / perObject);
  const int blocks = (first / 2048 + 1) * 2048;
  return {first - 1, first, blocks - 1, blocks, blocks + 1, blocks + 5};
}

template <class T>
class ProductPositionTest : public ::testing::Test {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(ProductPositionTest, Types);

// One run of form fm at order n over count objects, operands of kind O: on
// reals, the bits of the same call on the standard layout; on small integers,
// a naive loop's sums.
template <class T, class O = Operand<T>>
void checkRun(const Form& fm, int n, int count, bool exact, std::mt19937& g) {
  const std::string what = std::string(fm.name) + " n=" + std::to_string(n) + " count=" + std::to_string(count) +
                           (exact ? " integers" : " reals");
  const int ca = fm.arrA ? count : 1, cb = fm.arrB ? count : 1;
  O a(n, ca), b(n, cb), c(n, count);
  std::uniform_int_distribution<int> small(-8, 8);
  std::uniform_real_distribution<T> real(T(-4), T(4));
  for (O* x : {&a, &b})
    for (int q = 0; q < x->positions(); ++q)
      for (int m = 0; m < x->objects(); ++m) x->at(q, m) = exact ? T(small(g)) : real(g);
  for (int q = 0; q < c.positions(); ++q)
    for (int m = 0; m < count; ++m) c.at(q, m) = T(-7);
  ASSERT_EQ(callP<T>(fm.name, n, a, b, c, count), vlkStatusOk) << what;
  if (!exact) {
    const std::vector<T> sa = a.standard(), sb = b.standard();
    std::vector<T> sc(std::size_t(count) * n * n);
    ASSERT_EQ(callS<T>(fm.name, n, sa.data(), sb.data(), sc.data(), count), vlkStatusOk) << what;
    for (int m = 0; m < count; ++m)
      for (int q = 0; q < n * n; ++q)
        ASSERT_TRUE(sameBits(c.at(q, m), sc[std::size_t(m) * n * n + q])) << what << " m=" << m << " q=" << q;
  } else {
    for (int m = 0; m < count; ++m) {
      const int ma = fm.arrA ? m : 0, mb = fm.arrB ? m : 0;
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
          T s = 0;
          for (int k = 0; k < n; ++k) s += a.at(fm.ta ? k * n + i : i * n + k, ma) * b.at(fm.tb ? j * n + k : k * n + j, mb);
          ASSERT_EQ(c.at(i * n + j, m), s) << what << " m=" << m << " i=" << i << " j=" << j;
        }
    }
  }
}

// Each run twice: element arrays of their own (wherever the heap puts them),
// and the arrays of each operand in one block, so that the operands surely lie
// apart and the long order surely runs.
TYPED_TEST(ProductPositionTest, LongRunEdgesKeepTheStandardBitsAndExactSums) {
  using T = TypeParam;
  const vt::ThreadCount serial(1);  // one road for the whole run
  std::mt19937 g(2024);
  for (const Form& fm : kForms)
    for (int n = 3; n <= 6; ++n)
      for (int count : edgeCounts<T>(n))
        for (bool exact : {false, true}) {
          checkRun<T>(fm, n, count, exact, g);
          checkRun<T, Packed<T>>(fm, n, count, exact, g);
        }
}

// Order-6 arrays by arrays go in tiles of the result from 16 objects on, up to
// 16 MiB of operands, in blocks of 512 objects. Counts around those edges: one
// short of the first tiled count, it and one past it, one block and a lane
// group around it, two blocks and a tail, and the last tiled count and the
// first past it.
template <class T>
std::vector<int> tileCounts() {
  const int past = int((std::size_t(16) << 20) / (std::size_t(3) * 36 * sizeof(T)));
  return {15, 16, 17, 511, 512, 513, 516, 1030, past - 1, past};
}

TYPED_TEST(ProductPositionTest, TileRunEdgesKeepTheStandardBitsAndExactSums) {
  using T = TypeParam;
  const vt::ThreadCount serial(1);
  std::mt19937 g(77);
  for (const Form& fm : kForms)
    if (fm.arrA && fm.arrB)
      for (int count : tileCounts<T>())
        for (bool exact : {false, true}) checkRun<T, Packed<T>>(fm, 6, count, exact, g);
}

// The bits of v in hex, for the failure messages.
template <class T>
std::string bitsOf(T v) {
  std::uint64_t b = 0;
  std::memcpy(&b, &v, sizeof(T));
  char t[24];
  std::snprintf(t, sizeof t, "%016llx", static_cast<unsigned long long>(b));
  return t;
}
// A quiet NaN of the type with payload p.
template <class T>
T quietNaN(unsigned p) {
  T v;
  if constexpr (sizeof(T) == 4) {
    const std::uint32_t bits = 0x7fc00000u | p;
    std::memcpy(&v, &bits, 4);
  } else {
    const std::uint64_t bits = 0x7ff8000000000000ull | p;
    std::memcpy(&v, &bits, 8);
  }
  return v;
}

// Which payload an operation on two NaNs passes on is left to the compiled
// code, so a road that stands in for another must give NaN results their
// bits on that other road. One case: a run of `count` objects on the road
// under test and one of `other` objects on the road it stands in for, over
// copies of the objects from `from` on; objects with NaNs of different
// payloads in A's row 0 and B's column 0 (and a few more) keep, bit for bit,
// the results of the same objects in the other run.
struct NaNCase {
  int count, other, from;
};
template <class T>
void checkNaNRoads(const Form& fm, int n, const NaNCase& k, std::mt19937& g) {
  std::uniform_real_distribution<T> real(T(-4), T(4));
  const std::string what = std::string(fm.name) + " n=" + std::to_string(n) + " count=" + std::to_string(k.count) +
                           " from=" + std::to_string(k.from);
  Packed<T> a(n, k.count), b(n, k.count), c(n, k.count);
  for (Packed<T>* x : {&a, &b})
    for (T& v : x->block) v = real(g);
  for (int m : {k.from + 3, k.from + 6}) {
    for (int t = 0; t < n; ++t) {
      a.at(t, m) = quietNaN<T>(0x11u + unsigned(t));      // row 0 of A as stored
      b.at(t * n, m) = quietNaN<T>(0x22u + unsigned(t));  // column 0 of B as stored
    }
    a.at(3 * n + 2, m) = quietNaN<T>(0x33u);
    b.at(2 * n + n - 2, m) = quietNaN<T>(0x44u);
  }
  // A single source is read at object 0 only: it gets the NaNs of object 3.
  for (Packed<T>* x : {fm.arrA ? nullptr : &a, fm.arrB ? nullptr : &b})
    if (x != nullptr)
      for (int q = 0; q < n * n; ++q) x->at(q, 0) = x->at(q, k.from + 3);
  ASSERT_EQ(callP<T>(fm.name, n, a, b, c, k.count), vlkStatusOk) << what;
  // The other run over the objects from `from` on, copied.
  Packed<T> ua(n, k.other), ub(n, k.other), uc(n, k.other);
  const int span = k.other < k.count - k.from ? k.other : k.count - k.from;
  for (int q = 0; q < n * n; ++q)
    for (int m = 0; m < k.other; ++m) {
      const int src = k.from + (m < span ? m : m % span);
      ua.at(q, m) = a.at(q, fm.arrA ? src : 0);
      ub.at(q, m) = b.at(q, fm.arrB ? src : 0);
    }
  ASSERT_EQ(callP<T>(fm.name, n, ua, ub, uc, k.other), vlkStatusOk) << what;
  const int checked = span < 1030 ? span : 1030;
  int nans = 0;
  for (int m = 0; m < checked; ++m)
    for (int q = 0; q < n * n; ++q) {
      nans += c.at(q, k.from + m) != c.at(q, k.from + m);
      ASSERT_TRUE(sameBits(c.at(q, k.from + m), uc.at(q, m)))
          << what << " m=" << k.from + m << " q=" << q << " " << bitsOf(c.at(q, k.from + m)) << " against "
          << bitsOf(uc.at(q, m));
    }
  EXPECT_GT(nans, 0) << what;
}

// A tiled block with a NaN result is done again on the road the run would
// take without tiles: tiled runs against a short one (across the lanes) and,
// past the long-run edge, against the first count past the tiled ones
// (position by position), NaNs in the first and the second block.
TYPED_TEST(ProductPositionTest, TiledBlocksWithNaNsKeepTheBitsOfTheUntiledRoads) {
  using T = TypeParam;
  const vt::ThreadCount serial(1);
  constexpr int n = 6;
  const int past = tileCounts<T>().back();
  const int longFirst = int((std::size_t(8) << 20) / (std::size_t(3) * n * n * sizeof(T)));
  const NaNCase cases[] = {{600, 12, 0}, {600, 12, 528}, {past - 1, past, 0}};
  std::mt19937 g(5);
  for (const Form& fm : kForms) {
    if (!(fm.arrA && fm.arrB)) continue;
    for (const NaNCase& k : cases) {
      ASSERT_TRUE(k.count < past && k.count >= 16 && (k.other < 16 || k.other >= past));
      ASSERT_TRUE((k.count >= longFirst) == (k.other >= longFirst));
      checkNaNRoads<T>(fm, n, k, g);
    }
  }
}

// Order-4 arrays of a transposed A: counts from 16 objects up to the last one
// before the long-run edge, all across the lanes with A read whole first.
template <class T>
int lastAcross4() {
  return int((std::size_t(8) << 20) / (std::size_t(3) * 16 * sizeof(T))) - 1;
}
bool transposedArrayA(const Form& fm) { return fm.arrA && fm.ta; }

// The result written over a source (C's element arrays the source's), at
// order 4 from short runs to past the long-run edge: position (i, j) of C
// overwrites the source's stored (i, j), which a transposed A reads as
// a(j, i) and B as b(i, j) for every row of C, so those are read whole before
// the first store (a plain A row by row: row i of C overwrites only row i).
// Against the standard layout on separate copies.
TYPED_TEST(ProductPositionTest, ResultOverASourceKeepsTheStandardBits) {
  using T = TypeParam;
  const vt::ThreadCount serial(1);
  constexpr int n = 4;
  std::mt19937 g(31);
  std::uniform_real_distribution<T> real(T(-4), T(4));
  for (const Form& fm : kForms)
    for (bool overA : {true, false}) {
      if (!(overA ? fm.arrA : fm.arrB)) continue;
      for (int count : {5, 16, 40, 1031, lastAcross4<T>() + 2}) {
        const std::string what = std::string(fm.name) + (overA ? " over A" : " over B") + " count=" + std::to_string(count);
        Packed<T> a(n, fm.arrA ? count : 1), b(n, fm.arrB ? count : 1);
        for (Packed<T>* x : {&a, &b})
          for (T& v : x->block) v = real(g);
        const std::vector<T> sa = a.standard(), sb = b.standard();
        std::vector<T> sc(std::size_t(count) * n * n);
        ASSERT_EQ(callS<T>(fm.name, n, sa.data(), sb.data(), sc.data(), count), vlkStatusOk) << what;
        Packed<T>& c = overA ? a : b;
        ASSERT_EQ(callP<T>(fm.name, n, a, b, c, count), vlkStatusOk) << what;
        for (int m = 0; m < count; ++m)
          for (int q = 0; q < n * n; ++q)
            ASSERT_TRUE(sameBits(c.at(q, m), sc[std::size_t(m) * n * n + q])) << what << " m=" << m << " q=" << q;
      }
    }
}

// Runs of 16, 40 and nearly the last count before the long-run edge (whole
// lane groups: a last object on its own takes the one-object road, NaN
// payloads its own) against runs of 12 objects: a faster road for some of those counts (A read row by row
// where the result lies apart, say) must give NaN results the bits the road
// that reads A whole gives them. NaNs in the first objects, in the middle of
// a run and near the end of a long one.
TYPED_TEST(ProductPositionTest, TransposedAWithNaNsKeepTheirBitsAcrossRunLengths) {
  using T = TypeParam;
  const vt::ThreadCount serial(1);
  const int last = lastAcross4<T>() / 4 * 4;  // no object left over past the lane groups
  const NaNCase cases[] = {{16, 12, 0}, {40, 12, 20}, {last, 12, last - 12}};
  std::mt19937 g(6);
  for (const Form& fm : kForms)
    if (transposedArrayA(fm))
      for (const NaNCase& k : cases) checkNaNRoads<T>(fm, 4, k, g);
}

// Element arrays a multiple of 4 KiB apart meet in the same level-1 cache
// sets; runs of 256 objects on with more than eight arrays in one set go in
// blocks copied onto the stack, each block on the run's own road. The same
// operands laid with arrays 4 KiB apart (crowded) and a line further apart
// (spread, not copied) give the same bits, NaN payloads included, at counts
// around the first copied count, around whole blocks (24 KiB over 3*n*n
// arrays a line apart) with a lane tail, and past the long-run edge; on reals
// the bits of the standard layout, on small integers a naive loop's sums.
template <class T>
std::vector<int> crowdedCounts(int n) {
  const int lanes = 16 / int(sizeof(T));
  const int block = int((24576 / (3 * n * n) - 64) / int(sizeof(T))) / lanes * lanes;
  const int longFirst = int((std::size_t(8) << 20) / (std::size_t(3) * n * n * sizeof(T)));
  return {255, 256, 257, 4 * block, 4 * block + 1, 4 * block + lanes + 1, longFirst + 3};
}
template <class T>
std::size_t strideOf(int objects, bool crowd) {
  const std::size_t page = 4096 / sizeof(T), line = 64 / sizeof(T);
  return (std::size_t(objects) + page - 1) / page * page + (crowd ? 0 : line);
}

TYPED_TEST(ProductPositionTest, CrowdedArraysKeepTheBitsOfSpreadOnes) {
  using T = TypeParam;
  const vt::ThreadCount serial(1);
  std::mt19937 g(8);
  std::uniform_real_distribution<T> real(T(-4), T(4));
  std::uniform_int_distribution<int> small(-8, 8);
  for (const Form& fm : kForms) {
    if (!(fm.arrA && fm.arrB)) continue;
    for (int n = 3; n <= 6; ++n)
      for (int count : crowdedCounts<T>(n))
        for (bool exact : {false, true}) {
          if (count > 4000 && (exact || n != 4)) continue;  // one long run per form and type
          const std::string what = std::string(fm.name) + " n=" + std::to_string(n) + " count=" +
                                   std::to_string(count) + (exact ? " integers" : " reals");
          Packed<T> a(n, count, strideOf<T>(count, true)), b(n, count, strideOf<T>(count, true)),
              c(n, count, strideOf<T>(count, true));
          Packed<T> sa(n, count, strideOf<T>(count, false)), sb(n, count, strideOf<T>(count, false)),
              sc(n, count, strideOf<T>(count, false));
          for (int q = 0; q < n * n; ++q)
            for (int m = 0; m < count; ++m) {
              sa.at(q, m) = a.at(q, m) = exact ? T(small(g)) : real(g);
              sb.at(q, m) = b.at(q, m) = exact ? T(small(g)) : real(g);
            }
          if (!exact)  // NaNs of different payloads in A's row 0 and B's column 0 of two objects
            for (int m : {3, count - 7})
              for (int t = 0; t < n; ++t) {
                sa.at(t, m) = a.at(t, m) = quietNaN<T>(0x11u + unsigned(t));
                sb.at(t * n, m) = b.at(t * n, m) = quietNaN<T>(0x22u + unsigned(t));
              }
          ASSERT_EQ(callP<T>(fm.name, n, a, b, c, count), vlkStatusOk) << what;
          ASSERT_EQ(callP<T>(fm.name, n, sa, sb, sc, count), vlkStatusOk) << what;
          const std::vector<T> ra = a.standard(), rb = b.standard();
          std::vector<T> rc(std::size_t(count) * n * n);
          ASSERT_EQ(callS<T>(fm.name, n, ra.data(), rb.data(), rc.data(), count), vlkStatusOk) << what;
          int nans = 0;
          for (int m = 0; m < count; ++m)
            for (int i = 0; i < n; ++i)
              for (int j = 0; j < n; ++j) {
                const int q = i * n + j;
                nans += c.at(q, m) != c.at(q, m);
                ASSERT_TRUE(sameBits(c.at(q, m), sc.at(q, m)))
                    << what << " m=" << m << " q=" << q << " " << bitsOf(c.at(q, m)) << " against " << bitsOf(sc.at(q, m));
                if (exact) {
                  T e = 0;
                  for (int k = 0; k < n; ++k)
                    e += a.at(fm.ta ? k * n + i : i * n + k, m) * b.at(fm.tb ? j * n + k : k * n + j, m);
                  ASSERT_EQ(c.at(q, m), e) << what << " m=" << m << " i=" << i << " j=" << j;
                } else if (m != 3 && m != count - 7) {
                  ASSERT_TRUE(sameBits(c.at(q, m), rc[std::size_t(m) * n * n + q])) << what << " m=" << m << " q=" << q;
                }
              }
          if (!exact) {
            EXPECT_GT(nans, 0) << what;
          }
        }
  }
}

}  // namespace
