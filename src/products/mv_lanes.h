// Lanes of the unrolled matrix-vector size paths (N x N, N = 2 ... 6, contiguous
// elements): straight-line code per object, every load and store covering
// exactly the elements of its row or vector.
//
// The N results of an object go in groups of L at once (four floats or two
// doubles per register): lane i of group g is result g*L + i, and term k of the
// group is the register of the products p_k of its L results. A bracketing of
// p_0 ... p_{N-1} that is the same for every result of a group then gives each
// lane exactly the scalar sum of its result; where the results of one group
// take different bracketings, each is formed in full and the lanes are picked.
//   A * x:    term k of a group is column k of the group's rows times x(k):
//             the products of the rows, transposed per object (or A
//             transposed once per call when it serves every object);
//   A^T * x:  term k is row k of A times x(k), read as stored.
// Every source element of an object is read before its first result is
// stored, and an operand that serves every object is read once per call.
#pragma once

#include <smmintrin.h>

#include <cstdint>
#include <type_traits>
#include <utility>

#include "frame/access.h"
#include "frame/ordered.h"
#include "frame/steps.h"

namespace vlkm {
namespace mv {
namespace lanes {

template <int I>
using Int = std::integral_constant<int, I>;
template <class F, int... I>
inline void staticForSeq(F&& f, std::integer_sequence<int, I...>) {
  (f(Int<I>{}), ...);
}
// f(Int<0>), ..., f(Int<N - 1>), written out.
template <int N, class F>
inline void staticFor(F&& f) {
  staticForSeq(f, std::make_integer_sequence<int, N>{});
}

// ---- registers ---------------------------------------------------------------
// load<n> / store<n> move the first n lanes (the others read as +0) and touch
// exactly n elements; elements may lie at any address.
template <class T>
struct Reg;
template <>
struct Reg<float> {
  using V = __m128;
  static constexpr int L = 4;
  static V zero() { return _mm_setzero_ps(); }
  static V negZero() { return _mm_set1_ps(-0.0f); }
  static V splat(const char* p) { return _mm_set1_ps(vlkm::load<float>(p)); }
  template <int n>
  static V load(const char* p) {
    if constexpr (n == 4) {
      return _mm_loadu_ps(reinterpret_cast<const float*>(p));
    } else if constexpr (n == 1) {
      return _mm_set_ss(vlkm::load<float>(p));
    } else {
      const V lo = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
      if constexpr (n == 2) return lo;
      else return _mm_movelh_ps(lo, _mm_set_ss(vlkm::load<float>(p + 8)));
    }
  }
  template <int n>
  static void store(char* p, V v) {
    if constexpr (n == 4) {
      _mm_storeu_ps(reinterpret_cast<float*>(p), v);
    } else if constexpr (n == 1) {
      vlkm::store<float>(p, _mm_cvtss_f32(v));
    } else {
      _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_castps_si128(v));
      if constexpr (n == 3) vlkm::store<float>(p + 8, _mm_cvtss_f32(_mm_movehl_ps(v, v)));
    }
  }
  // Lanes of b where the mask has a bit, of a elsewhere.
  template <int mask>
  static V pick(V a, V b) {
    return _mm_blend_ps(a, b, mask);
  }
  // Rows of a 4 x 4 block into its columns.
  static void transpose(V (&b)[4]) { _MM_TRANSPOSE4_PS(b[0], b[1], b[2], b[3]); }
};
template <>
struct Reg<double> {
  using V = __m128d;
  static constexpr int L = 2;
  static V zero() { return _mm_setzero_pd(); }
  static V negZero() { return _mm_set1_pd(-0.0); }
  static V splat(const char* p) { return _mm_set1_pd(vlkm::load<double>(p)); }
  template <int n>
  static V load(const char* p) {
    if constexpr (n == 2) return _mm_loadu_pd(reinterpret_cast<const double*>(p));
    else return _mm_set_sd(vlkm::load<double>(p));
  }
  template <int n>
  static void store(char* p, V v) {
    if constexpr (n == 2) _mm_storeu_pd(reinterpret_cast<double*>(p), v);
    else vlkm::store<double>(p, _mm_cvtsd_f64(v));
  }
  template <int mask>
  static V pick(V a, V b) {
    return _mm_blend_pd(a, b, mask);
  }
  static void transpose(V (&b)[2]) {
    const V lo = _mm_unpacklo_pd(b[0], b[1]);
    b[1] = _mm_unpackhi_pd(b[0], b[1]);
    b[0] = lo;
  }
};

// Float lanes whose every product and sum is one instruction with the left
// operand as its first: where both operands are NaN the result is the left
// one's (quieted), whatever registers the compiler gives the operands.
struct Ordered {
  __m128 v;
  Ordered() : v(_mm_setzero_ps()) {}
  Ordered(__m128 a) : v(a) {}
  operator __m128() const { return v; }
  friend Ordered operator+(Ordered a, Ordered b) { return Ordered(addInOrder(a.v, b.v)); }
  friend Ordered operator*(Ordered a, Ordered b) { return Ordered(mulInOrder(a.v, b.v)); }
};

// Trees whose float order-4 runs of one matrix (read transposed: Tr) over
// standard vectors take x whole (Runner::wholeX); named where the trees are.
template <class Tree, bool Tr>
constexpr bool wholeVectorTree = false;

// The product of a term at order N: order 2, whose kernels take the sums of
// the general road, takes x's element as the first operand of each product
// (of two NaNs x's comes out, as on that road); the size paths of orders 3
// to 6 as they are compiled.
template <int N, class V>
[[gnu::always_inline]] inline V termOf(V a, V b) {
  if constexpr (N == 2) return mulInOrder(b, a);
  else return a * b;
}

// f(Int<n>) for a lane count n (1 ... L) known only at run time; n >= L
// takes L.
template <class T, class F>
[[gnu::always_inline]] inline decltype(auto) withWidth(int n, F&& f) {
  if constexpr (Reg<T>::L == 4) {
    switch (n) {
      case 1: return f(Int<1>{});
      case 2: return f(Int<2>{});
      case 3: return f(Int<3>{});
      default: return f(Int<4>{});
    }
  } else {
    if (n == 1) return f(Int<1>{});
    return f(Int<2>{});
  }
}

// ---- one N x N shape ---------------------------------------------------------------
template <class T, int N>
struct Square {
  using R = Reg<T>;
  using V = typename R::V;
  static constexpr int L = R::L;
  static constexpr int G = (N + L - 1) / L;  // groups of results, pieces of a row
  static constexpr idx es = idx(sizeof(T));
  static constexpr int width(int g) { return N - g * L < L ? N - g * L : L; }

