// The road of an array call (serial or parallel) and the parallel frame.
//
// Work measures are exact 64-bit integers. A family goes parallel when its
// measure exceeds its threshold (or, for families that say so, reaches it).
//
// runChunks() is the one parallel wrapper body: it asks the core library for
// the thread count once, falls back to the serial kernel over the whole array
// when there is one thread or fewer objects than threads, and otherwise opens
// one OpenMP region in which [0, count) is split into T contiguous chunks (the
// first count % T one object longer) and each thread runs the kernel on its
// chunk. Every thread works the split out for itself from the team size, so
// the only synchronisation is the end of the region. Kernels are callbacks
//     VlkStatusCode run(idx start, idx len, void* scratch)
// that advance their operands to `start` themselves (accessor .at(start)).
//
// Every member of the team computes in the caller's floating-point mode
// (rounding, flush-to-zero, denormals-are-zero), so the parallel road gives the
// bits of the serial road in any mode; a worker takes its own mode back when
// the region ends.
//
// What the threads write besides their own objects never shares a cache line
// with another thread's writes: scratch slices start on their own 128-byte
// boundaries, and the merged status has a line of its own.
#pragma once

#include <omp.h>

#include <cstddef>
#include <cstdint>

#include "frame/access.h"
#include "frame/prefetch.h"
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
  int threads = 0;               // team size the caller already has (0: asked here)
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
// fit, so that the allocation fails and the wrapper takes the serial road.
inline std::size_t scratchBytes(std::size_t elemSize, idx a, idx b) {
  std::size_t ab = 0, bytes = 0;
  if (a < 0 || b < 0 || __builtin_mul_overflow(std::size_t(a), std::size_t(b), &ab) ||
      __builtin_mul_overflow(ab, elemSize, &bytes))
    return SIZE_MAX;
  return bytes;
}

// Distance of neighbouring threads' writes: two cache lines, so that the
// adjacent-line prefetcher does not pair them either.
inline constexpr std::size_t kLine = 128;

// Distance between the starts of neighbouring scratch slices: s rounded up to
// a multiple of kLine; 0 when that does not fit in a size_t.
inline std::size_t sliceStride(std::size_t s) {
  std::size_t up = 0;
  if (__builtin_add_overflow(s, kLine - 1, &up)) return 0;
  return up & ~(kLine - 1);
}

// Scratch block for a team of n: slice t (s bytes) starts t * sliceStride(s)
// bytes after the block's start, which is itself on a kLine boundary. Null
// when the size overflows or the runtime has no memory (the wrapper then takes
// the serial road).
void* allocScratch(int n, std::size_t s);
void freeScratch(void* block);

// The block of one parallel call, freed when the call ends.
class ScratchBlock {
 public:
  ScratchBlock(int n, std::size_t s) : block_(static_cast<char*>(allocScratch(n, s))), stride_(sliceStride(s)) {}
  ~ScratchBlock() {
    if (block_) freeScratch(block_);
  }
  ScratchBlock(const ScratchBlock&) = delete;
  ScratchBlock& operator=(const ScratchBlock&) = delete;
  explicit operator bool() const { return block_ != nullptr; }
  void* slice(idx t) const { return block_ + std::size_t(t) * stride_; }

 private:
  char* block_;
  std::size_t stride_;
};

// The caller's floating-point mode: the rounding, flush-to-zero and
// denormals-are-zero fields of its MXCSR.
unsigned callerFpMode();
// For the lifetime of the object the calling thread computes in `mode`; its
// own MXCSR (mode, masks and flags) comes back at the end. Nothing is written
// when the thread is in that mode already (the master, as a rule).
class InFpMode {
 public:
  explicit InFpMode(unsigned mode);
  ~InFpMode();
  InFpMode(const InFpMode&) = delete;
  InFpMode& operator=(const InFpMode&) = delete;

 private:
  unsigned own_;
  bool changed_;
};

// Test hooks of the fallback road: while failScratch(true) holds on a thread,
// every scratch block requested from it is empty, as if the runtime had no
// memory; scratchRequests() counts the blocks requested from the calling
// thread (empty ones included).
void failScratch(bool on);
long long scratchRequests();

// Serial road: the kernel over the whole array with the caller's buffer.
template <class Run>
VlkStatusCode runSerial(idx count, const Frame& f, Run&& run) {
  return run(idx(0), count, f.buffer);
}

template <class Run>
VlkStatusCode runChunks(idx count, const Frame& f, Run&& run) {
  const int n = f.threads > 0 ? f.threads : ownGetNumThreads();
  if (n <= 1 || count < n) return run(idx(0), count, f.buffer);

  const ScratchBlock block(f.scratch != 0 ? n : 0, f.scratch);
  if (f.scratch != 0 && !block) return run(idx(0), count, f.buffer);

  const unsigned mode = callerFpMode();
  alignas(kLine) VlkStatusCode shared = vlkStatusOk;
#pragma omp parallel num_threads(n) default(shared)
  {
    const InFpMode inMode(mode);
    const idx t = omp_get_thread_num();
    const Chunk c = Split(count, omp_get_num_threads()).of(t);
    if (c.len > 0) {
      const VlkStatusCode st = run(c.start, c.len, f.scratch != 0 ? block.slice(t) : nullptr);
      if (f.merge) {
#pragma omp critical(vlkm_status)
        {
          if (shared == vlkStatusOk) shared = st;
        }
      }
    }
  }
  return f.merge ? shared : vlkStatusOk;
}

// runChunks for a kernel whose runs stop at their first failure (or never
// fail), over scattered objects: every
// run (of a chunk, or of the whole array on the serial road) goes in blocks,
// each block's objects asked for while the one before runs (frame/prefetch.h).
// Where the call has no hints, runChunks itself.
template <class Run>
VlkStatusCode runChunksAhead(idx count, const Frame& f, const Ahead& ahead, Run&& run) {
  if (!ahead.block) return runChunks(count, f, run);
  return runChunks(count, f, [&](idx s, idx len, void* buf) { return aheadRuns(ahead, run, s, len, buf); });
}

// The serial road of such a kernel: the run of [0, count) on the caller's
// buffer, in blocks with hints where the call has them.
template <class Run>
VlkStatusCode runAhead(idx count, void* buffer, const Ahead& ahead, Run&& run) {
  if (!ahead.block) return run(idx(0), count, buffer);
  return aheadRuns(ahead, run, idx(0), count, buffer);
}

}  // namespace vlkm
