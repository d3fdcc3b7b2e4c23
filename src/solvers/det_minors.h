// Closed forms of determinants and inverses as expansion programs.
//
// A program is a list of nodes, each a value computed once from the matrix
// elements a(r, c) and earlier nodes:
//   Two   a(r0, c0) * a(r1, c1) - a(r0, c1) * a(r1, c0)   (a two-row minor)
//   Prod  a(r0, c0) * a(r1, c1)
//   Sum   terms t_0, t_1, ... accumulated left to right, each a(r, c) * node
//         (or a node alone) added or subtracted; a negative first term
//         starts the sum as 0 - t_0 or as -t_0; optionally rounded to float.
// The programs are built at compile time from the families of minors that
// the closed forms share (below), and evalProgram() expands one into
// straight-line code for any value type of det_lanes.h: one node after the
// other, every index a constant.
//
// Inverse programs also name the node of every result's row value s(i, j) and
// the operation that turns it into the result with the reciprocal r.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "solvers/det_lanes.h"
#include "solvers/unbounded.h"  // the carriers are value types of the programs too

namespace vlkm {
namespace minors {

enum class Kind : std::uint8_t { Two, Prod, Sum };

struct Term {
  std::int8_t row = -1, col = -1;  // row < 0: the node alone
  std::int16_t sub = 0;
  bool neg = false;
};

struct Node {
  Kind kind = Kind::Sum;
  std::int8_t r0 = 0, c0 = 0, r1 = 0, c1 = 0;
  std::int8_t terms = 0;
  Term t[6] = {};
  bool negFirst = false;  // a negative first term as -t_0 (else 0 - t_0)
  bool round = false;
};

// Result (i, j) from its row value s.
enum class Out : std::uint8_t {
  Mul,          // s * r
  MulZminus,    // 0 - (s * r)
  ZminusMul,    // (0 - s) * r
  NegMul,       // (-s) * r
};

template <int K>
struct Program {
  Node node[K] = {};
  int count = 0;
  int n = 0;
  std::int16_t det = 0;
  std::int16_t s[6][6] = {};
  Out out[6][6] = {};
  constexpr std::int16_t add(const Node& x) {
    node[count] = x;
    return std::int16_t(count++);
  }
  constexpr std::int16_t two(int r0, int r1, int c0, int c1) {
    Node x;
    x.kind = Kind::Two;
    x.r0 = std::int8_t(r0), x.r1 = std::int8_t(r1), x.c0 = std::int8_t(c0), x.c1 = std::int8_t(c1);
    return add(x);
  }
  constexpr std::int16_t prod(int r0, int c0, int r1, int c1) {
    Node x;
    x.kind = Kind::Prod;
    x.r0 = std::int8_t(r0), x.c0 = std::int8_t(c0), x.r1 = std::int8_t(r1), x.c1 = std::int8_t(c1);
    return add(x);
  }
};

// A sum under construction.
struct SumOf {
  Node x;
  constexpr SumOf(bool negFirst = false) { x.negFirst = negFirst; }
  constexpr SumOf& term(int row, int col, int sub, bool neg) {
    x.t[x.terms++] = Term{std::int8_t(row), std::int8_t(col), std::int16_t(sub), neg};
    return *this;
  }
  constexpr SumOf& node(int sub, bool neg) { return term(-1, -1, sub, neg); }
};

constexpr int popcount(unsigned m) {
  int k = 0;
  for (; m; m &= m - 1) ++k;
  return k;
}
// Bit positions of mask, ascending.
constexpr int bitsOf(unsigned m, int (&p)[6]) {
  int k = 0;
  for (int b = 0; b < 6; ++b)
    if ((m >> b) & 1u) p[k++] = b;
  return k;
}

// f(mask, elements) for every set of k of {0 .. n-1}, ascending by mask.
template <class F>
constexpr void eachSet(int n, int k, F f) {
  for (unsigned mask = 0; mask < (1u << n); ++mask)
    if (popcount(mask) == k) {
      int e[6] = {};
      bitsOf(mask, e);
      f(mask, e);
    }
}

// ---- inverses of strided and pointer-per-element operands (and double
// contiguous orders 5 and 6): families of minors over row sets ------------------------

// A family: one node per set of rows (indexed by the row mask).
struct Fam {
  std::int16_t at[64] = {};
};

// Term orders of the k-row steps, as ranks of the rows (0 = smallest); the
// term of rank q carries the sign (-1)^q.
constexpr int kStep3[] = {2, 1, 0}, kStep4[] = {0, 3, 2, 1}, kStep4b[] = {2, 1, 0, 3},
              kStep5[] = {4, 3, 2, 1, 0}, kStep5b[] = {0, 3, 2, 1, 4};

template <int K>
constexpr std::int16_t rowStep(Program<K>& p, unsigned rows, int col, const Fam& y, bool second) {
  int r[6] = {};
  const int k = bitsOf(rows, r);
  const int* ord = k == 3 ? kStep3 : k == 4 ? (second ? kStep4b : kStep4) : (second ? kStep5b : kStep5);
  SumOf s;
  for (int q = 0; q < k; ++q) {
    const int row = r[ord[q]];
    s.term(row, col, y.at[rows & ~(1u << row)], (ord[q] & 1) != 0);
  }
  return p.add(s.x);
}
template <int K>
constexpr Fam twoRows(Program<K>& p, int n, int c, int c2) {
  Fam f;
  eachSet(n, 2, [&](unsigned m, const int (&r)[6]) { f.at[m] = p.two(r[0], r[1], c, c2); });
  return f;
}
// The k-row family along column c over y; `secondWithLast`: the second term
// order for the row sets that hold the last row.
template <int K>
constexpr Fam rowFamily(Program<K>& p, int n, int k, int c, const Fam& y, bool secondWithLast) {
  Fam f;
  eachSet(n, k, [&](unsigned m, const int (&)[6]) {
    f.at[m] = rowStep(p, m, c, y, secondWithLast && ((m >> (n - 1)) & 1u));
  });
  return f;
}

// Single-matrix form (array = false) or array form of orders 3 to 6.
template <int K>
constexpr Program<K> inverseForm(int n, bool array) {
  Program<K> p;
  p.n = n;
  const unsigned full = (1u << n) - 1;
  Fam row[6];  // the family each output row expands over
  int col[6] = {};
  bool second[6] = {};
  if (n == 3) {
    const int cc[3][2] = {{1, 2}, {0, 2}, {0, 1}};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        int r[6] = {};
        bitsOf(full & ~(1u << j), r);
        p.s[i][j] = p.two(r[0], r[1], cc[i][0], cc[i][1]);
      }
  } else if (n == 4) {
    const Fam D = twoRows(p, 4, 2, 3), E = twoRows(p, 4, 0, 1);
    row[0] = D, row[1] = D, row[2] = E, row[3] = E;
    col[0] = 1, col[1] = 0, col[2] = 3, col[3] = 2;
  } else if (n == 5) {
    const Fam D = twoRows(p, 5, 3, 4), E = twoRows(p, 5, 0, 1);
    const Fam T = rowFamily(p, 5, 3, 2, D, false), U = rowFamily(p, 5, 3, 1, D, false),
              V = rowFamily(p, 5, 3, 2, E, false);
    row[0] = T, row[1] = T, row[2] = U, row[3] = V, row[4] = V;
    col[0] = 1, col[1] = 0, col[2] = 0, col[3] = 4, col[4] = 3;
    second[3] = second[4] = array;
  } else {
    const Fam D = twoRows(p, 6, 4, 5), E = twoRows(p, 6, 0, 1);
    const Fam T = rowFamily(p, 6, 3, 3, D, false), V = rowFamily(p, 6, 3, 2, E, false);
    const Fam F = rowFamily(p, 6, 4, 2, T, false), G = rowFamily(p, 6, 4, 1, T, false);
    const Fam H = rowFamily(p, 6, 4, 4, V, array), Kf = rowFamily(p, 6, 4, 3, V, array);
    row[0] = F, row[1] = F, row[2] = G, row[3] = H, row[4] = Kf, row[5] = Kf;
    col[0] = 1, col[1] = 0, col[2] = 0, col[3] = 5, col[4] = 5, col[5] = 4;
    second[4] = second[5] = array;
  }
  if (n > 3)
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) p.s[i][j] = rowStep(p, full & ~(1u << j), col[i], row[i], second[i] && j != n - 1);
  // det: the terms a(q, 0) * s(0, q), signed (-1)^q, in the form's order.
  const int single[6] = {5, 4, 3, 2, 1, 0}, arr[6] = {5, 0, 1, 2, 3, 4};
  SumOf d;
  for (int k = 0; k < n; ++k) {
    const int q = n == 3 ? 2 - k : (array ? (k == 0 ? n - 1 : k - 1) : single[6 - n + k]);
    d.term(q, 0, p.s[0][q], (q & 1) != 0);
  }
  (void)arr;
  p.det = p.add(d.x);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const bool odd = ((i + j) & 1) != 0;
      if (i == 0) p.out[i][j] = (j & 1) ? Out::MulZminus : Out::Mul;
      else if (n <= 4 || i <= 2) p.out[i][j] = odd ? Out::ZminusMul : Out::Mul;
      else p.out[i][j] = odd ? Out::Mul : Out::ZminusMul;
    }
  return p;
}

