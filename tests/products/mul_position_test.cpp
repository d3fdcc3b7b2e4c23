// Long square-product runs on pointer-per-element arrays whose objects lie
// side by side (each element position its own array, ObjStride the element
// size). From a few megabytes of operands on, such runs go block by block of
// objects, one result position at a time; shorter runs go a group of objects
// at a time. Around both edges (the last count of the short order and the
// first of the long one, counts at, one short of and just past a whole number
// of blocks, a lane group plus one past it) every product keeps:
//   - the bits of the same call on the standard layout, element for element;
//   - on small integers (every sum exact), a naive loop's results.
#include <cstddef>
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
  // Object m in the standard layout (n*n elements, row-major).
  std::vector<T> standard() const {
    const std::size_t q = pos.size(), cnt = pos[0].size();
    std::vector<T> s(q * cnt);
    for (std::size_t m = 0; m < cnt; ++m)
      for (std::size_t k = 0; k < q; ++k) s[m * q + k] = pos[k][m];
    return s;
  }
};

template <class T>
VlkStatusCode callP(const char* nm, int n, Operand<T>& a, Operand<T>& b, Operand<T>& c, int count) {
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

TYPED_TEST(ProductPositionTest, LongRunEdgesKeepTheStandardBitsAndExactSums) {
  using T = TypeParam;
  const vt::ThreadCount serial(1);  // one road for the whole run
  std::mt19937 g(2024);
  for (const Form& fm : kForms)
    for (int n = 3; n <= 6; ++n)
      for (int count : edgeCounts<T>(n))
        for (bool exact : {false, true}) {
          const std::string what = std::string(fm.name) + " n=" + std::to_string(n) +
                                   " count=" + std::to_string(count) + (exact ? " integers" : " reals");
          const int ca = fm.arrA ? count : 1, cb = fm.arrB ? count : 1;
          Operand<T> a(n, ca), b(n, cb), c(n, count);
          std::uniform_int_distribution<int> small(-8, 8);
          std::uniform_real_distribution<T> real(T(-4), T(4));
          for (Operand<T>* x : {&a, &b})
            for (auto& p : x->pos)
              for (T& v : p) v = exact ? T(small(g)) : real(g);
          for (auto& p : c.pos)
            for (T& v : p) v = T(-7);
          ASSERT_EQ(callP<T>(fm.name, n, a, b, c, count), vlkStatusOk) << what;
          if (!exact) {
            const std::vector<T> sa = a.standard(), sb = b.standard();
            std::vector<T> sc(std::size_t(count) * n * n);
            ASSERT_EQ(callS<T>(fm.name, n, sa.data(), sb.data(), sc.data(), count), vlkStatusOk) << what;
            for (int m = 0; m < count; ++m)
              for (int q = 0; q < n * n; ++q)
                ASSERT_TRUE(sameBits(c.pos[q][m], sc[std::size_t(m) * n * n + q])) << what << " m=" << m << " q=" << q;
          } else {
            for (int m = 0; m < count; ++m) {
              const int ma = fm.arrA ? m : 0, mb = fm.arrB ? m : 0;
              for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                  T s = 0;
                  for (int k = 0; k < n; ++k)
                    s += a.pos[fm.ta ? k * n + i : i * n + k][ma] * b.pos[fm.tb ? j * n + k : k * n + j][mb];
                  ASSERT_EQ(c.pos[i * n + j][m], s) << what << " m=" << m << " i=" << i << " j=" << j;
                }
            }
          }
        }
}

}  // namespace
