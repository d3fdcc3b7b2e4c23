// Element planes of pointer-per-element operands: the bytes that each element
// position of an array covers (its entry plus the pointer offset, then one
// element per object at the object stride), and the tests a road across
// objects makes of them before it reorders a call's reads and writes.
//
//   Planes<64> d;                      // up to 64 positions
//   d.add(p0, len); d.add(p1, len) ... // one byte range per position
//   d.sort();
//   d.disjoint()                       // no two ranges share a byte
//   apart(d, s)                        // no range of d meets one of s
//   apart(d, lo, hi)                   // no range of d meets [lo, hi)
//
// Ranges of one set have one length, so that sorted by their starts their
// ends are sorted too and every test is a single sweep. Addresses are taken
// as unsigned integers; a range's end is its start plus its length, which
// cannot wrap for memory a caller described.
#pragma once

#include <cstdint>

#include "frame/access.h"

namespace vlkm {

template <int Max>
class Planes {
 public:
  static constexpr int kMax = Max;
  explicit Planes(std::uintptr_t len) : len_(len) {}
  void add(const void* p) { lo_[n_++] = reinterpret_cast<std::uintptr_t>(p); }
  int size() const { return n_; }
  std::uintptr_t len() const { return len_; }
  std::uintptr_t lo(int i) const { return lo_[i]; }

  // Insertion sort: a few dozen entries, mostly in order already.
  void sort() {
    for (int i = 1; i < n_; ++i) {
      const std::uintptr_t x = lo_[i];
      int j = i;
      for (; j > 0 && lo_[j - 1] > x; --j) lo_[j] = lo_[j - 1];
      lo_[j] = x;
    }
  }
  // Sorted: no range reaches the next one.
  bool disjoint() const {
    for (int i = 1; i < n_; ++i)
      if (lo_[i] - lo_[i - 1] < len_) return false;
    return true;
  }

 private:
  std::uintptr_t len_;
  int n_ = 0;
  std::uintptr_t lo_[Max];
};

// Both sorted: no range of a shares a byte with a range of b.
template <int A, int B>
bool apart(const Planes<A>& a, const Planes<B>& b) {
  int i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const std::uintptr_t x = a.lo(i), y = b.lo(j);
    if (x + a.len() <= y) ++i;
    else if (y + b.len() <= x) ++j;
    else return false;
  }
  return true;
}

// Sorted: no range of a shares a byte with [lo, hi).
template <int A>
bool apart(const Planes<A>& a, std::uintptr_t lo, std::uintptr_t hi) {
  for (int i = 0; i < a.size(); ++i) {
    const std::uintptr_t x = a.lo(i);
    if (x >= hi) return true;
    if (x + a.len() > lo) return false;
  }
  return true;
}

}  // namespace vlkm
