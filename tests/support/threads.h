// Thread-count control for the tests: fixes what the core library answers
// for the thread count and counts how often it was asked (the count tells the
// serial road, which never asks, from the parallel one, which asks once).
#pragma once

#include <gtest/gtest.h>
#include <omp.h>

#include <vector>

#include "vlkcore.h"

namespace vt {

class ThreadCount {
 public:
  explicit ThreadCount(int n) { vlkcoreSetNumThreads(n); }
  ~ThreadCount() { vlkcoreResetNumThreads(); }
  ThreadCount(const ThreadCount&) = delete;
  ThreadCount& operator=(const ThreadCount&) = delete;
};

// Number of thread-count queries made by `f` on this thread.
template <class F>
long long queriesDuring(F&& f) {
  const long long before = vlkcoreGetNumThreadsQueries();
  f();
  return vlkcoreGetNumThreadsQueries() - before;
}

// Fixture that restores the default thread count after each test.
class ThreadsFixture : public ::testing::Test {
 protected:
  void TearDown() override { vlkcoreResetNumThreads(); }
  void threads(int n) { vlkcoreSetNumThreads(n); }
};

// Size of the team the OpenMP runtime gives when `threads` are asked for (it
// may give fewer), and the chunk lengths of `count` objects over such a team:
// the first count % team chunks one object longer.
inline int teamFor(int threads) {
  int team = 1;
#pragma omp parallel num_threads(threads)
  {
#pragma omp master
    team = omp_get_num_threads();
  }
  return team;
}
inline std::vector<int> chunkLengths(int count, int team) {
  std::vector<int> lens;
  for (int t = 0; t < team; ++t) lens.push_back(count / team + (t < count % team ? 1 : 0));
  return lens;
}

}  // namespace vt
