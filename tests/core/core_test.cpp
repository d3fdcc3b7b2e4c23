/*
 * Checks the thread-count override, the per-thread query counter, the feature mask and the
 * cache-size query; a test that overrides a setting lifts the override before it ends.
 */
#include <omp.h>

#include "vt.h"

namespace {

TEST(Core, ThreadCountDefaultAndOverride) {
  const int def = ownGetNumThreads();
  EXPECT_GE(def, 1);
  EXPECT_LE(def, 256);
  vlkcoreSetNumThreads(3);
  EXPECT_EQ(ownGetNumThreads(), 3);
  vlkcoreSetNumThreads(-5);  // answers are taken as they come
  EXPECT_EQ(ownGetNumThreads(), -5);
  vlkcoreResetNumThreads();
  EXPECT_EQ(ownGetNumThreads(), def);
}

TEST(Core, QueriesAreCountedPerThread) {
  const long long before = vlkcoreGetNumThreadsQueries();
  ownGetNumThreads();
  ownGetNumThreads();
  EXPECT_EQ(vlkcoreGetNumThreadsQueries() - before, 2);
  // Stays -1 when the runtime grants no second thread, and the check on it is then skipped.
  long long other = -1;
#pragma omp parallel num_threads(2)
  {
    if (omp_get_thread_num() == 1) {
      ownGetNumThreads();
      other = vlkcoreGetNumThreadsQueries();
    }
  }
  if (omp_get_max_threads() > 1 && other >= 0) {
    EXPECT_GE(other, 1);
  }
  // Still 2 after the other thread's query, which shows that it went to a counter of its own.
  EXPECT_EQ(vlkcoreGetNumThreadsQueries() - before, 2);
}

TEST(Core, FeatureQuery) {
  EXPECT_NE(ownGetFeature(0x80, 0), 0);  // built for SSE4.1: present wherever this runs
  EXPECT_EQ(ownGetFeature(0x40, 0), 0);
  vlkcoreSetFeature(0);
  EXPECT_EQ(ownGetFeature(0x80, 0), 0);
  // All bits set, so the mask hides no feature.
  vlkcoreSetFeature(-1);
  EXPECT_NE(ownGetFeature(0x80, 0), 0);
}

TEST(Core, CacheSize) {
  int size = -1;
  EXPECT_EQ(vlkGetMaxCacheSizeB(&size), 0);
  EXPECT_GE(size, 0);
  EXPECT_EQ(vlkGetMaxCacheSizeB(nullptr), -8);
}

}  // namespace
