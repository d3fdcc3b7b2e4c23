// LUBackSubst: every export against transcriptions of its kernel's arithmetic
// (division, reciprocal and inverse-factor forms of orders 3 to 6; paired and
// blocked sums of the other orders, with their address-dependent lead-ins),
// serial and chunked; residuals against the rebuilt system; the worked
// examples; in-place solves; the road choice; the checks.
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include "guarded.h"
#include "solver_buffer.h"
#include "vt.h"

namespace {

using vt::Layout;
using vt::teamFor;

// ---- the exports by type ---------------------------------------------------------------
template <class T>
struct Api;
template <>
struct Api<float> {
  static constexpr auto mv = vlkmLUBackSubst_mv_32f;
  static constexpr auto mvP = vlkmLUBackSubst_mv_32f_P;
  static constexpr auto mva = vlkmLUBackSubst_mva_32f;
  static constexpr auto mvaL = vlkmLUBackSubst_mva_32f_L;
  static constexpr auto mvaP = vlkmLUBackSubst_mva_32f_P;
  static constexpr auto mava = vlkmLUBackSubst_mava_32f;
  static constexpr auto mavaL = vlkmLUBackSubst_mava_32f_L;
  static constexpr auto mavaP = vlkmLUBackSubst_mava_32f_P;
};
template <>
struct Api<double> {
  static constexpr auto mv = vlkmLUBackSubst_mv_64f;
  static constexpr auto mvP = vlkmLUBackSubst_mv_64f_P;
  static constexpr auto mva = vlkmLUBackSubst_mva_64f;
  static constexpr auto mvaL = vlkmLUBackSubst_mva_64f_L;
  static constexpr auto mvaP = vlkmLUBackSubst_mva_64f_P;
  static constexpr auto mava = vlkmLUBackSubst_mava_64f;
  static constexpr auto mavaL = vlkmLUBackSubst_mava_64f_L;
  static constexpr auto mavaP = vlkmLUBackSubst_mava_64f_P;
};

enum class Op { Mv, Mva, Mava };
const char* name(Op o) { return o == Op::Mv ? "mv" : o == Op::Mva ? "mva" : "mava"; }

struct Config {
  Op op = Op::Mv;
  Layout layout = Layout::S;
  int n = 1, count = 1;
  int gapLU = 0, gapB = 0, gapX = 0;  // element gaps; any nonzero one makes an S/L call strided
  int alignX = -1;                    // solution base address mod 16 (S, L)
  bool shuffle = false;
  unsigned seed = 1;
  bool contig() const { return layout == Layout::P || (gapLU == 0 && gapB == 0 && gapX == 0); }
  int factors() const { return op == Op::Mava ? count : 1; }
  std::string str() const {
    return std::string(name(op)) + " " + vt::name(layout) + " n=" + std::to_string(n) + " count=" +
           std::to_string(count) + " gaps=" + std::to_string(gapLU) + "/" + std::to_string(gapB) + "/" +
           std::to_string(gapX) + " align=" + std::to_string(alignX);
  }
};

vt::Shape factorShape(const Config& c) {
  vt::Shape s;
  s.layout = c.layout == Layout::P ? Layout::P : (c.op == Op::Mava ? c.layout : Layout::S);
  s.rows = s.cols = c.n;
  s.count = c.factors();
  s.elemGap = c.layout == Layout::P ? 0 : c.gapLU;
  s.rowGap = 1;
  s.objGap = 2;
  s.lead = s.layout == Layout::S ? 0 : 1;
  s.shuffle = c.shuffle;
  s.seed = c.seed;
  return s;
}
vt::Shape vectorShape(const Config& c, int gap, int align) {
  vt::Shape s;
  s.layout = c.layout;
  s.rows = 1;
  s.cols = c.n;
  s.count = c.op == Op::Mv ? 1 : c.count;
  s.elemGap = c.layout == Layout::P ? 0 : gap;
  s.objGap = c.layout == Layout::P ? 0 : 1;
  s.lead = c.layout == Layout::S ? 0 : 2;
  s.shuffle = c.shuffle;
  s.align = align;
  s.seed = c.seed + 17;
  return s;
}

// Factorisation with partial pivoting in the caller format: rows stay in place,
// row piv[k] holds L(k, 0..k-1) and U(k, k..n-1).
template <class T>
void factorise(std::vector<T>& a, std::vector<int>& piv, int n) {
  piv.resize(n);
  std::iota(piv.begin(), piv.end(), 0);
  auto at = [&](int r, int c) -> T& { return a[std::size_t(r) * n + c]; };
  for (int k = 0; k < n; ++k) {
    int best = k;
    for (int i = k + 1; i < n; ++i)
      if (std::fabs(at(piv[i], k)) > std::fabs(at(piv[best], k))) best = i;
    std::swap(piv[k], piv[best]);
    for (int i = k + 1; i < n; ++i) {
      at(piv[i], k) /= at(piv[k], k);
      for (int j = k + 1; j < n; ++j) at(piv[i], j) -= at(piv[k], j) * at(piv[i], k);
    }
  }
}

// A well-conditioned matrix whose factorisation needs row exchanges: a
// diagonally dominant matrix with its rows shuffled.
template <class T>
std::vector<T> wellConditioned(int n, std::mt19937& g) {
  std::vector<int> rows(n);
  std::iota(rows.begin(), rows.end(), 0);
  std::shuffle(rows.begin(), rows.end(), g);
  std::vector<T> a(std::size_t(n) * n);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) a[std::size_t(rows[r]) * n + c] = vt::uniform<T>(g) + (r == c ? T(n + 1) : T(0));
  return a;
}

template <class T>
struct Problem {
  Config c;
  vt::Operand<T> lu, b, x;
  vt::Plain<int> piv;
  std::vector<std::vector<T>> systems;  // the matrix of each factor, row-major

  explicit Problem(const Config& cfg)
      : c(cfg),
        lu(factorShape(cfg)),
        b(vectorShape(cfg, cfg.gapB, -1)),
        x(vectorShape(cfg, cfg.gapX, cfg.alignX)),
        piv(std::size_t(cfg.n) * cfg.factors()) {
    std::mt19937 g(cfg.seed);
    const int n = c.n;
    for (int f = 0; f < c.factors(); ++f) {
      systems.push_back(wellConditioned<T>(n, g));
      std::vector<T> a = systems.back();
      std::vector<int> p;
      factorise(a, p, n);
      for (int r = 0; r < n; ++r)
        for (int k = 0; k < n; ++k) lu.set(f, r, k, a[std::size_t(r) * n + k]);
      for (int i = 0; i < n; ++i) piv.set(std::size_t(f) * n + i, p[i]);
    }
    b.fill([&](int, int, int) { return vt::uniform<T>(g, -4, 4); });
  }
  int vectors() const { return c.op == Op::Mv ? 1 : c.count; }
  int factorOf(int m) const { return c.op == Op::Mava ? m : 0; }
  std::vector<T> factorDense(int m) const { return lu.dense(factorOf(m)); }
  std::vector<int> pivots(int m) const {
    std::vector<int> p;
    for (int i = 0; i < c.n; ++i) p.push_back(piv.get(std::size_t(factorOf(m)) * c.n + i));
    return p;
  }
  std::vector<T> rhs(int m) const { return b.dense(m); }

  // The export of this configuration with `dst` as the solutions (x, or b for
  // an in-place solve); `ppDst` replaces the solution pointer array (L, P).
  VlkStatusCode solve(const vt::Operand<T>& d, T** ppDst = nullptr) const {
    const int n = c.n, cnt = c.count;
    const T* a0 = reinterpret_cast<const T*>(lu.addr(0, 0, 0));
    const T* b0 = reinterpret_cast<const T*>(b.addr(0, 0, 0));
    T* d0 = reinterpret_cast<T*>(d.addr(0, 0, 0));
    T** pd = ppDst ? ppDst : d.pp();
    const int* pv = piv.data();
    switch (c.op) {
      case Op::Mv:
        if (c.layout == Layout::S)
          return Api<T>::mv(a0, lu.rowStride(), lu.elemStride(), pv, b0, b.elemStride(), d0, d.elemStride(), n);
        return Api<T>::mvP(lu.cpp(), lu.ptrOffset(), pv, b.cpp(), b.ptrOffset(), pd, d.ptrOffset(), n);
      case Op::Mva:
        if (c.layout == Layout::S)
          return Api<T>::mva(a0, lu.rowStride(), lu.elemStride(), pv, b0, b.objStride(), b.elemStride(), d0,
                             d.objStride(), d.elemStride(), n, cnt);
        if (c.layout == Layout::L)
          return Api<T>::mvaL(a0, lu.rowStride(), lu.elemStride(), pv, b.cpp(), b.ptrOffset(), b.elemStride(), pd,
                              d.ptrOffset(), d.elemStride(), n, cnt);
        return Api<T>::mvaP(lu.cpp(), lu.ptrOffset(), pv, b.cpp(), b.ptrOffset(), b.objStride(), pd, d.ptrOffset(),
                            d.objStride(), n, cnt);
      default:
        if (c.layout == Layout::S)
          return Api<T>::mava(a0, lu.objStride(), lu.rowStride(), lu.elemStride(), pv, b0, b.objStride(),
                              b.elemStride(), d0, d.objStride(), d.elemStride(), n, cnt);
        if (c.layout == Layout::L)
          return Api<T>::mavaL(lu.cpp(), lu.ptrOffset(), lu.rowStride(), lu.elemStride(), pv, b.cpp(),
                               b.ptrOffset(), b.elemStride(), pd, d.ptrOffset(), d.elemStride(), n, cnt);
        return Api<T>::mavaP(lu.cpp(), lu.ptrOffset(), lu.objStride(), pv, b.cpp(), b.ptrOffset(), b.objStride(), pd,
                             d.ptrOffset(), d.objStride(), n, cnt);
    }
  }
  VlkStatusCode solve() const { return solve(x); }
};