// ---- inverses of contiguous double matrices of orders 3 and 4 ------------------------

// The nine 2x2 cofactors b(i, j) of a 3x3 adjugate; det from column 0 in the
// order of `rows` (the inner sum first).
template <int K>
constexpr Program<K> adjugate3(const int (&rows)[3]) {
  Program<K> p;
  p.n = 3;
  const int t[3][3][4] = {{{1, 2, 1, 2}, {0, 2, 2, 1}, {0, 1, 1, 2}},
                          {{1, 2, 2, 0}, {0, 2, 0, 2}, {0, 1, 2, 0}},
                          {{1, 2, 0, 1}, {0, 2, 1, 0}, {0, 1, 0, 1}}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      p.s[i][j] = p.two(t[i][j][0], t[i][j][1], t[i][j][2], t[i][j][3]);
      p.out[i][j] = Out::Mul;
    }
  SumOf d;
  for (int k = 0; k < 3; ++k) d.term(rows[k], 0, p.s[0][rows[k]], false);
  p.det = p.add(d.x);
  return p;
}

// Order 4 by the six-term rule: the cofactor of (j, i) from its 3x3 minor,
// each triple product through a shared two-factor product of columns 2, 3
// (output rows 0, 1) or 0, 1 (rows 2, 3); odd positions negated.
template <int K>
constexpr Program<K> adjugate4() {
  Program<K> p;
  p.n = 4;
  std::int16_t pr[4][4] = {}, pl[4][4] = {};  // a(r, 2) a(r', 3) and a(r, 0) a(r', 1)
  for (int r = 0; r < 4; ++r)
    for (int q = 0; q < 4; ++q)
      if (r != q) pr[r][q] = p.prod(r, 2, q, 3);
  for (int r = 0; r < 4; ++r)
    for (int q = 0; q < 4; ++q)
      if (r != q) pl[r][q] = p.prod(r, 0, q, 1);
  // Rows (ra, rb, rc) of the factors from columns c1, c2, c3, with signs.
  const int perm[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  const bool negT[6] = {false, true, true, false, false, true};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      int r[3] = {}, c[3] = {};
      for (int k = 0, x = 0, y = 0; k < 4; ++k) {
        if (k != j) r[x++] = k;
        if (k != i) c[y++] = k;
      }
      SumOf s;
      for (int t = 0; t < 6; ++t) {
        const int ra = r[perm[t][0]], rb = r[perm[t][1]], rc = r[perm[t][2]];
        if (i < 2) s.term(ra, c[0], pr[rb][rc], negT[t]);
        else s.term(rc, c[2], pl[ra][rb], negT[t]);
      }
      p.s[i][j] = p.add(s.x);
      p.out[i][j] = ((i + j) & 1) ? Out::NegMul : Out::Mul;
    }
  // det = (a00 e00 + a20 e02) + (a10 e01 + a30 e03), e0j = -s0j for odd j.
  const std::int16_t even = p.add(SumOf().term(0, 0, p.s[0][0], false).term(2, 0, p.s[0][2], false).x);
  const std::int16_t odd = p.add(SumOf(true).term(1, 0, p.s[0][1], true).term(3, 0, p.s[0][3], true).x);
  p.det = p.add(SumOf().node(even, false).node(odd, false).x);
  return p;
}

