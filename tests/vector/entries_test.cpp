// Pointer-per-object arrays of 3- and 4-vectors whose entries point at the
// vectors themselves (offset 0), reached through an offset, or both in one
// call: vectors packed end to end or a gap apart, at byte-misaligned
// addresses, entries in order or reversed, runs of 1 to 13 objects (groups of
// lanes and their tails), cross products apart from their sources and over
// them. Small integers make every sum exact, so a loop in the test gives each
// result whatever the order; every byte around the objects stays as it was.
#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "vt.h"

namespace {

constexpr unsigned char kCanary = 0x5A;

// `count` vectors of N elements in one canary-filled block: vector m starts at
// byte shift + m * (N + gap) elements (or the reverse order of entries), and
// entry m points `off` bytes before its vector.
template <class T>
struct Vectors {
  int n, count, off;
  std::vector<unsigned char> mem;
  std::vector<std::size_t> at;  // byte position of vector m
  std::vector<T*> entries;
  Vectors(int n_, int count_, int shift, int gap, bool reversed, int off_, std::mt19937& g)
      : n(n_), count(count_), off(off_), mem(std::size_t(16 + shift + count_ * (n_ + gap) * int(sizeof(T)) + 16), kCanary) {
    for (int m = 0; m < count; ++m) {
      const int slot = reversed ? count - 1 - m : m;
      at.push_back(std::size_t(16 + shift + slot * (n + gap) * int(sizeof(T))));
      for (int i = 0; i < n; ++i) set(m, i, vt::smallInt<T>(g, -8, 8));
      entries.push_back(reinterpret_cast<T*>(mem.data() + at.back() - std::size_t(off)));
    }
  }
  T get(int m, int i) const {
    T v;
    std::memcpy(&v, mem.data() + at[std::size_t(m)] + std::size_t(i) * sizeof(T), sizeof(T));
    return v;
  }
  void set(int m, int i, T v) { std::memcpy(mem.data() + at[std::size_t(m)] + std::size_t(i) * sizeof(T), &v, sizeof(T)); }
  const T** cpp() { return const_cast<const T**>(entries.data()); }
  // Every byte outside the vectors still holds the canary.
  bool outsideIntact() const {
    std::vector<bool> inside(mem.size(), false);
    for (std::size_t p : at)
      for (std::size_t k = 0; k < std::size_t(n) * sizeof(T); ++k) inside[p + k] = true;
    for (std::size_t k = 0; k < mem.size(); ++k)
      if (!inside[k] && mem[k] != kCanary) return false;
    return true;
  }
};

struct Case {
  int shift, gap;
  bool reversed;
  int offA, offB, offD;  // in elements
};
const Case kCases[] = {
    {0, 0, false, 0, 0, 0}, {1, 0, false, 0, 0, 0}, {4, 1, false, 0, 0, 0}, {3, 0, true, 0, 0, 0},
    {0, 0, false, 1, 1, 1}, {1, 1, false, 0, 2, 0}, {2, 0, true, 1, 0, 0},  {0, 0, false, 0, 0, 1},
};
const int kCounts[] = {1, 2, 3, 4, 5, 9, 13};

template <class T, class F32, class F64>
auto pick(F32 f32, F64 f64) {
  if constexpr (sizeof(T) == 4) return f32;
  else return f64;
}

template <class T>
void dotsAndNorms() {
  vt::ThreadCount tc(1);
  std::mt19937 g(71);
  const int e = int(sizeof(T));
  for (int n : {3, 4})
    for (const Case& c : kCases)
      for (int count : kCounts) {
        Vectors<T> a(n, count, c.shift, c.gap, c.reversed, c.offA * e, g);
        Vectors<T> b(n, count, c.shift + 1, c.gap, !c.reversed, c.offB * e, g);
        const T y[4] = {T(3), T(-2), T(5), T(-7)};
        std::vector<T> r(std::size_t(count) + 2, T(-99)), rv(r), rn(r);
        ASSERT_EQ(pick<T>(vlkmDotProduct_vava_32f_L, vlkmDotProduct_vava_64f_L)(a.cpp(), a.off, e, b.cpp(), b.off, e,
                                                                                  r.data() + 1, n, count),
                  vlkStatusOk);
        ASSERT_EQ(pick<T>(vlkmDotProduct_vav_32f_L, vlkmDotProduct_vav_64f_L)(a.cpp(), a.off, e, y, e, rv.data() + 1, n, count),
                  vlkStatusOk);
        ASSERT_EQ(pick<T>(vlkmL2Norm_va_32f_L, vlkmL2Norm_va_64f_L)(a.cpp(), a.off, e, rn.data() + 1, n, count), vlkStatusOk);
        for (int m = 0; m < count; ++m) {
          double d = 0, dv = 0, s = 0;
          for (int i = 0; i < n; ++i) {
            d += double(a.get(m, i)) * double(b.get(m, i));
            dv += double(a.get(m, i)) * double(y[i]);
            s += double(a.get(m, i)) * double(a.get(m, i));
          }
          const std::string at = "n " + std::to_string(n) + " count " + std::to_string(count) + " m " + std::to_string(m) +
                                 " shift " + std::to_string(c.shift) + " offsets " + std::to_string(c.offA) + "/" +
                                 std::to_string(c.offB);
          EXPECT_TRUE(vt::sameBits(r[std::size_t(m) + 1], T(d))) << at;
          EXPECT_TRUE(vt::sameBits(rv[std::size_t(m) + 1], T(dv))) << at;
          EXPECT_TRUE(vt::sameBits(rn[std::size_t(m) + 1], T(std::sqrt(T(s))))) << at;
        }
        for (const auto* res : {&r, &rv, &rn}) {
          EXPECT_EQ((*res)[0], T(-99));
          EXPECT_EQ((*res)[std::size_t(count) + 1], T(-99));
        }
        EXPECT_TRUE(a.outsideIntact());
        EXPECT_TRUE(b.outsideIntact());
      }
}
TEST(VectorEntries, DotProductsAndNorms32f) { dotsAndNorms<float>(); }
TEST(VectorEntries, DotProductsAndNorms64f) { dotsAndNorms<double>(); }

template <class T>
T component(const T (&x)[3], const T (&y)[3], int i) {
  const int j = (i + 1) % 3, k = (i + 2) % 3;
  return T(T(x[j] * y[k]) - T(x[k] * y[j]));
}

// Every shape, the destination apart from the sources or over the first array.
template <class T>
void crossProducts() {
  vt::ThreadCount tc(1);
  enum Shape { VAVA, VAV, VVA };
  std::mt19937 g(72);
  const int e = int(sizeof(T));
  const T single[3] = {T(-3), T(2), T(6)};
  for (Shape s : {VAVA, VAV, VVA})
    for (const Case& c : kCases)
      for (int count : kCounts)
        for (bool over : {false, true}) {
          Vectors<T> a(3, count, c.shift, c.gap, c.reversed, c.offA * e, g);
          Vectors<T> b(3, count, c.shift + 2, c.gap, c.reversed, c.offB * e, g);
          Vectors<T> dsep(3, count, c.shift + 1, c.gap, !c.reversed, c.offD * e, g);
          Vectors<T>& src = s == VVA ? b : a;
          Vectors<T>& d = over ? src : dsep;
          std::vector<std::array<T, 3>> want(static_cast<std::size_t>(count));
          for (int m = 0; m < count; ++m) {
            T x[3], y[3];
            for (int i = 0; i < 3; ++i) {
              x[i] = s == VVA ? single[i] : a.get(m, i);
              y[i] = s == VAV ? single[i] : b.get(m, i);
            }
            for (int i = 0; i < 3; ++i) want[std::size_t(m)][std::size_t(i)] = component(x, y, i);
          }
          VlkStatusCode st;
          if (s == VAVA)
            st = pick<T>(vlkmCrossProduct_vava_32f_L, vlkmCrossProduct_vava_64f_L)(a.cpp(), a.off, e, b.cpp(), b.off, e,
                                                                                    d.entries.data(), d.off, e, count);
          else if (s == VAV)
            st = pick<T>(vlkmCrossProduct_vav_32f_L, vlkmCrossProduct_vav_64f_L)(a.cpp(), a.off, e, single, e,
                                                                                  d.entries.data(), d.off, e, count);
          else
            st = pick<T>(vlkmCrossProduct_vva_32f_L, vlkmCrossProduct_vva_64f_L)(single, e, b.cpp(), b.off, e,
                                                                                  d.entries.data(), d.off, e, count);
          ASSERT_EQ(st, vlkStatusOk);
          for (int m = 0; m < count; ++m)
            for (int i = 0; i < 3; ++i)
              EXPECT_TRUE(vt::sameBits(d.get(m, i), want[std::size_t(m)][std::size_t(i)]))
                  << "shape " << s << " count " << count << " over " << over << " m " << m << " i " << i << " shift "
                  << c.shift << " offsets " << c.offA << "/" << c.offB << "/" << c.offD;
          EXPECT_TRUE(a.outsideIntact());
          EXPECT_TRUE(b.outsideIntact());
          EXPECT_TRUE(dsep.outsideIntact());
        }
}
TEST(VectorEntries, CrossProducts32f) { crossProducts<float>(); }
TEST(VectorEntries, CrossProducts64f) { crossProducts<double>(); }

}  // namespace
