// The plain loops of the orders benchmark: the code a user writes for one
// order, its order a compile-time constant, with the same operations as the
// library (the same products, the same sums in the same order), so that it
// gives the library's results bit for bit. A loop takes the call's pointer
// arguments as placed (at[i], the destination last) and the object count.
//
// Products of matrices: every element is a sum over k in increasing order;
// the orders the library unrolls (3 to 6) start from the first product, the
// others from +0 (the two give the same bits but for the sign of a zero
// sum). The loop forms a row of the result at a time, k outer and the
// columns inner, so that the columns run in vector registers.
//
// Matrix-vector products and Gaxpy: the library fixes each element's sum by
// kernel, layout, type, order, output row or column, the place of the object
// in a pair of objects or as the last of an odd count, and in some kernels the
// address of the vector: sequential from the first product or from +0, an
// even/odd split, or sums in four float or two double lanes after a peel to
// the vector's next 16-byte boundary (schemeOf below). The loop does the same
// per element, each sum in a local, objects taken in pairs where the library
// pairs them.
//
// In the pointer-per-element layout (dense element planes) every sum is
// sequential, and the loop runs element positions outer and the objects of a
// plane inner, in blocks of a few dozen objects kept in locals, which the
// compiler vectorises across objects.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vlkm_orders {

// The layouts: standard, pointer per object (pointers in order), pointer per
// element (dense element planes).
enum class Lay { S, L, P };

using LoopFn = void (*)(void* const* at, long count);

// ---- operands ----------------------------------------------------------------------
// Object m of an operand of E elements per object: an array (one object per
// object of the call) or one object for all; in S a base pointer, in L a
// pointer per object (single operands are plain pointers).
template <class T, Lay L, bool Array, int E>
[[gnu::always_inline]] inline T* objectOf(void* p, long m) {
  if constexpr (!Array) return static_cast<T*>(p);
  else if constexpr (L == Lay::L) return static_cast<T* const*>(p)[m];
  else return static_cast<T*>(p) + m * E;
}
// Entry e of an operand in the pointer-per-element layout: the plane of
// element e (arrays) or the element itself (single operands).
template <class T>
[[gnu::always_inline]] inline T* planeOf(void* p, int e) {
  return static_cast<T* const*>(p)[e];
}

// Element (r, c) of an N x N object, stored as it is or transposed.
template <bool Tr, int N, class T>
[[gnu::always_inline]] inline T elem(const T* a, int r, int c) {
  return Tr ? a[c * N + r] : a[r * N + c];
}

template <int N>
constexpr bool kUnrolled = N >= 3 && N <= 6;  // the orders the library unrolls

constexpr int kBlock = 64;  // objects per block of the plane loops

// ---- matrix products ----------------------------------------------------------------
// C = op(A) op(B) for every object: ArrA, ArrB say which sources are arrays,
// TrA, TrB which are read transposed.
template <class T, int N, bool TrA, bool TrB>
[[gnu::always_inline]] inline void product(const T* a, const T* b, T* c) {
  for (int i = 0; i < N; ++i) {
    T acc[N];
    for (int j = 0; j < N; ++j) {
      const T p = elem<TrA, N>(a, i, 0) * elem<TrB, N>(b, 0, j);
      acc[j] = kUnrolled<N> ? p : T(0) + p;
    }
    for (int k = 1; k < N; ++k) {
      const T x = elem<TrA, N>(a, i, k);
      for (int j = 0; j < N; ++j) acc[j] = acc[j] + x * elem<TrB, N>(b, k, j);
    }
    for (int j = 0; j < N; ++j) c[i * N + j] = acc[j];
  }
}