// ---- transcription of each kernel's arithmetic ---------------------------------------------
enum class SmallForm { Div, Rcp, Inverse };
enum class Group { Paired, Blocked8, Blocked4, Blocked8Lead, Blocked4Lead };
enum class Where { None, Elem, Entry };

struct Model {
  SmallForm small;
  Group group;
  Where where;
};

// The kernel a call of this configuration runs for a run (chunk) of `runLen`.
Model modelOf(const Config& c, bool isFloat, int runLen) {
  const bool contig = c.contig();
  const Model perElem = isFloat ? Model{SmallForm::Div, Group::Blocked8Lead, Where::Entry}
                                : Model{SmallForm::Div, Group::Paired, Where::None};
  const Group perObj = isFloat ? Group::Blocked8 : (contig ? Group::Blocked4 : Group::Paired);
  Model m{SmallForm::Div, Group::Paired, Where::None};
  if (c.layout == Layout::P) m = perElem;
  else if (c.layout == Layout::L) m.group = perObj;
  else if (c.op == Op::Mv && contig) m = {SmallForm::Div, isFloat ? Group::Blocked8Lead : Group::Blocked4Lead, Where::Elem};
  if (c.op == Op::Mva) {
    m.small = SmallForm::Rcp;
    if (c.layout == Layout::S && contig && isFloat && runLen >= 3) m.small = SmallForm::Inverse;
  }
  return m;
}

template <class T>
T sumOf(Group g, const std::vector<T>& t, std::uintptr_t first) {
  const int q = int(t.size());
  auto oneByOne = [&](T s, int from) {
    for (int k = from; k < q; ++k) s = s + t[k];
    return s;
  };
  if (g == Group::Paired) {
    T e = T(0), o = T(0);
    for (int k = 0; k + 1 < q; k += 2) {
      e = e + t[k];
      o = o + t[k + 1];
    }
    T s = e + o;
    return q % 2 ? s + t[q - 1] : s;
  }
  const bool eight = g == Group::Blocked8 || g == Group::Blocked8Lead;
  int a = 0;
  if (g == Group::Blocked8Lead) {
    if (first % 4) return oneByOne(T(0), 0);
    a = first % 16 ? int(16 - first % 16) / 4 : 0;
  } else if (g == Group::Blocked4Lead) {
    if (first % 8) return oneByOne(T(0), 0);
    a = first % 16 ? 1 : 0;
  }
  if (q < a + 8) return oneByOne(T(0), 0);
  T S[8] = {};
  for (int k = 0; k < a; ++k) S[0] = S[0] + t[k];
  const int end = a + (q - a) / 8 * 8;
  for (int k = a; k < end; ++k) {
    const int r = (k - a) % 8;
    const int to = eight ? r : r % 4;
    S[to] = S[to] + t[k];
  }
  const T s = eight ? ((S[0] + S[4]) + (S[1] + S[5])) + ((S[2] + S[6]) + (S[3] + S[7]))
                    : (S[0] + S[2]) + (S[1] + S[3]);
  return oneByOne(s, end);
}

template <class T>
T neg(T v) {
  return T(0) - v;
}

// Inverse-factor form: x = U^-1 (L^-1 beta) with the entries of both inverses
// by their formulas (l: L, u: U, d: reciprocals of U's diagonal).
template <class T>
std::vector<T> inverseForm(int n, const std::function<T(int, int)>& l, const std::function<T(int, int)>& u,
                           const std::vector<T>& d, const std::vector<T>& be) {
  std::vector<std::vector<T>> la(n, std::vector<T>(n)), mu(n, std::vector<T>(n));
  for (int i = 1; i < n; ++i) la[i][i - 1] = neg(l(i, i - 1));
  for (int i = 2; i < n; ++i) la[i][i - 2] = l(i - 1, i - 2) * l(i, i - 1) - l(i, i - 2);
  const T w1 = n >= 3 ? l(2, 0) - l(1, 0) * l(2, 1) : T(0);
  if (n == 4) la[3][0] = neg(l(1, 0) * la[3][1]) + (neg(l(3, 0)) + l(2, 0) * l(3, 2));
  if (n >= 5) {
    la[3][0] = l(1, 0) * (l(3, 1) - l(2, 1) * l(3, 2)) + (neg(l(3, 0)) + l(2, 0) * l(3, 2));
    la[4][1] = l(2, 1) * l(4, 2) - l(4, 1) + (l(3, 1) - l(2, 1) * l(3, 2)) * l(4, 3);
    la[4][0] = l(1, 0) * l(4, 1) - l(4, 0) + w1 * l(4, 2) +
               ((neg(l(3, 1)) + l(2, 1) * l(3, 2)) * l(1, 0) + (l(3, 0) - l(2, 0) * l(3, 2))) * l(4, 3);
  }
  if (n == 6) {
    la[5][2] = l(3, 2) * l(5, 3) - l(5, 2) + (l(4, 2) - l(3, 2) * l(4, 3)) * l(5, 4);
    la[5][1] = l(2, 1) * l(5, 2) - l(5, 1) + (l(3, 1) - l(2, 1) * l(3, 2)) * l(5, 3) +
               ((neg(l(4, 2)) + l(3, 2) * l(4, 3)) * l(2, 1) + (l(4, 1) - l(3, 1) * l(4, 3))) * l(5, 4);
    const T w2 = l(3, 0) - l(1, 0) * l(3, 1) - l(3, 2) * w1;
    const T w3 = l(4, 2) * w1 - (l(4, 0) - l(1, 0) * l(4, 1));
    la[5][0] = l(1, 0) * l(5, 1) - l(5, 0) + w1 * l(5, 2) + l(5, 3) * w2 + (neg(w3) - w2 * l(4, 3)) * l(5, 4);
  }
  for (int i = 0; i + 1 < n; ++i) mu[i][i + 1] = neg(u(i, i + 1) * d[i]) * d[i + 1];
  if (n >= 4) mu[n - 2][n - 1] = u(n - 2, n - 1) * d[n - 1] * neg(d[n - 2]);
  for (int i = 0; i + 2 < n; ++i)
    mu[i][i + 2] = neg(d[i]) * ((neg(u(i, i + 1) * d[i + 1]) * u(i + 1, i + 2) + u(i, i + 2)) * d[i + 2]);
  for (int i = 0; i + 3 < n; ++i)
    mu[i][i + 3] = neg(d[i]) * ((neg(u(i, i + 2) * d[i + 2]) * u(i + 2, i + 3) + u(i, i + 3)) * d[i + 3] +
                                neg(u(i, i + 1) * ((u(i + 1, i + 3) - u(i + 2, i + 3) * u(i + 1, i + 2) * d[i + 2]) *
                                                   d[i + 1] * d[i + 3])));
  const auto& b = be;
  std::vector<T> x(n);
  if (n == 3) {
    const T y2 = la[2][0] * b[0] + la[2][1] * b[1] + b[2], y1 = la[1][0] * b[0] + b[1];
    x[2] = d[2] * y2;
    x[1] = mu[1][2] * y2 + d[1] * y1;
    x[0] = d[0] * b[0] + mu[0][2] * y2 + mu[0][1] * y1;
  } else if (n == 4) {
    const T y3 = la[3][0] * b[0] + b[3] + la[3][1] * b[1] + la[3][2] * b[2];
    const T y2 = la[2][0] * b[0] + la[2][1] * b[1] + b[2], y1 = la[1][0] * b[0] + b[1];
    x[3] = d[3] * y3;
    x[2] = mu[2][3] * y3 + d[2] * y2;
    x[1] = mu[1][3] * y3 + mu[1][2] * y2 + d[1] * y1;
    x[0] = mu[0][3] * y3 + d[0] * b[0] + mu[0][2] * y2 + mu[0][1] * y1;
  } else if (n == 5) {
    const T y4 = la[4][0] * b[0] + b[4] + la[4][1] * b[1] + la[4][2] * b[2] + la[4][3] * b[3];
    const T y3 = la[3][0] * b[0] + la[3][1] * b[1] + la[3][2] * b[2] + b[3];
    const T y2 = la[2][0] * b[0] + la[2][1] * b[1] + b[2];
    x[3] = mu[3][4] * y4 + d[3] * y3;
    x[4] = d[4] * y4;
    x[2] = mu[2][4] * y4 + mu[2][3] * y3 + d[2] * y2;
    x[1] = mu[1][4] * y4 + d[1] * (la[1][0] * b[0] + b[1]) + mu[1][3] * y3 + mu[1][2] * y2;
    x[0] = (b[0] - u(0, 4) * x[4] - u(0, 3) * x[3] - u(0, 2) * x[2] - u(0, 1) * x[1]) * d[0];
  } else {
    const T y5 = la[5][0] * b[0] + b[5] + la[5][1] * b[1] + la[5][2] * b[2] + la[5][3] * b[3] + la[5][4] * b[4];
    const T y4 = la[4][0] * b[0] + la[4][1] * b[1] + la[4][2] * b[2] + la[4][3] * b[3] + b[4];
    const T y3 = la[3][0] * b[0] + la[3][1] * b[1] + la[3][2] * b[2] + b[3];
    x[5] = d[5] * y5;
    x[4] = mu[4][5] * y5 + d[4] * y4;
    x[3] = mu[3][5] * y5 + mu[3][4] * y4 + d[3] * y3;
    x[2] = mu[2][5] * y5 + d[2] * (la[2][0] * b[0] + la[2][1] * b[1] + b[2]) + mu[2][4] * y4 + mu[2][3] * y3;
    x[1] = (la[1][0] * b[0] - u(1, 5) * x[5] - u(1, 4) * x[4] - u(1, 3) * x[3] - u(1, 2) * x[2] + b[1]) * d[1];
    x[0] = (b[0] - u(0, 5) * x[5] - u(0, 4) * x[4] - u(0, 3) * x[3] - u(0, 2) * x[2] - u(0, 1) * x[1]) * d[0];
  }
  return x;
}

