// What a parallel region of the library does with an array: the team size the
// runtime grants and the chunk lengths of the split over that team (the first
// count % team threads one object more), plus the dense contents of every
// object of an operand (to compare untouched objects with).
#pragma once

#include <omp.h>

#include <vector>

#include "operands.h"

namespace vt {

// Size of the team the runtime gives for `threads` (it may give fewer).
inline int teamFor(int threads) {
  int team = 1;
#pragma omp parallel num_threads(threads)
  {
#pragma omp master
    team = omp_get_num_threads();
  }
  return team;
}

inline std::vector<int> chunksOf(int count, int team) {
  std::vector<int> lens;
  for (int t = 0; t < team; ++t) lens.push_back(count / team + (t < count % team ? 1 : 0));
  return lens;
}

template <class T>
std::vector<std::vector<T>> denseAll(const Operand<T>& a) {
  std::vector<std::vector<T>> v;
  for (int m = 0; m < a.shape().count; ++m) v.push_back(a.dense(m));
  return v;
}

}  // namespace vt
