// Work measures and parallel thresholds of the Trace and FrobNorm arrays:
// shared by their entry points and by the roads tried before their kernels
// (roads.h), so that both take the parallel road for the same calls.
#pragma once

#include <cstdint>

#include "frame/measure.h"

namespace vlkm {
namespace red {

// Trace: order * count above 3600, every layout and element type.
constexpr std::int64_t kTraceThreshold = 3600;
inline std::int64_t traceMeasure(int order, int count) { return work(order) * count; }

// FrobNorm: width * height * count above the threshold of the layout and type
// (contiguous call, strided call).
struct Limits {
  std::int64_t contig, strided;
};
template <class T>
constexpr Limits kFrobLimitsS = sizeof(T) == 4 ? Limits{2500, 1800} : Limits{1800, 1500};
constexpr Limits kFrobLimitsL = {1600, 1600};
template <class T>
constexpr std::int64_t kFrobLimitP = sizeof(T) == 4 ? 1500 : 2500;
inline std::int64_t frobMeasure(int w, int h, int count) { return work(w) * h * count; }

}  // namespace red
}  // namespace vlkm
