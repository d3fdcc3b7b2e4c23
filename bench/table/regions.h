// Random relative placements of a benchmark's buffers: each buffer starts at a
// random multiple of 64 bytes within the first 16 KiB of a 2 MiB-aligned
// region of its own, asked for transparent huge pages (where granted, an
// offset within the region is a physical offset too). The placements of a row
// come from a seed made from the row's name, so a row run alone meets the
// same placements as in a full run.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace vlkm_regions {

constexpr std::size_t kHuge = std::size_t(2) << 20;
constexpr std::size_t kSpread = 16 << 10;  // placements lie within the first 16 KiB
constexpr std::size_t kStep = 64;

// One 2 MiB-aligned region that holds a buffer of up to bytes() bytes at any
// placement.
class Region {
 public:
  explicit Region(std::size_t bytes) : bytes_(bytes) {
    len_ = (bytes + kSpread + kHuge - 1) / kHuge * kHuge + kHuge;
    raw_ = mmap(nullptr, len_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw_ == MAP_FAILED) {
      std::perror("mmap");
      std::exit(2);
    }
    const std::uintptr_t a = (reinterpret_cast<std::uintptr_t>(raw_) + kHuge - 1) / kHuge * kHuge;
    base_ = reinterpret_cast<char*>(a);
    madvise(base_, len_ - kHuge, MADV_HUGEPAGE);
  }
  ~Region() { munmap(raw_, len_); }
  Region(const Region&) = delete;
  Region& operator=(const Region&) = delete;
  char* at(std::size_t offset) const { return base_ + offset; }
  std::size_t bytes() const { return bytes_; }

 private:
  std::size_t bytes_;
  void* raw_;
  char* base_;
  std::size_t len_;
};

// The regions of the rows timed together: buffer i of every row lies in
// region i, which grows to the largest buffer i asked for.
class Regions {
 public:
  void reserve(std::size_t i, std::size_t bytes) {
    if (i >= all_.size()) all_.resize(i + 1);
    if (!all_[i] || all_[i]->bytes() < bytes) all_[i] = std::make_unique<Region>(bytes);
  }
  char* at(std::size_t i, std::size_t offset) const { return all_[i]->at(offset); }

 private:
  std::vector<std::unique_ptr<Region>> all_;
};

// A seed from a row's key (FNV-1a).
inline std::uint64_t seedOf(const std::string& key) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : key) h = (h ^ c) * 1099511628211ull;
  return h;
}

// The byte offsets of `buffers` buffers at each of `placements` placements.
inline std::vector<std::vector<std::size_t>> placementsOf(std::uint64_t seed, std::size_t buffers, int placements) {
  std::mt19937_64 gen(seed);
  std::vector<std::vector<std::size_t>> v(static_cast<std::size_t>(placements));
  for (auto& p : v)
    for (std::size_t i = 0; i < buffers; ++i) p.push_back(kStep * (gen() % (kSpread / kStep)));
  return v;
}

}  // namespace vlkm_regions