template <class T, int N, Lay L, bool ArrA, bool ArrB, bool TrA, bool TrB>
void productLoop(void* const* at, long count) {
  if constexpr (L == Lay::P) {
    for (int i = 0; i < N; ++i)
      for (int j = 0; j < N; ++j) {
        const T* pa[N];
        const T* pb[N];
        for (int k = 0; k < N; ++k) {
          pa[k] = planeOf<const T>(at[0], TrA ? k * N + i : i * N + k);
          pb[k] = planeOf<const T>(at[1], TrB ? j * N + k : k * N + j);
        }
        T* out = planeOf<T>(at[2], i * N + j);
        for (long m0 = 0; m0 < count; m0 += kBlock) {
          const int n = int(count - m0 < kBlock ? count - m0 : kBlock);
          T acc[kBlock];
          for (int q = 0; q < n; ++q) {
            const T p = pa[0][ArrA ? m0 + q : 0] * pb[0][ArrB ? m0 + q : 0];
            acc[q] = kUnrolled<N> ? p : T(0) + p;
          }
          for (int k = 1; k < N; ++k)
            for (int q = 0; q < n; ++q) acc[q] = acc[q] + pa[k][ArrA ? m0 + q : 0] * pb[k][ArrB ? m0 + q : 0];
          for (int q = 0; q < n; ++q) out[m0 + q] = acc[q];
        }
      }
  } else {
    for (long m = 0; m < count; ++m)
      product<T, N, TrA, TrB>(objectOf<const T, L, ArrA, N * N>(at[0], m), objectOf<const T, L, ArrB, N * N>(at[1], m),
                              objectOf<T, L, true, N * N>(at[2], m));
  }
}

// ---- sums of the matrix-vector products ------------------------------------------
enum class Kind { First, Zero, EvenOdd, Lanes };
struct Scheme {
  Kind kind;
  int lanes = 0, step = 0;  // Lanes: lanes per accumulator, terms per step
  bool two = false;         // Lanes: two accumulators, runs of `lanes` terms alternating
  bool peel = false;        // Lanes: terms summed alone up to the vector's next 16-byte boundary
};

template <class T, int W>
[[gnu::always_inline]] inline T sequential(const T (&p)[W], bool zero) {
  T s = zero ? T(0) + p[0] : p[0];
  for (int k = 1; k < W; ++k) s = s + p[k];
  return s;
}
template <class T, int W>
[[gnu::always_inline]] inline T evenOdd(const T (&p)[W]) {
  T e = T(0), o = T(0);
  for (int t = 0; t < W / 2; ++t) e = e + p[2 * t], o = o + p[2 * t + 1];
  T s = W >= 2 ? e + o : T(0);
  if (W % 2) s = s + p[W - 1];
  return s;
}
// Lane sums after q terms peeled; too few terms for one step: sequential from +0.
template <class T, int W, int Lanes, int Step, bool Two>
[[gnu::always_inline]] inline T laneSum(const T (&p)[W], int q) {
  if constexpr (W < Step) {
    return sequential(p, true);
  } else {
    if (q < 0 || W < q + Step) return sequential(p, true);
    T s = T(0);
    for (int k = 0; k < q; ++k) s = s + p[k];
    T a[Lanes], b[Lanes];
    for (int i = 0; i < Lanes; ++i) a[i] = b[i] = T(0);
    a[0] = s;
    const int e = W - (W - q) % Step;
    for (int r = q; r < e; r += Step)
      for (int j = 0; j < Step / Lanes; ++j) {
        T* t = Two && j % 2 ? b : a;
        for (int i = 0; i < Lanes; ++i) t[i] = t[i] + p[r + j * Lanes + i];
      }
    if (Two)
      for (int i = 0; i < Lanes; ++i) a[i] = a[i] + b[i];
    T t = Lanes == 4 ? (a[0] + a[1]) + (a[2] + a[3]) : a[0] + a[1];
    for (int k = e; k < W; ++k) t = t + p[k];
    return t;
  }
}

// The terms peeled before the 16-byte boundary of a vector at x; a vector not
// aligned to its element has no lane sums (a peel no sum can take).
template <class T>
inline int peelOf(const void* x) {
  const auto a = reinterpret_cast<std::uintptr_t>(x) % 16;
  if (a % sizeof(T)) return 1 << 20;
  return int((16 - a) % 16 / sizeof(T));
}

