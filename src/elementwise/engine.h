// The element-wise engine: every family that maps elements one to one (Add and
// Sub of vectors, constants and matrices, Mul by a constant, Saxpy, LComb, and
// the element moves of Copy, Extract and LoadIdentity) is a declaration over
//
//   run<Walk, Vec>(op, Shape{width, height, count}, dst, src...)
//
// dst(m, r, c) = op(src(m, r, c)...) for every object m, row r and column c,
// with the operation of ops.h and operands that are frame accessors: matrices
// and vectors (one-row matrices) of any layout, read as stored or transposed
// (Trans), single objects that every object of an array meets (Single),
// constants (ValC), constant arrays (ValS, ValL) and the identity pattern.
// road() runs the same engine over each thread's chunk.
//
// Every path gives the same bits for the same values; they differ in speed and
// in their order of reads and writes, which decides the result only where the
// destination shares memory with a source other than element for element:
//
// 1. Rows that lie contiguously in memory (standard or pointer-per-object
//    operands with elements side by side, read as stored): 128-bit lanes along
//    each row, narrower moves at its end, straight-line code for rows (or
//    whole objects) of 3 to 6 (9, 16, 25, 36) elements, and an array whose
//    objects lie back to back as one long row (a move of such an array
//    larger than the largest cache: memcpy). This path is taken only while
//    the destination is apart from every source, or is the same memory as an
//    array source element for element; the first object for which neither
//    holds, and every later one, goes to the walk of the family.
// 2. Otherwise the family's walk:
//    - Whole: square objects of order 3 to 6 (vectors of length 3 to 6) in
//      contiguous or pointer-per-element operands: every source value of an
//      object is read before its first store, a single operand once before
//      the first object; results are stored row by row (column by column in
//      a pointer-per-element destination). Other shapes walk Each.
//    - Each: objects, rows, columns in order; an element's sources are read
//      right before its result is stored (a single operand again for every
//      element, a constant once per object before its first store). Square
//      objects with a transposed operand go in mirror pairs: both sources of
//      (r, c) and of (c, r) are read before either result is stored, so a
//      destination that is the same memory as a transposed source, or as a
//      plain one, gets the separate result.
//    - Positions: a pointer-per-element source walked position by position,
//      each element pointer taken once and its element of every object moved.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

#include "elementwise/ops.h"
#include "frame/access.h"
#include "frame/listed.h"
#include "frame/measure.h"
#include "frame/parallel.h"
#include "frame/planes.h"
#include "frame/simd.h"
#include "frame/steps.h"
#include "vlkcore.h"
#include "vlkm.h"

namespace vlkm {
namespace ew {

enum class Walk { Each, Whole, Positions };

// Result columns and rows of every object, and the number of objects.
struct Shape {
  idx w, h, count;
};

// The identity pattern as a source: the bits of 1 at (j, j), of +0 elsewhere.
template <class T>
struct Identity {
  using value_type = T;
  Identity at(idx) const { return *this; }
};

// Vectors are one-row matrices.
template <bool C = false, class T>
MatS<T, C> vecS(const T* p, int obj, int el = int(sizeof(T))) {
  return matS<C>(p, obj, 0, el);
}
template <bool C = false, class T>
MatS<T, C> vec1(const T* p, int el = int(sizeof(T))) {
  return mat1<C>(p, 0, el);
}
template <bool C = false, class T>
MatL<T, C> vecL(const T* const* pp, int off, int el = int(sizeof(T))) {
  return matL<C>(pp, off, 0, el);
}
template <class T>
MatP<T> vecP(const T* const* pp, int off, int obj, int length) {
  return matP(pp, off, obj, length);
}
template <class T>
MatP<T> vec1P(const T* const* pp, int off, int length) {
  return mat1P(pp, off, length);
}

// Runs f with the contiguity of a call as a compile-time flag.
template <class F>
decltype(auto) byContig(bool contig, F&& f) {
  if (contig) return f(std::true_type{});
  return f(std::false_type{});
}

// ---- operand kinds ------------------------------------------------------------------
template <class A>
struct ValueKind : std::false_type {};
template <class T>
struct ValueKind<ValC<T>> : std::true_type {};
template <class T>
struct ValueKind<ValS<T>> : std::true_type {};
template <class T>
struct ValueKind<ValL<T>> : std::true_type {};
template <class A>
constexpr bool isValue = ValueKind<A>::value;

template <class A>
struct PatternKind : std::false_type {};
template <class T>
struct PatternKind<Identity<T>> : std::true_type {};
template <class A>
constexpr bool isPattern = PatternKind<A>::value;

template <class A>
constexpr bool isMemory = !isValue<A> && !isPattern<A>;

template <class A>
struct TransKind : std::false_type {};
template <class A>
struct TransKind<Trans<A>> : std::true_type {};
template <class A>
struct TransKind<Single<A>> : TransKind<A> {};
template <class A>
constexpr bool isTrans = TransKind<A>::value;

// One pointer per element position.
template <class A>
struct PtrElemKind : std::false_type {};
template <class T>
struct PtrElemKind<MatP<T>> : std::true_type {};
template <class T, int R, int C>
struct PtrElemKind<ListedMatP<T, R, C>> : std::true_type {};
template <class A>
struct PtrElemKind<Trans<A>> : PtrElemKind<A> {};
template <class A>
struct PtrElemKind<Single<A>> : PtrElemKind<A> {};
template <class A>
constexpr bool isPtrElem = PtrElemKind<A>::value;

// Rows read as stored with elements side by side (the fast path's operands).
template <class A>
struct RowKind : std::false_type {};
template <class T>
struct RowKind<MatS<T, true>> : std::true_type {};
template <class T>
struct RowKind<MatL<T, true>> : std::true_type {};
template <class A>
struct RowKind<Single<A>> : RowKind<A> {};
template <class A>
constexpr bool isRows = RowKind<A>::value;

template <class A>
constexpr bool fastKind = isRows<A> || isValue<A> || isPattern<A>;
// Whole objects are read for contiguous and pointer-per-element operands.
template <class A, bool Memory = isMemory<A>>
struct WholeKind : std::bool_constant<A::contig || isPtrElem<A>> {};
template <class A>
struct WholeKind<A, false> : std::true_type {};
template <class A>
constexpr bool wholeKind = WholeKind<A>::value;

// ---- one object of an operand (the walks) --------------------------------------------
template <class T, bool C>
struct ObjRows {
  char* base;
  idx row;
  ElemStride<T, C> el;
  char* addr(idx r, idx c) const { return base + r * row + c * el.get(); }
};
template <class T>
struct ObjP {
  const void* pp;
  idx off, w;
  char* addr(idx r, idx c) const { return entry(pp, r * w + c) + off; }
};
template <int C>
struct ObjListed {
  char* const* e;
  idx off;
  char* addr(idx r, idx c) const { return e[r * C + c] + off; }
};
template <class V>
struct ObjTrans {
  V v;
  char* addr(idx r, idx c) const { return v.addr(c, r); }
};
template <class T>
struct Held {  // a constant, read once for the object
  T v;
};
template <class T>
struct ObjIdentity {};

template <class T, bool C>
ObjRows<T, C> objectAt(const MatS<T, C>& a, idx m) {
  return {a.base + m * a.obj, a.row, a.el};
}
template <class T, bool C>
ObjRows<T, C> objectAt(const MatL<T, C>& a, idx m) {
  return {entry(a.pp, m) + a.off, a.row, a.el};
}
template <class T>
ObjP<T> objectAt(const MatP<T>& a, idx m) {
  return {a.pp, a.off + m * a.obj, a.w};
}
template <class T, int R, int C>
ObjListed<C> objectAt(const ListedMatP<T, R, C>& a, idx m) {
  return {a.e, m * a.obj};
}
template <class A, std::enable_if_t<isValue<A>, int> = 0>
Held<typename A::value_type> objectAt(const A& a, idx m) {
  return {a.ld(m)};
}
template <class T>
ObjIdentity<T> objectAt(const Identity<T>&, idx) {
  return {};
}
// The wrappers after the kinds they wrap (a transposed single is Trans<Single<...>>).
template <class A>
auto objectAt(const Single<A>& a, idx) {
  return objectAt(a.a, 0);
}
template <class A>
auto objectAt(const Trans<A>& a, idx m) {
  using V = decltype(objectAt(a.a, m));
  return ObjTrans<V>{objectAt(a.a, m)};
}

template <class T>
RawBits<T> oneBits() {
  RawBits<T> b;
  const T one = T(1);
  std::memcpy(&b, &one, sizeof b);
  return b;
}

template <class E, class V>
E elemAt(const V& v, idx r, idx c) {
  return load<E>(v.addr(r, c));
}
template <class E, class T>
E elemAt(const Held<T>& v, idx, idx) {
  return v.v;
}
template <class E, class T>
E elemAt(const ObjIdentity<T>&, idx r, idx c) {
  return r == c ? oneBits<T>() : E(0);
}

// ---- walk Each ------------------------------------------------------------------------
template <class E, bool Mirror, class Op, class DV, class... SV>
void eachObject(const Op& op, idx w, idx h, const DV& d, const SV&... s) {
  if (Mirror && w == h) {
    for (idx r = 0; r < h; ++r) {
      store<E>(d.addr(r, r), op(elemAt<E>(s, r, r)...));
      for (idx c = r + 1; c < w; ++c) {
        const E x = op(elemAt<E>(s, r, c)...);
        const E y = op(elemAt<E>(s, c, r)...);
        store<E>(d.addr(r, c), x);
        store<E>(d.addr(c, r), y);
      }
    }
    return;
  }
  for (idx r = 0; r < h; ++r)
    for (idx c = 0; c < w; ++c) store<E>(d.addr(r, c), op(elemAt<E>(s, r, c)...));
}

template <class E, class Op, class D, class... S>
void eachRun(const Op& op, const Shape& sh, idx m0, const D& d, const S&... s) {
  constexpr bool mirror = (isTrans<S> || ...);
  for (idx m = m0; m < sh.count; ++m) eachObject<E, mirror>(op, sh.w, sh.h, objectAt(d, m), objectAt(s, m)...);
}

// ---- walk Positions ---------------------------------------------------------------------
template <class E, class Op, class D, class T>
void positionsRun(const Op& op, const Shape& sh, idx m0, const D& d, const MatP<T>& s) {
  const idx n = sh.w * sh.h;
  for (idx p = 0; p < n; ++p) {
    const char* at = entry(s.pp, p) + s.off;
    const idx r = p / sh.w, c = p % sh.w;
    for (idx m = m0; m < sh.count; ++m) store<E>(d.addr(m, r, c), op(load<E>(at + m * s.obj)));
  }
}
template <class D, class... S>
struct PositionsFit : std::false_type {};
template <class D, class T>
struct PositionsFit<D, MatP<T>> : std::true_type {};

// ---- walk Whole ---------------------------------------------------------------------------
// The element pointers of a pointer-per-element operand, read once per call.
template <int R, int C, class A>
A listedOf(const A& a) {
  return a;
}
template <int R, int C, class T>
ListedMatP<T, R, C> listedOf(const MatP<T>& a) {
  return listed<R, C>(a);
}
template <int R, int C, class A>
auto listedOf(const Single<A>& a) {
  return single(listedOf<R, C>(a.a));
}
template <int R, int C, class A>
auto listedOf(const Trans<A>& a) {
  return trans(listedOf<C, R>(a.a));  // stored with the result's rows as columns
}

// The values of a single operand, read once for the whole run.
template <class E, int N>
struct Block {
  E v[N];
};
template <class E, int R, int C, class V>
Block<E, R * C> readBlock(const V& v) {
  Block<E, R * C> b;
  for (int r = 0; r < R; ++r)
    for (int c = 0; c < C; ++c) b.v[r * C + c] = load<E>(v.addr(r, c));
  return b;
}

// Element k (row-major) of one object's view, or of a single operand's values.
template <class E, int C, class V>
E valueAt(const V& v, int k) {
  return elemAt<E>(v, k / C, k % C);
}
template <class E, int C, int N>
E valueAt(const Block<E, N>& b, int k) {
  return b.v[k];
}

// A single operand is read once, when the reader is made; other operands give
// the view of each object in turn.
template <class E, int R, int C, class A>
class Reader {
  using B = std::conditional_t<isSingle<A>, Block<E, R * C>, char>;

