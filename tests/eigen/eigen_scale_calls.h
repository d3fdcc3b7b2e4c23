// The nonsymmetric eigen exports (EigenValues, EigenValuesVectorsRight,
// EigenValuesVectorsLeft, EigenValuesVectors) as one table of function
// pointers per element type, one dispatcher over family and form for any
// operand type with the layout accessors of vt::Operand, and a deterministic
// corpus of matrices whose largest magnitude is at least 1, zero, or not
// finite, hashed per export (the calls that keep their bits whatever the
// scaling of small matrices does).
//
// The table can be filled from the linked library or from another build of it
// loaded at run time, so the corpus hashes of one build can be compared with
// another's.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "vlkm.h"

namespace es {

enum class Fam { Values, Right, Left, Both };
enum class Form { M, MP, MA, MAL, MAP };
constexpr Fam kFams[] = {Fam::Values, Fam::Right, Fam::Left, Fam::Both};
constexpr Form kForms[] = {Form::M, Form::MP, Form::MA, Form::MAL, Form::MAP};
inline int setsOf(Fam f) { return f == Fam::Values ? 0 : f == Fam::Both ? 2 : 1; }
inline bool singleForm(Form f) { return f == Form::M || f == Form::MP; }
inline const char* famName(Fam f) {
  static const char* n[] = {"EigenValues", "Right", "Left", "Both"};
  return n[int(f)];
}
inline const char* formName(Form f) {
  static const char* n[] = {"m", "m_P", "ma", "ma_L", "ma_P"};
  return n[int(f)];
}

// X(member, export) for the five forms of a family and type.
#define ES_FORMS(X, F, TY)                                                                              \
  X(F##_m, vlkm##F##_m_##TY) X(F##_mP, vlkm##F##_m_##TY##_P) X(F##_ma, vlkm##F##_ma_##TY)              \
      X(F##_maL, vlkm##F##_ma_##TY##_L) X(F##_maP, vlkm##F##_ma_##TY##_P)
#define ES_EXPORTS(X, TY)                                                                               \
  ES_FORMS(X, EigenValues, TY) ES_FORMS(X, EigenValuesVectorsRight, TY) ES_FORMS(X, EigenValuesVectorsLeft, TY) \
      ES_FORMS(X, EigenValuesVectors, TY)
#define ES_MEMBER(m, fn) decltype(&::fn) m = nullptr;
#define ES_NAME(m, fn) #fn,

template <class T>
struct Api;
template <>
struct Api<float> {
  ES_EXPORTS(ES_MEMBER, 32f)
};
template <>
struct Api<double> {
  ES_EXPORTS(ES_MEMBER, 64f)
};
constexpr int kExportsPerType = 20;

// Fills the table through resolve(name) (returns void*), in the order of
// ES_EXPORTS.
template <class T, class R>
Api<T> apiFrom(R resolve) {
  Api<T> a;
  static const char* const names32[] = {ES_EXPORTS(ES_NAME, 32f)};
  static const char* const names64[] = {ES_EXPORTS(ES_NAME, 64f)};
  const char* const* names = sizeof(T) == 4 ? names32 : names64;
  static_assert(sizeof(Api<T>) == kExportsPerType * sizeof(void*), "one pointer per export");
  for (int k = 0; k < kExportsPerType; ++k) {
    void* p = resolve(names[k]);
    std::memcpy(reinterpret_cast<char*>(&a) + k * sizeof(void*), &p, sizeof(void*));
  }
  return a;
}

// The table of the linked library.
template <class T>
Api<T> linked() {
  Api<T> a;
#define ES_LINK(m, fn) a.m = &::fn;
  if constexpr (sizeof(T) == 4) {
    ES_EXPORTS(ES_LINK, 32f)
  } else {
    ES_EXPORTS(ES_LINK, 64f)
  }
#undef ES_LINK
  return a;
}

// One call of family `fam` in form `f` on `count` matrices of order n; the
// destinations d[0] (first set) and d[1] (second set) as the family needs.
// Op: p(), pp(), cpp(), objStride(), rowStride(), elemStride(), ptrOffset().
template <class T, class Op>
VlkStatusCode call(const Api<T>& a, Fam fam, Form f, const Op& s, const Op* const* d, T* re, T* im, int n, int count,
                   T* buf) {
  switch (fam) {
    case Fam::Values:
      switch (f) {
        case Form::M: return a.EigenValues_m(s.p(), s.rowStride(), s.elemStride(), re, im, n, buf);
        case Form::MP: return a.EigenValues_mP(s.cpp(), s.ptrOffset(), re, im, n, buf);
        case Form::MA:
          return a.EigenValues_ma(s.p(), s.objStride(), s.rowStride(), s.elemStride(), re, im, n, count, buf);
        case Form::MAL:
          return a.EigenValues_maL(s.cpp(), s.ptrOffset(), s.rowStride(), s.elemStride(), re, im, n, count, buf);
        case Form::MAP: return a.EigenValues_maP(s.cpp(), s.ptrOffset(), s.objStride(), re, im, n, count, buf);
      }
      break;
    case Fam::Right:
    case Fam::Left: {
      const Op& o = *d[0];
      const bool r = fam == Fam::Right;
      switch (f) {
        case Form::M:
          return (r ? a.EigenValuesVectorsRight_m : a.EigenValuesVectorsLeft_m)(
              s.p(), s.rowStride(), s.elemStride(), o.p(), o.rowStride(), o.elemStride(), re, im, n, buf);
        case Form::MP:
          return (r ? a.EigenValuesVectorsRight_mP : a.EigenValuesVectorsLeft_mP)(s.cpp(), s.ptrOffset(), o.pp(),
                                                                                  o.ptrOffset(), re, im, n, buf);
        case Form::MA:
          return (r ? a.EigenValuesVectorsRight_ma : a.EigenValuesVectorsLeft_ma)(
              s.p(), s.objStride(), s.rowStride(), s.elemStride(), o.p(), o.objStride(), o.rowStride(),
              o.elemStride(), re, im, n, count, buf);
        case Form::MAL:
          return (r ? a.EigenValuesVectorsRight_maL : a.EigenValuesVectorsLeft_maL)(
              s.cpp(), s.ptrOffset(), s.rowStride(), s.elemStride(), o.pp(), o.ptrOffset(), o.rowStride(),
              o.elemStride(), re, im, n, count, buf);
        case Form::MAP:
          return (r ? a.EigenValuesVectorsRight_maP : a.EigenValuesVectorsLeft_maP)(
              s.cpp(), s.ptrOffset(), s.objStride(), o.pp(), o.ptrOffset(), o.objStride(), re, im, n, count, buf);
      }
      break;
    }
    case Fam::Both: {
      const Op &r = *d[0], &l = *d[1];
      switch (f) {
        case Form::M:
          return a.EigenValuesVectors_m(s.p(), s.rowStride(), s.elemStride(), r.p(), r.rowStride(), r.elemStride(),
                                        l.p(), l.rowStride(), l.elemStride(), re, im, n, buf);
        case Form::MP:
          return a.EigenValuesVectors_mP(s.cpp(), s.ptrOffset(), r.pp(), r.ptrOffset(), l.pp(), l.ptrOffset(), re,
                                         im, n, buf);
        case Form::MA:
          return a.EigenValuesVectors_ma(s.p(), s.objStride(), s.rowStride(), s.elemStride(), r.p(), r.objStride(),
                                         r.rowStride(), r.elemStride(), l.p(), l.objStride(), l.rowStride(),
                                         l.elemStride(), re, im, n, count, buf);
        case Form::MAL:
          return a.EigenValuesVectors_maL(s.cpp(), s.ptrOffset(), s.rowStride(), s.elemStride(), r.pp(),
                                          r.ptrOffset(), r.rowStride(), r.elemStride(), l.pp(), l.ptrOffset(),
                                          l.rowStride(), l.elemStride(), re, im, n, count, buf);
        case Form::MAP:
          return a.EigenValuesVectors_maP(s.cpp(), s.ptrOffset(), s.objStride(), r.pp(), r.ptrOffset(),
                                          r.objStride(), l.pp(), l.ptrOffset(), l.objStride(), re, im, n, count, buf);
      }
      break;
    }
  }
  return vlkStatusOk;
}

// Scratch elements of every call: the size the eigenvector query reports.
inline int bufElems(int n) { return n * (3 * n + 5); }

// ---- the corpus ------------------------------------------------------------------

// A dense array of `count` matrices of order n in one layout, on 64-byte
// aligned memory (the kernels' lane sums depend on addresses, so two builds
// compared must see the same ones): S contiguous, L one pointer per matrix,
// P one pointer per element position with the matrices side by side.
template <class T>
class Dense {
 public:
  Dense(Form f, int n, int count) : f_(f), n_(n), count_(count), mem_(alloc(std::size_t(n) * n * count)) {
    if (f == Form::MAL)
      for (int m = 0; m < count; ++m) ptrs_.push_back(mem_ + std::size_t(m) * n * n);
    if (f == Form::MP || f == Form::MAP)
      for (int e = 0; e < n * n; ++e) ptrs_.push_back(mem_ + std::size_t(e) * count);
  }
  ~Dense() { std::free(mem_); }
  Dense(const Dense&) = delete;
  Dense& operator=(const Dense&) = delete;

  T* p() const { return mem_; }
  T** pp() const { return const_cast<T**>(ptrs_.data()); }
  const T** cpp() const { return const_cast<const T**>(pp()); }
  int objStride() const { return int(sizeof(T)) * (pLayout() ? 1 : n_ * n_); }
  int rowStride() const { return int(sizeof(T)) * n_; }
  int elemStride() const { return int(sizeof(T)); }
  int ptrOffset() const { return 0; }
  T& at(int m, int r, int c) const {
    return pLayout() ? mem_[std::size_t(r * n_ + c) * count_ + m] : mem_[(std::size_t(m) * n_ + r) * n_ + c];
  }
  std::size_t elems() const { return std::size_t(n_) * n_ * count_; }

  static T* alloc(std::size_t elems) {
    const std::size_t bytes = (elems * sizeof(T) + 63) / 64 * 64;
    return static_cast<T*>(std::aligned_alloc(64, bytes ? bytes : 64));
  }

 private:
  bool pLayout() const { return f_ == Form::MP || f_ == Form::MAP; }
  Form f_;
  int n_, count_;
  T* mem_;
  std::vector<T*> ptrs_;
};

// FNV-1a over 64-bit words; every NaN hashed as one pattern (which NaN
// payload survives where two meet is the compiler's choice).
struct Hash {
  std::uint64_t h = 1469598103934665603ull;
  void word(std::uint64_t w) {
    for (int b = 0; b < 8; ++b) h = (h ^ ((w >> (8 * b)) & 0xff)) * 1099511628211ull;
  }
  template <class T>
  void value(T v) {
    if (std::isnan(v)) return word(0x7ff8dead7ff8deadull);
    std::uint64_t w = 0;
    std::memcpy(&w, &v, sizeof(T));
    word(w);
  }
};

// The corpus matrices of order n: kind 0 uniform in +-4 with one entry of
// magnitude in [1, 4); 1 small integers; 2 entries up to 1e3; 3 a
// tridiagonal one; 4 complex pairs (2x2 rotation blocks, lower triangular
// rest); 5 exactly 1 at most; 6 large entries (1e15 float, 1e150 double);
// 7 zero; 8 one NaN; 9 one infinity.
constexpr int kCorpusKinds = 10;
template <class T>
T corpusEntry(int kind, int n, int r, int c, std::mt19937& g) {
  auto u = [&](double lo, double hi) { return T(std::uniform_real_distribution<double>(lo, hi)(g)); };
  const T v = u(-4, 4);
  switch (kind) {
    case 0: return r == n / 2 && c == (n - 1) / 2 ? T(v < 0 ? -1 : 1) * u(1, 4) : v;
    case 1: return T(std::uniform_int_distribution<int>(-3, 3)(g)) + (r == 0 && c == 0 ? T(3) : T(0));
    case 2: return u(0, 1e3);
    case 3: return std::abs(r - c) <= 1 ? (r == c ? T(1) + u(0, 2) : v) : T(0);
    case 4: {
      const int br = r / 2, bc = c / 2;
      if (bc > br) return T(0);
      if (bc < br) return v;
      return r == c ? T(1) + T(br) : T(r < c ? 2 : -3) + u(0, 1);
    }
    case 5: return r == c ? T(1) : u(-1, 1);
    case 6: return (sizeof(T) == 4 ? T(1e15) : T(1e150)) * v;
    case 7: return T(0);
    case 8: return r == n - 1 && c == 0 ? std::numeric_limits<T>::quiet_NaN() : v;
    default: return r == 0 && c == n - 1 ? -std::numeric_limits<T>::infinity() : v;
  }
}

// The hash of export (fam, f) of table `a` over the corpus: orders 1 to 8 and
// 10, every kind, arrays of two matrices (of two kinds) up to order 8, with
// every output (status, values, vectors) starting from a fixed pattern.
template <class T>
std::uint64_t corpusHash(const Api<T>& a, Fam fam, Form f) {
  Hash h;
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 10})
    for (int kind = 0; kind < kCorpusKinds; ++kind) {
      const int count = singleForm(f) || n > 8 ? 1 : 2;
      std::mt19937 g(unsigned(1000 * n + kind));
      Dense<T> src(f, n, count);
      for (int m = 0; m < count; ++m)
        for (int r = 0; r < n; ++r)
          for (int c = 0; c < n; ++c) src.at(m, r, c) = corpusEntry<T>((kind + 3 * m) % kCorpusKinds, n, r, c, g);
      Dense<T> d0(f, n, count), d1(f, n, count);
      const Dense<T>* d[2] = {&d0, &d1};
      T* re = Dense<T>::alloc(std::size_t(n) * count);
      T* im = Dense<T>::alloc(std::size_t(n) * count);
      T* buf = Dense<T>::alloc(std::size_t(bufElems(n)));
      for (std::size_t e = 0; e < std::size_t(n) * count; ++e) re[e] = im[e] = T(-5);
      for (std::size_t e = 0; e < d0.elems(); ++e) d0.p()[e] = d1.p()[e] = T(-6);
      for (int e = 0; e < bufElems(n); ++e) buf[e] = T(0);
      h.word(std::uint64_t(std::int64_t(call(a, fam, f, src, d, re, im, n, count, buf))));
      for (std::size_t e = 0; e < std::size_t(n) * count; ++e) h.value(re[e]), h.value(im[e]);
      for (int s = 0; s < setsOf(fam); ++s)
        for (int m = 0; m < count; ++m)
          for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) h.value(d[s]->at(m, r, c));
      std::free(re);
      std::free(im);
      std::free(buf);
    }
  return h.h;
}

}  // namespace es
