// Square products of a fixed order N (3 to 6) in packed arithmetic. Each
// lane does the scalar operations of its own element in the scalar order, so
// the bits are those of the scalar sums; which sum an element takes is a
// property of its row (Sum: from the first product, from +0, or the even/odd
// split), given by the kernel kind.
//
// One object at a time (squareRun), a row of C is a few registers of lanes
// along its columns:
//   row i of C = sum over k of [a(i,k) in every lane] * [row k of B].
// How the operands are reached depends on their accessors:
//   B   dense rows: row k loaded as it lies; read transposed from dense rows:
//       stored rows loaded and transposed in registers, 4x4 (2x2) at a time;
//       otherwise gathered element by element. B is read whole first, but
//       where the result lies apart from it (directB) its rows are read as
//       the sums need them.
//   A   a(i,k) broadcast: from a load of the element (double) or of its row
//       (float). A plain A is read row by row, a transposed or single A whole
//       first (see RowsA).
//   C   dense rows: stored as exact-width segments; otherwise lane by lane.
// So every source element a result may overwrite is read before that result
// is stored, and no access touches a byte outside the elements (a 3-float row
// moves as 8 + 4 bytes).
//
// Pointer-per-element operands have their N*N element pointers read once per
// run. When every array among them has its objects next to each other
// (ObjStride the element size), objects go L at a time across the lanes
// (acrossRun; one A by an array of B with a separate result, one column of
// C at a time over all objects: columnRun; an array of A by one B with a
// separate result, one row of C at a time over blocks of objects: rowRun;
// order-6 arrays by arrays with a separate result, a tile of C at a time over
// a block of objects: tileRun;
// arrays by arrays whose element arrays crowd the same cache sets, through
// copies on the stack block by block: stagedRun); when every one describes
// dense rows, they run as dense rows, each row at its own pointer.
#pragma once

#include <smmintrin.h>

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "frame/access.h"
#include "frame/listed.h"
#include "frame/simd.h"

namespace vlkm {
namespace prod {

// Loops over the orders, lanes and segments below run a handful of times and
// are unrolled completely, so their indices are constants (lane selections
// and segment widths fold to single instructions).
#define VLKM_UNROLL _Pragma("GCC unroll 64")

// Segments of lanes covering N columns: `full` of L lanes, then one of `rem`
// lanes if N is not a multiple of L.
template <int N, class T>
struct Segs {
  static constexpr int L = Simd<T>::lanes;
  static constexpr int full = N / L, rem = N % L, count = full + (rem != 0);
};
// f(s, w) for segment s = 0 ... count-1 of width w, the width a constant at
// each call.
template <int N, class T, class F>
__attribute__((always_inline)) inline void eachSegment(F&& f) {
  using G = Segs<N, T>;
  VLKM_UNROLL for (int s = 0; s < G::full; ++s) f(s, G::L);
  if constexpr (G::rem != 0) f(G::full, G::rem);
}

// ---- the sum of one element -------------------------------------------------------------
enum class Sum {
  FromFirst,  // p0 + p1 + ... + p(N-1)
  FromZero,   // +0 + p0 + p1 + ... + p(N-1)
  EvenOdd,    // (+0 + p0 + p2 + ...) + (+0 + p1 + p3 + ...), then + p(N-1) if N is odd
};

// ---- operand views ----------------------------------------------------------------------
// Stored rows whose elements lie next to each other.
template <class X>
struct DenseRows : std::false_type {};
template <class T>
struct DenseRows<MatS<T, true>> : std::true_type {};
template <class T>
struct DenseRows<MatL<T, true>> : std::true_type {};
template <class A>
struct DenseRows<Single<A>> : DenseRows<A> {};
template <class X>
constexpr bool denseRows = DenseRows<X>::value;

template <class X>
struct IsTrans : std::false_type {};
template <class A>
struct IsTrans<Trans<A>> : std::true_type {};

// Dense stored rows, read as they are (Plain) or transposed (Trans).
template <class X>
struct Stored {
  static constexpr bool dense = denseRows<X>, trans = false;
};
template <class A>
struct Stored<Trans<A>> {
  static constexpr bool dense = denseRows<A>, trans = true;
};

// A pointer-per-element operand of a square order N with its element
// pointers read once (frame/listed.h): element (m, r, c) at e[r*N + c] + m*obj.
template <class T, int N>
using MatPN = ListedMatP<T, N, N>;

template <int N, class X>
struct Resolved {
  using type = X;
  static const X& of(const X& x) { return x; }
};
template <int N, class T>
struct Resolved<N, MatP<T>> {
  using type = MatPN<T, N>;
  static type of(const MatP<T>& x) { return listed<N, N>(x); }
};
template <int N, class A>
struct Resolved<N, Trans<A>> {
  using type = Trans<typename Resolved<N, A>::type>;
  static type of(const Trans<A>& x) { return type{Resolved<N, A>::of(x.a)}; }
};
template <int N, class A>
struct Resolved<N, Single<A>> {
  using type = Single<typename Resolved<N, A>::type>;
  static type of(const Single<A>& x) { return type{Resolved<N, A>::of(x.a)}; }
};
template <int N, class X>
typename Resolved<N, X>::type resolved(const X& x) {
  return Resolved<N, X>::of(x);
}

// A pointer-per-element operand whose element pointers describe rows of
// elements next to each other (p[r][c] = p[r][0] + c * sizeof(T)): its rows
// move as dense rows. Element (m, r, c) at row[r] + m*obj + c*sizeof(T).
// lo and hi bound the bytes of object 0's rows: the lowest row pointer and
// one past the end of the highest row.
template <class T, int N>
struct MatRowsN {
  using value_type = T;
  static constexpr bool contig = true;
  char* row[N];
  idx obj;
  std::uintptr_t lo, hi;
  char* addr(idx m, idx r, idx c) const { return row[r] + m * obj + c * idx(sizeof(T)); }
  T ld(idx m, idx r, idx c) const { return load<T>(addr(m, r, c)); }
  void st(idx m, idx r, idx c, T v) const { store<T>(addr(m, r, c), v); }
};
template <class T, int N>
struct DenseRows<MatRowsN<T, N>> : std::true_type {};

template <class T, int N>
bool denseRowsOf(const MatPN<T, N>& x) {
  for (int r = 0; r < N; ++r)
    for (int c = 1; c < N; ++c)
      if (reinterpret_cast<std::uintptr_t>(x.e[r * N + c]) !=
          reinterpret_cast<std::uintptr_t>(x.e[r * N]) + std::uintptr_t(c) * sizeof(T))
        return false;
  return true;
}
template <class T, int N>
MatRowsN<T, N> rowsOf(const MatPN<T, N>& x) {
  MatRowsN<T, N> r;
  for (int i = 0; i < N; ++i) r.row[i] = x.e[i * N];
  r.obj = x.obj;
  r.lo = r.hi = reinterpret_cast<std::uintptr_t>(r.row[0]);
  for (int i = 1; i < N; ++i) {
    const std::uintptr_t p = reinterpret_cast<std::uintptr_t>(r.row[i]);
    r.lo = p < r.lo ? p : r.lo;
    r.hi = p > r.hi ? p : r.hi;
  }
  r.hi += std::uintptr_t(N) * sizeof(T);
  return r;
}

// The pointer-per-element operands of a run, seen through Trans<> and
// Single<>: IsPN whether an operand is one, allP(x, f) whether f holds for
// each (f(leaf, single)), mapP(x, f) the operand with each leaf replaced by
// f(leaf).
template <class X>
struct IsPN : std::false_type {};
template <class T, int N>
struct IsPN<ListedMatP<T, N, N>> : std::true_type {};
template <class A>
struct IsPN<Trans<A>> : IsPN<A> {};
template <class A>
struct IsPN<Single<A>> : IsPN<A> {};
template <class X, class F>
bool allP(const X& x, F f, bool single = false) {
  if constexpr (IsPN<X>::value) return f(x, single);
  else return (void)x, (void)f, (void)single, true;
}
template <class A, class F>
bool allP(const Trans<A>& x, F f, bool single = false) {
  return allP(x.a, f, single);
}
template <class A, class F>
bool allP(const Single<A>& x, F f, bool = false) {
  return allP(x.a, f, true);
}
template <class X, class F>
auto mapP(const X& x, F f) {
  if constexpr (IsPN<X>::value) return f(x);
  else return x;
}
template <class A, class F>
auto mapP(const Trans<A>& x, F f) {
  return trans(mapP(x.a, f));
}
template <class A, class F>
auto mapP(const Single<A>& x, F f) {
  return single(mapP(x.a, f));
}

// Object m of an operand as an accessor of its own, read at object 0: its
// address computed once (for a pointer-per-object operand, its pointer read
// once), so the stores of a result do not make the kernel fetch it again.
template <class T, int N>
struct MatPNAt {
  using value_type = T;
  static constexpr bool contig = false;
  const MatPN<T, N>* e;
  idx shift;
  char* addr(idx, idx r, idx c) const { return e->e[r * N + c] + shift; }
  T ld(idx m, idx r, idx c) const { return load<T>(addr(m, r, c)); }
  void st(idx m, idx r, idx c, T v) const { store<T>(addr(m, r, c), v); }
};
template <class T, bool C>
MatS<T, C> objectAt(const MatS<T, C>& x, idx m) {
  return objectView(x, m);
}
template <class T, bool C>
MatS<T, C> objectAt(const MatL<T, C>& x, idx m) {
  return objectView(x, m);
}
template <class T, int N>
MatPNAt<T, N> objectAt(const ListedMatP<T, N, N>& x, idx m) {
  return MatPNAt<T, N>{&x, m * x.obj};
}
template <class T, int N>
struct MatRowsNAt {
  using value_type = T;
  static constexpr bool contig = true;
  const MatRowsN<T, N>* e;
  idx shift;
  char* addr(idx, idx r, idx c) const { return e->row[r] + shift + c * idx(sizeof(T)); }
  T ld(idx m, idx r, idx c) const { return load<T>(addr(m, r, c)); }
  void st(idx m, idx r, idx c, T v) const { store<T>(addr(m, r, c), v); }
};
template <class T, int N>
struct DenseRows<MatRowsNAt<T, N>> : std::true_type {};
template <class T, int N>
MatRowsNAt<T, N> objectAt(const MatRowsN<T, N>& x, idx m) {
  return MatRowsNAt<T, N>{&x, m * x.obj};
}
template <class A>
auto objectAt(const Single<A>& x, idx) {
  return objectAt(x.a, 0);
}
template <class A>
auto objectAt(const Trans<A>& x, idx m) {
  return trans(objectAt(x.a, m));
}

// ---- sources of one object in registers ---------------------------------------------------
// v[k][s]: lanes s*L ... of row k of B.
template <int N, class T>
struct RowsB {
  using S = Simd<T>;
  using G = Segs<N, T>;
  typename S::V v[N][G::count];

