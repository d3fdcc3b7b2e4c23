// Lanes across objects for the unrolled size paths (N x N, contiguous
// elements) of one matrix times a pointer-per-object vector array plus one
// addend: dst_m = A x_m + y for a group of four float objects at once, lane i
// holding object m + i.
//
// A and y serve every object and are splat once per call: register (r, k)
// holds A(r, k) in every lane, register r holds y(r). Term k of result r is that register times the
// register of x(k) of the group's objects, and each result is summed by
// tree.template lane<r>(terms, addends): every lane in the order the tree
// gives result r, so every lane is exactly the sum its object's own run forms.
// Per object this replaces the splats of x and the products of the unused
// lanes by one move of each element into its lane.
//
// Every element is moved at its own width: whole registers where a vector
// holds L elements side by side (transposed across the group), one element
// per lane for the rest. All sources of a group (its pointer entries and its
// x vectors) are read before the group's first store; the results
// are stored object by object in ascending order, each object's elements in
// ascending order.
#pragma once

#include <smmintrin.h>

#include <type_traits>

#include "frame/access.h"
#include "products/mv_lanes.h"
#include "products/mv_two.h"

namespace vlkm {
namespace mv {
namespace lanes {

template <class A>
constexpr bool isVecL = false;
template <class T>
constexpr bool isVecL<VecL<T, true>> = true;

// Runs that go across objects: one matrix and one addend for all, x and the
// results one vector per object through pointers. Floats of orders 3 and 6
// only: a double splat is a single move already, at order 4 the transposes
// cost what the splats did, and an addend per object (or none, with the + 0
// of the Mul sums) costs more moves into lanes than the group saves.
template <int N, class A, class X, class Y, class D>
constexpr bool acrossFits = std::is_same_v<typename A::value_type, float> && (N == 3 || N == 6) && isSingle<A> &&
                            isVecL<X> && isVecL<D> && hasAddend<Y> && isSingle<Y>;

// Lane i of v replaced by the element at p, in one move.
template <int i>
inline __m128 withLane(__m128 v, const char* p) {
  if constexpr (i == 0) return _mm_castsi128_ps(_mm_cvtsi32_si128(vlkm::load<int>(p)));
  else return _mm_castsi128_ps(_mm_insert_epi32(_mm_castps_si128(v), vlkm::load<int>(p), i));
}

// Lane i of v stored as one element at p.
template <int i>
inline void storeLane(char* p, __m128 v) {
  if constexpr (i == 0) vlkm::store<float>(p, _mm_cvtss_f32(v));
  else vlkm::store<int>(p, _mm_extract_ps(v, i));
}
template <class T, int N>
struct Across {
  using R = Reg<T>;
  using V = typename R::V;
  static constexpr int L = R::L;
  static constexpr int full = N / L;  // whole registers of a vector
  static constexpr int part = N % L;  // elements after them
  static constexpr idx es = idx(sizeof(T));

  // v[k] lane i = element k of the vector at p[i].
  static void terms(const char* const (&p)[L], V (&v)[N]) {
    staticFor<full>([&](auto j) {
      constexpr int k0 = decltype(j)::value * L;
      V b[L];
      staticFor<L>([&](auto i) { b[i] = R::template load<L>(p[i] + k0 * es); });
      R::transpose(b);
      staticFor<L>([&](auto i) { v[k0 + decltype(i)::value] = b[i]; });
    });
    staticFor<part>([&](auto j) {
      constexpr int k = full * L + decltype(j)::value;
      staticFor<L>([&](auto i) { v[k] = withLane<decltype(i)::value>(v[k], p[i] + k * es); });
    });
  }
  // Element k of the vector at p[i] = v[k] lane i, object by object.
  static void put(char* const (&p)[L], const V (&v)[N]) {
    V b[full > 0 ? full : 1][L];
    staticFor<full>([&](auto j) {
      staticFor<L>([&](auto i) { b[j][i] = v[decltype(j)::value * L + decltype(i)::value]; });
      R::transpose(b[j]);
    });
    staticFor<L>([&](auto i) {
      constexpr int o = decltype(i)::value;
      staticFor<full>([&](auto j) { R::template store<L>(p[o] + decltype(j)::value * L * es, b[j][o]); });
      staticFor<part>([&](auto j) {
        constexpr int k = full * L + decltype(j)::value;
        storeLane<o>(p[o] + k * es, v[k]);
      });
    });
  }
};

// Objects [0, n) of a run, n the largest multiple of L not above count, one
// tree for all. Returns n. `Offset`: the pointer offsets are added (else
// both are 0).
template <class T, int N, bool Offset, class Tree, class A, class X, class Y, class D>
[[gnu::flatten]] inline idx acrossWith(const Tree& tree, const A& a, const X& x, const Y& y, const D& d, idx count) {
  using C = Across<T, N>;
  using R = Reg<T>;
  using V = typename R::V;
  constexpr int L = R::L;
  using St = Stored<A>;
  const auto& s = St::of(a);
  V as[N][N], ys[N];
  staticFor<N>([&](auto r) {
    staticFor<N>([&](auto k) { as[r][k] = R::splat(St::trans ? s.addr(0, k, r) : s.addr(0, r, k)); });
    ys[r] = R::splat(y.addr(0, r));
  });
  idx m = 0;
  for (; m + L <= count; m += L) {
    const char* px[L];
    char* pd[L];
    auto at = [&](const auto& v, idx k) { return Offset ? v.addr(k, 0) : entry(v.pp, k); };
    staticFor<L>([&](auto i) {
      px[i] = at(x, m + i);
      pd[i] = at(d, m + i);
    });
    V xv[N];
    C::terms(px, xv);
    V out[N];
    staticFor<N>([&](auto r) {
      V t[N];
      staticFor<N>([&](auto k) { t[k] = as[r][k] * xv[k]; });
      out[r] = tree.template lane<decltype(r)::value>(t, ys[r]);
    });
    C::put(pd, out);
  }
  return m;
}
template <class T, int N, class Tree, class A, class X, class Y, class D>
[[gnu::noinline]] idx across(const Tree& tree, const A a, const X x, const Y y, const D d, idx count) {
  if (x.off != 0 || d.off != 0) return acrossWith<T, N, true>(tree, a, x, y, d, count);
  return acrossWith<T, N, false>(tree, a, x, y, d, count);
}

// One N x N run over objects [0, count), one tree for all: groups of L
// objects across lanes where the operands fit, float order 2 in pairs of
// objects where they fit (mv_two.h: the sums of order 2 from +0, then y; the
// shared operands read once as the runner reads them), the rest object by
// object.
template <class T, int N, class Tree, class A, class X, class Y, class D>
void runAcross(const Tree& tree, const A& a, const X& x, const Y& y, const D& d, idx count) {
  idx m = 0;
  if constexpr (acrossFits<N, A, X, Y, D>) m = across<T, N>(tree, a, x, y, d, count);
  else if constexpr (N == 2) m = pairsOfTwo<false>(a, x, y, d, count);
  if (m < count) run<T, N>(tree, a, x.at(m), y.at(m), d.at(m), count - m);
}

}  // namespace lanes
}  // namespace mv
}  // namespace vlkm