template <class T, int W>
[[gnu::always_inline]] inline T sumOf(const Scheme& s, const T (&p)[W], const void* x) {
  switch (s.kind) {
    case Kind::First: return sequential(p, false);
    case Kind::Zero: return sequential(p, true);
    case Kind::EvenOdd: return evenOdd(p);
    default: break;
  }
  const int q = s.peel ? peelOf<T>(x) : 0;
  if (s.lanes == 2)
    return s.two ? laneSum<T, W, 2, 8, true>(p, q)
                 : s.step == 8 ? laneSum<T, W, 2, 8, false>(p, q) : laneSum<T, W, 2, 2, false>(p, q);
  if (s.two) return laneSum<T, W, 4, 8, true>(p, q);
  return s.step == 8 ? laneSum<T, W, 4, 8, false>(p, q) : laneSum<T, W, 4, 4, false>(p, q);
}

// The families: A times x, A transposed times x, and Gaxpy (A x + y).
enum class Mv { Mav, Mava, Mva, Tav, Tava, Tva, GaxpyMva, GaxpyMvav };
// An object's place: first or second of a pair, or the last of an odd count.
enum class Pos { First, Second, Last };

// Whether the kernel of the family, type and layout unrolls order n.
constexpr bool sized(Mv f, bool dbl, Lay l, int n) {
  if (n < 3 || n > 6) return false;
  if (l == Lay::L && ((f == Mv::Mva && !dbl) || (f == Mv::Tava && dbl) || f == Mv::Tva)) return false;
  return true;
}
constexpr Scheme kFirst{Kind::First}, kZero{Kind::Zero}, kEvenOdd{Kind::EvenOdd};
constexpr Scheme lanes(bool dbl, int step, bool two, bool peel) { return {Kind::Lanes, dbl ? 2 : 4, step, two, peel}; }

// Rows of a last object, in blocks of eight and a remainder: a remainder of
// one to three rows is the even/odd split.
constexpr Scheme lastRows(int n, int o) {
  const int r = n % 8;
  return o >= n - r && r >= 1 && r <= 3 ? kEvenOdd : kZero;
}
// Columns of a last object (transposed families): blocks of eight columns and
// a remainder, in lanes after the peel of its vector.
constexpr Scheme lastColumns(bool dbl, int n, int o) {
  const int r = n % 8;
  if (o < n - r || r >= 4) return lanes(dbl, dbl ? 2 : 4, false, true);
  return lanes(dbl, 8, r == 1, true);
}

// The sum of output o (a row of A x, a column of A^T x) of an object at pos.
constexpr Scheme schemeOf(Mv f, bool dbl, Lay l, int n, int o, Pos pos) {
  if (sized(f, dbl, l, n)) return kFirst;
  if (l == Lay::P || f == Mv::GaxpyMva || f == Mv::GaxpyMvav) return kZero;
  const bool last1 = n % 4 == 1 && o == n - 1;                          // the one after the blocks of four
  const bool last2of3 = n % 4 == 3 && pos == Pos::Second && o >= n - 2;  // of a tail of three, second object
  const bool ptr = l == Lay::L;
  switch (f) {
    case Mv::Mav:
      if (pos == Pos::Last) return lastRows(n, o);
      if (!ptr) return last1 ? kEvenOdd : kZero;
      if (dbl) return lanes(dbl, 8, true, true);
      return lanes(dbl, last1 || last2of3 ? 8 : 4, false, true);
    case Mv::Mava:
      if (pos == Pos::Last) return lastRows(n, o);
      if (!ptr || n < 8) return kZero;
      return lanes(dbl, 8, dbl || (last2of3 && o == n - 1), false);
    case Mv::Mva:
      if (!ptr && !dbl) return lanes(dbl, 8, true, true);
      if (pos == Pos::Last) return lastRows(n, o);
      if (!ptr) return kZero;
      return last1 || last2of3 ? kEvenOdd : kZero;
    case Mv::Tav:
      if (pos == Pos::Last) return lastColumns(dbl, n, o);
      if (dbl) return ptr ? lanes(dbl, 8, true, true) : lanes(dbl, last1 ? 8 : 2, false, true);
      return lanes(dbl, last1 || (ptr && last2of3) ? 8 : 4, false, true);
    case Mv::Tava:
      if (pos == Pos::Last) return lastColumns(dbl, n, o);
      if (!ptr) return last1 ? kEvenOdd : kZero;
      return lanes(dbl, 8, dbl || (last2of3 && o == n - 1), false);
    case Mv::Tva:
      if (pos == Pos::Last) return lastColumns(dbl, n, o);
      if (!ptr) return last1 ? kEvenOdd : kZero;
      if (dbl) return last1 || last2of3 ? kEvenOdd : kZero;
      return lanes(dbl, last1 || last2of3 ? 8 : 4, false, false);
    default: return kZero;
  }
}