// Expected solution of one system under a kernel model; `where(j)` is the
// address that decides the grouping of a sum whose first term is column j.
template <class T>
std::vector<T> expected(const Model& k, int n, const std::vector<T>& LU, const std::vector<int>& piv,
                        const std::vector<T>& rhs, const std::function<std::uintptr_t(int)>& where) {
  auto l = [&](int i, int j) { return LU[std::size_t(piv[i]) * n + j]; };
  std::vector<T> be(n), x(n);
  for (int i = 0; i < n; ++i) be[i] = rhs[piv[i]];
  if (n >= 3 && n <= 6) {
    std::vector<T> d(n);
    for (int i = 0; i < n; ++i) d[i] = T(1) / l(i, i);
    if (k.small == SmallForm::Inverse) return inverseForm<T>(n, l, l, d, be);
    std::vector<T> y(n);
    for (int i = 0; i < n; ++i) {
      T v = be[i];
      for (int j = 1; j < i; ++j) v = v - l(i, j) * y[j];
      y[i] = i ? v - l(i, 0) * y[0] : v;
    }
    for (int i = n - 1; i >= 0; --i) {
      T v = y[i];
      for (int j = n - 1; j > i; --j) v = v - l(i, j) * x[j];
      x[i] = k.small == SmallForm::Rcp ? v * d[i] : v / l(i, i);
    }
    return x;
  }
  x[0] = be[0];
  for (int i = 1; i < n; ++i) {
    std::vector<T> t;
    for (int j = 0; j < i; ++j) t.push_back(l(i, j) * x[j]);
    x[i] = be[i] - sumOf(k.group, t, where(0));
  }
  x[n - 1] = x[n - 1] / l(n - 1, n - 1);
  for (int i = n - 2; i >= 0; --i) {
    std::vector<T> t;
    for (int j = i + 1; j < n; ++j) t.push_back(l(i, j) * x[j]);
    x[i] = (x[i] - sumOf(k.group, t, where(i + 1))) / l(i, i);
  }
  return x;
}

// Solution of vector m as the kernel model for a run of `runLen` predicts it.
template <class T>
std::vector<T> expectedOf(const Problem<T>& p, int m, int runLen, T** ppDst = nullptr) {
  const Model k = modelOf(p.c, sizeof(T) == 4, runLen);
  T** pd = ppDst ? ppDst : p.x.pp();
  auto where = [&](int j) -> std::uintptr_t {
    if (k.where == Where::Elem) return reinterpret_cast<std::uintptr_t>(p.x.addr(m, 0, j));
    if (k.where == Where::Entry) return reinterpret_cast<std::uintptr_t>(pd) + 4u * std::uintptr_t(j);
    return 0;
  };
  return expected<T>(k, p.c.n, p.factorDense(m), p.pivots(m), p.rhs(m), where);
}

// A copy of a pointer array placed at a chosen address mod 16.
template <class T>
class PtrsAt {
 public:
  PtrsAt(T** src, int n, int mod16) : buf_(std::size_t(n) * sizeof(T*) + 16) {
    const auto base = reinterpret_cast<std::uintptr_t>(buf_.data());
    const std::size_t shift = (std::size_t(mod16) - base % 16 + 16) % 16;
    at_ = buf_.data() + shift;
    std::memcpy(at_, src, std::size_t(n) * sizeof(T*));
  }
  T** get() const { return reinterpret_cast<T**>(at_); }

 private:
  vt::Plain<unsigned char> buf_;
  unsigned char* at_;
};

template <class T>
void expectSolutions(const Problem<T>& p, const std::function<int(int)>& runLenOf, T** ppDst = nullptr) {
  for (int m = 0; m < p.vectors(); ++m) {
    const std::vector<T> want = expectedOf(p, m, runLenOf(m), ppDst);
    for (int k = 0; k < p.c.n; ++k)
      ASSERT_TRUE(vt::sameBits(p.x.get(m, k), want[k]))
          << p.c.str() << " m=" << m << " k=" << k << " got " << p.x.get(m, k) << " want " << want[k];
  }
}

// Every export, layout and stride class.
std::vector<Config> configs(int n, int count) {
  std::vector<Config> v;
  unsigned seed = 100 + unsigned(n) * 7 + unsigned(count);
  for (Op op : {Op::Mv, Op::Mva, Op::Mava})
    for (Layout l : {Layout::S, Layout::L, Layout::P}) {
      if (op == Op::Mv && l == Layout::L) continue;
      for (int variant = 0; variant < (l == Layout::P ? 2 : 4); ++variant) {
        Config c;
        c.op = op;
        c.layout = l;
        c.n = n;
        c.count = op == Op::Mv ? 1 : count;
        c.shuffle = variant % 2 == 1;
        c.seed = seed++;
        if (l != Layout::P) {
          // contiguous at two solution alignments; strided by one operand, then by all
          const int odd[] = {2, 4, 8, 12};  // 2: not even element-aligned
          c.alignX = variant == 0 ? 0 : variant == 1 ? odd[seed % 4] : -1;
          if (variant == 2) c.gapX = 1;
          if (variant == 3) c.gapLU = c.gapB = c.gapX = 2;
        }
        v.push_back(c);
      }
    }
  return v;
}

template <class T>
class LUBackSubstTest : public vt::ThreadsFixture {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(LUBackSubstTest, Types);

const std::vector<int> kOrders = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 19, 24};

TYPED_TEST(LUBackSubstTest, SerialMatchesEachKernelsArithmetic) {
  using T = TypeParam;
  this->threads(1);
  for (int n : kOrders)
    for (int count : {1, 2, 3, 5})
      for (const Config& c : configs(n, count)) {
        if (c.op == Op::Mv && count > 1) continue;
        Problem<T> p(c);
        ASSERT_EQ(p.solve(), vlkStatusOk) << c.str();
        expectSolutions(p, [&](int) { return c.count; });
        EXPECT_TRUE(p.x.canariesIntact() && p.b.canariesIntact() && p.lu.canariesIntact()) << c.str();
        // Pointer-per-element solutions: the grouping follows the ppDst entries.
        if (c.layout == Layout::P)
          for (int mod : {0, 4, 8, 12, 2}) {
            PtrsAt<T> moved(p.x.pp(), n, mod);
            ASSERT_EQ(p.solve(p.x, moved.get()), vlkStatusOk);
            expectSolutions(p, [&](int) { return c.count; }, moved.get());
          }
      }
}

std::vector<int> runLengths(int count, int team) {
  std::vector<int> len(count);
  const int q = count / team, r = count % team;
  for (int t = 0, start = 0; t < team; ++t) {
    const int l = q + (t < r ? 1 : 0);
    for (int i = 0; i < l; ++i) len[start + i] = l;
    start += l;
  }
  return len;
}

TYPED_TEST(LUBackSubstTest, ParallelRunsSolveTheirChunks) {
  using T = TypeParam;
  struct Row {
    int threads, n;
  };
  for (Row row : {Row{2, 3}, Row{3, 5}, Row{4, 6}, Row{3, 4}, Row{4, 7}, Row{3, 9}, Row{2, 17}}) {
    this->threads(row.threads);
    const int team = teamFor(row.threads);
    const int n = row.n;
    for (Op op : {Op::Mva, Op::Mava}) {
      // just above the threshold of the family
      const int count = op == Op::Mva ? (700 / n - n) / 2 + 1 : 1200 / ((n + 2) * n) + 1 + row.threads;
      for (const Config& c : configs(n, count)) {
        if (c.op != op) continue;
        Problem<T> p(c);
        EXPECT_EQ(vt::queriesDuring([&] { ASSERT_EQ(p.solve(), vlkStatusOk); }), 1) << c.str();
        const std::vector<int> len = runLengths(count, team);
        expectSolutions(p, [&](int m) { return len[m]; });
        EXPECT_TRUE(p.x.canariesIntact()) << c.str();
      }
    }
  }
}

// Contiguous float mva at orders 3 to 6 switches form by the length of each run:
// with chunks of one or two vectors the reciprocal substitution, with three or
// more the inverse factors.
TYPED_TEST(LUBackSubstTest, InverseFactorFormFollowsChunkLength) {
  using T = TypeParam;
  for (int threads : {40, 25, 4}) {
    this->threads(threads);
    const int team = teamFor(threads);
    for (int n : {3, 4, 5, 6}) {
      Config c;
      c.op = Op::Mva;
      c.n = n;
      c.count = std::max(60, (700 / n - n) / 2 + 1);
      c.seed = 900 + unsigned(n);
      Problem<T> p(c);
      EXPECT_EQ(vt::queriesDuring([&] { ASSERT_EQ(p.solve(), vlkStatusOk); }), 1);
      const std::vector<int> len = runLengths(c.count, team);
      expectSolutions(p, [&](int m) { return len[m]; });
    }
  }
}

TYPED_TEST(LUBackSubstTest, SolvesTheRebuiltSystem) {
  using T = TypeParam;
  this->threads(1);
  const double eps = std::numeric_limits<T>::epsilon();
  for (int n : kOrders)
    for (const Config& c : configs(n, 4)) {
      Problem<T> p(c);
      ASSERT_EQ(p.solve(), vlkStatusOk) << c.str();
      for (int m = 0; m < p.vectors(); ++m) {
        const std::vector<T>& a = p.systems[p.factorOf(m)];
        const std::vector<T> rhs = p.rhs(m);
        double worst = 0, scale = 0;
        for (int r = 0; r < n; ++r) {
          double s = 0;
          for (int k = 0; k < n; ++k) s += double(a[std::size_t(r) * n + k]) * double(p.x.get(m, k));
          worst = vt::worse(worst, std::fabs(s - double(rhs[r])));
          scale = std::max(scale, std::fabs(double(rhs[r])));
        }
        EXPECT_LE(worst, 8.0 * n * eps * scale) << c.str() << " m=" << m;
      }
    }
}

