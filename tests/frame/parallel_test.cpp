// The parallel frame itself: road rule, chunk split, status merge, scratch.
#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "frame/parallel.h"
#include "vt.h"

namespace {

using vlkm::idx;

// The default rule is strict: a measure equal to the threshold stays serial, and 3601 is the first
// to go parallel. Threshold::Reaches lets equality through, so 3600 goes and 3599 does not.
TEST(Frame, ThresholdRule) {
  EXPECT_FALSE(vlkm::goesParallel(3600, 3600));
  EXPECT_TRUE(vlkm::goesParallel(3601, 3600));
  EXPECT_TRUE(vlkm::goesParallel(3600, 3600, vlkm::Threshold::Reaches));
  EXPECT_FALSE(vlkm::goesParallel(3599, 3600, vlkm::Threshold::Reaches));
  // Exact 64-bit measures: what would wrap in 32 bits is large, not small.
  EXPECT_TRUE(vlkm::goesParallel(std::int64_t(70000) * 70000, 3600));
}

// 10 objects over 4 threads is 2 each with 2 left over. The first two chunks take one extra
// object, giving lengths 3, 3, 2, 2 and starts 0, 3, 6, 8.
TEST(Frame, SplitMatchesTheRule) {
  const vlkm::Split s(10, 4);
  const vlkm::Chunk want[] = {{0, 3}, {3, 3}, {6, 2}, {8, 2}};
  for (int t = 0; t < 4; ++t) {
    EXPECT_EQ(s.of(t).start, want[t].start);
    EXPECT_EQ(s.of(t).len, want[t].len);
  }
}

struct Seen {
  std::mutex mu;
  std::vector<std::pair<idx, idx>> chunks;
  std::vector<int> threads;
};

TEST(Frame, ChunksCoverEveryObjectOnce) {
  for (int n : {2, 3, 4, 7}) {
    // No count is below n, since fewer objects than threads would take the serial road and leave
    // the split untested. 97 leaves a remainder for each n here.
    for (idx count : {idx(n), idx(n + 1), idx(10), idx(97)}) {
      vt::ThreadCount tc(n);
      // Chunks may run on different threads, so the counters are atomic. A final 0 would mean a
      // gap between chunks, a 2 an overlap.
      std::vector<std::atomic<int>> hits(static_cast<std::size_t>(count));
      const VlkStatusCode st = vlkm::runChunks(count, {}, [&](idx s, idx len, void* scratch) {
        EXPECT_EQ(scratch, nullptr);
        for (idx i = s; i < s + len; ++i) hits[std::size_t(i)]++;
        return vlkStatusOk;
      });
      EXPECT_EQ(st, vlkStatusOk);
      for (auto& h : hits) EXPECT_EQ(h.load(), 1);
    }
  }
}

TEST(Frame, SerialFallbackOnOneThreadOrFewObjects) {
  // Thread counts of 0 and -3 must act like 1, and 4 threads for 3 objects must not split either.
  for (auto [n, count] : {std::pair{1, 100}, std::pair{0, 100}, std::pair{-3, 100}, std::pair{4, 3}}) {
    vt::ThreadCount tc(n);
    int calls = 0;
    char buffer;
    const long long q = vt::queriesDuring([&] {
      vlkm::Frame f;
      f.buffer = &buffer;
      f.scratch = 64;
      vlkm::runChunks(count, f, [&](idx s, idx len, void* scratch) {
        ++calls;
        EXPECT_EQ(s, 0);
        EXPECT_EQ(len, count);
        EXPECT_EQ(scratch, &buffer);  // the caller's buffer on the serial road
        EXPECT_EQ(omp_in_parallel(), 0);
        return vlkStatusOk;
      });
    });
    // The thread count is asked for once even when the run then stays serial.
    EXPECT_EQ(q, 1);
    EXPECT_EQ(calls, 1);
  }
}

// Four chunks of 10: object 5 fails in the first and object 35 in the last. Which status survives
// depends on timing, so either is accepted.
TEST(Frame, MergeKeepsOneFailureAndOtherChunksComplete) {
  vt::ThreadCount tc(4);
  std::vector<std::atomic<int>> done(40);
  vlkm::Frame f;
  f.merge = true;
  const VlkStatusCode st = vlkm::runChunks(40, f, [&](idx s, idx len, void*) {
    for (idx i = s; i < s + len; ++i) {
      if (i == 5) return VlkStatusCode(vlkStatusSingular);
      if (i == 35) return VlkStatusCode(vlkStatusNotConverged);
      done[std::size_t(i)] = 1;
    }
    return VlkStatusCode(vlkStatusOk);
  });
  EXPECT_TRUE(st == vlkStatusSingular || st == vlkStatusNotConverged);
  // Objects 10 to 29 fill the two middle chunks only with a team of four. With two chunks of 20,
  // the return at object 5 would leave 10 to 19 undone.
  if (omp_get_max_threads() >= 4) {
    for (int i = 10; i < 30; ++i) EXPECT_EQ(done[i].load(), 1) << i;
  }
}

// Frame::merge is off by default, so the chunks' vlkStatusSingular is dropped.
TEST(Frame, NonMergingFamilyReturnsOk) {
  vt::ThreadCount tc(2);
  EXPECT_EQ(vlkm::runChunks(8, {}, [](idx, idx, void*) { return VlkStatusCode(vlkStatusSingular); }), vlkStatusOk);
}

// Each thread's slice starts on a 128-byte boundary of its own, so no two
// threads write into the same or neighbouring cache lines.
TEST(Frame, ScratchSlicesArePerThreadOnTheirOwnLines) {
  for (std::size_t bytes : {std::size_t(1), std::size_t(24), std::size_t(128), std::size_t(129), std::size_t(1000)}) {
    vt::ThreadCount tc(3);
    vlkm::Frame f;
    f.scratch = bytes;
    std::mutex mu;
    std::vector<char*> slices;
    vlkm::runChunks(30, f, [&](idx, idx, void* s) {
      EXPECT_NE(s, nullptr);
      std::memset(s, 0x5a, bytes);  // the whole slice is ours (ASan checks the bounds)
      std::lock_guard<std::mutex> g(mu);
      slices.push_back(static_cast<char*>(s));
      return vlkStatusOk;
    });
    // Threads append in any order, so the addresses are sorted before neighbours are compared.
    std::sort(slices.begin(), slices.end());
    // The smallest distance allowed is the size rounded up to 128: 1 gives 128, 129 gives 256,
    // 1000 gives 1024.
    const std::ptrdiff_t lines = std::ptrdiff_t((bytes + 127) / 128 * 128);
    for (std::size_t i = 0; i < slices.size(); ++i) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(slices[i]) % 128, 0u) << bytes;
      if (i > 0) {
        EXPECT_GE(slices[i] - slices[i - 1], lines) << bytes;
      }
    }
  }
}

