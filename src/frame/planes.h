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
// Element pointers that step evenly address what a standard operand
// addresses; steppedRows / steppedVec give that operand:
//
//   MatS<T, true> s;
//   if (steppedRows(p, rows, cols, s)) ...  // p: a MatP of rows x cols elements
//
// Ranges of one set have one length, so that sorted by their starts their
// ends are sorted too and every test is a single sweep. Addresses are taken
// as unsigned integers; a range's end is its start plus its length, which
// cannot wrap for memory a caller described.
#pragma once

#include <cstdint>
#include <cstring>

#include "frame/access.h"
#include "frame/steps.h"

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

// The standard operand that a pointer-per-element matrix operand (rows x
// cols elements) addresses when its entries step evenly: elements side by
// side, each row after the one before it and apart from it. False where the
// entries do not step so (the caller keeps the pointer-per-element operand).
template <class T>
bool steppedRows(const MatP<T>& a, idx rows, idx cols, MatS<T, true>& out) {
  const auto at = [&](idx r, idx c) { return reinterpret_cast<std::uintptr_t>(entry(a.pp, r * a.w + c)); };
  const Steps st = stepsOf(at, rows, cols);
  const std::uintptr_t rowBytes = std::uintptr_t(cols) * sizeof(T);
  if (cols > 1 && st.el != sizeof(T)) return false;
  if (rows > 1 && (st.row < rowBytes || st.row >= kRunStepBound)) return false;
  if (!stepsEvenly(at, rows, cols, Steps{st.e0, st.row, sizeof(T)})) return false;
  out = MatS<T, true>{reinterpret_cast<char*>(st.e0) + a.off, a.obj, idx(st.row), {}};
  return true;
}
// The same for a pointer-per-element vector operand of n elements.
template <class T>
bool steppedVec(const VecP<T>& a, idx n, VecS<T, true>& out) {
  const auto at = [&](idx, idx c) { return reinterpret_cast<std::uintptr_t>(entry(a.pp, c)); };
  const Steps st = stepsOf(at, 1, n);
  if (n > 1 && st.el != sizeof(T)) return false;
  if (!stepsEvenly(at, 1, n, Steps{st.e0, 0, sizeof(T)})) return false;
  out = VecS<T, true>{reinterpret_cast<char*>(st.e0) + a.off, a.obj, {}};
  return true;
}

// The planes of an operand read at element (r, c) of object 0 by addr(0, r, c)
// (matrices of any layout, transposed ones included), or its elements (a
// single), each of len bytes, sorted.
template <int Max, class A>
Planes<Max> planesOf(const A& a, idx rows, idx cols, std::uintptr_t len) {
  Planes<Max> p(len);
  for (idx r = 0; r < rows; ++r)
    for (idx c = 0; c < cols; ++c) p.add(a.addr(0, r, c));
  p.sort();
  return p;
}

// ---- matrices through a block of local memory ----------------------------------------
// A road that copies each matrix of a pointer-per-element run into a block of
// local memory, works there and writes the block out whole moves the run's
// reads before its writes. It may where the destination planes lie apart from
// one another and from the source's (or are the very same planes as a source
// whose planes are apart), and a further output [lo, hi) lies apart from both:
// then no store of the steps reaches an element they read later, and the block
// written out is what they leave in the destination. Max: the most positions.
//
//   if (blockApart<Max>(src, dst, rows, cols, count, lo, hi)) {
//     const BlockPlanes<Max> bp(src, dst, rows, cols);
//     bp.gather(block, m); ... bp.scatter(block, m);   // matrix m, row-major
//   }
template <int Max, class T>
bool blockApart(const MatP<T>& src, const MatP<T>& dst, idx rows, idx cols, idx count, std::uintptr_t lo,
                std::uintptr_t hi) {
  constexpr idx es = idx(sizeof(T));
  if (src.obj < es || dst.obj < es) return false;
  const auto sp = planesOf<Max>(src, rows, cols, std::uintptr_t((count - 1) * src.obj + es));
  const auto dp = planesOf<Max>(dst, rows, cols, std::uintptr_t((count - 1) * dst.obj + es));
  const bool same = src.pp == dst.pp && src.off == dst.off && src.obj == dst.obj && src.w == dst.w;
  return dp.disjoint() && (apart(sp, dp) || (same && sp.disjoint())) && apart(sp, lo, hi) && apart(dp, lo, hi);
}
// Each position's element of object 0 of the source and of the destination,
// taken once (object m lies m object strides beyond), and the copies of
// matrix m into and out of a row-major block.
template <int Max>
struct BlockPlanes {
  const char* from[Max];
  char* to[Max];
  idx fromObj, toObj, elems;
  template <class T>
  BlockPlanes(const MatP<T>& src, const MatP<T>& dst, idx rows, idx cols)
      : fromObj(src.obj), toObj(dst.obj), elems(rows * cols) {
    for (idx e = 0; e < elems; ++e) {
      from[e] = src.addr(0, e / cols, e % cols);
      to[e] = dst.addr(0, e / cols, e % cols);
    }
  }
  template <class T>
  void gather(T* block, idx m) const {
    for (idx e = 0; e < elems; ++e) std::memcpy(block + e, from[e] + m * fromObj, sizeof(T));
  }
  template <class T>
  void scatter(const T* block, idx m) const {
    for (idx e = 0; e < elems; ++e) std::memcpy(to[e] + m * toObj, block + e, sizeof(T));
  }
};

}  // namespace vlkm
