// FrobNorm: every kernel against a transcription of its grouping of the sum of
// squares (chosen by the same rule as the library), exactness on integer data,
// scaling by powers of two, the position and chunk dependence of the grouped
// small matrices, the road choice at each threshold, the checks and guard pages.
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "norm_range.h"
#include "vt.h"

namespace {

using vt::Layout;

// ---- the matrix as the test sees it ------------------------------------------------
template <class T>
struct Mx {
  // Held by reference, so an Mx must not outlive its operand. The functions below build one per
  // expectation and drop it when they return.
  const vt::Operand<T>& a;
  int m;
  int h() const { return a.shape().rows; }
  int w() const { return a.shape().cols; }
  // The square is formed and returned in T, so it is rounded once, before the first addition. The
  // reference formulas then have only the order of the additions left to reproduce.
  T q(int j, int i) const {
    const T x = a.get(m, j, i);
    return x * x;
  }
  // Row-major index without regard to strides: in a matrix 3 wide, e(5) is q(1, 2), the last
  // element of the second row.
  T e(int k) const { return q(k / w(), k % w()); }
  // True when the next row starts exactly one element stride after the last element of this row,
  // so all rows can be walked as one sequence. An element gap does not prevent it, provided the
  // row stride contains that gap w times.
  bool packed() const { return a.rowStride() == a.elemStride() * w(); }
};

// A run: the squares of consecutive elements in memory and the first address.
template <class T>
struct Seq {
  std::vector<T> t;
  // Kept as an integer because it is only used modulo 16 or modulo the element size, to find how
  // many elements come before a boundary.
  std::uintptr_t first;
};
// With oneRun all rows are appended to a single run that keeps the address of row 0. Otherwise
// each row opens its own run with its own address. A 2x7 matrix gives one run of 14 squares or two
// runs of 7, which changes where blocks of eight and tails fall.
template <class T>
std::vector<Seq<T>> runsOf(const Mx<T>& x, bool oneRun) {
  std::vector<Seq<T>> runs;
  for (int j = 0; j < x.h(); ++j) {
    if (!oneRun || j == 0) runs.push_back({{}, reinterpret_cast<std::uintptr_t>(x.a.addr(x.m, j, 0))});
    for (int i = 0; i < x.w(); ++i) runs.back().t.push_back(x.q(j, i));
  }
  return runs;
}
// Whole elements before the next 16-byte boundary. A float at 4 mod 16 gives 12 / 4 = 3; at 0 mod
// 16 the outer remainder turns 16 into 0. An address that is not a multiple of the element size
// truncates: 2 mod 16 gives 14 / 4 = 3 floats, which stop short of the boundary.
template <class T>
int toBoundary(std::uintptr_t a) {
  return int((16 - a % 16) % 16) / int(sizeof(T));
}
// Strict left-to-right sum that continues from s. Floating-point addition is not associative, so
// continuing a sum and adding a separate subtotal can differ in the last bit; callers pass s in
// when the kernel carries it on. An empty range returns s.
template <class T>
T chain(T s, const std::vector<T>& t, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) s = s + t[i];
  return s;
}

// Four partial sums; element i of a run goes to sum lane(i): the head and the
// tail to s0, block position p to map[p % 4]. Result (s0 + s2) + (s1 + s3).
template <class T>
T fourWay(const std::vector<Seq<T>>& runs, bool useHead, bool gathered) {
  // The gathered map swaps lanes 1 and 2. With the fixed final formula, block positions are then
  // joined as (p0 + p1) + (p2 + p3), where the identity map gives (p0 + p2) + (p1 + p3).
  const int identity[4] = {0, 1, 2, 3}, gather[4] = {0, 2, 1, 3};
  const int* map = gathered ? gather : identity;
  // Declared outside the loop over runs: the four sums carry on from row to row and are joined
  // only once, at the end.
  T s[4] = {0, 0, 0, 0};
  for (const Seq<T>& r : runs) {
    const int len = int(r.t.size());
    // The cap keeps a short run inside its length: two floats at 4 mod 16 would need three
    // elements to reach the boundary, so both count as head and no block follows.
    const int h = useHead ? std::min(toBoundary<T>(r.first), len) : 0;
    // A run of 20 with a head of 3 has 17 / 8 = 2 blocks, so elements 3 to 18 are spread over the
    // lanes and element 19 is a tail that goes to s0.
    const int blocks = (len - h) / 8;
    for (int i = 0; i < len; ++i) {
      const int lane = (i < h || i >= h + 8 * blocks) ? 0 : map[(i - h) % 4];
      s[lane] = s[lane] + r.t[i];
    }
  }
  return (s[0] + s[2]) + (s[1] + s[3]);
}

// Blocks of eight starting at `from`, continuing S in lane 0.
// float: eight lanes, S = ((l0 + l4) + (l1 + l5)) + ((l2 + l6) + (l3 + l7));
// double: four lanes (a0 a1 b0 b1), S = (l0 + l2) + (l1 + l3).
template <class T>
T blocks8(T s, const std::vector<T>& t, int from, int blocks) {
  if (blocks == 0) return s;
  // A block of eight doubles visits each of its four lanes twice, whereas a block of eight floats
  // visits each of its eight lanes once.
  constexpr int lanes = sizeof(T) == 4 ? 8 : 4;
  // The sum so far is the starting value of lane 0, so it meets the first block element before
  // anything else. Adding it after the lanes are joined would round differently.
  T l[8] = {s, 0, 0, 0, 0, 0, 0, 0};
  for (int i = from; i < from + 8 * blocks; ++i) l[(i - from) % lanes] = l[(i - from) % lanes] + t[i];
  if constexpr (sizeof(T) == 4) return ((l[0] + l[4]) + (l[1] + l[5])) + ((l[2] + l[6]) + (l[3] + l[7]));
  else return (l[0] + l[2]) + (l[1] + l[3]);
}

// Pair sums of the row-major squares.
template <class T>
T pairRule(const Mx<T>& x) {
  // Only whole groups of eight pairs, that is 16 elements, are spread over lanes. A 4x9 matrix has
  // 36 elements and 18 pairs, so vec is 16 and two pairs are left over; a 3x5 matrix has 7 pairs
  // and vec is 0.
  const int n = x.w() * x.h(), pairs = n / 2, vec = 8 * (pairs / 8);
  // Pairs ignore row ends: in a 2x7 matrix pair 3 is e(6) + e(7), the last element of row 0 and
  // the first of row 1.
  auto pr = [&](int t) { return x.e(2 * t) + x.e(2 * t + 1); };
  T s = 0;
  if (vec) {
    if constexpr (sizeof(T) == 4) {
      T g[4] = {0, 0, 0, 0};  // pair t of a group of eight goes to g[t % 4]
      for (int t = 0; t < vec; ++t) g[t % 4] = g[t % 4] + pr(t);
      // Neighbouring lanes are joined first here, unlike fourWay, which joins lanes 0 and 2.
      s = (g[0] + g[1]) + (g[2] + g[3]);
    } else {
      // Doubles use two lanes, so pairs alternate between g[0] and g[1].
      T g[2] = {0, 0};
      for (int t = 0; t < vec; ++t) g[t % 2] = g[t % 2] + pr(t);
      s = g[0] + g[1];
    }
  }
  // Left-over pairs are added to the joined sum as whole pairs, not element by element, and the
  // odd last element comes after them.
  for (int t = vec; t < pairs; ++t) s = s + pr(t);
  if (n % 2) s = s + x.e(n - 1);
  return s;
}

