// The plain loops of the placement benchmark: for each family that has one, the
// loop a user would write with the same operations as the library (the same
// products, the same sums in the same order), over dense operands. A loop gets
// the call's operands as the call takes them: its pointer arguments in order
// (the destination last) and its float arguments (scale constants).
#pragma once

#include <string_view>

namespace vlkm_placement {

// The operands of one call, copied into the loop's locals first so that no
// store through the destination makes the compiler read them again.
struct Args {
  void* p[8];    // pointer arguments in order; the destination is p[np - 1]
  int np;
  double s[4];   // float arguments in order
  long count;
};

using LoopFn = void (*)(const Args&);

// ---- operand accessors: element (r, c) of object m of an R x C shape --------
// Each: one object per m. EachT: the same, stored transposed (square objects).
// One / OneT: one object for every m. PerObj: one constant per object.
// Val: a float argument. Ident: the identity pattern.
template <int I>
struct Each {
  template <class T, int R, int C>
  static T at(const Args& a, long m, int r, int c) {
    return static_cast<const T*>(a.p[I])[m * (R * C) + r * C + c];
  }
};
template <int I>
struct EachT {
  template <class T, int R, int C>
  static T at(const Args& a, long m, int r, int c) {
    return static_cast<const T*>(a.p[I])[m * (R * C) + c * C + r];
  }
};
template <int I>
struct One {
  template <class T, int R, int C>
  static T at(const Args& a, long, int r, int c) {
    return static_cast<const T*>(a.p[I])[r * C + c];
  }
};
template <int I>
struct OneT {
  template <class T, int R, int C>
  static T at(const Args& a, long, int r, int c) {
    return static_cast<const T*>(a.p[I])[c * C + r];
  }
};
template <int I>
struct PerObj {
  template <class T, int R, int C>
  static T at(const Args& a, long m, int, int) {
    return static_cast<const T*>(a.p[I])[m];
  }
};
template <int I>
struct Val {
  template <class T, int R, int C>
  static T at(const Args& a, long, int, int) {
    return T(a.s[I]);
  }
};
struct Ident {
  template <class T, int R, int C>
  static T at(const Args&, long, int r, int c) {
    return r == c ? T(1) : T(0);
  }
};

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

// d(m, r, c) = Op(X(m, r, c), Y(m, r, c)) over count objects of N x N (Mat) or N elements.
// Each loop below is a body for one object m, writing its part of d (the
// destination); loopOf runs it for every object.
template <class Op, class X, class Y, bool Mat>
struct Elementwise {
  template <class T, int N>
  static void object(const Args& a, long m, T* d) {
    constexpr int R = Mat ? N : 1;
    for (int r = 0; r < R; ++r)
      for (int c = 0; c < N; ++c)
        d[m * (R * N) + r * N + c] =
            Op::f(X::template at<T, R, N>(a, m, r, c), Y::template at<T, R, N>(a, m, r, c), a);
  }
};
template <class Op, class X, class Y = X>
using MatWise = Elementwise<Op, X, Y, true>;
template <class Op, class X, class Y = X>
using VecWise = Elementwise<Op, X, Y, false>;

// C(m) = X(m) * Y(m), N x N: every element summed from its first product on.
template <class X, class Y>
struct Product {
  template <class T, int N>
  static void object(const Args& a, long m, T* d) {
    for (int i = 0; i < N; ++i)
      for (int j = 0; j < N; ++j) {
        T s = X::template at<T, N, N>(a, m, i, 0) * Y::template at<T, N, N>(a, m, 0, j);
        for (int k = 1; k < N; ++k) s = s + X::template at<T, N, N>(a, m, i, k) * Y::template at<T, N, N>(a, m, k, j);
        d[m * (N * N) + i * N + j] = s;
      }
  }
};

// The sums of the matrix-vector products over the products p[k] of result
// element r: A(r, k) * x(k) (MvSum) or A(k, r) * x(k) (TvSum).
struct MvSum {
  template <class T, int N>
  static T f(const T (&p)[N], [[maybe_unused]] int r) {
    static_assert(N >= 3 && N <= 6, "orders 3 to 6");
    constexpr bool single = sizeof(T) == 4;
    if constexpr (N == 3) return (p[0] + p[1]) + p[2];
    else if constexpr (single && N == 4) return (p[0] + p[2]) + (p[1] + p[3]);
    else if constexpr (single && N == 5)
      return r < 4 ? ((p[0] + p[1]) + p[4]) + (p[2] + p[3]) : ((p[0] + p[2]) + p[4]) + (p[1] + p[3]);
    else if constexpr (single) return ((p[0] + p[2]) + p[4]) + ((p[1] + p[3]) + p[5]);
    else if constexpr (N == 4) return (p[0] + p[1]) + (p[2] + p[3]);
    else if constexpr (N == 5) return ((p[0] + p[1]) + (p[2] + p[3])) + p[4];
    else return ((p[0] + p[1]) + (p[2] + p[3])) + (p[4] + p[5]);
  }
};
struct TvSum {
  template <class T, int N>
  static T f(const T (&p)[N], int) {
    static_assert(N >= 3 && N <= 6, "orders 3 to 6");
    constexpr bool single = sizeof(T) == 4;
    if constexpr (single && N == 4) return (p[0] + p[1]) + (p[2] + p[3]);
    else if constexpr (single && N == 5) return ((p[0] + p[1]) + p[4]) + (p[2] + p[3]);
    else if constexpr (single && N == 6) return ((p[0] + p[1]) + (p[2] + p[3])) + (p[4] + p[5]);
    else {  // float order 3 and every double order: from the first product on
      T s = p[0];
      for (int k = 1; k < N; ++k) s = s + p[k];
      return s;
    }
  }
};

// y(m) = A(m) x(m), N x N times N: X the matrix (as read), Y the vector.
template <class X, class Y, class Sum>
struct MatVec {
  template <class T, int N>
  static void object(const Args& a, long m, T* d) {
    for (int r = 0; r < N; ++r) {
      T p[N];
      for (int k = 0; k < N; ++k) p[k] = X::template at<T, N, N>(a, m, r, k) * Y::template at<T, 1, N>(a, m, 0, k);
      d[m * N + r] = Sum::template f<T, N>(p, r);
    }
  }
};

// d(m) = X(m) x Y(m), 3-vectors, each product and difference rounded.
template <class X, class Y>
struct Cross {
  template <class T, int N>
  static void object(const Args& a, long m, T* d) {
    static_assert(N == 3, "cross products of 3-vectors");
    T u[3], v[3];
    for (int k = 0; k < 3; ++k) u[k] = X::template at<T, 1, 3>(a, m, 0, k), v[k] = Y::template at<T, 1, 3>(a, m, 0, k);
    d[m * 3 + 0] = u[1] * v[2] - u[2] * v[1];
    d[m * 3 + 1] = u[2] * v[0] - u[0] * v[2];
    d[m * 3 + 2] = u[0] * v[1] - u[1] * v[0];
  }
};

// d(m) = trace of X(m), summed down the diagonal from its first element.
template <class X>
struct Trace {
  template <class T, int N>
  static void object(const Args& a, long m, T* d) {
    T s = X::template at<T, N, N>(a, m, 0, 0);
    for (int k = 1; k < N; ++k) s = s + X::template at<T, N, N>(a, m, k, k);
    d[m] = s;
  }
};

// ---- the table ---------------------------------------------------------------
constexpr int kMaxOrder = 6;

struct Loop {
  const char* family;  // export stem: no "vlkm", no element type
  LoopFn f32[kMaxOrder + 1], f64[kMaxOrder + 1];  // by order; null where none
};

// Body::object for every object of the call.
template <class Body, class T, int N>
void everyObject(const Args& args) {
  const Args a = args;
  T* d = static_cast<T*>(a.p[a.np - 1]);
  for (long m = 0; m < a.count; ++m) Body::template object<T, N>(a, m, d);
}

template <class Body, int... N>
Loop loopOf(const char* family) {
  Loop e{family, {}, {}};
  ((e.f32[N] = &everyObject<Body, float, N>, e.f64[N] = &everyObject<Body, double, N>), ...);
  return e;
}

// Pointer arguments are numbered as the call takes them; the destination is the last.
inline const Loop* findLoop(const char* family) {
  static const Loop loops[] = {
      // moves
      loopOf<MatWise<Move, Each<0>>, 4>("Copy_ma_SS"),
      loopOf<VecWise<Move, Each<0>>, 4>("Copy_va_SS"),
      loopOf<MatWise<Move, Each<0>>, 4>("Extract_ma"),
      loopOf<MatWise<Move, EachT<0>>, 4>("Extract_ta"),
      loopOf<VecWise<Move, Each<0>>, 4>("Extract_va"),
      loopOf<MatWise<Move, EachT<0>>, 4>("Transpose_ma"),
      loopOf<MatWise<Move, Ident>, 4>("LoadIdentity_ma"),
      loopOf<Trace<Each<0>>, 4>("Trace_ma"),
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
      loopOf<MatVec<One<0>, Each<1>, MvSum>, 3, 4, 5, 6>("Mul_mva"),
      loopOf<MatVec<EachT<0>, One<1>, TvSum>, 4>("Mul_tav"),
      loopOf<MatVec<EachT<0>, Each<1>, TvSum>, 3, 4, 5, 6>("Mul_tava"),
      loopOf<MatVec<OneT<0>, Each<1>, TvSum>, 3, 4, 5, 6>("Mul_tva"),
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
    if (std::string_view(l.family) == family) return &l;
  return nullptr;
}

}  // namespace vlkm_placement