  template <class B>
  void load(const B& b, idx m) {
    constexpr int L = G::L;
    if constexpr (!Stored<B>::dense) {
      VLKM_UNROLL for (int k = 0; k < N; ++k) eachSegment<N, T>([&](int s, int w) {
        v[k][s] = S::gather(w, [&](int l) { return b.ld(m, k, s * L + l); });
      });
    } else if constexpr (!Stored<B>::trans) {
      VLKM_UNROLL for (int k = 0; k < N; ++k)
        eachSegment<N, T>([&](int s, int w) { v[k][s] = S::load(b.addr(m, k, s * L), w); });
    } else {
      // Stored row j of B is column j of B: tiles of L stored rows (one
      // segment of columns) by L stored columns, transposed in registers.
      eachSegment<N, T>([&](int s, int w) {
        eachSegment<N, T>([&](int q, int kw) {
          const int k0 = q * L;
          typename S::V t[L];
          VLKM_UNROLL for (int l = 0; l < L; ++l) t[l] = l < w ? S::load(b.addr(m, k0, s * L + l), kw) : S::zero();
          S::transpose(t);
          VLKM_UNROLL for (int k = 0; k < kw; ++k) v[k0 + k][s] = t[k];
        });
      });
    }
  }
};

// a(i,k) in every lane, row by row. A plain A (not transposed, not single) is
// read one row at a time, just before the row of C that needs it: that keeps
// a result written over A right, since row i of C overwrites only row i of A.
// A transposed or single A is read whole first (all()): a single A as the
// broadcasts of all its elements, made once for the run; a transposed dense A
// as its stored rows, broadcast lane by lane as the rows of C need them; any
// other as broadcasts. row() takes row i from there.
template <int N, class T, class A>
struct RowsA {
  using S = Simd<T>;
  using V = typename S::V;
  using G = Segs<N, T>;
  static constexpr int L = G::L;
  static constexpr bool byRow = !isSingle<A> && !Stored<A>::trans;
  static constexpr bool keepRows = !byRow && !isSingle<A> && Stored<A>::dense && L == 4;
  static constexpr bool keepElems = !byRow && !isSingle<A> && Stored<A>::dense && L == 2;
  // Stored rows (keepRows) or broadcasts (otherwise) of the whole of A.
  V v[byRow || keepElems ? 1 : N][keepRows ? G::count : N];
  T e[keepElems ? N : 1][N];