  // The N contiguous elements at p as G pieces.
  static void pieces(const char* p, V (&v)[G]) {
    staticFor<G>([&](auto j) { v[j] = R::template load<width(decltype(j)::value)>(p + j * L * es); });
  }
  static void put(char* p, const V (&v)[G]) {
    staticFor<G>([&](auto j) { R::template store<width(decltype(j)::value)>(p + j * L * es, v[j]); });
  }
  static void splats(const char* p, V (&v)[N]) {
    staticFor<N>([&](auto k) { v[k] = R::splat(p + k * es); });
  }
  // The same registers of a float vector read in pieces: four elements
  // (then two) at once, each splat by a shuffle of its piece; a last odd
  // element splat as it is read. Every element moves as bits.
  static void splatsOfPieces(const char* p, V (&v)[N]) {
    static_assert(L == 4, "float lanes");
    constexpr int quads = N / 4, pair = N % 4 >= 2, odd = N % 2;
    auto spread = [&](V piece, auto k0, auto n) {
      staticFor<decltype(n)::value>([&](auto i) {
        constexpr int l = decltype(i)::value;
        v[decltype(k0)::value + l] =
            _mm_castsi128_ps(_mm_shuffle_epi32(_mm_castps_si128(piece), _MM_SHUFFLE(l, l, l, l)));
      });
    };
    staticFor<quads>([&](auto q) {
      constexpr int k0 = decltype(q)::value * 4;
      spread(R::template load<4>(p + k0 * es), Int<k0>{}, Int<4>{});
    });
    if constexpr (pair) spread(R::template load<2>(p + quads * 4 * es), Int<quads * 4>{}, Int<2>{});
    if constexpr (odd) v[N - 1] = R::splat(p + (N - 1) * es);
  }
  // Rows of a matrix as pieces: a[r][j] lane i = A(r, j*L + i).
  static void rows(const char* p, idx row, V (&a)[N][G]) {
    staticFor<N>([&](auto r) { pieces(p + r * row, a[r]); });
  }
  // Row pieces transposed into terms: t[g][k] lane i = a(g*L + i, k).
  static void columns(const V (&a)[N][G], V (&t)[G][N]) {
    staticFor<G>([&](auto g) {
      staticFor<G>([&](auto j) {
        constexpr int g0 = decltype(g)::value * L, k0 = decltype(j)::value * L;
        V b[L];
        staticFor<L>([&](auto i) {
          constexpr int r = g0 + decltype(i)::value;
          if constexpr (r < N) b[i] = a[r][j];
          else b[i] = R::zero();
        });
        R::transpose(b);
        staticFor<L>([&](auto i) {
          constexpr int k = k0 + decltype(i)::value;
          if constexpr (k < N) t[g][k] = b[i];
        });
      });
    });
  }
};

// No addend: the products alone.
struct NoAddend {};
template <class A>
constexpr bool hasAddend = !std::is_same_v<A, NoAddend>;

// A stored matrix accessor and whether it is read transposed.
template <class A>
struct Stored {
  using type = A;
  static constexpr bool trans = false;
  static const A& of(const A& a) { return a; }
};
template <class A>
struct Stored<Trans<A>> {
  using type = A;
  static constexpr bool trans = true;
  static const A& of(const Trans<A>& a) { return a.a; }
};

// ---- pointer-per-element operands in standard form ---------------------------------
// A pointer-per-element operand whose entries step evenly through memory, the
// elements of a row side by side, addresses exactly what a standard-layout
// operand of those strides addresses (object m at m * ObjStride from entry 0
// plus the offset). `standard(p, n, s)` is true, with s, when it does; n: the
// rows of a matrix (its entries hold n rows of p.w), the elements of a vector.
template <class P>
struct StandardOf {
  using type = P;  // operands that are standard already
};
template <class T>
struct StandardOf<MatP<T>> {
  using type = MatS<T, true>;
};
template <class T>
struct StandardOf<VecP<T>> {
  using type = VecS<T, true>;
};
template <class P>
struct StandardOf<Single<P>> {
  using type = Single<typename StandardOf<P>::type>;
};
template <class P>
struct StandardOf<Trans<P>> {
  using type = Trans<typename StandardOf<P>::type>;
};
template <class P>
using Standard = typename StandardOf<P>::type;

inline std::uintptr_t at(const void* pp, idx k) { return reinterpret_cast<std::uintptr_t>(entry(pp, k)); }

// The elements of a row (of a vector) side by side: the element step is
// sizeof(T), the row step what entry (1, 0) gives.
template <class T>
bool standard(const MatP<T>& p, idx n, MatS<T, true>& s) {
  const auto entryAt = [&](idx r, idx c) { return at(p.pp, r * p.w + c); };
  Steps st = stepsOf(entryAt, n, 1);
  st.el = sizeof(T);
  if (!stepsEvenly(entryAt, n, p.w, st)) return false;
  s = MatS<T, true>{entry(p.pp, 0) + p.off, p.obj, idx(st.row), {}};
  return true;
}
template <class T>
bool standard(const VecP<T>& p, idx n, VecS<T, true>& s) {
  const auto entryAt = [&](idx, idx k) { return at(p.pp, k); };
  Steps st = stepsOf(entryAt, 1, 1);
  st.el = sizeof(T);
  if (!stepsEvenly(entryAt, 1, n, st)) return false;
  s = VecS<T, true>{entry(p.pp, 0) + p.off, p.obj, {}};
  return true;
}
template <class P>
bool standard(const Single<P>& p, idx n, Single<Standard<P>>& s) {
  return standard(p.a, n, s.a);
}
template <class P>
bool standard(const Trans<P>& p, idx n, Trans<Standard<P>>& s) {
  return standard(p.a, n, s.a);
}
inline bool standard(const NoAddend&, idx, NoAddend&) { return true; }

template <class A>
constexpr bool isVecS = false;
template <class T, bool C>
constexpr bool isVecS<VecS<T, C>> = true;
// Operands whose objects step evenly (or one object that serves every one).
template <class A>
constexpr bool evenSteps = false;
template <class T, bool C>
constexpr bool evenSteps<VecS<T, C>> = true;
template <class T, bool C>
constexpr bool evenSteps<MatS<T, C>> = true;
template <class A>
constexpr bool evenSteps<Single<A>> = evenSteps<A>;

template <class M>
idx rowOf(const M& m) {
  if constexpr (isSingle<M>) return m.a.row;
  else return m.row;
}

// An operand that serves every object as an operand of each object that
// happens to be the same: read again for every object (its accessors have an
// object stride of 0), as the general road reads it, so that a result stored
// over it is what the next object reads.
template <class P>
P eachObject(const P& p) {
  return p;
}
template <class P>
P eachObject(const Single<P>& p) {
  return p.a;
}
template <class P>
auto eachObject(const Trans<P>& p) {
  return trans(eachObject(p.a));
}

// ---- pointer offsets -----------------------------------------------------------------
// Pointer-per-object operands add their pointer offset to every entry. Where
// every offset of a run is 0 the run may go on copies whose offsets are the
// constant 0: an object's addresses are then its entries as read.
template <class V, class = void>
struct HasOffset : std::false_type {};
template <class V>
struct HasOffset<V, std::void_t<decltype(std::declval<V&>().pp), decltype(std::declval<V&>().off)>>
    : std::true_type {};
template <class V>
struct HasOffset<Trans<V>> : HasOffset<V> {};
template <class V>
constexpr bool hasOffset = HasOffset<V>::value;

template <class V>
bool zeroOffset(const V& v) {
  if constexpr (hasOffset<V>) return Stored<V>::of(v).off == 0;
  else return true;
}
template <bool Clear, class V>
V offsetsOf(V v) {
  if constexpr (Clear && hasOffset<V>) {
    if constexpr (Stored<V>::trans) v.a.off = 0;
    else v.off = 0;
  }
  return v;
}
// f(Clear): Clear true when no operand adds an offset, else false.
template <class F, class... V>
[[gnu::always_inline]] inline void byOffsets(F&& f, const V&... v) {
  if ((zeroOffset(v) && ...)) return f(std::true_type{});
  f(std::false_type{});
}

// y_m = A_m x_m (+ addend_m) object by object, every group of results formed
// by tree.template sum<r0>(its terms, its addends), r0 the group's first
// result. Operands that serve every object (`Single` accessors) are read once,
// when the runner is made: A arranged into terms, x splat or in pieces, the
// addend in pieces.
template <class T, int N, bool Tr, class A, class X, class Y, class D>
class Runner {
  using S = Square<T, N>;
  using V = typename S::V;
  static constexpr int G = S::G;
  static constexpr bool aOnce = isSingle<A>, xOnce = isSingle<X>, yOnce = hasAddend<Y> && isSingle<Y>;
  static constexpr bool splat = aOnce || Tr;  // x reaches the terms splat, else in pieces

