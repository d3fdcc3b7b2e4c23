// Gaxpy kernels, dst = A·x + y, written once on accessors.
//
// A kernel is a summation scheme (the bracketing of one result element) run
// over accessors of A, x, y and dst for a given element type and order.
// Square matrices of order 3 to 6 take a size path whose bracketing the
// scheme fixes; every other shape sums from +0 in ascending k and adds y last
// (order 2 in that sum on a size path of its own).
//
// Every path carries its running sum in a register and stores each result
// element once, after it has read y(r); so dst may be the very memory of y
// (same addresses, element by element) and the result is still A·x + y.
// The size paths and the general path's lanes read all sources of an object
// before its first store, so dst may also be the memory of its own x.
#pragma once

#include <smmintrin.h>

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "frame/access.h"
#include "products/mv_across.h"
#include "products/mv_lanes.h"
#include "products/mv_planes.h"
#include "vlkm.h"

namespace vlkm {
namespace gaxpy {

// Bracketings of one row of a size path. p[k] = A(r, k)·x(k), y = y(r).
enum class Sum {
  Split,  // even/odd split: float, contiguous elements
  Pair,   // pairs in ascending k: double, contiguous elements
  Quad,   // order 6 of the aligned float path with one addend vector
  Far,    // from p0 + p[N-1]: strided and pointer-per-element, own addends
  Lead,   // from p[N-1] + y (order 3: p0 + y): strided and pointer-per-element, one addend
  Zero,   // from +0 in ascending k, then y, written ((p0 + p1 ...) + 0) + y: order 2
};

// Order 2 is unrolled in the sum of the general path, whatever scheme S
// orders 3 to 6 take.
template <Sum S, int N>
constexpr Sum schemeAt = N == 2 ? Sum::Zero : S;

template <Sum S, int N, class T>
inline T rowSum(const T* p, T y, bool last) {
  static_assert(N >= 2 && N <= 6, "size paths are orders 2 to 6");
  static_assert(N >= 3 || S == Sum::Zero, "order 2 sums from +0");
  if constexpr (S == Sum::Zero) {
    // +0 + p0 is p0 with -0 as +0, and a zero added anywhere in a chain of
    // products is the same zero added to the chain's sum: every bit stays.
    T s = p[0];
    for (int k = 1; k < N; ++k) s = addInOrder(s, p[k]);
    return addInOrder(addInOrder(s, T{}), y);
  } else if constexpr (S == Sum::Split) {
    if constexpr (N == 3)
      return ((p[0] + p[1]) + p[2]) + y;
    else if constexpr (N == 4)
      return ((p[0] + p[2]) + (p[1] + p[3])) + y;
    else if constexpr (N == 5)
      return last ? (((p[0] + p[2]) + p[4]) + (p[1] + p[3])) + y : (((p[0] + p[1]) + p[4]) + (p[2] + p[3])) + y;
    else
      return (((p[0] + p[2]) + p[4]) + ((p[1] + p[3]) + p[5])) + y;
  } else if constexpr (S == Sum::Pair) {
    if constexpr (N == 3)
      return ((p[0] + p[1]) + p[2]) + y;
    else if constexpr (N == 4)
      return ((p[0] + p[1]) + (p[2] + p[3])) + y;
    else if constexpr (N == 5)
      return (((p[0] + p[1]) + (p[2] + p[3])) + p[4]) + y;
    else
      return (((p[0] + p[1]) + (p[2] + p[3])) + (p[4] + p[5])) + y;
  } else if constexpr (S == Sum::Quad) {
    static_assert(N == 6, "order 6 only");
    return (((p[0] + p[1]) + p[4]) + ((p[2] + p[3]) + p[5])) + y;
  } else if constexpr (S == Sum::Far) {
    if constexpr (N == 3) {
      return ((p[0] + p[1]) + p[2]) + y;
    } else {
      // The last row joins y to its last product first; the others add y last.
      T s = last ? p[0] + (p[N - 1] + y) : p[0] + p[N - 1];
      for (int k = 1; k < N - 1; ++k) s = s + p[k];
      return last ? s : s + y;
    }
  } else {
    if constexpr (N == 3) {
      return ((p[0] + y) + p[1]) + p[2];
    } else {
      T s = p[N - 1] + y;
      for (int k = 0; k < N - 1; ++k) s = s + p[k];
      return s;
    }
  }
}


// f(0), f(1), ..., f(N - 1), written out: the loops of a size path run to a
// compile-time order, so their values stay in registers.
template <class F, int... I>
inline void eachOf(F&& f, std::integer_sequence<int, I...>) {
  (f(I), ...);
}
template <int N, class F>
inline void each(F&& f) {
  eachOf(f, std::make_integer_sequence<int, N>{});
}

// A bracketing as a tree of the lanes of a group of rows starting at r0: the
// last row of the strided bracketings joins y first, so when it shares a
// group with other rows both sums are formed and its lane picked; or, from
// p0 + p[N-1], each lane adds y where its own row does and -0 at the other
// place (x + -0 is x for every x, -0 and NaN included): one sum for all.
template <Sum S, int N, class T>
struct RowTree {
  template <int r0, class V>
  V sum(const V* t, V y) const {
    using R = mv::lanes::Reg<T>;
    constexpr int lastLane = N - 1 - r0;
    if constexpr (lastLane >= R::L || S == Sum::Zero) {
      return rowSum<S, N>(t, y, false);
    } else if constexpr (lastLane == 0) {
      return rowSum<S, N>(t, y, true);
    } else if constexpr (S == Sum::Far && N > 3) {
      const V none = R::negZero();
      const V early = R::template pick<(1 << lastLane)>(none, y), late = R::template pick<(1 << lastLane)>(y, none);
      V s = t[0] + (t[N - 1] + early);
      for (int k = 1; k < N - 1; ++k) s = s + t[k];
      return s + late;
    } else {
      return R::template pick<(1 << lastLane)>(rowSum<S, N>(t, y, false), rowSum<S, N>(t, y, true));
    }
  }
  // Every lane in the order of row r (lanes across objects).
  template <int r, class V>
  V lane(const V* t, V y) const {
    return rowSum<S, N>(t, y, r == N - 1);
  }
};

template <class... V>
constexpr bool allContig = (V::contig && ...);

// Size path of operands with element strides: scalar, A read once.
template <Sum S, int N, class A, class X, class Y, class D>
[[gnu::noinline]] void scalarSizePath(const A a, const X x, const Y y, const D d, idx count) {
  using T = typename A::value_type;
  T am[N][N];
  each<N>([&](int r) { each<N>([&](int k) { am[r][k] = a.ld(0, r, k); }); });
  T ys[N] = {};
  if constexpr (isSingle<Y>) each<N>([&](int r) { ys[r] = y.ld(0, r); });
  for (idx m = 0; m < count; ++m) {
    T xv[N];
    each<N>([&](int k) { xv[k] = x.ld(m, k); });
    T out[N];
    each<N>([&](int r) {
      T p[N];
      each<N>([&](int k) { p[k] = mv::lanes::termOf<N>(am[r][k], xv[k]); });
      out[r] = rowSum<S, N>(p, isSingle<Y> ? ys[r] : y.ld(m, r), r == N - 1);
    });
    each<N>([&](int r) { d.st(m, r, out[r]); });
  }
}

template <class A, class X, class Y, class D>
void generalPath(A a, X x, Y y, D d, idx w, idx h, idx count);

// Size path of order N: A (and a shared y) read once, each result stored once.
// Accessors come by value: no store through dst can change them. Contiguous
// operands move and add rows in lanes.
template <Sum S, int N, class A, class X, class Y, class D>
void sizePath(A a, X x, Y y, D d, idx count) {
  using T = typename A::value_type;
  using mv::lanes::Standard;
  if constexpr (allContig<A, X, Y, D>) {
    mv::lanes::runAcross<T, N>(RowTree<S, N, T>{}, a, x, y, d, count);
  } else {
    if constexpr (!std::is_same_v<Standard<A>, A> && !std::is_same_v<Standard<X>, X> &&
                  !std::is_same_v<Standard<Y>, Y> && !std::is_same_v<Standard<D>, D>) {
      // Pointers per element that step evenly: the standard form's lanes.
      Standard<A> sa;
      Standard<X> sx;
      Standard<Y> sy;
      Standard<D> sd;
      if (mv::lanes::standard(a, N, sa) && mv::lanes::standard(x, N, sx) && mv::lanes::standard(y, N, sy) &&
          mv::lanes::standard(d, N, sd)) {
        mv::lanes::run<T, N>(RowTree<S, N, T>{}, sa, sx, sy, sd, count);
        return;
      }
    }
    // Order 2 with element strides: the general path itself.
    if constexpr (S == Sum::Zero) return generalPath(a, x, y, d, N, N, count);
    // Dense element planes: across the objects, each row in its bracketing.
    idx done = 0;
    if constexpr (S == Sum::Far || S == Sum::Lead)
      done = mv::planes::run(S == Sum::Far ? mv::planes::Rule::Far : mv::planes::Rule::Lead, a, x, y, d, N, N, count,
                             [&](idx m0, idx n) { scalarSizePath<S, N>(a, x.at(m0), y.at(m0), d.at(m0), n); });
    if (done < count) scalarSizePath<S, N>(a, x.at(done), y.at(done), d.at(done), count - done);
  }
}

// ---- general path -----------------------------------------------------------------------
// Every shape without a size path sums ((+0 + p0) + p1) + ... + p[W-1], then
// adds y(r). Scalar form: for matrices too large to pack (below), element by
// element, each result stored once after its y is read.
template <class A, class X, class Y, class D>
[[gnu::noinline]] void generalScalar(A a, X x, Y y, D d, idx w, idx h, idx count) {
  using T = typename A::value_type;
  for (idx m = 0; m < count; ++m)
    for (idx r = 0; r < h; ++r) {
      T s = T(0);
      for (idx k = 0; k < w; ++k) s = s + a.ld(0, r, k) * x.ld(m, k);
      d.st(m, r, s + y.ld(m, r));
    }
}

// Rows as the lanes of one register: lane i of group g is row g*L + i, and
// column k of a group is the register of A(g*L + i, k). Each lane starts from
// +0 and adds its row's products in ascending k, then its y: exactly the
// scalar sum of its row. A (and a y that serves every object) is packed into
// columns once per call, rows below h as +0, so every object reads only x and
// y from the caller's memory; the results of up to kHeld groups are formed in
// registers, of more in a local block, and stored after the object's x and y
// have been read (a destination over its own sources reads them intact).
namespace general {

using mv::lanes::Reg;
constexpr idx kPack = 512;  // registers of columns (and y) packed per call
constexpr int kHeld = 8;    // groups summed in registers at once

// A register whose lanes [0, n) hold the elements at at(0) ... at(n - 1) and
// whose lanes above are +0, built in registers: one move per element.
template <class T, class At>
[[gnu::always_inline]] inline typename Reg<T>::V gather(int n, At at) {
  auto e = [&](int i) { return load<T>(at(i)); };
  if constexpr (sizeof(T) == 4) {
    switch (n) {
      case 1: return _mm_set_ss(e(0));
      case 2: return _mm_setr_ps(e(0), e(1), 0.0f, 0.0f);
      case 3: return _mm_setr_ps(e(0), e(1), e(2), 0.0f);
      default: return _mm_setr_ps(e(0), e(1), e(2), e(3));
    }
  } else {
    return n == 1 ? _mm_set_sd(e(0)) : _mm_setr_pd(e(0), e(1));
  }
}

// Lanes [0, n) of a vector operand's elements r0 ... r0 + n - 1 (lanes above
// as +0), and the store of the same lanes: one move per element unless the
// elements are contiguous.
template <class Vc, class V = typename Reg<typename Vc::value_type>::V>
inline V rows(const Vc& v, idx m, idx r0, int n) {
  using T = typename Vc::value_type;
  if constexpr (Vc::contig) {
    const char* p = v.addr(m, r0);
    return mv::lanes::withWidth<T>(n, [&](auto k) { return Reg<T>::template load<decltype(k)::value>(p); });
  } else {
    return gather<T>(n, [&](int i) { return v.addr(m, r0 + i); });
  }
}
template <class Vc, class V>
inline void put(const Vc& v, idx m, idx r0, int n, V s) {
  using T = typename Vc::value_type;
  if constexpr (Vc::contig) {
    char* p = v.addr(m, r0);
    mv::lanes::withWidth<T>(n, [&](auto k) { Reg<T>::template store<decltype(k)::value>(p, s); });
  } else {
    T c[Reg<T>::L];
    std::memcpy(c, &s, sizeof(s));
    for (int i = 0; i < n; ++i) v.st(m, r0 + i, c[i]);
  }
}

// A packed for one call: col[k * groups + g], then y's groups when one y
// serves every object.
template <class T>
struct Pack {
  using V = typename Reg<T>::V;
  V* col;
  idx w, h, groups;
  const V* ys;  // null: y per object
  int lanes(idx g) const { return g + 1 < groups ? Reg<T>::L : int(h - g * Reg<T>::L); }
};

// Groups [g0, g0 + B) of object m: the lanes' sums of products (+0 first).
template <int B, class T, class X>
[[gnu::always_inline]] inline void sums(const Pack<T>& pk, idx g0, const X& x, idx m, typename Reg<T>::V (&acc)[B]) {
  using R = Reg<T>;
  using V = typename R::V;
  for (int j = 0; j < B; ++j) acc[j] = R::zero();
  const V* c = pk.col + g0;
#pragma GCC unroll 4
  for (idx k = 0; k < pk.w; ++k, c += pk.groups) {
    const V xs = R::splat(x.addr(m, k));
    for (int j = 0; j < B; ++j) acc[j] = acc[j] + c[j] * xs;
  }
}
template <int B, class T, class Y>
[[gnu::always_inline]] inline void addY(const Pack<T>& pk, idx g0, const Y& y, idx m, typename Reg<T>::V (&acc)[B]) {
  for (int j = 0; j < B; ++j) {
    const idx g = g0 + j;
    if constexpr (isSingle<Y>) acc[j] = acc[j] + pk.ys[g];
    else acc[j] = acc[j] + rows(y, m, g * Reg<T>::L, j + 1 < B ? Reg<T>::L : pk.lanes(g));
  }
}

// Object m of a vector operand as an operand of one object (index 0): with
// contiguous elements a plain pointer, its entry read once.
template <class Vc>
auto objectOf(const Vc& v, idx m) {
  if constexpr (Vc::contig && !isSingle<Vc>) return VecS<typename Vc::value_type, true>{v.addr(m, 0), 0, {}};
  else return v.at(m);
}

// Objects of B groups (B <= kHeld): sums, y and stores per object.
template <int B, class T, class X, class Y, class D>
[[gnu::noinline]] void objects(const Pack<T> pk, const X x, const Y y, const D d, idx count) {
  using V = typename Reg<T>::V;
  constexpr int L = Reg<T>::L;
  for (idx m = 0; m < count; ++m) {
    const auto xm = objectOf(x, m);
    const auto ym = objectOf(y, m);
    const auto dm = objectOf(d, m);
    V acc[B];
    sums<B>(pk, 0, xm, 0, acc);
    addY<B>(pk, 0, ym, 0, acc);
    for (int j = 0; j + 1 < B; ++j) put(dm, 0, j * L, L, acc[j]);
    put(dm, 0, (B - 1) * L, pk.lanes(B - 1), acc[B - 1]);
  }
}
// Objects of more than kHeld groups: kHeld at a time into a local block,
// stored when the object is done.
template <class T, class X, class Y, class D>
[[gnu::noinline]] void heldObjects(const Pack<T> pk, const X x, const Y y, const D d, idx count) {
  using V = typename Reg<T>::V;
  constexpr int L = Reg<T>::L;
  V out[kPack / 2];
  for (idx m = 0; m < count; ++m) {
    const auto xm = objectOf(x, m);
    const auto ym = objectOf(y, m);
    const auto dm = objectOf(d, m);
    for (idx g0 = 0; g0 < pk.groups; g0 += kHeld) {
      auto block = [&](auto b) {
        constexpr int B = decltype(b)::value;
        V acc[B];
        sums<B>(pk, g0, xm, 0, acc);
        addY<B>(pk, g0, ym, 0, acc);
        for (int j = 0; j < B; ++j) out[g0 + j] = acc[j];
      };
      switch (pk.groups - g0 < kHeld ? int(pk.groups - g0) : kHeld) {
        case 1: block(mv::lanes::Int<1>{}); break;
        case 2: block(mv::lanes::Int<2>{}); break;
        case 3: block(mv::lanes::Int<3>{}); break;
        case 4: block(mv::lanes::Int<4>{}); break;
        case 5: block(mv::lanes::Int<5>{}); break;
        case 6: block(mv::lanes::Int<6>{}); break;
        case 7: block(mv::lanes::Int<7>{}); break;
        default: block(mv::lanes::Int<8>{}); break;
      }
    }
    for (idx g = 0; g < pk.groups; ++g) put(dm, 0, g * L, pk.lanes(g), out[g]);
  }
}

// Whether an h x w matrix (and a y for every object) packs.
template <class T>
constexpr bool packs(idx w, idx h) {
  const idx groups = (h + Reg<T>::L - 1) / Reg<T>::L;
  return groups * (w + 1) <= kPack;
}

template <class A, class X, class Y, class D>
void lanes(const A a, const X& x, const Y& y, const D& d, idx w, idx h, idx count) {
  using T = typename A::value_type;
  using R = Reg<T>;
  using V = typename R::V;
  constexpr int L = R::L;
  constexpr idx es = idx(sizeof(T));
  const idx groups = (h + L - 1) / L;
  alignas(16) V buf[kPack];  // filled before read: no set-up per call
  Pack<T> pk{buf, w, h, groups, nullptr};
  for (idx g = 0; g < groups; ++g) {
    const int n = pk.lanes(g);
    idx k = 0;
    if constexpr (A::contig) {
      // Full groups: blocks of L columns of the group's rows, transposed.
      if (n == L) {
        const char* p = a.addr(0, g * L, 0);
        const idx row = mv::lanes::rowOf(a);
        for (; k + L <= w; k += L) {
          V b[L];
          mv::lanes::staticFor<L>([&](auto i) { b[i] = R::template load<L>(p + decltype(i)::value * row + k * es); });
          R::transpose(b);
          mv::lanes::staticFor<L>([&](auto i) { buf[(k + decltype(i)::value) * groups + g] = b[i]; });
        }
      }
    }
    for (; k < w; ++k) buf[k * groups + g] = gather<T>(n, [&](int i) { return a.addr(0, g * L + i, k); });
  }
  if constexpr (isSingle<Y>) {
    V* ys = buf + w * groups;
    for (idx g = 0; g < groups; ++g) ys[g] = rows(y, 0, g * L, pk.lanes(g));
    pk.ys = ys;
  }
  switch (groups) {
    case 1: objects<1>(pk, x, y, d, count); return;
    case 2: objects<2>(pk, x, y, d, count); return;
    case 3: objects<3>(pk, x, y, d, count); return;
    case 4: objects<4>(pk, x, y, d, count); return;
    case 5: objects<5>(pk, x, y, d, count); return;
    case 6: objects<6>(pk, x, y, d, count); return;
    case 7: objects<7>(pk, x, y, d, count); return;
    case 8: objects<8>(pk, x, y, d, count); return;
    default: heldObjects(pk, x, y, d, count); return;
  }
}

// One object of contiguous elements straight from its pointers (the single
// calls): B groups of rows, each block of L columns transposed from A's rows
// into the groups' terms (float: the products, formed along the rows); sources
// all read before the first store.
template <int B, bool Full, class T>
[[gnu::noinline]] void oneRows(const char* a, idx row, const char* x, const char* y, char* d, idx w, idx h) {
  using R = Reg<T>;
  using V = typename R::V;
  constexpr int L = R::L;
  constexpr idx es = idx(sizeof(T));
  const int last = Full ? L : int(h - (B - 1) * L);  // rows of the last group
  auto rowsOf = [&](int j) { return j + 1 < B ? L : last; };
  V acc[B];
  mv::lanes::staticFor<B>([&](auto j) { acc[j] = R::zero(); });
  idx k = 0;
  for (; k + L <= w; k += L) {
    // Float: the products of L columns formed along the rows, then
    // transposed into terms; double: the columns transposed, times x splat.
    constexpr bool along = sizeof(T) == 4;
    const V xv = R::template load<L>(x + k * es);
    V xs[L];
    if constexpr (!along) mv::lanes::staticFor<L>([&](auto i) { xs[i] = R::splat(x + (k + decltype(i)::value) * es); });
    mv::lanes::staticFor<B>([&](auto jj) {
      constexpr int j = decltype(jj)::value;
      const char* p = a + idx(j * L) * row + k * es;
      V b[L];
      mv::lanes::staticFor<L>([&](auto ii) {
        constexpr int i = decltype(ii)::value;
        if (j + 1 < B || i < last) {
          b[i] = R::template load<L>(p + i * row);
          if constexpr (along) b[i] = b[i] * xv;
        } else {
          b[i] = R::zero();
        }
      });
      R::transpose(b);
      mv::lanes::staticFor<L>([&](auto i) {
        if constexpr (along) acc[j] = acc[j] + b[i];
        else acc[j] = acc[j] + b[i] * xs[i];
      });
    });
  }
  for (; k < w; ++k) {
    const V xs = R::splat(x + k * es);
    mv::lanes::staticFor<B>([&](auto jj) {
      constexpr int j = decltype(jj)::value;
      acc[j] = acc[j] + gather<T>(rowsOf(j), [&](int i) { return a + idx(j * L + i) * row + k * es; }) * xs;
    });
  }
  const VecS<T, true> yv{mut(y), 0, {}}, dv{d, 0, {}};
  mv::lanes::staticFor<B>([&](auto j) { acc[j] = acc[j] + rows(yv, 0, j * L, rowsOf(j)); });
  mv::lanes::staticFor<B>([&](auto j) { put(dv, 0, j * L, rowsOf(j), acc[j]); });
}

// One object whose every element has its own pointer (entry i of a pointer
// array plus its offset): the same groups, column k of a group gathered
// element by element through A's entries; sources all read before the first
// store, each destination entry read when its result is stored.
template <int B, bool Full, class T>
[[gnu::noinline]] void oneRowsP(const void* ppa, idx offA, const void* ppx, idx offX, const void* ppy, idx offY,
                                const void* ppd, idx offD, idx w, idx h) {
  using R = Reg<T>;
  using V = typename R::V;
  constexpr int L = R::L;
  const int last = Full ? L : int(h - (B - 1) * L);
  auto rowsOf = [&](int j) { return j + 1 < B ? L : last; };
  V acc[B];
  mv::lanes::staticFor<B>([&](auto j) { acc[j] = R::zero(); });
  for (idx k = 0; k < w; ++k) {
    const V xs = R::splat(entry(ppx, k) + offX);
    mv::lanes::staticFor<B>([&](auto jj) {
      constexpr int j = decltype(jj)::value;
      acc[j] = acc[j] + gather<T>(rowsOf(j), [&](int i) { return entry(ppa, (j * L + i) * w + k) + offA; }) * xs;
    });
  }
  mv::lanes::staticFor<B>([&](auto jj) {
    constexpr int j = decltype(jj)::value;
    acc[j] = acc[j] + gather<T>(rowsOf(j), [&](int i) { return entry(ppy, j * L + i) + offY; });
  });
  mv::lanes::staticFor<B>([&](auto jj) {
    constexpr int j = decltype(jj)::value;
    T c[L];
    std::memcpy(c, &acc[j], sizeof(c));
    for (int i = 0; i < rowsOf(j); ++i) store<T>(entry(ppd, j * L + i) + offD, c[i]);
  });
}
// One object of contiguous elements, or of element pointers, of at most
// kHeld groups of rows (h <= kRowsHeld<T>): the groups and whether the last
// is full as compile-time values.
template <class T>
constexpr idx kRowsHeld = kHeld * Reg<T>::L;
#define VLKM_GAXPY_GROUPS(CALL)                          \
  switch ((h + Reg<T>::L - 1) / Reg<T>::L * 2 + (h % Reg<T>::L == 0)) { \
    case 2: CALL(1, false); case 3: CALL(1, true);       \
    case 4: CALL(2, false); case 5: CALL(2, true);       \
    case 6: CALL(3, false); case 7: CALL(3, true);       \
    case 8: CALL(4, false); case 9: CALL(4, true);       \
    case 10: CALL(5, false); case 11: CALL(5, true);     \
    case 12: CALL(6, false); case 13: CALL(6, true);     \
    case 14: CALL(7, false); case 15: CALL(7, true);     \
    case 16: CALL(8, false); default: CALL(8, true);     \
  }
template <class T>
[[gnu::noinline]] void one(const char* a, idx row, const char* x, const char* y, char* d, idx w, idx h) {
#define VLKM_GAXPY_ONE(B, F) return oneRows<B, F, T>(a, row, x, y, d, w, h)
  VLKM_GAXPY_GROUPS(VLKM_GAXPY_ONE)
#undef VLKM_GAXPY_ONE
}
template <class T>
[[gnu::noinline]] void oneP(const void* ppa, idx offA, const void* ppx, idx offX, const void* ppy, idx offY,
                            const void* ppd, idx offD, idx w, idx h) {
#define VLKM_GAXPY_ONE(B, F) return oneRowsP<B, F, T>(ppa, offA, ppx, offX, ppy, offY, ppd, offD, w, h)
  VLKM_GAXPY_GROUPS(VLKM_GAXPY_ONE)
#undef VLKM_GAXPY_ONE
}
#undef VLKM_GAXPY_GROUPS

}  // namespace general

// General path: in lanes where A packs, else element by element. Operands of
// pointers per element that step evenly take the standard form's lanes.
template <class A, class X, class Y, class D>
[[gnu::noinline]] void generalPath(A a, X x, Y y, D d, idx w, idx h, idx count) {
  using T = typename A::value_type;
  using mv::lanes::Standard;
  if (count < 1) return;
  if (!general::packs<T>(w, h)) return generalScalar(a, x, y, d, w, h, count);
  if constexpr (!std::is_same_v<Standard<X>, X> && !std::is_same_v<Standard<Y>, Y> &&
                !std::is_same_v<Standard<D>, D>) {
    Standard<X> sx;
    Standard<Y> sy;
    Standard<D> sd;
    if (mv::lanes::standard(x, w, sx) && mv::lanes::standard(y, h, sy) && mv::lanes::standard(d, h, sd))
      return general::lanes(a, sx, sy, sd, w, h, count);
  }
  // Dense element planes: across the objects, each sum from +0, y last.
  const idx done = mv::planes::run(mv::planes::Rule::Far, a, x, y, d, w, h, count, [&](idx m0, idx n) {
    general::lanes(a, x.at(m0), y.at(m0), d.at(m0), w, h, n);
  });
  if (done < count) general::lanes(a, x.at(done), y.at(done), d.at(done), w, h, count - done);
}

// The size path of order n if there is one (orders N to 6 tried in turn).
template <Sum S, int N, class A, class X, class Y, class D>
bool sizePathOf(idx n, const A& a, const X& x, const Y& y, const D& d, idx count) {
  if (n == N) {
    sizePath<S, N>(a, x, y, d, count);
    return true;
  }
  if constexpr (N < 6) return sizePathOf<S, N + 1>(n, a, x, y, d, count);
  return false;
}

// Path choice: the size path of order N when the matrix is N x N, 3 <= N <= 6,
// and order 2 unrolled in the general path's sums (which, as the size paths,
// reads A and a y for every object once per call).
template <Sum S, class A, class X, class Y, class D>
VlkStatusCode run(const A& a, const X& x, const Y& y, const D& d, idx w, idx h, idx count) {
  if (w == 2 && h == 2) sizePath<Sum::Zero, 2>(a, x, y, d, count);
  else if (w != h || !sizePathOf<S, 3>(w, a, x, y, d, count)) generalPath(a, x, y, d, w, h, count);
  return vlkStatusOk;
}

// Scheme of the contiguous-element size paths by element type.
template <class T>
constexpr Sum contigSum() {
  return sizeof(T) == 4 ? Sum::Split : Sum::Pair;
}

// ---- aligned float path with one addend vector ------------------------------
// Taken when every x_m and dst_m starts on a 16-byte boundary and the run holds
// at least 12 vectors; what it changes is the bracketing: orders 4 and 5 sum
// pairs in ascending k, ((p0 + p1) + (p2 + p3)) [+ p4], order 6
// (((p0 + p1) + p4) + ((p2 + p3) + p5)); y last. Rows move in lanes as on the
// other contiguous paths.
using MatF = Single<MatS<float, true>>;
using VecF = VecS<float, true>;
inline void ownGaxpy_mvav_32f_Contig_4x4(const MatF& a, const VecF& x, const Single<VecF>& y, const VecF& d, idx count) {
  sizePath<Sum::Pair, 4>(a, x, y, d, count);
}
inline void ownGaxpy_mvav_32f_Contig_5x5(const MatF& a, const VecF& x, const Single<VecF>& y, const VecF& d, idx count) {
  sizePath<Sum::Pair, 5>(a, x, y, d, count);
}
inline void ownGaxpy_mvav_32f_Contig_6x6(const MatF& a, const VecF& x, const Single<VecF>& y, const VecF& d, idx count) {
  sizePath<Sum::Quad, 6>(a, x, y, d, count);
}

inline bool on16(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % 16 == 0; }

// Contiguous float kernel with one addend vector, standard layout: the aligned
// path for orders 4 to 6 over at least 12 aligned vectors, else the scheme of
// the other contiguous kernels.
inline VlkStatusCode runOneAddendFloat(const MatF& a, const VecF& x, const Single<VecF>& y, const VecF& d, idx w, idx h,
                                       idx count) {
  const bool aligned =
      w == h && w >= 4 && w <= 6 && count >= 12 && on16(x.base) && x.obj % 16 == 0 && on16(d.base) && d.obj % 16 == 0;
  if (!aligned) return run<Sum::Split>(a, x, y, d, w, h, count);
  if (w == 4)
    ownGaxpy_mvav_32f_Contig_4x4(a, x, y, d, count);
  else if (w == 5)
    ownGaxpy_mvav_32f_Contig_5x5(a, x, y, d, count);
  else
    ownGaxpy_mvav_32f_Contig_6x6(a, x, y, d, count);
  return vlkStatusOk;
}

}  // namespace gaxpy
}  // namespace vlkm
