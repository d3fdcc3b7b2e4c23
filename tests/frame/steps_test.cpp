// Pointer lists that step evenly: the steps read from a list's first entries
// and the test of every entry against them, on lists laid out by the test
// from known steps (rows and entries of a row side by side, apart, stepping
// down, all in one place), and on the same lists with one entry moved by a
// byte, a whole element or a whole row, at every position in turn.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frame/steps.h"

namespace {

using vlkm::idx;
using vlkm::Steps;
using vlkm::stepsEvenly;
using vlkm::stepsOf;

struct Layout {
  const char* name;
  idx rows, cols;
  std::int64_t row, el;  // byte steps the list is laid out with
};

const Layout kLayouts[] = {
    {"rows side by side", 3, 4, 16, 4},    {"rows apart", 4, 3, 40, 8},
    {"columns side by side", 3, 5, 8, 24}, {"stepping down", 4, 4, -32, -8},
    {"rows down, entries up", 2, 6, -64, 4}, {"all in one place", 3, 3, 0, 0},
    {"one row", 1, 6, 0, 4},               {"one column", 5, 1, 12, 0},
    {"one entry", 1, 1, 0, 0},              {"order six", 6, 6, 48, 8},
};

// The list of a layout: entry (r, c) at base + r * row + c * el.
std::vector<std::uintptr_t> listOf(const Layout& l) {
  const std::uintptr_t base = 0x100000;
  std::vector<std::uintptr_t> e;
  for (idx r = 0; r < l.rows; ++r)
    for (idx c = 0; c < l.cols; ++c) e.push_back(std::uintptr_t(std::int64_t(base) + r * l.row + c * l.el));
  return e;
}

TEST(Steps, ReadFromTheFirstEntriesAndTestedOnEveryEntry) {
  for (const Layout& l : kLayouts) {
    std::vector<std::uintptr_t> e = listOf(l);
    auto at = [&](idx r, idx c) { return e[std::size_t(r * l.cols + c)]; };
    const Steps s = stepsOf(at, l.rows, l.cols);
    EXPECT_EQ(s.e0, e[0]) << l.name;
    // A step the list has no entries for reads as 0.
    EXPECT_EQ(std::int64_t(s.row), l.rows > 1 ? l.row : 0) << l.name;
    EXPECT_EQ(std::int64_t(s.el), l.cols > 1 ? l.el : 0) << l.name;
    EXPECT_TRUE(stepsEvenly(at, l.rows, l.cols, s)) << l.name;

    // Any one entry moved, at any position: no longer even (an entry moved
    // onto the place another step would give it included).
    for (std::size_t k = 0; k < e.size(); ++k)
      for (std::int64_t by : {std::int64_t(1), std::int64_t(-4), std::int64_t(8), l.row == 0 ? 64 : l.row}) {
        const std::uintptr_t keep = e[k];
        e[k] = std::uintptr_t(std::int64_t(keep) + by);
        const Steps moved = stepsOf(at, l.rows, l.cols);
        // The expectation from the layout itself: even exactly when the
        // moved list is the layout of the steps read from it.
        bool even = true;
        for (idx r = 0; r < l.rows; ++r)
          for (idx c = 0; c < l.cols; ++c)
            even = even && e[std::size_t(r * l.cols + c)] ==
                               moved.e0 + std::uintptr_t(r) * moved.row + std::uintptr_t(c) * moved.el;
        // Moving entry (0, 0), (1, 0) or (0, 1) by the same amount as the
        // rest is the only way to stay even; a single moved entry of a list
        // of more than one row and column never is.
        if (l.rows > 1 && l.cols > 1) {
          EXPECT_FALSE(even) << l.name << " entry " << k << " by " << by;
        }
        EXPECT_EQ(stepsEvenly(at, l.rows, l.cols, moved), even) << l.name << " entry " << k << " by " << by;
        e[k] = keep;
      }
  }
}

// Steps a caller sets itself (elements side by side): entries stepping by
// any other amount are not even, whatever their own steps; a list of one
// entry per row has no element step to differ.
TEST(Steps, StepsOfTheCallersOwn) {
  for (const Layout& l : kLayouts) {
    const std::vector<std::uintptr_t> e = listOf(l);
    auto at = [&](idx r, idx c) { return e[std::size_t(r * l.cols + c)]; };
    for (std::int64_t el : {std::int64_t(4), std::int64_t(8)}) {
      Steps s = stepsOf(at, l.rows, 1);
      s.el = std::uintptr_t(el);
      EXPECT_EQ(stepsEvenly(at, l.rows, l.cols, s), l.cols == 1 || l.el == el) << l.name << " el " << el;
    }
  }
}

}  // namespace
