// Float 2 x 2 runs of contiguous elements in the standard layout, two objects
// to a register: lanes 0 and 1 hold the results of object m, lanes 2 and 3
// those of object m + 1, so the register is the two result vectors as they lie
// side by side.
//
// Every result of order 2 is ((x(0) * A(r, 0) + x(1) * A(r, 1)) + 0) [+ y(r)]
// (A x; A^T x: A(0, r) and A(1, r)), each product with x's element as its
// first operand, each sum with the left one first: the operations of the
// object-by-object runner (mv_lanes.h), lane by lane, in the same order and
// on the same operands, in-order instructions all. Term k of a pair is
// column k of the two matrices (A^T x: row k) times x(k) of each object, the
// columns one shuffle of the two matrices, x(k) one duplicate of the two
// vectors.
//
// The pairs read all sources of both objects before they store either, and
// an operand that serves every object once per call. They are taken where
// that reads what the object-by-object road reads: every source array lies
// apart from the results of the run or is the very memory of them (the same
// vectors, at least a vector apart), and, where that road reads a shared
// operand again for objects it may have been stored over (`Singles`), the
// shared operands lie apart from the results too.
#pragma once

#include <smmintrin.h>

#include <type_traits>
#include <utility>

#include "frame/access.h"
#include "frame/ordered.h"
#include "products/mv_lanes.h"

namespace vlkm {
namespace mv {
namespace lanes {

template <class V>
constexpr bool twoVec = std::is_same_v<V, VecS<float, true>> || std::is_same_v<V, Single<VecS<float, true>>>;
template <class M>
constexpr bool twoMat = std::is_same_v<M, MatS<float, true>> || std::is_same_v<M, Single<MatS<float, true>>>;
template <class A, class X, class Y, class D>
constexpr bool pairsFit = twoMat<typename Stored<A>::type> && twoVec<X> && (!hasAddend<Y> || twoVec<Y>) &&
                          std::is_same_v<D, VecS<float, true>>;

// The 2-vectors at p and p + obj as one register: one move where they lie
// side by side (`Packed`: obj is 8), else one for each.
template <bool Packed>
inline __m128 twoVectors(const char* p, idx obj) {
  if constexpr (Packed) {
    return _mm_loadu_ps(reinterpret_cast<const float*>(p));
  } else {
    const __m128 lo = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
    return _mm_loadh_pi(lo, reinterpret_cast<const __m64*>(p + obj));
  }
}
template <bool Packed>
inline void putTwo(char* p, idx obj, __m128 v) {
  if constexpr (Packed) {
    _mm_storeu_ps(reinterpret_cast<float*>(p), v);
  } else {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_castps_si128(v));
    _mm_storeh_pi(reinterpret_cast<__m64*>(p + obj), v);
  }
}
// A 2-vector in both halves of a register.
inline __m128 bothHalves(const char* p) {
  const __m128 v = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
  return _mm_movelh_ps(v, v);
}

// Pairs [0, pairs) of objects: A (stored, read transposed when `Tr`) and x
// and the addend y of each object, or one for all.
template <bool Tr, bool Packed, class A, class X, class Y, class D>
[[gnu::noinline]] void twoPairs(const A a, const X x, const Y y, const D d, idx pairs) {
  constexpr bool aOnce = isSingle<A>, xOnce = isSingle<X>, yOnce = hasAddend<Y> && isSingle<Y>;
  // Terms c0, c1 of the matrices m0 and m1 (rows side by side in a register).
  auto terms = [](__m128 m0, __m128 m1, __m128& c0, __m128& c1) {
    if constexpr (Tr) {
      c0 = _mm_movelh_ps(m0, m1);
      c1 = _mm_movehl_ps(m1, m0);
    } else {
      c0 = _mm_shuffle_ps(m0, m1, _MM_SHUFFLE(2, 0, 2, 0));
      c1 = _mm_shuffle_ps(m0, m1, _MM_SHUFFLE(3, 1, 3, 1));
    }
  };
  __m128 a0, a1, x0, x1, ys = _mm_setzero_ps();
  if constexpr (aOnce) {
    const __m128 lo = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a.addr(0, 0, 0))));
    const __m128 m = _mm_loadh_pi(lo, reinterpret_cast<const __m64*>(a.addr(0, 1, 0)));
    terms(m, m, a0, a1);
  }
  if constexpr (xOnce) {
    const __m128 v = bothHalves(x.addr(0, 0));
    x0 = _mm_moveldup_ps(v);
    x1 = _mm_movehdup_ps(v);
  }
  if constexpr (yOnce) ys = bothHalves(y.addr(0, 0));
  const __m128 zero = _mm_setzero_ps();
  // Two pairs a step: the loop of one pair runs at the speed of its fetch.