  // Broadcasts of row i of a plain A, read from x (the accessor of one object).
  template <class X>
  static void read(const X& x, int i, V (&out)[N]) {
    if constexpr (!Stored<X>::dense) {
      VLKM_UNROLL for (int k = 0; k < N; ++k) out[k] = S::bcast(x.ld(0, i, k));
    } else if constexpr (L == 2) {
      VLKM_UNROLL for (int k = 0; k < N; ++k) out[k] = S::bcast(vlkm::load<T>(x.addr(0, i, k)));
    } else {
      V row[G::count];
      eachSegment<N, T>([&](int s, int w) { row[s] = S::load(x.addr(0, i, s * L), w); });
      VLKM_UNROLL for (int k = 0; k < N; ++k) out[k] = S::dup(row[k / L], k % L);
    }
  }
  template <class X>
  void all(const X& x) {
    if constexpr (keepElems) {
      VLKM_UNROLL for (int i = 0; i < N; ++i) VLKM_UNROLL for (int k = 0; k < N; ++k) e[i][k] = x.ld(0, i, k);
    } else if constexpr (keepRows) {
      // Stored row r (column r of A when A is read transposed).
      VLKM_UNROLL for (int r = 0; r < N; ++r) eachSegment<N, T>([&](int s, int w) {
        v[r][s] = S::load(Stored<X>::trans ? x.addr(0, s * L, r) : x.addr(0, r, s * L), w);
      });
    } else if constexpr (!byRow) {
      VLKM_UNROLL for (int i = 0; i < N; ++i) VLKM_UNROLL for (int k = 0; k < N; ++k) v[i][k] = S::bcast(x.ld(0, i, k));
    }
  }
  // Row i of A when the result cannot overwrite A: read from memory whatever
  // A's form (a dense double A, broadcast element by element).
  template <class X>
  void rowApart(const X& x, int i, V (&out)[N]) const {
    if constexpr (!isSingle<A> && Stored<X>::dense && L == 2) {
      VLKM_UNROLL for (int k = 0; k < N; ++k) out[k] = S::bcast(vlkm::load<T>(x.addr(0, i, k)));
    } else {
      row(x, i, out);
    }
  }
  // a(i,k) alone, as row() would give it.
  template <class X>
  V elem(const X& x, int i, int k) const {
    if constexpr (byRow) {
      return S::bcast(x.ld(0, i, k));
    } else if constexpr (keepElems) {
      return S::bcast(e[i][k]);
    } else {
      static_assert(!keepRows, "a(i,k) alone is taken from broadcasts or elements");
      return v[i][k];
    }
  }
  template <class X>
  void row(const X& x, int i, V (&out)[N]) const {
    if constexpr (byRow) {
      read(x, i, out);
    } else if constexpr (keepElems) {
      VLKM_UNROLL for (int k = 0; k < N; ++k) out[k] = S::bcast(e[i][k]);
    } else if constexpr (keepRows && Stored<X>::trans) {
      VLKM_UNROLL for (int k = 0; k < N; ++k) out[k] = S::dup(v[k][i / L], i % L);
    } else if constexpr (keepRows) {
      VLKM_UNROLL for (int k = 0; k < N; ++k) out[k] = S::dup(v[i][k / L], k % L);
    } else {
      VLKM_UNROLL for (int k = 0; k < N; ++k) out[k] = v[i][k];
    }
  }
};

// The running sum of one row segment of C, fed the products p(k) in
// increasing k; value() is the element sum of its row's scheme, each lane
// doing the scalar operations in the scalar order.
template <int N, class T>
struct RowSum {
  using S = Simd<T>;
  using V = typename S::V;
  Sum r;
  V s = S::zero(), e = S::zero(), o = S::zero();
  void add(int k, V p) {
    if (r == Sum::FromFirst) {
      s = k == 0 ? p : S::add(s, p);
    } else if (r == Sum::FromZero) {
      s = S::add(s, p);
    } else if (k < N / 2 * 2) {
      if (k % 2 == 0) e = S::add(e, p);
      else o = S::add(o, p);
      if (k == N / 2 * 2 - 1) s = S::add(e, o);
    } else {
      s = S::add(s, p);  // the last product of an odd N
    }
  }
  V value() const { return s; }
  // Holds the sums fed up to product k where they are: an empty instruction
  // that takes and gives them, so the products of step k are added before
  // those of step k + 1 are formed. Without it the compiler formed the sums
  // of a group of rows one after the other, every loaded register of B held
  // meanwhile (and spilled).
  void pin(int k) {
    if (r == Sum::EvenOdd && k < N / 2 * 2 - 1) {
      e = held(e);
      o = held(o);
    } else {
      s = held(s);
    }
  }
  static V held(V x) {
    asm volatile("" : "+x"(x));
    return x;
  }
};

template <class C, class V>
inline void storeSegment(const C& c, idx i, int j0, int w, V v) {
  using T = typename C::value_type;
  if constexpr (Stored<C>::dense) {
    Simd<T>::store(c.addr(0, i, j0), w, v);
  } else {
    VLKM_UNROLL for (int l = 0; l < w; ++l) c.st(0, i, j0 + l, Simd<T>::lane(v, l));
  }
}

// Rows of C formed together, each register of B loaded once for all of them:
// two for the float orders 5 and 6 with B read transposed (its tiles live on
// the stack), one otherwise (measured).
template <int N, class T, class B>
constexpr int rowGroup = N >= 5 && sizeof(T) == 4 && Stored<B>::trans ? 2 : 1;

// Where the result cannot overwrite A (the byte ranges of the object's result
// and A are apart, tested per object), the double kernels read a transposed A
// element by element as its rows of C need it, as they read a plain A,
// instead of holding all of it first.
// Operands whose objects are each one block of memory addressed by row and
// element strides (standard and pointer-per-object layouts).
template <class X>
struct Blocked : std::false_type {};
template <class T, bool C>
struct Blocked<MatS<T, C>> : std::true_type {};
template <class T, bool C>
struct Blocked<MatL<T, C>> : std::true_type {};
template <class X>
struct Blocked<Trans<X>> : Blocked<X> {};
// Operands whose rows lie each at a pointer of its own (rows of element
// pointers), every object's rows one object stride from the last object's.
template <class X>
struct RowListed : std::false_type {};
template <class T, int N>
struct RowListed<MatRowsN<T, N>> : std::true_type {};
template <class X>
struct RowListed<Trans<X>> : RowListed<X> {};
// Operands whose objects' bytes are bounded by span() below.
template <class X>
constexpr bool spanned = Blocked<X>::value || RowListed<X>::value;
template <int N, class T, class A, class C>
constexpr bool apartA =
    sizeof(T) == 8 && !isSingle<A> && Stored<A>::dense && Stored<A>::trans && spanned<A> && spanned<C>;

// First and one-past-last byte of an object view of a Blocked operand; for
// rows at their own pointers, from the lowest row to the end of the highest
// (a bound: the rows need not fill it).
template <int N, class X>
std::pair<std::uintptr_t, std::uintptr_t> span(const X& x) {
  using T = typename X::value_type;
  return {reinterpret_cast<std::uintptr_t>(x.addr(0, 0, 0)),
          reinterpret_cast<std::uintptr_t>(x.addr(0, N - 1, N - 1)) + sizeof(T)};
}
template <int N, class T, int M>
std::pair<std::uintptr_t, std::uintptr_t> span(const MatRowsNAt<T, M>& x) {
  const std::uintptr_t shift = std::uintptr_t(x.shift);
  return {x.e->lo + shift, x.e->hi + shift};
}
template <int N, class X>
std::pair<std::uintptr_t, std::uintptr_t> span(const Trans<X>& x) {
  return span<N>(x.a);
}
template <int N, class X, class Y>
bool apart(const X& x, const Y& y) {
  const auto [x0, x1] = span<N>(x);
  const auto [y0, y1] = span<N>(y);
  return x1 <= y0 || y1 <= x0;
}

// Where the result cannot overwrite B (tested per object), the order-6
// double kernels read B's rows from memory as the sums need them instead of
// holding all of B (18 registers, more than there are), and form three rows
// of C together, so each load of B serves three rows and each broadcast of A
// three segments (nine sums in registers). A plain A is then read from memory
// too and must lie apart from the result as well; a transposed A follows
// apartA. (With a single A, held as broadcasts for the run, this measured no
// faster: those products keep the road below.) Rows at pointers of their own
// (RowListed) take the same road, each row read at its pointer, the result
// apart by the bounds of span().
template <int N, class T, class A, class B, class C>
constexpr bool directB = sizeof(T) == 8 && N == 6 && !isSingle<A> && !isSingle<B> && Stored<B>::dense &&
                         !Stored<B>::trans && spanned<A> && spanned<B> && spanned<C>;
constexpr int kDirectRows = 3;

// One object: the rows of C from A and B (sources read as RowsA and RowsB
// say, or as apartA allows when Apart; B as directB allows when DirectB).
template <int N, class Sums, bool Apart, bool DirectB, class A, class B, class C, class T, class AM, class BM,
          class CM>
__attribute__((always_inline)) inline void squareObject(RowsA<N, T, A>& av, RowsB<N, T>& bv, const AM& am,
                                                        const BM& bm, const CM& cm) {
  using S = Simd<T>;
  using V = typename S::V;
  constexpr int R = rowGroup<N, T, B>, L = Segs<N, T>::L;
  constexpr bool directA = Apart && apartA<N, T, A, C>;
  if constexpr (!isSingle<A> && !directA) av.all(am);
  if constexpr (DirectB) {
    using G = Segs<N, T>;
    constexpr int D = kDirectRows;
    // Row k of B at bk, advanced by one row stride per k (an opaque value,
    // so the row addresses are not formed and kept one by one); rows at
    // pointers of their own are taken at theirs.
    constexpr bool bStride = Blocked<B>::value, aStride = Blocked<A>::value;
    const idx brow = bStride ? bm.addr(0, 1, 0) - bm.addr(0, 0, 0) : 0;
    // A dense A read from memory the same way: a plain A from one pointer per
    // row of the group (a(i,k) k elements on), a transposed A from one pointer
    // to the group's elements of column k, advanced by a stored row per k
    // (with stored rows at pointers of their own, from stored row k).
    constexpr bool aMem = Stored<A>::dense && (RowsA<N, T, A>::byRow || directA);
    constexpr idx es = idx(sizeof(T));
    VLKM_UNROLL for (int i0 = 0; i0 < N; i0 += D) {
      const int rows = N - i0 < D ? N - i0 : D;
      const char* bk = bm.addr(0, 0, 0);
      const char* ap[D] = {};
      idx astep = 0;
      if constexpr (aMem) {
        if constexpr (Stored<A>::trans) {
          if constexpr (aStride) {
            ap[0] = am.addr(0, i0, 0);
            astep = am.addr(0, 0, 1) - am.addr(0, 0, 0);
          }
        } else {
          VLKM_UNROLL for (int r = 0; r < rows; ++r) {
            ap[r] = am.addr(0, i0 + r, 0);
            asm("" : "+r"(ap[r]));
          }
        }
      }
      RowSum<N, T> acc[D][G::count];
      VLKM_UNROLL for (int r = 0; r < rows; ++r) VLKM_UNROLL for (int s = 0; s < G::count; ++s) acc[r][s].r =
          Sums::of(N, i0 + r);
      VLKM_UNROLL for (int k = 0; k < N; ++k) {
        V ak[D];
        VLKM_UNROLL for (int r = 0; r < rows; ++r) {
          if constexpr (aMem && Stored<A>::trans && aStride) ak[r] = S::bcast(vlkm::load<T>(ap[0] + r * es));
          else if constexpr (aMem && Stored<A>::trans) ak[r] = S::bcast(vlkm::load<T>(am.addr(0, i0 + r, k)));
          else if constexpr (aMem) ak[r] = S::bcast(vlkm::load<T>(ap[r] + k * es));
          else ak[r] = av.elem(am, i0 + r, k);
        }
        if constexpr (aMem && Stored<A>::trans && aStride) {
          ap[0] += astep;
          asm("" : "+r"(ap[0]));
        }
        const char* const bkRow = bStride ? bk : bm.addr(0, k, 0);
        eachSegment<N, T>([&](int s, int w) {
          const V b = S::load(bkRow + s * L * idx(sizeof(T)), w);
          VLKM_UNROLL for (int r = 0; r < rows; ++r) acc[r][s].add(k, S::mul(ak[r], b));
        });
        if constexpr (bStride) {
          bk += brow;
          asm("" : "+r"(bk));
        }
        VLKM_UNROLL for (int r = 0; r < rows; ++r) VLKM_UNROLL for (int s = 0; s < G::count; ++s) acc[r][s].pin(k);
      }
      VLKM_UNROLL for (int r = 0; r < rows; ++r) eachSegment<N, T>(
          [&](int s, int w) { storeSegment(cm, i0 + r, s * L, w, acc[r][s].value()); });
    }
    return;
  }
  if constexpr (!isSingle<B>) bv.load(bm, 0);
  VLKM_UNROLL for (int i0 = 0; i0 < N; i0 += R) {
    const int rows = N - i0 < R ? N - i0 : R;
    V ai[R][N];
    VLKM_UNROLL for (int r = 0; r < rows; ++r) {
      if constexpr (directA) av.rowApart(am, i0 + r, ai[r]);
      else av.row(am, i0 + r, ai[r]);
    }
    eachSegment<N, T>([&](int s, int w) {
      RowSum<N, T> acc[R];
      VLKM_UNROLL for (int r = 0; r < rows; ++r) acc[r].r = Sums::of(N, i0 + r);
      VLKM_UNROLL for (int k = 0; k < N; ++k) {
        const V bk = bv.v[k][s];
        VLKM_UNROLL for (int r = 0; r < rows; ++r) acc[r].add(k, S::mul(ai[r][k], bk));
      }
      VLKM_UNROLL for (int r = 0; r < rows; ++r) storeSegment(cm, i0 + r, s * L, w, acc[r].value());
    });
  }
}

// C_m = A_m * B_m for m in [first, count); Sums::of(N, i) is the sum of row i.
template <int N, class Sums, class A, class B, class C>
void squareRun(const A& a0, const B& b0, const C& c0, idx count, idx first = 0) {
  // Local copies: the stores of the results cannot change them, so their
  // fields stay in registers.
  const A a = a0;
  const B b = b0;
  const C c = c0;
  using T = typename C::value_type;
  RowsA<N, T, A> av;
  RowsB<N, T> bv;
  if constexpr (isSingle<A>) av.all(objectAt(a, 0));
  if constexpr (isSingle<B>) bv.load(objectAt(b, 0), 0);
  if (first >= count) return;
  // The views of object m + 1 are taken before the stores of object m (for a
  // pointer-per-object operand, its pointer is read then), so they never wait
  // for those stores.
  auto an = objectAt(a, first);
  auto bn = objectAt(b, first);
  auto cn = objectAt(c, first);
  for (idx m = first; m < count; ++m) {
    const auto am = an;
    const auto bm = bn;
    const auto cm = cn;
    if (m + 1 < count) {
      an = objectAt(a, m + 1);
      bn = objectAt(b, m + 1);
      cn = objectAt(c, m + 1);
    }
    if constexpr (directB<N, T, A, B, C>) {
      if (apart<N>(bm, cm)) {
        if constexpr (RowsA<N, T, A>::byRow) {
          if (apart<N>(am, cm)) {
            squareObject<N, Sums, true, true, A, B, C>(av, bv, am, bm, cm);
            continue;
          }
        } else {
          if constexpr (apartA<N, T, A, C>) {
            if (apart<N>(am, cm)) {
              squareObject<N, Sums, true, true, A, B, C>(av, bv, am, bm, cm);
              continue;
            }
          }
          squareObject<N, Sums, false, true, A, B, C>(av, bv, am, bm, cm);
          continue;
        }
      }
    }
    if constexpr (apartA<N, T, A, C>) {
      if (apart<N>(am, cm)) {
        squareObject<N, Sums, true, false, A, B, C>(av, bv, am, bm, cm);
        continue;
      }
    }
    squareObject<N, Sums, false, false, A, B, C>(av, bv, am, bm, cm);
  }
}

// Lanes across objects: for pointer-per-element operands whose objects lie
// next to each other (every array operand's ObjStride the element size), lane
// l holds object m + l, and every element position of L objects moves as one
// packed load or store. Each lane does the scalar operations of its own
// element, in its row's order, so the bits are those of the one-object path.
// All sources of the L objects are read before their first result is stored.
// Returns the number of objects done (a multiple of L); the rest are left.
// Out of line, one body for the run and for the blocks tileRun hands back,
// so both pass on the same NaN payloads.
template <int N, class Sums, class A, class B, class C>
__attribute__((noinline)) idx acrossRun(const A& a0, const B& b0, const C& c0, idx count) {
  const A a = a0;  // local: the element pointers stay unaffected by the stores
  const B b = b0;
  const C c = c0;
  using T = typename C::value_type;
  using S = Simd<T>;
  using V = typename S::V;
  constexpr int L = S::lanes;
  // As in squareRun: B whole before the first store, a plain A row by row
  // (row i of C overwrites only row i of A), a transposed or single A whole.
  constexpr bool byRow = !isSingle<A> && !IsTrans<A>::value;
  const idx done = count / L * L;
  V va[byRow ? 1 : N][N], vb[N][N];
  const auto element = [&](const auto& x, idx m, int r, int q) {
    if constexpr (isSingle<std::decay_t<decltype(x)>>) return S::bcast(x.ld(0, r, q));
    else return S::load(x.addr(m, r, q), L);
  };
  const auto whole = [&](const auto& x, idx m, V(&v)[byRow ? 1 : N][N]) {
    VLKM_UNROLL for (int r = 0; r < N; ++r) VLKM_UNROLL for (int q = 0; q < N; ++q) v[r][q] = element(x, m, r, q);
  };
  if constexpr (!byRow && isSingle<A>) whole(a, 0, va);
  if constexpr (isSingle<B>) VLKM_UNROLL for (int k = 0; k < N; ++k) VLKM_UNROLL for (int j = 0; j < N; ++j)
    vb[k][j] = element(b, 0, k, j);
  for (idx m = 0; m < done; m += L) {
    if constexpr (!isSingle<B>) VLKM_UNROLL for (int k = 0; k < N; ++k) VLKM_UNROLL for (int j = 0; j < N; ++j)
      vb[k][j] = element(b, m, k, j);
    if constexpr (!byRow && !isSingle<A>) whole(a, m, va);
    VLKM_UNROLL for (int i = 0; i < N; ++i) {
      V ai[N];
      VLKM_UNROLL for (int k = 0; k < N; ++k) {
        if constexpr (byRow) ai[k] = element(a, m, i, k);
        else ai[k] = va[i][k];
      }
      VLKM_UNROLL for (int j = 0; j < N; ++j) {
        RowSum<N, T> acc{Sums::of(N, i)};
        VLKM_UNROLL for (int k = 0; k < N; ++k) acc.add(k, S::mul(ai[k], vb[k][j]));
        S::store(c.addr(m, i, j), L, acc.value());
      }
    }
  }
  return done;
}

// ---- long runs across objects, one result position at a time ----------------------------
// acrossRun meets every element array of the three operands (3*N*N streams)
// for every group of L objects; once the arrays outgrow the caches, that many
// interleaved streams run at about half the memory speed of the standard
// layout's three. Long runs therefore go in blocks of kPositionBlock objects,
// and in each block one result position (i, j) at a time over all its
// objects: row i of A, column j of B and element (i, j) of C, 2N + 1 streams,
// the block's rows of A and columns of B met again from the caches. Each lane
// still does the scalar operations of its element in its row's order, so the
// bits are those of acrossRun. The results are stored before the other
// sources of their objects are read, so this order is taken only where the
// result's element arrays are apart from every source element and from each
// other (positionsApart); otherwise acrossRun.
constexpr idx kPositionBlock = 2048;
// Bytes of sources and result from which a run counts as long.
constexpr idx kPositionBytes = idx(8) << 20;

// The pointer-per-element leaf of an operand seen through Trans<> and Single<>.
template <class T, int N>
const ListedMatP<T, N, N>& leafP(const ListedMatP<T, N, N>& x) {
  return x;
}
template <class T, int N>
const ListedMatP<T, N, N>& leafP(const Single<ListedMatP<T, N, N>>& x) {
  return x.a;
}
template <class A>
const auto& leafP(const Trans<A>& x) {
  return leafP(x.a);
}

// First and one-past-last byte of the elements of `objects` objects of a
// pointer-per-element operand whose objects lie next to each other.
template <class T, int N>
std::pair<std::uintptr_t, std::uintptr_t> spanP(const ListedMatP<T, N, N>& x, idx objects) {
  std::uintptr_t lo = reinterpret_cast<std::uintptr_t>(x.e[0]), hi = lo;
  for (int q = 1; q < N * N; ++q) {
    const std::uintptr_t p = reinterpret_cast<std::uintptr_t>(x.e[q]);
    lo = p < lo ? p : lo;
    hi = p > hi ? p : hi;
  }
  return {lo, hi + std::uintptr_t(objects) * sizeof(T)};
}

// Whether the `count` results of C lie apart from each other and from every
// element A and B hold for the run (a single operand holds one object).
template <class T, int N, class A, class B>
bool positionsApart(const A& a, const B& b, const ListedMatP<T, N, N>& c, idx count) {
  const auto [c0, c1] = spanP(c, count);
  const auto [a0, a1] = spanP(leafP(a), isSingle<A> ? 1 : count);
  const auto [b0, b1] = spanP(leafP(b), isSingle<B> ? 1 : count);
  if (!(c1 <= a0 || a1 <= c0) || !(c1 <= b0 || b1 <= c0)) return false;
  std::uintptr_t s[N * N];
  for (int q = 0; q < N * N; ++q) {
    const std::uintptr_t p = reinterpret_cast<std::uintptr_t>(c.e[q]);
    int r = q;
    for (; r > 0 && s[r - 1] > p; --r) s[r] = s[r - 1];
    s[r] = p;
  }
  for (int q = 1; q < N * N; ++q)
    if (s[q] - s[q - 1] < std::uintptr_t(count) * sizeof(T)) return false;
  return true;
}

// Objects [0, done) (a multiple of L) block by block, result positions by
// result positions: orders up to 4 take two positions of a row together (one
// load of A's row for both), larger orders one. The operands as for
// acrossRun; object m of an element array lies m elements past its object 0.
// Out of line for the same reason as acrossRun.
template <int N, class Sums, class A, class B, class C>
__attribute__((noinline)) void positionRun(const A& a, const B& b, const C& c, idx done) {
  using T = typename C::value_type;
  using S = Simd<T>;
  using V = typename S::V;
  constexpr int L = S::lanes, P = N <= 4 ? 2 : 1;
  constexpr idx es = idx(sizeof(T));
  for (idx m0 = 0; m0 < done; m0 += kPositionBlock) {
    const idx m1 = done - m0 < kPositionBlock ? done : m0 + kPositionBlock;
    // Positions (i, j) ... (i, j + W - 1) over objects [m0, m1).
    const auto positions = [&](int i, int j, auto width) __attribute__((always_inline)) {
      constexpr int W = decltype(width)::value;
      V as[N], bs[W][N];
      const char *ar[N], *bc[W][N];
      char* out[W];
      VLKM_UNROLL for (int k = 0; k < N; ++k) {
        if constexpr (isSingle<A>) as[k] = S::bcast(a.ld(0, i, k));
        else ar[k] = a.addr(0, i, k);
        VLKM_UNROLL for (int w = 0; w < W; ++w) {
          if constexpr (isSingle<B>) bs[w][k] = S::bcast(b.ld(0, k, j + w));
          else bc[w][k] = b.addr(0, k, j + w);
        }
      }
      VLKM_UNROLL for (int w = 0; w < W; ++w) out[w] = c.addr(0, i, j + w);
      for (idx m = m0; m < m1; m += L) {
        RowSum<N, T> acc[W];
        VLKM_UNROLL for (int w = 0; w < W; ++w) acc[w].r = Sums::of(N, i);
        VLKM_UNROLL for (int k = 0; k < N; ++k) {
          V x;
          if constexpr (isSingle<A>) x = as[k];
          else x = S::load(ar[k] + m * es, L);
          VLKM_UNROLL for (int w = 0; w < W; ++w) {
            V y;
            if constexpr (isSingle<B>) y = bs[w][k];
            else y = S::load(bc[w][k] + m * es, L);
            acc[w].add(k, S::mul(x, y));
          }
        }
        VLKM_UNROLL for (int w = 0; w < W; ++w) S::store(out[w] + m * es, L, acc[w].value());
      }
    };
    VLKM_UNROLL for (int i = 0; i < N; ++i) {
      VLKM_UNROLL for (int j = 0; j + P <= N; j += P) positions(i, j, std::integral_constant<int, P>{});
      if constexpr (N % P != 0) positions(i, N - 1, std::integral_constant<int, 1>{});
    }
  }
}

// Arrays of A by arrays of B with the objects of every operand next to each
// other and the result apart (positionsApart): C in tiles of R rows by Q
// columns, the R*Q sums of a tile in registers for L objects at a time, each
// step k one load of A per tile row and one of B per tile column, so a load
// serves Q (or R) products instead of one (positionRun) and no more sums are
// live than there are registers (acrossRun holds all of B: N*N registers).
// The objects go in blocks of kTileBlock, every tile of a block over its
// objects before the next block, so the rows of A and columns of B a block's
// tiles share are met again from the caches. Each lane does the scalar
// operations of its element in its row's order, so the values are those of
// acrossRun and positionRun; a block with a NaN among its results is done
// again on the road the run would otherwise take, so NaN payloads are
// theirs as well. As in positionRun, results are stored before other
// sources of their objects are read, hence the apart condition. Objects
// [0, done), a multiple of L.
constexpr idx kTileBlock = 512;
// f(integral_constant<int, I>) for every I of the sequence, in order.
template <int... I, class F>
__attribute__((always_inline)) inline void eachConstant(std::integer_sequence<int, I...>, F&& f) {
  (f(std::integral_constant<int, I>{}), ...);
}
// Arrays on both sides at order 6 (order 3 goes as fast across the lanes,
// holding all of B; at order 4 tiles measured no faster than those roads),
// from kTileCount objects on (fewer leave the check of positionsApart a
// noticeable share of the call) up to kTileBytes of sources and result
// (while sources and result stay in the last-level cache the tiles are the
// faster road: on one thread at order 6 they measured a tenth to a fifth
// faster than positionRun from 16 to 20 MiB, level with it near 21 MiB in
// doubles and still faster at 26 MiB in floats; with other cores filling the
// cache, doubles near the limit ran up to a fifth slower. Beyond, the 45
// element arrays a tile meets per block stream from memory slower than
// positionRun's 13).
template <int N, class A, class B>
constexpr bool tiled = !isSingle<A> && !isSingle<B> && N == 6;
constexpr idx kTileCount = 16;
constexpr idx kTileBytes = idx(20) << 20;
// Whether a run of `count` objects is within the counts that go tile by tile.
template <int N, class T>
constexpr bool tileCount(idx count) {
  return count >= kTileCount && count < kTileBytes / (3 * N * N * idx(sizeof(T)));
}
// Rows and columns of a tile: nine sums, three broadcasts of A and a row
// segment of B in the sixteen registers.
constexpr int kTileRows = 3, kTileCols = 3;

template <int N, class Sums, class A, class B, class C>
void tileRun(const A& a, const B& b, const C& c, idx done, bool byPosition) {
  using T = typename C::value_type;
  using S = Simd<T>;
  using V = typename S::V;
  constexpr int L = S::lanes, R = kTileRows, Q = kTileCols;
  constexpr idx es = idx(sizeof(T));
  for (idx m0 = 0; m0 < done; m0 += kTileBlock) {
    const idx m1 = done - m0 < kTileBlock ? done : m0 + kTileBlock;
    // Sum of every result of the block: NaN when one of them is (or when
    // infinities of both signs meet, which only costs the run below).
    V seen = S::zero();
    // The tile of rows i0 ... i0 + RT - 1 and columns j0 ... j0 + QT - 1.
    const auto tile = [&](auto i0c, auto j0c, auto rt, auto qt) __attribute__((always_inline)) {
      constexpr int i0 = decltype(i0c)::value, j0 = decltype(j0c)::value;
      constexpr int RT = decltype(rt)::value, QT = decltype(qt)::value;
      const char *ar[RT][N], *bc[N][QT];
      char* out[RT][QT];
      VLKM_UNROLL for (int k = 0; k < N; ++k) {
        VLKM_UNROLL for (int r = 0; r < RT; ++r) ar[r][k] = a.addr(0, i0 + r, k);
        VLKM_UNROLL for (int q = 0; q < QT; ++q) bc[k][q] = b.addr(0, k, j0 + q);
      }
      VLKM_UNROLL for (int r = 0; r < RT; ++r) VLKM_UNROLL for (int q = 0; q < QT; ++q) out[r][q] =
          c.addr(0, i0 + r, j0 + q);
      V tileSeen = S::zero();
      for (idx m = m0; m < m1; m += L) {
        const idx at = m * es;
        RowSum<N, T> acc[RT][QT];
        VLKM_UNROLL for (int r = 0; r < RT; ++r) VLKM_UNROLL for (int q = 0; q < QT; ++q) acc[r][q].r =
            Sums::of(N, i0 + r);
        VLKM_UNROLL for (int k = 0; k < N; ++k) {
          V x[RT];
          VLKM_UNROLL for (int r = 0; r < RT; ++r) x[r] = S::load(ar[r][k] + at, L);
          VLKM_UNROLL for (int q = 0; q < QT; ++q) {
            const V y = S::load(bc[k][q] + at, L);
            VLKM_UNROLL for (int r = 0; r < RT; ++r) acc[r][q].add(k, S::mul(x[r], y));
          }
          VLKM_UNROLL for (int r = 0; r < RT; ++r) VLKM_UNROLL for (int q = 0; q < QT; ++q) acc[r][q].pin(k);
        }
        V rowSeen[RT];
        VLKM_UNROLL for (int r = 0; r < RT; ++r) {
          rowSeen[r] = acc[r][0].value();
          VLKM_UNROLL for (int q = 0; q < QT; ++q) {
            S::store(out[r][q] + at, L, acc[r][q].value());
            if (q > 0) rowSeen[r] = S::add(rowSeen[r], acc[r][q].value());
          }
        }
        VLKM_UNROLL for (int r = 1; r < RT; ++r) rowSeen[0] = S::add(rowSeen[0], rowSeen[r]);
        tileSeen = S::add(tileSeen, rowSeen[0]);
      }
      seen = S::add(seen, tileSeen);
    };
    // Tiles in row-major order, a partial tile last in its row or column.
    constexpr int TR = (N + R - 1) / R, TQ = (N + Q - 1) / Q;
    eachConstant(std::make_integer_sequence<int, TR * TQ>{}, [&](auto t) __attribute__((always_inline)) {
      constexpr int i0 = decltype(t)::value / TQ * R, j0 = decltype(t)::value % TQ * Q;
      tile(std::integral_constant<int, i0>{}, std::integral_constant<int, j0>{},
           std::integral_constant<int, N - i0 < R ? N - i0 : R>{}, std::integral_constant<int, N - j0 < Q ? N - j0 : Q>{});
    });
    // A NaN result: which of two NaN operands an operation passes on is the
    // compiled code's choice, so the block is done again on the road the run
    // would take without tiles (position by position for long runs, else
    // across the lanes), its results bit for bit; the sources are apart from
    // C, so they are as they were.
    if (S::anyNaN(seen)) {
      if (byPosition) positionRun<N, Sums>(a.at(m0), b.at(m0), c.at(m0), m1 - m0);
      else acrossRun<N, Sums>(a.at(m0), b.at(m0), c.at(m0), m1 - m0);
    }
  }
}

// One A (held as the broadcasts of all its elements) by an array of B, every
// operand's objects next to each other: column j of C takes only column j of
// B, so the run goes one column at a time over all its objects, N arrays of B
// read and N of C written at a time (instead of all 2*N*N at once), each
// element read and written once. Each lane does the scalar operations of its
// element in its row's order, so the bits are those of acrossRun. Every
// object's column j is stored before column j + 1 of any B is read, so this
// order is taken only where the result's element arrays are apart from every
// source element and from each other (positionsApart). Objects [0, done), a
// multiple of L.
template <int N, class Sums, class A, class B, class C>
void columnRun(const A& a, const B& b, const C& c, idx done) {
  using T = typename C::value_type;
  using S = Simd<T>;
  using V = typename S::V;
  constexpr int L = S::lanes;
  constexpr idx es = idx(sizeof(T));
  V va[N][N];
  VLKM_UNROLL for (int i = 0; i < N; ++i) VLKM_UNROLL for (int k = 0; k < N; ++k) va[i][k] = S::bcast(a.ld(0, i, k));
  for (int j = 0; j < N; ++j) {
    const char* bc[N];
    char* out[N];
    VLKM_UNROLL for (int k = 0; k < N; ++k) bc[k] = b.addr(0, k, j);
    VLKM_UNROLL for (int i = 0; i < N; ++i) out[i] = c.addr(0, i, j);
    for (idx m = 0; m < done; m += L) {
      V bk[N];
      VLKM_UNROLL for (int k = 0; k < N; ++k) bk[k] = S::load(bc[k] + m * es, L);
      VLKM_UNROLL for (int i = 0; i < N; ++i) {
        RowSum<N, T> acc{Sums::of(N, i)};
        VLKM_UNROLL for (int k = 0; k < N; ++k) acc.add(k, S::mul(va[i][k], bk[k]));
        S::store(out[i] + m * es, L, acc.value());
      }
    }
  }
}

// An array of A (plain or read transposed) by one B (held as the broadcasts
// of all its elements), every operand's objects next to each other: row i of
// C takes only row i of A, so the run goes in blocks of kRowBlock objects and
// in each block one row at a time over all its objects, N arrays of A read
// and N of C written at a time (instead of all 2*N*N at once, or the 2N + 1
// of a position whose row of A is read again for every column), each element
// read and written once. Each lane does the scalar operations of its element
// in its row's order, so the values are those of acrossRun and positionRun; a
// block with a NaN among its results is done again on the road the run would
// otherwise take (byPosition: position by position, else across the lanes),
// so NaN payloads are theirs as well. Every object's row i is stored before
// row i + 1 of any A is read, so this order is taken only where the result's
// element arrays are apart from every source element and from each other
// (positionsApart): the sources of a block done again are as they were.
// From kRowCount objects on (fewer make the check of positionsApart a
// noticeable share of the call). Objects [0, done), a multiple of L.
constexpr idx kRowCount = 16;
constexpr idx kRowBlock = 4096;
// Whether a run of an array of A by one B goes row by row.
template <class A, class B, class C>
bool byRows(const A& a, const B& b, const C& c, idx count) {
  if constexpr (IsPN<A>::value && !isSingle<A> && IsPN<B>::value && isSingle<B> && IsPN<C>::value)
    return count >= kRowCount && positionsApart(a, b, c, count);
  else return (void)a, (void)b, (void)c, (void)count, false;
}
template <int N, class Sums, class A, class B, class C>
void rowRun(const A& a, const B& b, const C& c, idx done, bool byPosition) {
  using T = typename C::value_type;
  using S = Simd<T>;
  using V = typename S::V;
  constexpr int L = S::lanes;
  constexpr idx es = idx(sizeof(T));
  V vb[N][N];
  VLKM_UNROLL for (int k = 0; k < N; ++k) VLKM_UNROLL for (int j = 0; j < N; ++j) vb[k][j] = S::bcast(b.ld(0, k, j));
  for (idx m0 = 0; m0 < done; m0 += kRowBlock) {
    const idx m1 = done - m0 < kRowBlock ? done : m0 + kRowBlock;
    // Sum of every result of the block: NaN when one of them is (or when
    // infinities of both signs meet, which only costs the run below).
    V seen = S::zero();
    for (int i = 0; i < N; ++i) {
      const char* ar[N];
      char* out[N];
      VLKM_UNROLL for (int k = 0; k < N; ++k) ar[k] = a.addr(0, i, k);
      VLKM_UNROLL for (int j = 0; j < N; ++j) out[j] = c.addr(0, i, j);
      for (idx m = m0; m < m1; m += L) {
        V ai[N], rowSeen = S::zero();
        VLKM_UNROLL for (int k = 0; k < N; ++k) ai[k] = S::load(ar[k] + m * es, L);
        VLKM_UNROLL for (int j = 0; j < N; ++j) {
          RowSum<N, T> acc{Sums::of(N, i)};
          VLKM_UNROLL for (int k = 0; k < N; ++k) acc.add(k, S::mul(ai[k], vb[k][j]));
          S::store(out[j] + m * es, L, acc.value());
          // The row's results summed on their own, then once into seen.
          rowSeen = j == 0 ? acc.value() : S::add(rowSeen, acc.value());
        }
        seen = S::add(seen, rowSeen);
      }
    }
    if (S::anyNaN(seen)) {
      if (byPosition) positionRun<N, Sums>(a.at(m0), b.at(m0), c.at(m0), m1 - m0);
      else acrossRun<N, Sums>(a.at(m0), b.at(m0), c.at(m0), m1 - m0);
    }
  }
}

// ---- element arrays crowding the same cache sets -----------------------------------------
// The roads across objects stream many element arrays at once, all advanced
// by the same step. Arrays whose addresses agree in the bits that pick a
// level-1 cache set (bits 6 to 11: 64 sets of 64-byte lines) stay in one
// set the whole run, and more of them than the set has ways (8) evict each
// other on every step: element arrays laid one after another, 4 KiB or a
// multiple apart, run several times slower than the standard layout. Such
// runs go in blocks of stageObjects objects, each block's element arrays
// copied into a buffer on the stack one line apart (so they spread over the
// sets), the run's own road taken on the copies, and the results copied out
// (where one set holds more than twice its ways: with up to 14 arrays in a
// set the roads measured as fast as spread arrays, the copies slower).
// Every lane then does what it did on the operands themselves, in the same
// compiled code, so the bits and NaN payloads are those of the road; the
// results lie apart from the sources (positionsApart), so copying a block's
// results out before the next block is read changes nothing.
constexpr int kSetWays = 8;
constexpr idx kStageBytes = idx(24) << 10;
// From this many objects on (fewer make the check of the sets a noticeable
// share of the call).
constexpr idx kStageCount = 256;

template <class T, int N>
void countSets(const ListedMatP<T, N, N>& x, unsigned char (&sets)[64]) {
  for (int q = 0; q < N * N; ++q) ++sets[(reinterpret_cast<std::uintptr_t>(x.e[q]) >> 6) & 63];
}
template <class T, int N, class A, class B>
bool crowded(const A& a, const B& b, const ListedMatP<T, N, N>& c) {
  alignas(16) unsigned char sets[64] = {};  // at most 3*36 arrays: no count passes 255
  countSets(leafP(a), sets);
  countSets(leafP(b), sets);
  countSets(c, sets);
  __m128i most = _mm_setzero_si128();
  for (int g = 0; g < 64; g += 16) most = _mm_max_epu8(most, _mm_load_si128(reinterpret_cast<const __m128i*>(sets + g)));
  // Some count above 2 * kSetWays: its byte minus that (saturating) is not 0.
  return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_subs_epu8(most, _mm_set1_epi8(char(2 * kSetWays))), _mm_setzero_si128())) !=
         0xffff;
}

