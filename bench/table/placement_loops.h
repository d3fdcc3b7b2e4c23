// The plain loops of the placement benchmark: for each family that has one, the
// loop a user would write with the same operations as the library (the same
// products, the same sums in the same order), over dense operands, in each
// layout and arrangement. A loop gets the call's operands as the call takes
// them: its pointer arguments in order (the destination last) and its float
// arguments (scale constants).
//
// A body gives value(a, m, r, c), element (r, c) of result object m, reading
// its operands through the accessors of placement_layouts.h; the loop around
// it is chosen by the layouts: objects outer (every object's elements in turn,
// as object() stores them), or, where every array lies in dense element planes,
// element positions outer with a loop along the planes, which the compiler
// vectorises across objects. Bodies and accessors are always inlined, so that
// the compiler meets each loop whole, as if written out in one function.
#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "placement_layouts.h"

namespace vlkm_placement {

// ---- element-wise operations: one result element from x and y ---------------
struct Plus {
  template <class T>
  static T f(T x, T y, const Args&) { return x + y; }
};
struct Minus {
  template <class T>
  static T f(T x, T y, const Args&) { return x - y; }
};
struct Times {
  template <class T>
  static T f(T x, T y, const Args&) { return x * y; }
};
struct Move {
  template <class T>
  static T f(T x, T, const Args&) { return x; }
};
struct Axpy {  // Saxpy: src1*scale + src2
  template <class T>
  static T f(T x, T y, const Args& a) { return x * T(a.s[0]) + y; }
};
struct Comb {  // LComb: scale1*src1 + scale2*src2
  template <class T>
  static T f(T x, T y, const Args& a) { return T(a.s[0]) * x + T(a.s[1]) * y; }
};

// ---- the bodies ------------------------------------------------------------------
// Each body has the shape of its result object (kRows x kCols at order N) and
// value(); ByElement::object stores the elements of object m row by row.
template <class Body>
struct ByElement {
  template <class T, int N, class A, class D>
  [[gnu::always_inline]] static void object(const A& a, long m, const D& d) {
    constexpr int R = Body::template kRows<N>, C = Body::template kCols<N>;
    for (int r = 0; r < R; ++r)
      for (int c = 0; c < C; ++c) d.template put<R, C>(m, r, c, Body::template value<T, N>(a, m, r, c));
  }
};

// d(m, r, c) = Op(X(m, r, c), Y(m, r, c)) over count objects of N x N (Mat) or N elements.
template <class Op, class X, class Y, bool Mat>
struct Elementwise : ByElement<Elementwise<Op, X, Y, Mat>> {
  template <int N>
  static constexpr int kRows = Mat ? N : 1;
  template <int N>
  static constexpr int kCols = N;
  template <class T, int N, class A>
  [[gnu::always_inline]] static T value(const A& a, long m, int r, int c) {
    constexpr int R = kRows<N>;
    return Op::f(X::template at<T, R, N>(a, m, r, c), Y::template at<T, R, N>(a, m, r, c), a);
  }
};
template <class Op, class X, class Y = X>
using MatWise = Elementwise<Op, X, Y, true>;
template <class Op, class X, class Y = X>
using VecWise = Elementwise<Op, X, Y, false>;

// C(m) = X(m) * Y(m), N x N: every element summed from its first product on.
template <class X, class Y>
struct Product : ByElement<Product<X, Y>> {
  template <int N>
  static constexpr int kRows = N;
  template <int N>
  static constexpr int kCols = N;
  template <class T, int N, class A>
  [[gnu::always_inline]] static T value(const A& a, long m, int i, int j) {
    T s = X::template at<T, N, N>(a, m, i, 0) * Y::template at<T, N, N>(a, m, 0, j);
    for (int k = 1; k < N; ++k) s = s + X::template at<T, N, N>(a, m, i, k) * Y::template at<T, N, N>(a, m, k, j);
    return s;
  }
};

// The sums of the matrix-vector products over the products p[k] of result
// element r, A(r, k) * x(k) (mv) or A(k, r) * x(k) (tv), for sources in layout
// In: the orders of the library's kernels at orders 3 to 6, for an even count
// (some pointer-per-object kernels sum the last object of an odd count in
// another order). In the pointer-per-element layout every one is sequential;
// the pointer-per-object kernels of some families keep the standard layout's
// orders, others have their own. Sums the kernels start from +0 start here
// from their first term: the same bits but for the sign of a zero sum, which
// products of these operands never give.
template <class In>
constexpr bool kPerElement = std::is_same_v<In, Planes> || std::is_same_v<In, Whole>;

template <class T, int N>
T sequential(const T (&p)[N]) {
  T s = p[0];
  for (int k = 1; k < N; ++k) s = s + p[k];
  return s;
}
// ((p0 + p2) + (p1 + p3)) + p4: the even/odd split of five terms.
template <class T, int N>
T evenOdd5(const T (&p)[N]) {
  return ((p[0] + p[2]) + (p[1] + p[3])) + p[4];
}

struct MvSum {  // Mul_mav, Mul_mava
  template <class T, int N, class In>
  static T f(const T (&p)[N], [[maybe_unused]] int r) {
    static_assert(N >= 3 && N <= 6, "orders 3 to 6");
    constexpr bool single = sizeof(T) == 4;
    if constexpr (kPerElement<In>) return sequential(p);
    else if constexpr (N == 3) return (p[0] + p[1]) + p[2];
    else if constexpr (single && N == 4) return (p[0] + p[2]) + (p[1] + p[3]);
    else if constexpr (single && N == 5)
      return r < 4 ? ((p[0] + p[1]) + p[4]) + (p[2] + p[3]) : ((p[0] + p[2]) + p[4]) + (p[1] + p[3]);
    else if constexpr (single) return ((p[0] + p[2]) + p[4]) + ((p[1] + p[3]) + p[5]);
    else if constexpr (N == 4) return (p[0] + p[1]) + (p[2] + p[3]);
    else if constexpr (N == 5) return ((p[0] + p[1]) + (p[2] + p[3])) + p[4];
    else return ((p[0] + p[1]) + (p[2] + p[3])) + (p[4] + p[5]);
  }
};
struct MvaSum {  // Mul_mva: float pointer-per-object sequential (order 5, row 4: even/odd)
  template <class T, int N, class In>
  static T f(const T (&p)[N], int r) {
    if constexpr (std::is_same_v<In, PerObject> && sizeof(T) == 4) {
      if constexpr (N == 5) return r == 4 ? evenOdd5(p) : sequential(p);
      else return sequential(p);
    } else {
      return MvSum::f<T, N, In>(p, r);
    }
  }
};
struct TvSum {  // Mul_tava
  template <class T, int N, class In>
  static T f(const T (&p)[N], int) {
    static_assert(N >= 3 && N <= 6, "orders 3 to 6");
    constexpr bool single = sizeof(T) == 4;
    if constexpr (kPerElement<In>) return sequential(p);
    else if constexpr (single && N == 4) return (p[0] + p[1]) + (p[2] + p[3]);
    else if constexpr (single && N == 5) return ((p[0] + p[1]) + p[4]) + (p[2] + p[3]);
    else if constexpr (single && N == 6) return ((p[0] + p[1]) + (p[2] + p[3])) + (p[4] + p[5]);
    else {  // float order 3 and every double order: from the first product on
      T s = p[0];
      for (int k = 1; k < N; ++k) s = s + p[k];
      return s;
    }
  }
};
struct TavSum {  // Mul_tav: double pointer-per-object in pairs
  template <class T, int N, class In>
  static T f(const T (&p)[N], int r) {
    if constexpr (std::is_same_v<In, PerObject> && sizeof(T) == 8 && N > 3) {
      if constexpr (N == 4) return (p[0] + p[1]) + (p[2] + p[3]);
      else if constexpr (N == 5) return ((p[0] + p[1]) + (p[2] + p[3])) + p[4];
      else return ((p[0] + p[1]) + (p[2] + p[3])) + (p[4] + p[5]);
    } else {
      return TvSum::f<T, N, In>(p, r);
    }
  }
};
struct TvaSum {  // Mul_tva: pointer-per-object by blocks of four columns and the rest
  template <class T, int N, class In>
  static T f(const T (&p)[N], int r) {
    if constexpr (std::is_same_v<In, PerObject> && sizeof(T) == 4 && N > 3) {
      const T four = (p[0] + p[1]) + (p[2] + p[3]);
      if constexpr (N == 4) return four;
      else if constexpr (N == 5) return r < 4 ? four + p[4] : sequential(p);
      else return (four + p[4]) + p[5];
    } else if constexpr (std::is_same_v<In, PerObject> && N == 5) {
      return r == 4 ? evenOdd5(p) : sequential(p);
    } else if constexpr (std::is_same_v<In, PerObject>) {
      return sequential(p);
    } else {
      return TvSum::f<T, N, In>(p, r);
    }
  }
};

// y(m) = A(m) x(m), N x N times N: X the matrix (as read), Y the vector. The
// result is an N x 1 column.
template <class X, class Y, class Sum>
struct MatVec : ByElement<MatVec<X, Y, Sum>> {
  template <int N>
  static constexpr int kRows = N;
  template <int N>
  static constexpr int kCols = 1;
  template <class T, int N, class A>
  [[gnu::always_inline]] static T value(const A& a, long m, int r, int) {
    T p[N];
    for (int k = 0; k < N; ++k) p[k] = X::template at<T, N, N>(a, m, r, k) * Y::template at<T, 1, N>(a, m, 0, k);
    return Sum::template f<T, N, typename A::Src>(p, r);
  }
};

// d(m) = X(m) x Y(m), 3-vectors, each product and difference rounded. An
// object's operands are all read before its first element is stored.
template <class X, class Y>
struct Cross {
  template <int N>
  static constexpr int kRows = 1;
  template <int N>
  static constexpr int kCols = 3;
  template <class T, int N, class A>
  static void load(const A& a, long m, T (&u)[3], T (&v)[3]) {
    static_assert(N == 3, "cross products of 3-vectors");
    for (int k = 0; k < 3; ++k) u[k] = X::template at<T, 1, 3>(a, m, 0, k), v[k] = Y::template at<T, 1, 3>(a, m, 0, k);
  }
  template <class T>
  static T component(const T (&u)[3], const T (&v)[3], int c) {
    const int i = (c + 1) % 3, k = (c + 2) % 3;
    return u[i] * v[k] - u[k] * v[i];
  }
  template <class T, int N, class A>
  [[gnu::always_inline]] static T value(const A& a, long m, int, int c) {
    T u[3], v[3];
    load<T, N>(a, m, u, v);
    return component(u, v, c);
  }
  template <class T, int N, class A, class D>
  [[gnu::always_inline]] static void object(const A& a, long m, const D& d) {
    T u[3], v[3];
    load<T, N>(a, m, u, v);
    d.template put<1, 3>(m, 0, 0, component(u, v, 0));
    d.template put<1, 3>(m, 0, 1, component(u, v, 1));
    d.template put<1, 3>(m, 0, 2, component(u, v, 2));
  }
};

// d(m) = trace of X(m), summed down the diagonal from its first element.
template <class X>
struct Trace : ByElement<Trace<X>> {
  template <int N>
  static constexpr int kRows = 1;
  template <int N>
  static constexpr int kCols = 1;
  template <class T, int N, class A>
  [[gnu::always_inline]] static T value(const A& a, long m, int, int) {
    T s = X::template at<T, N, N>(a, m, 0, 0);
    for (int k = 1; k < N; ++k) s = s + X::template at<T, N, N>(a, m, k, k);
    return s;
  }
};

// ---- the loops -------------------------------------------------------------------

// Objects outer: Body::object for every object of the call.
template <class Body, class T, int N, class In, class Out>
void everyObject(const LoopArgs& args) {
  const At<In, Out> a(args);
  const auto d = Out::template dst<T>(a);
  for (long m = 0; m < a.count; ++m) Body::template object<T, N>(a, m, d);
}

template <class F, int... J>
void forEachIndex(F&& f, std::integer_sequence<int, J...>) {
  (f(std::integral_constant<int, J>{}), ...);
}

// Element positions outer, every array in dense planes: for each result
// element, one loop along its plane and the planes it reads.
template <class Body, class T, int N>
void everyPlane(const LoopArgs& args) {
  const At<Planes, Planes> a(args);
  const auto d = Planes::dst<T>(a);
  constexpr int R = Body::template kRows<N>, C = Body::template kCols<N>;
  forEachIndex(
      [&](auto j) {
        constexpr int r = decltype(j)::value / C, c = decltype(j)::value % C;
        T* const out = d.template element<R, C>(r, c);
#pragma GCC ivdep
        for (long m = 0; m < a.count; ++m) out[m] = Body::template value<T, N>(a, m, r, c);
      },
      std::make_integer_sequence<int, R * C>{});
}

// ---- the table ---------------------------------------------------------------
constexpr int kMaxOrder = 6;

// The loops' layouts: the standard layout, pointer per object (both
// arrangements of _L), dense element planes and objects stored whole (_P).
enum Kind { kStd, kPerObject, kPlanes, kWhole, kKinds };

struct Loop {
  const char* family;  // export stem: no "vlkm", no element type, no layout
  LoopFn fn[2][kKinds][kKinds][kMaxOrder + 1];  // [double][sources][destination][order]; null where none
};

template <class Body, class T, int N, class In, class Out>
constexpr LoopFn loopFor() {
  if constexpr (std::is_same_v<In, Planes> && std::is_same_v<Out, Planes>) return &everyPlane<Body, T, N>;
  else return &everyObject<Body, T, N, In, Out>;
}

template <Kind K>
using LayoutOf = std::conditional_t<K == kStd, Std,
                                    std::conditional_t<K == kPerObject, PerObject,
                                                       std::conditional_t<K == kPlanes, Planes, Whole>>>;

// The loop of sources in layout In and destination in layout Out.
template <class Body, Kind In, Kind Out, int... N>
void setLoops(Loop& e) {
  ((e.fn[0][In][Out][N] = loopFor<Body, float, N, LayoutOf<In>, LayoutOf<Out>>(),
    e.fn[1][In][Out][N] = loopFor<Body, double, N, LayoutOf<In>, LayoutOf<Out>>()),
   ...);
}

// Sources and destination in the row's layout (plainResult: the result a plain
// array in every layout).
template <class Body, int... N>
Loop loopOf(const char* family, bool plainResult = false) {
  Loop e{family, {}};
  if (plainResult) {
    setLoops<Body, kStd, kStd, N...>(e);
    setLoops<Body, kPerObject, kStd, N...>(e);
    setLoops<Body, kPlanes, kStd, N...>(e);
    setLoops<Body, kWhole, kStd, N...>(e);
  } else {
    setLoops<Body, kStd, kStd, N...>(e);
    setLoops<Body, kPerObject, kPerObject, N...>(e);
    setLoops<Body, kPlanes, kPlanes, N...>(e);
    setLoops<Body, kWhole, kWhole, N...>(e);
  }
  return e;
}

// A copy: source and destination each in any layout.
template <class Body, Kind In, int... N>
void setCopies(Loop& e) {
  setLoops<Body, In, kStd, N...>(e);
  setLoops<Body, In, kPerObject, N...>(e);
  setLoops<Body, In, kPlanes, N...>(e);
  setLoops<Body, In, kWhole, N...>(e);
}
template <class Body, int... N>
Loop copyOf(const char* family) {
  Loop e{family, {}};
  setCopies<Body, kStd, N...>(e);
  setCopies<Body, kPerObject, N...>(e);
  setCopies<Body, kPlanes, N...>(e);
  setCopies<Body, kWhole, N...>(e);
  return e;
}

// Pointer arguments are numbered as the call takes them; the destination is
// the last. Copies between layouts are found as "Copy_ma" and "Copy_va".
inline const Loop* findLoop(const std::string& family) {
  static const std::vector<Loop> loops = {
      // moves
      copyOf<MatWise<Move, Each<0>>, 4>("Copy_ma"),
      copyOf<VecWise<Move, Each<0>>, 4>("Copy_va"),
      loopOf<MatWise<Move, Each<0>>, 4>("Extract_ma", true),
      loopOf<MatWise<Move, EachT<0>>, 4>("Extract_ta", true),
      loopOf<VecWise<Move, Each<0>>, 4>("Extract_va", true),
      loopOf<MatWise<Move, EachT<0>>, 4>("Transpose_ma"),
      loopOf<MatWise<Move, Ident>, 4>("LoadIdentity_ma"),
      loopOf<Trace<Each<0>>, 4>("Trace_ma", true),
      // matrix products
      loopOf<Product<Each<0>, One<1>>, 4>("Mul_mam"),
      loopOf<Product<Each<0>, Each<1>>, 4>("Mul_mama"),
      loopOf<Product<One<0>, Each<1>>, 4>("Mul_mma"),
      loopOf<Product<Each<0>, OneT<1>>, 4>("Mul_mat"),
      loopOf<Product<Each<0>, EachT<1>>, 4>("Mul_mata"),
      loopOf<Product<One<0>, EachT<1>>, 4>("Mul_mta"),
      loopOf<Product<EachT<0>, One<1>>, 4>("Mul_tam"),
      loopOf<Product<EachT<0>, Each<1>>, 4>("Mul_tama"),
      loopOf<Product<OneT<0>, Each<1>>, 4>("Mul_tma"),
      loopOf<Product<EachT<0>, OneT<1>>, 4>("Mul_tat"),
      loopOf<Product<EachT<0>, EachT<1>>, 4>("Mul_tata"),
      loopOf<Product<OneT<0>, EachT<1>>, 4>("Mul_tta"),
      // matrix-vector products
      loopOf<MatVec<Each<0>, One<1>, MvSum>, 4>("Mul_mav"),
      loopOf<MatVec<Each<0>, Each<1>, MvSum>, 3, 4, 5, 6>("Mul_mava"),
      loopOf<MatVec<One<0>, Each<1>, MvaSum>, 3, 4, 5, 6>("Mul_mva"),
      loopOf<MatVec<EachT<0>, One<1>, TavSum>, 4>("Mul_tav"),
      loopOf<MatVec<EachT<0>, Each<1>, TvSum>, 3, 4, 5, 6>("Mul_tava"),
      loopOf<MatVec<OneT<0>, Each<1>, TvaSum>, 3, 4, 5, 6>("Mul_tva"),
      // vectors
      loopOf<Cross<Each<0>, One<1>>, 3>("CrossProduct_vav"),
      loopOf<Cross<One<0>, Each<1>>, 3>("CrossProduct_vva"),
      loopOf<Cross<Each<0>, Each<1>>, 3>("CrossProduct_vava"),
      loopOf<VecWise<Axpy, Each<0>, One<1>>, 4>("Saxpy_vav"),
      loopOf<VecWise<Axpy, One<0>, Each<1>>, 4>("Saxpy_vva"),
      loopOf<VecWise<Axpy, Each<0>, Each<1>>, 4>("Saxpy_vava"),
      loopOf<VecWise<Comb, Each<0>, One<1>>, 4>("LComb_vav"),
      loopOf<VecWise<Comb, Each<0>, Each<1>>, 4>("LComb_vava"),
      // by constants
      loopOf<MatWise<Times, Each<0>, Val<0>>, 4>("Mul_mac"),
      loopOf<MatWise<Times, EachT<0>, Val<0>>, 4>("Mul_tac"),
      loopOf<VecWise<Times, Each<0>, Val<0>>, 4>("Mul_vac"),
      loopOf<VecWise<Times, Each<0>, PerObj<1>>, 4>("Mul_vaca"),
      loopOf<VecWise<Times, One<0>, PerObj<1>>, 4>("Mul_vca"),
      loopOf<VecWise<Plus, Each<0>, Val<0>>, 4>("Add_vac"),
      loopOf<VecWise<Minus, Each<0>, Val<0>>, 4>("Sub_vac"),
      loopOf<VecWise<Minus, Val<0>, Each<0>>, 4>("Sub_cva"),
      loopOf<VecWise<Plus, Each<0>, PerObj<1>>, 4>("Add_vaca"),
      loopOf<VecWise<Minus, Each<0>, PerObj<1>>, 4>("Sub_vaca"),
      loopOf<VecWise<Minus, PerObj<1>, Each<0>>, 4>("Sub_cava"),
      loopOf<VecWise<Plus, One<0>, PerObj<1>>, 4>("Add_vca"),
      loopOf<VecWise<Minus, One<0>, PerObj<1>>, 4>("Sub_vca"),
      loopOf<VecWise<Minus, PerObj<1>, One<0>>, 4>("Sub_cav"),
      // vector sums and differences
      loopOf<VecWise<Plus, Each<0>, One<1>>, 4>("Add_vav"),
      loopOf<VecWise<Minus, Each<0>, One<1>>, 4>("Sub_vav"),
      loopOf<VecWise<Minus, One<0>, Each<1>>, 4>("Sub_vva"),
      loopOf<VecWise<Plus, Each<0>, Each<1>>, 4>("Add_vava"),
      loopOf<VecWise<Minus, Each<0>, Each<1>>, 4>("Sub_vava"),
      // matrix sums and differences (t: the operand stored transposed)
      loopOf<MatWise<Plus, Each<0>, One<1>>, 4>("Add_mam"),
      loopOf<MatWise<Plus, Each<0>, Each<1>>, 4>("Add_mama"),
      loopOf<MatWise<Plus, Each<0>, OneT<1>>, 4>("Add_mat"),
      loopOf<MatWise<Plus, EachT<0>, One<1>>, 4>("Add_tam"),
      loopOf<MatWise<Plus, EachT<0>, Each<1>>, 4>("Add_tama"),
      loopOf<MatWise<Plus, EachT<0>, OneT<1>>, 4>("Add_tat"),
      loopOf<MatWise<Plus, EachT<0>, EachT<1>>, 4>("Add_tata"),
      loopOf<MatWise<Minus, Each<0>, One<1>>, 4>("Sub_mam"),
      loopOf<MatWise<Minus, Each<0>, Each<1>>, 4>("Sub_mama"),
      loopOf<MatWise<Minus, Each<0>, OneT<1>>, 4>("Sub_mat"),
      loopOf<MatWise<Minus, Each<0>, EachT<1>>, 4>("Sub_mata"),
      loopOf<MatWise<Minus, One<0>, Each<1>>, 4>("Sub_mma"),
      loopOf<MatWise<Minus, One<0>, EachT<1>>, 4>("Sub_mta"),
      loopOf<MatWise<Minus, EachT<0>, One<1>>, 4>("Sub_tam"),
      loopOf<MatWise<Minus, EachT<0>, Each<1>>, 4>("Sub_tama"),
      loopOf<MatWise<Minus, OneT<0>, Each<1>>, 4>("Sub_tma"),
      loopOf<MatWise<Minus, EachT<0>, OneT<1>>, 4>("Sub_tat"),
      loopOf<MatWise<Minus, EachT<0>, EachT<1>>, 4>("Sub_tata"),
      loopOf<MatWise<Minus, OneT<0>, EachT<1>>, 4>("Sub_tta"),
  };
  for (const Loop& l : loops)
    if (family == l.family) return &l;
  return nullptr;
}

}  // namespace vlkm_placement
