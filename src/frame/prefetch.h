// Cache hints for kernels that work long on each object of an array (the
// decompositions, the eigen solvers): while one object is solved, the next
// object's elements are asked for, so that objects scattered through memory
// (a pointer-per-object array in any order, element planes far apart) do not
// stall the kernel when it reaches them.
//
//   if (m + 1 < count) prefetchMatrix(a, m + 1, rows, cols);
//
// A hint reads nothing a program can see and cannot fault; it is only ever
// given for an object of the call (never past the last one), so that a road
// with hints addresses no byte a road without them would not.
#pragma once

#include <algorithm>
#include <cstdint>

#include "frame/access.h"
#include "frame/measure.h"
#include "vlkm.h"

namespace vlkm {

// One hint for the line of p. As a volatile instruction: the compiler takes a
// builtin hint for an operation without effect and may drop whole loops of
// them.
inline void prefetchLine(const void* p) { asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(p))); }

// Objects of at most this many elements are asked for; a larger one is not
// (its own rows stream well, and the hints would cost as much as its reads).
constexpr idx kPrefetchElems = 256;

// Every line that object m of matrix operand a (rows x cols elements, any
// layout) covers: where elements lie side by side in a row (A::contig), the
// row's first and last element and one element every 64 bytes between; else
// every element. Nothing for an object above kPrefetchElems elements.
template <class A>
inline void prefetchMatrix(const A& a, idx m, idx rows, idx cols) {
  using T = typename A::value_type;
  if (rows < 1 || rows > kPrefetchElems || cols > kPrefetchElems / rows) return;
  for (idx r = 0; r < rows; ++r) {
    if constexpr (A::contig) {
      constexpr idx step = 64 / idx(sizeof(T));
      for (idx c = 0; c < cols; c += step) prefetchLine(a.addr(m, r, c));
      prefetchLine(a.addr(m, r, cols - 1));
    } else {
      for (idx c = 0; c < cols; ++c) prefetchLine(a.addr(m, r, c));
    }
  }
}

// Whether the objects of entries k .. k+n-1 of a pointer array pp (n >= 1),
// `bytes` each, follow one another: the last lies in ascending order within
// n * (bytes + 64) bytes of the first. Such objects are a stream the hardware
// prefetcher follows already, where hints only take issue slots (up to a
// half more time for the lighter kernels).
inline bool followOn(const void* pp, idx k, idx n, idx bytes) {
  const std::uintptr_t reach = reinterpret_cast<std::uintptr_t>(entry(pp, k + n - 1)) -
                               reinterpret_cast<std::uintptr_t>(entry(pp, k));
  return reach <= std::uintptr_t(work(n) * work(bytes + 64));
}

// Hints for the objects of entries k .. k+n-1 of a pointer array pp, `bytes`
// from each entry plus off, unless they follow one another. Every entry named
// must be one of the call's.
inline void prefetchEntries(const void* pp, idx off, idx k, int n, idx bytes) {
  if (followOn(pp, k, n, bytes)) return;
  for (int l = 0; l < n; ++l) {
    const char* p = entry(pp, k + l) + off;
    for (idx b = 0; b < bytes; b += 64) prefetchLine(p + b);
    prefetchLine(p + bytes - 1);
  }
}

// ---- runs in blocks, each block's objects asked for while the one before runs ----
// Objects scattered through memory (pointer-per-object operands in any order)
// stall a kernel that meets them one after the other. A run of such a call
// goes in blocks: before a block runs, the objects of the next one are asked
// for, all at once, and arrive while it runs. Only where the call's objects
// take more than kHintBytes in all: below, they come back from the caches
// soon enough, and hints for them cost the lighter kernels more than they
// save (up to a half more time at 4 MiB, as much at 29 MiB); from a few
// times that on, the hints take a half to nine tenths off the time of
// objects scattered through memory. (The size the system reports for its
// largest cache is no guide: virtual machines report the host's.)
constexpr std::int64_t kHintBytes = std::int64_t(16) << 20;
// The same for the heaviest kernels (the inverses, eight nanoseconds and
// more an object): their hints pay from objects that the caches hold, read in
// an order the prefetchers cannot follow.
constexpr std::int64_t kHeavyHintBytes = std::int64_t(512) << 10;

// Whether a call of `count` objects of `bytes` each (all its operands' bytes
// of one object, a measure) takes hints: more than `from` bytes in all.
inline bool hintsPay(idx count, std::int64_t bytes, std::int64_t from = kHintBytes) {
  return bytes > 0 && work(count) * bytes > from;
}

