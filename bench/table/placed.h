// What the benchmarks that time rows at random placements (regions.h) share
// beyond the regions: the batch a call is timed in, the options every one of
// them takes, the check of a row's loop against the library at its first
// placement.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "regions.h"
#include "table.h"
#include "vlkm.h"

namespace vlkm_placed {

// Where a batch is warmed: always one run before it, or only where it has
// more than one run (a run that fills the batch alone is not warmed: its
// operands do not stay in the caches).
enum class Warm { Always, Batches };

// Seconds of one run of f: a batch of `reps` runs, warmed as `warm` says.
// Where reps is 0, the smallest power of two whose batch lasts `seconds`,
// kept in reps.
template <class F>
double batchOf(F&& f, int& reps, double seconds, Warm warm) {
  using Clock = std::chrono::steady_clock;
  const bool fixed = reps > 0;
  if (!fixed) reps = 1;
  if (warm == Warm::Always || reps > 1) f();  // warm
  for (;;) {
    const auto t0 = Clock::now();
    for (int i = 0; i < reps; ++i) f();
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    if (fixed || s >= seconds || reps >= (1 << 20)) return s / reps;
    reps *= 2;
  }
}

// The options every such benchmark takes: --placements=P, --rounds=R,
// --counts=a,b.
struct Common {
  int placements = 12;
  int rounds;
  std::vector<long> counts;  // empty: the program's own

  explicit Common(int defaultRounds) : rounds(defaultRounds) {}
  // Whether arg is one of them (then taken).
  bool take(const char* arg) {
    const std::string w = arg;
    if (w.rfind("--placements=", 0) == 0) placements = std::max(1, std::atoi(arg + 13));
    else if (w.rfind("--rounds=", 0) == 0) rounds = std::max(1, std::atoi(arg + 9));
    else if (w.rfind("--counts=", 0) == 0) counts = vlkm_table::numbers(arg + 9);
    else return false;
    return true;
  }
};

// Whether the loop's results differ from the library's at the placement
// `offsets`; *st: the library call's status. Placed: place(), fill(), lib(),
// loop() and results() as in the benchmarks.
template <class Placed>
bool loopDiffers(Placed& pl, const vlkm_regions::Regions& regions, const std::vector<std::size_t>& offsets,
                 VlkStatusCode* st) {
  pl.place(regions, offsets);
  pl.fill();
  *st = pl.lib();
  const auto want = pl.results();
  pl.fill();
  pl.loop();
  return pl.results() != want;
}

// Minutes since t0.
inline double minutesSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / 60;
}

}  // namespace vlkm_placed