TEST(Frame, SliceStrideRoundsUpWithoutWrapping) {
  EXPECT_EQ(vlkm::sliceStride(1), 128u);
  EXPECT_EQ(vlkm::sliceStride(128), 128u);
  EXPECT_EQ(vlkm::sliceStride(129), 256u);
  EXPECT_EQ(vlkm::sliceStride(SIZE_MAX - 127), SIZE_MAX - 127);
  EXPECT_EQ(vlkm::sliceStride(SIZE_MAX - 126), 0u);  // does not fit: no block
  EXPECT_EQ(vlkm::allocScratch(1, SIZE_MAX - 126), nullptr);
  // With a 64-bit size_t the request is 2^63 - 64 bytes, which rounds up to a stride of 2^63. That
  // stride fits, but two of them make 2^64.
  EXPECT_EQ(vlkm::allocScratch(2, SIZE_MAX / 2 - 63), nullptr);  // n * stride wraps
}

TEST(Frame, ScratchOverflowTakesTheSerialRoad) {
  vt::ThreadCount tc(4);
  vlkm::Frame f;
  // The stride becomes 2^63, so four slices cannot be sized. The run must then fall back to one
  // serial chunk with the caller's buffer, whose single byte is enough because the callback only
  // compares its address.
  f.scratch = SIZE_MAX / 2;
  char buffer;
  f.buffer = &buffer;
  int calls = 0;
  vlkm::runChunks(100, f, [&](idx s, idx len, void* scratch) {
    ++calls;
    EXPECT_EQ(s, 0);
    EXPECT_EQ(len, 100);
    EXPECT_EQ(scratch, &buffer);
    return vlkStatusOk;
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(vlkm::allocScratch(4, SIZE_MAX / 2), nullptr);
}

TEST(Frame, TeamOfOneRunsWholeArrayAsOneChunk) {
  vt::ThreadCount tc(4);
  int calls = 0;
#pragma omp parallel num_threads(2)
  {
#pragma omp single
    {
      // Nested: the runtime gives a team of one.
      vlkm::runChunks(50, {}, [&](idx s, idx len, void*) {
        // Only the thread that runs the single block gets here, so a plain int is enough.
        ++calls;
        EXPECT_EQ(s, 0);
        EXPECT_EQ(len, 50);
        return vlkStatusOk;
      });
    }
  }
  EXPECT_EQ(calls, 1);
}

// Unnamed critical sections share one program-wide lock, which the caller holds during this call.
// If the merge used it too, a worker would wait for the caller and the caller for the team, so a
// failure here shows as a hang.
TEST(Frame, MergeLockIsNotTheClientsCriticalSection) {
  vt::ThreadCount tc(2);
  vlkm::Frame f;
  f.merge = true;
  VlkStatusCode st = -1;
#pragma omp critical
  { st = vlkm::runChunks(10, f, [](idx, idx, void*) { return VlkStatusCode(vlkStatusOk); }); }
  EXPECT_EQ(st, vlkStatusOk);
}

}  // namespace
