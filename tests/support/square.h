// Square matrices for solver tests: dense copies, and operand shapes of every
// layout and stride class (element gap 0 or 1 outside the pointer-per-element
// layout, dense or padded rows, padded rows with shuffled pointers), 16-byte
// aligned bases.
#pragma once

#include <vector>

#include "operands.h"

namespace vt {

// A square object as rows of values.
template <class T>
using Mat = std::vector<std::vector<T>>;

template <class T>
Mat<T> denseOf(const Operand<T>& a, int m) {
  const int n = a.shape().rows;
  Mat<T> d(n, std::vector<T>(n));
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) d[r][c] = a.get(m, r, c);
  return d;
}

// The smallest work buffer a solver may be given: n*n elements and n ints,
// ending at a guard page.
template <class T>
class WorkBuffer {
 public:
  explicit WorkBuffer(int n) : mem_(std::size_t(n) * n * sizeof(T) + std::size_t(n) * sizeof(int)) {}
  T* data() const { return reinterpret_cast<T*>(mem_.data()); }

 private:
  Plain<unsigned char> mem_;
};

inline std::vector<Shape> squareShapes(int n, int count, unsigned seed, int lead) {
  std::vector<Shape> v;
  for (Layout l : {Layout::S, Layout::L, Layout::P})
    for (int elemGap : {0, 1})
      for (int rowGap : {0, 2}) {
        if (l == Layout::P && elemGap) continue;
        Shape s;
        s.layout = l;
        s.rows = s.cols = n;
        s.count = count;
        s.elemGap = elemGap;
        s.rowGap = rowGap;
        s.objGap = rowGap ? 1 : 0;
        s.lead = l == Layout::S ? 0 : lead;
        s.shuffle = rowGap != 0;
        s.align = 0;
        s.seed = seed++;
        v.push_back(s);
      }
  return v;
}

}  // namespace vt