// One accumulator over all elements, so neither strides nor row ends affect the result.
template <class T>
T rowMajorChain(const Mx<T>& x) {
  T s = 0;
  for (int k = 0; k < x.w() * x.h(); ++k) s = s + x.e(k);
  return s;
}
// Even positions continue s, odd positions start from zero in u, and an odd last element is added
// after the two are joined. Five elements starting from s = 0 give ((t0 + t2) + (t1 + t3)) + t4.
// Since u is new in each call, the halves are joined at the end of every run.
template <class T>
T evenOddOf(T s, const std::vector<T>& t) {
  T u = 0;
  const std::size_t n = t.size();
  for (std::size_t i = 0; i + 1 < n; i += 2) {
    s = s + t[i];
    u = u + t[i + 1];
  }
  if (n >= 2) s = s + u;
  if (n % 2) s = s + t[n - 1];
  return s;
}

// ---- fixed formulas (column sums c(k) over rows) --------------------------------------
template <class T>
T col3(const Mx<T>& x, int k) {
  // The helpers in this group fix one bracketing each, and the parentheses are the content:
  // regrouping them would change the expected bits.
  return (x.q(0, k) + x.q(1, k)) + x.q(2, k);
}
template <class T>
T row3(const Mx<T>& x, int j) {
  return (x.q(j, 0) + x.q(j, 1)) + x.q(j, 2);
}
// A tree of two pairs over rows 0 to 3, not the chain ((r0 + r1) + r2) + r3 that refM32 uses for a
// gapped 4x4.
template <class T>
T col4pairs(const Mx<T>& x, int k) {
  return (x.q(0, k) + x.q(1, k)) + (x.q(2, k) + x.q(3, k));
}
template <class T>
T col5(const Mx<T>& x, int k) {
  return col4pairs(x, k) + x.q(4, k);
}

// Single float matrix, standard layout.
float refM32(const Mx<float>& x, int elemStride, std::uintptr_t base) {
  const int n = x.w();
  // The small squares are decided before the address is looked at, so a base that is not a
  // multiple of 4 changes nothing for them.
  if (x.w() == x.h() && n <= 5) {
    auto c = [&](int k) { return col4pairs(x, k); };
    switch (n) {
      case 1: return x.q(0, 0);
      // Which row comes first does not matter, because addition commutes. What matters is that
      // each row is summed before the two rows meet.
      case 2: return (x.q(1, 0) + x.q(1, 1)) + (x.q(0, 0) + x.q(0, 1));
      case 3: return (col3(x, 0) + col3(x, 1)) + col3(x, 2);
      case 4:
        // With dense elements columns 0 and 2 meet first. With gaps, each column is a chain and
        // neighbouring columns meet first.
        if (elemStride == 4) return (c(0) + c(2)) + (c(1) + c(3));
        else {
          auto d = [&](int k) { return ((x.q(0, k) + x.q(1, k)) + x.q(2, k)) + x.q(3, k); };
          return (d(0) + d(1)) + (d(2) + d(3));
        }
      // Only n = 5 arrives here, as the enclosing test limits n to 5 and the cases above take 1 to
      // 4.
      default:
        if (elemStride == 4) return ((col5(x, 0) + col5(x, 2)) + (col5(x, 1) + col5(x, 3))) + col5(x, 4);
        else {
          // Entries are {row, column} in the order of addition. This lane takes column 0 of every
          // row and column 4 of rows 0, 2 and 4; l2 takes column 1 and column 4 of rows 1 and 3.
          // With columns 2 and 3 in s1 and s3 that makes 8 + 7 + 5 + 5 = 25 elements, each used
          // once.
          const int l0[8][2] = {{0, 0}, {1, 0}, {0, 4}, {2, 0}, {3, 0}, {2, 4}, {4, 0}, {4, 4}};
          const int l2[7][2] = {{0, 1}, {1, 1}, {1, 4}, {2, 1}, {3, 1}, {3, 4}, {4, 1}};
          float s0 = 0, s1 = 0, s2 = 0, s3 = 0;
          for (auto& p : l0) s0 = s0 + x.q(p[0], p[1]);
          for (auto& p : l2) s2 = s2 + x.q(p[0], p[1]);
          for (int j = 0; j < 5; ++j) s1 = s1 + x.q(j, 2), s3 = s3 + x.q(j, 3);
          return (s0 + s2) + (s1 + s3);
        }
    }
  }
  // This test must come before the packed ones: at such an address the rows are taken one by one,
  // without a head and with the gathered map, even if they are packed.
  if (base % 4) return fourWay(runsOf(x, false), false, true);
  // Only here is a head split off, so only this case depends on the address modulo 16.
  if (x.packed() && elemStride == 4) return fourWay(runsOf(x, true), true, false);
  // Dense rows with gaps between them, or gapped elements. Gapped packed rows still count as one
  // run, and the gathered map applies exactly when the elements have gaps.
  return fourWay(runsOf(x, x.packed()), false, elemStride != 4);
}

// Single double matrix, standard layout.
double refM64(const Mx<double>& x) {
  double s = 0;
  // Rows stay separate even when they are packed, so every row starts its own blocks of eight and
  // has its own tail.
  for (const Seq<double>& r : runsOf(x, false)) {
    const int blocks = int(r.t.size()) / 8;
    // The running sum enters lane 0 of the next row's first block, or heads a plain chain if the
    // row is shorter than eight. A row of 9 is one block and then t[8]. Neither address nor stride
    // plays a part.
    s = chain(blocks8(s, r.t, 0, blocks), r.t, 8 * blocks, r.t.size());
  }
  return s;
}

// Standard layout, contiguous float arrays. `pos`/`len`: place in the run;
// `aligned16`: run base, row and object strides all multiples of 16.
float refC32(const Mx<float>& x, int pos, int len, bool aligned16) {
  const int n = x.w();
  // Rounds the run down to whole groups of four. In a run of 5, positions 0 to 3 are in a quad and
  // position 4 is alone; in a run of 3 no matrix is in a quad.
  const bool inQuad = pos < len / 4 * 4;
  auto c = [&](int k) { return col4pairs(x, k); };
  if (x.w() == x.h()) {
    if (n == 3) {
      if (!inQuad) return (col3(x, 0) + col3(x, 1)) + col3(x, 2);
      auto e = [&](int k) { return x.e(k); };
      // The quad order in row-major indices: the last element, e(8), joins the first pair early,
      // and the other six follow as pairs. A matrix outside a quad is summed by columns instead,
      // so equal matrices can get different last bits.
      return (((e(0) + e(1)) + e(8)) + (e(2) + e(3))) + ((e(4) + e(5)) + (e(6) + e(7)));
    }
    // In a quad neighbouring columns meet first; alone, columns 0 and 2 meet first, as in the
    // dense single-matrix formula.
    if (n == 4) return inQuad ? (c(0) + c(1)) + (c(2) + c(3)) : (c(0) + c(2)) + (c(1) + c(3));
    if (n == 5) return ((col5(x, 0) + col5(x, 2)) + (col5(x, 1) + col5(x, 3))) + col5(x, 4);
    if (n == 6) {
      // Column sums over the even rows (d) and, below, the odd rows (f). Columns 4 and 5 are
      // always taken in these halves; only the treatment of columns 0 to 3 and the final joins
      // depend on alignment.
      auto d = [&](int k) { return (x.q(0, k) + x.q(2, k)) + x.q(4, k); };
      auto f = [&](int k) { return (x.q(1, k) + x.q(3, k)) + x.q(5, k); };
      if (aligned16) {
        // Rows 4 and 5 form a third pair that is added to the first two.
        auto c6 = [&](int k) { return c(k) + (x.q(4, k) + x.q(5, k)); };
        return ((c6(0) + c6(2)) + (c6(1) + c6(3))) + ((d(4) + f(4)) + (d(5) + f(5)));
      }
      // Here row 5 joins rows 0 and 1, and row 4 joins rows 2 and 3. The halves of column 4 then
      // go to columns 0 and 2, and those of column 5 to columns 1 and 3.
      auto cp = [&](int k) { return ((x.q(0, k) + x.q(1, k)) + x.q(5, k)) + ((x.q(2, k) + x.q(3, k)) + x.q(4, k)); };
      return ((cp(0) + d(4)) + (cp(2) + f(4))) + ((cp(1) + d(5)) + (cp(3) + f(5)));
    }
  }
  // Every size without a formula above, including 1x1, 2x2 and 7x7. Position in the array no
  // longer matters, but for packed rows the head length does.
  return fourWay(runsOf(x, x.packed()), x.packed(), false);
}

