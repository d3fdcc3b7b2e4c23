// Stand-in for the product's core library: thread count, feature query, cache size.
#include "vlkcore.h"

#include <omp.h>
#include <unistd.h>

#include <atomic>

namespace {

// Marks that no count is forced; the value is extreme so that 0 and small negative counts can
// still be forced.
constexpr int kUnset = -0x7fffffff;
std::atomic<int> g_numThreads{kUnset};
std::atomic<int> g_feature{-1};
// Kept per thread, so the increment needs no atomic.
thread_local long long t_queries = 0;

int defaultThreads() {
  int n = omp_get_max_threads();
  if (n < 1) n = 1;
  if (n > 256) n = 256;
  return n;
}

}  // namespace

extern "C" {

int ownGetNumThreads(void) {
  ++t_queries;
  int n = g_numThreads.load(std::memory_order_relaxed);
  // A forced count is returned as stored; the clamp to 1..256 covers only the default.
  return n == kUnset ? defaultThreads() : n;
}

int ownGetFeature(int mask, int reserved) {
  (void)reserved;
  if (mask != 0x80) return 0;
  int forced = g_feature.load(std::memory_order_relaxed);
  if (forced >= 0) return forced;
  return __builtin_cpu_supports("sse4.1") ? 1 : 0;
}

int vlkGetMaxCacheSizeB(int* pSizeBytes) {
  if (!pSizeBytes) return -8;
  long sz = 0;
#ifdef _SC_LEVEL3_CACHE_SIZE
  sz = sysconf(_SC_LEVEL3_CACHE_SIZE);
  if (sz <= 0) sz = sysconf(_SC_LEVEL2_CACHE_SIZE);
#endif
  // sysconf gives -1 when it cannot tell; that, or a size beyond int, is reported as 0.
  if (sz < 0 || sz > 0x7fffffff) sz = 0;
  *pSizeBytes = static_cast<int>(sz);
  return 0;
}

void vlkcoreSetNumThreads(int n) {
  // Storing the marker itself would act as a reset, so -2147483647 is stored as -2147483646.
  if (n == kUnset) n = kUnset + 1;
  g_numThreads.store(n, std::memory_order_relaxed);
}

void vlkcoreResetNumThreads(void) { g_numThreads.store(kUnset, std::memory_order_relaxed); }

void vlkcoreSetFeature(int answer) { g_feature.store(answer < 0 ? -1 : answer, std::memory_order_relaxed); }

long long vlkcoreGetNumThreadsQueries(void) { return t_queries; }

}  // extern "C"