// Objects per staged block (a multiple of L) and the bytes from one copied
// element array to the next: 3*N*N arrays of stageObjects elements, a line
// apart, within kStageBytes.
template <int N, class T>
constexpr idx stageObjects =
    ((kStageBytes / (3 * N * N) - 64) / idx(sizeof(T))) / Simd<T>::lanes * Simd<T>::lanes;
template <int N, class T>
constexpr idx stageStride = stageObjects<N, T> * idx(sizeof(T)) + 64;

// Objects [0, done) (a multiple of L) in staged blocks; road(a, b, c, n) runs
// the run's road over n objects of the staged views.
template <int N, class A, class B, class C, class Road>
void stagedRun(const A& a, const B& b, const C& c, idx done, Road road) {
  using T = typename C::value_type;
  constexpr idx es = idx(sizeof(T)), block = stageObjects<N, T>, stride = stageStride<N, T>;
  alignas(64) char buf[3 * N * N * stride];
  // The staged leaf of operand number s: its arrays at buf + (s*N*N + q) * stride.
  const auto stage = [&](int s) {
    ListedMatP<T, N, N> x;
    for (int q = 0; q < N * N; ++q) x.e[q] = buf + (idx(s) * N * N + q) * stride;
    x.obj = es;
    return x;
  };
  const ListedMatP<T, N, N> sa = stage(0), sb = stage(1), sc = stage(2);
  const auto& la = leafP(a);
  const auto& lb = leafP(b);
  const auto copyIn = [&](const ListedMatP<T, N, N>& to, const ListedMatP<T, N, N>& from, idx m0, idx n) {
    for (int q = 0; q < N * N; ++q) std::memcpy(to.e[q], from.e[q] + m0 * es, std::size_t(n * es));
  };
  const auto va = mapP(a, [&](const auto&) { return sa; });
  const auto vb = mapP(b, [&](const auto&) { return sb; });
  for (idx m0 = 0; m0 < done; m0 += block) {
    const idx n = done - m0 < block ? done - m0 : block;
    copyIn(sa, la, m0, n);
    copyIn(sb, lb, m0, n);
    road(va, vb, sc, n);
    for (int q = 0; q < N * N; ++q) std::memcpy(c.e[q] + m0 * es, sc.e[q], std::size_t(n * es));
  }
}

