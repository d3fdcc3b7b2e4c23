// Square matrices for the solver tests: the five call forms of square-matrix
// families, operand shapes of every layout and stride class, dense copies of
// objects and arrays, and minimal work buffers.
#pragma once

#include <vector>

#include "operands.h"

namespace vt {

// One matrix (m, m_P) or an array of matrices (ma, ma_L, ma_P).
enum class MatForm { M, MP, MA, MAL, MAP };
inline const char* name(MatForm f) {
  static const char* n[] = {"m", "m_P", "ma", "ma_L", "ma_P"};
  return n[int(f)];
}
inline Layout layoutOf(MatForm f) {
  return f == MatForm::MP || f == MatForm::MAP ? Layout::P : f == MatForm::MAL ? Layout::L : Layout::S;
}
inline bool single(MatForm f) { return f == MatForm::M || f == MatForm::MP; }

// Source and destination shapes of one layout: variant 0 is plain; 1 to 3 add
// row, object and lead gaps, shuffled pointers and odd alignments, and element
// gaps in the source (1), the destination (2) or both (3).
inline Shape squareShape(Layout l, int n, int count, int variant, bool forDst) {
  Shape s;
  s.layout = l;
  s.rows = s.cols = n;
  s.count = count;
  s.elemGap = (variant == 1 && !forDst) || (variant == 2 && forDst) || variant == 3 ? 1 : 0;
  s.rowGap = variant >= 1 ? 2 : 0;
  s.objGap = variant >= 1 ? 3 : 0;
  s.lead = l == Layout::S ? 0 : 1 + variant % 2;
  s.shuffle = variant >= 1;
  s.align = variant == 0 ? -1 : 4 * variant % 16;
  s.seed = unsigned(17 * n + 5 * variant + (forDst ? 1 : 0));
  return s;
}

// Dense row-major copies of every object.
template <class T>
std::vector<std::vector<T>> denseAll(const Operand<T>& a) {
  std::vector<std::vector<T>> v;
  for (int m = 0; m < a.shape().count; ++m) v.push_back(a.dense(m));
  return v;
}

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
