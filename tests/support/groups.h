// One operand group as a caller passes it (base pointer or pointer array,
// strides, offset), taken from a vt::Operand and then freely edited, plus
// random shapes and values for data-movement tests.
#pragma once

#include <random>
#include <vector>

#include "operands.h"
#include "values.h"

namespace vt {

template <class T>
struct Group {
  T* p = nullptr;
  T** pp = nullptr;
  int obj = 0, row = 0, el = 0, off = 0;
  const T* cp() const { return p; }
  const T** cpp() const { return const_cast<const T**>(pp); }
};
template <class T>
Group<T> groupOf(const Operand<T>& o) {
  return {o.p(), o.pp(), o.objStride(), o.rowStride(), o.elemStride(), o.ptrOffset()};
}

// Random bit patterns with the special values mixed in.
template <class T>
T anyValue(std::mt19937& g) {
  static const std::vector<T> sp = specials<T>();
  return g() % 4 == 0 ? sp[g() % sp.size()] : pattern<T>(g);
}

// Random gaps, offset, pointer order and base alignment (any even byte).
inline Shape randomShape(std::mt19937& g, Layout l, int rows, int cols, int count) {
  Shape s;
  s.layout = l;
  s.rows = rows;
  s.cols = cols;
  s.count = count;
  s.elemGap = int(g() % 3 == 0 ? g() % 3 : 0);
  s.rowGap = int(g() % 3);
  s.objGap = int(g() % 3);
  s.lead = l == Layout::S ? 0 : int(g() % 3);
  s.shuffle = g() % 2 == 0;
  s.align = int(g() % 8) * 2;
  s.seed = unsigned(g());
  return s;
}

}  // namespace vt
