// When the per-thread scratch block cannot be had, a family with scratch takes
// the serial road: the whole array on the calling thread in the caller's
// buffer, with the bits of a one-thread call. With the block, the caller's
// buffer stays untouched.
#include <algorithm>
#include <vector>

#include "family_calls.h"
#include "frame/parallel.h"
#include "vt.h"

namespace {

constexpr int kOrder = 7, kCount = 2100, kTeam = 4;
constexpr unsigned char kFill = 0xA7;

const std::vector<fc::Call>& scratchCalls() {
  static const std::vector<fc::Call> calls = [] {
    std::vector<fc::Call> all = fc::familyCalls(kOrder, kCount), some;
    std::copy_if(all.begin(), all.end(), std::back_inserter(some), [](const fc::Call& c) { return c.bufferBytes > 0; });
    return some;
  }();
  return calls;
}
std::vector<std::string> scratchNames() {
  std::vector<std::string> n;
  for (const fc::Call& c : scratchCalls()) n.push_back(c.name);
  return n;
}

// Scratch blocks requested from this thread fail while the object lives.
struct NoScratch {
  NoScratch() { vlkm::failScratch(true); }
  ~NoScratch() { vlkm::failScratch(false); }
};

struct Outcome {
  fc::Result result;
  bool bufferWritten;
  long long queries, blocks;
};
Outcome run(const fc::Call& call, int threads) {
  vt::ThreadCount tc(threads);
  std::vector<unsigned char> buffer(call.bufferBytes, kFill);
  Outcome r{};
  const long long blocks = vlkm::scratchRequests();
  r.queries = vt::queriesDuring([&] { r.result = call.run(buffer.data()); });
  r.blocks = vlkm::scratchRequests() - blocks;
  r.bufferWritten = std::any_of(buffer.begin(), buffer.end(), [](unsigned char b) { return b != kFill; });
  return r;
}

class ScratchFailure : public ::testing::TestWithParam<std::string> {};

TEST_P(ScratchFailure, SerialRoadInTheCallersBufferWithTheSameBits) {
  const auto& calls = scratchCalls();
  const fc::Call& call = *std::find_if(calls.begin(), calls.end(), [](const fc::Call& c) { return c.name == GetParam(); });
  const Outcome serial = run(call, 1);
  ASSERT_EQ(serial.result.status, vlkStatusOk);
  ASSERT_TRUE(serial.bufferWritten) << "the serial road works in the caller's buffer";

  const Outcome parallel = run(call, kTeam);
  EXPECT_EQ(parallel.queries, 1);
  EXPECT_EQ(parallel.blocks, 1);
  EXPECT_FALSE(parallel.bufferWritten) << "the parallel road works in its own slices";
  EXPECT_TRUE(parallel.result == serial.result);

  NoScratch none;
  const Outcome fallback = run(call, kTeam);
  EXPECT_EQ(fallback.queries, 1);
  EXPECT_EQ(fallback.blocks, 1);
  EXPECT_TRUE(fallback.bufferWritten) << "the fallback works in the caller's buffer";
  EXPECT_TRUE(fallback.result == serial.result);
}

INSTANTIATE_TEST_SUITE_P(EveryScratchFamily, ScratchFailure, ::testing::ValuesIn(scratchNames()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace
