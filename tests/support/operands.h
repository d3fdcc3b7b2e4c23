// Operand builder: lays out `count` objects of rows x cols elements in the
// standard (S), pointer-per-object (L) or pointer-per-element (P) layout with
// chosen gaps, offsets, pointer orders and base alignment. Every byte that is
// not an element holds a canary; the element memory and each pointer array end
// at a guard page. Elements are read and written through the layout's own
// address formula, independently of the library.
//
// A vector array is a 1 x length operand.
#pragma once

#include <cstdint>
#include <cstring>
#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "guarded.h"

namespace vt {

enum class Layout { S, L, P };
inline const char* name(Layout l) { return l == Layout::S ? "S" : l == Layout::L ? "L" : "P"; }

struct Shape {
  Layout layout = Layout::S;
  int rows = 1, cols = 1, count = 1;
  int elemGap = 0;   // extra elements between the elements of a row
  int rowGap = 0;    // extra elements after each row
  int objGap = 0;    // extra elements after each object
  int lead = 0;      // elements before the first object (the PtrOffset in L and P)
  bool shuffle = false;  // L, P: objects / element positions in a random order
  int align = -1;    // base address mod 16 in bytes (-1: wherever the guard puts it)
  unsigned seed = 1;
  bool adjacent = false;  // P: each element position's objects side by side (object stride one element)
  std::string str() const;
};

constexpr unsigned char kCanary = 0xA7;

template <class T>
class Operand {
 public:
  explicit Operand(const Shape& s) : s_(s) { build(); }

  const Shape& shape() const { return s_; }
  int es() const { return int(sizeof(T)); }

  // Standard layout parameters.
  T* p() const { return reinterpret_cast<T*>(base()); }
  // Pointer arrays (L: count entries; P: rows*cols entries).
  T** pp() const { return reinterpret_cast<T**>(ptrs_.data()); }
  const T** cpp() const { return const_cast<const T**>(pp()); }
  int objStride() const { return int(objStride_); }
  int rowStride() const { return int(rowStride_); }
  int elemStride() const { return int(elemStride_); }
  int ptrOffset() const { return s_.layout == Layout::S ? 0 : s_.lead * es(); }

  unsigned char* addr(int m, int r, int c) const {
    switch (s_.layout) {
      case Layout::S:
        return base() + m * objStride_ + r * rowStride_ + c * elemStride_;
      case Layout::L:
        return ptrEntry(m) + ptrOffset() + r * rowStride_ + c * elemStride_;
      default:
        return ptrEntry(r * s_.cols + c) + ptrOffset() + m * objStride_;
    }
  }
  T get(int m, int r, int c) const {
    T v;
    std::memcpy(&v, addr(m, r, c), sizeof(T));
    return v;
  }
  void set(int m, int r, int c, T v) { std::memcpy(addr(m, r, c), &v, sizeof(T)); }
  // Vector forms (1 x length).
  T get(int m, int i) const { return get(m, 0, i); }
  void set(int m, int i, T v) { set(m, 0, i, v); }

  void fill(const std::function<T(int, int, int)>& f) {
    for (int m = 0; m < s_.count; ++m)
      for (int r = 0; r < s_.rows; ++r)
        for (int c = 0; c < s_.cols; ++c) set(m, r, c, f(m, r, c));
  }
  // Dense copy of object m, row-major.
  std::vector<T> dense(int m) const {
    std::vector<T> d;
    for (int r = 0; r < s_.rows; ++r)
      for (int c = 0; c < s_.cols; ++c) d.push_back(get(m, r, c));
    return d;
  }
  // True when every byte that is not an element still holds the canary.
  bool canariesIntact() const {
    const unsigned char* b = mem_.data();
    for (std::size_t i = 0; i < mem_.size(); ++i)
      if (!isElem_[i] && b[i] != kCanary) return false;
    return true;
  }
  // Bytes of all elements, for whole-operand comparisons.
  std::vector<unsigned char> snapshot() const {
    return std::vector<unsigned char>(mem_.data(), mem_.data() + mem_.size());
  }

 private:
  unsigned char* base() const { return mem_.data() + std::size_t(s_.lead) * sizeof(T); }
  unsigned char* ptrEntry(int k) const {
    unsigned char* p;
    std::memcpy(&p, ptrs_.data() + std::size_t(k) * sizeof(void*), sizeof(p));
    return p;
  }
  void build();

