#include "frame/parallel.h"

namespace vlkm {

void* allocScratch(int n, std::size_t s) {
  std::size_t total = 0;
  if (n < 1 || __builtin_mul_overflow(static_cast<std::size_t>(n), s, &total)) return nullptr;
  return omp_alloc(total, omp_default_mem_alloc);
}

void freeScratch(void* block) { omp_free(block, omp_default_mem_alloc); }

}  // namespace vlkm