// A square run on any operands. Pointer-per-element operands have their
// pointers read once; then, when every array one has its objects next to
// each other, the objects go L at a time across the lanes (with a separate
// result, one A by an array of B column by column, order-6 arrays by arrays
// tile by tile up to kTileBytes, an array of A by one B row by row, long
// runs position by position; arrays by
// arrays crowding the cache sets on the same road over staged copies); when every
// one describes dense rows, they run as dense rows; otherwise element by
// element.
template <int N, class Sums, class A, class B, class C>
void squareAny(const A& a, const B& b, const C& c, idx count) {
  if constexpr (!(IsPN<typename Resolved<N, A>::type>::value || IsPN<typename Resolved<N, B>::type>::value ||
                  IsPN<typename Resolved<N, C>::type>::value)) {
    squareRun<N, Sums>(a, b, c, count);
  } else {
    using T = typename C::value_type;
    const auto ra = resolved<N>(a);
    const auto rb = resolved<N>(b);
    const auto rc = resolved<N>(c);
    const auto adjacent = [](const auto& x, bool single) { return single || x.obj == idx(sizeof(T)); };
    const auto rowsDense = [](const auto& x, bool) { return denseRowsOf(x); };
    const auto rows = [](const auto& x) { return rowsOf(x); };
    if (count >= Simd<T>::lanes && allP(ra, adjacent) && allP(rb, adjacent) && allP(rc, adjacent)) {
      idx done = count / Simd<T>::lanes * Simd<T>::lanes;
      constexpr bool allListed = IsPN<typename Resolved<N, A>::type>::value &&
                                 IsPN<typename Resolved<N, B>::type>::value &&
                                 IsPN<typename Resolved<N, C>::type>::value;
      bool byPosition = false, byColumn = false, byTile = false, byRow = false;
      if constexpr (allListed && isSingle<typename Resolved<N, A>::type> && !isSingle<typename Resolved<N, B>::type>)
        byColumn = positionsApart(ra, rb, rc, count);
      else if constexpr (allListed && isSingle<typename Resolved<N, B>::type>) {
        // Row by row; position by position is then the road of its blocks with NaN results.
        // A plain A of order 3 or 4 goes across the lanes below a long run: in
        // cache that road is the faster one there.
        const bool longRun = count >= kPositionBytes / (3 * N * N * idx(sizeof(T)));
        byRow = (IsTrans<typename Resolved<N, A>::type>::value || N > 4 || longRun) && byRows(ra, rb, rc, count);
        byPosition = byRow && longRun;
      } else if constexpr (allListed)
        byPosition = count >= kPositionBytes / (3 * N * N * idx(sizeof(T))) && positionsApart(ra, rb, rc, count);
      if constexpr (allListed && tiled<N, typename Resolved<N, A>::type, typename Resolved<N, B>::type>)
        byTile = tileCount<N, T>(count) && (byPosition || positionsApart(ra, rb, rc, count));
      bool staged = false;
      if constexpr (allListed && !isSingle<typename Resolved<N, A>::type> && !isSingle<typename Resolved<N, B>::type>)
        staged = count >= kStageCount && crowded(ra, rb, rc) && (byPosition || byTile || positionsApart(ra, rb, rc, count));
      if (staged) {
        stagedRun<N>(ra, rb, rc, done, [&](const auto& x, const auto& y, const auto& z, idx n) {
          if (byTile) tileRun<N, Sums>(x, y, z, n, byPosition);
          else if (byPosition) positionRun<N, Sums>(x, y, z, n);
          else acrossRun<N, Sums>(x, y, z, n);
        });
      } else if (byColumn) columnRun<N, Sums>(ra, rb, rc, done);
      else if (byRow) rowRun<N, Sums>(ra, rb, rc, done, byPosition);
      else if (byTile) tileRun<N, Sums>(ra, rb, rc, done, byPosition);
      else if (byPosition) positionRun<N, Sums>(ra, rb, rc, done);
      else done = acrossRun<N, Sums>(ra, rb, rc, count);
      squareRun<N, Sums>(ra, rb, rc, count, done);
    } else if (allP(ra, rowsDense) && allP(rb, rowsDense) && allP(rc, rowsDense)) {
      squareRun<N, Sums>(mapP(ra, rows), mapP(rb, rows), mapP(rc, rows), count);
    } else {
      squareRun<N, Sums>(ra, rb, rc, count);
    }
  }
}

}  // namespace prod
}  // namespace vlkm
