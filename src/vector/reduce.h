// Summation schemes of the dot-product and norm kernels.
//
// A reduction adds the terms t(0) .. t(n-1) (rounded products or squares) in an
// order that decides the bits of the result. Lengths 3 to 6 use one fixed
// expression per kernel (Fix); every other length one general scheme (Gen):
//   Run      Z[0, n): +0, then each term in index order
//   Blocked  eight lanes (float) or four lanes (double) with a peel count h;
//            h < 0 (an address that is no multiple of the element size) and
//            n < h + 8 fall back to Z[0, n)
//   EvenOdd  even-index and odd-index terms in two sums from +0
// Every addition is one addition in T, in exactly the order written here.
#pragma once
#include <cstdint>
#include <type_traits>

#include "frame/access.h"
#include "vector/lanes.h"

namespace vlkm {
namespace red {

enum class Gen { Run, Blocked, EvenOdd };

// Fixed expressions of lengths 3 to 6 (p: the terms, in index order).
enum class Fix {
  Seq,      // ((p0 + p1) + p2) + ...
  Pairs4,   // 3: sequential; 4: (p0+p1)+(p2+p3); 5, 6: sequential
  Grouped,  // 3: sequential; 4: (p0+p1)+(p2+p3); 5: ..+p4; 6: ..+(p4+p5)
  Paired,   // 3: sequential; 4: (p0+p2)+(p1+p3); 5: ..+p4; 6: (p0+(p2+p4))+(p1+(p3+p5))
  RotA,     // (p1+p2)+p0; ((p3+p1)+p2)+p0; (((p4+p2)+p3)+p0)+p1; ((((p5+p3)+p4)+p0)+p1)+p2
  RotB,     // (p1+p2)+p0; ((p2+p3)+p1)+p0; (((p3+p4)+p2)+p0)+p1; ((((p4+p5)+p3)+p0)+p1)+p2
  Strided,  // sequential; ((p3+p0)+p1)+p2; (((p3+p4)+p0)+p1)+p2; ((((p4+p5)+p0)+p1)+p2)+p3
  Rotated,  // sequential; ((p3+p0)+p1)+p2; (((p4+p0)+p1)+p2)+p3; ((((p5+p0)+p1)+p2)+p3)+p4
  Even,     // (p0+p2)+p1; (p0+p2)+(p1+p3); ((p0+p2)+p4)+(p1+p3); ((p0+p2)+p4)+((p1+p3)+p5)
  Interl5,  // 5: ((p0+p2)+(p1+p3))+p4 (other lengths: Seq)
  Grp3,     // 3: (p0+p2)+p1 (other lengths: Seq)
};

// One kernel's choice for one object.
struct Order {
  Fix fix;
  Gen gen;
  int h = 0;
};

// The fixed expression F of length N (3 to 6) over the terms p, on one object
// (V = T) or on lanes of objects (V = lanes::Vec<T>): the same additions.
template <Fix F, int N, class V>
inline V fixedSum(const V (&p)[N]) {
  static_assert(N >= 3 && N <= 6, "fixed expressions are for lengths 3 to 6");
  auto seq = [&] {
    V s = p[0] + p[1];
    #pragma GCC unroll 16
    for (int i = 2; i < N; ++i) s = s + p[i];
    return s;
  };
  if constexpr (F == Fix::Seq) {
    return seq();
  } else if constexpr (F == Fix::Pairs4) {
    if constexpr (N == 4) return (p[0] + p[1]) + (p[2] + p[3]);
    else return seq();
  } else if constexpr (F == Fix::Grouped) {
    if constexpr (N == 3) return seq();
    else if constexpr (N == 4) return (p[0] + p[1]) + (p[2] + p[3]);
    else if constexpr (N == 5) return ((p[0] + p[1]) + (p[2] + p[3])) + p[4];
    else return ((p[0] + p[1]) + (p[2] + p[3])) + (p[4] + p[5]);
  } else if constexpr (F == Fix::Paired) {
    if constexpr (N == 3) return seq();
    else if constexpr (N == 4) return (p[0] + p[2]) + (p[1] + p[3]);
    else if constexpr (N == 5) return ((p[0] + p[2]) + (p[1] + p[3])) + p[4];
    else return (p[0] + (p[2] + p[4])) + (p[1] + (p[3] + p[5]));
  } else if constexpr (F == Fix::RotA) {
    if constexpr (N == 3) return (p[1] + p[2]) + p[0];
    else if constexpr (N == 4) return ((p[3] + p[1]) + p[2]) + p[0];
    else if constexpr (N == 5) return (((p[4] + p[2]) + p[3]) + p[0]) + p[1];
    else return ((((p[5] + p[3]) + p[4]) + p[0]) + p[1]) + p[2];
  } else if constexpr (F == Fix::RotB) {
    if constexpr (N == 3) return (p[1] + p[2]) + p[0];
    else if constexpr (N == 4) return ((p[2] + p[3]) + p[1]) + p[0];
    else if constexpr (N == 5) return (((p[3] + p[4]) + p[2]) + p[0]) + p[1];
    else return ((((p[4] + p[5]) + p[3]) + p[0]) + p[1]) + p[2];
  } else if constexpr (F == Fix::Strided) {
    if constexpr (N == 3) return seq();
    else if constexpr (N == 4) return ((p[3] + p[0]) + p[1]) + p[2];
    else if constexpr (N == 5) return (((p[3] + p[4]) + p[0]) + p[1]) + p[2];
    else return ((((p[4] + p[5]) + p[0]) + p[1]) + p[2]) + p[3];
  } else if constexpr (F == Fix::Rotated) {
    if constexpr (N == 3) return seq();
    else if constexpr (N == 4) return ((p[3] + p[0]) + p[1]) + p[2];
    else if constexpr (N == 5) return (((p[4] + p[0]) + p[1]) + p[2]) + p[3];
    else return ((((p[5] + p[0]) + p[1]) + p[2]) + p[3]) + p[4];
  } else if constexpr (F == Fix::Even) {
    if constexpr (N == 3) return (p[0] + p[2]) + p[1];
    else if constexpr (N == 4) return (p[0] + p[2]) + (p[1] + p[3]);
    else if constexpr (N == 5) return ((p[0] + p[2]) + p[4]) + (p[1] + p[3]);
    else return ((p[0] + p[2]) + p[4]) + ((p[1] + p[3]) + p[5]);
  } else if constexpr (F == Fix::Interl5) {
    if constexpr (N == 5) return ((p[0] + p[2]) + (p[1] + p[3])) + p[4];
    else return seq();
  } else {
    static_assert(F == Fix::Grp3);
    if constexpr (N == 3) return (p[0] + p[2]) + p[1];
    else return seq();
  }
}

// f(std::integral_constant<Fix, F>) for the order f names at run time.
template <class Fn>
decltype(auto) withFix(Fix f, const Fn& fn) {
  switch (f) {
    case Fix::Seq: return fn(std::integral_constant<Fix, Fix::Seq>{});
    case Fix::Pairs4: return fn(std::integral_constant<Fix, Fix::Pairs4>{});
    case Fix::Grouped: return fn(std::integral_constant<Fix, Fix::Grouped>{});
    case Fix::Paired: return fn(std::integral_constant<Fix, Fix::Paired>{});
    case Fix::RotA: return fn(std::integral_constant<Fix, Fix::RotA>{});
    case Fix::RotB: return fn(std::integral_constant<Fix, Fix::RotB>{});
    case Fix::Strided: return fn(std::integral_constant<Fix, Fix::Strided>{});
    case Fix::Rotated: return fn(std::integral_constant<Fix, Fix::Rotated>{});
    case Fix::Even: return fn(std::integral_constant<Fix, Fix::Even>{});
    case Fix::Interl5: return fn(std::integral_constant<Fix, Fix::Interl5>{});
    default: return fn(std::integral_constant<Fix, Fix::Grp3>{});
  }
}

// The fixed expression f over n = 3 .. 6 terms p, chosen at run time.
template <class T>
T fixed(Fix f, const T* p, idx n) {
  return withFix(f, [&](auto F) {
    auto at = [&](auto N) {
      T q[N];
      for (int i = 0; i < N; ++i) q[i] = p[i];
      return fixedSum<decltype(F)::value>(q);
    };
    switch (n) {
      case 3: return at(std::integral_constant<int, 3>{});
      case 4: return at(std::integral_constant<int, 4>{});
      case 5: return at(std::integral_constant<int, 5>{});
      default: return at(std::integral_constant<int, 6>{});
    }
  });
}

// Z[a, b).
template <class T, class Term>
T run(const Term& t, idx a, idx b) {
  T r = T(0);
  for (idx i = a; i < b; ++i) r = r + t(i);
  return r;
}

template <class T, class Term>
T blocked(const Term& t, idx n, int h) {
  if (h < 0 || n < h + 8) return run<T>(t, 0, n);
  const idx e = n - (n - h) % 8;
  if constexpr (sizeof(T) == 4) {
    T A[4] = {run<T>(t, 0, h), T(0), T(0), T(0)};
    T B[4] = {T(0), T(0), T(0), T(0)};
    for (idx j = h; j < e; j += 8)
      for (int k = 0; k < 4; ++k) {
        A[k] = A[k] + t(j + k);
        B[k] = B[k] + t(j + 4 + k);
      }
    T r = ((A[0] + B[0]) + (A[1] + B[1])) + ((A[2] + B[2]) + (A[3] + B[3]));
    for (idx i = e; i < n; ++i) r = r + t(i);
    return r;
  } else {
    T A[2] = {run<T>(t, 0, h), T(0)};
    T B[2] = {T(0), T(0)};
    for (idx j = h; j < e; j += 8)
      for (int k = 0; k < 2; ++k) {
        A[k] = A[k] + t(j + k);
        B[k] = B[k] + t(j + 2 + k);
        A[k] = A[k] + t(j + 4 + k);
        B[k] = B[k] + t(j + 6 + k);
      }
    T r = (A[0] + B[0]) + (A[1] + B[1]);
    for (idx i = e; i < n; ++i) r = r + t(i);
    return r;
  }
}

template <class T, class Term>
T evenOdd(const Term& t, idx n) {
  T E = T(0), O = T(0);
  for (idx k = 0; k < n / 2; ++k) {
    E = E + t(2 * k);
    O = O + t(2 * k + 1);
  }
  T r = E + O;
  if (n % 2) r = r + t(n - 1);
  return r;
}

// Peel count from an address: elements up to the next 16-byte boundary, or -1
// when the address is no multiple of the element size (no blocked sum).
template <class T>
int peel(std::uintptr_t addr) {
  const unsigned a = unsigned(addr % 16);
  if (a == 0) return 0;
  if (a % sizeof(T) != 0) return -1;
  return int((16 - a) / sizeof(T));
}
template <class T>
int peel(const void* p) {
  return peel<T>(reinterpret_cast<std::uintptr_t>(p));
}

template <class T, class Term>
T reduce(const Order& o, const Term& t, idx n) {
  if (n >= 3 && n <= 6) {
    T p[6];
    for (idx i = 0; i < n; ++i) p[i] = t(i);
    return fixed(o.fix, p, n);
  }
  switch (o.gen) {
    case Gen::Run: return run<T>(t, 0, n);
    case Gen::Blocked: return blocked<T>(t, n, o.h);
    case Gen::EvenOdd: return evenOdd<T>(t, n);
  }
  return run<T>(t, 0, n);
}

// ---- lengths 3 to 6 over lanes of objects ----------------------------------------------
// Loads of a gang for either value type: lanes of L objects or one object.
template <class G, class V, int N>
inline void get(const G& g, idx m, V (&x)[N]) {
  if constexpr (lanes::isLanes<V>) lanes::loadLanes(g, m, x);
  else g.load1(m, x);
}

// The fixed sum F of the terms of L objects held in the raw registers of a
// gang of kind G: pairwise orders of four terms per object as horizontal
// additions of whole objects (the same additions, each term pair in its
// order), every other order on the rearranged terms.
template <Fix F, int N, class G, class V>
inline V rawSum(V (&r)[G::R]) {
  constexpr bool whole4 = G::kind == lanes::Kind::Whole && N == 4;
  if constexpr (whole4 && lanes::kL<lanes::Elem<V>> == 4 && (F == Fix::Pairs4 || F == Fix::Grouped)) {
    return _mm_hadd_ps(_mm_hadd_ps(r[0], r[1]), _mm_hadd_ps(r[2], r[3]));  // (p0+p1)+(p2+p3)
  } else if constexpr (whole4 && lanes::kL<lanes::Elem<V>> == 2 && (F == Fix::Paired || F == Fix::Even)) {
    return _mm_hadd_pd(r[0] + r[1], r[2] + r[3]);  // (p0+p2)+(p1+p3)
  } else {
    V p[N];
    G::toLanes(r, p);
    return fixedSum<F>(p);
  }
}

// The terms of the objects at m: a_i * b_i of two gangs of one kind (b may be
// a single vector), or the squares a_i * a_i (no b), formed on the raw
// registers, then rearranged once.
struct NoB {
  static constexpr lanes::Kind kind = lanes::Kind::Each;
};
template <class T, int N, class GA, class GB = NoB>
struct Terms {
  using V = lanes::Vec<T>;
  static constexpr bool kSquares = std::is_same_v<GB, NoB>;
  static constexpr bool kSingleB = GB::kind == lanes::Kind::Any;
  const GA ga;  // copies: no store of the run can reach them
  const GB gb;
  V pat[GA::R];
  explicit Terms(const GA& a, const GB& b = {}) : ga(a), gb(b) {
    if constexpr (kSingleB) gb.template pattern<GA::kind>(pat);
  }
  template <Fix F>
  V sum(idx m) const {
    V ra[GA::R], rb[GA::R];
    ga.raw(m, ra);
    if constexpr (kSquares) {
      #pragma GCC unroll 16
      for (int r = 0; r < GA::R; ++r) rb[r] = ra[r];
    } else if constexpr (kSingleB) {
      #pragma GCC unroll 16
      for (int r = 0; r < GA::R; ++r) rb[r] = pat[r];
    } else {
      gb.raw(m, rb);
    }
    #pragma GCC unroll 16
    for (int r = 0; r < GA::R; ++r) ra[r] = ra[r] * rb[r];
    return rawSum<F, N, GA>(ra);
  }
  void operator()(idx m, T (&p)[N]) const {
    T x[N], y[N];
    ga.load1(m, x);
    if constexpr (kSquares) {
      #pragma GCC unroll 16
      for (int i = 0; i < N; ++i) y[i] = x[i];
    } else {
      gb.load1(m, y);
    }
    #pragma GCC unroll 16
    for (int i = 0; i < N; ++i) p[i] = x[i] * y[i];
  }
};

// Objects [begin, end) of a reduction of length N in the fixed order F, L
// objects at a time in lanes and the rest one by one, every object with the
// same additions: terms.sum<F>(m) gives the sums of the L objects at m,
// terms(m, p) the N terms of object m; out(m, r) takes the sums.
template <class T, int N, Fix F, class Terms, class Out>
void fixedRun(idx begin, idx end, const Terms& terms, const Out& out) {
  using V = lanes::Vec<T>;
  idx m = begin;
  for (; m + lanes::kL<T> <= end; m += lanes::kL<T>) out(m, V(terms.template sum<F>(m)));
  for (; m < end; ++m) {
    T p[N];
    terms(m, p);
    out(m, fixedSum<F>(p));
  }
}

// f(std::integral_constant<int, N>) for n = 3 .. 6.
template <class Fn>
decltype(auto) withLength(idx n, const Fn& fn) {
  switch (n) {
    case 3: return fn(std::integral_constant<int, 3>{});
    case 4: return fn(std::integral_constant<int, 4>{});
    case 5: return fn(std::integral_constant<int, 5>{});
    default: return fn(std::integral_constant<int, 6>{});
  }
}

// The sums of the objects at m into a dense result array.
template <class V>
inline void storeSums(char* dst, idx m, V r) {
  constexpr idx kS = idx(sizeof(lanes::Elem<V>));
  if constexpr (lanes::isLanes<V>) lanes::storeWide(dst + m * kS, r);
  else store<V>(dst + m * kS, r);
}

inline bool aligned16(std::uintptr_t v) { return v % 16 == 0; }
inline bool aligned16(const void* p) { return aligned16(reinterpret_cast<std::uintptr_t>(p)); }
inline bool aligned16(idx v) { return v % 16 == 0; }

}  // namespace red
}  // namespace vlkm