// ---- the four-lane cofactor scheme of float 4x4 inverses, lane by lane ------------------
// The scheme works on four-lane vectors; run symbolically, every lane of
// every vector operation becomes one node, so that the program computes each
// adjugate entry by exactly the operations of its lane (and can run one
// matrix per lane instead).
struct Sym {
  std::int8_t row = -1, col = -1;  // an element a(row, col), or
  std::int16_t node = -1;          // a node
};
struct SymV {
  Sym l[4];
};
template <int K>
struct Lanes4 {
  Program<K>& p;
  constexpr Sym term(const Sym& x, const Sym& y) {
    if (x.row >= 0 && y.row >= 0) return Sym{-1, -1, p.prod(x.row, x.col, y.row, y.col)};
    const Sym& e = x.row >= 0 ? x : y;
    const Sym& v = x.row >= 0 ? y : x;
    return Sym{-1, -1, p.add(SumOf().term(e.row, e.col, v.node, false).x)};
  }
  constexpr SymV mul(const SymV& x, const SymV& y) {
    SymV r;
    for (int k = 0; k < 4; ++k) r.l[k] = term(x.l[k], y.l[k]);
    return r;
  }
  constexpr SymV combine(const SymV& x, const SymV& y, bool subtract) {
    SymV r;
    for (int k = 0; k < 4; ++k) r.l[k] = Sym{-1, -1, p.add(SumOf().node(x.l[k].node, false).node(y.l[k].node, subtract).x)};
    return r;
  }
  constexpr SymV add(const SymV& x, const SymV& y) { return combine(x, y, false); }
  constexpr SymV sub(const SymV& x, const SymV& y) { return combine(x, y, true); }
  static constexpr SymV perm(const SymV& x, int a, int b, int c, int d) {
    SymV r;
    r.l[0] = x.l[a], r.l[1] = x.l[b], r.l[2] = x.l[c], r.l[3] = x.l[d];
    return r;
  }
  static constexpr SymV S(const SymV& x) { return perm(x, 1, 0, 3, 2); }
  static constexpr SymV H(const SymV& x) { return perm(x, 2, 3, 0, 1); }
};
constexpr SymV column(int r0, int r1, int r2, int r3, int c) {
  SymV v;
  v.l[0] = Sym{std::int8_t(r0), std::int8_t(c)}, v.l[1] = Sym{std::int8_t(r1), std::int8_t(c)};
  v.l[2] = Sym{std::int8_t(r2), std::int8_t(c)}, v.l[3] = Sym{std::int8_t(r3), std::int8_t(c)};
  return v;
}
template <int K>
constexpr Program<K> fourLane4() {
  Program<K> p;
  p.n = 4;
  Lanes4<K> v{p};
  using L = Lanes4<K>;
  SymV C0 = column(0, 1, 2, 3, 0), C1 = column(2, 3, 0, 1, 1), C2 = column(0, 1, 2, 3, 2), C3 = column(2, 3, 0, 1, 3);
  SymV M0, M1, M2, M3, t;
  t = L::S(v.mul(C2, C3));
  M0 = v.sub(v.mul(C1, L::H(t)), v.mul(C1, t));
  M1 = L::H(v.sub(v.mul(C0, L::H(t)), v.mul(C0, t)));
  t = L::S(v.mul(C1, C2));
  M0 = v.sub(v.add(v.mul(C3, t), M0), v.mul(C3, L::H(t)));
  M3 = L::H(v.sub(v.mul(C0, L::H(t)), v.mul(C0, t)));
  C2 = L::H(C2);
  t = L::S(v.mul(L::H(C1), C3));
  M0 = v.sub(v.add(v.mul(C2, t), M0), v.mul(C2, L::H(t)));
  M2 = L::H(v.sub(v.mul(C0, L::H(t)), v.mul(C0, t)));
  t = L::S(v.mul(C0, C1));
  M2 = v.sub(v.mul(C3, L::H(t)), v.add(v.mul(C3, t), M2));
  M3 = v.sub(v.sub(v.mul(C2, t), M3), v.mul(C2, L::H(t)));
  t = L::S(v.mul(C0, C3));
  M1 = v.add(v.sub(M1, v.mul(C2, t)), v.mul(C2, L::H(t)));
  M2 = v.sub(v.add(v.mul(C1, t), M2), v.mul(C1, L::H(t)));
  t = L::S(v.mul(C0, C2));
  M1 = v.sub(v.add(v.mul(C3, t), M1), v.mul(C3, L::H(t)));
  M3 = v.add(v.sub(M3, v.mul(C1, t)), v.mul(C1, L::H(t)));
  const SymV M[4] = {M0, M1, M2, M3};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      p.s[i][j] = M[i].l[j].node;
      p.out[i][j] = Out::Mul;
    }
  // det = (d1 + d3) + (d0 + d2), d = C0 * M0.
  const SymV d = v.mul(C0, M0);
  const std::int16_t odd = p.add(SumOf().node(d.l[1].node, false).node(d.l[3].node, false).x);
  const std::int16_t even = p.add(SumOf().node(d.l[0].node, false).node(d.l[2].node, false).x);
  p.det = p.add(SumOf().node(odd, false).node(even, false).x);
  return p;
}

