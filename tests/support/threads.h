// Thread-count control for the tests: fixes what the core library answers
// for the thread count and counts how often it was asked (the count tells the
// serial road, which never asks, from the parallel one, which asks once).
#pragma once

#include <gtest/gtest.h>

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

}  // namespace vt