// Standard layout, contiguous double arrays.
double refC64(const Mx<double>& x, int pos, int len) {
  const int n = x.w();
  if (x.w() == x.h()) {
    if (n == 3) {
      // Doubles are grouped by two: in a run of 5, positions 0 to 3 are in pairs and position 4 is
      // alone.
      if (pos < len / 2 * 2) {
        auto q = [&](int j, int i) { return x.q(j, i); };
        return (((q(0, 0) + q(0, 1)) + q(2, 2)) + (q(0, 2) + q(1, 2))) + ((q(1, 0) + q(1, 1)) + (q(2, 0) + q(2, 1)));
      }
      // The lone matrix starts with column 2, so (c2 + c0) is rounded before column 1 is added.
      // The lone float 3x3 starts with columns 0 and 1.
      return (col3(x, 2) + col3(x, 0)) + col3(x, 1);
    }
    if (n == 4) {
      // Half l holds columns l and l + 2, so hl(0) covers columns 0 and 2 and hl(1) covers 1 and
      // 3. Position in the run makes no difference at this size.
      auto hl = [&](int l) {
        auto w = [&](int j) { return x.q(j, l) + x.q(j, l + 2); };
        return (w(0) + w(1)) + (w(2) + w(3));
      };
      return hl(0) + hl(1);
    }
    // Columns 0 and 1 meet first here, where the float formula joins 0 and 2.
    if (n == 5) return ((col5(x, 0) + col5(x, 1)) + (col5(x, 2) + col5(x, 3))) + col5(x, 4);
    if (n == 6) {
      auto hl = [&](int l) {
        // Half l takes every second column, three values per row and 18 in all. v(16) for l = 0 is
        // row 5, column 2. The pairs p(k) may cross rows: p(2) is row 0, column 4 + l, with row 1,
        // column l.
        auto v = [&](int k) { return x.q(k / 3, 2 * (k % 3) + l); };
        auto p = [&](int k) { return v(k) + v(k + 1); };
        return (((p(0) + p(2)) + p(16)) + (p(4) + p(6))) + ((p(8) + p(10)) + (p(12) + p(14)));
      };
      return hl(0) + hl(1);
    }
  }
  double s[2] = {0, 0};
  for (const Seq<double>& r : runsOf(x, x.packed())) {
    // One double is enough to get from 8 mod 16 to the boundary. Any other address off the
    // boundary also counts one head element, though it does not reach it.
    const int len2 = int(r.t.size()), head = r.first % 16 ? 1 : 0;
    // The body is a multiple of four. A row of 9 at 8 mod 16 has head 1 and body 8; a row of 7 at
    // 0 mod 16 has body 4, and its last three elements all go to lane 0.
    const int body = (len2 - head) / 4 * 4;
    for (int i = 0; i < len2; ++i) {
      const int lane = (i >= head && i < head + body) ? (i - head) % 2 : 0;
      s[lane] = s[lane] + r.t[i];
    }
  }
  return s[0] + s[1];
}

// L64 stands for gapped doubles in layout L and LContig for dense elements in layout L. Plain
// covers gapped elements otherwise: layout S for both types, and layout L for float. expectArray
// makes the choice.
enum class StridedKind { Plain, L64, LContig };

// Strided kernels and the special widths of the pointer-per-object
// contiguous kernels.
template <class T>
T refStrided(const Mx<T>& x, StridedKind kind) {
  const int w = x.w(), h = x.h();
  const bool packed = x.packed();
  // Adds the elements one at a time to the running sum. row3 forms the row's subtotal first; both
  // are needed below because the two round differently.
  auto rowChain = [&](T s, int j) {
    for (int i = 0; i < w; ++i) s = s + x.q(j, i);
    return s;
  };
  // The order of these tests is part of the rule: 3x3 must be taken before the general width-3
  // case, and unpacked widths 4 to 6 before the packed formulas.
  if (w == 3 && h == 3) return rowMajorChain(x);
  if (!packed && w >= 4 && w <= 6) return rowMajorChain(x);
  T s = 0;
  // Each row is summed on its own and then added. Packed L64 matrices of width 4 skip this and use
  // the next rule.
  if (packed && w == 4 && kind != StridedKind::L64) {
    for (int j = 0; j < h; ++j) s = s + (((x.q(j, 0) + x.q(j, 1)) + x.q(j, 2)) + x.q(j, 3));
    return s;
  }
  if (packed && w >= 4 && w <= 6) {
    for (int j = 0; j < h; ++j) {
      // The last element of each row is added first, then the others from the left: a row of five
      // goes in as 4, 0, 1, 2, 3.
      s = s + x.q(j, w - 1);
      for (int i = 0; i + 1 < w; ++i) s = s + x.q(j, i);
    }
    return s;
  }
  // Even rows go to s and odd rows to u. With five rows, 0 and 2 are in s, 1 and 3 in u; the two
  // are joined, and row 4 is then added element by element. Only the even rows depend on packing:
  // packed adds a subtotal, unpacked continues the chain.
  if (kind == StridedKind::L64 && w == 3) {
    T u = 0;
    for (int j = 0; j + 1 < h; j += 2) {
      s = packed ? s + row3(x, j) : rowChain(s, j);
      u = u + row3(x, j + 1);
    }
    if (h >= 2) s = s + u;
    if (h % 2) s = rowChain(s, h - 1);
    return s;
  }
  // All remaining widths. The sum s runs on from one run to the next, so the order of the rows
  // matters.
  for (const Seq<T>& r : runsOf(x, packed)) {
    if (kind != StridedKind::LContig) {
      s = evenOddOf(s, r.t);
      continue;
    }
    const int len = int(r.t.size());
    const int head = toBoundary<T>(r.first);
    // An address that no number of whole elements can bring to a 16-byte boundary, or a run
    // without room for one block after the head, falls back to a plain chain.
    if (r.first % sizeof(T) || len < head + 8) {
      s = chain(s, r.t, 0, len);
    } else {
      const int blocks = (len - head) / 8;
      // Head, blocks and tail pass one sum along. For 20 floats at 4 mod 16 the head is 3, two
      // blocks cover elements 3 to 18, and the tail is element 19.
      s = chain(blocks8(chain(s, r.t, 0, head), r.t, head, blocks), r.t, head + 8 * blocks, len);
    }
  }
  return s;
}

// ---- calling the library ------------------------------------------------------------
template <class T>
VlkStatusCode callArray(const vt::Operand<T>& a, T* dst, int count) {
  const int w = a.shape().cols, h = a.shape().rows;
  // The branch must be resolved at compile time: each branch calls functions for one element type,
  // and the one not taken is never instantiated for the other type.
  if constexpr (sizeof(T) == 4) {
    switch (a.shape().layout) {
      case Layout::S: return vlkmFrobNorm_ma_32f(a.p(), a.objStride(), a.rowStride(), a.elemStride(), w, h, dst, count);
      case Layout::L: return vlkmFrobNorm_ma_32f_L(a.cpp(), a.ptrOffset(), a.rowStride(), a.elemStride(), w, h, dst, count);
      default: return vlkmFrobNorm_ma_32f_P(a.cpp(), a.ptrOffset(), a.objStride(), w, h, dst, count);
    }
  } else {
    switch (a.shape().layout) {
      case Layout::S: return vlkmFrobNorm_ma_64f(a.p(), a.objStride(), a.rowStride(), a.elemStride(), w, h, dst, count);
      case Layout::L: return vlkmFrobNorm_ma_64f_L(a.cpp(), a.ptrOffset(), a.rowStride(), a.elemStride(), w, h, dst, count);
      default: return vlkmFrobNorm_ma_64f_P(a.cpp(), a.ptrOffset(), a.objStride(), w, h, dst, count);
    }
  }
}
// The single-matrix export on object 0 (S and L alike give its address).
template <class T>
VlkStatusCode callSingle(const vt::Operand<T>& a, T* dst) {
  const int w = a.shape().cols, h = a.shape().rows;
  const T* first = reinterpret_cast<const T*>(a.addr(0, 0, 0));
  if constexpr (sizeof(T) == 4) {
    return a.shape().layout == Layout::P ? vlkmFrobNorm_m_32f_P(a.cpp(), a.ptrOffset(), w, h, dst)
                                         : vlkmFrobNorm_m_32f(first, a.rowStride(), a.elemStride(), w, h, dst);
  } else {
    return a.shape().layout == Layout::P ? vlkmFrobNorm_m_64f_P(a.cpp(), a.ptrOffset(), w, h, dst)
                                         : vlkmFrobNorm_m_64f(first, a.rowStride(), a.elemStride(), w, h, dst);
  }
}

