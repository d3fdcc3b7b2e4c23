// The road of an array call (serial or parallel) and the parallel frame.
//
// Work measures are exact 64-bit integers. A family goes parallel when its
// measure exceeds its threshold (or, for families that say so, reaches it).
//
// runChunks() is the one parallel wrapper body: it asks the core library for
// the thread count once, falls back to the serial kernel over the whole array
// when there is one thread or fewer objects than threads, and otherwise opens
// one OpenMP region in which the master splits [0, count) into T contiguous
// chunks (the first count % T one object longer) and each thread runs the
// kernel on its chunk. Kernels are callbacks
//     VlkStatusCode run(idx start, idx len, void* scratch)
// that advance their operands to `start` themselves (accessor .at(start)).
#pragma once

#include <omp.h>

#include <cstddef>
#include <cstdint>

#include "frame/access.h"
#include "vlkcore.h"
#include "vlkm.h"

namespace vlkm {

enum class Threshold { Exceeds, Reaches };

inline bool goesParallel(std::int64_t measure, std::int64_t threshold,
                         Threshold rule = Threshold::Exceeds) {
  return rule == Threshold::Exceeds ? measure > threshold : measure >= threshold;
}

// Contiguity of a call: every element stride equals sizeof(T).
template <class T, class... I>
inline bool contiguous(I... es) {
  return ((es == int(sizeof(T))) && ...);
}

struct Frame {
  bool merge = false;            // merge kernel statuses under the library lock
  std::size_t scratch = 0;       // per-thread scratch bytes (0: none)
  void* buffer = nullptr;        // caller's buffer, used on the serial road only
};

// Split of `count` objects over a team of T: q = count / T, r = count % T; the
// first r threads take q + 1 objects, the others q, in object order.
struct Chunk {
  idx start, len;
};
struct Split {
  idx q = 0, r = 0;
  Split() = default;
  Split(idx count, idx T) : q(count / T), r(count % T) {}
  Chunk of(idx t) const {
    if (t < r) return Chunk{t * (q + 1), q + 1};
    return Chunk{r * (q + 1) + (t - r) * q, q};
  }
};

// Bytes of a per-thread scratch slice of a * b elements of elemSize bytes,
// computed without wrap-around; the largest size_t when the product does not
// fit, so that allocScratch fails and the wrapper takes the serial road.
inline std::size_t scratchBytes(std::size_t elemSize, idx a, idx b) {
  std::size_t ab = 0, bytes = 0;
  if (a < 0 || b < 0 || __builtin_mul_overflow(std::size_t(a), std::size_t(b), &ab) ||
      __builtin_mul_overflow(ab, elemSize, &bytes))
    return SIZE_MAX;
  return bytes;
}

// Per-thread scratch block of n * s bytes; null when the size overflows or the
// runtime has no memory (the caller then takes the serial road).
void* allocScratch(int n, std::size_t s);
void freeScratch(void* block);

// Serial road: the kernel over the whole array with the caller's buffer.
template <class Run>
VlkStatusCode runSerial(idx count, const Frame& f, Run&& run) {
  return run(idx(0), count, f.buffer);
}

template <class Run>
VlkStatusCode runChunks(idx count, const Frame& f, Run&& run) {
  const int n = ownGetNumThreads();
  if (n <= 1 || count < n) return run(idx(0), count, f.buffer);

  void* block = nullptr;
  if (f.scratch != 0) {
    block = allocScratch(n, f.scratch);
    if (!block) return run(idx(0), count, f.buffer);
  }

  VlkStatusCode shared = vlkStatusOk;
  Split split;
#pragma omp parallel num_threads(n) default(shared)
  {
#pragma omp master
    split = Split(count, omp_get_num_threads());
#pragma omp barrier
    const idx t = omp_get_thread_num();
    const Chunk c = split.of(t);
    if (c.len > 0) {
      void* slice = block ? static_cast<char*>(block) + std::size_t(t) * f.scratch : nullptr;
      const VlkStatusCode st = run(c.start, c.len, slice);
      if (f.merge) {
#pragma omp critical(vlkm_status)
        {
          if (shared == vlkStatusOk) shared = st;
        }
      }
    }
  }
  if (block) freeScratch(block);
  return f.merge ? shared : vlkStatusOk;
}

}  // namespace vlkm