// ---- one factor: the one-by-one order wherever vectors overlap -------------------------------------
// Right-hand sides and solutions in one buffer that ends at a guard page:
// apart, in place, each solution over the next, the second next or the
// previous right-hand side, or (pointer per object) every solution in one
// place. Memory ends as
// the vectors solved one after the other leave it, element for element.
TYPED_TEST(LUBackSubstTest, OverlappingVectorsKeepTheOneByOneOrder) {
  using T = TypeParam;
  this->threads(1);
  enum Arr { Apart, InPlace, OverNext, OverSecondNext, OverPrevious, AllInOne, InPlaceButOne };
  std::mt19937 g(21);
  for (Layout l : {Layout::S, Layout::L, Layout::P})
    for (int n = 2; n <= 6; ++n)
      for (Arr arr : {Apart, InPlace, OverNext, OverSecondNext, OverPrevious, AllInOne, InPlaceButOne})
        for (bool shuffled : {true, false}) {  // the pivots shuffled, or each row its own
          if ((arr == AllInOne || arr == InPlaceButOne) && l != Layout::L) continue;
          // Float standard-layout runs of three and more take the inverse-factor form.
          const SmallForm form = l == Layout::S && sizeof(T) == 4 ? SmallForm::Inverse : SmallForm::Rcp;
          const int count = l == Layout::L ? 139 : 11, plane = count + 2;  // (L: blocks of 64 and the rest)
          const bool P = l == Layout::P;
          auto vec = [&](int first, int m, int i) { return P ? first + i * plane + m : first + m * n + i; };
          const int srcFirst = P ? 1 : n, step = P ? 1 : n;
          const int dstFirst = arr == Apart            ? srcFirst + (P ? plane * n : n * (count + 1))
                               : arr == OverNext       ? srcFirst + step
                               : arr == OverSecondNext ? srcFirst + 2 * step
                               : arr == OverPrevious   ? srcFirst - step
                                                       : srcFirst;
          auto dstAt = [&](int m, int i) { return vec(dstFirst, arr == AllInOne ? 0 : m, i); };
          // (InPlaceButOne: in place, but right-hand side 71 is solution 70.)
          auto srcAt = [&](int m, int i) { return vec(srcFirst, arr == InPlaceButOne && m == 71 ? 70 : m, i); };
          const int elems = std::max(vec(srcFirst, count - 1, n - 1), dstAt(count - 1, n - 1)) + 1;
          vt::Guarded buf(std::size_t(elems) * sizeof(T));
          T* mem = reinterpret_cast<T*>(buf.data());
          for (int k = 0; k < elems; ++k) mem[k] = vt::uniform<T>(g);
          const std::vector<T> lu = wellConditioned<T>(n, g);
          std::vector<int> piv(n);
          std::iota(piv.begin(), piv.end(), 0);
          if (shuffled) std::shuffle(piv.begin(), piv.end(), g);
          // The reference: one vector after the other on a copy.
          std::vector<T> want(mem, mem + elems);
          for (int m = 0; m < count; ++m) {
            std::vector<T> b(n);
            for (int i = 0; i < n; ++i) b[i] = want[srcAt(m, i)];
            const auto x = expected<T>(Model{form, Group::Paired, Where::None}, n, lu, piv, b,
                                       [](int) { return std::uintptr_t(0); });
            for (int i = 0; i < n; ++i) want[dstAt(m, i)] = x[i];
          }
          const int es = int(sizeof(T));
          std::vector<const T*> pf(std::size_t(n) * n), pb(P ? n : count);
          std::vector<T*> pd(P ? n : count);
          for (int k = 0; k < n * n; ++k) pf[k] = &lu[k];
          for (std::size_t k = 0; k < pb.size(); ++k)
            pb[k] = mem + (P ? srcAt(0, int(k)) : srcAt(int(k), 0)),
            pd[k] = mem + (P ? dstAt(0, int(k)) : dstAt(int(k), 0));
          VlkStatusCode st;
          if (l == Layout::S)
            st = Api<T>::mva(lu.data(), n * es, es, piv.data(), mem + srcFirst, n * es, es, mem + dstFirst, n * es, es,
                             n, count);
          else if (l == Layout::L)
            st = Api<T>::mvaL(lu.data(), n * es, es, piv.data(), pb.data(), 0, es, pd.data(), 0, es, n, count);
          else
            st = Api<T>::mvaP(pf.data(), 0, piv.data(), pb.data(), 0, es, pd.data(), 0, es, n, count);
          ASSERT_EQ(st, vlkStatusOk);
          for (int k = 0; k < elems; ++k)
            ASSERT_TRUE(vt::sameBits(mem[k], want[k])) << vt::name(l) << " n=" << n << " arrangement " << int(arr)
                                                       << (shuffled ? "" : ", pivots in order") << " element " << k
                                                       << ": " << mem[k] << " want " << want[k];
        }
}

// One factor, orders 3 to 6, standard layout: the factor and its pivots are
// read once, before the first solution is stored, also where the solutions lie
// over them (each starting at an element of the factor, or over the pivots).
TYPED_TEST(LUBackSubstTest, SolutionsOverTheFactorUseTheFactorAsItWas) {
  using T = TypeParam;
  this->threads(1);
  const int es = int(sizeof(T)), count = 11;  // vectors 8 to 10 after the lanes
  std::mt19937 g(31);
  for (int n = 3; n <= 6; ++n)
    for (int over : {0, 1, 2 * n - 1, -1}) {  // the first solution at factor element `over`; -1: over the pivots
      const std::vector<T> lu = wellConditioned<T>(n, g);
      std::vector<int> perm(n);
      std::iota(perm.begin(), perm.end(), 0);
      std::shuffle(perm.begin(), perm.end(), g);
      // One buffer: the right-hand sides, the factor, the pivots (as ints),
      // room for the solutions.
      const int luAt = n * count, pivAt = luAt + n * n, bAt = 0, elems = pivAt + n + n * count;
      static_assert(sizeof(int) <= sizeof(T));
      vt::Guarded buf(std::size_t(elems) * sizeof(T));
      T* mem = reinterpret_cast<T*>(buf.data());
      for (int k = 0; k < elems; ++k) mem[k] = vt::uniform<T>(g);
      std::copy(lu.begin(), lu.end(), mem + luAt);
      std::memcpy(mem + pivAt, perm.data(), std::size_t(n) * sizeof(int));
      const int dstAt = over >= 0 ? luAt + over : pivAt;
      std::vector<T> want(mem, mem + elems);
      const SmallForm form = sizeof(T) == 4 ? SmallForm::Inverse : SmallForm::Rcp;
      for (int m = 0; m < count; ++m) {
        const std::vector<T> b(want.begin() + bAt + m * n, want.begin() + bAt + (m + 1) * n);
        const auto x = expected<T>(Model{form, Group::Paired, Where::None}, n, lu, perm, b,
                                   [](int) { return std::uintptr_t(0); });
        for (int i = 0; i < n; ++i) want[std::size_t(dstAt + m * n + i)] = x[i];
      }
      ASSERT_EQ(Api<T>::mva(mem + luAt, n * es, es, reinterpret_cast<const int*>(mem + pivAt), mem + bAt, n * es, es,
                            mem + dstAt, n * es, es, n, count),
                vlkStatusOk);
      for (int k = 0; k < elems; ++k)
        ASSERT_TRUE(vt::sameBits(mem[k], want[k])) << "n=" << n << " over " << over << " element " << k;
    }
}

// Float contiguous runs of many vectors against the same vectors in runs of
// three, whose kernel takes them one after the other: bit for bit, NaN
// payloads included, where vectors hold two NaNs of distinct payloads, an
// infinity and a NaN, or overflow into infinities of both signs.
TYPED_TEST(LUBackSubstTest, LongRunsGiveTheBitsOfRunsOfThree) {
  using T = TypeParam;
  this->threads(1);
  const int es = int(sizeof(T)), count = 45;
  std::mt19937 g(41);
  for (int n = 3; n <= 6; ++n)
    for (int specials : {0, 1}) {
      const std::vector<T> lu = wellConditioned<T>(n, g);
      std::vector<int> piv(n);
      std::iota(piv.begin(), piv.end(), 0);
      std::shuffle(piv.begin(), piv.end(), g);
      std::vector<T> b(std::size_t(n) * count), x(b.size()), want(b.size());
      for (T& v : b) v = vt::uniform<T>(g);
      if (specials) {
        const T big = std::numeric_limits<T>::max(), inf = std::numeric_limits<T>::infinity();
        auto nan = [](unsigned payload) { return vt::fromBits<T>(vt::bits(std::numeric_limits<T>::quiet_NaN()) | payload); };
        b[std::size_t(9 * n)] = nan(0x1234), b[std::size_t(9 * n + n - 1)] = nan(0x2345);
        b[std::size_t(21 * n + 1)] = inf, b[std::size_t(21 * n + 2)] = nan(0x345);
        b[std::size_t(30 * n)] = big, b[std::size_t(30 * n + 1)] = -big;
        b[std::size_t(41 * n + 2)] = -inf, b[std::size_t(41 * n)] = inf;
      }
      ASSERT_EQ(Api<T>::mva(lu.data(), n * es, es, piv.data(), b.data(), n * es, es, x.data(), n * es, es, n, count),
                vlkStatusOk);
      for (int m = 0; m < count; m += 3)
        ASSERT_EQ(Api<T>::mva(lu.data(), n * es, es, piv.data(), b.data() + m * n, n * es, es, want.data() + m * n,
                              n * es, es, n, 3),
                  vlkStatusOk);
      for (std::size_t k = 0; k < x.size(); ++k)
        ASSERT_TRUE(vt::sameBits(x[k], want[k])) << "n=" << n << " specials " << specials << " vector " << k / n
                                                 << " element " << k % n << ": " << x[k] << " want " << want[k];
    }
}

