// Pointer-per-object lists read as standard arrays where their entries step
// evenly. The split of a chunk: every whole group whose entries step by one
// packed object in both lists goes to the stepped kernel (when the first group
// does), with the entries of each group it takes checked against the run it
// belongs to, every other object once to the list kernel, in order; lists laid
// out in order, with one entry moved at the edges of groups and runs, in two
// halves, reversed, padded, shared, shuffled. The two-list dot product of
// 3-vectors on such lists: the bits of the list road on the same objects
// scattered (NaNs with payloads where two meet included, one and two
// threads), the value of a reference loop, and destinations over the sources
// as the group-by-group order of reads and writes gives them.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "vector/stepped.h"
#include "vt.h"

namespace {

using vlkm::idx;

// ---- the split of a chunk -----------------------------------------------------------------
enum class Lay { InOrder, Moved, Halves, Reversed, Padded, Shared, Shuffled };
struct ListCase {
  const char* name;
  Lay a, b;
  int at;  // the moved entry, or where the second half starts
};
const ListCase kLists[] = {
    {"both in order", Lay::InOrder, Lay::InOrder, 0},   {"a moved at 0", Lay::Moved, Lay::InOrder, 0},
    {"a moved at 1", Lay::Moved, Lay::InOrder, 1},      {"b moved at 3", Lay::InOrder, Lay::Moved, 3},
    {"a moved at 4", Lay::Moved, Lay::InOrder, 4},      {"b moved at 9", Lay::InOrder, Lay::Moved, 9},
    {"a moved at 16", Lay::Moved, Lay::InOrder, 16},    {"a halves at 6", Lay::Halves, Lay::InOrder, 6},
    {"b halves at 8", Lay::InOrder, Lay::Halves, 8},    {"both halves at 13", Lay::Halves, Lay::Halves, 13},
    {"a reversed", Lay::Reversed, Lay::InOrder, 0},      {"b padded", Lay::InOrder, Lay::Padded, 0},
    {"a shared", Lay::Shared, Lay::InOrder, 0},          {"both shuffled", Lay::Shuffled, Lay::Shuffled, 0},
};
const int kCounts[] = {1, 2, 3, 4, 5, 7, 8, 9, 13, 16, 17, 33, 64, 67};

// Entries of a list of `count` objects of `obj` bytes from `base` laid out as `lay`.
std::vector<std::uintptr_t> entries(Lay lay, int count, int at, std::uintptr_t base, std::uintptr_t obj) {
  std::vector<std::uintptr_t> e(static_cast<std::size_t>(count));
  for (int m = 0; m < count; ++m) e[std::size_t(m)] = base + std::uintptr_t(m) * obj;
  std::mt19937 g{unsigned(count)};
  switch (lay) {
    case Lay::Moved:
      if (at < count) e[std::size_t(at)] += 4 * obj * std::uintptr_t(count);
      break;
    case Lay::Halves:
      for (int m = at; m < count; ++m) e[std::size_t(m)] += 2 * obj * std::uintptr_t(count) + obj / 3;
      break;
    case Lay::Reversed:
      std::reverse(e.begin(), e.end());
      break;
    case Lay::Padded:
      for (int m = 0; m < count; ++m) e[std::size_t(m)] = base + std::uintptr_t(m) * (obj + 4);
      break;
    case Lay::Shared:
      std::fill(e.begin(), e.end(), base);
      break;
    case Lay::Shuffled:
      std::shuffle(e.begin(), e.end(), g);
      break;
    default:
      break;
  }
  return e;
}

// Whether the group at k of both lists steps by one packed object (the test's own reading).
bool packedGroup(const std::vector<std::uintptr_t>& a, const std::vector<std::uintptr_t>& b, int k, int g,
                 std::uintptr_t obj) {
  for (int j = 1; j < g; ++j)
    if (a[std::size_t(k + j)] != a[std::size_t(k)] + std::uintptr_t(j) * obj ||
        b[std::size_t(k + j)] != b[std::size_t(k)] + std::uintptr_t(j) * obj)
      return false;
  return true;
}

template <int G>
void splitCase(const ListCase& c, int count, std::uintptr_t obj) {
  const std::vector<std::uintptr_t> ea = entries(c.a, count, c.at, 0x10000, obj);
  const std::vector<std::uintptr_t> eb = entries(c.b, count, c.at, 0x90000, obj);
  const std::array<const void*, 2> pp{ea.data(), eb.data()};
  const std::string what = std::string(c.name) + " count " + std::to_string(count) + " group " + std::to_string(G);
  // 0: not reached, 1: stepped, 2: listed.
  std::vector<int> road(std::size_t(count), 0);
  idx next = 0;  // objects are handed out in order
  auto listed = [&](idx s, idx l) {
    EXPECT_EQ(s, next) << what;
    EXPECT_EQ(s % G, 0) << what << ": a listed range starts inside a group";
    for (idx m = s; m < s + l; ++m) road[std::size_t(m)] = 2;
    next = s + l;
    return vlkStatusOk;
  };
  auto fits = [&](const std::array<std::uintptr_t, 2>& st) { return st[0] == obj && st[1] == obj; };
  auto steppedRun = [&](idx m, idx end, const std::array<std::uintptr_t, 2>& st) {
    EXPECT_EQ(st[0], obj) << what;
    EXPECT_EQ(st[1], obj) << what;
    return vlkm::stepped::run<G, 2>(pp, st, m, end, [&](idx at, idx r) {
      EXPECT_EQ(at, next) << what;
      for (int j = 0; j < G; ++j) {
        // Every object the stepped kernel reaches from the run's base is the list's own.
        EXPECT_EQ(ea[std::size_t(at + j)], ea[std::size_t(m)] + std::uintptr_t(r + j) * obj) << what << " object " << at + j;
        EXPECT_EQ(eb[std::size_t(at + j)], eb[std::size_t(m)] + std::uintptr_t(r + j) * obj) << what << " object " << at + j;
        road[std::size_t(at + j)] = 1;
      }
      next = at + G;
    });
  };
  const VlkStatusCode st = vlkm::stepped::evenRuns<G, 2>(count, pp, fits, listed, steppedRun);
  EXPECT_EQ(st, vlkStatusOk) << what;
  EXPECT_EQ(next, count) << what;
  // Where intended: every packed group when the first group is one, else none.
  const int full = count / G * G;
  const bool first = full > 0 && packedGroup(ea, eb, 0, G, obj);
  for (int m = 0; m < count; ++m) {
    const bool packed = first && m < full && packedGroup(ea, eb, m / G * G, G, obj);
    EXPECT_EQ(road[std::size_t(m)], packed ? 1 : 2) << what << " object " << m;
  }
}

TEST(SteppedLists, WholeGroupsThatStepByOnePackedObjectGoStepped) {
  for (const ListCase& c : kLists)
    for (int count : kCounts) {
      splitCase<4>(c, count, 12);
      splitCase<2>(c, count, 24);
    }
}

// Steps of 2^32 bytes and more are never taken as even.
TEST(SteppedLists, FarStepsAreNotEven) {
  for (std::uintptr_t step : {std::uintptr_t(1) << 32, (std::uintptr_t(1) << 32) + 12, std::uintptr_t(0) - (std::uintptr_t(1) << 32)}) {
    std::vector<std::uintptr_t> e;
    for (int m = 0; m < 4; ++m) e.push_back(std::uintptr_t(0x10000) + std::uintptr_t(m) * step);
    std::uintptr_t st = 0;
    EXPECT_FALSE(vlkm::groupSteps<4>(e.data(), 0, st)) << step;
  }
  std::vector<std::uintptr_t> e{0x10000, 0x10000 - 12, 0x10000 - 24, 0x10000 - 36};
  std::uintptr_t st = 0;
  EXPECT_TRUE(vlkm::groupSteps<4>(e.data(), 0, st));
  EXPECT_EQ(st, std::uintptr_t(0) - 12);
}

// ---- the dot product on such lists ----------------------------------------------------------
template <class T>
VlkStatusCode dotL(const T** a, const T** b, T* d, int count) {
  const int e = int(sizeof(T));
  if constexpr (sizeof(T) == 4) return vlkmDotProduct_vava_32f_L(a, 0, e, b, 0, e, d, 3, count);
  else return vlkmDotProduct_vava_64f_L(a, 0, e, b, 0, e, d, 3, count);
}

enum class Vals { Finite, SomeNan, AllNan, Specials };
template <class T>
T valueOf(Vals v, std::mt19937& g) {
  auto nan = [&] {
    vt::Bits<T> b = vt::bits(std::numeric_limits<T>::quiet_NaN()) | (vt::Bits<T>(g()) & vt::Bits<T>(0xfffff));
    if (g() & 1) b |= vt::Bits<T>(1) << (8 * sizeof(T) - 1);
    return vt::fromBits<T>(b);
  };
  switch (v) {
    case Vals::SomeNan: return g() % 4 == 0 ? nan() : vt::uniform<T>(g, -4, 4);
    case Vals::AllNan: return nan();
    case Vals::Specials: {
      const std::vector<T> s = vt::specials<T>();
      return g() % 2 ? s[g() % s.size()] : nan();
    }
    default: return vt::uniform<T>(g, -4, 4);
  }
}

// `count` 3-vectors in one dense block (entries in order, one object apart),
// and the same objects each in a place of its own (irregular gaps).
template <class T>
struct Pair {
  std::vector<T> dense, apart;
  std::vector<const T*> inOrder, scattered;
  Pair(int count, Vals v, unsigned seed) : dense(std::size_t(3 * count)), apart(std::size_t(8 * count + 8)) {
    std::mt19937 g(seed);
    for (T& x : dense) x = valueOf<T>(v, g);
    std::size_t at = 1;
    for (int m = 0; m < count; ++m) {
      std::memcpy(&apart[at], &dense[std::size_t(3 * m)], 3 * sizeof(T));
      inOrder.push_back(&dense[std::size_t(3 * m)]);
      scattered.push_back(&apart[at]);
      at += 4 + std::size_t(m % 3 == 1);
    }
  }
};

// Which NaN's payload survives where two meet is the compiled code's choice:
// the stepped road states the optimised build's; a sanitizer build (compiled
// at -O1) has other choices on the list road, so there a NaN has only to stay a NaN.
using vt::kOptimisedPayloads;

template <class T>
void sameAsListRoad(int count, Vals v, const char* layout) {
  Pair<T> a(count, v, unsigned(count) * 3u + 1u), b(count, v, unsigned(count) * 7u + 2u);
  const std::string what = std::string(vt::typeName<T>()) + " " + layout + " count " + std::to_string(count) +
                           " values " + std::to_string(int(v));
  std::vector<const T*> la = a.inOrder, lb = b.inOrder;
  if (std::string(layout) == "b moved at the middle" && count > 2) {
    // b's middle object in a place of its own: the lists step evenly around it.
    lb[std::size_t(count / 2)] = b.scattered[std::size_t(count / 2)];
  } else if (std::string(layout) == "second half elsewhere") {
    for (int m = count / 2; m < count; ++m) la[std::size_t(m)] = a.scattered[std::size_t(m)];
  }
  for (int threads : {1, 2}) {
    vt::ThreadCount tc(threads);
    std::vector<T> even(static_cast<std::size_t>(count)), list(static_cast<std::size_t>(count));
    ASSERT_EQ(dotL<T>(la.data(), lb.data(), even.data(), count), vlkStatusOk) << what;
    ASSERT_EQ(dotL<T>(a.scattered.data(), b.scattered.data(), list.data(), count), vlkStatusOk) << what;
    for (int m = 0; m < count; ++m) {
      const T e = even[std::size_t(m)], l = list[std::size_t(m)];
      EXPECT_TRUE(vt::sameBits(e, l) || (!kOptimisedPayloads && std::isnan(e) && std::isnan(l)))
          << what << " threads " << threads << " object " << m << ": " << even[std::size_t(m)] << " vs "
          << list[std::size_t(m)];
      if (v == Vals::Finite) {
        // The reference loop: products and the sequential sum, each rounded.
        const T* x = &a.dense[std::size_t(3 * m)];
        const T* y = &b.dense[std::size_t(3 * m)];
        const T ref = T(T(T(x[0] * y[0]) + T(x[1] * y[1])) + T(x[2] * y[2]));
        EXPECT_TRUE(vt::sameBits(even[std::size_t(m)], ref)) << what << " object " << m;
      }
    }
  }
}

template <class T>
void allCases() {
  for (const char* layout : {"in order", "b moved at the middle", "second half elsewhere"})
    for (Vals v : {Vals::Finite, Vals::SomeNan, Vals::AllNan, Vals::Specials})
      for (int count : {1, 3, 4, 5, 7, 8, 9, 17, 64, 257, 1001, 3001}) sameAsListRoad<T>(count, v, layout);
}
TEST(SteppedDot, GivesTheListRoadsBitsFloat) { allCases<float>(); }
TEST(SteppedDot, GivesTheListRoadsBitsDouble) { allCases<double>(); }

// Destinations over the sources: each group of L objects (four floats, two
// doubles) is read before its results are stored, the objects after the last
// whole group one at a time, as the reference loop below does.
template <class T>
void overSources(int count, int dstAt, bool overA) {
  constexpr int L = 16 / int(sizeof(T));
  std::mt19937 g(unsigned(count + dstAt));
  std::vector<T> a(std::size_t(3 * count + 8)), b(std::size_t(3 * count + 8));
  for (T& x : a) x = vt::smallInt<T>(g);
  for (T& x : b) x = vt::smallInt<T>(g);
  std::vector<T> ra = a, rb = b;
  std::vector<const T*> la, lb;
  for (int m = 0; m < count; ++m) {
    la.push_back(&a[std::size_t(3 * m)]);
    lb.push_back(&b[std::size_t(3 * m)]);
  }
  T* dst = (overA ? a.data() : b.data()) + dstAt;
  T* rdst = (overA ? ra.data() : rb.data()) + dstAt;
  auto dot = [&](int m) {
    const T* x = &ra[std::size_t(3 * m)];
    const T* y = &rb[std::size_t(3 * m)];
    return T(T(T(x[0] * y[0]) + T(x[1] * y[1])) + T(x[2] * y[2]));
  };
  int m = 0;
  for (; m + L <= count; m += L) {
    T r[L];
    for (int l = 0; l < L; ++l) r[l] = dot(m + l);
    for (int l = 0; l < L; ++l) rdst[m + l] = r[l];
  }
  for (; m < count; ++m) rdst[m] = dot(m);
  vt::ThreadCount tc(1);
  ASSERT_EQ(dotL<T>(la.data(), lb.data(), dst, count), vlkStatusOk);
  for (std::size_t k = 0; k < a.size(); ++k) {
    EXPECT_TRUE(vt::sameBits(a[k], ra[k])) << vt::typeName<T>() << " count " << count << " at " << dstAt << " a " << k;
    EXPECT_TRUE(vt::sameBits(b[k], rb[k])) << vt::typeName<T>() << " count " << count << " at " << dstAt << " b " << k;
  }
}
TEST(SteppedDot, DestinationOverTheSourcesKeepsTheGroupOrder) {
  for (int count : {4, 5, 9, 17, 64, 67})
    for (int at : {0, 1, 3, 5})
      for (bool overA : {true, false}) {
        overSources<float>(count, at, overA);
        overSources<double>(count, at, overA);
      }
}

}  // namespace