// ---- determinants ------------------------------------------------------------------------

// The four-lane row expansion of aligned float 4x4 determinant pairs, one
// node per lane of every vector operation (as fourLane4 above), with the
// rows as vectors: lane j of M ends as the signed cofactor of a(0, j).
constexpr SymV rowSym(int r) {
  SymV v;
  for (int c = 0; c < 4; ++c) v.l[c] = Sym{std::int8_t(r), std::int8_t(c)};
  return v;
}
template <int K>
constexpr Program<K> fourLaneRows4() {
  Program<K> p;
  p.n = 4;
  Lanes4<K> v{p};
  using L = Lanes4<K>;
  const SymV R0 = rowSym(0), R1 = rowSym(1), R2 = rowSym(2), R3 = rowSym(3);
  SymV t = L::S(v.mul(R2, L::H(R3)));
  SymV M = v.sub(v.mul(L::H(R1), L::H(t)), v.mul(L::H(R1), t));
  t = L::S(v.mul(L::H(R1), R2));
  M = v.sub(v.add(v.mul(L::H(R3), t), M), v.mul(L::H(R3), L::H(t)));
  t = L::S(v.mul(R1, L::H(R3)));
  M = v.sub(v.add(v.mul(L::H(R2), t), M), v.mul(L::H(R2), L::H(t)));
  // det = (d1 + d3) + (d0 + d2), d = R0 * M.
  const SymV d = v.mul(R0, M);
  const std::int16_t odd = p.add(SumOf().node(d.l[1].node, false).node(d.l[3].node, false).x);
  const std::int16_t even = p.add(SumOf().node(d.l[0].node, false).node(d.l[2].node, false).x);
  p.det = p.add(SumOf().node(odd, false).node(even, false).x);
  return p;
}