// Order 2, one factor, solutions written over the factor (solution 1 on its
// first row, solution 2 on its second): memory ends as the systems solved
// one call each, one after the other, leave it.
TYPED_TEST(LUBackSubstTest, Order2SolutionsOverTheFactorKeepTheOneByOneOrder) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(29);
  const int n = 2, count = 9, es = int(sizeof(T));
  // The solutions from element 0 on, the factor at element 2, the right-hand
  // sides after both; the pivots apart.
  const int dstFirst = 0, fac = 2, bFirst = 2 * count, elems = bFirst + 2 * count;
  vt::Guarded buf(std::size_t(elems) * sizeof(T));
  T* mem = reinterpret_cast<T*>(buf.data());
  for (int k = 0; k < elems; ++k) mem[k] = vt::uniform<T>(g, -4, 4);
  const std::vector<T> lu = wellConditioned<T>(n, g);
  std::copy(lu.begin(), lu.end(), mem + fac);
  const int piv[2] = {1, 0};
  std::vector<T> want(mem, mem + elems);
  for (int m = 0; m < count; ++m)
    ASSERT_EQ(Api<T>::mva(want.data() + fac, n * es, es, piv, want.data() + bFirst + 2 * m, n * es, es,
                          want.data() + dstFirst + 2 * m, n * es, es, n, 1),
              vlkStatusOk);
  const std::vector<T> start(mem, mem + elems);
  for (Layout l : {Layout::S, Layout::L}) {
    std::copy(start.begin(), start.end(), mem);
    std::vector<const T*> pb(count);
    std::vector<T*> pd(count);
    for (int m = 0; m < count; ++m) pb[m] = mem + bFirst + 2 * m, pd[m] = mem + dstFirst + 2 * m;
    const VlkStatusCode st =
        l == Layout::S
            ? Api<T>::mva(mem + fac, n * es, es, piv, mem + bFirst, n * es, es, mem + dstFirst, n * es, es, n, count)
            : Api<T>::mvaL(mem + fac, n * es, es, piv, pb.data(), 0, es, pd.data(), 0, es, n, count);
    ASSERT_EQ(st, vlkStatusOk);
    for (int k = 0; k < elems; ++k)
      ASSERT_TRUE(vt::sameBits(mem[k], want[k])) << vt::name(l) << " element " << k << ": " << mem[k] << " want "
                                                 << want[k];
  }
}

// Order 2, a factor per system, pointer per element: solution m's first
// element on element (0, 1) of factor m + 1, which groups of systems read
// with the rest of their factors: memory ends as the systems solved one call
// each, one after the other, leave it.
TYPED_TEST(LUBackSubstTest, Order2PairSolutionsOverTheNextFactorKeepTheOneByOneOrder) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(31);
  const int n = 2, count = 9, es = int(sizeof(T)), plane = count + 1;
  // Planes: factor element (r, c) at plane 2r + c, b(i) at plane 4 + i,
  // x(1) at plane 6, x(0) on factor plane 1 one object on.
  const int elems = 7 * plane;
  vt::Guarded buf(std::size_t(elems) * sizeof(T));
  T* mem = reinterpret_cast<T*>(buf.data());
  for (int k = 0; k < elems; ++k) mem[k] = vt::uniform<T>(g, -4, 4);
  std::vector<int> piv(2 * count);
  for (int m = 0; m < count; ++m) {
    const std::vector<T> lu = wellConditioned<T>(n, g);
    for (int k = 0; k < 4; ++k) mem[k * plane + m] = lu[std::size_t(k)];
    piv[2 * m] = int(g() % 2), piv[2 * m + 1] = 1 - piv[2 * m];
  }
  auto run = [&](T* base, int from, int systems) {
    std::vector<const T*> pf(4), pb(2);
    std::vector<T*> pd = {base + plane + 1, base + 6 * plane};
    for (int k = 0; k < 4; ++k) pf[k] = base + k * plane;
    for (int i = 0; i < 2; ++i) pb[i] = base + (4 + i) * plane;
    return Api<T>::mavaP(pf.data(), from * es, es, piv.data() + 2 * from, pb.data(), from * es, es, pd.data(),
                         from * es, es, n, systems);
  };
  std::vector<T> want(mem, mem + elems);
  for (int m = 0; m < count; ++m) ASSERT_EQ(run(want.data(), m, 1), vlkStatusOk);
  ASSERT_EQ(run(mem, 0, count), vlkStatusOk);
  for (int k = 0; k < elems; ++k)
    ASSERT_TRUE(vt::sameBits(mem[k], want[k])) << "element " << k << ": " << mem[k] << " want " << want[k];
}

// Orders 2 to 6, a factor per system, pointer per object: the solutions of
// the even systems (right-hand side 0, so +0 whatever their pivots) written
// over the pivots of the next systems, which then read zeros as pivots:
// memory ends as the systems solved one call each, one after the other, leave
// it.
TYPED_TEST(LUBackSubstTest, PairSolutionsOverLaterPivotsKeepTheOneByOneOrder) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(37);
  for (int n = 2; n <= 6; ++n) {
    const int count = 9, es = int(sizeof(T)), nn = n * n;
    // Bytes: the factors, the right-hand sides, the pivots of count + 2
    // systems and the odd systems' solutions (so the solutions of a group
    // span pivots and no source).
    const int facAt = 0, bAt = nn * es * count, pivAt = bAt + n * es * count, xAt = pivAt + 4 * n * (count + 2);
    const int bytes = xAt + n * es * count;
    vt::Guarded buf{std::size_t(bytes)};
    char* mem = static_cast<char*>(static_cast<void*>(buf.data()));
    // One pivot order for every system (groups of systems may share it).
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), g);
    for (int m = 0; m < count + 2; ++m) std::memcpy(mem + pivAt + 4 * n * m, order.data(), 4 * std::size_t(n));
    for (int m = 0; m < count; ++m) {
      // (Positive elements: a right-hand side of 0 gives +0, so the zeros
      // read as pivots are valid ones.)
      std::vector<T> lu = wellConditioned<T>(n, g);
      for (T& v : lu) v = std::fabs(v);
      std::memcpy(mem + facAt + nn * es * m, lu.data(), std::size_t(nn) * es);
      for (int i = 0; i < n; ++i) {
        const T v = m % 2 ? vt::uniform<T>(g, -4, 4) : T(0);
        std::memcpy(mem + bAt + (n * m + i) * es, &v, sizeof(T));
      }
    }
    auto run = [&](char* base, int from, int systems) {
      std::vector<const T*> pf, pb;
      std::vector<T*> px;
      for (int m = from; m < from + systems; ++m) {
        pf.push_back(reinterpret_cast<const T*>(base + facAt + nn * es * m));
        pb.push_back(reinterpret_cast<const T*>(base + bAt + n * es * m));
        px.push_back(reinterpret_cast<T*>(base + (m % 2 ? xAt + n * es * m : pivAt + 4 * n * (m + 1))));
      }
      return Api<T>::mavaL(pf.data(), 0, n * es, es, reinterpret_cast<const int*>(base + pivAt) + n * from, pb.data(), 0,
                           es, px.data(), 0, es, n, systems);
    };
    std::vector<char> want(mem, mem + bytes);
    for (int m = 0; m < count; ++m) ASSERT_EQ(run(want.data(), m, 1), vlkStatusOk);
    ASSERT_EQ(run(mem, 0, count), vlkStatusOk);
    for (int k = 0; k < bytes; ++k) ASSERT_EQ(mem[k], want[std::size_t(k)]) << "n=" << n << " byte " << k;
  }
}

// Pairs of orders 3 to 6 whose factors share one pivot array run a register of
// pairs at a time: each pair's solution as the pair alone gives it, where a
// group's pivots differ (pair 6), a factor holds a NaN (pair 9), the pivots are
// the identity or not, the solutions are separate or the right-hand sides
// themselves, and a tail is left over (13 pairs).
TYPED_TEST(LUBackSubstTest, PairsSharingTheirPivotsSolveAsEachPairAlone) {
  using T = TypeParam;
  this->threads(1);
  for (int n = 3; n <= 6; ++n)
    for (Layout l : {Layout::S, Layout::L, Layout::P})
      for (int variant = 0; variant < 4; ++variant) {
        Config c;
        c.op = Op::Mava;
        c.layout = l;
        c.n = n;
        c.count = 13;
        c.alignX = l == Layout::P ? -1 : 4 * variant;
        c.shuffle = variant % 2 == 1;
        c.seed = 500 + unsigned(n) * 8 + unsigned(variant);
        Problem<T> p(c);
        // Every factor's rows laid out in one pivot order (the identity, or
        // factor 0's); pair 6 keeps its own order turned by one.
        std::vector<int> shared(n);
        std::iota(shared.begin(), shared.end(), 0);
        if (variant >= 2) shared = p.pivots(0);
        for (int f = 0; f < c.count; ++f) {
          const std::vector<T> dense = p.factorDense(f);
          const std::vector<int> own = p.pivots(f);
          std::vector<int> to = shared;
          if (f == 6) std::rotate(to.begin(), to.begin() + 1, to.end());
          for (int k = 0; k < n; ++k) {
            for (int j = 0; j < n; ++j) p.lu.set(f, to[k], j, dense[std::size_t(own[k]) * n + j]);
            p.piv.set(std::size_t(f) * n + k, to[k]);
          }
        }
        p.lu.set(9, shared[n - 1], 1, std::numeric_limits<T>::quiet_NaN());
        ASSERT_EQ(p.solve(), vlkStatusOk) << c.str();
        expectSolutions(p, [&](int) { return c.count; });
        EXPECT_TRUE(p.x.canariesIntact() && p.b.canariesIntact() && p.lu.canariesIntact()) << c.str();
        // In place: the same bits.
        std::vector<std::vector<T>> separate;
        for (int m = 0; m < c.count; ++m) separate.push_back(p.x.dense(m));
        ASSERT_EQ(p.solve(p.b), vlkStatusOk) << c.str();
        for (int m = 0; m < c.count; ++m)
          for (int k = 0; k < n; ++k)
            ASSERT_TRUE(vt::sameBits(p.b.get(m, k), separate[std::size_t(m)][std::size_t(k)]))
                << c.str() << " in place, m=" << m << " k=" << k;
      }
}