 public:
  explicit Reader(const A& a) : a_(a) {
    if constexpr (isSingle<A>) held_ = readBlock<E, R, C>(objectAt(a, 0));
  }
  decltype(auto) view(idx m) const {
    if constexpr (isSingle<A>) return static_cast<const B&>(held_);
    else return objectAt(a_, m);
  }

 private:
  A a_;
  B held_{};
};

template <int R, int C, class E, class Op, class D, class... S>
void wholeObjects(const Op& op, idx m0, idx count, const D& d, const S&... s) {
  const auto readers = std::make_tuple(Reader<E, R, C, S>(s)...);
  auto one = [&](idx m, const auto&... v) {
    E out[R * C];
#pragma GCC unroll 36
    for (int k = 0; k < R * C; ++k) out[k] = op(valueAt<E, C>(v, k)...);
    const auto dv = objectAt(d, m);
    if constexpr (isPtrElem<D>) {
#pragma GCC unroll 36
      for (int k = 0; k < R * C; ++k) store<E>(dv.addr(k % R, k / R), out[(k % R) * C + k / R]);
    } else {
#pragma GCC unroll 36
      for (int k = 0; k < R * C; ++k) store<E>(dv.addr(k / C, k % C), out[k]);
    }
  };
  for (idx m = m0; m < count; ++m)
    std::apply([&](const auto&... rd) { one(m, rd.view(m)...); }, readers);
}

template <int R, int C, class E, class Op, class D, class... S>
void wholeRun(const Op& op, idx m0, idx count, const D& d, const S&... s) {
  wholeObjects<R, C, E>(op, m0, count, listedOf<R, C>(d), listedOf<R, C>(s)...);
}

// Calls f(R, C) for the small shapes that a Whole walk reads whole.
template <bool Vec, class F>
bool smallShape(const Shape& sh, F&& f) {
  using std::integral_constant;
  if constexpr (Vec) {
    if (sh.h != 1) return false;
    switch (sh.w) {
      case 3: f(integral_constant<int, 1>{}, integral_constant<int, 3>{}); return true;
      case 4: f(integral_constant<int, 1>{}, integral_constant<int, 4>{}); return true;
      case 5: f(integral_constant<int, 1>{}, integral_constant<int, 5>{}); return true;
      case 6: f(integral_constant<int, 1>{}, integral_constant<int, 6>{}); return true;
      default: return false;
    }
  } else {
    if (sh.w != sh.h) return false;
    switch (sh.w) {
      case 3: f(integral_constant<int, 3>{}, integral_constant<int, 3>{}); return true;
      case 4: f(integral_constant<int, 4>{}, integral_constant<int, 4>{}); return true;
      case 5: f(integral_constant<int, 5>{}, integral_constant<int, 5>{}); return true;
      case 6: f(integral_constant<int, 6>{}, integral_constant<int, 6>{}); return true;
      default: return false;
    }
  }
}

// ---- contiguous rows ---------------------------------------------------------------------------
// One object of a fast-path operand: rows at p + r * row, or a constant, or
// the identity pattern.
struct FastMem {
  char* p;
  idx row;
};
template <class E>
struct FastVal {
  E v;
  typename Lanes<E>::V lanes;
};
template <class T>
struct FastId {};

template <class E, class T>
FastMem fastAt(const MatS<T, true>& a, idx m) {
  return {a.base + m * a.obj, a.row};
}
template <class E, class T>
FastMem fastAt(const MatL<T, true>& a, idx m) {
  return {entry(a.pp, m) + a.off, a.row};
}
template <class E, class A>
FastMem fastAt(const Single<A>& a, idx) {
  return fastAt<E>(a.a, 0);
}
template <class E, class A, std::enable_if_t<isValue<A>, int> = 0>
FastVal<E> fastAt(const A& a, idx m) {
  const E v = a.ld(m);
  return {v, Lanes<E>::bcast(v)};
}
template <class E, class T>
FastId<T> fastAt(const Identity<T>&, idx) {
  return {};
}
// A source read transposed: its object as stored.
struct FastTrans {
  FastMem o;
};
template <class E, class A>
FastTrans fastAt(const Trans<A>& a, idx m) {
  return {fastAt<E>(a.a, m)};
}

// Row r of such an object.
struct RowMem {
  const char* p;
};
template <class T>
struct RowId {
  idx r;
};
inline RowMem rowOf(const FastMem& o, idx r) { return {o.p + r * o.row}; }
template <class E>
FastVal<E> rowOf(const FastVal<E>& o, idx) {
  return o;
}
template <class T>
RowId<T> rowOf(const FastId<T>&, idx r) {
  return {r};
}

// Lanes of a row from element i on; the pair and single element at the row's end.
template <class E>
typename Lanes<E>::V lanesAt(const RowMem& r, idx i) {
  return Lanes<E>::load(r.p + i * idx(sizeof(E)));
}
template <class E>
typename Lanes<E>::V pairAt(const RowMem& r, idx i) {
  return Lanes<E>::load2(r.p + i * idx(sizeof(E)));
}
template <class E>
E elemAt(const RowMem& r, idx i) {
  return load<E>(r.p + i * idx(sizeof(E)));
}
template <class E>
typename Lanes<E>::V lanesAt(const FastVal<E>& v, idx) {
  return v.lanes;
}
template <class E>
typename Lanes<E>::V pairAt(const FastVal<E>& v, idx) {
  return v.lanes;
}
template <class E>
E elemAt(const FastVal<E>& v, idx) {
  return v.v;
}
template <class E, class T>
__m128i lanesAt(const RowId<T>& id, idx i) {
  const E one = oneBits<T>();
  if constexpr (sizeof(E) == 4) {
    const __m128i col = _mm_add_epi32(_mm_setr_epi32(0, 1, 2, 3), _mm_set1_epi32(int(i)));
    return _mm_and_si128(_mm_cmpeq_epi32(col, _mm_set1_epi32(int(id.r))), _mm_set1_epi32(int(one)));
  } else {
    const __m128i col = _mm_add_epi64(_mm_set_epi64x(1, 0), _mm_set1_epi64x(i));
    return _mm_and_si128(_mm_cmpeq_epi64(col, _mm_set1_epi64x(id.r)),
                         _mm_set1_epi64x(static_cast<long long>(one)));
  }
}
template <class E, class T>
__m128i pairAt(const RowId<T>& id, idx i) {
  return lanesAt<E>(id, i);
}
template <class E, class T>
E elemAt(const RowId<T>& id, idx i) {
  return i == id.r ? oneBits<T>() : E(0);
}

// n elements of one row (N > 0: exactly N, known at compile time): lanes while
// a whole step fits, then a pair of floats, then one element. Each step reads
// its sources before it stores, so a destination that is the same memory as a
// source element for element gets the separate result.
// Operation and row views come by value: the stores through d cannot reach
// them, so they stay in registers. Past: the whole steps stored past the
// caches (frame/simd.h; d at a 16-byte boundary).
template <int N, class E, bool Past = false, class Op, class... R>
inline void rowRun(const Op op, char* d, idx n, const R... r) {
  using L = Lanes<E>;
  constexpr int k = L::n;
  constexpr idx es = idx(sizeof(E));
  const idx len = N > 0 ? idx(N) : n;
  const auto put = [d](idx i, auto v) {
    if constexpr (Past) streamStore(d + i * es, v);
    else L::store(d + i * es, v);
  };
  idx i = 0;
  if constexpr (N == 0) {
    for (; i + 4 * k <= len; i += 4 * k) {
      const auto a = op(lanesAt<E>(r, i)...);
      const auto b = op(lanesAt<E>(r, i + k)...);
      const auto c = op(lanesAt<E>(r, i + 2 * k)...);
      const auto e = op(lanesAt<E>(r, i + 3 * k)...);
      put(i, a);
      put(i + k, b);
      put(i + 2 * k, c);
      put(i + 3 * k, e);
    }
  }
#pragma GCC unroll 16
  for (; i + k <= len; i += k) put(i, op(lanesAt<E>(r, i)...));
  if constexpr (k == 4) {
    if (i + 2 <= len) {
      L::store2(d + i * es, op(pairAt<E>(r, i)...));
      i += 2;
    }
  }
  if (i < len) store<E>(d + i * es, op(elemAt<E>(r, i)...));
}

// Elements m0.. of a row (a value stays as it is).
template <class E>
RowMem chunkOf(const RowMem& r, idx m0) {
  return {r.p + m0 * idx(sizeof(E))};
}
template <class E, class V>
V chunkOf(const V& v, idx) {
  return v;
}
// rowRun with the results stored past the caches: the elements before d's
// first 16-byte boundary as rowRun stores them, the rest from there. d at its
// element size's alignment.
template <class E, class Op, class... R>
void rowStream(const Op op, char* d, idx n, const R... r) {
  constexpr idx es = idx(sizeof(E));
  const idx head = std::min(n, idx((-reinterpret_cast<std::uintptr_t>(d) & 15) / es));
  rowRun<0, E>(op, d, head, r...);
  rowRun<0, E, true>(op, d + head * es, n - head, chunkOf<E>(r, head)...);
}
// Results of more than kStreamBytes in all go past the caches, where the
// destination's elements lie at their size's alignment.
inline bool goesPast(idx bytes, const char* d, idx es) {
  return bytes > kStreamBytes && reinterpret_cast<std::uintptr_t>(d) % std::uintptr_t(es) == 0;
}

// Byte range of one object of a fast-path operand.
struct Span {
  std::uintptr_t lo, hi;
};
inline bool apart(const Span& a, const Span& b) { return a.hi <= b.lo || b.hi <= a.lo; }
inline Span spanOf(const char* p, idx row, const Shape& sh, idx es) {
  const std::uintptr_t lo = reinterpret_cast<std::uintptr_t>(p);
  return {lo, lo + std::uintptr_t(sh.h - 1) * std::uintptr_t(row) + std::uintptr_t(sh.w) * std::uintptr_t(es)};
}

// The destination object against one source object: apart, or (an array
// source only) the same memory element for element.
template <bool SingleSrc>
bool fits(const FastMem& d, const FastMem& s, const Shape& sh, idx es) {
  if (!SingleSrc && d.p == s.p && (sh.h == 1 || d.row == s.row)) return true;
  return apart(spanOf(d.p, d.row, sh, es), spanOf(s.p, s.row, sh, es));
}
template <bool SingleSrc>
bool fits(const FastMem& d, const FastTrans& s, const Shape& sh, idx es) {
  return fits<SingleSrc>(d, s.o, sh, es);
}
template <bool SingleSrc, class X>
bool fits(const FastMem&, const X&, const Shape&, idx) {
  return true;
}

// The whole array at once (standard layout): every object of the destination
// against every object of each source.
template <class E, class T, bool C>
Span arraySpan(const MatS<T, C>& a, const Shape& sh) {
  const Span s = spanOf(a.base, a.row, sh, idx(sizeof(E)));
  return {s.lo, s.hi + std::uintptr_t(sh.count - 1) * std::uintptr_t(a.obj)};
}
template <class E, class T, class A>
bool fitsAll(const MatS<T, true>& d, const A& s, const Shape& sh) {
  if constexpr (std::is_same_v<A, MatS<T, true>>) {
    if (d.base == s.base && (sh.count == 1 || d.obj == s.obj) && (sh.h == 1 || d.row == s.row)) return true;
    return apart(arraySpan<E>(d, sh), arraySpan<E>(s, sh));
  } else if constexpr (std::is_same_v<A, Single<MatS<T, true>>>) {
    return apart(arraySpan<E>(d, sh), spanOf(s.a.base, s.a.row, sh, idx(sizeof(E))));
  } else {
    return !isMemory<A>;  // constants and patterns; pointer-per-object arrays are checked per object
  }
}
template <class E, class T, class A>
bool fitsAll(const MatS<T, true>& d, const Trans<A>& s, const Shape& sh) {
  return fitsAll<E>(d, s.a, sh);
}
template <class E, class D, class A>
bool fitsAll(const D&, const A&, const Shape&) {
  return !isMemory<A>;
}

// Rows of an operand back to back within its object; objects back to back too.
// The extent of an object saturates rather than wraps (the sizes are tested
// before any operand is reached), so no stride a caller can give meets it
// falsely.
template <class E, class A>
bool rowsPacked(const A& a, const Shape& sh) {
  if constexpr (isSingle<A>) return rowsPacked<E>(a.a, sh);
  else if constexpr (isMemory<A>) return sh.h == 1 || a.row == sh.w * idx(sizeof(E));
  else return isValue<A>;
}
template <class E, class A>
bool objectsPacked(const A& a, const Shape& sh) {
  using T = typename A::value_type;
  if constexpr (std::is_same_v<A, MatS<T, true>>)
    return rowsPacked<E>(a, sh) && (sh.count == 1 || a.obj == bytesOf<E>(work(sh.w) * sh.h));
  else return std::is_same_v<A, ValC<T>>;
}

// One object of the fast path, row by row; each row's sources are read
// before its stores (rowRun).
template <int N, bool OneRow, class E, class Op, class... V>
[[gnu::always_inline]] inline void fastObject(const Op op, idx len, idx rows, const FastMem dv, const V... sv) {
  if constexpr (OneRow) {
    rowRun<N, E>(op, dv.p, len, rowOf(sv, 0)...);
  } else {
    for (idx r = 0; r < rows; ++r) rowRun<N, E>(op, dv.p + r * dv.row, len, rowOf(sv, r)...);
  }
}

// A single operand's values, read once for a run of objects of one row of N
// elements (nothing for other operands and shapes), and the view each object
// takes of an operand: its own memory, a constant, or the single's values.
// The values of a single stand for its memory while every object before the
// current one has left it alone: apart from it, as every object the fast
// path takes is.
template <class E, int N>
struct Kept {
  E v[N];
};
template <class E, int N, bool OneRow, class A>
auto keptOf(const A& a) {
  if constexpr (isSingle<A> && N > 0 && OneRow) {
    Kept<E, N> h;
    const char* p = fastAt<E>(a, 0).p;
    for (int q = 0; q < N; ++q) h.v[q] = load<E>(p + q * idx(sizeof(E)));
    return h;
  } else {
    return char{};
  }
}
template <class E, class A, class H>
auto viewOf(const A& a, const H& h, idx m) {
  if constexpr (std::is_same_v<H, char>) return fastAt<E>(a, m);
  else return FastMem{reinterpret_cast<char*>(const_cast<E*>(h.v)), 0};
}

// Constant arrays whose constants lie side by side: the constants of k
// objects from object m are one lane load, and object m + j's view of them
// the broadcast of lane j.
template <class A>
struct ValSKind : std::false_type {};
template <class T>
struct ValSKind<ValS<T>> : std::true_type {};
template <class A>
constexpr bool isValS = ValSKind<A>::value;
// Side by side, and apart from every object of the destination (a constant
// of a later object is read before an earlier object's stores).
template <class E, class D, class A>
bool denseVals(const D& d, const A& a, const Shape& sh) {
  if constexpr (isValS<A>) {
    using T = typename A::value_type;
    if constexpr (std::is_same_v<D, MatS<T, true>>) {
      const std::uintptr_t lo = reinterpret_cast<std::uintptr_t>(a.base);
      return a.stride == idx(sizeof(E)) && apart(arraySpan<E>(d, sh), Span{lo, lo + std::uintptr_t(sh.count) * sizeof(E)});
    } else {
      return false;
    }
  } else {
    return true;
  }
}
template <class E, class A>
auto groupOf(const A& a, idx m) {
  if constexpr (isValS<A>) return Lanes<E>::load(a.addr(m));
  else return char{};
}
template <int J, class E, class A, class H, class G>
auto laneView(const A& a, const H& h, const G& g, idx m) {
  if constexpr (isValS<A>) {
    const auto l = Lanes<E>::template lane<J>(g);
    return FastVal<E>{Lanes<E>::first(l), l};
  } else {
    return viewOf<E>(a, h, m);
  }
}
template <int K, class F, int... J>
[[gnu::always_inline]] inline void eachLaneOf(F& f, std::integer_sequence<int, J...>) {
  (f(std::integral_constant<int, J>{}), ...);
}
template <int K, class F>
[[gnu::always_inline]] inline void eachLane(F&& f) {
  eachLaneOf<K>(f, std::make_integer_sequence<int, K>{});
}

// Objects one by one. Checked: each object's destination is tested against
// its sources first, and the first that does not fit ends the run. The call's
// operands come by value, so that the stores through the destination cannot
// reach them and every object starts from registers.
template <int N, bool OneRow, bool Checked, class E, class Op, class D, class... S>
idx fastObjects(const Op op, const Shape sh, const D d, const S... s) {
  constexpr idx es = idx(sizeof(E));
  const idx len = N > 0 ? idx(N) : OneRow ? sh.w * sh.h : sh.w;
  const idx rows = OneRow ? 1 : sh.h;
  const auto held = std::make_tuple(keptOf<E, N, OneRow>(s)...);
  return std::apply(
      [&](const auto&... h) {
        if constexpr (!Checked && N > 0 && OneRow) {
          idx m = 0;
          if constexpr ((isValS<S> || ...)) {
            // Constants side by side: those of a lane's width of objects in one load.
            constexpr int k = Lanes<E>::n;
            if ((denseVals<E>(d, s, sh) && ...)) {
              for (; m + k <= sh.count; m += k) {
                const auto g = std::make_tuple(groupOf<E>(s, m)...);
                std::apply(
                    [&](const auto&... gv) {
                      eachLane<k>([&](auto j) {
                        fastObject<N, OneRow, E>(op, len, rows, fastAt<E>(d, m + j), laneView<j, E>(s, h, gv, m + j)...);
                      });
                    },
                    g);
              }
            }
          }
#pragma GCC unroll 4
          for (; m < sh.count; ++m)
            fastObject<N, OneRow, E>(op, len, rows, fastAt<E>(d, m), viewOf<E>(s, h, m)...);
          return sh.count;
        }
        for (idx m = 0; m < sh.count; ++m) {
          const FastMem dv = fastAt<E>(d, m);
          if constexpr (Checked)
            if (!(fits<isSingle<S>>(dv, fastAt<E>(s, m), sh, es) && ...)) return m;
          fastObject<N, OneRow, E>(op, len, rows, dv, viewOf<E>(s, h, m)...);
        }
        return sh.count;
      },
      held);
}

template <int N, class E, class Op, class D, class... S>
idx fastObjectsOf(bool oneRow, bool clean, const Op& op, const Shape& sh, const D& d, const S&... s) {
  if (clean) {
    if (oneRow) return fastObjects<N, true, false, E>(op, sh, d, s...);
    return fastObjects<N, false, false, E>(op, sh, d, s...);
  }
  if (oneRow) return fastObjects<N, true, true, E>(op, sh, d, s...);
  return fastObjects<N, false, true, E>(op, sh, d, s...);
}

// ---- square objects with a transposed source ------------------------------------------------
// A source read transposed gives result row r from its stored column r. Each
// object of such a source is read whole into lanes first, its transpose built
// in registers; the result rows then meet it as rows of lanes. Every source
// value of an object is thus read before the object's first store (the plain
// sources' rows before their own row's stores), so a destination that is the
// same memory as a transposed source, or as a plain one, gets the separate
// result, as in the walks. A single source read transposed is transposed once.
template <class E, int N>
struct TRows {
  using V = typename Lanes<E>::V;
  static constexpr int k = Lanes<E>::n;
  static constexpr int W = (N + k - 1) / k;  // lanes per row
  V v[N][W];
};
// Row r of a transposed object: lanes, the pair and single element at its end.
template <class E, int N>
struct RowRegs {
  const typename Lanes<E>::V* v;
};
template <class E, int N>
typename Lanes<E>::V lanesAt(const RowRegs<E, N>& r, idx i) {
  return r.v[i / Lanes<E>::n];
}
template <class E, int N>
typename Lanes<E>::V pairAt(const RowRegs<E, N>& r, idx i) {
  const auto x = r.v[i / Lanes<E>::n];
  const __m128i q = (i % Lanes<E>::n) == 0 ? _mm_unpacklo_epi64(__m128i(x), __m128i(x)) : _mm_unpackhi_epi64(__m128i(x), __m128i(x));
  return typename Lanes<E>::V(q);
}
template <class E, int N>
E elemAt(const RowRegs<E, N>& r, idx i) {
  E lane[Lanes<E>::n];
  std::memcpy(lane, &r.v[i / Lanes<E>::n], sizeof lane);
  return lane[i % Lanes<E>::n];
}

// Orders whose transpose is shuffled in registers: order 4, and double order 2.
template <int N, class E>
constexpr bool regTranspose = N == 4 || (N == 2 && Lanes<E>::n == 2);

// Pair shuffles of register operands: GCC otherwise folds a load into the
// shuffle as a half-register load, two moves for every pair where the rows
// read whole take one.
inline __m128d unpackLo(__m128d a, __m128d b) {
  asm("unpcklpd %1, %0" : "+x"(a) : "x"(b));
  return a;
}
inline __m128d unpackHi(__m128d a, __m128d b) {
  asm("unpckhpd %1, %0" : "+x"(a) : "x"(b));
  return a;
}

// The transpose of a block of rows held in registers (orders of regTranspose).
template <int N, class E>
[[gnu::always_inline]] inline TRows<E, N> transposed(const TRows<E, N>& x) {
  using R = TRows<E, N>;
  using V = typename R::V;
  R t;
  if constexpr (R::k == 4) {
    __m128 r0 = __m128(x.v[0][0]), r1 = __m128(x.v[1][0]), r2 = __m128(x.v[2][0]), r3 = __m128(x.v[3][0]);
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    t.v[0][0] = V(r0), t.v[1][0] = V(r1), t.v[2][0] = V(r2), t.v[3][0] = V(r3);
  } else {
    // Result row 2w + i, lane pair q: rows 2q, 2q + 1 at lane w, element i.
    for (int w = 0; w < N / 2; ++w)
      for (int q = 0; q < N / 2; ++q) {
        const __m128d lo = __m128d(x.v[2 * q][w]), hi = __m128d(x.v[2 * q + 1][w]);
        t.v[2 * w][q] = V(unpackLo(lo, hi));
        t.v[2 * w + 1][q] = V(unpackHi(lo, hi));
      }
  }
  return t;
}

// The transpose of one stored object, read with moves that stay inside its
// rows: orders of regTranspose as whole lanes shuffled in registers, other
// orders element by element.
template <int N, class E>
[[gnu::always_inline]] inline TRows<E, N> transposeOf(const FastMem& o) {
  using R = TRows<E, N>;
  if constexpr (regTranspose<N, E>) {
    R x;
    for (int j = 0; j < N; ++j)
      for (int w = 0; w < R::W; ++w) x.v[j][w] = Lanes<E>::load(o.p + j * o.row + w * 16);
    return transposed<N, E>(x);
  }
  E x[N][N];
  for (int j = 0; j < N; ++j) std::memcpy(x[j], o.p + j * o.row, std::size_t(N) * sizeof(E));
  R t;
  for (int r = 0; r < N; ++r)
    for (int w = 0; w < R::W; ++w) {
      E lane[R::k] = {};
      for (int i = 0; i < R::k; ++i)
        if (w * R::k + i < N) lane[i] = x[w * R::k + i][r];
      std::memcpy(&t.v[r][w], lane, sizeof lane);
    }
  return t;
}
template <int N, class E, class V>
[[gnu::always_inline]] inline auto blockOf(const V& v) {
  if constexpr (std::is_same_v<V, FastTrans>) return transposeOf<N, E>(v.o);
  else return char{};
}
template <int N, class E, class V, class B>
auto rowT(const V& v, const B& b, int r) {
  if constexpr (std::is_same_v<V, FastTrans>) return RowRegs<E, N>{b.v[r]};
  else return rowOf(v, r);
}
// Where every source that lies in memory is read transposed, element (r, c)
// of the result is op of the sources' stored elements (c, r): the operation
// runs on the stored rows and only its result is transposed, one shuffle pass
// instead of one per source. All of it is read before the first store.
template <class V>
constexpr bool storedSide = !std::is_same_v<V, FastMem>;
template <class V>
auto storedRow(const V& v, idx j) {
  if constexpr (std::is_same_v<V, FastTrans>) return rowOf(v.o, j);
  else return rowOf(v, j);
}
template <int N, class E, class Op, class... V>
[[gnu::always_inline]] inline void transObject(const Op op, const FastMem dv, const V... sv) {
  if constexpr (regTranspose<N, E> && (storedSide<V> && ...)) {
    using R = TRows<E, N>;
    R x;
    for (int j = 0; j < N; ++j)
      for (int w = 0; w < R::W; ++w) x.v[j][w] = op(lanesAt<E>(storedRow(sv, j), w * R::k)...);
    const R t = transposed<N, E>(x);
    for (int r = 0; r < N; ++r)
      for (int w = 0; w < R::W; ++w) Lanes<E>::store(dv.p + r * dv.row + w * 16, t.v[r][w]);
    return;
  }
  const auto blocks = std::make_tuple(blockOf<N, E>(sv)...);
  std::apply(
      [&](const auto&... b) {
        for (int r = 0; r < N; ++r) rowRun<N, E>(op, dv.p + r * dv.row, N, rowT<N, E>(sv, b, r)...);
      },
      blocks);
}
// A single read transposed: its transpose once, rows back to back.
template <class E, int N, class A>
auto keptT(const A& a) {
  if constexpr (isSingle<A> && isTrans<A>) {
    Kept<E, N * N> h;
    const FastMem o = fastAt<E>(a, 0).o;
    for (int r = 0; r < N; ++r)
      for (int c = 0; c < N; ++c) h.v[r * N + c] = load<E>(o.p + c * o.row + r * idx(sizeof(E)));
    return h;
  } else {
    return char{};
  }
}
template <int N, class E, class A, class H>
auto viewT(const A& a, const H& h, idx m) {
  if constexpr (std::is_same_v<H, char>) return fastAt<E>(a, m);
  else return FastMem{reinterpret_cast<char*>(const_cast<E*>(h.v)), idx(N * sizeof(E))};
}
// Objects whose rows lie back to back (row stride N elements in every memory
// operand) take that stride as a constant: the same moves, fewer address sums.
template <int N, class E, class V>
bool rowsPacked(const V& v) {
  constexpr idx packed = idx(N * sizeof(E));
  if constexpr (std::is_same_v<V, FastMem>) return v.row == packed;
  else if constexpr (std::is_same_v<V, FastTrans>) return v.o.row == packed;
  else return true;
}
template <int N, class E, bool Packed, class V>
V packedRows(V v) {
  constexpr idx packed = idx(N * sizeof(E));
  if constexpr (Packed && std::is_same_v<V, FastMem>) v.row = packed;
  else if constexpr (Packed && std::is_same_v<V, FastTrans>) v.o.row = packed;
  return v;
}
template <int N, bool Checked, class E, bool Packed, class Op, class D, class... S>
idx transObjects(const Op op, const Shape sh, const D d, const S... s) {
  constexpr idx es = idx(sizeof(E));
  const auto kept = std::make_tuple(keptT<E, N>(s)...);
  return std::apply(
      [&](const auto&... h) {
        for (idx m = 0; m < sh.count; ++m) {
          const FastMem dv = packedRows<N, E, Packed>(fastAt<E>(d, m));
          if constexpr (Checked)
            if (!(fits<isSingle<S>>(dv, fastAt<E>(s, m), sh, es) && ...)) return m;
          transObject<N, E>(op, dv, packedRows<N, E, Packed>(viewT<N, E>(s, h, m))...);
        }
        return sh.count;
      },
      kept);
}
// Rows kinds read transposed: arrays and singles of the standard and
// pointer-per-object layouts with elements side by side.
template <class A>
struct TransRowKind : std::false_type {};
template <class A>
struct TransRowKind<Trans<A>> : RowKind<A> {};
template <class A>
constexpr bool isTransRows = TransRowKind<A>::value;

template <class E, class Op, class D, class... S>
idx transRun(const Op& op, const Shape& sh, const D& d, const S&... s) {
  if (sh.w != sh.h || sh.count < 1) return 0;
  const bool clean = (fitsAll<E>(d, s, sh) && ...);
  idx m = 0;
  auto go = [&](auto N) {
    if (!clean) m = transObjects<N, true, E, false>(op, sh, d, s...);
    else if (rowsPacked<N, E>(fastAt<E>(d, 0)) && (rowsPacked<N, E>(fastAt<E>(s, 0)) && ...))
      m = transObjects<N, false, E, true>(op, sh, d, s...);
    else m = transObjects<N, false, E, false>(op, sh, d, s...);
  };
  using std::integral_constant;
  switch (sh.w) {
    case 2: go(integral_constant<int, 2>{}); break;
    case 3: go(integral_constant<int, 3>{}); break;
    case 4: go(integral_constant<int, 4>{}); break;
    case 5: go(integral_constant<int, 5>{}); break;
    case 6: go(integral_constant<int, 6>{}); break;
    default: break;
  }
  return m;
}

// ---- arrays with a single operand, objects back to back ----------------------------------
// Objects of N elements back to back make one long row in which a single
// operand repeats every N elements; P, the least common multiple of N and the
// lane width, is a whole number of objects and of lanes. The single's values,
// read once into P elements of its own, then meet the array as one more row.
constexpr int lcmOf(int a, int b) {
  int x = a, y = b;
  while (y != 0) {
    const int t = x % y;
    x = y;
    y = t;
  }
  return a / x * b;
}
template <class E, int P>
struct Periodic {
  E v[P];
};
template <class E, int P, int N, class A>
auto periodicOf(const A& a) {
  if constexpr (isSingle<A>) {
    Periodic<E, P> b;
    const char* p = fastAt<E>(a, 0).p;
    for (int q = 0; q < P; ++q) b.v[q] = load<E>(p + (q % N) * idx(sizeof(E)));
    return b;
  } else {
    return char{};
  }
}
// Element i of the long row; for a single, element q of its held values.
template <class E, class A, class H>
auto periodicRow(const A& a, const H& held, idx i, int q) {
  if constexpr (isSingle<A>) return RowMem{reinterpret_cast<const char*>(held.v + q)};
  else if constexpr (isMemory<A>) return RowMem{fastAt<E>(a, 0).p + i * idx(sizeof(E))};
  else return fastAt<E>(a, 0);
}
template <int N, class E, class Op, class D, class... S>
void periodicRun(const Op op, const Shape sh, const D d, const S... s) {
  constexpr int P = lcmOf(N, Lanes<E>::n);
  constexpr idx es = idx(sizeof(E));
  const auto held = std::make_tuple(periodicOf<E, P, N>(s)...);
  char* dp = fastAt<E>(d, 0).p;
  const idx n = sh.count * N;
  // Past the caches: whole steps of P elements from a 16-byte boundary.
  const idx bytes = n * es * (1 + (idx(isMemory<S> && !isSingle<S>) + ... + 0));
  const bool past = bytes > kStreamBytes && reinterpret_cast<std::uintptr_t>(dp) % 16 == 0;
  std::apply(
      [&](const auto&... h) {
        idx i = 0;
        if (past)
          for (; i + P <= n; i += P) rowRun<P, E, true>(op, dp + i * es, P, periodicRow<E>(s, h, i, 0)...);
        else
          for (; i + P <= n; i += P) rowRun<P, E>(op, dp + i * es, P, periodicRow<E>(s, h, i, 0)...);
        for (int q = 0; i < n; i += N, q += N) rowRun<N, E>(op, dp + i * es, N, periodicRow<E>(s, h, i, q)...);
      },
      held);
  if (past) streamFence();
}
// Operands of that road: arrays of objects back to back, singles of rows back
// to back, one constant.
template <class E, class A>
bool periodicKind(const A& a, const Shape& sh) {
  if constexpr (isSingle<A>) return rowsPacked<E>(a, sh);
  else return objectsPacked<E>(a, sh);
}

// Calls f(N) for the row lengths written out in full: 3 to 6 elements, and
// for matrices the whole objects of order 3 to 6 (9, 16, 25, 36 elements).
template <bool Vec, class F>
bool packedShape(idx len, F&& f) {
  using std::integral_constant;
  switch (len) {
    case 3: f(integral_constant<int, 3>{}); return true;
    case 4: f(integral_constant<int, 4>{}); return true;
    case 5: f(integral_constant<int, 5>{}); return true;
    case 6: f(integral_constant<int, 6>{}); return true;
    default: break;
  }
  if constexpr (!Vec) {
    switch (len) {
      case 9: f(integral_constant<int, 9>{}); return true;
      case 16: f(integral_constant<int, 16>{}); return true;
      case 25: f(integral_constant<int, 25>{}); return true;
      case 36: f(integral_constant<int, 36>{}); return true;
      default: break;
    }
  }
  return false;
}

// A move of apart operands larger than the largest cache goes to memcpy,
// whose stores past the cache move memory faster than lanes do; below that,
// and when no cache size is known, the lanes are as fast or faster.
inline bool beyondCache(std::size_t bytes) {
  if (bytes < (std::size_t(1) << 22)) return false;  // no last-level cache is smaller
  int size = 0;
  vlkGetMaxCacheSizeB(&size);
  return size > 0 && bytes > std::size_t(size);
}

// The fast path: returns the first object it did not do (count when all done).
template <bool Vec, class E, class Op, class D, class... S>
idx fastRun(const Op& op, const Shape& sh, const D& d, const S&... s) {
  constexpr bool flat = (!isPattern<S> && ...);
  const bool clean = (fitsAll<E>(d, s, sh) && ...);
  if constexpr (flat) {
    if (clean && objectsPacked<E>(d, sh) && (objectsPacked<E>(s, sh) && ...)) {
      const idx n = sh.count * sh.w * sh.h;
      char* dp = fastAt<E>(d, 0).p;
      if constexpr (std::is_same_v<Op, Move> && sizeof...(S) == 1) {
        const char* sp = fastAt<E>(s..., 0).p;
        const std::size_t bytes = std::size_t(n) * sizeof(E);
        if (sp != dp && beyondCache(bytes)) {
          std::memcpy(dp, sp, bytes);
          return sh.count;
        }
      }
      const idx bytes = n * idx(sizeof(E)) * (1 + (idx(isMemory<S> && !isSingle<S>) + ... + 0));
      if (goesPast(bytes, dp, idx(sizeof(E)))) {
        rowStream<E>(op, dp, n, rowOf(fastAt<E>(s, 0), 0)...);
        streamFence();
      } else {
        rowRun<0, E>(op, dp, n, rowOf(fastAt<E>(s, 0), 0)...);
      }
      return sh.count;
    }
    if constexpr ((isSingle<S> || ...)) {
      if (clean && objectsPacked<E>(d, sh) && (periodicKind<E>(s, sh) && ...)) {
        const bool done = packedShape<Vec>(sh.w * sh.h, [&](auto N) { periodicRun<N, E>(op, sh, d, s...); });
        if (done) return sh.count;
      }
    }
  }
  const bool oneRow = flat && rowsPacked<E>(d, sh) && (rowsPacked<E>(s, sh) && ...);
  const idx len = oneRow ? sh.w * sh.h : sh.w;
  idx m = 0;
  const bool known = packedShape<Vec>(len, [&](auto N) { m = fastObjectsOf<N, E>(oneRow, clean, op, sh, d, s...); });
  if (known) return m;
  return fastObjectsOf<0, E>(oneRow, clean, op, sh, d, s...);
}

// The roads of operands whose rows lie side by side: the fast path, or with a
// transposed source the road of square objects (0: neither applies).
template <bool Vec, class E, class Op, class D, class... S>
idx rowsRun(const Op& op, const Shape& sh, const D& d, const S&... s) {
  if constexpr (!isRows<D> || isSingle<D>) return 0;
  else if constexpr ((fastKind<S> && ...)) return fastRun<Vec, E>(op, sh, d, s...);
  else if constexpr ((isTransRows<S> || ...) && ((fastKind<S> || isTransRows<S>) && ...) && (!isPattern<S> && ...))
    return transRun<E>(op, sh, d, s...);
  else return 0;
}

// ---- pointer-per-element arrays ----------------------------------------------------------
// Dense element planes (every array operand's objects one element apart) are
// rows across objects: the plane road runs each element position's plane as
// one long row, lanes across objects, every element's operation unchanged.
// It reorders the call's reads and writes, so it is taken only where no
// order can matter: the destination's planes share no byte with each other,
// and every source is apart from all of them, or (an array read as stored)
// the same memory element for element.
//
// Element pointers that step evenly, with a row's elements side by side,
// address what a standard operand addresses: such operands take the fast
// path of that operand (which keeps the objects' order and tests what it
// reorders within an object), then the walk from the first object it did not
// take.
template <class A>
constexpr bool isPtrArray = isPtrElem<A> && !isSingle<A>;
template <class A>
constexpr bool planeKind = isPtrArray<A> || (isSingle<A> && isMemory<A>) || std::is_same_v<A, ValC<typename A::value_type>> ||
                           isValS<A> || isPattern<A>;

constexpr int kPlaneMax = 64;   // element positions the plane road takes (objects of up to 8 x 8)
constexpr idx kPlaneCount = 8;  // the fewest objects it takes
template <class T>
idx objOf(const MatP<T>& a) {
  return a.obj;
}
template <class A>
idx objOf(const Trans<A>& a) {
  return objOf(a.a);
}
template <class E, class A>
bool planeDense(const A& a) {
  if constexpr (isValS<A>) return a.stride == idx(sizeof(E));
  else if constexpr (isPtrArray<A>) return objOf(a) == idx(sizeof(E));
  else return true;
}
// The planes (a single: the elements) of operand a, sorted.
template <class A>
Planes<kPlaneMax> planesOf(const A& a, const Shape& sh, std::uintptr_t len) {
  return vlkm::planesOf<kPlaneMax>(a, sh.h, sh.w, len);
}
template <class E, class D, class A>
bool planeFits(const Planes<kPlaneMax>& dp, const Shape& sh, const D& d, const A& a) {
  constexpr std::uintptr_t es = sizeof(E);
  if constexpr (isValS<A>) {
    const std::uintptr_t lo = reinterpret_cast<std::uintptr_t>(a.base);
    return apart(dp, lo, lo + std::uintptr_t(sh.count) * es);
  } else if constexpr (!isMemory<A>) {
    return true;
  } else if constexpr (isSingle<A>) {
    return apart(dp, planesOf(a, sh, es));
  } else {
    if constexpr (!isTrans<A>) {
      bool same = true;
      for (idx r = 0; r < sh.h; ++r)
        for (idx c = 0; c < sh.w; ++c) same = same && a.addr(0, r, c) == d.addr(0, r, c);
      if (same) return true;
    }
    return apart(dp, planesOf(a, sh, std::uintptr_t(sh.count) * es));
  }
}
// The row of result position (r, c) in source a.
template <class E, class A>
auto planeRow(const A& a, idx r, idx c) {
  if constexpr (isValS<A>) {
    return RowMem{a.base};
  } else if constexpr (isValue<A>) {
    return fastAt<E>(a, 0);
  } else if constexpr (isPattern<A>) {
    const E v = r == c ? E(oneBits<typename A::value_type>()) : E(0);
    return FastVal<E>{v, Lanes<E>::bcast(v)};
  } else if constexpr (isSingle<A>) {
    const E v = load<E>(a.addr(0, r, c));
    return FastVal<E>{v, Lanes<E>::bcast(v)};
  } else {
    return RowMem{a.addr(0, r, c)};
  }
}
template <class E, class Op, class D, class... S>
bool planeRoad(const Op& op, const Shape& sh, const D& d, const S&... s) {
  if (sh.count < kPlaneCount || sh.w * sh.h > kPlaneMax) return false;
  if (!planeDense<E>(d) || !(planeDense<E>(s) && ...)) return false;
  const Planes<kPlaneMax> dp = planesOf(d, sh, std::uintptr_t(sh.count) * sizeof(E));
  if (!dp.disjoint() || !(planeFits<E>(dp, sh, d, s) && ...)) return false;
  constexpr idx es = idx(sizeof(E));
  constexpr idx perPosition = 1 + (idx(isPtrArray<S>) + ... + 0);
  const idx bytes = (sh.w * sh.h * perPosition + (idx(isValS<S>) + ... + 0)) * sh.count * es;
  // Each position's plane in one pass: the hardware prefetchers follow a few
  // long streams far better than short pieces of them in turn.
  for (idx r = 0; r < sh.h; ++r)
    for (idx c = 0; c < sh.w; ++c) {
      char* dp = d.addr(0, r, c);
      if constexpr (std::is_same_v<Op, Move> && sizeof...(S) == 1) {
        // A plane of one value whose bits are all zero (+0 of the identity) is a memset.
        const auto row = planeRow<E>(s..., r, c);
        if constexpr (std::is_same_v<std::decay_t<decltype(row)>, FastVal<E>>) {
          if (row.v == E(0)) {
            std::memset(dp, 0, std::size_t(sh.count) * sizeof(E));
            continue;
          }
        }
      }
      if (goesPast(bytes, dp, es))
        rowStream<E>(op, dp, sh.count, planeRow<E>(s, r, c)...);
      else
        rowRun<0, E>(op, dp, sh.count, planeRow<E>(s, r, c)...);
    }
  if (bytes > kStreamBytes) streamFence();
  return true;
}

// Pointer-per-element operands with evenly stepping entries as the standard
// operands they address (frame/planes.h); singles, transposed operands and
// values map through.
template <class T>
bool stepped(const MatP<T>& a, const Shape& sh, MatS<T, true>& out) {
  return steppedRows(a, sh.h, sh.w, out);
}
template <class T>
bool stepped(const Single<MatP<T>>& a, const Shape& sh, Single<MatS<T, true>>& out) {
  return stepped(a.a, sh, out.a);
}
template <class A, class B>
bool stepped(const Trans<A>& a, const Shape& sh, Trans<B>& out) {
  return stepped(a.a, Shape{sh.h, sh.w, sh.count}, out.a);  // stored with the result's rows as columns
}
template <class A>
bool stepped(const A& a, const Shape&, A& out) {
  out = a;
  return true;
}
template <class A>
struct SteppedOf {
  using type = A;
};
template <class T>
struct SteppedOf<MatP<T>> {
  using type = MatS<T, true>;
};
template <class T>
struct SteppedOf<Single<MatP<T>>> {
  using type = Single<MatS<T, true>>;
};
template <class A>
struct SteppedOf<Trans<A>> {
  using type = Trans<typename SteppedOf<A>::type>;
};

// The fast path over the standard operands the pointer-per-element ones
// address: returns the first object it did not do (0 when they address none).
template <bool Vec, class E, class Op, class D, class... S>
idx steppedRun(const Op& op, const Shape& sh, const D& d, const S&... s) {
  typename SteppedOf<D>::type dS{};
  std::tuple<typename SteppedOf<S>::type...> sS{};
  bool ok = stepped(d, sh, dS);
  std::apply([&](auto&... x) { ok = ok && (stepped(s, sh, x) && ...); }, sS);
  if (!ok) return 0;
  return std::apply([&](const auto&... x) { return rowsRun<Vec, E>(op, sh, dS, x...); }, sS);
}

// ---- moves between rows and element planes ------------------------------------------------
// A move from dense element planes into objects whose rows lie side by side
// (or back): k objects at a time (k elements a lane), each k-wide tile of a
// row (the k objects' elements at k columns) moved as k lanes and transposed
// in registers; the columns beyond the last whole tile and the objects beyond
// the last whole group element by element. Taken only where no order of
// reads and writes can matter: the planes apart from every object of the
// rows operand, the destination's planes apart from each other, the
// destination's objects (of a group) apart from each other and their rows
// apart; the first group for which that does not hold, and every later one,
// go to the walk.
template <class E>
struct Tile {
  using V = typename Lanes<E>::V;
  static constexpr int k = Lanes<E>::n;
  // Lanes x[0..k) (row j: k values) transposed in place.
  static void transpose(V (&x)[k]) {
    if constexpr (k == 4) {
      __m128 a = _mm_castsi128_ps(x[0]), b = _mm_castsi128_ps(x[1]), c = _mm_castsi128_ps(x[2]),
             d = _mm_castsi128_ps(x[3]);
      _MM_TRANSPOSE4_PS(a, b, c, d);
      x[0] = _mm_castps_si128(a), x[1] = _mm_castps_si128(b), x[2] = _mm_castps_si128(c), x[3] = _mm_castps_si128(d);
    } else {
      const V lo = _mm_unpacklo_epi64(x[0], x[1]), hi = _mm_unpackhi_epi64(x[0], x[1]);
      x[0] = lo, x[1] = hi;
    }
  }
};

// The rows side: a standard or pointer-per-object operand, elements side by side.
template <class A>
constexpr bool crossRows = isRows<A> && !isSingle<A>;
// The planes side: a pointer-per-element array, as stored or (a source) transposed.
template <class A>
constexpr bool crossPlanes = isPtrArray<A>;

// Bounding byte range of the planes of a (count objects one element apart).
template <class E, class A>
Span planesSpan(const A& a, const Shape& sh) {
  std::uintptr_t lo = UINTPTR_MAX, hi = 0;
  for (idx r = 0; r < sh.h; ++r)
    for (idx c = 0; c < sh.w; ++c) {
      const std::uintptr_t p = reinterpret_cast<std::uintptr_t>(a.addr(0, r, c));
      lo = p < lo ? p : lo;
      hi = p > hi ? p : hi;
    }
  return {lo, hi + std::uintptr_t(sh.count) * sizeof(E)};
}

// The planes' element pointers are read once into a table of their own, and
// the operands taken by value, so that no store reloads them.
template <class E, class D, class S>
idx crossRun(const Shape sh, const D d, const S s) {
  using V = typename Lanes<E>::V;
  constexpr int k = Lanes<E>::n;
  constexpr idx es = idx(sizeof(E));
  constexpr bool toRows = crossRows<D>;  // planes into rows (else rows into planes)
  const auto rowsOp = [&] {
    if constexpr (toRows) return d;
    else return s;
  }();
  const auto planesOp = [&] {
    if constexpr (toRows) return s;
    else return d;
  }();
  if (sh.count < k || sh.w * sh.h > kPlaneMax || objOf(planesOp) != es) return 0;
  if constexpr (!toRows) {
    if (!planesOf(planesOp, sh, std::uintptr_t(sh.count) * es).disjoint()) return 0;
  }
  const Span planes = planesSpan<E>(planesOp, sh);
  const idx rowBytes = sh.w * es;
  if (sh.h > 1 && rowsOp.row < rowBytes) return 0;  // rows of an object apart
  using RowsT = std::decay_t<decltype(rowsOp)>;
  constexpr bool standard = std::is_same_v<RowsT, MatS<typename RowsT::value_type, true>>;
  if constexpr (standard) {
    if (!apart(arraySpan<E>(rowsOp, sh), planes)) return 0;
    if (toRows && sh.count > 1 && rowsOp.obj < (sh.h - 1) * rowsOp.row + rowBytes) return 0;
  }
  char* plane[kPlaneMax];  // result position (r, c): its plane
  for (idx r = 0; r < sh.h; ++r)
    for (idx c = 0; c < sh.w; ++c) plane[r * sh.w + c] = planesOp.addr(0, r, c);
  // The group of k objects from m0: apart from the planes, and (a destination)
  // from each other.
  auto groupFits = [&](idx m0) {
    if constexpr (standard) {
      return true;
    } else {
      Span o[k];
      for (int i = 0; i < k; ++i) {
        o[i] = spanOf(fastAt<E>(rowsOp, m0 + i).p, rowsOp.row, sh, es);
        if (!apart(o[i], planes)) return false;
        if (toRows)
          for (int j = 0; j < i; ++j)
            if (!apart(o[i], o[j])) return false;
      }
      return true;
    }
  };
  // The groups, with the shape known at compile time where it is small
  // (H, W > 0), so that each group is straight-line code.
  auto groups = [&](auto H_, auto W_) {
    constexpr idx H = decltype(H_)::value, W = decltype(W_)::value;
    const idx h = H > 0 ? H : sh.h, w = W > 0 ? W : sh.w;
    idx m0 = 0;
    for (; m0 + k <= sh.count; m0 += k) {
      if (!groupFits(m0)) return m0;
      char* obj[k];
      for (int i = 0; i < k; ++i) obj[i] = fastAt<E>(rowsOp, m0 + i).p;
      const idx at = m0 * es;
#pragma GCC unroll 8
      for (idx r = 0; r < h; ++r) {
        char* const* pr = plane + r * w;
        const idx rowAt = r * rowsOp.row;
        idx c = 0;
#pragma GCC unroll 8
        for (; c + k <= w; c += k) {
          V x[k];
          if constexpr (toRows) {
            for (int j = 0; j < k; ++j) x[j] = Lanes<E>::load(pr[c + j] + at);
            Tile<E>::transpose(x);
            for (int i = 0; i < k; ++i) Lanes<E>::store(obj[i] + rowAt + c * es, x[i]);
          } else {
            for (int i = 0; i < k; ++i) x[i] = Lanes<E>::load(obj[i] + rowAt + c * es);
            Tile<E>::transpose(x);
            for (int j = 0; j < k; ++j) Lanes<E>::store(pr[c + j] + at, x[j]);
          }
        }
#pragma GCC unroll 8
        for (; c < w; ++c)
          for (int i = 0; i < k; ++i) {
            if constexpr (toRows) store<E>(obj[i] + rowAt + c * es, load<E>(pr[c] + at + i * es));
            else store<E>(pr[c] + at + i * es, load<E>(obj[i] + rowAt + c * es));
          }
      }
    }
    return m0;
  };
  using std::integral_constant;
  using Z = integral_constant<idx, 0>;
  if (sh.h == 1) {
    switch (sh.w) {
      case 2: return groups(integral_constant<idx, 1>{}, integral_constant<idx, 2>{});
      case 3: return groups(integral_constant<idx, 1>{}, integral_constant<idx, 3>{});
      case 4: return groups(integral_constant<idx, 1>{}, integral_constant<idx, 4>{});
      case 5: return groups(integral_constant<idx, 1>{}, integral_constant<idx, 5>{});
      case 6: return groups(integral_constant<idx, 1>{}, integral_constant<idx, 6>{});
      default: break;
    }
  } else if (sh.h == sh.w) {
    switch (sh.w) {
      case 3: return groups(integral_constant<idx, 3>{}, integral_constant<idx, 3>{});
      case 4: return groups(integral_constant<idx, 4>{}, integral_constant<idx, 4>{});
      case 5: return groups(integral_constant<idx, 5>{}, integral_constant<idx, 5>{});
      case 6: return groups(integral_constant<idx, 6>{}, integral_constant<idx, 6>{});
      default: break;
    }
  }
  return groups(Z{}, Z{});
}

// The identity pattern as a single operand over `block` (the result's rows
// back to back); other operands as they are.
template <class A, class T>
const A& patternAsSingle(const A& a, T*, const Shape&) {
  return a;
}
template <class T>
Single<MatS<T, true>> patternAsSingle(const Identity<T>&, T* block, const Shape& sh) {
  return single(MatS<T, true>{reinterpret_cast<char*>(block), 0, sh.w * idx(sizeof(T)), {}});
}

// ---- the engine ----------------------------------------------------------------------------
// The roads before the walks: returns the first object they did not do
// (count when all are done). Families with walks of their own (Transpose)
// take their walk from that object on.
template <bool Vec, class Op, class D, class... S>
idx roads(const Op& op, const Shape& sh, const D& d, const S&... s) {
  using E = typename Op::template Elem<typename D::value_type>;
  idx m = 0;
  if constexpr (isRows<D> && !isSingle<D>) {
    m = rowsRun<Vec, E>(op, sh, d, s...);
    if (m >= sh.count) return m;
  }
  if constexpr (isPtrElem<D> || (isPtrElem<S> || ...)) {
    if constexpr (isPtrArray<D> && !isTrans<D> && (planeKind<S> && ...))
      if (planeRoad<E>(op, sh, d, s...)) return sh.count;
    m = steppedRun<Vec, E>(op, sh, d, s...);
    if (m >= sh.count) return m;
    if constexpr (std::is_same_v<Op, Move> && sizeof...(S) == 1 &&
                  ((crossRows<D> && (crossPlanes<S> && ...)) || (isPtrArray<D> && !isTrans<D> && (crossRows<S> && ...)))) {
      if (m == 0) m = crossRun<E>(sh, d, s...);
    }
  }
  return m;
}

// Vec: the family's objects are vectors (one row each; their short lengths are
// the small shapes of the Whole walk).
template <Walk W, bool Vec, class Op, class D, class... S>
VlkStatusCode run(const Op& op, const Shape& sh, const D& d, const S&... s) {
  using E = typename Op::template Elem<typename D::value_type>;
  if (sh.count < 1 || sh.w < 1 || sh.h < 1) return vlkStatusOk;
  if constexpr ((isPattern<S> || ...)) {
    // The pattern of a small object as a single operand of its own.
    if (sh.w * sh.h <= kPlaneMax) {
      using T = typename D::value_type;
      T block[kPlaneMax];
      for (idx r = 0; r < sh.h; ++r)
        for (idx c = 0; c < sh.w; ++c) block[r * sh.w + c] = r == c ? T(1) : T(0);
      return run<W, Vec>(op, sh, d, patternAsSingle(s, block, sh)...);
    }
  }
  const idx m = roads<Vec>(op, sh, d, s...);
  if (m >= sh.count) return vlkStatusOk;
  if constexpr (W == Walk::Whole && wholeKind<D> && (wholeKind<S> && ...)) {
    if (smallShape<Vec>(sh, [&](auto R, auto C) { wholeRun<R, C, E>(op, m, sh.count, d, s...); }))
      return vlkStatusOk;
  }
  if constexpr (W == Walk::Positions && PositionsFit<D, S...>::value) {
    positionsRun<E>(op, sh, m, d, s...);
    return vlkStatusOk;
  }
  eachRun<E>(op, sh, m, d, s...);
  return vlkStatusOk;
}

// The road of an array call: the engine over the whole array on the calling
// thread, or over each thread's chunk of objects (operands advanced to it).
template <Walk W, bool Vec, class Op, class D, class... S>
VlkStatusCode road(bool parallel, const Op& op, const Shape& sh, const D& d, const S&... s) {
  if (!parallel) return run<W, Vec>(op, sh, d, s...);
  return runChunks(sh.count, Frame{}, [&](idx start, idx len, void*) {
    return run<W, Vec>(op, Shape{sh.w, sh.h, len}, d.at(start), s.at(start)...);
  });
}

}  // namespace ew
}  // namespace vlkm
