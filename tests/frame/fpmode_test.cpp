// The parallel road computes in the caller's floating-point mode: for every
// rounding mode, flush-to-zero and denormals-are-zero, a call split across the
// team gives the bits the same call gives on one thread, whatever mode the
// team's threads were left in; the caller's mode is the same after the call
// and every worker gets its own mode back.
#include <omp.h>
#include <xmmintrin.h>

#include <vector>

#include "family_calls.h"
#include "vt.h"

namespace {

constexpr unsigned kNearest = 0x0000, kDown = 0x2000, kUp = 0x4000, kZero = 0x6000;
constexpr unsigned kFtz = 0x8000, kDaz = 0x0040;
constexpr unsigned kModeBits = kZero | kFtz | kDaz;
constexpr unsigned kFlagBits = 0x003f;

struct Mode {
  unsigned bits;
  const char* name;
};
const Mode kModes[] = {{kNearest, "nearest"}, {kDown, "down"},      {kUp, "up"},
                       {kZero, "zero"},       {kFtz, "ftz"},        {kDaz, "daz"},
                       {kFtz | kDaz, "ftz+daz"}, {kZero | kFtz | kDaz, "zero+ftz+daz"}};

constexpr int kTeam = 4;

unsigned withMode(unsigned csr, unsigned mode) { return (csr & ~kModeBits) | mode; }

// Leaves every worker of a team of kTeam in `mode`, as a pool started by a
// caller in that mode would be; the calling thread keeps its own.
void leaveWorkersIn(unsigned mode) {
#pragma omp parallel num_threads(kTeam)
  {
    if (omp_get_thread_num() != 0) _mm_setcsr(withMode(_mm_getcsr(), mode));
  }
}
// Modes of the workers of a team of kTeam.
std::vector<unsigned> workerModes() {
  std::vector<unsigned> m(kTeam, 0);
#pragma omp parallel num_threads(kTeam)
  { m[std::size_t(omp_get_thread_num())] = _mm_getcsr() & kModeBits; }
  m.erase(m.begin());
  return m;
}

// Runs f with the calling thread in `mode`, then restores its MXCSR.
template <class F>
auto inMode(unsigned mode, F&& f) {
  const unsigned saved = _mm_getcsr();
  _mm_setcsr(withMode(saved, mode));
  auto r = f();
  _mm_setcsr(saved);
  return r;
}

class FpMode : public vt::ThreadsFixture {
 protected:
  void SetUp() override {
    if (vt::teamFor(kTeam) < 2) GTEST_SKIP() << "the runtime gives no team";
  }
  void TearDown() override {
    leaveWorkersIn(kNearest);
    vt::ThreadsFixture::TearDown();
  }

  void everyModeOn(const std::vector<fc::Call>& calls) {
    for (unsigned pool : {kNearest, kZero | kFtz | kDaz, kUp | kDaz})
      for (const fc::Call& call : calls) {
        std::vector<unsigned char> buffer(call.bufferBytes + 1);
        std::vector<fc::Result> serial;
        for (const Mode& mode : kModes) {
          SCOPED_TRACE(call.name + " in " + mode.name + ", workers left in mode " + std::to_string(pool));
          leaveWorkersIn(pool);
          threads(1);
          serial.push_back(inMode(mode.bits, [&] { return call.run(buffer.data()); }));
          threads(kTeam);
          unsigned before = 0, after = 0;
          long long queries = 0;
          const fc::Result par = inMode(mode.bits, [&] {
            before = _mm_getcsr();
            fc::Result r;
            queries = vt::queriesDuring([&] { r = call.run(buffer.data()); });
            after = _mm_getcsr();
            return r;
          });
          ASSERT_EQ(queries, 1) << "the call did not reach its parallel wrapper";
          EXPECT_EQ(par.status, serial.back().status);
          EXPECT_TRUE(par.bytes == serial.back().bytes) << "parallel road differs from the serial road";
          EXPECT_EQ(after & ~kFlagBits, before & ~kFlagBits) << "caller's MXCSR changed";
          for (unsigned w : workerModes()) EXPECT_EQ(w, pool) << "a worker kept the caller's mode";
        }
        // The data reaches the mode: rounding and subnormal handling change results.
        EXPECT_FALSE(serial[0] == serial[3]) << call.name << ": rounding toward zero changes nothing";
        if (call.subnormals) {
          EXPECT_FALSE(serial[0] == serial[6]) << call.name << ": flush-to-zero and denormals-are-zero change nothing";
        }
        for (const fc::Result& r : serial) EXPECT_EQ(r.status, vlkStatusOk) << call.name;
      }
  }
};

TEST_F(FpMode, UnrolledOrderEveryFamilyKind) { everyModeOn(fc::familyCalls(4, 4000)); }
TEST_F(FpMode, GeneralOrderEveryFamilyKind) { everyModeOn(fc::familyCalls(7, 2100)); }

}  // namespace