// One pointer-per-object operand's part: its pointer array, offset and the
// bytes of one object from its first element (0: not such an operand).
struct AheadOf {
  const void* pp = nullptr;
  idx off = 0, bytes = 0;
};
template <class A>
constexpr bool scattered = false;  // pointer-per-object operands
template <class T, bool C>
constexpr bool scattered<MatL<T, C>> = true;
template <class T, bool C>
constexpr bool scattered<VecL<T, C>> = true;
template <class A>
AheadOf aheadOf(const A&, idx, idx) {
  return {};
}
template <class T, bool C>
AheadOf aheadOf(const MatL<T, C>& a, idx rows, idx cols) {
  if (a.row < 0 || a.elemStride() < 0) return {};
  return {a.pp, a.off, (rows - 1) * a.row + (cols - 1) * a.elemStride() + idx(sizeof(T))};
}
template <class T, bool C>
AheadOf aheadOf(const VecL<T, C>& v, idx n, idx) {
  if (v.elemStride() < 0) return {};
  return {v.pp, v.off, (n - 1) * v.elemStride() + idx(sizeof(T))};
}

// The hints of a call (at most three pointer-per-object operands); none where
// its objects take kHintBytes or less. A kernel whose run stops at its first
// failure (or never fails) runs in blocks: a run of [s, s + len) is then the
// runs of its blocks in order up to the first that fails, with the same
// effects and status. (Made without reading an operand: a parallel wrapper
// asks for the thread count before it touches one.)
struct Ahead {
  AheadOf op[3];
  idx block = 0;  // objects a block (0: no hints)

  Ahead() = default;
  Ahead(idx count, AheadOf a, AheadOf b = {}, AheadOf c = {}) : Ahead(kHintBytes, count, a, b, c) {}
  // Hints from more than `from` bytes of objects in all.
  Ahead(std::int64_t from, idx count, AheadOf a, AheadOf b, AheadOf c = {}) : op{a, b, c} {
    std::int64_t bytes = 0;
    for (const AheadOf& o : op)
      if (o.pp) bytes = work(bytes) + work(o.bytes);
    if (!hintsPay(count, bytes, from)) return;
    // Blocks of 16 to 64 objects, about 8 KiB of them: a block's hints stay
    // within what the memory system keeps in flight. (A multiple of 16, so
    // that every block starts where the call's groups of entries start.)
    const std::int64_t fit = (std::int64_t(8192) / bytes) & ~std::int64_t(15);
    block = idx(std::clamp<std::int64_t>(fit, 16, 64));
  }
  // Hints for objects k .. k+n-1 of every operand.
  void ask(idx k, idx n) const {
    for (const AheadOf& o : op)
      if (o.pp) prefetchEntries(o.pp, o.off, k, int(n), o.bytes);
  }
  // The operands of a run of [s, s + len) that take hints: not one whose
  // objects follow one another through the run. False where none is left:
  // the run then goes whole (blocks would cost each run's setup, a fifth to
  // a third more time for the lighter kernels). An operand follows on where
  // the run does from its first object to its last, and so do the run's
  // first and last blocks: the two ends alone pass for half the arrays in a
  // random order (those whose last object lies after their first), a block
  // of them hardly ever.
  bool scatteredIn(idx s, idx len) {
    const idx b = std::min(block, len), last = s + len - b;
    bool any = false;
    for (AheadOf& o : op) {
      if (o.pp && followOn(o.pp, s, len, o.bytes) && followOn(o.pp, s, b, o.bytes) &&
          followOn(o.pp, last, b, o.bytes))
        o.pp = nullptr;
      any = any || o.pp;
    }
    return any;
  }
};

// run(s, len, buf) in blocks of a.block objects (a call with hints). Out of
// line: the kernels that a call without hints runs compile as they did.
template <class Run>
[[gnu::noinline]] VlkStatusCode aheadRuns(const Ahead& call, const Run& run, idx s, idx len, void* buf) {
  Ahead a = call;
  if (len <= a.block || !a.scatteredIn(s, len)) return run(s, len, buf);
  const idx b = a.block, end = s + len;
  a.ask(s, b);
  for (idx k = s; k < end; k += b) {
    const idx n = std::min(b, end - k);
    if (k + n < end) a.ask(k + n, std::min(b, end - (k + n)));
    if (const VlkStatusCode st = run(k, n, buf)) return st;
  }
  return vlkStatusOk;
}

}  // namespace vlkm
