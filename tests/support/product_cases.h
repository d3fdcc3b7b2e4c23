// Operand placements and size cases shared by the matrix product tests: the
// placement classes of the three operands of a product, and the sizes 1..12
// (square) plus rectangles that cover every row tail of the kernels.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "vt.h"

namespace vt {
namespace prod {

// ---- operand placement classes ----------------------------------------------------
// dense: packed rows; aligned16: 16-aligned bases, rows and objects on 16-byte
// slots; gapped: row and object gaps, offsets, shuffled pointers; strided<k>:
// operand k (0 A, 1 B, 2 C) has an element gap.
enum class Cls { dense, aligned16, gapped, strided0, strided1, strided2 };
inline const char* name(Cls c) {
  const char* n[] = {"dense", "aligned16", "gapped", "stridedA", "stridedB", "stridedC"};
  return n[int(c)];
}

inline bool strided(Cls c) { return c >= Cls::strided0; }

template <class T>
Shape shapeOf(vt::Layout l, Cls cls, int role, int rows, int cols, int count, unsigned seed) {
  Shape s;
  s.layout = l;
  s.rows = rows;
  s.cols = cols;
  s.count = count;
  s.seed = seed;
  const int per16 = 16 / int(sizeof(T));
  switch (cls) {
    case Cls::dense: break;
    case Cls::aligned16:
      s.align = 0;
      if (l != vt::Layout::P) {
        s.rowGap = (per16 - cols % per16) % per16;
        s.objGap = 0;
      }
      break;
    case Cls::gapped:
      s.rowGap = 2;
      s.objGap = 3;
      s.lead = l == vt::Layout::S ? 0 : 1;
      s.shuffle = true;
      s.elemGap = l == vt::Layout::P ? 1 : 0;
      s.align = 8;
      break;
    default:
      if (int(cls) - int(Cls::strided0) == role) s.elemGap = 1 + role % 2;
      s.rowGap = 1;
      s.lead = l == vt::Layout::S ? 0 : 2;
      break;
  }
  return s;
}

// Which sources of a product are arrays and which are read transposed.
struct Form {
  const char* name;
  bool arrA, arrB, ta, tb;
};

struct Dims {
  int H, K, W;
};
// Squares 1..16 (every order with a kernel of its own), and rectangles
// covering every row tail, odd and even widths (17: groups of four segments
// and one more), inner dimensions below and above 3, and a source of more
// than 1024 elements.
inline std::vector<Dims> allDims() {
  std::vector<Dims> v;
  for (int n = 1; n <= 16; ++n) v.push_back({n, n, n});
  const Dims rect[] = {{3, 3, 4}, {4, 4, 3}, {5, 4, 3}, {2, 5, 3}, {6, 7, 5}, {7, 5, 3},  {1, 1, 7},
                       {9, 6, 2}, {12, 11, 10}, {1, 12, 1}, {10, 1, 12}, {3, 8, 5}, {5, 5, 1}, {6, 4, 4},
                       {13, 9, 17}, {4, 40, 33}};
  for (const Dims& d : rect) v.push_back(d);
  return v;
}

inline std::vector<Cls> classesOf(vt::Layout l) {
  if (l == vt::Layout::P) return {Cls::dense, Cls::gapped};
  return {Cls::dense, Cls::aligned16, Cls::gapped, Cls::strided0, Cls::strided1, Cls::strided2};
}

// ---- harness shared by the product tests ------------------------------------------
// C<T> is a test's call record: operands a, b, c, layout l, sizes H, W, count.

template <template <class> class C, class T>
void fillRandom(C<T>& k, unsigned seed, bool ints = false) {
  std::mt19937 g(seed);
  auto f = [&](int, int, int) { return ints ? vt::smallInt<T>(g) : vt::uniform<T>(g, -10, 10); };
  k.a.fill(f);
  k.b.fill(f);
}

// Every element of every object against want(stridedCall, m, i, j); canaries intact.
template <template <class> class C, class T, class Want>
void expectSchemes(C<T>& k, const std::string& what, Want want) {
  const bool st = k.l != vt::Layout::P && (k.a.elemStride() != int(sizeof(T)) ||
                                           k.b.elemStride() != int(sizeof(T)) || k.c.elemStride() != int(sizeof(T)));
  int bad = 0;
  for (int m = 0; m < k.count; ++m)
    for (int i = 0; i < k.H; ++i)
      for (int j = 0; j < k.W; ++j) {
        const T w = want(st, m, i, j);
        if (!vt::sameBits(k.c.get(m, i, j), w) && bad++ < 3)
          ADD_FAILURE() << what << " m=" << m << " (" << i << "," << j << ") got " << k.c.get(m, i, j) << " want "
                        << w;
      }
  EXPECT_TRUE(k.c.canariesIntact()) << what;
  EXPECT_TRUE(k.a.canariesIntact() && k.b.canariesIntact()) << what;
}

// The test's name(D) is found by argument-dependent lookup.
template <class D>
std::string label(D d, vt::Layout l, Cls c, const Dims& s, int count) {
  return std::string(name(d)) + "_" + vt::name(l) + " " + name(c) + " " + std::to_string(s.H) + "x" +
         std::to_string(s.K) + "x" + std::to_string(s.W) + " count=" + std::to_string(count);
}

}  // namespace prod
}  // namespace vt