// Orders 3 to 6, pointer per element, factors sharing the identity pivots:
// solution element 0 of each pair written on factor plane 1 one pair on, so
// each pair reads the element the one before wrote: memory ends as the pairs
// solved one call each, one after the other, leave it.
TYPED_TEST(LUBackSubstTest, PairSolutionsOverTheNextFactorKeepTheOneByOneOrder) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(41);
  for (int n = 3; n <= 6; ++n) {
    const int count = 11, es = int(sizeof(T)), plane = count + 1;
    // Planes: factor element (r, c) at plane r n + c, b(i) at n n + i, x(i)
    // at n n + n + i but x(0), on factor plane 1 one pair on.
    const int planes = n * n + 2 * n, elems = planes * plane;
    vt::Guarded buf(std::size_t(elems) * sizeof(T));
    T* mem = reinterpret_cast<T*>(buf.data());
    for (int k = 0; k < elems; ++k) mem[k] = vt::uniform<T>(g, -4, 4);
    for (int m = 0; m < plane; ++m)
      for (int r = 0; r < n; ++r) mem[(r * n + r) * plane + m] = T(n + 1) + vt::uniform<T>(g);
    std::vector<int> piv(std::size_t(n) * count);
    for (int m = 0; m < count; ++m)
      for (int i = 0; i < n; ++i) piv[std::size_t(m) * n + i] = i;
    auto run = [&](T* base, int from, int systems) {
      std::vector<const T*> pf(std::size_t(n) * n), pb(n);
      std::vector<T*> pd(n);
      for (int k = 0; k < n * n; ++k) pf[std::size_t(k)] = base + k * plane;
      for (int i = 0; i < n; ++i) {
        pb[std::size_t(i)] = base + (n * n + i) * plane;
        pd[std::size_t(i)] = i == 0 ? base + plane + 1 : base + (n * n + n + i) * plane;
      }
      return Api<T>::mavaP(pf.data(), from * es, es, piv.data() + std::size_t(n) * from, pb.data(), from * es, es,
                           pd.data(), from * es, es, n, systems);
    };
    std::vector<T> want(mem, mem + elems);
    for (int m = 0; m < count; ++m) ASSERT_EQ(run(want.data(), m, 1), vlkStatusOk);
    ASSERT_EQ(run(mem, 0, count), vlkStatusOk);
    for (int k = 0; k < elems; ++k)
      ASSERT_TRUE(vt::sameBits(mem[k], want[std::size_t(k)])) << "n=" << n << " element " << k;
  }
}

// Orders 3 to 6, factor and vector pairs sharing one pivot order, in one
// buffer that ends at a guard page: solutions apart, in place, each over the
// next or the previous right-hand side, over the next factor, or (pointer per
// object) every solution in one place; NaNs of two payloads among the
// operands, and (pointer per object) a NaN in a later block (pair 100). Memory ends as the pairs solved one call each, one after the
// other, leave it, bit for bit.
TYPED_TEST(LUBackSubstTest, PairSolutionsOverlappingKeepTheOneByOneOrder) {
  using T = TypeParam;
  using vt::Over;
  this->threads(1);
  std::mt19937 g(43);
  for (Layout l : {Layout::S, Layout::L, Layout::P})
    for (int n = 3; n <= 6; ++n)
      for (Over arr : {Over::Apart, Over::InPlace, Over::Next, Over::Previous, Over::NextFactor, Over::AllInOne}) {
        if (arr == Over::AllInOne && l != Layout::L) continue;
        const int count = l == Layout::L ? 139 : 11, es = int(sizeof(T));  // (L: blocks of 64 and the rest)
        const bool P = l == Layout::P;
        const vt::SolverBuffer at(P, n, count, count, arr);
        const int elems = at.elems();
        vt::Guarded buf(std::size_t(elems) * sizeof(T));
        T* mem = reinterpret_cast<T*>(buf.data());
        for (int k = 0; k < elems; ++k) mem[k] = vt::uniform<T>(g, -1, 1);
        for (int m = 0; m < count; ++m)
          for (int r = 0; r < n; ++r) mem[at.fac(m, r, r)] = T(n + 1) + vt::uniform<T>(g);
        // NaNs of two payloads: a right-hand side's (pair 9), and a right-hand
        // side's and its factor's (pair 10; the pairs before them go in
        // registers of either type).
        const T nanA = vt::fromBits<T>(vt::Bits<T>(sizeof(T) == 4 ? 0x7fc12345u : 0x7ff8000000012345ull));
        const T nanB = vt::fromBits<T>(vt::Bits<T>(sizeof(T) == 4 ? 0xffc54321u : 0xfff8000000054321ull));
        mem[at.src(9, 0)] = nanA, mem[at.src(10, 1)] = nanA, mem[at.fac(10, n - 1, 0)] = nanB;
        if (count > 100) mem[at.src(100, n - 1)] = nanB;
        std::vector<int> order(n);
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), g);
        std::vector<int> piv;
        for (int m = 0; m < count; ++m) piv.insert(piv.end(), order.begin(), order.end());
        // Pairs from .. from + systems - 1 of the buffer at base.
        auto run = [&](T* base, int from, int systems) {
          const int* pv = piv.data() + std::size_t(n) * from;
          if (l == Layout::S)
            return Api<T>::mava(base + at.fac(from, 0, 0), n * n * es, n * es, es, pv, base + at.src(from, 0), n * es, es,
                                base + at.dst(from, 0), n * es, es, n, systems);
          std::vector<const T*> pf(P ? n * n : count), pb(P ? n : count);
          std::vector<T*> pd(P ? n : count);
          if (P) {
            for (int k = 0; k < n * n; ++k) pf[std::size_t(k)] = base + at.fac(0, k / n, k % n);
            for (int i = 0; i < n; ++i) pb[std::size_t(i)] = base + at.src(0, i), pd[std::size_t(i)] = base + at.dst(0, i);
            return Api<T>::mavaP(pf.data(), from * es, es, pv, pb.data(), from * es, es, pd.data(), from * es, es, n,
                                 systems);
          }
          for (int m = 0; m < count; ++m)
            pf[std::size_t(m)] = base + at.fac(m, 0, 0), pb[std::size_t(m)] = base + at.src(m, 0),
                          pd[std::size_t(m)] = base + at.dst(m, 0);
          return Api<T>::mavaL(pf.data() + from, 0, n * es, es, pv, pb.data() + from, 0, es, pd.data() + from, 0, es, n,
                               systems);
        };
        std::vector<T> want(mem, mem + elems);
        for (int m = 0; m < count; ++m) ASSERT_EQ(run(want.data(), m, 1), vlkStatusOk);
        ASSERT_EQ(run(mem, 0, count), vlkStatusOk);
        for (int k = 0; k < elems; ++k)
          ASSERT_TRUE(vt::sameBits(mem[k], want[std::size_t(k)]))
              << vt::name(l) << " n=" << n << " arrangement " << int(arr) << " element " << k;
      }
}

// ---- worked examples ------------------------------------------------------------------------
// A problem whose factor, pivots and right-hand sides are given outright (the
// same right-hand side for every vector).
template <class T>
struct Given {
  int n;
  std::vector<T> lu;
  std::vector<T> rhs;
  std::vector<int> piv = {};  // empty: the identity
};

template <class T>
std::vector<T> solveGiven(const Given<T>& g, Op op, Layout l, bool contig, int count, int alignX = 0,
                          int entriesMod16 = 0) {
  Config c;
  c.op = op;
  c.layout = l;
  c.n = g.n;
  c.count = op == Op::Mv ? 1 : count;
  c.alignX = alignX;
  if (!contig) c.gapX = 1;
  Problem<T> p(c);
  for (int f = 0; f < c.factors(); ++f)
    for (int r = 0; r < g.n; ++r)
      for (int k = 0; k < g.n; ++k) p.lu.set(f, r, k, g.lu[std::size_t(r) * g.n + k]);
  for (int i = 0; i < g.n * c.factors(); ++i) p.piv.set(i, g.piv.empty() ? i % g.n : g.piv[i % g.n]);
  p.b.fill([&](int, int, int k) { return g.rhs[k]; });
  if (l == Layout::P) {
    PtrsAt<T> moved(p.x.pp(), g.n, entriesMod16);
    EXPECT_EQ(p.solve(p.x, moved.get()), vlkStatusOk);
  } else {
    EXPECT_EQ(p.solve(), vlkStatusOk);
  }
  return p.x.dense(c.count - 1);
}

template <class T>
Given<T> unitWithLastRow(int n, const std::vector<T>& rhs) {
  Given<T> g{n, std::vector<T>(std::size_t(n) * n, T(0)), rhs};
  for (int i = 0; i < n; ++i) g.lu[std::size_t(i) * n + i] = T(1);
  for (int j = 0; j + 1 < n; ++j) g.lu[std::size_t(n - 1) * n + j] = T(1);
  return g;
}

