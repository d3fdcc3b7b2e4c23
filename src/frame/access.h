// Operand access: every layout's address formula, computed in ptrdiff_t, and
// element loads/stores that are defined for any address.
//
// An accessor is a small value describing one operand of one call. Kernels are
// written once on accessors:
//   a.ld(m, r, c)      element (row r, column c) of object m     (matrices)
//   a.ld(m, i)         element i of object m                     (vectors)
//   a.st(..., v)       store through the same formula
//   a.addr(...)        byte address of that element
//   a.at(start)        the operand advanced to the chunk starting at object `start`
// The "C" template flag fixes the element stride at sizeof(T) at compile time
// (contiguous elements); the same kernel then compiles to tight code.
// Single objects use the array accessors with object index 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace vlkm {

using idx = std::ptrdiff_t;

// ---- raw moves ---------------------------------------------------------------
template <class T>
inline T load(const void* p) {
  T v;
  std::memcpy(&v, p, sizeof(T));
  return v;
}
template <class T>
inline void store(void* p, T v) {
  std::memcpy(p, &v, sizeof(T));
}
// Entry k of a caller's pointer array, read without assuming its alignment.
inline char* entry(const void* pp, idx k) {
  return load<char*>(static_cast<const char*>(pp) + k * idx(sizeof(void*)));
}
inline char* mut(const void* p) { return const_cast<char*>(static_cast<const char*>(p)); }
// Address a pointer-array entry counts as for address-dependent groupings:
// entry k of pp is taken at (uintptr_t)pp + 4*k, whatever the pointer width.
inline std::uintptr_t entryAddr(const void* pp, idx k) {
  return reinterpret_cast<std::uintptr_t>(pp) + std::uintptr_t(4) * std::uintptr_t(k);
}
// Whether the byte ranges [p, p + n) and [q, q + k) have no byte in common.
inline bool bytesApart(const void* p, idx n, const void* q, idx k) {
  const auto a = reinterpret_cast<std::uintptr_t>(p), b = reinterpret_cast<std::uintptr_t>(q);
  return a + std::uintptr_t(n) <= b || b + std::uintptr_t(k) <= a;
}

template <class T, bool C>
struct ElemStride {
  idx es;
  constexpr idx get() const {
    if constexpr (C) return idx(sizeof(T));
    else return es;
  }
};

// ---- matrices ----------------------------------------------------------------
// Standard layout: base + m*obj + r*row + c*elem.
template <class T, bool C = false>
struct MatS {
  using value_type = T;
  static constexpr bool contig = C;
  char* base;
  idx obj, row;
  ElemStride<T, C> el;
  char* addr(idx m, idx r, idx c) const { return base + m * obj + r * row + c * el.get(); }
  T ld(idx m, idx r, idx c) const { return load<T>(addr(m, r, c)); }
  void st(idx m, idx r, idx c, T v) const { store<T>(addr(m, r, c), v); }
  MatS at(idx start) const {
    MatS a = *this;
    a.base += start * obj;
    return a;
  }
  idx elemStride() const { return el.get(); }
};

// Pointer-per-object layout: pp[m] + off + r*row + c*elem.
template <class T, bool C = false>
struct MatL {
  using value_type = T;
  static constexpr bool contig = C;
  const void* pp;
  idx off, row;
  ElemStride<T, C> el;
  char* addr(idx m, idx r, idx c) const { return entry(pp, m) + off + r * row + c * el.get(); }
  T ld(idx m, idx r, idx c) const { return load<T>(addr(m, r, c)); }
  void st(idx m, idx r, idx c, T v) const { store<T>(addr(m, r, c), v); }
  MatL at(idx start) const {
    MatL a = *this;
    a.pp = static_cast<const char*>(pp) + start * idx(sizeof(void*));
    return a;
  }
  idx elemStride() const { return el.get(); }
};

// Pointer-per-element layout: pp[r*W + c] + off + m*obj (W: columns as stored).
template <class T>
struct MatP {
  using value_type = T;
  static constexpr bool contig = false;
  const void* pp;
  idx off, obj, w;
  char* addr(idx m, idx r, idx c) const { return entry(pp, r * w + c) + off + m * obj; }
  T ld(idx m, idx r, idx c) const { return load<T>(addr(m, r, c)); }
  void st(idx m, idx r, idx c, T v) const { store<T>(addr(m, r, c), v); }
  MatP at(idx start) const {
    MatP a = *this;
    a.off += start * obj;
    return a;
  }
};