// Expected sum of squares of matrix m of an array call whose run holding it
// starts at matrix `start` and has `len` matrices.
template <class T>
T expectArray(const vt::Operand<T>& a, int m, int start, int len) {
  const Mx<T> x{a, m};
  const vt::Shape& s = a.shape();
  // Layout P has no place in this test, since its calls take no element stride.
  const bool contig = s.layout != Layout::P && a.elemStride() == int(sizeof(T));
  // The 3x3 exception belongs to the array call only; expectSingle uses pair sums for a 3x3 in
  // layout P too.
  if (s.layout == Layout::P) return (s.rows == 3 && s.cols == 3) ? rowMajorChain(x) : pairRule(x);
  if (s.layout == Layout::L)
    return refStrided(x, contig ? StridedKind::LContig : sizeof(T) == 8 ? StridedKind::L64 : StridedKind::Plain);
  if (!contig) return refStrided(x, StridedKind::Plain);
  if constexpr (sizeof(T) == 4) {
    const auto base = reinterpret_cast<std::uintptr_t>(a.addr(start, 0, 0));
    // Or-ing the three values leaves the low four bits clear only if all three are multiples of
    // 16. A row stride of 32 with an object stride of 200 fails, as 200 % 16 is 8.
    return refC32(x, m - start, len, (base | std::uintptr_t(a.rowStride()) | std::uintptr_t(a.objStride())) % 16 == 0);
  } else {
    return refC64(x, m - start, len);
  }
}
// Returns the sum, not the norm, like expectArray; callers take the root. The S and L layouts
// share one formula here, because callSingle hands over a plain address for both.
template <class T>
T expectSingle(const vt::Operand<T>& a) {
  const Mx<T> x{a, 0};
  if (a.shape().layout == Layout::P) return pairRule(x);
  if constexpr (sizeof(T) == 4)
    return refM32(x, a.elemStride(), reinterpret_cast<std::uintptr_t>(a.addr(0, 0, 0)));
  else
    return refM64(x);
}

// ---- operand shapes ---------------------------------------------------------------
const int kSizes[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {1, 20}, {20, 1}, {2, 4},
                         {2, 7}, {4, 3}, {5, 3}, {3, 8}, {1, 9}, {2, 5}, {3, 6}, {6, 4}, {4, 9}, {9, 2}};

template <class T>
std::vector<int> alignments() {
  // Every element-aligned class, and one address that is not a multiple of
  // the element size.
  return sizeof(T) == 4 ? std::vector<int>{0, 4, 8, 12, 2} : std::vector<int>{0, 8, 4};
}

// Layouts x element gaps x row/object gaps for one size.
std::vector<vt::Shape> shapes(int rows, int cols, int count, int align, unsigned& seed) {
  // Gives 6 shapes for S, 6 for L and 4 for P, so 16 per size, count and alignment.
  std::vector<vt::Shape> v;
  for (Layout l : {Layout::S, Layout::L, Layout::P})
    for (int elemGap : {0, 1})
      for (int rowGap : {0, 1, 3}) {
        // The P calls receive no row stride. For this layout rowGap still selects the object gap
        // and the shuffling below, and the values 0 and 1 already cover both settings of each.
        if (l == Layout::P && rowGap == 3) continue;
        vt::Shape s;
        s.layout = l;
        s.rows = rows;
        s.cols = cols;
        s.count = count;
        s.elemGap = elemGap;
        s.rowGap = rowGap;
        // Row gaps 0, 1 and 3 give object gaps 1, 0 and 4, so a matrix gap is tried with and
        // without a row gap.
        s.objGap = rowGap == 1 ? 0 : rowGap + 1;
        s.lead = l == Layout::S ? 0 : 1 + elemGap;
        s.shuffle = rowGap != 0;
        s.align = align;
        // The counter belongs to the caller and advances with each shape, so no two shapes of one
        // test share a seed, yet a repeated run gets the same ones.
        s.seed = seed++;
        v.push_back(s);
      }
  return v;
}