// The fixed-size float 4x4 determinant: minors D(u, v) of rows 2 and 3,
// M_i = (b_j D(k, l) - b_k D(j, l)) + b_l D(j, k) along row 1 (j < k < l the
// columns other than i), det = (a_0 M_0 - a_1 M_1) + (a_2 M_2 - a_3 M_3).
template <int K>
constexpr Program<K> rowOneMinors4() {
  Program<K> p;
  p.n = 4;
  std::int16_t D[4][4] = {};
  for (int u = 0; u < 4; ++u)
    for (int w = u + 1; w < 4; ++w) D[u][w] = p.two(2, 3, u, w);
  std::int16_t M[4] = {};
  for (int i = 0; i < 4; ++i) {
    int c[3] = {}, k = 0;
    for (int q = 0; q < 4; ++q)
      if (q != i) c[k++] = q;
    M[i] = p.add(SumOf().term(1, c[0], D[c[1]][c[2]], false).term(1, c[1], D[c[0]][c[2]], true)
                     .term(1, c[2], D[c[0]][c[1]], false).x);
  }
  const std::int16_t lo = p.add(SumOf().term(0, 0, M[0], false).term(0, 1, M[1], true).x);
  const std::int16_t hi = p.add(SumOf().term(0, 2, M[2], false).term(0, 3, M[3], true).x);
  p.det = p.add(SumOf().node(lo, false).node(hi, false).x);
  return p;
}

