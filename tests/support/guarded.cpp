/*
 * Maps whole pages for each buffer, makes the last one inaccessible and sets the data against it.
 */
#include "guarded.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

namespace vt {

Guarded::Guarded(std::size_t bytes, std::size_t tail) : bytes_(bytes) {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t body = (bytes + tail + page - 1) / page * page;
  mapBytes_ = body + page;
  map_ = mmap(nullptr, mapBytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map_ == MAP_FAILED) std::abort();
  unsigned char* base = static_cast<unsigned char*>(map_);
  if (mprotect(base + body, page, PROT_NONE) != 0) std::abort();
  // With 4096-byte pages, 10 bytes and a tail of 6 give body 4096 and data at offset 4080.
  data_ = base + body - tail - bytes;
}

Guarded::~Guarded() {
  if (map_) munmap(map_, mapBytes_);
}

// Swapping with the null defaults leaves `o` empty, so its destructor unmaps nothing.
Guarded::Guarded(Guarded&& o) noexcept { *this = std::move(o); }

// The target's old mapping lives on in `o` until that is destroyed.
Guarded& Guarded::operator=(Guarded&& o) noexcept {
  std::swap(map_, o.map_);
  std::swap(mapBytes_, o.mapBytes_);
  std::swap(data_, o.data_);
  std::swap(bytes_, o.bytes_);
  return *this;
}

}  // namespace vt