 public:
  // Float runs of orders 3 and 4 of one matrix over pointer-per-object
  // vectors (A read transposed: order 3): x splat from its pieces, every term
  // x(k) * A(r, k) and every sum in Ordered lanes, x first, then the tree's
  // left operands first, as the objects of these runs have always taken them
  // (the transposed order-4 pairs add their second half first).
  static constexpr bool ordered = std::is_same_v<T, float> && (N == 3 || (N == 4 && !Tr)) && aOnce &&
                                  hasOffset<X> && hasOffset<D>;
  // Float order 4 of one matrix over standard vectors with contiguous
  // elements, no addend, by a tree that wholeVectorTree names: x read whole
  // and splat by shuffles (one load where four would be), the terms and sums
  // in Ordered lanes, x first and the tree's left operands first, as these
  // objects' compiled code has always taken them.
  template <class Tree>
  static constexpr bool wholeX = std::is_same_v<X, VecS<float, true>> && N == 4 && aOnce && !hasAddend<Y> &&
                                 wholeVectorTree<Tree, Tr>;

 private:
  static auto lanesOf(V v) {
    if constexpr (ordered) return Ordered(v);
    else return v;
  }
  using W = decltype(lanesOf(V{}));  // the lanes of terms and sums

 public:
  [[gnu::flatten]] Runner(const A& a, const X& x, const Y& y, const D& d) : a_(a), x_(x), y_(y), d_(d) {
    if constexpr (aOnce) {
      V rows[N][G];
      S::rows(a_.addr(0, 0, 0), rowOf(a_), rows);
      if constexpr (Tr) staticFor<G>([&](auto g) { staticFor<N>([&](auto k) { pre_[g][k] = rows[k][g]; }); });
      else S::columns(rows, pre_);
    }
    if constexpr (xOnce) loadX(0);
    if constexpr (yOnce) S::pieces(y_.addr(0, 0), ys_);
  }

