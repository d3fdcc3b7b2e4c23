// Square-matrix families (decompositions): the five call forms, a family of
// source/destination shapes per layout, and dense copies of whole arrays.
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

}  // namespace vt