// Leading-rows expansion: minors of the top k rows over column sets, each
// expanded along its last row; term orders per order and kernel (P: the
// pointer-per-element kernel, which differs at order 4).
template <int K>
constexpr Program<K> leadingRows(int n, bool pointerPerElement) {
  Program<K> p;
  p.n = n;
  std::int16_t at[64] = {};
  for (int k = 2; k <= n; ++k)
    eachSet(n, k, [&](unsigned mask, const int (&cols)[6]) {
      if (k == 2) {
        at[mask] = p.two(0, 1, cols[0], cols[1]);
        return;
      }
      int ord[6] = {};
      const bool hasLast = (mask >> (n - 1)) & 1u;
      if (k == n) {
        const int o3[] = {2, 1, 0}, o4s[] = {0, 1, 2, 3}, o4p[] = {3, 2, 0, 1}, o5[] = {0, 3, 1, 2, 4},
                  o6[] = {0, 4, 1, 2, 3, 5};
        const int* o = n == 3 ? o3 : n == 4 ? (pointerPerElement ? o4p : o4s) : n == 5 ? o5 : o6;
        for (int q = 0; q < k; ++q) ord[q] = o[q];
      } else if (n == 4 || (k < n - 1 && !hasLast)) {
        for (int q = 0; q < k; ++q) ord[q] = k - 1 - q;
      } else if (k == n - 1 && hasLast) {
        ord[0] = k - 1;
        for (int q = 0; q + 1 < k; ++q) ord[q + 1] = q;
      } else {
        for (int q = 0; q < k; ++q) ord[q] = q;
      }
      SumOf s(true);
      for (int q = 0; q < k; ++q) {
        const int c = cols[ord[q]];
        s.term(k - 1, c, at[mask & ~(1u << c)], ((k - 1 + ord[q]) & 1) != 0);
      }
      at[mask] = p.add(s.x);
    });
  p.det = at[(1u << n) - 1];
  return p;
}

// Minors of the contiguous float kernels rounded to float (by column set).
constexpr bool roundedMinor(int n, int k, unsigned mask) {
  if (n == 4) return k == 2 && mask == 0x3u;
  if (n == 5) {
    if (k == 2) return !(mask == 0x3u || mask == 0x5u || mask == 0x18u);
    if (k == 3) return !(mask == 0x7u || mask == 0x19u);
    return false;
  }
  if (n == 6) {
    if (k == 2) return mask != 0x30u;
    if (k == 3) return !(mask == 0x7u || mask == 0xBu || mask == 0x31u);
    if (k == 4) return !(mask == 0xFu || mask == 0x33u);
  }
  return false;
}

// Trailing-rows expansion (orders 4 to 6): minors of the bottom rows over
// column sets, expanded along their top row in ascending column order;
// `rounding`: the float kernels' minors rounded to float. Order 3 has a
// formula per type (row 0 in the column order 1, 2, 0 for float; column 0 in
// the row order 2, 0, 1 for double).
template <int K>
constexpr Program<K> trailingRows(int n, bool floatKernel) {
  Program<K> p;
  p.n = n;
  if (n == 3) {
    SumOf d;
    if (floatKernel)
      d.term(0, 1, p.two(1, 2, 2, 0), false).term(0, 2, p.two(1, 2, 0, 1), false).term(0, 0, p.two(1, 2, 1, 2), false);
    else
      d.term(2, 0, p.two(0, 1, 1, 2), false).term(0, 0, p.two(1, 2, 1, 2), false).term(1, 0, p.two(0, 2, 2, 1), false);
    p.det = p.add(d.x);
    return p;
  }
  std::int16_t at[64] = {};
  for (int k = 2; k <= n; ++k)
    eachSet(n, k, [&](unsigned mask, const int (&cols)[6]) {
      if (k == 2) {
        at[mask] = p.two(n - 2, n - 1, cols[0], cols[1]);
      } else {
        SumOf s;
        for (int q = 0; q < k; ++q) s.term(n - k, cols[q], at[mask & ~(1u << cols[q])], (q & 1) != 0);
        at[mask] = p.add(s.x);
      }
      if (floatKernel && k < n && roundedMinor(n, k, mask)) p.node[at[mask]].round = true;
    });
  p.det = at[(1u << n) - 1];
  return p;
}

// The same program with its nodes in the order a depth-first walk from the
// results meets them (every node right after what it needs): the values then
// live shortly, which suits a register file of sixteen. Values and their
// operations are unchanged.
template <int K>
constexpr Program<K> depthFirst(const Program<K>& p) {
  Program<K> q;
  q.n = p.n;
  std::int16_t moved[K] = {};
  bool done[K] = {};
  std::int16_t stack[K] = {};
  bool expanded[K] = {};
  auto visit = [&](std::int16_t root) {
    int top = 0;
    stack[top++] = root;
    while (top > 0) {
      const std::int16_t x = stack[top - 1];
      if (done[x]) {
        --top;
        continue;
      }
      const Node& nd = p.node[x];
      if (!expanded[x]) {
        expanded[x] = true;
        if (nd.kind == Kind::Sum)
          for (int t = nd.terms - 1; t >= 0; --t)
            if (!done[nd.t[t].sub]) stack[top++] = nd.t[t].sub;
        continue;
      }
      Node c = nd;
      if (c.kind == Kind::Sum)
        for (int t = 0; t < c.terms; ++t) c.t[t].sub = moved[c.t[t].sub];
      moved[x] = q.add(c);
      done[x] = true;
      --top;
    }
  };
  for (int i = 0; i < p.n; ++i)
    for (int j = 0; j < p.n; ++j) visit(p.s[i][j]);
  visit(p.det);
  for (int i = 0; i < p.n; ++i)
    for (int j = 0; j < p.n; ++j) {
      q.s[i][j] = moved[p.s[i][j]];
      q.out[i][j] = p.out[i][j];
    }
  q.det = moved[p.det];
  return q;
}