// The tests reach the thread setting through this->threads: the base of a typed test class depends
// on the parameter, so the plain name would not be found.
template <class T>
class FrobNormTest : public vt::ThreadsFixture {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(FrobNormTest, Types);

TYPED_TEST(FrobNormTest, SerialMatchesEachGrouping) {
  using T = TypeParam;
  std::mt19937 g(11);
  unsigned seed = 3;
  // With one thread the whole array is one run, so the expectations below use start 0 and length
  // count.
  this->threads(1);
  for (const auto& hw : kSizes)
    for (int align : alignments<T>())
      for (int count : {1, 3, 5, 8}) {
        for (const vt::Shape& s : shapes(hw[0], hw[1], count, align, seed)) {
          vt::Operand<T> a(s);
          a.fill([&](int, int, int) { return vt::uniform<T>(g, -4, 4); });
          vt::Plain<T> dst(count);
          ASSERT_EQ(callArray(a, dst.data(), count), vlkStatusOk) << s.str();
          // The counts reach both sides of the grouping: 3 leaves floats without a quad, 5 is one
          // quad and a lone matrix, and 8 is whole groups for both types.
          for (int m = 0; m < count; ++m)
            ASSERT_TRUE(vt::sameBits(dst.get(m), std::sqrt(expectArray(a, m, 0, count))))
                << s.str() << " m=" << m << " got " << dst.get(m) << " want " << std::sqrt(expectArray(a, m, 0, count));
          T one;
          ASSERT_EQ(callSingle(a, &one), vlkStatusOk);
          ASSERT_TRUE(vt::sameBits(one, std::sqrt(expectSingle(a)))) << s.str() << " single";
          EXPECT_TRUE(a.canariesIntact()) << s.str();
        }
      }
}

// Standard-layout float runs whose rows end in the middle of a 16-byte line:
// 6x6 with 16-byte strides (the aligned grouping) and long packed rows with
// every head length.
TYPED_TEST(FrobNormTest, AddressDependentGroupings) {
  using T = TypeParam;
  std::mt19937 g(21);
  this->threads(1);
  struct Case {
    int rows, cols, elemGap, rowGap, objGap;
  };
  const int e = int(sizeof(T));
  // 6x6 with row and object strides multiples of 16, then with other strides.
  const Case six16 = e == 4 ? Case{6, 6, 0, 2, 2} : Case{6, 6, 0, 0, 0};
  // For float, a row gap of 2 makes the row stride (6 + 2) * 4 = 32 bytes, a multiple of 16; a
  // double row of six takes 48 bytes without a gap.
  const Case cases[] = {six16, {6, 6, 0, 2, 4}, {6, 6, 0, 0, 0}, {1, 20, 0, 0, 0}, {1, 20, 0, 1, 0},
                        {3, 11, 0, 0, 1}, {2, 13, 0, 0, 3}};
  for (const Case& c : cases)
    for (int align = 0; align < 16; align += 2)
      for (Layout l : {Layout::S, Layout::L}) {
        vt::Shape s;
        s.layout = l;
        s.rows = c.rows;
        s.cols = c.cols;
        s.count = 3;
        s.elemGap = c.elemGap;
        s.rowGap = c.rowGap;
        s.objGap = c.objGap;
        // Steps of 2 also reach addresses that are not multiples of the element size. For float,
        // 0, 4, 8 and 12 give heads of 0, 3, 2 and 1.
        s.align = align;
        vt::Operand<T> a(s);
        a.fill([&](int, int, int) { return vt::uniform<T>(g, -4, 4); });
        vt::Plain<T> dst(3);
        ASSERT_EQ(callArray(a, dst.data(), 3), vlkStatusOk);
        for (int m = 0; m < 3; ++m)
          EXPECT_TRUE(vt::sameBits(dst.get(m), std::sqrt(expectArray(a, m, 0, 3)))) << s.str() << " m=" << m;
        T one;
        ASSERT_EQ(callSingle(a, &one), vlkStatusOk);
        EXPECT_TRUE(vt::sameBits(one, std::sqrt(expectSingle(a)))) << s.str();
      }
}

// Above the threshold, with fixed team sizes: the grouped small matrices
// start anew in every chunk.
TYPED_TEST(FrobNormTest, ParallelGroupsStartAnewPerChunk) {
  using T = TypeParam;
  std::mt19937 g(5);
  unsigned seed = 100;
  for (int threads : {2, 3, 4}) {
    this->threads(threads);
    for (const auto& hw : {std::pair{3, 3}, std::pair{4, 4}, std::pair{6, 6}, std::pair{2, 7}}) {
      // Division drops less than one matrix and the added terms more than make up for it. For 3x3
      // with two threads, 288 + 3 + 4 = 295 matrices measure 2655, above the largest threshold of
      // 2500.
      const int count = 2600 / (hw.first * hw.second) + 3 + 2 * threads;  // above every threshold
      for (const vt::Shape& s : shapes(hw.first, hw.second, count, 0, seed)) {
        vt::Operand<T> a(s);
        a.fill([&](int, int, int) { return vt::uniform<T>(g, -1, 1); });
        vt::Plain<T> dst(count);
        // The ASSERT leaves only the lambda when it fails, so the test itself goes on; the
        // expected value 1 says that the call took the parallel road.
        EXPECT_EQ(vt::queriesDuring([&] { ASSERT_EQ(callArray(a, dst.data(), count), vlkStatusOk); }), 1);
        int team = 0;
#pragma omp parallel num_threads(threads)
        {
#pragma omp master
          // The size is measured in a real region, since OpenMP may provide fewer threads than
          // requested. Only the master thread writes, so there is no race, and the barrier that
          // ends the region makes the value visible afterwards.
          team = omp_get_num_threads();
        }
        // The first r chunks get one matrix more. With 299 matrices and a team of four, q is 74
        // and r is 3, giving 75, 75, 75 and 74. This has to agree with the library's own split,
        // because a matrix's place in its chunk decides its grouping.
        const int q = count / team, r = count % team;
        for (int t = 0, start = 0; t < team; ++t) {
          const int len = q + (t < r ? 1 : 0);
          for (int m = start; m < start + len; ++m)
            ASSERT_TRUE(vt::sameBits(dst.get(m), std::sqrt(expectArray(a, m, start, len))))
                << s.str() << " m=" << m << " threads=" << threads;
          // The next chunk starts its quads or pairs from position 0 again, which is why start and
          // len are passed instead of 0 and count.
          start += len;
        }
      }
    }
  }
}

// The fifth of five equal contiguous float 3x3 matrices is summed alone; some
// values show the difference in the last bit.
TEST(FrobNormGrouping, LoneMatrixAfterQuadsDiffers) {
  std::mt19937 g(8);
  vt::Shape s;
  s.rows = s.cols = 3;
  s.count = 5;
  int differ = 0;
  for (int trial = 0; trial < 200; ++trial) {
    vt::Operand<float> a(s);
    std::vector<float> v(9);
    for (float& x : v) x = vt::uniform<float>(g, -3, 3);
    // The matrix index is ignored, so all five matrices hold the same nine values and only their
    // position can make the results differ.
    a.fill([&](int, int r, int c) { return v[r * 3 + c]; });
    vt::Plain<float> dst(5);
    ASSERT_EQ(vlkmFrobNorm_ma_32f(a.p(), a.objStride(), a.rowStride(), 4, 3, 3, dst.data(), 5), vlkStatusOk);
    // All four lanes of a quad follow the same grouping, so equal input must give equal bits.
    for (int m = 1; m < 4; ++m) ASSERT_TRUE(vt::sameBits(dst.get(m), dst.get(0)));
    // Counts trials instead of demanding a difference in each: both groupings often round to the
    // same sum, and the root can map two neighbouring sums to the same value.
    differ += !vt::sameBits(dst.get(4), dst.get(0));
  }
  EXPECT_GT(differ, 0);
}

// Concrete cases written out term by term, independent of the general rules.
TEST(FrobNormGrouping, WorkedExamples) {
  // A plain TEST has no fixture to set the thread count, so this object does it.
  vt::ThreadCount one(1);
  std::mt19937 g(31);
  struct Case {
    const char* what;
    Layout layout;
    int rows, cols, elemGap, rowGap, align;
    bool isDouble, single;
    // The callback hands out squares as double. The float cases convert each one back to float
    // before adding, since sums kept in double would not round as the kernel does.
    std::function<double(const std::function<double(int)>&)> want;  // e(k): row-major squares
  };
  auto r3 = [](const std::function<double(int)>& e, int j) { return (e(3 * j) + e(3 * j + 1)) + e(3 * j + 2); };
  const Case cases[] = {
      {"double row of 7", Layout::S, 1, 7, 0, 0, 0, true, true,
       [](auto& e) { double s = 0; for (int k = 0; k < 7; ++k) s += e(k); return s; }},
      {"double row of 8", Layout::S, 1, 8, 1, 0, 8, true, true,
       [](auto& e) { return ((e(0) + e(4)) + (e(2) + e(6))) + ((e(1) + e(5)) + (e(3) + e(7))); }},
      {"double row of 9", Layout::S, 1, 9, 0, 0, 8, true, true,
       [](auto& e) { return (((e(0) + e(4)) + (e(2) + e(6))) + ((e(1) + e(5)) + (e(3) + e(7)))) + e(8); }},
      {"double L strided 4x3, rows apart", Layout::L, 4, 3, 1, 0, 0, true, false,
       [&](auto& e) {
         // Rows 0 and 2 are chained element by element, while rows 1 and 3 enter as row sums. This
         // is the L64 rule for width 3 with unpacked rows.
         double s = 0;
         for (int k : {0, 1, 2, 6, 7, 8}) s += e(k);
         return s + (r3(e, 1) + r3(e, 3));
       }},
      {"double L strided 4x3, rows packed", Layout::L, 4, 3, 1, 1, 0, true, false,
       [&](auto& e) { return (r3(e, 0) + r3(e, 2)) + (r3(e, 1) + r3(e, 3)); }},
      {"double P 3x5", Layout::P, 3, 5, 0, 0, 0, true, true,
       [](auto& e) { double s = 0; for (int t = 0; t < 7; ++t) s += e(2 * t) + e(2 * t + 1); return s + e(14); }},
      {"double P 4x4", Layout::P, 4, 4, 0, 0, 0, true, false,
       [](auto& e) {
         double g0 = 0, g1 = 0;
         // The 16 elements make eight pairs: the pairs with an even number go to g0 and the odd
         // ones to g1.
         for (int b = 0; b < 16; b += 4) g0 += e(b) + e(b + 1), g1 += e(b + 2) + e(b + 3);
         return g0 + g1;
       }},
      {"float strided 2x4, rows apart", Layout::S, 2, 4, 1, 0, 0, false, false,
       [](auto& e) { float s = 0; for (int k = 0; k < 8; ++k) s += float(e(k)); return double(s); }},
      {"float strided 2x4, rows packed", Layout::S, 2, 4, 1, 1, 0, false, false,
       [](auto& e) {
         auto r = [&](int j) { return ((float(e(4 * j)) + float(e(4 * j + 1))) + float(e(4 * j + 2))) + float(e(4 * j + 3)); };
         return double(r(0) + r(1));
       }},
      {"float P 4x4", Layout::P, 4, 4, 0, 0, 0, false, true,
       [](auto& e) {
         auto pr = [&](int k) { return float(e(k)) + float(e(k + 1)); };
         float gk[4];
         // Pairs k and k + 4 share lane k, so lane 0 is (e0 + e1) + (e8 + e9).
         for (int k = 0; k < 4; ++k) gk[k] = pr(2 * k) + pr(8 + 2 * k);
         return double((gk[0] + gk[1]) + (gk[2] + gk[3]));
       }},
      {"float L run of 20 at 4 mod 16", Layout::L, 1, 20, 0, 0, 4, false, false,
       [](auto& e) {
         auto f = [&](int k) { return float(e(k)); };
         // An address at 4 mod 16 is three floats short of the boundary, so elements 0 to 2 are
         // summed before the blocks start at element 3.
         const float head = (f(0) + f(1)) + f(2);
         float c[4];
         for (int k = 0; k < 4; ++k) {
           // Lane k holds elements 3 + k and 11 + k, and lane 0 starts from the head. The next
           // line adds lane k + 4, with elements 7 + k and 15 + k, which gives the four sums that
           // are joined at the end.
           const float a = k == 0 ? (head + f(3)) + f(11) : f(3 + k) + f(11 + k);
           c[k] = a + (f(7 + k) + f(15 + k));
         }
         return double(((c[0] + c[1]) + (c[2] + c[3])) + f(19));
       }},
      {"float single 6x6 packed at 0 mod 16", Layout::S, 6, 6, 0, 0, 0, false, true,
       [](auto& e) {
         float s[4] = {0, 0, 0, 0};  // four blocks of eight, then four tail elements to s0
         for (int k = 0; k < 32; ++k) s[k % 4] += float(e(k));
         for (int k = 32; k < 36; ++k) s[0] += float(e(k));
         return double((s[0] + s[2]) + (s[1] + s[3]));
       }},
  };
  for (const Case& c : cases) {
    vt::Shape s;
    s.layout = c.layout;
    s.rows = c.rows;
    s.cols = c.cols;
    s.elemGap = c.elemGap;
    s.rowGap = c.rowGap;
    s.align = c.align;
    s.count = 1;
    // The argument serves only to pick the type: 0.0 runs the case in double and 0.0f in float.
    auto check = [&](auto zero) {
      using T = decltype(zero);
      vt::Operand<T> a(s);
      a.fill([&](int, int, int) { return vt::uniform<T>(g, -3, 3); });
      const auto e = [&](int k) {
        const T x = a.get(0, k / c.cols, k % c.cols);
        return double(x * x);  // exact in double for either type
      };
      T got;
      ASSERT_EQ(c.single ? callSingle(a, &got) : callArray(a, &got, 1), vlkStatusOk) << c.what;
      // The float formulas return a float value widened to double, so the conversion back to T
      // loses nothing before the root is taken.
      EXPECT_TRUE(vt::sameBits(got, std::sqrt(T(c.want(e))))) << c.what;
    };
    for (int trial = 0; trial < 20; ++trial) c.isDouble ? check(0.0) : check(0.0f);
  }
}

// Small integers: every grouping is exact, so every kernel gives the root of
// the plain sum of squares.
TYPED_TEST(FrobNormTest, IntegerDataIsExactEverywhere) {
  using T = TypeParam;
  std::mt19937 g(2);
  unsigned seed = 50;
  for (int threads : {1, 3}) {
    this->threads(threads);
    for (const auto& hw : kSizes)
      for (int count : {5, 400}) {
        for (const vt::Shape& s : shapes(hw[0], hw[1], count, -1, seed)) {
          vt::Operand<T> a(s);
          a.fill([&](int, int, int) { return vt::smallInt<T>(g); });
          vt::Plain<T> dst(count);
          ASSERT_EQ(callArray(a, dst.data(), count), vlkStatusOk);
          for (int m = 0; m < count; ++m) {
            // The reference sum is kept in integers, so it has no rounding of its own and does not
            // depend on any grouping.
            long long sum = 0;
            for (T x : a.dense(m)) sum += (long long)(x) * (long long)(x);
            ASSERT_EQ(dst.get(m), std::sqrt(T(sum))) << s.str() << " m=" << m;
          }
        }
      }
  }
}

// Multiplying every element by 2^k multiplies every square and partial sum by
// 4^k exactly, so the norm scales by 2^k bit for bit: at every k that keeps the
// elements and the norms normal numbers, also where the plain sum overflows or
// falls below 2^(emin + p) and the matrix is summed again over scaled
// elements. Matrices 0, 2, 3 and 5 of six are scaled, 1 and 4 keep their bits,
// so groups of four (two) small matrices mix scaled and unscaled lanes.
TYPED_TEST(FrobNormTest, PowerOfTwoScaling) {
  using T = TypeParam;
  std::mt19937 g(9);
  unsigned seed = 70;
  this->threads(1);
  constexpr int kCount = 6;
  auto scaled = [](int m) { return m != 1 && m != 4; };
  for (const auto& hw : kSizes) {
    for (const vt::Shape& s : shapes(hw[0], hw[1], kCount, 0, seed)) {
      vt::Operand<T> a(s);
      a.fill([&](int, int, int) { return vt::ordinary<T>(g); });
      // A copy is needed because the operand is refilled for every k. Scaling always starts from
      // these values, so nothing accumulates from one k to the next.
      const std::vector<std::vector<T>> orig = [&] {
        std::vector<std::vector<T>> d;
        for (int m = 0; m < kCount; ++m) d.push_back(a.dense(m));
        return d;
      }();
      vt::Plain<T> base(kCount), got(kCount);
      T one, oneScaled;
      ASSERT_EQ(callArray(a, base.data(), kCount), vlkStatusOk);
      ASSERT_EQ(callSingle(a, &one), vlkStatusOk);
      // The limits for k come from the smallest element and from the largest of the elements and
      // norms. The norms must be included, because a norm can exceed every element of its matrix.
      T smallest = std::numeric_limits<T>::max(), largest = 0;
      for (int m = 0; m < kCount; ++m) {
        largest = std::max(largest, base.get(m));
        for (T x : orig[m]) smallest = std::min(smallest, std::fabs(x)), largest = std::max(largest, std::fabs(x));
      }
      const vt::ScaleRange range = vt::scaleRange(smallest, largest);
      for (int k = range.lo; k <= range.hi; ++k) {
        a.fill([&](int m, int r, int c) { return std::ldexp(orig[m][std::size_t(r) * s.cols + c], scaled(m) ? k : 0); });
        ASSERT_EQ(callArray(a, got.data(), kCount), vlkStatusOk);
        ASSERT_EQ(callSingle(a, &oneScaled), vlkStatusOk);
        for (int m = 0; m < kCount; ++m)
          ASSERT_TRUE(vt::sameBits(got.get(m), std::ldexp(base.get(m), scaled(m) ? k : 0)))
              << s.str() << " k=" << k << " m=" << m << " got " << got.get(m);
        // The single call reads matrix 0, which is among the scaled ones, so its result is
        // expected to move with k.
        ASSERT_TRUE(vt::sameBits(oneScaled, std::ldexp(one, k))) << s.str() << " k=" << k;
      }
    }
  }
}

// Finite elements whose squares or sum leave the range: the representable
// norm. A norm beyond the largest finite value is +inf; NaN passes through, an
// infinite element gives +inf; -0 counts as +0.
TYPED_TEST(FrobNormTest, RangeLimitsInfinitiesAndNaN) {
  using T = TypeParam;
  this->threads(1);
  using L = std::numeric_limits<T>;
  for (Layout l : {Layout::S, Layout::L, Layout::P})
    for (int n : {1, 3, 4, 7}) {
      vt::Shape s;
      s.layout = l;
      s.rows = s.cols = n;
      s.count = 5;
      vt::Operand<T> a(s);
      vt::Plain<T> dst(5);
      T one;
      auto run = [&](auto fill) {
        a.fill(fill);
        EXPECT_EQ(callArray(a, dst.data(), 5), vlkStatusOk);
        EXPECT_EQ(callSingle(a, &one), vlkStatusOk);
        // Of five equal matrices, 0 and 3 lie inside a group and 4 is the lone one for both types;
        // the single-matrix result completes the set. The values are copied out because dst and
        // one are reused by the next fill.
        return std::vector<T>{dst.get(0), dst.get(3), dst.get(4), one};
      };
      for (const vt::RangeCase<T>& c : vt::rangeCases<T>())
        for (T got : run([&](int, int r, int i) { return c.lone && r + i > 0 ? T(0) : c.fill; }))
          EXPECT_TRUE(vt::nearUlps(got, c.want(n * n), c.ulps)) << c.what << " " << s.str() << " got " << got;
      struct Special {
        T fill, want;
      };
      // The norm of an n x n matrix of equal elements is n times the element: the largest finite
      // value itself for n = 1, beyond the range for the larger sizes.
      const Special specials[] = {{L::max(), n == 1 ? L::max() : L::infinity()},
                                  {L::infinity(), L::infinity()},
                                  {-T(0), T(0)},
                                  {L::quiet_NaN(), L::quiet_NaN()}};
      for (const Special& c : specials)
        for (T got : run([&](int, int, int) { return c.fill; })) {
          // NaN is tested by kind, not by bits. The other values are compared by bits, so a result
          // of -0 would fail where +0 is wanted.
          if (std::isnan(c.want)) EXPECT_TRUE(std::isnan(got)) << s.str();
          else EXPECT_TRUE(vt::sameBits(got, c.want)) << s.str() << " fill " << c.fill << " got " << got;
        }
      // An infinite and a NaN element: NaN.
      if (n > 1) {
        // The infinity sits at row 0, column 0 and the NaNs fill the last column. For n = 1 the
        // two would be the same element, hence the guard.
        for (T got : run([&](int, int r, int i) { return r + i == 0 ? L::infinity() : i == n - 1 ? L::quiet_NaN() : T(1); }))
          EXPECT_TRUE(std::isnan(got)) << s.str();
      }
    }
}

// The road: parallel exactly when width*height*count exceeds the threshold.
TYPED_TEST(FrobNormTest, ThresholdsAreExceeded) {
  using T = TypeParam;
  this->threads(4);
  const bool f = sizeof(T) == 4;
  struct Case {
    Layout layout;
    int elemGap, threshold;
  };
  const Case cases[] = {{Layout::S, 0, f ? 2500 : 1800},
                        {Layout::S, 1, f ? 1800 : 1500},
                        {Layout::L, 0, 1600},
                        {Layout::L, 1, 1600},
                        {Layout::P, 0, f ? 1500 : 2500}};
  for (const Case& c : cases)
    for (int extra : {0, 1}) {
      // 1 x 1 matrices: the measure is the count; 5 x 5: count * 25 (multiples of 25 only).
      for (int side : {1, 5}) {
        // Otherwise the division below would round the count down and the measure would miss the
        // threshold.
        if (side == 5 && c.threshold % 25) continue;
        vt::Shape s;
        s.layout = c.layout;
        s.rows = s.cols = side;
        s.elemGap = c.elemGap;
        // With side 5 and a threshold of 2500 this gives 100 matrices, exactly at the limit and
        // still serial, and then 101, which measure 2525.
        s.count = c.threshold / (side * side) + extra;
        vt::Operand<T> a(s);
        // All elements of matrix m equal m % 7, so the norm is side * (m % 7) exactly, on either
        // road.
        a.fill([](int m, int, int) { return T(m % 7); });
        vt::Plain<T> dst(s.count);
        const long long q = vt::queriesDuring([&] { EXPECT_EQ(callArray(a, dst.data(), s.count), vlkStatusOk); });
        EXPECT_EQ(q, extra) << s.str();
        for (int m = 0; m < s.count; ++m) ASSERT_EQ(dst.get(m), T(side * (m % 7))) << s.str();
      }
    }
  // Single-matrix functions never ask for threads.
  vt::Shape s;
  // A measure of 10000 is above every threshold listed, so the zero queries below cannot be due to
  // a small size.
  s.rows = s.cols = 100;
  vt::Operand<T> a(s);
  a.fill([](int, int, int) { return T(1); });
  T one;
  EXPECT_EQ(vt::queriesDuring([&] { EXPECT_EQ(callSingle(a, &one), vlkStatusOk); }), 0);
  EXPECT_EQ(one, T(100));
}

TYPED_TEST(FrobNormTest, ChecksInBaseOrder) {
  using T = TypeParam;
  const int e = int(sizeof(T));
  T buf[16] = {};
  T out[4] = {};
  const T* ptr[16];
  // Every pointer leads to the same zero buffer, so a call that passes the checks reads valid
  // memory and writes 0.
  for (int i = 0; i < 16; ++i) ptr[i] = buf;
  const T** pp = ptr;
  // These wrappers hide the type suffix so that one table serves both types. Mind the argument
  // order: maL takes an offset in place of the object stride, and maP has neither row nor element
  // stride.
  auto ma = [&](const T* p, int obj, int row, int el, int w, int h, T* d, int c) {
    if constexpr (sizeof(T) == 4) return vlkmFrobNorm_ma_32f(p, obj, row, el, w, h, d, c);
    else return vlkmFrobNorm_ma_64f(p, obj, row, el, w, h, d, c);
  };
  auto maL = [&](const T** p, int off, int row, int el, int w, int h, T* d, int c) {
    if constexpr (sizeof(T) == 4) return vlkmFrobNorm_ma_32f_L(p, off, row, el, w, h, d, c);
    else return vlkmFrobNorm_ma_64f_L(p, off, row, el, w, h, d, c);
  };
  auto maP = [&](const T** p, int off, int obj, int w, int h, T* d, int c) {
    if constexpr (sizeof(T) == 4) return vlkmFrobNorm_ma_32f_P(p, off, obj, w, h, d, c);
    else return vlkmFrobNorm_ma_64f_P(p, off, obj, w, h, d, c);
  };
  auto m1 = [&](const T* p, int row, int el, int w, int h, T* d) {
    if constexpr (sizeof(T) == 4) return vlkmFrobNorm_m_32f(p, row, el, w, h, d);
    else return vlkmFrobNorm_m_64f(p, row, el, w, h, d);
  };
  auto m1P = [&](const T** p, int off, int w, int h, T* d) {
    if constexpr (sizeof(T) == 4) return vlkmFrobNorm_m_32f_P(p, off, w, h, d);
    else return vlkmFrobNorm_m_64f_P(p, off, w, h, d);
  };
  struct Row {
    const char* what;
    VlkStatusCode got, want;
  };
  // Many rows carry two faults at once, and the expected code shows which check comes first:
  // pointers, count, size, strides, then offset. The calls run while the table is being built,
  // before the loops below look at results.
  const Row rows[] = {
      {"null dst before count", ma(buf, 4 * e, 2 * e, e, 2, 2, nullptr, 0), vlkStatusNullPointer},
      {"null src", ma(nullptr, 4 * e, 2 * e, e, 2, 2, out, 1), vlkStatusNullPointer},
      {"count before size", ma(buf, 4 * e, 2 * e, e, 0, 2, out, 0), vlkStatusBadCount},
      {"width before stride", ma(buf, 0, 2 * e, e, 0, 2, out, 1), vlkStatusBadSize},
      {"height", ma(buf, 4 * e, 2 * e, e, 2, -1, out, 1), vlkStatusBadSize},
      {"zero obj stride", ma(buf, 0, 2 * e, e, 2, 2, out, 1), vlkStatusBadStride},
      {"negative row stride", ma(buf, 4 * e, -e, e, 2, 2, out, 1), vlkStatusBadStride},
      {"elem stride not a multiple", ma(buf, 4 * e, 2 * e, e + 2, 2, 2, out, 1), vlkStatusBadStride},
      {"L null", maL(nullptr, 0, 2 * e, e, 2, 2, out, 1), vlkStatusNullPointer},
      {"L count", maL(pp, 0, 2 * e, e, 2, 2, out, 0), vlkStatusBadCount},
      {"L stride before offset", maL(pp, -e, 0, e, 2, 2, out, 1), vlkStatusBadStride},
      {"L negative offset", maL(pp, -e, 2 * e, e, 2, 2, out, 1), vlkStatusBadPtrOffset},
      {"L offset not a multiple", maL(pp, 2, 2 * e, e, 2, 2, out, 1), vlkStatusBadPtrOffset},
      {"L zero offset passes", maL(pp, 0, 2 * e, e, 2, 2, out, 1), vlkStatusOk},
      {"P null dst", maP(pp, 0, e, 2, 2, nullptr, 1), vlkStatusNullPointer},
      {"P size", maP(pp, 0, e, 2, 0, out, 1), vlkStatusBadSize},
      {"P stride before offset", maP(pp, 3, 0, 2, 2, out, 1), vlkStatusBadStride},
      {"P offset", maP(pp, 3, e, 2, 2, out, 1), vlkStatusBadPtrOffset},
      {"single null dst", m1(buf, 2 * e, e, 0, 2, nullptr), vlkStatusNullPointer},
      {"single size before stride", m1(buf, 0, e, 2, 0, out), vlkStatusBadSize},
      {"single stride", m1(buf, 2 * e, 0, 2, 2, out), vlkStatusBadStride},
      {"single P size before offset", m1P(pp, 1, 0, 2, out), vlkStatusBadSize},
      {"single P offset", m1P(pp, -e, 2, 2, out), vlkStatusBadPtrOffset},
  };
  for (const Row& r : rows) EXPECT_EQ(r.got, r.want) << r.what;
  for (T v : out) EXPECT_EQ(v, T(0));  // only the passing call wrote, and buf is zero
  if (e == 8) {  // 4 bytes is not a multiple of a double
    EXPECT_EQ(ma(buf, 4, 16, 8, 2, 2, out, 1), vlkStatusBadStride);
    EXPECT_EQ(maL(pp, 4, 16, 8, 2, 2, out, 1), vlkStatusBadPtrOffset);
    EXPECT_EQ(m1P(pp, 4, 2, 2, out), vlkStatusBadPtrOffset);
  }
}

// The pointer layouts' arrangements (dense element planes, shuffled or padded;
// matrices stored whole, padded; pointers per matrix in order and shuffled)
// at counts ending in a partial lane group and one past two whole groups of
// two doubles by a whole group (11), every operand ending at guard pages: each
// result by its kernel's rule, a NaN in one matrix (inside the lane groups)
// that matrix's result; on dense planes also the results written over the
// first element plane, on each matrix's own element and on the next one's, as
// matrices taken one by one in order give.
TYPED_TEST(FrobNormTest, PointerLayoutArrangements) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(29);
  const T nan = sizeof(T) == 4 ? vt::fromBits<T>(0x7fc2468au) : vt::fromBits<T>(0x7ff80000002468acull);
  std::vector<int> counts = vt::laneCounts();
  counts.push_back(11);
  const int sizes[][2] = {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {3, 4}, {2, 5}, {1, 9}};
  for (const vt::Arrangement& arr : vt::pointerArrangements())
    for (const auto& hw : sizes)
      for (int count : counts) {
        vt::Shape s;
        s.rows = hw[0], s.cols = hw[1], s.count = count, s.seed = 6;
        // Has to precede the construction of the operand, which is laid out from the shape.
        arr.apply(s);
        const std::string what =
            arr.str() + " " + std::to_string(hw[0]) + "x" + std::to_string(hw[1]) + " count=" + std::to_string(count);
        vt::Operand<T> a(s);
        a.fill([&](int, int, int) { return vt::uniform<T>(g, -4, 4); });
        // The NaN goes to the last but one matrix, near its centre: with 11 matrices that is
        // matrix 9. The other results must keep their ordinary values.
        a.set(count - 2, hw[0] / 2, hw[1] / 2, nan);
        vt::Plain<T> dst(count);
        ASSERT_EQ(callArray(a, dst.data(), count), vlkStatusOk) << what;
        for (int m = 0; m < count; ++m) {
          const T want = std::sqrt(expectArray(a, m, 0, count));
          ASSERT_TRUE(vt::sameBits(dst.get(m), want)) << what << " m=" << m << " got " << dst.get(m) << " want " << want;
        }
        EXPECT_TRUE(a.canariesIntact()) << what;
        // Only pointer layouts with adjacent, unshuffled matrices go on, because there a plain
        // result array lines up with the first element of consecutive matrices.
        if (!(s.layout == Layout::P && s.adjacent && !s.shuffle)) continue;
        const int n = hw[0] * hw[1];
        for (int shift : {0, 1}) {
          // The library works on b while want is the model that gets the same writes by hand; a
          // keeps the input for both shifts.
          vt::Operand<T> b(s), want(s);
          b.fill([&](int m, int r, int c) { return a.get(m, r, c); });
          want.fill([&](int m, int r, int c) { return a.get(m, r, c); });
          // With shift 1 the results start at matrix 1, so one fewer is computed and the last
          // still lands inside the plane.
          const int len = count - shift;
          ASSERT_EQ(callArray(b, reinterpret_cast<T*>(b.addr(shift, 0, 0)), len), vlkStatusOk) << what;
          // The order is essential: each result is stored before the next matrix is read. With
          // shift 1 the result of matrix 0 replaces the first element of matrix 1, and the
          // expected norm of matrix 1 includes it.
          for (int m = 0; m < len; ++m) want.set(m + shift, 0, 0, std::sqrt(expectArray(want, m, 0, len)));
          // Compares every element, not just the overwritten plane, so a stray write anywhere in
          // the matrices shows up.
          for (int m = 0; m < count; ++m)
            for (int k = 0; k < n; ++k)
              ASSERT_TRUE(vt::sameBits(b.get(m, k / hw[1], k % hw[1]), want.get(m, k / hw[1], k % hw[1])))
                  << what << " over plane, shift " << shift << " m=" << m << " k=" << k;
          EXPECT_TRUE(b.canariesIntact()) << what;
        }
      }
}

TYPED_TEST(FrobNormTest, WritesExactlyCountResults) {
  using T = TypeParam;
  this->threads(1);
  for (int n : {3, 4}) {
    vt::Shape s;
    s.rows = s.cols = n;
    s.count = 6;
    vt::Operand<T> a(s);
    a.fill([](int m, int, int) { return T(m + 1); });
    // Two slots more than the six results. They must still hold the fill byte afterwards, which
    // catches a kernel that stores a whole group when only part of it is in use.
    vt::Plain<T> dst(8);
    ASSERT_EQ(callArray(a, dst.data(), 6), vlkStatusOk);
    // All elements of matrix m are m + 1, so its norm is exactly n * (m + 1), whatever the
    // grouping.
    for (int m = 0; m < 6; ++m) EXPECT_EQ(dst.get(m), T(n * (m + 1)));
    const unsigned char* raw = reinterpret_cast<const unsigned char*>(dst.data());
    for (std::size_t b = 6 * sizeof(T); b < 8 * sizeof(T); ++b) EXPECT_EQ(raw[b], vt::kCanary);
  }
}

}  // namespace
