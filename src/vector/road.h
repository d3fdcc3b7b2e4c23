// Road of a vector-array call: the serial kernel on the whole array, or the
// same kernel on each thread's chunk when the exact 64-bit measure exceeds the
// threshold. Kernels here cannot fail, so no status is merged.
#pragma once
#include <cstdint>

#include "frame/access.h"
#include "frame/parallel.h"

namespace vlkm {

// kern(start, len) runs the kernel on objects [start, start + len).
template <class Kern>
VlkStatusCode road(std::int64_t measure, std::int64_t threshold, idx count, const Kern& kern) {
  if (goesParallel(measure, threshold))
    return runChunks(count, {}, [&](idx s, idx len, void*) { return kern(s, len); });
  return kern(0, count);
}

template <class T>
constexpr bool isF = sizeof(T) == 4;

}  // namespace vlkm