  template <class Tree>
  [[gnu::flatten]] void object(idx m, const Tree& tree) {
    constexpr bool whole = wholeX<Tree>;
    using Wt = std::conditional_t<whole, Ordered, W>;
    if constexpr (whole) S::splatsOfPieces(x_.addr(m, 0), xs_);
    else if constexpr (!xOnce) loadX(m);
    if constexpr (hasAddend<Y> && !yOnce) S::pieces(y_.addr(m, 0), ys_);
    Wt t[G][N];
    if constexpr (ordered || whole) {
      staticFor<G>([&](auto g) { staticFor<N>([&](auto k) { t[g][k] = Wt(xs_[k]) * Wt(pre_[g][k]); }); });
    } else if constexpr (aOnce) {
      staticFor<G>([&](auto g) { staticFor<N>([&](auto k) { t[g][k] = termOf<N>(pre_[g][k], xs_[k]); }); });
    } else {
      V rows[N][G];
      S::rows(a_.addr(m, 0, 0), rowOf(a_), rows);
      if constexpr (Tr) {
        staticFor<G>([&](auto g) { staticFor<N>([&](auto k) { t[g][k] = termOf<N>(rows[k][g], xs_[k]); }); });
      } else {
        staticFor<N>([&](auto r) { staticFor<G>([&](auto j) { rows[r][j] = termOf<N>(rows[r][j], xp_[j]); }); });
        S::columns(rows, t);
      }
    }
    V out[G];
    staticFor<G>([&](auto g) {
      Wt add = S::R::zero();
      if constexpr (hasAddend<Y>) add = ys_[g];
      out[g] = tree.template sum<decltype(g)::value * S::L>(t[g], add);
    });
    S::put(d_.addr(m, 0), out);
  }