// Object m of a standard or pointer-per-object operand as a standard-layout
// operand of that one object (object 0), its address formed once: a kernel
// that stores through it need not fetch the address again.
template <class T, bool C>
MatS<T, C> objectView(const MatS<T, C>& x, idx m) {
  return MatS<T, C>{x.base + m * x.obj, 0, x.row, x.el};
}
template <class T, bool C>
MatS<T, C> objectView(const MatL<T, C>& x, idx m) {
  return MatS<T, C>{entry(x.pp, m) + x.off, 0, x.row, x.el};
}

// The bytes of object m of an h x w matrix operand: from its lowest to one
// past its highest element (the four corners bound an object of strides).
template <class X>
std::pair<std::uintptr_t, std::uintptr_t> objectBytes(const X& x, idx m, idx h, idx w) {
  const std::uintptr_t p[4] = {reinterpret_cast<std::uintptr_t>(x.addr(m, 0, 0)),
                               reinterpret_cast<std::uintptr_t>(x.addr(m, 0, w - 1)),
                               reinterpret_cast<std::uintptr_t>(x.addr(m, h - 1, 0)),
                               reinterpret_cast<std::uintptr_t>(x.addr(m, h - 1, w - 1))};
  std::uintptr_t lo = p[0], hi = p[0];
  for (int q = 1; q < 4; ++q) {
    lo = p[q] < lo ? p[q] : lo;
    hi = p[q] > hi ? p[q] : hi;
  }
  return {lo, hi + sizeof(typename X::value_type)};
}
// Whether two byte ranges [first, second) have no byte in common.
inline bool rangesApart(std::pair<std::uintptr_t, std::uintptr_t> x, std::pair<std::uintptr_t, std::uintptr_t> y) {
  return x.second <= y.first || y.second <= x.first;
}

// A transposed operand: the stored matrix read with swapped indices.
template <class A>
struct Trans {
  using value_type = typename A::value_type;
  static constexpr bool contig = A::contig;
  A a;
  char* addr(idx m, idx r, idx c) const { return a.addr(m, c, r); }
  value_type ld(idx m, idx r, idx c) const { return a.ld(m, c, r); }
  void st(idx m, idx r, idx c, value_type v) const { a.st(m, c, r, v); }
  Trans at(idx start) const { return Trans{a.at(start)}; }
};

// A single operand that every object of an array run meets: object index
// ignored (read at object 0), not advanced to a chunk. Matrices and vectors alike.
template <class A>
struct Single {
  using value_type = typename A::value_type;
  static constexpr bool contig = A::contig;
  A a;
  template <class... I>
  char* addr(idx, I... i) const {
    return a.addr(0, i...);
  }
  template <class... I>
  value_type ld(idx, I... i) const {
    return a.ld(0, i...);
  }
  Single at(idx) const { return *this; }
};
template <class A>
struct IsSingle {
  static constexpr bool value = false;
};
template <class A>
struct IsSingle<Single<A>> {
  static constexpr bool value = true;
};
template <class A>
struct IsSingle<Trans<A>> {
  static constexpr bool value = IsSingle<A>::value;
};
template <class A>
constexpr bool isSingle = IsSingle<A>::value;
// Standard-layout matrix operands (dense or strided elements).
template <class A>
constexpr bool isStdMat = false;
template <class T, bool C>
constexpr bool isStdMat<MatS<T, C>> = true;

// ---- vectors -----------------------------------------------------------------
template <class T, bool C = false>
struct VecS {
  using value_type = T;
  static constexpr bool contig = C;
  char* base;
  idx obj;
  ElemStride<T, C> el;
  char* addr(idx m, idx i) const { return base + m * obj + i * el.get(); }
  T ld(idx m, idx i) const { return load<T>(addr(m, i)); }
  void st(idx m, idx i, T v) const { store<T>(addr(m, i), v); }
  VecS at(idx start) const {
    VecS a = *this;
    a.base += start * obj;
    return a;
  }
  idx elemStride() const { return el.get(); }
};

template <class T, bool C = false>
struct VecL {
  using value_type = T;
  static constexpr bool contig = C;
  const void* pp;
  idx off;
  ElemStride<T, C> el;
  char* addr(idx m, idx i) const { return entry(pp, m) + off + i * el.get(); }
  T ld(idx m, idx i) const { return load<T>(addr(m, i)); }
  void st(idx m, idx i, T v) const { store<T>(addr(m, i), v); }
  VecL at(idx start) const {
    VecL a = *this;
    a.pp = static_cast<const char*>(pp) + start * idx(sizeof(void*));
    return a;
  }
  idx elemStride() const { return el.get(); }
};

