// Standard-layout runs of square products at the general orders whose
// results lie over their sources: every result over its own A, over its own
// B, and results at another object stride than A, so that only the last one
// lies exactly over its A and the others cover part of theirs (one row of
// stride more) or lie apart from theirs (a whole object and a row more). The standard
// layout may take a run whose results lie apart from every source as a
// whole without testing each object; these runs must not go that way. Each
// against the pointer-per-object layout on the same memory (pointers at the
// same objects, which every object tests on its own), byte for byte over
// the whole buffer.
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

enum class Over { ownA, ownB, lastA, lastAFar };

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
      for (Over over : {Over::ownA, Over::ownB, Over::lastA, Over::lastAFar}) {
        const int e = n * n;
        // Offsets in elements: A after room for results that start below it, B after A.
        const int shift = over == Over::lastA ? n : over == Over::lastAFar ? e + n : 0;
        const int sa = e, sb = e, sc = e + shift;
        const int aAt = count * (e + n), bAt = aAt + count * e + n;
        const int cAt = over == Over::ownB ? bAt : aAt - (count - 1) * shift;
        std::vector<T> pool(std::size_t(bAt + count * e + 2 * n));
        for (T& v : pool) v = real(g);
        std::vector<T> ref = pool;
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
      }
}

}  // namespace
