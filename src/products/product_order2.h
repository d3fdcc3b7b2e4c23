// A 2 x 2 product of one object in registers, for objects of dense rows
// (standard and pointer-per-object layouts) whose result lies apart from
// each source or is stored in exactly its elements. Every element is the
// general path's sum +0 + a(i,0) b(0,j) + a(i,1) b(1,j) (its even/odd split
// of two products gives the same bits wherever no NaN is met: +0 + p is -0
// only where p is -0 under rounding down, and then equals p). All sources are
// read before the result is stored, and a result with a NaN element is not
// stored at all: the caller does that object by the general path, whose
// compiled code decides which of two NaN operands passes on.
//   float:  the whole of C in one register, [c00 c01 c10 c11] =
//           [a00 a00 a10 a10] [b00 b01 b00 b01] + [a01 a01 a11 a11] [b10 b11 b10 b11]
//   double: a register per row of C, a(i,k) broadcast from its element
// Rows move as 8 (float) or 16 (double) bytes, each at its own address, or
// as one 16-byte float block where the rows lie next to each other.
#pragma once

#include <pmmintrin.h>
#include <smmintrin.h>

#include <type_traits>

#include "frame/access.h"
#include "frame/simd.h"
#include "products/product_square.h"

namespace vlkm {
namespace prod {

template <class X>
struct Pair2View {
  static constexpr bool trans = false;
  static const X& stored(const X& x) { return x; }
};
template <class X>
struct Pair2View<Trans<X>> {
  static constexpr bool trans = true;
  static const X& stored(const Trans<X>& x) { return x.a; }
};

template <class T>
struct Pair2;

template <>
struct Pair2<float> {
  using S = Simd<float>;
  using V = __m128;
  // The stored rows of an object, [x00 x01 x10 x11] (Tight: the rows next
  // to each other, one move).
  template <bool Tight, class X>
  static V rows(const X& x) {
    if constexpr (Tight) return S::load(x.addr(0, 0, 0), 4);
    else return _mm_movelh_ps(S::ld8(x.addr(0, 0, 0)), S::ld8(x.addr(0, 1, 0)));
  }
  // A as [a(i,k) for the lanes' rows i]: k = 0 and k = 1.
  struct AOps {
    V a0, a1;
  };
  template <bool Tight, class X>
  static AOps aOf(const X& x) {
    const V r = rows<Tight>(Pair2View<X>::stored(x));
    if constexpr (Pair2View<X>::trans) return {_mm_unpacklo_ps(r, r), _mm_unpackhi_ps(r, r)};
    else return {_mm_moveldup_ps(r), _mm_movehdup_ps(r)};
  }
  // B as [b(k,j) for the lanes' columns j]: k = 0 and k = 1.
  struct BOps {
    V b0, b1;
  };
  template <bool Tight, class X>
  static BOps bOf(const X& x) {
    const auto& s = Pair2View<X>::stored(x);
    if constexpr (Pair2View<X>::trans) {
      const V r = rows<Tight>(s);
      return {_mm_shuffle_ps(r, r, _MM_SHUFFLE(2, 0, 2, 0)), _mm_shuffle_ps(r, r, _MM_SHUFFLE(3, 1, 3, 1))};
    } else {
      const auto dupRow = [&](idx k) {
        return _mm_castpd_ps(_mm_set1_pd(vlkm::load<double>(s.addr(0, k, 0))));
      };
      return {dupRow(0), dupRow(1)};
    }
  }
  // C = A B, and whether an element of it is NaN; C stored.
  struct R {
    V c;
  };
  static R product(const AOps& a, const BOps& b) {
    return {_mm_add_ps(_mm_add_ps(_mm_setzero_ps(), _mm_mul_ps(a.a0, b.b0)), _mm_mul_ps(a.a1, b.b1))};
  }
  static V nanOf(const R& r) { return _mm_cmpunord_ps(r.c, r.c); }
  static V nanOf(const R& r0, const R& r1) { return _mm_cmpunord_ps(r0.c, r1.c); }
  static bool any(V n) { return _mm_movemask_ps(n) != 0; }
  template <bool Tight, class C>
  static void put(const C& c, const R& r) {
    if constexpr (Tight) {
      S::store(c.addr(0, 0, 0), 4, r.c);
    } else {
      S::st8(c.addr(0, 0, 0), r.c);
      S::st8(c.addr(0, 1, 0), _mm_movehl_ps(r.c, r.c));
    }
  }
};

template <>
struct Pair2<double> {
  using V = __m128d;
  struct AOps {
    V a[2][2];  // a(i,k) in both lanes
  };
  // Stored row r of an object (Tight: 16 bytes after row 0).
  template <bool Tight, class X>
  static auto row(const X& s, int r) {
    if constexpr (Tight) return s.addr(0, 0, 0) + 16 * r;
    else return s.addr(0, r, 0);
  }
  template <bool Tight, class X>
  static AOps aOf(const X& x) {
    const auto& s = Pair2View<X>::stored(x);
    constexpr bool tr = Pair2View<X>::trans;
    AOps o;
    for (int i = 0; i < 2; ++i)
      for (int k = 0; k < 2; ++k)
        o.a[i][k] = _mm_set1_pd(vlkm::load<double>(tr ? row<Tight>(s, k) + 8 * i : row<Tight>(s, i) + 8 * k));
    return o;
  }
  struct BOps {
    V b0, b1;  // rows 0 and 1 of B
  };
  template <bool Tight, class X>
  static BOps bOf(const X& x) {
    const auto& s = Pair2View<X>::stored(x);
    const V r0 = _mm_loadu_pd(reinterpret_cast<const double*>(row<Tight>(s, 0)));
    const V r1 = _mm_loadu_pd(reinterpret_cast<const double*>(row<Tight>(s, 1)));
    if constexpr (Pair2View<X>::trans) return {_mm_unpacklo_pd(r0, r1), _mm_unpackhi_pd(r0, r1)};
    else return {r0, r1};
  }
  struct R {
    V c[2];  // rows 0 and 1 of C
  };
  static R product(const AOps& a, const BOps& b) {
    R r;
    for (int i = 0; i < 2; ++i)
      r.c[i] = _mm_add_pd(_mm_add_pd(_mm_setzero_pd(), _mm_mul_pd(a.a[i][0], b.b0)), _mm_mul_pd(a.a[i][1], b.b1));
    return r;
  }
  static V nanOf(const R& r) { return _mm_cmpunord_pd(r.c[0], r.c[1]); }
  static V nanOf(const R& r0, const R& r1) { return _mm_or_pd(nanOf(r0), nanOf(r1)); }
  static bool any(V n) { return _mm_movemask_pd(n) != 0; }
  template <bool Tight, class C>
  static void put(const C& c, const R& r) {
    _mm_storeu_pd(reinterpret_cast<double*>(row<Tight>(c, 0)), r.c[0]);
    _mm_storeu_pd(reinterpret_cast<double*>(row<Tight>(c, 1)), r.c[1]);
  }
};

// Object views the road takes: an object of dense rows, read as it is or
// transposed.
template <class X>
struct Pair2Dense : std::false_type {};
template <class T>
struct Pair2Dense<MatS<T, true>> : std::true_type {};
template <class T>
struct Pair2Dense<Trans<MatS<T, true>>> : std::true_type {};
template <class X>
constexpr bool pair2Dense = Pair2Dense<std::decay_t<X>>::value;

// Where an operand's objects lie against a result's: the bytes an object
// spans from its first element (rows at positive steps), whether its stored
// rows lie next to each other (one object's floats are then one 16-byte
// block), and whether it has the result's row step.
template <class X>
const auto& storedOf(const X& x) {
  return Pair2View<std::decay_t<X>>::stored(x);
}
template <class X>
idx rowStep(const X& x) {
  const auto& s = storedOf(x);
  return s.addr(0, 1, 0) - s.addr(0, 0, 0);
}
template <class X>
idx extent(const X& x) {
  return rowStep(x) + 2 * idx(sizeof(typename X::value_type));
}
template <class X>
bool tightRows(const X& x) {
  return rowStep(x) == 2 * idx(sizeof(typename X::value_type));
}
// Whether the object of x at xp (its first element) may be read by the
// registers' road for the result at cp: it lies apart from the result, or
// (an array, SameOk) holds exactly the result's elements.
struct Meets {
  std::uintptr_t reach;  // extent of x + extent of C - 1
  idx cExtent;
  bool sameShape;
  Meets(std::uintptr_t r, idx e, bool s) : reach(r), cExtent(e), sameShape(s) {}
  template <class X, class C>
  Meets(const X& x, const C& c, bool sameOk)
      : reach(std::uintptr_t(extent(x) + extent(c) - 1)),
        cExtent(extent(c)),
        sameShape(sameOk && rowStep(x) == rowStep(c)) {}
  // Both objects of rows next to each other.
  template <class T>
  static Meets tight(bool sameOk) {
    return Meets(std::uintptr_t(8 * sizeof(T) - 1), idx(4 * sizeof(T)), sameOk);
  }
  bool ok(const char* xp, const char* cp) const {
    const idx d = cp - xp;
    return std::uintptr_t(d + cExtent - 1) >= reach || (d == 0 && sameShape);
  }
};

// A single source comes as read at the start of the run (Singles), as the
// steps read it (the registers are the same, Tight or not).
template <class A, class B>
struct Singles {
  using T = typename A::value_type;
  typename Pair2<T>::AOps a{};
  typename Pair2<T>::BOps b{};
  Singles(const A& x, const B& y) {
    if constexpr (isSingle<A>) a = Pair2<T>::template aOf<false>(objectAt(x, 0));
    if constexpr (isSingle<B>) b = Pair2<T>::template bOf<false>(objectAt(y, 0));
  }
};

// Objects first, first + 1, ... in registers while each result lies apart
// from each of its sources or over exactly its elements and comes out free
// of NaN; returns the first object that does not (its result not stored),
// or count. RunApart: the caller knows the whole run's results lie apart
// from its sources; then two objects a step, neither stored where either
// has a NaN.
template <bool RunApart, bool Tight, class A, class B, class C>
__attribute__((noinline)) idx pair2Run(const A& a0, const B& b0, const C& c0, const Singles<A, B>& s,
                                       idx first, idx count) {
  const A a = a0;  // local: the stores of the results cannot change them
  const B b = b0;
  const C c = c0;
  using T = typename C::value_type;
  using P = Pair2<T>;
  typename P::AOps ao = s.a;
  typename P::BOps bo = s.b;
  const auto product = [&](idx m) {
    if constexpr (!isSingle<A>) ao = P::template aOf<Tight>(objectAt(a, m));
    if constexpr (!isSingle<B>) bo = P::template bOf<Tight>(objectAt(b, m));
    return P::product(ao, bo);
  };
  idx m = first;
  if constexpr (RunApart) {
    for (; m + 1 < count; m += 2) {
      const auto r0 = product(m), r1 = product(m + 1);
      if (P::any(P::nanOf(r0, r1))) return m;
      P::template put<Tight>(objectAt(c, m), r0);
      P::template put<Tight>(objectAt(c, m + 1), r1);
    }
  }
  const auto c0v = objectAt(c, 0);
  // (Double rows next to each other: the extents as constants; float keeps
  // them in registers, which its loop schedules better.)
  const auto meets = [&](const auto& x, bool sameOk) {
    return Tight && sizeof(T) == 8 ? Meets::tight<T>(sameOk) : Meets(x, c0v, sameOk);
  };
  const Meets ma = meets(objectAt(a, 0), !isSingle<A>), mb = meets(objectAt(b, 0), !isSingle<B>);
  for (; m < count; ++m) {
    const auto cm = objectAt(c, m);
    if constexpr (!RunApart) {
      const char* cp = cm.addr(0, 0, 0);
      if (!ma.ok(storedOf(objectAt(a, m)).addr(0, 0, 0), cp) || !mb.ok(storedOf(objectAt(b, m)).addr(0, 0, 0), cp))
        return m;
    }
    const auto r = product(m);
    if (P::any(P::nanOf(r))) return m;
    P::template put<Tight>(cm, r);
  }
  return count;
}

}  // namespace prod
}  // namespace vlkm
