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
void positionsRun(const Op& op, const Shape& sh, const D& d, const MatP<T>& s) {
  const idx n = sh.w * sh.h;
  for (idx p = 0; p < n; ++p) {
    const char* at = entry(s.pp, p) + s.off;
    const idx r = p / sh.w, c = p % sh.w;
    for (idx m = 0; m < sh.count; ++m) store<E>(d.addr(m, r, c), op(load<E>(at + m * s.obj)));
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
// them, so they stay in registers.
template <int N, class E, class Op, class... R>
inline void rowRun(const Op op, char* d, idx n, const R... r) {
  using L = Lanes<E>;
  constexpr int k = L::n;
  constexpr idx es = idx(sizeof(E));
  const idx len = N > 0 ? idx(N) : n;
  idx i = 0;
  if constexpr (N == 0) {
    for (; i + 4 * k <= len; i += 4 * k) {
      const auto a = op(lanesAt<E>(r, i)...);
      const auto b = op(lanesAt<E>(r, i + k)...);
      const auto c = op(lanesAt<E>(r, i + 2 * k)...);
      const auto e = op(lanesAt<E>(r, i + 3 * k)...);
      L::store(d + i * es, a);
      L::store(d + (i + k) * es, b);
      L::store(d + (i + 2 * k) * es, c);
      L::store(d + (i + 3 * k) * es, e);
    }
  }
#pragma GCC unroll 16
  for (; i + k <= len; i += k) L::store(d + i * es, op(lanesAt<E>(r, i)...));
  if constexpr (k == 4) {
    if (i + 2 <= len) {
      L::store2(d + i * es, op(pairAt<E>(r, i)...));
      i += 2;
    }
  }
  if (i < len) store<E>(d + i * es, op(elemAt<E>(r, i)...));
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

template <int N, class E, class Op, class D, class... S>
idx fastObjects(const Op& op, const Shape& sh, bool oneRow, bool clean, const D& d, const S&... s) {
  constexpr idx es = idx(sizeof(E));
  const idx len = oneRow ? sh.w * sh.h : sh.w;
  const idx rows = oneRow ? 1 : sh.h;
  auto object = [&](const FastMem& dv, const auto&... sv) {
    if (!clean && !(fits<isSingle<S>>(dv, sv, sh, es) && ...)) return false;
    for (idx r = 0; r < rows; ++r) rowRun<N, E>(op, dv.p + r * dv.row, len, rowOf(sv, r)...);
    return true;
  };
  for (idx m = 0; m < sh.count; ++m)
    if (!object(fastAt<E>(d, m), fastAt<E>(s, m)...)) return m;
  return sh.count;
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
      rowRun<0, E>(op, dp, n, rowOf(fastAt<E>(s, 0), 0)...);
      return sh.count;
    }
  }
  const bool oneRow = flat && rowsPacked<E>(d, sh) && (rowsPacked<E>(s, sh) && ...);
  const idx len = oneRow ? sh.w * sh.h : sh.w;
  switch (len) {
    case 3: return fastObjects<3, E>(op, sh, oneRow, clean, d, s...);
    case 4: return fastObjects<4, E>(op, sh, oneRow, clean, d, s...);
    case 5: return fastObjects<5, E>(op, sh, oneRow, clean, d, s...);
    case 6: return fastObjects<6, E>(op, sh, oneRow, clean, d, s...);
    default: break;
  }
  if constexpr (!Vec) {
    switch (len) {
      case 9: return fastObjects<9, E>(op, sh, oneRow, clean, d, s...);
      case 16: return fastObjects<16, E>(op, sh, oneRow, clean, d, s...);
      case 25: return fastObjects<25, E>(op, sh, oneRow, clean, d, s...);
      case 36: return fastObjects<36, E>(op, sh, oneRow, clean, d, s...);
      default: break;
    }
  }
  return fastObjects<0, E>(op, sh, oneRow, clean, d, s...);
}

// ---- the engine ----------------------------------------------------------------------------
// Vec: the family's objects are vectors (one row each; their short lengths are
// the small shapes of the Whole walk).
template <Walk W, bool Vec, class Op, class D, class... S>
VlkStatusCode run(const Op& op, const Shape& sh, const D& d, const S&... s) {
  using E = typename Op::template Elem<typename D::value_type>;
  if (sh.count < 1 || sh.w < 1 || sh.h < 1) return vlkStatusOk;
  idx m = 0;
  if constexpr (isRows<D> && !isSingle<D> && (fastKind<S> && ...)) {
    m = fastRun<Vec, E>(op, sh, d, s...);
    if (m >= sh.count) return vlkStatusOk;
  }
  if constexpr (W == Walk::Whole && wholeKind<D> && (wholeKind<S> && ...)) {
    if (smallShape<Vec>(sh, [&](auto R, auto C) { wholeRun<R, C, E>(op, m, sh.count, d, s...); }))
      return vlkStatusOk;
  }
  if constexpr (W == Walk::Positions && PositionsFit<D, S...>::value) {
    positionsRun<E>(op, sh, d, s...);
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