  // Float 3 x 3 with A serving every object: four objects whose vectors lie
  // side by side (12 bytes apart) move as three registers each way, and each
  // object's results are the lanes its own `object` call would form.
  static constexpr bool quads = std::is_same_v<T, float> && N == 3 && aOnce && isVecS<X> && isVecS<D> &&
                                (!hasAddend<Y> || yOnce || isVecS<Y>);
  bool dense(idx count) const {
    if constexpr (quads) {
      bool ok = count >= 4 && x_.obj == 3 * S::es && d_.obj == 3 * S::es;
      if constexpr (hasAddend<Y> && !yOnce) ok = ok && y_.obj == 3 * S::es;
      return ok;
    } else {
      return false;
    }
  }
  template <class Tree>
  [[gnu::flatten]] void quad(idx m, const Tree& tree) {
    static_assert(quads, "four side-by-side float 3 x 3 objects");
    auto load = [](const char* p) { return _mm_loadu_ps(reinterpret_cast<const float*>(p)); };
    const char* px = x_.addr(m, 0);
    const V v[3] = {load(px), load(px + 16), load(px + 32)};
    V add[4] = {};
    if constexpr (hasAddend<Y> && !yOnce) {
      const char* py = y_.addr(m, 0);
      const __m128i u0 = _mm_castps_si128(load(py)), u1 = _mm_castps_si128(load(py + 16)),
                    u2 = _mm_castps_si128(load(py + 32));
      add[0] = _mm_castsi128_ps(u0);
      add[1] = _mm_castsi128_ps(_mm_alignr_epi8(u1, u0, 12));
      add[2] = _mm_castsi128_ps(_mm_alignr_epi8(u2, u1, 8));
      add[3] = _mm_castsi128_ps(_mm_srli_si128(u2, 4));
    } else if constexpr (yOnce) {
      add[0] = add[1] = add[2] = add[3] = ys_[0];
    }
    V o[4];
    staticFor<4>([&](auto i) {
      V t[N];
      staticFor<N>([&](auto k) {
        constexpr int e = 3 * decltype(i)::value + decltype(k)::value, l = e % 4;
        t[k] = pre_[0][k] * _mm_shuffle_ps(v[e / 4], v[e / 4], _MM_SHUFFLE(l, l, l, l));
      });
      o[i] = tree.template sum<0>(t, add[i]);
    });
    char* pd = d_.addr(m, 0);
    _mm_storeu_ps(reinterpret_cast<float*>(pd), _mm_insert_ps(o[0], o[1], 0x30));
    _mm_storeu_ps(reinterpret_cast<float*>(pd + 16), _mm_shuffle_ps(o[1], o[2], _MM_SHUFFLE(1, 0, 2, 1)));
    _mm_storeu_ps(reinterpret_cast<float*>(pd + 32),
                  _mm_insert_ps(_mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(o[3]), 4)), o[2], 0x80));
  }

