// LU back-substitution: the arithmetic of one solve, written once on accessors.
//
// A factorisation is the factored matrix LU and its pivot array piv: row piv[i]
// of LU holds the multipliers L(i, 0..i-1) and U(i, i..n-1). A solve is the
// forward substitution with L on b taken in pivot order, then the back
// substitution with U.
//
// Three forms:
//   - orders 3 to 6, substitution form: every value in locals, all of b read
//     before the first store; each component of x divided by U(i, i), or
//     multiplied by a reciprocal d(i) = 1 / U(i, i) computed once per call;
//   - orders 3 to 6, inverse-factor form (contiguous float, one factor and three
//     or more right-hand sides): x = U^-1 (L^-1 b) with the entries of both
//     inverses computed once per call;
//   - every other order: y kept in the solution itself, long sums grouped as
//     the kernel's Sum policy says.
// A solution stored over its own right-hand side is the solution at every
// order: orders 3 to 6 read all of b first, the other orders first bring b into
// pivot order inside the solution.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "frame/access.h"
#include "solvers/lubacksubst_order2.h"
#include "solvers/roads.h"
#include "solvers/tiles.h"
#include "vlkm.h"

namespace vlkm {
namespace lubs {

// ---- grouping of the long sums -------------------------------------------------
// A sum of q >= 1 terms t(0) .. t(q-1), from +0. `first` is the address of the
// storage that holds the y or x value of the first term (used only by the
// address-dependent groupings).

template <class T, class Term>
T sequential(T s, idx from, idx q, const Term& t) {
  for (idx k = from; k < q; ++k) s = s + t(k);
  return s;
}

// Two partial sums, even terms to the first, odd terms to the second.
struct Paired {
  template <class T, class Term>
  static T sum(idx q, const Term& t, std::uintptr_t) {
    T s0 = T(0), s1 = T(0);
    const idx pairs = q / 2 * 2;
    for (idx k = 0; k < pairs; k += 2) {
      s0 = s0 + t(k);
      s1 = s1 + t(k + 1);
    }
    T s = s0 + s1;
    if (pairs < q) s = s + t(q - 1);
    return s;
  }
};

// Where a blocked sum starts its blocks of eight.
enum class Lead {
  None,  // at the first term, whatever the addresses
  Addr   // after the terms up to the next 16-byte boundary of the storage
};

// Blocked sums: after a lead of `a` terms into S_0, blocks of eight terms; with
// eight partial sums the term at offset r goes to S_r, with four partial sums
// the terms at offsets r and r + 4 go to S_r (offset r first). The rest are
// added one at a time after the partial sums are combined.
template <int Parts, Lead L>
struct Blocked {
  static_assert(Parts == 8 || Parts == 4, "eight or four partial sums");

  // Number of leading terms, or -1 when the address rules out the blocks.
  static idx lead(std::uintptr_t first) {
    if constexpr (L == Lead::None) {
      return 0;
    } else if constexpr (Parts == 8) {
      if (first % 4 != 0) return -1;
      return first % 16 == 0 ? 0 : idx((16 - first % 16) / 4);
    } else {
      if (first % 8 != 0) return -1;
      return first % 16 == 0 ? 0 : 1;
    }
  }