  Shape s_;
  std::ptrdiff_t elemStride_ = 0, rowStride_ = 0, objStride_ = 0;
  Guarded mem_, ptrs_;
  std::vector<bool> isElem_;
};

template <class T>
void Operand<T>::build() {
  const std::ptrdiff_t e = sizeof(T);
  elemStride_ = (1 + s_.elemGap) * e;
  std::vector<int> perm;
  std::mt19937 rng(s_.seed);
  auto permutation = [&](int n) {
    std::vector<int> v(n);
    for (int i = 0; i < n; ++i) v[i] = i;
    if (s_.shuffle) std::shuffle(v.begin(), v.end(), rng);
    return v;
  };
  std::ptrdiff_t extent = 0;  // bytes from the buffer start to the end of the last element
  const std::ptrdiff_t lead = std::ptrdiff_t(s_.lead) * e;
  std::ptrdiff_t position = 0;  // P: distance of neighbouring element positions
  if (s_.layout == Layout::P && s_.adjacent) {
    // Position k holds its objects side by side, from k * position on.
    const int n = s_.rows * s_.cols;
    perm = permutation(n);
    objStride_ = (1 + s_.elemGap) * e;
    position = (s_.count - 1) * objStride_ + e + std::ptrdiff_t(s_.objGap) * e;
    extent = lead + (n - 1) * position + (s_.count - 1) * objStride_ + e;
  } else if (s_.layout == Layout::P) {
    // Positions interleaved inside each object block; block m at m * objStride.
    const int n = s_.rows * s_.cols;
    perm = permutation(n);
    objStride_ = (std::ptrdiff_t(n) * (1 + s_.elemGap) + s_.objGap) * e;
    position = (1 + s_.elemGap) * e;
    extent = lead + (s_.count - 1) * objStride_ + (std::ptrdiff_t(n - 1) * (1 + s_.elemGap)) * e + e;
  } else {
    rowStride_ = ((s_.cols - 1) * std::ptrdiff_t(1 + s_.elemGap) + 1 + s_.rowGap) * e;
    const std::ptrdiff_t objBytes = (s_.rows - 1) * rowStride_ + (s_.cols - 1) * elemStride_ + e;
    objStride_ = objBytes + std::ptrdiff_t(s_.objGap) * e;
    if (s_.layout == Layout::L) perm = permutation(s_.count);
    extent = lead + (s_.count - 1) * objStride_ + objBytes;
  }
  std::size_t tail = 0;
  if (s_.align >= 0) {
    // The buffer ends at a page boundary, so without a tail its base lies at
    // -(extent - lead) mod 16; the tail moves it down to `align`.
    const auto natural = std::uintptr_t(0) - std::uintptr_t(extent - lead);
    tail = std::size_t((natural - std::uintptr_t(s_.align)) & 15u);
  }
  mem_ = Guarded(std::size_t(extent), tail);
  std::memset(mem_.data(), kCanary, mem_.size());
  isElem_.assign(mem_.size(), false);

  const std::size_t entries = s_.layout == Layout::S ? 0 : s_.layout == Layout::L ? s_.count : s_.rows * s_.cols;
  ptrs_ = Guarded(std::max<std::size_t>(entries, 1) * sizeof(void*));
  for (std::size_t k = 0; k < entries; ++k) {
    unsigned char* p = s_.layout == Layout::L ? mem_.data() + perm[k] * objStride_
                                              : mem_.data() + std::ptrdiff_t(perm[k]) * position;
    std::memcpy(ptrs_.data() + k * sizeof(void*), &p, sizeof(p));
  }
  // Slack so that the pointer array ends at its guard page exactly.
  if (entries) {
    Guarded exact(entries * sizeof(void*));
    std::memcpy(exact.data(), ptrs_.data(), entries * sizeof(void*));
    ptrs_ = std::move(exact);
  }
  for (int m = 0; m < s_.count; ++m)
    for (int r = 0; r < s_.rows; ++r)
      for (int c = 0; c < s_.cols; ++c) {
        const std::size_t off = std::size_t(addr(m, r, c) - mem_.data());
        for (std::size_t b = 0; b < sizeof(T); ++b) isElem_[off + b] = true;
      }
}

inline std::string Shape::str() const {
  return std::string(name(layout)) + " " + std::to_string(rows) + "x" + std::to_string(cols) + " n=" +
         std::to_string(count) + " gaps=" + std::to_string(elemGap) + "/" + std::to_string(rowGap) + "/" +
         std::to_string(objGap) + " lead=" + std::to_string(lead) + (shuffle ? " shuffled" : "") +
         (adjacent ? " adjacent" : "") +
         " align=" + std::to_string(align);
}

// The arrangements callers keep pointer-layout arrays in, for the roads that
// depend on them: element planes with each position's objects side by side
// (in order, shuffled, padded), objects stored whole (the element pointers
// step evenly; plain and padded), object pointers in order and shuffled.
struct Arrangement {
  Layout layout;
  bool adjacent, shuffle;
  int objGap, lead;
  // The shape's layout and arrangement fields set to this arrangement.
  void apply(Shape& s) const {
    s.layout = layout;
    s.adjacent = adjacent;
    s.shuffle = shuffle;
    s.objGap = objGap;
    s.lead = lead;
  }
  std::string str() const {
    return std::string(name(layout)) + (adjacent ? " planes" : layout == Layout::P ? " whole" : "") +
           (shuffle ? " shuffled" : "") + (objGap ? " padded" : "");
  }
};
inline const std::vector<Arrangement>& pointerArrangements() {
  static const std::vector<Arrangement> all = {
      {Layout::P, true, false, 0, 0},  {Layout::P, true, true, 0, 0}, {Layout::P, true, false, 3, 1},
      {Layout::P, false, false, 0, 0}, {Layout::P, false, false, 1, 2}, {Layout::L, false, false, 0, 0},
      {Layout::L, false, true, 0, 1},
  };
  return all;
}
// Object counts that end in a partial lane of four or two objects, and one of
// whole lanes, all past the fewest objects a road across objects takes.
inline const std::vector<int>& laneCounts() {
  static const std::vector<int> all = {8, 9, 13, 33};
  return all;
}

// A plain array of n values ending at a guard page, canaries around nothing:
// for scalar results, pivots and other plain outputs.
template <class T>
class Plain {
 public:
  explicit Plain(std::size_t n, std::size_t tail = 0) : mem_(n * sizeof(T), tail), n_(n) {
    std::memset(mem_.data(), kCanary, mem_.size());
  }
  T* data() const { return reinterpret_cast<T*>(mem_.data()); }
  std::size_t size() const { return n_; }
  T get(std::size_t i) const {
    T v;
    std::memcpy(&v, mem_.data() + i * sizeof(T), sizeof(T));
    return v;
  }
  void set(std::size_t i, T v) { std::memcpy(mem_.data() + i * sizeof(T), &v, sizeof(T)); }

 private:
  Guarded mem_;
  std::size_t n_;
};

}  // namespace vt
