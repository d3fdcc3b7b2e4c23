// Check orders as data: a function's argument tests are a list of steps, each
// a bad argument with the status it reports. Every bad argument alone must
// report its own status, and any two together the status of the earlier step.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vlkm.h"

namespace vt {

struct Step {
  int bad;  // the caller's id of one bad argument
  VlkStatusCode st;
};

// `call(bad)` makes the call with the arguments named in `bad` made bad and
// returns its status.
template <class Call>
void expectOrder(const std::vector<Step>& order, Call call, const std::string& what) {
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(call(std::vector<int>{order[i].bad}), order[i].st) << what << " step " << i;
    for (std::size_t j = i + 1; j < order.size(); ++j) {
      EXPECT_EQ(call(std::vector<int>{order[i].bad, order[j].bad}), order[i].st)
          << what << " steps " << i << "+" << j;
    }
  }
}

inline bool has(const std::vector<int>& v, int x) {
  for (int y : v)
    if (y == x) return true;
  return false;
}

// Bad stride and offset values that cycle through every way of failing.
template <class T>
int badStride(int k) {
  static const int v4[] = {0, -4, 6, 2}, v8[] = {0, -8, 4, 12};
  return sizeof(T) == 4 ? v4[k % 4] : v8[k % 4];
}
template <class T>
int badOffset(int k) {
  static const int v4[] = {-4, 2}, v8[] = {4, -8};
  return sizeof(T) == 4 ? v4[k % 2] : v8[k % 2];
}

}  // namespace vt
