#include "frame/parallel.h"

#include <xmmintrin.h>

namespace vlkm {

namespace {
thread_local bool t_failScratch = false;
thread_local long long t_scratchRequests = 0;

// MXCSR fields of the mode: rounding control (13-14), flush-to-zero (15),
// denormals-are-zero (6).
constexpr unsigned kFpModeBits = 0x6000u | 0x8000u | 0x0040u;
}  // namespace

void* allocScratch(int n, std::size_t s) {
  if (n < 1) return nullptr;
  ++t_scratchRequests;
  if (t_failScratch) return nullptr;
  const std::size_t stride = sliceStride(s);
  std::size_t total = 0;
  if (stride == 0 || __builtin_mul_overflow(static_cast<std::size_t>(n), stride, &total)) return nullptr;
  return omp_aligned_alloc(kLine, total, omp_default_mem_alloc);
}

void freeScratch(void* block) { omp_free(block, omp_default_mem_alloc); }

unsigned callerFpMode() { return _mm_getcsr() & kFpModeBits; }

// Out of line on purpose: the calls order the kernel's arithmetic between the
// two MXCSR writes.
InFpMode::InFpMode(unsigned mode) : own_(_mm_getcsr()) {
  const unsigned want = (own_ & ~kFpModeBits) | mode;
  changed_ = want != own_;
  if (changed_) _mm_setcsr(want);
}

InFpMode::~InFpMode() {
  if (changed_) _mm_setcsr(own_);
}

void failScratch(bool on) { t_failScratch = on; }
long long scratchRequests() { return t_scratchRequests; }

}  // namespace vlkm