  template <class T, class Term>
  static T sum(idx q, const Term& t, std::uintptr_t first) {
    const idx a = lead(first);
    if (a < 0 || q < a + 8) return sequential(T(0), 0, q, t);
    T S[Parts];
    for (T& v : S) v = T(0);
    S[0] = sequential(S[0], 0, a, t);
    const idx end = a + (q - a) / 8 * 8;
    for (idx b = a; b < end; b += 8)
      for (idx r = 0; r < 8; ++r) S[r % Parts] = S[r % Parts] + t(b + r);
    T s;
    if constexpr (Parts == 8) s = ((S[0] + S[4]) + (S[1] + S[5])) + ((S[2] + S[6]) + (S[3] + S[7]));
    else s = (S[0] + S[2]) + (S[1] + S[3]);
    return sequential(s, end, q, t);
  }
};

// Address of the storage of value j for the address-dependent groupings: the
// solution element itself, or the pointer-array entry that locates it.
struct ElemAddress {
  template <class D>
  static std::uintptr_t of(const D& d, idx m, idx j) {
    return reinterpret_cast<std::uintptr_t>(d.addr(m, j));
  }
};
struct EntryAddress {
  template <class D>
  static std::uintptr_t of(const D& d, idx, idx j) {
    return entryAddr(d.pp, j);
  }
};
struct NoAddress {
  template <class D>
  static std::uintptr_t of(const D&, idx, idx) {
    return 0;
  }
};

// A grouping and the address it looks at.
template <class G, class A = NoAddress>
struct Sum {
  using Group = G;
  using Address = A;
};

// ---- configuration of a kernel ---------------------------------------------------
template <bool PerPair, bool Recip, bool LastFirst, bool Inverse>
struct Form {
  static constexpr bool perPair = PerPair;      // every object has its own factor and pivot array
  static constexpr bool recip = Recip;          // orders 3 to 6 multiply by reciprocals computed once per call
  static constexpr bool lastFirst = LastFirst;  // orders 3 to 6 store x(n-1) first, x(0) last
  static constexpr bool inverse = Inverse;      // orders 3 to 6, three or more vectors: inverse-factor form
};

// One factor (object m of the factor operand) and its pivot array.
template <class F>
struct Factor {
  F lu;
  Plain<int> piv;
  idx m;
  int p(idx i) const { return piv.ld(m, i); }
  auto ld(idx r, idx c) const { return lu.ld(m, r, c); }
};

// ---- orders 3 to 6 ---------------------------------------------------------------
template <class T, int N>
struct Small {
  int piv[N];
  T L[N][N];  // L[i][j], j < i
  T U[N][N];  // U[i][j], j >= i
  T d[N];     // reciprocals of the diagonal (reciprocal forms only)
  // A nonzero diagonal element so small that its reciprocal overflows: that
  // component is divided instead, so a finite solution stays finite.
  bool overflow[N];
  bool anyOverflow = false;

  template <bool Recip, class F>
  void load(const Factor<F>& f) {
#pragma GCC unroll 6
    for (int i = 0; i < N; ++i) piv[i] = f.p(i);
#pragma GCC unroll 6
    for (int i = 0; i < N; ++i)
#pragma GCC unroll 6
      for (int j = 0; j < N; ++j) {
        const T v = f.ld(piv[i], j);
        if (j < i) L[i][j] = v;
        else U[i][j] = v;
      }
    if constexpr (Recip) {
#pragma GCC unroll 6
      for (int i = 0; i < N; ++i) d[i] = T(1) / U[i][i];
      anyOverflow = false;
#pragma GCC unroll 6
      for (int i = 0; i < N; ++i) {
        overflow[i] = std::isinf(d[i]) && U[i][i] != T(0);
        anyOverflow = anyOverflow || overflow[i];
      }
    }
  }

  // Whether the pivots are a permutation of 0 .. N-1 (each lane's b in pivot
  // order is then a shuffle of its registers).
  bool permutation() const {
    unsigned seen = 0;
    for (int i = 0; i < N; ++i) seen |= unsigned(piv[i]) < unsigned(N) ? 1u << piv[i] : 0u;
    return seen == (1u << N) - 1;
  }

  template <class B>
  void gather(const B& b, idx m, T beta[N]) const {
#pragma GCC unroll 6
    for (int i = 0; i < N; ++i) beta[i] = b.ld(m, piv[i]);
  }