 private:
  void loadX(idx m) {
    if constexpr (ordered) S::splatsOfPieces(x_.addr(m, 0), xs_);
    else if constexpr (splat) S::splats(x_.addr(m, 0), xs_);
    else S::pieces(x_.addr(m, 0), xp_);
  }

  A a_;
  X x_;
  Y y_;
  D d_;
  V pre_[aOnce ? G : 1][N];        // A as terms, before the products with x
  V xs_[splat ? N : 1];            // x splat
  V xp_[splat ? 1 : G];            // x in pieces
  V ys_[hasAddend<Y> ? G : 1];     // addends
};

template <class T, int N, class A, class X, class Y, class D>
auto runner(const A& a, const X& x, const Y& y, const D& d) {
  using St = Stored<A>;
  return Runner<T, N, St::trans, typename St::type, X, Y, D>(St::of(a), x, y, d);
}

template <class T, int N, class A, class X, class Y, class D>
constexpr bool orderedRun = decltype(runner<T, N>(std::declval<A>(), std::declval<X>(), std::declval<Y>(),
                                                  std::declval<D>()))::ordered;

// Objects [0, count) of an ordered run, its offsets the constant 0 when
// `Clear`.
template <class T, int N, bool Clear, class Tree, class A, class X, class Y, class D>
[[gnu::noinline]] void orderedObjects(const Tree& tree, const A a, const X x, const Y y, const D d, idx count) {
  auto r = runner<T, N>(offsetsOf<Clear>(a), offsetsOf<Clear>(x), offsetsOf<Clear>(y), offsetsOf<Clear>(d));
  for (idx m = 0; m < count; ++m) r.object(m, tree);
}

// One N x N run over objects [0, count), one tree for all. An ordered run
// goes offset-free where it can; every other run keeps its own loop here, its
// lanes formed as the compiler gives them.
template <class T, int N, class Tree, class A, class X, class Y, class D>
void run(const Tree& tree, const A& a, const X& x, const Y& y, const D& d, idx count) {
  if constexpr (orderedRun<T, N, A, X, Y, D>) {
    byOffsets([&](auto clear) { orderedObjects<T, N, decltype(clear)::value>(tree, a, x, y, d, count); }, a, x, y,
              d);
  } else {
    auto r = runner<T, N>(a, x, y, d);
    idx m = 0;
    if constexpr (decltype(r)::quads)
      if (r.dense(count))
        for (; m + 4 <= count; m += 4) r.quad(m, tree);
    for (; m < count; ++m) r.object(m, tree);
  }
}

