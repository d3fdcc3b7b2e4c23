// Arrays of 2x2 products with the result apart from the sources or written
// over the elements of one of them: every result is the product of the
// sources as they were before the call, also where it overwrites them. A
// result one row on from a source overlaps it: its elements are then formed
// one after the other, each from the sources as the elements before it left
// them. Dense elements and element strides, rows and objects with gaps or
// packed, with and without an object whose sources hold a NaN (such an
// object, its result apart, takes the loops of the runtime sizes). Each result
// against a loop in the test on a copy of the sources.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "vlkm.h"

namespace {

enum class Over { none, a, b, aRow, bRow };

struct Case {
  int el;  // element stride in elements
  Over over;
  int nanObject;  // object whose A holds a NaN, or -1
  bool packed = false;  // rows and objects without gaps
};

template <class T>
VlkStatusCode mulMama(const T* a, int s1, int r1, int e1, const T* b, int s2, int r2, int e2, T* c, int sd, int rd,
                      int ed, int count) {
  if constexpr (sizeof(T) == 4) return vlkmMul_mama_32f(a, s1, r1, e1, 2, 2, b, s2, r2, e2, 2, 2, c, sd, rd, ed, count);
  else return vlkmMul_mama_64f(a, s1, r1, e1, 2, 2, b, s2, r2, e2, 2, 2, c, sd, rd, ed, count);
}

template <class T>
void runCase(const Case& k) {
  constexpr int count = 11;
  const int row = (k.packed ? 2 : 3) * k.el, obj = 2 * row + (k.packed ? 0 : 1);  // gaps after rows and objects
  const std::size_t per = std::size_t(obj) * count + std::size_t(row);
  std::vector<T> mem(3 * per);
  for (std::size_t q = 0; q < mem.size(); ++q) mem[q] = T(int(q * 37 % 23) - 11) / T(8);
  const std::size_t aAt = 0, bAt = per;
  const std::size_t cAt = k.over == Over::a      ? aAt
                          : k.over == Over::b    ? bAt
                          : k.over == Over::aRow ? aAt + std::size_t(row)
                          : k.over == Over::bRow ? bAt + std::size_t(row)
                                                 : 2 * per;
  const bool shifted = k.over == Over::aRow || k.over == Over::bRow;
  const auto at = [&](std::size_t base, int m, int r, int c) { return base + std::size_t(m) * obj + r * row + c * k.el; };
  if (k.nanObject >= 0) mem[at(aAt, k.nanObject, 1, 0)] = std::numeric_limits<T>::quiet_NaN();

  const std::vector<T> was = mem;
  std::vector<T> want = mem;
  for (int m = 0; m < count; ++m)
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) {
        T s = T(0);
        const std::vector<T>& from = shifted ? want : was;
        for (int k2 = 0; k2 < 2; ++k2) s = s + from[at(aAt, m, i, k2)] * from[at(bAt, m, k2, j)];
        want[at(cAt, m, i, j)] = s;
      }

  const int e = int(sizeof(T)), eb = k.el * e;
  T* p = mem.data();
  ASSERT_EQ(mulMama<T>(p + aAt, obj * e, row * e, eb, p + bAt, obj * e, row * e, eb, p + cAt, obj * e, row * e, eb,
                       count),
            vlkStatusOk);
  for (std::size_t q = 0; q < mem.size(); ++q) {
    if (std::isnan(want[q])) {
      EXPECT_TRUE(std::isnan(mem[q])) << "element " << q;
    } else {
      EXPECT_EQ(std::memcmp(&mem[q], &want[q], sizeof(T)), 0)
          << "element " << q << ": " << mem[q] << " want " << want[q] << " (el " << k.el << ", over "
          << int(k.over) << ", NaN object " << k.nanObject << ")";
    }
  }
}

const Case kCases[] = {
    {1, Over::none, -1},       {1, Over::a, -1},          {1, Over::b, -1},         {2, Over::none, -1},
    {2, Over::a, -1},          {2, Over::b, -1},          {1, Over::a, 4},          {1, Over::b, 0},
    {2, Over::a, 10},          {2, Over::none, 5},        {1, Over::aRow, -1},      {1, Over::bRow, -1},
    {2, Over::aRow, -1},       {1, Over::none, -1, true}, {1, Over::a, -1, true},   {1, Over::b, -1, true},
    {1, Over::none, 3, true},  {1, Over::aRow, -1, true}, {1, Over::bRow, -1, true}, {1, Over::a, 7, true},
};

TEST(MulOrder2Test, OverASourceTheProductOfTheSourcesAsTheyWereFloat) {
  for (const Case& k : kCases) runCase<float>(k);
}
TEST(MulOrder2Test, OverASourceTheProductOfTheSourcesAsTheyWereDouble) {
  for (const Case& k : kCases) runCase<double>(k);
}

}  // namespace