  // Substitution: forward with j = 1 .. i-1 then j = 0, back from j = n-1 down.
  // NoOverflow: no reciprocal overflows (anyOverflow false), known when compiled.
  template <bool Recip, bool NoOverflow = false>
  [[gnu::always_inline]] void substitute(const T beta[N], T x[N]) const {
    T y[N];
    y[0] = beta[0];
#pragma GCC unroll 6
    for (int i = 1; i < N; ++i) {
      T v = beta[i];
#pragma GCC unroll 6
      for (int j = 1; j < i; ++j) v = v - L[i][j] * y[j];
      y[i] = v - L[i][0] * y[0];
    }
#pragma GCC unroll 6
    for (int i = N - 1; i >= 0; --i) {
      T v = y[i];
#pragma GCC unroll 6
      for (int j = N - 1; j > i; --j) v = v - U[i][j] * x[j];
      if constexpr (Recip) x[i] = !NoOverflow && overflow[i] ? v / U[i][i] : v * d[i];
      else x[i] = v / U[i][i];
    }
  }
};

template <class T>
inline T neg(T v) {
  return T(0) - v;
}

// Inverse-factor form: lam(i, j) entries of L^-1 (j < i), mu(i, j) of U^-1
// (j >= i), each by its own formula, evaluated left to right. Only the entries
// the order's per-vector formulas name are computed.
template <class T, int N>
struct InverseFactor {
  T d[N];
  T U[N][N];
  T lam[N][N];
  T mu[N][N];

  explicit InverseFactor(const Small<T, N>& s) {
    for (int i = 0; i < N; ++i) {
      d[i] = s.d[i];
      for (int j = 0; j < N; ++j) U[i][j] = s.U[i][j];
    }
    auto L = [&](int i, int j) { return s.L[i][j]; };
    auto Uf = [&](int i, int j) { return s.U[i][j]; };

    // L^-1, first and second subdiagonal.
    for (int i = 1; i < N; ++i) lam[i][i - 1] = neg(L(i, i - 1));
    for (int i = 2; i < N; ++i) lam[i][i - 2] = L(i - 1, i - 2) * L(i, i - 1) - L(i, i - 2);
    if constexpr (N == 4) {
      lam[3][0] = neg(L(1, 0) * lam[3][1]) + (neg(L(3, 0)) + L(2, 0) * L(3, 2));
    }
    if constexpr (N >= 5) {
      lam[3][0] = L(1, 0) * (L(3, 1) - L(2, 1) * L(3, 2)) + (neg(L(3, 0)) + L(2, 0) * L(3, 2));
      lam[4][1] = L(2, 1) * L(4, 2) - L(4, 1) + (L(3, 1) - L(2, 1) * L(3, 2)) * L(4, 3);
      const T w1 = L(2, 0) - L(1, 0) * L(2, 1);
      lam[4][0] = L(1, 0) * L(4, 1) - L(4, 0) + w1 * L(4, 2) +
                  ((neg(L(3, 1)) + L(2, 1) * L(3, 2)) * L(1, 0) + (L(3, 0) - L(2, 0) * L(3, 2))) * L(4, 3);
      if constexpr (N == 6) {
        lam[5][2] = L(3, 2) * L(5, 3) - L(5, 2) + (L(4, 2) - L(3, 2) * L(4, 3)) * L(5, 4);
        lam[5][1] = L(2, 1) * L(5, 2) - L(5, 1) + (L(3, 1) - L(2, 1) * L(3, 2)) * L(5, 3) +
                    ((neg(L(4, 2)) + L(3, 2) * L(4, 3)) * L(2, 1) + (L(4, 1) - L(3, 1) * L(4, 3))) * L(5, 4);
        const T w2 = L(3, 0) - L(1, 0) * L(3, 1) - L(3, 2) * w1;
        const T w3 = L(4, 2) * w1 - (L(4, 0) - L(1, 0) * L(4, 1));
        lam[5][0] = L(1, 0) * L(5, 1) - L(5, 0) + w1 * L(5, 2) + L(5, 3) * w2 + (neg(w3) - w2 * L(4, 3)) * L(5, 4);
      }
    }

    // U^-1: the rows the per-vector formulas use (orders 5 and 6 finish their
    // first rows by back substitution instead).
    auto mu1 = [&](int i) { return neg(Uf(i, i + 1) * d[i]) * d[i + 1]; };
    auto mu2 = [&](int i) {
      return neg(d[i]) * ((neg(Uf(i, i + 1) * d[i + 1]) * Uf(i + 1, i + 2) + Uf(i, i + 2)) * d[i + 2]);
    };
    auto mu3 = [&](int i) {
      return neg(d[i]) * ((neg(Uf(i, i + 2) * d[i + 2]) * Uf(i + 2, i + 3) + Uf(i, i + 3)) * d[i + 3] +
                          neg(Uf(i, i + 1) *
                              ((Uf(i + 1, i + 3) - Uf(i + 2, i + 3) * Uf(i + 1, i + 2) * d[i + 2]) * d[i + 1] * d[i + 3])));
    };
    constexpr int first = N == 6 ? 2 : N == 5 ? 1 : 0;  // first row with mu entries
    for (int i = first; i + 1 < N; ++i) mu[i][i + 1] = mu1(i);
    if constexpr (N >= 4) mu[N - 2][N - 1] = Uf(N - 2, N - 1) * d[N - 1] * neg(d[N - 2]);
    for (int i = first; i + 2 < N; ++i) mu[i][i + 2] = mu2(i);
    if constexpr (N >= 4) mu[first][first + 3] = mu3(first);
  }