TYPED_TEST(LUBackSubstTest, WorkedExamples) {
  using T = TypeParam;
  this->threads(1);
  const bool f32 = sizeof(T) == 4;
  const T h = f32 ? std::ldexp(T(1), -24) : std::ldexp(T(1), -53);  // half an ulp of 1
  const Given<T> seven = unitWithLastRow<T>(7, {1, h, -1, h, 0, 0, 0});
  const Given<T> nine = unitWithLastRow<T>(9, {1, h, h, 0, -1, 0, 0, 0, 0});
  const Given<T> three{3, {5, 0, 0, 0, 7, 2, 2, 0, 6}, {-5, -6, -7}};
  const Given<T> third{3, {1, 0, 0, 0, 1, 0, 0, 0, 3}, {0, 0, 5}};
  Given<T> third7 = unitWithLastRow<T>(7, {0, 0, 5, 0, 0, 0, 0});
  for (int j = 0; j < 6; ++j) third7.lu[6 * 7 + j] = 0;
  third7.lu[2 * 7 + 2] = 3;
  const T tiny = f32 ? std::ldexp(T(1), -130) : std::ldexp(T(1), -1030);
  const Given<T> tinyDiag{3, {1, 0, 0, 0, 1, 0, 0, 0, tiny}, {0, 0, std::ldexp(T(1), -20)}};
  // rows (1, 2) and (3, 4) factored: piv (1, 0), rows (1/3, 2/3) and (3, 4)
  const Given<T> two{2, {T(1) / T(3), T(2) - T(4) * (T(1) / T(3)), 3, 4}, {5, 6}, {1, 0}};
  // b = (-0, -0): each sum of one term is +0 plus it, so y(1) = -0 - (+0 + 0.5 * -0) = -0 and x = (-0, -0)
  // (eight vectors: the last in a group of lanes)
  const Given<T> negZero{2, {2, 3, T(0.5), 4}, {-T(0), -T(0)}};
  const T fifth = T(5) / T(3), fiveThirds = T(5) * (T(1) / T(3));
  const T dPaired = -2 * h, dSeq = -h;  // order 7, x(6)

  struct Row {
    const char* what;
    const Given<T>* g;
    Op op;
    Layout l;
    bool contig;
    int count;
    int index;
    T want;
    int alignX = 0, entries = 0;
  };
  const std::vector<Row> rows = {
      // order 7: six terms, paired in the standard-layout array kernels, one at a time elsewhere
      {"7 mva S contig", &seven, Op::Mva, Layout::S, true, 2, 6, dPaired},
      {"7 mva S strided", &seven, Op::Mva, Layout::S, false, 2, 6, dPaired},
      {"7 mava S contig", &seven, Op::Mava, Layout::S, true, 2, 6, dPaired},
      {"7 mava S strided", &seven, Op::Mava, Layout::S, false, 2, 6, dPaired},
      {"7 mva L contig", &seven, Op::Mva, Layout::L, true, 2, 6, dSeq},
      {"7 mva L strided", &seven, Op::Mva, Layout::L, false, 2, 6, f32 ? dSeq : dPaired},
      {"7 mava L contig", &seven, Op::Mava, Layout::L, true, 2, 6, dSeq},
      {"7 mava L strided", &seven, Op::Mava, Layout::L, false, 2, 6, f32 ? dSeq : dPaired},
      {"7 mv S strided", &seven, Op::Mv, Layout::S, false, 1, 6, dPaired},
      {"7 mv S contig", &seven, Op::Mv, Layout::S, true, 1, 6, dSeq},
      {"7 mv P", &seven, Op::Mv, Layout::P, true, 1, 6, f32 ? dSeq : dPaired},
      {"7 mava P", &seven, Op::Mava, Layout::P, true, 2, 6, f32 ? dSeq : dPaired},
      {"7 x(3) = b(3)", &seven, Op::Mva, Layout::L, true, 2, 3, h},
      // order 9: eight terms, paired -h, blocked -2h, one at a time 0
      {"9 mva S contig", &nine, Op::Mva, Layout::S, true, 2, 8, -h},
      {"9 mava S strided", &nine, Op::Mava, Layout::S, false, 2, 8, -h},
      {"9 mva L contig", &nine, Op::Mva, Layout::L, true, 2, 8, -2 * h},
      {"9 mava L contig", &nine, Op::Mava, Layout::L, true, 2, 8, -2 * h},
      {"9 mva L strided", &nine, Op::Mva, Layout::L, false, 2, 8, f32 ? -2 * h : -h},
      {"9 mv S contig, aligned", &nine, Op::Mv, Layout::S, true, 1, 8, -2 * h, 0},
      {"9 mv S contig, lead-in", &nine, Op::Mv, Layout::S, true, 1, 8, T(0), 8},
      {"9 mv P, entries aligned", &nine, Op::Mv, Layout::P, true, 1, 8, f32 ? -2 * h : -h, 0, 0},
      {"9 mva P, entries lead-in", &nine, Op::Mva, Layout::P, true, 2, 8, f32 ? T(0) : -h, 0, 8},
      {"9 mava P, entries at 2", &nine, Op::Mava, Layout::P, true, 2, 8, f32 ? T(0) : -h, 0, 2},
      // inverse factors from three vectors on: x(1) one ulp below -1
      {"inverse, count 2", &three, Op::Mva, Layout::S, true, 2, 1, T(-1)},
      {"inverse, count 3", &three, Op::Mva, Layout::S, true, 3, 1, f32 ? -(1 + 2 * h) : T(-1)},
      {"inverse, x(0)", &three, Op::Mva, Layout::S, true, 3, 0, T(-1)},
      {"inverse, x(2)", &three, Op::Mva, Layout::S, true, 3, 2, T(0.5)},
      {"substitution, L", &three, Op::Mva, Layout::L, true, 3, 1, T(-1)},
      {"substitution, mava", &three, Op::Mava, Layout::S, true, 3, 1, T(-1)},
      // reciprocals: 5 * (1/3) in mva, 5 / 3 in mava and mv
      {"rcp mva P", &third, Op::Mva, Layout::P, true, 1, 2, fiveThirds},
      {"rcp mva S", &third, Op::Mva, Layout::S, false, 1, 2, fiveThirds},
      {"rcp mva L", &third, Op::Mva, Layout::L, true, 1, 2, fiveThirds},
      {"div mava P", &third, Op::Mava, Layout::P, true, 1, 2, fifth},
      {"div mv P", &third, Op::Mv, Layout::P, true, 1, 2, fifth},
      {"div mv S", &third, Op::Mv, Layout::S, true, 1, 2, fifth},
      {"order 7 divides, mva P", &third7, Op::Mva, Layout::P, true, 1, 2, fifth},
      {"order 7 divides, mva S", &third7, Op::Mva, Layout::S, true, 1, 2, fifth},
      // a reciprocal that overflows is not used: the component is divided
      {"tiny pivot mva P", &tinyDiag, Op::Mva, Layout::P, true, 1, 2, f32 ? std::ldexp(T(1), 110) : std::ldexp(T(1), 1010)},
      {"tiny pivot mva P, x(1)", &tinyDiag, Op::Mva, Layout::P, true, 1, 1, T(0)},
      {"tiny pivot mva P, x(0)", &tinyDiag, Op::Mva, Layout::P, true, 1, 0, T(0)},
      {"tiny pivot mva S, inverse-factor count", &tinyDiag, Op::Mva, Layout::S, true, 3, 2, f32 ? std::ldexp(T(1), 110) : std::ldexp(T(1), 1010)},
      {"tiny pivot mva S, inverse-factor count, x(0)", &tinyDiag, Op::Mva, Layout::S, true, 3, 0, T(0)},
      {"tiny pivot mva P, lanes", &tinyDiag, Op::Mva, Layout::P, true, 8, 2, f32 ? std::ldexp(T(1), 110) : std::ldexp(T(1), 1010)},
      {"tiny pivot mva L, lanes", &tinyDiag, Op::Mva, Layout::L, true, 8, 2, f32 ? std::ldexp(T(1), 110) : std::ldexp(T(1), 1010)},
      {"tiny pivot mva S, lanes", &tinyDiag, Op::Mva, Layout::S, true, 8, 2, f32 ? std::ldexp(T(1), 110) : std::ldexp(T(1), 1010)},
      {"tiny pivot mava P", &tinyDiag, Op::Mava, Layout::P, true, 1, 2, f32 ? std::ldexp(T(1), 110) : std::ldexp(T(1), 1010)},
      {"tiny pivot mava P, x(1)", &tinyDiag, Op::Mava, Layout::P, true, 1, 1, T(0)},
      // order 2 with exchanged rows: y = (6, 3), x = (-4, 4.5) up to rounding
      {"order 2 x(1)", &two, Op::Mv, Layout::S, true, 1, 1, T(3) / (T(2) - T(4) * (T(1) / T(3)))},
      {"order 2 x(0)", &two, Op::Mv, Layout::S, true, 1, 0,
       (T(6) - T(4) * (T(3) / (T(2) - T(4) * (T(1) / T(3))))) / T(3)},
      {"order 2 -0, mva S", &negZero, Op::Mva, Layout::S, true, 8, 1, -T(0)},
      {"order 2 -0, mva L", &negZero, Op::Mva, Layout::L, true, 8, 1, -T(0)},
      {"order 2 -0, mva P", &negZero, Op::Mva, Layout::P, true, 8, 1, -T(0)},
      {"order 2 -0, mava S", &negZero, Op::Mava, Layout::S, true, 8, 1, -T(0)},
      {"order 2 -0, mava P", &negZero, Op::Mava, Layout::P, true, 8, 1, -T(0)},
      {"order 2 -0, mva S x(0)", &negZero, Op::Mva, Layout::S, true, 8, 0, -T(0)},
  };
  EXPECT_TRUE(vt::sameBits(fiveThirds, T(f32 ? 1.6666667461395264 : 1.6666666666666665)));
  EXPECT_TRUE(vt::sameBits(fifth, T(f32 ? 1.6666666269302368 : 1.6666666666666667)));
  for (const Row& r : rows) {
    const std::vector<T> x = solveGiven(*r.g, r.op, r.l, r.contig, r.count, r.alignX, r.entries);
    if (std::isnan(r.want)) EXPECT_TRUE(std::isnan(x[r.index])) << r.what;
    else EXPECT_TRUE(vt::sameBits(x[r.index], r.want)) << r.what << ": " << x[r.index] << " want " << r.want;
  }
}

