// Which runs of a call over pointer-per-object operands take hints: a run
// whose objects follow one another goes whole, a run in any other order in
// blocks with hints, also where its last object happens to lie after its
// first (half the arrays in a random order).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "frame/prefetch.h"

namespace {

using vlkm::Ahead;
using vlkm::AheadOf;
using vlkm::idx;

constexpr idx kBytes = 64;           // one object
constexpr idx kCount = idx(1) << 19;  // 32 MiB of objects: hints pay

struct Case {
  const char* name;
  std::vector<idx> order;  // entry k points at object order[k]
};

std::vector<Case> cases() {
  std::vector<idx> in(kCount);
  std::iota(in.begin(), in.end(), idx(0));
  std::vector<Case> v;
  v.push_back({"in order", in});
  v.push_back({"reversed", std::vector<idx>(in.rbegin(), in.rend())});
  std::mt19937_64 g(5);
  for (int ends = 0; ends < 2; ++ends) {
    std::vector<idx> s = in;
    std::shuffle(s.begin(), s.end(), g);
    // Last object after the first, then before it.
    if ((s.back() > s.front()) != (ends == 0)) std::swap(s.front(), s.back());
    v.push_back({ends == 0 ? "shuffled, last after first" : "shuffled, last before first", s});
  }
  return v;
}

TEST(Hints, RunsTakeThemUnlessTheirObjectsFollowOneAnother) {
  std::vector<char> objects(std::size_t(kCount * kBytes));
  const std::vector<Case> all = cases();
  for (const Case& c : all) {
    std::vector<const char*> pp(static_cast<std::size_t>(kCount));
    for (idx k = 0; k < kCount; ++k) pp[std::size_t(k)] = objects.data() + c.order[std::size_t(k)] * kBytes;
    Ahead a(kCount, AheadOf{pp.data(), 0, kBytes});
    ASSERT_GT(a.block, 0) << c.name;
    EXPECT_EQ(&c != &all[0], a.scatteredIn(0, kCount)) << c.name;
  }
}

TEST(Hints, NoneForCallsTheCachesHold) {
  std::vector<char> objects(std::size_t(1024 * kBytes));
  std::vector<const char*> pp(1024);
  for (std::size_t k = 0; k < pp.size(); ++k) pp[k] = objects.data() + (pp.size() - 1 - k) * kBytes;
  EXPECT_EQ(0, Ahead(1024, AheadOf{pp.data(), 0, kBytes}).block);
}

}  // namespace
