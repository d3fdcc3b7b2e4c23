// Standard-layout runs of square products at the general orders whose
// results lie over their sources: every result over its own A, over its own
// B, and results at another object stride than A, so that only the last one
// lies exactly over its A and the others cover part of theirs (one row of
// stride more) or lie apart from theirs (a whole object and a row more), and
// every result one row into its own A (over all its A but the first row, and
// the first row of the next A). The standard layout may take a run whose
// results lie apart from every source as a whole without testing each
// object; these runs must not go that way. Each against the
// pointer-per-object layout on the same memory (pointers at the same
// objects, which every object tests on its own) and against the general
// path's loops written out here, object by object on the same memory (an
// object whose results lie apart from its sources gets the same sums
// whatever road it takes), byte for byte over the whole buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "threads.h"
#include "vlkm.h"

namespace {

VlkStatusCode mulS(const float* a, int sa, const float* b, int sb, float* c, int sc, int n, int count) {
  const int r = n * 4;
  return vlkmMul_mama_32f(a, sa * 4, r, 4, n, n, b, sb * 4, r, 4, n, n, c, sc * 4, r, 4, count);
}
VlkStatusCode mulS(const double* a, int sa, const double* b, int sb, double* c, int sc, int n, int count) {
  const int r = n * 8;
  return vlkmMul_mama_64f(a, sa * 8, r, 8, n, n, b, sb * 8, r, 8, n, n, c, sc * 8, r, 8, count);
}
VlkStatusCode mulL(const float** a, const float** b, float** c, int n, int count) {
  const int r = n * 4;
  return vlkmMul_mama_32f_L(a, 0, r, 4, n, n, b, 0, r, 4, n, n, c, 0, r, 4, count);
}
VlkStatusCode mulL(const double** a, const double** b, double** c, int n, int count) {
  const int r = n * 8;
  return vlkmMul_mama_64f_L(a, 0, r, 8, n, n, b, 0, r, 8, n, n, c, 0, r, 8, count);
}
// The general path's loops on one n x n object at element offsets a, b, c
// of the pool, reading and writing it as they go: rows in blocks of four by
// pairs of columns (each sum from +0 in ascending k), the odd last column of
// a block alone, then the rows left over: three by running sums a column at
// a time, one or two element by element by the even/odd split.
template <class T>
void generalLoops(std::vector<T>& p, int a, int b, int c, int n) {
  auto A = [&](int i, int k) { return p[std::size_t(a + i * n + k)]; };
  auto B = [&](int k, int j) { return p[std::size_t(b + k * n + j)]; };
  auto C = [&](int i, int j) -> T& { return p[std::size_t(c + i * n + j)]; };
  const int r4 = n / 4 * 4, left = n - r4;
  for (int i = 0; i < r4; i += 4)
    for (int j = 0; j < n; j += 2) {
      const int cols = j + 1 < n ? 2 : 1;
      T s[2][4] = {};
      for (int k = 0; k < n; ++k)
        for (int q = 0; q < cols; ++q)
          for (int r = 0; r < 4; ++r) s[q][r] = s[q][r] + A(i + r, k) * B(k, j + q);
      for (int q = 0; q < cols; ++q)
        for (int r = 0; r < 4; ++r) C(i + r, j + q) = s[q][r];
    }
  if (left > 2) {
    for (int j = 0; j < n; ++j) {
      T s[3] = {};
      for (int k = 0; k < n; ++k)
        for (int r = 0; r < left; ++r) s[r] = s[r] + A(r4 + r, k) * B(k, j);
      for (int r = 0; r < left; ++r) C(r4 + r, j) = s[r];
    }
    return;
  }
  for (int i = r4; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      T e = T(0), o = T(0);
      for (int k = 0; k + 1 < n; k += 2) e = e + A(i, k) * B(k, j), o = o + A(i, k + 1) * B(k + 1, j);
      T v = n >= 2 ? e + o : e;
      if (n % 2) v = v + A(i, n - 1) * B(n - 1, j);
      C(i, j) = v;
    }
}

enum class Over { ownA, ownB, lastA, lastAFar, rowIntoA };

template <class T>
class MulRunsTest : public ::testing::Test {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(MulRunsTest, Types);

TYPED_TEST(MulRunsTest, ResultsOverTheirSourcesAsEachObjectAlone) {
  using T = TypeParam;
  // Objects over the sources of others are taken in their order by one
  // thread; chunks of a team would take them in another.
  const vt::ThreadCount serial(1);
  std::mt19937 g(7);
  std::uniform_real_distribution<T> real(T(-3), T(3));
  for (int n : {7, 8, 9, 12, 16})
    for (int count : {3, 5})
      for (Over over : {Over::ownA, Over::ownB, Over::lastA, Over::lastAFar, Over::rowIntoA}) {
        const int e = n * n;
        // Offsets in elements: A after room for results that start below it, B after A.
        const int shift = over == Over::lastA ? n : over == Over::lastAFar ? e + n : 0;
        const int sa = e, sb = e, sc = e + shift;
        const int aAt = count * (e + n), bAt = aAt + count * e + n;
        const int cAt = over == Over::ownB ? bAt : over == Over::rowIntoA ? aAt + n : aAt - (count - 1) * shift;
        std::vector<T> pool(std::size_t(bAt + count * e + 2 * n));
        for (T& v : pool) v = real(g);
        std::vector<T> ref = pool, loops = pool;
        const std::string what = "n=" + std::to_string(n) + " count=" + std::to_string(count) +
                                 " over=" + std::to_string(int(over));
        ASSERT_EQ(mulS(pool.data() + aAt, sa, pool.data() + bAt, sb, pool.data() + cAt, sc, n, count), vlkStatusOk)
            << what;
        std::vector<const T*> pa, pb;
        std::vector<T*> pc;
        for (int m = 0; m < count; ++m) {
          pa.push_back(ref.data() + aAt + m * sa);
          pb.push_back(ref.data() + bAt + m * sb);
          pc.push_back(ref.data() + cAt + m * sc);
        }
        ASSERT_EQ(mulL(pa.data(), pb.data(), pc.data(), n, count), vlkStatusOk) << what;
        ASSERT_EQ(std::memcmp(pool.data(), ref.data(), pool.size() * sizeof(T)), 0) << what;
        for (int m = 0; m < count; ++m) generalLoops(loops, aAt + m * sa, bAt + m * sb, cAt + m * sc, n);
        ASSERT_EQ(std::memcmp(loops.data(), pool.data(), pool.size() * sizeof(T)), 0) << what << " (loops)";
      }
}

}  // namespace