// One N x N object of contiguous elements on its own, A read as stored or
// transposed (`Tr`), with an addend when y is given: the single-object calls,
// arguments in registers. Always vlkStatusOk, so that an entry can end in it.
template <class T, int N, bool Tr, class Tree>
[[gnu::noinline]] VlkStatusCode one(const char* a, idx row, const char* x, const char* y, char* d) {
  using M = MatS<T, true>;
  using Vc = VecS<T, true>;
  const Vc xv{mut(x), 0, {}}, dv{d, 0, {}};
  if (y) {
    Runner<T, N, Tr, M, Vc, Vc, Vc>(M{mut(a), 0, row, {}}, xv, Vc{mut(y), 0, {}}, dv).object(0, Tree{});
  } else {
    Runner<T, N, Tr, M, Vc, NoAddend, Vc>(M{mut(a), 0, row, {}}, xv, NoAddend{}, dv).object(0, Tree{});
  }
  return vlkStatusOk;
}

// Objects taken in pairs, [0, 2 * pairs): the first of a pair by one tree,
// the second by another (ordered runs as in `run`).
template <class T, int N, bool Clear, class First, class Second, class A, class X, class Y, class D>
[[gnu::noinline]] void orderedPairs(const First& first, const Second& second, const A a, const X x, const Y y,
                                    const D d, idx pairs) {
  auto r = runner<T, N>(offsetsOf<Clear>(a), offsetsOf<Clear>(x), offsetsOf<Clear>(y), offsetsOf<Clear>(d));
  for (idx j = 0; j < pairs; ++j) {
    r.object(2 * j, first);
    r.object(2 * j + 1, second);
  }
}
template <class T, int N, class First, class Second, class A, class X, class Y, class D>
void runPairs(const First& first, const Second& second, const A& a, const X& x, const Y& y, const D& d,
              idx pairs) {
  if constexpr (orderedRun<T, N, A, X, Y, D>) {
    byOffsets([&](auto clear) { orderedPairs<T, N, decltype(clear)::value>(first, second, a, x, y, d, pairs); }, a,
              x, y, d);
  } else {
    auto r = runner<T, N>(a, x, y, d);
    for (idx j = 0; j < pairs; ++j) {
      r.object(2 * j, first);
      r.object(2 * j + 1, second);
    }
  }
}

// ---- one pointer-per-element object in vector lanes -------------------------------
// Element moves through pointer entries: gather<n>(at) builds a register whose
// lane i holds the element at at(i) for i < n and +0 above; scatter<n>(v, at)
// stores lane i at at(i) in ascending i; splat<n>(p) holds the element at p in
// the first n lanes and +0 above. Every move covers exactly one element.
template <class T>
struct Elems;
template <>
struct Elems<float> {
  using V = __m128;
  template <int n, class At>
  static V gather(At at) {
    V v = _mm_set_ss(vlkm::load<float>(at(0)));
    staticFor<n - 1>([&](auto j) {
      constexpr int i = decltype(j)::value + 1;
      v = _mm_insert_ps(v, _mm_set_ss(vlkm::load<float>(at(i))), i << 4);
    });
    return v;
  }
  template <int n>
  static V splat(const char* p) {
    V s = _mm_set_ss(vlkm::load<float>(p));
    if constexpr (n == 4) return _mm_shuffle_ps(s, s, 0);
    if constexpr (n == 2) return _mm_unpacklo_ps(s, s);
    // Lane 3 from the +0 of lane 1 in one shuffle; the zeros are hidden from
    // the compiler, which would otherwise build the same register in two.
    asm("" : "+x"(s));
    return _mm_shuffle_ps(s, s, _MM_SHUFFLE(1, 0, 0, 0));
  }
  static float first(V v) { return _mm_cvtss_f32(v); }
  template <int n, class At>
  static void scatter(V v, At at) {
    vlkm::store<float>(at(0), _mm_cvtss_f32(v));
    staticFor<n - 1>([&](auto j) {
      constexpr int i = decltype(j)::value + 1;
      vlkm::store<int>(at(i), _mm_extract_ps(v, i));
    });
  }
};
template <>
struct Elems<double> {
  using V = __m128d;
  template <int n, class At>
  static V gather(At at) {
    static_assert(n == 2, "two doubles per register");
    return _mm_unpacklo_pd(_mm_set_sd(vlkm::load<double>(at(0))), _mm_set_sd(vlkm::load<double>(at(1))));
  }
  template <int n>
  static V splat(const char* p) {
    static_assert(n == 2, "two doubles per register");
    return _mm_set1_pd(vlkm::load<double>(p));
  }
  static double first(V v) { return _mm_cvtsd_f64(v); }
  template <int n, class At>
  static void scatter(V v, At at) {
    vlkm::store<double>(at(0), _mm_cvtsd_f64(v));
    vlkm::store<double>(at(1), _mm_cvtsd_f64(_mm_unpackhi_pd(v, v)));
  }
};