#pragma GCC unroll 2
  for (idx j = 0; j < pairs; ++j) {
    const idx m = 2 * j;
    if constexpr (!aOnce) {
      const char* p = a.addr(m, 0, 0);
      terms(_mm_loadu_ps(reinterpret_cast<const float*>(p)), _mm_loadu_ps(reinterpret_cast<const float*>(p + a.obj)),
            a0, a1);
    }
    if constexpr (!xOnce) {
      const __m128 v = twoVectors<Packed>(x.addr(m, 0), x.obj);
      x0 = _mm_moveldup_ps(v);
      x1 = _mm_movehdup_ps(v);
    }
    __m128 s = addInOrder(mulInOrder(x0, a0), mulInOrder(x1, a1));
    s = addInOrder(s, zero);
    if constexpr (hasAddend<Y>) {
      if constexpr (yOnce) s = addInOrder(s, ys);
      else s = addInOrder(s, twoVectors<Packed>(y.addr(m, 0), y.obj));
    }
    putTwo<Packed>(d.addr(m, 0), d.obj, s);
  }
}

// The bytes of the 2-vectors (2 x 2 matrices) of a run of count objects.
template <class V>
std::pair<const char*, idx> twoBytes(const V& v, idx count) {
  if constexpr (isSingle<V>) {
    return twoBytes(v.a, 1);
  } else {
    const idx last = (count - 1) * v.obj;
    return {last < 0 ? v.base + last : v.base, (last < 0 ? -last : last) + 8};
  }
}
template <class M>
std::pair<const char*, idx> twoMatBytes(const M& a, idx count) {
  if constexpr (isSingle<M>) {
    const idx row = a.a.row;
    return {row < 0 ? a.a.base + row : a.a.base, (row < 0 ? -row : row) + 8};
  } else {
    const idx last = (count - 1) * a.obj;
    return {last < 0 ? a.base + last : a.base, (last < 0 ? -last : last) + 16};
  }
}

// Objects [0, n) of a float 2 x 2 run in pairs, n the largest even number not
// above count, where they fit (above); returns n, else 0.
template <bool Singles, class A, class X, class Y, class D>
idx pairsOfTwo(const A& a, const X& x, const Y& y, const D& d, idx count) {
  if constexpr (!pairsFit<A, X, Y, D>) {
    return 0;
  } else {
    using St = Stored<A>;
    const auto& s = St::of(a);
    if (count < 2) return 0;
    if constexpr (!isSingle<typename St::type>)
      if (s.row != 8) return 0;
    const auto [pd, nd] = twoBytes(d, count);
    // A source the pairs read as the object-by-object road reads it.
    auto clear = [&](const auto& v, std::pair<const char*, idx> b) {
      using V = std::decay_t<decltype(v)>;
      if (bytesApart(pd, nd, b.first, b.second)) return true;
      if constexpr (isSingle<V>) return !Singles;
      else if constexpr (std::is_same_v<V, VecS<float, true>>)
        return v.base == d.base && v.obj == d.obj && (v.obj >= 8 || v.obj <= -8);
      else return false;
    };
    if (!clear(s, twoMatBytes(s, count)) || !clear(x, twoBytes(x, count))) return 0;
    if constexpr (hasAddend<Y>)
      if (!clear(y, twoBytes(y, count))) return 0;
    bool packed = d.obj == 8;
    if constexpr (!isSingle<X>) packed = packed && x.obj == 8;
    if constexpr (hasAddend<Y> && !isSingle<Y>) packed = packed && y.obj == 8;
    const idx pairs = count / 2;
    if (packed) twoPairs<St::trans, true>(s, x, y, d, pairs);
    else twoPairs<St::trans, false>(s, x, y, d, pairs);
    return 2 * pairs;
  }
}

}  // namespace lanes
}  // namespace mv
}  // namespace vlkm
