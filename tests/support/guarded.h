// Memory whose last byte lies right before an inaccessible page, so any read
// or write past the end faults at once.
#pragma once

#include <cstddef>

namespace vt {

class Guarded {
 public:
  Guarded() = default;
  // `bytes` usable bytes ending at the guard page; `tail` extra bytes kept
  // between the usable end and the guard (to choose the start's alignment).
  explicit Guarded(std::size_t bytes, std::size_t tail = 0);
  ~Guarded();
  Guarded(Guarded&& o) noexcept;
  Guarded& operator=(Guarded&& o) noexcept;
  Guarded(const Guarded&) = delete;
  Guarded& operator=(const Guarded&) = delete;

  unsigned char* data() const { return data_; }
  std::size_t size() const { return bytes_; }

 private:
  void* map_ = nullptr;
  std::size_t mapBytes_ = 0;
  unsigned char* data_ = nullptr;
  std::size_t bytes_ = 0;
};

}  // namespace vt
