// Householder QR: the factorisation of one matrix and the solve of one system
// from a stored factor, written once on operand accessors. Every layout and
// road runs these same steps with every sum formed in index order, so all
// layouts, alignments and both roads agree bit for bit.
//
// Factor storage (height h >= width w): R on and above the diagonal; below the
// diagonal of column k < K the tail v_(k+1..h-1) of reflector k, whose leading
// 1 is implicit. K = w - 1 for a square matrix, else w. Reflector k is
// H_k = I + beta_k v v^T with beta_k = -2 / (1 + sum of the squared tail).
#pragma once

#include <cfloat>
#include <cmath>
#include <cstring>

#include "frame/access.h"
#include "frame/listed.h"
#include "vlkm.h"

namespace vlkm {
namespace qr {

// Absolute zero-column tolerance: the machine epsilon of the element type.
template <class T>
constexpr T kZeroColumn = sizeof(T) == 4 ? T(FLT_EPSILON) : T(DBL_EPSILON);

inline idx reflectors(idx w, idx h) { return w == h ? w - 1 : w; }

// The caller's scratch, or a thread's slice of the per-thread block: h
// elements, any alignment.
template <class T>
struct Scratch {
  char* p;
  T ld(idx i) const { return load<T>(p + i * idx(sizeof(T))); }
  void st(idx i, T v) const { store<T>(p + i * idx(sizeof(T)), v); }
};
template <class T>
Scratch<T> scratch(void* p) {
  return Scratch<T>{static_cast<char*>(p)};
}

// sqrt(sum of squares) of column k from the diagonal down, for a column whose
// sum of squares overflows although its elements are finite: the sum is formed
// on the column divided by its largest magnitude and scaled back.
template <class D>
typename D::value_type scaledNorm(const D& a, idx m, idx k, idx h) {
  using T = typename D::value_type;
  T big = 0;
  for (idx i = k; i < h; ++i) {
    const T v = std::fabs(a.ld(m, i, k));
    if (!std::isfinite(v)) return std::sqrt(v + v);  // inf or NaN, as the plain sum gives
    if (v > big) big = v;
  }
  T s = 0;
  for (idx i = k; i < h; ++i) {
    const T v = a.ld(m, i, k) / big;
    s = s + v * v;
  }
  return big * std::sqrt(s);
}

// Factorisation of matrix m of `src` into `dst` (which may be the very same
// elements): copy, then K reflections in place. vlkStatusZeroDivisor when a
// column's sum of squares is below the tolerance; nothing of that step is
// written then.
template <class S, class D>
VlkStatusCode decompose(const S& src, const D& dst, const Scratch<typename D::value_type>& buf, idx m, idx w,
                        idx h) {
  using T = typename D::value_type;
  for (idx r = 0; r < h; ++r)
    for (idx c = 0; c < w; ++c) std::memmove(dst.addr(m, r, c), src.addr(m, r, c), sizeof(T));
  const idx K = reflectors(w, h);
  for (idx k = 0; k < K; ++k) {
    T s = 0;
    for (idx i = k; i < h; ++i) {
      const T a = dst.ld(m, i, k);
      s = s + a * a;
    }
    if (kZeroColumn<T> > std::fabs(s)) return vlkStatusZeroDivisor;
    const T akk = dst.ld(m, k, k);
    const T root = std::isinf(s) ? scaledNorm(dst, m, k, h) : std::sqrt(s);
    const T alpha = akk > T(0) ? root : T(0) - root;
    const T r = T(1) / (akk + alpha);
    buf.st(k, T(1));
    T sigma = 1;
    for (idx i = k + 1; i < h; ++i) {
      const T v = dst.ld(m, i, k) * r;
      buf.st(i, v);
      sigma = sigma + v * v;
    }
    const T beta = T(-2) / sigma;
    for (idx j = k; j < w; ++j) {
      T d = dst.ld(m, k, j);
      for (idx i = k + 1; i < h; ++i) d = d + dst.ld(m, i, j) * buf.ld(i);
      const T t = d * beta;
      for (idx i = k; i < h; ++i) dst.st(m, i, j, buf.ld(i) * t + dst.ld(m, i, j));
    }
    for (idx i = k + 1; i < h; ++i) dst.st(m, i, k, buf.ld(i));
  }
  return vlkStatusOk;
}

// A matrix run: matrix m is finished before m + 1 is read; the first failing
// matrix ends the run and later ones are not touched.
template <class S, class D>
VlkStatusCode decomposeRun(const S& src, const D& dst, void* buffer, idx w, idx h, idx count) {
  const auto buf = scratch<typename D::value_type>(buffer);
  for (idx m = 0; m < count; ++m)
    if (VlkStatusCode st = decompose(src, dst, buf, m, w, h)) return st;
  return vlkStatusOk;
}

// ---- solves --------------------------------------------------------------------
// c = Q^T b in `c` (the scratch on the general path, registers for square
// orders 3 to 6), then R x = c(0..w-1) by back-substitution. b is read
// completely before x is written, so x may lie on b.
template <class T, int N>
struct Regs {
  T v[N];
  T ld(idx i) const { return v[i]; }
  void st(idx i, T x) { v[i] = x; }
};

// The reflector coefficients -2/sigma_k of a factor, k < K.
template <class F>
void betas(const F& a, idx m, idx K, idx h, typename F::value_type* beta) {
  using T = typename F::value_type;
  for (idx k = 0; k < K; ++k) {
    T sigma = 1;
    for (idx i = k + 1; i < h; ++i) {
      const T v = a.ld(m, i, k);
      sigma = sigma + v * v;
    }
    beta[k] = T(-2) / sigma;
  }
}

// Applies the K reflectors of factor fm to c. With `beta` the coefficients
// are given; without, each step forms sigma and d in one pass and its
// coefficient -2/sigma (the same value).
template <class F, class C>
void reflect(const F& a, idx fm, C& c, const typename F::value_type* beta, idx K, idx h) {
  using T = typename F::value_type;
  for (idx k = 0; k < K; ++k) {
    T sigma = 1, d = c.ld(k);
    for (idx i = k + 1; i < h; ++i) {
      const T v = a.ld(fm, i, k);
      if (!beta) sigma = sigma + v * v;
      d = d + v * c.ld(i);
    }
    const T t = (beta ? beta[k] : T(-2) / sigma) * d;
    c.st(k, c.ld(k) + t);
    for (idx i = k + 1; i < h; ++i) c.st(i, a.ld(fm, i, k) * t + c.ld(i));
  }
}

// Back-substitution with R of factor m into x (any accessor with ld/st(i)).
template <class F, class C, class X>
void backSubst(const F& a, idx fm, const C& c, X& x, idx w) {
  using T = typename F::value_type;
  x.st(w - 1, c.ld(w - 1) / a.ld(fm, w - 1, w - 1));
  for (idx i = w - 2; i >= 0; --i) {
    T s = 0;
    for (idx j = i + 1; j < w; ++j) s = s + a.ld(fm, i, j) * x.ld(j);
    x.st(i, (c.ld(i) - s) / a.ld(fm, i, i));
  }
}

// Vector m of a vector accessor seen as ld/st(i).
template <class V>
struct VecOf {
  const V& v;
  idx m;
  typename V::value_type ld(idx i) const { return v.ld(m, i); }
  void st(idx i, typename V::value_type x) const { v.st(m, i, x); }
};

// General path of one system: b copied into the scratch, reflected there; x
// written element by element and read back.
template <class F, class B, class X>
void solveGeneral(const F& a, idx fm, const B& b, const X& x, idx m, const Scratch<typename F::value_type>& c,
                  idx w, idx h) {
  using T = typename F::value_type;
  for (idx i = 0; i < h; ++i) std::memmove(c.p + i * idx(sizeof(T)), b.addr(m, i), sizeof(T));
  Scratch<T> cc = c;
  reflect(a, fm, cc, nullptr, reflectors(w, h), h);
  VecOf<X> xv{x, m};
  backSubst(a, fm, c, xv, w);
}

// Square orders 3 to 6: the same steps on registers; the scratch is not used
// and x is stored once complete.
template <int N, class F, class B, class X>
void solveSquare(const F& a, idx fm, const B& b, const X& x, idx m, const typename F::value_type* beta) {
  using T = typename F::value_type;
  Regs<T, N> c, r;
  for (idx i = 0; i < N; ++i) c.st(i, b.ld(m, i));
  reflect(a, fm, c, beta, N - 1, N);
  backSubst(a, fm, c, r, N);
  for (idx i = 0; i < N; ++i) x.st(m, i, r.ld(i));
}

// Systems m = 0..count-1 of a run. `perPair`: every system has its own factor
// (factor object m), else all share factor object 0, whose coefficients are
// formed once per call. Pointer-per-element operands have their pointer
// entries read once per call.
template <bool perPair, int N, class F0, class B0, class X0>
void solveSquareRun(const F0& a0, const B0& b0, const X0& x0, idx count) {
  using T = typename F0::value_type;
  const auto a = listed<N, N>(a0);
  const auto b = listed<N>(b0);
  const auto x = listed<N>(x0);
  T beta[N - 1];
  if (!perPair) betas(a, 0, N - 1, N, beta);
  for (idx m = 0; m < count; ++m) {
    if (perPair) betas(a, m, N - 1, N, beta);
    solveSquare<N>(a, perPair ? m : 0, b, x, m, beta);
  }
}

// A run of systems: square orders 3 to 6 on registers, every other size on
// the scratch `buffer`. Systems are solved one after the other, never
// interleaved. Nothing is tested: a zero diagonal element gives infinities or
// NaNs in its own solution only.
template <bool perPair, class F, class B, class X>
VlkStatusCode solveRun(const F& a, void* buffer, const B& b, const X& x, idx w, idx h, idx count) {
  using T = typename F::value_type;
  if (count < 1) return vlkStatusOk;
  if (w == h && w >= 3 && w <= 6) {
    switch (w) {
      case 3: solveSquareRun<perPair, 3>(a, b, x, count); break;
      case 4: solveSquareRun<perPair, 4>(a, b, x, count); break;
      case 5: solveSquareRun<perPair, 5>(a, b, x, count); break;
      default: solveSquareRun<perPair, 6>(a, b, x, count); break;
    }
    return vlkStatusOk;
  }
  const auto c = scratch<T>(buffer);
  for (idx m = 0; m < count; ++m) solveGeneral(a, perPair ? m : 0, b, x, m, c, w, h);
  return vlkStatusOk;
}

}  // namespace qr
}  // namespace vlkm