// The results of one N x N object in groups of W consecutive rows, lane i of
// group g holding result g*W + i; a last result left over is formed as a
// scalar. Floats go four at a time, or three (orders 3 and 6, two groups of
// three for 6), or two (order 2), doubles two at a time: no lane forms a
// value that no result needs, spare lanes multiply +0 by +0.
template <class T, int N>
struct ElemGroups {
  static constexpr int W = sizeof(T) == 8 || N == 2 ? 2 : (N == 3 || N == 6) ? 3 : 4;
  static constexpr int full = N / W;              // vector groups
  static constexpr bool tail = N % W != 0;        // one scalar result, row N - 1
  static_assert(N % W <= 1, "at most one result left over");
};

// One N x N object whose every element has its own pointer (entry i of a
// pointer array plus its offset), A read as stored or transposed (`Tr`), with
// an addend when `Add`. Term k of a group is the register of its results'
// products A(r, k) * x(k) (A(k, r) * x(k) transposed), each result formed by
// tree.sum<r0>(terms, addends), r0 the group's first result: lane by lane the
// scalar sum of that result. Every source element (the addend's too) is read
// before the first store; the results are stored in ascending row order, each
// destination entry read when its result is stored. No operand is assumed to
// step evenly.
template <class T, int N, bool Tr, bool Add, class Tree>
[[gnu::always_inline]] inline void oneP(const void* ppa, idx offA, const void* ppx, idx offX, const void* ppy, idx offY,
                                        const void* ppd, idx offD, const Tree& tree) {
  using E = Elems<T>;
  using V = typename E::V;
  using Gs = ElemGroups<T, N>;
  constexpr int W = Gs::W;
  auto elemA = [&](int r, int k) { return entry(ppa, Tr ? k * N + r : r * N + k) + offA; };
  V xs[N];
  staticFor<N>([&](auto k) { xs[k] = E::template splat<W>(entry(ppx, k) + offX); });
  V out[Gs::full > 0 ? Gs::full : 1];
  staticFor<Gs::full>([&](auto g) {
    constexpr int r0 = decltype(g)::value * W;
    V t[N];
    staticFor<N>([&](auto k) {
      constexpr int kk = decltype(k)::value;
      t[kk] = termOf<N>(E::template gather<W>([&](int i) { return elemA(r0 + i, kk); }), xs[kk]);
    });
    V y{};
    if constexpr (Add) y = E::template gather<W>([&](int i) { return entry(ppy, r0 + i) + offY; });
    out[g] = tree.template sum<r0>(t, y);
  });
  T last{};
  if constexpr (Gs::tail) {
    T p[N];
    staticFor<N>([&](auto k) { p[k] = vlkm::load<T>(elemA(N - 1, k)) * E::first(xs[k]); });
    T y{};
    if constexpr (Add) y = vlkm::load<T>(entry(ppy, N - 1) + offY);
    last = tree.template sum<N - 1>(p, y);
  }
  staticFor<Gs::full>([&](auto g) {
    constexpr int r0 = decltype(g)::value * W;
    E::template scatter<W>(out[g], [&](int i) { return entry(ppd, r0 + i) + offD; });
  });
  if constexpr (Gs::tail) vlkm::store<T>(entry(ppd, N - 1) + offD, last);
}

}  // namespace lanes
}  // namespace mv
}  // namespace vlkm