// Nodes of the largest program (order 6 array form) with room to spare.
constexpr int kMaxNodes = 192;

// ---- evaluation ----------------------------------------------------------------------------
// Rounds to float where a program says so: only the double values of the
// float determinant kernels carry that flag.
template <class V>
inline V roundedTo(V x) {
  if constexpr (std::is_same_v<V, double> || std::is_same_v<V, lanes::D2>) return lanes::toFloat(x);
  return x;
}

template <const auto& P, int I, int Q, class V, int N>
[[gnu::always_inline]] inline V term(const V (&a)[N][N], const V* v) {
  constexpr Term t = P.node[I].t[Q];
  if constexpr (t.row < 0) return v[t.sub];
  else return a[t.row][t.col] * v[t.sub];
}
template <const auto& P, int I, int Q, class V>
[[gnu::always_inline]] inline V accumulate(V s, V t) {
  constexpr Node x = P.node[I];
  if constexpr (Q == 0) {
    if constexpr (!x.t[0].neg) return t;
    else if constexpr (x.negFirst) return lanes::neg(t);
    else return lanes::zminus(t);
  } else if constexpr (x.t[Q].neg) {
    return s - t;
  } else {
    return s + t;
  }
}
template <const auto& P, int I, class V, int N, std::size_t... Q>
[[gnu::always_inline]] inline V sumNode(const V (&a)[N][N], const V* v, std::index_sequence<Q...>) {
  V s{};
  ((s = accumulate<P, I, int(Q)>(s, term<P, I, int(Q)>(a, v))), ...);
  return s;
}
template <const auto& P, int I, class V, int N>
[[gnu::always_inline]] inline void node(const V (&a)[N][N], V* v) {
  constexpr Node x = P.node[I];
  V s;
  if constexpr (x.kind == Kind::Two) s = a[x.r0][x.c0] * a[x.r1][x.c1] - a[x.r0][x.c1] * a[x.r1][x.c0];
  else if constexpr (x.kind == Kind::Prod) s = a[x.r0][x.c0] * a[x.r1][x.c1];
  else s = sumNode<P, I>(a, v, std::make_index_sequence<std::size_t(x.terms)>());
  if constexpr (x.round) v[I] = roundedTo(s);
  else v[I] = s;
}
template <const auto& P, class V, int N, std::size_t... I>
[[gnu::always_inline]] inline void nodes(const V (&a)[N][N], V* v, std::index_sequence<I...>) {
  (node<P, int(I)>(a, v), ...);
}
// Every node of P on the elements a; v holds P.count values.
template <const auto& P, class V, int N>
[[gnu::always_inline]] inline void evalProgram(const V (&a)[N][N], V* v) {
  static_assert(P.n == N, "program and matrix of one order");
  nodes<P>(a, v, std::make_index_sequence<std::size_t(P.count)>());
}

// Result K (row-major) of an inverse program from its row value s: with the
// reciprocal r, or (Quotient) as a quotient by r = det.
template <const auto& P, int K, bool Quotient, class V>
[[gnu::always_inline]] inline V result(V s, V r) {
  constexpr Out o = P.out[K / P.n][K % P.n];
  auto times = [](V x, V y) {
    if constexpr (Quotient) return x / y;
    else return x * y;
  };
  if constexpr (o == Out::Mul) return times(s, r);
  else if constexpr (o == Out::MulZminus) return lanes::zminus(times(s, r));
  else if constexpr (o == Out::ZminusMul) return times(lanes::zminus(s), r);
  else return times(lanes::neg(s), r);
}

}  // namespace minors
}  // namespace vlkm