// A zero on U's diagonal: success, with infinities or NaNs, on every road.
TYPED_TEST(LUBackSubstTest, ZeroPivotGivesNonFiniteSolutions) {
  using T = TypeParam;
  this->threads(4);
  for (int n : {2, 4, 9})
    for (const Config& base : configs(n, 200)) {
      Config c = base;
      Problem<T> p(c);
      for (int f = 0; f < c.factors(); ++f) p.lu.set(f, p.piv.get(std::size_t(f) * n + 1), 1, T(0));  // U(1, 1)
      ASSERT_EQ(p.solve(), vlkStatusOk) << c.str();
      EXPECT_FALSE(std::isfinite(p.x.get(p.vectors() - 1, 1))) << c.str();
    }
}

// ---- in-place solves ----------------------------------------------------------------------------
TYPED_TEST(LUBackSubstTest, InPlaceEqualsSeparateOperands) {
  using T = TypeParam;
  this->threads(1);
  for (int n : kOrders)
    for (const Config& base : configs(n, 3)) {
      Config c = base;
      c.gapB = c.gapX;  // the right-hand side laid out as the solution
      c.alignX = -1;
      Problem<T> p(c);
      ASSERT_EQ(p.solve(), vlkStatusOk);
      ASSERT_EQ(p.solve(p.b), vlkStatusOk);
      for (int m = 0; m < p.vectors(); ++m)
        for (int k = 0; k < n; ++k)
          ASSERT_TRUE(vt::sameBits(p.b.get(m, k), p.x.get(m, k))) << c.str() << " m=" << m << " k=" << k;
      EXPECT_TRUE(p.b.canariesIntact());
    }
}

// A pivot array that is not a permutation is a caller error; an in-place call
// with one still returns, touching only the solution.
TYPED_TEST(LUBackSubstTest, InPlaceWithBrokenPivotsReturns) {
  using T = TypeParam;
  this->threads(1);
  for (Op op : {Op::Mv, Op::Mva, Op::Mava}) {
    Config c;
    c.op = op;
    c.n = 8;
    c.count = 2;
    Problem<T> p(c);
    for (int i = 0; i < c.n * c.factors(); ++i) p.piv.set(i, 1);
    EXPECT_EQ(p.solve(p.b), vlkStatusOk);
    EXPECT_TRUE(p.b.canariesIntact());
  }
}

// ---- road choice ---------------------------------------------------------------------------------
TYPED_TEST(LUBackSubstTest, ThresholdsChooseTheRoad) {
  using T = TypeParam;
  this->threads(4);
  struct Row {
    Op op;
    int n, count;
    long long queries;
  };
  const Row rows[] = {{Op::Mva, 10, 30, 0},  {Op::Mva, 10, 31, 1},  {Op::Mva, 27, 1, 1},
                      {Op::Mva, 3, 115, 0},  {Op::Mva, 3, 116, 1},  {Op::Mava, 10, 10, 0},
                      {Op::Mava, 10, 11, 1}, {Op::Mava, 4, 50, 0},  {Op::Mava, 4, 51, 1}};
  for (const Row& r : rows)
    for (Layout l : {Layout::S, Layout::L, Layout::P})
      for (int gap : {0, 1}) {
        Config c;
        c.op = r.op;
        c.layout = l;
        c.n = r.n;
        c.count = r.count;
        c.gapX = gap;
        Problem<T> p(c);
        EXPECT_EQ(vt::queriesDuring([&] { ASSERT_EQ(p.solve(), vlkStatusOk); }), r.queries) << c.str();
        expectSolutions(p, [&](int) { return r.count; });  // every run long enough for one form
      }
  // Single right-hand sides never ask.
  for (Layout l : {Layout::S, Layout::P}) {
    Config c;
    c.layout = l;
    c.n = 40;
    Problem<T> p(c);
    EXPECT_EQ(vt::queriesDuring([&] { ASSERT_EQ(p.solve(), vlkStatusOk); }), 0);
  }
}

// ---- checks --------------------------------------------------------------------------------------
TYPED_TEST(LUBackSubstTest, ChecksInOrderAndWriteNothing) {
  using T = TypeParam;
  const int e = int(sizeof(T));
  T m[16] = {}, v[4] = {1, 2, 3, 4}, out[4];
  const T* cm[16];
  const T* cv[4];
  T* pv[4];
  for (int i = 0; i < 16; ++i) cm[i] = m;
  for (int i = 0; i < 4; ++i) cv[i] = v, pv[i] = out;
  const T** ppM = cm;
  const T** ppV = cv;
  T** ppO = pv;
  const int piv[4] = {0, 1, 2, 3};
  for (int i = 0; i < 4; ++i) m[i * 5] = 1;
  using A = Api<T>;
  struct Row {
    const char* what;
    std::function<VlkStatusCode()> call;
    VlkStatusCode want;
  };
  const int r = 4 * e;
  const std::vector<Row> rows = {
      {"mv null pivots, order 0", [&] { return A::mv(m, r, e, nullptr, v, e, out, e, 0); }, vlkStatusNullPointer},
      {"mv null dst", [&] { return A::mv(m, r, e, piv, v, e, nullptr, e, 2); }, vlkStatusNullPointer},
      {"mv order 0", [&] { return A::mv(m, r, e, piv, v, e, out, e, 0); }, vlkStatusBadSize},
      {"mv elem stride 0", [&] { return A::mv(m, r, 0, piv, v, e, out, e, 2); }, vlkStatusBadStride},
      {"mv dst stride odd", [&] { return A::mv(m, r, e, piv, v, e, out, e + 1, 2); }, vlkStatusBadStride},
      {"mvP null factor", [&] { return A::mvP(nullptr, 0, piv, ppV, 0, ppO, 0, 2); }, vlkStatusNullPointer},
      {"mvP order 0 before offset", [&] { return A::mvP(ppM, -e, piv, ppV, 0, ppO, 0, 0); }, vlkStatusBadSize},
      {"mvP dst offset 2", [&] { return A::mvP(ppM, 0, piv, ppV, 0, ppO, 2, 2); }, vlkStatusBadPtrOffset},
      {"mva count 0 order 0", [&] { return A::mva(m, r, e, piv, v, r, e, out, r, e, 0, 0); }, vlkStatusBadCount},
      {"mva null rhs", [&] { return A::mva(m, r, e, piv, nullptr, r, e, out, r, e, 2, 1); }, vlkStatusNullPointer},
      {"mva order 0", [&] { return A::mva(m, r, e, piv, v, r, e, out, r, e, 0, 1); }, vlkStatusBadSize},
      {"mva obj stride 0, count 1", [&] { return A::mva(m, r, e, piv, v, 0, e, out, r, e, 2, 1); }, vlkStatusBadStride},
      {"mvaL bad stride before offset",
       [&] { return A::mvaL(m, r, e + 2, piv, ppV, -e, e, ppO, 0, e, 2, 1); }, vlkStatusBadStride},
      {"mvaL rhs offset 2", [&] { return A::mvaL(m, r, e, piv, ppV, 2, e, ppO, 0, e, 2, 1); }, vlkStatusBadPtrOffset},
      {"mvaL count -1", [&] { return A::mvaL(m, r, e, piv, ppV, 0, e, ppO, 0, e, 2, -1); }, vlkStatusBadCount},
      {"mvaP dst obj stride", [&] { return A::mvaP(ppM, 0, piv, ppV, 0, e, ppO, 0, -e, 2, 1); }, vlkStatusBadStride},
      {"mvaP factor offset", [&] { return A::mvaP(ppM, -e, piv, ppV, 0, e, ppO, 0, e, 2, 1); }, vlkStatusBadPtrOffset},
      {"mava null pivots", [&] { return A::mava(m, r, r, e, nullptr, v, r, e, out, r, e, 2, 1); }, vlkStatusNullPointer},
      {"mava count 0", [&] { return A::mava(m, r, r, e, piv, v, r, e, out, r, e, 2, 0); }, vlkStatusBadCount},
      {"mava factor obj stride", [&] { return A::mava(m, 1, r, e, piv, v, r, e, out, r, e, 2, 1); }, vlkStatusBadStride},
      {"mavaL factor offset", [&] { return A::mavaL(ppM, e / 2, r, e, piv, ppV, 0, e, ppO, 0, e, 2, 1); }, vlkStatusBadPtrOffset},
      {"mavaL order -3", [&] { return A::mavaL(ppM, 0, r, e, piv, ppV, 0, e, ppO, 0, e, -3, 1); }, vlkStatusBadSize},
      {"mavaL row stride", [&] { return A::mavaL(ppM, 0, 0, e, piv, ppV, 0, e, ppO, 0, e, 2, 1); }, vlkStatusBadStride},
      {"mavaP null dst", [&] { return A::mavaP(ppM, 0, r, piv, ppV, 0, r, nullptr, 0, r, 2, 1); }, vlkStatusNullPointer},
      {"mavaP factor obj stride", [&] { return A::mavaP(ppM, 0, 0, piv, ppV, 0, r, ppO, 0, r, 2, 1); }, vlkStatusBadStride},
      {"mavaP dst offset", [&] { return A::mavaP(ppM, 0, r, piv, ppV, 0, r, ppO, -e, r, 2, 1); }, vlkStatusBadPtrOffset},
  };
  for (const Row& row : rows) {
    for (T& o : out) o = T(-7);
    EXPECT_EQ(row.call(), row.want) << row.what;
    for (T o : out) EXPECT_EQ(o, T(-7)) << row.what;
  }
  // A valid call of each form succeeds on the same operands.
  EXPECT_EQ(A::mv(m, r, e, piv, v, e, out, e, 2), vlkStatusOk);
  EXPECT_EQ(A::mvaP(ppM, 0, piv, ppV, 0, e, ppO, 0, e, 2, 1), vlkStatusOk);
  EXPECT_EQ(A::mavaL(ppM, 0, r, e, piv, ppV, 0, e, ppO, 0, e, 2, 1), vlkStatusOk);
}

}  // namespace