  // x from beta, stored in the order each order's formulas give.
  template <class D>
  void solve(const T b[N], const D& dst, idx m) const {
    eval(b, [&](int k, T v) { dst.st(m, k, v); });
  }
  // The same formulas on V: T for one vector, or a register of T, a vector a
  // lane (each entry taken into every lane); put(k, x(k)) in that order.
  template <class V, class Put>
  [[gnu::always_inline]] void eval(const V b[N], const Put& put) const {
    if constexpr (N == 3) {
      const V y2 = lam[2][0] * b[0] + lam[2][1] * b[1] + b[2];
      const V y1 = lam[1][0] * b[0] + b[1];
      put(2, d[2] * y2);
      put(1, mu[1][2] * y2 + d[1] * y1);
      put(0, d[0] * b[0] + mu[0][2] * y2 + mu[0][1] * y1);
    } else if constexpr (N == 4) {
      const V y3 = lam[3][0] * b[0] + b[3] + lam[3][1] * b[1] + lam[3][2] * b[2];
      const V y2 = lam[2][0] * b[0] + lam[2][1] * b[1] + b[2];
      const V y1 = lam[1][0] * b[0] + b[1];
      put(3, d[3] * y3);
      put(2, mu[2][3] * y3 + d[2] * y2);
      put(1, mu[1][3] * y3 + mu[1][2] * y2 + d[1] * y1);
      put(0, mu[0][3] * y3 + d[0] * b[0] + mu[0][2] * y2 + mu[0][1] * y1);
    } else if constexpr (N == 5) {
      const V y4 = lam[4][0] * b[0] + b[4] + lam[4][1] * b[1] + lam[4][2] * b[2] + lam[4][3] * b[3];
      const V y3 = lam[3][0] * b[0] + lam[3][1] * b[1] + lam[3][2] * b[2] + b[3];
      const V y2 = lam[2][0] * b[0] + lam[2][1] * b[1] + b[2];
      const V x3 = mu[3][4] * y4 + d[3] * y3;
      put(3, x3);
      const V x4 = d[4] * y4;
      put(4, x4);
      const V x2 = mu[2][4] * y4 + mu[2][3] * y3 + d[2] * y2;
      put(2, x2);
      const V x1 = mu[1][4] * y4 + d[1] * (lam[1][0] * b[0] + b[1]) + mu[1][3] * y3 + mu[1][2] * y2;
      put(1, x1);
      put(0, (b[0] - U[0][4] * x4 - U[0][3] * x3 - U[0][2] * x2 - U[0][1] * x1) * d[0]);
    } else {
      const V y5 =
          lam[5][0] * b[0] + b[5] + lam[5][1] * b[1] + lam[5][2] * b[2] + lam[5][3] * b[3] + lam[5][4] * b[4];
      const V y4 = lam[4][0] * b[0] + lam[4][1] * b[1] + lam[4][2] * b[2] + lam[4][3] * b[3] + b[4];
      const V y3 = lam[3][0] * b[0] + lam[3][1] * b[1] + lam[3][2] * b[2] + b[3];
      const V x5 = d[5] * y5;
      put(5, x5);
      const V x4 = mu[4][5] * y5 + d[4] * y4;
      put(4, x4);
      const V x3 = mu[3][5] * y5 + mu[3][4] * y4 + d[3] * y3;
      put(3, x3);
      const V x2 = mu[2][5] * y5 + d[2] * (lam[2][0] * b[0] + lam[2][1] * b[1] + b[2]) + mu[2][4] * y4 + mu[2][3] * y3;
      put(2, x2);
      const V x1 = (lam[1][0] * b[0] - U[1][5] * x5 - U[1][4] * x4 - U[1][3] * x3 - U[1][2] * x2 + b[1]) * d[1];
      put(1, x1);
      put(0, (b[0] - U[0][5] * x5 - U[0][4] * x4 - U[0][3] * x3 - U[0][2] * x2 - U[0][1] * x1) * d[0]);
    }
  }
};

template <int N, class Fm, class F, class B, class D>
void runSmall(const F& lu, const Plain<int>& piv, const B& b, const D& dst, idx count) {
  using T = typename D::value_type;
  auto store = [&](const T x[N], idx m) {
    if constexpr (Fm::lastFirst) {
#pragma GCC unroll 6
      for (int k = N - 1; k >= 0; --k) dst.st(m, k, x[k]);
    } else {
#pragma GCC unroll 6
      for (int k = 0; k < N; ++k) dst.st(m, k, x[k]);
    }
  };
  T beta[N], x[N];
  Small<T, N> s;
  if constexpr (Fm::perPair) {
    for (idx m = 0; m < count; ++m) {
      s.template load<Fm::recip>(Factor<F>{lu, piv, m});
      s.gather(b, m, beta);
      s.template substitute<Fm::recip>(beta, x);
      store(x, m);
    }
    return;
  } else {
    s.template load<Fm::recip>(Factor<F>{lu, piv, 0});
    if constexpr (Fm::inverse) {
      if (count >= 3 && !s.anyOverflow) {
        const InverseFactor<T, N> inv(s);
        for (idx m = 0; m < count; ++m) {
          s.gather(b, m, beta);
          inv.solve(beta, dst, m);
        }
        return;
      }
    }
    for (idx m = 0; m < count; ++m) {
      s.gather(b, m, beta);
      s.template substitute<Fm::recip>(beta, x);
      store(x, m);
    }
  }
}

// ---- one factor, orders 3 to 6: vectors in lanes ----------------------------------
// The substitution form on a group of vectors per pass, one per lane, wherever
// the group's vectors lie as the one-by-one order needs (roads.h), the pivots
// are a permutation (each lane's b in pivot order is a shuffle of its
// registers) and the factor holds no NaN; every other vector alone, as the
// substitution form does it. False, with nothing done, where no group can go.
// Without a NaN in the factor no operation meets two NaNs in an order the
// compiler chose (subtractions keep their operands' order; of a product's or
// quotient's operands only the vector's value can be a NaN), so each lane has
// its vector's bits.
template <int N, class Fm, class F, class B, class D>
[[gnu::noinline]] bool laneRun(const F& lu, const Plain<int>& piv, const B& b, const D& dst, idx count) {
  using T = typename D::value_type;
  using V = tiles::Reg<T>;
  if (count < tiles::kLanes<T>) return false;
  Small<T, N> s;
  s.template load<Fm::recip>(Factor<F>{lu, piv, 0});
  if (!s.permutation() || !roads::orderedMat<N, N>(lu, 0)) return false;
  Small<V, N> v;  // the factor in every lane
  for (int i = 0; i < N; ++i) {
    v.piv[i] = s.piv[i];
    for (int j = 0; j < N; ++j) {
      if (j < i) v.L[i][j] = tiles::splat(s.L[i][j]);
      else v.U[i][j] = tiles::splat(s.U[i][j]);
    }
    if constexpr (Fm::recip) v.d[i] = tiles::splat(s.d[i]), v.overflow[i] = s.overflow[i];
  }
  // The common factor, pivots in their own rows and no reciprocal that
  // overflows, with both known when the lanes are compiled: the vector's
  // registers in place of a shuffle through memory, and no test per row.
  bool common = !s.anyOverflow;
  for (int i = 0; i < N; ++i) common = common && s.piv[i] == i;
  auto lanes = [&](auto known) {
    constexpr bool Common = decltype(known)::value;
    return [&](const V (&x)[N], V (&y)[N]) {
      V beta[N];
      for (int i = 0; i < N; ++i) beta[i] = x[Common ? i : v.piv[i]];
      v.template substitute<Fm::recip, Common>(beta, y);
    };
  };
  auto alone = [&](idx from, idx to) {
    T beta[N], x[N];
    for (idx m = from; m < to; ++m) {
      s.gather(b, m, beta);
      s.template substitute<Fm::recip>(beta, x);
      if constexpr (Fm::lastFirst) {
        for (int k = N - 1; k >= 0; --k) dst.st(m, k, x[k]);
      } else {
        for (int k = 0; k < N; ++k) dst.st(m, k, x[k]);
      }
    }
  };
  // (Vectors at their own pointers: blocks of groups under one test, where a
  // group's own test took a sixth of the float run.)
  // Double 3- and 4-vectors only in blocks, the rest alone (group by group
  // the lanes there cost more in the tests than they save).
  constexpr bool blocks = roads::perObjectVec<B>, only = std::is_same_v<B, VecL<double, true>> && N <= 4;
  if (common) return roads::vectorGroups<N, T, blocks, only>(b, dst, count, lanes(std::true_type{}), alone);
  return roads::vectorGroups<N, T, blocks, only>(b, dst, count, lanes(std::false_type{}), alone);
}
// Every vector of a one-factor run where the lanes take it; false otherwise.
template <class Fm, class F, class B, class D>
bool laneSolve(const F& lu, const Plain<int>& piv, const B& b, const D& dst, idx n, idx count) {
  static_assert(!Fm::perPair && !Fm::inverse, "one factor, substitution form");
  if (n == 2) return ownLUBackSubst_Lanes2(lu, piv, b, dst, count);
  switch (n) {
    case 3: return laneRun<3, Fm>(lu, piv, b, dst, count);
    case 4: return laneRun<4, Fm>(lu, piv, b, dst, count);
    case 5: return laneRun<5, Fm>(lu, piv, b, dst, count);
    case 6: return laneRun<6, Fm>(lu, piv, b, dst, count);
    default: return false;
  }
}

// ---- general orders ---------------------------------------------------------------

// True when every element of the right-hand side m is the same memory as the
// solution element of the same index.
template <class B, class D, class Nn>
bool sameMemory(const B& b, const D& dst, idx m, Nn n) {
  for (idx k = 0; k < n; ++k)
    if (static_cast<const void*>(b.addr(m, k)) != static_cast<const void*>(dst.addr(m, k))) return false;
  return true;
}

// Brings a solution that holds its own right-hand side into pivot order,
// dst(i) <- old dst(piv[i]), cycle by cycle without scratch. Returns false, with
// nothing moved, when the pivot array is not a permutation of 0 .. n-1.
template <class F, class D, class Nn>
bool permuteInPlace(const Factor<F>& f, const D& dst, idx m, Nn n) {
  for (idx s = 0; s < n; ++s) {
    idx j = f.p(s), steps = 0;
    while (j != s) {
      if (j < 0 || j >= n || ++steps >= n) return false;
      j = f.p(j);
    }
  }
  for (idx s = 0; s < n; ++s) {
    if (f.p(s) == s) continue;
    bool leader = true;  // s is the smallest index of its cycle
    for (idx j = f.p(s); j != s; j = f.p(j))
      if (j < s) {
        leader = false;
        break;
      }
    if (!leader) continue;
    const auto held = dst.ld(m, s);
    idx i = s;
    for (idx next = f.p(i); next != s; i = next, next = f.p(i)) dst.st(m, i, dst.ld(m, next));
    dst.st(m, i, held);
  }
  return true;
}

// n: the order, an idx or a compile-time constant (roads::Fixed).
template <class S, class F, class B, class D, class Nn>
void solveGeneral(const Factor<F>& f, const B& b, const D& dst, idx m, Nn n) {
  using T = typename D::value_type;
  using G = typename S::Group;
  using A = typename S::Address;
  // A solution written over its own right-hand side first takes b in pivot
  // order, so no element of b is read after it has been overwritten.
  const bool inPlace = sameMemory(b, dst, m, n) && permuteInPlace(f, dst, m, n);
  auto beta = [&](idx i) { return inPlace ? dst.ld(m, i) : b.ld(m, f.p(i)); };

  dst.st(m, 0, beta(0));
  for (idx i = 1; i < n; ++i) {
    const T bi = beta(i);
    const int pi = f.p(i);
    const T s = G::template sum<T>(i, [&](idx k) { return f.ld(pi, k) * dst.ld(m, k); }, A::of(dst, m, 0));
    dst.st(m, i, bi - s);
  }
  {
    const int pl = f.p(n - 1);
    dst.st(m, n - 1, dst.ld(m, n - 1) / f.ld(pl, n - 1));
  }
  for (idx i = n - 2; i >= 0; --i) {
    const int pi = f.p(i);
    const T s = G::template sum<T>(
        n - 1 - i, [&](idx k) { return f.ld(pi, i + 1 + k) * dst.ld(m, i + 1 + k); }, A::of(dst, m, i + 1));
    dst.st(m, i, (dst.ld(m, i) - s) / f.ld(pi, i));
  }
}

// Order 2 from system m on: the general steps with the order known, out of
// line (the general road's code keeps its shape), up to the first system
// whose factor or right-hand side holds a NaN or whose pivots are not 0 and 1,
// which is returned (count: none) and left to the general road. Pointer-per-
// element factors keep the general road: their checks cost what they save.
template <class S, class Fm, class F, class B, class D>
[[gnu::noinline]] idx solve2(const F& lu, const Plain<int>& piv, const B& b, const D& dst, idx m, idx count) {
  // (One factor whose inverse form takes orders 3 to 6: order 2 in lanes.)
  if constexpr (Fm::inverse)
    if (m == 0 && ownLUBackSubst_Lanes2(lu, piv, b, dst, count)) return count;
  for (idx retry = m; m < count; ++m) {
    if constexpr (Fm::perPair) {
      // Pairs in lanes from m on (where the first factor has no NaN); where
      // they stop, a group's worth of pairs alone before they are tried again.
      constexpr idx L = tiles::kLanes<typename D::value_type>;
      if (m >= retry && count - m >= L && roads::orderedMat<2, 2>(lu, m)) {
        m = ownLUBackSubst_Pairs2(lu, piv, b, dst, m, count);
        if (m == count) break;
        retry = m + L;
      }
    }
    const Factor<F> f{lu, piv, Fm::perPair ? m : 0};
    if (unsigned(f.p(0)) > 1 || unsigned(f.p(1)) > 1 || !roads::orderedMat<2, 2>(lu, f.m) ||
        !roads::orderedVec<2>(b, m))
      break;
    solveGeneral<S>(f, b, dst, m, roads::Fixed<2>{});
  }
  return m;
}

// ---- one kernel: every vector of a run ------------------------------------------------
// lu: the factor operand (object m per pair, or object 0 for all); piv: the
// pivot arrays (`order` entries per object); b, dst: right-hand sides and
// solutions of the run, vector 0 first.
template <class S, class Fm, class F, class B, class D>
VlkStatusCode solveRun(const F& lu, const Plain<int>& piv, const B& b, const D& dst, idx n,
                       idx count) {
  if (count < 1) return vlkStatusOk;
  switch (n) {
    case 3: runSmall<3, Fm>(lu, piv, b, dst, count); break;
    case 4: runSmall<4, Fm>(lu, piv, b, dst, count); break;
    case 5: runSmall<5, Fm>(lu, piv, b, dst, count); break;
    case 6: runSmall<6, Fm>(lu, piv, b, dst, count); break;
    default:
      for (idx m = 0; m < count; ++m) {
        if (!std::is_same_v<F, MatP<typename F::value_type>> && n == 2 &&
            (m = solve2<S, Fm>(lu, piv, b, dst, m, count)) == count)
          break;
        solveGeneral<S>(Factor<F>{lu, piv, Fm::perPair ? m : 0}, b, dst, m, n);
      }
  }
  return vlkStatusOk;
}

}  // namespace lubs
}  // namespace vlkm