struct MvShape {
  bool arrA, arrX, tr;
  int addend;  // Gaxpy: 0 none, 1 an array of addends, 2 one addend for all
};
constexpr MvShape shapeOf(Mv f) {
  switch (f) {
    case Mv::Mav: return {true, false, false, 0};
    case Mv::Mava: return {true, true, false, 0};
    case Mv::Mva: return {false, true, false, 0};
    case Mv::Tav: return {true, false, true, 0};
    case Mv::Tava: return {true, true, true, 0};
    case Mv::Tva: return {false, true, true, 0};
    case Mv::GaxpyMva: return {false, true, false, 1};
    default: return {false, true, false, 2};
  }
}

// Output o of one object (a row of A x, a column of A^T x) with its scheme.
template <Mv F, class T, int N, Lay L, Pos Where, int O>
[[gnu::always_inline]] inline void matVecOutput(const T* a, const T* x, const T* y, T* d) {
  constexpr MvShape sh = shapeOf(F);
  constexpr Scheme s = schemeOf(F, sizeof(T) == 8, L, N, O, Where);
  T p[N];
  for (int k = 0; k < N; ++k) p[k] = elem<sh.tr, N>(a, O, k) * x[k];
  T v = sumOf(s, p, x);
  if constexpr (sh.addend != 0) v = v + y[O];
  d[O] = v;
}
template <Mv F, class T, int N, Lay L, Pos Where, int... O>
[[gnu::always_inline]] inline void matVecObject(void* const* at, long m, std::integer_sequence<int, O...>) {
  constexpr MvShape sh = shapeOf(F);
  const T* a = objectOf<const T, L, sh.arrA, N * N>(at[0], m);
  const T* x = objectOf<const T, L, sh.arrX, N>(at[1], m);
  const T* y = sh.addend ? objectOf<const T, L, sh.addend == 1, N>(at[2], m) : nullptr;
  T* d = objectOf<T, L, true, N>(at[sh.addend ? 3 : 2], m);
  (matVecOutput<F, T, N, L, Where, O>(a, x, y, d), ...);
}
template <Mv F, class T, int N, Lay L, Pos Where>
[[gnu::always_inline]] inline void matVecObject(void* const* at, long m) {
  matVecObject<F, T, N, L, Where>(at, m, std::make_integer_sequence<int, N>{});
}