template <class T>
struct VecP {
  using value_type = T;
  static constexpr bool contig = false;
  const void* pp;
  idx off, obj;
  char* addr(idx m, idx i) const { return entry(pp, i) + off + m * obj; }
  T ld(idx m, idx i) const { return load<T>(addr(m, i)); }
  void st(idx m, idx i, T v) const { store<T>(addr(m, i), v); }
  VecP at(idx start) const {
    VecP a = *this;
    a.off += start * obj;
    return a;
  }
};

// ---- constants and plain arrays ------------------------------------------------
// Constant array, standard and pointer-per-element layouts: pVals + m*valStride.
template <class T>
struct ValS {
  using value_type = T;
  char* base;
  idx stride;
  char* addr(idx m) const { return base + m * stride; }
  T ld(idx m) const { return load<T>(addr(m)); }
  ValS at(idx start) const { return ValS{base + start * stride, stride}; }
};
// Constant array, pointer-per-object layout: ppVals[m] + valPtrOffset.
template <class T>
struct ValL {
  using value_type = T;
  const void* pp;
  idx off;
  char* addr(idx m) const { return entry(pp, m) + off; }
  T ld(idx m) const { return load<T>(addr(m)); }
  ValL at(idx start) const { return ValL{static_cast<const char*>(pp) + start * idx(sizeof(void*)), off}; }
};
// One constant for every object.
template <class T>
struct ValC {
  using value_type = T;
  T v;
  T ld(idx) const { return v; }
  ValC at(idx) const { return *this; }
};

// Plain consecutive values (scalar results, pivots, eigenvalues): `per` values
// per object.
template <class T>
struct Plain {
  using value_type = T;
  char* base;
  idx per = 1;
  char* addr(idx m, idx i = 0) const { return base + (m * per + i) * idx(sizeof(T)); }
  T ld(idx m, idx i = 0) const { return load<T>(addr(m, i)); }
  void st(idx m, T v) const { store<T>(addr(m, 0), v); }
  void st(idx m, idx i, T v) const { store<T>(addr(m, i), v); }
  Plain at(idx start) const { return Plain{base + start * per * idx(sizeof(T)), per}; }
};

// ---- factories (int parameters widened to ptrdiff_t here, once) ---------------
template <bool C = false, class T>
MatS<T, C> matS(const T* p, int obj, int row, int el = int(sizeof(T))) {
  return MatS<T, C>{mut(p), obj, row, {el}};
}
template <bool C = false, class T>
MatS<T, C> mat1(const T* p, int row, int el = int(sizeof(T))) {
  return MatS<T, C>{mut(p), 0, row, {el}};
}
template <bool C = false, class T>
MatL<T, C> matL(const T* const* pp, int off, int row, int el = int(sizeof(T))) {
  return MatL<T, C>{pp, off, row, {el}};
}
template <class T>
MatP<T> matP(const T* const* pp, int off, int obj, int width) {
  return MatP<T>{pp, off, obj, width};
}
template <class T>
MatP<T> mat1P(const T* const* pp, int off, int width) {
  return MatP<T>{pp, off, 0, width};
}
template <bool C = false, class T>
VecS<T, C> vecS(const T* p, int obj, int el = int(sizeof(T))) {
  return VecS<T, C>{mut(p), obj, {el}};
}
template <bool C = false, class T>
VecS<T, C> vec1(const T* p, int el = int(sizeof(T))) {
  return VecS<T, C>{mut(p), 0, {el}};
}
template <bool C = false, class T>
VecL<T, C> vecL(const T* const* pp, int off, int el = int(sizeof(T))) {
  return VecL<T, C>{pp, off, {el}};
}
template <class T>
VecP<T> vecP(const T* const* pp, int off, int obj) {
  return VecP<T>{pp, off, obj};
}
template <class T>
VecP<T> vec1P(const T* const* pp, int off) {
  return VecP<T>{pp, off, 0};
}
template <class T>
ValS<T> valS(const T* p, int stride) {
  return ValS<T>{mut(p), stride};
}
template <class T>
ValL<T> valL(const T* const* pp, int off) {
  return ValL<T>{pp, off};
}
template <class T>
Plain<T> plain(const T* p, idx per = 1) {
  return Plain<T>{mut(p), per};
}
template <class A>
Trans<A> trans(A a) {
  return Trans<A>{a};
}
template <class A>
Single<A> single(A a) {
  return Single<A>{a};
}

// Pointer arrays arrive as `const T**` in the C interface; this views them as
// read-only arrays of pointers without a cast at every call site.
template <class T>
inline const T* const* ptrs(const T** pp) {
  return pp;
}
template <class T>
inline const T* const* ptrs(T** pp) {
  return const_cast<const T* const*>(pp);
}

}  // namespace vlkm