template <Mv F, class T, int N, Lay L>
void matVecLoop(void* const* at, long count) {
  constexpr MvShape sh = shapeOf(F);
  if constexpr (L == Lay::P) {
    constexpr bool joined = F == Mv::GaxpyMvav && kUnrolled<N>;  // the addend joins the first product
    for (int o = 0; o < N; ++o) {
      const T* pa[N];
      const T* px[N];
      for (int k = 0; k < N; ++k)
        pa[k] = planeOf<const T>(at[0], sh.tr ? k * N + o : o * N + k), px[k] = planeOf<const T>(at[1], k);
      const T* py = sh.addend ? planeOf<const T>(at[2], o) : nullptr;
      T* out = planeOf<T>(at[sh.addend ? 3 : 2], o);
      for (long m0 = 0; m0 < count; m0 += kBlock) {
        const int n = int(count - m0 < kBlock ? count - m0 : kBlock);
        auto A = [&](int k, int q) { return pa[k][sh.arrA ? m0 + q : 0]; };
        auto X = [&](int k, int q) { return px[k][sh.arrX ? m0 + q : 0]; };
        auto Y = [&](int q) { return py[sh.addend == 1 ? m0 + q : 0]; };
        T acc[kBlock];
        for (int q = 0; q < n; ++q) {
          const T p = A(0, q) * X(0, q);
          acc[q] = joined ? p + Y(q) : kUnrolled<N> ? p : T(0) + p;
        }
        for (int k = 1; k < N; ++k)
          for (int q = 0; q < n; ++q) acc[q] = acc[q] + A(k, q) * X(k, q);
        if constexpr (sh.addend && !joined)
          for (int q = 0; q < n; ++q) acc[q] = acc[q] + Y(q);
        for (int q = 0; q < n; ++q) out[m0 + q] = acc[q];
      }
    }
  } else {
    long m = 0;
    for (; m + 1 < count; m += 2) {
      matVecObject<F, T, N, L, Pos::First>(at, m);
      matVecObject<F, T, N, L, Pos::Second>(at, m + 1);
    }
    if (m < count) matVecObject<F, T, N, L, Pos::Last>(at, m);
  }
}

// ---- the table ---------------------------------------------------------------------
// Order 2 and 7 to 16 take the general road; 3 to 6 are the orders the
// library unrolls, timed beside them so that a change to the general road
// shows what it does to them.
constexpr int kOrders[] = {2, 3, 4, 5, 6, 7, 8, 12, 16};
constexpr int kNumOrders = 9;
constexpr int indexOf(int n) {
  for (int i = 0; i < kNumOrders; ++i)
    if (kOrders[i] == n) return i;
  return -1;
}

struct Loops {
  const char* family;           // export stem: no "vlkm", no element type, no layout
  LoopFn fn[2][3][kNumOrders];  // [double][layout][order]
};

template <template <class, int, Lay> class Body, std::size_t... I>
Loops loopsOf(const char* family, std::index_sequence<I...>) {
  Loops l{family, {}};
  ((l.fn[0][0][I] = &Body<float, kOrders[I], Lay::S>::run, l.fn[0][1][I] = &Body<float, kOrders[I], Lay::L>::run,
    l.fn[0][2][I] = &Body<float, kOrders[I], Lay::P>::run, l.fn[1][0][I] = &Body<double, kOrders[I], Lay::S>::run,
    l.fn[1][1][I] = &Body<double, kOrders[I], Lay::L>::run, l.fn[1][2][I] = &Body<double, kOrders[I], Lay::P>::run),
   ...);
  return l;
}
template <template <class, int, Lay> class Body>
Loops loopsOf(const char* family) {
  return loopsOf<Body>(family, std::make_index_sequence<kNumOrders>{});
}

template <bool ArrA, bool ArrB, bool TrA, bool TrB>
struct ProductOf {
  template <class T, int N, Lay L>
  struct Body {
    static void run(void* const* at, long count) { productLoop<T, N, L, ArrA, ArrB, TrA, TrB>(at, count); }
  };
};
template <Mv F>
struct MatVecOf {
  template <class T, int N, Lay L>
  struct Body {
    static void run(void* const* at, long count) { matVecLoop<F, T, N, L>(at, count); }
  };
};

// The tables, each in a source file of its own (orders_products.cpp,
// orders_matvec.cpp).
const std::vector<Loops>& productLoops();
const std::vector<Loops>& matVecLoops();

// The loop of a family, type, layout and order; null where there is none.
inline LoopFn findLoop(const std::string& family, bool dbl, Lay l, int order) {
  const int i = indexOf(order);
  if (i < 0) return nullptr;
  for (const auto* table : {&productLoops(), &matVecLoops()})
    for (const Loops& x : *table)
      if (family == x.family) return x.fn[dbl][int(l)][i];
  return nullptr;
}

}  // namespace vlkm_orders
